#include "platform/ui/Modal.h"
#include "platform/ui/EnterAsTab.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QScreen>
#include <memory>

namespace vnx::ui {

namespace {
// A window larger than the screen is made to fit it (a window manager may not do so), and
// placed on it; the layouts let every window shrink that far.
void fitToScreen(QDialog* dlg, const QWidget* opener)
{
    const QScreen* screen = opener && opener->screen() ? opener->screen() : dlg->screen();
    if (!screen || (dlg->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QRect area = screen->availableGeometry();
    // Room for the frame the window manager draws around the window.
    const QSize frame(8, 32);
    settleAndFit(dlg, area.size() - frame);
    if (!area.contains(QRect(dlg->pos(), dlg->size())) && opener)
        dlg->move(area.topLeft());
}

bool& ending()
{
    static bool flag = false;
    return flag;
}

ModalRunner& runner()
{
    static ModalRunner r;
    return r;
}
} // namespace

void endProgram()
{
    ending() = true;
    QCoreApplication::exit(0); // leaves the modal loop and the main loop
}

bool programEnding() { return ending(); }

void resetProgramEnding()
{
    if (!ending())
        return;
    ending() = false;
    // exit() leaves a quit pending that makes every later local loop (a download, a modal
    // window) return at once; one run of the main loop clears it.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

void setModalRunner(ModalRunner r)
{
    runner() = std::move(r);
}

void settleAndFit(QWidget* dlg, const QSize& room)
{
    // Hiding a panel of a window never shown only posts a layout request; until it is handled
    // the window's minimum still counts the panel, and the first show would grow to it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QSize size = dlg->size().boundedTo(room).expandedTo(dlg->minimumSize());
    if (size != dlg->size())
        dlg->resize(size);
}

void giveFocusBack(QWidget* control)
{
    if (!control || !control->isVisible() || !control->isEnabled() || control->focusPolicy() == Qt::NoFocus)
        return;
    if (QApplication::focusWidget() != control)
        control->setFocus(Qt::OtherFocusReason);
}

int showModal(QDialog* dlg, QWidget* opener)
{
    // The control the window was opened from (a command pressed, a field left by Enter).
    const QPointer<QWidget> from = QApplication::focusWidget();
    int result = QDialog::Rejected;
    {
        std::unique_ptr<QDialog> owned(dlg);
        owned->setAttribute(Qt::WA_DeleteOnClose, false);
        owned->setWindowModality(Qt::ApplicationModal);
        // The one place the program's windows take the keys of its forms.
        prepareForm(owned.get());
        fitToScreen(owned.get(), opener);
        result = runner() ? runner()(owned.get()) : owned->exec();
    }
    if (auto* a = dynamic_cast<Activatable*>(opener); a && !ending())
        a->activation();
    // The keys go on where they were: the activation may have loaded or moved the opener's
    // controls; a window whose closing names another control sets it after this.
    if (!ending())
        keysBackAfterClose(opener, from);
    return result;
}

void keysBackAfterClose(QWidget* over, QWidget* from)
{
    giveFocusBack(from);
    QWidget* window = over ? over->window() : nullptr;
    if (!window || !window->isVisible())
        return;
    if (const QWidget* active = QApplication::activeWindow(); active && active != window && active->isVisible())
        return;
    if (!window->isActiveWindow()) {
        window->raise();
        window->activateWindow();
    }
    // Nothing of the window had the keys yet: its first control the user fills.
    if (!window->focusWidget())
        placeFocus(window, window);
}

} // namespace vnx::ui
