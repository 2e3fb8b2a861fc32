// The list prints that run past a page, on the district and on the district twice as large: time
// to the first page (rows filled, body rendered, pages laid out, page 1 painted), to the whole
// PDF, whether the body was laid out a page at a time, beside the same rows as plain lines
// (PrintAnchor). The referees' overview of the whole season also times a cancel halfway through
// the layout and through the PDF. Each run prints one line of the table:
//   print | scale | rows | pages | first page s | PDF s | paged | plain s | plain pages | PDF/plain
// (plain: the print's own filling of its table, then its rows painted as plain lines)
#include "District.h"
#include "PrintAnchor.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "masterdata/MasterPrints.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportTemplate.h"
#include "referees/AppointmentPrints.h"
#include "referees/RefereeQuota.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace {

using namespace vnx;

// A layout still running after this long is cancelled and reported as such.
constexpr qint64 kGiveUpMs = 120000;

struct ListCase {
    const char* name;
    const char* file; // the template
    std::function<report::ReportRequest(const bench::District&)> make;
    // For a print that reads master data while it renders: the same rows read by plain SQL, which
    // the anchor runs too (a print of a table filled beforehand has its filling in both instead).
    QStringList read = {};
};

const std::vector<ListCase>& cases()
{
    using namespace referees;
    static const std::vector<ListCase> all{
        {"appointment overview", "VNX_SRUebEinsatz",
         [](const bench::District& d) {
             const PrintPeriod period = SeasonPeriod(d.season);
             OverviewSettings s;
             s.periodText = period.text;
             DropAppointmentPrintTables();
             FillOverviewTable(period, ServedAs::All);
             return OverviewRequest(s, OverviewRuns(s, {}).front());
         }},
        {"appointments per division", "VNX_SREinsatzStaffel",
         [](const bench::District& d) {
             const PrintPeriod period = SeasonPeriod(d.season);
             DropAppointmentPrintTables();
             FillDivisionTable(period, ServedAs::All);
             return DivisionRequest(period.text, ServedAs::All);
         }},
        {"appointments at clubs", "VNX_SREinsatzVerein",
         [](const bench::District& d) {
             const PrintPeriod period = SeasonPeriod(d.season);
             DropAppointmentPrintTables();
             FillClubTable(period, ServedAs::All, HomeAway::Both);
             return ClubRequest(period.text, ServedAs::All, HomeAway::Both);
         }},
        {"absence list", "VNX_SRAusfallListe",
         [](const bench::District&) {
             FillAbsenceListTable(AbsenceOrder::Number, false, QDate(2026, 7, 1));
             return AbsenceListRequest();
         }},
        {"referee data sheets", "VNX_SRDaten", [](const bench::District&) { return DataSheetRequest({}); },
         {QStringLiteral("SELECT s.SRName, s.SRVorname, s.SRNummer, s.SRStrasse, s.SRPLZ, s.SROrt, s.SRTelefon1, s.SRTelMobil, s.SREMail, "
                         "s.SRVerein, s.Linie1, s.Linie2, s.Samstag, s.Sonntag, s.Montag, s.Dienstag, s.Mittwoch, s.Donnerstag, s.Freitag, "
                         "s.Senioren, s.Junioren, s.Frauen, v.VereinName, k.Name, b.VERBAND FROM Schiri s "
                         "LEFT JOIN Vereine v ON s.SRVerein = v.VNr LEFT JOIN Kreise k ON s.SRKreis = k.Nummer "
                         "LEFT JOIN Verband b ON s.SRVerband = b.VerbandNr ORDER BY s.SRName COLLATE DE, s.SRVorname COLLATE DE"),
          QStringLiteral("SELECT r.SRNummer, r.Verein, v.VereinName FROM SR_Verein r LEFT JOIN Vereine v ON r.Verein = v.VNr ORDER BY r.SRNummer"),
          QStringLiteral("SELECT SRNummer, Spielzeit, Staffelname FROM SR_Staffel ORDER BY SRNummer, Spielzeit DESC"),
          QStringLiteral("SELECT SRNummer, DatumVon, DatumBis, Grund FROM SR_Ausfall ORDER BY SRNummer, DatumVon")}},
        {"players alphabetical", "VNX_SPIELER",
         [](const bench::District&) {
             masterdata::PlayerPrintChoice c;
             c.alphabetical = true;
             c.activity = masterdata::Activity::All;
             return masterdata::PlayersPrint(c);
         },
         {QStringLiteral("SELECT s.Name, s.Vorname, s.GebDat, s.Passnummer, v.VereinName, s.Aktiv FROM Spieler s LEFT JOIN Vereine v ON s.Verein = v.VNr "
                         "ORDER BY s.Name COLLATE DE, s.Vorname COLLATE DE, s.GebDat")}},
        {"players by club", "VNX_SPIELER",
         [](const bench::District&) {
             masterdata::PlayerPrintChoice c;
             c.activity = masterdata::Activity::All;
             return masterdata::PlayersPrint(c);
         },
         {QStringLiteral("SELECT v.VereinName, v.VNr, s.Passnummer, s.Name, s.Vorname, s.GebDat, s.SpielBerPflicht, s.Aktiv "
                         "FROM Vereine v JOIN Spieler s ON s.Verein = v.VNr ORDER BY v.VereinName COLLATE DE, s.Name COLLATE DE, s.Vorname COLLATE DE")}},
        {"players per club", "VNX_VereinSpieler", [](const bench::District&) { return masterdata::PlayersPerClubPrint(0, QStringLiteral("-1")); },
         {QStringLiteral("SELECT v.VNr, v.VereinName, k.Name, COUNT(s.Passnummer) FROM Vereine v "
                         "LEFT JOIN Spieler s ON s.Verein = v.VNr LEFT JOIN Kreise k ON v.VKreis = k.Nummer "
                         "WHERE v.VNr <> '0' GROUP BY v.VereinName ORDER BY v.VereinName COLLATE DE")}},
        {"clubs", "VNX_VEREINE", [](const bench::District&) { return masterdata::ClubsPrint({}); },
         {QStringLiteral("SELECT * FROM Vereine ORDER BY VereinName COLLATE DE"),
          QStringLiteral("SELECT * FROM Vereine2 ORDER BY VNr, Name COLLATE DE, Vorname COLLATE DE")}},
        {"referee quota", "VNX_SRSollIst",
         [](const bench::District& d) {
             // A quota row for every club of the district that has none, all clubs marked, with
             // their referees: a club's group kept together on a page.
             const QSqlDatabase div = divisionDb();
             db::attach(div, Global().MasterDataDir, QStringLiteral("m"));
             db::exec(div,
                      QStringLiteral("INSERT INTO SRSollIst (VNr, Spielzeit, Betrag, Soll, BetragQ1, SollQ1, IstQ1, ErgebnisQ1, BetragQ2, SollQ2, "
                                     "IstQ2, ErgebnisQ2) SELECT VNr, ?, 25, 2, 25, 1, rowid % 2, 25 * (rowid % 2), 25, 1, 1, 0 FROM m.Vereine v "
                                     "WHERE NOT EXISTS (SELECT 1 FROM SRSollIst s WHERE s.VNr = v.VNr AND s.Spielzeit = ?)"),
                      {d.season, d.season});
             db::detach(div, QStringLiteral("m"));
             std::vector<MarkedClub> marked;
             for (const KeyedItem& c : QuotaClubs({}))
                 marked.push_back({c.key, c.text});
             BuildQuotaPrintTables(marked, d.season, false);
             return QuotaPrintRequest(false, true);
         }},
        {"pitches", "VNX_PLATZ", [](const bench::District&) { return masterdata::PitchesPrint({}); },
         {QStringLiteral("SELECT p.*, v.VereinName FROM Platz p LEFT JOIN Vereine v ON p.PlVerein = v.VNr ORDER BY p.PlBezeichnung COLLATE DE")}},
    };
    return all;
}

