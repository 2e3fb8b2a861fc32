/*
 * Checks how typed result cells are stored, how standings are recomputed after that, and how
 * matches, plans and clubs are listed for quick entry. A test builds ServiceRow entries and hands
 * them to StoreServiceRows(), which writes the matches, replaces the cells with their stored form
 * and notes the day range of each touched plan in a ServiceBook. The tests then read the match and
 * standings tables directly. Three plans from the fixture are used: twoPoint and threePoint, named
 * for their points per win, and cup, which has no standings.
 */
#include "ServiceSeed.h"
#include "platform/db/Database.h"
#include "results/ResultsService.h"

using namespace vnx;
using namespace vnx::test;

class ResultsService : public ServiceSeasonTest {
protected:
    // Stores one typed row of a plan's match and returns the row as written back.
    ServiceRow store(int plan, int nr, ServiceCells cells, ServiceBook* bookOut = nullptr)
    {
        // The day is read from the stored match, so a test has to add the match before it calls
        // store().
        const int day = field(plan, nr, "Spieltag").toInt();
        std::vector<ServiceRow> rows{{plan, nr, day, false, cells}};
        ServiceBook local;
        // A caller that passes its own book can look at the day range or carry it on into a second
        // store; otherwise a throwaway book is used.
        ServiceBook& b = bookOut ? *bookOut : local;
        StoreServiceRows(rows, b);
        return rows[0];
    }
    // Joins the stored copies into one string, so a case can state them all at once. The order is
    // goals played, goals printed, valued goals for and against of each club, points, half-time
    // and the text in quotes; a 4 : 1 starts "4 1 4 1 4 1 1 4".
    QString copies(int plan, int nr) const
    {
        QStringList out;
        for (const char* f : {"ToreV1Orig", "ToreV2Orig", "ToreV1", "ToreV2", "ToreV1Wert", "GToreV1Wert", "ToreV2Wert", "GToreV2Wert",
                              "PktV1", "PktV2", "ToreHzV1", "ToreHzV2"})
            out << field(plan, nr, f).toString();
        return out.join(' ') + " '" + field(plan, nr, "ErgText").toString() + "'";
    }
    int standingsRows(int plan, int day) const
    {
        return db::scalar(divisionDb(), "SELECT COUNT(*) FROM Tabellen WHERE PlanID = ? AND Spieltag = ?", {plan, day}).toInt();
    }
    // Games counted for one club slot in the standings of a day, which shows whether a match went
    // into the computation.
    int games(int plan, int day, int slot) const
    {
        return db::scalar(divisionDb(), "SELECT GSpiele FROM Tabellen WHERE PlanID = ? AND Spieltag = ? AND Verein = ?", {plan, day, slot}).toInt();
    }
};

