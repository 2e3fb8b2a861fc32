// The print tables and requests of the appointment window on the referee fixture.
#include "referees/RefereeSeed.h"

#include "common/TestData.h"
#include "core/Global.h"
#include "platform/db/Database.h"
#include "referees/AppointmentPrints.h"
#include "referees/Appointments.h"
#include "common/PdfText.h"
#include "platform/ui/ReportRunner.h"

#include <QDir>
#include <QFile>

#include <QSqlQuery>
#include <QSqlRecord>

namespace vnx::test {
namespace {

using namespace referees;

// Puts referees, assistants and pitches on the fixture's matches, including some with gaps, so
// that each print table has rows to keep and rows to drop. The tests call a Fill function, compare
// the row count it returns and read the scratch table back, or look at the formulas of a report
// request.
class AppointmentPrints : public RefereeTest {
protected:
    void SetUp() override
    {
        RefereeTest::SetUp();
        RepairAppointmentData(); // PlatzNr "0" everywhere and the pitch "0"
        insertRow(masterDb(), "Platz", {{"PlNummer", "P1"}, {"PlBezeichnung", "Sportplatz"}});
        // Changes single columns of one match, found by plan and match number. A column name
        // cannot be bound as a parameter, so it is put into the statement text and each column
        // gets its own UPDATE; the values are bound.
        const auto set = [&](int plan, int nr, const QVariantMap& v) {
            for (auto it = v.begin(); it != v.end(); ++it)
                db::exec(divisionDb(), QStringLiteral("UPDATE Spielplan SET \"%1\" = ? WHERE PlanID = ? AND SpielNr = ?").arg(it.key()),
                         {it.value(), plan, nr});
        };
        set(m_a, 1, {{"SchiriNr", "S1"}, {"Linie1", "S2"}, {"PlatzNr", "P1"}});
        set(m_a, 2, {{"SchiriNr", "S3"}});
        set(m_a, 3, {{"SchiriNr", "S16"}}); // his club has no row
        set(m_a, 4, {{"SchiriNr", "S1"}}); // no date
        set(m_a, 5, {{"PlatzNr", "P9"}});   // no pitch row
        set(m_cup, 1, {{"PlatzNr", "P1"}});
    }
    // Rows of a scratch table as "f1|f2|..." in table order.
    QStringList rows(const QString& table, const QString& fields)
    {
        QStringList out;
        // The scratch tables live in the database of the temp folder. Sorting by rowid gives the
        // order of insertion, which lets the tests check the order of the passes; a NULL cell
        // comes out as empty text.
        QSqlQuery q = db::exec(db::connection(Global().TempFilesDir),
                               QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid").arg(fields, table));
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    PrintPeriod season() const { return SeasonPeriod("2024/2025"); }
};

TEST_F(AppointmentPrints, PeriodsIncludeBothBounds)
{
    const PrintPeriod s = season();
    EXPECT_EQ(s.from, QDate(2024, 7, 1));
    EXPECT_EQ(s.to, QDate(2025, 6, 30));
    EXPECT_EQ(s.text, "Spielzeit 2024/2025");
    // The same day is start and end, so a match is found only if both bounds belong to the period.
    const PrintPeriod g = GivenPeriod(QDate(2024, 9, 8), QDate(2024, 9, 8));
    EXPECT_EQ(g.text, "08.09.2024 bis 08.09.2024");
    EXPECT_EQ(FillOverviewTable(g, ServedAs::All), 1); // match 7 of S3 on that day
}

TEST_F(AppointmentPrints, OverviewHasAPassPerRoleAndTheTeamText)
{
    // The 9 rows are five for referees, two for first and two for second assistants; the counts of
    // 5 and 4 at the end are the same rows split by role.
    EXPECT_EQ(FillOverviewTable(season(), ServedAs::All), 9);
    // Each row is one person's appointment. The last field names the other officials of that match
    // by role and leaves out the person of the row, so it is empty for S5, who is the only one
    // appointed there.
    const QStringList r = rows("Temp", "SpielNr, PlanID, SRNummer, Art, PlBezeichnung, Heim, Ausw, Schiri, Vereinname, Text");
    const QString a = QString::number(m_a), cup = QString::number(m_cup);
    // Referee pass: match 3 (club without row) and 5 (no pitch row) drop out, match 4 has no date.
    EXPECT_TRUE(r.contains("1|" + a + "|S1|SR|Sportplatz|FC Nord|SV Süd|Adler Anton|TuS Mitte|Assistent 1: Bauer Bernd, Assistent 2: Maier Max"));
    EXPECT_TRUE(r.contains("2|" + a + "|S3|SR| |TuS Mitte|SC West|Claus Carl|TuS Mitte|Assistent 1: Bauer Bernd"));
    EXPECT_TRUE(r.contains("1|" + a + "|S2|A1|Sportplatz|FC Nord|SV Süd|Bauer Bernd|SC West|Schiedsrichter: Adler Anton, Assistent 2: Maier Max"));
    EXPECT_TRUE(r.contains("1|" + a + "|S13|A2|Sportplatz|FC Nord|SV Süd|Maier Max|SC West|Schiedsrichter: Adler Anton, Assistent 1: Bauer Bernd"));
    EXPECT_TRUE(r.contains("2|" + cup + "|S5|A2| |FC Nord|TuS Mitte|Eck Emil|TuS Mitte|"));
    QStringList arts;
    for (const QString& row : r)
        arts << row.section('|', 3, 3);
    EXPECT_EQ(arts, QStringList({"SR", "SR", "SR", "SR", "SR", "A1", "A1", "A2", "A2"})); // passes in order
    EXPECT_EQ(FillOverviewTable(season(), ServedAs::Referee), 5);
    EXPECT_EQ(FillOverviewTable(season(), ServedAs::Assistant), 4);
}

TEST_F(AppointmentPrints, DivisionAndClubTablesByRoleAndHomeOrAway)
{
    // 11 appointments less the 4 of assistants leave 7 for referees, two more than the five that
    // the overview keeps.
    EXPECT_EQ(FillDivisionTable(season(), ServedAs::All), 11);
    EXPECT_EQ(FillDivisionTable(season(), ServedAs::Assistant), 4);
    EXPECT_TRUE(rows("Temp", "SpielNr, Bezeichnung, SRNummer, SRName").contains("2|Kreispokal|S5|Eck"));

    // Every appointment counts once for the home club and once for the away club, so Both gives 2
    // x 11 = 22, which is also 7 + 7 + 4 + 4.
    const struct {
        ServedAs as;
        HomeAway which;
        int count;
    } cases[] = {{ServedAs::All, HomeAway::Both, 22}, {ServedAs::Referee, HomeAway::Home, 7}, {ServedAs::Referee, HomeAway::Away, 7},
                 {ServedAs::Assistant, HomeAway::Home, 4}, {ServedAs::Assistant, HomeAway::Away, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(FillClubTable(season(), c.as, c.which), c.count) << int(c.as) << int(c.which);
    FillClubTable(season(), ServedAs::Assistant, HomeAway::Home);
    QStringList r = rows("Temp", "SchiriNr, DatumAngesetzt, Vereinname");
    // Sorted as text, so S13 comes before S2 and the check does not depend on the order of
    // insertion. Comparing the whole list also shows that a fill replaces the rows of the calls
    // before it.
    r.sort();
    EXPECT_EQ(r, QStringList({"S13|2024-09-07|FC Nord", "S2|2024-09-07|FC Nord", "S2|2024-09-07|TuS Mitte", "S5|2024-08-20|FC Nord"}));
}

TEST_F(AppointmentPrints, MonthOverviewOfALeapFebruary)
{
    const QSqlDatabase m = masterDb();
    // The quote and the percent sign in this key have to pass through the SQL as plain data. The
    // absence starts in January and runs into February, so only its last three days fall in the
    // month.
    insertRow(m, "SR_Ausfall", {{"SRNummer", "S'15%"}, {"DatumVon", "2024-01-25"}, {"DatumBis", "2024-02-03"}});
    insertRow(m, "SR_Ausfall", {{"SRNummer", "S12"}, {"DatumVon", "2024-01-01"}, {"DatumBis", "2024-03-31"}});
    insertRow(m, "SR_Ausfall", {{"SRNummer", "S1"}, {"DatumVon", "2024-02-10"}, {"DatumBis", "2024-02-10"}});
    insertRow(m, "SR_Ausfall", {{"SRNummer", "S2"}, {"DatumVon", "2024-03-01"}, {"DatumBis", "2024-03-02"}});
    // One row per day for each referee whose absence touches the month: S1, S12 and S'15%. S2 is
    // away only in March and gets no rows.
    EXPECT_EQ(FillMonthTable(2024, 2), 3 * 29);
    const QStringList r = rows("Test", "SRNummer, Schiri, Tag, Einsatz");
    // The blocks follow the names Adler, Lang, O'Brien, and day d of block k is at index 29 * k +
    // d - 1. Einsatz is 1 on a free day and 0 on a day of absence.
    EXPECT_EQ(r[0], "S1|Adler Anton|1|1");
    EXPECT_EQ(r[9], "S1|Adler Anton|10|0");
    EXPECT_EQ(r[29], "S12|Lang Lutz|1|0");
    EXPECT_EQ(r[29 + 28], "S12|Lang Lutz|29|0");
    // Index 60 is the third day of the third block. The absence ends on 3 February and that day
    // still counts as away; the 4th is free again.
    EXPECT_EQ(r[58 + 2], "S'15%|O'Brien Olaf|3|0");
    EXPECT_EQ(r[58 + 3], "S'15%|O'Brien Olaf|4|1");
    // No absence touches February 2023, so not even rows of free days are written.
    EXPECT_EQ(FillMonthTable(2023, 2), 0);
}

TEST_F(AppointmentPrints, AbsenceListAllOrCurrent)
{
    insertRow(masterDb(), "SR_Ausfall", {{"SRNummer", "S8"}, {"DatumVon", "2024-10-01"}, {"DatumBis", "2024-10-02"}, {"Grund", "Urlaub"}});
    // Two absences come from the fixture and one from the insert above. With false the given date
    // filters nothing, and the numbers are ordered as text, so S8 is last.
    EXPECT_EQ(FillAbsenceListTable(AbsenceOrder::Number, false, QDate(2024, 9, 7)), 3);
    EXPECT_EQ(rows("Temp", "SRNummer, Schiri, Verein, DatVon, DatBis, Grund"),
              QStringList({"S12|Lang Lutz|SC West|01.09.24|07.09.24|", "S13|Maier Max|SC West|01.09.24|06.09.24|",
                           "S8|Hahn Hans||01.10.24|02.10.24|Urlaub"}));
    // An absence stays as long as its end is not before the given day: S12 ends on the 7th itself
    // and is kept, S13 ended on the 6th and drops out, and S8 is kept although it lies in October.
    EXPECT_EQ(FillAbsenceListTable(AbsenceOrder::To, true, QDate(2024, 9, 7)), 2);
    EXPECT_EQ(FillAbsenceListTable(AbsenceOrder::Name, true, QDate(2030, 1, 1)), 0);
    // The table must exist even after a fill that found nothing, since the report reads it by
    // name.
    EXPECT_TRUE(db::tableExists(db::connection(Global().TempFilesDir), "Temp"));
}

TEST_F(AppointmentPrints, RequestsCarryTheChoicesAsFormulas)
{
    // Blank lines and carriage returns are dropped and the rest is joined again by single
    // newlines; longer text is cut at 250 characters.
    EXPECT_EQ(OverviewEndText("a\n\n  \nb\r\n"), "a\nb");
    EXPECT_EQ(OverviewEndText(QString(300, 'x')).size(), 250);
    EXPECT_EQ(OverviewEndText("  \n"), "");

    OverviewSettings s;
    s.choice = OverviewChoice::Club;
    s.clubKey = "V1";
    s.districtKey = "K1";
    s.periodText = "Spielzeit 2024/2025";
    // Each entry is the club key of one report run. With the club panel closed the chosen club is
    // the only run; with it open the passed list replaces that choice, and V1 is no longer
    // printed.
    EXPECT_EQ(OverviewRuns(s, {"V2", "V3", "V4"}), QStringList({"V1"}));
    s.clubPanelOpen = true;
    EXPECT_EQ(OverviewRuns(s, {"V2", "V3", "V4"}), QStringList({"V2", "V3", "V4"}));
    report::ReportRequest r = OverviewRequest(s, "V3");
    EXPECT_EQ(r.main.formula("Verein").toString(), "V3");
    // The district key is set but the choice is Club, so it must not narrow the report: a
    // criterion that is not in use is passed as "0".
    EXPECT_EQ(r.main.formula("Kreis").toString(), "0");
    EXPECT_EQ(r.main.formula("Schiri").toString(), "0");
    EXPECT_EQ(r.main.formula("Wechsel").toBool(), false);

    s.choice = OverviewChoice::District;
    EXPECT_EQ(OverviewRuns(s, {"V1"}), QStringList({"V1"}));
    r = OverviewRequest(s, "V1");
    EXPECT_EQ(r.main.formula("Kreis").toString(), "K1");
    EXPECT_EQ(r.main.formula("Verein").toString(), "V1");
    s.clubPanelOpen = false;
    // A district without the club panel still needs one run, so the list holds one empty key,
    // which the request turns into "0" for the club.
    EXPECT_EQ(OverviewRuns(s, {"V1"}), QStringList({""}));
    EXPECT_EQ(OverviewRequest(s, "").main.formula("Verein").toString(), "0");

    s.choice = OverviewChoice::Referee;
    s.refereeKey.clear(); // a district change without a new referee choice
    s.newPage = true;
    r = OverviewRequest(s, "");
    // An empty referee key stays empty and does not become "0", and the formula is still set. The
    // report thus keeps its referee criterion and does not drop it.
    EXPECT_EQ(r.main.formula("Schiri").toString(), "");
    EXPECT_TRUE(r.main.formulas.contains("Schiri"));
    EXPECT_EQ(r.main.formula("Wechsel").toBool(), true);

    EXPECT_EQ(DivisionRequest("x", ServedAs::Assistant).main.formula("EinsatzAls").toString(), "als Assistent");
    EXPECT_EQ(ClubRequest("x", ServedAs::Referee, HomeAway::Away).main.formula("EinsatzAls").toString(),
              "Einsätze als Schiedsrichter bei Auswärtsspielen eines Vereins");
    EXPECT_EQ(MonthRequest(2009, 3).main.formula("Termin").toString(), "März 2009");
    // Here the formula is left out altogether for an empty number, unlike the overview's empty
    // referee.
    EXPECT_FALSE(DataSheetRequest("").main.formulas.contains("SRNummer"));
    EXPECT_EQ(DataSheetRequest("S1").main.formula("SRNummer").toString(), "S1");
}

TEST_F(AppointmentPrints, EveryTemplateRendersItsTable)
{
    for (const char* t : {"VNX_SRUebEinsatz.RPT", "VNX_SREinsatzStaffel.RPT", "VNX_SREinsatzVerein.RPT", "VNX_SRDaten.RPT",
                          "VNX_SRAusfall.RPT", "VNX_SRAusfallListe.RPT"})
        copyShipped(QStringLiteral("Berichte/") + QLatin1String(t));
    insertRow(masterDb(), "SR_Ausfall", {{"SRNummer", "S1"}, {"DatumVon", "2024-09-03"}, {"DatumBis", "2024-09-04"}, {"Grund", "Urlaub"}});
    insertRow(masterDb(), "SR_Verein", {{"SRNummer", "S1"}, {"Verein", "V2"}});
    const QString out = programDir() + "Ausgabe";
    QDir().mkpath(out);
    // Makes runReport write its PDF into this folder, where the lambda below looks for it under
    // the template's name. The folder has to exist first.
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out));
    const auto print = [&](const report::ReportRequest& r) {
        EXPECT_TRUE(ui::runReport(r, nullptr)) << r.templateFile.toStdString();
        return pdfText(out + "/" + r.templateName() + ".pdf");
    };
    // The overview, division, club and absence fills all write the table Temp, so each has to be
    // printed before the next one runs.
    FillOverviewTable(season(), ServedAs::All);
    OverviewSettings s;
    s.periodText = "Spielzeit 2024/2025";
    s.choice = OverviewChoice::Referee;
    s.refereeKey = "S1";
    s.endText = "Gruß\nder Obmann";
    const QString overview = print(OverviewRequest(s, ""));
    EXPECT_TRUE(overview.contains("Adler, Anton"));
    EXPECT_TRUE(overview.contains("Assistent 1: Bauer Bernd"));
    EXPECT_FALSE(overview.contains("Claus")); // another referee
    EXPECT_TRUE(overview.contains("der Obmann"));
    FillDivisionTable(season(), ServedAs::All);
    EXPECT_TRUE(print(DivisionRequest("Spielzeit 2024/2025", ServedAs::All)).contains("Kreispokal"));
    FillClubTable(season(), ServedAs::All, HomeAway::Both);
    EXPECT_TRUE(print(ClubRequest("Spielzeit 2024/2025", ServedAs::All, HomeAway::Both)).contains("SC West"));
    // No fill comes before this one: the sheet shows the absence and the excluded club inserted at
    // the top of the test.
    const QString sheet = print(DataSheetRequest("S1"));
    EXPECT_TRUE(sheet.contains("Adler"));
    EXPECT_TRUE(sheet.contains("SV Süd")); // excluded club
    EXPECT_TRUE(sheet.contains("Urlaub"));
    EXPECT_FALSE(sheet.contains("Bauer"));
    FillMonthTable(2024, 9);
    const QString month = print(MonthRequest(2024, 9));
    EXPECT_TRUE(month.contains("September 2024"));
    // Lang Lutz is in the September table through the fixture's own absence, not through a row
    // added here.
    EXPECT_TRUE(month.contains("Lang Lutz"));
    FillAbsenceListTable(AbsenceOrder::Name, false, QDate(2024, 9, 7));
    EXPECT_TRUE(print(AbsenceListRequest()).contains("01.09.24"));
    // The variable belongs to the whole process and would otherwise steer the reports of later
    // tests too.
    qunsetenv("VNX_REPORT_DIR");
}

} // namespace
} // namespace vnx::test
