/*
 * Holds the pairings in m_rows and shows one round of them in a grid, beside a list of the teams
 * not yet placed. The round number lives in the editor host, so changing it here changes it there
 * too. Placing or removing a team updates the visible cells, the hidden columns, m_rows and m_list
 * together, because the store takes m_rows and m_list while the next click reads the cells.
 * RundeAnzeigen rebuilds both views from m_rows, and pairings() gives the text form by which
 * unsaved changes are found.
 */
#include "cup/ui/TPokalPlanen.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "cup/ui/CupEditorHost.h"
#include "platform/Dialogs.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/db/Database.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/TStringAlignGrid.h"
#include "platform/ui/WaitCursor.h"
#include "ui_TPokalPlanen.h"

#include <QHeaderView>
#include <QLocale>
#include <QStatusBar>

namespace vnx::ui {

using namespace vnx::cup;

namespace {

// Columns of the round grid.
enum { GNr = 0, GHeim, GGast, GV1, GV2, GStamm1, GStamm2, GErg, GPokalHeim, GPokalAusw, GCols };

} // namespace

TPokalPlanen::TPokalPlanen(CupEditorHost& editor, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TPokalPlanen>()), m_editor(editor)
{
    ui->setupUi(this);
    setProperty("helpContext", 250);
    ApplyCaptionColorsToLabel(ui->lblPokalrunde);
    auto* hint = new QLabel(this);
    hint->setObjectName(QStringLiteral("lblStatusHinweis"));
    auto* today = new QLabel(QLocale(QLocale::German, QLocale::Germany).toString(QDate::currentDate(), QStringLiteral("ddd, dd.MM.yyyy")), this);
    today->setObjectName(QStringLiteral("lblStatusDatum"));
    ui->StatusBar1->addWidget(hint, 1);
    ui->StatusBar1->addPermanentWidget(today);
    ui->StatusBar1->setSizeGripEnabled(false);

    TStringAlignGrid* g = ui->Grid;
    g->setColumnCount(GCols);
    g->setCell(GNr, 0, QStringLiteral("Spielnr."));
    g->setCell(GHeim, 0, QStringLiteral("Heim"));
    g->setCell(GGast, 0, QStringLiteral("Gast"));
    // The hidden columns lie at fixed distances from the name column: +2 the slot, +4 the StammNr,
    // +7 the placeholder. GHeim (1) leads to 3, 5 and 8, GGast (2) to 4, 6 and 9. VereinlisteClick
    // and GridDblClick rely on this, so the enum's order must stay.
    for (int c = GV1; c < GCols; ++c)
        g->setColumnHidden(c, true);
    g->setColumnWidth(GNr, 80);
    g->setColumnWidth(GHeim, 200);
    g->setColumnWidth(GGast, 200);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setMouseTracking(true);
    g->setStatusTip(QStringLiteral("Verein löschen mit Doppelklick oder Entf"));
    connect(g, &QTableWidget::cellEntered, this, [hint] { hint->setText(QStringLiteral("Verein löschen mit Doppelklick oder Entf")); });
    TStringAlignGrid* l = ui->Vereinliste1;
    // Without a heading row, list row i is entry i of m_list; both click handlers depend on that
    // match.
    l->setFixedRows(0);
    l->setColumnCount(3);
    l->setColumnHidden(1, true);
    l->setColumnHidden(2, true);
    l->horizontalHeader()->hide();
    l->horizontalHeader()->setStretchLastSection(false);
    l->setColumnWidth(0, 220);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);

