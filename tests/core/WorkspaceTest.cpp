/*
 * Checks how the program's workspace is set up: which folders and database files InitWorkspace
 * creates, and what the global context holds for the plan that the settings row names. The tests
 * write rows straight into the division and master databases and then call prepare(), which reads
 * them into the context returned by Global(). A row changed after a prepare() therefore shows in
 * the context at the next one, while some checks read the tables back, because loading a plan can
 * also write to its club rows.
 */
#include "common/ProgramFolder.h"
#include "core/Workspace.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <tuple>

using namespace vnx;
using namespace vnx::db;

// Writes database rows only; a test has to call prepare() itself before it reads Global().
class WorkspacePrep : public test::ProgramFolderTest {
protected:
    // A plan with its clubs; loaded through the settings row at the next preparation.
    void makePlan(int id, int clubs)
    {
        exec(divisionDb(), "INSERT INTO PlanID (IDNr, Bezeichnung, Vereine, Spieltage, PlanTyp, StaffelTyp, Aufsteiger, Absteiger, "
                           "Relegation, RelegationAbstieg, Lizenz) VALUES (?, 'Liga', ?, 30, 'S', 'S', 2, 3, 1, 1, 'Leiter')",
             {id, clubs});
        // The keys run against the slots so that a mix-up shows: with 3 clubs, slots 1, 2 and 3
        // get the keys 3, 2 and 1.
        for (int slot = 1; slot <= clubs; ++slot)
            exec(divisionDb(), "INSERT INTO StVereine (PlanID, StaffNr, StammNr, Name, SchluesselNr) VALUES (?, ?, '0', ?, ?)",
                 {id, slot, QStringLiteral("Verein %1").arg(slot), clubs + 1 - slot});
        // An UPDATE, so it selects the plan only if the Ini row is already there.
        exec(masterDb(), "UPDATE Ini SET StaffelPlanID = ?", {id});
    }
    void addMatch(int day, int home, int away)
    {
        // The plan is fixed to 1, so a test has to create its plan under that number for these
        // matches to count.
        exec(divisionDb(), "INSERT INTO Spielplan (PlanID, Spieltag, ToreV1, ToreV2) VALUES (1, ?, ?, ?)", {day, home, away});
    }
};

TEST_F(WorkspacePrep, CreatesTheDataFoldersInTheirOrderAndNoOthers)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("Berichte");
    QFile vorlage(dir.path() + "/Berichte/VNX_Test.RPT");
    ASSERT_TRUE(vorlage.open(QIODevice::WriteOnly));
    vorlage.write("x");
    vorlage.close();
    // Connections go before the context changes, so that the databases are opened anew under the
    // temporary folder.
    db::closeAllConnections();
    Global() = GlobalContext{};
    Global().setProgramDir(dir.path());
    InitWorkspace();

    // Taken from the context and not from dir.path(), as the names below are appended without a
    // separator and need the closing slash.
    const QString p = Global().ProgramDir;
    const QStringList order = {"Spielplan/", "Stammdaten/", "Import-Export/", QString::fromUtf8("Ansetzungsschlüssel/"),
                               "Temp/",      "HTML/",       "Sicherung/",     "Import-Export/Archiv/"};
    QStringList want;
    for (const QString& f : order)
        want << p + f;
    EXPECT_EQ(WorkspaceFolders(), want);
    // The returned list alone would not prove that the folders are on the disk.
    for (const QString& f : want)
        EXPECT_TRUE(QDir(f).exists()) << f.toStdString();
    EXPECT_FALSE(QDir(p + "Skin").exists());
    // The report folder was there before the call and must still hold its one file and nothing
    // more.
    EXPECT_EQ(QDir(p + "Berichte").entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"VNX_Test.RPT"});
    EXPECT_TRUE(QFile::exists(p + "Stammdaten/Stammdaten.sqlite"));
    EXPECT_TRUE(QFile::exists(p + "Spielplan/Spielplan.sqlite"));
    // Has to come before the temporary folder is removed at the end of the test; Windows refuses
    // to delete a database file that is still open.
    db::closeAllConnections();
}

