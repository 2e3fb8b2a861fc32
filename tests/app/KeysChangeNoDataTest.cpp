// Every window the keyboard test opens, on a division with data and a stored cup: into every
// list and field the keys that move, search and type (letters with a space, digits, Space,
// Backspace, arrows, Home/End, Enter), every question answered "Nein", every window another
// one opens closed at once. Every table of the program folder's databases is compared right
// after the keys and again after the window is closed: the keys store nothing, nor does a close
// that saves nothing. The windows whose keys or close store by design are written out below
// with their reason.
#include "WindowWalk.h"
#include "app/WindowOpeners.h"
#include "common/Controls.h"
#include "common/ProgramFolder.h"
#include "common/RowKeys.h"
#include "common/TableSnapshot.h"
#include "common/TestData.h"
#include "core/PlanLoad.h"
#include "core/Repairs.h"
#include "core/ui/TForm1.h"
#include "masterdata/ui/TSpielGem.h"
#include "masterdata/ui/TfrmVereine2.h"
#include "cup/ui/TPokalBearbStart.h"
#include "cup/ui/TPokalPlanen.h"
#include "plans/create/CupRounds.h"
#include "plans/create/FrameworkPlan.h"
#include "plans/edit/ui/TPBNachhol.h"
#include "plans/edit/ui/TPBStart.h"
#include "referees/RefereeData.h"
#include "reports/ui/ReportRows.h"
#include "reports/ui/TBerichtAnford.h"
#include "reports/ui/TBerichtStart.h"
#include "platform/db/Database.h"
#include "platform/ui/Commands.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "platform/ui/GridEditing.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/TStringAlignGrid.h"
#include "results/PlanSeed.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <iostream>

using namespace vnx;

namespace {

// Windows whose keys or close store by design: "<window> keys" or "<window> close". The settings
// row (Ini) keeps choices made in memory, written whenever a window saves the settings.
const QHash<QString, QString> kStoresByDesign{
    {"TPBStart close", "the holiday state chosen in its list goes into the settings row when the window closes"},
    {"TPokalBearbStart close", "the print range and holiday state chosen in its lists go into the settings row at closing"},
    {"TStammStart close", "the settings row written at closing keeps the referee check's days chosen in the recent-use list"},
    {"TStartErgTab close", "closing writes the settings row, with the loaded plan as the program holds it then"},
    {"TPokal_Ergebnisse keys", "showing another round (its round list) rewrites that round's byes at once"},
    {"TPokal_Ergebnisse close", "closing by \"beenden\" stores the results without asking"},
    {"TSchiriSollIst keys", "choosing another club or season (its lists) saves the club shown"},
    {"TSchiriSollIst close", "closing saves the club shown"},
    {"TKatalogForm close", "closing stores the catalogue as its save command does"},
    {"TPBNachhol close", "closing writes the cancelled matches given another date or time"},
    {"TfrmVereine2 keys", "a move in its list, search or navigation posts the row shown, as its navigation does"},
    {"TfrmVereine2 close", "closing stores the address shown as its save command does"},
};

const QString kCloseQuestion = QStringLiteral("Änderungen speichern?");

// The seed's division, loaded, and its cup, which the cup editor's windows work on.
int g_divisionPlan = 0;
int g_cupPlan = 0;

// Every question answered "Nein" (or "Abbrechen"), every box recorded; the close question
// answered as the test says.
class AnswersNo : public Dialogs {
public:
    Answer show(MsgKind, const QString& text, Buttons buttons, Answer, const QString&) override
    {
        shown << text.left(80);
        if (text == kCloseQuestion)
            return closeAnswer;
        switch (buttons) {
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            return Answer::No;
        case Buttons::OkCancel:
        case Buttons::RetryCancel:
            return Answer::Cancel;
        case Buttons::Ok:
            return Answer::Ok;
        }
        return Answer::No;
    }
    QStringList shown;
    Answer closeAnswer = Answer::No;
};

bool insideQtControl(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            return true;
    return false;
}

// A list or field the user types into or searches.
bool keyedControl(const QWidget* w, const QWidget* window)
{
    if (w->window() != window || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || insideQtControl(w))
        return false;
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->isReadOnly();
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

struct Key {
    Qt::Key key;
    const char* text = nullptr;
};

// Keys to search and type (a name with a space, digits, Backspace), then to move, then Enter.
const Key kKeys[] = {
    {Qt::Key_D, "d"}, {Qt::Key_E, "e"}, {Qt::Key_Space, " "}, {Qt::Key_J, "J"}, {Qt::Key_Backspace}, {Qt::Key_Space, " "},
    {Qt::Key_1, "1"}, {Qt::Key_2, "2"}, {Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Up}, {Qt::Key_End}, {Qt::Key_Home},
    {Qt::Key_Return},
};

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

class KeysFixture : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        Global().OwnName = QStringLiteral("Meier");
        seed();
        m_main = test::openMainWindow(programDir());
    }
    void TearDown() override
    {
        test::closeMainWindow(m_main);
        ProgramFolderTest::TearDown();
    }

