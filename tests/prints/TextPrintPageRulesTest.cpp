// The prints painted from a window's text rather than a template (the import's list of doubled
// numbers, the match report text) keep the page rules from under one page to several: every line
// once and whole, none cut at a page's end or drawn on two pages, no word broken, no empty page.
// They have no page numbers. Each is printed by its window's button and read back from the PDF.
#include "common/Controls.h"
#include "common/PageRules.h"
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "exchange/takeover/TakeoverTarget.h"
#include "exchange/ui/TfrmDatenimport.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "reports/ui/TBerichtEinsatz.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextEdit>
#include <algorithm>
#include <map>
#include <numeric>

#include <gtest/gtest.h>

namespace vnx::test {
namespace {

constexpr double kPointsPerMm = 72 / 25.4;

// Each line of the text with words a row, in order, as long as it is (a long one wraps).
ExpectedPrint expectedOfText(const QString& plain)
{
    ExpectedGroup lines;
    lines.keepWhole = false;
    for (const QString& line : plain.split(QLatin1Char('\n'))) {
        const QString words = line.simplified();
        if (!words.isEmpty())
            lines.rows.push_back({words, words});
    }
    ExpectedPrint e;
    e.groups.push_back(lines);
    return e;
}

// The pages a text needs, told by its printed lines alone: each line is as high as the step from
// its top to the next line's top on its page (lines of one glyph height step alike, and an empty
// line steps as the most common line does); the lines are packed whole into the body's height.
// emptyBefore[k]: the empty lines of the text before printed line k.
int pagesOfMeasuredLines(const PrintedPdf& printed, const std::vector<int>& emptyBefore, double bodyHeight)
{
    struct Line {
        int page;
        double top, glyph;
    };
    std::vector<Line> lines;
    for (const auto& page : printed.pages)
        for (const PrintedLine& l : page)
            lines.push_back({l.page, l.top, l.bottom - l.top});
    if (lines.empty() || emptyBefore.size() != lines.size())
        return -1;
    // Steps between neighbours with no empty line between, by glyph height to the nearest point.
    std::map<int, std::vector<double>> steps;
    for (size_t k = 0; k + 1 < lines.size(); ++k)
        if (lines[k + 1].page == lines[k].page && emptyBefore[k + 1] == 0)
            steps[qRound(lines[k].glyph)].push_back(lines[k + 1].top - lines[k].top);
    std::map<int, double> stepOf;
    int common = -1;
    for (auto& [glyph, list] : steps) {
        std::sort(list.begin(), list.end());
        stepOf[glyph] = list[list.size() / 2];
        if (common < 0 || list.size() > steps[common].size())
            common = glyph;
    }
    if (common < 0)
        return 1;
    int pages = 1;
    double used = 0;
    const auto place = [&](double h) {
        if (used > 0 && used + h > bodyHeight + 0.01) {
            ++pages;
            used = 0;
        }
        used += h;
    };
    for (size_t k = 0; k < lines.size(); ++k) {
        for (int e = 0; e < emptyBefore[k]; ++e)
            place(stepOf[common]);
        const auto it = stepOf.find(qRound(lines[k].glyph));
        place(it != stepOf.end() ? it->second : stepOf[common]);
    }
    return pages;
}

// The empty lines of a text before each of its other lines.
std::vector<int> emptyLinesBefore(const QString& plain)
{
    std::vector<int> out;
    int empty = 0;
    for (const QString& line : plain.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty()) {
            ++empty;
        } else {
            out.push_back(empty);
            empty = 0;
        }
    }
    return out;
}

class TextPrintPageRules : public ProgramFolderTest {
protected:
    // Clicks the window's print button with the PDF written to a folder and checks it against
    // the text printed; returns what it printed.
    PrintedPdf expectWholeLines(QWidget& window, const char* button, const QString& pdfName, const QString& text)
    {
        QTemporaryDir out;
        qputenv("VNX_REPORT_DIR", QFile::encodeName(out.path()));
        child<QAbstractButton>(&window, button)->click();
        qunsetenv("VNX_REPORT_DIR");
        const QString pdf = out.filePath(pdfName + QStringLiteral(".pdf"));
        EXPECT_TRUE(QFile::exists(pdf)) << pdfName.toStdString();
        const PrintedPdf printed = readPrinted(pdf);
        const PageRulesResult r = checkPageRules(printed, expectedOfText(text));
        const auto counts = r.counts();
        for (int k = 0; k < int(PageRule::Count); ++k)
            if (PageRule(k) != PageRule::PageNumbers)
                EXPECT_EQ(counts[size_t(k)], 0) << pageRuleName(PageRule(k)).toStdString() << " (" << printed.pageCount() << " pages)\n"
                                                << r.report().toStdString();
        return printed;
    }
};

// Doubled pass numbers, each pair's players of long names and clubs, so every line wraps.
TEST_F(TextPrintPageRules, ImportListOfDoubledNumbers)
{
    for (const auto& [pairs, severalPages] : std::initializer_list<std::pair<int, bool>>{{10, false}, {40, true}}) {
        SCOPED_TRACE(pairs);
        QStringList lines;
        for (int i = 1; i <= pairs; ++i)
            for (int k : {0, 1})
                lines << takeover::duplicateLine(QString::number(1000 + i),
                                                 QStringLiteral("Schiedsrichterin-Oberhuber%1, Anna-Maria").arg(2 * i + k),
                                                 QStringLiteral("Sportfreunde Oberwiesental-Unterhausen 19%1").arg(i % 100, 2, 10, QLatin1Char('0')));
        ui::TfrmDatenimport window;
        child<QTextEdit>(&window, "LstFehler")->setPlainText(lines.join(QLatin1Char('\n')));
        child<QLabel>(&window, "lblFehlerTitel")->setText(QStringLiteral("doppelte Passnummern"));
        const PrintedPdf printed = expectWholeLines(window, "btnFehlerDrucken", QStringLiteral("doppelte Passnummern"), lines.join(QLatin1Char('\n')));
        // 15 mm above and below the body of an A4 page; the lines wrap, none is empty.
        const std::vector<int> noEmpty(size_t(std::accumulate(printed.pages.begin(), printed.pages.end(), size_t(0),
                                                              [](size_t n, const auto& page) { return n + page.size(); })),
                                       0);
        EXPECT_EQ(printed.pageCount(), pagesOfMeasuredLines(printed, noEmpty, (297 - 30) * kPointsPerMm));
        EXPECT_EQ(printed.pageCount() > 1, severalPages);
    }
}

// The players used on a match day: `matches` matches of 14 players a side.
TEST_F(TextPrintPageRules, MatchReportText)
{
    for (const auto& [matches, pages] : std::initializer_list<std::pair<int, int>>{{1, 1}, {6, 2}}) {
        SCOPED_TRACE(matches);
        const QSqlDatabase d = divisionDb();
        db::exec(d, QStringLiteral("DELETE FROM Bericht"));
        db::exec(d, QStringLiteral("DELETE FROM StSpieler"));
        db::exec(d, QStringLiteral("DELETE FROM Spielplan"));
        db::exec(d, QStringLiteral("DELETE FROM StVereine"));
        db::exec(d, QStringLiteral("DELETE FROM PlanID"));
        insertRow(d, QStringLiteral("PlanID"), {{"Bezeichnung", "Kreisliga A"}, {"Spielzeit", "2026/2027"}, {"PlanTyp", "S"}, {"StaffelTyp", "S"},
                                                {"Vereine", 2 * matches}, {"Spieltage", 1}, {"Dreipunkte", 1}});
        const int plan = db::scalar(d, QStringLiteral("SELECT MAX(IDNr) FROM PlanID")).toInt();
        for (int slot = 1; slot <= 2 * matches; ++slot) {
            insertRow(d, QStringLiteral("StVereine"), {{"PlanID", plan}, {"StaffNr", slot}, {"StammNr", QString::number(100 + slot)},
                                                       {"Name", QStringLiteral("Sportfreunde Oberwiesental %1").arg(slot)}});
            for (int p = 1; p <= 14; ++p)
                insertRow(d, QStringLiteral("StSpieler"), {{"PlanID", plan}, {"VereinStaff", slot}, {"Passnummer", QStringLiteral("P%1-%2").arg(slot).arg(p)},
                                                           {"Name", QStringLiteral("Oberhuber-Schmidt%1").arg(p)}, {"Vorname", "Anna-Maria"}});
        }
        for (int m = 1; m <= matches; ++m) {
            insertRow(d, QStringLiteral("Spielplan"), {{"PlanID", plan}, {"Spieltag", 1}, {"SpielNr", m}, {"SpielNrAnzeige", m}, {"Verein1", 2 * m - 1},
                                                       {"Verein2", 2 * m}, {"ToreV1", 1}, {"ToreV2", 0}, {"DatumAngesetzt", db::dateToDb(QDate(2026, 8, 1))}});
            for (int slot : {2 * m - 1, 2 * m})
                for (int p = 1; p <= 14; ++p)
                    insertRow(d, QStringLiteral("Bericht"), {{"PlanID", plan}, {"SpielNr", m}, {"VereinStaff", slot},
                                                             {"Passnummer", QStringLiteral("P%1-%2").arg(slot).arg(p)}, {"BerichtLfdNr", p},
                                                             {"Spielzeit", "2026/2027"}, {"Eingesetzt", 1}, {"Spielberechtigt", 1}});
        }
        LoadPlan(plan);
        ui::TBerichtEinsatz window;
        child<QComboBox>(&window, "cmbSpieltag")->setCurrentIndex(0);
        child<QAbstractButton>(&window, "btnErzeugen")->click();
        const QString text = child<QTextEdit>(&window, "RE")->toPlainText();
        ASSERT_TRUE(text.contains(QStringLiteral("Oberhuber-Schmidt14, Anna-Mari"))) << text.toStdString();
        const PrintedPdf printed = expectWholeLines(window, "btnDrucken", QStringLiteral("Spielereinsätze"), text);
        // 1.5 inches above and 1 inch below the body of an A4 page; no line is longer than it is wide.
        EXPECT_EQ(printed.pageCount(), pagesOfMeasuredLines(printed, emptyLinesBefore(text), (297 - 38.1 - 25.4) * kPointsPerMm));
        EXPECT_EQ(printed.pageCount(), pages);
    }
}

} // namespace
} // namespace vnx::test
