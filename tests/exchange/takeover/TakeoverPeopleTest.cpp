/*
 * Exercises the takeover of players, referees, pitches, addresses, the catalogue and kick-off
 * times from an older installation into the local master database. Most tests follow one path:
 * write source tables into a temporary folder, open them as a TakeoverSource, list them, turn the
 * listed rows into marks, take those over, and read the result back with SQL. The listing has to
 * come first because a mark carries the source row index that the listing reports. Two fuzz tests
 * at the end damage the source tables and the old settings file and check that the readers give
 * consistent results or nothing.
 */
#include "exchange/takeover/OldInstallation.h"
#include "exchange/takeover/TakeoverOther.h"
#include "exchange/takeover/TakeoverPeople.h"

#include "common/ProgramFolder.h"
#include "core/Global.h"
#include "core/LegacyIni.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <gtest/gtest.h>

using namespace vnx;
using namespace vnx::takeover;
using vnx::test::OldInstallation;

namespace {

// The fixture keeps the source folder apart from the program folder set up by its base class, so a
// test can compare the source before and after a takeover. GoogleTest builds a new fixture for
// each test, so source tables never carry over from one test to the next.
class TakeoverPeople : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_src.reset(new QTemporaryDir);
    }
    // Clubs 1 "FC Nord" (4711), 2 "SV Süd" (4712), 3 "TuS Ohne" (no number); references by
    // running number or by club number.
    OldInstallation install(bool clubNumber)
    {
        // Each layout has its own subfolder, so one test can create both under the same temporary
        // directory without mixing their tables.
        OldInstallation old(m_src->path() + (clubNumber ? "/num" : "/std"), clubNumber);
        // The rows carry no running number. Tests refer to the clubs as 1, 2 and 3 in the order
        // written here, so reordering these rows changes the club that every reference means.
        old.write("Vereine.DB", {{{"VNr", "4711"}, {"VereinName", "FC Nord"}},
                                 {{"VNr", "4712"}, {"VereinName", "SV Süd"}},
                                 {{"VereinName", "TuS Ohne"}}});
        return old;
    }
    // Lets one test body serve both layouts: the reference is the club number as text in the one
    // and the running number as an integer in the other. For club 1 that is "4711" or 1.
    QVariant ref(const OldInstallation& old, int lfd, const char* number) const
    {
        return old.clubNumberLayout() ? QVariant(number) : QVariant(lfd);
    }
    // Returns a single value, which is why the queries below join several columns with '|'. In SQL
    // a NULL operand makes the whole joined text NULL, so columns that may be NULL are wrapped in
    // IFNULL.
    QVariant local(const QString& sql) { return db::scalar(masterDb(), sql); }
    std::unique_ptr<QTemporaryDir> m_src;
};

// Builds marks from listing columns 0 (pass number), 2 (zero-based source row) and 3 (club
// number). Column 1, the display name, is not needed for a takeover. A change to the listing's
// column order has to be followed here.
QList<MarkedPlayer> marked(const PlayerListing& l)
{
    QList<MarkedPlayer> rows;
    for (const QStringList& r : l.rows)
        rows.append({r[0], r[2].toInt(), r[3]});
    return rows;
}

} // namespace

