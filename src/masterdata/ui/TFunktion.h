#pragma once
// The pick list of club-official functions; a rename or delete reaches the officials and chairmen.
#include <QDialog>
#include <memory>

namespace Ui {
class TFunktion;
}

namespace vnx::ui {

class TFunktion : public QDialog {
    Q_OBJECT

public:
    explicit TFunktion(QWidget* parent = nullptr);
    ~TFunktion() override;

    enum class Mode { None, Edit, New, Delete };
    Mode mode() const { return m_mode; }

private:
    void select(int row);
    void btnNeuClick();
    // asked: the user pressed "speichern" (else "neu" or "löschen" store on their way).
    void btnSpeichernClick(bool asked = false);
    void btnLoeschenClick();
    void setMode(Mode m);
    void fill();

    std::unique_ptr<Ui::TFunktion> ui;
    Mode m_mode = Mode::None;
    QString m_previous; // the selected function's name when it was selected
};

} // namespace vnx::ui
