// Values a user mistypes, into every field and every editable grid cell of every window the
// keyboard test opens (and of the windows only a host opens, the cup kick-off times through the
// cup editor), committed by Enter and by Tab, each box that comes up answered by Enter through
// the real message box. The program lives through it (and the sanitizers find nothing); the field
// or cell then holds the typed text, a tidied form of it, or its last accepted value, and a value
// put back comes with a message.
#include "WindowWalk.h"
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "core/PlanLoad.h"
#include "core/ui/TForm1.h"
#include "cup/ui/TPokalAnstoss.h"
#include "cup/ui/TPokalBearbStart.h"
#include "plans/create/CupRounds.h"
#include "platform/db/Database.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/TStringAlignGrid.h"
#include "results/PlanSeed.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <iostream>

using namespace vnx;

namespace {

const QStringList kWrongValues = {QStringLiteral("+"),     QStringLiteral("-1"),    QStringLiteral("1,5"), QString(QChar(0xE4)),
                                  QStringLiteral("99999"), QString(300, QLatin1Char('7')), QString()};

// The edit state of a view, which only the view itself asks.
struct StatePeek : QAbstractItemView {
    using QAbstractItemView::state;
    static constexpr State kEditing = EditingState;
};

// The real message box, each one answered by Enter as soon as it is up; every box is counted.
class BoxesAnsweredByEnter : public Dialogs {
public:
    explicit BoxesAnsweredByEnter(QStringList& findings) : m_findings(findings)
    {
        m_previous = &dialogs();
        setDialogs(this);
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start();
    }
    ~BoxesAnsweredByEnter() override { setDialogs(m_previous); }

    Answer show(MsgKind kind, const QString& text, Buttons buttons, Answer defaultAnswer, const QString& title) override
    {
        ++shown;
        last = text;
        // A box from inside a cell's commit (while the key that commits it is being handled, its
        // editor still open): the modal loop lets the view free the editor under the commit.
        if (walked && inCommitKey)
            for (QAbstractItemView* v : walked->findChildren<QAbstractItemView*>())
                if ((v->*&StatePeek::state)() == StatePeek::kEditing)
                    m_findings << QStringLiteral("%1: \"%2\" shown while a cell of %3 is being edited")
                                      .arg(QString::fromLatin1(walked->metaObject()->className()), text.left(60), v->objectName());
        return m_real.show(kind, text, buttons, defaultAnswer, title);
    }

    // The window under test is no box to answer.
    QPointer<QWidget> walked;
    bool inCommitKey = false;
    int shown = 0;
    QString last;

private:
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == walked || !modal->isVisible())
            return;
        if (modal != m_current) {
            m_current = modal;
            m_ticks = 0;
        }
        ++m_ticks;
        if (qobject_cast<QMessageBox*>(modal)) {
            // The box takes its keys once it is the active window (or after a while anyway).
            if (m_ticks < 200) {
                if ((QApplication::activeWindow() == modal || m_ticks > 30) && m_ticks % 20 == 2)
                    QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Return);
                return;
            }
            m_findings << QStringLiteral("a box stays open after Enter: ") + static_cast<QMessageBox*>(modal)->text().left(80);
        } else if (m_ticks < 20) {
            return;
        }
        // Another window the commit opened: closed as Escape closes it.
        if (auto* d = qobject_cast<QDialog*>(modal))
            d->reject();
        else
            modal->close();
    }

    QStringList& m_findings;
    Dialogs* m_previous = nullptr;
    ui::QtDialogs m_real;
    QTimer m_timer;
    QPointer<QWidget> m_current;
    int m_ticks = 0;
};

