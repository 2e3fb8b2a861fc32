/*
 * Edits the matches of one cup: day, kick-off, pitch, referee and home right. The hidden grid G
 * holds the matches of all rounds, and GAnzeige shows copies of the current round's rows. A change
 * goes into the marked rows of GAnzeige and is carried to G by match number, while swapping the
 * home right changes G first and shows the round again. Round dates live in m_rounds. Storing
 * compares G and the round dates with copies kept from the last load or store. The side lists must
 * be filled before the first load, because loading uses their names.
 */
#include "cup/ui/TPokalBearbStart.h"

#include "core/Global.h"
#include "core/Routines.h"
#include "core/Settings.h"
#include "core/ui/UiRoutines.h"
#include "core/ui/WindowOpeners.h"
#include "plans/edit/ui/TFrmVerlegung.h"
#include "platform/Dialogs.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"
#include "platform/ui/MenuKeys.h"
#include "platform/ui/FoundRow.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/TStringAlignGrid.h"
#include "platform/ui/WaitCursor.h"
#include "ui_TPokalBearbStart.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>

namespace vnx::ui {

using namespace vnx::cup;
using plans::Pitch;
using plans::Referee;

namespace {

// Dates in the grid cells are text, so writing and parsing must share this pattern; a cell that
// does not parse counts as having no date.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
const QColor armedColor(0x00, 0xFF, 0xFF); // aqua

const QLocale& german()
{
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}

QString longDate(const QDate& d)
{
    return german().toString(d, QStringLiteral("dddd, dd. MMMM yyyy"));
}

// Round 3 without a valid date gives "3. Spieltag"; with one, a comma, three spaces and the long
// German date follow.
QString roundLabel(int round, const QDate& d)
{
    return d.isValid() ? QStringLiteral("%1. Spieltag,   ").arg(round) + longDate(d) : QStringLiteral("%1. Spieltag").arg(round);
}

// The postponement window works on the editor's grids in place; nothing to show again.
class CupPostponementOpener : public PostponementOpener {
public:
    explicit CupPostponementOpener(CupEditorHost& e) : m_editor(e) {}
    TStringAlignGrid* displayGrid() override { return m_editor.GAnzeige(); }
    TStringAlignGrid* matchGrid() override { return m_editor.G(); }
    void redisplay() override {}

private:
    CupEditorHost& m_editor;
};

// Ties a command's caption to the object name of its button and to its menu. A null button means
// the command is reached without one.
struct CommandDef {
    const char* caption; // with the menu's accelerator mark
    const char* button;
    int menu;            // 0 none, 1 "Datei", 2 "bearbeiten"
};
// With the "&" removed, a caption here must equal its key in buildCommands letter for letter; a
// caption without a matching key gives a disabled action and a disabled button.
const CommandDef commandDefs[] = {
    {"Spielplan &drucken", "btnDruck", 1},
    {"&beenden", "btnEnde", 1},
    {"Pokalrunde planen", "btnPlanen", 2},
    {"&Heimrecht tauschen", "btnHeimrecht", 2},
    {"&Anstoßzeit Verein", "btnAnstoss", 2},
    {"Spielverlegung", "btnSpielverlegung", 2},
    {"Nachholspieltage / Termine einfügen / löschen", "btnNachhol", 2},
    {"&Vereins-, Pokaldaten ändern", nullptr, 2},
    {"Plätze anzeigen", "btnPlatzAnzeigen", 0},
    {"Schiedsrichter anzeigen", "btnSchiriAnzeigen", 0},
    {"alles markieren", "btnAllesMarkieren", 0},
    {"Markierung löschen", "btnMarkierungLoeschen", 0},
    {"Datum löschen", "btnDatumLoeschen", 0},
    {"Anstoßzeit löschen", "btnZeitLoeschen", 0},
    {"Platz löschen", "btnPlatzLoeschen", 0},
    {"Schiedsrichter löschen", "btnSchiriLoeschen", 0},
    {"Hilfe", "btnHilfe", 0},
};

// "Spielplan &drucken" becomes "Spielplan drucken", the form used as key for the functions and for
// command().
QString plainCaption(const char* c)
{
    return QString::fromUtf8(c).remove(QLatin1Char('&'));
}

} // namespace

TPokalBearbStart::TPokalBearbStart(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TPokalBearbStart>())
{
    ui->setupUi(this);
    setProperty("helpContext", 260);
    WaitCursor wait;
    GlobalContext& g = Global();

    // Both grids get the same columns, so a row can be copied between them column by column with
    // the same index.
    for (TStringAlignGrid* gr : {ui->GAnzeige, ui->G}) {
        gr->setColumnCount(CupColCount);
        gr->setRowCount(2);
    }
    // The order must follow the column constants, and there must be at least CupColCount entries,
    // since the loop below indexes this list by column.
    const QStringList heads = {"Spiel-Nr.", "Datum", "Zeit", "V1Stamm", "Heim", "Auswärts", "PlatzNr", "Platz", "SchiriNr",
                               "Schiedsrichter", "Erg.", "Verein1", "Verein2", "Verein1Stamm", "Verein2Stamm", "PokalHeim",
                               "PokalAusw", "Runde"};
    TStringAlignGrid* gr = ui->GAnzeige;
    for (int c = 0; c < CupColCount; ++c) {
        gr->setCell(c, 0, heads[c]);
        ui->G->setCell(c, 0, heads[c]);
        // The hidden columns are still filled and read: CHeimStamm finds the suggested pitch, and
        // CPlatzNr and CSchiriNr hold the numbers behind the shown names.
        if (c != CNr && c != CDatum && c != CZeit && c != CHeim && c != CAusw && c != CPlatz && c != CSchiri && c != CErg)
            gr->setColumnHidden(c, true);
    }
    // Qt's own selection is off because the commands work on the grid's separate row marks, read
    // through markedRows().
    gr->setSelectionMode(QAbstractItemView::NoSelection);
    gr->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gr->setColumnWidth(CNr, 64);
    gr->setColumnWidth(CDatum, 78);
    gr->setColumnWidth(CZeit, 44);
    gr->setColumnWidth(CHeim, 150);
    gr->setColumnWidth(CAusw, 150);
    gr->setColumnWidth(CPlatz, 160);
    gr->setColumnWidth(CSchiri, 160);
    gr->setColumnWidth(CErg, 48);
    gr->verticalHeader()->setDefaultSectionSize(22);
    ui->G->hide();
    ui->lblSpTagDatum->installEventFilter(this);
    ui->edZeit->installEventFilter(this);
    // Enter in the time goes on to the pairing search.
    ui->edZeit->setProperty("ownEnter", true);
    ui->Label1->setStyleSheet(QStringLiteral("font-weight: bold;"));
    ui->SpTagLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    ui->lblSpielfrei->setTextFormat(Qt::PlainText);
    setArmed(false);

    buildCommands();
    // Must come before openCup(): SpieleLaden passes the pitch and referee names built here to
    // LoadCupMatches.
    fillSideLists();
    ui->ComboBundesland->addItems(FederalStateNames());
    // Set before the combo's signal is connected below. Adding the items can select entry 0, and a
    // connected handler would write that 0 over HolidayState before it is read here.
    ui->ComboBundesland->setCurrentIndex(g.HolidayState);
    ui->C->setFederalState(-1);
    ui->C->setSelectedDate(QDate::currentDate());
    openCup();
    setView(false);

    // A mouse press or Space on a match toggles its mark.
    actOnRows(ui->GAnzeige, {.click = [this](int row, int) { gridPressed(row); }, .onPress = true});
    // Dates are written on a click only. RundeAnzeigen and gridPressed also move the calendar's
    // selection, but that raises selectionChanged, which updates labels and leaves the matches
    // alone.
    connect(ui->C, &QCalendarWidget::clicked, this, &TPokalBearbStart::dateClicked);
    connect(ui->C, &QCalendarWidget::currentPageChanged, this, [this] { showMonth(); });
    connect(ui->C, &QCalendarWidget::selectionChanged, this, [this] {
        ui->lblDatum->setText(german().toString(ui->C->selectedDate(), QStringLiteral("dddd, dd.MM.yyyy")));
        ui->FeiertagLabel->setText(HolidayName(ui->C->selectedDate()));
    });
    connect(ui->btnMonatZurueck, &QToolButton::clicked, this, [this] { ui->C->stepMonth(-1); showMonth(); });
    connect(ui->btnMonatWeiter, &QToolButton::clicked, this, [this] { ui->C->stepMonth(1); showMonth(); });
    connect(ui->btnJahrZurueck, &QToolButton::clicked, this, [this] { ui->C->stepYear(-1); showMonth(); });
    connect(ui->btnJahrWeiter, &QToolButton::clicked, this, [this] { ui->C->stepYear(1); showMonth(); });
    connect(ui->ComboBundesland, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            Global().HolidayState = i;
        ui->C->repaintDays();
        ui->FeiertagLabel->setText(HolidayName(ui->C->selectedDate()));
    });
    // Removes the date of the round itself; the dates of its matches stay. The change is held in
    // m_rounds until storeG finds it by comparing with m_roundDatesStored.
    connect(ui->btnTagDatumLoesch, &QPushButton::clicked, this, [this] {
        ui->lblSpTagDatum->clear();
        if (m_aktRunde >= 1 && m_aktRunde < int(m_rounds.size()))
            m_rounds[size_t(m_aktRunde)].datum = QDate();
        ui->SpTagLabel->setText(QStringLiteral("%1. Spieltag").arg(m_aktRunde));
    });
    // Leaving the field and pressing the button may both call kickOffStore. The second call then
    // changes no match, because the first has removed the marks.
    connect(ui->edZeit, &TimeField::left, this, &TPokalBearbStart::kickOffStore);
    connect(ui->btnAnstossSpeichern, &QPushButton::clicked, this, &TPokalBearbStart::kickOffStore);
    // A pitch or referee goes into the marked matches by a click or by Enter or Space on the current row.
    takeOnClickEnterOrSpace(ui->LstPlatz, [this](int row) { pitchClicked(row); });
    takeOnClickEnterOrSpace(ui->LstSchiri, [this](int row) { refereeClicked(row); });
    connect(ui->btnPlatzVorschlag, &QPushButton::clicked, this, &TPokalBearbStart::suggestPitches);
    // Goes to the first pitch, in list order, whose name does not sort before the typed text, so
    // the search depends on the list being in name order. The comparison is case-sensitive. Row i
    // + 1 is used because row 0 is the heading; without a hit the list stays where it is.
    connect(ui->edPlatz, &QLineEdit::textChanged, this, [this](const QString& t) {
        for (int i = 0; i < int(m_pitches.size()); ++i)
            if (QString::compare(m_pitches[size_t(i)].name, t) >= 0)
                return showFoundRow(ui->LstPlatz, i + 1);
    });
    connect(ui->edSchiri, &QLineEdit::textChanged, this, [this](const QString& t) {
        for (int i = 0; i < int(m_referees.size()); ++i)
            if (QString::compare(m_referees[size_t(i)].name, t) >= 0)
                return showFoundRow(ui->LstSchiri, i + 1);
    });
    connect(ui->btnSuchen, &QPushButton::clicked, this, &TPokalBearbStart::search);

