/*
 * Creates the missing tables of the master and division folders, seeds new master tables, then
 * runs the upgrade steps. New tables get the current layout; existing ones that are kept only have
 * their indexes synchronised here, and older layouts are left to the upgrades. One field list
 * drives both the settings table's definition and its default row. RegisterCoreTables runs before
 * the creation, and master tables come before division tables, whose upgrades also open the master
 * data.
 */
#include "core/Tables.h"

#include "core/Global.h"
#include "core/IniFields.h"
#include "core/LegacyIni.h"
#include "core/Repairs.h"
#include "core/Upgrades.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"

namespace vnx {

using namespace vnx::db;

const TableDef& iniTableDef()
{
// Takes name, type and size from each list entry; defaultIniRow takes the default kind and value
// from the same entry, so a new setting is entered in one place.
#define VNX_INI_FIELD_DEF(name, type, size, dk, dv, ctx, wo) {#name, FieldType::type, size},
    static const TableDef def{"Ini", {VNX_INI_FIELDS(VNX_INI_FIELD_DEF)}, "", {}};
#undef VNX_INI_FIELD_DEF
    return def;
}

void RegisterCoreTables()
{
    registerTableDef(&iniTableDef(), TableFolder::Master);
}

namespace {

// Pairs fields and values by position. A field the definition knows is converted by toDb, another
// is bound as given; a field beyond the end of the values gets an invalid QVariant.
void insertRow(const QSqlDatabase& db, const TableDef& def, const QStringList& fields, const QVariantList& values)
{
    QStringList cols, marks;
    QVariantList binds;
    for (int i = 0; i < fields.size(); ++i) {
        const FieldDef* f = def.field(fields[i]);
        cols << quoteIdent(fields[i]);
        marks << QStringLiteral("?");
        binds << (f ? toDb(*f, values.value(i)) : values.value(i));
    }
    exec(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(quoteIdent(QString::fromLatin1(def.name)), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
         binds);
}

// Chooses the seeds by table name; a table without a branch here stays empty. Runs inside the
// caller's transaction, together with the creation of the table.
void seedMasterTable(const QSqlDatabase& db, const TableDef& def)
{
    const QString name = QString::fromLatin1(def.name);
    if (name == QLatin1String("Anrede")) {
        const QList<QPair<QString, bool>> rows = {
            {QStringLiteral("Sehr geehrte Damen und Herren"), false}, {QStringLiteral("Sehr geehrter Herr"), true},
            {QStringLiteral("Sehr geehrte Frau"), true},             {QStringLiteral("Werte Sportkameraden"), false},
            {QStringLiteral("Werter Sportkamerad"), true},           {QStringLiteral("Werte Sportkameradin"), true}};
        for (const auto& r : rows)
            insertRow(db, def, {QStringLiteral("Text"), QStringLiteral("Person")}, {r.first, r.second});
    } else if (name == QLatin1String("Anstoss")) {
        for (const char* n : {"A-Junioren", "B-Junioren", "C-Junioren", "D-Junioren", "E-Junioren", "F-Junioren",
                              "Herren", "Frauen", "Mädchen"})
            insertRow(db, def, {QStringLiteral("Bezeichnung")}, {QString::fromUtf8(n)});
    } else if (name == QLatin1String("Ini")) {
        // A first start after the predecessor version takes part of its settings file over.
        QVariantMap row = defaultIniRow();
        TakeOverPredecessorSettings(row);
        insertIniRow(db, row);
    } else if (name == QLatin1String("Rubrik")) {
        insertRow(db, def, {QStringLiteral("Nr"), QStringLiteral("Rubrik")}, {0, QStringLiteral("keine")});
        const QStringList sections = PredecessorSectionNames();
        // value() gives an empty string past the end of the list, so rows 1 to 10 are written even
        // with fewer names; row 1 takes sections[0].
        for (int n = 1; n <= 10; ++n)
            insertRow(db, def, {QStringLiteral("Nr"), QStringLiteral("Rubrik")}, {n, sections.value(n - 1)});
    } else if (name == QLatin1String("Spielart")) {
        insertRow(db, def, {QStringLiteral("Nr"), QStringLiteral("Bezeichnung")}, {0, QString()});
        insertRow(db, def, {QStringLiteral("Nr"), QStringLiteral("Bezeichnung")}, {1, QStringLiteral("Freundschaftsspiel")});
    } else if (name == QLatin1String("Spielklassen")) {
        const char* levels[] = {"keine Angabe", "Kreisklasse", "Kreisliga", "Kreisoberliga", "Bezirksklasse", "Bezirksliga",
                                "Landesliga", "Verbandsliga", "Oberliga", "Regionalliga", "2. Bundesliga", "Bundesliga"};
        // The level is the array index: 3 is Kreisoberliga, 11 is Bundesliga. CreateMasterTables
        // tests for the same 12 rows, so a new level changes both places.
        for (int s = 0; s < 12; ++s)
            insertRow(db, def, {QStringLiteral("Stufe"), QStringLiteral("Bezeichnung")}, {s, QString::fromUtf8(levels[s])});
    } else if (name == QLatin1String("Torart")) {
        for (const char* t : {"rechts", "links", "Kopfball", "Elfmeter", "Freistoß"})
            insertRow(db, def, {QStringLiteral("Torart")}, {QString::fromUtf8(t)});
    } else if (name == QLatin1String("Vereine")) {
        insertRow(db, def, {QStringLiteral("VNr"), QStringLiteral("VereinName"), QStringLiteral("SpielGem")},
                  {QStringLiteral("0"), QStringLiteral("keine Zuordnung"), false});
        CompleteNewRows(db, name, 0);
    } else if (name == QLatin1String("Kreise")) {
        // Clubs without a district point to it; present before any club is stored.
        insertRow(db, def, {QStringLiteral("Nummer"), QStringLiteral("Name")}, {QStringLiteral("0"), QStringLiteral("keine Zuordnung")});
    }
}

} // namespace

// The dk token of each entry selects a macro below: Text, Int and Bool insert a typed value, None
// expands to nothing and leaves the field out.
QVariantMap defaultIniRow()
{
    QVariantMap row;
#define VNX_INI_DEFAULT_None(field, v)
#define VNX_INI_DEFAULT_Text(field, v) row.insert(QStringLiteral(#field), QString::fromUtf8(v));
#define VNX_INI_DEFAULT_Int(field, v) row.insert(QStringLiteral(#field), qint64(v));
#define VNX_INI_DEFAULT_Bool(field, v) row.insert(QStringLiteral(#field), bool(v));
#define VNX_INI_DEFAULT(field, type, size, dk, dv, ctx, wo) VNX_INI_DEFAULT_##dk(field, dv)
    VNX_INI_FIELDS(VNX_INI_DEFAULT)
#undef VNX_INI_DEFAULT
#undef VNX_INI_DEFAULT_None
#undef VNX_INI_DEFAULT_Text
#undef VNX_INI_DEFAULT_Int
#undef VNX_INI_DEFAULT_Bool
    return row;
}

void insertIniRow(const QSqlDatabase& db, const QVariantMap& values)
{
    const QVariantMap row = values.isEmpty() ? defaultIniRow() : values;
    // QMap returns keys and values in the same key order, which lets insertRow match them by
    // index.
    insertRow(db, iniTableDef(), row.keys(), row.values());
}

void CreateMasterTables()
{
    QSqlDatabase db = connection(Global().MasterDataDir);
    Transaction tx(db);
    for (const TableDef* t : masterTables()) {
        const TableDef& def = *t;
        const QString name = QString::fromLatin1(def.name);
        // A table of, say, 11 levels is dropped so that the code below finds it missing and seeds
        // it anew; its rows are not carried over.
        if (name == QLatin1String("Spielklassen") && tableExists(db, name) && rowCount(db, name) < 12)
            dropTable(db, name);
        if (tableExists(db, name)) {
            syncIndexes(db, def);
            continue;
        }
        createTable(db, def);
        seedMasterTable(db, def);
    }
    // UpgradeTo4510 opens its own transaction on the master data, so this one has to end first.
    tx.commit();
    UpgradeTo4510();
}

void CreateDivisionTables()
{
    QSqlDatabase db = connection(Global().DivisionDataDir);
    Transaction tx(db);
    for (const TableDef& def : divisionTables()) {
        const QString name = QString::fromLatin1(def.name);
        if (tableExists(db, name)) {
            syncIndexes(db, def);
            continue;
        }
        createTable(db, def);
    }
    tx.commit();
    AddFairPlayFlags();
    UpgradeTo4520();
    UpgradeTo4530();
    AddUpdateServerField();
}

} // namespace vnx
