/*
 * Drives the settings window the way a user would: the tests find its widgets by object name, edit
 * or click them, and then look at what changed outside the window. The effects checked are
 * Global(), MainContext(), the Ini row in the master database, Skin.txt, the application style
 * sheet and the recorded message boxes. The window takes its starting values from that shared
 * state, so a test sets the state first and constructs the window afterwards. No dialog is
 * executed; clicks run the handlers directly.
 */
#include "common/ProgramFolder.h"
#include "core/MainWindowLogic.h"
#include "core/ui/SkinData.h"
#include "core/ui/TfrmStandard.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

using namespace vnx;

class StandardWindow : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the folders in Global() are used from here on.
        ProgramFolderTest::SetUp();
        // The context outlives a single test and some tests set its SkinFileName, so it is put
        // back to defaults here.
        MainContext() = MainWindowContext{};
        copyShipped("Skin/mxskin24.skn");
        copyShipped("Skin/Rasen.skn");
        skin = std::make_unique<ui::SkinData>();
        // The window is never handed this object, yet a skin chosen in the window arrives here, so
        // it is set up before any window opens.
        skin->setSkinFile(Global().SkinDir + "mxskin24.skn");
        // This leaves Skin.txt with the skin's full path on the first line and "1", for the true,
        // on the second. SkinListAndItsChoice relies on exactly this content.
        writeSkinChoiceFile(Global().MasterDataDir, Global().SkinDir + "mxskin24.skn", true);
    }
    void TearDown() override
    {
        // The chooser is static, and one test installs a lambda that captures its locals by
        // reference. Clearing it keeps a later test from calling into variables that are gone.
        ui::TfrmStandard::setPictureChooser({});
        skin.reset();
        ProgramFolderTest::TearDown();
    }
    // Looks the widget up by object name and type, at any depth. ASSERT_TRUE cannot be used in a
    // function that returns a value, so a missing widget is reported by name and the null pointer
    // is still returned.
    template <class T>
    static T* child(QObject* w, const char* name)
    {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(c) << name;
        return c;
    }
    // Reads raw bytes, without text translation, so the "\r\n" line ends can be compared. A file
    // that cannot be opened counts as empty.
    QByteArray skinChoiceFile() const
    {
        QFile f(Global().MasterDataDir + "Skin.txt");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The number is bound as text, so "077" keeps its leading zero.
    void addClub(const QString& no, const QString& name)
    {
        db::exec(masterDb(), "INSERT INTO Vereine (VNr, VereinName) VALUES (?, ?)", {no, name});
    }

    // Lives from SetUp to TearDown and so outlasts the windows, which are locals of the test
    // bodies.
    std::unique_ptr<ui::SkinData> skin;
};

TEST_F(StandardWindow, ShowsTheSettingsAndStoresThemBack)
{
    GlobalContext& g = Global();
    // The numbers differ from one another, so a field shown in the wrong spin box would be
    // noticed.
    g.FairPlayRedPoints = 7;
    g.FairPlayYellowRedPoints = 4;
    g.FairPlayYellowPoints = 2;
    g.FairPlayTimePenaltyPoints = 1;
    g.YellowBanAfter = 5;
    g.YellowBanCheck = true;
    g.YellowCountPerPlan = false;
    g.YellowRedBanCheck = true;
    g.YellowRedCountPerPlan = false;
    g.DefaultThreePoints = false;
    g.DefaultGoalDifference = true;
    // The number is the zero-based place in the alphabetical list of German states: 9 is
    // Nordrhein-Westfalen, and choosing Sachsen below gives 12.
    g.HolidayState = 9;
    g.DefaultColourFlag = true;

    ui::TfrmStandard w;
    EXPECT_EQ(w.windowTitle(), "VORNIX 4 PLUS - Standardeinstellungen");
    EXPECT_EQ(child<QSpinBox>(&w, "edFairPlayRot")->value(), 7);
    EXPECT_EQ(child<QSpinBox>(&w, "edFairPlayGR")->value(), 4);
    EXPECT_EQ(child<QSpinBox>(&w, "edGelbSperre")->value(), 5);
    EXPECT_TRUE(child<QCheckBox>(&w, "chkGelbSperre")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&w, "chkGelbStaffel")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(&w, "chkTitelleiste")->isChecked());
    EXPECT_EQ(child<QComboBox>(&w, "cmbPunkteWertung")->currentText(), "Zweipunktewertung");
    EXPECT_EQ(child<QComboBox>(&w, "cmbTorWertung")->currentText(), "Tordifferenz");
    EXPECT_EQ(child<QComboBox>(&w, "cmbBundesland")->currentText(), "Nordrhein-Westfalen");

    child<QSpinBox>(&w, "edFairPlayZeit")->setValue(3);
    child<QCheckBox>(&w, "chkGelbRotStaffel")->setChecked(true);
    // Index 0 turns three points on and index 1 of the next box turns goal difference off, so both
    // flags flip against the values set above.
    child<QComboBox>(&w, "cmbPunkteWertung")->setCurrentIndex(0);
    child<QComboBox>(&w, "cmbTorWertung")->setCurrentIndex(1);
    child<QComboBox>(&w, "cmbBundesland")->setCurrentText("Sachsen");
    // click() runs the save handler before it returns, so the result can be read at once.
    child<QPushButton>(&w, "btnSpeichern")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(g.FairPlayTimePenaltyPoints, 3);
    EXPECT_TRUE(g.YellowRedCountPerPlan);
    EXPECT_TRUE(g.DefaultThreePoints);
    EXPECT_FALSE(g.DefaultGoalDifference);
    EXPECT_EQ(g.HolidayState, 12);
    // Set to true above and not edited through a widget of its own, yet false after saving.
    // StandardFarbe in the row below agrees with it.
    EXPECT_FALSE(g.DefaultColourFlag);
    EXPECT_TRUE(box().shown.empty());
    // The whole settings row is written.
    QSqlQuery row = db::exec(masterDb(), "SELECT StandardFairplayZeit, StandardGelbRotStaffel, StandardDreiPunkte, "
                                         "StandardTorDifferenz, Bundesland, StandardFarbe, StandardFairplayRot FROM Ini");
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toInt(), 3);
    EXPECT_EQ(row.value(1).toInt(), 1);
    EXPECT_EQ(row.value(2).toInt(), 1);
    EXPECT_EQ(row.value(3).toInt(), 0);
    EXPECT_EQ(row.value(4).toInt(), 12);
    EXPECT_EQ(row.value(5).toInt(), 0);
    // Not edited in the window: the 7 comes from Global() and shows that untouched settings are
    // written too.
    EXPECT_EQ(row.value(6).toInt(), 7);
}

