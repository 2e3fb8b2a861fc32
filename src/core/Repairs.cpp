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

struct Unset {
    const char* field;
    QVariant value;
    const char* from = nullptr; // another field of the row that gives the value
};

// Gives every listed field its value where it is NULL; where is an extra condition. One
// statement, so the table is read once. Returns the number of rows changed.
int fillUnset(const QSqlDatabase& db, const QString& table, const std::vector<Unset>& fields, const QString& where = {},
              const QVariantList& whereBinds = {})
{
    QStringList sets, unset;
    QVariantList binds;
    for (const Unset& u : fields) {
        const QString f = quoteIdent(QString::fromLatin1(u.field));
        unset << f + QStringLiteral(" IS NULL");
        if (u.from) {
            sets << QStringLiteral("%1 = IFNULL(%1, %2)").arg(f, quoteIdent(QString::fromLatin1(u.from)));
            continue;
        }
        sets << QStringLiteral("%1 = IFNULL(%1, ?)").arg(f);
        binds << u.value;
    }
    binds += whereBinds;
    QSqlQuery q = exec(db, QStringLiteral("UPDATE %1 SET %2 WHERE (%3)%4")
                               .arg(quoteIdent(table), sets.join(QStringLiteral(", ")), unset.join(QStringLiteral(" OR ")),
                                    where.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(where)),
                       binds);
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
    static const std::vector<std::pair<QString, std::vector<Unset>>> tables = {
        {QStringLiteral("Vereine"), {{"VKreis", QStringLiteral("0")}, {"SpielGem", kFalse}, {"Sortier", QStringLiteral("ZZZ")}}},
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
    for (const auto& [name, fields] : tables)
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return fields;
    return none;
}

// A club reference field unset or empty: the exchange lists and the appointments read "0".
bool isClubReference(const char* field)
{
    const QLatin1String f(field);
    return f == QLatin1String("VKreis") || f == QLatin1String("SRKreis") || f.startsWith(QLatin1String("SRVerein")) ||
           f == QLatin1String("Verein") || f == QLatin1String("AdrVerein") || f == QLatin1String("PlVerein") ||
           f == QLatin1String("VNr");
}

int fillMasterTable(const QSqlDatabase& db, const QString& table)
{
    if (!tableExists(db, table))
        return 0;
    std::vector<Unset> fields;
    for (const Unset& u : masterDefaults(table))
        if (hasField(db, table, QString::fromLatin1(u.field)))
            fields.push_back(u);
    if (fields.empty())
        return 0;
    int changed = fillUnset(db, table, fields);
    // An empty text is NULL as stored by this program; older rows may hold ''.
    for (const Unset& u : fields)
        if (isClubReference(u.field))
            changed += changes(exec(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ''")
                                            .arg(quoteIdent(table), quoteIdent(QString::fromLatin1(u.field))),
                                    {u.value}));
    return changed;
}

QString schemaPrefix(const QString& schema)
{
    return schema.isEmpty() ? QString() : quoteIdent(schema) + QLatin1Char('.');
}

} // namespace

int RepairLevel(const QSqlDatabase& db, const QString& schema)
{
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

void fillFields(Dataset& ds, bool flags)
{
    const TableDef* def = findTableDef(ds.tableName());
    for (const Unset& u : masterDefaults(ds.tableName())) {
        const QString f = QString::fromLatin1(u.field);
        const FieldDef* fd = def ? def->field(f) : nullptr;
        if (!fd || (fd->type == FieldType::Logical) != flags || !ds.hasField(f))
            continue;
        if (flags ? !ds.value(f).isNull() : !ds.text(f).isEmpty())
            continue;
        ds.setValue(f, u.value);
    }
}

} // namespace

void FillUnsetFields(Dataset& ds)
{
    // A yes/no field shows unticked and is stored so: the window's choice stands.
    fillFields(ds, false);
}

void FillNewRecordFlags(Dataset& ds)
{
    fillFields(ds, true);
}

