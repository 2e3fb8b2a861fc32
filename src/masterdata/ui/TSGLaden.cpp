/*
 * Lets the user pick a stored joint team by season. Choosing a season refills the table from
 * m_teams, where row r shows m_teams[r]; open() relies on that match to turn a row into a Pick.
 * The result is kept in m_pick, handed to the picked callback if one is set, and the dialog is
 * accepted.
 */
#include "masterdata/ui/TSGLaden.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/RowKeys.h"

#include "ui_TSGLaden.h"

#include <QHeaderView>

namespace vnx::ui {

TSGLaden::TSGLaden(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TSGLaden>())
{
    ui->setupUi(this);
    QTableWidget* g = ui->GSpielGem;
    SetUpPickList(g, {QStringLiteral("Spielgemeinschaft")});

    connect(ui->cmbSpielzeit, &QComboBox::activated, this, [this] { fillList(); });
    connect(ui->btnOeffnen, &QPushButton::clicked, this, [this] { open(ui->GSpielGem->currentRow()); });
    // A double click or Enter opens the joint team, as "öffnen" does.
    actOnRows(g, {.doubleClick = [this](int row, int) { open(row); }});
    connect(ui->btnEnde, &QPushButton::clicked, this, &QDialog::reject);

    QStringList seasons;
    try {
        seasons = StoredJointTeamSeasons();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    ui->cmbSpielzeit->addItems(seasons);
    if (seasons.isEmpty()) {
        for (QWidget* w : {static_cast<QWidget*>(ui->cmbSpielzeit), static_cast<QWidget*>(g), static_cast<QWidget*>(ui->btnOeffnen)})
            w->setEnabled(false);
        dialogs().warning(QStringLiteral("Es sind keine Spielgemeinschaften gespeichert !"), QStringLiteral("Spielgemeinschaften"));
        return;
    }
    // Setting the index in code does not emit activated, so the first list has to be filled by
    // hand.
    ui->cmbSpielzeit->setCurrentIndex(0);
    fillList();
}

TSGLaden::~TSGLaden() = default;

void TSGLaden::fillList()
{
    try {
        m_teams = JointTeamsOfSeason(ui->cmbSpielzeit->currentText());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        // Keeps the previous season's teams from standing under the newly chosen season.
        m_teams.clear();
    }
    QTableWidget* g = ui->GSpielGem;
    g->setRowCount(int(m_teams.size()));
    for (int r = 0; r < int(m_teams.size()); ++r)
        g->setItem(r, 0, new QTableWidgetItem(m_teams[size_t(r)].text));
    if (!m_teams.empty())
        g->setCurrentCell(0, 0);
    g->setEnabled(!m_teams.empty());
    ui->btnOeffnen->setEnabled(!m_teams.empty());
}

void TSGLaden::open(int row)
{
    // The button passes currentRow(), which is -1 when no row is current.
    if (row < 0 || row >= int(m_teams.size()))
        return;
    TSpielGem::Pick p;
    p.designation = m_teams[size_t(row)].text;
    p.number = m_teams[size_t(row)].key;
    // The copy check compares seasons as text: "2023" comes before "2024" and may be copied, an
    // equal season may not.
    p.season = ui->cmbSpielzeit->currentText();
    // A team of an earlier season than the loaded plan's may be carried into that season.
    p.copyAllowed = !Global().CurrentSeason.isEmpty() && p.season < Global().CurrentSeason;
    // Stored and passed on before accept(), so the callback runs while the dialog is still open.
    m_pick = p;
    if (picked)
        picked(p);
    accept();
}

} // namespace vnx::ui
