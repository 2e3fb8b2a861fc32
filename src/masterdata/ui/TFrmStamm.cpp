/*
 * Moves players from a club's master data into the list of the current division and records new
 * players in a floating panel. m_slot, a place in PlanClubs counted from 1, chooses the club;
 * loadLists() fills both tables for it and colours the master rows already in the division. A move
 * changes only the tables and sets m_pending until storePending() writes the list. That has to
 * happen before the tables are refilled or m_slot changes, because the moves exist nowhere else.
 * m_filling silences the combo box and filter handlers while code sets those controls.
 */
#include "masterdata/ui/TFrmStamm.h"

#include "core/Global.h"
#include "core/MasterLock.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/db/Database.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/RadioGroup.h"
#include "ui_TFrmStamm.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vnx::ui {

namespace {

const QString kEntryTitle = QStringLiteral("Spieler erfassen");
const QString kLookupTitle = QStringLiteral("schnelle Spielererfassung");
const QString kJointWarning = QStringLiteral("Spieler, die einem Verein aus einer Spielgemeinschaft angehören, können nur in "
                                             "den Vereinsstammdaten erfasst werden.");

// Columns: name, first name, pass number shown; pass number, birth date and both eligibility
// dates hidden (the dates also as item data).
void prepareList(QTableWidget* t)
{
    // setRow() and rowPlayer() rely on these column numbers, so a change here has to be made in
    // both.
    t->setColumnCount(7);
    t->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("Passnummer"), QString(),
                                  QString(), QString(), QString()});
    for (int c = 3; c < 7; ++c)
        t->setColumnHidden(c, true);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(18);
    t->setColumnWidth(0, 150);
    t->setColumnWidth(1, 110);
    t->setColumnWidth(2, 90);
}

QString dateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

void setRow(QTableWidget* t, int row, const masterdata::ListPlayer& p)
{
    const QStringList texts{p.name, p.firstName, p.pass, p.pass, dateText(p.birth), dateText(p.competitive), dateText(p.friendly)};
    const QDate dates[3] = {p.birth, p.competitive, p.friendly};
    for (int c = 0; c < 7; ++c) {
        auto* it = new QTableWidgetItem(texts[c]);
        // Columns 4, 5 and 6 take dates[0], [1] and [2]: birth, competitive, friendly. The QDate
        // beside the text lets rowPlayer() read the date back without parsing.
        if (c >= 4)
            it->setData(Qt::UserRole, dates[c - 4]);
        t->setItem(row, c, it);
    }
}

// The reverse of setRow(), used to copy rows between the tables and to collect them for storing. A
// missing cell gives an empty text or an invalid date. The values are listed in the order of
// ListPlayer's members.
masterdata::ListPlayer rowPlayer(const QTableWidget* t, int row)
{
    auto text = [&](int c) { return t->item(row, c) ? t->item(row, c)->text() : QString(); };
    auto date = [&](int c) { return t->item(row, c) ? t->item(row, c)->data(Qt::UserRole).toDate() : QDate(); };
    return {text(0), text(1), text(2), date(4), date(5), date(6)};
}

void colourRow(QTableWidget* t, int row, const QColor& c)
{
    for (int col = 0; col < t->columnCount(); ++col)
        if (QTableWidgetItem* it = t->item(row, col))
            it->setBackground(c);
}

// That a player is already in the division is recorded only by the row's colour. The check reads
// column 0, so a row has to be painted with exactly takenColour() to count as taken.
bool rowTaken(const QTableWidget* t, int row)
{
    const QTableWidgetItem* it = t->item(row, 0);
    return it && it->background().color() == TFrmStamm::takenColour();
}

} // namespace

// Marks taken rows and a known pass number. rowTaken() compares with it, so it is more than
// decoration.
QColor TFrmStamm::takenColour() { return QColor(255, 155, 155); }

