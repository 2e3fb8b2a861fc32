#include "platform/ui/CloseQuestion.h"

#include "platform/Dialogs.h"
#include "platform/ui/RefusedValues.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace vnx::ui {

namespace {

constexpr const char* kStoredByNoClose = "vnxStoredByNoClose";
// Set while a close passes that the rule has let go (after Escape's question, a close command).
constexpr const char* kLetGo = "vnxCloseLetGo";

class ChangesHook : public QObject {
public:
    ChangesHook(QWidget* window, TypedChanges c) : QObject(window), changes(std::move(c)) {}
    TypedChanges changes;
};

ChangesHook* hookOf(const QWidget* window)
{
    for (QObject* o : window->children())
        if (auto* h = dynamic_cast<ChangesHook*>(o))
            return h;
    return nullptr;
}

} // namespace

void askBeforeClosingStores(QWidget* window, TypedChanges changes)
{
    if (ChangesHook* old = hookOf(window))
        delete old;
    new ChangesHook(window, std::move(changes));
}

void closeAsksItsOwnQuestion(QWidget* window)
{
    askBeforeClosingStores(window, {});
}

bool closingStores(const QWidget* window)
{
    return hookOf(window) != nullptr;
}

void storedByNoClose(QWidget* area)
{
    area->setProperty(kStoredByNoClose, true);
}

bool isStoredByNoClose(const QWidget* field)
{
    for (const QWidget* w = field; w; w = w->parentWidget()) {
        if (w->property(kStoredByNoClose).toBool())
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

namespace {

// Where the keys stood (the control, a text's caret and selection), so that "Abbrechen" gives
// them back as they were: the box and the focus coming back move a line edit's caret.
class KeysPlace {
public:
    KeysPlace()
        : m_focus(QApplication::focusWidget())
    {
        m_line = qobject_cast<QLineEdit*>(m_focus.data());
        if (!m_line)
            return;
        m_position = m_line->cursorPosition();
        m_start = m_line->selectionStart();
        m_length = m_line->selectionLength();
    }
    void putBack(QWidget* window) const
    {
        if (!m_focus || m_focus->window() != window || !m_focus->isVisible())
            return;
        m_focus->setFocus(Qt::OtherFocusReason);
        putCaretBack();
        // The box gives the focus back itself once it is gone; the caret once more after that.
        if (m_line)
            QTimer::singleShot(0, m_line, [place = *this] { place.putCaretBack(); });
    }
    QWidget* focus() const { return m_focus; }

private:
    void putCaretBack() const
    {
        if (!m_line)
            return;
        if (m_start >= 0 && m_length > 0) {
            // The caret stays at the end where the user made the selection from.
            const bool caretAtStart = m_position == m_start;
            m_line->setSelection(caretAtStart ? m_start + m_length : m_start, caretAtStart ? -m_length : m_length);
        } else {
            m_line->deselect();
            m_line->setCursorPosition(m_position);
        }
    }

    QPointer<QWidget> m_focus;
    QPointer<QLineEdit> m_line;
    int m_position = 0;
    int m_start = -1;
    int m_length = 0;
};

// The question Escape, the frame's close and a move ask when something typed would be stored:
// "Nein" drops the typing, "Abbrechen" puts the keys back where they were.
Answer askAboutTyped(QWidget* window, const TypedChanges& c, const KeysPlace& place)
{
    const QPointer<QWidget> guard = window;
    const Answer a = dialogs().show(MsgKind::Question, QStringLiteral("Änderungen speichern?"), Buttons::YesNoCancel, Answer::Yes, {});
    if (a == Answer::No && c.drop)
        c.drop();
    else if (a != Answer::Yes && a != Answer::No && guard)
        place.putBack(window);
    return a;
}

// The rule every close passes; true where the window may go now.
bool mayClose(QWidget* window, bool byCommand)
{
    ChangesHook* hook = hookOf(window);
    if (!hook)
        return true;
    const TypedChanges& c = hook->changes;
    if (refusedFieldTold(window, false, true) || (c.valuesTaken && !c.valuesTaken()))
        return false;
    // The field the keys are in is taken as leaving it takes it (a cell's editor, a field its
    // window reads when left), so that the close stores what the window shows, as after a click
    // on "beenden". A check that refuses it now keeps the window.
    const KeysPlace place;
    if (QWidget* f = place.focus(); f && f->window() == window)
        f->clearFocus();
    if (refusedFieldTold(window, false, true))
        return false;
    if (byCommand || !c.pending || !c.pending())
        return true;
    const QPointer<QWidget> guard = window;
    const Answer a = askAboutTyped(window, c, place);
    return guard && (a == Answer::Yes || a == Answer::No);
}

// Closes a window the rule has let go: its close is not asked again.
void closeLetGo(QWidget* window)
{
    const QPointer<QWidget> guard = window;
    window->setProperty(kLetGo, true);
    window->close();
    if (guard)
        window->setProperty(kLetGo, false);
}

class CloseRule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !window->isVisible() || window->property(kLetGo).toBool() || mayClose(window, false))
            return false;
        event->ignore();
        return true;
    }
};

} // namespace

void closeByEscape(QWidget* window)
{
    if (mayClose(window, false))
        closeLetGo(window);
}

void closeByCommand(QWidget* window)
{
    if (mayClose(window, true))
        closeLetGo(window);
}

void ruleCloses(QWidget* window)
{
    static auto* rule = new CloseRule(qApp);
    // Put on (again), it goes to the front of the window's filters, before the window's own.
    window->installEventFilter(rule);
}

bool mayLeaveTyped(QWidget* window)
{
    ChangesHook* hook = hookOf(window);
    if (!hook || !hook->changes.pending || !hook->changes.pending())
        return true;
    const Answer a = askAboutTyped(window, hook->changes, KeysPlace());
    return a == Answer::Yes || a == Answer::No;
}

namespace {

void addShown(const QWidget* w, QStringList& out)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        out << e->text();
    else if (auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        out << s->text();
    else if (auto* c = qobject_cast<const QComboBox*>(w))
        out << c->currentText();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable())
        out << (b->isChecked() ? QStringLiteral("x") : QStringLiteral("-"));
    else if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        out << p->toPlainText();
    else if (auto* t = qobject_cast<const QTextEdit*>(w))
        out << t->toPlainText();
    else if (auto* g = qobject_cast<const QTableWidget*>(w)) {
        out << QString::number(g->rowCount());
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c)
                if (const QTableWidgetItem* i = g->item(r, c)) {
                    // Some grids mark a choice by the cell's colour alone.
                    const QVariant back = i->data(Qt::BackgroundRole);
                    out << (back.isValid() ? i->text() + QLatin1Char('|') + back.value<QBrush>().color().name() : i->text());
                } else
                    out << QString();
    }
}

bool insideItemView(const QWidget* w, const QWidget* area)
{
    for (const QWidget* p = w->parentWidget(); p && p != area; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

} // namespace

QStringList shownValues(std::initializer_list<const QWidget*> areas)
{
    QStringList out;
    for (const QWidget* a : areas) {
        addShown(a, out);
        for (const QWidget* w : a->findChildren<QWidget*>())
            // A line edit inside a spin box or combo is told by its owner, a cell's editor by its
            // grid (an editor open or not yet freed is no value of its own).
            if (!qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) && !qobject_cast<const QComboBox*>(w->parentWidget()) &&
                !insideItemView(w, a))
                addShown(w, out);
    }
    return out;
}

} // namespace vnx::ui
