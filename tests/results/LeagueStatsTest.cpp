/*
 * Checks the season figures of a division: matches are seeded into the division tables,
 * ComputeLeagueStats turns them into ready-to-show texts and ranked lists, and LeagueStatsRequest
 * hands both to the report as formulas. The expected values follow from the seeded scores, so a
 * changed match line shifts several expectations at once. FixedRatio, the rounding helper, is
 * tested on its own without a plan. The helpers at the top flatten list rows to strings, so that
 * whole lists are compared in one go, order included.
 */
#include "common/TestData.h"
#include "results/LeagueStats.h"
#include "results/StatisticsSeed.h"

#include <QLocale>

using namespace vnx;
using namespace vnx::test;

namespace {

std::vector<QStringList> rows(const std::vector<LeagueRankedRow>& list)
{
    std::vector<QStringList> out;
    for (const LeagueRankedRow& r : list)
        out.push_back({r.home, r.away, r.result, r.figure});
    return out;
}

QStringList frequent(const LeagueStats& s)
{
    QStringList out;
    for (const LeagueFrequentResult& r : s.G)
        out << QStringLiteral("%1 x%2").arg(r.text()).arg(r.count);
    return out;
}

} // namespace

TEST(FixedRatio, RoundsHalfAwayFromZeroWithTheLocaleSeparator)
{
    struct Case {
        qint64 num, den;
        int decimals;
        const char* german;
        const char* english;
    };
    // Exact halves go away from zero: 275 / 2 = 137.5 gives 138, and -5 / 1000 = -0.005 gives
    // -0,01. 123456 stays without group separators, and a zero numerator still shows its two
    // decimals.
    const Case cases[] = {{23, 8, 3, "2,875", "2.875"}, {10, 3, 3, "3,333", "3.333"}, {2, 3, 3, "0,667", "0.667"},
                          {275, 2, 0, "138", "138"},   {5, 1000, 2, "0,01", "0.01"},  {-5, 1000, 2, "-0,01", "-0.01"},
                          {1, 3, 2, "0,33", "0.33"},   {123456, 1, 0, "123456", "123456"}, {0, 7, 2, "0,00", "0.00"}};
    // A default-constructed QLocale is a copy of the current default. It is put back after the
    // loop because the default holds for the whole process, and later tests would otherwise format
    // with the English one.
    const QLocale previous;
    for (const Case& c : cases) {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(FixedRatio(c.num, c.den, c.decimals), QString::fromLatin1(c.german)) << c.num << "/" << c.den;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(FixedRatio(c.num, c.den, c.decimals), QString::fromLatin1(c.english)) << c.num << "/" << c.den;
    }
    QLocale::setDefault(previous);
}

class LeagueStatsTest : public ProgramFolderTest {};

