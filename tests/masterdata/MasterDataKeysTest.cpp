// The master-data window worked by the keyboard alone: Tab reaches every page's fields in
// reading order and comes back, and a club's address is typed and stored without the mouse.
#include "MasterDataFixture.h"

#include "common/Controls.h"
#include "core/Global.h"
#include "masterdata/ui/TStammStart.h"
#include "platform/ui/EnterAsTab.h"

#include <QApplication>
#include <QGroupBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace vnx;

namespace {

class MasterDataKeys : public vnx::test::MasterDataTest {
protected:
    void TearDown() override
    {
        m_window.reset();
        m_mod.reset();
        MasterDataTest::TearDown();
    }
    ui::TStammStart& open()
    {
        m_mod = std::make_unique<TStammDatMod>();
        m_window = std::make_unique<ui::TStammStart>(*m_mod);
        ui::prepareForm(m_window.get());
        m_window->show();
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        return *m_window;
    }
    // The controls Tab stops on from the focus, one per press, until it is back at the start
    // or stands still.
    static QList<QWidget*> tabWalk(int most)
    {
        QList<QWidget*> seen;
        QWidget* start = QApplication::focusWidget();
        for (int i = 0; i < most; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            seen << now;
            if (now == start || (seen.size() > 1 && now == seen[seen.size() - 2]))
                break;
        }
        return seen;
    }
    static void typeKeys(const char* text) { QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(text)); }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(QApplication::focusWidget(), k, m); }

    std::unique_ptr<TStammDatMod> m_mod;
    std::unique_ptr<ui::TStammStart> m_window;
};

TEST_F(MasterDataKeys, TabReachesEveryFieldOfEveryPageInReadingOrder)
{
    addClub("1001", "FC Nord");
    addPlayer("P1", "Adler", "Max", "1001");
    addReferee("S1", "Berg");
    addDistrict("7", "Kreis Sieben", "1");
    exec("INSERT INTO Platz (PlNummer, PlBezeichnung) VALUES ('11', 'Sportplatz')");
    exec("INSERT INTO Adressen (AdrName) VALUES ('Adam')");
    exec("INSERT INTO Verband (VerbandNr, VERBAND) VALUES ('1', 'Verband Eins')");
    ui::TStammStart& w = open();
    auto* pages = vnx::test::child<QTabWidget>(&w, "PageControl1");
    for (int page = 0; page < 9; ++page) {
        SCOPED_TRACE(page);
        w.showPage(page);
        QWidget* start = vnx::test::child<QWidget>(&w, "btnEnde");
        start->setFocus(Qt::OtherFocusReason);
        const QList<QWidget*> walk = tabWalk(300);
        ASSERT_FALSE(walk.isEmpty());
        EXPECT_EQ(walk.last(), start) << "Tab stands still on " << qPrintable(walk.last()->objectName());

        // Every control of the page that Tab may stop on is reached (a radio group by its
        // checked button).
        QWidget* shown = pages->currentWidget();
        for (QWidget* c : shown->findChildren<QWidget*>()) {
            const bool stop = (c->focusPolicy() & Qt::TabFocus) && c->isVisible() && c->isEnabled() && !c->focusProxy()
                              && c->window() == &w && !c->objectName().isEmpty() && !c->objectName().startsWith(QLatin1String("qt_"));
            const auto* radio = qobject_cast<QAbstractButton*>(c);
            if (stop && !(radio && radio->autoExclusive() && !radio->isChecked()))
                EXPECT_TRUE(walk.contains(c)) << qPrintable(c->objectName()) << " not reached";
        }
        // Within a group the fields come top to bottom, left to right (a column beside the last
        // one after it), and a group is done before the next one begins.
        QList<QWidget*> groupsSeen;
        QWidget* previous = nullptr;
        for (QWidget* c : walk) {
            if (!shown->isAncestorOf(c))
                continue;
            QWidget* group = c->parentWidget();
            while (group != shown && !qobject_cast<QGroupBox*>(group))
                group = group->parentWidget();
            if (previous && previous->parentWidget() && group == groupsSeen.last()) {
                const QPoint a = previous->mapTo(&w, QPoint()), b = c->mapTo(&w, QPoint());
                EXPECT_TRUE(b.y() > a.y() + 3 || (std::abs(b.y() - a.y()) <= 3 && b.x() > a.x()) || b.x() >= a.x() + previous->width())
                    << qPrintable(previous->objectName()) << " before " << qPrintable(c->objectName());
            } else {
                EXPECT_FALSE(groupsSeen.contains(group)) << qPrintable(c->objectName()) << " comes back to its group";
                groupsSeen << group;
            }
            previous = c;
        }
    }
}

TEST_F(MasterDataKeys, ClubAddressTypedAndStoredByKeys)
{
    ui::TStammStart& w = open();
    w.showPage(0);
    vnx::test::child<QWidget>(&w, "btnNeu")->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "edVNr");
    typeKeys("4711");
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "edVereinName");
    typeKeys("SV Testdorf");
    for (int i = 0; i < 30 && QApplication::focusWidget()->objectName() != "edVName"; ++i)
        key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "edVName");
    typeKeys("Meier");
    key(Qt::Key_Return);
    typeKeys("Hans");
    key(Qt::Key_Return);
    typeKeys("Hauptstr. 1");
    key(Qt::Key_Tab);
    typeKeys("12345");
    key(Qt::Key_Tab);
    typeKeys("Testdorf");
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(clubField("4711", "VereinName"), "SV Testdorf");
    EXPECT_EQ(clubField("4711", "VName") + "|" + clubField("4711", "VVorname") + "|" + clubField("4711", "VStrasse") + "|"
                  + clubField("4711", "VPLZ") + "|" + clubField("4711", "VOrt"),
              "Meier|Hans|Hauptstr. 1|12345|Testdorf");
}

} // namespace
