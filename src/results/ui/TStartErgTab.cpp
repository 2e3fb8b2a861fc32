/*
 * Lets the user enter the results of one match day of the loaded division and opens the tables,
 * statistics and prints that build on them. fill reads the division and builds one set of row
 * widgets, SpieltagAnzeigen loads a match day into them, and btnSpeichernClick hands their
 * contents to SaveMatchday. Typing passes through eventFilter and goalKey, which set the flags in
 * m_state for unsaved results and outdated standings. Because the row widgets are reused, going to
 * another day or division saves first. m_shown holds the content last loaded or stored, so that
 * typing which was undone is not stored on closing.
 */
#include "results/ui/TStartErgTab.h"

#include "core/Global.h"
#include "core/PlanLoad.h"
#include "core/Routines.h"
#include "core/Settings.h"
#include "core/ui/TqelEdit.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/ui/MenuKeys.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FieldColours.h"
#include "platform/ui/MoneyField.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PathLabel.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/RowKeys.h"
#include "results/HubPrints.h"
#include "results/ResultCodes.h"
#include "results/Standings.h"
#include "results/StandingsView.h"
#include "results/ui/ResultsWindowHelpers.h"
#include "results/ui/TErgTabAbzug.h"
#include "results/ui/TErgTabDruck.h"
#include "results/ui/TErgTabEntwick.h"
#include "results/ui/TErgTabMatrix.h"
#include "results/ui/TErgTabRest.h"
#include "results/ui/TErgTabSerien.h"
#include "results/ui/TErgTabTab.h"
#include "results/ui/TErgTabWertung.h"
#include "results/ui/TErgTabZusch.h"
#include "results/ui/TErgTabLigaStat.h"
#include "results/ui/TErgTabVereinStat.h"
#include "core/ui/WindowOpeners.h"
#include "ui_TStartErgTab.h"

#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpressionValidator>
#include <QTextCharFormat>
#include <QWidgetAction>

namespace vnx::ui {

namespace {

const QColor kWindowColour = db::colorFromNumber(0xFFD5D5);
// Besides the bars this is the colour of row fields that have no match on the day shown.
const QColor kBarColour = db::colorFromNumber(0xFFBBBB);
const QColor kMarkColour = db::colorFromNumber(0xAAFFFF);
const QColor kWhite = Qt::white;

// Column places of a row: left edge and width.
struct Col {
    int x, w;
};
// From the goals on, a column starts two pixels after the one before it ends, for example 436 + 41
// + 2 = 479. The last one ends at 766, which leaves the same two pixels up to kRowsWidth. A
// changed width therefore has to be carried through all columns to its right.
const Col cNr{0, 70}, cGoalsHome{436, 41}, cGoalsAway{479, 41},
    cCheck{522, 16}, cHalfHome{540, 29}, cHalfAway{571, 29}, cNote{602, 58}, cAttendance{662, 44}, cCosts{708, 58};
constexpr int kRowsWidth = 768;
constexpr int kRowHeight = 21;

// The date and the two club names between the number and the goals: the date takes the width
// its longest value needs, the names (cut where long) give up the same.
struct NameCols {
    Col date, home, away;
};
// Shares out the space from 72 to 434. With a date of 42 pixels, 316 remain for the names: the
// date stands at 72, home at 116 and away at 276, each name 158 wide. With a date of 45 the rest
// is 313, home gets 156 and away takes the odd pixel with 157.
NameCols nameCols(int dateWidth)
{
    constexpr int gap = 2;
    const int left = cNr.x + cNr.w + gap;
    const int right = cGoalsHome.x - gap;
    const int names = right - left - dateWidth - 2 * gap;
    const Col date{left, dateWidth};
    const Col home{date.x + date.w + gap, names / 2};
    const Col away{home.x + home.w + gap, right - home.x - home.w - gap};
    return {date, home, away};
}

const QString kDbErrorText = QStringLiteral("In der Spielplan-Datenbank ist ein Fehler aufgetreten!\nFühren Sie eine Datensicherung durch "
                                            "und senden Sie diese per EMail oder Diskette zur Überprüfung an den Hersteller!");

// A plain child widget does not paint its own window colour unless it fills its background, so the
// palette alone would show nothing.
void setBackground(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The text format is fixed to plain text so that a club name holding characters like < or &
// appears as it is and is not read as markup.
QLabel* makePanel(QWidget* parent, const QString& name, const Col& c, int y, Qt::Alignment align)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(c.x, y, c.w, kRowHeight);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(align | Qt::AlignVCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The validator is a child of the edit and is deleted with it. The pattern should also accept the
// empty text, since the fields are cleared often and an empty goal is a normal state.
TqelEdit* makeEdit(QWidget* parent, const QString& name, const Col& c, int y, const QString& pattern, bool bold)
{
    auto* e = new TqelEdit(parent);
    e->setObjectName(name);
    e->setGeometry(c.x, y, c.w, kRowHeight);
    e->setAlignment(TqelEdit::taCenter);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), e));
    e->setTextMargins(0, 0, 0, 0);
    if (bold) {
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
    }
    return e;
}

// The texts that stand in the home goal field in place of a score. X is not among them: it can
// stand in either goal field and must leave the other one as it is.
bool isCodeText(const QString& t)
{
    return t == QLatin1String("ausg.") || t == QLatin1String("verl.") || t == QLatin1String("Abbr.");
}

} // namespace

