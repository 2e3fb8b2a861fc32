/*
 * Runs the window that assigns a referee and two assistants to the matches of a match day. Choices
 * flow downwards: a season fills the divisions (StaffelnLaden), a division presets levels,
 * categories and days (cmbStaffelClick), a day loads its matches (SpieltagLaden), and the marked
 * match decides the candidates (GClick, SchiriAuswahlLaden). m_matchRow and m_candRow are grid
 * rows counted from 1, with 0 for none, so their data lie at index row - 1 of m_rows and
 * m_candidates.rows. An assignment changes the row in memory, shows it and then stores it.
 * Handlers wrap their database work in guarded, which turns a db::DbError into a message.
 */
#include "referees/ui/TSRAnsetzung.h"

#include "core/Global.h"
#include "core/Repairs.h"
#include "core/Routines.h"
#include "core/Settings.h"
#include "core/ui/UiRoutines.h"
#include "core/ui/WindowOpeners.h"
#include "plans/edit/CrossDivisionViews.h"
#include "plans/edit/FixtureEditor.h"
#include "plans/edit/data/DivisionData.h"
#include "plans/edit/ui/OverviewWindows.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/WaitCursor.h"
#include "referees/RefereeData.h"
#include "referees/ui/TSRTermin.h"
#include "ui_TSRAnsetzung.h"

#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>

