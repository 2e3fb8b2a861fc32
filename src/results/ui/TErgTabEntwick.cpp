/*
 * Draws the table places of one or two clubs over the match days, as bars and as lines, and
 * copies, saves, prints or inserts the picture. The place matrix is read once at construction;
 * Anzeige rebuilds both charts from it whenever clubs, days or bar colours change, while only one
 * chart is visible. Axis labels are thinned to the plot area each time it changes. The size chosen
 * with the scroll bar is kept apart from the size that fits the window, so a chart that had to
 * shrink can grow back.
 */
#include "results/ui/TErgTabEntwick.h"

#include "core/Global.h"
#include "core/Workspace.h"
#include "core/ui/UiRoutines.h"
#include "platform/ui/VerticalScroll.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "platform/report/Printable.h"
#include "platform/ui/ReportRunner.h"
#include "ui_TErgTabEntwick.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScreen>
#include <QTextDocument>
#include <QValueAxis>

namespace vnx::ui {

namespace {

const QString kBmpFilter = QStringLiteral("Bitmap-Dateien (*.bmp)");
// Both filter strings are also compared later to choose suffix and image format, so they must
// reach the dialog unchanged.
const QString kJpgFilter = QStringLiteral("JPEG-Dateien (*.jpg)");

// One chooser shared by all windows of this class. While it is empty, the real file dialog is
// used.
TErgTabEntwick::SaveChooser& saveOverride()
{
    static TErgTabEntwick::SaveChooser c;
    return c;
}

TErgTabEntwick::ColourChooser& colourOverride()
{
    static TErgTabEntwick::ColourChooser c;
    return c;
}

// Returns an empty string when the user cancels, and then leaves *filter as the caller set it.
QString chooseSaveFile(QWidget* parent, QString* filter)
{
    if (saveOverride())
        return saveOverride()(parent, filter);
    QFileDialog d(parent, QStringLiteral("Grafik speichern unter"), Global().ProgramDir, kBmpFilter + QStringLiteral(";;") + kJpgFilter);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(QStringLiteral("bmp"));
    // Keeps the suffix for names typed without one in step with the chosen file type.
    QObject::connect(&d, &QFileDialog::filterSelected, &d, [&d](const QString& f) { d.setDefaultSuffix(f == kJpgFilter ? QStringLiteral("jpg") : QStringLiteral("bmp")); });
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    *filter = d.selectedNameFilter();
    return d.selectedFiles().first();
}

QColor chooseColourOf(QWidget* parent, const QColor& current)
{
    if (colourOverride())
        return colourOverride()(parent, current);
    return QColorDialog::getColor(current, parent, QStringLiteral("Farbe auswählen"));
}


// The picture on a page: as large as it fits within 15 mm margins, at the top, centred.
class ChartPage : public report::PaintedReport {
public:
    // The page layout has no margins of its own; paint leaves the 15 mm itself.
    ChartPage(const QImage& image, QPageLayout::Orientation o)
        : PaintedReport(QStringLiteral("TErgTabEntwick"), QStringLiteral("Tabellenentwicklung"),
                        QPageLayout(QPageSize(QPageSize::A4), o, QMarginsF())),
          m_image(image)
    {
    }
    int pageCount() const override { return 1; }
    void paint(QPainter& p, int) const override
    {
        // Points become millimetres, and all positions below are in millimetres. Upright A4 is
        // about 210 by 297, which leaves 180 by 267. A picture of 673 by 433 then becomes about
        // 180 by 116, placed 15 from the left and top.
        const QSizeF paper = pageLayout().fullRectPoints().size() * (25.4 / 72.0);
        const QSizeF room(paper.width() - 30, paper.height() - 30);
        QSizeF size = QSizeF(m_image.size()).scaled(room, Qt::KeepAspectRatio);
        p.drawImage(QRectF(QPointF((paper.width() - size.width()) / 2, 15), size), m_image);
    }

private:
    QImage m_image;
};

} // namespace

// The property is the source of a panel's colour; the style sheet only displays it. Colours must
// therefore be set through setPanelColour, or the charts keep using the old one.
QColor panelColour(const QToolButton* panel)
{
    return panel->property("colour").value<QColor>();
}

void setPanelColour(QToolButton* panel, const QColor& c)
{
    panel->setProperty("colour", c);
    // The keys' mark stands out from the colour shown.
    const QString mark = c.lightness() < 128 ? QStringLiteral("white") : QStringLiteral("black");
    panel->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; border: 1px solid gray; } "
                                        "QToolButton:focus { border: 2px solid %2; }").arg(c.name(), mark));
}