TFrmStamm::TFrmStamm(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFrmStamm>())
{
    ui->setupUi(this);
    const GlobalContext& g = Global();
    prepareList(ui->StammListe);
    prepareList(ui->Staffelliste);
    // The entry panel floats over the lists instead of taking room in the layout.
    ui->mainLayout->removeWidget(ui->PnlErfassen);
    ui->PnlErfassen->setAutoFillBackground(true);
    ui->PnlErfassen->hide();
    // eventFilter() needs the panel's mouse events for dragging and its layout requests for
    // fitting its size.
    ui->PnlErfassen->installEventFilter(this);
    ui->lblHinweis->hide();
    ui->cmbAuswahl->addItems({QStringLiteral("beliebig"), QStringLiteral("Senioren"), QStringLiteral("A-Junioren"),
                              QStringLiteral("B-Junioren"), QStringLiteral("C-Junioren"), QStringLiteral("D-Junioren"),
                              QStringLiteral("E-Junioren"), QStringLiteral("F-Junioren"), QStringLiteral("G-Junioren")});
    // With the player page locked, players cannot be set active from here, setPassKnown() keeps
    // both master-data buttons disabled, and StammSpeichern() stores nothing.
    m_locked = MasterDataLockBits::isLocked(g.LockedMasterPages, MasterDataLockBit::Spieler);
    if (m_locked) {
        ui->chkAktivSetzen->setChecked(false);
        ui->chkAktivSetzen->setEnabled(false);
    }

    m_filling = true;
    // Slots start at 1 and combo rows at 0, so row i stands for slot i + 1 in both club boxes. The
    // second condition keeps the loop inside PlanClubs if the count is larger.
    for (int s = 1; s <= g.CurrentClubCount && s < int(g.PlanClubs.size()); ++s) {
        ui->VereinCombo->addItem(g.PlanClubs[s].Name);
        ui->VereinCombo1->addItem(g.PlanClubs[s].Name);
    }
    m_filling = false;

    connect(ui->VereinCombo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_filling && i >= 0)
            chooseSlot(i + 1);
    });
    // Another member of a joint team changes the master list only, but loadLists() refills both
    // tables, so the moves are stored first.
    connect(ui->cmbVereinSG, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling) {
            storePending();
            loadLists();
        }
    });
    connect(ui->cmbAuswahl, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_filling)
            applyAgeClass(i);
    });
    for (QCheckBox* box : {ui->chkVon, ui->chkBis, ui->chkNurAktive})
        connect(box, &QCheckBox::toggled, this, [this] { filterChanged(); });
    for (OptionalDateEdit* d : {ui->edtVon, ui->edtBis})
        connect(d, &OptionalDateEdit::dateChanged, this, [this] { filterChanged(); });
    onRadioItemChosen(ui->RGGeschlecht, this, [this](int) { filterChanged(); });

    // Space on the highlighted row does what a click does: move a master row (Enter as well),
    // remove a plan row (Delete as well).
    takeOnClickEnterOrSpace(ui->StammListe, [this](int row) { moveRow(row); });
    // A click removes the player from the division at once, as ever; Delete asks first.
    actOnRows(ui->Staffelliste, {.click = [this](int row, int) { planRowClicked(row); },
                                 .removes = RowActions::Removes::Click,
                                 .removalStoredAtOnce = true,
                                 .askRemoval = [this](int row) {
                                     const masterdata::ListPlayer p = rowPlayer(ui->Staffelliste, row);
                                     return dialogs().question(masterdata::PlayerRemovalQuestion(p.name, p.firstName, p.pass, Global().CurrentPlanName),
                                                               false, QStringLiteral("Spieler entfernen"));
                                 }});
    connect(ui->btnAlleUebernehmen, &QPushButton::clicked, this, [this] { moveAll(); });
    connect(ui->btnAlleLoeschen, &QPushButton::clicked, this, [this] { removeAll(); });
    connect(ui->edtSuchName, &QLineEdit::returnPressed, this, [this] { searchName(); });
    connect(ui->edtSuchPass, &QLineEdit::returnPressed, this, [this] { searchPass(); });
    ui->edtSuchName->installEventFilter(this);
    ui->edtSuchPass->installEventFilter(this);

    connect(ui->btnErfassen, &QPushButton::clicked, this, [this] { openPanel(); });
    connect(ui->btnPanelSchliessen, &QPushButton::clicked, this, [this] { ui->PnlErfassen->hide(); });
    connect(ui->btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(420); });
    connect(ui->btnBeenden, &QPushButton::clicked, this, [this] { closeByCommand(this); });
    // Closing stores the players moved into the division's list.
    askBeforeClosingStores(this, {[this] { return m_pending; }, [this] { m_pending = false; }, {}});
    // The filter chooses what the lists show, the entry panel stores by its own buttons: a date
    // refused there keeps no close back.
    storedByNoClose(ui->GrpFilter);
    storedByNoClose(ui->PnlErfassen);
    // activated comes only from a choice by the user, so setting the club in openPanel() or
    // lookUpPass() does not bring this warning.
    connect(ui->VereinCombo1, &QComboBox::activated, this, [this](int i) {
        if (slotIsJoint(i + 1))
            dialogs().warning(kJointWarning, kEntryTitle);
    });
    // Enter follows the entry order of the panel, not the Tab order.
    for (QWidget* w : entryOrder()) {
        // Watching these fields also delivers the focus events on which eventFilter() looks up the
        // pass number and copies the competitive date.
        w->installEventFilter(this);
        w->setProperty("ownEnter", true);
    }
    connect(ui->btnStammStaffel, &QPushButton::clicked, this, [this] { saveButton(true); });
    connect(ui->btnStamm, &QPushButton::clicked, this, [this] { saveButton(false); });
    connect(ui->btnStaffel, &QPushButton::clicked, this, [this] { btnStaffelClick(); });

    // Opening: the hand-over slot (0 = slot 1), then the plan's age class loads both lists.
    int first = g.SelectedClubStaffNr > 0 && g.SelectedClubStaffNr <= ui->VereinCombo->count() ? g.SelectedClubStaffNr : 1;
    // Stays 0, the entry "beliebig", if the plan's age class cannot be read.
    int age = 0;
    try {
        age = masterdata::PlanAgeClass(g.CurrentPlanID);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    // Both boxes are set silently and their work is called explicitly below: setting an index that
    // is already current sends no signal, and the lists would stay empty.
    m_filling = true;
    // Slot 3 of five is row 2. A hand-over slot of 0 or 7 was replaced by slot 1 above.
    ui->VereinCombo->setCurrentIndex(first - 1);
    ui->cmbAuswahl->setCurrentIndex(age);
    m_filling = false;
    m_slot = first;
    ui->cmbVereinSG->setEnabled(false);
    // Without a club there is no slot to load, and both lists stay empty.
    if (ui->VereinCombo->count() > 0) {
        chooseSlot(first);
        applyAgeClass(age);
    }
}

