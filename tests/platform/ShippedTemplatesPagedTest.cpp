// Every shipped template whose body is a list, filled with rows of its own shape, is laid out a
// page at a time; the others are listed with the reason they are laid out as one document.
#include "common/ProgramFolder.h"
#include "platform/ShippedTemplates.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportTemplate.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>

using namespace vnx;

namespace {

class ShippedTemplatesPaged : public test::ProgramFolderTest {
protected:
    void TearDown() override
    {
        report::setRowListThreshold(report::kRowListByShape);
        ProgramFolderTest::TearDown();
    }
};

std::vector<std::string> shippedTemplates()
{
    std::vector<std::string> out;
    for (const QString& file : QDir(test::shippedBinDir() + QStringLiteral("/Berichte")).entryList({QStringLiteral("*.RPT")}, QDir::Files, QDir::Name))
        out.push_back(file.toStdString());
    return out;
}

TEST_F(ShippedTemplatesPaged, AllAreShipped)
{
    EXPECT_GT(shippedTemplates().size(), 50);
}

// One test per template, so that they spread over the shards.
class ShippedTemplatePaged : public ShippedTemplatesPaged, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShippedTemplatePaged, LaidOutAPageAtATimeOrListedWithItsReason)
{
    const QString file = QString::fromStdString(GetParam());
    const QDir dir(test::shippedBinDir() + QStringLiteral("/Berichte"));
    const report::ReportTemplate tmpl = report::loadTemplate(dir.filePath(file));
    const report::Gathered data = test::filledData(tmpl.body);
    std::vector<bool> keep;
    for (const report::Group& g : tmpl.main.groups)
        keep.push_back(g.keepTogether);
    // Every body with table rows, however few: whether its shape can be laid out a page at a time.
    report::setRowListThreshold(0);
    static QStringList* said = nullptr;
    QStringList why;
    said = &why;
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& ctx, const QString& msg) {
        if (QLatin1String(ctx.category) == QLatin1String("vnx.report.layout"))
            said->push_back(msg);
    });
    report::ReportDocument doc(tmpl, data, keep, file);
    const int pages = doc.pageCount(doc.pageLayout());
    qInstallMessageHandler(before);
    const auto listed = test::wholeDocuments().find(file);
    if (listed == test::wholeDocuments().end()) {
        EXPECT_TRUE(doc.pagedByRows()) << "laid out as one document (" << pages << " pages): " << why.join(' ').toStdString();
    } else {
        EXPECT_FALSE(doc.pagedByRows()) << "listed as laid out whole (" << listed->second.toStdString() << ") but paged";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedTemplatePaged, ::testing::ValuesIn(shippedTemplates()), [](const ::testing::TestParamInfo<std::string>& info) {
    return QFileInfo(QString::fromStdString(info.param)).completeBaseName().toStdString();
});

} // namespace
