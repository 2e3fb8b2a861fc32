#include "platform/report/ReportData.h"

#include "platform/db/Database.h"
#include "platform/db/Values.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTime>
#include <functional>
#include <set>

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
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}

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

// A stored value as the template sees it. guessDates: a text field of a table without a
// definition, whose "yyyy-MM-dd" values are dates stored by the data layer.
Data cell(const QVariant& v, FieldType type, bool guessDates)
{
    if (guessDates && v.typeId() == QMetaType::QString) {
        static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        if (iso.match(v.toString()).hasMatch() && db::dateFromDb(v).isValid())
            type = FieldType::Date;
    }
    switch (type) {
    case FieldType::Logical:
        return Data(!v.isNull() && v.toLongLong() != 0);
    case FieldType::Date: {
        if (v.isNull())
            return Data(false);
        const QDate d = db::dateFromDb(v);
        if (!d.isValid())
            return text(v.toString());
        return db::isNoDate(d) ? Data(false) : text(d.toString(QStringLiteral("dd.MM.yyyy")));
    }
    case FieldType::Time: {
        const QTime t = db::timeFromDb(v);
        return text(t.isValid() ? t.toString(QStringLiteral("HH:mm")) : v.toString());
    }
    case FieldType::Number:
    case FieldType::Money:
        if (v.isNull())
            return Data(false);
        return text(numberText(v.toDouble(), type == FieldType::Money));
    case FieldType::Blob:
        return Data(false);
    default:
        return text(v.toString());
    }
}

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

struct TableInfo {
    QString name;  // in the report
    QString table; // in the database
    QString schema;
    QStringList fields;
    std::vector<FieldType> types;
    bool guessDates = false; // no definition: dates are recognised by their form
    QString keyField; // table order; empty = rowid

    int fieldIndex(const QString& f) const
    {
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].compare(f, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    QString from() const { return db::quoteIdent(schema) + QLatin1Char('.') + db::quoteIdent(table) + QStringLiteral(" AS ") + db::quoteIdent(name); }
    QString column(int i) const { return db::quoteIdent(name) + QLatin1Char('.') + db::quoteIdent(fields[i]); }
    QString order() const
    {
        return db::quoteIdent(name) + QLatin1Char('.') + (keyField.isEmpty() ? QStringLiteral("rowid") : db::quoteIdent(keyField));
    }
};

// One connection for the whole report; tables of other folders are attached for its run.
class Source {
public:
    Source() = default;
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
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

    QString schemaFor(const QString& folder)
    {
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
        static int counter = 0;
        const QString alias = QStringLiteral("vnxreport%1").arg(++counter);
        db::attach(m_db, folder, alias);
        m_attached << alias;
        m_schemas[key] = alias;
        return alias;
    }

