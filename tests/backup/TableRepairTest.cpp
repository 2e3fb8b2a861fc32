// The table check and rebuild, the listing and the clean-up on real databases.
#include "backup/DataPacking.h"
#include "backup/TableRepair.h"
#include "common/ProgramFolder.h"
#include "core/Global.h"
#include "platform/db/Database.h"

#include <QFile>
#include <sqlite3.h>

using namespace vnx::backup;
using vnx::Global;
namespace db = vnx::db;

namespace {

// Overwrites the root page of an index with an empty index leaf: the index loses its entries,
// so the table's rows are missing from it.
void emptyIndexRootPage(const QString& folder, const QString& index)
{
    // The page number and size are read while the connection is open. The file is patched only
    // after closeConnection, because an open connection could go on using pages from its own
    // cache.
    const QSqlDatabase d = db::connection(folder);
    const qint64 page = db::scalar(d, "SELECT rootpage FROM sqlite_schema WHERE name = ?", {index}).toLongLong();
    const qint64 pageSize = db::scalar(d, "PRAGMA page_size").toLongLong();
    // Page 1 holds the schema itself. An index name that isn't found reads as 0, so this check
    // stops that case too before anything is written.
    ASSERT_GT(page, 1);
    db::closeConnection(folder);
    QFile f(db::databaseFile(folder));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // SQLite's b-tree page header: byte 0 marks an index leaf, the cell count in bytes 3 and 4
    // stays 0, and bytes 5 and 6 hold the start of the cell area, high byte first. With 4096-byte
    // pages that start is 0x10 0x00, the end of the page.
    QByteArray bytes(int(pageSize), '\0');
    bytes[0] = 0x0A;
    bytes[5] = char((pageSize >> 8) & 0xff);
    bytes[6] = char(pageSize & 0xff);
    // Pages are numbered from 1, so with 4096-byte pages page 5 starts at 4 * 4096 = 16384.
    f.seek((page - 1) * pageSize);
    f.write(bytes);
    f.close();
}

// What one run reported, in call order. checked and statuses are filled by the same callback, so
// an index found in one is valid in the other; repaired and results come from their own callbacks
// and hold entries for rebuilt tables only.
struct CheckRun {
    QStringList checked;
    QStringList repaired;
    QList<CheckStatus> statuses;
    QList<RepairStatus> results;
};

// Runs TableRepair over a folder and records its callbacks. answer may overwrite the action
// through its reference; without it the action stays as TableRepair preset it, which for a damaged
// table leads to a rebuild.
CheckRun runAll(const QString& folder, std::function<void(const QString&, CheckStatus, CheckAction&)> answer = {})
{
    CheckRun run;
    TableRepair r;
    r.DatabaseName = folder;
    r.OnCheckTable = [&](const QString& t, CheckStatus s, CheckAction& a) {
        run.checked << t;
        run.statuses << s;
        // Calling an empty std::function throws, so the default argument has to be skipped here.
        if (answer)
            answer(t, s, a);
    };
    r.BeforeTableRepair = [&](const QString& t) { run.repaired << t; };
    r.OnRepairTable = [&](const QString&, RepairStatus s) { run.results << s; };
    r.CheckAndRepairAll();
    return run;
}

class TableRepairTest : public vnx::test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        division = Global().DivisionDataDir;
        // PlanID and Spieltag both run from 1 to 12, so a search for one PlanID finds exactly one
        // row. Later tests rely on the count of 12.
        for (int i = 1; i <= 12; ++i)
            db::exec(divisionDb(), "INSERT INTO Termine (PlanID, Spieltag, Datum) VALUES (?, ?, '2026-08-01')", {i, i});
    }
    void TearDown() override
    {
        // The fault is set through a static function and would otherwise carry over into the next
        // test.
        TableRepair::setRebuildFault(nullptr);
        ProgramFolderTest::TearDown();
    }
    // With no table name the whole database is checked, otherwise just the named table. Only the
    // first result row is returned: "ok" or the first complaint.
    QString integrity(const QString& table = {})
    {
        return db::scalar(db::connection(division), table.isEmpty() ? QString("PRAGMA integrity_check") : QString("PRAGMA integrity_check(\"%1\")").arg(table))
            .toString();
    }
    // Takes whichever index of Termine comes first. The result is empty if the table has none.
    QString termineIndex()
    {
        return db::scalar(divisionDb(), "SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'Termine' LIMIT 1").toString();
    }
    QString division;
};

