#pragma once
// A written HTML page read back as a browser reads it (gumbo, the HTML5 parsing algorithm), so
// tests check cells, rows, classes and colours in the tree instead of substrings of the file.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace vnx::test {

struct HtmlNode {
    QString tag;  // lower case; empty for a text node
    QString text; // a text node's text
    std::map<QString, QString> attrs;
    std::vector<HtmlNode> children;

    QString attr(const QString& name) const;
    bool has(const QString& name) const { return attrs.count(name) > 0; }
    // The text of the node and everything below it, blanks trimmed and no-break spaces as blanks.
    QString textContent() const;
    // Every element below (not the node itself) with this tag, in document order.
    std::vector<const HtmlNode*> all(const QString& tag) const;
    // Every element below, any tag.
    std::vector<const HtmlNode*> elements() const;
};

struct HtmlError {
    int type = 0;
    unsigned line = 0;
};

struct ParsedHtml {
    HtmlNode root; // the html element
    std::vector<HtmlError> errors;

    const HtmlNode* body() const;
    // The cells' texts of every row of the page, row by row; a row whose cell holds a nested
    // table is left out (the nested table's rows are listed).
    std::vector<QStringList> rowTexts() const;
};

// bytes: a page in Windows-1252.
ParsedHtml ParseHtml(const QByteArray& bytes);

} // namespace vnx::test
