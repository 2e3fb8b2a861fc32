#pragma once
// The overview of how many players each club has ("Anzahl erfasste Spieler pro Verein"):
// the window chooses a district and which clubs to show; the template counts.
#include <QDialog>
#include <memory>

namespace Ui {
class TSpielerVerein;
}

namespace vnx::report {
struct ReportRequest;
}

namespace vnx::ui {

class TSpielerVerein : public QDialog {
    Q_OBJECT

public:
    explicit TSpielerVerein(QWidget* parent = nullptr);
    ~TSpielerVerein() override;

private:
    void btnDruckenClick();

    std::unique_ptr<Ui::TSpielerVerein> ui;
};

} // namespace vnx::ui