// The order counts: headings, menu and connections come first, then the column boxes, then fill.
// fill creates the rows, which need m_dateWidth, and ends up in applyColumns, which needs the
// headings.
TStartErgTab::TStartErgTab(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TStartErgTab>())
{
    ui->setupUi(this);
    setProperty("helpContext", 350);
    installEnterAsTab(this);
    setBackground(this, kWindowColour);
    for (QWidget* w : {static_cast<QWidget*>(ui->Panel26), static_cast<QWidget*>(ui->PnlLigaWaehlen), static_cast<QWidget*>(ui->Panel1)})
        setBackground(w, kBarColour);
    // lstPlanID stays hidden: it holds the plan numbers belonging to the names in lstStaffel, row
    // by row.
    ui->lstPlanID->hide();
    ui->Label2->hide();
    ui->Label3->hide();
    // pnlZeilen is the fixed frame through which the rows are seen, and Panel2 carries the rows
    // and may be taller. Scrolling moves Panel2 inside the frame.
    ui->pnlZeilen->setFixedSize(kRowsWidth, VisibleRows * RowPitch);
    ui->Panel2->setGeometry(0, 0, kRowsWidth, VisibleRows * RowPitch);
    {
        // Measured on a cell as the rows make it, in the look it takes on the rows' panel.
        std::unique_ptr<QLabel> probe(makePanel(ui->Panel2, QString(), Col{0, 0}, 0, Qt::AlignHCenter));
        probe->setText(QStringLiteral("29.05."));
        probe->ensurePolished();
        // 42 pixels is the least width. A font or style that needs more for a date like this
        // widens the column, and nameCols takes the difference from the club names.
        m_dateWidth = std::max(42, probe->sizeHint().width());
    }
    const NameCols named = nameCols(m_dateWidth);

    // Column headings.
    struct Heading {
        const char* name;
        const char* text;
        int x, w;
    };
    // The object names matter: applyColumns finds the four optional headings by them and uses the
    // result without a check.
    const Heading headings[] = {{"lblHSpielNr", "Spiel-Nr.", cNr.x, cNr.w},
                                {"lblHDatum", "Datum", named.date.x, named.date.w},
                                {"lblHHeim", "Heim", named.home.x, named.home.w},
                                {"lblHAusw", "Gast", named.away.x, named.away.w},
                                {"lblHEndergebnis", "Endergebnis", cGoalsHome.x - 3, 84},
                                {"lblHHalbzeit", "Halbzeit", cHalfHome.x - 2, 64},
                                {"lblHZusatz", "Zusatz", cNote.x, cNote.w},
                                {"lblHZuschauer", "Zusch.", cAttendance.x, cAttendance.w},
                                {"lblHSRKosten", "SR-Kosten", cCosts.x - 4, cCosts.w + 8}};
    for (const Heading& h : headings) {
        auto* l = new QLabel(QString::fromUtf8(h.text), ui->Panel3);
        l->setObjectName(QString::fromLatin1(h.name));
        l->setGeometry(h.x, 0, h.w, 18);
        l->setAlignment(Qt::AlignCenter);
    }

    // Menu.
    auto* bar = new QMenuBar(this);
    ui->mainLayout->setMenuBar(bar);
    // An entry passed with later set starts disabled and is noted in m_laterActions. Commands that
    // have a handler are enabled again further down.
    auto addAction = [this](QMenu* menu, const char* name, const QString& text, bool later) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        if (later) {
            a->setEnabled(false);
            m_laterActions.push_back(a);
        }
        return a;
    };
    QMenu* mErg = bar->addMenu(QStringLiteral("&Ergebnisse"));
    QAction* aSave = addAction(mErg, "mnuSpeichern", QStringLiteral("Ergebnisse &speichern"), false);
    aSave->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    addAction(mErg, "mnuDrucken", QStringLiteral("Ergebnisse / Tabellen &drucken"), true)->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    addAction(mErg, "mnuBericht", QStringLiteral("S&pielbericht"), true);
    mErg->addSeparator();
    QAction* aEnd = addAction(mErg, "mnuBeenden", QStringLiteral("&beenden"), false);
    QMenu* mTab = bar->addMenu(QStringLiteral("&Tabellen"));
    QAction* aCalc = addAction(mTab, "mnuTabelleBerechnen", QStringLiteral("&aktuelle Tabelle berechnen"), false);
    QAction* aAll = addAction(mTab, "mnuAlleTabellen", QStringLiteral("alle Tabellen &berechnen"), false);
    QAction* aShow = addAction(mTab, "mnuTabellen", QStringLiteral("&Tabellen"), false);
    addAction(mTab, "mnuEntwicklung", QStringLiteral("Tabellenent&wicklung"), true);
    addAction(mTab, "mnuMatrix", QStringLiteral("&Ergebnismatrix"), true);
    QMenu* mWert = bar->addMenu(QStringLiteral("&Wertung"));
    addAction(mWert, "mnuWertung", QStringLiteral("&Spielwertung"), true);
    addAction(mWert, "mnuUebWertung", QStringLiteral("Übersicht Spielwertungen drucken"), true);
    addAction(mWert, "mnuAbzug", QStringLiteral("&Punktabzug / Torkorrektur"), true);

    // The windows these buttons open are not part of the program yet.
    for (QWidget* b : {ui->btnRestProgramm, ui->btnWertung, ui->btnAbzug, ui->btnZuschStat,
                       ui->btnSRKosten, ui->btnMatrix, ui->btnSerien, ui->btnBericht})
        b->setEnabled(false);
    // Has to follow the menu, because it looks the actions up by object name. It also switches on
    // again the buttons it connects; of those just disabled, btnBericht is the one that can still
    // be off when the constructor ends.
    setupValuationCommands();

    // Results print (after saving) and the position chart.
    QAction* aDrucken = findChild<QAction*>(QStringLiteral("mnuDrucken"));
    QAction* aEntwick = findChild<QAction*>(QStringLiteral("mnuEntwicklung"));
    for (QAction* a : {aDrucken, aEntwick}) {
        a->setEnabled(true);
        std::erase(m_laterActions, a);
    }
    // btnSpeichernClick also returns true when there was nothing to save, so only a failed save
    // keeps the print window closed.
    const auto openPrint = [this] {
        if (btnSpeichernClick())
            showModal(new TErgTabDruck(this), this);
    };
    connect(ui->btnDrucken, &QToolButton::clicked, this, openPrint);
    connect(aDrucken, &QAction::triggered, this, openPrint);
    const auto openChart = [this] { showModal(new TErgTabEntwick(this), this); };
    connect(ui->btnEntwick, &QToolButton::clicked, this, openChart);
    connect(aEntwick, &QAction::triggered, this, openChart);

    // Remaining fixtures, results matrix, attendance statistics.
    QAction* aMatrix = findChild<QAction*>(QStringLiteral("mnuMatrix"));
    aMatrix->setEnabled(true);
    for (QWidget* b : {ui->btnRestProgramm, ui->btnMatrix, ui->btnZuschStat})
        b->setEnabled(true);
    ui->btnSerien->setEnabled(true);
    connect(ui->btnSerien, &QToolButton::clicked, this, [this] { showModal(new TErgTabSerien(this), this); });
    connect(ui->btnRestProgramm, &QToolButton::clicked, this, [this] { showModal(new TErgTabRest(this), this); });
    const auto openMatrix = [this] { showModal(new TErgTabMatrix(ui->StaffelLabel->text(), this), this); };
    connect(ui->btnMatrix, &QToolButton::clicked, this, openMatrix);
    connect(aMatrix, &QAction::triggered, this, openMatrix);
    // The statistics are read from the database, so typed attendances have to be stored before the
    // window is built.
    connect(ui->btnZuschStat, &QToolButton::clicked, this, [this] {
        if (btnSpeichernClick())
            showModal(new TErgTabZusch(this), this);
    });

    connect(ui->btnSpeichern, &QToolButton::clicked, this, [this] { btnSpeichernClick(); });
    connect(aSave, &QAction::triggered, this, [this] { btnSpeichernClick(); });
    connect(ui->btnTabelleBerechnen, &QToolButton::clicked, this, &TStartErgTab::btnTabelleBerechnenClick);
    connect(aCalc, &QAction::triggered, this, &TStartErgTab::btnTabelleBerechnenClick);
    connect(ui->btnAlleTabellenBerechnen, &QToolButton::clicked, this, &TStartErgTab::btnAlleTabellenBerechnenClick);
    connect(aAll, &QAction::triggered, this, &TStartErgTab::btnAlleTabellenBerechnenClick);
    // The statistics read stored standings: bring them up to date first.
    connect(ui->btnLigaStat, &QToolButton::clicked, this, [this] {
        btnAlleTabellenBerechnenClick();
        showModal(new TErgTabLigaStat(this), this);
    });
    connect(ui->btnVereinStat, &QToolButton::clicked, this, [this] {
        btnAlleTabellenBerechnenClick();
        showModal(new TErgTabVereinStat(this), this);
    });
    connect(ui->btnTabelleAnzeigen, &QToolButton::clicked, this, &TStartErgTab::btnTabelleAnzeigenClick);
    connect(aShow, &QAction::triggered, this, &TStartErgTab::btnTabelleAnzeigenClick);
    connect(ui->btnHilfe, &QToolButton::clicked, this, [] { ShowHelpTopic(350); });
    connect(ui->btnEnde, &QToolButton::clicked, this, &QDialog::reject);
    connect(aEnd, &QAction::triggered, this, &QDialog::reject);

    // goToDay takes its day unchecked, so the buttons keep it between 1 and the number of match
    // days themselves. At either end a click does nothing.
    connect(ui->btnErsterSptag, &QToolButton::clicked, this, [this] {
        if (m_state.CurrentDay > 1)
            goToDay(1);
    });
    connect(ui->btnSptagZurueck, &QToolButton::clicked, this, [this] {
        if (m_state.CurrentDay > 1)
            goToDay(m_state.CurrentDay - 1);
    });
    connect(ui->btnSpTagVor, &QToolButton::clicked, this, [this] {
        if (m_state.CurrentDay < Global().CurrentMatchdayCount)
            goToDay(m_state.CurrentDay + 1);
    });
    connect(ui->btnLetzterSpTag, &QToolButton::clicked, this, [this] {
        if (m_state.CurrentDay < Global().CurrentMatchdayCount)
            goToDay(Global().CurrentMatchdayCount);
    });
    // Item 0 of the list is match day 1. activated is sent for a choice by the user, not for
    // setCurrentIndex, so SpieltagAnzeigen can set the list without starting another change of
    // day.
    connect(ui->SpTagCombo, &QComboBox::activated, this, [this](int index) { goToDay(index + 1); });
    connect(ui->btnUp, &QToolButton::clicked, this, [this] {
        if (m_scroll > 0)
            scrollTo(m_scroll - 1);
    });
    // scrollTo stops at 0 but knows no upper end, so it is checked here. With 12 rows and room for
    // 9, position 3 would be the last.
    connect(ui->btnDown, &QToolButton::clicked, this, [this] {
        if (m_scroll < rowCount() - VisibleRows)
            scrollTo(m_scroll + 1);
    });

    connect(ui->btnDatumSpeichern, &QPushButton::clicked, this, &TStartErgTab::btnDatumSpeichernClick);
    connect(ui->btnDatumLoeschen, &QPushButton::clicked, this, &TStartErgTab::btnDatumLoeschenClick);
    connect(ui->btnZeitSpeichern, &QPushButton::clicked, this, &TStartErgTab::btnZeitSpeichernClick);
    connect(ui->btnZeitLoeschen, &QPushButton::clicked, this, &TStartErgTab::btnZeitLoeschenClick);
    connect(ui->btnKalender, &QToolButton::clicked, this, &TStartErgTab::btnKalenderClick);

    connect(ui->btnWaehlen, &QToolButton::clicked, this, &TStartErgTab::btnWaehlenClick);
    connect(ui->cmbSaison, &QComboBox::activated, this, [this] { fillDivisionList(); });
    // Loading a division is taking it: the keys walk the list, Enter or Space loads; Enter moves
    // on from every other control of this window.
    takeOnClickEnterOrSpace(ui->lstStaffel, [this](int row) { lstStaffelClick(row); });
    ui->lstStaffel->setProperty("ownEnter", true);

    for (QCheckBox* box : {ui->HzCheck, ui->ZusatzCheck, ui->ZuschauerCheck, ui->SchiriCheck})
        connect(box, &QCheckBox::toggled, this, &TStartErgTab::columnBoxClicked);
    // The right column is read from the top: the division choice, the day list, the column boxes.
    QWidget* const rightColumn[] = {ui->btnWaehlen, ui->cmbSaison, ui->lstStaffel, ui->SpTagCombo, ui->HzCheck,
                                    ui->ZusatzCheck, ui->ZuschauerCheck, ui->SchiriCheck};
    for (size_t i = 1; i < std::size(rightColumn); ++i)
        setTabOrder(rightColumn[i - 1], rightColumn[i]);

    // Opening.
    const EntryColumns cols = EntryColumnsFromBits(Global().ResultsViewMode);
    // The boxes are already connected at this point. columnBoxClicked ignores their signals while
    // m_creating is set, as there are no rows yet to refresh.
    ui->HzCheck->setChecked(cols.HalfTime);
    ui->ZusatzCheck->setChecked(cols.Note);
    ui->ZuschauerCheck->setChecked(cols.Attendance);
    ui->SchiriCheck->setChecked(cols.Costs);
    ApplyCaptionColorsToLabel(ui->StaffelLabel);
    ApplyCaptionColorsToLabel(ui->SpTagLabel);
    // The plan panel starts collapsed.
    ui->cmbSaison->hide();
    ui->lstStaffel->hide();
    fill();
    m_creating = false;
    // Ctrl+S and Ctrl+D work from the result fields too (Ctrl+D is a line edit's delete key).
    LetMenuKeysWin(this);
    // The close stores typed results: Escape asks first, unless the rows show again what was
    // loaded or stored (a goal typed and deleted).
    askBeforeClosingStores(this, {[this] { return m_state.ResultsToSave && shownDay() != m_shown; },
                                  [this] {
                                      // Giving up the typing also takes back the standings it made
                                      // pending. Standings that were already pending when the day
                                      // was shown or stored stay so, which m_standingsAtShown
                                      // remembers. done then finds nothing to save.
                                      m_state.ResultsToSave = false;
                                      m_state.StandingsPending = m_state.StandingsPending && m_standingsAtShown;
                                  },
                                  {}});
    // Typing starts in the first row.
    if (!m_rows.empty() && m_rows[0].goalsHome->isEnabled())
        m_rows[0].goalsHome->setFocus(Qt::OtherFocusReason);
}

