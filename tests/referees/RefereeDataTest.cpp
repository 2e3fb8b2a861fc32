// A referee's flags, page, exclusions and absences on the referee fixture.
#include "referees/RefereeSeed.h"

#include "common/TestData.h"
#include "platform/db/Database.h"
#include "referees/Appointments.h"
#include "referees/RefereeData.h"

namespace vnx::test {
namespace {

using namespace referees;

// The first match wins and comes back as a copy. A number that is not in the list gives an empty
// Absence instead of a failure, so a caller's later check would run on a record with no dates.
Absence absenceOf(const QString& nr, const std::vector<Absence>& list)
{
    for (const Absence& a : list)
        if (a.refereeNo == nr)
            return a;
    return {};
}

class RefereeData : public RefereeTest {
protected:
    // The column name is put into the text because SQL cannot bind an identifier, while the number
    // is bound, so S'15% with its quote and percent sign reaches the query unchanged. The value is
    // compared as text: a stored flag reads as "0" or "1", a NULL column as "".
    QString field(const QString& nr, const QString& f)
    {
        return db::scalar(masterDb(), QStringLiteral("SELECT \"%1\" FROM Schiri WHERE SRNummer = ?").arg(f), {nr}).toString();
    }
    QStringList absenceIds(AbsenceOrder order)
    {
        QStringList out;
        for (const Absence& a : AbsenceList(order))
            out << a.refereeNo;
        return out;
    }
};

TEST_F(RefereeData, FlagColumnsNameTheirFieldAndStoreOneField)
{
    // The last three cases stand for no flag and expect an empty field name.
    const std::pair<int, const char*> cases[] = {{CSa, "Samstag"}, {CSo, "Sonntag"}, {CFr, "Freitag"}, {CSen, "Senioren"},
                                                 {CFrauen, "Frauen"}, {CSpacer, ""}, {CName, ""}, {CandidateColCount, ""}};
    for (const auto& [col, name] : cases)
        EXPECT_EQ(FlagFieldOfColumn(col), QString::fromUtf8(name)) << col;

    // S'15% is seeded with both weekend days set, so storing false is a real change, and the
    // untouched Sonntag shows that one column is written and not the whole row.
    StoreRefereeFlag("S'15%", "Samstag", false);
    EXPECT_EQ(field("S'15%", "Samstag"), "0");
    EXPECT_EQ(field("S'15%", "Sonntag"), "1");
    StoreRefereeFlag("S'15%", "Samstag", true);
    EXPECT_EQ(field("S'15%", "Samstag"), "1");
}

TEST_F(RefereeData, PageReadsAndStoresTheClubOnlyWhenChosen)
{
    EXPECT_FALSE(ReadRefereePage("S99").has_value());
    EXPECT_FALSE(ReadRefereePage("").has_value());
    auto p = ReadRefereePage("S5");
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->name, "Eck");
    EXPECT_EQ(p->club, "V3");
    EXPECT_EQ(p->level, 3);
    EXPECT_FALSE(p->days[0]); // Samstag
    EXPECT_TRUE(p->days[1]);
    EXPECT_FALSE(p->juniors);

    p->name = "Eckert";
    p->street = "Weg 1";
    p->club = "V1";
    p->level = 5;
    p->assistant1 = "S2";
    p->days[0] = true;
    p->women = false;
    // The page carries V1 now, but with false as second argument the club stays out of the update
    // while the other fields are stored. The same page stored with true then moves the club to V1.
    EXPECT_TRUE(StoreRefereePage(*p, false));
    EXPECT_EQ(field("S5", "SRName"), "Eckert");
    EXPECT_EQ(field("S5", "SRStrasse"), "Weg 1");
    EXPECT_EQ(field("S5", "SRVerein"), "V3"); // no club chosen: kept
    EXPECT_EQ(field("S5", "SRStufe"), "5");
    EXPECT_EQ(field("S5", "Linie1"), "S2");
    EXPECT_EQ(field("S5", "Samstag"), "1");
    EXPECT_EQ(field("S5", "Frauen"), "0");
    EXPECT_TRUE(StoreRefereePage(*p, true));
    EXPECT_EQ(field("S5", "SRVerein"), "V1");

