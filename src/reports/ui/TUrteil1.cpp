/*
 * Lists judgments or fines by season, division, club, state and sort order, hands a chosen number
 * back to the editor that opened it and starts three prints. The selection runs downwards: a new
 * season refills the divisions and clubs, a new division refills the clubs, and both end in
 * Anzeige, which reads the rows into m_rows, the grid and the scratch copy. filter() turns the
 * controls into one query value that lists and prints share. A grid row belongs to the record one
 * place lower in m_rows, so grid and vector are filled together.
 */
#include "reports/ui/TUrteil1.h"
#include "reports/ui/Guarded.h"
#include "reports/ui/FitText.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"
#include "platform/ui/Commands.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/TStringAlignGrid.h"
#include "platform/ui/WaitCursor.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vnx::ui {

namespace {

// Builds a framed group of radio buttons in the order of items; button i gets the object name
// "name_i", for example chkSort_0. The caller later reads the choice as that index, so the order
// of the texts is part of the query's meaning.
QGroupBox* radioGroup(QWidget* parent, const char* name, const QString& title, const QStringList& items)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QLatin1String(name));
    auto* l = new QVBoxLayout(g);
    for (int i = 0; i < items.size(); ++i) {
        auto* rb = new QRadioButton(items[i], g);
        rb->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        l->addWidget(rb);
    }
    // The first item is chosen here, before the constructor connects a handler to the group, so
    // building it cannot start a query.
    setRadioItemIndex(g, 0);
    return g;
}

} // namespace

