#pragma once
// The export window: one page per exchange kind, chosen by the button bar; the master-data pages
// 0-6 list their rows, the user marks them and exports the marked rows as an exchange file.
#include "exchange/EvaluationRecords.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExportLists.h"

#include <QDialog>
#include <array>

namespace Ui {
class TfrmDatenexport;
}

class QLineEdit;
class TStringAlignGrid;

namespace vnx::ui {

class MarkedRowsModel;

class TfrmDatenexport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDatenexport(QWidget* parent = nullptr);
    ~TfrmDatenexport() override;

    void openPage(int page);
    int currentPage() const;
    // A click on a data row of the current master-data list.
    void gridClick(int row);
    void btnAllesmarkierenClick();
    void btnMarkierungLoeschenClick();
    void btnExportClick();
    void btnSpielerAnzeigenClick();
    void btnHilfeClick();
    // Page 7: plans of any season as .SSP, .MSP or their referee appointments as .SAS.
    void btnSpielplanClick();
    // Pages 9-11: the framework date plan, the referee target/actual figures and training.
    void btnRahmenterminplanClick();
    void btnSRSollIstClick();
    void btnSchulungClick();
    // A mouse press on a row of the clubs list of page 10.
    void quotaClubClick(int row);
    // Page 8: the registration list for the clubs' program, and its mail box.
    void btnSpielerExportMeldeClick();
    void registrationGridClick(int row);
    void btnNeueMeldungClick();
    void btnMeldeMAPISendenClick();
    void btnMeldeSendenClick();
    // The mail panel.
    void btnEMailClick();
    void btnMailMapiClick();
    void btnMailClick();
    // The address book: a click fills the recipient fields; a press on the header sorts it.
    void addressBookClick(int row);
    void addressBookHeaderPress(int x);

    int markCount(int page) const { return m_marks[size_t(page)]; }
    exchange::RecordForm recordForm() const { return m_form; }
    // The archive name of the last export run ("Kreise1.SKR"); empty before one.
    QString lastExportName() const { return m_lastExport; }

protected:
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Null for the players page: its list of up to every player is a model view.
    TStringAlignGrid* grid(int page) const;
    void fillList(int page);
    void clearList(int page);
    void setMarkCount(int page, int count);
    void fillAddressBook();
    void fillPlayerChoices();
    void fillPlansOfSeason();
    void fillClubsOfPlan();
    void fillRefereeClubs();
    void updatePlayerSource();
    void exportTail();
    void planSeasonChosen();
    void planChosen();
    void planKindChosen();
    exchange::ExchangeKind planKind() const;
    QString planDescription(const QString& middle) const;
    void exportPlan();
    void exportFramework();
    void fillQuotaDistricts();
    void fillQuotaClubs();
    void setQuotaMarks(int count);
    void quotaDescription();
    void exportQuota();
    void trainingSeasonChosen();
    void trainingDistrictChosen();
    void trainingDescription();
    void exportTraining();
    void registrationClubChosen();
    void refillRegistrationList();
    void registrationYearChosen(bool second);
    void registrationYearKindChosen();
    void exportRegistrationList();
    bool sendFieldsFilled(const std::array<QLineEdit*, 4>& fields, const QString& title);
    QString listedFolder() const;
    void buildAttachments();
    void attachmentChosen();
    bool mailPanelReady();
    // The export of the current page ended (written or refused, not an existing file).
    void afterRun(exchange::ExchangeKind kind, exchange::ExportResult result, const QString& archive, const QString& success);

    Ui::TfrmDatenexport* ui;
    MarkedRowsModel* m_players = nullptr;
    exchange::RecordForm m_form = exchange::RecordForm::Full;
    std::array<int, exchange::kMasterPageCount> m_marks{};
    std::array<int, exchange::kMasterPageCount> m_rows{};
    QString m_lastExport;
    QString m_planId = QStringLiteral("0"); // the chosen plan's IDNr on page 7
    int m_quotaMarks = 0;                     // page 10
    int m_quotaRows = 0;
    exchange::TrainingSelection m_training;   // page 11's two hidden lists
    int m_regRows = 0;                        // page 8
    int m_regMarks = 0;
    bool m_filling = false;
};

} // namespace vnx::ui
