/*
 * Shows a grid of referees by month for one season, where a press switches the attendance at a
 * training and a short text can be set, with side panels for cleaning up and printing. The
 * constructor builds the widgets, fills the boxes and then starts the chain from district to clubs
 * to display. The display loads m_rows, and grid row r always stands for m_rows[r - 1]; editing
 * and searching rely on this. On screen the cell colour is the attendance: a press flips it, and
 * storeCell() reads it back, saves it and updates m_rows. Work run through guarded() reports
 * database errors as a message.
 */
#include "referees/ui/TSRSchulung.h"

#include "core/Global.h"
#include "core/ui/TVLComboBox.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/Commands.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FoundRow.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/TStringAlignGrid.h"
#include "platform/ui/WaitCursor.h"
#include "referees/ui/RefereeControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vnx::ui {

using namespace referees;

namespace {

// The last column, behind the twelve months in columns 3 to 14. It is hidden and takes each row's
// search key; search() itself looks in m_rows.
constexpr int kSearchCol = 15;

// Item and key are added in pairs, so the key of item i is entry i of valueList(). An entry for
// everything, when wanted, comes first with the key "0". The first item ends up selected, or none
// when the box is empty.
void fillKeyed(TVLComboBox* box, const std::vector<KeyedItem>& items, bool withAll, const QString& allText)
{
    box->clear();
    if (withAll) {
        box->addItem(allText);
        box->valueList() << QStringLiteral("0");
    }
    for (const KeyedItem& i : items) {
        box->addItem(i.text);
        box->valueList() << i.key;
    }
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

// Selects the item with this key. An empty or unknown key leaves the selection alone, so after
// fillKeyed() the first item stays chosen.
void chooseKey(TVLComboBox* box, const QString& key)
{
    if (key.isEmpty())
        return;
    const int i = int(box->ValueList().indexOf(key));
    if (i >= 0)
        box->setCurrentIndex(i);
}

} // namespace

TSRSchulung::TSRSchulung(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TSRSchulung"));
    setWindowTitle(QStringLiteral("Schulungen"));
    setProperty("helpContext", 385);
    // Must come first, because the fills below use the member widgets it creates.
    buildControls();
    guarded([this] {
        // While this flag is set cmbKreiseClick() and btnAnzeigeClick() return at once, so the
        // display is not loaded from half-filled boxes.
        m_filling = true;
        const QStringList seasons = TrainingSeasons();
        cmbSpielzeit->addItems(seasons);
        cmbSpielzeitDruck->addItems(seasons);
        cmbSpielzeit->setEnabled(!seasons.isEmpty());
        const std::vector<KeyedItem> districts = DistrictsWithReferees();
        fillKeyed(cmbKreise, districts, true, QStringLiteral("alle Kreise"));
        fillKeyed(cmbDruckKreise, districts, false, {});
        // When the own district is not in the list, the display stays on "alle Kreise" and the
        // print box on its first district.
        chooseKey(cmbKreise, Global().OwnDistrictNo);
        chooseKey(cmbDruckKreise, Global().OwnDistrictNo);
        m_filling = false;
        cmbSpielzeitDruckClick();
        // Needs m_filling to be false again. It fills the clubs and then loads the grid, so no
        // separate first display is needed.
        cmbKreiseClick();
    });
}

// Creates the widgets and connects them. Those used by other methods are kept in members, the rest
// in local variables; the parent widgets own and delete them all.
void TSRSchulung::buildControls()
{
    resize(1000, 700);
    auto* top = new QHBoxLayout;
    auto* btnDruck = button(this, "btnDruck", QStringLiteral("drucken"));
    auto* btnSchiriBereinigen = button(this, "btnSchiriBereinigen", QStringLiteral("bereinigen"), QStringLiteral("Schiedsrichterdaten bereinigen"));
    nameCommand(btnSchiriBereinigen, Command::Deletes);
    auto* btnHilfe = button(this, "btnHilfe", QStringLiteral("Hilfe"));
    auto* btnEnde = button(this, "btnEnde", QStringLiteral("beenden"));
    nameCommand(btnDruck, Command::Prints);
    nameCommand(btnEnde, Command::Ends);
    top->addWidget(btnDruck);
    top->addWidget(btnSchiriBereinigen);
    top->addStretch();
    top->addWidget(btnHilfe);
    top->addWidget(btnEnde);

    auto* sel = new QGridLayout;
    cmbSpielzeit = named(new QComboBox(this), "cmbSpielzeit");
    cmbKreise = named(new TVLComboBox(this), "cmbKreise");
    cmbVereine = named(new TVLComboBox(this), "cmbVereine");
    for (QComboBox* b : {static_cast<QComboBox*>(cmbKreise), static_cast<QComboBox*>(cmbVereine)}) {
        // The width follows the minimum length set below and not the longest entry, so long club
        // names do not widen the dialog.
        b->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        b->setMinimumContentsLength(18);
    }
    chkAktiv = named(new QCheckBox(QStringLiteral("nur aktive anzeigen"), this), "chkAktiv");
    chkAktiv->setChecked(true);
    auto* btnAnzeige = button(this, "btnAnzeige", QStringLiteral("Anzeige aktualisieren"));
    sel->addWidget(new QLabel(QStringLiteral("Spielzeit"), this), 0, 0);
    sel->addWidget(cmbSpielzeit, 1, 0);
    sel->addWidget(new QLabel(QStringLiteral("Kreis"), this), 0, 1);
    sel->addWidget(cmbKreise, 1, 1);
    sel->addWidget(new QLabel(QStringLiteral("Verein"), this), 0, 2);
    sel->addWidget(cmbVereine, 1, 2);
    sel->addWidget(chkAktiv, 1, 3);
    sel->addWidget(btnAnzeige, 1, 4);
    edSRSuchen = named(new QLineEdit(this), "edSRSuchen");
    edSRSuchen->setPlaceholderText(QStringLiteral("Schiedsrichter suchen"));
    edTxt = named(new QLineEdit(this), "edTxt");
    // setCellText() stores the text without checking its length, so this limit is what keeps a
    // typed text to 30 characters.
    edTxt->setMaxLength(30);
    auto* btnText = button(this, "btnText", QStringLiteral("Text übernehmen"));
    auto* btnTxtLoesch = button(this, "btnTxtLoesch", QStringLiteral("Text löschen"));
    nameCommand(btnTxtLoesch, Command::Deletes);
    sel->addWidget(new QLabel(QStringLiteral("Suchen"), this), 2, 0);
    sel->addWidget(edSRSuchen, 3, 0);
    sel->addWidget(new QLabel(QStringLiteral("Text des Monats"), this), 2, 1);
    sel->addWidget(edTxt, 3, 1, 1, 2);
    sel->addWidget(btnText, 3, 3);
    sel->addWidget(btnTxtLoesch, 3, 4);
    sel->setColumnStretch(5, 1);

    G = named(new TStringAlignGrid(this), "G");
    // Three fixed columns for the running number, name and referee number, twelve months and the
    // hidden search column.
    G->setColumnCount(16);
    G->setRowCount(2);
    G->setFixedRows(1);
    G->setFixedCols(3);
    // The months follow the season: July is column 3, January column 9 and June column 14.
    // ColumnOfMonth() and MonthOfColumn() must use the same order, or an attendance would stand
    // under the wrong heading.
    const QStringList heads{QStringLiteral("Nr"),  QStringLiteral("Schiedsrichter"), QStringLiteral("Nummer"), QStringLiteral("Jul"),
                            QStringLiteral("Aug"), QStringLiteral("Sep"),            QStringLiteral("Okt"),    QStringLiteral("Nov"),
                            QStringLiteral("Dez"), QStringLiteral("Jan"),            QStringLiteral("Feb"),    QStringLiteral("Mrz"),
                            QStringLiteral("Apr"), QStringLiteral("Mai"),            QStringLiteral("Jun"),    QString()};
    for (int c = 0; c < 16; ++c)
        G->setCell(c, 0, heads[c]);
    if (Global().SkinHeaderColor.isValid())
        G->setFixedColor(Global().SkinHeaderColor);
    G->setColumnHidden(kSearchCol, true);
    G->setColumnWidth(0, 40);
    G->setColumnWidth(1, 200);
    G->setColumnWidth(2, 70);
    for (int c = 3; c <= 14; ++c)
        G->setColumnWidth(c, 44);
    // Cells cannot be edited in place. Changes go through GMouseDown() or setCellText(), which
    // both save them through storeCell().
    G->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G->setSelectionMode(QAbstractItemView::SingleSelection);
    G->verticalHeader()->hide();
    G->verticalHeader()->setDefaultSectionSize(G->fontMetrics().height() + 6);
    // Stays disabled until btnAnzeigeClick() has found rows.
    G->setEnabled(false);
    // A press on a month cell, or Space on the current one, switches the attendance.
    actOnRows(G, {.click = [this](int r, int c) { guarded([this, r, c] { GMouseDown(r, c); }); }, .onPress = true});

    // Cleanup panel.
    PnlBereinigen = named(new QFrame(this), "PnlBereinigen");
    PnlBereinigen->setFrameShape(QFrame::Panel);
    PnlBereinigen->setFrameShadow(QFrame::Raised);
    {
        auto* v = new QVBoxLayout(PnlBereinigen);
        v->addWidget(heading(PnlBereinigen, QStringLiteral("Schiedsrichterdaten bereinigen")));
        auto* note = new QLabel(QStringLiteral("\"bereinigen\" löscht die in den Stammdaten nicht mehr gespeicherten Schiedsrichter aus den Schulungsdaten."),
                                PnlBereinigen);
        note->setWordWrap(true);
        v->addWidget(note);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Spielzeit"), PnlBereinigen));
        cmbSpielzeitLoesch = named(new QComboBox(PnlBereinigen), "cmbSpielzeitLoesch");
        row->addWidget(cmbSpielzeitLoesch, 1);
        v->addLayout(row);
        lblAnzahl = named(new QLabel(PnlBereinigen), "lblAnzahl");
        lblAnzahl->setWordWrap(true);
        v->addWidget(lblAnzahl);
        GS = makeGrid(PnlBereinigen, "GS", {QStringLiteral("Nummer"), QStringLiteral("Schiedsrichter")});
        // Marks are kept apart from the selection, so the selection is switched off and only the
        // marked rows count for the deletion.
        GS->setSelectionMode(QAbstractItemView::NoSelection);
        v->addWidget(GS, 1);
        auto* b1 = new QHBoxLayout;
        auto* btnAlleMarkieren = button(PnlBereinigen, "btnAlleMarkieren", QStringLiteral("alle markieren"), QStringLiteral("alle Schiedsrichter markieren"));
        auto* btnMarkLoesch = button(PnlBereinigen, "btnMarkLoesch", QStringLiteral("Markierung löschen"));
        nameCommand(btnMarkLoesch, Command::Deletes);
        b1->addWidget(btnAlleMarkieren);
        b1->addWidget(btnMarkLoesch);
        v->addLayout(b1);
        auto* b2 = new QHBoxLayout;
        btnBereinigen = button(PnlBereinigen, "btnBereinigen", QStringLiteral("bereinigen"), QStringLiteral("markierte Schiedsrichter aus Schulungsdaten löschen"));
        auto* btnSchliessen = button(PnlBereinigen, "btnSchliessen", QStringLiteral("schließen"));
        nameCommand(btnBereinigen, Command::Deletes);
        nameCommand(btnSchliessen, Command::Ends);
        b2->addWidget(btnBereinigen);
        b2->addWidget(btnSchliessen);
        v->addLayout(b2);
        // A referee is marked by a click or by Space.
        actOnRows(GS, {.click = [this](int r, int) {
                           // Passes over the header and the spare empty row at the end of the
                           // list.
                           if (r >= 1 && !GS->cell(0, r).isEmpty())
                               GS->setRowMarked(r, !GS->isRowMarked(r));
                       }});
        connect(btnAlleMarkieren, &QPushButton::clicked, this, [this] {
            for (int r = 1; r < GS->rowCount(); ++r)
                if (!GS->cell(0, r).isEmpty())
                    GS->setRowMarked(r, true);
        });
        connect(btnMarkLoesch, &QPushButton::clicked, this, [this] { GS->unmarkAll(); });
        connect(btnBereinigen, &QPushButton::clicked, this, [this] { guarded([this] { btnBereinigenClick(); }); });
        // Only hides the panel. The list and its marks may stay, because openCleanup() loads
        // everything again.
        connect(btnSchliessen, &QPushButton::clicked, PnlBereinigen, &QWidget::hide);
        // Another season gives another list of candidates, so it is reloaded and earlier marks are
        // lost.
        connect(cmbSpielzeitLoesch, &QComboBox::activated, this, [this] { guarded([this] { BereinigungsListeLaden(); }); });
    }
    PnlBereinigen->hide();

    // Print panel.
    PnlDruck = named(new QFrame(this), "PnlDruck");
    PnlDruck->setFrameShape(QFrame::Panel);
    PnlDruck->setFrameShadow(QFrame::Raised);
    {
        auto* v = new QVBoxLayout(PnlDruck);
        v->addWidget(heading(PnlDruck, QStringLiteral("drucken")));
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Spielzeit"), PnlDruck));
        cmbSpielzeitDruck = named(new QComboBox(PnlDruck), "cmbSpielzeitDruck");
        row->addWidget(cmbSpielzeitDruck, 1);
        v->addLayout(row);
        chkKomplett = named(new QRadioButton(QStringLiteral("vollständige Liste (alle Schiedsrichter alphabetisch)"), PnlDruck), "chkKomplett");
        chkKreis = named(new QRadioButton(QStringLiteral("Schiedsrichter eines Kreises"), PnlDruck), "chkKreis");
        chkVerein = named(new QRadioButton(QStringLiteral("Schiedsrichter eines Vereins"), PnlDruck), "chkVerein");
        // Radio buttons with the same parent exclude each other by default. The two groups
        // separate what is printed from how a district is sorted, so that each keeps a choice of
        // its own.
        auto* kind = new QButtonGroup(PnlDruck);
        for (QRadioButton* r : {chkKomplett, chkKreis, chkVerein})
            kind->addButton(r);
        chkKomplett->setChecked(true);
        cmbDruckKreise = named(new TVLComboBox(PnlDruck), "cmbDruckKreise");
        cmbDruckVerein = named(new TVLComboBox(PnlDruck), "cmbDruckVerein");
        chkSRAlle = named(new QRadioButton(QStringLiteral("alle Schiedsrichter alphabetisch"), PnlDruck), "chkSRAlle");
        chkSRGruppVerein = named(new QRadioButton(QStringLiteral("Schiedsrichter nach Vereinen gruppiert"), PnlDruck), "chkSRGruppVerein");
        auto* order = new QButtonGroup(PnlDruck);
        order->addButton(chkSRAlle);
        order->addButton(chkSRGruppVerein);
        chkSRAlle->setChecked(true);
        chkNeueSeite = named(new QCheckBox(QStringLiteral("neue Seite nach jedem Verein"), PnlDruck), "chkNeueSeite");
        chkNeueSeite->setChecked(true);
        // Matches the order preset above: a page break per club only applies when the referees are
        // grouped by club. updatePrintChoices() enables it later.
        chkNeueSeite->setEnabled(false);
        v->addWidget(chkKomplett);
        v->addWidget(chkKreis);
        v->addWidget(cmbDruckKreise);
        auto* indent = new QVBoxLayout;
        indent->setContentsMargins(20, 0, 0, 0);
        indent->addWidget(chkSRAlle);
        indent->addWidget(chkSRGruppVerein);
        indent->addWidget(chkNeueSeite);
        v->addLayout(indent);
        v->addWidget(chkVerein);
        v->addWidget(cmbDruckVerein);
        auto* b = new QHBoxLayout;
        auto* btnSchiriDrucken = button(PnlDruck, "btnSchiriDrucken", QStringLiteral("drucken"));
        auto* btnDruckSchliessen = button(PnlDruck, "btnDruckSchliessen", QStringLiteral("schließen"));
        nameCommand(btnSchiriDrucken, Command::Prints);
        nameCommand(btnDruckSchliessen, Command::Ends);
        b->addWidget(btnSchiriDrucken);
        b->addWidget(btnDruckSchliessen);
        v->addLayout(b);
        v->addStretch();
        connect(cmbSpielzeitDruck, &QComboBox::activated, this, [this] { guarded([this] { cmbSpielzeitDruckClick(); }); });
        // Picking a district also selects the district print, and the club box below does the same
        // for its radio, so the box last used decides the print.
        connect(cmbDruckKreise, &QComboBox::activated, this, [this] { chkKreis->setChecked(true); });
        connect(cmbDruckVerein, &QComboBox::activated, this, [this] { chkVerein->setChecked(true); });
        // The sort order only matters for the district print, so choosing one selects that print
        // too. setChecked() emits no clicked signal, so the handlers do not trigger each other.
        for (QRadioButton* r : {chkSRAlle, chkSRGruppVerein})
            connect(r, &QRadioButton::clicked, this, [this] {
                chkKreis->setChecked(true);
                updatePrintChoices();
            });
        connect(btnSchiriDrucken, &QPushButton::clicked, this, [this] { guarded([this] { print(); }); });
        connect(btnDruckSchliessen, &QPushButton::clicked, PnlDruck, &QWidget::hide);
    }
    PnlDruck->hide();

    auto* body = new QHBoxLayout;
    body->addWidget(G, 1);
    body->addWidget(PnlBereinigen);
    body->addWidget(PnlDruck);
    // Both panels have a fixed width, so the grid, the only part of the row with a stretch factor,
    // takes the rest and shrinks when a panel opens.
    PnlBereinigen->setFixedWidth(330);
    PnlDruck->setFixedWidth(390);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(sel);
    main->addLayout(body, 1);

    // The two panels share the space beside the grid, so each one hides the other before it opens;
    // openCleanup() does the same from its side.
    connect(btnDruck, &QPushButton::clicked, this, [this] {
        PnlBereinigen->hide();
        focusBackWhenHidden(PnlDruck);
        PnlDruck->show();
        PnlDruck->raise();
    });
    connect(btnSchiriBereinigen, &QPushButton::clicked, this, [this] { guarded([this] { openCleanup(); }); });
    connect(btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(385); });
    // Closing has nothing to save, since each change of a cell was stored when it was made.
    connect(btnEnde, &QPushButton::clicked, this, &QDialog::accept);
    // A new district changes the list of clubs, so it goes through cmbKreiseClick(). The club,
    // season and active filters only need the reload.
    connect(cmbKreise, &QComboBox::activated, this, [this] { guarded([this] { cmbKreiseClick(); }); });
    connect(cmbVereine, &QComboBox::activated, this, [this] { guarded([this] { btnAnzeigeClick(); }); });
    connect(cmbSpielzeit, &QComboBox::activated, this, [this] { guarded([this] { btnAnzeigeClick(); }); });
    connect(btnAnzeige, &QPushButton::clicked, this, [this] { guarded([this] { btnAnzeigeClick(); }); });
    connect(chkAktiv, &QCheckBox::clicked, this, [this] { guarded([this] { btnAnzeigeClick(); }); });
    connect(btnText, &QPushButton::clicked, this, [this] { guarded([this] { setCellText(edTxt->text()); }); });
    connect(btnTxtLoesch, &QPushButton::clicked, this, [this] { guarded([this] { setCellText(QString()); }); });
    // textEdited is emitted for typing only, so clearing the field in eventFilter() does not start
    // a search.
    connect(edSRSuchen, &QLineEdit::textEdited, this, [this] { search(); });
    edSRSuchen->installEventFilter(this);
}