TEST_F(WorkspacePrep, WithoutAPlanTheContextIsEmpty)
{
    const GlobalContext& g = Global();
    EXPECT_EQ(g.FirstResultMatchday, 1);
    EXPECT_EQ(g.LastResultMatchday, 1);
    // Entry 0 belongs to no slot, so slot numbers index the list directly and an empty plan still
    // has one entry.
    EXPECT_EQ(g.PlanClubs.size(), 1u);
    EXPECT_EQ(g.MatchdayNames.size(), 47);
    for (const QString& n : g.MatchdayNames)
        EXPECT_TRUE(n.isEmpty());
}

TEST_F(WorkspacePrep, ResultRangeCoversTheMatchDaysWithResults)
{
    makePlan(1, 4);
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, int>> matches; // day, home goals, away goals
        int first;
        int last;
    };
    // Rows with -1, -3, -4 or -5 on both sides are no results, while a -7 on either side counts as
    // one. In the second case days 1 and 18 drop out and 3, 9 and 17 remain, which gives 3 to 17.
    // Without a result both ends fall back to 1.
    const Case cases[] = {
        {"no results", {{1, -1, -1}, {2, -3, -3}, {4, -5, -5}}, 1, 1},
        {"from 3 to 17", {{1, -1, -1}, {3, 2, 1}, {9, 0, 0}, {17, 1, 4}, {18, -4, -4}}, 3, 17},
        {"valuation on the away side only", {{5, -1, -7}, {6, -1, -1}}, 5, 5},
        {"valuation on the home side", {{2, -7, 0}, {7, -7, -7}}, 2, 7},
    };
    for (const Case& c : cases) {
        // Without this the days of the previous case would widen the next range.
        exec(divisionDb(), "DELETE FROM Spielplan");
        for (const auto& [day, home, away] : c.matches)
            addMatch(day, home, away);
        prepare();
        EXPECT_EQ(Global().FirstResultMatchday, c.first) << c.name;
        EXPECT_EQ(Global().LastResultMatchday, c.last) << c.name;
    }
    // Another plan's results do not count.
    exec(divisionDb(), "DELETE FROM Spielplan");
    // Plan 1 now has no matches; if the plan number were ignored, the last day would be 8.
    exec(divisionDb(), "INSERT INTO Spielplan (PlanID, Spieltag, ToreV1, ToreV2) VALUES (2, 8, 1, 1)");
    prepare();
    EXPECT_EQ(Global().LastResultMatchday, 1);
}

