#pragma once
// The import window: the toolbar picks a kind, the list shows its received files, selecting one
// reads and checks it whole and fills the kind's page, where the user marks rows to import.
#include "exchange/ImportFiles.h"
#include "exchange/ImportPages.h"
#include "exchange/MasterImport.h"
#include "masterdata/Renumbering.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

namespace Ui {
class TfrmDatImport;
}

class TStringAlignGrid;

namespace vnx::ui {

class MarkedRowsModel;

class TfrmDatImport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDatImport(QWidget* parent = nullptr);
    ~TfrmDatImport() override;

    // A toolbar kind by its button's name ("btnKreise").
    void chooseKind(const QString& button);
    void btnEinstellungenClick();
    void chooseFolder(int item); // 0 exchange folder, 1 archive folder
    void selectFile(const QString& name);
    void gridClick(int row); // a data row of the shown master-data page, from 1
    void btnAllesMarkierenClick();
    void btnMarkierungLoeschenClick();
    void btnVDateiLoeschenClick();
    void btnVDateiVerschiebenClick();
    void btnSpAnzeigeClick();
    void btnImportClick();
    void btnHilfeClick();

    int currentPage() const;
    int markCount(int page) const { return m_marks[size_t(page)]; }
    QString shownFolder() const;
    QString selectedFile() const;
    bool playersImported() const { return m_playersImported; }
    const exchange::StoredPlan& storedPlan() const { return m_plan; }
    // The file read last; empty when the last reading was refused or nothing is read.
    const std::optional<exchange::ExchangeContent>& file() const { return m_file; }
    // The records behind the data rows of a master-data page (players: the selected ones).
    const std::vector<const exchange::ExchangeRecord*>& pageRecords(int page) const { return m_records[size_t(page)]; }
    // The records of the marked rows of a master-data page, in list order.
    std::vector<const exchange::ExchangeRecord*> markedRecords(int page) const;
    std::vector<const exchange::ExchangeRecord*> markedClubRecords() const;
    const std::vector<const exchange::ExchangeRecord*>& clubRecords() const { return m_records[exchange::ImpClubs]; }

    // After an import: re-list the files, empty the page's list and the record list.
    void afterImport();
    void setPlayersImported(bool on) { m_playersImported = on; }
    // The kind of the shown page ("Spielplan" page: SSP or SAS).
    const exchange::ImportKindInfo* kind() const { return m_kind; }
    bool refereeAppointments() const { return m_refereeAppointments; }

    // The import and the absence step in one unit over both databases (on the division side when
    // the standings run inside it). False when it failed: the error is shown, nothing is written.
    static bool importInOneUnit(const exchange::ExchangeContent& file, const QString& title, exchange::ImportAccount& account,
                                MasterAndDivisionUnit::Side side,
                                const std::function<void(exchange::MasterImport&, const exchange::ImportUnit&)>& import);

protected:
    void done(int r) override;

private:
    TStringAlignGrid* grid(int page) const;
    std::vector<bool> markFlags(int page) const;
    std::vector<const exchange::ExchangeRecord*> recordsOf(const QString& tag) const;
    void readFileList();
    void clearPage(int page);
    void clearAllLists();
    void clearPlanSummary();
    void fillGrid(int page, const std::vector<const exchange::ExchangeRecord*>& records);
    void fillPlayers();
    void setMarkCount(int page, int count);
    void readSelectedFile();
    void fillPlanPage();
    void fillFrameworkPage();
    void fillRefereeEvalPage();
    void fillTrainingPage();
    void showPage(int page);
    // Imports of the plan and evaluation pages, each kind in its own file:
    // TfrmDatImportPlan.cpp (plans and referee appointments), TfrmDatImportEval.cpp (the rest).
    void importPlan();
    void importAppointments();
    void importPlanFile(bool appointments);
    void importFrameworkPlan();
    void importRefereeFigures();
    void importTraining();
    // The archive step of an imported file: moved into the archive folder as the kind's base word
    // + n, also from the archive folder when `fromArchive`. Returns the new name; empty when the
    // file stays in the archive folder or the move failed (then `failure` says why).
    QString archiveImportedFile(const QString& path, bool fromArchive, QString* failure);
    // After a committed import: the record list emptied, the selected file archived as above and
    // the file list read again. Returns the new name (empty as above).
    QString archiveAfterImport(bool fromArchive, QString* failure);
    void applyAddressMode(int item);
    void applyAgeClass();

    Ui::TfrmDatImport* ui;
    MarkedRowsModel* m_players = nullptr;
    const exchange::ImportKindInfo* m_kind = nullptr;
    std::optional<exchange::ExchangeContent> m_file;
    std::array<std::vector<const exchange::ExchangeRecord*>, exchange::kMasterPageCount> m_records{};
    std::vector<const exchange::ExchangeRecord*> m_evalRecords;
    std::array<int, exchange::kImportPageCount> m_marks{};
    exchange::StoredPlan m_plan;
    bool m_playersImported = false;
    bool m_refereeAppointments = false;
    bool m_filling = false;
};

} // namespace vnx::ui
