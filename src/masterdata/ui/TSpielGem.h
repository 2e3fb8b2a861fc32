#pragma once
// Joint teams: create, open, change, copy into the current season and delete.
#include "masterdata/ClubExtras.h"

#include <QDialog>
#include <memory>

class QTableWidget;

namespace Ui {
class TSpielGem;
}

namespace vnx::ui {

class TSpielGem : public QDialog {
    Q_OBJECT

public:
    // locked: the joint-team lock of the master-data window.
    explicit TSpielGem(bool locked, QWidget* parent = nullptr);
    ~TSpielGem() override;

    enum class Mode { New, Opened, Copy };
    Mode mode() const { return m_mode; }
    bool changed() const { return m_changed; }
    QString storedNumber() const { return m_storedNumber; }

    // What the open window picked; applied by btnOeffnenClick.
    struct Pick {
        QString designation;
        QString number;
        QString season;
        bool copyAllowed = false;
    };

    bool btnSpeichernClick();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void btnNeuClick();
    void btnOeffnenClick();
    void btnLoeschenClick();
    void btnKopierenClick();
    void mainClubChosen();
    void addMember(int row);
    void removeMember(int row);
    // The pending-changes question; Yes saves.
    void askToSave();
    void emptyForm();
    void showMembers();
    void colourMainClub();
    void setChanged() { m_changed = true; }
    void updateNumberColour();
    template <typename F>
    void guarded(F&& f);

    std::unique_ptr<Ui::TSpielGem> ui;
    std::vector<PickEntry> m_clubs;
    std::vector<JointTeamMember> m_members;
    Mode m_mode = Mode::New;
    bool m_changed = false;
    bool m_locked = false;
    bool m_loading = false;
    bool m_numberEdited = false;
    QString m_storedNumber;
};

} // namespace vnx::ui
