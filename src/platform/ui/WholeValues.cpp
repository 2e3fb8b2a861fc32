#include "platform/ui/WholeValues.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QToolTip>
#include <QValidator>

namespace vnx::ui {

namespace {

const char* const kLongest = "vnxLongestValue";
const char* const kOwnMinimum = "vnxOwnMinimumWidth";
const char* const kSeenText = "vnxSeenText";
const char* const kOwnTopMargin = "vnxOwnTopMargin";

// A rule that takes more digits than this bounds no length a field could show.
constexpr int kMostDigits = 15;

bool takes(const QLineEdit* e, QString text)
{
    int pos = 0;
    return text.size() <= e->maxLength() && e->validator()->validate(text, pos) == QValidator::Acceptable;
}

// The widest number the field's rule takes: as many digits as it takes, with a sign and two
// decimals where it takes them.
QString widestNumber(const QLineEdit* e)
{
    QString digits;
    while (digits.size() <= kMostDigits && takes(e, digits + QLatin1Char('8')))
        digits += QLatin1Char('8');
    if (digits.isEmpty() || digits.size() > kMostDigits)
        return {};
    QString number = digits;
    if (takes(e, QLatin1Char('-') + number))
        number.prepend(QLatin1Char('-'));
    if (takes(e, number + QStringLiteral(",88")))
        number += QStringLiteral(",88");
    return number;
}

// The field's width that shows text whole, as the line edit measures its own size.
int widthFor(const QLineEdit* e, const QString& text)
{
    QStyleOptionFrame o;
    o.initFrom(e);
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    o.midLineWidth = 0;
    o.state |= QStyle::State_Sunken;
    const QFontMetrics fm = e->fontMetrics();
    const QMargins tm = e->textMargins();
    // The icons of its actions (a calendar at its end) take room beside the text, as the line
    // edit lays them out.
    int icons = 0;
    for (const QToolButton* b : e->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (b->isVisibleTo(e))
            icons += e->style()->pixelMetric(QStyle::PM_LineEditIconSize, nullptr, e) + 6 +
                     e->style()->pixelMetric(QStyle::PM_LineEditIconMargin, nullptr, e);
    // The line edit keeps 2 px on each side and a pixel for the cursor.
    const int w = fm.horizontalAdvance(text) + 2 * 2 + 1 + tm.left() + tm.right() + icons;
    return e->style()->sizeFromContents(QStyle::CT_LineEdit, &o, QSize(w, fm.height() + tm.top() + tm.bottom()), e).width();
}

void fitWidth(QLineEdit* e)
{
    if (qobject_cast<QAbstractSpinBox*>(e->parentWidget()) || qobject_cast<QComboBox*>(e->parentWidget()))
        return; // their boxes measure them
    const QString longest = longestValueOf(e);
    if (longest.isEmpty())
        return;
    QVariant own = e->property(kOwnMinimum);
    if (!own.isValid()) {
        own = e->minimumWidth();
        e->setProperty(kOwnMinimum, own);
    }
    const int width = std::max(own.toInt(), widthFor(e, longest));
    if (width != e->minimumWidth())
        e->setMinimumWidth(width);
}

// A text the program put in (the user has not edited it since) shows from its first character;
// Qt leaves the cursor at its end and scrolls the start out of sight. In the field the user is in,
// only a new text moves the cursor, so that the arrow keys still move it.
void startAtFirstCharacter(QLineEdit* e)
{
    const QString text = e->text();
    const bool changed = !e->property(kSeenText).isValid() || e->property(kSeenText).toString() != text;
    if (changed)
        e->setProperty(kSeenText, text);
    if (e->isModified() || e->hasSelectedText() || e->cursorPosition() == 0 || qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
        return;
    if (changed || !e->hasFocus())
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
// the dots off where the layout makes it exactly as high as the line.
void roomForAccents(QLabel* l)
{
    static const QRegularExpression capitals(QStringLiteral("[ÄÖÜÀÁÂÈÉÊÌÍÎÒÓÔÙÚÛ]"));
    if (l->textFormat() == Qt::RichText)
        return;
    QVariant own = l->property(kOwnTopMargin);
    if (!own.isValid()) {
        own = l->contentsMargins().top();
        l->setProperty(kOwnTopMargin, own);
    }
    QMargins m = l->contentsMargins();
    const int top = own.toInt() + (l->text().contains(capitals) ? inkAboveAscent(l->font()) : 0);
    if (m.top() != top) {
        m.setTop(top);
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
            if (auto* e = qobject_cast<QLineEdit*>(watched))
                fitWidth(e);
            else if (auto* l = qobject_cast<QLabel*>(watched))
                roomForAccents(l);
            break;
        case QEvent::Show:
        case QEvent::Paint:
            // At its show a field is set before its first paint; a text set later moves the
            // cursor at the next paint, which repaints it once more.
            if (auto* e = qobject_cast<QLineEdit*>(watched))
                startAtFirstCharacter(e);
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

void installWholeValues()
{
    static WholeValuesFilter* filter = nullptr;
    if (!filter) {
        filter = new WholeValuesFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

void keepWideFor(QLineEdit* field, const QString& text)
{
    field->setProperty(kLongest, text);
    if (field->isVisible() || field->testAttribute(Qt::WA_WState_Polished))
        fitWidth(field);
}

QString longestValueOf(const QLineEdit* field)
{
    const QString given = field->property(kLongest).toString();
    if (!given.isEmpty())
        return given;
    if (!field->inputMask().isEmpty()) {
        // The mask's blanks shown filled with digits.
        QLineEdit filled;
        filled.setInputMask(field->inputMask());
        filled.setText(QString(field->inputMask().size(), QLatin1Char('8')));
        return filled.displayText();
    }
    if (field->validator())
        return widestNumber(field);
    return {};
}

} // namespace vnx::ui
