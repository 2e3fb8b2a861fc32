/*
 * Turns a report request and its parsed template into the tree of mustache data the template is
 * rendered from. gatherData() prepares a SectionQuery for the main report and for each sub-report,
 * narrows their columns to what is read, runs the SQL and lets sectionObject() add computed
 * values, filters, groups, totals and cross-tabs. Column numbers tie these steps together: SQL
 * columns come first and computed values after them, so a step that drops a column must renumber
 * whatever holds such a number. Rows stay where they were read; filtering, sorting and grouping
 * work on lists of row indexes. In-memory conditions, sorting, groups and cross-tab keys all
 * compare through compareValues(), so they agree on what is equal. Errors in the request or the
 * template are thrown as ReportError with a German text.
 */
#include "platform/report/ReportData.h"

#include "platform/GermanNames.h"
#include "platform/db/Database.h"
#include "platform/db/TableDefs.h"
#include "platform/db/Values.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTime>
#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace vnx::report {

namespace km = kainjow::mustache;
using db::FieldType;

namespace {

std::string utf8(const QString& s)
{
    return s.toStdString();
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

const QLocale& german()
{
    // Built once and shared. A caller that needs other number options changes a copy, as
    // numberText() and formatValue() do, so the grouping set here stays in force for the others.
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}

// German number text. Money is rounded, grouped and given two decimals, so 1234.5 becomes
// "1.234,50"; another number gets as many decimals as it needs and no grouping, so 1234.5 becomes
// "1234,5".
QString numberText(double d, bool money)
{
    if (money)
        return german().toString(db::roundMoney(d), 'f', 2);
    QLocale l = german();
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(d, 'f', QLocale::FloatingPointShortest);
}

// A printed text; an empty one is false, so a section over it shows only a filled value.
Data text(const QString& s)
{
    return s.isEmpty() ? Data(false) : Data(utf8(s));
}

// Brings a value into the form the database stores before it is bound, because SQLite compares
// what is stored: a date bound in another form would match no row. A bool becomes 1 or 0, which
// fits the COALESCE(field, 0) that conditionSql() writes for switches.
QVariant bindable(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return db::dateToDb(v.toDate());
    case QMetaType::QTime:
        return db::timeToDb(v.toTime());
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return v;
    }
}

// Used when no table definition fits. The tests run in this order, INT first as in SQLite's own
// affinity rules: "BIGINT" gives Long, "DOUBLE PRECISION" gives Number. A declaration that matches
// none, an empty one included, is read as text.
FieldType typeFromDeclaration(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT")))
        return FieldType::Long;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return FieldType::Number;
    if (t.contains(QLatin1String("BLOB")))
        return FieldType::Blob;
    return FieldType::Alpha;
}

// One table as the report sees it. `fields` and `types` run in parallel, and a field's position in
// them is the number that Column::field holds.
struct TableInfo {
    QString name;  // in the report
    QString table; // in the database
    QString schema;
    QStringList fields;
    std::vector<FieldType> types;
    bool guessDates = false; // no definition: dates are recognised by their form
    QString keyField; // table order; empty = rowid

    // SQLite field names ignore case, so the search does too. Callers must check for -1 before
    // they index with the result.
    int fieldIndex(const QString& f) const
    {
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].compare(f, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    // The report's name becomes the SQL alias, and column() and order() refer to the table by that
    // alias. This is what lets one database table appear twice in a join under two names.
    QString from() const { return db::quoteIdent(schema) + QLatin1Char('.') + db::quoteIdent(table) + QStringLiteral(" AS ") + db::quoteIdent(name); }
    QString column(int i) const { return db::quoteIdent(name) + QLatin1Char('.') + db::quoteIdent(fields[i]); }
    // Sort term that puts rows in table order. prepareSection() appends it for each joined table
    // after the other sort keys, so rows with equal keys come out in a fixed order.
    QString order() const
    {
        return db::quoteIdent(name) + QLatin1Char('.') + (keyField.isEmpty() ? QStringLiteral("rowid") : db::quoteIdent(keyField));
    }
};

// A text field that leads a secondary index of its table: the index compares without regard to
// case, so a join or link on the field does too and finds its rows through the index; compared
// as bytes, SQLite scans the table (or builds a temporary index) for every row of the report.
QString lookupCollation(const TableInfo& t, int field)
{
    // Looked up by the name in the database, not the name in the report, so an alias of a table
    // gets the same answer as the table itself.
    const db::TableDef* def = db::findTableDef(t.table);
    const db::FieldDef* fd = def ? def->field(t.fields[field]) : nullptr;
    if (!fd || (fd->type != FieldType::Alpha && fd->type != FieldType::Memo))
        return {};
    // An index can serve a lookup on one field only if that field comes first in it, so just the
    // front field is compared.
    for (const db::IndexDef& i : def->indexes)
        if (!i.fields.empty() && t.fields[field].compare(QLatin1String(i.fields.front()), Qt::CaseInsensitive) == 0)
            return QStringLiteral(" COLLATE NOCASE");
    return {};
}

// One connection for the whole report; tables of other folders are attached for its run.
class Source {
public:
    Source() = default;
    // Not copyable: two copies would both detach the same aliases when they are destroyed.
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    // Also runs when a ReportError ends the report early. An exception leaving a destructor would
    // end the program, so a failed detach is caught per alias and the loop goes on with the next
    // one.
    ~Source()
    {
        for (const QString& alias : m_attached) {
            try {
                db::detach(m_db, alias);
            } catch (const db::DbError&) {
                // left attached: harmless, the name is not used again by this run
            }
        }
    }

    // Gives the SQL schema name for a folder. The first folder asked for supplies the connection
    // and is "main"; another folder is attached once and found again in m_schemas. Since all
    // tables then share one connection, a single SELECT can join across folders.
    QString schemaFor(const QString& folder)
    {
        // A cleaned absolute path as key, so that "data" and "data/../data" count as the same
        // folder and are not attached twice.
        const QString key = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        if (!QFileInfo::exists(db::databaseFile(folder)))
            throw ReportError(QStringLiteral("Die Datenbank im Ordner \"%1\" fehlt.").arg(native(folder)));
        if (!m_db.isValid()) {
            m_db = db::connection(folder);
            m_main = key;
        }
        if (key == m_main)
            return QStringLiteral("main");
        auto it = m_schemas.find(key);
        if (it != m_schemas.end())
            return it->second;
        // The counter outlives this object, so an alias that an earlier Source could not detach
        // does not clash with a new one.
        static int counter = 0;
        const QString alias = QStringLiteral("vnxreport%1").arg(++counter);
        // The alias is recorded only after attach() returns. If it throws, the destructor has
        // nothing to detach for this folder.
        db::attach(m_db, folder, alias);
        m_attached << alias;
        m_schemas[key] = alias;
        return alias;
    }

