// The print page of the appointment window and the prints of the other pages. The tables and
// requests are referees/AppointmentPrints; the page only collects the choices.
#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "plans/edit/CrossDivisionViews.h"
#include "plans/edit/ui/OverviewWindows.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/WaitCursor.h"
#include "referees/AppointmentPrints.h"
#include "referees/ui/TSRAnsetzung.h"
#include "platform/ui/TextLimit.h"
#include "ui_TSRAnsetzung.h"

namespace vnx::ui {

using namespace referees;

namespace {

// The twelve months with their day counts in the year as values.
void fillMonths(TVLComboBox* c, int year)
{
    // The month names are shown and the day counts are the values, so the box depends on the year:
    // February carries "29" for 2024 and "28" for 2023. That is why a change of year has to refill
    // it.
    c->clear();
    std::vector<ChoiceEntry> months;
    for (int m = 1; m <= 12; ++m)
        months.push_back({GermanMonthName(m), QString::number(QDate(year, m, 1).daysInMonth())});
    fillChoiceCombo(c, months);
    // The refill ends on today's month, whatever month was chosen before and whichever year was
    // passed in.
    c->setCurrentIndex(QDate::currentDate().month() - 1);
}

// Offers next year down to ten years back, twelve entries in all: in 2024 the list runs from 2025
// to 2014, with 2024 selected as its second entry.
void fillYears(QComboBox* c)
{
    const int year = QDate::currentDate().year();
    for (int y = year + 1; y >= year - 10; --y)
        c->addItem(QString::number(y));
    c->setCurrentText(QString::number(year));
}

} // namespace

// Sets the start state and connects the page. It has to run once per window, since a second run
// would connect each handler again and, for example, toggle a club mark twice per click.
void TSRAnsetzung::setUpPrintPage()
{
    SetUpPickList(ui->GV, {QStringLiteral("Nummer"), QStringLiteral("Verein")});
    // Row 0 is the header. One empty row stays below it, and the click handler, which tests the
    // number cell, passes over it.
    ui->GV->setRowCount(2);
    ui->pnlVereinauswahl->hide();
    ui->chkDruckAlleSchiri->setChecked(true);
    ui->btnMehrfach->setEnabled(false);
    ui->btnMehrfachKreis->setEnabled(false);
    setRadioItemIndex(ui->chkSREinsatzHeimAusw, 0);
    setRadioItemIndex(ui->chkEinsatzStaffelZeit, 0);
    setRadioItemIndex(ui->chkEinsatzAls, 0);
    fillYears(ui->cmbJahr1);
    fillYears(ui->cmbJahr);
    fillMonths(ui->cmbMonat1, QDate::currentDate().year());
    fillMonths(ui->cmbMonat, QDate::currentDate().year());
    // Needs the year and month boxes filled above, because it derives the two date fields from
    // them.
    cmbMonat1Click();

    // When leaveAbsencePage() returns false the change of page is dropped before anything is
    // filled or shown.
    connect(ui->btnTabDruck, &QToolButton::clicked, this, [this] {
        if (!leaveAbsencePage())
            return;
        fillPageLists();
        ui->btnTabDruck->setChecked(true);
        showPage(ui->TabDruck, false);
    });
    connect(ui->chkDruckAlleSchiri, &QRadioButton::clicked, this, [this] { druckAuswahl(0); });
    connect(ui->chkDruckSchiriKreis, &QRadioButton::clicked, this, [this] { druckAuswahl(1); });
    connect(ui->chkDruckSchiriVerein, &QRadioButton::clicked, this, [this] { druckAuswahl(2); });
    connect(ui->chkDruckSchiri, &QRadioButton::clicked, this, [this] { druckAuswahl(3); });
    // The panel state and the previous choice are read first, because druckAuswahl(1) checks the
    // district radio and hides the panel. The label is set before the refill, because
    // fillClubPanel() takes the district from the label and not from the box.
    connect(ui->cmbDruckKreis, &QComboBox::activated, this, [this] {
        const bool open = ui->pnlVereinauswahl->isVisible();
        const bool wasDistrict = ui->chkDruckSchiriKreis->isChecked();
        ui->lblDruckKreis->setText(ui->cmbDruckKreis->Actual());
        druckAuswahl(1);
        if (open) {
            if (wasDistrict)
                guarded([this] { fillClubPanel(true); });
            focusBackWhenHidden(ui->pnlVereinauswahl);
            ui->pnlVereinauswahl->show();
        }
    });
    // The label keeps the chosen key. btnEinsatzDruckenClick() reads the club, district and
    // referee from such labels, so a handler that changes a choice must update its label too.
    connect(ui->cmbDruckVerein, &QComboBox::activated, this, [this] {
        ui->lblDruckVerein->setText(ui->cmbDruckVerein->Actual());
        druckAuswahl(2);
    });
    connect(ui->cmbDruckSchiri, &QComboBox::activated, this, [this] {
        ui->lblDruckSchiri->setText(ui->cmbDruckSchiri->Actual());
        druckAuswahl(3);
    });
    connect(ui->cmbAuswahlKreis, &QComboBox::activated, this, [this] { guarded([this] { cmbAuswahlKreisClick(); }); });
    // druckAuswahl(2) leaves the panel as it is, so toggleClubPanel() still sees whether it was
    // open, and a second press closes it.
    connect(ui->btnMehrfach, &QPushButton::clicked, this, [this] {
        ui->chkDruckSchiriVerein->setChecked(true);
        druckAuswahl(2);
        guarded([this] { toggleClubPanel(false); });
    });
    // druckAuswahl(1) is not called here: it would hide the panel first, and the toggle would then
    // open it again on every press. The button is enabled by druckAuswahl() for the district
    // choice.
    connect(ui->btnMehrfachKreis, &QPushButton::clicked, this, [this] {
        guarded([this] { toggleClubPanel(true); });
    });
    connect(ui->btnVereineSchliessen, &QPushButton::clicked, this, [this] { hideClubPanel(); });
    // A club is marked by a click or by Space.
    actOnRows(ui->GV, {.click = [this](int row, int) {
                           // Leaves out the header and the empty filler row, so a marked row has a
                           // club number.
                           if (row < 1 || ui->GV->cell(0, row).isEmpty())
                               return;
                           // The yellow background is itself the mark and no other list is kept.
                           // Both cells are coloured, but this test and the print read column 0.
                           const bool marked = ui->GV->cellColor(0, row) == colours::lightYellow();
                           for (int c = 0; c < 2; ++c)
                               ui->GV->setCellColor(c, row, marked ? QColor() : colours::lightYellow());
                       }});
    connect(ui->cmbSpielzeit1, &QComboBox::activated, this, [this] { setRadioItemIndex(ui->chkEinsatzStaffelZeit, 0); });
    // A new year refills the months, which moves the choice to the current month, and the date
    // fields then follow that month. The order matters, as cmbMonat1Click() reads the refilled
    // box.
    connect(ui->cmbJahr1, &QComboBox::activated, this, [this] {
        fillMonths(ui->cmbMonat1, ui->cmbJahr1->currentText().toInt());
        cmbMonat1Click();
    });
    connect(ui->cmbMonat1, &QComboBox::activated, this, [this] { cmbMonat1Click(); });
    // "bis" not before "von"; a text the date check refuses stays for its correction.
    const auto keepOrder = [this] {
        if (ui->edDruckDatVon->holdsRefused() || ui->edDruckDatBis->holdsRefused())
            return;
        // Only the end moves: with "von" 10 May and "bis" 3 May, "bis" becomes 10 May. A one-day
        // period is allowed.
        if (ui->edDruckDatBis->date() < ui->edDruckDatVon->date())
            ui->edDruckDatBis->setDate(ui->edDruckDatVon->date());
    };
    connect(ui->edDruckDatVon->lineEdit(), &QLineEdit::editingFinished, this, keepOrder);
    connect(ui->edDruckDatBis->lineEdit(), &QLineEdit::editingFinished, this, keepOrder);
    connect(ui->cmbJahr, &QComboBox::activated, this, [this] { fillMonths(ui->cmbMonat, ui->cmbJahr->currentText().toInt()); });
    limitText(ui->Memo1, 255);
    connect(ui->btnEinsatzDrucken, &QPushButton::clicked, this, [this] { guarded([this] { btnEinsatzDruckenClick(); }); });
    connect(ui->btnDruckEinsatzStaffel, &QPushButton::clicked, this, [this] { guarded([this] { btnDruckEinsatzStaffelClick(); }); });
    connect(ui->btnDruckEinsatzVerein, &QPushButton::clicked, this, [this] { guarded([this] { btnDruckEinsatzVereinClick(); }); });
    connect(ui->btnDruckDatenblatt, &QToolButton::clicked, this, [this] { guarded([this] { btnDruckDatenblattClick(); }); });
    connect(ui->btnAusfallUebDrucken, &QPushButton::clicked, this, [this] { guarded([this] { btnAusfallUebDruckenClick(); }); });
    connect(ui->btnAusfallListeDrucken, &QPushButton::clicked, this, [this] { guarded([this] { btnAusfallListeDruckenClick(); }); });

    guarded([] { DropAppointmentPrintTables(); });
}

void TSRAnsetzung::fillPrintLists()
{
    {
        const std::vector<ChoiceEntry> districts = MasterDistricts();
        fillChoiceCombo(ui->cmbDruckKreis, districts);
        const QString own = Global().OwnDistrictNo;
        // The numbers are compared as text, so an empty own district and "0" both count as none,
        // while "12" is looked up in the values. A number that is not in the list gives -1 as
        // well.
        const int ownIndex = QString::compare(own, QStringLiteral("0")) > 0 ? int(ui->cmbDruckKreis->valueList().indexOf(own)) : -1;
        ui->cmbDruckKreis->setCurrentIndex(ownIndex >= 0 ? ownIndex : (districts.empty() ? -1 : 0));
        // Without an own district in the list the box shows the first district but the label stays
        // empty. fillClubPanel() then lists no clubs for the district until one is picked.
        ui->lblDruckKreis->setText(ownIndex >= 0 ? own : QString());
        fillChoiceCombo(ui->cmbDruckVerein, MasterClubs());
        ui->cmbDruckVerein->setCurrentIndex(ui->cmbDruckVerein->count() ? 0 : -1);
        ui->lblDruckVerein->setText(ui->cmbDruckVerein->Actual());
        // The item and its value are added as a pair, so that positions in the box and in
        // valueList() agree. This box and the season box are appended to without being cleared
        // here, so the method counts on finding them empty.
        ui->cmbAuswahlKreis->addItem(QStringLiteral("alle Kreise"));
        ui->cmbAuswahlKreis->valueList() << QStringLiteral("0");
        fillChoiceCombo(ui->cmbAuswahlKreis, districts);
        ui->cmbAuswahlKreis->setCurrentIndex(0);
        cmbAuswahlKreisClick();
        // Has to follow cmbAuswahlKreisClick(), which clears this label and refills the referee
        // box.
        ui->lblDruckSchiri->setText(ui->cmbDruckSchiri->Actual());
        ui->cmbSpielzeit1->addItems(AppointmentSeasons());
        ui->cmbSpielzeit1->setCurrentIndex(ui->cmbSpielzeit1->count() ? 0 : -1);
    }
}

// Brings the radios, the club panel and the dependent buttons into line. The choice is the index
// into the array: 0 all, 1 district, 2 club, 3 referee; other values would read past it.
// setChecked() emits no clicked signal, so the radio handlers do not call back into this method.
void TSRAnsetzung::druckAuswahl(int choice)
{
    QRadioButton* radios[] = {ui->chkDruckAlleSchiri, ui->chkDruckSchiriKreis, ui->chkDruckSchiriVerein, ui->chkDruckSchiri};
    radios[choice]->setChecked(true);
    if (choice != 2)
        hideClubPanel();
    // A new page has no use when a single referee is printed.
    ui->chkNeueSeite->setEnabled(choice != 3);
    ui->btnMehrfach->setEnabled(choice == 2);
    ui->btnMehrfachKreis->setEnabled(choice == 1);
}

void TSRAnsetzung::cmbAuswahlKreisClick()
{
    ui->lblDruckSchiri->clear();
    ui->cmbDruckSchiri->clear();
    const QString district = ui->cmbAuswahlKreis->Actual();
    // The "0" of "alle Kreise" is passed on as an empty district; other values go through
    // unchanged.
    fillChoiceCombo(ui->cmbDruckSchiri, NamedReferees(district == QLatin1String("0") ? QString() : district));
    ui->cmbDruckSchiri->setCurrentIndex(ui->cmbDruckSchiri->count() ? 0 : -1);
    ui->cmbDruckSchiri->setEnabled(ui->cmbDruckSchiri->count() > 0);
}

// Sets the two date fields to the first and last day of the chosen month: February 2024 gives 1 to
// 29 February.
void TSRAnsetzung::cmbMonat1Click()
{
    const int year = ui->cmbJahr1->currentText().toInt();
    const int month = ui->cmbMonat1->currentIndex() + 1;
    // An empty year box converts to 0 and a month box without a choice gives 0 as well, so no
    // invalid date is built.
    if (year <= 0 || month < 1)
        return;
    const QDate first(year, month, 1);
    ui->edDruckDatVon->setDate(first);
    ui->edDruckDatBis->setDate(QDate(year, month, first.daysInMonth()));
}

void TSRAnsetzung::fillClubPanel(bool ofDistrict)
{
    ClearAlignGrid(ui->GV);
    const QString district = ui->lblDruckKreis->text();
    const std::vector<ChoiceEntry> clubs = !ofDistrict ? MasterClubs() : district.isEmpty() ? std::vector<ChoiceEntry>{} : MasterClubs(district);
    // Header plus one row per club, but at least two rows: five clubs give 6, no clubs give 2.
    ui->GV->setRowCount(qMax(2, int(clubs.size()) + 1));
    for (int i = 0; i < int(clubs.size()); ++i) {
        ui->GV->setCell(0, i + 1, clubs[size_t(i)].value);
        ui->GV->setCell(1, i + 1, clubs[size_t(i)].text);
        // As the colour is the mark, each row filled starts unmarked, whatever club stood there
        // before.
        for (int c = 0; c < 2; ++c)
            ui->GV->setCellColor(c, i + 1, QColor());
    }
}

// A second press closes the panel and, through hideClubPanel(), also drops the marks. Opening
// always starts from a fresh list.
void TSRAnsetzung::toggleClubPanel(bool ofDistrict)
{
    if (ui->pnlVereinauswahl->isVisible()) {
        hideClubPanel();
        return;
    }
    fillClubPanel(ofDistrict);
    focusBackWhenHidden(ui->pnlVereinauswahl);
    ui->pnlVereinauswahl->show();
}

// Hiding clears the marks as well, so anything that needs them must read them before this call.
void TSRAnsetzung::hideClubPanel()
{
    for (int r = 1; r < ui->GV->rowCount(); ++r)
        for (int c = 0; c < 2; ++c)
            ui->GV->setCellColor(c, r, QColor());
    ui->pnlVereinauswahl->hide();
}

PrintPeriod TSRAnsetzung::printPeriod() const
{
    // Index 1 takes the two date fields; any other result, no choice included, takes the season.
    if (radioItemIndex(ui->chkEinsatzStaffelZeit) == 1)
        return GivenPeriod(ui->edDruckDatVon->date(), ui->edDruckDatBis->date());
    return SeasonPeriod(ui->cmbSpielzeit1->currentText());
}

void TSRAnsetzung::btnEinsatzDruckenClick()
{
    OverviewSettings s;
    // The radios are tested one after the other, and when none of the three is set the print
    // covers all referees.
    s.choice = ui->chkDruckSchiriKreis->isChecked()    ? OverviewChoice::District
               : ui->chkDruckSchiriVerein->isChecked() ? OverviewChoice::Club
               : ui->chkDruckSchiri->isChecked()       ? OverviewChoice::Referee
                                                       : OverviewChoice::All;
    s.newPage = ui->chkNeueSeite->isChecked();
    s.clubPanelOpen = ui->pnlVereinauswahl->isVisible();
    s.clubKey = ui->lblDruckVerein->text();
    s.districtKey = ui->lblDruckKreis->text();
    s.refereeKey = ui->lblDruckSchiri->text();
    s.endText = OverviewEndText(ui->Memo1->toPlainText());
    // Marks and panel state are collected before the prints, because hideClubPanel() at the end
    // removes both.
    QStringList marked;
    for (int r = 1; r < ui->GV->rowCount(); ++r)
        if (ui->GV->cellColor(0, r) == colours::lightYellow())
            marked << ui->GV->cell(0, r);
    const PrintPeriod period = printPeriod();
    s.periodText = period.text;
    // A radio group without a choice can give a negative index; qMax turns that into the first
    // option before the cast.
    const ServedAs as = ServedAs(qMax(0, radioItemIndex(ui->chkEinsatzAls)));
    // Each print's progress covers its rows, gathered after the click.
    for (const QString& club : OverviewRuns(s, marked))
        runReport(OverviewRequest(s, club), this, [&] {
            WaitCursor wait;
            DropAppointmentPrintTables();
            FillOverviewTable(period, as);
            return true;
        });
    hideClubPanel();
}

void TSRAnsetzung::btnDruckEinsatzStaffelClick()
{
    const PrintPeriod period = printPeriod();
    const ServedAs as = ServedAs(qMax(0, radioItemIndex(ui->chkEinsatzAls)));
    // The title text and the rows come from the same period and role, read once before the report
    // starts, so the two cannot differ.
    runReport(DivisionRequest(period.text, as), this, [&] {
        WaitCursor wait;
        DropAppointmentPrintTables();
        FillDivisionTable(period, as);
        return true;
    });
}

void TSRAnsetzung::btnDruckEinsatzVereinClick()
{
    const PrintPeriod period = printPeriod();
    const ServedAs as = ServedAs(qMax(0, radioItemIndex(ui->chkEinsatzAls)));
    // Home or away is an extra choice of the club print and goes into both the request and the
    // table.
    const HomeAway which = HomeAway(qMax(0, radioItemIndex(ui->chkSREinsatzHeimAusw)));
    runReport(ClubRequest(period.text, as, which), this, [&] {
        WaitCursor wait;
        DropAppointmentPrintTables();
        FillClubTable(period, as, which);
        return true;
    });
}

void TSRAnsetzung::btnDruckDatenblattClick()
{
    // The referee of the visible page; on the print page every referee.
    QString number;
    QWidget* page = ui->PageControl1->currentWidget();
    // m_candRow counts from 1 because of the grid header, while the rows count from 0: candidate
    // row 3 reads rows[2]. Without a chosen row the number stays empty, the same value the print
    // page passes.
    if (page == ui->TabAnsetzung && m_candRow >= 1)
        number = m_candidates.rows[size_t(m_candRow - 1)].cells[CNr];
    else if (page == ui->TabAusfall && ui->GA->currentRow() >= 1)
        number = ui->GA->cell(1, ui->GA->currentRow());
    else if (page == ui->TabSchiri)
        number = ui->lblSRNr->text();
    runReport(DataSheetRequest(number), this);
}

// Unlike the overview prints, the table is filled before runReport() and dropped after it, so it
// must stay in place while the report runs. The inner block ends the wait cursor before the report
// starts.
void TSRAnsetzung::btnAusfallUebDruckenClick()
{
    const int year = ui->cmbJahr->currentText().toInt();
    const int month = ui->cmbMonat->currentIndex() + 1;
    if (year <= 0 || month < 1)
        return;
    {
        WaitCursor wait;
        FillMonthTable(year, month);
    }
    runReport(MonthRequest(year, month), this);
    DropAppointmentPrintTables();
}

void TSRAnsetzung::btnAusfallListeDruckenClick()
{
    {
        WaitCursor wait;
        // Today's date is passed in along with the "aktuell" flag, so the fill does not have to
        // ask for the date itself.
        FillAbsenceListTable(AbsenceOrder(qMax(0, radioItemIndex(ui->chkAusfallSort))), ui->chkListeAktuell->isChecked(), QDate::currentDate());
    }
    runReport(AbsenceListRequest(), this);
    DropAppointmentPrintTables();
}

} // namespace vnx::ui