TEST_F(TakeoverPeople, PlayersListedWithTheirClubAndDuplicatePassNumbers)
{
    OldInstallation old = install(false);
    // The source order differs from the expected listing order: Blank is written after Dorn but
    // listed between Berg and Cäsar, so the sort goes by name and not by row or pass number. The
    // last row has no pass number, and club 99 does not exist.
    old.write("Spieler.DB", {{{"Passnummer", "100"}, {"Name", "Adam"}, {"Vorname", "A"}, {"Verein", 1}},
                             {{"Passnummer", "100"}, {"Name", "Berg"}, {"Vorname", "B"}, {"Verein", 2}},
                             {{"Passnummer", "100"}, {"Name", "Cäsar"}, {"Vorname", "C"}, {"Verein", 1}},
                             {{"Passnummer", "200"}, {"Name", "Dorn"}, {"Vorname", "D"}, {"Verein", 3}},
                             {{"Passnummer", "300"}, {"Name", "Ohne"}, {"Vorname", "Verein"}, {"Verein", 99}},
                             {{"Passnummer", "4 00"}, {"Name", "Blank"}, {"Vorname", "E"}, {"Verein", 1}},
                             {{"Name", "Leer"}, {"Vorname", "F"}, {"Verein", 1}}});
    TakeoverSource s;
    s.open(old.programFolder());
    // Duplicates are reported as neighbouring pairs. Three holders of number 100 give Adam with
    // Berg and then Berg with Cäsar, four lines in all.
    const PlayerListing l = listPlayers(s, true);
    QStringList names;
    for (const QStringList& r : l.rows)
        names << r[1];
    EXPECT_EQ(names, QStringList({"Adam A", "Berg B", "Blank E", "Cäsar C", "Dorn D"})); // no player of a missing club
    EXPECT_EQ(l.rows[4][3], ""); // club without number
    // Three players of one number: the middle one twice, in a stable order.
    EXPECT_EQ(l.duplicates, QStringList({duplicateLine("100", "Adam A", "FC Nord"), duplicateLine("100", "Berg B", "SV Süd"),
                                         duplicateLine("100", "Berg B", "SV Süd"), duplicateLine("100", "Cäsar C", "FC Nord")}));
    // The number is cut to ten characters and set behind three blanks, and the name is padded to a
    // fixed width, so the columns line up. The eleven-digit number here loses its last digit.
    EXPECT_EQ(duplicateLine("12345678901", "Name", "Club"), "   1234567890\tName                          \tClub");
    // With the flag off, the same seven source rows yield a different selection: a single row and
    // no duplicates.
    EXPECT_EQ(listPlayers(s, false).rows.size(), 1);
    EXPECT_TRUE(listPlayers(s, false).duplicates.isEmpty());
}

TEST_F(TakeoverPeople, PlayersTakenOverLoseAddressAndDates)
{
    OldInstallation old = install(false);
    old.write("Spieler.DB", {{{"Passnummer", "100"}, {"Name", "Adam"}, {"Vorname", "A"}, {"Verein", 1}, {"GebDat", QDate(2001, 2, 3)}, {"Aktiv", true}},
                             {{"Passnummer", "200"}, {"Name", "Dorn"}, {"Vorname", "D"}, {"Verein", 3}}});
    // A local player with the same pass number but an address, dates and PassOK 0, so the test can
    // tell overwritten and cleared fields from ones left alone.
    db::exec(masterDb(), "INSERT INTO Spieler (Passnummer, Name, Strasse, Ort, SpBerEnde, VorlageDatum, PassOK) "
                         "VALUES ('100', 'Alt', 'Weg 1', 'Dorf', '2020-01-01', '2020-02-02', 0)");
    // Taken before the source is opened, so the comparison at the end also covers anything that
    // opening or listing might write.
    const auto before = test::sourceSnapshot(m_src->path());
    TakeoverSource s;
    s.open(old.programFolder());
    const QList<MarkedPlayer> rows = marked(listPlayers(s, true));
    TakeoverOutcome out = takeOverPlayers(s, rows, true);
    EXPECT_EQ(out.posted, 1); // the player without club number is passed over
    // The existing row is updated in place, as the count of 1 shows. The address is emptied, both
    // dates become 1899-12-30, which stands for no date, and PassOK and Aktiv are both 1.
    EXPECT_EQ(local("SELECT Name || '|' || Verein || '|' || GebDat || '|' || IFNULL(Strasse, '') || IFNULL(Ort, '') || '|' || "
                    "SpBerEnde || '|' || VorlageDatum || '|' || PassOK || Aktiv || '|' || COUNT(*) FROM Spieler WHERE Passnummer = '100'").toString(),
              "Adam|4711|2001-02-03||1899-12-30|1899-12-30|11|1");
    // With the last argument false, the player whose club has no number is posted too. He is
    // stored with club 0, and his missing birth date becomes 1899-12-30.
    out = takeOverPlayers(s, rows, false);
    EXPECT_EQ(out.posted, 2);
    EXPECT_EQ(local("SELECT Verein || '|' || GebDat FROM Spieler WHERE Passnummer = '200'").toString(), "0|1899-12-30");
    EXPECT_EQ(test::sourceSnapshot(m_src->path()), before);
}

