/*
 * Checks tables with SQLite's integrity check and replaces a damaged one by a fresh copy of its
 * readable rows. CheckAndRepairAll walks through tableNames, lets CheckTable leave its result in
 * Level, turns that into a status and a suggested action, and hands both to the owner's handler,
 * which may change the action before RebuildTable runs. Level is overwritten by the next check, so
 * it has to be read straight after CheckTable. The rebuild fills a work table, drops the old table
 * and renames the copy, all in one transaction.
 */
#include "backup/TableRepair.h"

#include "platform/db/Database.h"

#include <QDebug>
#include <QFileInfo>
#include <QSet>
#include <limits>
#include <sqlite3.h>

namespace vnx::backup {

using namespace vnx::db;

namespace {

// The connection's own busy timeout (see connection()); a check waits only briefly.
constexpr int kConnectionBusyTimeout = 5000;
constexpr int kCheckBusyTimeout = 250;

// One function object shared by every TableRepair in the process. It is empty until set, so
// callers test it before calling it.
std::function<bool(const QString&)>& rebuildFault()
{
    static std::function<bool(const QString&)> f;
    return f;
}

bool isBusy(int rc)
{
    // Extended result codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff is 5, SQLITE_BUSY.
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// Shortens the wait for one scope and ends it on any exit, a throw included. It restores the
// constant, not the earlier value, so kConnectionBusyTimeout has to match what connection() sets.
struct ShortBusyTimeout {
    explicit ShortBusyTimeout(sqlite3* h)
        : h(h)
    {
        sqlite3_busy_timeout(h, kCheckBusyTimeout);
    }
    ~ShortBusyTimeout() { sqlite3_busy_timeout(h, kConnectionBusyTimeout); }
    sqlite3* h;
};

// Finalizes on scope exit; sqlite3_finalize accepts the null pointer that a failed prepare leaves.
struct Statement {
    ~Statement() { sqlite3_finalize(st); }
    sqlite3_stmt* st = nullptr;
};

QByteArray utf8(const QString& s)
{
    return s.toUtf8();
}

// Copies the old table's rows one by one; a row that cannot be read is skipped by stepping past
// its rowid with a growing gap (a damaged page hides a run of rows).
void copyRowByRow(sqlite3* h, const QString& from, const QString& to, const QString& cols, int colCount)
{
    Statement ins;
    QStringList marks;
    for (int i = 0; i < colCount; ++i)
        marks << QStringLiteral("?");
    // OR IGNORE drops a row that breaks a uniqueness or NOT NULL rule of the new table instead of
    // ending the copy; of two rows with the same key, the one with the lower rowid stays.
    const QByteArray insSql = utf8(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)").arg(quoteIdent(to), cols, marks.join(QLatin1Char(','))));
    if (sqlite3_prepare_v2(h, insSql.constData(), -1, &ins.st, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(h)));
    // NOT INDEXED keeps the read away from the table's indexes, which may be the damaged part. The
    // rowid comes first so that the loop knows where to resume.
    const QByteArray selSql = utf8(QStringLiteral("SELECT rowid, %1 FROM %2 NOT INDEXED WHERE rowid > ? ORDER BY rowid").arg(cols, quoteIdent(from)));
    sqlite3_int64 last = std::numeric_limits<sqlite3_int64>::min();
    sqlite3_int64 gap = 1;
    // Counts failures in a row, since a row that is read sets the count back to 0. After 64 the
    // copy ends with the rows gathered so far.
    for (int failures = 0; failures < 64;) {
        Statement sel;
        if (sqlite3_prepare_v2(h, selSql.constData(), -1, &sel.st, nullptr) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(h)));
        sqlite3_bind_int64(sel.st, 1, last);
        int rc;
        while ((rc = sqlite3_step(sel.st)) == SQLITE_ROW) {
            last = sqlite3_column_int64(sel.st, 0);
            gap = 1;
            failures = 0;
            // Column 0 is the rowid, so the data starts at column 1, which lines up with SQLite's
            // parameters counted from 1.
            for (int i = 0; i < colCount; ++i)
                sqlite3_bind_value(ins.st, i + 1, sqlite3_column_value(sel.st, i + 1));
            if (sqlite3_step(ins.st) != SQLITE_DONE)
                throw DbError(QString::fromUtf8(sqlite3_errmsg(h)));
            sqlite3_reset(ins.st);
        }
        if (rc == SQLITE_DONE)
            return;
        // Nothing has been read yet, so the search starts from 0; from the smallest value the
        // growing gap would spend its tries among negative rowids.
        if (last == std::numeric_limits<sqlite3_int64>::min())
            last = 0;
        // Subtracting from the maximum avoids an overflow in last + gap. No rowid can lie beyond
        // it, so the copy is finished.
        if (last > std::numeric_limits<sqlite3_int64>::max() - gap)
            return;
        // After row 100, repeated failures move last to 101, 103 and 107, so reading resumes at
        // 102, 104 and 108. The next readable row sets the gap back to 1.
        last += gap;
        gap *= 2;
        ++failures;
    }
}

} // namespace

void TableRepair::setRebuildFault(std::function<bool(const QString&)> fault)
{
    rebuildFault() = std::move(fault);
}

QStringList TableRepair::tableNames() const
{
    const QSqlDatabase db = connection(DatabaseName);
    sqlite3* h = sqliteHandle(db);
    QSet<QString> stored;
    bool busy = false;
    {
        ShortBusyTimeout shortWait(h);
        Statement st;
        int rc = sqlite3_prepare_v2(h, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &st.st, nullptr);
        if (rc == SQLITE_OK)
            while ((rc = sqlite3_step(st.st)) == SQLITE_ROW)
                stored.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.st, 0))).toLower());
        // One test covers both calls: a failed prepare keeps its error code, and a complete read
        // ends in SQLITE_DONE. A lock is not an error here, while other codes throw.
        if (rc != SQLITE_DONE) {
            if (!isBusy(rc))
                throw DbError(statementErrorText(databaseFile(DatabaseName), rc, QString::fromUtf8(sqlite3_errmsg(h)), QStringLiteral("sqlite_schema")));
            busy = true;
        }
    }
    // Another program holds the whole database: the folder's defined tables, so that the first
    // one's check reports it in use.
    const bool master = QFileInfo(databaseFile(DatabaseName)).completeBaseName().compare(QLatin1String("Stammdaten"), Qt::CaseInsensitive) == 0;
    QStringList out;
    QSet<QString> seen;
    // While the database is busy the stored names are unknown or incomplete, so they are not
    // consulted. A table defined in both lists is taken once, at its first place and in the
    // definition's spelling.
    auto take = [&](const TableDef& d) {
        const QString name = QString::fromLatin1(d.name);
        if ((busy || stored.contains(name.toLower())) && !seen.contains(name.toLower())) {
            seen.insert(name.toLower());
            out << name;
        }
    };
    // Normally both lists are tried and the stored names filter them. When busy, the file name
    // alone decides which of the two lists applies.
    if (!busy || master)
        for (const TableDef* d : masterTables())
            take(*d);
    if (!busy || !master)
        for (const TableDef& d : divisionTables())
            take(d);
    return out;
}

