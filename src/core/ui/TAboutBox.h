#pragma once
// The About box: product name, version and date of the program file.
#include <QDialog>
#include <memory>

namespace Ui {
class TAboutBox;
}

namespace vnx::ui {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

private:
    std::unique_ptr<Ui::TAboutBox> ui;
};

} // namespace vnx::ui
