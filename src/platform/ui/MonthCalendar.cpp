/*
 * Draws a German month calendar and provides a date field and a time field that check their own
 * text. The date field reads its text through a reader shared by the program, and its button opens
 * the calendar in a dialog whose choice is written back. On a wrong text both fields go the same
 * way: check() takes the focus back, remembers the text in m_refused and tells the message once,
 * and refuseCommand() tells it again when a command is tried. While the focus is moving,
 * m_tellLater sends the message through afterEdit().
 */
#include "platform/ui/MonthCalendar.h"

#include "platform/ui/AfterEdit.h"

#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QStyleOption>
#include <QScopedValueRollback>
#include <QTimer>
#include <QPainter>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// A static inside the function exists at its first use, whatever the order in which the program's
// other statics are built. While it is empty, date() reads the text itself.
OptionalDateEdit::ReaderFn& dateReader()
{
    static OptionalDateEdit::ReaderFn fn;
    return fn;
}
// Read when a calendar is constructed: a function set later reaches new calendars only, and those
// already built keep theirs.
MonthCalendar::HolidayFn& holidayFn()
{
    static MonthCalendar::HolidayFn fn;
    return fn;
}
} // namespace

MonthCalendar::MonthCalendar(QWidget* parent)
    : QCalendarWidget(parent), m_holiday(holidayFn())
{
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    setFirstDayOfWeek(Qt::Monday);
    setGridVisible(true);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    setNavigationBarVisible(false);
    // Weekend texts keep the palette; the cell colours come from paintCell.
    QTextCharFormat plain;
    setWeekdayTextFormat(Qt::Saturday, plain);
    setWeekdayTextFormat(Qt::Sunday, plain);
    if (auto* view = findChild<QTableView*>()) {
        // The viewport is watched for its painting, the view for keys and focus changes;
        // eventFilter() tells them apart by type.
        view->viewport()->installEventFilter(this);
        view->installEventFilter(this);
    }
}

void MonthCalendar::setHolidayFunction(HolidayFn fn)
{
    m_holiday = std::move(fn);
    // The colours are not stored but worked out at each painting, so a repaint is enough.
    updateCells();
}

// Later rules win over earlier ones. A holiday replaces only the background, so one on a Sunday
// keeps the dark red text of the weekend; the selection replaces both colours, also on a day of a
// neighbouring month. Holidays are looked up for the month shown only.
std::pair<QColor, QColor> MonthCalendar::dayColors(const QDate& d) const
{
    QColor bg = Qt::white;
    QColor fg = Qt::black;
    if (d.month() != monthShown() || d.year() != yearShown()) {
        bg = otherMonthColor();
        fg = Qt::gray;
    } else {
        // Qt counts the days from Monday as 1, so 6 and 7 are the weekend.
        if (d.dayOfWeek() >= 6) {
            bg = weekendColor();
            fg = QColor(0x80, 0x00, 0x00);
        }
        if (!holidayName(d).isEmpty())
            bg = holidayColor();
    }
    if (d == selectedDate()) {
        bg = selectedColor();
        fg = Qt::white;
    }
    return {bg, fg};
}

// The base class is not called, so nothing of Qt's own cell painting appears, neither its text
// formats nor its focus mark.
void MonthCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const
{
    const auto [bg, fg] = dayColors(date);
    painter->save();
    painter->fillRect(rect, bg);
    painter->setPen(fg);
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}

bool MonthCalendar::eventFilter(QObject* watched, QEvent* event)
{
    // Enter or Space on the selected day is a click on it as well: the windows act on clicks.
    if (event->type() == QEvent::KeyPress && qobject_cast<QTableView*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool press = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
        // Enter on the keypad carries KeypadModifier and is let through; with Ctrl, Shift or Alt
        // held there is no click. The key is not used up here and still reaches the base class
        // below.
        if (press && !(key->modifiers() & ~Qt::KeypadModifier) && selectedDate().isValid())
            Q_EMIT clicked(selectedDate());
    }
    // The days are painted whole, so the grid's own focus line is gone: repaint on a change.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && qobject_cast<QTableView*>(watched))
        static_cast<QTableView*>(watched)->viewport()->update();
    // The corner above the week numbers says "KW", as the old calendar did; the days carry a line
    // in the highlight colour while they have the keys.
    if (event->type() == QEvent::Paint) {
        auto* vp = qobject_cast<QWidget*>(watched);
        auto* view = findChild<QTableView*>();
        if (vp && view && vp == view->viewport()) {
            QCalendarWidget::eventFilter(watched, event);
            // The grid must be painted before the corner and the line go on top, so the event is
            // sent to the viewport again. Without taking the filter off first, that would lead
            // back here without end.
            view->viewport()->removeEventFilter(this);
            QCoreApplication::sendEvent(vp, event);
            view->viewport()->installEventFilter(this);
            QPainter p(vp);
            if (verticalHeaderFormat() != QCalendarWidget::NoVerticalHeader) {
                // The day names are row 0 of the table itself and the week numbers its column 0,
                // so the corner is the first cell. The fill stays one pixel inside to spare the
                // grid lines.
                const QRect corner(0, 0, view->columnWidth(0), view->rowHeight(0));
                p.fillRect(corner.adjusted(1, 1, -1, -1), palette().color(QPalette::Button));
                p.drawText(corner, Qt::AlignCenter, headerText(0));
            }
            if (view->hasFocus()) {
                p.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
                p.setBrush(Qt::NoBrush);
                // A pen 2 wide reaches one pixel to each side of its path; moved in by 1, the line
                // covers the two outermost pixels and none of it is cut off.
                p.drawRect(QRectF(vp->rect()).adjusted(1, 1, -1, -1));
            }
            // The viewport has painted already; passing the event on would paint the grid over the
            // corner and the line.
            return true;
        }
    }
    return QCalendarWidget::eventFilter(watched, event);
}

