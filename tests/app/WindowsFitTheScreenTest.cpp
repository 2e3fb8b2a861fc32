// Every window of the program is usable on a 1024 x 768 screen: made that small (with room
// for a window frame) and placed in the middle, it stays on the screen on every page of its
// tab widgets and page stacks and with every panel a command shows; every caption is shown
// whole, by its room and by the ink its glyphs leave when drawn (umlaut dots included); every
// field shows the longest value it takes (a date, a time, a number its rule bounds) and a text
// field a long text from its first character; every combo box shows its widest entry, in the
// box or else in its list and its tool-tip; no child lies outside the window; no page but a
// grid scrolls sideways. Under the plain look and under every shipped skin. A window that
// joins the table of window openers is held to it.
#include "WindowWalk.h"
#include "bench/District.h"
#include "app/WindowOpeners.h"
#include "core/PlanLoad.h"
#include "cup/ui/TPokal_Ergebnisse.h"
#include "plans/create/CupRounds.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "exchange/ui/TFrmExport.h"
#include "exchange/ui/TfrmDatenexport.h"
#include "publishing/ui/THTMLVorschau.h"
#include "platform/ui/Modal.h"
#include "publishing/ui/TTextEinstell.h"
#include "publishing/ui/TTextEntwick.h"
#include "registration/ui/TMeldeImport.h"
#include "reports/ui/TKatalogForm.h"
#include "reports/ui/TUrteil1.h"
#include "results/ui/TErgTabEntwick.h"
#include "platform/ui/EnterAsTab.h"
#include "core/Workspace.h"
#include "registration/ui/TMeldeEinsatz.h"
#include "registration/ui/TMeldeSpEinsatz.h"
#include "registration/ui/TFPKurz.h"
#include "referees/ui/TfrmSRZusatz.h"
#include "common/Looks.h"
#include "common/ProgramFolder.h"
#include "core/ui/SkinData.h"
#include "core/ui/TForm1.h"
#include "core/ui/TVLComboBox.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/PathLabel.h"
#include "platform/ui/ValueField.h"
#include "platform/ui/SpeedButton.h"

#include <QHash>
#include <vector>
#include <algorithm>
#include <iostream>
#include <QAbstractItemView>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolTip>
#include <QValidator>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QMap>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <optional>

using namespace vnx;
using test::guarded;
using test::settle;

namespace {

// The screen less a window frame: borders and a title bar.
const QSize kUsable(1024 - 8, 768 - 32);
const QRect kScreen(QPoint(0, 0), kUsable);

// The initStyleOption of the button kinds, which Qt keeps protected.
struct PushPeek : QPushButton {
    static void init(const QPushButton* b, QStyleOptionButton* o) { (b->*&PushPeek::initStyleOption)(o); }
};
struct ToolPeek : QToolButton {
    static void init(const QToolButton* b, QStyleOptionToolButton* o) { (b->*&ToolPeek::initStyleOption)(o); }
};
struct CheckPeek : QCheckBox {
    static void init(const QCheckBox* b, QStyleOptionButton* o) { (b->*&CheckPeek::initStyleOption)(o); }
};
struct RadioPeek : QRadioButton {
    static void init(const QRadioButton* b, QStyleOptionButton* o) { (b->*&RadioPeek::initStyleOption)(o); }
};
struct GroupPeek : QGroupBox {
    static void init(const QGroupBox* b, QStyleOptionGroupBox* o) { (b->*&GroupPeek::initStyleOption)(o); }
};
struct LinePeek : QLineEdit {
    static void init(const QLineEdit* e, QStyleOptionFrame* o) { (e->*&LinePeek::initStyleOption)(o); }
};
struct ComboPeek : QComboBox {
    static void init(const QComboBox* c, QStyleOptionComboBox* o) { (c->*&ComboPeek::initStyleOption)(o); }
};

bool inside(const QWidget* w, const QWidget* window, const QMetaObject& kind)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (kind.cast(p))
            return true;
    return false;
}

// The window's own widgets of a kind that the user sees, outside the grids' cells, each guarded.
template <typename T>
QList<QPointer<T>> shownIn(QWidget* window)
{
    QList<QPointer<T>> out;
    for (const QPointer<T>& w : guarded<T>(window))
        if (w->isVisible() && w->window() == window && !inside(w, window, QAbstractItemView::staticMetaObject))
            out << w;
    return out;
}

// The controls whose values and ink were checked in one look, by size and the part the user sees:
// a control that shows again alike on another page or beside another panel is not drawn again.
QSet<QString>& checkedAlike()
{
    static QSet<QString> checked;
    return checked;
}

bool checkedBefore(const char* kind, QWidget* w);
QString nameOf(const QWidget* w);

// The part of w its parents up to the window let the user see, in w's coordinates. A scroll
// area's viewport does not count: what it hides, scrolling shows.
QRect visiblePart(const QWidget* w, const QWidget* window)
{
    QRect r = w->rect();
    for (const QWidget* c = w, *p = w->parentWidget(); p && c != window; c = p, p = p->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(p->parentWidget()) &&
            static_cast<const QAbstractScrollArea*>(p->parentWidget())->viewport() == p)
            break;
        r &= QRect(w->mapFrom(p, QPoint(0, 0)), p->size());
    }
    return r;
}

bool checkedBefore(const char* kind, QWidget* w)
{
    const QRect seen = visiblePart(w, w->window());
    const QString key = QStringLiteral("%1 %2 %3x%4 %5,%6 %7x%8 ").arg(QLatin1String(kind)).arg(quintptr(w)).arg(w->width()).arg(w->height())
                            .arg(seen.x()).arg(seen.y()).arg(seen.width()).arg(seen.height()) + nameOf(w);
    if (checkedAlike().contains(key))
        return true;
    checkedAlike().insert(key);
    return false;
}

QSize textSize(const QWidget* w, const QString& text)
{
    return w->fontMetrics().size(Qt::TextShowMnemonic, text);
}

// Room a control's text (and icon) needs and the room it has, where both can be told.
struct Room {
    QSize need;
    QSize has;
};