    // The keyboard test's division (six clubs, a played season, loaded), its players in the
    // division's lists, and a stored cup.
    void seed()
    {
        g_cupPlan = test::seedKeyboardCup();

        const int plan = test::seedPlan(true, false);
        g_divisionPlan = plan;
        db::exec(divisionDb(), QStringLiteral("UPDATE PlanID SET Spielzeit = '2026/2027', Vereine = 6, Spieltage = 10 WHERE IDNr = ?"), {plan});
        test::seedFullSeason(plan, 6, 3);
        for (int slot = 1; slot <= 6; ++slot) {
            const QString club = QString::number(1000 + slot);
            test::insertRow(masterDb(), QStringLiteral("Vereine"), {{QStringLiteral("VNr"), club}, {QStringLiteral("VereinName"), QStringLiteral("Verein %1").arg(slot)}});
            for (const char* name : {"de Boer", "de Jong"}) {
                const QString pass = QStringLiteral("P%1%2").arg(slot).arg(QLatin1String(name).mid(3, 1));
                // Dates of birth and of eligibility, as the registration list shows and stores them.
                const QDate birth(2000, 5, 1), eligible(2035, 7, 9);
                test::insertRow(masterDb(), QStringLiteral("Spieler"), {{QStringLiteral("Passnummer"), pass}, {QStringLiteral("Verein"), club},
                                                                        {QStringLiteral("Name"), QLatin1String(name)}, {QStringLiteral("Vorname"), QStringLiteral("Max")},
                                                                        {QStringLiteral("GebDat"), birth}, {QStringLiteral("SpielBerPflicht"), eligible}});
                db::exec(divisionDb(), QStringLiteral("INSERT INTO StSpieler (PlanID, Spielzeit, Passnummer, Name, VereinStamm, VereinStaff, GebDat, SpielBerPflicht) "
                                                      "VALUES (?, '2026/2027', ?, ?, ?, ?, ?, ?)"),
                         {plan, pass, QLatin1String(name), club, slot, birth, eligible});
            }
            // The club's address book: a contact person.
            test::insertRow(masterDb(), QStringLiteral("Vereine2"), {{QStringLiteral("VNr"), club}, {QStringLiteral("Name"), QStringLiteral("Albers")},
                                                                     {QStringLiteral("Vorname"), QStringLiteral("Anna")}, {QStringLiteral("Ort"), QStringLiteral("Altdorf")}});
        }
        // A pass request of the first match.
        test::insertRow(divisionDb(), QStringLiteral("Anforderung"), {{QStringLiteral("PlanID"), plan}, {QStringLiteral("SpielNr"), 1},
                                                                      {QStringLiteral("Passnummer"), QStringLiteral("P1B")}, {QStringLiteral("VereinStaff"), 1},
                                                                      {QStringLiteral("Datum"), QDate(2026, 9, 1)}, {QStringLiteral("Frist"), QDate(2026, 9, 15)}});
        // In every match's report a player of the home club.
        db::exec(divisionDb(), QStringLiteral("INSERT INTO Bericht (PlanID, SpielNr, Passnummer, VereinStamm, VereinStaff, Spielzeit, HeimAusw, Eingesetzt, "
                                              "Spielberechtigt, Rueckennummer, Tore, Eigentore, BerichtLfdNr) "
                                              "SELECT PlanID, SpielNr, 'P' || Verein1 || 'B', Verein1Stamm, Verein1, '2026/2027', 'H', 1, 1, 7, 0, 0, 1 "
                                              "FROM Spielplan WHERE PlanID = ?"),
                 {plan});
        // A cancelled match to re-date, a frame plan, an absence of the referee.
        db::exec(divisionDb(), QStringLiteral("UPDATE Spielplan SET ToreV1 = -5, ToreV2 = -5 WHERE PlanID = ? AND SpielNr = 2"), {plan});
        const frame::Header frameHeader = frame::seasonDefaults(QStringLiteral("2026/2027"));
        frame::savePlan(frameHeader, frame::generateDates(frameHeader));
        test::insertRow(masterDb(), QStringLiteral("Schiri"), {{QStringLiteral("SRNummer"), QStringLiteral("S1")}, {QStringLiteral("SRName"), QStringLiteral("Pfeife")},
                                                               {QStringLiteral("SRVorname"), QStringLiteral("Paul")}, {QStringLiteral("SRVerein"), QStringLiteral("1001")}});
        test::insertRow(masterDb(), QStringLiteral("Platz"), {{QStringLiteral("PlNummer"), QStringLiteral("1")}, {QStringLiteral("PlBezeichnung"), QStringLiteral("Sportplatz")},
                                                              {QStringLiteral("PlVerein"), QStringLiteral("1001")}});
        // Rows written here by SQL come from outside the windows, as an import's do: repaired
        // once, as the start after an import repairs them, so the windows meet whole records.
        referees::AppendAbsence(QStringLiteral("S1"), QDate(2026, 10, 1), QDate(2026, 10, 14), QStringLiteral("Urlaub"));
        MarkForRepair(masterDb());
        MarkForRepair(divisionDb());
        RepairOlderData();
        ASSERT_TRUE(LoadPlan(plan));
    }

    // The keys into every list and field of the window as it opened; false when a key ended it.
    bool keys(QDialog* window, int& sent)
    {
        for (const QPointer<QWidget>& guard : test::guarded<QWidget>(window)) {
            QWidget* w = guard;
            if (!w || !window->isVisible() || !keyedControl(w, window))
                continue;
            w->setFocus(Qt::TabFocusReason);
            test::settle();
            for (const Key& k : kKeys) {
                QWidget* to = QApplication::focusWidget();
                if (!to || to->window() != window || !window->isVisible())
                    break;
                QTest::keyClick(to, k.key, Qt::NoModifier);
                ++sent;
                QApplication::processEvents();
            }
            // The search ends as the user pauses.
            QTest::qWait(QApplication::keyboardInputInterval() / 4);
            if (!window->isVisible())
                return false;
        }
        return true;
    }

    std::unique_ptr<ui::TForm1> m_main;
};

class KeysChangeNoData : public KeysFixture, public ::testing::WithParamInterface<test::Share> {};

// The keyboard test's windows and the joint teams' window and club addresses, which the master
// data window opens.
std::vector<test::WindowToOpen> windowsToKey(QWidget* parent)
{
    std::vector<test::WindowToOpen> all = test::allWindows(parent);
    all.push_back({QStringLiteral("TSpielGem"), [parent] {
                       auto w = std::shared_ptr<QDialog>(new ui::TSpielGem(false, parent));
                       ui::prepareForm(w.get());
                       return w;
                   }});
    all.push_back({QStringLiteral("TfrmVereine2"), [parent] {
                       auto w = std::shared_ptr<QDialog>(new ui::TfrmVereine2(false, parent));
                       ui::prepareForm(w.get());
                       return w;
                   }});
    return all;
}

// A window another window opens as its host (the fixture and cup editors, the match report):
// the host lives as long as the window.
template <typename Host>
test::WindowToOpen openedFrom(const char* name, QWidget* parent, std::function<QDialog*(Host&)> make)
{
    return {QString::fromLatin1(name), [parent, make] {
                auto host = std::make_shared<Host>(parent);
                QDialog* w = make(*host);
                ui::prepareForm(w);
                return std::shared_ptr<QDialog>(w, [host](QDialog* d) mutable {
                    delete d;
                    host.reset();
                });
            }};
}

// The windows above and those the editors and the match report open with themselves as host.
std::vector<test::WindowToOpen> windowsToEscape(QWidget* parent)
{
    std::vector<test::WindowToOpen> all = windowsToKey(parent);
    all.push_back(openedFrom<ui::TPBStart>("TFrmVerlegung", parent, [](ui::TPBStart& e) {
        e.GAnzeige()->setRowMarked(1, true); // the match to postpone, marked in the editor
        return ui::editorWindows().TFrmVerlegung(e, &e);
    }));
    all.push_back(openedFrom<ui::TPBStart>("TPBNachhol", parent, [](ui::TPBStart& e) { return new ui::TPBNachhol(&e, &e); }));
    // The cup editor opens with the cup loaded.
    test::WindowToOpen cup = openedFrom<ui::TPokalBearbStart>("TPokalPlanen", parent, [](ui::TPokalBearbStart& e) { return new ui::TPokalPlanen(e, &e); });
    all.push_back({cup.name, [open = cup.open] {
                       LoadPlan(g_cupPlan);
                       return open();
                   }});
    all.push_back(openedFrom<ui::TBerichtStart>("TBerichtAnford", parent, [](ui::TBerichtStart& r) {
        r.show(); // its first showing chooses a match
        r.hide();
        return new ui::TBerichtAnford(&r, &r);
    }));
    return all;
}