int RepairDivisionNulls()
{
    QSqlDatabase db = connection(Global().DivisionDataDir);
    const QVariant none = noDate();
    Transaction tx(db);
    int changed = 0;
    changed += fillUnset(db, QStringLiteral("PlanID"),
                         {{"Relegation", 0},
                          {"RelegationAbstieg", 0},
                          {"Spielklasse", 0},
                          {"Altersstufe", 0},
                          {"Tordifferenz", kTrue},
                          {"Senioren", kFalse},
                          {"Junioren", kFalse},
                          {"Frauen", kFalse},
                          {"Maedchen", kFalse}});
    changed += fillUnset(db, QStringLiteral("Fairverein"), {{"Zuschauer", kFalse}, {"NichtAntreten", kFalse}, {"Abbruch", kFalse}});
    changed += fillUnset(db, QStringLiteral("Spielplan"),
                         {{"SpielNrAnzeige", {}, "SpielNr"},
                          {"PokalHeim", 0},
                          {"PokalAusw", 0},
                          {"SchiriNr", QStringLiteral("0")},
                          {"Linie1", QStringLiteral("0")},
                          {"Linie2", QStringLiteral("0")},
                          {"Spielart", 0},
                          {"Geprueft", kFalse}});
    // The former text of an abandoned match.
    changed += changes(
        exec(db, QStringLiteral("UPDATE Spielplan SET ErgText = ? WHERE ErgText = ?"), {QStringLiteral("Abbr."), QStringLiteral("abg.")}));
    changed += fillUnset(db, QStringLiteral("Bericht"), {{"Eigentore", 0}, {"NichtGemeldet", kFalse}});
    changed += fillUnset(db, QStringLiteral("StSpieler"),
                         {{"SpielBerFreund", none},
                          {"SperreVon", none},
                          {"SperreBis", none},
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
                          {"SpBerEnde", none}});
    changed += fillUnset(db, QStringLiteral("Urteile"),
                         {{"Spielart", QStringLiteral("V")}, {"Verein1Stamm", QStringLiteral("0")}, {"Verein2Stamm", QStringLiteral("0")}});
    changed += fillUnset(db, QStringLiteral("Anforderung"), {{"Erledigt", kTrue}});
    tx.commit();
    return changed;
}

int RepairMatchReferences()
{
    const QSqlDatabase d = connection(Global().DivisionDataDir);
    Transaction t(d);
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
    changed += changes(exec(db, QStringLiteral("UPDATE Schiri SET SRStufe = 0 WHERE SRStufe = -1")));
    for (const char* table : {"Vereine", "Ini", "Schiri", "Spieler", "Adressen", "Platz", "Vereine2"})
        changed += fillMasterTable(db, QString::fromLatin1(table));
    // Rows left incomplete by editing; an empty text counts as missing, as in the old tables.
    // The comparison takes the name indexes' collation, so that they find the rows.
    const std::pair<const char*, const char*> incomplete[] = {
        {"Schiri", "SRName"}, {"Spieler", "Name"}, {"Vereine", "VereinName"}, {"Platz", "PlBezeichnung"}, {"Kreise", "Name"}};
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
    if (scalar(m, QStringLiteral("SELECT 1 FROM \"Platz\" WHERE \"PlNummer\" = '0' LIMIT 1")).isValid())
        return 0;
    exec(m, QStringLiteral("INSERT INTO \"Platz\" (\"PlNummer\", \"PlBezeichnung\", \"PlVerein\") VALUES ('0', ' ', '0')"));
    return 1;
}

bool RepairOlderData()
{
    const GlobalContext& g = Global();
    bool ran = false;
    const QSqlDatabase m = connection(g.MasterDataDir);
    if (RepairLevel(m) < kRepairLevel) {
        Transaction t(m);
        RepairMasterNulls();
        RepairClubNames();
        SetRepairLevel(m, kRepairLevel);
        t.commit();
        ran = true;
    }
    const QSqlDatabase d = connection(g.DivisionDataDir);
    if (RepairLevel(d) < kRepairLevel) {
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
