/*
 * Drives the print dialog for results and standings against a seeded database and checks its
 * controls, the print request it builds and the text of the finished PDF. seed() has to run before
 * a TErgTabDruck is constructed, because the window takes its divisions, ranges and option bits
 * from the database, the loaded plan and Global(). The tests then click child widgets by object
 * name and either record the report request or let the PDF be written and read back. The last test
 * needs no window and checks the bit helpers alone.
 */
#include "PlanSeed.h"
#include "StatsDivision.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "platform/report/Report.h"
#include "results/ResultsPrint.h"
#include "results/Standings.h"
#include "platform/ui/TStringAlignGrid.h"
#include "results/WindowTestKit.h"
#include "results/ui/TErgTabDruck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace vnx;
using namespace vnx::test;
using vnx::ui::TErgTabDruck;

namespace {

// In the 2026/2027 list the Bezirksliga (other) stands in row 1 and the loaded Kreisliga (plan) in
// row 2. The tests pass these row numbers to StaffellisteClick(), so another division or name in
// seed() can shift what they toggle.
class ResultsPrintWindow : public StatsDivisionTest {
protected:
    void TearDown() override
    {
        // The variable belongs to the whole process. Left set, it would send the reports of later
        // tests to the folder printPdf() chose.
        qunsetenv("VNX_REPORT_DIR");
        StatsDivisionTest::TearDown();
    }

    // The loaded "Kreisliga" (4 clubs, 3 days) and "Bezirksliga" of the same season (4 clubs), an
    // older season's "Kreisliga". Day 1 and 2 of the Kreisliga played, day 2 only by a valuation X:0.
    void seed()
    {
        seedDivision(4, 3);
        db::exec(divisionDb(), "UPDATE PlanID SET Aufsteiger = 1, Absteiger = 1 WHERE IDNr = ?", {plan});
        addMatch({1, 1, 2, score(3, 1), QDate(2026, 8, 15), "15:00"});
        addMatch({1, 3, 4, score(0, 0), QDate(2026, 8, 16), "11:00"});
        // The goals -7 and 0 are printed as X:0. Though no score was played, the match makes day 2
        // the last entered day of the Kreisliga.
        addMatch({2, 2, 3, ResultCopies::valued(-7, 0, 0, 2, 2, 0, 0, 3)});
        // Without a result this match leaves the last entered day at 2, while the day lists still
        // run to 3.
        addMatch({3, 4, 1});
        other = seedPlan(false, false);
        db::exec(divisionDb(), "UPDATE PlanID SET Bezeichnung = 'Bezirksliga', Spielzeit = '2026/2027', Vereine = 4, Spieltage = 4 WHERE IDNr = ?", {other});
        for (int s = 1; s <= 4; ++s)
            db::exec(divisionDb(), "INSERT INTO StVereine (PlanID, StaffNr, StammNr, Name) VALUES (?, ?, '0', ?)", {other, s, QString("Bezirk %1").arg(s)});
        // Results on days 1 and 4 make 4 the last entered day here, against 2 in the Kreisliga.
        // The number on the range button thus shows which divisions it was worked out from.
        seedScore(other, 1, 1, 2, 2, 2, 2);
        seedScore(other, 4, 3, 4, 1, 0, 2);
        const int old = seedPlan(false, false);
        db::exec(divisionDb(), "UPDATE PlanID SET Spielzeit = '2025/2026' WHERE IDNr = ?", {old});
        // Day 2 of the Kreisliga gets two rows, a regular date "S" and a catch-up date "N". A
        // report that joined both would print the day's match twice.
        for (auto [p, day, date, kind] : {std::tuple{plan, 1, QDate(2026, 8, 15), "S"}, {plan, 2, QDate(2026, 8, 22), "S"},
                                          {plan, 3, QDate(2026, 8, 29), "S"}, {plan, 2, QDate(2026, 8, 19), "N"},
                                          {other, 1, QDate(2026, 8, 16), "S"}, {other, 4, QDate(2026, 9, 6), "S"}})
            db::exec(divisionDb(), "INSERT INTO Termine (PlanID, Spieltag, Typ, Datum) VALUES (?, ?, ?, ?)", {p, day, kind, db::dateToDb(date)});
        CalcStandings(plan, 1, 2);
        CalcStandings(other, 1, 4);
        // Loading comes last so that the loaded plan has the values set by SQL above and the
        // window opens on the Kreisliga, not on a plan seeded after it.
        EXPECT_TRUE(LoadPlan(plan));
    }