// What the user does in a window before typing, so that the typing meets stored rows: the frame
// plan loaded by its own commands, the referee appointments' absence page opened.
void openAsTheUserWorks(const QString& name, QDialog* window)
{
    const auto click = [window](const char* button) {
        if (auto* b = window->findChild<QAbstractButton*>(QLatin1String(button)); b && b->isEnabled()) {
            b->click();
            test::settle();
        }
    };
    if (name == QLatin1String("TRahmenplan")) {
        click("btnPlanLaden");
        click("btnLaden");
    } else if (name == QLatin1String("TSRAnsetzung")) {
        click("btnAusfall");
    } else if (auto* rows = window->findChild<ui::ReportRows*>()) {
        // Into the report's rows as Tab goes.
        rows->editNext(true);
        test::settle();
    }
}

// The window opened as the user opens it: on the division (a window before may have loaded the
// cup), shown and active, worked as the user works before typing. onTheDivision runs before the
// opening.
std::shared_ptr<QDialog> openOnTheDivision(const test::WindowToOpen& w, const std::function<void()>& onTheDivision = {})
{
    LoadPlan(g_divisionPlan);
    if (onTheDivision)
        onTheDivision();
    std::shared_ptr<QDialog> window = w.open();
    if (!window)
        return window;
    window->setWindowState(Qt::WindowNoState);
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    test::settle();
    openAsTheUserWorks(w.name, window.get());
    return window;
}

// What every list of a window shows, row by row.
QStringList listsShown(QWidget* window)
{
    QStringList out;
    for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>()) {
        if (insideQtControl(v) || !v->model())
            continue;
        const QAbstractItemModel* m = v->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            out << v->objectName() + QLatin1Char(':') + cells.join(QLatin1Char('|'));
        }
    }
    return out;
}

// What every other control of a window shows: the texts of its fields and lists, the state of
// its boxes.
QStringList shownBesides(QWidget* window, const QWidget* except)
{
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w == except || except->isAncestorOf(w) || insideQtControl(w))
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w))
            out << nameOf(w) + QLatin1Char('=') + e->text();
        else if (auto* b = qobject_cast<QComboBox*>(w))
            out << nameOf(w) + QLatin1Char('=') + b->currentText();
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            out << nameOf(w) + (c->isChecked() ? QStringLiteral("=x") : QStringLiteral("=-"));
    }
    return out;
}

// The texts that differ, as "before -> after".
QString differences(const QStringList& before, const QStringList& after)
{
    QStringList out;
    for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i)
        if (before.value(i) != after.value(i))
            out << before.value(i) + QStringLiteral(" -> ") + after.value(i);
    return out.join(QStringLiteral(", "));
}

} // namespace

// Enter pressed from a window's first field on, as the user moves through it, passes over the
// lists where Enter takes or removes a row: no list changes and nothing is stored.
TEST_F(KeysFixture, EnterThroughTheWindowsWithRowListsChangesNothing)
{
    const std::vector<test::WindowToOpen> all = windowsToKey(m_main.get());
    m_main->hide();
    for (const char* name : {"TSpielGem", "TErgTabEwig", "TSpielerAusStaffel", "TFrmStamm"}) {
        SCOPED_TRACE(name);
        const auto it = std::find_if(all.begin(), all.end(), [&](const test::WindowToOpen& w) { return w.name == QLatin1String(name); });
        ASSERT_NE(it, all.end());
        const std::shared_ptr<QDialog> window = it->open();
        ASSERT_TRUE(window);
        ui::prepareForm(window.get()); // as the program shows it
        window->show();
        QApplication::setActiveWindow(window.get());
        test::settle();
        const QStringList shown = listsShown(window.get());
        const test::TableSnapshot before = test::snapshotTables(programDir());
        const QStringList passed = test::enterThrough(window.get());
        EXPECT_FALSE(passed.isEmpty());
        EXPECT_EQ(listsShown(window.get()), shown) << "Enter in " << passed.join(", ").toStdString();
        EXPECT_EQ(test::changedTables(before, test::snapshotTables(programDir())), QStringList()) << passed.join(", ").toStdString();
        window->hide();
    }
}

// A wrong date typed into any date field of any window and left by Tab or by Enter reaches no
// handler of the window: the field reports no date, no other control changes, nothing is
// stored; and with the date typed back as it was, closing asks nothing about changed data.
TEST_F(KeysFixture, AWrongDateLeftReachesNoHandler)
{
    AnswersNo answers;
    setDialogs(&answers);
    QStringList findings;
    int fields = 0;
    const std::vector<test::WindowToOpen> all = windowsToKey(m_main.get());
    m_main->hide();
    for (const test::WindowToOpen& w : all) {
        const std::shared_ptr<QDialog> window = w.open();
        if (!window)
            continue;
        window->setWindowState(Qt::WindowNoState);
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        test::settle();
        const test::TableSnapshot opened = test::snapshotTables(programDir());
        for (const QPointer<OptionalDateEdit>& guard : test::guarded<OptionalDateEdit>(window.get())) {
            OptionalDateEdit* d = guard;
            if (!d || !d->isVisible() || !d->isEnabled() || d->lineEdit()->isReadOnly() || d->window() != window.get())
                continue;
            ++fields;
            const QString was = d->text();
            for (Qt::Key leave : {Qt::Key_Tab, Qt::Key_Return}) {
                const QString where = w.name + QLatin1Char(' ') + nameOf(d) + (leave == Qt::Key_Tab ? QStringLiteral(" Tab") : QStringLiteral(" Enter"));
                const QStringList others = shownBesides(window.get(), d);
                int reported = 0;
                const QMetaObject::Connection c = QObject::connect(d, &OptionalDateEdit::dateChanged, [&reported] { ++reported; });
                d->lineEdit()->setFocus(Qt::TabFocusReason);
                d->lineEdit()->selectAll();
                QTest::keyClicks(d->lineEdit(), QStringLiteral("32.13.2026"));
                QTest::keyClick(d->lineEdit(), leave);
                test::settle();
                QObject::disconnect(c);
                if (!guard || !window->isVisible()) {
                    findings << where + QStringLiteral(": the window closed");
                    break;
                }
                if (reported)
                    findings << where + QStringLiteral(": the wrong date reached the window's handlers");
                if (const QString changed = differences(others, shownBesides(window.get(), d)); !changed.isEmpty())
                    findings << where + QStringLiteral(": ") + changed;
                // The date typed back as it was, and left.
                d->lineEdit()->setFocus(Qt::TabFocusReason);
                d->lineEdit()->selectAll();
                if (was.isEmpty())
                    QTest::keyClick(d->lineEdit(), Qt::Key_Backspace);
                else
                    QTest::keyClicks(d->lineEdit(), was);
                QTest::keyClick(d->lineEdit(), Qt::Key_Tab);
                test::settle();
            }
        }
        if (const QStringList changed = test::changedTables(opened, test::snapshotTables(programDir())); !changed.isEmpty())
            findings << w.name + QStringLiteral(": stored ") + changed.join(QStringLiteral(", "));
        answers.shown.clear();
        window->close();
        test::settle();
        for (const QString& text : std::as_const(answers.shown))
            if (text.contains(QStringLiteral("geändert")))
                findings << w.name + QStringLiteral(": closing asks \"") + text + QLatin1Char('"');
    }
    setDialogs(&box());
    EXPECT_GE(fields, 10);
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

namespace {

// What leaving did to each window after the walk typed into it (or did not).
struct EscapeRun {
    QStringList asked;                  // windows that asked "Änderungen speichern?"
    QHash<QString, QStringList> stored; // what each window's leaving stored of typed data
    QStringList typedInto;              // windows where something was typed
    QStringList stayed;                 // windows still open after leaving
};

// The ways out of a window: Escape, the frame's close (the X, Alt+F4), the window's close command.
enum class Way { Escape, Frame, Command };

std::string wayName(Way way)
{
    switch (way) {
    case Way::Escape:
        return "Escape";
    case Way::Frame:
        return "Frame";
    case Way::Command:
        return "Command";
    }
    return {};
}

// What the walk types: nothing (it moves through the lists and sorts them instead), a valid value
// into every field, or a value typed and typed back as it was.
enum class Typing { Nothing, Values, TypedBack };

// The window's own close command (not a panel's): the shown close command nearest the window.
QAbstractButton* windowCloseCommand(QWidget* window)
{
    QAbstractButton* best = nullptr;
    int bestDepth = 1 << 20;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->window() != window || !b->isVisible() || !b->isEnabled() || b->property(ui::kCommandProperty).toString() != QLatin1String("ends"))
            continue;
        int depth = 0;
        for (const QWidget* p = b->parentWidget(); p && p != window; p = p->parentWidget())
            ++depth;
        if (depth < bestDepth) {
            best = b;
            bestDepth = depth;
        }
    }
    return best;
}

