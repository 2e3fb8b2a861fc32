#pragma once
// The mapping check: a division's club numbers in its club list, in the master clubs and in
// its matches side by side, disagreements yellow, reassignments and the store.
#include <QDialog>
#include <memory>

namespace Ui {
class TFrmAbgleich;
}

namespace vnx::ui {

class TFrmAbgleich : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAbgleich(QWidget* parent = nullptr);
    ~TFrmAbgleich() override;

    static QColor yellow();
    // The cell's error mark.
    bool isYellow(int col, int row) const;

    void StaffelComboClick();
    void GSelectCell(int col, int row);
    void GClick();
    void StammComboClick();
    void PlanComboClick();
    void btnSpeichernClick();
    void CheckErrors();
    void SaveMapping();

private:
    void setYellow(int col, int row, bool yellow);
    void colourConsistency(int row);
    bool anyYellow() const;

    std::unique_ptr<Ui::TFrmAbgleich> ui;
    int m_planId = 0;
};

} // namespace vnx::ui
