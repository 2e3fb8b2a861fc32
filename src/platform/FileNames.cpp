#include "platform/FileNames.h"

#include <QDir>
#include <QSet>

namespace vnx {

namespace {

// The names of the folder's entries in lower case; one listing serves every probe.
QSet<QString> lowerNames(const QString& folder)
{
    QSet<QString> names;
    for (const QString& n : QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        names.insert(n.toLower());
    return names;
}

} // namespace

bool fileExistsNoCase(const QString& folder, const QString& fileName)
{
    return lowerNames(folder).contains(fileName.toLower());
}

QString firstFreeNumberedName(const QString& folder, const QString& base, const QString& extension)
{
    const QSet<QString> names = lowerNames(folder);
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        if (!names.contains((name + extension).toLower()))
            return name;
    }
}

} // namespace vnx