    const int rounds = Global().CurrentMatchdayCount;
    for (int r = 1; r <= rounds; ++r)
        ui->cbSpieltag->addItem(QString::number(r));
    try {
        m_rows = LoadPlanningRows(Global().CurrentPlanID);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    RundeAnzeigen();
    // Taken after RundeAnzeigen because that tidies m_rows; an earlier copy could make the tidying
    // alone count as a change.
    m_pairingsStored = pairings();

    connect(ui->btnSpeichern, &QToolButton::clicked, this, [this] { Speichern(); });
    connect(ui->btnEnde, &QToolButton::clicked, this, &QDialog::reject);
    // Dropping the changes sets m_closing, and done() then skips its store.
    askBeforeClosingStores(this, {[this] { return pairings() != m_pairingsStored; }, [this] { m_closing = true; }, {}});
    connect(ui->btnHilfe, &QToolButton::clicked, this, [] { ShowHelpTopic(250); });
    connect(ui->btnErsteRunde, &QToolButton::clicked, this, [this] { showRoundNumber(1); });
    connect(ui->btnRundeZurueck, &QToolButton::clicked, this, [this] { showRoundNumber(m_editor.AktRunde() - 1); });
    connect(ui->btnRundeVor, &QToolButton::clicked, this, [this] { showRoundNumber(m_editor.AktRunde() + 1); });
    connect(ui->btnLetzteRunde, &QToolButton::clicked, this, [this] { showRoundNumber(Global().CurrentMatchdayCount); });
    connect(ui->cbSpieltag, &QComboBox::activated, this, [this](int i) { showRoundNumber(i + 1); });
    // A team goes into the grid's current cell by a click or by Enter or Space on the current row.
    takeOnClickEnterOrSpace(l, [this](int row) { VereinlisteClick(row); });
    // A team leaves its cell by a double click, or by Delete on the current cell.
    actOnRows(g, {.doubleClick = [this](int row, int col) { GridDblClick(row, col); }, .removes = RowActions::Removes::DoubleClick});
}

TPokalPlanen::~TPokalPlanen() = default;

int TPokalPlanen::plannedUpTo() const
{
    return CupPlannedUpTo(SidesOf(m_rows), Global().CurrentMatchdayCount);
}

// A target outside the cup or equal to the shown round only puts the combo back: "forward" on
// round 5 of 5 asks for 6 and stays. Otherwise the old round is stored first. If that fails the
// round does not change, and the combo is right again because Speichern has redrawn the old round.
void TPokalPlanen::showRoundNumber(int round)
{
    if (round < 1 || round > Global().CurrentMatchdayCount || round == m_editor.AktRunde()) {
        ui->cbSpieltag->setCurrentIndex(m_editor.AktRunde() - 1);
        return;
    }
    if (!Speichern())
        return;
    m_editor.setAktRunde(round);
    RundeAnzeigen();
}

// Mirrors m_rows into GesGrid, match i in row i + 1 under the heading; an undecided match gets an
// empty text in place of its zero character.
void TPokalPlanen::syncGesGrid()
{
    TStringAlignGrid* g = ui->GesGrid;
    g->setUpdatesEnabled(false);
    g->setRowCount(int(m_rows.size()) + 1);
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const PlanningRow& r = m_rows[size_t(i)];
        const QStringList cells{QString::number(r.nr), QString::number(r.round), r.home, r.away, QString::number(r.v1),
                                QString::number(r.v2), r.stamm1, r.stamm2, r.ergText, r.decided ? QString(QChar(r.decided)) : QString(),
                                QString::number(r.pokalHeim), QString::number(r.pokalAusw)};
        for (int c = 0; c < cells.size(); ++c)
            g->setCell(c, i + 1, cells[c]);
    }
    g->setUpdatesEnabled(true);
}

// Tidies the rows before anything is derived from them, since both the planned-up-to round and the
// team list are computed from m_rows. Calling it again discards nothing that was placed, because
// placements are already in m_rows; the list's order may change.
void TPokalPlanen::RundeAnzeigen()
{
    const GlobalContext& g = Global();
    const int r = m_editor.AktRunde();
    TidyPlanningRows(m_rows);
    const int p = plannedUpTo();
    const CupRoundTable& rounds = m_editor.Runden();
    // The round table is indexed by round number; a round outside it gets an empty entry, hence no
    // match rows.
    const CupRoundRow info = r >= 1 && r < int(rounds.size()) ? rounds[size_t(r)] : CupRoundRow{};
    ui->cbSpieltag->setCurrentIndex(r - 1);
    ui->Label1->setText(g.CurrentPlanName + QStringLiteral("   -   ") + info.bezeichnung);

    TStringAlignGrid* grid = ui->Grid;
    grid->setUpdatesEnabled(false);
    // One heading row plus the number of matches the round table gives: 8 matches make 9 rows.
    // Matches of this round beyond that number are not shown.
    grid->setRowCount(std::max(0, info.spiele) + 1);
    for (int row = 1; row < grid->rowCount(); ++row)
        for (int c = 0; c < GCols; ++c) {
            grid->setCell(c, row, QString());
            grid->setCellFontColor(c, row, QColor());
            grid->setCellHint(c, row, QString());
        }
    int next = 1;
    for (const PlanningRow& m : m_rows) {
        if (m.round != r || next >= grid->rowCount())
            continue;
        // The order of these texts has to follow the column enum, as they are copied by index.
        const QStringList cells{QString::number(m.nr), m.home, m.away, QString::number(m.v1), QString::number(m.v2), m.stamm1,
                                m.stamm2, m.ergText, QString::number(m.pokalHeim), QString::number(m.pokalAusw)};
        for (int c = 0; c < GCols; ++c)
            grid->setCell(c, next, cells[c]);
        if (m.decided)
            for (int c : {GHeim, GGast})
                grid->setCellFontColor(c, next, Qt::red);
        ++next;
    }
    grid->setUpdatesEnabled(true);

    m_list = CupTeamsStillIn(g.CurrentClubCount, SidesOf(m_rows), r, p, info.freilose);
    TStringAlignGrid* l = ui->Vereinliste1;
    // The list keeps one blank row even when no team is left, so clicks are checked against m_list
    // and not against the row count.
    l->setRowCount(std::max<int>(1, int(m_list.size())));
    for (int c = 0; c < 3; ++c)
        l->setCell(c, 0, QString());
    const auto& clubs = g.PlanClubs;
    for (int i = 0; i < int(m_list.size()); ++i) {
        const CupTeam& t = m_list[size_t(i)];
        l->setCell(0, i, CupTeamName(t));
        l->setCell(1, i, QString::number(t.slot));
        l->setCell(2, i, t.slot > 0 && t.slot < int(clubs.size()) ? clubs[size_t(t.slot)].StammNr : QStringLiteral("0"));
    }
    syncGesGrid();
    moveToFirstEmptySide(1, GHeim);
}

