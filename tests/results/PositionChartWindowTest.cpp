/*
 * Drives the chart window TErgTabEntwick through its own controls, found by object name, and
 * checks the bar and line charts, the saved pictures, the clipboard and the printed page. Plans
 * are seeded and their standings calculated before a window is built, since the window draws from
 * the loaded plan and the stored places. The tests share process-wide state, namely the report
 * directory variable, the save chooser and the clipboard; the fixture resets the first two after
 * each test.
 */
#include "PlanSeed.h"
#include "StatsDivision.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "platform/db/Database.h"
#include "results/PositionChart.h"
#include "results/Standings.h"
#include "results/ui/TErgTabEntwick.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QLegendMarker>
#include <QLineSeries>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QValueAxis>

using namespace vnx;
using namespace vnx::test;
using vnx::ui::TErgTabEntwick;

namespace {

class PositionChartWindow : public StatsDivisionTest {
protected:
    void TearDown() override
    {
        // Both settings outlive the window that used them. Clearing them here also covers a test
        // that a failed ASSERT ends early, and drops a chooser whose captured locals are gone.
        qunsetenv("VNX_REPORT_DIR");
        TErgTabEntwick::setSaveChooser({});
        StatsDivisionTest::TearDown();
    }

    // Four clubs, six match days, standings stored for all six, but days 5 and 6 not played.
    void seed()
    {
        plan = seedPlan(false, false);
        db::exec(divisionDb(), "UPDATE PlanID SET Spielzeit = '2026/2027', Vereine = 4, Spieltage = 6 WHERE IDNr = ?", {plan});
        seedFullSeason(plan, 4, 2);
        CalcStandings(plan, 1, 6);
        // The results are cleared only after CalcStandings, so the places of days 5 and 6 stay in
        // Tabellen with no played match behind them. The plan is loaded last, when its rows are
        // final.
        db::exec(divisionDb(), "UPDATE Spielplan SET ToreV1 = -1, ToreV2 = -1 WHERE PlanID = ? AND Spieltag >= 5", {plan});
        ASSERT_TRUE(LoadPlan(plan));
    }
    int stored(int slot, int day)
    {
        // Reads the place from the table itself, so that the matrix is compared with a source of
        // its own.
        return db::scalar(divisionDb(), "SELECT Platz FROM Tabellen WHERE PlanID = ? AND Verein = ? AND Spieltag = ?", {plan, slot, day}).toInt();
    }
    static QLineSeries* line(TErgTabEntwick& w, int i)
    {
        // Series are in the order of the club boxes: 0 is the first club, 1 the second.
        return qobject_cast<QLineSeries*>(w.findChild<QChartView*>("CLinie")->chart()->series().at(i));
    }
    static QBarSeries* bars(TErgTabEntwick& w)
    {
        // Both clubs share one bar series, with a bar set for each club shown.
        return qobject_cast<QBarSeries*>(w.findChild<QChartView*>("C1")->chart()->series().at(0));
    }
    static int visibleMarkers(QChart* c)
    {
        int n = 0;
        for (QLegendMarker* m : c->legend()->markers())
            n += m->isVisible() ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(PositionChartWindow, MatrixStopsAtTheLastPlayedDayAndSkipsMissingPlaces)
{
    seed();
    // Has to happen before the window is built, because the matrix is checked without any further
    // reload.
    db::exec(divisionDb(), "DELETE FROM Tabellen WHERE PlanID = ? AND Verein = 1 AND Spieltag = 2", {plan});
    TErgTabEntwick w;
    const PositionMatrix& m = w.matrix();
    EXPECT_EQ(m.lastPlayedDay, 4);
    for (int slot = 1; slot <= 4; ++slot)
        for (int day = 1; day <= 6; ++day)
            EXPECT_EQ(m.at(slot, day), day <= 4 && !(slot == 1 && day == 2) ? stored(slot, day) : 0) << slot << "/" << day;
    EXPECT_GT(stored(1, 5), 0); // stored, but after the last played day

    // Day 2 has no place for club 1: no point, no bar.
    ASSERT_EQ(line(w, 0)->count(), 3);
    EXPECT_EQ(line(w, 0)->at(1), QPointF(3, m.at(1, 3)));
    EXPECT_EQ(line(w, 1)->count(), 4);
    ASSERT_EQ(bars(w)->count(), 2);
    EXPECT_EQ(bars(w)->barSets()[0]->at(1), 0);
    EXPECT_EQ(bars(w)->barSets()[1]->at(0), m.at(2, 1));

    // Place 1 at the top: the place axis runs downwards and shows every place.
    for (const char* chart : {"C1", "CLinie"}) {
        QChart* c = w.findChild<QChartView*>(chart)->chart();
        auto* places = qobject_cast<QValueAxis*>(c->axes(Qt::Vertical).at(0));
        ASSERT_TRUE(places);
        EXPECT_TRUE(places->isReverse());
        EXPECT_EQ(places->titleText(), "Platz");
        // The axis reaches a little beyond places 1 and 4, so neither sits on the edge, but stops
        // short of a fifth place that no club can hold.
        EXPECT_LT(places->min(), 1);
        EXPECT_GT(places->max(), 4);
        EXPECT_LT(places->max(), 5);
    }
    auto* days = qobject_cast<QValueAxis*>(w.findChild<QChartView*>("CLinie")->chart()->axes(Qt::Horizontal).at(0));
    // The day axis spans all six days of the plan, though the places end at day 4.
    EXPECT_EQ(days->min(), 1);
    EXPECT_EQ(days->max(), 6);
    auto* to = w.findChild<QComboBox*>("cmbSpTagBis");
    to->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, which Qt sends only for a choice by the user, so
    // the test emits it itself. Index 3 is day 4. The axis is read again through the same pointer,
    // so the window has to adjust the axis and not replace it.
    Q_EMIT to->activated(3);
    EXPECT_EQ(days->max(), 4);
}

TEST_F(PositionChartWindow, OneClubOrTwo)
{
    seed();
    TErgTabEntwick w;
    w.show();
    w.findChild<QRadioButton*>("chkLinie")->click();
    QChart* c = w.findChild<QChartView*>("CLinie")->chart();
    EXPECT_EQ(c->title(), "Tabellenentwicklung Verein 1 / Verein 2");
    EXPECT_EQ(visibleMarkers(c), 2);
    auto* second = w.findChild<QComboBox*>("cmbVereine2");
    // Index 3 is the fourth club. Title and line name must both follow, on the same chart object.
    second->setCurrentIndex(3);
    Q_EMIT second->activated(3);
    EXPECT_EQ(c->title(), "Tabellenentwicklung Verein 1 / Verein 4");
    EXPECT_EQ(line(w, 1)->name(), "Verein 4");

    // The box starts ticked, so this click takes the second club away. The charts react
    // differently: the line chart keeps its second series, emptied and without a legend marker,
    // while the bar chart loses the bar set.
    w.findChild<QCheckBox*>("chkVerein2")->click();
    EXPECT_EQ(c->title(), "Tabellenentwicklung Verein 1");
    EXPECT_EQ(visibleMarkers(c), 1);
    EXPECT_EQ(visibleMarkers(w.findChild<QChartView*>("C1")->chart()), 1);
    EXPECT_EQ(line(w, 1)->count(), 0);
    EXPECT_EQ(bars(w)->count(), 1);
}

TEST_F(PositionChartWindow, SavedPicturesKeepTheClipboard)
{
    seed();
    TErgTabEntwick w;
    QGuiApplication::clipboard()->setText("Notiz des Benutzers");
    const QString dir = programDir();
    struct Case {
        const char* file;
        const char* filter;
        bool line;
    };
    // The first name has no extension and gets .bmp from the chosen filter; the second already
    // ends in .jpg and stays as it is.
    for (const Case c : {Case{"bild", "Bitmap-Dateien (*.bmp)", false}, Case{"linie.jpg", "JPEG-Dateien (*.jpg)", true}}) {
        w.findChild<QRadioButton*>(c.line ? "chkLinie" : "chkBalken")->click();
        // The chooser stands in for the file dialog and returns the path without asking. It
        // captures the loop's case by reference, so it is set anew in each pass before the click.
        TErgTabEntwick::setSaveChooser([&](QWidget*, QString* filter) {
            *filter = c.filter;
            return dir + c.file;
        });
        w.findChild<QPushButton*>("btnBildSpeichern")->click();
        const QString saved = dir + (c.line ? "linie.jpg" : "bild.bmp");
        QImage img(saved);
        ASSERT_FALSE(img.isNull()) << saved.toStdString();
        // The picture is that of the chart selected by the radio button, at its size on screen.
        EXPECT_EQ(img.size(), w.visibleChart()->size());
        EXPECT_EQ(w.visibleChart()->objectName(), c.line ? "CLinie" : "C1");
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "Notiz des Benutzers");
    }
    // Cancelled: nothing saved, the clipboard as it was.
    TErgTabEntwick::setSaveChooser([](QWidget*, QString*) { return QString(); });
    w.findChild<QPushButton*>("btnBildSpeichern")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Notiz des Benutzers");
    EXPECT_TRUE(box().shown.empty());

    w.findChild<QPushButton*>("btnKopieZwischenablage")->click();
    // This is the first message of the test: neither saving nor cancelling shows one.
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Die Grafik wurde in die Zwischenablage kopiert !");
    EXPECT_EQ(box().shown[0].title, "Grafik kopieren");
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), w.visibleChart()->size());
}

