/*
 * Drives the quick entry window for clubs through its named controls and checks what it stores.
 * The fixture seeds associations, districts and a club, sets the own district and association in
 * Global(), and holds the window it opens. Global() has to be set before open(), because the
 * window takes its presets and its lock from there when built. A test then chooses, types or
 * clicks, and reads the result from the controls, the recorded messages or the Vereine table.
 */
#include "MasterDataFixture.h"

#include "common/Controls.h"
#include "core/Global.h"
#include "masterdata/ui/TNeuerVerein.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace vnx;
using vnx::test::MasterDataTest;
using vnx::ui::TNeuerVerein;

namespace {

class QuickEntry : public MasterDataTest {
protected:
    // The own district K2 belongs to V2 while the own association is V1, so a preset can be told
    // from an association that follows the district. K3 names V9, which gets no row in Verband
    // here.
    void SetUp() override
    {
        MasterDataTest::SetUp();
        exec("INSERT INTO Verband (VERBAND, VerbandNr) VALUES ('Nordverband', 'V1'), ('Ostverband', 'V2')");
        addDistrict("K1", "Zeller Kreis", "V1");
        addDistrict("K2", "Adlerkreis", "V2");
        addDistrict("K3", "Mittelkreis", "V9");
        addClub("A1", "Adler", true, false, "K1", "V1");
        Global().OwnDistrictNo = "K2";
        Global().OwnAssociationNo = "V1";
    }
    // The window goes first, while the fixture it works on is still set up.
    void TearDown() override
    {
        m_window.reset();
        MasterDataTest::TearDown();
    }
    // Replaces an earlier window, so pointers got from control() before this call are dead
    // afterwards.
    TNeuerVerein& open()
    {
        m_window = std::make_unique<TNeuerVerein>();
        return *m_window;
    }
    template <typename T = QWidget>
    T* control(const char* name)
    {
        return vnx::test::child<T>(m_window.get(), name);
    }
    QString shown(const char* box) { return control<QComboBox>(box)->currentText(); }
    // QComboBox emits activated for a user's choice, not for setCurrentIndex, so the signal is
    // sent by hand.
    void chooseDistrict(const QString& name)
    {
        auto* box = control<QComboBox>("cmbKreis");
        const int i = box->findText(name);
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    // setText alone does not count as finishing the input; the Return key does, as when a user
    // ends the number.
    void typeNumber(const QString& nr)
    {
        control<QLineEdit>("edVNr")->setText(nr);
        QTest::keyClick(control<QLineEdit>("edVNr"), Qt::Key_Return);
    }
    std::unique_ptr<TNeuerVerein> m_window;
};

} // namespace

TEST_F(QuickEntry, PresetsAndTheAssociationFollowingTheDistrict)
{
    open();
    auto* districts = control<QComboBox>("cmbKreis");
    ASSERT_EQ(districts->count(), 5); // with the district "0" of every folder
    EXPECT_EQ(districts->itemText(0), "");
    EXPECT_EQ(districts->itemText(1), "Adlerkreis");
    EXPECT_EQ(shown("cmbKreis"), "Adlerkreis");
    EXPECT_EQ(shown("cmbVerband"), "Nordverband");

    struct Case {
        const char* district;
        const char* association;
    };
    // Mittelkreis and the empty district have no known association to follow, and both come right
    // after Adlerkreis, so a leftover Ostverband would show.
    for (const Case c : {Case{"Adlerkreis", "Ostverband"}, Case{"Mittelkreis", "Nordverband"}, Case{"Zeller Kreis", "Nordverband"},
                         Case{"Adlerkreis", "Ostverband"}, Case{"", "Nordverband"}}) {
        chooseDistrict(c.district);
        EXPECT_EQ(shown("cmbVerband"), c.association) << c.district;
    }

    // Own numbers that match nothing: the empty district and the first association.
    Global().OwnDistrictNo = "K7";
    Global().OwnAssociationNo = "V7";
    open();
    EXPECT_EQ(control<QComboBox>("cmbKreis")->currentIndex(), 0);
    EXPECT_EQ(shown("cmbVerband"), "Nordverband");
}

TEST_F(QuickEntry, AnExistingNumberBlocksTheInputsUntilNewClub)
{
    open();
    // The stored number is A1: the lookup ignores case, and the message repeats the number as
    // typed.
    typeNumber("a1");
    EXPECT_EQ(box().texts(), QStringList{"Ein Verein mit der Nummer a1 ist in den Stammdaten bereits vorhanden !"});
    EXPECT_EQ(control<QLineEdit>("edVName")->text(), "Adler");
    EXPECT_EQ(shown("cmbKreis"), "Zeller Kreis");
    for (const char* w : {"edVNr", "edVName", "cmbKreis", "cmbVerband", "btnSpeichern"})
        EXPECT_FALSE(control<QWidget>(w)->isEnabled()) << w;
    control<QPushButton>("btnNeu")->click();
    for (const char* w : {"edVNr", "edVName", "cmbKreis", "cmbVerband", "btnSpeichern"})
        EXPECT_TRUE(control<QWidget>(w)->isEnabled()) << w;
    EXPECT_EQ(control<QLineEdit>("edVNr")->text(), "");
    EXPECT_EQ(count("Vereine"), 2);
}

// An empty form lets Tab pass round every control; a club begun wants its name before Tab leaves
// the name, but "beenden" by its key (Alt+B) still closes the window.
TEST_F(QuickEntry, TabAndEndLeaveTheNameField)
{
    const qint64 clubs = count("Vereine");
    TNeuerVerein& w = open();
    w.show();
    w.activateWindow();
    // focusWidget() is null until a window of the application is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(QApplication::focusWidget(), control("edVNr"));
    QStringList reached;
    // Seven controls take the focus, so the seventh Tab is back at edVNr, where the walk began.
    for (int i = 0; i < 10 && reached.size() < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(reached.size(), 7);
    EXPECT_TRUE(reached.contains("btnEnde"));
    EXPECT_EQ(reached.last(), "edVNr");
    EXPECT_TRUE(box().texts().isEmpty());

    // N9 begins a club, so the empty name now holds the focus back, which it did not during the
    // round above.
    QTest::keyClicks(control("edVNr"), "N9");
    QTest::keyClick(control("edVNr"), Qt::Key_Tab);
    QTest::keyClick(control("edVName"), Qt::Key_Tab);
    EXPECT_EQ(box().texts(), QStringList{"Geben Sie einen Vereinsnamen an !"});
    EXPECT_EQ(QApplication::focusWidget(), control("edVName"));
    // "beenden" by its key closes without a word about the name; nothing is stored.
    QTest::keyClick(control("edVName"), Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 2000));
    EXPECT_EQ(box().texts().size(), 1);
    EXPECT_EQ(count("Vereine"), clubs);
}

TEST_F(QuickEntry, TwoSavesStoreTwoClubsWithThePresetsBack)
{
    open();
    // The name is checked before the number. Birke then stays in the form and is used by the first
    // successful save.
    control<QPushButton>("btnSpeichern")->click();
    EXPECT_EQ(box().texts().last(), "Geben Sie einen Vereinsnamen an !");
    control<QLineEdit>("edVName")->setText("Birke");
    control<QPushButton>("btnSpeichern")->click();
    EXPECT_EQ(box().texts().last(), "Geben Sie eine Vereinsnummer an !");
    box().clear();

    control<QLineEdit>("edVNr")->setText(" B2 ");
    chooseDistrict("Mittelkreis");
    control<QPushButton>("btnSpeichern")->click();
    EXPECT_EQ(control<QLineEdit>("edVNr")->text(), "");
    // The preset shows K2 beside V1; choosing K2 by hand would have switched to Ostverband.
    EXPECT_EQ(shown("cmbKreis"), "Adlerkreis");
    EXPECT_EQ(shown("cmbVerband"), "Nordverband");
    control<QLineEdit>("edVNr")->setText("C3");
    control<QLineEdit>("edVName")->setText("Comet");
    control<QPushButton>("btnSpeichern")->click();
    EXPECT_TRUE(box().texts().isEmpty()) << "no confirmation";
    EXPECT_EQ(m_window->storedCount(), 2);
    // The blanks around B2 are trimmed, and the association stored is the one shown, V1, not the
    // V9 that K3 names.
    EXPECT_EQ(clubField("B2", "VereinName"), "Birke");
    EXPECT_EQ(clubField("B2", "VKreis"), "K3");
    EXPECT_EQ(clubField("B2", "VVerband"), "V1");
    EXPECT_EQ(clubField("C3", "VKreis"), "K2");
    EXPECT_EQ(clubField("C3", "Aktiv"), "1");
    EXPECT_EQ(clubField("C3", "SpielGem"), "0");
}

TEST_F(QuickEntry, TheClubsLockHoldsHere)
{
    Global().LockedMasterPages = 1;
    open();
    for (const char* w : {"edVNr", "edVName", "cmbKreis", "cmbVerband", "btnSpeichern", "btnNeu"})
        EXPECT_FALSE(control<QWidget>(w)->isEnabled()) << w;
    // isHidden() reports the label's own flag; isVisible() would be false in any case, as the
    // window is not shown.
    EXPECT_FALSE(control<QLabel>("lblGesperrt")->isHidden());
    EXPECT_TRUE(control<QWidget>("btnEnde")->isEnabled());
}