TEST_F(StandardWindow, OwnClubListStartsWithNoClub)
{
    addClub("120", "SV Beispiel");
    addClub("077", "Ahlener SG");
    addClub("301", "Zeller FC");
    addClub("302", "\u00D6dinger SV");
    addClub("303", "Oberhausen 09");
    // Holds the club's number; the box shows the name that belongs to it.
    Global().HighlightClubNo = "120";
    {
        ui::TfrmStandard w;
        auto* cmb = child<QComboBox>(&w, "cmbEigenerVerein");
        QStringList items;
        // "kein Verein" stands outside the sorting, at index 0. "keine Zuordnung" is not added by
        // this test but is a club row already in the table, and it sorts without regard to case,
        // between "Ahlener SG" and "Oberhausen 09".
        for (int i = 0; i < cmb->count(); ++i)
            items << cmb->itemText(i);
        // By name in German order: an umlaut sorts with its vowel, not after z.
        EXPECT_EQ(items, QStringList({"kein Verein", "Ahlener SG", "keine Zuordnung", "Oberhausen 09", QString::fromUtf8("\u00D6dinger SV"),
                                      "SV Beispiel", "Zeller FC"}));
        EXPECT_EQ(cmb->currentText(), "SV Beispiel");
        cmb->setCurrentIndex(0);
        child<QPushButton>(&w, "btnSpeichern")->click();
        // Choosing no club is stored as "0", not as an empty text.
        EXPECT_EQ(Global().HighlightClubNo, "0");
        EXPECT_EQ(db::scalar(masterDb(), "SELECT StandardEigenerVerein FROM Ini").toString(), "0");
    }
    // A club number no club carries any more opens on "kein Verein".
    Global().HighlightClubNo = "999";
    ui::TfrmStandard w;
    EXPECT_EQ(child<QComboBox>(&w, "cmbEigenerVerein")->currentText(), "kein Verein");
}

TEST_F(StandardWindow, SkinListAndItsChoice)
{
    // Created before the window opens, so that it is in the folder when the list is filled.
    QFile empty(Global().SkinDir + "Leer.skn");
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    MainContext().SkinFileName = "mxskin24.skn";
    ui::TfrmStandard w;
    auto* cmb = child<QComboBox>(&w, "cmbSkin");
    QStringList items;
    for (int i = 0; i < cmb->count(); ++i)
        items << cmb->itemText(i);
    // Capitals come before small letters here, unlike in the club list, so "Rasen.skn" precedes
    // "mxskin24.skn".
    EXPECT_EQ(items, QStringList({"Rasen.skn", "mxskin24.skn"})); // the empty file is not offered
    EXPECT_EQ(cmb->currentText(), "mxskin24.skn");
    EXPECT_EQ(child<QLabel>(&w, "Label1")->text(), Global().SkinDir + "mxskin24.skn");

    // Choosing applies at once; "beenden" keeps the look for this run but not for the next start.
    const QString before = qApp->styleSheet();
    cmb->setCurrentIndex(0);
    // Qt sends activated() only for a user's choice, not for setCurrentIndex(), so the test has to
    // emit it.
    Q_EMIT cmb->activated(0);
    EXPECT_EQ(skin->skinFile(), Global().SkinDir + "Rasen.skn");
    EXPECT_NE(qApp->styleSheet(), before);
    EXPECT_EQ(Global().SkinHeaderColor, skin->headerColor());
    EXPECT_EQ(child<QLabel>(&w, "Label1")->text(), Global().SkinDir + "Rasen.skn");
    child<QPushButton>(&w, "btnEnde")->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    // Still the content SetUp wrote: neither the choice nor closing the window touched the file.
    EXPECT_EQ(skinChoiceFile(), (Global().SkinDir + "mxskin24.skn\r\n1\r\n").toUtf8());
    EXPECT_EQ(MainContext().SkinFileName, "mxskin24.skn");
}

