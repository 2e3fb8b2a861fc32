/*
 * Lists the skins on disk and applies one application-wide, so tests can loop over them.
 */
#include "common/Looks.h"

#include "common/ProgramFolder.h"
#include "core/ui/SkinData.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace vnx::test {

QStringList shippedLooks()
{
    QStringList l{QString()};
    const QDir dir(shippedBinDir() + QStringLiteral("/Skin"));
    // A missing folder gives no entries, leaving just the plain look.
    for (const QString& f : dir.entryList({QStringLiteral("*.skn")}, QDir::Files, QDir::Name))
        l << dir.filePath(f);
    return l;
}

QString useLook(const QString& look)
{
    // A skin that fails to load is a non-fatal failure; the name is still returned.
    if (look.isEmpty())
        qApp->setStyleSheet(QString());
    else
        EXPECT_TRUE(ui::SkinData::instance()->setSkinFile(look));
    return look.isEmpty() ? QStringLiteral("plain") : QFileInfo(look).fileName();
}

} // namespace vnx::test
