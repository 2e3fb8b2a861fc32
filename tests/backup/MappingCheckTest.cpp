// The mapping check: loading, colours, reassignments and the store, by object names.
#include "backup/MappingCheck.h"
#include "backup/ui/TFrmAbgleich.h"
#include "common/Controls.h"
#include "common/ProgramFolder.h"
#include "common/RowKeys.h"
#include "common/TestData.h"
#include "core/ui/TVLComboBox.h"
#include "platform/db/Database.h"
#include "platform/ui/TStringAlignGrid.h"

#include <QLabel>
#include <QPushButton>

namespace vnx::test {
namespace {

class MappingCheckTest : public ProgramFolderTest {
protected:
    int plan(const QString& name, const QString& season, const QString& type = QStringLiteral("S"))
    {
        insertRow(divisionDb(), QStringLiteral("PlanID"),
                  {{"Bezeichnung", name}, {"Spielzeit", season}, {"PlanTyp", type}, {"StaffelTyp", "S"}});
        return db::scalar(divisionDb(), QStringLiteral("SELECT MAX(\"IDNr\") FROM \"PlanID\"")).toInt();
    }
    void master(const QString& vnr, const QString& name)
    {
        insertRow(masterDb(), QStringLiteral("Vereine"), {{"VNr", vnr}, {"VereinName", name}});
    }
    void club(int planId, int slot, const QString& nr, const QString& name)
    {
        insertRow(divisionDb(), QStringLiteral("StVereine"), {{"PlanID", planId}, {"StaffNr", slot}, {"StammNr", nr}, {"Name", name}});
    }
    void match(int planId, int home, int away, const QString& nr1, const QString& nr2)
    {
        insertRow(divisionDb(), QStringLiteral("Spielplan"),
                  {{"PlanID", planId}, {"Spieltag", 1}, {"Verein1", home}, {"Verein2", away}, {"Verein1Stamm", nr1}, {"Verein2Stamm", nr2}});
    }
    // Four clubs 101..104 in master data and in a plan whose matches agree.
    int consistentPlan(const QString& season = QStringLiteral("2025/2026"))
    {
        for (int i = 1; i <= 4; ++i)
            master(QString::number(100 + i), QStringLiteral("Stamm %1").arg(i));
        const int id = plan(QStringLiteral("Kreisliga"), season);
        for (int i = 1; i <= 4; ++i)
            club(id, i, QString::number(100 + i), QStringLiteral("Verein %1").arg(i));
        match(id, 1, 2, "101", "102");
        match(id, 3, 4, "103", "104");
        match(id, 2, 1, "102", "101");
        match(id, 4, 3, "104", "103");
        return id;
    }
    QStringList matchNumbers(int planId)
    {
        QStringList out;
        QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT \"Verein1\", \"Verein1Stamm\", \"Verein2\", \"Verein2Stamm\" FROM \"Spielplan\" "
                                                            "WHERE \"PlanID\" = ? ORDER BY \"Zaehler\""),
                               {planId});
        while (q.next())
            out << QStringLiteral("%1=%2 %3=%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
        return out;
    }
    QStringList yellowCells(const ui::TFrmAbgleich& w, int row)
    {
        QStringList out;
        for (int c = 0; c < 7; ++c)
            if (w.isYellow(c, row))
                out << QString::number(c);
        return out;
    }
};

TEST_F(MappingCheckTest, ConsistentDivisionShowsNoErrorAndAsksOnlyAfterAReassignment)
{
    consistentPlan();
    ui::TFrmAbgleich w;
    auto* g = child<TStringAlignGrid>(&w, "G");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Datenzuordnungen prüfen und korrigieren"));
    ASSERT_EQ(g->rowCount(), 5);
    EXPECT_TRUE(g->isColumnHidden(1));
    EXPECT_EQ(g->columnWidth(0), 160);
    EXPECT_EQ(g->columnWidth(6), 60);
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("Verein in Staffeldaten"));
    for (int r = 1; r <= 4; ++r) {
        EXPECT_TRUE(yellowCells(w, r).isEmpty()) << r;
        EXPECT_EQ(g->cell(5, r), g->cell(0, r));
    }
    EXPECT_EQ(g->cell(3, 2), QStringLiteral("Stamm 2"));
    EXPECT_TRUE(child<QLabel>(&w, "FehlerPanel")->isHidden());
    EXPECT_TRUE(box().shown.empty());

