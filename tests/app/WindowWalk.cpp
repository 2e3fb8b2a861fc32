/*
 * Lists the program's windows as openers, each a name with a function that builds a fresh window,
 * and walks an open window through its pages and command-shown panels so that a caller's check
 * sees each state. openMainWindow has to run first: it fills the opener table that
 * openersTableWindows reads, and installs a modal runner that answers at once until
 * closeMainWindow takes it away. allWindows joins three lists, and shareOf deals them out among
 * parallel test cases. The remaining functions seed a cup and a division with matching club
 * numbers, collect the shortcuts worth pressing in a window, and dismiss dialogs that are not the
 * program's own.
 */
#include "WindowWalk.h"

#include "plans/create/CupRounds.h"

#include "app/WindowOpeners.h"
#include "common/TestData.h"
#include "platform/db/Database.h"
#include "results/PlanSeed.h"
#include "core/ui/TForm1.h"
#include "platform/ui/Modal.h"
#include "platform/ui/EnterAsTab.h"
#include "exchange/ui/TFrmExport.h"
#include "masterdata/ui/TAnredeStamm.h"
#include "masterdata/ui/TFunktion.h"
#include "masterdata/ui/TNeuerVerein.h"
#include "masterdata/ui/TSGLaden.h"
#include "masterdata/ui/TSpielerVerein.h"
#include "masterdata/ui/TSpielerinfo.h"
#include "masterdata/ui/TStammEtikett.h"
#include "masterdata/ui/TVereinswechsel.h"
#include "plans/create/ui/TRahmenBerechnung.h"
#include "plans/create/ui/TSchlVergleich.h"
#include "plans/create/ui/TfrmErstellenBearbeiten.h"
#include "plans/edit/ui/ReshapeWindows.h"
#include "plans/edit/ui/TPBNachholspieltag.h"
#include "plans/edit/ui/TPBSREinsatz.h"
#include "plans/edit/ui/TPBSpVerein.h"
#include "plans/edit/ui/TPBTermine.h"
#include "publishing/ui/THTMLVorschau.h"
#include "publishing/ui/TTextEinstell.h"
#include "publishing/ui/TTextEntwick.h"
#include "referees/ui/TfrmSRZusatz.h"
#include "registration/ui/TFPKurz.h"
#include "registration/ui/TMeldeEinsatz.h"
#include "registration/ui/TMeldeImport.h"
#include "registration/ui/TMeldeSpEinsatz.h"
#include "reports/ui/TBerichtAuswahl.h"
#include "reports/ui/TBerichtEinsatz.h"
#include "reports/ui/TKatalogForm.h"
#include "reports/ui/TUrteil1.h"
#include "results/ui/TErgTabAbzug.h"
#include "results/ui/TErgTabEntwick.h"
#include "results/ui/TErgTabEwig.h"
#include "results/ui/TErgTabLigaStat.h"
#include "results/ui/TErgTabManuell.h"
#include "results/ui/TErgTabRest.h"
#include "results/ui/TErgTabSerien.h"
#include "results/ui/TErgTabTab.h"
#include "results/ui/TErgTabVereinStat.h"
#include "results/ui/TErgTabZusch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStackedWidget>
#include <QTabWidget>

