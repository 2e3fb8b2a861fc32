// The master data stores that insert a row and complete it, each killed before every statement
// and run with its completion refused: the table holds the rows of before or the whole new row,
// never a row without its defaults.
#include "MasterDataFixture.h"

#include "common/KillTest.h"
#include "masterdata/ClubExtras.h"
#include "masterdata/DivisionPlayers.h"

using namespace vnx;
using vnx::test::KillCase;
using vnx::test::MasterDataTest;

class KillInsertStores : public MasterDataTest {};

TEST_F(KillInsertStores, NewRowsWholeOrAbsent)
{
    const QString m = Global().MasterDataDir;
    const QString d = Global().DivisionDataDir;
    addClub("100", "Adler");
    addPlayer("P1", "Alt", "Anna", "100");
    masterdata::NewPlayer p;
    p.pass = "N1";
    p.name = "Neuling";
    const int plan = 7;
    const QString season = "2026/2027";

    struct Store {
        const char* name;
        KillCase c;
        QString table; // where the new row is completed
    };
    const std::vector<Store> stores{
        {"new club (wizards' form)", {{m}, {{m, "Vereine"}}, [] { AppendClub("110", "Neu", "", ""); }}, "Vereine"},
        {"new player into the master data", {{m}, {{m, "Spieler"}}, [p] { masterdata::StoreMasterPlayer(p, "100"); }}, "Spieler"},
        {"new player into the division",
         {{d}, {{d, "StSpieler"}}, [p, plan, season] { masterdata::StoreDivisionPlayer(p, plan, season, "100", 1); }}, "StSpieler"},
        // The entry panel's first save: both rows or neither, or the pass stays "already stored".
        {"new player into the master data and the division",
         {{m, d}, {{m, "Spieler"}, {d, "StSpieler"}}, [p, plan, season] { masterdata::StoreNewPlayer(p, "100", {plan, season, "100", 1}); }},
         "StSpieler"},
        {"joint team",
         {{m}, {{m, "Vereine"}, {m, "SpielGem"}}, [season] { StoreJointTeam({"SG1", {}, "SG Adler", season, {{"100", "Adler", true}}}); }}, "Vereine"},
        {"plan list stored",
         {{m, d},
          {{m, "Spieler"}, {d, "StSpieler"}},
          [plan, season] { masterdata::StorePlanMoves({{"Alt", "Anna", "P1", {}, {}, {}}}, plan, season, 1, "100", true); }}, "StSpieler"},
        {"players from a stored division",
         {{m, d}, {{d, "StSpieler"}}, [plan, season] { masterdata::CopyStoredPlayers({"P1"}, plan, season, "100", 1); }}, "StSpieler"},
    };
    for (const Store& s : stores) {
        const QStringList faults = test::InsertStoreFaults(s.c, s.table);
        EXPECT_TRUE(faults.isEmpty()) << s.name << ":\n" << faults.join('\n').toStdString();
    }
}