    // Cell choice enables one combo at a time; a click selects the row's master club.
    g->setCurrentCell(3, 3);
    EXPECT_TRUE(child<TVLComboBox>(&w, "StammCombo")->isEnabled());
    EXPECT_FALSE(child<TVLComboBox>(&w, "PlanCombo")->isEnabled());
    w.GClick();
    EXPECT_EQ(child<TVLComboBox>(&w, "StammCombo")->currentText(), QStringLiteral("Stamm 3"));
    g->setCurrentCell(3, 5);
    EXPECT_FALSE(child<TVLComboBox>(&w, "StammCombo")->isEnabled());
    EXPECT_TRUE(child<TVLComboBox>(&w, "PlanCombo")->isEnabled());

    // A reassignment that keeps the row consistent asks; No stores nothing.
    child<TVLComboBox>(&w, "PlanCombo")->setCurrentIndex(0);
    box().answer(Answer::No);
    w.PlanComboClick();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, QStringLiteral("Datenabgleich"));
    EXPECT_EQ(box().shown[0].kind, MsgKind::Question);
}

// The master-club choice shows the club of the row the keys highlighted; a reassignment writes that row only.
TEST_F(MappingCheckTest, MasterClubChoiceFollowsTheRowTheKeysHighlighted)
{
    consistentPlan();
    ui::TFrmAbgleich w;
    w.show();
    auto* g = child<TStringAlignGrid>(&w, "G");
    auto* stamm = child<TVLComboBox>(&w, "StammCombo");
    ASSERT_EQ(g->rowCount(), 5);
    struct Case {
        int clicked; // -1: nothing clicked
        std::vector<test::RowKey> keys;
        int row;
    };
    const Case cases[] = {
        {-1, {{Qt::Key_Down}}, 1}, // nothing current yet: the first key finds the first row
        {-1, {{Qt::Key_End, Qt::ControlModifier}}, 4},
        {-1, {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Up}}, 3},
        {-1, {{Qt::Key_Home, Qt::ControlModifier}}, 1},
        {-1, {{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Up}}, 2},
        {4, {{Qt::Key_Up}}, 3},
    };
    for (const Case& c : cases) {
        if (c.clicked >= 0)
            test::clickRow(g, c.clicked, 3);
        test::pressKeys(g, c.keys);
        EXPECT_EQ(g->currentRow(), c.row);
        EXPECT_EQ(stamm->currentText(), g->cell(3, c.row)) << c.row;
    }
    // Row 3 is highlighted: it takes master club 101.
    stamm->setCurrentIndex(stamm->findText(QStringLiteral("Stamm 1")));
    box().answer(Answer::No);
    w.StammComboClick();
    const QStringList numbers{g->cell(2, 1), g->cell(2, 2), g->cell(2, 3), g->cell(2, 4)};
    EXPECT_EQ(numbers, (QStringList{"101", "102", "101", "104"}));
}

TEST_F(MappingCheckTest, MissingMasterRowHomeMatchAndLastMatchingRow)
{
    const int id = consistentPlan();
    club(id, 5, QStringLiteral("999"), QStringLiteral("Ohne Stamm")); // no master row, no home match
    club(id, 6, QStringLiteral("101"), QStringLiteral("Zweiter 101")); // same number as slot 1
    match(id, 6, 5, "101", "999");
    ui::TFrmAbgleich w;
    auto* g = child<TStringAlignGrid>(&w, "G");
    ASSERT_EQ(g->rowCount(), 7);
    EXPECT_EQ(yellowCells(w, 5), (QStringList{"2", "3", "4"}));
    EXPECT_TRUE(g->cell(5, 5).isEmpty());
    EXPECT_TRUE(g->cell(6, 5).isEmpty());
    // Column 5 names the last row whose number matches.
    EXPECT_EQ(g->cell(5, 1), QStringLiteral("Zweiter 101"));
    EXPECT_EQ(g->cell(5, 6), QStringLiteral("Zweiter 101"));
    EXPECT_TRUE(yellowCells(w, 6).isEmpty());
    EXPECT_FALSE(child<QLabel>(&w, "FehlerPanel")->isHidden());
}

TEST_F(MappingCheckTest, ClubWithoutHomeMatchIsNoError)
{
    const int id = consistentPlan();
    master(QStringLiteral("105"), QStringLiteral("Stamm 5"));
    club(id, 5, QStringLiteral("105"), QStringLiteral("Verein 5"));
    ui::TFrmAbgleich w;
    auto* g = child<TStringAlignGrid>(&w, "G");
    EXPECT_TRUE(g->cell(5, 5).isEmpty());
    EXPECT_TRUE(g->cell(6, 5).isEmpty());
    EXPECT_TRUE(yellowCells(w, 5).isEmpty());
    EXPECT_TRUE(child<QLabel>(&w, "FehlerPanel")->isHidden());
}