// Leaves the window the way given. Escape as the user presses it until the window goes (a panel
// around the focus closes first) or the question came; the close command by a click.
void leave(QDialog* window, Way way, const QStringList& shown)
{
    switch (way) {
    case Way::Escape:
        for (int i = 0; i < 4 && window->isVisible() && !shown.contains(kCloseQuestion); ++i) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key_Escape);
            test::settle();
        }
        break;
    case Way::Frame:
        test::closeByFrame(window);
        test::settle();
        break;
    case Way::Command:
        if (QAbstractButton* b = windowCloseCommand(window)) {
            QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
            test::settle();
        }
        break;
    }
}

// Moves through every list of the window by keys and sorts it where its titles sort: a click on
// the first two column titles.
void moveAndSort(QDialog* window)
{
    for (const QPointer<QAbstractItemView>& guard : test::guarded<QAbstractItemView>(window)) {
        QAbstractItemView* v = guard;
        if (!v || !window->isVisible() || !keyedControl(v, window))
            continue;
        v->setFocus(Qt::TabFocusReason);
        for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_End, Qt::Key_Home, Qt::Key_Up}) {
            if (!guard || QApplication::focusWidget() != v)
                break;
            QTest::keyClick(v, k);
            QApplication::processEvents();
        }
        auto* table = qobject_cast<QTableView*>(v);
        if (!guard || !table || !table->horizontalHeader()->isVisible() || !table->horizontalHeader()->sectionsClickable())
            continue;
        QHeaderView* titles = table->horizontalHeader();
        for (int i = 0; i < 2 && i < titles->count() && guard && window->isVisible(); ++i) {
            const int logical = titles->logicalIndex(i);
            if (titles->isSectionHidden(logical))
                continue;
            const QPoint at(titles->sectionViewportPosition(logical) + titles->sectionSize(logical) / 2, titles->height() / 2);
            QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            test::settle();
        }
    }
    test::settle();
}

// The windows whose stored fields the walk's typing reaches: each must ask.
const char* const kAskInTheWalk[] = {"TSchiriSollIst", "TKatalogForm", "TMeldeStart", "TfrmVereine2", "TRahmenplan", "TBerichtStart",
                                     "TSRAnsetzung", "TFPKurz", "TFrmVerlegung", "TBerichtAnford", "TStartErgTab", "TPokal_Ergebnisse"};

// Tables that closing writes aside from what was typed: the settings row and the scratch tables.
QStringList typedData(const QStringList& changed)
{
    QStringList out;
    for (const QString& c : changed)
        if (!c.startsWith(QLatin1String("Stammdaten/Ini")) && !c.startsWith(QLatin1String("Temp/")))
            out << c;
    return out;
}

// A valid value into every field that stores: text ("74" after what it holds), a date other than
// the stored one, a time, a count into each grid cell that takes typing, text into multi-line
// fields. The focus is then on the last field typed into; false when nothing was typed.
bool typeIntoEveryField(QDialog* window, bool typedBack = false)
{
    QPointer<QWidget> last;
    for (const QPointer<QWidget>& guard : test::guarded<QWidget>(window)) {
        QWidget* w = guard;
        if (!w || !window->isVisible() || w->window() != window || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // A search field moves to another record (storing the one shown, as any move does).
            if (!keyedControl(e, window) || e->objectName().contains(QLatin1String("such"), Qt::CaseInsensitive))
                continue;
            const bool date = qobject_cast<OptionalDateEdit*>(e->parentWidget()) || e->property("dataKind").toString() == QLatin1String("date");
            e->setFocus(Qt::TabFocusReason);
            if (typedBack) {
                // Something typed, then what the field held typed over it again.
                const QString held = e->text();
                e->end(false);
                QTest::keyClicks(e, date || qobject_cast<TimeField*>(e) ? QStringLiteral("1") : QStringLiteral("74"));
                e->selectAll();
                if (held.isEmpty())
                    QTest::keyClick(e, Qt::Key_Delete);
                else
                    QTest::keyClicks(e, held);
            } else if (date || qobject_cast<TimeField*>(e)) {
                e->selectAll();
                QTest::keyClicks(e, date ? QStringLiteral("01.01.2020") : QStringLiteral("17:45"));
            } else {
                e->end(false);
                QTest::keyClicks(e, QStringLiteral("74"));
            }
            last = e;
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w); t && !t->isReadOnly()) {
            t->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(t, QStringLiteral("74"));
            if (typedBack) {
                QTest::keyClick(t, Qt::Key_Backspace);
                QTest::keyClick(t, Qt::Key_Backspace);
            }
            last = t;
        } else if (auto* g = qobject_cast<TStringAlignGrid*>(w); g && !insideQtControl(g)) {
            // The first cell of the first data row that takes typing.
            QList<int> columns = ui::editableColumns(g);
            if (columns.isEmpty() && (g->editTriggers() & QAbstractItemView::AnyKeyPressed))
                for (int c = 0; c < g->columnCount(); ++c)
                    columns << c;
            const int row = g->fixedRows();
            const auto takes = [&](int c) { return row < g->rowCount() && !g->isColumnHidden(c) && g->item(row, c) && (g->item(row, c)->flags() & Qt::ItemIsEditable); };
            const auto col = std::find_if(columns.begin(), columns.end(), takes);
            if (col == columns.end())
                continue;
            const QString held = g->item(row, *col)->text();
            if (typedBack && held.isEmpty())
                continue;
            g->setFocus(Qt::TabFocusReason);
            g->setCurrentCell(row, *col);
            // Typed back: a value typed over the cell, then the cell's own text typed again.
            for (const QString& typed : typedBack ? QStringList{QStringLiteral("7"), held} : QStringList{QStringLiteral("7")}) {
                g->setCurrentCell(row, *col);
                QTest::keyClicks(g, typed);
                if (QWidget* editor = QApplication::focusWidget(); editor && editor != g && g->isAncestorOf(editor))
                    QTest::keyClick(editor, Qt::Key_Return);
                test::settle();
            }
            last = g;
        }
    }
    if (last && last->isVisible())
        last->setFocus(Qt::TabFocusReason);
    return !last.isNull();
}