std::optional<Room> textRoom(QWidget* w)
{
    QStyle* s = w->style();
    const QSize visible = visiblePart(w, w->window()).size();
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        if (b->text().trimmed().isEmpty())
            return std::nullopt;
        QStyleOptionButton o;
        PushPeek::init(b, &o);
        QSize need = textSize(b, b->text());
        if (!b->icon().isNull())
            need = QSize(need.width() + b->iconSize().width() + 4, std::max(need.height(), b->iconSize().height()));
        const QRect contents = s->subElementRect(QStyle::SE_PushButtonContents, &o, b);
        // What the border and padding take, on the part of the button the user sees.
        return Room{need, visible - (b->size() - contents.size())};
    }
    if (auto* b = qobject_cast<ui::SpeedButton*>(w)) {
        // The command buttons wrap their caption at word breaks inside a small margin.
        const QString text = b->text().trimmed();
        if (text.isEmpty())
            return std::nullopt;
        const QRect area = QRect(QPoint(0, 0), visible).adjusted(4, 2, -4, -2);
        const QFontMetrics fm = b->fontMetrics();
        int widest = 0;
        // A long word may break at a soft hyphen, which then shows as "-".
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList parts = word.split(QChar(QChar::SoftHyphen));
            for (int i = 0; i < parts.size(); ++i)
                widest = std::max(widest, fm.horizontalAdvance(i + 1 < parts.size() ? parts[i] + QLatin1Char('-') : parts[i]));
        }
        const int height = fm.boundingRect(QRect(0, 0, std::max(area.width(), widest), 100000), Qt::AlignCenter | Qt::TextWordWrap, text).height();
        return Room{QSize(widest, height), area.size()};
    }
    if (auto* b = qobject_cast<QToolButton*>(w)) {
        if (b->text().trimmed().isEmpty() || b->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return std::nullopt;
        QStyleOptionToolButton o;
        ToolPeek::init(b, &o);
        QSize need = textSize(b, b->text());
        if (b->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !b->icon().isNull())
            need = QSize(need.width() + b->iconSize().width() + 4, std::max(need.height(), b->iconSize().height()));
        else if (b->toolButtonStyle() == Qt::ToolButtonTextUnderIcon && !b->icon().isNull())
            need = QSize(std::max(need.width(), b->iconSize().width()), need.height() + b->iconSize().height() + 4);
        o.text.clear();
        return Room{s->sizeFromContents(QStyle::CT_ToolButton, &o, need, b), visible};
    }
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        auto* b = static_cast<QAbstractButton*>(w);
        if (b->text().trimmed().isEmpty())
            return std::nullopt;
        QStyleOptionButton o;
        const bool check = qobject_cast<QCheckBox*>(w);
        if (check)
            CheckPeek::init(static_cast<QCheckBox*>(w), &o);
        else
            RadioPeek::init(static_cast<QRadioButton*>(w), &o);
        // The text stands right of the indicator, in the contents rect.
        const QRect c = s->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &o, b);
        const QSize has(visible.width() - c.left() - (b->width() - 1 - c.right()), std::min(visible.height(), c.height()));
        return Room{textSize(b, b->text()), has};
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().trimmed().isEmpty())
            return std::nullopt;
        QSize need = l->minimumSizeHint();
        if (l->wordWrap())
            need.setHeight(l->heightForWidth(l->width()));
        // The label clips its text to its contents less its margin: its lines in its font fit
        // there, whatever size hints it keeps from an earlier font or margin.
        if (l->textFormat() == Qt::PlainText || (l->textFormat() == Qt::AutoText && !Qt::mightBeRichText(l->text()))) {
            const QMargins m = l->contentsMargins();
            const int wrap = l->wordWrap() ? std::max(l->contentsRect().width() - 2 * l->margin(), 1) : 100000;
            const int lines = l->fontMetrics().boundingRect(QRect(0, 0, wrap, 100000), l->wordWrap() ? Qt::TextWordWrap : 0, l->text()).height();
            need.setHeight(std::max(need.height(), lines + m.top() + m.bottom() + 2 * l->margin()));
        }
        return Room{need, visible};
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        if (g->title().trimmed().isEmpty())
            return std::nullopt;
        QStyleOptionGroupBox o;
        GroupPeek::init(g, &o);
        const QRect label = s->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
        const QRect seen = visiblePart(g, g->window());
        return Room{QSize(label.right() + 1, 0), QSize(seen.right() + 1, 0)};
    }
    return std::nullopt;
}

QString nameOf(const QWidget* w)
{
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(w))
        text = g->title();
    text = text.simplified().left(40);
    return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName()) +
           (text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text));
}

QStringList valueFaults(QWidget* window);
QStringList entryFaults(QWidget* window);
QStringList titleFaults(QWidget* window);
QStringList inkFaults(QWidget* window);

// Everything the user cannot see whole, one line each.
QStringList faults(QWidget* window)
{
    QStringList out;
    // Where the window stands, in the screen less the frame the test leaves room for.
    const QRect frame(window->frameGeometry().topLeft(), window->size());
    if (!kScreen.contains(frame))
        out << QStringLiteral("window %1,%2 %3x%4 leaves the screen")
                   .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
    // What its layout needs at least, which it squeezes into a smaller window.
    if (const QSize least = window->minimumSizeHint(); least.width() > kUsable.width() || least.height() > kUsable.height())
        out << QStringLiteral("window needs at least %1x%2").arg(least.width()).arg(least.height());
    for (const QPointer<QWidget>& guard : shownIn<QWidget>(window)) {
        QWidget* w = guard;
        if (!w)
            continue;
        if (auto* area = qobject_cast<QScrollArea*>(w); area && area->horizontalScrollBar()->maximum() > 0)
            out << nameOf(w) + QStringLiteral(" scrolls sideways by %1").arg(area->horizontalScrollBar()->maximum());
        if (inside(w, window, QAbstractScrollArea::staticMetaObject))
            continue;
        if (!window->rect().contains(QRect(w->mapTo(window, QPoint(0, 0)), w->size()))) {
            out << nameOf(w) + QStringLiteral(" lies outside the window");
            continue;
        }
    }
    for (const QPointer<QWidget>& guard : shownIn<QWidget>(window)) {
        QWidget* w = guard;
        if (!w)
            continue;
        if (const std::optional<Room> room = textRoom(w);
            room && (room->has.width() < room->need.width() || room->has.height() < room->need.height()))
            out << nameOf(w) + QStringLiteral(" needs %1x%2, shows %3x%4")
                                   .arg(room->need.width()).arg(room->need.height())
                                   .arg(std::max(room->has.width(), 0)).arg(std::max(room->has.height(), 0));
    }
    return out + valueFaults(window) + entryFaults(window) + titleFaults(window) + inkFaults(window);
}


// --- Values in fields ---

