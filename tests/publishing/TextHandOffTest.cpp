// The hand-off to the word processor, its setup window and the position chart of the text
// module, through their controls.
#include "common/Controls.h"
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "core/Global.h"
#include "platform/db/Database.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "publishing/RtfWriter.h"
#include "publishing/WordProcessor.h"
#include "publishing/ui/TTextEinstell.h"
#include "publishing/ui/TTextEntwick.h"
#include "publishing/ui/TTxtMod.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

namespace vnx::test {
namespace {

// Drives the text module's windows by clicking their real controls, while programs started, files
// opened on the desktop and dialogs run modally go to hooks that only record them. A test seeds
// plans, builds a window, clicks, and then compares the recorded calls, the messages in box(), the
// written file and the database. startSucceeds, openSucceeds and onModal steer what the hooks
// answer; they are read at the moment of the call, so a test may change them between two clicks.
// The hooks live outside the fixture, so each test has to end with TearDown clearing them.
class TextHandOffTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Kept because the search test overwrites PATH for the whole process; TearDown puts this
        // value back even when a test stopped at a failed ASSERT.
        m_path = qgetenv("PATH");
        ui::setProgramStarter([this](const QString& program, const QStringList& args) {
            started.emplace_back(program, args);
            return startSucceeds;
        });
        ui::setDesktopOpener([this](const QUrl& url) {
            opened << url.toLocalFile();
            return openSucceeds;
        });
        ui::setModalRunner([this](QDialog* d) {
            modal << d->objectName();
            // Without an onModal the dialog is not run at all: its name is noted and 0, the value
            // of QDialog::Rejected, goes back to the caller.
            if (onModal)
                return onModal(d);
            return 0;
        });
    }
    // The starter, opener and modal hooks capture this, so they are replaced by empty functions
    // before the fixture object goes away.
    void TearDown() override
    {
        qputenv("PATH", m_path);
        qunsetenv("VNX_REPORT_DIR");
        ui::setProgramStarter({});
        ui::setDesktopOpener({});
        ui::setModalRunner({});
        // The choosers set by the tests hold references to local variables of the test body, which
        // are gone by now.
        ui::TTextEinstell::setProgramChooser({});
        ProgramFolderTest::TearDown();
    }
    // An executable (or not) file in a folder below the program folder.
    QString program(const QString& folder, const QString& name, bool executable = true)
    {
        // The folder name is appended directly, so programDir() has to end with a slash. Several
        // programs can share one folder, since mkpath accepts a folder that is already there.
        const QString dir = programDir() + folder;
        QDir().mkpath(dir);
        QFile f(dir + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexit 0\n");
        f.close();
        // The mode is set outright after closing instead of relying on the one the file was
        // created with, so executable = false really leaves a file without any execute bit.
        QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            p |= QFile::ExeOwner | QFile::ExeUser;
        f.setPermissions(p);
        return dir + "/" + name;
    }
    // Adds a division plan with its clubs and returns its number. The club names start with the
    // plan's name, as in "Altliga Verein 3", so a test can tell from a name which plan a list was
    // filled from.
    int plan(const QString& name, const QString& season, int clubs, int days)
    {
        insertRow(divisionDb(), "PlanID", {{"Bezeichnung", name}, {"Spielzeit", season}, {"PlanTyp", "S"}, {"StaffelTyp", "S"}, {"Vereine", clubs},
                                           {"Spieltage", days}, {"Dreipunkte", 1}, {"Tordifferenz", 1}});
        // The new plan has the highest number, so the number has to be read before another plan is
        // inserted.
        const int id = db::scalar(divisionDb(), "SELECT MAX(IDNr) FROM PlanID").toInt();
        for (int slot = 1; slot <= clubs; ++slot)
            insertRow(divisionDb(), "StVereine", {{"PlanID", id}, {"StaffNr", slot}, {"StammNr", QString::number(slot)}, {"Name", name + " Verein " + QString::number(slot)}});
        return id;
    }
    QString handOffFile() const { return programDir() + kHandOffFile; }

    // Program and argument list of each start, in call order; the desktop opener and the modal
    // runner fill the two lists below in the same way.
    std::vector<std::pair<QString, QStringList>> started;
    QStringList opened;
    QStringList modal;
    bool startSucceeds = true;
    bool openSucceeds = true;
    // Plays the user inside a modal dialog: it gets the dialog, clicks its controls and returns
    // the result the caller sees.
    std::function<int(QDialog*)> onModal;
    QByteArray m_path;
};

// Both ways of handing over are tried on one window: an ordinary program is started with the file
// as its argument, while xdg-open leads to the desktop opener.
TEST_F(TextHandOffTest, HandOffWritesTheDocumentAndStartsTheProgramWithOneArgument)
{
    plan("Kreisliga", "2026/2027", 2, 2);
    // The blanks in the folder name check that the path reaches the starter whole and is not split
    // into a program and arguments.
    const QString writer = program("mit Leer zeichen", "lowriter");
    Global().WordProcessorPath = writer;
    ui::TTxtMod w;
    EXPECT_EQ(child<QLabel>(&w, "lblTextverarbeitung")->text(), writer);
    child<QPushButton>(&w, "btnBezeichnung")->click();
    child<QToolButton>(&w, "btnTextverarbeitung")->click();
    ASSERT_EQ(started.size(), 1u) << box().texts().join("; ").toStdString();
    EXPECT_EQ(started[0].first, writer);
    EXPECT_EQ(started[0].second, QStringList{handOffFile()});
    QFile f(handOffFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file must hold exactly the bytes the writer gives for the document as it stands in the
    // window.
    EXPECT_EQ(f.readAll(), WriteRtf(*w.document()->document()).bytes);
    EXPECT_TRUE(box().shown.empty());

    // The desktop's opener goes through the desktop.
    Global().WordProcessorPath = program("bin", "xdg-open");
    child<QToolButton>(&w, "btnTextverarbeitung")->click();
    EXPECT_EQ(opened, QStringList{handOffFile()});
    // Still the one start from the first click, so the second hand-off took the other way. It also
    // shows that the program setting is read at the click, as the window was built before the
    // change.
    EXPECT_EQ(started.size(), 1u);

}

// Each case lets just one of the two ways fail and expects one error whose head fits that way. The
// hand-off file has to be there afterwards in both cases, because the message tells the user where
// to find it.
TEST_F(TextHandOffTest, AHandOffThatFailsSaysWhereTheFileLiesAndWhatToDo)
{
    plan("Kreisliga", "2026/2027", 2, 2);
    const QString writer = program("bin", "lowriter");
    const QString desktop = program("bin", "xdg-open");
    ui::TTxtMod w;
    child<QPushButton>(&w, "btnBezeichnung")->click();
    const QString folder = QDir::toNativeSeparators(QDir(programDir()).absolutePath());
    struct Case {
        QString program;
        bool startFails, openFails;
        QString head;
    };
    for (const Case& c : {Case{writer, true, false, "Die Textverarbeitung \"" + QDir::toNativeSeparators(writer) + "\" konnte nicht gestartet werden."},
                          Case{desktop, false, true, "Auf diesem Rechner ist kein Programm zum Öffnen von RTF-Dateien eingestellt."}}) {
        SCOPED_TRACE(c.program.toStdString());
        box().clear();
        Global().WordProcessorPath = c.program;
        startSucceeds = !c.startFails;
        openSucceeds = !c.openFails;
        // Both cases write the same file, so the one from the previous pass must go, or the check
        // for its existence would prove nothing.
        QFile::remove(handOffFile());
        child<QToolButton>(&w, "btnTextverarbeitung")->click();
        ASSERT_EQ(box().shown.size(), 1u);
        const QString text = box().shown[0].text;
        EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
        EXPECT_EQ(text, WordProcessorStartFailedText(c.program, handOffFile()));
        EXPECT_TRUE(text.startsWith(c.head)) << text.toStdString();
        // The line break after the folder pins that the folder ends its line in the message.
        // absolutePath() gives it without a closing slash.
        EXPECT_TRUE(text.contains("\"TEST.RTF\"") && text.contains(folder + "\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("Konfigurieren")) << text.toStdString();
        // The document is written all the same, for the user to open.
        EXPECT_TRUE(QFile::exists(handOffFile()));
    }
}

// Goes through the refusals in the order missing program, unusable program, unwritable file, and
// ends with a document that is handed over in spite of a warning. As long as the program is
// refused, no hand-off file may appear, so that check has to come before the writing.
TEST_F(TextHandOffTest, HandOffRefusesMissingOrWrongProgramsAndAnUnwritableFile)
{
    plan("Kreisliga", "2026/2027", 2, 2);
    const QString writer = program("bin", "lowriter");
    Global().WordProcessorPath = writer;
    ui::TTxtMod w;
    QFile::remove(writer); // gone after the opening
    child<QToolButton>(&w, "btnTextverarbeitung")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    EXPECT_EQ(box().shown[0].title, QStringLiteral("Textverarbeitung nicht gefunden"));
    EXPECT_EQ(box().shown[0].text, QStringLiteral("Die eingestellte Textverarbeitung wurde nicht gefunden!\n\nKonfigurieren Sie die Textverarbeitung neu !!!"));
    EXPECT_FALSE(QFile::exists(handOffFile()));

    // Two paths that exist but cannot be started: the folder "bin" itself, which program() has
    // already created, and a plain file without execute permission.
    for (const QString& wrong : {programDir() + "bin", program("bin", "nurText", false)}) {
        box().clear();
        Global().WordProcessorPath = wrong;
        child<QToolButton>(&w, "btnTextverarbeitung")->click();
        ASSERT_EQ(box().shown.size(), 1u) << wrong.toStdString();
        EXPECT_TRUE(box().shown[0].text.contains(QStringLiteral("kein ausführbares Programm"))) << box().shown[0].text.toStdString();
        EXPECT_FALSE(QFile::exists(handOffFile()));
    }

    // A folder where the file should go: a message naming the file, nothing started.
    box().clear();
    Global().WordProcessorPath = program("bin", "lowriter");
    // A folder with the file's own name makes opening it for writing fail, whatever rights the
    // test runs with.
    ASSERT_TRUE(QDir().mkpath(handOffFile()));
    child<QToolButton>(&w, "btnTextverarbeitung")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_TRUE(box().shown[0].text.contains(QStringLiteral("TEST.RTF"))) << box().shown[0].text.toStdString();
    EXPECT_TRUE(started.empty());

    // A picture without image data: a warning, the rest is handed over.
    QDir(handOffFile()).removeRecursively();
    box().clear();
    QTextCursor cur(w.document()->document());
    QTextImageFormat f;
    // No image is registered in the document under this name, so the writer finds nothing to
    // embed.
    f.setName("verloren.png");
    cur.insertImage(f);
    child<QToolButton>(&w, "btnTextverarbeitung")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(started.size(), 1u);
}

// Four usable programs lie in two folders. The expected order groups them by program and keeps the
// PATH order within a group: both xdg-open, a before b, then lowriter, and abiword last although
// its folder comes first.
TEST_F(TextHandOffTest, SearchListsThePathFoldersInOrder)
{
    const QString a = program("a", "abiword");
    const QString aOpen = program("a", "xdg-open");
    const QString bOpen = program("b", "xdg-open");
    const QString bWriter = program("b", "lowriter");
    program("b", "soffice", false);
    // The PATH also names a folder that does not exist and repeats the first one with a closing
    // slash; neither may add an entry, and the soffice without execute permission is left out too.
    qputenv("PATH", QFile::encodeName(programDir() + "a:" + programDir() + "gibtsnicht:" + programDir() + "b:" + programDir() + "a/"));
    ui::TTextEinstell w;
    EXPECT_EQ(child<QLabel>(&w, "lblPfad")->text(), QStringLiteral("keine"));
    EXPECT_FALSE(child<QPushButton>(&w, "btnTesten")->isEnabled());
    child<QPushButton>(&w, "btnSuchen")->click();
    auto* list = child<QListWidget>(&w, "lstErgebnis");
    QStringList paths, texts;
    for (int i = 0; i < list->count(); ++i) {
        // The path is taken from the item's data because the text can be a friendly name, as for
        // xdg-open.
        paths << list->item(i)->data(Qt::UserRole).toString();
        texts << list->item(i)->text();
    }
    EXPECT_EQ(paths, (QStringList{aOpen, bOpen, bWriter, a}));
    EXPECT_EQ(texts[0], QStringLiteral("Standardprogramm des Desktops (xdg-open)"));
    EXPECT_FALSE(child<QWidget>(&w, "pnlSuche")->isVisible());

    // Choosing a result by the keys alone, testing it with the shipped document.
    ui::prepareForm(&w);
    // The list needs to be laid out on screen, since the mouse click further down takes its point
    // from visualItemRect.
    w.show();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(w.selectedPath(), a);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(w.selectedPath(), bWriter);
    EXPECT_EQ(child<QLabel>(&w, "lblPfad")->text(), QDir::toNativeSeparators(bWriter));
    ASSERT_TRUE(child<QPushButton>(&w, "btnTesten")->isEnabled());
    child<QPushButton>(&w, "btnTesten")->click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], std::make_pair(bWriter, QStringList{programDir() + "ETEST.RTF"}));

    // A click, then the keys: the program highlighted is the one stored.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(w.selectedPath(), aOpen);
    // Down moves from row 0 to row 1, so saving must store bOpen and not the aOpen that was
    // clicked.
    QTest::keyClick(list, Qt::Key_Down);
    child<QPushButton>(&w, "btnSpeichern")->click();
    EXPECT_EQ(db::scalar(masterDb(), "SELECT StandardTextverarbeitung FROM Ini").toString(), bOpen);

    // With an empty PATH the new search must also remove the four results of the earlier one.
    qputenv("PATH", "");
    child<QPushButton>(&w, "btnSuchen")->click();
    EXPECT_EQ(list->count(), 0);
}

// Follows one setup window from "keine" to a stored program and then to a refused one. The window
// object is used on after it was closed, so the count of rejected() grows from 1 to 2.
TEST_F(TextHandOffTest, SavingManualChoiceAndTheCloseQuestion)
{
    QString told;
    // The second argument is the callback that hears of a saved path; it has to stay silent while
    // there is nothing to save.
    ui::TTextEinstell w(nullptr, [&told](const QString& p) { told = p; });
    QSignalSpy closed(&w, &QDialog::rejected);
    // "keine": nothing is stored.
    child<QPushButton>(&w, "btnSpeichern")->click();
    EXPECT_TRUE(db::scalar(masterDb(), "SELECT StandardTextverarbeitung FROM Ini").isNull());
    EXPECT_TRUE(told.isEmpty());

    // Closing while nothing is stored asks; Retry keeps the window, Cancel closes it.
    box().answer(Answer::Retry);
    child<QPushButton>(&w, "btnEnde")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].buttons, Buttons::RetryCancel);
    EXPECT_EQ(box().shown[0].title, QStringLiteral("Textverarbeitung konfigurieren"));
    EXPECT_TRUE(box().shown[0].text.startsWith(QStringLiteral("Es wurde kein Textverarbeitungsprogramm eingestellt.")));
    EXPECT_EQ(closed.count(), 0);
    box().answer(Answer::Cancel);
    child<QPushButton>(&w, "btnEnde")->click();
    EXPECT_EQ(closed.count(), 1);