    // Rounds outside the range are ignored, so stepping back from round 1 asks for 0 and does
    // nothing. The current round is ignored too, which keeps its marks from being lost by showing
    // it again.
    const auto go = [this](int round) {
        if (round < 1 || round > Global().CurrentMatchdayCount || round == m_aktRunde)
            return;
        showRound(round);
        ui->cbSpieltag->setFocus();
    };
    connect(ui->btnErsteRunde, &QToolButton::clicked, this, [go] { go(1); });
    connect(ui->btnRundeZurueck, &QToolButton::clicked, this, [this, go] { go(m_aktRunde - 1); });
    connect(ui->btnRundeVor, &QToolButton::clicked, this, [this, go] { go(m_aktRunde + 1); });
    connect(ui->btnLetzteRunde, &QToolButton::clicked, this, [go] { go(Global().CurrentMatchdayCount); });
    // Uses activated, which reports the user's choice, and not currentIndexChanged: setAktRunde
    // and fillRoundList set the index themselves and would otherwise trigger another display.
    // Entry 0 is round 1.
    connect(ui->cbSpieltag, &QComboBox::activated, this, [this](int i) { showRound(i + 1); });
    // Ctrl+D prints from every field, not the line edit's forward delete.
    LetMenuKeysWin(this);
}