// Runs the work at once and turns a db::DbError into an error message. Other exceptions pass
// through. The work stops at the failing call, so steps after it, such as refreshing a list, are
// not done.
void TSRSchulung::guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

// Empties the search field each time it gets the focus, so a new search starts from nothing. The
// event is still passed on, as the field needs it for its own focus handling.
bool TSRSchulung::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edSRSuchen && event->type() == QEvent::FocusIn)
        edSRSuchen->clear();
    return QDialog::eventFilter(watched, event);
}

void TSRSchulung::cmbKreiseClick()
{
    if (m_filling)
        return;
    // The refill sets the club back to "alle Vereine", so a club of the previous district cannot
    // remain as a filter. For "alle Kreise" the key "0" is passed.
    fillKeyed(cmbVereine, ClubsOfDistrict(cmbKreise->Actual()), true, QStringLiteral("alle Vereine"));
    btnAnzeigeClick();
}

// Reloads the rows for the chosen filters and rebuilds the whole grid from them. Everything that
// depends on the filters ends here.
void TSRSchulung::btnAnzeigeClick()
{
    if (m_filling)
        return;
    WaitCursor wait;
    // Paired with the call using false after the fill; the two enclose the whole rebuild of the
    // grid.
    SetRedraw(G, true);
    TrainingSelection s;
    s.season = cmbSpielzeit->currentText();
    s.district = cmbKreise->Actual();
    s.club = cmbVereine->Actual();
    s.activeOnly = chkAktiv->isChecked();
    m_rows = RefreshTraining(s);
    G->clearBelowHeader();
    // Header plus one row per referee, but at least two: 30 referees give 31 rows, none gives 2
    // with an empty row 1.
    G->setRowCount(std::max<int>(2, int(m_rows.size()) + 1));
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const TrainingRow& t = m_rows[i];
        const int r = int(i) + 1;
        G->setCell(0, r, QString::number(r));
        G->setCell(1, r, t.name);
        G->setCell(2, r, t.number);
        G->setCell(kSearchCol, r, t.searchKey);
        // texts and attended are indexed by the calendar month from 1 to 12, and the column comes
        // from ColumnOfMonth(). With the headings above, January is index 1 but column 9.
        for (int m = 1; m <= 12; ++m) {
            const int c = ColumnOfMonth(m);
            G->setCell(c, r, t.texts[size_t(m)]);
            G->setCellHint(c, r, t.texts[size_t(m)]);
            // The colour is more than decoration: GMouseDown() and storeCell() read the attendance
            // back from it. QuarterShade() must therefore never return the attended colour.
            G->setCellColor(c, r, t.attended[size_t(m)] ? AttendedColour() : QuarterShade(c));
        }
    }
    // Gives the empty filler row the plain month shades and no hints, so that it shows no
    // attendance.
    if (m_rows.empty())
        for (int c = 3; c <= 14; ++c) {
            G->setCellColor(c, 1, QuarterShade(c));
            G->setCellHint(c, 1, QString());
        }
    SetRedraw(G, false);
    G->setEnabled(!m_rows.empty());
}