TEST_F(TableRepairTest, TheLinkedSqliteChecksOneTableAndCountsPages)
{
    // integrity_check(<table>) came with 3.33; dbstat gives the sizes of the pack page.
    EXPECT_GE(sqlite3_libversion_number(), 3033000) << sqlite3_libversion();
    // dbstat is a virtual table that exists only if SQLite was built with it; without it this
    // query can't run.
    EXPECT_GT(db::scalar(divisionDb(), "SELECT COUNT(*) FROM dbstat").toLongLong(), 0);
}

TEST_F(TableRepairTest, ASoundFolderIsOkEverywhereAndNothingIsRebuilt)
{
    TableRepair names;
    names.DatabaseName = division;
    const QStringList tables = names.tableNames();
    EXPECT_TRUE(tables.contains("Termine"));
    EXPECT_TRUE(tables.contains("PlanID"));
    const CheckRun run = runAll(division);
    EXPECT_EQ(run.checked, tables);
    EXPECT_TRUE(std::all_of(run.statuses.begin(), run.statuses.end(), [](CheckStatus s) { return s == CheckStatus::OK; }));
    EXPECT_TRUE(run.repaired.isEmpty());
}

TEST_F(TableRepairTest, ADamagedIndexIsRebuiltWithEveryRow)
{
    const QString index = termineIndex();
    ASSERT_FALSE(index.isEmpty());
    // 500 lies far above the 12 rows. Copying the rows alone would leave the counter at 12, so the
    // later check for 500 shows that the rebuild carries the counter over.
    db::exec(divisionDb(), "UPDATE sqlite_sequence SET seq = 500 WHERE name = 'Termine'");
    emptyIndexRootPage(division, index);
    EXPECT_NE(integrity("Termine"), "ok");

    const CheckRun run = runAll(division);
    EXPECT_EQ(run.repaired, QStringList{"Termine"});
    EXPECT_EQ(run.statuses[run.checked.indexOf("Termine")], CheckStatus::Damaged);
    EXPECT_EQ(run.results, QList<RepairStatus>{RepairStatus::Repaired});
    TableRepair names;
    names.DatabaseName = division;
    EXPECT_EQ(run.checked, names.tableNames()); // the run went on after the rebuild
    EXPECT_EQ(integrity(), "ok");
    const QSqlDatabase d = db::connection(division);
    EXPECT_EQ(db::rowCount(d, "Termine"), 12);
    // INDEXED BY forces the query through the index. A plain scan of the table would find plan 7
    // even if the index were still empty.
    EXPECT_EQ(db::scalar(d, "SELECT COUNT(*) FROM Termine INDEXED BY \"" + index + "\" WHERE PlanID = 7").toInt(), 1);
    EXPECT_EQ(db::scalar(d, "SELECT seq FROM sqlite_sequence WHERE name = 'Termine'").toInt(), 500);
    EXPECT_FALSE(db::tableExists(d, "Termine_Neuaufbau"));
}

TEST_F(TableRepairTest, GoOnLeavesADamagedTableAndChecksTheNext)
{
    emptyIndexRootPage(division, termineIndex());
    // The answer is given for each table, sound ones included, and the run must still visit them
    // all.
    const CheckRun run = runAll(division, [](const QString&, CheckStatus, CheckAction& a) { a = CheckAction::GoOn; });
    TableRepair names;
    names.DatabaseName = division;
    EXPECT_EQ(run.checked, names.tableNames());
    EXPECT_TRUE(run.repaired.isEmpty());
    EXPECT_NE(integrity("Termine"), "ok");
}

TEST_F(TableRepairTest, ATableInUseStopsTheRun)
{
    sqlite3* other = nullptr;
    // A second connection, opened past the db layer, holds an exclusive lock during the whole run.
    // The run must report the first table as in use and stop there instead of trying the rest.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(db::databaseFile(division)).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO Termine (PlanID) VALUES (99);", nullptr, nullptr, nullptr), SQLITE_OK);
    const CheckRun run = runAll(division);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(run.checked.size(), 1);
    EXPECT_EQ(run.statuses[0], CheckStatus::InUse);
    EXPECT_TRUE(run.repaired.isEmpty());
}