    // The manual choice takes executables only.
    box().clear();
    QString pick = program("bin", "nurText", false);
    // The chooser reads pick by reference, so each later assignment decides what the next click on
    // btnManuell returns.
    ui::TTextEinstell::setProgramChooser([&pick](QWidget*, const QString& folder) {
        EXPECT_EQ(folder, QStringLiteral("/usr/bin"));
        return pick;
    });
    child<QPushButton>(&w, "btnManuell")->click();
    EXPECT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(w.selectedPath(), QStringLiteral("keine"));
    pick = program("mein programm", "abiword");
    child<QPushButton>(&w, "btnManuell")->click();
    EXPECT_EQ(w.selectedPath(), pick);
    child<QPushButton>(&w, "btnSpeichern")->click();
    EXPECT_EQ(db::scalar(masterDb(), "SELECT StandardTextverarbeitung FROM Ini").toString(), pick);
    EXPECT_EQ(told, pick);
    // Stored: closing asks nothing.
    box().clear();
    child<QPushButton>(&w, "btnEnde")->click();
    EXPECT_TRUE(box().shown.empty());
    EXPECT_EQ(closed.count(), 2);

    // A path longer than the field is refused, not cut.
    pick = program(QString(130, 'x'), "abiword");
    child<QPushButton>(&w, "btnManuell")->click();
    // Cleared after the choice, so that the single message counted below can only come from
    // saving.
    box().clear();
    child<QPushButton>(&w, "btnSpeichern")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_TRUE(box().shown[0].text.contains(QStringLiteral("120 Zeichen")));
    // The refused path must leave the earlier setting in force.
    EXPECT_EQ(Global().WordProcessorPath, programDir() + "mein programm/abiword");
}