// Every code and X form, a double round's repeated score, attendance with and without a figure.
TEST_F(LeagueStatsTest, SeededDivisionGivesEveryFigure)
{
    const int plan = seedStatPlan("2026/2027", "Kreisliga A",
                                  {"SV \"Adler\" Nord", "FC Birke", "TuS Comet", "SC Delta", "VfL Eiche", "SG Falke"});
    // An entry is match day, home slot, away slot, home goals, away goals and, if known, the
    // attendance. Negative goals are state codes: nine of the 16 entries are real scores, three
    // carry a -7, and -5, -3, -4 and -1 appear once each on both sides.
    seedStatMatches(plan, {{1, 1, 2, 3, 1, 150}, {1, 3, 4, 1, 3, 125}, {1, 5, 6, 3, 1},   {2, 2, 1, 6, 2},  {2, 4, 3, 5, 1},
                           {2, 6, 5, 4, 0},       {3, 1, 3, 2, 2},       {3, 2, 4, 0, 0},   {3, 3, 5, -7, 0}, {4, 4, 6, 0, -7},
                           {4, 5, 1, -7, -7},     {4, 6, 2, -5, -5},     {5, 1, 4, -3, -3}, {5, 2, 5, -4, -4}, {5, 3, 6, -1, -1},
                           {6, 1, 2, 3, 1}});
    const LeagueStats s = ComputeLeagueStats(plan, ReadStatisticsClubNames(plan));

    const std::pair<const char*, QString> figures[] = {
        {"SpGes", s.SpGes},     {"SpAusgetragen", s.SpAusgetragen}, {"SpAusgefallen", s.SpAusgefallen}, {"SpVerlegt", s.SpVerlegt},
        {"SpAbgebrochen", s.SpAbgebrochen}, {"HSiege", s.HSiege}, {"Unentschieden", s.Unentschieden}, {"ASiege", s.ASiege},
        {"THeim", s.THeim},     {"TAusw", s.TAusw}, {"TGes", s.TGes}, {"TGSchnitt", s.TGSchnitt},
        {"ZGes", s.ZGes},       {"ZGSchnitt", s.ZGSchnitt}, {"ZuschText", s.ZuschText}};
    // Played are 12: the nine scores and the three matches with -7. The scores give six home wins,
    // one away win and two draws; the two matches with a single -7 add one win to each side, the
    // one with -7 twice adds none. Goals come from the scores alone, 27 + 11 = 38, yet the average
    // divides by all 12: 3,167. Attendance is averaged over the two matches with a figure: 275 /
    // 2, shown as 138.
    const char* expected[] = {"16", "12", "1", "1", "1", "7", "2", "2", "27", "11", "38", "3,167", "275", "138",
                              "Zuschauerzahlen in 2 Spielen erfasst."};
    for (size_t i = 0; i < std::size(figures); ++i)
        EXPECT_EQ(figures[i].second, QString::fromUtf8(expected[i])) << figures[i].first;

    // Double quotes in a club name come back as single quotes. In the lists below, rows of equal
    // figure follow the club slots, home side first: 1-2, 1-3, 3-4, 5-6, 6-5, although 1-3 is
    // seeded after 6-5.
    const QString adler = QStringLiteral("SV 'Adler' Nord");
    // Distinct rows: the repeated 3 : 1 of Adler against Birke is one row; X results never listed.
    EXPECT_EQ(rows(s.GMax), (std::vector<QStringList>{{"FC Birke", adler, "6 : 2", "8"},
                                                      {"SC Delta", "TuS Comet", "5 : 1", "6"},
                                                      {adler, "FC Birke", "3 : 1", "4"},
                                                      {adler, "TuS Comet", "2 : 2", "4"},
                                                      {"TuS Comet", "SC Delta", "1 : 3", "4"},
                                                      {"VfL Eiche", "SG Falke", "3 : 1", "4"},
                                                      {"SG Falke", "VfL Eiche", "4 : 0", "4"},
                                                      {"FC Birke", "SC Delta", "0 : 0", "0"}}));
    // The figure is the home side's winning margin, 4 for a 6 : 2, so draws and away wins are
    // absent.
    EXPECT_EQ(rows(s.GHMax), (std::vector<QStringList>{{"FC Birke", adler, "6 : 2", "4"},
                                                       {"SC Delta", "TuS Comet", "5 : 1", "4"},
                                                       {"SG Falke", "VfL Eiche", "4 : 0", "4"},
                                                       {adler, "FC Birke", "3 : 1", "2"},
                                                       {"VfL Eiche", "SG Falke", "3 : 1", "2"}}));
    EXPECT_EQ(rows(s.GAMax), (std::vector<QStringList>{{"TuS Comet", "SC Delta", "1 : 3", "2"}}));
    // 3 : 1 three times at home and once as 1 : 3 away; equal counts by the goal counts.
    EXPECT_EQ(frequent(s), (QStringList{"3 : 1 x4", "0 : 0 x1", "2 : 2 x1", "4 : 0 x1", "5 : 1 x1", "6 : 2 x1"}));
}

