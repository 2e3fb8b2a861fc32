#pragma once
// The registration list file ".SML", exchanged with the clubs' own registration program and with
// other installations: Windows-1252, TAB-separated, CR LF. Line 1 "Art", an empty field, the list
// kind; lines 2-17 sixteen header rows (key, empty field, value); two empty lines; line 20 the
// column header; from line 21 one line per player. Read by position only, never by key texts.
// Written by the return file of the import window and by the club export of the data exchange.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace vnx::registration {

// The header rows, in file order (line = index + 2).
enum class Header {
    Verein = 0,
    Vereinsnummer,
    Staffel,
    Kennung,
    Spielzeit,
    Name,
    Strasse,
    Ort,
    TelefonP,
    TelefonG,
    TelMobil,
    Fax,
    EMail,
    JahrgangVon,
    JahrgangBis,
    Bemerkung,
};
inline constexpr int kHeaderRowCount = 16;
inline constexpr int kColumnHeaderLine = 20;
inline constexpr int kFirstPlayerLine = 21;
inline constexpr int kReturnColumns = 19; // the return file ends with the gender
inline constexpr int kFullColumns = 24;
inline constexpr qint64 kMaxFileBytes = 5 * 1024 * 1024;

// Player fields, 0-based (file field k is index k - 1).
enum Field {
    FNr = 0,
    FPassnummer,
    FName,
    FVorname,
    FGeburtsdatum,
    FSpielberPflicht,
    FSpielberFreund,
    FStrasse,
    FPLZ,
    FOrt,
    FTelPriv,
    FTelGesch,
    FTelMobil,
    FFax,
    FEMail,
    FSpielberEnde,
    FSpielberSen,
    FSortierung,
    FGeschlecht,
    FAktiv,
    FStatus,
    FVStatus,
    FVertragstart,
    FVertragEnde,
};

const QStringList& headerKeys();  // "Verein" .. "Bemerkung"
const QStringList& columnNames(); // the 24 names of the column header
bool isDateField(int field);      // fields 5, 6, 7, 16, 17, 23, 24

// A file as read: the cells of every line as the grid holds them, and the values by position.
struct RegistrationList {
    QList<QStringList> rows; // line n in rows[n - 1], cut as the grid's load cuts them
    int kind = 0;            // 1..4

    // Field (1-based) of a line (1-based); a missing one reads empty.
    QString cell(int line, int field) const;
    QString header(Header h) const { return cell(int(h) + 2, 3); }
    // The division code; "0000" means none.
    QString divisionCode() const;
    QStringList columnHeader() const { return rows.size() >= kColumnHeaderLine ? rows[kColumnHeaderLine - 1] : QStringList(); }
    // Grid rows minus 20 (the grid has at least two rows); 0 when there are none.
    int playerRowCount() const;
    // Player line i (0-based, file line 21 + i): 24 fields, fields 1 and 18 ignored (empty).
    QStringList player(int i) const;
    // A repeated column header (field 3 "Name" or field 4 "Vorname"): skipped by the reader.
    bool isRepeatedHeader(int i) const;
};

// A file that is refused as a whole; what() is the German fault.
class RegistrationFileError : public std::runtime_error {
public:
    explicit RegistrationFileError(const QString& fault) : std::runtime_error(fault.toStdString()), m_fault(fault) {}
    const QString& fault() const { return m_fault; }

private:
    QString m_fault;
};

// Cuts one line as the grid's load does: a TAB appended, then cells up to each TAB while more
// than one character remains (an empty last field sets no cell).
QStringList cutLine(const QString& line);
// Checks the whole file before anything is returned; throws RegistrationFileError.
RegistrationList parseRegistrationFile(const QByteArray& bytes);
// Reads and checks a file; a file that cannot be read throws as well.
RegistrationList readRegistrationFile(const QString& path);
// How lists of files describe a registration list: the values of its "Verein" and "Bemerkung"
// header lines joined by ", " ("Bemerkung" missing: the club alone). Only the head is read, and
// nothing is checked: any file gives a text, empty when it has neither line.
QString registrationListDescription(const QString& path);
// "Die Datei <name> ist keine gültige Spielermeldeliste:\n\n<fault>"
QString refusalText(const QString& fileName, const QString& fault);

// One player line to write.
struct RegistrationPlayer {
    QString pass, name, firstName;
    QDate birth, competitive, friendly;
    QString street, postCode, town, phone, phoneBusiness, mobile, fax, email;
    QDate end, senior;
    bool male = false;
    // Fields 20-24 (full form only).
    bool active = false;
    bool contract = false;
    int contractKind = 0; // 0 none, 1 junior, 2 senior
    QDate contractStart, contractEnd;
};

struct RegistrationFileData {
    int kind = 1;
    QStringList header;            // the sixteen values in file order (missing ones written empty)
    int columns = kReturnColumns;  // 19 or 24
    bool numbered = true;          // field 1 the running number from 1, else empty
    std::vector<RegistrationPlayer> players;
};

// The player's fields as written (columns 19 or 24); dates dd.mm.yyyy, "no date" empty.
QStringList playerFields(const RegistrationPlayer& p, int number, int columns);
// The file's bytes: Windows-1252, CR LF after every line, no byte-order mark. A TAB, CR or LF in a
// value becomes a blank and a character Windows-1252 cannot hold a "?", so no value shifts columns.
QByteArray writeRegistrationFile(const RegistrationFileData& data);
// Writes the file (replacing it); throws std::runtime_error with a German message.
void writeRegistrationFileTo(const QString& path, const RegistrationFileData& data);

// Text as Windows-1252 bytes: unknown characters as "?".
QByteArray toWindows1252(const QString& text);

// The files of a folder with the extension ".sml" in any case and more than 0 bytes, by name; a
// folder that cannot be read lists nothing.
QStringList listRegistrationFiles(const QString& folder);
// "SPIELER" + the first n from 1 for which "SPIELER" + n + ".SML" is not in the folder (any case).
QString proposeReturnFileName(const QString& folder);
// The archive name of a file: its name without the last four characters, the first free n from 1
// and ".SML" (probing in any case).
QString archiveFileName(const QString& archiveFolder, const QString& fileName);

} // namespace vnx::registration
