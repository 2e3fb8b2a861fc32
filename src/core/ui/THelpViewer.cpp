/*
 * Shows numbered HTML pages in one shared, non-modal window and turns F1 into a call for the right
 * page. A request goes through showTopic, which checks that the page exists, finds or creates the
 * window and gives it the page. s_viewer is the shared state: it becomes null by itself when the
 * window is deleted, so the next request creates a new one. The F1 filter works after
 * installHelpBridge has run, and the program folder must be set in the global context before that.
 */
#include "core/ui/THelpViewer.h"

#include "core/Global.h"
#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

QPointer<THelpViewer> THelpViewer::s_viewer;

namespace {
constexpr int contentsTopic = 1; // the main window's topic lists all others
}

QString THelpViewer::helpDir()
{
    // No separator is inserted, so ProgramDir has to end with one. Topic 300 then gives the page
    // Hilfe/300.html below it.
    return vnx::Global().ProgramDir + QStringLiteral("Hilfe/");
}

QString THelpViewer::topicFile(int contextNumber)
{
    return helpDir() + QString::number(contextNumber) + QStringLiteral(".html");
}

THelpViewer* THelpViewer::instance()
{
    return s_viewer.data();
}

THelpViewer::THelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("THelpViewer"));
    setWindowTitle(QStringLiteral("VORNIX 4 PLUS - Hilfe"));
    // Closing deletes the window, which also clears s_viewer; nothing else may keep a plain
    // pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false); // the program ends with its main window
    resize(640, 520);

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* btnInhalt = new QPushButton(QStringLiteral("Inhalt"), this);
    btnInhalt->setObjectName(QStringLiteral("btnInhalt"));
    auto* btnZurueck = new QPushButton(QStringLiteral("zurück"), this);
    btnZurueck->setObjectName(QStringLiteral("btnZurueck"));
    auto* btnVor = new QPushButton(QStringLiteral("vor"), this);
    btnVor->setObjectName(QStringLiteral("btnVor"));
    auto* btnEnde = new QPushButton(QStringLiteral("schließen"), this);
    btnEnde->setObjectName(QStringLiteral("btnEnde"));
    bar->addWidget(btnInhalt);
    bar->addWidget(btnZurueck);
    bar->addWidget(btnVor);
    bar->addStretch();
    bar->addWidget(btnEnde);
    layout->addLayout(bar);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("Browser"));
    m_browser->setOpenExternalLinks(false);
    m_browser->setOpenLinks(true);
    layout->addWidget(m_browser);

    connect(btnInhalt, &QPushButton::clicked, this, [this] {
        const QString f = topicFile(contentsTopic);
        // Without a contents page the button leaves the current page in place.
        if (QFileInfo(f).isFile())
            showFile(contentsTopic, f);
    });
    connect(btnZurueck, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(btnVor, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, btnZurueck, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, btnVor, &QPushButton::setEnabled);
    // The browser reports availability only when it changes, so both buttons start disabled by
    // hand.
    btnZurueck->setEnabled(false);
    btnVor->setEnabled(false);
    connect(btnEnde, &QPushButton::clicked, this, &QWidget::close);
    // Pages link to each other by file name; only pages of the help folder are followed.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        bool ok = false;
        // Links and the back and forward buttons change the page without showFile; the number is
        // taken from the file name to keep m_topic in step. A page 300.html gives 300, while a
        // name that is not a number leaves the last topic.
        const int n = QFileInfo(url.toLocalFile()).completeBaseName().toInt(&ok);
        if (ok)
            m_topic = n;
    });
}

void THelpViewer::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void THelpViewer::showFile(int contextNumber, const QString& file)
{
    m_topic = contextNumber;
    // Relative names inside a page are looked up in the help folder.
    m_browser->setSearchPaths({helpDir()});
    m_browser->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}

void THelpViewer::showTopic(int contextNumber)
{
    // A missing folder or page shows nothing and no message, as a missing help file did.
    const QString file = topicFile(contextNumber);
    // Numbers of 0 or less count as no topic, even if a file of that name exists.
    if (contextNumber <= 0 || !QFileInfo(file).isFile())
        return;
    // A window opened from a modal window must belong to it, or the modal window would block it.
    QWidget* owner = QApplication::activeModalWidget();
    if (s_viewer && s_viewer->parentWidget() != owner) {
        // Changing the parent hides the window and may move it, so its geometry is saved and
        // restored, and show() below makes it visible again. The new owner also owns its lifetime:
        // if that dialog is destroyed, the help window goes with it and s_viewer turns null.
        const QRect geometry = s_viewer->geometry();
        s_viewer->setParent(owner, Qt::Window);
        s_viewer->setGeometry(geometry);
    }
    if (!s_viewer)
        s_viewer = new THelpViewer(owner);
    s_viewer->showFile(contextNumber, file);
    s_viewer->show();
    s_viewer->raise();
    s_viewer->activateWindow();
}

namespace {

class HelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The type test must come first, as the cast is valid only for key events.
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F1)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        // The key reaches the focused widget first; act once. A window without a focused
        // control gets the key itself.
        const QWidget* focus = QApplication::focusWidget();
        // The application filter also sees the key on its way through the native window object,
        // which is no widget and is skipped here.
        if (!w || (focus ? w != focus : !w->isWindow()))
            return false;
        // Walks from the focused control up to its window; the nearest topic wins. An edit without
        // a topic inside a group with helpContext 120 shows page 120, and the window's help button
        // is not asked.
        for (QWidget* p = w; p; p = p->parentWidget()) {
            // A window's help button knows the topic of the page in front: F1 gives the same.
            if (p->isWindow()) {
                // The search also goes into dialogs that are children of this window, hence the
                // window comparison; the visibility test skips buttons on pages that are not in
                // front.
                for (QAbstractButton* b : p->findChildren<QAbstractButton*>(QStringLiteral("btnHilfe")))
                    if (b->window() == p && b->isVisible() && b->isEnabled()) {
                        b->click();
                        return true;
                    }
            }
            // An unset property reads as 0 and the search goes on. A positive number ends it and
            // consumes the key, even when the page is missing.
            const int n = p->property("helpContext").toInt();
            if (n > 0) {
                THelpViewer::showTopic(n);
                return true;
            }
            // Stops at the window, so a dialog without a topic does not show the one of the window
            // that opened it.
            if (p->isWindow())
                break;
        }
        return false;
    }
};

} // namespace

void THelpViewer::installHelpBridge(QApplication* app)
{
    if (!app)
        return;
    if (!QFileInfo(helpDir()).isDir())
        vnx::dialogs().warning(QStringLiteral("Die Hilfe kann nicht angezeigt werden. \"Hilfe\" fehlt."),
                               QStringLiteral("Warnung!"));
    // Keeps a repeated call from adding a second filter and a second quit handler.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    app->installEventFilter(new HelpKeyFilter(app));
    // Closing the program closes the help window.
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] {
        // A help window without an owner has no parent to delete it, so it is deleted directly
        // here.
        if (s_viewer)
            delete s_viewer.data();
    });
}