// Moves the selection along with the page. addMonths() takes the last day of a month that is too
// short: 31 January plus one month is 28 or 29 February, and another step from there gives 28 or
// 29 March, not the 31st.
void MonthCalendar::stepMonth(int months)
{
    const QDate sel = selectedDate().isValid() ? selectedDate() : shownMonth();
    const QDate to = sel.addMonths(months);
    setSelectedDate(to);
    setCurrentPage(to.year(), to.month());
}

void MonthCalendar::stepYear(int years)
{
    stepMonth(12 * years);
}

QString MonthCalendar::monthText() const
{
    return QLocale(QLocale::German, QLocale::Germany).toString(shownMonth(), QStringLiteral("MMMM yyyy"));
}

QSize MonthCalendar::minimumSizeHint() const
{
    QSize s = QCalendarWidget::minimumSizeHint();
    const QTableView* view = findChild<QTableView*>();
    if (!view)
        return s;
    // Qt measures the day names from the second column on, which leaves out the Monday (the
    // widest) where no week numbers come first; and the month button as it is, not with the
    // widest month a look's font and padding give it.
    QStyleOption o;
    o.initFrom(this);
    const int margins = (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &o, this) + 1) * 2;
    const QAbstractItemModel* m = view->model();
    // The columns all get the width of the widest text, a day name or two digits. With a widest
    // text of 18.3, margins of 6, seven columns and a frame of 1, the width is (19 + 6 + 2) * 7 +
    // 2 = 191.
    qreal cell = 0;
    for (int c = 0; c < m->columnCount(); ++c) {
        const QVariant font = m->index(0, c).data(Qt::FontRole);
        const QFontMetricsF fm(font.isValid() ? font.value<QFont>() : view->font());
        cell = std::max({cell, fm.horizontalAdvance(headerText(c)), fm.horizontalAdvance(QStringLiteral("88"))});
    }
    // A pixel for the grid line and one the table view keeps per column.
    int width = (int(std::ceil(cell)) + margins + 2) * m->columnCount() + 2 * view->frameWidth();
    const auto* month = findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    const QWidget* bar = findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    if (isNavigationBarVisible() && month && bar) {
        int widest = 0;
        for (int i = 1; i <= 12; ++i)
            widest = std::max(widest, month->fontMetrics().horizontalAdvance(locale().standaloneMonthName(i)));
        // The bar's own hint already counts the month it shows, so only the difference is added:
        // with 40 for that name and 75 for the widest, 35 more.
        width = std::max(width, bar->minimumSizeHint().width() + widest - month->fontMetrics().horizontalAdvance(month->text()));
    }
    // Qt's hint stays the lower bound, and its height is left as it is.
    s.setWidth(std::max(s.width(), width + contentsMargins().left() + contentsMargins().right()));
    return s;
}

QString MonthCalendar::headerText(int column) const
{
    if (column == 0 && verticalHeaderFormat() == QCalendarWidget::ISOWeekNumbers)
        return QStringLiteral("KW");
    // Read from the grid's own model, so the names measured are those it shows under the current
    // locale and header format.
    const QTableView* view = findChild<QTableView*>();
    return view ? view->model()->index(0, column).data().toString() : QString();
}


