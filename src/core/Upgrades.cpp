/*
 * Brings older master and division tables up to the current layout and fills the fields it adds.
 * Each public step first looks for one guard field; if it is missing, the step opens an
 * UpgradeRun, which attaches the division database to the master connection, applies its changes
 * to both and commits them together. If the guard is present, three of the steps still check the
 * other folder and quietly catch it up, since either folder may come from an older backup. An
 * exception before the commit rolls the run back, so the guard stays missing and the next start
 * tries again.
 */
#include "core/Upgrades.h"

#include "core/Global.h"
#include "core/Routines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"

#include <optional>
#include <utility>
#include <vector>

namespace vnx {

using namespace vnx::db;

namespace {

const QString kTitle = QStringLiteral("Datenbankupdate");
// Schema name under which the division database is attached; statements on division tables are
// qualified with it.
const QString kDivision = QStringLiteral("vnx_upgrade_division");

void announce(const QString& version)
{
    dialogs().warning(QStringLiteral("Die Datenbanken werden für die Programmversion %1 umgestellt !").arg(version), kTitle);
}

void report(const QString& version, MsgKind kind)
{
    dialogs().show(kind, QStringLiteral("Die Datenbanken wurden für die Programmversion %1 umgestellt !").arg(version),
                   Buttons::Ok, Answer::Ok, kTitle);
}

// Decides by table name, ignoring case, which database a statement goes to. A name not among the
// master tables counts as a division table, so a misspelt master table would be looked for in the
// division database.
bool isMasterTable(const QString& table)
{
    for (const TableDef* t : masterTables())
        if (table.compare(QLatin1String(t->name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The master-data connection with the division database attached, inside one transaction.
class UpgradeRun {
public:
    // Attaches before the transaction begins, so that the transaction covers both databases.
    UpgradeRun() : m_db(connection(Global().MasterDataDir))
    {
        attach(m_db, Global().DivisionDataDir, kDivision);
        try {
            m_tx.emplace(m_db);
        } catch (...) {
            // The destructor does not run for an object whose constructor throws, so the attached
            // database has to be released here.
            detach(m_db, kDivision);
            throw;
        }
    }
    ~UpgradeRun()
    {
        // The transaction has to end before the detach, because SQLite does not release a database
        // that an open transaction is using.
        m_tx.reset(); // rolls back unless committed
        // An exception leaving a destructor would end the program, so a failed detach is
        // swallowed.
        try {
            detach(m_db, kDivision);
        } catch (const DbError&) {
            // the connection stays usable with the extra database attached
        }
    }
    UpgradeRun(const UpgradeRun&) = delete;
    UpgradeRun& operator=(const UpgradeRun&) = delete;

    // Without this call the destructor undoes the whole run, so each step calls it last.
    void commit() { m_tx->commit(); }

    // "main" is SQLite's own name for the database a connection was opened on, here the master
    // data.
    QString schema(const QString& table) const { return isMasterTable(table) ? QStringLiteral("main") : kDivision; }
    // The schema-qualified, quoted table name for statements.
    QString t(const QString& table) const { return quoteIdent(schema(table)) + QLatin1Char('.') + quoteIdent(table); }

    bool exists(const QString& table) const { return tableExists(m_db, table, schema(table)); }
    QStringList fields(const QString& table) const { return tableFields(m_db, table, schema(table)); }
    bool has(const QString& table, const QString& field) const { return hasField(m_db, table, field, schema(table)); }
    // The table is there and lacks the field.
    bool lacks(const QString& table, const QString& field) const { return exists(table) && !has(table, field); }

    void add(const QString& table, const FieldDef& f) { addField(m_db, table, f, schema(table)); }
    // Adds a field with its current definition when the table lacks it; true when added.
    bool addMissing(const QString& table, const QString& field)
    {
        // A missing table and a field already present both return false, so callers skip the fill
        // that belongs to the addition. A missing table needs no upgrade: it is created later in
        // the current layout.
        if (!lacks(table, field))
            return false;
        const TableDef* def = findTableDef(table);
        const FieldDef* f = def ? def->field(field) : nullptr;
        // Thrown before the table is touched; the run is then left without a commit and rolls
        // back.
        if (!f)
            throw DbError(QStringLiteral("Das Feld %1 der Tabelle %2 ist nicht definiert.").arg(field, table));
        add(table, *f);
        return true;
    }
    void drop(const QString& table, const QString& field)
    {
        run(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(t(table), quoteIdent(field)));
    }
    QSqlQuery run(const QString& sql, const QVariantList& binds = {}) { return exec(m_db, sql, binds); }

    // "SET field = value WHERE field IS NULL"
    void fillUnset(const QString& table, const QString& field, const QVariant& value)
    {
        // The field name is used twice through %2, and only the value is bound, as SQL cannot bind
        // identifiers.
        run(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NULL").arg(t(table), quoteIdent(field)), {value});
    }
    void fillAll(const QString& table, const QString& field, const QVariant& value)
    {
        run(QStringLiteral("UPDATE %1 SET %2 = ?").arg(t(table), quoteIdent(field)), {value});
    }
    void copyField(const QString& table, const QString& from, const QString& to)
    {
        run(QStringLiteral("UPDATE %1 SET %2 = %3").arg(t(table), quoteIdent(to), quoteIdent(from)));
    }
    // Levels 3 to 10 move up by one, from the top down so that no row moves twice.
    void shiftLevels(const QString& table, const QString& field)
    {
        // Level 10 becomes 11, then 9 becomes 10, down to 3 becoming 4. Counting upward, a row of
        // level 3 would be caught by each pass and end at 11. Levels 0 to 2 keep their numbers,
        // and 3 is left free.
        for (int level = 10; level >= 3; --level)
            run(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(t(table), quoteIdent(field)), {level + 1, level});
    }
    // Re-creates a text field at the end of the table (with its current width), keeping its text.
    void moveFieldLast(const QString& table, const QString& field, const FieldDef& temp)
    {
        // SQLite appends added columns, so the order becomes field, temp, then temp, field, and
        // finally field alone at the end. The text waits in temp while its own column is gone.
        add(table, temp);
        copyField(table, field, QString::fromLatin1(temp.name));
        drop(table, field);
        // Adds the field only because the drop above removed it; without that drop addMissing
        // would return false and the column would keep its place.
        addMissing(table, field);
        copyField(table, QString::fromLatin1(temp.name), field);
        drop(table, QString::fromLatin1(temp.name));
    }

private:
    QSqlDatabase m_db;
    // Optional because the transaction must start after the attach in the constructor body and end
    // before the detach in the destructor.
    std::optional<Transaction> m_tx;
};

// Flags are bound as the integers 1 and 0, since these fills pass their values to the statement
// without toDb.
const QVariant kTrue(1);
const QVariant kFalse(0);

// Fills only when the field was added in this run, so values entered later survive a repeated
// call.
void addFlag(UpgradeRun& u, const QString& table, const QString& field, const QVariant& value)
{
    if (u.addMissing(table, field))
        u.fillUnset(table, field, value);
}

// Like addFlag, but overwrites whatever the new column holds in each row, not just NULL.
void addAndSetEveryRow(UpgradeRun& u, const QString& table, const QString& field, const QVariant& value)
{
    if (u.addMissing(table, field))
        u.fillAll(table, field, value);
}

void upgrade4510Master(UpgradeRun& u)
{
    addFlag(u, QStringLiteral("Ini"), QStringLiteral("StandardStammStart"), 0);
    addAndSetEveryRow(u, QStringLiteral("Ini"), QStringLiteral("SRTageTest"), 28);
    u.addMissing(QStringLiteral("Ini"), QStringLiteral("LogoPfad"));

    const QString schiri = QStringLiteral("Schiri");
    // Must be read before the loop adds Senioren; afterwards it would be false and the levels
    // would not move.
    const bool newGroups = u.lacks(schiri, QStringLiteral("Senioren"));
    for (const char* f : {"Senioren", "Junioren", "Frauen", "Maedchen", "Montag", "Dienstag", "Mittwoch", "Donnerstag",
                          "Freitag", "Samstag", "Sonntag"})
        addFlag(u, schiri, QString::fromLatin1(f), kTrue);
    addFlag(u, schiri, QStringLiteral("Linie1"), QStringLiteral("0"));
    addFlag(u, schiri, QStringLiteral("Linie2"), QStringLiteral("0"));
    // Tied to the missing field so that levels shift once: a second pass would turn a 4 that had
    // been 3 into 5.
    if (newGroups) // the new level 3 "Kreisoberliga"
        u.shiftLevels(schiri, QStringLiteral("SRStufe"));

    addFlag(u, QStringLiteral("Spieler"), QStringLiteral("Geschlecht"), kTrue);
}

void upgrade4510Division(UpgradeRun& u)
{
    const QString plan = QStringLiteral("PlanID");
    // Judged on PlanID itself and not on the master data, so a restored older division folder gets
    // its level shift even when the master folder is already current.
    const bool newGroups = u.lacks(plan, QStringLiteral("Senioren"));
    for (const char* f : {"Senioren", "Junioren", "Frauen", "Maedchen"})
        addFlag(u, plan, QString::fromLatin1(f), kFalse);
    // The copy runs only with the addition, so an EndeText1 edited later is not overwritten.
    if (u.addMissing(plan, QStringLiteral("EndeText1")))
        u.copyField(plan, QStringLiteral("EndeText"), QStringLiteral("EndeText1"));
    if (newGroups)
        u.shiftLevels(plan, QStringLiteral("Spielklasse"));

    const QString termine = QStringLiteral("Termine");
    // DatumBis has just been appended, so an existing Bezeichnung now stands before it and is
    // moved behind it; a missing one is simply appended.
    if (u.addMissing(termine, QStringLiteral("DatumBis"))) {
        if (u.has(termine, QStringLiteral("Bezeichnung")))
            u.moveFieldLast(termine, QStringLiteral("Bezeichnung"), FieldDef{"Bez1", FieldType::Alpha, 40});
        else
            u.addMissing(termine, QStringLiteral("Bezeichnung"));
    }

    const QString urteile = QStringLiteral("Urteile");
    addFlag(u, urteile, QStringLiteral("Spielart"), QStringLiteral("V"));
    addFlag(u, urteile, QStringLiteral("Verein1Stamm"), QStringLiteral("0"));
    addFlag(u, urteile, QStringLiteral("Verein2Stamm"), QStringLiteral("0"));
    // Both results are kept because the new columns are filled from other data further down, and
    // only when they are new.
    const bool newMatchNo = u.addMissing(urteile, QStringLiteral("SpielNrAnzeige"));
    const bool newSeason = u.addMissing(urteile, QStringLiteral("Spielzeit"));

    addFlag(u, QStringLiteral("Bericht"), QStringLiteral("NichtGemeldet"), kFalse);

    if (newSeason) {
        // Neither pointer can be null here: newSeason is true only after addMissing found this
        // same definition.
        const FieldDef* season = findTableDef(urteile)->field(QStringLiteral("Spielzeit"));
        std::vector<std::pair<qint64, QDate>> dated;
        {
            // The rows are collected first and the query closed with its block, so no SELECT is
            // open on the table while the loop below updates it. Rows without a date are left out
            // and keep their season unset.
            QSqlQuery q = u.run(QStringLiteral("SELECT rowid, UDatum FROM %1 WHERE UDatum IS NOT NULL").arg(u.t(urteile)));
            while (q.next())
                dated.emplace_back(q.value(0).toLongLong(), dateFromDb(q.value(1)));
        }
        for (const auto& [rowid, date] : dated)
            if (!isNoDate(date))
                u.run(QStringLiteral("UPDATE %1 SET Spielzeit = ? WHERE rowid = ?").arg(u.t(urteile)),
                      {toDb(*season, SeasonOfDate(date)), rowid});
    }
    // The match plan may not exist yet, because this step runs at the end of the master table
    // creation, before the division tables are created.
    if (newMatchNo && u.exists(QStringLiteral("Spielplan"))) {
        // The displayed number of the first matching match in index order.
        const QString match = QStringLiteral("FROM %1 AS s WHERE s.PlanID = %2.PlanID AND s.SpielNr = %2.SpielNr")
                                  .arg(u.t(QStringLiteral("Spielplan")), quoteIdent(urteile));
        // The lowest rowid decides between several matches. EXISTS leaves rulings without a match
        // untouched, and numbers of 0 or below are not looked up.
        u.run(QStringLiteral("UPDATE %1 SET SpielNrAnzeige = (SELECT s.SpielNrAnzeige %2 ORDER BY s.rowid LIMIT 1) "
                             "WHERE SpielNr > 0 AND PlanID > 0 AND EXISTS (SELECT 1 %2)")
                  .arg(u.t(urteile), match));
    }
}

// True when a division table that exists lacks one of the fields. A division backup restored
// from before an upgrade lacks them although the master data's guard says "done".
bool divisionLacks(std::initializer_list<std::pair<const char*, const char*>> fields)
{
    // Only reads, so a start with current data opens no upgrade transaction. A missing table does
    // not count as lacking a field.
    const QSqlDatabase d = connection(Global().DivisionDataDir);
    for (const auto& [table, field] : fields)
        if (tableExists(d, QString::fromLatin1(table)) && !hasField(d, QString::fromLatin1(table), QString::fromLatin1(field)))
            return true;
    return false;
}

void upgrade4520Master(UpgradeRun& u)
{
    const QString adressen = QStringLiteral("Adressen");
    const QString function = QStringLiteral("AdrFunktion");
    // The function text moves to the end of the table, as in the current layout.
    if (u.exists(adressen)) {
        // Missing: appended. Present but not last: moved. Already last: left alone, so a repeated
        // run changes nothing. constLast() is safe to call since has() proved at least one field.
        if (!u.has(adressen, function))
            u.addMissing(adressen, function);
        else if (u.fields(adressen).constLast().compare(function, Qt::CaseInsensitive) != 0)
            u.moveFieldLast(adressen, function, FieldDef{"AdrFunktion1", FieldType::Alpha, 30});
    }

    if (u.addMissing(QStringLiteral("Vereine"), QStringLiteral("VNameKurz")))
        u.copyField(QStringLiteral("Vereine"), QStringLiteral("VereinName"), QStringLiteral("VNameKurz"));

    const QString spieler = QStringLiteral("Spieler");
    const QVariant noDate = dateToDb(zeroDate());
    addAndSetEveryRow(u, spieler, QStringLiteral("Vertrag"), kFalse);
    addAndSetEveryRow(u, spieler, QStringLiteral("VertragStart"), noDate);
    addAndSetEveryRow(u, spieler, QStringLiteral("VertragEnde"), noDate);
    addAndSetEveryRow(u, spieler, QStringLiteral("VertragSen"), kFalse);
    addAndSetEveryRow(u, spieler, QStringLiteral("VertragJun"), kFalse);

    const QString ini = QStringLiteral("Ini");
    addAndSetEveryRow(u, ini, QStringLiteral("Import_Anschrift"), 0);
    addAndSetEveryRow(u, ini, QStringLiteral("Import_Verein"), kTrue);
    addAndSetEveryRow(u, ini, QStringLiteral("Import_Platz"), kTrue);
    addAndSetEveryRow(u, ini, QStringLiteral("Import_Kreis"), kTrue);
}

// True when a master table that exists lacks one of the fields (an older master folder beside
// current division data).
bool masterLacks(std::initializer_list<std::pair<const char*, const char*>> fields)
{
    const QSqlDatabase m = connection(Global().MasterDataDir);
    for (const auto& [table, field] : fields)
        if (tableExists(m, QString::fromLatin1(table)) && !hasField(m, QString::fromLatin1(table), QString::fromLatin1(field)))
            return true;
    return false;
}

} // namespace

// Schiri.Senioren is the guard. With it present only the division part is checked, without any
// message; otherwise both parts run between an announcement and a report.
void UpgradeTo4510()
{
    if (hasField(connection(Global().MasterDataDir), QStringLiteral("Schiri"), QStringLiteral("Senioren"))) {
        // Silent catch-up of the division part (each step guarded by its own field).
        if (divisionLacks({{"PlanID", "Senioren"}, {"PlanID", "EndeText1"}, {"Termine", "DatumBis"}, {"Urteile", "Spielart"},
                           {"Urteile", "Verein1Stamm"}, {"Urteile", "Verein2Stamm"}, {"Urteile", "SpielNrAnzeige"},
                           {"Urteile", "Spielzeit"}, {"Bericht", "NichtGemeldet"}})) {
            // The list tested above names the division fields this step adds with a fill or copy;
            // a field added to the step belongs in that list too, or the catch-up will not start
            // for it.
            UpgradeRun u;
            upgrade4510Division(u);
            u.commit();
        }
        return;
    }
    const QString version = QStringLiteral("4.5.1.0");
    announce(version);
    {
        // The block ends the run, and with it the attachment, before the report dialog waits for
        // the user.
        UpgradeRun u;
        upgrade4510Master(u);
        upgrade4510Division(u);
        u.commit();
    }
    report(version, MsgKind::Warning);
}

void AddFairPlayFlags()
{
    // Zuschauer answers for all three flags, which are added in one transaction.
    if (hasField(connection(Global().DivisionDataDir), QStringLiteral("Fairverein"), QStringLiteral("Zuschauer")))
        return;
    UpgradeRun u;
    for (const char* f : {"Zuschauer", "NichtAntreten", "Abbruch"})
        addFlag(u, QStringLiteral("Fairverein"), QString::fromLatin1(f), kFalse);
    u.commit();
}

// The guard, Spielplan.Geprueft, lies in the division data although most changes concern the
// master data, so the catch-up branch looks at the master fields instead.
void UpgradeTo4520()
{
    if (hasField(connection(Global().DivisionDataDir), QStringLiteral("Spielplan"), QStringLiteral("Geprueft"))) {
        // Silent catch-up of the master part for an older master folder beside current division data.
        if (masterLacks({{"Adressen", "AdrFunktion"}, {"Vereine", "VNameKurz"}, {"Spieler", "Vertrag"},
                         {"Spieler", "VertragStart"}, {"Spieler", "VertragEnde"}, {"Spieler", "VertragSen"},
                         {"Spieler", "VertragJun"}, {"Ini", "Import_Anschrift"}, {"Ini", "Import_Verein"},
                         {"Ini", "Import_Platz"}, {"Ini", "Import_Kreis"}})) {
            // Each addition in the master step checks its own field, so fields already there keep
            // their values.
            UpgradeRun u;
            upgrade4520Master(u);
            u.commit();
        }
        return;
    }
    const QString version = QStringLiteral("4.5.2.0");
    announce(version);
    {
        UpgradeRun u;
        upgrade4520Master(u);
        addFlag(u, QStringLiteral("Spielplan"), QStringLiteral("Geprueft"), kFalse);
        // An older plan's clubs keep their slots as pairing-key numbers.
        if (u.addMissing(QStringLiteral("StVereine"), QStringLiteral("SchluesselNr")))
            u.copyField(QStringLiteral("StVereine"), QStringLiteral("StaffNr"), QStringLiteral("SchluesselNr"));
        u.addMissing(QStringLiteral("PlanID"), QStringLiteral("Schluesselname"));
        u.commit();
    }
    report(version, MsgKind::Information);
}

void UpgradeTo4530()
{
    // Here the guard lies in the master settings, so the division's Eigentore is tested
    // separately.
    if (hasField(connection(Global().MasterDataDir), QStringLiteral("Ini"), QStringLiteral("Bundesland"))) {
        // Silent catch-up of the division part for a restored older division backup.
        if (divisionLacks({{"Bericht", "Eigentore"}})) {
            UpgradeRun u;
            // The same addition as in the full run below; a change to one belongs in both.
            addAndSetEveryRow(u, QStringLiteral("Bericht"), QStringLiteral("Eigentore"), 0);
            u.commit();
        }
        return;
    }
    const QString version = QStringLiteral("4.5.3.0");
    announce(version);
    {
        UpgradeRun u;
        const QString ini = QStringLiteral("Ini");
        addAndSetEveryRow(u, ini, QStringLiteral("Bundesland"), 9);
        addAndSetEveryRow(u, ini, QStringLiteral("StandardGelbStaffel"), kTrue);
        addAndSetEveryRow(u, ini, QStringLiteral("StandardGelbRotTest"), kTrue);
        addAndSetEveryRow(u, ini, QStringLiteral("StandardGelbRotStaffel"), kTrue);
        addAndSetEveryRow(u, QStringLiteral("Bericht"), QStringLiteral("Eigentore"), 0);
        u.commit();
    }
    report(version, MsgKind::Information);
}

// Runs without messages and leaves the new field unfilled.
void AddUpdateServerField()
{
    if (hasField(connection(Global().MasterDataDir), QStringLiteral("Ini"), QStringLiteral("UpdateServer")))
        return;
    UpgradeRun u;
    u.addMissing(QStringLiteral("Ini"), QStringLiteral("UpdateServer"));
    u.commit();
}

} // namespace vnx
