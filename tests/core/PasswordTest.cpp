/*
 * Types into the two fields of the password window with simulated keys and checks which controls
 * unlock, what reaches the Ini row and how nine check boxes turn into lock bits. The fixture waits
 * for an active window first, since focus and key input depend on it; type() then fills both
 * fields and enter() sends the further key after which the confirmation is judged. Hash and bits
 * are held twice, in Global() and in the Ini row, so the tests look at both. The last test covers
 * the bit coding without a window.
 */
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "core/Global.h"
#include "core/MasterLock.h"
#include "core/PasswordHash.h"
#include "core/ui/TPasswort.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vnx;


namespace {

class Password : public test::ProgramFolderTest {
protected:
    std::unique_ptr<ui::TPasswort> open()
    {
        auto w = std::make_unique<ui::TPasswort>();
        w->show();
        w->activateWindow();
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }

    // The boxes are numbered from 1 to 9, while their bits count from 0: box 4 has the value 8.
    static QCheckBox* check(ui::TPasswort& w, int i) { return w.findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(i)); }

    // Every control that the password unlocks: both buttons and the nine boxes.
    static QList<bool> enabledStates(ui::TPasswort& w)
    {
        QList<bool> out{w.findChild<QPushButton*>("btnSpeichern")->isEnabled(), w.findChild<QPushButton*>("btnLoeschen")->isEnabled()};
        for (int i = 1; i <= 9; ++i)
            out << check(w, i)->isEnabled();
        return out;
    }
    // Not the opposite of allDisabled(): with some controls enabled and others not, both return
    // false.
    static bool allEnabled(ui::TPasswort& w) { return !enabledStates(w).contains(false); }
    static bool allDisabled(ui::TPasswort& w) { return !enabledStates(w).contains(true); }

    static void type(ui::TPasswort& w, const QString& password, const QString& confirmation)
    {
        auto* first = w.findChild<QLineEdit*>("edPasswort");
        auto* second = w.findChild<QLineEdit*>("edPasswort2");
        QTest::keyClicks(first, password);
        QTest::keyClick(first, Qt::Key_Return);
        // No key follows the confirmation, so its last character is still unjudged until enter()
        // is called.
        QTest::keyClicks(second, confirmation);
    }
    static void enter(ui::TPasswort& w) { QTest::keyClick(w.findChild<QLineEdit*>("edPasswort2"), Qt::Key_Return); }

    std::pair<QString, int> storedRow()
    {
        // IFNULL turns a missing password into an empty string, so the tests need not tell the two
        // apart.
        QSqlQuery q = db::exec(masterDb(), "SELECT IFNULL(Passwort, ''), PWWert FROM Ini");
        EXPECT_TRUE(q.next());
        return {q.value(0).toString(), q.value(1).toInt()};
    }

    void setStoredPassword(const QString& password, int bits)
    {
        // Context and row have to be set together, or the window would see two different
        // passwords.
        Global().MasterDataPasswordHash = HashPassword(password);
        Global().LockedMasterPages = bits;
        db::exec(masterDb(), "UPDATE Ini SET Passwort = ?, PWWert = ?", {Global().MasterDataPasswordHash, bits});
    }
};

TEST_F(Password, OpeningShowsTheStoredBitsWithEverythingDisabled)
{
    // 264 is 8 + 256, which are box 4 (Spieler) and box 9 (Kreise). It is set before open(),
    // because the boxes are filled on opening.
    Global().LockedMasterPages = 264;
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Passwortschutz für Stammdatenverwaltung");
    QStringList checked;
    for (int i = 1; i <= 9; ++i)
        if (check(*w, i)->isChecked())
            checked << check(*w, i)->text();
    EXPECT_EQ(checked, QStringList({"Spieler", "Kreise"}));
    EXPECT_TRUE(allDisabled(*w));
    EXPECT_EQ(w->findChild<QLineEdit*>("edPasswort")->maxLength(), 10);
    EXPECT_EQ(w->findChild<QLineEdit*>("edPasswort2")->echoMode(), QLineEdit::Password);
}

TEST_F(Password, TypedCharactersShowAsStarsWithAndWithoutASkin)
{
    // Tries the fields without and with a style sheet, as a skin might change how they are drawn;
    // displayText() gives the masked characters.
    for (const char* sheet : {"", "QLineEdit { background-color: #FFFFFF; border: 1px solid #6A6AC0; }"}) {
        qApp->setStyleSheet(QString::fromLatin1(sheet));
        auto w = open();
        type(*w, "abc", "abcd");
        EXPECT_EQ(w->findChild<QLineEdit*>("edPasswort")->displayText(), "***") << sheet;
        EXPECT_EQ(w->findChild<QLineEdit*>("edPasswort2")->displayText(), "****") << sheet;
    }
    // The style sheet belongs to the whole application and would otherwise reach later tests.
    qApp->setStyleSheet(QString());
}

TEST_F(Password, WithoutPasswordTheLastCharacterCountsAfterOneMoreKey)
{
    auto w = open();
    type(*w, "geheim", "geheim");
    EXPECT_TRUE(allDisabled(*w)) << "the confirmation's last character has not been judged yet";
    enter(*w);
    EXPECT_TRUE(allEnabled(*w));
    EXPECT_TRUE(w->findChild<QLineEdit*>("edPasswort")->hasFocus());
    // A difference afterwards disables nothing.
    QTest::keyClicks(w->findChild<QLineEdit*>("edPasswort2"), "xy");
    EXPECT_TRUE(allEnabled(*w));
}

