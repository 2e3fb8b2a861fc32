// Where the keys are after a command: after a removal and its "Ja" in the list or field the
// removal acted on (never on a command, nor in another panel or page), after a box in a window
// of the program, and on a division chosen by keys until Enter moves on to the match day.
#include "WindowWalk.h"
#include "common/ProgramFolder.h"
#include "common/TableSnapshot.h"
#include "common/TestData.h"
#include "core/PlanLoad.h"
#include "core/Repairs.h"
#include "core/ui/TForm1.h"
#include "results/PlanSeed.h"
#include "plans/create/CupRounds.h"
#include "platform/db/Database.h"
#include "platform/ui/Commands.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MonthCalendar.h"
#include "publishing/ui/TTxtMod.h"
#include "registration/ui/TMeldeStart.h"

#include <algorithm>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBrush>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <iostream>

using namespace vnx;

namespace {

// Every question answered "Ja" (a removal really happens), every other box closed on its safe side.
class AnswersYes : public Dialogs {
public:
    Answer show(MsgKind, const QString& text, Buttons buttons, Answer, const QString&) override
    {
        shown << text.left(80);
        switch (buttons) {
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            return Answer::Yes;
        case Buttons::OkCancel:
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::RetryCancel:
            return Answer::Cancel;
        }
        return Answer::Yes;
    }
    QStringList shown;
};

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

bool insideQtControl(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            return true;
    return false;
}

// The rows a list shows, as text.
QStringList rowsOf(const QAbstractItemView* v)
{
    QStringList out;
    const QAbstractItemModel* m = v->model();
    if (!m)
        return out;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            // A mark is a cell's colour.
            const QVariant back = i.data(Qt::BackgroundRole);
            cells << i.data().toString() + (back.isValid() ? QLatin1Char('#') + back.value<QBrush>().color().name() : QString());
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// What each list and field of the window that the keys reach holds.
QHash<QWidget*, QStringList> contents(QWidget* window)
{
    QHash<QWidget*, QStringList> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Only what the keys can reach can hold them.
        if (w->window() != window || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || insideQtControl(w) ||
            qobject_cast<QHeaderView*>(w))
            continue;
        if (auto* v = qobject_cast<QAbstractItemView*>(w))
            out.insert(w, rowsOf(v));
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            out.insert(w, {e->text()});
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            out.insert(w, {t->toPlainText()});
        else if (auto* b = qobject_cast<QComboBox*>(w))
            out.insert(w, {b->currentText()});
    }
    return out;
}

// The choices the window shows: its lists' entries and its boxes' states.
QStringList choices(QWidget* window)
{
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (insideQtControl(w))
            continue;
        if (auto* b = qobject_cast<QComboBox*>(w))
            out << nameOf(w) + QLatin1Char('=') + b->currentText();
        else if (auto* c = qobject_cast<QAbstractButton*>(w); c && c->isCheckable())
            out << nameOf(w) + (c->isChecked() ? QStringLiteral("=x") : QStringLiteral("=-"));
    }
    return out;
}

bool inside(const QWidget* focus, const QWidget* control)
{
    return focus && (focus == control || control->isAncestorOf(focus));
}

