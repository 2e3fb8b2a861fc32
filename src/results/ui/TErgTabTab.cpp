/*
 * Displays the standings of a match day as a total, home or away table and prints them. m_day and
 * m_kind hold what is shown; the buttons and the day chooser change them and call showKind, which
 * picks the method that reads the rows and fills the lines. The line widgets are created once by
 * ZeilenAnlegen and reused for the three tables, so a table has to set or clear the cells another
 * one may have used. m_ranking, read in the constructor, decides how differences and points are
 * written. The first show event triggers FormActivate, which selects the opening day.
 */
#include "results/ui/TErgTabTab.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ReportRunner.h"
#include "results/ui/ResultsWindowHelpers.h"
#include "results/ui/TErgTabDruck.h"
#include "results/ui/TErgTabEntwick.h"
#include "results/ui/TErgTabEwig.h"
#include "results/ui/TErgTabManuell.h"
#include "ui_TErgTabTab.h"

#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStatusTipEvent>

namespace vnx::ui {

namespace {

// Width in pixels of a table line and of the panels around it; the cell positions in ZeilenAnlegen
// have to stay within it.
constexpr int kLineWidth = 800;

// A 13 x 12 triangle, pointing up or down.
QPixmap trianglePicture(bool up, const QColor& colour)
{
    QPixmap pm(13, 12);
    // A new pixmap has undefined content, so it is cleared before the triangle is drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (up) {
        path.moveTo(6.5, 0);
        path.lineTo(13, 12);
        path.lineTo(0, 12);
    } else {
        path.moveTo(0, 0);
        path.lineTo(13, 0);
        path.lineTo(6.5, 12);
    }
    path.closeSubpath();
    p.fillPath(path, colour);
    return pm;
}

void setBackground(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    // A plain child widget does not paint its palette background by itself; without this the
    // colour would not show.
    w->setAutoFillBackground(true);
}

// Turns the kind of a line into the colour stored for it in the global settings. White leaves the
// switch and takes the return at the end.
QColor lineColour(LineColour c)
{
    const GlobalContext& g = Global();
    switch (c) {
    case LineColour::PromotionPlayoff: return db::colorFromNumber(g.HtmlPromotionPlayoffBg);
    case LineColour::Promotion: return db::colorFromNumber(g.HtmlPromotedBg);
    case LineColour::Relegation: return db::colorFromNumber(g.HtmlRelegatedBg);
    case LineColour::RelegationPlayoff: return db::colorFromNumber(g.HtmlRelegationPlayoffBg);
    case LineColour::OwnClub: return db::colorFromNumber(g.HtmlOwnClubBg);
    case LineColour::White: break;
    }
    return Qt::white;
}

// Slots count from 1. For 0 or a slot beyond the loaded clubs the result is an empty text, so a
// standings row with such a slot can still be shown.
QString slotName(int slot)
{
    const auto& clubs = Global().PlanClubs;
    return slot > 0 && slot < int(clubs.size()) ? clubs[slot].Name : QString();
}

// Has the same bounds as slotName; the result is compared with the highlighted club when a line is
// coloured.
QString slotStammNr(int slot)
{
    const auto& clubs = Global().PlanClubs;
    return slot > 0 && slot < int(clubs.size()) ? clubs[slot].StammNr : QString();
}

} // namespace

