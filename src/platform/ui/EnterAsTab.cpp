#include "platform/ui/EnterAsTab.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/ui/Commands.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/ListSearch.h"
#include "platform/ui/RefusedValues.h"
#include "platform/ui/WholeValues.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QButtonGroup>
#include <QDialog>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

#include <utility>

namespace vnx::ui {

namespace {

const char* const kProperty = "vnxEnterAsTab";
const char* const kShown = "vnxShownOnce";
const char* const kForm = "vnxForm";

bool isMultiLine(const QWidget* w)
{
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QTextEdit*>(p) || qobject_cast<const QPlainTextEdit*>(p))
            return true;
    return false;
}

// A button that Enter presses: push and tool buttons, not the check and radio boxes.
QAbstractButton* pressable(QWidget* w)
{
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (!b || qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b) || !b->isEnabled())
        return nullptr;
    return b;
}

// A push or tool button: a command, not a place the user fills.
bool isCommand(const QWidget* w)
{
    return pressable(const_cast<QWidget*>(w)) || qobject_cast<const QTabBar*>(w);
}

QPushButton* defaultButton(const QWidget* window)
{
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible() && b->isEnabled() && b->window() == window)
            return b;
    return nullptr;
}

bool hasDefaultButton(const QWidget* window)
{
    return defaultButton(window) != nullptr;
}

// Qt keeps the signal check protected.
struct SignalPeek : QObject {
    static bool connected(const QObject* o, const QMetaMethod& signal) { return (o->*&SignalPeek::isSignalConnected)(signal); }
};

// The window gave Enter a meaning in the control: the property "ownEnter" on it or on one of its
// parents up to the window or the list it lies in.
bool ownsEnter(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (p->property("ownEnter").toBool())
            return true;
        if (p->isWindow() || qobject_cast<const QAbstractItemView*>(p))
            break;
    }
    return false;
}

// A single-line field, combo box, spin or date field, check or radio box: Enter moves on from
// it unless the window gave Enter a meaning there (a search field's returnPressed, ownsEnter).
bool entersMoveOn(QWidget* w)
{
    if (isMultiLine(w) || qobject_cast<QAbstractItemView*>(w) || ownsEnter(w))
        return false;
    QWidget* parent = w->parentWidget();
    const bool inner = parent && (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent));
    if (auto* e = qobject_cast<QLineEdit*>(w); e && !inner)
        return !SignalPeek::connected(e, QMetaMethod::fromSignal(&QLineEdit::returnPressed));
    return inner || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
           qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
}

// Qt gives the Tab stop of an exclusive group of buttons to the one that is on, but takes it
// from the buttons of every exclusive group below the same parent as well (a group box of radio
// buttons beside radio buttons of its parent). Before Tab moves, each group of sibling buttons
// has its stop again: the button that is on, or every button while none is.
void restoreGroupStops(QWidget* window)
{
    QHash<QWidget*, QList<QAbstractButton*>> groups;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->autoExclusive() && b->isCheckable() && !b->group() && b->focusPolicy() != Qt::NoFocus && b->window() == window)
            groups[b->parentWidget()] << b;
    for (const QList<QAbstractButton*>& group : std::as_const(groups)) {
        const QAbstractButton* on = nullptr;
        for (const QAbstractButton* b : group)
            if (b->isChecked())
                on = b;
        for (QAbstractButton* b : group) {
            const Qt::FocusPolicy p = b->focusPolicy();
            const Qt::FocusPolicy want = !on || b == on ? Qt::FocusPolicy(p | Qt::TabFocus) : Qt::FocusPolicy(p & ~Qt::TabFocus);
            if (want != p)
                b->setFocusPolicy(want);
        }
    }
}

// The Enter being handled in a form: the control it reached first, and whether that field's
// check refused it with a box (backAfterCheck).
struct EnterInField {
    const QEvent* event = nullptr;
    QPointer<QWidget> field;
    bool refused = false;
};

EnterInField& enterInField()
{
    static EnterInField e;
    return e;
}

// Back into a field its check refused: its text marked, so the correction typed next replaces it
// (a full field would refuse every key).
void backIntoRefusedField(QWidget* field)
{
    field->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->selectAll();
}