TFrmStamm::~TFrmStamm() = default;

QString TFrmStamm::slotStammNr(int s) const
{
    const auto& clubs = Global().PlanClubs;
    // Slot 0 and slots beyond the list give an empty number, so callers can pass an unset slot.
    return s > 0 && s < int(clubs.size()) ? clubs[s].StammNr : QString();
}

bool TFrmStamm::slotIsJoint(int s) const
{
    const auto& clubs = Global().PlanClubs;
    return s > 0 && s < int(clubs.size()) && clubs[s].SpielGem;
}

QString TFrmStamm::masterClub() const
{
    // The club whose master data is listed. For a joint team that is the member chosen in
    // cmbVereinSG, while the division's list is always loaded with the number of the slot itself.
    if (!slotIsJoint(m_slot))
        return slotStammNr(m_slot);
    const int i = ui->cmbVereinSG->currentIndex();
    // Without a chosen member the result is empty, and loadLists() then leaves the master list
    // empty.
    return i >= 0 && i < ui->cmbVereinSG->valueList().size() ? ui->cmbVereinSG->valueList().at(i) : QString();
}

void TFrmStamm::chooseSlot(int s)
{
    // Has to come before m_slot changes: storePending() files the rows under m_slot, and the old
    // club's players would otherwise land in the new slot.
    storePending();
    ui->StammListe->setRowCount(0);
    ui->Staffelliste->setRowCount(0);
    m_slot = s;
    const bool joint = slotIsJoint(s);
    // Clearing and refilling the member box changes its index several times; without the flag each
    // change would reload the lists. The single reload follows at the end.
    m_filling = true;
    ui->cmbVereinSG->clear();
    ui->cmbVereinSG->setEnabled(joint);
    ui->lblVereinSG->setText(joint ? QStringLiteral("Spielgemeinschaft") : QStringLiteral("Verein aus"));
    if (joint) {
        try {
            for (const masterdata::JointMember& m : masterdata::JointTeamMembers(slotStammNr(s))) {
                ui->cmbVereinSG->addItem(m.name);
                // The numbers run parallel to the rows of the box, because masterClub() looks them
                // up by the current index.
                ui->cmbVereinSG->valueList() << m.stammNr;
            }
        } catch (const db::DbError& e) {
            dialogs().error(e.message());
        }
        if (ui->cmbVereinSG->count() > 0)
            ui->cmbVereinSG->setCurrentIndex(0);
    }
    m_filling = false;
    loadLists();
}

