// The fixture list for the older programs: the text of a small league plan with a joint team and
// of a cup round byte for byte, the names of the files, and the archive read back.
#include "ExchangeFixture.h"

#include "backup/ArchiveBytes.h"
#include "backup/BackupFile.h"
#include "core/Global.h"
#include "exchange/OldFormatExport.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vnx;
using namespace vnx::exchange;
using vnx::test::insertRow;
using vnx::test::readFile;
using vnx::test::writeFile;

namespace {

// One record line: the fields joined by TABs, a TAB after the last one where the record has one.
QByteArray rec(std::initializer_list<const char*> fields, bool endTab = false)
{
    QByteArray l;
    for (const char* f : fields)
        l += QByteArray(f) + '\t';
    // The loop leaves a TAB behind the last field too, and chop(1) takes it off: PS, 1, 4 gives PS
    // TAB 1 TAB 4 and the line end. With endTab the TAB stays, as the St and V lines need it.
    l.chop(endTab ? 0 : 1);
    return l + "\r\n";
}

// Seeds plans in the division database, with clubs in the master database, and checks them at
// three levels: the text from oldFormatText(), the path from oldFormatBasePath(), and the archive
// that writeOldFormat() leaves in the exchange folder. seedLeague() and seedCup() return the plan
// id the export is called with. Their rows are chosen so that a wrong filter, order or column
// changes the expected bytes; a changed seed value therefore usually needs a change in the
// expected text too.
class OldFormatExportTest : public test::ExchangeTest {
protected:
    // Returns the id of the new row by reading the highest IDNr. This holds as long as ids rise
    // with each insert and no other plan is added in between.
    int plan(const QVariantMap& values)
    {
        insertRow(divisionDb(), QStringLiteral("PlanID"), values);
        return db::scalar(divisionDb(), QStringLiteral("SELECT MAX(\"IDNr\") FROM \"PlanID\"")).toInt();
    }
    // A league plan of three clubs: a master club spelled otherwise, a joint team, a club missing
    // from the master data; two matches stored out of match order, two dates; a bye that a
    // league does not write. Rows of another plan around it.
    int seedLeague()
    {
        // The plan refers to this club as a100. The V line must carry the master spelling A100.
        club(QStringLiteral("A100"), QStringLiteral("SV Nord"));
        club(QStringLiteral("300"), QStringLiteral("SG Ost/West"), QStringLiteral("1"), true);
        // Members are picked by joint team and not by season: TuS Ost and FC West both belong to
        // 300 and both come out, though their seasons differ. 999 is not in the plan, and A100 is
        // in it but is no joint team, so Fremd and Nicht SG stay out. Hauptverein true is written
        // as HV, false as 0.
        for (const auto& [stamm, season, main, name, vnr] :
             {std::tuple{"301", "2008/2009", true, "TuS Ost", "300"}, std::tuple{"999", "2008/2009", true, "Fremd", "999"},
              std::tuple{"101", "2008/2009", true, "Nicht SG", "A100"}, std::tuple{"302", "2007/2008", false, "FC West", "300"}})
            insertRow(masterDb(), "SpielGem",
                      {{"VereinStamm", stamm}, {"Spielzeit", season}, {"Hauptverein", main}, {"Vereinname", name}, {"VNr", vnr}});
        // This plan gets a club and a match of its own below. They would show up in the text if a
        // query did not filter by PlanID.
        const int other = plan({{"Bezeichnung", "Andere"}, {"Spielzeit", "2008/2009"}, {"PlanTyp", "S"}});
        const int id = plan({{"Bezeichnung", "Kreisliga A"}, {"Vereine", 3}, {"Spieltage", 2}, {"Kontrolle", true},
                             {"Spielzeit", "2008/2009"}, {"Erstellt", "2008-07-01"}, {"PlanTyp", "S"}, {"StaffelTyp", "D"},
                             {"Dreipunkte", true}, {"Spieldauer", 90}, {"Archiv", true}, {"ErsteSpielNr", 1000},
                             {"Aufsteiger", 1}, {"Absteiger", 2}, {"EndeText", "Ende\r\nText"}, {"Lizenz", "Hans\tMeier"},
                             {"Altersstufe", 1}, {"Spielklasse", 5}, {"Geschlecht", "M"}, {"AnzSpiele", 99}, {"Relegation", 1},
                             {"RelegationAbstieg", 0}, {"Tordifferenz", false}, {"KreisNr", "12"}, {"VerbandNr", "3"},
                             {"Kennung", "KLA"}, {"Endetext1", "nicht im alten Format"}});
        insertRow(divisionDb(), "StVereine", {{"PlanID", other}, {"StaffNr", 1}, {"StammNr", "300"}, {"Name", "X"}, {"SpielGem", true}});
        // Sortier and the joint-team mark share the last field of the V line: A without a joint
        // team gives A0, an unset Sortier with a joint team gives SG, and Z with no mark set gives
        // Z0.
        insertRow(divisionDb(), "StVereine",
                  {{"PlanID", id}, {"StaffNr", 1}, {"StammNr", "a100"}, {"Name", "SV Nord"}, {"Abzug", 3}, {"AusserKon", false},
                   {"KorrTore", 1}, {"KorrGegen", -1}, {"Sortier", "A"}, {"SpielGem", false}});
        insertRow(divisionDb(), "StVereine", {{"PlanID", id}, {"StaffNr", 2}, {"StammNr", "300"}, {"Name", "SG Ost/West"}, {"SpielGem", true}});
        // 777 has no master row, so its V line carries 0 as the club number. The text holds one
        // byte per character: ä becomes the byte e4, and Ω, which has no such byte, becomes a
        // question mark.
        insertRow(divisionDb(), "StVereine",
                  {{"PlanID", id}, {"StaffNr", 3}, {"StammNr", "777"}, {"Name", QStringLiteral("Gäste Ω")}, {"Sortier", "Z"}});
        // Stored first although it is match 1001 of day 2, and its P line is expected before that
        // of match 1000. Its unset dates come out as 30.12.1899 and its unset numbers as 0.
        insertRow(divisionDb(), "Spielplan", {{"PlanID", id}, {"Spieltag", 2}, {"Verein1", 3}, {"Verein2", 1}, {"SpielNr", 1001}});
        // Many home and away values differ, such as goals 2 and 1 or points 3 and 0, so swapped
        // columns would change the text. SchiriNr 55, SchiriKosten 12.5, FPGelbHeim 4 and BText do
        // not appear in the expected P line.
        insertRow(divisionDb(), "Spielplan",
                  {{"PlanID", id},         {"Spieltag", 1},          {"Verein1", 1},         {"Verein2", 2},
                   {"Verein1Stamm", "a100"}, {"ToreV1", 2},          {"ToreV2", 1},          {"Tore90V1", 2},
                   {"Tore90V2", 1},        {"ToreHzV1", 1},          {"ToreHzV2", 0},        {"SchiriNr", "55"},
                   {"Datum", "2008-08-10"}, {"DatumAngesetzt", "2008-08-09"}, {"Zeit", "15:00"}, {"Wertung", false},
                   {"WertDruck", true},    {"ErgText", "2:1"},       {"Zusatz", "n.V."},     {"SpielNr", 1000},
                   {"SpielNrRueck", 1003}, {"SpielNrAnzeige", 17},   {"SchiriKosten", 12.5}, {"Zuschauer", 250},
                   {"FPGelbHeim", 4},      {"WertOpt", false},       {"ToreV1Orig", 2},      {"ToreV2Orig", 1},
                   {"ToreV1Wert", 2},      {"GToreV1Wert", 1},       {"ToreV2Wert", 1},      {"GToreV2Wert", 2},
                   {"PktV1", 3},           {"PktV2", 0},             {"Ausg", false},        {"PokalHeim", 0},
                   {"PokalAusw", 0},       {"Spielart", 1},          {"BText", "nicht im alten Format"}});
        insertRow(divisionDb(), "Spielplan", {{"PlanID", other}, {"Spieltag", 1}, {"SpielNr", 5}});
        // DatumBis does not appear in the T line, and spielfrei goes last, behind the Bezeichnung.
        insertRow(divisionDb(), "Termine",
                  {{"PlanID", id}, {"Spieltag", 1}, {"Typ", "S"}, {"Datum", "2008-08-10"}, {"Zeit", "15:00"}, {"spielfrei", "3"},
                   {"DatumBis", "2008-08-11"}, {"Bezeichnung", "1. Spieltag"}});
        // With nothing but its type set, the T line still has seven fields: the date as
        // 30.12.1899, then three empty ones.
        insertRow(divisionDb(), "Termine", {{"PlanID", id}, {"Spieltag", 2}, {"Typ", "N"}});
        insertRow(divisionDb(), "PSpielFrei", {{"PlanID", id}, {"Runde", 1}, {"VereinStaff", 3}});
        return id;
    }
    // A cup round without clubs, matches or dates: its St line and its byes.
    int seedCup()
    {
        const int id = plan({{"Bezeichnung", "Kreispokal"}, {"Spielzeit", "2008/2009"}, {"PlanTyp", "P"}});
        // Round 2 is stored before round 1, and the PS lines are expected in that order. 1000005
        // is written in full, the VereinStamm not at all.
        insertRow(divisionDb(), "PSpielFrei", {{"PlanID", id}, {"Runde", 2}, {"VereinStaff", 1000005}, {"VereinStamm", "x"}});
        // Carries an id that no plan has, so it must not reach the text of the cup.
        insertRow(divisionDb(), "PSpielFrei", {{"PlanID", id + 1}, {"Runde", 9}, {"VereinStaff", 9}});
        insertRow(divisionDb(), "PSpielFrei", {{"PlanID", id}, {"Runde", 1}, {"VereinStaff", 4}});
        return id;
    }
    // The value ends in a separator, as the tests append file names to it directly.
    QString dir() const { return Global().ExchangeDir; }
};

TEST_F(OldFormatExportTest, LeaguePlanByteForByte)
{
    const int id = seedLeague();
    // The blocks follow one another as St, V, SG, P, T, and of these only St and V lines end in a
    // TAB. In the St line the line break of EndeText becomes two blanks, one per character, and
    // the TAB in Lizenz becomes one. The 2 behind M equals the number of matches stored for the
    // plan, not the AnzSpiele of 99, and the field between 90 and 1000 is 0 although Archiv is
    // true.
    const QByteArray expected =
        rec({"St", "Kreisliga A", "3", "2", "1", "2008/2009", "01.07.2008", "S", "D", "1", "90", "0", "1000", "1", "2", "Ende  Text",
             "Hans Meier", "1", "5", "M", "2", "1", "0", "0", "12", "3", "KLA"},
            true)
        + rec({"V", "1", "A100", "SV Nord", "3", "0", "1", "-1", "A0"}, true)
        + rec({"V", "2", "300", "SG Ost/West", "0", "0", "0", "0", "SG"}, true)
        + rec({"V", "3", "0", "G\xe4ste ?", "0", "0", "0", "0", "Z0"}, true)
        + rec({"SG", "2", "2008/2009", "HV", "TuS Ost", "300"})
        + rec({"SG", "2", "2007/2008", "0", "FC West", "300"})
        + rec({"P", "2", "3", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "30.12.1899", "30.12.1899", "", "0", "0", "", "",
               "1001", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"})
        + rec({"P", "1", "1", "2", "2", "1", "2", "1", "1", "0", "0", "0", "0", "0", "10.08.2008", "09.08.2008", "15:00", "0", "1",
               "2:1", "n.V.", "1000", "1003", "250", "0", "2", "1", "2", "1", "1", "2", "3", "0", "0", "0", "0", "1", "17"})
        + rec({"T", "1", "S", "10.08.2008", "15:00", "1. Spieltag", "3"}) + rec({"T", "2", "N", "30.12.1899", "", "", ""});
    EXPECT_EQ(oldFormatText(id), expected);
}

TEST_F(OldFormatExportTest, CupRoundWithoutMatchesGetsItsStLineAndByes)
{
    const int id = seedCup();
    // Unset columns take an empty form by type: 0 for numbers and flags, nothing for texts,
    // 30.12.1899 for the date. The PS lines follow directly, as there are no clubs, matches or
    // dates to write between.
    EXPECT_EQ(oldFormatText(id), rec({"St", "Kreispokal", "0", "0", "0", "2008/2009", "30.12.1899", "P", "", "0", "0", "0", "0", "0", "0",
                                      "", "", "0", "0", "", "0", "0", "0", "0", "", "", ""},
                                     true)
                                     + rec({"PS", "2", "1000005"}) + rec({"PS", "1", "4"}));
}

TEST_F(OldFormatExportTest, FileNamesStayInTheExchangeFolderAndOnlyTheNameIsUpperCased)
{
    EXPECT_EQ(oldFormatTitle(QStringLiteral("Kreisliga A"), QStringLiteral("2008/2009")), QStringLiteral("Kreisliga A - 2008-2009"));
    // A blank, dot, comma, control character or one that a file name cannot hold becomes one
    // underscore each, without trimming or merging: the start " 1./2. " gives _1__2__. The blanks
    // round the title's hyphen add _-_, so ".." ends as ___-_ and cannot lead to the parent
    // folder. ß stays ß, where full Unicode upper-casing would make it SS.
    const struct {
        const char* plan;
        const char* file;
    } cases[] = {
        {"Kreisliga A", "KREISLIGA_A_-_2008-2009"},
        {" 1./2. Kreisklasse, Nord ", "_1__2__KREISKLASSE__NORD__-_2008-2009"},
        {"A\\B/C\"D", "A_B_C_D_-_2008-2009"},
        {"Liga: Nord? *<>|", "LIGA__NORD_______-_2008-2009"},
        {"Liga\tNord\x01", "LIGA_NORD__-_2008-2009"},
        {"..", "___-_2008-2009"},
        {"Süd-Straße", "SÜD-STRAßE_-_2008-2009"},
    };
    for (const auto& c : cases) {
        const QString path = oldFormatBasePath(QString::fromUtf8(c.plan), QStringLiteral("2008/2009"));
        EXPECT_EQ(path, dir() + QString::fromUtf8(c.file)) << c.plan;
        // absolutePath() is the folder without the file name, so a separator left in the name
        // would make the two differ.
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(dir()).absolutePath()) << c.plan;
    }
    EXPECT_TRUE(dir().contains(QStringLiteral("Import-Export"))); // the folder keeps its spelling
}

TEST_F(OldFormatExportTest, ArchiveReadBackHoldsTheTitleAndThePayloadAlone)
{
    const int id = seedLeague();
    const QString base = oldFormatBasePath(QStringLiteral("Kreisliga A"), QStringLiteral("2008/2009"));
    // A leftover payload under the same base name must neither block the export nor end up in the
    // archive. Afterwards the folder holds the archive alone, and the payload read back is
    // compared with the plan's text.
    writeFile(base + QStringLiteral(".psx"), "Rest eines alten Laufs");
    ASSERT_TRUE(writeOldFormat(base, id, QStringLiteral("Kreisliga A - 2008-2009")));
    EXPECT_TRUE(box().shown.empty());
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files), QStringList{"KREISLIGA_A_-_2008-2009.PSE"});