TEST_F(TakeoverPeople, PlayersOfTheClubNumberLayoutSplitTheirName)
{
    OldInstallation old = install(true);
    // This layout holds the whole name in one field. The name of player 2 ends in a blank with
    // nothing after it, so it cannot be split.
    old.write("Spieler.DB", {{{"Passnummer", "1"}, {"Spielername", "Müller Hans Peter"}, {"Geschlecht", "1"}, {"Verein", "4711"}},
                             {{"Passnummer", "1"}, {"Spielername", "Müller Hans Peter"}, {"Geschlecht", "1"}, {"Verein", "4711"}},
                             {{"Passnummer", "2"}, {"Spielername", "Einzelname "}, {"Verein", "4712"}},
                             {{"Passnummer", "3"}, {"Spielername", "Fremd"}, {"Verein", "9999"}}});
    TakeoverSource s;
    s.open(old.programFolder());
    ASSERT_TRUE(s.clubNumberLayout());
    const PlayerListing l = listPlayers(s, true);
    ASSERT_EQ(l.rows.size(), 2); // two identical rows are one, the foreign club is not listed
    EXPECT_TRUE(l.duplicates.isEmpty());
    // Player 2 already exists locally. As his source name cannot be split, the local name and
    // first name must survive while the club is still updated to 4712.
    db::exec(masterDb(), "INSERT INTO Spieler (Passnummer, Name, Vorname) VALUES ('2', 'Bleibt', 'So')");
    EXPECT_EQ(takeOverPlayers(s, marked(l), true).posted, 2);
    EXPECT_EQ(local("SELECT Name || '|' || Vorname || '|' || Geschlecht FROM Spieler WHERE Passnummer = '1'").toString(), "Müller|Hans Peter|1");
    EXPECT_EQ(local("SELECT Name || '|' || Vorname || '|' || Verein FROM Spieler WHERE Passnummer = '2'").toString(), "Bleibt|So|4712");
    QString n, f;
    // The split is made at the first blank and fails if there is none or nothing follows it. Only
    // that one blank is removed: "A  B" gives the first name " B", with the second blank kept.
    EXPECT_FALSE(splitPlayerName("Ohne", &n, &f));
    EXPECT_FALSE(splitPlayerName("Ende ", &n, &f));
    EXPECT_TRUE(splitPlayerName("A  B", &n, &f));
    EXPECT_EQ(f, " B");
}

TEST_F(TakeoverPeople, RefereesMapTheirClubsAndKeepTheNumberTheyWereFoundBy)
{
    for (bool clubNumber : {false, true}) {
        OldInstallation old = install(clubNumber);
        // S1 refers to two known clubs, S2 to a club the source does not have, and S3 has no name
        // and must not be listed.
        old.write("Schiri.DB", {{{"SRNummer", "S1"}, {"SRName", "Pfeife"}, {"SRVorname", "Paul"}, {"SRVerein", ref(old, 1, "4711")},
                                 {"SRVerein2", ref(old, 2, "4712")}, {"SRVerein1Von", "01.07.2010"}},
                                {{"SRNummer", "S2"}, {"SRName", "Zweit"}, {"SRVerein", ref(old, 9, "9999")}},
                                {{"SRNummer", "S3"}}});
        // Association and district are looked up in these local clubs, not in the source. 4711
        // serves S1, and 4799 is the club that S2 already has locally.
        db::exec(masterDb(), "INSERT INTO Vereine (VNr, VereinName, VVerband, VKreis) VALUES ('4711', 'FC Nord', 'WFV', 'K1'), ('4799', 'Alt', 'BFV', 'K9')");
        db::exec(masterDb(), "INSERT INTO Schiri (SRNummer, SRName, SRVerein, SRStufe, SREhrung) VALUES ('S2', 'Zweit', '4799', 3, 2), ('S9', 'Andere', '', 1, 1)");
        TakeoverSource s;
        s.open(old.programFolder());
        const Listing l = listReferees(s, true);
        ASSERT_EQ(l.rows.size(), 2) << clubNumber; // only referees with a name
        EXPECT_EQ(l.rows[0][1], "Pfeife Paul");
        // The second row edited to S9 and not saved: stored as S9, the other S9 overwritten in place.
        const TakeoverOutcome out = takeOverReferees(s, {{"S1", l.rows[0][2].toInt()}, {"S2", l.rows[1][2].toInt()}, {"S9", l.rows[1][2].toInt()}});
        ASSERT_EQ(out.error, QString());
        // Association and district come from the first club, 4711. The trailing "10" is SRAktiv 1
        // followed by SRStufe 0.
        EXPECT_EQ(local("SELECT SRVerein || '|' || SRVerein2 || '|' || SRVerband || '|' || SRKreis || '|' || SRVerein1Von || '|' || SRAktiv || SRStufe FROM Schiri WHERE SRNummer = 'S1'").toString(),
                  "4711|4712|WFV|K1|01.07.2010|10") << clubNumber;
        // The first club is missing from the source: the old club stays, association and district follow it.
        EXPECT_EQ(local("SELECT SRVerein || '|' || SRVerband || '|' || SRKreis || '|' || SRStufe || SREhrung || '|' || SRGebDat FROM Schiri WHERE SRNummer = 'S2'").toString(),
                  "4799|BFV|K9|00|1899-12-30");
        EXPECT_EQ(local("SELECT COUNT(*) || SRName FROM Schiri WHERE SRNummer = 'S9'").toString(), "1Zweit");
        EXPECT_EQ(local("SELECT COUNT(*) FROM Schiri").toInt(), 3);
        // Both passes share one master database. Without this clean-up the second pass would
        // insert the same clubs and referees on top of the first pass's rows, and the count of
        // three would no longer hold.
        db::exec(masterDb(), "DELETE FROM Schiri");
        db::exec(masterDb(), "DELETE FROM Vereine WHERE VNr <> '0'");
    }
}