// The rendered body as the plain lines the anchor paints, in the body's order: each table row's
// cell texts (a cell's lines as parted by <br>), each heading or paragraph outside a table as a
// line of its own, and a new page where the print breaks its pages.
struct BodyLines {
    std::vector<QStringList> rows;
    std::vector<bool> newPage;
    int tableRows = 0;
};

BodyLines bodyLines(const QString& html)
{
    static const QRegularExpression part(QStringLiteral("(<tr\\b.*?</tr>)|(<(h[1-6]|p)\\b[^>]*>.*?</\\3>)|(page-break-before:\\s*always)"),
                                         QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cell(QStringLiteral("<t[dh]\\b[^>]*>(.*?)</t[dh]>"), QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression br(QStringLiteral("<br\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    auto text = [](QString s) {
        s.replace(br, QStringLiteral("\n")).remove(tag).replace(QLatin1String("&nbsp;"), QLatin1String(" "));
        QStringList lines = s.split(QLatin1Char('\n'));
        for (QString& l : lines)
            l = l.simplified();
        while (lines.size() > 1 && lines.back().isEmpty())
            lines.removeLast();
        return lines.join(QLatin1Char('\n'));
    };
    BodyLines out;
    bool breakNext = false;
    for (auto m = part.globalMatch(html); m.hasNext();) {
        const QRegularExpressionMatch p = m.next();
        if (!p.captured(4).isEmpty()) {
            breakNext = true;
            continue;
        }
        QStringList cells;
        if (!p.captured(1).isEmpty()) {
            ++out.tableRows;
            for (auto c = cell.globalMatch(p.captured(1)); c.hasNext();)
                cells << text(c.next().captured(1));
        } else {
            const QString block = p.captured(2);
            breakNext = breakNext || block.left(block.indexOf(QLatin1Char('>'))).contains(QLatin1String("page-break-before"), Qt::CaseInsensitive);
            cells << text(block);
        }
        out.rows.push_back(cells);
        out.newPage.push_back(breakNext);
        breakNext = false;
    }
    return out;
}

void copyTemplates()
{
    QDir().mkpath(Global().ReportDir);
    const QDir shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Berichte"));
    for (const QString& f : shipped.entryList({QStringLiteral("*.RPT")}, QDir::Files)) {
        QFile::remove(Global().ReportDir + f);
        QFile::copy(shipped.filePath(f), Global().ReportDir + f);
    }
}

struct Figures {
    int rows = 0, pages = 0, plainPages = 0;
    double fill = 0, first = 0, pdf = 0, plain = 0;
    bool paged = false, gaveUp = false;
};

Figures runOnce(const ListCase& c, const bench::District& d, const QString& folder)
{
    Figures f;
    QElapsedTimer t;
    t.start();
    const report::ReportRequest r = c.make(d);
    f.fill = t.elapsed() / 1000.0;
    auto doc = report::render(r);
    const QPageLayout pl = doc->pageLayout();
    const bool laid = doc->layOut(pl, [&t](int) { return t.elapsed() < kGiveUpMs; });
    if (!laid) {
        f.gaveUp = true;
        f.first = f.pdf = t.elapsed() / 1000.0;
        return f;
    }
    {
        const QRectF paper = pl.fullRectPixels(96);
        QImage page(paper.size().toSize(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter p(&page);
        doc->paintPage(p, pl, 96, 96, 0);
    }
    f.first = t.elapsed() / 1000.0;
    const QString pdf = QDir(folder).filePath(QString::fromLatin1(c.file) + QStringLiteral(".pdf"));
    doc->writePdf(pdf);
    f.pdf = t.elapsed() / 1000.0;
    f.pages = doc->pageCount(pl);
    f.paged = doc->pagedByRows();
    const BodyLines body = bodyLines(doc->bodyHtml());
    const std::vector<QStringList>& rows = body.rows;
    f.rows = body.tableRows;
    // The same rows as plain lines, in columns across the text width.
    bench::AnchorList anchor;
    anchor.title = QString::fromLatin1(c.name);
    int columns = 1;
    for (const QStringList& row : rows)
        columns = std::max(columns, int(row.size()));
    for (int k = 0; k < columns; ++k)
        anchor.columnsMm.push_back(180.0 * k / columns);
    anchor.rows = rows;
    anchor.newPage = body.newPage;
    for (QStringList& row : anchor.rows)
        while (row.size() < columns)
            row << QString();
    QElapsedTimer a;
    a.start();
    for (const QString& sql : c.read) {
        QSqlQuery q = db::exec(db::connection(Global().MasterDataDir), sql);
        for (QVariantList values; q.next(); values.clear())
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i);
    }
    f.plainPages = bench::paintAnchor(anchor, QDir(folder).filePath(QStringLiteral("anchor.pdf")));
    // The anchor does the print's own filling too (the rows read into the print's table), or reads
    // the print's master data by SQL.
    f.plain = f.fill + a.elapsed() / 1000.0;
    return f;
}

void BM_ListPrint(benchmark::State& state, const ListCase& c, int scale)
{
    const bench::District& d = bench::SharedDistrict(scale);
    copyTemplates();
    QTemporaryDir out;
    Figures f;
    for (auto _ : state) {
        try {
            f = runOnce(c, d, out.path());
        } catch (const report::ReportError& e) {
            state.SkipWithError(e.message().toStdString().c_str());
            return;
        }
    }
    state.counters["rows"] = f.rows;
    state.counters["pages"] = f.pages;
    state.counters["first_s"] = f.first;
    state.counters["pdf_s"] = f.pdf;
    state.counters["plain_s"] = f.plain;
    state.counters["paged"] = f.paged;
    state.counters["to_plain"] = f.plain > 0 ? f.pdf / f.plain : 0;
    std::printf("| %s | %d | %d | %d | %.2f | %.2f%s | %s | %.2f | %d | %.2f |\n", c.name, scale, f.rows, f.pages, f.first, f.pdf,
                f.gaveUp ? " (cancelled)" : "", f.paged ? "yes" : "no", f.plain, f.plainPages, f.plain > 0 ? f.pdf / f.plain : 0.0);
    std::fflush(stdout);
}

// The overview of the whole season cancelled halfway: through the layout (the first time the
// progress is told after half the layout's time) and through the PDF (at half its pages). The
// time from the cancel to the return; the PDF's name must not be there afterwards.
void BM_OverviewCancel(benchmark::State& state)
{
    const bench::District& d = bench::SharedDistrict();
    copyTemplates();
    QTemporaryDir out;
    const ListCase& c = cases().front();
    double layoutCancel = 0, pdfCancel = 0, longestGap = 0;
    bool leftFile = false;
    for (auto _ : state) {
        // The layout's own length, then the same layout cancelled at its half.
        auto doc = report::render(c.make(d));
        QElapsedTimer t;
        t.start();
        double last = 0;
        doc->layOut(doc->pageLayout(), [&](int) {
            longestGap = std::max(longestGap, t.elapsed() / 1000.0 - last);
            last = t.elapsed() / 1000.0;
            return true;
        });
        const qint64 whole = t.elapsed();
        doc = report::render(c.make(d));
        QElapsedTimer cancelled;
        t.restart();
        doc->layOut(doc->pageLayout(), [&](int) {
            if (t.elapsed() < whole / 2)
                return true;
            if (!cancelled.isValid())
                cancelled.start();
            return false;
        });
        layoutCancel = cancelled.isValid() ? cancelled.elapsed() / 1000.0 : -1;
        // The PDF cancelled at half its pages.
        doc = report::render(c.make(d));
        const int pages = doc->pageCount(doc->pageLayout());
        QElapsedTimer painting;
        const report::PrintProgressScope scope([&](int page) {
            if (page < pages / 2)
                return true;
            if (!painting.isValid())
                painting.start();
            return false;
        });
        const QString pdf = QDir(out.path()).filePath(QStringLiteral("overview.pdf"));
        const bool written = doc->writePdf(pdf);
        pdfCancel = painting.isValid() ? painting.elapsed() / 1000.0 : -1;
        leftFile = written || QFile::exists(pdf);
    }
    state.counters["layout_cancel_s"] = layoutCancel;
    state.counters["pdf_cancel_s"] = pdfCancel;
    state.counters["longest_progress_gap_s"] = longestGap;
    state.counters["pdf_left"] = leftFile;
    std::printf("overview cancel: layout %.3f s, PDF %.3f s, longest gap between progress calls %.3f s, PDF left behind: %s\n", layoutCancel,
                pdfCancel, longestGap, leftFile ? "yes" : "no");
    std::fflush(stdout);
}

const bool registered = [] {
    for (const ListCase& c : cases())
        for (int scale : {1, 2})
            benchmark::RegisterBenchmark(QStringLiteral("BM_ListPrint/%1/%2").arg(QString::fromLatin1(c.name).replace(' ', '_')).arg(scale).toStdString().c_str(),
                                         [&c, scale](benchmark::State& s) { BM_ListPrint(s, c, scale); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    benchmark::RegisterBenchmark("BM_ListPrintOverviewCancel", BM_OverviewCancel)->Unit(benchmark::kMillisecond)->Iterations(1);
    return true;
}();

} // namespace
