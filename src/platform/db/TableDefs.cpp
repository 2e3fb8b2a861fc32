/*
 * Table definitions come from two built-in lists and from one list filled at run time by
 * registerTableDef; the look-ups search all of them by name without regard to case. The rest turns
 * a definition into SQL: createStatements joins the column definitions and the primary key into
 * the CREATE TABLE and adds one statement for each index. Names pass through quoteIdent on their
 * way into SQL.
 */
#include "platform/db/TableDefs.h"

namespace vnx::db {

// The master-data tables of TableDefsData.cpp, without the registered ones.
const std::vector<TableDef>& builtInMasterTables();

// The result points into the fields vector, so it holds only while the definition is alive and its
// fields are unchanged.
const FieldDef* TableDef::field(const QString& fieldName) const
{
    for (const auto& f : fields)
        if (fieldName.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const IndexDef* TableDef::index(const QString& indexName) const
{
    for (const auto& i : indexes)
        if (indexName.compare(QLatin1String(i.name), Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

QStringList TableDef::fieldNames() const
{
    QStringList out;
    for (const auto& f : fields)
        out << QString::fromLatin1(f.name);
    return out;
}

namespace {
struct Registered {
    const TableDef* def;
    TableFolder folder;
};

std::vector<Registered>& extraDefs()
{
    // Built on first use, so a registration made during static initialisation elsewhere already
    // finds the list.
    static std::vector<Registered> defs;
    return defs;
}
} // namespace

void registerTableDef(const TableDef* def, TableFolder folder)
{
    auto& defs = extraDefs();
    // Compared by address, not by name. For a definition already listed the first folder stays,
    // whatever the second call passes.
    for (const auto& d : defs)
        if (d.def == def)
            return;
    defs.push_back({def, folder});
}

std::vector<const TableDef*> masterTables()
{
    std::vector<const TableDef*> out;
    for (const auto& t : builtInMasterTables())
        out.push_back(&t);
    for (const auto& d : extraDefs())
        if (d.folder == TableFolder::Master)
            out.push_back(d.def);
    return out;
}

const TableDef* findTableDef(const QString& tableName)
{
    // Built-in tables are searched first, so a registered definition cannot take the place of a
    // built-in one with the same name.
    for (const auto* list : {&builtInMasterTables(), &divisionTables()})
        for (const auto& t : *list)
            if (tableName.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
                return &t;
    for (const auto& d : extraDefs())
        if (tableName.compare(QLatin1String(d.def->name), Qt::CaseInsensitive) == 0)
            return d.def;
    return nullptr;
}

QString sqlType(FieldType t)
{
    switch (t) {
    case FieldType::Alpha:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::Memo:
        return QStringLiteral("TEXT");
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::Logical:
    case FieldType::AutoInc:
        return QStringLiteral("INTEGER");
    case FieldType::Number:
    case FieldType::Money:
        return QStringLiteral("REAL");
    case FieldType::Blob:
        return QStringLiteral("BLOB");
    }
    // Reached only by a value outside the enum, as the switch names each type.
    return QStringLiteral("TEXT");
}

QString quoteIdent(const QString& name)
{
    QString s = name;
    // A quote inside the name is doubled, as SQL requires: a"b becomes "a""b".
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Index names share one namespace within an SQLite database, so the table name in front keeps
// equal logical names of two tables apart.
QString sqliteIndexName(const TableDef& t, const IndexDef& i)
{
    return QString::fromLatin1(t.name) + QLatin1Char('_') + QString::fromLatin1(i.name);
}

QString columnDefinition(const FieldDef& f)
{
    // SQLite accepts AUTOINCREMENT only in this exact form. It makes the column the rowid and
    // keeps numbers of deleted rows from being given again.
    if (f.type == FieldType::AutoInc)
        return quoteIdent(QString::fromLatin1(f.name)) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    return quoteIdent(QString::fromLatin1(f.name)) + QLatin1Char(' ') + sqlType(f.type);
}

QString createIndexStatement(const TableDef& t, const IndexDef& i, const QString& schema)
{
    // The schema goes before the index name only; SQLite does not allow it on the table after ON.
    const QString prefix = schema.isEmpty() ? QString() : quoteIdent(schema) + QLatin1Char('.');
    QStringList f;
    for (const char* n : i.fields) {
        // Text without regard to case; numbers and dates keep the column's own (binary)
        // collation, or "PlanID = ?" could not use the index.
        const FieldDef* fd = t.field(QLatin1String(n));
        const bool text = fd && (fd->type == FieldType::Alpha || fd->type == FieldType::Memo);
        // NOCASE folds ASCII letters only: "abc" and "ABC" clash in a unique index, "ä" and "Ä" do
        // not.
        f << quoteIdent(QString::fromLatin1(n)) + (text ? QStringLiteral(" COLLATE NOCASE") : QString());
    }
    return QStringLiteral("CREATE %1INDEX %2%3 ON %4 (%5)")
        .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), prefix, quoteIdent(sqliteIndexName(t, i)),
             quoteIdent(QString::fromLatin1(t.name)), f.join(QStringLiteral(", ")));
}

QStringList createStatements(const TableDef& t, const QString& schema)
{
    const QString prefix = schema.isEmpty() ? QString() : quoteIdent(schema) + QLatin1Char('.');
    QStringList cols;
    for (const auto& f : t.fields)
        cols << columnDefinition(f);
    const QString pk = QString::fromLatin1(t.primaryKey);
    if (!pk.isEmpty()) {
        const FieldDef* pf = t.field(pk);
        // An AutoInc key is already declared in its column definition, and SQLite rejects a second
        // primary key. A Short or Long key given here becomes the rowid, since its column type is
        // INTEGER.
        if (pf && pf->type != FieldType::AutoInc)
            cols << QStringLiteral("PRIMARY KEY (%1)").arg(quoteIdent(pk));
    }
    // The table comes first because the index statements need it; run the list in order.
    QStringList out;
    out << QStringLiteral("CREATE TABLE %1%2 (%3)")
               .arg(prefix, quoteIdent(QString::fromLatin1(t.name)), cols.join(QStringLiteral(", ")));
    for (const auto& i : t.indexes)
        out << createIndexStatement(t, i, schema);
    return out;
}

} // namespace vnx::db