bool TableRepair::CheckTable(const QString& table)
{
    const QSqlDatabase db = connection(DatabaseName);
    sqlite3* h = sqliteHandle(db);
    ShortBusyTimeout shortWait(h);
    Statement st;
    const QByteArray sql = utf8(QStringLiteral("PRAGMA integrity_check(%1)").arg(quoteIdent(table)));
    int rc = sqlite3_prepare_v2(h, sql.constData(), -1, &st.st, nullptr);
    if (rc != SQLITE_OK) {
        // A damaged schema can stop even the check: that is this table's result, not the run's.
        Level = isBusy(rc) ? 5 : 1;
        qWarning().noquote() << "Tabellenprüfung" << table << ":" << sqlite3_errmsg(h);
        return false;
    }
    QStringList lines;
    while ((rc = sqlite3_step(st.st)) == SQLITE_ROW)
        lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.st, 0)));
    if (rc != SQLITE_DONE) {
        // A lock can also appear while stepping. Any other failure counts as damage, so
        // CheckAndRepairAll will suggest a rebuild.
        Level = isBusy(rc) ? 5 : 1;
        qWarning().noquote() << "Tabellenprüfung" << table << ":" << sqlite3_errmsg(h);
        return false;
    }
    // SQLite answers with the single row "ok" for a sound table and with one row per problem
    // otherwise, so the whole list is compared.
    Level = lines == QStringList{QStringLiteral("ok")} ? 0 : 1;
    if (Level != 0)
        qWarning().noquote() << "Tabellenprüfung" << table << ":" << lines.mid(0, 10).join(QStringLiteral("; "));
    return Level == 0;
}

