// The cup results logic: the entry check, carrying winners through later rounds, the byes and
// the save, on plain grids and on a twelve-club cup.
#include "common/ProgramFolder.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "cup/CupResults.h"
#include "plans/create/CupRounds.h"
#include "platform/db/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <tuple>

namespace vnx::test {

using namespace vnx::cup;

namespace {

// Builds one grid row as the loader would hand it over, with just the columns the carry needs. A
// club number v gets the base number 100 + v, so club 1 carries "101", while 0 stands for an open
// side and gives "0" in both columns. ph and pa name the matches whose winners the home and away
// sides wait for; 0 means the side waits for nobody.
QStringList gridRow(int nr, int round, const QString& home, const QString& away, int v1, int v2, int ph = 0, int pa = 0)
{
    // The list has to be created at full width because the columns are assigned by index; those
    // not set below stay empty strings.
    QStringList r(ResColCount);
    r[RNr] = QString::number(nr);
    r[RRunde] = QString::number(round);
    r[RHeim] = home;
    r[RAusw] = away;
    r[RVerein1] = QString::number(v1);
    r[RVerein2] = QString::number(v2);
    r[RVerein1Stamm] = QString::number(v1 ? 100 + v1 : 0);
    r[RVerein2Stamm] = QString::number(v2 ? 100 + v2 : 0);
    r[RPokalHeim] = QString::number(ph);
    r[RPokalAusw] = QString::number(pa);
    return r;
}

// Puts a result into a row through CheckCupEntry, so the winner and the result text come from the
// real rule and not from values set by hand. The other entry fields stay empty, and two empty
// texts clear a result entered earlier.
void result(QStringList& r, const QString& h, const QString& a)
{
    CupEntry e;
    e.home = h;
    e.away = a;
    CheckCupEntry(e, r);
}

// Round 1: 1 (A-B), 2 (C-D); round 2: 3 (winner 1 - winner 2); round 3: 4 (winner 3 - E).
ResultGrid smallCup()
{
    // A match sits at its number minus one, so g[2] is match 3. Its two sides have club 0 and the
    // references 1 and 2. Club 5 (E) in match 4 has no reference and therefore must stay in place
    // through each carry.
    return {gridRow(1, 1, "A", "B", 1, 2), gridRow(2, 1, "C", "D", 3, 4), gridRow(3, 2, "Sieger Spiel 1", "Sieger Spiel 2", 0, 0, 1, 2),
            gridRow(4, 3, "Sieger Spiel 3", "E", 0, 5, 3, 0)};
}

} // namespace

// Runs the check over a table in which several rules apply to one entry, so a changed order shows
// up. Example: final 3:2 "n.V." with 1:2 after 90 minutes. The 90 minutes are already decided, so
// 1:2 becomes the final result, the addition goes and the away side wins. The check edits the
// entry in place and mirrors it into the row, and both sides are compared.
TEST(CupEntryCheck, TheRulesRunInTheirOrder)
{
    struct Case {
        const char* what;
        CupEntry in;
        QStringList fields; // home, away, zusatz, h90, a90, hHz, aHz afterwards
        QString winner, erg;
        // A refused draw and a one-sided result both end with empty fields and no winner; this
        // flag tells them apart by whether a message is expected.
        bool draw;
    };
    // The nine texts follow the order of CupEntry: the seven listed for the fields above, then
    // attendance and costs. Half time is capped side by side: 2:0 against 1:1 after 90 minutes
    // becomes 1:0. Goals are compared as numbers, which is why "1" against "01" is a draw.
    const std::vector<Case> cases{
        {"plain win", {"3", "1", "", "", "", "", "", "", "0,00"}, {"3", "1", "", "", "", "", ""}, "H", "3 : 1", false},
        {"90 minutes even, extra time stays", {"3", "2", "n.V.", "1", "1", "", "", "", ""}, {"3", "2", "n.V.", "1", "1", "", ""}, "H", "3 : 2", false},
        {"a decided 90-minute result is the final one", {"3", "2", "n.V.", "1", "2", "", "", "", ""}, {"1", "2", "", "1", "2", "", ""}, "A", "1 : 2", false},
        {"half-time capped at 90 minutes", {"3", "2", "n.E.", "1", "1", "2", "0", "", ""}, {"3", "2", "n.E.", "1", "1", "1", "0"}, "H", "3 : 2", false},
        {"one-sided result removed", {"2", "", "n.V.", "1", "1", "", "", "", ""}, {"", "", "", "", "", "", ""}, "", "", false},
        {"one-sided 90 minutes removed", {"2", "0", "", "1", "", "", "", "", ""}, {"2", "0", "", "", "", "", ""}, "H", "2 : 0", false},
        {"draw refused", {"1", "1", "", "", "", "", "", "", ""}, {"", "", "", "", "", "", ""}, "", "", true},
        {"one number written twice is a draw", {"1", "01", "", "", "", "", "", "", ""}, {"", "", "", "", "", "", ""}, "", "", true},
        {"X against X refused", {"X", "X", "", "", "", "", "", "", ""}, {"", "", "", "", "", "", ""}, "", "", true},
        {"home forfeit", {"X", "0", "", "", "", "", "", "", ""}, {"X", "0", "", "", "", "", ""}, "H", "X : 0", false},
        {"away forfeit", {"0", "X", "", "", "", "", "", "", ""}, {"0", "X", "", "", "", "", ""}, "A", "0 : X", false},
        {"a code empties the rest", {"ausg.", "", "n.V.", "1", "1", "0", "0", "", ""}, {"ausg.", "", "", "", "", "", ""}, "", "", false},
        {"an empty row", {"", "", "", "", "", "", "", "", ""}, {"", "", "", "", "", "", ""}, "", "", false},
    };
    for (const Case& c : cases) {
        // A copy is needed because the check rewrites the entry it is given, and the table is
        // const.
        CupEntry e = c.in;
        QStringList row(ResColCount);
        // The draw message names the match by this column, hence the "Nr. 7" expected below.
        row[RNr] = "7";
        row[RSieger] = "H"; // an old winner must not survive a changed result
        const CupEntryCheck out = CheckCupEntry(e, row);
        EXPECT_EQ((QStringList{e.home, e.away, e.zusatz, e.h90, e.a90, e.hHz, e.aHz}), c.fields) << c.what;
        EXPECT_EQ(out.winner, c.winner) << c.what;
        EXPECT_EQ(row[RSieger], c.winner) << c.what;
        EXPECT_EQ(row[RErg], c.erg) << c.what;
        EXPECT_EQ(row[RToreH], e.home) << c.what;
        EXPECT_EQ(row[RToreA], e.away) << c.what;
        EXPECT_EQ(!out.drawText.isEmpty(), c.draw) << c.what;
        if (c.draw)
            EXPECT_EQ(out.drawText, "Ein Pokalspiel kann nicht unentschieden enden. Ändern Sie Ihre Eingabe bei Spiel Nr. 7");
        // mid(2) drops home and away and leaves addition, 90 minutes and half time in the order of
        // the row columns listed. Cases without a result text, the code among them, are not
        // compared here.
        if (!c.erg.isEmpty())
            EXPECT_EQ((QStringList{row[RZusatz], row[R90H], row[R90A], row[RHzH], row[RHzA]}), c.fields.mid(2)) << c.what;
    }
    // A blank before the digit and a letter behind it are accepted, so a true answer does not
    // prove that the text is a number and nothing else.
    EXPECT_TRUE(IstZahl(" 1x"));
    EXPECT_FALSE(IstZahl("X"));
    EXPECT_FALSE(IstZahl(" "));
}

// A stored result loads as the entry would have it typed: a code whole in the home column and the
// away column empty, whether the code was stored in both columns (as the save writes it) or in
// one; every text loaded passes the entry's own rule for its field.
TEST(CupStoredResults, LoadAsTyped)
{
    struct Case {
        int t1, t2;
        const char *home, *away, *winner;
    };
    // In the goal columns -1 means no result, -7 is the X of a forfeit, and -3, -4 and -5 are the
    // codes. The codes have to be recognised before the goals are compared: taken as numbers, -5
    // against -1 would look like an away win. The last case shows that -6 beside -1 loads as no
    // result.
    const Case cases[] = {
        {-5, -5, "ausg.", "", ""}, {-4, -4, "Abbr.", "", ""}, {-3, -3, "verl.", "", ""},
        {-5, -1, "ausg.", "", ""}, // not an away win, though -1 > -5
        {-1, -4, "Abbr.", "", ""}, {3, 1, "3", "1", "H"},  {0, 2, "0", "2", "A"},  {-7, 0, "X", "0", "H"},
        {0, -7, "0", "X", "A"},    {-1, -1, "", "", ""},    {-1, -6, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t1 << " : " << c.t2);
        const CupStoredResult r = CupResultOfStored(c.t1, c.t2);
        EXPECT_EQ(r.home, c.home);
        EXPECT_EQ(r.away, c.away);
        EXPECT_EQ(r.winner, c.winner);
        // The away column must load empty for a code because the entry does not take a code there;
        // a text failing this rule would have a stored row refused although nobody changed it.
        EXPECT_TRUE(CupGoalTextAllowed(r.home, CupGoalField::FinalHome));
        EXPECT_TRUE(CupGoalTextAllowed(r.away, CupGoalField::FinalAway));
    }
}

// Follows one small cup through a win, a changed winner, a code and a cleared result.
// CarryCupWinners runs once after each change and has to reach round 3 in that single call,
// because match 4 depends on match 1 only through match 3.
TEST(CupCarry, WinnersTravelAndResetsFollowThroughLaterRounds)
{
    ResultGrid g = smallCup();
    result(g[0], "2", "1");
    result(g[1], "0", "1");
    CarryCupWinners(g);
    EXPECT_EQ((QStringList{g[2][RHeim], g[2][RVerein1], g[2][RVerein1Stamm]}), (QStringList{"A", "1", "101"}));
    EXPECT_EQ((QStringList{g[2][RAusw], g[2][RVerein2], g[2][RVerein2Stamm]}), (QStringList{"D", "4", "104"}));

    // Match 3 now has a home winner. From here on, whoever stands at home in match 3 also moves on
    // to match 4.
    result(g[2], "1", "0");
    CarryCupWinners(g);
    EXPECT_EQ(g[3][RHeim], "A");

    // A changed winner replaces the club; the later result stays.
    result(g[0], "1", "2");
    CarryCupWinners(g);
    // B takes A's place in match 3, and since the 1:0 there still says home win, B replaces A in
    // match 4 in the same call.
    EXPECT_EQ(g[2][RHeim], "B");
    EXPECT_EQ(g[2][RErg], "1 : 0");
    EXPECT_EQ(g[3][RHeim], "B");

    // A code leaves the carried club alone.
    result(g[0], "ausg.", "");
    CarryCupWinners(g);
    EXPECT_EQ(g[2][RHeim], "B");

    // A cleared result sends the waiting sides back through two rounds.
    result(g[0], "", "");
    CarryCupWinners(g);
    // Name, club number and base number go back together. Match 3 also loses its 1:0, since one of
    // its sides is open again, and that in turn reopens match 4. D stays because match 2 is still
    // decided.
    EXPECT_EQ((QStringList{g[2][RHeim], g[2][RVerein1], g[2][RVerein1Stamm]}), (QStringList{"Sieger Spiel 1", "0", "0"}));
    EXPECT_EQ(g[2][RErg], "");
    EXPECT_EQ(g[2][RAusw], "D");
    EXPECT_EQ(g[3][RHeim], "Sieger Spiel 3");
    EXPECT_EQ(g[3][RAusw], "E");
}

// Contrasts the two carries: CarryCupRoundWinners places the winners of the given round and leaves
// a side alone when its match has no winner, while CarryCupWinners also puts the waiting text
// back.
TEST(CupCarry, TheRoundStepNeverResetsAndBothSidesCanWait)
{
    ResultGrid g = smallCup();
    // A forfeit win counts like a played one, so A moves on from X:0.
    result(g[0], "X", "0");
    CarryCupRoundWinners(g, 1);
    EXPECT_EQ(g[2][RHeim], "A");
    result(g[0], "", "");
    CarryCupRoundWinners(g, 1);
    EXPECT_EQ(g[2][RHeim], "A");
    CarryCupWinners(g);
    EXPECT_EQ(g[2][RHeim], "Sieger Spiel 1");

    // Both sides refer to match 1, so its winner B has to land in both columns; stopping after the
    // first matching side would leave the away side waiting.
    ResultGrid same{gridRow(1, 1, "A", "B", 1, 2), gridRow(2, 2, "Sieger Spiel 1", "Sieger Spiel 1", 0, 0, 1, 1)};
    result(same[0], "0", "X");
    CarryCupWinners(same);
    EXPECT_EQ(same[1][RHeim], "B");
    EXPECT_EQ(same[1][RAusw], "B");
}

// Stores a twelve-club cup in the test database and works on its real rows. Clubs 1 to 12 are
// Verein A to Verein L with base numbers 101 to 112. The eleven matches are 1 to 4 in round 1, 5
// to 8 in round 2, 9 and 10 in round 3, and 11 as the final.
class CupResultsStoreTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        create::CupSaveInput in;
        in.header.name = "Kreispokal";
        in.header.season = "2026/2027";
        in.header.code = "0007";
        in.rounds = create::StandardCupLayout(12);
        for (int k = 1; k <= 12; ++k)
            in.participants.push_back({QString::number(100 + k), QStringLiteral("Verein %1").arg(QChar('A' + k - 1)), "0"});
        for (const create::CupRound& r : in.rounds)
            in.dates.push_back({r.name, {}, {}});
        m_cup = create::StoreCup(in);
        // The plan has to be loaded before a test body runs, because the tests pass the matchday
        // and club counts held in Global() to the cup functions.
        LoadPlan(m_cup);
        // Round 1: 1-2, 3-4, 5-6, 7-8; round 2 match 5 waits for match 1's winner against club 9.
        for (int nr = 1; nr <= 4; ++nr)
            pair(nr, 2 * nr - 1, 2 * nr);
        // Attendance, mark, original goals and points get values of their own here, so that the
        // save test can tell whether the save left them alone.
        db::exec(divisionDb(), "UPDATE Spielplan SET Verein2 = 9, Verein2Stamm = '109', PokalHeim = 1, Zuschauer = 250, Geprueft = 1, "
                               "ToreV1Orig = 5, PktV1 = 3 WHERE PlanID = ? AND SpielNr = 5",
                 {m_cup});
    }
    void pair(int nr, int v1, int v2)
    {
        db::exec(divisionDb(), "UPDATE Spielplan SET Verein1 = ?, Verein2 = ?, Verein1Stamm = ?, Verein2Stamm = ? WHERE PlanID = ? AND SpielNr = ?",
                 {v1, v2, QString::number(100 + v1), QString::number(100 + v2), m_cup, nr});
    }
    // Returns the whole table row of a match. next() has to come first, since a query stands
    // before its first row; for a match number that does not exist the values would read as 0 or
    // empty.
    QSqlRecord match(int nr)
    {
        QSqlQuery q = db::exec(divisionDb(), "SELECT * FROM Spielplan WHERE PlanID = ? AND SpielNr = ?", {m_cup, nr});
        q.next();
        return q.record();
    }
    // Sorted by LfdNr so that a test can compare the list as a whole. An entry is a club number
    // or, for a bye still open, a placeholder such as 1000001 for the winner of match 1.
    QList<int> byes(int round)
    {
        QList<int> out;
        QSqlQuery q = db::exec(divisionDb(), "SELECT VereinStaff FROM PSpielFrei WHERE PlanID = ? AND Runde = ? ORDER BY LfdNr", {m_cup, round});
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
    void store(ResultGrid& g)
    {
        CupRoundTable rounds = LoadCupRounds(m_cup, Global().CurrentMatchdayCount, Global().CurrentClubCount);
        StoreCupResults(m_cup, g, rounds, Global().CurrentMatchdayCount, Global().CurrentClubCount);
    }
    int m_cup = 0;
};

