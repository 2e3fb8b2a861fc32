// The indexes of the division tables: the plan-wide reads use them, and a database made by an
// older program gets them at start with its rows unchanged.
#include "common/ProgramFolder.h"
#include "common/QueryPlan.h"
#include "core/PlanLoad.h"
#include "platform/db/Database.h"
#include "results/PlanSeed.h"
#include "results/ResultCodes.h"
#include "results/Standings.h"

#include <QRegularExpression>
#include <QSqlRecord>

using namespace vnx;
using namespace vnx::db;

class PlanIndexes : public test::ProgramFolderTest {};

TEST_F(PlanIndexes, PlanWideReadsUseAnIndex)
{
    const int plan = test::seedPlan(true, false);
    test::seedFullSeason(plan, 6, 3);
    QSqlDatabase d = divisionDb();
    const QStringList statements = test::StatementsOf(d, [&] {
        LoadPlan(plan);
        CalcStandings(plan, 1, 10);
        StoreResult(plan, 3, ResultCopies::forState(ResultState::Score, 3, 2, 1));
    });

    int checked = 0;
    for (const QString& sql : statements) {
        // Statements on one plan; the repairs of every plan's rows scan by design.
        if (!sql.contains(QRegularExpression("PlanID\"?\\s*=\\s*[?:]")) || sql.startsWith("EXPLAIN"))
            continue;
        EXPECT_EQ(test::TableScans(d, sql), QStringList()) << qPrintable(sql);
        ++checked;
    }
    EXPECT_GT(checked, 8);
}

TEST_F(PlanIndexes, OlderIndexesAreMadeAgainAtStartWithTheRowsUnchanged)
{
    const int plan = test::seedPlan(true, false);
    test::seedFullSeason(plan, 4, 3);
    CalcStandings(plan, 1, 6);
    QSqlDatabase d = divisionDb();
    auto dump = [&](const char* table) {
        QStringList rows;
        QSqlQuery q = exec(d, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            rows << cells.join('|');
        }
        return rows;
    };
    // As an older program made them: every field without regard to case, the new ones missing.
    exec(d, "DROP INDEX \"Spielplan_IdxPlanIDSpielNr\"");
    exec(d, "CREATE INDEX \"Spielplan_IdxPlanIDSpielNr\" ON \"Spielplan\" (\"PlanID\" COLLATE NOCASE, \"SpielNr\" COLLATE NOCASE)");
    exec(d, "DROP INDEX \"Tabellen_IdxPlanIdSpieltag\"");
    exec(d, "DROP INDEX \"Spielplan_IdxPlanIdSpieltag\"");
    const QStringList matches = dump("Spielplan"), standings = dump("Tabellen");

    prepare();
    const TableDef* spielplan = findTableDef("Spielplan");
    EXPECT_EQ(scalar(d, "SELECT sql FROM sqlite_master WHERE name = 'Spielplan_IdxPlanIDSpielNr'").toString(),
              createIndexStatement(*spielplan, *spielplan->index("IdxPlanIDSpielNr")));
    EXPECT_EQ(scalar(d, "SELECT COUNT(*) FROM sqlite_master WHERE name IN ('Tabellen_IdxPlanIdSpieltag', 'Spielplan_IdxPlanIdSpieltag')").toInt(), 2);
    EXPECT_EQ(dump("Spielplan"), matches);
    EXPECT_EQ(dump("Tabellen"), standings);
    // Text fields keep their case rule; a start on sound indexes makes none.
    const TableDef* vereine = findTableDef("Vereine");
    EXPECT_TRUE(createIndexStatement(*vereine, *vereine->index("IdxVNr")).contains("COLLATE NOCASE"));
    EXPECT_FALSE(createIndexStatement(*spielplan, *spielplan->index("IdxIDNr")).contains("COLLATE"));
    for (const TableDef* t : masterTables())
        EXPECT_EQ(syncIndexes(masterDb(), *t), 0) << t->name;
    for (const TableDef& t : divisionTables())
        EXPECT_EQ(syncIndexes(d, t), 0) << t.name;
}
