/*
 * Lists the pass requests of the current plan in a grid and lets the user change, delete and print
 * them. m_rows holds the list as loaded, m_current the index shown; request i stands in grid row i
 * + 1. A changed box or date goes into m_rows, from there into the grid, and
 * AnforderungenSpeichern hands over the whole list: a box does so at once, a date leaves it to a
 * later store. m_shownStored keeps the grid as last read or stored and tells the close whether
 * something is left to write.
 */
#include "reports/ui/TBerichtAnford.h"
#include "core/Routines.h"
#include "reports/ui/Guarded.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"
#include "platform/ui/Commands.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/TStringAlignGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/ui/FitText.h"
#include "reports/ui/TBerichtStart.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vnx::ui {

namespace {

// The order is shared with the captions given to SetUpPickList and with the list in setCells,
// which fills the columns by position: a new column needs its place in all three. From ColPassNr
// on (8 to 11) the columns are hidden.
enum Col { ColSpiel, ColSpieler, ColVerein, ColDatum, ColFrist, ColPass, ColBild, ColErledigt, ColPassNr, ColPlan, ColSpielNr, ColSlot, ColCount };

QString cellDate(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString yes(bool b)
{
    return b ? QStringLiteral("ja") : QString();
}

} // namespace

// The order at the end matters: the choice is set and the list loaded before the signals are
// connected, so filling the window for the first time starts no second load and no store.
TBerichtAnford::TBerichtAnford(ReportSideHost* host, QWidget* parent)
    : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("TBerichtAnford"));
    setWindowTitle(QStringLiteral("Übersicht Passanforderungen"));
    setProperty("helpContext", 410);
    resize(920, 560);

    Grid = new TStringAlignGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    SetUpPickList(Grid, {QStringLiteral("Spiel-Nr."), QStringLiteral("Spieler"), QStringLiteral("Verein"), QStringLiteral("Datum"), QStringLiteral("Frist"),
                         QStringLiteral("Pass fehlt"), QStringLiteral("Bild fehlt"), QStringLiteral("erledigt"), QStringLiteral("SpielerNr"), {}, {}, {}});
    for (int c = ColPassNr; c < ColCount; ++c)
        Grid->setColumnHidden(c, true);
    Grid->setColumnWidth(ColSpiel, 65);
    Grid->setColumnWidth(ColSpieler, 180);
    Grid->setColumnWidth(ColVerein, 170);
    for (int c : {ColPass, ColBild, ColErledigt})
        Grid->setColumnWidth(c, Grid->fontMetrics().horizontalAdvance(QStringLiteral("Pass fehlt")) + 14);
    Grid->setColumnWidth(ColDatum, dateColumnWidth(Grid));
    Grid->setColumnWidth(ColFrist, dateColumnWidth(Grid));

    chkAuswahl = new QGroupBox(QStringLiteral("Auswahl"), this);
    chkAuswahl->setObjectName(QStringLiteral("chkAuswahl"));
    auto* choice = new QVBoxLayout(chkAuswahl);
    // The position of a caption is cast to reports::RequestSelection when the list is loaded, so
    // the order here must follow the values of that enum.
    const QStringList items{QStringLiteral("  alle"), QStringLiteral("  erledigte"), QStringLiteral("  nicht erledigte")};
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], chkAuswahl);
        b->setObjectName(QStringLiteral("chkAuswahl_%1").arg(i));
        choice->addWidget(b);
    }

    auto* detail = new QGridLayout;
    const auto field = [&](const char* name, const QString& caption, int row) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        detail->addWidget(new QLabel(caption, this), row, 0);
        detail->addWidget(e, row, 1);
        return e;
    };
    edSpieler = field("edSpieler", QStringLiteral("Spieler"), 0);
    edPassnummer = field("edPassnummer", QStringLiteral("Passnummer"), 1);
    edVerein = field("edVerein", QStringLiteral("Verein"), 2);
    edStaffel = field("edStaffel", QStringLiteral("Staffel"), 3);
    edDatum = new OptionalDateEdit(this);
    edDatum->setObjectName(QStringLiteral("edDatum"));
    edFrist = new OptionalDateEdit(this);
    edFrist->setObjectName(QStringLiteral("edFrist"));
    detail->addWidget(new QLabel(QStringLiteral("Datum"), this), 0, 2);
    detail->addWidget(edDatum, 0, 3);
    detail->addWidget(new QLabel(QStringLiteral("Frist"), this), 1, 2);
    detail->addWidget(edFrist, 1, 3);
    const auto box = [&](const char* name, const QString& caption, int row) {
        auto* b = new QCheckBox(caption, this);
        b->setObjectName(QLatin1String(name));
        detail->addWidget(b, row, 2, 1, 2);
        return b;
    };
    chkPass = box("chkPass", QStringLiteral("fehlender Spielerpass"), 2);
    chkBild = box("chkBild", QStringLiteral("fehlendes Bild im Spielerpass"), 3);
    chkErledigt = box("chkErledigt", QStringLiteral("erledigt"), 4);

    auto* bar = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& text, const QString& hint) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        // Otherwise Enter in one of the fields could press a button of the dialog.
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    btnLoeschen = button("btnLoeschen", QStringLiteral("löschen"), QStringLiteral("markierte Passanforderung löschen"));
    QPushButton* druck = button("btnDruck", QStringLiteral("drucken"), QStringLiteral("drucken"));
    bar->addStretch();
    QPushButton* ende = button("btnEnde", QStringLiteral("beenden"), QStringLiteral("beenden"));
    nameCommand(btnLoeschen, Command::Deletes);
    nameCommand(druck, Command::Prints);
    nameCommand(ende, Command::Ends);

    auto* lower = new QHBoxLayout;
    lower->addWidget(chkAuswahl);
    lower->addLayout(detail, 1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Grid, 1);
    main->addLayout(lower);
    main->addLayout(bar);

    // FormCreate: the repair, no print table left over, then every request.
    guarded([] {
        reports::ErledigtReparieren();
        db::dropScratchTable(Global().TempFilesDir, QStringLiteral("Temp"));
    });
    setRadioItemIndex(chkAuswahl, 0);
    AnforderungenLaden();
    onRadioItemChosen(chkAuswahl, this, [this](int) { AnforderungenLaden(); });

    connect(Grid, &QTableWidget::cellClicked, this, [this](int row, int) { showRow(row - 1); });
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row, int) { showRow(row - 1); });
    // stateChanged also comes when code sets a box, which is why showRow raises m_showing around
    // its setChecked calls.
    for (QCheckBox* b : {chkPass, chkBild, chkErledigt})
        connect(b, &QCheckBox::stateChanged, this, [this, b] { boxChanged(b); });
    connect(edDatum, &OptionalDateEdit::dateChanged, this, [this] { dateChanged(false); });
    connect(edFrist, &OptionalDateEdit::dateChanged, this, [this] { dateChanged(true); });
    connect(btnLoeschen, &QPushButton::clicked, this, [this] { btnLoeschenClick(); });
    connect(druck, &QPushButton::clicked, this, [this] { btnDruckClick(); });
    connect(ende, &QPushButton::clicked, this, &QDialog::reject);
    askBeforeClosingStores(this, {[this] { return shownValues({Grid}) != m_shownStored; }, [this] { m_dropTyped = true; }, {}});
}

