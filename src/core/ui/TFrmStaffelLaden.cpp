/*
 * Fills a grid with the stored plans of one season and loads the plan of the selected row. The
 * season box drives fillPlans, which rebuilds the grid; each change of the current row goes
 * through rowChanged into m_planToLoad, the one value StaffelLaden reads. After a load the main
 * window is updated first, then the dialog closes, and the button goes on to the bye calculation.
 * Database errors during listing, loading and bye calculation end in a message box here.
 */
#include "core/ui/TFrmStaffelLaden.h"
#include "platform/ui/WaitCursor.h"

#include "core/Global.h"
#include "core/PlanLoad.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/TStringAlignGrid.h"
#include "ui_TFrmStaffelLaden.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace vnx::ui {

namespace {

// The values are grid positions and also index the captions array in the constructor, so both must
// keep the same order. ColId is hidden but carries the plan's identifier for rowChanged.
enum Column { ColName = 0, ColClubs = 1, ColDays = 2, ColId = 3 };

} // namespace

TFrmStaffelLaden::TFrmStaffelLaden(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ui(std::make_unique<Ui::TFrmStaffelLaden>())
{
    ui->setupUi(this);
    const GlobalContext& g = Global();
    const QString kindWord = g.PlanKindToLoad == QLatin1String("S") ? QStringLiteral("Staffel") : QStringLiteral("Pokalrunde");
    setWindowTitle(kindWord + QStringLiteral(" laden"));

    TStringAlignGrid* grid = ui->G;
    grid->setColumnHidden(ColId, true);
    grid->setRowCount(1);
    const char* const captions[] = {"Bezeichnung", "Vereine", "Spieltage", "IDNr"};
    for (int c = ColName; c <= ColId; ++c)
        grid->setCell(c, 0, QString::fromLatin1(captions[c]));
    // The number columns are as wide as their captions need, at least 58 pixels.
    grid->setColumnWidth(ColName, 264);
    // A caption 50 pixels wide asks for 66, one of 30 pixels asks for 46 and gets 58, unless the
    // header's own size hint is larger.
    for (int c : {ColClubs, ColDays})
        grid->setColumnWidth(c, std::max({58, grid->fontMetrics().horizontalAdvance(QString::fromLatin1(captions[c])) + 16,
                                          grid->horizontalHeader()->sectionSizeHint(c)}));
    grid->setColAlignment(ColClubs, Qt::AlignRight);
    grid->setColAlignment(ColDays, Qt::AlignRight);

    connect(ui->btnSchliessen, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnLaden, &QPushButton::clicked, this, &TFrmStaffelLaden::btnLadenClick);
    connect(grid, &QTableWidget::currentCellChanged, this, &TFrmStaffelLaden::rowChanged);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row >= 1)
            StaffelLaden();
    });

    // A table that cannot be read stops the opening: the command shows why.
    const QStringList seasons = PlanSeasons(g.PlanKindToLoad);
    // Returning here leaves m_planToLoad at 0, so StaffelLaden would refuse even if it were
    // called.
    if (seasons.isEmpty()) {
        dialogs().error(QStringLiteral("Keine ") + kindWord + QStringLiteral(" gespeichert !"), kindWord + QStringLiteral(" laden"));
        grid->setEnabled(false);
        ui->btnLaden->setEnabled(false);
        return;
    }
    ui->ComboBox1->addItems(seasons);
    ui->ComboBox1->setCurrentIndex(0);
    ui->btnLaden->setEnabled(true);
    fillPlans();
    // The search covers the first season's plans only; if the loaded plan belongs to another
    // season, the first row that fillPlans chose stays selected. Moving the current cell emits the
    // signal that updates m_planToLoad.
    if (g.CurrentPlanID > 0) {
        for (int r = 1; r < grid->rowCount(); ++r)
            if (grid->cell(ColId, r).toInt() == g.CurrentPlanID) {
                grid->setCurrentCell(r, ColName);
                break;
            }
    }
    // Connected last, so that filling the box above does not run fillPlans before its direct call.
    connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, &TFrmStaffelLaden::fillPlans);
}

TFrmStaffelLaden::~TFrmStaffelLaden() = default;

void TFrmStaffelLaden::fillPlans()
{
    TStringAlignGrid* grid = ui->G;
    std::vector<PlanListRow> plans;
    try {
        plans = PlanList(ui->ComboBox1->currentText(), Global().PlanKindToLoad);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    // Resizing and selecting would emit currentCellChanged while the identifiers are still being
    // written. The signals stay blocked until the end, and rowChanged is called by hand instead.
    // After a read error plans is empty: only the header row remains and m_planToLoad becomes 0.
    const QSignalBlocker block(grid);
    // Row 0 is the header row; plan k is row k + 1.
    grid->setRowCount(int(plans.size()) + 1);
    for (int k = 0; k < int(plans.size()); ++k) {
        const PlanListRow& p = plans[size_t(k)];
        grid->setCell(ColName, k + 1, p.Bezeichnung);
        grid->setCell(ColClubs, k + 1, QString::number(p.Vereine));
        grid->setCell(ColDays, k + 1, QString::number(p.Spieltage));
        grid->setCell(ColId, k + 1, QString::number(p.IDNr));
    }
    grid->setCurrentCell(plans.empty() ? -1 : 1, ColName);
    rowChanged();
}

void TFrmStaffelLaden::rowChanged()
{
    const int row = ui->G->currentRow();
    // Row 0 is the header and -1 means no current cell; both give 0, which StaffelLaden takes as
    // nothing to load.
    m_planToLoad = row >= 1 ? ui->G->cell(ColId, row).toInt() : 0;
}

bool TFrmStaffelLaden::StaffelLaden()
{
    if (m_planToLoad <= 0)
        return false;
    std::optional<LoadedPlanLabels> labels;
    try {
        // The cursor object lives only inside the try block, so it is already destroyed when an
        // error box opens.
        WaitCursor wait;
        labels = LoadPlan(m_planToLoad);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return false;
    }
    // An empty result leaves the dialog open with its selection unchanged.
    if (!labels)
        return false;
    updateOpener(*labels);
    accept();
    return true;
}

void TFrmStaffelLaden::SpielfreiBerechnen()
{
    try {
        WaitCursor wait;
        CalcLoadedPlanByes();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

void TFrmStaffelLaden::btnLadenClick()
{
    // accept() has only hidden the dialog and ended its modal loop by now; the object still
    // exists, so the byes can be calculated from here.
    if (StaffelLaden())
        SpielfreiBerechnen();
}

void TFrmStaffelLaden::updateOpener(const LoadedPlanLabels&)
{
    ShowLoadedPlanOnMainWindow(this);
}

} // namespace vnx::ui
