#pragma once
// What the takeover pages share on this installation's side: the number check, the lock
// refusal and the store of one kind of rows (a row found by its key is edited, else appended).
#include "core/MasterLock.h"
#include "exchange/KeyIndex.h"
#include "exchange/MasterImport.h"
#include "platform/db/TableDefs.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <initializer_list>

namespace vnx::takeover {

// The characters of a number that the number check allows, in their order: letters A-Z and
// a-z, digits, "-" and "." (and the blank where allowBlank).
QString allowedPart(const QString& number, bool allowBlank);
// A number is shown red when it holds other characters or is longer than the target field.
bool numberIsRed(const QString& number, bool allowBlank, int maxLength);

// The refusal when the category is locked in this installation; empty when it is not.
QString lockRefusal(MasterDataLockBit category);

// The outcome of one takeover button.
struct TakeoverOutcome {
    int posted = 0;
    QString error;                   // set: nothing was stored
    exchange::ImportAccount account; // rows added and changed per table, as the imports count them
    // Lines of the duplicate list for the marked rows left out: their number came earlier.
    QStringList left;
};

// Runs store(master database, outcome to count into) in one transaction: committed when it
// returns no error; a returned error or a failed statement stores nothing and counts nothing.
TakeoverOutcome runTakeover(const std::function<QString(const QSqlDatabase&, TakeoverOutcome&)>& store);

// Sorts listing rows by the columns in German order; equal rows keep their order.
void sortRows(QList<QStringList>& rows, std::initializer_list<int> cols);

// One line of the duplicate list: three blanks, the number padded or cut to width, TAB, the
// name padded or cut to 30, TAB, the club.
QString duplicateLine(const QString& number, const QString& name, const QString& club, int width = 10);
// Duplicate numbers of a listing (without regard to case, as the target finds them): in number
// order, then source order (the position column), for every row whose number equals the one
// before it, the line of the row before and of the row itself.
QStringList duplicatePairs(QList<QStringList> rows, int numberCol, int positionCol,
                           const std::function<QString(const QStringList&)>& line);
// A takeover keeps the first source row of a number: the positions of the rows to leave out
// among (number, position) pairs, those whose number an earlier position holds.
QSet<int> laterRepeats(const QList<QPair<QString, int>>& numbers);
// The same over marked rows with a number and a position among the source's rows.
template <class Marked>
QSet<int> laterRepeats(const QList<Marked>& rows, int sourceRows)
{
    QList<QPair<QString, int>> numbers;
    for (const Marked& m : rows)
        if (!m.number.isEmpty() && m.position >= 0 && m.position < sourceRows)
            numbers.append({m.number, m.position});
    return laterRepeats(numbers);
}

// The target table of a takeover inside the caller's transaction.
class TargetTable {
public:
    // account, when given, counts each stored row under the table's name.
    TargetTable(const QSqlDatabase& db, const char* table, const QStringList& keyFields, exchange::ImportAccount* account = nullptr);
    // The row of that key (without regard to case; the first in index order); -1 when none.
    qint64 find(const QStringList& key) const;
    // The stored value of a field of an existing row.
    QVariant value(qint64 rowId, const QString& field) const;
    // Edits the row (rowId >= 0) or appends one; fields not given keep their values.
    // Returns the row's id.
    qint64 store(qint64 rowId, const QVariantMap& values);
    const db::TableDef& def() const { return *m_def; }

private:
    QSqlDatabase m_db;
    const db::TableDef* m_def;
    QStringList m_keyFields;
    exchange::ImportAccount* m_account;
    exchange::KeyIndex m_keys;
    QHash<QString, QSqlQuery> m_statements;
    QHash<QString, const db::FieldDef*> m_fields; // by the name the caller gives
};

} // namespace vnx::takeover