    static QStringList items(QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // Switches from the loaded division to the marked ones, which enables the list. The tests do
    // this before they toggle rows.
    void chooseSelected(TErgTabDruck& w)
    {
        child<QRadioButton>(&w, "StaffelCheck_1")->click();
    }
    // Item 0 is the last entered day, 1 a range of match days and 2 a range of dates.
    void range(TErgTabDruck& w, int item)
    {
        child<QRadioButton>(&w, QByteArray("BereichCheck_" + QByteArray::number(item)).constData())->click();
    }
    QString printPdf(TErgTabDruck& w)
    {
        copyShipped("Berichte/VNX_ErgTab.RPT");
        const QString out = programDir() + "Ausgabe";
        // One test prints three times, so the folder is emptied first and pdfText() can find just
        // the report of this click. The variable must be set before the button is clicked, as the
        // report is written during the click.
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        qputenv("VNX_REPORT_DIR", QFile::encodeName(out));
        child<QPushButton>(&w, "btnDruck")->click();
        return pdfText(out, "VNX_ErgTab");
    }

    int other = 0;
};

} // namespace

TEST_F(ResultsPrintWindow, OptionBitsRoundTripThroughOpeningAndSaving)
{
    seed();
    for (const int bits : {0, 5, 6, 7}) {
        Global().ResultsPrintResults = bits;
        // The table bits are the complement of the result bits, for example 5 with 2, so a window
        // that mixed up the two values would fail.
        Global().ResultsPrintTable = 7 - bits;
        TErgTabDruck w;
        EXPECT_EQ(child<QCheckBox>(&w, "chkDatumZeit")->isChecked(), (bits & 1) != 0);
        EXPECT_EQ(child<QCheckBox>(&w, "chkHalbzeit")->isChecked(), (bits & 2) != 0);
        EXPECT_EQ(child<QCheckBox>(&w, "chkSpielnummer")->isChecked(), (bits & 4) != 0);
        EXPECT_EQ(child<QCheckBox>(&w, "chkTabPlatz")->isChecked(), ((7 - bits) & 1) != 0);
        EXPECT_EQ(child<QCheckBox>(&w, "chkTabDiff")->isChecked(), ((7 - bits) & 4) != 0);
        // Ticking the boxes while the window opens must not write a half-built value back to
        // Global().
        EXPECT_EQ(Global().ResultsPrintResults, bits);
        EXPECT_EQ(Global().ResultsPrintTable, 7 - bits);
    }
    // The loop leaves 7 and 0 in Global(). Unticking the box of bit 1 gives 7 - 1 = 6, and ticking
    // the box of bit 2 gives 0 + 2 = 2. Global() follows each click at once; the Ini row is read
    // after the save button.
    TErgTabDruck w;
    child<QCheckBox>(&w, "chkDatumZeit")->click();
    child<QCheckBox>(&w, "chkTabGUV")->click();
    EXPECT_EQ(Global().ResultsPrintResults, 6);
    EXPECT_EQ(Global().ResultsPrintTable, 2);
    child<QPushButton>(&w, "btnSpeichern")->click();
    EXPECT_EQ(db::scalar(masterDb(), "SELECT ErgTabErgCheck FROM Ini").toInt(), 6);
    EXPECT_EQ(db::scalar(masterDb(), "SELECT ErgTabTabCheck FROM Ini").toInt(), 2);

    // The output groups follow the mode.
    child<QRadioButton>(&w, "chkErg")->click();
    EXPECT_TRUE(child(&w, "grpErgebnisse")->isEnabled());
    EXPECT_FALSE(child(&w, "grpTabellen")->isEnabled());
    child<QRadioButton>(&w, "chkTab")->click();
    EXPECT_FALSE(child(&w, "grpErgebnisse")->isEnabled());
    EXPECT_TRUE(child(&w, "grpTabellen")->isEnabled());
}

TEST_F(ResultsPrintWindow, MarkingCountsAndRangesFollowTheMarkedDivisions)
{
    seed();
    TErgTabDruck w;
    auto* list = child<::TStringAlignGrid>(&w, "Staffelliste");
    auto* only = child<QCheckBox>(&w, "chkNurAktTabelle");
    EXPECT_EQ(items(child<QComboBox>(&w, "ComboBox1")), (QStringList{"2026/2027", "2025/2026"}));
    // Row 0 is the header, so the two divisions of 2026/2027 make three rows.
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->cell(0, 1), "Bezirksliga");
    EXPECT_EQ(w.markedPlans(), std::vector<int>{plan});
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(child<QLabel>(&w, "LblAnzAuswahl")->text(), "1");
    EXPECT_TRUE(only->isEnabled());
    // The valuation day counts as entered.
    EXPECT_EQ(child<QRadioButton>(&w, "BereichCheck_0")->text(), "letzter Erfassungsspieltag (2)");
    EXPECT_EQ(items(child<QComboBox>(&w, "cmbSpTagBis")), (QStringList{"1", "2", "3"}));
    // Catch-up dates are offered too.
    EXPECT_EQ(items(child<QComboBox>(&w, "cmbTerminVon")), (QStringList{"15.08.2026", "19.08.2026", "22.08.2026", "29.08.2026"}));
    EXPECT_FALSE(child(&w, "cmbSpTagVon")->isEnabled());