void TFrmStamm::applyAgeClass(int ageClass)
{
    const masterdata::BirthWindow w = masterdata::AgeClassWindow(ageClass, Global().CurrentSeason);
    // Setting up to four controls would otherwise run filterChanged() for each that changes. The
    // flag reduces this to the one reload below.
    m_filling = true;
    ui->edtVon->setDate(w.from);
    ui->edtBis->setDate(w.to);
    ui->chkVon->setChecked(w.useFrom);
    ui->chkBis->setChecked(w.useTo);
    m_filling = false;
    storePending();
    loadLists();
}

void TFrmStamm::filterChanged()
{
    // Reached from the check boxes, date fields and radio buttons of the filter; changes made by
    // applyAgeClass() are ignored here because it reloads the lists itself.
    if (m_filling)
        return;
    storePending();
    loadLists();
}

// Rebuilds both tables from the database and the filter controls. Moves not yet stored are lost in
// this, so callers run storePending() first or have dropped the moves on purpose.
void TFrmStamm::loadLists()
{
    masterdata::MasterFilter f;
    f.club = masterClub();
    f.onlyActive = ui->chkNurAktive->isChecked();
    f.useFrom = ui->chkVon->isChecked();
    f.from = ui->edtVon->date();
    f.useTo = ui->chkBis->isChecked();
    f.to = ui->edtBis->date();
    // No chosen radio button (-1) counts as the first entry, 0.
    f.gender = masterdata::GenderFilter(std::max(0, radioItemIndex(ui->RGGeschlecht)));
    std::vector<masterdata::ListPlayer> master, plan;
    try {
        // If this read fails, the division's list is not read either; the message appears and both
        // tables become empty.
        if (!f.club.isEmpty())
            master = masterdata::LoadMasterPlayers(f);
        plan = masterdata::LoadPlanPlayers(Global().CurrentPlanID, slotStammNr(m_slot), m_slot);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    // Collected once, so that each master row needs a single lookup for its colour instead of a
    // pass through the division's list.
    QSet<QString> inPlan;
    for (const auto& p : plan)
        inPlan.insert(p.pass);
    SetRedraw(ui->StammListe, true);
    SetRedraw(ui->Staffelliste, true);
    ui->StammListe->setRowCount(int(master.size()));
    for (int r = 0; r < int(master.size()); ++r) {
        setRow(ui->StammListe, r, master[r]);
        // Both cases are painted explicitly, so the mark follows what was just loaded: a removed
        // player's row turns white and can be moved again.
        colourRow(ui->StammListe, r, inPlan.contains(master[r].pass) ? takenColour() : QColor(Qt::white));
    }
    ui->Staffelliste->setRowCount(int(plan.size()));
    for (int r = 0; r < int(plan.size()); ++r)
        setRow(ui->Staffelliste, r, plan[r]);
    ui->StammListe->scrollToTop();
    ui->Staffelliste->scrollToTop();
    SetRedraw(ui->StammListe, false);
    SetRedraw(ui->Staffelliste, false);
}

void TFrmStamm::moveRow(int row)
{
    // Taken rows are skipped. This keeps a second click from adding the player twice and lets
    // moveAll() run over the whole list.
    if (row < 0 || row >= ui->StammListe->rowCount() || rowTaken(ui->StammListe, row))
        return;
    QTableWidget* plan = ui->Staffelliste;
    const int target = plan->rowCount();
    plan->setRowCount(target + 1);
    setRow(plan, target, rowPlayer(ui->StammListe, row));
    // Marks the source row at once, without a reload; the player is in the table but not yet
    // stored.
    colourRow(ui->StammListe, row, takenColour());
    // Sorted by name after the row is complete. The new row may leave its place at the end, so
    // target must not be used after this.
    plan->sortItems(0);
    m_pending = true;
}

void TFrmStamm::moveAll()
{
    SetRedraw(ui->Staffelliste, true);
    // Only the division's table is sorted by a move. The master rows keep their places, so r stays
    // valid during the loop.
    for (int r = 0; r < ui->StammListe->rowCount(); ++r)
        moveRow(r);
    SetRedraw(ui->Staffelliste, false);
}

void TFrmStamm::storePending()
{
    if (!m_pending)
        return;
    // The whole table is handed over, including players stored earlier, not just the new moves.
    std::vector<masterdata::ListPlayer> rows;
    for (int r = 0; r < ui->Staffelliste->rowCount(); ++r)
        rows.push_back(rowPlayer(ui->Staffelliste, r));
    try {
        // Players are set active only if the box is checked and the master data is not locked.
        masterdata::StorePlanMoves(rows, Global().CurrentPlanID, Global().CurrentSeason, m_slot, slotStammNr(m_slot),
                                   ui->chkAktivSetzen->isChecked() && !m_locked);
        // Reached only when the store succeeded; after a DbError the flag stays set.
        m_pending = false;
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

void TFrmStamm::planRowClicked(int row)
{
    // Read before the row is removed, because afterwards the same index means another player or
    // none.
    const QString pass = rowPlayer(ui->Staffelliste, row).pass;
    if (pass.isEmpty())
        return;
    // The clicked player's own pending move is dropped; the other moves are stored first.
    ui->Staffelliste->removeRow(row);
    // Example: A and B were moved and A is clicked. A's row is already gone, so only B is stored
    // with the list.
    storePending();
    try {
        masterdata::RemovePlanPlayer(Global().CurrentPlanID, pass, m_slot);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    // The reload also takes the colour from the player's master row, so that it can be moved
    // again.
    loadLists();
}

void TFrmStamm::removeAll()
{
    if (!dialogs().question(QStringLiteral("Sollen alle Spieler des Vereins ") + ui->VereinCombo->currentText().toUpper() +
                                QStringLiteral(" aus den Staffeldaten (") + Global().CurrentPlanName.toUpper() +
                                QStringLiteral(") entfernt werden ?"),
                            false, QStringLiteral("Spieler entfernen")))
        return;
    try {
        masterdata::RemoveAllPlanPlayers(Global().CurrentPlanID, m_slot);
        // Moves not yet stored go with the rest: they are dropped without storePending(), which
        // would put the players back into the division.
        m_pending = false;
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    loadLists();
}

void TFrmStamm::searchName()
{
    QString text = ui->edtSuchName->text();
    if (text.isEmpty())
        return;
    // The comparison below minds the case, so "mei" becomes "Mei" to match names with a capital
    // letter.
    text[0] = text[0].toUpper();
    ui->edtSuchName->setText(text);
    // Takes the first name not below the text, which relies on rows in ascending order: among
    // Meier, Peters, Schulz, "Mei" finds Meier and "N" finds Peters. Beyond the last name the
    // selection stays as it was.
    for (int r = 0; r < ui->StammListe->rowCount(); ++r)
        if (QString::compare(ui->StammListe->item(r, 0)->text(), text, Qt::CaseSensitive) >= 0) {
            ui->StammListe->selectRow(r);
            ui->StammListe->scrollToItem(ui->StammListe->item(r, 0));
            return;
        }
}

void TFrmStamm::searchPass()
{
    const QString text = ui->edtSuchPass->text();
    // Unlike the name search, only the complete pass number as shown matches; otherwise nothing
    // moves.
    for (int r = 0; r < ui->StammListe->rowCount(); ++r)
        if (ui->StammListe->item(r, 2)->text() == text) {
            ui->StammListe->selectRow(r);
            ui->StammListe->scrollToItem(ui->StammListe->item(r, 0));
            return;
        }
}

bool TFrmStamm::eventFilter(QObject* watched, QEvent* event)
{
    // The entry panel is dragged by its title strip.
    if (watched == ui->PnlErfassen && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove)) {
        auto* me = static_cast<QMouseEvent*>(event);
        // Only a press in the top 24 pixels starts a drag. The grabbed point is kept in the
        // panel's own coordinates.
        if (event->type() == QEvent::MouseButtonPress && me->position().y() < 24) {
            m_dragOffset = me->position().toPoint();
            return true;
        }
        // A null offset means that no drag is going on; releasing the button sets it back.
        if (event->type() == QEvent::MouseMove && (me->buttons() & Qt::LeftButton) && !m_dragOffset.isNull()) {
            // Example: the panel is at (100, 100), grabbed at (30, 10), and the pointer is now at
            // (50, 15) within it. That is (150, 115) in the window, less the offset (120, 105).
            const QPoint to = ui->PnlErfassen->mapToParent(me->position().toPoint()) - m_dragOffset;
            // Keeps the panel inside the window. The inner max() holds the upper limit at 0 when
            // the panel is larger than the window, because std::clamp needs limits in order.
            ui->PnlErfassen->move(std::clamp(to.x(), 0, std::max(0, width() - ui->PnlErfassen->width())),
                                  std::clamp(to.y(), 0, std::max(0, height() - ui->PnlErfassen->height())));
            return true;
        }
    }
    if (watched == ui->PnlErfassen && event->type() == QEvent::MouseButtonRelease)
        m_dragOffset = {};
    // Lying outside the layout, the panel follows its own: a hint shown later or a frame the
    // skin measures anew would otherwise squeeze its rows.
    if (watched == ui->PnlErfassen && event->type() == QEvent::LayoutRequest && ui->PnlErfassen->isVisible())
        fitPanel(ui->PnlErfassen->pos());
    if (event->type() == QEvent::FocusIn && (watched == ui->edtSuchName || watched == ui->edtSuchPass))
        static_cast<QLineEdit*>(watched)->clear();
    // Pass numbers are looked up on leaving the field. If the text is unchanged since the last
    // time, lookUpPass() returns at once.
    if (event->type() == QEvent::FocusOut && watched == ui->edtPass)
        lookUpPass();
    // A valid competitive date is copied over the friendly date each time its field is left; an
    // empty or invalid one leaves the friendly date alone.
    if (event->type() == QEvent::FocusOut && watched == ui->edtPflicht->lineEdit() && ui->edtPflicht->date().isValid())
        ui->edtFreund->setDate(ui->edtPflicht->date());
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const std::vector<QWidget*> order = entryOrder();
        const auto it = std::find(order.begin(), order.end(), watched);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && it != order.end()) {
            // A date its check refuses keeps the keys: told, the text marked for the correction.
            for (OptionalDateEdit* d : {ui->edtGebDat, ui->edtPflicht, ui->edtFreund})
                if (watched == d->lineEdit() && d->holdsRefused()) {
                    d->sayWhyRefused();
                    return true;
                }
            // From the last field the focus goes round to the pass number. The key counts as
            // handled, so it does not reach the dialog and press a default button.
            QWidget* next = std::next(it) == order.end() ? order.front() : *std::next(it);
            next->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmStamm::done(int r)
{
    // Closing through the window frame passes closeEvent() and then usually comes here too; once
    // the moves are stored, the second call finds the flag cleared.
    storePending();
    QDialog::done(r);
}

void TFrmStamm::closeEvent(QCloseEvent* e)
{
    storePending();
    QDialog::closeEvent(e);
}

// --- Entry panel ---

std::vector<QWidget*> TFrmStamm::entryOrder() const
{
    // The date fields are represented by their inner line edits, because those receive the key and
    // focus events that eventFilter() compares with this list.
    return {ui->edtPass, ui->VereinCombo1, ui->edtName, ui->edtVorname, ui->edtGebDat->lineEdit(),
            ui->edtPflicht->lineEdit(), ui->edtFreund->lineEdit(), ui->chkAktiv};
}

// With no club chosen the index is -1 and the slot 0, for which slotStammNr() gives an empty
// number.
int TFrmStamm::panelSlot() const { return ui->VereinCombo1->currentIndex() + 1; }

void TFrmStamm::clearPanel()
{
    ui->edtPass->clear();
    ui->RGSex_0->setChecked(true);
    // Forgotten, so that the pass number entered last time is looked up again when the panel is
    // reopened.
    m_lookedUpPass.clear();
    clearPlayerFields();
}

// The fields after the pass number; an unknown pass number keeps what was typed.
void TFrmStamm::clearPlayerFields()
{
    ui->edtName->clear();
    ui->edtVorname->clear();
    ui->edtGebDat->setDate({});
    ui->edtPflicht->setDate({});
    ui->edtFreund->setDate({});
    ui->chkAktiv->setChecked(true);
    // Undoes what lookUpPass() locks for a known player. btnStaffel stays off here, as it only
    // serves players who already have master data.
    ui->VereinCombo1->setEnabled(true);
    ui->lblHinweis->hide();
    setPassKnown(false);
    ui->btnStaffel->setEnabled(false);
}

// The panel at its layout's size, at the given place as far as the window leaves it in sight.
void TFrmStamm::fitPanel(QPoint at)
{
    const QSize size = ui->PnlErfassen->sizeHint();
    // Example: a panel 500 wide in a window of 800 can start at 300 at most, so a wanted x of 400
    // becomes 300.
    ui->PnlErfassen->setGeometry(std::clamp(at.x(), 0, std::max(0, width() - size.width())),
                                 std::clamp(at.y(), 0, std::max(0, height() - size.height())), size.width(), size.height());
}

void TFrmStamm::openPanel()
{
    ui->VereinCombo1->setCurrentIndex(m_slot - 1);
    ui->PnlErfassen->raise();
    focusBackWhenHidden(ui->PnlErfassen);
    ui->PnlErfassen->show();
    // Its own frame, set on the panel as shown: set on the hidden panel, the skin's rule for group
    // boxes measured its frame, and the next measure (a new title, font or look) grew it.
    ui->PnlErfassen->setStyleSheet(QStringLiteral("QGroupBox#PnlErfassen { background-color: %1; border: 2px solid %2; "
                                                  "margin-top: 1.4em; padding-top: 0.4em; } "
                                                  "QGroupBox#PnlErfassen::title { subcontrol-origin: margin; left: 8px; }")
                                       .arg(palette().color(QPalette::Window).name(), palette().color(QPalette::Dark).name()));
    // Measured after the style sheet is set, because its border and margins count towards the
    // size.
    const QSize size = ui->PnlErfassen->sizeHint();
    fitPanel({(width() - size.width()) / 2, (height() - size.height()) / 2});
    if (slotIsJoint(m_slot))
        dialogs().warning(kJointWarning, kEntryTitle);
    // Leaves the club preset above untouched, since clearPanel() does not change the index of
    // VereinCombo1.
    clearPanel();
    ui->edtPass->setFocus();
}

void TFrmStamm::setPassKnown(bool known)
{
    // Flag, field colour and both master-data buttons change together here. saveButton() reads the
    // flag, so it should not be set elsewhere. A locked page keeps the buttons off for a new pass
    // number as well.
    m_passKnown = known;
    QPalette p = ui->edtPass->palette();
    p.setColor(QPalette::Base, known ? takenColour() : QColor(Qt::white));
    ui->edtPass->setPalette(p);
    ui->btnStamm->setEnabled(!known && !m_locked);
    ui->btnStammStaffel->setEnabled(!known && !m_locked);
}

void TFrmStamm::lookUpPass()
{
    const QString pass = ui->edtPass->text();
    if (pass == m_lookedUpPass)
        return;
    // Remembered before the lookup and its messages: these take the focus, and a further call for
    // the same text then ends above instead of telling it twice.
    m_lookedUpPass = pass;
    if (pass.isEmpty())
        return;
    masterdata::PassLookup found;
    try {
        found = masterdata::LookUpPass(pass);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    // An unknown number is the normal case for a new player: the fields are emptied and the
    // buttons that store master data become available unless the page is locked.
    if (!found.found) {
        clearPlayerFields();
        return;
    }
    // Slots start at 1, so 0 is free to mean that the player's club is not in this division.
    int inPlan = 0;
    for (int s = 1; s <= ui->VereinCombo->count(); ++s)
        if (slotStammNr(s) == found.club) {
            inPlan = s;
            break;
        }
    ui->edtName->setText(found.name);
    ui->edtVorname->setText(found.firstName);
    ui->edtGebDat->setDate(found.birth);
    ui->edtPflicht->setDate(found.competitive);
    ui->edtFreund->setDate(found.friendly);
    ui->chkAktiv->setChecked(found.active);
    const QString who = QStringLiteral(" wurde bereits in den Stammdaten erfasst (") + found.name + QLatin1Char(' ') +
                        found.firstName + QStringLiteral(") !");
    if (inPlan > 0) {
        ui->VereinCombo1->setCurrentIndex(inPlan - 1);
        // Runs chooseSlot() through the box's signal: open moves are stored and the lists of the
        // player's club are loaded, in which btnStaffelClick() then searches.
        if (inPlan != m_slot)
            ui->VereinCombo->setCurrentIndex(inPlan - 1);
        dialogs().warning(QStringLiteral("Ein Spieler mit der Passnummer ") + pass + QLatin1Char(' ') + who, kLookupTitle);
    } else {
        dialogs().error(QStringLiteral("Ein Spieler mit der Passnummer ") + pass + who +
                            QStringLiteral("\n\nDer Spieler kann nicht in den Staffeldaten gespeichert werden, da er keinem "
                                           "Verein dieser Staffel angehört. (") +
                            found.clubName + QLatin1Char(')'),
                        kLookupTitle);
        // No club of the division fits, so the box shows none; it is disabled below, as the club
        // of a known player is not chosen here.
        ui->VereinCombo1->setCurrentIndex(-1);
    }
    ui->VereinCombo1->setEnabled(false);
    ui->lblHinweis->show();
    setPassKnown(true);
    // Only a player whose club plays in the division can be taken into its list; the master data
    // exists in either case.
    ui->btnStaffel->setEnabled(inPlan > 0);
}

masterdata::NewPlayer TFrmStamm::panelPlayer() const
{
    masterdata::NewPlayer p;
    // Trimmed, so that a text of blanks counts as empty in the checks of StammSpeichern().
    p.pass = ui->edtPass->text().trimmed();
    p.name = ui->edtName->text().trimmed();
    p.firstName = ui->edtVorname->text().trimmed();
    p.birth = ui->edtGebDat->date();
    p.competitive = ui->edtPflicht->date();
    p.friendly = ui->edtFreund->date();
    p.active = ui->chkAktiv->isChecked();
    p.male = ui->RGSex_0->isChecked();
    return p;
}

void TFrmStamm::saveButton(bool withPlan)
{
    // The pass number may not have been looked up yet if the button was used without the focus
    // leaving the field. The result decides below whether the player counts as new.
    lookUpPass();
    if (m_passKnown) {
        dialogs().error(QStringLiteral("Ein Spieler mit der Passnummer ") + ui->edtPass->text() +
                            QStringLiteral(" wurde bereits in den Stammdaten gespeichert!\n\nDer Speichervorgang wurde abgebrochen."),
                        QStringLiteral("Spieler speichern"));
        return;
    }
    // Hiding keeps the contents of the fields, which StammSpeichern() still reads.
    ui->PnlErfassen->hide();
    StammSpeichern(withPlan);
    // Moves waiting in the table are stored before the reload, which runs whether or not the new
    // player was saved.
    storePending();
    loadLists();
}

// The panel's player into the master data and, withPlan, into the division's list too: both in
// one store, so that a failure leaves neither (the pass would be "already stored" otherwise).
bool TFrmStamm::StammSpeichern(bool withPlan)
{
    const masterdata::NewPlayer p = panelPlayer();
    if (p.name.isEmpty()) {
        dialogs().error(QStringLiteral("Geben Sie einen Namen ein !\nSpieler wurde NICHT gespeichert."), kEntryTitle);
        return false;
    }
    // A master player without pass number could not be found again and would be cleaned away.
    if (p.pass.isEmpty()) {
        dialogs().error(QStringLiteral("Erfassen Sie eine Passnummer !\n\nDer Spieler kann nicht gespeichert werden."), kEntryTitle);
        return false;
    }
    if (m_locked)
        return false;
    // The club chosen in the panel counts, which may differ from the one whose lists are shown.
    // Number and slot passed to the store both come from it.
    const int s = panelSlot();
    try {
        if (withPlan)
            masterdata::StoreNewPlayer(p, slotStammNr(s), {Global().CurrentPlanID, Global().CurrentSeason, slotStammNr(s), s});
        else
            masterdata::StoreMasterPlayer(p, slotStammNr(s));
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return false;
    }
    return true;
}

void TFrmStamm::btnStaffelClick()
{
    const QString pass = ui->edtPass->text().trimmed();
    // A player already in the division's table, stored or just moved, is not added a second time.
    for (int r = 0; r < ui->Staffelliste->rowCount(); ++r)
        if (rowPlayer(ui->Staffelliste, r).pass.trimmed() == pass)
            return;
    // The move goes through moveRow() like a click in the list: the row is coloured and the player
    // waits for storePending(). Only master rows currently listed can be found.
    for (int r = 0; r < ui->StammListe->rowCount(); ++r)
        if (ui->StammListe->item(r, 2)->text() == pass) {
            moveRow(r);
            return;
        }
}

} // namespace vnx::ui
