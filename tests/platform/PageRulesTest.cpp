// The page-rules checker on hand-made pages: a good print breaks no rule, and each spoilt print
// breaks one rule and is told by that rule alone.
#include "common/PageRules.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vnx::test {
namespace {

// Small pages (300 x 260 pt): header at the top, a body of eleven 12-pt lines, footer.
constexpr double kBodyTop = 60, kBodyBottom = 196, kPitch = 12;
constexpr int kLinesPerPage = 11;

// One piece of text at its own x in points. Each cell is a separate drawText, so a row reaches the
// checker as pieces on a shared base line that it has to join again.
struct Cell {
    double x;
    QString text;
};
using Line = std::vector<Cell>;
// The position of a line follows from its index in `lines`, so leaving one out moves up those
// after it. What must stand off that grid goes into `loose`.
struct Page {
    std::vector<Line> lines;
    QString footer; // empty: "Seite n von m" as it should read
    std::vector<std::pair<double, Line>> loose; // lines at a base line of their own (pt)
};

// Three rounds: 1 with rows 1-3, 2 with rows 4-15 (taller than a page), 3 with rows 16-19.
const int kFirstRow[] = {1, 4, 16, 20};

QString heading(int g)
{
    // arg() fills both places of %1, so the number and the day of a heading agree; g counts from
    // 0, hence heading(0) begins "1. Runde".
    return QStringLiteral("%1. Runde am 0%1.08.2026").arg(g + 1);
}
Line headingLine(int g)
{
    return {{20, heading(g)}};
}
// `shift` moves all columns alike, as ColumnsMove needs. `broken` cuts the last title to "Ergeb";
// the caller then adds "nis" at x 240 in the next line to complete the break.
Line titles(double shift = 0, bool broken = false)
{
    return {{20 + shift, QStringLiteral("Spiel")}, {50 + shift, QStringLiteral("Heim")}, {150 + shift, QStringLiteral("Gast")},
            {240 + shift, broken ? QStringLiteral("Ergeb") : QStringLiteral("Ergebnis")}};
}
// Read from left to right, the cells must give the row text that expected() builds: row 17 reads
// "17 Heimverein 17 - Gastverein 17 1 : 1", as 17 % 4 is 1. A change here has to be made there
// too.
Line row(int n, double shift = 0)
{
    return {{20 + shift, QString::number(n)},
            {50 + shift, QStringLiteral("Heimverein %1").arg(n)},
            {140 + shift, QStringLiteral("-")},
            {150 + shift, QStringLiteral("Gastverein %1").arg(n)},
            {240 + shift, QStringLiteral("%1 : 1").arg(n % 4)}};
}
// Both ends count: rows(16, 19) gives four lines.
std::vector<Line> rows(int from, int to, double shift = 0)
{
    std::vector<Line> out;
    for (int n = from; n <= to; ++n)
        out.push_back(row(n, shift));
    return out;
}
// Together with the overload for a single line this lets a page be written as a sum from top to
// bottom. The left operand is taken by value, so pages built from a shared part leave that part as
// it was.
std::vector<Line> operator+(std::vector<Line> a, const std::vector<Line>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<Line> operator+(std::vector<Line> a, const Line& b)
{
    a.push_back(b);
    return a;
}
// A sum has to start with a list of lines, since both operators want one on their left; this turns
// the first line of a page into such a list.
std::vector<Line> one(const Line& l)
{
    return {l};
}

// The good print: round 2 starts under round 1 and goes on under its repeated titles; round 3
// does not fit under it and starts page 3.
std::vector<Page> goodPages()
{
    // Page 1 is full: 2 + 3 + 2 + 4 = 11 lines. Page 2 holds titles and eight rows, which leaves
    // two lines, while round 3 needs six with its heading and titles. Round 2 would need fourteen
    // lines, more than any page has, so it may be split.
    return {{one(headingLine(0)) + titles() + rows(1, 3) + headingLine(1) + titles() + rows(4, 7), {}},
            {one(titles()) + rows(8, 15), {}},
            {one(headingLine(2)) + titles() + rows(16, 19), {}}};
}

void writePdf(const QString& file, const std::vector<Page>& pages)
{
    // Resolution, size and margins are set before the painter starts, so that its origin is the
    // corner of the sheet and the coordinates are points from there. The painter is declared after
    // the writer and therefore ends first, which leaves a finished file when the function returns.
    QPdfWriter pdf(file);
    pdf.setResolution(72); // one unit a point
    pdf.setPageSize(QPageSize(QSizeF(300, 260), QPageSize::Point));
    pdf.setPageMargins(QMarginsF());
    QPainter p(&pdf);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(9);
    p.setFont(f);
    for (size_t i = 0; i < pages.size(); ++i) {
        // The writer opens with a page of its own, so a new one is begun only from the second on;
        // otherwise the print would start with an empty page.
        if (i > 0)
            pdf.newPage();
        p.drawText(QPointF(20, 40), QStringLiteral("Testpokal Ergebnisse"));
        for (size_t k = 0; k < pages[i].lines.size(); ++k)
            for (const Cell& c : pages[i].lines[k])
                p.drawText(QPointF(c.x, kBodyTop + 10 + kPitch * double(k)), c.text);
        for (const auto& [y, line] : pages[i].loose)
            for (const Cell& c : line)
                p.drawText(QPointF(c.x, y), c.text);
        p.drawText(QPointF(20, 230), QStringLiteral("gedruckt am 01.01.2027"));
        // Only an empty footer gets the right label. A test that wants a page without one passes a
        // blank, which is not empty and leaves no text to see.
        const QString footer = pages[i].footer.isEmpty() ? QStringLiteral("Seite %1 von %2").arg(i + 1).arg(pages.size()) : pages[i].footer;
        p.drawText(QPointF(200, 230), footer);
    }
}

// What the good print ought to hold, built from the same helpers and numbers as the pages but
// without their division into pages. Each row has its number as key beside its full text, and the
// frame is given, so the checker need not derive it from the lines.
ExpectedPrint expected()
{
    ExpectedPrint s;
    for (int g = 0; g < 3; ++g) {
        // The heading is given twice, as key and as text, because here the whole line serves to
        // find it.
        ExpectedGroup eg{{heading(g), heading(g)}, QStringLiteral("Spiel Heim Gast Ergebnis"), {}};
        // kFirstRow has one entry more than there are rounds, so the last round ends where the
        // next would start: g = 2 runs from 16 to 19.
        for (int n = kFirstRow[g]; n < kFirstRow[g + 1]; ++n)
            eg.rows.push_back({QString::number(n), QStringLiteral("%1 Heimverein %1 - Gastverein %1 %2 : 1").arg(n).arg(n % 4)});
        s.groups.push_back(eg);
    }
    // The footer is written as a one-page print would have it, though the good print reads "Seite
    // 1 von 3" on its first page; GoodPrintBreaksNoRule shows that this difference is no finding.
    s.running = QStringList{QStringLiteral("Testpokal Ergebnisse"), QStringLiteral("gedruckt am 01.01.2027 Seite 1 von 1")};
    s.frame = {kBodyTop, kBodyBottom};
    return s;
}

// Round 2 ends with a joint team: a line "Spielgemeinschaft aus:" that introduces its member.
const QString kIntro = QStringLiteral("Spielgemeinschaft aus:");
ExpectedPrint withJointTeam()
{
    ExpectedPrint s = expected();
    // groups[1] is round 2, so the two lines follow row 15. Neither has a number, which is why the
    // whole text is also the key.
    s.groups[1].rows.push_back({kIntro, kIntro});
    s.groups[1].rows.push_back({QStringLiteral("TuS Mitglied 555"), QStringLiteral("TuS Mitglied 555")});
    return s;
}
Line introLine()
{
    return {{50, kIntro}};
}
Line memberLine()
{
    // Drawn as two cells, yet expected as the one text "TuS Mitglied 555", so the pieces have to
    // be joined with a blank.
    return {{50, QStringLiteral("TuS Mitglied")}, {150, QStringLiteral("555")}};
}

class PageRulesCheck : public ::testing::Test {
protected:
    // Runs the whole way from pages to findings: write a PDF, read it back, judge it. `s` defaults
    // to the expectation for the good print; a case that changes what should be printed passes its
    // own.
    PageRulesResult check(const std::vector<Page>& pages, const ExpectedPrint& s = expected())
    {
        // Guards the hand-made pages themselves: a twelfth line would run below the body and bring
        // findings the case does not mean. Loose lines are not counted, as they are put outside on
        // purpose.
        for (const Page& p : pages)
            EXPECT_LE(p.lines.size(), size_t(kLinesPerPage)) << "a hand-made page holds more than its body";
        // The counter gives every check within one test a file of its own in the temporary
        // directory, which goes away with the fixture.
        const QString file = m_dir.filePath(QStringLiteral("print%1.pdf").arg(++m_n));
        writePdf(file, pages);
        return checkPageRules(file, s);
    }
    QTemporaryDir m_dir;
    int m_n = 0;
};

TEST_F(PageRulesCheck, GoodPrintBreaksNoRule)
{
    const PageRulesResult r = check(goodPages());
    EXPECT_TRUE(r.findings.empty()) << r.report().toStdString();

    // The frame read from the lines is the body's, and judges alike.
    ExpectedPrint observed = expected();
    // An empty frame makes the checker find the body from the printed lines. That must lead to
    // nearly the same frame and to the same verdict as the given one.
    observed.frame = {};
    const PrintedPdf printed = [&] {
        const QString file = m_dir.filePath(QStringLiteral("good.pdf"));
        writePdf(file, goodPages());
        return readPrinted(file);
    }();
    // Stops the test here if the count is wrong, before the page sizes are indexed.
    ASSERT_EQ(printed.pageCount(), 3);
    EXPECT_NEAR(printed.pageSizes[0].width(), 300, 0.5);
    // The tolerances are needed because the observed edges come from the printed lines: the last
    // base line of the full page 1 is at 190, not at kBodyBottom itself.
    const BodyFrame f = observedBodyFrame(printed, observed);
    EXPECT_NEAR(f.top, kBodyTop, 3);
    EXPECT_NEAR(f.bottom, kBodyBottom, 5);
    const PageRulesResult again = checkPageRules(printed, observed);
    EXPECT_TRUE(again.findings.empty()) << again.report().toStdString();
}

TEST_F(PageRulesCheck, EachSpoiltPrintIsToldByItsRuleAlone)
{
    const std::vector<Page> good = goodPages();
    const Page p1 = good[0], p2 = good[1], p3 = good[2];
    // `expect` has a default, so only the joint team's case, which prints two lines more than the
    // others, names its own expectation.
    struct Case {
        const char* what;
        std::vector<Page> pages;
        PageRule rule;
        int findings;
        ExpectedPrint expect = expected();
    };
    // Each case changes the good print in one respect and keeps the rest in order. Round 3 split
    // is a GroupSplit because its six lines fit a page; round 2 needs fourteen and may be split,
    // but not after only two rows, which counts as LoneHeading. The loose row 15 is at 58, just
    // above the body, for RowTwice, and at 204, just below it, for LineCut; in the first it also
    // stands whole on page 2, in the second nowhere else.
    const Case cases[] = {
        {"round 3, which fits a page, split over pages 3 and 4",
         {p1, p2, {one(headingLine(2)) + titles() + rows(16, 17), {}}, {one(titles()) + rows(18, 19), {}}},
         PageRule::GroupSplit, 1},
        {"round 2, taller than a page, starts with two rows",
         {{one(headingLine(0)) + titles() + rows(1, 3) + headingLine(1) + titles() + rows(4, 5), {}}, {one(titles()) + rows(6, 15), {}}, p3},
         PageRule::LoneHeading, 1},
        {"round 2's heading and titles end page 1",
         {{one(headingLine(0)) + titles() + rows(1, 3) + headingLine(1) + titles(), {}},
          {one(titles()) + rows(4, 13), {}},
          {rows(14, 15) + headingLine(2) + titles() + rows(16, 19), {}}},
         PageRule::LoneHeading, 1},
        {"a page with head and foot only", {p1, p2, {}, p3}, PageRule::EmptyPage, 1},
        {"row 17 printed twice", {p1, p2, {one(headingLine(2)) + titles() + rows(16, 17) + row(17) + rows(18, 19), {}}}, PageRule::RowTwice, 1},
        {"the end of row 17 printed again in the line below",
         {p1, p2, {one(headingLine(2)) + titles() + rows(16, 17) + Line{{150, QStringLiteral("Gastverein")}} + rows(18, 19), {}}},
         PageRule::RowTwice, 1},
        {"row 15 laid across the page end: whole on page 2 and again above page 3's body",
         {p1, p2, {p3.lines, {}, {{kBodyTop - 2, row(15)}}}}, PageRule::RowTwice, 1},
        {"row 17 left out", {p1, p2, {one(headingLine(2)) + titles() + row(16) + rows(18, 19), {}}}, PageRule::RowMissing, 1},
        {"the last page counts 2 pages", {p1, p2, {p3.lines, QStringLiteral("Seite 3 von 2")}}, PageRule::PageNumbers, 1},
        {"page 2 without its number", {p1, {p2.lines, QStringLiteral("Seite")}, p3}, PageRule::PageNumbers, 1},
        {"round 3's title \"Ergebnis\" broken inside",
         {p1, p2, {one(headingLine(2)) + titles(0, true) + Line{{240, QStringLiteral("nis")}} + rows(16, 19), {}}},
         PageRule::BrokenWord, 1},
        {"row 15 cut at page 2's foot: drawn once, below the body",
         {p1, {one(titles()) + rows(8, 14), {}, {{kBodyBottom + 8, row(15)}}}, p3},
         PageRule::LineCut, 1},
        {"round 3's columns 4 pt to the right",
         {p1, p2, {one(headingLine(2)) + titles(4) + rows(16, 19, 4), {}}},
         PageRule::ColumnsMove, 1},
        {"round 2's joint team \"aus:\" ends page 2, its member atop page 3",
         {p1, {one(titles()) + rows(8, 15) + introLine(), {}}, {one(titles()) + memberLine() + headingLine(2) + titles() + rows(16, 19), {}}},
         PageRule::LoneIntro, 1, withJointTeam()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PageRulesResult r = check(c.pages, c.expect);
        const auto counts = r.counts();
        // Goes through all rules, not just the expected one, so a second rule that also answers to
        // the same fault fails the case.
        for (int k = 0; k < int(PageRule::Count); ++k)
            EXPECT_EQ(counts[size_t(k)], PageRule(k) == c.rule ? c.findings : 0)
                << pageRuleName(PageRule(k)).toStdString() << "\n" << r.report().toStdString();
    }
}

// A line ending in ":" that goes with what it introduces breaks no rule; a group's heading that
// ends in ":" alone at a page's foot is LoneHeading's alone.
TEST_F(PageRulesCheck, AnIntroducingLineWithWhatItIntroduces)
{
    const ExpectedPrint s = withJointTeam();
    ExpectedPrint colon = s;
    // Only the heading of round 2 gains the colon; the joint team's lines from `s` stay. So one
    // print holds two kinds of lines ending in ":", and only the stranded heading may be told.
    colon.groups[1].heading = {heading(1) + QLatin1Char(':'), heading(1) + QLatin1Char(':')};
    const Page p1 = goodPages()[0];
    const std::vector<Line> p2 = one(titles()) + rows(8, 15), round3 = one(headingLine(2)) + titles() + rows(16, 19);
    // `expect` is a reference to `s` or `colon`, which are declared before the table and outlive
    // it. A case that should have no findings names PageRule::Count: the loop below stops before
    // that value, so zero is expected of every rule.
    const struct {
        const char* what;
        std::vector<Page> pages;
        const ExpectedPrint& expect;
        PageRule rule;
        int findings;
    } cases[] = {
        {"intro and member end page 2", {p1, {p2 + introLine() + memberLine(), {}}, {round3, {}}}, s, PageRule::Count, 0},
        {"both atop page 3", {p1, {p2, {}}, {one(titles()) + introLine() + memberLine() + round3, {}}}, s, PageRule::Count, 0},
        {"round 2's heading ends in \":\" and ends page 1 alone",
         {{one(headingLine(0)) + titles() + rows(1, 3) + Line{{20, heading(1) + QLatin1Char(':')}}, {}},
          {one(titles()) + rows(4, 13), {}},
          {rows(14, 15) + introLine() + memberLine() + round3, {}}},
         colon, PageRule::LoneHeading, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PageRulesResult r = check(c.pages, c.expect);
        const auto counts = r.counts();
        for (int k = 0; k < int(PageRule::Count); ++k)
            EXPECT_EQ(counts[size_t(k)], PageRule(k) == c.rule ? c.findings : 0) << pageRuleName(PageRule(k)).toStdString() << "\n" << r.report().toStdString();
    }
}

// A letter, whose running lines hold no page label, reads "Seite n" from its second page on.
TEST_F(PageRulesCheck, ALetterLabelsItsPagesFromTheSecondOn)
{
    const std::vector<Page> good = goodPages();
    const QString file = m_dir.filePath(QStringLiteral("frame.pdf"));
    // A single page, so its footer reads "Seite 1 von 1". That exact text is cut off below to get
    // the running line as a letter has it, without a label.
    writePdf(file, {good[0]});
    ExpectedPrint letter = expected();
    // The letter gives its running lines by text and height on the page instead, taken from a real
    // print so that both match what the reader yields.
    letter.running.clear();
    const PrintedPdf frame = readPrinted(file);
    for (const PrintedLine& l : frame.pages[0])
        if (l.text().startsWith(QLatin1String("Testpokal")) || l.text().startsWith(QLatin1String("gedruckt")))
            letter.runningLines.push_back({l.text().remove(QStringLiteral(" Seite 1 von 1")), l.top});
    // Both lines must have been found, or the cases below would judge a letter with half its
    // frame.
    ASSERT_EQ(letter.runningLines.size(), 2u);
    // A blank stands for a page without a label; an empty string would make writePdf print "Seite
    // 1 von 3".
    const auto labelled = [&](const char* first, const char* second, const char* third) {
        return std::vector<Page>{{good[0].lines, QString::fromUtf8(first)}, {good[1].lines, QString::fromUtf8(second)}, {good[2].lines, QString::fromUtf8(third)}};
    };
    const struct {
        const char* what;
        std::vector<Page> pages;
        int findings;
    } cases[] = {
        {"page 1 bare, then Seite 2 and Seite 3", labelled(" ", "Seite 2", "Seite 3"), 0},
        {"page 3 labelled as page 2", labelled(" ", "Seite 2", "Seite 2"), 1},
        {"page 2 without its label", labelled(" ", " ", "Seite 3"), 1},
        {"page 1 labelled as well", labelled("Seite 1", "Seite 2", "Seite 3"), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PageRulesResult r = check(c.pages, letter);
        // Only the page numbers are asked about here; findings of other rules would not fail these
        // cases.
        EXPECT_EQ(r.count(PageRule::PageNumbers), c.findings) << r.report().toStdString();
    }
}

// A row that wraps is one row; the key finds it among lines that start alike.
TEST_F(PageRulesCheck, WrappedRowsAndLookAlikeLines)
{
    ExpectedPrint s = expected();
    // Index 1 of round 3 is row 17. Its text grows while its key stays "17", and the added words
    // are printed in a line below it, one under each team, so that line has no number of its own.
    s.groups[2].rows[1].text += QStringLiteral(" Oberwiesenfeld Oberwiesenfeld");
    const PageRulesResult r =
        check({goodPages()[0], goodPages()[1],
               {one(headingLine(2)) + titles() + row(16) + row(17) + Line{{50, QStringLiteral("Oberwiesenfeld")}, {150, QStringLiteral("Oberwiesenfeld")}} +
                    rows(18, 19),
                {}}},
              s);
    EXPECT_TRUE(r.findings.empty()) << r.report().toStdString();
}

// A double name wraps after its hyphen; a part of it broken inside is a broken word all the same.
TEST_F(PageRulesCheck, DoubleNamesWrapAfterTheHyphenOnly)
{
    ExpectedPrint s = expected();
    s.groups[2].rows[1].text += QStringLiteral(" Schiedsrichterin-Oberhuber017,");
    // Prints row 17 with each part of `wrap` in a line of its own below it. Even three parts make
    // only nine lines, so the page never overflows and any finding comes from the wrapping.
    const auto printed = [&](const std::vector<QString>& wrap) {
        std::vector<Line> page{one(headingLine(2)) + titles() + row(16) + row(17)};
        for (const QString& w : wrap)
            page.push_back({{50, w}});
        page = page + rows(18, 19);
        return check({goodPages()[0], goodPages()[1], {page, {}}}, s);
    };
    const struct {
        const char* what;
        std::vector<QString> wrap;
        int broken;
    } cases[] = {
        {"whole", {QStringLiteral("Schiedsrichterin-Oberhuber017,")}, 0},
        {"after the hyphen", {QStringLiteral("Schiedsrichterin-"), QStringLiteral("Oberhuber017,")}, 0},
        {"inside the first part", {QStringLiteral("Schiedsrichte"), QStringLiteral("rin-"), QStringLiteral("Oberhuber017,")}, 1},
        {"inside the second part", {QStringLiteral("Schiedsrichterin-"), QStringLiteral("Oberhuber01"), QStringLiteral("7,")}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PageRulesResult r = printed(c.wrap);
        EXPECT_EQ(r.count(PageRule::BrokenWord), c.broken) << r.report().toStdString();
        // The total has to agree as well, so a wrapped name may not be told as a missing or
        // repeated row either.
        EXPECT_EQ(int(r.findings.size()), c.broken) << r.report().toStdString();
    }
}

// A wrapped row ends page 1 and the second row on the last, shorter page wraps to the same words:
// no copy laid across the page end, so the body reaches down to it.
TEST_F(PageRulesCheck, LookAlikeLineUnderTheNextPagesFirstRow)
{
    ExpectedPrint s = expected();
    // Leaves rounds 1 and 2, the latter with rows 4 to 9. With heading, titles and two wrapped
    // lines round 2 takes ten lines and would fit a page, so keepWhole is cleared to allow the
    // split that this print makes.
    s.groups.resize(2);
    s.groups[1].rows.resize(6);
    s.groups[1].keepWhole = false;
    // Indices 2 and 3 are rows 6 and 7: the last row on page 1 and the first on page 2. Page 1 is
    // thereby full, and its eleventh line is the same word at the same x as the line under row 7.
    for (size_t r : {2, 3})
        s.groups[1].rows[r].text += QStringLiteral(" Oberwiesenfeld");
    // The frame has to be derived here, since taking the last line of page 1 for a copy would move
    // the bottom of the body up.
    s.frame = {};
    const Line wrap{{50, QStringLiteral("Oberwiesenfeld")}};
    const PageRulesResult r = check({{one(headingLine(0)) + titles() + rows(1, 3) + headingLine(1) + titles() + rows(4, 6) + wrap, {}},
                                     {one(titles()) + row(7) + wrap + rows(8, 9), {}}},
                                    s);
    EXPECT_TRUE(r.findings.empty()) << r.report().toStdString();
}

// A sheet of labels, two by two on a page, each label's lines beside its neighbour's: read cell
// by cell, every label is found once and whole, and a sheet has no page numbers.
TEST(PageRulesLabels, ReadCellByCell)
{
    // The last line is the same on every label, so only the whole text tells one from another; the
    // first line serves as the key.
    auto label = [](int n) {
        return QStringList{QStringLiteral("Verein %1").arg(n), QStringLiteral("Herr Max Muster%1").arg(n), QStringLiteral("Hauptstraße %1").arg(n),
                           QStringLiteral("12345 Musterstadt")};
    };
    ExpectedPrint e;
    for (int n = 1; n <= 6; ++n)
        e.groups.push_back({{}, {}, {{label(n).front(), label(n).join(' ')}}});
    e.cellsWrap = true;
    // Cells of 150 x 120 pt from the corner of the sheet, matching the steps used for drawing
    // below; a change to one needs the other.
    e.cells = {QPointF(0, 0), QSizeF(150, 120), 2};
    QTemporaryDir dir;
    auto check = [&](const std::vector<int>& labels, const ExpectedPrint& ex) {
        // Named by the number of labels, so the last check writes over the file of the first,
        // whose result has been taken by then.
        const QString file = dir.filePath(QStringLiteral("labels%1.pdf").arg(labels.size()));
        {
            // Painter and writer live in a block of their own, so that the file is complete before
            // it is read.
            QPdfWriter pdf(file);
            pdf.setResolution(72);
            pdf.setPageSize(QPageSize(QSizeF(300, 240), QPageSize::Point));
            pdf.setPageMargins(QMarginsF());
            QPainter p(&pdf);
            p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
            for (size_t i = 0; i < labels.size(); ++i) {
                if (i > 0 && i % 4 == 0)
                    pdf.newPage();
                const QStringList lines = label(labels[i]);
                // i % 2 picks the column, i % 4 / 2 in whole numbers the row. The fourth label, i
                // = 3, starts at x 160, y 150; the fifth starts a new page at x 10, y 30.
                for (int k = 0; k < lines.size(); ++k)
                    p.drawText(QPointF(10 + 150 * double(i % 2), 30 + 120 * double(i % 4 / 2) + 12 * k), lines[k]);
            }
        }
        return checkPageRules(file, ex);
    };
    const PageRulesResult whole = check({1, 2, 3, 4, 5, 6}, e);
    EXPECT_TRUE(whole.findings.empty()) << whole.report().toStdString();
    // Without label 5 the sixth moves up into its place, so no gap shows on the sheet; only the
    // expected list tells that one is missing.
    EXPECT_EQ(check({1, 2, 3, 4, 6}, e).count(PageRule::RowMissing), 1);
    EXPECT_EQ(check({1, 2, 3, 4, 5, 5, 6}, e).count(PageRule::RowTwice), 1);
    // Without cells the labels side by side run together, as in "Verein 1 Verein 2". The findings
    // expected here show that the cells are what makes the first check pass.
    ExpectedPrint lines = e;
    lines.cells = {};
    EXPECT_FALSE(check({1, 2, 3, 4, 5, 6}, lines).findings.empty()) << "read line by line across the sheet";
}

// A list's body read as groups: the texts since the last table or rule introduce a table, a head
// row of other cells is a heading, a table without titles is a block kept whole, a text after the
// last table stands alone.
TEST(PageRulesFromBody, TablesTextsAndBlocks)
{
    // One body with all four kinds of group: a table with titles, one without, one whose head has
    // a row above the titles, and a closing text.
    const ExpectedPrint e = expectedFromBody(QStringLiteral(
        "<html><body><p>Einleitung</p><p><b>TSV Muster</b> (1001)</p>"
        "<table><thead><tr><th>Nr.</th><th>Name</th></tr></thead><tr><td>1</td><td>Max<br/>Muster</td></tr><tr><td></td></tr></table>"
        "<hr/><div><table><tr><td><b>SV Nord</b></td></tr><tr><td><i>Anschrift</i><br/>Weg 1</td><td>Heim</td></tr></table><hr/></div>"
        "<table><thead><tr><td colspan=\"2\">Muster, Max (S1)</td></tr><tr><th>Datum</th><th>Spiel</th></tr></thead>"
        "<tr><td>01.08.</td><td>A - B</td></tr></table><p>Änderungen&nbsp;vorbehalten.</p></body></html>"));
    EXPECT_TRUE(e.cellsWrap);
    ASSERT_EQ(e.groups.size(), 4u);
    const ExpectedGroup& club = e.groups[0];
    // Of the two paragraphs before the first table the nearer one becomes the heading and the
    // earlier one an introduction.
    ASSERT_EQ(club.intro.size(), 1u);
    EXPECT_EQ(club.intro[0].key, "Einleitung");
    EXPECT_EQ(club.heading.key, "TSV Muster (1001)");
    EXPECT_EQ(club.titles, "Nr. Name");
    // The second table row has only an empty cell and prints nothing, so it is not expected; the
    // line break inside "Max Muster" counts as a blank.
    ASSERT_EQ(club.rows.size(), 1u);
    EXPECT_EQ(club.rows[0].text, "1 Max Muster");
    EXPECT_FALSE(club.keepWhole);
    const ExpectedGroup& block = e.groups[1];
    // The rule before this table cuts it off from the texts above, so it has no heading.
    EXPECT_TRUE(block.heading.key.isEmpty());
    ASSERT_EQ(block.rows.size(), 2u);
    EXPECT_EQ(block.rows[1].text, "Anschrift Weg 1 Heim");
    EXPECT_TRUE(block.keepWhole);
    const ExpectedGroup& referee = e.groups[2];
    EXPECT_EQ(referee.heading.key, "Muster, Max (S1)");
    // The name stands in the table's head and so comes again with the titles on each further page,
    // unlike a heading from a paragraph.
    EXPECT_TRUE(referee.headingRepeats);
    EXPECT_EQ(referee.titles, "Datum Spiel");
    EXPECT_EQ(referee.rows.size(), 1u);
    EXPECT_EQ(e.groups[3].heading.key, "Änderungen vorbehalten.");
    EXPECT_TRUE(e.groups[3].rows.empty());
}

} // namespace
} // namespace vnx::test