    // Ticked so that marking a second division has to clear it. Going back to one division below
    // enables the box again but does not restore the tick.
    only->setChecked(true);
    chooseSelected(w);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(items(child<QComboBox>(&w, "cmbSpTagBis")), (QStringList{"1", "2", "3", "4"})); // every plan
    // Space on the current division toggles it as a click does.
    w.show();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_Space);
    // The plans come back in list order, not in the order of marking: the Bezirksliga was marked
    // second but stands first.
    EXPECT_EQ(w.markedPlans(), (std::vector<int>{other, plan}));
    EXPECT_EQ(child<QLabel>(&w, "LblAnzAuswahl")->text(), "2");
    EXPECT_FALSE(only->isEnabled());
    EXPECT_FALSE(only->isChecked());
    EXPECT_EQ(child<QRadioButton>(&w, "BereichCheck_0")->text(), "letzter Erfassungsspieltag (4)");
    // The four Kreisliga dates and the two of the Bezirksliga have no day in common, which gives 4
    // + 2 = 6 entries.
    EXPECT_EQ(items(child<QComboBox>(&w, "cmbTerminBis")).size(), 6);
    // One row down is the Kreisliga; Space unmarks it and leaves the Bezirksliga as the one marked
    // division.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(only->isEnabled());
    EXPECT_FALSE(only->isChecked());

    // Another season marks by name and leaves the ranges alone.
    auto* season = child<QComboBox>(&w, "ComboBox1");
    season->setCurrentIndex(1);
    // Qt emits activated() for a choice by the user, not for setCurrentIndex(), so the test has to
    // send it itself.
    Q_EMIT season->activated(1);
    EXPECT_EQ(list->rowCount(), 2);
    EXPECT_EQ(child<QLabel>(&w, "LblAnzAuswahl")->text(), "1");
    EXPECT_EQ(child<QRadioButton>(&w, "BereichCheck_0")->text(), "letzter Erfassungsspieltag (4)");

    // Range item 0 goes back to the loaded division.
    range(w, 0);
    EXPECT_TRUE(child<QRadioButton>(&w, "StaffelCheck_0")->isChecked());
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(season->currentText(), "2026/2027");
    EXPECT_EQ(w.markedPlans(), std::vector<int>{plan});
}

TEST_F(ResultsPrintWindow, RefusalsAndTheMissingDateWarning)
{
    seed();
    // A match day row without a Datum is what triggers the warning once this division is marked.
    db::exec(divisionDb(), "INSERT INTO Termine (PlanID, Spieltag, Typ) VALUES (?, 2, 'S')", {other});
    report::ScopedReportRecorder rec;
    TErgTabDruck w;
    chooseSelected(w);
    // Drops what opening the window may have shown, so the counts below start at zero.
    box().clear();
    w.StaffellisteClick(2); // unmark the loaded plan: nothing marked
    EXPECT_TRUE(box().shown.empty());
    child<QPushButton>(&w, "btnDruck")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    EXPECT_EQ(box().shown[0].title, "Ergebnisse / Tabellen drucken");
    EXPECT_EQ(box().shown[0].text, "Es wurden keine Staffeln ausgewählt !!!\n\nMarkieren Sie mindestens eine Staffel.");
    EXPECT_TRUE(rec.requests.empty());

    // The warning comes on marking, before anything is printed. The undated row is left out of the
    // date list, which holds the two dates of the Bezirksliga.
    w.StaffellisteClick(1); // Bezirksliga has a day without a date
    ASSERT_EQ(box().shown.size(), 2u);
    EXPECT_EQ(box().shown[1].kind, MsgKind::Warning);
    EXPECT_TRUE(box().shown[1].text.startsWith("Es wurden nicht für alle Spieltage Spieltagtermine erfaßt.\n"));
    EXPECT_EQ(items(child<QComboBox>(&w, "cmbTerminVon")), (QStringList{"16.08.2026", "06.09.2026"}));
}

