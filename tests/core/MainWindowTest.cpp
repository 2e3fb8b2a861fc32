#include "MainWindowFixture.h"

#include "core/Routines.h"
#include "core/ui/SkinData.h"
#include "core/ui/THelpViewer.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/EnterAsTab.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QUrl>
#include <QTest>

using namespace vnx;
using vnx::test::MainWindowTest;
using ui::TForm1;
using ui::WindowOpeners;

namespace {

// Creates a missing parent folder and replaces an existing file. A failed ASSERT_TRUE leaves just
// this helper, not the calling test, though the failure is still recorded. The file is flushed and
// closed when f goes out of scope.
void touch(const QString& path, const QByteArray& content = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// Asks isHidden() and not isVisible(): a child of a window that was never shown is not visible,
// but it counts as hidden only after an explicit hide. Many tests here never call show().
bool shown(QWidget* w)
{
    return !w->isHidden();
}

} // namespace

TEST_F(MainWindowTest, CaptionNamesVersionAndDateOfTheProgramFile)
{
    // The program file has to exist before makeWindow(), since the title is checked straight after
    // construction.
    const QString program = programDir() + "VORNIX4PLUS";
    touch(program);
    {
        // setFileTime() works on an open file. The inner block closes it again, so the date is
        // settled before the window reads it.
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2021, 5, 3), QTime(10, 0)), QFileDevice::FileModificationTime));
    }
    auto w = makeWindow();
    const QString title = w->windowTitle();
    // The expected version comes from GetFileVersionString() itself, so the test checks how the
    // title is put together and not a particular number.
    EXPECT_TRUE(title.startsWith("VORNIX 4 PLUS - Version " + GetFileVersionString(program) + " vom ")) << title.toStdString();
    // QDate(2021, 5, 3) has to appear as 03.05.2021, with the day first and leading zeros.
    EXPECT_TRUE(title.endsWith(" vom 03.05.2021")) << title.toStdString();
}

TEST_F(MainWindowTest, GridMenuAndIndicatorsAreThere)
{
    auto w = makeWindow();
    const std::pair<const char*, const char*> buttons[] = {
        {"btnM1", "Staffel laden"},          {"btnM2", "Pokal laden"},         {"btnM3", "Spielplan erstellen"},
        {"btnM21", "Spielplan erstellen man."}, {"btnM27", "Urteile, Ordnungsgelder"}, {"btnM22", "VORNIX 4 beenden"},
        {"btnM25", "VORNIX 4 - Handbuch"},   {"btnM8", "Internetseiten erstellen"}};
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(child<QAbstractButton>(w.get(), name)->text(), QString::fromUtf8(caption)) << name;
    // The names run from btnM1 to btnM27 without a gap, and the grid relies on one common size for
    // all of them.
    for (int n = 1; n <= 27; ++n) {
        auto* b = child<QAbstractButton>(w.get(), QByteArray("btnM" + QByteArray::number(n)).constData());
        EXPECT_EQ(b->size(), QSize(125, 61)) << n;
    }
    // text() returns the ampersand that marks the shortcut letter, so it belongs to the expected
    // caption.
    EXPECT_EQ(child<QAction>(w.get(), "geladeneStaffellschen1")->text(), QString::fromUtf8("geladene Staffel / Pokalrunde &löschen"));
    EXPECT_EQ(child<QAction>(w.get(), "VORNIX3Hilfe1")->text(), "VORNIX 4 - Hilfe");
    // Counts the top-level entries of the menu bar, not the commands inside them.
    EXPECT_EQ(w->menuBar()->actions().size(), 9);
    // The indicators are hidden until the reminder runs.
    for (const char* k : {"K1", "K2", "K3", "K4", "K5", "K6", "lblStaff", "lblStamm", "lblKomplett"})
        EXPECT_FALSE(shown(child<QWidget>(w.get(), k))) << k;
    EXPECT_EQ(w->minimumSize(), QSize(800, 577));
}

TEST_F(MainWindowTest, StartAppliesTheChosenSkin)
{
    auto w = makeWindow();
    // Building the window must raise no message when the skin file is found.
    EXPECT_TRUE(box().shown.empty());
    auto* skin = w->findChild<ui::SkinData*>("SkinData1");
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->skinFile(), Global().SkinDir + "mxskin24.skn");
    EXPECT_TRUE(qApp->styleSheet().contains("rgb(213, 213, 255)"));
    // Kept off the title bar: the menu bar stays in the standard look, headings take the desktop's colours.
    EXPECT_FALSE(qApp->styleSheet().contains("QMenuBar"));
    // With the skin kept off the title bar, the caption colour comes from the active highlight
    // colour of the palette, while the header colour still comes from the skin.
    EXPECT_EQ(Global().CaptionColor, QApplication::palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(Global().SkinHeaderColor, skin->headerColor());
}

TEST_F(MainWindowTest, SkinOnTheTitleBarTakesItsCaptionColours)
{
    copyShipped("Skin/Rasen.skn");
    // The first line of Skin.txt is a path, the second a switch: 0 puts the skin on the title bar.
    // Only the file name of the path counts, so /woanders/Skin/Rasen.skn is looked for as
    // Rasen.skn in SkinDir.
    touch(Global().MasterDataDir + "Skin.txt", "/woanders/Skin/Rasen.skn\r\n0\r\n");
    auto w = makeWindow();
    auto* skin = w->skinData();
    EXPECT_EQ(skin->skinFile(), Global().SkinDir + "Rasen.skn");
    // The menu bar rule appears in the style sheet just when the skin covers the title bar; the
    // test before this one checks its absence.
    EXPECT_TRUE(qApp->styleSheet().contains("QMenuBar"));
    EXPECT_EQ(Global().CaptionColor, skin->captionColor());
    EXPECT_EQ(Global().CaptionFontColor, skin->captionTextColor());
    EXPECT_FALSE(MainContext().SkinOffTitleBar);
}

