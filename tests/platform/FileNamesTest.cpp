// Names in a folder without regard to case, as files from Windows installations arrive.
#include "platform/FileNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vnx;

TEST(FileNames, AnyCaseCountsAsTaken)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + "/";
    for (const char* name : {"Spieler1.SML", "spieler2.sml", "SPIELER4.Sml", "Spieler3.txt"})
        ASSERT_TRUE(QFile(folder + name).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QDir(folder).mkdir("Archiv"));

    EXPECT_TRUE(fileExistsNoCase(folder, "SPIELER1.sml"));
    EXPECT_TRUE(fileExistsNoCase(folder, "spieler4.SML"));
    EXPECT_TRUE(fileExistsNoCase(folder, "ARCHIV")); // a folder of that name blocks a file too
    EXPECT_FALSE(fileExistsNoCase(folder, "Spieler3.SML"));
    EXPECT_FALSE(fileExistsNoCase(folder + "missing/", "Spieler1.SML"));

    // Numbers 1 and 2 are taken in other cases; 3 only with another extension.
    EXPECT_EQ(firstFreeNumberedName(folder, "SPIELER", ".SML"), "SPIELER3");
    EXPECT_EQ(firstFreeNumberedName(folder, "Spieler", ".txt"), "Spieler1");
    EXPECT_EQ(firstFreeNumberedName(folder + "missing/", "Spieler", ".SML"), "Spieler1");
}
