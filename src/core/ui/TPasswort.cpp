/*
 * Sets the password for the master data and chooses which of its pages are locked. The nine boxes
 * mirror the lock bits in the global context: they are decoded on opening and encoded again on
 * every click. Boxes and buttons stay disabled until evaluate accepts the two password fields,
 * which the event filter triggers from keys in the second one. Saving and deleting write the hash
 * and the lock bits together, and closing the dialog saves the settings.
 */
#include "core/ui/TPasswort.h"

#include "core/Global.h"
#include "core/MasterLock.h"
#include "core/PasswordHash.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "ui_TPasswort.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace vnx::ui {

TPasswort::TPasswort(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TPasswort>())
{
    ui->setupUi(this);
    // The order is the mapping: flags[0] belongs to CheckBox1, flags[8] to CheckBox9. boxClicked
    // relies on the same order, so a swap would lock other pages than the ones marked.
    m_boxes = {ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4, ui->CheckBox5,
               ui->CheckBox6, ui->CheckBox7, ui->CheckBox8, ui->CheckBox9};
    const auto flags = MasterDataLockBits::decode(Global().LockedMasterPages);
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i]->setChecked(flags[i]);
        // clicked is sent for the user's clicks but not for setChecked, so setting the boxes from
        // code never writes the lock bits back.
        connect(m_boxes[i], &QCheckBox::clicked, this, &TPasswort::boxClicked);
    }
    setUnlocked(false);
    // Under a skin (an application-wide style sheet) a line edit never rereads its password
    // character from its own style sheet; a style change after polishing makes it do so.
    for (QLineEdit* edit : {ui->edPasswort, ui->edPasswort2}) {
        edit->ensurePolished();
        QEvent styleChange(QEvent::StyleChange);
        QCoreApplication::sendEvent(edit, &styleChange);
    }
    ui->edPasswort->installEventFilter(this);
    ui->edPasswort2->installEventFilter(this);
    connect(ui->btnSpeichern, &QPushButton::clicked, this, &TPasswort::btnSpeichernClick);
    connect(ui->btnLoeschen, &QPushButton::clicked, this, &TPasswort::btnLoeschenClick);
}

TPasswort::~TPasswort() = default;

bool TPasswort::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter is consumed in both fields; passed on, it would reach the dialog and could press its
    // default button.
    if (watched == ui->edPasswort && enter) {
        ui->edPasswort2->setFocus();
        return true;
    }
    if (watched == ui->edPasswort2) {
        // Character keys only (as typed text, Enter, Backspace), judged on the texts as they
        // stand before the key takes effect.
        // Tab moves on and types nothing.
        const bool moves = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // Tab carries a text of its own and has to be excluded by key. As the texts are those
        // before the key, typing the c of abc compares abc with ab; the next key, such as Enter,
        // compares the full texts.
        const bool typed = enter || key->key() == Qt::Key_Backspace || (!moves && !key->text().isEmpty());
        if (typed)
            evaluate(ui->edPasswort->text(), ui->edPasswort2->text());
        if (enter) {
            ui->edPasswort->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// With a stored hash the fields must be filled, equal and match it, and anything else locks the
// controls again. Without one, equal texts are enough, two empty fields included.
void TPasswort::evaluate(const QString& password, const QString& confirmation)
{
    const QString& stored = Global().MasterDataPasswordHash;
    if (!stored.isEmpty()) {
        // The cheap comparisons first: the hash check takes a noticeable moment.
        setUnlocked(!password.isEmpty() && password == confirmation && VerifyPassword(password, stored));
    } else if (password == confirmation) {
        setUnlocked(true);
    }
}

void TPasswort::setUnlocked(bool on)
{
    ui->btnSpeichern->setEnabled(on);
    ui->btnLoeschen->setEnabled(on);
    for (QCheckBox* box : m_boxes)
        box->setEnabled(on);
}

void TPasswort::boxClicked()
{
    // The whole set is rebuilt from all boxes instead of flipping one bit, so it cannot drift from
    // what is shown. Count must be at least the number of boxes.
    std::array<bool, MasterDataLockBits::Count> flags{};
    for (size_t i = 0; i < m_boxes.size(); ++i)
        flags[i] = m_boxes[i]->isChecked();
    Global().LockedMasterPages = MasterDataLockBits::encode(flags);
}

void TPasswort::btnSpeichernClick()
{
    GlobalContext& g = Global();
    try {
        const QString text = ui->edPasswort->text();
        // Only the first field supplies the new password. Left empty, it stores an empty hash,
        // which evaluate treats as no password set.
        g.MasterDataPasswordHash = text.isEmpty() ? QString() : HashPassword(text);
        StoreMasterDataPassword(g.MasterDataPasswordHash, g.LockedMasterPages);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    dialogs().information(QStringLiteral("Das Passwort wurde gespeichert.\nDie Sperre wurde für die markierten Stammdaten aktiviert."),
                          QStringLiteral("Passwort speichern"));
}

void TPasswort::btnLoeschenClick()
{
    GlobalContext& g = Global();
    ui->edPasswort->clear();
    ui->edPasswort2->clear();
    g.MasterDataPasswordHash.clear();
    g.LockedMasterPages = 0;
    // Back to the state of a freshly opened dialog: the hash is gone, so equal texts in both
    // fields unlock the controls again.
    setUnlocked(false);
    for (QCheckBox* box : m_boxes)
        box->setChecked(false);
    try {
        StoreMasterDataPassword(QString(), 0);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    dialogs().information(QStringLiteral("Das Passwort wurde gelöscht.\nDie Sperre wurde für alle Stammdaten aufgehoben."),
                          QStringLiteral("Passwort löschen"));
}

// Accepting, rejecting, Escape and the close button all pass through done(), so the settings are
// saved whichever way the dialog ends. A failed save is reported but does not keep it open.
void TPasswort::done(int result)
{
    try {
        SaveSettings();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    QDialog::done(result);
}

} // namespace vnx::ui