// Every window of the walk opened over the main window, typed into (or not), Escape, the close
// question answered closeAnswer, every other question "Nein"; then the boxes are given back to
// the test's own.
EscapeRun escapeWalk(QWidget* main, const QString& programDir, Dialogs& testBoxes, Typing typing, Answer closeAnswer, Way way = Way::Escape,
                     const QStringList& only = {})
{
    AnswersNo answers;
    answers.closeAnswer = closeAnswer;
    setDialogs(&answers);
    test::QtDialogCloser closer;
    const std::vector<test::WindowToOpen> all = windowsToEscape(main);
    main->hide();
    EscapeRun run;
    for (const test::WindowToOpen& w : all) {
        if (!only.isEmpty() && !only.contains(w.name))
            continue;
        test::TableSnapshot beforeOpening;
        const std::shared_ptr<QDialog> window = openOnTheDivision(w, [&] { beforeOpening = test::snapshotTables(programDir); });
        if (!window)
            continue;
        if (typing == Typing::Nothing)
            moveAndSort(window.get());
        else if (typeIntoEveryField(window.get(), typing == Typing::TypedBack))
            run.typedInto << w.name;
        test::settle();
        if (!window->isVisible())
            continue;
        // With nothing typed, opening and leaving store nothing; else leaving stores nothing
        // but what was typed.
        const test::TableSnapshot keyed = typing == Typing::Nothing ? beforeOpening : test::snapshotTables(programDir);
        answers.shown.clear();
        leave(window.get(), way, answers.shown);
        if (answers.shown.contains(kCloseQuestion))
            run.asked << w.name;
        if (window->isVisible()) {
            run.stayed << w.name;
            answers.closeAnswer = Answer::No;
            test::closeByFrame(window.get());
            answers.closeAnswer = closeAnswer;
            test::settle();
            if (window->isVisible()) {
                window->hide();
                test::settle();
            }
        }
        if (const QStringList stored = typedData(test::changedTables(keyed, test::snapshotTables(programDir))); !stored.isEmpty())
            run.stored[w.name] = stored;
    }
    closer.stop();
    setDialogs(&testBoxes);
    return run;
}

} // namespace

// Tables that a window's opening writes by design, with the reason ("<window>" -> why); leaving
// with nothing typed stores nothing else.
const QHash<QString, QString> kWrittenOnOpening{
    {"TSRAnsetzung", "its opening adds the pitch \"0\" (a blank name) when the master data lack it: the overview print joins every "
                     "match with its pitch, and a match without one points to \"0\""},
    {"TSchiriSollIst", "the club shown is saved whenever the window leaves it, typed or not, so that a club looked at for a season "
                       "has its row, which the print page needs to mark it"},
    {"TBerichtStart", "its opening makes the plan's zero fair-play rows (one per match day and club) when it has none for match day 1: "
                      "the report's fair-play flags are stored in them"},
};

class LeaveAfterTyping : public KeysFixture, public ::testing::WithParamInterface<Way> {};

