// A list that takes a row on a click takes the current row on Enter and Space as well: once per
// key, never on a walk, and the key goes no further (a default button of the window stays unpressed).
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/RowKeys.h"

#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vnx;

TEST(RowKeys, EnterAndSpaceTakeTheCurrentRowOnceAndGoNoFurther)
{
    struct Case {
        const char* name;
        std::vector<Qt::Key> keys;
        std::vector<int> taken;
    };
    const Case cases[] = {
        {"walk only", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, {}},
        {"Enter", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, {2}},
        {"keypad Enter", {Qt::Key_Down, Qt::Key_Enter}, {1}},
        {"Space", {Qt::Key_Down, Qt::Key_Space}, {1}},
        {"Enter, walk, Space", {Qt::Key_Return, Qt::Key_Down, Qt::Key_Down, Qt::Key_Space}, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog window;
        auto* list = new QTableWidget(4, 1, &window);
        for (int r = 0; r < 4; ++r)
            list->setItem(r, 0, new QTableWidgetItem(QString::number(r)));
        auto* ok = new QPushButton(QStringLiteral("OK"), &window);
        ok->setDefault(true);
        bool pressed = false;
        QObject::connect(ok, &QPushButton::clicked, [&] { pressed = true; });
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(list);
        layout->addWidget(ok);
        std::vector<int> taken;
        QObject::connect(list, &QTableWidget::cellClicked, [&](int row, int) { taken.push_back(row); });
        ui::takeOnEnterOrSpace(list, [&](int row) { taken.push_back(row); });
        ui::prepareForm(&window);
        window.show();
        list->setFocus();
        list->setCurrentCell(0, 0);
        for (Qt::Key k : c.keys)
            QTest::keyClick(list, k, k == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(taken, c.taken);
        EXPECT_FALSE(pressed);
        EXPECT_TRUE(window.isVisible());
    }
}
