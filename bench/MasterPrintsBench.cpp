// Master-data printouts on the district: all 25,000 players alphabetically and by club, the
// players-per-club overview over 1,200 clubs, each written as PDF, each beside its anchor.
#include "District.h"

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

void runPdf(benchmark::State& state, const report::ReportRequest& r)
{
    bench::SharedDistrict();
    QDir().mkpath(Global().ReportDir);
    const QString file = r.templateName() + QStringLiteral(".RPT");
    QFile::remove(Global().ReportDir + file);
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Berichte/") + file, Global().ReportDir + file);
    QTemporaryDir out;
    qputenv("VNX_REPORT_DIR", out.path().toLocal8Bit());
    for (auto _ : state)
        if (!report::run(r, {}))
            state.SkipWithError("report failed");
    qunsetenv("VNX_REPORT_DIR");
}

void BM_MasterPrint_PlayersAlphabetically(benchmark::State& state)
{
    masterdata::PlayerPrintChoice c;
    c.alphabetical = true;
    c.activity = masterdata::Activity::All;
    bench::SharedDistrict();
    runPdf(state, masterdata::PlayersPrint(c));
}
BENCHMARK(BM_MasterPrint_PlayersAlphabetically)->Unit(benchmark::kMillisecond)->Iterations(1);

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
    const int previous = report::setRowListThreshold(1 << 30);
    runPdf(state, masterdata::PlayersPrint(c));
    report::setRowListThreshold(previous);
}
BENCHMARK(BM_MasterPrint_PlayersAlphabeticallyWholeDocument)->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor Qt itself sets for each list: the same rows and fields, read by SQL, painted as
// text lines onto A4 pages of QPdfWriter (the template's margins and font), pages counted
// arithmetically. The report layer's figure is compared with this one.
struct AnchorList {
    QString sql;
    QString title;
    QStringList headings;
    std::vector<double> columnsMm; // left edge of each column within the text width
    int groupColumn = -1;          // the query's column that starts a new heading, -1: none
    int countColumn = -1;          // a heading shows the group's row count (from the rows)
};

QString anchorText(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        if (s.size() == 10 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-'))
            return db::dateFromDb(s).toString(QStringLiteral("dd.MM.yyyy"));
        return s;
    }
    return v.toString();
}

void paintAnchor(const AnchorList& list, const QString& file)
{
    QSqlQuery q = db::exec(db::connection(Global().MasterDataDir), list.sql);
    q.setForwardOnly(true);
    std::vector<QStringList> rows;
    const int n = int(list.columnsMm.size()) + (list.groupColumn >= 0 ? 1 : 0);
    while (q.next()) {
        QStringList r;
        for (int i = 0; i < n; ++i)
            r << anchorText(q.value(i));
        rows.push_back(std::move(r));
    }
    QPdfWriter w(file);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter));
    w.setResolution(300);
    QPainter p(&w);
    QFont font(QStringLiteral("DejaVu Sans"), 9);
    p.setFont(font);
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF fm(font, &w);
    const double dpmm = w.resolution() / 25.4;
    const double line = fm.height() * 1.15;
    const QRectF area(QPointF(0, 0), w.pageLayout().paintRectPixels(w.resolution()).size());
    const double top = 2 * line, bottom = area.height() - 2 * line;
    const int perPage = int((bottom - top) / line);
    // Lines of the whole list: a group's heading takes a blank, the heading and the column titles.
    int lines = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (list.groupColumn >= 0 && (i == 0 || rows[i][list.groupColumn] != rows[i - 1][list.groupColumn]))
            lines += 3;
        ++lines;
    }
    const int pages = std::max(1, (lines + perPage - 1) / perPage);
    int page = 1;
    double y = top;
    auto pageFrame = [&] {
        p.setFont(bold);
        p.drawText(QPointF(0, fm.ascent()), list.title);
        p.setFont(font);
        p.drawLine(QPointF(0, line * 1.5), QPointF(area.width(), line * 1.5));
        p.drawLine(QPointF(0, bottom + line * 0.5), QPointF(area.width(), bottom + line * 0.5));
        p.drawText(QPointF(0, bottom + line + fm.ascent()), QStringLiteral("gedruckt am ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        p.drawText(QRectF(0, bottom + line, area.width(), line), Qt::AlignRight, QStringLiteral("Seite %1 von %2").arg(page).arg(pages));
    };
    auto newLine = [&] {
        if (y + line > bottom) {
            w.newPage();
            ++page;
            y = top;
            pageFrame();
        }
        const double at = y;
        y += line;
        return at + fm.ascent();
    };
    auto titles = [&] {
        const double base = newLine();
        p.setFont(bold);
        for (int c = 0; c < list.headings.size(); ++c)
            p.drawText(QPointF(list.columnsMm[size_t(c)] * dpmm, base), list.headings[c]);
        p.setFont(font);
    };
    pageFrame();
    if (list.groupColumn < 0)
        titles();
    for (size_t i = 0; i < rows.size(); ++i) {
        const QStringList& r = rows[i];
        if (list.groupColumn >= 0 && (i == 0 || r[list.groupColumn] != rows[i - 1][list.groupColumn])) {
            size_t end = i;
            while (end < rows.size() && rows[end][list.groupColumn] == r[list.groupColumn])
                ++end;
            newLine();
            const double base = newLine();
            p.setFont(bold);
            p.drawText(QPointF(0, base), QStringLiteral("%1 – %2 Spieler").arg(r[list.groupColumn]).arg(end - i));
            p.setFont(font);
            titles();
        }
        const double base = newLine();
        const int first = list.groupColumn >= 0 ? 1 : 0;
        for (size_t c = 0; c < list.columnsMm.size(); ++c)
            p.drawText(QPointF(list.columnsMm[c] * dpmm, base), r[int(c) + first]);
    }
    p.end();
}

void runAnchor(benchmark::State& state, const AnchorList& list)
{
    bench::SharedDistrict();
    QTemporaryDir out;
    for (auto _ : state)
        paintAnchor(list, out.filePath(QStringLiteral("anchor.pdf")));
}

void BM_MasterPrintAnchor_PlayersAlphabetically(benchmark::State& state)
{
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
    runAnchor(state, {QStringLiteral("SELECT v.VNr, v.VereinName, k.Name, COUNT(s.Passnummer) FROM Vereine v "
                                     "LEFT JOIN Spieler s ON s.Verein = v.VNr LEFT JOIN Kreise k ON v.VKreis = k.Nummer "
                                     "WHERE v.VNr <> '0' GROUP BY v.VereinName ORDER BY v.VereinName COLLATE DE"),
                      QStringLiteral("Anzahl erfasste Spieler pro Verein"),
                      {QStringLiteral("Vereins-Nr."), QStringLiteral("Verein"), QStringLiteral("Kreis"), QStringLiteral("Spieler")},
                      {0, 30, 100, 160}});
}
BENCHMARK(BM_MasterPrintAnchor_PlayersPerClub)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
