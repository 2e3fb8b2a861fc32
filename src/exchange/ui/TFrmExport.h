#pragma once
// Fixture lists of one season for the older program versions: the season's plans as a marked
// list, each marked plan written as its own archive in the exchange folder.
#include <QDialog>
#include <memory>

namespace Ui {
class TFrmExport;
}

namespace vnx::ui {

class TFrmExport : public QDialog {
    Q_OBJECT
public:
    explicit TFrmExport(QWidget* parent = nullptr);
    ~TFrmExport() override;

private:
    void StaffelnLaden();
    void lstStaffelClick(int row);
    void markPlans(bool marked);
    void btnExportClick();

    std::unique_ptr<Ui::TFrmExport> ui;
    QString m_season;
    bool m_filling = false;
};

} // namespace vnx::ui
