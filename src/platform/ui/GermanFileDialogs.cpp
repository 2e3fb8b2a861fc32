#include "platform/ui/GermanFileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

namespace vnx::ui {

namespace {

// The file system model's columns.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

// Sizes and dates as the program's German locale writes them ("2 Bytes", "1,5 KB",
// "15.12.26 14:03"); the rest as the file system model gives it.
class GermanFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole && (index.column() == kSizeColumn || index.column() == kDateColumn)) {
            if (auto* files = qobject_cast<QFileSystemModel*>(sourceModel())) {
                const QModelIndex source = mapToSource(index);
                if (index.column() == kDateColumn)
                    return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
                return files->isDir(source) ? QString() : QLocale().formattedDataSize(files->size(source), 1, QLocale::DataSizeTraditionalFormat);
            }
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// Size, type and date as wide as their title and the rows in sight; the name takes the rest.
// Where the rest is too small for the names, the dialog grows within the screen.
void fitColumns(QFileDialog* dialog, QTreeView* view)
{
    QHeaderView* header = view->header();
    int others = 0;
    for (int c = 1; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        view->resizeColumnToContents(c);
        others += header->sectionSize(c);
    }
    // QTreeView keeps it protected; the view's base class has it public.
    const int names = std::max(static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(0), header->sectionSizeHint(0));
    const int wanted = std::min(names, view->fontMetrics().horizontalAdvance(QLatin1Char('w')) * 24);
    const int missing = wanted - (view->viewport()->width() - others);
    if (missing > 0 && dialog->isWindow()) {
        const QScreen* screen = dialog->screen();
        const int room = screen ? screen->availableGeometry().width() - dialog->frameGeometry().width() : 0;
        const int grow = std::min(missing, std::max(room, 0));
        if (grow > 0)
            dialog->resize(dialog->width() + grow, dialog->height());
    }
    header->resizeSection(0, std::max(view->viewport()->width() - others, std::min(wanted, header->sectionSize(0))));
}

class GermanFileDialogsFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched))
                makeFileDialogGerman(dialog);
        return false;
    }
};

} // namespace

void makeFileDialogGerman(QFileDialog* dialog)
{
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* files = dialog->findChild<QFileSystemModel*>();
    if (!view || !files)
        return; // the desktop's own dialog
    if (!dialog->proxyModel())
        dialog->setProxyModel(new GermanFileColumns(dialog));
    if (dialog->property("vnxGermanColumns").toBool())
        return;
    dialog->setProperty("vnxGermanColumns", true);
    // The rows come from a thread: fitted once they are in, and again in each folder entered.
    const QPointer<QFileDialog> guard(dialog);
    auto fit = [guard, view] {
        if (guard && view->isVisible())
            fitColumns(guard, view);
    };
    QObject::connect(files, &QFileSystemModel::directoryLoaded, view, fit);
    QObject::connect(dialog, &QFileDialog::directoryEntered, view, [view, fit] { QTimer::singleShot(0, view, fit); });
    QTimer::singleShot(0, view, fit);
}

void installGermanFileDialogs()
{
    static GermanFileDialogsFilter* filter = nullptr;
    if (!filter) {
        filter = new GermanFileDialogsFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

} // namespace vnx::ui