void TSRSchulung::GMouseDown(int row, int column)
{
    // The filler row lies beyond m_rows when there are no referees, and the name, number and
    // search columns have month 0. Both are left out before anything is coloured or stored.
    if (row < 1 || row > int(m_rows.size()) || MonthOfColumn(column) == 0)
        return;
    // The colour is flipped first because storeCell() takes the new attendance from the cell. A
    // press in row 4 under January changes and saves m_rows[3], month 1.
    const bool attended = G->cellColor(column, row) == AttendedColour();
    G->setCellColor(column, row, attended ? QuarterShade(column) : AttendedColour());
    storeCell(row, column);
}

// Saves what the grid shows for one month, attendance and text together, so changing one carries
// the other along. The row and column must have been checked by the caller, as the index into
// m_rows is not tested here.
void TSRSchulung::storeCell(int row, int column)
{
    const int month = MonthOfColumn(column);
    TrainingRow& t = m_rows[size_t(row - 1)];
    const bool attended = G->cellColor(column, row) == AttendedColour();
    const QString text = G->cell(column, row);
    // m_rows follows only when the store reports success, so it does not claim a value that was
    // not saved.
    if (StoreTrainingMonth(t.number, cmbSpielzeit->currentText(), month, attended, text)) {
        t.attended[size_t(month)] = attended;
        t.texts[size_t(month)] = text;
    }
}

