#pragma once
// The count check: rows of matches, standings and dates of every controlled home-and-away
// division against what its size implies; differences red. Changes no data.
#include <QDialog>
#include <memory>

namespace Ui {
class TDatenTest;
}

namespace vnx::ui {

class TDatenTest : public QDialog {
    Q_OBJECT
public:
    explicit TDatenTest(QWidget* parent = nullptr);
    ~TDatenTest() override;

    static QColor red();
    bool isRed(int col, int row) const;

    void RunCheck();

private:
    void setRed(int col, int row, bool red);

    std::unique_ptr<Ui::TDatenTest> ui;
};

} // namespace vnx::ui
