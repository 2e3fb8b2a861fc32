#pragma once
// The recorded player transfers: filters, sort, corrections saved at once by the transfer's
// key, delete, copy of the new eligibility dates to the master row, and the print.
#include "masterdata/TransferList.h"

#include <QDialog>
#include <memory>
#include <vector>

namespace Ui {
class TVereinswechsel;
}

class QComboBox;
class TVLComboBox;
class OptionalDateEdit;

namespace vnx::ui {

class TVereinswechsel : public QDialog {
    Q_OBJECT

public:
    explicit TVereinswechsel(QWidget* parent = nullptr);
    ~TVereinswechsel() override;

    int currentRow() const { return m_current; } // grid row, 0 when none

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillSeasonFilter(const QString& keep);
    void fillPlayerAndClubFilters();
    void loadList();
    void fillEditGroup(int row);
    TransferKey currentKey() const;
    void save(const TransferChange& change);
    void reloadAfterChange(bool rebuildSeasons);
    void editSeasonChanged();
    void editClubChanged(bool oldClub);
    // leaving: the field was left (a wrong text is put back), not stored by the command
    void dateLeft(OptionalDateEdit* edit, bool leaving = false);
    void copyToMaster(bool competitive);
    void btnLoeschenClick();
    void btnDruckenClick();

    std::unique_ptr<Ui::TVereinswechsel> ui;
    std::vector<TransferRow> m_rows; // grid row n holds m_rows[n - 1]
    std::vector<std::pair<QString, QString>> m_clubs;
    QStringList m_editSeasons;
    int m_current = 0;
    bool m_filling = false;
    bool m_locked = false;
};

} // namespace vnx::ui
