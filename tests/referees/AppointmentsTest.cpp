// The appointment logic on the referee fixture: lists, candidates with their colours, the
// questions before a referee is written, and the writes.
#include "referees/RefereeSeed.h"

#include "common/QueryPlan.h"
#include "common/TestData.h"
#include "platform/db/Database.h"
#include "referees/Appointments.h"

#include <QSqlQuery>
#include <functional>

namespace vnx::test {
namespace {

using namespace referees;

// Projects the list onto its number column and keeps the row order, so a test can check either the
// order or just the membership of numbers.
QStringList names(const CandidateList& l)
{
    QStringList out;
    for (const CandidateRow& r : l.rows)
        out << r.cells[CNr];
    return out;
}

// Both helpers describe the same match with the same season, plan code, clubs and date, once as a
// list filter and once as input for the questions. A test takes a fresh copy and changes just the
// fields it is about, so any difference in the result comes from that change.
class Appointments : public RefereeTest {
protected:
    // The filter of match 1 (FC Nord - SV Süd, Saturday 7.9.2024) with every filter on.
    CandidateFilter match1() const
    {
        CandidateFilter f;
        f.homeNo = "V1";
        f.awayNo = "V2";
        f.date = QDate(2024, 9, 7);
        f.season = "2024/2025";
        f.planCode = "KLA";
        f.seniors = true;
        return f;
    }
    // kind picks the role word in the texts: 0 gives "Schiedsrichter", 1 gives "Assistent". The
    // recent-use period and scope are left at their defaults, which the tests below rely on: 28
    // days, and a scope that does not reach into other plans.
    CheckContext check(const QString& nr, const QString& name, int kind = 0) const
    {
        CheckContext c;
        c.kind = kind;
        c.number = nr;
        c.name = name;
        c.planId = m_a;
        c.planName = "Kreisliga A";
        c.planCode = "KLA";
        c.season = "2024/2025";
        c.homeNo = "V1";
        c.awayNo = "V2";
        c.homeName = "FC Nord";
        c.awayName = "SV Süd";
        c.date = QDate(2024, 9, 7);
        c.seniors = true;
        return c;
    }
};

// The comparison is made on text, not on a numeric value. "", " " and "-1" sort at or before "0"
// because the blank and the minus sign have lower character codes than the digit. "00" is longer
// than "0" and therefore greater, so it counts as set although its numeric value is zero.
TEST_F(Appointments, SetNumberIsAPlainComparisonWithZero)
{
    for (const char* unset : {"", "0", " ", "-1"})
        EXPECT_FALSE(IsSetNumber(unset)) << unset;
    for (const char* set : {"00", "1", "S1", "a"})
        EXPECT_TRUE(IsSetNumber(set)) << set;
}

TEST_F(Appointments, SeasonsPlansAndClubTable)
{
    // Newest season first, and a season with two plans appears once.
    EXPECT_EQ(AppointmentSeasons(), (QStringList{"2024/2025", "2023/2024"}));
    const auto plans = SeasonPlanList("2024/2025");
    ASSERT_EQ(plans.size(), 2u);
    EXPECT_EQ(plans[0].name, "Kreisliga A");
    EXPECT_EQ(plans[0].code, "KLA");
    EXPECT_EQ(plans[1].name, "Kreispokal"); // the cup round is listed too
    // The apostrophe has to reach the query as part of a value. The season then simply matches no
    // plan and the list is empty.
    EXPECT_TRUE(SeasonPlanList("2024/'25").empty());

    const PlanInfo info = ReadPlanInfo(m_a);
    EXPECT_EQ(info.level, 3);
    EXPECT_TRUE(info.seniors);
    EXPECT_FALSE(info.juniors);
    EXPECT_EQ(info.lastDay, 3);

    const ClubTable clubs = ReadClubTable(m_cup);
    // The size includes the empty slot 0, so 2 is the last index here. Slots -1, 3 and 99 lie
    // outside the table and must still give an entry with an empty name, because a match row may
    // refer to a slot without a club.
    EXPECT_EQ(clubs.size(), 3);
    EXPECT_EQ(clubs.at(2).name, "FC Nord");
    EXPECT_EQ(clubs.at(2).masterNo, "V1");
    for (int slot : {-1, 0, 3, 99})
        EXPECT_TRUE(clubs.at(slot).name.isEmpty()) << slot;
}

TEST_F(Appointments, QuotesAndPercentSignsAreValues)
{
    // Season and code carry an apostrophe, and the code also a percent sign. The same values then
    // pass through the season list, the plan list and the exclusion lookup of the candidates.
    const int odd = addPlan("Staffel 'X'", "2025/'26", "Q'%", "S");
    EXPECT_EQ(AppointmentSeasons().value(0), "2025/'26");
    const auto plans = SeasonPlanList("2025/'26");
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_EQ(plans[0].id, odd);
    EXPECT_EQ(plans[0].code, "Q'%");
    // An exclusion from a division is keyed by referee, season and code together. This row removes
    // S1, while S14 comes back because its own exclusion belongs to KLA in 2024/2025 and not to
    // this plan.
    insertRow(masterDb(), "SR_Staffel", {{"SRNummer", "S1"}, {"Spielzeit", "2025/'26"}, {"Kennung", "Q'%"}});
    CandidateFilter f = match1();
    f.season = "2025/'26";
    f.planCode = "Q'%";
    const QStringList got = names(LoadCandidates(f));
    EXPECT_FALSE(got.contains("S1"));
    EXPECT_TRUE(got.contains("S14"));
    // "%" is no wildcard: S1 stays listed under a code it only resembles.
    f.planCode = "Q'";
    EXPECT_TRUE(names(LoadCandidates(f)).contains("S1"));
}

TEST_F(Appointments, MatchRowsWithEveryColumn)
{
    // The second argument is the match day. The third chooses the order: false sorts by match
    // number, true by date. The club table turns the slots stored in a match into names and master
    // numbers, so it must come from the same plan.
    const auto rows = ReadMatchRows(m_a, 1, false, ReadClubTable(m_a));
    ASSERT_EQ(rows.size(), 2u);
    const QStringList& r = rows[1].cells;
    EXPECT_EQ(r[MSpielNr], "2");
    EXPECT_EQ(r[MNr], QString::number(100 * m_a + 2));
    EXPECT_EQ(r[MDatum], "Sa., 07.09.");
    EXPECT_EQ(r[MZeit], "15:00");
    EXPECT_EQ(r[MHeim], "TuS Mitte");
    EXPECT_EQ(rows[1].hints[MGast], "SC West");
    EXPECT_EQ(r[MSRNr], "");
    // Weekdays are numbered from Sunday = 1 to Saturday = 7, unlike QDate::dayOfWeek(), which
    // gives 6 for a Saturday. WeekdayColumn expects this same numbering.
    EXPECT_EQ(r[MWochentag], "7");
    EXPECT_EQ(r[MHeimStamm], "V3");
    EXPECT_EQ(r[MGastStamm], "V4");
    // Month first: 7 September becomes 09.07., which reads like a July date next to the day-first
    // column checked below.
    EXPECT_EQ(r[MDatumUS], "09.07.2024");
    EXPECT_EQ(r[MA1Nr], "S2");
    EXPECT_EQ(r[MA1Name], "Bauer, Bernd");
    EXPECT_EQ(rows[1].hints[MA1Name], "S2 - Bauer, Bernd");
    EXPECT_EQ(r[MDatumDE], "07.09.2024");
    EXPECT_EQ(rows[0].cells[MSRNr], ""); // "0" is unset
    EXPECT_EQ(rows[0].cells[MA2Name], "Maier, Max");

    const auto day2 = ReadMatchRows(m_a, 2, false, ReadClubTable(m_a));
    // The two flags are independent: the first match of day 2 has a date but no time. A missing
    // date blanks all four columns derived from it, so no placeholder date shows up.
    EXPECT_TRUE(day2[0].noTime);
    EXPECT_FALSE(day2[0].noDate);
    EXPECT_TRUE(day2[1].noDate);
    for (int c : {MDatum, MWochentag, MDatumUS, MDatumDE})
        EXPECT_EQ(day2[1].cells[c], "") << c;

    // Day 3 holds matches 5, 6 and 7. By date, 6 moves to the front and 5 to the middle, so the
    // two orders can be told apart by their first row.
    const auto byDate = ReadMatchRows(m_a, 3, true, ReadClubTable(m_a));
    ASSERT_EQ(byDate.size(), 3u);
    EXPECT_EQ(byDate[0].cells[MSpielNr], "6");
    EXPECT_EQ(byDate[2].cells[MSpielNr], "7");
    EXPECT_EQ(ReadMatchRows(m_a, 3, false, ReadClubTable(m_a))[0].cells[MSpielNr], "5");
}

TEST_F(Appointments, NumbersUsedOnADateInEveryPlan)
{
    // The numbers come from different roles and plans: S2 and S13 assist in plan A, S1 is the
    // referee of the cup match. The "0" stored as referee of match 1 is left out. Sorting is by
    // text, which puts S13 before S2.
    QStringList used = NumbersUsedOn(QDate(2024, 9, 7));
    used.sort();
    EXPECT_EQ(used, (QStringList{"S1", "S13", "S2"}));
    // The fixture has a match without a date, and an invalid date must not be taken as a search
    // for such matches.
    EXPECT_TRUE(NumbersUsedOn(QDate()).isEmpty());
}

TEST_F(Appointments, CandidatesPerFilter)
{
    // What remains with every filter on. Most cases below switch off or change one filter, and the
    // numbers added to or missing from this list show whom that filter holds back.
    const QStringList base{"S1", "S2", "S3", "S13", "S17"}; // Adler, Bauer, Claus, Maier, Pohl
    EXPECT_EQ(names(LoadCandidates(match1())), base);

    // change works on a fresh match1() filter, so no case inherits settings from the one before
    // it.
    struct Case {
        const char* what;
        std::function<void(CandidateFilter&)> change;
        QStringList expected;
    };
    // Examples: without the club filter S11 joins, who is excluded from matches of FC Nord. On
    // Sunday S17 drops out, while S5, barred on Saturdays, and S12, absent on the 7th, come in.
    // Without a date neither weekday nor absence can be judged, so S5 and S12 join but S11, S14
    // and S'15% stay out. District "0" stands for all districts.
    const std::vector<Case> cases{
        {"clubs off", [](CandidateFilter& f) { f.clubs = false; }, {"S1", "S2", "S3", "S11", "S13", "S17"}},
        {"absences off", [](CandidateFilter& f) { f.absences = false; }, {"S1", "S2", "S3", "S12", "S13", "S17"}},
        {"divisions off", [](CandidateFilter& f) { f.divisions = false; }, {"S1", "S2", "S3", "S13", "S14", "S17"}},
        {"other season", [](CandidateFilter& f) { f.season = "2023/2024"; }, {"S1", "S2", "S3", "S14", "S17"}},
        {"other code", [](CandidateFilter& f) { f.planCode = "KP"; }, {"S1", "S2", "S3", "S13", "S14", "S17"}},
        {"categories off", [](CandidateFilter& f) { f.categories = false; }, {"S1", "S2", "S3", "S13", "S'15%", "S17"}},
        {"juniors ticked", [](CandidateFilter& f) { f.juniors = true; }, {"S1", "S2", "S3", "S13", "S17"}},
        {"weekday off", [](CandidateFilter& f) { f.weekday = false; }, {"S1", "S2", "S3", "S5", "S13", "S17"}},
        {"Sunday", [](CandidateFilter& f) { f.date = QDate(2024, 9, 8); }, {"S1", "S2", "S3", "S5", "S12", "S13"}},
        {"district Süd", [](CandidateFilter& f) { f.district = "K2"; }, {"S2", "S13", "S17"}},
        {"all districts", [](CandidateFilter& f) { f.district = "0"; }, base},
        {"level from 3", [](CandidateFilter& f) { f.levelFrom = 3; }, {"S1", "S3", "S13", "S17"}},
        {"level 3 to 3", [](CandidateFilter& f) { f.levelFrom = f.levelTo = 3; }, {"S1", "S13", "S17"}},
        {"level to 2", [](CandidateFilter& f) { f.levelTo = 2; }, {"S2"}},
        {"no date", [](CandidateFilter& f) { f.date = QDate(); }, {"S1", "S2", "S3", "S5", "S12", "S13", "S17"}},
        {"every filter off",
         [](CandidateFilter& f) { f.clubs = f.absences = f.divisions = f.categories = f.weekday = false; },
         {"S1", "S2", "S3", "S5", "S11", "S12", "S13", "S14", "S'15%", "S17"}},
    };
    for (const Case& c : cases) {
        CandidateFilter f = match1();
        c.change(f);
        QStringList got = names(LoadCandidates(f));
        // The list is in name order; compare as sets of numbers in that order.
        EXPECT_EQ(got.size(), c.expected.size()) << c.what << ": " << got.join(' ').toStdString();
        // The equal size rules out surplus rows and this loop rules out missing ones, so together
        // they prove that both sets are the same.
        for (const QString& n : c.expected)
            EXPECT_TRUE(got.contains(n)) << c.what << ": " << n.toStdString();
    }
    // Members of either club, inactive referees and the three missing join rows never show.
    CandidateFilter open = match1();
    // Even the widest filter keeps some referees out. Switching off clubs lifts the exclusions
    // from clubs, but not the bar on members: S4 belongs to FC Nord and stays hidden.
    open.clubs = open.absences = open.divisions = open.categories = open.weekday = false;
    open.date = QDate();
    const QStringList all = names(LoadCandidates(open));
    for (const char* never : {"S4", "S6", "S7", "S8", "S9", "S10", "S16"})
        EXPECT_FALSE(all.contains(never)) << never;
}

// A referee is listed only when his club, its district and his level have their rows, whatever
// the filters; the district "0" and the level 0 are rows like any other.
TEST_F(Appointments, CandidatesNeedTheirClubDistrictAndLevelRows)
{
    // A premise of the "club district 0" case. Without this row T1 would be missing for the same
    // reason as S6, and the case would prove nothing about the value "0".
    ASSERT_TRUE(db::scalar(masterDb(), "SELECT 1 FROM Kreise WHERE Nummer = '0'").isValid());
    insertRow(masterDb(), "Vereine", {{"VNr", "V6"}, {"VereinName", "SV Null"}, {"VKreis", "0"}});
    addReferee("T1", "Ufer", "Udo", "V6");
    // The last argument is the level. T1 above leaves it out and gets the default, which its case
    // states as 3.
    addReferee("T2", "Vogt", "Veit", "V3", 0);

    struct Case {
        const char* what;
        const char* nr;
        const char* district; // the club's district, for the district filter
        int level;
        bool listed;
    };
    const Case cases[] = {
        {"club without a club row", "S16", "", 3, false},
        {"club district without a district row", "S6", "K9", 3, false},
        {"club district 0", "T1", "0", 3, true},
        {"level without a level row", "S7", "K1", 20, false},
        {"level 0", "T2", "K1", 0, true},
    };
    for (const Case& c : cases) {
        CandidateFilter on = match1();
        CandidateFilter off = match1();
        off.clubs = off.absences = off.divisions = off.categories = off.weekday = false;
        off.date = QDate();
        // A referee whose joined row is missing must stay hidden even when the filter asks for
        // exactly his district and level. T2 is the opposite: a range from 0 to 0 has to find him.
        CandidateFilter own = on; // district and level filters on the referee's own
        own.district = c.district;
        own.levelFrom = own.levelTo = c.level;
        for (const auto& [filters, f] : {std::pair{"every filter on", on}, std::pair{"every filter off", off},
                                         std::pair{"own district and level", own}})
            EXPECT_EQ(names(LoadCandidates(f)).contains(c.nr), c.listed) << c.what << ", " << filters;
    }
}

TEST_F(Appointments, CandidatesReadOnlyTheRefereesWhole)
{
    // Exclusions, absences, clubs, districts and levels are looked up by their keys.
    const QStringList statements = StatementsOf(masterDb(), [&] { LoadCandidates(match1()); });
    // One statement for the whole list. A lookup per referee would show up here as further
    // statements.
    ASSERT_EQ(statements.size(), 1);
    // In an SQLite query plan SCAN means reading a table from end to end, while SEARCH goes
    // through an index or key. A second entry here would mean that a joined or excluded-from table
    // is read whole, which costs more with every referee.
    EXPECT_EQ(TableScans(masterDb(), statements.front()), QStringList{"SCAN D"});
}

TEST_F(Appointments, CandidateColoursAndCount)
{
    CandidateFilter f = match1();
    // Lets S5 into the list despite his Saturday bar, as he is needed below for the red cells.
    f.weekday = false;
    // LoadCandidates takes the numbers already in use from the filter, so they must be filled in
    // before the call or no row turns blue.
    f.usedNumbers = NumbersUsedOn(f.date);
    const CandidateList l = LoadCandidates(f);
    EXPECT_EQ(l.countText, "6 Schiedsrichter in der Auswahl");
    const QStringList order = names(l);
    EXPECT_EQ(order, (QStringList{"S1", "S2", "S3", "S5", "S13", "S17"}));
    const auto row = [&](const char* nr) { return l.rows[size_t(order.indexOf(nr))]; };
    // The marked row's first five cells; the others white.
    for (int c = CNr; c <= CKreis; ++c) {
        // A freshly loaded list has its first row marked.
        EXPECT_EQ(l.rows[0].colours[size_t(c)], colours::lightYellow());
        EXPECT_EQ(l.rows[1].colours[size_t(c)], colours::white());
    }
    // The Saturday column yellow unless red; Sunday red for S17; categories.
    EXPECT_EQ(row("S1").colours[CSa], colours::yellow());
    // Red for a bar wins over the yellow of the match's weekday: the date is a Saturday, yet this
    // cell is not yellow. In the same way the juniors cell of S5 is red although juniors are not
    // ticked, while the ticked seniors column is sky blue for S1.
    EXPECT_EQ(row("S5").colours[CSa], colours::red());
    EXPECT_EQ(row("S17").colours[CSo], colours::red());
    EXPECT_EQ(row("S1").colours[CSo], colours::white());
    EXPECT_EQ(row("S1").colours[CSen], colours::skyBlue());
    EXPECT_EQ(row("S1").colours[CJun], colours::white());
    EXPECT_EQ(row("S5").colours[CJun], colours::red());
    // Already used on the date: blue.
    EXPECT_EQ(row("S1").font, colours::blue());
    EXPECT_EQ(row("S2").font, colours::blue());
    EXPECT_EQ(row("S3").font, colours::black());
    EXPECT_EQ(row("S17").cells[CName], "Pohl"); // no first name
    EXPECT_EQ(row("S1").cells[CVerein], "TuS Mitte");
    EXPECT_EQ(row("S1").cells[CKreis], "Kreis Nord");
    EXPECT_EQ(row("S1").cells[CStufe], "Kreisoberliga");

    // Without a date: no weekday column and no blue rows.
    f.date = QDate();
    // usedNumbers is still filled from above, so the black font shows that the missing date alone
    // is enough to suppress the blue.
    for (const CandidateRow& r : LoadCandidates(f).rows) {
        EXPECT_EQ(r.font, colours::black());
        for (int c = CSa; c <= CFr; ++c)
            EXPECT_NE(r.colours[size_t(c)], colours::yellow());
    }
    EXPECT_EQ(WeekdayColumn(7), CSa);
    EXPECT_EQ(WeekdayColumn(1), CSo);
    EXPECT_EQ(WeekdayColumn(6), CFr);
    EXPECT_EQ(WeekdayColumn(0), -1);

    CandidateList moved = l;
    // Marking works in place: the old row goes back to white and the new one gets the mark, so no
    // two rows stay marked.
    MarkCandidate(moved, 2);
    EXPECT_EQ(moved.rows[0].colours[CNr], colours::white());
    EXPECT_EQ(moved.rows[2].colours[CKreis], colours::lightYellow());

    CandidateFilter none = match1();
    // No listed referee reaches level 11. S7 has level 20 but lacks a level row. An empty result
    // gives an empty text, not a count of zero.
    none.levelFrom = 11;
    EXPECT_EQ(LoadCandidates(none).countText, "");
}

TEST_F(Appointments, SearchUpperCasesTheFirstCharacter)
{
    CandidateFilter f = match1();
    const CandidateList l = LoadCandidates(f); // Adler, Bauer, Claus, Maier, Pohl
    // The result is the first row whose name does not sort before the search text. "cl" becomes
    // "Cl" and stops at Claus. "N" has no match of its own and lands on Pohl, the next name after
    // it. "Zz" lies behind the last name and gives -1, and an empty text stops at the first row.
    EXPECT_EQ(FindCandidate(l, "cl"), 2);
    EXPECT_EQ(FindCandidate(l, "b"), 1);
    EXPECT_EQ(FindCandidate(l, "N"), 4);
    EXPECT_EQ(FindCandidate(l, "zz"), -1);
    EXPECT_EQ(FindCandidate(l, ""), 0);
}

TEST_F(Appointments, SameDayQuestion)
{
    auto q = AssignmentQuestions(check("S1", "Adler, Anton"));
    // S1 referees the cup match on the same day, so the check looks beyond the plan being filled.
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].title, "Schiedsrichtereinsätze");
    EXPECT_EQ(q[0].text, "Der Schiedsrichter Adler, Anton wurde an diesem Datum bereits eingesetzt !\n\n"
                         "Kreispokal, 15:00, TuS Mitte - FC Nord\n\n\n"
                         "Soll der Schiedsrichter Adler, Anton in den Spielplan übernommen werden ?");
    // The match itself is listed when he already holds a role in it.
    CheckContext c = check("S2", "Bauer, Bernd", 1);
    // Turns the context into match 2, in which S2 is already the first assistant. The same-day
    // question comes first and the findings follow as a question of their own.
    c.homeNo = "V3";
    c.awayNo = "V4";
    q = AssignmentQuestions(c);
    ASSERT_EQ(q.size(), 2u); // and the membership finding (SC West)
    EXPECT_TRUE(q[0].text.startsWith("Der Assistent Bauer, Bernd wurde an diesem Datum"));
    EXPECT_TRUE(q[0].text.contains("\nKreisliga A, 15:00, TuS Mitte - SC West\n"));
}