void TErgTabEntwick::setSaveChooser(SaveChooser chooser)
{
    saveOverride() = std::move(chooser);
}

void TErgTabEntwick::setColourChooser(ColourChooser chooser)
{
    colourOverride() = std::move(chooser);
}

namespace {
// Runs before the window is constructed, as an argument of the delegating constructor. A database
// error is told, and the plan is then taken as it stands.
PositionChartPlan loadedPlan()
{
    try {
        InitWorkspace();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    return LoadedChartPlan();
}
} // namespace

TErgTabEntwick::TErgTabEntwick(QWidget* parent) : TErgTabEntwick(loadedPlan(), 350, {}, parent)
{
}

// Builds the window for any given plan. A non-empty insert target adds the button that hands the
// picture to it.
TErgTabEntwick::TErgTabEntwick(const PositionChartPlan& plan, int helpContext, InsertTarget insert, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint), ui(std::make_unique<Ui::TErgTabEntwick>()),
      m_plan(plan), m_insert(std::move(insert))
{
    ui->setupUi(this);
    setProperty("helpContext", helpContext);
    GlobalContext& g = Global();
    try {
        m_matrix = ReadPositionMatrix(m_plan.planId, m_plan.clubs, m_plan.days);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        // After a failed read the window still opens, with a default matrix in place of the data.
        m_matrix = PositionMatrix{};
    }
    if (m_insert) {
        auto* insertButton = new QPushButton(QStringLiteral("Grafik in Text einfügen"), ui->pnlSeite);
        insertButton->setObjectName(QStringLiteral("btnGrafikEinfuegen"));
        insertButton->setAutoDefault(false);
        ui->laySeite->insertWidget(ui->laySeite->indexOf(ui->btnKopieZwischenablage), insertButton);
        // Tab takes it where it stands, not after the form's controls.
        setTabOrder(ui->ScrollBar1, insertButton);
        connect(insertButton, &QPushButton::clicked, this, &TErgTabEntwick::btnGrafikEinfuegenClick);
    }
    // The side column is as wide as its widest caption, in every look; it scrolls up and down only.
    vnx::ui::scrollVerticallyOnly(ui->scrSeite);

    setPanelColour(ui->clrB1, QColor(255, 0, 0));
    setPanelColour(ui->clrB2, QColor(0, 255, 0));
    setPanelColour(ui->clrUeb, QColor(0, 0, 255));
    setPanelColour(ui->clrVStart, QColor(0, 255, 0));
    setPanelColour(ui->clrVEnde, db::colorFromNumber(0xFFD5D5));
    setPanelColour(ui->clrHG, QColor(255, 255, 255));

    // Charts: the same data as bars and as a line; places from the top.
    const auto setUpChart = [this](QChartView* view, QChart* chart, QValueAxis* places, QAbstractAxis* days, int clubs) {
        chart->setParent(view);
        view->setChart(chart);
        view->setRenderHint(QPainter::Antialiasing);
        places->setTitleText(QStringLiteral("Platz"));
        // Place 1 belongs at the top, so the axis runs downwards.
        places->setReverse(true);
        places->setLabelFormat(QStringLiteral("%d"));
        // Half a place of room at both ends, so place 1 and the last place show fully.
        places->setRange(0.5, std::max(clubs, 1) + 0.5);
        // With 18 clubs the range is 0.5 to 18.5. Ticks counted from anchor 1 still fall on whole
        // places, which ticks counted from the lower end would not.
        places->setTickType(QValueAxis::TicksDynamic);
        places->setTickAnchor(1);
        days->setTitleText(QStringLiteral("Spieltag"));
        chart->addAxis(places, Qt::AlignLeft);
        chart->addAxis(days, Qt::AlignBottom);
        // The labels an axis has room for follow the chart's size.
        connect(chart, &QChart::plotAreaChanged, this, [this] { fitLabels(); }, Qt::QueuedConnection);
    };
    m_bar = new QChart();
    m_line = new QChart();
    m_barPlaces = new QValueAxis;
    m_linePlaces = new QValueAxis;
    // The bars stand at 0, 1, ... for days 1, 2, ...; a day's label stands under its bar.
    m_barDays = new QCategoryAxis;
    // Labels stand on the value itself, not in the middle of an interval, so "1" can stand exactly
    // at 0.
    m_barDays->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_barDays->setGridLineVisible(false);
    m_lineDays = new QValueAxis;
    m_lineDays->setLabelFormat(QStringLiteral("%d"));
    m_lineDays->setTickType(QValueAxis::TicksDynamic);
    m_lineDays->setTickAnchor(1);
    m_lineDays->setTickInterval(1);
    // The axes join their charts here, before the series below attach to them; a series can only
    // attach to an axis its chart already has.
    setUpChart(ui->C1, m_bar, m_barPlaces, m_barDays, m_matrix.clubs);
    setUpChart(ui->CLinie, m_line, m_linePlaces, m_lineDays, m_matrix.clubs);
    m_bars = new QBarSeries;
    m_bars->setBarWidth(0.8);
    // The series has to be in the chart before it can be attached to the axes.
    m_bar->addSeries(m_bars);
    m_bars->attachAxis(m_barPlaces);
    m_bars->attachAxis(m_barDays);
    m_line1 = new QLineSeries;
    m_line2 = new QLineSeries;
    for (QLineSeries* s : {m_line1, m_line2}) {
        m_line->addSeries(s);
        s->attachAxis(m_linePlaces);
        s->attachAxis(m_lineDays);
        s->setPointsVisible(false);
        QPen pen = s->pen();
        pen.setWidth(3);
        s->setPen(pen);
    }

    // Clubs and match days.
    QStringList days;
    for (int d = 1; d <= m_matrix.days; ++d)
        days << QString::number(d);
    // Slots count from 1 and combo entries from 0, which is why the handlers below use i + 1.
    for (int slot = 1; slot <= m_plan.clubs; ++slot) {
        ui->cmbVereine1->addItem(m_plan.name(slot));
        ui->cmbVereine2->addItem(m_plan.name(slot));
    }
    ui->cmbVereine1->setCurrentIndex(ui->cmbVereine1->count() > 0 ? 0 : -1);
    // The second club is the second entry if there is one, otherwise the first; with no entries
    // the index becomes -1.
    ui->cmbVereine2->setCurrentIndex(ui->cmbVereine2->count() > 1 ? 1 : ui->cmbVereine2->count() - 1);
    ui->cmbSpTagVon->addItems(days);
    ui->cmbSpTagBis->addItems(days);
    ui->cmbSpTagVon->setCurrentIndex(days.isEmpty() ? -1 : 0);
    ui->cmbSpTagBis->setCurrentIndex(int(days.size()) - 1);
    // The starting choices are made before the signals are connected, so no handler runs on a
    // half-built window. What the handlers would do, such as hiding the line chart, is done by
    // hand here.
    ui->chkVerein2->setChecked(true);
    ui->chkBalken->setChecked(true);
    ui->CLinie->hide();
    ui->chkVerlauf->setChecked(true);
    ui->cmbVerlaufAusricht->setCurrentIndex(2);
    ui->cmbLegendeAusricht->setCurrentIndex(0);
    ui->chkLegendeSichtbar->setChecked(true);
    ui->clrHG->setEnabled(false);
    ui->lblHG->setEnabled(false);
    for (QWidget* w : findChildren<QGroupBox*>())
        w->setStyleSheet(QStringLiteral("QGroupBox::title { color: %1; }").arg(g.CaptionFontColor.isValid() ? g.CaptionFontColor.name() : QStringLiteral("black")));

    // The new name must be set by retitle first, since Anzeige takes the bar set's name from the
    // line series.
    connect(ui->cmbVereine1, &QComboBox::activated, this, [this](int i) {
        m_club1 = i + 1;
        retitle();
        Anzeige();
    });
    connect(ui->cmbVereine2, &QComboBox::activated, this, [this](int i) {
        m_club2 = i + 1;
        retitle();
        Anzeige();
    });
    connect(ui->chkVerein2, &QCheckBox::clicked, this, [this] { Anzeige(); });
    connect(ui->cmbSpTagVon, &QComboBox::activated, this, [this] { Anzeige(); });
    connect(ui->cmbSpTagBis, &QComboBox::activated, this, [this] { Anzeige(); });
    connect(ui->edUeberschrift, &QLineEdit::textEdited, this, [this](const QString& t) { setHeading(t); });
    // Redrawing replaces a typed heading with the standard one; Enter puts the text still standing
    // in the field back.
    connect(ui->edUeberschrift, &QLineEdit::returnPressed, this, [this] { setHeading(ui->edUeberschrift->text()); });
    connect(ui->btnUeberschriftLoeschen, &QPushButton::clicked, this, [this] { setHeading(QString()); });
    connect(ui->chkBalken, &QRadioButton::toggled, this, [this](bool on) {
        ui->C1->setVisible(on);
        ui->CLinie->setVisible(!on);
    });
    connect(ui->chkVerlauf, &QRadioButton::toggled, this, [this] { applyBackground(); });
    connect(ui->cmbVerlaufAusricht, &QComboBox::activated, this, [this] { applyBackground(); });
    connect(ui->cmbLegendeAusricht, &QComboBox::activated, this, [this] { applyLegend(); });
    // Anzeige follows because it decides which legend markers are visible.
    connect(ui->chkLegendeSichtbar, &QCheckBox::clicked, this, [this] {
        applyLegend();
        Anzeige();
    });
    connect(ui->ScrollBar1, &QScrollBar::valueChanged, this, [this] { applySize(); });
    for (QToolButton* panel : {ui->clrB1, ui->clrB2, ui->clrUeb, ui->clrVStart, ui->clrVEnde, ui->clrHG})
        connect(panel, &QToolButton::clicked, this, [this, panel] { chooseColour(panel); });
    connect(ui->btnKopieZwischenablage, &QPushButton::clicked, this, &TErgTabEntwick::btnKopieZwischenablageClick);
    connect(ui->btnBildSpeichern, &QPushButton::clicked, this, &TErgTabEntwick::btnBildSpeichernClick);
    connect(ui->btnDruck, &QPushButton::clicked, this, [this] { print(false); });
    connect(ui->btnDruckQuer, &QPushButton::clicked, this, [this] { print(true); });
    connect(ui->btnHilfe, &QPushButton::clicked, this, [helpContext] { ShowHelpTopic(helpContext); });
    connect(ui->btnEnde, &QPushButton::clicked, this, &QDialog::reject);

    // The viewport's resize events reach eventFilter, which fits the chart to the new room.
    ui->scrChart->viewport()->installEventFilter(this);
    ui->layChart->setContentsMargins(0, 0, 0, 0);
    // Room the window has beyond the side column goes to the chart.
    ui->mainLayout->setStretch(0, 1);
    ui->mainLayout->setStretch(1, 0);

    // applySize sets m_chosen, which sizeHint needs for the resize at the end. As the window is
    // not visible yet, applySize does not resize it itself. retitle comes before Anzeige, which
    // reads the series names.
    applyBackground();
    applyLegend();
    applySize();
    retitle();
    Anzeige();
    // Opens as large as the chart and the side column ask; the opener bounds it by the screen.
    resize(sizeHint());
}

TErgTabEntwick::~TErgTabEntwick() = default;

// Copying, saving, printing and inserting all take the chart that is on show.
QChartView* TErgTabEntwick::visibleChart() const
{
    return ui->chkBalken->isChecked() ? ui->C1 : ui->CLinie;
}

// Both charts get the heading, so switching between bars and lines keeps it.
void TErgTabEntwick::setHeading(const QString& text)
{
    for (QChart* c : {m_bar, m_line})
        c->setTitle(text);
    // A heading wider than the chart shows shortened; its whole text is at hand.
    for (QChartView* v : {ui->C1, ui->CLinie})
        v->setToolTip(text);
}

void TErgTabEntwick::retitle()
{
    m_line1->setName(m_plan.name(m_club1));
    m_line2->setName(m_plan.name(m_club2));
}

// Rebuilds the series of both charts from the matrix and the current choices, then sets the
// standard heading. It reads no data from the database.
void TErgTabEntwick::Anzeige()
{
    const bool two = ui->chkVerein2->isChecked();
    const QString from = ui->cmbSpTagVon->currentText();
    const QString to = ui->cmbSpTagBis->currentText();
    // A first day after the last is passed on as chosen.
    m_lineDays->setMin(from.toInt());
    m_lineDays->setMax(to.toInt());
    // Day d has its bar at d - 1, and half a slot is added at either end. Days 5 to 10 give the
    // range 3.5 to 9.5 around bars at 4 to 9.
    if (!from.isEmpty() && !to.isEmpty())
        m_barDays->setRange(from.toInt() - 1.5, to.toInt() - 0.5);
    fitLabels();

    // Clearing the bar series also deletes its sets, so new ones are made below; the two line
    // series stay and lose only their points.
    m_bars->clear();
    m_line1->clear();
    m_line2->clear();
    const QColor c1 = panelColour(ui->clrB1);
    const QColor c2 = panelColour(ui->clrB2);
    // Adds the whole season whatever range is chosen; the axis range does the cropping. Leaving
    // out early days here would move the bars, since a bar's position is its index in the set.
    const auto addClub = [this](int slot, const QColor& colour, QLineSeries* line) {
        auto* set = new QBarSet(line->name());
        QLinearGradient grad(0, 0, 1, 0);
        // The gradient then spans each bar from its left to its right edge, whatever its size in
        // pixels.
        grad.setCoordinateMode(QGradient::ObjectBoundingMode);
        grad.setColorAt(0, colour.darker(140));
        grad.setColorAt(0.5, colour.lighter(130));
        grad.setColorAt(1, colour.darker(140));
        set->setBrush(grad);
        set->setPen(Qt::NoPen);
        // Days without a place keep an empty slot: no bar there.
        for (int d = 1; d <= m_matrix.days; ++d)
            *set << m_matrix.at(slot, d);
        m_bars->append(set);
        line->setColor(colour);
        for (const QPointF& p : PositionPoints(m_matrix, slot))
            line->append(p);
    };
    addClub(m_club1, c1, m_line1);
    if (two)
        addClub(m_club2, c2, m_line2);
    for (QChart* c : {m_bar, m_line}) {
        // The second line series stays in its chart even when it is empty, so its marker must be
        // hidden when one club is shown. This comes after the sets are added because the bar
        // chart's markers belong to them.
        const QList<QLegendMarker*> markers = c->legend()->markers();
        for (int i = 0; i < markers.size(); ++i)
            markers[i]->setVisible(i == 0 || two);
    }
    setHeading(two ? QStringLiteral("Tabellenentwicklung %1 / %2").arg(m_plan.name(m_club1), m_plan.name(m_club2))
                   : QStringLiteral("Tabellenentwicklung %1").arg(m_plan.name(m_club1)));
}

namespace {
// A label's box as the chart measures it: a text item without margin.
QSizeF labelBox(const QFont& font, const QString& text)
{
    QGraphicsTextItem item;
    item.document()->setDocumentMargin(0);
    item.setFont(font);
    item.setHtml(text);
    return item.boundingRect().size();
}
// What the chart adds to a label along its axis: 4 px on either side of a day; a place, on the
// upright axis that reaches above and below the plot, needs less (measured: a label of 14 px is
// whole at 17.75 px a place and cut at 17.1).
constexpr double kDayPadding = 8;
constexpr double kPlacePadding = 4;
} // namespace

// Chooses how many places and days to skip between labels so that they do not overlap. Each step
// comes from the plot length, the number of values and the size of the label for the highest
// number plus padding.
void TErgTabEntwick::fitLabels()
{
    const int from = ui->cmbSpTagVon->currentText().toInt();
    const int to = ui->cmbSpTagBis->currentText().toInt();
    const int days = to - from + 1;
    for (QChart* c : {m_bar, m_line}) {
        const QRectF plot = c->plotArea();
        // Before the first layout there is no plot area to divide; plotAreaChanged calls this
        // again once there is one.
        if (plot.isEmpty())
            continue;
        QValueAxis* places = c == m_bar ? m_barPlaces : m_linePlaces;
        const QFont font = places->labelsFont();
        const int placeStep = AxisLabelStep(plot.height(), m_matrix.clubs, labelBox(font, QString::number(m_matrix.clubs)).height() + kPlacePadding);
        // Changed only when different, because a new step can alter the plot area, which leads
        // back to this method.
        if (places->tickInterval() != placeStep)
            places->setTickInterval(placeStep);
        // A missing first day or a reversed range has no labels to compute, so the day axis keeps
        // those it has.
        if (from < 1 || days < 1)
            continue;
        const int dayStep = AxisLabelStep(plot.width(), days, labelBox(font, QString::number(to)).width() + kDayPadding);
        if (c == m_line) {
            // Anchoring at the first chosen day gives that day a label: from day 3 with step 2 the
            // labels are 3, 5, 7.
            if (m_lineDays->tickAnchor() != from || m_lineDays->tickInterval() != dayStep) {
                m_lineDays->setTickAnchor(from);
                m_lineDays->setTickInterval(dayStep);
            }
            continue;
        }
        QStringList labels;
        for (int d = from; d <= to; d += dayStep)
            labels << QString::number(d);
        // Nothing to do when labels and start are the same; rebuilding them would lay the chart
        // out again for no gain.
        if (labels == m_barDays->categoriesLabels() && m_barDays->startValue() == from - 1.5)
            continue;
        // All old labels go before new ones are added, since a category axis accepts neither a
        // label it already has nor a value below its last one. The loop runs over a copy of the
        // list, so removing does not disturb it.
        for (const QString& l : m_barDays->categoriesLabels())
            m_barDays->remove(l);
        // The start has to lie below the first label's value. From day 5 it is 3.5, and the label
        // "5" follows at 4, under its bar.
        m_barDays->setStartValue(from - 1.5);
        for (const QString& l : labels)
            m_barDays->append(l, l.toInt() - 1);
    }
}

// Applies the background and the heading's colour and font to both charts, and enables only the
// controls that belong to the chosen kind of background.
void TErgTabEntwick::applyBackground()
{
    const bool gradient = ui->chkVerlauf->isChecked();
    ui->cmbVerlaufAusricht->setEnabled(gradient);
    for (QWidget* w : {static_cast<QWidget*>(ui->clrVStart), static_cast<QWidget*>(ui->clrVEnde), static_cast<QWidget*>(ui->lblStart),
                       static_cast<QWidget*>(ui->lblEnde), static_cast<QWidget*>(ui->lblAusricht)})
        w->setEnabled(gradient);
    ui->clrHG->setEnabled(!gradient);
    ui->lblHG->setEnabled(!gradient);
    QBrush brush(panelColour(ui->clrHG));
    if (gradient) {
        // The panel "Ende" is where the gradient starts, "Start" where it ends.
        const QColor first = panelColour(ui->clrVEnde);
        const QColor last = panelColour(ui->clrVStart);
        // The points are fractions of the chart's area, with (0, 0) at the top left, so (0, 1) to
        // (0, 0) runs from bottom to top. The radial radius of 0.75 reaches just past the corners,
        // which lie about 0.71 from the centre. The case order must match the entries of
        // cmbVerlaufAusricht.
        QGradient grad;
        switch (ui->cmbVerlaufAusricht->currentIndex()) {
        case 0: grad = QLinearGradient(0, 1, 0, 0); break;
        case 1: grad = QLinearGradient(0, 1, 1, 0); break;
        case 2: grad = QRadialGradient(0.5, 0.5, 0.75); break;
        case 3: grad = QLinearGradient(0, 0, 1, 1); break;
        case 4: grad = QLinearGradient(0, 0, 1, 0); break;
        case 5: grad = QLinearGradient(1, 0, 0, 0); break;
        default: grad = QLinearGradient(0, 0, 0, 1); break;
        }
        grad.setCoordinateMode(QGradient::ObjectBoundingMode);
        grad.setColorAt(0, first);
        grad.setColorAt(1, last);
        brush = QBrush(grad);
    }
    const QColor title = panelColour(ui->clrUeb);
    for (QChart* c : {m_bar, m_line}) {
        c->setBackgroundBrush(brush);
        c->setTitleBrush(title);
        QFont f = c->titleFont();
        f.setPointSize(12);
        f.setBold(true);
        c->setTitleFont(f);
    }
}

void TErgTabEntwick::applyLegend()
{
    // The order must match the entries of cmbLegendeAusricht. The clamp below turns "no
    // selection", -1, into the first one, right.
    static const Qt::Alignment where[] = {Qt::AlignRight, Qt::AlignLeft, Qt::AlignTop, Qt::AlignBottom};
    const bool visible = ui->chkLegendeSichtbar->isChecked();
    ui->cmbLegendeAusricht->setEnabled(visible);
    ui->lblAnordnung->setEnabled(visible);
    const int i = std::clamp(ui->cmbLegendeAusricht->currentIndex(), 0, 3);
    for (QChart* c : {m_bar, m_line}) {
        c->legend()->setVisible(visible);
        c->legend()->setAlignment(where[i]);
    }
}

void TErgTabEntwick::applySize()
{
    const int pos = ui->ScrollBar1->value();
    // Position 100 means 673 by 433. Whole-number division drops fractions, so position 50 gives
    // 336 by 216.
    m_chosen = QSize(pos * 673 / 100, pos * 433 / 100);
    fitChart();
    // sizeHint depends on m_chosen, so the layout has to be told that it changed.
    updateGeometry();
    if (!isVisible())
        return;
    // The window follows the chart, larger or smaller, within the screen less a window frame.
    QSize room = sizeHint();
    if (const QScreen* s = screen())
        room = room.boundedTo(s->availableGeometry().size() - QSize(8, 32));
    // The resize reaches the viewport, whose event calls fitChart again with the final room.
    resize(room.expandedTo(minimumSizeHint()));
}

// Shrinks the chart to the room there is, keeping its proportions, but never enlarges it beyond
// m_chosen. A chosen 673 by 433 in a room of 500 by 400 becomes 500 by 321. m_chosen itself is not
// changed, so a larger window brings the full size back.
void TErgTabEntwick::fitChart()
{
    const QSize room = ui->scrChart->viewport()->size();
    QSize size = m_chosen;
    if (!room.isEmpty() && (size.width() > room.width() || size.height() > room.height()))
        size = size.scaled(room, Qt::KeepAspectRatio);
    for (QChartView* v : {ui->C1, ui->CLinie})
        v->setFixedSize(size);
}

QSize TErgTabEntwick::sizeHint() const
{
    // The chart area's own hint stops far short of a chart; the chart's chosen size counts.
    const QMargins m = layout()->contentsMargins();
    const int frame = 2 * ui->scrChart->frameWidth();
    const QSize side = ui->scrSeite->sizeHint().expandedTo(ui->scrSeite->minimumSize());
    return QSize(m.left() + m_chosen.width() + frame + layout()->spacing() + side.width() + m.right(),
                 m.top() + std::max(m_chosen.height() + frame, side.height()) + m.bottom());
}

bool TErgTabEntwick::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->scrChart->viewport() && event->type() == QEvent::Resize)
        fitChart();
    // The event is passed on, so the viewport still handles its own resize.
    return QDialog::eventFilter(watched, event);
}

