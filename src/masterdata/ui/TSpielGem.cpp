/*
 * Edits a joint team: its main club, member clubs, designation, number and season. m_members is
 * the list being edited, and the member grid is redrawn from it after each change. m_mode and
 * m_storedNumber tell which stored team, if any, the form stands for; saving, copying and deleting
 * depend on them. New, open and close first offer to save pending changes, and a successful save
 * or delete returns the form to an empty new team. Database work runs through guarded(), which
 * shows the error.
 */
#include "masterdata/ui/TSpielGem.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "masterdata/ui/TSGLaden.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/FieldColours.h"
#include "platform/ui/Modal.h"

#include "ui_TSpielGem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QHeaderView>

namespace vnx::ui {

namespace {

const QString kSaveTitle = QStringLiteral("speichern");
const QString kDeleteTitle = QString::fromUtf8("Spielgemeinschaft löschen");

// The hidden second column carries the club number, which colourMainClub() compares with the main
// club.
void setupGrid(QTableWidget* g, const QString& heading)
{
    g->setColumnCount(2);
    g->setHorizontalHeaderLabels({heading, QStringLiteral("Nr.")});
    g->setColumnHidden(1, true);
    g->horizontalHeader()->setStretchLastSection(false);
    g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    g->verticalHeader()->hide();
    // The labels above carry the headings; rows as tall as a line of text.
    g->horizontalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
}

void setRow(QTableWidget* g, int row, const QString& name, const QString& nr)
{
    // The grid owns its items and deletes the one it replaces, so calling this again for the same
    // row does not leak.
    g->setItem(row, 0, new QTableWidgetItem(name));
    g->setItem(row, 1, new QTableWidgetItem(nr));
}

} // namespace

TSpielGem::TSpielGem(bool locked, QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TSpielGem>()), m_locked(locked)
{
    ui->setupUi(this);
    setupGrid(ui->GStamm, QStringLiteral("Vereine aus Stammdaten"));
    setupGrid(ui->GSpielGem, QStringLiteral("Vereine aus Spielgemeinschaft"));
    ui->cmbSpielzeit->addItems(JointTeamSeasons(QDate::currentDate().year()));
    // Picks the third season, so JointTeamSeasons() has to give at least three entries.
    ui->cmbSpielzeit->setCurrentIndex(2);

    // m_clubs, the rows of GStamm and the entries of the main-club box share one order.
    // addMember() and mainClubChosen() use a row or box index directly in m_clubs, so sorting only
    // one of them would pick the wrong club.
    guarded([&] {
        m_clubs = JointTeamMasterClubs();
        ui->GStamm->setRowCount(int(m_clubs.size()));
        ui->cmbHauptverein->clear();
        for (int i = 0; i < int(m_clubs.size()); ++i) {
            setRow(ui->GStamm, i, m_clubs[size_t(i)].text, m_clubs[size_t(i)].key);
            ui->cmbHauptverein->addItem(m_clubs[size_t(i)].text);
            // Kept parallel to the entries: btnOeffnenClick() looks up a number here and uses its
            // position as the box index.
            ui->cmbHauptverein->valueList() << m_clubs[size_t(i)].key;
        }
    });
    // Qt selects the first entry added to an empty box; this undoes it, so no main club is set
    // until one is chosen.
    ui->cmbHauptverein->setCurrentIndex(-1);
    showMembers();

    connect(ui->btnNeu, &QPushButton::clicked, this, [this] { btnNeuClick(); });
    connect(ui->btnOeffnen, &QPushButton::clicked, this, [this] { btnOeffnenClick(); });
    connect(ui->btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichernClick(); });
    connect(ui->btnLoeschen, &QPushButton::clicked, this, [this] { btnLoeschenClick(); });
    connect(ui->btnKopieren, &QPushButton::clicked, this, [this] { btnKopierenClick(); });
    connect(ui->btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(70); });
    connect(ui->btnEnde, &QPushButton::clicked, this, [this] { closeByCommand(this); });
    // Its close stores after its own question; a refused value is told before it.
    closeAsksItsOwnQuestion(this);
    // activated and textEdited come only from the user. Values set by emptyForm() or while a team
    // is opened therefore neither mark the form as changed nor run these handlers.
    connect(ui->cmbHauptverein, &QComboBox::activated, this, [this] { mainClubChosen(); });
    connect(ui->cmbSpielzeit, &QComboBox::activated, this, [this] { setChanged(); });
    connect(ui->edBezeichnung, &QLineEdit::textEdited, this, [this] { setChanged(); });
    connect(ui->edVNr, &QLineEdit::textEdited, this, [this] {
        setChanged();
        m_numberEdited = true;
        updateNumberColour();
    });
    // A click takes a club, and so do Enter and Space on the highlighted one.
    takeOnClickEnterOrSpace(ui->GStamm, [this](int row) { addMember(row); });
    // A double click removes a member, and so do Enter and Delete on the highlighted one.
    actOnRows(ui->GSpielGem, {.doubleClick = [this](int row, int) { removeMember(row); }, .removes = RowActions::Removes::DoubleClick});

    if (m_locked) {
        // The casts give the braced list one common element type, which the loop needs.
        for (QWidget* w : {static_cast<QWidget*>(ui->btnNeu), static_cast<QWidget*>(ui->btnOeffnen), static_cast<QWidget*>(ui->btnSpeichern),
                           static_cast<QWidget*>(ui->btnLoeschen), static_cast<QWidget*>(ui->pnlEingabe)})
            w->setEnabled(false);
        ui->lblGesperrt->show();
    }
}