// Leaving never stores in silence, by Escape as by the frame's close: a valid value typed into
// every field of every window that stores (dates and grid cells too), then the way out, the
// question answered "Nein": nothing typed is stored (the settings row and the scratch tables that
// closing writes aside), and a window whose close would have stored it asked "Änderungen
// speichern?" first. A window without a close command stays open on Escape and is closed by its
// frame after.
TEST_P(LeaveAfterTyping, StoresNothingWhenAnsweredNo)
{
    const EscapeRun run = escapeWalk(m_main.get(), programDir(), box(), Typing::Values, Answer::No, GetParam());
    QStringList findings;
    for (auto it = run.stored.begin(); it != run.stored.end(); ++it) {
        // A close that stores by design may write what it writes without typing, none of the
        // typed; the cup results' Escape writes nothing at all, asked or not.
        const bool excused = kStoresByDesign.contains(it.key() + QStringLiteral(" close")) && it.key() != QLatin1String("TPokal_Ergebnisse");
        const QString all = it.value().join(QString());
        if (!excused || all.contains(QStringLiteral("74")) || all.contains(QStringLiteral("2020-01-01")))
            findings << it.key() + (run.asked.contains(it.key()) ? QStringLiteral(" (asked, \"Nein\")") : QStringLiteral(" (not asked)")) +
                            QStringLiteral(":\n    ") + it.value().join(QStringLiteral("\n    "));
    }
    // The master data (whose walk stores by its search first) is asked in its own test.
    for (const char* name : kAskInTheWalk)
        EXPECT_TRUE(run.asked.contains(QLatin1String(name))) << name;
    std::cout << "typed into " << run.typedInto.size() << " windows; asked: " << run.asked.join(QStringLiteral(", ")).toStdString() << "\n";
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

// "Ja" stores and closes as the window's own close does: every window that asked stored what
// was typed.
TEST_P(LeaveAfterTyping, StoresWhenAnsweredYes)
{
    const EscapeRun run = escapeWalk(m_main.get(), programDir(), box(), Typing::Values, Answer::Yes, GetParam());
    for (const char* name : kAskInTheWalk)
        EXPECT_TRUE(run.asked.contains(QLatin1String(name))) << name;
    QStringList findings;
    for (const QString& name : run.asked)
        if (!run.stored.contains(name))
            findings << name + QStringLiteral(": asked, \"Ja\" stored nothing");
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
    // The registration list's date and the club address reached their tables.
    const auto where = [](const QStringList& rows, const char* what) { return rows.join(QString()).contains(QLatin1String(what)); };
    EXPECT_TRUE(where(run.stored.value(QStringLiteral("TMeldeStart")), "2020-01-01")) << run.stored.value(QStringLiteral("TMeldeStart")).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(where(run.stored.value(QStringLiteral("TfrmVereine2")), "74")) << run.stored.value(QStringLiteral("TfrmVereine2")).join(QLatin1Char('\n')).toStdString();
}

// With nothing typed, a window opened, its lists moved through and sorted, closes at once by
// either way: no window asks "Änderungen speichern?", and no table changes but the settings row
// and the scratch tables. A value typed and typed back as it was asks nothing either.
TEST_P(LeaveAfterTyping, NothingTypedAsksNothingAndStoresNothing)
{
    for (Typing typing : {Typing::Nothing, Typing::TypedBack}) {
        SCOPED_TRACE(typing == Typing::Nothing ? "moved and sorted" : "typed back");
        const EscapeRun run = escapeWalk(m_main.get(), programDir(), box(), typing, Answer::No, GetParam());
        EXPECT_TRUE(run.asked.isEmpty()) << run.asked.join(QStringLiteral(", ")).toStdString();
        if (typing == Typing::TypedBack)
            EXPECT_GE(run.typedInto.size(), 20);
        QStringList findings;
        for (auto it = run.stored.begin(); it != run.stored.end(); ++it)
            if (!kWrittenOnOpening.contains(it.key()))
                findings << it.key() + QStringLiteral(":\n    ") + it.value().join(QStringLiteral("\n    "));
        EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
    }
}

namespace {

// A date or time field the user types into, with the text its check refuses.
struct RefusableField {
    QString name;
    QLineEdit* line = nullptr;
    QString refused;
};

QList<RefusableField> refusableFields(QDialog* window)
{
    QList<RefusableField> out;
    for (OptionalDateEdit* d : window->findChildren<OptionalDateEdit*>())
        if (d->window() == window && d->isVisible() && d->isEnabled() && !d->lineEdit()->isReadOnly())
            out.push_back({nameOf(d), d->lineEdit(), QStringLiteral("32.13.2026")});
    for (TimeField* t : window->findChildren<TimeField*>())
        if (t->window() == window && t->isVisible() && t->isEnabled() && !t->isReadOnly())
            out.push_back({nameOf(t), t, QStringLiteral("25:99")});
    return out;
}

// A click on a row of a list of the window other than the current one: a move to another record.
bool clickAnotherRow(QDialog* window)
{
    for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>()) {
        if (!keyedControl(v, window) || !v->model() || v->model()->rowCount() < 2)
            continue;
        const int row = v->currentIndex().row() == 1 ? 0 : 1;
        const QRect cell = v->visualRect(v->model()->index(row, 0));
        if (!cell.isValid() || !v->viewport()->rect().contains(cell.center()))
            continue;
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        return true;
    }
    return false;
}

// Fields whose refused text must keep the window open (their close stores them), and those
// that no close stores, whose window goes: "<window> <field>".
const QStringList kRefusedKeepsOpen{QStringLiteral("TFrmVerlegung EdDatumNeu"), QStringLiteral("TFrmVerlegung edNeueZeit"),
                                    QStringLiteral("TUrteilStart cmbSperreVon")};
const QStringList kRefusedLetsGo{QStringLiteral("TFrmStamm edtVon"), QStringLiteral("TFrmStamm edtBis"), QStringLiteral("TMeldeStart edDatKontrolle"),
                                 QStringLiteral("TPBNachhol edZeit")};

enum class WayOut { Escape, Command, Frame, AnotherRow };
const char* const kWayOutNames[] = {"Escape", "Command", "Frame", "AnotherRow"};

} // namespace

class RefusedValueWaysOut : public KeysFixture, public ::testing::WithParamInterface<test::Share> {};

// A text its check refuses in each date and time field of every window, then each way out, twice:
// Escape, the close command, the frame's close, a click on another row. Nothing is stored; a way
// that keeps the window open told the refusal at that very try, the keys back in the field; a
// window whose close stores nothing of the field lets the user go.
TEST_P(RefusedValueWaysOut, NothingStoredAndToldAtEveryTry)
{
    AnswersNo answers;
    setDialogs(&answers);
    test::QtDialogCloser closer;
    QStringList findings;
    QSet<QString> kept, wentAway;
    int fields = 0;
    const std::vector<test::WindowToOpen> all = windowsToEscape(m_main.get());
    m_main->hide();
    for (const test::WindowToOpen& w : test::shareOf(all, GetParam())) {
        std::shared_ptr<QDialog> window = openOnTheDivision(w);
        if (!window)
            continue;
        QStringList names;
        for (const RefusableField& f : refusableFields(window.get()))
            names << f.name;
        for (const QString& name : names) {
            ++fields;
            for (WayOut way : {WayOut::Escape, WayOut::Command, WayOut::Frame, WayOut::AnotherRow}) {
                const QString where = w.name + QLatin1Char(' ') + name + QLatin1Char(' ') + QLatin1String(kWayOutNames[int(way)]);
                if (!window || !window->isVisible())
                    window = openOnTheDivision(w);
                if (!window)
                    break;
                const QList<RefusableField> now = refusableFields(window.get());
                const auto field = std::find_if(now.begin(), now.end(), [&](const RefusableField& f) { return f.name == name; });
                if (field == now.end())
                    break;
                // A window without a close command stays on Escape, by design, and has no command.
                if ((way == WayOut::Escape || way == WayOut::Command) && !windowCloseCommand(window.get()))
                    continue;
                const test::TableSnapshot before = test::snapshotTables(programDir());
                field->line->setFocus(Qt::TabFocusReason);
                field->line->selectAll();
                QTest::keyClicks(field->line, field->refused);
                const QPointer<QLineEdit> line = field->line;
                const QString refused = field->refused;
                bool open = true;
                for (int attempt = 1; attempt <= 2 && open; ++attempt) {
                    answers.shown.clear();
                    if (way == WayOut::AnotherRow) {
                        if (!clickAnotherRow(window.get()))
                            break;
                        test::settle();
                    } else {
                        leave(window.get(), way == WayOut::Escape ? Way::Escape : way == WayOut::Command ? Way::Command : Way::Frame, answers.shown);
                    }
                    open = window->isVisible();
                    const bool told = std::any_of(answers.shown.begin(), answers.shown.end(), [&](const QString& t) { return t.contains(refused); });
                    if (answers.shown.contains(kCloseQuestion))
                        findings << where + QStringLiteral(": asked \"Änderungen speichern?\" past the refused text");
                    if (way == WayOut::AnotherRow)
                        continue;
                    if (open && line && line->text() == refused) {
                        kept << w.name + QLatin1Char(' ') + name;
                        if (!told)
                            findings << where + QStringLiteral(": the window stays, nothing told (try %1)").arg(attempt);
                        if (QApplication::focusWidget() != line)
                            findings << where + QStringLiteral(": the keys are not back in the field (try %1)").arg(attempt);
                    } else if (!open) {
                        wentAway << w.name + QLatin1Char(' ') + name;
                    }
                }
                if (const QStringList stored = typedData(test::changedTables(before, test::snapshotTables(programDir()))); !stored.isEmpty())
                    findings << where + QStringLiteral(": stored ") + stored.join(QStringLiteral(", "));
                // Out of the window without storing, for the next way.
                if (window->isVisible()) {
                    if (line && line->isVisible()) {
                        line->setFocus(Qt::TabFocusReason);
                        line->selectAll();
                        QTest::keyClick(line, Qt::Key_Backspace);
                    }
                    test::closeByFrame(window.get());
                    test::settle();
                    if (window->isVisible())
                        window->hide();
                }
                window.reset();
                test::settle();
            }
        }
        if (window && window->isVisible()) {
            test::closeByFrame(window.get());
            test::settle();
        }
    }
    closer.stop();
    setDialogs(&box());
    for (const QString& f : kRefusedKeepsOpen)
        if (kept.contains(f) || wentAway.contains(f))
            EXPECT_TRUE(kept.contains(f) && !wentAway.contains(f)) << f.toStdString() << " let the window go";
    for (const QString& f : kRefusedLetsGo)
        if (kept.contains(f) || wentAway.contains(f))
            EXPECT_TRUE(wentAway.contains(f) && !kept.contains(f)) << f.toStdString() << " kept the window open";
    std::cout << fields << " fields; kept open by: " << QStringList(kept.begin(), kept.end()).join(QStringLiteral(", ")).toStdString() << "\n";
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shares, RefusedValueWaysOut, ::testing::ValuesIn(test::shares(4)),
                         [](const ::testing::TestParamInfo<test::Share>& info) { return info.param.name(); });

