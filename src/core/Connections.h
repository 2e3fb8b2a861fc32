#pragma once
// The connections of the loaded data folders (Global().DivisionDataDir and MasterDataDir).
#include <QSqlDatabase>

namespace vnx {

QSqlDatabase divisionDb();
QSqlDatabase masterDb();

} // namespace vnx
