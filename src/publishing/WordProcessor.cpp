/*
 * Searches the folders of a PATH value for a fixed list of program names, sorts a stored program
 * path into missing, not a program or usable, and words the German messages for the failing cases.
 * Nothing is remembered apart from the constant name list: each call asks the file system anew, so
 * a found path can be gone by the time it is checked. The desktop opener is told apart by its file
 * name alone, and that test decides both its text in the list and the wording of a failed start.
 */
#include "publishing/WordProcessor.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace vnx {

const QStringList& WordProcessorNames()
{
    static const QStringList names{QStringLiteral("xdg-open"), QStringLiteral("lowriter"), QStringLiteral("libreoffice"),
                                   QStringLiteral("soffice"), QStringLiteral("abiword")};
    return names;
}

QStringList FindWordProcessors(const QString& pathVariable)
{
    QStringList folders;
    QSet<QString> seen;
    for (const QString& part : pathVariable.split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        const QFileInfo fi(part);
        if (!fi.isDir() || !fi.isReadable())
            continue;
        // The canonical path resolves links, so with /bin linked to /usr/bin the two count as one
        // folder. The first spelling met in PATH wins, because the key only serves the comparison
        // and the folder itself is stored as written, made absolute.
        const QString key = fi.canonicalFilePath().isEmpty() ? fi.absoluteFilePath() : fi.canonicalFilePath();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        folders << QDir(fi.absoluteFilePath()).absolutePath();
    }
    QStringList found;
    for (const QString& name : WordProcessorNames())
        for (const QString& folder : folders) {
            const QFileInfo f(folder + QLatin1Char('/') + name);
            if (f.isFile() && f.isExecutable())
                found << f.absoluteFilePath();
        }
    return found;
}

bool IsDesktopOpener(const QString& path)
{
    return QFileInfo(path).fileName() == QLatin1String("xdg-open");
}

QString WordProcessorListText(const QString& path)
{
    return IsDesktopOpener(path) ? QStringLiteral("Standardprogramm des Desktops (xdg-open)") : QDir::toNativeSeparators(path);
}

ProgramState CheckWordProcessor(const QString& path)
{
    if (path.isEmpty())
        return ProgramState::Missing;
    const QFileInfo f(path);
    // exists() follows links, so a dangling link is Missing, while a folder exists and ends as
    // NotProgram below.
    if (!f.exists())
        return ProgramState::Missing;
    return f.isFile() && f.isExecutable() ? ProgramState::Ok : ProgramState::NotProgram;
}

QString WordProcessorMissingText()
{
    return QStringLiteral("Die eingestellte Textverarbeitung wurde nicht gefunden!\n\nKonfigurieren Sie die Textverarbeitung neu !!!");
}

QString WordProcessorMissingTitle()
{
    return QStringLiteral("Textverarbeitung nicht gefunden");
}

QString WordProcessorNotProgramText(const QString& path)
{
    return QStringLiteral("\"%1\" ist kein ausführbares Programm.\n\nKonfigurieren Sie die Textverarbeitung neu !!!")
        .arg(QDir::toNativeSeparators(path));
}

QString WordProcessorStartFailedText(const QString& program, const QString& document)
{
    const QFileInfo doc(document);
    const QString head = IsDesktopOpener(program)
                             ? QStringLiteral("Auf diesem Rechner ist kein Programm zum Öffnen von RTF-Dateien eingestellt.")
                             : QStringLiteral("Die Textverarbeitung \"%1\" konnte nicht gestartet werden.").arg(QDir::toNativeSeparators(program));
    // Both values go in with a single arg() call, so a file name that itself contains "%2" is not
    // replaced a second time.
    return head
        + QStringLiteral("\n\nDer Text wurde in die Datei \"%1\" geschrieben; sie liegt im Ordner\n%2\n\n"
                         "Öffnen Sie die Datei dort mit Ihrer Textverarbeitung, oder stellen Sie unter \"Konfigurieren\" "
                         "eine Textverarbeitung ein, die auf diesem Rechner installiert ist.")
              .arg(doc.fileName(), QDir::toNativeSeparators(doc.absolutePath()));
}

} // namespace vnx
