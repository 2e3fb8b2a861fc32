/*
 * Checks the statistics of a single club: match outcomes, goals, attendance, player and card
 * counts, lists of the clearest results, and places held over the season. Most tests seed a plan
 * of four clubs, add rows to it and call ComputeClubStats through the fixture; the last fills a
 * ClubStats by hand and checks the report request made from it. The scalar figures are ready-made
 * strings, with "?" where there is no basis for a number, so they are compared as text, including
 * the decimal comma.
 */
#include "common/TestData.h"
#include "core/Global.h"
#include "platform/db/Database.h"
#include "results/ClubStats.h"
#include "results/StatisticsSeed.h"

using namespace vnx;
using namespace vnx::test;

namespace {

using Field = QString ClubStats::*;

// Joins result and opponent of each slot. An unused slot gives an empty string instead of a lone
// space, so the expected lists also show how many slots stay free.
QStringList entries(const ClubResultList& list)
{
    QStringList out;
    for (const ClubResultEntry& e : list)
        out << (e.result.isEmpty() && e.opponent.isEmpty() ? QString() : e.result + " " + e.opponent);
    return out;
}

} // namespace

class ClubStatsTest : public ProgramFolderTest {
protected:
    // The club numbers in the matches are positions in this list, counted from 1. The first name
    // contains double quotes on purpose, for the test of how names are shown.
    int seed(const std::vector<StatMatch>& matches)
    {
        const int plan = seedStatPlan("2026/2027", "Bezirksliga", {"SV \"Adler\"", "FC Birke", "TuS Comet", "SC Delta"});
        seedStatMatches(plan, matches);
        return plan;
    }
    // The fixed 4 is the number of clubs that seed() creates, so it fits only plans of that size.
    ClubStats stats(int plan, int club) { return ComputeClubStats(plan, club, 4, ReadStatisticsClubNames(plan)); }
};

