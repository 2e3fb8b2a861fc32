/*
 * Exercises the entry of one match day, from typed rows to stored results and the standings run
 * that follows. SaveMatchday receives the rows, an EntryState and a callback for the standings.
 * Its effects show in four places: the Spielplan columns, the tidied texts in the rows, the flags
 * of the state and the recorded callback arguments. The fixture sets the global plan data first,
 * since the states built here take their last result day from it. Further tests cover the reading
 * side: rows of a day, the table of match days and date clashes.
 */
#include "common/ProgramFolder.h"
#include "core/Workspace.h"
#include "platform/db/Database.h"
#include "results/PlanSeed.h"
#include "results/ResultCodes.h"
#include "results/ResultsEntry.h"

#include <QSqlRecord>

using namespace vnx;
using namespace vnx::test;

namespace {

constexpr int P = -99; // stands for the points of a win in the tables below

// The texts of one row as a user would type them. Fields left out of a table entry are empty
// strings, which stand for untouched input.
struct Typed {
    const char* home;
    const char* away;
    const char* halfHome = "";
    const char* halfAway = "";
    const char* attendance = "";
    bool geprueft = false;
};

// The columns expected after saving. An orig1 of -1 also tells the test that the row was
// incomplete, so a case may use -1 there for nothing else.
struct Stored {
    int orig1, orig2;   // played = printed copy
    // Goals for and against per club, so 2:1 is listed as 2, 1, 1, 2.
    int wert1, gwert1, wert2, gwert2;
    // In a row with a score or an X, -1 means that no half-time was written and the earlier one
    // stays. For the other codes and incomplete rows, -1 is the stored value itself.
    int hz1, hz2;
    int pkt1, pkt2;
    const char* ergText;
    const char* zusatz;
    int zuschauer;
    bool geprueft;
    bool ausg;
};

struct Case {
    const char* name;
    Typed typed;
    Stored stored;
    const char* shownHome; // the tidied texts handed back
    const char* shownAway;
    const char* shownHalfHome;
    const char* shownHalfAway;
};

// Half-time goals are capped by the final score: 3:0 typed with 2:1 is stored and shown as 2:0.
// One empty field of a pair makes the whole row incomplete, so even attendance 300 and the checked
// mark are dropped, though the typed texts stay visible. An X forces the other side to 0, so "X"
// with "3" becomes X : 0 with its half-time fields emptied. A cancelled match keeps its attendance
// and alone sets Ausg.
const Case kCases[] = {
    {"score", {"2", "1"}, {2, 1, 2, 1, 1, 2, -1, -1, P, 0, "2 : 1", "", 0, false, false}, "2", "1", "", ""},
    {"draw with half-time", {"1", "1", "0", "1", "250", true}, {1, 1, 1, 1, 1, 1, 0, 1, 1, 1, "1 : 1", "", 250, true, false}, "1", "1", "0", "1"},
    {"away win", {"0", "2", "0", "1"}, {0, 2, 0, 2, 2, 0, 0, 1, 0, P, "0 : 2", "", 0, false, false}, "0", "2", "0", "1"},
    {"half-time lowered", {"2", "1", "3", "0"}, {2, 1, 2, 1, 1, 2, 2, 0, P, 0, "2 : 1", "", 0, false, false}, "2", "1", "2", "0"},
    {"half-time one side empty", {"2", "1", "1", "", "300", true}, {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0, "", "", 0, false, false}, "2", "1", "1", ""},
    {"one goal field empty", {"2", ""}, {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0, "", "", 0, false, false}, "2", "", "", ""},
    {"empty with attendance and geprueft", {"", "", "", "", "300", true}, {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0, "", "", 0, false, false}, "", "", "", ""},
    {"X home", {"X", "3", "1", "0"}, {-7, 0, -7, 0, 0, -7, -1, -1, P, 0, "X : 0", "Wertung", 0, false, false}, "X", "0", "", ""},
    {"x away", {"2", "x"}, {0, -7, 0, -7, -7, 0, -1, -1, 0, P, "0 : X", "Wertung", 0, false, false}, "0", "X", "", ""},
    {"X both", {"X", "X"}, {-7, -7, -7, -7, -7, -7, -1, -1, 0, 0, "X : X", "Wertung", 0, false, false}, "X", "X", "", ""},
    {"cancelled", {"ausg.", "", "", "", "300"}, {-5, -5, -5, -5, -5, -5, -1, -1, 0, 0, "ausg.", "", 300, false, true}, "ausg.", "", "", ""},
    {"postponed", {"verl.", "3", "1", "1"}, {-3, -3, -3, -3, -3, -3, -1, -1, 0, 0, "verl.", "", 0, false, false}, "verl.", "", "", ""},
    {"abandoned", {"Abbr.", ""}, {-4, -4, -4, -4, -4, -4, -1, -1, 0, 0, "Abbr.", "", 0, false, false}, "Abbr.", "", "", ""},
};

} // namespace

