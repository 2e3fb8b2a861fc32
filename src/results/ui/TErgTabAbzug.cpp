/*
 * Lets the user edit a points deduction and goal corrections for one club at a time, on a working
 * copy taken when the window is built. Choosing a club loads its slot into three number boxes, and
 * a user change there sets m_changed. Saving writes the slot to the database first and to the copy
 * second. Leaving a club or closing with unsaved values asks whether to store them, and the first
 * close then hands the copy back.
 */
#include "results/ui/TErgTabAbzug.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/EnterAsTab.h"
#include "ui_TErgTabAbzug.h"

#include <QGuiApplication>

namespace vnx::ui {

namespace {

constexpr int kPointsItems = 21; // 0..20
constexpr int kGoalItems = 41;   // -20..20

void fillNumbers(QComboBox* box, int from, int to)
{
    for (int v = from; v <= to; ++v)
        box->addItem(QString::number(v), v);
}

// Shows value; one outside the list is added as an extra entry, so it shows and is kept.
void showNumber(QComboBox* box, int baseItems, int value)
{
    // An extra entry left by the club shown before goes first. With 41 goal entries, -25 is
    // appended at index 41 and removed again on the next call.
    while (box->count() > baseItems)
        box->removeItem(box->count() - 1);
    int i = box->findData(value);
    if (i < 0) {
        box->addItem(QString::number(value), value);
        i = box->count() - 1;
    }
    box->setCurrentIndex(i);
}

} // namespace

TErgTabAbzug::TErgTabAbzug(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TErgTabAbzug>())
{
    ui->setupUi(this);
    setProperty("helpContext", 350);
    installEnterAsTab(this);
    fillNumbers(ui->cmbPunkte, 0, 20);
    fillNumbers(ui->cmbTore, -20, 20);
    fillNumbers(ui->cmbGegenTore, -20, 20);
    ui->cmbPunkte->setCurrentIndex(0);
    // Index 20 is the value 0, because the list starts at -20.
    ui->cmbTore->setCurrentIndex(20);
    ui->cmbGegenTore->setCurrentIndex(20);
    // Slot 0 is not offered, so combo index i stands for slot i + 1 throughout.
    m_copy = DeductionWorkingCopy();
    const GlobalContext& g = Global();
    for (int s = 1; s < int(m_copy.size()); ++s)
        ui->AbzugCombo->addItem(g.PlanClubs[s].Name);
    ui->AbzugCombo->setCurrentIndex(ui->AbzugCombo->count() > 0 ? 0 : -1);

    connect(ui->AbzugCombo, &QComboBox::activated, this, &TErgTabAbzug::AbzugComboClick);
    for (QComboBox* box : {ui->cmbPunkte, ui->cmbTore, ui->cmbGegenTore})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            // showSlot raises m_showing while it fills the boxes, so only changes made by the user
            // count as unsaved.
            if (!m_showing)
                m_changed = true;
        });
    connect(ui->btnAbzugSpeichern, &QToolButton::clicked, this, [this] { btnAbzugSpeichernClick(); });
    connect(ui->btnEnde, &QToolButton::clicked, this, &QDialog::accept);
    // Its close stores after its own question; a refused value is told before it.
    closeAsksItsOwnQuestion(this);
    connect(ui->btnHilfe, &QToolButton::clicked, this, [] { ShowHelpTopic(350); });
}

TErgTabAbzug::~TErgTabAbzug() = default;

void TErgTabAbzug::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    // Only the first show loads a club; a later one would overwrite values typed but not yet
    // saved.
    m_activated = true;
    AbzugComboClick();
}

ClubDeduction TErgTabAbzug::shownValues() const
{
    return {ui->cmbPunkte->currentData().toInt(), ui->cmbTore->currentData().toInt(), ui->cmbGegenTore->currentData().toInt()};
}

void TErgTabAbzug::showSlot(int slot)
{
    m_slot = slot;
    // A slot outside the copy shows the values of an empty ClubDeduction.
    const ClubDeduction v = slot >= 1 && slot < int(m_copy.size()) ? m_copy[slot] : ClubDeduction{};
    m_showing = true;
    showNumber(ui->cmbPunkte, kPointsItems, v.Abzug);
    showNumber(ui->cmbTore, kGoalItems, v.KorrTore);
    showNumber(ui->cmbGegenTore, kGoalItems, v.KorrGegen);
    m_showing = false;
}

void TErgTabAbzug::askToStore()
{
    if (!m_changed)
        return;
    if (dialogs().question(QStringLiteral("Die Änderungen wurden noch nicht gespeichert !\n\nJetzt speichern ?"), true,
                           QStringLiteral("speichern")))
        btnAbzugSpeichernClick();
    m_changed = false;
}

void TErgTabAbzug::AbzugComboClick()
{
    const int slot = ui->AbzugCombo->currentIndex() + 1;
    if (slot < 1)
        return;
    // Values typed for the club shown before are stored for that club or dropped, as the user says.
    if (slot != m_slot)
        askToStore();
    // This must follow the question, because saving uses m_slot and the boxes, which until here
    // still belong to the previous club.
    showSlot(slot);
    const int abzug = m_copy[slot].Abzug;
    if (abzug > 0)
        dialogs().warning(DeductionWarning(Global().PlanClubs[slot].Name, abzug), QStringLiteral("Punktabzug"));
}

bool TErgTabAbzug::btnAbzugSpeichernClick()
{
    // m_slot is 0 until a club has been shown, and then there is nothing to store.
    if (m_slot < 1 || m_slot >= int(m_copy.size()))
        return false;
    const ClubDeduction v = shownValues();
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            StoreDeduction(m_slot, v);
        } catch (const db::DbError& e) {
            // The wait cursor is taken off before the message opens, and the copy and m_changed
            // stay untouched.
            QGuiApplication::restoreOverrideCursor();
            dialogs().error(e.message());
            return false;
        }
        QGuiApplication::restoreOverrideCursor();
    }
    m_copy[m_slot] = v;
    m_changed = false;
    dialogs().information(QStringLiteral("Der Punktabzug / die Torkorrektur wurde gespeichert. Die Tabellen werden nach dem Schließen "
                                         "dieses Fensters neu berechnet!"),
                          QStringLiteral("Punktabzug"));
    return true;
}

void TErgTabAbzug::done(int result)
{
    // The question and the handover happen once, however often done is called.
    if (!m_closed) {
        m_closed = true;
        askToStore();
        // Comes after the question, so values stored by answering yes are part of the copy handed
        // back.
        ApplyDeductionWorkingCopy(m_copy);
    }
    QDialog::done(result);
}

} // namespace vnx::ui
