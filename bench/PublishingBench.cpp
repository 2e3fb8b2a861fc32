// The HTML pages of a whole season: every division's results page over all its match days with
// the standings after each day and the catch-up blocks, plus its top-scorer page, into texts.
#include "District.h"

#include "core/Global.h"
#include "publishing/HtmlPage.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

void BM_HtmlPagesOfASeason(benchmark::State& state)
{
    const bench::District& d = bench::SharedReportDistrict();
    HtmlOptions o;
    o.SpielNr = true;
    o.Zeit = true;
    o.Geprueft = true;
    o.Sort = 1;
    o.Leerzeile = true;
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (int plan : d.divisions) {
            const HtmlPlanState s = ReadHtmlPlanState(plan);
            const HtmlPlanData data = ReadHtmlPlanData(plan, true);
            HtmlPageWriter w(s, o, Global(), data);
            w.SeitenrahmenSchreiben();
            for (int n = 1; n <= s.AnzahlSpieltage; ++n) {
                w.SpieltagSchreiben(n);
                w.TabelleSchreiben(n);
                if (n < s.AnzahlSpieltage)
                    w.NachholspieleSchreiben(s.Spieltagsdaten[size_t(n)], s.Spieltagsdaten[size_t(n + 1)]);
            }
            w.SeitenfussSchreiben();
            bytes += size_t(HtmlFileBytes(w.lines()).size());
            HtmlPageWriter t(s, o, Global(), data);
            t.TorschuetzenlisteSchreiben(ReadTopScorers(plan, 0));
            bytes += size_t(HtmlFileBytes(t.lines()).size());
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["pages"] = double(2 * d.divisions.size());
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_HtmlPagesOfASeason)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
