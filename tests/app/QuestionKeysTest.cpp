// The program's questions answered by keys through the real message box: Enter gives the answer
// the caller named as default, Escape the "no" or cancel side. The master data's deletes, the
// season change and the club replacement are driven through their windows, and the stored rows
// read back.
#include "common/Controls.h"
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "core/PlanLoad.h"
#include "core/ProgramLock.h"
#include "masterdata/TStammDatMod.h"
#include "masterdata/ui/TSaisonwechsel.h"
#include "masterdata/ui/TStammStart.h"
#include "plans/create/ui/TErstellenStart.h"
#include "plans/create/ui/TfrmErstStart.h"
#include "plans/edit/ui/ReshapeWindows.h"
#include "plans/edit/ui/TPBStart.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/db/Database.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/QtDialogs.h"
#include "results/PlanSeed.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>

using namespace vnx;

namespace {

// Answers the next message boxes with one key each, as the user would: once a box is the active
// modal window, its key goes to the control that has its focus.
class KeyAnswer {
public:
    explicit KeyAnswer(int key) : KeyAnswer(QList<int>{key}) {}
    explicit KeyAnswer(QList<int> keys)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this, keys]() mutable {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A letter reaches the box's buttons only once the box is the active window, and it
            // presses its button with a delay, while the box stays open.
            if (!box || !box->isVisible() || QApplication::activeWindow() != box || m_answered.contains(box))
                return;
            m_answered << box;
            const int key = keys.takeFirst();
            if (keys.isEmpty())
                m_timer.stop();
            texts << box->text();
            flags << box->windowFlags();
            QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
            if (auto* b = qobject_cast<QAbstractButton*>(focus))
                focused << b->text().remove(QLatin1Char('&'));
            if (key == Qt::Key_J)
                QTest::keyClick(focus, 'j'); // a letter goes by its character
            else
                QTest::keyClick(focus, Qt::Key(key));
        });
        m_timer.start();
    }
    QStringList texts;
    QStringList focused;
    QList<Qt::WindowFlags> flags;

private:
    QTimer m_timer;
    QList<QPointer<QMessageBox>> m_answered;
};

class QuestionKeys : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_previous = &dialogs();
        setDialogs(&m_real);
    }
    void TearDown() override
    {
        setDialogs(m_previous);
        ProgramFolderTest::TearDown();
    }
    // Shows window as the program shows its forms and waits until it has the keys.
    void showForm(QWidget* window)
    {
        ui::prepareForm(window);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    qint64 rows(const QString& table) { return db::rowCount(masterDb(), table); }

    ui::QtDialogs m_real;
    Dialogs* m_previous = nullptr;
};

QString caption(Answer a)
{
    switch (a) {
    case Answer::Yes:
        return QStringLiteral("Ja");
    case Answer::No:
        return QStringLiteral("Nein");
    case Answer::Ok:
        return QStringLiteral("OK");
    case Answer::Cancel:
        return QStringLiteral("Abbrechen");
    case Answer::Retry:
        return QStringLiteral("Wiederholen");
    }
    return {};
}

const char* keyName(int key)
{
    return key == Qt::Key_Return ? "Enter" : key == Qt::Key_Escape ? "Escape" : "J";
}

} // namespace

