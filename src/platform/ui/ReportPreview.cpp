#include "platform/ui/ReportPreview.h"

#include "platform/Dialogs.h"
#include "platform/ui/FlowLayout.h"
#include "platform/report/ReportTemplate.h"

#include <QAction>
#include <QEvent>
#include <QFileDialog>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QCoreApplication>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <algorithm>
#include <cmath>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vnx::ui {

namespace {

// One page of the preview, in points. It is painted when it comes into view: a list of a
// thousand pages opens on page 1 without painting the others first.
class PageItem : public QGraphicsItem {
public:
    PageItem(const report::Printable& doc, const QPageLayout& layout, int page) : m_doc(doc), m_layout(layout), m_page(page)
    {
        const QSizeF size = layout.fullRect(QPageLayout::Point).size();
        m_rect = QRectF(QPointF(), size);
    }
    QRectF boundingRect() const override { return m_rect.adjusted(0, 0, 3, 3); }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        p->fillRect(m_rect.translated(3, 3), QColor(0, 0, 0, 60));
        p->fillRect(m_rect, Qt::white);
        p->save();
        p->setClipRect(m_rect);
        p->setRenderHint(QPainter::Antialiasing);
        p->setRenderHint(QPainter::TextAntialiasing);
        // Points are pixels at 72 dpi; the body starts at the margins unless the page is full.
        if (m_layout.mode() != QPageLayout::FullPageMode)
            p->translate(m_layout.paintRect(QPageLayout::Point).topLeft());
        try {
            m_doc.paintPage(*p, m_layout, 72, 72, m_page);
        } catch (const report::ReportError&) {
            // shown once when the pages were counted
        }
        p->restore();
    }

private:
    const report::Printable& m_doc;
    QPageLayout m_layout;
    int m_page;
    QRectF m_rect;
};

constexpr double kPageGap = 12; // points between pages

// Behind the tool bars their own background, so that the rows read as one bar in every look.
class CommandRows : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (const auto* bar = findChild<QToolBar*>()) {
            QPainter p(this);
            p.fillRect(rect(), bar->palette().brush(bar->backgroundRole()));
        }
    }
};

QString pagesText(int pages)
{
    return QStringLiteral("Die Seiten werden aufbereitet: Seite %1").arg(pages);
}

} // namespace

LayoutProgressDialog::LayoutProgressDialog(QWidget* parent, const QString& title, bool cancellable)
    : m_parent(parent), m_title(title), m_cancellable(cancellable)
{
    m_clock.start();
}

LayoutProgressDialog::~LayoutProgressDialog() = default;

report::LayoutProgress LayoutProgressDialog::progress()
{
    return [this](int pages) { return step(pages); };
}

void LayoutProgressDialog::close()
{
    m_dialog.reset();
}

bool LayoutProgressDialog::step(int pages)
{
    const qint64 now = m_clock.elapsed();
    if (!m_dialog) {
        if (now < kQuiet)
            return true; // a short print shows nothing
        m_dialog = std::make_unique<QProgressDialog>(QString(), m_cancellable ? QStringLiteral("Abbrechen") : QString(), 0, 0, m_parent);
        m_dialog->setObjectName(QStringLiteral("DruckFortschritt"));
        m_dialog->setWindowTitle(m_title);
        // Wide enough for its longest text and for its title beside the title bar's buttons.
        const QFontMetrics fm(m_dialog->font());
        const int text = fm.horizontalAdvance(pagesText(99999));
        const int title = fm.horizontalAdvance(m_title) * 5 / 4 + 150;
        m_dialog->setMinimumWidth(std::max({text + 60, title, 380}));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoReset(false);
        m_dialog->setAutoClose(false);
        if (!m_cancellable)
            m_dialog->setCancelButton(nullptr);
        QObject::connect(m_dialog.get(), &QProgressDialog::canceled, [this] { m_cancelled = true; });
        m_dialog->show();
        m_events = now - kQuiet;
    }
    if (now - m_events >= 50) {
        m_events = now;
        m_dialog->setLabelText(pages > 0 ? pagesText(pages) : QStringLiteral("Der Druck wird vorbereitet …"));
        // Only the modal dialog takes input meanwhile.
        QCoreApplication::processEvents();
    }
    return !m_cancelled;
}