class FrameCloseLikeCommand : public KeysFixture, public ::testing::WithParamInterface<const char*> {};

// "Ja" after the frame's close stores what the window's close command ("beenden") stores, which
// asks nothing: the same rows, from the same seed and the same typing.
TEST_P(FrameCloseLikeCommand, AnsweredYesStoresWhatTheCloseCommandStores)
{
    const QStringList name{QLatin1String(GetParam())};
    const EscapeRun byCommand = escapeWalk(m_main.get(), programDir(), box(), Typing::Values, Answer::No, Way::Command, name);
    EXPECT_TRUE(byCommand.asked.isEmpty()) << "the close command asked";
    EXPECT_TRUE(byCommand.stayed.isEmpty()) << "the close command left the window open";
    EXPECT_FALSE(byCommand.stored.value(name[0]).isEmpty()) << "the close command stored nothing";
    // Again from the seed.
    TearDown();
    SetUp();
    const EscapeRun byFrame = escapeWalk(m_main.get(), programDir(), box(), Typing::Values, Answer::Yes, Way::Frame, name);
    EXPECT_EQ(byFrame.asked, name) << "the frame's close asked nothing";
    EXPECT_EQ(byFrame.stored.value(name[0]).join(QLatin1Char('\n')).toStdString(), byCommand.stored.value(name[0]).join(QLatin1Char('\n')).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Windows, FrameCloseLikeCommand, ::testing::ValuesIn(kAskInTheWalk),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(Ways, LeaveAfterTyping, ::testing::Values(Way::Escape, Way::Frame),
                         [](const ::testing::TestParamInfo<Way>& info) { return wayName(info.param); });

// The windows whose stored values the walk's typing cannot reach, changed as the user changes
// them: a time given to a marked cancelled match (Enter applies it), a team put into the cup
// round's pairing from the list. Escape then asks; "Nein" leaves every table as it was, "Ja"
// stores; with nothing changed Escape asks nothing and stores nothing.
TEST_F(KeysFixture, EscapeAfterChangesTheWalkCannotTypeAsks)
{
    const auto key = [](QWidget* w, Qt::Key k) {
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, k);
        test::settle();
    };
    const struct {
        const char* window;
        const char* typed; // what the change stores, where the close writes rows by design
        std::function<void(QDialog*)> change;
    } windows[] = {
        {"TPBNachhol", "17:45",
         [&](QDialog* w) {
             auto* g = w->findChild<TStringAlignGrid*>(QStringLiteral("G"));
             g->setCurrentCell(1, 0);
             key(g, Qt::Key_Space); // marks the match
             auto* time = w->findChild<QLineEdit*>(QStringLiteral("edZeit"));
             time->setFocus(Qt::TabFocusReason);
             time->selectAll();
             QTest::keyClicks(time, QStringLiteral("17:45"));
             key(time, Qt::Key_Return);
         }},
        {"TPokalPlanen", "",
         [&](QDialog* w) {
             w->findChild<TStringAlignGrid*>(QStringLiteral("Grid"))->setCurrentCell(1, 1);
             auto* list = w->findChild<TStringAlignGrid*>(QStringLiteral("Vereinliste1"));
             list->setCurrentCell(0, 0);
             key(list, Qt::Key_Return); // the team into the home cell
         }},
    };
    const struct {
        bool change;
        Answer answer;
    } runs[] = {{true, Answer::No}, {true, Answer::Yes}, {false, Answer::No}};
    const std::vector<test::WindowToOpen> all = windowsToEscape(m_main.get());
    m_main->hide();
    for (const auto& w : windows)
        for (const auto& r : runs) {
            SCOPED_TRACE(std::string(w.window) + (r.change ? " changed, answered " + std::to_string(int(r.answer)) : " unchanged"));
            AnswersNo answers;
            answers.closeAnswer = r.answer;
            setDialogs(&answers);
            LoadPlan(g_divisionPlan);
            const auto opener = std::find_if(all.begin(), all.end(), [&](const test::WindowToOpen& o) { return o.name == QLatin1String(w.window); });
            ASSERT_NE(opener, all.end());
            const std::shared_ptr<QDialog> window = opener->open();
            window->show();
            QApplication::setActiveWindow(window.get());
            test::settle();
            const test::TableSnapshot opened = test::snapshotTables(programDir());
            if (r.change)
                w.change(window.get());
            const test::TableSnapshot changed = test::snapshotTables(programDir());
            EXPECT_TRUE(typedData(test::changedTables(opened, changed)).isEmpty()) << "the change itself stored";
            answers.shown.clear();
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == window.get() ? focus : window.get(), Qt::Key_Escape);
            test::settle();
            EXPECT_EQ(answers.shown.contains(kCloseQuestion), r.change) << answers.shown.join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(window->isVisible());
            if (window->isVisible())
                window->close();
            test::settle();
            const QStringList stored = typedData(test::changedTables(changed, test::snapshotTables(programDir())));
            const bool byDesign = kStoresByDesign.contains(QLatin1String(w.window) + QStringLiteral(" close"));
            const bool typedStored = byDesign ? stored.join(QString()).contains(QLatin1String(w.typed)) : !stored.isEmpty();
            EXPECT_EQ(typedStored, r.change && r.answer == Answer::Yes) << stored.join(QLatin1Char('\n')).toStdString();
            setDialogs(&box());
        }
}