class ResultsEntryLogic : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the seeding below works on its database. LoadClubs
        // takes no plan as an argument, so the current plan and the counts must be in the globals
        // before it runs.
        ProgramFolderTest::SetUp();
        GlobalContext& g = Global();
        plan = seedPlan(true, false);
        seedClubs(plan, 4);
        g.CurrentPlanID = plan;
        g.CurrentClubCount = 4;
        g.CurrentMatchdayCount = 12;
        LoadClubs();
    }

    // Adds an open match and returns its SpielNr. The win points passed are 0, since a match
    // without a result earns none.
    int match(int day, int home = 1, int away = 2)
    {
        return seedMatch(plan, day, home, away, ResultCopies::forState(ResultState::NoResult, 0));
    }

    // Returns the row by column name, or an empty map if the number is unknown in this plan.
    // Missing entries then read as 0 or an empty string.
    QVariantMap stored(int spielNr) const
    {
        QSqlQuery q = db::exec(divisionDb(), "SELECT * FROM Spielplan WHERE PlanID = ? AND SpielNr = ?", {plan, spielNr});
        QVariantMap m;
        if (!q.next())
            return m;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            m.insert(r.fieldName(i), r.value(i));
        return m;
    }

    // Fills only what the result fields hold. Valued, the note, date and time keep the defaults of
    // EntryRow, so tests that need them load rows through MatchdayRows instead.
    EntryRow typed(int spielNr, const Typed& t) const
    {
        EntryRow r;
        r.SpielNr = spielNr;
        r.Home = t.home;
        r.Away = t.away;
        r.HalfHome = t.halfHome;
        r.HalfAway = t.halfAway;
        r.Attendance = t.attendance;
        r.Geprueft = t.geprueft;
        return r;
    }

    // A window state as opened on day with its last result there, results typed.
    EntryState typedState(int day, bool pending = true) const
    {
        EntryState st;
        st.CurrentDay = day;
        st.ResultsToSave = true;
        st.StandingsPending = pending;
        // Both days come from the global value at the moment of the call, so a test that changes
        // LastResultMatchday has to do so before building the state.
        st.FirstChangedDay = st.LastDay = Global().LastResultMatchday;
        return st;
    }

    // The arguments of one standings run, kept so that a test can check the range and also that no
    // run took place.
    struct Call {
        int plan, from, to;
    };
    std::vector<Call> calls;
    // The callback captures this fixture and appends to calls, so it must not be used after the
    // test has ended. It computes no standings.
    StandingsRun recorder()
    {
        return [this](int p, int f, int t) { calls.push_back({p, f, t}); };
    }

    int plan = 0;
};

