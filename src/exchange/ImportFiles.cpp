/*
 * Lists received files, moves them into an archive folder and compares received plans with the
 * stored ones, which it reads but never changes. The move and the archive name work on paths
 * alone, and a name from numberedArchiveName is free only until something else takes it, so
 * moveImportFile tests the target again. findStoredPlan supplies the record counts from which
 * lossWarning decides whether an import would lose data. Texts that need no warning come back
 * empty, so a caller can test for emptiness.
 */
#include "exchange/ImportFiles.h"

#include "core/Connections.h"
#include "platform/FileErrors.h"
#include "platform/FileNames.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace vnx::exchange {

QStringList listImportFiles(const QString& folder, const QString& extension)
{
    QStringList out;
    const QDir dir(folder);
    // QDir takes an empty path as the current directory, so without the first test an unset folder
    // would list whatever lies there.
    if (folder.isEmpty() || !dir.exists() || !dir.isReadable())
        return out;
    // QFileInfo::suffix gives the part after the last dot, without the dot, so ".SSL" has to
    // become "SSL" before the two can be equal.
    const QString suffix = extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (fi.suffix().compare(suffix, Qt::CaseInsensitive) == 0 && fi.size() > 0)
            out << fi.fileName();
    return out;
}

QString numberedArchiveName(const QString& archiveFolder, const QString& base, const QString& extension)
{
    // The name is searched with the extension but comes back without it, so it is appended here.
    return firstFreeNumberedName(archiveFolder, base, extension) + extension;
}

bool moveImportFile(const QString& from, const QString& to, QString* why)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    // This test also protects the cleanup below: the target did not exist before, so removing it
    // after a failure deletes only our own copy.
    if (QFileInfo::exists(to)) {
        if (why)
            *why = QStringLiteral("Die Datei %1 ist bereits vorhanden.").arg(QDir::toNativeSeparators(to));
        return false;
    }
    if (QFile::rename(from, to))
        return true;
    QFile source(from);
    const qint64 size = source.size();
    // A copy counts as whole when its size equals that of the source. The reason is built before
    // the partial copy is removed, because the removal can change errno.
    if (!source.copy(to) || QFileInfo(to).size() != size) {
        const QString reason = fileErrorText(to, errno, source.error());
        QFile::remove(to);
        if (why)
            *why = reason;
        return false;
    }
    // If the original cannot be deleted, the finished copy is removed again, so the file does not
    // end up in both folders.
    if (QFile old(from); !old.remove()) {
        const QString reason = fileErrorText(old);
        QFile::remove(to);
        if (why)
            *why = QStringLiteral("Die Datei %1 konnte nicht entfernt werden.\n\n%2").arg(QDir::toNativeSeparators(from), reason);
        return false;
    }
    return true;
}

QString moveFailedText(const QString& why)
{
    return QStringLiteral("Die Import-Datei konnte nicht in das Archiv-Verzeichnis verschoben werden.\n\n") + why;
}

StoredPlan findStoredPlan(const QString& season, const QString& code)
{
    StoredPlan p;
    if (season.isEmpty() || code.isEmpty())
        return p;
    const QSqlDatabase d = divisionDb();
    // The column order must follow the members of StoredPlan after found, since the row fills the
    // struct by position. LIMIT 2 is enough to tell one match from several without reading them
    // all.
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT \"IDNr\", \"Spielzeit\", \"Kennung\", \"Bezeichnung\", \"PlanTyp\", \"StaffelTyp\", "
                                             "\"Vereine\", \"Spieltage\" FROM \"PlanID\" WHERE \"Spielzeit\" = ? AND \"Kennung\" = ? LIMIT 2"),
                           {season, code});
    if (!q.next())
        return p;
    StoredPlan one{true, q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                   q.value(4).toString(), q.value(5).toString(), q.value(6).toInt(), q.value(7).toInt()};
    if (q.next())
        return p; // two plans of one season and code count as none
    // A table name cannot be bound, so it goes into the text; the callers below pass fixed names,
    // and the plan id is bound.
    const auto count = [&](const char* table) {
        QSqlQuery c = db::exec(d, QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"PlanID\" = ?").arg(QLatin1String(table)), {one.id});
        return c.next() ? c.value(0).toLongLong() : 0;
    };
    one.matches = count("Spielplan");
    one.playerRows = count("StSpieler");
    one.reportRows = count("Bericht");
    return one;
}

