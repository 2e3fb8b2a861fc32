/*
 * Decodes a Windows-1252 page to UTF-8, lets gumbo parse it, and copies gumbo's tree into value
 * nodes that outlive the parser's output. The queries walk that copy recursively and tell text
 * from elements by the empty tag. Node pointers they return point into the tree's own child
 * vectors, so they hold only while the tree is alive and unchanged.
 */
#include "HtmlTree.h"

#include <QStringDecoder>
#include <gumbo.h>

namespace vnx::test {

namespace {

// The head of gumbo's error record (its header is not installed): type and position come first.
struct GumboErrorHead {
    // Read through a cast from gumbo's own record, so the order and types of these fields must
    // match its layout.
    int type;
    GumboSourcePosition position;
};

HtmlNode convert(const GumboNode* node)
{
    HtmlNode out;
    if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA) {
        out.text = QString::fromUtf8(node->v.text.text);
        return out;
    }
    // Other kinds, such as comments, come back with neither tag nor text, which makes the parent's
    // loop drop them.
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
        return out;
    const GumboElement& e = node->v.element;
    out.tag = e.tag == GUMBO_TAG_UNKNOWN ? QString::fromUtf8(e.original_tag.data, static_cast<int>(e.original_tag.length)).toLower()
                                         : QString::fromUtf8(gumbo_normalized_tagname(e.tag));
    // For a tag gumbo doesn't know, the name is cut from the source text: <Foo id="1"> is lowered,
    // loses its "<" and is cut at the first blank, leaving foo.
    if (e.tag == GUMBO_TAG_UNKNOWN) {
        out.tag.remove(QLatin1Char('<'));
        out.tag = out.tag.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('>'));
    }
    for (unsigned i = 0; i < e.attributes.length; ++i) {
        const auto* a = static_cast<const GumboAttribute*>(e.attributes.data[i]);
        out.attrs[QString::fromUtf8(a->name).toLower()] = QString::fromUtf8(a->value);
    }
    for (unsigned i = 0; i < e.children.length; ++i) {
        HtmlNode child = convert(static_cast<const GumboNode*>(e.children.data[i]));
        if (!child.tag.isEmpty() || !child.text.isEmpty())
            out.children.push_back(std::move(child));
    }
    return out;
}

void collect(const HtmlNode& n, const QString& tag, std::vector<const HtmlNode*>& out)
{
    for (const HtmlNode& c : n.children) {
        if (!c.tag.isEmpty() && (tag.isEmpty() || c.tag == tag))
            out.push_back(&c);
        // Descends into matches too, so a table inside a table is found, after the outer one.
        collect(c, tag, out);
    }
}

void appendText(const HtmlNode& n, QString& out)
{
    if (n.tag.isEmpty())
        out += n.text;
    for (const HtmlNode& c : n.children)
        appendText(c, out);
}

} // namespace

QString HtmlNode::attr(const QString& name) const
{
    const auto it = attrs.find(name);
    // A missing attribute and an empty one both read as empty; has() tells them apart.
    return it == attrs.end() ? QString() : it->second;
}

QString HtmlNode::textContent() const
{
    QString out;
    appendText(*this, out);
    out.replace(QChar(0xA0), QLatin1Char(' '));
    return out.trimmed();
}

std::vector<const HtmlNode*> HtmlNode::all(const QString& tag) const
{
    std::vector<const HtmlNode*> out;
    collect(*this, tag, out);
    return out;
}

std::vector<const HtmlNode*> HtmlNode::elements() const
{
    return all(QString());
}

const HtmlNode* ParsedHtml::body() const
{
    for (const HtmlNode& c : root.children)
        if (c.tag == QLatin1String("body"))
            return &c;
    return nullptr;
}

std::vector<QStringList> ParsedHtml::rowTexts() const
{
    std::vector<QStringList> rows;
    // A row holding a nested table is skipped, yet the nested rows still come up here by
    // themselves. Header cells are not read, so a row of th alone gives an empty list.
    for (const HtmlNode* tr : root.all(QStringLiteral("tr"))) {
        QStringList cells;
        bool holdsTable = false;
        for (const HtmlNode& td : tr->children) {
            if (td.tag != QLatin1String("td"))
                continue;
            holdsTable = holdsTable || !td.all(QStringLiteral("table")).empty();
            cells << td.textContent();
        }
        if (!holdsTable)
            rows.push_back(cells);
    }
    return rows;
}

ParsedHtml ParseHtml(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1252");
    // Must outlive the parse output: gumbo's original_tag points into these bytes, and convert
    // reads it.
    const QByteArray utf8 = QString(decoder.decode(bytes)).toUtf8();
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, utf8.constData(), static_cast<size_t>(utf8.size()));
    ParsedHtml parsed;
    parsed.root = convert(output->root);
    for (unsigned i = 0; i < output->errors.length; ++i) {
        const auto* e = static_cast<const GumboErrorHead*>(output->errors.data[i]);
        parsed.errors.push_back({e->type, e->position.line});
    }
    // Only after the tree and the errors are copied, as this frees both.
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return parsed;
}

} // namespace vnx::test
