/*
 * Opens and keeps one named SQLite connection per data folder and runs the SQL of the callers on
 * it. connection() checks the folder, opens the file, probes it and registers the German collation
 * before handing it out. Statements go through exec() or execAgain(), which turn a driver failure
 * into a DbError with German text while the SQL goes to the log. Transaction groups statements and
 * nests by savepoints; the schema helpers open none of their own, so a caller that needs several
 * of them to succeed together must wrap them.
 */
#include "platform/db/Database.h"

#include <QCollator>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <cstring>
#include <sqlite3.h>

namespace vnx::db {

// what() carries the text as UTF-8 bytes, while m_message keeps the QString for display without
// converting back.
DbError::DbError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

const QCollator& germanCollator()
{
    // One collator per thread, so no two threads use the same object at once.
    static thread_local const QCollator coll = [] {
        QCollator c(QLocale(QLocale::German, QLocale::Germany));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        // Digits compare as characters, so "Halle 10" sorts before "Halle 2".
        c.setNumericMode(false);
        return c;
    }();
    return coll;
}

int germanCompare(const QString& a, const QString& b)
{
    return germanCollator().compare(a, b);
}

QString databaseFile(const QString& folder)
{
    // cleanPath() strips a trailing slash, without which fileName() would be empty: "/data/V4/"
    // gives "/data/V4/V4.sqlite".
    QString f = QDir::cleanPath(folder);
    return f + QLatin1Char('/') + QFileInfo(f).fileName() + QStringLiteral(".sqlite");
}

namespace {

QString connectionName(const QString& folder)
{
    // Absolute and cleaned, so different spellings of one folder share a connection.
    // closeAllConnections() finds its connections by the prefix.
    return QStringLiteral("vnx:") + QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// The collator's key of a stored text. Sorting 25,000 players by club compares a few thousand
// distinct names some 400,000 times: each is converted and keyed once.
QCollatorSortKey germanKey(const char* text, int size)
{
    static thread_local QHash<QByteArray, QCollatorSortKey> keys;
    // Wraps SQLite's buffer without copying, which is enough for the look-up; the insert below
    // makes a real copy because the buffer does not outlive the comparison.
    const QByteArray raw = QByteArray::fromRawData(text, size);
    auto it = keys.constFind(raw);
    if (it != keys.constEnd())
        return *it;
    // Bounds the memory by starting afresh. This happens before the insert, so the key returned is
    // never one just cleared.
    if (keys.size() > 50000)
        keys.clear();
    return *keys.insert(QByteArray(text, size), germanCollator().sortKey(QString::fromUtf8(text, size)));
}

int germanCollation(void*, int la, const void* a, int lb, const void* b)
{
    // Sorting a list by club compares the same name thousands of times.
    if (la == lb && std::memcmp(a, b, size_t(la)) == 0)
        return 0;
    const char* ta = static_cast<const char*>(a);
    const char* tb = static_cast<const char*>(b);
    const QCollatorSortKey ka = germanKey(ta, la); // a copy: the next look-up may grow the table
    const int r = ka.compare(germanKey(tb, lb));
    if (r != 0)
        return r < 0 ? -1 : 1;
    // A total order for equal-looking names.
    return QString::fromUtf8(ta, la).compare(QString::fromUtf8(tb, lb));
}

void registerCollation(const QSqlDatabase& db)
{
    // A collation belongs to one open SQLite handle and is gone when it closes, so each opening
    // has to register it again.
    sqlite3* handle = sqliteHandle(db);
    if (!handle)
        throw DbError(QStringLiteral("Kein SQLite-Datenbanktreiber verfügbar."));
    if (sqlite3_create_collation(handle, "DE", SQLITE_UTF8, nullptr, germanCollation) != SQLITE_OK)
        throw DbError(QStringLiteral("Die Sortierfolge DE konnte nicht angemeldet werden."));
}

QString errorText(const QSqlDatabase& db, const QSqlError& e, const QString& sql)
{
    return statementErrorText(db.databaseName(), e.nativeErrorCode().toInt(), e.text(), sql);
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

std::function<bool(const QString&)>& writableTest()
{
    static std::function<bool(const QString&)> test;
    return test;
}

} // namespace

QString statementErrorText(const QString& databaseFile, int sqliteCode, const QString& driverText, const QString& sql)
{
    // The statement is for the developer: it goes to the log, the user reads what happened.
    qWarning().noquote() << "Datenbankfehler" << sqliteCode << "in" << databaseFile << ":" << driverText.trimmed()
                         << "| Anweisung:" << sql;
    const QString file = native(databaseFile);
    // The low byte is the primary code, the upper bits only refine it: 2067, a unique violation,
    // gives 19, SQLITE_CONSTRAINT.
    switch (sqliteCode & 0xff) {
    case SQLITE_READONLY:
        return QStringLiteral("Die Datenbank \"%1\" ist schreibgeschützt. Die Änderung wurde nicht gespeichert.").arg(file);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("Die Datei \"%1\" ist keine Datenbank von VORNIX 4 PLUS oder ist beschädigt.\n\n"
                              "Stellen Sie die Daten aus einer Datensicherung wieder her.")
            .arg(file);
    case SQLITE_FULL:
        return QStringLiteral("Der Datenträger der Datenbank \"%1\" ist voll. Die Änderung wurde nicht gespeichert.").arg(file);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Die Datenbank \"%1\" wird gerade von einem anderen Programm benutzt. Versuchen Sie es später noch einmal.")
            .arg(file);
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
        return QStringLiteral("Auf die Datenbank \"%1\" kann nicht zugegriffen werden (Lese- oder Schreibfehler).").arg(file);
    default:
        break;
    }
    QString detail = driverText.trimmed();
    if (detail.isEmpty())
        detail = QStringLiteral("Unbekannter Datenbankfehler");
    // Handled after the switch because its text needs the driver's detail, which names the rule
    // that was broken.
    if ((sqliteCode & 0xff) == SQLITE_CONSTRAINT)
        return QStringLiteral("Der Datensatz widerspricht einer Regel der Datenbank \"%1\" (z. B. eine Nummer, die es schon "
                              "gibt) und wurde nicht gespeichert.\n\n(%2)")
            .arg(file, detail);
    return QStringLiteral("Datenbankfehler in \"%1\":\n%2").arg(file, detail);
}

void setWritableTest(std::function<bool(const QString& path)> test)
{
    // An empty function switches back to the real file system test.
    writableTest() = std::move(test);
}

bool isWritable(const QString& path)
{
    if (writableTest())
        return writableTest()(path);
    return QFileInfo(path).isWritable();
}

QString folderProblem(const QString& folder)
{
    const QFileInfo dir(QDir::cleanPath(folder));
    if (!dir.isDir()) {
        const QString parent = dir.absolutePath();
        // A missing folder under a write-protected parent gets its own text, since creating it
        // would fail too.
        if (QFileInfo(parent).isDir() && !isWritable(parent))
            return QStringLiteral("Der Datenordner \"%1\" fehlt und kann nicht angelegt werden: der Ordner \"%2\" ist schreibgeschützt.")
                .arg(native(folder), native(parent));
        return QStringLiteral("Der Datenordner \"%1\" existiert nicht.").arg(native(folder));
    }
    const QString file = databaseFile(folder);
    // The folder is tested before the file because SQLite creates its rollback journal beside the
    // database; a writable file in a protected folder still cannot be changed. A database that
    // does not exist yet is no problem here.
    const QString what = !isWritable(dir.absoluteFilePath()) ? QStringLiteral("Der Datenordner \"%1\"").arg(native(folder))
                         : QFileInfo::exists(file) && !isWritable(file) ? QStringLiteral("Die Datenbank \"%1\"").arg(native(file))
                                                                        : QString();
    if (what.isEmpty())
        return {};
    return what + QStringLiteral(" ist schreibgeschützt: VORNIX 4 PLUS kann die Datenbank \"%1\" weder öffnen noch ändern. "
                                 "Heben Sie den Schreibschutz auf und starten Sie das Programm neu.")
                      .arg(native(file));
}

QSqlDatabase connection(const QString& folder)
{
    const QString name = connectionName(folder);
    if (QSqlDatabase::contains(name)) {
        // false keeps Qt from opening the connection by itself, which would bypass the checks and
        // set-up below.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            return db;
    }
    // A name registered by an earlier failed opening is reused; adding it again would replace the
    // connection behind existing handles.
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                    : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    // A write-protected folder is not opened: every window would fail on its first store.
    if (const QString problem = folderProblem(folder); !problem.isEmpty())
        throw DbError(problem);
    db.setDatabaseName(databaseFile(folder));
    // A locked database is retried for up to 5000 ms before the busy error is raised.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        throw DbError(QStringLiteral("Die Datenbank \"%1\" kann nicht geöffnet werden: %2")
                          .arg(QDir::toNativeSeparators(databaseFile(folder)), db.lastError().text()));
    // SQLite opens any file; the first read tells a damaged or foreign file.
    try {
        exec(db, QStringLiteral("PRAGMA schema_version"));
    } catch (const DbError&) {
        // Closed again, or the next call would find it open and return it without the probe and
        // the collation.
        db.close();
        throw;
    }
    registerCollation(db);
    exec(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
    // synchronous holds per connection and has to be set at each opening.
    exec(db, QStringLiteral("PRAGMA synchronous=FULL"));
    return db;
}

void closeConnection(const QString& folder)
{
    const QString name = connectionName(folder);
    if (!QSqlDatabase::contains(name))
        return;
    {
        // The inner block ends this handle before removeDatabase(), which otherwise finds the
        // connection still in use.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void closeAllConnections()
{
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (!name.startsWith(QStringLiteral("vnx:")))
            continue;
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}

QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(db);
    // Forward-only avoids caching rows, so callers can only step on with next(). It has to be set
    // before the statement is prepared.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(errorText(db, q.lastError(), sql));
    // Values bind by position from 0, in the order of the question marks.
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds.at(i));
    if (!q.exec())
        throw DbError(errorText(db, q.lastError(), sql));
    return q;
}

void execAgain(QSqlQuery& q, const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    // Same text means the prepared statement is kept and only its values change, which saves
    // parsing in loops. Other text replaces the caller's query object, so results still open on it
    // are lost.
    if (q.lastQuery() != sql) {
        q = QSqlQuery(db);
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            throw DbError(errorText(db, q.lastError(), sql));
    } else {
        // Ends the previous run so that the statement can be bound and executed again, and gives
        // up its read lock.
        q.finish();
    }
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds.at(i));
    if (!q.exec())
        throw DbError(errorText(db, q.lastError(), sql));
}

QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = exec(db, sql, binds);
    if (q.next())
        return q.value(0);
    // No row gives an invalid QVariant, whose toInt() is 0; callers that must tell a missing row
    // from a stored 0 have to test isValid().
    return {};
}