    QSqlDatabase database() const { return m_db; }

private:
    QSqlDatabase m_db;
    QString m_main;
    std::map<QString, QString> m_schemas;
    QStringList m_attached;
};

TableInfo describeTable(Source& src, const TableRef& ref, const QString& name, int position)
{
    if (ref.table.isEmpty() || ref.folder.isEmpty())
        throw ReportError(QStringLiteral("Die Tabelle %1 des Berichts ist nicht angegeben.").arg(position));
    TableInfo t;
    t.name = name;
    t.table = ref.table;
    t.schema = src.schemaFor(ref.folder);
    if (!db::tableExists(src.database(), ref.table, t.schema == QLatin1String("main") ? QString() : t.schema))
        throw ReportError(QStringLiteral("Die Tabelle \"%1\" fehlt im Ordner \"%2\".").arg(ref.table, native(ref.folder)));
    QStringList declared;
    QSqlQuery q = db::exec(src.database(), QStringLiteral("PRAGMA %1.table_info(%2)").arg(db::quoteIdent(t.schema), db::quoteIdent(ref.table)));
    while (q.next()) {
        t.fields << q.value(1).toString();
        declared << q.value(2).toString();
    }
    // Scratch tables of several shapes share names ("Temp"): a definition is used only when
    // the table has exactly its fields.
    const db::TableDef* def = db::findTableDef(ref.table);
    if (def && def->fields.size() != size_t(t.fields.size()))
        def = nullptr;
    for (int i = 0; def && i < t.fields.size(); ++i)
        if (!def->field(t.fields[i]))
            def = nullptr;
    for (int i = 0; i < t.fields.size(); ++i)
        t.types.push_back(def ? def->field(t.fields[i])->type : typeFromDeclaration(declared[i]));
    t.guessDates = !def;
    if (def && def->primaryKey[0])
        t.keyField = t.fields[t.fieldIndex(QString::fromLatin1(def->primaryKey))];
    return t;
}

struct Column {
    int table;
    int field;
};

// The query of one section (main report or sub-report) and how its rows are laid out.
struct SectionQuery {
    std::vector<TableInfo> joined; // table 0 and the tables joined to it
    std::vector<TableInfo> loose;  // tables read whole
    std::vector<Column> columns;
    QString select; // SELECT ... FROM ... JOIN ...
    QStringList where;
    QVariantList binds;
    QString orderBy;
    std::vector<int> groupColumns;
    std::vector<QString> linkColumns; // sub-report side of the link
    std::vector<int> linkMainColumns; // main report columns that give the link values
    Data formula{km::data::type::object};
    Data is{km::data::type::object};

