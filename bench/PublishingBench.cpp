// The HTML pages of a whole season: every division's results page over all its match days with
// the standings after each day and the catch-up blocks, plus its top-scorer page, into texts.
#include "District.h"

#include "core/Global.h"
#include "platform/ui/RadioGroup.h"
#include "publishing/HtmlGenerator.h"
#include "publishing/ui/TInet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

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

// Opening the window on the newest season (seasons, plans, the first plan's data), then the
// largest division's whole season with the standings after each day, catch-up blocks and
// kick-off times written to "ABC.HTML" (the preview itself not shown).
void BM_HtmlWindowOpenAndCompose(benchmark::State& state)
{
    const bench::District& d = bench::SharedReportDistrict();
    QString largest;
    int clubs = 0;
    for (int plan : d.divisions) {
        const HtmlPlanState s = ReadHtmlPlanState(plan);
        if (s.AnzahlVereine > clubs) {
            clubs = s.AnzahlVereine;
            largest = s.PlanName;
        }
    }
    for (auto _ : state) {
        ui::TInet w;
        auto* plans = w.findChild<QComboBox*>(QStringLiteral("cmbStaffel"));
        plans->setCurrentIndex(plans->findText(largest));
        w.StaffelDatenLaden();
        auto* bis = w.findChild<QComboBox*>(QStringLiteral("cmbSpieltagBis"));
        bis->setCurrentIndex(bis->count() - 1);
        ui::setRadioItemIndex(w.findChild<QGroupBox*>(QStringLiteral("chkTabNach")), 2);
        w.findChild<QCheckBox*>(QStringLiteral("chkPlanAusg"))->setChecked(true);
        w.findChild<QCheckBox*>(QStringLiteral("chkZeit"))->setChecked(true);
        // What the preview button does before it opens the preview.
        w.btnSpeichernClick();
        const HtmlComposition c = ComposeHtmlPage(w.choices(), w.planState());
        benchmark::DoNotOptimize(WriteHtmlFile(BuildHtmlPage(c, w.planState(), w.options(), Global()), HtmlPagePath()));
    }
    state.counters["clubs"] = clubs;
}
BENCHMARK(BM_HtmlWindowOpenAndCompose)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
