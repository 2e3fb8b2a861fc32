/*
 * Finds the matches of a season in which a chosen player appears and shows them in a grid, to be
 * sorted, printed or followed to a match report. Season, club and player form a chain:
 * seasonChoice stores the season's plans in m_plans and calls clubChoice, which calls
 * EinsatzAnzeige, so a choice refreshes whatever lies below it. The grid is also the store for the
 * rows: hidden columns carry plan, flags, sort keys and match number, and printing and the report
 * command read them back from there.
 */
#include "registration/ui/TMeldeSpEinsatz.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "core/ui/WindowOpeners.h"
#include "masterdata/DivisionPlayers.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/WaitCursor.h"
#include "ui_TMeldeSpEinsatz.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>

namespace vnx::ui {

using namespace vnx::registration;

TMeldeSpEinsatz::TMeldeSpEinsatz(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TMeldeSpEinsatz>())
{
    ui->setupUi(this);
    setProperty("helpContext", 450);
    TStringAlignGrid* l = ui->L;
    l->setColumnCount(ColCount);
    l->setRowCount(2);
    l->setFixedRows(1);
    const QStringList captions{"", "Nr.", "Datum", "Art", "Staffel / Pokal", "Spiel"};
    for (int c = 0; c < captions.size(); ++c)
        l->setCell(c, 0, captions[c]);
    const int widths[6] = {0, 63, 80, 120, 211, 234};
    for (int c = 1; c < 6; ++c)
        l->setColumnWidth(c, widths[c]);
    // Columns 1 to 5 stay visible; column 0 and columns 6 to 17 are hidden but filled, since
    // sorting, printing and the report command take values from them.
    for (int c = 0; c < ColCount; ++c)
        l->setColumnHidden(c, c < ColNr || c > ColMatch);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setStyleSheet(QStringLiteral("QTableWidget#L { selection-background-color: rgb(255, 255, 170); selection-color: black; }"));
    l->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    ui->btnBericht->setEnabled(bool(windowOpeners().TBerichtStart));

    connect(ui->SaisonListe, &QComboBox::activated, this, [this] { seasonChoice(); });
    connect(ui->VereinsListe, &QComboBox::activated, this, [this] { clubChoice(); });
    connect(ui->Spielerliste, &QComboBox::activated, this, [this] { EinsatzAnzeige(); });
    connect(l, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (row == 0)
            sortBy(col);
    });
    l->installEventFilter(this); // Space sorts as a click on the heading does
    connect(ui->btnDrucken, &QToolButton::clicked, this, [this] { btnDruckenClick(); });
    connect(ui->btnBericht, &QToolButton::clicked, this, [this] { btnBerichtClick(); });
    connect(ui->btnHilfe, &QToolButton::clicked, this, [] { ShowHelpTopic(450); });
    connect(ui->btnEnde, &QToolButton::clicked, this, &QDialog::close);

