/*
 * Checks the work behind the main window that needs no window: the skin choice file, backup
 * reminders, result texts, look-ups in the databases and the clearing of leftover files. Pure
 * functions are fed from tables of cases. The others work on the folders named by Global() and on
 * the databases there, so those tests first lay out files or rows, call the function, and then
 * read the disk or table again.
 */
#include "MainWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QLocale>

using namespace vnx;
using vnx::test::MainWindowTest;

namespace {

// A file that cannot be opened reads like an empty one; where the difference matters, the tests
// ask for its existence.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT leaves only this helper, so after a failure the calling test still runs on.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

} // namespace

class SkinChoiceFile : public test::ProgramFolderTest {};

TEST_F(SkinChoiceFile, IsReadDeletedAndWrittenAnewNamingThisSkinFolder)
{
    struct Case {
        const char* label;
        std::optional<QByteArray> before; // nothing: no file
        QString fileName;
        bool offTitleBar;
    };
    // Only the file name is taken from the first line, after a backslash or a slash, and the old
    // folder is dropped. The flag needs a second line of exactly "1", so "1 " gives false. No file
    // and a too short first line give the default skin with the flag set, whereas an empty file
    // gives the default skin without it.
    const Case cases[] = {
        {"no file", std::nullopt, "mxskin24.skn", true},
        {"short first line", QByteArray("abc\r\n1\r\n"), "mxskin24.skn", true},
        {"empty file", QByteArray(""), "mxskin24.skn", false},
        {"one line only", QByteArray("C:\\Programme\\VORNIX\\Skin\\Rasen.skn"), "Rasen.skn", false},
        {"moved program folder", QByteArray("/alter/Ort/Skin/Silber.skn\n0\n"), "Silber.skn", false},
        {"off the title bar", QByteArray("/alter/Ort/Skin/Sand.skn\r\n1\r\n"), "Sand.skn", true},
        {"second line not exactly 1", QByteArray("/x/Skin/Sand.skn\r\n1 \r\n"), "Sand.skn", false},
    };
    const GlobalContext& g = Global();
    const QString path = g.MasterDataDir + "Skin.txt";
    for (const Case& c : cases) {
        // Each round would otherwise find the file written by the one before, and "no file" would
        // not be tested.
        QFile::remove(path);
        if (c.before)
            writeFile(path, *c.before);
        const SkinChoice choice = renewSkinChoiceFile(g.MasterDataDir, g.SkinDir);
        EXPECT_EQ(choice.fileName, c.fileName) << c.label;
        EXPECT_EQ(choice.offTitleBar, c.offTitleBar) << c.label;
        // Whatever was read, two CRLF lines are written: "/alter/Ort/Skin/Silber.skn\n0\n" becomes
        // this SkinDir plus "Silber.skn", then "0".
        EXPECT_EQ(readAll(path), (g.SkinDir + c.fileName).toUtf8() + (c.offTitleBar ? "\r\n1\r\n" : "\r\n0\r\n")) << c.label;
    }
}

TEST_F(SkinChoiceFile, AnUnwritableFileIsReported)
{
    // A folder where the file should be cannot be replaced by it.
    QDir().mkpath(Global().MasterDataDir + "Skin.txt/x");
    // The inner folder x keeps Skin.txt from being empty, so a plain removal fails as well.
    EXPECT_THROW(writeSkinChoiceFile(Global().MasterDataDir, "/a/Skin/b.skn", true), FileError);
}

TEST(BackupReminder, ShowsMissingAndOldBackupsOnly)
{
    // The day is passed in, so the limit can be tested exactly: 30 days are still silent, 31 are
    // not. A stored text that is no real date, such as 31.02.2024, or has another format counts as
    // no backup at all.
    const QDate today(2024, 3, 31);
    struct Case {
        BackupKind kind;
        QString stored;
        std::optional<QString> text;
    };
    const Case cases[] = {
        {BackupKind::Division, "", "Keine Datensicherung der Staffeldaten vorhanden !"},
        {BackupKind::Master, "", "Keine Datensicherung der Stammdaten vorhanden !"},
        {BackupKind::Complete, "", "Keine Komplettsicherung vorhanden !"},
        {BackupKind::Division, "01.03.2024", std::nullopt}, // 30 days
        {BackupKind::Division, "29.02.2024", "Letzte Datensicherung der Staffeldaten am 29.02.2024 !"}, // 31 days
        {BackupKind::Master, "29.02.2024", "Letzte Datensicherung der Stammdaten am 29.02.2024 !"},
        {BackupKind::Complete, "15.01.2023", "Letzte Komplettsicherung am 15.01.2023 !"},
        {BackupKind::Complete, "31.03.2024", std::nullopt},
        {BackupKind::Division, "31.02.2024", "Keine Datensicherung der Staffeldaten vorhanden !"},
        {BackupKind::Master, "gestern", "Keine Datensicherung der Stammdaten vorhanden !"},
        {BackupKind::Complete, "2024-01-01", "Keine Komplettsicherung vorhanden !"},
    };
    // The stored text is "dd.mm.yyyy" whatever the desktop's locale says.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Case& c : cases)
        EXPECT_EQ(backupReminderText(c.kind, c.stored, today), c.text) << c.stored.toStdString();
    // The default locale holds for the whole process and has to be put back. The loop uses EXPECT,
    // so a failing case does not skip this line.
    QLocale::setDefault(before);
}

