/*
 * Shows the registered players of one club in one plan, lets two dates per player be corrected,
 * and offers search, removal, a birth-date check and printed lists. Season, plan and club form a
 * chain that ends in cmbVereineClick filling the grid, and the current row then fills the two date
 * fields. Typed dates wait under m_pending for the row m_editRow until storePending writes them,
 * so it must run before the grid is refilled, sorted or left for another row. While code rebuilds
 * the grid, m_filling silences the row handler, and GClick is called by hand afterwards.
 */
#include "registration/ui/TMeldeStart.h"

#include "core/Global.h"
#include "core/Routines.h"
#include "core/ui/UiRoutines.h"
#include "masterdata/DivisionPlayers.h"
#include "masterdata/ui/TFrmStamm.h"
#include "platform/Dialogs.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/db/Database.h"
#include "platform/ui/AfterEdit.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/WaitCursor.h"
#include "registration/ui/ClubSlotList.h"
#include "registration/ui/TMeldeEinsatz.h"
#include "registration/ui/TMeldeSpEinsatz.h"
#include "ui_TMeldeStart.h"

#include <algorithm>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>

namespace vnx::ui {

using namespace vnx::registration;

namespace {

const QString kCheckTitle = QStringLiteral("Geburtsdatum prüfen");
const QString kCheckError = QStringLiteral("Geben Sie ein gültiges Geburtsdatum an !!");
const QString kStatusTail = QStringLiteral(" Spieler in den Staffeldaten");
const QString kOnlyLoaded = QStringLiteral("Spieler können nur in die geladene Staffel übernommen werden");
const QColor kEmptyPass(255, 255, 0);

// After a refused date the keys go into its field again, however it was left: it shows a date
// taken, so Tab leaves it next time.
void backInto(OptionalDateEdit* e)
{
    if (!e->isVisible() || !e->isEnabled())
        return;
    e->lineEdit()->setFocus(Qt::OtherFocusReason);
    e->lineEdit()->selectAll();
}

// Typed dates as every date field reads them ("01012000" too).
QDate typed(const OptionalDateEdit* e)
{
    // Empty text gives an invalid date, so isValid() alone does not tell an empty field from a
    // wrong one; dateEditLeft and limitLeft therefore look at the text first.
    const QString t = e->text().trimmed();
    return t.isEmpty() ? QDate() : ReadTypedDate(t);
}

QDate cellDate(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

} // namespace

TMeldeStart::TMeldeStart(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TMeldeStart>())
{
    ui->setupUi(this);
    setProperty("helpContext", 450);
    ApplyCaptionColorsToLabel(ui->lblGebDat);
    ApplyCaptionColorsToLabel(ui->lblSuchen);

    TStringAlignGrid* g = ui->G;
    g->setColumnCount(ColCount);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setFixedCols(1);
    // Captions and widths are looked up by column number, 14 entries each; a column added to the
    // enum needs an entry in both at the same place, or captions[c] reads past its end.
    const QStringList captions{"", "Stammnr.", "Name", "Vorname", "Passnr.", "Geb.-Dat.", "Spielber.", "Sperre von", "Sperre bis", "Spiele", "noch", "g", "", ""};
    for (int c = 0; c < ColCount; ++c)
        g->setCell(c, 0, captions[c]);
    const int widths[ColCount] = {30, 0, 105, 95, 70, 78, 78, 78, 78, 40, 36, 20, 0, 0};
    for (int c = 0; c < ColCount; ++c)
        g->setColumnWidth(c, widths[c]);
    // Hidden but in use: ColKey holds the pass under which a player is stored, removed and found
    // again, the other two are the sort keys of the date columns.
    for (int c : {int(ColKey), int(ColBirthKey), int(ColCompKey)})
        g->setColumnHidden(c, true);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->setColAlignment(ColMatches, Qt::AlignCenter);
    g->setColAlignment(ColRemaining, Qt::AlignCenter);
    // The columns are as narrow as the side panel leaves them on the screen: a title the look
    // cuts is whole in its tool-tip.
    for (int c = 0; c < ColCount; ++c)
        g->setCellHint(c, 0, captions[c]);
    g->setCellHint(ColMark, 0, QStringLiteral("rot: aktuell gesperrt - blau : war gesperrt"));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setStyleSheet(QStringLiteral("QTableWidget#G { selection-background-color: rgb(255, 255, 170); selection-color: black; }"));
    g->horizontalHeader()->setCursor(Qt::PointingHandCursor);

    TStringAlignGrid* gg = ui->GG;
    gg->setColumnCount(5);
    gg->setRowCount(2);
    gg->setFixedRows(1);
    const QStringList ggCaptions{"Passnummer", "Name", "Vorname", "Geb.-Datum", "Verein"};
    for (int c = 0; c < 5; ++c)
        gg->setCell(c, 0, ggCaptions[c]);

    // The order matters: cmbStaffelClick sets the index that ChooseRegistrationPlan returns, and
    // AgeLimitText gets the index to work out the limit.
    ui->cmbAltersklasse->addItems({"beliebiges Datum", "Senioren", "A-Junioren", "B-Junioren", "C-Junioren", "D-Junioren", "E-Junioren",
                                   "F-Junioren", "G-Junioren"});

    connect(ui->cmbSpielzeit, &QComboBox::activated, this, [this] { cmbSpielzeitClick(); });
    // m_shownPlan and the club list still belong to the old plan at this point, so the waiting
    // dates are stored there before cmbStaffelClick replaces both.
    connect(ui->cmbStaffel, &QComboBox::activated, this, [this] {
        storePending();
        cmbStaffelClick();
    });
    connect(ui->cmbVereine, &QComboBox::activated, this, [this] {
        storePending();
        cmbVereineClick();
    });
    connect(ui->cmbAltersklasse, &QComboBox::activated, this, [this] { cmbAltersklasseClick(); });
    onCurrentRow(g, [this](int row) {
        if (m_filling || row < 1)
            return;
        // Stores the dates of the row being left before GClick overwrites the two fields with
        // those of the new row.
        GSelectCell(row);
        GClick(row);
    });
    connect(g, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (row == 0)
            sortBy(col);
    });
    g->installEventFilter(this); // Space sorts as a click on the heading does
    // The names the fields' own refusal gives them.
    ui->EdGebDat->setProperty("fieldCaption", QStringLiteral("Geburtsdatum"));
    ui->EdSpBer->setProperty("fieldCaption", QStringLiteral("Spielberechtigung"));
    ui->edDatKontrolle->setProperty("fieldCaption", QStringLiteral("geboren vor"));
    // The birth-date check's limit chooses what the check lists; no close stores it.
    storedByNoClose(ui->edDatKontrolle);
    for (OptionalDateEdit* e : {ui->EdGebDat, ui->EdSpBer}) {
        const bool birth = e == ui->EdGebDat;
        // textEdited comes from typing, not from setText, so GClick can show another player's
        // dates without marking them as pending.
        connect(e->lineEdit(), &QLineEdit::textEdited, this, [this] { m_pending = true; });
        connect(e->lineEdit(), &QLineEdit::editingFinished, this, [this, birth] { dateEditLeft(birth); });
        // A date picked from the calendar goes into the row at once.
        connect(e->button(), &QToolButton::clicked, this, [this, e, birth] {
            // Text set by code raises no textEdited, so a picked date has to be marked as pending
            // here; with no valid date or no row there is nothing to take.
            const QDate d = typed(e);
            if (!d.isValid() || m_editRow < 1)
                return;
            m_pending = true;
            ui->G->setCell(birth ? ColBirth : ColComp, m_editRow, d.toString(QStringLiteral("dd.MM.yyyy")));
        });
    }
    connect(ui->edDatKontrolle->lineEdit(), &QLineEdit::editingFinished, this, [this] { limitLeft(); });
    connect(ui->EdGebDat->lineEdit(), &QLineEdit::returnPressed, ui->EdSpBer, [this] { ui->EdSpBer->setFocus(); });
    connect(ui->EdSpBer->lineEdit(), &QLineEdit::returnPressed, ui->cmbSpielzeit, [this] { ui->cmbSpielzeit->setFocus(); });
    connect(ui->btnDatKontrolle, &QPushButton::clicked, this, [this] { btnDatKontrolleClick(); });
    connect(ui->btnGebDatSchliessen, &QPushButton::clicked, ui->PnlGebDat, &QWidget::hide);
    // Closed, the search gives the keys back to the command that opened it.
    connect(ui->btnSpielerSuchen, &QToolButton::clicked, this, [this] { showWithFocus(ui->PnlSuchen, ui->edSuchen); });
    connect(ui->edSuchen, &QLineEdit::returnPressed, this, [this] { search(); });
    connect(ui->btnSuchen, &QPushButton::clicked, this, [this] { search(); });
    connect(ui->btnSuchenSchliessen, &QPushButton::clicked, ui->PnlSuchen, &QWidget::hide);
    connect(ui->btnLoesch, &QToolButton::clicked, this, [this] { btnLoeschClick(); });
    connect(ui->btnSpieler, &QToolButton::clicked, this, [this] { btnSpielerClick(); });
    connect(ui->btnSpEinsatz, &QToolButton::clicked, this, [this] {
        storePending();
        showModal(new TMeldeSpEinsatz(this), this);
        updateSpielerButton(); // the match report may have loaded another plan
    });
    connect(ui->btnEinsatz, &QToolButton::clicked, this, [this] {
        storePending();
        showModal(new TMeldeEinsatz(this), this);
        // The overview may have left the shared state on another plan: back to the plan shown here.
        cmbStaffelClick();
    });
    connect(ui->btnDruck, &QToolButton::clicked, this, [this] { ListeDrucken(false); });
    connect(ui->btnLeerDrucken, &QToolButton::clicked, this, [this] { ListeDrucken(true); });
    connect(ui->btnHilfe, &QToolButton::clicked, this, [] { ShowHelpTopic(450); });
    connect(ui->btnEnde, &QToolButton::clicked, this, [this] { closeByCommand(this); });
    // Closing stores the dates typed for the player shown: asked when they differ from what the
    // row showed or stored last, not for a date typed back as it was.
    askBeforeClosingStores(this, {[this] { return m_pending && m_editRow >= 1 && m_editRow < ui->G->rowCount() && datesShown() != m_datesTaken; },
                                  [this] { m_pending = false; }, {}});

