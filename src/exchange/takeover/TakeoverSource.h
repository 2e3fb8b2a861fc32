#pragma once
// The older installation a takeover reads from: its program folder (found in the default folder
// below the Wine prefix or the home folder, or chosen by hand), its master-data folder, the
// layout of its tables, the counts of the choice page and the numbers corrected in the window.
// The source is only read: corrections stay in memory for as long as the source is in use.
#include "exchange/takeover/ParadoxTable.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

namespace vnx::takeover {

// The four programs of the choice page (item 0-3).
struct SourceProgram {
    const char* exe;    // "VORNIX3.EXE"
    const char* text;   // "VORNIX 3"
    const char* folder; // "VORNIX3"
};
const SourceProgram& sourceProgram(int item);
// The error box text when the default folder does not hold the program.
QString missingDefaultFolderText(int item);
// The file dialog's filter: "VORNIX 3 (VORNIX3.EXE)"; the dialog matches it in any letter case.
QString programFileFilter(int item);

// Where "C:\" lies: the drive_c folder of the Wine prefix (WINEPREFIX, else ~/.wine).
QString wineDriveC();
// The program folder of item (with a trailing "/") in the default place: below drive_c, then
// below the home folder, folder and program file matched without regard to case; empty when
// neither holds it.
QString findDefaultProgramFolder(int item);
// The file dialog's first folder: drive_c when it exists, else the home folder.
QString dialogStartFolder();

// One line of counts on the choice page.
struct TableCount {
    bool present = false; // the table file is there
    int all = 0;
    int takeable = 0;
    int notTakeable = 0;
    QString error; // the table is there but cannot be read
};

struct SourceCounts {
    TableCount clubs, players, referees, pitches;
};

class TakeoverSource {
public:
    // Uses the program folder of an older installation; forgets tables and corrections of the
    // one before. The layout is read from the tables.
    void open(const QString& programFolder);
    void clear();
    bool isOpen() const { return !m_program.isEmpty(); }
    QString programFolder() const { return m_program; }
    // The source's master-data folder (program folder + "Stammdaten/", found without regard to case).
    QString masterFolder() const { return m_master; }
    // Clubs referred to by their number, players with one name field.
    bool clubNumberLayout() const { return m_clubNumberLayout; }

    // The table's file (name without regard to case); empty when it is absent.
    QString tablePath(const QString& name) const;
    bool hasTable(const QString& name) const { return !tablePath(name).isEmpty(); }
    // The table read and checked once. nullptr when absent or damaged; *error then holds the
    // message (empty for an absent table).
    const ParadoxTable* table(const QString& name, QString* error = nullptr) const;
    // The same, and every field named must be there (*error names the first missing one).
    const ParadoxTable* tableWith(const QString& name, const QStringList& fields, QString* error) const;

    SourceCounts counts() const;

    // The row of the source's Vereine.DB a club reference points to (a running number, or a
    // club number in the club-number layout); -1 when there is none.
    int clubRow(const QVariant& reference) const;

    // A number corrected in the window for the row at that record position.
    void correct(const QString& table, int position, const QString& number);
    // The row's number: the correction when there is one, else the field's text.
    QString number(const QString& table, int row, const QString& field) const;
    bool hasCorrections() const { return !m_corrections.isEmpty(); }

private:
    QString m_program;
    QString m_master;
    bool m_clubNumberLayout = false;
    mutable std::map<QString, std::unique_ptr<ParadoxTable>> m_tables; // by lower-case name
    QHash<QString, QHash<int, QString>> m_corrections;                  // by lower-case name
    mutable QHash<QString, int> m_clubRows;
    mutable bool m_clubRowsRead = false;
};

} // namespace vnx::takeover
