#pragma once
// Removing a withdrawn club from the loaded division, and the print of the withdrawn clubs.
#include "core/ClubRemoval.h"

#include <QDialog>
#include <memory>
#include <vector>

namespace Ui {
class TFrmVereinLoesch;
}

namespace vnx::ui {

class TFrmVereinLoesch : public QDialog {
    Q_OBJECT
public:
    // Works on the loaded division of the context; opened only while a division is loaded.
    explicit TFrmVereinLoesch(QWidget* parent = nullptr);
    ~TFrmVereinLoesch() override;

    void btnLoeschenClick();
    void btnDruckClick();

private:
    void fillClubs(const QStringList& names);

    std::unique_ptr<Ui::TFrmVereinLoesch> ui;
    std::vector<Vereine> m_slots; // RemovalClubSlots
};

} // namespace vnx::ui