    backup::TBackupFile reader;
    QString title;
    QStringList ids;
    ASSERT_TRUE(reader.ReadArchiveInfo(base + QStringLiteral(".PSE"), &ids, title));
    EXPECT_EQ(title, QStringLiteral("Kreisliga A - 2008-2009"));
    EXPECT_EQ(reader.FileCount, 1);
    ASSERT_EQ(ids.size(), 1);
    // The archive stores the payload's source path in lower case with a drive in front, although
    // the file itself was named in upper case. A TAB follows the path.
    EXPECT_TRUE(ids[0].startsWith(QStringLiteral("c:\\"))) << ids[0].toStdString();
    EXPECT_TRUE(ids[0].contains(QStringLiteral("\\kreisliga_a_-_2008-2009.psx\t"))) << ids[0].toStdString();

    QTemporaryDir target;
    std::vector<backup::RestoredFile> members;
    QByteArray payload;
    // The staged file is read while the callback runs, so the test does not depend on it still
    // being there once Restore() has returned. With no members the payload stays empty, and the
    // size check below reports it instead of an index past the end.
    reader.OnCheckRestore = [&](backup::RestoreCheck& c) {
        members = c.files;
        payload = members.empty() ? QByteArray() : readFile(members[0].staged);
        return false;
    };
    reader.Restore(base + QStringLiteral(".PSE"), target.path());
    ASSERT_EQ(members.size(), 1u);
    EXPECT_TRUE(members[0].storedName.endsWith(QStringLiteral("\\kreisliga_a_-_2008-2009.psx")));
    // The text is built again from rows that have not changed since the export, so it must equal
    // the packed bytes.
    EXPECT_EQ(payload, oldFormatText(id));
}