    QSqlDatabase database() const { return m_db; }

private:
    // Connection of the first folder asked for; invalid until schemaFor() has run once.
    QSqlDatabase m_db;
    QString m_main;
    // Cleaned folder path to alias, for attached folders only; the main folder is kept in m_main.
    std::map<QString, QString> m_schemas;
    QStringList m_attached;
};

// Reads a table's fields from the database itself and takes their types from the matching
// definition if there is one, otherwise from the declared SQL types. `name` is what the template
// calls the table; `position` serves only the error text.
TableInfo describeTable(Source& src, const TableRef& ref, const QString& name, int position)
{
    if (ref.table.isEmpty() || ref.folder.isEmpty())
        throw ReportError(QStringLiteral("Die Tabelle %1 des Berichts ist nicht angegeben.").arg(position));
    TableInfo t;
    t.name = name;
    t.table = ref.table;
    t.schema = src.schemaFor(ref.folder);
    // Within the report the first database is called "main"; for this check it is passed as an
    // empty schema.
    if (!db::tableExists(src.database(), ref.table, t.schema == QLatin1String("main") ? QString() : t.schema))
        throw ReportError(QStringLiteral("Die Tabelle \"%1\" fehlt im Ordner \"%2\".").arg(ref.table, native(ref.folder)));
    QStringList declared;
    // In a row of table_info, column 1 is the field's name and column 2 its declared type.
    QSqlQuery q = db::exec(src.database(), QStringLiteral("PRAGMA %1.table_info(%2)").arg(db::quoteIdent(t.schema), db::quoteIdent(ref.table)));
    while (q.next()) {
        t.fields << q.value(1).toString();
        declared << q.value(2).toString();
    }
    // Scratch tables of several shapes share names ("Temp"): a definition is used only when
    // the table has exactly its fields.
    const db::TableDef* def = db::findTableDef(ref.table);
    // Equal counts here, and each name found in the loop below, together mean the same set of
    // fields, because names within one table are distinct.
    if (def && def->fields.size() != size_t(t.fields.size()))
        def = nullptr;
    for (int i = 0; def && i < t.fields.size(); ++i)
        if (!def->field(t.fields[i]))
            def = nullptr;
    for (int i = 0; i < t.fields.size(); ++i)
        t.types.push_back(def ? def->field(t.fields[i])->type : typeFromDeclaration(declared[i]));
    // Without a definition a date field looks like any text field, so printed() has to recognise
    // dates by their form.
    t.guessDates = !def;
    // An empty primary key name leaves keyField empty, and order() then falls back to the rowid.
    if (def && def->primaryKey[0])
        t.keyField = t.fields[t.fieldIndex(QString::fromLatin1(def->primaryKey))];
    return t;
}


// Place of an SQL column: `table` indexes SectionQuery::joined and `field` indexes that table's
// `fields`.
struct Column {
    int table;
    int field;
};

// What the report knows of one value of a row: an SQL column of a joined table or a computed value.
struct ColumnInfo {
    QString table; // empty for a computed value
    QString field;
    // Computed values carry Alpha here whatever their function returns; they are printed and
    // compared by the type of the value itself.
    FieldType type = FieldType::Alpha;
    bool guessDates = false;
    bool computed = false;
    // Pattern for formatValue(); empty means the value is printed by its own type.
    QString format;
};

using Row = QVariantList; // typed values (NULL kept) of the SQL columns, then the computed ones

// A stored value in its type: dates as QDate, switches as bool, numbers as numbers; NULL and
// "no date" stay null.
QVariant typedValue(const QVariant& raw, FieldType type)
{
    // NULL is kept as null here, so that an empty field prints as nothing and not as 0. Code that
    // compares values goes through normalised(), which fills in the 0 or the empty text.
    if (raw.isNull())
        return {};
    switch (type) {
    case FieldType::Date: {
        const QDate d = db::dateFromDb(raw);
        // A text in a date field that is no date is kept as text, so the report prints what is
        // stored and does not lose it.
        if (!d.isValid())
            return raw.toString();
        return db::isNoDate(d) ? QVariant() : QVariant(d);
    }
    case FieldType::Time: {
        const QTime t = db::timeFromDb(raw);
        return t.isValid() ? QVariant(t) : QVariant(raw.toString());
    }
    case FieldType::Logical:
        return raw.toLongLong() != 0;
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc:
        return raw.toLongLong();
    case FieldType::Number:
    case FieldType::Money:
        return raw.toDouble();
    // Blobs are not carried into the report; the column keeps its place in the row as null, so the
    // numbering of the other columns holds.
    case FieldType::Blob:
        return {};
    default:
        return raw.typeId() == QMetaType::QString ? raw : QVariant(raw.toString());
    }
}

// An empty value as a computed value and a comparison see it.
QVariant normalised(const QVariant& v, const ColumnInfo& c)
{
    // In-memory counterpart of the COALESCE in conditionSql(): a NULL number counts as 0, so rows
    // with NULL and rows with 0 pass the same conditions and fall into one group. A null computed
    // value stays null, as its column type says nothing about it.
    if (!v.isNull() || c.computed)
        return v;
    switch (c.type) {
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc:
        return qlonglong(0);
    case FieldType::Number:
    case FieldType::Money:
        return 0.0;
    case FieldType::Logical:
        return false;
    case FieldType::Date:
        return QDate();
    case FieldType::Time:
        return QTime();
    default:
        return QString();
    }
}

// Bool counts as a number, so a switch can be compared with 0 or 1 and summed to count the rows
// where it is set. A text of digits is no number here; asNumber() reads those.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Decides what totals skip and what formats print as nothing. 0 and false are values, not empty:
// they take part in an average.
bool isEmptyValue(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return true;
    // In Qt 6 a QVariant that holds an empty string or an invalid QDate is not null, so both need
    // a test of their own.
    if (v.typeId() == QMetaType::QString)
        return v.toString().isEmpty();
    if (v.typeId() == QMetaType::QDate)
        return !v.toDate().isValid();
    return false;
}

// Accepts a QDate, the stored form of a date and the German form such as "24.12.2024". Anything
// else gives an invalid date, which callers have to test for.
QDate asDate(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    const QString s = v.toString().trimmed();
    QDate d = db::dateFromDb(s);
    if (!d.isValid())
        d = QDate::fromString(s, QStringLiteral("dd.MM.yyyy"));
    return d;
}

double asNumber(const QVariant& v, bool* ok = nullptr)
{
    if (isNumber(v)) {
        if (ok)
            *ok = true;
        return v.toDouble();
    }
    const QString s = v.toString().trimmed();
    bool good = false;
    double d = german().toDouble(s, &good);
    if (!good)
        d = s.toDouble(&good);
    if (ok)
        *ok = good;
    return good ? d : 0;
}

QString integerText(qlonglong n)
{
    return QString::number(n);
}

// A value as printed, by its own type; money marks a money field.
Data printed(const QVariant& v, bool money, bool guessDates)
{
    // Data(false) stands for an empty value throughout: a mustache section over it is skipped and
    // an inverted one is shown.
    if (v.isNull() || !v.isValid())
        return Data(false);
    switch (v.typeId()) {
    case QMetaType::Bool:
        // Stays a bool instead of becoming text, so the template can open a section on it.
        return Data(v.toBool());
    case QMetaType::QDate:
        return v.toDate().isValid() && !db::isNoDate(v.toDate()) ? text(v.toDate().toString(QStringLiteral("dd.MM.yyyy"))) : Data(false);
    case QMetaType::QTime:
        return text(v.toTime().toString(QStringLiteral("HH:mm")));
    case QMetaType::Double:
    case QMetaType::Float:
        return text(numberText(v.toDouble(), money));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return text(money ? numberText(v.toDouble(), true) : integerText(v.toLongLong()));
    default:
        break;
    }
    const QString s = v.toString();
    if (guessDates) {
        // The whole text must have the form of a date. "2024-05-01" prints as "01.05.2024"; a text
        // of that form that dateFromDb() does not accept falls through and prints unchanged.
        static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        if (iso.match(s).hasMatch()) {
            const QDate d = db::dateFromDb(s);
            if (d.isValid())
                return db::isNoDate(d) ? Data(false) : text(d.toString(QStringLiteral("dd.MM.yyyy")));
        }
    }
    return text(s);
}

// The value of a field as the template gets it. Switches are handled before the format, so a NULL
// switch is false and a format set on a switch has no effect; it can still open a section.
Data cellData(const QVariant& v, const ColumnInfo& c)
{
    if (v.typeId() == QMetaType::Bool || (c.type == FieldType::Logical && v.isNull()))
        return Data(v.toBool());
    if (!c.format.isEmpty())
        return text(formatValue(v, c.format));
    return printed(v, c.type == FieldType::Money, c.guessDates);
}

// Checks a condition in memory, for computed values and `having`, with the same outcome for None,
// an empty In, And and Or as the SQL that conditionSql() writes for them. `value` supplies a field
// by name, so the same code serves a single row and a group with its totals.
bool evaluate(const Condition& c, const std::function<QVariant(const QString&)>& value)
{
    using Op = Condition::Op;
    switch (c.op()) {
    case Op::None:
        return true;
    case Op::And:
        for (const Condition& p : c.parts())
            if (!evaluate(p, value))
                return false;
        return true;
    case Op::Or:
        for (const Condition& p : c.parts())
            if (evaluate(p, value))
                return true;
        return false;
    case Op::In: {
        const QVariant v = value(c.field());
        for (const QVariant& x : c.values())
            if (compareValues(v, x) == 0)
                return true;
        return false;
    }
    default:
        break;
    }
    // Comparison operators use the first value; value(0) on an empty list gives a null instead of
    // reading past the end, and a null compares as empty.
    const int r = compareValues(value(c.field()), c.values().value(0));
    switch (c.op()) {
    case Op::Eq:
        return r == 0;
    case Op::Ne:
        return r != 0;
    case Op::Lt:
        return r < 0;
    case Op::Le:
        return r <= 0;
    case Op::Gt:
        return r > 0;
    default:
        return r >= 0;
    }
}

// `column` indexes SectionQuery::info. With asStored no sort key is made for the group, so a value
// can form several groups if its rows are not adjacent.
struct GroupLevel {
    int column;
    bool descending;
    bool asStored;
};

struct TotalSpec {
    QString name;
    // "first", "count", "sum", "avg", "min" or "max", as totalValue() tests for them.
    QString function;
    int column = -1; // -1: count()
};

// The names a template's tags use, to build and read only what it can look up.
struct UsedNames {
    std::unordered_set<std::string> parts;  // every part of every name
    std::unordered_set<std::string> firsts; // first parts: looked up in the row (or a section)
    std::unordered_set<std::string> sections; // names opening a section: {{#Spieler}}..{{Name}}..
    std::set<std::pair<std::string, std::string>> pairs; // "Spieler.Aktiv": ("Spieler", "Aktiv")
};

// Per SQL column of a section: what a row object holds of it.
struct RowPlan {
    std::vector<std::string> field;    // the field's name
    std::vector<char> bare;            // under its bare name (the first table with it)
    std::vector<char> inTable;         // in its table's object
    std::vector<std::string> tableName; // per joined table
    std::vector<char> tableUsed;
    std::vector<std::pair<std::string, size_t>> computed; // used computed values: name, column
};

// The query of one section (main report or sub-report) and how its rows are laid out.
struct SectionQuery {
    // Name of the section for error texts, such as "Unterbericht 2".
    QString what;
    std::vector<TableInfo> joined; // the leading table and the tables joined to it
    std::vector<TableInfo> loose;  // tables read whole
    std::vector<Column> columns;   // SQL columns
    // info[i] describes columns[i] as long as i is below columns.size(); after that come the
    // computed values in the order of `computed`. The column numbers in this struct index this
    // list, except linkMainColumns, which count in the main report's.
    std::vector<ColumnInfo> info;  // SQL columns, then the computed values
    std::vector<Computed> computed;
    QString select; // SELECT ... FROM ... JOIN ...
    // Kept apart from `select` so that dropUnreadColumns() can write a shorter column list over
    // the same joins.
    QString from;   // ... FROM this
    QStringList where;
    // In the order of the question marks in `where`; readRows() adds the link values after them.
    QVariantList binds;
    QString orderBy;
    std::vector<Condition> memoryConditions; // over computed values, checked after the read
    bool sortInMemory = false;
    std::vector<std::pair<int, bool>> sortKeys; // column, descending: groups then sort fields
    std::vector<GroupLevel> groups;
    // By group level, 0 being the outermost. The template's and the caller's conditions for a
    // level are joined here.
    std::map<int, Condition> having;
    std::vector<TotalSpec> totals;
    bool crosstab = false;
    int crossRows = -1;
    int crossColumns = -1;
    // Both axes of the cross-tab then show the same keys, taken from the row field and the column
    // field together.
    bool square = false;
    std::vector<QString> linkColumns; // sub-report side of the link
    std::vector<int> linkMainColumns; // main report columns that give the link values
    QMap<QString, QVariant> formulas;
    // Keys are looked up in lower case: "table.field", "field", the name of a total or computed
    // value, or "@name" for a formula value.
    std::map<QString, QString> formats;
    // What the template reads as {{formula.Name}}; fillFormulas() also fills `is`, for tests on a
    // certain value.
    Data formula{km::data::type::object};
    Data is{km::data::type::object};
    // Name as written in a condition or asked for by a computed value, to its column number. It
    // saves the search for each row, and dropUnreadColumns() reads it to learn which columns
    // conditions need. Mutable because names are resolved on a const query.
    mutable std::unordered_map<QString, int> nameCache;
    bool wantRows = true; // the template names "rows"
    bool wantTopRows = true; // ... also outside a group, where the section's own list is meant
    // The names the template's tags use; a row holds only the fields they can reach.
    // Null: all fields.
    std::shared_ptr<const UsedNames> usedNames;
    mutable RowPlan rowPlan; // made on the first row, after the columns are settled

    bool uses(const std::string& name) const { return !usedNames || usedNames->parts.count(name) > 0; }
    // A field of a joined table, by its bare name and in its table's object.
    bool usesBare(const std::string& field) const { return !usedNames || usedNames->firsts.count(field) > 0; }
    bool usesInTable(const std::string& table, const std::string& field) const
    {
        // A table's field is reachable as {{Spieler.Aktiv}} or, inside {{#Spieler}}, as plain
        // {{Aktiv}}. The second test does not check that the field's tag really stands in that
        // section; it may keep a field too many, which costs time but leaves no tag empty.
        return !usedNames || (usedNames->parts.count(table) &&
                              (usedNames->pairs.count({table, field}) || (usedNames->sections.count(table) && usedNames->firsts.count(field))));
    }
    const RowPlan& plan() const;

    int sqlColumns() const { return int(columns.size()); }

