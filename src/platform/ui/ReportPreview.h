#pragma once
// The print preview of a report: print, page set-up, zoom, page navigation and save as PDF.
#include "platform/report/ReportRequest.h"

#include <QDialog>
#include <QPrinter>

class QAction;
class QLabel;
class QPrintPreviewWidget;

namespace vnx::report {
class ReportDocument;
}

namespace vnx::ui {

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    // The document must outlive the window.
    ReportPreview(const report::ReportDocument& doc, const report::ReportRequest& request, QWidget* parent = nullptr);

    int pageCount() const;
    int currentPage() const;
    void setCurrentPage(int page);
    // Writes the report as a PDF in the page layout shown; false after an error box.
    bool saveAsPdf(const QString& file);
    QPrinter& printer() { return m_printer; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintPages(QPrinter* printer);
    void updatePageLabel();
    void printReport();
    void pageSetup();
    void saveAsPdfAsked();
    void scrollToTopLater();

    const report::ReportDocument& m_doc;
    QPrinter m_printer;
    QPrintPreviewWidget* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    bool m_userMoved = false; // the user scrolled or turned a page
};

} // namespace vnx::ui