TEST_F(Appointments, RecentUseQuestion)
{
    CheckContext c = check("S3", "Claus, Carl");
    auto q = AssignmentQuestions(c);
    ASSERT_EQ(q.size(), 1u);
    // 10 August is day 28 before the match: counted; 9 August, 8 September are not.
    EXPECT_EQ(q[0].text, "Der Schiedsrichter Claus, Carl wurde im angegebenen Zeitraum (28 Tage) bereits bei einem der am Spiel "
                         "beteiligten Vereine eingesetzt !\n\n"
                         "Kreisliga A, 10.08.2024, FC Nord - TuS Mitte\n\n\n"
                         "Soll der Schiedsrichter Claus, Carl in den Spielplan übernommen werden ?");
    // Both ends of the period count: 7 September minus 28 days is 10 August. With 27 days the
    // period starts on 11 August and finds nothing, with 29 it also takes in 9 August.
    c.recentDays = 27;
    EXPECT_TRUE(AssignmentQuestions(c).empty());
    c.recentDays = 29;
    ASSERT_EQ(AssignmentQuestions(c).size(), 1u);
    EXPECT_TRUE(AssignmentQuestions(c)[0].text.contains("(29 Tage)"));
    EXPECT_TRUE(AssignmentQuestions(c)[0].text.contains("09.08.2024"));
    c.recent = RecentScope::None;
    EXPECT_TRUE(AssignmentQuestions(c).empty());

    // The cup match of 20 August counts only over every plan.
    CheckContext e = check("S5", "Eck, Emil", 1);
    // 20 August lies 20 days before this date, well inside the default period. Only the scope, not
    // the distance, decides whether the cup match is found.
    e.date = QDate(2024, 9, 9); // a Monday: no weekday finding
    EXPECT_TRUE(AssignmentQuestions(e).empty());
    e.recent = RecentScope::All;
    q = AssignmentQuestions(e);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_TRUE(q[0].text.contains("Kreispokal, 20.08.2024, FC Nord - TuS Mitte")) << q[0].text.toStdString();
}

