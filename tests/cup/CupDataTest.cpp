// The cup data window on a stored cup: the save of names, season, code, duration, leader, round
// and club names, the code check, and the refresh of the cup editor it was opened from.
#include "common/Controls.h"
#include "common/ProgramFolder.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "cup/ui/TPokalBearbStart.h"
#include "cup/ui/TPokalNamen.h"
#include "plans/create/CupRounds.h"
#include "platform/db/Database.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

namespace vnx::test {

// Gives each test a stored four-club cup that is also the loaded plan, so that a save can be
// checked both in the tables and in Global().
class CupDataTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Returns at once instead of running the dialog, which would wait for a user.
        ui::setModalRunner([](QDialog*) { return 0; });
        m_cup = store("0007");
        db::exec(divisionDb(), "UPDATE PlanID SET Spieldauer = 80 WHERE IDNr = ?", {m_cup});
        // Shares match day 1 with the first round and differs in Typ alone, so a list or a save
        // that ignored the type would pick it up.
        db::exec(divisionDb(), "INSERT INTO Termine (PlanID, Spieltag, Typ, Bezeichnung) VALUES (?, 1, 'N', 'Nachholspieltag')", {m_cup});
        // One row in each table that carries a season of its own. The table name is put into the
        // text because SQL cannot bind a name as a parameter.
        for (const char* t : {"Bericht", "StSpieler", "Urteile"})
            db::exec(divisionDb(), QStringLiteral("INSERT INTO %1 (PlanID, Spielzeit) VALUES (?, '2026/2027')").arg(t), {m_cup});
        // Comes last, so that the context is read from the finished rows.
        LoadPlan(m_cup);
    }
    void TearDown() override
    {
        ui::setModalRunner({});
        ProgramFolderTest::TearDown();
    }
    int store(const QString& code)
    {
        // Four clubs make two rounds. The dates list gets one entry per round, here with the name
        // alone and neither date nor time.
        create::CupSaveInput in;
        in.header.name = "Kreispokal";
        in.header.season = "2026/2027";
        in.header.code = code;
        in.rounds = create::StandardCupLayout(4);
        for (int k = 1; k <= 4; ++k)
            in.participants.push_back({QString::number(100 + k), QStringLiteral("Verein %1").arg(k), "0"});
        for (const create::CupRound& r : in.rounds)
            in.dates.push_back({r.name, {}, {}});
        return create::StoreCup(in);
    }
    // The column name goes into the SQL text unquoted, so pass fixed names only.
    QVariant planField(const char* f) { return db::scalar(divisionDb(), QStringLiteral("SELECT %1 FROM PlanID WHERE IDNr = ?").arg(f), {m_cup}); }
    int m_cup = 0;
};

TEST_F(CupDataTest, UnchangedSaveAndRenames)
{
    {
        // Each window lives in a block of its own, so the next one is built afresh from what was
        // stored.
        ui::TPokalNamen w;
        EXPECT_EQ(w.windowTitle(), "Vereins- / Staffelnamen ändern");
        EXPECT_EQ(child<QListWidget>(&w, "lstRunde")->count(), 2); // not the catch-up row
        EXPECT_EQ(child<QLineEdit>(&w, "Edit3")->text(), "80");
        // The cup already uses code 0007 itself, and this must not count as a duplicate.
        EXPECT_TRUE(w.Speichern());
    }
    EXPECT_EQ(planField("Spieldauer").toInt(), 80);
    EXPECT_EQ(planField("Kennung").toString(), "0007");
    {
        ui::TPokalNamen w;
        child<QLineEdit>(&w, "Edit1")->setText("Kreispokal Süd");
        auto* clubs = child<QComboBox>(&w, "cmbVereine");
        // Index 1 is slot 2, the row checked below.
        clubs->setCurrentIndex(1);
        child<QLineEdit>(&w, "Edit2")->clear();
        // Typed key by key, since the field turns a double quote into a single one as it is
        // entered.
        QTest::keyClicks(child<QLineEdit>(&w, "Edit2"), "SV \"Nord\"");
        auto* rounds = child<QListWidget>(&w, "lstRunde");
        // Row 1 is round 2, as the list counts from 0.
        rounds->setCurrentRow(1);
        child<QLineEdit>(&w, "edBezeichnung")->clear();
        QTest::keyClicks(child<QLineEdit>(&w, "edBezeichnung"), "Finale");
        child<QComboBox>(&w, "cmbStaffelleiter")->setCurrentIndex(1);
        // The code is filled up to four digits: 12 is stored as 0012.
        child<QLineEdit>(&w, "edStaffelkennung")->setText("12");
        // The duration field refuses the letter and keeps its 80.
        QTest::keyClicks(child<QLineEdit>(&w, "Edit3"), "x");
        EXPECT_EQ(child<QLineEdit>(&w, "Edit3")->text(), "80");
        EXPECT_TRUE(w.Speichern());
    }
    EXPECT_EQ(planField("Bezeichnung").toString(), "Kreispokal Süd");
    EXPECT_EQ(Global().CurrentPlanName, "Kreispokal Süd");
    EXPECT_EQ(planField("Kennung").toString(), "0012");
    EXPECT_EQ(planField("LfdNrStaffelleiter").toInt(), 0);
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT Name FROM StVereine WHERE PlanID = ? AND StaffNr = 2", {m_cup}).toString(), "SV 'Nord'");
    // The save updates the loaded clubs too; no LoadPlan runs in between.
    EXPECT_EQ(Global().PlanClubs[2].Name, "SV 'Nord'");
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT Bezeichnung FROM Termine WHERE PlanID = ? AND Spieltag = 2 AND Typ = 'P'", {m_cup}).toString(),
              "Finale");
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT Bezeichnung FROM Termine WHERE PlanID = ? AND Typ = 'N'", {m_cup}).toString(), "Nachholspieltag");
    // The season was not touched, so the dependent tables keep theirs.
    for (const char* t : {"Bericht", "StSpieler", "Urteile"})
        EXPECT_EQ(db::scalar(divisionDb(), QStringLiteral("SELECT Spielzeit FROM %1").arg(t)).toString(), "2026/2027") << t;
}

