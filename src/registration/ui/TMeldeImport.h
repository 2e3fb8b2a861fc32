#pragma once
// The import of a club's registration list: the file's header, its assignment to season,
// division and club, and the player list filtered by gender and birth dates.
#include "registration/Comparison.h"
#include "registration/RegistrationImport.h"
#include "registration/RegistrationPrints.h"

#include <QDialog>
#include <memory>
#include <vector>

namespace Ui {
class TMeldeImport;
}

class QLabel;
class QAbstractButton;

namespace vnx::ui {

class TMeldeImport : public QDialog {
    Q_OBJECT
public:
    explicit TMeldeImport(QWidget* parent = nullptr);
    ~TMeldeImport() override;

    // Fills the file list from a folder (texts: names, values: folder + name).
    void ListRegistrationFiles(const QString& folder);
    void cmbDateiClick();
    void LoadDivisions();
    void LoadClubChoices();
    void cmbSpielzeitClick();
    void cmbStaffelClick();
    void cmbVereineClick();
    void chkNurStammClick();
    void btnFrageClick();
    void FillPlayerGrid();
    void btnSpAnzeigeClick();
    void cmbAltersklasseClick();

    // The data page: the selected row beside the master data, the saves and take-overs.
    void ClearComparison();
    void GClick();
    void take(registration::Cmp field);
    void btnAllesUebernehmenClick();
    void cmbVereinClick();
    void chkGeschlechtClick();
    void SavePlayerToMaster();
    void SavePlayerToDivision();
    void saveButton(bool master, bool division);
    void RemoveCurrentPlayerRow();
    void btnAutoStammClick();
    void btnAutoStaffelClick();
    // The answer to the club, the archive, the prints.
    void btnRueckMeldungClick();
    void btnMeldungErstellenClick();
    bool WriteReturnFile();
    bool CheckMailFields();
    void btnMeldeMAPISendenClick();
    void btnMeldeSendenClick();
    void cmbMailEmpfClick();
    void btnEndeClick();
    void btnVDateiVerschiebenClick();
    void btnImportVerzClick();
    void btnArchivVerzClick();
    void btnMeldLoeschClick();
    void btnDruckenClick();
    void btnStammDruckClick();

    int ListKind = 0;
    int PlayerRowCount = 0;
    bool SaveAborted = false;

signals:
    // Players were stored into the master data (a return file or division rows alone are not).
    void masterPlayersStored(int count);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void clearFileView();
    void chooseClubOfFile(bool byNumberOnly);
    void setChosenClub(int index);
    void setChosenDivision(int index);
    QString chosenSeason() const;
    registration::PlayerSelection selection() const;
    QList<QLabel*> headerLabels() const;
    QLabel* registrationPanel(registration::Cmp f) const;
    QLabel* masterPanel(registration::Cmp f) const;
    QAbstractButton* takeButton(registration::Cmp f) const;
    void markPanel(QWidget* w, bool red);
    registration::MasterValues masterValues() const;
    QStringList gridRow(int row) const;
    std::vector<QStringList> gridRows() const;
    int selectedRow() const;
    void selectRow(int row);
    int chosenSlot() const;
    int chosenPlanId() const;
    void colourAddressFields();
    void showFolder(const QString& folder, bool archive);
    registration::PrintHeader printHeader() const;

    std::unique_ptr<Ui::TMeldeImport> ui;
    registration::RegistrationList m_list;
    bool m_haveFile = false;
    std::vector<registration::DivisionChoice> m_divisions;
    std::vector<registration::ClubChoice> m_clubs;
    bool m_filling = false;
    bool m_showingArchive = false;
    QString m_returnName; // the file written in this opening of the return panel
};

} // namespace vnx::ui