TEST_F(Appointments, FindingsQuestion)
{
    // Several findings share one question, with the membership ahead of the exclusions. Each ends
    // in a blank line, and one more line break sets off the closing question.
    auto q = AssignmentQuestions(check("S4", "Dorn, Dieter"));
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].text, "Schiedsrichter Dorn, Dieter (S4)\n\n"
                         "gehört dem Verein FC Nord an !\n\n"
                         "soll bei Spielen des Vereins SV Süd nicht eingesetzt werden !\n\n\n"
                         "Soll der Schiedsrichter Dorn, Dieter in den Spielplan übernommen werden ?");
    // S17 is barred on Sundays, and the match is on a Saturday, so nothing is asked.
    EXPECT_TRUE(AssignmentQuestions(check("S17", "Pohl")).empty());

    // Every kind of finding, whatever the filters.
    CheckContext c = check("S5", "Eck, Emil", 1);
    c.juniors = true;
    q = AssignmentQuestions(c);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_TRUE(q[0].text.startsWith("Assistent Eck, Emil (S5)\n\nsoll an einem Samstag nicht eingesetzt werden !\n\n"));
    EXPECT_TRUE(q[0].text.contains("soll in einer Junioren-Staffeln nicht eingesetzt werden !\n\n"));
    EXPECT_TRUE(AssignmentQuestions(check("S12", "Lang, Lutz"))[0].text.contains("Ausfallzeit am 07.09.2024\n\n"));
    EXPECT_TRUE(AssignmentQuestions(check("S14", "Nagel, Nils"))[0].text.contains(
        "soll in der Staffel Kreisliga A nicht eingesetzt werden !"));
    EXPECT_TRUE(AssignmentQuestions(check("S11", "Kunz, Karl"))[0].text.contains(
        "soll bei Spielen des Vereins FC Nord nicht eingesetzt werden !"));

    // Without a date only membership, exclusions and categories; quotes and percent found.
    CheckContext u = check("S'15%", "O'Brien, Olaf");
    // Weekday, absence, same-day and recent use all depend on the date and drop out. Two
    // categories are set, seniors by check() and women here, and each gives its own finding.
    u.date = QDate();
    u.women = true;
    q = AssignmentQuestions(u);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].text, "Schiedsrichter O'Brien, Olaf (S'15%)\n\n"
                         "soll in einer Senioren-Staffeln nicht eingesetzt werden !\n\n"
                         "soll in einer Frauen-Staffeln nicht eingesetzt werden !\n\n\n"
                         "Soll der Schiedsrichter O'Brien, Olaf in den Spielplan übernommen werden ?");
}