ReportPreview::ReportPreview(const report::Printable& doc, const report::ShowOptions& request, QWidget* parent,
                             const report::LayoutProgress& progress)
    : QDialog(parent), m_doc(doc), m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(request.title);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // A preview is left by Escape, as a viewer is.
    setProperty("escapeCloses", true);
    m_printer.setFullPage(doc.pageLayout().mode() == QPageLayout::FullPageMode);
    m_printer.setPageLayout(doc.pageLayout());
    m_printer.setDocName(request.title);

    // The commands in three groups that wrap as wholes into a further row when the window is
    // too narrow for one: nothing goes into a tool bar's overflow menu.
    auto* commands = new CommandRows(this);
    auto* groups = new QWidget(commands);
    groups->setObjectName(QStringLiteral("Befehle"));
    auto* flow = new FlowLayout(groups);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setSpacing(0);
    auto newBar = [&](const char* name) {
        auto* b = new QToolBar(groups);
        flow->addWidget(b);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    QToolBar* bar = nullptr;
    auto add = [&](const char* name, const QString& text, auto slot, const QString& key = {}, const QList<QKeySequence>& keys = {}) {
        QAction* a = bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        if (!keys.isEmpty()) {
            a->setShortcuts(keys);
            a->setToolTip(QStringLiteral("%1 (%2)").arg(text, key));
        }
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_scene = new QGraphicsScene(this);
    m_view = new QGraphicsView(m_scene, this);
    m_view->setObjectName(QStringLiteral("Vorschau"));
    m_view->setBackgroundBrush(QColor(0x80, 0x80, 0x80));
    m_view->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_view->setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    m_view->setCacheMode(QGraphicsView::CacheNone);

    bar = newBar("tbVorschau");
    add("actDrucken", QStringLiteral("Drucken"), [this] { printReport(); });
    QAction* setup = add("actSeiteEinrichten", QStringLiteral("Seite einrichten"), [this] { pageSetup(); });
    setup->setVisible(request.printSetupButton);
    add("actPdf", QStringLiteral("Als PDF speichern"), [this] { saveAsPdfAsked(); });
    bar->addSeparator();
    bar = newBar("tbZoom");
    add("actVerkleinern", QStringLiteral("Verkleinern"), [this] { setZoom(1 / 1.25); });
    add("actVergroessern", QStringLiteral("Vergrößern"), [this] { setZoom(1.25); });
    add("actGanzeSeite", QStringLiteral("Ganze Seite"), [this] { fitInView(); });
    add("actSeitenbreite", QStringLiteral("Seitenbreite"), [this] { fitToWidth(); });
    bar->addSeparator();
    // The keys of a reader: a page back and on, the first and the last page.
    bar = newBar("tbSeiten");
    add("actErsteSeite", QStringLiteral("Erste Seite"), [this] { setCurrentPage(1); }, QStringLiteral("Pos1"),
        {QKeySequence(Qt::Key_Home), QKeySequence(Qt::CTRL | Qt::Key_Home)});
    add("actVorigeSeite", QStringLiteral("Vorige Seite"), [this] { setCurrentPage(currentPage() - 1); }, QStringLiteral("Bild auf"),
        {QKeySequence(Qt::Key_PageUp)});
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblSeite"));
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(m_pageLabel);
    add("actNaechsteSeite", QStringLiteral("Nächste Seite"), [this] { setCurrentPage(currentPage() + 1); }, QStringLiteral("Bild ab"),
        {QKeySequence(Qt::Key_PageDown)});
    add("actLetzteSeite", QStringLiteral("Letzte Seite"), [this] { setCurrentPage(pageCount()); }, QStringLiteral("Ende"),
        {QKeySequence(Qt::Key_End), QKeySequence(Qt::CTRL | Qt::Key_End)});
    // "Schließen" keeps its place at the right of the first row.
    auto* closeBar = new QToolBar(commands);
    closeBar->setObjectName(QStringLiteral("tbSchliessen"));
    QAction* close = closeBar->addAction(QStringLiteral("Schließen"));
    close->setObjectName(QStringLiteral("actSchliessen"));
    connect(close, &QAction::triggered, this, [this] { accept(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bars = new QHBoxLayout(commands);
    bars->setContentsMargins(0, 0, 0, 0);
    bars->setSpacing(0);
    bars->addWidget(groups, 1);
    bars->addWidget(closeBar, 0, Qt::AlignTop);
    layout->addWidget(commands);
    layout->addWidget(m_view, 1);

    // A tool bar's buttons take no focus in Qt; here they are the window's only commands, so Tab
    // reaches them in reading order, then the pages (where the window opens, for the page keys).
    QWidget* before = nullptr;
    for (QToolBar* b : {groups->findChild<QToolBar*>(QStringLiteral("tbVorschau")), groups->findChild<QToolBar*>(QStringLiteral("tbZoom")),
                        groups->findChild<QToolBar*>(QStringLiteral("tbSeiten")), closeBar})
        for (QAction* a : b->actions())
            if (QWidget* w = a->isSeparator() ? nullptr : b->widgetForAction(a); w && qobject_cast<QToolButton*>(w)) {
                w->setFocusPolicy(Qt::TabFocus);
                if (before)
                    setTabOrder(before, w);
                before = w;
            }
    setTabOrder(before, m_view);
    m_view->setFocus();

    resize(900, 700);
    if (request.maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
    buildPages(progress);
    fitToWidth();
    updatePageLabel();
    connect(m_view->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { m_userMoved = true; });
    connect(m_view->verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this] { updatePageLabel(); });
    m_view->viewport()->installEventFilter(this);
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    // The view gets its size after the window's own resize: fit the pages to it then.
    if (watched == m_view->viewport() && event->type() == QEvent::Resize) {
        if (m_fit == 1)
            fitToWidth();
        else if (m_fit == 2)
            fitInView();
    }
    return QDialog::eventFilter(watched, event);
}

ReportPreview::~ReportPreview()
{
    // The scroll bar moves while the children go: nothing may reach this half-destroyed window.
    m_view->verticalScrollBar()->disconnect(this);
    m_view->viewport()->removeEventFilter(this);
}

void ReportPreview::buildPages(const report::LayoutProgress& progress)
{
    m_scene->clear();
    m_pageTops.clear();
    const QPageLayout layout = m_printer.pageLayout();
    int pages = 0;
    try {
        if (progress && !m_doc.layOut(layout, progress)) {
            m_cancelled = true;
            return;
        }
        pages = m_doc.pageCount(layout);
    } catch (const report::ReportError& e) {
        dialogs().error(e.message());
    }
    const double height = layout.fullRect(QPageLayout::Point).height();
    double y = 0;
    for (int i = 0; i < pages; ++i) {
        auto* item = new PageItem(m_doc, layout, i);
        item->setPos(0, y);
        m_scene->addItem(item);
        m_pageTops.push_back(y);
        y += height + kPageGap;
    }
    m_scene->setSceneRect(m_scene->itemsBoundingRect().adjusted(-kPageGap, -kPageGap, kPageGap, kPageGap));
}

void ReportPreview::setZoom(double factor)
{
    m_fit = 0;
    m_view->scale(factor, factor);
}

void ReportPreview::fitToWidth()
{
    m_fit = 1;
    const double w = m_printer.pageLayout().fullRect(QPageLayout::Point).width() + 2 * kPageGap + 4; // and the shadow
    const double s = std::max(0.05, (m_view->viewport()->width() - 4) / w);
    const int page = currentPage();
    m_view->setTransform(QTransform::fromScale(s, s));
    if (m_userMoved)
        setCurrentPage(page);
}

void ReportPreview::fitInView()
{
    m_fit = 2;
    const QSizeF page = m_printer.pageLayout().fullRect(QPageLayout::Point).size() + QSizeF(2 * kPageGap, 2 * kPageGap);
    const double s = std::max(0.05, std::min((m_view->viewport()->width() - 4) / page.width(), (m_view->viewport()->height() - 4) / page.height()));
    const int current = currentPage();
    m_view->setTransform(QTransform::fromScale(s, s));
    m_userMoved = true;
    setCurrentPage(current);
}

void ReportPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    scrollToTopLater();
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_fit == 1)
        fitToWidth();
    else if (m_fit == 2)
        fitInView();
    scrollToTopLater();
}

void ReportPreview::scrollToTopLater()
{
    // The view fits the page width again whenever its size changes (also when the window
    // manager maximises it after showing) and keeps the middle in view; until the user moves,
    // the report stays at the top of page 1.
    if (m_userMoved)
        return;
    QTimer::singleShot(0, this, [this] {
        if (m_userMoved)
            return;
        m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->minimum());
    });
}

int ReportPreview::pageCount() const
{
    return int(m_pageTops.size());
}

int ReportPreview::currentPage() const
{
    if (m_pageTops.empty())
        return 0;
    // The page that fills the middle of the view's upper half.
    const double y = m_view->mapToScene(QPoint(0, m_view->viewport()->height() / 4)).y();
    auto it = std::upper_bound(m_pageTops.begin(), m_pageTops.end(), y);
    return std::max(1, int(it - m_pageTops.begin()));
}

void ReportPreview::setCurrentPage(int page)
{
    m_userMoved = true;
    if (m_pageTops.empty())
        return;
    page = qBound(1, page, pageCount());
    const double top = m_pageTops[size_t(page - 1)] - kPageGap / 2;
    const QPointF atTop = m_view->mapToScene(QPoint(0, 0));
    const double delta = (top - atTop.y()) * m_view->transform().m22();
    m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->value() + int(std::lround(delta)));
    updatePageLabel();
}

