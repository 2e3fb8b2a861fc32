// The match report and judgment stores that insert a row and complete it, each killed before
// every statement and run with its completion refused: the tables hold the rows of before or the
// whole new rows, never a row without its defaults.
#include "ReportSeed.h"
#include "common/KillTest.h"
#include "common/ProgramFolder.h"
#include "platform/db/Database.h"
#include "reports/Judgments.h"
#include "reports/MatchReport.h"
#include "reports/PlayerMatrix.h"
#include "reports/ReportEditing.h"

#include <gtest/gtest.h>

using namespace vnx;
using namespace vnx::reports;
using vnx::test::KillCase;

class KillInsertStores : public test::ProgramFolderTest {};

TEST_F(KillInsertStores, NewRowsWholeOrAbsent)
{
    const QString d = Global().DivisionDataDir;
    const int plan = test::seedReportPlan();
    test::seedReportMatch(plan, 1, 1, 1, 1, 2, -1, -1, QDate(2008, 9, 14));
    MatchShown m;
    m.planId = plan;
    m.spielNr = 1;
    m.season = "2008/2009";
    m.slot = 1;
    m.clubStamm = "101";
    m.homeSide = true;
    // A stored side whose player's pass is missing, with fair-play flags of a day without a row.
    ReportSide side;
    side.key = {plan, 1, 1};
    side.lines[0].pass = "P1";
    side.lines[0].name = "Adler, Max";
    side.lines[0].flags[PassFehlt] = true;
    side.rowsInUse = 1;
    const SaveContext saved{QDate(2008, 9, 14), 1, {true, false, false}};
    UrteilRecord judgment;
    judgment.uNummer = "1";
    judgment.passnummer = "P1";
    judgment.planId = plan;
    judgment.spielzeit = m.season;

    struct Store {
        const char* name;
        KillCase c;
        QString table; // where a new row is completed
    };
    const std::vector<Store> stores{
        {"fair-play rows of the plan", {{d}, {{d, "Fairverein"}}, [plan] { FairplayZeilenAnlegen(plan, 2, 4); }}, "Fairverein"},
        {"report side stored (pass request)",
         {{d}, {{d, "Bericht"}, {d, "Anforderung"}, {d, "Fairverein"}}, [side, saved] { BerichtSpeichern(side, saved); }},
         "Anforderung"},
        {"report side stored (fair-play row)",
         {{d}, {{d, "Bericht"}, {d, "Anforderung"}, {d, "Fairverein"}}, [side, saved] { BerichtSpeichern(side, saved); }},
         "Fairverein"},
        {"player added to a report",
         {{d}, {{d, "Bericht"}}, [m] {
              ReportSide s;
              AddPlayer(s, m, {"Adler", "Max", "P1", "30.12.1899"}, false, false);
          }},
         "Bericht"},
        {"players copied from the previous match", {{d}, {{d, "Bericht"}}, [m] { CopyPlayers(m, {"P1", "P2"}); }}, "Bericht"},
        {"player matrix marks",
         {{d}, {{d, "Bericht"}}, [plan] { StoreMarks(plan, 1, "101", "2008/2009", {{1, "P1", CellState::Lime, false}}); }},
         "Bericht"},
        {"judgment", {{d}, {{d, "Urteile"}}, [judgment] { UrteilSpeichern(judgment); }}, "Urteile"},
    };
    for (const Store& s : stores) {
        const QStringList faults = test::InsertStoreFaults(s.c, s.table);
        EXPECT_TRUE(faults.isEmpty()) << s.name << ":\n" << faults.join('\n').toStdString();
    }
}