OptionalDateEdit::OptionalDateEdit(QWidget* parent)
    : QWidget(parent), m_edit(new vnx::ui::ValueField(this, vnx::ui::widestDate())), m_button(new QToolButton(this))
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    m_edit->setObjectName(QStringLiteral("edit"));
    m_edit->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    m_button->setObjectName(QStringLiteral("button"));
    m_button->setText(QStringLiteral("..."));
    m_button->setToolTip(QStringLiteral("Datum auswählen"));
    // Tab reaches the calendar button; Enter goes on from the date to the next field.
    m_button->setProperty("enterPassesOver", true);
    l->addWidget(m_edit, 1);
    l->addWidget(m_button);
    setFocusProxy(m_edit);
    connect(m_button, &QToolButton::clicked, this, [this] {
        // An empty or unreadable text starts the calendar at today. A cancelled dialog gives an
        // invalid date, and the field keeps its text.
        const QDate d = pickDate(this, date().isValid() ? date() : QDate::currentDate());
        if (d.isValid())
            setDate(d);
    });
    connect(m_edit, &QLineEdit::editingFinished, this, [this] {
        const QDate d = date();
        // A text that is no date reaches no handler: the field's own check tells why (once per
        // text, after the edit), and for the window the field keeps its date until corrected.
        if (!d.isValid() && !isEmpty()) {
            // The rollback ends with this block, so a check() called directly afterwards tells its
            // message at once again.
            const QScopedValueRollback later(m_tellLater, true);
            check();
            return;
        }
        if (d.isValid())
            m_edit->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
        // An emptied field is told too, with an invalid date; a handler must take that as "no
        // date".
        Q_EMIT dateChanged(d);
    });
    // textEdited comes from the user's editing, not from setText(). After an edit the message is
    // due again, even if the same wrong text is typed once more.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { m_refused.clear(); });
    m_edit->installEventFilter(this);
}

