/*
 * Takes in one new club at a time: number, name, district and association, with the own district
 * and association preselected. The number is looked up when the user leaves its field by Enter or
 * Tab and again before storing; a number already in use shows that club and disables the inputs
 * until "neu" starts over. After a successful store the form empties itself for the next club.
 * Each combo box keeps its keys in a valueList parallel to its entries, so both must be filled in
 * step.
 */
#include "masterdata/ui/TNeuerVerein.h"

#include "core/Global.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"

#include "ui_TNeuerVerein.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace vnx::ui {

namespace {
const QString kNameMissing = QStringLiteral("Geben Sie einen Vereinsnamen an !");
const QString kNameMissingTitle = QStringLiteral("Vereinsname fehlt");

// Selects the entry with this key. An unknown key gives the fallback entry if the box is long
// enough, otherwise no selection: with fallback 0, a box of three entries goes to index 0 and an
// empty box to -1.
void selectKey(TVLComboBox* box, const QString& key, int fallback)
{
    const int i = box->valueList().indexOf(key);
    box->setCurrentIndex(i >= 0 ? i : (box->count() > fallback ? fallback : -1));
}
} // namespace

TNeuerVerein::TNeuerVerein(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TNeuerVerein>())
{
    ui->setupUi(this);
    // A name field that refuses to be left empty still lets the user out by Escape.
    setProperty("escapeCloses", true);
    // The clubs lock of the master data holds here too.
    m_locked = (Global().LockedMasterPages & 1) != 0;
    try {
        m_districts = QuickEntryDistricts();
        ui->cmbKreis->addItem(QString());
        ui->cmbKreis->valueList() << QString();
        for (const DistrictPick& d : m_districts) {
            ui->cmbKreis->addItem(d.name);
            ui->cmbKreis->valueList() << d.nr;
        }
        for (const PickEntry& a : QuickEntryAssociations()) {
            ui->cmbVerband->addItem(a.text);
            ui->cmbVerband->valueList() << a.key;
        }
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    connect(ui->btnNeu, &QPushButton::clicked, this, [this] { btnNeuClick(); });
    connect(ui->btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichernClick(); });
    connect(ui->btnEnde, &QPushButton::clicked, this, &QDialog::accept);
    // activated comes only from a choice by the user, so the selectKey calls can set a district
    // without districtChosen replacing the association set beside it.
    connect(ui->cmbKreis, &QComboBox::activated, this, [this] { districtChosen(); });
    ui->edVNr->installEventFilter(this);
    ui->edVName->installEventFilter(this);

    if (m_locked) {
        ui->lblGesperrt->show();
        ui->btnNeu->setEnabled(false);
    }
    // Comes last because it needs the filled boxes and m_locked; under the lock its
    // setInputsEnabled(true) still leaves the inputs disabled.
    btnNeuClick();
}

TNeuerVerein::~TNeuerVerein() = default;

void TNeuerVerein::setInputsEnabled(bool on)
{
    on = on && !m_locked;
    for (QWidget* w : {static_cast<QWidget*>(ui->edVNr), static_cast<QWidget*>(ui->edVName), static_cast<QWidget*>(ui->cmbKreis),
                       static_cast<QWidget*>(ui->cmbVerband), static_cast<QWidget*>(ui->btnSpeichern)})
        w->setEnabled(on);
}

void TNeuerVerein::btnNeuClick()
{
    ui->edVNr->clear();
    ui->edVName->clear();
    setInputsEnabled(true);
    selectKey(ui->cmbKreis, Global().OwnDistrictNo.trimmed(), 0);
    selectKey(ui->cmbVerband, Global().OwnAssociationNo.trimmed(), 0);
    ui->edVNr->setFocus(Qt::OtherFocusReason);
}

