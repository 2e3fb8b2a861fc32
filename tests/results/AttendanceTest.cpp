/*
 * Checks the attendance figures of a division at three points: the functions that compute them,
 * the window that shows them, and the Zusch table and report that carry them to print. Each test
 * seeds its own division first and then compares results as strings, one per grid or table row, so
 * that content and order are tested together. The window is built after seeding, and its labels
 * and grids are found by object name. Averages come in two forms: cut to a whole number for
 * totals, rounded in the rows per club.
 */
#include "StatsDivision.h"
#include "core/ui/TVLComboBox.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "platform/ui/TStringAlignGrid.h"
#include "results/Attendance.h"
#include "results/ui/TErgTabZusch.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

using namespace vnx;
using namespace vnx::test;

namespace {

// Uses shownAverage(), which rounds, while average() on the figures cuts: 275 over 2 matches gives
// 138 here and 137 there.
QStringList clubRows(const std::vector<AttendanceClubRow>& rows)
{
    QStringList out;
    for (const AttendanceClubRow& r : rows)
        out << QString("%1 %2 %3 %4").arg(r.name).arg(r.total).arg(r.matches).arg(r.shownAverage());
    return out;
}

// Starts at row 1 because row 0 holds the headings, so a grid without data gives an empty list.
// Note that cell() takes the column before the row.
QStringList gridRows(const TStringAlignGrid* g)
{
    QStringList out;
    for (int r = 1; r < g->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->columnCount(); ++c)
            cells << g->cell(c, r);
        out << cells.join('|');
    }
    return out;
}

} // namespace