TEST_F(ResultsEntryLogic, TypedRowsAreStoredByTheResultRuleUnderBothPointRules)
{
    // Running the whole table with 2 and 3 proves that the points for a win come from the argument
    // and that draws stay at one point each.
    for (int p : {2, 3}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + " p=" + std::to_string(p));
            const int nr = match(1);
            // Earlier values that an incomplete row must not leave behind.
            StoreResult(plan, nr, ResultCopies::forState(ResultState::Score, p, 5, 5, 2, 2));
            // A vector with a single row, because SaveMatchday works on a whole day and writes the
            // tidied texts back into it.
            std::vector<EntryRow> rows{typed(nr, c.typed)};
            EntryState st = typedState(1, false);
            SaveMatchday(plan, p, rows, st, recorder());

            const QVariantMap m = stored(nr);
            const Stored& s = c.stored;
            // Replaces the placeholder by the current rule: a pair P, 0 is expected as 2, 0 in the
            // first pass and 3, 0 in the second.
            const auto pts = [p](int v) { return v == P ? p : v; };
            const bool incomplete = s.orig1 == -1;
            EXPECT_EQ(m["ToreV1Orig"].toInt(), s.orig1);
            EXPECT_EQ(m["ToreV2Orig"].toInt(), s.orig2);
            EXPECT_EQ(m["ToreV1"].toInt(), s.orig1);
            EXPECT_EQ(m["ToreV2"].toInt(), s.orig2);
            EXPECT_EQ(m["ToreV1Wert"].toInt(), s.wert1);
            EXPECT_EQ(m["GToreV1Wert"].toInt(), s.gwert1);
            EXPECT_EQ(m["ToreV2Wert"].toInt(), s.wert2);
            EXPECT_EQ(m["GToreV2Wert"].toInt(), s.gwert2);
            // Half-time kept from before when the row gives none, except where the rule writes -1.
            const bool halfWritten = incomplete || s.hz1 >= 0 || (s.orig1 <= -3 && s.orig1 >= -5);
            // The row was stored with half-time 2:2 before. The case "score" has hz1 -1 and orig1
            // 2, so 2:2 must still be there, and the X rows keep it as well. "postponed" has orig1
            // -3, so -1 is expected.
            EXPECT_EQ(m["ToreHzV1"].toInt(), halfWritten ? s.hz1 : 2);
            EXPECT_EQ(m["ToreHzV2"].toInt(), halfWritten ? s.hz2 : 2);
            EXPECT_EQ(m["PktV1"].toInt(), pts(s.pkt1));
            EXPECT_EQ(m["PktV2"].toInt(), pts(s.pkt2));
            EXPECT_EQ(m["ErgText"].toString(), QString(s.ergText));
            EXPECT_EQ(m["Zusatz"].toString(), QString(s.zusatz));
            EXPECT_EQ(m["Zuschauer"].toInt(), s.zuschauer);
            EXPECT_EQ(m["Geprueft"].toBool(), s.geprueft);
            EXPECT_EQ(m["Ausg"].toBool(), s.ausg);
            // An X typed here sets the text "Wertung" but not the WertOpt mark, which belongs to
            // valued matches.
            EXPECT_FALSE(m["WertOpt"].toBool());
            EXPECT_EQ(rows[0].Home, QString(c.shownHome));
            EXPECT_EQ(rows[0].Away, QString(c.shownAway));
            EXPECT_EQ(rows[0].HalfHome, QString(c.shownHalfHome));
            EXPECT_EQ(rows[0].HalfAway, QString(c.shownHalfAway));
            EXPECT_FALSE(st.ResultsToSave);
        }
    }
}

// Blanks around the text are skipped before the first character is judged. "1x" therefore passes
// as a number while "-1" does not, and an empty or blank text has no character to judge.
TEST_F(ResultsEntryLogic, ZahlLooksAtTheFirstCharacterOnly)
{
    EXPECT_TRUE(Zahl(" 3 "));
    EXPECT_TRUE(Zahl("0"));
    EXPECT_TRUE(Zahl("1x"));
    EXPECT_FALSE(Zahl(""));
    EXPECT_FALSE(Zahl("   "));
    EXPECT_FALSE(Zahl("X"));
    EXPECT_FALSE(Zahl("-1"));
}

