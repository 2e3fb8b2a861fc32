/*
 * Opens the window for a club's runs on a seeded division and checks its preselection, the colours
 * and hints of its three grids, the run labels, the printed report and the button that leads to
 * it. seed() has to come before the window is built, because it loads the plan the window opens
 * on. The club under test, FC Adler, has a win, a draw, a defeat, a postponed and an open match,
 * so each colour occurs and each run can be counted by hand.
 */
#include "common/ProgramFolder.h"
#include "core/PlanLoad.h"
#include "platform/db/Database.h"
#include "platform/ui/Modal.h"
#include "platform/ui/TStringAlignGrid.h"
#include "results/AllTimeSeed.h"
#include "results/StatisticsSeed.h"
#include "results/WindowTestKit.h"
#include "results/ui/TErgTabSerien.h"
#include "results/ui/TStartErgTab.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

using namespace vnx;
using namespace vnx::test;
using vnx::ui::TErgTabSerien;

namespace {

class SeriesWindow : public ReportWindowTest {
protected:
    // The loaded division is neither in the newest season nor first by name there.
    void seed()
    {
        // These two divisions are decoys: a window that took the newest season or the first name
        // in the list would end up in one of them and not in Kreisliga.
        seedAllTimePlan("2027/2028", "Aaa-Liga", {{1, "A1", "Anders"}});
        seedAllTimePlan("2026/2027", "Bezirksliga", {{1, "B1", "Bert"}});
        plan = seedAllTimePlan("2026/2027", "Kreisliga", {{1, "K1", "SV Birke"}, {2, "K2", "FC Adler"}, {3, "K3", "TuS Comet"}});
        // FC Adler: W at home, postponed away, D at home, L away; one open match.
        seedStatMatches(plan, {{1, 2, 1, 3, 1}, {2, 3, 2, -3, -3}, {3, 2, 3, 1, 1}, {4, 1, 2, 2, 0}, {5, 2, 1, -1, -1}});
        // Only match day 1 gets a date, which the sorting by date and the printed list both rely
        // on.
        db::exec(divisionDb(), "UPDATE Spielplan SET DatumAngesetzt = '2026-09-05' WHERE PlanID = ? AND Spieltag = 1", {plan});
        ASSERT_TRUE(LoadPlan(plan));
    }
    QString text(QWidget* w, const char* label) { return child<QLabel>(w, label)->text(); }
    // Turns the first row into letters by cell colour: green G, yellow U, red V, white for a match
    // without outcome, "#" for anything else. Column 0 holds the caption and is skipped.
    static QString row0(TStringAlignGrid* g)
    {
        QString s;
        for (int col = 1; col < g->columnCount(); ++col) {
            const QColor k = g->cellColor(col, 0);
            s += k == QColor(0, 255, 0) ? "G" : k == QColor(255, 255, 0) ? "U" : k == QColor(255, 0, 0) ? "V" : k == QColor(Qt::white) ? "-" : "#";
        }
        return s;
    }
    int plan = 0;
};

} // namespace

