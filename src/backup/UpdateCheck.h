#pragma once
// The update check: the update list fetched from the update server (HTTPS only, its SHA-256
// digest beside it), read, compared with the installed files, and the renewal list that the
// separate update program reads.
#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <vector>

namespace vnx {

inline constexpr char kUpdateListFile[] = "TEST_VNX.CSV";
inline constexpr char kRenewalListFile[] = "Update.CSV";
inline constexpr char kUpdaterProgram[] = "VNX_Update2";
inline constexpr qint64 kMaxUpdateResponse = 1024 * 1024;

// Empty when the address can be used, else the message for the user.
QString UpdateServerProblem(const QString& address);
// The list and its digest on the server.
QUrl UpdateListUrl(const QString& address);
QUrl UpdateDigestUrl(const QString& address);

// One GET; false on any transfer error, a status other than 200, an unverified certificate or
// a body over kMaxUpdateResponse. Runs its own event loop without user input.
bool FetchUpdateFile(const QUrl& url, QByteArray& body);
// Certificate authorities trusted besides the system's (tests: their own local server).
void setUpdateCaCertificates(const QList<QSslCertificate>& cas);

// True when digestFile starts with the 64 hex digits of body's SHA-256 (case ignored); text
// after blanks (a file name as sha256sum writes it) is allowed.
bool UpdateDigestMatches(const QByteArray& body, const QByteArray& digestFile);

enum class UpdateListState { Ok, Empty, Invalid };
// The list's rows as the grid shows them (cells 0-3, Windows-1252, one row per line, a final
// separator adding no cell). Invalid: a file name that is not a plain name, a size that is not
// a whole number, a date that is not dd.mm.yyyy, a version that is not up to four numbers.
UpdateListState ReadUpdateList(const QByteArray& bytes, std::vector<QStringList>& rows);

// -1, 0, 1 comparing major.minor.release.build number by number (missing parts as 0).
int CompareVersions(const QString& a, const QString& b);

// A file of the folder with that name regardless of case; empty when there is none.
QString FindFileIgnoringCase(const QString& folder, const QString& name);

struct UpdateCheckRow {
    QStringList cells; // eight cells: the list's 0-3, the check's 4-7
    bool renew = false;
};
struct UpdateCheckResult {
    std::vector<UpdateCheckRow> rows;
    int count = 0;
    qint64 totalSize = 0;
};
// Compares the list with the installed files: row 0 the program (version, then date), rows 1
// and 2 files of programDir, further rows templates of reportDir; localVersion is the
// program's own.
UpdateCheckResult CompareUpdateList(const std::vector<QStringList>& list, const QString& programDir, const QString& reportDir,
                                    const QString& localVersion);

// The renewal list: one line per row to renew, in row order, "name TAB folder TAB size TAB
// date" and CR LF, Windows-1252; rows 0-2 under their fixed names in programDir.
QByteArray RenewalListBytes(const UpdateCheckResult& check, const QString& programDir, const QString& reportDir);

// Writes a whole file (replaced at once); false when it cannot be written, why says why in German.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* why = nullptr);

} // namespace vnx
