/*
 * Runs the window that shows one of two folders in a grid and deletes or moves the selected file.
 * The checked state of btnExportVerz tells which folder is on show, and the grid holds the file
 * names that the actions work on, so buttons, grid and folder have to change together. The folder
 * buttons and the actions all end in ListFiles(), which reads the folder again, so the grid
 * follows the disk even after a failed action.
 */
#include "exchange/ui/TfrmExportDateien.h"
#include "ui_TfrmExportDateien.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "exchange/ExchangeFiles.h"
#include "platform/Dialogs.h"

#include <QHeaderView>

namespace vnx::ui {

using namespace vnx::exchange;

namespace {
// The order has to match the headings and widths arrays in the constructor, which are indexed by
// these values.
enum Column { ColFile = 0, ColKind, ColDate, ColDescription, ColumnCount };
}

TfrmExportDateien::TfrmExportDateien(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmExportDateien>())
{
    ui->setupUi(this);
    TStringAlignGrid* g = ui->G;
    g->setColumnCount(ColumnCount);
    // One header row and one blank row, the same shape that ListFiles() gives an empty folder.
    g->setRowCount(2);
    g->setFixedRows(1);
    const GlobalContext& ctx = Global();
    if (ctx.CaptionColor.isValid())
        g->setFixedColor(ctx.CaptionColor);
    const QStringList headings{QStringLiteral("Datei"), QStringLiteral("Typ"), QStringLiteral("Datum"), QStringLiteral("Beschreibung")};
    const int widths[] = {170, 270, 70, 300};
    for (int c = 0; c < ColumnCount; ++c) {
        g->setCell(c, 0, headings[c]);
        if (ctx.CaptionFontColor.isValid())
            g->setCellFontColor(c, 0, ctx.CaptionFontColor);
        g->setColumnWidth(c, widths[c]);
    }
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->setWordWrap(false);
    g->horizontalHeader()->setStretchLastSection(true);

    connect(ui->btnExportVerz, &QToolButton::clicked, this, &TfrmExportDateien::btnExportVerzClick);
    connect(ui->btnArchivVerz, &QToolButton::clicked, this, &TfrmExportDateien::btnArchivVerzClick);
    connect(ui->btnLoeschen, &QPushButton::clicked, this, &TfrmExportDateien::btnLoeschenClick);
    connect(ui->btnArchivVerschieben, &QPushButton::clicked, this, [this] { moveFile(true); });
    connect(ui->btnExportVerschieben, &QPushButton::clicked, this, [this] { moveFile(false); });

    // shownFolder() goes by the checked button, so the form has to start with btnExportVerz
    // checked for this first listing and a later delete to mean the same folder.
    ListFiles(ctx.ExchangeDir);
}

TfrmExportDateien::~TfrmExportDateien() = default;

QString TfrmExportDateien::shownFolder() const
{
    return ui->btnExportVerz->isChecked() ? Global().ExchangeDir : Global().ExchangeArchiveDir;
}

void TfrmExportDateien::ListFiles(const QString& folder)
{
    TStringAlignGrid* g = ui->G;
    SetRedraw(g, true);
    ClearAlignGrid(g);
    // Boxes of unreadable archives may show while the list is read; the grid is filled after.
    const std::vector<ExchangeFileRow> rows = ListExchangeFiles(folder);
    // Header plus files plus one blank row: three files give five rows, with the files in rows 1
    // to 3 and row 4 empty.
    g->setRowCount(int(rows.size()) + 2);
    for (int i = 0; i < int(rows.size()); ++i) {
        const ExchangeFileRow& r = rows[size_t(i)];
        g->setCell(ColFile, i + 1, r.file);
        g->setCell(ColKind, i + 1, r.kind);
        g->setCell(ColDate, i + 1, r.date);
        g->setCell(ColDescription, i + 1, r.description);
    }
    // Long descriptions show in full as hints; the empty last row gets empty ones.
    for (int row = 1; row < g->rowCount(); ++row)
        for (int c = 0; c < ColumnCount; ++c)
            g->setCellHint(c, row, g->cell(c, row));
    g->scrollToTop();
    g->setCurrentCell(1, 0);
    SetRedraw(g, false);
}

int TfrmExportDateien::selectedFileRow() const
{
    const int row = ui->G->currentRow();
    // The header and the blank last row can be current too; both end as -1, so delete and move do
    // nothing there.
    return row >= 1 && !ui->G->cell(ColFile, row).isEmpty() ? row : -1;
}

void TfrmExportDateien::btnExportVerzClick()
{
    // Only the move away from the shown folder stays enabled. moveFile() relies on this, because
    // it takes its source from the direction and not from shownFolder().
    ui->btnExportVerschieben->setEnabled(false);
    ui->btnArchivVerschieben->setEnabled(true);
    ListFiles(Global().ExchangeDir);
}

void TfrmExportDateien::btnArchivVerzClick()
{
    ui->btnExportVerschieben->setEnabled(true);
    ui->btnArchivVerschieben->setEnabled(false);
    ListFiles(Global().ExchangeArchiveDir);
}

void TfrmExportDateien::btnLoeschenClick()
{
    const int row = selectedFileRow();
    if (row < 0)
        return;
    const TStringAlignGrid* g = ui->G;
    // The texts are copied out of the grid, so the question and the delete name the same file.
    ExchangeFileRow shown{g->cell(ColFile, row), g->cell(ColKind, row), g->cell(ColDate, row), g->cell(ColDescription, row)};
    if (!dialogs().question(deleteFileQuestion(shown), false, QStringLiteral("Datei löschen")))
        return;
    const QString folder = shownFolder();
    QString why;
    if (!DeleteExchangeFile(folder, shown.file, &why))
        dialogs().error(deleteFailedMessage(why), QStringLiteral("Datei löschen"));
    ListFiles(folder);
}

void TfrmExportDateien::moveFile(bool toArchive)
{
    const int row = selectedFileRow();
    if (row < 0)
        return;
    // The file name comes from the grid, so the source chosen here has to be the folder that is
    // listed.
    const QString from = toArchive ? Global().ExchangeDir : Global().ExchangeArchiveDir;
    const QString to = toArchive ? Global().ExchangeArchiveDir : Global().ExchangeDir;
    const MoveOutcome outcome = MoveExchangeFile(from, ui->G->cell(ColFile, row), to);
    if (outcome.moved)
        dialogs().information(movedMessage(outcome, toArchive), moveTitle(toArchive));
    else
        dialogs().error(moveFailedMessage(outcome.why), moveTitle(toArchive));
    // The source folder is listed again, not the target: after a move the file is gone from the
    // list and the view stays where the user was.
    ListFiles(from);
}

} // namespace vnx::ui
