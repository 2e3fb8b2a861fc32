#include "platform/ui/ReportPreview.h"

#include "platform/Dialogs.h"
#include "platform/report/ReportTemplate.h"

#include <QAction>
#include <QFileDialog>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace vnx::ui {

ReportPreview::ReportPreview(const report::Printable& doc, const report::ShowOptions& request, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(request.title);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    m_printer.setFullPage(doc.pageLayout().mode() == QPageLayout::FullPageMode);
    m_printer.setPageLayout(doc.pageLayout());
    m_printer.setDocName(request.title);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbVorschau"));
    auto add = [&](const char* name, const QString& text, auto slot) {
        QAction* a = bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_view = new QPrintPreviewWidget(&m_printer, this);
    m_view->setObjectName(QStringLiteral("Vorschau"));

    add("actDrucken", QStringLiteral("Drucken"), [this] { printReport(); });
    QAction* setup = add("actSeiteEinrichten", QStringLiteral("Seite einrichten"), [this] { pageSetup(); });
    setup->setVisible(request.printSetupButton);
    add("actPdf", QStringLiteral("Als PDF speichern"), [this] { saveAsPdfAsked(); });
    bar->addSeparator();
    add("actVerkleinern", QStringLiteral("Verkleinern"), [this] { m_view->zoomOut(); });
    add("actVergroessern", QStringLiteral("Vergrößern"), [this] { m_view->zoomIn(); });
    add("actGanzeSeite", QStringLiteral("Ganze Seite"), [this] { m_view->fitInView(); });
    add("actSeitenbreite", QStringLiteral("Seitenbreite"), [this] { m_view->fitToWidth(); });
    bar->addSeparator();
    add("actErsteSeite", QStringLiteral("Erste Seite"), [this] { setCurrentPage(1); });
    add("actVorigeSeite", QStringLiteral("Vorige Seite"), [this] { setCurrentPage(currentPage() - 1); });
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblSeite"));
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(m_pageLabel);
    add("actNaechsteSeite", QStringLiteral("Nächste Seite"), [this] { setCurrentPage(currentPage() + 1); });
    add("actLetzteSeite", QStringLiteral("Letzte Seite"), [this] { setCurrentPage(pageCount()); });
    // "Schließen" has a bar of its own at the right, so it never goes into the overflow menu
    // of a narrow window.
    auto* closeBar = new QToolBar(this);
    closeBar->setObjectName(QStringLiteral("tbSchliessen"));
    QAction* close = closeBar->addAction(QStringLiteral("Schließen"));
    close->setObjectName(QStringLiteral("actSchliessen"));
    connect(close, &QAction::triggered, this, [this] { accept(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bars = new QHBoxLayout;
    bars->setSpacing(0);
    bars->addWidget(bar, 1);
    bars->addWidget(closeBar);
    layout->addLayout(bars);
    layout->addWidget(m_view, 1);

    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paintPages);
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::updatePageLabel);
    resize(900, 700);
    if (request.maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
    m_view->updatePreview();
    m_view->fitToWidth();
    updatePageLabel();
    if (auto* view = m_view->findChild<QGraphicsView*>())
        connect(view->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { m_userMoved = true; });
}

void ReportPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    scrollToTopLater();
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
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
        if (auto* view = m_view->findChild<QGraphicsView*>())
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
    });
}

int ReportPreview::pageCount() const
{
    return m_view->pageCount();
}

int ReportPreview::currentPage() const
{
    return m_view->currentPage();
}

void ReportPreview::setCurrentPage(int page)
{
    m_userMoved = true;
    m_view->setCurrentPage(qBound(1, page, std::max(1, pageCount())));
    updatePageLabel();
}

void ReportPreview::paintPages(QPrinter* printer)
{
    try {
        m_doc.print(*printer);
    } catch (const report::ReportError& e) {
        dialogs().error(e.message());
    }
}

void ReportPreview::updatePageLabel()
{
    m_pageLabel->setText(QStringLiteral("Seite %1 von %2").arg(currentPage()).arg(pageCount()));
}

void ReportPreview::printReport()
{
    QPrintDialog dlg(&m_printer, this);
    dlg.setWindowTitle(QStringLiteral("Drucken"));
    if (dlg.exec() == QDialog::Accepted)
        m_view->print();
}

void ReportPreview::pageSetup()
{
    QPageSetupDialog dlg(&m_printer, this);
    if (dlg.exec() == QDialog::Accepted)
        m_view->updatePreview();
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
        m_doc.writePdf(file, m_printer.pageLayout());
        return true;
    } catch (const report::ReportError& e) {
        dialogs().error(e.message());
    }
    return false;
}

} // namespace vnx::ui