    // "Table.Field" or a bare field or computed name -> index into info; -1 when unknown.
    int find(const FieldName& f) const
    {
        // Computed values come first for a bare name, so a computed value hides a stored field of
        // the same name. Among stored fields the table joined earliest wins, the same rule that
        // plan() applies to bare names.
        if (f.table.isEmpty())
            for (size_t c = columns.size(); c < info.size(); ++c)
                if (info[c].field.compare(f.field, Qt::CaseInsensitive) == 0)
                    return int(c);
        for (size_t c = 0; c < columns.size(); ++c) {
            if (!f.table.isEmpty() && info[c].table.compare(f.table, Qt::CaseInsensitive) != 0)
                continue;
            if (info[c].field.compare(f.field, Qt::CaseInsensitive) == 0)
                return int(c);
        }
        return -1;
    }
    // Like find(), but an unknown field ends the report with a message that begins with `context`.
    // The result can therefore be used as an index without a further check.
    int resolve(const FieldName& f, const QString& context) const
    {
        const int c = find(f);
        if (c < 0)
            throw ReportError(
                QStringLiteral("%1: das Feld \"%2\" gibt es in den Tabellen des Berichts nicht.").arg(context, f.toString()));
        return c;
    }
    // Conditions and computed values ask by name for each row; splitting and searching happen once
    // per name. An unknown name throws before anything is cached.
    int resolveName(const QString& name) const
    {
        auto it = nameCache.find(name);
        if (it != nameCache.end())
            return it->second;
        const int dot = name.indexOf(QLatin1Char('.'));
        const FieldName f = dot < 0 ? FieldName{QString(), name.trimmed()} : FieldName{name.left(dot).trimmed(), name.mid(dot + 1).trimmed()};
        const int c = resolve(f, what);
        nameCache.emplace(name, c);
        return c;
    }
    // One computed value anywhere inside an And or Or sends the whole condition to memory, since
    // SQL cannot see it.
    bool usesComputed(const Condition& c) const
    {
        if (c.op() == Condition::Op::And || c.op() == Condition::Op::Or) {
            for (const Condition& p : c.parts())
                if (usesComputed(p))
                    return true;
            return false;
        }
        // This lookup also enters the field into nameCache, from which dropUnreadColumns() learns
        // that the column must stay. Evaluating only some parts of a condition does no harm there:
        // a section that has computed values keeps all its columns.
        return c.op() != Condition::Op::None && resolveName(c.field()) >= sqlColumns();
    }
    // For SQL columns only: the number must be below sqlColumns(), as a computed value has no
    // entry in `columns`.
    QString sqlOf(int column) const { return joined[size_t(columns[size_t(column)].table)].column(columns[size_t(column)].field); }
    FieldType typeOf(int column) const { return info[size_t(column)].type; }
    // The value for comparing, with NULL replaced by the empty value of its type. Printing uses
    // the raw row value instead.
    QVariant valueOf(const Row& r, int column) const { return normalised(r.value(column), info[size_t(column)]); }
    QString formatOf(const QString& name) const
    {
        auto it = formats.find(name.toLower());
        return it == formats.end() ? QString() : it->second;
    }
};

// What a computed value sees of its row.
class RowView : public RowValues {
public:
    // `filled` is how many values of the row exist at this moment. Both references belong to
    // completeRows(), so a view is good for the one call it is made for.
    RowView(const SectionQuery& q, const Row& row, int filled) : m_q(q), m_row(row), m_filled(filled) {}
    QVariant value(const QString& name) const override
    {
        const int c = m_q.resolveName(name);
        // A computed value sees the SQL columns and the computed values before its own. With 10
        // SQL columns the third one gets filled = 12 and can read 0 to 11; asking for itself or a
        // later one yields null.
        return c < m_filled ? m_q.valueOf(m_row, c) : QVariant();
    }
    QVariant formula(const QString& name) const override { return m_q.formulas.value(name); }

private:
    const SectionQuery& m_q;
    const Row& m_row;
    int m_filled;
};

// Splits at the first dot: "Spieler.Aktiv" names a table and a field, while "Aktiv" leaves the
// table empty and lets find() search all joined tables.
FieldName parseField(const QString& text)
{
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return {QString(), text.trimmed()};
    return {text.left(dot).trimmed(), text.mid(dot + 1).trimmed()};
}

// Whether a bound value equals what an empty field counts as: null, an empty text, 0 or false.
// conditionSql() then has to let NULL fields match.
bool isEmptyBind(const QVariant& v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()) || (isNumber(v) && v.toDouble() == 0);
}

// Writes a condition over stored fields as SQL and appends its values to `binds`. Parts are
// visited from left to right, so the values stay in the order of their question marks. Conditions
// on computed values must not come here; prepareSection() sorts them out first.
QString conditionSql(const Condition& c, const SectionQuery& q, QVariantList& binds)
{
    using Op = Condition::Op;
    // An empty field (NULL, also the gap of an outer join) compares as '' or 0.
    auto operand = [&] {
        const int col = q.resolve(parseField(c.field()), QStringLiteral("Auswahl"));
        // Equality with a filled value can never match NULL, so the bare column is compared and
        // SQLite may use its index, which COALESCE would prevent. For "<>" or "<" NULL does
        // matter: a row without a name has to count as different from 'Meier', and plain SQL would
        // drop it.
        bool emptyMatters = c.op() != Op::Eq && c.op() != Op::In;
        for (const QVariant& v : c.values())
            emptyMatters = emptyMatters || isEmptyBind(v);
        switch (q.typeOf(col)) {
        case FieldType::Logical:
            return QStringLiteral("COALESCE(%1, 0)").arg(q.sqlOf(col));
        case FieldType::Alpha:
        case FieldType::Memo:
        case FieldType::Date: // stored as text; no date is ''
        case FieldType::Time:
            return emptyMatters ? QStringLiteral("COALESCE(%1, '')").arg(q.sqlOf(col)) : q.sqlOf(col);
        case FieldType::Short:
        case FieldType::Long:
        case FieldType::AutoInc:
        case FieldType::Number:
        case FieldType::Money:
            return emptyMatters ? QStringLiteral("COALESCE(%1, 0)").arg(q.sqlOf(col)) : q.sqlOf(col);
        default:
            return q.sqlOf(col);
        }
    };
    switch (c.op()) {
    case Op::None:
        // True for every row, as None is in evaluate().
        return QStringLiteral("1");
    case Op::And:
    case Op::Or: {
        QStringList parts;
        for (const Condition& p : c.parts())
            parts << conditionSql(p, q, binds);
        return QLatin1Char('(') + parts.join(c.op() == Op::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    case Op::In: {
        // A choice from no values matches no row, as in evaluate().
        if (c.values().isEmpty())
            return QStringLiteral("0");
        QStringList marks;
        for (const QVariant& v : c.values()) {
            marks << QStringLiteral("?");
            binds << bindable(v);
        }
        return QStringLiteral("%1 IN (%2)").arg(operand(), marks.join(QStringLiteral(", ")));
    }
    default:
        break;
    }
    static const std::map<Op, const char*> ops = {{Op::Eq, "="}, {Op::Ne, "<>"}, {Op::Lt, "<"},
                                                  {Op::Le, "<="}, {Op::Gt, ">"}, {Op::Ge, ">="}};
    binds << bindable(c.values().value(0));
    return QStringLiteral("%1 %2 ?").arg(operand(), QLatin1String(ops.at(c.op())));
}

// Offers each formula value twice: as text under "formula" and as a flag named after the value
// under "is". A value 2 called Art gives {{formula.Art}} = "2" and makes {{#is.Art.2}} true, so a
// template can branch on a value although mustache has no comparison.
void fillFormulas(SectionQuery& q, const Section& s)
{
    for (auto it = s.formulas.cbegin(); it != s.formulas.cend(); ++it) {
        const QVariant& v = it.value();
        const QString format = q.formatOf(QLatin1Char('@') + it.key());
        if (v.typeId() == QMetaType::Bool)
            q.formula.set(utf8(it.key()), Data(v.toBool()));
        else
            q.formula.set(utf8(it.key()), text(format.isEmpty() ? displayText(v) : formatValue(v, format)));
        Data values(km::data::type::object);
        // The flag uses the plain text even where a format is set for printing, so a change of
        // format does not break the template's tests; true becomes "1". An empty value leaves an
        // object without flags.
        const QString text = displayText(v);
        if (!text.isEmpty())
            values.set(utf8(text), Data(true));
        q.is.set(utf8(it.key()), values);
    }
}

bool isText(FieldType t)
{
    return t == FieldType::Alpha || t == FieldType::Memo;
}

// A head condition with its formula value; false when `unless` leaves it out.
bool headCondition(const HeadCondition& h, const Section& s, const QString& what, Condition* out)
{
    QVariant v = h.literal;
    if (!h.formula.isEmpty()) {
        // A formula the caller did not pass is an error unless the template gave an empty
        // `unless`; then the condition is dropped.
        if (!s.formulas.contains(h.formula)) {
            if (h.hasUnless && h.unless.isEmpty())
                return false; // a formula the caller may leave out
            throw ReportError(QStringLiteral("%1: der Formelwert \"%2\" fehlt.").arg(what, h.formula));
        }
        v = s.formulas.value(h.formula);
        // Compared as text, so an `unless` of "0" drops the condition for the number 0 as well as
        // for false.
        if (h.hasUnless && displayText(v) == h.unless)
            return false;
    }
    const QString field = h.field.toString();
    switch (h.op) {
    case Condition::Op::Ne:
        *out = Condition::ne(field, v);
        break;
    case Condition::Op::Lt:
        *out = Condition::lt(field, v);
        break;
    case Condition::Op::Le:
        *out = Condition::le(field, v);
        break;
    case Condition::Op::Gt:
        *out = Condition::gt(field, v);
        break;
    case Condition::Op::Ge:
        *out = Condition::ge(field, v);
        break;
    // Any other operator, In included, becomes equality with the single value.
    default:
        *out = Condition::eq(field, v);
    }
    return true;
}

// Checks a section's request against the database and turns it into SQL and column numbers; the
// rows are read later. The order matters: tables and aliases first, then joins, then `info`, since
// conditions, groups, sort keys, totals and links are resolved against the finished `info`.
// mainQuery is null for the main report. All columns are still selected here; dropUnreadColumns()
// shortens the list afterwards.
SectionQuery prepareSection(Source& src, const Section& s, const SectionLayout& layout, const SectionQuery* mainQuery,
                            const QString& what)
{
    SectionQuery q;
    q.what = what;
    q.formulas = s.formulas;
    q.formats = layout.formats;
    q.computed = s.computed;
    fillFormulas(q, s);
    // A dot in the name would make resolveName() look for a table, so the value could not be found
    // by its name.
    for (const Computed& c : s.computed)
        if (c.name.isEmpty() || c.name.contains(QLatin1Char('.')) || !c.fn)
            throw ReportError(QStringLiteral("%1: der Rechenwert \"%2\" braucht einen Namen ohne Punkt und eine Funktion.").arg(what, c.name));

    std::vector<TableInfo> all;
    for (size_t pos = 0; pos < s.tables.size(); ++pos) {
        // The loop still counts the position left out, so "table n:" names in the template keep
        // pointing at the same tables.
        if (s.tables[pos].table.isEmpty() && s.tables[pos].folder.isEmpty())
            continue; // a position the caller left out; the first table given leads
        auto named = layout.names.find(int(pos));
        const QString name = named != layout.names.end() ? named->second : s.tables[pos].table;
        // Compared without regard to case, as find() does; otherwise a name could mean either of
        // two tables and the first would win unnoticed.
        for (const TableInfo& other : all)
            if (other.name.compare(name, Qt::CaseInsensitive) == 0)
                throw ReportError(QStringLiteral("%1: der Name \"%2\" steht für zwei Tabellen; die Druckdatei muss sie "
                                                 "mit \"table n:\" unterscheiden.")
                                      .arg(what, name));
        all.push_back(describeTable(src, s.tables[pos], name, int(pos)));
    }
    auto findTable = [&](const QString& name) -> int {
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        throw ReportError(QStringLiteral("%1: die Tabelle \"%2\" ist dem Bericht nicht übergeben.").arg(what, name));
    };
    // An alias is a copy of a table's description under a second name, which lets a table be
    // joined twice, for instance once per player of a pairing. An alias may refer to one defined
    // before it, because findTable() searches those already added.
    for (const auto& [alias, table] : layout.aliases) {
        TableInfo t = all[size_t(findTable(table))];
        t.name = alias;
        for (const TableInfo& other : all)
            if (other.name.compare(alias, Qt::CaseInsensitive) == 0)
                throw ReportError(QStringLiteral("%1: der Name \"%2\" steht für zwei Tabellen.").arg(what, alias));
        all.push_back(t);
    }
    // A section without tables yields no rows, so its conditions, sorting, groups and totals are
    // not prepared; its formula values have already been filled in and remain usable.
    if (all.empty()) {
        for (const Computed& c : s.computed)
            q.info.push_back(ColumnInfo{QString(), c.name, FieldType::Alpha, false, true, q.formatOf(c.name)});
        return q;
    }

    const int lead = layout.lead.isEmpty() ? 0 : findTable(layout.lead);
    std::vector<bool> isJoined(all.size(), false);
    isJoined[size_t(lead)] = true;
    std::vector<int> order{lead};
    QString from = all[size_t(lead)].from();
    for (const JoinLine& j : layout.joins) {
        // First pass over the line's field pairs: finds the one table that is not joined yet. It
        // has to be known before the ON clause is written, because the collation is chosen by the
        // new table's field.
        int added = -1;
        for (const auto& [a, b] : j.pairs) {
            for (const FieldName* f : {&a, &b}) {
                const int t = findTable(f->table);
                if (!isJoined[size_t(t)]) {
                    if (added >= 0 && added != t)
                        throw ReportError(QStringLiteral("%1: eine Verknüpfung darf nur eine neue Tabelle anfügen.").arg(what));
                    added = t;
                }
            }
        }
        if (added < 0)
            throw ReportError(QStringLiteral("%1: die Verknüpfung fügt keine neue Tabelle an.").arg(what));
        QStringList on;
        for (const auto& [a, b] : j.pairs) {
            QStringList sides;
            QString collation;
            for (const FieldName* f : {&a, &b}) {
                const int ti = findTable(f->table);
                const TableInfo& t = all[size_t(ti)];
                const int fi = t.fieldIndex(f->field);
                if (fi < 0)
                    throw ReportError(QStringLiteral("%1: das Feld \"%2\" gibt es nicht.").arg(what, f->toString()));
                sides << t.column(fi);
                // The new table is the one SQLite searches for each row already found, so its
                // index decides how the values are compared.
                if (ti == added)
                    collation = lookupCollation(t, fi);
            }
            // The COLLATE stands after the right-hand side, but in SQLite an explicit collation on
            // either operand governs the whole comparison.
            on << sides.join(QStringLiteral(" = ")) + collation;
        }
        from += (j.outer ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" JOIN ")) + all[size_t(added)].from() + QStringLiteral(" ON ") +
                on.join(QStringLiteral(" AND "));
        // From here on, later join lines may use this table as their known side.
        isJoined[size_t(added)] = true;
        order.push_back(added);
    }
    // In join order, with the leading table first. Column::table indexes this list, and the order
    // also decides which table supplies a bare field name.
    for (int t : order)
        q.joined.push_back(all[size_t(t)]);
    for (size_t t = 0; t < all.size(); ++t)
        if (!isJoined[t])
            q.loose.push_back(all[t]);

    QStringList cols;
    for (size_t t = 0; t < q.joined.size(); ++t) {
        const TableInfo& ti = q.joined[t];
        for (int f = 0; f < ti.fields.size(); ++f) {
            q.columns.push_back({int(t), f});
            // A format given for "Table.Field" wins over one for the field's name alone.
            QString format = q.formatOf(ti.name + QLatin1Char('.') + ti.fields[f]);
            if (format.isEmpty())
                format = q.formatOf(ti.fields[f]);
            q.info.push_back(ColumnInfo{ti.name, ti.fields[f], ti.types[size_t(f)], ti.guessDates, false, format});
            cols << ti.column(f);
        }
    }
    for (const Computed& c : s.computed)
        q.info.push_back(ColumnInfo{QString(), c.name, FieldType::Alpha, false, true, q.formatOf(c.name)});
    q.from = from;
    q.select = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), from);