namespace vnx::test {

// Panels and buttons that commands show in place; each is shown once on every page it lies on.
const QStringList kShownByCommands = {
    QStringLiteral("btnLoeschen"),       QStringLiteral("PnlRueckmeldung"),  QStringLiteral("PnlFehler"),
    QStringLiteral("BtnEinstellSpieler"), QStringLiteral("Panel4"),          QStringLiteral("PnlPlatz"),
    QStringLiteral("PnlPStaffel"),       QStringLiteral("PnlPStaffeltermine"), QStringLiteral("PnlPokalRahmen"),
    QStringLiteral("PnlVereinVorhanden"), QStringLiteral("pnlNeu"),          QStringLiteral("pnlLaden"),
    QStringLiteral("pnlEinstell"),       QStringLiteral("pnlTermin"),        QStringLiteral("pnlTagVerschieben"),
    QStringLiteral("PnlVorhanden"),      QStringLiteral("SichtLabel"),       QStringLiteral("AuswahlPanel"),
    QStringLiteral("PnlRahmenplan"),     QStringLiteral("PnlKopie"),         QStringLiteral("MPanel"),
    QStringLiteral("lblMehrfach"),       QStringLiteral("PnlSuchen"),        QStringLiteral("PnlGebDat"),
    QStringLiteral("pnlVereinauswahl"),  QStringLiteral("pnlSchiriInfo"),    QStringLiteral("PnlSchiri"),
    QStringLiteral("PnlDruck"),          QStringLiteral("PnlBereinigen"),    QStringLiteral("pnlSuche"),
    QStringLiteral("pnlZeilen"),         QStringLiteral("lblWert"),          QStringLiteral("PnlAnzeige"),
    QStringLiteral("lblGesperrt"),       QStringLiteral("pnlListe"),         QStringLiteral("PnlErfassen"),
    QStringLiteral("lblHinweis"),        QStringLiteral("PnlAenderung"),     QStringLiteral("pnlUebersichtSpieler"),
    QStringLiteral("FehlerPanel"),       QStringLiteral("PnlSpielerAuswahl"), QStringLiteral("PnlRot"),
    QStringLiteral("lblKeinBild"),       QStringLiteral("Label5"),           QStringLiteral("PnlEinstell"),
    QStringLiteral("SerienPanel"),       QStringLiteral("pnlRueck"),         QStringLiteral("ErgPanel"),
    QStringLiteral("PnlFairPlay"),       QStringLiteral("PnlSpielplan"),     QStringLiteral("PnlText"),
    QStringLiteral("PnlVereinswechsel"), QStringLiteral("SchiriPanel"),      QStringLiteral("lblInfo"),
    QStringLiteral("lblKeineDaten1"),    QStringLiteral("lblKeineDaten2"),   QStringLiteral("lblSchiriSuchen"),
    QStringLiteral("pnlAnstoss"),        QStringLiteral("pnlOhne"),          QStringLiteral("pnlPlan"),
};

// Panels that float over their page: the command that shows them also places and sizes them, so
// the test presses that command instead of showing the bare panel.
const QHash<QString, QString> kShownByButton = {
    {QStringLiteral("PnlErfassen"), QStringLiteral("btnErfassen")},
    {QStringLiteral("PnlSchiri"), QStringLiteral("btnAusfallNeu")},
    {QStringLiteral("pnlUebersichtSpieler"), QStringLiteral("btnUeber")},
};

// Handling one batch of events can post further ones, such as layout requests and repaints after a
// show. The second pass delivers those before a caller looks at the window.
void settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// Runs the check on the window as it opened, then on each other page of each pager, and on every
// such page once bare and once per panel. Pagers are turned one at a time while the others stay on
// their first state, so the states add up rather than multiply: two pagers of 3 pages give 1 + 2 +
// 2 pages, not 9.
void forEachState(QWidget* window, const QString& name, const std::function<void(const QString& where)>& check)
{
    auto withPanels = [&](const QString& where) {
        check(where);
        // A shown panel can make the window grow. The geometry is kept so that each panel starts
        // from the same size and an earlier one cannot hide a later one's lack of room.
        const QRect placed = window->geometry();
        // The list is taken before anything is shown or clicked. A command or the check may delete
        // widgets on the way, and the guard then reads null instead of dangling.
        for (const QPointer<QWidget>& guard : guarded<QWidget>(window)) {
            QWidget* p = guard;
            if (!p)
                continue;
            // isHidden means hidden itself, not merely lying on a covered page, so a panel already
            // on show is left alone. The visible parent puts off panels of other pages until their
            // page is turned up, and passes over a panel nested in a hidden one. The window
            // comparison keeps out panels of dialogs that are children of this window.
            if (!kShownByCommands.contains(p->objectName()) || !p->isHidden() || !p->parentWidget()->isVisible() ||
                p->window() != window)
                continue;
            if (kShownByButton.contains(p->objectName())) {
                auto* command = window->findChild<QAbstractButton*>(kShownByButton.value(p->objectName()));
                if (!command || !command->isVisible() || !command->isEnabled())
                    continue; // the user cannot show it from here
                command->click();
                settle();
                if (p->isHidden())
                    continue; // the command refused, as it does without data
            } else {
                p->show();
            }
            check(where + QStringLiteral(" with ") + p->objectName());
            // Hidden directly even where a button showed it, so the next panel is seen alone.
            // Settling comes before the geometry is put back: while the layout still counts the
            // panel, its minimum size could keep the window from shrinking.
            p->hide();
            settle();
            window->setGeometry(placed);
        }
    };
    withPanels(name);
    QList<QWidget*> pagers;
    for (QTabWidget* t : window->findChildren<QTabWidget*>())
        pagers << t;
    // A QTabWidget holds its pages in a QStackedWidget of its own, whose parent is the tab widget.
    // Taking that one too would walk the same pages twice and turn them behind the tab bar's back.
    // A stack placed on a tab page has the page as its parent and stays in.
    for (QStackedWidget* s : window->findChildren<QStackedWidget*>())
        if (!qobject_cast<QTabWidget*>(s->parentWidget()))
            pagers << s;
    for (QWidget* pager : pagers) {
        auto* tab = qobject_cast<QTabWidget*>(pager);
        auto* stack = qobject_cast<QStackedWidget*>(pager);
        const int count = tab ? tab->count() : stack->count();
        const int was = tab ? tab->currentIndex() : stack->currentIndex();
        for (int page = 0; page < count; ++page) {
            // The page that was current has been checked already, with its panels, by the call
            // before the loop.
            if (page == was)
                continue;
            tab ? tab->setCurrentIndex(page) : stack->setCurrentIndex(page);
            settle();
            // A pager on a covered page shows nothing when turned, so its states are not reported.
            // Page numbers count from zero: "page 1" in a finding is the second page.
            if (pager->isVisible())
                withPanels(name + QStringLiteral(" %1 page %2").arg(pager->objectName()).arg(page));
        }
        // Back to the opening page, so that the next pager is walked from the state the window
        // opened in.
        tab ? tab->setCurrentIndex(was) : stack->setCurrentIndex(was);
    }
}

namespace {
// Serves window classes that can be built from a parent alone. Each call of the opener makes a new
// window, owned by the shared pointer although it also has a Qt parent. The pointer must be let go
// before the parent is destroyed, or both would delete the window.
template <typename W>
WindowToOpen plain(const char* name, QWidget* parent)
{
    return {QString::fromLatin1(name), [parent] { return std::shared_ptr<QDialog>(new W(parent)); }};
}

// The windows as the program shows them: as its forms (showModal prepares them so).
std::vector<WindowToOpen> asForms(std::vector<WindowToOpen> windows)
{
    // The old opener is moved into the new one, which then replaces it. Capturing w by reference
    // instead would make the opener call itself, and would dangle once the list is moved on.
    // Preparation happens at each opening, before the caller gets the window to show.
    for (WindowToOpen& w : windows)
        w.open = [open = std::move(w.open)] {
            std::shared_ptr<QDialog> window = open();
            ui::prepareForm(window.get());
            return window;
        };
    return windows;
}
} // namespace

// Reads the table at the time of the call and leaves out windows whose opener is empty. Each entry
// keeps its own copy of the opener, so later changes to the table do not reach a list already
// made.
std::vector<WindowToOpen> openersTableWindows(QWidget* parent)
{
    ui::WindowOpeners& o = ui::windowOpeners();
    std::vector<WindowToOpen> out;
// The stringized member name becomes the window's name in findings, so the two cannot drift apart.
#define VNX_OPEN_WINDOW(cls)                                                                         \
    if (o.cls)                                                                                       \
        out.push_back({QStringLiteral(#cls), [parent, f = o.cls] { return std::shared_ptr<QDialog>(f(parent)); }});
    VNX_MAIN_WINDOWS(VNX_OPEN_WINDOW)
#undef VNX_OPEN_WINDOW
    if (o.TStammStart)
        out.push_back({QStringLiteral("TStammStart"), [parent, f = o.TStammStart] {
                           // Starts empty and is handed to the opener before the deleter copies
                           // it; a copy taken earlier would hold nothing. The deleter's copy then
                           // keeps the module alive as long as the window.
                           std::shared_ptr<void> module;
                           QDialog* w = f(parent, module);
                           // The module goes after the window that works on it.
                           return std::shared_ptr<QDialog>(w, [module](QDialog* d) mutable {
                               // Resetting explicitly matters because a shared pointer's deleter
                               // can outlive the window while weak pointers remain. The lambda is
                               // mutable for this reset.
                               delete d;
                               module.reset();
                           });
                       }});
    return asForms(std::move(out));
}

// The names are typed by hand beside the types, and nothing compares them. A wrong one would send
// the reader of a finding to another window.
std::vector<WindowToOpen> windowsOpenedFromOtherWindows(QWidget* parent)
{
    return asForms({
        plain<ui::TAnredeStamm>("TAnredeStamm", parent),
        plain<ui::TBerichtAuswahl>("TBerichtAuswahl", parent),
        plain<ui::TBerichtEinsatz>("TBerichtEinsatz", parent),
        plain<ui::TErgTabAbzug>("TErgTabAbzug", parent),
        plain<ui::TErgTabEntwick>("TErgTabEntwick", parent),
        plain<ui::TErgTabEwig>("TErgTabEwig", parent),
        plain<ui::TErgTabLigaStat>("TErgTabLigaStat", parent),
        plain<ui::TErgTabManuell>("TErgTabManuell", parent),
        plain<ui::TErgTabRest>("TErgTabRest", parent),
        plain<ui::TErgTabSerien>("TErgTabSerien", parent),
        plain<ui::TErgTabTab>("TErgTabTab", parent),
        plain<ui::TErgTabVereinStat>("TErgTabVereinStat", parent),
        plain<ui::TErgTabZusch>("TErgTabZusch", parent),
        plain<ui::TFunktion>("TFunktion", parent),
        plain<ui::TNeuerVerein>("TNeuerVerein", parent),
        plain<ui::TPBHeimspiele>("TPBHeimspiele", parent),
        plain<ui::TPBNachholspieltag>("TPBNachholspieltag", parent),
        plain<ui::TPBSREinsatz>("TPBSREinsatz", parent),
        plain<ui::TPBSpVerein>("TPBSpVerein", parent),
        plain<ui::TPBTermine>("TPBTermine", parent),
        plain<ui::TRahmenBerechnung>("TRahmenBerechnung", parent),
        plain<ui::TSGLaden>("TSGLaden", parent),
        plain<ui::TSchlVergleich>("TSchlVergleich", parent),
        plain<ui::TSpielerVerein>("TSpielerVerein", parent),
        plain<ui::TSpielerinfo>("TSpielerinfo", parent),
        plain<ui::TStammEtikett>("TStammEtikett", parent),
        plain<ui::TVereinswechsel>("TVereinswechsel", parent),
        plain<ui::TfrmErstellenBearbeiten>("TfrmErstellenBearbeiten", parent),
        plain<ui::TfrmPBearbVereinErsetzen>("TfrmPBearbVereinErsetzen", parent),
    });
}

// TUrteil1, TfrmSRZusatz and TTextEntwick take more than a parent, so their openers are written
// out, with empty or null values in place of a caller's data.
std::vector<WindowToOpen> windowsWithArguments(QWidget* parent)
{
    return asForms({
        plain<ui::TKatalogForm>("TKatalogForm", parent),
        {QStringLiteral("TUrteil1"), [parent] { return std::shared_ptr<QDialog>(new ui::TUrteil1(true, {}, parent)); }},
        plain<ui::TMeldeImport>("TMeldeImport", parent),
        plain<ui::TMeldeSpEinsatz>("TMeldeSpEinsatz", parent),
        plain<ui::TMeldeEinsatz>("TMeldeEinsatz", parent),
        plain<ui::TFPKurz>("TFPKurz", parent),
        plain<ui::THTMLVorschau>("THTMLVorschau", parent),
        {QStringLiteral("TfrmSRZusatz"), [parent] { return std::shared_ptr<QDialog>(new ui::TfrmSRZusatz(nullptr, parent)); }},
        plain<ui::TTextEinstell>("TTextEinstell", parent),
        {QStringLiteral("TTextEntwick"), [parent] { return std::shared_ptr<QDialog>(new ui::TTextEntwick(nullptr, parent)); }},
        plain<ui::TFrmExport>("TFrmExport", parent),
    });
}

// The order is the same on every call with the same table, which the sharing depends on: each test
// case builds this list anew and picks from it by index. Building it opens no window.
std::vector<WindowToOpen> allWindows(QWidget* parent)
{
    std::vector<WindowToOpen> windows = openersTableWindows(parent);
    for (auto list : {windowsOpenedFromOtherWindows(parent), windowsWithArguments(parent)})
        windows.insert(windows.end(), list.begin(), list.end());
    return windows;
}

// shares(4) gives {0, 4}, {1, 4}, {2, 4} and {3, 4}; together they cover every index exactly once.
std::vector<Share> shares(int count)
{
    std::vector<Share> out;
    for (int i = 0; i < count; ++i)
        out.push_back({i, count});
    return out;
}

// Takes every count-th window from the share's index on. Of 10 windows, share {1, 4} gets numbers
// 1, 5 and 9, and the four shares hold 3, 3, 2 and 2. Neighbours in the list go to different
// shares. The count must be at least 1, since it is the step, and an index past the end gives an
// empty list.
std::vector<WindowToOpen> shareOf(const std::vector<WindowToOpen>& windows, Share share)
{
    std::vector<WindowToOpen> out;
    for (size_t i = size_t(share.index); i < windows.size(); i += size_t(share.count))
        out.push_back(windows[i]);
    return out;
}

// Assigning the whole table drops openers an earlier test put in. The runner is set before the
// main window is built, so that a dialog handed to it even during construction returns 0, the
// value of QDialog::Rejected, instead of waiting for a user.
std::unique_ptr<ui::TForm1> openMainWindow(const QString& programDir)
{
    ui::windowOpeners() = ui::defaultWindowOpeners();
    ui::setModalRunner([](QDialog*) { return 0; });
    return std::make_unique<ui::TForm1>(programDir);
}

// Takes the caller's pointer by reference and leaves it null, so a second call does no harm.
// Windows built with the main window as parent must be gone by now.
void closeMainWindow(std::unique_ptr<ui::TForm1>& main)
{
    ui::setModalRunner({});
    main.reset();
}

} // namespace vnx::test

namespace vnx::test {

// Stores a cup of six clubs, numbered 1001 to 1006, and returns what StoreCup gives. Numbers and
// names match the clubs seedKeyboardDivision enters, so both can be used in one test.
int seedKeyboardCup(const QDate& date, const QString& time)
{
    create::CupSaveInput in;
    in.header.name = QStringLiteral("Kreispokal");
    in.header.season = QStringLiteral("2026/2027");
    in.header.code = QStringLiteral("0007");
    in.rounds = create::StandardCupLayout(6);
    for (int k = 1; k <= 6; ++k)
        in.participants.push_back({QString::number(1000 + k), QStringLiteral("Verein %1").arg(k), QStringLiteral("0")});
    // One date entry per round, tied to it by the round's name; all rounds share the same day and
    // time.
    for (const create::CupRound& r : in.rounds)
        in.dates.push_back({r.name, date, time});
    return create::StoreCup(in);
}

int seedKeyboardDivision(const QSqlDatabase& master, const QSqlDatabase& division)
{
    // The plan row has to exist first: the update and the season below address it by this number.
    const int plan = seedPlan(true, false);
    // Ten match days fit six clubs meeting twice: each plays its five opponents home and away, 2 *
    // 5 = 10. A change to the number of clubs has to change this, the season and the loop below
    // together.
    db::exec(division, QStringLiteral("UPDATE PlanID SET Spielzeit = '2026/2027', Vereine = 6, Spieltage = 10 WHERE IDNr = ?"), {plan});
    seedFullSeason(plan, 6, 3);
    for (int slot = 1; slot <= 6; ++slot) {
        // Slots 1 to 6 become clubs 1001 to 1006, each with one player, P1 to P6. The referee and
        // the ground below refer to club 1001, so that row must stay.
        const QString club = QString::number(1000 + slot);
        insertRow(master, QStringLiteral("Vereine"), {{QStringLiteral("VNr"), club}, {QStringLiteral("VereinName"), QStringLiteral("Verein %1").arg(slot)}});
        insertRow(master, QStringLiteral("Spieler"), {{QStringLiteral("Passnummer"), QStringLiteral("P%1").arg(slot)}, {QStringLiteral("Verein"), club},
                                                      {QStringLiteral("Name"), QStringLiteral("Spieler")}, {QStringLiteral("Vorname"), QStringLiteral("Max")}});
    }
    insertRow(master, QStringLiteral("Schiri"), {{QStringLiteral("SRNummer"), QStringLiteral("S1")}, {QStringLiteral("SRName"), QStringLiteral("Pfeife")},
                                                 {QStringLiteral("SRVorname"), QStringLiteral("Paul")}, {QStringLiteral("SRVerein"), QStringLiteral("1001")}});
    insertRow(master, QStringLiteral("Platz"), {{QStringLiteral("PlNummer"), QStringLiteral("1")}, {QStringLiteral("PlBezeichnung"), QStringLiteral("Sportplatz")},
                                                {QStringLiteral("PlVerein"), QStringLiteral("1001")}});
    return plan;
}

QList<std::pair<QAction*, QKeySequence>> menuKeys(QWidget* window)
{
    QList<std::pair<QAction*, QKeySequence>> out;
    QList<QAction*> actions = window->findChildren<QAction*>();
    // Adds actions attached to the window but owned elsewhere. One that is both owned and attached
    // comes twice, so its keys are tried twice.
    actions += window->actions();
    for (QAction* a : actions) {
        // A widget shortcut works only while its own widget has the focus, so it cannot be
        // expected to work from another field.
        if (!a->isEnabled() || a->shortcutContext() == Qt::WidgetShortcut)
            continue;
        for (const QKeySequence& k : a->shortcuts()) {
            // Sequences of several strokes are left out, because callers press only the first
            // combination.
            if (k.count() != 1)
                continue;
            const QKeyCombination c = k[0];
            const bool function = c.key() >= Qt::Key_F1 && c.key() <= Qt::Key_F35;
            // Keeps keys a text field has no claim to as typing: F5, Shift+F3, Ctrl+S and Alt+N
            // pass, while a bare letter, Delete or Shift+Insert does not.
            if (function || (c.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                out.append({a, k});
        }
    }
    return out;
}

// Keeps dialogs such as message boxes from blocking a test. The timer also fires inside the nested
// event loop of a modal dialog, where the test's own code is stuck waiting.
QtDialogCloser::QtDialogCloser()
{
    QObject::connect(&m_timer, &QTimer::timeout, [] {
        // Only the topmost modal dialog is looked at, so stacked ones close one per tick. The
        // program's own forms are left open for the test to work on.
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && !ui::isProgramForm(d))
            d->reject();
    });
    m_timer.start(50);
}

} // namespace vnx::test
