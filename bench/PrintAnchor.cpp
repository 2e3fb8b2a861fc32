/*
 * Prints a plain table to an A4 PDF as a yardstick for other printing code. Rows handed in come
 * first and those of an optional query follow; all are held in memory, because one pass over them
 * counts the pages before a second pass draws them. The drawing helpers share the painter, the
 * page number and the vertical position y, and a line that no longer fits starts a new page with
 * its frame. Rows of a group must stand next to each other, since a heading is printed wherever
 * the group value changes.
 */
#include "PrintAnchor.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"

#include <QDate>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>

namespace vnx::bench {

namespace {

// Turns stored dates into German notation, recognised by length and dashes alone: "2024-08-03"
// becomes "03.08.2024". The length is tested first, which keeps the index accesses within the
// string.
QString anchorText(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        if (s.size() == 10 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-'))
            return db::dateFromDb(s).toString(QStringLiteral("dd.MM.yyyy"));
        return s;
    }
    return v.toString();
}

} // namespace

int paintAnchor(const AnchorList& list, const QString& file)
{
    std::vector<QStringList> rows = list.rows;
    // A grouped list has one cell more per row than it has drawn columns, namely the group value.
    const int n = int(list.columnsMm.size()) + (list.groupColumn >= 0 ? 1 : 0);
    QSqlQuery q;
    if (!list.sql.isEmpty()) {
        q = db::exec(db::connection(list.folder.isEmpty() ? Global().MasterDataDir : list.folder), list.sql);
        q.setForwardOnly(true);
    }
    while (!list.sql.isEmpty() && q.next()) {
        QStringList r;
        for (int i = 0; i < n; ++i)
            r << anchorText(q.value(i));
        rows.push_back(std::move(r));
    }
    QPdfWriter w(file);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter));
    w.setResolution(300);
    QPainter p(&w);
    QFont font(QStringLiteral("DejaVu Sans"), 9);
    p.setFont(font);
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF fm(font, &w);
    // Column positions come in millimetres: at 300 dpi this is about 11.8 pixels each, so 20 mm
    // becomes about 236.
    const double dpmm = w.resolution() / 25.4;
    const double line = fm.height() * 1.15;
    const QRectF area(QPointF(0, 0), w.pageLayout().paintRectPixels(w.resolution()).size());
    const double top = 2 * line, bottom = area.height() - 2 * line;
    const int perPage = int((bottom - top) / line);
    // Lines of the whole list: a group's heading takes a blank, the heading and the column titles.
    auto height = [](const QStringList& r) {
        // The cell with the most line breaks decides: two breaks make the row three lines high,
        // and a row without any takes one.
        qsizetype h = 1;
        for (const QString& c : r)
            h = std::max(h, c.count(QLatin1Char('\n')) + 1);
        return int(h);
    };
    // Row 0 never breaks, as the first page is already open; newPage may be shorter than the rows,
    // and those beyond its end do not break.
    auto breaks = [&](size_t i) { return i > 0 && i < list.newPage.size() && list.newPage[i]; };
    // The total is needed before anything is drawn, because the footer of page 1 already prints
    // it.
    int pages = 1, lines = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        int need = height(rows[i]);
        if (list.groupColumn >= 0 && (i == 0 || rows[i][list.groupColumn] != rows[i - 1][list.groupColumn]))
            need += 3;
        if (breaks(i) || lines + need > perPage) {
            ++pages;
            lines = 0;
        }
        lines += need;
    }
    int page = 1;
    double y = top;
    auto pageFrame = [&] {
        p.setFont(bold);
        p.drawText(QPointF(0, fm.ascent()), list.title);
        p.setFont(font);
        p.drawLine(QPointF(0, line * 1.5), QPointF(area.width(), line * 1.5));
        p.drawLine(QPointF(0, bottom + line * 0.5), QPointF(area.width(), bottom + line * 0.5));
        p.drawText(QPointF(0, bottom + line + fm.ascent()), QStringLiteral("gedruckt am ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        p.drawText(QRectF(0, bottom + line, area.width(), line), Qt::AlignRight, QStringLiteral("Seite %1 von %2").arg(page).arg(pages));
    };
    auto newPage = [&] {
        w.newPage();
        // Counted up before the frame is drawn, since the frame prints the page number.
        ++page;
        y = top;
        pageFrame();
    };
    auto newLine = [&] {
        if (y + line > bottom) {
            w.newPage();
            ++page;
            y = top;
            pageFrame();
        }
        const double at = y;
        y += line;
        return at + fm.ascent();
    };
    auto titles = [&] {
        // The line is taken before the bold font is set: newLine may start a page, and pageFrame
        // leaves the normal font behind.
        const double base = newLine();
        p.setFont(bold);
        for (int c = 0; c < list.headings.size(); ++c)
            p.drawText(QPointF(list.columnsMm[size_t(c)] * dpmm, base), list.headings[c]);
        p.setFont(font);
    };
    pageFrame();
    // Without groups the titles appear once, at the top of the first page; with groups they follow
    // each heading.
    if (list.groupColumn < 0)
        titles();
    for (size_t i = 0; i < rows.size(); ++i) {
        const QStringList& r = rows[i];
        if (list.groupColumn >= 0 && (i == 0 || r[list.groupColumn] != rows[i - 1][list.groupColumn])) {
            // Finds the end of the run to print its size: rows 4 to 6 with the same value give end
            // = 7 and a count of 3.
            size_t end = i;
            while (end < rows.size() && rows[end][list.groupColumn] == r[list.groupColumn])
                ++end;
            newLine();
            const double base = newLine();
            p.setFont(bold);
            p.drawText(QPointF(0, base), list.groupHeading.arg(r[list.groupColumn]).arg(end - i));
            p.setFont(font);
            titles();
        }
        // In a grouped list cell 0 is passed over, so the drawn columns begin at cell 1.
        const int first = list.groupColumn >= 0 ? 1 : 0;
        const int h = height(r);
        // A row of several lines is moved to the next page whole if it does not fit. At the top of
        // a page it stays, as moving would only leave a blank page; newLine then splits it.
        if (breaks(i) || (h > 1 && y + h * line > bottom && y > top))
            newPage();
        for (int k = 0; k < h; ++k) {
            const double base = newLine();
            for (size_t c = 0; c < list.columnsMm.size(); ++c) {
                const QString& text = r[int(c) + first];
                // Cells with fewer lines than the row yield an empty part for the remaining lines
                // and draw nothing there.
                if (h == 1)
                    p.drawText(QPointF(list.columnsMm[c] * dpmm, base), text);
                else if (const QString part = text.section(QLatin1Char('\n'), k, k); !part.isEmpty())
                    p.drawText(QPointF(list.columnsMm[c] * dpmm, base), part);
            }
        }
    }
    p.end();
    // Gives the pages actually begun while drawing, not the total counted beforehand; an empty
    // list still gives 1.
    return page;
}

} // namespace vnx::bench