namespace vnx::ui {

using namespace referees;

namespace {

// The place of a header in the list is its column number, so the order has to agree with the M...
// constants that index cells. Several of the columns are hidden in the constructor and serve as
// keys for the code, such as the match number and the home and away numbers.
const QStringList kMatchHeaders{"Spielnr.", "Spielnr.", "Datum", "Zeit", "Heim", "Gast", "SR-Nummer", "Schiedsrichter", "", "", "",
                                "", "", "Assistent 1", "", "Assistent 2", ""};
// Level, club and district stand here twice because the hidden CStufeNr, CVereinNr and CKreisNr
// columns sit beside the shown ones. The order has to agree with the C... constants.
const QStringList kCandidateHeaders{"SR-Nummer", "Schiedsrichter", "Stufe", "Verein", "Kreis", "Stufe", "Verein", "Kreis", "Sa", "So",
                                    "Mo", "Di", "Mi", "Do", "Fr", "", "Sen.", "Jun.", "Fr."};
const QStringList kInfoHeaders{"Staffel", "Datum", "Zeit", "Spielnr.", "Heim", "Gast", "eingesetzt als"};

// Prepares a grid that the form already holds: the captions go into row 0, and one blank row stays
// below it. The loaders keep that minimum with qMax(2, n + 1).
void setUpGrid(TStringAlignGrid* g, const QStringList& headers)
{
    g->setColumnCount(int(headers.size()));
    g->setRowCount(2);
    for (int c = 0; c < headers.size(); ++c)
        g->setCell(c, 0, headers[c]);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
}

// An empty or malformed text gives an invalid QDate; this is how an undated match travels on to
// the filter and the checks.
QDate dateOfText(const QString& ddmmyyyy)
{
    return QDate::fromString(ddmmyyyy, QStringLiteral("dd.MM.yyyy"));
}

// Club and referee names are shown whole; a grid too narrow for them scrolls sideways.
void growToNames(QTableWidget* g, std::initializer_list<int> columns)
{
    for (int c : columns) {
        const int was = g->columnWidth(c);
        g->resizeColumnToContents(c);
        // Fitting to the contents can also narrow a column, so the former width is the lower
        // bound: a column of 100 whose names need 80 returns to 100, one whose names need 140 ends
        // at 140.
        g->setColumnWidth(c, std::max(was, g->columnWidth(c)));
    }
}

} // namespace

// The order of the parts matters. The grids get their columns before anything is loaded, the
// handlers are connected next, and formCreate comes last because it fills controls of the finished
// pages. The first matches are not loaded here but in showEvent.
TSRAnsetzung::TSRAnsetzung(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TSRAnsetzung>())
{
    ui->setupUi(this);
    setProperty("helpContext", 381);
    ui->pnlSchiriInfo->hide();
    ui->lblInfo->setTextFormat(Qt::PlainText);

    setUpGrid(ui->G, kMatchHeaders);
    for (int c : {MSpielNr, MWochentag, MHeimStamm, MGastStamm, MDatumUS, MA1Nr, MA2Nr, MDatumDE})
        ui->G->setColumnHidden(c, true);
    ui->G->setColumnWidth(MA2Name, 100);
    ui->G->horizontalHeader()->setStretchLastSection(false);

    setUpGrid(ui->GS, kCandidateHeaders);
    for (int c : {CStufeNr, CVereinNr, CKreisNr})
        ui->GS->setColumnHidden(c, true);
    for (int c = CSa; c <= CFrauen; ++c)
        ui->GS->setColumnWidth(c, c == CSpacer ? 6 : 30);
    ui->GS->setCellHint(CSa, 0, QStringLiteral("Samstag nicht einsetzbar"));

    setUpGrid(ui->GI, kInfoHeaders);
    ui->GI->horizontalHeader()->setStretchLastSection(true);

    // These boxes narrow the candidates alone, so a click rebuilds that list and leaves the
    // matches as they are. clicked is not sent by setChecked, which lets cmbStaffelClick preset
    // three of them without a reload for each.
    for (QCheckBox* c : {ui->chkWochentag, ui->chkAusfall, ui->chkVereine, ui->chkStaffeln, ui->chkArt, ui->chkSenioren,
                         ui->chkJunioren, ui->chkFrauen})
        connect(c, &QCheckBox::clicked, this, [this] { guarded([this] { SchiriAuswahlLaden(); }); });
    // The two watch options exclude each other, yet both may be off. Since setChecked sends no
    // clicked, clearing the other box does not start its handler.
    connect(ui->chkStaffelTageUeberwachen, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            ui->chkTageUeberwachen->setChecked(false);
    });
    connect(ui->chkTageUeberwachen, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            ui->chkStaffelTageUeberwachen->setChecked(false);
    });
    // activated comes from a choice by the user and not from setCurrentIndex. Code that sets an
    // index therefore has to call the matching loader itself, as StaffelnLaden and chooseDay do.
    connect(ui->cmbSpielzeit, &QComboBox::activated, this, [this] { guarded([this] { StaffelnLaden(); }); });
    connect(ui->cmbStaffel, &QComboBox::activated, this, [this] { guarded([this] { cmbStaffelClick(); }); });
    connect(ui->cmbSpieltag, &QComboBox::activated, this, [this](int i) { chooseDay(i); });
    connect(ui->btnErsterSpTag, &QToolButton::clicked, this, [this] { chooseDay(0); });
    connect(ui->btnLetzterSpTag, &QToolButton::clicked, this, [this] { chooseDay(ui->cmbSpieltag->count() - 1); });
    // On the last day the index stays put and the day is simply loaded again. With no days the
    // index is -1, which chooseDay turns away; the back button and the jump to the last day rely
    // on the same test.
    connect(ui->btnSpTagVor, &QToolButton::clicked, this, [this] {
        const int i = ui->cmbSpieltag->currentIndex();
        chooseDay(i < ui->cmbSpieltag->count() - 1 ? i + 1 : i);
    });
    connect(ui->btnSpTagZurueck, &QToolButton::clicked, this, [this] {
        const int i = ui->cmbSpieltag->currentIndex();
        chooseDay(i > 0 ? i - 1 : i);
    });
    // The m_filling test keeps a sort order set by formCreate from loading a match day before any
    // plan has been chosen.
    onRadioItemChosen(ui->chkPlanSort, this, [this](int) {
        if (!m_filling)
            guarded([this] { SpieltagLaden(); });
    });
    // Choosing the division's level narrows the candidate range to exactly that level, from and to
    // alike. Nothing is stored for the plan until btnStufeSpeichernClick.
    connect(ui->cmbStaffelStufe, &QComboBox::activated, this, [this](int i) {
        ui->cmbStufeAuswahl->setCurrentIndex(i);
        ui->cmbStufeAuswahlBis->setCurrentIndex(i);
        guarded([this] { SchiriAuswahlLaden(); });
    });
    connect(ui->cmbStufeAuswahl, &QComboBox::activated, this, [this] { stufeChosen(false); });
    connect(ui->cmbStufeAuswahlBis, &QComboBox::activated, this, [this] { stufeChosen(true); });
    connect(ui->cmbKreisAuswahl, &QComboBox::activated, this, [this] { guarded([this] { SchiriAuswahlLaden(); }); });
    connect(ui->btnStufeSpeichern, &QToolButton::clicked, this, &TSRAnsetzung::btnStufeSpeichernClick);
    // The items start at 1, so index 0 means one day and index 6 means seven. The new value counts
    // from the next check on; this window writes it to the settings in btnTageSpeichernClick.
    connect(ui->cmbTage, &QComboBox::activated, this, [](int i) { Global().RefereeRecentDays = i + 1; });
    connect(ui->btnTageSpeichern, &QToolButton::clicked, this, &TSRAnsetzung::btnTageSpeichernClick);

    // The marked match and candidate are the grids' current rows, however they became current.
    connect(ui->G, &QTableWidget::currentCellChanged, this, [this](int row) {
        // The header, the blank row of an empty day and the match already marked are passed over.
        // The last test lets code move the grid's current cell without loading the candidates a
        // second time.
        if (row < 1 || row > int(m_rows.size()) || row == m_matchRow)
            return;
        m_matchRow = row;
        guarded([this] { GClick(); });
    });
    ui->G->viewport()->installEventFilter(this);
    // Moving through the candidates changes the mark alone and reads nothing from the database.
    // The test against m_candRow ends the round trip when markCandidate itself has moved the cell.
    connect(ui->GS, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 1 && row <= int(m_candidates.rows.size()) && row != m_candRow)
            showCandidateMark(row);
    });
    // A flag cell toggles by a click, or by Space on the current cell.
    actOnRows(ui->GS, {.click = [this](int row, int col) {
                           if (row >= 1 && row <= int(m_candidates.rows.size()))
                               guarded([this, row, col] { GSClick(row, col); });
                       }});
    connect(ui->edSRSuchen, &QLineEdit::returnPressed, this, &TSRAnsetzung::edSRSuchenEnter);

    connect(ui->btnSchiriUebernehmen, &QPushButton::clicked, this, &TSRAnsetzung::btnSchiriUebernehmenClick);
    connect(ui->btnAssi1Uebernehmen, &QPushButton::clicked, this, [this] { btnAssiUebernehmenClick(1); });
    connect(ui->btnAssi2Uebernehmen, &QPushButton::clicked, this, [this] { btnAssiUebernehmenClick(2); });
    connect(ui->btnSchiriLoeschen, &QPushButton::clicked, this, &TSRAnsetzung::btnSchiriLoeschenClick);
    connect(ui->btnAssi1Loeschen, &QPushButton::clicked, this, [this] { btnAssiLoeschenClick(1); });
    connect(ui->btnAssi2Loeschen, &QPushButton::clicked, this, [this] { btnAssiLoeschenClick(2); });

    connect(ui->btnAnsetzungen, &QToolButton::clicked, this, &TSRAnsetzung::btnAnsetzungenClick);
    connect(ui->btnSchiriInfo, &QToolButton::clicked, this, &TSRAnsetzung::btnSchiriInfoClick);
    connect(ui->btnEinsatzSchliessen, &QPushButton::clicked, this, &TSRAnsetzung::btnEinsatzSchliessenClick);
    connect(ui->cmbSchiriEinsatz, &QComboBox::activated, this, [this] {
        // SchiriEinsaetzeLaden takes the referee's number from this label and trims the leading
        // blanks, so the label has to be set before the load.
        ui->lblSRNrEinsatz->setText(QStringLiteral("   ") + ui->cmbSchiriEinsatz->Actual());
        guarded([this] { SchiriEinsaetzeLaden(); });
    });
    onRadioItemChosen(ui->chkEinsatzSort, this, [this](int) {
        if (!m_filling)
            guarded([this] { SchiriEinsaetzeLaden(); });
    });
    connect(ui->btnTermin, &QToolButton::clicked, this, &TSRAnsetzung::btnTerminClick);
    connect(ui->btnHilfe, &QToolButton::clicked, this, [this] { ShowHelpTopic(helpTopic()); });
    connect(ui->btnBeenden, &QToolButton::clicked, this, &QDialog::accept);
    // Closing on the absence page stores the absence typed there: asked for a new one, or when
    // the editor differs from the absence as shown or stored, not for a value typed back.
    askBeforeClosingStores(this, {[this] {
                                      return ui->PageControl1->currentWidget() == ui->TabAusfall && m_absChanged &&
                                             !ui->lblAusfallNr->text().trimmed().isEmpty() && (m_absNew || absenceShown() != m_absTaken);
                                  },
                                  [this] { m_absNew = m_absEdited = m_absChanged = false; }, {}});
    // The two windows are reached through callables that may be empty. An empty one disables its
    // button here, and the handlers test again before they call.
    const WindowOpeners& o = windowOpeners();
    ui->btnSchulung->setEnabled(bool(o.TSRSchulung));
    ui->btnSRSollIst->setEnabled(bool(o.TSchiriSollIst));
    connect(ui->btnSchulung, &QToolButton::clicked, this, [this] {
        if (windowOpeners().TSRSchulung)
            showModal(windowOpeners().TSRSchulung(this), this);
    });
    connect(ui->btnSRSollIst, &QToolButton::clicked, this, [this] {
        if (windowOpeners().TSchiriSollIst)
            showModal(windowOpeners().TSchiriSollIst(this), this);
    });
    setUpPages();
    setUpPrintPage();
    formCreate();
}

