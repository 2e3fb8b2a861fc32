/*
 * Lets the user compare, for one division, the club number in its club list with the one in the
 * master clubs and the one in its matches, and reassign clubs where they disagree.
 * StaffelComboClick loads a division into the grid, and from then on the grid is the working copy:
 * the combo handlers change its cells and colours, and SaveMapping reads the numbers back out of
 * it. Yellow cells are the error state itself, so CheckErrors looks for them to decide between the
 * error panel and the offer to save. A successful save loads the division again.
 */
#include "backup/ui/TFrmAbgleich.h"

#include "backup/MappingCheck.h"
#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "ui_TFrmAbgleich.h"

#include <QHeaderView>

namespace vnx::ui {

namespace {
constexpr int kHelp = 510;
} // namespace

QColor TFrmAbgleich::yellow()
{
    return QColor(0xFF, 0xFF, 0x00);
}

TFrmAbgleich::TFrmAbgleich(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFrmAbgleich>())
{
    ui->setupUi(this);
    setProperty("helpContext", kHelp);
    ui->FehlerPanel->hide();

    TStringAlignGrid* g = ui->G;
    const GlobalContext& ctx = Global();
    g->setColumnCount(7);
    g->setRowCount(2);
    g->setFixedRows(1);
    if (ctx.CaptionColor.isValid())
        g->setFixedColor(ctx.CaptionColor);
    const QStringList heads{QStringLiteral("Verein in Staffeldaten"), QStringLiteral("StaffNr"), QStringLiteral("Nr."),
                            QStringLiteral("Zuordnung in Stammdaten"), QStringLiteral("Nr."), QStringLiteral("Zuordnung im Spielplan"),
                            QStringLiteral("Nr.")};
    for (int c = 0; c < heads.size(); ++c) {
        g->setCell(c, 0, heads[c]);
        if (ctx.CaptionFontColor.isValid())
            g->setCellFontColor(c, 0, ctx.CaptionFontColor);
    }
    for (int c : {0, 3, 5})
        g->setColumnWidth(c, 160);
    for (int c : {2, 4, 6})
        g->setColumnWidth(c, 60);
    // The hidden column holds the slot number. SaveMapping needs it as the key of each row, and
    // the combo handlers take an empty cell here as a row without a club.
    g->setColumnHidden(1, true);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    g->keepTitlesWhole();

    connect(ui->StaffelCombo, &QComboBox::activated, this, &TFrmAbgleich::StaffelComboClick);
    connect(ui->StammCombo, &QComboBox::activated, this, &TFrmAbgleich::StammComboClick);
    connect(ui->PlanCombo, &QComboBox::activated, this, &TFrmAbgleich::PlanComboClick);
    // The master-club choice shows the highlighted row's club, whether a click or a key chose it.
    connect(g, &QTableWidget::currentCellChanged, this, [this](int row, int col, int previous, int) {
        // The column decides which combo may be used, so this runs on each move; GClick is needed
        // just when the row changes, and a move within the row leaves the master-club choice
        // alone.
        GSelectCell(col, row);
        if (row != previous)
            GClick();
    });
    connect(ui->btnSpeichern, &QPushButton::clicked, this, &TFrmAbgleich::btnSpeichernClick);
    connect(ui->btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelp); });
    connect(ui->btnEnde, &QPushButton::clicked, this, &QDialog::reject);

    try {
        // Text and value are appended together, so the same index finds both. If the master clubs
        // fail to load, the divisions read before them stay in their combo.
        for (const MappingPlan& p : MappingPlans()) {
            ui->StaffelCombo->addItem(p.text);
            ui->StaffelCombo->valueList() << QString::number(p.id);
        }
        for (const MappingMasterClub& c : MappingMasterClubs()) {
            ui->StammCombo->addItem(c.name);
            ui->StammCombo->valueList() << c.vnr;
        }
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    if (ui->StammCombo->count() > 0)
        ui->StammCombo->setCurrentIndex(0);
    // Setting the index from code does not emit activated, so the first division has to be loaded
    // by an explicit call.
    if (ui->StaffelCombo->count() > 0) {
        ui->StaffelCombo->setCurrentIndex(0);
        StaffelComboClick();
    }
}