    // Conditions on stored fields are bound SQL; those on computed values are checked in memory.
    std::vector<Condition> conditions;
    // A top-level And is taken apart so that its parts on stored fields still filter in SQL. With
    // `Club = 5 And Points > 10`, where Points is computed, SQL reads only the rows of club 5 and
    // memory checks the rest. An Or cannot be split this way and goes to one side as a whole.
    if (s.selection.op() == Condition::Op::And)
        conditions = s.selection.parts();
    else if (!s.selection.isEmpty())
        conditions.push_back(s.selection);
    for (const HeadCondition& h : layout.filters) {
        Condition c;
        if (headCondition(h, s, what, &c))
            conditions.push_back(c);
    }
    for (const Condition& c : conditions) {
        if (q.usesComputed(c))
            q.memoryConditions.push_back(c);
        else
            q.where << conditionSql(c, q, q.binds);
    }

    for (const Group& g : effectiveGroups(s, layout)) {
        if (g.field.isEmpty())
            throw ReportError(QStringLiteral("%1: einer Gruppe fehlt das Feld.").arg(what));
        // Group fields enter the sort keys before the template's sort fields, because runs() joins
        // only adjacent rows: rows of one group must come out together.
        const int c = q.resolve(parseField(g.field), QStringLiteral("Gruppe"));
        q.groups.push_back({c, g.descending, g.asStored});
        if (!g.asStored)
            q.sortKeys.emplace_back(c, g.descending);
    }
    for (const auto& [index, descending] : s.sortDescending)
        if (index < 0 || size_t(index) >= layout.sort.size())
            throw ReportError(QStringLiteral("%1: die Druckdatei hat kein Sortierfeld %2.").arg(what).arg(index));
    for (size_t i = 0; i < layout.sort.size(); ++i) {
        const SortKey& k = layout.sort[i];
        const int c = q.resolve(k.field, QStringLiteral("Sortierung"));
        auto direction = s.sortDescending.find(int(i));
        // The caller's direction for a sort field replaces the template's; the field itself is
        // fixed by the template.
        q.sortKeys.emplace_back(c, direction != s.sortDescending.end() ? direction->second : k.descending);
    }
    QStringList orderBy;
    for (const auto& [c, descending] : q.sortKeys) {
        if (c >= q.sqlColumns()) {
            q.sortInMemory = true; // after the computed values, on the rows in table order
            orderBy.clear();
            break;
        }
        // Only text fields get the German collation; numbers and stored dates sort by their own
        // value.
        orderBy << q.sqlOf(c) + (isText(q.typeOf(c)) ? QStringLiteral(" COLLATE DE") : QString()) +
                       (descending ? QStringLiteral(" DESC") : QString());
    }
    // Table order as the last keys. If the sort is left to memory these are the only keys, and the
    // stable sort in completeRows() keeps this order among equal rows.
    for (const TableInfo& t : q.joined)
        orderBy << t.order();
    q.orderBy = orderBy.join(QStringLiteral(", "));

    for (const auto& [level, conditions] : layout.having) {
        std::vector<Condition> parts;
        for (const HeadCondition& h : conditions) {
            Condition c;
            if (headCondition(h, s, what, &c))
                parts.push_back(c);
        }
        q.having[level] = Condition::all(parts);
    }
    // Added to the template's condition for the level, not put in its place; a group must then
    // meet both. For a level the template does not mention, [] supplies a default Condition.
    for (const auto& [level, c] : s.having)
        q.having[level] = q.having[level] && c;
    for (const auto& [level, c] : q.having)
        if (level < 0 || size_t(level) >= q.groups.size())
            throw ReportError(QStringLiteral("%1: \"having %2\" nennt keine Gruppe des Berichts.").arg(what).arg(level));

    for (const TotalDef& t : layout.totals) {
        TotalSpec spec{t.name, t.function, -1};
        // A total without a field keeps column -1 and counts the rows of its set.
        if (!t.field.field.isEmpty())
            spec.column = q.resolve(t.field, QStringLiteral("Summe %1").arg(t.name));
        q.totals.push_back(spec);
    }
    // A name in `having` is a total, the group's count or a field of its first row.
    std::function<void(const Condition&)> checkHaving = [&](const Condition& c) {
        // Run once before any data is read, so a misspelt name fails even if the report turns out
        // empty. Resolving a field also puts it in nameCache, which keeps its column selected for
        // applyHaving(). A std::function because the lambda calls itself.
        for (const Condition& p : c.parts())
            checkHaving(p);
        if (c.field().isEmpty() || c.field().compare(QLatin1String("count"), Qt::CaseInsensitive) == 0)
            return;
        for (const TotalSpec& t : q.totals)
            if (t.name.compare(c.field(), Qt::CaseInsensitive) == 0)
                return;
        q.resolveName(c.field());
    };
    for (const auto& [level, c] : q.having)
        checkHaving(c);

    if (layout.crosstab.present) {
        q.crosstab = true;
        // Both are column numbers, so dropUnreadColumns() has to keep and renumber them like those
        // of the groups.
        q.crossRows = q.resolve(layout.crosstab.rows, QStringLiteral("Kreuztabelle"));
        q.crossColumns = q.resolve(layout.crosstab.columns, QStringLiteral("Kreuztabelle"));
        q.square = layout.crosstab.square;
    }

    if (mainQuery) {
        for (const auto& [subField, mainField] : layout.link) {
            const int column = q.resolve(subField, what);
            const Column& c = q.columns[size_t(column)];
            // Ready SQL text to which readRows() appends " = ?". The collation lets the search go
            // through the table's index, which counts because a linked sub-report is read once per
            // different link value.
            q.linkColumns.push_back(q.sqlOf(column) + lookupCollation(q.joined[size_t(c.table)], c.field));
            // Counts in the main report's columns as they are now. gatherData() renumbers it after
            // the main report has dropped columns.
            q.linkMainColumns.push_back(mainQuery->resolve(mainField, what));
        }
    }
    return q;
}

