// The text module on the district: every played day of the division with the most played days
// as results with standings, then both half-season tables, into one document; and the same for
// all divisions of the season into one document.
#include "District.h"

#include "core/Connections.h"
#include "platform/db/Database.h"
#include "publishing/TextModule.h"

#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

void appendDivision(QTextDocument& doc, int planId, const TextOptions& o, const TextLineLengths& l)
{
    TextPlanState plan = ReadTextPlan(planId);
    const std::vector<TextMatchday> days = TextMatchdays(planId);
    if (!days.empty())
        plan.matchdayCount = int(days.size());
    const int current = TextCurrentMatchday(planId);
    const TextContext c{plan, o, l};
    for (const TextMatchday& d : days) {
        if (d.day > current)
            break;
        AppendTextLines(doc, MatchdayBlock(c, d, true).lines);
        AppendTextLines(doc, StandingsBlock(c, d, true).lines);
    }
    AppendTextLines(doc, HalfSeasonBlock(c, false).lines);
    AppendTextLines(doc, HalfSeasonBlock(c, true).lines);
}

void BM_TextModuleOneDivision(benchmark::State& state)
{
    const bench::District& district = bench::SharedDistrict();
    int best = district.divisions.front();
    int bestDays = -1;
    for (int id : district.divisions) {
        const int days = TextCurrentMatchday(id);
        if (days > bestDays) {
            bestDays = days;
            best = id;
        }
    }
    const TextOptions o;
    const TextLineLengths l = ComputeLineLengths(o);
    int blocks = 0;
    for (auto _ : state) {
        QTextDocument doc;
        PrepareTextDocument(doc);
        appendDivision(doc, best, o, l);
        blocks = doc.blockCount();
    }
    state.counters["lines"] = blocks;
}

void BM_TextModuleAllDivisions(benchmark::State& state)
{
    const bench::District& district = bench::SharedDistrict();
    const TextOptions o;
    const TextLineLengths l = ComputeLineLengths(o);
    int blocks = 0;
    for (auto _ : state) {
        QTextDocument doc;
        PrepareTextDocument(doc);
        for (int id : district.divisions)
            appendDivision(doc, id, o, l);
        blocks = doc.blockCount();
    }
    state.counters["lines"] = blocks;
}

} // namespace

BENCHMARK(BM_TextModuleOneDivision)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextModuleAllDivisions)->Unit(benchmark::kMillisecond)->Iterations(1);
