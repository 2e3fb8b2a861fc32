#pragma once
// The help window: one window for the whole program that shows the help page of a context
// number from the folder "Hilfe" beside the program (one HTML page per context number).
#include <QPointer>
#include <QWidget>

class QTextBrowser;
class QApplication;

class THelpViewer : public QWidget {
    Q_OBJECT

public:
    // The page folder below the program folder, and the page of a context number.
    static QString helpDir();
    static QString topicFile(int contextNumber);
    // Shows the page of the context number in the help window; does nothing without a page.
    static void showTopic(int contextNumber);
    // The help window while it is open, else nullptr.
    static THelpViewer* instance();

    // At program start: warns once when the page folder is missing, and lets F1 show the help
    // context of the focused control or its nearest parent (dynamic property "helpContext").
    static void installHelpBridge(QApplication* app);

    QTextBrowser* browser() const { return m_browser; }
    int currentTopic() const { return m_topic; }

protected:
    // Escape closes the help window.
    void keyPressEvent(QKeyEvent* e) override;

private:
    explicit THelpViewer(QWidget* parent);
    void showFile(int contextNumber, const QString& file);

    QTextBrowser* m_browser = nullptr;
    int m_topic = 0;
    static QPointer<THelpViewer> s_viewer;
};