// Proposes the association of the chosen district. Box index 3 is m_districts[2]; the empty
// district, or an association not in the box, falls back to the first association, and an empty
// box to no selection.
void TNeuerVerein::districtChosen()
{
    const int i = ui->cmbKreis->currentIndex() - 1; // entry 0 is the empty district
    const QString association = i >= 0 && i < int(m_districts.size()) ? m_districts[size_t(i)].association : QString();
    const int a = association.isEmpty() ? -1 : int(ui->cmbVerband->valueList().indexOf(association));
    ui->cmbVerband->setCurrentIndex(a >= 0 ? a : (ui->cmbVerband->count() > 0 ? 0 : -1));
}

// An empty number counts as free, so callers that need one must check it themselves. A failed
// lookup returns true: the caller must not go on with a number that could not be checked, but the
// inputs stay enabled for another try.
bool TNeuerVerein::blockExisting()
{
    const QString nr = ui->edVNr->text().trimmed();
    if (nr.isEmpty())
        return false;
    std::optional<ExistingClub> club;
    try {
        club = FindClub(nr);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return true;
    }
    if (!club)
        return false;
    ui->edVName->setText(club->name);
    selectKey(ui->cmbKreis, club->district, 0);
    selectKey(ui->cmbVerband, club->association, 0);
    dialogs().warning(QStringLiteral("Ein Verein mit der Nummer %1 ist in den Stammdaten bereits vorhanden !").arg(nr),
                      QStringLiteral("Verein bereits vorhanden"));
    // Only btnNeuClick enables the inputs again, so the focus goes to its button.
    setInputsEnabled(false);
    ui->btnNeu->setFocus(Qt::OtherFocusReason);
    return true;
}

void TNeuerVerein::btnSpeichernClick()
{
    if (m_locked || !ui->btnSpeichern->isEnabled())
        return;
    const QString name = ui->edVName->text().trimmed();
    const QString nr = ui->edVNr->text().trimmed();
    if (name.isEmpty()) {
        dialogs().warning(kNameMissing, kNameMissingTitle);
        ui->edVName->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (nr.isEmpty()) {
        dialogs().warning(QStringLiteral("Geben Sie eine Vereinsnummer an !"), QStringLiteral("Vereinsnummer fehlt"));
        ui->edVNr->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A mouse click on "speichern" leaves the number field without a lookup, since the event
    // filter reacts only to Enter and Tab.
    if (blockExisting())
        return;
    try {
        AppendClub(nr, name, ui->cmbKreis->currentIndex() >= 0 ? ui->cmbKreis->Actual() : QString(),
                   ui->cmbVerband->currentIndex() >= 0 ? ui->cmbVerband->Actual() : QString());
        // Counted only once AppendClub has returned without an error; on failure the form keeps
        // its entries so that the user can try again.
        ++m_stored;
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    btnNeuClick();
}

bool TNeuerVerein::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == ui->edVNr) {
                if (!blockExisting())
                    ui->edVName->setFocus(Qt::OtherFocusReason);
                // Consumes the key, which would otherwise travel on to the dialog and could press
                // its default button.
                return true;
            }
            if (watched == ui->edVName) {
                if (ui->edVName->text().trimmed().isEmpty() && !ui->edVNr->text().trimmed().isEmpty())
                    dialogs().warning(kNameMissing, kNameMissingTitle);
                else
                    ui->cmbKreis->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only moving on with the keyboard counts as leaving; a click on "beenden" must not nag.
        const bool leaving = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        // Disabling a focused field makes Qt move the focus on as Tab does. By then isEnabled() is
        // false, which keeps blockExisting from running again inside itself and warning twice.
        if (leaving && watched == ui->edVNr && ui->edVNr->isEnabled()) {
            blockExisting();
        } else if (leaving && watched == ui->edVName && ui->edVName->isEnabled() && ui->edVName->text().trimmed().isEmpty()
                   && !ui->edVNr->text().trimmed().isEmpty()) {
            // Only a club begun needs its name: an empty form lets Tab pass on to the commands.
            dialogs().warning(kNameMissing, kNameMissingTitle);
            ui->edVName->setFocus(Qt::OtherFocusReason);
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vnx::ui