static QString master(const QString& schema)
{
    return schema.isEmpty() ? QStringLiteral("sqlite_master") : quoteIdent(schema) + QStringLiteral(".sqlite_master");
}

bool tableExists(const QSqlDatabase& db, const QString& table, const QString& schema)
{
    // NOCASE because SQLite ignores case in table names but not when comparing the stored name as
    // text. Views are not counted.
    return scalar(db,
                  QStringLiteral("SELECT COUNT(*) FROM %1 WHERE type='table' AND name=? COLLATE NOCASE").arg(master(schema)),
                  {table})
               .toInt() > 0;
}

QStringList tableFields(const QSqlDatabase& db, const QString& table, const QString& schema)
{
    QStringList out;
    const QString prefix = schema.isEmpty() ? QString() : quoteIdent(schema) + QLatin1Char('.');
    QSqlQuery q = exec(db, QStringLiteral("PRAGMA %1table_info(%2)").arg(prefix, quoteIdent(table)));
    while (q.next())
        out << q.value(1).toString();
    return out;
}

bool hasField(const QSqlDatabase& db, const QString& table, const QString& field, const QString& schema)
{
    return tableFields(db, table, schema).contains(field, Qt::CaseInsensitive);
}

qint64 rowCount(const QSqlDatabase& db, const QString& table, const QString& schema)
{
    const QString prefix = schema.isEmpty() ? QString() : quoteIdent(schema) + QLatin1Char('.');
    return scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(prefix, quoteIdent(table))).toLongLong();
}

