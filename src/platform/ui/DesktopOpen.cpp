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

bool desktopHasProgramFor(const QString& file)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    QProcess query;
    for (const QString& name : QStringList{type.name()} + type.aliases()) {
        query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), name});
        if (!query.waitForStarted(2000))
            return true; // no xdg-mime: the desktop is asked all the same
        query.waitForFinished(5000);
        if (!query.readAllStandardOutput().trimmed().isEmpty())
            return true;
    }
    return false;
}

bool openWithDesktop(const QString& file)
{
    const QUrl url = QUrl::fromLocalFile(file);
    if (opener())
        return opener()(url);
    // xdg-open runs detached and tells a missing program only on its own output: ask first.
    return desktopHasProgramFor(file) && QDesktopServices::openUrl(url);
}

bool openUrlWithDesktop(const QUrl& url)
{
    return opener() ? opener()(url) : QDesktopServices::openUrl(url);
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
