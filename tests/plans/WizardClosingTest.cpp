// The plan wizards closed while the plan code field holds a wrong code.
#include "KeyFixture.h"
#include "WindowFixture.h"
#include "plans/create/ui/TErstellenStart.h"
#include "plans/create/ui/TfrmErstStart.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace vnx;

namespace {

using WizardClosing = test::KeyTest;

// Closing runs no check of the field left: no box, and a window destroyed while open makes no
// call into its parts that are gone.
TEST_F(WizardClosing, AWrongCodeInItsFieldIsNotChecked)
{
    const std::pair<const char*, std::function<std::unique_ptr<QDialog>()>> windows[] = {
        {"plan wizard", [] { return std::make_unique<ui::TErstellenStart>(); }},
        {"manual plan", [] { return std::make_unique<ui::TfrmErstStart>(); }},
    };
    const std::pair<const char*, std::function<void(std::unique_ptr<QDialog>&)>> ways[] = {
        {"beenden clicked", [](auto& w) { QTest::mouseClick(test::child<QPushButton>(w.get(), "btnEnde"), Qt::LeftButton); }},
        {"Escape", [](auto&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"the window's close", [](auto& w) { w->close(); }},
        {"destroyed while open", [](auto& w) { w.reset(); }},
    };
    for (const auto& [window, make] : windows)
        for (const auto& [way, close] : ways) {
            SCOPED_TRACE(std::string(window) + ", " + way);
            std::unique_ptr<QDialog> w = make();
            w->show();
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
            box().clear();
            auto* code = test::child<QLineEdit>(w.get(), "edStaffelkennung");
            code->setFocus();
            code->selectAll();
            QTest::keyClicks(code, "0000");
            ASSERT_EQ(QApplication::focusWidget(), code);
            close(w);
            EXPECT_TRUE(box().shown.empty()) << box().texts().join(' ').toStdString();
            EXPECT_TRUE(!w || !w->isVisible());
        }
}

} // namespace
