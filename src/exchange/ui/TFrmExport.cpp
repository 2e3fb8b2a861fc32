/*
 * Lets the user mark plans of one season and writes each of them in the old export format. The
 * constructor fills the season box, and a change of season reloads the grid through StaffelnLaden.
 * Plan ids sit in a hidden column, and a non-empty id is what makes a grid row a plan for
 * clicking, marking and exporting. The export clears a mark once its plan is written or skipped,
 * so the marks left after a failure are the plans still to do.
 */
#include "exchange/ui/TFrmExport.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "exchange/ExportLists.h"
#include "exchange/OldFormatExport.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/WaitCursor.h"
#include "ui_TFrmExport.h"

#include <QHeaderView>

namespace vnx::ui {

namespace {
constexpr int kHelp = 310;
constexpr int kIdColumn = 0;
constexpr int kNameColumn = 1;
} // namespace

TFrmExport::TFrmExport(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFrmExport>())
{
    ui->setupUi(this);
    setProperty("helpContext", kHelp);

    TStringAlignGrid* g = ui->lstStaffel;
    const GlobalContext& ctx = Global();
    g->setColumnCount(2);
    g->setRowCount(2);
    g->setFixedRows(1);
    if (ctx.CaptionColor.isValid())
        g->setFixedColor(ctx.CaptionColor);
    g->setCell(kNameColumn, 0, QStringLiteral("Bezeichnung"));
    if (ctx.CaptionFontColor.isValid())
        g->setCellFontColor(kNameColumn, 0, ctx.CaptionFontColor);
    g->setColumnHidden(kIdColumn, true);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);

    connect(ui->cmbSaison, &QComboBox::currentIndexChanged, this, [this] {
        if (m_filling)
            return;
        m_season = ui->cmbSaison->currentText();
        StaffelnLaden();
    });
    // A click or Space marks or unmarks the plan.
    actOnRows(g, {.click = [this](int row, int) { lstStaffelClick(row); }});
    connect(ui->btnAllesMarkieren, &QPushButton::clicked, this, [this] { markPlans(true); });
    connect(ui->btnMarkLoesch, &QPushButton::clicked, this, [this] { markPlans(false); });
    connect(ui->btnExport, &QPushButton::clicked, this, &TFrmExport::btnExportClick);
    connect(ui->btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelp); });
    connect(ui->btnEnde, &QPushButton::clicked, this, &QDialog::reject);

    QStringList seasons;
    try {
        seasons = exchange::PlanSeasons(true);
    } catch (const db::DbError& e) {
        dialogs().error(e.message(), exchange::oldFormatMessageTitle());
        return;
    }
    if (seasons.isEmpty()) {
        dialogs().error(QStringLiteral("Es wurden noch keine Spielpläne erfasst !\n\nKein Daten-Export möglich !!"),
                        exchange::oldFormatMessageTitle());
        return;
    }
    // Filling the empty box already fires currentIndexChanged. The flag holds that handler back,
    // so the plans are loaded once, by the explicit call below.
    m_filling = true;
    ui->cmbSaison->addItems(seasons);
    ui->cmbSaison->setCurrentIndex(0);
    m_filling = false;
    m_season = seasons.first();
    StaffelnLaden();
}

TFrmExport::~TFrmExport() = default;

void TFrmExport::StaffelnLaden()
{
    TStringAlignGrid* g = ui->lstStaffel;
    ClearAlignGrid(g);
    g->setRowMarked(1, false);
    std::vector<exchange::Choice> plans;
    try {
        plans = exchange::PlansOfSeason(m_season);
    } catch (const db::DbError& e) {
        // plans stays empty after a failed read, so the list comes up blank and the export button
        // goes off.
        dialogs().error(e.message(), exchange::oldFormatMessageTitle());
    }
    // The header and at least one data row are kept: three plans need 4 rows, none still gives 2.
    // The blank row has no id, which is how the other methods pass over it.
    g->setRowCount(std::max<int>(2, int(plans.size()) + 1));
    for (int i = 0; i < int(plans.size()); ++i) {
        g->setCell(kIdColumn, i + 1, plans[size_t(i)].key);
        g->setCell(kNameColumn, i + 1, plans[size_t(i)].text);
        g->setRowMarked(i + 1, false);
    }
    ui->btnExport->setEnabled(!plans.empty());
}

void TFrmExport::lstStaffelClick(int row)
{
    TStringAlignGrid* g = ui->lstStaffel;
    if (row >= 1 && !g->cell(kIdColumn, row).isEmpty())
        g->setRowMarked(row, !g->isRowMarked(row));
}

void TFrmExport::markPlans(bool marked)
{
    TStringAlignGrid* g = ui->lstStaffel;
    for (int r = 1; r < g->rowCount(); ++r)
        if (!g->cell(kIdColumn, r).isEmpty())
            g->setRowMarked(r, marked);
}

void TFrmExport::btnExportClick()
{
    TStringAlignGrid* g = ui->lstStaffel;
    QList<int> rows;
    // The marked rows are copied first, because the loop below clears marks in the grid while it
    // runs.
    for (int r : g->markedRows())
        if (!g->cell(kIdColumn, r).isEmpty())
            rows << r;
    const auto progress = [this, n = rows.size()](int k) {
        ui->Label3->setText(QStringLiteral("%1 von %2 Spielplänen exportiert").arg(k).arg(n));
        ui->Label3->repaint();
    };
    if (rows.isEmpty()) {
        dialogs().warning(QStringLiteral("Es sind keine Staffeln markiert !"), exchange::oldFormatMessageTitle());
        return;
    }
    progress(0);
    ui->btnExport->setEnabled(false);
    int k = 0;
    bool failed = false;
    for (int r : rows) {
        const QString name = g->cell(kNameColumn, r);
        const QString base = exchange::oldFormatBasePath(name, m_season);
        // Without a base path there is nothing to write to; this ends the whole export and leaves
        // this plan and the following ones marked.
        if (base.isEmpty()) {
            dialogs().error(QStringLiteral("Aus dem Namen \"%1\" ergibt sich kein Dateiname im Exportverzeichnis.").arg(name),
                            exchange::oldFormatMessageTitle());
            failed = true;
            break;
        }
        // A plan that may not be written loses its mark but does not advance k: with three marked
        // plans and one skipped, the label ends at "2 von 3".
        if (!exchange::oldFormatMayWrite(base, ui->chkUeberschreiben->isChecked())) {
            g->setRowMarked(r, false);
            continue;
        }
        {
            // The inner block limits the wait cursor to the writing of one plan.
            WaitCursor wait;
            failed = !exchange::writeOldFormat(base, g->cell(kIdColumn, r).toInt(), exchange::oldFormatTitle(name, m_season));
        }
        // A failed plan stays marked with the ones after it; the export stops there.
        if (failed)
            break;
        progress(++k);
        g->setRowMarked(r, false);
    }
    ui->btnExport->setEnabled(true);
    // k is still 0 when each marked plan was skipped, and then no file was saved that could be
    // reported.
    if (!failed && k > 0)
        dialogs().information(QStringLiteral("Die Exportdatei(en) wurde(n) gespeichert."), exchange::oldFormatMessageTitle());
}

} // namespace vnx::ui
