#pragma once
// VNX_SICHERUNG's start without widgets: its folders from its own location, the check that it
// lies in an installation, and the skin choice. It reads and writes no settings row.
#include "backup/DataBackup.h"
#include "core/MainWindowLogic.h"

#include <QString>

namespace vnx::backuptool {

inline constexpr const char* kToolTitle = "Datensicherung VORNIX 4 PLUS";
inline constexpr const char* kToolVersion = "1.0.0.0";

// The folders below the program's own folder (each with a trailing "/"); the backup folder is
// "Sicherung".
backup::BackupFolders ToolFolders(const QString& base);
QString ToolSkinDir(const QString& base);

// The message when the program does not lie beside VORNIX4PLUS with both data folders; empty
// when it does. Nothing is written either way.
QString InstallationProblem(const QString& base);

// Reads, deletes and rewrites Skin.txt of the master-data folder (pointing into this program's
// skin folder). Throws FileError with a German text.
SkinChoice RenewToolSkinChoice(const QString& base);

} // namespace vnx::backuptool
