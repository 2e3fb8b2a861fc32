#pragma once
// What a window hands the report engine: the template, the tables of the main report and of
// each sub-report, the row selection as a condition with bound values, group fields, named
// formula values (plain data, never evaluated) and the preview's settings.
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <map>
#include <vector>

namespace vnx::report {

// A row condition over the fields of a report's tables, named "Table.Field" (the table's name
// in the report). Values are always bound, never written into SQL text.
class Condition {
public:
    enum class Op { None, Eq, Ne, Lt, Le, Gt, Ge, In, And, Or };

    Condition() = default; // no condition: every row

    static Condition eq(const QString& field, const QVariant& value);
    static Condition ne(const QString& field, const QVariant& value);
    static Condition lt(const QString& field, const QVariant& value);
    static Condition le(const QString& field, const QVariant& value);
    static Condition gt(const QString& field, const QVariant& value);
    static Condition ge(const QString& field, const QVariant& value);
    static Condition in(const QString& field, const QVariantList& values);
    // Empty parts are left out; a single part stands for itself.
    static Condition all(const std::vector<Condition>& parts);
    static Condition any(const std::vector<Condition>& parts);

    Condition operator&&(const Condition& other) const { return all({*this, other}); }
    Condition operator||(const Condition& other) const { return any({*this, other}); }

    bool isEmpty() const { return m_op == Op::None; }
    Op op() const { return m_op; }
    const QString& field() const { return m_field; }
    const QVariantList& values() const { return m_values; }
    const std::vector<Condition>& parts() const { return m_parts; }

    // Readable form for tests and messages, e.g. `Vereine.VNr <> "0" AND Vereine.Aktiv = true`.
    QString toString() const;
    bool operator==(const Condition& other) const { return toString() == other.toString(); }

private:
    static Condition combine(Op op, const std::vector<Condition>& parts);
    static Condition compare(Op op, const QString& field, const QVariant& value);

    Op m_op = Op::None;
    QString m_field;
    QVariantList m_values;
    std::vector<Condition> m_parts;
};

// One table the report reads: its data folder (ending in "/") and its name ("Temp" or "Temp.DB").
struct TableRef {
    QString folder;
    QString table;
};

struct Group {
    QString field; // "Table.Field" or a computed name
    bool keepTogether = false;
    bool descending = false;
    bool asStored = false; // groups follow the row order, unsorted
};

// What a computed value sees of one row: its fields ("Table.Field" or "Field"), the computed
// values named before it, and the section's formula values. An empty field is '' for text, 0
// for numbers, false for switches and an invalid QDate for dates.
class RowValues {
public:
    virtual ~RowValues() = default;
    virtual QVariant value(const QString& name) const = 0;
    virtual QVariant formula(const QString& name) const = 0;
    QVariant operator[](const QString& name) const { return value(name); }
};

// A computed value: text, number, date, or a bool switch.
using ComputeFn = std::function<QVariant(const RowValues&)>;

struct Computed {
    QString name; // no dots: it stands beside the fields
    ComputeFn fn;
};

// The main report or one sub-report.
struct Section {
    std::vector<TableRef> tables; // by position: table 0, 1, ...
    Condition selection;
    std::map<int, Group> groups;     // group 0, 1, ... set by the caller
    std::map<int, bool> sortDescending; // sort field n of the template -> descending
    QMap<QString, QVariant> formulas; // name -> plain value (text, number, bool, date)
    std::vector<Computed> computed;  // run on each row, in this order, after the read
    std::map<int, Condition> having;  // group level -> condition over its totals and fields

    // Sets the table at a position; a trailing ".DB" of the name is dropped. Positions left
    // out are simply not read.
    Section& setTable(int position, const QString& folder, const QString& table);
    // An empty field keeps the template's field of that group and sets only keep-together.
    Section& setGroup(int index, const QString& field, bool keepTogether = false);
    // The direction of the template's sort field n (from 0).
    Section& setSortDirection(int index, bool descending);
    Section& setFormula(const QString& name, const QVariant& value);
    QVariant formula(const QString& name) const { return formulas.value(name); }
    // A value computed per row; later ones see the earlier ones. Replaces one of the same name.
    Section& compute(const QString& name, ComputeFn fn);
    // Keeps only the groups of a level whose totals, count and first-row fields meet the condition.
    Section& setHaving(int level, const Condition& condition);
};

struct ReportRequest {
    ReportRequest() = default;
    ReportRequest(const QString& templateFile, const QString& title);

    QString templateFile; // full path: ReportDir + "VNX_<name>.RPT"
    QString title;        // the preview window's title
    bool maximised = true;
    bool printSetupButton = true;
    bool toPrinter = false; // straight to the default printer, without the preview
    Section main;
    std::map<int, Section> subreports; // sub-report 1, 2, ...

    Section& sub(int number) { return subreports[number]; }
    // A computed value of the main report.
    ReportRequest& compute(const QString& name, ComputeFn fn)
    {
        main.compute(name, std::move(fn));
        return *this;
    }
    // "<template name>" without folder and extension, the name of the PDF file.
    QString templateName() const;
};

// The folder of the templates (ending in "/"), handed over by the program's start.
void setReportFolder(const QString& folder);
QString reportFolder();

// The template folder + file name, e.g. reportFile("VNX_Abmeld.RPT").
QString reportFile(const QString& fileName);

} // namespace vnx::report