TPokalBearbStart::~TPokalBearbStart() = default;

TStringAlignGrid* TPokalBearbStart::GAnzeige() const { return ui->GAnzeige; }
TStringAlignGrid* TPokalBearbStart::G() const { return ui->G; }
QLabel* TPokalBearbStart::Label1() const { return ui->Label1; }
QComboBox* TPokalBearbStart::cbHeim() const { return ui->cbHeim; }
QComboBox* TPokalBearbStart::cbAusw() const { return ui->cbAusw; }

// The caption is given without the "&" mark; an unknown one gives a null pointer.
QAction* TPokalBearbStart::command(const QString& caption) const
{
    return m_commands.value(caption);
}

// First collects a function for each available command under its plain caption, then turns the
// rows of commandDefs into actions and joins them to menus and buttons. A window whose opener is
// not set gets no usable function, and its command is disabled instead of failing when chosen.
void TPokalBearbStart::buildCommands()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    ui->mainLayout->setMenuBar(bar);
    // Indexed by CommandDef::menu; slot 0 stays null because commands with 0 are added to the
    // dialog itself.
    QMenu* menus[3] = {nullptr, bar->addMenu(QStringLiteral("&Datei")), bar->addMenu(QStringLiteral("b&earbeiten"))};

    // With reload, the time being typed and G are stored first, since SpieleLaden replaces G after
    // the window closes and unsaved changes would be gone; if storing fails, the window does not
    // open. Without reload, G is left as the window changed it, because loading again would
    // overwrite those changes.
    const auto openCupWindow = [this](const CupEditorWindowFactory& f, bool reload) -> std::function<void()> {
        if (!f)
            return {};
        return [this, f, reload] {
            if (reload) {
                commitTimeIfEditing();
                if (!storeG())
                    return;
            }
            if (QDialog* dlg = f(*this, this)) {
                if (reload)
                    openReloading(dlg);
                else
                    showModal(dlg, this);
            }
        };
    };
    QHash<QString, std::function<void()>> run;
    if (windowOpeners().TDruck)
        run[QStringLiteral("Spielplan drucken")] = [this] { print(); };
    run[QStringLiteral("beenden")] = [this] { reject(); };
    // The first function reports unsaved work: cells or round dates that differ from the stored
    // copies, or a typed time still in the focused field that G does not hold yet. The second sets
    // m_dropTyped, which makes done() close without storing.
    askBeforeClosingStores(this, {[this] {
                                      return matchCells() != m_cellsStored || roundDates() != m_roundDatesStored ||
                                             (ui->edZeit->hasFocus() && ui->edZeit->isModified());
                                  },
                                  [this] { m_dropTyped = true; }, {}});
    run[QStringLiteral("Pokalrunde planen")] = openCupWindow(cupEditorWindows().TPokalPlanen, true);
    run[QStringLiteral("Heimrecht tauschen")] = [this] { swapHomeRight(); };
    run[QStringLiteral("Anstoßzeit Verein")] = openCupWindow(cupEditorWindows().TPokalAnstoss, false);
    run[QStringLiteral("Spielverlegung")] = [this] { postpone(); };
    if (const EditorWindowFactory f = editorWindows().TPBNachholspieltag)
        run[QStringLiteral("Nachholspieltage / Termine einfügen / löschen")] = [this, f] {
            if (QDialog* dlg = f(*this, this))
                showModal(dlg, this);
        };
    if (windowOpeners().TPokalNamen)
        run[QStringLiteral("Vereins-, Pokaldaten ändern")] = [this] {
            commitTimeIfEditing();
            if (!storeG())
                return;
            Global().PlanDataFromEditor = true;
            if (QDialog* dlg = windowOpeners().TPokalNamen(this))
                openReloading(dlg);
        };
    run[QStringLiteral("Plätze anzeigen")] = [this] { setView(true); };
    run[QStringLiteral("Schiedsrichter anzeigen")] = [this] { setView(false); };
    // Arms the round date as well, so the next calendar click dates all matches of the round and
    // the round itself.
    run[QStringLiteral("alles markieren")] = [this] {
        ui->GAnzeige->markAll();
        setArmed(true);
    };
    run[QStringLiteral("Markierung löschen")] = [this] {
        ui->GAnzeige->unmarkAll();
        setArmed(false);
    };
    run[QStringLiteral("Datum löschen")] = [this] { clearColumn(CDatum, {}); };
    run[QStringLiteral("Anstoßzeit löschen")] = [this] { clearColumn(CZeit, {}); };
    // The number columns are reset to "0", not to empty text; clearColumn empties the name beside
    // them.
    run[QStringLiteral("Platz löschen")] = [this] { clearColumn(CPlatzNr, QStringLiteral("0")); };
    run[QStringLiteral("Schiedsrichter löschen")] = [this] { clearColumn(CSchiriNr, QStringLiteral("0")); };
    run[QStringLiteral("Hilfe")] = [] { ShowHelpTopic(260); };

    for (const CommandDef& c : commandDefs) {
        const QString caption = plainCaption(c.caption);
        auto* a = new QAction(QString::fromUtf8(c.caption), this);
        // A caption missing from the map yields an empty function, which is the test for enabling
        // the action.
        const std::function<void()> fn = run.value(caption);
        a->setEnabled(bool(fn));
        if (fn)
            connect(a, &QAction::triggered, this, [fn] { fn(); });
        if (caption == QLatin1String("Spielplan drucken"))
            a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
        m_commands.insert(caption, a);
        if (c.menu)
            menus[c.menu]->addAction(a);
        else
            addAction(a); // keeps the shortcut-less command reachable for tests and buttons alike
        // The button triggers the action and not the function, so menu, shortcut and button share
        // one path. Its enabled state is copied once here and does not follow later changes of the
        // action.
        if (c.button) {
            if (auto* b = findChild<QAbstractButton*>(QString::fromLatin1(c.button))) {
                b->setEnabled(a->isEnabled());
                connect(b, &QAbstractButton::clicked, a, &QAction::trigger);
            }
        }
    }
}