TEST_F(TableRepairTest, ARebuildThatCannotWriteFailsAndLeavesTheTable)
{
    emptyIndexRootPage(division, termineIndex());
    // The fault hits Termine alone, so the run yields exactly one result, Failed.
    TableRepair::setRebuildFault([](const QString& t) { return t == "Termine"; });
    const CheckRun run = runAll(division);
    EXPECT_EQ(run.results, QList<RepairStatus>{RepairStatus::Failed});
    const QSqlDatabase d = db::connection(division);
    // NOT INDEXED counts in the table itself. SQLite may answer COUNT(*) from an index, and this
    // one has been emptied.
    EXPECT_EQ(db::scalar(d, "SELECT COUNT(*) FROM Termine NOT INDEXED").toInt(), 12);
    EXPECT_NE(integrity("Termine"), "ok");
    EXPECT_FALSE(db::tableExists(d, "Termine_Neuaufbau"));
}

TEST_F(TableRepairTest, ListingShowsTablesWithRowsByNameThenTheFile)
{
    // PlanID needs a row to be listed. With Termine and the database file that makes the three
    // rows expected at least.
    db::exec(divisionDb(), "INSERT INTO PlanID (IDNr) VALUES (1)");
    std::vector<PackRow> rows = ListTables(division);
    ASSERT_GE(rows.size(), 3u);
    // The listing reads no sizes; they are read for the pack that shows them.
    for (const PackRow& r : rows)
        EXPECT_EQ(r.bytes, -1) << r.name.toStdString();
    MeasureRows(division, rows);
    QStringList names;
    for (const PackRow& r : rows)
        names << r.name;
    EXPECT_EQ(names.last(), "Spielplan.sqlite");
    EXPECT_TRUE(rows.back().isFile);
    EXPECT_EQ(rows.back().bytes, QFileInfo(db::databaseFile(division)).size());
    EXPECT_TRUE(names.contains("Termine"));
    EXPECT_TRUE(names.contains("PlanID"));
    EXPECT_FALSE(names.contains("Spielplan")); // no rows
    // The file's row stands last whatever its name, so it is taken off before the order is
    // compared.
    QStringList tables = names.mid(0, names.size() - 1);
    QStringList sorted = tables;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(tables, sorted);
    for (const PackRow& r : rows)
        EXPECT_GT(r.bytes, 0) << r.name.toStdString();
}

TEST_F(TableRepairTest, CleanUpRemovesOnlyTheRowsOfVanishedPlansUpToTheHighest)
{
    // Plans 1..12 with 5 and 9 gone; orphan rows also for 13, above the highest.
    const QSqlDatabase d = divisionDb();
    for (int id = 1; id <= 12; ++id)
        if (id != 5 && id != 9)
            db::exec(d, "INSERT INTO PlanID (IDNr) VALUES (?)", {id});
    db::exec(d, "DELETE FROM Termine");
    // Plans 3 and 12 exist, 5 and 9 are gone, 13 lies above the highest plan and 0 below the
    // first. Of these six rows just 5 and 9 may go, which makes two deletions per table.
    for (const QString& t : CleanUpTables())
        for (int id : {3, 5, 9, 12, 13, 0})
            db::exec(d, QString("INSERT INTO \"%1\" (PlanID) VALUES (?)").arg(t), {id});
    // A row of vanished plan 5 in a table outside CleanUpTables; it has to survive.
    db::exec(d, "INSERT INTO GRSperren (PlanID) VALUES (5)");

    EXPECT_EQ(CleanUpVanishedPlans(division), 2 * CleanUpTables().size());
    for (const QString& t : CleanUpTables()) {
        QList<int> left;
        QSqlQuery q = db::exec(d, QString("SELECT PlanID FROM \"%1\" ORDER BY PlanID").arg(t));
        while (q.next())
            left << q.value(0).toInt();
        EXPECT_EQ(left, (QList<int>{0, 3, 12, 13})) << t.toStdString();
    }
    EXPECT_EQ(db::rowCount(d, "GRSperren"), 1);
    EXPECT_EQ(db::rowCount(d, "PlanID"), 10);
}

TEST_F(TableRepairTest, CleanUpWithoutPlansDeletesNothing)
{
    // With PlanID empty there is no highest plan, so neither this row nor the twelve in Termine
    // may count as orphaned.
    db::exec(divisionDb(), "INSERT INTO Spielplan (PlanID) VALUES (4)");
    EXPECT_EQ(CleanUpVanishedPlans(division), 0);
    EXPECT_EQ(db::rowCount(divisionDb(), "Spielplan"), 1);
    EXPECT_EQ(db::rowCount(divisionDb(), "Termine"), 12);
}

} // namespace
