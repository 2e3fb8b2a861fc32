/*
 * Edits a list of short texts in a one-column grid with a line edit below it. The grid is the
 * working copy while the window is open: selecting a row copies its text into the edit, save() and
 * newText() copy the edit back, and finish() reads the grid alone and stores all its rows at once.
 * Texts start at row 1, and at least one text row exists at any time, if only an empty one.
 */
#include "referees/ui/TfrmSRZusatz.h"

#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/Commands.h"
#include "platform/ui/TStringAlignGrid.h"
#include "referees/AssignmentLetters.h"
#include "referees/ui/RefereeControls.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vnx::ui {

TfrmSRZusatz::TfrmSRZusatz(Done onDone, QWidget* parent) : QDialog(parent), m_onDone(std::move(onDone))
{
    setObjectName(QStringLiteral("TfrmSRZusatz"));
    setWindowTitle(QStringLiteral("Zusatztexte"));
    resize(640, 420);
    G = makeGrid(this, QStringLiteral("G"), {QStringLiteral("Text")});
    // One line: a QLineEdit takes no line break.
    Memo1 = new QLineEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaxLength(255);

    auto* bar = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default, so Enter in the line edit would otherwise
        // click one of them.
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    auto* btnSpeichern = button("btnSpeichern", QStringLiteral("speichern"));
    auto* btnNeu = button("btnNeu", QStringLiteral("neuer Text"));
    auto* btnLoeschen = button("btnLoeschen", QStringLiteral("löschen"));
    bar->addStretch();
    auto* btnEnde = button("btnEnde", QStringLiteral("beenden"));
    nameCommand(btnLoeschen, Command::Deletes);
    nameCommand(btnEnde, Command::Ends);
    auto* v = new QVBoxLayout(this);
    v->addWidget(G, 1);
    v->addWidget(Memo1);
    v->addLayout(bar);

    const QStringList texts = referees::AdditionalTexts();
    // No texts still give 2 rows, the second one empty and ready for typing; 3 texts give 4 rows.
    G->setRowCount(std::max<int>(2, int(texts.size()) + 1));
    for (int i = 0; i < texts.size(); ++i)
        G->setCell(0, i + 1, texts[i]);
    selectRow(1);

    // The text shown is always the current row's, however the row became current.
    connect(G, &QTableWidget::currentCellChanged, this, [this](int r) {
        // The row is -1 when no cell is current, and row 0 holds no text.
        if (r >= 1)
            Memo1->setText(G->cell(0, r));
    });
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { save(); });
    connect(btnNeu, &QPushButton::clicked, this, [this] { newText(); });
    connect(btnLoeschen, &QPushButton::clicked, this, [this] { remove(); });
    connect(btnEnde, &QPushButton::clicked, this, [this] { finish(); });
}

int TfrmSRZusatz::selectedRow() const
{
    return std::max(1, G->currentRow());
}

void TfrmSRZusatz::selectRow(int row)
{
    G->setCurrentCell(row, 0);
    G->selectRow(row);
    // Set here as well, because currentCellChanged stays silent when the cell was current already.
    Memo1->setText(G->cell(0, row));
}

void TfrmSRZusatz::save()
{
    G->setCell(0, selectedRow(), Memo1->text());
}

void TfrmSRZusatz::newText()
{
    // Must come first: selectRow(last) below replaces the edit's content, and the text typed for
    // the old row would be lost.
    save();
    G->setRowCount(G->rowCount() + 1);
    const int last = G->rowCount() - 1;
    G->setCell(0, last, QString());
    selectRow(last);
    Memo1->clear();
    Memo1->setFocus();
}

void TfrmSRZusatz::remove()
{
    Memo1->clear();
    // The last text row is emptied instead of removed, which keeps the minimum of 2 rows.
    if (G->rowCount() <= 2)
        G->setCell(0, 1, QString());
    else
        G->removeRow(selectedRow());
    selectRow(1);
}

void TfrmSRZusatz::finish()
{
    QStringList texts;
    for (int r = 1; r < G->rowCount(); ++r)
        texts << G->cell(0, r);
    try {
        // The callback gets the texts as returned by the store, not as typed. A DbError from
        // either call leaves the window open with the grid intact, so the user can try again.
        const QStringList stored = referees::StoreAdditionalTexts(texts);
        if (m_onDone)
            m_onDone(stored);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    accept();
}

} // namespace vnx::ui