// Searches forward from the given cell, home before away, skipping rows without a match number.
// When nothing is found it starts once more from row 1; that second call cannot repeat itself
// because it begins at the very first side. With no open side left the current cell stays.
void TPokalPlanen::moveToFirstEmptySide(int fromRow, int fromCol)
{
    TStringAlignGrid* g = ui->Grid;
    for (int row = fromRow; row < g->rowCount(); ++row)
        for (int c = (row == fromRow ? fromCol : GHeim); c <= GGast; ++c)
            if (!g->cell(GNr, row).isEmpty() && g->cell(c, row).isEmpty()) {
                g->setCurrentCell(row, c);
                return;
            }
    if (fromRow > 1 || fromCol > GHeim)
        moveToFirstEmptySide(1, GHeim);
}

// Places the clicked team into the grid's current cell. Nothing happens unless that cell is an
// empty home or away side of a row with a match number and the list row holds a team.
void TPokalPlanen::VereinlisteClick(int row)
{
    TStringAlignGrid* l = ui->Vereinliste1;
    TStringAlignGrid* g = ui->Grid;
    const QString name = l->cell(0, row);
    const int gRow = g->currentRow(), c = g->currentColumn();
    if (name.isEmpty() || row < 0 || row >= int(m_list.size()) || gRow < 1 || (c != GHeim && c != GGast) || !g->cell(c, gRow).isEmpty() ||
        g->cell(GNr, gRow).isEmpty())
        return;
    // A copy, because the entry is erased from m_list further down.
    const CupTeam t = m_list[size_t(row)];
    const QString slot = QString::number(t.slot), stamm = l->cell(2, row);
    g->setCell(c, gRow, name);
    g->setCell(c + 2, gRow, slot);
    g->setCell(c + 4, gRow, stamm);
    g->setCell(c + 7, gRow, QString::number(t.placeholder));
    g->setCellHint(GHeim, gRow, g->cell(GHeim, gRow));
    g->setCellHint(GGast, gRow, g->cell(GGast, gRow));
    // The match number links the grid row to its row in m_rows, which is what gets stored.
    const int nr = g->cell(GNr, gRow).toInt();
    for (PlanningRow& m : m_rows)
        if (m.nr == nr) {
            (c == GHeim ? m.home : m.away) = name;
            (c == GHeim ? m.v1 : m.v2) = t.slot;
            (c == GHeim ? m.stamm1 : m.stamm2) = stamm;
            (c == GHeim ? m.pokalHeim : m.pokalAusw) = t.placeholder;
        }
    m_list.erase(m_list.begin() + row);
    if (l->rowCount() > 1) {
        l->removeRow(row);
    } else {
        for (int col = 0; col < 3; ++col)
            l->setCell(col, 0, QString());
    }
    // Searching on from the filled cell leads from the home side of row 3 to its away side and
    // then to row 4.
    moveToFirstEmptySide(gRow, c);
}

