#pragma once
// A list's pages as a reader sees them, in either layout (the whole document or a page at a
// time): each page's words with their size, place and the background under them, and where asked
// an image of everything painted besides text (backgrounds, borders, rules).
#include "platform/report/Printable.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportRequest.h"
#include "platform/report/ReportTemplate.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

namespace vnx::test {

struct Word {
    QString text;
    double size = 0; // pt, to a tenth
    double x = 0, y = 0;
    double end = 0;                // x after its last letter
    QColor background = Qt::white; // what was filled under its middle before it
};
using Line = std::vector<Word>;

struct Printed {
    bool paged = false;             // laid out a page at a time
    std::vector<std::vector<Line>> lines; // per page, top down
    std::vector<QImage> images;     // per page where asked: all but the text
};

// The template filled with the data, laid out a page at a time (`paged`) or as one document, each
// page read back. Asked for the paged layout of a list laid out as one document, no pages.
Printed printed(const report::ReportTemplate& tmpl, const report::Gathered& data, const std::vector<bool>& keep, const QString& file,
                bool paged, bool images = false);

// The same of a print's request, its template loaded and its data read as the program does.
Printed printed(const report::ReportRequest& request, bool paged, bool images = false);

// The template's groups kept together on a page, as the program prints it.
std::vector<bool> keepTogether(const report::ReportTemplate& tmpl);

// A page's lines top down, each its words left to right.
std::vector<Line> linesOf(std::vector<Word> words);
// A line's words, each change of size marked.
QString lineText(const Line& line);

constexpr double kPoint = report::kLayoutDpi / 72; // layout units per point
constexpr double kHalfPoint = 0.5 * kPoint;

// Where the paged layout differs from the whole document: the first page and line whose words,
// sizes, places (each within `near` layout units) or backgrounds differ, else (where both were
// printed with images) the first place painted besides text that differs by more than a pixel,
// else the number of pages; empty where alike.
QString firstDifference(const Printed& whole, const Printed& paged, double near = kHalfPoint);

} // namespace vnx::test
