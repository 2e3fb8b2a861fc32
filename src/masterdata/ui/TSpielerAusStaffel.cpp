/*
 * Copies a club's players from a stored division into the current plan and removes them from it.
 * Choosing a club loads the target list first, then the source divisions of the chosen season,
 * then the players of the selected division. The row colours of the source list are working state:
 * copyRows() reads them to decide which players may still be copied. m_filling keeps the box
 * signals quiet while code fills the boxes. Copies and removals go to the database first, and the
 * lists follow only when that succeeded.
 */
#include "masterdata/ui/TSpielerAusStaffel.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/RowKeys.h"
#include "ui_TSpielerAusStaffel.h"

#include <QGuiApplication>
#include <QHeaderView>

namespace vnx::ui {

namespace {

// Columns: hidden sort key (name and first name run together), name, first name, pass number.
void prepareList(QTableWidget* t)
{
    t->setColumnCount(4);
    t->setHorizontalHeaderLabels({QString(), QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("Passnummer")});
    t->setColumnHidden(0, true);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(18);
    t->setColumnWidth(1, 150);
    t->setColumnWidth(2, 110);
    t->setColumnWidth(3, 90);
}

void setRow(QTableWidget* t, int row, const QString& name, const QString& first, const QString& pass)
{
    // The joined key lets one sort order by both names: "MeierAnna" comes before "MeierBernd".
    const QStringList texts{name + first, name, first, pass};
    for (int c = 0; c < 4; ++c)
        t->setItem(row, c, new QTableWidgetItem(texts[c]));
}

void fillList(QTableWidget* t, const std::vector<masterdata::ListPlayer>& rows)
{
    // The calls with true and false bracket the row changes, here and in copyRows(). A return
    // between them would skip the second one.
    SetRedraw(t, true);
    t->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        setRow(t, r, rows[r].name, rows[r].firstName, rows[r].pass);
    t->scrollToTop();
    SetRedraw(t, false);
}

QString cell(const QTableWidget* t, int row, int col)
{
    const QTableWidgetItem* it = t->item(row, col);
    // A missing item reads as an empty text; targetClicked() relies on this to ignore a row
    // without a pass number.
    return it ? it->text() : QString();
}

void colourRow(QTableWidget* t, int row, const QColor& c)
{
    for (int col = 0; col < t->columnCount(); ++col)
        if (QTableWidgetItem* it = t->item(row, col))
            it->setBackground(c);
}

} // namespace

// Both colours also serve as marks that copyRows() compares exactly, so rows must be painted with
// these functions and not with a similar shade.
QColor TSpielerAusStaffel::takenColour() { return QColor(255, 155, 155); }
QColor TSpielerAusStaffel::changerColour() { return QColor(255, 255, 0); }

TSpielerAusStaffel::TSpielerAusStaffel(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TSpielerAusStaffel>())
{
    ui->setupUi(this);
    const GlobalContext& g = Global();
    setWindowTitle(QStringLiteral("Spieler aus gespeicherter Staffel übernehmen für ") + g.CurrentPlanName);
    ui->lblZiel->setText(g.CurrentPlanName);
    ui->lstVStaff->hide();
    prepareList(ui->StammListe);
    prepareList(ui->Staffelliste);
    m_filling = true;
    ui->cmbVereine->clear();
    // Slots count from 1. The second bound protects the access if the club count is larger than
    // the list.
    for (int s = 1; s <= g.CurrentClubCount && s < int(g.PlanClubs.size()); ++s) {
        const Vereine& c = g.PlanClubs[s];
        if (c.SpielGem)
            continue;
        ui->cmbVereine->addItem(c.Name);
        ui->cmbVereine->valueList() << c.StammNr;
        // Joint teams are skipped, so a box index does not give the slot. With a joint team in
        // slot 2 of 3, index 0 means slot 1 and index 1 means slot 3; the hidden list keeps that
        // relation for slot().
        ui->lstVStaff->addItem(QString::number(s));
    }
    try {
        ui->cmbSpielzeit->addItems(masterdata::PlanSeasonsNewestFirst());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    m_filling = false;

    connect(ui->cmbVereine, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            applyClub();
    });
    connect(ui->cmbSpielzeit, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            fillSources();
    });
    connect(ui->cmbStaffel, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            loadSource();
    });
    // A click copies or removes a player; Space does the same on the highlighted row, and Enter
    // copies too (a removal happens at once, so it stays on the deliberate Space and Delete).
    takeOnClickEnterOrSpace(ui->StammListe, [this](int row) { sourceClicked(row); });
    // A click removes the player from the division at once, as ever; Delete asks first.
    actOnRows(ui->Staffelliste, {.click = [this](int row, int) { targetClicked(row); },
                                 .removes = RowActions::Removes::Click,
                                 .removalStoredAtOnce = true,
                                 .askRemoval = [this](int row) {
                                     const QString question = masterdata::PlayerRemovalQuestion(
                                         cell(ui->Staffelliste, row, 1), cell(ui->Staffelliste, row, 2), cell(ui->Staffelliste, row, 3), Global().CurrentPlanName);
                                     return dialogs().question(question, false, QStringLiteral("Spieler entfernen"));
                                 }});
    connect(ui->btnAlleUebernehmen, &QPushButton::clicked, this, [this] {
        std::vector<int> rows;
        // Every row is passed on; copyRows() leaves out those already marked.
        for (int r = 0; r < ui->StammListe->rowCount(); ++r)
            rows.push_back(r);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        copyRows(rows);
        QGuiApplication::restoreOverrideCursor();
        loadSource();
    });
    connect(ui->btnAlleLoeschen, &QPushButton::clicked, this, [this] { removeAll(); });
    connect(ui->btnBeenden, &QPushButton::clicked, this, &QDialog::close);

    if (ui->cmbVereine->count() > 0) {
        // The box may already stand on 0 after filling, and then no signal comes. Silencing it and
        // calling applyClub() by hand loads the club exactly once in either case.
        m_filling = true;
        ui->cmbVereine->setCurrentIndex(0);
        m_filling = false;
        applyClub();
    }
}