// The width a line edit shows its text in: what Qt's line edit leaves inside its frame, its text
// margins and its icons (a calendar at its end), less the 2 px it keeps on each side, the cursor
// and what its parents hide.
int valueRoom(QLineEdit* e)
{
    QStyleOptionFrame o;
    LinePeek::init(e, &o);
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(e->textMargins());
    int icons = 0;
    for (const QToolButton* b : e->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (b->isVisibleTo(e))
            icons += e->style()->pixelMetric(QStyle::PM_LineEditIconSize, nullptr, e) + 6 +
                     e->style()->pixelMetric(QStyle::PM_LineEditIconMargin, nullptr, e);
    return r.width() - icons - 2 * 2 - 1 - (e->width() - visiblePart(e, e->window()).width());
}

// The widest number a field's rule takes; empty when the rule bounds no length.
QString longestAccepted(const QLineEdit* e)
{
    const QValidator* v = e->validator();
    const int most = std::min(e->maxLength(), 16);
    QString best;
    for (int n = 1; n <= most; ++n) {
        const QString digits(n, QLatin1Char('8'));
        for (const QString& t : {digits, QLatin1Char('-') + digits, digits + QStringLiteral(",88"), QLatin1Char('-') + digits + QStringLiteral(",88")}) {
            QString candidate = t;
            int pos = 0;
            if (t.size() <= e->maxLength() && v->validate(candidate, pos) == QValidator::Acceptable &&
                e->fontMetrics().horizontalAdvance(t) > e->fontMetrics().horizontalAdvance(best))
                best = t;
        }
    }
    return best.size() >= 16 ? QString() : best;
}

QString widerOf(const QFontMetrics& fm, const QString& a, const QString& b)
{
    return fm.horizontalAdvance(a) >= fm.horizontalAdvance(b) ? a : b;
}

// The longest value a field takes where its kind tells it: a date, a time, a number its rule or
// its spin box bounds. Empty for a text field.
QString longestValue(QLineEdit* e)
{
    QWidget* p = e->parentWidget();
    const QFontMetrics fm = e->fontMetrics();
    if (auto* v = dynamic_cast<ui::ValueField*>(e))
        return v->longestValue();
    if (qobject_cast<OptionalDateEdit*>(p) || e->property("dataKind").toString() == QLatin1String("date"))
        return QStringLiteral("29.05.2000");
    if (auto* d = qobject_cast<QDateTimeEdit*>(p))
        return d->locale().toString(QDateTime(QDate(2000, 5, 29), QTime(23, 59, 59)), d->displayFormat());
    if (auto* i = qobject_cast<QSpinBox*>(p))
        return widerOf(fm, i->prefix() + QString::number(i->minimum()) + i->suffix(), i->prefix() + QString::number(i->maximum()) + i->suffix());
    if (auto* d = qobject_cast<QDoubleSpinBox*>(p)) {
        auto text = [d](double v) { return d->prefix() + d->locale().toString(v, 'f', d->decimals()) + d->suffix(); };
        return widerOf(fm, text(d->minimum()), text(d->maximum()));
    }
    if (qobject_cast<TimeField*>(e))
        return QStringLiteral("23:59");
    if (!e->inputMask().isEmpty()) {
        QLineEdit filled;
        filled.setInputMask(e->inputMask());
        filled.setText(QString(64, QLatin1Char('8')));
        return filled.displayText();
    }
    if (e->validator())
        return longestAccepted(e);
    return {};
}

// A long stored text, as a name and street may be.
const QString kLongText = QStringLiteral("Sportfreunde Düsseltal-Ölbronn, Zülpicher Straße 123, 99999 Großgemeinde");

QRect drawnInk(const QImage& with, const QImage& without);
QSize freeInk(const QFont& font, const QString& text, int flags, int wrapWidth);
QImage rendered(QWidget* w);

// The parts of a field that its own controls cover, in its coordinates: its shown children and
// the controls beside it in its parent drawn over it.
QList<QRect> coveringButtons(QLineEdit* e)
{
    QList<QRect> out;
    for (QWidget* c : e->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisibleTo(e) && qobject_cast<QAbstractButton*>(c))
            out << c->geometry();
    if (QWidget* p = e->parentWidget()) {
        const QObjectList siblings = p->children();
        for (qsizetype i = siblings.indexOf(e) + 1; i < siblings.size(); ++i)
            if (auto* b = qobject_cast<QAbstractButton*>(siblings[i]); b && b->isVisibleTo(p) && b->geometry().intersects(e->geometry()))
                out << b->geometry().translated(-e->pos());
    }
    return out;
}

// Where a field draws the value it shows, within the part of it the user sees, measured by ink:
// the field drawn with its text and without it (no cursor, no placeholder) differs where the
// value is drawn, and that is as large as the value's ink drawn freely. Gives what is amiss.
QString valueCut(QLineEdit* e)
{
    const QString shown = e->displayText();
    const QString text = e->text();
    const QString placeholder = e->placeholderText();
    const bool readOnly = e->isReadOnly();
    e->setReadOnly(true); // a read-only field draws no cursor
    QImage with = rendered(e);
    e->setPlaceholderText(QString());
    e->setText(QString());
    QImage without = rendered(e);
    // What the field's own buttons cover (a calendar button in it or laid over it) shows no text.
    const QList<QRect> buttons = coveringButtons(e);
    for (QImage* img : {&with, &without}) {
        QPainter p(img);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& r : buttons)
            p.fillRect(r, Qt::transparent);
    }
    e->setText(text);
    e->setPlaceholderText(placeholder);
    e->setReadOnly(readOnly);
    const QSize free = freeInk(e->font(), shown, 0, 0);
    const QRect drawn = drawnInk(with, without) & visiblePart(e, e->window());
    // A pixel of width may go to where the glyphs fall between pixels.
    if (drawn.width() >= free.width() - 1 && drawn.height() >= free.height())
        return {};
    return QStringLiteral("shows %1x%2 of %3x%4 px of \"%5\"").arg(drawn.width()).arg(drawn.height()).arg(free.width()).arg(free.height()).arg(shown);
}

// Every field shows whole, where its parents let the user see it, the value it holds and the
// longest value it takes; a text field given a long text shows it from its first character.
// The fields get their values back.
QStringList valueFaults(QWidget* window)
{
    QStringList out;
    for (const QPointer<QLineEdit>& guard : shownIn<QLineEdit>(window)) {
        QLineEdit* e = guard;
        if (!e || qobject_cast<QComboBox*>(e->parentWidget()) || checkedBefore("value", e))
            continue;
        const QString value = longestValue(e);
        if (value.isEmpty() && (e->validator() || !e->inputMask().isEmpty() || qobject_cast<QAbstractSpinBox*>(e->parentWidget()) ||
                                e->echoMode() != QLineEdit::Normal))
            continue; // a number without a bound
        QWidget* shown = qobject_cast<QAbstractSpinBox*>(e->parentWidget()) || qobject_cast<OptionalDateEdit*>(e->parentWidget())
                             ? e->parentWidget() : e;
        const QString was = e->text();
        const QSignalBlocker block(e);
        if (!value.isEmpty()) {
            // The value it holds (the window's data), then the longest it takes.
            const QString held = e->displayText();
            if (!held.trimmed().isEmpty() && e->hasAcceptableInput() && held != value)
                if (const QString cut = valueCut(e); !cut.isEmpty())
                    out << QStringLiteral("value: %1 %2 (its own)").arg(nameOf(shown), cut);
            e->setText(value);
            if (const QString cut = valueCut(e); !cut.isEmpty())
                out << QStringLiteral("value: %1 %2").arg(nameOf(shown), cut);
        } else {
            e->setText(kLongText.left(e->maxLength()));
            if (e->fontMetrics().horizontalAdvance(e->displayText()) > valueRoom(e)) {
                e->grab(); // painted once, as the user sees it
                if (e->cursorPosition() != 0)
                    out << QStringLiteral("value: %1 shows a long text from its end").arg(nameOf(shown));
            }
        }
        e->setText(was);
    }
    return out;
}