class WhereTheKeysGo : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        Global().OwnName = QStringLiteral("Meier");
        seed();
        m_main = test::openMainWindow(programDir());
        box().clear(); // the start's note on the missing skin
    }
    void TearDown() override
    {
        test::closeMainWindow(m_main);
        ProgramFolderTest::TearDown();
    }

    // The window tests' division, loaded, with its players in the division's lists (two a club),
    // a second division of the season, and a stored cup: rows in the tables the removals remove from.
    void seed()
    {
        test::seedKeyboardCup();

        m_plan = test::seedKeyboardDivision(masterDb(), divisionDb());
        const int second = test::seedPlan(true, false);
        db::exec(divisionDb(), QStringLiteral("UPDATE PlanID SET Bezeichnung = 'Bezirksliga', Spielzeit = '2026/2027', Vereine = 6, Spieltage = 10 WHERE IDNr = ?"),
                 {second});
        test::seedFullSeason(second, 6, 3);
        for (int slot = 1; slot <= 6; ++slot) {
            const QString club = QString::number(1000 + slot);
            test::insertRow(masterDb(), QStringLiteral("Spieler"), {{QStringLiteral("Passnummer"), QStringLiteral("Q%1").arg(slot)}, {QStringLiteral("Verein"), club},
                                                                    {QStringLiteral("Name"), QStringLiteral("Zweiter")}, {QStringLiteral("Vorname"), QStringLiteral("Moritz")}});
            for (const QString& pass : {QStringLiteral("P%1").arg(slot), QStringLiteral("Q%1").arg(slot)})
                db::exec(divisionDb(), QStringLiteral("INSERT INTO StSpieler (PlanID, Spielzeit, Passnummer, Name, VereinStamm, VereinStaff) "
                                                      "VALUES (?, '2026/2027', ?, ?, ?, ?)"),
                         {m_plan, pass, pass.startsWith(QLatin1Char('P')) ? QStringLiteral("Spieler") : QStringLiteral("Zweiter"), club, slot});
        }
        // Master rows used in no division, which the master data's removals may remove: clubs
        // (one with a player of no division, who stays out of the registration list), and more referees, pitches, addresses,
        // associations and districts than the walk removes.
        const QSqlDatabase master = masterDb();
        for (const QString& nr : {QStringLiteral("1097"), QStringLiteral("1098"), QStringLiteral("1099")})
            test::insertRow(master, QStringLiteral("Vereine"), {{QStringLiteral("VNr"), nr}, {QStringLiteral("VereinName"), QStringLiteral("Ohne Staffel ") + nr},
                                                                {QStringLiteral("Aktiv"), true}});
        test::insertRow(master, QStringLiteral("Spieler"), {{QStringLiteral("Passnummer"), QStringLiteral("R1")}, {QStringLiteral("Verein"), QStringLiteral("1097")},
                                                            {QStringLiteral("Name"), QStringLiteral("Ohnestaffel")}, {QStringLiteral("Vorname"), QStringLiteral("Rolf")},
                                                            {QStringLiteral("Aktiv"), true}});
        for (const QString& nr : {QStringLiteral("S2"), QStringLiteral("S3")})
            test::insertRow(master, QStringLiteral("Schiri"), {{QStringLiteral("SRNummer"), nr}, {QStringLiteral("SRName"), QStringLiteral("Pfeife ") + nr},
                                                               {QStringLiteral("SRVorname"), QStringLiteral("Karl")}, {QStringLiteral("SRVerein"), QStringLiteral("1002")}});
        for (const QString& nr : {QStringLiteral("2"), QStringLiteral("3")})
            test::insertRow(master, QStringLiteral("Platz"), {{QStringLiteral("PlNummer"), nr}, {QStringLiteral("PlBezeichnung"), QStringLiteral("Nebenplatz ") + nr},
                                                              {QStringLiteral("PlVerein"), QStringLiteral("1002")}});
        for (const QString& firm : {QStringLiteral("Druckerei Alt"), QStringLiteral("Druckerei Neu"), QStringLiteral("Druckerei West")})
            test::insertRow(master, QStringLiteral("Adressen"), {{QStringLiteral("AdrFirma1"), firm}});
        for (const QString& name : {QStringLiteral("Verband Nord"), QStringLiteral("Verband Sued"), QStringLiteral("Verband West")})
            test::insertRow(master, QStringLiteral("Verband"), {{QStringLiteral("VERBAND"), name}});
        for (const QString& nr : {QStringLiteral("91"), QStringLiteral("92"), QStringLiteral("93")})
            test::insertRow(master, QStringLiteral("Kreise"), {{QStringLiteral("Nummer"), nr}, {QStringLiteral("Name"), QStringLiteral("Kreis ") + nr}});
        // Rows written by SQL come from outside the windows, as an import's do: repaired once,
        // as the start after an import repairs them.
        MarkForRepair(masterDb());
        MarkForRepair(divisionDb());
        RepairOlderData();
        ASSERT_TRUE(LoadPlan(m_plan));
    }

    std::shared_ptr<QDialog> openShown(const QString& name)
    {
        for (const test::WindowToOpen& w : test::allWindows(m_main.get()))
            if (w.name == name) {
                std::shared_ptr<QDialog> window = w.open();
                show(window.get());
                return window;
            }
        ADD_FAILURE() << name.toStdString();
        return {};
    }
    static void show(QDialog* window)
    {
        window->setWindowState(Qt::WindowNoState);
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        test::settle();
    }

    std::unique_ptr<ui::TForm1> m_main;
    int m_plan = 0;
};