// Drops the SQL columns nothing reads: neither the template (by name), nor a sort, group,
// total, condition, cross-tab or link. A district's list prints 7 of 65 columns, and reading the
// others into every row cost more than the rest of the report. Computed values may look at any
// field, so a section with them keeps all. `keep`: further columns (e.g. a sub-report's link);
// returns each old column's new index, -1 when dropped.
std::vector<int> dropUnreadColumns(SectionQuery& q, const std::vector<int>& keep = {})
{
    const int n = q.sqlColumns();
    std::vector<int> map(size_t(n), 0);
    std::iota(map.begin(), map.end(), 0);
    // The map starts as "nothing moved" and is returned like that when no columns may go: the
    // names are unknown, computed values could read any field, or there are no tables.
    if (!q.usedNames || !q.computed.empty() || n == 0)
        return map;
    std::vector<char> read(size_t(n), 0);
    // Ignores -1 (no column) and numbers of computed values, so callers can pass either unchecked.
    auto mark = [&](int c) {
        if (c >= 0 && c < n)
            read[size_t(c)] = 1;
    };
    for (int c = 0; c < n; ++c) {
        const std::string field = utf8(q.info[size_t(c)].field);
        if (q.usesBare(field) || q.usesInTable(utf8(q.joined[size_t(q.columns[size_t(c)].table)].name), field))
            mark(c);
    }
    for (int c : keep)
        mark(c);
    for (const auto& [c, descending] : q.sortKeys)
        mark(c);
    for (const GroupLevel& g : q.groups)
        mark(g.column);
    for (const TotalSpec& t : q.totals)
        mark(t.column);
    mark(q.crossRows);
    mark(q.crossColumns);
    for (const auto& [name, c] : q.nameCache)
        mark(c); // conditions checked in memory and `having` resolved their names already
    if (std::find(read.begin(), read.end(), 1) == read.end())
        read[0] = 1; // a SELECT needs a column
    std::vector<Column> columns;
    std::vector<ColumnInfo> info;
    QStringList cols;
    for (int c = 0; c < n; ++c) {
        if (!read[size_t(c)]) {
            map[size_t(c)] = -1;
            continue;
        }
        map[size_t(c)] = int(columns.size());
        columns.push_back(q.columns[size_t(c)]);
        info.push_back(q.info[size_t(c)]);
        // sqlOf() still reads the old q.columns, so the new list may replace it only after this
        // loop.
        cols << q.sqlOf(c);
    }
    // Translates an old number: -1 stays, an SQL column goes through the map, and a place behind
    // the SQL columns shifts down by the number dropped. All numbers translated below were marked
    // as read, so none of them turns into -1.
    auto moved = [&](int c) { return c < 0 ? c : c < n ? map[size_t(c)] : c - n + int(columns.size()); };
    for (size_t c = size_t(n); c < q.info.size(); ++c)
        info.push_back(q.info[c]);
    for (auto& [c, descending] : q.sortKeys)
        c = moved(c);
    for (GroupLevel& g : q.groups)
        g.column = moved(g.column);
    for (TotalSpec& t : q.totals)
        t.column = moved(t.column);
    q.crossRows = moved(q.crossRows);
    q.crossColumns = moved(q.crossColumns);
    for (auto& [name, c] : q.nameCache)
        c = moved(c);
    q.columns = std::move(columns);
    q.info = std::move(info);
    // WHERE and ORDER BY name their columns as SQL text, not by position in the SELECT, so they
    // remain valid for columns no longer selected.
    q.select = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), q.from);
    return map;
}

// again: a statement kept from the last call of the same section (a linked sub-report read once
// per main row), so it is parsed once.
std::vector<Row> readRows(const Source& src, const SectionQuery& q, const QVariantList& linkValues = {}, QSqlQuery* again = nullptr)
{
    // Runs a section's SQL and returns its rows as typed values without the computed ones.
    // linkValues must follow the order of q.linkColumns.
    std::vector<Row> rows;
    if (q.joined.empty())
        return rows;
    QStringList where = q.where;
    QVariantList binds = q.binds;
    for (size_t i = 0; i < q.linkColumns.size(); ++i) {
        where << q.linkColumns[i] + QStringLiteral(" = ?");
        // A null link value is bound as NULL, and "= NULL" is true for no row, so a main row
        // without a link value gets an empty sub-report.
        binds << bindable(linkValues.value(int(i)));
    }
    QString sql = q.select;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // orderBy is not empty here: each joined table added its own table order, and a section
    // without tables has returned above.
    sql += QStringLiteral(" ORDER BY ") + q.orderBy;
    // Holds the query when the caller keeps none. It must live as long as the loop below, which
    // reads through a reference.
    std::optional<QSqlQuery> own;
    if (again)
        db::execAgain(*again, src.database(), sql, binds);
    else
        own.emplace(db::exec(src.database(), sql, binds));
    QSqlQuery& query = again ? *again : *own;
    const int n = q.sqlColumns();
    const int width = int(q.info.size());
    while (query.next()) {
        Row r;
        // Room for the computed values too, which completeRows() appends to the same row.
        r.reserve(width);
        for (int i = 0; i < n; ++i)
            r << typedValue(query.value(i), q.info[size_t(i)].type);
        rows.push_back(std::move(r));
    }
    // Ends the read but keeps the statement for the next call, so no open cursor stays behind on
    // the connection.
    if (again)
        again->finish();
    return rows;
}

// Computed values, the checks on them and the order by them; returns the rows kept, in order.
std::vector<int> completeRows(const SectionQuery& q, std::vector<Row>& rows)
{
    const int n = q.sqlColumns();
    for (Row& r : rows)
        for (size_t i = 0; i < q.computed.size(); ++i) {
            // Evaluated fully before it is appended, since the function reads this same row
            // through the view. The order of `computed` is also the order of the values in the
            // row.
            QVariant v = q.computed[i].fn(RowView(q, r, n + int(i)));
            r << v;
        }
    // Rows that pass are listed by index and the rows themselves are not moved; all later steps
    // hand on such lists.
    std::vector<int> kept;
    kept.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        bool ok = true;
        for (const Condition& c : q.memoryConditions) {
            const Row& r = rows[i];
            if (!evaluate(c, [&](const QString& name) { return q.valueOf(r, q.resolveName(name)); })) {
                ok = false;
                break;
            }
        }
        if (ok)
            kept.push_back(int(i));
    }
    if (q.sortInMemory) {
        // Stable, so that rows equal in all sort keys keep the table order SQL delivered. The
        // comparison must return false for equal rows, also when descending, hence the strict
        // signs.
        std::stable_sort(kept.begin(), kept.end(), [&](int a, int b) {
            for (const auto& [c, descending] : q.sortKeys) {
                const int r = compareValues(q.valueOf(rows[size_t(a)], c), q.valueOf(rows[size_t(b)], c));
                if (r != 0)
                    return descending ? r > 0 : r < 0;
            }
            return false;
        });
    }
    return kept;
}

using Indexes = std::vector<int>;

// One total over the rows in idx, with its type kept so that `having` can compare it. Sum over no
// filled value is 0; avg, min and max are then null.
QVariant totalValue(const SectionQuery& q, const TotalSpec& t, const std::vector<Row>& rows, const Indexes& idx)
{
    if (t.column < 0)
        return qlonglong(idx.size());
    const ColumnInfo& ci = q.info[size_t(t.column)];
    // Takes the value of the first row even if it is empty; it does not search for the first
    // filled one.
    if (t.function == QLatin1String("first"))
        return idx.empty() ? QVariant() : rows[size_t(idx.front())].value(t.column);
    qlonglong filled = 0;
    double sum = 0;
    bool integral = true;
    QVariant best;
    for (int i : idx) {
        const QVariant v = rows[size_t(i)].value(t.column);
        // Empty values neither count nor add: 4, NULL and 8 have the sum 12, the count 2 and the
        // average 6. A stored 0 does count.
        if (isEmptyValue(v))
            continue;
        ++filled;
        if (t.function == QLatin1String("sum") || t.function == QLatin1String("avg")) {
            sum += asNumber(v);
            // The sum stays a whole number only if all values added are whole; a text or a
            // floating value makes it a double. Switches count as whole, so their sum is the
            // number of rows where they are set.
            integral = integral && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float && v.typeId() != QMetaType::QString;
        } else if (t.function == QLatin1String("min") || t.function == QLatin1String("max")) {
            // The first filled value starts as the best; an equal value later does not replace it.
            const int r = best.isValid() ? compareValues(v, best) : 0;
            if (!best.isValid() || (t.function == QLatin1String("min") ? r < 0 : r > 0))
                best = v;
        }
    }
    if (t.function == QLatin1String("count"))
        return filled;
    if (t.function == QLatin1String("sum")) {
        if (ci.type == FieldType::Money)
            return db::roundMoney(sum);
        return integral ? QVariant(qlonglong(std::llround(sum))) : QVariant(sum);
    }
    if (t.function == QLatin1String("avg"))
        return filled ? QVariant(sum / double(filled)) : QVariant();
    return best;
}

// Totals, count and any of a set of rows; values() gives the totals for `having`.
struct Totals {
    Data data{km::data::type::object};
    // By the total's name in lower case, as applyHaving() looks it up. Typed values, not the
    // printed text.
    std::map<QString, QVariant> values;
};

// Computes each total of the section for one set of rows, once as the template's text and once as
// a value for `having`.
Totals totalsOf(const SectionQuery& q, const std::vector<Row>& rows, const Indexes& idx)
{
    Totals t;
    for (const TotalSpec& spec : q.totals) {
        const QVariant v = totalValue(q, spec, rows, idx);
        t.values[spec.name.toLower()] = v;
        const QString format = q.formatOf(spec.name);
        // A count over a money field is a number of rows and must not print as "3,00".
        const bool money = spec.column >= 0 && q.info[size_t(spec.column)].type == FieldType::Money && spec.function != QLatin1String("count");
        Data d = format.isEmpty() ? printed(v, money, false) : text(formatValue(v, format));
        // A switch, as `first` may give, stays a bool even if a format is set, so the template can
        // test it.
        if (v.typeId() == QMetaType::Bool)
            d = Data(v.toBool());
        t.data.set(utf8(spec.name), d);
    }
    return t;
}

// Gives the whole section, a group and a cross-tab's row, column or cell the same three names.
// "total" is left out if the section defines no totals. Being set on a row's object, these names
// replace fields that are called the same.
void addCounts(Data& obj, const SectionQuery& q, const std::vector<Row>& rows, const Indexes& idx)
{
    obj.set("count", Data(std::to_string(idx.size())));
    obj.set("any", Data(!idx.empty()));
    if (!q.totals.empty())
        obj.set("total", totalsOf(q, rows, idx).data);
}

// Stores a value into an object without copying it: set() copies, and a list of thousands of
// rows must not be copied per step.
void setMoved(Data& obj, const std::string& name, Data&& value)
{
    // set() stores a small placeholder, and the real value is then moved over it. get() returns a
    // const pointer, but the object behind it is not const, so casting that away is allowed.
    obj.set(name, Data(false));
    *const_cast<Data*>(obj.get(name)) = std::move(value);
}

// The list's vector copies its elements when it grows (their move is not noexcept): room for
// all of them first.
void reserveList(Data& list, size_t n)
{
    const_cast<km::basic_list<std::string>&>(list.list_value()).reserve(n);
}

// The same way as setMoved(), for lists. Call reserveList() first: growing the vector would copy
// the elements already in it.
void pushMoved(Data& list, Data&& value)
{
    list.push_back(Data(false));
    const_cast<Data&>(list.list_value().back()) = std::move(value);
}

const RowPlan& SectionQuery::plan() const
{
    RowPlan& p = rowPlan;
    // A filled tableUsed marks the plan as made; it is not made again. The columns and usedNames
    // must therefore be final before the first row object is built, which is why gatherData() sets
    // the names and drops columns before it reads.
    if (!p.tableUsed.empty() || joined.empty())
        return p;
    for (const TableInfo& t : joined) {
        p.tableName.push_back(utf8(t.name));
        p.tableUsed.push_back(uses(p.tableName.back()));
    }
    std::unordered_set<std::string> bareGiven;
    for (int c = 0; c < sqlColumns(); ++c) {
        const std::string field = utf8(info[size_t(c)].field);
        const size_t table = size_t(columns[size_t(c)].table);
        // The first table that has the field gives the bare name.
        p.bare.push_back(usesBare(field) && bareGiven.insert(field).second);
        // The table's own name is tested first, so a table the template never mentions gets no
        // fields and, through tableUsed, no object either.
        p.inTable.push_back(p.tableUsed[table] && usesInTable(p.tableName[table], field));
        p.field.push_back(field);
    }
    for (size_t c = size_t(sqlColumns()); c < info.size(); ++c)
        if (uses(utf8(info[c].field)))
            p.computed.emplace_back(utf8(info[c].field), c);
    return p;
}