// A list where Enter takes, opens or picks its current row: Enter pressed to move on from the
// field before must not act there; the user reaches it by Tab.
bool enterActsOnRows(const QWidget* w)
{
    return qobject_cast<const QAbstractItemView*>(w) && (w->property("enterActs").toBool() || w->property("ownEnter").toBool());
}

// The next (or previous) control of the window that takes the Tab key; Enter passes over the
// check boxes of a data-entry flow (Space ticks a box the user reached by Tab) and over the
// controls that say so (a date field's calendar button), and stays in the field before a
// command the window named as one that ends, prints, deletes or replaces (the user reaches it by
// Tab).
void moveOn(QWidget* from, bool forward, bool byEnter)
{
    QWidget* window = from->window();
    restoreGroupStops(window);
    for (QWidget* next = forward ? from->nextInFocusChain() : from->previousInFocusChain(); next && next != from;
         next = forward ? next->nextInFocusChain() : next->previousInFocusChain()) {
        if (next->window() != window || !takesTabFocus(next) ||
            (byEnter && (qobject_cast<QCheckBox*>(next) || next->property("enterPassesOver").toBool() || enterActsOnRows(next))))
            continue;
        if (byEnter && isNamedCommand(next))
            return;
        const QPointer<QWidget> field = from;
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        // The field's leaving check refused it with a box: the next keys go into the field.
        if (byEnter && field && enterInField().field == field && enterInField().refused)
            backIntoRefusedField(field);
        return;
    }
}

// The first control of area in the window's Tab order that the user fills: an editable field
// first, else any control that is no command, else a command the window did not name as one
// that ends, prints, deletes or replaces.
QWidget* firstControl(QWidget* window, const QWidget* area)
{
    QWidget* anyField = nullptr;
    QWidget* command = nullptr;
    QWidget* w = window;
    do {
        w = w->nextInFocusChain();
        if (w->window() != window || !takesTabFocus(w) || (area != window && !area->isAncestorOf(w)))
            continue;
        if (isCommand(w)) {
            if (!command && !isNamedCommand(w))
                command = w;
            continue;
        }
        const auto* e = qobject_cast<const QLineEdit*>(w);
        const auto* t = qobject_cast<const QTextEdit*>(w);
        const auto* p = qobject_cast<const QPlainTextEdit*>(w);
        if ((e && e->isReadOnly()) || (t && t->isReadOnly()) || (p && p->isReadOnly())) {
            if (!anyField)
                anyField = w;
            continue;
        }
        return w;
    } while (w != window);
    return anyField ? anyField : command;
}

