// The fixture list by match day keeps the page rules with 1 to 10 matches a day, with and
// without referees.
#include "common/PrintSweeps.h"

#include <gtest/gtest.h>

namespace vnx::test {

TEST(PageRulesSweep, FixturesByMatchDay)
{
    for (int size : fixtureSweepSizes(false))
        for (bool referees : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 a day, %2 matches, referees %3").arg(size / 1000).arg(size % 1000).arg(referees).toStdString());
            expectKeepsPageRules(sweepFixtures(size / 1000, size % 1000, referees));
        }
}

} // namespace vnx::test