TEST_F(PositionChartWindow, LandscapePrintRestoresThePrinterOrientation)
{
    seed();
    const QString out = programDir() + "Ausgabe";
    QDir().mkpath(out);
    // Set before printing, so that the report is written as a PDF into this folder, where its page
    // can be measured.
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out));
    TErgTabEntwick w;
    // Asks the external tool pdfinfo for the page size. If the tool or the file is missing, both
    // numbers are 0 and the comparisons below fail. Both prints use the same file name, so the
    // size has to be read before the next print.
    const auto pageSize = [&out] {
        QProcess p;
        p.start("pdfinfo", {out + "/TErgTabEntwick.pdf"});
        p.waitForFinished();
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        const QRegularExpressionMatch m = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+)").match(info);
        return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    };
    ASSERT_EQ(PrinterOrientation(), QPageLayout::Portrait);
    w.findChild<QPushButton*>("btnDruckQuer")->click();
    QSizeF page = pageSize();
    EXPECT_GT(page.width(), page.height());
    // Landscape holds for that one print: the orientation is back to portrait straight after, and
    // the next print comes out upright.
    EXPECT_EQ(PrinterOrientation(), QPageLayout::Portrait);
    w.findChild<QPushButton*>("btnDruck")->click();
    page = pageSize();
    EXPECT_LT(page.width(), page.height());
    EXPECT_TRUE(box().shown.empty()) << box().texts().join("; ").toStdString();
}