// The data of the test folder is empty; a list that the data fill gets an entry as long as the
// names they hold.
const QString kLongEntry = QStringLiteral("Sportfreunde Düsseltal-Ölbronn");

// Every combo box shows its widest entry whole: in the box, or else in its list and as its
// tool-tip.
QStringList entryFaults(QWidget* window)
{
    QStringList out;
    for (const QPointer<QComboBox>& guard : shownIn<QComboBox>(window)) {
        QComboBox* c = guard;
        // A box its parent hides whole (a folded panel) shows nothing to be cut.
        if (!c || visiblePart(c, window).isEmpty() || checkedBefore("entry", c))
            continue;
        const QSignalBlocker block(c);
        const bool added = c->count() == 0 || qobject_cast<TVLComboBox*>(c);
        if (added)
            c->addItem(kLongEntry);
        const QFontMetrics fm = c->fontMetrics();
        int widest = 0;
        for (int i = 1; i < c->count(); ++i)
            if (fm.horizontalAdvance(c->itemText(i)) > fm.horizontalAdvance(c->itemText(widest)))
                widest = i;
        const QString entry = c->itemText(widest);
        const int was = c->currentIndex();
        c->setCurrentIndex(widest);
        QStyleOptionComboBox o;
        ComboPeek::init(c, &o);
        const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        const int room = c->isEditable() && c->lineEdit() ? valueRoom(c->lineEdit())
                                                          : field.width() - 2 - (c->width() - visiblePart(c, window).width());
        const int need = fm.horizontalAdvance(entry) + (c->itemIcon(widest).isNull() ? 0 : c->iconSize().width() + 4);
        if (need > room) {
            bool listWhole = !c->isEnabled();
            if (c->isEnabled()) {
                // Opened as the user opens it, by a click on its arrow.
                const QPoint arrow = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, c).center();
                auto* boxes = dynamic_cast<ScriptedDialogs*>(&dialogs());
                const size_t boxesBefore = boxes ? boxes->shown.size() : 0;
                QTest::mousePress(c, Qt::LeftButton, {}, arrow);
                QAbstractItemView* v = c->view();
                // A list the window keeps shut and says why in a box (the club of a stored
                // player changes elsewhere) shows nothing to be cut: its tool-tip names the entry.
                const bool keptShut = !v->isVisible() && boxes && boxes->shown.size() > boxesBefore;
                listWhole = keptShut ||
                            (v->isVisible() && v->sizeHintForIndex(c->model()->index(widest, c->modelColumn())).width() <= v->viewport()->width());
                c->hidePopup();
                QTest::mouseRelease(c, Qt::LeftButton, {}, arrow);
            }
            QHelpEvent help(QEvent::ToolTip, field.center(), c->mapToGlobal(field.center()));
            QApplication::sendEvent(c, &help);
            const bool tipWhole = QToolTip::isVisible() && QToolTip::text().contains(entry);
            QToolTip::hideText();
            if (!listWhole || !tipWhole)
                out << QStringLiteral("entry: %1 shows %2 of %3 px of \"%4\"%5%6")
                           .arg(nameOf(c)).arg(std::max(room, 0)).arg(need).arg(entry)
                           .arg(listWhole ? QString() : QStringLiteral(", not whole in its list"))
                           .arg(tipWhole ? QString() : QStringLiteral(", no tool-tip"));
        }
        c->setCurrentIndex(was);
        if (added)
            c->removeItem(c->count() - 1);
    }
    return out;
}

// The width a header draws a column's title in: the section less the style's margins and the
// sort mark where it shows. The header shortens a title wider than that.
int titleRoom(const QHeaderView* h, int section)
{
    QStyleOptionHeader o;
    o.initFrom(h);
    o.rect = QRect(0, 0, h->sectionSize(section), h->height());
    o.section = section;
    o.text = h->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    if (h->isSortIndicatorShown() && h->sortIndicatorSection() == section)
        o.sortIndicator = h->sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
    return h->style()->subElementRect(QStyle::SE_HeaderLabel, &o, h).width();
}

// Every column title of a grid the user sees is whole in its column, or else its tool-tip.
QStringList titleFaults(QWidget* window)
{
    QStringList out;
    for (const QPointer<QHeaderView>& guard : guarded<QHeaderView>(window)) {
        QHeaderView* h = guard;
        if (!h || h->orientation() != Qt::Horizontal || !h->isVisible() || h->window() != window || !h->model())
            continue;
        for (int i = 0; i < h->count(); ++i) {
            const QString title = h->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString().simplified();
            if (h->isSectionHidden(i) || h->sectionSize(i) == 0 || title.isEmpty())
                continue;
            const int need = h->fontMetrics().horizontalAdvance(title);
            const int room = titleRoom(h, i);
            if (need <= room || h->model()->headerData(i, Qt::Horizontal, Qt::ToolTipRole).toString().simplified().contains(title))
                continue;
            out << QStringLiteral("title: %1 column %2 \"%3\" needs %4, shows %5")
                       .arg(nameOf(h->parentWidget())).arg(i).arg(title).arg(need).arg(room);
        }
    }
    return out;
}

// --- The ink of captions ---