TSRAnsetzung::~TSRAnsetzung()
{
    // eventFilter reads ui, so both viewports are released before ui is destroyed.
    ui->G->viewport()->removeEventFilter(this);
    ui->GA->viewport()->removeEventFilter(this);
    try {
        // A destructor must not let an exception out, since that would end the program. A database
        // error while dropping the print tables is therefore swallowed without a message.
        DropAppointmentPrintTables();
    } catch (const db::DbError&) {
    }
}

// Returns true when the work ran to its end and false after a db::DbError has been shown. Changes
// made before the throw are not taken back, and exceptions of other types pass through.
bool TSRAnsetzung::guarded(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return false;
    }
}

void TSRAnsetzung::formCreate()
{
    // Set for the whole of the filling, so that the radio handlers stay quiet while their start
    // values are chosen; it is cleared at the end.
    m_filling = true;
    WaitCursor wait;
    setRadioItemIndex(ui->chkPlanSort, 0);
    setRadioItemIndex(ui->chkEinsatzSort, 1);
    for (int i = 1; i <= 120; ++i)
        ui->cmbTage->addItem(QString::number(i));
    // The stored number of days is brought into the list's range: 7 gives index 6, 0 would give -1
    // and is raised to 0, and 500 is cut to 119, the item for 120 days.
    ui->cmbTage->setCurrentIndex(qBound(0, Global().RefereeRecentDays - 1, 119));
    ui->cmbStaffel->setEnabled(false);
    ui->cmbSpieltag->setEnabled(false);
    guarded([this] {
        const QStringList seasons = AppointmentSeasons();
        ui->cmbSpielzeit->addItems(seasons);
        ui->cmbSpielzeit->setCurrentIndex(seasons.isEmpty() ? -1 : 0);
        // The enabled state also tells showEvent whether there is a season to load; without one
        // the first load is left out.
        ui->cmbSpielzeit->setEnabled(!seasons.isEmpty());

        // The three level combos get the same entries in the same order, so one index means the
        // same level in each of them. cmbStaffelClick and the handler of cmbStaffelStufe depend on
        // this.
        for (const KeyedEntry& l : LevelEntries()) {
            ui->cmbStaffelStufe->addItem(l.text);
            ui->cmbStaffelStufe->valueList() << l.key;
            ui->cmbStufeAuswahl->addItem(l.text);
            ui->cmbStufeAuswahlBis->addItem(l.text);
        }
        ui->cmbStaffelStufe->setCurrentIndex(ui->cmbStaffelStufe->count() ? 0 : -1);
        ui->cmbStufeAuswahl->setCurrentIndex(ui->cmbStufeAuswahl->count() ? 0 : -1);
        // The range starts as wide as possible, from the first level to the last. With no levels
        // the count of 0 gives -1, which is no choice.
        ui->cmbStufeAuswahlBis->setCurrentIndex(ui->cmbStufeAuswahlBis->count() - 1);
        ui->cmbStaffelStufe->setMaxVisibleItems(qMax(1, ui->cmbStaffelStufe->count()));
        ui->cmbStufeAuswahl->setMaxVisibleItems(qMax(1, ui->cmbStufeAuswahl->count()));
        ui->cmbStufeAuswahlBis->setMaxVisibleItems(qMax(1, ui->cmbStufeAuswahlBis->count()));

        // The entry for all districts is put in first, with its key "0" as the first value, so
        // that index 0 below selects it and texts and keys keep in step.
        ui->cmbKreisAuswahl->addItem(QStringLiteral("alle Kreise"));
        ui->cmbKreisAuswahl->valueList() << QStringLiteral("0");
        fillChoiceCombo(ui->cmbKreisAuswahl, MasterDistricts());
        ui->cmbKreisAuswahl->setCurrentIndex(0);

        // The number is the key of each entry; btnSchiriInfoClick looks up the marked candidate by
        // it, whatever the name order.
        std::vector<ChoiceEntry> referees;
        for (const plans::Referee& r : plans::AllReferees())
            referees.push_back({r.name + QLatin1Char(' ') + r.firstName, r.nr});
        fillChoiceCombo(ui->cmbSchiriEinsatz, referees);
        ui->cmbSchiriEinsatz->setCurrentIndex(-1);

        const QString info = RefereesWithoutClubText(RefereesWithoutClub());
        ui->lblInfo->setText(info);
        ui->lblInfo->setVisible(!info.isEmpty());

        // The overview print joins every match with its pitch; unset pitches are "0".
        AddNoPitchRow();
    });
    ui->PageControl1->setCurrentWidget(ui->TabAnsetzung);
    ui->btnAnsetzungen->setChecked(true);
    m_filling = false;
}