    try {
        DropRegistrationScratch();
        ui->SaisonListe->addItems(masterdata::PlanSeasonsNewestFirst());
        ui->SaisonListe->setCurrentIndex(ui->SaisonListe->count() > 0 ? 0 : -1);
        // Qt's activated signal comes from the user alone, so the first fill has to call
        // seasonChoice itself; it then runs down to the grid.
        seasonChoice();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

// Defaulted here because the unique_ptr needs the complete Ui class to delete it, and the header
// has just a forward declaration.
TMeldeSpEinsatz::~TMeldeSpEinsatz() = default;

void TMeldeSpEinsatz::seasonChoice()
{
    try {
        const QString season = ui->SaisonListe->currentText();
        // Must be set before clubChoice runs: the player list and the appearances are both looked
        // up over these plan numbers.
        m_plans = SeasonPlanIds(season);
        ui->SaisonLabel->setText(QStringLiteral("Saison ") + season);
        TVLComboBox* c = ui->VereinsListe;
        c->clear();
        for (const SeasonClub& club : SeasonClubs(m_plans)) {
            c->addItem(club.name);
            // The value list runs parallel to the items, one value per item in the same order;
            // Actual() later hands back the value of the chosen club.
            c->valueList() << club.stammNr;
        }
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
        clubChoice();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

void TMeldeSpEinsatz::clubChoice()
{
    try {
        TVLComboBox* c = ui->VereinsListe;
        ui->VereinLabel->setText(c->currentText());
        TVLComboBox* p = ui->Spielerliste;
        p->clear();
        if (c->currentIndex() >= 0) {
            for (const SeasonPlayer& s : SeasonClubPlayers(m_plans, c->Actual())) {
                p->addItem(s.text);
                p->valueList() << s.pass;
            }
        }
        p->setCurrentIndex(p->count() > 0 ? 0 : -1);
        EinsatzAnzeige();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

// Clears the old player first and fills in afterwards, so an early return or a database error
// never leaves another player's matches standing. The print button is off until at least one match
// is found, which keeps btnDruckenClick from printing the blank row.
void TMeldeSpEinsatz::EinsatzAnzeige()
{
    WaitCursor wait;
    for (QLabel* lb : {ui->NameLabel, ui->PassNrLabel, ui->GebdatLabel, ui->BerechtLabel})
        lb->clear();
    TStringAlignGrid* l = ui->L;
    l->setRowCount(2);
    l->clearBelowHeader();
    ui->btnDrucken->setEnabled(false);
    if (ui->Spielerliste->currentIndex() < 0) {
        ui->SpielerLabel->clear();
        return;
    }
    try {
        const QString pass = ui->Spielerliste->Actual();
        const MasterPlayerInfo m = MasterPlayerOf(pass);
        if (m.found) {
            ui->NameLabel->setText(m.name);
            ui->SpielerLabel->setText(m.name);
            ui->PassNrLabel->setText(m.pass);
            ui->GebdatLabel->setText(m.birth);
            ui->BerechtLabel->setText(m.competitive);
        }
        const std::vector<AppearanceRow> rows = PlayerAppearances(m_plans, pass);
        if (rows.empty())
            return;
        ui->btnDrucken->setEnabled(true);
        SetRedraw(l, true);
        l->setRowCount(int(rows.size()) + 1);
        int r = 1;
        for (const AppearanceRow& a : rows) {
            l->setCell(ColPlan, r, QString::number(a.planId));
            l->setCell(ColNr, r, a.number);
            l->setCell(ColDate, r, a.date);
            l->setCell(ColKind, r, a.kind);
            l->setCell(ColPlanName, r, a.plan);
            l->setCell(ColMatch, r, a.pairing);
            // value(i) gives an empty text where the flag list is shorter than nine, so columns 6
            // to 14 are written in any case.
            for (int i = 0; i < 9; ++i)
                l->setCell(ColFlags + i, r, a.flags.value(i));
            l->setCell(ColDateKey, r, a.dateKey);
            l->setCell(ColNrKey, r, a.numberKey);
            l->setCell(ColMatchNo, r, QString::number(a.matchNo));
            ++r;
        }
        SetRedraw(l, false);
        l->setCurrentCell(1, ColNr);
        ui->SpielerLabel->setText(ui->Spielerliste->currentText());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

// Number and date sort by hidden keys, because their shown texts do not order well: as text "10"
// comes before "9" and "01.02.2024" before "31.01.2024". The other headings sort by the column
// shown, and an unknown column changes nothing.
void TMeldeSpEinsatz::sortBy(int section)
{
    switch (section) {
    case ColNr: ui->L->sortColumn(ColNrKey, true); break;
    case ColDate: ui->L->sortColumn(ColDateKey, false); break; // earliest first
    case ColKind:
    case ColPlanName:
    case ColMatch: ui->L->sortColumn(section, true); break;
    default: break;
    }
}

void TMeldeSpEinsatz::btnBerichtClick()
{
    const WindowFactory& make = windowOpeners().TBerichtStart;
    if (!make)
        return;
    const int row = ui->L->currentRow();
    GlobalContext& g = Global();
    // An empty or missing row gives 0 here, which the next test turns away with the same message
    // as a match of a plan that is not loaded.
    const int planId = row >= 1 ? ui->L->cell(ColPlan, row).toInt() : 0;
    if (planId <= 0 || planId != g.CurrentPlanID) {
        dialogs().warning(QStringLiteral("Spielberichte können nur für die geladene Staffel aufgerufen werden. (") + g.CurrentPlanName +
                              QStringLiteral(")"),
                          QStringLiteral("Spielbericht"));
        return;
    }
    // The shared state has to be set before make() builds the window, because the call itself
    // passes a parent and nothing about the match.
    g.ReportForMatch = true;
    g.PassedPlanID = g.CurrentPlanID;
    g.PassedMatchNo = ui->L->cell(ColMatchNo, row).toInt();
    showModal(make(this), this);
}

// Rebuilds a row from the grid text for printing, flags included; plan number, match number and
// sort keys are left at their defaults.
AppearanceRow TMeldeSpEinsatz::rowOf(int row) const
{
    const TStringAlignGrid* l = ui->L;
    AppearanceRow a;
    a.number = l->cell(ColNr, row);
    a.date = l->cell(ColDate, row);
    a.kind = l->cell(ColKind, row);
    a.plan = l->cell(ColPlanName, row);
    a.pairing = l->cell(ColMatch, row);
    for (int i = 0; i < 9; ++i)
        a.flags << l->cell(ColFlags + i, row);
    return a;
}

void TMeldeSpEinsatz::btnDruckenClick()
{
    const QString missing = MissingTemplate(QStringLiteral("VNX_SpEinsatz.RPT"));
    if (!missing.isEmpty()) {
        dialogs().error(missing, QStringLiteral("Spielereinsätze"));
        return;
    }
    // Read from the grid in its present order, so the rows are handed over as sorted on the
    // screen.
    std::vector<AppearanceRow> rows;
    for (int r = 1; r < ui->L->rowCount(); ++r)
        rows.push_back(rowOf(r));
    AppearancePrintHeader h{ui->SaisonListe->currentText(), ui->SpielerLabel->text(), ui->VereinsListe->currentText(),
                            ui->GebdatLabel->text(),        ui->PassNrLabel->text(),  ui->BerechtLabel->text()};
    try {
        runReport(AppearancePrint(rows, h), this);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

// Returning true eats the key, so the grid does not act on Space as well. Space with Shift or Ctrl
// passes through to the normal handling.
bool TMeldeSpEinsatz::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->L && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
            sortBy(ui->L->currentColumn());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A failed drop must not keep the window open, so the error is swallowed and the close accepted
// regardless.
void TMeldeSpEinsatz::closeEvent(QCloseEvent* e)
{
    try {
        DropRegistrationScratch();
    } catch (const db::DbError&) {
        // a scratch table left behind is dropped before the next print
    }
    e->accept();
}

} // namespace vnx::ui