// The pixels that differ between two renderings: what the text drew. A pixel counts where the
// text covers a sixteenth of it, less than the quarter the free rendering below asks for, since a
// glyph's faint edge falls differently between pixels; a row that is cut off has no cover at all.
// The cover is the pixel's difference against what the text's colour (where it differs most)
// would make of the pixel beneath, so that a gradient behind the text does not count.
QRect drawnInk(const QImage& with, const QImage& without)
{
    auto diff = [](QRgb a, QRgb b) {
        return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
    };
    int most = 0;
    QRgb text = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (const int d = diff(with.pixel(x, y), without.pixel(x, y)); d > most) {
                most = d;
                text = with.pixel(x, y);
            }
    QRect box;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            const int d = diff(with.pixel(x, y), without.pixel(x, y));
            const int full = std::max(diff(text, without.pixel(x, y)), most / 2);
            if (d > 0 && 16 * d >= full)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// The ink of a text drawn freely with a font: its size is what the caption needs.
QSize freeInk(const QFont& font, const QString& text, int flags, int wrapWidth)
{
    static QHash<QString, QSize> known;
    const QString key = font.key() + QLatin1Char('|') + text + QLatin1Char('|') + QString::number(flags) + QLatin1Char('|') + QString::number(wrapWidth);
    if (auto it = known.constFind(key); it != known.cend())
        return *it;
    const QFontMetrics fm(font);
    const QRect br = fm.boundingRect(QRect(0, 0, wrapWidth > 0 ? wrapWidth : 100000, 100000), flags, text);
    // Black on an opaque white, blended as a control's text on its opaque background is.
    QImage img(QSize(std::max(br.width(), wrapWidth), br.height()) + QSize(2 * 20, 2 * 20), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setFont(font);
        p.setPen(Qt::black);
        // Wrapped in the width the control wraps it in, not in its own bounding width, where
        // rounding may break a line once more.
        p.drawText(QRect(QPoint(20, 20), QSize(wrapWidth > 0 ? wrapWidth : br.width(), br.height())), flags | Qt::TextDontClip, text);
    }
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (4 * (255 - qGray(img.pixel(x, y))) >= 255)
                box |= QRect(x, y, 1, 1);
    known.insert(key, box.size());
    return box.size();
}

// A caption the ink check can blank and put back, with the way the control lays it out.
struct Caption {
    QString text;
    std::function<void(const QString&)> set;
    int flags = 0;
    int wrapWidth = 0;
};

std::optional<Caption> captionOf(QWidget* w)
{
    const int mnemonic = w->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, w) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
    if (auto* b = qobject_cast<ui::SpeedButton*>(w))
        return Caption{b->text(), [b](const QString& t) { b->setText(t); }, Qt::AlignCenter | Qt::TextWordWrap, b->width() - 8};
    if (auto* b = qobject_cast<QToolButton*>(w)) {
        if (!b->icon().isNull() && b->toolButtonStyle() != Qt::ToolButtonTextOnly)
            return std::nullopt;
        return Caption{b->text(), [b](const QString& t) { b->setText(t); }, mnemonic};
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (!b->icon().isNull())
            return std::nullopt;
        return Caption{b->text(), [b](const QString& t) { b->setText(t); }, mnemonic};
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
            return std::nullopt;
        const int m = l->margin();
        return Caption{l->text(), [l](const QString& t) { l->setText(t); },
                       (l->wordWrap() ? Qt::TextWordWrap : 0) | (l->buddy() ? mnemonic : 0),
                       l->wordWrap() ? l->contentsRect().width() - 2 * m : 0};
    }
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return Caption{g->title(), [g](const QString& t) { g->setTitle(t); }, mnemonic};
    return std::nullopt;
}

QImage rendered(QWidget* w)
{
    QImage img(w->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    w->render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return img;
}

// A button drawn by its style as if it had the focus, with the text given.
QImage focused(QAbstractButton* b, const QString& text)
{
    QImage img(b->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    if (auto* pb = qobject_cast<QPushButton*>(b)) {
        QStyleOptionButton o;
        PushPeek::init(pb, &o);
        o.text = text;
        o.state |= QStyle::State_HasFocus;
        pb->style()->drawControl(QStyle::CE_PushButton, &o, &p, pb);
    } else if (auto* tb = qobject_cast<QToolButton*>(b)) {
        QStyleOptionToolButton o;
        ToolPeek::init(tb, &o);
        o.text = text;
        o.state |= QStyle::State_HasFocus;
        tb->style()->drawComplexControl(QStyle::CC_ToolButton, &o, &p, tb);
    }
    return img;
}

// Every caption's glyphs drawn whole where the user sees its control: what the control draws
// for its text (the difference to it drawn without) is as large as the text's ink drawn freely.
QStringList inkFaults(QWidget* window)
{
    QStringList out;
    for (const QPointer<QWidget>& guard : shownIn<QWidget>(window)) {
        QWidget* w = guard;
        if (!w)
            continue;
        const std::optional<Caption> c = captionOf(w);
        if (!c || c->text.trimmed().isEmpty() || checkedBefore("ink", w))
            continue;
        const QSize free = freeInk(w->font(), c->text, c->flags, c->wrapWidth);
        const QImage with = rendered(w);
        c->set(QString());
        const QImage without = rendered(w);
        c->set(c->text);
        const QRect seen = visiblePart(w, window);
        auto check = [&](const QImage& a, const QImage& b, const QString& state) {
            const QRect drawn = drawnInk(a, b) & seen;
            // A pixel of width may go to where the glyphs fall between pixels.
            if (drawn.height() < free.height() || drawn.width() < free.width() - 1)
                out << QStringLiteral("ink: %1%2 draws %3x%4 of %5x%6").arg(nameOf(w), state).arg(drawn.width()).arg(drawn.height())
                           .arg(free.width()).arg(free.height());
        };
        check(with, without, QString());
        // A button the user tabs to takes the skin's focus look, which may leave its caption less room.
        auto* b = qobject_cast<QAbstractButton*>(w);
        if (b && !qobject_cast<ui::SpeedButton*>(w) && (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) &&
            (b->focusPolicy() & Qt::TabFocus) && b->isEnabled() && !b->hasFocus())
            check(focused(b, c->text), focused(b, QString()), QStringLiteral(" (focused)"));
    }
    return out;
}

QString& currentLook()
{
    static QString look;
    return look;
}

// Findings per look and kind ("value", "entry", "title", "ink", "room", "window", "outside",
// "scrolls"); printed by the district test.
QMap<QString, int>& findingCounts()
{
    static QMap<QString, int> counts;
    return counts;
}

QString kindOf(const QString& finding)
{
    for (const char* kind : {"value", "entry", "title", "ink"})
        if (finding.startsWith(QLatin1String(kind) + QLatin1Char(':')))
            return QLatin1String(kind);
    if (finding.startsWith(QLatin1String("window ")))
        return QStringLiteral("window");
    if (finding.contains(QLatin1String(" lies outside ")))
        return QStringLiteral("outside");
    if (finding.contains(QLatin1String(" scrolls sideways ")))
        return QStringLiteral("scrolls");
    return QStringLiteral("room");
}

void expectNoFaults(QWidget* window, const QString& where, QStringList (*check)(QWidget*) = faults)
{
    settle();
    const QStringList found = check(window);
    for (const QString& f : found)
        ++findingCounts()[currentLook() + QLatin1Char(' ') + kindOf(f)];
    EXPECT_TRUE(found.isEmpty()) << (where + QStringLiteral(": ") + found.join(QStringLiteral("\n  ") + where + QStringLiteral(": "))).toStdString();
}

// The window as shown, each page of each tab widget and page stack, and each panel a command
// shows there.
void expectFitsNow(QWidget* window, const QString& name)
{
    // Opened as the program opens it: layouts settled and the window fitted before it shows; a
    // window that grows past the screen once shown fails below. Placed as a window manager
    // places it: in the middle, or at the edge when too large.
    checkedAlike().clear();
    window->hide();
    ui::prepareForm(window); // a form, as showModal makes it
    ui::settleAndFit(window, kUsable);
    window->show();
    settle();
    window->move(std::max((kUsable.width() - window->width()) / 2, 0), std::max((kUsable.height() - window->height()) / 2, 0));
    settle();
    EXPECT_LE(window->width(), kUsable.width()) << name.toStdString() << " minimum " << window->minimumWidth();
    EXPECT_LE(window->height(), kUsable.height()) << name.toStdString() << " minimum " << window->minimumHeight();

    test::forEachState(window, name, [window](const QString& where) { expectNoFaults(window, where); });

    // Made as small as it lets the user make it, its fields still show their values whole.
    checkedAlike().clear();
    window->resize(window->minimumSizeHint().expandedTo(window->minimumSize()));
    settle();
    test::forEachState(window, name + QStringLiteral(" at its least size"),
                       [window](const QString& where) { expectNoFaults(window, where, valueFaults); });
}

// Sets a look (the plain one for an empty name); gives its name for the findings.
QString setLook(const QString& look)
{
    currentLook() = test::useLook(look);
    return QStringLiteral(" (") + currentLook() + QLatin1Char(')');
}

// The main window stays open while the user changes the look.
void expectFits(QWidget* window, const QString& name)
{
    const QStringList all = test::shippedLooks();
    EXPECT_GE(all.size(), 2);
    for (const QString& look : all)
        expectFitsNow(window, name + setLook(look));
}

using Opener = std::function<std::shared_ptr<QDialog>()>;

// Any other window opens under the look the program has: it is opened anew in each look, so that
// what a control keeps from the look it was made under shows.
void expectFits(const Opener& open, const QString& name)
{
    const QStringList all = test::shippedLooks();
    EXPECT_GE(all.size(), 2);
    for (const QString& look : all) {
        const QString named = name + setLook(look);
        std::shared_ptr<QDialog> w = open();
        expectFitsNow(w.get(), named);
    }
}

// A window of class T, opened with these arguments.
template <typename T, typename... Args>
Opener opens(Args... args)
{
    return [=] { return std::unique_ptr<QDialog>(new T(args...)); };
}

} // namespace

class WindowsFitTheScreen : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The program folder as deep as an installation may put it, far wider than the screen:
        // no window's width may follow a path it shows.
        const QString word = QStringLiteral("Vereinsdaten_des_Kreisfussballverbandes_Duesseltal-Oelbronn_");
        const QString deep = m_root.path() + QLatin1Char('/') + word + word + word;
        ASSERT_TRUE(QDir().mkpath(deep));
        const QByteArray temp = qgetenv("TMPDIR");
        qputenv("TMPDIR", deep.toLocal8Bit());
        ProgramFolderTest::SetUp();
        if (temp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", temp);
        // The shipped skin, whose paddings make controls larger than Qt's own look.
        copyShipped(QStringLiteral("Skin/mxskin24.skn"));
        Global().OwnName = QStringLiteral("Meier");
        m_main = test::openMainWindow(programDir());
    }
    void TearDown() override
    {
        test::closeMainWindow(m_main);
        ProgramFolderTest::TearDown();
    }
    QTemporaryDir m_root;
    std::unique_ptr<ui::TForm1> m_main;
};