// Lays out a row for the template: fields under their bare name, an object per joined table, and
// the computed values. The computed ones are set last and so replace a stored field of the same
// name, in line with find().
Data rowObject(const SectionQuery& q, const Row& r)
{
    const RowPlan& p = q.plan();
    Data row(km::data::type::object);
    std::vector<Data> perTable;
    perTable.reserve(q.joined.size());
    // An unused table gets an empty placeholder, so that perTable can still be indexed by table
    // number.
    for (size_t t = 0; t < q.joined.size(); ++t)
        perTable.emplace_back(p.tableUsed[t] ? km::data::type::object : km::data::type::invalid);
    for (int c = 0; c < q.sqlColumns(); ++c) {
        const bool bare = p.bare[size_t(c)];
        const bool inTable = p.inTable[size_t(c)];
        if (!bare && !inTable)
            continue; // the template never looks it up
        Data v = cellData(r.value(c), q.info[size_t(c)]);
        // Needed in both places: copied here first, because the value is moved away below.
        if (bare && inTable)
            row.set(p.field[size_t(c)], v);
        if (inTable)
            setMoved(perTable[size_t(q.columns[size_t(c)].table)], p.field[size_t(c)], std::move(v));
        else
            setMoved(row, p.field[size_t(c)], std::move(v));
    }
    for (size_t t = 0; t < q.joined.size(); ++t)
        if (p.tableUsed[t])
            setMoved(row, p.tableName[t], std::move(perTable[t]));
    for (const auto& [name, c] : p.computed)
        setMoved(row, name, cellData(r.value(int(c)), q.info[c]));
    return row;
}

// The row objects of a section, made when first asked for: a template that shows only group
// totals never pays for the rows.
class Objects {
public:
    // Keeps references to the query and the rows, so both must outlive this object and the rows
    // must stay unchanged while it is used. `add` puts further data into a row's object, for the
    // main report its linked sub-reports.
    Objects(const SectionQuery& q, const std::vector<Row>& rows, std::function<void(Data&, const Row&)> add, bool wantRows)
        : m_q(q), m_rows(rows), m_add(std::move(add)), m_data(rows.size()), m_wantRows(wantRows)
    {
    }
    // Builds the object at the first request and keeps it. Use it for a row asked for several
    // times, as the cross-tab does; take() suits a row that is needed once.
    const Data& operator[](size_t i) const
    {
        if (!m_data[i])
            m_data[i] = build(i);
        return *m_data[i];
    }
    bool wantRows() const { return m_wantRows; }
    // A row's object for a list: built afresh unless already kept (a group header's first row),
    // so a list of thousands of rows is neither kept twice nor copied.
    Data take(size_t i) const { return m_data[i] ? *m_data[i] : build(i); }

private:
    // As `add` runs here, a sub-report is queried only for main rows whose object is really built.
    // A template that shows totals alone triggers none of these queries.
    Data build(size_t i) const
    {
        Data d = rowObject(m_q, m_rows[i]);
        if (m_add)
            m_add(d, m_rows[i]);
        return d;
    }

    const SectionQuery& m_q;
    const std::vector<Row>& m_rows;
    std::function<void(Data&, const Row&)> m_add;
    mutable std::vector<std::optional<Data>> m_data; // no object until asked for
    bool m_wantRows;
};

Data listOf(const Objects& objects, const Indexes& idx)
{
    Data list(km::data::type::list);
    // The template names no "rows", so an empty list is enough and the row objects are not built.
    if (!objects.wantRows())
        return list;
    reserveList(list, idx.size());
    int nr = 0;
    for (int i : idx) {
        Data row = objects.take(size_t(i));
        // Numbering starts at 1 in each list, so it restarts within each group.
        row.set("nr", Data(std::to_string(++nr)));
        pushMoved(list, std::move(row));
    }
    return list;
}

// Runs of equal values of a group column within idx.
std::vector<Indexes> runs(const SectionQuery& q, const std::vector<Row>& rows, const Indexes& idx, int column)
{
    // Splits idx wherever the value changes: A A B A gives three runs, not two. One run per value
    // therefore needs rows sorted by this column, which the sort keys ensure for groups that are
    // not asStored. Values are normalised, so NULL and 0 fall into the same run.
    std::vector<Indexes> out;
    for (int i : idx) {
        if (out.empty() || compareValues(q.valueOf(rows[size_t(out.back().front())], column), q.valueOf(rows[size_t(i)], column)) != 0)
            out.emplace_back();
        out.back().push_back(i);
    }
    return out;
}

// Drops the rows of groups that `having` rejects, level by level from the outside in.
Indexes applyHaving(const SectionQuery& q, const std::vector<Row>& rows, const Indexes& idx, size_t level = 0)
{
    // Returns the rows that remain, in their old order. An outer group is judged by all its rows,
    // before inner levels remove any; the totals printed later are computed anew from the rows
    // that remain.
    if (level >= q.groups.size())
        return idx;
    Indexes kept;
    auto having = q.having.find(int(level));
    for (const Indexes& g : runs(q, rows, idx, q.groups[level].column)) {
        if (having != q.having.end()) {
            const Totals t = totalsOf(q, rows, g);
            const Row& first = rows[size_t(g.front())];
            const bool ok = evaluate(having->second, [&](const QString& name) -> QVariant {
                // A total's name goes before "count", and that before a field, which is read from
                // the group's first row. A total named like a field thus hides the field.
                auto it = t.values.find(name.toLower());
                if (it != t.values.end())
                    return it->second;
                if (name.compare(QLatin1String("count"), Qt::CaseInsensitive) == 0)
                    return qlonglong(g.size());
                return q.valueOf(first, q.resolveName(name));
            });
            if (!ok)
                continue;
        }
        const Indexes inner = applyHaving(q, rows, g, level + 1);
        kept.insert(kept.end(), inner.begin(), inner.end());
    }
    return kept;
}

// Builds a table of two fields: "columns" with the headings, and "rows" with their "cells" in the
// order of the columns. It works on whatever rows it is given, so the whole section and each group
// can have a cross-tab of their own.
Data crosstabObject(const SectionQuery& q, const std::vector<Row>& rows, const Objects& objects, const Indexes& idx)
{
    // The different values of one or more columns, sorted. unique() removes only neighbours, so
    // the sort must come first and use the same comparison.
    auto keysOf = [&](std::vector<int> columns) {
        std::vector<QVariant> keys;
        for (int i : idx)
            for (int c : columns)
                keys.push_back(q.valueOf(rows[size_t(i)], c));
        std::stable_sort(keys.begin(), keys.end(), [](const QVariant& a, const QVariant& b) { return compareValues(a, b) < 0; });
        keys.erase(std::unique(keys.begin(), keys.end(), [](const QVariant& a, const QVariant& b) { return compareValues(a, b) == 0; }),
                   keys.end());
        return keys;
    };
    // In square mode both axes share the keys of both fields. Rows with the pairs (A, B) and (C,
    // A) give A, B, C on each axis and nine cells; otherwise the row keys are A, C and the column
    // keys A, B.
    const std::vector<int> both{q.crossRows, q.crossColumns};
    const std::vector<QVariant> rowKeys = q.square ? keysOf(both) : keysOf({q.crossRows});
    const std::vector<QVariant> colKeys = q.square ? rowKeys : keysOf({q.crossColumns});
    // Binary search in the sorted keys. Each value looked up comes from the rows the keys were
    // made of, so it is found and the result is a valid index.
    auto keyIndex = [](const std::vector<QVariant>& keys, const QVariant& v) {
        auto it = std::lower_bound(keys.begin(), keys.end(), v, [](const QVariant& a, const QVariant& b) { return compareValues(a, b) < 0; });
        return int(it - keys.begin());
    };
    std::vector<Indexes> byRow(rowKeys.size()), byCol(colKeys.size());
    std::vector<std::vector<Indexes>> cells(rowKeys.size(), std::vector<Indexes>(colKeys.size()));
    for (int i : idx) {
        const int r = keyIndex(rowKeys, q.valueOf(rows[size_t(i)], q.crossRows));
        const int c = keyIndex(colKeys, q.valueOf(rows[size_t(i)], q.crossColumns));
        byRow[size_t(r)].push_back(i);
        byCol[size_t(c)].push_back(i);
        cells[size_t(r)][size_t(c)].push_back(i);
    }
    // An empty cell must not show the fields of its row through the template's name lookup.
    Data blank(km::data::type::object);
    for (const ColumnInfo& ci : q.info)
        blank.set(utf8(ci.field), Data(false));
    for (const TableInfo& t : q.joined)
        blank.set(utf8(t.name), Data(false));

    // A key with no row of its own in square mode takes its fields from a row of the other axis.
    auto firstOf = [&](const Indexes& own, const QVariant& key, int otherColumn) -> Data {
        // The key's own first row supplies its fields. A copy is returned, since the caller goes
        // on to set "key", "nr" and the counts in it.
        if (!own.empty())
            return objects[size_t(own.front())];
        for (int i : idx)
            if (compareValues(q.valueOf(rows[size_t(i)], otherColumn), key) == 0)
                return objects[size_t(i)];
        return blank;
    };
    auto keyData = [&](const QVariant& key, int column) { return cellData(key, q.info[size_t(column)]); };

    Data columns(km::data::type::list);
    for (size_t c = 0; c < colKeys.size(); ++c) {
        Data col = firstOf(byCol[c], colKeys[c], q.crossRows);
        col.set("key", keyData(colKeys[c], q.crossColumns));
        col.set("nr", Data(std::to_string(c + 1)));
        addCounts(col, q, rows, byCol[c]);
        columns.push_back(col);
    }
    Data rowList(km::data::type::list);
    for (size_t r = 0; r < rowKeys.size(); ++r) {
        Data row = firstOf(byRow[r], rowKeys[r], q.crossColumns);
        row.set("key", keyData(rowKeys[r], q.crossRows));
        row.set("nr", Data(std::to_string(r + 1)));
        addCounts(row, q, rows, byRow[r]);
        Data cellList(km::data::type::list);
        for (size_t c = 0; c < colKeys.size(); ++c) {
            const Indexes& in = cells[r][c];
            // A copy of the kept object: one row can serve as the source of a heading, a row and a
            // cell, each with entries of its own.
            Data cell = in.empty() ? blank : objects[size_t(in.front())];
            cell.set("rows", listOf(objects, in));
            // True where row and column have the same key, such as the diagonal of a square table,
            // so that a template can mark that cell.
            cell.set("same", Data(compareValues(rowKeys[r], colKeys[c]) == 0));
            addCounts(cell, q, rows, in);
            cellList.push_back(cell);
        }
        row.set("cells", cellList);
        rowList.push_back(row);
    }
    Data ct(km::data::type::object);
    ct.set("columns", columns);
    ct.set("rows", rowList);
    return ct;
}

