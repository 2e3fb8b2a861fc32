// The cup results print keeps its pages: groups and rows kept together in one pass give the
// pages of the former way, and the list laid out a page at a time gives the same pages again.
#include "common/PdfText.h"
#include "common/ProgramFolder.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "cup/CupPlan.h"
#include "cup/CupResults.h"
#include "plans/create/CupRounds.h"

namespace vnx::test {

using namespace vnx::cup;

class CupResultsPrint : public ProgramFolderTest {
protected:
    // A cup of `clubs` teams with its print rows filled: every side named, most matches decided,
    // some with an addition, one cancelled.
    report::ReportRequest printedCup(int clubs)
    {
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

        ResultGrid g = LoadCupResults(plan);
        EXPECT_GT(g.size(), size_t(clubs / 2));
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
        return CupResultsPrintRequest(plan);
    }
};

TEST_F(CupResultsPrint, BigCupKeepsEveryPageOfTheFormerWay)
{
    expectSamePages(printBothWays(printedCup(300), programDir() + "Ausgabe", true), 5);
}

// 64 + m teams: round 1 has m matches, round 2 (32, kept together) starts where round 1 ends,
// from a few lines above page 1's end to right at it and just past it. One test per m, so that
// ctest runs them side by side.
class CupResultsPrintAtPageEnd : public CupResultsPrint, public ::testing::WithParamInterface<int> {};

TEST_P(CupResultsPrintAtPageEnd, RoundStartingAtAPageEndMovesAlikeInBothLayouts)
{
    expectSamePages(printBothWays(printedCup(64 + GetParam()), programDir() + "Ausgabe", true), 2);
}

INSTANTIATE_TEST_SUITE_P(Round1Matches, CupResultsPrintAtPageEnd, ::testing::Values(43, 45, 46, 47, 49));

} // namespace vnx::test
