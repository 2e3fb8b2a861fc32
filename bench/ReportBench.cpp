// A report over 25,000 rows with two computed values, a group and a total, rendered to PDF.
#include "core/Global.h"
#include "core/Workspace.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_ReportComputedGroupTotalToPdf(benchmark::State& state)
{
    using namespace vnx;
    QTemporaryDir dir;
    // The order matters: a blank context first, then the program directory, then InitWorkspace,
    // and only then are folders read from Global().
    Global() = GlobalContext{};
    Global().setProgramDir(dir.path());
    InitWorkspace();
    QSqlDatabase temp = db::connection(Global().TempFilesDir);
    db::exec(temp, QStringLiteral("CREATE TABLE Einsatz (Nr INTEGER, Verein TEXT, Spieler TEXT, Tore INTEGER, Minuten INTEGER)"));
    {
        // One transaction around all 25,000 inserts; otherwise each would be committed by itself
        // and the preparation would take far longer.
        db::Transaction t(temp);
        // Row 7 becomes "Verein 07" with 3 goals in 83 minutes, hence Punkte 9 and Quote 270 / 83,
        // about 3.25. Minutes run from 61 to 90, so Quote never divides by zero. The 60 clubs get
        // 416 or 417 rows each.
        for (int i = 0; i < 25000; ++i)
            db::exec(temp, QStringLiteral("INSERT INTO Einsatz VALUES (?, ?, ?, ?, ?)"),
                     {i, QStringLiteral("Verein %1").arg(i % 60, 2, 10, QLatin1Char('0')), QStringLiteral("Spieler %1").arg(i), i % 4,
                      90 - i % 30});
        t.commit();
    }
    QDir().mkpath(Global().ReportDir);
    QFile f(Global().ReportDir + QStringLiteral("VNX_Bench.RPT"));
    f.open(QIODevice::WriteOnly);
    f.write(R"(<!-- report
group: Einsatz.Verein
total: Punkte = sum(Punkte), Spiele = count(), Schnitt = avg(Quote)
format: Schnitt 0.00
-->
<table width="100%"><thead><tr><th>Verein</th><th>Spiele</th><th>Punkte</th><th>Schnitt</th></tr></thead>
{{#groups}}<tr><td>{{key}}</td><td>{{total.Spiele}}</td><td>{{total.Punkte}}</td><td>{{total.Schnitt}}</td></tr>
{{/groups}}</table>)");
    // Flushes the buffered text to disk before the report is read from the file.
    f.close();

    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_Bench.RPT")), QStringLiteral("Bench"));
    r.main.setTable(0, Global().TempFilesDir, QStringLiteral("Einsatz"));
    // The names given to compute must match those in the template's total line, sum(Punkte) and
    // avg(Quote).
    r.compute(QStringLiteral("Punkte"), [](const report::RowValues& v) { return v[QStringLiteral("Tore")].toInt() * 3; });
    r.compute(QStringLiteral("Quote"), [](const report::RowValues& v) { return v[QStringLiteral("Tore")].toDouble() * 90 / v[QStringLiteral("Minuten")].toDouble(); });
    const QString pdf = dir.filePath(QStringLiteral("bench.pdf"));
    for (auto _ : state)
        report::render(r)->writePdf(pdf);
    // Connections are closed before the temporary directory holding their databases is deleted at
    // the end of the function.
    db::closeAllConnections();
    Global() = GlobalContext{};
}

} // namespace

BENCHMARK(BM_ReportComputedGroupTotalToPdf)->Unit(benchmark::kMillisecond);
