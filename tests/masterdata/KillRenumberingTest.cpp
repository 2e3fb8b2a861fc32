// A club renumbering over both databases killed at every named point: both databases carry the
// old number or both the new one.
#include "MasterDataFixture.h"

#include "common/KillTest.h"
#include "masterdata/Renumbering.h"

#include <set>

using namespace vnx;
using vnx::test::KillCase;
using vnx::test::KillReport;
using vnx::test::MasterDataTest;

class KillRenumbering : public MasterDataTest {};

TEST_F(KillRenumbering, ClubNumberOverBothDatabases)
{
    const GlobalContext& g = Global();
    KillCase c;
    c.folders = {g.MasterDataDir, g.DivisionDataDir};
    std::set<std::pair<QString, QString>> tables{{g.MasterDataDir, "Vereine"}};
    // Created only when absent, because CREATE TABLE fails on a table that already exists.
    if (!db::tableExists(divisionDb(), "ZLV_Urteile"))
        db::exec(divisionDb(), "CREATE TABLE ZLV_Urteile (Passnummer TEXT)");
    // Plants the old number C1 in each column that refers to a club, so both databases have
    // something to renumber. A table may hold several such columns; the set still lists it once.
    for (const KeyReference& r : keyReferences(KeyKind::Club)) {
        const QString folder = r.master ? g.MasterDataDir : g.DivisionDataDir;
        tables.insert({folder, r.table});
        db::exec(db::connection(folder), QStringLiteral("INSERT INTO \"%1\" (\"%2\") VALUES ('C1')").arg(r.table, r.field));
    }
    exec("INSERT INTO Vereine (VNr, VereinName) VALUES ('C1', 'Alt')");
    c.tables.assign(tables.begin(), tables.end());
    c.store = [] {
        // The callback changes the club's own row, number and name together; returning true
        // reports success to the renumbering.
        RenumberKey(KeyKind::Club, "C1", "C2", [] {
            db::exec(db::connection(Global().MasterDataDir), "UPDATE Vereine SET VNr = 'C2', VereinName = 'Neu' WHERE VNr = 'C1'");
            return true;
        });
    };
    const KillReport r = RunKillTest(c);
    EXPECT_TRUE(r.storeError.isEmpty()) << r.storeError.toStdString();
    // An empty failure list could also come from a run that changed nothing or was hardly
    // interrupted, so the change, the single commit and the number of points are checked as well.
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(r.commits, 1);
    EXPECT_GT(r.points, 10);
    EXPECT_TRUE(r.failures.isEmpty()) << r.failures.join('\n').toStdString();
}