    try {
        DropRegistrationScratch();
        const GlobalContext& gc = Global();
        ui->cmbSpielzeit->addItems(masterdata::PlanSeasonsNewestFirst());
        ui->cmbSpielzeit->setCurrentIndex(ui->cmbSpielzeit->findText(gc.CurrentSeason));
        fillPlans();
        const int loaded = ui->cmbStaffel->findText(gc.CurrentPlanName);
        if (loaded >= 0)
            ui->cmbStaffel->setCurrentIndex(loaded);
        ui->cmbAltersklasse->setCurrentIndex(0);
        cmbAltersklasseClick();
        cmbStaffelClick();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

// Members are destroyed before the base class deletes the child widgets, so a late editingFinished
// would reach dateEditLeft with ui already gone; cutting the connections prevents that.
TMeldeStart::~TMeldeStart()
{
    // A date field that has the focus when the window goes is left after this window's part is gone.
    for (QObject* c : findChildren<QObject*>())
        c->disconnect(this);
}

void TMeldeStart::fillPlans()
{
    FillPlanList(ui->cmbStaffel, RegistrationPlans(ui->cmbSpielzeit->currentText()));
}

void TMeldeStart::cmbSpielzeitClick()
{
    // Comes first, while m_shownPlan and the club slot still name the list the dates were typed
    // in.
    storePending();
    try {
        registrationState().RegistrationPlanID = 0;
        fillPlans();
        cmbStaffelClick();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

// Takes over the chosen plan: remembers it, loads its judgments once for the clubs to come, sets
// the age class and fills the club list, which leads on to the grid. Waiting dates must be stored
// by the caller, since m_shownPlan changes at once.
void TMeldeStart::cmbStaffelClick()
{
    try {
        const int planId = ui->cmbStaffel->Actual().toInt();
        m_shownPlan = planId;
        m_judgments = PlanJudgments(planId);
        const int ageClass = ChooseRegistrationPlan(planId);
        ui->cmbAltersklasse->setCurrentIndex(ageClass);
        cmbAltersklasseClick();
        updateSpielerButton();
        if (!FillClubSlots(ui->cmbVereine)) {
            // No club slots: no clubs and no players of another plan under this plan's name.
            m_filling = true;
            // Two rows are the captions and one blank row, the smallest grid used here; m_editRow
            // 0 then means no player, so date edits find no row to write to.
            ui->G->setRowCount(2);
            ui->G->clearBelowHeader();
            m_filling = false;
            m_editRow = 0;
            ui->StatusBar1->setText(QStringLiteral("0") + kStatusTail);
            return;
        }
        cmbVereineClick();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

// 0 means no club. search() relies on slot n standing at index n - 1 of this list.
int TMeldeStart::chosenSlot()
{
    return ui->cmbVereine->currentIndex() >= 0 ? ui->cmbVereine->Actual().toInt() : 0;
}

// Refills the grid for the chosen club and puts the cursor on currentRow. The old content goes
// first, and m_editRow is 0 meanwhile, so a failed query leaves an empty grid and no row to edit
// instead of the last club's players.
void TMeldeStart::cmbVereineClick(int currentRow)
{
    try {
        WaitCursor wait;
        TStringAlignGrid* g = ui->G;
        m_filling = true;
        g->setRowCount(2);
        g->clearBelowHeader();
        m_editRow = 0;
        const int slot = chosenSlot();
        Global().SelectedClubStaffNr = slot;
        const std::vector<RegistrationRow> rows = ClubRegistrationList(m_shownPlan, slot, m_judgments);
        ui->StatusBar1->setText(QString::number(rows.size()) + kStatusTail);
        SetRedraw(g, true);
        // At least one row stays below the captions: 0 players give 2 rows, 5 players give 6.
        g->setRowCount(int(std::max<std::size_t>(1, rows.size())) + 1);
        // The fill below colours just suspended players and empty passes, so the other rows need
        // their white and empty hint from here.
        for (int r = 1; r < g->rowCount(); ++r) {
            g->setCellColor(ColMark, r, QColor(Qt::white));
            g->setCellHint(ColMark, r, QString());
            g->setCellColor(ColPass, r, QColor(Qt::white));
        }
        int row = 1;
        for (const RegistrationRow& p : rows) {
            g->setCell(ColNr, row, QString::number(row));
            g->setCell(ColKey, row, p.pass);
            g->setCell(ColName, row, p.name);
            g->setCell(ColFirst, row, p.firstName);
            g->setCell(ColPass, row, p.pass);
            if (p.pass.isEmpty())
                g->setCellColor(ColPass, row, kEmptyPass);
            g->setCell(ColBirth, row, p.birth);
            g->setCell(ColComp, row, p.competitive);
            g->setCell(ColFrom, row, p.from);
            g->setCell(ColTo, row, p.to);
            g->setCell(ColMatches, row, p.matches);
            g->setCell(ColRemaining, row, p.remaining);
            g->setCell(ColBirthKey, row, p.birthKey);
            g->setCell(ColCompKey, row, p.competitiveKey);
            if (p.mark == SuspensionMark::Is) {
                g->setCellColor(ColMark, row, suspendedColour());
                g->setCellHint(ColMark, row, QStringLiteral("Spieler ist gesperrt"));
            } else if (p.mark == SuspensionMark::Was) {
                g->setCellColor(ColMark, row, wasSuspendedColour());
                g->setCellHint(ColMark, row, QStringLiteral("Spieler war gesperrt"));
            }
            ++row;
        }
        SetRedraw(g, false);
        // After a removal the wanted row may be gone: row 5 of a grid that now has 5 rows,
        // captions included, becomes row 4.
        const int current = std::clamp(currentRow, 1, g->rowCount() - 1);
        g->setCurrentCell(current, ColName);
        m_filling = false;
        // The row handler ignored setCurrentCell while m_filling was set, so the fields are filled
        // by hand.
        GClick(current);
    } catch (const db::DbError& e) {
        // Without this reset an error would leave the row handler silent until the next successful
        // fill, and choosing a row would not update the date fields.
        m_filling = false;
        dialogs().error(e.message());
    }
}

// Makes the row the one under edit and shows its dates; m_datesTaken keeps them as the state
// against which the closing question looks for changes.
void TMeldeStart::GClick(int row)
{
    m_editRow = row;
    ui->EdGebDat->lineEdit()->setText(ui->G->cell(ColBirth, row));
    ui->EdSpBer->lineEdit()->setText(ui->G->cell(ColComp, row));
    m_datesTaken = datesShown();
}

QStringList TMeldeStart::datesShown() const
{
    return shownValues({ui->EdGebDat, ui->EdSpBer});
}

void TMeldeStart::GSelectCell(int newRow)
{
    storePending();
    m_editRow = newRow;
}

// Writes the typed dates into their row and from there to the database. A field with no valid date
// leaves its cell alone, and the dates to store are read back from the cells, so the call gets
// what the grid shows: "01012000" becomes "01.01.2000" in the cell, then a QDate and a sort key.
void TMeldeStart::storePending()
{
    if (!m_pending)
        return;
    // Cleared before the work, so a failed store is reported once and not tried again on the next
    // change of row.
    m_pending = false;
    const int row = m_editRow;
    TStringAlignGrid* g = ui->G;
    if (row < 1 || row >= g->rowCount())
        return;
    const QDate birth = typed(ui->EdGebDat);
    if (birth.isValid())
        g->setCell(ColBirth, row, birth.toString(QStringLiteral("dd.MM.yyyy")));
    const QDate competitive = typed(ui->EdSpBer);
    if (competitive.isValid())
        g->setCell(ColComp, row, competitive.toString(QStringLiteral("dd.MM.yyyy")));
    const QDate storedBirth = cellDate(g->cell(ColBirth, row));
    const QDate storedComp = cellDate(g->cell(ColComp, row));
    // The hidden keys must follow the dates, or a later sort would use the old ones.
    g->setCell(ColBirthKey, row, DayKey(storedBirth));
    g->setCell(ColCompKey, row, DayKey(storedComp));
    m_datesTaken = datesShown();
    try {
        StoreRegistrationDates(m_shownPlan, chosenSlot(), g->cell(ColKey, row), storedBirth, storedComp, ui->CheckBox1->isChecked());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

// Runs when a date field loses the focus or Return is pressed, and changes the grid alone; the
// database waits for storePending. Valid text is put into the row as dd.MM.yyyy, empty text
// empties the cell, and anything else puts the row's old date back and returns the keys to the
// field.
void TMeldeStart::dateEditLeft(bool birth)
{
    OptionalDateEdit* e = birth ? ui->EdGebDat : ui->EdSpBer;
    const int col = birth ? ColBirth : ColComp;
    const QString text = e->text().trimmed();
    if (m_editRow < 1 || m_editRow >= ui->G->rowCount())
        return;
    if (text.isEmpty()) {
        // Emptied in the grid only: the stored date stays.
        ui->G->setCell(col, m_editRow, QString());
        return;
    }
    const QDate d = typed(e);
    if (d.isValid()) {
        ui->G->setCell(col, m_editRow, d.toString(QStringLiteral("dd.MM.yyyy")));
        return;
    }
    // A typed text that is no date is refused (the field itself tells why): the edit returns to
    // the row's date.
    e->lineEdit()->setText(ui->G->cell(col, m_editRow));
    refuseAfterEdit(this, e->lineEdit(), [e] { backInto(e); });
}

// Keeps m_limitTaken as the last good limit, to fall back on when the text is no date: with
// "01.01.2000" taken, a typed "abc" is replaced by it. An empty field is accepted and forgets the
// limit, so a later wrong text falls back to empty.
void TMeldeStart::limitLeft()
{
    QLineEdit* e = ui->edDatKontrolle->lineEdit();
    const QString text = e->text().trimmed();
    if (text.isEmpty()) {
        m_limitTaken.clear();
        return;
    }
    if (const QDate d = typed(ui->edDatKontrolle); d.isValid()) {
        m_limitTaken = d.toString(QStringLiteral("dd.MM.yyyy"));
        e->setText(m_limitTaken);
        return;
    }
    // As the two date fields above it: a text that is no date is refused when left (the field
    // itself tells why).
    e->setText(m_limitTaken);
    refuseAfterEdit(this, e, [this] { backInto(ui->edDatKontrolle); });
}

void TMeldeStart::cmbAltersklasseClick()
{
    const QString season = Global().CurrentSeason;
    // Without a season there is no date to reckon the age classes from, so the choice is switched
    // off and the limit stays as it is.
    if (season.isEmpty()) {
        ui->cmbAltersklasse->setEnabled(false);
        return;
    }
    m_limitTaken = AgeLimitText(ui->cmbAltersklasse->currentIndex(), season);
    ui->edDatKontrolle->lineEdit()->setText(m_limitTaken);
}

void TMeldeStart::btnDatKontrolleClick()
{
    const QString text = ui->edDatKontrolle->text();
    const QDate limit = typed(ui->edDatKontrolle);
    if (!limit.isValid()) {
        dialogs().error(kCheckError, kCheckTitle);
        return;
    }
    std::vector<BirthCheckRow> rows;
    try {
        // Looks through the whole plan, not just the club shown in the grid.
        rows = BirthDateCheck(m_shownPlan, limit);
    } catch (const db::DbError&) {
        dialogs().error(kCheckError, kCheckTitle);
        return;
    }
    if (rows.empty()) {
        dialogs().information(QStringLiteral("Es wurden keine Spieler gefunden, die vor dem ") + text + QStringLiteral(" geboren wurden."),
                              kCheckTitle);
        return;
    }
    ui->lblGebDat->setText(QStringLiteral("vor dem ") + text + QStringLiteral(" geboren"));
    TStringAlignGrid* gg = ui->GG;
    gg->setRowCount(int(rows.size()) + 1);
    int r = 1;
    for (const BirthCheckRow& b : rows) {
        const QStringList cells{b.pass, b.name, b.firstName, b.birth, b.club};
        for (int c = 0; c < 5; ++c)
            gg->setCell(c, r, cells[c]);
        ++r;
    }
    ui->PnlGebDat->raise();
    focusBackWhenHidden(ui->PnlGebDat);
    ui->PnlGebDat->show();
}

// Looks for a pass number in the whole plan and, when it is found, switches to the player's club
// and row. Slot 3 stands at index 2 of the club list; a slot of 0 or beyond the list counts as not
// found. The panel closes whatever the result.
void TMeldeStart::search()
{
    const QString text = ui->edSuchen->text();
    // Nothing typed: nothing to look for, and no box for an Enter pressed on the way.
    if (text.trimmed().isEmpty()) {
        ui->PnlSuchen->hide();
        return;
    }
    try {
        const int slot = FindPlanPlayerSlot(m_shownPlan, text);
        if (slot > 0 && slot <= ui->cmbVereine->count()) {
            // Before the index changes, since chosenSlot() reads it when the dates are stored.
            storePending();
            ui->cmbVereine->setCurrentIndex(slot - 1);
            cmbVereineClick();
            for (int r = 1; r < ui->G->rowCount(); ++r)
                if (ui->G->cell(ColPass, r) == text.trimmed()) {
                    ui->G->setCurrentCell(r, ColName);
                    // The keys go on from the player found.
                    ui->G->setFocus(Qt::OtherFocusReason);
                    break;
                }
        } else {
            dialogs().warning(QStringLiteral("Ein Spieler mit der Passnummer ") + text +
                                  QStringLiteral(" konnte in der gewählten Staffel nicht gefunden werden !"),
                              QStringLiteral("Spieler suchen"));
        }
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    ui->PnlSuchen->hide();
}

void TMeldeStart::btnLoeschClick()
{
    storePending();
    TStringAlignGrid* g = ui->G;
    const int row = g->currentRow();
    const QString pass = row >= 1 ? g->cell(ColKey, row) : QString();
    bool removed = false;
    try {
        if (dialogs().question(QStringLiteral("Diesen Spieler aus den Staffeldaten löschen ?"), false, QStringLiteral("Spieler löschen"))) {
            masterdata::RemovePlanPlayer(m_shownPlan, pass, chosenSlot(), true);
            removed = true;
        }
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    // The keys stay at the player's place: on the player after him, after the last one on the
    // one before; kept, on him. The list comes back in its stored order, so he is found by pass.
    int stay = row;
    // With 5 players in rows 1 to 5, removing row 2 keeps row 3 and removing row 5 keeps row 4; a
    // sole player leaves row 0, for which no pass is looked up.
    if (removed)
        stay = row + 1 < g->rowCount() ? row + 1 : row - 1;
    const QString stayPass = stay >= 1 && stay < g->rowCount() ? g->cell(ColKey, stay) : QString();
    cmbVereineClick(row);
    if (stayPass.isEmpty() || g->cell(ColKey, g->currentRow()) == stayPass)
        return;
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cell(ColKey, r) == stayPass) {
            g->setCurrentCell(r, ColName);
            return;
        }
}

// The test for more than 0 matters when no plan is chosen: two zeros would otherwise count as the
// loaded plan and enable the button.
void TMeldeStart::updateSpielerButton()
{
    // The take-over window adds players to the loaded plan only.
    const bool loaded = m_shownPlan > 0 && m_shownPlan == Global().CurrentPlanID;
    ui->btnSpieler->setEnabled(loaded);
    ui->btnSpieler->setToolTip(loaded ? QStringLiteral("Spieler aus Stammdaten übernehmen / neuen Spieler erfassen") : kOnlyLoaded);
}

void TMeldeStart::btnSpielerClick()
{
    storePending();
    showModal(new TFrmStamm(this), this);
    cmbVereineClick();
}

// Copies the shown cells back into a row for printing. The suspension mark is not among them;
// ListeDrucken reads it from the colour of the mark cell.
RegistrationRow TMeldeStart::rowOf(int row) const
{
    const TStringAlignGrid* g = ui->G;
    RegistrationRow r;
    r.pass = g->cell(ColPass, row);
    r.name = g->cell(ColName, row);
    r.firstName = g->cell(ColFirst, row);
    r.birth = g->cell(ColBirth, row);
    r.competitive = g->cell(ColComp, row);
    r.from = g->cell(ColFrom, row);
    r.to = g->cell(ColTo, row);
    r.matches = g->cell(ColMatches, row);
    r.remaining = g->cell(ColRemaining, row);
    return r;
}

void TMeldeStart::ListeDrucken(bool blank)
{
    storePending();
    const QString file = blank ? QStringLiteral("VNX_MeldeLeer.RPT") : QStringLiteral("VNX_MeldeListe.RPT");
    const QString missing = MissingTemplate(file);
    if (!missing.isEmpty()) {
        dialogs().error(missing, QStringLiteral("Spielermeldeliste"));
        return;
    }
    std::vector<PrintRow> rows;
    // Rows go out in grid order. A mark in the suspended colour sets the flag, one in the colour
    // for past suspensions does not; an empty club still hands over its one blank row.
    for (int r = 1; r < ui->G->rowCount(); ++r)
        rows.push_back({rowOf(r), ui->G->cellColor(ColMark, r) == suspendedColour()});
    try {
        runReport(RegistrationListPrint(rows, ui->cmbVereine->currentText(), ui->cmbStaffel->currentText(),
                                        ui->cmbSpielzeit->currentText(), blank),
                  this);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

// Sorts by a click on a heading; the dates use their hidden day keys, since as text "01.02.2001"
// would come before "31.01.2000". Waiting dates are stored before the sort, because m_editRow is a
// position and could name another player afterwards.
void TMeldeStart::sortBy(int section)
{
    int key = -1;
    bool ascending = true;
    switch (section) {
    case ColName: key = ColName; break;
    case ColPass: key = ColPass; break;
    case ColBirth: key = ColBirthKey; ascending = false; break; // earliest first, no date last
    case ColComp: key = ColCompKey; ascending = false; break;
    default: break;
    }
    storePending();
    if (key >= 0) {
        m_filling = true;
        ui->G->sortColumn(key, ascending);
        ui->G->setCurrentCell(1, ColName);
        m_filling = false;
        GClick(1);
    }
    renumber();
}

// Numbers follow the position, not the player: after a sort they run from 1 again. The blank row
// of an empty list has neither name nor key and gets no number.
void TMeldeStart::renumber()
{
    for (int r = 1; r < ui->G->rowCount(); ++r)
        if (!ui->G->cell(ColName, r).isEmpty() || !ui->G->cell(ColKey, r).isEmpty())
            ui->G->setCell(ColNr, r, QString::number(r));
}

bool TMeldeStart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->G && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
            sortBy(ui->G->currentColumn());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TMeldeStart::closeEvent(QCloseEvent* e)
{
    // Last chance for the typed dates; if the closing question dropped them, m_pending is already
    // false and this returns at once.
    storePending();
    try {
        DropRegistrationScratch();
    } catch (const db::DbError&) {
        // a scratch table left behind is dropped before the next print
    }
    e->accept();
}

} // namespace vnx::ui
