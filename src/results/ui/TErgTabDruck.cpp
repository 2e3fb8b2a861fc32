/*
 * Collects what to print and for which divisions, then builds a report request and runs it. The
 * marked rows of the division list decide the divisions; each click on a row recounts the marks
 * and reads the match days and dates those divisions offer. The choice between the loaded division
 * and a selection, and the choice of range, enable or lock the matching controls. The column boxes
 * write their bits straight into the global settings, where printing picks them up.
 */
#include "results/ui/TErgTabDruck.h"

#include "core/Global.h"
#include "core/PlanLoad.h"
#include "core/Settings.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/RowKeys.h"
#include "results/ResultsEntry.h"
#include "results/ResultsPrint.h"
#include "results/ui/ResultsWindowHelpers.h"
#include "ui_TErgTabDruck.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHeaderView>

namespace vnx::ui {

namespace {

// The cell colour is the mark itself: markedPlans looks for exactly this colour and a click swaps
// it with kWhite, so changing how rows are painted changes what is printed.
const QColor kMarked = db::colorFromNumber(0xAAFFFF);
const QColor kWhite(255, 255, 255);
const QString kCaption = QStringLiteral("Ergebnisse / Tabellen drucken");

void fillNumbers(QComboBox* box, int last)
{
    box->clear();
    for (int d = 1; d <= last; ++d)
        box->addItem(QString::number(d));
}

// Enabled boxes take the info background, disabled ones the button face.
void setRangeBox(QComboBox* box, bool on)
{
    box->setEnabled(on);
    QPalette p = box->palette();
    p.setColor(QPalette::Button, on ? QGuiApplication::palette().color(QPalette::ToolTipBase) : QGuiApplication::palette().color(QPalette::Button));
    box->setPalette(p);
}

} // namespace

TErgTabDruck::TErgTabDruck(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TErgTabDruck>())
{
    ui->setupUi(this);
    setProperty("helpContext", 380);
    // The hidden label carries the last entered day from TerminListeFuellen to btnDruckClick as
    // text.
    ui->lblDruckTag->hide();
    GlobalContext& g = Global();

    // The button ids are the index values StaffelCheckClick and BereichCheckClick receive.
    auto* staffel = new QButtonGroup(this);
    staffel->addButton(ui->StaffelCheck_0, 0);
    staffel->addButton(ui->StaffelCheck_1, 1);
    auto* bereich = new QButtonGroup(this);
    bereich->addButton(ui->BereichCheck_0, 0);
    bereich->addButton(ui->BereichCheck_1, 1);
    bereich->addButton(ui->BereichCheck_2, 2);

    TStringAlignGrid* list = ui->Staffelliste;
    list->setColumnCount(2);
    list->setFixedRows(1);
    // Row 0 is the heading, so division i of the list stands in row i + 1. The hidden column 1
    // keeps its identifier for markedPlans.
    list->setRowCount(1);
    list->setCell(0, 0, QStringLiteral("gewählte Staffel"));
    list->setColumnHidden(1, true);
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->verticalHeader()->setDefaultSectionSize(20);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::NoSelection);

