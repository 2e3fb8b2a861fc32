#include "common/PdfText.h"

#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace vnx::test {

QString pdfText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

PagesBothWays printBothWays(const report::ReportRequest& request, const QString& folder)
{
    QDir().mkpath(folder);
    const int threshold = report::setRowListThreshold(1 << 30);
    auto pages = [&](bool relayout) {
        const bool before = report::setKeepTogetherByRelayout(relayout);
        const QString file = QDir(folder).filePath(relayout ? QStringLiteral("relayout.pdf") : QStringLiteral("onepass.pdf"));
        report::render(request)->writePdf(file);
        report::setKeepTogetherByRelayout(before);
        QStringList out = pdfText(file).split(QLatin1Char('\f'));
        if (!out.isEmpty() && out.last().trimmed().isEmpty())
            out.removeLast();
        return out;
    };
    PagesBothWays both{pages(false), pages(true)};
    report::setRowListThreshold(threshold);
    return both;
}

void expectSamePages(const PagesBothWays& pages, int minPages)
{
    ASSERT_GE(pages.relayout.size(), minPages);
    ASSERT_EQ(pages.onePass.size(), pages.relayout.size());
    for (int p = 0; p < pages.relayout.size(); ++p)
        EXPECT_EQ(pages.onePass[p].toStdString(), pages.relayout[p].toStdString()) << "page " << p + 1;
}

} // namespace vnx::test