TEST_F(ResultsService, WritesEveryCellForm)
{
    struct Case {
        const char* what;
        bool threePoints;
        ServiceCells cells;
        const char* stored; // played, printed, valued copies, points, half-time, text
        const char* home;   // cells after storing
        const char* away;
    };
    // Stored codes are -3 for "verl.", -5 for "ausg.", -4 for "Abbr.", -7 for X and -1 for no
    // result. An X beats whatever else is typed: "2" and "x" become 0 : X, with the win points for
    // the home club, and two X give no points to either. A number without an away number leaves
    // the old 5 : 5 in place and the typed cells as they are.
    const Case cases[] = {
        {"verl.", false, {"verl.", "", "", ""}, "-3 -3 -3 -3 0 0 0 0 0 0 -1 -1 'verl.'", "verl.", ""},
        {"ausg.", true, {"ausg.", "", "", ""}, "-5 -5 -5 -5 0 0 0 0 0 0 -1 -1 'ausg.'", "ausg.", ""},
        {"Abbr.", true, {"Abbr.", "", "", ""}, "-4 -4 -4 -4 0 0 0 0 0 0 -1 -1 'Abbr.'", "Abbr.", ""},
        {"x away, 3 points", true, {"2", "x", "", ""}, "0 -7 0 -7 0 -7 -7 0 0 3 -1 -1 '0 : X'", "0", "x"},
        {"x away, 2 points", false, {"2", "X", "", ""}, "0 -7 0 -7 0 -7 -7 0 0 2 -1 -1 '0 : X'", "0", "X"},
        {"X home", false, {"X", "5", "1", "1"}, "-7 0 -7 0 -7 0 0 -7 2 0 -1 -1 'X : 0'", "X", "0"},
        {"x both", true, {"x", "X", "", ""}, "-7 -7 -7 -7 -7 -7 -7 -7 0 0 -1 -1 'X : X'", "x", "X"},
        {"ausg. and x away", true, {"ausg.", "x", "", ""}, "0 -7 0 -7 0 -7 -7 0 0 3 -1 -1 '0 : X'", "0", "x"},
        {"draw 2 points", false, {"3", "3", "", ""}, "3 3 3 3 3 3 3 3 1 1 4 4 '3 : 3'", "3", "3"},
        {"win 2 points, half-time", false, {"4", "1", "2", "0"}, "4 1 4 1 4 1 1 4 2 0 2 0 '4 : 1'", "4", "1"},
        {"away win 3 points, one half-time cell", true, {"0", "2", "1", ""}, "0 2 0 2 0 2 2 0 0 3 4 4 '0 : 2'", "0", "2"},
        {"cleared", true, {"", "", "", ""}, "-1 -1 -1 -1 0 0 0 0 0 0 -1 -1 ''", "", ""},
        {"number without away", true, {"2", "", "", ""}, "5 5 5 5 5 5 5 5 1 1 4 4 '5 : 5'", "2", ""},
    };
    for (const Case& c : cases) {
        const int plan = c.threePoints ? threePoint : twoPoint;
        // Each case gets a match of its own, so no result carries over from the case before.
        const int nr = addMatch(plan, 1, 1, 2, saturday());
        // 5 : 5 with half-time 4 : 4 before; a half-time stays unless both its cells are typed
        StoreResult(plan, nr, ResultCopies::forState(ResultState::Score, PointsForWin(plan), 5, 5, 4, 4));
        const ServiceRow row = store(plan, nr, c.cells);
        EXPECT_EQ(copies(plan, nr), QString(c.stored)) << c.what;
        EXPECT_EQ(row.cells.home, QString(c.home)) << c.what;
        EXPECT_EQ(row.cells.away, QString(c.away)) << c.what;
        // The flag follows the typed cell, not the final result: "ausg. and x away" must set it
        // too, although its match is stored as 0 : X.
        EXPECT_EQ(field(plan, nr, "Ausg").toInt() == 1, QString(c.what).startsWith("ausg.")) << c.what;
    }
}

TEST_F(ResultsService, RecomputesTouchedDivisionsToTheirLastResultDayAndNeverTheCup)
{
    // Results up to match day 12; a result of day 5 is typed.
    for (int day = 1; day <= 12; ++day)
        setScore(threePoint, addMatch(threePoint, day, 1 + day % 2, 3 + day % 3, saturday().addDays(7 * day)), 1, 0);
    const int day5 = addMatch(threePoint, 5, 5, 6, saturday());
    const int cupMatch = addMatch(cup, 1, 1, 2, saturday());
    const int untouched = addMatch(twoPoint, 3, 1, 2, saturday());
    setScore(twoPoint, untouched, 1, 1);

    std::vector<ServiceRow> rows{{threePoint, day5, 5, false, {"2", "2", "", ""}}, {cup, cupMatch, 1, false, {"3", "1", "", ""}}};
    ServiceBook book;
    StoreServiceRows(rows, book);

    // Day 1 is computed although the typed result belongs to day 5, and day 12 because it has the
    // last result. Day 13 gets no rows.
    for (int day : {1, 5, 12})
        EXPECT_EQ(standingsRows(threePoint, day), 6) << day;
    EXPECT_EQ(standingsRows(threePoint, 13), 0);
    // The single game is the 2 : 2 of day 5, which proves that the new result was carried through
    // to day 12.
    EXPECT_EQ(games(threePoint, 12, 6), 1);
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT COUNT(*) FROM Tabellen WHERE PlanID IN (?, ?)", {cup, twoPoint}).toInt(), 0);
    // The cup gets its text and points like any other match but no standings rows.
    EXPECT_EQ(field(cup, cupMatch, "ErgText").toString(), "3 : 1");
    EXPECT_EQ(field(cup, cupMatch, "PktV1").toInt(), 3);
    // The range runs from the day that was typed to the last day with a result, not from the first
    // day computed.
    EXPECT_EQ(book[threePoint].min, 5);
    EXPECT_EQ(book[threePoint].max, 12);
    EXPECT_EQ(book[cup].min, 1);
    // count() is used because operator[] would add an entry for the plan.
    EXPECT_FALSE(book.count(twoPoint));
}