TStartErgTab::~TStartErgTab() = default;

void TStartErgTab::showError(const QString& message)
{
    dialogs().error(message);
}

// Shows the division that Global() names at the moment: once from the constructor and again after
// lstStaffelClick has loaded another one. The old state and rows are dropped without saving, so a
// caller has to store them before.
void TStartErgTab::fill()
{
    GlobalContext& g = Global();
    m_state = EntryState{};
    m_marked = 0;
    try {
        const auto [first, last] = ResultMatchdayRange(g.CurrentPlanID);
        (void)first;
        g.LastResultMatchday = last;
        g.FirstResultMatchday = last;
        m_state.FirstChangedDay = m_state.LastDay = last;
        m_state.CurrentDay = EntryStartMatchday(g.CurrentPlanID, g.CurrentMatchdayCount);

        ui->SpTagCombo->clear();
        for (int d = 1; d <= g.CurrentMatchdayCount; ++d)
            ui->SpTagCombo->addItem(QString::number(d));
        ui->SpTagCombo->setCurrentIndex(m_state.CurrentDay - 1);
        ui->StaffelLabel->setText(g.CurrentPlanName + QStringLiteral("  -  ") + g.CurrentSeason);
        // Hidden while the rows are exchanged. Both ways out of this method show the panel again,
        // the error path included.
        ui->pnlZeilen->hide();
        m_p = PointsForWin(g.CurrentPlanID);

        const QStringList seasons = EntrySeasons();
        ui->cmbSaison->clear();
        ui->cmbSaison->addItems(seasons);
        ui->cmbSaison->setCurrentIndex(seasons.isEmpty() ? -1 : 0);
        fillDivisionList();

        m_days = MatchdayTable(g.CurrentPlanID, g.CurrentMatchdayCount);
        int rows = 0;
        // One set of rows serves every match day, so it is built for the day with the most
        // matches. With days of 9, 9 and 8 matches nine rows are made, and on the third day the
        // last one is disabled.
        for (const MatchdayInfo& d : m_days)
            rows = std::max(rows, d.Matches);
        // createRows overwrites the widget pointers in m_rows, so the old widgets have to be
        // deleted first or they would stay on the panel.
        freeRows();
        createRows(rows);
    } catch (const db::DbError& e) {
        ui->pnlZeilen->show();
        showError(e.message());
        return;
    }
    ui->pnlZeilen->show();
    updateReminders();
    SpieltagAnzeigen();
}

// Both lists are cleared and filled together, and lstStaffelClick uses the row of one as the index
// into the other. Sorting or filtering lstStaffel alone would load the wrong division.
void TStartErgTab::fillDivisionList()
{
    ui->lstStaffel->clear();
    ui->lstPlanID->clear();
    try {
        for (const PlanListRow& p : EntryDivisions(ui->cmbSaison->currentText())) {
            ui->lstStaffel->addItem(p.Bezeichnung);
            ui->lstPlanID->addItem(QString::number(p.IDNr));
        }
    } catch (const db::DbError& e) {
        showError(e.message());
    }
    if (ui->lstStaffel->count() > 0)
        ui->lstStaffel->setCurrentRow(0);
}

