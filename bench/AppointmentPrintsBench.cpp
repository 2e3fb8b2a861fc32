// The appointment prints and the absence list on the district: the overview table of every
// referee over the newest season, the month overview with every referee absent in it, and the
// list of the absence page.
#include "District.h"

#include "referees/AppointmentPrints.h"
#include "referees/RefereeData.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

void BM_AppointmentOverviewTable(benchmark::State& state)
{
    const bench::District& d = bench::SharedDistrict();
    const referees::PrintPeriod period = referees::SeasonPeriod(d.season);
    for (auto _ : state)
        benchmark::DoNotOptimize(referees::FillOverviewTable(period, referees::ServedAs::All));
}

void BM_AbsenceMonthTable(benchmark::State& state)
{
    const bench::District& d = bench::SharedDistrict();
    // August of the newest season: most absences overlap it.
    const int year = d.season.left(4).toInt();
    for (auto _ : state)
        benchmark::DoNotOptimize(referees::FillMonthTable(year, 8));
}

void BM_AbsenceList(benchmark::State& state)
{
    bench::SharedDistrict();
    for (auto _ : state)
        benchmark::DoNotOptimize(referees::AbsenceList(referees::AbsenceOrder::Name).size());
}

} // namespace

BENCHMARK(BM_AppointmentOverviewTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbsenceMonthTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbsenceList)->Unit(benchmark::kMillisecond);