TEST_F(MappingCheckTest, MasterReassignmentSavedIntoClubListAndEveryMatch)
{
    const int id = consistentPlan();
    master(QStringLiteral("777"), QStringLiteral("Neuer Stamm"));
    db::exec(divisionDb(), QStringLiteral("UPDATE \"StVereine\" SET \"StammNr\" = '555' WHERE \"StaffNr\" = 2"));
    db::exec(divisionDb(), QStringLiteral("UPDATE \"Spielplan\" SET \"Verein1Stamm\" = '555' WHERE \"Verein1\" = 2"));
    db::exec(divisionDb(), QStringLiteral("UPDATE \"Spielplan\" SET \"Verein2Stamm\" = '555' WHERE \"Verein2\" = 2"));
    ui::TFrmAbgleich w;
    auto* g = child<TStringAlignGrid>(&w, "G");
    EXPECT_EQ(yellowCells(w, 2), (QStringList{"2", "3", "4", "5", "6"}));

    auto* stamm = child<TVLComboBox>(&w, "StammCombo");
    g->setCurrentCell(2, 3);
    stamm->setCurrentIndex(stamm->findText(QStringLiteral("Neuer Stamm")));
    w.StammComboClick();
    // Columns 2 and 4 agree now, column 6 still holds the old number.
    EXPECT_EQ(g->cell(2, 2), QStringLiteral("777"));
    EXPECT_EQ(g->cell(3, 2), QStringLiteral("Neuer Stamm"));
    EXPECT_EQ(yellowCells(w, 2), (QStringList{"2", "4", "5", "6"}));
    EXPECT_TRUE(box().shown.empty());

    // Column 5's reassignment makes the row consistent: the question, Yes stores.
    g->setCurrentCell(2, 5);
    auto* planCombo = child<TVLComboBox>(&w, "PlanCombo");
    planCombo->setCurrentIndex(1);
    box().answer(Answer::Yes);
    w.PlanComboClick();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, QStringLiteral("In den Dateizuordnungen wurde kein Fehler festgestellt.\n\n"
                                                  "Möchten Sie Ihre Änderungen speichern ?"));
    EXPECT_EQ(db::scalar(divisionDb(), QStringLiteral("SELECT \"StammNr\" FROM \"StVereine\" WHERE \"StaffNr\" = 2")).toString(),
              QStringLiteral("777"));
    EXPECT_EQ(matchNumbers(id), (QStringList{"1=101 2=777", "3=103 4=104", "2=777 1=101", "4=104 3=103"}));
    // Loaded again: consistent.
    EXPECT_TRUE(yellowCells(w, 2).isEmpty());
    EXPECT_EQ(g->cell(6, 2), QStringLiteral("777"));
}

TEST_F(MappingCheckTest, SaveFindsRowsBySlotWhenSlotsHaveAGap)
{
    for (int i : {1, 2, 4})
        master(QString::number(100 + i), QStringLiteral("Stamm %1").arg(i));
    const int id = plan(QStringLiteral("Lücke"), QStringLiteral("2025/2026"));
    club(id, 1, "101", "A");
    club(id, 2, "102", "B");
    club(id, 4, "104", "D"); // slot 3 missing
    match(id, 1, 4, "x", "y");
    match(id, 4, 2, "x", "y");
    match(id, 3, 1, "x", "y"); // slot without a row: left as it is
    ui::TFrmAbgleich w;
    child<QPushButton>(&w, "btnSpeichern")->click();
    EXPECT_EQ(matchNumbers(id), (QStringList{"1=101 4=104", "4=104 2=102", "3=x 1=101"}));
}

TEST_F(MappingCheckTest, DivisionsListedNewestFirstAndEmptyDivision)
{
    consistentPlan(QStringLiteral("2024/2025"));
    const int empty = plan(QStringLiteral("Leer"), QStringLiteral("2025/2026"));
    plan(QStringLiteral("Pokal"), QStringLiteral("2026/2027"), QStringLiteral("P"));
    ui::TFrmAbgleich w;
    auto* combo = child<TVLComboBox>(&w, "StaffelCombo");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Leer  2025/2026"));
    EXPECT_EQ(combo->Actual(), QString::number(empty));
    auto* g = child<TStringAlignGrid>(&w, "G");
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_TRUE(g->cell(0, 1).isEmpty());
    EXPECT_EQ(child<TVLComboBox>(&w, "PlanCombo")->count(), 0);
    EXPECT_TRUE(child<QLabel>(&w, "FehlerPanel")->isHidden());
    child<QPushButton>(&w, "btnSpeichern")->click(); // nothing to store
    EXPECT_TRUE(box().shown.empty());
}

} // namespace
} // namespace vnx::test
