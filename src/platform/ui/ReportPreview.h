#pragma once
// The print preview of a report: print, page set-up, zoom, page navigation and save as PDF.
#include "platform/report/Report.h"

#include <QDialog>
#include <QPrinter>

class QAction;
class QGraphicsScene;
class QGraphicsView;
class QLabel;

namespace vnx::ui {

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    // The pages must outlive the window.
    ReportPreview(const report::Printable& pages, const report::ShowOptions& options, QWidget* parent = nullptr);
    ReportPreview(const report::Printable& pages, const report::ReportRequest& request, QWidget* parent = nullptr)
        : ReportPreview(pages, report::showOptions(request), parent)
    {
    }

    ~ReportPreview() override;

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
    void buildPages();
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
};

} // namespace vnx::ui
