#pragma once
// Salutations of letters: list, add, change, delete. Any window opens it with
//   vnx::ui::showModal(new vnx::ui::TAnredeStamm(this), this);
#include <QDialog>
#include <memory>

namespace Ui {
class TAnredeStamm;
}

namespace vnx::ui {

class TAnredeStamm : public QDialog {
    Q_OBJECT

public:
    explicit TAnredeStamm(QWidget* parent = nullptr);
    ~TAnredeStamm() override;

    bool newMode() const { return m_new; }

private:
    void load();
    void select(int row);
    void btnNeuClick();
    void btnSpeichernClick();
    void btnLoeschenClick();
    QString selectedText() const;

    std::unique_ptr<Ui::TAnredeStamm> ui;
    bool m_new = false;
    int m_row = -1;
};

} // namespace vnx::ui