// Takes four kinds of result through check, carry, save and reload: a win with addition, a
// forfeit, a code and a row without a result. It compares the table itself, so a wrong stored
// number cannot be hidden by a loader that reads it back the same way.
TEST_F(CupResultsStoreTest, TheSaveWritesThePrintedCopyAndCarriedSides)
{
    ResultGrid g = LoadCupResults(m_cup);
    // Each match puts one club out, so twelve clubs need eleven matches. This is an ASSERT because
    // the rows are indexed right after it.
    ASSERT_EQ(g.size(), 11u);
    EXPECT_EQ(g[4][RHeim], "Sieger Spiel 1");
    EXPECT_EQ(g[4][RZuschauer], "250");
    CupEntry e{"3", "2", "n.E.", "1", "1", "", "", "1200", "12,5"};
    e.checked = true;
    CheckCupEntry(e, g[0]);
    result(g[1], "0", "X");
    result(g[2], "ausg.", "");
    g[3][RKosten] = "30,00"; // no result: the costs are not stored
    // The carry comes after the last result and before the save, so the grid handed to the save
    // already has club 1 in match 5.
    CarryCupWinners(g);
    store(g);

    const QSqlRecord m1 = match(1);
    // The -1 is the half-time value that was left empty: a missing number is stored as -1, which
    // keeps it apart from a real 0.
    EXPECT_EQ((QList<int>{m1.value("ToreV1").toInt(), m1.value("ToreV2").toInt(), m1.value("Tore90V1").toInt(), m1.value("Tore90V2").toInt(),
                          m1.value("ToreHzV1").toInt(), m1.value("Zuschauer").toInt()}),
              (QList<int>{3, 2, 1, 1, -1, 1200}));
    EXPECT_EQ(m1.value("ErgText").toString(), "3 : 2");
    EXPECT_EQ(m1.value("Zusatz").toString(), "n.E.");
    EXPECT_DOUBLE_EQ(m1.value("SchiriKosten").toDouble(), 12.5);
    EXPECT_EQ(m1.value("Geprueft").toInt(), 1);
    const QSqlRecord m2 = match(2);
    EXPECT_EQ((QList<int>{m2.value("ToreV1").toInt(), m2.value("ToreV2").toInt()}), (QList<int>{0, -7}));
    const QSqlRecord m3 = match(3);
    EXPECT_EQ((QList<int>{m3.value("ToreV1").toInt(), m3.value("ToreV2").toInt()}), (QList<int>{-5, -5}));
    // The check leaves the row's result text empty for a code, yet the table holds the code as its
    // text, and -5 stands in both goal columns.
    EXPECT_EQ(m3.value("ErgText").toString(), "ausg.");
    const QSqlRecord m4 = match(4);
    EXPECT_EQ(m4.value("ToreV1").toInt(), -1);
    EXPECT_DOUBLE_EQ(m4.value("SchiriKosten").toDouble(), 0.0);

    // Match 5 took match 1's winner; its references, attendance, mark and other copies stay.
    const QSqlRecord m5 = match(5);
    EXPECT_EQ(m5.value("Verein1").toInt(), 1);
    EXPECT_EQ(m5.value("Verein1Stamm").toString(), "101");
    EXPECT_EQ(m5.value("PokalHeim").toInt(), 1);
    EXPECT_EQ(m5.value("Zuschauer").toInt(), 250);
    EXPECT_EQ(m5.value("Geprueft").toInt(), 1);
    EXPECT_EQ(m5.value("ToreV1Orig").toInt(), 5);
    EXPECT_EQ(m5.value("PktV1").toInt(), 3);

    // Round 1: the four clubs without a match; the "P" row carries their names.
    EXPECT_EQ(byes(1), (QList<int>{9, 10, 11, 12}));
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT spielfrei FROM Termine WHERE PlanID = ? AND Spieltag = 1 AND Typ = 'P'", {m_cup}).toString(),
              "Verein I, Verein J, Verein K, Verein L");

    // Loading again gives the same grid.
    const ResultGrid again = LoadCupResults(m_cup);
    EXPECT_EQ(again[0][RErg], "3 : 2");
    // The winner comes back from the stored goals: 3:2 gives "H", and 0 with -7 gives "A" along
    // with the X in the away column.
    EXPECT_EQ(again[0][RSieger], "H");
    EXPECT_EQ(again[1][RSieger], "A");
    EXPECT_EQ(again[1][RToreA], "X");
    EXPECT_EQ(again[2][RToreH], "ausg.");
    EXPECT_EQ(again[4][RHeim], "Verein A");
}