// Creates empty rows; SpieltagAnzeigen puts the matches in. Rows count from 0 in m_rows but from 1
// in the object names, in rowOf and in m_marked.
void TStartErgTab::createRows(int count)
{
    QWidget* panel = ui->Panel2;
    const auto name = [](const char* base, int r) { return QString::fromLatin1(base) + QLatin1Char('_') + QString::number(r); };
    const NameCols named = nameCols(m_dateWidth);
    m_rows.resize(count);
    for (int i = 0; i < count; ++i) {
        const int r = i + 1;
        const int y = i * RowPitch;
        Row& row = m_rows[i];
        row.nr = makePanel(panel, name("pnlSpielNr", r), cNr, y, Qt::AlignHCenter);
        row.date = makePanel(panel, name("pnlDatum", r), named.date, y, Qt::AlignHCenter);
        row.home = makePanel(panel, name("pnlHeim", r), named.home, y, Qt::AlignLeft);
        row.away = makePanel(panel, name("pnlAusw", r), named.away, y, Qt::AlignLeft);
        // Besides up to three digits a goal field holds only what the row shows or the keys put in.
        row.goalsHome = makeEdit(panel, name("edToreHeim", r), cGoalsHome, y,
                                 QStringLiteral("^(\\d{0,3}|ausg\\.|verl\\.|Abbr\\.|X|Wert\\.)$"), true);
        row.goalsHome->setToolTip(QStringLiteral("Eingabe \"a\" für \"ausgefallen\", \"v\" für \"verlegt\", \"b\" für \"abgebrochen\", "
                                                 "\"X\" für X:0-Wertung (X:0, 0:X, X:X)"));
        row.goalsAway = makeEdit(panel, name("edToreAusw", r), cGoalsAway, y, QStringLiteral("^(\\d{0,3}|X)$"), true);
        row.geprueft = new QCheckBox(panel);
        row.geprueft->setObjectName(name("chkGeprueft", r));
        row.geprueft->setGeometry(cCheck.x, y, cCheck.w + 2, kRowHeight);
        row.geprueft->setToolTip(QStringLiteral("geprüft"));
        row.halfHome = makeEdit(panel, name("edHzHeim", r), cHalfHome, y, QStringLiteral("^\\d{0,3}$"), true);
        row.halfAway = makeEdit(panel, name("edHzAusw", r), cHalfAway, y, QStringLiteral("^\\d{0,3}$"), true);
        row.note = new QLineEdit(panel);
        row.note->setObjectName(name("edZusatz", r));
        row.note->setGeometry(cNote.x, y, cNote.w, kRowHeight);
        row.note->setMaxLength(10);
        row.note->setToolTip(QStringLiteral("Eingabe \"w\" für \"Wertung\""));
        row.attendance = makeEdit(panel, name("edZuschauer", r), cAttendance, y, QStringLiteral("^\\d{0,6}$"), false);
        row.attendance->setToolTip(QStringLiteral("Zuschauer"));
        row.costs = new MoneyField(panel);
        row.costs->setObjectName(name("edSRKosten", r));
        row.costs->setGeometry(cCosts.x, y, cCosts.w, kRowHeight);
        row.costs->setToolTip(QStringLiteral("Schiedsrichterkosten"));

        // The number label and the check box get no filter: a click on the number does nothing,
        // and the box reports through its own signal.
        for (QWidget* w : {static_cast<QWidget*>(row.date), static_cast<QWidget*>(row.home), static_cast<QWidget*>(row.away),
                           static_cast<QWidget*>(row.goalsHome), static_cast<QWidget*>(row.goalsAway), static_cast<QWidget*>(row.halfHome),
                           static_cast<QWidget*>(row.halfAway), static_cast<QWidget*>(row.note), static_cast<QWidget*>(row.attendance),
                           static_cast<QWidget*>(row.costs)})
            w->installEventFilter(this);
        // clicked comes from the user alone. With toggled, loading a day would already mark the
        // results as changed, because SpieltagAnzeigen and clearRow set the box in code.
        connect(row.geprueft, &QCheckBox::clicked, this, [this] { markResults(); });
        // When a code such as "ausg." arrives in the home field, the score has no meaning any more
        // and the other three fields are emptied. While a day is filled this is skipped, since
        // those fields are set there anyway. The row is captured by its index, because m_rows is
        // swapped out when the rows are rebuilt.
        connect(row.goalsHome, &QLineEdit::textChanged, this, [this, i](const QString& text) {
            if (m_filling || !isCodeText(text))
                return;
            m_rows[i].goalsAway->clear();
            m_rows[i].halfHome->clear();
            m_rows[i].halfAway->clear();
        });
        // Widgets added to a parent that is already visible stay hidden until they are shown,
        // which is the case when another division is loaded later.
        for (QWidget* w : {static_cast<QWidget*>(row.nr), static_cast<QWidget*>(row.date), static_cast<QWidget*>(row.home),
                           static_cast<QWidget*>(row.away), static_cast<QWidget*>(row.goalsHome), static_cast<QWidget*>(row.goalsAway),
                           static_cast<QWidget*>(row.geprueft), static_cast<QWidget*>(row.halfHome), static_cast<QWidget*>(row.halfAway),
                           static_cast<QWidget*>(row.note), static_cast<QWidget*>(row.attendance), static_cast<QWidget*>(row.costs)})
            w->show();
    }
    // Has to come after the loop above, which has just shown the optional columns too.
    applyColumns();
}

void TStartErgTab::freeRows()
{
    // Forget the rows first: deleting a focused field moves the focus while the rest still exist.
    std::vector<Row> rows;
    // With m_rows empty, rowOf finds no row, so events sent while the widgets are deleted pass
    // through eventFilter without reaching a half-deleted row.
    rows.swap(m_rows);
    m_marked = 0;
    for (Row& r : rows)
        for (QWidget* w : {static_cast<QWidget*>(r.nr), static_cast<QWidget*>(r.date), static_cast<QWidget*>(r.home),
                           static_cast<QWidget*>(r.away), static_cast<QWidget*>(r.goalsHome), static_cast<QWidget*>(r.goalsAway),
                           static_cast<QWidget*>(r.geprueft), static_cast<QWidget*>(r.halfHome), static_cast<QWidget*>(r.halfAway),
                           static_cast<QWidget*>(r.note), static_cast<QWidget*>(r.attendance), static_cast<QWidget*>(r.costs)}) {
            w->removeEventFilter(this);
            delete w;
        }
}

// Changes visibility and nothing else. The fields of a hidden column keep their loaded values, and
// btnSpeichernClick reads them like the visible ones, so hiding a column does not lose its data on
// the next save.
void TStartErgTab::applyColumns()
{
    const bool hz = ui->HzCheck->isChecked();
    const bool note = ui->ZusatzCheck->isChecked();
    const bool att = ui->ZuschauerCheck->isChecked();
    const bool costs = ui->SchiriCheck->isChecked();
    ui->Panel3->findChild<QLabel*>(QStringLiteral("lblHHalbzeit"))->setVisible(hz);
    ui->Panel3->findChild<QLabel*>(QStringLiteral("lblHZusatz"))->setVisible(note);
    ui->Panel3->findChild<QLabel*>(QStringLiteral("lblHZuschauer"))->setVisible(att);
    ui->Panel3->findChild<QLabel*>(QStringLiteral("lblHSRKosten"))->setVisible(costs);
    for (Row& r : m_rows) {
        r.halfHome->setVisible(hz);
        r.halfAway->setVisible(hz);
        r.note->setVisible(note);
        r.attendance->setVisible(att);
        r.costs->setVisible(costs);
    }
}

// The boxes are also set in code while the window is being built; those changes must not load a
// day yet.
void TStartErgTab::columnBoxClicked()
{
    if (m_creating)
        return;
    applyColumns();
    SpieltagAnzeigen();
}

// Empties what was entered for a match but leaves its number, names, date and time, so the next
// save still finds the match by spielNr. It sets no flag itself; goalKey calls markBoth before it.
void TStartErgTab::clearRow(Row& r)
{
    r.goalsHome->clear();
    r.goalsAway->clear();
    r.halfHome->clear();
    r.halfAway->clear();
    r.geprueft->setChecked(false);
    r.note->clear();
    r.attendance->setText(QStringLiteral("0"));
    r.costs->setValue(0.0);
}

