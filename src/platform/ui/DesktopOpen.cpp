#include "platform/ui/DesktopOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>

namespace vnx::ui {

namespace {
DesktopOpener& opener()
{
    static DesktopOpener o;
    return o;
}
ProgramStarter& starter()
{
    static ProgramStarter s;
    return s;
}
} // namespace

namespace {

// Whether xdg-mime names a default program for one of the types; true when it cannot tell.
bool hasDefaultProgram(const QStringList& types)
{
    QProcess query;
    for (const QString& type : types) {
        query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
        if (!query.waitForStarted(2000))
            return true; // no xdg-mime: the desktop is asked all the same
        query.waitForFinished(5000);
        if (!query.readAllStandardOutput().trimmed().isEmpty())
            return true;
    }
    return false;
}

} // namespace

bool desktopHasProgramFor(const QString& file)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    return hasDefaultProgram(QStringList{type.name()} + type.aliases());
}

bool openWithDesktop(const QString& file)
{
    return openUrlWithDesktop(QUrl::fromLocalFile(file));
}

bool openUrlWithDesktop(const QUrl& url)
{
    if (opener())
        return opener()(url);
    // xdg-open runs detached and tells a missing program only on its own output: ask first.
    const bool known = url.isLocalFile() ? desktopHasProgramFor(url.toLocalFile())
                                         : hasDefaultProgram({QStringLiteral("x-scheme-handler/") + url.scheme()});
    return known && QDesktopServices::openUrl(url);
}

void setDesktopOpener(DesktopOpener o)
{
    opener() = std::move(o);
}

bool startProgram(const QString& program, const QStringList& arguments)
{
    if (starter())
        return starter()(program, arguments);
    return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
}

void setProgramStarter(ProgramStarter s)
{
    starter() = std::move(s);
}

} // namespace vnx::ui