// Defined here, where the Ui type is complete, as unique_ptr needs it for deletion.
TSpielGem::~TSpielGem() = default;

// Runs f and shows a database error instead of passing it on. Whatever f did before the throw
// stays done, and the caller goes on after the call. A return inside f leaves only f, not the
// method around it, so results are carried out through captured variables such as saved.
template <typename F>
void TSpielGem::guarded(F&& f)
{
    try {
        f();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

// ---- members ----------------------------------------------------------------------------

void TSpielGem::showMembers()
{
    // An empty list still shows one empty row, as the member grid always did.
    const int rows = std::max(1, int(m_members.size()));
    // The filler row has no member behind it; removeMember() ignores it because its row 0 is not
    // below a size of 0.
    ui->GSpielGem->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        if (r < int(m_members.size()))
            setRow(ui->GSpielGem, r, m_members[size_t(r)].name, m_members[size_t(r)].nr);
        else
            setRow(ui->GSpielGem, r, {}, {});
    }
    // The items were just created anew and carry no colour, so the main club has to be marked
    // again.
    colourMainClub();
}

// Paints every row that has a name item in both grids, red for the main club and black for the
// rest, so a former main club loses its red. Without a chosen main club nothing turns red, not
// even the filler row, whose number is empty as well.
void TSpielGem::colourMainClub()
{
    const QString main = ui->cmbHauptverein->currentIndex() >= 0 ? ui->cmbHauptverein->Actual() : QString();
    for (QTableWidget* g : {ui->GSpielGem, ui->GStamm}) {
        for (int r = 0; r < g->rowCount(); ++r) {
            const QTableWidgetItem* nr = g->item(r, 1);
            const bool red = !main.isEmpty() && nr && nr->text() == main;
            if (QTableWidgetItem* name = g->item(r, 0))
                name->setForeground(red ? QBrush(Qt::red) : QBrush(Qt::black));
        }
    }
}

// Makes the chosen club the main one and adds it to the members if it is not among them. A
// previous main club stays a member.
void TSpielGem::mainClubChosen()
{
    const int i = ui->cmbHauptverein->currentIndex();
    if (i < 0 || i >= int(m_clubs.size()))
        return;
    const PickEntry& club = m_clubs[size_t(i)];
    // Only a starting point: btnSpeichernClick() refuses a designation equal to the main club's
    // name, so the user has to alter it.
    ui->edBezeichnung->setText(club.text);
    const bool member = std::any_of(m_members.begin(), m_members.end(), [&](const JointTeamMember& m) { return m.nr == club.key; });
    if (!member)
        m_members.push_back({club.key, club.text, false});
    showMembers();
    // btnOeffnenClick() calls this too, and loading a stored team is no change by the user.
    if (!m_loading)
        setChanged();
}

// row is a row of the master grid and so an index into m_clubs. A club already in the list is not
// added a second time.
void TSpielGem::addMember(int row)
{
    if (row < 0 || row >= int(m_clubs.size()))
        return;
    const PickEntry& club = m_clubs[size_t(row)];
    if (std::none_of(m_members.begin(), m_members.end(), [&](const JointTeamMember& m) { return m.nr == club.key; }))
        m_members.push_back({club.key, club.text, false});
    showMembers();
    setChanged();
}

void TSpielGem::removeMember(int row)
{
    if (row < 0 || row >= int(m_members.size()))
        return;
    // The main club must stay in the list: on saving, the main mark goes to the member whose
    // number equals the one in the box, and without that member no one would get it.
    const QString main = ui->cmbHauptverein->currentIndex() >= 0 ? ui->cmbHauptverein->Actual() : QString();
    if (!main.isEmpty() && m_members[size_t(row)].nr == main) {
        dialogs().error(QStringLiteral("Der Hauptverein kann nicht aus der Spielgemeinschaft entfernt werden !"), QStringLiteral("Spielgemeinschaften"));
        return;
    }
    m_members.erase(m_members.begin() + row);
    showMembers();
    setChanged();
}

void TSpielGem::updateNumberColour()
{
    // Yellow appears only once the user has edited the number, so a fresh form is not marked for a
    // field nobody has reached yet.
    const bool empty = m_numberEdited && ui->edVNr->text().trimmed().isEmpty();
    ui->edVNr->setPalette(QApplication::palette(ui->edVNr));
    SetFieldColours(ui->edVNr, empty ? QColor(Qt::yellow) : QColor(Qt::white), {});
}

// ---- commands ---------------------------------------------------------------------------

void TSpielGem::askToSave()
{
    if (!m_changed)
        return;
    if (dialogs().question(QStringLiteral("Ihre Änderungen wurden noch nicht gespeichert !\n\nJetzt speichern ?"), true))
        btnSpeichernClick();
}

// Puts the form into New mode with no stored number, so the next save treats any number already
// held by a club as taken. The main club is cleared before showMembers(), which colours by it.
void TSpielGem::emptyForm()
{
    m_members.clear();
    ui->edBezeichnung->clear();
    ui->edVNr->clear();
    ui->cmbHauptverein->setCurrentIndex(-1);
    m_storedNumber.clear();
    m_mode = Mode::New;
    m_changed = false;
    m_numberEdited = false;
    updateNumberColour();
    ui->btnKopieren->setEnabled(false);
    showMembers();
    ui->cmbHauptverein->setFocus(Qt::OtherFocusReason);
}

void TSpielGem::btnNeuClick()
{
    askToSave();
    emptyForm();
}

// Returns true only after the team was stored. It returns false when nothing is pending, when a
// check fails, when the number is taken or when the database reports an error; in these cases the
// form keeps its members and m_changed is untouched.
bool TSpielGem::btnSpeichernClick()
{
    if (!m_changed)
        return false;
    const QString main = ui->cmbHauptverein->currentIndex() >= 0 ? ui->cmbHauptverein->Actual() : QString();
    const QString designation = ui->edBezeichnung->text().trimmed();
    const QString number = ui->edVNr->text().trimmed();
    if (main.isEmpty()) {
        dialogs().error(QStringLiteral("Wählen Sie einen Hauptverein !"), kSaveTitle);
        return false;
    }
    if (designation.isEmpty()) {
        dialogs().error(QStringLiteral("Geben Sie eine Bezeichnung für die Spielgemeinschaft an !"), kSaveTitle);
        return false;
    }
    if (designation == ui->cmbHauptverein->currentText()) {
        dialogs().error(QString::fromUtf8("Ändern Sie die Bezeichnung der Spielgemeinschaft !\nDie Bezeichnung muss sich vom Namen des Hauptvereins unterscheiden."),
                        kSaveTitle);
        return false;
    }
    // The main club counts as one of the two, so at least one other club is needed.
    if (m_members.size() < 2) {
        dialogs().error(QStringLiteral("Eine Spielgemeinschaft muss aus mindestens 2 Vereinen bestehen !"), kSaveTitle);
        return false;
    }
    if (number.isEmpty()) {
        dialogs().error(QStringLiteral("Erfassen Sie eine Vereinsnummer für die Spielgemeinschaft !"), kSaveTitle);
        return false;
    }
    // Stays false if the block below returns early or throws.
    bool saved = false;
    guarded([&] {
        // A number held by another club is refused in every mode: a copy under it would replace
        // that club's member rows.
        const auto existing = ClubNameOfNumber(number);
        // A number may be in use only by the opened team itself. With "12a" opened and "12A" typed
        // the comparison gives 0 and saving goes on. For a new team or a copy m_storedNumber is
        // empty, so any number that is found is refused.
        if (existing && number.compare(m_storedNumber, Qt::CaseInsensitive) != 0) {
            dialogs().warning(QStringLiteral("Ein Verein mit der Nummer \"%1\" wurde bereits erfasst.\n\n\"%2\"\n\nÄndern Sie die Vereinsnummer.")
                                  .arg(number, *existing),
                              kSaveTitle);
            // Puts back the opened team's number; for a new team or a copy this empties the field.
            ui->edVNr->setText(m_storedNumber);
            ui->edVNr->setFocus(Qt::OtherFocusReason);
            return;
        }
        JointTeam team;
        // The stored spelling stays when only the letter case was typed differently.
        team.number = existing ? StoredClubNumber(number) : number;
        // Only an opened team passes its earlier number along, which may differ from the one now
        // typed. A copy must not refer to the team it came from.
        team.storedNumber = m_mode == Mode::Opened ? m_storedNumber : QString();
        team.designation = designation;
        team.season = ui->cmbSpielzeit->currentText();
        // The main mark is worked out here from the box; the entries in m_members hold false
        // throughout, so they must not be stored as they are.
        for (const JointTeamMember& m : m_members)
            team.members.push_back({m.nr, m.name, m.nr == main});
        StoreJointTeam(team);
        m_storedNumber = team.number;
        ui->btnKopieren->setEnabled(false);
        dialogs().information(QStringLiteral("Die Spielgemeinschaft \"%1\" wurde gespeichert !").arg(designation.toUpper()), kSaveTitle);
        emptyForm();
        saved = true;
    });
    return saved;
}

void TSpielGem::btnOeffnenClick()
{
    askToSave();
    std::optional<Pick> pick;
    auto* laden = new TSGLaden(this);
    // The callback writes into a local variable, so showModal() has to return only after the
    // window has closed. laden is not used after that, since the helper frees it.
    laden->picked = [&pick](const Pick& p) { pick = p; };
    showModal(laden, this);
    // Without a choice the form stays as it was: its number is no stored team's.
    if (!pick)
        return;
    m_loading = true;
    ui->edBezeichnung->setText(pick->designation);
    ui->edVNr->setText(pick->number);
    if (const int i = ui->cmbSpielzeit->findText(pick->season); i >= 0)
        ui->cmbSpielzeit->setCurrentIndex(i);
    ui->cmbSpielzeit->setEnabled(false);
    ui->btnKopieren->setEnabled(pick->copyAllowed);
    m_storedNumber = ui->edVNr->text();
    // Emptied before the read, so that an error or an empty number does not leave the previous
    // team's clubs in the form.
    m_members.clear();
    ui->cmbHauptverein->setCurrentIndex(-1);
    guarded([&] {
        if (m_storedNumber.isEmpty())
            return;
        QString main;
        // The main club is only noted here and applied after the loop. mainClubChosen() then finds
        // it among the members and does not add it again.
        for (const JointTeamMember& m : JointTeamMembers(m_storedNumber)) {
            m_members.push_back({m.nr, m.name, false});
            if (m.main)
                main = m.nr;
        }
        showMembers();
        const int i = ui->cmbHauptverein->valueList().indexOf(main);
        // If the main club is missing from the master list the box stays empty, and a later save
        // asks for one.
        if (!main.isEmpty() && i >= 0) {
            ui->cmbHauptverein->setCurrentIndex(i);
            mainClubChosen();
        }
    });
    // The main-club step wrote the club's name over the designation.
    ui->edBezeichnung->setText(pick->designation);
    m_loading = false;
    m_numberEdited = false;
    updateNumberColour();
    // Draws the grid even if the guarded block stopped before its own call.
    showMembers();
    m_mode = Mode::Opened;
    // Last, because the form now matches what is stored and nothing is pending.
    m_changed = false;
}

void TSpielGem::btnLoeschenClick()
{
    const QString number = ui->edVNr->text().trimmed();
    guarded([&] {
        // Only the opened joint team itself: never an ordinary club whose number was typed.
        const bool opened = m_mode == Mode::Opened && !number.isEmpty() && ui->cmbHauptverein->currentIndex() >= 0 &&
                            number.compare(m_storedNumber, Qt::CaseInsensitive) == 0 && IsJointTeam(number);
        if (!opened) {
            dialogs().warning(QStringLiteral("Öffnen Sie die Spielgemeinschaft, die gelöscht werden soll."), kDeleteTitle);
            return;
        }
        // Its member rows are how a plan reaches its players.
        if (ClubUsedInPlan(number)) {
            dialogs().error(QString::fromUtf8("Dieser Verein wurden bereits in einer oder mehreren Staffeln eingesetzt !\n\nDER VEREIN KANN NICHT GELÖSCHT WERDEN !!!"),
                            kDeleteTitle);
            return;
        }
        if (!dialogs().question(QStringLiteral("Spielgemeinschaft \"%1\" löschen ?").arg(ui->edBezeichnung->text().trimmed().toUpper()), false, kDeleteTitle))
            return;
        // Uses the stored spelling: the typed number was compared without regard to case and may
        // differ in it.
        DeleteJointTeam(m_storedNumber);
        emptyForm();
        dialogs().information(QStringLiteral("Die Spielgemeinschaft wurde gelöscht !"), kDeleteTitle);
    });
}

// Turns the open form into an unsaved copy that keeps designation, members and main club. The old
// number is still in the field, but with m_storedNumber cleared btnSpeichernClick() treats it as
// taken while the original exists. The message needs the old number, so it has to come before the
// clearing.
void TSpielGem::btnKopierenClick()
{
    dialogs().warning(QStringLiteral("Geben Sie eine neue Vereinsnummer an!\n\nDie Spielgemeinschaft kann nicht unter der Vereinsnummer %1 gespeichert "
                                     "werden, das Vereinsnummern eindeutig sein müssen !")
                          .arg(m_storedNumber),
                      QStringLiteral("Spielgemeinschaft kopieren"));
    if (const int i = ui->cmbSpielzeit->findText(Global().CurrentSeason); i >= 0)
        ui->cmbSpielzeit->setCurrentIndex(i);
    m_storedNumber.clear();
    m_mode = Mode::Copy;
    // Without this btnSpeichernClick() would return at once, as the user has not edited anything
    // yet.
    m_changed = true;
    ui->edVNr->setFocus(Qt::OtherFocusReason);
}

// ---- closing ----------------------------------------------------------------------------

void TSpielGem::reject()
{
    // Escape reaches a dialog through reject(); sending it on to close() makes it pass
    // closeEvent() and its question.
    close();
}

void TSpielGem::closeEvent(QCloseEvent* e)
{
    if (!m_locked)
        askToSave();
    // Cleared whatever the answer was, so a further close event does not ask again.
    m_changed = false;
    e->accept();
    // Calls the base version on purpose: the override above would call close() and come back here.
    QDialog::reject();
}

} // namespace vnx::ui