// Alt held (not as Ctrl+Alt, which types the third letter of a key on some keyboards) with a
// key that would type into the field or pick an entry of the list that has the focus.
bool altTypes(const QWidget* w, const QKeyEvent* key)
{
    const Qt::KeyboardModifiers m = key->modifiers();
    if (!(m & Qt::AltModifier) || (m & Qt::ControlModifier) || key->text().isEmpty() || !key->text().at(0).isPrint())
        return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// How deep in the window the innermost panel lies that holds both controls (0: the window).
int sharedDepth(const QWidget* a, const QWidget* b)
{
    const QWidget* shared = a->parentWidget();
    while (shared && !shared->isWindow() && !shared->isAncestorOf(b))
        shared = shared->parentWidget();
    int depth = 0;
    for (const QWidget* p = shared; p && !p->isWindow(); p = p->parentWidget())
        ++depth;
    return depth;
}

// After a removal (and its box) the keys are on the control the removal acted on, never on a
// command nor in another panel: of the shown controls that are no command, the one in the
// innermost panel shared with the command, a list before a field, then the nearest in Tab
// order either way. Stepping back alone wraps from a tool bar first in the Tab order to the
// window's last field, where the next arrow key would change a choice. A second Enter must not
// remove again.
void focusAfterRemoval(QAbstractButton* command)
{
    QWidget* window = command->window();
    QWidget* focus = QApplication::focusWidget();
    if (!window->isVisible() || (focus && focus->window() == window && !isCommand(focus) && focus != command))
        return;
    struct Rank {
        int depth;
        bool list;
        int distance;
    };
    QWidget* best = nullptr;
    Rank bestRank{};
    auto better = [](const Rank& a, const Rank& b) {
        if (a.depth != b.depth)
            return a.depth > b.depth;
        if (a.list != b.list)
            return a.list;
        return a.distance < b.distance;
    };
    for (bool forward : {false, true}) {
        int distance = 0;
        for (QWidget* w = forward ? command->nextInFocusChain() : command->previousInFocusChain(); w && w != command;
             w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
            ++distance;
            if (w->window() != window || !takesTabFocus(w) || isCommand(w))
                continue;
            const Rank rank{sharedDepth(command, w), qobject_cast<QAbstractItemView*>(w) != nullptr, distance};
            if (!best || better(rank, bestRank)) {
                best = w;
                bestRank = rank;
            }
        }
    }
    if (best)
        best->setFocus(Qt::OtherFocusReason);
}

// One filter on the application sees the keys of every control of the prepared forms, also of
// those created after the form was prepared; every other window it leaves alone.
class KeyboardFilter : public QObject {
public:
    using QObject::QObject;

    static void polish(QObject* o)
    {
        // A removal command: the keys leave it once its click (and its box) is done; queued, so
        // it runs after the window's own handler whenever that was connected.
        if (auto* b = qobject_cast<QAbstractButton*>(o);
            b && b->property(kCommandProperty).toString() == QLatin1String("deletes") && !b->property("vnxFocusAfterRemoval").toBool()) {
            b->setProperty("vnxFocusAfterRemoval", true);
            QObject::connect(b, &QAbstractButton::clicked, b, [b] { focusAfterRemoval(b); }, Qt::QueuedConnection);
        }
        // No command runs while a field of its window holds a text its check refuses.
        if (qobject_cast<QAbstractButton*>(o) || qobject_cast<QMenuBar*>(o))
            holdBackWhileRefused(o);
        // Qt's dialogs make every push button the default while it has the focus, so Enter in
        // a field would end the window; a default button is one the window names itself.
        if (auto* b = qobject_cast<QPushButton*>(o))
            b->setAutoDefault(false);
        // Tab leaves a grid; a grid the user types into cell by cell asks for Tab in its cells.
        else if (auto* v = qobject_cast<QAbstractItemView*>(o); v && !v->property("tabInCells").toBool())
            v->setTabKeyNavigation(false);
        // Tab leaves a multi-line text.
        else if (auto* t = qobject_cast<QTextEdit*>(o))
            t->setTabChangesFocus(true);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(o))
            p->setTabChangesFocus(true);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // Every control gets the lists' search as it is made, before its window's own filters,
        // so that the search runs after them.
        if (type == QEvent::ChildAdded) {
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); child && child->isWidgetType())
                child->installEventFilter(listSearchKeys());
            return false;
        }
        // A command acts on the entry a list shows: a search typed there ends before the command's
        // key or the window's close reaches anyone.
        if (type == QEvent::ShortcutOverride || type == QEvent::Close) {
            endListSearchBefore(watched, event);
            return false;
        }
        if (type != QEvent::Polish && type != QEvent::Show && type != QEvent::KeyPress)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !isProgramForm(w))
            return false;
        if (type == QEvent::Polish)
            polish(w);
        else if (type == QEvent::Show)
            shown(w);
        else
            return key(w, static_cast<QKeyEvent*>(event));
        return false;
    }