void ReportPreview::updatePageLabel()
{
    if (!m_pageLabel)
        return;
    const QString text = QStringLiteral("Seite %1 von %2");
    // As wide as for the last page: the commands beside it stay under the mouse while paging.
    m_pageLabel->setText(text.arg(pageCount()).arg(pageCount()));
    m_pageLabel->setMinimumWidth(m_pageLabel->sizeHint().width());
    m_pageLabel->setText(text.arg(currentPage()).arg(pageCount()));
}

void ReportPreview::printReport()
{
    QPrintDialog dlg(&m_printer, this);
    dlg.setWindowTitle(QStringLiteral("Drucken"));
    if (dlg.exec() != QDialog::Accepted)
        return;
    try {
        // A long print shows its pages going out and can be cancelled.
        LayoutProgressDialog wait(this, windowTitle(), true);
        const report::PrintProgressScope telling(wait.progress());
        if (m_doc.print(m_printer) < 0)
            m_printer.abort();
    } catch (const report::ReportError& e) {
        dialogs().error(e.message());
    }
}

void ReportPreview::pageSetup()
{
    QPageSetupDialog dlg(&m_printer, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    LayoutProgressDialog wait(this, windowTitle(), false);
    buildPages(wait.progress());
    fitToWidth();
    updatePageLabel();
}

void ReportPreview::saveAsPdfAsked()
{
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Als PDF speichern"), windowTitle() + QStringLiteral(".pdf"),
                                                      QStringLiteral("PDF-Dateien (*.pdf)"));
    if (!file.isEmpty())
        saveAsPdf(file);
}

bool ReportPreview::saveAsPdf(const QString& file)
{
    try {
        LayoutProgressDialog wait(this, windowTitle(), true);
        const report::PrintProgressScope telling(wait.progress());
        return m_doc.writePdf(file, m_printer.pageLayout());
    } catch (const report::ReportError& e) {
        dialogs().error(e.message());
    }
    return false;
}

} // namespace vnx::ui
