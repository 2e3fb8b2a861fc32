#include "platform/ui/WholeValues.h"
#include "platform/ui/EnterAsTab.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QToolTip>

namespace vnx::ui {

namespace {

const char* const kSeenText = "vnxSeenText";
const char* const kUserTyped = "vnxUserTyped";
const char* const kSetTopMargin = "vnxSetTopMargin";
const char* const kAccentRoom = "vnxAccentRoom";

// A text the program put in (the user has not edited it since) shows from its first character;
// Qt leaves the cursor at its end and scrolls the start out of sight. In the field the user is in,
// only a new text moves the cursor, so that the arrow keys still move it; once the user typed
// there since it got the focus, nothing does: a window that writes the typing anew (a character
// replaced) puts the cursor where the user is.
void startAtFirstCharacter(QLineEdit* e)
{
    const QString text = e->text();
    const bool changed = !e->property(kSeenText).isValid() || e->property(kSeenText).toString() != text;
    if (changed)
        e->setProperty(kSeenText, text);
    // The field the user is in stays so while a box of its window is up and until the window
    // is active again: its caret is the user's.
    const bool userIsIn = e->hasFocus() || (e->window()->focusWidget() == e && !e->window()->isActiveWindow());
    if (e->isModified() || e->hasSelectedText() || e->cursorPosition() == 0 || qobject_cast<QAbstractSpinBox*>(e->parentWidget()) ||
        e->property(kOwnCursor).toBool() || (userIsIn && e->property(kUserTyped).toBool()))
        return;
    if (changed || !userIsIn)
        e->setCursorPosition(0);
}

// How far the dots and accents of capitals reach above the font's ascent, which is the top of
// the line a label is as high as ("Ü" in the usual sans fonts).
int inkAboveAscent(const QFont& font)
{
    static QHash<QString, int> known;
    const QString key = font.key();
    if (auto it = known.constFind(key); it != known.cend())
        return *it;
    const QFontMetrics fm(font);
    const int above = std::max(0, -fm.tightBoundingRect(QStringLiteral("ÄÖÜÂÉÈ")).top() - fm.ascent());
    known.insert(key, above);
    return above;
}

// A label whose caption has such a capital gets that room above its line, or its own top cuts
// the dots off where the layout makes it exactly as high as the line. The room goes on top of the
// margin the label has from elsewhere (its style sheet, its window), also when that changes.
void roomForAccents(QLabel* l)
{
    static const QRegularExpression capitals(QStringLiteral("[ÄÖÜÀÁÂÈÉÊÌÍÎÒÓÔÙÚÛ]"));
    if (l->textFormat() == Qt::RichText)
        return;
    QMargins m = l->contentsMargins();
    // The top this filter set last and the room it added there; a top changed since is the
    // label's own.
    const QVariant set = l->property(kSetTopMargin);
    const int own = set.isValid() && set.toInt() == m.top() ? m.top() - l->property(kAccentRoom).toInt() : m.top();
    const int room = l->text().contains(capitals) ? inkAboveAscent(l->font()) : 0;
    if (!set.isValid() || set.toInt() != own + room) {
        l->setProperty(kSetTopMargin, own + room);
        l->setProperty(kAccentRoom, room);
    }
    if (m.top() != own + room) {
        m.setTop(own + room);
        l->setContentsMargins(m);
    }
}

// The width a combo box shows its entry in.
int entryRoom(const QComboBox* c)
{
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    o.frame = c->hasFrame();
    return c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c).width() - 2 * 2;
}

bool showEntryTip(QComboBox* c, const QHelpEvent* help)
{
    const QString entry = c->currentText();
    if (entry.isEmpty() || c->fontMetrics().horizontalAdvance(entry) <= entryRoom(c))
        return false;
    const QString own = c->toolTip();
    QToolTip::showText(help->globalPos(), own.isEmpty() || own == entry ? entry : entry + QLatin1Char('\n') + own, c);
    return true;
}

// The list as wide as its widest entry, before it opens.
void widenList(QComboBox* c)
{
    QAbstractItemView* v = c->view();
    if (!v || c->count() == 0)
        return;
    int width = v->sizeHintForColumn(c->modelColumn()) + 2 * v->frameWidth();
    if (c->count() > c->maxVisibleItems())
        width += v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v);
    if (v->minimumWidth() != width)
        v->setMinimumWidth(width);
}

bool opensList(const QKeyEvent* key)
{
    return key->key() == Qt::Key_F4 || (key->modifiers() & Qt::AltModifier && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) ||
           key->key() == Qt::Key_Space;
}

// A field tells when the user types in it from its polish on (or from the preparation of its form).
void watchTyping(QLineEdit* e)
{
    if (e->property(kUserTyped).isValid())
        return;
    e->setProperty(kUserTyped, false);
    QObject::connect(e, &QLineEdit::textEdited, e, [e] { e->setProperty(kUserTyped, true); });
}

// What a control of a form takes at its polish.
void polished(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        watchTyping(e);
    else if (auto* l = qobject_cast<QLabel*>(w))
        roomForAccents(l);
}

// One filter on the application serves the controls of the program's forms, also those made
// later; Qt's own dialogs, boxes and pop-ups keep what Qt shows.
class WholeValuesFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::Show:
        case QEvent::Paint:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::ToolTip:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            break;
        default:
            return false;
        }
        if (!watched->isWidgetType() || !isProgramForm(static_cast<QWidget*>(watched)))
            return false;
        switch (event->type()) {
        case QEvent::Polish:
            polished(static_cast<QWidget*>(watched));
            break;
        case QEvent::StyleChange:
        case QEvent::FontChange:
            if (auto* l = qobject_cast<QLabel*>(watched))
                roomForAccents(l);
            break;
        case QEvent::Show:
        case QEvent::Paint:
            // At its show a field is set before its first paint; a text set later moves the
            // cursor at the next paint, which repaints it once more.
            if (auto* e = qobject_cast<QLineEdit*>(watched)) {
                watchTyping(e); // a field that came into the form after its polish
                startAtFirstCharacter(e);
            }
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            if (auto* e = qobject_cast<QLineEdit*>(watched))
                e->setProperty(kUserTyped, false);
            break;
        case QEvent::ToolTip:
            if (auto* c = qobject_cast<QComboBox*>(watched))
                return showEntryTip(c, static_cast<QHelpEvent*>(event));
            break;
        case QEvent::MouseButtonPress:
            if (auto* c = qobject_cast<QComboBox*>(watched))
                widenList(c);
            break;
        case QEvent::KeyPress:
            if (auto* c = qobject_cast<QComboBox*>(watched); c && opensList(static_cast<QKeyEvent*>(event)))
                widenList(c);
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void rewriteTyped(QLineEdit* e, const QString& text)
{
    const int pos = e->cursorPosition();
    e->setText(text);
    e->setCursorPosition(pos);
    e->setModified(true);
}

void prepareWholeValues(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && w->testAttribute(Qt::WA_WState_Polished))
            polished(w);
}

void installWholeValues()
{
    static WholeValuesFilter* filter = nullptr;
    if (!filter) {
        filter = new WholeValuesFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

} // namespace vnx::ui