TEST_F(QuestionKeys, EachButtonSetGivesItsDefaultOnEnterAndItsNoSideOnEscape)
{
    // Asked from one of the program's forms, whose keys must not reach the box.
    QDialog form;
    auto* field = new QLineEdit(&form);
    (new QVBoxLayout(&form))->addWidget(field);
    showForm(&form);

    struct Case {
        const char* what;
        std::function<Answer()> ask;
        Answer onEnter;
        Answer onEscape;
    };
    const auto yesNo = [](bool answer) { return answer ? Answer::Yes : Answer::No; };
    const Case cases[] = {
        {"question, default No", [&] { return yesNo(dialogs().question("Löschen ?", false, "löschen")); }, Answer::No, Answer::No},
        {"question, default Yes", [&] { return yesNo(dialogs().question("Speichern ?", true)); }, Answer::Yes, Answer::No},
        {"warning question, default No", [&] { return yesNo(dialogs().warningQuestion("VORSICHT!", false)); }, Answer::No, Answer::No},
        {"warning question, default Yes", [&] { return yesNo(dialogs().warningQuestion("Korrigieren ?", true)); }, Answer::Yes, Answer::No},
        {"error box Yes/No, default No",
         [&] { return dialogs().show(MsgKind::Error, "Soll der Datensatz wirklich gelöscht werden ?", Buttons::YesNo, Answer::No, {}); },
         Answer::No, Answer::No},
        {"warning Yes/No, default Yes",
         [&] { return dialogs().show(MsgKind::Warning, "Neu vergeben ?", Buttons::YesNo, Answer::Yes, {}); }, Answer::Yes, Answer::No},
        {"Yes/No/Cancel, default No",
         [&] { return dialogs().show(MsgKind::Question, "Speichern ?", Buttons::YesNoCancel, Answer::No, {}); }, Answer::No,
         Answer::Cancel},
        {"Yes/No/Cancel, default Yes",
         [&] { return dialogs().show(MsgKind::Question, "Speichern ?", Buttons::YesNoCancel, Answer::Yes, {}); }, Answer::Yes,
         Answer::Cancel},
        {"OK/Cancel, default OK", [&] { return dialogs().show(MsgKind::Warning, "Weiter ?", Buttons::OkCancel, Answer::Ok, {}); },
         Answer::Ok, Answer::Cancel},
        {"OK/Cancel, default Cancel",
         [&] { return dialogs().show(MsgKind::Warning, "Weiter ?", Buttons::OkCancel, Answer::Cancel, {}); }, Answer::Cancel,
         Answer::Cancel},
        {"Retry/Cancel, default Retry",
         [&] { return dialogs().show(MsgKind::Error, "Nicht lesbar.", Buttons::RetryCancel, Answer::Retry, {}); }, Answer::Retry,
         Answer::Cancel},
        {"OK alone", [&] { return dialogs().show(MsgKind::Information, "Fertig.", Buttons::Ok, Answer::Ok, {}); }, Answer::Ok,
         Answer::Ok},
    };
    for (const Case& c : cases) {
        for (const auto& [key, expected] : {std::pair{int(Qt::Key_Return), c.onEnter}, std::pair{int(Qt::Key_Escape), c.onEscape}}) {
            KeyAnswer answer(key);
            EXPECT_EQ(int(c.ask()), int(expected)) << c.what << ", " << keyName(key) << ", the box's focus on "
                                                   << answer.focused.join(QString()).toStdString();
            EXPECT_EQ(answer.texts.size(), 1) << c.what;
            // The box opens on the default answer.
            EXPECT_EQ(answer.focused, QStringList{caption(c.onEnter)}) << c.what;
        }
    }
}

TEST_F(QuestionKeys, MasterDataDeletesKeepTheRecordOnEnterAndEscape)
{
    db::exec(masterDb(), "INSERT INTO Schiri (SRNummer, SRName, SRVerein, SRAktiv) VALUES ('S1', 'Aalen', '0', 1)");
    db::exec(masterDb(), "INSERT INTO Platz (PlNummer, PlBezeichnung) VALUES ('PL1', 'Sportpark')");
    db::exec(masterDb(), "INSERT INTO Anstoss (Bezeichnung, TagVon1, MonatVon1, TagBis1, MonatBis1, Zeit1) "
                         "VALUES ('B-Jugend', 1, 8, 31, 5, '15:00')");
    TStammDatMod mod;
    ui::TStammStart window(mod);
    showForm(&window);

    struct Case {
        const char* page;
        const char* table;
    };
    const Case cases[] = {{"btnSchiri", "Schiri"}, {"btnPlaetze", "Platz"}, {"btnAnstoss", "Anstoss"}};
    for (const Case& c : cases) {
        test::child<QAbstractButton>(&window, c.page)->click();
        auto* remove = test::child<QAbstractButton>(&window, "btnLoeschen");
        const qint64 stored = rows(c.table);
        for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
            KeyAnswer answer(key);
            remove->click();
            EXPECT_EQ(answer.texts.size(), 1) << c.table << ", " << keyName(key);
            EXPECT_EQ(rows(c.table), stored) << c.table << ", " << keyName(key) << ", the box's focus on "
                                        << answer.focused.join(QString()).toStdString();
        }
        // "Ja" by its key deletes: the questions above guarded a real delete.
        KeyAnswer yes(Qt::Key_J);
        remove->click();
        EXPECT_EQ(rows(c.table), stored - 1) << c.table;
    }
}

// Escape after a typed club name asks through the real box: Escape there stays in the window with
// the keys in the field and nothing stored, Enter gives "Ja" and the close stores.
TEST_F(QuestionKeys, EscapeAfterTypingAsksAndTheBoxDecidesByKeys)
{
    db::exec(masterDb(), "INSERT INTO Vereine (VNr, VereinName, Aktiv) VALUES ('1001', 'SV Alt', 1)");
    const auto storedName = [this] { return db::scalar(masterDb(), "SELECT VereinName FROM Vereine WHERE VNr = '1001'").toString(); };
    TStammDatMod mod;
    ui::TStammStart window(mod);
    showForm(&window);
    window.showPage(mpClubs - 1);
    auto* name = test::child<QLineEdit>(&window, "edVereinName");
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "SV Neu");
    {
        KeyAnswer answer(Qt::Key_Escape);
        QTest::keyClick(name, Qt::Key_Escape);
        EXPECT_EQ(answer.texts, QStringList{"Änderungen speichern?"});
    }
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.focusWidget(), name); // where the keys go once the box has given them back
    EXPECT_EQ(storedName(), "SV Alt");
    QApplication::setActiveWindow(&window);
    {
        KeyAnswer answer(Qt::Key_Return);
        QTest::keyClick(name, Qt::Key_Escape);
        EXPECT_EQ(answer.texts, QStringList{"Änderungen speichern?"});
        EXPECT_EQ(answer.focused, QStringList{"Ja"});
    }
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(storedName(), "SV Neu");
}

