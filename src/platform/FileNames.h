#pragma once
// File names in a folder compared without regard to case: files that other installations send
// come from Windows, where "SPIELER1.SML" and "spieler1.sml" are one file.
#include <QString>

namespace vnx {

// True when the folder holds a file or folder of that name, in any case.
bool fileExistsNoCase(const QString& folder, const QString& fileName);
// base + the first n from 1 for which base + n + extension is not in the folder (any case).
QString firstFreeNumberedName(const QString& folder, const QString& base, const QString& extension);

} // namespace vnx