// Entry i of m_pitches or m_referees is shown in list row i + 1, below the heading. pitchClicked
// and refereeClicked count back by one, so the lists must not be sorted or filtered apart from the
// vectors.
void TPokalBearbStart::fillSideLists()
{
    m_pitches = plans::AllPitches();
    m_referees = plans::AllReferees();
    m_pitchNames = CupPitchNames(m_pitches);
    m_refereeNames = CupRefereeNames(m_referees);
    // Keeps the first pitch in list order for a club: with pitches at 4 and 7 the map holds 4.
    // suggestPitches takes its proposal from here.
    m_firstPitchOfClub.clear();
    for (int i = 0; i < int(m_pitches.size()); ++i)
        if (!m_firstPitchOfClub.contains(m_pitches[size_t(i)].clubNo))
            m_firstPitchOfClub.insert(m_pitches[size_t(i)].clubNo, i);

    TStringAlignGrid* p = ui->LstPlatz;
    p->setColumnCount(3);
    p->setRowCount(int(m_pitches.size()) + 1);
    p->setCell(1, 0, QStringLiteral("Platz"));
    for (int i = 0; i < int(m_pitches.size()); ++i) {
        const Pitch& x = m_pitches[size_t(i)];
        p->setCell(0, i + 1, x.nr);
        p->setCell(1, i + 1, x.name);
        p->setCell(2, i + 1, x.clubNo);
    }
    p->setColumnHidden(0, true);
    p->setColumnHidden(2, true);
    p->setColumnWidth(1, 200);
    TStringAlignGrid* s = ui->LstSchiri;
    s->setColumnCount(4);
    s->setRowCount(int(m_referees.size()) + 1);
    s->setCell(1, 0, QStringLiteral("Name"));
    s->setCell(2, 0, QStringLiteral("Vorname"));
    for (int i = 0; i < int(m_referees.size()); ++i) {
        const Referee& x = m_referees[size_t(i)];
        s->setCell(0, i + 1, x.nr);
        s->setCell(1, i + 1, x.name);
        s->setCell(2, i + 1, x.firstName);
        s->setCell(3, i + 1, x.nr);
        s->setCellHint(1, i + 1, x.nr + QLatin1Char(' ') + x.name + QLatin1Char(' ') + x.firstName);
    }
    s->setColumnHidden(0, true);
    s->setColumnHidden(3, true);
    s->setColumnWidth(1, 100);
    s->setColumnWidth(2, 85);
    for (TStringAlignGrid* l : {p, s}) {
        l->setMinimumWidth(200);
        l->verticalHeader()->setDefaultSectionSize(22);
        l->setSelectionBehavior(QAbstractItemView::SelectRows);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
}

void TPokalBearbStart::refillSearchCombos()
{
    const GlobalContext& g = Global();
    QStringList names;
    // Starts at 1, leaving entry 0 out, and skips clubs without a positive StaffNr, so a combo
    // index is no index into PlanClubs; search() therefore compares names.
    for (int s = 1; s < int(g.PlanClubs.size()); ++s)
        if (g.PlanClubs[size_t(s)].StaffNr > 0)
            names << g.PlanClubs[size_t(s)].Name;
    for (QComboBox* c : {ui->cbHeim, ui->cbAusw}) {
        c->clear();
        c->addItems(names);
    }
    ui->cbHeim->setCurrentIndex(names.isEmpty() ? -1 : 0);
    // Proposes a different club than the home side where possible: three names give index 1, a
    // single name gives 0, and none gives -1, which is no choice.
    ui->cbAusw->setCurrentIndex(names.size() > 1 ? 1 : names.size() - 1);
}

void TPokalBearbStart::fillRoundList()
{
    QStringList rounds;
    for (int r = 1; r <= Global().CurrentMatchdayCount; ++r)
        rounds << QString::number(r);
    ui->cbSpieltag->clear();
    ui->cbSpieltag->addItems(rounds);
    ui->cbSpieltag->setCurrentIndex(m_aktRunde - 1);
}

// Used at the start and again after printing, when another cup may be loaded, so the round goes
// back to 1. G must be loaded before RundeAnzeigen copies from it, and m_aktRunde set before
// fillRoundList selects it.
void TPokalBearbStart::openCup()
{
    const GlobalContext& g = Global();
    m_rounds.assign(size_t(std::max(0, g.CurrentMatchdayCount)) + 1, CupRoundRow{});
    SpieleLaden();
    refillSearchCombos();
    m_aktRunde = 1;
    fillRoundList();
    ui->Label1->setText(g.CurrentPlanName);
    RundeAnzeigen();
    showMonth();
}

// Replaces the rows of G with the stored ones, so unsaved changes have to be stored before the
// call. It does not refresh GAnzeige; openCup and openReloading follow it with RundeAnzeigen.
void TPokalBearbStart::SpieleLaden()
{
    WaitCursor wait;
    const GlobalContext& g = Global();
    const std::vector<QStringList> rows = LoadCupMatches(g.CurrentPlanID, m_pitchNames, m_refereeNames);
    m_rounds = LoadCupRounds(g.CurrentPlanID, g.CurrentMatchdayCount, g.CurrentClubCount);
    TStringAlignGrid* gr = ui->G;
    gr->setUpdatesEnabled(false);
    if (!rows.empty())
        gr->setRowCount(int(rows.size()) + 1);
    m_gRows.clear();
    m_gRows.reserve(qsizetype(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        for (int c = 0; c < CupColCount; ++c)
            gr->setCell(c, i + 1, rows[size_t(i)][c]);
        // Remembers the G row of a match number. This holds as long as the rows of G are not
        // moved, so G must not be sorted after loading.
        m_gRows.insert(rows[size_t(i)][CNr], i + 1);
    }
    gr->setUpdatesEnabled(true);
    // Taken from the filled grid and not from the loaded rows, so a later comparison sets grid
    // text against grid text.
    m_cellsStored = matchCells();
    m_roundDatesStored = roundDates();
}

// Returns one flat list without the heading row: the match in G row r starts at (r - 1) *
// CupColCount. storeG cuts it back into rows with the same step.
QStringList TPokalBearbStart::matchCells() const
{
    QStringList out;
    const TStringAlignGrid* gr = ui->G;
    for (int r = 1; r < gr->rowCount(); ++r)
        for (int c = 0; c < CupColCount; ++c)
            out << gr->cell(c, r);
    return out;
}

// The index stays the round number, with slot 0 included, so storeG can compare position by
// position.
std::vector<QDate> TPokalBearbStart::roundDates() const
{
    std::vector<QDate> out;
    out.reserve(m_rounds.size());
    for (const CupRoundRow& r : m_rounds)
        out.push_back(r.datum);
    return out;
}

// Returns true when the changes were written or there were none, and false after a database error
// has been shown. Callers must stop on false before they reload or close, or the changes in G are
// lost.
bool TPokalBearbStart::storeG()
{
    // Only the matches and round dates changed since the last load or store are written: an
    // untouched row keeps what it holds.
    const QStringList cells = matchCells();
    const std::vector<QDate> dates = roundDates();
    // With a different number of cells the positions no longer belong to the same matches, so all
    // rows are passed on for writing.
    const bool sameRows = cells.size() == m_cellsStored.size();
    std::vector<QStringList> rows;
    for (qsizetype at = 0; at + CupColCount <= cells.size(); at += CupColCount) {
        QStringList row = cells.mid(at, CupColCount);
        if (!sameRows || row != m_cellsStored.mid(at, CupColCount))
            rows.push_back(std::move(row));
    }
    const bool sameRounds = dates.size() == m_roundDatesStored.size();
    std::vector<int> rounds;
    // Begins at 1 because slot 0 of m_rounds is no round.
    for (int r = 1; r < int(dates.size()); ++r)
        if (!sameRounds || dates[size_t(r)] != m_roundDatesStored[size_t(r)])
            rounds.push_back(r);
    if (rows.empty() && rounds.empty())
        return true;
    try {
        WaitCursor wait;
        StoreCupMatches(Global().CurrentPlanID, rows, m_rounds, rounds);
        // The copies move on only after the write has succeeded. After an error they stay old, so
        // the next call finds the same changes and tries them again.
        m_cellsStored = cells;
        m_roundDatesStored = dates;
        return true;
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return false;
    }
}

// For callers that need no result; storeG has already shown a failure.
void TPokalBearbStart::SpieleSpeichern()
{
    storeG();
}

// Reads the byes again into m_rounds and refreshes the line of the current round, without touching
// the grids or the marks.
void TPokalBearbStart::Spielfrei()
{
    LoadCupByes(Global().CurrentPlanID, m_rounds);
    const QString line = m_aktRunde >= 1 && m_aktRunde < int(m_rounds.size()) ? m_rounds[size_t(m_aktRunde)].spielfrei : QString();
    ui->lblSpielfrei->setText(line);
    ui->lblSpielfrei->setToolTip(line);
}

// A number out of range leaves the current round as it is, and the combo is set back to it.
void TPokalBearbStart::setAktRunde(int round)
{
    if (round >= 1 && round <= Global().CurrentMatchdayCount)
        m_aktRunde = round;
    ui->cbSpieltag->setCurrentIndex(m_aktRunde - 1);
}

void TPokalBearbStart::showRound(int round)
{
    setAktRunde(round);
    RundeAnzeigen();
}

// Rebuilds GAnzeige from G, so anything written to the shown cells alone is lost here. It also
// removes all marks and disarms the round date.
void TPokalBearbStart::RundeAnzeigen()
{
    const GlobalContext& g = Global();
    const int r = m_aktRunde;
    const CupRoundRow info = r >= 1 && r < int(m_rounds.size()) ? m_rounds[size_t(r)] : CupRoundRow{};
    ui->Label1->setText(g.CurrentPlanName + QStringLiteral("   -   ") + info.bezeichnung);
    ui->lblSpTagDatum->setText(info.datum.isValid() ? info.datum.toString(kDateFormat) : QString());
    ui->lblSpielfrei->setText(info.spielfrei);
    ui->lblSpielfrei->setToolTip(info.spielfrei);
    ui->SpTagLabel->setText(info.datum.isValid() ? info.bezeichnung + QStringLiteral(", ") + longDate(info.datum) : info.bezeichnung);

    TStringAlignGrid* gr = ui->GAnzeige;
    const TStringAlignGrid* all = ui->G;
    gr->setUpdatesEnabled(false);
    // The row count comes from the round's own match count, not from G. With 4 given and 3 matches
    // found in G, row 4 stays blank, which is why other methods test for an empty match number.
    gr->setRowCount(std::max(0, info.spiele) + 1);
    // Blanks the rows first, or a row not filled below could still show a match of the previous
    // round.
    for (int row = 1; row < gr->rowCount(); ++row) {
        for (int c = 0; c < CupColCount; ++c)
            gr->setCell(c, row, QString());
        gr->setCellHint(CDatum, row, QString());
    }
    const QString key = QString::number(r);
    int next = 1;
    for (int gRow = 1; gRow < all->rowCount() && next < gr->rowCount(); ++gRow) {
        if (all->cell(CRunde, gRow) != key)
            continue;
        for (int c = 0; c < CupColCount; ++c)
            gr->setCell(c, next, all->cell(c, gRow));
        const QDate d = QDate::fromString(all->cell(CDatum, gRow), kDateFormat);
        if (d.isValid())
            gr->setCellHint(CDatum, next, longDate(d));
        ++next;
    }
    gr->setUpdatesEnabled(true);
    if (gr->rowCount() > 1 && !gr->cell(CNr, 1).isEmpty()) {
        gr->setCurrentCell(1, CHeim, QItemSelectionModel::NoUpdate);
        const QString t = gr->cell(CZeit, 1);
        if (!t.isEmpty()) {
            // Offers the first match's time for the next entry. Setting the text by code does not
            // mark the field as modified, so it does not count as unsaved typing when the editor
            // closes. Without a time the field keeps its text.
            ui->edZeit->setText(t);
        }
    }
    if (info.datum.isValid()) {
        ui->C->setSelectedDate(info.datum);
        ui->C->setCurrentPage(info.datum.year(), info.datum.month());
    }
    showMonth();
    gr->unmarkAll();
    setArmed(false);
}

void TPokalBearbStart::showMonth()
{
    ui->DatumLabel->setText(ui->C->monthText());
}

// While armed, the next calendar click sets the round's date too; the label's colour shows the
// state.
void TPokalBearbStart::setArmed(bool armed)
{
    m_armed = armed;
    QPalette p = ui->lblSpTagDatum->palette();
    p.setColor(QPalette::Window, armed ? armedColor : QColor(Qt::white));
    ui->lblSpTagDatum->setPalette(p);
}

// Gives -1 for an unknown number. Row 0 is the heading, so callers treat anything below 1 as not
// found.
int TPokalBearbStart::gRowOf(const QString& spielNr) const
{
    return m_gRows.value(spielNr, -1);
}

// Copies the given columns of all shown rows, marked or not. After a change made in G alone, the
// round must be shown again before this runs, as swapHomeRight does; otherwise the old shown cells
// overwrite it. Rows whose number is not in m_gRows are skipped.
void TPokalBearbStart::copyShownToG(std::initializer_list<int> cols)
{
    const TStringAlignGrid* gr = ui->GAnzeige;
    for (int r = 1; r < gr->rowCount(); ++r) {
        const int gRow = gRowOf(gr->cell(CNr, r));
        if (gRow < 1)
            continue;
        for (int c : cols)
            ui->G->setCell(c, gRow, gr->cell(c, r));
    }
}

// Toggles the mark and brings the match's date and time into the calendar and the time field. This
// happens on unmarking too, and it changes no match.
void TPokalBearbStart::gridPressed(int row)
{
    TStringAlignGrid* gr = ui->GAnzeige;
    if (row < 1 || row >= gr->rowCount())
        return;
    gr->setRowMarked(row, !gr->isRowMarked(row));
    const QDate d = QDate::fromString(gr->cell(CDatum, row), kDateFormat);
    if (d.isValid()) {
        ui->C->setSelectedDate(d);
        ui->C->setCurrentPage(d.year(), d.month());
        ui->FeiertagLabel->setText(HolidayName(d));
    }
    ui->edZeit->setText(gr->cell(CZeit, row));
    showMonth();
}

void TPokalBearbStart::dateClicked(const QDate& date)
{
    const QString D = date.toString(kDateFormat);
    ui->FeiertagLabel->setText(HolidayName(date));
    showMonth();
    TStringAlignGrid* gr = ui->GAnzeige;
    // The marks stay after a date is set, so a time or pitch can be given to the same matches
    // next.
    for (int r : gr->markedRows()) {
        if (gr->cell(CNr, r).isEmpty())
            continue;
        gr->setCell(CDatum, r, D);
        gr->setCellHint(CDatum, r, longDate(date));
    }
    copyShownToG({CDatum});
    // Arming lasts for one click. Matches need not be marked for it: without marks, an armed click
    // dates the round alone.
    if (m_armed) {
        ui->lblSpTagDatum->setText(D);
        setArmed(false);
        if (m_aktRunde >= 1 && m_aktRunde < int(m_rounds.size()))
            m_rounds[size_t(m_aktRunde)].datum = date;
        ui->SpTagLabel->setText(roundLabel(m_aktRunde, date));
    }
}

// A menu command or Ctrl+D can run while the focus is still in the time field, so the field has
// not been left and the typed time is not in G yet. Callers use this before storing.
void TPokalBearbStart::commitTimeIfEditing()
{
    if (ui->edZeit->hasFocus())
        kickOffStore();
}

// Gives the typed time to the marked matches. A time refused by check() changes nothing and keeps
// the marks, so the user can correct it and try again.
void TPokalBearbStart::kickOffStore()
{
    // The field's rule runs before the store; the focus stays where the user put it.
    if (!ui->edZeit->check())
        return;
    TStringAlignGrid* gr = ui->GAnzeige;
    for (int r : gr->markedRows())
        if (!gr->cell(CNr, r).isEmpty())
            gr->setCell(CZeit, r, ui->edZeit->text());
    copyShownToG({CZeit});
    gr->unmarkAll();
}

// Runs on Delete in the time field. Unlike the command "Anstoßzeit löschen", it also empties the
// field and removes the marks.
void TPokalBearbStart::kickOffClear()
{
    TStringAlignGrid* gr = ui->GAnzeige;
    for (int r : gr->markedRows())
        gr->setCell(CZeit, r, QString());
    copyShownToG({CZeit});
    ui->edZeit->clear();
    gr->unmarkAll();
}

// Writes number and name together into both grids, because the number column is hidden and a
// mismatch would not be seen. Each match loses its mark once it has its pitch.
void TPokalBearbStart::pitchClicked(int listRow)
{
    if (m_pitches.empty() || listRow < 1 || listRow > int(m_pitches.size()))
        return;
    const Pitch& p = m_pitches[size_t(listRow - 1)];
    TStringAlignGrid* gr = ui->GAnzeige;
    for (int r : gr->markedRows()) {
        gr->setCell(CPlatzNr, r, p.nr);
        gr->setCell(CPlatz, r, p.name);
        gr->setRowMarked(r, false);
        const int gRow = gRowOf(gr->cell(CNr, r));
        if (gRow > 0) {
            ui->G->setCell(CPlatzNr, gRow, p.nr);
            ui->G->setCell(CPlatz, gRow, p.name);
        }
    }
}

// Works like pitchClicked, with the referee's text taken from shown().
void TPokalBearbStart::refereeClicked(int listRow)
{
    if (m_referees.empty() || listRow < 1 || listRow > int(m_referees.size()))
        return;
    const Referee& s = m_referees[size_t(listRow - 1)];
    TStringAlignGrid* gr = ui->GAnzeige;
    for (int r : gr->markedRows()) {
        gr->setCell(CSchiriNr, r, s.nr);
        gr->setCell(CSchiri, r, s.shown());
        gr->setRowMarked(r, false);
        const int gRow = gRowOf(gr->cell(CNr, r));
        if (gRow > 0) {
            ui->G->setCell(CSchiriNr, gRow, s.nr);
            ui->G->setCell(CSchiri, gRow, s.shown());
        }
    }
}

// Goes through all shown matches regardless of marks and replaces a pitch already entered. A match
// whose CHeimStamm has no entry in m_firstPitchOfClub keeps what it has.
void TPokalBearbStart::suggestPitches()
{
    TStringAlignGrid* gr = ui->GAnzeige;
    if (gr->rowCount() < 2 || gr->cell(CNr, 1).isEmpty())
        return;
    for (int r = 1; r < gr->rowCount(); ++r) {
        const int i = m_firstPitchOfClub.value(gr->cell(CHeimStamm, r), -1);
        if (i < 0 || gr->cell(CNr, r).isEmpty())
            continue;
        gr->setCell(CPlatzNr, r, m_pitches[size_t(i)].nr);
        gr->setCell(CPlatz, r, m_pitches[size_t(i)].name);
    }
    copyShownToG({CPlatzNr, CPlatz});
}

// Clears one column in the marked rows and keeps the marks. For the two number columns it also
// clears col + 1, so the name column must stay directly after its number column.
void TPokalBearbStart::clearColumn(int col, const QString& value)
{
    TStringAlignGrid* gr = ui->GAnzeige;
    for (int r : gr->markedRows()) {
        gr->setCell(col, r, value);
        if (col == CPlatzNr || col == CSchiriNr)
            gr->setCell(col + 1, r, QString());
        // The hint holds the long form of the date and would otherwise still show the removed day.
        if (col == CDatum)
            gr->setCellHint(col, r, QString());
    }
    if (col == CPlatzNr || col == CSchiriNr)
        copyShownToG({col, col + 1});
    else
        copyShownToG({col});
}

void TPokalBearbStart::swapHomeRight()
{
    const QString title = QStringLiteral("Heimrecht tauschen");
    TStringAlignGrid* gr = ui->GAnzeige;
    const QList<int> marked = gr->markedRows();
    if (marked.size() != 1) {
        dialogs().warning(QStringLiteral("Markieren Sie EIN Spiel !"), title);
        return;
    }
    const int row = marked.constFirst();
    const QString nr = gr->cell(CNr, row);
    // A match with a result has been played, so its home right is fixed; the user is told and
    // nothing changes.
    if (!gr->cell(CErg, row).trimmed().isEmpty()) {
        dialogs().error(QStringLiteral("Das Spiel Nr. ") + nr + QStringLiteral(" wurde bereits ausgetragen!\nDas Heimrecht kann nicht getauscht werden!"),
                        title);
        return;
    }
    // A marked blank row has no match in G, and the command ends without a message.
    const int gRow = gRowOf(nr);
    if (gRow < 1)
        return;
    // Swaps the complete G row, hidden columns included, and shows the round again from G, which
    // also removes the mark.
    QStringList cells;
    for (int c = 0; c < CupColCount; ++c)
        cells << ui->G->cell(c, gRow);
    SwapCupHomeRight(cells);
    for (int c = 0; c < CupColCount; ++c)
        ui->G->setCell(c, gRow, cells[c]);
    RundeAnzeigen();
}

// Needs the exact pairing: a match with home and away reversed is not found. The first hit in G
// order whose round is in range wins.
void TPokalBearbStart::search()
{
    const QString home = ui->cbHeim->currentText(), away = ui->cbAusw->currentText();
    const TStringAlignGrid* all = ui->G;
    for (int gRow = 1; gRow < all->rowCount(); ++gRow) {
        if (all->cell(CNr, gRow).isEmpty() || all->cell(CHeim, gRow) != home || all->cell(CAusw, gRow) != away)
            continue;
        const int round = all->cell(CRunde, gRow).toInt();
        if (round < 1 || round > Global().CurrentMatchdayCount)
            continue;
        // The round is shown before the match is marked, because RundeAnzeigen removes all marks.
        showRound(round);
        TStringAlignGrid* gr = ui->GAnzeige;
        for (int r = 1; r < gr->rowCount(); ++r)
            if (gr->cell(CNr, r) == all->cell(CNr, gRow))
                gr->setRowMarked(r, true);
        return;
    }
    dialogs().warning(QStringLiteral("Das Spiel wurde nicht gefunden."), QStringLiteral("Spiel suchen"));
}

// Shows either the pitch or the referee column together with its side list. The round is displayed
// again, so switching the view drops the marks.
void TPokalBearbStart::setView(bool pitches)
{
    TStringAlignGrid* gr = ui->GAnzeige;
    gr->setColumnHidden(CPlatz, !pitches);
    gr->setColumnHidden(CSchiri, pitches);
    gr->setColumnWidth(pitches ? CPlatz : CSchiri, 160);
    ui->PnlPlatz->setVisible(pitches);
    ui->PnlSchiri->setVisible(!pitches);
    RundeAnzeigen();
}

// Stores first, because openCup loads G anew after the print window closes; if storing fails,
// printing does not start. The opener needs no test here, since the command is enabled only when
// it is set.
void TPokalBearbStart::print()
{
    commitTimeIfEditing();
    if (!storeG())
        return;
    showModal(windowOpeners().TDruck(this), this);
    GlobalContext& g = Global();
    if (g.CurrentPlanType != QLatin1String("P")) {
        // A division was loaded: the division editor takes over; G belongs to the cup left behind.
        g.SwitchToLeagueEditor = true;
        reject();
        return;
    }
    openCup();
}

void TPokalBearbStart::postpone()
{
    if (ui->GAnzeige->markedRows().isEmpty()) {
        dialogs().error(QStringLiteral("Bitte markieren Sie ein Spiel !"), QStringLiteral("Spielverlegungen"));
        return;
    }
    commitTimeIfEditing();
    showModal(new TFrmVerlegung(std::make_unique<CupPostponementOpener>(*this), this), this);
}

// Shows the window, then loads G again and keeps the round. Changes in G must be stored before
// this call, as the reload replaces them.
void TPokalBearbStart::openReloading(QDialog* dlg)
{
    showModal(dlg, this);
    SpieleLaden();
    setAktRunde(m_aktRunde);
    RundeAnzeigen();
}

void TPokalBearbStart::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        SpieleLaden(); // once more on the first show; returning from a child is no new start
    }
}

