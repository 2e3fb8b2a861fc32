/*
 * Lists the files of a folder with their kind, date and description, and deletes or moves single
 * files. For a listing, descriptionSourceOf picks by extension where the description is found, and
 * describeExchangeFile then reads it from the archive header, the first line or the list head.
 * Nothing is kept between calls, so a list has to be fetched again after a delete or move. The
 * text functions at the end only build German messages from the outcome of those operations.
 */
#include "exchange/ExchangeFiles.h"

#include "backup/BackupFile.h"
#include "core/Routines.h"
#include "exchange/ExchangeKinds.h"
#include "exchange/ImportFiles.h"
#include "platform/FileErrors.h"
#include "platform/FileNames.h"
#include "platform/TabText.h"
#include "registration/RegistrationFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace vnx::exchange {

namespace {

// A key name is short; a first line beyond this is cut, not read on.
constexpr qint64 kKeyLineBytes = 64 * 1024;

QString firstCellOfFirstLine(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray head = f.read(kKeyLineBytes);
    // Cuts at whichever line break comes first, so CR, LF and CR LF files all work. For
    // "A1<TAB>B<CR><LF>" CR is at 4 and LF at 5, so 4 bytes remain. With neither present the
    // result is -1 and the whole block counts as the line.
    const qsizetype end = head.indexOf('\r') < 0 ? head.indexOf('\n')
                          : head.indexOf('\n') < 0 ? head.indexOf('\r')
                                                   : std::min(head.indexOf('\r'), head.indexOf('\n'));
    if (end >= 0)
        head.truncate(end);
    QStringDecoder cp1252("windows-1252");
    // value(0) yields an empty string when there is no cell, so an empty file simply has no
    // description.
    return cutTabLine(cp1252(head)).value(0);
}

QString folderWord(bool toArchive)
{
    return toArchive ? QStringLiteral("Archivverzeichnis") : QStringLiteral("Exportverzeichnis");
}

} // namespace

DescriptionSource descriptionSourceOf(const QString& fileName)
{
    // The suffix is the part after the last point, in upper case, so "plan.v2.ssl" is judged as
    // SSL.
    const QString suffix = QFileInfo(fileName).suffix().toUpper();
    if (suffix.isEmpty())
        return DescriptionSource::None;
    if (kindOfExtension(suffix) || suffix == QLatin1String("PSE"))
        return DescriptionSource::ArchiveTitle;
    if (suffix == QLatin1String("SCE"))
        return DescriptionSource::KeyName;
    if (suffix == QLatin1String("SML"))
        return DescriptionSource::ListHead;
    return DescriptionSource::None;
}

FileDescription describeExchangeFile(const QString& path, DescriptionSource source,
                                     const std::function<void(int code, const QString& text)>& onArchiveError)
{
    FileDescription d;
    switch (source) {
    case DescriptionSource::None:
        break;
    case DescriptionSource::ArchiveTitle: {
        backup::TBackupFile archive;
        archive.CompressionLevel = backup::clFastest;
        if (onArchiveError)
            archive.OnError = onArchiveError;
        QString title;
        // The component bounds what it reads: a foreign file's huge title length is refused.
        if (archive.ReadArchiveInfo(path, nullptr, title))
            d.text = title;
        // The error code decides, not the text: an archive with an empty title is readable and
        // must not be marked.
        d.unreadable = archive.ErrorCode != 0;
        break;
    }
    case DescriptionSource::KeyName:
        d.text = firstCellOfFirstLine(path);
        break;
    case DescriptionSource::ListHead:
        d.text = registration::registrationListDescription(path);
        break;
    }
    return d;
}

std::vector<ExchangeFileRow> ListExchangeFiles(const QString& folder)
{
    std::vector<ExchangeFileRow> rows;
    // An empty path would make QDir list the program's current directory, so it ends here with no
    // rows.
    if (folder.isEmpty())
        return rows;
    const QDir dir(folder);
    // Hidden and system files are asked for explicitly because QDir leaves them out otherwise.
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase)) {
        ExchangeFileRow row;
        row.file = fi.fileName();
        row.kind = kindTextOfFile(row.file);
        const DescriptionSource source = descriptionSourceOf(row.file);
        // Files without a description source are never opened; they keep an empty date and
        // description and show only their name and kind text.
        if (source != DescriptionSource::None) {
            row.date = GetFileDateTime(fi.absoluteFilePath()).toString(QStringLiteral("dd.MM.yy"));
            const FileDescription d = describeExchangeFile(fi.absoluteFilePath(), source);
            row.description = d.text;
            row.unreadable = d.unreadable;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

bool DeleteExchangeFile(const QString& folder, const QString& file, QString* why)
{
    QFile f(QDir(folder).filePath(file));
    if (f.remove())
        return true;
    // The reason is taken from the same QFile object, which still holds the error of the failed
    // remove. A file that was already gone also counts as a failure.
    if (why)
        *why = fileErrorText(f);
    return false;
}

MoveOutcome MoveExchangeFile(const QString& fromFolder, const QString& file, const QString& toFolder)
{
    MoveOutcome out;
    out.name = file;
    // The name changes only on a clash. If "Spieler1.SSL" exists in the target, the stem is
    // "Spieler1" and the extension ".SSL", so the first candidate is "Spieler11.SSL".
    if (fileExistsNoCase(toFolder, file)) {
        // Stem + n + extension; a name without extension is numbered at its end.
        const QString suffix = QFileInfo(file).suffix();
        // The suffix keeps its case and length here, so cutting extension.size() characters off
        // the end leaves exactly the stem.
        const QString extension = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
        const QString stem = file.left(file.size() - extension.size());
        out.name = firstFreeNumberedName(toFolder, stem, extension) + extension;
        out.renamed = true;
    }
    // out.name and out.renamed are set before the move, so they describe the intended target even
    // if it fails; check out.moved first.
    out.moved = moveImportFile(QDir(fromFolder).filePath(file), QDir(toFolder).filePath(out.name), &out.why);
    return out;
}

QString deleteFileQuestion(const ExchangeFileRow& row)
{
    return QStringLiteral("Datei\n\n") + row.kind + QLatin1Char('\n') + row.description + QStringLiteral("\n\nlöschen ?");
}

QString moveTitle(bool toArchive)
{
    return QStringLiteral("Datei in ") + folderWord(toArchive) + QStringLiteral(" verschieben");
}

QString movedMessage(const MoveOutcome& outcome, bool toArchive)
{
    // The name is mentioned only when it differs from the one the user knows.
    if (!outcome.renamed)
        return QStringLiteral("Die Datei wurde in das ") + folderWord(toArchive) + QStringLiteral(" verschoben.");
    return QStringLiteral("Die Datei wurde unter dem Namen\n\n") + outcome.name + QStringLiteral("\n\nin das ") + folderWord(toArchive)
           + QStringLiteral(" verschoben.");
}

QString moveFailedMessage(const QString& why)
{
    return QStringLiteral("Die Datei konnte nicht verschoben werden.\n\n") + why;
}

QString deleteFailedMessage(const QString& why)
{
    return QStringLiteral("Die Datei konnte nicht gelöscht werden.\n\n") + why;
}

} // namespace vnx::exchange
