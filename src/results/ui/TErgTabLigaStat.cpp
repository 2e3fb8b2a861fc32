/*
 * Shows the statistics of one division and prints them. Choosing a season refills the division
 * chooser and then continues as if a division had been chosen: the club names are read into
 * m_names, and Anzeige computes m_stats from them and spreads it over the labels and grids.
 * Printing hands over the same m_stats without computing again, so the printout matches the
 * window.
 */
#include "results/ui/TErgTabLigaStat.h"

#include "core/PlanLoad.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/ReportRunner.h"
#include "results/ResultsEntry.h"
#include "results/ui/ResultsWindowHelpers.h"
#include "ui_TErgTabLigaStat.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>

namespace vnx::ui {

namespace {

// The number of widths sets the number of columns, and a width of 0 hides its column, which can
// still be filled with setCell. There is no fixed row, so data starts at row 0.
void setUpGrid(TStringAlignGrid* g, const std::vector<int>& widths)
{
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setColumnCount(int(widths.size()));
    for (int c = 0; c < int(widths.size()); ++c) {
        g->setColumnWidth(c, widths[c]);
        g->setColumnHidden(c, widths[c] == 0);
    }
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    g->setRowCount(0);
}

void fillRanked(TStringAlignGrid* g, const std::vector<LeagueRankedRow>& rows)
{
    // Going through 0 rows first discards the old cells, so nothing of the previous division is
    // left behind. An empty list leaves the grid without rows.
    g->setRowCount(0);
    g->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        g->setCell(0, r, rows[r].home);
        g->setCell(1, r, rows[r].away);
        g->setCell(2, r, rows[r].result);
        g->setCell(3, r, rows[r].figure);
    }
    g->scrollToTop();
}

} // namespace

