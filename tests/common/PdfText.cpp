/*
 * Reads PDFs back through the pdftotext program and compares the layouts of one print. A request
 * is rendered up to three times with the report module's global switches set differently, and each
 * PDF is turned into page texts and, for the page-at-a-time comparison, into word boxes. The
 * comparison takes whole page texts for the two whole-document ways, but lines rebuilt from the
 * word boxes for the page-at-a-time way.
 */
#include "common/PdfText.h"

#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <gtest/gtest.h>

namespace vnx::test {

std::vector<PdfWord> pdfWordBoxes(const QString& file, std::vector<QSizeF>* pageSizes)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // One pattern for both tags keeps them in document order, so a word belongs to the last page
    // tag before it. Group 1 is null when a word matched, which is how the loop tells them apart.
    static const QRegularExpression rx(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"|<word xMin=\"([\\d.]+)\" "
                                                      "yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> out;
    int page = -1;
    for (auto it = rx.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isNull()) {
            ++page;
            if (pageSizes)
                pageSizes->emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        QString text = m.captured(7);
        text.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
        text.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&apos;"), QLatin1String("'"));
        // The ampersand comes last: a printed &lt; arrives as &amp;lt; and would turn into < if it
        // were decoded first.
        text.replace(QLatin1String("&amp;"), QLatin1String("&"));
        out.push_back({page, m.captured(3).toDouble(), m.captured(4).toDouble(), text, m.captured(5).toDouble(), m.captured(6).toDouble()});
    }
    return out;
}

QString pdfText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

PagesBothWays printBothWays(const report::ReportRequest& request, const QString& folder, bool byRows)
{
    QDir().mkpath(folder);
    // So high that no list is laid out a page at a time for the first two prints; it is set to 0
    // for the third. The old value is put back at the end, as the setting outlives this call.
    const int threshold = report::setRowListThreshold(1 << 30);
    PagesBothWays both;
    auto pages = [&](const QString& name, bool relayout) {
        const bool before = report::setKeepTogetherByRelayout(relayout);
        const QString file = QDir(folder).filePath(name + QStringLiteral(".pdf"));
        auto doc = report::render(request);
        doc->writePdf(file);
        if (byRows && !relayout) {
            (name == QLatin1String("rows") ? both.byRowsWords : both.onePassWords) = pdfWordBoxes(file);
            if (name == QLatin1String("rows"))
                both.pagedByRows = doc->pagedByRows();
        }
        report::setKeepTogetherByRelayout(before);
        // Each page ends with a form feed, so the split leaves one empty piece too many. Just that
        // one is dropped: a blank last page still counts as a page.
        QStringList out = pdfText(file).split(QLatin1Char('\f'));
        if (!out.isEmpty() && out.last().trimmed().isEmpty())
            out.removeLast();
        return out;
    };
    both.onePass = pages(QStringLiteral("onepass"), false);
    both.relayout = pages(QStringLiteral("relayout"), true);
    if (byRows) {
        report::setRowListThreshold(0);
        both.byRows = pages(QStringLiteral("rows"), false);
    }
    report::setRowListThreshold(threshold);
    return both;
}

namespace {
// The lines of a page, top down: their height and their words from the left.
std::vector<std::pair<double, QString>> pageLines(const std::vector<PdfWord>& words, int page)
{
    std::vector<PdfWord> on;
    std::copy_if(words.begin(), words.end(), std::back_inserter(on), [page](const PdfWord& w) { return w.page == page; });
    std::sort(on.begin(), on.end(), [](const PdfWord& a, const PdfWord& b) { return a.y < b.y; });
    std::vector<std::vector<PdfWord>> lines;
    for (const PdfWord& w : on) {
        // Measured from the line's first word, not from the word before, so small steps can't add
        // up: tops of 100, 101.5 and 103 give two lines.
        if (lines.empty() || w.y - lines.back().front().y > 2)
            lines.emplace_back();
        lines.back().push_back(w);
    }
    std::vector<std::pair<double, QString>> out;
    for (auto& line : lines) {
        std::sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) { return a.x < b.x; });
        QStringList text;
        for (const PdfWord& w : line)
            text << w.text;
        out.emplace_back(line.front().y, text.join(QLatin1Char(' ')));
    }
    return out;
}
} // namespace

void expectSamePages(const PagesBothWays& pages, int minPages)
{
    // A failed ASSERT leaves the function, so the loops below index both lists only when their
    // lengths match.
    ASSERT_GE(pages.relayout.size(), minPages);
    ASSERT_EQ(pages.onePass.size(), pages.relayout.size());
    for (int p = 0; p < pages.relayout.size(); ++p)
        EXPECT_EQ(pages.onePass[p].toStdString(), pages.relayout[p].toStdString()) << "page " << p + 1;
    if (pages.byRows.isEmpty())
        return;
    EXPECT_TRUE(pages.pagedByRows);
    ASSERT_EQ(pages.byRows.size(), pages.onePass.size());
    for (int p = 0; p < pages.onePass.size(); ++p) {
        auto whole = pageLines(pages.onePassWords, p);
        const auto rows = pageLines(pages.byRowsWords, p);
        // Qt may lay a heading right after a table a few units across the page end: the PDF holds
        // it on both pages, the page before shows nothing of it (it is clipped below the body).
        // Lines of the whole document below the list's last body line, bar the footer, are left out.
        if (rows.size() >= 2 && !whole.empty()) {
            // The last line is the footer and the one before it the last body line, hence the need
            // for two lines. The whole document's footer is taken off before the erase, as it lies
            // below bodyEnd and would go too, and is put back afterwards.
            const double bodyEnd = rows[rows.size() - 2].first + 2;
            const auto footer = whole.back();
            whole.pop_back();
            std::erase_if(whole, [&](const auto& l) { return l.first > bodyEnd; });
            whole.push_back(footer);
        }
        // Runs to the longer side, so a line that one layout lacks is compared with an empty text
        // and reported.
        for (size_t i = 0; i < std::max(whole.size(), rows.size()); ++i) {
            const QString w = i < whole.size() ? whole[i].second : QString();
            const QString r = i < rows.size() ? rows[i].second : QString();
            EXPECT_EQ(r.toStdString(), w.toStdString()) << "page " << p + 1 << ", line " << i + 1 << " laid out a page at a time";
            // The heading laid across the page end stands a few points higher on its page.
            if (i < whole.size() && i < rows.size())
                EXPECT_NEAR(rows[i].first, whole[i].first, 4.0) << "page " << p + 1 << ", line " << i + 1 << ": " << w.toStdString();
            if (r != w)
                break; // the rest of the page follows from it
        }
    }
}

} // namespace vnx::test
