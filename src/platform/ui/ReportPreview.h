#pragma once
// The print preview of a report: print, page set-up, zoom, page navigation and save as PDF.
#include "platform/report/Report.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPrinter>

#include <memory>

class QAction;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QProgressDialog;

namespace vnx::ui {

// The progress of a long print: half a second after its start a dialog shows the pages laid
// out so far, with "Abbrechen" where cancelling is allowed; a quicker print shows nothing. The
// dialog goes with this object.
class LayoutProgressDialog {
public:
    LayoutProgressDialog(QWidget* parent, const QString& title, bool cancellable);
    ~LayoutProgressDialog();
    LayoutProgressDialog(const LayoutProgressDialog&) = delete;
    LayoutProgressDialog& operator=(const LayoutProgressDialog&) = delete;

    report::LayoutProgress progress();
    // Hides the dialog (before the preview shows); a later step may show it again.
    void close();

private:
    bool step(int pages);
    static constexpr qint64 kQuiet = 500; // ms


    QWidget* m_parent;
    QString m_title;
    bool m_cancellable;
    QElapsedTimer m_clock;
    qint64 m_events = 0;
    std::unique_ptr<QProgressDialog> m_dialog;
    bool m_cancelled = false;
};

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    // The pages must outlive the window. A progress lays them out first; when it is cancelled
    // the preview has no pages and cancelled() is true (it is then not to be shown).
    ReportPreview(const report::Printable& pages, const report::ShowOptions& options, QWidget* parent = nullptr,
                  const report::LayoutProgress& progress = {});
    ReportPreview(const report::Printable& pages, const report::ReportRequest& request, QWidget* parent = nullptr)
        : ReportPreview(pages, report::showOptions(request), parent)
    {
    }

    ~ReportPreview() override;

    bool cancelled() const { return m_cancelled; }
    int pageCount() const;
    int currentPage() const;
    void setCurrentPage(int page);
    // Writes the report as a PDF in the page layout shown; false after an error box.
    bool saveAsPdf(const QString& file);
    QPrinter& printer() { return m_printer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildPages(const report::LayoutProgress& progress);
    void setZoom(double factor);
    void fitToWidth();
    void fitInView();
    void updatePageLabel();
    void printReport();
    void pageSetup();
    void saveAsPdfAsked();
    void scrollToTopLater();

    const report::Printable& m_doc;
    QPrinter m_printer;
    QGraphicsScene* m_scene = nullptr;
    QGraphicsView* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    std::vector<double> m_pageTops; // scene y of each page
    int m_fit = 1;                  // 0 none, 1 page width, 2 whole page
    bool m_userMoved = false;       // the user scrolled or turned a page
    bool m_cancelled = false;       // the first layout was cancelled
};

} // namespace vnx::ui
