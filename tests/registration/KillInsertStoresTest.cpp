// The registration stores that insert a row and complete it, each killed before every statement
// and run with its completion refused: the tables hold the rows of before or the whole new rows,
// never a row without its defaults.
#include "common/KillTest.h"
#include "common/ProgramFolder.h"
#include "platform/db/Database.h"
#include "registration/Comparison.h"
#include "registration/FairPlay.h"

using namespace vnx;
using namespace vnx::registration;
using vnx::test::KillCase;

class KillInsertStores : public test::ProgramFolderTest {};

TEST_F(KillInsertStores, NewRowsWholeOrAbsent)
{
    const QString m = Global().MasterDataDir;
    const QString d = Global().DivisionDataDir;
    db::exec(masterDb(), "INSERT INTO Vereine (VNr, VereinName, Aktiv, SpielGem) VALUES ('100', 'Adler', 1, 0)");
    const int plan = 7;
    const QString season = "2026/2027";
    // The comparison's master side of a player the master data lack.
    MasterValues values;
    values.shown[int(Cmp::Name)] = "Neu";
    values.shown[int(Cmp::Vorname)] = "Nina";
    values.shown[int(Cmp::Passnummer)] = "R1";
    values.club = "100";
    // A registration file's player row.
    QStringList row(23);
    row[1] = "Gemeldet";
    row[2] = "Greta";
    row[3] = "M1";
    row[4] = "01.02.2005";

    struct Store {
        const char* name;
        KillCase c;
        QString table; // where a new row is completed
    };
    const std::vector<Store> stores{
        {"fair play quick entry",
         {{d}, {{d, "Fairverein"}}, [plan] { StoreMatchdayCounts(plan, 3, {{1, "A", 1, 0, 0, 0, false, false, false, false}}); }}, "Fairverein"},
        {"comparison into the master data", {{m}, {{m, "Spieler"}}, [values, row] { StoreMasterValues(values, row); }}, "Spieler"},
        {"comparison into the division",
         {{d}, {{d, "StSpieler"}}, [values, plan, season] { StoreDivisionValues(values, plan, season, 1); }}, "StSpieler"},
        {"comparison into both",
         {{m, d},
          {{m, "Spieler"}, {d, "StSpieler"}},
          [values, row, plan, season] { StoreMasterAndDivisionValues(values, row, plan, season, 1); }}, "StSpieler"},
        {"take all into the master data", {{m, d}, {{m, "Spieler"}}, [row] { TakeAllIntoMaster({row}, "100"); }}, "Spieler"},
        {"take all into both",
         {{m, d},
          {{m, "Spieler"}, {d, "StSpieler"}},
          [row, plan, season] { TakeAllIntoMasterAndDivision({row}, "100", plan, season, 1); }}, "StSpieler"},
    };
    for (const Store& s : stores) {
        const QStringList faults = test::InsertStoreFaults(s.c, s.table);
        EXPECT_TRUE(faults.isEmpty()) << s.name << ":\n" << faults.join('\n').toStdString();
    }
}
