/*
 * Makes up data for a report template from nothing but the Mustache tags in its body. The body is
 * parsed into a tree of tags, the tree is walked to fill nested QVariantMaps, and these are
 * converted to report::Data at the end. Names decide the shape: a few fixed section names become
 * lists sized by FillSize, other sections are shown once, and plain names get short numbered
 * texts.
 */
#include "platform/ShippedTemplates.h"

#include <QRegularExpression>
#include <vector>

namespace vnx::test {

namespace {

// The Mustache names of a template as a tree: a section holds what stands inside it.
struct Tag {
    enum Kind { Value, Section, Inverted } kind = Value;
    QString name;
    std::vector<Tag> inner;
};

// Recursive descent with one shared `pos`: the call for a section reads up to its closing tag and
// leaves `pos` behind it, so the caller goes on after the section. A closing tag of another name
// is skipped, and a section never closed takes in the rest of the text.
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
            // A stray closing tag ends nothing.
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

// Writes a value at a dotted path: "a.b" puts b into a map at a. The inner map is a copy, so it
// has to be stored back. A text already standing at a, such as a section's "ja", gives way to the
// map. With `keep`, a value already at the path's end stays.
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

// `index`: the item's place in its list; `outer`: its list's item's place in the list above.
void fill(QVariantMap& ctx, const std::vector<Tag>& tags, int depth, int index, const FillSize& size, int outer = 0)
{
    for (const Tag& t : tags) {
        if (t.kind == Tag::Inverted) {
            // Keeps the "nothing found" part of a template closed.
            if (t.name == QLatin1String("any"))
                setPath(ctx, t.name, true);
            fill(ctx, t.inner, depth, index, size, outer);
            continue;
        }
        if (t.kind == Tag::Value) {
            QString value = QStringLiteral("%1 %2").arg(t.name.section(QLatin1Char('.'), -1)).arg(index);
            int field = 0;
            for (const QChar c : t.name)
                field += c.unicode();
            // With `varied`, the parity of the name's letter sum plus `outer` decides: "A" (65)
            // gets long texts only where `outer` is odd, so neighbouring groups differ.
            if (size.longEvery > 0 && index % size.longEvery == 0 && (!size.varied || (outer + field) % 2 == 0))
                value += QStringLiteral(" Musterstadt-Süd an der Weinstraße");
            setPath(ctx, t.name, value, true);
            continue;
        }
        const QString last = t.name.section(QLatin1Char('.'), -1);
        const bool list = last == QLatin1String("rows") || last == QLatin1String("groups") || last == QLatin1String("columns") ||
                          last == QLatin1String("cells");
        if (!list) {
            // Shown once, what it holds seen from here.
            setPath(ctx, t.name, QStringLiteral("ja"), true);
            // Same map and same depth: only lists count as levels.
            fill(ctx, t.inner, depth, index, size, outer);
            continue;
        }
        // By default, "rows" inside "groups" stand at depth 1 and get 20 items in each of the 12
        // groups.
        const int count = last == QLatin1String("groups")                                       ? size.groups
                          : last == QLatin1String("columns") || last == QLatin1String("cells") ? size.cells
                          : depth == 0                                                          ? size.topRows
                          : depth == 1                                                          ? size.innerRows
                                                                                                : size.deepRows;
        QVariantList items;
        for (int i = 0; i < count; ++i) {
            QVariantMap item;
            fill(item, t.inner, depth + 1, i + 1, size, index);
            items.push_back(item);
        }
        setPath(ctx, t.name, items);
        // Set beside the list, even where its count is 0.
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
    // Keeps "any" a boolean; whatever is left becomes text.
    if (v.typeId() == QMetaType::Bool)
        return report::Data(v.toBool());
    return report::Data(v.toString().toStdString());
}

} // namespace

report::Gathered filledData(const QString& body, const FillSize& size)
{
    qsizetype pos = 0;
    QVariantMap ctx;
    fill(ctx, tagsOf(body, pos, QString()), 0, 1, size);
    report::Gathered data;
    data.all = toData(ctx);
    return data;
}

// Keys must match the file names exactly, extension included.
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

} // namespace vnx::test