TEST_F(WindowsFitTheScreen, MainWindow)
{
    expectFits(m_main.get(), QStringLiteral("TForm1"));
}

// In shares that ctest runs side by side.
class WindowsFitTheScreenShare : public WindowsFitTheScreen, public ::testing::WithParamInterface<test::Share> {};

TEST_P(WindowsFitTheScreenShare, EveryWindowOfTheOpenersTable)
{
    const std::vector<test::WindowToOpen> all = test::openersTableWindows(m_main.get());
    EXPECT_GE(all.size(), 6u);
    for (const test::WindowToOpen& window : test::shareOf(all, GetParam()))
        expectFits(window.open, window.name);
}

INSTANTIATE_TEST_SUITE_P(Shares, WindowsFitTheScreenShare, ::testing::ValuesIn(test::shares(4)),
                         [](const ::testing::TestParamInfo<test::Share>& info) { return info.param.name(); });

// Windows that no command of the openers table opens yet.
// The catalogue and the judgments overview, opened from the judgment editor.
TEST_F(WindowsFitTheScreen, JudgmentWindows)
{
    expectFits(opens<ui::TKatalogForm>(m_main.get()), QStringLiteral("TKatalogForm"));
    expectFits([this] { return std::unique_ptr<QDialog>(new ui::TUrteil1(true, {}, m_main.get())); }, QStringLiteral("TUrteil1"));
}

TEST_F(WindowsFitTheScreen, RegistrationListImport)
{
    expectFits(opens<ui::TMeldeImport>(m_main.get()), QStringLiteral("TMeldeImport"));
}

// The return panel, as its button shows it on the data page not in front, names the export
// folder in the deep program folder.
TEST_F(WindowsFitTheScreen, RegistrationReturnInADeepFolder)
{
    ASSERT_GT(Global().ExchangeDir.size(), 200);
    std::unique_ptr<QDialog> w(new ui::TMeldeImport(m_main.get()));
    auto* back = w->findChild<QToolButton*>(QStringLiteral("btnRueckMeldung"));
    back->setEnabled(true); // as after a list was read
    back->click();
    ASSERT_FALSE(w->findChild<QWidget*>(QStringLiteral("PnlRueckmeldung"))->isHidden());
    expectFits(w.get(), QStringLiteral("TMeldeImport after Rückmeldung"));
    auto* folder = w->findChild<QLabel*>(QStringLiteral("lblExportVerz"));
    EXPECT_EQ(ui::shownPath(folder), QDir::toNativeSeparators(Global().ExchangeDir));
    EXPECT_EQ(folder->toolTip(), QDir::toNativeSeparators(Global().ExchangeDir));
}

// Opened from the registration list, not from the openers table.
TEST_F(WindowsFitTheScreen, WindowsOfTheRegistrationList)
{
    expectFits(opens<ui::TMeldeSpEinsatz>(m_main.get()), QStringLiteral("TMeldeSpEinsatz"));
    expectFits(opens<ui::TMeldeEinsatz>(m_main.get()), QStringLiteral("TMeldeEinsatz"));
}

// Opened from the fair-play ranking, not from the openers table.
TEST_F(WindowsFitTheScreen, FairPlayQuickEntry)
{
    expectFits(opens<ui::TFPKurz>(m_main.get()), QStringLiteral("TFPKurz"));
}

// The HTML preview, opened maximised by the generator window after each run: its content fits.
TEST_F(WindowsFitTheScreen, HtmlPreview)
{
    expectFits([this] {
        std::unique_ptr<QDialog> w(new ui::THTMLVorschau(m_main.get()));
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
        w->setWindowState(Qt::WindowNoState);
        return w;
    }, QStringLiteral("THTMLVorschau"));
}