void TSRAnsetzung::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    placeInfoPanel();
    if (m_activated)
        return;
    // Set before the load for two reasons: GClick opens the dating window for an undated first
    // match when this is true, and a further show event during that window must not load
    // everything again.
    m_activated = true;
    if (ui->cmbSpielzeit->isEnabled())
        guarded([this] { StaffelnLaden(); });
}

void TSRAnsetzung::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    placeInfoPanel();
}

void TSRAnsetzung::placeInfoPanel()
{
    // The panel lies over the lower half of the window, above the candidate list.
    const QRect body = ui->pnlBody->geometry();
    // A body 700 high gives a panel of 350. Below a height of 400 the panel keeps its 200 and so
    // covers more than the lower half.
    const int h = qMax(200, body.height() / 2);
    ui->pnlSchiriInfo->setGeometry(body.left(), body.bottom() - h, body.width(), h);
    ui->pnlSchiriInfo->raise();
}

bool TSRAnsetzung::eventFilter(QObject* watched, QEvent* e)
{
    // A press in the absence list stores the absence being edited first.
    if (watched == ui->GA->viewport() && e->type() == QEvent::MouseButtonPress) {
        guarded([this] { AusfallSpeichern(); });
        m_absPressed = true;
    } else if (watched == ui->GA->viewport() && e->type() == QEvent::MouseButtonRelease) {
        m_absPressed = false;
    }
    // A press on a match starts a fresh search: the old text goes and the keys move to the search
    // field if it is on screen. The event is still passed on, so the grid chooses the row as
    // usual.
    if (watched == ui->G->viewport() && e->type() == QEvent::MouseButtonPress) {
        ui->edSRSuchen->clear();
        if (ui->edSRSuchen->isVisible())
            ui->edSRSuchen->setFocus();
    }
    return QDialog::eventFilter(watched, e);
}

// accept and reject both end here, as does closing by the window frame through reject, so one test
// covers the ways out. When leaveAbsencePage returns false the window stays open.
void TSRAnsetzung::done(int result)
{
    // Closing leaves the absence page as turning the page does.
    if (!leaveAbsencePage())
        return;
    QDialog::done(result);
}

// The appointment page and any page not named here share 381, the value the constructor sets at
// the start.
int TSRAnsetzung::helpTopic() const
{
    QWidget* page = ui->PageControl1->currentWidget();
    if (page == ui->TabAusfall)
        return 382;
    if (page == ui->TabSchiri)
        return 384;
    if (page == ui->TabDruck)
        return 383;
    return 381;
}

// ---- Season, plan, match day ----

void TSRAnsetzung::StaffelnLaden()
{
    // Name, id and code of a plan go into three lists in the same order: the combo's texts, its
    // valueList and m_codes. The current index therefore finds the code of the chosen division
    // later, in the filter and in the checks.
    m_filling = true;
    ui->cmbStaffel->clear();
    m_codes.clear();
    const std::vector<PlanEntry> plans = SeasonPlanList(ui->cmbSpielzeit->currentText());
    for (const PlanEntry& p : plans) {
        ui->cmbStaffel->addItem(p.name);
        ui->cmbStaffel->valueList() << QString::number(p.id);
        m_codes << p.code;
    }
    ui->cmbStaffel->setEnabled(!plans.empty());
    m_filling = false;
    if (plans.empty()) {
        ui->cmbStaffel->setCurrentIndex(-1);
        // The value 0 stands for no plan: SpieltagLaden then reads no matches, and
        // btnStufeSpeichernClick does nothing.
        m_planId = 0;
        return;
    }
    ui->cmbStaffel->setCurrentIndex(0);
    cmbStaffelClick();
}

// Takes over a division: its level and categories become the candidate filter, its days fill the
// day combo, and the first day is loaded. The filter has to be set before SpieltagLaden, which
// ends in the candidate list.
void TSRAnsetzung::cmbStaffelClick()
{
    m_planId = ui->cmbStaffel->Actual().toInt();
    m_day = 1;
    const PlanInfo info = ReadPlanInfo(m_planId);
    // The plan's level is used directly as a combo index. With five levels, 0 to 4 choose an
    // entry, while 5 or a negative level leaves the three combos without a choice.
    for (QComboBox* c : {static_cast<QComboBox*>(ui->cmbStaffelStufe), ui->cmbStufeAuswahl, ui->cmbStufeAuswahlBis})
        c->setCurrentIndex(info.level >= 0 && info.level < c->count() ? info.level : -1);
    ui->chkSenioren->setChecked(info.seniors);
    ui->chkJunioren->setChecked(info.juniors);
    ui->chkFrauen->setChecked(info.women);
    ui->cmbSpieltag->clear();
    for (int d = 1; d <= info.lastDay; ++d)
        ui->cmbSpieltag->addItem(QString::number(d));
    ui->cmbSpieltag->setCurrentIndex(info.lastDay > 0 ? 0 : -1);
    ui->cmbSpieltag->setEnabled(info.lastDay > 0);
    // Read before the day is loaded, because ReadMatchRows works with this table; it stays in use
    // for the other days of the same plan.
    m_clubs = ReadClubTable(m_planId);
    SpieltagLaden(); // loads the candidates of its first match
}

// The day combo and the four step buttons all pass through here. An index outside the list, such
// as -1 for an empty one, changes nothing; index 3 becomes day 4.
void TSRAnsetzung::chooseDay(int index)
{
    if (index < 0 || index >= ui->cmbSpieltag->count())
        return;
    ui->cmbSpieltag->setCurrentIndex(index);
    m_day = index + 1;
    guarded([this] { SpieltagLaden(); });
}