// Builds the controls, runs the first query, then connects the handlers. The kind is fixed for the
// life of the window and decides the headings, the filters that can be used and which calls fetch
// the data.
TUrteil1::TUrteil1(bool judgmentMode, OpenFn openInEditor, QWidget* parent)
    : QDialog(parent), m_judgment(judgmentMode), m_open(std::move(openInEditor))
{
    setObjectName(QStringLiteral("TUrteil1"));
    setWindowTitle(QStringLiteral("Urteile / Ordnungsgelder"));
    setProperty("helpContext", m_judgment ? 600 : 610);
    resize(1000, 640);

    auto* title = new QLabel(m_judgment ? QStringLiteral("Urteile") : QStringLiteral("Ordnungsgelder"), this);
    title->setObjectName(QStringLiteral("lblTitel"));
    QFont f = title->font();
    f.setPointSize(14);
    f.setBold(true);
    title->setFont(f);

    cmbSpielzeit = new QComboBox(this);
    cmbSpielzeit->setObjectName(QStringLiteral("cmbSpielzeit"));
    cmbStaffel = new QComboBox(this);
    cmbStaffel->setObjectName(QStringLiteral("cmbStaffel"));
    cmbVerein = new QComboBox(this);
    cmbVerein->setObjectName(QStringLiteral("cmbVerein"));
    chkAnzeige = radioGroup(this, "chkAnzeige", QStringLiteral(" Auswahl "), {QStringLiteral("alle"), QStringLiteral("erledigte"), QStringLiteral("nicht erledigte")});
    chkSort = radioGroup(this, "chkSort", QStringLiteral(" Sortierung "),
                         {QStringLiteral("Datum"), QStringLiteral("Nummer"), QStringLiteral("Staffel"), QStringLiteral("Verein"), QStringLiteral("Spieler")});

    LstUrteile = new TStringAlignGrid(this);
    LstUrteile->setObjectName(QStringLiteral("LstUrteile"));
    LstUrteile->setColumnCount(10);
    LstUrteile->setRowCount(2);
    LstUrteile->setFixedRows(1);
    // The headings are ordinary cells of fixed row 0, since Qt's own header is hidden further
    // down. In fine mode columns 6 to 8 keep blank headings, and Anzeige leaves their cells unset.
    const QStringList heads{QString(), QStringLiteral("U-Nummer"), QStringLiteral("Datum"), QStringLiteral("Staffel"), QStringLiteral("Verein"),
                            QStringLiteral("Spieler"), m_judgment ? QStringLiteral("Sperre von") : QString(), m_judgment ? QStringLiteral("Sperre bis") : QString(),
                            m_judgment ? QStringLiteral("Spiele") : QString(), QString()};
    for (int c = 0; c < heads.size(); ++c)
        LstUrteile->setCell(c, 0, heads[c]);
    // Columns 0 and 9 carry the record's lfdNr and planId out of sight; column 0 also tells a
    // filled row from the blank one.
    LstUrteile->setColumnHidden(0, true);
    LstUrteile->setColumnHidden(9, true);
    LstUrteile->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LstUrteile->setSelectionBehavior(QAbstractItemView::SelectRows);
    LstUrteile->setSelectionMode(QAbstractItemView::SingleSelection);
    LstUrteile->verticalHeader()->hide();
    LstUrteile->horizontalHeader()->hide();
    const int widths[] = {0, 100, 80, 160, 160, 170, 80, 80, 50, 0};
    for (int c = 1; c < 9; ++c)
        LstUrteile->setColumnWidth(c, widths[c]);
    // The fixed widths are minimums for the date columns: with a date width of 95, column 2 grows
    // from 80 to 95, while a date width of 70 leaves it at 80.
    for (int c : {2, 6, 7})
        LstUrteile->setColumnWidth(c, std::max(widths[c], dateColumnWidth(LstUrteile)));

    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Without this, Enter anywhere in the dialog could press one of the buttons, because
        // QDialog makes its push buttons auto-default.
        b->setAutoDefault(false);
        return b;
    };
    auto* btnOeffnen = button("btnUrteilOeffnen", QStringLiteral("zur Bearbeitung öffnen"));
    auto* btnUebersicht = button("btnUrteilDrucken", QStringLiteral("Übersicht drucken"));
    auto* btnDrucken = button("btnDrucken", QStringLiteral("drucken"));
    auto* btnEnde = button("btnUrteilAbbrechen", QStringLiteral("beenden"));
    nameCommand(btnUebersicht, Command::Prints);
    nameCommand(btnDrucken, Command::Prints);
    nameCommand(btnEnde, Command::Ends);

    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("Spielzeit"), this), 0, 0);
    filters->addWidget(cmbSpielzeit, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("Staffel"), this), 1, 0);
    filters->addWidget(cmbStaffel, 1, 1);
    filters->addWidget(new QLabel(QStringLiteral("Verein"), this), 2, 0);
    filters->addWidget(cmbVerein, 2, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(filters, 2);
    top->addWidget(chkAnzeige);
    top->addWidget(chkSort);
    // The commands below the list they act on, so Tab reaches them in reading order.
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnOeffnen, btnUebersicht, btnDrucken})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnEnde);
    auto* main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(top);
    main->addWidget(LstUrteile, 1);
    main->addLayout(buttons);

    // Opening.
    chkAnzeige->setVisible(m_judgment);
    // Fines are not filtered by division, so the box is locked; filter() leaves the division empty
    // in that mode as well.
    cmbStaffel->setEnabled(m_judgment);
    guarded([&] {
        cmbSpielzeit->addItem(QStringLiteral("alle Spielzeiten"));
        cmbSpielzeit->addItems(reports::OverviewSeasons());
        // Entry 0 is "alle Spielzeiten"; entry 1, the first season delivered, is the starting
        // choice. Without seasons the window starts on all of them.
        if (cmbSpielzeit->count() > 1)
            cmbSpielzeit->setCurrentIndex(1);
        // Selecting an entry in code does not emit activated, so the first fill has to be called
        // by hand.
        cmbSpielzeitClick();
    });

    connect(cmbSpielzeit, &QComboBox::activated, this, [this] { guarded([this] { cmbSpielzeitClick(); }); });
    connect(cmbStaffel, &QComboBox::activated, this, [this] { guarded([this] { cmbStaffelClick(); }); });
    connect(cmbVerein, &QComboBox::activated, this, [this] { guarded([this] { Anzeige(); }); });
    onRadioItemChosen(chkAnzeige, this, [this](int) { guarded([this] { Anzeige(); }); });
    onRadioItemChosen(chkSort, this, [this](int) { guarded([this] { Anzeige(); }); });
    connect(btnOeffnen, &QPushButton::clicked, this, [this] { btnUrteilOeffnenClick(); });
    // A double click or Enter opens the judgment, as "öffnen" does.
    actOnRows(LstUrteile, {.doubleClick = [this](int, int) { btnUrteilOeffnenClick(); }});
    connect(btnUebersicht, &QPushButton::clicked, this, [this] { guarded([this] { btnUrteilDruckenClick(); }); });
    connect(btnDrucken, &QPushButton::clicked, this, [this] { guarded([this] { btnDruckenClick(); }); });
    connect(btnEnde, &QPushButton::clicked, this, [this] { close(); });
}

// Collects the controls into one query. Index 0 of every combo box is its "alle" entry and gives
// an empty string, as does an empty box with index -1.
reports::OverviewFilter TUrteil1::filter() const
{
    reports::OverviewFilter f;
    f.judgments = m_judgment;
    f.season = cmbSpielzeit->currentIndex() > 0 ? cmbSpielzeit->currentText() : QString();
    f.division = m_judgment && cmbStaffel->currentIndex() > 0 ? cmbStaffel->currentText() : QString();
    f.club = cmbVerein->currentIndex() > 0 ? cmbVerein->currentText() : QString();
    // A group without a chosen button would give a negative index; it counts as item 0, "alle"
    // here and "Datum" for the sort order.
    f.selection = m_judgment ? std::max(0, radioItemIndex(chkAnzeige)) : 0;
    f.sort = std::max(0, radioItemIndex(chkSort));
    return f;
}

