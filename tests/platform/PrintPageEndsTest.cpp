// Prints without groups in the page-at-a-time sense, made through their windows' own requests at
// the sizes where their page ends fell badly, read back from the PDF and held to the page rules.
#include "common/ListPrints.h"
#include "common/PageRules.h"
#include "common/PdfText.h"
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "masterdata/MasterPrints.h"
#include "plans/create/FrameworkPlan.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "referees/RefereeQuota.h"
#include "referees/TrainingAttendance.h"
#include "registration/RegistrationList.h"
#include "results/AllTimeTable.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace vnx::test {
namespace {

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

QString clubName(int k)
{
    // Every seventh name is long enough to wrap in a narrow column.
    return k % 7 == 3 ? QStringLiteral("TSV Rot-Weiß Oberwiesen C%1").arg(k, 3, 10, QLatin1Char('0'))
                      : QStringLiteral("TSV Beispiel C%1").arg(k, 3, 10, QLatin1Char('0'));
}

class PrintPageEnds : public ProgramFolderTest {
protected:
    // Renders the request into a PDF of its own and checks it; the findings' counts per rule.
    PageRulesResult printed(const report::ReportRequest& r, const ExpectedPrint& expected, const QString& name, bool* paged = nullptr)
    {
        const QString file = programDir() + QStringLiteral("Ausgabe/") + name + QStringLiteral(".pdf");
        QDir().mkpath(programDir() + QStringLiteral("Ausgabe"));
        const auto doc = report::render(r);
        doc->writePdf(file);
        if (paged)
            *paged = doc->pagedByRows();
        if (qEnvironmentVariableIsSet("VNX_KEEP_PDF"))
            QFile::copy(file, qEnvironmentVariable("VNX_KEEP_PDF") + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        m_last = readPrinted(file);
        return checkPageRules(m_last, expected);
    }

    static void expectNone(const PageRulesResult& res, const QString& what)
    {
        EXPECT_TRUE(res.findings.empty()) << what.toStdString() << "\n" << res.report().toStdString();
    }

    void seedClubs(int n)
    {
        const QSqlDatabase m = masterDb();
        db::exec(m, QStringLiteral("DELETE FROM Vereine WHERE VNr <> '0'"));
        db::Transaction tm(m);
        for (int k = 1; k <= n; ++k)
            insertRow(m, QStringLiteral("Vereine"),
                      {{"VNr", QString::number(10000 + k)},
                       {"VereinName", clubName(k)},
                       {"Aktiv", 1},
                       {"VAnrede", "Herr"},
                       {"VVorname", "Hans"},
                       {"VName", QStringLiteral("Vorsitz%1").arg(k)},
                       {"VStrasse", "Hauptstraße 1"},
                       {"VPLZ", "12345"},
                       {"VOrt", "Beispielstadt"},
                       {"VTelPriv", "01234 5678"},
                       {"VEMail", "info@example.org"},
                       {"PAnrede", "Frau"},
                       {"PVorname", "Petra"},
                       {"PName", QStringLiteral("Post%1").arg(k)},
                       {"PStrasse", "Nebenweg 2"},
                       {"PPLZ", "12345"},
                       {"POrt", "Beispielstadt"},
                       {"PTelMobil", "0170 1234567"},
                       {"VTelClub", "01234 999"},
                       {"Sortier", QStringLiteral("S%1").arg(k)}});
        tm.commit();
    }

    PrintedPdf m_last;
};

// The club list: each club's name with its address block, never the name alone at a page's foot,
// and no page of head and foot only.
TEST_F(PrintPageEnds, ClubListKeepsEachClubWhole)
{
    copyShipped(QStringLiteral("Berichte/VNX_VEREINE.RPT"));
    for (int n : {8, 9, 16, 17, 18, 20, 24, 26, 28, 32}) {
        seedClubs(n);
        ExpectedPrint e;
        for (int k = 1; k <= n; ++k) {
            QStringList order;
            order << QStringLiteral("%1 (%2)").arg(clubName(k)).arg(10000 + k);
            e.groups.push_back({{order.front(), {}}, {}, {}});
        }
        std::sort(e.groups.begin(), e.groups.end(), [](const ExpectedGroup& a, const ExpectedGroup& b) { return a.heading.key < b.heading.key; });
        e.running = {QStringLiteral("Stammdaten Vereine"), QStringLiteral("gedruckt am ") + today(), QStringLiteral("Seite 1 von 1")};
        masterdata::ClubPrintChoice c;
        expectNone(printed(masterdata::ClubsPrint(c), e, QStringLiteral("clubs-%1").arg(n)), QStringLiteral("clubs %1").arg(n));
    }
}

// A page painted at 72 dpi on white.
QImage paintedAt72(const report::ReportDocument& doc, int page)
{
    const QPageLayout pl = doc.pageLayout();
    QImage img(pl.fullRectPixels(72).size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        doc.paintPage(p, pl, 72, 72, page);
    }
    return img;
}

// The rules a page draws above its body's first text, painted at 72 dpi: the rows dark over most
// of the width, below the header's band (its text and own rule end some points above the body).
std::vector<int> rulesAboveFirstText(const report::ReportDocument& doc, int page)
{
    const QImage img = paintedAt72(doc, page);
    const int headerBand = 22;
    std::vector<int> rules;
    for (int y = headerBand; y < img.height(); ++y) {
        int dark = 0;
        for (int x = 0; x < img.width(); ++x)
            dark += qGray(img.pixel(x, y)) < 220;
        if (dark > img.width() / 2)
            rules.push_back(y);
        else if (dark > 0)
            break;
    }
    return rules;
}

// The rules a page draws: runs of rows dark over most of the width, at 72 dpi.
int rulesOn(const report::ReportDocument& doc, int page)
{
    const QImage img = paintedAt72(doc, page);
    int rules = 0;
    bool inRule = false;
    for (int y = 0; y < img.height(); ++y) {
        int dark = 0;
        for (int x = 0; x < img.width(); ++x)
            dark += qGray(img.pixel(x, y)) < 220;
        const bool rule = dark > img.width() / 2;
        rules += rule && !inRule;
        inRule = rule;
    }
    return rules;
}

// The tallest run of pixel rows, at 72 dpi, that show nothing but thin upright lines: a table
// row stretched empty below its text (a row of text and padding holds a few such rows only).
int tallestEmptyStretch(const report::ReportDocument& doc, int page)
{
    const QImage img = paintedAt72(doc, page);
    int tallest = 0;
    int run = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        int lines = 0;
        bool thin = true;
        for (int x = 0, width = 0; x <= img.width(); ++x) {
            const bool dark = x < img.width() && qGray(row[x]) < 220;
            if (dark) {
                ++width;
            } else if (width > 0) {
                ++lines;
                thin = thin && width <= 2;
                width = 0;
            }
        }
        run = lines > 0 && thin ? run + 1 : 0;
        tallest = std::max(tallest, run);
    }
    return tallest;
}

// Every club closes with its rule, and the header keeps its own, also where the table before the
// rule ends in an empty cell (no club-house phone, no district chosen).
TEST_F(PrintPageEnds, ClubListDrawsEveryRule)
{
    copyShipped(QStringLiteral("Berichte/VNX_VEREINE.RPT"));
    seedClubs(5);
    db::exec(masterDb(), QStringLiteral("UPDATE Vereine SET VTelClub = NULL, Sortier = NULL WHERE CAST(VNr AS INTEGER) % 2 = 1"));
    const auto doc = report::render(masterdata::ClubsPrint({}));
    ASSERT_EQ(doc->pageCount(doc->pageLayout()), 1);
    // The header's, five clubs', the footer's.
    EXPECT_EQ(rulesOn(*doc, 0), 7);
}

// A club's closing rule that a page end moves overleaf is not drawn atop the next page, a second
// line under the header's.
TEST_F(PrintPageEnds, ClubListDrawsNoRuleAtAPageTop)
{
    copyShipped(QStringLiteral("Berichte/VNX_VEREINE.RPT"));
    int pagesSeen = 0;
    for (int n : {16, 24, 40}) {
        seedClubs(n);
        const auto doc = report::render(masterdata::ClubsPrint({}));
        const int pages = doc->pageCount(doc->pageLayout());
        for (int page = 0; page < pages; ++page, ++pagesSeen)
            EXPECT_TRUE(rulesAboveFirstText(*doc, page).empty()) << n << " clubs, page " << page + 1;
    }
    EXPECT_GT(pagesSeen, 10);
}

// Every club closes with its rule on the page it stands on: where a page end leaves no room for
// the rule's line, the rule is drawn at that page's foot (between the header's and the footer's).
TEST(PrintPageEndsRules, ClubListClosesEachClubOnItsPage)
{
    static const QRegularExpression heading(QStringLiteral("\\d{3} \\(\\d{5}\\)$"));
    for (int n : {26, 30, 45, 103}) {
        sweep::SweepFolder folder;
        const auto doc = report::render(sweep::listPrint(QStringLiteral("clubs")).make(folder, n));
        const QString file = folder.programDir() + QStringLiteral("clubs.pdf");
        doc->writePdf(file);
        const PrintedPdf pdf = readPrinted(file);
        ASSERT_EQ(int(pdf.pages.size()), doc->pageCount(doc->pageLayout()));
        for (size_t page = 0; page < pdf.pages.size(); ++page) {
            int clubs = 0;
            for (const PrintedLine& l : pdf.pages[page])
                clubs += heading.match(l.text()).hasMatch() ? 1 : 0;
            // The header's and the footer's rule besides.
            EXPECT_EQ(rulesOn(*doc, int(page)), clubs + 2) << n << " clubs, page " << page + 1;
        }
    }
}

// Training attendance by club: the club's heading with its column titles and first rows, and
// the columns where they stood in the club before.
TEST_F(PrintPageEnds, TrainingByClubKeepsHeadingAndColumns)
{
    copyShipped(QStringLiteral("Berichte/VNX_SRSchulung.RPT"));
    seedClubs(6);
    for (int n : {6, 18, 24, 25, 26, 30, 38, 57, 64}) {
        const QSqlDatabase d = divisionDb();
        db::exec(d, QStringLiteral("DELETE FROM SRSchulung"));
        db::Transaction td(d);
        // Referees spread over the clubs, a few in each; some with a remark in a month.
        std::map<int, std::vector<QString>> byClub;
        for (int k = 1; k <= n; ++k) {
            const int club = 1 + (k * 5) % 6;
            const QString name = k % 9 == 4 ? QStringLiteral("Schiedsrichterin%1, Annemarie-Luise").arg(k, 3, 10, QLatin1Char('0'))
                                             : QStringLiteral("Schiri%1, Max").arg(k, 3, 10, QLatin1Char('0'));
            QVariantMap v{{"SRNummer", QStringLiteral("N%1").arg(k, 4, 10, QLatin1Char('0'))},
                          {"SRName", name},
                          {"SRKreis", "1"},
                          {"SRVerein", QString::number(10000 + club)},
                          {"Spielzeit", "2026/2027"},
                          {"Teil8", k % 2},
                          {"Teil11", k % 3 == 0},
                          {"Txt3", k % 5 == 0 ? QStringLiteral("entschuldigt") : QString()}};
            insertRow(d, QStringLiteral("SRSchulung"), v);
            byClub[club].push_back(name);
        }
        td.commit();
        ExpectedPrint e;
        std::vector<std::pair<QString, std::vector<QString>>> groups;
        for (auto& [club, names] : byClub) {
            std::sort(names.begin(), names.end());
            groups.push_back({clubName(club), names});
        }
        std::sort(groups.begin(), groups.end());
        for (const auto& [club, names] : groups) {
            ExpectedGroup g{{club + QStringLiteral(" Spielzeit 2026/2027"), {}},
                            QStringLiteral("Schiedsrichter Nummer Jul Aug Sep Okt Nov Dez Jan Feb Mrz Apr Mai Jun"),
                            {}};
            for (const QString& s : names)
                g.rows.push_back({s, {}});
            e.groups.push_back(g);
        }
        e.running = {QStringLiteral("Schulungsbesuche ") + today(), QStringLiteral("X = teilgenommen Seite 1 von 1")};
        const auto r = referees::TrainingPrintRequest(referees::TrainingPrint::DistrictByClub, QStringLiteral("2026/2027"), QStringLiteral("1"), {},
                                                      false);
        // A club's list longer than a third of a page is a list, not a block: it may go on overleaf
        // below its repeated titles (a new page per club is the print's own choice).
        PageRulesResult res = printed(r, e, QStringLiteral("training-%1").arg(n));
        static const QRegularExpression split(QStringLiteral(": ([\\d.]+) pt over pages .* the body ([\\d.]+) pt"));
        std::erase_if(res.findings, [](const PageFinding& f) {
            const auto m = split.match(f.text);
            return f.rule == PageRule::GroupSplit && m.hasMatch() && m.captured(1).toDouble() > m.captured(2).toDouble() / 3;
        });
        expectNone(res, QStringLiteral("training %1").arg(n));
    }
}

// The referee quota: each club's heading with its quarters, "Schiedsrichter" with its list; no
// page of head and foot only after the last club's blank line.
TEST_F(PrintPageEnds, QuotaKeepsHeadingsWithTheirLists)
{
    copyShipped(QStringLiteral("Berichte/VNX_SRSollIst.RPT"));
    for (int n : {2, 4, 8, 13, 14, 15, 16, 17, 18, 19}) {
        seedClubs(n);
        const QSqlDatabase d = divisionDb();
        const QSqlDatabase m = masterDb();
        db::exec(d, QStringLiteral("DELETE FROM SRSollIst"));
        db::exec(m, QStringLiteral("DELETE FROM Schiri"));
        std::vector<referees::MarkedClub> marked;
        ExpectedPrint e;
        db::Transaction tm(m);
        int refNo = 0;
        for (int k = 1; k <= n; ++k) {
            const QString vnr = QString::number(10000 + k);
            insertRow(d, QStringLiteral("SRSollIst"),
                      {{"VNr", vnr}, {"Spielzeit", "2026/2027"}, {"Betrag", 25.0}, {"Soll", 2}, {"SollQ1", 2}, {"IstQ1", 1}, {"BetragQ1", 25.0}});
            marked.push_back({vnr, clubName(k)});
            ExpectedGroup g{{QStringLiteral("%1 (%2)").arg(clubName(k), vnr), {}}, QStringLiteral("Quartal Betrag Soll Ist Ergebnis"), {}};
            for (const char* q : {"1. Quartal", "2. Quartal", "3. Quartal", "4. Quartal"})
                g.rows.push_back({QString::fromLatin1(q), {}});
            e.groups.push_back(g);
            // The referees follow as rows of the club ("Schiedsrichter" above them reads as a
            // word of the running head).
            std::vector<ExpectedLine> refs;
            for (int j = 0; j < 1 + k % 5; ++j) {
                const QString no = QStringLiteral("R%1").arg(++refNo, 4, 10, QLatin1Char('0'));
                insertRow(m, QStringLiteral("Schiri"), {{"SRNummer", no}, {"SRName", QStringLiteral("Pfeife%1").arg(refNo)}, {"SRVorname", "Paul"}, {"SRVerein", vnr}});
                refs.push_back({no, {}});
            }
            std::sort(refs.begin(), refs.end(), [&](const ExpectedLine& a, const ExpectedLine& b) {
                return QStringLiteral("Pfeife%1").arg(a.key.mid(1).toInt()) < QStringLiteral("Pfeife%1").arg(b.key.mid(1).toInt());
            });
            e.groups.back().rows.insert(e.groups.back().rows.end(), refs.begin(), refs.end());
        }
        tm.commit();
        std::vector<size_t> order(static_cast<size_t>(n), 0);
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return clubName(int(a) + 1) < clubName(int(b) + 1); });
        ExpectedPrint sorted;
        for (size_t k : order)
            sorted.groups.push_back(e.groups[k]);
        sorted.other = {QStringLiteral("Vorgaben der Spielzeit:")};
        sorted.running = {QStringLiteral("Schiedsrichter Soll - Ist gedruckt am ") + today(), QStringLiteral("Seite 1 von 1")};
        referees::BuildQuotaPrintTables(marked, QStringLiteral("2026/2027"), false);
        expectNone(printed(referees::QuotaPrintRequest(false, true), sorted, QStringLiteral("quota-%1").arg(n)), QStringLiteral("quota %1").arg(n));
    }
}