TEST_F(Password, CheckedBoxesGiveTheLockBitsAndSavingStoresAHash)
{
    auto w = open();
    type(*w, "geheim", "geheim");
    enter(*w);
    check(*w, 4)->click(); // Spieler
    check(*w, 9)->click(); // Kreise
    // The context follows each click at once, 8 + 256 = 264, while the row waits for the save
    // button.
    EXPECT_EQ(Global().LockedMasterPages, 264);
    EXPECT_EQ(storedRow().second, 0) << "the row changes only on saving";

    w->findChild<QPushButton*>("btnSpeichern")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Information);
    EXPECT_EQ(box().shown[0].title, "Passwort speichern");
    EXPECT_EQ(box().shown[0].text, "Das Passwort wurde gespeichert.\nDie Sperre wurde für die markierten Stammdaten aktiviert.");
    const auto [stored, bits] = storedRow();
    // The plain password must not appear in the row, so it can only be checked through
    // VerifyPassword().
    EXPECT_FALSE(stored.contains("geheim"));
    EXPECT_TRUE(VerifyPassword("geheim", stored));
    EXPECT_EQ(stored, Global().MasterDataPasswordHash);
    EXPECT_EQ(bits, 264);

    // Closing saves the settings row and leaves the password and the bits as saved.
    w->reject();
    EXPECT_EQ(storedRow(), std::make_pair(stored, 264));
}

TEST_F(Password, WithPasswordOnlyThePasswordTypedTwiceUnlocks)
{
    setStoredPassword("richtig", 8);
    struct Case {
        const char* first;
        const char* second;
        bool unlocks;
    };
    // Two equal entries are not enough if they differ from the stored password, and a right first
    // entry fails with a wrong confirmation. Empty fields do not unlock either.
    const Case cases[] = {
        {"falsch", "falsch", false}, {"richtig", "richtix", false}, {"", "", false}, {"richtig", "richtig", true}};
    for (const Case& c : cases) {
        box().clear();
        // A new window for each case, because a window once unlocked stays so.
        auto w = open();
        type(*w, c.first, c.second);
        enter(*w);
        EXPECT_EQ(allEnabled(*w), c.unlocks) << c.first << "/" << c.second;
        EXPECT_EQ(allDisabled(*w), !c.unlocks) << c.first << "/" << c.second;
        EXPECT_TRUE(box().shown.empty());
    }
}

TEST_F(Password, DeletingClearsFieldsRowAndBoxes)
{
    setStoredPassword("richtig", 264);
    auto w = open();
    type(*w, "richtig", "richtig");
    enter(*w);
    // The delete button works only when unlocked, so the test stops here if that failed.
    ASSERT_TRUE(allEnabled(*w));
    w->findChild<QPushButton*>("btnLoeschen")->click();
    EXPECT_TRUE(w->findChild<QLineEdit*>("edPasswort")->text().isEmpty());
    EXPECT_TRUE(w->findChild<QLineEdit*>("edPasswort2")->text().isEmpty());
    EXPECT_TRUE(allDisabled(*w));
    for (int i = 1; i <= 9; ++i)
        EXPECT_FALSE(check(*w, i)->isChecked()) << i;
    // The row is cleared in the same step as the context checked below; an empty password with 0
    // bits means no protection.
    EXPECT_EQ(storedRow(), std::make_pair(QString(), 0));
    EXPECT_TRUE(Global().MasterDataPasswordHash.isEmpty());
    EXPECT_EQ(Global().LockedMasterPages, 0);
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "Passwort löschen");
    EXPECT_EQ(box().shown[0].text, "Das Passwort wurde gelöscht.\nDie Sperre wurde für alle Stammdaten aufgehoben.");
}

TEST(MasterDataLockBits, DecodeAndEncode)
{
    using Flags = std::array<bool, MasterDataLockBits::Count>;
    // Flag i has the value 2 to the power of i: 264 sets flags 3 and 8, and 511 is the sum of all
    // nine. Flags not listed are false.
    const std::pair<int, Flags> cases[] = {
        {0, {}},
        {1, {true}},
        {264, {false, false, false, true, false, false, false, false, true}},
        {511, {true, true, true, true, true, true, true, true, true}},
    };
    // Checks both directions with the same pairs, so decoding and encoding have to be exact
    // inverses for them.
    for (const auto& [value, flags] : cases) {
        EXPECT_EQ(MasterDataLockBits::decode(value), flags) << value;
        EXPECT_EQ(MasterDataLockBits::encode(flags), value) << value;
    }
    EXPECT_TRUE(MasterDataLockBits::isLocked(264, MasterDataLockBit::Spieler));
    EXPECT_TRUE(MasterDataLockBits::isLocked(264, MasterDataLockBit::Kreise));
    EXPECT_FALSE(MasterDataLockBits::isLocked(264, MasterDataLockBit::Vereine));
    EXPECT_EQ(MasterDataLockBits::caption(5), QString::fromUtf8("Plätze"));
}

} // namespace