TEST_F(Appointments, WritesAndRepairs)
{
    // Writes all three roles at once: the empty first assistant replaces the S2 stored before.
    // StoreRole below changes a single column and leaves the other two as they are.
    StoreAppointment(m_a, 2, "S'15%", "", "S3");
    EXPECT_EQ(matchField(m_a, 2, "SchiriNr"), "S'15%");
    EXPECT_EQ(matchField(m_a, 2, "Linie1"), "");
    EXPECT_EQ(matchField(m_a, 2, "Linie2"), "S3");
    EXPECT_TRUE(NumbersUsedOn(QDate(2024, 9, 7)).contains("S'15%"));
    StoreRole(m_a, 2, Role::Assistant1, "S2");
    EXPECT_EQ(matchField(m_a, 2, "Linie1"), "S2");
    StoreRole(m_a, 2, Role::Referee, "0");
    EXPECT_EQ(matchField(m_a, 2, "SchiriNr"), "0");
    EXPECT_EQ(matchField(m_a, 2, "Linie2"), "S3");
    // A match not found writes nothing.
    const int before = db::scalar(divisionDb(), "SELECT total_changes()").toInt();
    StoreAppointment(m_a, 99, "S1", "S2", "S3");
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT COUNT(*) FROM Spielplan WHERE SpielNr = 99").toInt(), 0);
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT total_changes()").toInt(), before);

    StorePlanLevel(m_a, 5);
    EXPECT_EQ(ReadPlanInfo(m_a).level, 5);
    EXPECT_EQ(FixedAssistants("S1"), std::make_pair(QString("S2"), QString("S3")));
    // A referee without fixed assistants gives two empty strings, not an error.
    EXPECT_EQ(FixedAssistants("S2"), std::make_pair(QString(), QString()));

    EXPECT_EQ(matchField(m_a, 4, "PlatzNr"), "");
    // Called twice because the repair must be repeatable: the first call sets the empty ground
    // number to "0" and provides the ground row it points to, and the second must not add that row
    // again.
    RepairAppointmentData();
    RepairAppointmentData();
    EXPECT_EQ(matchField(m_a, 4, "PlatzNr"), "0");
    EXPECT_EQ(db::scalar(masterDb(), "SELECT COUNT(*) FROM Platz WHERE PlNummer = '0'").toInt(), 1);
    EXPECT_EQ(db::scalar(masterDb(), "SELECT PlBezeichnung FROM Platz WHERE PlNummer = '0'").toString(), " ");

    EXPECT_EQ(RefereesWithoutClub(), 1);
    EXPECT_EQ(RefereesWithoutClubText(0), "");
    EXPECT_TRUE(RefereesWithoutClubText(1).startsWith("In den Stammdaten wurden 1 Schiedsrichter OHNE Vereinszuordnung erfasst."));
}

