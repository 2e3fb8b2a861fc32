/*
 * Runs the takeover of districts, clubs and club addresses from an old installation into the
 * program's own database. A typical test writes Paradox tables into a temporary folder, opens them
 * as a TakeoverSource, lists or counts the records, passes marked rows to one of the takeOver
 * functions and then reads the target tables with SQL. Marked rows carry the position of the
 * record in the source, which links the lists to the takeover. Some tests also set process-wide
 * state, namely environment variables and the master data locks, and put it back before they end.
 */
#include "exchange/takeover/OldInstallation.h"
#include "exchange/takeover/TakeoverClubs.h"

#include "common/ProgramFolder.h"
#include "core/Global.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

using namespace vnx;
using namespace vnx::takeover;
using vnx::test::OldInstallation;

namespace {

// Gives each test the program folder of the base fixture as the target and a temporary folder of
// its own as the source, so the two sides never share files.
class TakeoverClubs : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base class sets up first, since the tests reach the target database through it.
        ProgramFolderTest::SetUp();
        m_src.reset(new QTemporaryDir);
    }
    // An installation of the layout with three districts and clubs referring to them.
    OldInstallation install(bool clubNumber)
    {
        // The same rows serve both layouts; write() ignores the fields that the chosen layout does
        // not have.
        OldInstallation old(m_src->path() + "/VORNIX3", clubNumber);
        old.write("Kreise.DB", {{{"KrLfdNr", 11}, {"Nummer", "K1"}, {"Name", "Nordkreis"}, {"Ort", "Nordstadt"}, {"Internet", "www.nord.de"}},
                                {{"KrLfdNr", 12}, {"Nummer", "K2"}, {"Name", "Südkreis"}},
                                {{"KrLfdNr", 13}, {"Name", "Ohne Nummer"}}});
        // The first value points to the first district in the way the layout requires, by Nummer
        // or by KrLfdNr. The second points to a district that is not in the table.
        const QVariant nord = clubNumber ? QVariant("K1") : QVariant(11);
        const QVariant gone = clubNumber ? QVariant("K9") : QVariant(99);
        // The five clubs are five cases: a complete one, one whose district is missing, one
        // without a number, one with a space in its number, and the placeholder "0". No VLfdNr is
        // given, so they are numbered 1 to 5, and other tables refer to FC Nord as 1 and SV
        // Irgendwo as 2 in the standard layout.
        old.write("Vereine.DB", {{{"VNr", "4711"}, {"VereinName", "FC Nord"}, {"VKreis", nord}, {"VOrt", "Nordstadt"}, {"PName", "Vorsitz"},
                                  {"VTelClubheim", "0815"}, {"VInternet", "www.fc-nord.de"}, {"Sortier", "Nord"}},
                                 {{"VNr", "4712"}, {"VereinName", "SV Irgendwo"}, {"VKreis", gone}},
                                 {{"VereinName", "TuS Ohne"}},
                                 {{"VNr", "47 13"}, {"VereinName", "Blau-Weiß"}},
                                 {{"VNr", "0"}, {"VereinName", "keine Zuordnung"}}});
        return old;
    }
    // Reads a single value from the target database, not from the source.
    QVariant local(const QString& sql, const QVariantList& binds = {}) { return db::scalar(masterDb(), sql, binds); }
    // Held by pointer so that a test can swap in an empty folder halfway; the old one is deleted
    // with its content at that moment.
    std::unique_ptr<QTemporaryDir> m_src;
};

} // namespace

TEST_F(TakeoverClubs, FindsTheDefaultFolderBelowTheWinePrefixThenHome)
{
    // Environment variables belong to the whole process, so the old values are kept here and set
    // again before the test ends.
    const QByteArray oldHome = qgetenv("HOME"), oldPrefix = qgetenv("WINEPREFIX");
    qputenv("HOME", (m_src->path() + "/home").toUtf8());
    qputenv("WINEPREFIX", (m_src->path() + "/wine").toUtf8());
    // The constructor alone is enough, as the search looks for folders and program files and needs
    // no tables. The mixed spelling of "vornix3" and "Vornix3.exe" shows that letter case does not
    // matter.
    OldInstallation inWine(m_src->path() + "/wine/drive_c/vornix3", false, "Vornix3.exe");
    OldInstallation inHome(m_src->path() + "/home/MATORA5", false, "matora5.EXE");
    QDir().mkpath(m_src->path() + "/home/VORNIX4"); // the folder without its program
    EXPECT_EQ(findDefaultProgramFolder(0), m_src->path() + "/wine/drive_c/vornix3/");
    // The folder exists but holds no program file, so it does not count as an installation.
    EXPECT_EQ(findDefaultProgramFolder(1), QString());
    EXPECT_EQ(findDefaultProgramFolder(2), m_src->path() + "/home/MATORA5/");
    // The dialog starts in the folder that stands for drive C, one level above the installation
    // found and without a trailing slash.
    EXPECT_EQ(dialogStartFolder(), m_src->path() + "/wine/drive_c");
    qputenv("HOME", oldHome);
    qputenv("WINEPREFIX", oldPrefix);
    EXPECT_EQ(missingDefaultFolderText(3), "Das MATORA 6 - Standardverzeichnis C:\\MATORA6 wurde nicht gefunden.\n"
                                           "Geben Sie Laufwerk und Verzeichnis Ihrer MATORA 6 - Installation an.");
    EXPECT_EQ(programFileFilter(0), "VORNIX 3 (VORNIX3.EXE)");
    EXPECT_EQ(programFileFilter(3), "MATORA 6 (MATORA6.EXE)");
}

