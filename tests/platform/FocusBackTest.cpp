// Where the keys are after a window or a search: back on the control that opened a window, on
// the row a search found.
#include "platform/ui/FoundRow.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/TStringAlignGrid.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace vnx::ui {
namespace {

struct Form {
    QDialog window;
    QLineEdit* field = new QLineEdit;
    QPushButton* opener = new QPushButton(QStringLiteral("öffnen"));
    QPushButton* search = new QPushButton(QStringLiteral("suchen"));
    Form()
    {
        auto* v = new QVBoxLayout(&window);
        v->addWidget(field);
        v->addWidget(opener);
        v->addWidget(search);
        window.show();
        window.activateWindow();
    }
};

// A window shown by showModal gives the keys back to its opener however the opener's code moved
// them meanwhile, unless the opener is gone or cannot take them.
TEST(FocusBack, AWindowClosedGivesTheKeysBackToItsOpener)
{
    struct Case {
        const char* what;
        std::function<void(Form&)> meanwhile;
        bool backOnOpener;
    };
    const Case cases[] = {
        {"nothing moved", [](Form&) {}, true},
        {"a reload moved the keys to the search", [](Form& f) { f.search->setFocus(Qt::OtherFocusReason); }, true},
        {"the keys cleared", [](Form& f) { f.opener->clearFocus(); }, true},
        {"the opener disabled", [](Form& f) { f.opener->setEnabled(false); }, false},
        {"the opener hidden", [](Form& f) { f.opener->hide(); }, false},
        {"the opener deleted", [](Form& f) { delete f.opener; f.opener = nullptr; }, false},
    };
    for (const Case& c : cases) {
        Form f;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
        f.opener->setFocus(Qt::TabFocusReason);
        setModalRunner([&](QDialog*) {
            c.meanwhile(f);
            return int(QDialog::Accepted);
        });
        showModal(new QDialog(&f.window), &f.window);
        setModalRunner({});
        if (c.backOnOpener)
            EXPECT_EQ(QApplication::focusWidget(), f.opener) << c.what;
        else
            EXPECT_TRUE(!f.opener || QApplication::focusWidget() != f.opener) << c.what;
    }
}

// A search makes the row found current and keeps the column the user stood on; in a grid
// without a current cell it takes the first shown column. A row outside the grid changes nothing.
TEST(FocusBack, ASearchMakesTheFoundRowCurrent)
{
    TStringAlignGrid g;
    g.setColumnCount(4);
    g.setRowCount(60);
    for (int r = 1; r < 60; ++r)
        for (int c = 0; c < 4; ++c)
            g.setCell(c, r, QStringLiteral("%1/%2").arg(c).arg(r));
    g.setColumnHidden(0, true);
    g.resize(300, 200);
    g.show();
    showFoundRow(&g, 40);
    EXPECT_EQ(g.currentRow(), 40);
    EXPECT_EQ(g.currentColumn(), 1);
    EXPECT_EQ(g.rowAt(0), 40);
    g.setCurrentCell(3, 3);
    showFoundRow(&g, 20);
    EXPECT_EQ(g.currentRow(), 20);
    EXPECT_EQ(g.currentColumn(), 3);
    showFoundRow(&g, 60);
    showFoundRow(&g, -1);
    EXPECT_EQ(g.currentRow(), 20);
}

// A panel the window's code shows gives the keys back to the control they came from, each
// time; a panel hidden while the keys are outside it moves nothing.
TEST(FocusBack, APanelClosedGivesTheKeysBackToWhereTheyCameFrom)
{
    Form f;
    auto* panel = new QWidget(&f.window);
    auto* inside = new QLineEdit(panel);
    (new QVBoxLayout(panel))->addWidget(inside);
    f.window.layout()->addWidget(panel);
    panel->hide();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
    for (QWidget* from : {static_cast<QWidget*>(f.opener), static_cast<QWidget*>(f.search)}) {
        from->setFocus(Qt::TabFocusReason);
        focusBackWhenHidden(panel);
        panel->show();
        inside->setFocus(Qt::TabFocusReason);
        panel->hide();
        EXPECT_EQ(QApplication::focusWidget(), from) << from->objectName().toStdString();
    }
    f.opener->setFocus(Qt::TabFocusReason);
    panel->show();
    f.field->setFocus(Qt::TabFocusReason);
    panel->hide();
    EXPECT_EQ(QApplication::focusWidget(), f.field);
}

} // namespace
} // namespace vnx::ui