TEST_F(MainWindowTest, MissingSkinFileIsReportedAndTheStartGoesOn)
{
    // A Windows path with backslashes has to be cut down to Verloren.skn on any platform. This
    // file is never copied to SkinDir, so the lookup fails.
    touch(Global().MasterDataDir + "Skin.txt", "C:\\VORNIX\\Skin\\Verloren.skn\r\n1\r\n");
    auto w = makeWindow();
    // The fatal size check comes first, because indexing shown[0] in an empty list would be
    // undefined behaviour.
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(box().shown[0].title, "VORNIX 4 PLUS - Design");
    EXPECT_EQ(box().shown[0].text,
              "Die angegebene Design-Datei\n\n" + Global().SkinDir +
                  "Verloren.skn\n\nkonnte nicht gefunden werden.\n\n"
                  "Wählen Sie mit \"Optionen - Standardeinstellungen\" eine neue Design-Datei.\n\n"
                  "Ohne Angabe einer gültigen Design-Datei ist die Bildschirmdarstellung von VORNIX 4 PLUS "
                  "möglicherweise nicht korrekt.\n");
    EXPECT_FALSE(w->skinData()->isActive());
    // The file still names the skin for the next start, now in this installation's folder.
    QFile f(Global().MasterDataDir + "Skin.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The folder is replaced, but the second line keeps its 1 and both lines keep their CRLF
    // endings.
    EXPECT_EQ(f.readAll(), (Global().SkinDir + "Verloren.skn\r\n1\r\n").toUtf8());
}

TEST_F(MainWindowTest, StatusLabelsFollowTheLoadedPlan)
{
    // The last argument is the kind of plan: S for a division, P for a cup round. The returned
    // number identifies the plan in the later calls.
    const int division = addPlan("Kreisliga A", "2023/2024", "S");
    const int empty = addPlan("Kreisliga B", "2023/2024", "S");
    const int cup = addPlan("Kreispokal 1. Runde", "2024/2025", "P");
    // One match without a result is enough for the division to count as loaded. The other two
    // plans get no match on purpose.
    addMatch(division, 1, -1, -1);
    auto w = makeWindow();

    // The labels are filled by activation(), so it has to run after each change of plan before
    // they are read.
    w->activation();
    EXPECT_EQ(labelText(w.get(), "StaffelLabel"), "keine Staffel / Pokalrunde geladen");
    EXPECT_EQ(labelText(w.get(), "SaisonLabel"), "");

    loadPlan(division);
    w->activation();
    EXPECT_EQ(labelText(w.get(), "StaffelLabel"), "Kreisliga A");
    EXPECT_EQ(labelText(w.get(), "SaisonLabel"), "Spielzeit 2023/2024");
    // The caption of btnM11 depends on the kind of plan: a division has tables as well as results,
    // a cup round has results alone.
    EXPECT_EQ(child<QAbstractButton>(w.get(), "btnM11")->text(), "Ergebnisse / Tabellen");

    // A division without matches counts as not loaded, every time; the settings row keeps it.
    loadPlan(empty);
    // The second pass shows that the rejection is repeatable and does not depend on what the first
    // activation left behind.
    for (int run = 0; run < 2; ++run) {
        w->activation();
        EXPECT_EQ(labelText(w.get(), "StaffelLabel"), "keine Staffel / Pokalrunde geladen");
        EXPECT_EQ(labelText(w.get(), "SaisonLabel"), "");
        EXPECT_EQ(Global().CurrentPlanID, 0);
        // The context drops to 0 while the Ini row still holds the number of the empty plan, so a
        // rejected plan is not forgotten for good.
        EXPECT_EQ(db::scalar(masterDb(), "SELECT StaffelPlanID FROM Ini").toInt(), empty);
        loadPlan(empty); // the context as the settings row gives it back
    }

    // A cup round without matches stays shown.
    loadPlan(cup);
    w->activation();
    EXPECT_EQ(labelText(w.get(), "StaffelLabel"), "Kreispokal 1. Runde");
    EXPECT_EQ(labelText(w.get(), "SaisonLabel"), "Spielzeit 2024/2025");
    EXPECT_EQ(child<QAbstractButton>(w.get(), "btnM11")->text(), "Ergebnisse");
    // In contrast to the empty division above, the plan number survives the activation.
    EXPECT_EQ(Global().CurrentPlanID, cup);
}

TEST_F(MainWindowTest, BackupReminderShowsAndHidesEachKind)
{
    auto w = makeWindow();
    // Taken once, so that the stored dates and the expected text are computed from the same day.
    const QDate today = QDate::currentDate();
    // Tests the limit from both sides: a backup 30 days old is still recent enough, one 31 days
    // old brings the reminder. The full backup gets a text that is no date, which counts as no
    // backup at all.
    Global().LastPlanBackupDate = today.addDays(-30).toString("dd.MM.yyyy");
    Global().LastMasterBackupDate = today.addDays(-31).toString("dd.MM.yyyy");
    Global().LastFullBackupDate = "kein Datum";
    // Called directly, so the dates set above are judged without the rest of an activation.
    w->SicherungPruefen();
    // Each kind has two indicators and one label that switch together: K1, K2 and lblStaff for the
    // divisions, K3, K4 and lblStamm for the master data, K5, K6 and lblKomplett for the full
    // backup.
    for (const char* k : {"K1", "K2", "lblStaff"})
        EXPECT_FALSE(shown(child<QWidget>(w.get(), k))) << k;
    for (const char* k : {"K3", "K4", "lblStamm", "K5", "K6", "lblKomplett"})
        EXPECT_TRUE(shown(child<QWidget>(w.get(), k))) << k;
    EXPECT_EQ(labelText(w.get(), "lblStamm"),
              "Letzte Datensicherung der Stammdaten am " + today.addDays(-31).toString("dd.MM.yyyy") + " !");
    EXPECT_EQ(labelText(w.get(), "lblKomplett"), "Keine Komplettsicherung vorhanden !");

    // After a backup the next reminder hides the kind again.
    Global().LastMasterBackupDate = today.toString("dd.MM.yyyy");
    // The method has to hide as well as show, otherwise a reminder once raised would stay until
    // the window is built again.
    w->SicherungPruefen();
    EXPECT_FALSE(shown(child<QWidget>(w.get(), "lblStamm")));
    EXPECT_FALSE(shown(child<QWidget>(w.get(), "K3")));
}

// A backup made in the backup window hides its reminder as soon as that window closes; the
// other kinds stay reminded.
TEST_F(MainWindowTest, BackupReminderFollowsABackupWhenItsWindowCloses)
{
    auto w = makeWindow();
    w->show();
    w->activation();
    // Without a visible reminder at this point, the check that it disappears would prove nothing.
    ASSERT_TRUE(shown(child<QWidget>(w.get(), "lblStamm")));
    // Runs while the backup window is open and operates it like a user. A failed ASSERT_EQ in here
    // ends the lambda alone, not the test.
    onOpen = [this](QDialog* d) {
        ASSERT_EQ(d->objectName(), "TSicherStart");
        // The answer has to be queued before the click that raises the question.
        box().answer(Answer::Yes); // the same drive as the data
        child<QAbstractButton>(d, "btnStamm")->click();
        child<QAbstractButton>(d, "btnSicherungAusfuehren")->click();
    };
    child<QAction>(w.get(), "Datensicherung1")->trigger();
    // By now the backup window has closed again, so the checks below see the state after the main
    // window's follow-up work.
    ASSERT_EQ(opened, QStringList{"TSicherStart"});
    EXPECT_EQ(box().texts().last(), "Die Datensicherung wurde erfolgreich durchgeführt !");
    for (const char* k : {"K3", "K4", "lblStamm"})
        EXPECT_FALSE(shown(child<QWidget>(w.get(), k))) << k;
    // Only the master data were backed up, so the reminders of the other two kinds must survive
    // the refresh.
    for (const char* k : {"K1", "lblStaff", "K5", "lblKomplett"})
        EXPECT_TRUE(shown(child<QWidget>(w.get(), k))) << k;
}

TEST_F(MainWindowTest, ActivationRunsAfterEveryWindowItOpened)
{
    provide(&WindowOpeners::TEDienst, "TEDienst");
    auto w = makeWindow();
    // Sets the starting point, so that the later label can only come from a further activation.
    w->activation();
    EXPECT_EQ(labelText(w.get(), "StaffelLabel"), "keine Staffel / Pokalrunde geladen");
    // The window loads a plan while it is open; the main window shows it afterwards.
    const int p = addPlan("Bezirksliga", "2023/2024", "S");
    // The result 2:0 is stored with an empty result text, which is what the check of ErgText below
    // looks at.
    addMatch(p, 1, 2, 0, "");
    // Imitates a window that changes the loaded plan. The test calls no activation() afterwards;
    // the click itself has to lead to it.
    onOpen = [&](QDialog*) { loadPlan(p); };
    child<QAbstractButton>(w.get(), "btnM13")->click();
    EXPECT_EQ(opened, QStringList{"TEDienst"});
    EXPECT_EQ(labelText(w.get(), "StaffelLabel"), "Bezirksliga");
    // The activation reads no table to repair it: a result text missing is left as it is.
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT ErgText FROM Spielplan").toString(), "");
    EXPECT_TRUE(shown(child<QWidget>(w.get(), "lblStaff")));
}

TEST_F(MainWindowTest, BoxDuringActivationDoesNotStartItAgain)
{
    auto w = makeWindow();
    // screenWidth is a replaceable function, so a small screen can be simulated. 640 is below the
    // limit and forces the message during activation.
    w->screenWidth = [] { return 640; };
    // A box that activates the window again, as a focus change could.
    class Reentering : public ScriptedDialogs {
    public:
        // Not owned; it must be set before the first box is shown, because show() uses it without
        // a check.
        ui::TForm1* window = nullptr;
        Answer show(MsgKind k, const QString& t, Buttons b, Answer d, const QString& title) override
        {
            // The message is recorded before the nested call, so a second box from a repeated
            // activation would raise the count of shown messages.
            const Answer a = ScriptedDialogs::show(k, t, b, d, title);
            window->activation();
            return a;
        }
    } boxes;
    boxes.window = w.get();
    // From here on messages go to a local object.
    setDialogs(&boxes);
    w->activation();
    // The shared dialogs are put back before any fatal check. An early return would otherwise
    // leave a pointer to boxes after its lifetime has ended.
    setDialogs(&box());
    // Exactly one message means the nested activation() returned without doing the width check
    // again.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "VORNIX Version 4.0");
    EXPECT_TRUE(w->terminationRequested());
}

TEST_F(MainWindowTest, ScreenWidthOf800IsEnough)
{
    // Both sides of the limit: 799 asks for termination, 800 does not.
    for (int width : {799, 800}) {
        // A new window for each width, because a termination once requested belongs to the window
        // and would spoil the second pass.
        auto w = makeWindow();
        w->screenWidth = [width] { return width; };
        // Drops what building the window may have shown, so that only messages of the activation
        // are counted.
        box().clear();
        w->activation();
        EXPECT_EQ(w->terminationRequested(), width < 800) << width;
        if (width < 800) {
            ASSERT_EQ(box().shown.size(), 1u);
            EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
            // The wording is fixed and names 640 * 480 here too, although the simulated width is
            // 799.
            EXPECT_EQ(box().shown[0].text,
                      "Sie haben eine Bildschirmauflösung von 640 * 480 Punkten eingestellt.\n"
                      "VORNIX 4 wurde für eine Bildschirmauflösung von mindestens 800 * 600 Punkten entwickelt.\n"
                      "Ändern Sie die Einstellungen und starten Sie VORNIX neu!");
            // The rest of the activation still ran.
            EXPECT_EQ(labelText(w.get(), "StaffelLabel"), "keine Staffel / Pokalrunde geladen");
        } else {
            EXPECT_TRUE(box().shown.empty());
        }
    }
}

TEST_F(MainWindowTest, ActivationCleansUpAndForgetsAMissingPicture)
{
    // A reference to the shared context and not a copy, so its folders are the ones the window
    // works with.
    const GlobalContext& g = Global();
    // A leftover list that the activation has to delete; down.gif is the opposite case, a program
    // file it has to provide in HtmlDir.
    touch(g.TempFilesDir + "Test.CSV");
    touch(g.ProgramDir + "down.gif", "pfeil");
    auto w = makeWindow();
    // The settings row and the context name the picture, whichever the activation reads.
    auto setPicture = [&](const QString& file) {
        db::exec(masterDb(), "UPDATE Ini SET StandardHintergrundBild = ?", {file});
        Global().MainBackgroundPicture = file;
    };
    // This file is never created, so the activation meets a name without a picture behind it.
    setPicture(g.ProgramDir + "weg.jpg");
    w->activation();
    EXPECT_FALSE(QFileInfo::exists(g.TempFilesDir + "Test.CSV"));
    EXPECT_TRUE(QFileInfo::exists(g.HtmlDir + "down.gif"));
    // The missing picture is removed from both places: the context gets an empty string and the
    // settings row a NULL. If one of them kept the name, it could come back.
    EXPECT_EQ(Global().MainBackgroundPicture, "");
    EXPECT_TRUE(db::scalar(masterDb(), "SELECT StandardHintergrundBild FROM Ini").isNull());
    EXPECT_TRUE(child<QLabel>(w.get(), "Image1")->pixmap().isNull());

    copyShipped("Hintergrund.jpg");
    // The same window then has to take up a picture that does exist, without being built again.
    setPicture(g.ProgramDir + "Hintergrund.jpg");
    w->activation();
    EXPECT_EQ(child<QLabel>(w.get(), "Image1")->pixmap().size(), QSize(260, 170));
}

TEST_F(MainWindowTest, BackgroundPictureStaysBehindLabelsAndReminder)
{
    // A picture larger than the window covers all of it.
    QImage big(3000, 2000, QImage::Format_RGB32);
    big.fill(Qt::darkGreen);
    const QString file = Global().ProgramDir + "gross.png";
    ASSERT_TRUE(big.save(file));
    db::exec(masterDb(), "UPDATE Ini SET StandardHintergrundBild = ?", {file});
    const int p = addPlan("Kreisliga", "2023/2024", "S");
    // A division needs a match to stay loaded; without it SaisonLabel would be empty and
    // StaffelLabel would show the text for no plan.
    addMatch(p, 1, -1, -1);
    loadPlan(p);
    auto w = makeWindow();
    w->show();
    w->activation();
    QWidget* central = w->centralWidget();
    for (const char* name : {"StaffelLabel", "SaisonLabel", "lblStaff", "K1", "btnM1"}) {
        auto* c = child<QWidget>(w.get(), name);
        ASSERT_FALSE(c->isHidden()) << name;
        // childAt() returns the topmost child at a point, so a picture lying in front would be
        // returned in place of the control. geometry() is relative to the parent, which is why the
        // controls have to be direct children of the central widget.
        EXPECT_EQ(central->childAt(c->geometry().center()), c) << name;
    }
}

TEST_F(MainWindowTest, CommandsOfMissingWindowsAreDisabled)
{
    // An empty opener means the window does not exist in this program, and the activation has to
    // disable the commands that lead to it.
    ui::windowOpeners().TBerichtStart = {};
    ui::windowOpeners().TSRAnsetzung = {};
    auto w = makeWindow();
    w->activation();
    // btnM14 depends on TBerichtStart, as the end of this test shows. btnM12 is off here in any
    // case, because no division is loaded.
    for (const char* b : {"btnM12", "btnM14", "btnM20"})
        EXPECT_FALSE(child<QWidget>(w.get(), b)->isEnabled()) << b;
    // These stay enabled although no plan is loaded; those that need one report it when they are
    // used.
    for (const char* b : {"btnM1", "btnM2", "btnM3", "btnM4", "btnM6", "btnM9", "btnM11", "btnM19", "btnM21", "btnM22", "btnM23", "btnM25", "btnM26"})
        EXPECT_TRUE(child<QWidget>(w.get(), b)->isEnabled()) << b;
    for (const char* a : {"Standardeinstellungen1", "PasswortschutzfrStammdaten1", "InfozuVORNIX31",
                          "geladeneStaffellschen1", "beenden1", "Ansetzungsschlssel1", "VereinsStaffelPokaldatenndern1",
                          "erstellenmanuell1", "SpielerausStammdatenbenehmen1", "SpielerausStaffelbernehmen1",
                          "Saisonwechsel1", "SpielerStammdatenprfen1", "Datensicherung1"})
        EXPECT_TRUE(child<QAction>(w.get(), a)->isEnabled()) << a;
    EXPECT_FALSE(child<QAction>(w.get(), "Spielplanexportieren1")->isEnabled());

    // The opener is added after the window was built. The next activation has to notice it, so the
    // states are worked out anew and not fixed at the start.
    provide(&WindowOpeners::TBerichtStart, "TBerichtStart");
    w->activation();
    EXPECT_TRUE(child<QWidget>(w.get(), "btnM14")->isEnabled());
}

TEST_F(MainWindowTest, CoreWindowsOpenFromTheirCommands)
{
    const int p = addPlan("Kreisliga", "2023/2024", "S");
    // Gives the division four clubs in slots 1 to 4, so the window for removing a club has rows to
    // work on.
    for (int slot = 1; slot <= 4; ++slot)
        db::exec(divisionDb(), "INSERT INTO StVereine (PlanID, StaffNr, StammNr, Name) VALUES (?, ?, '0', ?)",
                 {p, slot, QString("Verein %1").arg(slot)});
    // Without a match the division would be dropped at activation and the command for removing a
    // club would stay disabled.
    addMatch(p, 1, -1, -1);
    loadPlan(p);
    auto w = makeWindow();
    w->activation();
    box().clear();
    // Every opened window has to be a child of the one main window that TForm1::Form1() returns.
    onOpen = [](QDialog* d) { EXPECT_EQ(d->parentWidget(), TForm1::Form1()); };
    for (const char* b : {"btnM1", "btnM2", "btnM6"})
        child<QAbstractButton>(w.get(), b)->click();
    for (const char* a : {"VereinausgeladenerStaffellschen1", "PasswortschutzfrStammdaten1", "Standardeinstellungen1",
                          "InfozuVORNIX31"})
        child<QAction>(w.get(), a)->trigger();
    // btnM1 and btnM2 share one loading window, which is why it appears twice. The order is that
    // of the two loops, buttons before actions.
    EXPECT_EQ(opened, QStringList({"TFrmStaffelLaden", "TFrmStaffelLaden", "TStammStart", "TFrmVereinLoesch",
                                   "TPasswort", "TfrmStandard", "TAboutBox"}));
}

TEST_F(MainWindowTest, CommandsThatNeedAPlanSayNoneIsLoaded)
{
    // Pairs a control with a pointer to the opener it uses; nullptr marks the delete command,
    // which opens no window of its own.
    struct Cmd {
        const char* control;
        ui::WindowFactory WindowOpeners::*window;
    };
    const Cmd cmds[] = {
        {"btnM4", &WindowOpeners::TPBStart},           {"btnM5", &WindowOpeners::TDruck},
        {"drucken1", &WindowOpeners::TDruck},          {"btnM8", &WindowOpeners::TInet},
        {"btnM11", &WindowOpeners::TStartErgTab},      {"btnM15", &WindowOpeners::TMeldeStart},
        {"SpielerausStammdatenbenehmen1", &WindowOpeners::TFrmStamm},
        {"SpielerausStaffelbernehmen1", &WindowOpeners::TSpielerAusStaffel},
        {"geladeneStaffellschen1", nullptr},
    };
    for (const Cmd& c : cmds)
        if (c.window)
            provide(c.window, c.control);
    auto w = makeWindow();
    w->activation();
    for (const Cmd& c : cmds) {
        box().clear();
        // The table mixes button and action names; findChild() returns null for an action, which
        // then is triggered instead of clicked.
        if (auto* b = w->findChild<QAbstractButton*>(c.control))
            b->click();
        else
            child<QAction>(w.get(), c.control)->trigger();
        // One message per command: the plan check has to stop the command before any second
        // message or window.
        ASSERT_EQ(box().shown.size(), 1u) << c.control;
        EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
        EXPECT_EQ(box().shown[0].text, "Keine Staffel geladen") << c.control;
        EXPECT_EQ(box().shown[0].title, "VORNIX 4 PLUS");
    }
    // Checked once after the loop, so a single window opened by any of the commands fails the
    // test.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(MainWindowTest, PlanCommandsOpenTheWindowOfThePlansKind)
{
    provide(&WindowOpeners::TStartErgTab, "TStartErgTab");
    provide(&WindowOpeners::TPokal_Ergebnisse, "TPokal_Ergebnisse");
    provide(&WindowOpeners::TPBNamen, "TPBNamen");
    provide(&WindowOpeners::TPokalNamen, "TPokalNamen");
    const int division = addPlan("Kreisliga", "2023/2024", "S");
    const int cup = addPlan("Pokal", "2023/2024", "P");
    addMatch(division, 1, -1, -1);
    auto w = makeWindow();

    // Without a plan this command has its own wording and title, unlike the common message of the
    // other plan commands.
    child<QAction>(w.get(), "VereinsStaffelPokaldatenndern1")->trigger();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Keine Staffel oder Pokalwettbewerb geladen !");
    EXPECT_EQ(box().shown[0].title, QString::fromUtf8("Daten ändern"));

    // Division first, then cup, in one window: the choice has to follow the plan loaded at the
    // time of the click.
    for (int plan : {division, cup}) {
        loadPlan(plan);
        w->activation();
        // Set as if left over from an editor. It has to be false once both commands have run, or
        // it would still affect the next window.
        Global().PlanDataFromEditor = true;
        child<QAbstractButton>(w.get(), "btnM11")->click();
        child<QAction>(w.get(), "VereinsStaffelPokaldatenndern1")->trigger();
        EXPECT_FALSE(Global().PlanDataFromEditor);
    }
    // Two windows per pass: results and names for the division, then their cup counterparts.
    EXPECT_EQ(opened, QStringList({"TStartErgTab", "TPBNamen", "TPokal_Ergebnisse", "TPokalNamen"}));
}

TEST_F(MainWindowTest, EditorsHandOverToEachOther)
{
    ui::windowOpeners().TPBStart = [](QWidget* p) {
        Global().SwitchToCupEditor = true;
        auto* d = new QDialog(p);
        d->setObjectName("TPBStart");
        return d;
    };
    provide(&WindowOpeners::TPokalBearbStart, "TPokalBearbStart");
    // A loaded division is needed, since btnM4 otherwise reports that none is loaded and opens
    // nothing.
    const int division = addPlan("Kreisliga", "2023/2024", "S");
    addMatch(division, 1, -1, -1);
    loadPlan(division);
    auto w = makeWindow();
    w->activation();
    child<QAbstractButton>(w.get(), "btnM4")->click();
    // A single click opens both windows, the second one after the first has raised the flag.
    EXPECT_EQ(opened, QStringList({"TPBStart", "TPokalBearbStart"}));
    // The flag has to be used up by the switch; if it stayed set, the next editor would hand over
    // without being asked.
    EXPECT_FALSE(Global().SwitchToCupEditor);
}

TEST_F(MainWindowTest, MatchReportsNeedAResult)
{
    provide(&WindowOpeners::TBerichtStart, "TBerichtStart");
    const int p = addPlan("Kreisliga", "2023/2024", "S");
    // Two matches whose negative goal values, -1 and -3, both do not count as a result, so the
    // plan has matches but nothing to report on.
    addMatch(p, 1, -1, -1);
    addMatch(p, 2, -3, -3);
    loadPlan(p);
    auto w = makeWindow();
    w->activation();
    box().clear();
    child<QAbstractButton>(w.get(), "btnM14")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, QString::fromUtf8("Es wurden noch keine Ergebnisse erfaßt.\nKeine Spielberichtserfassung möglich !!!"));
    EXPECT_EQ(box().shown[0].title, "Spielberichte");
    EXPECT_TRUE(opened.isEmpty());

    // 0 and -7 do count as a result. The click follows without another activation, so the matches
    // are looked up at the time of the command.
    addMatch(p, 3, 0, -7);
    box().clear();
    child<QAbstractButton>(w.get(), "btnM14")->click();
    EXPECT_TRUE(box().shown.empty());
    EXPECT_EQ(opened, QStringList{"TBerichtStart"});
}

TEST_F(MainWindowTest, LoadCommandsNeedTheDivisionFolder)
{
    provide(&WindowOpeners::TFrmStaffelLaden, "TFrmStaffelLaden");
    auto w = makeWindow();
    w->activation();
    child<QAbstractButton>(w.get(), "btnM1")->click();
    // The kind is left in the context for the loading window, which both commands share; it is the
    // one thing that tells them apart.
    EXPECT_EQ(Global().PlanKindToLoad, "S");
    child<QAction>(w.get(), "Pokalrundeladen1")->trigger();
    EXPECT_EQ(Global().PlanKindToLoad, "P");
    EXPECT_EQ(opened, QStringList({"TFrmStaffelLaden", "TFrmStaffelLaden"}));

    // Connections are closed first, because open database files can keep the folder from being
    // deleted on some platforms.
    db::closeAllConnections();
    ASSERT_TRUE(QDir(Global().DivisionDataDir).removeRecursively());
    // Both commands give the same message but each under its own title, so the title has to come
    // from the command.
    for (const auto& [control, title] : {std::pair{"btnM1", "Staffel laden"}, std::pair{"btnM2", "Pokalrunde laden"}}) {
        box().clear();
        child<QAbstractButton>(w.get(), control)->click();
        ASSERT_EQ(box().shown.size(), 1u);
        EXPECT_EQ(box().shown[0].text, QString::fromUtf8("Es wurden noch keine Spielpläne erstellt !"));
        EXPECT_EQ(box().shown[0].title, title);
    }
    // Still the two windows from the first half: a missing folder stops the command before the
    // loading window.
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(MainWindowTest, CreatingAPlanNeedsThePairingKeys)
{
    provide(&WindowOpeners::TErstellenStart, "TErstellenStart");
    // A club without a name, left for the command to clear away; the last check of this test looks
    // for it.
    db::exec(masterDb(), "INSERT INTO Vereine (VNr, VereinName) VALUES ('77', NULL)");
    auto w = makeWindow();
    w->activation();
    // The start makes the key tables; here the key database has gone missing since.
    db::closeAllConnections();
    // Removes the whole database file and not just a table, so the check has to cope with a
    // database that is not there.
    ASSERT_TRUE(QFile::remove(db::databaseFile(Global().PairingKeyDir)));
    child<QAbstractButton>(w.get(), "btnM3")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, QString::fromUtf8("Es wurden keine Ansetzungsschlüssel gefunden !\n\n"
                                                     "Die Erstellung von Spielplänen ist nicht möglich\n\n"
                                                     "Eine Neu-Installation des Programms ist erforderlich.\n"));
    EXPECT_EQ(box().shown[0].title, "Spielplan erstellen");
    EXPECT_TRUE(opened.isEmpty());

    // Opening the connection creates the database again. A SchlID table without any rows is
    // already enough to pass the check.
    db::exec(db::connection(Global().PairingKeyDir), "CREATE TABLE SchlID (Nr INTEGER)");
    child<QAbstractButton>(w.get(), "btnM3")->click();
    EXPECT_EQ(opened, QStringList{"TErstellenStart"});
    // The nameless club has to be gone by the time the window for creating plans has opened.
    EXPECT_EQ(db::scalar(masterDb(), "SELECT COUNT(*) FROM Vereine WHERE VNr = '77'").toInt(), 0);
}

TEST_F(MainWindowTest, MasterDataWindowIsNotOpenedTwice)
{
    // Observes the module without keeping it alive, so expired() tells exactly when the last owner
    // let go.
    std::weak_ptr<void> module;
    bool moduleAliveInWindow = false;
    // This opener also receives a shared pointer by reference and fills it. The caller owns the
    // module through it and has to hold it as long as the window is open.
    ui::windowOpeners().TStammStart = [&module](QWidget* parent, std::shared_ptr<void>& m) {
        m = std::make_shared<int>(1);
        module = m;
        auto* d = new QDialog(parent);
        d->setObjectName("TStammStart");
        return d;
    };
    // These two states exist only while the window is open, so they have to be read from inside
    // it.
    onOpen = [&](QDialog*) {
        moduleAliveInWindow = !module.expired();
        EXPECT_TRUE(MainContext().MasterDataWindowOpen);
    };
    auto w = makeWindow();
    w->activation();
    child<QAbstractButton>(w.get(), "btnM6")->click();
    EXPECT_EQ(opened, QStringList{"TStammStart"});
    EXPECT_TRUE(moduleAliveInWindow);
    // Once the window has closed the module must be released, and the open flag below must be
    // cleared with it.
    EXPECT_TRUE(module.expired());
    EXPECT_FALSE(MainContext().MasterDataWindowOpen);

    // Pretends the window is open already. The command must then open no second one, but it still
    // resets the flag, so the following call would open it again.
    MainContext().MasterDataWindowOpen = true;
    child<QAction>(w.get(), "Stammdatenverwaltung1")->trigger();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_FALSE(MainContext().MasterDataWindowOpen);
}

TEST_F(MainWindowTest, ResultsPrintAndClubRemovalNeedALoadedDivision)
{
    provide(&WindowOpeners::TErgTabDruck, "TErgTabDruck");
    provide(&WindowOpeners::TFrmVereinLoesch, "TFrmVereinLoesch");
    const int division = addPlan("Kreisliga", "2023/2024", "S");
    const int cup = addPlan("Pokal", "2023/2024", "P");
    addMatch(division, 1, -1, -1);
    auto w = makeWindow();
    // Plan 0 stands for no plan loaded.
    struct Case {
        int plan;
        bool enabled;
    };
    // The case without a plan has to come first, because nothing in the loop unloads a plan again.
    // The cup is loaded and shown, yet both commands stay disabled for it.
    for (const Case c : {Case{0, false}, Case{division, true}, Case{cup, false}}) {
        if (c.plan)
            loadPlan(c.plan);
        w->activation();
        EXPECT_EQ(child<QWidget>(w.get(), "btnM12")->isEnabled(), c.enabled) << c.plan;
        EXPECT_EQ(child<QAction>(w.get(), "VereinausgeladenerStaffellschen1")->isEnabled(), c.enabled) << c.plan;
    }
}

TEST_F(MainWindowTest, InternetUpdateClearsOldListsAndWarnsFirst)
{
    provide(&WindowOpeners::TIUpdate, "TIUpdate");
    // Two old lists that must not be mistaken for newly fetched ones when the update window works.
    touch(Global().TempFilesDir + "Test_VNX.CSV");
    touch(Global().TempFilesDir + "Update.CSV");
    auto w = makeWindow();
    // Triggered without an activation, so the files are removed on the way of the command itself.
    child<QAction>(w.get(), "InternetUpdatesinstallieren1")->trigger();
    EXPECT_FALSE(QFileInfo::exists(Global().TempFilesDir + "Test_VNX.CSV"));
    EXPECT_FALSE(QFileInfo::exists(Global().TempFilesDir + "Update.CSV"));
    // The message is a plain warning and needs no scripted answer; the window opens after it.
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(box().shown[0].title, "Internet-Updates installieren");
    EXPECT_EQ(opened, QStringList{"TIUpdate"});
}

TEST_F(MainWindowTest, ClosingDeletesTheExchangeLeftovers)
{
    touch(Global().TempFilesDir + "TEST.CSV");
    touch(Global().TempFilesDir + "Test_VNX.CSV");
    // The test calls no activation() here, so its clean-up is not what removes the files.
    auto w = makeWindow();
    // close() returns true when the window accepts the close event, so nothing may hold it back.
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(QFileInfo::exists(Global().TempFilesDir + "TEST.CSV"));
    EXPECT_FALSE(QFileInfo::exists(Global().TempFilesDir + "Test_VNX.CSV"));
}

// Right after the start the first command has the focus, so F1 shows the main window's topic
// and Enter loads a division.
TEST_F(MainWindowTest, FirstButtonHasTheFocusAtStart)
{
    // Topic 1 is the page F1 asks for below.
    copyShipped("Hilfe/1.html");
    // The help bridge and the Enter handling both have to be in place before the first key is
    // sent.
    THelpViewer::installHelpBridge(qApp);
    ui::installEnterKeys();
    provide(&WindowOpeners::TFrmStaffelLaden, "TFrmStaffelLaden");
    auto w = makeWindow();
    w->show();
    QApplication::setActiveWindow(w.get());
    // Activation by the window system is asynchronous, and there is no focus widget until the
    // window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus->objectName(), "btnM1");
    QTest::keyClick(focus, Qt::Key_F1);
    ASSERT_TRUE(THelpViewer::instance());
    EXPECT_EQ(THelpViewer::instance()->currentTopic(), 1);
    // Removes the viewer opened by F1, so that Enter is tried with the main window alone.
    delete THelpViewer::instance();
    // Sent to the same button as F1; Enter has to act like a click on it.
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_EQ(opened, QStringList{"TFrmStaffelLaden"});
}

// The manual is built into bin/ and opened through the desktop; without it the user is told.
TEST_F(MainWindowTest, ManualOpensThroughTheDesktopOrIsReportedMissing)
{
    // Looks at the shipped file first: it must begin with the PDF signature and be larger than
    // 10000 bytes, so an empty placeholder would fail.
    QFile shipped(test::shippedBinDir() + "/VORNIX4PLUS_Handbuch.PDF");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    EXPECT_TRUE(shipped.read(5) == "%PDF-");
    EXPECT_GT(shipped.size(), 10000);

    QList<QUrl> calls;
    // Replaces the desktop with a recorder that reports success, so no viewer starts during the
    // test.
    ui::setDesktopOpener([&calls](const QUrl& url) {
        calls << url;
        return true;
    });
    auto w = makeWindow();
    // The program folder of the test holds no manual yet, so the command must report the full path
    // and must not call the desktop.
    child<QAbstractButton>(w.get(), "btnM25")->click();
    EXPECT_TRUE(calls.isEmpty());
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    EXPECT_EQ(box().shown[0].title, "VORNIX 4 - Handbuch");
    EXPECT_EQ(box().shown[0].text, "Das Handbuch\n\n" + Global().ProgramDir + "VORNIX4PLUS_Handbuch.PDF\n\nwurde nicht gefunden.");

    box().clear();
    copyShipped("VORNIX4PLUS_Handbuch.PDF");
    // The same window now finds the copied file, so the lookup happens at the click and not at the
    // start.
    child<QAbstractButton>(w.get(), "btnM25")->click();
    // The recorder refers to the local list calls, so it is taken out before that list ends its
    // life.
    ui::setDesktopOpener({});
    EXPECT_EQ(calls, QList<QUrl>{QUrl::fromLocalFile(Global().ProgramDir + "VORNIX4PLUS_Handbuch.PDF")});
    EXPECT_TRUE(box().shown.empty());
}

TEST_F(MainWindowTest, AboutBoxOpensFromTheHelpMenu)
{
    auto w = makeWindow();
    // The labels are read while the box is open, since the dialog cannot be relied on after it has
    // closed.
    onOpen = [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Info");
        EXPECT_EQ(d->findChild<QLabel*>("ProductName")->text(), "VORNIX PLUS");
        EXPECT_EQ(d->findChild<QLabel*>("Version")->text(),
                  GetFileVersionString(Global().ProgramDir + QLatin1String(kProgramFileName)));
    };
    child<QAction>(w.get(), "InfozuVORNIX31")->trigger();
    EXPECT_EQ(opened, QStringList{"TAboutBox"});
}

// --- Deleting the loaded plan ---

class DeleteLoadedPlan : public MainWindowTest {
protected:
    // One row of the plan in every plan table, and in the all-time and withdrawn tables.
    void fillPlan(int plan)
    {
        // A table name cannot be bound as an SQL parameter, so it is put into the text from the
        // fixed list; the plan number is bound.
        for (const char* t : planTables)
            db::exec(divisionDb(), QString("INSERT INTO %1 (PlanID) VALUES (?)").arg(t), {plan});
    }
    // Takes a snapshot of one plan as row counts by table name, so that a whole state can be
    // compared with one EXPECT_EQ.
    QMap<QString, int> countsOf(int plan)
    {
        QMap<QString, int> n;
        for (const char* t : planTables)
            n[t] = db::scalar(divisionDb(), QString("SELECT COUNT(*) FROM %1 WHERE PlanID = ?").arg(t), {plan}).toInt();
        // The PlanID table names its key IDNr, so it is counted separately. Its row comes from
        // addPlan() and not from fillPlan().
        n["PlanID"] = db::scalar(divisionDb(), "SELECT COUNT(*) FROM PlanID WHERE IDNr = ?", {plan}).toInt();
        return n;
    }
    // The last two, Ewig and VAbgemeldet, keep their rows when a plan is deleted; the other
    // seventeen are emptied for it.
    static constexpr const char* planTables[] = {
        "Spielplan", "StVereine", "StSpieler", "Termine", "Anforderung", "Bericht", "GelbSperren", "GRSperren", "PSpielFrei",
        "Sperren", "Urteile", "Verlegungen", "WertText", "Auswechslungen", "Fairverein", "Torschuetzen", "Tabellen",
        "Ewig", "VAbgemeldet"};
};

TEST_F(DeleteLoadedPlan, AsksFirstAndNoChangesNothing)
{
    const int p = addPlan("Kreisliga Süd", "2023/2024", "S");
    // Its row in Spielplan also serves as the match without which the division would not count as
    // loaded.
    fillPlan(p);
    loadPlan(p);
    auto w = makeWindow();
    w->activation();
    const auto before = countsOf(p);
    box().clear();
    box().answer(Answer::No);
    child<QAction>(w.get(), "geladeneStaffellschen1")->trigger();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Question);
    // No is the preset answer, so confirming the question by habit deletes nothing.
    EXPECT_EQ(box().shown[0].defaultAnswer, Answer::No);
    // The name is shown in capitals, umlauts included: Kreisliga Süd becomes KREISLIGA SÜD.
    EXPECT_EQ(box().shown[0].text, QString::fromUtf8("Soll die Staffel KREISLIGA SÜD wirklich gelöscht werden ?"));
    EXPECT_EQ(box().shown[0].title, QString::fromUtf8("Staffel löschen"));
    EXPECT_EQ(countsOf(p), before);
    EXPECT_EQ(Global().CurrentPlanID, p);
}