TEST_F(TakeoverClubs, DetectsTheLayoutFromTheTablesFoundInAnyLetterCase)
{
    {
        // The master folder is in capitals and the file name in small letters, while the source is
        // asked for "Spieler.DB". The layout shows in the player table, which has Name here and
        // Spielername in the next block.
        OldInstallation std(m_src->path() + "/a", false, "VORNIX3.EXE", "STAMMDATEN");
        std.write("Spieler.DB", {{{"Passnummer", "1"}, {"Name", "Muster"}}}, {}, "spieler.db");
        TakeoverSource s;
        s.open(std.programFolder());
        EXPECT_FALSE(s.clubNumberLayout());
        EXPECT_TRUE(s.hasTable("Spieler.DB"));
        EXPECT_EQ(s.masterFolder(), m_src->path() + "/a/STAMMDATEN/");
    }
    {
        OldInstallation num(m_src->path() + "/b", true);
        num.write("Spieler.DB", {{{"Passnummer", "1"}, {"Spielername", "Muster Max"}}});
        TakeoverSource s;
        s.open(num.programFolder());
        EXPECT_TRUE(s.clubNumberLayout());
    }
    {
        // Without players: clubs without the chairman's block.
        OldInstallation num(m_src->path() + "/c", true);
        num.write("Vereine.DB", {{{"VNr", "1"}, {"VereinName", "A"}}});
        TakeoverSource s;
        s.open(num.programFolder());
        EXPECT_TRUE(s.clubNumberLayout());
    }
}

TEST_F(TakeoverClubs, CountsFollowTheNullRules)
{
    OldInstallation old = install(false);
    // Replaces the clubs written by install(). The nameless row and the placeholder "0" are left
    // out altogether, which leaves A, B and C: only A has a number, so the counts are 3, 1 and 2.
    old.write("Vereine.DB", {{{"VNr", "1"}, {"VereinName", "A"}},
                             {{"VNr", "2"}},                             // no name: not counted
                             {{"VNr", ""}, {"VereinName", "B"}},         // empty is NULL
                             {{"VereinName", "C"}},
                             {{"VNr", "0"}, {"VereinName", "keine Zuordnung"}}});
    // Players are counted differently from clubs: the third one has no name but is still counted
    // and takeable, because only the missing pass number of the second one rules a player out.
    old.write("Spieler.DB", {{{"Passnummer", "P1"}, {"Name", "X"}}, {{"Name", "Y"}}, {{"Passnummer", "P3"}}});
    old.write("Schiri.DB", {{{"SRNummer", "S1"}}});
    TakeoverSource s;
    s.open(old.programFolder());
    const SourceCounts c = s.counts();
    EXPECT_TRUE(c.clubs.present);
    EXPECT_EQ(std::make_tuple(c.clubs.all, c.clubs.takeable, c.clubs.notTakeable), std::make_tuple(3, 1, 2));
    EXPECT_EQ(std::make_tuple(c.players.all, c.players.takeable, c.players.notTakeable), std::make_tuple(3, 2, 1));
    EXPECT_EQ(std::make_tuple(c.referees.all, c.referees.takeable, c.referees.notTakeable), std::make_tuple(1, 1, 0));
    EXPECT_FALSE(c.pitches.present); // no Platz.DB: no error, counts 0
    EXPECT_TRUE(c.pitches.error.isEmpty());
    EXPECT_EQ(c.pitches.all, 0);

    // Cuts the file to 100 bytes, which is too short for its header. A fresh source then opens the
    // folder, and the error appears in the counts of that one table.
    QFile::resize(old.masterFolder() + "/Spieler.DB", 100);
    TakeoverSource damaged;
    damaged.open(old.programFolder());
    EXPECT_EQ(damaged.counts().players.error, "Die Tabelle Spieler.DB der Quelle ist beschädigt oder hat ein unbekanntes Format.");
}

