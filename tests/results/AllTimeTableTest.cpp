#include "common/ProgramFolder.h"
#include "platform/db/Database.h"
#include "results/AllTimeSeed.h"
#include "results/AllTimeTable.h"

using namespace vnx;
using namespace vnx::test;

namespace {

class AllTimeTable : public ProgramFolderTest {
protected:
    // Kreisliga A 2025/2026: two teams of V01 (one written "v01"), V02 and a club unknown to the
    // master data; final day 2 (day 3 stored without games). Bezirksliga 2026/2027: V01 and V03.
    // Kreisliga C 2026/2027: V05 and V04, no game yet.
    void seed()
    {
        seedMasterClub("V01", "SV Alpha");
        seedMasterClub("V02", "FC Beta");
        seedMasterClub("V03", "TuS Gamma");
        seedMasterClub("V04", "Ärzte SV");
        seedMasterClub("V05", "Bayern SC");
        a = seedAllTimePlan("2025/2026", "Kreisliga A",
                            {{1, "V01", "Alpha I"}, {2, "v01", "Alpha II"}, {3, "V02", "Beta"}, {4, "X99", "Unbekannt"}});
        for (int slot = 1; slot <= 4; ++slot)
            seedStandingsRow(a, 1, slot, {1, 1, 0, 0, 9, 0, 3}, {}); // superseded by day 2
        seedStandingsRow(a, 2, 1, {1, 1, 0, 0, 3, 1, 3}, {1, 0, 1, 0, 1, 1, 1});
        seedStandingsRow(a, 2, 2, {1, 0, 0, 1, 0, 2, 0}, {1, 1, 0, 0, 2, 0, 3});
        seedStandingsRow(a, 2, 3, {1, 0, 1, 0, 1, 1, 1}, {1, 0, 0, 1, 0, 3, 0});
        seedStandingsRow(a, 2, 4, {1, 1, 0, 0, 5, 0, 3}, {1, 1, 0, 0, 5, 0, 3});
        for (int slot = 1; slot <= 4; ++slot)
            seedStandingsRow(a, 3, slot, {}, {});
        b = seedAllTimePlan("2026/2027", "Bezirksliga", {{1, "V01", "Alpha"}, {2, "V03", "Gamma"}});
        seedStandingsRow(b, 1, 1, {1, 1, 0, 0, 2, 0, 3}, {});
        seedStandingsRow(b, 1, 2, {}, {1, 0, 0, 1, 0, 2, 0});
        c = seedAllTimePlan("2026/2027", "Kreisliga C", {{1, "V05", "Bayern"}, {2, "V04", "Ärzte"}});
        seedStandingsRow(c, 1, 1, {}, {});
    }
    static QStringList names(const std::vector<AllTimeLine>& lines)
    {
        QStringList out;
        for (const AllTimeLine& l : lines)
            out << l.Verein;
        return out;
    }
    int a = 0, b = 0, c = 0;
};

std::vector<int> counters(const AllTimeCounters& k)
{
    return {k.Spiele, k.Gew, k.Unent, k.Verl, k.Tore, k.Gegen, k.Plus};
}

} // namespace

TEST_F(AllTimeTable, SumsEachDivisionsFinalDayPerMasterClub)
{
    seed();
    const std::vector<AllTimeClub> clubs = AllTimeSums({a, b, c});
    ASSERT_EQ(clubs.size(), 5u); // X99 takes no part; V01 and v01 are one club
    EXPECT_EQ(clubs[0].stammNr, "V01");
    EXPECT_EQ(clubs[0].name, "SV Alpha"); // the master name, not the division's
    EXPECT_EQ(counters(clubs[0].G), (std::vector<int>{5, 3, 1, 1, 8, 4, 10}));
    EXPECT_EQ(counters(clubs[0].H), (std::vector<int>{3, 2, 0, 1, 5, 3, 6}));
    EXPECT_EQ(counters(clubs[0].A), (std::vector<int>{2, 1, 1, 0, 3, 1, 4}));
    EXPECT_EQ(clubs[1].name, "FC Beta");
    EXPECT_EQ(counters(clubs[1].G), (std::vector<int>{2, 0, 1, 1, 1, 4, 1}));
    EXPECT_EQ(clubs[2].name, "TuS Gamma");
    EXPECT_EQ(counters(clubs[2].A), (std::vector<int>{1, 0, 0, 1, 0, 2, 0}));
    // A division without games lists its clubs with zeros.
    EXPECT_EQ(clubs[3].name, "Bayern SC");
    EXPECT_EQ(counters(clubs[3].G), (std::vector<int>(7, 0)));
    EXPECT_EQ(clubs[4].name, "Ärzte SV");

    // Listed twice or in another order: the same sums.
    const std::vector<AllTimeClub> again = AllTimeSums({c, a, a, b});
    ASSERT_EQ(again.size(), 5u);
    EXPECT_EQ(again[0].name, "Bayern SC");
    EXPECT_EQ(counters(again[2].G), (std::vector<int>{5, 3, 1, 1, 8, 4, 10}));
    EXPECT_TRUE(AllTimeSums({}).empty());
}