TEST_F(ResultsEntryLogic, ValuedRowKeepsItsCopiesAndPointsAndTakesTheRest)
{
    const int shownScore = match(2, 1, 2);
    const int shownWert = match(2, 3, 4);
    // First a valued 3:0, then a copy with only the Orig fields set. Fields left unset are not
    // written, so the match ends up played 1:1 but printed and valued as 3:0.
    StoreResult(plan, shownScore, ResultCopies::valued(3, 0, 3, 0, 0, 3, 3, 0));
    StoreResult(plan, shownScore, ResultCopies{.ToreV1Orig = 1, .ToreV2Orig = 1});
    StoreResult(plan, shownWert, ResultCopies::valued(2, 2, 0, 0, 0, 0, 0, 0));
    // With the texts blanked, the "3 : 0" and "Wert." expected below cannot be leftovers. The rows
    // must derive what they show from the other columns, and the save must write the text anew.
    db::exec(divisionDb(), "UPDATE Spielplan SET ErgText = '' WHERE PlanID = ?", {plan});

    std::vector<EntryRow> rows = MatchdayRows(plan, 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].Valued);
    EXPECT_EQ(rows[0].Home, "3");
    EXPECT_EQ(rows[0].Away, "0");
    EXPECT_TRUE(rows[1].Valued);
    EXPECT_EQ(rows[1].Home, "Wert.");
    EXPECT_EQ(rows[1].Away, "");

    // Everything a valued row still accepts: half-time, attendance, note, costs, date, time and
    // the checked mark.
    for (EntryRow& r : rows) {
        r.Note = "Urteil";
        r.Attendance = "120";
        r.HalfHome = "1";
        r.HalfAway = "0";
        r.Geprueft = true;
        r.Costs = 45.5;
        r.Date = "14.03.2027";
        r.Time = "15:00";
    }
    EntryState st = typedState(2);
    SaveMatchday(plan, 3, rows, st, recorder());

    // The played 1:1 and the valued 3:0 both survive the save, although the row showed only 3 and
    // 0.
    const QVariantMap a = stored(shownScore);
    EXPECT_EQ(a["ToreV1Orig"].toInt(), 1);
    EXPECT_EQ(a["ToreV2Orig"].toInt(), 1);
    EXPECT_EQ(a["ToreV1"].toInt(), 3);
    EXPECT_EQ(a["ToreV2"].toInt(), 0);
    EXPECT_EQ(a["GToreV2Wert"].toInt(), 3);
    EXPECT_EQ(a["PktV1"].toInt(), 3);
    EXPECT_EQ(a["PktV2"].toInt(), 0);
    EXPECT_TRUE(a["WertOpt"].toBool());
    EXPECT_EQ(a["ErgText"].toString(), "3 : 0");
    EXPECT_EQ(a["Zusatz"].toString(), "Urteil");
    EXPECT_EQ(a["Zuschauer"].toInt(), 120);
    EXPECT_EQ(a["ToreHzV1"].toInt(), 1);
    EXPECT_TRUE(a["Geprueft"].toBool());
    EXPECT_DOUBLE_EQ(a["SchiriKosten"].toDouble(), 45.5);
    // The date is typed as day.month.year and stored in ISO order.
    EXPECT_EQ(a["DatumAngesetzt"].toString(), "2027-03-14");
    EXPECT_EQ(a["Zeit"].toString(), "15:00");

    const QVariantMap b = stored(shownWert);
    EXPECT_EQ(b["ErgText"].toString(), "Wert.");
    EXPECT_EQ(b["ToreV1"].toInt(), 2);
    EXPECT_EQ(b["PktV1"].toInt(), 0);
    EXPECT_EQ(b["PktV2"].toInt(), 0);
    EXPECT_TRUE(b["WertOpt"].toBool());
}