// Builds the groups of one level and calls itself for the level below with the rows of each group.
Data groupList(const SectionQuery& q, const std::vector<Row>& rows, const Objects& objects, const Indexes& idx, size_t level)
{
    Data list(km::data::type::list);
    if (level >= q.groups.size())
        return list;
    const int col = q.groups[level].column;
    const std::vector<Indexes> groups = runs(q, rows, idx, col);
    reserveList(list, groups.size());
    int nr = 0;
    for (const Indexes& g : groups) {
        Data obj = objects.take(size_t(g.front())); // a group header shows the fields of its first row
        // The raw value is printed, not the normalised one: a group of NULL numbers shows an empty
        // key and not 0.
        obj.set("key", cellData(rows[size_t(g.front())].value(col), q.info[size_t(col)]));
        obj.set("nr", Data(std::to_string(++nr)));
        addCounts(obj, q, rows, g);
        setMoved(obj, "rows", listOf(objects, g));
        // Set even on the innermost level, where the list is empty. Without it mustache would look
        // up "groups" in the enclosing group and find the outer list again.
        setMoved(obj, "groups", groupList(q, rows, objects, g, level + 1));
        if (q.crosstab)
            setMoved(obj, "crosstab", crosstabObject(q, rows, objects, g));
        pushMoved(list, std::move(obj));
    }
    return list;
}

// The template's object together with the rows and the order of those kept. gatherData() needs the
// latter two to read a field of the first row shown.
struct Built {
    Data obj;
    std::vector<Row> rows;
    Indexes kept;
};

Built sectionObject(const Source& src, const SectionQuery& q, std::vector<Row> rows,
                    const std::function<void(Data&, const Row&)>& addToRow)
{
    Built b;
    // Computed values must be complete before `having` is checked, as its conditions and totals
    // may use them. Everything below works on the rows that remain here.
    b.kept = applyHaving(q, rows, completeRows(q, rows));
    const Objects objects(q, rows, addToRow, q.wantRows);
    Data& obj = b.obj;
    obj = Data(km::data::type::object);
    // If "rows" is used only inside groups, the list of the whole section stays empty and saves
    // building each row a second time.
    setMoved(obj, "rows", q.wantTopRows ? listOf(objects, b.kept) : Data(km::data::type::list));
    setMoved(obj, "groups", groupList(q, rows, objects, b.kept, 0));
    addCounts(obj, q, rows, b.kept);
    if (q.crosstab)
        obj.set("crosstab", crosstabObject(q, rows, objects, b.kept));
    obj.set("formula", q.formula);
    obj.set("is", q.is);

    Data tables(km::data::type::object);
    // Tables that are not joined are read whole, without conditions, as lists under "tables". Each
    // gets a small query of its own with one table, so that reading, dropping columns and building
    // objects work as for a section.
    for (const TableInfo& t : q.loose) {
        SectionQuery whole;
        whole.usedNames = q.usedNames;
        whole.joined = {t};
        for (int f = 0; f < t.fields.size(); ++f) {
            whole.columns.push_back({0, f});
            QString format = q.formatOf(t.name + QLatin1Char('.') + t.fields[f]);
            if (format.isEmpty())
                format = q.formatOf(t.fields[f]);
            whole.info.push_back(ColumnInfo{t.name, t.fields[f], t.types[size_t(f)], t.guessDates, false, format});
        }
        QStringList cols;
        for (int f = 0; f < t.fields.size(); ++f)
            cols << t.column(f);
        whole.from = t.from();
        whole.select = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), whole.from);
        whole.orderBy = t.order();
        // Has to come after `from` is set, as the shorter SELECT is written from it.
        dropUnreadColumns(whole);
        std::vector<Row> tableRows = readRows(src, whole);
        Indexes all(tableRows.size());
        std::iota(all.begin(), all.end(), 0);
        // Rows wanted regardless of q.wantRows: the template reaches this list by the table's
        // name, not by "rows".
        tables.set(utf8(t.name), listOf(Objects(whole, tableRows, {}, true), all));
    }
    obj.set("tables", tables);
    // Moved only now, because `objects` refers to these rows until the last list has been built.
    b.rows = std::move(rows);
    return b;
}

QString dayName(int day, bool full)
{
    return GermanDayName(day, full);
}

QString monthName(int month, bool full)
{
    return GermanMonthName(month, full);
}

// Fills a pattern run by run, a run being the same letter repeated: "dd.MM.yy" on 5 March 2024
// gives "05.03.24". M is the month and m the minute; H and h both print the 24-hour value. A
// letter whose date or time is invalid is copied as it stands, as is any other character.
QString formatDate(const QDate& d, const QTime& t, const QString& pattern)
{
    QString out;
    for (int i = 0; i < pattern.size();) {
        const QChar ch = pattern[i];
        if (ch == QLatin1Char('\'')) {
            // Text between single quotes is copied unchanged, so letters such as d can be printed.
            // A quote that is not closed takes in the rest of the pattern.
            const int end = pattern.indexOf(QLatin1Char('\''), i + 1);
            out += pattern.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? int(pattern.size()) : end + 1;
            continue;
        }
        int n = 1;
        while (i + n < pattern.size() && pattern[i + n] == ch)
            ++n;
        const char c = ch.toLatin1();
        // One letter prints the plain number, two pad it to two digits, three give the short name
        // and four or more the full one. Months below follow the same rule.
        if (c == 'd' && d.isValid())
            out += n == 1 ? QString::number(d.day()) : n == 2 ? QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')) : dayName(d.dayOfWeek(), n >= 4);
        else if (c == 'M' && d.isValid())
            out += n == 1 ? QString::number(d.month())
                          : n == 2 ? QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0')) : monthName(d.month(), n >= 4);
        else if (c == 'y' && d.isValid())
            out += n <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0')) : QString::number(d.year());
        else if ((c == 'H' || c == 'h') && t.isValid())
            out += n == 1 ? QString::number(t.hour()) : QStringLiteral("%1").arg(t.hour(), 2, 10, QLatin1Char('0'));
        else if (c == 'm' && t.isValid())
            out += n == 1 ? QString::number(t.minute()) : QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
        else
            out += QString(n, ch);
        i += n;
    }
    return out;
}

} // namespace

// Returns -1, 0 or 1 and picks the rule by the types of both sides: dates, times, numbers, a
// number against a text, then texts. Sorting, groups, `having`, cross-tab keys and min/max depend
// on it, so a change here affects all of them together.
int compareValues(const QVariant& a, const QVariant& b)
{
    const bool aDate = a.typeId() == QMetaType::QDate, bDate = b.typeId() == QMetaType::QDate;
    if (aDate || bDate) {
        // One date is enough for this rule; the other side is read as a date too, so a date can be
        // compared with "24.12.2024". An invalid or empty date sorts before a valid one, and two
        // of them are equal.
        const QDate x = asDate(a), y = asDate(b);
        if (!x.isValid() || !y.isValid())
            return int(x.isValid()) - int(y.isValid());
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QTime && b.typeId() == QMetaType::QTime)
        return a.toTime() < b.toTime() ? -1 : (b.toTime() < a.toTime() ? 1 : 0);
    const bool aNum = isNumber(a), bNum = isNumber(b);
    // Beside a number an empty value counts as 0, as in conditionSql(). Two empty values do not
    // come in here; they meet as empty texts below and are equal.
    if ((aNum || isEmptyValue(a)) && (bNum || isEmptyValue(b)) && (aNum || bNum)) {
        const double x = isEmptyValue(a) ? 0 : a.toDouble(), y = isEmptyValue(b) ? 0 : b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (aNum != bNum) {
        // a number against a text: by value when the text is a number
        bool ok = false;
        const double other = asNumber(aNum ? b : a, &ok);
        if (ok) {
            const double x = aNum ? a.toDouble() : other, y = aNum ? other : b.toDouble();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
    }
    const QString x = isEmptyValue(a) ? QString() : (aNum ? displayText(a) : a.toString());
    const QString y = isEmptyValue(b) ? QString() : (bNum ? displayText(b) : b.toString());
    if (x == y)
        return 0; // the rows of one group: no collation needed
    const int r = db::germanCompare(x, y);
    if (r != 0)
        return r < 0 ? -1 : 1;
    // Texts the German order treats as equal are still told apart by their characters, so 0 means
    // identical texts. Groups and cross-tab keys therefore do not merge different spellings.
    const int exact = x.compare(y);
    return exact < 0 ? -1 : (exact > 0 ? 1 : 0);
}

// Prints a value by a pattern. One made of #, 0 and commas with at least one 0 is a number
// pattern, anything else a date or time pattern. With "#,##0.00" 1234.5 becomes "1.234,50", with
// "000" 7 becomes "007". A value that does not suit the pattern is printed as plain text.
QString formatValue(const QVariant& v, const QString& pattern)
{
    if (isEmptyValue(v))
        return {};
    static const QRegularExpression numberRx(QStringLiteral("^([#0,]*)(?:\\.([0#]+))?$"));
    if (auto m = numberRx.match(pattern); m.hasMatch() && pattern.contains(QLatin1Char('0'))) {
        bool ok = false;
        const double d = asNumber(v, &ok);
        if (!ok)
            return v.toString();
        // The places after the point are the decimals, whether written as 0 or #. The pattern uses
        // point and comma in the English way, while the output is German.
        const int decimals = int(m.captured(2).size());
        QLocale l = german();
        if (!m.captured(1).contains(QLatin1Char(',')))
            l.setNumberOptions(QLocale::OmitGroupSeparator);
        QString s = l.toString(d, 'f', decimals);
        // Zeros before the point are the least number of digits. Padding goes in front of the
        // digits after the sign has been taken off, so -7 with "000" gives "-007".
        const int minDigits = int(m.captured(1).count(QLatin1Char('0')));
        const bool negative = s.startsWith(QLatin1Char('-'));
        QString digits = negative ? s.mid(1) : s;
        // End of the whole-number part. Only digits are counted up to it, as grouping dots may
        // stand between them.
        const qsizetype comma = decimals > 0 ? digits.indexOf(QLatin1Char(',')) : digits.size();
        int have = 0;
        for (qsizetype i = 0; i < comma; ++i)
            have += digits[i].isDigit() ? 1 : 0;
        if (have < minDigits)
            digits.prepend(QString(minDigits - have, QLatin1Char('0')));
        else if (minDigits == 0 && comma == 1 && digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1); // "#.00": no leading zero
        // The test on d drops the sign of a negative zero.
        return negative && d != 0 ? QLatin1Char('-') + digits : digits;
    }
    if (v.typeId() == QMetaType::QTime)
        return formatDate(QDate(), v.toTime(), pattern);
    const QDate d = asDate(v);
    if (!d.isValid())
        return v.typeId() == QMetaType::Bool ? displayText(v) : v.toString();
    if (db::isNoDate(d))
        return {};
    return formatDate(d, QTime(), pattern);
}

// Lays the caller's groups over the template's by their number. The result's positions are the
// group levels that `having` refers to.
std::vector<Group> effectiveGroups(const Section& section, const SectionLayout& layout)
{
    std::vector<Group> groups = layout.groups;
    for (const auto& [index, g] : section.groups) {
        if (index < 0)
            continue;
        // Filling up to a higher number leaves entries without a field. They are removed at the
        // end, and later groups move up: with only 0 and 2 given, group 2 becomes level 1.
        if (groups.size() <= size_t(index))
            groups.resize(size_t(index) + 1);
        if (g.field.isEmpty()) // only keep-together: the template's field stays
            groups[size_t(index)].keepTogether = g.keepTogether;
        else
            groups[size_t(index)] = g;
    }
    // A number that neither the template nor the caller gives a field is no group level.
    std::erase_if(groups, [](const Group& g) { return g.field.isEmpty(); });
    return groups;
}

// Plain text of a value without a format: dates and times in German form, numbers without
// grouping, a bool as "1" or "0". fillFormulas() and `unless` compare by this text, so a change
// alters which template branches apply.
QString displayText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return !v.toDate().isValid() || db::isNoDate(v.toDate()) ? QString() : v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm"));
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(v.toDouble(), false);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return v.toString();
    }
}