    // A name of blanks refuses the whole page. The new town is the probe: S5 was seeded without
    // one, so an empty SROrt proves that nothing was stored before the refusal.
    p->name = "  ";
    p->town = "Neustadt";
    EXPECT_FALSE(StoreRefereePage(*p, true));
    EXPECT_EQ(field("S5", "SROrt"), "");
}

TEST_F(RefereeData, ExclusionsAreAddedOnceAndDeletedByTheirKey)
{
    EXPECT_TRUE(AddExcludedClub("S'15%", "V3"));
    EXPECT_TRUE(AddExcludedClub("S'15%", "V1"));
    EXPECT_FALSE(AddExcludedClub("S'15%", "V3"));
    EXPECT_FALSE(AddExcludedClub("", "V3"));
    // V3 was added before V1, so finding FC Nord first shows the sorting and not the order of
    // insertion.
    auto clubs = ExcludedClubs("S'15%");
    ASSERT_EQ(clubs.size(), 2u);
    EXPECT_EQ(clubs[0].clubName, "FC Nord"); // by name
    EXPECT_EQ(clubs[1].clubNo, "V3");
    DeleteExcludedClub("S'15%", "V3");
    EXPECT_EQ(ExcludedClubs("S'15%").size(), 1u);

    // The seed already excludes S14 from KLA in 2024/2025. The older season therefore makes a new
    // key, the same season is refused as a duplicate, and KP brings the count to three.
    EXPECT_TRUE(AddExcludedDivision("S14", "2023/2024", "KLA", "Kreisliga A")); // same code, other season
    EXPECT_FALSE(AddExcludedDivision("S14", "2024/2025", "KLA", "Kreisliga A"));
    EXPECT_TRUE(AddExcludedDivision("S14", "2024/2025", "KP", "Kreispokal"));
    auto divs = ExcludedDivisions("S14");
    ASSERT_EQ(divs.size(), 3u);
    EXPECT_EQ(divs[0].season, "2024/2025");
    EXPECT_EQ(divs[2].season, "2023/2024");
    // Season and code together choose the row. KLA of 2023/2024 has to survive, which leaves two
    // entries with KP of the newer season in front.
    DeleteExcludedDivision("S14", "2024/2025", "KLA");
    divs = ExcludedDivisions("S14");
    ASSERT_EQ(divs.size(), 2u);
    EXPECT_EQ(divs[0].code, "KP");
    EXPECT_EQ(db::scalar(masterDb(), "SELECT Staffelname FROM SR_Staffel WHERE SRNummer = 'S14' AND Kennung = 'KP'").toString(),
              "Kreispokal");
}

TEST_F(RefereeData, AbsencesInFourOrdersAndTheirWrites)
{
    const int id = AppendAbsence("S'15%", QDate(2024, 8, 1), QDate(2024, 8, 3), QString(90, QLatin1Char('x')));
    insertRow(masterDb(), "SR_Ausfall", {{"SRNummer", "S99"}, {"DatumVon", "2024-01-01"}, {"DatumBis", "2024-01-02"}}); // no referee
    // Numbers sort as text, so the apostrophe of S'15% comes before the digit in S12. S99 has an
    // absence but no referee row and is missing from the lists. By end date the order is 3 August,
    // 6 September, 7 September.
    EXPECT_EQ(absenceIds(AbsenceOrder::Number), QStringList({"S'15%", "S12", "S13"}));
    EXPECT_EQ(absenceIds(AbsenceOrder::Name), QStringList({"S12", "S13", "S'15%"})); // Lang, Maier, O'Brien
    EXPECT_EQ(absenceIds(AbsenceOrder::From), QStringList({"S'15%", "S12", "S13"}));
    EXPECT_EQ(absenceIds(AbsenceOrder::To), QStringList({"S'15%", "S13", "S12"}));
    EXPECT_EQ(AbsenceList(AbsenceOrder::Number)[0].reason.size(), 80);

    UpdateAbsence(id, "S'15%", QDate(2024, 8, 1), QDate(2024, 9, 30), "Urlaub");
    // No absence has this id, so the call must neither change nor create one; the list read next
    // still ends with S'15%, whose end has just moved to 30 September.
    UpdateAbsence(9999, "S1", QDate(2024, 8, 1), QDate(2024, 9, 30), "nichts");
    auto list = AbsenceList(AbsenceOrder::To);
    EXPECT_EQ(list.back().refereeNo, "S'15%");
    EXPECT_EQ(list.back().to, QDate(2024, 9, 30));
    EXPECT_EQ(list.back().reason, "Urlaub");

    // Ended: yesterday gone, today kept.
    const QDate today(2024, 9, 7);
    EXPECT_TRUE(AbsenceEnded(absenceOf("S13", list), today));
    EXPECT_FALSE(AbsenceEnded(absenceOf("S12", list), today));
    // The clean-up works on the table and not on the list, so it also removes the absence of S99
    // that no order showed.
    EXPECT_EQ(DeleteEndedAbsences(today), 2); // S13 and the one without referee
    EXPECT_EQ(absenceIds(AbsenceOrder::Number), QStringList({"S'15%", "S12"}));
    DeleteAbsence(id);
    EXPECT_EQ(absenceIds(AbsenceOrder::Number), QStringList({"S12"}));
}

} // namespace
} // namespace vnx::test