TEST_F(ResultsEntryLogic, StandingsRangeFollowsTheDaysSavedSinceOpening)
{
    // Results exist on days 1 to 9. The open matches on days 3 and 12 must not widen the range, so
    // ResultMatchdayRange still ends at 9.
    for (int day = 1; day <= 9; ++day)
        seedScore(plan, day, 1, 2, 1, 0, 3);
    const int day3 = match(3, 3, 4);
    match(12, 3, 4);
    GlobalContext& g = Global();
    const auto [first, last] = ResultMatchdayRange(plan);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 9);
    // The window opens on the last day with a result and starts the first day there.
    g.LastResultMatchday = g.FirstResultMatchday = 9;

    std::vector<EntryRow> rows{typed(day3, {"2", "2"})};
    EntryState st = typedState(3);
    SaveMatchday(plan, 3, rows, st, recorder());
    // The run starts at the smaller of the first changed day and the saved day, here 3 instead of
    // 9, and ends at the last day with a result.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].plan, plan);
    EXPECT_EQ(calls[0].from, 3);
    EXPECT_EQ(calls[0].to, 9);
    EXPECT_FALSE(st.StandingsPending);
    EXPECT_EQ(g.FirstResultMatchday, 3);

    // A save on a later day does not move the first day up again.
    std::vector<EntryRow> none;
    EntryState later = typedState(5);
    // As if day 3 had been saved since the window was opened. Saving day 5 keeps the 3, so the
    // standings of days 3 and 4 are computed again too.
    later.FirstChangedDay = 3;
    SaveMatchday(plan, 3, none, later, recorder());
    EXPECT_EQ(calls.back().from, 3);

    // Any deduction of the loaded plan's clubs starts the run at 1.
    g.PlanClubs[3].Abzug = 2;
    EntryState again = typedState(3);
    SaveMatchday(plan, 3, rows, again, recorder());
    EXPECT_EQ(calls.back().from, 1);
    EXPECT_EQ(calls.back().to, 9);

    // Nothing typed on day 12: the last day still moves up, nothing is stored or run.
    calls.clear();
    EntryState idle = typedState(12, false);
    // With neither results nor standings pending, only the day counter has work to do.
    idle.ResultsToSave = false;
    SaveMatchday(plan, 3, none, idle, recorder());
    EXPECT_EQ(g.LastResultMatchday, 12);
    EXPECT_EQ(idle.LastDay, 12);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ResultsEntryLogic, FailureInTheMiddleOfADayLeavesTheDayAsItWas)
{
    const int a = match(4, 1, 2);
    const int b = match(4, 3, 4);
    // Lets the update of the second match fail after the first row has had its turn. The number is
    // put into the text because SQLite allows no bound parameters inside a trigger.
    db::exec(divisionDb(), QStringLiteral("CREATE TRIGGER fail_b BEFORE UPDATE ON Spielplan WHEN NEW.SpielNr = %1 "
                                          "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                               .arg(b));
    std::vector<EntryRow> rows{typed(a, {"X", "2"}), typed(b, {"1", "0"})};
    EntryState st = typedState(4);
    EXPECT_THROW(SaveMatchday(plan, 3, rows, st, recorder()), db::DbError);
    // The trigger must go before the retries below, or match b could never be stored.
    db::exec(divisionDb(), "DROP TRIGGER fail_b");

    // Match a came before the failing row, yet it is back to no result. The whole day therefore
    // has to be one transaction.
    EXPECT_EQ(stored(a)["ToreV1"].toInt(), -1);
    EXPECT_EQ(stored(a)["Zusatz"].toString(), "");
    EXPECT_TRUE(st.ResultsToSave);
    EXPECT_TRUE(st.StandingsPending);
    // An X at home would turn the typed 2 into 0. Texts and flags may change only once the save
    // has succeeded, so the user finds the input as typed and can save again.
    EXPECT_EQ(rows[0].Away, "2"); // not tidied
    EXPECT_TRUE(calls.empty());

    // A failing standings run takes the results back with it: nothing half-stored.
    EntryState retry = typedState(4);
    // Fails after the results have been written, which shows that the standings run belongs to the
    // same transaction.
    const StandingsRun failing = [](int, int, int) { throw db::DbError("busy"); };
    EXPECT_THROW(SaveMatchday(plan, 3, rows, retry, failing), db::DbError);
    EXPECT_EQ(stored(a)["ToreV1"].toInt(), -1);
    EXPECT_TRUE(retry.ResultsToSave);
    EXPECT_TRUE(retry.StandingsPending);
    // The same rows and state can simply be saved again. The one recorded call also shows that no
    // run was reported by the failed attempts.
    SaveMatchday(plan, 3, rows, retry, recorder());
    EXPECT_EQ(stored(a)["ToreV1"].toInt(), -7);
    EXPECT_FALSE(retry.ResultsToSave);
    EXPECT_FALSE(retry.StandingsPending);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ResultsEntryLogic, RowsShowTheStoredResultDateAndTime)
{
    const int score = match(5, 1, 2);
    const int x = match(5, 3, 4);
    const int code = match(5, 2, 3);
    const int open = match(5, 4, 1);
    StoreResult(plan, score, ResultCopies::forState(ResultState::Score, 3, 3, 1, 1, 1));
    StoreResult(plan, x, ResultCopies::forState(ResultState::AwayAwarded, 3));
    StoreResult(plan, code, ResultCopies::forState(ResultState::Postponed, 3));
    // The display number decides the order: match 4 gets 10 - 4 = 6 and moves behind the other
    // three.
    db::exec(divisionDb(), "UPDATE Spielplan SET SpielNrAnzeige = 10 - SpielNr, DatumAngesetzt = '2027-03-14', Zeit = '15:00', "
                           "Zuschauer = 80 WHERE SpielNr = ?",
             {open});
    const std::vector<EntryRow> rows = MatchdayRows(plan, 5);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].SpielNr, score);
    EXPECT_EQ(rows[0].HomeName, "Verein 1");
    // Joined so that one comparison covers four fields: 3 and 1 goals, then 1 and 1 at half-time.
    // The bar in the next checks keeps an empty away field visible.
    EXPECT_EQ(rows[0].Home + rows[0].Away + rows[0].HalfHome + rows[0].HalfAway, "3111");
    EXPECT_EQ(rows[1].Home + "|" + rows[1].Away, "0|X");
    EXPECT_EQ(rows[2].Home + "|" + rows[2].Away, "verl.|");
    EXPECT_EQ(rows[3].SpielNr, open); // numbered 6, shown last
    EXPECT_EQ(rows[3].Home + rows[3].Away, "");
    EXPECT_EQ(rows[3].Date, "14.03.2027");
    EXPECT_EQ(rows[3].Time, "15:00");
    EXPECT_EQ(rows[3].Attendance, "80");
}

