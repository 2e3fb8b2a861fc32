#pragma once
// The files of the exchange folder and of its archive folder as the file manager shows them
// (name, kind, date, description), and the manager's delete and moves between the two folders.
#include <QString>
#include <functional>
#include <vector>

namespace vnx::exchange {

// Where a file's description comes from, by its extension in any case.
enum class DescriptionSource {
    None,         // no exchange file: no description and no date
    ArchiveTitle, // the 13 kinds and ".PSE"
    KeyName,      // ".SCE": the first cell of its first line
    ListHead,     // ".SML": "Verein, Bemerkung" of its header
};
DescriptionSource descriptionSourceOf(const QString& fileName);

struct FileDescription {
    QString text;
    bool unreadable = false; // an archive kind whose header could not be read
};
// The description of one file. An unreadable archive goes to onArchiveError; without one the
// archive component shows its own error box. A pairing-key text is read only up to its first
// line break, never checked as a whole.
FileDescription describeExchangeFile(const QString& path, DescriptionSource source,
                                     const std::function<void(int code, const QString& text)>& onArchiveError = {});

struct ExchangeFileRow {
    QString file, kind, date, description;
    bool unreadable = false;
};
// Every file of the folder (no folders), by name without regard to case: kind text, date
// "dd.mm.yy" and description; a file of no exchange kind gets "keine Importdatei" and neither.
// An unreadable archive shows the archive component's error box and lists without description.
std::vector<ExchangeFileRow> ListExchangeFiles(const QString& folder);

// Deletes folder + file; false with the reason when it is still there.
bool DeleteExchangeFile(const QString& folder, const QString& file, QString* why);

struct MoveOutcome {
    bool moved = false;
    QString name;         // the name in the target folder
    bool renamed = false; // a file of that name (any case) was there already
    QString why;          // the reason when not moved
};
// Moves a file into the other folder: under its own name, else stem + the first free n from 1 +
// extension (names compared without regard to case). The original goes only after the copy is
// whole; on failure it stays where it was.
MoveOutcome MoveExchangeFile(const QString& fromFolder, const QString& file, const QString& toFolder);

// The manager's texts; toArchive names the target folder.
QString deleteFileQuestion(const ExchangeFileRow& row);
QString moveTitle(bool toArchive);
QString movedMessage(const MoveOutcome& outcome, bool toArchive);
QString moveFailedMessage(const QString& why);
QString deleteFailedMessage(const QString& why);

} // namespace vnx::exchange