TErgTabTab::TErgTabTab(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TErgTabTab>())
{
    ui->setupUi(this);
    setProperty("helpContext", 360);
    const GlobalContext& g = Global();

    // Has to come first: it sets the font of PnlTabelle, which the headings copy, and m_linePitch,
    // from which the panel height is computed.
    ZeilenAnlegen();
    ApplyCaptionColorsToPanel(ui->Panel2);
    for (QLabel* l : {ui->Label4, ui->Label5, ui->Label6, ui->Label7, ui->Label8, ui->lblDifferenz, ui->lblPunkte, ui->Label18})
        ApplyCaptionColorsToLabel(l);
    for (QLabel* l : {ui->Label4, ui->Label5, ui->Label6, ui->Label7, ui->Label8, ui->lblDifferenz, ui->lblPunkte})
        l->setFont(ui->PnlTabelle->font());
    // Image1 and Image2 stay hidden and serve as stores for the two pictures that TabelleAnzeigen
    // copies into the trend cells.
    ui->Image1->setPixmap(trianglePicture(true, QColor(0, 160, 0)));
    ui->Image2->setPixmap(trianglePicture(false, QColor(220, 0, 0)));
    ui->Image1->hide();
    ui->Image2->hide();
    QFont title = ui->lblTitel->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.3);
    ui->lblTitel->setFont(title);

    try {
        m_ranking = ReadPlanRanking(g.CurrentPlanID);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    setWindowTitle(QStringLiteral("T A B E L L E  -  ") + g.CurrentPlanName);
    ui->lblDifferenz->setText(DiffOrQuotHeading(m_ranking.byDifference));
    ui->lblPunkte->move(m_ranking.byDifference ? 708 : 728, ui->lblPunkte->y());
    // The club count is limited to the lines that exist. With 18 clubs and a pitch of 16 the table
    // is 18 * 16 + 1 = 289 pixels high.
    const int clubs = std::clamp(g.CurrentClubCount, 0, MaxLines);
    ui->PnlTabelle->resize(kLineWidth, clubs * m_linePitch + 1);
    // The content must reach down to the end of the table, so it is sized after PnlTabelle.
    ui->pnlInhalt->resize(kLineWidth, ui->PnlTabelle->y() + ui->PnlTabelle->height());
    // Stays off until enableManualOrder is called with true.
    ui->btnManuell->setEnabled(false);
    // Windows of later parts of the program.
    connect(ui->btnEwigeTabelle, &QToolButton::clicked, this, [this] { showModal(new TErgTabEwig(this), this); });
    connect(ui->btnDrucken, &QToolButton::clicked, this, [this] { showModal(new TErgTabDruck(this), this); });
    connect(ui->btnEntwick, &QToolButton::clicked, this, [this] { showModal(new TErgTabEntwick(this), this); });

    connect(ui->btnEnde, &QToolButton::clicked, this, &QDialog::reject);
    connect(ui->btnHilfe, &QToolButton::clicked, this, [] { ShowHelpTopic(360); });
    // The three buttons store the kind before drawing, so a later change of day or colour setting
    // keeps the chosen table.
    connect(ui->btnGesamt, &QToolButton::clicked, this, [this] {
        m_kind = kTotalTable;
        showKind();
    });
    connect(ui->btnHeim, &QToolButton::clicked, this, [this] {
        m_kind = kHomeTable;
        showKind();
    });
    connect(ui->btnAusw, &QToolButton::clicked, this, [this] {
        m_kind = kAwayTable;
        showKind();
    });
    connect(ui->chkFarbe, &QCheckBox::clicked, this, [this] { showKind(); });
    // Going back needs day 2 or later, so the shown day does not drop below 1. When there is no
    // result yet, m_day is 0 and the button does nothing.
    connect(ui->btnErsterSpTag, &QToolButton::clicked, this, [this] {
        if (m_day >= 2)
            goToDay(1);
    });
    connect(ui->btnSpTagZurueck, &QToolButton::clicked, this, [this] {
        if (m_day >= 2)
            goToDay(m_day - 1);
    });
    // Going forward ends at the last match day with a result, which is read at the click.
    connect(ui->btnSpTagVor, &QToolButton::clicked, this, [this] {
        if (m_day < Global().LastResultMatchday)
            goToDay(m_day + 1);
    });
    connect(ui->btnLetzterSpTag, &QToolButton::clicked, this, [this] {
        if (m_day < Global().LastResultMatchday)
            goToDay(Global().LastResultMatchday);
    });
    // Entry 0 is day 1. Setting the index in goToDay does not emit activated, so the table is not
    // drawn twice.
    connect(ui->SpTagCombo, &QComboBox::activated, this, [this](int index) {
        m_day = index + 1;
        showKind();
    });
    connect(ui->btnGesTab, &QToolButton::clicked, this, [this] { print(kTotalTable); });
    connect(ui->btnHeimTab, &QToolButton::clicked, this, [this] { print(kHomeTable); });
    connect(ui->btnAuswTab, &QToolButton::clicked, this, [this] { print(kAwayTable); });
    connect(ui->btnManuell, &QToolButton::clicked, this, &TErgTabTab::btnManuellClick);
    // Label18 is the title by which the match-day panel is dragged; eventFilter handles its mouse
    // events.
    ui->Label18->installEventFilter(this);
    ui->Label18->setCursor(Qt::SizeAllCursor);
    // Keeps the movable panel above its sibling widgets.
    ui->Panel3->raise();
}

TErgTabTab::~TErgTabTab() = default;

void TErgTabTab::enableManualOrder(bool enable)
{
    ui->btnManuell->setEnabled(enable);
}

