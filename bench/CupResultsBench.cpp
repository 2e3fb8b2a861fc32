// The cup results logic on the district's 999-team cup: loading the working grid with the round
// table and the carry, one carry/reset pass over the whole grid, and the save of every match with
// the byes of every round. Every round gets a result in every match first (home wins). The print
// of all rounds, on that cup and on one twice as large, each beside its anchor. The results
// window's opening on round 1 of cups of three sizes, each beside a QTableWidget.
#include "District.h"
#include "PrintAnchor.h"

#include "core/Global.h"
#include "cup/CupPlan.h"
#include "core/ui/SkinData.h"
#include "cup/CupResults.h"
#include "cup/ui/TPokal_Ergebnisse.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTableWidget>

#include <algorithm>
#include <iterator>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace vnx;

// Every round decided (home wins), round by round. The district's cup has only round 1 paired:
// a later match waits for two matches of the round before (a side without one gets a club, as a
// bye would), and each round's winners are carried before the next is decided.
cup::ResultGrid decidedGrid(int plan)
{
    cup::ResultGrid g = cup::LoadCupResults(plan);
    std::vector<int> previous;
    for (int round = 1; round <= Global().CurrentMatchdayCount; ++round) {
        const std::vector<int> rows = cup::CupResultRoundRows(g, round);
        for (size_t k = 0; round > 1 && k < rows.size(); ++k) {
            QStringList& r = g[size_t(rows[k])];
            const auto wait = [&](size_t i, int pokal, int name, int slot, int stamm) {
                if (i < previous.size()) {
                    r[pokal] = g[size_t(previous[i])][cup::RNr];
                    r[name] = QStringLiteral("Sieger Spiel ") + r[pokal];
                } else {
                    r[name] = QStringLiteral("Verein");
                    r[slot] = QString::number(int(k) + 1);
                    r[stamm] = QString::number(int(k) + 1);
                }
            };
            wait(2 * k, cup::RPokalHeim, cup::RHeim, cup::RVerein1, cup::RVerein1Stamm);
            wait(2 * k + 1, cup::RPokalAusw, cup::RAusw, cup::RVerein2, cup::RVerein2Stamm);
        }
        if (round > 1)
            cup::CarryCupRoundWinners(g, round - 1);
        for (int i : rows) {
            QStringList& r = g[size_t(i)];
            if (r[cup::RVerein1] != QLatin1String("0") && r[cup::RVerein2] != QLatin1String("0")) {
                cup::CupEntry e;
                e.home = QStringLiteral("2");
                e.away = QStringLiteral("1");
                cup::CheckCupEntry(e, r);
            }
        }
        previous = rows;
    }
    return g;
}

void BM_CupResultsOpening(benchmark::State& state)
{
    const int plan = bench::LoadSharedCup();
    for (auto _ : state) {
        cup::ResultGrid g = cup::LoadCupResults(plan);
        benchmark::DoNotOptimize(cup::LoadCupRounds(plan, Global().CurrentMatchdayCount, Global().CurrentClubCount));
        cup::CarryCupWinners(g);
    }
}
BENCHMARK(BM_CupResultsOpening)->Unit(benchmark::kMillisecond);

// The results window on round 1 of a cup of state.range(0) teams (499, 999, 1,998: 243, 487 and
// 974 matches), beside its anchor in the same process: a QTableWidget with the same rows and
// columns. The opening (built, the round loaded, shown, first paint) is what the user waits for
// and is the figure; the closing (hidden, destroyed) is timed apart. With range(1) = 1 under the
// shipped skin (the application's style sheet), the anchor too. The window makes the first
// screen of rows before it shows and the rest after its first paint: how many stand at the first
// paint, and the time until the last is made (events run), are counted beside.
struct Times {
    double open = 0, close = 0, all = 0;
    double firstRows = 0;
};

Times anchorOnce(const cup::ResultGrid& g, const std::vector<int>& rows)
{
    static const int columns[] = {cup::RNr, cup::RHeim, cup::RAusw, cup::RToreH, cup::RToreA, cup::RGeprueft, cup::RZusatz,
                                  cup::R90H, cup::R90A, cup::RHzH, cup::RHzA, cup::RZuschauer, cup::RKosten};
    QElapsedTimer t;
    t.start();
    auto table = std::make_unique<QTableWidget>(int(rows.size()), int(std::size(columns)));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(std::size(columns)); ++c)
            table->setItem(r, c, new QTableWidgetItem(g[size_t(rows[size_t(r)])][columns[c]]));
    table->resize(800, 579);
    table->show();
    QApplication::processEvents();
    Times times;
    times.open = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    table->hide();
    table.reset();
    times.close = double(t.nsecsElapsed()) / 1e6;
    return times;
}