TEST_F(StandardWindow, SavingWritesTheChosenSkinForTheNextStart)
{
    MainContext().SkinFileName = "mxskin24.skn";
    ui::TfrmStandard w;
    auto* cmb = child<QComboBox>(&w, "cmbSkin");
    cmb->setCurrentIndex(cmb->findText("Rasen.skn"));
    Q_EMIT cmb->activated(cmb->currentIndex());
    child<QCheckBox>(&w, "chkTitelleiste")->setChecked(false);
    child<QPushButton>(&w, "btnSpeichern")->click();
    // The full path goes into the file, while SkinFileName keeps the bare name. The cleared box
    // gives the "0" on the second line.
    EXPECT_EQ(skinChoiceFile(), (Global().SkinDir + "Rasen.skn\r\n0\r\n").toUtf8());
    EXPECT_EQ(MainContext().SkinFileName, "Rasen.skn");
    EXPECT_FALSE(MainContext().SkinOffTitleBar);
}

TEST_F(StandardWindow, TitleBarBoxSaysItWaitsForTheNextStart)
{
    ui::TfrmStandard w;
    auto* chk = child<QCheckBox>(&w, "chkTitelleiste");
    // The second click restores the first state, and the message still appears again.
    chk->click();
    chk->click();
    ASSERT_EQ(box().shown.size(), 2u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Information);
    EXPECT_EQ(box().shown[0].text, QString::fromUtf8("Die Änderung wird beim nächsten Programmstart übernommen !"));
    EXPECT_EQ(box().shown[0].title, "Design");
}

TEST_F(StandardWindow, BackgroundPictureIsKeptAtOnce)
{
    copyShipped("Hintergrund.jpg");
    const QString picture = Global().ProgramDir + "Hintergrund.jpg";
    QString askedIn;
    // Stands in for the file dialog: it records the folder it was opened in and answers with the
    // picture.
    ui::TfrmStandard::setPictureChooser([&](QWidget*, const QString& folder, const QString& filter) {
        askedIn = folder;
        EXPECT_TRUE(filter.startsWith("Alle (*.gif *.jpg *.jpeg)"));
        return picture;
    });
    ui::TfrmStandard w;
    EXPECT_TRUE(child<QLabel>(&w, "Image1")->pixmap().isNull());
    child<QToolButton>(&w, "btnHGrund")->click();
    EXPECT_EQ(askedIn, Global().ProgramDir);
    EXPECT_EQ(Global().MainBackgroundPicture, picture);
    EXPECT_FALSE(child<QLabel>(&w, "Image1")->pixmap().isNull());
    // Leaving without saving does not undo the picture, since the tool button has already stored
    // it in Global() and in the Ini row.
    child<QPushButton>(&w, "btnEnde")->click(); // the picture stays chosen
    EXPECT_EQ(Global().MainBackgroundPicture, picture);
    EXPECT_EQ(db::scalar(masterDb(), "SELECT StandardHintergrundBild FROM Ini").toString(), picture);

    // A new window has to load the picture from the stored path.
    ui::TfrmStandard again;
    EXPECT_FALSE(child<QLabel>(&again, "Image1")->pixmap().isNull());
    child<QToolButton>(&again, "btnHBildLoeschen")->click();
    EXPECT_EQ(Global().MainBackgroundPicture, "");
    // Removing the picture leaves an empty text in Global() but NULL in the table.
    EXPECT_TRUE(db::scalar(masterDb(), "SELECT StandardHintergrundBild FROM Ini").isNull());
    EXPECT_TRUE(child<QLabel>(&again, "Image1")->pixmap().isNull());
}

TEST_F(StandardWindow, MissingPictureIsForgottenAtOpening)
{
    Global().MainBackgroundPicture = Global().ProgramDir + "weg.gif";
    // Constructing the window is enough to drop a path whose file does not exist; nothing is
    // clicked.
    ui::TfrmStandard w;
    EXPECT_EQ(Global().MainBackgroundPicture, "");
}

TEST_F(StandardWindow, UnwritableSkinFileKeepsTheWindowOpen)
{
    ui::TfrmStandard w;
    child<QComboBox>(&w, "cmbBundesland")->setCurrentIndex(0);
    // The file has to go first, because no folder can be created below an existing file.
    QFile::remove(Global().MasterDataDir + "Skin.txt");
    QDir().mkpath(Global().MasterDataDir + "Skin.txt/x"); // a folder in the file's place
    child<QPushButton>(&w, "btnSpeichern")->click();
    // One error box and no acceptance: the skin file is written after the settings, so its failure
    // leaves the Ini row already changed.
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(db::scalar(masterDb(), "SELECT Bundesland FROM Ini").toInt(), 0); // the settings were stored before
}
