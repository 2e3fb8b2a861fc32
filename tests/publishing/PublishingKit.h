#pragma once
// Small hand-made plans for the page tests: a state, options, seeded settings and rows.
#include "common/HtmlTree.h"
#include "core/Global.h"
#include "publishing/HtmlPage.h"

#include <QDate>
#include <functional>

namespace vnx::test {

// The settings as a new settings row holds them.
GlobalContext SeededSettings();

struct PageKit {
    HtmlPlanState state;
    HtmlOptions options;
    GlobalContext settings = SeededSettings();
    HtmlPlanData data;
    QDate today{2024, 9, 7};

    // A league of n clubs "Verein 1" .. with master numbers "101" ..., days match days.
    static PageKit league(int clubs, int days);
    static PageKit cup(int clubs, int rounds);

    HtmlMatch& addMatch(int day, int number, int home, int away, int g1, int g2, const QDate& date = {});
    StandingsRow& addRow(int day, int place, int slot, int placeBefore = 0);

    // Lines of the page that write(...) composes between frame and footer.
    QStringList lines(const std::function<void(HtmlPageWriter&)>& blocks) const;
    // The results page: frame, the blocks, footer; parsed.
    ParsedHtml results(const std::function<void(HtmlPageWriter&)>& blocks) const;
    ParsedHtml scorers(const std::vector<HtmlScorer>& list) const;
};

// Rows of the parsed page whose first cell (trimmed) is not empty, as cell texts.
std::vector<QStringList> dataRows(const ParsedHtml& page);
// The tr elements of the page in order.
std::vector<const HtmlNode*> rowsOf(const ParsedHtml& page);
// Class of the first p element in the node (its cell's class).
QString cellClass(const HtmlNode& td);

} // namespace vnx::test