TEST_F(DeleteLoadedPlan, YesDeletesThePlanOnly)
{
    // A second plan with the same rows reveals any delete statement that does not limit itself to
    // the loaded plan.
    const int other = addPlan("Andere", "2023/2024", "S");
    const int p = addPlan("Pokal", "2023/2024", "P");
    fillPlan(other);
    fillPlan(p);
    loadPlan(p);
    auto w = makeWindow();
    w->activation();
    const auto otherBefore = countsOf(other);
    box().clear();
    box().answer(Answer::Yes);
    child<QAction>(w.get(), "geladeneStaffellschen1")->trigger();

    const auto after = countsOf(p);
    // The map includes PlanID, so the plan's own entry has to be gone as well. Ewig and
    // VAbgemeldet must still hold their one row.
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const bool kept = it.key() == "Ewig" || it.key() == "VAbgemeldet";
        EXPECT_EQ(it.value(), kept ? 1 : 0) << it.key().toStdString();
    }
    EXPECT_EQ(countsOf(other), otherBefore);
    EXPECT_EQ(Global().CurrentPlanID, 0);
    EXPECT_EQ(db::scalar(masterDb(), "SELECT StaffelPlanID FROM Ini").toInt(), 0); // none at the next start
    // The test calls no activation() after the command, so the labels have to be refreshed as part
    // of the deletion.
    EXPECT_EQ(labelText(w.get(), "StaffelLabel"), "keine Staffel / Pokalrunde geladen");
    EXPECT_EQ(labelText(w.get(), "SaisonLabel"), "");
    // The question comes first, then the notice of success. Both use the word for a cup round,
    // because the plan is of kind P.
    ASSERT_EQ(box().shown.size(), 2u);
    EXPECT_EQ(box().shown[0].text, QString::fromUtf8("Soll die Pokalrunde POKAL wirklich gelöscht werden ?"));
    EXPECT_EQ(box().shown[1].kind, MsgKind::Warning);
    EXPECT_EQ(box().shown[1].text,
              QString::fromUtf8("Die Pokalrunde POKAL wurde gelöscht !\n\nFühren Sie eine Komprimierung der Staffeldaten durch !"));
    EXPECT_EQ(box().shown[1].title, QString::fromUtf8("Pokalrunde löschen"));
    EXPECT_FALSE(child<QAction>(w.get(), "VereinausgeladenerStaffellschen1")->isEnabled());
}