TEST_F(TakeoverClubs, ListsClubsAndDistrictsAndTakesCorrectionsFromMemory)
{
    OldInstallation old = install(false);
    // Taken before the source is opened and compared at the end, so it covers listing, correcting
    // and taking over.
    const auto before = test::sourceSnapshot(m_src->path());
    TakeoverSource s;
    s.open(old.programFolder());

    // The second argument chooses between the records that can be taken over and those that
    // cannot. The last column is the position in the source table counted from 0, so the district
    // without a number shows "2".
    const Listing districts = listDistricts(s, true);
    ASSERT_EQ(districts.rows.size(), 2);
    EXPECT_EQ(districts.rows[0], QStringList({"K1", "Nordkreis", "0"}));
    EXPECT_EQ(listDistricts(s, false).rows, QList<QStringList>({{"", "Ohne Nummer", "2"}}));

    Listing clubs = listClubs(s, true);
    QStringList names;
    for (const QStringList& r : clubs.rows)
        names << r[1];
    EXPECT_EQ(names, QStringList({"Blau-Weiß", "FC Nord", "SV Irgendwo"})); // German order, no "keine Zuordnung"
    // The space makes the number red only while the second argument is false. The other number has
    // no forbidden character and is red because its 11 characters exceed the width.
    EXPECT_TRUE(numberIsRed("47 13", false, kClubNumberWidth));
    EXPECT_FALSE(numberIsRed("47 13", true, kClubNumberWidth));
    EXPECT_TRUE(numberIsRed("12345678901", false, kClubNumberWidth));
    // Drops the characters that are not allowed and keeps the order of the others: here the ü, the
    // space and the slash go.
    EXPECT_EQ(allowedPart("4a-7.ü 1/", false), "4a-7.1");

    // A number typed into the not-takeable list and saved brings the club into the takeable one.
    ASSERT_EQ(listClubs(s, false).rows.size(), 1);
    // Column 2 holds the position of the record, which is how the correction finds a row that has
    // no number of its own. From then on the lists treat the club as if the source contained 4799.
    s.correct("Vereine.DB", listClubs(s, false).rows[0][2].toInt(), "4799");
    EXPECT_TRUE(listClubs(s, false).rows.isEmpty());
    EXPECT_EQ(listClubs(s, true).rows.size(), 4);
    // The number passed is the corrected one, and position 2 still points to the original record
    // with its other fields.
    const TakeoverOutcome out = takeOverClubs(s, {{"4799", "TuS Ohne", 2}});
    EXPECT_EQ(out.posted, 1);
    EXPECT_EQ(local("SELECT VereinName FROM Vereine WHERE VNr = '4799'").toString(), "TuS Ohne");
    EXPECT_EQ(test::sourceSnapshot(m_src->path()), before);
}

TEST_F(TakeoverClubs, DistrictsTakeTheChosenAssociationAndOverwrite)
{
    OldInstallation old = install(false);
    // The lower-case number and the telephone number are both meant to be overwritten: the first
    // shows that the match ignores case, the second that an empty source field clears the stored
    // one.
    db::exec(masterDb(), "INSERT INTO Kreise (Nummer, Name, Verband, Telefon) VALUES ('k1', 'Alt', 'X', '123')");
    TakeoverSource s;
    s.open(old.programFolder());
    EXPECT_EQ(lockRefusal(MasterDataLockBit::Kreise), QString());
    // Three rows are marked, but the one without a number is passed over, so two are posted.
    const TakeoverOutcome out = takeOverDistricts(s, {{"K1", "Nordkreis", 0, "WFV"}, {"K2", "Südkreis", 1, ""}, {"", "Ohne Nummer", 2, ""}});
    EXPECT_EQ(out.posted, 2);
    EXPECT_EQ(out.account.text(), "Kreise: 1 neu, 1 geändert"); // k1 found, K2 appended
    EXPECT_EQ(local("SELECT COUNT(*) FROM Kreise WHERE Nummer <> '0'").toInt(), 2); // beside the district "0"
    // In SQLite a NULL operand makes the whole concatenation NULL, so only the field expected to
    // be NULL is wrapped in IFNULL.
    EXPECT_EQ(local("SELECT Nummer || '|' || Name || '|' || Verband || '|' || Ort || '|' || Internet || '|' || IFNULL(Telefon, '') FROM Kreise WHERE Nummer = 'K1'").toString(),
              "K1|Nordkreis|WFV|Nordstadt|www.nord.de|"); // found without regard to case, every field set
    // K2 was marked with an empty association, which is stored as NULL and not as an empty text.
    EXPECT_TRUE(local("SELECT Verband FROM Kreise WHERE Nummer = 'K2'").isNull());
    // Seven characters do not fit the six of a district number. The call is refused with a
    // message, and the account stays empty.
    const TakeoverOutcome refused = takeOverDistricts(s, {{"1234567", "Zu lang", 0, ""}});
    EXPECT_EQ(refused.error, numberTooLongMessage("1234567", 6));
    EXPECT_TRUE(refused.account.text().isEmpty());
}

