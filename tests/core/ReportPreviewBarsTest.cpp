// The print preview on a small screen in every look: all its commands on screen and none in a
// tool bar's overflow menu, the page label beside the page commands; the reader's keys turn pages.
#include "common/Looks.h"
#include "core/ui/SkinData.h"
#include "platform/report/Printable.h"
#include "platform/ui/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGraphicsView>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

using namespace vnx;

namespace {

// A document of any length whose pages carry just their number, so the preview has something to
// turn without report data.
class NumberedPages : public report::PaintedReport {
public:
    explicit NumberedPages(int pages)
        : PaintedReport(QStringLiteral("Seiten"), QStringLiteral("Seiten"),
                        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter))
        , m_pages(pages)
    {
    }
    int pageCount() const override { return m_pages; }
    // Pages count from 0 here but from 1 in print: page 0 draws "Seite 1".
    void paint(QPainter& p, int page) const override
    {
        setFont(p, QFont(), 12);
        p.drawText(QPointF(20, 20), QStringLiteral("Seite %1").arg(page + 1));
    }

private:
    int m_pages;
};

// Handling events can post new ones, such as a layout request after a resize, so one pass may
// leave the geometry unfinished.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

TEST(ReportPreviewBars, EveryCommandOnScreenAt1016x736InEveryLookAndTheKeysTurnPages)
{
    const NumberedPages doc(30);
    const QStringList all = test::shippedLooks();
    // Without this a missing set of looks would let the loop pass with little or nothing checked.
    ASSERT_GE(all.size(), 2);
    for (const QString& look : all) {
        SCOPED_TRACE(look.isEmpty() ? std::string("plain") : QFileInfo(look).fileName().toStdString());
        // Declared before the preview, so it is destroyed after it and the window keeps its look
        // to the end. It is gone again before the next pass.
        std::unique_ptr<ui::SkinData> skin;
        if (!look.isEmpty()) {
            skin = std::make_unique<ui::SkinData>();
            ASSERT_TRUE(skin->setSkinFile(look));
        }
        report::ShowOptions options;
        options.title = QStringLiteral("Spielerliste");
        ui::ReportPreview preview(doc, options);
        preview.show();
        settle();
        // A maximised window would not keep the size set next, so the normal state comes first.
        preview.showNormal();
        preview.resize(1016, 736);
        settle();
        // If the bars needed more room than this, the window could refuse the size and the checks
        // below would measure another one.
        ASSERT_EQ(preview.size(), QSize(1016, 736));

        const auto* view = preview.findChild<QGraphicsView*>(QStringLiteral("Vorschau"));
        const QRect shown = preview.rect();
        int actions = 0;
        for (QToolBar* bar : preview.findChildren<QToolBar*>()) {
            // Qt gives this name to the button it shows at the end of a tool bar whose actions do
            // not fit. It may exist while hidden, so only a visible one counts.
            const auto* more = bar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
            EXPECT_FALSE(more && more->isVisible()) << bar->objectName().toStdString() << " has an overflow menu";
            for (QAction* a : bar->actions()) {
                if (!a->isVisible() || a->isSeparator())
                    continue;
                ++actions;
                const QWidget* w = bar->widgetForAction(a);
                ASSERT_TRUE(w) << a->objectName().toStdString();
                // Brings the button's rectangle into the preview's coordinates, since its own
                // position is relative to the tool bar.
                const QRect at(w->mapTo(&preview, QPoint()), w->size());
                EXPECT_TRUE(w->isVisible() && shown.contains(at) && at.bottom() < view->y())
                    << a->objectName().toStdString() << " at " << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
            }
        }
        EXPECT_EQ(actions, 13); // 12 commands and the page label
        // The label sits between the previous and the next page.
        auto* label = preview.findChild<QLabel*>(QStringLiteral("lblSeite"));
        // Looks in the bar that directly holds the label and gives null if the action has no
        // widget there. Both buttons being found therefore proves that they share the label's
        // parent, which makes the geometry() values below comparable.
        auto button = [&](const char* name) {
            const QToolBar* bar = label->parentWidget() ? qobject_cast<QToolBar*>(label->parentWidget()) : nullptr;
            return bar ? bar->widgetForAction(preview.findChild<QAction*>(QLatin1String(name))) : nullptr;
        };
        const QWidget* back = button("actVorigeSeite");
        const QWidget* next = button("actNaechsteSeite");
        ASSERT_TRUE(back && next);
        EXPECT_LT(back->geometry().right(), label->geometry().left());
        EXPECT_LT(label->geometry().right(), next->geometry().left());
        EXPECT_EQ(label->text(), "Seite 1 von 30");

        // Page Down and Up a page at a time, End and Home to the last and the first.
        preview.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
        QWidget* keys = preview.focusWidget() ? preview.focusWidget() : &preview;
        // Each expected page follows from the one before, starting at page 1: 2, 3, 2, then 30, 29
        // and back to 1. The order of the steps cannot be changed without new numbers.
        const std::pair<Qt::Key, int> steps[] = {{Qt::Key_PageDown, 2}, {Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 2},
                                                 {Qt::Key_End, 30},     {Qt::Key_PageUp, 29},  {Qt::Key_Home, 1}};
        // Taken while the label reads "Seite 1 von 30". The longer "Seite 30 von 30" must not push
        // the button aside.
        const QPoint nextAt = next->mapTo(&preview, QPoint());
        for (const auto& [key, page] : steps) {
            QTest::keyClick(keys, key);
            settle();
            EXPECT_EQ(preview.currentPage(), page) << QKeySequence(key).toString().toStdString();
            EXPECT_EQ(label->text(), QStringLiteral("Seite %1 von 30").arg(page));
            // The next page's command stays where the mouse clicked it.
            EXPECT_EQ(next->mapTo(&preview, QPoint()), nextAt);
        }

        // Tab from the pages reaches every command in reading order and comes back to the pages;
        // Shift+Tab goes the other way.
        ASSERT_EQ(preview.focusWidget(), view);
        QStringList walked;
        // Twelve steps for the commands and one back to the pages; the label takes no focus. A
        // tool button is recorded by the name of its action, anything else by its own name.
        for (int i = 0; i < 13; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const auto* on = qobject_cast<QToolButton*>(QApplication::focusWidget());
            walked << (on && on->defaultAction() ? on->defaultAction()->objectName() : QApplication::focusWidget()->objectName());
        }
        EXPECT_EQ(walked.join(' '), "actDrucken actSeiteEinrichten actPdf actVerkleinern actVergroessern actGanzeSeite "
                                    "actSeitenbreite actErsteSeite actVorigeSeite actNaechsteSeite actLetzteSeite actSchliessen Vorschau");
        // The focus is on the pages again, so one step back must reach the last command.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        const auto* last = qobject_cast<QToolButton*>(QApplication::focusWidget());
        EXPECT_TRUE(last && last->defaultAction() && last->defaultAction()->objectName() == "actSchliessen");
        preview.hide();
    }
    // After the last look is gone, none of its style sheet may stay on the application, where it
    // would colour later tests.
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

} // namespace
