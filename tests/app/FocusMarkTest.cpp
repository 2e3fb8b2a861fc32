// Where the keyboard stands can be seen in every window and every look: each control that Tab
// reaches, grabbed without the focus and with it (the window marked for keyboard focus, as the
// program marks its forms), changes at least as many pixels, as clearly, as Qt's own focus
// frame changes on a plain push button: a line around the control, or around the current cell of
// a grid or list and the current tab of a tab bar. A window that opens with the focus in a grid
// or list has a current cell there.
#include "WindowWalk.h"
#include "common/Looks.h"
#include "common/ProgramFolder.h"
#include "core/ui/TForm1.h"
#include "app/WindowOpeners.h"
#include "platform/ui/Modal.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QSignalBlocker>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <iostream>
#include <optional>

using namespace vnx;

namespace {

// A pixel counts when one of its colour channels changes by this much: the step from Qt's frame
// colour to its focus colour is several times larger.
constexpr int kContrast = 40;

int changedPixels(const QImage& a, const QImage& b, const QRect& within)
{
    if (a.size() != b.size())
        return within.width() * within.height();
    int n = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))}) >= kContrast)
                ++n;
        }
    return n;
}

int perimeter(const QRect& r)
{
    return std::max(2 * (r.width() + r.height()) - 4, 1);
}

