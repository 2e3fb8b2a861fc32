/*
 * Shows the fair play ranking of the loaded plan in one grid, by club or by player, and prints it.
 * Loading and ranking are separate: reloadClubs() and btnSpielerClick() read rows into m_clubs and
 * m_g2, while VereineSortieren() and SpielerAnzeigen() rank them into m_shownClubs and
 * m_shownPlayers, fill the grid and leave these lists for the print. m_players selects the view
 * and m_pointsView the player columns, and both must be set before GridEinrichten() runs. The
 * value and order to rank by are read from the checked buttons.
 */
#include "registration/ui/TFairplayStart.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/WaitCursor.h"
#include "registration/ui/TFPKurz.h"
#include "ui_TFairplayStart.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpressionValidator>

namespace vnx::ui {

using namespace vnx::registration;

namespace {

const QColor kRanked(255, 255, 0);
const QColor kWhite(255, 255, 255);

QString n(int v)
{
    return QString::number(v);
}

// Caption for the single value column of the player view.
QString valueCaption(FairPlayValue v)
{
    switch (v) {
    case FairPlayValue::Yellow: return QStringLiteral("gelb");
    case FairPlayValue::YellowRed: return QStringLiteral("gelb-rot");
    case FairPlayValue::Red: return QStringLiteral("rot");
    case FairPlayValue::Time: return QStringLiteral("Zeit");
    case FairPlayValue::Goals: return QStringLiteral("Tore");
    case FairPlayValue::Points: return QStringLiteral("Punkte");
    }
    return {};
}

// The club table's column of a value.
int clubColumn(FairPlayValue v)
{
    // The numbers follow the club captions in GridEinrichten(). Goals have no club column and fall
    // to the default, the points.
    switch (v) {
    case FairPlayValue::Yellow: return 2;
    case FairPlayValue::YellowRed: return 3;
    case FairPlayValue::Red: return 4;
    case FairPlayValue::Time: return 5;
    default: return 9;
    }
}

} // namespace

TFairplayStart::TFairplayStart(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFairplayStart>())
{
    ui->setupUi(this);
    setProperty("helpContext", 440);
    ApplyCaptionColorsToLabel(ui->pnlTitel);
    // Allows up to four digits or nothing; an empty field is read as 0 when printing.
    ui->EditN1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d{0,4}$")), ui->EditN1));
    ui->EditN1->setText(QStringLiteral("50"));
    TStringAlignGrid* g = ui->G;
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->verticalHeader()->setDefaultSectionSize(20);

    connect(ui->btnVerein, &QToolButton::clicked, this, [this] { btnVereinClick(); });
    connect(ui->btnSpieler, &QToolButton::clicked, this, [this] { btnSpielerClick(); });
    // Goals are not in this list because btnToreClick() also sets the order before it ranks.
    const std::pair<QToolButton*, FairPlayValue> values[] = {{ui->btnGelb, FairPlayValue::Yellow},
                                                             {ui->btnGR, FairPlayValue::YellowRed},
                                                             {ui->btnRot, FairPlayValue::Red},
                                                             {ui->btnZeit, FairPlayValue::Time},
                                                             {ui->btnPunkte, FairPlayValue::Points}};
    for (const auto& [button, value] : values)
        connect(button, &QToolButton::clicked, this, [this, v = value] { valueClick(v); });
    connect(ui->btnTore, &QToolButton::clicked, this, [this] { btnToreClick(); });
    connect(ui->btnAb, &QToolButton::clicked, this, [this] { btnAbClick(); });
    connect(ui->btnAuf, &QToolButton::clicked, this, [this] { btnAbClick(); });
    // Another club needs a fresh read, so the choice goes through the whole load and returns to
    // the ranking by points.
    connect(ui->ComboBox1, &QComboBox::activated, this, [this] { btnSpielerClick(); });
    connect(ui->btnDrucken, &QToolButton::clicked, this, [this] { btnDruckenClick(); });
    connect(ui->btnKurz, &QToolButton::clicked, this, [this] { openQuickEntry(); });
    connect(ui->SpeedButton1, &QToolButton::clicked, this, [this] { openQuickEntry(); });
    connect(ui->btnHilfe, &QToolButton::clicked, this, [] { ShowHelpTopic(440); });
    connect(ui->btnEnde, &QToolButton::clicked, this, &QDialog::close);

    const GlobalContext& gc = Global();
    // Without a loaded plan the quick entry would create rows for no plan.
    const bool plan = gc.CurrentPlanID > 0;
    ui->btnKurz->setEnabled(plan);
    ui->SpeedButton1->setEnabled(plan);
    ui->pnlTitel->setText(gc.CurrentPlanName);
    m_weights = SettingsWeights();
    m_names = LoadedPlanClubNames();
    // This entry takes index 0, so the index of each club after it equals its slot: index 3 is
    // slot 3. btnSpielerClick() passes the index on as the club, so another entry ahead of the
    // clubs would shift the choice.
    ui->ComboBox1->addItem(QStringLiteral("alle Vereine"));
    for (int slot = 1; plan && slot <= gc.CurrentClubCount; ++slot)
        ui->ComboBox1->addItem(m_names.value(slot));
    ui->ComboBox1->setCurrentIndex(0);
    // Loads and ranks the clubs, so it needs m_weights and m_names from above.
    btnVereinClick();
}

TFairplayStart::~TFairplayStart() = default;

// QDialog leads both close() and Esc here, so either way out tries to drop the scratch table.
void TFairplayStart::done(int result)
{
    try {
        db::dropScratchTable(Global().TempFilesDir, QStringLiteral("Temp"));
    } catch (const db::DbError&) {
        // a scratch table left behind is dropped by the next print
    }
    QDialog::done(result);
}

// Points is also the answer when no value button is checked.
FairPlayValue TFairplayStart::checkedValue() const
{
    if (ui->btnGelb->isChecked())
        return FairPlayValue::Yellow;
    if (ui->btnGR->isChecked())
        return FairPlayValue::YellowRed;
    if (ui->btnRot->isChecked())
        return FairPlayValue::Red;
    if (ui->btnZeit->isChecked())
        return FairPlayValue::Time;
    if (ui->btnTore->isChecked())
        return FairPlayValue::Goals;
    return FairPlayValue::Points;
}

// Descending is the default; only a checked btnAuf turns the order round.
bool TFairplayStart::descending() const
{
    return !ui->btnAuf->isChecked();
}

void TFairplayStart::GridEinrichten()
{
    TStringAlignGrid* g = ui->G;
    if (g->rowCount() < 2)
        g->setRowCount(2); // the header row holds the captions
    if (!m_players) {
        static const char* heads[] = {"", "Verein", "gelb", "gelb-rot", "rot", "Zeit", "Zuschauer", "Nichtantr.", "Abbruch", "Punkte", "Sort"};
        static const int widths[] = {30, 240, 60, 60, 60, 60, 65, 65, 65, 60, 0};
        g->setColumnCount(11);
        for (int c = 0; c < 11; ++c) {
            g->setCell(c, 0, QString::fromUtf8(heads[c]));
            g->setColumnWidth(c, widths[c]);
            // Set for each column and not just the key, because a player view of a single value
            // hides columns 3 to 7, which hold club values here.
            g->setColumnHidden(c, c == CKey);
            g->setColAlignment(c, c >= CYellow ? Qt::AlignHCenter : (c == CPlace ? Qt::AlignRight : Qt::AlignLeft));
        }
        g->keepTitlesWhole();
        return;
    }
    static const char* heads[] = {"", "Spieler", "Verein", "gelb", "gelb-rot", "rot", "Zeit", "Punkte", "Tore", "Sort"};
    static const int widths[] = {30, 200, 200, 50, 50, 50, 50, 50, 50, 0};
    g->setColumnCount(10);
    for (int c = 0; c < 10; ++c) {
        g->setCell(c, 0, QString::fromUtf8(heads[c]));
        g->setColumnWidth(c, widths[c]);
        g->setColAlignment(c, c >= PYellow ? Qt::AlignHCenter : (c == PPlace ? Qt::AlignRight : Qt::AlignLeft));
    }
    // By points the separate counts are shown and the value column is hidden. By another value it
    // is the reverse, and only that value stands beside name and club.
    for (int c = PYellow; c <= PPoints; ++c)
        g->setColumnHidden(c, !m_pointsView);
    g->setColumnHidden(PValue, m_pointsView);
    g->setColumnHidden(PKey, true);
    g->keepTitlesWhole();
}

// Marks the ranked column and paints the others from first to last white, so that the mark moves
// along when the value changes.
void TFairplayStart::setRankedColumn(int col, int first, int last)
{
    for (int c = first; c <= last; ++c)
        ui->G->setColColor(c, c == col ? kRanked : kWhite);
}

// Reads the clubs anew and ranks them by points. Goals, club choice and number field serve the
// players only and are switched off. setChecked() emits no clicked signal, so it starts no second
// ranking.
void TFairplayStart::btnVereinClick()
{
    m_players = false;
    m_pointsView = true;
    ui->btnVerein->setChecked(true);
    ui->btnTore->setEnabled(false);
    ui->ComboBox1->setEnabled(false);
    ui->EditN1->setEnabled(false);
    GridEinrichten();
    reloadClubs();
    ui->btnPunkte->setChecked(true);
    VereineSortieren(FairPlayValue::Points);
}

// Ranks the clubs already in memory, so a new value or order needs no database read.
void TFairplayStart::VereineSortieren(FairPlayValue v)
{
    TStringAlignGrid* g = ui->G;
    m_shownClubs = RankClubs(m_clubs, v, descending());
    // An empty table keeps one empty row: nothing to print.
    g->setRowCount(1 + std::max<int>(1, int(m_shownClubs.size())));
    // Clears the row that stays on show when there are no clubs; btnDruckenClick() knows an empty
    // table by its empty name cell.
    for (int c = 0; c < g->columnCount(); ++c)
        g->setCell(c, 1, QString());
    int row = 1;
    for (const ClubFairPlay& c : m_shownClubs) {
        const int values[] = {c.yellow, c.yellowRed, c.red, c.time, c.spectators, c.noShow, c.abandoned, c.points};
        g->setCell(CPlace, row, n(row));
        g->setCell(CName, row, c.name);
        for (int i = 0; i < 8; ++i)
            g->setCell(CYellow + i, row, n(values[i]));
        g->setCell(CKey, row, RankKey(valueOf(c, v)));
        ++row;
    }
    setRankedColumn(clubColumn(v), CYellow, CPoints);
    g->scrollToTop();
}

// Loads the players of the chosen club, or of all clubs for index 0. m_g2 is cleared first, so
// without a plan or after a database error no earlier players remain.
void TFairplayStart::btnSpielerClick()
{
    m_players = true;
    m_pointsView = true;
    ui->btnSpieler->setChecked(true);
    ui->btnTore->setEnabled(true);
    ui->ComboBox1->setEnabled(true);
    ui->EditN1->setEnabled(true);
    GridEinrichten();
    const GlobalContext& gc = Global();
    m_g2.clear();
    try {
        if (gc.CurrentPlanID > 0)
            m_g2 = PlayerFairPlayTable(gc.CurrentPlanID, std::max(0, ui->ComboBox1->currentIndex()), m_names, m_weights);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    ui->btnPunkte->setChecked(true);
    SpielerAnzeigen(FairPlayValue::Points);
}

void TFairplayStart::SpielerAnzeigen(FairPlayValue v)
{
    TStringAlignGrid* g = ui->G;
    // Must be set before GridEinrichten(), which hides and shows the player columns by it.
    m_pointsView = v == FairPlayValue::Points;
    GridEinrichten();
    m_shownPlayers = RankPlayers(m_g2, v, descending());
    g->setRowCount(1 + std::max<int>(1, int(m_shownPlayers.size())));
    // The name cell has to stay empty here, because the print's test for an empty table looks at
    // cell (1, 1).
    if (m_shownPlayers.empty()) {
        // The view of nobody: one row of zeros.
        for (int c = 0; c < g->columnCount(); ++c)
            g->setCell(c, 1, c >= PYellow ? QStringLiteral("0") : QString());
    }
    int row = 1;
    for (const PlayerFairPlay& p : m_shownPlayers) {
        g->setCell(PPlace, row, n(row));
        g->setCell(PName, row, p.name);
        g->setCell(PClub, row, p.club);
        // The sixth value fills the column right of the points. Ranked by red, a player with two
        // yellow and one red shows 1 there, while the columns before it are filled but hidden.
        const int values[] = {p.yellow, p.yellowRed, p.red, p.time, p.points, valueOf(p, v)};
        for (int i = 0; i < 6; ++i)
            g->setCell(PYellow + i, row, n(values[i]));
        g->setCell(PKey, row, RankKey(valueOf(p, v)));
        ++row;
    }
    // One column serves all the values except points, so its caption has to follow the ranking.
    g->setCell(PValue, 0, m_pointsView ? QStringLiteral("Tore") : valueCaption(v));
    setRankedColumn(m_pointsView ? PPoints : PValue, PYellow, PKey);
    g->scrollToTop();
}

void TFairplayStart::valueClick(FairPlayValue v)
{
    if (m_players)
        SpielerAnzeigen(v);
    else
        VereineSortieren(v);
}

void TFairplayStart::btnToreClick()
{
    ui->btnAb->setChecked(true); // most goals first
    SpielerAnzeigen(FairPlayValue::Goals);
}

// Serves both order buttons and only ranks again, since descending() reads the order from them.
// Goals go through btnToreClick(), which checks btnAb again.
void TFairplayStart::btnAbClick()
{
    if (checkedValue() == FairPlayValue::Goals)
        btnToreClick();
    else
        valueClick(checkedValue());
}

// Prints the lists ranked last, so the report is built from the same rows as the grid.
void TFairplayStart::btnDruckenClick()
{
    const GlobalContext& gc = Global();
    try {
        db::dropScratchTable(gc.TempFilesDir, QStringLiteral("Temp"));
        if (ui->G->cell(1, 1).isEmpty()) {
            dialogs().warning(QStringLiteral("Keine Daten vorhanden !"), QStringLiteral("Fairplaytabelle drucken"));
            return;
        }
        const FairPlayValue v = checkedValue();
        const FairPlayMode mode = m_players ? FairPlayMode::Players : FairPlayMode::Clubs;
        // Checked before the print data are prepared, so a missing report file ends the print
        // early.
        if (!templatePresent(report::reportFile(FairPlayTemplate(mode, v))))
            return;
        const int club = ui->ComboBox1->currentIndex();
        // The header names a club only in the player view with one club chosen; "alle Vereine" at
        // index 0 leaves it empty.
        const FairPlayPrintHeader h{gc.CurrentPlanName, gc.CurrentSeason, m_weights,
                                    m_players && club > 0 ? ui->ComboBox1->currentText() : QString()};
        report::ReportRequest r;
        {
            WaitCursor wait;
            r = m_players ? PlayerFairPlayPrint(m_shownPlayers, v, ui->EditN1->text().toInt(), h) : ClubFairPlayPrint(m_shownClubs, v, h);
        }
        runReport(r, this);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

// Shows the error itself, so callers only need to return on false; TFPKurz::print() relies on this
// too.
bool TFairplayStart::templatePresent(const QString& file)
{
    if (QFileInfo::exists(file))
        return true;
    dialogs().error(QStringLiteral("Die Bericht-Datei ") + file + QStringLiteral(" konnte nicht gefunden werden !"),
                    QStringLiteral("Bericht-Datei nicht gefunden"));
    return false;
}

void TFairplayStart::openQuickEntry()
{
    // The reload has to wait until the quick entry is closed, because TFPKurz::done() may still
    // store the day shown.
    showModal(new TFPKurz(this), this);
    // The counts stored there are the club table's: shown again in the order chosen.
    if (!m_players) {
        reloadClubs();
        VereineSortieren(checkedValue());
    }
}

// Only fills m_clubs; the caller brings the rows to the grid with VereineSortieren(). Without a
// plan or after an error the list stays empty.
void TFairplayStart::reloadClubs()
{
    const GlobalContext& gc = Global();
    m_clubs.clear();
    try {
        if (gc.CurrentPlanID > 0)
            m_clubs = ClubFairPlayTable(gc.CurrentPlanID, gc.CurrentClubCount, m_names, m_weights);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

} // namespace vnx::ui