TEST_F(DeleteLoadedPlan, AFailureLeavesEveryTableAsItWas)
{
    const int p = addPlan("Kreisliga", "2023/2024", "S");
    fillPlan(p);
    loadPlan(p);
    auto w = makeWindow();
    w->activation();
    const auto before = countsOf(p);
    // The last table refuses, after the others have been emptied.
    db::exec(divisionDb(), "CREATE TRIGGER gesperrt BEFORE DELETE ON Tabellen BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    box().clear();
    // Yes lets the deletion start, so the failure comes from the database and not from the user.
    box().answer(Answer::Yes);
    child<QAction>(w.get(), "geladeneStaffellschen1")->trigger();
    // RAISE(ABORT) undoes just the failing statement. The rows of the tables emptied before it can
    // only be back if all deletions run in one transaction that is rolled back.
    EXPECT_EQ(countsOf(p), before);
    // The plan also has to stay loaded and shown, since its data still exist.
    EXPECT_EQ(Global().CurrentPlanID, p);
    EXPECT_EQ(labelText(w.get(), "StaffelLabel"), "Kreisliga");
    ASSERT_EQ(box().shown.size(), 2u);
    EXPECT_EQ(box().shown[1].kind, MsgKind::Error);
    // Only the beginning is compared, which leaves room for details of the error after it.
    EXPECT_TRUE(box().shown[1].text.startsWith(
        QString::fromUtf8("Die Staffel KREISLIGA konnte nicht gelöscht werden; die Daten sind unverändert.")));
}