QImage grabbed(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The part of the control its parents show (a page, a scroll area's viewport cut it): a mark
// drawn outside that part is not seen.
QRect seenPart(const QWidget* w)
{
    QRect r = w->rect();
    for (const QWidget* p = w; p->parentWidget() && !p->isWindow(); p = p->parentWidget()) {
        const QWidget* parent = p->parentWidget();
        r &= QRect(w->mapFrom(parent, QPoint(0, 0)), parent->size());
    }
    return r;
}

// As Tab does, a scroll area brings the control into view.
void scrollIntoView(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            area->ensureWidgetVisible(w);
}

// The share of a frame's line that Qt's own focus frame changes on a plain push button.
double qtFrameShare()
{
    static const double share = [] {
        const QString sheet = qApp->styleSheet();
        qApp->setStyleSheet(QString());
        QWidget window;
        auto* b = new QPushButton(QStringLiteral("beenden"), &window);
        auto* other = new QPushButton(QStringLiteral("Hilfe"), &window);
        other->move(0, 40);
        window.show();
        window.activateWindow();
        test::settle();
        window.setAttribute(Qt::WA_KeyboardFocusChange);
        other->setFocus(Qt::TabFocusReason);
        const QImage off = grabbed(b);
        b->setFocus(Qt::TabFocusReason);
        const QImage on = grabbed(b);
        const double s = double(changedPixels(off, on, b->rect())) / perimeter(b->rect());
        qApp->setStyleSheet(sheet);
        return s;
    }();
    return share;
}

QString kindOf(const QWidget* w)
{
    if (qobject_cast<const QPushButton*>(w))
        return QStringLiteral("button");
    if (qobject_cast<const QToolButton*>(w))
        return QStringLiteral("tool button");
    if (qobject_cast<const QCheckBox*>(w))
        return QStringLiteral("check box");
    if (qobject_cast<const QRadioButton*>(w))
        return QStringLiteral("radio button");
    if (qobject_cast<const QTabBar*>(w))
        return QStringLiteral("tab bar");
    if (qobject_cast<const QAbstractItemView*>(w))
        return QStringLiteral("grid or list");
    if (qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return QStringLiteral("text");
    if (qobject_cast<const QComboBox*>(w->parentWidget()) || qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) ||
        qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return QStringLiteral("field");
    return QString::fromLatin1(w->metaObject()->className());
}

QString nameOf(const QWidget* w)
{
    QString name = w->objectName();
    if ((name.isEmpty() || name.startsWith(QLatin1String("qt_"))) && w->parentWidget())
        name = w->parentWidget()->objectName() + QLatin1Char('/') + QString::fromLatin1(w->metaObject()->className());
    return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

// What carries the mark: the field around an inner line edit, else the control.
QWidget* shownPart(QWidget* w)
{
    QWidget* p = w->parentWidget();
    if (p && (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)))
        return p;
    return w;
}

// Where the mark is to be: the current cell of a grid or list, the current tab, the box and text
// that Qt frames on a check or radio box, the whole control otherwise.
QRect markedArea(QWidget* focused, QWidget* shown)
{
    if (auto* v = qobject_cast<QAbstractItemView*>(focused); v && v->currentIndex().isValid()) {
        const QRect cell = v->visualRect(v->currentIndex()).translated(v->viewport()->mapTo(v, QPoint(0, 0)));
        const QRect seen = cell & v->viewport()->geometry();
        if (!seen.isEmpty())
            return seen;
    }
    if (auto* t = qobject_cast<QTabBar*>(focused); t && t->currentIndex() >= 0)
        return t->tabRect(t->currentIndex()) & t->rect();
    const bool check = qobject_cast<QCheckBox*>(focused);
    if (auto* b = qobject_cast<QAbstractButton*>(focused); b && (check || qobject_cast<QRadioButton*>(focused))) {
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        const QRect r = b->style()->subElementRect(check ? QStyle::SE_CheckBoxFocusRect : QStyle::SE_RadioButtonFocusRect, &o, b);
        if (!r.isEmpty())
            return r & b->rect();
    }
    return shown->rect();
}

struct Findings {
    QMap<QString, int> perKind; // "<look> <kind>"
    QSet<const QWidget*> done;  // of the window in the look: a control looks alike on every page
    QStringList lines;
    int measured = 0;
};

bool takesTab(const QWidget* w, const QWidget* window)
{
    return w->window() == window && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() && w->isEnabled() &&
           !w->focusProxy() && !w->visibleRegion().isEmpty();
}

// A row the keys can go to (a grid's fixed rows are hidden rows shown in its header).
bool hasShownRow(const QAbstractItemView* v)
{
    const int rows = v->model() ? v->model()->rowCount(v->rootIndex()) : 0;
    const auto* t = qobject_cast<const QTableView*>(v);
    for (int r = 0; r < rows; ++r)
        if (!t || !t->isRowHidden(r))
            return true;
    return false;
}

// The pixels the focus changes on w: none when it takes no focus.
std::optional<QString> unmarked(QWidget* w)
{
    QPointer<QWidget> guard(w);
    QWidget* shown = shownPart(w);
    // A grid takes its current cell with the focus: the look without the focus is taken after.
    w->setFocus(Qt::TabFocusReason);
    if (!guard || !w->hasFocus())
        return std::nullopt;
    scrollIntoView(shown);
    const QRect area = markedArea(w, shown);
    w->clearFocus();
    const QImage off = grabbed(shown);
    w->setFocus(Qt::TabFocusReason);
    const QImage on = grabbed(shown);
    // A grid's mark is that of its current cell; the frame alone does not say where the keys are.
    const bool cell = qobject_cast<QAbstractItemView*>(w) && area != shown->rect();
    const int changed = changedPixels(off, on, (cell ? area : shown->rect()) & seenPart(shown));
    // A toggle asks for twice that, a line of two pixels: Qt's one-pixel frame is lost on its
    // pressed look.
    auto* toggle = qobject_cast<QPushButton*>(w);
    const double lines = toggle && toggle->isCheckable() ? 2.0 : 1.0;
    const int needed = int(qtFrameShare() * perimeter(area) * 0.8 * lines);
    if (changed >= needed)
        return QString();
    return nameOf(w) + QStringLiteral(" (") + kindOf(w) + QStringLiteral(") changes %1 pixels with the focus, a frame takes %2").arg(changed).arg(needed);
}

// Each control of the window as it is now: its pixels without and with the focus.
void measure(QWidget* window, const QString& where, const QString& look, Findings& f)
{
    QWidget* opening = window->focusWidget();
    if (auto* v = qobject_cast<QAbstractItemView*>(opening); v && v->isVisible() && hasShownRow(v) && !v->currentIndex().isValid()) {
        f.perKind[look + QStringLiteral(" grid or list without a current cell")]++;
        f.lines << where + QStringLiteral(": opens with the focus in ") + nameOf(v) + QStringLiteral(" and no current cell");
    }
    for (const QPointer<QWidget>& guard : test::guarded<QWidget>(window)) {
        QWidget* w = guard;
        if (!w || !takesTab(w, window) || f.done.contains(w))
            continue;
        f.done.insert(w);
        // A toggle or checkable tool button is measured on and off: the focus shows on both.
        auto* toggle = qobject_cast<QAbstractButton*>(w);
        const bool both = toggle && toggle->isCheckable() && !toggle->autoExclusive();
        for (int pass = 0; pass < (both ? 2 : 1); ++pass) {
            if (pass == 1) {
                const QSignalBlocker quiet(toggle);
                toggle->setChecked(!toggle->isChecked());
            }
            std::optional<QString> fault = unmarked(w);
            if (pass == 1) {
                const QSignalBlocker quiet(toggle);
                toggle->setChecked(!toggle->isChecked());
            }
            if (!fault)
                break;
            ++f.measured;
            if (!fault->isEmpty()) {
                const QString state = toggle && toggle->isCheckable() ? ((toggle->isChecked() != (pass == 1)) ? QStringLiteral(" checked") : QStringLiteral(" unchecked")) : QString();
                f.perKind[look + QLatin1Char(' ') + kindOf(w) + state]++;
                f.lines << where + QStringLiteral(": ") + *fault + state;
            }
        }
    }
}

void measureWindow(QWidget* window, const QString& name, const QString& look, Findings& f)
{
    window->show();
    window->activateWindow();
    test::settle();
    // As the program marks its forms at their show.
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    f.done.clear();
    test::forEachState(window, name + QStringLiteral(" (") + look + QLatin1Char(')'),
                       [&](const QString& where) { measure(window, where, look, f); });
    window->hide();
}

} // namespace

// One test per look, so that ctest runs the looks side by side.
class FocusMark : public test::ProgramFolderTest, public ::testing::WithParamInterface<QString> {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        copyShipped(QStringLiteral("Skin/mxskin24.skn"));
        Global().OwnName = QStringLiteral("Meier");
        m_main = test::openMainWindow(programDir());
    }
    void TearDown() override
    {
        qApp->setStyleSheet(QString());
        test::closeMainWindow(m_main);
        ProgramFolderTest::TearDown();
    }
    std::unique_ptr<ui::TForm1> m_main;
};

TEST_P(FocusMark, EveryControlOfEveryWindow)
{
    // Qt's own frame is a line around the button.
    ASSERT_GE(qtFrameShare(), 0.5);
    EXPECT_GE(test::shippedLooks().size(), 2);
    Findings f;
    const std::vector<test::WindowToOpen> windows = test::allWindows(m_main.get());
    const QString named = test::useLook(GetParam());
    measureWindow(m_main.get(), QStringLiteral("TForm1"), named, f);
    for (const test::WindowToOpen& w : windows) {
        const std::shared_ptr<QDialog> window = w.open();
        window->setWindowState(Qt::WindowNoState);
        measureWindow(window.get(), w.name, named, f);
    }
    EXPECT_GE(f.measured, 200);
    QString counts;
    for (auto it = f.perKind.cbegin(); it != f.perKind.cend(); ++it)
        counts += QStringLiteral("  %1: %2\n").arg(it.key()).arg(it.value());
    EXPECT_TRUE(f.lines.isEmpty()) << "Unmarked focus per kind:\n" << counts.toStdString() << f.lines.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Looks, FocusMark, ::testing::ValuesIn(test::shippedLooks()), [](const ::testing::TestParamInfo<QString>& info) {
    return info.param.isEmpty() ? std::string("plain") : QFileInfo(info.param).baseName().toStdString();
});
