/*
 * Each builder makes its control as a child of the given parent, which therefore deletes it, sets
 * the shared look and hands back the plain pointer for the caller to place and connect.
 */
#include "referees/ui/RefereeControls.h"

#include "core/ui/UiRoutines.h"
#include "platform/ui/TStringAlignGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace vnx::ui {

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QString& hint)
{
    auto* b = named(new QPushButton(text, parent), name);
    b->setAutoDefault(false);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QLabel* heading(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    // A label shows its parent's background unless told to fill its own; a palette background
    // colour would not appear without this.
    l->setAutoFillBackground(true);
    ApplyCaptionColorsToLabel(l);
    return l;
}

TStringAlignGrid* makeGrid(QWidget* parent, const QString& name, const QStringList& headers, std::initializer_list<int> hidden)
{
    auto* g = named(new TStringAlignGrid(parent), name);
    g->setColumnCount(int(headers.size()));
    // The headers are ordinary cells of row 0, so an empty list still has two rows: the header and
    // one blank row.
    g->setRowCount(2);
    g->setFixedRows(1);
    for (int c = 0; c < headers.size(); ++c)
        g->setCell(c, 0, headers[c]);
    for (int c : hidden)
        g->setColumnHidden(c, true);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace vnx::ui