// The setup window is not opened by the constructor but once the event loop runs after the first
// show; hiding and showing again must not bring it back.
TEST_F(TextHandOffTest, SetupOpensOnceAfterTheFirstShowWhileNothingIsStored)
{
    plan("Kreisliga", "2026/2027", 2, 2);
    {
        ui::TTxtMod w;
        EXPECT_TRUE(modal.isEmpty());
        w.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(modal, QStringList{"TTextEinstell"});
        w.hide();
        w.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(modal.size(), 1);
        // From the tool bar; saving there updates the word-processor line.
        const QString writer = program("bin", "abiword");
        // The dialog reports 0 although a program was saved in it, so the label has to be
        // refreshed without relying on an accepted result.
        onModal = [&writer](QDialog* d) {
            ui::TTextEinstell::setProgramChooser([&writer](QWidget*, const QString&) { return writer; });
            d->findChild<QPushButton*>("btnManuell")->click();
            d->findChild<QPushButton*>("btnSpeichern")->click();
            return 0;
        };
        child<QToolButton>(&w, "btnTextverarbeitungKonfig")->click();
        EXPECT_EQ(child<QLabel>(&w, "lblTextverarbeitung")->text(), writer);
    }
    // The second window is judged by a fresh list; the program stored through the first one is
    // what keeps the setup closed.
    modal.clear();
    onModal = {};
    ui::TTxtMod stored;
    stored.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(modal.isEmpty()); // a stored word processor: no setup
}

