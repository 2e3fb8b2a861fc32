/*
 * Checks the functions behind the registration list without a window, on the plans, players and
 * judgments of the shared fixture. The judgments of a plan are read once and handed to the club
 * list, which turns them into marks and sort keys. Dates are written through the store function
 * and read back from the list and the master player. The appearance test first adds matches and
 * report rows, then passes the plan ids of the season on to the player and club queries. Printing
 * is checked in the table Temp that the report reads.
 */
#include "ListFixture.h"

#include "platform/db/ScratchTable.h"

using namespace vnx;
using namespace vnx::registration;
using vnx::test::kSeason;

namespace {

using RegistrationList = test::ListFixture;

// Returns a reference into rows, so rows must be a named vector that outlives the result; a
// temporary would leave it dangling.
const RegistrationRow& byPass(const std::vector<RegistrationRow>& rows, const QString& pass)
{
    for (const RegistrationRow& r : rows)
        if (r.pass == pass)
            return r;
    // Static because a reference to it is returned. A missing pass number is recorded as a failure
    // and the test goes on with an empty row instead of crashing.
    static RegistrationRow none;
    ADD_FAILURE() << pass.toStdString();
    return none;
}

TEST_F(RegistrationList, DivisionChoiceFillsTheSharedStateAndAPlanWithoutSlotsEmptiesIt)
{
    EXPECT_EQ(ChooseRegistrationPlan(7), 4);
    // A reference, not a copy: the checks after the second choice see the changed state through
    // it.
    const RegistrationListState& s = registrationState();
    EXPECT_EQ(s.RegistrationPlanID, 7);
    EXPECT_EQ(s.RegistrationPlanName, "Kreisliga A");
    ASSERT_EQ(s.RegistrationClubCount, 3);
    // One entry more than there are clubs: entry 0 is a filler with slot 0, so that a slot number
    // indexes the vector directly and slot 2 is "FC Nord II".
    ASSERT_EQ(s.RegistrationClubs.size(), 4u);
    EXPECT_EQ(s.RegistrationClubs[0].slot, 0);
    EXPECT_EQ(s.RegistrationClubs[2].name, "FC Nord II");
    EXPECT_EQ(s.RegistrationClubs[3].stammNr, "200");

    db::exec(divisionDb(), "UPDATE PlanID SET Vereine = 0 WHERE IDNr = 9");
    EXPECT_EQ(ChooseRegistrationPlan(9), 0);
    EXPECT_EQ(s.RegistrationClubCount, 0);
    // Only the filler at index 0 is left.
    EXPECT_EQ(s.RegistrationClubs.size(), 1u);
}

TEST_F(RegistrationList, ClubListWithSuspensionMarksAndSortKeys)
{
    const std::vector<Judgment> j = PlanJudgments(7);
    ASSERT_EQ(j.size(), 3u); // the judgment without suspension is not read
    EXPECT_EQ(j[1].from, ""); // 1900 or earlier
    EXPECT_EQ(j[1].to, "01.01.2009");

    const std::vector<RegistrationRow> rows = ClubRegistrationList(7, 1, j);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].name, "Adler");
    EXPECT_EQ(rows[3].name, "Dorn");
    const RegistrationRow& p1 = byPass(rows, "P1"); // open first, done last: the last decides
    EXPECT_EQ(p1.mark, SuspensionMark::Was);
    // The four texts are joined, so one comparison proves that each of them is empty: a served
    // suspension shows no details.
    EXPECT_EQ(p1.from + p1.to + p1.matches + p1.remaining, "");
    const RegistrationRow& p3 = byPass(rows, "P3");
    EXPECT_EQ(p3.mark, SuspensionMark::Is);
    EXPECT_EQ(p3.from, "");
    EXPECT_EQ(p3.to, "01.01.2009");
    EXPECT_EQ(p3.matches, "3");
    EXPECT_EQ(p3.remaining, "2");
    EXPECT_EQ(byPass(rows, "P2").mark, SuspensionMark::None);
    EXPECT_EQ(p3.birth, "03.02.1985");
    // The key counts the days from the birth to the end of 2099, here 41969. An earlier birth
    // gives the larger number; 01.05.1990 would give 40056.
    EXPECT_EQ(p3.birthKey, QString::number(QDate(1985, 2, 3).daysTo(QDate(2099, 12, 31))));
    EXPECT_EQ(byPass(rows, "P2").birthKey, "");
    EXPECT_EQ(byPass(rows, "P2").birth, "");
    // A slot without players gives an empty list, not an error.
    EXPECT_TRUE(ClubRegistrationList(7, 3, j).empty());
}

