#pragma once
// The master-data records of an exchange file (K, V, SG, V2, S, SR, SRA, P, A), their eight
// writers and the record sequences of the seven master-data kinds.
#include "exchange/ExchangeKinds.h"
#include "exchange/Payload.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vnx::exchange {

enum class MasterRecord { K, V, SG, V2, S, SR, SRA, P, A };

// The layout of a master record: K 10 fields, V 36 (short 2), SG 5, V2 15, S 28, SR 36 (the 36th
// only for a row of the referees' list; short 4), SRA 4, P 17 (short 3), A 23.
const RecordDef& masterRecordDef(MasterRecord type);

// Full records, or the short club, referee and pitch records of the plan for the clubs'
// registration program.
enum class RecordForm { Full, Short };

// Sorted ascending by text without regard to case; a number is taken when it differs exactly
// from the one before it ("10" before "9"; "a" and "A" both stay).
QStringList distinctNumbers(QStringList numbers);

// From this many rows on, the record sequences read a table whole (MasterRecordWriter::readWhole).
inline constexpr size_t kWholeTableRows = 1000;

// The record writers of one export run. Rows are read by key with bound values (one prepared
// statement per table and run); a key that is no longer found writes nothing.
class MasterRecordWriter {
public:
    MasterRecordWriter(PayloadWriter& out, RecordForm form, const QSqlDatabase& masterDb);
    ~MasterRecordWriter();

    void WriteDistrictRecord(const QString& districtNo);
    // Full form: counts a joint team, collects its district (not empty, not "0").
    void WriteClubRecord(const QString& clubNo);
    // SG + V per member row of the joint team, in row order.
    void WriteJointTeamRecords(const QString& clubNo);
    void WriteClubOfficialRecord(qint64 rowCounter, const QString& listClubName);
    void WritePlayerRecord(const QString& passNo, const QString& listClubName);
    // SR (full or short), then every SRA of the number, also when the referee is not found. The
    // full record carries the list's club name only when one is given.
    void WriteRefereeRecords(const QString& refereeNo, const std::optional<QString>& listClubName);
    void WritePitchRecord(const QString& pitchNo, const QString& listClubName);
    void WriteAddressRecord(qint64 rowCounter, const QString& listClubName);

    RecordForm form() const { return m_form; }
    int jointTeamCount() const { return m_jointTeams; }
    // The collected districts, distinct and sorted (see distinctNumbers).
    QStringList collectedDistricts() const;
    void writeCollectedDistricts();
    // Reads the whole table of a text-keyed record once (rowid order, the first row of each key
    // as COLLATE NOCASE finds it); the writers then look keys up in memory. For many keys.
    void readWhole(MasterRecord type, const char* keyField);
    // The same for the players, kept as their encoded record text (no row of values each): the
    // list's club name is put in when a player is written.
    void readPlayersWhole();
    PayloadWriter& out() { return m_out; }
    const QSqlDatabase& database() const { return m_db; }

private:
    // Values of the layout's table fields of the first row of the key, or none.
    std::optional<QVariantList> lookUp(MasterRecord type, const char* keyField, const QVariant& key);
    void write(MasterRecord type, QVariantList values, int fieldCount);
    void writeClub(const QString& clubNo);

    PayloadWriter& m_out;
    RecordForm m_form;
    QSqlDatabase m_db;
    std::map<int, std::unique_ptr<QSqlQuery>> m_queries;
    std::map<int, QHash<QString, QVariantList>> m_wholeTables;
    // A player's record line without its line break, split where the list's club name goes.
    struct EncodedRecord {
        QString text;
        qsizetype listAt = 0;
    };
    std::optional<QHash<QString, EncodedRecord>> m_wholePlayers;
    int m_jointTeams = 0;
    QStringList m_districts;
};

// A marked row of a master-data page, in list order.
struct ExportRow {
    QString key;        // district, club, pass, referee or pitch number; row counter of V2 and A
    QString clubName;   // the club name the list shows (V2, S, SR, P, A)
    QStringList clubNos; // the row's club numbers: V2, S, P, A one; SR its six club fields
    bool jointTeam = false; // clubs page: the joint-team column reads "1"
};

// The records of a master-data kind (.SKR, .SVR, .SVA, .SSL, .SSR, .SPL, .SAD) for the marked
// rows, in the order of the kind.
void WriteMasterKind(ExchangeKind kind, MasterRecordWriter& w, const std::vector<ExportRow>& rows);

} // namespace vnx::exchange