// Loads the current match day from the database into the existing rows and replaces whatever they
// hold, which is why goToDay saves before calling this. The mark on a row is lifted too.
void TStartErgTab::SpieltagAnzeigen()
{
    const GlobalContext& g = Global();
    const int d = m_state.CurrentDay;
    // m_days is indexed by the match day itself, so entry 1 belongs to day 1. A day outside the
    // table gives an empty entry: no date, no byes and no matches.
    const MatchdayInfo day = d >= 1 && d < int(m_days.size()) ? m_days[d] : MatchdayInfo{};
    unmarkRow();
    ui->edDatum->clear();
    ui->edDatum->setText(day.Date.isEmpty() ? QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) : day.Date);
    ui->edZeit->clear();
    QString heading = d >= 0 && d < g.MatchdayNames.size() ? g.MatchdayNames[d] : QString();
    if (!day.Date.isEmpty())
        heading += QStringLiteral(", ") + day.Date;
    ui->SpTagLabel->setText(heading);
    ui->lblSpielfrei->setText(day.Byes);
    ui->SpTagCombo->setCurrentIndex(d - 1);

    // The height set here is more than looks: eventFilter compares it with the visible height to
    // find out whether the day scrolls at all.
    const bool scrolls = day.Matches > VisibleRows;
    ui->Panel2->resize(kRowsWidth, scrolls ? rowCount() * RowPitch : VisibleRows * RowPitch);
    ui->btnUp->setVisible(scrolls);
    ui->btnDown->setVisible(scrolls);

    // Set until the rows are complete, so that the codes put into the home goals do not set off
    // the clearing that typing them does. The error path has to reset it as well.
    m_filling = true;
    std::vector<EntryRow> matches;
    try {
        matches = MatchdayRows(g.CurrentPlanID, d);
    } catch (const db::DbError&) {
        m_filling = false;
        dialogs().error(kDbErrorText, QStringLiteral("Fehler in Spielplan-Datenbank"));
        // The call may come from the constructor, before the window runs its event loop, where a
        // direct reject would have no effect. Queued, it closes the window once the loop is
        // running.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    // The database may return more matches than rows were built for, so the smaller number is
    // shown and m_rows is never read past its end.
    const int shown = std::min<int>(int(matches.size()), rowCount());
    applyColumns();
    for (int i = 0; i < rowCount(); ++i) {
        Row& r = m_rows[i];
        r.nr->clear();
        r.date->clear();
        showName(r.home, QString());
        showName(r.away, QString());
        r.goalsHome->clear();
        r.goalsAway->clear();
        r.halfHome->clear();
        r.halfAway->clear();
        r.note->clear();
        r.attendance->clear();
        r.costs->setValue(0.0);
        r.geprueft->setChecked(false);
        // 0 marks a row without a match, and btnSpeichernClick skips such rows. The values kept
        // outside the widgets have to be reset as well, or they would carry over from the day
        // before.
        r.spielNr = 0;
        r.fullDate.clear();
        r.time.clear();
        r.valued = false;
        const bool used = i < shown;
        const QColor colour = used ? kWhite : kBarColour;
        for (QWidget* w : {static_cast<QWidget*>(r.nr), static_cast<QWidget*>(r.date), static_cast<QWidget*>(r.home),
                           static_cast<QWidget*>(r.away), static_cast<QWidget*>(r.goalsHome), static_cast<QWidget*>(r.goalsAway),
                           static_cast<QWidget*>(r.halfHome), static_cast<QWidget*>(r.halfAway), static_cast<QWidget*>(r.note),
                           static_cast<QWidget*>(r.attendance), static_cast<QWidget*>(r.costs)}) {
            SetFieldColours(w, colour);
            w->setEnabled(used);
        }
        r.geprueft->setEnabled(used);
        if (!used)
            continue;
        const EntryRow& m = matches[i];
        r.spielNr = m.SpielNr;
        r.nr->setText(QString::number(m.SpielNrAnzeige));
        r.nr->setProperty("tag", m.SpielNr);
        r.fullDate = m.Date;
        // The column has room for day and month: "29.05.2021" appears as "29.05.". The whole date
        // stays in fullDate, which is what gets saved.
        r.date->setText(m.Date.left(6));
        r.time = m.Time;
        // A long name does not fit the column: cut, and whole in its tool-tip.
        showName(r.home, m.HomeName);
        showName(r.away, m.AwayName);
        r.goalsHome->setText(m.Home);
        r.goalsAway->setText(m.Away);
        r.halfHome->setText(m.HalfHome);
        r.halfAway->setText(m.HalfAway);
        r.note->setText(m.Note);
        r.attendance->setText(m.Attendance);
        r.costs->setValue(m.Costs);
        r.geprueft->setChecked(m.Geprueft);
        r.valued = m.Valued;
        // The goals of a match with a valuation are shown in yellow and cannot be typed over here.
        // This has to follow the general colouring above, which enables the fields of every used
        // row.
        if (m.Valued) {
            for (QWidget* w : {static_cast<QWidget*>(r.goalsHome), static_cast<QWidget*>(r.goalsAway)}) {
                SetFieldColours(w, Qt::yellow);
                w->setEnabled(false);
            }
        }
    }
    m_filling = false;
    // Comes after the last field is set, so that the comparison on closing starts from the
    // finished day.
    takeShown();
    scrollTo(0);
}

// Collects the contents of the day as a list of texts. Two lists taken at different times are
// compared to see whether anything really changed, even if the flags in m_state say that something
// was typed.
QStringList TStartErgTab::shownDay() const
{
    QStringList out = shownValues({ui->Panel2});
    // Date and time of a row are set by their own commands, the time shown nowhere in the row.
    for (const Row& r : m_rows)
        out << r.fullDate << r.time;
    return out;
}

// Call this when the rows agree with the database: after loading a day and after a successful
// save.
void TStartErgTab::takeShown()
{
    m_shown = shownDay();
    m_standingsAtShown = m_state.StandingsPending;
}

// Position counts rows: at 2 the panel is moved up by two row heights and the third match is the
// first visible one.
void TStartErgTab::scrollTo(int position)
{
    m_scroll = std::max(0, position);
    ui->Panel2->move(0, -m_scroll * RowPitch);
}

// Returns the row counted from 1, or 0 if the control belongs to no row. Subtract 1 before using
// it on m_rows.
int TStartErgTab::rowOf(QObject* control) const
{
    for (int i = 0; i < rowCount(); ++i) {
        const Row& r = m_rows[i];
        for (QObject* o : {static_cast<QObject*>(r.nr), static_cast<QObject*>(r.date), static_cast<QObject*>(r.home),
                           static_cast<QObject*>(r.away), static_cast<QObject*>(r.goalsHome), static_cast<QObject*>(r.goalsAway),
                           static_cast<QObject*>(r.halfHome), static_cast<QObject*>(r.halfAway), static_cast<QObject*>(r.note),
                           static_cast<QObject*>(r.attendance), static_cast<QObject*>(r.costs), static_cast<QObject*>(r.geprueft)})
            if (o == control)
                return i + 1;
    }
    return 0;
}

// For input that has to be stored but leaves the standings alone, such as attendance, costs, the
// check mark or a date. Goals go through markBoth.
void TStartErgTab::markResults()
{
    m_state.ResultsToSave = true;
    updateReminders();
}

// For the goal and half-time fields: the results are unsaved, and the standings worked out from
// them are out of date.
void TStartErgTab::markBoth(int)
{
    m_state.ResultsToSave = true;
    m_state.StandingsPending = true;
    updateReminders();
}

void TStartErgTab::updateReminders()
{
    ui->Label2->setVisible(m_state.ResultsToSave);
    ui->Label3->setVisible(m_state.StandingsPending);
}

