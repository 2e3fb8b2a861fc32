#include "common/Looks.h"

#include "common/ProgramFolder.h"

#include <QDir>

namespace vnx::test {

QStringList shippedLooks()
{
    QStringList l{QString()};
    const QDir dir(shippedBinDir() + QStringLiteral("/Skin"));
    for (const QString& f : dir.entryList({QStringLiteral("*.skn")}, QDir::Files, QDir::Name))
        l << dir.filePath(f);
    return l;
}

} // namespace vnx::test