void TSRAnsetzung::SpieltagLaden()
{
    TStringAlignGrid* g = ui->G;
    // Clearing and refilling would otherwise send currentCellChanged for rows that are half
    // loaded, and each of them could start GClick.
    QSignalBlocker quiet(g);
    SetRedraw(g, true);
    ClearAlignGrid(g);
    m_rows = m_planId ? ReadMatchRows(m_planId, m_day, radioItemIndex(ui->chkPlanSort) == 1, m_clubs) : std::vector<MatchRow>{};
    // Nine matches give ten rows with the header; none gives two, of which showMatchRow blanks the
    // second.
    g->setRowCount(qMax(2, int(m_rows.size()) + 1));
    for (int r = 1; r < g->rowCount(); ++r)
        showMatchRow(r);
    SetRedraw(g, false);
    // The old mark belongs to the previous rows. On a day without matches it stays 0, which makes
    // SchiriAuswahlLaden empty the candidates instead of filtering them.
    m_matchRow = 0;
    if (m_rows.empty()) {
        g->clearSelection();
        m_used.clear();
        SchiriAuswahlLaden();
        return;
    }
    // The first match is marked while the signals are still blocked and then loaded once by the
    // explicit GClick. The block is lifted before that call because GClick may stay in the modal
    // dating window.
    markMatch(1);
    quiet.unblock();
    GClick();
}

// Shows one entry of m_rows, or blanks the row when there is no such entry, so nothing of an
// earlier day stays behind. The colours are set in both cases for the same reason; yellow marks a
// missing date or time.
void TSRAnsetzung::showMatchRow(int row)
{
    TStringAlignGrid* g = ui->G;
    const bool has = row >= 1 && row <= int(m_rows.size());
    for (int c = 0; c < MatchColCount; ++c) {
        g->setCell(c, row, has ? m_rows[size_t(row - 1)].cells[c] : QString());
        g->setCellHint(c, row, has ? m_rows[size_t(row - 1)].hints[c] : QString());
    }
    g->setCellColor(MDatum, row, has && m_rows[size_t(row - 1)].noDate ? colours::yellow() : colours::white());
    g->setCellColor(MZeit, row, has && m_rows[size_t(row - 1)].noTime ? colours::yellow() : colours::white());
    growToNames(g, {MHeim, MGast, MSRName, MA1Name, MA2Name});
}

void TSRAnsetzung::markMatch(int row)
{
    if (row < 1 || row > int(m_rows.size()))
        return;
    // Set before the grid's cell moves, so that the currentCellChanged handler finds its row
    // already marked and returns. Callers run GClick themselves once their own work is done.
    m_matchRow = row;
    ui->G->setCurrentCell(row, MNr);
    ui->G->selectRow(row);
}

// Reads the hidden MDatumDE column, not the date cell on show. The result is invalid without a
// marked match or without a date.
QDate TSRAnsetzung::matchDate() const
{
    if (m_matchRow < 1)
        return {};
    return dateOfText(m_rows[size_t(m_matchRow - 1)].cells[MDatumDE]);
}

void TSRAnsetzung::GClick()
{
    if (m_matchRow < 1)
        return;
    const MatchRow& m = m_rows[size_t(m_matchRow - 1)];
    // Has to come before SchiriAuswahlLaden, which copies m_used into its filter. The numbers
    // belong to the date of the marked match and are read anew for each match.
    m_used = NumbersUsedOn(matchDate());
    SchiriAuswahlLaden();
    // The referee already assigned is marked in the new list, where index i is grid row i + 1. If
    // the filters have left him out, the first candidate stays current.
    const QString referee = m.cells[MSRNr];
    if (!referee.isEmpty())
        for (int i = 0; i < int(m_candidates.rows.size()); ++i)
            if (m_candidates.rows[size_t(i)].cells[CNr] == referee) {
                markCandidate(i + 1);
                break;
            }
    // Most checks need the date; the dating window is not opened before the window is on screen.
    if (m.cells[MDatum].isEmpty() && isVisible() && m_activated && !m_inTermin)
        btnTerminClick();
}

// ---- Candidates ----

void TSRAnsetzung::SchiriAuswahlLaden()
{
    TStringAlignGrid* g = ui->GS;
    // m_candRow is set by hand below; signals during the refill would mark rows while m_candidates
    // and the grid do not yet agree.
    const QSignalBlocker quiet(g);
    SetRedraw(g, true);
    ui->lblAnzahlSchiri->clear();
    ClearAlignGrid(g);
    CandidateFilter f;
    // The filter needs a marked match for its clubs and date. Without one the list is emptied and
    // nothing is read.
    if (m_matchRow >= 1) {
        const MatchRow& m = m_rows[size_t(m_matchRow - 1)];
        f.homeNo = m.cells[MHeimStamm];
        f.awayNo = m.cells[MGastStamm];
        f.date = matchDate();
        f.usedNumbers = m_used;
        f.season = ui->cmbSpielzeit->currentText();
        f.planCode = m_codes.value(ui->cmbStaffel->currentIndex());
        f.clubs = ui->chkVereine->isChecked();
        f.absences = ui->chkAusfall->isChecked();
        f.divisions = ui->chkStaffeln->isChecked();
        f.weekday = ui->chkWochentag->isChecked();
        f.categories = ui->chkArt->isChecked();
        f.seniors = ui->chkSenioren->isChecked();
        f.juniors = ui->chkJunioren->isChecked();
        f.women = ui->chkFrauen->isChecked();
        f.district = ui->cmbKreisAuswahl->Actual();
        // A combo without a choice has index -1 and counts as 0 here, so a division without a
        // usable level asks for levels 0 to 0.
        f.levelFrom = qMax(0, ui->cmbStufeAuswahl->currentIndex());
        f.levelTo = qMax(0, ui->cmbStufeAuswahlBis->currentIndex());
        m_candidates = LoadCandidates(f);
    } else {
        m_candidates = {};
    }
    const int n = int(m_candidates.rows.size());
    g->setRowCount(qMax(2, n + 1));
    // Each item is built whole before it goes into the grid: one change of the model per cell.
    const QBrush white(colours::white()), black(colours::black());
    for (int r = 1; r < g->rowCount(); ++r) {
        const CandidateRow* row = r <= n ? &m_candidates.rows[size_t(r - 1)] : nullptr;
        const QBrush font = row ? QBrush(row->font) : black;
        for (int c = 0; c < CandidateColCount; ++c) {
            auto* it = new QTableWidgetItem(row ? row->cells[c] : QString());
            if (row && c == CName)
                it->setToolTip(row->cells[c]);
            it->setData(Qt::BackgroundRole, row ? QBrush(row->colours[size_t(c)]) : white);
            it->setData(Qt::ForegroundRole, font);
            g->setItem(r, c, it);
        }
    }
    growToNames(g, {CName, CVerein, CKreis});
    ui->lblAnzahlSchiri->setText(m_candidates.countText);
    // The first candidate becomes current without passing through showCandidateMark, as the
    // signals are blocked. Its cells keep the colours that LoadCandidates gave them.
    m_candRow = n > 0 ? 1 : 0;
    if (n > 0)
        g->setCurrentCell(1, CName);
    if (ui->edSRSuchen->isVisible()) {
        ui->edSRSuchen->clear();
        // A user going through the matches or choosing season, division and match day by keys
        // stays where he is, so Enter moves on from the choice (division to match day) and the
        // next keys never fall into the referee search.
        const QWidget* at = QApplication::focusWidget();
        // The parent is tested too because the focus can sit in a part of a combo, such as its
        // line edit. The ancestor test leaves out widgets of other windows.
        const bool choosing = at && isAncestorOf(at) &&
                              (at == ui->G || qobject_cast<const QComboBox*>(at) || qobject_cast<const QComboBox*>(at->parentWidget()));
        if (!choosing)
            ui->edSRSuchen->setFocus();
    }
    SetRedraw(g, false);
}

