/*
 * Builds the backup tool's folder paths from one base path, checks that they form an installation
 * and renews the skin choice there. The check and the renewal both take their paths from
 * ToolFolders, so they see the same layout; nothing is kept between calls.
 */
#include "backuptool/BackupToolStart.h"

#include <QDir>
#include <QFileInfo>

namespace vnx::backuptool {

namespace {

QString withSlash(const QString& dir)
{
    QString d = QDir::cleanPath(dir);
    // cleanPath drops a trailing slash except at a root, so "D:/VNX" and "D:/VNX/" both become
    // "D:/VNX/" and a bare root gets no second one.
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

} // namespace

backup::BackupFolders ToolFolders(const QString& base)
{
    const QString b = withSlash(base);
    return backup::BackupFolders{b, b + QStringLiteral("Spielplan/"), b + QStringLiteral("Stammdaten/"), b + QStringLiteral("Sicherung/")};
}

QString ToolSkinDir(const QString& base)
{
    return withSlash(base) + QStringLiteral("Skin/");
}

QString InstallationProblem(const QString& base)
{
    const backup::BackupFolders f = ToolFolders(base);
    // The backup folder is not part of the check, so its absence gives no message.
    if (QFileInfo(f.programDir + QLatin1String(kProgramFileName)).isFile() && QFileInfo(f.masterDir).isDir()
        && QFileInfo(f.divisionDir).isDir())
        return {};
    return QStringLiteral("Die Programmdatei VNX_SICHERUNG ist nicht im VORNIX 4 PLUS - Programm-Ordner gespeichert!\n\n"
                          "Speichern Sie das Programm in den VORNIX 4 PLUS - Ordner.\n"
                          "In diesem Ordner muss sich auch die Programmdatei VORNIX4PLUS vorhanden sein.\n\n\n"
                          "Überprüfen Sie den Speicherort des Programms \"VNX_SICHERUNG\".\n\n"
                          "Das Programm kann nicht ausgeführt werden !!");
}

SkinChoice RenewToolSkinChoice(const QString& base)
{
    return renewSkinChoiceFile(ToolFolders(base).masterDir, ToolSkinDir(base));
}

} // namespace vnx::backuptool