// Handles a key in one of the four goal fields. True means the key is used up, false lets the
// field treat it as usual. Digits are therefore typed by the field itself, while letters never
// reach it.
bool TStartErgTab::goalKey(int row, QObject* field, QKeyEvent* key)
{
    Row& r = m_rows[row - 1];
    // Space does to the row what a click on its club names does: the keys' way to mark a match.
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
        markRow(row);
        return true;
    }
    // Erasing works on the whole match, not on one character: goals, half-time, check mark, note,
    // attendance and costs are all reset.
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
        markBoth(row);
        clearRow(r);
        return true;
    }
    const QString text = key->text();
    // Keys without a printable character, and those held with Ctrl or Alt, go on to the field and
    // mark nothing, so moving about and shortcuts do not count as input.
    if (text.isEmpty() || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier) || text.at(0).category() == QChar::Other_Control)
        return false;
    markBoth(row);
    const QChar c = text.at(0);
    if (c.isDigit())
        return false;
    const std::optional<int> code = ResultCodeForKey(c);
    // A letter that stands for no result code is swallowed.
    if (!code)
        return true;
    // X goes into the field being typed in, because it tells which side it belongs to, and the
    // note is filled in to match. The other codes concern the match as a whole and stand in the
    // home field, whichever field had the focus.
    if (*code == ResultCode::X) {
        static_cast<QLineEdit*>(field)->setText(QStringLiteral("X"));
        r.note->setText(QStringLiteral("Wertung"));
    } else {
        r.goalsHome->setText(ResultCodeText(*code));
        r.goalsAway->clear();
    }
    r.halfHome->clear();
    r.halfAway->clear();
    return true;
}