TSpielerAusStaffel::~TSpielerAusStaffel() = default;

QString TSpielerAusStaffel::clubNr() const
{
    const int i = ui->cmbVereine->currentIndex();
    // The size check matters because an entry is added to the box before its number is added to
    // the value list.
    return i >= 0 && i < ui->cmbVereine->valueList().size() ? ui->cmbVereine->valueList().at(i) : QString();
}

int TSpielerAusStaffel::slot() const
{
    const int i = ui->cmbVereine->currentIndex();
    // 0 means no club is chosen, as real slots start at 1.
    return i >= 0 && i < ui->lstVStaff->count() ? ui->lstVStaff->item(i)->text().toInt() : 0;
}

void TSpielerAusStaffel::applyClub()
{
    ui->StammListe->setRowCount(0);
    ui->Staffelliste->setRowCount(0);
    try {
        fillList(ui->Staffelliste, masterdata::LoadClubPlanPlayers(Global().CurrentPlanID, clubNr()));
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    // Has to follow the target list: markSource() compares the source rows with what is in it.
    fillSources();
}

void TSpielerAusStaffel::fillSources()
{
    // Clearing the box and adding its first entry both change the current index, which would
    // otherwise run loadSource() before the division's id is in the value list.
    m_filling = true;
    ui->cmbStaffel->clear();
    ui->StammListe->setRowCount(0);
    try {
        if (!clubNr().isEmpty())
            for (const masterdata::SourcePlan& p : masterdata::SourcePlans(ui->cmbSpielzeit->currentText(), clubNr())) {
                ui->cmbStaffel->addItem(p.text);
                ui->cmbStaffel->valueList() << QString::number(p.id);
            }
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    m_filling = false;
    // Without a source division the player list stays empty, as it was cleared above.
    if (ui->cmbStaffel->count() > 0) {
        m_filling = true;
        ui->cmbStaffel->setCurrentIndex(0);
        m_filling = false;
        loadSource();
    }
}

void TSpielerAusStaffel::loadSource()
{
    const int i = ui->cmbStaffel->currentIndex();
    if (i < 0 || i >= ui->cmbStaffel->valueList().size())
        return;
    try {
        fillList(ui->StammListe, masterdata::LoadClubPlanPlayers(ui->cmbStaffel->valueList().at(i).toInt(), clubNr()));
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    markSource();
}

// Matches by pass number alone, so a different spelling of the name does not matter. Each row with
// items is painted anew, which also removes marks from an earlier copy.
void TSpielerAusStaffel::markSource()
{
    QSet<QString> inTarget;
    for (int r = 0; r < ui->Staffelliste->rowCount(); ++r)
        inTarget.insert(cell(ui->Staffelliste, r, 3));
    for (int r = 0; r < ui->StammListe->rowCount(); ++r)
        colourRow(ui->StammListe, r, inTarget.contains(cell(ui->StammListe, r, 3)) ? takenColour() : QColor(Qt::white));
}

// Copies the given source rows that are not yet marked as taken or as changed club. white[k] is
// the source row of passes[k], and results[k] is read as the answer for the same k, so the three
// must keep one order.
void TSpielerAusStaffel::copyRows(const std::vector<int>& rows)
{
    QStringList passes;
    std::vector<int> white;
    for (int r : rows) {
        const QTableWidgetItem* it = ui->StammListe->item(r, 3);
        if (!it || it->background().color() == takenColour() || it->background().color() == changerColour())
            continue;
        passes << it->text();
        white.push_back(r);
    }
    if (passes.isEmpty())
        return;
    std::vector<masterdata::CopyResult> results;
    try {
        results = masterdata::CopyStoredPlayers(passes, Global().CurrentPlanID, Global().CurrentSeason, clubNr(), slot());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        // Leaves before the redraw bracket opens and before a row is touched, so both lists stay
        // as they were.
        return;
    }
    QTableWidget* target = ui->Staffelliste;
    SetRedraw(target, true);
    for (size_t k = 0; k < results.size(); ++k) {
        const masterdata::CopyResult& res = results[k];
        const int r = white[k];
        // The row keeps its colour and nothing is added to the target, so the player can be tried
        // again.
        if (res.outcome == masterdata::CopyOutcome::NoMaster)
            continue;
        if (res.outcome == masterdata::CopyOutcome::ClubChanged) {
            // The mark makes later calls skip this player, and so the message does not come back
            // until the source list is painted anew.
            colourRow(ui->StammListe, r, changerColour());
            dialogs().error(QStringLiteral("Der Spieler ") + cell(ui->StammListe, r, 1).toUpper() +
                                QStringLiteral(" hat mittlerweile den Verein gewechselt !\nVereinsnummer: ") + res.masterClub +
                                QStringLiteral("\n\nDer Spieler kann nicht in die Staffeldaten übernommen werden.\n"),
                            QStringLiteral("Spieler in Staffeldaten übernehmen"));
            continue;
        }
        // New rows go to the end and are sorted once after the loop.
        const int row = target->rowCount();
        target->setRowCount(row + 1);
        setRow(target, row, cell(ui->StammListe, r, 1), cell(ui->StammListe, r, 2), cell(ui->StammListe, r, 3));
        colourRow(ui->StammListe, r, takenColour());
    }
    sortTarget();
    SetRedraw(target, false);
}

void TSpielerAusStaffel::sortTarget()
{
    // Column 0 is the hidden key of name and first name.
    ui->Staffelliste->sortItems(0);
    ui->Staffelliste->scrollToTop();
}

void TSpielerAusStaffel::sourceClicked(int row) { copyRows({row}); }

void TSpielerAusStaffel::targetClicked(int row)
{
    // Read before the row goes, because the colour loop below still needs the pass number.
    const QString pass = cell(ui->Staffelliste, row, 3);
    if (pass.isEmpty())
        return;
    try {
        masterdata::RemovePlanPlayer(Global().CurrentPlanID, pass, slot());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    // White makes the player available for copying again if the shown source division holds them.
    for (int r = 0; r < ui->StammListe->rowCount(); ++r)
        if (cell(ui->StammListe, r, 3) == pass)
            colourRow(ui->StammListe, r, QColor(Qt::white));
    ui->Staffelliste->removeRow(row);
}

void TSpielerAusStaffel::removeAll()
{
    const QString club = ui->cmbVereine->currentText();
    if (!dialogs().question(QStringLiteral("Sollen alle Spieler des Vereins ") + club.toUpper() +
                                QStringLiteral(" aus den Staffeldaten (") + Global().CurrentPlanName.toUpper() +
                                QStringLiteral(") entfernt werden ?"),
                            false, QStringLiteral("Spieler entfernen")))
        return;
    try {
        masterdata::RemoveAllPlanPlayers(Global().CurrentPlanID, slot());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    // Reads both lists again from the database, which also recolours the source rows and selects
    // the first source division.
    applyClub();
}

} // namespace vnx::ui