TEST_F(LeagueStatsTest, DivisionWithoutResultsShowsZerosAndEmptyLists)
{
    const int plan = seedStatPlan("2026/2027", "Kreisliga B", {"A", "B", "C", "D"});
    // -1 on both sides means no result yet: such a match counts in SpGes and in no other figure.
    seedStatMatches(plan, {{1, 1, 2, -1, -1}, {1, 3, 4, -1, -1}, {2, 1, 3, -1, -1}});
    const LeagueStats s = ComputeLeagueStats(plan, ReadStatisticsClubNames(plan));
    EXPECT_EQ(s.SpGes, "3");
    // The averages are a bare "0" without decimals as well, since there is no match to divide by.
    for (const QString& v : {s.SpAusgetragen, s.SpAusgefallen, s.SpVerlegt, s.SpAbgebrochen, s.HSiege, s.Unentschieden, s.ASiege, s.THeim,
                             s.TAusw, s.TGes, s.TGSchnitt, s.ZGes, s.ZGSchnitt})
        EXPECT_EQ(v, "0");
    EXPECT_EQ(s.ZuschText, "keine Zuschauerzahlen erfasst.");
    EXPECT_TRUE(s.GMax.empty() && s.GHMax.empty() && s.GAMax.empty() && s.G.empty());

    // The print passes "0" and an empty text for every missing row.
    const report::ReportRequest r = LeagueStatsRequest(s, "Kreisliga \"B\"", "2026/2027");
    EXPECT_EQ(r.templateFile, report::reportFile("VNX_LStat.RPT"));
    EXPECT_EQ(r.title, "Vereinstatistik");
    EXPECT_TRUE(r.main.tables.empty());
    EXPECT_EQ(r.main.formula("Liga").toString(), "Kreisliga 'B'");
    EXPECT_EQ(r.main.formula("Saison").toString(), "Spielzeit 2026/2027");
    EXPECT_EQ(r.main.formula("TGSchnitt").toString(), "0");
    // The contains check tells an empty text that was really passed from a name that was left out.
    for (const char* name : {"HTMax1", "TMax5", "HSAMax3", "ERGAMax5", "HE1", "HET10"}) {
        EXPECT_TRUE(r.main.formulas.contains(QString::fromLatin1(name))) << name;
        EXPECT_EQ(r.main.formula(QString::fromLatin1(name)).toString(), "") << name;
    }
}

TEST_F(LeagueStatsTest, PrintFormulasFollowTheLists)
{
    const int plan = seedStatPlan("2026/2027", "Kreisliga C", {"A", "B", "C", "D"});
    seedStatMatches(plan, {{1, 1, 2, 3, 1}, {1, 3, 4, 1, 3}, {2, 1, 3, 3, 1, 40}});
    const LeagueStats s = ComputeLeagueStats(plan, ReadStatisticsClubNames(plan));
    const report::ReportRequest r = LeagueStatsRequest(s, "Kreisliga C", "2026/2027");
    // The number ending a name is the rank, from 1. All three matches have four goals, so the
    // slots decide: 1-2, 1-3, then 3-4, which puts C at HTMax3. Two 3 : 1 and one 1 : 3 merge into
    // HE1 with a count of 3.
    const std::pair<const char*, const char*> expected[] = {
        {"HTMax1", "A"}, {"ATMax1", "B"}, {"ERGTMax1", "3 : 1"}, {"TMax1", "4"}, {"HTMax3", "C"}, {"HTMax4", ""},
        {"HASMax1", "C"}, {"AASMax1", "D"}, {"ERGAMax1", "1 : 3"}, {"TAMax1", "2"}, {"HASMax2", ""},
        {"HE1", "3 : 1"}, {"HET1", "3"}, {"HE2", ""}, {"ZGes", "40"}, {"ZuschText", "Zuschauerzahlen in 1 Spielen erfasst."}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(r.main.formula(QString::fromLatin1(name)).toString(), QString::fromUtf8(value)) << name;
}