// Refills the boxes that depend on the season and shows the list. With judgments the club list
// depends on the division too, so cmbStaffelClick finishes the job; fines fill the clubs here.
void TUrteil1::cmbSpielzeitClick()
{
    const reports::OverviewFilter f = filter();
    cmbStaffel->clear();
    cmbStaffel->addItem(m_judgment ? QStringLiteral("alle Urteile") : QStringLiteral("alle Ordnungsgelder"));
    cmbStaffel->addItems(reports::OverviewDivisions(m_judgment, f.season));
    cmbStaffel->setCurrentIndex(0);
    if (m_judgment) {
        cmbStaffelClick();
        return;
    }
    cmbVerein->clear();
    cmbVerein->addItem(QStringLiteral("alle Vereine"));
    // filter() is read after the box was emptied and given its "alle" entry, so the club chosen
    // before no longer narrows the new club list.
    cmbVerein->addItems(reports::OverviewClubs(filter()));
    cmbVerein->setCurrentIndex(0);
    Anzeige();
}

void TUrteil1::cmbStaffelClick()
{
    reports::OverviewFilter f = filter();
    // This filter was read while the old club was still selected. Left in, it would restrict the
    // new club list to the club being replaced.
    f.club.clear();
    cmbVerein->clear();
    cmbVerein->addItem(QStringLiteral("alle Vereine"));
    cmbVerein->addItems(reports::OverviewClubs(f));
    cmbVerein->setCurrentIndex(0);
    Anzeige();
}

// Runs the query and rebuilds everything derived from it. Every filter or sort handler ends here,
// and the overview print calls it afterwards too.
void TUrteil1::Anzeige()
{
    WaitCursor wait;
    SetRedraw(LstUrteile, true);
    m_rows = reports::OverviewList(filter());
    // The scratch copy is written from the same rows as the grid, so a print that reads it matches
    // the list on screen.
    reports::OverviewScratch(m_rows);
    LstUrteile->clearBelowHeader();
    // One row is the header and at least one more remains: no records give 2 rows, five records
    // give 6.
    LstUrteile->setRowCount(std::max<int>(2, int(m_rows.size()) + 1));
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const reports::UrteilRecord& r = m_rows[size_t(i)].rec;
        const int row = i + 1;
        // Row i + 1 shows m_rows[i]; the non-empty number in column 0 is what
        // btnUrteilOeffnenClick checks before opening a row.
        LstUrteile->setCell(0, row, QString::number(r.lfdNr));
        LstUrteile->setCell(1, row, r.uNummer);
        LstUrteile->setCell(2, row, reports::ListDate(r.uDatum));
        LstUrteile->setCell(3, row, r.staffel);
        LstUrteile->setCell(4, row, r.verein);
        LstUrteile->setCell(5, row, r.spielerName);
        if (m_judgment) {
            LstUrteile->setCell(6, row, reports::ListDate(r.sperreVon));
            LstUrteile->setCell(7, row, reports::ListDate(r.sperreBis));
            LstUrteile->setCell(8, row, QString::number(r.sperreSpiele));
        }
        LstUrteile->setCell(9, row, QString::number(r.planId));
    }
    SetRedraw(LstUrteile, false);
}

// Ignores the header, a missing selection and the blank row of an empty list. The number is passed
// to the editor's callback while this window is still open; afterwards the window closes.
void TUrteil1::btnUrteilOeffnenClick()
{
    const int row = LstUrteile->currentRow();
    if (row < 1 || LstUrteile->cell(0, row).isEmpty())
        return;
    const QString nr = LstUrteile->cell(1, row);
    if (m_open)
        m_open(nr);
    close();
}

// Prints the list as shown. A missing report file ends the call before the scratch table is
// touched, so the list stays as it was.
void TUrteil1::btnUrteilDruckenClick()
{
    if (!QFileInfo::exists(report::reportFile(QStringLiteral("VNX_UebUrteil.RPT")))) {
        dialogs().error(QStringLiteral("Die Druckdatei \"VNX_UEBURTEIL.RPT\" wurde nicht gefunden !"), QStringLiteral("Urteile drucken"));
        return;
    }
    // The scratch table goes first, then the print table is built from m_rows. Because of this
    // drop, Anzeige must run at the end to restore the copy the other prints read.
    db::dropScratchTable(Global().TempFilesDir, QStringLiteral("Temp"));
    if (!m_rows.empty()) {
        reports::OverviewPrintTable(m_rows, m_judgment);
        runReport(reports::OverviewDruck(filter()), this);
    }
    Anzeige();
}

// Prints the single judgments or fines for the current filter, using the scratch data left by the
// last Anzeige.
void TUrteil1::btnDruckenClick()
{
    const reports::OverviewFilter f = filter();
    runReport(m_judgment ? reports::UrteileDruck(f) : reports::OrdGeldDruck(f), this);
}

// Qt's close and Escape both arrive here through reject, so the scratch table is dropped whichever
// way the window ends. A database error must not keep the window open.
void TUrteil1::done(int r)
{
    try {
        db::dropScratchTable(Global().TempFilesDir, QStringLiteral("Temp"));
    } catch (const db::DbError&) {
        // nothing to keep
    }
    QDialog::done(r);
}

// QObject deletes the child widgets after this class's members are gone. The lambdas were
// connected with this as context, so disconnecting each child from it stops late signals from
// reaching dead members.
TUrteil1::~TUrteil1()
{
    // Children destroyed after this body must not call back.
    for (QObject* c : findChildren<QObject*>())
        c->disconnect(this);
}

} // namespace vnx::ui
