#pragma once
// A report template: HTML with Mustache sections, preceded by a comment block that sets up the
// page and says how the template reads its tables (names, joins, sort, default groups, links of
// sub-reports). docs/REPORTS.md describes the format.
#include "platform/report/ReportRequest.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QString>
#include <map>
#include <stdexcept>
#include <vector>

namespace vnx::report {

// A report that cannot be made; the message is German and meant for the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// "Table.Field", or "Field" alone when only one table has it.
struct FieldName {
    QString table;
    QString field;
    QString toString() const { return table.isEmpty() ? field : table + QLatin1Char('.') + field; }
};

struct JoinLine {
    bool outer = false;
    std::vector<std::pair<FieldName, FieldName>> pairs;
};

struct SortKey {
    FieldName field;
    bool descending = false;
};

// Rows of a table limited by a formula value: field = @Formula, dropped when the value is `unless`.
struct FormulaFilter {
    FieldName field;
    QString formula;
    bool hasUnless = false;
    QString unless;
};

struct SectionLayout {
    std::map<int, QString> names; // table position -> its name in the template
    std::vector<JoinLine> joins;
    std::vector<SortKey> sort;
    std::vector<Group> groups; // defaults; a request's group n replaces group n
    std::vector<FormulaFilter> filters;
    std::vector<std::pair<FieldName, FieldName>> link; // sub-report field, main-report field
};

struct ReportTemplate {
    QString file;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{15, 12, 15, 12}; // left, top, right, bottom
    SectionLayout main;
    std::map<int, SectionLayout> subs;
    QString styles; // every <style> block, applied to body, header and footer
    QString header; // painted at the top of every page
    QString body;
    QString footer; // painted at the bottom of every page

    QPageLayout pageLayout() const;
    const SectionLayout& section(int sub) const; // 0 = main report
};

// Reads and checks a template file; throws ReportError naming the file.
ReportTemplate loadTemplate(const QString& file);
ReportTemplate parseTemplate(const QString& text, const QString& file);

} // namespace vnx::report