// Club 1 at home and away against every code and X form; attendance only where ToreV1 >= 0.
TEST_F(ClubStatsTest, OutcomesGoalsAndAttendanceByCase)
{
    // Pairs a set of matches with the fields to check. Pointers to members let one loop compare
    // different fields for each case.
    struct Case {
        const char* name;
        std::vector<StatMatch> matches;
        std::vector<std::pair<Field, const char*>> expected;
    };
    // In a match, -7 is the X form. Traced for "home": 2:1 and 0:X are wins, 1:1 a draw, 0:2, X:0
    // and X:X defeats, so 6 matches count. Goals are 2 + 1 + 0 = 3, or 0,50 a match. Attendance is
    // 100 + 51 + 30 = 181, and 181 / 6 gives 30. The -5, -3, -4 and -1 rows raise SpGes alone or
    // their own counter, and the match between clubs 3 and 4 is ignored. For the rounding case, 5
    // goals in 8 matches are 0.625, shown as 0,63, and 12 / 8 = 1.5 becomes 2.
    const Case cases[] = {
        {"home",
         {{1, 1, 2, 2, 1, 100}, {2, 1, 3, 1, 1}, {3, 1, 4, 0, 2, 51}, {4, 1, 2, -7, 0, 500}, {5, 1, 3, 0, -7, 30}, {6, 1, 4, -7, -7, 700},
          {7, 1, 2, -5, -5, 80}, {8, 1, 3, -3, -3}, {9, 1, 4, -4, -4}, {10, 1, 2, -1, -1}, {1, 3, 4, 5, 0, 999}},
         {{&ClubStats::SpGes, "10"},        {&ClubStats::SpAusgetragen, "6"}, {&ClubStats::SpAusgefallen, "1"},
          {&ClubStats::SpVerlegt, "1"},     {&ClubStats::SpAbgebrochen, "1"}, {&ClubStats::HSiege, "2"},
          {&ClubStats::HUnent, "1"},        {&ClubStats::HNied, "3"},         {&ClubStats::ASiege, "0"},
          {&ClubStats::AUnent, "0"},        {&ClubStats::ANied, "0"},         {&ClubStats::SpSiege, "2"},
          {&ClubStats::SpUnent, "1"},       {&ClubStats::SpNied, "3"},        {&ClubStats::SummeHeimspiele, "6"},
          {&ClubStats::SummeAuswSpiele, "0"}, {&ClubStats::SummeSpiele, "6"}, {&ClubStats::THeim, "3"},
          {&ClubStats::TAusw, "0"},         {&ClubStats::TGes, "3"},          {&ClubStats::TGSchnitt, "0,50"},
          {&ClubStats::THSchnitt, "0,50"},  {&ClubStats::TASchnitt, "?"},     {&ClubStats::ZHeim, "181"},
          {&ClubStats::ZAusw, "0"},         {&ClubStats::ZGes, "181"},        {&ClubStats::ZGSchnitt, "30"},
          {&ClubStats::ZHSchnitt, "30"},    {&ClubStats::ZASchnitt, "?"}}},
        {"away",
         {{1, 2, 1, 1, 2, 200}, {2, 3, 1, 1, 1}, {3, 4, 1, 3, 0, 101}, {4, 2, 1, 0, -7, 10}, {5, 3, 1, -7, 0, 999}, {6, 4, 1, -7, -7, 999}},
         {{&ClubStats::SpGes, "6"},         {&ClubStats::SpAusgetragen, "6"}, {&ClubStats::HSiege, "0"},
          {&ClubStats::ASiege, "2"},        {&ClubStats::AUnent, "1"},        {&ClubStats::ANied, "3"},
          {&ClubStats::SummeAuswSpiele, "6"}, {&ClubStats::SummeSpiele, "6"}, {&ClubStats::TAusw, "3"},
          {&ClubStats::TASchnitt, "0,50"},  {&ClubStats::THSchnitt, "?"},     {&ClubStats::ZAusw, "311"},
          {&ClubStats::ZASchnitt, "52"},    {&ClubStats::ZGSchnitt, "52"},    {&ClubStats::ZHSchnitt, "?"}}},
        {"no games",
         {{1, 1, 2, -1, -1}, {2, 3, 1, -1, -1}},
         {{&ClubStats::SpGes, "2"},     {&ClubStats::SpAusgetragen, "0"}, {&ClubStats::SummeSpiele, "0"}, {&ClubStats::TGes, "0"},
          {&ClubStats::TGSchnitt, "?"}, {&ClubStats::THSchnitt, "?"},     {&ClubStats::TASchnitt, "?"},   {&ClubStats::ZGes, "0"},
          {&ClubStats::ZGSchnitt, "?"}, {&ClubStats::ZHSchnitt, "?"},     {&ClubStats::ZASchnitt, "?"}}},
        {"averages round half away from zero",
         {{1, 1, 2, 1, 0, 3}, {2, 1, 3, 0, 0, 4}, {3, 2, 1, 2, 1, 5}, {4, 4, 1, 0, 0}, {5, 3, 1, 0, 1}, {6, 1, 4, 0, 0}, {7, 2, 1, 2, 2}, {8, 1, 3, 0, 1}},
         {{&ClubStats::TGes, "5"}, {&ClubStats::TGSchnitt, "0,63"}, {&ClubStats::THSchnitt, "0,25"}, {&ClubStats::TASchnitt, "1,00"},
          {&ClubStats::ZGes, "12"}, {&ClubStats::ZGSchnitt, "2"}, {&ClubStats::ZHSchnitt, "2"}, {&ClubStats::ZASchnitt, "1"}}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, as all cases share the same EXPECT line.
        SCOPED_TRACE(c.name);
        // The cases share one database, so the figures must come from the plan seeded here and not
        // from rows of earlier cases.
        const int plan = seed(c.matches);
        const ClubStats s = stats(plan, 1);
        for (const auto& [field, value] : c.expected)
            EXPECT_EQ(s.*field, QString::fromUtf8(value));
    }
}

TEST_F(ClubStatsTest, ValuedDoubleXIsADefeatForBoth)
{
    // Both sides are X, so the match counts as played and lost for host and guest alike. The 300
    // spectators are left out because ToreV1 is negative.
    const int plan = seed({{1, 1, 2, -7, -7, 300}});
    const ClubStats home = stats(plan, 1), away = stats(plan, 2);
    EXPECT_EQ(home.SpAusgetragen, "1");
    EXPECT_EQ(home.HNied, "1");
    EXPECT_EQ(home.SpNied, "1");
    EXPECT_EQ(home.ZGes, "0");
    EXPECT_EQ(away.SpAusgetragen, "1");
    EXPECT_EQ(away.ANied, "1");
    EXPECT_EQ(away.SpSiege, "0");
}

TEST_F(ClubStatsTest, PlayersAndCardsFromTheReportRows)
{
    const int plan = seed({});
    const int other = seedStatPlan("2026/2027", "Kreisliga", {"X"});
    struct Line {
        int plan, spielNr, club;
        const char* pass;
        bool used, yellow, yellowRed, red, time;
    };
    // A1 is used in two matches but counts once, so A1, B2 and D4 make 3 players used. C3 has a
    // yellow card without being used, which gives 2 with A1. E5 belongs to another club and F6 to
    // another plan, so neither may show up in club 1's figures.
    const Line lines[] = {{plan, 1, 1, "A1", true, true, false, false, false},  {plan, 2, 1, "A1", true, false, false, false, true},
                          {plan, 1, 1, "B2", true, false, false, false, false}, {plan, 1, 1, "C3", false, true, false, false, false},
                          {plan, 2, 1, "D4", true, false, true, true, true},    {plan, 1, 2, "E5", true, true, true, true, true},
                          {other, 1, 1, "F6", true, true, true, true, true},    {plan, 3, 3, "G7", false, false, false, false, false}};
    for (const Line& l : lines)
        insertRow(divisionDb(), "Bericht",
                  {{"PlanID", l.plan}, {"SpielNr", l.spielNr}, {"VereinStaff", l.club}, {"Passnummer", l.pass}, {"Eingesetzt", l.used},
                   {"Gelb", l.yellow}, {"GelbRot", l.yellowRed}, {"Rot", l.red}, {"Zeit", l.time}});
    const ClubStats s = stats(plan, 1);
    EXPECT_EQ((QStringList{s.SpEinges, s.SpGelb, s.SpGR, s.SpRot, s.SpZeit}), (QStringList{"3", "2", "1", "1", "2"}));
    // A row without any mark gives numbers; no row at all gives "?".
    const ClubStats c = stats(plan, 3);
    EXPECT_EQ((QStringList{c.SpEinges, c.SpGelb, c.SpGR, c.SpRot, c.SpZeit}), (QStringList{"0", "0", "0", "0", "0"}));
    const ClubStats d = stats(plan, 4);
    EXPECT_EQ((QStringList{d.SpEinges, d.SpGelb, d.SpGR, d.SpRot, d.SpZeit}), (QStringList{"?", "?", "?", "?", "?"}));
}

TEST_F(ClubStatsTest, ResultListsInTheirOrder)
{
    const int plan = seed({// home wins: the fourth, 3 : 0, is not shown
                           {1, 1, 2, 4, 0}, {2, 1, 3, 6, 2}, {3, 1, 4, 3, 0}, {4, 1, 2, 5, 1},
                           // home defeats: equal ones by match day, each match on its own
                           {5, 1, 3, 1, 3}, {6, 1, 4, 0, 1}, {7, 1, 2, 1, 3},
                           // away wins: on an equal margin the higher-scoring first
                           {8, 4, 1, 1, 4}, {9, 2, 1, 2, 5}, {10, 3, 1, 0, 2},
                           // away defeat 1 : 4 at Delta; X results and draws never listed
                           {11, 4, 1, 4, 1}, {12, 3, 1, -7, 0}, {13, 2, 1, 2, 2}});
    const ClubStats s = stats(plan, 1);
    // The larger margin comes first, then the higher score: 6:2, 5:1 and 4:0 all have margin 4,
    // which pushes out the 3:0.
    EXPECT_EQ(entries(s.HS), (QStringList{"6 : 2 TuS Comet", "5 : 1 FC Birke", "4 : 0 FC Birke"}));
    EXPECT_EQ(entries(s.HN), (QStringList{"1 : 3 TuS Comet", "1 : 3 FC Birke", "0 : 1 SC Delta"}));
    // Away results are turned round to the club's own view: the stored 2:5 at FC Birke reads 5 :
    // 2.
    EXPECT_EQ(entries(s.AS), (QStringList{"5 : 2 FC Birke", "4 : 1 SC Delta", "2 : 0 TuS Comet"}));
    // A list keeps its three slots, and those without a match stay empty.
    EXPECT_EQ(entries(s.AN), (QStringList{"1 : 4 SC Delta", "", ""}));
    // The opponent's name keeps a double quote as a single one.
    const ClubStats birke = stats(plan, 2);
    // Birke lost 0:4 and 1:5 at Adler, both by 4 goals, so the higher-scoring match leads.
    EXPECT_EQ(entries(birke.AN).first(), "1 : 5 SV 'Adler'");
}

TEST_F(ClubStatsTest, PlacesCountedUpToTheLastDayAnyClubPlayed)
{
    const int plan = seed({});
    // The last two arguments of seedStanding are the place and the number of games.
    for (int day = 1; day <= 30; ++day) {
        // Club 1 never plays; club 2 has games up to day 12, the later rows are empty.
        seedStanding(plan, day, 1, day <= 5 ? 4 : day <= 12 ? 3 : 2, 0);
        seedStanding(plan, day, 2, day == 1 ? 0 : 1, day <= 12 ? day : 0);
    }
    seedStanding(plan, 31, 2, 1, 0);
    // Index 0 stands for place 1. Day 12 is the last with games for any club, so club 1 gets 7
    // days in third place (6 to 12) and 5 in fourth (1 to 5), though it has no games itself. Its
    // second place from day 13 on is not counted.
    EXPECT_EQ(stats(plan, 1).places, (std::vector<int>{0, 0, 7, 5}));
    EXPECT_EQ(stats(plan, 2).places, (std::vector<int>{11, 0, 0, 0})); // place 0 on day 1 is not counted
}

TEST_F(ClubStatsTest, PrintFormulas)
{
    ClubStats s;
    s.SpGes = "30";
    s.SpEinges = "?";
    s.TGSchnitt = "1,50";
    // Slots count from 0 and the formula names from 1, so HS[0] becomes HSMax1 and HSV1, and AN[2]
    // becomes ANMax3 and ANV3.
    s.HS[0] = {"6 : 2", "TuS Comet"};
    s.AN[2] = {"0 : 3", "SC Delta"};
    // One entry for each of the 14 places; index 13 is place 14 and must arrive as Pl14.
    s.places.assign(14, 1);
    s.places[13] = 16;
    const report::ReportRequest r = ClubStatsRequest(s, 14, "SV \"Adler\"", "Bezirksliga", "2026/2027");
    EXPECT_EQ(r.templateFile, report::reportFile("VNX_VSTAT.RPT"));
    EXPECT_EQ(r.title, "Vereinstatistik");
    EXPECT_TRUE(r.main.tables.empty());
    EXPECT_EQ(r.main.formula("AnzVereine"), QVariant(14));
    const std::pair<const char*, const char*> expected[] = {
        {"Verein", "SV 'Adler'"}, {"Liga", "Bezirksliga"}, {"Saison", "Spielzeit 2026/2027"}, {"SpGes", "30"}, {"SpEinges", "?"},
        {"TGSchnitt", "1,50"}, {"HSMax1", "6 : 2"}, {"HSV1", "TuS Comet"}, {"HSMax2", ""}, {"ANMax3", "0 : 3"}, {"ANV3", "SC Delta"},
        {"Pl1", "1"}, {"Pl14", "16"}, {"Pl15", ""}, {"Pl24", ""}};
    for (const auto& [name, value] : expected) {
        // The name must be present even when its value is empty, as for Pl15 to Pl24 beyond the 14
        // clubs; comparing the text alone would not prove that.
        EXPECT_TRUE(r.main.formulas.contains(QString::fromLatin1(name))) << name;
        EXPECT_EQ(r.main.formula(QString::fromLatin1(name)).toString(), QString::fromUtf8(value)) << name;
    }
    // The club count has to go out as a number, while the values above are compared as text.
    EXPECT_EQ(r.main.formula("AnzVereine").typeId(), QMetaType::Int);
}