TEST_F(ResultsPrintWindow, RequestOfEachRangeKind)
{
    seed();
    db::exec(divisionDb(), "UPDATE StVereine SET Abzug = 3 WHERE PlanID = ? AND StaffNr = 2", {plan});
    db::exec(divisionDb(), "UPDATE StVereine SET Abzug = 1 WHERE PlanID = ? AND StaffNr = 4", {plan});
    // The deductions were written by SQL after seed() had loaded the plan, so it is loaded again
    // before the window opens.
    ASSERT_TRUE(LoadPlan(plan));
    // The value 3 sets the date and half-time bits, which reach the report as row layout 1 and
    // HzOpt true; the 5 arrives as TabAusgabe.
    Global().ResultsPrintResults = 3;
    Global().ResultsPrintTable = 5;
    report::ScopedReportRecorder rec;
    {
        TErgTabDruck w;
        child<QCheckBox>(&w, "chkNurAktTabelle")->setChecked(true);
        child<QPushButton>(&w, "btnDruck")->click();
        chooseSelected(w);
        w.StaffellisteClick(1);
        range(w, 1);
        // Index 1 is day 2. The upper end stays at the last day of the marked divisions, 4, which
        // gives the condition 2 to 4 checked below.
        child<QComboBox>(&w, "cmbSpTagVon")->setCurrentIndex(1);
        child<QRadioButton>(&w, "chkErg")->click();
        child<QPushButton>(&w, "btnDruck")->click();
        range(w, 2); // a date range leaves the marks
        chooseSelected(w);
        // The Bezirksliga is still marked from the second print, so this click unmarks it.
        w.StaffellisteClick(1);
        // With the Kreisliga alone, index 2 is 22.08.; with both divisions marked it would be
        // 19.08.
        child<QComboBox>(&w, "cmbTerminBis")->setCurrentIndex(2);
        child<QRadioButton>(&w, "chkTab")->click();
        child<QPushButton>(&w, "btnDruck")->click();
    }
    ASSERT_EQ(rec.requests.size(), 3u);
    const auto& day = rec.requests[0];
    EXPECT_TRUE(day.templateFile.endsWith("Berichte/VNX_ErgTab.RPT"));
    EXPECT_EQ(day.title, "Ergebnisse und Tabellen drucken");
    ASSERT_EQ(day.main.tables.size(), 5u);
    QStringList names;
    for (const auto& t : day.main.tables)
        names << t.table;
    EXPECT_EQ(names, (QStringList{"Spielplan", "PlanID", "StVereine", "StVereine", "Termine"}));
    EXPECT_EQ(day.main.selection.toString(),
              QString("Termine.Typ <> \"N\" AND PlanID.PlanTyp = \"S\" AND PlanID.IDNr IN [%1] AND Spielplan.Spieltag = 2").arg(plan));
    EXPECT_EQ(day.main.groups.at(0).field, "Spielplan.Spieltag");
    EXPECT_EQ(day.main.formula("Gruppe").toInt(), 0);
    EXPECT_EQ(day.main.formula("Ausgabe").toInt(), 2);
    EXPECT_EQ(day.main.formula("Zeile").toInt(), 1);
    EXPECT_EQ(day.main.formula("HzOpt").toBool(), true);
    // The ticked box limits the table to day 2. In the second request the value is 0, because
    // marking two divisions cleared the box.
    EXPECT_EQ(day.main.formula("aktuell").toInt(), 2);
    EXPECT_EQ(day.main.formula("geprueft").toBool(), false);
    const auto& sub = day.subreports.at(1);
    EXPECT_EQ(sub.tables.size(), 3u);
    EXPECT_EQ(sub.formula("TabAusgabe").toInt(), 5);
    EXPECT_EQ(sub.formula("Aufsteiger").toInt(), 1);
    EXPECT_EQ(sub.formula("AbzugText").toString(), "Verein 2: 3 Punkte Abzug, Verein 4: 1 Punkte Abzug");

    const auto& days = rec.requests[1];
    EXPECT_EQ(days.title, "Ergebnisse drucken");
    EXPECT_EQ(days.main.selection.toString(),
              QString("Termine.Typ <> \"N\" AND PlanID.PlanTyp = \"S\" AND PlanID.IDNr IN [%1, %2] AND Spielplan.Spieltag >= 2 AND "
                      "Spielplan.Spieltag <= 4")
                  .arg(other)
                  .arg(plan));
    EXPECT_EQ(days.main.formula("aktuell").toInt(), 0);
    EXPECT_EQ(days.subreports.at(1).formula("AbzugText").toString(), "");

    const auto& dates = rec.requests[2];
    EXPECT_EQ(dates.title, "Tabellen drucken");
    EXPECT_EQ(dates.main.groups.at(0).field, "Termine.Datum");
    EXPECT_EQ(dates.main.formula("Gruppe").toInt(), 2);
    EXPECT_TRUE(dates.main.selection.toString().endsWith("AND Termine.Datum >= Date(2026-08-15) AND Termine.Datum <= Date(2026-08-22)"))
        << dates.main.selection.toString().toStdString();
    // This request covers a single division with deductions, yet the text stays empty: among the
    // three prints it is filled just for the last entered day.
    EXPECT_EQ(dates.subreports.at(1).formula("AbzugText").toString(), "");
}

