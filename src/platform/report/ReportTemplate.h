#pragma once
// A report template: HTML with Mustache sections, preceded by a comment block that sets up the
// page and says how the template reads its tables (names, joins, sort, default groups, links of
// sub-reports). docs/REPORTS.md describes the format.
#include "platform/report/ReportRequest.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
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

// A condition of the head (`where:`, `having n:`): name, operator and a literal or @Formula.
// With `unless v` the line is left out when the formula's text is v (`unless ""`: empty or
// not passed).
struct HeadCondition {
    FieldName field;
    Condition::Op op = Condition::Op::Eq;
    QString formula; // empty: the literal
    QVariant literal;
    bool hasUnless = false;
    QString unless;
};

// total: Name = sum|count|avg|min|max|first(Field); count() counts rows.
struct TotalDef {
    QString name;
    QString function;
    FieldName field; // empty for count()
};

struct CrossTabDef {
    bool present = false;
    FieldName rows;
    FieldName columns;
    bool square = false; // both axes hold the values of both fields
};

struct SectionLayout {
    std::map<int, QString> names; // table position -> its name in the template
    std::vector<JoinLine> joins;
    std::vector<SortKey> sort;
    std::vector<Group> groups; // defaults; a request's group n replaces group n
    std::vector<HeadCondition> filters;
    std::map<int, std::vector<HeadCondition>> having; // group level -> conditions
    std::vector<TotalDef> totals;
    std::map<QString, QString> formats; // "Table.Field", "Field", computed/total name or "@Formula"
    CrossTabDef crosstab;
    QString lead;                                      // the table that leads, if not table 0
    std::vector<std::pair<QString, QString>> aliases; // second name -> table passed
    std::vector<std::pair<FieldName, FieldName>> link; // sub-report field, main-report field
};

// A block painted at a fixed place, in mm from the paper's corner (in labels: the cell's).
struct PlacedBlock {
    QRectF rectMm;
    bool allPages = false;
    QString html;
};

// A label sheet: the body is one label, each main row fills the next cell.
struct LabelSheet {
    bool present = false;
    int columns = 1;
    int rows = 1;
    QSizeF cellMm;
    double left = 0, leftStep = 0; // cell column c starts at left + c * leftStep
    double top = 0, topStep = 0;
};

struct ReportTemplate {
    QString file;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QPageSize pageSize{QPageSize::A4};
    QMarginsF marginsMm{15, 12, 15, 12}; // left, top, right, bottom
    double firstPageTopMm = 0;  // extra space above the body on page 1
    QString firstPageTopName;   // or a formula ("@X") or computed value giving it
    std::vector<PlacedBlock> placed;
    LabelSheet labels;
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