// Opened from the assignment letter window only.
TEST_F(WindowsFitTheScreen, AdditionalTexts)
{
    expectFits(opens<ui::TfrmSRZusatz>(nullptr, m_main.get()), QStringLiteral("TfrmSRZusatz"));
}

// The word-processor setup and the position chart, opened from the text module.
TEST_F(WindowsFitTheScreen, WindowsOfTheTextModule)
{
    expectFits(opens<ui::TTextEinstell>(m_main.get()), QStringLiteral("TTextEinstell"));
    expectFits(opens<ui::TTextEntwick>(nullptr, m_main.get()), QStringLiteral("TTextEntwick"));
}

// The old-format export, opened from the export window's button.
TEST_F(WindowsFitTheScreen, OldFormatExport)
{
    expectFits(opens<ui::TFrmExport>(m_main.get()), QStringLiteral("TFrmExport"));
}

// Windows that other windows open, whose only argument is their parent.
TEST_F(WindowsFitTheScreen, WindowsOpenedFromOtherWindows)
{
    for (const test::WindowToOpen& window : test::windowsOpenedFromOtherWindows(m_main.get()))
        expectFits(window.open, window.name);
}

// The cup results on a cup whose first round is played: the rows hold stored values, the referee
// costs among them (an amount as long as they come).
TEST_F(WindowsFitTheScreen, CupResultsWithStoredValues)
{
    create::CupSaveInput in;
    in.header.name = QStringLiteral("Kreispokal");
    in.header.season = QStringLiteral("2026/2027");
    in.header.code = QStringLiteral("0007");
    in.rounds = create::StandardCupLayout(16);
    for (int k = 1; k <= 16; ++k)
        in.participants.push_back({QString::number(100 + k), QStringLiteral("SV Ölbronn %1").arg(k), QStringLiteral("0")});
    for (const create::CupRound& r : in.rounds)
        in.dates.push_back({r.name, {}, {}});
    const int cup = create::StoreCup(in);
    for (int nr = 1; nr <= 8; ++nr)
        db::exec(divisionDb(),
                 "UPDATE Spielplan SET Verein1 = ?, Verein2 = ?, Verein1Stamm = ?, Verein2Stamm = ?, ToreV1 = 2, ToreV2 = 1, "
                 "ErgText = '2 : 1', Zuschauer = 350, SchiriKosten = ? WHERE PlanID = ? AND SpielNr = ?",
                 {2 * nr - 1, 2 * nr, QString::number(100 + 2 * nr - 1), QString::number(100 + 2 * nr), nr == 2 ? 9999.99 : 41.0, cup, nr});
    LoadPlan(cup);
    expectFits(opens<ui::TPokal_Ergebnisse>(m_main.get()), QStringLiteral("TPokal_Ergebnisse"));
}

// The data export's plan page names, under its lists, the plans of the season and the chosen
// one: with a division name as long as one is stored (50 characters) the open window does not
// grow when the user turns to the plans, and the names show whole.
TEST_F(WindowsFitTheScreen, DataExportOfAPlanWithALongName)
{
    db::exec(divisionDb(), "INSERT INTO PlanID (Bezeichnung, PlanTyp, StaffelTyp, Spielzeit) VALUES (?, 'S', 'S', '2026/2027')",
             {QStringLiteral("Kreisoberliga Staffel Nord-Ost Düsseltal-Ölbronn Ü")});
    for (const QString& look : test::shippedLooks()) {
        const QString named = QStringLiteral("TfrmDatenexport") + setLook(look) + QStringLiteral(" after Spielpläne");
        std::unique_ptr<QDialog> w(new ui::TfrmDatenexport(m_main.get()));
        ui::prepareForm(w.get());
        ui::settleAndFit(w.get(), kUsable);
        w->show();
        settle();
        w->findChild<QPushButton*>(QStringLiteral("btnSpielplan"))->click();
        EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("lblMark"))->text().isEmpty());
        expectNoFaults(w.get(), named);
        EXPECT_LE(w->width(), kUsable.width()) << named.toStdString();
    }
}

namespace {

// The district data set the project's generator makes, built once per run in a program folder
// 170 characters deep; each test of it works on that folder.
struct SharedDistrictFolder {
    std::unique_ptr<QTemporaryDir> dir;
    bench::District district;
};

SharedDistrictFolder& districtFolder()
{
    static SharedDistrictFolder f;
    return f;
}

// The widest text of a list in the window's font, and its index.
int widestOf(const QComboBox* c, int except = -1)
{
    int best = -1;
    for (int i = 0; i < c->count(); ++i)
        if (i != except && (best < 0 || c->fontMetrics().horizontalAdvance(c->itemText(i)) > c->fontMetrics().horizontalAdvance(c->itemText(best))))
            best = i;
    return best;
}

// The position chart as the user leaves it: the two clubs with the widest names chosen.
std::shared_ptr<QDialog> chartOfTheWidestClubs(QWidget* parent)
{
    std::shared_ptr<QDialog> w(new ui::TErgTabEntwick(parent));
    ui::prepareForm(w.get());
    auto* first = w->findChild<QComboBox*>(QStringLiteral("cmbVereine1"));
    auto* second = w->findChild<QComboBox*>(QStringLiteral("cmbVereine2"));
    const int a = widestOf(first);
    const int b = widestOf(second, a);
    first->setCurrentIndex(a);
    Q_EMIT first->activated(a);
    second->setCurrentIndex(b);
    Q_EMIT second->activated(b);
    return w;
}

} // namespace

// The windows with the district's largest data: its division of 18 clubs and 34 match days whose
// two club names are the widest loaded, a cup, 1,151 clubs and their 25,000 players, the match
// reports, in the program folder 170 characters deep.
class WindowsFitTheDistrict : public WindowsFitTheScreen {
protected:
    void SetUp() override
    {
        WindowsFitTheScreen::SetUp();
        m_main.reset();
        SharedDistrictFolder& f = districtFolder();
        const bool fresh = !f.dir;
        if (fresh) {
            // The folder's name fills it up to 170 characters (with its closing separator).
            const QString word = QStringLiteral("Vereinsdaten_des_Kreisfussballverbandes_Duesseltal-Oelbronn_");
            const QString base = QDir::tempPath() + QLatin1Char('/');
            f.dir = std::make_unique<QTemporaryDir>(base + (word + word + word).left(170 - 1 - 6 - int(base.size())) + QStringLiteral("XXXXXX"));
            ASSERT_TRUE(f.dir->isValid());
        }
        Global() = GlobalContext{};
        Global().setProgramDir(f.dir->path());
        InitWorkspace();
        ASSERT_EQ(programDir().size(), 170) << programDir().toStdString();
        if (fresh) {
            QElapsedTimer t;
            t.start();
            bench::DistrictOptions options;
            options.reports = true; // as the district tool makes it
            f.district = bench::BuildDistrict(options);
            std::cout << "district built in " << t.elapsed() << " ms" << std::endl;
            copyShipped(QStringLiteral("Skin/mxskin24.skn"));
        }
        Global().OwnName = QStringLiteral("Meier");
        ASSERT_TRUE(LoadPlan(largestDivision()));
        ASSERT_EQ(Global().CurrentClubCount, 18);
        ASSERT_EQ(Global().CurrentMatchdayCount, 34);
        m_main = std::make_unique<ui::TForm1>(programDir());
    }