TEST_F(TakeoverPeople, PitchesWithoutNumberTakeTheirClubsNumberInMemory)
{
    OldInstallation old = install(false);
    old.write("Platz.DB", {{{"PlNummer", "P1"}, {"PlBezeichnung", "Sportpark"}, {"PlVerein", 1}, {"PlOrt", "Nord"}},
                           {{"PlBezeichnung", "Ohne Nummer"}, {"PlVerein", 2}},
                           {{"PlBezeichnung", "Ohne Verein"}, {"PlVerein", 3}}});
    const auto before = test::sourceSnapshot(m_src->path());
    TakeoverSource s;
    s.open(old.programFolder());
    Listing l = listPitches(s);
    ASSERT_EQ(l.rows.size(), 3);
    // The columns are pitch number, name, source row, club reference, club number and club name.
    // This pitch is listed first but its source row is 1, so a list position must not be used as a
    // row index.
    EXPECT_EQ(l.rows[0], QStringList({"", "Ohne Nummer", "1", "2", "4712", "SV Süd"}));
    // Returns how many pitches received a number. Only the pitch of club 2 does, taking 4712. The
    // numbers are kept in the opened source, so the pitches have to be listed again to see them.
    EXPECT_EQ(pitchNumbersFromClubs(s, l.rows), 1);
    l = listPitches(s);
    EXPECT_EQ(l.rows[0][0], "4712");
    EXPECT_EQ(l.rows[1][0], ""); // the club has no number: stays without one
    QList<MarkedPitch> rows;
    for (const QStringList& r : l.rows)
        rows.append({r[0], r[1], r[2].toInt(), r[4]});
    // The pitch still without a number is not posted, which leaves two of the three.
    EXPECT_EQ(takeOverPitches(s, rows).posted, 2);
    EXPECT_EQ(local("SELECT group_concat(PlNummer || ':' || IFNULL(PlVerein, '') || ':' || IFNULL(PlOrt, ''), ',') FROM (SELECT * FROM Platz ORDER BY PlNummer)").toString(),
              "4712:4712:,P1:4711:Nord");
    EXPECT_EQ(test::sourceSnapshot(m_src->path()), before);
}

