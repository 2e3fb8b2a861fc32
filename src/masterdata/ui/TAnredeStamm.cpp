/*
 * Lists the salutations in a grid and edits one at a time in the line and radio buttons of the
 * dialog. load() reads the list and select() copies a row into the editor; the buttons then work
 * on m_row, while m_new makes "speichern" append instead of change. Storing and deleting end in
 * load(), which chooses the first row again and, through select(), leaves new mode if there are
 * rows.
 */
#include "masterdata/ui/TAnredeStamm.h"

#include "core/ui/UiRoutines.h"
#include "masterdata/ClubExtras.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "platform/ui/RowKeys.h"

#include "ui_TAnredeStamm.h"

#include <QHeaderView>

namespace vnx::ui {

TAnredeStamm::TAnredeStamm(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TAnredeStamm>())
{
    ui->setupUi(this);
    QTableWidget* g = ui->GA;
    g->setColumnCount(2);
    g->setHorizontalHeaderLabels({QStringLiteral("P"), QStringLiteral("Anredetext")});
    // The hidden column keeps the "P" mark, from which select() sets the radio buttons.
    g->setColumnHidden(0, true);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid's own selection is off; select() shows the chosen row by its background.
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFocusPolicy(Qt::StrongFocus);
    setProperty("helpContext", 465);

    // The highlighted row is the one "speichern" and "löschen" work on, however it became current.
    onCurrentRow(g, [this](int row) { select(row); });
    connect(ui->btnNeu, &QPushButton::clicked, this, [this] { btnNeuClick(); });
    connect(ui->btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichernClick(); });
    connect(ui->btnLoeschen, &QPushButton::clicked, this, [this] { btnLoeschenClick(); });
    connect(ui->btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(465); });
    connect(ui->btnEnde, &QPushButton::clicked, this, &QDialog::accept);
    load();
}

TAnredeStamm::~TAnredeStamm() = default;

void TAnredeStamm::load()
{
    std::vector<Salutation> rows;
    try {
        rows = Salutations();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    QTableWidget* g = ui->GA;
    // Keeps the grid's signals quiet while its rows are replaced; the first row is chosen
    // explicitly below.
    const QSignalBlocker block(g);
    g->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        g->setItem(r, 0, new QTableWidgetItem(rows[size_t(r)].person ? QStringLiteral("P") : QString()));
        g->setItem(r, 1, new QTableWidgetItem(rows[size_t(r)].text));
    }
    // With an empty list this stays -1, so selectedText() is empty and there is nothing to change
    // or delete.
    m_row = -1;
    if (!rows.empty())
        select(0);
    else
        ui->btnLoeschen->setEnabled(false);
}

void TAnredeStamm::select(int row)
{
    QTableWidget* g = ui->GA;
    if (row < 0 || row >= g->rowCount())
        return;
    m_row = row;
    m_new = false;
    // The current cell moves along when the row was chosen by code. The grid's signals are blocked
    // for it, so that select() is not entered again.
    if (g->currentRow() != row) {
        const QSignalBlocker block(g);
        g->setCurrentCell(row, 1);
    }
    // The chosen row light yellow, the others white.
    for (int r = 0; r < g->rowCount(); ++r)
        if (QTableWidgetItem* item = g->item(r, 1))
            item->setBackground(r == row ? QBrush(db::colorFromNumber(0xAAFFFF)) : QBrush(Qt::white));
    const bool person = g->item(row, 0) && g->item(row, 0)->text() == QLatin1String("P");
    ui->rbPerson->setChecked(person);
    ui->rbAllgemein->setChecked(!person);
    ui->edAnrede->setText(g->item(row, 1) ? g->item(row, 1)->text() : QString());
    ui->btnLoeschen->setEnabled(true);
}

QString TAnredeStamm::selectedText() const
{
    const QTableWidgetItem* item = m_row >= 0 ? ui->GA->item(m_row, 1) : nullptr;
    return item ? item->text() : QString();
}

void TAnredeStamm::btnNeuClick()
{
    // m_row and the highlighted row stay as they are; only the flag tells "speichern" to append.
    // Choosing a row leaves this mode.
    m_new = true;
    ui->btnLoeschen->setEnabled(false);
    ui->edAnrede->clear();
    ui->edAnrede->setFocus(Qt::OtherFocusReason);
}

void TAnredeStamm::btnSpeichernClick()
{
    const QString text = ui->edAnrede->text().trimmed();
    try {
        if (m_new) {
            // A blank text is not stored. A change passes the old text from the grid beside the
            // new one from the editor, because the old text identifies the entry.
            if (!text.isEmpty())
                AppendSalutation(text, ui->rbPerson->isChecked());
        } else if (!selectedText().isEmpty() && !text.isEmpty()) {
            ChangeSalutation(selectedText(), text, ui->rbPerson->isChecked());
        }
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    load();
}

void TAnredeStamm::btnLoeschenClick()
{
    if (m_new)
        return;
    try {
        // The text in the grid decides what is deleted, not an edited text in the line; an emptied
        // line deletes nothing.
        if (!selectedText().isEmpty() && !ui->edAnrede->text().trimmed().isEmpty())
            DeleteSalutation(selectedText());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    load();
}

} // namespace vnx::ui
