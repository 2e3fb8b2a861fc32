#pragma once
// Renumbering of a key number (club, pass, referee, pitch): the record's own store and every
// table of both data folders that refers to the number, in one transaction.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace vnx {

// The master-data connection with the division database attached, inside one transaction
// (rolled back unless committed); division tables are named through divisionTable().
// On the division side it is the division connection with the master database attached (master
// tables through masterTable()): work that calls routines of the division connection, such as
// the standings engine, then sees its own rows and nests in the one transaction.
class MasterAndDivisionUnit {
public:
    enum class Side { Master, Division };
    explicit MasterAndDivisionUnit(Side side = Side::Master);
    ~MasterAndDivisionUnit();
    MasterAndDivisionUnit(const MasterAndDivisionUnit&) = delete;
    MasterAndDivisionUnit& operator=(const MasterAndDivisionUnit&) = delete;
    QSqlDatabase db() const { return m_db; }
    static QString divisionSchema();
    // The quoted, schema-qualified name of a division table.
    static QString divisionTable(const QString& table);
    // The division side's names of the attached master database.
    static QString masterSchema();
    static QString masterTable(const QString& table);
    void commit();

private:
    QSqlDatabase m_db;
    QString m_alias;
    struct Tx;
    Tx* m_tx = nullptr;
};

enum class KeyKind { Club, Pass, Referee, Pitch };

// One field that holds a key number; master says which data folder holds the table.
struct KeyReference {
    QString table;
    QString field;
    bool master;
};

// The fields of a kind, in the order they are rewritten (master data first for clubs).
const std::vector<KeyReference>& keyReferences(KeyKind kind);

// The width of the kind's number field (club and pitch 10, pass 12, referee 15).
int keyWidth(KeyKind kind);

// Rewrites every reference of oldNo to newNo (old compared without regard to case), after
// storeRecord (the record's own store with its checks; may be empty) returned true. The store
// and every statement form one transaction over the master and division databases: a refused
// store returns false and nothing is changed; a failing statement throws DbError and rolls all
// back. A table that does not exist (an edition's extra table) is skipped.
bool RenumberKey(KeyKind kind, const QString& oldNo, const QString& newNo,
                 const std::function<bool()>& storeRecord = {});

} // namespace vnx