TEST_F(CupResultsStoreTest, AByePlacedAsAWinnerBecomesTheClub)
{
    // Round 2 is being planned: match 1's winner has a bye there.
    db::exec(divisionDb(), "INSERT INTO PSpielFrei (PlanID, Runde, VereinStaff, VereinStamm) VALUES (?, 2, 1000001, '')", {m_cup});
    // Match 5 must stop referring to match 1; otherwise the winner would have a place in round 2
    // and no bye there.
    db::exec(divisionDb(), "UPDATE Spielplan SET Verein2 = 0, Verein2Stamm = '0', PokalHeim = 0 WHERE PlanID = ? AND SpielNr = 5", {m_cup});
    ResultGrid g = LoadCupResults(m_cup);
    CupRoundTable rounds = LoadCupRounds(m_cup, Global().CurrentMatchdayCount, Global().CurrentClubCount);
    // Match 1 is still undecided, so this first call has to keep the placeholder row.
    CupByesOfRound(m_cup, g, rounds, 2, Global().CurrentMatchdayCount, Global().CurrentClubCount);
    EXPECT_TRUE(byes(2).contains(1000001));
    result(g[0], "0", "1");
    CarryCupWinners(g);
    // After 0:1 the same call has to turn the placeholder into club 2, the winner, and must not
    // list club 1, the loser.
    CupByesOfRound(m_cup, g, rounds, 2, Global().CurrentMatchdayCount, Global().CurrentClubCount);
    EXPECT_FALSE(byes(2).contains(1000001));
    EXPECT_TRUE(byes(2).contains(2));
    EXPECT_FALSE(byes(2).contains(1));
}