// Marks a candidate from code and scrolls to it. The mark is set before the cell moves, so the
// grid's handler finds nothing left to do; a row outside the list is ignored.
void TSRAnsetzung::markCandidate(int row)
{
    if (row < 1 || row > int(m_candidates.rows.size()))
        return;
    showCandidateMark(row);
    ui->GS->setCurrentCell(row, CName);
    ui->GS->scrollToItem(ui->GS->item(row, CName));
}

void TSRAnsetzung::showCandidateMark(int row)
{
    m_candRow = row;
    // MarkCandidate counts from 0, so grid row 3 is entry 2. It works on the colours kept in
    // m_candidates, which applyCandidateMarks then copies to the grid.
    MarkCandidate(m_candidates, row - 1);
    applyCandidateMarks();
}

void TSRAnsetzung::GSClick(int row, int col)
{
    if (row < 1 || row > int(m_candidates.rows.size()))
        return;
    const QString field = FlagFieldOfColumn(col);
    if (!field.isEmpty()) {
        // One flag, stored at once; the list stays as it is until the next rebuild.
        CandidateRow& r = m_candidates.rows[size_t(row - 1)];
        // Red stands for a flag that is off. A click on a white cell turns it red and stores
        // false; the next click turns it white and stores true.
        const bool nowRed = r.colours[size_t(col)] != colours::red();
        r.colours[size_t(col)] = nowRed ? colours::red() : colours::white();
        ui->GS->setCellColor(col, row, r.colours[size_t(col)]);
        StoreRefereeFlag(r.cells[CNr], field, !nowRed);
    }
    // Moving the current cell to another row marks that row through currentCellChanged. When the
    // row is already current but not yet marked, the mark is set directly.
    if (ui->GS->currentRow() != row)
        ui->GS->setCurrentCell(row, col);
    else if (row != m_candRow)
        showCandidateMark(row);
}

// Goes through all rows because the mark of the former candidate has to disappear as well. The
// flag columns to the right are left out; GSClick paints those itself.
void TSRAnsetzung::applyCandidateMarks()
{
    for (int r = 1; r <= int(m_candidates.rows.size()); ++r)
        for (int c = CNr; c <= CKreis; ++c)
            ui->GS->setCellColor(c, r, m_candidates.rows[size_t(r - 1)].colours[size_t(c)]);
}

void TSRAnsetzung::stufeChosen(bool)
{
    // Keeps the range in order whichever end was chosen: with from at 4, a to of 2 is raised to 4,
    // and raising from above to pulls to along.
    if (ui->cmbStufeAuswahlBis->currentIndex() < ui->cmbStufeAuswahl->currentIndex())
        ui->cmbStufeAuswahlBis->setCurrentIndex(ui->cmbStufeAuswahl->currentIndex());
    guarded([this] { SchiriAuswahlLaden(); });
}

// Jumps to the match that FindCandidate reports. A negative result leaves the present mark where
// it is.
void TSRAnsetzung::edSRSuchenEnter()
{
    const int i = FindCandidate(m_candidates, ui->edSRSuchen->text());
    if (i >= 0)
        markCandidate(i + 1);
}

// ---- The check and the writes ----

CheckContext TSRAnsetzung::checkContext(int kind, const QString& number, const QString& name) const
{
    // Needs a marked match; SchiriEinsatzPruefen makes sure of that before it calls. The callers
    // pass kind 0 for the referee and 1 for either assistant.
    const MatchRow& m = m_rows[size_t(m_matchRow - 1)];
    CheckContext c;
    c.kind = kind;
    c.number = number;
    c.name = name;
    c.planId = m_planId;
    c.planName = ui->cmbStaffel->currentText();
    c.planCode = m_codes.value(ui->cmbStaffel->currentIndex());
    c.season = ui->cmbSpielzeit->currentText();
    c.homeNo = m.cells[MHeimStamm];
    c.awayNo = m.cells[MGastStamm];
    c.homeName = m.cells[MHeim];
    c.awayName = m.cells[MGast];
    c.date = matchDate();
    c.recentDays = Global().RefereeRecentDays;
    // If both boxes were ticked, the wider scope would win. With neither ticked the scope is None,
    // although recentDays is still filled in.
    c.recent = ui->chkTageUeberwachen->isChecked()          ? RecentScope::All
               : ui->chkStaffelTageUeberwachen->isChecked() ? RecentScope::Plan
                                                            : RecentScope::None;
    c.seniors = ui->chkSenioren->isChecked();
    c.juniors = ui->chkJunioren->isChecked();
    c.women = ui->chkFrauen->isChecked();
    return c;
}

