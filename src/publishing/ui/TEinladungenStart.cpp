/*
 * Runs the invitation dialog: season, division and two clubs select the matches in the list, and a
 * marked match, a recipient and a sender feed the report that prints the invitation. Choices flow
 * downwards, since a new season refills the divisions and every change of season, division or club
 * lists the matches again and drops the mark. The combo boxes are wired to activated, which fires
 * for the user only, so code that sets an index has to call the matching handler itself. Hidden
 * grid columns carry the keys and extra data of each match, and updateButtons derives from fields,
 * mark and current row what can be printed or stored.
 */
#include "publishing/ui/TEinladungenStart.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "plans/edit/FixtureEditor.h"
#include "masterdata/DivisionPlayers.h"
#include "masterdata/ui/TAnredeStamm.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/WaitCursor.h"
#include "ui_TEinladungenStart.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTimer>

#include <utility>

namespace vnx::ui {

namespace {

constexpr int kHelp = 460;
// Grid columns in the order of the headings set in the constructor. Those from ColPitch on are
// hidden but still filled, because printing and storing read the plan, match number and referee
// back from the cells.
enum Col { ColPlan, ColDate, ColTime, ColHome, ColAway, ColPitch, ColReferee, ColPlanId, ColMatchNo, ColCount };

// Keeps texts and values in step: the value at index i belongs to the text at index i, which
// selectValue and valueOf rely on. Values are only appended here, so clear() has to empty both
// lists.
void fill(TVLComboBox* box, const std::vector<InvitationItem>& items)
{
    box->clear();
    QStringList texts;
    for (const InvitationItem& i : items) {
        texts << i.text;
        box->valueList() << i.value;
    }
    box->addItems(texts);
}

// A value that is not in the list leaves the current choice as it is. The change does not emit
// activated, so the handlers do not run.
void selectValue(TVLComboBox* box, const QString& value)
{
    const int i = int(box->ValueList().indexOf(value));
    if (i >= 0)
        box->setCurrentIndex(i);
}

// An empty result means that nothing is chosen; callers test for it before they query or store.
QString valueOf(const TVLComboBox* box)
{
    const int i = box->currentIndex();
    return i >= 0 && i < box->Count() ? box->ValueList().at(i) : QString();
}

} // namespace

TEinladungenStart::TEinladungenStart(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint), ui(std::make_unique<Ui::TEinladungenStart>())
{
    ui->setupUi(this);
    setProperty("helpContext", kHelp);
    // The hidden label holds the recipient's salutation word. setRecipient writes it, and
    // AnredenLaden and recipientFields read it back, so it is part of the data although it is not
    // shown.
    ui->lblAnrede->hide();
    ui->lblAnrede->setTextFormat(Qt::PlainText);

    TStringAlignGrid* list = ui->lstSpiele;
    list->setColumnCount(ColCount);
    // One heading row and one empty match row. That empty row can be clicked, which is why the row
    // handlers test the plan id cell.
    list->setRowCount(2);
    list->setFixedRows(1);
    const QStringList heads{QStringLiteral("Staffel"), QStringLiteral("Datum"), QStringLiteral("Zeit"), QStringLiteral("Heim"),
                            QStringLiteral("Auswärts"), QStringLiteral("Platz"), QStringLiteral("SchiriNr"), QStringLiteral("PlanID"),
                            QStringLiteral("SpielNr")};
    for (int c = 0; c < ColCount; ++c)
        list->setCell(c, 0, heads[c]);
    for (int c = ColPitch; c < ColCount; ++c)
        list->setColumnHidden(c, true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setStretchLastSection(true);

    // Before the first choice: "alle Staffeln".
    fill(ui->cmbStaffel, {{QStringLiteral("alle Staffeln"), QStringLiteral("0")}});
    ui->cmbStaffel->setCurrentIndex(0);

    connect(ui->cmbSaison, &QComboBox::activated, this, &TEinladungenStart::SaisonChoice);
    connect(ui->cmbStaffel, &QComboBox::activated, this, &TEinladungenStart::StaffelChoice);
    connect(ui->cmbVereinHeim, &QComboBox::activated, this, &TEinladungenStart::HeimChoice);
    connect(ui->cmbVereinAusw, &QComboBox::activated, this, &TEinladungenStart::AuswChoice);
    connect(ui->VereinCombo, &QComboBox::activated, this, &TEinladungenStart::RecipientChoice);
    connect(ui->cmbSchiri, &QComboBox::activated, this, &TEinladungenStart::SchiriChoice);
    // The referee box is also set from code, which activated would not report, and the store
    // button depends on its index.
    connect(ui->cmbSchiri, &QComboBox::currentIndexChanged, this, [this] { updateButtons(); });
    onRadioItemChosen(ui->rgAdresse, this, [this](int i) { addressKindChosen(i); });
    connect(ui->edAdrName, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    // The marked match is the current row: a row the keys or a click make current is marked.
    // A click or Space on the current row toggles its mark; the click that made a row current
    // has marked it already.
    onCurrentRow(list, [this](int row) {
        if (row < 1)
            return;
        // Example: row 1 is current and row 3 is clicked. The move sets m_movedTo to 3 and marks
        // the row, the press on row 3 then sets m_pressMoved, and the click finds it set and does
        // not toggle. A second click on row 3 moves nothing and so removes the mark.
        m_movedTo = row;
        // The timer fires once control is back in the event loop, so the note lasts only for the
        // event that moved the row. Otherwise a later press on the same row would be taken for the
        // moving one and its click ignored.
        QTimer::singleShot(0, this, [this] { m_movedTo = -1; });
        // RowClicked toggles, so calling it for a row that is already marked would take the mark
        // away.
        if (!ui->lstSpiele->isRowMarked(row))
            RowClicked(row);
    });
    connect(list, &QTableWidget::cellPressed, this, [this](int row) { m_pressMoved = row == m_movedTo; });
    actOnRows(list, {.click = [this](int row, int) {
                         // Reading and resetting in one step keeps the flag from swallowing the
                         // next click or Space, which may come without a press.
                         if (!std::exchange(m_pressMoved, false))
                             RowClicked(row);
                     }});
    connect(ui->btnSammel, &QPushButton::clicked, this, [this] { EinladungDrucken(InvitationKind::Collective); });
    connect(ui->btnEinzel, &QPushButton::clicked, this, [this] { EinladungDrucken(InvitationKind::Single); });
    connect(ui->btnSchiriDruck, &QPushButton::clicked, this, [this] { EinladungDrucken(InvitationKind::Referee); });
    connect(ui->btnSchiriSpeichern, &QPushButton::clicked, this, &TEinladungenStart::btnSchiriSpeichernClick);
    connect(ui->btnAnreden, &QPushButton::clicked, this, &TEinladungenStart::btnAnredenClick);
    connect(ui->btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelp); });
    connect(ui->btnEnde, &QPushButton::clicked, this, &QDialog::reject);

    // One try block covers all reads, so the first database error skips the remaining ones and
    // leaves their boxes unfilled. The steps after the block therefore test the box counts before
    // they go on.
    try {
        const InvitationPerson own = OwnSender();
        ui->edAbsVorname->setText(own.firstName);
        ui->edAbsName->setText(own.name);
        ui->edAbsStrasse->setText(own.street);
        ui->edAbsPLZ->setText(own.postCode);
        ui->edAbsOrt->setText(own.town);
        ui->edAbsVerein->setText(own.club);
        ui->edAbsTelefon->setText(own.phone);
        ui->edAbsFax->setText(own.fax);
        ui->edAbsEMail->setText(own.email);
        ui->edAbsMobil->setText(own.mobile);
        AnredenLaden();

        const std::vector<InvitationItem> clubs = InvitationClubs();
        if (clubs.empty()) {
            ui->VereinCombo->setEnabled(false);
            dialogs().error(QStringLiteral("Keine Vereine in den Stammdaten gefunden !"), QStringLiteral("Einladungen"));
        } else {
            for (TVLComboBox* box : {ui->VereinCombo, ui->cmbVereinHeim, ui->cmbVereinAusw}) {
                fill(box, clubs);
                box->setCurrentIndex(0);
            }
            // If the own club is not in the list, the first club stays chosen as home.
            selectValue(ui->cmbVereinHeim, Global().OwnClubNo);
        }
        const std::vector<InvitationItem> referees = InvitationReferees();
        ui->cmbSchiri->setEnabled(!referees.empty());
        fill(ui->cmbSchiri, referees);
        // Adding items to an empty combo box selects the first one. Undoing that keeps the store
        // button disabled until a referee is chosen or comes from a match.
        ui->cmbSchiri->setCurrentIndex(-1);

        ui->cmbSaison->addItems(masterdata::PlanSeasonsNewestFirst());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    if (ui->cmbSaison->count() > 0) {
        ui->cmbSaison->setCurrentIndex(0);
        // Setting the index does not emit activated, so the divisions and matches of the newest
        // season are loaded by this call.
        SaisonChoice();
    }
    if (ui->cmbVereinAusw->count() > 0) {
        // Never a club against itself (nor against "no club"): the first other club.
        const QStringList clubs = ui->cmbVereinAusw->ValueList();
        const QString home = valueOf(ui->cmbVereinHeim);
        // With the clubs 12, 15 and 20 and home 12, both boxes start at 12 and the away box moves
        // on to 15. If no other club qualifies, the loop ends without a change.
        if (valueOf(ui->cmbVereinAusw) == home)
            for (int i = 0; i < clubs.size(); ++i)
                if (clubs[i] != home && clubs[i] != QLatin1String("0")) {
                    ui->cmbVereinAusw->setCurrentIndex(i);
                    break;
                }
        // Runs whether or not the away club moved: it copies the club into the recipient box,
        // loads its address and lists the matches of the pair.
        AuswChoice();
    }
    startAtLoadedPlan();
    updateButtons();
}

// Replaces the default choices by those of the loaded division, but only once season, home and
// away club are all known to the boxes. Until that check has passed nothing is changed, so each
// early return leaves the dialog in its normal starting state.
void TEinladungenStart::startAtLoadedPlan()
{
    const GlobalContext& g = Global();
    if (g.CurrentPlanID <= 0 || ui->cmbVereinAusw->count() == 0)
        return;
    InvitationStart start;
    try {
        start = InvitationStartMatch(g.CurrentPlanID, g.CurrentMatchdayCount);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    const int season = ui->cmbSaison->findText(start.season);
    // A match number of 0 stands for no match to start with.
    if (start.matchNo == 0 || season < 0 || !ui->cmbVereinHeim->ValueList().contains(start.home) ||
        !ui->cmbVereinAusw->ValueList().contains(start.away))
        return;
    ui->cmbSaison->setCurrentIndex(season);
    // Has to come before the division is selected, because it refills that box and sets it back to
    // its first entry.
    SaisonChoice();
    selectValue(ui->cmbStaffel, QString::number(g.CurrentPlanID));
    selectValue(ui->cmbVereinHeim, start.home);
    selectValue(ui->cmbVereinAusw, start.away);
    // Lists the matches for the clubs just set. The row search below needs that fresh list.
    AuswChoice();
    // Row 0 is the heading, so matches run from 1 to m_listed. Plan id and match number are
    // compared together, since the list can hold matches of several divisions.
    for (int r = 1; r <= m_listed; ++r)
        if (ui->lstSpiele->cell(ColPlanId, r).toInt() == g.CurrentPlanID && ui->lstSpiele->cell(ColMatchNo, r).toInt() == start.matchNo) {
            // Listing the matches has just removed every mark, so this toggle sets one.
            RowClicked(r);
            break;
        }
}

// Defined here because the header only declares the Ui class, and unique_ptr needs the complete
// type to delete it.
TEinladungenStart::~TEinladungenStart() = default;

bool TEinladungenStart::refereeKind() const
{
    return radioItemIndex(ui->rgAdresse) == 2;
}

void TEinladungenStart::MarkierungLoeschen()
{
    ui->lstSpiele->unmarkAll();
    updateButtons();
}

// RowClicked removes all marks before it sets one, so the first marked row is the only one. The
// result is -1 without a mark, and callers test for at least 1 because row 0 is the heading.
int TEinladungenStart::markedRow() const
{
    const QList<int> rows = ui->lstSpiele->markedRows();
    return rows.isEmpty() ? -1 : rows.front();
}

void TEinladungenStart::SaisonChoice()
{
    MarkierungLoeschen();
    try {
        // If the query throws, fill is not entered and the box keeps the divisions it had.
        fill(ui->cmbStaffel, InvitationPlans(ui->cmbSaison->currentText()));
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    ui->cmbStaffel->setCurrentIndex(0);
    SpieleAnzeigen();
}

void TEinladungenStart::StaffelChoice()
{
    MarkierungLoeschen();
    SpieleAnzeigen();
}

void TEinladungenStart::HeimChoice()
{
    MarkierungLoeschen();
    // Overwrites the sender's club, including anything typed there. The constructor selects the
    // home club without this handler, so the club from OwnSender stays until the user picks a home
    // club.
    ui->edAbsVerein->setText(ui->cmbVereinHeim->currentText());
    SpieleAnzeigen();
}

// The away club and the recipient club follow each other. This handler copies the club to the
// recipient box, and RecipientChoice copies it back; the loop ends there because setting an index
// does not emit activated.
void TEinladungenStart::AuswChoice()
{
    MarkierungLoeschen();
    selectValue(ui->VereinCombo, valueOf(ui->cmbVereinAusw));
    RecipientChoice();
}

void TEinladungenStart::RecipientChoice()
{
    const QString club = valueOf(ui->VereinCombo);
    selectValue(ui->cmbVereinAusw, club);
    if (club.isEmpty())
        return;
    try {
        // Every kind other than the club address takes the postal address.
        setRecipient(ClubRecipient(club, radioItemIndex(ui->rgAdresse) != 0));
        // Must follow setRecipient, since the salutations are worked out from the label and name
        // field it fills.
        AnredenLaden();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    // Stands outside the try block, so the matches are listed even when the address could not be
    // read. Listing also clears the mark.
    SpieleAnzeigen();
}

void TEinladungenStart::addressKindChosen(int index)
{
    // The referee address leaves the match list alone, because printing to a referee needs the
    // marked match. The other kinds go through RecipientChoice, which lists anew and loses the
    // mark.
    if (index == 2) {
        if (ui->cmbSchiri->currentIndex() >= 0)
            SchiriAnschriftLaden();
        else {
            // Without a chosen referee the recipient is emptied, and the empty name in turn
            // disables the print buttons.
            setRecipient({});
            AnredenLaden();
        }
        updateButtons();
        return;
    }
    RecipientChoice();
}

// Picking a referee by hand also switches the recipient to the referee address. If that kind is
// already set, selecting it again would change nothing, so the address is loaded directly;
// otherwise the load is left to the radio group's handler.
void TEinladungenStart::SchiriChoice()
{
    if (refereeKind())
        addressKindChosen(2);
    else
        setRadioItemIndex(ui->rgAdresse, 2);
}

void TEinladungenStart::setRecipient(const InvitationPerson& p)
{
    ui->lblAnrede->setText(p.salutationWord);
    ui->edAdrVorname->setText(p.firstName);
    // Changing the name emits textChanged, which refreshes the print buttons.
    ui->edAdrName->setText(p.name);
    ui->edAdrStrasse->setText(p.street);
    ui->edAdrPLZ->setText(p.postCode);
    ui->edAdrOrt->setText(p.town);
    ui->edAdrVerein->setText(p.club);
}

void TEinladungenStart::SchiriAnschriftLaden()
{
    // Clears first, so that a failed read leaves empty fields and not the previous recipient's
    // address under the new referee.
    setRecipient({});
    try {
        setRecipient(RefereeRecipient(valueOf(ui->cmbSchiri)));
        AnredenLaden();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

// Works from what the form holds, not from a record, so a name typed by hand counts too. Call it
// after the recipient fields are set.
void TEinladungenStart::AnredenLaden()
{
    const SalutationChoice c = InvitationSalutations(ui->lblAnrede->text(), ui->edAdrName->text());
    ui->cmbAnrede->clear();
    ui->cmbAnrede->addItems(c.items);
    ui->cmbAnrede->setCurrentIndex(c.selected);
}

void TEinladungenStart::SpieleAnzeigen()
{
    TStringAlignGrid* list = ui->lstSpiele;
    // The blocker stays in force to the end of the method. A row change that got through would run
    // the current-row handler and mark the first match.
    const QSignalBlocker quiet(list); // the first row becomes current unmarked
    ClearAlignGrid(list);
    list->unmarkAll();
    m_listed = 0;
    std::vector<int> plans;
    const QString chosen = valueOf(ui->cmbStaffel);
    // The value "0" stands for all divisions and is expanded into the ids in the box: "0", "7",
    // "9" gives 7 and 9. With no choice at all the plan list stays empty.
    if (chosen == QLatin1String("0")) {
        for (int i = 0; i < ui->cmbStaffel->Count(); ++i)
            if (ui->cmbStaffel->ValueList().at(i) != QLatin1String("0"))
                plans.push_back(ui->cmbStaffel->ValueList().at(i).toInt());
    } else if (!chosen.isEmpty()) {
        plans.push_back(chosen.toInt());
    }
    std::vector<InvitationMatch> matches;
    try {
        matches = InvitationMatches(plans, valueOf(ui->cmbVereinHeim), valueOf(ui->cmbVereinAusw));
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    // One row more than matches for the heading, so 5 matches need 6 rows. Without matches the row
    // count is not touched.
    if (!matches.empty())
        list->setRowCount(int(matches.size()) + 1);
    for (int i = 0; i < int(matches.size()); ++i) {
        const InvitationMatch& m = matches[std::size_t(i)];
        const int r = i + 1;
        list->setCell(ColPlan, r, m.plan);
        // rowMatch parses this same format, so both have to change together. An invalid date
        // becomes an empty cell and is read back as invalid.
        list->setCell(ColDate, r, m.date.isValid() ? m.date.toString(QStringLiteral("dd.MM.yyyy")) : QString());
        list->setCell(ColTime, r, m.time);
        list->setCell(ColHome, r, m.home);
        list->setCell(ColAway, r, m.away);
        list->setCell(ColPitch, r, m.pitch);
        list->setCell(ColReferee, r, m.referee);
        list->setCell(ColPlanId, r, QString::number(m.planId));
        list->setCell(ColMatchNo, r, QString::number(m.matchNo));
    }
    // Counts real matches, while the grid may still show an empty row. Tests for a usable row
    // therefore compare with this number and not with rowCount().
    m_listed = int(matches.size());
    list->setCurrentCell(1, 0);
    // Looks at the first match, which is current now. If it has no referee, or the list is empty,
    // the box is cleared so that a choice made for another match cannot be stored here.
    const QString referee = list->cell(ColReferee, 1);
    if (referee.isEmpty() || referee == QLatin1String("0"))
        ui->cmbSchiri->setCurrentIndex(-1);
    updateButtons();
}

// Rebuilds a match from its cells, the hidden ones included. The heading row, a row of -1 or one
// past the end gives a default match.
InvitationMatch TEinladungenStart::rowMatch(int row) const
{
    InvitationMatch m;
    const TStringAlignGrid* list = ui->lstSpiele;
    if (row < 1 || row >= list->rowCount())
        return m;
    m.plan = list->cell(ColPlan, row);
    m.date = QDate::fromString(list->cell(ColDate, row), QStringLiteral("dd.MM.yyyy"));
    m.time = list->cell(ColTime, row);
    m.home = list->cell(ColHome, row);
    m.away = list->cell(ColAway, row);
    m.pitch = list->cell(ColPitch, row);
    m.referee = list->cell(ColReferee, row);
    m.planId = list->cell(ColPlanId, row).toInt();
    m.matchNo = list->cell(ColMatchNo, row).toInt();
    return m;
}

// Toggles the mark of a match and keeps at most one row marked. Called for a marked row it ends
// with no mark, for another row with only that one marked.
void TEinladungenStart::RowClicked(int row)
{
    TStringAlignGrid* list = ui->lstSpiele;
    if (row < 1 || list->cell(ColPlanId, row).isEmpty())
        return;
    {
        // Without the blocker the move would run the current-row handler, which calls this method
        // again, and the second toggle would undo the first.
        const QSignalBlocker quiet(list);
        list->setCurrentCell(row, 0);
    }
    ui->cmbSchiri->setCurrentIndex(-1);
    if (list->isRowMarked(row)) {
        list->unmarkAll();
    } else {
        list->unmarkAll();
        list->setRowMarked(row, true);
        const QString referee = list->cell(ColReferee, row);
        if (ui->cmbSchiri->Count() > 0 && !referee.isEmpty() && referee != QLatin1String("0")) {
            selectValue(ui->cmbSchiri, referee);
            // The recipient follows the match's referee only while the referee address is chosen;
            // a club recipient stays as it is.
            if (refereeKind())
                SchiriAnschriftLaden();
        }
    }
    updateButtons();
}

// The collective invitation needs two listed matches but no mark, while the single and the referee
// invitation need a marked row. Storing a referee goes by the current row, which can be unmarked.
// With 3 matches listed, row 2 marked, a recipient name and a club address, the first two print
// buttons are enabled and the referee one is not.
void TEinladungenStart::updateButtons()
{
    const bool named = !ui->edAdrName->text().isEmpty();
    const int marked = markedRow();
    const bool referee = refereeKind();
    ui->btnSammel->setEnabled(named && !referee && m_listed >= 2);
    ui->btnEinzel->setEnabled(named && !referee && marked >= 1 && !ui->lstSpiele->cell(ColHome, marked).isEmpty());
    ui->btnSchiriDruck->setEnabled(named && referee && marked >= 1);
    const int row = ui->lstSpiele->currentRow();
    ui->btnSchiriSpeichern->setEnabled(ui->cmbSchiri->currentIndex() >= 0 && row >= 1 && row <= m_listed);
}

void TEinladungenStart::btnSchiriSpeichernClick()
{
    TStringAlignGrid* list = ui->lstSpiele;
    const int row = list->currentRow();
    const QString referee = valueOf(ui->cmbSchiri);
    if (referee.isEmpty() || row < 1 || list->cell(ColPlanId, row).isEmpty())
        return;
    try {
        StoreInvitationReferee(list->cell(ColPlanId, row).toInt(), list->cell(ColMatchNo, row).toInt(), referee);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    // Reached only after the database has taken the value, so a failed write leaves the old
    // referee in the list.
    list->setCell(ColReferee, row, referee);
}

void TEinladungenStart::btnAnredenClick()
{
    showModal(new TAnredeStamm(this), this);
    // The salutations are read again in case they were edited in the dialog.
    AnredenLaden();
}

// Takes the sender as it stands in the form, so changes typed for this invitation are printed
// without being stored by this dialog.
InvitationPerson TEinladungenStart::senderFields() const
{
    InvitationPerson p;
    p.firstName = ui->edAbsVorname->text();
    p.name = ui->edAbsName->text();
    p.street = ui->edAbsStrasse->text();
    p.postCode = ui->edAbsPLZ->text();
    p.town = ui->edAbsOrt->text();
    p.club = ui->edAbsVerein->text();
    p.phone = ui->edAbsTelefon->text();
    p.fax = ui->edAbsFax->text();
    p.email = ui->edAbsEMail->text();
    p.mobile = ui->edAbsMobil->text();
    return p;
}

InvitationPerson TEinladungenStart::recipientFields() const
{
    InvitationPerson p;
    p.salutationWord = ui->lblAnrede->text();
    p.firstName = ui->edAdrVorname->text();
    p.name = ui->edAdrName->text();
    p.street = ui->edAdrStrasse->text();
    p.postCode = ui->edAdrPLZ->text();
    p.town = ui->edAdrOrt->text();
    p.club = ui->edAdrVerein->text();
    return p;
}

void TEinladungenStart::EinladungDrucken(InvitationKind kind)
{
    InvitationPrint p;
    p.kind = kind;
    p.sender = senderFields();
    p.recipient = recipientFields();
    p.salutation = ui->cmbAnrede->currentIndex() >= 0 ? ui->cmbAnrede->currentText() : QString();
    // Both "all divisions" and no choice arrive as 0.
    p.planValue = valueOf(ui->cmbStaffel).toInt();
    p.season = ui->cmbSaison->currentText();
    p.home = valueOf(ui->cmbVereinHeim);
    p.away = valueOf(ui->cmbVereinAusw);
    const int marked = markedRow();
    // The single and the referee buttons are enabled only with a marked row, so the current row is
    // used as a fallback for the collective invitation alone.
    p.match = rowMatch(marked >= 1 ? marked : ui->lstSpiele->currentRow());
    runReport(InvitationRequest(p), this);
}

} // namespace vnx::ui
