#pragma once
// The takeover window: the user picks an older installation, the window counts what it holds and
// lists one kind of master data per page; marked rows are taken over into this installation.
// The source is only read; corrected numbers live in the window while the source is in use.
#include "exchange/takeover/TakeoverSource.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TfrmDatenimport;
}

class TStringAlignGrid;
class QAbstractButton;
class QFileDialog;

namespace vnx::ui {

class TfrmDatenimport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDatenimport(QWidget* parent = nullptr);
    ~TfrmDatenimport() override;

    // Test seam: the program file dialog (start folder, filter, file name) -> chosen file or "".
    using FileChooser = std::function<QString(QWidget* parent, const QString& folder, const QString& filter, const QString& fileName)>;
    static void setFileChooser(FileChooser chooser);
    // The program file dialog of item: it lists the program file in any letter case.
    static std::unique_ptr<QFileDialog> programFileDialog(QWidget* parent, int item);

    enum Page { pgAuswahl, pgVerband, pgKreis, pgVereine, pgVereine2, pgSpieler, pgSchiri, pgPlatz, pgAdressen, pgKatalog, pgAnstoss };

    const takeover::TakeoverSource& source() const { return m_source; }
    QString Quellverzeichnis() const { return m_source.masterFolder(); }
    bool VNrSchluessel() const { return m_source.clubNumberLayout(); }
    int activePage() const;
    int helpTopic() const { return 800 + 10 * activePage(); }

    void chkImportAus1Click(int item);
    void btnVerzEinstellenClick();
    void DatenbankenZaehlen();
    // A page button: nothing before a source is chosen (the choice page always shows).
    void pageButton(int page);
    void btnAllesMarkClick();
    void btnMarkLoeschClick();

    void VerbaendeLaden();
    void KreiseLaden(bool takeable);
    void VereineLaden(bool takeable);
    void VereinsadressenLaden();
    void SpielerLaden(bool takeable);
    void SchiriLaden(bool takeable);
    void PlaetzeLaden();
    void AdressenLaden();
    void KatalogLaden();
    void AnstossLaden();

    void SpeedButton1Click();
    void SpeedButton2Click();
    void btnKreiseSpeichernClick();
    void btnVereineSpeichernClick();
    void btnKreiseUebernehmenClick();
    void btnVereineUebernehmenClick();
    void btnVereine2UebernehmenClick();
    void btnSpielerSpeichernClick();
    void btnSchiriSpeichernClick();
    void btnSpielerUebernehmenClick();
    void btnSchiriUebernehmenClick();
    void btnFehlerDruckenClick();
    void btnPlatzVereinClick();
    void btnPlatzUebernehmenClick();
    void btnAdressenUebernehmenClick();
    void btnKatalogUebernehmenClick();
    void btnAnstossUebernehmenClick();

    // A press on a data cell (marks) and on a header section (sorts).
    void gridPress(TStringAlignGrid* grid, int col, int row);
    void headerPress(TStringAlignGrid* grid, int section);
    // The Enter key released in a grid: the numbers checked again.
    void gridEnter(TStringAlignGrid* grid);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TStringAlignGrid* pageGrid(int page) const;
    QList<int> dataRows(TStringAlignGrid* grid) const;
    void fillGrid(TStringAlignGrid* grid, const QList<QStringList>& rows);
    // Colours the mark cells red where a number fails (the allowed characters go to checkCol);
    // true when one holds characters that are not allowed.
    bool checkNumbers(TStringAlignGrid* grid, bool allowBlank, int width, int checkCol = 3);
    // A number typed into the grid and kept: checked again as after Enter; a pitch number is
    // kept for the source at once.
    void numberTyped(TStringAlignGrid* grid, int row);
    // The correction question of players and referees: Yes copies the allowed characters into
    // the red numbers and keeps them as corrections.
    bool offerCorrection(TStringAlignGrid* grid, const QString& question, const QString& table, int checkCol);
    int markColumn(const TStringAlignGrid* grid) const;
    void saveNumbers(TStringAlignGrid* grid, const QString& table, QAbstractButton* saveButton);
    bool showListError(const QString& error);
    // The duplicate box on a page: "doppelte <numbers>" with its lines; after a listing
    // (listed) the error message first, after a takeover the rows left out.
    void showDuplicates(QWidget* page, const QString& numbers, const QStringList& lines, bool listed);
    QString chooseProgramFile(int item);

    std::unique_ptr<Ui::TfrmDatenimport> ui;
    takeover::TakeoverSource m_source;
};

} // namespace vnx::ui
