#pragma once
// Shipped templates filled with data of their own shape, for the tests of their layout.
#include "platform/report/ReportData.h"

#include <QString>
#include <QVariantMap>
#include <map>

namespace vnx::test {

// How many items each list of a filled template gets.
struct FillSize {
    int topRows = 240;   // "rows" at the top
    int innerRows = 20;  // "rows" within one other list
    int deepRows = 3;    // "rows" deeper down
    int groups = 12;     // "groups" at every level
    int cells = 10;      // a cross table's columns and cells
    int longEvery = 0;   // every n-th value a long one of several words (0: none)
    // Long values only in some groups, per field: in one group a column holds long names in
    // some rows, in the next it holds short ones only.
    bool varied = false;
};

// The template's body filled: every list as `size` says, every other section shown once, every
// value a short text (with its place in its list), some long ones where asked.
report::Gathered filledData(const QString& body, const FillSize& size = {});

// Shipped templates laid out as one document, and why.
const std::map<QString, QString>& wholeDocuments();

} // namespace vnx::test