TEST_F(TakeoverPeople, RepeatedNumbersAreListedAndOnlyTheFirstSourceRowIsTaken)
{
    OldInstallation old = install(false);
    // Zeh stands first in the source, but a listing sorted by name puts Adam first. This separates
    // "first source row" from "first mark" as the rule for which one is taken.
    old.write("Spieler.DB", {{{"Passnummer", "100"}, {"Name", "Zeh"}, {"Vorname", "Z"}, {"Verein", 1}},
                             {{"Passnummer", "100"}, {"Name", "Adam"}, {"Vorname", "A"}, {"Verein", 2}}});
    old.write("Schiri.DB", {{{"SRNummer", "S1"}, {"SRName", "Erster"}}, {{"SRNummer", "s1"}, {"SRName", "Zweiter"}}, {{"SRNummer", "S2"}, {"SRName", "Dritter"}}});
    old.write("Platz.DB", {{{"PlNummer", "P1"}, {"PlBezeichnung", "Sportpark"}, {"PlVerein", 1}}, {{"PlNummer", "P1"}, {"PlBezeichnung", "Bolzplatz"}, {"PlVerein", 2}}});
    TakeoverSource s;
    s.open(old.programFolder());

    const PlayerListing players = listPlayers(s, true);
    EXPECT_EQ(players.duplicates, QStringList({duplicateLine("100", "Zeh Z", "FC Nord"), duplicateLine("100", "Adam A", "SV Süd")}));
    TakeoverOutcome out = takeOverPlayers(s, marked(players), true);
    EXPECT_EQ(out.posted, 1);
    // Players left out are reported with the club number from the mark, while the duplicates of
    // the listing show the club name.
    EXPECT_EQ(out.left, QStringList({duplicateLine("100", "Adam A", "4712")}));
    EXPECT_EQ(local("SELECT group_concat(Name) FROM Spieler").toString(), "Zeh");

    // Numbers are one when they differ only in case, as this installation finds them.
    const Listing referees = listReferees(s, true);
    EXPECT_EQ(referees.duplicates, QStringList({duplicateLine("S1", "Erster ", "", 15), duplicateLine("s1", "Zweiter ", "", 15)}));
    QList<MarkedReferee> refs;
    for (const QStringList& r : referees.rows)
        refs.append({r[0], r[2].toInt()});
    // S1 and s1 count as one number, so the later source row, Zweiter, is left out and the other
    // two are posted. The blank after the name is the separator before an empty first name.
    out = takeOverReferees(s, refs);
    EXPECT_EQ(out.posted, 2);
    EXPECT_EQ(out.left, QStringList({duplicateLine("s1", "Zweiter ", "", 15)}));
    EXPECT_EQ(local("SELECT group_concat(SRName, ',') FROM (SELECT SRName FROM Schiri ORDER BY SRNummer)").toString(), "Erster,Dritter");

    const Listing pitches = listPitches(s);
    EXPECT_EQ(pitches.duplicates, QStringList({duplicateLine("P1", "Sportpark", "FC Nord"), duplicateLine("P1", "Bolzplatz", "SV Süd")}));
    QList<MarkedPitch> rows;
    for (const QStringList& r : pitches.rows)
        rows.append({r[0], r[1], r[2].toInt(), r[4]});
    // Pitches follow the same rule: Sportpark is the earlier source row and is stored, and
    // Bolzplatz is reported as left out.
    out = takeOverPitches(s, rows);
    EXPECT_EQ(out.posted, 1);
    EXPECT_EQ(out.left, QStringList({duplicateLine("P1", "Bolzplatz", "4712")}));
    EXPECT_EQ(local("SELECT group_concat(PlBezeichnung) FROM Platz").toString(), "Sportpark");
}

TEST_F(TakeoverPeople, AddressBookTakesAssociationAndDistrictFromThisInstallation)
{
    OldInstallation old = install(false);
    // The same person appears twice with different clubs and towns, and the third address belongs
    // to the club without a number.
    old.write("Adressen.DB", {{{"AdrName", "Meier"}, {"AdrVorname", "Max"}, {"AdrVerein", 1}, {"AdrOrt", "A"}},
                              {{"AdrName", "Meier"}, {"AdrVorname", "Max"}, {"AdrVerein", 2}, {"AdrOrt", "B"}},
                              {{"AdrName", "Ohne"}, {"AdrVerein", 3}}});
    db::exec(masterDb(), "INSERT INTO Vereine (VNr, VereinName, VVerband, VKreis) VALUES ('4711', 'FC Nord', 'WFV', 'K1')");
    TakeoverSource s;
    s.open(old.programFolder());
    const Listing l = listAddresses(s);
    ASSERT_EQ(l.rows.size(), 3);
    EXPECT_EQ(l.rows[0].mid(4), QStringList({"4711", "FC Nord", "1", "WFV", "K1"}));
    EXPECT_EQ(l.rows[1].mid(4), QStringList({"4712", "SV Süd", "2", "", ""})); // not taken over yet
    EXPECT_EQ(l.rows[2].mid(4, 2), QStringList({"", "TuS Ohne"}));               // found, no number: red
    // Columns 7 and 8 are the association and district found while listing. They travel in the
    // mark, so the marks should be built from a listing made after the local clubs are in place.
    QList<MarkedAddress> rows;
    for (const QStringList& r : l.rows)
        rows.append({r[0], r[1], r[3].toInt(), r[4], r[7], r[8]});
    // Both rows count as posted, yet one address remains: the second Meier Max overwrites the
    // first, leaving club 4712 and town B. Here the later row wins, unlike with repeated player,
    // referee or pitch numbers.
    EXPECT_EQ(takeOverAddresses(s, rows.mid(0, 2)).posted, 2);
    EXPECT_EQ(local("SELECT COUNT(*) || '|' || AdrVerein || '|' || IFNULL(AdrVerband, '') || '|' || AdrOrt FROM Adressen").toString(), "1|4712||B");
}

