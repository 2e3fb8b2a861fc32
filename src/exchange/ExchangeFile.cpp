/*
 * Turns records from the database into one packed exchange file on disk. writeExchangeFile drives
 * the run: it checks the name, refuses an existing archive, collects the payload in memory within
 * one transaction, writes it as an .EPX file and packs that into the archive. The records come
 * from the caller's callback, so the steps are the same for each kind. The helpers show no dialogs
 * but hand their reason back as text. The payload outlives the run and goes only with
 * deleteExchangePayloads.
 */
#include "exchange/ExchangeFile.h"

#include "backup/BackupFile.h"
#include "core/Connections.h"
#include "core/Global.h"
#include "core/Routines.h"
#include "platform/Dialogs.h"
#include "platform/FileErrors.h"
#include "platform/FileNames.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vnx::exchange {

QString exchangeFolder(const QString& folder)
{
    QString f = folder.isEmpty() ? Global().ExchangeDir : folder;
    // Callers append file names directly to the result, so "D:/Export" has to become "D:/Export/";
    // otherwise the name would run into the folder's.
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

bool writePayloadFile(const QString& path, const QByteArray& bytes, QString& error)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = fileErrorText(f);
        return false;
    }
    // Written bytes may still sit in the buffer, so a full disk can show up only at the flush.
    // close() returns no result, which is why the flush is checked first.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        error = fileErrorText(f);
        f.close();
        return false;
    }
    f.close();
    return true;
}

bool packPayload(const QString& payloadPath, const QString& archivePath, const QString& title, QString& error)
{
    backup::TBackupFile archive;
    archive.BackupTitle = title;
    archive.BackupMode = backup::bmAll;
    archive.CompressionLevel = backup::clFastest;
    archive.SaveFileID = true;
    archive.MaxSize = 0;
    // Catching the text here lets the caller show it in its own message, under the kind's title.
    archive.OnError = [&](int, const QString& text) { error = text; };
    if (archive.Backup(QStringList{QDir::cleanPath(QFileInfo(payloadPath).absoluteFilePath())}, archivePath))
        return true;
    if (error.isEmpty())
        error = archive.ErrorMessage();
    // Without a file of its own the archive's text says what failed, not why: the file system tells.
    if (archive.ErrorFile.isEmpty() && archive.ErrorDetail.isEmpty())
        if (const FileCause cause = fileErrorCause(0, archivePath); cause != FileCause::Unknown)
            error += QStringLiteral("\n\n") + fileCauseText(cause, archivePath);
    return false;
}

QString exportNameTitle()
{
    return QStringLiteral("Exportdatei speichern");
}

QString exportNameProblem(const QString& name)
{
    // The name is judged without its outer blanks, so one made of blanks alone counts as empty.
    // writeExchangeFile trims the same way before building paths.
    const QString n = name.trimmed();
    if (n.isEmpty())
        return QStringLiteral("Geben Sie einen Dateinamen an.\nDie Exportdatei kann nicht gepseichert werden!");
    bool bad = n.contains(QLatin1String(".."));
    for (QChar c : n)
        bad = bad || c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("\\/:*?\"<>|").contains(c);
    if (bad)
        return QStringLiteral("Der Dateiname darf keine der Zeichen \\ / : * ? \" < > | enthalten.");
    return {};
}

QString proposeExportName(ExchangeKind kind, const QString& folder)
{
    // With Spieler1.SSL and Spieler2.SSL in the folder the proposal is "Spieler3": the extension
    // is compared but not part of the result, because writeExchangeFile appends it.
    return firstFreeNumberedName(exchangeFolder(folder), baseWord(kind), extension(kind));
}

QString proposeExportName(ExchangeKind kind)
{
    return proposeExportName(kind, QString());
}

QString exportedMessage(const QString& head, const QString& archiveFileName)
{
    return head + QStringLiteral("\n\nDie Exportdatei wurde unter dem Namen\n\n") + archiveFileName
        + QStringLiteral("\n\nim Exportverzeichnis\n\n") + QDir::toNativeSeparators(Global().ExchangeDir)
        + QStringLiteral("\n\ngespeichert.");
}

ExportResult writeExchangeFile(const ExportRequest& request, const std::function<void(MasterRecordWriter&)>& records,
                               QString* archiveFileName)
{
    const QString kindTitle = title(request.kind);
    if (const QString problem = exportNameProblem(request.name); !problem.isEmpty()) {
        dialogs().error(problem, exportNameTitle());
        return ExportResult::NameRefused;
    }
    const QString name = request.name.trimmed();
    const QString folder = exchangeFolder(request.folder);
    const QString archiveName = name + extension(request.kind);
    QDir().mkpath(folder);
    // The check ignores case, so "spieler1.SSL" is refused beside "Spieler1.SSL". It comes before
    // the database is read, so a refusal costs no export work.
    if (fileExistsNoCase(folder, archiveName)) {
        dialogs().warning(QStringLiteral("Eine Exportdatei mit dem Namen\n\n") + archiveName
                              + QStringLiteral("\n\nist bereits vorhanden.\n\nÄndern Sie den Dateinamen."),
                          kindTitle);
        return ExportResult::ArchiveExists;
    }

    const auto failed = [&](const QString& why) {
        dialogs().error(QStringLiteral("Die Exportdatei ") + archiveName + QStringLiteral(" konnte nicht geschrieben werden.\n\n") + why,
                        kindTitle);
        return ExportResult::Failed;
    };

    // The payload grows in memory and reaches the disk only after the commit; a database error
    // therefore leaves no half-written .EPX file.
    PayloadWriter payload(request.description);
    try {
        // One read transaction: the rows of one snapshot, and the file lock taken once rather
        // than per looked-up key.
        db::Transaction snapshot(masterDb());
        MasterRecordWriter writer(payload, request.form, masterDb());
        records(writer);
        snapshot.commit();
    } catch (const db::DbError& e) {
        return failed(e.message());
    }

    const QString payloadPath = folder + name + QStringLiteral(".EPX");
    QString error;
    if (!writePayloadFile(payloadPath, payload.bytes(), error))
        return failed(error);

    if (!packPayload(payloadPath, folder + archiveName, request.description, error))
        return failed(error);

    // Set on success only; after any other result the caller's string is unchanged.
    if (archiveFileName)
        *archiveFileName = archiveName;
    return ExportResult::Written;
}

void deleteExchangePayloads(const QString& folder)
{
    // The mask takes all payloads in the folder, not just that of the last export, so call this
    // only when none of them is needed any more.
    DeleteFilesByMask(exchangeFolder(folder), QStringLiteral("*.EPX"));
}

} // namespace vnx::exchange
