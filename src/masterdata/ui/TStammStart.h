#pragma once
// The master-data window: nine pages with hidden tabs over the master-data module, its
// commands (new, save, delete, navigation, overviews, page change), the page lock, the start
// page and the close sequence.
#include "masterdata/TStammDatMod.h"

#include <QDialog>
#include <array>
#include <functional>
#include <map>
#include <memory>

class QAbstractButton;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTimer;

namespace Ui {
class TStammStart;
}

namespace vnx::ui {

class FieldBinding;

class TStammStart : public QDialog {
    Q_OBJECT

public:
    // The module must outlive the window (the opener frees the window first).
    explicit TStammStart(TStammDatMod& mod, QWidget* parent = nullptr);
    ~TStammStart() override;

    // Opens the password window for this window; the window decodes the lock bits again
    // afterwards. Replaceable so the password window can be plugged in (and tests can act).
    static std::function<void(QWidget* opener)>& passwordWindowOpener();

    // Routines the other parts of the window build on.
    bool CancelEdits();
    void HideOverviews();
    bool btnSpeichernClick();
    void DecodeProtectedPages();
    void VereinAnzeige();
    void SchiriAnzeige();
    void AdressAnzeige();
    // Lock flag of a bit of MasterDataLockBits (1 clubs, 2 further addresses, 4 joint teams ...).
    bool lockFlag(int bit) const;

    // Shows the page of this index (0..8), as the page buttons and menu entries do.
    void showPage(int index);
    int currentPageIndex() const;
    TStammDatMod& module() { return m_mod; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    bool FormCloseQuery();
    void btnNeuClick();
    void btnLoeschenClick();
    void btnSperreClick();
    void btnUeberClick();
    void btnHilfeClick();
    void btnEndeClick();
    void navigate(int how);
    void Timer1Timer();
    void chkAnzeigeClick();
    // The dates typed on the current page are taken; false when one is no date.
    bool datesTaken();

    int kind() const { return m_mod.MasterDataPage; }
    FieldBinding* bindingOf(int kind) const;
    void fillPickLists();
    // Shows the current record of the page. The open overview is filled again when its rows
    // changed; otherwise refillOverview selects the current row in it.
    void refreshPage(bool refillOverview = true);
    void applyLock();
    void updateKeyField();
    void updateClubNameState();
    void updateCommands();
    void fieldChanged(int kind, const QString& field);
    void focusField(db::Dataset& ds, const QString& field);
    void keyFieldLeft(int kind);
    void setCommand(QAbstractButton* button, QAction* action, bool enabled);
    void setStatus(int panel, const QString& text);
    QFrame* overviewPanel(int kind) const;
    // Lays the overview over the right part of its page's form.
    void placeOverview(int kind);
    QTableWidget* overviewGrid(int kind) const;
    void fillOverview(int kind);
    void selectOverviewRow(int kind);
    void overviewRowChosen(int kind, int row, bool close);
    template <typename F>
    void guarded(F&& f);

    std::unique_ptr<Ui::TStammStart> ui;
    TStammDatMod& m_mod;
    std::map<int, FieldBinding*> m_bindings;
    std::array<bool, 9> m_lock{};
    std::map<int, std::vector<qint64>> m_overviewIds;
    std::map<int, quint64> m_overviewVersion;
    QTimer* m_timer = nullptr;
    bool m_closeDone = false;
    bool m_busy = false; // a command runs: leaving a field checks nothing
    bool m_newRecordTyped = false; // the user typed into the new record of the page
    int m_pickListVersion = -1;
};

// The main window's master-data command: creates the module, then the window, shows the window
// modally and frees the window, then the module. Errors while opening are shown.
void OpenMasterData(QWidget* opener);

} // namespace vnx::ui