private:
    static void shown(QWidget* w)
    {
        if (w->isWindow()) {
            if (w->windowType() != Qt::Dialog && w->windowType() != Qt::Window)
                return;
            searchListsOf(w);
            for (QAction* a : w->findChildren<QAction*>())
                holdBackWhileRefused(a);
            for (QShortcut* s : w->findChildren<QShortcut*>())
                holdBackWhileRefused(s);
            placeFocus(w, w);
            // The focus mark shows from the opening on, not only after the first Tab.
            w->setAttribute(Qt::WA_KeyboardFocusChange);
            w->setProperty(kShown, true);
            return;
        }
        // A page of a page control shown while its window is open.
        if (qobject_cast<QStackedWidget*>(w->parentWidget()) && w->window()->property(kShown).toBool() && w->window()->isVisible())
            placeFocus(w->window(), w);
    }

    static bool key(QWidget* w, QKeyEvent* key)
    {
        // Alt with a letter is a command key: where no command took it, it types nothing and
        // chooses nothing; the window above the field still sees it.
        if (w == QApplication::focusWidget() && altTypes(w, key)) {
            key->ignore();
            return true;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        QWidget* focus = QApplication::focusWidget();
        if (enter && (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        if (enter && w == focus) {
            // The key reaches the focused control first; buttons and the windows that move on
            // from every control act there, the rest when the field left the key to its window.
            enterInField() = {key, w, false};
            if (QAbstractButton* b = pressable(w)) {
                if (!commandHeldBack(b))
                    b->click();
                return true;
            }
            QWidget* window = w->window();
            if (!window->property(kProperty).toBool() || isMultiLine(w) || hasDefaultButton(window) || ownsEnter(w))
                return false;
            moveOn(w, true, true);
            enterInField() = {};
            return true;
        }
        if (enter && w->isWindow() && focus && focus->window() == w) {
            // A field that moved the focus to its own target, or whose check refused it, has
            // done what Enter does there.
            EnterInField& reached = enterInField();
            if (reached.event != key || !reached.field)
                reached = {key, focus, false};
            if (reached.field != focus || reached.refused) {
                const EnterInField done = std::exchange(reached, {});
                if (done.refused)
                    backIntoRefusedField(done.field);
                return true;
            }
            if (entersMoveOn(focus) && !hasDefaultButton(w)) {
                moveOn(focus, true, true);
                reached = {};
                return true;
            }
            reached = {};
            // The default button waits for a field that holds a refused text, as a click does.
            if (QPushButton* d = defaultButton(w); d && commandHeldBack(d))
                return true;
        }
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && w == focus)
            restoreGroupStops(w->window());
        // Ctrl+Tab leaves a grid that keeps Tab for its cells, Ctrl+Shift+Tab goes back.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (key->modifiers() & Qt::ControlModifier) && w == focus) {
            for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
                if (auto* v = qobject_cast<QAbstractItemView*>(p); v && v->tabKeyNavigation())
                    return leaveGroupOnCtrlTab(v, key);
        }
        // Escape closes a form that shows a close command by the rule every close passes
        // (CloseQuestion: a refused value told, the question where typed values would be
        // stored); a panel around the focus with a close of its own is closed first, by that
        // command, as its click would. A form without a close command stays open; one with
        // "escapeCloses" leaves Escape to the dialog.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && qobject_cast<QDialog*>(w) && w->isWindow() &&
            !w->property("escapeCloses").toBool()) {
            key->accept();
            if (QAbstractButton* close = closeCommandOf(w)) {
                // A panel's close waits for a refused value as its click does.
                if (!closesPanel(w, close))
                    closeByEscape(w);
                else if (!commandHeldBack(close))
                    close->click();
            }
            return true;
        }
        return false;
    }
};

} // namespace

void installEnterKeys()
{
    static KeyboardFilter* filter = nullptr;
    if (!filter) {
        filter = new KeyboardFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

// At the opening of a window and of a page: the focus on the first control the user fills,
// unless the window put it on such a control itself (or the user is on the page's tab bar).
void placeFocus(QWidget* window, const QWidget* area)
{
    QWidget* f = window->focusWidget();
    const bool usable = f && f->isVisible() && f->isEnabled() && f->window() == window;
    if (usable && (!isCommand(f) || (area != window && qobject_cast<QTabBar*>(f))))
        return;
    if (QWidget* first = firstControl(window, area); first && first != f)
        first->setFocus(Qt::OtherFocusReason);
}

void prepareForm(QWidget* window)
{
    installEnterKeys();
    if (window->property(kForm).toBool())
        return;
    window->setProperty(kForm, true);
    // Every close of the form passes one rule, before the window's own handlers see it.
    ruleCloses(window);
    // Controls polished before the form was prepared (a constructor that sized the window).
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->testAttribute(Qt::WA_WState_Polished) && w->window() == window)
            KeyboardFilter::polish(w);
    prepareWholeValues(window);
}

bool isProgramForm(const QWidget* w)
{
    const QWidget* window = w->window();
    return window && window->property(kForm).toBool();
}

void moveOnByEnter(QWidget* from)
{
    moveOn(from, true, true);
}

void backAfterCheck(QWidget* field)
{
    EnterInField& e = enterInField();
    if (e.field != field)
        return;
    e.refused = true;
    // Where the field keeps the key itself, the focus never left it: mark its text here.
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->selectAll();
}

void installEnterAsTab(QWidget* window)
{
    prepareForm(window);
    window->setProperty(kProperty, true);
}

} // namespace vnx::ui
