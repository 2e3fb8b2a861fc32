/*
 * Looks at SQLite through the raw handle beneath a Qt connection. StatementsOf collects statement
 * texts while a callback runs; TableScans reads the plan of a statement without running it.
 */
#include "common/QueryPlan.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vnx::test {

namespace {

int traceStatement(unsigned, void* ctx, void* p, void*)
{
    static_cast<QStringList*>(ctx)->append(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(p))));
    return 0;
}

} // namespace

QStringList StatementsOf(const QSqlDatabase& db, const std::function<void()>& work)
{
    QStringList statements;
    sqlite3* h = db::sqliteHandle(db);
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT, traceStatement, &statements);
    work();
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    return statements;
}

QStringList TableScans(const QSqlDatabase& db, const QString& sql)
{
    QStringList scans;
    sqlite3_stmt* st = nullptr;
    const QByteArray explain = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
    EXPECT_EQ(sqlite3_prepare_v2(db::sqliteHandle(db), explain.constData(), -1, &st, nullptr), SQLITE_OK) << qPrintable(sql);
    // After a failed prepare st is still null, so the loop is skipped and the list stays empty.
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        const QString detail = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        // "SCAN D" is kept; "SCAN D USING INDEX ..." and "SEARCH D ..." are not.
        if (detail.startsWith(QLatin1String("SCAN")) && !detail.contains(QLatin1String("USING")))
            scans << detail;
    }
    sqlite3_finalize(st);
    return scans;
}

} // namespace vnx::test