// Works on the current cell, with the same limits as a press. An empty text removes the entry; the
// attendance stays, because the colour is not touched.
void TSRSchulung::setCellText(const QString& text)
{
    const int row = G->currentRow();
    const int column = G->currentColumn();
    if (row < 1 || row > int(m_rows.size()) || MonthOfColumn(column) == 0)
        return;
    G->setCell(column, row, text);
    G->setCellHint(column, row, text);
    storeCell(row, column);
}

void TSRSchulung::search()
{
    // The result counts from 0 in m_rows, so the grid row is one higher. A negative result means
    // no match and leaves the current row where it is.
    const int i = FindTrainingRow(m_rows, edSRSuchen->text());
    if (i < 0)
        return;
    // Space marks a month of the referee found, in the month the user stood on.
    showFoundRow(G, i + 1);
}

// Builds the season list anew on each opening. The list of referees can only be loaded after the
// season box has its selection, because cleanupChoice() reads it.
void TSRSchulung::openCleanup()
{
    PnlDruck->hide();
    cmbSpielzeitLoesch->clear();
    // Must stay the first entry, as cleanupChoice() recognises all seasons by the position and not
    // by the text.
    cmbSpielzeitLoesch->addItem(QStringLiteral("alle"));
    cmbSpielzeitLoesch->addItems(TrainingRowSeasons());
    cmbSpielzeitLoesch->setCurrentIndex(0);
    BereinigungsListeLaden();
    focusBackWhenHidden(PnlBereinigen);
    PnlBereinigen->show();
    PnlBereinigen->raise();
}

