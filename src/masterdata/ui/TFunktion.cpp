/*
 * Keeps the list of function names through a single text field whose meaning depends on the mode:
 * choosing a row enters Edit and remembers the old name in m_previous, "neu" enters New and
 * "löschen" enters Delete. Every write goes through btnSpeichernClick, which changes the list
 * entry and the database according to that mode and then falls back to None. When the database
 * refuses, the error is shown and the names are read again.
 */
#include "masterdata/ui/TFunktion.h"

#include "masterdata/ClubExtras.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"

#include "ui_TFunktion.h"

namespace vnx::ui {

TFunktion::TFunktion(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFunktion>())
{
    ui->setupUi(this);
    // The highlighted function is the one renamed or deleted, however it became current.
    connect(ui->lstFunktion, &QListWidget::currentRowChanged, this, [this](int row) { select(row); });
    connect(ui->btnNeu, &QPushButton::clicked, this, [this] { btnNeuClick(); });
    connect(ui->btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichernClick(true); });
    connect(ui->btnLoeschen, &QPushButton::clicked, this, [this] { btnLoeschenClick(); });
    connect(ui->btnEnde, &QPushButton::clicked, this, &QDialog::accept);
    fill();
    // The heading tells what "speichern" will do: an empty list starts with a new function.
    if (ui->lstFunktion->count() > 0)
        select(0);
    else
        setMode(Mode::New);
}

TFunktion::~TFunktion() = default;

void TFunktion::fill()
{
    ui->lstFunktion->clear();
    try {
        ui->lstFunktion->addItems(FunctionNames());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

void TFunktion::setMode(Mode m)
{
    m_mode = m;
    switch (m) {
    case Mode::Edit:
        ui->lblModus->setText(QStringLiteral("Funktion bearbeiten"));
        break;
    case Mode::New:
        ui->lblModus->setText(QStringLiteral("neue Funktion"));
        break;
    case Mode::Delete:
        ui->lblModus->setText(QString::fromUtf8("Funktion löschen"));
        break;
    case Mode::None:
        ui->lblModus->clear();
        break;
    }
}

// Row -1, which clearing the selection signals, is ignored, so the mode set by the caller stands.
// Coming from currentRowChanged the row is already current and setCurrentRow does nothing; a
// direct call may signal and run this a second time with the same result.
void TFunktion::select(int row)
{
    if (row < 0 || row >= ui->lstFunktion->count())
        return;
    ui->lstFunktion->setCurrentRow(row);
    m_previous = ui->lstFunktion->item(row)->text();
    ui->edFunktion->setText(m_previous);
    setMode(Mode::Edit);
}

void TFunktion::btnNeuClick()
{
    // Writes a pending edit under the mode still in force, so this must come before the field is
    // cleared and the mode changes.
    btnSpeichernClick();
    ui->edFunktion->clear();
    ui->lstFunktion->setCurrentRow(-1);
    ui->lstFunktion->clearSelection();
    setMode(Mode::New);
    ui->edFunktion->setFocus(Qt::OtherFocusReason);
}

void TFunktion::btnSpeichernClick(bool asked)
{
    const QString text = ui->edFunktion->text().trimmed();
    if (text.isEmpty()) {
        // "neu" saves on its way: an empty field there is no attempt.
        if (asked)
            dialogs().information(QStringLiteral("Geben Sie den Namen der Funktion ein."), QStringLiteral("Funktion speichern"));
        return;
    }
    // A name typed with no function chosen is a new one.
    if (m_mode == Mode::None)
        setMode(Mode::New);
    // Taking the deleted entry out moves the current row; that is no choice of the user.
    const QSignalBlocker block(ui->lstFunktion);
    try {
        switch (m_mode) {
        case Mode::Edit:
            if (ui->lstFunktion->currentItem())
                ui->lstFunktion->currentItem()->setText(text);
            // The old name is the one held since the selection: "Kassenwart" selected and
            // "Kassierer" typed renames the first to the second. The entry changes before the
            // write, and fill() in the catch undoes that on failure.
            RenameFunction(m_previous, text);
            break;
        case Mode::New:
            ui->lstFunktion->addItem(text);
            AddFunction(text);
            break;
        case Mode::Delete:
            // takeItem hands the entry over to the caller, hence the delete. Without the signal
            // block, select() would run for the neighbouring row and overwrite m_previous before
            // DeleteFunction uses it.
            delete ui->lstFunktion->takeItem(ui->lstFunktion->currentRow());
            DeleteFunction(m_previous);
            break;
        case Mode::None:
            return;
        }
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        fill();
    }
    ui->edFunktion->clear();
    ui->lstFunktion->setCurrentRow(-1);
    ui->lstFunktion->clearSelection();
    setMode(Mode::None);
}

void TFunktion::btnLoeschenClick()
{
    if (m_mode != Mode::Edit || ui->lstFunktion->currentRow() < 0) {
        dialogs().information(QStringLiteral("Markieren Sie in der Liste die Funktion, die gelöscht werden soll."),
                              QString::fromUtf8("Funktion löschen"));
        return;
    }
    // btnSpeichernClick picks its branch by the mode, so this is set first. A refusal returns to
    // Edit with field and m_previous unchanged.
    setMode(Mode::Delete);
    if (dialogs().question(QStringLiteral("Soll die Funktion \"%1\" gelöscht werden ?").arg(m_previous), false, QString::fromUtf8("Funktion löschen")))
        btnSpeichernClick();
    else
        setMode(Mode::Edit);
}

} // namespace vnx::ui
