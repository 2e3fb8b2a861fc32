/*
 * Compares the numbers stored for each listed plan with the numbers expected of it and shows both
 * in one grid. The constructor sets up eleven columns and wires the buttons. RunCheck then does
 * the job in one go: it takes the plans from ListCountPlans, hands them to CountPlanRows, writes
 * the known and expected figures, and in a second pass adds the counted figures with their marks.
 * A finding is kept nowhere but in the cell colour, which isRed reads back. A database error ends
 * the run before a plan row is written.
 */
#include "backup/ui/TDatenTest.h"

#include "backup/CountCheck.h"
#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/WaitCursor.h"
#include "ui_TDatenTest.h"

#include <QCoreApplication>
#include <QHeaderView>

namespace vnx::ui {

QColor TDatenTest::red()
{
    return QColor(0xFF, 0x00, 0x00);
}

TDatenTest::TDatenTest(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TDatenTest>())
{
    ui->setupUi(this);
    TStringAlignGrid* g = ui->G;
    const GlobalContext& ctx = Global();
    g->setColumnCount(11);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setFixedCols(1);
    if (ctx.CaptionColor.isValid())
        g->setFixedColor(ctx.CaptionColor);
    for (int c = 0; c < 11; ++c) {
        g->setCell(c, 0, c == 1 ? QStringLiteral("Staffel") : QString::number(c));
        if (ctx.CaptionFontColor.isValid())
            g->setCellFontColor(c, 0, ctx.CaptionFontColor);
        if (c >= 3)
            g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        g->setColumnWidth(c, c == 1 ? 220 : (c == 2 ? 80 : 56));
    }
    // Column 0 takes the plan's id in RunCheck; it stays in the grid but out of sight.
    g->setColumnHidden(0, true);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);

    connect(ui->btnStart, &QPushButton::clicked, this, &TDatenTest::RunCheck);
    connect(ui->btnEnde, &QPushButton::clicked, this, &QDialog::reject);
}

TDatenTest::~TDatenTest() = default;

bool TDatenTest::isRed(int col, int row) const
{
    return ui->G->cellColor(col, row) == red();
}

void TDatenTest::setRed(int col, int row, bool on)
{
    // Switching a mark off paints the cell white, so the cell always leaves here with an explicit
    // colour.
    ui->G->setCellColor(col, row, on ? red() : QColor(Qt::white));
}

void TDatenTest::RunCheck()
{
    TStringAlignGrid* g = ui->G;
    bool anyError = false;
    ui->btnStart->setEnabled(false);
    {
        // The wait cursor lives in this inner block, so it is gone before the closing message
        // opens.
        WaitCursor wait;
        SetRedraw(g, true);
        ClearAlignGrid(g);
        for (int c = 0; c < g->columnCount(); ++c)
            g->setCellColor(c, 1, QColor());
        // Painting goes on, but clicks and keys are held back, so nobody can start something else
        // in the middle of the run.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        std::vector<CountRow> rows;
        try {
            rows = ListCountPlans();
            CountPlanRows(rows);
        } catch (const db::DbError& e) {
            SetRedraw(g, false);
            ui->btnStart->setEnabled(true);
            dialogs().error(e.message());
            return;
        }
        // With no plans the grid keeps its size, both loops do nothing and the run ends with the
        // message that no error was found.
        if (!rows.empty())
            g->setRowCount(int(rows.size()) + 1);
        for (int i = 0; i < int(rows.size()); ++i) {
            const CountRow& c = rows[std::size_t(i)];
            const int r = i + 1;
            // Column 6 stays empty here. The next loop fills it with the counted matches, beside
            // the expected ones in column 5; standings pair up the same way in 7 and 8.
            const QString cells[] = {QString::number(c.id), c.name, c.season, QString::number(c.clubs), QString::number(c.days),
                                     QString::number(c.expectedMatches), QString(), QString::number(c.expectedStandings)};
            for (int col = 0; col < 8; ++col)
                g->setCell(col, r, cells[col]);
        }
        for (int i = 0; i < int(rows.size()); ++i) {
            const CountRow& c = rows[std::size_t(i)];
            const int r = i + 1;
            g->setCell(6, r, QString::number(c.matches));
            setRed(6, r, c.matchesWrong());
            g->setCell(8, r, QString::number(c.standings));
            setRed(8, r, c.standingsWrong());
            g->setCell(9, r, QString::number(c.dates));
            setRed(4, r, c.datesWrong());
            // Column 10 sums up the row: "OK" on white, or an empty red cell. One wrong row is
            // enough to set anyError for the closing message.
            const bool wrong = !c.ok();
            setRed(10, r, wrong);
            g->setCell(10, r, wrong ? QString() : QStringLiteral("OK"));
            anyError = anyError || wrong;
            // The first loop has already filled column 1 of all rows, so the item to scroll to
            // exists.
            g->scrollToItem(g->item(r, 1));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        g->scrollToTop();
        SetRedraw(g, false);
    }
    ui->btnStart->setEnabled(true);
    if (anyError)
        dialogs().error(QStringLiteral("In den Datenbanken wurden Fehler festgestellt.\n\nFühren Sie bitte sofort eine "
                                       "Komplett-Datensicherung durch\nund senden Sie die Sicherungsdatei möglichst per "
                                       "EMail-Anlage\nzur Überprüfung an die Fa. ZW-Software."),
                        QStringLiteral("Fehler in Datenbanken"));
    else
        dialogs().information(QStringLiteral("In den Datenbanken wurde kein Fehler festgestellt.\n\n"),
                              QStringLiteral("Kein Fehler in Datenbanken"));
}

} // namespace vnx::ui
