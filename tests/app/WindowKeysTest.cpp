// What the keys reach in every window, on each page and with each panel a command shows:
// - every control that takes a choice (check and radio boxes, toggles, lists, grids, combo,
//   spin and date fields, sliders, tab bars) takes Tab, or is reached by arrows from a sibling
//   of its exclusive group that does;
// - a button that says it closes ("beenden", "schließen") is named as the command that ends;
// - a shortcut the window's commands carry works from every text field of the window (the field
//   does not keep the key);
// - no frameless scroll area takes a Tab stop (it shows no focus; its controls are the stops);
// - Escape at the window's opening closes it where the window shows a close command.
// And the label positions of the address labels, chosen by keys.
// The windows are shared out as the window fit test shares them.
#include "WindowWalk.h"
#include "common/ProgramFolder.h"
#include "core/ui/TForm1.h"
#include "app/WindowOpeners.h"
#include "masterdata/ui/TStammEtikett.h"
#include "platform/ui/Commands.h"
#include "platform/ui/EnterAsTab.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <array>
#include <iostream>
#include <QToolBar>

using namespace vnx;

namespace {

bool takesTab(const QWidget* w)
{
    const QWidget* f = w->focusProxy() ? w->focusProxy() : w;
    return (f->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

bool takesChoice(const QWidget* w)
{
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->isCheckable() || qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
    if (auto* v = qobject_cast<const QAbstractItemView*>(w))
        return v->selectionMode() != QAbstractItemView::NoSelection;
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QSlider*>(w) ||
           qobject_cast<const QTabBar*>(w);
}

// Inner parts of a field (a combo box's list, a spin box's line edit) are reached through it.
bool partOfField(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            return true;
    return false;
}

// A button of an exclusive group: Tab reaches the one that is on (or each while none is), arrows
// the others. Qt moves that stop among the group as the choice changes (and the form's keys give
// it back before each Tab), so a group member that takes the focus at all is reached.
bool reachedInGroup(const QWidget* w)
{
    auto* b = qobject_cast<const QAbstractButton*>(w);
    return b && b->autoExclusive() && b->isCheckable() && b->focusPolicy() != Qt::NoFocus;
}

bool isTextField(const QWidget* w)
{
    if (partOfField(w))
        return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           (qobject_cast<const QComboBox*>(w) && static_cast<const QComboBox*>(w)->isEditable()) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

QString plainText(const QAbstractButton* b)
{
    QString t = b->text();
    t.remove(QLatin1Char('&'));
    return t.simplified().toLower();
}

QString nameOf(const QWidget* w)
{
    const QString name = w->objectName();
    return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

// Swallows an action's shortcut and counts it: the command itself is not run.
class ShortcutCatcher : public QObject {
public:
    int caught = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::Shortcut)
            return false;
        ++caught;
        return true;
    }
};

struct Findings {
    QStringList lines;
    QSet<QString> seen;
    void add(const QString& line)
    {
        if (!seen.contains(line)) {
            seen.insert(line);
            lines << line;
        }
    }
};

void checkState(QWidget* window, const QString& where, Findings& f)
{
    for (const QPointer<QWidget>& guard : test::guarded<QWidget>(window)) {
        QWidget* w = guard;
        if (!w || w->window() != window || !w->isVisible() || !w->isEnabled())
            continue;
        // A frameless scroll area shows no focus of its own (its viewport covers it whole, so it
        // has no region of its own either): the controls in it are the stops.
        if (auto* area = qobject_cast<QScrollArea*>(w); area && takesTab(w) &&
            area->frameShape() == QFrame::NoFrame && area->viewport()->pos() == QPoint(0, 0))
            f.add(where + QStringLiteral(": ") + nameOf(w) + QStringLiteral(" is a frameless scroll area and takes a Tab stop, unseen"));
        if (w->visibleRegion().isEmpty())
            continue;
        if (takesChoice(w) && !partOfField(w) && !takesTab(w) && !reachedInGroup(w))
            f.add(where + QStringLiteral(": ") + nameOf(w) + QStringLiteral(" takes a choice but no Tab"));
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            const QString t = plainText(b);
            if ((t == QStringLiteral("beenden") || t == QStringLiteral("schließen") || t == QStringLiteral("fenster schließen")) &&
                b->property(ui::kCommandProperty).toString() != QStringLiteral("ends"))
                f.add(where + QStringLiteral(": ") + nameOf(w) + QStringLiteral(" closes but is not named as the command that ends"));
        }
    }
    const auto keys = test::menuKeys(window);
    if (keys.isEmpty())
        return;
    for (const QPointer<QWidget>& guard : test::guarded<QWidget>(window)) {
        QWidget* w = guard;
        if (!w || w->window() != window || !w->isVisible() || !w->isEnabled() || !isTextField(w))
            continue;
        w->setFocus(Qt::TabFocusReason);
        if (!w->hasFocus())
            continue;
        for (const auto& [action, key] : keys) {
            ShortcutCatcher catcher;
            action->installEventFilter(&catcher);
            const QKeyCombination c = key[0];
            QTest::keyClick(QApplication::focusWidget(), c.key(), c.keyboardModifiers());
            action->removeEventFilter(&catcher);
            if (catcher.caught == 0)
                f.add(where + QStringLiteral(": ") + key.toString() + QStringLiteral(" (") + action->text().remove(QLatin1Char('&')) +
                      QStringLiteral(") does nothing from ") + nameOf(w));
        }
    }
}

} // namespace

class WindowKeys : public test::ProgramFolderTest, public ::testing::WithParamInterface<test::Share> {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        Global().OwnName = QStringLiteral("Meier");
        m_main = test::openMainWindow(programDir());
    }
    void TearDown() override
    {
        test::closeMainWindow(m_main);
        ProgramFolderTest::TearDown();
    }
    std::unique_ptr<ui::TForm1> m_main;
};