// The all-time table with its divisions: "Berücksichtigte Staffeln" goes with its list.
TEST_F(PrintPageEnds, AllTimeTableKeepsTheDivisionsHeading)
{
    copyShipped(QStringLiteral("Berichte/VNX_EWIGTAB.RPT"));
    const QSqlDatabase t = db::connection(Global().TempFilesDir);
    for (int n : {40, 44, 48, 88, 90, 92}) {
        DropAllTimeTables();
        db::exec(t, QStringLiteral("CREATE TABLE TempDruck (Verein TEXT, Spiele INTEGER, Gew INTEGER, Unent INTEGER, Verl INTEGER, Tore INTEGER, "
                                   "Gegen INTEGER, Diff INTEGER, Plus INTEGER)"));
        db::exec(t, QStringLiteral("CREATE TABLE TempDruck1 (Liga TEXT, Spielzeit TEXT)"));
        ExpectedPrint e;
        // The table has no heading: its first row stands for one, its column titles are no group's.
        ExpectedGroup table{{QStringLiteral("1. %1").arg(clubName(1)), {}}, {}, {}};
        for (int k = 1; k <= n; ++k) {
            db::exec(t, QStringLiteral("INSERT INTO TempDruck VALUES (?, 30, 10, 10, 10, 40, 40, 0, ?)"), {clubName(k), 200 - k});
            if (k > 1)
                table.rows.push_back({QStringLiteral("%1. %2").arg(k).arg(clubName(k)), {}});
        }
        e.groups.push_back(table);
        e.other = {QStringLiteral("Platz Verein Spiele gew. unent. verl. Tore Diff. Punkte")};
        ExpectedGroup divisions{{QStringLiteral("Berücksichtigte Staffeln"), {}}, QStringLiteral("Liga Spielzeit"), {}};
        for (int k = 1; k <= 6; ++k) {
            db::exec(t, QStringLiteral("INSERT INTO TempDruck1 VALUES (?, ?)"), {QStringLiteral("Kreisliga %1").arg(k), QStringLiteral("20%1/20%2").arg(10 + k).arg(11 + k)});
            divisions.rows.push_back({QStringLiteral("Kreisliga %1").arg(k), {}});
        }
        e.groups.push_back(divisions);
        e.running = {QStringLiteral("Ewige Tabelle - Kreisliga gedruckt am ") + today(), QStringLiteral("Ewige Tabelle Seite 1 von 1")};
        expectNone(printed(AllTimeRequest(QStringLiteral("Kreisliga"), QLatin1Char('G'), true), e, QStringLiteral("alltime-%1").arg(n)),
                   QStringLiteral("all-time %1").arg(n));
    }
}