TEST_F(SeriesWindow, OpensOnTheLoadedDivisionAndColoursTheMatches)
{
    seed();
    TErgTabSerien w;
    EXPECT_EQ(w.windowTitle(), "Serien eines Vereins");
    EXPECT_EQ(child<QComboBox>(&w, "cmbSaison")->currentText(), "2026/2027");
    EXPECT_EQ(child<QComboBox>(&w, "cmbStaffel")->currentText(), "Kreisliga");
    EXPECT_EQ(child<QComboBox>(&w, "cmbVereine")->currentText(), "FC Adler"); // first by name
    EXPECT_EQ(text(&w, "lblVerein"), "FC Adler");
    auto* gg = child<TStringAlignGrid>(&w, "GG");
    auto* gh = child<TStringAlignGrid>(&w, "GH");
    auto* ga = child<TStringAlignGrid>(&w, "GA");
    EXPECT_EQ(gg->cell(0, 0), "Alle Spiele");
    EXPECT_EQ(ga->cell(0, 0), "Auswärtssp.");
    // The caption column and five matches.
    ASSERT_EQ(gg->columnCount(), 6);
    EXPECT_EQ(row0(gg), "G-UV-");
    // Each match cell also shows where the club played: at home on day 1, away on days 2 and 4.
    EXPECT_EQ(gg->cell(1, 0) + gg->cell(2, 0) + gg->cell(4, 0), "HAA");
    // Beyond the club's home (three) or away (two) matches: the header colour.
    EXPECT_EQ(row0(gh), "GU-##");
    EXPECT_EQ(row0(ga), "-V###");
    // Row 4 colours the unbeaten run and row 5 the winless one. The defeat in column 4 stays white
    // in row 4, while the draw in column 3 belongs to both runs and is green in one and red in the
    // other.
    EXPECT_EQ(gg->cellColor(4, 4), QColor(Qt::white));
    EXPECT_EQ(gg->cellColor(3, 4), QColor(0, 255, 0));
    EXPECT_EQ(gg->cellColor(3, 5), QColor(255, 0, 0));
    EXPECT_EQ(gg->cellHint(1, 0), "1. Spieltag, 05.09.2026, FC Adler - SV Birke     3 : 1");
    EXPECT_EQ(gg->cellHint(1, 4), "Serien ohne Niederlage");
    // Over all matches the postponed one is passed over; at away it ends nothing but holds no run.
    EXPECT_EQ(text(&w, "lblGesON"), "2 Spiele");
    EXPECT_EQ(text(&w, "lblGesOS"), "2 Spiele");
    // The home matches read GU-: win and draw make 2 unbeaten, the draw alone 1 winless. Away
    // there is only the defeat besides the postponed match, hence 0 and 1.
    EXPECT_EQ(text(&w, "lblHeimON"), "2 Spiele");
    EXPECT_EQ(text(&w, "lblHeimOS"), "1 Spiel");
    EXPECT_EQ(text(&w, "lblAuswON"), "0 Spiele");
    EXPECT_EQ(text(&w, "lblAuswOS"), "1 Spiel");

    // The hint of the cell under the mouse; over the window itself none.
    QMouseEvent move(QEvent::MouseMove, QPointF(gg->columnViewportPosition(1) + 5, 5), QPointF(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The event goes to the viewport, where an item view receives its mouse moves; the position is
    // five pixels into column 1 of the top row.
    QApplication::sendEvent(gg->viewport(), &move);
    EXPECT_EQ(text(&w, "lblHinweis"), gg->cellHint(1, 0));
    QMouseEvent away(QEvent::MouseMove, QPointF(1, 1), QPointF(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &away);
    EXPECT_EQ(text(&w, "lblHinweis"), "");

    // By date: the dated match day 1 comes after the undated ones.
    child<QRadioButton>(&w, "OptSort_1")->setChecked(true);
    EXPECT_EQ(row0(gg), "-UV-G");

    // Another club, another division.
    auto* clubs = child<QComboBox>(&w, "cmbVereine");
    clubs->setCurrentIndex(clubs->findText("TuS Comet"));
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // the test emits it to play that choice.
    Q_EMIT clubs->activated(clubs->currentIndex());
    EXPECT_EQ(text(&w, "lblVerein"), "TuS Comet");
    auto* divisions = child<QComboBox>(&w, "cmbStaffel");
    divisions->setCurrentIndex(divisions->findText("Bezirksliga"));
    Q_EMIT divisions->activated(divisions->currentIndex());
    EXPECT_EQ(text(&w, "lblVerein"), "Bert");
    // Bert has no matches, so only the caption column is left.
    EXPECT_EQ(gg->columnCount(), 1);
    EXPECT_EQ(text(&w, "lblGesON"), "0 Spiele");
}

TEST_F(SeriesWindow, PrintsTheMatchListAndTheRuns)
{
    seed();
    TErgTabSerien w;
    // Without the template: the message, the scratch table already written.
    child<QPushButton>(&w, "btnDrucken")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    EXPECT_EQ(box().shown[0].title, "Berichtdatei nicht gefunden");
    EXPECT_EQ(box().shown[0].text, "Die Berichtdatei \"" + Global().ReportDir + "VNX_Serien.RPT\" konnte nicht gefunden werden !");
    const QSqlDatabase temp = db::connection(Global().TempFilesDir);
    // rowid gives the order of writing, which has to be that of the match list. The last two
    // fields mark membership in the longest unbeaten and winless run: the win has only the first,
    // the defeat only the second, the draw both.
    QSqlQuery q = db::exec(temp, "SELECT Datum, Heim, Ausw, T1, T2, GUV, oNied, oSieg FROM Temp ORDER BY rowid");
    QStringList rows;
    while (q.next()) {
        QStringList f;
        for (int i = 0; i < 8; ++i)
            f << q.value(i).toString();
        rows << f.join('|');
    }
    EXPECT_EQ(rows, (QStringList{"05.09.2026|FC Adler|SV Birke|3|1|G|1|", "|TuS Comet|FC Adler|||||", "|FC Adler|TuS Comet|1|1|U|1|1",
                                 "|SV Birke|FC Adler|2|0|V||1", "|FC Adler|SV Birke|||||"}));

    // The record still holds the message about the template; without clearing it the assert after
    // the second print would fail.
    box().clear();
    copyShipped("Berichte/VNX_Serien.RPT");
    const QString out = programDir() + "Ausgabe";
    QDir().mkpath(out);
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out));
    child<QPushButton>(&w, "btnDrucken")->click();
    ASSERT_TRUE(box().shown.empty()) << box().texts().join('\n').toStdString();
    QProcess p;
    p.start("pdftotext", {"-layout", out + "/VNX_Serien.pdf", "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    // All white space is removed, line breaks included, so neighbouring cells and rows run
    // together and the expected texts are written the same way.
    const QString printed = QString::fromUtf8(p.readAllStandardOutput()).remove(QRegularExpression("\\s"));
    EXPECT_TRUE(printed.contains("SerieneinesVereins-FCAdlerKreisliga,Spielzeit2026/2027")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("1.05.09.2026FCAdlerSVBirke3:1G2.TuSCometFCAdler3.FCAdlerTuSComet1:1U4.SVBirkeFCAdler2:0V5.FCAdlerSVBirke"))
        << printed.toStdString();
    // The same six runs as on the labels, in the order unbeaten and winless for all, home and away
    // matches.
    EXPECT_TRUE(printed.contains("AlleSpiele2Spiele2SpieleHeimspiele2Spiele1SpielAuswärtsspiele0Spiele1Spiel")) << printed.toStdString();

    child<QPushButton>(&w, "btnEnde")->click();
    // The scratch table outlives the print and is dropped when the window is closed by its button.
    EXPECT_FALSE(db::tableExists(temp, "Temp"));
}

TEST_F(SeriesWindow, ResultsEntryOpensIt)
{
    seed();
    ui::TStartErgTab entry;
    auto* b = child<QToolButton>(&entry, "btnSerien");
    EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(windowsOpenedBy<TErgTabSerien>(b), 1);
}