// Returns true when the assignment may go ahead. The questions are worked out once and put one
// after another; the first refusal ends the row, and with no questions the answer is true straight
// away.
bool TSRAnsetzung::SchiriEinsatzPruefen(int kind, const QString& number, const QString& name)
{
    if (m_matchRow < 1)
        return false;
    for (const Question& q : AssignmentQuestions(checkContext(kind, number, name)))
        if (!dialogs().question(q.text, false, q.title))
            return false;
    return true;
}

// Assigns the marked candidate as referee, brings along his fixed assistants, stores the match and
// moves on. A refused question about the referee stops everything before the row changes.
void TSRAnsetzung::btnSchiriUebernehmenClick()
{
    if (m_matchRow < 1 || m_candRow < 1)
        return;
    guarded([this] {
        const QStringList& cand = m_candidates.rows[size_t(m_candRow - 1)].cells;
        const QString number = cand[CNr], name = cand[CName];
        if (!SchiriEinsatzPruefen(0, number, name))
            return;
        const int row = m_matchRow;
        MatchRow& m = m_rows[size_t(row - 1)];
        SetMatchRole(m, MSRNr, number, name);
        const auto [fixed1, fixed2] = FixedAssistants(number);
        const std::pair<QString, int> fixed[] = {{fixed1, MA1Nr}, {fixed2, MA2Nr}};
        // Each fixed assistant goes through the check on his own. Refusing one, or having none
        // set, leaves whoever already stands in that place and does not affect the referee.
        for (const auto& [assistant, column] : fixed) {
            if (!IsSetNumber(assistant))
                continue;
            const QString assistantName = RefereeName(assistant);
            if (SchiriEinsatzPruefen(1, assistant, assistantName))
                SetMatchRole(m, column, assistant, assistantName);
        }
        showMatchRow(row);
        // Writes the three numbers together, since the fixed assistants may have changed along
        // with the referee; the assistant buttons store a single role instead.
        StoreAppointment(m_planId, m.cells[MSpielNr].toInt(), m.cells[MSRNr], m.cells[MA1Nr], m.cells[MA2Nr]);
        // On to the next match without a referee.
        int next = row == int(m_rows.size()) ? 1 : row;
        // The search begins at the top, not below the current match: after row 3 is filled with
        // rows 2 and 5 still open, row 2 comes next. With none open the mark stays, except that
        // the last row leads back to row 1.
        for (int r = 1; r <= int(m_rows.size()); ++r)
            if (m_rows[size_t(r - 1)].cells[MSRName].isEmpty()) {
                next = r;
                break;
            }
        markMatch(next);
        // markMatch loads nothing, so this call does, even when the row is the same. It follows
        // the store because it asks again for the numbers used on the match date.
        GClick();
    });
}

// Fills assistant 1 for which = 1 and assistant 2 otherwise, and stores that role alone. Unlike
// the referee's button it stays on the match and does not rebuild the candidates; it just readies
// the search for the next name.
void TSRAnsetzung::btnAssiUebernehmenClick(int which)
{
    if (m_matchRow < 1 || m_candRow < 1)
        return;
    guarded([this, which] {
        const QStringList& cand = m_candidates.rows[size_t(m_candRow - 1)].cells;
        const QString number = cand[CNr], name = cand[CName];
        if (!SchiriEinsatzPruefen(1, number, name))
            return;
        MatchRow& m = m_rows[size_t(m_matchRow - 1)];
        SetMatchRole(m, which == 1 ? MA1Nr : MA2Nr, number, name);
        showMatchRow(m_matchRow);
        StoreRole(m_planId, m.cells[MSpielNr].toInt(), which == 1 ? Role::Assistant1 : Role::Assistant2, number);
        if (ui->edSRSuchen->isVisible()) {
            ui->edSRSuchen->clear();
            ui->edSRSuchen->setFocus();
        }
    });
}

// Takes the referee off without a question and leaves the assistants in place. The row holds empty
// texts for an open role, while the database gets "0".
void TSRAnsetzung::btnSchiriLoeschenClick()
{
    if (m_matchRow < 1)
        return;
    guarded([this] {
        MatchRow& m = m_rows[size_t(m_matchRow - 1)];
        SetMatchRole(m, MSRNr, QString(), QString());
        showMatchRow(m_matchRow);
        StoreRole(m_planId, m.cells[MSpielNr].toInt(), Role::Referee, QStringLiteral("0"));
    });
}

void TSRAnsetzung::btnAssiLoeschenClick(int which)
{
    if (m_matchRow < 1)
        return;
    guarded([this, which] {
        MatchRow& m = m_rows[size_t(m_matchRow - 1)];
        SetMatchRole(m, which == 1 ? MA1Nr : MA2Nr, QString(), QString());
        showMatchRow(m_matchRow);
        StoreRole(m_planId, m.cells[MSpielNr].toInt(), which == 1 ? Role::Assistant1 : Role::Assistant2, QStringLiteral("0"));
    });
}

// The combo's index is stored as the level, the same number that cmbStaffelClick later uses as an
// index. Without a plan or a chosen level nothing is written.
void TSRAnsetzung::btnStufeSpeichernClick()
{
    if (m_planId == 0 || ui->cmbStaffelStufe->currentIndex() < 0)
        return;
    guarded([this] { StorePlanLevel(m_planId, ui->cmbStaffelStufe->currentIndex()); });
}

void TSRAnsetzung::btnTageSpeichernClick()
{
    Global().RefereeRecentDays = ui->cmbTage->currentIndex() + 1;
    guarded([] { SaveSettings(); });
}

// ---- Tool bar, panel, dating ----

void TSRAnsetzung::setFiltersEnabled(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(ui->cmbKreisAuswahl), static_cast<QWidget*>(ui->cmbStufeAuswahl),
                       static_cast<QWidget*>(ui->cmbStufeAuswahlBis)})
        w->setEnabled(on);
}

// Used by the info panel: while it is open, switching to the appointment page and dating a match
// are locked.
void TSRAnsetzung::setToolbarEnabled(bool on)
{
    ui->btnAnsetzungen->setEnabled(on);
    ui->btnTermin->setEnabled(on);
}

