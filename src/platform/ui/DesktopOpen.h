#pragma once
// Opens a file with the desktop's program for its kind (the manual with the PDF viewer), as the
// shell's open verb did. Tests put a recorder in place of the desktop.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace vnx::ui {

using DesktopOpener = std::function<bool(const QUrl&)>;

// False when the desktop could not open it, also when no program is set for its kind.
bool openWithDesktop(const QString& file);
// Whether the desktop names a program for the file's kind (xdg-mime); true when it cannot tell.
bool desktopHasProgramFor(const QString& file);
// A link (a mailto: link) through the same opener; false also when no program is set for its
// scheme.
bool openUrlWithDesktop(const QUrl& url);
// An empty opener puts the desktop back.
void setDesktopOpener(DesktopOpener opener);

// Starts a program of its own with an argument list (no shell), detached, in the program's
// folder; false when it could not be started. Tests put a recorder in place.
using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
bool startProgram(const QString& program, const QStringList& arguments);
// An empty starter puts the real start back.
void setProgramStarter(ProgramStarter starter);

} // namespace vnx::ui