TEST(ResultText, ShowsValuationsAsX)
{
    EXPECT_EQ(resultText(2, 1), "2 : 1");
    EXPECT_EQ(resultText(0, 0), "0 : 0");
    // Each side is replaced by itself: -7 becomes X and the other side keeps its number.
    EXPECT_EQ(resultText(-7, 0), "X : 0");
    EXPECT_EQ(resultText(0, -7), "0 : X");
    EXPECT_EQ(resultText(-7, -7), "X : X");
    EXPECT_EQ(resultText(12, 10), "12 : 10");
}

TEST_F(MainWindowTest, ResultTextRepairFillsOnlyPlayedMatchesWithoutText)
{
    // Two plans of different types, because the repair takes no plan and has to cover the whole
    // table.
    const int a = addPlan("A", "2023/2024", "S");
    const int b = addPlan("B", "2023/2024", "P");
    addMatch(a, 1, 3, 1);
    // An empty text counts as missing, just like the NULL of the row before.
    addMatch(a, 1, -7, 0, "");
    addMatch(a, 2, 0, -7);
    addMatch(b, 1, -7, -7);
    addMatch(b, 1, -1, -1);    // no result yet
    addMatch(b, 2, -3, -3);    // postponed
    addMatch(a, 3, 2, 2, "Wert."); // a text of its own stays
    repairResultTexts();
    const QStringList texts = [&] {
        QStringList t;
        QSqlQuery q = db::exec(divisionDb(), "SELECT ErgText FROM Spielplan ORDER BY Zaehler");
        // NULL is spelled out, so a row left untouched can be told from one filled with an empty
        // text.
        while (q.next())
            t << (q.value(0).isNull() ? "<null>" : q.value(0).toString());
        return t;
    }();
    EXPECT_EQ(texts, QStringList({"3 : 1", "X : 0", "0 : X", "X : X", "<null>", "<null>", "Wert."}));
}

TEST_F(MainWindowTest, ResultLookups)
{
    const int p = addPlan("P", "2023/2024", "S");
    const int q = addPlan("Q", "2023/2024", "S");
    const int r = addPlan("R", "2023/2024", "S");
    addMatch(p, 1, -1, -1);
    addMatch(q, 1, -1, -1);
    addMatch(q, 2, 0, -7); // only an away X counts as a result
    EXPECT_TRUE(planHasMatches(p));
    EXPECT_FALSE(planHasMatches(r));
    // The only match of p stands at -1 : -1, so it has a match but no result. In q one such row
    // does not hide the result of the other.
    EXPECT_FALSE(planHasResult(p));
    EXPECT_TRUE(planHasResult(q));
    EXPECT_FALSE(planHasResult(0));
}

TEST_F(MainWindowTest, PairingKeysAreLookedForWithoutCreatingTheirDatabase)
{
    const QString file = db::databaseFile(Global().PairingKeyDir);
    // The start makes the key tables; here the key database has gone missing.
    db::closeAllConnections();
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_FALSE(pairingKeysPresent());
    EXPECT_FALSE(QFileInfo::exists(file));
    // The connection brings the file back. The table alone is enough for a yes, even without a row
    // in it.
    db::exec(db::connection(Global().PairingKeyDir), "CREATE TABLE SchlID (Nr INTEGER)");
    EXPECT_TRUE(pairingKeysPresent());
}

TEST_F(MainWindowTest, HousekeepingFilesWhateverTheirCase)
{
    const GlobalContext& g = Global();
    writeFile(g.ReportDir + "VNX_Schiri1.RPT", "x");
    writeFile(g.TempFilesDir + "test.csv", "x");
    writeFile(g.TempFilesDir + "Update.CSV", "x");
    writeFile(g.TempFilesDir + "Test_VNX.CSV", "x");
    writeFile(g.TempFilesDir + "Andere.CSV", "x");
    deleteActivationLeftovers();
    EXPECT_FALSE(QFileInfo::exists(g.ReportDir + "VNX_Schiri1.RPT"));
    EXPECT_FALSE(QFileInfo::exists(g.TempFilesDir + "test.csv"));
    EXPECT_FALSE(QFileInfo::exists(g.TempFilesDir + "Update.CSV"));
    // This file is left for the closing step, and Andere.CSV, which neither step names, has to
    // survive both.
    EXPECT_TRUE(QFileInfo::exists(g.TempFilesDir + "Test_VNX.CSV"));
    deleteCloseLeftovers();
    EXPECT_FALSE(QFileInfo::exists(g.TempFilesDir + "Test_VNX.CSV"));
    EXPECT_TRUE(QFileInfo::exists(g.TempFilesDir + "Andere.CSV"));

    writeFile(g.ProgramDir + "up.gif", "neu-up");
    // An older copy is already in place, so the check below proves that it is overwritten.
    writeFile(g.HtmlDir + "up.gif", "alt");
    copyHtmlArrows();
    EXPECT_EQ(readAll(g.HtmlDir + "up.gif"), "neu-up");
    // down.gif was not laid out in the program folder; no file may appear for it.
    EXPECT_FALSE(QFileInfo::exists(g.HtmlDir + "down.gif"));
}