// "Abbrechen" by Escape in the real box, after the X or Escape: the keys are back in the date
// field where they were, so the next digit goes after the typed date, not in front of it.
TEST_F(QuestionKeys, CancelKeepsTheCaretOfADateField)
{
    const int plan = test::seedPlan(true, false);
    test::seedFullSeason(plan, 6, 1);
    ASSERT_TRUE(LoadPlan(plan));
    for (bool frame : {false, true}) {
        SCOPED_TRACE(frame ? "frame" : "Escape");
        ui::TPBStart editor;
        editor.GAnzeige()->setRowMarked(1, true); // the match to postpone
        std::unique_ptr<QDialog> window(ui::editorWindows().TFrmVerlegung(editor, &editor));
        showForm(window.get());
        auto* date = test::child<OptionalDateEdit>(window.get(), "EdDatumNeu")->lineEdit();
        date->setFocus();
        date->selectAll();
        QTest::keyClicks(date, "01.01.2020");
        {
            // A second box, were there one, is answered too, so that the test tells it.
            KeyAnswer answer(QList<int>{Qt::Key_Escape, Qt::Key_Escape});
            if (frame)
                test::closeByFrame(window.get());
            else
                QTest::keyClick(date, Qt::Key_Escape);
            EXPECT_EQ(answer.texts, QStringList{"Änderungen speichern?"});
        }
        QApplication::setActiveWindow(window.get());
        QTest::qWait(50);
        ASSERT_EQ(QApplication::focusWidget(), date);
        EXPECT_EQ(date->cursorPosition(), 10);
        QTest::keyClick(date, Qt::Key_Backspace);
        QTest::keyClicks(date, "1");
        EXPECT_EQ(date->text(), "01.01.2021");
        window->hide();
    }
}

TEST_F(QuestionKeys, SeasonChangeWithoutSeasonsChangesNoPlayerOnEnterEnter)
{
    db::exec(masterDb(), "INSERT INTO Spieler (Passnummer, Name, Vorname, Verein, Aktiv) VALUES ('A', 'Alt', 'Anton', '0', 0), "
                         "('B', 'Berg', 'Bernd', '0', 0)");
    const auto activePlayers = [&] { return db::scalar(masterDb(), "SELECT COUNT(*) FROM Spieler WHERE Aktiv = 1").toInt(); };
    ui::TSaisonwechsel window;
    showForm(&window);

    for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        // The window has the keys again once the box before has gone (the test platform does
        // not activate it by itself).
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        KeyAnswer answer(key);
        QTest::keyClick(focus, Qt::Key_Return);
        // The window's Enter asks; it does not act without asking.
        EXPECT_EQ(answer.texts.size(), 1) << "Enter on " << focus->objectName().toStdString();
        EXPECT_EQ(activePlayers(), 0) << "Enter, then " << keyName(key) << ", the box's focus on "
                                      << answer.focused.join(QString()).toStdString();
        ASSERT_TRUE(window.isVisible());
    }
}

// A field's check refuses the field with a box on Enter: one box, its OK by Enter, and the keys
// typed next go into the field, not to the command Enter would have reached.
TEST_F(QuestionKeys, TheWizardsCodeCheckGivesTheFieldBackAfterItsBox)
{
    const std::vector<std::function<std::unique_ptr<QWidget>()>> windows = {
        [] { return std::make_unique<ui::TErstellenStart>(); },
        [] { return std::make_unique<ui::TfrmErstStart>(); },
    };
    for (const auto& make : windows) {
        std::unique_ptr<QWidget> window;
        {
            // The bare folder lacks tables the wizard reports at its opening.
            ScopedScriptedDialogs quiet;
            window = make();
        }
        showForm(window.get());
        // With a name "weiter" follows the code; Enter never moves onto "beenden".
        window->findChild<QLineEdit*>("EdBezeichnung")->setText("Kreisliga");
        auto* code = window->findChild<QLineEdit*>("edStaffelkennung");
        ASSERT_NE(code, nullptr);
        code->setText("0000");
        code->setFocus();
        {
            // A second answer stands by, so that a box shown twice fails instead of waiting.
            KeyAnswer ok(Qt::Key_Return);
            KeyAnswer again(Qt::Key_Return);
            QTest::keyClick(code, Qt::Key_Return);
            // The box follows once the field's edit has ended.
            for (int i = 0; i < 100 && ok.texts.isEmpty(); ++i)
                QTest::qWait(10);
            QTest::qWait(50);
            EXPECT_EQ((ok.texts + again.texts).join(" | ").toStdString(), "Geben Sie eine Staffelkennung ein !")
                << window->metaObject()->className();
        }
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_EQ(QApplication::focusWidget(), code) << window->metaObject()->className();
        // The refused code comes back marked: the digits typed next replace it.
        EXPECT_EQ(code->selectedText(), "0000") << window->metaObject()->className();
        QTest::keyClicks(QApplication::focusWidget(), "4711");
        EXPECT_EQ(code->text(), "4711");
        EXPECT_TRUE(window->isVisible());
        // Closing leaves the field and checks it again; no one answers a box then.
        ScopedScriptedDialogs quiet;
        window->hide();
        window.reset();
    }
}

