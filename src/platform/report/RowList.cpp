// A body that is a list, laid out a page at a time. Reading its markup, measuring its row shapes,
// counting its pages and painting them each have a file of their own (RowListMarkup,
// RowListShapes, RowListPages, RowListPaint); this one holds what a caller reads back after the
// layout: the page count, why the layout was refused, the rows each page holds.
#include "platform/report/RowList.h"

#include "platform/report/RowListImpl.h"

#include <QStringList>

namespace vnx::report {

RowList::RowList() : d(std::make_unique<Impl>()) {}
RowList::~RowList() = default;

int RowList::pageCount() const
{
    return int(d->pages.size());
}

QString RowList::whyNot() const
{
    return d->why;
}

std::vector<QString> RowList::pageRows(int page) const
{
    std::vector<QString> out;
    if (page < 0 || size_t(page) >= d->pages.size())
        return out;
    for (const Placed& pl : d->pages[size_t(page)])
        if (pl.kind == Kind::Row) {
            QStringList cells;
            for (const QString& c : d->tables[size_t(pl.a)].rows[size_t(pl.b)].cells)
                cells << c;
            out.push_back(cells.join(QLatin1Char(' ')));
        } else if (pl.kind == Kind::Text) {
            out.push_back(d->texts[size_t(pl.a)].plain.trimmed());
        }
    return out;
}

} // namespace vnx::report
