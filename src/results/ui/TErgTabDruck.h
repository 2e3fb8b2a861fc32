#pragma once
// Prints results and standings of the loaded division or of marked divisions of one season,
// for the last entered match day, a range of match days or of match-day dates.
#include <QDialog>
#include <memory>
#include <vector>

namespace Ui {
class TErgTabDruck;
}

namespace vnx::ui {

class TErgTabDruck : public QDialog {
    Q_OBJECT
public:
    explicit TErgTabDruck(QWidget* parent = nullptr);
    ~TErgTabDruck() override;

    void StaffelListeFuellen(const QString& season);
    void StaffellisteClick(int row);
    void TerminListeFuellen();
    void StaffelCheckClick(int index);
    void BereichCheckClick(int index);
    void btnDruckClick();

    // The identifiers of the marked divisions, top to bottom.
    std::vector<int> markedPlans() const;
    int output() const { return m_mode; }

private:
    void setOutput(int mode);
    void countMarks();
    void fillDays(int last);
    void resultBoxClicked();
    void tableBoxClicked();

    std::unique_ptr<Ui::TErgTabDruck> ui;
    int m_mode = 2;
    int m_highestAll = 0;
    int m_lastResultDay = 1;
};

} // namespace vnx::ui