// Watches the fields of the rows. Objects that belong to no row go straight to the base class, and
// so does everything not used up in the switch.
bool TStartErgTab::eventFilter(QObject* watched, QEvent* event)
{
    const int row = rowOf(watched);
    if (row == 0)
        return QDialog::eventFilter(watched, event);
    Row& r = m_rows[row - 1];
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (watched == r.date || watched == r.home || watched == r.away) {
            markRow(row);
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (watched == r.goalsHome) {
            // Keeps the row after the focused one in view. Focusing row number VisibleRows moves
            // the panel by one, the next row by two, until the last row stands at the bottom. The
            // height test leaves days that fit completely unscrolled.
            if (row < VisibleRows)
                scrollTo(0);
            else if (row < rowCount() && m_rows[row - 1].goalsHome->parentWidget()->height() > VisibleRows * RowPitch)
                scrollTo(std::min(row - VisibleRows + 1, rowCount() - VisibleRows));
        }
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == r.goalsHome || watched == r.goalsAway || watched == r.halfHome || watched == r.halfAway)
            return goalKey(row, watched, key);
        // Decides whether a key changes the text: erasing, or a printable character. Tab, Enter
        // and arrow keys do not mark the results as changed.
        const bool edits = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete
                           || (!key->text().isEmpty() && key->text().at(0).category() != QChar::Other_Control);
        if (watched == r.note) {
            if (edits)
                markResults();
            // The short form works in an empty note only, so a w inside a longer text is typed
            // normally.
            if (r.note->text().isEmpty() && key->text().compare(QLatin1String("w"), Qt::CaseInsensitive) == 0) {
                r.note->setText(QStringLiteral("Wertung"));
                return true;
            }
        } else if (watched == r.attendance) {
            if (edits)
                markResults();
            // Swallows printable characters the digit filter refuses, while control characters
            // pass so that erasing and moving still work.
            if (!key->text().isEmpty() && key->text().at(0) != QLatin1Char('\b')
                && key->text().at(0).category() != QChar::Other_Control && DigitKeyFilter(key->text().at(0)).isNull())
                return true;
        } else if (watched == r.costs) {
            if (edits)
                markResults();
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TStartErgTab::paintRowPanels(const Row& r, const QColor& colour)
{
    for (QLabel* l : {r.nr, r.date, r.home, r.away})
        SetFieldColours(l, colour);
}

// Marks one row for the date, time, valuation and report commands. Marking the marked row again
// lifts the mark, so at most one row is marked at a time.
void TStartErgTab::markRow(int row)
{
    if (row == m_marked) {
        unmarkRow();
        return;
    }
    if (m_marked > 0)
        paintRowPanels(m_rows[m_marked - 1], kWhite);
    m_marked = row;
    const Row& r = m_rows[row - 1];
    paintRowPanels(r, kMarkColour);
    // Date and time can be edited only while a row is marked, as the commands write into that row.
    // The field gets the full date, not the short form shown in the row.
    for (QWidget* w : {static_cast<QWidget*>(ui->edDatum), static_cast<QWidget*>(ui->edZeit), static_cast<QWidget*>(ui->btnKalender)})
        w->setEnabled(true);
    ui->edDatum->clear();
    ui->edDatum->setText(r.fullDate);
    ui->edZeit->setText(r.time);
}

// Works without a mark too and then just empties and disables the fields. The upper bound guards
// against a mark that lies beyond the present rows.
void TStartErgTab::unmarkRow()
{
    if (m_marked > 0 && m_marked <= rowCount())
        paintRowPanels(m_rows[m_marked - 1], kWhite);
    m_marked = 0;
    ui->edDatum->clear();
    ui->edZeit->clear();
    for (QWidget* w : {static_cast<QWidget*>(ui->edDatum), static_cast<QWidget*>(ui->edZeit), static_cast<QWidget*>(ui->btnKalender)})
        w->setEnabled(false);
}

// Hands the rows to SaveMatchday and returns whether the results are stored, so callers can stop
// before they replace the rows. It goes by m_state.CurrentDay, which must still be the day on
// screen.
bool TStartErgTab::btnSpeichernClick()
{
    const GlobalContext& g = Global();
    // Rows beyond the matches of this day are unused and stay out. A day outside m_days gives 0
    // rows.
    const int count = std::min<int>(rowCount(), m_state.CurrentDay < int(m_days.size()) ? m_days[m_state.CurrentDay].Matches : 0);
    std::vector<EntryRow> rows;
    for (int i = 0; i < count; ++i) {
        const Row& r = m_rows[i];
        if (r.spielNr == 0)
            continue;
        EntryRow e;
        e.SpielNr = r.spielNr;
        e.Home = r.goalsHome->text();
        e.Away = r.goalsAway->text();
        e.HalfHome = r.halfHome->text();
        e.HalfAway = r.halfAway->text();
        e.Note = r.note->text();
        e.Attendance = r.attendance->text();
        e.Costs = r.costs->value();
        e.Geprueft = r.geprueft->isChecked();
        e.Date = r.fullDate;
        e.Time = r.time;
        e.Valued = r.valued;
        rows.push_back(e);
    }
    const bool wasToSave = m_state.ResultsToSave;
    bool stored = true;
    try {
        SaveMatchday(g.CurrentPlanID, m_p, rows, m_state);
    } catch (const db::DbError& e) {
        // An error does not always mean the results are lost: if the flag was already cleared when
        // it came, they count as stored and the caller may go on.
        stored = !m_state.ResultsToSave;
        showError(e.message());
    }
    if (wasToSave && stored) {
        // The tidied texts of the stored rows.
        m_filling = true;
        // rows[i] is written back to m_rows[i]. That holds because rows without a match number
        // come after the filled ones; a gap between them would shift the texts.
        for (int i = 0; i < int(rows.size()); ++i) {
            Row& r = m_rows[i];
            r.goalsHome->setText(rows[i].Home);
            r.goalsAway->setText(rows[i].Away);
            r.halfHome->setText(rows[i].HalfHome);
            r.halfAway->setText(rows[i].HalfAway);
            r.note->setText(rows[i].Note);
        }
        m_filling = false;
        takeShown();
    }
    updateReminders();
    return stored;
}

// Brings pending standings up to date for the current plan. False means an error has been shown;
// callers that need correct tables stop then.
bool TStartErgTab::runPending()
{
    try {
        RunPendingStandings(Global().CurrentPlanID, m_state);
    } catch (const db::DbError& e) {
        showError(e.message());
        updateReminders();
        return false;
    }
    updateReminders();
    return true;
}

// The save has to come before CurrentDay changes, because it uses that day to decide how many rows
// to store. If it fails, the old day stays with what was typed.
void TStartErgTab::goToDay(int day)
{
    if (m_state.ResultsToSave && !btnSpeichernClick())
        return;
    m_state.CurrentDay = day;
    SpieltagAnzeigen();
    if (!m_rows.empty() && m_rows[0].goalsHome->isEnabled())
        m_rows[0].goalsHome->setFocus(Qt::OtherFocusReason);
}

void TStartErgTab::btnTabelleBerechnenClick()
{
    if (m_state.ResultsToSave) {
        btnSpeichernClick();
        return;
    }
    runPending();
}

// Works out the standings from match day 1 on, whether or not any are pending. Unsaved results are
// stored first, and if that fails nothing is calculated.
void TStartErgTab::btnAlleTabellenBerechnenClick()
{
    WaitCursor wait;
    if (m_state.ResultsToSave && !btnSpeichernClick())
        return;
    GlobalContext& g = Global();
    try {
        // A return of 0 or less means no played match day was found; the last known day is then
        // kept.
        if (const int last = LastPlayedMatchday(g.CurrentPlanID); last > 0)
            g.LastResultMatchday = last;
        m_state.LastDay = g.LastResultMatchday;
        CalcStandings(g.CurrentPlanID, 1, g.LastResultMatchday);
        m_state.StandingsPending = false;
    } catch (const db::DbError& e) {
        showError(e.message());
    }
    updateReminders();
}

// Results are saved and pending standings calculated before the table window is built, so it shows
// the results just typed. The inner block ends the wait cursor before the window opens.
void TStartErgTab::btnTabelleAnzeigenClick()
{
    TErgTabTab* view = nullptr;
    {
        WaitCursor wait;
        if (m_state.ResultsToSave && !btnSpeichernClick())
            return;
        if (m_state.StandingsPending && !runPending())
            return;
        view = new TErgTabTab(this);
        // If the check fails, the table still opens, with manual ordering off.
        bool allPlayed = false;
        try {
            allPlayed = AllMatchesCountAsPlayed(Global().CurrentPlanID);
        } catch (const db::DbError& e) {
            showError(e.message());
        }
        view->enableManualOrder(allPlayed);
    }
    showModal(view, this);
}

// Puts the typed date into the marked row and saves the match day at once. A date that is refused
// or declined leaves the row's date unchanged, but the save at the end still runs.
void TStartErgTab::btnDatumSpeichernClick()
{
    markResults();
    const QString text = ui->edDatum->text();
    // A text without digits counts as no date, so the marked row keeps the one it has. Removing a
    // date is done with btnDatumLoeschenClick.
    const bool typed = text.contains(QRegularExpression(QStringLiteral("\\d")));
    if (typed && m_marked > 0) {
        Row& r = m_rows[m_marked - 1];
        const QDate date = EntryDate(text);
        if (!date.isValid()) {
            dialogs().error(QStringLiteral("Das Datum \"%1\" ist ungültig.").arg(text), QStringLiteral("Spieltermin ändern"));
        } else if (EntryDateText(date) != r.fullDate) {
            bool take = true;
            try {
                const QString lines = DateClashLines(Global().CurrentPlanID, r.spielNr, date);
                if (!lines.isEmpty())
                    take = dialogs().question(DateClashQuestion(shownName(r.home), shownName(r.away), text, lines), false,
                                              QStringLiteral("Spieltermin ändern"));
            } catch (const db::DbError& e) {
                showError(e.message());
                take = false;
            }
            if (take) {
                r.fullDate = EntryDateText(date); // a short form is kept as dd.mm.yyyy
                r.date->setText(r.fullDate.left(6));
            }
        }
    }
    btnSpeichernClick();
}

// Clears the date in the row; unlike btnDatumSpeichernClick it does not save. The match day is
// stored by the next save or on closing.
void TStartErgTab::btnDatumLoeschenClick()
{
    if (m_marked == 0)
        return;
    Row& r = m_rows[m_marked - 1];
    ui->edDatum->clear();
    r.fullDate.clear();
    r.date->clear();
    // Without the flag the next save would leave the stored date as it is.
    markResults();
}

void TStartErgTab::btnZeitSpeichernClick()
{
    // A refused time leaves the row's time as it was.
    if (m_marked == 0 || !ui->edZeit->check())
        return;
    // Sets the flag and leaves the time in the row. It reaches the database with the next save,
    // because btnSpeichernClick passes the row's time along.
    markResults();
    if (!m_rows.empty() && m_rows[0].goalsHome->isEnabled())
        m_rows[0].goalsHome->setFocus(Qt::OtherFocusReason);
    m_rows[m_marked - 1].time = ui->edZeit->text();
}

void TStartErgTab::btnZeitLoeschenClick()
{
    if (m_marked == 0)
        return;
    ui->edZeit->clear();
    m_rows[m_marked - 1].time.clear();
    markResults();
}

void TStartErgTab::btnKalenderClick()
{
    QDate start = EntryDate(ui->edDatum->text());
    const int d = m_state.CurrentDay;
    // A marked match without a date of its own opens the calendar at the date of its match day.
    // Otherwise the date field decides, and today is used when neither gives a valid date.
    if (m_marked > 0 && m_rows[m_marked - 1].fullDate.isEmpty() && d < int(m_days.size()) && !m_days[d].Date.isEmpty())
        start = EntryDate(m_days[d].Date);
    if (!start.isValid())
        start = QDate::currentDate();

    // The menu lives on the stack and exec returns when it closes, so the reference held by the
    // click handler stays valid. The date chosen goes into the date field only;
    // btnDatumSpeichernClick puts it into the row.
    QMenu menu(this);
    auto* cal = new MonthCalendar(&menu); // holidays, weekends
    cal->setObjectName(QStringLiteral("calDatum"));
    cal->setNavigationBarVisible(true);
    cal->setSelectedDate(start);
    auto* action = new QWidgetAction(&menu);
    action->setDefaultWidget(cal);
    menu.addAction(action);
    connect(cal, &QCalendarWidget::clicked, &menu, [this, &menu](const QDate& date) {
        ui->edDatum->setText(date.toString(QStringLiteral("dd.MM.yyyy")));
        menu.close();
    });
    menu.exec(ui->btnKalender->mapToGlobal(QPoint(0, ui->btnKalender->height())));
}

// Opens the division choice if it is closed and closes it if it is open, going by whether the list
// is visible. Either way the division now loaded is selected in the list when it is there.
void TStartErgTab::btnWaehlenClick()
{
    const bool open = ui->lstStaffel->isVisible();
    ui->cmbSaison->setVisible(!open);
    ui->lstStaffel->setVisible(!open);
    ui->btnWaehlen->setArrowType(open ? Qt::DownArrow : Qt::UpArrow);
    const auto items = ui->lstStaffel->findItems(Global().CurrentPlanName, Qt::MatchExactly);
    if (!items.isEmpty()) {
        ui->lstStaffel->setCurrentItem(items.first());
        ui->lstStaffel->scrollToItem(items.first());
    }
    // Opened to choose from: the keys go to the list.
    if (!open)
        ui->lstStaffel->setFocus(Qt::OtherFocusReason);
}

// Loads the division of the chosen row and rebuilds the window for it. If saving, the standings or
// the loading fails, the method stops before fill and the rows on screen stay.
void TStartErgTab::lstStaffelClick(int index)
{
    if (index < 0 || index >= ui->lstPlanID->count())
        return;
    if (m_state.ResultsToSave && !btnSpeichernClick())
        return;
    // The save above and this step work on Global().CurrentPlanID, so both have to be finished
    // before LoadPlan changes the division.
    if (!runPending())
        return;
    const int planId = ui->lstPlanID->item(index)->text().toInt();
    try {
        const std::optional<LoadedPlanLabels> labels = LoadPlan(planId);
        if (!labels)
            return;
        if (QWidget* opener = parentWidget() ? parentWidget()->window() : nullptr) {
            // This window has a StaffelLabel of its own, and it is a child of the opener.
            const auto openerLabel = [opener](const QString& name) -> QLabel* {
                for (QLabel* l : opener->findChildren<QLabel*>(name))
                    if (l->window() == opener)
                        return l;
                return nullptr;
            };
            if (QLabel* season = openerLabel(QStringLiteral("SaisonLabel")))
                season->setText(labels->season);
            if (QLabel* name = openerLabel(QStringLiteral("StaffelLabel")))
                name->setText(labels->name);
        }
        CalcLoadedPlanByes();
    } catch (const db::DbError& e) {
        showError(e.message());
        return;
    }
    // btnWaehlenClick switches between open and closed, so it may be called only while the list is
    // open; otherwise it would open it.
    if (ui->lstStaffel->isVisible())
        btnWaehlenClick();
    fill();
}

// Every way of closing the dialog ends here. m_closed lets the storing and tidying run once, even
// if done is called again.
void TStartErgTab::done(int result)
{
    if (!m_closed) {
        m_closed = true;
        // Typing undone stores nothing, nor runs the standings it had made pending.
        if (m_state.ResultsToSave && shownDay() == m_shown) {
            m_state.ResultsToSave = false;
            m_state.StandingsPending = m_state.StandingsPending && m_standingsAtShown;
        }
        if (m_state.ResultsToSave)
            btnSpeichernClick();
        runPending();
        GlobalContext& g = Global();
        try {
            // The temporary table is dropped only if its database file exists.
            if (QFile::exists(db::databaseFile(g.TempFilesDir)))
                db::exec(db::connection(g.TempFilesDir), QStringLiteral("DROP TABLE IF EXISTS \"Zusch\""));
        } catch (const db::DbError& e) {
            showError(e.message());
        }
        // Comes after the comparison and the save, which both still read the row widgets.
        freeRows();
        // Keeps the choice of columns for the next opening, where the constructor turns the bits
        // back into the four boxes.
        g.ResultsViewMode = EntryColumnsBits({ui->HzCheck->isChecked(), ui->ZusatzCheck->isChecked(), ui->ZuschauerCheck->isChecked(),
                                              ui->SchiriCheck->isChecked()});
        try {
            SaveSettings();
        } catch (const db::DbError& e) {
            showError(e.message());
        }
    }
    QDialog::done(result);
}

// Valuation, deductions, match report and the two prints of the tool bar.
void TStartErgTab::setupValuationCommands()
{
    const auto action = [this](const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); };
    // Connects a button and a menu entry to the same handler and enables both. Either may be null
    // when a command has just one of them.
    const auto hook = [this](QWidget* button, QAction* menuItem, void (TStartErgTab::*handler)()) {
        for (QObject* o : {static_cast<QObject*>(button), static_cast<QObject*>(menuItem)}) {
            if (!o)
                continue;
            if (auto* a = qobject_cast<QAction*>(o)) {
                a->setEnabled(true);
                std::erase(m_laterActions, a);
                connect(a, &QAction::triggered, this, handler);
            } else {
                // What is not an action is cast without a check, so a widget passed here has to be
                // a kind of QAbstractButton.
                static_cast<QWidget*>(o)->setEnabled(true);
                connect(static_cast<QAbstractButton*>(o), &QAbstractButton::clicked, this, handler);
            }
        }
    };
    hook(ui->btnWertung, action("mnuWertung"), &TStartErgTab::btnWertungClick);
    hook(nullptr, action("mnuUebWertung"), &TStartErgTab::mnuUebWertungClick);
    hook(ui->btnAbzug, action("mnuAbzug"), &TStartErgTab::btnAbzugClick);
    hook(ui->btnSRKosten, nullptr, &TStartErgTab::btnSRKostenClick);
    // The match-report window belongs to another part of the program; without it the command stays off.
    if (windowOpeners().TBerichtStart)
        hook(ui->btnBericht, action("mnuBericht"), &TStartErgTab::btnBerichtClick);
}

// Calculates all standings again, even if none are marked as pending, because valuations,
// deductions and the match report are changed in windows that do not set this window's flags.
// After an error the pending flag stays as it was.
void TStartErgTab::runStandingsFromFirstDay()
{
    const GlobalContext& g = Global();
    try {
        CalcStandings(g.CurrentPlanID, 1, g.LastResultMatchday);
        m_state.StandingsPending = false;
    } catch (const db::DbError& e) {
        showError(e.message());
    }
    updateReminders();
}

void TStartErgTab::btnWertungClick()
{
    // The save also raises the last match day with a result to the day shown.
    if (!btnSpeichernClick())
        return;
    if (m_marked == 0) {
        dialogs().information(QStringLiteral("Markieren Sie ein Spiel!"));
        return;
    }
    const Row& r = m_rows[m_marked - 1];
    if (r.goalsHome->text().trimmed() == QLatin1String("X") || r.goalsAway->text().trimmed() == QLatin1String("X")) {
        dialogs().warning(QStringLiteral("Für dieses Spiel wurde eine X : 0 - Spielwertung erfasst.\nLöschen Sie zunächst das erfasste "
                                         "Ergebnis um eine Spielwertung erfassen zu können."),
                          QStringLiteral("Spielwertungen"));
        return;
    }
    showModal(new TErgTabWertung(r.spielNr, shownName(r.home), shownName(r.away), this), this);
    runStandingsFromFirstDay();
    // Reloads the day so that a new valuation shows as locked yellow goals. This also lifts the
    // mark on the match.
    SpieltagAnzeigen();
}

void TStartErgTab::btnAbzugClick()
{
    showModal(new TErgTabAbzug(this), this);
    runStandingsFromFirstDay();
}

void TStartErgTab::btnBerichtClick()
{
    if (m_marked == 0) {
        dialogs().information(QStringLiteral("Markieren Sie ein Spiel!"));
        return;
    }
    const Row& r = m_rows[m_marked - 1];
    if (r.goalsHome->text().trimmed().isEmpty() && r.goalsAway->text().trimmed().isEmpty()) {
        dialogs().information(QStringLiteral("Für dieses Spiel wurde noch kein Ergebnis erfaßt.\n\nDer Spielbericht kann nicht aufgerufen werden."));
        return;
    }
    // The number is taken before the save, together with the checks on the marked row.
    const int spielNr = r.spielNr;
    if (!btnSpeichernClick())
        return;
    GlobalContext& g = Global();
    // The report window gets its match through these global values, so they have to be set before
    // the factory builds it.
    g.PassedPlanID = g.CurrentPlanID;
    g.PassedMatchNo = spielNr;
    g.ReportForMatch = true;
    if (const WindowFactory& make = windowOpeners().TBerichtStart)
        showModal(make(this), this);
    // The report may have changed goals: the table is brought up to date at once.
    runStandingsFromFirstDay();
}

void TStartErgTab::btnSRKostenClick()
{
    if (!btnSpeichernClick())
        return;
    runReport(RefereeCostsRequest(), this);
}

// Fills a scratch table, prints from it and drops it afterwards. The drop must come after
// runReport, and it runs even if filling failed, so that a partly filled table does not stay
// behind.
void TStartErgTab::mnuUebWertungClick()
{
    bool filled = false;
    {
        WaitCursor wait;
        try {
            FillValuationOverview(Global().CurrentPlanID);
            filled = true;
        } catch (const db::DbError& e) {
            showError(e.message());
        }
    }
    if (filled)
        runReport(ValuationOverviewRequest(), this);
    try {
        DropValuationOverview();
    } catch (const db::DbError&) {
        // A scratch table left behind is replaced by the next print.
    }
}

} // namespace vnx::ui
