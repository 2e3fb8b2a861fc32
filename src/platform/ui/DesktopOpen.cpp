#include "platform/ui/DesktopOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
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

bool openWithDesktop(const QString& file)
{
    const QUrl url = QUrl::fromLocalFile(file);
    return opener() ? opener()(url) : QDesktopServices::openUrl(url);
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
