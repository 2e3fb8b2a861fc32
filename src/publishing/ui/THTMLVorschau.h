#pragma once
// "Vorschau": the page just written, shown from its file, and its save-as with the pictures it
// names. Nothing is sent anywhere.
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class THTMLVorschau;
}

namespace vnx::ui {

class THTMLVorschau : public QDialog {
    Q_OBJECT
public:
    explicit THTMLVorschau(QWidget* parent = nullptr);
    ~THTMLVorschau() override;

    void btnSpeichernClick();

    // Test seam: the save dialog (start folder in, chosen file or empty out).
    using SaveChooser = std::function<QString(QWidget*, const QString& startFolder)>;
    static void setSaveChooser(SaveChooser chooser);

private:
    void FormActivate();

    std::unique_ptr<Ui::THTMLVorschau> ui;
};

} // namespace vnx::ui
