/*
 * Fills missing values in rows of the master and division databases, mostly from one list of
 * defaults per table. The lists serve three paths: repairs over whole tables, the completion of
 * rows picked by rowid after an insert or import, and the current record of a Dataset before it is
 * stored. RepairOlderData runs the whole-table repairs while a database's recorded level is below
 * kRepairLevel and raises the level in the same transaction. Functions that open their own
 * Transaction are also called inside one, where theirs is a nested unit. An ImportedRows object
 * has to exist before the import writes, as it notes where the tables end.
 */
#include "core/Repairs.h"

#include "core/Global.h"
#include "core/MainWindowLogic.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/db/TableDefs.h"
#include "platform/db/Values.h"

#include <utility>
#include <vector>

namespace vnx {

using namespace vnx::db;

namespace {

// One field and its default. With from set, value is not used: {"VNameKurz", {}, "VereinName"}
// copies the club's name from the same row.
struct Unset {
    const char* field;
    QVariant value;
    const char* from = nullptr; // another field of the row that gives the value
};

// Gives every listed field its value where it is NULL; where is an extra condition. One
// statement, so the table is read once. Returns the number of rows changed.
int fillUnset(const QSqlDatabase& db, const QString& table, const std::vector<Unset>& fields, const QString& where = {},
              const QVariantList& whereBinds = {}, const QString& schema = {})
{
    // sets gives each field its default through IFNULL, so a value already stored stays. unset
    // joins the NULL tests with OR, so a row is touched as soon as one of the fields is missing,
    // and complete rows are not written at all.
    QStringList sets, unset;
    QVariantList binds;
    for (const Unset& u : fields) {
        const QString f = quoteIdent(QString::fromLatin1(u.field));
        unset << f + QStringLiteral(" IS NULL");
        if (u.from) {
            // The source is another column, so nothing is bound for this field. SQLite reads the
            // right-hand side from the row as it was before the update. Where the source is NULL
            // too, the field stays NULL.
            sets << QStringLiteral("%1 = IFNULL(%1, %2)").arg(f, quoteIdent(QString::fromLatin1(u.from)));
            continue;
        }
        sets << QStringLiteral("%1 = IFNULL(%1, ?)").arg(f);
        binds << u.value;
    }
    // The placeholders of SET stand before those of the condition in the statement, so the binds
    // must follow in the same order.
    binds += whereBinds;
    const QString prefix = schema.isEmpty() ? QString() : quoteIdent(schema) + QLatin1Char('.');
    QSqlQuery q = exec(db, QStringLiteral("UPDATE %1 SET %2 WHERE (%3)%4")
                               .arg(prefix + quoteIdent(table), sets.join(QStringLiteral(", ")), unset.join(QStringLiteral(" OR ")),
                                    where.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(where)),
                       binds);
    // Qt gives -1 when the number of rows is not known; as 0 it cannot lower the caller's sum.
    return qMax(0, q.numRowsAffected());
}

int changes(const QSqlQuery& q)
{
    return qMax(0, q.numRowsAffected());
}

const QVariant kTrue(1);
const QVariant kFalse(0);

QVariant noDate()
{
    return dateToDb(zeroDate());
}

// The master tables' fields that a stored row must have, with their values: the repair fills
// them in older rows, FillUnsetFields in the record a window stores.
const std::vector<Unset>& masterDefaults(const QString& table)
{
    static const std::vector<Unset> none;
    // Built at the first call and kept for the run, so the references handed out stay valid.
    static const std::vector<std::pair<QString, std::vector<Unset>>> tables = {
        {QStringLiteral("Vereine"),
         {{"VKreis", QStringLiteral("0")}, {"SpielGem", kFalse}, {"Sortier", QStringLiteral("ZZZ")}, {"VNameKurz", {}, "VereinName"}}},
        {QStringLiteral("Ini"), {{"LetzteSpNrFreundschaft", 0}}},
        {QStringLiteral("Schiri"),
         {{"SRStufe", 0},
          {"SREhrung", 0},
          {"Senioren", kTrue},
          {"Junioren", kTrue},
          {"Frauen", kTrue},
          {"Maedchen", kTrue},
          {"Montag", kTrue},
          {"Dienstag", kTrue},
          {"Mittwoch", kTrue},
          {"Donnerstag", kTrue},
          {"Freitag", kTrue},
          {"Samstag", kTrue},
          {"Sonntag", kTrue},
          {"SRKreis", QStringLiteral("0")},
          {"SRVerein", QStringLiteral("0")},
          {"SRVerein1", QStringLiteral("0")},
          {"SRVerein2", QStringLiteral("0")},
          {"SRVerein3", QStringLiteral("0")},
          {"SRVerein4", QStringLiteral("0")},
          {"SRVerein5", QStringLiteral("0")}}},
        {QStringLiteral("Spieler"),
         {{"Aktiv", kTrue},
          {"PassOK", kTrue},
          {"Geschlecht", kTrue},
          {"Vertrag", kFalse},
          {"VertragSen", kFalse},
          {"VertragJun", kFalse},
          {"VertragStart", noDate()},
          {"VertragEnde", noDate()},
          {"Verein", QStringLiteral("0")}}},
        {QStringLiteral("Adressen"), {{"AdrVerein", QStringLiteral("0")}}},
        {QStringLiteral("Platz"), {{"PlVerein", QStringLiteral("0")}}},
        {QStringLiteral("Vereine2"), {{"VNr", QStringLiteral("0")}}},
    };
    // SQL table names ignore case, so the search does too. A table not listed gets the empty list,
    // which fillTable takes as nothing to do.
    for (const auto& [name, fields] : tables)
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return fields;
    return none;
}

// Their twin for the division tables: the repair of older rows and every store read them.
const std::vector<Unset>& divisionDefaults(const QString& table)
{
    static const std::vector<Unset> none;
    // Fields left out here are filled by no path. SpielNrAnzeige takes the row's own SpielNr, so a
    // match 12 without a displayed number gets 12.
    static const std::vector<std::pair<QString, std::vector<Unset>>> tables = {
        {QStringLiteral("PlanID"),
         {{"Relegation", 0},
          {"RelegationAbstieg", 0},
          {"Spielklasse", 0},
          {"Altersstufe", 0},
          {"Tordifferenz", kTrue},
          {"Senioren", kFalse},
          {"Junioren", kFalse},
          {"Frauen", kFalse},
          {"Maedchen", kFalse}}},
        {QStringLiteral("Fairverein"), {{"Zuschauer", kFalse}, {"NichtAntreten", kFalse}, {"Abbruch", kFalse}}},
        {QStringLiteral("Spielplan"),
         {{"SpielNrAnzeige", {}, "SpielNr"},
          {"PokalHeim", 0},
          {"PokalAusw", 0},
          {"SchiriNr", QStringLiteral("0")},
          {"Linie1", QStringLiteral("0")},
          {"Linie2", QStringLiteral("0")},
          {"Spielart", 0},
          {"Geprueft", kFalse},
          {"PlatzNr", QStringLiteral("0")}}},
        {QStringLiteral("Bericht"),
         {{"Eigentore", 0},
          {"NichtGemeldet", kFalse},
          // What the match report fills after its player matrix stored rows.
          {"Spielberechtigt", 1},
          {"Rueckennummer", 100},
          {"Eingesetzt", 1},
          {"SpielFuehrer", 0},
          {"Ausgewechselt", 0},
          {"Eingewechselt", 0},
          {"Gelb", 0},
          {"GelbRot", 0},
          {"Rot", 0},
          {"Zeit", 0},
          {"PassFehlt", 0},
          {"BildFehlt", 0},
          {"PassAnforderung", 0},
          {"Tore", 0},
          {"MinAus", 0},
          {"MinEin", 0},
          {"MinRot", 0},
          {"MinGR", 0},
          {"MinVerletzt", 0},
          {"MinutenGespielt", 0},
          {"Vorarbeit", 0}}},
        {QStringLiteral("StSpieler"),
         {{"SpielBerFreund", noDate()},
          {"SperreVon", noDate()},
          {"SperreBis", noDate()},
          {"WarGesperrt", 0},
          {"NochGesperrt", 0},
          {"Einsaetze", 0},
          {"Tore", 0},
          {"Gelb", 0},
          {"GelbRot", 0},
          {"Rot", 0},
          {"Zeit", 0},
          {"Note", 0.0},
          {"Aktiv", kTrue},
          {"SpBerEnde", noDate()}}},
        {QStringLiteral("Urteile"),
         {{"Spielart", QStringLiteral("V")}, {"Verein1Stamm", QStringLiteral("0")}, {"Verein2Stamm", QStringLiteral("0")}}},
        {QStringLiteral("Anforderung"), {{"Erledigt", kTrue}}},
    };
    for (const auto& [name, fields] : tables)
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return fields;
    return none;
}

// A club reference field unset or empty: the exchange lists and the appointments read "0".
bool isClubReference(const char* field)
{
    // These fields also hold district, pitch and referee numbers. The prefix test covers SRVerein
    // and SRVerein1 to SRVerein5, while Verein is compared whole, so that Verein1Stamm is not
    // taken.
    const QLatin1String f(field);
    return f == QLatin1String("VKreis") || f == QLatin1String("SRKreis") || f.startsWith(QLatin1String("SRVerein")) ||
           f == QLatin1String("Verein") || f == QLatin1String("AdrVerein") || f == QLatin1String("PlVerein") ||
           f == QLatin1String("VNr") || f == QLatin1String("PlatzNr") || f == QLatin1String("SchiriNr");
}

const std::vector<Unset>& defaultsOf(const QString& table)
{
    // No table stands in both lists, so the order of the two searches does not matter.
    const std::vector<Unset>& master = masterDefaults(table);
    return master.empty() ? divisionDefaults(table) : master;
}

// Fills the table's unset fields (where: which rows), and club references stored as '' with
// "0": an empty text is NULL as stored by this program; older rows may hold ''.
// A store knows its tables whole (the preparation upgraded them): their definitions tell the
// fields, with no look at the database per row. A repair of older data asks the database.
int fillTable(const QSqlDatabase& db, const QString& table, const std::vector<Unset>& defaults, const QString& where = {},
              const QVariantList& binds = {}, const QString& schema = {}, bool byDefinition = false)
{
    // Where byDefinition is set but the table has no definition, the database is asked after all.
    const TableDef* def = byDefinition ? findTableDef(table) : nullptr;
    // Older data may lack a table; then there is nothing to fill, and this is no error.
    if (!def && !tableExists(db, table, schema))
        return 0;
    std::vector<Unset> fields;
    // One unknown column would make the whole UPDATE fail, so the defaults are first cut down to
    // the fields the table has.
    for (const Unset& u : defaults)
        if (def ? def->field(QString::fromLatin1(u.field)) != nullptr : hasField(db, table, QString::fromLatin1(u.field), schema))
            fields.push_back(u);
    // With no field left, SET and the condition would be empty and the statement invalid.
    if (fields.empty())
        return 0;
    // NULL is filled first in one statement; the loop below then needs one statement per reference
    // field, because IFNULL leaves '' as it is. The result adds up the statements, so a row
    // touched by two of them counts twice.
    int changed = fillUnset(db, table, fields, where, binds, schema);
    const QString prefix = schema.isEmpty() ? QString() : quoteIdent(schema) + QLatin1Char('.');
    for (const Unset& u : fields)
        if (isClubReference(u.field))
            changed += changes(exec(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ''%3")
                                            .arg(prefix + quoteIdent(table), quoteIdent(QString::fromLatin1(u.field)),
                                                 where.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(where)),
                                    QVariantList{u.value} + binds));
    return changed;
}

int fillMasterTable(const QSqlDatabase& db, const QString& table)
{
    return fillTable(db, table, masterDefaults(table));
}

QString schemaPrefix(const QString& schema)
{
    return schema.isEmpty() ? QString() : quoteIdent(schema) + QLatin1Char('.');
}

} // namespace

int RepairLevel(const QSqlDatabase& db, const QString& schema)
{
    // SQLite starts user_version at 0, so a database that never recorded a level counts as not
    // repaired.
    return scalar(db, QStringLiteral("PRAGMA %1user_version").arg(schemaPrefix(schema))).toInt();
}

void SetRepairLevel(const QSqlDatabase& db, int level, const QString& schema)
{
    exec(db, QStringLiteral("PRAGMA %1user_version = %2").arg(schemaPrefix(schema)).arg(level));
}

void MarkForRepair(const QSqlDatabase& db, const QString& schema)
{
    SetRepairLevel(db, 0, schema);
}

namespace {

// One pass over the table's master defaults, taking the yes/no fields when flags is set and the
// other fields when it is not. The two callers thus share the list but never fill each other's
// fields.
void fillFields(Dataset& ds, bool flags)
{
    const TableDef* def = findTableDef(ds.tableName());
    for (const Unset& u : masterDefaults(ds.tableName())) {
        const QString f = QString::fromLatin1(u.field);
        const FieldDef* fd = def ? def->field(f) : nullptr;
        // A field is left out when the table definition does not know it, when it belongs to the
        // other pass, or when the dataset did not select it.
        if (!fd || (fd->type == FieldType::Logical) != flags || !ds.hasField(f))
            continue;
        // A yes/no field counts as unset only when NULL, so a stored "no" stays. For the other
        // fields an empty text is enough, as a cleared input gives.
        if (flags ? !ds.value(f).isNull() : !ds.text(f).isEmpty())
            continue;
        // A copied value comes from the record as it is now, so a club name changed just before
        // also becomes the missing short name.
        ds.setValue(f, u.from ? ds.value(QString::fromLatin1(u.from)) : u.value);
    }
    // No level chosen is the level 0, as the repair gives it.
    if (!flags && ds.hasField(QStringLiteral("SRStufe")) && ds.value(QStringLiteral("SRStufe")).toInt() == -1)
        ds.setValue(QStringLiteral("SRStufe"), 0);
}

} // namespace

void FillUnsetFields(Dataset& ds)
{
    // A yes/no field shows unticked and is stored so: the window's choice stands.
    fillFields(ds, false);
}

void FillNewRecordFlags(Dataset& ds)
{
    // Meant for the moment a record is new: a flag that already has a value is kept, and the
    // user's later ticks are not touched by FillUnsetFields.
    fillFields(ds, true);
}

int RepairDivisionNulls()
{
    // Goes straight to fillUnset, which does not check for tables or fields, so the tables and
    // fields listed for the division must exist by now.
    QSqlDatabase db = connection(Global().DivisionDataDir);
    Transaction tx(db);
    int changed = 0;
    for (const char* table : {"PlanID", "Fairverein", "Spielplan"})
        changed += fillUnset(db, QString::fromLatin1(table), divisionDefaults(QString::fromLatin1(table)));
    // The former text of an abandoned match.
    changed += changes(
        exec(db, QStringLiteral("UPDATE Spielplan SET ErgText = ? WHERE ErgText = ?"), {QStringLiteral("Abbr."), QStringLiteral("abg.")}));
    for (const char* table : {"Bericht", "StSpieler", "Urteile", "Anforderung"})
        changed += fillUnset(db, QString::fromLatin1(table), divisionDefaults(QString::fromLatin1(table)));
    tx.commit();
    return changed;
}

int RepairMatchReferences()
{
    const QSqlDatabase d = connection(Global().DivisionDataDir);
    Transaction t(d);
    // IFNULL catches NULL and '' alike. After RepairDivisionNulls the rows found here are those
    // with '', which its NULL tests pass over.
    int changed = changes(exec(d, QStringLiteral("UPDATE \"Spielplan\" SET \"PlatzNr\" = '0' WHERE IFNULL(\"PlatzNr\", '') = ''")));
    changed += changes(exec(d, QStringLiteral("UPDATE \"Spielplan\" SET \"SchiriNr\" = '0' WHERE IFNULL(\"SchiriNr\", '') = ''")));
    t.commit();
    return changed;
}

int RepairMasterNulls()
{
    QSqlDatabase db = connection(Global().MasterDataDir);
    Transaction tx(db);
    int changed = 0;
    // A level of -1 is not NULL, so the defaults would leave it; it becomes the same 0 that a
    // missing level gets.
    changed += changes(exec(db, QStringLiteral("UPDATE Schiri SET SRStufe = 0 WHERE SRStufe = -1")));
    for (const char* table : {"Vereine", "Ini", "Schiri", "Spieler", "Adressen", "Platz", "Vereine2"})
        changed += fillMasterTable(db, QString::fromLatin1(table));
    // Rows left incomplete by editing; an empty text counts as missing, as in the old tables.
    // The comparison takes the name indexes' collation, so that they find the rows.
    const std::pair<const char*, const char*> incomplete[] = {
        {"Schiri", "SRName"}, {"Spieler", "Name"}, {"Vereine", "VereinName"}, {"Platz", "PlBezeichnung"}, {"Kreise", "Name"}};
    // The defaults do not fill these name fields, so a row without a name is still without one
    // here and is deleted. Kreise has no defaults and takes part in this step alone.
    for (const auto& [table, field] : incomplete)
        changed += changes(exec(db, QStringLiteral("DELETE FROM %1 WHERE %2 IS NULL OR %2 = '' COLLATE NOCASE")
                                        .arg(quoteIdent(QString::fromLatin1(table)), quoteIdent(QString::fromLatin1(field)))));
    tx.commit();
    return changed;
}

int RepairClubNames()
{
    const QSqlDatabase m = connection(Global().MasterDataDir);
    Transaction t(m);
    // In RepairOlderData this follows RepairMasterNulls, which has deleted the clubs without a
    // name, so the name copied here is not empty. What it still finds are short names and sort
    // keys stored as ''.
    int changed = changes(
        exec(m, QStringLiteral("UPDATE \"Vereine\" SET \"VNameKurz\" = \"VereinName\" WHERE COALESCE(\"VNameKurz\", '') = ''")));
    changed += changes(exec(m, QStringLiteral("UPDATE \"Vereine\" SET \"Sortier\" = ? WHERE COALESCE(\"Sortier\", '') = ''"),
                            {QStringLiteral("ZZZ")}));
    t.commit();
    return changed;
}

int AddNoPitchRow()
{
    const QSqlDatabase m = connection(Global().MasterDataDir);
    // The scalar is valid when a row was found, so a second call adds nothing and returns 0.
    if (scalar(m, QStringLiteral("SELECT 1 FROM \"Platz\" WHERE \"PlNummer\" = '0' LIMIT 1")).isValid())
        return 0;
    // The name is one blank, not an empty text, because RepairMasterNulls deletes pitches whose
    // name is ''.
    exec(m, QStringLiteral("INSERT INTO \"Platz\" (\"PlNummer\", \"PlBezeichnung\", \"PlVerein\") VALUES ('0', ' ', '0')"));
    return 1;
}

int AddNoDistrictRow(const QSqlDatabase& db, const QString& schema)
{
    // The default argument is an invalid connection and stands for the master database. An import
    // passes its own connection, so that the row belongs to its transaction.
    const QSqlDatabase m = db.isValid() ? db : connection(Global().MasterDataDir);
    const QString table = schemaPrefix(schema) + QStringLiteral("\"Kreise\"");
    if (scalar(m, QStringLiteral("SELECT 1 FROM %1 WHERE \"Nummer\" = '0' LIMIT 1").arg(table)).isValid())
        return 0;
    exec(m, QStringLiteral("INSERT INTO %1 (\"Nummer\", \"Name\") VALUES ('0', ?)").arg(table), {QStringLiteral("keine Zuordnung")});
    return 1;
}

qint64 LastRowid(const QSqlDatabase& db, const QString& table, const QString& schema)
{
    // MAX over an empty table is NULL and becomes 0, after which CompleteNewRows takes all rows
    // added later. With rows up to rowid 40 it gives 40, and the first new row is 41.
    return scalar(db, QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM %1").arg(schemaPrefix(schema) + quoteIdent(table))).toLongLong();
}

namespace {

// rows is a condition on rowid with exactly one placeholder, and bind is its value; each statement
// below uses the pair again.
int completeRows(const QSqlDatabase& db, const QString& table, const QString& rows, const QVariant& bind, const QString& schema)
{
    int changed = fillTable(db, table, defaultsOf(table), rows, {bind}, schema, true);
    const QString name = schemaPrefix(schema) + quoteIdent(table);
    // The list fills a NULL level but not -1, so the referee level needs the same extra step as in
    // RepairMasterNulls.
    if (table.compare(QLatin1String("Schiri"), Qt::CaseInsensitive) == 0)
        changed += changes(
            exec(db, QStringLiteral("UPDATE %1 SET \"SRStufe\" = 0 WHERE \"SRStufe\" = -1 AND %2").arg(name, rows), {bind}));
    if (table.compare(QLatin1String("Spielplan"), Qt::CaseInsensitive) == 0) {
        // A played match carries its result text (the text resultText gives).
        const QString side = QStringLiteral("CASE WHEN \"%1\" = -7 THEN 'X' ELSE CAST(\"%1\" AS TEXT) END");
        // Goals 3 and 1 give "3 : 1", and -7 and 2 give "X : 2". A text already stored, such as
        // "Abbr.", is kept. Where one side is NULL, the joined text is NULL as well, so no half
        // result is written.
        changed += changes(exec(db,
                                QStringLiteral("UPDATE %1 SET \"ErgText\" = %2 || ' : ' || %3 WHERE %4 "
                                               "AND IFNULL(\"ErgText\", '') = '' AND (\"ToreV1\" >= 0 OR \"ToreV1\" = -7 OR \"ToreV2\" = -7)")
                                    .arg(name, side.arg(QStringLiteral("ToreV1")), side.arg(QStringLiteral("ToreV2")), rows),
                                {bind}));
    }
    return changed;
}

} // namespace

int CompleteNewRows(const QSqlDatabase& db, const QString& table, qint64 afterRowid, const QString& schema)
{
    // Rows with a rowid above afterRowid are taken, so 0 stands for the whole table, as
    // ImportedRows uses it.
    return completeRows(db, table, QStringLiteral("rowid > ?"), afterRowid, schema);
}

int CompleteRow(const QSqlDatabase& db, const QString& table, const QVariant& rowid, const QString& schema)
{
    // Without a rowid there is no row to complete, and the call changes nothing.
    return rowid.isValid() && !rowid.isNull() ? completeRows(db, table, QStringLiteral("rowid = ?"), rowid, schema) : 0;
}

QVariant InsertWholeRow(const QSqlDatabase& db, const QString& table, const QString& insertSql, const QVariantList& binds,
                        const QString& schema)
{
    // Leaving by an exception skips commit, and the inserted row goes with the transaction.
    // insertSql must write into the very table and schema named in the arguments, since
    // CompleteRow looks there for the new rowid.
    Transaction t(db);
    const QVariant rowid = exec(db, insertSql, binds).lastInsertId();
    CompleteRow(db, table, rowid, schema);
    t.commit();
    return rowid;
}

ImportedRows::ImportedRows(const QSqlDatabase& db, const QString& masterSchema, const QString& divisionSchema)
    : m_db(db), m_master(masterSchema), m_division(divisionSchema)
{
    // Read now because the rowids must be those before the import; taken later, the import's own
    // rows would count as old and stay incomplete.
    for (const char* table : {"StSpieler", "Bericht", "Fairverein", "Anforderung"})
        m_appended.emplace_back(QString::fromLatin1(table), LastRowid(db, QString::fromLatin1(table), divisionSchema));
}

int ImportedRows::complete() const
{
    int changed = 0;
    // An import can rewrite a row under its old rowid, which a start value would miss, so these
    // tables are completed from 0.
    for (const char* table : {"Vereine", "Schiri", "Spieler", "Adressen", "Platz", "Vereine2"})
        changed += CompleteNewRows(m_db, QString::fromLatin1(table), 0, m_master);
    // Clubs without a district have just been given "0", and this makes sure that the district
    // exists.
    changed += AddNoDistrictRow(m_db, m_master);
    for (const char* table : {"PlanID", "Spielplan", "Urteile"})
        changed += CompleteNewRows(m_db, QString::fromLatin1(table), 0, m_division);
    // These tables are only appended to, so the rows up to the noted rowid are left alone, which
    // spares reading the old ones again.
    for (const auto& [table, after] : m_appended)
        changed += CompleteNewRows(m_db, table, after, m_division);
    return changed;
}

bool RepairOlderData()
{
    const GlobalContext& g = Global();
    bool ran = false;
    const QSqlDatabase m = connection(g.MasterDataDir);
    // Master and division are repaired in separate transactions, each with its own level. If a
    // step throws, that database keeps its old rows and its old level, and the next call tries
    // again; a master repair already committed stays.
    if (RepairLevel(m) < kRepairLevel) {
        Transaction t(m);
        RepairMasterNulls();
        RepairClubNames();
        AddNoDistrictRow(m);
        SetRepairLevel(m, kRepairLevel);
        t.commit();
        ran = true;
    }
    const QSqlDatabase d = connection(g.DivisionDataDir);
    if (RepairLevel(d) < kRepairLevel) {
        // The functions called here open their own Transaction inside this one, so their commits
        // become final only with t.commit(), together with the level.
        Transaction t(d);
        RepairDivisionNulls();
        RepairMatchReferences();
        repairResultTexts();
        SetRepairLevel(d, kRepairLevel);
        t.commit();
        ran = true;
    }
    return ran;
}

} // namespace vnx