// Removals whose command empties one field of a record the window then shows again whole: the
// keys stay on the field it emptied, while the fields beside it are what the reload changed.
const QHash<QString, QString> kEmptiesAField{
    {"btnSRVereinLeeren", "empties the referee's club; the referee's fields are shown again, the keys stay on the club"},
};

// Windows whose removals act on the marked rows of a list: the user marks the chosen row by
// Space before the removal.
const QStringList kRemovesMarkedRows{"TPBStart"};

// Windows whose pages the user turns by commands, one a page in the pager's order: the walk
// shows a page without them, so the step before a removal turns to it by its command.
const QHash<QString, QStringList> kPagesByCommand{
    {"TStammStart", {"btnVereine", "btnSpieler", "btnSchiri", "btnPlaetze", "btnAdressen", "btnVerbaende", "btnKreise", "btnEigeneDaten", "btnAnstoss"}},
};

void turnToShownPage(QDialog* window)
{
    const QStringList commands = kPagesByCommand.value(nameOf(window));
    auto* pager = window->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    if (commands.isEmpty() || !pager)
        return;
    auto* command = window->findChild<QAbstractButton*>(commands.value(pager->currentIndex()));
    if (!command || !command->isVisible() || !command->isEnabled())
        return;
    command->setFocus(Qt::TabFocusReason);
    QTest::keyClick(command, Qt::Key_Return);
    test::settle();
}

// A removal pressed by keys (the command reached by Tab, Enter) on a row chosen by keys in every
// list the window shows, answered "Ja": when it removed something, the keys are in a list or
// field whose content it changed.
void removeByKeys(QDialog* window, const QString& where, const QString& programDir, QStringList& findings, QStringList& done, QStringList& idle)
{
    for (const QPointer<QAbstractButton>& guard : test::guarded<QAbstractButton>(window)) {
        QAbstractButton* b = guard;
        if (!b || !window->isVisible() || !b->isVisible() || !b->isEnabled() || b->window() != window ||
            b->property(ui::kCommandProperty).toString() != QLatin1String("deletes") || !(b->focusPolicy() & Qt::TabFocus))
            continue;
        turnToShownPage(window);
        // A row chosen in each list: the second where there is one.
        for (const QPointer<QAbstractItemView>& v : test::guarded<QAbstractItemView>(window))
            if (v && v->isVisible() && v->isEnabled() && v->window() == window && !insideQtControl(v) && v->model() && v->model()->rowCount() > 1) {
                v->setFocus(Qt::TabFocusReason);
                QTest::keyClick(v, Qt::Key_Down);
                test::settle();
                if (v && kRemovesMarkedRows.contains(nameOf(window))) {
                    QTest::keyClick(v, Qt::Key_Space);
                    test::settle();
                }
            }
        if (!guard || !b->isVisible() || !b->isEnabled())
            continue;
        const QHash<QWidget*, QStringList> before = contents(window);
        const test::TableSnapshot stored = test::snapshotTables(programDir);
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, Qt::Key_Return);
        test::settle();
        if (!window->isVisible())
            return;
        const QStringList tables = test::changedTables(stored, test::snapshotTables(programDir));
        QList<QWidget*> actedOn;
        for (auto it = before.begin(); it != before.end(); ++it)
            if (window->findChildren<QWidget*>().contains(it.key()) && it.key()->isVisible() && contents(window).value(it.key()) != it.value())
                actedOn << it.key();
        if (tables.isEmpty() && actedOn.isEmpty()) {
            idle << where + QLatin1Char(' ') + nameOf(b);
            continue; // nothing there to remove
        }
        QWidget* focus = QApplication::focusWidget();
        const bool onActedOn = std::any_of(actedOn.begin(), actedOn.end(), [focus](const QWidget* c) { return inside(focus, c); });
        const bool inWindow = focus && focus->window() == window && !qobject_cast<QAbstractButton*>(focus);
        const bool emptiedField = kEmptiesAField.contains(nameOf(b)) && focus && !qobject_cast<QAbstractButton*>(focus) && focus->window() == window;
        done << where + QLatin1Char(' ') + nameOf(b);
        if (!inWindow || (!actedOn.isEmpty() && !onActedOn && !emptiedField)) {
            QStringList names;
            for (const QWidget* c : actedOn)
                names << nameOf(c);
            findings << where + QLatin1Char(' ') + nameOf(b) + QStringLiteral(": the keys on ") + (focus ? nameOf(focus) : QStringLiteral("nothing")) +
                            QStringLiteral(", the removal changed ") + (names.isEmpty() ? tables.join(QLatin1Char(',')).left(120) : names.join(QLatin1Char(',')));
        }
    }
}

} // namespace

