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

// Sizes where a moved heading read as cut stopped all later keeping (186) and where a break
// after a table ending at a page end left a page empty (40, 73, 121). Such a heading stays across the
// page end on this layout, so its line may be painted on both pages.
TEST(PageRulesSweep, CupResultsOnTheWholeDocument)
{
    const int before = report::setRowListThreshold(1 << 30);
    for (int teams : {40, 73, 121, 186}) {
        SCOPED_TRACE(teams);
        const SweepOutcome o = sweepCup(teams);
        EXPECT_FALSE(o.pagedByRows);
        for (PageRule rule : {PageRule::GroupSplit, PageRule::EmptyPage, PageRule::RowMissing, PageRule::PageNumbers})
            EXPECT_EQ(o.result.count(rule), 0) << pageRuleName(rule).toStdString() << "\n"
                                               << o.result.report().toStdString();
    }
    report::setRowListThreshold(before);
}

} // namespace vnx::test