CleanupChoice TSRSchulung::cleanupChoice() const
{
    CleanupChoice c;
    // Index 0 is "alle"; -1, a box without a selection, counts as all seasons too. The season text
    // is then left empty.
    c.all = cmbSpielzeitLoesch->currentIndex() <= 0;
    c.season = c.all ? QString() : cmbSpielzeitLoesch->currentText();
    return c;
}

// Lists the referees who have training data but are missing from the master data, for the chosen
// season or for all.
void TSRSchulung::BereinigungsListeLaden()
{
    SetRedraw(GS, true);
    GS->clearBelowHeader();
    // Marks belong to rows and not to referees. Left over from the previous list they would point
    // at other people, and btnBereinigenClick() would delete those.
    GS->unmarkAll();
    const CleanupList list = CleanupCandidates(cleanupChoice());
    btnBereinigen->setEnabled(list.anyTraining);
    // Header, one row per referee and a spare empty row: three referees give 5 rows, with row 4
    // empty. The marking and deleting code skips rows without a number for this reason.
    GS->setRowCount(int(list.missing.size()) + 2);
    for (size_t i = 0; i < list.missing.size(); ++i) {
        GS->setCell(0, int(i) + 1, list.missing[i].key);
        GS->setCell(1, int(i) + 1, list.missing[i].text);
    }
    GS->unmarkAll();
    SetRedraw(GS, false);
    lblAnzahl->setText(QStringLiteral("In den Schulungsdaten wurden %1 Schiedsrichter gefunden, die in den Stammdaten nicht mehr vorhanden sind !")
                           .arg(list.missing.size()));
}

