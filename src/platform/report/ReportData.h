#pragma once
// Reads the rows a report shows, runs the request's computed values, filters, sorts, groups and
// totals them and turns them, with the formula values, into the data its Mustache template sees.
// docs/REPORTS.md lists the names.
#include "platform/report/ReportTemplate.h"

#include <kainjow/mustache.hpp>

namespace vnx::report {

using Data = kainjow::mustache::data;

struct Gathered {
    Data all;
    double firstPageTopMm = 0;
};

// The whole data of a report. Throws ReportError (a table, field or formula the template names
// is missing) or db::DbError.
Gathered gatherData(const ReportRequest& request, const ReportTemplate& tmpl);

// The groups of a section: the template's, each replaced by the caller's group of that number.
std::vector<Group> effectiveGroups(const Section& section, const SectionLayout& layout);

// What page header, footer and placed blocks see: title, today, the main report's formula
// values, count, total and any.
Data pageData(const Data& all);

// A value as the template prints it: dates dd.MM.yyyy, numbers with a decimal comma.
QString displayText(const QVariant& value);

// A value in a head pattern: numbers "0", "0.00", "#,##0.00" (German signs), dates "dd.MM.",
// "ddd, dd.MM.yy", "dddd, d. MMMM yyyy" (German names). Empty stays empty.
QString formatValue(const QVariant& value, const QString& pattern);

// Orders values as the report sorts them: numbers and dates by value, text in German order;
// an empty value is '' or 0.
int compareValues(const QVariant& a, const QVariant& b);

} // namespace vnx::report
