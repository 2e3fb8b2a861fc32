/*
 * Checks the help window, which shows the HTML page named after a topic number from the "Hilfe"
 * folder. Tests copy the pages they need into the program folder and then call ShowHelpTopic or
 * press F1, which the installed bridge turns into the topic of the window's "helpContext"
 * property. One viewer is shared by all calls through THelpViewer::instance(), so the fixture
 * deletes it after each test. The last test needs no viewer and compares the shipped pages with
 * the list of topic numbers.
 */
#include "common/ProgramFolder.h"
#include "core/ui/THelpViewer.h"
#include "core/ui/UiRoutines.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTextBrowser>
#include <QTest>

using namespace vnx;

class HelpTopics : public test::ProgramFolderTest {
protected:
    void TearDown() override
    {
        // A viewer left over would break the next test that expects none. Deleting null does
        // nothing, so tests that never opened one end here as well.
        delete THelpViewer::instance();
        test::ProgramFolderTest::TearDown();
    }
};

TEST_F(HelpTopics, ShowsThePageOfTheContextNumber)
{
    copyShipped("Hilfe/300.html");
    copyShipped("Hilfe/1.html");
    ui::ShowHelpTopic(300);
    THelpViewer* v = THelpViewer::instance();
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->currentTopic(), 300);
    EXPECT_TRUE(v->browser()->source().toLocalFile().endsWith("Hilfe/300.html"));
    // Text from the page proves that it was really read; the address alone would not.
    EXPECT_TRUE(v->browser()->toPlainText().contains(QString::fromUtf8("Verein aus Staffel löschen")));

    ui::ShowHelpTopic(1); // the same window shows the next topic
    EXPECT_EQ(THelpViewer::instance(), v);
    EXPECT_EQ(v->currentTopic(), 1);
    EXPECT_TRUE(box().shown.empty());
}

TEST_F(HelpTopics, MissingPageOrFolderShowsNothingAndNoMessage)
{
    // The folder exists only once a page has been copied, so this call meets no folder and the
    // later ones a folder without their page.
    ui::ShowHelpTopic(300); // no folder
    EXPECT_FALSE(THelpViewer::instance());
    copyShipped("Hilfe/1.html");
    ui::ShowHelpTopic(4711); // no page
    ui::ShowHelpTopic(0);
    EXPECT_FALSE(THelpViewer::instance());
    EXPECT_TRUE(box().shown.empty());
}

TEST_F(HelpTopics, OpenedFromAModalWindowBelongsToIt)
{
    copyShipped("Hilfe/20.html");
    // An application-modal window blocks input to windows that are not its children, so the viewer
    // has to be one to stay usable. As a child it is also deleted with this local dialog, before
    // TearDown asks for the instance.
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&modal));
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    ui::ShowHelpTopic(20);
    ASSERT_TRUE(THelpViewer::instance());
    EXPECT_EQ(THelpViewer::instance()->parentWidget(), &modal);
    // It has a parent but is still a window of its own, not a part of the dialog's surface.
    EXPECT_TRUE(THelpViewer::instance()->isWindow());
    modal.hide();
}

TEST_F(HelpTopics, BridgeWarnsOnceWithoutFolderAndServesF1)
{
    THelpViewer::installHelpBridge(qApp);
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(box().shown[0].title, "Warnung!");
    EXPECT_EQ(box().shown[0].text, "Die Hilfe kann nicht angezeigt werden. \"Hilfe\" fehlt.");

    // Emptied so that the second installation, now with the folder present, is judged by its own
    // messages.
    box().clear();
    copyShipped("Hilfe/350.html");
    THelpViewer::installHelpBridge(qApp);
    EXPECT_TRUE(box().shown.empty());

    QWidget window;
    // Only the window has the topic number. The edit field sits two levels below it, so F1 must
    // climb through the parents to find 350.
    window.setProperty("helpContext", 350);
    auto* inner = new QWidget(&window);
    auto* edit = new QLineEdit(inner);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_F1);
    ASSERT_TRUE(THelpViewer::instance());
    EXPECT_EQ(THelpViewer::instance()->currentTopic(), 350);
}

// F1 in a window where no control has the focus shows the window's topic; Escape closes the
// help window.
TEST_F(HelpTopics, F1WithoutFocusedControlAndEscapeClosing)
{
    copyShipped("Hilfe/350.html");
    THelpViewer::installHelpBridge(qApp);
    QWidget window;
    window.setProperty("helpContext", 350);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_FALSE(QApplication::focusWidget());
    QTest::keyClick(&window, Qt::Key_F1);
    // Turns null when the viewer is destroyed, which makes the last check possible; a plain
    // pointer would dangle.
    QPointer<THelpViewer> viewer = THelpViewer::instance();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->currentTopic(), 350);

    QApplication::setActiveWindow(viewer);
    QTest::keyClick(viewer->browser(), Qt::Key_Escape);
    // Closing only schedules the deletion, and no event loop runs here to carry it out, so the
    // pending deletions are sent by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(viewer); // closed and freed
}

TEST(HelpPages, EveryContextNumberHasAPage)
{
    // A number may stand here only once, since the count at the end is compared with the number of
    // pages.
    const int numbers[] = {1,   20,  23,  34,  50,  60,  70,  80,  90,  100, 110, 115, 118, 119, 120, 150, 160, 170,
                           180, 190, 200, 210, 220, 230, 240, 250, 260, 270, 280, 300, 310, 311, 340, 350, 355, 360,
                           370, 380, 381, 382, 383, 384, 385, 390, 395, 410, 415, 420, 435, 440, 445, 450, 460, 465,
                           480, 490, 500, 510, 520, 530, 540, 550, 600, 610, 800, 810, 820, 830, 840, 850, 860, 870,
                           880, 890, 900, 1010, 1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1100, 1110};
    const QString dir = test::shippedBinDir() + "/Hilfe/";
    for (int n : numbers) {
        QFile f(dir + QString::number(n) + ".html");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n;
        const QString page = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(page.contains("<title>") && page.contains("lang=\"de\"")) << n;
    }
    // The loop finds a missing page and this count an extra one. A new page therefore needs its
    // number in the list, and a new number its page.
    EXPECT_EQ(QDir(dir).entryList({"*.html"}).size(), int(std::size(numbers)));
}
