#pragma once
// The cup results entry: the results of the loaded cup one round at a time, typed into row
// editors over the hidden working grid G; winners travel into the later rounds, closing saves.
#include "cup/CupResults.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class QValidator;
class QWidget;
class TqelEdit;

namespace vnx::ui {

class MoneyField;

class TPokal_Ergebnisse : public QDialog {
    Q_OBJECT
public:
    explicit TPokal_Ergebnisse(QWidget* parent = nullptr);
    ~TPokal_Ergebnisse() override;

    static constexpr int RowPitch = 24;
    static constexpr int VisibleRows = 12;

    // The working grid: every match of the cup as text cells (never shown).
    const cup::ResultGrid& G() const { return m_g; }
    int AktRunde() const { return m_aktRunde; }
    // The most matches of one round; the row editors are made as the rounds shown need them.
    int MaxZeilen() const { return m_maxZeilen; }
    // Rows of the shown round made and filled: the first screen at once, the rest after the first
    // paint, a few at a time, or sooner when scrolled or tabbed to or when the round is read whole.
    int rowsReady() const { return m_ready; }
    int MarkierteZeile() const { return m_marked; }
    int scrollPosition() const;

    void EingabenPruefen();
    void RundeAnzeigen();
    void SiegerUebertragen();
    // False when a value could not be stored (the error was shown).
    bool ErgebnisseSpeichern();

    // Closing saves and is refused while a goal field holds a refused value; Escape asks first
    // when a typed result differs from the stored ("Nein" closes storing nothing).
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Row {
        QLabel* nr = nullptr;
        QLabel* home = nullptr;
        QLabel* away = nullptr;
        TqelEdit* goalsHome = nullptr;
        TqelEdit* goalsAway = nullptr;
        QCheckBox* checked = nullptr;
        TqelEdit* zusatz = nullptr;
        TqelEdit* h90 = nullptr;
        TqelEdit* a90 = nullptr;
        TqelEdit* hHz = nullptr;
        TqelEdit* aHz = nullptr;
        TqelEdit* attendance = nullptr;
        MoneyField* costs = nullptr;

        // The row's fields in Tab order.
        std::array<QWidget*, 10> fields() const;
    };

    void buildForm();
    void buildPrintPanel();
    void SpieleLaden();
    void ZeilenErzeugen(int count);
    void fillRow(int i, QStringList& g);
    void checkRow(int i, QStringList& g);
    // Makes and fills the rows of the shown round up to count; checked as EingabenPruefen does
    // when the round's carry has already run.
    void fillRows(int count, bool check);
    void completeRows();
    void fillSlice();
    void showRow(int i, bool used);
    void ZeileLeeren(int row);
    // Rows left reading as a draw or one-sided over a result: asked whether that result goes
    // ("Nein" keeps it); the row then shows what the grid holds.
    void settleUndecidedRows();
    // After a scroll the focus moves into the nearest row in sight.
    void keepFocusInSight();
    void SiegerFaerben(int row);
    void ZeileMarkieren(int row);
    void changeRound(int target);
    int gridRowOf(int row) const;
    int rowOf(QObject* control) const;
    void enterRow(int row);
    bool goalKey(int row, QObject* field, QKeyEvent* key);
    bool zusatzKey(int row, QKeyEvent* key);
    void paintNames(int row, const QString& winner);
    void scrollTo(int pixels);
    void wrapToFirstRow();
    bool wrapToLastRow(QWidget* from);
    void closePrintPanel();
    void applyColumns();
    // The attendance and costs columns as wide as their fields ask, the rows panel and the
    // headings with them.
    void fitColumns();
    QLineEdit* refusedGoalField(int row) const;
    // False when the field holds a value no rule takes: told, the focus goes back to it.
    bool goalFieldLeft(QLineEdit* field);
    bool goalFieldsAccepted();
    // Something typed makes the grid the close would store differ from the stored one.
    bool typedDiffersFromStored();
    void btnPlanenClick();
    void btnSpielberichtClick();
    void btnDruckenClick();

    std::vector<Row> m_rows;
    QHash<const QObject*, int> m_rowOfControl;
    int m_maxZeilen = 0;
    int m_roundMatches = 0; // rows the shown round needs
    int m_ready = 0;
    QTimer* m_rowFill = nullptr;
    QValidator* m_attendanceRule = nullptr;
    cup::ResultGrid m_g;
    cup::CupRoundTable m_rounds;
    int m_planId = 0;
    int m_roundCount = 0;
    int m_clubCount = 0;
    int m_aktRunde = 1;
    int m_aktZeile = 0;
    int m_marked = 0;
    bool m_rundeNeuAufbauen = true;
    bool m_filling = false;
    bool m_closed = false;
    bool m_typed = false;       // a row field changed by the user since the last store
    bool m_dropOnClose = false; // Escape's "Nein": the close stores nothing
    cup::ResultGrid m_storedGrid; // the grid as last loaded or stored
    bool m_leavingRows = false; // Ctrl+Tab is taking the focus out of the rows

    QWidget* Panel1 = nullptr;
    QWidget* m_head = nullptr;
    QLabel* m_attendanceHeading = nullptr;
    QLabel* m_costsHeading = nullptr;
    int m_attendanceWidth = 0;
    int m_costsX = 0;
    int m_costsWidth = 0;
    QWidget* Panel2 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QLabel* StaffelPanel1 = nullptr;
    QLabel* Panel5 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label7 = nullptr;
    QComboBox* cbSpieltag = nullptr;
    QCheckBox* chk90Min = nullptr;
    QCheckBox* HzOpt = nullptr;
    QCheckBox* ZuschOpt = nullptr;
    QCheckBox* chkSRKosten = nullptr;
    QPushButton* btnSpielbericht = nullptr;
    QPushButton* btnDruck = nullptr;
    QFrame* PnlDruck = nullptr;
    QComboBox* cmbRundeVon = nullptr;
    QComboBox* cmbRundeBis = nullptr;
    QCheckBox* chkDruckGeprueft = nullptr;
};

} // namespace vnx::ui