    connect(ui->chkErgTab, &QRadioButton::clicked, this, [this] { setOutput(2); });
    connect(ui->chkErg, &QRadioButton::clicked, this, [this] { setOutput(0); });
    connect(ui->chkTab, &QRadioButton::clicked, this, [this] { setOutput(1); });
    for (QCheckBox* b : {ui->chkDatumZeit, ui->chkHalbzeit, ui->chkSpielnummer})
        connect(b, &QCheckBox::toggled, this, &TErgTabDruck::resultBoxClicked);
    for (QCheckBox* b : {ui->chkTabPlatz, ui->chkTabGUV, ui->chkTabDiff})
        connect(b, &QCheckBox::toggled, this, &TErgTabDruck::tableBoxClicked);
    connect(staffel, &QButtonGroup::idClicked, this, &TErgTabDruck::StaffelCheckClick);
    connect(bereich, &QButtonGroup::idClicked, this, &TErgTabDruck::BereichCheckClick);
    connect(ui->ComboBox1, &QComboBox::activated, this, [this] { StaffelListeFuellen(ui->ComboBox1->currentText()); });
    // A click or Space toggles the division.
    actOnRows(list, {.click = [this](int row, int) { StaffellisteClick(row); }});
    connect(ui->btnDruck, &QPushButton::clicked, this, &TErgTabDruck::btnDruckClick);
    // No values are gathered before saving, since the box handlers have already put the bits into
    // Global().
    connect(ui->btnSpeichern, &QPushButton::clicked, this, [] {
        try {
            SaveSettings();
        } catch (const db::DbError& e) {
            dialogs().error(e.message());
        }
    });
    connect(ui->btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(380); });
    connect(ui->btnEnde, &QPushButton::clicked, this, &QDialog::reject);

    // Opening. Setting the boxes fires their handlers: keep the stored bits as read.
    ui->chkErgTab->setChecked(true);
    // The radio buttons report clicks only, so checking one in code needs this call to set the
    // mode and the group boxes.
    setOutput(2);
    // If all three bits are stored, ticking the first box alone makes its handler write a value
    // with the other two missing. The boxes are therefore set from these copies, and the globals
    // are put back afterwards.
    const int resultBits = g.ResultsPrintResults;
    const int tableBits = g.ResultsPrintTable;
    const ThreeBoxes r = BoxesFromBits(resultBits);
    ui->chkDatumZeit->setChecked(r.first);
    ui->chkHalbzeit->setChecked(r.second);
    ui->chkSpielnummer->setChecked(r.third);
    const ThreeBoxes t = BoxesFromBits(tableBits);
    ui->chkTabPlatz->setChecked(t.first);
    ui->chkTabGUV->setChecked(t.second);
    ui->chkTabDiff->setChecked(t.third);
    g.ResultsPrintResults = resultBits;
    g.ResultsPrintTable = tableBits;

    try {
        const QStringList seasons = PlanSeasons(QStringLiteral("S"));
        ui->ComboBox1->addItems(seasons);
        const int at = seasons.indexOf(g.CurrentSeason);
        // A current season that is not in the list falls back to the first one; an empty list
        // selects nothing.
        ui->ComboBox1->setCurrentIndex(at >= 0 ? at : (seasons.isEmpty() ? -1 : 0));
        StaffelListeFuellen(g.CurrentSeason);
        // If reading fails before or at this point, m_highestAll stays 0 and m_lastResultDay stays
        // 1, and the window opens with those.
        m_highestAll = HighestMatchdayOfAllPlans();
        m_lastResultDay = ResultMatchdayRange(g.CurrentPlanID).second;
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    ui->BereichCheck_0->setText(QStringLiteral("letzter Erfassungsspieltag der geladenen Staffel  (%1)").arg(m_lastResultDay));
    fillDays(m_lastResultDay);
    ui->StaffelCheck_0->setChecked(true);
    ui->ComboBox1->setEnabled(false);
    ui->Staffelliste->setEnabled(false);
    ui->lblStaffelAuswaehlen->setEnabled(false);
    ui->BereichCheck_0->setChecked(true);
    // idClicked comes from clicks, not from setChecked, so the range boxes are locked by calling
    // the handler directly.
    BereichCheckClick(0);
    ui->FarbCheck->setChecked(true);
    ui->chkAufAb->setChecked(true);
    ui->chkGeprueft->setChecked(false);
    // Runs last because it replaces the days filled above with those of the marked division. It
    // needs the marks StaffelListeFuellen has set.
    TerminListeFuellen();
}

TErgTabDruck::~TErgTabDruck() = default;

// Mode 0 is results, 1 is tables and 2 is both; the group that is not printed is disabled.
void TErgTabDruck::setOutput(int mode)
{
    m_mode = mode;
    ui->grpErgebnisse->setEnabled(mode != 1);
    ui->grpTabellen->setEnabled(mode != 0);
}

void TErgTabDruck::resultBoxClicked()
{
    Global().ResultsPrintResults = BitsFromBoxes({ui->chkDatumZeit->isChecked(), ui->chkHalbzeit->isChecked(), ui->chkSpielnummer->isChecked()});
}

void TErgTabDruck::tableBoxClicked()
{
    Global().ResultsPrintTable = BitsFromBoxes({ui->chkTabPlatz->isChecked(), ui->chkTabGUV->isChecked(), ui->chkTabDiff->isChecked()});
}