void createTable(const QSqlDatabase& db, const TableDef& def, const QString& schema)
{
    // The statements run one by one; if a later one fails, the earlier ones stay unless the
    // caller's transaction undoes them.
    for (const QString& stmt : createStatements(def, schema))
        exec(db, stmt);
}

int syncIndexes(const QSqlDatabase& db, const TableDef& def, const QString& schema)
{
    const QString prefix = schema.isEmpty() ? QString() : quoteIdent(schema) + QLatin1Char('.');
    QHash<QString, QString> stored; // lower-case name -> CREATE text
    {
        // The block ends the query before any index is dropped, since SQLite refuses a DROP while
        // a read is still running on the connection.
        QSqlQuery q = exec(db, QStringLiteral("SELECT name, sql FROM %1 WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE").arg(master(schema)),
                           {QString::fromLatin1(def.name)});
        while (q.next())
            stored.insert(q.value(0).toString().toLower(), q.value(1).toString().simplified());
    }
    int changed = 0;
    for (const IndexDef& i : def.indexes) {
        const QString name = sqliteIndexName(def, i);
        const auto it = stored.constFind(name.toLower());
        // SQLite stores the CREATE text without the schema name, so the comparison text is built
        // without it too; simplified() evens out white space. Equal text leaves the index alone.
        if (it != stored.constEnd() && *it == createIndexStatement(def, i).simplified())
            continue;
        if (it != stored.constEnd())
            exec(db, QStringLiteral("DROP INDEX %1%2").arg(prefix, quoteIdent(name)));
        exec(db, createIndexStatement(def, i, schema));
        // Counts new and rebuilt indexes, so 0 means all were current. Stored indexes that the
        // definition does not list are left in place.
        ++changed;
    }
    return changed;
}