TEST_F(WorkspacePrep, ClubsAreLoadedIntoTheirSlots)
{
    makePlan(1, 3);
    exec(masterDb(), "INSERT INTO Vereine (VNr, VereinName, SpielGem) VALUES ('200', 'SG Nord', 1)");
    // The plan's copy of club 200 differs from its master row in two ways: double quotes in the
    // name and a cleared SpielGem.
    exec(divisionDb(), "UPDATE StVereine SET StammNr = '200', Name = 'SG \"Nord\"', SpielGem = 0, Abzug = 3, KorrTore = 1, "
                       "KorrGegen = 2, AusserKon = 1 WHERE StaffNr = 2");
    // No master row has the number 999, so this flag has nothing to be compared with.
    exec(divisionDb(), "UPDATE StVereine SET StammNr = '999', SpielGem = 1 WHERE StaffNr = 3");
    exec(divisionDb(), "INSERT INTO StVereine (PlanID, StaffNr, StammNr, Name) VALUES (1, 9, '0', 'ausserhalb')");
    exec(divisionDb(), "INSERT INTO StVereine (PlanID, StaffNr, StammNr, Name) VALUES (2, 1, '0', 'anderer Plan')");
    prepare();

    const GlobalContext& g = Global();
    // Three rows from makePlan and the one for slot 9 give 4, and the list gets 4 + 1 entries.
    // Slot 9 raises the count but has no place in the list itself.
    EXPECT_EQ(g.CurrentClubCount, 4); // the rows of the plan, not its stored number
    ASSERT_EQ(g.PlanClubs.size(), 5u);
    const Vereine& sg = g.PlanClubs[2];
    EXPECT_EQ(sg.StaffNr, 2);
    EXPECT_EQ(sg.StammNr, "200");
    EXPECT_EQ(sg.Name, "SG 'Nord'");
    EXPECT_TRUE(sg.AusserKon);
    EXPECT_EQ(sg.Abzug, 3);
    EXPECT_EQ(sg.KorrTore, 1);
    EXPECT_EQ(sg.KorrGegen, 2);
    EXPECT_TRUE(sg.SpielGem); // from the master club
    // From makePlan: 3 + 1 - 2 = 2.
    EXPECT_EQ(sg.SchluesselNr, 2);
    EXPECT_TRUE(g.PlanClubs[3].SpielGem); // no master club: the plan's own flag
    EXPECT_FALSE(g.PlanClubs[1].SpielGem);
    EXPECT_EQ(g.PlanClubs[1].SchluesselNr, 3);
    EXPECT_EQ(g.PlanClubs[4].StaffNr, 0); // slot 4 has no row; slot 9 lies outside
    EXPECT_EQ(g.PlanClubs[4].StammNr, "0");
    // Loading also writes back: the stored name loses its double quotes and the stored flag takes
    // the master's value.
    EXPECT_EQ(scalar(divisionDb(), "SELECT Name FROM StVereine WHERE StaffNr = 2 AND PlanID = 1").toString(), "SG 'Nord'");
    EXPECT_EQ(scalar(divisionDb(), "SELECT SpielGem FROM StVereine WHERE StaffNr = 2 AND PlanID = 1").toInt(), 1);
    EXPECT_EQ(g.PromotedCount, 2);
    EXPECT_EQ(g.RelegatedCount, 3);
    EXPECT_EQ(g.PromotionPlayoffCount, 1);
    EXPECT_EQ(g.RelegationPlayoffCount, 1);
    EXPECT_EQ(g.CurrentDivisionLeader, "Leiter");

    // Once both copies agree the next activation writes no club row.
    exec(divisionDb(), "CREATE TABLE Schreibzaehler (n INTEGER)");
    // The trigger fires for each updated row even if its values stay the same, so a needless write
    // is counted too.
    exec(divisionDb(), "CREATE TRIGGER zaehlen AFTER UPDATE ON StVereine BEGIN INSERT INTO Schreibzaehler VALUES (1); END");
    prepare();
    EXPECT_EQ(rowCount(divisionDb(), "Schreibzaehler"), 0);
    exec(masterDb(), "UPDATE Vereine SET SpielGem = 0 WHERE VNr = '200'");
    prepare();
    // One write, for the club whose master flag changed; the other rows stay untouched.
    EXPECT_EQ(rowCount(divisionDb(), "Schreibzaehler"), 1);
    EXPECT_FALSE(Global().PlanClubs[2].SpielGem);
}

TEST_F(WorkspacePrep, MatchdayNamesComeFromTheMatchDayRows)
{
    makePlan(1, 2);
    const QString longName = QString(45, QLatin1Char('n'));
    // Day 2 has a name that is too long, day 3 has two rows, days 4 and 5 have another type, day 6
    // belongs to another plan, day 0 is below the range and day 50 beyond the usual list.
    exec(divisionDb(), "INSERT INTO Termine (PlanID, Spieltag, Typ, Bezeichnung) VALUES "
                       "(1, 1, 'S', 'Auftakt'), (1, 2, 'S', ?), (1, 3, 'S', 'erst'), (1, 3, 'S', 'zuletzt'), "
                       "(1, 4, 'N', 'Nachholtermin'), (1, 5, 'P', 'Runde'), (2, 6, 'S', 'fremd'), (1, 0, 'S', 'null'), "
                       "(1, 50, 'S', 'sehr spaet')",
         {longName});
    prepare();
    const QStringList& names = Global().MatchdayNames;
    // The list grows with the highest day: 50 + 1 entries in place of the usual 47.
    ASSERT_EQ(names.size(), 51);
    EXPECT_EQ(names[1], "Auftakt");
    // 45 characters are cut to 40.
    EXPECT_EQ(names[2], longName.left(40));
    // Of two rows for the same day the later one wins.
    EXPECT_EQ(names[3], "zuletzt");
    EXPECT_EQ(names[4], "");
    EXPECT_EQ(names[5], "");
    EXPECT_EQ(names[6], "");
    EXPECT_EQ(names[0], "");
    EXPECT_EQ(names[50], "sehr spaet");

    // Plan 0 stands for no plan. The list must shrink from 51 back to 47 empty names, so that
    // nothing of the former plan stays behind.
    exec(masterDb(), "UPDATE Ini SET StaffelPlanID = 0");
    prepare();
    EXPECT_EQ(Global().MatchdayNames.size(), 47);
    EXPECT_EQ(Global().MatchdayNames[1], "");
}