// Whether any tag of the template names "rows" (also as part of a dotted name).
bool namesRows(const ReportTemplate& tmpl)
{
    // Finds {{rows}}, {{#rows}} and dotted names such as {{#sub1.rows}}. The name must stand as a
    // whole part, so {{arrows}} does not count.
    static const QRegularExpression rx(QStringLiteral("\\{\\{[#^/]?\\s*(?:[^}]*\\.)?rows(?:\\.[^}]*)?\\s*\\}\\}"));
    QString all = tmpl.header + tmpl.body + tmpl.footer;
    for (const PlacedBlock& b : tmpl.placed)
        all += b.html;
    return rx.match(all).hasMatch();
}

// Whether a tag names "rows" other than right inside {{#groups}} (where the group's own list is
// meant): otherwise the whole list need not be built.
bool namesRowsOutsideGroups(const ReportTemplate& tmpl)
{
    // Walks through the tags in order with a stack of open sections. Answering true too often only
    // costs time, while a wrong false would leave the list empty, so unclear cases return true.
    static const QRegularExpression rx(QStringLiteral("\\{\\{\\s*([#^/=]?)\\s*([^}]*?)\\s*\\}\\}"));
    QString all = tmpl.header + tmpl.body + tmpl.footer;
    for (const PlacedBlock& b : tmpl.placed)
        all += b.html;
    std::vector<QString> open;
    for (auto it = rx.globalMatch(all); it.hasNext();) {
        const auto m = it.next();
        const QString kind = m.captured(1);
        QString name = m.captured(2);
        // Takes off the marks of unescaped tags, {{{name}}} and {{&name}}, to get at the name.
        while (name.startsWith(QLatin1Char('{')) || name.startsWith(QLatin1Char('&')))
            name = name.mid(1).trimmed();
        if (kind == QLatin1String("="))
            return true; // other delimiters: no telling
        // A closing tag ends the section opened last; its name is not compared.
        if (kind == QLatin1String("/")) {
            if (!open.empty())
                open.pop_back();
            continue;
        }
        const QStringList parts = name.split(QLatin1Char('.'));
        for (qsizetype i = 0; i < parts.size(); ++i)
            if (parts[i].trimmed() == QLatin1String("rows") &&
                (i > 0 || open.empty() || open.back() != QLatin1String("#groups")))
                return true; // a sub-report's or the whole report's list

        // Kept with its sign, so that "#groups" differs from the inverted "^groups", inside which
        // there is no group whose rows could be meant.
        if (!kind.isEmpty())
            open.push_back(kind + name);
    }
    return false;
}

// The names of the template's tags ("Spieler.Aktiv": parts "Spieler" and "Aktiv", first part
// "Spieler", the pair of both).
std::shared_ptr<const UsedNames> usedNames(const ReportTemplate& tmpl)
{
    auto names = std::make_shared<UsedNames>();
    // The first character of the name may not be "!", which leaves comments out.
    static const QRegularExpression rx(QStringLiteral("\\{\\{\\s*([#^/]?)\\s*([^}!][^}]*?)\\s*\\}\\}"));
    QString all = tmpl.header + tmpl.body + tmpl.footer;
    for (const PlacedBlock& b : tmpl.placed)
        all += b.html;
    for (auto it = rx.globalMatch(all); it.hasNext();) {
        const auto m = it.next();
        QString name = m.captured(2);
        while (name.startsWith(QLatin1Char('{')) || name.startsWith(QLatin1Char('&')))
            name = name.mid(1).trimmed();
        std::vector<std::string> parts;
        for (const QString& part : name.split(QLatin1Char('.')))
            parts.push_back(utf8(part.trimmed()));
        // Neighbours form the pairs: "a.b.c" gives (a, b) and (b, c), so a table's field is
        // recognised behind a leading "sub1" too.
        for (size_t i = 0; i < parts.size(); ++i) {
            names->parts.insert(parts[i]);
            if (i > 0)
                names->pairs.emplace(parts[i - 1], parts[i]);
        }
        names->firsts.insert(parts.front());
        // The last part is the object the section enters: {{#sub1.Spieler}} makes the fields of
        // Spieler reachable by their bare names.
        if (m.captured(1) == QLatin1String("#") || m.captured(1) == QLatin1String("^"))
            names->sections.insert(parts.back());
    }
    return names;
}

// Entry point: gathers the data of a whole report. All sections are prepared before any is read,
// because the sub-reports' links decide which main columns must stay.
Gathered gatherData(const ReportRequest& request, const ReportTemplate& tmpl)
{
    // Declared first and so destroyed last: the statements kept for sub-reports are gone before
    // the attached databases are detached, which SQLite refuses while a statement is still using
    // them.
    Source src;
    const bool wantRows = namesRows(tmpl) || tmpl.labels.present;
    const auto names = usedNames(tmpl);
    SectionQuery mainQuery = prepareSection(src, request.main, tmpl.main, nullptr, QStringLiteral("Hauptbericht"));
    mainQuery.wantRows = wantRows;
    const bool wantTopRows = namesRowsOutsideGroups(tmpl) || tmpl.labels.present;
    mainQuery.wantTopRows = wantTopRows;
    mainQuery.usedNames = names;

    struct Sub {
        int number;
        SectionQuery query;
    };
    std::vector<Sub> subs;
    // A sub-report counts if the request or the template names it; the set merges both and puts
    // the numbers in order.
    std::set<int> numbers;
    for (const auto& [n, s] : request.subreports)
        numbers.insert(n);
    for (const auto& [n, s] : tmpl.subs)
        numbers.insert(n);
    // Stands in for a sub-report that the caller passed nothing for. Static, so the reference
    // taken in the loop stays valid.
    static const Section noSection;
    for (int n : numbers) {
        auto rs = request.subreports.find(n);
        const Section& section = rs == request.subreports.end() ? noSection : rs->second;
        subs.push_back({n, prepareSection(src, section, tmpl.section(n), &mainQuery, QStringLiteral("Unterbericht %1").arg(n))});
        subs.back().query.wantRows = wantRows;
        subs.back().query.wantTopRows = wantTopRows;
        subs.back().query.usedNames = names;
    }

    // The first page's top may come from a field of the first row.
    int firstTopColumn = -1;
    // A name with "@" is a formula value and needs no column. Another name is a field of the main
    // report and is resolved now, while the numbering is still the full one.
    if (!tmpl.firstPageTopName.isEmpty() && !tmpl.firstPageTopName.startsWith(QLatin1Char('@')))
        firstTopColumn = mainQuery.resolve(FieldName{QString(), tmpl.firstPageTopName}, QStringLiteral("first page top"));
    // May contain -1 for "no field"; dropUnreadColumns() passes over it.
    std::vector<int> keep{firstTopColumn};
    for (const Sub& s : subs)
        keep.insert(keep.end(), s.query.linkMainColumns.begin(), s.query.linkMainColumns.end());
    const std::vector<int> mainColumns = dropUnreadColumns(mainQuery, keep);
    // A computed value keeps its place after the SQL columns.
    auto moved = [&](int c) { return c < 0 ? c : size_t(c) < mainColumns.size() ? mainColumns[size_t(c)] : c - int(mainColumns.size()) + mainQuery.sqlColumns(); };
    firstTopColumn = moved(firstTopColumn);
    // Main and sub-report columns are numbered separately: the link's main side follows the main
    // report's map, and then the sub-report drops columns of its own.
    for (Sub& s : subs) {
        for (int& c : s.query.linkMainColumns)
            c = moved(c);
        dropUnreadColumns(s.query);
    }

    // Linked sub-reports belong to each main row; the same link values read the same rows.
    std::vector<std::map<QString, Data>> cache(subs.size());
    // One statement per sub-report, kept across main rows so that only the bound link values
    // change.
    std::vector<QSqlQuery> statements(subs.size());
    auto addSubs = [&](Data& row, const Row& mainRow) {
        for (size_t i = 0; i < subs.size(); ++i) {
            const SectionQuery& sq = subs[i].query;
            // A sub-report without a link does not depend on the row; it is read once and added to
            // the whole report further down.
            if (sq.linkColumns.empty())
                continue;
            QVariantList values;
            QStringList key;
            for (int c : sq.linkMainColumns) {
                // The type is part of the key, so the number 1 and the text "1" do not share a
                // result. A unit separator character stands between the values, so that two link
                // fields do not run together.
                values << mainRow.value(c);
                key << QString::number(mainRow.value(c).typeId()) + QLatin1Char(':') + mainRow.value(c).toString();
            }
            const QString k = key.join(QChar(0x1f));
            auto it = cache[i].find(k);
            if (it == cache[i].end())
                it = cache[i].emplace(k, sectionObject(src, sq, readRows(src, sq, values, &statements[i]), {}).obj).first;
            row.set(utf8(QStringLiteral("sub%1").arg(subs[i].number)), it->second);
        }
    };

    Gathered g;
    // readRows() has taken in all main rows before addSubs runs its first query, so the
    // sub-reports are not read in the middle of the main read.
    Built main = sectionObject(src, mainQuery, readRows(src, mainQuery), addSubs);
    g.all = std::move(main.obj);
    for (const Sub& s : subs)
        if (s.query.linkColumns.empty())
            g.all.set(utf8(QStringLiteral("sub%1").arg(s.number)), sectionObject(src, s.query, readRows(src, s.query), {}).obj);
    g.all.set("title", Data(utf8(request.title)));
    g.all.set("today", Data(utf8(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))));

    // The template's fixed distance holds unless it names a formula value or field, whose value
    // then replaces it.
    g.firstPageTopMm = tmpl.firstPageTopMm;
    if (!tmpl.firstPageTopName.isEmpty()) {
        QVariant v;
        if (tmpl.firstPageTopName.startsWith(QLatin1Char('@'))) {
            v = request.main.formulas.value(tmpl.firstPageTopName.mid(1));
        } else {
            // The first row shown, after conditions, sorting and `having`, not the first one read.
            // Without rows the value stays empty and the distance becomes 0.
            if (!main.kept.empty())
                v = main.rows[size_t(main.kept.front())].value(firstTopColumn);
        }
        bool ok = false;
        const double mmValue = isEmptyValue(v) ? 0 : asNumber(v, &ok);
        // An empty value is allowed and means 0. Otherwise it must be a number from 0 to 1000;
        // text that asNumber() cannot read is rejected through `ok`, not taken for 0.
        if (!isEmptyValue(v) && (!ok || mmValue < 0 || mmValue > 1000))
            throw ReportError(QStringLiteral("Der Abstand \"%1\" für die erste Seite ist keine Zahl von Millimetern: %2")
                                  .arg(tmpl.firstPageTopName, v.toString()));
        g.firstPageTopMm = mmValue;
    }
    return g;
}

// Picks the values that concern the report as a whole, without rows and groups, so this object
// stays small however long the report is. A name that is not set, such as "total" in a report
// without totals, is left out.
Data pageData(const Data& all)
{
    Data page(km::data::type::object);
    for (const char* name : {"title", "today", "formula", "is", "count", "any", "total"})
        if (const Data* v = all.get(name))
            page.set(name, *v);
    return page;
}

} // namespace vnx::report