    // Of the divisions of 18 clubs, the one whose two widest club names are the widest.
    int largestDivision() const
    {
        const QFontMetrics fm(QApplication::font());
        int best = 0;
        int widest = -1;
        for (int plan : districtFolder().district.divisions) {
            QSqlQuery q = db::exec(divisionDb(), "SELECT Name FROM StVereine WHERE PlanID = ? AND "
                                                 "(SELECT Vereine FROM PlanID WHERE IDNr = ?) = 18", {plan, plan});
            std::vector<int> widths;
            while (q.next())
                widths.push_back(fm.horizontalAdvance(q.value(0).toString()));
            if (widths.size() < 2)
                continue;
            std::sort(widths.rbegin(), widths.rend());
            if (widths[0] + widths[1] > widest) {
                widest = widths[0] + widths[1];
                best = plan;
            }
        }
        return best;
    }
};

// Every window of the program on the district's data, in every look; in shares that ctest runs
// side by side.
class WindowsFitTheDistrictShare : public WindowsFitTheDistrict, public ::testing::WithParamInterface<test::Share> {};

TEST_P(WindowsFitTheDistrictShare, EveryWindow)
{
    QElapsedTimer t;
    t.start();
    findingCounts().clear();
    if (GetParam().index == 0)
        expectFits(m_main.get(), QStringLiteral("TForm1"));
    const int division = largestDivision();
    for (const test::WindowToOpen& window : test::shareOf(test::allWindows(m_main.get()), GetParam())) {
        const Opener open = window.name == QLatin1String("TErgTabEntwick") ? Opener([this] { return chartOfTheWidestClubs(m_main.get()); })
                                                                            : Opener(window.open);
        // A window before may have loaded another plan. One that opens maximised is measured
        // at its own size.
        expectFits([division, open] {
            LoadPlan(division);
            std::shared_ptr<QDialog> w = open();
            w->setWindowState(w->windowState() & ~Qt::WindowMaximized);
            return w;
        }, window.name);
    }
    for (auto it = findingCounts().cbegin(); it != findingCounts().cend(); ++it)
        std::cout << "findings " << it.key().toStdString() << ": " << it.value() << std::endl;
    std::cout << "walked in " << t.elapsed() << " ms" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Shares, WindowsFitTheDistrictShare, ::testing::ValuesIn(test::shares(5)),
                         [](const ::testing::TestParamInfo<test::Share>& info) { return info.param.name(); });

// The position chart of the two widest names at every size the user chooses, in every look: the
// window follows the chart, smaller at a smaller size, and on a screen of 1024 x 768 it shows the
// chart whole and unscrolled beside the side column, its commands and its close button; the
// heading, shortened where the chart is narrow, is whole as the chart's tool-tip.
TEST_F(WindowsFitTheDistrict, PositionChartAtEverySize)
{
    for (const QString& look : test::shippedLooks()) {
        const QString name = QStringLiteral("TErgTabEntwick") + setLook(look);
        std::shared_ptr<QDialog> w = chartOfTheWidestClubs(m_main.get());
        ui::settleAndFit(w.get(), kUsable);
        w->show();
        settle();
        auto* size = w->findChild<QScrollBar*>(QStringLiteral("ScrollBar1"));
        auto* area = w->findChild<QScrollArea*>(QStringLiteral("scrChart"));
        auto* chart = w->findChild<QChartView*>(QStringLiteral("C1"));
        int wider = QWIDGETSIZE_MAX;
        for (int percent = size->maximum(); percent >= size->minimum(); --percent) {
            const QString at = name + QStringLiteral(" at %1 %").arg(percent);
            size->setValue(percent);
            settle();
            // The window asks for less as the chart gets smaller; the screen bounds what it gets.
            EXPECT_LT(w->sizeHint().width(), wider) << at.toStdString();
            wider = w->sizeHint().width();
            w->resize(w->sizeHint().boundedTo(kUsable).expandedTo(w->minimumSizeHint()));
            settle();
            EXPECT_LE(w->width(), kUsable.width()) << at.toStdString();
            EXPECT_LE(w->height(), kUsable.height()) << at.toStdString();
            const QSize chosen(percent * 673 / 100, percent * 433 / 100);
            EXPECT_TRUE(chart->size() == chosen || (chart->width() < chosen.width() && chart->height() < chosen.height()))
                << at.toStdString() << " chart " << chart->width() << "x" << chart->height();
            EXPECT_TRUE(QRect(QPoint(0, 0), area->viewport()->size()).contains(QRect(chart->mapTo(area->viewport(), QPoint(0, 0)), chart->size())))
                << at.toStdString() << " chart " << chart->width() << "x" << chart->height() << " at " << chart->mapTo(area->viewport(), QPoint(0, 0)).x()
                << "," << chart->mapTo(area->viewport(), QPoint(0, 0)).y() << " in " << area->viewport()->width() << "x" << area->viewport()->height()
                << " window " << w->width() << " hint " << w->sizeHint().width();
            EXPECT_EQ(chart->toolTip(), chart->chart()->title()) << at.toStdString();
            if (percent == size->maximum() || percent == size->minimum())
                expectNoFaults(w.get(), at);
        }
        EXPECT_TRUE(chart->chart()->title().contains(w->findChild<QComboBox*>(QStringLiteral("cmbVereine2"))->currentText()));
    }
}

// The registration import on the largest club's list of the district, a player chosen: the list,
// the data page beside the master data and the other pages show the stored values whole.
TEST_F(WindowsFitTheDistrict, RegistrationImportOfTheLargestList)
{
    const bench::RegistrationFolder files = bench::WriteRegistrationFiles(Global().ExchangeDir);
    ASSERT_GT(files.largestPlayers, 20);
    expectFits([this, &files] {
        std::shared_ptr<QDialog> w(new ui::TMeldeImport(m_main.get()));
        ui::prepareForm(w.get());
        auto* list = w->findChild<QComboBox*>(QStringLiteral("cmbDatei"));
        const int i = list->findText(files.largest);
        EXPECT_GE(i, 0) << files.largest.toStdString();
        list->setCurrentIndex(i);
        Q_EMIT list->activated(i);
        w->findChild<QTableWidget*>(QStringLiteral("G"))->setCurrentCell(1, 1);
        return w;
    }, QStringLiteral("TMeldeImport"));
}
