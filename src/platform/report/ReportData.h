#pragma once
// Reads the rows a report shows and turns them, with the formula values, into the data its
// Mustache template sees. docs/REPORTS.md lists the names.
#include "platform/report/ReportTemplate.h"

#include <kainjow/mustache.hpp>

namespace vnx::report {

using Data = kainjow::mustache::data;

// The whole data of a report. Throws ReportError (a table, field or formula the template names
// is missing) or db::DbError.
Data gatherData(const ReportRequest& request, const ReportTemplate& tmpl);

// The groups of a section: the template's, each replaced by the caller's group of that number.
std::vector<Group> effectiveGroups(const Section& section, const SectionLayout& layout);

// What page header and footer see: title, today, the main report's formula values and count.
Data pageData(const Data& all);

// A value as the template prints it: dates dd.MM.yyyy, numbers with a decimal comma.
QString displayText(const QVariant& value);

} // namespace vnx::report