TEST_F(TakeoverPeople, CatalogueAndKickOffsReplaceTheWholeTable)
{
    OldInstallation old = install(false);
    old.write("Katalog.DB", {{{"LfdNr", 7}, {"Nummer", "2"}, {"Text1", "Zweites"}, {"Kat1", 5.5}, {"Rubrik", 1}},
                             {{"LfdNr", 3}, {"Nummer", "1"}, {"Text1", "Erstes"}}},
              {"Kat1Euro", "Kat2Euro", "Kat3Euro"});
    old.write("Anstoss.DB", {{{"Bezeichnung", "Herren"}, {"TagVon1", 1}, {"Zeit1", "15:00"}}, {{"Bezeichnung", "Leer"}, {"TagVon1", 0}}});
    db::exec(masterDb(), "INSERT INTO Katalog (Nummer, Text1) VALUES ('99', 'Alt')");
    TakeoverSource s;
    s.open(old.programFolder());
    EXPECT_EQ(listCatalogue(s).rows, QList<QStringList>({{"1", "Erstes"}, {"2", "Zweites"}}));
    // The kick-off entry with TagVon1 0 is not listed, but replacing the table still stores it, as
    // "Leer0" below shows.
    EXPECT_EQ(listKickOffs(s).rows, QList<QStringList>({{"Herren"}}));
    EXPECT_TRUE(localCatalogueHasRows());

    // A failure half way leaves the old catalogue.
    db::exec(masterDb(), "CREATE TRIGGER refuse BEFORE INSERT ON Katalog WHEN NEW.Nummer = '1' BEGIN SELECT RAISE(ABORT, 'voll'); END");
    // The trigger refuses only number 1, the second source row. That 99 is still there afterwards
    // means removing the old rows and inserting the new ones stand or fall together.
    EXPECT_FALSE(replaceCatalogue(s).error.isEmpty());
    EXPECT_EQ(local("SELECT group_concat(Nummer) FROM Katalog").toString(), "99");
    // The trigger would go on refusing number 1 and make the replacements below fail.
    db::exec(masterDb(), "DROP TRIGGER refuse");

    // The second run must end in the same state as the first. LfdNr is carried over from the
    // source (3 and 7) rather than assigned anew, so repeating neither adds rows nor shifts
    // numbers.
    for (int run = 0; run < 2; ++run) { // repeated: replaced again
        ASSERT_EQ(replaceCatalogue(s).error, QString());
        EXPECT_EQ(local("SELECT group_concat(LfdNr || ':' || Nummer || ':' || IFNULL(Kat1, ''), ',') FROM (SELECT * FROM Katalog ORDER BY LfdNr)").toString(),
                  "3:1:,7:2:5.5");
        ASSERT_EQ(replaceKickOffs(s).error, QString());
        EXPECT_EQ(local("SELECT group_concat(Bezeichnung || TagVon1, ',') FROM Anstoss").toString(), "Herren1,Leer0");
    }
    // Replacing the catalogue also fills Rubrik with rows 0 to 10. Row 0 is "keine", and without a
    // settings file the ten others get the placeholder "keine Angabe".
    EXPECT_EQ(local("SELECT group_concat(Nr || ':' || IFNULL(Rubrik, ''), ',') FROM (SELECT * FROM Rubrik ORDER BY Nr)").toString(),
              "0:keine,1:keine Angabe,2:keine Angabe,3:keine Angabe,4:keine Angabe,5:keine Angabe,6:keine Angabe,7:keine Angabe,"
              "8:keine Angabe,9:keine Angabe,10:keine Angabe");

    // The settings file in the program folder, in any letter case of file, section and key.
    QFile ini(old.programFolder() + "/vornix3.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Written as raw bytes: \xE4 is ä in Windows-1252 and would not be valid UTF-8 here. Keys 3 to
    // 9 are left out on purpose and must give empty names, not the placeholder used when the file
    // is missing.
    ini.write("[ORDNUNGSGELD]\r\nrubrik1=Spielbetrieb\r\nRUBRIK2=Verwaltung\r\nRubrik10=Sonstiges \xE4\r\n");
    // QFile buffers its writes, so the file has to be closed before replaceCatalogue reads it.
    ini.close();
    ASSERT_EQ(replaceCatalogue(s).error, QString());
    EXPECT_EQ(local("SELECT group_concat(Nr || ':' || IFNULL(Rubrik, ''), ',') FROM (SELECT * FROM Rubrik ORDER BY Nr)").toString(),
              "0:keine,1:Spielbetrieb,2:Verwaltung,3:,4:,5:,6:,7:,8:,9:,10:Sonstiges ä");

    // Without Anstoss.DB the reader's message, not a crash.
    QFile::remove(old.masterFolder() + "/Anstoss.DB");
    // A new source is opened after the file is gone, so the result does not depend on anything the
    // earlier one may have read.
    TakeoverSource without;
    without.open(old.programFolder());
    EXPECT_EQ(listKickOffs(without).error, ParadoxTable::damagedMessage("Anstoss.DB"));
    EXPECT_EQ(replaceKickOffs(without).error, ParadoxTable::damagedMessage("Anstoss.DB"));
}

TEST_F(TakeoverPeople, LockedCategoriesRefuseWithNothingStored)
{
    OldInstallation old = install(false);
    old.write("Spieler.DB", {{{"Passnummer", "1"}, {"Name", "A"}, {"Verein", 1}}});
    old.write("Schiri.DB", {{{"SRNummer", "S1"}, {"SRName", "A"}}});
    old.write("Platz.DB", {{{"PlNummer", "P1"}, {"PlBezeichnung", "A"}}});
    old.write("Adressen.DB", {{{"AdrName", "A"}}});
    TakeoverSource s;
    s.open(old.programFolder());
    // The lock is a bit mask with one bit per category, and the four bits needed here are set
    // together.
    Global().LockedMasterPages = int(MasterDataLockBit::Spieler) | int(MasterDataLockBit::Schiedsrichter) |
                                 int(MasterDataLockBit::Plaetze) | int(MasterDataLockBit::Adressen);
    // The marks below point to row 0, which exists in each source table, so a refusal comes from
    // the lock and not from a missing row.
    EXPECT_EQ(takeOverPlayers(s, {{"1", 0, "4711"}}, false).error,
              "Die Stammdaten sind gesperrt: Spieler.\n\nHeben Sie die Sperre im Fenster \"Passwort\" auf, um zu übernehmen.");
    EXPECT_FALSE(takeOverReferees(s, {{"S1", 0}}).error.isEmpty());
    EXPECT_FALSE(takeOverPitches(s, {{"P1", "A", 0, ""}}).error.isEmpty());
    EXPECT_FALSE(takeOverAddresses(s, {{"A", "", 0, "", "", ""}}).error.isEmpty());
    // Lifts the lock again so it does not outlast the test. The checks above use EXPECT rather
    // than ASSERT, so this line is reached even when one of them fails.
    Global().LockedMasterPages = 0;
    EXPECT_EQ(local("SELECT (SELECT COUNT(*) FROM Spieler) + (SELECT COUNT(*) FROM Schiri) + (SELECT COUNT(*) FROM Platz) + (SELECT COUNT(*) FROM Adressen)").toInt(), 0);
}

// The reader's fuzz run through the player and catalogue listings.
TEST_F(TakeoverPeople, FuzzedSourceTablesListRowsOrTheMessage)
{
    OldInstallation old = install(false);
    QList<QVariantMap> players, entries;
    for (int i = 0; i < 150; ++i) {
        // The players are spread over the three clubs in turn: rows 0, 1 and 2 belong to clubs 1,
        // 2 and 3, row 3 to club 1 again.
        players.append({{"Passnummer", QString::number(i)}, {"Name", QStringLiteral("Name%1").arg(i)}, {"Verein", 1 + i % 3}});
        entries.append({{"Nummer", QString::number(i)}, {"Text1", QStringLiteral("Text %1").arg(i)}});
    }
    old.write("Spieler.DB", players);
    old.write("Katalog.DB", entries);
    // Holds the intact bytes of both tables. Each run starts from these, so damage does not build
    // up from one run to the next.
    QMap<QString, QByteArray> good;
    for (const char* t : {"Spieler.DB", "Katalog.DB"}) {
        QFile f(old.masterFolder() + "/" + t);
        f.open(QIODevice::ReadOnly);
        good.insert(t, f.readAll());
    }
    // The environment variable raises or lowers the number of runs. Unset, zero, negative or not a
    // number, it gives 150.
    const int runs = qEnvironmentVariableIntValue("VNX_FUZZ_RUNS") > 0 ? qEnvironmentVariableIntValue("VNX_FUZZ_RUNS") : 150;
    // The fixed seed repeats the same damage every time, so a failing run can be reproduced.
    QRandomGenerator rng(815);
    for (int i = 0; i < runs; ++i) {
        for (auto it = good.cbegin(); it != good.cend(); ++it) {
            QByteArray b = it.value();
            // The upper bound is exclusive, so 1 to 11 bytes are overwritten. Odd runs hit only
            // the first 2048 bytes, which concentrates damage at the start of the table, and even
            // runs hit the whole file.
            const int n = rng.bounded(1, 12);
            for (int k = 0; k < n; ++k)
                b[rng.bounded(i % 2 ? 0x800 : b.size())] = char(rng.bounded(256));
            // Every fifth run also cuts the file short, possibly down to nothing.
            if (i % 5 == 0)
                b.truncate(rng.bounded(b.size()));
            // The file object ends with the loop body, which flushes and closes the file before
            // the source is opened.
            QFile f(old.masterFolder() + "/" + it.key());
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(b);
        }
        TakeoverSource s;
        s.open(old.programFolder());
        const PlayerListing p = listPlayers(s, true);
        // An error and rows exclude each other, so a caller never gets part of a damaged table. An
        // empty listing without an error is allowed.
        EXPECT_TRUE(p.error.isEmpty() || p.rows.isEmpty());
        const Listing c = listCatalogue(s);
        EXPECT_TRUE(c.error.isEmpty() || c.rows.isEmpty());
    }
}

// The predecessor's settings file: long lines, NUL bytes, missing section ends, bytes above
// 127. No crash; the section names are what the file gives, or empty.
TEST(PredecessorIni, FuzzedFilesGiveWhatTheyHoldOrNothing)
{
    QTemporaryDir dir;
    const QByteArray good = "[Ordnungsgeld]\r\nRubrik1=Eins\r\nRubrik2=Zwei\r\n";
    const int runs = qEnvironmentVariableIntValue("VNX_FUZZ_RUNS") > 0 ? qEnvironmentVariableIntValue("VNX_FUZZ_RUNS") : 300;
    QRandomGenerator rng(99);
    for (int i = 0; i < runs; ++i) {
        QByteArray b = good;
        // Five kinds of damage take turns: a run of up to 69999 extra characters, a NUL byte,
        // section headers without their closing bracket, eight bytes above 127, and up to 1999
        // bytes of pure noise.
        switch (i % 5) {
        case 0: b.insert(rng.bounded(b.size()), QByteArray(rng.bounded(1, 70000), 'x')); break;
        case 1: b[rng.bounded(b.size())] = '\0'; break;
        case 2: b.replace("]", ""); break;
        case 3:
            for (int k = 0; k < 8; ++k)
                b[rng.bounded(b.size())] = char(128 + rng.bounded(128));
            break;
        default:
            b.resize(rng.bounded(2000));
            for (char& c : b)
                c = char(rng.bounded(256));
        }
        QFile f(dir.path() + "/VORNIX3.INI");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
        f.close();
        const QStringList names = PredecessorSectionNames(dir.path());
        // There is one name for each of Rubrik1 to Rubrik10, however damaged the file is. Callers
        // can rely on that length.
        ASSERT_EQ(names.size(), 10);
        // Any byte may have changed, so no exact names can be expected. Decoding the same bytes as
        // Windows-1252 still shows whether a name was really in the file. The placeholder would
        // fail this check, so an existing file without a usable section must give empty names.
        const QString text = QStringDecoder("windows-1252").decode(b);
        for (const QString& n : names)
            EXPECT_TRUE(n.isEmpty() || text.contains(n)) << i;
    }
    // Only a missing file gives the placeholder, and it does so for all ten names.
    QFile::remove(dir.path() + "/VORNIX3.INI");
    EXPECT_EQ(PredecessorSectionNames(dir.path()), QStringList(10, "keine Angabe"));
}
