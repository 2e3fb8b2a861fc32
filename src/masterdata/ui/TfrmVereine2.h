#pragma once
// Further club addresses (officials besides the correspondent and the chairman): edit, find and
// print them by function and club.
#include "platform/db/Dataset.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmVereine2;
}

namespace vnx::ui {

class FieldBinding;

class TfrmVereine2 : public QDialog {
    Q_OBJECT

public:
    // locked: the further-addresses lock of the master-data window.
    explicit TfrmVereine2(bool locked, QWidget* parent = nullptr);
    ~TfrmVereine2() override;

    db::Dataset& dataset() { return m_ds; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    // Posts the row being edited; false when the check refused (the row stays in editing).
    bool postRow();
    // Before a move or search: posts a changed row; false when the check refused it (the row stays).
    bool leaveRow();
    // Closing now would store a row the user changed.
    bool closeWouldStore() const;
    void showRecord();
    void fillLookups();
    void fillPanels();
    void fillList();
    void updateSearchButton();
    void navigate(int how);
    void btnNeuClick();
    void btnSpeichernClick();
    void btnLoeschenClick();
    void btnSuchenClick();
    void btnFunktionenClick();
    void btnFunktionLoeschenClick();
    void btnDruckenClick();
    bool checkRow(db::Dataset& ds);
    template <typename F>
    void guarded(F&& f);

    std::unique_ptr<Ui::TfrmVereine2> ui;
    db::Dataset m_ds;
    FieldBinding* m_binding = nullptr;
    std::vector<qint64> m_listIds;
    quint64 m_listVersion = 0;
    bool m_locked = false;
    bool m_closed = false;
};

} // namespace vnx::ui
