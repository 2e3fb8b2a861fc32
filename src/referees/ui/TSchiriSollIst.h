#pragma once
// "Schiedsrichter Soll-Ist": each club's target and actual number of referees per quarter of a
// season with the shortfall amounts, saved on every change of season, district or club, and the
// print of the marked clubs. Controls are built in code.
#include "referees/RefereeQuota.h"

#include <QDate>
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TStringAlignGrid;
class TVLComboBox;

namespace vnx::ui {

class TSchiriSollIst : public QDialog {
    Q_OBJECT

public:
    // today decides the season offered first.
    explicit TSchiriSollIst(QWidget* parent = nullptr, const QDate& today = QDate::currentDate());
    ~TSchiriSollIst() override;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void VereineLaden();
    void SchiriLaden();
    void SollIstLaden();
    void SollIstSpeichern();
    void FelderLeeren();
    referees::QuotaValues readFields() const;
    // The typed fields' texts, to tell a typed change from what was shown.
    QStringList quotaTexts() const;
    void showValues(const referees::QuotaValues& v);
    void showResults(const referees::QuotaValues& v);
    void fieldLeft(QLineEdit* field);
    void cmbJahrClick();
    void cmbKreisClick();
    void cmbVereinClick();
    void openPrintPage();
    void closePrintPage();
    void paintClubRows();
    void updateMarkedCount();
    void print();
    void guarded(const std::function<void()>& work);

    QString m_season;
    QStringList m_shownTexts;
    int m_markedClubs = 0;
    bool m_closing = false;
    std::vector<referees::KeyedItem> m_clubs;

    QStackedWidget* m_pages = nullptr;
    QPushButton* btnDruck = nullptr;
    QComboBox* cmbJahr = nullptr;
    TVLComboBox* cmbKreis = nullptr;
    TVLComboBox* cmbVerein = nullptr;
    QLabel* lblVNr = nullptr;
    QLabel* lblVerein = nullptr;
    QLineEdit* edBetrag = nullptr;
    QLineEdit* edSoll = nullptr;
    std::array<QLineEdit*, 4> edBetragQ{}, edSollQ{}, edIstQ{}, edErgQ{};
    TStringAlignGrid* G = nullptr;
    QLabel* lblAnzahl = nullptr;
    QCheckBox* chkAktiv = nullptr;
    TStringAlignGrid* GV = nullptr;
    QLabel* lblRot = nullptr;
    QCheckBox* chkSRListe = nullptr;
    QCheckBox* chkNeueSeite = nullptr;
    QCheckBox* chkNurAktive = nullptr;
    QLabel* lblAnzVereine = nullptr;
};

} // namespace vnx::ui