void TErgTabDruck::fillDays(int last)
{
    fillNumbers(ui->cmbSpTagVon, last);
    fillNumbers(ui->cmbSpTagBis, last);
    ui->cmbSpTagVon->setCurrentIndex(last > 0 ? 0 : -1);
    // With 0 days this is -1, no selection. With 34 days it is index 33, the entry "34", so the
    // range starts out covering all days.
    ui->cmbSpTagBis->setCurrentIndex(last - 1);
}

// Refills the list for one season and resets the marks: only rows bearing the loaded division's
// name start marked. After a failed read plans is empty and just the heading row remains.
void TErgTabDruck::StaffelListeFuellen(const QString& season)
{
    TStringAlignGrid* list = ui->Staffelliste;
    list->setRowCount(1);
    std::vector<PlanListRow> plans;
    try {
        plans = EntryDivisions(season);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    list->setRowCount(int(plans.size()) + 1);
    for (int i = 0; i < int(plans.size()); ++i) {
        const int row = i + 1;
        list->setCell(0, row, plans[size_t(i)].Bezeichnung);
        list->setCell(1, row, QString::number(plans[size_t(i)].IDNr));
        const bool loaded = plans[size_t(i)].Bezeichnung == Global().CurrentPlanName;
        list->setCellColor(0, row, loaded ? kMarked : kWhite);
    }
    countMarks();
}

// Derives the selection from the cell colours on each call, so there is no second list to keep in
// step.
std::vector<int> TErgTabDruck::markedPlans() const
{
    std::vector<int> ids;
    for (int row = 1; row < ui->Staffelliste->rowCount(); ++row)
        if (ui->Staffelliste->cellColor(0, row) == kMarked)
            ids.push_back(ui->Staffelliste->cell(1, row).toInt());
    return ids;
}

void TErgTabDruck::countMarks()
{
    const int n = int(markedPlans().size());
    ui->LblAnzAuswahl->setText(QString::number(n));
    // The option needs exactly one marked division. A second mark clears and disables it; going
    // back to one enables it again but does not restore the tick.
    if (n != 1)
        ui->chkNurAktTabelle->setChecked(false);
    ui->chkNurAktTabelle->setEnabled(n == 1);
}

void TErgTabDruck::StaffellisteClick(int row)
{
    TStringAlignGrid* list = ui->Staffelliste;
    // Row 0 is the heading and must not take a mark.
    if (row < 1 || row >= list->rowCount())
        return;
    list->setCellColor(0, row, list->cellColor(0, row) == kWhite ? kMarked : kWhite);
    countMarks();
    // The days and dates on offer depend on the set of marked divisions, so they are read again
    // after each toggle.
    TerminListeFuellen();
}

void TErgTabDruck::TerminListeFuellen()
{
    const std::vector<int> ids = markedPlans();
    // Emptied before anything can fail, so no days or dates of an earlier selection remain when
    // nothing is marked or the read fails.
    for (QComboBox* b : {ui->cmbSpTagVon, ui->cmbSpTagBis, ui->cmbTerminVon, ui->cmbTerminBis})
        b->clear();
    if (ids.empty())
        return;
    MarkedRanges r;
    try {
        r = ReadMarkedRanges(ids);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    fillDays(r.highestMatchday);
    // Without an entered day the brackets stay empty, while the hidden label below still gets the
    // number 0 for printing.
    ui->BereichCheck_0->setText(QStringLiteral("letzter Erfassungsspieltag (%1)").arg(r.lastEnteredDay > 0 ? QString::number(r.lastEnteredDay) : QString()));
    ui->lblDruckTag->setText(QString::number(r.lastEnteredDay));
    if (r.missingDate)
        dialogs().warning(QStringLiteral("Es wurden nicht für alle Spieltage Spieltagtermine erfaßt.\n"
                                         "Eine Auswahl nach Spieltagterminen kann eine fehlerhafte Druckausgabe zur Folge haben.\n\n"
                                         "Erfassen Sie im Programmteil SPIELPLAN BEARBEITEN für jeden Spieltag einen Termin !!!"),
                          kCaption);
    for (const QDate& d : r.dates) {
        // The date itself travels as item data and is what btnDruckClick reads; the text is for
        // display only.
        ui->cmbTerminVon->addItem(d.toString(QStringLiteral("dd.MM.yyyy")), d);
        ui->cmbTerminBis->addItem(d.toString(QStringLiteral("dd.MM.yyyy")), d);
    }
    ui->cmbTerminVon->setCurrentIndex(r.dates.isEmpty() ? -1 : 0);
    ui->cmbTerminBis->setCurrentIndex(r.dates.isEmpty() ? -1 : 0);
}

void TErgTabDruck::StaffelCheckClick(int index)
{
    GlobalContext& g = Global();
    // Set here as well because BereichCheckClick calls this method without a click on the buttons.
    ui->StaffelCheck_0->setChecked(index == 0);
    ui->StaffelCheck_1->setChecked(index == 1);
    if (index == 1) {
        // A selection may include a division with more match days than the loaded one, so the
        // highest day of all plans is offered until a row click reads the actual range.
        fillDays(m_highestAll);
    } else {
        fillDays(m_lastResultDay);
        // Going back to the loaded division rebuilds the list for the current season, which drops
        // marks set on other divisions.
        StaffelListeFuellen(g.CurrentSeason);
        const int at = ui->ComboBox1->findText(g.CurrentSeason);
        if (at >= 0)
            ui->ComboBox1->setCurrentIndex(at);
    }
    ui->ComboBox1->setEnabled(index == 1);
    ui->Staffelliste->setEnabled(index == 1);
    ui->lblStaffelAuswaehlen->setEnabled(index == 1);
    ui->lblStaffelAuswaehlen->setStyleSheet(index == 1 ? QStringLiteral("color: blue") : QString());
}

void TErgTabDruck::BereichCheckClick(int index)
{
    // The last entered day belongs to the loaded division, so choosing this range also switches
    // the division choice back. The inner test avoids rebuilding the list when that choice is
    // already in force.
    if (index == 0) {
        if (ui->StaffelCheck_1->isChecked())
            StaffelCheckClick(0);
        ui->StaffelCheck_0->setChecked(true);
    }
    setRangeBox(ui->cmbSpTagVon, index == 1);
    setRangeBox(ui->cmbSpTagBis, index == 1);
    setRangeBox(ui->cmbTerminVon, index == 2);
    setRangeBox(ui->cmbTerminBis, index == 2);
}

void TErgTabDruck::btnDruckClick()
{
    const std::vector<int> ids = markedPlans();
    // All later options describe marked divisions, so an empty selection ends here before a
    // request is built.
    if (ids.empty()) {
        dialogs().error(QStringLiteral("Es wurden keine Staffeln ausgewählt !!!\n\nMarkieren Sie mindestens eine Staffel."), kCaption);
        return;
    }
    ResultsPrintOptions o;
    o.mode = m_mode;
    o.resultBits = Global().ResultsPrintResults;
    o.tableBits = Global().ResultsPrintTable;
    o.loadedDivision = ui->StaffelCheck_0->isChecked();
    o.planIds = ids;
    // The last entered day is the fallback when neither of the other ranges is checked.
    o.range = ui->BereichCheck_2->isChecked() ? 2 : ui->BereichCheck_1->isChecked() ? 1 : 0;
    o.lastEnteredDay = ui->lblDruckTag->text().toInt();
    // Days and dates are filled in whichever range is chosen, and o.range tells which one applies.
    // An empty box gives day 0 or an invalid date.
    o.dayFrom = ui->cmbSpTagVon->currentText().toInt();
    o.dayTo = ui->cmbSpTagBis->currentText().toInt();
    o.dateFrom = ui->cmbTerminVon->currentData().toDate();
    o.dateTo = ui->cmbTerminBis->currentData().toDate();
    o.onlyCurrentTable = ui->chkNurAktTabelle->isChecked();
    o.ownClub = ui->FarbCheck->isChecked();
    o.upDown = ui->chkAufAb->isChecked();
    o.checkedMark = ui->chkGeprueft->isChecked();
    report::ReportRequest r;
    {
        // The inner block limits the wait cursor to building the request; it is gone when the
        // report runs.
        WaitCursor wait;
        r = ResultsPrintRequest(o);
    }
    runReport(r, this);
}

} // namespace vnx::ui