TEST_F(TakeoverClubs, ClubsOfTheStandardLayout)
{
    OldInstallation old = install(false);
    // The district must already be in the target, as the club takes its association WFV from
    // there.
    db::exec(masterDb(), "INSERT INTO Kreise (Nummer, Name, Verband) VALUES ('K1', 'Nordkreis', 'WFV')");
    // The stored values are chosen to differ from what a takeover sets. Aktiv 0 and SpielGem 1
    // have to become 1 and 0, while the short name and the district K7 have to survive.
    db::exec(masterDb(), "INSERT INTO Vereine (VNr, VereinName, VNameKurz, VKreis, Aktiv, SpielGem) VALUES ('4712', 'Alt', 'Kurz', 'K7', 0, 1)");
    TakeoverSource s;
    s.open(old.programFolder());
    const TakeoverOutcome out = takeOverClubs(s, {{"4711", "FC Nord", 0}, {"4712", "SV Irgendwo", 1}});
    ASSERT_EQ(out.error, QString());
    EXPECT_EQ(out.posted, 2);
    EXPECT_EQ(out.account.text(), "Vereine: 1 neu, 1 geändert");
    // The source holds the integer 11 in VKreis, which is turned into K1 through the source's
    // district table. The "10" near the end is two fields side by side, Aktiv 1 and SpielGem 0.
    EXPECT_EQ(local("SELECT VKreis || '|' || VVerband || '|' || PName || '|' || VTelClubHeim || '|' || Homepage || '|' || Aktiv || SpielGem || '|' || IFNULL(Sortier, '') FROM Vereine WHERE VNr = '4711'").toString(),
              "K1|WFV|Vorsitz|0815|www.fc-nord.de|10|ZZZ"); // stored whole: the sort key the repair gives
    // The district is missing from the source: VKreis keeps its value; fields not listed stay.
    EXPECT_EQ(local("SELECT VKreis || '|' || IFNULL(VVerband, '') || '|' || VNameKurz || '|' || Aktiv || SpielGem FROM Vereine WHERE VNr = '4712'").toString(),
              "K7||Kurz|10");
}

TEST_F(TakeoverClubs, ClubsOfTheClubNumberLayoutAndOptionalFields)
{
    OldInstallation old = install(true);
    // Writes the clubs again without two of their columns. The takeover must treat the missing
    // columns as empty instead of failing.
    old.write("Vereine.DB", {{{"VNr", "4711"}, {"VereinName", "FC Nord"}, {"VKreis", "K1"}, {"Sortier", "Nord"}}}, {"VTelClubheim", "VInternet"});
    TakeoverSource s;
    s.open(old.programFolder());
    ASSERT_TRUE(s.clubNumberLayout());
    // Districts first, then the clubs find their association.
    ASSERT_EQ(takeOverDistricts(s, {{"K1", "Nordkreis", 0, "WFV"}}).posted, 1);
    const TakeoverOutcome out = takeOverClubs(s, {{"4711", "FC Nord", 0}});
    ASSERT_EQ(out.error, QString());
    // The last three values are empty for two reasons: the telephone and homepage columns were
    // omitted, and this layout has no PName column at all.
    EXPECT_EQ(local("SELECT VKreis || '|' || VVerband || '|' || Sortier || '|' || IFNULL(VTelClubHeim, '') || '|' || IFNULL(Homepage, '') || '|' || IFNULL(PName, '') FROM Vereine WHERE VNr = '4711'").toString(),
              "K1|WFV|Nord|||");
}