// A side that waits for a winner counts as placed, so round 3 is complete before any result
// exists. The expected outcome is an empty text and no bye rows.
TEST_F(CupResultsStoreTest, ACompleteLaterRoundWithoutByesLeavesNoRows)
{
    // Every later side is placed: round 2 against clubs 10..12, rounds 3 and 4 on winners.
    const QSqlDatabase d = divisionDb();
    // Match 6 gets the winner of match 2 against club 10, match 7 the winner of 3 against 11, and
    // match 8 the winner of 4 against 12.
    for (int nr = 6; nr <= 8; ++nr)
        db::exec(d, "UPDATE Spielplan SET PokalHeim = ?, Verein2 = ?, Verein2Stamm = ? WHERE PlanID = ? AND SpielNr = ?",
                 {nr - 4, nr + 4, QString::number(100 + nr + 4), m_cup, nr});
    for (auto [nr, h, a] : {std::tuple{9, 5, 6}, std::tuple{10, 7, 8}, std::tuple{11, 9, 10}})
        db::exec(d, "UPDATE Spielplan SET PokalHeim = ?, PokalAusw = ? WHERE PlanID = ? AND SpielNr = ?", {h, a, m_cup, nr});
    // An outdated bye for club 5 in round 3. Without this row the empty list at the end would
    // prove nothing about removing old entries.
    db::exec(d, "INSERT INTO PSpielFrei (PlanID, Runde, VereinStaff, VereinStamm) VALUES (?, 3, 5, '105')", {m_cup});
    const ResultGrid g = LoadCupResults(m_cup);
    const CupRoundTable rounds = LoadCupRounds(m_cup, Global().CurrentMatchdayCount, Global().CurrentClubCount);
    EXPECT_EQ(CupByesOfRound(m_cup, g, rounds, 3, Global().CurrentMatchdayCount, Global().CurrentClubCount), "");
    EXPECT_TRUE(byes(3).isEmpty());
}

TEST_F(CupResultsStoreTest, CostsAreReadWithTheGermanComma)
{
    // Starting at -1 shows that the reader really writes its result, also the 0 for an empty text,
    // which counts as valid input.
    double v = -1;
    EXPECT_TRUE(ReadCupCosts("12,5", &v));
    EXPECT_DOUBLE_EQ(v, 12.5);
    EXPECT_TRUE(ReadCupCosts("", &v));
    EXPECT_DOUBLE_EQ(v, 0.0);
    EXPECT_FALSE(ReadCupCosts("zwölf", &v));
}

} // namespace vnx::test
