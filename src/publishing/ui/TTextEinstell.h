#pragma once
// "Textverarbeitung konfigurieren": find or pick the word processor, test it with the shipped
// document and store it. Closes only through "beenden".
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TTextEinstell;
}

namespace vnx::ui {

// Hands a document to a word processor: the desktop's opener through the desktop, any other
// program started with the document as its one argument. False when it could not be started.
bool StartWordProcessor(const QString& program, const QString& document);

class TTextEinstell : public QDialog {
    Q_OBJECT
public:
    // saved is told the stored path (the text module's word-processor line).
    explicit TTextEinstell(QWidget* parent = nullptr, std::function<void(const QString&)> saved = {});
    ~TTextEinstell() override;

    // The file dialog of the manual choice; tests put their own in (empty = cancelled).
    using ProgramChooser = std::function<QString(QWidget* parent, const QString& startFolder)>;
    static void setProgramChooser(ProgramChooser chooser);

    QString selectedPath() const { return m_selected; }
    void btnSuchenClick();
    void btnManuellClick();
    void btnTestenClick();
    void btnSpeichernClick();

    // "beenden", Escape and the window manager's close: asks while no word processor is stored.
    void reject() override;

private:
    void select(const QString& path);
    bool mayClose();

    std::unique_ptr<Ui::TTextEinstell> ui;
    std::function<void(const QString&)> m_saved;
    QString m_selected;
};

} // namespace vnx::ui