TEST_F(ResultsEntryLogic, DayTableCountsEveryDayAndTakesDatesFromMatchdayRows)
{
    for (int i = 0; i < 3; ++i)
        match(1);
    match(2);
    match(3);
    const QSqlDatabase con = divisionDb();
    // Day 1 gets two rows of type S, of which the first must win. Day 2 has only a row of type N,
    // which is not used for the date.
    db::exec(con, "INSERT INTO Termine (PlanID, Spieltag, Typ, Datum, spielfrei) VALUES (?, 1, 'S', '2027-08-07', 'Verein 4')", {plan});
    db::exec(con, "INSERT INTO Termine (PlanID, Spieltag, Typ, Datum, spielfrei) VALUES (?, 1, 'S', '2027-09-01', 'zweite Zeile')", {plan});
    db::exec(con, "INSERT INTO Termine (PlanID, Spieltag, Typ, Datum) VALUES (?, 2, 'N', '2027-08-14')", {plan});
    db::exec(con, "INSERT INTO Termine (PlanID, Spieltag, Typ, Datum) VALUES (?, 3, 'S', '1899-12-30')", {plan});
    const std::vector<MatchdayInfo> days = MatchdayTable(plan, 12);
    // Index 0 is present as well, so a day number can be used directly as the index: 12 match days
    // give 13 entries.
    ASSERT_EQ(days.size(), 13u);
    EXPECT_EQ(days[1].Matches, 3);
    EXPECT_EQ(days[1].Date, "07.08.2027");
    EXPECT_EQ(days[1].Byes, "Verein 4");
    EXPECT_EQ(days[2].Matches, 1); // no match-day row: matches but no date
    EXPECT_EQ(days[2].Date, "");
    EXPECT_EQ(days[3].Date, ""); // the zero date is no date
    EXPECT_EQ(days[12].Matches, 0);
}

TEST_F(ResultsEntryLogic, DateClashNamesTheFirstMatchOfEachClubOnThatDate)
{
    // The match to be scheduled, club 1 against club 2. Its own date is not set, so it cannot
    // clash with itself.
    const int marked = match(6, 1, 2);
    const int home1 = match(7, 3, 1);
    match(7, 1, 4);
    const int away2 = match(8, 2, 4);
    const QSqlDatabase con = divisionDb();
    // Three matches share the date, two of them with club 1. The number home1 + 1 relies on
    // matches being numbered in the order they are seeded.
    db::exec(con, "UPDATE Spielplan SET DatumAngesetzt = '2027-04-03' WHERE SpielNr IN (?, ?, ?)", {home1, home1 + 1, away2});
    const QString lines = DateClashLines(plan, marked, QDate(2027, 4, 3));
    // One line per club, home or away: club 1 is named with 3 - 1 only, the later 1 - 4 is left
    // out, and club 2 brings 2 - 4.
    EXPECT_EQ(lines, QString("%1,  Verein 3 - Verein 1\n%2,  Verein 2 - Verein 4\n\n").arg(home1).arg(away2));
    EXPECT_EQ(DateClashLines(plan, marked, QDate(2027, 4, 4)), "");
    EXPECT_EQ(DateClashQuestion("A", "B", "03.04.2027", "7,  C - A\n"),
              "SPIELTERMIN BEREITS VERGEBEN:\nSpiel:  A - B\n\nangesetzt am 03.04.2027:\n7,  C - A\n\nSoll der Termin trotzdem gespeichert werden ?\n");
}

TEST(ResultsEntryColumns, BitsRoundTripAndCostsAboveSeven)
{
    // Runs through all combinations of four column switches, so two switches sharing a bit would
    // be noticed.
    for (int bits = 0; bits < 16; ++bits)
        EXPECT_EQ(EntryColumnsBits(EntryColumnsFromBits(bits)), bits);
    // Costs is the bit worth 8: 9 is 8 + 1 and shows it, 7 is 4 + 2 + 1 and does not.
    EXPECT_TRUE(EntryColumnsFromBits(9).Costs);
    EXPECT_FALSE(EntryColumnsFromBits(7).Costs);
}