QString planTypeText(const QString& planType)
{
    if (planType == QLatin1String("S"))
        return QStringLiteral("Staffel");
    if (planType == QLatin1String("P"))
        return QStringLiteral("Pokal");
    return {};
}

// A cup plan ("P") has no league type and gives an empty text even when unchanged is set. Unknown
// plan or league types give unchanged.
QString leagueTypeText(const QString& planType, const QString& leagueType, const QString& unchanged)
{
    if (planType == QLatin1String("P"))
        return {};
    if (planType != QLatin1String("S"))
        return unchanged;
    if (leagueType == QLatin1String("S"))
        return QStringLiteral("Standard");
    if (leagueType == QLatin1String("D"))
        return QStringLiteral("Doppelrunde");
    if (leagueType == QLatin1String("E"))
        return QStringLiteral("einfache Runde");
    return unchanged;
}

QString lossWarning(const ExchangeContent& file, const StoredPlan& stored, bool refereeAppointments)
{
    // One kind of stored rows is enough to warn: with 0 player rows and 12 report rows the text
    // appears, but a single S or BER record in the file suppresses it.
    if (refereeAppointments || !stored.found || file.count(QStringLiteral("S")) > 0 || file.count(QStringLiteral("BER")) > 0
        || (stored.playerRows == 0 && stored.reportRows == 0))
        return {};
    return QStringLiteral("VORSICHT !\n\nDiese Importdatei enthält KEINE Spieler- und Spielberichtsdaten !\n\n"
                          "In Ihren vorhandenen Spielplandaten für\n\n")
        + stored.name + QStringLiteral("\n\nsind ") + QString::number(stored.playerRows) + QStringLiteral(" Spieler- und ")
        + QString::number(stored.reportRows)
        + QStringLiteral(" Spielberichtsdatensätze gespeichert.\n\n\nWenn Sie diesen Spielplan importieren, gehen die gespeicherten "
                         "Spieler- und Spielberichtsdaten VERLOREN !\n\n");
}

QString missingPlanText(const QString& name, const QString& season, const QString& code)
{
    return QStringLiteral("Ein Spielplan\n\n") + name + QStringLiteral("\nSpielzeit: ") + season + QStringLiteral("\nKennung: ") + code
        + QStringLiteral("\n\nist in Ihren Staffeldaten nicht vorhanden.\n\nDie Schiedsrichteransetzungen können nicht importiert werden!");
}

QString fieldOfLastRecord(const ExchangeContent& file, int n)
{
    // Calling back() on an empty vector is undefined, hence the test.
    return file.records.empty() ? QString() : file.records.back().field(n);
}

// "Kreis Süd" becomes "KREIS SüD".
QString upperAtoZ(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

QString frameworkPlanWarning(const QString& name, const QString& season)
{
    // The lookup uses the name as received; the upper-cased form serves the message only.
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT 1 FROM \"RahmenIni\" WHERE \"Bezeichnung\" = ? AND \"Spielzeit\" = ? LIMIT 1"),
                           {name, season});
    if (!q.next())
        return {};
    return QStringLiteral("Ein Rahmenterminplan mit der Bezeichnung \"") + upperAtoZ(name) + QStringLiteral("\", Spielzeit ") + season
        + QStringLiteral(" ist schon verhanden.\n\nWenn Sie den Rahmenterminplan importieren, wird der vorhandene ersetzt !\n");
}

} // namespace vnx::exchange
