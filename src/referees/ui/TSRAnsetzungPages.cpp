// The referee page and the absence page of the appointment window. The logic is
// referees/RefereeData; every change there is one statement.
#include "core/Routines.h"
#include "core/ui/UiRoutines.h"
#include "plans/edit/CrossDivisionViews.h"
#include "plans/edit/FixtureEditor.h"
#include "plans/edit/data/DivisionData.h"
#include "plans/edit/ui/OverviewWindows.h"
#include "platform/Dialogs.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/RowKeys.h"
#include "referees/RefereeData.h"
#include "referees/ui/TSRAnsetzung.h"
#include "ui_TSRAnsetzung.h"

#include <QEvent>
#include <QSignalBlocker>

namespace vnx::ui {

using namespace referees;

namespace {

// Column numbers of GA. They must follow the header list in setUpPages and the cell list in
// AusfaelleLaden; a column inserted in one place has to be inserted in all three.
enum AbsenceCol { ALfdNr = 0, ANr, AName, AVorname, AVon, ABis, AGrund };

// An invalid date gives an empty text, so an absence without an end leaves its cell blank.
QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Puts a row into a one- to three-column list: into row 1 when that is empty, else appended.
int appendListRow(TStringAlignGrid* g, const QStringList& cells)
{
    // Row 0 holds the headers, and an empty list is kept as one blank row 1. The first entry
    // therefore goes into row 1 with the row count staying at 2; the second finds row 1 taken,
    // goes into row 2 and raises the count to 3.
    int row = 1;
    if (g->rowCount() < 2)
        g->setRowCount(2);
    if (!g->cell(0, 1).isEmpty()) {
        row = g->rowCount();
        g->setRowCount(row + 1);
    }
    for (int c = 0; c < cells.size(); ++c)
        g->setCell(c, row, cells[c]);
    // setCell takes column then row, but setCurrentCell takes row then column; mixing the two up
    // still compiles.
    g->setCurrentCell(row, 0);
    g->selectRow(row);
    return row;
}

// Removes a row of such a list; the only row is emptied instead. Row 1 is marked.
void removeListRow(TStringAlignGrid* g, int row)
{
    // Keeps the header row and rows past the end from being removed.
    if (row < 1 || row >= g->rowCount())
        return;
    // With the header and one row left the row is blanked, not removed, because appendListRow and
    // the delete buttons recognise an empty list by its blank row 1.
    if (g->rowCount() <= 2) {
        for (int c = 0; c < g->columnCount(); ++c)
            g->setCell(c, 1, QString());
    } else {
        g->removeRow(row);
    }
    g->setCurrentCell(1, 0);
    g->selectRow(1);
}

// Without a current row (-1), or with the header current, row 1 is meant. In an empty list that is
// the blank row, so callers still have to test the cell they read.
int markedRow(const TStringAlignGrid* g)
{
    return g->currentRow() >= 1 ? g->currentRow() : 1;
}

} // namespace

// Must run once per window: the lambda connections would be added a second time by another call,
// and each click would then act twice.
void TSRAnsetzung::setUpPages()
{
    SetUpPickList(ui->lstEinsatzVerein, {QStringLiteral("Nummer"), QStringLiteral("Verein")});
    SetUpPickList(ui->lstEinsatzStaffel, {QStringLiteral("Spielzeit"), QStringLiteral("Staffel"), QStringLiteral("Kenn")});
    // The code stays in the grid although hidden: the duplicate check and the deletion of an
    // excluded division read it from column 2.
    ui->lstEinsatzStaffel->setColumnHidden(2, true);
    SetUpPickList(ui->GA, {QString(), QStringLiteral("SR-Nummer"), QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("von"),
                           QStringLiteral("bis"), QStringLiteral("Grund")});
    ui->GA->setColumnHidden(ALfdNr, true);
    SetUpPickList(ui->GSR, {QStringLiteral("SR-Nummer"), QStringLiteral("Name"), QStringLiteral("Vorname")});
    // Header plus one blank row, the state appendListRow takes for an empty list.
    for (TStringAlignGrid* g : {ui->lstEinsatzVerein, ui->lstEinsatzStaffel, ui->GA, ui->GSR})
        g->setRowCount(2);
    ui->PnlSchiri->hide();
    ui->edGrund->setMaxLength(80);
    // Set before the choice handler is connected below, so this preset does not load the absences.
    setRadioItemIndex(ui->chkAusfallSort, 1);
    ui->chkListeAktuell->setChecked(true);

    connect(ui->btnSchiriDaten, &QToolButton::clicked, this, &TSRAnsetzung::btnSchiriDatenClick);
    connect(ui->btnSchiriSpeichern, &QPushButton::clicked, this, &TSRAnsetzung::btnSchiriSpeichernClick);
    connect(ui->btnSRBeenden, &QPushButton::clicked, this, &TSRAnsetzung::btnSRBeendenClick);
    // activated comes from a choice by the user and not from setCurrentIndex. The number put into
    // the label here is what btnTeamUebernehmenClick later copies to an assistant.
    connect(ui->cmbSchiri, &QComboBox::activated, this, [this] { ui->lblSchiriNr->setText(ui->cmbSchiri->Actual()); });
    connect(ui->btnA1Uebernehmen, &QAbstractButton::clicked, this, [this] { btnTeamUebernehmenClick(1); });
    connect(ui->btnA2Uebernehmen, &QAbstractButton::clicked, this, [this] { btnTeamUebernehmenClick(2); });
    // Empties the labels and writes nothing; the removal reaches the stored referee when
    // btnSchiriSpeichernClick reads the labels.
    connect(ui->btnA1Loeschen, &QAbstractButton::clicked, this, [this] {
        ui->lblA1TeamNummer->clear();
        ui->lblA1TeamName->clear();
    });
    connect(ui->btnA2Loeschen, &QAbstractButton::clicked, this, [this] {
        ui->lblA2TeamNummer->clear();
        ui->lblA2TeamName->clear();
    });
    // Excluded clubs and divisions are written at once by their buttons, unlike the other fields
    // of the referee page, which wait for the save button.
    connect(ui->btnEinsatzUebernehmen, &QAbstractButton::clicked, this, [this] { guarded([this] { btnEinsatzUebernehmenClick(); }); });
    connect(ui->btnEinsatzLoesch, &QAbstractButton::clicked, this, [this] { guarded([this] { btnEinsatzLoeschClick(); }); });
    connect(ui->cmbEinsatzSpielzeit, &QComboBox::activated, this, [this] { guarded([this] { EinsatzStaffelnLaden(); }); });
    connect(ui->btnStaffelUebernehmen, &QAbstractButton::clicked, this, [this] { guarded([this] { btnStaffelUebernehmenClick(); }); });
    connect(ui->btnStaffelLoeschen, &QAbstractButton::clicked, this, [this] { guarded([this] { btnStaffelLoeschenClick(); }); });

    connect(ui->btnAusfall, &QToolButton::clicked, this, [this] { guarded([this] { btnAusfallClick(); }); });
    connect(ui->btnAusfallNeu, &QPushButton::clicked, this, &TSRAnsetzung::btnAusfallNeuClick);
    connect(ui->btnAusfallSpeichern, &QPushButton::clicked, this, [this] { guarded([this] { AusfallSpeichern(); }); });
    connect(ui->btnAusfallLoesch, &QPushButton::clicked, this, [this] { guarded([this] { btnAusfallLoeschClick(); }); });
    connect(ui->btnAusfallAlleLoeschen, &QPushButton::clicked, this, [this] { guarded([this] { btnAusfallAlleLoeschenClick(); }); });
    // Mouse events of an item view arrive at its viewport, so a filter on GA itself would not see
    // the presses.
    ui->GA->viewport()->installEventFilter(this);
    // The editor shows the current absence, however it became current; a pending change is
    // stored first (for a mouse press the press has stored it already).
    connect(ui->GA, &QTableWidget::currentCellChanged, this, [this](int row) {
        // The row is -1 when no cell is current, 0 for the header, and 1 in an empty table too,
        // where no absence stands behind it.
        if (row < 1 || row > int(m_absences.size()))
            return;
        if (m_absChanged && !m_absPressed) {
            // Storing reloads and re-sorts the table, so the row number chosen by the user may
            // afterwards belong to another absence. The id is remembered and looked up again: an
            // absence chosen in row 3 may have moved to row 2.
            const int id = m_absences[size_t(row - 1)].id;
            guarded([this] { AusfallSpeichern(); });
            for (int r = 1; r <= int(m_absences.size()); ++r)
                if (m_absences[size_t(r - 1)].id == id)
                    row = r;
        }
        showAbsence(row);
    });
    onRadioItemChosen(ui->chkAusfallSort, this, [this](int) {
        if (!m_filling)
            guarded([this] { AusfaelleLaden(); });
    });
    // Any edit of a date or of the reason marks the absence changed (typed or picked).
    for (OptionalDateEdit* e : {ui->edDatumVon, ui->edDatumBis}) {
        // dateChanged can also come from a setDate in the code; those calls are bracketed with
        // m_filling, which absenceEdited checks. textEdited comes from typing alone.
        connect(e, &OptionalDateEdit::dateChanged, this, [this] { absenceEdited(); });
        connect(e->lineEdit(), &QLineEdit::textEdited, this, [this] { absenceEdited(); });
        // The end date is corrected when the entry is finished and not at each key, so a
        // half-typed date is left alone.
        connect(e->lineEdit(), &QLineEdit::editingFinished, this, [this] { moveBisUp(); });
    }
    connect(ui->edGrund, &QLineEdit::textEdited, this, [this] { absenceEdited(); });
    connect(ui->btnSRUebernehmen, &QPushButton::clicked, this, &TSRAnsetzung::btnSRUebernehmenClick);
    // A double click or Enter on a referee takes him, as the button does.
    actOnRows(ui->GSR, {.doubleClick = [this](int row, int) {
                           if (row >= 1)
                               btnSRUebernehmenClick();
                       }});
    connect(ui->btnSRSchliessen, &QPushButton::clicked, ui->PnlSchiri, &QWidget::hide);
    connect(ui->edSuchenName, &QLineEdit::returnPressed, this, &TSRAnsetzung::edSuchenNameEnter);
    connect(ui->edSuchenNummer, &QLineEdit::returnPressed, this, &TSRAnsetzung::edSuchenNummerEnter);

}

void TSRAnsetzung::fillPageLists()
{
    // The lists of the three other pages are read when one of them is first shown.
    if (m_pagesFilled)
        return;
    m_pagesFilled = true;
    // Handlers that test m_filling ignore what changes while the lists are filled.
    m_filling = true;
    guarded([this] {
        for (const KeyedEntry& l : LevelEntries())
            ui->cmbStufe->addItem(l.text);
        for (TVLComboBox* c : {ui->cmbSchiriVerein, ui->cmbEinsatzVerein})
            fillChoiceCombo(c, MasterClubs());
        // The combo shows surname and first name, while Actual() yields the number stored beside
        // them.
        std::vector<ChoiceEntry> referees;
        for (const plans::Referee& r : plans::AllReferees())
            referees.push_back({r.name + QLatin1Char(' ') + r.firstName, r.nr});
        fillChoiceCombo(ui->cmbSchiri, referees);
        // Starts without a choice, so no assistant is taken over by accident.
        ui->cmbSchiri->setCurrentIndex(-1);
        ui->cmbEinsatzSpielzeit->addItems(AppointmentSeasons());
        // The season has to be chosen before the divisions are read, since EinsatzStaffelnLaden
        // works from the text shown. setCurrentIndex does not emit activated, hence the direct
        // call after it.
        ui->cmbEinsatzSpielzeit->setCurrentIndex(ui->cmbEinsatzSpielzeit->count() ? 0 : -1);
        EinsatzStaffelnLaden();
        fillPrintLists();
    });
    m_filling = false;
}

// The help topic is asked for after the page has been switched, so the order of the two last steps
// matters.
void TSRAnsetzung::showPage(QWidget* page, bool filters)
{
    setFiltersEnabled(filters);
    ui->PageControl1->setCurrentWidget(page);
    setProperty("helpContext", helpTopic());
}

// ---- The referee page ----

void TSRAnsetzung::markShownPage()
{
    // The tool buttons are checkable: the one of the page shown stays on.
    QWidget* page = ui->PageControl1->currentWidget();
    for (QToolButton* b : {ui->btnAnsetzungen, ui->btnAusfall, ui->btnSchiriDaten, ui->btnTabDruck})
        b->setChecked((b == ui->btnAnsetzungen && page == ui->TabAnsetzung) || (b == ui->btnAusfall && page == ui->TabAusfall) ||
                      (b == ui->btnSchiriDaten && page == ui->TabSchiri) || (b == ui->btnTabDruck && page == ui->TabDruck));
}

// True means the page may be left: another page is shown, nothing is pending, the input was
// discarded, or it was stored. On false the caller has to stop, and the tool buttons are already
// set back to the page still shown.
bool TSRAnsetzung::leaveAbsencePage()
{
    if (ui->PageControl1->currentWidget() != ui->TabAusfall || !m_absChanged)
        return true;
    // Every way off the page stores the absence in work, as "Ansetzungen" does; one without a
    // referee cannot be stored and is asked for.
    if (ui->lblAusfallNr->text().trimmed().isEmpty()) {
        if (!dialogs().question(QStringLiteral("Es wurde kein Schiedsrichter angegeben. Die Ausfallzeit kann nicht gespeichert werden.\n\n"
                                               "Sollen die Eingaben verworfen werden ?"),
                                false, QStringLiteral("Ausfallzeit speichern"))) {
            markShownPage();
            return false;
        }
        // Dropping the flags makes the input count as discarded; a later AusfallSpeichern then
        // only reloads the table.
        m_absNew = m_absEdited = m_absChanged = false;
        return true;
    }
    // Two ways to fail: guarded reports that the work did not go through, or AusfallSpeichern
    // returned early and left m_absChanged set.
    if (!guarded([this] { AusfallSpeichern(); }) || m_absChanged) {
        markShownPage();
        return false;
    }
    return true;
}

void TSRAnsetzung::btnSchiriDatenClick()
{
    // Comes before the number is read, because storing the pending absence reloads GA and marks
    // its row anew; the row read below is then the stored one.
    if (!leaveAbsencePage())
        return;
    // The referee comes from the page shown: the marked candidate, the current absence, or the
    // referee already open, who is then read again. From the print page, or from a blank row, the
    // number stays empty and no page is opened.
    QString number;
    QWidget* page = ui->PageControl1->currentWidget();
    // m_candRow counts from 1 with 0 for no mark, while the vector counts from 0.
    if (page == ui->TabAnsetzung && m_candRow >= 1)
        number = m_candidates.rows[size_t(m_candRow - 1)].cells[CNr];
    else if (page == ui->TabAusfall && ui->GA->currentRow() >= 1)
        number = ui->GA->cell(ANr, ui->GA->currentRow());
    else if (page == ui->TabSchiri)
        number = ui->lblSRNr->text();
    if (number.isEmpty()) {
        // The tool button is checkable: keep it on the page that is shown.
        for (QToolButton* b : {ui->btnAnsetzungen, ui->btnAusfall, ui->btnSchiriDaten, ui->btnTabDruck})
            b->setChecked((b == ui->btnAnsetzungen && page == ui->TabAnsetzung) || (b == ui->btnAusfall && page == ui->TabAusfall) ||
                          (b == ui->btnSchiriDaten && page == ui->TabSchiri) || (b == ui->btnTabDruck && page == ui->TabDruck));
        return;
    }
    guarded([this, number] { openRefereePage(number); });
}

void TSRAnsetzung::openRefereePage(const QString& number)
{
    // The combos need their entries first; otherwise the level and club set below would find
    // nothing to select.
    fillPageLists();
    const std::optional<RefereePage> p = ReadRefereePage(number);
    if (p) {
        ui->lblSRNr->setText(p->number);
        ui->lblSRTeamNummer->setText(p->number);
        ui->lblSRTeamName->setText(p->name + QLatin1Char(' ') + p->firstName);
        ui->lblA1TeamNummer->setText(p->assistant1);
        ui->lblA1TeamName->setText(RefereeName(p->assistant1));
        ui->lblA2TeamNummer->setText(p->assistant2);
        ui->lblA2TeamName->setText(RefereeName(p->assistant2));
        ui->edSRName->setText(p->name);
        ui->edSRVorname->setText(p->firstName);
        ui->edSRStrasse->setText(p->street);
        ui->edSRPLZ->setText(p->zip);
        ui->edSROrt->setText(p->town);
        // The order Saturday to Friday is the index order of days[]. btnSchiriSpeichernClick uses
        // the same order, and both must change together.
        QCheckBox* days[] = {ui->chkSamstag, ui->chkSonntag, ui->chkMontag, ui->chkDienstag, ui->chkMittwoch, ui->chkDonnerstag, ui->chkFreitag};
        for (int i = 0; i < 7; ++i)
            days[i]->setChecked(p->days[i]);
        ui->chkSRSenioren->setChecked(p->seniors);
        ui->chkSRJunioren->setChecked(p->juniors);
        ui->chkSRFrauen->setChecked(p->women);
        // A level outside the list shows no choice: with 5 entries, level 4 selects the last one
        // and level 5 gives -1.
        ui->cmbStufe->setCurrentIndex(p->level >= 0 && p->level < ui->cmbStufe->count() ? p->level : -1);
        // indexOf gives -1 for a club that is not in the list, which leaves the combo without a
        // choice; saving passes that on.
        ui->cmbSchiriVerein->setCurrentIndex(int(ui->cmbSchiriVerein->valueList().indexOf(p->club)));
    }
    ClearAlignGrid(ui->lstEinsatzVerein);
    for (const ExcludedClub& c : ExcludedClubs(number))
        appendListRow(ui->lstEinsatzVerein, {c.clubNo, c.clubName});
    ClearAlignGrid(ui->lstEinsatzStaffel);
    for (const ExcludedDivision& d : ExcludedDivisions(number))
        appendListRow(ui->lstEinsatzStaffel, {d.season, d.planName, d.code});
    // appendListRow marks the row it has just filled, so the mark is moved from the last entry
    // back to the first.
    for (TStringAlignGrid* g : {ui->lstEinsatzVerein, ui->lstEinsatzStaffel}) {
        g->setCurrentCell(1, 0);
        g->selectRow(1);
    }
    ui->btnSchiriDaten->setChecked(true);
    showPage(ui->TabSchiri, false);
    ui->edSRName->setFocus();
}

void TSRAnsetzung::btnSchiriSpeichernClick()
{
    guarded([this] {
        RefereePage p;
        p.number = ui->lblSRNr->text();
        p.name = ui->edSRName->text();
        p.firstName = ui->edSRVorname->text();
        p.street = ui->edSRStrasse->text();
        p.zip = ui->edSRPLZ->text();
        p.town = ui->edSROrt->text();
        p.club = ui->cmbSchiriVerein->Actual();
        // No choice is -1 and is stored as level 0.
        p.level = qMax(0, ui->cmbStufe->currentIndex());
        p.assistant1 = ui->lblA1TeamNummer->text();
        p.assistant2 = ui->lblA2TeamNummer->text();
        const QCheckBox* days[] = {ui->chkSamstag, ui->chkSonntag, ui->chkMontag, ui->chkDienstag, ui->chkMittwoch, ui->chkDonnerstag, ui->chkFreitag};
        for (int i = 0; i < 7; ++i)
            p.days[i] = days[i]->isChecked();
        p.seniors = ui->chkSRSenioren->isChecked();
        p.juniors = ui->chkSRJunioren->isChecked();
        p.women = ui->chkSRFrauen->isChecked();
        // The second argument tells whether a club is chosen at all, since Actual() alone need not
        // show that.
        StoreRefereePage(p, ui->cmbSchiriVerein->currentIndex() >= 0);
    });
    btnAnsetzungenClick();
    // The candidates are read again because the data just stored, such as days or level, may
    // change the list.
    guarded([this] { SchiriAuswahlLaden(); });
}

// Goes back without storing the fields of the page; exclusions changed meanwhile have already been
// written.
void TSRAnsetzung::btnSRBeendenClick()
{
    btnAnsetzungenClick();
}

// Fills the labels of assistant 1 or 2; nothing is written until btnSchiriSpeichernClick reads the
// number label.
void TSRAnsetzung::btnTeamUebernehmenClick(int which)
{
    const QString number = ui->lblSchiriNr->text();
    const QString name = ui->cmbSchiri->currentIndex() >= 0 ? ui->cmbSchiri->currentText() : QString();
    (which == 1 ? ui->lblA1TeamNummer : ui->lblA2TeamNummer)->setText(number);
    (which == 1 ? ui->lblA1TeamName : ui->lblA2TeamName)->setText(name);
}

void TSRAnsetzung::btnEinsatzUebernehmenClick()
{
    const QString referee = ui->lblSRNr->text();
    const QString club = ui->cmbEinsatzVerein->Actual();
    if (referee.isEmpty() || club.isEmpty())
        return;
    // A club already listed is not added a second time.
    for (int r = 1; r < ui->lstEinsatzVerein->rowCount(); ++r)
        if (ui->lstEinsatzVerein->cell(0, r) == club)
            return;
    // Written before it is listed: if the write throws, the list stays as it was and still matches
    // the stored data.
    AddExcludedClub(referee, club);
    appendListRow(ui->lstEinsatzVerein, {club, ui->cmbEinsatzVerein->currentText()});
}

void TSRAnsetzung::btnEinsatzLoeschClick()
{
    const QString referee = ui->lblSRNr->text();
    const int row = markedRow(ui->lstEinsatzVerein);
    const QString club = ui->lstEinsatzVerein->cell(0, row);
    // An empty club number means the blank row of an empty list, so there is nothing to delete.
    if (referee.isEmpty() || club.isEmpty())
        return;
    DeleteExcludedClub(referee, club);
    removeListRow(ui->lstEinsatzVerein, row);
}

// Offers the divisions of the chosen season with their codes as values. Without any, the combo has
// no choice and is disabled, and btnStaffelUebernehmenClick stops at index -1.
void TSRAnsetzung::EinsatzStaffelnLaden()
{
    ui->cmbEinsatzStaffel->clear();
    std::vector<ChoiceEntry> plans;
    for (const PlanCode& p : SeasonPlanCodes(ui->cmbEinsatzSpielzeit->currentText()))
        plans.push_back({p.name, p.code});
    fillChoiceCombo(ui->cmbEinsatzStaffel, plans);
    ui->cmbEinsatzStaffel->setCurrentIndex(plans.empty() ? -1 : 0);
    ui->cmbEinsatzStaffel->setEnabled(!plans.empty());
}

void TSRAnsetzung::btnStaffelUebernehmenClick()
{
    const QString referee = ui->lblSRNr->text();
    const QString season = ui->cmbEinsatzSpielzeit->currentText();
    if (referee.isEmpty() || season.isEmpty() || ui->cmbEinsatzStaffel->currentIndex() < 0)
        return;
    const QString code = ui->cmbEinsatzStaffel->Actual();
    // Season and code together identify an entry; the same code in another season is a different
    // exclusion and may be added.
    for (int r = 1; r < ui->lstEinsatzStaffel->rowCount(); ++r)
        if (ui->lstEinsatzStaffel->cell(2, r) == code && ui->lstEinsatzStaffel->cell(0, r) == season)
            return;
    AddExcludedDivision(referee, season, code, ui->cmbEinsatzStaffel->currentText());
    appendListRow(ui->lstEinsatzStaffel, {season, ui->cmbEinsatzStaffel->currentText(), code});
}

void TSRAnsetzung::btnStaffelLoeschenClick()
{
    const QString referee = ui->lblSRNr->text();
    const int row = markedRow(ui->lstEinsatzStaffel);
    const QString season = ui->lstEinsatzStaffel->cell(0, row);
    if (referee.isEmpty() || season.isEmpty())
        return;
    // The code comes from the hidden column 2, and has to be read before removeListRow changes the
    // rows.
    DeleteExcludedDivision(referee, season, ui->lstEinsatzStaffel->cell(2, row));
    removeListRow(ui->lstEinsatzStaffel, row);
}

// ---- The absence page ----

void TSRAnsetzung::btnAusfallClick()
{
    // Also matters when the absence page is already shown: a pending change is stored here before
    // the flags are reset below.
    if (!leaveAbsencePage())
        return;
    fillPageLists();
    TStringAlignGrid* g = ui->GSR;
    ClearAlignGrid(g);
    const std::vector<plans::Referee> all = plans::AllReferees();
    // One row more than referees for the header, but at least 2: 30 referees give 31 rows, none
    // gives the header and a blank row.
    g->setRowCount(qMax(2, int(all.size()) + 1));
    for (int i = 0; i < int(all.size()); ++i) {
        g->setCell(0, i + 1, all[size_t(i)].nr);
        g->setCell(1, i + 1, all[size_t(i)].name);
        g->setCell(2, i + 1, all[size_t(i)].firstName);
    }
    m_absNew = m_absEdited = m_absChanged = false;
    m_filling = true;
    // m_filling is on, so presetting both dates to today does not count as an edit.
    ui->edDatumVon->setDate(QDate::currentDate());
    ui->edDatumBis->setDate(QDate::currentDate());
    m_filling = false;
    m_absTaken = absenceShown();
    // 0 stands for no absence chosen; AusfaelleLaden then takes the first one of the list.
    m_absId = 0;
    AusfaelleLaden();
    if (!m_absences.empty())
        showAbsence(ui->GA->currentRow() >= 1 ? ui->GA->currentRow() : 1);
    ui->btnAusfall->setChecked(true);
    showPage(ui->TabAusfall, false);
}

// Rebuilds GA and m_absences together, so that row r always belongs to m_absences[r - 1], and
// marks the absence m_absId. The editor is not touched; callers that want it refilled call
// showAbsence afterwards.
void TSRAnsetzung::AusfaelleLaden()
{
    TStringAlignGrid* g = ui->GA;
    // Without the blocker, rebuilding the table would emit currentCellChanged, and its handler
    // would store or show an absence from a half-filled table.
    const QSignalBlocker quiet(g);
    ClearAlignGrid(g);
    // The index of the radio item is used directly as the AbsenceOrder, so the items must stand in
    // the order of that enum; no choice (-1) counts as 0.
    m_absences = AbsenceList(AbsenceOrder(qMax(0, radioItemIndex(ui->chkAusfallSort))));
    const QDate today = QDate::currentDate();
    g->setRowCount(qMax(2, int(m_absences.size()) + 1));
    int mark = 1;
    for (int i = 0; i < int(m_absences.size()); ++i) {
        const Absence& a = m_absences[size_t(i)];
        const int r = i + 1;
        const QStringList cells{QString::number(a.id), a.refereeNo, a.name, a.firstName, dateText(a.from), dateText(a.to), a.reason};
        for (int c = 0; c < cells.size(); ++c)
            g->setCell(c, r, cells[c]);
        g->setCellColor(ABis, r, AbsenceEnded(a, today) ? colours::yellow() : colours::white());
        // With ids 7, 4, 9 in the list and m_absId 9, mark becomes 3. An id no longer listed
        // leaves it at 1.
        if (m_absId != 0 && a.id == m_absId && mark == 1)
            mark = r;
    }
    if (m_absId == 0 && !m_absences.empty())
        m_absId = m_absences.front().id;
    g->setCurrentCell(mark, ANr);
    g->selectRow(mark);
}

void TSRAnsetzung::showAbsence(int row)
{
    if (row < 1 || row > int(m_absences.size()))
        return;
    const Absence& a = m_absences[size_t(row - 1)];
    m_absId = a.id;
    m_absNew = false;
    // Marks the editor as holding a listed absence, so a save after a change updates m_absId and
    // does not append.
    m_absEdited = true;
    m_filling = true;
    ui->lblAusfallNr->setText(a.refereeNo);
    ui->lblAusfallName->setText(a.name);
    ui->lblAusfallVorname->setText(a.firstName);
    ui->edDatumVon->setDate(a.from);
    ui->edDatumBis->setDate(a.to);
    ui->edGrund->setText(a.reason);
    m_filling = false;
    // Cleared before setCurrentCell below: that call can emit currentCellChanged, whose handler
    // would store the absence again if a change still seemed pending. As it is, the handler merely
    // shows the same row once more.
    m_absChanged = false;
    m_absTaken = absenceShown();
    ui->GA->setCurrentCell(row, ANr);
    ui->GA->selectRow(row);
}

void TSRAnsetzung::absenceEdited()
{
    if (m_filling)
        return;
    // A new absence keeps m_absNew, so that saving appends it. Otherwise the id is taken from the
    // current row, because m_absEdited is off after a save and the next edit has to turn it on
    // again.
    if (!m_absNew) {
        const int row = ui->GA->currentRow();
        if (row >= 1 && row <= int(m_absences.size()))
            m_absId = m_absences[size_t(row - 1)].id;
        m_absEdited = true;
    }
    m_absChanged = true;
}

// Keeps the end from lying before the start: from 10 May to 3 May becomes 10 May to 10 May. If
// either date is empty or invalid, nothing is moved. m_filling keeps the correction from counting
// as an edit of its own.
void TSRAnsetzung::moveBisUp()
{
    const QDate from = ui->edDatumVon->date(), to = ui->edDatumBis->date();
    if (from.isValid() && to.isValid() && to < from) {
        m_filling = true;
        ui->edDatumBis->setDate(from);
        m_filling = false;
    }
}

// Stores the editor as a new or a changed absence and reloads the table. With nothing changed it
// just reloads. Without a referee it warns and leaves m_absChanged set, so the input stays
// pending.
void TSRAnsetzung::AusfallSpeichern()
{
    if (!m_absChanged) {
        AusfaelleLaden();
        return;
    }
    const QString number = ui->lblAusfallNr->text().trimmed();
    if (number.isEmpty()) {
        dialogs().warning(QStringLiteral("Es wurde kein Schiedsrichter angegeben.\n\nDie Ausfallzeit kann nicht gespeichert werden !"),
                          QStringLiteral("Ausfallzeit speichern"));
        return;
    }
    // Needed here as well, since a save can come before the date field has reported the end of its
    // entry.
    moveBisUp();
    const QDate from = ui->edDatumVon->date(), to = ui->edDatumBis->date();
    // The id of the appended absence goes into m_absId, by which AusfaelleLaden finds and marks
    // the new row.
    if (m_absNew)
        m_absId = AppendAbsence(number, from, to, ui->edGrund->text());
    else if (m_absEdited)
        UpdateAbsence(m_absId, number, from, to, ui->edGrund->text());
    // Reached only after the write; if that throws, the flags stay set and leaveAbsencePage keeps
    // the page with the input.
    m_absNew = m_absEdited = m_absChanged = false;
    m_absTaken = absenceShown();
    AusfaelleLaden();
}

// The referee's number is added by hand because it stands in a label and not in an input field.
QStringList TSRAnsetzung::absenceShown() const
{
    return QStringList{ui->lblAusfallNr->text()} + shownValues({ui->edDatumVon, ui->edDatumBis, ui->edGrund});
}

void TSRAnsetzung::btnAusfallNeuClick()
{
    m_filling = true;
    ui->lblAusfallNr->clear();
    ui->lblAusfallName->clear();
    ui->lblAusfallVorname->clear();
    ui->edGrund->clear();
    ui->edDatumVon->setDate(QDate::currentDate());
    ui->edDatumBis->setDate(QDate::currentDate());
    m_filling = false;
    m_absNew = true;
    m_absEdited = false;
    // A new absence counts as changed from the start, so one with the preset dates and no further
    // input is stored too.
    m_absChanged = true;
    const QRect body = ui->pnlBody->geometry();
    // A quarter in from the left, half as wide and two thirds as high as the body, but at least
    // 420 by 300: a body of 1000 by 600 gives 500 by 400, one 700 wide gives 420.
    ui->PnlSchiri->setGeometry(body.left() + body.width() / 4, body.top() + 20, qMax(420, body.width() / 2), qMax(300, body.height() * 2 / 3));
    focusBackWhenHidden(ui->PnlSchiri);
    ui->PnlSchiri->show();
    ui->PnlSchiri->raise();
}

// Copies the referee into the labels without setting m_absChanged, which btnAusfallNeuClick has
// already set when it opened this panel.
void TSRAnsetzung::btnSRUebernehmenClick()
{
    const int row = ui->GSR->currentRow();
    if (row < 1 || ui->GSR->cell(0, row).isEmpty())
        return;
    ui->lblAusfallNr->setText(ui->GSR->cell(0, row));
    ui->lblAusfallName->setText(ui->GSR->cell(1, row));
    ui->lblAusfallVorname->setText(ui->GSR->cell(2, row));
    ui->PnlSchiri->hide();
}

void TSRAnsetzung::edSuchenNameEnter()
{
    const QString key = ui->edSuchenName->text();
    // Stops at the first surname equal to or after the key, so the start of a name is enough
    // provided the list is sorted by surname. The comparison is by character code: a key in small
    // letters sorts after names with a capital. If none follows, the mark stays.
    for (int r = 1; r < ui->GSR->rowCount(); ++r)
        if (QString::compare(ui->GSR->cell(1, r), key, Qt::CaseSensitive) >= 0) {
            ui->GSR->setCurrentCell(r, 1);
            ui->GSR->selectRow(r);
            return;
        }
}

void TSRAnsetzung::edSuchenNummerEnter()
{
    const QString key = ui->edSuchenNummer->text();
    // Unlike the search by name, the number has to match in full; without a match the mark stays.
    for (int r = 1; r < ui->GSR->rowCount(); ++r)
        if (ui->GSR->cell(0, r) == key) {
            ui->GSR->setCurrentCell(r, 0);
            ui->GSR->selectRow(r);
            return;
        }
}

void TSRAnsetzung::btnAusfallLoeschClick()
{
    const int row = ui->GA->currentRow();
    if (row < 1 || row > int(m_absences.size()))
        return;
    DeleteAbsence(m_absences[size_t(row - 1)].id);
    // A pending change belonged to the deleted absence and is dropped with it.
    m_absChanged = false;
    m_absId = 0;
    AusfaelleLaden();
    // Shows the absence that moved up into the same row, or the new last one: deleting row 2 of 5
    // shows row 2, deleting row 3 of 3 shows row 2.
    if (!m_absences.empty())
        showAbsence(qMin(row, int(m_absences.size())));
}

void TSRAnsetzung::btnAusfallAlleLoeschenClick()
{
    DeleteEndedAbsences(QDate::currentDate());
    // Reloads so that the table and m_absences match again; if the marked absence was among the
    // deleted ones, the mark falls to row 1.
    AusfaelleLaden();
}

} // namespace vnx::ui