// Replacing a club by keys: Enter in the new club's name stays there, short of the command; the
// command's question opens on "Nein", so Enter and Escape keep the division as it is, and "Ja"
// by its key replaces.
TEST_F(QuestionKeys, ClubReplacementKeepsTheDivisionOnEnterAndEscape)
{
    const int plan = test::seedPlan(true, false);
    test::seedClubs(plan, 4);
    test::insertRow(masterDb(), QStringLiteral("Vereine"), {{QStringLiteral("VNr"), QStringLiteral("4712")}, {QStringLiteral("VereinName"), QStringLiteral("Neuer Verein")}});
    ASSERT_TRUE(LoadPlan(plan));
    const auto replaced = [&] {
        return db::scalar(divisionDb(), "SELECT COUNT(*) FROM StVereine WHERE PlanID = ? AND StammNr = '4712'", {plan}).toInt();
    };
    std::unique_ptr<ui::TfrmPBearbVereinErsetzen> window;
    {
        ScopedScriptedDialogs quiet; // the advice to back up first
        window = std::make_unique<ui::TfrmPBearbVereinErsetzen>();
    }
    showForm(window.get());
    // The clubs chosen by keys in the two lists.
    for (const char* list : {"G", "GS"}) {
        auto* grid = window->findChild<QTableWidget*>(list);
        grid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(grid, Qt::Key_Down);
    }
    ASSERT_FALSE(window->findChild<QLabel*>("lblVereinAlt")->text().isEmpty());
    auto* name = window->findChild<QLineEdit*>("edVereinNeu");
    ASSERT_EQ(name->text(), "Neuer Verein");
    auto* replace = window->findChild<QPushButton*>("btnErsetzen");
    ASSERT_TRUE(replace->isEnabled());
    {
        KeyAnswer none({Qt::Key_Escape, Qt::Key_Return}); // answers boxes that should not come
        name->setFocus(Qt::TabFocusReason);
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), name);
        EXPECT_TRUE(none.texts.isEmpty());
    }
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        replace->setFocus(Qt::TabFocusReason);
        KeyAnswer answer({key, Qt::Key_Return}); // and the message a replacement would show
        QTest::keyClick(replace, Qt::Key_Return);
        ASSERT_EQ(answer.texts.size(), 1) << keyName(key);
        EXPECT_TRUE(answer.texts[0].endsWith("ersetzt werden ?")) << answer.texts[0].toStdString();
        EXPECT_EQ(answer.focused, QStringList{"Nein"}) << keyName(key);
        EXPECT_EQ(replaced(), 0) << keyName(key);
    }
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    replace->setFocus(Qt::TabFocusReason);
    KeyAnswer yes({Qt::Key_J, Qt::Key_Return}); // the question, then the message that the club was replaced
    QTest::keyClick(replace, Qt::Key_Return);
    EXPECT_EQ(yes.texts.size(), 2) << yes.texts.join(" | ").toStdString();
    EXPECT_EQ(replaced(), 1);
}

// The main program started while the backup program works: its refusal, with no window of its
// own behind it, comes to the front with the keys and is answered by Enter.
TEST_F(QuestionKeys, TheRefusalAtStartComesToTheFrontWithTheKeys)
{
    ProgramLock backupProgram;
    ASSERT_EQ(backupProgram.acquire(programDir(), true), LockResult::Taken);
    KeyAnswer answer(Qt::Key_Return);
    ProgramLock lock;
    EXPECT_FALSE(TakeProgramLockAtStart(lock, programDir()));
    ASSERT_EQ(answer.texts.size(), 1);
    EXPECT_TRUE(answer.texts[0].startsWith("VNX_SICHERUNG sichert")) << answer.texts[0].toStdString();
    EXPECT_TRUE(answer.flags[0].testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(answer.focused, QStringList{"OK"});
}
