/*
 * Fills the two databases the referee tests work on: districts, clubs, referees, exclusions and
 * absences go into the master database, plans, their club slots and matches into the division
 * database. The plans come first because their ids are needed for the slots, and the slots come
 * before the matches because a match looks up its clubs' master numbers there. Dates and bookings
 * are grouped around match 1 of the first plan, so that a rule can be tested on both sides of its
 * limit. Tests change single values through the extra maps, which override the defaults.
 */
#include "referees/RefereeSeed.h"

#include "common/TestData.h"
#include "platform/db/Database.h"

namespace vnx::test {

void RefereeTest::SetUp()
{
    ProgramFolderTest::SetUp();
    const QSqlDatabase m = masterDb();
    insertRow(m, "Kreise", {{"Nummer", "K1"}, {"Name", "Kreis Nord"}});
    insertRow(m, "Kreise", {{"Nummer", "K2"}, {"Name", "Kreis Süd"}});
    insertRow(m, "Vereine", {{"VNr", "V1"}, {"VereinName", "FC Nord"}, {"VKreis", "K1"}});
    insertRow(m, "Vereine", {{"VNr", "V2"}, {"VereinName", "SV Süd"}, {"VKreis", "K2"}});
    insertRow(m, "Vereine", {{"VNr", "V3"}, {"VereinName", "TuS Mitte"}, {"VKreis", "K1"}});
    insertRow(m, "Vereine", {{"VNr", "V4"}, {"VereinName", "SC West"}, {"VKreis", "K2"}});
    // Kreise has no row K9, so the district of this club, and of S6 who belongs to it, cannot be
    // looked up.
    insertRow(m, "Vereine", {{"VNr", "V5"}, {"VereinName", "Ohne Kreis"}, {"VKreis", "K9"}});

    addReferee("S1", "Adler", "Anton", "V3", 3, {{"Linie1", "S2"}, {"Linie2", "S3"}});
    addReferee("S2", "Bauer", "Bernd", "V4", 2);
    addReferee("S3", "Claus", "Carl", "V3", 4);
    addReferee("S4", "Dorn", "Dieter", "V1");
    addReferee("S5", "Eck", "Emil", "V3", 3, {{"Samstag", false}, {"Junioren", false}});
    addReferee("S6", "Fink", "Franz", "V5");
    addReferee("S7", "Gross", "Gerd", "V3", 20);
    // "0" as club means that the referee has none; S16 below differs, since V9 looks like a club
    // number but has no row in Vereine.
    addReferee("S8", "Hahn", "Hans", "0");
    addReferee("S9", "Igel", "Ina", "V4", 3, {{"SRAktiv", false}});
    addReferee("S10", "Jung", "Jan", "V2");
    addReferee("S11", "Kunz", "Karl", "V4");
    addReferee("S12", "Lang", "Lutz", "V4");
    addReferee("S13", "Maier", "Max", "V4");
    addReferee("S14", "Nagel", "Nils", "V4");
    // The quote and percent sign in the number, and the quote in the name, would upset SQL text
    // put together by hand or a careless LIKE pattern.
    addReferee("S'15%", "O'Brien", "Olaf", "V4", 3, {{"Senioren", false}, {"Frauen", false}});
    addReferee("S16", "Quast", "Quirin", "V9");
    addReferee("S17", "Pohl", "", "V4", 3, {{"Sonntag", false}});
    insertRow(m, "SR_Verein", {{"SRNummer", "S11"}, {"Verein", "V1"}});
    insertRow(m, "SR_Verein", {{"SRNummer", "S4"}, {"Verein", "V2"}});
    // The two absences lie on either side of a limit: S12 is still away on 7 September, the day of
    // match 1, while S13 is back that day.
    insertRow(m, "SR_Ausfall", {{"SRNummer", "S12"}, {"DatumVon", "2024-09-01"}, {"DatumBis", "2024-09-07"}});
    insertRow(m, "SR_Ausfall", {{"SRNummer", "S13"}, {"DatumVon", "2024-09-01"}, {"DatumBis", "2024-09-06"}});
    // Both rows carry the code KLA, but S14's belongs to the season of m_a and S13's to the older
    // one, so a comparison by code alone would exclude both.
    insertRow(m, "SR_Staffel", {{"SRNummer", "S14"}, {"Spielzeit", "2024/2025"}, {"Kennung", "KLA"}});
    insertRow(m, "SR_Staffel", {{"SRNummer", "S13"}, {"Spielzeit", "2023/2024"}, {"Kennung", "KLA"}});

    m_a = addPlan("Kreisliga A", "2024/2025", "KLA", "S", {{"Spielklasse", 3}, {"Senioren", true}});
    m_cup = addPlan("Kreispokal", "2024/2025", "KP", "P");
    m_old = addPlan("Kreisliga A", "2023/2024", "KLA", "S");
    addClub(m_a, 1, "V1", "FC Nord");
    addClub(m_a, 2, "V2", "SV Süd");
    addClub(m_a, 3, "V3", "TuS Mitte");
    addClub(m_a, 4, "V4", "SC West");
    // The cup lists V3 in slot 1 and V1 in slot 2, unlike the division, so a slot number means
    // nothing without its plan.
    addClub(m_cup, 1, "V3", "TuS Mitte");
    addClub(m_cup, 2, "V1", "FC Nord");
    addClub(m_old, 1, "V1", "FC Nord");
    addClub(m_old, 2, "V2", "SV Süd");

    // Match day 1 on Saturday 7 September 2024.
    addMatch(m_a, 1, 1, 1, 2, {{"DatumAngesetzt", "2024-09-07"}, {"Zeit", "15:00"}, {"SchiriNr", "0"}, {"Linie2", "S13"}});
    addMatch(m_a, 1, 2, 3, 4, {{"DatumAngesetzt", "2024-09-07"}, {"Zeit", "15:00"}, {"Linie1", "S2"}});
    // Day 2: one without time, one without date.
    addMatch(m_a, 2, 3, 2, 1, {{"DatumAngesetzt", "2024-09-14"}});
    addMatch(m_a, 2, 4, 4, 3);
    // Day 3: the recent-use cases of match 1 (28 days: from 10 August).
    addMatch(m_a, 3, 5, 1, 3, {{"DatumAngesetzt", "2024-08-10"}, {"Zeit", "11:00"}, {"SchiriNr", "S3"}});
    // 9 August is 29 days before match 1 and so just outside the 28 days, and the next match lies
    // one day after match 1.
    addMatch(m_a, 3, 6, 2, 4, {{"DatumAngesetzt", "2024-08-09"}, {"Zeit", "11:00"}, {"SchiriNr", "S3"}});
    addMatch(m_a, 3, 7, 1, 4, {{"DatumAngesetzt", "2024-09-08"}, {"Zeit", "11:00"}, {"SchiriNr", "S3"}});
    // Same day and time as match 1, which makes S1 busy elsewhere at that hour.
    addMatch(m_cup, 1, 1, 1, 2, {{"DatumAngesetzt", "2024-09-07"}, {"Zeit", "15:00"}, {"SchiriNr", "S1"}});
    addMatch(m_cup, 1, 2, 2, 1, {{"DatumAngesetzt", "2024-08-20"}, {"Zeit", "18:30"}, {"Linie2", "S5"}});
    addMatch(m_old, 1, 1, 1, 2, {{"DatumAngesetzt", "2023-09-02"}, {"Zeit", "15:00"}, {"SchiriNr", "S1"}});
}

// Without extra the referee is active, free on seven days and allowed for seniors, juniors and
// women. The extra values are written last, so a key given there replaces the default.
void RefereeTest::addReferee(const QString& nr, const QString& name, const QString& first, const QString& club, int level,
                             const QVariantMap& extra)
{
    QVariantMap v{{"SRNummer", nr}, {"SRName", name}, {"SRVorname", first}, {"SRVerein", club}, {"SRStufe", level},
                  {"SRAktiv", true}, {"Senioren", true}, {"Junioren", true}, {"Frauen", true}};
    for (const char* d : {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"})
        v[d] = true;
    for (auto it = extra.begin(); it != extra.end(); ++it)
        v[it.key()] = it.value();
    insertRow(masterDb(), "Schiri", v);
}

int RefereeTest::addPlan(const QString& name, const QString& season, const QString& code, const QString& kind, const QVariantMap& extra)
{
    QVariantMap v{{"Bezeichnung", name}, {"PlanTyp", kind}, {"StaffelTyp", "S"}, {"Spielzeit", season}, {"Kennung", code}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        v[it.key()] = it.value();
    insertRow(divisionDb(), "PlanID", v);
    // Reads the new id back as the highest one, which holds as long as ids grow and nothing else
    // inserts plans in between.
    return db::scalar(divisionDb(), "SELECT MAX(IDNr) FROM PlanID").toInt();
}

void RefereeTest::addClub(int plan, int slot, const QString& clubNo, const QString& name)
{
    insertRow(divisionDb(), "StVereine", {{"PlanID", plan}, {"StaffNr", slot}, {"StammNr", clubNo}, {"Name", name}});
}

// Home and away are slots of the plan, so addClub must have filled them before. The displayed
// number is 100 times the plan id plus nr: match 7 of plan 1 shows 107, which stays distinct
// between plans while nr is below 100.
void RefereeTest::addMatch(int plan, int day, int nr, int home, int away, const QVariantMap& extra)
{
    const auto master = [&](int slot) {
        return db::scalar(divisionDb(), "SELECT StammNr FROM StVereine WHERE PlanID = ? AND StaffNr = ?", {plan, slot}).toString();
    };
    QVariantMap v{{"PlanID", plan}, {"Spieltag", day}, {"SpielNr", nr}, {"SpielNrAnzeige", 100 * plan + nr}, {"Verein1", home},
                  {"Verein2", away}, {"Verein1Stamm", master(home)}, {"Verein2Stamm", master(away)}, {"ToreV1", -1}, {"ToreV2", -1}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        v[it.key()] = it.value();
    insertRow(divisionDb(), "Spielplan", v);
}

QString RefereeTest::matchField(int plan, int nr, const QString& field)
{
    return db::scalar(divisionDb(), QStringLiteral("SELECT \"%1\" FROM Spielplan WHERE PlanID = ? AND SpielNr = ?").arg(field), {plan, nr})
        .toString();
}

} // namespace vnx::test
