// In every window, a list whose rows the mouse works (a click, press or double click connected
// on the list) takes the keys on its current row through the one row helper, so Space, Enter and
// Delete do there what the mouse does. The few lists that go another way are written out below
// with their keys.
#include "WindowWalk.h"
#include "app/WindowOpeners.h"
#include "common/ProgramFolder.h"
#include "core/ui/TForm1.h"
#include "platform/ui/Modal.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QListWidget>
#include <QMetaMethod>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vnx;

namespace {

// Qt keeps the signal check protected.
struct SignalPeek : QObject {
    static bool connected(const QObject* o, const QMetaMethod& signal) { return (o->*&SignalPeek::isSignalConnected)(signal); }
};

template <typename F>
bool any(const QObject* o, std::initializer_list<F> sigs)
{
    for (F s : sigs)
        if (SignalPeek::connected(o, QMetaMethod::fromSignal(s)))
            return true;
    return false;
}

// Whether a window connected what the mouse does on the view's rows. The item widgets connect
// the plain signals themselves, so for them their row and item signals count.
bool mouseWorksRows(const QAbstractItemView* v)
{
    if (auto* t = qobject_cast<const QTableWidget*>(v))
        return any(t, {&QTableWidget::cellClicked, &QTableWidget::cellPressed, &QTableWidget::cellDoubleClicked}) ||
               any(t, {&QTableWidget::itemClicked, &QTableWidget::itemPressed, &QTableWidget::itemDoubleClicked});
    if (auto* l = qobject_cast<const QListWidget*>(v))
        return any(l, {&QListWidget::itemClicked, &QListWidget::itemPressed, &QListWidget::itemDoubleClicked});
    if (auto* t = qobject_cast<const QTreeWidget*>(v))
        return any(t, {&QTreeWidget::itemClicked, &QTreeWidget::itemPressed, &QTreeWidget::itemDoubleClicked});
    return any(v, {&QAbstractItemView::clicked, &QAbstractItemView::pressed, &QAbstractItemView::doubleClicked});
}

bool insideQtControl(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QComboBox*>(p))
            return true;
    return false;
}

// Lists that go another way, "window/list", with their keys.
const QHash<QString, QString> kOtherWays{
    // A click on the heading row sorts; Space sorts by the current cell's column.
    {"TMeldeStart/G", "Space sorts by the current column"},
    {"TMeldeSpEinsatz/L", "Space sorts by the current column"},
    // The click shows the row, as its becoming current does.
    {"TBerichtAnford/Grid", "the keys make the row current"},
    {"TMeldeEinsatz/GVereine", "the keys make the club current"},
    {"TfrmDatImport/FL1", "the keys make the file current"},
    // A click on a cell no goal is typed into moves to the home goals; the keys move there themselves.
    {"TEDienst/Grid", "the arrow keys and Enter move the cell"},
    // The double click loads; Enter presses "laden", the window's default button.
    {"TFrmStaffelLaden/G", "Enter presses the default button"},
};

class RowsByKeys : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_main = test::openMainWindow(programDir());
    }
    void TearDown() override
    {
        test::closeMainWindow(m_main);
        ProgramFolderTest::TearDown();
    }
    std::unique_ptr<ui::TForm1> m_main;
};

} // namespace

TEST_F(RowsByKeys, EveryListTheMouseWorksTakesTheKeys)
{
    QStringList missing;
    for (const test::WindowToOpen& window : test::allWindows(m_main.get())) {
        const std::shared_ptr<QDialog> w = window.open();
        if (!w)
            continue;
        const QString className = QString::fromLatin1(w->metaObject()->className()).section(QLatin1String("::"), -1);
        for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>()) {
            if (insideQtControl(v) || !mouseWorksRows(v))
                continue;
            const QString name = className + QLatin1Char('/') + v->objectName();
            const bool helped = v->findChild<QObject*>(QStringLiteral("rowKeys"), Qt::FindDirectChildrenOnly);
            // A list written out above that took the row helper leaves the table.
            if (helped == kOtherWays.contains(name))
                missing << window.name + QLatin1Char(' ') + name + (helped ? QStringLiteral(" (written out, but helped)") : QString());
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}
