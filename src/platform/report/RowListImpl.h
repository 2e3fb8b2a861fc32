#pragma once
// What the row list's files share: the body as read (texts between tables, tables of rows, each
// row with the shape it is measured by), the row shapes as Qt's table layout measured them, and
// the pages as the rows and texts were placed on them. No caller of RowList needs any of it.
#include "platform/report/RowList.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QString>
#include <QStringView>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextLength>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QTextTable;

namespace vnx::report {

namespace rowlist {

struct Tag {
    qsizetype begin = -1;
    qsizetype end = -1; // after '>'
    QString name;       // lower case
    bool closing = false;
};

// The value of an attribute of a tag (without quotes); null when the tag does not have it.
QString attribute(QStringView tag, const char* name);
bool hasAttribute(QStringView tag, const char* name);
bool isBlank(QStringView s);

// What a row needs to be painted: its cells' text and where its shape is measured.
struct RowSrc {
    qsizetype begin = 0; // <tr ...> .. </tr> in the body
    qsizetype end = 0;
    int shape = -1;
    std::vector<QString> cells;
    std::vector<int> spans; // columns each cell spans; empty: one each
    std::vector<std::pair<qsizetype, qsizetype>> inner; // each cell's markup in the body
    quint64 fits = 0; // cells measured to fit on one line (bit per cell): painted without measuring again
};

struct OwnWidths;

struct TableSrc {
    QString open;
    int sig = -1;
    bool breakBefore = false;
    int groupLevel = -1; // a group's mark in its first cell
    std::vector<RowSrc> head;
    std::vector<RowSrc> rows;
    std::shared_ptr<const OwnWidths> own; // none: the signature's widths
    bool plain = true; // no cell spans columns
};

struct TextSrc {
    QString html;
    QString shape; // the markup with each text run as "X": equal shapes measure alike
    QString plain;
    int groupLevel = -1;
    bool breakBefore = false;
    bool blank = false; // nothing to read: only the room it takes between tables
    bool rule = false;  // a rule alone
};

struct CellInfo {
    bool present = false;
    double x = 0, width = 0, top = 0; // content box, top from the row's top
    double ascent = 0, lineHeight = 0;
    QFont font;
    QColor colour = Qt::black;
    Qt::Alignment align = Qt::AlignLeft;
    std::shared_ptr<QFontMetricsF> metrics;
    bool rich = false; // fonts change within the cell: painted from its markup
    double edge = 0;   // from the content box's left to the cell's left edge, border included
    bool nowrap = false; // its lines never wrap: the column is at least as wide as its widest
};

// What a table paints besides text (borders, backgrounds) within a band of its height, as
// filled outlines, from the band's top; `mid` is where a taller row of the band's shape stretches.
struct Band {
    std::vector<std::pair<QBrush, QPainterPath>> top, middle, bottom; // above mid, a unit at mid, below it
    double height = 0;
    double mid = 0;
    bool empty() const { return top.empty() && middle.empty() && bottom.empty(); }
};

struct RowShape {
    std::vector<CellInfo> cells;
    double pitch = 0;    // from this row's top to the next row's
    double textHeight = 0; // from the row's top to its text's bottom
    double foot = 0;       // the room a page end leaves below the text for the row to stay on its page
    double natural = 0;    // from the row's top to its cells' bottom (text, margin and padding)
    std::shared_ptr<Band> band; // its borders and backgrounds, if the table has any
    double bandTop = 0;         // the band's top from the row's top
    // How much lower its text starts in its row than the first row shape's of its table (cells
    // of other paddings): a row after one of another shape stands that much more or less lower.
    double inset = 0;
};

// A table's rows measured at the column widths its own texts give, where they differ from the
// widths its signature was measured at; its borders and backgrounds moved with its columns.
struct OwnWidths {
    std::vector<RowShape> shapes;
    std::vector<RowShape> head;
    std::shared_ptr<Band> headBand;
    std::shared_ptr<Band> tailBand;
};

struct Signature {
    QString key;
    QString open;
    QString headHtml;
    std::vector<RowSrc> head;
    std::vector<int> tables;
    std::vector<QString> shapeHtml;
    std::vector<QString> sampleHtml; // each shape's markup with a letter of its first row's texts
    QHash<QString, int> shapes;
    // measured
    std::vector<RowShape> shapeInfo;
    std::vector<RowShape> headInfo; // one per header row, with its own texts
    std::vector<double> headTop;
    double lead = 0; // from the table's start to the top of a first body row of the first shape
    double tail = 0; // after the last row's pitch to what follows
    double frameTop = 0; // the top of the box Qt reports for the table, from the table's start
    std::shared_ptr<Band> headBand; // from the table's start to its first body row's band
    std::shared_ptr<Band> tailBand; // from its last row's band's end: the table's foot
    // A bordered table going on overleaf: where Qt moves the next row, it stretches the last row on
    // the page down to `stretchTo` above the page end, if the row's cells and `stretchRoom` still
    // fit there; the whole document draws a stretched row at its height, the frame's foot right
    // under it. A row Qt leaves at its height (one the keeping padded, too) keeps Qt's foot: a
    // border's width lower, the frame's sides reaching down to it (the foot band's middle).
    double footGap = 0;
    double stretchTo = 0;
    double stretchRoom = 0;
    int align = -1; // its tables' group of one shape, laid out at the group's widths; none: their own
};

enum class Kind { Text, Head, Row };

struct Placed {
    Kind kind;
    int a = 0; // text or table
    int b = 0; // row
    double y = 0;
    double extra = 0; // a row's height beyond its shape's
    bool padded = false; // a table's last row on the page, the next moved overleaf by the keeping
};

// A value laid out in its cell's width, as the table would wrap it; height: its lines' height.
std::unique_ptr<QTextLayout> wrapped(const QString& text, const CellInfo& ci, double* height = nullptr);

// A text block of one plain line: font, colour and place from a probe of its shape, so that
// each instance is painted as a text run instead of a document of its own.
std::optional<RowShape> probeLine(const QTextDocument& doc, const QString& shape, const QString& plain);

// Whether a text prints on the probed line as it would in its own document: one line, and
// glyphs the font has (a fallback font may change the line's height).
bool fitsLine(const RowShape& s, const QString& text);

// The top of a row's text: its highest cell's first line.
double rowTop(QTextDocument& doc, QTextTable& t, int row);

} // namespace rowlist

// The row list's files read these as their own, as they did when they were one file.
using namespace rowlist;

struct RowList::Impl {
    QString body;
    std::vector<TextSrc> texts;
    std::vector<TableSrc> tables;
    std::vector<std::pair<bool, int>> order; // table?, index
    std::vector<Signature> sigs;
    QHash<QString, int> sigIndex;
    std::vector<std::vector<int>> aligned;          // tables of one shape, as the whole document aligns them
    std::vector<QList<QTextLength>> alignedWidths; // each group's column widths
    std::vector<std::vector<Placed>> pages;
    MakeDoc makeDoc;
    double width = 0;
    double pageHeight = 0;
    mutable QHash<QString, std::optional<RowShape>> lines; // one-line text shapes, probed when first painted
    mutable QString why;     // why the body is not laid out a page at a time
    QString pendingInline;   // text-less inline markup (a group's anchor) that goes with the next block