// A division of 16 clubs over 30 match days in a chart of its opening size: the chart has no room
// for every day, so it labels every second one; no label of either axis is cut to "...".
TEST_F(PositionChartWindow, AxisLabelsWholeAtTheOpeningSize)
{
    plan = seedPlan(false, false);
    db::exec(divisionDb(), "UPDATE PlanID SET Spielzeit = '2026/2027', Vereine = 16, Spieltage = 30 WHERE IDNr = ?", {plan});
    seedFullSeason(plan, 16, 2);
    CalcStandings(plan, 1, 30);
    ASSERT_TRUE(LoadPlan(plan));
    // The labels shown below the plot (days) or left of it (places), from the left and the top.
    const auto shown = [](QChartView* v, bool days) {
        const QRectF plot = v->chart()->plotArea();
        std::vector<std::pair<double, QString>> at;
        for (QGraphicsItem* it : v->scene()->items())
            if (auto* t = dynamic_cast<QGraphicsTextItem*>(it); t && t->isVisible() && !t->toPlainText().isEmpty()) {
                const QPointF c = t->sceneBoundingRect().center();
                // Labels are told apart by the position of their centre. The margin of 10 keeps a
                // label centred on the edge of the plot or slightly past it, and the axis titles
                // are dropped by their text.
                if (days ? c.y() > plot.bottom() && c.x() > plot.left() - 10 && t->toPlainText() != "Spieltag"
                         : c.x() < plot.left() && c.y() < plot.bottom() + 10 && t->toPlainText() != "Platz")
                    at.emplace_back(days ? c.x() : c.y(), t->toPlainText());
            }
        // The scene lists its items in stacking order, so they are sorted by position to read as
        // on screen.
        std::sort(at.begin(), at.end());
        QStringList out;
        for (const auto& a : at)
            out << a.second;
        return out;
    };
    const auto numbers = [](int from, int to, int step) {
        QStringList out;
        for (int i = from; i <= to; i += step)
            out << QString::number(i);
        return out;
    };
    TErgTabEntwick w;
    w.show();
    for (const char* button : {"chkBalken", "chkLinie"}) {
        w.findChild<QRadioButton*>(button)->click();
        // The chart settles its layout through the event loop, so events are handled before the
        // labels are read.
        QApplication::processEvents();
        QApplication::processEvents();
        QChartView* v = w.findChild<QChartView*>(button == std::string("chkBalken") ? "C1" : "CLinie");
        // Every second day from 1 gives 1, 3, and so on up to 29; day 30 has no label. A label cut
        // to "..." would not match its number.
        EXPECT_EQ(shown(v, true), numbers(1, 29, 2)) << button;
        EXPECT_EQ(shown(v, false), numbers(1, 16, 1)) << button;
    }
    // Days 1 to 10 leave room for every day.
    w.findChild<QRadioButton*>("chkBalken")->click();
    auto* to = w.findChild<QComboBox*>("cmbSpTagBis");
    // Index 9 is day 10, so ten labels remain where thirty had no room.
    to->setCurrentIndex(9);
    Q_EMIT to->activated(9);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(shown(w.findChild<QChartView*>("C1"), true), numbers(1, 10, 1));
}
