#include "cup/ui/TPokalAnstoss.h"

#include "core/Global.h"
#include "cup/ui/CupEditorHost.h"
#include "platform/Dialogs.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/TStringAlignGrid.h"
#include "ui_TPokalAnstoss.h"

#include <QHeaderView>
#include <QToolButton>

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
    connect(ui->btnSpeichern, &QToolButton::clicked, this, [this] { apply(); });
    connect(ui->edZeit, &TimeField::left, this, [this] {
        // Left by Tab or a click the keys go where the user sent them.
        if (!ui->LstVereine->hasFocus() && !m_closing)
            apply(false);
    });
    connect(ui->btnEnde, &QToolButton::clicked, this, &QDialog::reject);
    connect(ui->edZeit, &QLineEdit::textEdited, this, [this] { m_typed = true; });
    // Tab runs through every command: the tool bar, the list, the time. The list hands Tab on
    // instead of walking its cells.
    for (QToolButton* b : {ui->btnSpeichern, ui->btnEnde})
        b->setFocusPolicy(Qt::StrongFocus);
    l->setTabKeyNavigation(false);
    setTabOrder(ui->btnSpeichern, ui->btnEnde);
    setTabOrder(ui->btnEnde, l);
    setTabOrder(l, ui->edZeit);
}

void TPokalAnstoss::done(int result)
{
    // A time typed but not yet given to the team is asked for, never dropped in silence.
    if (m_typed && m_slot > 0) {
        const Answer a = dialogs().show(MsgKind::Question,
                                        QStringLiteral("Die Anstoßzeit %1 wurde noch nicht gespeichert.\n\nÄnderungen speichern?")
                                            .arg(ui->edZeit->text().trimmed()),
                                        Buttons::YesNoCancel, Answer::Yes, windowTitle());
        if (a == Answer::Cancel)
            return;
        if (a == Answer::Yes && !apply())
            return;
        m_typed = false;
    }
    // The field losing the keys as the window goes is no leaving that gives the time.
    m_closing = true;
    QDialog::done(result);
    m_closing = false;
}

TPokalAnstoss::~TPokalAnstoss() = default;

bool TPokalAnstoss::apply(bool toList)
{
    if (!ui->edZeit->check())
        return false;
    if (toList)
        ui->LstVereine->setFocus();
    if (m_slot <= 0)
        return true;
    m_typed = false;
    TStringAlignGrid* g = m_editor.G();
    const QString slot = QString::number(m_slot);
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cell(cup::CVerein1, r) == slot)
            g->setCell(cup::CZeit, r, ui->edZeit->text());
    m_editor.RundeAnzeigen();
    return true;
}

} // namespace vnx::ui