QString nameOf(const QWidget* w)
{
    QString name = w->objectName();
    if (const QWidget* p = w->parentWidget(); p && !p->isWindow() && (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || name == QLatin1String("edit")))
        name = p->objectName() + QLatin1Char('.') + name;
    return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

// One character as its key sends it; a letter beyond ASCII by its key code and text.
void typeChar(QWidget* to, QChar c)
{
    if (c.unicode() < 128) {
        QTest::keyClick(to, c.toLatin1());
        return;
    }
    const auto key = Qt::Key(c.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Press, to, key, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, to, key, QString(c), Qt::NoModifier);
}

// Into the widget that has the focus: its text marked and replaced by value, as typed (a long
// value pasted, as a user brings it).
void typeIntoFocus(const QString& value)
{
    QWidget* to = QApplication::focusWidget();
    if (!to)
        return;
    QTest::keyClick(to, Qt::Key_A, Qt::ControlModifier);
    if (value.isEmpty()) {
        QTest::keyClick(to, Qt::Key_Delete);
    } else if (value.size() > 20) {
        QGuiApplication::clipboard()->setText(value);
        QTest::keyClick(to, Qt::Key_V, Qt::ControlModifier);
    } else {
        for (const QChar c : value)
            typeChar(to, c);
    }
}

class WrongInputWalk {
public:
    WrongInputWalk(BoxesAnsweredByEnter& boxes, QStringList& findings) : m_boxes(boxes), m_findings(findings) {}

    int commits() const { return m_commits; }

    void window(QWidget* window, const QString& name)
    {
        m_window = window;
        m_boxes.walked = window;
        m_fields.clear();
        m_grids.clear();
        window->show();
        window->activateWindow();
        test::settle();
        test::forEachState(window, name, [this](const QString& where) { state(where); });
    }

private:
    void state(const QString& where)
    {
        for (const QPointer<QLineEdit>& guard : test::guarded<QLineEdit>(m_window)) {
            QLineEdit* e = guard;
            if (!e || m_fields.contains(e) || e->window() != m_window || !e->isVisible() || !e->isEnabled() || e->isReadOnly() ||
                qobject_cast<QComboBox*>(e->parentWidget()) || qobject_cast<QAbstractItemView*>(e->parentWidget() ? e->parentWidget()->parentWidget() : nullptr))
                continue;
            QWidget* target = e->focusProxy() ? e->focusProxy() : e;
            if (!(target->focusPolicy() & Qt::TabFocus))
                continue;
            m_fields.insert(e);
            const QString shown = e->text();
            for (const QString& value : kWrongValues)
                for (const Qt::Key commit : {Qt::Key_Return, Qt::Key_Tab}) {
                    // Each wrong value starts from the value the field was shown with, so that a
                    // value put back is told from one tidied into the same text.
                    if (guard->text() != shown)
                        field({}, guard, shown, Qt::Key_Tab);
                    reshow();
                    if (!guard)
                        break;
                    field(where, guard, value, commit);
                    reshow();
                    if (!guard)
                        break;
                }
        }
        for (const QPointer<QTableWidget>& guard : test::guarded<QTableWidget>(m_window)) {
            QTableWidget* g = guard;
            if (!g || m_grids.contains(g) || g->window() != m_window || !g->isVisible() || !g->isEnabled() ||
                !(g->editTriggers() & (QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed)))
                continue;
            m_grids.insert(g);
            // One row per column: the rows of a column take the same kind of value.
            for (int col = 0; col < g->columnCount(); ++col) {
                if (!guard || g->isColumnHidden(col))
                    continue;
                const int row = editableRow(g, col);
                if (row < 0)
                    continue;
                const QString shown = g->item(row, col) ? g->item(row, col)->text() : QString();
                for (const QString& value : kWrongValues)
                    for (const Qt::Key commit : {Qt::Key_Return, Qt::Key_Tab}) {
                        if (row < guard->rowCount() && guard->item(row, col) && guard->item(row, col)->text() != shown)
                            cell({}, guard, row, col, shown, Qt::Key_Tab);
                        reshow();
                        if (!guard)
                            break;
                        cell(where, guard, row, col, value, commit);
                        reshow();
                        if (!guard)
                            break;
                    }
            }
        }
    }

    static int editableRow(QTableWidget* g, int col)
    {
        const auto* align = qobject_cast<const TStringAlignGrid*>(g);
        for (int row = 0; row < g->rowCount(); ++row) {
            if (g->isRowHidden(row) || (align && align->isFixedCell(col, row)))
                continue;
            const QTableWidgetItem* it = g->item(row, col);
            if (!it || (it->flags() & Qt::ItemIsEditable))
                return row;
        }
        return -1;
    }

    // After a box the window the user works in is the active one again.
    void reshow()
    {
        if (!m_window->isVisible())
            m_window->show();
        if (QApplication::activeWindow() != m_window) {
            m_window->activateWindow();
            QTest::qWaitForWindowActive(m_window, 500);
        }
    }

    void commitAndSettle(Qt::Key commit)
    {
        ++m_commits;
        if (QWidget* from = QApplication::focusWidget()) {
            m_boxes.inCommitKey = true;
            QTest::keyClick(from, commit);
            m_boxes.inCommitKey = false;
        }
        for (int i = 0; i < 3; ++i)
            test::settle();
    }

    // What the commit left: the typed text, a tidied form of it (cut, padded, completed), or the
    // last accepted value. A value put back without a message is the fault looked for.
    // The digits of a value without the zeros that padding or decimals add: "0015" and "1,50" are
    // "15" tidied.
    static QString core(const QString& text)
    {
        QString digits;
        for (const QChar c : text)
            if (c.isDigit())
                digits += c;
        while (digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        return digits;
    }

    void judge(const QString& what, const QString& value, Qt::Key commit, const QString& before, const QString& typed, const QString& after, int boxes)
    {
        if (what.startsWith(QLatin1Char(':')))
            return; // the shown value typed back
        if (typed == before || after == typed || m_boxes.shown > boxes || core(after) == core(typed))
            return;
        if (after == before)
            m_findings << what + QStringLiteral(": \"%1\" by %2 put back to \"%3\" without a message")
                                     .arg(value.left(20), commit == Qt::Key_Tab ? QStringLiteral("Tab") : QStringLiteral("Enter"), before.left(20));
    }

    void field(const QString& where, const QPointer<QLineEdit>& e, const QString& value, Qt::Key commit)
    {
        if (qEnvironmentVariableIsSet("WRONGINPUT_DEBUG"))
            qWarning().noquote() << where << nameOf(e) << value.left(20) << commit;
        QWidget* target = e->focusProxy() ? e->focusProxy() : e.data();
        if (!target->isVisible() || !target->isEnabled())
            return;
        target->setFocus(Qt::TabFocusReason);
        test::settle();
        if (!e || QApplication::focusWidget() != target)
            return;
        const QString before = e->text();
        typeIntoFocus(value);
        if (!e)
            return;
        const QString typed = e->text();
        const int boxes = m_boxes.shown;
        commitAndSettle(commit);
        // A spin box puts its last value back over a text that is no number, as Qt's spin boxes do.
        if (e && !qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
            judge(where + QStringLiteral(": ") + nameOf(e), value, commit, before, typed, e->text(), boxes);
    }

    void cell(const QString& where, const QPointer<QTableWidget>& g, int row, int col, const QString& value, Qt::Key commit)
    {
        if (qEnvironmentVariableIsSet("WRONGINPUT_DEBUG"))
            qWarning().noquote() << where << nameOf(g) << col << row << value.left(20) << commit;
        if (row >= g->rowCount())
            return;
        g->setFocus(Qt::OtherFocusReason);
        g->setCurrentCell(row, col);
        test::settle();
        if (!g || g->currentRow() != row || g->currentColumn() != col)
            return;
        const QString before = g->item(row, col) ? g->item(row, col)->text() : QString();
        // Opened as the user opens it: F2, or the first key typed on the cell.
        if (g->editTriggers() & QAbstractItemView::EditKeyPressed)
            QTest::keyClick(g, Qt::Key_F2);
        else if (!value.isEmpty())
            typeChar(g, value.at(0));
        test::settle();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!g || !editor || !g->isAncestorOf(editor))
            return;
        typeIntoFocus(value);
        const QString typed = editor->text();
        const int boxes = m_boxes.shown;
        commitAndSettle(commit);
        if (g && row < g->rowCount())
            judge(where + QStringLiteral(": %1 cell %2,%3").arg(nameOf(g)).arg(col).arg(row), value, commit, before, typed,
                  g->item(row, col) ? g->item(row, col)->text() : QString(), boxes);
    }

    BoxesAnsweredByEnter& m_boxes;
    QStringList& m_findings;
    QWidget* m_window = nullptr;
    QSet<QLineEdit*> m_fields;
    QSet<QTableWidget*> m_grids;
    int m_commits = 0;
};

} // namespace

class WrongInput : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        Global().OwnName = QStringLiteral("Meier");
    }

    // A division of six clubs with a played season, loaded, and its clubs with a player, a
    // referee and a pitch in the master data, as the keyboard test has it.
    void seedDivision()
    {
        const int plan = test::seedKeyboardDivision(masterDb(), divisionDb());
        ASSERT_TRUE(LoadPlan(plan));
    }

    // A cup of eight clubs with its first round drawn, loaded.
    void seedCup()
    {
        create::CupSaveInput in;
        in.header.name = QStringLiteral("Kreispokal");
        in.header.season = QStringLiteral("2026/2027");
        in.header.code = QStringLiteral("0007");
        in.header.matchLength = 90;
        in.rounds = create::StandardCupLayout(8);
        for (int k = 1; k <= 8; ++k)
            in.participants.push_back({QString::number(100 + k), QStringLiteral("Verein %1").arg(k), QStringLiteral("0")});
        for (const create::CupRound& r : in.rounds)
            in.dates.push_back({r.name, {}, {}});
        in.dates[0].date = QDate(2026, 8, 1);
        in.dates[0].time = QStringLiteral("15:00");
        const int cup = create::StoreCup(in);
        for (int nr = 1; nr <= 4; ++nr)
            db::exec(divisionDb(), QStringLiteral("UPDATE Spielplan SET Verein1 = ?, Verein2 = ?, Verein1Stamm = ?, Verein2Stamm = ? WHERE PlanID = ? AND SpielNr = ?"),
                     {2 * nr - 1, 2 * nr, QString::number(100 + 2 * nr - 1), QString::number(100 + 2 * nr), cup, nr});
        ASSERT_TRUE(LoadPlan(cup));
    }

    void walk(const std::vector<test::WindowToOpen>& windows, QWidget* first = nullptr)
    {
        QElapsedTimer clock;
        clock.start();
        QStringList findings;
        {
            BoxesAnsweredByEnter boxes(findings);
            WrongInputWalk walk(boxes, findings);
            if (first && qEnvironmentVariableIsEmpty("WRONGINPUT_ONLY"))
                walk.window(first, QString::fromLatin1(first->metaObject()->className()));
            // WRONGINPUT_ONLY=<window name> walks that window alone, to look into a finding.
            const QString only = qEnvironmentVariable("WRONGINPUT_ONLY");
            for (const test::WindowToOpen& w : windows) {
                if (!only.isEmpty() && w.name != only)
                    continue;
                const std::shared_ptr<QDialog> window = w.open();
                window->setWindowState(Qt::WindowNoState);
                walk.window(window.get(), w.name);
                window->hide();
            }
            std::cout << walk.commits() << " commits, " << boxes.shown << " boxes, " << findings.size() << " findings, "
                      << clock.elapsed() << " ms\n";
        }
        EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
    }
};

