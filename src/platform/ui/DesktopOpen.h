#pragma once
// Opens a file with the desktop's program for its kind (the manual with the PDF viewer), as the
// shell's open verb did. Tests put a recorder in place of the desktop.
#include <QString>
#include <QUrl>
#include <functional>

namespace vnx::ui {

using DesktopOpener = std::function<bool(const QUrl&)>;

// False when the desktop could not open it.
bool openWithDesktop(const QString& file);
// An empty opener puts the desktop back.
void setDesktopOpener(DesktopOpener opener);

} // namespace vnx::ui