void dropTable(const QSqlDatabase& db, const QString& table, const QString& schema)
{
    const QString prefix = schema.isEmpty() ? QString() : quoteIdent(schema) + QLatin1Char('.');
    exec(db, QStringLiteral("DROP TABLE IF EXISTS %1%2").arg(prefix, quoteIdent(table)));
}

void addField(const QSqlDatabase& db, const QString& table, const FieldDef& f, const QString& schema)
{
    const QString prefix = schema.isEmpty() ? QString() : quoteIdent(schema) + QLatin1Char('.');
    // SQLite puts the column last and accepts NOT NULL only with a default that is not null.
    exec(db, QStringLiteral("ALTER TABLE %1%2 ADD COLUMN %3").arg(prefix, quoteIdent(table), columnDefinition(f)));
}

void attach(const QSqlDatabase& db, const QString& otherFolder, const QString& alias)
{
    connection(otherFolder); // a folder or file that cannot be used is named as such
    // The path is a bound value and needs no escaping; the alias is an identifier and must be
    // quoted. Because of the check above, the other folder also keeps a connection of its own.
    exec(db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteIdent(alias)), {databaseFile(otherFolder)});
}

void detach(const QSqlDatabase& db, const QString& alias)
{
    exec(db, QStringLiteral("DETACH DATABASE %1").arg(quoteIdent(alias)));
}

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    QVariant h = db.driver()->handle();
    // The type name is compared before the cast, because the driver hands out its handle untyped
    // and another driver's would be misread as SQLite's.
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.data());
}

bool inTransaction(const QSqlDatabase& db)
{
    sqlite3* h = sqliteHandle(db);
    // Autocommit is off after BEGIN or SAVEPOINT, whoever issued it, so transactions begun by
    // plain SQL count too.
    return h && sqlite3_get_autocommit(h) == 0;
}

Transaction::Transaction(const QSqlDatabase& db) : m_db(db)
{
    if (inTransaction(m_db)) {
        static int counter = 0;
        // SQLite has no nested BEGIN, so an inner transaction becomes a savepoint; the counter
        // gives each its own name.
        m_savepoint = QStringLiteral("vnx_sp%1").arg(++counter);
        exec(m_db, QStringLiteral("SAVEPOINT ") + m_savepoint);
    } else {
        // IMMEDIATE takes the write lock at once, so a busy database shows here and not halfway
        // through the changes.
        exec(m_db, QStringLiteral("BEGIN IMMEDIATE"));
    }
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open) {
        // Runs the query directly instead of through exec(), whose exception would end the program
        // if thrown from a destructor.
        QSqlQuery q(m_db);
        if (m_savepoint.isEmpty()) {
            q.exec(QStringLiteral("ROLLBACK"));
        } else {
            q.exec(QStringLiteral("ROLLBACK TO ") + m_savepoint);
            // ROLLBACK TO undoes the changes but leaves the savepoint on the stack; RELEASE
            // removes it.
            q.exec(QStringLiteral("RELEASE ") + m_savepoint);
        }
    }
}

void Transaction::commit()
{
    if (!m_open)
        return;
    // Releasing a savepoint only merges its changes into the outer transaction, which can still
    // undo them.
    exec(m_db, m_savepoint.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + m_savepoint);
    // Cleared only after success: if COMMIT throws, the destructor still rolls back.
    m_open = false;
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    // Cleared first, so that the destructor does not try again when the rollback itself throws.
    m_open = false;
    if (m_savepoint.isEmpty()) {
        exec(m_db, QStringLiteral("ROLLBACK"));
    } else {
        exec(m_db, QStringLiteral("ROLLBACK TO ") + m_savepoint);
        exec(m_db, QStringLiteral("RELEASE ") + m_savepoint);
    }
}

} // namespace vnx::db
