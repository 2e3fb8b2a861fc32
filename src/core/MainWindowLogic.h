#pragma once
// What the main window does besides showing itself: the skin choice file, the backup
// reminder, the result-text repair, the look-ups its commands need, deleting the loaded plan
// and the file housekeeping of its activation.
#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>

namespace vnx {

// The program file whose version and date the caption and the About box show.
inline constexpr const char* kProgramFileName = "VORNIX4PLUS";
inline constexpr const char* kSkinChoiceFile = "Skin.txt";
inline constexpr const char* kDefaultSkinFile = "mxskin24.skn";
inline constexpr const char* kManualFile = "VORNIX4PLUS_Handbuch.PDF";
inline constexpr const char* kNoPlanLoaded = "keine Staffel / Pokalrunde geladen";

// A file that cannot be read or written.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The skin choice kept in Skin.txt: skin file name and "kept off the title bar".
struct SkinChoice {
    QString fileName = QString::fromLatin1(kDefaultSkinFile);
    bool offTitleBar = true;
};

// Reads Skin.txt of masterDataDir when it exists (then deletes it) and writes it anew from the
// choice, so that its first line always names skinDir. Throws FileError.
SkinChoice renewSkinChoiceFile(const QString& masterDataDir, const QString& skinDir);
// Reads Skin.txt without writing (a write-protected folder); the standard choice when there is
// none. Throws FileError.
SkinChoice readSkinChoiceFile(const QString& masterDataDir);
// Writes Skin.txt: the skin file's full path and "1"/"0" for off the title bar. Throws FileError.
void writeSkinChoiceFile(const QString& masterDataDir, const QString& skinFilePath, bool offTitleBar);

// The three backup kinds of the reminder, in the order the reminder treats them.
enum class BackupKind { Division, Master, Complete };
// The reminder text for one kind, or nothing when the backup is at most 30 days old.
// storedDate is "dd.mm.yyyy"; a text that is no date counts as no backup.
std::optional<QString> backupReminderText(BackupKind kind, const QString& storedDate, const QDate& today);

// The printed result of a match from its goal fields: "2 : 1", "X : 0", "0 : X", "X : X".
QString resultText(int homeGoals, int awayGoals);
// Gives every played match without a result text its text, over all plans. Throws db::DbError.
void repairResultTexts();

// Whether the plan has any match, and any match with a result (also a valuation).
bool planHasMatches(int planId);
bool planHasResult(int planId);
// Whether the stored pairing keys are there (their identifier table in the key folder).
bool pairingKeysPresent();
// Removes clubs without a name from the master data.
void deleteUnnamedClubs();

// Deletes every row of the plan from the plan tables in one transaction; the all-time table
// and the withdrawn clubs keep theirs. Throws db::DbError, and then nothing is deleted.
void deletePlanRows(int planId);

// Activation housekeeping: leftovers of earlier runs deleted, the HTML arrows copied.
void deleteActivationLeftovers();
void copyHtmlArrows();
// Files deleted when the main window closes.
void deleteCloseLeftovers();
// Files deleted before the internet update window opens.
void deleteUpdateLeftovers();

} // namespace vnx

namespace vnx {

// Values of the main window that other windows read: the skin choice and the guard of the
// master-data window.
struct MainWindowContext {
    QString SkinFileName = QString::fromLatin1(kDefaultSkinFile);
    bool SkinOffTitleBar = true;
    bool MasterDataWindowOpen = false;
    // Set when the update program was started: the program ends without its clean-up, which
    // would delete the renewal list the update program reads.
    bool EndingForUpdate = false;
};
MainWindowContext& MainContext();

} // namespace vnx