TEST_F(ResultsService, ClearedOrRecodedLastDayIsRecomputed)
{
    struct Case {
        const char* what;
        ServiceCells cells;
    };
    for (const Case& c : {Case{"cleared", {"", "", "", ""}}, Case{"verl.", {"verl.", "", "", ""}}, Case{"ausg.", {"ausg.", "", "", ""}}}) {
        SCOPED_TRACE(c.what);
        const int plan = addPlan(QStringLiteral("Staffel %1").arg(c.what), "S", false);
        addClubs(plan, 4, 100, "Eintracht");
        setScore(plan, addMatch(plan, 1, 1, 2, saturday()), 2, 1);
        const int last = addMatch(plan, 2, 1, 3, saturday().addDays(7));
        ServiceBook book;
        store(plan, last, {"1", "1", "", ""}, &book);
        // Day 2 must hold standings with the match counted before it is taken away; otherwise the
        // checks below could pass without a recomputation.
        ASSERT_EQ(games(plan, 2, 1), 2);

        store(plan, last, c.cells, &book);
        // Without the match day 1 is the last day with a result. Stopping the computation there
        // would leave the old rows of day 2, in which slot 1 still has two games.
        EXPECT_EQ(book[plan].max, 1);
        EXPECT_EQ(games(plan, 2, 1), 1); // day 2 computed again without the match
        EXPECT_EQ(games(plan, 2, 3), 0);
    }
}

TEST_F(ResultsService, AFailedStoreChangesNothing)
{
    const int nr = addMatch(threePoint, 1, 1, 2, saturday());
    // Without the standings table the recomputation fails, and the match result must not remain
    // written on its own.
    db::exec(divisionDb(), "DROP TABLE Tabellen");
    std::vector<ServiceRow> rows{{threePoint, nr, 1, false, {"2", "x", "", ""}}};
    ServiceBook book;
    EXPECT_THROW(StoreServiceRows(rows, book), db::DbError);
    EXPECT_EQ(field(threePoint, nr, "ToreV1").toInt(), -1);
    EXPECT_TRUE(book.empty());
    // A store that succeeds turns "2" and "x" into "0" and "x", so the unchanged "2" shows that
    // the caller's rows were left alone as well.
    EXPECT_EQ(rows[0].cells.home, "2");
}

TEST_F(ResultsService, ValuedRowsAreNeverWritten)
{
    const int nr = addMatch(twoPoint, 1, 1, 2, saturday(), true);
    setScore(twoPoint, nr, 3, 0);
    // The fourth field marks the row as valued. Its empty cells would clear the 3 : 0 if the row
    // were written.
    std::vector<ServiceRow> rows{{twoPoint, nr, 1, true, {"", "", "", ""}}};
    ServiceBook book;
    StoreServiceRows(rows, book);
    EXPECT_EQ(field(twoPoint, nr, "ToreV1").toInt(), 3);
    EXPECT_TRUE(book.empty());
}