// In the club addresses a move posts the row as "speichern" does (the navigation is data-aware):
// after typing, a search, the list and "weiter" store the typed name without a question. With the
// name emptied the post is refused: the warning, the row kept in editing, nothing stored.
TEST_F(KeysFixture, AMoveFromTypedClubAddressPostsIt)
{
    const QString refusal = QStringLiteral("Gegen Sie einen Namen und einen Verein ein!\n\nDer Datensatz wurde nicht gespeichert !");
    const struct {
        const char* move;
        bool emptied;
    } cases[] = {{"search", false}, {"list", false}, {"next", false}, {"search", true}, {"list", true}, {"next", true}};
    const auto count = [this](const char* name) { return db::scalar(masterDb(), "SELECT COUNT(*) FROM Vereine2 WHERE Name = ?", {name}).toInt(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.move) + (c.emptied ? ", name emptied" : ", name typed"));
        ui::TfrmVereine2 window(false, m_main.get());
        ui::prepareForm(&window);
        window.show();
        QApplication::setActiveWindow(&window);
        test::settle();
        auto* name = window.findChild<QLineEdit*>(QStringLiteral("edName"));
        name->setFocus(Qt::TabFocusReason);
        if (c.emptied) {
            name->selectAll();
            QTest::keyClick(name, Qt::Key_Backspace);
        } else {
            name->end(false);
            QTest::keyClicks(name, QStringLiteral("mann"));
        }
        const qint64 row = window.dataset().rowId();
        box().clear();
        if (c.move == std::string("search")) {
            auto* search = window.findChild<QLineEdit*>(QStringLiteral("edSuchName"));
            search->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(search, QStringLiteral("B"));
        } else if (c.move == std::string("list")) {
            window.findChild<QAbstractButton*>(QStringLiteral("btnListe"))->click();
            test::settle();
            auto* list = window.findChild<QTableWidget*>(QStringLiteral("GListe"));
            list->setFocus(Qt::TabFocusReason);
            QTest::keyClick(list, Qt::Key_Down);
        } else {
            auto* next = window.findChild<QAbstractButton*>(QStringLiteral("btnWeiter"));
            next->setFocus(Qt::TabFocusReason);
            QTest::keyClick(next, Qt::Key_Space);
        }
        test::settle();
        if (c.emptied) {
            ASSERT_EQ(box().shown.size(), 1u) << box().texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(box().shown[0].text, refusal);
            EXPECT_EQ(box().shown[0].title, QStringLiteral("speichern"));
            EXPECT_EQ(window.dataset().rowId(), row);
            EXPECT_TRUE(window.dataset().isEditing());
            EXPECT_EQ(name->text(), QString());
            EXPECT_EQ(count("Albers"), 6);
            window.dataset().cancel();
        } else {
            EXPECT_EQ(box().texts(), QStringList());
            EXPECT_EQ(count("Albersmann"), 1);
            // The list moves to the row below; "weiter" and the search may land on the row the
            // post sorted to the end.
            if (c.move == std::string("list"))
                EXPECT_NE(window.dataset().rowId(), row);
        }
        window.close();
        test::settle();
        db::exec(masterDb(), QStringLiteral("UPDATE Vereine2 SET Name = 'Albers' WHERE Name = 'Albersmann'"));
    }
}

// A removal command pressed by Enter, its question answered "Nein" (or its box taken): the keys
// are then on a control that removes nothing, so a second Enter cannot remove again.
TEST_F(KeysFixture, AfterARemovalTheKeysAreOnNoCommand)
{
    AnswersNo answers;
    setDialogs(&answers);
    test::QtDialogCloser closer;
    QStringList findings;
    int pressed = 0;
    const std::vector<test::WindowToOpen> all = windowsToKey(m_main.get());
    m_main->hide();
    for (const test::WindowToOpen& w : all) {
        const std::shared_ptr<QDialog> window = w.open();
        if (!window)
            continue;
        window->setWindowState(Qt::WindowNoState);
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        test::settle();
        for (const QPointer<QAbstractButton>& guard : test::guarded<QAbstractButton>(window.get())) {
            QAbstractButton* b = guard;
            if (!b || !window->isVisible() || !b->isVisible() || !b->isEnabled() || b->window() != window.get() ||
                b->property(ui::kCommandProperty).toString() != QLatin1String("deletes") || !(b->focusPolicy() & Qt::TabFocus))
                continue;
            b->setFocus(Qt::TabFocusReason);
            QTest::keyClick(b, Qt::Key_Return);
            test::settle();
            ++pressed;
            if (!window->isVisible())
                break;
            if (QWidget* now = QApplication::focusWidget(); now && now->window() == window.get() && (now == guard || ui::isNamedCommand(now)))
                findings << w.name + QLatin1Char(' ') + nameOf(b) + QStringLiteral(": the keys stay on ") + nameOf(now);
        }
        window->close();
        test::settle();
    }
    closer.stop();
    setDialogs(&box());
    EXPECT_GE(pressed, 10);
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

TEST_P(KeysChangeNoData, EveryListAndField)
{
    QElapsedTimer clock;
    clock.start();
    AnswersNo answers;
    setDialogs(&answers);
    // A Qt dialog that a key opens on its own closes at once, as "Abbrechen".
    test::QtDialogCloser closer;
    QStringList findings;
    QSet<QString> excused;
    int sent = 0;
    const std::vector<test::WindowToOpen> all = windowsToKey(m_main.get());
    EXPECT_GE(all.size(), 80u);
    m_main->hide();
    for (const test::WindowToOpen& w : test::shareOf(all, GetParam())) {
        const std::shared_ptr<QDialog> window = w.open();
        if (!window)
            continue;
        window->setWindowState(Qt::WindowNoState);
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        test::settle();
        const test::TableSnapshot opened = test::snapshotTables(programDir());
        keys(window.get(), sent);
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        const test::TableSnapshot keyed = test::snapshotTables(programDir());
        window->close();
        test::settle();
        const test::TableSnapshot closed = test::snapshotTables(programDir());
        const struct {
            const char* what;
            const test::TableSnapshot& from;
            const test::TableSnapshot& to;
        } steps[] = {{"keys", opened, keyed}, {"close", keyed, closed}};
        for (const auto& s : steps) {
            const QStringList changed = test::changedTables(s.from, s.to);
            if (changed.isEmpty())
                continue;
            const QString key = w.name + QLatin1Char(' ') + QLatin1String(s.what);
            if (kStoresByDesign.contains(key)) {
                excused << key;
                continue;
            }
            findings << key + QStringLiteral(":\n    ") + changed.join(QStringLiteral("\n    "));
        }
    }
    closer.stop();
    setDialogs(&box());
    std::cout << sent << " keys, " << excused.size() << " windows storing by design, " << clock.elapsed() << " ms\n";
    for (const QString& e : excused)
        std::cout << "  by design: " << e.toStdString() << " - " << kStoresByDesign.value(e).toStdString() << "\n";
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shares, KeysChangeNoData, ::testing::ValuesIn(test::shares(4)),
                         [](const ::testing::TestParamInfo<test::Share>& info) { return info.param.name(); });
