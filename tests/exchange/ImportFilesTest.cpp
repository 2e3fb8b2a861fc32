// The import window's file lists, archive names and moves, and the comparisons with stored plans.
#include "ExchangeFixture.h"

#include "backup/ArchiveBytes.h"
#include "core/Global.h"
#include "exchange/ImportFiles.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vnx;
using namespace vnx::exchange;
using vnx::test::writeFile;

namespace {

// Calls the helpers behind the import window directly, without opening it, on small files and rows
// that each test creates itself. The file tests cover the list, the next free archive name and the
// move, which in use follow one another. The plan tests look up a stored plan and pass the result
// on to the texts that describe it or warn of a loss. All of them build on the folders and
// databases of the exchange fixture.
class ImportFilesTest : public test::ExchangeTest {
protected:
    // File names are appended directly, so the folder has to end with a separator.
    QString dir() const { return Global().ExchangeDir; }
    // Stores a plan and returns its IDNr, so that other rows can refer to it. Season and code may
    // be repeated or left empty, which the lookup test makes use of.
    int plan(const QString& season, const QString& code, const QString& name)
    {
        test::insertRow(divisionDb(), QStringLiteral("PlanID"),
                        {{QStringLiteral("Spielzeit"), season}, {QStringLiteral("Kennung"), code}, {QStringLiteral("Bezeichnung"), name},
                         {QStringLiteral("PlanTyp"), QStringLiteral("S")}, {QStringLiteral("StaffelTyp"), QStringLiteral("D")}});
        QSqlQuery q(divisionDb());
        // Reads the number back as the highest one, which holds as long as a new row gets a larger
        // IDNr than the rows before it.
        q.exec(QStringLiteral("SELECT MAX(IDNr) FROM PlanID"));
        q.next();
        return q.value(0).toInt();
    }
};

TEST_F(ImportFilesTest, ListsNonEmptyFilesOfTheExtensionInAnyCaseByName)
{
    writeFile(dir() + QStringLiteral("b.ssl"), "x");
    writeFile(dir() + QStringLiteral("A.SSL"), "x");
    writeFile(dir() + QStringLiteral("c.SSL"), "");
    writeFile(dir() + QStringLiteral("d.SVR"), "x");
    // c.SSL is left out because it has no content and d.SVR because of its extension. The names
    // come back in their own spelling, not in that of the extension asked for.
    EXPECT_EQ(listImportFiles(dir(), QStringLiteral(".SSL")), QStringList({QStringLiteral("A.SSL"), QStringLiteral("b.ssl")}));
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(listImportFiles(dir() + QStringLiteral("fehlt"), QStringLiteral(".SSL")).isEmpty());
}

TEST_F(ImportFilesTest, ArchiveNamesAndMoves)
{
    const QString archive = Global().ExchangeArchiveDir;
    QDir().mkpath(archive);
    writeFile(archive + QStringLiteral("spieler1.ssl"), "x");
    writeFile(archive + QStringLiteral("Spieler2.RTP"), "x");
    // The lower-case spieler1.ssl takes number 1, so case does not matter, while Spieler2.RTP does
    // not block number 2 for .SSL.
    EXPECT_EQ(numberedArchiveName(archive, QStringLiteral("Spieler"), QStringLiteral(".SSL")), QStringLiteral("Spieler2.SSL"));
    // The lowest free number is used: 1 is free for .RTP although 2 is taken.
    EXPECT_EQ(numberedArchiveName(archive, QStringLiteral("Spieler"), QStringLiteral(".RTP")), QStringLiteral("Spieler1.RTP"));

    writeFile(dir() + QStringLiteral("neu.SSL"), "inhalt");
    QString why;
    ASSERT_TRUE(moveImportFile(dir() + QStringLiteral("neu.SSL"), archive + QStringLiteral("Spieler2.SSL"), &why));
    EXPECT_FALSE(QFileInfo::exists(dir() + QStringLiteral("neu.SSL")));
    EXPECT_EQ(test::readFile(archive + QStringLiteral("Spieler2.SSL")), QByteArray("inhalt"));

    writeFile(dir() + QStringLiteral("zwei.SSL"), "zwei");
    // The target exists from the move above. The move is refused instead of overwriting it, gives
    // a reason and leaves the source with its content.
    EXPECT_FALSE(moveImportFile(dir() + QStringLiteral("zwei.SSL"), archive + QStringLiteral("Spieler2.SSL"), &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(test::readFile(dir() + QStringLiteral("zwei.SSL")), QByteArray("zwei"));
    EXPECT_TRUE(moveFailedText(why).startsWith(QStringLiteral("Die Import-Datei konnte nicht in das Archiv-Verzeichnis verschoben werden.")));
}

TEST_F(ImportFilesTest, StoredPlanIsFoundOnlyForExactlyOneRow)
{
    // KL1 is stored once and KL2 twice, and one row has neither season nor code. Only KL1 can be
    // matched without doubt; the blank row must not be found by a blank search.
    const int id = plan(QStringLiteral("2026/2027"), QStringLiteral("KL1"), QStringLiteral("Kreisliga"));
    plan(QStringLiteral("2026/2027"), QStringLiteral("KL2"), QStringLiteral("A"));
    plan(QStringLiteral("2026/2027"), QStringLiteral("KL2"), QStringLiteral("B"));
    plan(QString(), QString(), QStringLiteral("leer"));
    // Twelve player rows hang on the plan and no match reports, which gives the 12 and 0 in the
    // warning below.
    for (int i = 0; i < 12; ++i)
        test::insertRow(divisionDb(), QStringLiteral("StSpieler"), {{QStringLiteral("PlanID"), id}, {QStringLiteral("Passnummer"), QString::number(i)}});
    const StoredPlan found = findStoredPlan(QStringLiteral("2026/2027"), QStringLiteral("KL1"));
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.id, id);
    EXPECT_EQ(found.playerRows, 12);
    EXPECT_EQ(found.reportRows, 0);
    EXPECT_EQ(leagueTypeText(found.planType, found.leagueType), QStringLiteral("Doppelrunde"));
    EXPECT_FALSE(findStoredPlan(QStringLiteral("2026/2027"), QStringLiteral("KL2")).found);
    EXPECT_FALSE(findStoredPlan(QString(), QString()).found);

    ExchangeContent withoutPlayers;
    // The warning needs three things at once: stored rows that could be lost, a file without
    // player records, and false as the last argument. The checks after it change one of these at a
    // time, and each change makes the text empty.
    EXPECT_TRUE(lossWarning(withoutPlayers, found, false).contains(QStringLiteral("sind 12 Spieler- und 0 Spielberichtsdatensätze")));
    EXPECT_TRUE(lossWarning(withoutPlayers, found, true).isEmpty());
    ExchangeContent withPlayers;
    // A single record with the tag S is enough for the file to count as one with players.
    withPlayers.records.push_back({QStringLiteral("S"), {QStringLiteral("S")}, 3});
    EXPECT_TRUE(lossWarning(withPlayers, found, false).isEmpty());
    StoredPlan empty = found;
    // With reportRows already 0, the plan now has nothing to lose.
    empty.playerRows = 0;
    EXPECT_TRUE(lossWarning(withoutPlayers, empty, false).isEmpty());
    // A combination without a name gives an empty text, whereas S with D above gives
    // \"Doppelrunde\".
    EXPECT_EQ(leagueTypeText(QStringLiteral("P"), QStringLiteral("S")), QString());
}

TEST_F(ImportFilesTest, EvaluationSeasonComesFromTheLastRecord)
{
    // Fields are split at tabs and the tag is field 0, so the season is field 3. It is empty in
    // the first K record and 2025/2026 in the second; the blank line at the end must not count as
    // the last record.
    const ExchangeContent c = readExchangePayload("d\t\r\nVersion\t4.5.3.0\t\r\nK\t1\tNord\t\t\t\t\t\t\t\t\t\r\n"
                                                  "K\t2\tSued\t2025/2026\t\t\t\t\t\t\t\t\r\n\r\n",
                                                  QStringLiteral("a.SSI"));
    EXPECT_EQ(fieldOfLastRecord(c, 3), QStringLiteral("2025/2026"));
    // Without any record the result is an empty string.
    EXPECT_EQ(fieldOfLastRecord(ExchangeContent{}, 3), QString());
}

TEST_F(ImportFilesTest, FrameworkPlanWarningUpperCasesOnlyAtoZ)
{
    EXPECT_TRUE(frameworkPlanWarning(QStringLiteral("Kreisliga süd"), QStringLiteral("2026/2027")).isEmpty());
    test::insertRow(divisionDb(), QStringLiteral("RahmenIni"),
                    {{QStringLiteral("Bezeichnung"), QStringLiteral("Kreisliga süd")}, {QStringLiteral("Spielzeit"), QStringLiteral("2026/2027")}});
    // Only a to z are raised, so \"süd\" becomes \"SüD\" with its ü unchanged; a full Unicode
    // conversion would give \"SÜD\" and fail here.
    EXPECT_EQ(frameworkPlanWarning(QStringLiteral("Kreisliga süd"), QStringLiteral("2026/2027")),
              QStringLiteral("Ein Rahmenterminplan mit der Bezeichnung \"KREISLIGA SüD\", Spielzeit 2026/2027 ist schon verhanden.\n\n"
                             "Wenn Sie den Rahmenterminplan importieren, wird der vorhandene ersetzt !\n"));
}

} // namespace