TEST_F(ResultsService, ListsByRangePlansClubAndCancelled)
{
    const QDate sat = saturday();
    // The matches lie on the first Saturday (a and c), one day later (b) and three days later (d).
    // Match b becomes postponed, c cancelled and d abandoned.
    const int a = addMatch(twoPoint, 1, 1, 2, sat);
    const int b = addMatch(twoPoint, 1, 3, 4, sat.addDays(1));
    const int c = addMatch(threePoint, 1, 1, 2, sat);
    const int d = addMatch(cup, 1, 3, 1, sat.addDays(3));
    addMatch(twoPoint, 2, 2, 1, sat.addDays(7)); // outside every range below
    StoreResult(twoPoint, b, ResultCopies::forState(ResultState::Postponed, 2));
    StoreResult(threePoint, c, ResultCopies::forState(ResultState::Cancelled, 3));
    StoreResult(cup, d, ResultCopies::forState(ResultState::Abandoned, 3));

    const std::vector<int> all{twoPoint, threePoint, cup};
    const QStringList byDate{"Datum", "Staffel", "Verein", "Spielnummer"};
    struct Case {
        const char* what;
        std::vector<int> plans;
        QDate from, to;
        bool cancelled;
        QString club;
        QStringList sort;
        std::vector<std::pair<int, int>> expected; // plan, SpielNr in order
    };
    // An empty plan list or a reversed range gives no matches. Club 101 is home in a and away in
    // d, while slot 1 of threePoint is another club. The cancelled filter takes c and b but not
    // the abandoned d. A club of "0" filters nothing, just like an empty one.
    const Case cases[] = {
        {"all, by date then plan", all, sat, sat.addDays(3), false, "", byDate, {{threePoint, c}, {twoPoint, a}, {twoPoint, b}, {cup, d}}},
        {"one day", all, sat.addDays(1), sat.addDays(1), false, "", byDate, {{twoPoint, b}}},
        {"to before from", all, sat.addDays(3), sat, false, "", byDate, {}},
        {"no plan marked", {}, sat, sat.addDays(3), false, "", byDate, {}},
        {"cup only", {cup}, sat, sat.addDays(3), false, "", byDate, {{cup, d}}},
        {"club 101 (home or away, cup too)", all, sat, sat.addDays(3), false, "101", byDate, {{twoPoint, a}, {cup, d}}},
        {"cancelled / postponed", all, sat, sat.addDays(3), true, "", byDate, {{threePoint, c}, {twoPoint, b}}},
        {"by club name first", all, sat, sat.addDays(3), false, "0", {"Verein", "Datum", "Staffel", "Spielnummer"},
         {{threePoint, c}, {twoPoint, a}, {twoPoint, b}, {cup, d}}},
        {"by plan first", all, sat, sat.addDays(3), false, "", {"Staffel", "Datum", "Verein", "Spielnummer"},
         {{threePoint, c}, {twoPoint, a}, {twoPoint, b}, {cup, d}}},
        {"by match number", all, sat, sat.addDays(3), false, "", {"Spielnummer", "Datum", "Staffel", "Verein"},
         {{twoPoint, a}, {twoPoint, b}, {threePoint, c}, {cup, d}}},
    };
    for (const Case& cs : cases) {
        ServiceFilter f{cs.plans, cs.from, cs.to, cs.cancelled, cs.club, cs.sort};
        std::vector<std::pair<int, int>> got;
        for (const ServiceMatch& m : ServiceList(f))
            got.emplace_back(m.PlanID, m.SpielNr);
        EXPECT_EQ(got, cs.expected) << cs.what;
    }
    const std::vector<ServiceMatch> one = ServiceList({{twoPoint}, sat.addDays(1), sat.addDays(1), false, "", byDate});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].Heim, "Eintracht 3");
    EXPECT_EQ(one[0].Ausw, "Eintracht 4");
    EXPECT_EQ(one[0].Bezeichnung, "Kreisliga A");
    // A state without goals puts its word in the home cell and leaves the away cell empty.
    EXPECT_EQ(ServiceGoalCells(one[0].ToreV1, one[0].ToreV2), std::make_pair(QString("verl."), QString()));
}

TEST_F(ResultsService, GoalCellsOfStoredResults)
{
    using P = std::pair<QString, QString>;
    EXPECT_EQ(ServiceGoalCells(2, 1), P("2", "1"));
    EXPECT_EQ(ServiceGoalCells(-5, -5), P("ausg.", ""));
    EXPECT_EQ(ServiceGoalCells(-4, -4), P("Abbr.", ""));
    // An open match gives two empty cells, the same form that clears a result when it is typed.
    EXPECT_EQ(ServiceGoalCells(-1, -1), P("", ""));
    EXPECT_EQ(ServiceGoalCells(-7, 0), P("X", "0"));
    EXPECT_EQ(ServiceGoalCells(0, -7), P("0", "X"));
    EXPECT_EQ(ServiceGoalCells(-7, -7), P("X", "X"));
}

TEST_F(ResultsService, PlansAndClubsOfTheSeason)
{
    // A plan of another season, which must not show up in the list for 2026/27.
    addPlan("Alt", "S", false, "2025/26");
    QStringList names;
    for (const ServicePlan& p : ServicePlans("2026/27"))
        names << p.Bezeichnung + "/" + p.PlanTyp;
    EXPECT_EQ(names, QStringList({"Bezirksliga/S", "Kreisliga A/S", "Kreispokal/P"}));

    // By plain character codes "Ä" would sort after "E", so its first place shows that the list
    // follows German alphabetical order.
    db::exec(masterDb(), "UPDATE Vereine SET VereinName = 'Ärzte SV' WHERE VNr = '104'");
    QStringList clubs;
    for (const ServiceClub& c : ServiceClubs({cup}))
        clubs << c.VereinName + "=" + c.StammNr;
    EXPECT_EQ(clubs, QStringList({"Ärzte SV=104", "Eintracht 1=101", "Eintracht 2=102", "Eintracht 3=103"}));
    // With no plan marked there are no clubs to offer, rather than the clubs of every plan.
    EXPECT_TRUE(ServiceClubs({}).empty());
}
