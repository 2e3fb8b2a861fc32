#pragma once
// Attendance statistics of the loaded division: the division's figures, per club over all, home
// or away matches, and one club's home or away matches; both views print.
#include "results/Attendance.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TErgTabZusch;
}

namespace vnx::ui {

class TErgTabZusch : public QDialog {
    Q_OBJECT
public:
    explicit TErgTabZusch(QWidget* parent = nullptr);
    ~TErgTabZusch() override;

    void StaffelAnzeigen(AttendanceMode mode);
    void VereinAnzeigen(bool away);
    void cmbVereineClick(int index);
    void btnDruckClick();
    void btnDruckVereinClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void modeButtonClicked(AttendanceMode mode);

    std::unique_ptr<Ui::TErgTabZusch> ui;
    int m_club = 0; // division number of the chosen club
    AttendanceFigures m_division, m_clubFigures;
};

} // namespace vnx::ui
