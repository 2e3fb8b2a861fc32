/*
 * Shows one player's data, suspensions and appearances, and prints the same data on request. The
 * constructor sets up the grid, drops the scratch data and calls fill(), which loads m_info once
 * for the pass number selected globally. print() reuses that m_info instead of loading again, so
 * the printout matches what the window shows. Scratch data are dropped when the window opens,
 * before each print and when it is destroyed.
 */
#include "masterdata/ui/TSpielerinfo.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/ReportRunner.h"
#include "ui_TSpielerinfo.h"

#include <QHeaderView>

namespace vnx::ui {

namespace {
// Least number of grid rows: 3 appearances still give 29 rows, 40 appearances give 40.
constexpr int kEmptyRows = 29;
}

QColor TSpielerinfo::yellowColour() { return QColor(255, 255, 0); }
QColor TSpielerinfo::yellowRedColour() { return QColor(255, 155, 155); }
QColor TSpielerinfo::redColour() { return QColor(255, 0, 0); }
QColor TSpielerinfo::timeColour() { return QColor(0, 255, 255); }

TSpielerinfo::TSpielerinfo(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TSpielerinfo>())
{
    ui->setupUi(this);
    QTableWidget* g = ui->G;
    g->setColumnCount(8);
    g->setHorizontalHeaderLabels({QStringLiteral("Staffel / Pokal"), QStringLiteral("Datum"), QStringLiteral("Heim"),
                                  QStringLiteral("Gast"), QStringLiteral("gelb"), QStringLiteral("gelb-rot"), QStringLiteral("rot"),
                                  QStringLiteral("Zeit")});
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(18);
    g->setColumnWidth(0, 220);
    g->setColumnWidth(1, 80);
    g->setColumnWidth(2, 180);
    g->setColumnWidth(3, 180);
    for (int c = 4; c < 8; ++c)
        g->setColumnWidth(c, 52);
    g->setRowCount(kEmptyRows);
    connect(ui->btnDrucken, &QPushButton::clicked, this, [this] { print(); });
    connect(ui->btnBeenden, &QPushButton::clicked, this, &QDialog::close);
    try {
        // Both calls share one try: if either throws, the message is shown and the window still
        // opens, with the empty rows set above.
        masterdata::DropPlayerInfoScratch();
        fill();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

TSpielerinfo::~TSpielerinfo()
{
    // The exception has to be caught here, because one leaving a destructor ends the program.
    try {
        masterdata::DropPlayerInfoScratch();
    } catch (const db::DbError&) {
        // a scratch table left behind is dropped before the next print
    }
}

void TSpielerinfo::fill()
{
    const GlobalContext& g = Global();
    m_info = masterdata::LoadPlayerInfo(g.SelectedPassNo, g.CurrentSeason, g.LoadedPlanSeason);
    ui->lblPassnummer->setText(m_info.pass);
    ui->lblSpieler->setText(m_info.heading);
    ui->lblVerein->setText(m_info.club);
    ui->lblPflicht->setText(m_info.competitive);
    ui->lblFreund->setText(m_info.friendly);
    ui->lblSen->setText(m_info.senior);
    ui->lblEnde->setText(m_info.end);
    const bool suspended = !m_info.suspensions.isEmpty();
    ui->lblSperren->setText(m_info.suspensions.join(QLatin1Char('\n')));
    ui->PnlSperren->setVisible(suspended);
    // With suspensions the panel is visible and the grid is 85 pixels lower (193 instead of 278);
    // the two settings belong together.
    ui->G->setFixedHeight(suspended ? 193 : 278);

    QTableWidget* grid = ui->G;
    SetRedraw(grid, true);
    grid->setRowCount(std::max<int>(kEmptyRows, int(m_info.appearances.size())));
    int row = 0;
    for (const masterdata::Appearance& a : m_info.appearances) {
        const QStringList texts{a.division, a.date, a.home, a.away};
        for (int c = 0; c < 4; ++c)
            grid->setItem(row, c, new QTableWidgetItem(texts[c]));
        // The order must follow the headings of columns 4 to 7, since card c goes to column 4 + c:
        // a red card is entry 2 and colours column 6. Cells without a card get an item too, but no
        // background.
        const std::array<std::pair<bool, QColor>, 4> cards{
            {{a.yellow, yellowColour()}, {a.yellowRed, yellowRedColour()}, {a.red, redColour()}, {a.time, timeColour()}}};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem;
            if (cards[c].first)
                item->setBackground(cards[c].second);
            grid->setItem(row, 4 + c, item);
        }
        ++row;
    }
    SetRedraw(grid, false);
}

void TSpielerinfo::print()
{
    try {
        masterdata::DropPlayerInfoScratch();
        const QString missing = masterdata::MissingPlayerInfoTemplate();
        // A non-empty result is itself the message to show, and printing stops before a report is
        // requested.
        if (!missing.isEmpty()) {
            dialogs().error(missing, QStringLiteral("Spielerinformation drucken"));
            return;
        }
        runReport(masterdata::PlayerInfoPrint(m_info, Global().CurrentSeason), this);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

} // namespace vnx::ui
