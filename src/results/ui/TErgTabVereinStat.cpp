/*
 * Shows the figures of one club picked through three dependent choosers: season, division and
 * club. A new choice refills the choosers below it and, if the division has clubs, ends in
 * StatistikAnzeigen, which computes m_stats and spreads it over the labels and the grid of places.
 * VereineAnzeigen has to run before that calculation, because it sets the club count and the names
 * by slot that ComputeClubStats receives. The print takes m_stats as last computed.
 */
#include "results/ui/TErgTabVereinStat.h"

#include "core/PlanLoad.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/ReportRunner.h"
#include "results/ResultsEntry.h"
#include "results/ui/ResultsWindowHelpers.h"
#include "ui_TErgTabVereinStat.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>

namespace vnx::ui {

namespace {

} // namespace

TErgTabVereinStat::TErgTabVereinStat(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint), ui(std::make_unique<Ui::TErgTabVereinStat>())
{
    ui->setupUi(this);
    // The numbered labels receive result and opponent texts from the data. Plain text keeps Qt
    // from reading a name with angle brackets as markup, which its automatic format detection
    // could do.
    for (QLabel* l : findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Label\\d+$"))))
        l->setTextFormat(Qt::PlainText);
    for (QLabel* l : {ui->lblKopfSpiele, ui->lblKopfZuschauer, ui->lblKopfTore, ui->lblKopfSpieler, ui->lblKopfErgebnisse, ui->lblKopfPlaetze})
        ApplyCaptionColorsToLabel(l);
    TStringAlignGrid* g = ui->GTab;
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setColumnCount(3);
    for (int c = 0; c < 3; ++c)
        g->setColumnWidth(c, 40);
    g->setColAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    g->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    g->setRowCount(0);

    // activated fires only on a choice by the user, not when code fills a chooser or sets its
    // index. So each handler refreshes the levels below it by itself.
    connect(ui->cmbSaison, &QComboBox::activated, this, [this] {
        StaffelnAnzeigen();
        VereineAnzeigen();
    });
    connect(ui->cmbStaffel, &QComboBox::activated, this, [this] { VereineAnzeigen(); });
    connect(ui->cmbVereine, &QComboBox::activated, this, [this] { cmbVereineClick(); });
    connect(ui->btnDruck, &QPushButton::clicked, this, &TErgTabVereinStat::btnDruckClick);
    connect(ui->btnEnde, &QPushButton::clicked, this, &QDialog::reject);

    // The order matters: the divisions are read for the season shown, the clubs for the division
    // shown. This first run also brings up the figures of the first club.
    SpielzeitenAnzeigen();
    StaffelnAnzeigen();
    VereineAnzeigen();
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
TErgTabVereinStat::~TErgTabVereinStat() = default;

void TErgTabVereinStat::SpielzeitenAnzeigen()
{
    FillSeasonChooser(ui->cmbSaison);
}

void TErgTabVereinStat::StaffelnAnzeigen()
{
    FillDivisionChooser(ui->cmbStaffel, ui->cmbSaison->currentText());
}

void TErgTabVereinStat::VereineAnzeigen()
{
    // Cleared before the query, so after a database error or for a division without clubs the
    // chooser offers no club of the previous division.
    ui->cmbVereine->clear();
    const int plan = ui->cmbStaffel->Actual().toInt();
    std::vector<StatisticsClub> clubs;
    try {
        clubs = StatisticsClubs(plan);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    // A division without clubs keeps the figures shown before.
    if (clubs.empty())
        return;
    m_clubCount = int(clubs.size());
    ui->GTab->setRowCount(m_clubCount);
    // setCell takes the column first, then the row. Column 0 numbers the places from 1, so with 18
    // clubs row 0 shows 1 and row 17 shows 18.
    for (int i = 0; i < m_clubCount; ++i)
        ui->GTab->setCell(0, i, QString::number(i + 1));
    // The opened list is high enough to show the clubs without scrolling.
    ui->cmbVereine->setMaxVisibleItems(std::max(m_clubCount, 1));
    for (const StatisticsClub& c : clubs) {
        ui->cmbVereine->addItem(c.name);
        // The slot is appended in step with the item, so that Actual() in cmbVereineClick gives
        // the slot of the chosen club. Both lists must keep the same order.
        ui->cmbVereine->valueList() << QString::number(c.slot);
        // m_names is indexed by slot, with index 0 left unused. A slot outside the table is not
        // written, though its club still appears in the chooser.
        if (c.slot >= 1 && c.slot < int(m_names.size()))
            m_names[c.slot] = c.name;
    }
    ui->cmbVereine->setCurrentIndex(0);
    // Setting the index does not emit activated, so the first club is loaded by a direct call.
    cmbVereineClick();
}

void TErgTabVereinStat::cmbVereineClick()
{
    m_club = ui->cmbVereine->Actual().toInt();
    ui->lblVerein->setText(ui->cmbVereine->currentText());
    // repaint draws at once, so the new name is visible before the calculation holds up the event
    // loop.
    ui->lblVerein->repaint();
    StatistikAnzeigen();
}

void TErgTabVereinStat::StatistikAnzeigen()
{
    WaitCursor wait;
    // Empties the numbered labels that hold the biggest wins and defeats; the labels with names of
    // their own are overwritten further down.
    for (QLabel* l : findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Label\\d+$"))))
        l->clear();
    try {
        // Club count and names come from the last VereineAnzeigen and must belong to the division
        // now chosen.
        m_stats = ComputeClubStats(ui->cmbStaffel->Actual().toInt(), m_club, m_clubCount, m_names);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    const ClubStats& s = m_stats;
    // Pairs each label with the address of its text in m_stats. The pointers are used only in the
    // loop below, while m_stats stays unchanged.
    const std::pair<QLabel*, const QString*> labels[] = {
        {ui->lblSpieleGesamt, &s.SpGes},       {ui->lblSpieleAusgetragen, &s.SpAusgetragen}, {ui->lblSpieleAusgefallen, &s.SpAusgefallen},
        {ui->lblSpieleAbgebrochen, &s.SpAbgebrochen}, {ui->lblSpieleVerlegt, &s.SpVerlegt}, {ui->lblHSiege, &s.HSiege},
        {ui->lblHUnent, &s.HUnent},             {ui->lblHVerl, &s.HNied},                     {ui->lblASiege, &s.ASiege},
        {ui->lblAUnent, &s.AUnent},             {ui->lblAVerl, &s.ANied},                     {ui->lblGSiege, &s.SpSiege},
        {ui->lblGUnent, &s.SpUnent},            {ui->lblGVerl, &s.SpNied},                    {ui->lblSummeHeimspiele, &s.SummeHeimspiele},
        {ui->lblSummeAuswSpiele, &s.SummeAuswSpiele}, {ui->lblSummeSpiele, &s.SummeSpiele}, {ui->lblHTore, &s.THeim},
        {ui->lblATore, &s.TAusw},               {ui->lblGTore, &s.TGes},                      {ui->lblTGSchnitt, &s.TGSchnitt},
        {ui->lblTHSchnitt, &s.THSchnitt},       {ui->lblTASchnitt, &s.TASchnitt},             {ui->lblHZusch, &s.ZHeim},
        {ui->lblAZusch, &s.ZAusw},              {ui->lblGZusch, &s.ZGes},                     {ui->lblZGSchnitt, &s.ZGSchnitt},
        {ui->lblZHSchnitt, &s.ZHSchnitt},       {ui->lblZASchnitt, &s.ZASchnitt},             {ui->lblSpieler, &s.SpEinges},
        {ui->lblGelb, &s.SpGelb},               {ui->lblGR, &s.SpGR},                         {ui->lblRot, &s.SpRot},
        {ui->lblZeit, &s.SpZeit}};
    for (const auto& [label, text] : labels)
        label->setText(*text);
    // The two numbers are the first label of the results and the first of the opponents, each
    // followed by two more. For s.HS the results go to Label31 to Label33 and the opponents to
    // Label34 to Label36, so renaming these labels in the form breaks the lookup.
    const std::tuple<const ClubResultList*, int, int> lists[] = {{&s.HS, 31, 34}, {&s.HN, 39, 42}, {&s.AS, 46, 49}, {&s.AN, 53, 56}};
    for (const auto& [list, result, opponent] : lists) {
        for (int i = 0; i < 3; ++i) {
            findChild<QLabel*>(QStringLiteral("Label%1").arg(result + i))->setText((*list)[i].result);
            findChild<QLabel*>(QStringLiteral("Label%1").arg(opponent + i))->setText((*list)[i].opponent);
        }
    }
    for (int i = 0; i < ui->GTab->rowCount(); ++i) {
        // Row i stands for place i + 1. If places has fewer entries than the grid has rows, the
        // remaining rows show 0.
        ui->GTab->setCell(1, i, QString::number(i < int(s.places.size()) ? s.places[i] : 0));
        ui->GTab->setCell(2, i, QStringLiteral(" mal"));
    }
}

void TErgTabVereinStat::btnDruckClick()
{
    // The report file is looked up first, so a missing one ends in a message before any request is
    // built.
    const QString file = report::reportFile(QStringLiteral("VNX_VSTAT.RPT"));
    if (!QFileInfo::exists(file)) {
        dialogs().error(QStringLiteral("Die Druckdatei 'VNX_VSTAT.RPT' wurde nicht gefunden !"), QStringLiteral("FEHLER"));
        return;
    }
    WaitCursor wait;
    // Passes on the figures already computed instead of calling ComputeClubStats again; the
    // captions come from the choosers as they stand now.
    runReport(ClubStatsRequest(m_stats, m_clubCount, ui->cmbVereine->currentText(), ui->cmbStaffel->currentText(),
                               ui->cmbSaison->currentText()),
              this);
}

} // namespace vnx::ui