class WrongInputShare : public WrongInput, public ::testing::WithParamInterface<test::Share> {};

// In shares that ctest runs side by side; the main window goes with the first.
TEST_P(WrongInputShare, EveryFieldAndCellLivesThroughWrongValues)
{
    seedDivision();
    std::unique_ptr<ui::TForm1> main = test::openMainWindow(programDir());
    const std::vector<test::WindowToOpen> all = test::allWindows(main.get());
    main->hide();
    walk(test::shareOf(all, GetParam()), GetParam().index == 0 ? main.get() : nullptr);
    test::closeMainWindow(main);
}

INSTANTIATE_TEST_SUITE_P(Shares, WrongInputShare, ::testing::ValuesIn(test::shares(3)),
                         [](const ::testing::TestParamInfo<test::Share>& info) { return info.param.name(); });

// The cup kick-off times open only from the cup editor, on a loaded cup.
TEST_F(WrongInput, CupEditorAndItsKickOffTimesLiveThroughWrongValues)
{
    seedCup();
    ui::setModalRunner([](QDialog*) { return 0; });
    auto host = std::make_shared<ui::TPokalBearbStart>();
    ui::prepareForm(host.get());
    host->show();
    test::settle();
    walk({{QStringLiteral("TPokalAnstoss"), [&] {
               auto* w = new ui::TPokalAnstoss(*host, host.get());
               ui::prepareForm(w);
               return std::shared_ptr<QDialog>(w);
           }}},
         host.get());
    host.reset();
    ui::setModalRunner({});
}