// Builds the widgets of MaxLines table lines from one list of cells. The lines are kept in
// m_lines, where index 0 is place 1, and those beyond the club count are just hidden.
void TErgTabTab::ZeilenAnlegen()
{
    // Describes one column: the member of Line that receives the label, the base of its object
    // name, its position and its alignment. A new column needs an entry here and a member in Line.
    struct Cell {
        QLabel* Line::*member;
        const char* name;
        int left, width;
        Qt::Alignment align;
    };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Cell cells[] = {{&Line::platz, "lblPlatz", 6, 44, right},    {&Line::platzVor, "lblPlatzVor", 50, 26, right},
                          {&Line::trend, "imgTrend", 80, 16, left},    {&Line::verein, "lblVerein", 110, 210, left},
                          {&Line::spiele, "lblSpiele", 360, 30, right}, {&Line::gew, "lblGew", 420, 30, right},
                          {&Line::unent, "lblUnent", 460, 30, right},   {&Line::verl, "lblVerl", 500, 30, right},
                          {&Line::tore, "lblTore", 560, 40, right},     {&Line::gegen, "lblGegen", 600, 24, right},
                          {&Line::diff, "lblDiff", 660, 40, right},     {&Line::punkte, "lblPunkte", 710, 40, right},
                          {&Line::minus, "lblMinus", 750, 24, right}};
    const int clubs = Global().CurrentClubCount;
    // The place cells are wider to the left than the old ones: "10.    (" fits the font.
    QFont font = ui->PnlTabelle->font();
    font.setPixelSize(11);
    ui->PnlTabelle->setFont(font);
    ui->Panel2->setFont(font);
    // 0 means not measured yet; the first line sets it, and the later lines share its height and
    // pitch.
    int textHeight = 0;
    for (int i = 1; i <= MaxLines; ++i) {
        Line& line = m_lines[i - 1];
        auto* panel = new QWidget(ui->PnlTabelle);
        panel->setObjectName(QStringLiteral("Zeile_%1").arg(i));
        // Its own font: under a style sheet a child's inherited pixel size gives way to the
        // application's font.
        panel->setFont(font);
        setBackground(panel, Qt::white);
        line.panel = panel;
        for (const Cell& c : cells) {
            auto* l = new QLabel(panel);
            l->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(c.name)).arg(i));
            l->setAlignment(c.align);
            l->setTextFormat(Qt::PlainText);
            l->setAttribute(Qt::WA_TranslucentBackground);
            line.*c.member = l;
        }
        if (textHeight == 0) {
            // The lines are as high as their text in the font the look gives it.
            line.verein->ensurePolished();
            textHeight = std::max(13, line.verein->fontMetrics().height());
            m_linePitch = textHeight + 3;
        }
        panel->setGeometry(0, 1 + m_linePitch * (i - 1), kLineWidth, textHeight + 2);
        // A second pass over the cells, because the text height is known only after the labels of
        // the first line exist.
        for (const Cell& c : cells) {
            QLabel* l = line.*c.member;
            // The trend picture is 16 high; it sits a pixel higher so the line keeps its height.
            if (c.member == &Line::trend)
                l->setGeometry(c.left, 0, c.width, textHeight + 2);
            else
                l->setGeometry(c.left, 1, c.width, textHeight);
        }
        panel->setVisible(i <= clubs);
    }
}

// A window can be shown again after being hidden; m_activated limits the set-up to the first time.
// The panel is placed here because the size of the window is settled by now: 24 pixels from the
// right and 48 from the bottom, but not beyond the left or top edge.
void TErgTabTab::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        ui->Panel3->move(std::max(0, width() - ui->Panel3->width() - 24), std::max(0, height() - ui->Panel3->height() - 48));
        FormActivate();
    }
}

// Opens on the total table of the last match day with a result. Without one the chooser stays
// empty and m_day is 0.
void TErgTabTab::FormActivate()
{
    const int last = Global().LastResultMatchday;
    ui->SpTagCombo->clear();
    for (int d = 1; d <= last; ++d)
        ui->SpTagCombo->addItem(QString::number(d));
    if (last > 0)
        ui->SpTagCombo->setCurrentIndex(last - 1);
    m_day = last;
    m_kind = kTotalTable;
    TabelleAnzeigen();
}

// A kind other than home or away counts as the total table.
void TErgTabTab::showKind()
{
    if (m_kind == kAwayTable)
        AuswTabelleAnzeigen();
    else if (m_kind == kHomeTable)
        HeimTabelleAnzeigen();
    else
        TabelleAnzeigen();
}

// Moves the chooser along with the shown day. Callers pass a day from 1 to LastResultMatchday, so
// day - 1 is a valid entry.
void TErgTabTab::goToDay(int day)
{
    m_day = day;
    ui->SpTagCombo->setCurrentIndex(day - 1);
    showKind();
}