void TBerichtAnford::AnforderungenLaden()
{
    SetRedraw(Grid, true);
    ClearAlignGrid(Grid);
    // Requests entered in the report are in the table before the list is read. Only once: the
    // report cannot change while this window is open, and storing its side again would put its
    // older marks over what was written back here. A side unchanged since its load or store has
    // nothing to bring and is not written again.
    if (m_host && !m_hostStored) {
        if (m_host->sideChanged())
            m_host->BerichtSpeichern();
        m_hostStored = true;
    }
    const GlobalContext& g = Global();
    const QStringList names = PlanClubNames();
    const int choice = std::max(0, radioItemIndex(chkAuswahl));
    // Emptied before the read: a read that fails leaves an empty list, and m_current no longer
    // points into the old one.
    m_rows.clear();
    m_current = -1;
    guarded([&] { m_rows = reports::AnforderungenLaden(g.CurrentPlanID, reports::RequestSelection(choice), names); });
    // One row more than there are requests, for the captions, and at least two: 3 requests give 4
    // rows, none gives 2 with a blank one under the captions.
    Grid->setRowCount(std::max<int>(2, int(m_rows.size()) + 1));
    for (int i = 0; i < int(m_rows.size()); ++i)
        setCells(i);
    btnLoeschen->setEnabled(!m_rows.empty());
    SetRedraw(Grid, false);
    showRow(m_rows.empty() ? -1 : 0);
    m_shownStored = shownValues({Grid});
}

// Writes request i over its whole grid row. It has to follow a change in m_rows, since the close
// looks for unsaved changes in the grid and not in m_rows.
void TBerichtAnford::setCells(int i)
{
    const reports::PassRequestRow& r = m_rows[size_t(i)];
    const QStringList cells{r.anzeige,  r.spieler, r.verein,     cellDate(r.datum),          cellDate(r.frist), yes(r.pass), yes(r.bild),
                            r.erledigt ? QStringLiteral("ja") : QStringLiteral("nein"), r.passnummer, r.planName,        QString::number(r.spielNr),
                            QString::number(r.slot)};
    for (int c = 0; c < ColCount; ++c)
        Grid->setCell(c, i + 1, cells[c]);
}

