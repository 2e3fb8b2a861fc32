#pragma once
// Fixture lists for the older program versions: one tab-separated text per plan (".psx", records
// St, V, SG, P, T, PS; Windows-1252, CR LF, no version line), packed as the one member of an
// archive ".PSE" in the exchange folder. Only the older programs read these bytes.
#include "exchange/Payload.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vnx::exchange {

enum class OldRecord { St, V, SG, P, T, PS };

// The layout of a record: St and V end with a TAB, the others do not. Fields without a column are
// filled by the writer (constants, counts, look-ups).
const RecordDef& oldRecordDef(OldRecord type);

// "name - yyyy-yyyy" of a plan and its season "yyyy/yyyy": the archive's title and file name.
QString oldFormatTitle(const QString& planName, const QString& season);
// The path of a plan's files without extension: the folder (the exchange folder when empty) and
// the title with blanks, points, commas, quotes, control characters and every character a Windows
// file name cannot hold as "_", then trimmed and upper-cased ("ß" stays). Empty when it would not
// lie directly in the folder.
QString oldFormatBasePath(const QString& planName, const QString& season, const QString& folder = {});

// The ".psx" bytes of one stored plan, read in one snapshot. Throws db::DbError (also when the
// plan is no longer stored).
QByteArray oldFormatText(int planId);

// Before basePath + ".PSE" is written: true without overwrite only when no such archive exists
// or the user agrees to replace it; a No shows the warning that the plan was not exported.
bool oldFormatMayWrite(const QString& basePath, bool overwrite);
// Writes one plan into basePath + ".psx" and packs it into basePath + ".PSE" (title as given,
// the one member), replacing an existing archive only once the new one is complete; the payload
// is removed again. False after an error message naming the archive; no new archive then.
bool writeOldFormat(const QString& basePath, int planId, const QString& title);

// Title of the window's messages.
QString oldFormatMessageTitle();

} // namespace vnx::exchange
