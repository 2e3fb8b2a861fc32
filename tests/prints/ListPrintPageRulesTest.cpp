// Every list print that can run past a page keeps the page rules at the sizes that broke them and
// a spread, each through the request its window builds and read back from the PDF.
#include "common/PrintSweeps.h"

#include <gtest/gtest.h>

namespace vnx::test {
namespace {

class PageRulesSweep : public ::testing::TestWithParam<std::string> {};

TEST_P(PageRulesSweep, ListPrint)
{
    const QString print = QString::fromStdString(GetParam());
    for (int size : listSweepSizes(print, false)) {
        SCOPED_TRACE(size);
        expectKeepsPageRules(sweepList(print, size));
    }
}

std::vector<std::string> printNames()
{
    std::vector<std::string> out;
    for (const QString& p : listPrints())
        out.push_back(p.toStdString());
    return out;
}

INSTANTIATE_TEST_SUITE_P(Lists, PageRulesSweep, ::testing::ValuesIn(printNames()), [](const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (c == ' ' || c == '-')
            c = '_';
    return name;
});

} // namespace
} // namespace vnx::test
