#pragma once

#include <QFontMetrics>
#include <QList>
#include <QPushButton>
#include <QString>

#include <algorithm>

namespace vnx::ui {

// A date column wide enough for "31.12.2026" in the grid's font, whatever the skin sets.
inline int dateColumnWidth(const QWidget* grid)
{
    return std::max(70, grid->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 14);
}

// The widest caption of the buttons, as the style draws them.
inline int captionWidth(const QList<QPushButton*>& buttons)
{
    int w = 0;
    for (const QPushButton* b : buttons)
        w = std::max(w, b->sizeHint().width());
    return w;
}

// Places the buttons side by side over [left, right): each gets its caption's width, the room left over is shared.
inline void layButtonRow(const QList<QPushButton*>& buttons, int left, int right, int y, int height, int gap = 2)
{
    if (buttons.isEmpty())
        return;
    QList<int> widths;
    int sum = 0;
    for (const QPushButton* b : buttons) {
        widths << b->sizeHint().width();
        sum += widths.back();
    }
    const int n = int(buttons.size());
    const int spare = std::max(0, right - left - gap * (n - 1) - sum);
    int x = left;
    for (int i = 0; i < n; ++i) {
        const int w = widths[i] + spare / n + (i < spare % n ? 1 : 0);
        buttons[i]->setGeometry(x, y, w, height);
        x += w + gap;
    }
}

} // namespace vnx::ui
