// Fixture lists for the older programs on the district: the largest division of the newest
// season, and every plan of that season (60 divisions and 6 cup rounds) as the window writes
// them when all are marked.
#include "District.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "exchange/ExportLists.h"
#include "exchange/OldFormatExport.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;
using namespace vnx::exchange;

// Deletes every .PSE file in the exchange folder, not just those of the last pass. File names are
// appended directly, so ExchangeDir has to end with a separator.
void removeArchives()
{
    for (const QString& f : QDir(Global().ExchangeDir).entryList({QStringLiteral("*.PSE")}, QDir::Files))
        QFile::remove(Global().ExchangeDir + f);
}

void BM_OldFormatExportLargestDivision(benchmark::State& state)
{
    const bench::District& d = bench::SharedDistrict();
    int plan = 0;
    // Starts below zero so that even a division without matches can be chosen; on a tie the strict
    // comparison keeps the earlier division.
    qint64 most = -1;
    for (int id : d.divisions) {
        const qint64 n = db::scalar(divisionDb(), QStringLiteral("SELECT COUNT(*) FROM \"Spielplan\" WHERE \"PlanID\" = ?"), {id}).toLongLong();
        if (n > most) {
            most = n;
            plan = id;
        }
    }
    ScopedScriptedDialogs box;
    const QString base = oldFormatBasePath(QStringLiteral("Staffel"), d.season);
    for (auto _ : state) {
        if (!writeOldFormat(base, plan, QStringLiteral("Staffel")))
            state.SkipWithError("export failed");
        // The clean-up is kept out of the timing, and the next pass starts without the archives of
        // this one.
        state.PauseTiming();
        removeArchives();
        state.ResumeTiming();
    }
    state.counters["matches"] = double(most);
    // The text is built once more after the loop, so finding its size costs no measured time.
    state.counters["psx_bytes"] = double(oldFormatText(plan).size());
}
BENCHMARK(BM_OldFormatExportLargestDivision)->Unit(benchmark::kMillisecond);

void BM_OldFormatExportWholeSeason(benchmark::State& state)
{
    const bench::District& d = bench::SharedDistrict();
    // Read before the loop, so choosing the plans is not part of the measured time.
    const std::vector<Choice> plans = PlansOfSeason(d.season);
    ScopedScriptedDialogs box;
    for (auto _ : state) {
        // One iteration writes the whole list, so the reported time is for all plans together;
        // divide it by the plans counter for the average of one.
        for (const Choice& p : plans)
            if (!writeOldFormat(oldFormatBasePath(p.text, d.season), p.key.toInt(), oldFormatTitle(p.text, d.season)))
                state.SkipWithError("export failed");
        state.PauseTiming();
        removeArchives();
        state.ResumeTiming();
    }
    state.counters["plans"] = double(plans.size());
}
BENCHMARK(BM_OldFormatExportWholeSeason)->Unit(benchmark::kMillisecond);

} // namespace