class AttendanceTest : public StatsDivisionTest {
protected:
    // findChild gives null for an unknown name, so the name must be that of a QLabel in the
    // window.
    QString label(QWidget& w, const char* name) { return w.findChild<QLabel*>(name)->text(); }
    QStringList zuschRows()
    {
        QStringList out;
        // The print table lies in the temporary folder's database, not in the division's. Ordering
        // by rowid returns the rows as they were written, so the sort order of the print is tested
        // too.
        QSqlQuery q = db::exec(db::connection(Global().TempFilesDir), "SELECT Verein, ZG, Spiele, Schnitt FROM Zusch ORDER BY rowid");
        // A null Schnitt becomes "-", which keeps it apart from an empty text or a zero.
        while (q.next())
            out << QString("%1|%2|%3|%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                             q.value(3).isNull() ? "-" : q.value(3).toString());
        return out;
    }
};

TEST_F(AttendanceTest, DivisionTruncatesWhileTheClubGridRounds)
{
    seedDivision(4, 6);
    // The leading numbers are match day, home club and away club; the last one is the attendance.
    addMatch({1, 1, 2, score(1, 0), {}, {}, {}, 150});
    addMatch({2, 1, 3, {}, {}, {}, {}, 125});
    addMatch({3, 4, 1}); // no attendance
    const AttendanceFigures f = DivisionAttendance(plan);
    EXPECT_EQ(f.total, 275);
    EXPECT_EQ(f.matches, 2);
    // 275 / 2 = 137.5 is cut to 137 here, while the club rows below show 138.
    EXPECT_EQ(f.average(), 137);
    // Rows come by falling average: 150, 137.5, 125. In this mode a match counts for both of its
    // clubs. Verein 4 has only the match without attendance and so gets no row.
    EXPECT_EQ(clubRows(ClubAttendance(plan, AttendanceMode::All)),
              QStringList({"Verein 2 150 1 150", "Verein 1 275 2 138", "Verein 3 125 1 125"}));
    EXPECT_EQ(clubRows(ClubAttendance(plan, AttendanceMode::Home)), QStringList({"Verein 1 275 2 138"}));
    EXPECT_EQ(clubRows(ClubAttendance(plan, AttendanceMode::Away)), QStringList({"Verein 2 150 1 150", "Verein 3 125 1 125"}));
    const auto home = ClubMatchesAttendance(plan, 1, false);
    ASSERT_EQ(home.size(), 2u);
    EXPECT_EQ(home[0].opponent, "Verein 2");
    EXPECT_EQ(FiguresOf(home).total, 275);
    EXPECT_EQ(FiguresOf(home).average(), 137);
    const auto away = ClubMatchesAttendance(plan, 1, true); // listed whatever its attendance
    ASSERT_EQ(away.size(), 1u);
    EXPECT_EQ(away[0].zuschauer, 0);
    // The match is listed but not counted, and with nothing counted the average is 0 rather than a
    // division by zero.
    EXPECT_EQ(FiguresOf(away).matches, 0);
    EXPECT_EQ(FiguresOf(away).average(), 0);
}

TEST_F(AttendanceTest, SameNamesFormOneGroupAndEqualAveragesGoByName)
{
    seedDivision(5, 6);
    renameClub(4, "Verein 2");
    renameClub(5, "Adler");
    // Clubs 2 and 4 now share a name and become one row: 100 + 300 = 400 over 2 matches, average
    // 200. Adler has 200 as well, so the name decides the order.
    addMatch({1, 2, 1, {}, {}, {}, {}, 100});
    addMatch({1, 4, 3, {}, {}, {}, {}, 300});
    addMatch({2, 5, 1, {}, {}, {}, {}, 200});
    EXPECT_EQ(clubRows(ClubAttendance(plan, AttendanceMode::Home)), QStringList({"Adler 200 1 200", "Verein 2 400 2 200"}));
}

TEST_F(AttendanceTest, NoAttendanceRecorded)
{
    seedDivision(4, 6);
    addMatch({1, 1, 2, score(1, 1)});
    addMatch({2, 3, 1});
    EXPECT_EQ(DivisionAttendance(plan).total, 0);
    EXPECT_EQ(DivisionAttendance(plan).average(), 0);
    EXPECT_TRUE(ClubAttendance(plan, AttendanceMode::All).empty());
    ui::TErgTabZusch w;
    EXPECT_EQ(label(w, "lblGesamtZusch"), "0");
    EXPECT_EQ(label(w, "lblGesamtSpiele"), "0");
    EXPECT_EQ(label(w, "lblGesSchnitt"), "0");
    // Only the heading row remains, as no club has a recorded attendance. The club grid below
    // still lists the home match, with its attendance cell empty.
    EXPECT_EQ(w.findChild<TStringAlignGrid*>("GGes")->rowCount(), 1);
    EXPECT_EQ(gridRows(w.findChild<TStringAlignGrid*>("GVerein")), QStringList({"Verein 2|1|"}));
    EXPECT_EQ(label(w, "LblVGesamt"), "0");
    EXPECT_EQ(label(w, "lblVSchnitt"), "0");
}

TEST_F(AttendanceTest, WindowViewsAndButtons)
{
    seedDivision(4, 6);
    renameClub(1, "Zeche");
    addMatch({1, 1, 2, score(1, 0), {}, {}, {}, 150});
    addMatch({2, 1, 3, {}, {}, {}, {}, 125});
    addMatch({3, 2, 1, {}, {}, {}, {}, 300});
    ui::TErgTabZusch w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Zuschauerstatistik - Kreisliga - Spielzeit: 2026/2027");
    auto* combo = w.findChild<TVLComboBox*>("cmbVereine");
    EXPECT_EQ(combo->itemText(0), "Zeche"); // slot order
    EXPECT_EQ(label(w, "lblTitel"), "Zeche");
    EXPECT_EQ(label(w, "lblStaffel"), "Kreisliga - alle Spiele");
    // 150 + 125 + 300 = 575, and 575 / 3 = 191.67 is cut to 191 here but rounded to 192 in the
    // grid row for Zeche.
    EXPECT_EQ(label(w, "lblGesamtZusch"), "575");
    EXPECT_EQ(label(w, "lblGesSchnitt"), "191");
    auto* ges = w.findChild<TStringAlignGrid*>("GGes");
    EXPECT_EQ(gridRows(ges), QStringList({"Verein 2|450|2|225", "Zeche|575|3|192", "Verein 3|125|1|125"}));
    // The club part opens with the home matches of the first club: opponent, match day,
    // attendance. Their sum is 275 and the cut average 137.
    EXPECT_EQ(gridRows(w.findChild<TStringAlignGrid*>("GVerein")), QStringList({"Verein 2|1|150", "Verein 3|2|125"}));
    EXPECT_EQ(label(w, "LblVGesamt"), "275");
    EXPECT_EQ(label(w, "lblVSchnitt"), "137");

    auto* heim = w.findChild<QToolButton*>("btnHeim");
    auto* gesamt = w.findChild<QToolButton*>("btnGesamt");
    heim->click();
    EXPECT_TRUE(heim->isChecked());
    EXPECT_FALSE(gesamt->isChecked());
    EXPECT_EQ(label(w, "lblStaffel"), "Kreisliga - Heimspiele");
    heim->click(); // up again: the same view, no button down
    EXPECT_FALSE(heim->isChecked());
    EXPECT_EQ(label(w, "lblStaffel"), "Kreisliga - Heimspiele");
    // In the home view a match counts for its host alone, so Verein 2 keeps the 300 and loses the
    // 150 from its away match.
    EXPECT_EQ(gridRows(ges), QStringList({"Verein 2|300|1|300", "Zeche|275|2|138"}));

    w.findChild<QToolButton*>("btnVereinAusw")->click();
    EXPECT_EQ(label(w, "Label5"), "Zuschauer (Auswärtsspiele)");
    EXPECT_EQ(gridRows(w.findChild<TStringAlignGrid*>("GVerein")), QStringList({"Verein 2|3|300"}));
    // The handler is called directly after the index is set. It must bring the club part back from
    // away to home matches; Verein 3 has none, so just the heading row is left.
    combo->setCurrentIndex(2);
    w.cmbVereineClick(2);
    EXPECT_EQ(label(w, "lblTitel"), "Verein 3");
    EXPECT_TRUE(w.findChild<QToolButton*>("btnVereinHeim")->isChecked());
    EXPECT_EQ(label(w, "Label5"), "Zuschauer (Heimspiele)");
    EXPECT_EQ(w.findChild<TStringAlignGrid*>("GVerein")->rowCount(), 1);

    // With no button down the division print sets no second title.
    report::ScopedReportRecorder rec;
    // The template has to be in place before printing, since a missing one ends the print with an
    // error message.
    copyShipped("Berichte/VNX_ZuschStat.RPT");
    w.btnDruckClick();
    ASSERT_EQ(rec.requests.size(), 1u);
    EXPECT_FALSE(rec.requests[0].main.formulas.contains("Titel2"));
    EXPECT_EQ(rec.requests[0].main.formula("Liga").toBool(), true);
    EXPECT_EQ(rec.requests[0].main.formula("ZuschG").toString(), "Zuschauer: 575");
    EXPECT_EQ(rec.requests[0].main.formula("SchnittG").toString(), "Schnitt: 191");
    EXPECT_EQ(rec.requests[0].main.formula("Staffel").toString(), "Kreisliga - Spielzeit 2026/2027");
    // Though no button is down, the table is filled from the view still on screen, the home
    // matches.
    EXPECT_EQ(zuschRows(), QStringList({"Verein 2|300|1|300", "Zeche|275|2|138"}));
}

TEST_F(AttendanceTest, AClubWithManyHomeMatchesShowsAndPrintsThemAll)
{
    seedDivision(31, 60);
    // Club 1 hosts clubs 2 to 31 on days 1 to 30, with attendances from 100 to 129.
    for (int i = 0; i < 30; ++i)
        addMatch({i + 1, 1, 2 + i, {}, {}, {}, {}, 100 + i});
    addMatch({40, 2, 1}); // away, no attendance
    copyShipped("Berichte/VNX_ZuschStat.RPT");
    QTemporaryDir out;
    // Sends the report output to the temporary folder, where pdfText looks for it. The variable is
    // cleared below because it would otherwise stay set for later tests in the same process.
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out.path()));
    ui::TErgTabZusch w;
    auto* club = w.findChild<TStringAlignGrid*>("GVerein");
    EXPECT_EQ(club->rowCount(), 31);
    // 435 is the sum 0 + 1 + ... + 29.
    EXPECT_EQ(label(w, "LblVGesamt"), QString::number(30 * 100 + 435));
    EXPECT_EQ(label(w, "lblVSpiele"), "30");
    EXPECT_EQ(label(w, "lblVSchnitt"), "114"); // 3435 / 30 = 114.5, cut
    w.btnDruckVereinClick();
    EXPECT_EQ(zuschRows().size(), 30);
    // In a club print ZG carries the match day and Schnitt the attendance of a single match,
    // whereas a division print puts the total and the average there.
    EXPECT_EQ(zuschRows().last(), "Verein 31|30|0|129");
    // Read before the next prints, which use the same report name.
    const QString clubText = pdfText(out.path(), "VNX_ZuschStat");
    w.findChild<QToolButton*>("btnVereinAusw")->click();
    w.btnDruckVereinClick();
    // The missing attendance is stored as null, not as 0.
    EXPECT_EQ(zuschRows(), QStringList({"Verein 2|40|0|-"}));
    w.btnDruckClick();
    const QString divisionText = pdfText(out.path(), "VNX_ZuschStat");
    qunsetenv("VNX_REPORT_DIR");
    EXPECT_TRUE(box().shown.empty()) << box().texts().join("\n").toStdString();

    EXPECT_TRUE(clubText.contains("Zuschauerstatistik - Verein 1")) << clubText.toStdString();
    EXPECT_TRUE(clubText.contains("Heimspiele")) << clubText.toStdString();
    EXPECT_TRUE(clubText.contains("Verein 31 30 129")) << clubText.toStdString();
    EXPECT_TRUE(clubText.contains("Zuschauer: 3435")) << clubText.toStdString();
    EXPECT_TRUE(clubText.contains("Schnitt: 114")) << clubText.toStdString();
    EXPECT_TRUE(divisionText.contains("alle Spiele (Heim- und Auswärtsspiele)")) << divisionText.toStdString();
    // The same 114.5 that the club total cuts to 114 is rounded to 115 in this row.
    EXPECT_TRUE(divisionText.contains("Verein 1 3435 30 115")) << divisionText.toStdString();
    EXPECT_TRUE(divisionText.contains("Kreisliga - Spielzeit 2026/2027")) << divisionText.toStdString();
}

TEST_F(AttendanceTest, MissingTemplateIsNamed)
{
    seedDivision(4, 6);
    addMatch({1, 1, 2, {}, {}, {}, {}, 150});
    // Taken away before the print so that the lookup of the template fails.
    QFile::remove(Global().ReportDir + "VNX_ZuschStat.RPT");
    report::ScopedReportRecorder rec;
    ui::TErgTabZusch w;
    w.btnDruckClick();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    EXPECT_EQ(box().shown[0].title, "Berichtdatei nicht gefunden");
    EXPECT_EQ(box().shown[0].text, "Die Berichtdatei \"" + Global().ReportDir + "VNX_ZUSCHSTAT.RPT\" konnte nicht gefunden werden !");
    EXPECT_TRUE(rec.requests.empty());
    EXPECT_EQ(zuschRows(), QStringList({"Verein 1|150|1|150", "Verein 2|150|1|150"})); // written before the check
}
