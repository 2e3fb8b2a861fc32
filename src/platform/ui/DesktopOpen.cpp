#include "platform/ui/DesktopOpen.h"

#include <QDesktopServices>

namespace vnx::ui {

namespace {
DesktopOpener& opener()
{
    static DesktopOpener o;
    return o;
}
} // namespace

bool openWithDesktop(const QString& file)
{
    const QUrl url = QUrl::fromLocalFile(file);
    return opener() ? opener()(url) : QDesktopServices::openUrl(url);
}

void setDesktopOpener(DesktopOpener o)
{
    opener() = std::move(o);
}

} // namespace vnx::ui