TEST_F(Appointments, OneRefereesAppointmentsOfASeason)
{
    // With the cup match S1 now has three appointments in two plans: two on 7 September and one
    // without a date.
    StoreRole(m_a, 2, Role::Assistant2, "S1");
    StoreRole(m_a, 4, Role::Assistant1, "S1"); // without a date
    // true sorts the newest date first, which puts the undated row last; false reverses this. The
    // undated row is not flagged as sameDay.
    auto rows = RefereeAppointments("2024/2025", "S1", true);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].cells[1], "07.09.2024");
    EXPECT_EQ(rows[1].cells[1], "07.09.2024");
    EXPECT_TRUE(rows[0].sameDay);
    EXPECT_TRUE(rows[1].sameDay);
    EXPECT_FALSE(rows[2].sameDay);
    EXPECT_EQ(rows[2].cells[1], "");
    // Both rows have the same date, so their order is not fixed. Sorting the two roles keeps the
    // check independent of it.
    QStringList roles{rows[0].cells[6], rows[1].cells[6]};
    roles.sort();
    EXPECT_EQ(roles, (QStringList{"Assistent 2", "Schiedsrichter"}));
    EXPECT_EQ(rows[2].cells[6], "Assistent 1");
    rows = RefereeAppointments("2024/2025", "S1", false);
    EXPECT_EQ(rows[0].cells[1], "");
    EXPECT_EQ(rows[2].cells[1], "07.09.2024");
    EXPECT_EQ(RefereeAppointments("2023/2024", "S1", true).size(), 1u);
    // Unfilled roles are stored as empty text. An empty number must therefore give no rows instead
    // of matching those open places.
    EXPECT_TRUE(RefereeAppointments("2024/2025", "", true).empty());
}

} // namespace
} // namespace vnx::test
