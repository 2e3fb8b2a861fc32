// Master-data printouts on the district: all 25,000 players alphabetically and by club, the
// players-per-club overview over 1,200 clubs, each written as PDF, each beside its anchor.
#include "District.h"
#include "PrintAnchor.h"

#include "core/Global.h"
#include "masterdata/MasterPrints.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

// Shared body of the report benchmarks. It puts a fresh copy of the request's template into the
// report folder, directs output to a temporary folder through the environment, and times only
// report::run.
void runPdf(benchmark::State& state, const report::ReportRequest& r)
{
    bench::SharedDistrict();
    QDir().mkpath(Global().ReportDir);
    const QString file = r.templateName() + QStringLiteral(".RPT");
    // QFile::copy does not overwrite, so a template left from an earlier run would stay in use if
    // it were not removed first.
    QFile::remove(Global().ReportDir + file);
    // The source path is relative to the folder of the benchmark's executable, not to the working
    // directory.
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Berichte/") + file, Global().ReportDir + file);
    QTemporaryDir out;
    qputenv("VNX_REPORT_DIR", out.path().toLocal8Bit());
    for (auto _ : state)
        if (!report::run(r, {}))
            state.SkipWithError("report failed");
    // The variable holds for the whole process, and its folder is deleted when this function
    // returns; left set, it would point later reports at a path that is gone.
    qunsetenv("VNX_REPORT_DIR");
}

void BM_MasterPrint_PlayersAlphabetically(benchmark::State& state)
{
    masterdata::PlayerPrintChoice c;
    c.alphabetical = true;
    c.activity = masterdata::Activity::All;
    // PlayersPrint(c) is evaluated before runPdf is entered, so the district has to be set up here
    // and not only by the call inside runPdf.
    bench::SharedDistrict();
    runPdf(state, masterdata::PlayersPrint(c));
}
// One fixed iteration: the reported time is a single run, not an average.
BENCHMARK(BM_MasterPrint_PlayersAlphabetically)->Unit(benchmark::kMillisecond)->Iterations(1);

// Differs from the alphabetical printout only in leaving the alphabetical choice at its default.
void BM_MasterPrint_PlayersByClub(benchmark::State& state)
{
    masterdata::PlayerPrintChoice c;
    c.activity = masterdata::Activity::All;
    bench::SharedDistrict();
    runPdf(state, masterdata::PlayersPrint(c));
}
BENCHMARK(BM_MasterPrint_PlayersByClub)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MasterPrint_PlayersPerClub(benchmark::State& state)
{
    bench::SharedDistrict();
    runPdf(state, masterdata::PlayersPerClubPrint(0, QStringLiteral("-1")));
}
BENCHMARK(BM_MasterPrint_PlayersPerClub)->Unit(benchmark::kMillisecond)->Iterations(1);

// The alphabetical list through the whole-document layout (every row in one document): what
// the page-at-a-time layout saves.
void BM_MasterPrint_PlayersAlphabeticallyWholeDocument(benchmark::State& state)
{
    masterdata::PlayerPrintChoice c;
    c.alphabetical = true;
    c.activity = masterdata::Activity::All;
    bench::SharedDistrict();
    // 1 << 30 is 1,073,741,824 rows, far above the 25,000 players, so the list stays below the
    // threshold. The call returns the old value, which is kept for restoring.
    const int previous = report::setRowListThreshold(1 << 30);
    runPdf(state, masterdata::PlayersPrint(c));
    // The setting outlives this function; without the reset, printouts run later in the process
    // would be measured with the raised threshold too.
    report::setRowListThreshold(previous);
}
BENCHMARK(BM_MasterPrint_PlayersAlphabeticallyWholeDocument)->Unit(benchmark::kMillisecond)->Iterations(1);

// Counterpart of runPdf without template or report::run: paintAnchor gets the query, title,
// headings and column positions directly. Each pass writes to the same file name in a temporary
// folder.
void runAnchor(benchmark::State& state, const bench::AnchorList& list)
{
    bench::SharedDistrict();
    QTemporaryDir out;
    for (auto _ : state)
        paintAnchor(list, out.filePath(QStringLiteral("anchor.pdf")));
}

void BM_MasterPrintAnchor_PlayersAlphabetically(benchmark::State& state)
{
    // The six selected columns, six headings and six positions belong together by order, so a
    // column added to one must be added to all three. The left join keeps players whose club
    // number matches no club; their club name is then null.
    runAnchor(state, {QStringLiteral("SELECT s.Name, s.Vorname, s.GebDat, s.Passnummer, v.VereinName, CASE WHEN s.Aktiv THEN 'ja' ELSE 'nein' END "
                                     "FROM Spieler s LEFT JOIN Vereine v ON s.Verein = v.VNr "
                                     "ORDER BY s.Name COLLATE DE, s.Vorname COLLATE DE, s.GebDat"),
                      QStringLiteral("Stammdaten Spieler – alle Spieler alphabetisch"),
                      {QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("geboren"), QStringLiteral("Passnummer"),
                       QStringLiteral("Verein"), QStringLiteral("aktiv")},
                      {0, 35, 65, 90, 115, 165}});
}
BENCHMARK(BM_MasterPrintAnchor_PlayersAlphabetically)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MasterPrintAnchor_PlayersByClub(benchmark::State& state)
{
    // Seven columns are selected for six headings. The extra one is the first, a club text such as
    // "SV Nord (100)", and the closing 0 equals its index. Sorting by club name first keeps a
    // club's players together. The inner join drops players without a matching club as well as
    // clubs without players.
    runAnchor(state, {QStringLiteral("SELECT v.VereinName || ' (' || v.VNr || ')', s.Passnummer, s.Name, s.Vorname, s.GebDat, s.SpielBerPflicht, "
                                     "CASE WHEN s.Aktiv THEN 'ja' ELSE 'nein' END "
                                     "FROM Vereine v JOIN Spieler s ON s.Verein = v.VNr "
                                     "ORDER BY v.VereinName COLLATE DE, s.Name COLLATE DE, s.Vorname COLLATE DE"),
                      QStringLiteral("Stammdaten Spieler"),
                      {QStringLiteral("Passnummer"), QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("geboren"),
                       QStringLiteral("Spielberechtigung"), QStringLiteral("aktiv")},
                      {0, 29, 76, 112, 137, 166},
                      0});
}
BENCHMARK(BM_MasterPrintAnchor_PlayersByClub)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MasterPrintAnchor_PlayersPerClub(benchmark::State& state)
{
    // COUNT(s.Passnummer) skips nulls, so a club without players, kept by the left join, shows 0;
    // COUNT(*) would count its one empty row and show 1. The club numbered '0' is left out.
    runAnchor(state, {QStringLiteral("SELECT v.VNr, v.VereinName, k.Name, COUNT(s.Passnummer) FROM Vereine v "
                                     "LEFT JOIN Spieler s ON s.Verein = v.VNr LEFT JOIN Kreise k ON v.VKreis = k.Nummer "
                                     "WHERE v.VNr <> '0' GROUP BY v.VereinName ORDER BY v.VereinName COLLATE DE"),
                      QStringLiteral("Anzahl erfasste Spieler pro Verein"),
                      {QStringLiteral("Vereins-Nr."), QStringLiteral("Verein"), QStringLiteral("Kreis"), QStringLiteral("Spieler")},
                      {0, 30, 100, 160}});
}
BENCHMARK(BM_MasterPrintAnchor_PlayersPerClub)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