TEST_F(CupDataTest, TypedDoubleQuoteKeepsTheCursorWhereTheUserTypes)
{
    {
        ui::TPokalNamen w;
        // The window has to be shown and active, so that the field has the focus and a cursor as
        // it does for a user.
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        child<QComboBox>(&w, "cmbVereine")->setCurrentIndex(1);
        auto* name = child<QLineEdit>(&w, "Edit2");
        typeText(name, "");
        // The quote stands in the middle on purpose: if replacing it moved the cursor, the letters
        // of Blau would land in the wrong place.
        typePainted(name, "SV \"Blau");
        EXPECT_EQ(name->text(), "SV 'Blau");
        child<QToolButton>(&w, "btnSpeichern")->click();
    }
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT Name FROM StVereine WHERE PlanID = ? AND StaffNr = 2", {m_cup}).toString(), "SV 'Blau");
}

TEST_F(CupDataTest, SeasonMoveAndRefusedCode)
{
    // A second cup takes the code 0009. It is not loaded, so the window still edits m_cup.
    store("0009");
    {
        ui::TPokalNamen w;
        // The comparison has to use the filled-up form: 9 becomes 0009 and meets the second cup.
        child<QLineEdit>(&w, "edStaffelkennung")->setText("9");
        child<QLineEdit>(&w, "Edit1")->setText("Anders");
        // Earlier messages would spoil the count of boxes below.
        box().clear();
        EXPECT_FALSE(w.Speichern());
        ASSERT_EQ(box().shown.size(), 1u);
        EXPECT_TRUE(box().shown[0].text.startsWith("Ein Spielplan mit der Kennung \"0009\""));
    }
    // The new name was entered together with the refused code and must not be stored without it.
    EXPECT_EQ(planField("Bezeichnung").toString(), "Kreispokal");
    {
        ui::TPokalNamen w;
        child<QComboBox>(&w, "cmbSpielzeit")->setCurrentText("2027/2028");
        EXPECT_TRUE(w.Speichern());
    }
    EXPECT_EQ(planField("Spielzeit").toString(), "2027/2028");
    EXPECT_EQ(Global().CurrentSeason, "2027/2028");
    // A new season reaches the plan, the context and the three tables that repeat it.
    for (const char* t : {"Bericht", "StSpieler", "Urteile"})
        EXPECT_EQ(db::scalar(divisionDb(), QStringLiteral("SELECT Spielzeit FROM %1").arg(t)).toString(), "2027/2028") << t;
}

TEST_F(CupDataTest, FailedSaveStoresNothing)
{
    // ABORT undoes just the failing statement. The new name and season return to their old values
    // only if the whole save runs in one transaction.
    db::exec(divisionDb(), "CREATE TRIGGER fail BEFORE UPDATE ON StVereine BEGIN SELECT RAISE(ABORT, 'Testfehler'); END");
    ui::TPokalNamen w;
    child<QLineEdit>(&w, "Edit1")->setText("Anders");
    child<QComboBox>(&w, "cmbSpielzeit")->setCurrentText("2027/2028");
    box().clear();
    EXPECT_FALSE(w.Speichern());
    EXPECT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(planField("Bezeichnung").toString(), "Kreispokal");
    // The context must not run ahead of the tables when a save fails.
    EXPECT_EQ(Global().CurrentPlanName, "Kreispokal");
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT Spielzeit FROM Bericht").toString(), "2026/2027");
}

TEST_F(CupDataTest, FromTheEditorRefreshesIt)
{
    ui::TPokalBearbStart editor;
    // Set by hand, as no editor command opens the window here. The flag is global and is taken
    // back at the end, so that later tests do not inherit it.
    Global().PlanDataFromEditor = true;
    {
        ui::TPokalNamen w(&editor);
        child<QLineEdit>(&w, "Edit1")->setText("Hallenpokal");
        child<QComboBox>(&w, "cmbVereine")->setCurrentIndex(0);
        child<QLineEdit>(&w, "Edit2")->setText("Neuer Name");
        EXPECT_TRUE(w.Speichern());
    }
    EXPECT_TRUE(child<QLabel>(&editor, "Label1")->text().startsWith("Hallenpokal"));
    // findText gives -1 for a name that is not in the list.
    EXPECT_GE(child<QComboBox>(&editor, "cbHeim")->findText("Neuer Name"), 0);
    Global().PlanDataFromEditor = false;
}

} // namespace vnx::test