TErgTabLigaStat::TErgTabLigaStat(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint), ui(std::make_unique<Ui::TErgTabLigaStat>())
{
    ui->setupUi(this);
    // Division names come from the data, so characters such as < must appear as typed and not be
    // read as markup.
    ui->LblTitel->setTextFormat(Qt::PlainText);
    QFont f = ui->LblTitel->font();
    f.setPointSize(f.pointSize() + 3);
    ui->LblTitel->setFont(f);
    for (QLabel* l : {ui->lblKopfSpiele, ui->lblKopfTore, ui->lblKopfZuschauer})
        ApplyCaptionColorsToLabel(l);
    for (TStringAlignGrid* g : {ui->GMax, ui->GHMax, ui->GAMax}) {
        setUpGrid(g, {150, 150, 60, 40});
        g->setColAlignment(2, Qt::AlignCenter);
        g->setColAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Columns 0 to 2 are hidden and hold the two goal figures and the padded count; only the
    // result and its plain count are visible.
    setUpGrid(ui->G, {0, 0, 0, 50, 57});
    ui->G->setMaximumWidth(150);
    ui->G->setColAlignment(3, Qt::AlignCenter);
    ui->G->setColAlignment(4, Qt::AlignRight | Qt::AlignVCenter);

    connect(ui->cmbSaison, &QComboBox::activated, this, [this] { StaffelnAnzeigen(); });
    connect(ui->cmbStaffel, &QComboBox::activated, this, [this] { cmbStaffelClick(); });
    connect(ui->btnDruck, &QPushButton::clicked, this, &TErgTabLigaStat::btnDruckClick);
    connect(ui->btnEnde, &QPushButton::clicked, this, &QDialog::reject);

    // The seasons go first, because StaffelnAnzeigen reads the chosen season. It is called
    // directly since filling a chooser does not emit activated.
    SpielzeitenAnzeigen();
    StaffelnAnzeigen();
}

TErgTabLigaStat::~TErgTabLigaStat() = default;

void TErgTabLigaStat::SpielzeitenAnzeigen()
{
    FillSeasonChooser(ui->cmbSaison);
}

void TErgTabLigaStat::StaffelnAnzeigen()
{
    FillDivisionChooser(ui->cmbStaffel, ui->cmbSaison->currentText());
    setHeading();
    cmbStaffelClick();
}

void TErgTabLigaStat::setHeading()
{
    // The two-argument arg replaces both places in one pass, so a division name that itself
    // contains %2 is left as it is.
    ui->LblTitel->setText(QStringLiteral("Ligastatistik - %1 - Spielzeit %2").arg(ui->cmbStaffel->currentText(), ui->cmbSaison->currentText()));
}

void TErgTabLigaStat::cmbStaffelClick()
{
    setHeading();
    // Emptied first, so that a failed read leaves no names of the previous division. Anzeige then
    // still runs, with the empty names.
    m_names = {};
    try {
        m_names = ReadStatisticsClubNames(ui->cmbStaffel->Actual().toInt());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    Anzeige();
}

void TErgTabLigaStat::Anzeige()
{
    WaitCursor wait;
    try {
        m_stats = ComputeLeagueStats(ui->cmbStaffel->Actual().toInt(), m_names);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    const LeagueStats& s = m_stats;
    // Pairs each label with its text in m_stats. The texts arrive already formatted, so a new
    // figure needs a field there and one pair here. The pointers stay valid because m_stats is not
    // reassigned before the loop ends.
    const std::pair<QLabel*, const QString*> labels[] = {
        {ui->lblSpieleGesamt, &s.SpGes},         {ui->lblSpieleAusgetragen, &s.SpAusgetragen}, {ui->lblSpieleAusgefallen, &s.SpAusgefallen},
        {ui->lblSpieleVerlegt, &s.SpVerlegt},     {ui->lblSpieleAbgebrochen, &s.SpAbgebrochen}, {ui->lblHeimsiege, &s.HSiege},
        {ui->lblUnentschieden, &s.Unentschieden}, {ui->lblAuswaertssiege, &s.ASiege},           {ui->lblToreHeim, &s.THeim},
        {ui->lblToreAusw, &s.TAusw},              {ui->lblToreGesamt, &s.TGes},                 {ui->lblToreSchnitt, &s.TGSchnitt},
        {ui->lblZuschauerGesamt, &s.ZGes},        {ui->lblZuschauerSchnitt, &s.ZGSchnitt},      {ui->lblZuschauerSpiele, &s.ZuschText}};
    for (const auto& [label, text] : labels)
        label->setText(*text);
    fillRanked(ui->GMax, s.GMax);
    fillRanked(ui->GHMax, s.GHMax);
    fillRanked(ui->GAMax, s.GAMax);

    // At least one row, empty when nothing was played.
    TStringAlignGrid* g = ui->G;
    // Emptying first matters here as well: the one row kept for a division without results would
    // otherwise still show the old first result.
    g->setRowCount(0);
    g->setRowCount(std::max<int>(1, int(s.G.size())));
    for (int r = 0; r < int(s.G.size()); ++r) {
        const LeagueFrequentResult& e = s.G[r];
        g->setCell(0, r, QString::number(e.high));
        g->setCell(1, r, QString::number(e.low));
        // Padded to four digits, so that comparing as text gives the order of the numbers: 0009
        // comes before 0037, while 9 would come after 37. This holds up to 9999.
        g->setCell(2, r, QStringLiteral("%1").arg(e.count, 4, 10, QLatin1Char('0')));
        g->setCell(3, r, e.text());
        g->setCell(4, r, QString::number(e.count));
    }
    g->scrollToTop();
}

void TErgTabLigaStat::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Built from the choosers' current texts, so the heading also follows a selection made by code
    // before the window is shown.
    setHeading();
}

void TErgTabLigaStat::btnDruckClick()
{
    const QString file = report::reportFile(QStringLiteral("VNX_LStat.RPT"));
    if (!QFileInfo::exists(file)) {
        dialogs().error(QStringLiteral("Die Druckdatei 'VNX_LStat.RPT' wurde nicht gefunden !"), QStringLiteral("FEHLER"));
        return;
    }
    // Created only after the file check, so the message about a missing report file does not
    // appear under the wait cursor.
    WaitCursor wait;
    runReport(LeagueStatsRequest(m_stats, ui->cmbStaffel->currentText(), ui->cmbSaison->currentText()), this);
}

} // namespace vnx::ui