void TSRSchulung::btnBereinigenClick()
{
    // The numbers are read from the grid before the deletion, since the reload afterwards replaces
    // the rows.
    QStringList numbers;
    for (int r : GS->markedRows())
        if (!GS->cell(0, r).isEmpty())
            numbers << GS->cell(0, r);
    if (numbers.isEmpty()) {
        dialogs().warning(QStringLiteral("Es sind keine Schiedsrichter markiert !"), QStringLiteral("Schulungsdaten bereinigen"));
        return;
    }
    // The season chosen in the panel limits the deletion just as it limited the list, so with one
    // season selected the choice passed on names that season only.
    DeleteTrainingRows(numbers, cleanupChoice());
    BereinigungsListeLaden();
    GS->unmarkAll();
}

// Fills the club box for the print season. It is disabled when that season has no clubs to offer.
void TSRSchulung::cmbSpielzeitDruckClick()
{
    fillKeyed(cmbDruckVerein, TrainingPrintClubs(cmbSpielzeitDruck->currentText()), false, {});
    cmbDruckVerein->setEnabled(cmbDruckVerein->count() > 0);
}

void TSRSchulung::updatePrintChoices()
{
    // Only the enabled state changes. The tick is kept, so it is back as it was when the grouping
    // is chosen again.
    chkNeueSeite->setEnabled(chkSRGruppVerein->isChecked());
}

// Turns the radios into one kind of print. The sort order is looked at only for a district, and
// without a district or club choice the complete list is printed.
void TSRSchulung::print()
{
    TrainingPrint choice = TrainingPrint::Complete;
    if (chkKreis->isChecked())
        choice = chkSRGruppVerein->isChecked() ? TrainingPrint::DistrictByClub : TrainingPrint::DistrictByName;
    else if (chkVerein->isChecked())
        choice = TrainingPrint::Club;
    WaitCursor wait;
    // Season, district, club and page break are passed for every kind of print, so it is up to the
    // request to use those that fit the choice.
    runReport(TrainingPrintRequest(choice, cmbSpielzeitDruck->currentText(), cmbDruckKreise->Actual(), cmbDruckVerein->Actual(),
                                   chkNeueSeite->isChecked()),
              this);
}

} // namespace vnx::ui