TEST_F(TakeoverClubs, ClubAddressesFindTheirClubAndMergeByName)
{
    for (bool clubNumber : {false, true}) {
        OldInstallation old = install(clubNumber);
        // In the standard layout an address refers to its club by the running number that write()
        // assigned, so 1 is FC Nord and 2 is SV Irgendwo. In the other layout it holds the club
        // number itself.
        const QVariant nord = clubNumber ? QVariant("4711") : QVariant(1);
        const QVariant irgendwo = clubNumber ? QVariant("4712") : QVariant(2);
        // The first two addresses name the same person at different clubs, and the third refers to
        // a club that does not exist.
        old.write("Vereine2.DB", {{{"VNr", nord}, {"Name", "Kassierer"}, {"Vorname", "Karl"}, {"Ort", "A"}},
                                  {{"VNr", irgendwo}, {"Name", "Kassierer"}, {"Vorname", "Karl"}, {"Ort", "B"}},
                                  {{"VNr", clubNumber ? QVariant("9999") : QVariant(77)}, {"Name", "Ohne"}, {"Vorname", "Verein"}}});
        TakeoverSource s;
        s.open(old.programFolder());
        const Listing l = listClubAddresses(s);
        ASSERT_EQ(l.rows.size(), 3) << clubNumber;
        EXPECT_EQ(l.rows[0][0], "4711");
        EXPECT_EQ(l.rows[0][4], "FC Nord");
        EXPECT_EQ(l.rows[2][0], ""); // no club: shown red, not taken over
        // Builds the marks from the list columns the way a caller would; column 3 is passed on as
        // the number that identifies the record.
        QList<MarkedClubAddress> marked;
        for (const QStringList& r : l.rows)
            marked.append({r[0], r[3].toInt(), r[5], r[6]});
        const TakeoverOutcome out = takeOverClubAddresses(s, marked);
        // Both addresses with a club are posted, but they end up in one record because the names
        // are equal. The later one wins, which is why club 4712 and town B remain.
        EXPECT_EQ(out.posted, 2);
        EXPECT_EQ(local("SELECT COUNT(*) || '|' || MAX(VNr) || '|' || MAX(Ort) FROM Vereine2").toString(), "1|4712|B") << clubNumber;
        // Empties the target table and replaces the source folder, so the second layout starts
        // without leftovers from the first.
        db::exec(masterDb(), "DELETE FROM Vereine2");
        m_src.reset(new QTemporaryDir);
    }
}

TEST_F(TakeoverClubs, AStoreRefusedHalfWayKeepsNothingAndLocksRefuse)
{
    OldInstallation old = install(false);
    TakeoverSource s;
    s.open(old.programFolder());
    // The target may already contain records, so the test compares with the counts taken here and
    // not with zero.
    const int clubsBefore = local("SELECT COUNT(*) FROM Vereine").toInt();
    const int districtsBefore = local("SELECT COUNT(*) FROM Kreise").toInt();
    // Lets the first club through and makes the database reject the second. An unchanged count
    // afterwards proves that the first insert was rolled back too.
    db::exec(masterDb(), "CREATE TRIGGER refuse BEFORE INSERT ON Vereine WHEN NEW.VNr = '4712' BEGIN SELECT RAISE(ABORT, 'voll'); END");
    const TakeoverOutcome out = takeOverClubs(s, {{"4711", "FC Nord", 0}, {"4712", "SV Irgendwo", 1}});
    EXPECT_FALSE(out.error.isEmpty());
    EXPECT_EQ(out.posted, 0);
    EXPECT_EQ(local("SELECT COUNT(*) FROM Vereine").toInt(), clubsBefore);
    // The trigger has to go before the next part, so that the refusals there can come only from
    // the locks.
    db::exec(masterDb(), "DROP TRIGGER refuse");

    // Each page has its own bit, and the three are combined so that every takeover tried below
    // meets its own lock.
    Global().LockedMasterPages = int(MasterDataLockBit::Vereine) | int(MasterDataLockBit::Kreise) | int(MasterDataLockBit::Vereinsadressen);
    EXPECT_EQ(takeOverClubs(s, {{"4711", "FC Nord", 0}}).error,
              "Die Stammdaten sind gesperrt: Vereine.\n\nHeben Sie die Sperre im Fenster \"Passwort\" auf, um zu übernehmen.");
    EXPECT_FALSE(takeOverDistricts(s, {{"K1", "Nordkreis", 0, ""}}).error.isEmpty());
    EXPECT_FALSE(takeOverClubAddresses(s, {{"4711", 0, "A", "B"}}).error.isEmpty());
    // None of the calls is expected to add a record, so one sum over both tables is enough to
    // compare with the start.
    EXPECT_EQ(local("SELECT (SELECT COUNT(*) FROM Vereine) + (SELECT COUNT(*) FROM Kreise)").toInt(), clubsBefore + districtsBefore);
    // Clears the locks again, so that they do not affect tests that run later in the same process.
    Global().LockedMasterPages = 0;
}
