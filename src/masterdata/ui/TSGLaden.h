#pragma once
// Picks the joint team to open, by season.
#include "masterdata/ui/TSpielGem.h"

#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class TSGLaden;
}

namespace vnx::ui {

class TSGLaden : public QDialog {
    Q_OBJECT

public:
    explicit TSGLaden(QWidget* parent = nullptr);
    ~TSGLaden() override;

    // The joint team picked; none when the window was left with "beenden".
    const std::optional<TSpielGem::Pick>& pick() const { return m_pick; }
    // Where the pick is handed over when the window closes (it is freed by the modal helper).
    std::function<void(const TSpielGem::Pick&)> picked;

private:
    void fillList();
    void open(int row);

    std::unique_ptr<Ui::TSGLaden> ui;
    std::vector<PickEntry> m_teams;
    std::optional<TSpielGem::Pick> m_pick;
};

} // namespace vnx::ui