void TErgTabEntwick::chooseColour(QToolButton* panel)
{
    const QColor c = chooseColourOf(this, panelColour(panel));
    // A cancelled choice gives an invalid colour and changes nothing.
    if (!c.isValid())
        return;
    setPanelColour(panel, c);
    // Club colours are built into the bar sets and lines, so they need a redraw; the other panels
    // affect only background and heading.
    if (panel == ui->clrB1 || panel == ui->clrB2)
        Anzeige();
    else
        applyBackground();
}

// Draws the visible chart anew at the given scale instead of enlarging its pixels, so a larger
// picture stays sharp. Scale 3 turns a chart of 673 by 433 into an image of 2019 by 1299. The base
// is the size on screen, including any shrinking by fitChart.
QImage TErgTabEntwick::chartImage(double scale) const
{
    QChartView* view = visibleChart();
    QImage img(view->size() * scale, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    view->render(&p, QRectF(QPointF(0, 0), QSizeF(img.size())), view->rect());
    return img;
}

void TErgTabEntwick::btnKopieZwischenablageClick()
{
    QGuiApplication::clipboard()->setImage(chartImage());
    dialogs().information(QStringLiteral("Die Grafik wurde in die Zwischenablage kopiert !"), QStringLiteral("Grafik kopieren"));
}

void TErgTabEntwick::btnGrafikEinfuegenClick()
{
    // Straight into the document: the clipboard stays the user's.
    if (m_insert)
        m_insert(chartImage());
    accept();
}

void TErgTabEntwick::btnBildSpeichernClick()
{
    // Bitmap applies if the chooser returns a file without setting the filter.
    QString filter = kBmpFilter;
    QString file = chooseSaveFile(this, &filter);
    if (file.isEmpty())
        return;
    const bool jpeg = filter == kJpgFilter;
    const QString ext = jpeg ? QStringLiteral(".jpg") : QStringLiteral(".bmp");
    // Only a name without any suffix gets one: "Kurve" becomes "Kurve.jpg", while "Kurve.png"
    // stays as typed. The format follows the filter, not the name.
    if (!file.endsWith(ext, Qt::CaseInsensitive) && QFileInfo(file).suffix().isEmpty())
        file += ext;
    const QImage img = chartImage();
    // JPEG is written with quality 90; -1 leaves the setting to the image writer.
    if (!img.save(file, jpeg ? "JPG" : "BMP", jpeg ? 90 : -1))
        dialogs().error(QStringLiteral("Die Grafik konnte nicht als \"%1\" gespeichert werden.").arg(QDir::toNativeSeparators(file)),
                        QStringLiteral("Grafik speichern"));
}

void TErgTabEntwick::print(bool landscape)
{
    // This is a reference to a shared setting, so a landscape print changes it for other users too
    // until it is put back. Without landscape the orientation already set is used, which need not
    // be upright.
    QPageLayout::Orientation& printer = PrinterOrientation();
    const QPageLayout::Orientation before = printer;
    if (landscape)
        printer = QPageLayout::Landscape;
    // Built after the switch, because the page fixes its orientation on construction. Scale 3
    // gives the printer more detail than the screen size holds.
    ChartPage page(chartImage(3.0), printer);
    report::ShowOptions o;
    o.title = QStringLiteral("Tabellenentwicklung");
    o.toPrinter = true;
    try {
        runPainted(page, this, o);
    } catch (...) {
        // The setting is restored on this path too; the exception then goes on to the caller.
        printer = before;
        throw;
    }
    printer = before;
}

} // namespace vnx::ui