void BM_CupResultsWindowOpening(benchmark::State& state)
{
    const int plan = bench::LoadSharedCup(int(state.range(0)));
    ScopedScriptedDialogs boxes;
    // The program paints every window with its skin; the shipped one of the build's bin/.
    ui::SkinData skin;
    if (state.range(1) && !skin.setSkinFile(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Skin/mxskin24.skn")))
        state.SkipWithError("skin missing");
    const cup::ResultGrid g = cup::LoadCupResults(plan);
    const std::vector<int> rows = cup::CupResultRoundRows(g, 1);
    Times window, anchor;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto w = std::make_unique<ui::TPokal_Ergebnisse>();
        w->show();
        QApplication::processEvents();
        window.open += double(t.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        window.firstRows += w->rowsReady();
        const int need = std::min<int>(int(rows.size()), w->MaxZeilen());
        while (w->rowsReady() < need && t.elapsed() < 60000)
            QApplication::processEvents();
        window.all += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        w->hide();
        w.reset();
        window.close += double(t.nsecsElapsed()) / 1e6;
        const Times a = anchorOnce(g, rows);
        anchor.open += a.open;
        anchor.close += a.close;
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["Zeilen"] = double(rows.size());
    state.counters["Fenster_ms"] = window.open / n;
    state.counters["Anker_ms"] = anchor.open / n;
    state.counters["Verhaeltnis"] = anchor.open > 0 ? window.open / anchor.open : 0;
    state.counters["us_je_Zeile"] = window.open / n * 1000.0 / double(std::max<size_t>(1, rows.size()));
    state.counters["Zeilen_beim_ersten_Bild"] = window.firstRows / n;
    state.counters["alle_Zeilen_ms"] = window.all / n;
    state.counters["Schliessen_ms"] = window.close / n;
    state.counters["Anker_Schliessen_ms"] = anchor.close / n;
}
BENCHMARK(BM_CupResultsWindowOpening)
    ->ArgsProduct({{499, 999, 1998}, {0, 1}})
    ->ArgNames({"Teams", "Skin"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

void BM_CupCarryWholeGrid(benchmark::State& state)
{
    const cup::ResultGrid decided = decidedGrid(bench::LoadSharedCup());
    for (auto _ : state) {
        state.PauseTiming();
        cup::ResultGrid g = decided;
        state.ResumeTiming();
        cup::CarryCupWinners(g);
    }
    state.counters["Spiele"] = double(decided.size());
    state.counters["entschieden"] = double(std::count_if(decided.begin(), decided.end(), [](const QStringList& r) { return !r[cup::RSieger].isEmpty(); }));
}
BENCHMARK(BM_CupCarryWholeGrid)->Unit(benchmark::kMillisecond);

void BM_CupResultsSave(benchmark::State& state)
{
    const int plan = bench::LoadSharedCup();
    cup::ResultGrid g = decidedGrid(plan);
    cup::CarryCupWinners(g);
    cup::CupRoundTable rounds = cup::LoadCupRounds(plan, Global().CurrentMatchdayCount, Global().CurrentClubCount);
    for (auto _ : state)
        cup::StoreCupResults(plan, g, rounds, Global().CurrentMatchdayCount, Global().CurrentClubCount);
}
BENCHMARK(BM_CupResultsSave)->Unit(benchmark::kMillisecond);

// The print's rows of every round as the window fills them after its save (the byes and teams
// still in of every round with them): the decided cup (scale 1) or, at scale 2, each match a
// second time under its own number (a cup of about 2,000 teams: every round twice as long).
void fillPrint(int plan, int scale)
{
    cup::ResultGrid g = decidedGrid(plan);
    cup::CarryCupWinners(g);
    const int rounds = Global().CurrentMatchdayCount;
    cup::CupRoundTable table = cup::LoadCupRounds(plan, rounds, Global().CurrentClubCount);
    cup::StoreCupResults(plan, g, table, rounds, Global().CurrentClubCount);
    const size_t n = g.size();
    for (int copy = 1; copy < scale; ++copy)
        for (size_t i = 0; i < n; ++i) {
            QStringList r = g[i];
            r[cup::RNr] = QString::number(r[cup::RNr].toInt() + copy * int(n));
            r[cup::RHeim] += QStringLiteral(" II");
            r[cup::RAusw] += QStringLiteral(" II");
            g.push_back(r);
        }
    std::stable_sort(g.begin(), g.end(), [](const QStringList& a, const QStringList& b) { return a[cup::RRunde].toInt() < b[cup::RRunde].toInt(); });
    cup::FillCupResultsPrint(g, table, 1, rounds, false);
}

// The cup results print of all rounds until the preview can show it: template, rows and the
// pages on the preview's printer page layout. The window's print lays the list out a page at a
// time (byRows); the whole document (keep-together in one pass, or the former way) beside it.
enum class CupPrintPath { ByRows, WholeDocument, FormerWay };

void runCupPrint(benchmark::State& state, CupPrintPath path)
{
    const int plan = bench::LoadSharedCup();
    fillPrint(plan, int(state.range(0)));
    QDir().mkpath(Global().ReportDir);
    const QString file = cup::CupResultsTemplate();
    QFile::remove(Global().ReportDir + file);
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Berichte/") + file, Global().ReportDir + file);
    const report::ReportRequest r = cup::CupResultsPrintRequest(plan);
    const int threshold = path == CupPrintPath::ByRows ? report::setRowListThreshold(200) : report::setRowListThreshold(1 << 30);
    const bool before = report::setKeepTogetherByRelayout(path == CupPrintPath::FormerWay);
    int pages = 0;
    bool byRows = false;
    double renderMs = 0, layoutMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto doc = report::render(r);
        renderMs += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(doc->pageLayout());
        pages = doc->pageCount(printer.pageLayout());
        layoutMs += double(t.nsecsElapsed()) / 1e6;
        byRows = doc->pagedByRows();
    }
    // Where the time goes: the rows and the HTML, then the pages with their keeping.
    state.counters["Fuellen_ms"] = renderMs / double(state.iterations());
    state.counters["Layout_ms"] = layoutMs / double(state.iterations());
    report::setKeepTogetherByRelayout(before);
    report::setRowListThreshold(threshold);
    state.counters["Seiten"] = double(pages);
    state.counters["seitenweise"] = byRows ? 1 : 0;
    state.counters["Zeilen"] = double(db::scalar(db::connection(Global().TempFilesDir), QStringLiteral("SELECT COUNT(*) FROM Temp")).toInt());
}

void BM_CupResultsPrint(benchmark::State& state)
{
    runCupPrint(state, CupPrintPath::ByRows);
}
BENCHMARK(BM_CupResultsPrint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole document with keep-together in one pass (prints below 200 rows take it).
void BM_CupResultsPrintWholeDocument(benchmark::State& state)
{
    runCupPrint(state, CupPrintPath::WholeDocument);
}
BENCHMARK(BM_CupResultsPrintWholeDocument)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

// The former keep-together: the whole document laid out again after each fix (what one pass saves).
void BM_CupResultsPrintFormerWay(benchmark::State& state)
{
    runCupPrint(state, CupPrintPath::FormerWay);
}
BENCHMARK(BM_CupResultsPrintFormerWay)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The anchor: the same rows painted as text lines, a heading per round.
void BM_CupResultsPrintAnchor(benchmark::State& state)
{
    const int plan = bench::LoadSharedCup();
    fillPrint(plan, int(state.range(0)));
    bench::AnchorList list{QStringLiteral("SELECT RundenBez, SpNr, SpielDatum, Zeit, Heim, Ausw, "
                                          "IFNULL(ToreHeim, '') || IFNULL(' : ' || NULLIF(ToreAusw, ''), ''), Zusatz FROM Temp ORDER BY Runde, rowid"),
                           QStringLiteral("Pokal-Ergebnisse"),
                           {QStringLiteral("Spiel"), QStringLiteral("Datum"), QStringLiteral("Zeit"), QStringLiteral("Heim"),
                            QStringLiteral("Gast"), QStringLiteral("Ergebnis"), QString()},
                           {0, 14, 28, 40, 95, 150, 172},
                           0,
                           QStringLiteral("%1 – %2 Spiele"),
                           Global().TempFilesDir};
    QTemporaryDir out;
    for (auto _ : state)
        paintAnchor(list, out.filePath(QStringLiteral("anchor.pdf")));
}
BENCHMARK(BM_CupResultsPrintAnchor)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
