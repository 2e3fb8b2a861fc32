/*
 * Holds the one context object of the program and derives its folder paths from a single program
 * folder. Other code reaches the object through Global() and reads the paths straight from its
 * members. They are empty until setProgramDir has run, so that call has to come before code that
 * builds file names or opens a database from them.
 */
#include "core/Global.h"

#include "platform/report/ReportRequest.h"

#include <QDir>

namespace vnx {

// The object is built on the first call and lives until the program ends, so the reference stays
// valid and callers share one state. Being local to the function, it is ready even when the
// initialiser of another global asks for it.
GlobalContext& Global()
{
    static GlobalContext ctx;
    return ctx;
}

// A relative folder is resolved against the working directory once, here, so a later change of
// that directory does not move the paths. Calling it again replaces the whole set.
void GlobalContext::setProgramDir(const QString& dir)
{
    QString p = QDir::cleanPath(QDir(dir).absolutePath());
    // cleanPath drops a trailing slash except on a root folder, so "/opt/vnx/" arrives without one
    // and gets it back, while "/" keeps its own and is not doubled. The lines below append folder
    // names directly and rely on this slash.
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    ProgramDir = p;
    DivisionDataDir = p + QStringLiteral("Spielplan/");
    MasterDataDir = p + QStringLiteral("Stammdaten/");
    ExchangeDir = p + QStringLiteral("Import-Export/");
    PairingKeyDir = p + QStringLiteral("Ansetzungsschlüssel/");
    ReportDir = p + QStringLiteral("Berichte/");
    // The report module is told the folder separately, so this has to follow the assignment of
    // ReportDir and be repeated whenever it changes.
    report::setReportFolder(ReportDir);
    TempFilesDir = p + QStringLiteral("Temp/");
    HtmlDir = p + QStringLiteral("HTML/");
    BackupDir = p + QStringLiteral("Sicherung/");
    // Built on ExchangeDir rather than on p, so it must come after that assignment.
    ExchangeArchiveDir = ExchangeDir + QStringLiteral("Archiv/");
    SkinDir = p + QStringLiteral("Skin/");
    ReportEngineDir.clear(); // no separate engine folder here
}

} // namespace vnx