// Writes the cells that the three tables have in common. The kind selects which group of counters
// of the row is used; place, previous place and trend are left to the caller.
void TErgTabTab::fillCounters(Line& line, const StandingsRow& row, QChar kind)
{
    const StandingsGroup& g = row.group(kind);
    line.verein->setText(slotName(row.Verein));
    line.spiele->setText(QString::number(g.Spiele));
    line.gew->setText(QString::number(g.Gew));
    line.unent->setText(QString::number(g.Unent));
    line.verl->setText(QString::number(g.Verl));
    // The colon belongs to the left number, so the goals against can stand in a label of their
    // own.
    line.tore->setText(QString::number(g.Tore) + QStringLiteral(" :"));
    line.gegen->setText(QString::number(g.Gegen));
    line.diff->setText(DiffOrQuotText(g, m_ranking.byDifference));
    // The points come as two texts for two labels; the number of points for a win decides how they
    // are formed.
    const PointsTexts points = PointsCellTexts(g, m_ranking.threePoints);
    line.punkte->setText(points.Points);
    line.minus->setText(points.Minus);
}

// Shows the total table with places, previous places, trends and zone colours. The rows are read
// anew at each call, so places changed in the database appear.
void TErgTabTab::TabelleAnzeigen()
{
    const GlobalContext& g = Global();
    ui->lblTitel->setText(QStringLiteral("TABELLE - %1.Spieltag").arg(m_day));
    std::vector<StandingsRow> rows;
    try {
        rows = TotalStandings(g.CurrentPlanID, m_day);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    if (rows.empty())
        return;
    // Rows can exist without stored standings; the user then gets a message instead of a table.
    if (NoStandingsStored(rows)) {
        dialogs().error(QStringLiteral("Es wurden noch keine Tabellen gespeichert.\nDie Tabellenausgabe ist noch nicht möglich!"),
                        QStringLiteral("Tabellenausgabe"));
        return;
    }
    // The values are assigned by position, so their order must follow the members of TableZones.
    const TableZones zones{g.CurrentClubCount, g.PromotedCount, g.PromotionPlayoffCount, g.RelegatedCount, g.RelegationPlayoffCount};
    fillLines(rows, [&](Line& line, const StandingsRow& row, int n) {
        // With the colours switched off the line is white, for the highlighted club as well.
        const LineColour colour = ui->chkFarbe->isChecked() ? TotalLineColour(n, zones, IsOwnClub(slotStammNr(row.Verein), g.HighlightClubNo))
                                                             : LineColour::White;
        setBackground(line.panel, lineColour(colour));
        line.platz->setText(QStringLiteral("%1.    (").arg(n));
        line.platzVor->setText(QStringLiteral("%1.)").arg(row.PlatzVor));
        fillCounters(line, row, kTotalTable);
        // Compares the place now shown with the previous one. The picture is cleared when there is
        // no trend, since the line may still hold one from another day.
        switch (TrendOf(m_day, n, row.PlatzVor)) {
        case Trend::Up: line.trend->setPixmap(ui->Image1->pixmap()); break;
        case Trend::Down: line.trend->setPixmap(ui->Image2->pixmap()); break;
        case Trend::None: line.trend->clear(); break;
        }
        // Keeps the trend as a number too, so it can be read without comparing pictures.
        line.trend->setProperty("trend", int(TrendOf(m_day, n, row.PlatzVor)));
    });
}

void TErgTabTab::fillLines(const std::vector<StandingsRow>& rows, const std::function<void(Line&, const StandingsRow&, int)>& fill)
{
    int n = 1;
    for (const StandingsRow& row : rows) {
        if (row.Verein <= 0)
            continue;
        if (n > MaxLines)
            break;
        fill(m_lines[n - 1], row, n);
        ++n;
    }
}

void TErgTabTab::HeimTabelleAnzeigen()
{
    showHomeAway(kHomeTable);
}

void TErgTabTab::AuswTabelleAnzeigen()
{
    showHomeAway(kAwayTable);
}

// Shared by the home and the away table, which differ in title and counter group. These tables
// have no zones, so the highlighted club is the only coloured line.
void TErgTabTab::showHomeAway(QChar kind)
{
    const GlobalContext& g = Global();
    ui->lblTitel->setText((kind == kHomeTable ? QStringLiteral("HEIMTABELLE - %1.Spieltag") : QStringLiteral("AUSWÄRTSTABELLE - %1.Spieltag"))
                              .arg(m_day));
    std::vector<StandingsRow> rows;
    try {
        // Takes m_ranking along, unlike the total table, for which the plan and the day are
        // enough.
        rows = HomeAwayStandings(g.CurrentPlanID, m_day, kind, m_ranking);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    fillLines(rows, [&](Line& line, const StandingsRow& row, int n) {
        const bool own = ui->chkFarbe->isChecked() && IsOwnClub(slotStammNr(row.Verein), g.HighlightClubNo);
        setBackground(line.panel, lineColour(own ? LineColour::OwnClub : LineColour::White));
        line.platz->setText(QStringLiteral("%1.").arg(n));
        // Previous place and trend exist only in the total table. They are emptied because the
        // same labels may still show its values.
        line.platzVor->clear();
        line.trend->clear();
        line.trend->setProperty("trend", int(Trend::None));
        fillCounters(line, row, kind);
    });
}

// Fills the print table for one kind and runs the report on it. The report file is checked first,
// so nothing is written when it is missing.
void TErgTabTab::print(QChar kind)
{
    const GlobalContext& g = Global();
    const QString file = report::reportFile(QStringLiteral("VNX_TabGHA.RPT"));
    if (!QFile::exists(file)) {
        dialogs().error(QStringLiteral("Die Druckdatei ' VNX_TabGHA.RPT ' wurde nicht gefunden !"), QString());
        return;
    }
    m_printKind = kind;
    try {
        // The cursor object lives inside the try block, so it is already gone when the catch block
        // opens its message.
        WaitCursor wait;
        // The print always shows the last match day with a result, whatever day is shown.
        FillStandingsPrintTable(g.CurrentPlanID, g.LastResultMatchday, m_printKind, m_ranking);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    report::ReportRequest r(file, QStringLiteral("Abtuelle Tabelle"));
    // The report reads TempTab from the temporary directory, so the table must be filled before
    // the report runs.
    r.main.setTable(0, g.TempFilesDir, QStringLiteral("TempTab"));
    // One report file serves the three tables; this formula tells it which kind was printed.
    r.main.setFormula(QStringLiteral("Kenn"), QString(m_printKind));
    r.main.setFormula(QStringLiteral("Diff"), m_ranking.byDifference);
    r.main.setFormula(QStringLiteral("DreiPkt"), m_ranking.threePoints);
    r.main.setFormula(QStringLiteral("Staffelname"), g.CurrentPlanName);
    r.main.setFormula(QStringLiteral("Lizenznehmer"), g.SenderLine);
    runReport(r, this);
}

// The dialog may have stored new places, so the total table is read again once it is closed.
void TErgTabTab::btnManuellClick()
{
    showModal(new TErgTabManuell(this), this);
    TabelleAnzeigen();
}

// Closing removes the print table where there can be one. An error here is swallowed without a
// message, so it cannot keep the window open.
void TErgTabTab::done(int result)
{
    try {
        // No scratch database yet: nothing was printed, and none is made for the check.
        if (QFile::exists(db::databaseFile(Global().TempFilesDir)))
            DropStandingsPrintTable();
    } catch (const db::DbError&) {
        // A scratch table left behind is re-created by the next print.
    }
    QDialog::done(result);
}

// Qt sends status tips up through the parent widgets; the window shows them in its own status bar,
// and returning true ends their way here.
bool TErgTabTab::event(QEvent* e)
{
    if (e->type() == QEvent::StatusTip) {
        ui->StatusBar1->showMessage(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QDialog::event(e);
}

// Press, move and release on the title drag the panel, with m_dragging marking the time between.
// The press that starts a drag and the moves during it are consumed, while the release is passed
// on.
bool TErgTabTab::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ui->Label18) {
        // The match-day panel moves with its title, inside the window.
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton) {
                m_dragging = true;
                // The distance from the panel's corner to the pointer stays constant during the
                // drag. With the pointer at 500, 400 and the panel at 300, 200 it is 200, 200; a
                // move of the pointer to 520, 410 puts the panel at 320, 210. Global positions are
                // used because the title moves along with the panel, which would shift local ones.
                m_dragOffset = m->globalPosition().toPoint() - ui->Panel3->pos();
                return true;
            }
            break;
        }
        case QEvent::MouseMove:
            if (m_dragging) {
                const QPoint want = static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - m_dragOffset;
                // Keeps the panel inside the window: a width of 800 and a panel of 200 allow x
                // from 0 to 600. The inner max holds the upper bound at 0 when the panel is larger
                // than the window, as std::clamp needs a lower bound that does not exceed the
                // upper one.
                const int x = std::clamp(want.x(), 0, std::max(0, width() - ui->Panel3->width()));
                const int y = std::clamp(want.y(), 0, std::max(0, height() - ui->Panel3->height()));
                ui->Panel3->move(x, y);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            break;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace vnx::ui
