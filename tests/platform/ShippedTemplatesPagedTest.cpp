// Every shipped template whose body is a list, filled with rows of its own shape, is laid out a
// page at a time; the others are listed with the reason they are laid out as one document.
#include "common/ProgramFolder.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportTemplate.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

using namespace vnx;

namespace {

// The Mustache names of a template as a tree: a section holds what stands inside it.
struct Tag {
    enum Kind { Value, Section, Inverted } kind = Value;
    QString name;
    std::vector<Tag> inner;
};

std::vector<Tag> tagsOf(const QString& text, qsizetype& pos, const QString& closes)
{
    static const QRegularExpression rx(QStringLiteral("\\{\\{(\\{?)\\s*([#^/&!>]?)\\s*([^}]*?)\\s*\\}?\\}\\}"));
    std::vector<Tag> out;
    for (auto m = rx.match(text, pos); m.hasMatch(); m = rx.match(text, pos)) {
        pos = m.capturedEnd();
        const QString sigil = m.captured(2), name = m.captured(3);
        if (sigil == QLatin1String("/")) {
            if (name == closes)
                return out;
            continue;
        }
        if (sigil == QLatin1String("!") || sigil == QLatin1String(">"))
            continue;
        Tag t;
        t.name = name;
        if (sigil == QLatin1String("#") || sigil == QLatin1String("^")) {
            t.kind = sigil == QLatin1String("#") ? Tag::Section : Tag::Inverted;
            t.inner = tagsOf(text, pos, name);
        }
        out.push_back(std::move(t));
    }
    return out;
}

void setPath(QVariantMap& into, const QString& path, const QVariant& value, bool keep = false)
{
    const qsizetype dot = path.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        if (!keep || !into.contains(path))
            into[path] = value;
        return;
    }
    QVariantMap sub = into.value(path.left(dot)).toMap();
    setPath(sub, path.mid(dot + 1), value, keep);
    into[path.left(dot)] = sub;
}

// Data of the template's own shape: each "rows" a list (long at the top, shorter within another
// list), each "groups" a dozen groups, a cross table's columns and cells ten, every other section
// shown once, every value a short text.
void fill(QVariantMap& ctx, const std::vector<Tag>& tags, int depth, int index)
{
    for (const Tag& t : tags) {
        if (t.kind == Tag::Inverted) {
            if (t.name == QLatin1String("any"))
                setPath(ctx, t.name, true);
            fill(ctx, t.inner, depth, index);
            continue;
        }
        if (t.kind == Tag::Value) {
            setPath(ctx, t.name, QStringLiteral("%1 %2").arg(t.name.section(QLatin1Char('.'), -1)).arg(index), true);
            continue;
        }
        const QString last = t.name.section(QLatin1Char('.'), -1);
        const bool list = last == QLatin1String("rows") || last == QLatin1String("groups") || last == QLatin1String("columns") ||
                          last == QLatin1String("cells");
        if (!list) {
            // Shown once, what it holds seen from here.
            setPath(ctx, t.name, QStringLiteral("ja"), true);
            fill(ctx, t.inner, depth, index);
            continue;
        }
        const int count = last == QLatin1String("groups")                                       ? 12
                          : last == QLatin1String("columns") || last == QLatin1String("cells") ? 10
                          : depth == 0                                                          ? 240
                          : depth == 1                                                          ? 20
                                                                                                : 3;
        QVariantList items;
        for (int i = 0; i < count; ++i) {
            QVariantMap item;
            fill(item, t.inner, depth + 1, i + 1);
            items.push_back(item);
        }
        setPath(ctx, t.name, items);
        setPath(ctx, QStringLiteral("any"), true, true);
    }
}

report::Data toData(const QVariant& v)
{
    if (v.typeId() == QMetaType::QVariantMap) {
        report::Data d{report::Data::type::object};
        const QVariantMap m = v.toMap();
        for (auto it = m.begin(); it != m.end(); ++it)
            d.set(it.key().toStdString(), toData(it.value()));
        return d;
    }
    if (v.typeId() == QMetaType::QVariantList) {
        report::Data d{report::Data::type::list};
        for (const QVariant& item : v.toList())
            d.push_back(toData(item));
        return d;
    }
    if (v.typeId() == QMetaType::Bool)
        return report::Data(v.toBool());
    return report::Data(v.toString().toStdString());
}

// Shipped templates laid out as one document, and why.
const std::map<QString, QString>& wholeDocuments()
{
    static const std::map<QString, QString> why = {
        {"VNX_Etikett.RPT", "a label sheet: one label per row"},
        {"VNX_Einladung.RPT", "a letter per row: paragraphs, no table rows"},
        {"VNX_SchiriAuftrag.RPT", "a letter per row: paragraphs, no table rows"},
        {"VNX_SRRueck.RPT", "a reply card per row: paragraphs, no table rows"},
        {"VNX_LStat.RPT", "one page of figures: boxes side by side, each a heading and a table in a cell"},
        {"VNX_VSTAT.RPT", "one page of figures: boxes side by side, each a heading and a table in a cell"},
    };
    return why;
}

class ShippedTemplatesPaged : public test::ProgramFolderTest {
protected:
    void TearDown() override
    {
        report::setRowListThreshold(report::kRowListByShape);
        ProgramFolderTest::TearDown();
    }
};

TEST_F(ShippedTemplatesPaged, EveryListIsLaidOutAPageAtATimeOrListedWithItsReason)
{
    const QDir dir(test::shippedBinDir() + QStringLiteral("/Berichte"));
    const QStringList files = dir.entryList({QStringLiteral("*.RPT")}, QDir::Files, QDir::Name);
    ASSERT_GT(files.size(), 50);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const report::ReportTemplate tmpl = report::loadTemplate(dir.filePath(file));
        qsizetype pos = 0;
        QVariantMap ctx;
        fill(ctx, tagsOf(tmpl.body, pos, QString()), 0, 1);
        report::Gathered data;
        data.all = toData(ctx);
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
        const auto listed = wholeDocuments().find(file);
        if (listed == wholeDocuments().end()) {
            EXPECT_TRUE(doc.pagedByRows()) << "laid out as one document (" << pages << " pages): " << why.join(' ').toStdString();
        } else {
            EXPECT_FALSE(doc.pagedByRows()) << "listed as laid out whole (" << listed->second.toStdString() << ") but paged";
        }
    }
}

} // namespace