// Copies a request into the fields. An index outside the list, such as -1 from a click on the
// captions, leaves no current request, and boxChanged and dateChanged then return at once.
void TBerichtAnford::showRow(int index)
{
    if (index < 0 || index >= int(m_rows.size())) {
        m_current = -1;
        for (QLineEdit* e : {edSpieler, edPassnummer, edVerein, edStaffel})
            e->clear();
        return;
    }
    m_current = index;
    // Selecting the row can move the current cell, which comes back here through
    // currentCellChanged; on that second pass the row already fits and the recursion ends.
    if (Grid->currentRow() != index + 1)
        Grid->selectRow(index + 1);
    const reports::PassRequestRow& r = m_rows[size_t(index)];
    edSpieler->setText(r.spieler);
    edPassnummer->setText(r.passnummer);
    edVerein->setText(r.verein);
    edStaffel->setText(r.planName);
    // m_current is set by now, so a signal from these two fields gets as far as dateChanged. It
    // reads only the field that changed and so puts the row's own date back into the row.
    edDatum->setDate(r.datum);
    edFrist->setDate(r.frist);
    m_showing = true;
    chkPass->setChecked(r.pass);
    chkBild->setChecked(r.bild);
    chkErledigt->setChecked(r.erledigt);
    m_showing = false;
}

void TBerichtAnford::boxChanged(QCheckBox* box)
{
    // Showing a row sets its boxes to what it holds: a move writes nothing.
    if (m_current < 0 || m_showing)
        return;
    reports::PassRequestRow& r = m_rows[size_t(m_current)];
    if (box == chkPass)
        r.pass = box->isChecked();
    else if (box == chkBild)
        r.bild = box->isChecked();
    else
        r.erledigt = box->isChecked();
    setCells(m_current);
    // A box set while the row is shown again is written by the change that showed it.
    if (m_inBoxChange)
        return;
    m_inBoxChange = true;
    AnforderungenSpeichern();
    showRow(m_current);
    m_inBoxChange = false;
}

// Takes a valid date into the row and the grid; nothing is stored here. Text that is neither a
// valid date nor empty leaves the row's value as it is.
void TBerichtAnford::dateChanged(bool deadline)
{
    if (m_current < 0)
        return;
    reports::PassRequestRow& r = m_rows[size_t(m_current)];
    OptionalDateEdit* edit = deadline ? edFrist : edDatum;
    QDate& value = deadline ? r.frist : r.datum;
    const QDate d = edit->date();
    if (d.isValid())
        value = d;
    else if (value.isValid() && edit->isEmpty())
        edit->setDate(value); // an emptied field gets the row's date back
    setCells(m_current);
}

void TBerichtAnford::AnforderungenSpeichern()
{
    guarded([&] {
        reports::AnforderungenSpeichern(Global().CurrentPlanID, m_rows);
        // Inside the guard and after the store: when the store throws, the old snapshot stays and
        // the close still finds a difference to write.
        m_shownStored = shownValues({Grid});
    });
}

void TBerichtAnford::btnLoeschenClick()
{
    if (m_current < 0)
        return;
    const reports::PassRequestRow r = m_rows[size_t(m_current)];
    // The delete names the request by match number and pass number, so a row without a match
    // number is left alone.
    if (r.spielNr <= 0)
        return;
    const int plan = Global().CurrentPlanID;
    guarded([&] { reports::AnforderungLoeschen(plan, r.spielNr, r.passnummer); });
    // The report shows this match and side: its marks go at once.
    if (m_host) {
        const reports::SideKey shown = m_host->shownSide();
        if (shown.planId == plan && shown.spielNr == r.spielNr && shown.slot == r.slot)
            m_host->BerichtLaden();
    }
    // Reads the list again, which also moves the display to its first request.
    AnforderungenLaden();
}

void TBerichtAnford::btnDruckClick()
{
    if (m_rows.empty()) {
        dialogs().error(QStringLiteral("Keine Daten vorhanden !"), QStringLiteral("Drucken"));
        return;
    }
    // Dates changed since the last store are written first, so that the requests are stored as
    // they are printed.
    AnforderungenSpeichern();
    const GlobalContext& g = Global();
    report::ReportRequest req;
    // Set as the last step under the guard: a failure while the data is prepared leaves it false
    // and no report is run. The wait cursor lives only in that block and is gone before the report
    // starts.
    bool ok = false;
    guarded([&] {
        WaitCursor wait;
        req = reports::AnforderungenDruck(g.TempFilesDir, m_rows, g.CurrentPlanName, g.CurrentSeason);
        ok = true;
    });
    if (ok)
        runReport(req, this);
}

// Accepting and rejecting the dialog both end here, and m_closing makes the final work run once.
// Changes are stored first, then the repair runs, and the report is reloaded last so that it reads
// the result of both. Dropping the changes at the close concerns dates only, because a changed box
// has already started a store of its own.
void TBerichtAnford::done(int r)
{
    if (!m_closing) {
        m_closing = true;
        // Only requests changed since their load or store are written.
        if (!m_dropTyped && shownValues({Grid}) != m_shownStored)
            AnforderungenSpeichern();
        guarded([] {
            reports::ErledigtReparieren();
            db::dropScratchTable(Global().TempFilesDir, QStringLiteral("Temp"));
        });
        if (m_host)
            m_host->BerichtLaden();
    }
    QDialog::done(r);
}

} // namespace vnx::ui