TEST_F(RegistrationList, DatesStoredIntoTheListAndOnRequestIntoTheMasterPlayer)
{
    StoreRegistrationDates(7, 1, "P1", QDate(2000, 1, 1), QDate(), false);
    EXPECT_EQ(stored("GebDat", "P1"), "2000-01-01");
    EXPECT_EQ(stored("SpielBerPflicht", "P1"), "2008-07-01"); // no date: unchanged
    EXPECT_EQ(master("GebDat", "P1"), "1990-05-01");
    // The same pass number is also listed in plan 10; the store must be confined to the plan it
    // was given.
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT GebDat FROM StSpieler WHERE PlanID = 10 AND Passnummer = 'P1'").toString(), "1990-05-01");

    StoreRegistrationDates(7, 1, "P1", QDate(2001, 2, 2), QDate(2009, 3, 3), true);
    EXPECT_EQ(stored("GebDat", "P1"), "2001-02-02");
    EXPECT_EQ(stored("SpielBerPflicht", "P1"), "2009-03-03");
    EXPECT_EQ(master("GebDat", "P1"), "2001-02-02");
    EXPECT_EQ(master("SpielBerPflicht", "P1"), "2009-03-03");
}

TEST_F(RegistrationList, AgeLimitOfEveryClass)
{
    // Classes 0 and 1 share a limit, then it moves two years per class: 1988 + 2 * (c - 1) gives
    // 1994 for class 4 and 2002 for class 8.
    const QStringList expected{"01.01.1988", "01.01.1988", "01.01.1990", "01.01.1992", "01.01.1994",
                               "01.01.1996", "01.01.1998", "01.01.2000", "01.01.2002"};
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(AgeLimitText(c, "2008/2009"), expected[c]) << c;
    // Without a season there is no year to count from, so the text stays empty.
    EXPECT_EQ(AgeLimitText(1, ""), "");
}

TEST_F(RegistrationList, BirthDateCheckTakesTheClubOfThePlayersSlotInThisPlan)
{
    listPlayer(7, 3, "P9", "Alt", "Otto", "1899-05-05", QVariant()); // 1900 or earlier: not listed
    const std::vector<BirthCheckRow> rows = BirthDateCheck(7, QDate(1990, 1, 1));
    // Christ and Engel remain: Adler, born 01.05.1990, is past the limit, and the player of 1899
    // is left out although he lies before it.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Christ");
    EXPECT_EQ(rows[0].club, "FC Nord");
    EXPECT_EQ(rows[0].birth, "03.02.1985");
    EXPECT_EQ(rows[1].name, "Engel");
    EXPECT_EQ(rows[1].club, "FC Nord II");
    EXPECT_TRUE(BirthDateCheck(7, QDate(1970, 1, 1)).empty());
}

TEST_F(RegistrationList, SearchAndDeleteByPassNumber)
{
    // Blanks around the typed number are ignored, and the result is the slot of the player's club.
    EXPECT_EQ(FindPlanPlayerSlot(7, "  P5 "), 2);
    // A quote inside a pass number must not break the query.
    EXPECT_EQ(FindPlanPlayerSlot(7, "AB\"12"), 1);
    // 0 means not found, which cannot be mistaken for a club because slots start at 1.
    EXPECT_EQ(FindPlanPlayerSlot(7, "X9"), 0);
    EXPECT_EQ(FindPlanPlayerSlot(8, "P5"), 0);
}

