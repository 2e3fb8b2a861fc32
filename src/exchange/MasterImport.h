#pragma once
// Importing received master data under the conflict rules: each record kind has a table of target
// field, record field and rule; one engine applies it to a found or a new row. The importers write
// in the caller's unit of work and open no transaction or connection of their own.
#include "exchange/ExchangeRead.h"
#include "exchange/KeyIndex.h"

#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vnx::exchange {

struct ImportOptions {
    bool replace = false; // "vorhandene Anschriften / Daten ERSETZEN"
    bool keepClubNames = true;
    bool keepPitchNames = true;
    bool keepDistrictNames = true;
    static ImportOptions fromSettings();
};

// The connection the importers write on (inside the caller's transaction) and the schemas under
// which it sees the master and the division tables ("" for main).
struct ImportUnit {
    QSqlDatabase db;
    QString masterSchema;
    QString divisionSchema;
    QString master(const QString& table) const;
    QString division(const QString& table) const;
};

// What an import took: new and changed rows per table, records passed over and notes.
class ImportAccount {
public:
    void added(const QString& table) { ++m_counts[table].first; }
    void changed(const QString& table) { ++m_counts[table].second; }
    void passedOver(int line, const QString& what);
    void note(const QString& text);
    int addedRows(const QString& table) const { return m_counts.value(table).first; }
    int changedRows(const QString& table) const { return m_counts.value(table).second; }
    const QStringList& lines() const { return m_lines; }
    bool countedAny() const { return !m_counts.isEmpty(); }
    // The account below a message: counts per table, then at most ten lines and "und n weitere".
    QString text() const;

private:
    QMap<QString, QPair<int, int>> m_counts;
    QStringList m_lines;
};

// A failure while storing: the line and table of the record, and the database's text.
class ImportError : public std::runtime_error {
public:
    explicit ImportError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// The user ended the import from its progress.
class ImportCancelled : public ImportError {
public:
    ImportCancelled() : ImportError(QStringLiteral("Der Import wurde abgebrochen.")) {}
};

// Field kinds and rules of the record tables.
enum class FieldKind { Text, Number, Date, Flag };
enum class FieldRule { Always, Name, Block, ByField };
struct ImportField {
    const char* column;
    int field; // record field; -1: the constant true
    FieldKind kind;
    FieldRule rule;
    const char* blockTest = nullptr; // test column of a block
};
struct ImportTable {
    const char* table;
    QStringList keyColumns;
    std::vector<int> keyFields;
    std::vector<ImportField> fields;
};
enum class RecordKind { District, Club, ClubAddress, Player, Referee, Pitch, Address };
const ImportTable& importTable(RecordKind kind);

class MasterImport {
public:
    MasterImport(ImportUnit unit, const ExchangeContent& file, ImportOptions options, ImportAccount& account);
    ~MasterImport();

    void ImportDistrictRecord(const ExchangeRecord& r);
    void ImportClubRecord(const ExchangeRecord& r);
    void ImportClubAddressRecord(const ExchangeRecord& r);
    void ImportPlayerRecord(const ExchangeRecord& r);
    // A player of a plan file: by the same rules, but its contract fields (24 to 28) are not read.
    void ImportPlanPlayerRecord(const ExchangeRecord& r);
    void ImportRefereeRecord(const ExchangeRecord& r);
    void ImportPitchRecord(const ExchangeRecord& r);
    void ImportAddressRecord(const ExchangeRecord& r);
    // Replaces the joint-team rows of one club from the file's SG records (only when it has any).
    void ImportJointTeams(const QString& clubNo, const std::vector<const ExchangeRecord*>& clubList);
    // The marked rows of the club list, then the joint teams of every flagged club, marked or not.
    void ImportMarkedClubs(const std::vector<const ExchangeRecord*>& clubList, const std::vector<bool>& marks);
    // Every SRA record of the file, unless the same referee and dates are stored (the players'
    // dates first, see storePlayerDates).
    void ImportAbsences();
    // The dates of the players imported so far into the division player lists of their passes,
    // set-wise; importPage and ImportAbsences call it, an importer that stores players itself
    // calls it before it writes player lists.
    void storePlayerDates();

    // The page step of a master-data page (0-6) for its marked records: the referenced clubs with
    // their joint teams, then the page's own records.
    void importPage(int page, const std::vector<const ExchangeRecord*>& marked, const std::vector<const ExchangeRecord*>& clubList,
                    const std::vector<bool>& clubMarks = {});

    // Called now and then while a page's records are stored with the records done and their count;
    // returning false ends the import with ImportCancelled (the caller's unit then stores nothing).
    using Progress = std::function<bool(int done, int total)>;
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // Test seam: called before each record is stored; throwing there fails the import half way.
    static void setBeforeStore(std::function<void(const ExchangeRecord&)> hook);
    // Runs the seam for a record that another importer stores.
    static void beforeStoring(const ExchangeRecord& r);

private:
    struct Target;
    Target& target(RecordKind kind);
    // Applies the kind's rules to the record; returns the row id.
    qint64 importRecord(RecordKind kind, const ExchangeRecord& r, int lastField = 1000);
    void propagatePlayerDates(const QString& pass, Target& t, const QVariantList& row);

    ImportUnit m_unit;
    const ExchangeContent& m_file;
    ImportOptions m_options;
    ImportAccount& m_account;
    std::map<RecordKind, std::unique_ptr<Target>> m_targets;
    Progress m_progress;
};

// The locked categories among those an import writes: the page's own (page -1: none) with the
// referenced clubs and joint teams, and the referees' absences when the file carries any. The
// referee evaluations write clubs and districts (training also referees), a framework plan none.
QStringList lockedCategories(int page, int lockValue, bool absences);
QString lockedText(const QStringList& categories);

// Page texts of the import's messages.
struct ImportPageTexts {
    const char* noMarks;
    const char* done;
    const char* title;
    const char* progress; // the label while the records are stored
};
const ImportPageTexts& importPageTexts(int page);
// The message after an import: the sentence, then the archive sentence or why the move failed,
// then the account.
QString importedMessage(int page, const QString& newName, const QString& archiveDir, const QString& moveFailure,
                        const ImportAccount& account);
// The same after the sentence `done` of any import.
QString importedMessage(const QString& done, const QString& newName, const QString& archiveDir, const QString& moveFailure,
                        const ImportAccount& account);

} // namespace vnx::exchange