    // "Table.Field" -> index into columns; throws when the template or caller named a field
    // that none of the joined tables has.
    int resolve(const FieldName& f, const QString& what) const
    {
        for (size_t c = 0; c < columns.size(); ++c) {
            const TableInfo& t = joined[size_t(columns[c].table)];
            if (!f.table.isEmpty() && t.name.compare(f.table, Qt::CaseInsensitive) != 0)
                continue;
            if (t.fields[columns[c].field].compare(f.field, Qt::CaseInsensitive) == 0)
                return int(c);
        }
        throw ReportError(QStringLiteral("%1: das Feld \"%2\" gibt es in den Tabellen des Berichts nicht.").arg(what, f.toString()));
    }
    QString sqlOf(int column) const { return joined[size_t(columns[size_t(column)].table)].column(columns[size_t(column)].field); }
    FieldType typeOf(int column) const { return joined[size_t(columns[size_t(column)].table)].types[size_t(columns[size_t(column)].field)]; }
};

FieldName parseField(const QString& text)
{
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return {QString(), text.trimmed()};
    return {text.left(dot).trimmed(), text.mid(dot + 1).trimmed()};
}

QString conditionSql(const Condition& c, const SectionQuery& q, QVariantList& binds)
{
    using Op = Condition::Op;
    auto operand = [&] {
        const int col = q.resolve(parseField(c.field()), QStringLiteral("Auswahl"));
        // A blank logical field prints as false, so it is selected as false too.
        if (q.typeOf(col) == FieldType::Logical)
            return QStringLiteral("COALESCE(%1, 0)").arg(q.sqlOf(col));
        return q.sqlOf(col);
    };
    switch (c.op()) {
    case Op::None:
        return QStringLiteral("1");
    case Op::And:
    case Op::Or: {
        QStringList parts;
        for (const Condition& p : c.parts())
            parts << conditionSql(p, q, binds);
        return QLatin1Char('(') + parts.join(c.op() == Op::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    case Op::In: {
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

void fillFormulas(SectionQuery& q, const Section& s)
{
    for (auto it = s.formulas.cbegin(); it != s.formulas.cend(); ++it) {
        const QVariant& v = it.value();
        if (v.typeId() == QMetaType::Bool)
            q.formula.set(utf8(it.key()), Data(v.toBool()));
        else
            q.formula.set(utf8(it.key()), text(displayText(v)));
        Data values(km::data::type::object);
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

SectionQuery prepareSection(Source& src, const Section& s, const SectionLayout& layout, const SectionQuery* mainQuery,
                            const QString& what)
{
    SectionQuery q;
    fillFormulas(q, s);

    std::vector<TableInfo> all;
    for (size_t pos = 0; pos < s.tables.size(); ++pos) {
        if (s.tables[pos].table.isEmpty() && s.tables[pos].folder.isEmpty())
            continue; // a position the caller left out; the first table given leads
        auto named = layout.names.find(int(pos));
        const QString name = named != layout.names.end() ? named->second : s.tables[pos].table;
        for (const TableInfo& other : all)
            if (other.name.compare(name, Qt::CaseInsensitive) == 0)
                throw ReportError(QStringLiteral("%1: der Name \"%2\" steht für zwei Tabellen; die Druckdatei muss sie "
                                                 "mit \"table n:\" unterscheiden.")
                                      .arg(what, name));
        all.push_back(describeTable(src, s.tables[pos], name, int(pos)));
    }
    if (all.empty())
        return q;
    auto findTable = [&](const QString& name) -> int {
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        throw ReportError(QStringLiteral("%1: die Tabelle \"%2\" ist dem Bericht nicht übergeben.").arg(what, name));
    };

    std::vector<bool> isJoined(all.size(), false);
    isJoined[0] = true;
    std::vector<int> order{0};
    QString from = all[0].from();
    for (const JoinLine& j : layout.joins) {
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
            for (const FieldName* f : {&a, &b}) {
                const TableInfo& t = all[size_t(findTable(f->table))];
                const int fi = t.fieldIndex(f->field);
                if (fi < 0)
                    throw ReportError(QStringLiteral("%1: das Feld \"%2\" gibt es nicht.").arg(what, f->toString()));
                sides << t.column(fi);
            }
            on << sides.join(QStringLiteral(" = "));
        }
        from += (j.outer ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" JOIN ")) + all[size_t(added)].from() + QStringLiteral(" ON ") +
                on.join(QStringLiteral(" AND "));
        isJoined[size_t(added)] = true;
        order.push_back(added);
    }
    for (int t : order)
        q.joined.push_back(all[size_t(t)]);
    for (size_t t = 0; t < all.size(); ++t)
        if (!isJoined[t])
            q.loose.push_back(all[t]);

    QStringList cols;
    for (size_t t = 0; t < q.joined.size(); ++t)
        for (int f = 0; f < q.joined[t].fields.size(); ++f) {
            q.columns.push_back({int(t), f});
            cols << q.joined[t].column(f);
        }
    q.select = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), from);

    if (!s.selection.isEmpty())
        q.where << conditionSql(s.selection, q, q.binds);
    for (const FormulaFilter& f : layout.filters) {
        if (!s.formulas.contains(f.formula))
            throw ReportError(QStringLiteral("%1: der Formelwert \"%2\" fehlt.").arg(what, f.formula));
        const QVariant v = s.formulas.value(f.formula);
        if (f.hasUnless && displayText(v) == f.unless)
            continue;
        q.where << q.sqlOf(q.resolve(f.field, what)) + QStringLiteral(" = ?");
        q.binds << bindable(v);
    }

    QStringList orderBy;
    for (const Group& g : effectiveGroups(s, layout)) {
        if (g.field.isEmpty())
            throw ReportError(QStringLiteral("%1: einer Gruppe fehlt das Feld.").arg(what));
        const int c = q.resolve(parseField(g.field), QStringLiteral("Gruppe"));
        q.groupColumns.push_back(c);
        orderBy << q.sqlOf(c) + (isText(q.typeOf(c)) ? QStringLiteral(" COLLATE DE") : QString());
    }
    for (const auto& [index, descending] : s.sortDescending)
        if (index < 0 || size_t(index) >= layout.sort.size())
            throw ReportError(QStringLiteral("%1: die Druckdatei hat kein Sortierfeld %2.").arg(what).arg(index));
    for (size_t i = 0; i < layout.sort.size(); ++i) {
        const SortKey& k = layout.sort[i];
        const int c = q.resolve(k.field, QStringLiteral("Sortierung"));
        auto direction = s.sortDescending.find(int(i));
        const bool descending = direction != s.sortDescending.end() ? direction->second : k.descending;
        orderBy << q.sqlOf(c) + (isText(q.typeOf(c)) ? QStringLiteral(" COLLATE DE") : QString()) +
                       (descending ? QStringLiteral(" DESC") : QString());
    }
    for (const TableInfo& t : q.joined)
        orderBy << t.order();
    q.orderBy = orderBy.join(QStringLiteral(", "));

    if (mainQuery) {
        for (const auto& [subField, mainField] : layout.link) {
            q.linkColumns.push_back(q.sqlOf(q.resolve(subField, what)));
            q.linkMainColumns.push_back(mainQuery->resolve(mainField, what));
        }
    }
    return q;
}

using RawRow = QVariantList;

std::vector<RawRow> readRows(const Source& src, const SectionQuery& q, const QVariantList& linkValues = {})
{
    std::vector<RawRow> rows;
    if (q.joined.empty())
        return rows;
    QStringList where = q.where;
    QVariantList binds = q.binds;
    for (size_t i = 0; i < q.linkColumns.size(); ++i) {
        where << q.linkColumns[i] + QStringLiteral(" = ?");
        binds << linkValues.value(int(i));
    }
    QString sql = q.select;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + q.orderBy;
    QSqlQuery query = db::exec(src.database(), sql, binds);
    const int n = int(q.columns.size());
    while (query.next()) {
        RawRow r;
        r.reserve(n);
        for (int i = 0; i < n; ++i)
            r << query.value(i);
        rows.push_back(std::move(r));
    }
    return rows;
}

Data rowObject(const std::vector<TableInfo>& tables, const std::vector<Column>& columns, const RawRow& raw)
{
    Data row(km::data::type::object);
    std::vector<Data> perTable(tables.size(), Data(km::data::type::object));
    for (size_t c = 0; c < columns.size(); ++c) {
        const TableInfo& t = tables[size_t(columns[c].table)];
        const std::string field = utf8(t.fields[columns[c].field]);
        Data v = cell(raw.value(int(c)), t.types[size_t(columns[c].field)], t.guessDates);
        if (!row.get(field)) // the first table that has the field gives the bare name
            row.set(field, v);
        perTable[size_t(columns[c].table)].set(field, v);
    }
    for (size_t t = 0; t < tables.size(); ++t)
        row.set(utf8(tables[t].name), perTable[t]);
    return row;
}

// Rows [begin, end) grouped on level and the levels below it.
Data groupList(const SectionQuery& q, const std::vector<RawRow>& raw, const std::vector<Data>& rows, size_t begin, size_t end,
               size_t level)
{
    Data list(km::data::type::list);
    if (level >= q.groupColumns.size())
        return list;
    const int col = q.groupColumns[level];
    size_t start = begin;
    while (start < end) {
        size_t stop = start + 1;
        while (stop < end && raw[stop].value(col) == raw[start].value(col))
            ++stop;
        Data g = rows[start]; // a group header shows the fields of its first row
        Data groupRows(km::data::type::list);
        for (size_t i = start; i < stop; ++i)
            groupRows.push_back(rows[i]);
        g.set("key", cell(raw[start].value(col), q.typeOf(col), q.joined[size_t(q.columns[size_t(col)].table)].guessDates));
        g.set("count", Data(std::to_string(stop - start)));
        g.set("rows", groupRows);
        g.set("groups", groupList(q, raw, rows, start, stop, level + 1));
        list.push_back(g);
        start = stop;
    }
    return list;
}

Data sectionObject(const Source& src, const SectionQuery& q, const std::vector<RawRow>& raw,
                   const std::function<void(Data&, const RawRow&)>& addToRow)
{
    std::vector<Data> rows;
    rows.reserve(raw.size());
    for (const RawRow& r : raw) {
        Data row = rowObject(q.joined, q.columns, r);
        if (addToRow)
            addToRow(row, r);
        row.set("zeile", Data(std::to_string(rows.size() + 1))); // the row's line number, from 1
        rows.push_back(std::move(row));
    }
    Data obj(km::data::type::object);
    Data list(km::data::type::list);
    for (const Data& r : rows)
        list.push_back(r);
    obj.set("rows", list);
    obj.set("groups", groupList(q, raw, rows, 0, rows.size(), 0));
    obj.set("count", Data(std::to_string(rows.size())));
    obj.set("formula", q.formula);
    obj.set("is", q.is);

    Data tables(km::data::type::object);
    for (const TableInfo& t : q.loose) {
        SectionQuery whole;
        whole.joined = {t};
        for (int f = 0; f < t.fields.size(); ++f)
            whole.columns.push_back({0, f});
        QStringList cols;
        for (int f = 0; f < t.fields.size(); ++f)
            cols << t.column(f);
        whole.select = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), t.from());
        whole.orderBy = t.order();
        Data tl(km::data::type::list);
        for (const RawRow& r : readRows(src, whole))
            tl.push_back(rowObject(whole.joined, whole.columns, r));
        tables.set(utf8(t.name), tl);
    }
    obj.set("tables", tables);
    return obj;
}

} // namespace

std::vector<Group> effectiveGroups(const Section& section, const SectionLayout& layout)
{
    std::vector<Group> groups = layout.groups;
    for (const auto& [index, g] : section.groups) {
        if (index < 0)
            continue;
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

QString displayText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return db::isNoDate(v.toDate()) ? QString() : v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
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

Data gatherData(const ReportRequest& request, const ReportTemplate& tmpl)
{
    Source src;
    const SectionQuery mainQuery = prepareSection(src, request.main, tmpl.main, nullptr, QStringLiteral("Hauptbericht"));

    struct Sub {
        int number;
        SectionQuery query;
    };
    std::vector<Sub> subs;
    std::set<int> numbers;
    for (const auto& [n, s] : request.subreports)
        numbers.insert(n);
    for (const auto& [n, s] : tmpl.subs)
        numbers.insert(n);
    static const Section noSection;
    for (int n : numbers) {
        auto rs = request.subreports.find(n);
        const Section& section = rs == request.subreports.end() ? noSection : rs->second;
        subs.push_back({n, prepareSection(src, section, tmpl.section(n), &mainQuery, QStringLiteral("Unterbericht %1").arg(n))});
    }

    // Linked sub-reports belong to each main row; the same link values read the same rows.
    std::vector<std::map<QString, Data>> cache(subs.size());
    auto addSubs = [&](Data& row, const RawRow& mainRaw) {
        for (size_t i = 0; i < subs.size(); ++i) {
            const SectionQuery& sq = subs[i].query;
            if (sq.linkColumns.empty())
                continue;
            QVariantList values;
            QStringList key;
            for (int c : sq.linkMainColumns) {
                values << mainRaw.value(c);
                key << QString::number(mainRaw.value(c).typeId()) + QLatin1Char(':') + mainRaw.value(c).toString();
            }
            const QString k = key.join(QChar(0x1f));
            auto it = cache[i].find(k);
            if (it == cache[i].end())
                it = cache[i].emplace(k, sectionObject(src, sq, readRows(src, sq, values), {})).first;
            row.set(utf8(QStringLiteral("sub%1").arg(subs[i].number)), it->second);
        }
    };

    Data top = sectionObject(src, mainQuery, readRows(src, mainQuery), addSubs);
    for (const Sub& s : subs)
        if (s.query.linkColumns.empty())
            top.set(utf8(QStringLiteral("sub%1").arg(s.number)), sectionObject(src, s.query, readRows(src, s.query), {}));
    top.set("title", Data(utf8(request.title)));
    top.set("today", Data(utf8(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))));
    return top;
}

Data pageData(const Data& all)
{
    Data page(km::data::type::object);
    for (const char* name : {"title", "today", "formula", "is", "count"})
        if (const Data* v = all.get(name))
            page.set(name, *v);
    return page;
}

} // namespace vnx::report
