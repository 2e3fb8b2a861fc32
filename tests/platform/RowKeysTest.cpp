// The keys act on a list's current row as the mouse acts on a row: Space as the click, Enter as the
// double click (or the taking click), Delete as the removing one; once per key, never on a walk,
// and a key acted on goes no further (a default button of the window stays unpressed). Space and
// Enter never remove, and Space typed within the list's search is a letter.
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/RowKeys.h"

#include "common/RowKeys.h"

#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vnx;
using Removes = ui::RowActions::Removes;

namespace {

// A window with a four-row list and a default button, the list's actions recorded.
struct RowWindow {
    QDialog window;
    QTableWidget* list = new QTableWidget(4, 3, &window);
    bool defaultPressed = false;
    QStringList acted; // "click 2:1", "double 1:0"

    explicit RowWindow(ui::RowActions a, bool withClick = true, bool withDouble = true)
    {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                list->setItem(r, c, new QTableWidgetItem(QString::number(r)));
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        auto* ok = new QPushButton(QStringLiteral("OK"), &window);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, [this] { defaultPressed = true; });
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(list);
        layout->addWidget(ok);
        const auto note = [this](const char* what) {
            return [this, what](int row, int col) { acted << QStringLiteral("%1 %2:%3").arg(QLatin1String(what)).arg(row).arg(col); };
        };
        if (withClick)
            a.click = note("click");
        if (withDouble)
            a.doubleClick = note("double");
        ui::actOnRows(list, a);
        ui::prepareForm(&window);
        window.show();
        list->setFocus();
        list->setCurrentCell(0, 1);
    }
    void keys(const std::vector<Qt::Key>& ks)
    {
        for (Qt::Key k : ks)
            QTest::keyClick(list, k, k == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    }
};

} // namespace

TEST(RowKeys, EachKeyDoesItsMouseActionOnTheCurrentRowOnly)
{
    struct Case {
        const char* name;
        ui::RowActions actions;
        bool click, dbl;
        std::vector<Qt::Key> keys;
        QStringList acted;
        bool keyWentOn; // the default button got the key
    };
    const ui::RowActions plain;
    const ui::RowActions taking{.enterClicks = true};
    const ui::RowActions removesOnDouble{.removes = Removes::DoubleClick};
    const ui::RowActions storedRemoval{.removes = Removes::DoubleClick, .removalStoredAtOnce = true};
    const ui::RowActions removesOnClick{.removes = Removes::Click, .enterClicks = true};
    const ui::RowActions markColumn{.keyColumn = 2};
    const Case cases[] = {
        {"walking acts on nothing", plain, true, true, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, {}, false},
        {"Space clicks", plain, true, true, {Qt::Key_Down, Qt::Key_Space}, {"click 1:1"}, false},
        {"Enter double-clicks", plain, true, true, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, {"double 2:1"}, false},
        {"keypad Enter double-clicks", plain, true, true, {Qt::Key_Enter}, {"double 0:1"}, false},
        {"Delete removes nothing unless told", plain, true, true, {Qt::Key_Delete}, {}, false},
        {"Enter without double click goes on", plain, true, false, {Qt::Key_Return}, {}, true},
        {"Space without click goes on", plain, false, true, {Qt::Key_Space}, {}, false},
        {"Enter takes in a pick list", taking, true, false, {Qt::Key_Down, Qt::Key_Return, Qt::Key_Down, Qt::Key_Space}, {"click 1:1", "click 2:1"}, false},
        {"Delete does the removing double click, Enter goes on", removesOnDouble, false, true, {Qt::Key_Delete, Qt::Key_Down, Qt::Key_Return}, {"double 0:1"}, true},
        {"a removal stored at once stays off Enter", storedRemoval, false, true, {Qt::Key_Return, Qt::Key_Down, Qt::Key_Delete}, {"double 1:1"}, true},
        {"Delete does the removing click, Space and Enter never", removesOnClick, true, false, {Qt::Key_Down, Qt::Key_Delete, Qt::Key_Space, Qt::Key_Return}, {"click 1:1"}, true},
        // "1 2" typed: Space is a letter of the list's search, not a click.
        {"Space within a search clicks nothing", plain, true, true, {Qt::Key_1, Qt::Key_Space, Qt::Key_2}, {}, false},
        {"the keys act on the mark column", markColumn, true, false, {Qt::Key_Space}, {"click 0:2"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowWindow w(c.actions, c.click, c.dbl);
        w.keys(c.keys);
        EXPECT_EQ(w.acted, c.acted);
        EXPECT_EQ(w.defaultPressed, c.keyWentOn);
    }
}

// The mouse reaches the same actions: a click once (on the press where told), a double click once
// more, and a press with the right button marks as the old grids did.
TEST(RowKeys, TheMouseCallsTheSameActions)
{
    {
        RowWindow w({});
        test::clickRow(w.list, 2, 0);
        EXPECT_EQ(w.acted, QStringList{"click 2:0"});
        w.acted.clear();
        test::doubleClickRow(w.list, 3, 1);
        EXPECT_EQ(w.acted, (QStringList{"click 3:1", "double 3:1"}));
    }
    {
        RowWindow w({.onPress = true}, true, false);
        const QPoint at = test::rowPoint(w.list, 1, 0);
        QTest::mousePress(w.list->viewport(), Qt::RightButton, {}, at);
        EXPECT_EQ(w.acted, QStringList{"click 1:0"});
        QTest::mouseRelease(w.list->viewport(), Qt::RightButton, {}, at);
        EXPECT_EQ(w.acted.size(), 1);
        EXPECT_EQ(w.list->currentRow(), 1); // the keys go on from the row pressed
    }
}
