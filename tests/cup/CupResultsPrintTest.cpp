// The cup results print of a big cup keeps its pages when groups and rows are kept together in
// one pass: every page's text against the former way.
#include "common/PdfText.h"
#include "common/ProgramFolder.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "cup/CupPlan.h"
#include "cup/CupResults.h"
#include "plans/create/CupRounds.h"

namespace vnx::test {

using namespace vnx::cup;

class CupResultsPrint : public ProgramFolderTest {};

TEST_F(CupResultsPrint, BigCupKeepsEveryPageOfTheFormerWay)
{
    const int clubs = 300;
    create::CupSaveInput in;
    in.header.name = QStringLiteral("Großpokal");
    in.header.season = "2026/2027";
    in.rounds = create::StandardCupLayout(clubs);
    for (int k = 1; k <= clubs; ++k)
        in.participants.push_back({QString::number(100 + k), QStringLiteral("Verein %1").arg(k), "0"});
    for (const create::CupRound& r : in.rounds)
        in.dates.push_back({r.name, {}, {}});
    const int plan = create::StoreCup(in);
    LoadPlan(plan);

    // Every side named, most matches decided, some with an addition, one cancelled.
    ResultGrid g = LoadCupResults(plan);
    ASSERT_GT(g.size(), size_t(clubs / 2));
    for (size_t i = 0; i < g.size(); ++i) {
        QStringList& r = g[i];
        r[RHeim] = QStringLiteral("Heimverein %1").arg(i + 1);
        r[RAusw] = QStringLiteral("Gastverein %1").arg(i + 1);
        if (i % 9 == 4)
            continue;
        CupEntry e;
        e.home = i % 31 == 7 ? QStringLiteral("ausg.") : QString::number(2 + int(i % 3));
        e.away = i % 31 == 7 ? QString() : QString::number(int(i % 2));
        if (i % 5 == 0) {
            e.home = "3";
            e.away = "2";
            e.zusatz = "n.V.";
            e.h90 = e.a90 = "1";
        }
        CheckCupEntry(e, r);
    }
    const CupRoundTable rounds = LoadCupRounds(plan, Global().CurrentMatchdayCount, Global().CurrentClubCount);
    FillCupResultsPrint(g, rounds, 1, Global().CurrentMatchdayCount, false);
    copyShipped("Berichte/" + CupResultsTemplate());

    expectSamePages(printBothWays(CupResultsPrintRequest(plan), programDir() + "Ausgabe"), 5);
}

} // namespace vnx::test