    std::optional<qsizetype> parseRow(qsizetype pos, const Tag& tr, RowSrc& row, QString& shape) const;
    // A cell whose fonts change, as a small document of its markup in the cell's width.
    std::unique_ptr<QTextDocument> richDoc(const RowSrc& row, size_t c, const CellInfo& ci) const;
    // The height of a rich cell whose every line fits its width: cells of one markup shape (the
    // same tags, texts only as there or blank) then lay out the same height, so one cell of each
    // shape is laid out. nullopt where a line may wrap or fall to another font.
    mutable QHash<QString, double> richHeights;
    std::optional<double> richHeight(const RowSrc& row, size_t c, const CellInfo& ci, const QFont& bold) const;
    // Painting lays each rich cell out in a document kept for its width: only its markup is set anew.
    mutable std::map<double, std::unique_ptr<QTextDocument>> paintDocs; // by width
    mutable std::unique_ptr<QTextDocument> textDoc; // the text between tables painted last
    mutable QString textDocHtml;
    void paintRich(QPainter& p, const RowSrc& row, size_t c, const CellInfo& ci, double top) const;
    std::optional<qsizetype> parseTable(const Tag& open, TableSrc& table);
    void addText(const QString& html);
    void addBlock(const QString& html, bool inlineRun = false);
    void joinBlankTexts(size_t from);
    template <typename T> T refuse(T none, const QString& reason) const
    {
        if (why.isEmpty())
            why = reason;
        return none;
    }
    bool measure(Signature& s);
    // A new signature for tables like t: its index.
    int addSignature(const QString& key, const TableSrc& t, const QString& headHtml)
    {
        Signature s;
        s.key = key;
        s.open = t.open;
        s.headHtml = headHtml;
        s.head = t.head;
        sigs.push_back(std::move(s));
        return int(sigs.size()) - 1;
    }
    void ownWidths(Signature& s, QTextDocument& doc, QTextTable& t, int shapeStart);
    // A rich cell's narrowest and widest width, its markup [b, e) laid out in its cell.
    QHash<QString, std::pair<qint64, qint64>> richWidths;
    std::optional<std::pair<qint64, qint64>> richMinMax(qsizetype b, qsizetype e);
    void alignShapes();
    QList<QTextLength> alignedWidthsOf(const std::vector<int>& group) const;
    const std::vector<RowShape>& shapesOf(const TableSrc& t) const { return t.own ? t.own->shapes : sigs[size_t(t.sig)].shapeInfo; }
    const std::vector<RowShape>& headOf(const TableSrc& t) const { return t.own ? t.own->head : sigs[size_t(t.sig)].headInfo; }
    std::optional<RowShape> measureRow(QTextDocument& doc, QTextTable& t, int r, int nextRow) const;
};

} // namespace vnx::report