// The framework plan: its closing text printed once, on the page where it stands.
TEST_F(PrintPageEnds, FrameworkPlanDrawsEveryLineOnce)
{
    copyShipped(QStringLiteral("Berichte/VNX_Rahmenplan.RPT"));
    for (int n : {40, 54, 55, 56, 84, 85, 86}) {
        const QSqlDatabase d = divisionDb();
        db::exec(d, QStringLiteral("DELETE FROM Rahmenplan"));
        db::exec(d, QStringLiteral("DELETE FROM RahmenIni"));
        frame::Header h = frame::seasonDefaults(QStringLiteral("2026/2027"));
        h.Bezeichnung = QStringLiteral("Kreis Beispiel");
        h.Text1 = QStringLiteral("Rahmenterminplan der Herren");
        h.Text2 = QStringLiteral("Die Termine gelten für alle Staffeln des Kreises.");
        h.Text4 = QStringLiteral("Änderungen vorbehalten.");
        std::vector<frame::DateRow> rows;
        ExpectedPrint e;
        ExpectedGroup g{{QStringLiteral("Rahmenterminplan der Herren"), {}},
                        QStringLiteral("Termin Bemerkung 23-24 21-22 19-20 17-18 15-16 13-14 11-12 9-10 7-8 5-6 3-4 Pokal"),
                        {}};
        for (int k = 0; k < n; ++k) {
            frame::DateRow r;
            r.date = QDate(2026, 8, 1).addDays(7 * qint64(k));
            r.remark = k % 6 == 1 ? QStringLiteral("Pokal 1. Runde und Nachholtermine der Kreisliga") : QString();
            for (size_t c = 0; c < r.cells.size(); ++c)
                r.cells[c] = QString::number(k + 1);
            rows.push_back(r);
            g.rows.push_back({frame::shortDayName(r.date) + r.date.toString(QStringLiteral(", dd.MM.yy")), {}});
        }
        e.groups.push_back(g);
        e.other = {QStringLiteral("Spielzeit 2026/2027"), h.Text2, h.Text4};
        e.running = {QStringLiteral("Rahmenterminplan"), QStringLiteral("gedruckt am ") + today(), QStringLiteral("Seite 1 von 1")};
        frame::savePlan(h, rows);
        const auto res = printed(frame::planRequest(h.Bezeichnung, h.Spielzeit), e, QStringLiteral("frame-%1").arg(n));
        expectNone(res, QStringLiteral("framework plan %1").arg(n));
        int closing = 0;
        for (const auto& page : m_last.pages)
            for (const PrintedLine& l : page)
                closing += l.text() == h.Text4 ? 1 : 0;
        EXPECT_EQ(closing, 1) << n << " dates";
    }
}