// Leaving the absence page may be refused, so that is settled before any control is changed.
void TSRAnsetzung::btnAnsetzungenClick()
{
    if (!leaveAbsencePage())
        return;
    setFiltersEnabled(true);
    ui->btnAnsetzungen->setChecked(true);
    ui->PageControl1->setCurrentWidget(ui->TabAnsetzung);
    // Comes after the page change, because helpTopic reads the page now showing.
    setProperty("helpContext", helpTopic());
}

// Works as a switch: an open panel is closed and the controls are released. Otherwise the panel
// opens for the marked candidate, or without a referee when none is marked.
void TSRAnsetzung::btnSchiriInfoClick()
{
    if (ui->pnlSchiriInfo->isVisible()) {
        setToolbarEnabled(true);
        setFiltersEnabled(true);
        ui->pnlSchiriInfo->hide();
        return;
    }
    ui->lblEinsatzSpielzeit->setText(QStringLiteral("Einsätze in der Spielzeit ") + ui->cmbSpielzeit->currentText());
    const QString number = m_candRow >= 1 ? m_candidates.rows[size_t(m_candRow - 1)].cells[CNr] : QString();
    // A number that the combo does not hold gives -1 and thus no shown name. The label below still
    // receives the number, and it is the label that the load reads.
    ui->cmbSchiriEinsatz->setCurrentIndex(number.isEmpty() ? -1 : int(ui->cmbSchiriEinsatz->valueList().indexOf(number)));
    ui->lblSRNrEinsatz->setText(number.isEmpty() ? QString() : QStringLiteral("   ") + number);
    setToolbarEnabled(false);
    setFiltersEnabled(false);
    // Resetting the sort order must not load the list, as it is loaded once just below.
    m_filling = true;
    setRadioItemIndex(ui->chkEinsatzSort, 1);
    m_filling = false;
    guarded([this] { SchiriEinsaetzeLaden(); });
    placeInfoPanel();
    focusBackWhenHidden(ui->pnlSchiriInfo);
    ui->pnlSchiriInfo->show();
    ui->pnlSchiriInfo->raise();
}

void TSRAnsetzung::btnEinsatzSchliessenClick()
{
    setToolbarEnabled(true);
    ui->pnlSchiriInfo->hide();
}

void TSRAnsetzung::SchiriEinsaetzeLaden()
{
    TStringAlignGrid* g = ui->GI;
    SetRedraw(g, true);
    ClearAlignGrid(g);
    for (int r = 1; r < g->rowCount(); ++r)
        g->setCellColor(1, r, colours::white());
    // The label is the single source for the number, whether it was set from the marked candidate
    // or from the combo; trimming removes the three leading blanks.
    const QString number = ui->lblSRNrEinsatz->text().trimmed();
    const auto rows = RefereeAppointments(ui->cmbSpielzeit->currentText(), number, radioItemIndex(ui->chkEinsatzSort) == 1);
    g->setRowCount(qMax(2, int(rows.size()) + 1));
    for (int r = 1; r < g->rowCount(); ++r) {
        const AppointmentEntry* e = r <= int(rows.size()) ? &rows[size_t(r - 1)] : nullptr;
        for (int c = 0; c < kInfoHeaders.size(); ++c)
            g->setCell(c, r, e ? e->cells[c] : QString());
        // Column 1 is the date. It is set to white for the other rows too, so a yellow cell from
        // the previous referee does not remain.
        g->setCellColor(1, r, e && e->sameDay ? colours::yellow() : colours::white());
    }
    g->resizeColumnsToContents();
    SetRedraw(g, false);
}

void TSRAnsetzung::btnTerminClick()
{
    // m_inTermin stops a second dating window from being opened while the first is up, for
    // instance by GClick on an undated match.
    if (m_matchRow < 1 || m_inTermin)
        return;
    // The row number outlives the modal window, a reference into m_rows might not. The row is
    // therefore looked up again afterwards, with a test against the size the list has by then.
    const int row = m_matchRow;
    const MatchRow& m = m_rows[size_t(row - 1)];
    TerminMatch t;
    t.planId = m_planId;
    t.matchNo = m.cells[MSpielNr].toInt();
    t.planName = ui->cmbStaffel->currentText();
    t.shownNo = m.cells[MNr];
    t.match = m.cells[MHeim] + QStringLiteral(" - ") + m.cells[MGast];
    t.date = dateOfText(m.cells[MDatumDE]);
    t.time = m.cells[MZeit];
    // Passes on the first date found on this match day, which may be that of the match itself. The
    // time is searched separately and can come from a different match.
    for (const MatchRow& r : m_rows)
        if (!r.cells[MDatumDE].isEmpty()) {
            t.otherDate = dateOfText(r.cells[MDatumDE]);
            break;
        }
    for (const MatchRow& r : m_rows)
        if (!r.cells[MZeit].isEmpty()) {
            t.otherTime = r.cells[MZeit];
            break;
        }
    m_inTermin = true;
    // Reloading the candidates moves the keys to the search; they go on where they were.
    const QPointer<QWidget> from = focusWidget();
    auto* dlg = new TSRTermin(t, this);
    QDate stored;
    QString storedTime;
    // The results are copied while accepted is being sent, so nothing is read from the dialog
    // after showModal returns. If it is cancelled, stored stays invalid and the function ends
    // below.
    connect(dlg, &QDialog::accepted, this, [&stored, &storedTime, dlg] {
        stored = dlg->storedDate();
        storedTime = dlg->storedTime();
    });
    showModal(dlg, this);
    m_inTermin = false;
    if (!stored.isValid() || row > int(m_rows.size()))
        return;
    MatchRow& changed = m_rows[size_t(row - 1)];
    SetMatchDate(changed, stored);
    changed.cells[MZeit] = storedTime;
    // Kept in step with the time by hand, since showMatchRow colours the cell by this flag and not
    // by the text.
    changed.noTime = storedTime.isEmpty();
    showMatchRow(row);
    // Marks the row again without loading, then GClick rebuilds used numbers and candidates, both
    // of which depend on the new date.
    markMatch(row);
    guarded([this] { GClick(); });
    giveFocusBack(from);
}

} // namespace vnx::ui
