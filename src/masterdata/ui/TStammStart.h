#pragma once
// The master-data window: nine pages with hidden tabs over the master-data module, its
// commands (new, save, delete, navigation, overviews, page change), the page lock, the start
// page and the close sequence.
#include "masterdata/KickOff.h"
#include "masterdata/Players.h"
#include "masterdata/TStammDatMod.h"
#include "platform/Dialogs.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <memory>

class QAbstractButton;
class QAction;
class QComboBox;
class QFrame;
class QIcon;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTimer;
class QEvent;

namespace vnx::ui {
class DruckPanel;
}

namespace Ui {
class TStammStart;
}

namespace vnx::ui {

class FieldBinding;
class PlayerOverviewModel;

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
    void turnPage(bool back);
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
    // Joint teams (lock bit 4) or further club addresses (lock bit 2).
    void openSmallWindow(int lockBit);
    void btnFunktionenClick();
    void btnEndeClick();
    void navigate(int how);
    void Timer1Timer();
    void chkAnzeigeClick();
    // The dates typed on the current page are taken; false when one is no date.
    bool datesTaken();

    int kind() const { return m_mod.MasterDataPage; }
    // A QStyle::StandardPixmap of the window's style, kept for the next opening.
    QIcon standardIcon(int pixmap) const;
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
    void keyFieldLeft(int kind, Qt::FocusReason reason);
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
    // Printing (TStammStartDruck.cpp): the print command, the panel's "drucken", the labels.
    void setupPrinting();
    void DruckenClick();
    void btnStammDruckClick(int pageKind);
    void EtikettenClick();
    void updatePrintCommands();

    // Players page, kick-off page and number-change panel (TStammStartPages.cpp).
    void setupExtraPages();
    void toggleNumberPanel();
    void btnNeueNrSpeichernClick();
    void updateNumberButtons();
    void fillPlayerClubLists();
    PlayerSelection playerSelection() const;
    void Spielerauswahl(bool showCount);
    void refreshPlayersPage();
    void playerFieldChanged(const QString& field);
    bool playerClubEvent(QEvent* event);
    void searchPassNumber();
    void btnWechselSpeichernClick();
    void competitiveDateGiven();
    void togglePlayerOverview();
    void hidePlayerOverview();
    void playerOverviewRowChosen(int row, bool close);
    void selectPlayerOverviewRow();
    KickOffRow kickOffRowTyped(int n) const;
    void showKickOffRow(int n, const KickOffRow& r);
    void AZeitTest(int n);
    void fillKickOffList();
    void cmbAnstossClick();
    void showKickOffScheme();
    bool saveKickOff();
    void newKickOff();
    void deleteKickOff();

    std::unique_ptr<Ui::TStammStart> ui;
    TStammDatMod& m_mod;
    std::map<int, FieldBinding*> m_bindings;
    std::array<bool, 9> m_lock{};
    std::map<int, std::vector<qint64>> m_overviewIds;
    std::map<int, quint64> m_overviewVersion;
    std::array<QFrame*, 10> m_overviewPanels{}; // by page kind
    std::array<QTableWidget*, 10> m_overviewGrids{};
    QTimer* m_timer = nullptr;
    bool m_closeDone = false;
    bool m_busy = false; // a command runs: leaving a field checks nothing
    bool m_newRecordTyped = false; // the user typed into the new record of the page
    int m_pickListVersion = -1;
    DruckPanel* m_druckPanel = nullptr;
    // Players page: the club last shown in the player's club field (a new player's club).
    QString LastPlayerClubNo;
    QString m_playerClubBefore;
    int m_playerClubsVersion = -1;
    PlayerOverviewModel* m_playerOverview = nullptr;
    std::array<std::array<QLineEdit*, 5>, 8> m_kickOffEdits{};
    QPointer<QWidget> m_numberOpener; // where the focus goes back when the number panel closes
};

template <typename F>
inline void TStammStart::guarded(F&& f)
{
    const bool wasBusy = m_busy;
    m_busy = true;
    try {
        f();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    m_busy = wasBusy;
}

// The main window's master-data command: creates the module, then the window, shows the window
// modally and frees the window, then the module. Errors while opening are shown.
void OpenMasterData(QWidget* opener);

} // namespace vnx::ui
