#include "cup/ui/TPokalAnstoss.h"

#include "core/Global.h"
#include "cup/ui/CupEditorHost.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/TStringAlignGrid.h"
#include "ui_TPokalAnstoss.h"

#include <QHeaderView>

namespace vnx::ui {

TPokalAnstoss::TPokalAnstoss(CupEditorHost& editor, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TPokalAnstoss>()), m_editor(editor)
{
    ui->setupUi(this);
    setProperty("helpContext", 23);
    const GlobalContext& g = Global();
    TStringAlignGrid* l = ui->LstVereine;
    l->setColumnCount(2);
    l->setCell(0, 0, QStringLiteral("Verein"));
    l->setColumnHidden(1, true);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->horizontalHeader()->setStretchLastSection(true);
    const int count = std::min(g.CurrentClubCount, int(g.PlanClubs.size()) - 1);
    l->setRowCount(std::max(1, count) + 1);
    for (int s = 1; s <= count; ++s) {
        l->setCell(0, s, g.PlanClubs[size_t(s)].Name);
        l->setCell(1, s, QString::number(s));
    }
    if (count > 0) {
        l->setCurrentCell(1, 0);
        m_slot = 1;
    }
    ui->edZeit->setText(QStringLiteral("15:00"));
    // The highlighted team is the one the time is given to, however it became current.
    onCurrentRow(l, [this, l](int row) {
        if (row >= 1)
            m_slot = l->cell(1, row).toInt();
    });
    connect(ui->btnSpeichern, &QToolButton::clicked, this, &TPokalAnstoss::apply);
    connect(ui->edZeit, &TimeField::left, this, [this] {
        if (!ui->LstVereine->hasFocus())
            apply();
    });
    connect(ui->btnEnde, &QToolButton::clicked, this, &QDialog::reject);
}

TPokalAnstoss::~TPokalAnstoss() = default;

void TPokalAnstoss::apply()
{
    if (!ui->edZeit->check())
        return;
    ui->LstVereine->setFocus();
    if (m_slot <= 0)
        return;
    TStringAlignGrid* g = m_editor.G();
    const QString slot = QString::number(m_slot);
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cell(cup::CVerein1, r) == slot)
            g->setCell(cup::CZeit, r, ui->edZeit->text());
    m_editor.RundeAnzeigen();
}

} // namespace vnx::ui
