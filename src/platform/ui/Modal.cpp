#include "platform/ui/Modal.h"

#include <memory>

namespace vnx::ui {

namespace {
ModalRunner& runner()
{
    static ModalRunner r;
    return r;
}
} // namespace

void setModalRunner(ModalRunner r)
{
    runner() = std::move(r);
}

int showModal(QDialog* dlg, QWidget* opener)
{
    int result = QDialog::Rejected;
    {
        std::unique_ptr<QDialog> owned(dlg);
        owned->setAttribute(Qt::WA_DeleteOnClose, false);
        owned->setWindowModality(Qt::ApplicationModal);
        result = runner() ? runner()(owned.get()) : owned->exec();
    }
    if (auto* a = dynamic_cast<Activatable*>(opener))
        a->activation();
    return result;
}

} // namespace vnx::ui