bool OptionalDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::FocusOut && m_checkWhenLeft) {
        // A pop-up or another program taking the focus is no leaving of the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            // The focus is still changing hands: the message waits until that is done.
            const QScopedValueRollback later(m_tellLater, true);
            // The filter runs before the line edit handles the event. If that then emits
            // editingFinished, its handler checks a second time, and m_refused keeps the second
            // check silent.
            check();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The property comes first, then a label whose buddy is the text field or the whole widget. Its
// shortcut mark and colon are dropped, so "&Spieltag:" is named as "Spieltag".
QString OptionalDateEdit::caption() const
{
    const QString own = property("fieldCaption").toString();
    if (!own.isEmpty())
        return own;
    for (const QLabel* l : window()->findChildren<QLabel*>())
        if (l->buddy() == m_edit || l->buddy() == this)
            return l->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
    return QStringLiteral("Datum");
}

void OptionalDateEdit::tellWrongDate(const QString& text, const QString& caption)
{
    vnx::dialogs().error(QStringLiteral("\"%1\" ist im Feld \"%2\" kein gültiges Datum.\n\n"
                                        "Geben Sie das Datum als TT.MM.JJJJ ein, z. B. 01.07.2024, 1.7.24 oder 01072024.")
                             .arg(text, caption),
                         QStringLiteral("Ungültiges Datum"));
}

// Returns true for an empty field or a readable date, and forgets any earlier refusal. Otherwise
// it returns false and holds the focus, whether or not a message is told.
bool OptionalDateEdit::check()
{
    if (isEmpty() || date().isValid()) {
        m_refused.clear();
        return true;
    }
    m_edit->setFocus(Qt::OtherFocusReason);
    // The first call can be undone by a focus change still under way; this one runs from the event
    // loop after it. With m_edit as context it is dropped if the field is destroyed before.
    QTimer::singleShot(0, m_edit, [e = m_edit] { e->setFocus(Qt::OtherFocusReason); });
    if (m_refused == text())
        return false;
    // Set before the message is told, so that another check arriving meanwhile stays silent.
    m_refused = text();
    if (m_tellLater) {
        // Text and caption are captured as they are now, since the field may hold something else
        // when the message shows. Until then m_tellPending keeps refuseCommand() from telling it a
        // second time.
        m_tellPending = vnx::ui::afterEdit(this, [this, text = text().trimmed(), caption = caption()] {
            m_tellPending = false;
            tellWrongDate(text, caption);
        });
    } else {
        tellWrongDate(text().trimmed(), caption());
    }
    return false;
}

// Returns true when the command must not run. A pending message is left to come, and only the
// focus is taken back; otherwise later decides whether the message waits for afterEdit() or is
// told before this returns.
bool OptionalDateEdit::refuseCommand(bool later)
{
    // Refused a moment ago, its message on the way: a window may have put its last date back.
    if (m_tellPending) {
        m_edit->setFocus(Qt::OtherFocusReason);
        QTimer::singleShot(0, m_edit, [e = m_edit] { e->setFocus(Qt::OtherFocusReason); });
    } else if (holdsRefused()) {
        // check() is silent on a text it has refused before; forgetting it makes the command's
        // refusal tell its reason.
        m_refused.clear();
        const QScopedValueRollback keep(m_tellLater, later);
        check();
    } else {
        return false;
    }
    m_edit->selectAll();
    return true;
}

QString OptionalDateEdit::text() const
{
    return m_edit->text();
}

// The result is invalid both for an empty text and for one that is no date, so callers that must
// tell them apart ask isEmpty() as well.
QDate OptionalDateEdit::date() const
{
    const QString t = m_edit->text().trimmed();
    if (t.isEmpty())
        return {};
    if (dateReader())
        return dateReader()(t);
    // The year needs four digits here: 1.7.2024 is read, 1.7.24 is not.
    return QDate::fromString(t, QStringLiteral("d.M.yyyy"));
}

void OptionalDateEdit::setDate(const QDate& d)
{
    m_edit->setText(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    // setText() does not lead to editingFinished, so the change is told here. It is told at each
    // call, also when the date stays the same.
    Q_EMIT dateChanged(d);
}

void OptionalDateEdit::setDateReader(ReaderFn fn)
{
    dateReader() = std::move(fn);
}

void OptionalDateEdit::setHolidayFunction(MonthCalendar::HolidayFn fn)
{
    holidayFn() = std::move(fn);
}

QDate OptionalDateEdit::pickDate(QWidget* parent, const QDate& start)
{
    QDialog dlg(parent);
    dlg.setObjectName(QStringLiteral("DatumAuswaehlen"));
    dlg.setWindowTitle(QStringLiteral("Datum auswählen"));
    auto* l = new QVBoxLayout(&dlg);
    auto* cal = new MonthCalendar(&dlg);
    cal->setNavigationBarVisible(true);
    cal->setSelectedDate(start.isValid() ? start : QDate::currentDate());
    l->addWidget(cal);
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    l->addWidget(bb);
    QObject::connect(bb, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(bb, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    // Enter or a double click on a day closes the dialog like OK; a single click only selects.
    QObject::connect(cal, &QCalendarWidget::activated, &dlg, &QDialog::accept);
    return dlg.exec() == QDialog::Accepted ? cal->selectedDate() : QDate();
}

// Gives the trimmed text when it is empty or a time from 00:00 to 23:59, and nullopt otherwise, so
// an empty string is an accepted value and no failure. The hour needs two digits: 09:30 passes,
// 9:30 and 24:00 do not.
std::optional<QString> TimeFieldRule(const QString& text)
{
    static const QRegularExpression time(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    const QString t = text.trimmed();
    if (t.isEmpty() || time.match(t).hasMatch())
        return t;
    return std::nullopt;
}

TimeField::TimeField(QWidget* parent)
    : ValueField(parent, QStringLiteral("23:59"))
{
    setPlaceholderText(QStringLiteral("hh:mm"));
    connect(this, &QLineEdit::textEdited, this, [this] { m_refused.clear(); });
}

QString TimeField::caption() const
{
    const QString own = property("fieldCaption").toString();
    if (!own.isEmpty())
        return own;
    for (const QLabel* l : window()->findChildren<QLabel*>())
        if (l->buddy() == this)
            return l->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
    return QStringLiteral("Anstoßzeit");
}

bool TimeField::check()
{
    if (const std::optional<QString> kept = TimeFieldRule(text())) {
        // Spaces around the time are removed in the field too. An unchanged text is not set again,
        // which would move the cursor.
        if (*kept != text())
            setText(*kept);
        m_refused.clear();
        return true;
    }
    setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
    if (m_refused == text())
        return false;
    m_refused = text();
    // Built before the choice below, so that a delayed message still names the text that was
    // refused.
    const QString message = QStringLiteral("\"%1\" ist im Feld \"%2\" keine gültige Anstoßzeit.\n\n"
                                           "Geben Sie die Zeit als hh:mm zwischen 00:00 und 23:59 ein oder lassen Sie das Feld leer.")
                                .arg(text(), caption());
    if (m_tellLater) {
        m_tellPending = vnx::ui::afterEdit(this, [this, message] {
            m_tellPending = false;
            vnx::dialogs().error(message, QStringLiteral("Ungültige Anstoßzeit"));
        });
    } else {
        vnx::dialogs().error(message, QStringLiteral("Ungültige Anstoßzeit"));
    }
    return false;
}

// Keeps the date field's order: a message on its way is not doubled, a refused text is told again,
// and false lets the command run.
bool TimeField::refuseCommand(bool later)
{
    if (m_tellPending) {
        setFocus(Qt::OtherFocusReason);
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
    } else if (holdsRefused()) {
        m_refused.clear();
        const QScopedValueRollback keep(m_tellLater, later);
        check();
    } else {
        return false;
    }
    selectAll();
    return true;
}

void TimeField::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // A pop-up or another program taking the focus is no leaving of the field.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
        return;
    // The focus is still changing hands: a message waits until that is done.
    const QScopedValueRollback later(m_tellLater, true);
    // left() is emitted only for an accepted text, an empty one included; on a wrong one check()
    // has called the focus back, and the field does not count as left.
    if (check())
        Q_EMIT left();
}
