// The cup results print keeps the page rules at the sizes that broke them and a spread between.
// Its rounds take the page-at-a-time layout at any size; the whole document, which bodies the
// row list cannot paint still take, keeps the rules it can keep at the same sizes.
#include "common/PrintSweeps.h"
#include "platform/report/ReportDocument.h"

#include <gtest/gtest.h>

namespace vnx::test {

TEST(PageRulesSweep, CupResults)
{
    for (int teams : cupSweepSizes(false)) {
        SCOPED_TRACE(teams);
        expectKeepsPageRules(sweepCup(teams));
    }
}

// Sizes where a moved heading read as cut stopped all later keeping (186), where a break after a
// table ending at a page end left a page empty (40, 73, 121), and where a round's heading that the
// break would have put a page too far stood at one page's foot and again at the next one's top
// (219): the whole document keeps every rule as well.
TEST(PageRulesSweep, CupResultsOnTheWholeDocument)
{
    const int before = report::setRowListThreshold(1 << 30);
    for (int teams : {40, 73, 121, 186, 219}) {
        SCOPED_TRACE(teams);
        const SweepOutcome o = sweepCup(teams);
        EXPECT_FALSE(o.pagedByRows);
        expectKeepsPageRules(o);
    }
    report::setRowListThreshold(before);
}

} // namespace vnx::test
