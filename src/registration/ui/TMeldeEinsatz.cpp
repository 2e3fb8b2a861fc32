/*
 * Shows which players a club fielded on which dates as a matrix of players against dates, for one
 * plan or for several plans picked in a side panel. Choices cascade: the season fills the plans,
 * the plan sets the shared registration state and fills the clubs, and the club builds m_matrix.
 * showMatrix then paints the matrix and cmbAltersklasseClick marks names on top of it, in that
 * order. Printing reuses m_matrix, m_outside and the legend left by the last evaluation, so these
 * have to change together.
 */
#include "registration/ui/TMeldeEinsatz.h"

#include "core/Global.h"
#include "core/Routines.h"
#include "core/ui/UiRoutines.h"
#include "masterdata/DivisionPlayers.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/WaitCursor.h"
#include "registration/ui/ClubSlotList.h"
#include "ui_TMeldeEinsatz.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace vnx::ui {

using namespace vnx::registration;

namespace {

// This colour is also state: GVereineClick paints the chosen club row with it, and
// btnAuswert1Click finds the club by looking for it.
const QColor kMarked(255, 255, 170);
const QString kTeams = QStringLiteral("Einsatz an diesem Termin in mehreren Mannschaften");
const QString kPlans = QStringLiteral("Einsatz an diesem Termin in mehreren Staffeln");

// A skin without a valid header colour falls back to a light grey, so the grid header is never
// given an invalid colour.
QColor headerColour()
{
    const QColor c = Global().SkinHeaderColor;
    return c.isValid() ? c : QColor(0xD4, 0xD0, 0xC8);
}

} // namespace