bool TableRepair::RebuildTable(const QString& table)
{
    const TableDef* def = findTableDef(table);
    if (!def)
        return false;
    try {
        const QSqlDatabase db = connection(DatabaseName);
        sqlite3* h = sqliteHandle(db);
        const QString name = QString::fromLatin1(def->name);
        const QString work = name + QStringLiteral("_Neuaufbau");
        // Copies just the columns that both the definition and the old table have. A column new in
        // the definition gets its default, and one that the definition no longer has is dropped
        // with the old table.
        const QStringList present = tableFields(db, name);
        QStringList cols;
        for (const FieldDef& f : def->fields)
            if (present.contains(QString::fromLatin1(f.name), Qt::CaseInsensitive))
                cols << quoteIdent(QString::fromLatin1(f.name));
        const QString colList = cols.join(QLatin1Char(','));
        const bool autoInc = std::any_of(def->fields.begin(), def->fields.end(), [](const FieldDef& f) { return f.type == FieldType::AutoInc; });

        Transaction t(db);
        dropTable(db, work);
        // The work table from the definition under its own name; its indexes come after the rename.
        TableDef shape = *def;
        // constData() points into workName, so this variable has to live as long as shape is used.
        const QByteArray workName = work.toLatin1();
        shape.name = workName.constData();
        shape.indexes.clear();
        createTable(db, shape);
        // Read before the old table goes, because SQLite removes a table's sqlite_sequence row
        // when the table is dropped.
        QVariant sequence;
        if (autoInc)
            sequence = scalar(db, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {name});
        try {
            // The inner transaction holds the bulk copy alone. On an error it ends uncommitted
            // before the catch block starts, and the slower copy then goes on inside the outer
            // transaction.
            Transaction bulk(db);
            exec(db, QStringLiteral("INSERT OR IGNORE INTO %1 (%2) SELECT %2 FROM %3 NOT INDEXED ORDER BY rowid").arg(quoteIdent(work), colList, quoteIdent(name)));
            bulk.commit();
        } catch (const DbError&) {
            copyRowByRow(h, name, work, colList, int(cols.size()));
        }
        if (rebuildFault() && rebuildFault()(name))
            throw DbError(QStringLiteral("Die Tabelle %1 kann nicht neu geschrieben werden.").arg(name));
        // Dropping the old table frees its name for the rename and its index names for
        // syncIndexes, so these three steps must keep this order.
        dropTable(db, name);
        exec(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteIdent(work), quoteIdent(name)));
        syncIndexes(db, *def);
        // A number handed out once is never handed out again.
        if (sequence.isValid() && !sequence.isNull()) {
            // An empty copy may have no sequence row to update, so one is added first. With an old
            // sequence of 40 and a highest surviving number of 37, MAX gives 40 and the next
            // number is 41.
            exec(db, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ?, 0 WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = ?)"), {name, name});
            exec(db, QStringLiteral("UPDATE sqlite_sequence SET seq = MAX(seq, ?) WHERE name = ?"), {sequence, name});
        }
        t.commit();
        return true;
    } catch (const DbError& e) {
        qWarning().noquote() << "Neuaufbau" << table << ":" << e.message();
        return false;
    }
}

void TableRepair::CheckAndRepairAll()
{
    for (const QString& table : tableNames()) {
        if (BeforeTableCheck)
            BeforeTableCheck(table);
        // The return value is not enough here: false stands for damage as well as for a table in
        // use, and Level tells them apart.
        CheckTable(table);
        CheckStatus status = CheckStatus::OK;
        CheckAction action = CheckAction::GoOn;
        // CheckTable sets 0, 1 or 5; levels 2 to 4 would be handled as damage too.
        if (Level >= 1 && Level <= 4) {
            status = CheckStatus::Damaged;
            action = CheckAction::Rebuild;
        } else if (Level == 5) {
            status = CheckStatus::InUse;
            action = CheckAction::Stop;
        }
        // The handler receives action by reference. GoOn leaves a damaged table alone, Stop ends
        // the run without a rebuild, and Rebuild has an effect on a damaged table only.
        if (OnCheckTable)
            OnCheckTable(table, status, action);
        if (status == CheckStatus::Damaged && action == CheckAction::Rebuild) {
            if (BeforeTableRepair)
                BeforeTableRepair(table);
            const bool ok = RebuildTable(table);
            if (OnRepairTable)
                OnRepairTable(table, ok ? RepairStatus::Repaired : RepairStatus::Failed);
        } else if (action == CheckAction::Stop) {
            break;
        }
    }
}

} // namespace vnx::backup
