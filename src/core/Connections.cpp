/*
 * Opens the database of the division folder or the master folder by handing db::connection the
 * path that Global() holds at the moment of the call, so a later setProgramDir takes effect with
 * the next call.
 */
#include "core/Connections.h"

#include "core/Global.h"
#include "platform/db/Database.h"

namespace vnx {

QSqlDatabase divisionDb()
{
    return db::connection(Global().DivisionDataDir);
}

QSqlDatabase masterDb()
{
    return db::connection(Global().MasterDataDir);
}

} // namespace vnx
