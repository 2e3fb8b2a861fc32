// Every window worked by the keyboard alone, on an empty folder and on a division with data, in
// the plain look and under every shipped skin, on each page and with each panel a command shows,
// against what KeyboardExpect writes out for it, the same in every look: the focus opens on its
// first control; Tab from it reaches the written stops in order and comes back, leaving every grid
// and text; Shift+Tab walks the same way back; Enter in each written field neither ends the window
// nor shows a box (unless leaving the field by Tab does) and puts the focus where written. In the
// plain look also what no look changes (captions, shortcuts, help topics): F1 shows the topic of
// the window's help button; no mnemonic is used twice in a window or a menu; every visible,
// enabled command takes Tab, shows a key, or is done by a control written down as its keyboard
// alternative. Each finding names the window, the control and what happened.
#include "KeyboardExpect.h"
#include "WindowWalk.h"
#include "common/Looks.h"
#include "app/WindowOpeners.h"
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "core/PlanLoad.h"
#include "core/ui/THelpViewer.h"
#include "core/ui/TForm1.h"
#include "platform/db/Database.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MonthCalendar.h"
#include "results/PlanSeed.h"

#include <QAction>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <iostream>
#include <map>
#include <vector>

using namespace vnx;

namespace {

QString controlName(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(nothing)");
    QString name = w->objectName();
    // A part of a combo box, spin box or date field is known by its field.
    if (const QWidget* p = w->parentWidget(); p && !p->objectName().isEmpty() && !p->isWindow() &&
        (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || qobject_cast<const OptionalDateEdit*>(p)))
        name = p->objectName() + (qobject_cast<const QAbstractButton*>(w) ? QStringLiteral("/button") : QString());
    return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

bool takesTab(const QWidget* w, const QWidget* window)
{
    return w->window() == window && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() && w->isEnabled() &&
           !w->focusProxy();
}

// Of a group of exclusive buttons Tab reaches the one that is on, arrows the others.
bool behindCheckedSibling(const QWidget* w)
{
    auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b || !b->autoExclusive() || b->isChecked() || !b->parentWidget())
        return false;
    for (const QAbstractButton* s : b->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (s != b && s->autoExclusive() && s->isChecked() && s->isVisible())
            return true;
    return false;
}

// Buttons of one exclusive group are one stop for Tab.
bool sameStop(const QWidget* a, const QWidget* b)
{
    auto* x = qobject_cast<const QAbstractButton*>(a);
    auto* y = qobject_cast<const QAbstractButton*>(b);
    return a == b || (x && y && x->autoExclusive() && y->autoExclusive() && x->parentWidget() == y->parentWidget());
}

bool reached(const QList<QWidget*>& order, const QWidget* w)
{
    for (const QWidget* o : order)
        if (sameStop(o, w))
            return true;
    return false;
}

// The controls of the window that Tab should reach, in no order.
QList<QWidget*> tabTargets(QWidget* window)
{
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (takesTab(w, window) && !behindCheckedSibling(w))
            out << w;
    return out;
}

// The letter of a caption's mnemonic, or none.
QChar mnemonicOf(const QString& text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

QString withoutMnemonic(QString text)
{
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&')).simplified();
}

// What a key press did, by kind of finding.
class Findings {
public:
    void add(const QString& kind, const QString& text)
    {
        if (m_seen.contains(kind + text))
            return;
        m_seen.insert(kind + text);
        m_byKind[kind] << text;
    }
    QString report() const
    {
        QString out;
        for (auto it = m_byKind.cbegin(); it != m_byKind.cend(); ++it)
            for (const QString& line : it.value())
                out += QStringLiteral("%1: %2\n").arg(it.key(), line);
        for (auto it = m_byKind.cbegin(); it != m_byKind.cend(); ++it)
            out += QStringLiteral("%1 findings of kind %2\n").arg(it.value().size()).arg(it.key());
        return out;
    }
    bool empty() const { return m_byKind.isEmpty(); }

private:
    QMap<QString, QStringList> m_byKind;
    QSet<QString> m_seen;
};

QStringList words(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QStringList names(const QList<QWidget*>& controls)
{
    QStringList out;
    for (const QWidget* w : controls)
        out << controlName(w);
    return out;
}

// The written Tab stops and Enter targets of the states of one folder; each is used once.
class Expectations {
public:
    explicit Expectations(bool withData)
    {
        const test::Folders mine = withData ? test::Folders::Data : test::Folders::Empty;
        for (const test::ExpectedKeys& e : test::expectedKeys())
            if (e.folders == test::Folders::Both || e.folders == mine)
                m_byState.insert(QString::fromUtf8(e.where), &e);
    }
    const test::ExpectedKeys* take(const QString& where) { return m_byState.take(where); }
    QStringList unused() const { return m_byState.keys(); }

private:
    QMap<QString, const test::ExpectedKeys*> m_byState;
};

// The written keyboard alternatives of commands that take no Tab and have no key of their
// own; each must be needed somewhere in the walk.
class Alternatives {
public:
    explicit Alternatives(bool withData)
    {
        const test::Folders mine = withData ? test::Folders::Data : test::Folders::Empty;
        for (const test::KeyAlternative& a : test::keyAlternatives())
            if (a.folders == test::Folders::Both || a.folders == mine)
                m_unused.insert(key(QString::fromUtf8(a.window), QString::fromUtf8(a.command)), &a);
        m_all = m_unused;
    }
    const test::KeyAlternative* find(const QString& window, const QString& command)
    {
        m_unused.remove(key(window, command));
        return m_all.value(key(window, command));
    }
    QStringList unused() const { return m_unused.keys(); }

private:
    static QString key(const QString& window, const QString& command) { return window + QLatin1Char(' ') + command; }
    QMap<QString, const test::KeyAlternative*> m_all;
    QMap<QString, const test::KeyAlternative*> m_unused;
};

class KeyboardWalk {
public:
    // lookFree: also check what no look changes.
    KeyboardWalk(ScriptedDialogs& boxes, Findings& findings, Findings& knownFaults, Expectations& expected, Alternatives& alternatives, bool lookFree)
        : m_boxes(boxes), m_findings(findings), m_knownFaults(knownFaults), m_expected(expected), m_alternatives(alternatives), m_lookFree(lookFree)
    {
    }

    void window(QWidget* window, const QString& name)
    {
        m_window = window;
        m_name = name;
        m_checkedOnLeaving.clear();
        window->show();
        window->activateWindow();
        test::settle();
        // What the keys do does not hang on what is drawn: once drawn, the window is not drawn
        // again while the keys go through it, which takes a third off the walk.
        window->setUpdatesEnabled(false);
        if (m_lookFree)
            menus(name);
        test::forEachState(window, name, [this](const QString& where) { state(where); });
        window->setUpdatesEnabled(true);
    }

private:
    QWidget* focus() const { return m_window->focusWidget(); }

    void reshow()
    {
        if (!m_window->isVisible()) {
            m_window->show();
            test::settle();
        }
    }

    // What a key did beside moving the focus: the window ended, or a box came up.
    bool ended(const QString& where, const QString& what, size_t boxesBefore)
    {
        bool bad = false;
        if (!m_window->isVisible()) {
            m_findings.add(QStringLiteral("ends"), where + QStringLiteral(": ") + what + QStringLiteral(" ends the window"));
            reshow();
            bad = true;
        }
        if (m_boxes.shown.size() > boxesBefore) {
            m_findings.add(QStringLiteral("box"), where + QStringLiteral(": ") + what + QStringLiteral(" shows \"") +
                                                      m_boxes.shown.back().text.left(60) + QLatin1Char('"'));
            bad = true;
        }
        return bad;
    }

    void state(const QString& where)
    {
        const QList<QWidget*> targets = tabTargets(m_window);
        const QPointer<QWidget> opened = focus();
        const test::ExpectedKeys* expected = m_expected.take(where);
        const QStringList stops = expected ? words(expected->tab) : QStringList();
        // A panel is no opening: the focus stays where the user was.
        if (expected && !where.contains(QStringLiteral(" with ")) && !stops.isEmpty() && controlName(focus()) != stops.first())
            m_findings.add(QStringLiteral("focus"), where + QStringLiteral(": opens with the focus on ") + controlName(focus()) +
                                                        QStringLiteral(", not on ") + stops.first());
        const QList<QWidget*> cycle = tabCycle(where, targets, true);
        if (!expected)
            m_findings.add(QStringLiteral("unwritten"), where + QStringLiteral(": no expected keys; Tab goes ") +
                                                            names(cycle).join(QLatin1Char(' ')));
        else if (!cycle.isEmpty() || targets.isEmpty())
            tabOrder(where, names(cycle), stops, expected->knownFaults.tabOrder ? m_knownFaults : m_findings);
        if (!cycle.isEmpty())
            backCycle(where, cycle);
        if (expected)
            enterInFields(where, cycle, *expected);
        if (m_lookFree) {
            mnemonics(where);
            commands(where);
            help(where);
        }
        // The next page opens from where this one opened.
        if (opened && opened->isVisible())
            opened->setFocus(Qt::OtherFocusReason);
    }

    // The stops Tab reached against the written ones, read as a circle from where Tab began.
    void tabOrder(const QString& where, const QStringList& reached, const QStringList& stops, Findings& findings)
    {
        QStringList want = stops;
        if (!reached.isEmpty() && want.contains(reached.first()))
            want = want.mid(want.indexOf(reached.first())) + want.mid(0, want.indexOf(reached.first()));
        if (reached == want)
            return;
        qsizetype i = 0;
        while (i < reached.size() && i < want.size() && reached[i] == want[i])
            ++i;
        const QString from = i == 0 ? QStringLiteral("the start") : reached[i - 1];
        findings.add(QStringLiteral("tab order"), where + QStringLiteral(": Tab from ") + from + QStringLiteral(" goes to ") +
                                                        (i < reached.size() ? reached[i] : QStringLiteral("the start")) +
                                                        QStringLiteral(", written: ") + (i < want.size() ? want[i] : QStringLiteral("the start")) +
                                                        QStringLiteral(" (Tab goes ") + reached.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }

    // Presses Tab (or Shift+Tab) from the focus until it comes back; the controls in the order reached.
    QList<QWidget*> tabCycle(const QString& where, const QList<QWidget*>& targets, bool forward)
    {
        QWidget* start = focus();
        if (!start || !start->isVisible()) {
            if (targets.isEmpty())
                return {};
            start = targets.first();
            start->setFocus(Qt::OtherFocusReason);
        }
        QList<QWidget*> order{start};
        const int most = int(targets.size()) * 2 + 4;
        const QString key = forward ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab");
        for (int press = 0; press < most; ++press) {
            QWidget* from = focus();
            const size_t boxes = m_boxes.shown.size();
            QTest::keyClick(from, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            test::settle(); // a field's check tells once the edit has ended
            if (m_boxes.shown.size() > boxes)
                m_checkedOnLeaving.insert(from);
            // A field may refuse to be left empty with a box; the end of the window counts.
            if (ended(where, key + QStringLiteral(" from ") + controlName(from), m_boxes.shown.size()))
                return {};
            QWidget* to = focus();
            if (to == from && targets.size() > 1) {
                m_findings.add(QStringLiteral("keeps tab"), where + QStringLiteral(": ") + key + QStringLiteral(" stays in ") + controlName(from));
                return {};
            }
            if (to == start)
                break;
            if (to == from)
                return {}; // the only control
            if (order.contains(to)) {
                m_findings.add(QStringLiteral("keeps tab"), where + QStringLiteral(": ") + key + QStringLiteral(" circles from ") +
                                                                controlName(from) + QStringLiteral(" back to ") + controlName(to) +
                                                                QStringLiteral(", never back to ") + controlName(start));
                return {};
            }
            order << to;
        }
        if (focus() != start) {
            QStringList last;
            for (qsizetype i = std::max<qsizetype>(0, order.size() - 6); i < order.size(); ++i)
                last << controlName(order[i]);
            m_findings.add(QStringLiteral("keeps tab"), where + QStringLiteral(": ") + key + QStringLiteral(" from ") + controlName(start) +
                                                            QStringLiteral(" not back after %1 presses (... %2)").arg(most).arg(last.join(QStringLiteral(", "))));
            return {};
        }
        if (forward) {
            QStringList missed;
            for (QWidget* w : targets)
                if (!reached(order, w) && w->isVisible())
                    missed << controlName(w);
            if (!missed.isEmpty() && qEnvironmentVariableIsSet("KBDEBUG")) {
                QStringList o; for (QWidget* w : order) o << controlName(w);
                qWarning() << where << o.join(QStringLiteral(" "));
            }
            if (!missed.isEmpty())
                m_findings.add(QStringLiteral("unreached"), where + QStringLiteral(": Tab never reaches ") + missed.join(QStringLiteral(", ")));
        }
        return order;
    }

    // Shift+Tab walks the Tab order backwards.
    void backCycle(const QString& where, const QList<QWidget*>& cycle)
    {
        QWidget* start = cycle.first();
        start->setFocus(Qt::OtherFocusReason);
        const QList<QWidget*> back = tabCycle(where, cycle, false);
        if (back.isEmpty())
            return;
        for (int i = 1; i < cycle.size(); ++i) {
            QWidget* expected = cycle[cycle.size() - i];
            if (i >= back.size() || !sameStop(back[i], expected)) {
                m_findings.add(QStringLiteral("shift+tab"), where + QStringLiteral(": Shift+Tab from ") + controlName(back[i - 1]) +
                                                                QStringLiteral(" goes to ") + controlName(i < back.size() ? back[i] : start) +
                                                                QStringLiteral(", Tab came from ") + controlName(expected));
                return;
            }
        }
    }

    // Enter in each written field of the Tab order: the window stays, no box unless Tab out of
    // the field shows it too, and the focus goes where written.
    void enterInFields(const QString& where, const QList<QWidget*>& cycle, const test::ExpectedKeys& expected)
    {
        const QStringList known = words(expected.knownFaults.enter);
        for (const QString& entry : words(expected.enter)) {
            const QString name = entry.section(QLatin1Char('>'), 0, 0);
            const QString target = entry.section(QLatin1Char('>'), 1);
            QWidget* field = nullptr;
            for (QWidget* w : cycle)
                if (!field && controlName(w) == name)
                    field = w;
            if (!field || !field->isVisible() || !field->isEnabled()) {
                m_findings.add(QStringLiteral("enter"), where + QStringLiteral(": ") + name + QStringLiteral(" is no Tab stop to press Enter in"));
                continue;
            }
            field->setFocus(Qt::TabFocusReason);
            test::settle();
            if (focus() != field)
                continue; // the window moved the focus on its own
            const size_t boxes = m_boxes.shown.size();
            QTest::keyClick(field, Qt::Key_Return);
            test::settle();
            const bool box = m_window->isVisible() && m_boxes.shown.size() > boxes && m_checkedOnLeaving.contains(field);
            if (!box && ended(where, QStringLiteral("Enter in ") + name, boxes))
                continue;
            if (box != (target == QLatin1String("box"))) {
                m_findings.add(QStringLiteral("enter"), where + QStringLiteral(": Enter in ") + name +
                                                            (box ? QStringLiteral(" shows the field's check") : QStringLiteral(" shows no check")) +
                                                            QStringLiteral(", written: ") + target);
                continue;
            }
            // After the field's check the user corrects the field.
            const QString to = focus() == field ? (box ? QStringLiteral("box") : QStringLiteral("stays")) : controlName(focus());
            if (to == target)
                continue;
            const QString text = where + QStringLiteral(": Enter in ") + name + QStringLiteral(" goes to ") + to +
                                 (box ? QStringLiteral(" after the field's check, written: back to the field") : QStringLiteral(", written: ") + target);
            if (known.contains(entry))
                m_knownFaults.add(QStringLiteral("enter"), text);
            else
                m_findings.add(QStringLiteral("enter"), text);
        }
        for (const QString& entry : known)
            if (!words(expected.enter).contains(entry))
                m_findings.add(QStringLiteral("enter"), where + QStringLiteral(": known fault ") + entry + QStringLiteral(" is no written Enter target"));
    }

    // Each mnemonic once among the controls the user sees at the same time.
    void mnemonics(const QString& where)
    {
        std::map<QChar, QStringList> used;
        auto note = [&](const QString& text, const QString& who) {
            if (const QChar c = mnemonicOf(text); !c.isNull())
                used[c] << who;
        };
        for (QWidget* w : m_window->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->window() != m_window)
                continue;
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                note(b->text(), controlName(w));
            else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
                note(l->text(), controlName(w));
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                note(g->title(), controlName(w));
            else if (auto* t = qobject_cast<QTabBar*>(w))
                for (int i = 0; i < t->count(); ++i)
                    note(t->tabText(i), controlName(w) + QStringLiteral(" tab ") + QString::number(i));
        }
        if (auto* bar = m_window->findChild<QMenuBar*>(); bar && bar->isVisible())
            for (QAction* a : bar->actions())
                if (a->isVisible())
                    note(a->text(), QStringLiteral("menu ") + withoutMnemonic(a->text()));
        for (const auto& [c, who] : used)
            if (who.size() > 1)
                m_findings.add(QStringLiteral("mnemonic"), where + QStringLiteral(": &%1 in ").arg(c) + who.join(QStringLiteral(", ")));
    }

    void menus(const QString& name)
    {
        for (QMenu* menu : m_window->findChildren<QMenu*>()) {
            std::map<QChar, QStringList> used;
            for (QAction* a : menu->actions())
                if (a->isVisible() && !a->isSeparator())
                    if (const QChar c = mnemonicOf(a->text()); !c.isNull())
                        used[c] << withoutMnemonic(a->text());
            for (const auto& [c, who] : used)
                if (who.size() > 1)
                    m_findings.add(QStringLiteral("mnemonic"), name + QStringLiteral(" menu ") + withoutMnemonic(menu->title()) +
                                                                   QStringLiteral(": &%1 in ").arg(c) + who.join(QStringLiteral(", ")));
        }
    }

    // Every visible, enabled command of the window is reached by keys: it takes Tab, or it has
    // a shortcut shown on it (its mnemonic) or in its tool-tip, or a menu entry of the same
    // caption, or a control of the window written down as doing the same takes Tab.
    void commands(const QString& where)
    {
        QSet<QString> entries;
        for (QAction* a : m_window->findChildren<QAction*>())
            if (a->isEnabled() && a->isVisible() && !a->associatedObjects().isEmpty())
                entries << withoutMnemonic(a->text());
        for (QAbstractButton* b : m_window->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || !b->isEnabled() || b->window() != m_window || !isCommand(b))
                continue;
            if ((b->focusPolicy() & Qt::TabFocus) == Qt::TabFocus || byArrows(b) || shownKey(b) || entries.contains(withoutMnemonic(b->text())))
                continue;
            const QString name = controlName(b);
            const test::KeyAlternative* alt = m_alternatives.find(m_name, name);
            if (!alt) {
                m_findings.add(QStringLiteral("no key"), where + QStringLiteral(": ") + name + QStringLiteral(" \"") +
                                                             withoutMnemonic(b->text()) + QStringLiteral("\" has no key"));
                continue;
            }
            QWidget* other = nullptr;
            for (QWidget* w : m_window->findChildren<QWidget*>(QString::fromUtf8(alt->alternative)))
                if (takesTab(w, m_window))
                    other = w;
            if (!other)
                m_findings.add(QStringLiteral("no key"), where + QStringLiteral(": ") + name + QStringLiteral(" has no key, and its written alternative ") +
                                                             QString::fromUtf8(alt->alternative) + QStringLiteral(" takes no Tab here"));
        }
    }

    // A push or tool button; not a check or radio box, nor a part of a compound control (a
    // calendar's month buttons, a tab bar's scroll arrows), which has keys of its own.
    static bool isCommand(const QAbstractButton* b)
    {
        if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b) || b->objectName().startsWith(QLatin1String("qt_")))
            return false;
        for (const QWidget* p = b->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
            if (qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
                qobject_cast<const QComboBox*>(p) || qobject_cast<const QLineEdit*>(p))
                return false;
        return true;
    }

    // Of auto-exclusive sibling buttons Tab reaches the one that is on, the arrows the others
    // (Qt takes the Tab stop from the rest and moves among them whatever their focus policy).
    static bool byArrows(const QAbstractButton* b)
    {
        if (!b->isCheckable() || !b->autoExclusive() || b->group() || !b->parentWidget())
            return false;
        for (const QAbstractButton* s : b->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            if (s != b && s->autoExclusive() && s->isCheckable() && !s->group() && s->isVisible() && s->isEnabled() &&
                (s->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
                return true;
        return false;
    }

    // The button's mnemonic, or a shortcut its tool-tip names.
    static bool shownKey(const QAbstractButton* b)
    {
        if (!mnemonicOf(b->text()).isNull())
            return true;
        const QKeySequence key = b->shortcut();
        return !key.isEmpty() && (b->toolTip().contains(key.toString(QKeySequence::NativeText)) || b->toolTip().contains(key.toString()));
    }

    static int shownTopic()
    {
        THelpViewer* v = THelpViewer::instance();
        const int topic = v && v->isVisible() ? v->currentTopic() : 0;
        delete v;
        return topic;
    }

    // F1 shows what the help button shows.
    void help(const QString& where)
    {
        QAbstractButton* button = nullptr;
        for (QAbstractButton* b : m_window->findChildren<QAbstractButton*>(QStringLiteral("btnHilfe")))
            if (b->isVisible() && b->isEnabled() && b->window() == m_window)
                button = b;
        if (!button)
            return;
        shownTopic();
        QWidget* f = focus() ? focus() : m_window;
        QTest::keyClick(f, Qt::Key_F1);
        const int byKey = shownTopic();
        button->click();
        const int byButton = shownTopic();
        if (byKey != byButton)
            m_findings.add(QStringLiteral("f1"), where + QStringLiteral(": F1 in ") + controlName(f) +
                                                     QStringLiteral(" shows topic %1, the help button %2").arg(byKey).arg(byButton));
        m_window->activateWindow();
    }

    ScriptedDialogs& m_boxes;
    Findings& m_findings;
    Findings& m_knownFaults;
    Expectations& m_expected;
    Alternatives& m_alternatives;
    const bool m_lookFree;
    QWidget* m_window = nullptr;
    QString m_name;
    QSet<QWidget*> m_checkedOnLeaving;
};

// A folder, empty or with a seeded division, under a look of shippedLooks().
struct FolderAndLook {
    bool withData;
    QString look;

    std::string name() const
    {
        QString n = (withData ? QStringLiteral("DivisionWithData_") : QStringLiteral("EmptyFolder_")) +
                    (look.isEmpty() ? QStringLiteral("plain") : QFileInfo(look).baseName());
        for (QChar& c : n)
            if (!c.isLetterOrNumber())
                c = QLatin1Char('_');
        return n.toStdString();
    }
};

void PrintTo(const FolderAndLook& p, std::ostream* os)
{
    *os << p.name();
}

std::vector<FolderAndLook> foldersAndLooks()
{
    std::vector<FolderAndLook> out;
    for (const bool withData : {false, true})
        for (const QString& look : test::shippedLooks())
            out.push_back({withData, look});
    return out;
}

} // namespace

class Keyboard : public test::ProgramFolderTest, public ::testing::WithParamInterface<FolderAndLook> {
protected:
    bool withData() const { return GetParam().withData; }
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        Global().OwnName = QStringLiteral("Meier");
        const QDir shipped(test::shippedBinDir() + QStringLiteral("/Hilfe"));
        for (const QString& page : shipped.entryList(QDir::Files))
            copyShipped(QStringLiteral("Hilfe/") + page);
        THelpViewer::installHelpBridge(qApp);
        if (withData())
            seedDivision();
        m_main = test::openMainWindow(programDir());
        // As the user changes it: with the main window open, before any other window opens.
        test::useLook(GetParam().look);
    }
    void TearDown() override
    {
        qApp->setStyleSheet(QString());
        delete THelpViewer::instance();
        test::closeMainWindow(m_main);
        ProgramFolderTest::TearDown();
    }

    // A division of six clubs with a played season, loaded, and its clubs with a player, a
    // referee and a pitch in the master data.
    void seedDivision()
    {
        const int plan = test::seedKeyboardDivision(masterDb(), divisionDb());
        ASSERT_TRUE(LoadPlan(plan));
    }

    std::unique_ptr<ui::TForm1> m_main;
};

TEST_P(Keyboard, EveryWindowAndPage)
{
    Findings findings;
    Findings knownFaults;
    Expectations expected(withData());
    Alternatives alternatives(withData());
    const bool lookFree = GetParam().look.isEmpty();
    KeyboardWalk walk(box(), findings, knownFaults, expected, alternatives, lookFree);
    walk.window(m_main.get(), QStringLiteral("TForm1"));
    m_main->hide();
    std::vector<test::WindowToOpen> windows = test::openersTableWindows(m_main.get());
    for (auto list : {test::windowsOpenedFromOtherWindows(m_main.get()), test::windowsWithArguments(m_main.get())})
        windows.insert(windows.end(), list.begin(), list.end());
    EXPECT_GE(windows.size(), 80u);
    for (const test::WindowToOpen& w : windows) {
        const std::shared_ptr<QDialog> window = w.open();
        window->setWindowState(Qt::WindowNoState);
        walk.window(window.get(), w.name);
        window->hide();
    }
    for (const QString& where : expected.unused())
        findings.add(QStringLiteral("unwritten"), where + QStringLiteral(": written, but the walk never comes there"));
    if (lookFree)
        for (const QString& command : alternatives.unused())
            findings.add(QStringLiteral("no key"), command + QStringLiteral(": a keyboard alternative is written, but the command takes Tab, has a key or never shows"));
    if (!knownFaults.empty())
        std::cout << "Known faults, reported without failing:\n" << knownFaults.report().toStdString();
    EXPECT_TRUE(findings.empty()) << findings.report().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Folders, Keyboard, ::testing::ValuesIn(foldersAndLooks()),
                         [](const ::testing::TestParamInfo<FolderAndLook>& info) { return info.param.name(); });