TEST_F(WhereTheKeysGo, AfterARemovalAnsweredYesTheKeysAreInTheListItActedOn)
{
    AnswersYes answers;
    setDialogs(&answers);
    test::QtDialogCloser closer;
    QStringList findings;
    QStringList done, idle;
    std::vector<test::WindowToOpen> all = test::allWindows(m_main.get());
    // The removals of a club's players all at once ("alle löschen") and of the club from the
    // division come last, so the windows before them meet the players they remove one by one.
    static const QStringList kWholeClub{"TFrmStamm", "TSpielerAusStaffel", "TFrmVereinLoesch"};
    std::stable_partition(all.begin(), all.end(), [](const test::WindowToOpen& w) { return !kWholeClub.contains(w.name); });
    m_main->hide();
    for (const test::WindowToOpen& w : all) {
        const std::shared_ptr<QDialog> window = w.open();
        if (!window)
            continue;
        show(window.get());
        test::forEachState(window.get(), w.name, [&](const QString& where) {
            if (window->isVisible())
                removeByKeys(window.get(), where, programDir(), findings, done, idle);
        });
        window->close();
        test::settle();
    }
    closer.stop();
    setDialogs(&box());
    // The removals that found nothing to remove in this seed.
    std::cout << "removed by " << done.join(QStringLiteral(", ")).toStdString() << "\nnothing removed by "
              << idle.join(QStringLiteral(", ")).toStdString() << std::endl;
    EXPECT_GE(done.size(), 10);
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

// The registration list: "löschen" reached by Tab and "Ja" remove the chosen player; the keys are
// back in the player list, and the next Down moves there only: nothing stored, no choice changed.
TEST_F(WhereTheKeysGo, TheRegistrationListKeepsTheKeysAfterARemoval)
{
    box().answer(Answer::Yes);
    const std::shared_ptr<QDialog> window = openShown(QStringLiteral("TMeldeStart"));
    ASSERT_TRUE(window);
    auto* g = window->findChild<QAbstractItemView*>(QStringLiteral("G"));
    auto* remove = window->findChild<QAbstractButton*>(QStringLiteral("btnLoesch"));
    ASSERT_TRUE(g && remove);
    const QStringList rows = rowsOf(g);
    ASSERT_GE(rows.size(), 3) << rows.join('\n').toStdString();
    g->setFocus(Qt::TabFocusReason);
    QTest::keyClick(g, Qt::Key_Down);
    test::settle();
    const QString chosen = rowsOf(g).value(g->currentIndex().row());
    const int stored = db::scalar(divisionDb(), QStringLiteral("SELECT COUNT(*) FROM StSpieler")).toInt();
    remove->setFocus(Qt::TabFocusReason);
    QTest::keyClick(remove, Qt::Key_Return);
    test::settle();
    ASSERT_EQ(box().shown.size(), 1u) << box().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(db::scalar(divisionDb(), QStringLiteral("SELECT COUNT(*) FROM StSpieler")).toInt(), stored - 1);
    EXPECT_FALSE(rowsOf(g).contains(chosen));
    EXPECT_EQ(QApplication::focusWidget(), g) << nameOf(QApplication::focusWidget()).toStdString();

    const test::TableSnapshot before = test::snapshotTables(programDir());
    const QStringList chosenBefore = choices(window.get());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    test::settle();
    EXPECT_EQ(test::changedTables(before, test::snapshotTables(programDir())), QStringList());
    EXPECT_EQ(choices(window.get()), chosenBefore);
}

// The registration list after "löschen" and "Ja": the keys stay at the removed player's place, on
// the player after him, after the last one on the player before (the new last row), with his
// dates in the fields.
TEST_F(WhereTheKeysGo, TheRegistrationListKeepsTheKeysAtTheRemovedPlayersPlace)
{
    using Col = ui::TMeldeStart::Col;
    // Two more players a club: each case removes one and still leaves three.
    for (int slot = 1; slot <= 6; ++slot)
        for (const char* name : {"Dritter", "Vierter"})
            db::exec(divisionDb(), QStringLiteral("INSERT INTO StSpieler (PlanID, Spielzeit, Passnummer, Name, VereinStamm, VereinStaff, GebDat) "
                                                  "VALUES (?, '2026/2027', ?, ?, ?, ?, '2001-02-03')"),
                     {m_plan, QStringLiteral("%1%2").arg(QLatin1Char(name[0])).arg(slot), QLatin1String(name), QString::number(1000 + slot), slot});
    const struct {
        const char* name;
        bool last;
    } cases[] = {{"the last player", true}, {"the second player", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box().clear();
        box().answer(Answer::Yes);
        const std::shared_ptr<QDialog> window = openShown(QStringLiteral("TMeldeStart"));
        ASSERT_TRUE(window);
        auto* g = window->findChild<QTableWidget*>(QStringLiteral("G"));
        auto* remove = window->findChild<QAbstractButton*>(QStringLiteral("btnLoesch"));
        auto* birth = window->findChild<OptionalDateEdit*>(QStringLiteral("EdGebDat"));
        ASSERT_TRUE(g && remove && birth);
        const auto pass = [g](int row) { return g->item(row, Col::ColPass) ? g->item(row, Col::ColPass)->text() : QString(); };
        const int players = g->rowCount() - 1;
        ASSERT_GE(players, 3);
        g->setFocus(Qt::TabFocusReason);
        for (int i = 1; i < (c.last ? players : 2); ++i)
            QTest::keyClick(g, Qt::Key_Down);
        test::settle();
        const int row = g->currentRow();
        ASSERT_EQ(row, c.last ? players : 2);
        const int expectedRow = c.last ? row - 1 : row;
        const QString expected = pass(c.last ? row - 1 : row + 1);
        remove->setFocus(Qt::TabFocusReason);
        QTest::keyClick(remove, Qt::Key_Return);
        test::settle();
        ASSERT_EQ(g->rowCount() - 1, players - 1);
        EXPECT_EQ(QApplication::focusWidget(), g) << nameOf(QApplication::focusWidget()).toStdString();
        EXPECT_EQ(g->currentRow(), expectedRow);
        EXPECT_EQ(pass(g->currentRow()), expected);
        EXPECT_EQ(birth->text(), g->item(g->currentRow(), Col::ColBirth)->text());
        window->close();
        test::settle();
    }
}

// The referee appointments: a division chosen by keys keeps the keys, Enter moves on to the match
// day, and a match day typed there goes into that list, not into the referee search.
TEST_F(WhereTheKeysGo, EnterOnTheDivisionOfTheAppointmentsMovesToTheMatchDay)
{
    const std::shared_ptr<QDialog> window = openShown(QStringLiteral("TSRAnsetzung"));
    ASSERT_TRUE(window);
    auto* division = window->findChild<QComboBox*>(QStringLiteral("cmbStaffel"));
    auto* day = window->findChild<QComboBox*>(QStringLiteral("cmbSpieltag"));
    auto* search = window->findChild<QLineEdit*>(QStringLiteral("edSRSuchen"));
    auto* referees = window->findChild<QAbstractItemView*>(QStringLiteral("GS"));
    ASSERT_TRUE(division && day && search && referees);
    ASSERT_GE(day->count(), 2);
    ASSERT_GE(division->count(), 2);
    // Enter alone, and the other division chosen by an arrow key, then Enter.
    for (const char* way : {"Enter", "arrow, Enter"}) {
        SCOPED_TRACE(way);
        division->setFocus(Qt::TabFocusReason);
        if (QLatin1String(way) != QLatin1String("Enter")) {
            const int before = division->currentIndex();
            QTest::keyClick(division, before == 0 ? Qt::Key_Down : Qt::Key_Up);
            test::settle();
            ASSERT_NE(division->currentIndex(), before);
            EXPECT_TRUE(inside(QApplication::focusWidget(), division)) << nameOf(QApplication::focusWidget()).toStdString();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        test::settle();
        EXPECT_EQ(QApplication::focusWidget(), day) << nameOf(QApplication::focusWidget()).toStdString();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        EXPECT_EQ(search->text(), QString());
        EXPECT_FALSE(rowsOf(referees).isEmpty());
        EXPECT_EQ(day->currentText(), QStringLiteral("2"));
    }
}

// The text module opened without a word processor opens the setup at once; its close answered
// "Abbrechen" in the box that asks, the keys are in the module again: the window is active, a
// control of it has the focus, and Tab moves on there.
TEST_F(WhereTheKeysGo, AfterTheTextModuleSetupsBoxTheKeysAreInTheModule)
{
    ui::setModalRunner({}); // the real modal loops: the setup's closing gives the keys back
    Global().WordProcessorPath.clear();
    m_main->show();
    m_main->activateWindow();
    QApplication::setActiveWindow(m_main.get());
    test::settle();
    box().answer(Answer::Cancel); // "keine Textverarbeitung … ABBRECHEN um die Konfiguration zu beenden"
    QString setupSeen, focusAfter, activeAfter;
    bool tabbed = false;
    QTimer steps;
    int step = 0;
    QElapsedTimer clock;
    clock.start();
    QPointer<QDialog> module;
    QObject::connect(&steps, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (clock.elapsed() > 20000) {
            if (modal)
                static_cast<QDialog*>(modal)->reject();
            return;
        }
        if (step == 0 && modal && modal->inherits("vnx::ui::TTextEinstell") && modal->isActiveWindow()) {
            setupSeen = nameOf(modal);
            step = 1;
            // The setup's close by Escape, as the user leaves it without choosing.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_Escape);
        }
        if (step == 1 && modal && modal->inherits("vnx::ui::TTxtMod")) {
            module = static_cast<QDialog*>(modal);
            step = 2;
            clock.restart();
        } else if (step == 2 && clock.elapsed() > 300) {
            step = 3;
            QWidget* focus = QApplication::focusWidget();
            focusAfter = focus ? nameOf(focus) + QLatin1Char(' ') + nameOf(focus->window()) : QStringLiteral("nothing");
            activeAfter = QApplication::activeWindow() ? nameOf(QApplication::activeWindow()) : QStringLiteral("nothing");
            // The keys go on in the module: Tab moves through its controls.
            if (focus && module && focus->window() == module.data()) {
                QTest::keyClick(focus, Qt::Key_Tab);
                QWidget* next = QApplication::focusWidget();
                tabbed = next && next != focus && next->window() == module.data();
            }
            if (module)
                module->reject();
        }
    });
    steps.start(20);
    ui::showModal(ui::windowOpeners().TTxtMod(m_main.get()), m_main.get());
    steps.stop();
    EXPECT_EQ(step, 3);
    EXPECT_EQ(setupSeen, QStringLiteral("TTextEinstell"));
    ASSERT_EQ(box().shown.size(), 1u) << box().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(box().shown[0].buttons, Buttons::RetryCancel);
    EXPECT_EQ(activeAfter, QStringLiteral("TTxtMod"));
    EXPECT_TRUE(focusAfter.endsWith(QStringLiteral(" TTxtMod"))) << focusAfter.toStdString();
    EXPECT_TRUE(tabbed);
}