TEST_F(RegistrationList, PrintTablePaddedTo24Rows)
{
    std::vector<PrintRow> rows;
    RegistrationRow r;
    r.name = "Christ";
    r.firstName = "Carl";
    r.pass = "P3";
    // The flag beside the row, not the row's own mark, decides the 1 or 0 in the column gesperrt.
    rows.push_back({r, true});
    r.name = "Dorn";
    // Without a first name the comma must go too: "Dorn", not "Dorn, ".
    r.firstName.clear();
    rows.push_back({r, false});
    const report::ReportRequest req = RegistrationListPrint(rows, "FC Nord", "Kreisliga A", kSeason, false);
    EXPECT_TRUE(req.templateFile.endsWith("VNX_MeldeListe.RPT"));
    EXPECT_EQ(req.main.formula("Staffel").toString(), "Kreisliga A,  Spielzeit 2008/2009");
    EXPECT_EQ(req.main.formula("Titel").toString(), "FC Nord");
    const QSqlDatabase t = db::connection(Global().TempFilesDir);
    // Two players and 22 empty rows.
    EXPECT_EQ(db::scalar(t, "SELECT COUNT(*) FROM Temp").toInt(), 24);
    EXPECT_EQ(db::scalar(t, "SELECT Spieler || '|' || gesperrt FROM Temp WHERE rowid = 1").toString(), "Christ, Carl|1");
    EXPECT_EQ(db::scalar(t, "SELECT Spieler || '|' || gesperrt FROM Temp WHERE rowid = 2").toString(), "Dorn|0");
    EXPECT_TRUE(RegistrationListPrint({}, "", "", "", true).templateFile.endsWith("VNX_MeldeLeer.RPT"));
    // Each print replaces the table. Were the rows appended, the 22 empty ones of the first print
    // would be counted as well, giving 46.
    EXPECT_EQ(db::scalar(t, "SELECT COUNT(*) FROM Temp WHERE Spieler IS NULL").toInt(), 24);
}

TEST_F(RegistrationList, AppearancesOverEveryPlanOfTheSeason)
{
    // Arguments are plan, internal match number, printed match number, home slot, guest slot and
    // date; the pairings below follow from the two slots.
    match(7, 1, 7, 1, 3, "2008-09-07");
    match(7, 2, 101, 3, 1, QVariant()); // undated
    match(7, 3, 12, 2, 1, "2008-08-24");
    match(10, 1, 5, 2, 1, "2008-08-10");
    reportRow(7, 1, "P1", true, true);
    reportRow(7, 2, "P1", false); // counts whatever Eingesetzt holds
    reportRow(7, 3, "P2", true);
    reportRow(10, 1, "P1", true);
    reportRow(8, 1, "P1", true); // no list row in plan 8: not counted
    const std::vector<int> plans = SeasonPlanIds(kSeason);
    EXPECT_EQ(plans, (std::vector<int>{7, 8, 9, 10}));
    const std::vector<AppearanceRow> rows = PlayerAppearances(plans, "P1");
    // Of the five report rows one belongs to P2 and one to a plan that does not list P1, which
    // leaves three.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].date, ""); // no date sorts first in the query's date order
    EXPECT_EQ(rows[0].number, "101");
    // Padded to ten digits so that a comparison as text orders by value; unpadded, "101" would
    // come before "12".
    EXPECT_EQ(rows[0].numberKey, "0000000101");
    // A missing date counts as 30.12.1899, which gives 73050. That is more than a real match date
    // gives, 07.09.2008 for example 33352, so undated matches stay together at one end.
    EXPECT_EQ(rows[0].dateKey, QString::number(QDate(1899, 12, 30).daysTo(QDate(2099, 12, 31))));
    EXPECT_EQ(rows[1].kind, "Pokal");
    EXPECT_EQ(rows[1].plan, "Kreispokal 1. Runde");
    EXPECT_EQ(rows[1].pairing, "TuS Ost - FC Nord");
    EXPECT_EQ(rows[2].kind, "Meisterschaft");
    EXPECT_EQ(rows[2].date, "07.09.2008");
    EXPECT_EQ(rows[2].pairing, "FC Nord - SV Süd");
    EXPECT_EQ(rows[2].flags.join(""), "000100000"); // yellow
    EXPECT_EQ(rows[2].matchNo, 1);
    // P3 is on the list but in no match report.
    EXPECT_TRUE(PlayerAppearances(plans, "P3").empty());

    const std::vector<SeasonClub> clubs = SeasonClubs(plans);
    ASSERT_EQ(clubs.size(), 4u); // FC Nord twice: as itself and as "FC Nord II"
    EXPECT_EQ(clubs[0].name, "FC Nord");
    const std::vector<SeasonPlayer> players = SeasonClubPlayers(plans, "100");
    // One more than the four players of slot 1 in plan 7: the choice goes by club number, not by
    // slot.
    ASSERT_EQ(players.size(), 5u);
    EXPECT_EQ(players[0].text, "Adler, Anton");
    EXPECT_EQ(players[3].text, "Dorn");
}

} // namespace
