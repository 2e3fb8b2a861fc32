// The cup results print keeps the page rules at the sizes that broke them and a spread between:
// both the whole-document path (under 200 rows) and the page-at-a-time path.
#include "common/PrintSweeps.h"

#include <gtest/gtest.h>

namespace vnx::test {

TEST(PageRulesSweep, CupResults)
{
    for (int teams : cupSweepSizes(false)) {
        SCOPED_TRACE(teams);
        expectKeepsPageRules(sweepCup(teams));
    }
}

} // namespace vnx::test