TEST_F(AllTimeTable, LinesByPointsDifferenceGoalsThenName)
{
    struct Case {
        const char* name;
        int plus, tore, gegen;
    };
    const Case cases[] = {{"Zeta", 3, 1, 5}, {"Bayern SC", 7, 2, 2}, {"Ärzte SV", 7, 2, 2}, {"Delta", 7, 5, 5},
                          {"Eta", 7, 3, 1},  {"alpha", 7, 2, 2},     {"Omega", 9, 0, 9}};
    std::vector<AllTimeClub> clubs;
    for (const Case& k : cases) {
        AllTimeClub c;
        c.name = QString::fromUtf8(k.name);
        c.A = {1, 0, 0, 0, k.tore, k.gegen, k.plus};
        c.G = {1, 0, 0, 0, 0, 0, 0};
        clubs.push_back(c);
    }
    const std::vector<AllTimeLine> lines = AllTimeLines(clubs, QLatin1Char('A'));
    // Omega on points; Eta on difference; Delta on goals; the three equal ones by name.
    const QStringList expected{"Omega", "Eta", "Delta", "alpha", "Ärzte SV", "Bayern SC", "Zeta"};
    QStringList got;
    for (const AllTimeLine& l : lines)
        got << l.Verein;
    EXPECT_EQ(got, expected);
    EXPECT_EQ(lines[0].Diff, -9);
    EXPECT_EQ(lines[1].Diff, 2);
}

TEST_F(AllTimeTable, BuildWritesTheScratchTablesOfTheKind)
{
    seed();
    const std::vector<AllTimeDivision> divisions{{a, "Kreisliga A", "2025/2026"}, {b, "Bezirksliga", "2026/2027"}, {c, "Kreisliga C", "2026/2027"}};
    std::vector<AllTimeLine> lines = BuildAllTimeTable(divisions, QLatin1Char('G'));
    EXPECT_EQ(names(lines), (QStringList{"SV Alpha", "FC Beta", "Ärzte SV", "Bayern SC", "TuS Gamma"}));
    const QSqlDatabase temp = db::connection(Global().TempFilesDir);
    QSqlQuery q = db::exec(temp, "SELECT Verein, Spiele, Tore, Gegen, Diff, Plus FROM TempDruck ORDER BY rowid");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "SV Alpha");
    EXPECT_EQ((std::vector<int>{q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt()}),
              (std::vector<int>{5, 8, 4, 4, 10}));
    EXPECT_EQ(db::rowCount(temp, "TempDruck"), 5);
    EXPECT_EQ(db::rowCount(temp, "Temp"), 5);
    q = db::exec(temp, "SELECT Liga, Spielzeit FROM TempDruck1 ORDER BY rowid");
    QStringList divs;
    while (q.next())
        divs << q.value(0).toString() + " " + q.value(1).toString();
    EXPECT_EQ(divs, (QStringList{"Kreisliga A 2025/2026", "Bezirksliga 2026/2027", "Kreisliga C 2026/2027"}));
    // The master number is unique without regard to case.
    EXPECT_THROW(db::exec(temp, "INSERT INTO Temp (StammNr) VALUES ('v01')"), db::DbError);

    // Home table: rebuilt from the home counters.
    lines = BuildAllTimeTable(divisions, QLatin1Char('H'));
    EXPECT_EQ(names(lines).first(), "SV Alpha");
    EXPECT_EQ(lines[0].Plus, 6);
    EXPECT_EQ(lines[0].Spiele, 3);
    EXPECT_EQ(names(lines)[1], "FC Beta");
    EXPECT_EQ(lines[1].Plus, 1);
    EXPECT_TRUE(AllTimeTableBuilt());
    DropAllTimeTables();
    EXPECT_FALSE(AllTimeTableBuilt());
}

TEST_F(AllTimeTable, DefinitionsStoreRenameAndDelete)
{
    seed();
    StoreAllTimeTable("Kreis \"Nord\"", {c, a});
    StoreAllTimeTable("Alle", {b});
    // A new table under a name in use gains the divisions; a plan listed twice shows once.
    StoreAllTimeTable("Alle", {a, b});
    EXPECT_EQ(AllTimeTableNames(), (QStringList{"Alle", "Kreis \"Nord\""}));
    auto listed = [](const QString& t) {
        QStringList out;
        for (const AllTimeDivision& d : AllTimeDivisions(t))
            out << d.name + " " + d.season;
        return out;
    };
    EXPECT_EQ(listed("Alle"), (QStringList{"Bezirksliga 2026/2027", "Kreisliga A 2025/2026"}));
    EXPECT_EQ(listed("Kreis \"Nord\""), (QStringList{"Kreisliga C 2026/2027", "Kreisliga A 2025/2026"}));

    // Edit and rename: the old name's rows are replaced.
    StoreAllTimeTable("Kreis Süd", {b}, "Kreis \"Nord\"");
    EXPECT_EQ(AllTimeTableNames(), (QStringList{"Alle", "Kreis Süd"}));
    EXPECT_EQ(listed("Kreis Süd"), (QStringList{"Bezirksliga 2026/2027"}));

    // Rows of a deleted plan are ignored; the table is still listed by name.
    db::exec(divisionDb(), "DELETE FROM PlanID WHERE IDNr = ?", {b});
    EXPECT_EQ(AllTimeTableNames(), (QStringList{"Alle", "Kreis Süd"}));
    EXPECT_TRUE(AllTimeDivisions("Kreis Süd").empty());

    DeleteAllTimeTable("Alle");
    EXPECT_EQ(AllTimeTableNames(), (QStringList{"Kreis Süd"}));
}