TEST_F(OldFormatExportTest, FailuresNameTheArchiveAndLeaveNothing)
{
    const int id = seedCup();
    const QString base = dir() + QStringLiteral("KREISPOKAL_-_2008-2009");
    // No plan has the id + 100. The export must return false and say in its message that the plan
    // is no longer stored.
    EXPECT_FALSE(writeOldFormat(base, id + 100, QStringLiteral("weg")));
    ASSERT_EQ(box().texts().size(), 1);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    EXPECT_EQ(box().shown[0].title, QStringLiteral("Spielplan exportieren"));
    EXPECT_EQ(box().texts()[0], QStringLiteral("Die Exportdatei\n\n") + base
                                    + QStringLiteral(".PSE\n\nkonnte nicht geschrieben werden.\n\nDer Spielplan ist nicht mehr gespeichert."));

    // Cleared so that index 0 below means the message of the second failure.
    box().clear();
    QDir(dir()).mkdir(QStringLiteral("KREISPOKAL_-_2008-2009.psx")); // the payload cannot be created
    EXPECT_FALSE(writeOldFormat(base, id, QStringLiteral("t")));
    ASSERT_EQ(box().texts().size(), 1);
    // Just the fixed start with the archive's path is compared; the reason that follows it is left
    // open.
    EXPECT_TRUE(box().texts()[0].startsWith(QStringLiteral("Die Exportdatei\n\n") + base + QStringLiteral(".PSE\n\n")));
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".PSE")));
}

} // namespace