// A bordered table that goes on overleaf ends on each page right under its last row: Qt
// stretches that row down to the page end, and it is not drawn as a tall empty row.
TEST(PrintPageEndsBorders, NoRowStretchedEmptyAtAPageEnd)
{
    const struct {
        const char* print;
        std::vector<int> sizes;
    } cases[] = {{"framework plan", {40, 56, 86}},
                 {"training by club", {25, 61}},
                 // A row of wrapped names moved overleaf by the padding of the row above it.
                 {"training by name", {33}},
                 {"quota", {13, 19}}};
    // Laid out a page at a time (the default) and as one document.
    for (const int threshold : {report::kRowListByShape, 1 << 30})
        for (const auto& c : cases)
            for (int n : c.sizes) {
                const int before = report::setRowListThreshold(threshold);
                sweep::SweepFolder folder;
                const auto doc = report::render(sweep::listPrint(QString::fromLatin1(c.print)).make(folder, n));
                report::setRowListThreshold(before);
                const int pages = doc->pageCount(doc->pageLayout());
                EXPECT_GT(pages, 1) << c.print << " " << n;
                for (int page = 0; page < pages; ++page)
                    EXPECT_LE(tallestEmptyStretch(*doc, page), 6)
                        << c.print << " " << n << (doc->pagedByRows() ? " paged" : " whole") << ", page " << page + 1;
            }
}

} // namespace
} // namespace vnx::test