TEST_F(ResultsPrintWindow, PrintedResultsAndStandings)
{
    seed();
    Global().ResultsPrintResults = 1;
    Global().ResultsPrintTable = 7;
    TErgTabDruck w;
    // One day with its table below.
    QString text = printPdf(w);
    EXPECT_TRUE(box().shown.empty()) << box().texts().join("; ").toStdString();
    EXPECT_TRUE(text.contains("2. Spieltag")) << text.toStdString();
    EXPECT_TRUE(text.contains("Verein 2 - Verein 3 X:0")) << text.toStdString();
    EXPECT_FALSE(text.contains("Verein 1 - Verein 2"));
    // Verein 3 drew on day 1 and won day 2 by the valuation, which puts it first. The next check
    // makes sure the table stands below the results.
    EXPECT_TRUE(text.contains("1. Verein 3 (3.)")) << text.toStdString();
    EXPECT_LT(text.indexOf("Verein 2 - Verein 3"), text.indexOf("1. Verein 3"));

    // A day range of two divisions.
    chooseSelected(w);
    w.StaffellisteClick(1);
    range(w, 1);
    // Index 0 ends the range at day 1, so the Kreisliga's day 2 must vanish while both divisions
    // print their first day.
    child<QComboBox>(&w, "cmbSpTagBis")->setCurrentIndex(0);
    text = printPdf(w);
    EXPECT_TRUE(text.contains("1. Spieltag"));
    EXPECT_FALSE(text.contains("2. Spieltag"));
    EXPECT_TRUE(text.contains("Bezirksliga"));
    EXPECT_TRUE(text.contains("Bezirk 1 - Bezirk 2 2:2")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sa, 15.08.26 15:00 Verein 1 - Verein 2 3:1")) << text.toStdString();

    // A date range over the catch-up slot: only real match days, grouped by date.
    range(w, 2);
    chooseSelected(w);
    w.StaffellisteClick(1);
    child<QComboBox>(&w, "cmbTerminBis")->setCurrentIndex(2); // 15.08. .. 22.08.
    text = printPdf(w);
    EXPECT_TRUE(text.contains("Samstag, 15.08.2026")) << text.toStdString();
    EXPECT_TRUE(text.contains("Samstag, 22.08.2026"));
    EXPECT_FALSE(text.contains("19.08.2026"));
    EXPECT_EQ(text.count("Verein 2 - Verein 3"), 1); // the catch-up slot of day 2 adds no row
    // This match belongs to day 3, dated 29.08., and so lies beyond the end of the range.
    EXPECT_FALSE(text.contains("Verein 4 - Verein 1"));
}

TEST(ResultsPrintBits, RowLayoutFollowsDateAndNumberBits)
{
    // Bit 1 chooses the odd layout of a pair, bit 4 moves on to the second pair and bit 2 has no
    // effect: 5 gives 3, and 6 gives 4 just as 4 does.
    const int layout[8] = {2, 1, 2, 1, 4, 3, 4, 3};
    for (int bits = 0; bits < 8; ++bits) {
        EXPECT_EQ(ResultsRowLayout(bits), layout[bits]) << bits;
        EXPECT_EQ(BitsFromBoxes(BoxesFromBits(bits)), bits);
    }
}