TFrmAbgleich::~TFrmAbgleich() = default;

bool TFrmAbgleich::isYellow(int col, int row) const
{
    return ui->G->cellColor(col, row) == yellow();
}

void TFrmAbgleich::setYellow(int col, int row, bool on)
{
    ui->G->setCellColor(col, row, on ? yellow() : QColor(Qt::white));
}

// Looks at the body rows from 1 on, hidden column included, and stops at the first yellow cell.
bool TFrmAbgleich::anyYellow() const
{
    const TStringAlignGrid* g = ui->G;
    for (int r = 1; r < g->rowCount(); ++r)
        for (int c = 0; c < g->columnCount(); ++c)
            if (isYellow(c, r))
                return true;
    return false;
}

void TFrmAbgleich::StaffelComboClick()
{
    TStringAlignGrid* g = ui->G;
    m_planId = ui->StaffelCombo->Actual().toInt();
    std::vector<MappingRow> rows;
    try {
        rows = LoadMapping(m_planId);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    ui->PlanCombo->clear();
    ClearAlignGrid(g);
    for (int c = 0; c < g->columnCount(); ++c)
        g->setCellColor(c, 1, QColor(Qt::white));
    if (rows.empty()) {
        ui->FehlerPanel->hide();
        return;
    }
    g->setRowCount(int(rows.size()) + 1);
    bool error = false;
    for (int i = 0; i < int(rows.size()); ++i) {
        const MappingRow& m = rows[std::size_t(i)];
        const int r = i + 1;
        // Columns 3 to 6 are filled below under conditions, so each cell is emptied and whitened
        // first; otherwise values of the division shown before could remain.
        for (int c = 0; c < g->columnCount(); ++c) {
            g->setCell(c, r, QString());
            g->setCellColor(c, r, QColor(Qt::white));
        }
        g->setCell(0, r, m.name);
        g->setCell(1, r, QString::number(m.slot));
        g->setCell(2, r, m.stammNr);
        ui->PlanCombo->addItem(m.name);
        ui->PlanCombo->valueList() << m.stammNr;
        // A number without a master club marks its own cell and the two empty master cells,
        // columns 2 to 4.
        if (m.masterFound) {
            g->setCell(3, r, m.masterName);
            g->setCell(4, r, m.masterNr);
        } else {
            for (int c : {2, 3, 4})
                setYellow(c, r, true);
            error = true;
        }
        // A club without a home match has nothing to compare: columns 5 and 6 stay empty and white
        // and do not count as an error.
        if (m.hasHomeMatch) {
            g->setCell(5, r, m.planName);
            g->setCell(6, r, m.planNr);
            // The master number is read from the grid, so for a club that was not found an empty
            // text goes into the comparison.
            const bool ok = MappingConsistent(m.stammNr, g->cell(4, r), m.planNr);
            setYellow(5, r, !ok);
            setYellow(6, r, !ok);
            error = error || !ok;
        }
    }
    ui->FehlerPanel->setVisible(error);
}

// The master combo works on column 3 and the plan combo on column 5. In any other column, and in
// the heading row, both are disabled.
void TFrmAbgleich::GSelectCell(int col, int row)
{
    const bool body = row >= 1;
    ui->StammCombo->setEnabled(body && col == 3);
    ui->PlanCombo->setEnabled(body && col == 5);
}

void TFrmAbgleich::GClick()
{
    const int row = ui->G->currentRow();
    if (row < 1)
        return;
    // Looks up the row's number from column 2 among the master clubs. If it is not there the combo
    // keeps its choice. Setting the index does not emit activated, so this never triggers a
    // reassignment.
    const QString nr = ui->G->cell(2, row);
    const int i = ui->StammCombo->ValueList().indexOf(nr);
    if (i >= 0)
        ui->StammCombo->setCurrentIndex(i);
}

// Compares the numbers in columns 2, 4 and 6 and marks or clears all three together; the name
// columns 3 and 5 are not touched. The combo handlers therefore clear their own cells first and
// call this afterwards, so that a remaining disagreement is marked again.
void TFrmAbgleich::colourConsistency(int row)
{
    const TStringAlignGrid* g = ui->G;
    const bool ok = MappingConsistent(g->cell(2, row), g->cell(4, row), g->cell(6, row));
    for (int c : {2, 4, 6})
        setYellow(c, row, !ok);
}

void TFrmAbgleich::StammComboClick()
{
    TStringAlignGrid* g = ui->G;
    const int row = g->currentRow();
    if (row < 1 || g->cell(1, row).isEmpty() || ui->StammCombo->currentIndex() < 0)
        return;
    const QString nr = ui->StammCombo->Actual();
    // Columns 2 and 4 both take the chosen number, so they agree afterwards. With "17" chosen and
    // "12" in column 6, it is that pair colourConsistency still has to judge.
    g->setCell(2, row, nr);
    g->setCell(4, row, nr);
    g->setCell(3, row, ui->StammCombo->currentText());
    for (int c : {2, 3, 4})
        setYellow(c, row, false);
    colourConsistency(row);
    CheckErrors();
}

void TFrmAbgleich::PlanComboClick()
{
    TStringAlignGrid* g = ui->G;
    const int row = g->currentRow();
    if (row < 1 || g->cell(1, row).isEmpty() || ui->PlanCombo->currentIndex() < 0)
        return;
    // The chosen name goes into column 5, while column 6 copies the row's number from column 2.
    // After that only the master number in column 4 can differ.
    g->setCell(5, row, ui->PlanCombo->currentText());
    g->setCell(6, row, g->cell(2, row));
    setYellow(5, row, false);
    setYellow(6, row, false);
    colourConsistency(row);
    CheckErrors();
}

// Runs after each reassignment. One yellow cell anywhere keeps the error panel open; once the last
// one is gone the user is asked at once whether to save.
void TFrmAbgleich::CheckErrors()
{
    if (anyYellow()) {
        ui->FehlerPanel->show();
        return;
    }
    ui->FehlerPanel->hide();
    if (dialogs().question(QStringLiteral("In den Dateizuordnungen wurde kein Fehler festgestellt.\n\n"
                                          "Möchten Sie Ihre Änderungen speichern ?"),
                           true, QStringLiteral("Datenabgleich")))
        SaveMapping();
}

void TFrmAbgleich::btnSpeichernClick()
{
    SaveMapping();
}

void TFrmAbgleich::SaveMapping()
{
    const TStringAlignGrid* g = ui->G;
    // An empty slot cell in the first body row means that no division is loaded, so there is
    // nothing to store.
    if (g->rowCount() < 2 || g->cell(1, 1).isEmpty())
        return;
    std::vector<SlotNumber> numbers;
    for (int r = 1; r < g->rowCount(); ++r) {
        bool ok = false;
        const int slot = g->cell(1, r).toInt(&ok);
        // A row whose slot is not a number is left out. What is stored is the slot with the number
        // from column 2; the names and the other numbers serve the comparison alone.
        if (ok)
            numbers.push_back({slot, g->cell(2, r)});
    }
    try {
        // The qualifier is needed: without it the name would mean this method and not the function
        // that stores.
        vnx::SaveMapping(m_planId, numbers);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    // Reading the division again shows what was really stored. After a database error this step is
    // skipped, and the user's changes stay in the grid.
    StaffelComboClick();
}

} // namespace vnx::ui