// Puts a typed time into G before storeG compares, or it would be missed. Storing is skipped when
// the user chose to drop the changes, and also when SwitchToLeagueEditor is set, because
// CurrentPlanID then no longer belongs to the matches in G.
void TPokalBearbStart::done(int r)
{
    if (!m_closing) {
        if (!m_dropTyped)
            commitTimeIfEditing();
        GlobalContext& g = Global();
        if (!g.SwitchToLeagueEditor && !m_dropTyped && !storeG())
            return; // the error was shown; the editor stays open with G as it was
        // Set once storing is done or skipped, so a further call goes straight to QDialog::done
        // without storing or cleaning up twice.
        m_closing = true;
        SaveSettings();
        try {
            db::dropScratchTable(g.TempFilesDir, QStringLiteral("Temp"));
        } catch (const db::DbError&) {
            // a scratch table left behind is dropped by the next print
        }
    }
    QDialog::done(r);
}

// A press on the round date label arms or disarms it. In the time field, Delete clears the marked
// matches' times instead of one character. Returning true keeps the event from the field's own
// handling.
bool TPokalBearbStart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->lblSpTagDatum && event->type() == QEvent::MouseButtonPress) {
        setArmed(!m_armed);
        return true;
    }
    if (watched == ui->edZeit && event->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Delete) {
            kickOffClear();
            return true;
        }
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            // Leaving the field stores the time.
            ui->cbHeim->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vnx::ui