// Takes a team out of its side and appends it to the list, the reverse of VereinlisteClick.
void TPokalPlanen::GridDblClick(int row, int col)
{
    TStringAlignGrid* g = ui->Grid;
    if (row < 1 || row >= g->rowCount() || g->cell(GNr, row).isEmpty())
        return;
    const QString title = QStringLiteral("Verein löschen");
    const int nr = g->cell(GNr, row).toInt();
    PlanningRow* m = nullptr;
    for (PlanningRow& x : m_rows)
        if (x.nr == nr)
            m = &x;
    if (!m)
        return;
    const bool side = col == GHeim || col == GGast;
    bool stop = false;
    if (side && m->decided) {
        dialogs().warning(QStringLiteral("Dieses Spiel kann nicht verändert werden, da es bereits ausgetragen wurde !"), title);
        stop = true;
    }
    // Later rounds build on this one: with round 2 shown and planning up to round 4, "Ja" resets
    // the rounds after 2, and any other answer returns with nothing changed.
    const int p = plannedUpTo();
    const int r = m_editor.AktRunde();
    if (r < p) {
        const CupRoundTable& rounds = m_editor.Runden();
        const QString pName = p >= 1 && p < int(rounds.size()) ? rounds[size_t(p)].bezeichnung : QString();
        const QString text = QStringLiteral("V O R S I CH T   !!!\n\nDer Spielplan wurde bereits bis zur ") + QString::number(p) +
                             QStringLiteral(".ten Runde (") + pName +
                             QStringLiteral(") geplant.\n\nWenn Sie ein Spiel in dieser Runde verändern, wird die Planung aller folgenden "
                                            "Runden vollständig gelöscht.\n\n\nMöchten Sie diese Pokalrunde verändern und damit die Planung "
                                            "aller folgenden Runden löschen ?");
        if (dialogs().show(MsgKind::Warning, text, Buttons::YesNo, Answer::No, title) != Answer::Yes)
            return;
        // m points into m_rows and is used after this call, so resetting must neither add nor
        // remove rows.
        ResetRoundsAfter(m_rows, r);
    }
    if (stop || !side || g->cell(col, row).isEmpty())
        return moveToFirstEmptySide(1, GHeim);
    CupTeam t;
    t.slot = col == GHeim ? m->v1 : m->v2;
    // A club with a slot goes back with placeholder 0; without a slot the side's placeholder
    // number is what identifies the entry.
    t.placeholder = t.slot > 0 ? 0 : (col == GHeim ? m->pokalHeim : m->pokalAusw);
    TStringAlignGrid* l = ui->Vereinliste1;
    const bool emptyList = m_list.empty();
    m_list.push_back(t);
    // The blank row of an empty list is reused as row 0; otherwise a row is appended, at the same
    // index as the new entry in m_list.
    const int at = emptyList ? 0 : l->rowCount();
    if (!emptyList)
        l->setRowCount(at + 1);
    l->setCell(0, at, g->cell(col, row));
    l->setCell(1, at, g->cell(col + 2, row));
    l->setCell(2, at, g->cell(col + 4, row));
    l->setCurrentCell(at, 0);
    g->setCell(col, row, QString());
    for (int c : {col + 2, col + 4, col + 7})
        g->setCell(c, row, QStringLiteral("0"));
    (col == GHeim ? m->home : m->away).clear();
    (col == GHeim ? m->v1 : m->v2) = 0;
    (col == GHeim ? m->stamm1 : m->stamm2) = QStringLiteral("0");
    (col == GHeim ? m->pokalHeim : m->pokalAusw) = 0;
    moveToFirstEmptySide(1, GHeim);
}

// One line per match, for example "7|2|Heim|Gast|0|0" for match 7 of round 2. Slots, StammNr and
// results are left out, so a difference in those alone does not count as a change.
QStringList TPokalPlanen::pairings() const
{
    QStringList out;
    for (const PlanningRow& r : m_rows)
        out << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(r.nr).arg(r.round).arg(r.home, r.away).arg(r.pokalHeim).arg(r.pokalAusw);
    return out;
}

// Redraws first so that the rows are tidied and m_list matches them, as both are handed to the
// store. The comparison copy is renewed only after success; after an error the changes still count
// as unsaved.
bool TPokalPlanen::Speichern()
{
    RundeAnzeigen();
    try {
        WaitCursor wait;
        StorePlanning(Global().CurrentPlanID, m_rows, m_editor.AktRunde(), m_list);
        m_pairingsStored = pairings();
        return true;
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return false;
    }
}

// A failed store returns before QDialog::done, so the window stays open with the pairings.
// m_closing prevents a second store if the call comes again.
void TPokalPlanen::done(int r)
{
    // Closing stores the pairings changed here; with none changed it writes nothing.
    if (!m_closing) {
        if (pairings() != m_pairingsStored && !Speichern())
            return;
        m_closing = true;
    }
    QDialog::done(r);
}

} // namespace vnx::ui