// Two plans exist and the loaded one is not the one picked in the window. The plans differ in
// season, club count and names, so any mix-up shows in the chart's lists, its matrix or the text.
TEST_F(TextHandOffTest, ChartOfThePassedPlanGoesIntoTheDocument)
{
    const int old = plan("Altliga", "2024/2025", 3, 4);
    const int loaded = plan("Kreisliga", "2026/2027", 2, 2);
    Global().CurrentPlanID = loaded;
    // Played up to day 2; a stored place on day 3 stays out.
    for (int day = 1; day <= 4; ++day)
        insertRow(divisionDb(), "Spielplan", {{"PlanID", old}, {"Spieltag", day}, {"SpielNr", day}, {"Verein1", 1}, {"Verein2", 2},
                                              {"ToreV1", day <= 2 ? 1 : -1}, {"ToreV2", day <= 2 ? 0 : -1}});
    for (int day = 1; day <= 3; ++day)
        for (int slot = 1; slot <= 3; ++slot)
            insertRow(divisionDb(), "Tabellen", {{"PlanID", old}, {"Spieltag", day}, {"Verein", slot}, {"Platz", slot}});

    ui::TTxtMod w;
    auto* saison = child<QComboBox>(&w, "SaisonCombo");
    saison->setCurrentIndex(saison->findText("2024/2025"));
    // setCurrentIndex does not emit activated(), the signal of a user's choice, so the handler is
    // called directly.
    w.SaisonComboClick();
    ASSERT_EQ(w.plan().planId, old);
    child<QPushButton>(&w, "btnBezeichnung")->click();
    // textCursor() returns a copy; moving it has no effect on the caret until it is set back.
    QTextCursor cur = w.document()->textCursor();
    cur.movePosition(QTextCursor::End);
    w.document()->setTextCursor(cur);
    int result = -1;
    onModal = [&](QDialog* d) {
        auto* chart = dynamic_cast<ui::TTextEntwick*>(d);
        EXPECT_TRUE(chart);
        // ASSERT_TRUE cannot be used here, because it leaves with a plain return and this lambda
        // returns an int.
        if (!chart)
            return 0;
        EXPECT_EQ(chart->property("helpContext").toInt(), 530);
        EXPECT_EQ(chart->plan().planId, old);
        EXPECT_EQ(child<QComboBox>(chart, "cmbVereine1")->count(), 3);
        EXPECT_EQ(child<QComboBox>(chart, "cmbVereine2")->itemText(2), QStringLiteral("Altliga Verein 3"));
        EXPECT_EQ(chart->matrix().lastPlayedDay, 2);
        // The first index is the club and the second the day: club 1 holds place 1 on day 2. On
        // day 3 a place is stored but nothing has been played, so the matrix gives 0.
        EXPECT_EQ(chart->matrix().at(1, 2), 1);
        EXPECT_EQ(chart->matrix().at(1, 3), 0);
        // Prints work as in the results entry.
        const QString out = programDir() + "Ausgabe";
        QDir().mkpath(out);
        // Sends the printed report into a folder of this test; TearDown removes the variable
        // again.
        qputenv("VNX_REPORT_DIR", QFile::encodeName(out));
        child<QPushButton>(chart, "btnDruck")->click();
        QProcess info;
        // The page count comes from the external pdfinfo. If that tool is not installed, the
        // output stays empty and the check fails.
        info.start("pdfinfo", {out + "/TErgTabEntwick.pdf"});
        info.waitForFinished();
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1")));
        child<QPushButton>(chart, "btnGrafikEinfuegen")->click();
        result = chart->result();
        return result;
    };
    // A known text is put on the clipboard to show that the picture is inserted without passing
    // through it.
    const QString clipboardBefore = QStringLiteral("Zwischenablage des Benutzers");
    QGuiApplication::clipboard()->setText(clipboardBefore);
    child<QToolButton>(&w, "btnGrafik")->click();
    EXPECT_EQ(Global().PassedPlanID, old);
    EXPECT_EQ(modal, QStringList{"TTextEntwick"});
    EXPECT_EQ(result, int(QDialog::Accepted));
    const QTextDocument* doc = w.document()->document();
    // The picture at the caret (after the name), two empty lines, the caret's line.
    ASSERT_EQ(doc->blockCount(), 4);
    // Qt keeps an inline picture as one object replacement character in the block's text, so it
    // stands directly after the plan's name.
    EXPECT_EQ(doc->findBlockByNumber(0).text(), QStringLiteral("Altliga") + QChar(QChar::ObjectReplacementCharacter));
    EXPECT_EQ(doc->findBlockByNumber(1).text(), QString());
    EXPECT_EQ(doc->findBlockByNumber(2).text(), QString());
    EXPECT_EQ(doc->toHtml().count("<img"), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), clipboardBefore);
    EXPECT_EQ(Global().CurrentPlanID, loaded);
}

} // namespace
} // namespace vnx::test