// Grids and connections are set up before the first query, so a database error still leaves a
// usable dialog with an empty matrix. The combo boxes report through activated, which Qt emits on
// a user's choice but not on setCurrentIndex. Code that changes a box therefore has to call the
// matching handler itself.
TMeldeEinsatz::TMeldeEinsatz(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TMeldeEinsatz>())
{
    ui->setupUi(this);
    setProperty("helpContext", 450);
    ApplyCaptionColorsToLabel(ui->lblMPanel);

    TStringAlignGrid* g = ui->Grid;
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFixedColor(headerColour());
    g->verticalHeader()->setDefaultSectionSize(20);
    clearMatrix();

    // Both side grids keep a key in hidden column 0, the plan id or the club number, and show the
    // name in column 1. Clicks are resolved through the key, not through the name.
    for (TStringAlignGrid* side : {ui->GStaffel, ui->GVereine}) {
        side->setColumnCount(3);
        side->setRowCount(1);
        side->setFixedRows(0);
        side->setColumnHidden(0, true);
        side->setColumnHidden(2, true);
        side->setColumnWidth(1, 220);
        side->horizontalHeader()->hide();
        side->setSelectionMode(QAbstractItemView::NoSelection);
    }
    // The position in this list is what gets stored and what the age window and the print remark
    // are looked up by, so the order of the names matters.
    ui->cmbAltersklasse->addItems(overviewAgeClassNames());
    ui->lblMehrfach1->hide();
    ui->pnlMehrfach1->hide();

    connect(ui->cmbSpielzeit, &QComboBox::activated, this, [this] { cmbSpielzeitClick(); });
    connect(ui->cmbStaffel, &QComboBox::activated, this, [this] { cmbStaffelClick(); });
    connect(ui->cmbVereine, &QComboBox::activated, this, [this] { cmbVereineClick(); });
    connect(ui->cmbAltersklasse, &QComboBox::activated, this, [this] { cmbAltersklasseClick(); });
    connect(ui->btnAltersklasseSpeichern, &QPushButton::clicked, this, [this] {
        try {
            StoreAgeClass(registrationState().RegistrationPlanID, ui->cmbAltersklasse->currentIndex());
        } catch (const db::DbError& e) {
            dialogs().error(e.message());
        }
    });
    connect(ui->btnMehrfach, &QToolButton::clicked, this, [this] { btnMehrfachClick(); });
    // A plan is chosen or dropped by a click or by Space; the club marked is the current one.
    actOnRows(ui->GStaffel, {.click = [this](int row, int) { GStaffelClick(row); }});
    connect(ui->GVereine, &QTableWidget::currentCellChanged, this, [this](int row) { GVereineClick(row); });
    // Clicking the cell that is already current emits no currentCellChanged, so the click is
    // connected as well. When both signals arrive, the second call only repeats the same
    // colouring.
    connect(ui->GVereine, &QTableWidget::cellClicked, this, [this](int row, int) { GVereineClick(row); });
    connect(ui->btnAuswert1, &QPushButton::clicked, this, [this] { btnAuswert1Click(); });
    connect(ui->btnAuswertSchliessen, &QPushButton::clicked, this, [this] { closePanel(); });
    connect(ui->btnDrucken, &QToolButton::clicked, this, [this] { btnDruckenClick(); });
    connect(ui->btnHilfe, &QToolButton::clicked, this, [] { ShowHelpTopic(450); });
    connect(ui->btnEnde, &QToolButton::clicked, this, &QDialog::close);

    try {
        const GlobalContext& gc = Global();
        const QStringList seasons = masterdata::PlanSeasonsNewestFirst();
        ui->cmbSpielzeit->addItems(seasons);
        const int current = ui->cmbSpielzeit->findText(gc.CurrentSeason);
        // A current season that has no plans falls back to the first entry, the newest season.
        // With no seasons at all the box stays without a choice (-1).
        ui->cmbSpielzeit->setCurrentIndex(current >= 0 ? current : (seasons.isEmpty() ? -1 : 0));
        // On opening, the plan already held in the shared state is preselected and archived plans
        // are left out. A later choice of season lists the archived ones too.
        fillPlans(false, registrationState().RegistrationPlanID);
        cmbStaffelClick();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

TMeldeEinsatz::~TMeldeEinsatz() = default;

void TMeldeEinsatz::fillPlans(bool withArchived, int select)
{
    FillPlanList(ui->cmbStaffel, RegistrationPlans(ui->cmbSpielzeit->currentText(), withArchived), select);
}

// The shared plan id is set to 0 first because the old plan belongs to the season just left.
// cmbStaffelClick then takes over whatever plan the refilled box shows.
void TMeldeEinsatz::cmbSpielzeitClick()
{
    try {
        registrationState().RegistrationPlanID = 0;
        fillPlans(true, 0);
        cmbStaffelClick();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

void TMeldeEinsatz::cmbStaffelClick()
{
    try {
        const int planId = ui->cmbStaffel->currentIndex() >= 0 ? ui->cmbStaffel->Actual().toInt() : 0;
        // Without a selected plan, id 0 is passed on. The call has to come before the lines below,
        // which read the plan name and the club slots from the shared state, and its result is the
        // index for the age class box.
        const int ageClass = ChooseRegistrationPlan(planId);
        ui->cmbAltersklasse->setCurrentIndex(ageClass);
        ui->cmbAltersklasse->setEnabled(!Global().CurrentSeason.isEmpty());
        setLegendLabels({registrationState().RegistrationPlanName}, true);
        if (!FillClubSlots(ui->cmbVereine)) {
            // No club slots: no clubs and no matrix of another plan under this plan's name.
            clearMatrix();
            return;
        }
        // Filling the box does not emit activated, so the club it now shows is evaluated by a
        // direct call.
        cmbVereineClick();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

// Names beyond the end of the list come back empty, so a short list also clears the remaining
// labels: {"A"} with blanks gives "  A" and three empty labels. The tooltip keeps the name without
// the leading blanks.
void TMeldeEinsatz::setLegendLabels(const QStringList& names, bool withBlanks)
{
    QLabel* labels[4] = {ui->Staffel1Label, ui->Staffel2Label, ui->Staffel3Label, ui->Staffel4Label};
    for (int i = 0; i < 4; ++i) {
        const QString name = names.value(i);
        labels[i]->setText(name.isEmpty() || !withBlanks ? name : QStringLiteral("  ") + name);
        labels[i]->setToolTip(name);
    }
}

// Builds the matrix for one club within the current plan. Slot numbers count from 1 and index
// RegistrationClubs directly, so with a vector of size 5 the slots 1 to 4 are accepted. Anything
// else empties the matrix.
void TMeldeEinsatz::cmbVereineClick()
{
    const RegistrationListState& s = registrationState();
    const int slot = ui->cmbVereine->currentIndex() >= 0 ? ui->cmbVereine->Actual().toInt() : 0;
    if (slot < 1 || slot >= int(s.RegistrationClubs.size())) {
        clearMatrix();
        return;
    }
    // From here the marks of an evaluation over several plans are taken back: the numbered
    // squares, the joint flag and the locked button for storing the age class.
    ui->lblMehrfach->hide();
    for (QLabel* l : {ui->pnlStaffel1, ui->pnlStaffel2, ui->pnlStaffel3, ui->pnlStaffel4})
        l->clear();
    m_joint = false;
    ui->btnAltersklasseSpeichern->setEnabled(true);
    setLegendLabels({s.RegistrationPlanName}, true);
    const MVereine& club = s.RegistrationClubs[std::size_t(slot)];
    m_club = club.name;
    ui->lblVerein->setText(m_club);
    m_legend = QStringList{s.RegistrationPlanName, QString(), QString(), QString()};

    // A club can hold several slots of the same plan, one for each team. Answering No to the
    // question narrows the list to the chosen slot, while Yes passes all of them on and sets
    // m_joint, which also changes what the print uses as its legend.
    std::vector<int> teams = ClubSlots(slot);
    if (teams.size() > 1) {
        const QString text = QStringLiteral("Der Verein\n\n") + ClubName(club.stammNr) +
                             QStringLiteral("\n\nspielt mit mehreren Mannschaften in dieser Staffel.\n\n\n"
                                            "Soll eine gemeinsame Auswertung für diese Mannschaften erfolgen ?\n");
        if (dialogs().question(text, true, QStringLiteral("Spielereinsätze"))) {
            m_joint = true;
            // There are four legend labels. With five or more teams the names are not entered and
            // the plan name set above stays.
            if (teams.size() <= 4) {
                QStringList names;
                for (int t : teams)
                    names << s.RegistrationClubs[std::size_t(t)].name;
                setLegendLabels(names, false);
            }
        } else {
            teams = {slot};
            setLegendLabels({club.name}, false);
        }
    } else {
        setLegendLabels({club.name}, false);
    }
    try {
        m_matrix = OnePlanMatrix(s.RegistrationPlanID, teams, m_joint, club.stammNr);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        // An empty matrix is drawn after an error, so the previous club's values do not stand
        // under the new club's name.
        m_matrix = {};
    }
    ui->lblMehrfach1->setText(kTeams);
    showMatrix();
    cmbAltersklasseClick();
}

// Empties the data and the grid together, so that neither the screen nor a print can show the
// players of an earlier choice. Header row, captions and widths are set here as well because the
// constructor calls this before any matrix exists.
void TMeldeEinsatz::clearMatrix()
{
    m_matrix = {};
    m_outside.clear();
    TStringAlignGrid* g = ui->Grid;
    g->setColumnCount(3);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setFixedCols(3);
    g->clearBelowHeader();
    g->setCell(1, 0, QStringLiteral("Spieler"));
    g->setCell(2, 0, QStringLiteral("Passnr."));
    g->horizontalHeader()->setDefaultSectionSize(48);
    g->setColumnHidden(0, true);
    g->setColumnWidth(1, 140);
    g->setColumnWidth(2, 58);
    ui->lblMehrfach1->hide();
    ui->pnlMehrfach1->hide();
}

// Player r is drawn in grid row r + 2 and date c in grid column c + 3, so the first player's first
// date is column 3, row 2. Without players or dates one blank row and one blank column remain,
// which gives 3 rows and 4 columns.
void TMeldeEinsatz::showMatrix()
{
    TStringAlignGrid* g = ui->Grid;
    const AppearanceMatrix& m = m_matrix;
    SetRedraw(g, true);
    const int players = int(m.players.size());
    const int dates = int(m.dates.size());
    g->clearBelowHeader();
    g->setRowCount(2 + std::max(1, players));
    g->setColumnCount(3 + std::max(1, dates));
    // Row 1 holds the full dates for placing and printing; it is never shown.
    g->setFixedRows(1);
    g->setFixedCols(3);
    g->setRowHidden(1, true);
    g->setColumnHidden(0, true);
    // Colours and hints are set back before the new values go in, so cells kept from a larger or
    // different matrix do not show through. This also covers the blank row and column of an empty
    // matrix, which the loop over the players below never reaches.
    for (int r = 2; r < g->rowCount(); ++r) {
        g->setCellColor(1, r, QColor());
        g->setCellFontColor(1, r, QColor(Qt::black));
        for (int c = 3; c < g->columnCount(); ++c) {
            g->setCellColor(c, r, QColor(Qt::white));
            g->setCellFontColor(c, r, QColor(Qt::black));
            g->setCellHint(c, r, QString());
        }
    }
    g->setCell(1, 0, QStringLiteral("Spieler"));
    g->setCell(2, 0, QStringLiteral("Passnr."));
    // The name column gets narrower from 25 grid rows on, which is 23 players plus the two header
    // rows.
    g->setColumnWidth(1, g->rowCount() > 24 ? 152 : 167);
    g->setColumnWidth(2, 72);
    for (int c = 3; c < g->columnCount(); ++c) {
        g->setColumnWidth(c, 44);
        g->setColAlignment(c, Qt::AlignCenter);
        // The blank column of a matrix without dates gets an invalid date here and with it two
        // empty captions.
        const QDate d = c - 3 < dates ? m.dates[std::size_t(c - 3)] : QDate();
        g->setCell(c, 0, d.isValid() ? d.toString(QStringLiteral("dd.MM.")) : QString());
        g->setCell(c, 1, d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    }
    for (int r = 0; r < players; ++r) {
        const MatrixPlayer& p = m.players[std::size_t(r)];
        const int row = r + 2;
        g->setCell(0, row, p.pass);
        g->setCell(1, row, p.name);
        g->setCellHint(1, row, db::isNoDate(p.birth) ? QString() : p.birth.toString(QStringLiteral("dd.MM.yyyy")));
        g->setCellColor(1, row, p.yellowName ? yellowCard() : QColor());
        g->setCell(2, row, p.pass);
        for (int c = 0; c < dates; ++c) {
            const MatrixCell& cell = m.cells[std::size_t(r)][std::size_t(c)];
            g->setCell(c + 3, row, cell.text);
            g->setCellColor(c + 3, row, cell.colour);
            g->setCellFontColor(c + 3, row, cell.whiteText ? QColor(Qt::white) : QColor(Qt::black));
            g->setCellHint(c + 3, row, cell.hint);
        }
    }
    const bool doubleUse = m.doubleUse;
    ui->lblMehrfach1->setVisible(doubleUse);
    ui->pnlMehrfach1->setVisible(doubleUse);
    // Has to keep one entry per player, since the print receives it beside the matrix. Without a
    // season cmbAltersklasseClick leaves it as it is, so no name counts as outside the class.
    m_outside.assign(m.players.size(), false);
    SetRedraw(g, false);
}

// Marks players whose birth date lies outside the chosen age class with a red, bold name and
// records the same result in m_outside for the print. It works on the cells showMatrix has drawn,
// so it has to run after it.
void TMeldeEinsatz::cmbAltersklasseClick()
{
    if (Global().CurrentSeason.isEmpty()) {
        ui->cmbAltersklasse->setEnabled(false);
        return;
    }
    const OverviewAgeWindow w = OverviewAgeWindowOf(ui->cmbAltersklasse->currentIndex(), Global().CurrentSeason);
    TStringAlignGrid* g = ui->Grid;
    m_outside.assign(m_matrix.players.size(), false);
    for (std::size_t r = 0; r < m_matrix.players.size(); ++r) {
        const bool out = OutsideAgeClass(w, m_matrix.players[r].birth);
        m_outside[r] = out;
        g->setCellFontColor(1, int(r) + 2, out ? QColor(Qt::red) : QColor(Qt::black));
        // QTableWidget::item takes row before column, while the cell methods of the grid class
        // used here take column before row.
        if (QTableWidgetItem* item = g->item(int(r) + 2, 1)) {
            QFont f = item->font();
            f.setBold(out);
            item->setFont(f);
        }
    }
}

// The lists are locked while the side panel is open, because the panel's plans belong to the
// season shown in the box. Each way out of the panel, closing or evaluating, has to unlock them
// again.
void TMeldeEinsatz::setListsEnabled(bool on)
{
    ui->cmbSpielzeit->setEnabled(on);
    ui->cmbStaffel->setEnabled(on);
    ui->cmbVereine->setEnabled(on);
}

void TMeldeEinsatz::btnMehrfachClick()
{
    m_selection.clear();
    m_clubs.clear();
    ui->lstReihe->clear();
    setLegendLabels({}, true);
    ui->lblMPanel->setText(QStringLiteral("Staffeln / Pokal  -  Spielzeit ") + ui->cmbSpielzeit->currentText());
    ui->btnAuswert1->setEnabled(false);
    try {
        const std::vector<PlanEntry> plans = RegistrationPlans(ui->cmbSpielzeit->currentText(), true);
        TStringAlignGrid* gs = ui->GStaffel;
        gs->setRowCount(std::max<int>(1, int(plans.size())));
        gs->clearBelowHeader();
        gs->setRowCount(std::max<int>(1, int(plans.size())));
        for (int r = 0; r < int(plans.size()); ++r) {
            gs->setCell(0, r, QString::number(plans[std::size_t(r)].id));
            gs->setCell(1, r, plans[std::size_t(r)].name);
            gs->setRowColor(r, Qt::white);
        }
        // Emptying the club list moves its current cell, which would otherwise call GVereineClick
        // in the middle of the change. The block lasts until the end of the try block.
        const QSignalBlocker quiet(ui->GVereine);
        ui->GVereine->setCurrentIndex(QModelIndex());
        ui->GVereine->setRowCount(1);
        ui->GVereine->setCell(0, 0, QString());
        ui->GVereine->setCell(1, 0, QString());
        ui->GVereine->setRowColor(0, Qt::white);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    setListsEnabled(false);
    focusBackWhenHidden(ui->MPanel);
    ui->MPanel->show();
}

void TMeldeEinsatz::GStaffelClick(int row)
{
    TStringAlignGrid* gs = ui->GStaffel;
    // The blank row of an empty plan list has no id, reads as 0 and is ignored.
    const int planId = gs->cell(0, row).toInt();
    if (planId <= 0)
        return;
    // A change of plans makes the marked club invalid, since the club list is built anew below.
    // The button comes back once a club is marked again.
    ui->btnAuswert1->setEnabled(false);
    // toggle is used for adding and for removing, so contains is asked first. That leaves a false
    // result in the second branch with one meaning: the plan could not be added because four are
    // already chosen.
    if (m_selection.contains(planId)) {
        m_selection.toggle(planId, gs->cell(1, row));
        gs->setRowColor(row, Qt::white);
    } else if (m_selection.toggle(planId, gs->cell(1, row))) {
        gs->setRowColor(row, kMarked);
    } else {
        dialogs().warning(QStringLiteral("Es können maximal 4 Staffeln ausgewertet werden !"), QStringLiteral("Mehrfachauswahl"));
    }
    ui->lstReihe->clear();
    ui->lstReihe->addItems(m_selection.names());
    setLegendLabels(m_selection.names(), true);
    // The clubs of the chosen plans in list order.
    std::vector<int> inGridOrder;
    // The legend follows the order of m_selection, while the club query gets the ids in the order
    // of the grid.
    for (int r = 0; r < gs->rowCount(); ++r)
        if (m_selection.contains(gs->cell(0, r).toInt()))
            inGridOrder.push_back(gs->cell(0, r).toInt());
    try {
        m_clubs = ClubsInAllPlans(inGridOrder);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        m_clubs.clear();
    }
    TStringAlignGrid* gv = ui->GVereine;
    const QSignalBlocker quiet(gv);
    gv->setCurrentIndex(QModelIndex()); // no club marked until the user chooses one
    gv->setRowCount(std::max<int>(1, int(m_clubs.size())));
    gv->clearBelowHeader();
    gv->setRowCount(std::max<int>(1, int(m_clubs.size())));
    for (int r = 0; r < gv->rowCount(); ++r) {
        const bool has = r < int(m_clubs.size());
        gv->setCell(0, r, has ? m_clubs[std::size_t(r)].stammNr : QString());
        gv->setCell(1, r, has ? m_clubs[std::size_t(r)].name : QString());
        gv->setCell(2, r, has ? QString::number(m_clubs[std::size_t(r)].plans) : QString());
        gv->setRowColor(r, Qt::white);
    }
}

// Row -1, when no cell is current, and the blank row of an empty list are ignored. Otherwise
// exactly one row ends up marked and evaluation is allowed.
void TMeldeEinsatz::GVereineClick(int row)
{
    TStringAlignGrid* gv = ui->GVereine;
    if (row < 0 || gv->cell(0, row).isEmpty())
        return;
    for (int r = 0; r < gv->rowCount(); ++r)
        gv->setRowColor(r, r == row ? kMarked : QColor(Qt::white));
    ui->btnAuswert1->setEnabled(true);
}

void TMeldeEinsatz::closePanel()
{
    ui->MPanel->hide();
    ui->lblMehrfach1->hide();
    ui->pnlMehrfach1->hide();
    setListsEnabled(true);
}

void TMeldeEinsatz::btnAuswert1Click()
{
    TStringAlignGrid* gv = ui->GVereine;
    int row = -1;
    for (int r = 0; r < gv->rowCount(); ++r)
        if (gv->rowColor(r) == kMarked)
            row = r;
    if (row < 0)
        return;
    // The wait cursor stays until the method returns, so it covers the query and the drawing.
    WaitCursor wait;
    QLabel* squares[4] = {ui->pnlStaffel1, ui->pnlStaffel2, ui->pnlStaffel3, ui->pnlStaffel4};
    for (int i = 0; i < 4; ++i)
        squares[i]->setText(QString::number(i + 1));
    ui->lblMehrfach->show();
    // The button stores to the single plan in the shared state, but this matrix can span several
    // plans. Choosing a club in the main list enables it again.
    ui->btnAltersklasseSpeichern->setEnabled(false);
    ui->cmbAltersklasse->setCurrentIndex(0);
    m_joint = false;
    m_legend = m_selection.names();
    // The legend is filled up to four entries, the same length cmbVereineClick gives it. Two plans
    // yield their two names and two empty strings.
    while (m_legend.size() < 4)
        m_legend << QString();
    setLegendLabels(m_legend, true);
    m_club = gv->cell(1, row);
    ui->lblVerein->setText(m_club);
    try {
        // The club is looked up by the number in hidden column 0, while the name in column 1 is
        // for display.
        m_matrix = SeveralPlansMatrix(m_selection.ids(), m_selection.names(), gv->cell(0, row));
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        m_matrix = {};
    }
    ui->lblMehrfach1->setText(kPlans);
    showMatrix();
    cmbAltersklasseClick();
    ui->MPanel->hide();
    setListsEnabled(true);
}

// Prints the matrix as last evaluated, without a new query. A joint evaluation takes its legend
// from the labels, trimmed because they may carry leading blanks, and puts the plan name in place
// of the club. Otherwise m_legend and m_club are used.
void TMeldeEinsatz::btnDruckenClick()
{
    const QString missing = MissingTemplate(QStringLiteral("VNX_UebEinsatz.RPT"));
    if (!missing.isEmpty()) {
        dialogs().error(missing, QStringLiteral("Übersicht Spielereinsätze"));
        return;
    }
    OverviewPrintHeader h;
    if (m_joint) {
        for (QLabel* l : {ui->Staffel1Label, ui->Staffel2Label, ui->Staffel3Label, ui->Staffel4Label})
            h.legend << l->text().trimmed();
        h.club = registrationState().RegistrationPlanName;
    } else {
        h.legend = m_legend;
        h.club = m_club;
    }
    h.remark = AgeRemark(ui->cmbAltersklasse->currentIndex());
    h.season = ui->cmbSpielzeit->currentText();
    try {
        runReport(OverviewPrint(m_matrix, m_outside, h), this);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

} // namespace vnx::ui
