#pragma once
// A large command button whose caption wraps onto two lines when it is too wide; a long word
// breaks at a soft hyphen in its caption.
#include <QToolButton>

namespace vnx::ui {

class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vnx::ui