TEST_P(WindowKeys, ChoicesByKeysMenuKeysFromFieldsEscapeCloses)
{
    Findings f;
    std::vector<test::WindowToOpen> windows = test::shareOf(test::allWindows(m_main.get()), GetParam());
    EXPECT_GE(windows.size(), 10u);
    int closable = 0;
    for (const test::WindowToOpen& w : windows) {
        std::shared_ptr<QDialog> window = w.open();
        window->setWindowState(Qt::WindowNoState);
        window->show();
        window->activateWindow();
        test::settle();
        test::forEachState(window.get(), w.name, [&](const QString& where) { checkState(window.get(), where, f); });
        window->hide();

        // Escape as the window opens: its close command ends it.
        window = w.open();
        window->setWindowState(Qt::WindowNoState);
        window->show();
        window->activateWindow();
        test::settle();
        if (!ui::closeCommandOf(window.get())) {
            window->hide();
            continue;
        }
        ++closable;
        QWidget* focus = QApplication::focusWidget() && QApplication::focusWidget()->window() == window.get() ? QApplication::focusWidget()
                                                                                                                 : window.get();
        // A box the close asks takes its default answer.
        box().clear();
        QTest::keyClick(focus, Qt::Key_Escape);
        test::settle();
        const QStringList answered = box().texts();
        if (!answered.isEmpty())
            std::cout << w.name.toStdString() << " asked on Escape: " << answered.join(QStringLiteral(" / ")).toStdString() << "\n";
        // A window may stay open where it asked first.
        if (window->isVisible() && answered.isEmpty())
            f.add(w.name + QStringLiteral(": Escape leaves it open, though it shows ") + nameOf(ui::closeCommandOf(window.get())));
        window->hide();
    }
    EXPECT_GE(closable, 5);
    EXPECT_TRUE(f.lines.isEmpty()) << f.lines.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shares, WindowKeys, ::testing::ValuesIn(test::shares(4)),
                         [](const ::testing::TestParamInfo<test::Share>& info) { return info.param.name(); });

// The 24 positions of a label sheet: one Tab stop when single labels are chosen, arrows move over
// them, Space chooses and frees, and the position the keys stand on is seen.
class LabelPositions : public test::ProgramFolderTest {};

TEST_F(LabelPositions, ChosenByKeysWithTheFocusSeen)
{
    ui::TStammEtikett window;
    ui::prepareForm(&window);
    window.show();
    window.activateWindow();
    test::settle();
    auto* single = window.findChild<QCheckBox*>(QStringLiteral("chkEinzel"));
    auto* panel = window.findChild<QWidget*>(QStringLiteral("pnlPositionen"));
    ASSERT_TRUE(single && panel);
    EXPECT_FALSE(panel->focusPolicy() & Qt::TabFocus) << "no position to choose without single labels";
    single->click();
    window.findChild<QRadioButton*>(QStringLiteral("RGSeite_1"))->click();
    test::settle();
    // Tab from the check box comes to the positions.
    single->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 30 && QApplication::focusWidget() != panel; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), panel) << "Tab never reaches the positions";
    const QImage on = panel->grab().toImage();
    single->setFocus(Qt::TabFocusReason);
    const QImage off = panel->grab().toImage();
    EXPECT_NE(on, off) << "the focus on the positions is not seen";
    panel->setFocus(Qt::TabFocusReason);

    struct Step {
        QList<int> keys;
        int position; // the one Space chose
    };
    const Step steps[] = {
        {{Qt::Key_Right, Qt::Key_Down, Qt::Key_Space}, 4},
        {{Qt::Key_End, Qt::Key_Space}, 23},
        {{Qt::Key_Home, Qt::Key_Left, Qt::Key_Up, Qt::Key_Space}, 0},
        {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}, 2},
    };
    std::array<bool, 24> chosen{};
    for (const Step& s : steps) {
        for (int k : s.keys)
            QTest::keyClick(panel, Qt::Key(k));
        chosen[size_t(s.position)] = true;
        for (int n = 0; n < 24; ++n)
            EXPECT_EQ(window.positionChosen(n), chosen[size_t(n)]) << "position " << n + 1 << " after choosing " << s.position + 1;
    }
    // Space again frees it.
    QTest::keyClick(panel, Qt::Key_Space);
    EXPECT_FALSE(window.positionChosen(2));
    // A whole sheet leaves nothing to choose: no Tab stop.
    window.findChild<QRadioButton*>(QStringLiteral("RGSeite_0"))->click();
    EXPECT_FALSE(panel->focusPolicy() & Qt::TabFocus);
}
