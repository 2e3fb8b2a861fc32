/*
 * Imports a club's registration file: it is read and shown, assigned to a season, division and
 * club, and compared player by player with the master data before anything is stored.
 * cmbDateiClick loads a file, btnFrageClick confirms the assignment and opens the data page,
 * GClick compares the selected player, and saveButton stores the values shown and drops the row.
 * Many labels are working state and not just display, since later steps read club number, codes
 * and plan id back from them. ListKind decides whether clubs come from a division or from the
 * master data, and m_filling keeps handlers quiet while code changes the widgets. The same data
 * also feeds the return file, its mail and the prints.
 */
#include "registration/ui/TMeldeImport.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "masterdata/DivisionPlayers.h"
#include "platform/Dialogs.h"
#include "core/Mail.h"
#include "platform/db/Database.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/FieldColours.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/PathLabel.h"
#include "platform/ui/VerticalScroll.h"
#include "platform/ui/WaitCursor.h"
#include "registration/ReturnFile.h"
#include "ui_TMeldeImport.h"

#include <QDir>
#include <QFile>

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vnx::ui {

using namespace vnx::registration;

namespace {

const QString kTitle = QStringLiteral("Spielermeldeliste importieren");
const QString kAssignTitle = QStringLiteral("Spielzeit, Staffel, Verein");
const QString kSaveTitle = QStringLiteral("Meldeliste speichern");
const QColor kRed(255, 155, 155);

// The order has to follow the Cmp enumeration, because the entries are indexed with its values.
// Each name is also part of widget names in the form, so renaming a widget there breaks the lookup
// in registrationPanel, masterPanel or takeButton.
const char* const kFieldNames[kCompared] = {"Name",     "Vorname",  "Passnummer", "GebDat",   "SpielBerPflicht", "SpielBerFreund",
                                            "SpielBerSenioren", "SpBerEnde", "Strasse", "PLZ", "Ort", "Telefon1",
                                            "Telefon2", "TelMobil", "Telefax", "EMail", "Geschlecht", "Aktiv", "Verein"};

// A QLabel guesses by default whether its text is markup. Text from a file or the database is
// therefore set as plain text, so a "<" in a name appears as typed.
void setPlain(QLabel* l, const QString& text)
{
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
}

} // namespace

// Widgets are prepared and connected first and the data is loaded last. The fills that follow are
// bracketed with m_filling so that handlers which check it do not react to them.
TMeldeImport::TMeldeImport(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TMeldeImport>())
{
    ui->setupUi(this);
    // The comparison scrolls up and down only; the panels that commands show in the left
    // column make it scroll rather than grow the window below the screen.
    scrollVerticallyOnly(ui->scrVergleich);
    scrollColumn(ui->datenLinks);
    // The return-file buttons wrap into a second row beside the comparison.
    wrapRow(ui->rbLayout);
    setProperty("helpContext", 1110);
    ApplyCaptionColorsToLabel(ui->lblKopfAbsender);
    ApplyCaptionColorsToLabel(ui->lblKopfBemerkung);

    // The player list: 23 columns, the first seven shown.
    TStringAlignGrid* g = ui->G;
    g->setColumnCount(kGridColumns);
    g->setRowCount(2);
    g->setFixedRows(1);
    const QStringList captions{"",     "Name", "Vorname", "Passnr.", "Geb.-Dat.", "Spielber. (P)", "Spielber. (F)", "SpBer. Sen",
                               "SpBerEnde", "Strasse", "PLZ", "Ort", "TelP", "TelG", "TelMob", "Fax", "EMail"};
    // There are 17 captions, for columns 0 to 16. Later columns hold data too but need no caption,
    // as they are hidden below.
    for (int c = 0; c < captions.size(); ++c)
        g->setCell(c, 0, captions[c]);
    const int widths[7] = {30, 115, 105, 70, 75, 80, 80};
    for (int c = 0; c < 7; ++c)
        g->setColumnWidth(c, widths[c]);
    // A date is never cut: its columns hold the widest one.
    for (int c = 4; c < 7; ++c)
        g->keepWhole(c, QStringLiteral("00.00.0000"));
    // Hidden columns stay part of each player's record: gridRow reads them back for the
    // comparison, the saves and the prints.
    for (int c = 7; c < kGridColumns; ++c)
        g->setColumnHidden(c, true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->setStyleSheet(QStringLiteral("QTableWidget#G { selection-background-color: rgb(255, 255, 170); selection-color: black; }"));
    ui->G1->setRowCount(2);
    ui->G1->setFixedRows(0);

    ui->cmbAltersklasse->addItems(ageClassNames());
    ui->PnlEinstell->hide();
    // The label beside the check box acts as part of it, and Enter in the two date fields moves
    // the focus. Both are handled in eventFilter.
    ui->lblNurStamm->installEventFilter(this);
    ui->edDatumVon->lineEdit()->installEventFilter(this);
    ui->edDatumBis->lineEdit()->installEventFilter(this);
    // Enter goes from the dates to the chosen sex, past the calendar buttons.
    ui->edDatumVon->setProperty("ownEnter", true);
    ui->edDatumBis->setProperty("ownEnter", true);

    connect(ui->cmbDatei, &QComboBox::activated, this, [this] { cmbDateiClick(); });
    connect(ui->cmbSpielzeit, &QComboBox::activated, this, [this] { cmbSpielzeitClick(); });
    connect(ui->cmbStaffel, &QComboBox::activated, this, [this] { cmbStaffelClick(); });
    connect(ui->cmbVereine, &QComboBox::activated, this, [this] { cmbVereineClick(); });
    connect(ui->cmbAltersklasse, &QComboBox::activated, this, [this] { cmbAltersklasseClick(); });
    connect(ui->chkNurStamm, &QCheckBox::clicked, this, [this] { chkNurStammClick(); });
    connect(ui->btnFrage, &QPushButton::clicked, this, [this] { btnFrageClick(); });
    connect(ui->btnSpAnzeige, &QPushButton::clicked, this, [this] { btnSpAnzeigeClick(); });
    connect(ui->SpeedButton1, &QPushButton::clicked, ui->PnlEinstell, &QWidget::hide);
    connect(ui->btnEinStell, &QToolButton::clicked, this, [this] { ui->PnlEinstell->setVisible(!ui->PnlEinstell->isVisible()); });
    connect(ui->btnHilfe, &QToolButton::clicked, this, [] { ShowHelpTopic(1110); });
    connect(ui->btnBeenden, &QToolButton::clicked, this, &QDialog::close);
    // A lower bound from the calendar raises an earlier or empty upper bound and moves on to it;
    // an upper bound from the calendar never lies before the lower one.
    connect(ui->edDatumVon->button(), &QToolButton::clicked, this, [this] {
        const QDate from = ui->edDatumVon->date();
        if (!from.isValid())
            return;
        const QDate to = ui->edDatumBis->date();
        // With a lower date of 10.05. an upper date of 01.05. or none at all becomes 10.05., while
        // 20.05. stays.
        if (!to.isValid() || to < from)
            ui->edDatumBis->setDate(from);
        ui->edDatumBis->setFocus();
    });
    connect(ui->edDatumBis->button(), &QToolButton::clicked, this, [this] {
        const QDate from = ui->edDatumVon->date();
        const QDate to = ui->edDatumBis->date();
        if (from.isValid() && to.isValid() && to < from)
            ui->edDatumBis->setDate(from);
    });

    // The data page.
    connect(ui->G, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous && !m_filling)
            GClick();
    });
    // The form needs a button for each of the compared fields, since GClick and take use the
    // result of takeButton without testing it for null.
    for (int i = 0; i < kCompared; ++i)
        connect(takeButton(Cmp(i)), &QAbstractButton::clicked, this, [this, i] { take(Cmp(i)); });
    connect(ui->btnAllesUebernehmen, &QPushButton::clicked, this, [this] { btnAllesUebernehmenClick(); });
    connect(ui->cmbVerein, &QComboBox::activated, this, [this] { cmbVereinClick(); });
    connect(ui->chkGeschlecht, &QCheckBox::clicked, this, [this] { chkGeschlechtClick(); });
    connect(ui->btnSpeichernStamm, &QPushButton::clicked, this, [this] { saveButton(true, false); });
    connect(ui->btnSpeichernStaffel, &QPushButton::clicked, this, [this] { saveButton(false, true); });
    connect(ui->btnSpeichernStammStaffel, &QPushButton::clicked, this, [this] { saveButton(true, true); });
    connect(ui->btnAutoStamm, &QPushButton::clicked, this, [this] { btnAutoStammClick(); });
    connect(ui->btnAutoStaffel, &QPushButton::clicked, this, [this] { btnAutoStaffelClick(); });
    ApplyCaptionColorsToLabel(ui->lblKopfMeldung);
    ApplyCaptionColorsToLabel(ui->lblKopfStamm);
    // The answer to the club.
    ui->PnlRueckmeldung->hide();
    ui->PnlDruck->hide();
    connect(ui->btnRueckMeldung, &QToolButton::clicked, this, [this] { btnRueckMeldungClick(); });
    connect(ui->btnMeldungErstellen, &QPushButton::clicked, this, [this] { btnMeldungErstellenClick(); });
    connect(ui->btnMeldeMAPISenden, &QPushButton::clicked, this, [this] { btnMeldeMAPISendenClick(); });
    connect(ui->btnMeldeSenden, &QPushButton::clicked, this, [this] { btnMeldeSendenClick(); });
    connect(ui->cmbMailEmpf, &QComboBox::activated, this, [this] { cmbMailEmpfClick(); });
    connect(ui->btnEnde, &QPushButton::clicked, this, [this] { btnEndeClick(); });
    // textChanged also fires when code sets the text, so prefilled or cleared fields are coloured
    // without a further call.
    for (QLineEdit* e : {ui->edAbsName, ui->edAbsMail, ui->edEmpfName, ui->edEmpfMail})
        connect(e, &QLineEdit::textChanged, this, [this] { colourAddressFields(); });
    connect(ui->btnVDateiVerschieben, &QToolButton::clicked, this, [this] { btnVDateiVerschiebenClick(); });
    connect(ui->btnImportVerz, &QToolButton::clicked, this, [this] { btnImportVerzClick(); });
    connect(ui->btnArchivVerz, &QToolButton::clicked, this, [this] { btnArchivVerzClick(); });
    connect(ui->btnMeldLoesch, &QToolButton::clicked, this, [this] { btnMeldLoeschClick(); });
    connect(ui->btnDrucken, &QToolButton::clicked, this, [this] { btnDruckenClick(); });
    connect(ui->btnDruckAbgleich, &QToolButton::clicked, this, [this] { ui->PnlDruck->setVisible(!ui->PnlDruck->isVisible()); });
    connect(ui->btnStammDruck, &QPushButton::clicked, this, [this] { btnStammDruckClick(); });

    // 1.2 The files of the exchange folder.
    const GlobalContext& glob = Global();
    ListRegistrationFiles(glob.ExchangeDir);
    if (ui->cmbDatei->count() == 0) {
        dialogs().error(QStringLiteral("Im Ordner\n\n") + glob.ExchangeDir + QStringLiteral("\n\nwurde keine Importdatei gefunden !"),
                        kTitle);
        ui->PnlFrage->setEnabled(false);
        ui->btnFrage->setEnabled(false);
    }
    // 1.3 Age class "beliebig"; without a season the classes cannot be computed.
    ui->cmbAltersklasse->setCurrentIndex(0);
    ui->cmbAltersklasse->setEnabled(!glob.CurrentSeason.trimmed().isEmpty());
    ui->lblMeldart->clear();
    ui->LblBemerkung->clear();
    // 1.4 The master clubs of the comparison.
    m_filling = true;
    for (const ClubChoice& c : MasterClubChoices()) {
        // The number in brackets is cut from the text: "Club A  (12)" becomes "Club A". Without
        // that bracket lastIndexOf gives -1, and left(-1) returns the whole text. The number
        // itself goes into valueList at the same index.
        ui->cmbVerein->addItem(c.text.left(c.text.lastIndexOf(QStringLiteral("  ("))));
        ui->cmbVerein->valueList() << c.number;
    }
    ui->cmbVerein->setCurrentIndex(-1);
    m_filling = false;
    ClearComparison();
    // 1.5 / 1.6 Seasons, divisions and clubs.
    m_filling = true;
    ui->cmbSpielzeit->addItems(masterdata::PlanSeasonsNewestFirst());
    ui->cmbSpielzeit->setCurrentIndex(ui->cmbSpielzeit->count() > 0 ? 0 : -1);
    ui->cmbSpielzeit->setEnabled(ui->cmbSpielzeit->count() > 0);
    m_filling = false;
    // Divisions come before clubs, because for kind 3 the club list is read from the division
    // selected at that moment.
    LoadDivisions();
    setPlain(ui->lblKennungTest, m_divisions.empty() ? QString() : m_divisions.front().code);
    LoadClubChoices();
    setPlain(ui->lblVNrTest, ui->cmbVereine->Actual());
    // 1.7
    ui->cmbDatei->setCurrentIndex(-1);
    ui->PageControl1->setCurrentWidget(ui->TSStaffel);
    ui->chkNurStamm->setEnabled(false);
    ui->lblNurStamm->setEnabled(false);
    // Saving into a division stays off until a file is loaded whose kind allows it.
    for (QPushButton* b : {ui->btnSpeichernStaffel, ui->btnSpeichernStammStaffel, ui->btnAutoStaffel})
        b->setEnabled(false);
}

TMeldeImport::~TMeldeImport() = default;

// clearFileView empties exactly these labels, so a label added for another header field has to be
// entered here or it keeps the text of the previous file.
QList<QLabel*> TMeldeImport::headerLabels() const
{
    return {ui->lblVerein,  ui->lblVNr,      ui->lblSpielzeit, ui->lblStaffel, ui->lblKennung, ui->lblName,
            ui->lblStrasse, ui->lblOrt,      ui->lblTelefon,   ui->lblTelefonG, ui->lblTelMobil, ui->lblFax,
            ui->lblEMail};
}

// Items and valueList are filled in step, so an index in the box also gives the full path. The
// path is joined without a separator, which means the folder has to end with one. No file is
// selected afterwards; callers that want one choose it themselves.
void TMeldeImport::ListRegistrationFiles(const QString& folder)
{
    m_filling = true;
    ui->cmbDatei->clear();
    for (const QString& name : listRegistrationFiles(folder)) {
        ui->cmbDatei->addItem(name);
        ui->cmbDatei->valueList() << folder + name;
    }
    ui->cmbDatei->setCurrentIndex(-1);
    m_filling = false;
}

QString TMeldeImport::chosenSeason() const
{
    return ui->cmbSpielzeit->currentText();
}

// Puts the dialog back to the state without a file. It runs before a new file is read, so a
// refused file leaves nothing of its predecessor behind. The print and return buttons stay off
// until btnFrageClick confirms the assignment.
void TMeldeImport::clearFileView()
{
    for (QToolButton* b : {ui->btnDrucken, ui->btnDruckAbgleich, ui->btnRueckMeldung})
        b->setEnabled(false);
    ui->PageControl1->setCurrentWidget(ui->TSStaffel);
    PlayerRowCount = 0;
    m_list = RegistrationList{};
    m_haveFile = false;
    ClearAlignGrid(ui->G);
    // The raw grid is emptied completely, row 0 too: a file without a kind inherits nothing.
    ui->G1->clearContents();
    ui->G1->setRowCount(2);
    for (QLabel* l : headerLabels()) {
        l->clear();
        l->setToolTip(QString());
    }
    ui->lblPlanID->clear();
    ui->lblKennungTest->clear();
    ui->lblMeldart->clear();
    ui->LblBemerkung->clear();
    ui->G->setEnabled(false);
    m_filling = true;
    ui->cmbVerein->setCurrentIndex(-1);
    m_filling = false;
    ui->chkAktiv->setChecked(false);
    ui->PnlRueckmeldung->hide();
}

// Loads the selected file and proposes season, division and club for it. It also serves to start
// afresh, for instance after the master-data-only switch is taken back or a file is moved or
// deleted. Without a selection it just leaves the view empty.
void TMeldeImport::cmbDateiClick()
{
    clearFileView();
    const int index = ui->cmbDatei->currentIndex();
    if (index < 0 || index >= ui->cmbDatei->Count()) {
        ui->btnFrage->setEnabled(false);
        return;
    }
    const QString path = ui->cmbDatei->valueList().at(index);
    try {
        m_list = readRegistrationFile(path);
    } catch (const RegistrationFileError& e) {
        dialogs().error(refusalText(ui->cmbDatei->itemText(index), e.fault()), kTitle);
        // After a refusal the box loses its selection too, so the name of a file that is not
        // loaded does not stay on display.
        m_list = RegistrationList{};
        m_filling = true;
        ui->cmbDatei->setCurrentIndex(-1);
        m_filling = false;
        ui->btnFrage->setEnabled(false);
        return;
    }
    m_haveFile = true;
    ui->btnFrage->setEnabled(true);

    // G1: the raw file.
    TStringAlignGrid* g1 = ui->G1;
    // Lines can differ in length, so the widest one sets the column count: lines of 2, 5 and 3
    // fields give 5 columns. At least three are kept because column 2 holds the header values that
    // later steps read and replace.
    int columns = 3;
    for (const QStringList& r : m_list.rows)
        columns = std::max(columns, int(r.size()));
    g1->setUpdatesEnabled(false);
    g1->setColumnCount(columns);
    g1->setRowCount(std::max(2, int(m_list.rows.size())));
    for (int r = 0; r < m_list.rows.size(); ++r)
        for (int c = 0; c < m_list.rows[r].size(); ++c)
            g1->setCell(c, r, m_list.rows[r][c]);
    g1->setUpdatesEnabled(true);

    // 2.3 The header.
    ListKind = m_list.kind;
    // From here on the labels are the working copy of the header. Corrections the user accepts go
    // into them, and the return file and the prints take their header from them.
    setPlain(ui->lblVerein, m_list.header(Header::Verein));
    setPlain(ui->lblVNr, m_list.header(Header::Vereinsnummer));
    setPlain(ui->lblStaffel, m_list.header(Header::Staffel));
    setPlain(ui->lblKennung, m_list.divisionCode());
    setPlain(ui->lblSpielzeit, m_list.header(Header::Spielzeit));
    setPlain(ui->lblName, m_list.header(Header::Name));
    setPlain(ui->lblStrasse, m_list.header(Header::Strasse));
    setPlain(ui->lblOrt, m_list.header(Header::Ort));
    setPlain(ui->lblTelefon, m_list.header(Header::TelefonP));
    setPlain(ui->lblTelefonG, m_list.header(Header::TelefonG));
    setPlain(ui->lblTelMobil, m_list.header(Header::TelMobil));
    setPlain(ui->lblFax, m_list.header(Header::Fax));
    setPlain(ui->lblEMail, m_list.header(Header::EMail));
    // A tooltip has no plain text setting like the label, so its text is escaped instead.
    ui->lblEMail->setToolTip(m_list.header(Header::EMail).toHtmlEscaped());
    setPlain(ui->LblBemerkung, m_list.header(Header::Bemerkung));

    // 2.4 The player list, numbered by file line.
    PlayerRowCount = m_list.playerRowCount();
    // The grid starts from the raw line count less 19, so 30 lines give 11 rows including the
    // header. Two rows are the minimum.
    ui->G->setRowCount(std::max(2, g1->rowCount() - 19));
    // Numbers are written before the grid is filled, as FillPlayerGrid leaves column 0 alone.
    for (int r = 1; r <= PlayerRowCount; ++r)
        ui->G->setCell(0, r, QString::number(r));
    FillPlayerGrid();

    // 2.5 / 2.6 Kind 3: the season and the division code.
    const QString code = ui->lblKennung->text();
    // Neither dialog stops the import. Yes to the first one only replaces the season in the label,
    // and that label decides below which season is selected. The warning appears unless exactly
    // one division matches the code.
    if (ListKind == 3) {
        const QString fileSeason = ui->lblSpielzeit->text();
        if (fileSeason != chosenSeason()
            && dialogs().question(QStringLiteral("Die Spielzeit aus der Meldung (") + fileSeason
                                      + QStringLiteral(") stimmt nicht mit der eingestellten Spielzeit (") + chosenSeason()
                                      + QStringLiteral(") überein.\n\nSoll die Spielzeit aus der Meldung korrigiert werden ?"),
                                  true, QStringLiteral("Spielzeit einstellen")))
            setPlain(ui->lblSpielzeit, chosenSeason());
        if (CountDivisions(chosenSeason(), code) != 1)
            dialogs().warning(QStringLiteral("In Ihren Staffeldaten wurde keine Staffel\naus der Spielzeit ") + chosenSeason()
                                  + QStringLiteral(" mit der Kennung ") + code
                                  + QStringLiteral(" gefunden.\n\nSie können aus den Listen  \"Staffel\" und \"Verein\" eine "
                                                   "Auswahl treffen."),
                              QStringLiteral("Staffel nicht gefunden"));
    }

    // 2.7 Season, division and club of the file; the last match wins.
    if (ui->cmbSpielzeit->count() > 0) {
        // If the season is not in the list, the box and the divisions already loaded stay as they
        // are and the code is searched among those.
        const int season = ui->cmbSpielzeit->findText(ui->lblSpielzeit->text(), Qt::MatchExactly);
        if (season >= 0) {
            m_filling = true;
            ui->cmbSpielzeit->setCurrentIndex(season);
            m_filling = false;
            LoadDivisions();
            LoadClubChoices();
            setPlain(ui->lblVNrTest, ui->cmbVereine->Actual());
        }
        // LoadDivisions preselects the first division. That choice is dropped here so that a file
        // whose code matches nothing does not appear to be assigned to it.
        m_filling = true;
        ui->cmbStaffel->setCurrentIndex(-1);
        ui->lstKennung->setCurrentRow(-1);
        m_filling = false;
        ui->lblKennungTest->clear();
        ui->lblPlanID->clear();
        const int division = LastDivisionByCode(m_divisions, code);
        if (division >= 0) {
            // The division has to be selected before the clubs are loaded, because for kind 3 they
            // are the clubs of that division.
            setChosenDivision(division);
            LoadClubChoices();
            setPlain(ui->lblVNrTest, ui->cmbVereine->Actual());
        }
        const int club = LastClubByNumber(m_clubs, ui->lblVNr->text());
        if (club >= 0)
            setChosenClub(club);
    }
    // 2.8 No club of that number.
    if (LastClubByNumber(m_clubs, ui->lblVNr->text()) < 0 || ui->cmbSpielzeit->count() == 0) {
        setChosenClub(-1);
        if (ListKind != 3)
            dialogs().information(QStringLiteral("In Ihren Stammdaten wurde kein Verein mit der Nummer ") + ui->lblVNr->text()
                                      + QStringLiteral(" gefunden.\n\nSollte der Verein aus der Meldung (") + ui->lblVerein->text()
                                      + QStringLiteral(") in Ihren Stammdaten vorhanden sein,\nwählen Sie ihn aus der Liste "
                                                       "\"Verein\" aus."),
                                  QStringLiteral("Verein nicht gefunden"));
        const int byText = LastClubByText(m_clubs, ui->lblVerein->text());
        if (byText >= 0)
            setChosenClub(byText);
    }
    // 2.9
    if (!ui->G->cell(1, 1).isEmpty()) {
        selectRow(1);
        GClick();
    } else {
        ClearComparison();
    }
    // 2.10 The master-data-only switch: kind 3 only.
    ui->chkNurStamm->setChecked(false);
    ui->chkNurStamm->setEnabled(ListKind == 3);
    ui->lblNurStamm->setEnabled(ListKind == 3);
    // 2.11 The kind table.
    const KindView view = kindView(ListKind, m_list.header(Header::JahrgangVon), m_list.header(Header::JahrgangBis));
    setPlain(ui->lblMeldart, view.caption);
    setPlain(ui->lblFrage, view.question);
    for (QPushButton* b : {ui->btnSpeichernStaffel, ui->btnSpeichernStammStaffel, ui->btnAutoStaffel})
        b->setEnabled(view.divisionSaves);
    if (!view.divisionList) {
        m_filling = true;
        ui->cmbStaffel->setCurrentIndex(-1);
        m_filling = false;
        ui->cmbStaffel->setEnabled(false);
        // Kind 1 loses the division code as well, so no code of an earlier preselection is left to
        // be compared or stored. Other kinds without a division list keep it.
        if (ListKind == 1) {
            ui->lstKennung->setCurrentRow(-1);
            ui->lblKennungTest->clear();
        }
    } else {
        ui->cmbStaffel->setEnabled(ui->cmbStaffel->count() > 0);
    }
    if (ListKind != 1 && ListKind != 2)
        ui->cmbVereine->setEnabled(true);
    ui->btnFrage->setEnabled(true);
}

// Keeps the division box and the code list on the same index, which is also the index into
// m_divisions. A negative index clears the selection but not the two labels, so a caller that
// needs them empty has to clear them.
void TMeldeImport::setChosenDivision(int index)
{
    m_filling = true;
    ui->cmbStaffel->setCurrentIndex(index);
    ui->lstKennung->setCurrentRow(index);
    m_filling = false;
    if (index >= 0 && index < int(m_divisions.size())) {
        setPlain(ui->lblKennungTest, m_divisions[index].code);
        setPlain(ui->lblPlanID, QString::number(m_divisions[index].id));
    }
}

// Index -1 removes the choice and empties the number label. The slot list has entries for kind 3
// only, so for other kinds there is no row to select in it.
void TMeldeImport::setChosenClub(int index)
{
    m_filling = true;
    ui->cmbVereine->setCurrentIndex(index);
    ui->lstStaffNr->setCurrentRow(index);
    m_filling = false;
    setPlain(ui->lblVNrTest, index >= 0 ? ui->cmbVereine->Actual() : QString());
}

// m_divisions, the box and the code list are filled in the same order and share their index. The
// first division is preselected. The plan id label is not set here but in setChosenDivision and
// btnFrageClick.
void TMeldeImport::LoadDivisions()
{
    m_filling = true;
    ui->cmbStaffel->clear();
    ui->lstKennung->clear();
    m_divisions = chosenSeason().isEmpty() ? std::vector<DivisionChoice>{} : DivisionsOfSeason(chosenSeason());
    for (const DivisionChoice& d : m_divisions) {
        ui->cmbStaffel->addItem(d.name);
        ui->cmbStaffel->valueList() << QString::number(d.id);
        ui->lstKennung->addItem(d.code);
    }
    ui->cmbStaffel->setCurrentIndex(m_divisions.empty() ? -1 : 0);
    ui->lstKennung->setCurrentRow(m_divisions.empty() ? -1 : 0);
    m_filling = false;
    setPlain(ui->lblKennungTest, m_divisions.empty() ? QString() : m_divisions.front().code);
    ui->cmbStaffel->setEnabled(!m_divisions.empty());
}

// For kind 3 the clubs of the selected division are offered, together with their slots, and
// without a division the list is empty. For the other kinds all master clubs are offered. ListKind
// and the division therefore have to be settled before the call.
void TMeldeImport::LoadClubChoices()
{
    m_filling = true;
    ui->cmbVereine->clear();
    ui->lstStaffNr->clear();
    if (ListKind == 3) {
        const int plan = ui->cmbStaffel->currentIndex() >= 0 ? ui->cmbStaffel->Actual().toInt() : 0;
        m_clubs = plan > 0 ? ClubChoicesOfPlan(plan) : std::vector<ClubChoice>{};
    } else {
        m_clubs = MasterClubChoices();
    }
    for (const ClubChoice& c : m_clubs) {
        ui->cmbVereine->addItem(c.text);
        ui->cmbVereine->valueList() << c.number;
        if (ListKind == 3)
            ui->lstStaffNr->addItem(QString::number(c.slot));
    }
    ui->cmbVereine->setCurrentIndex(m_clubs.empty() ? -1 : 0);
    ui->lstStaffNr->setCurrentRow(m_clubs.empty() || ListKind != 3 ? -1 : 0);
    m_filling = false;
    ui->cmbVereine->setEnabled(!m_clubs.empty());
}

// The first division and first club of the new season are preselected. The club of the file is not
// searched for here, unlike after a choice of division.
void TMeldeImport::cmbSpielzeitClick()
{
    if (m_filling)
        return;
    LoadDivisions();
    LoadClubChoices();
    setPlain(ui->lblVNrTest, ui->cmbVereine->Actual());
}

// The number is tried first and the text only if it fails and the caller permits it. Without a
// match the selection stays as LoadClubChoices left it.
void TMeldeImport::chooseClubOfFile(bool byNumberOnly)
{
    int club = LastClubByNumber(m_clubs, ui->lblVNr->text());
    if (club < 0 && !byNumberOnly)
        club = LastClubByText(m_clubs, ui->lblVerein->text());
    if (club >= 0)
        setChosenClub(club);
}

void TMeldeImport::cmbStaffelClick()
{
    if (m_filling)
        return;
    setChosenDivision(ui->cmbStaffel->currentIndex());
    LoadClubChoices();
    setPlain(ui->lblVNrTest, ui->cmbVereine->Actual());
    // Comes last because it searches m_clubs, which LoadClubChoices has just replaced with the
    // clubs of the new division.
    chooseClubOfFile(false);
}

void TMeldeImport::cmbVereineClick()
{
    if (m_filling)
        return;
    ui->lstStaffNr->setCurrentRow(ListKind == 3 ? ui->cmbVereine->currentIndex() : -1);
    setPlain(ui->lblVNrTest, ui->cmbVereine->Actual());
}

// Treats the loaded file as a plain master data registration. Ticking drops the division and its
// saves. Unticking reads the file again, since kind, codes and club list have been changed and
// nothing of the earlier state is kept.
void TMeldeImport::chkNurStammClick()
{
    if (!m_haveFile)
        return;
    if (!ui->chkNurStamm->isChecked()) {
        cmbDateiClick(); // the file is read again
        return;
    }
    m_filling = true;
    ui->cmbStaffel->setCurrentIndex(-1);
    ui->lstKennung->setCurrentRow(-1);
    m_filling = false;
    ui->cmbStaffel->setEnabled(false);
    ui->lblKennungTest->clear();
    for (QPushButton* b : {ui->btnSpeichernStaffel, ui->btnSpeichernStammStaffel, ui->btnAutoStaffel})
        b->setEnabled(false);
    // Has to be set before the clubs are loaded, otherwise the division's clubs would be listed
    // instead of the master clubs.
    ListKind = 1;
    LoadClubChoices();
    chooseClubOfFile(true);
    setPlain(ui->lblVNrTest, ui->cmbVereine->currentIndex() >= 0 ? ui->cmbVereine->Actual() : QString());
}

// The step from assignment to data page. A club is required, and differences in club number or
// division code have to be confirmed; No stays on the assignment page. An empty number or code in
// the file raises no question.
void TMeldeImport::btnFrageClick()
{
    if (!m_haveFile)
        return;
    if (ui->cmbVereine->currentIndex() < 0) {
        dialogs().error(QStringLiteral("Bitte wählen Sie einen Verein !\nDie Meldung kann nicht eingelesen werden!"), kAssignTitle);
        return;
    }
    const QString fileNumber = ui->lblVNr->text();
    if (!fileNumber.isEmpty() && fileNumber != ui->lblVNrTest->text()) {
        if (!dialogs().question(QStringLiteral("Die Nummer des angegebenen Vereins stimmt nicht mit der Nummer des Vereins aus der "
                                               "Meldung überein !\n\nSoll die Meldung für den Verein ")
                                    + ui->cmbVereine->currentText() + QStringLiteral(" eingelesen werden ?"),
                                false, kAssignTitle))
            return;
        // The accepted number replaces the one from the file both in the raw grid and in the
        // label. saveButton reads the raw grid for its checks, and GClick compares with the label,
        // so the two have to agree.
        ui->G1->setCell(2, 2, ui->lblVNrTest->text());
        setPlain(ui->lblVNr, ui->lblVNrTest->text());
    }
    const QString fileCode = ui->lblKennung->text();
    if (ListKind != 1 && !fileCode.isEmpty() && fileCode != ui->lblKennungTest->text()) {
        if (!dialogs().question(QStringLiteral("Die Kennung der angegebenen Staffel stimmt nicht mit der Kennung der Staffel aus der "
                                               "Meldung überein !\n\nSoll die Meldung für die Staffel ")
                                    + ui->lblKennungTest->text() + QStringLiteral(" eingelesen werden ?"),
                                false, kAssignTitle))
            return;
        ui->G1->setCell(2, 4, ui->lblKennungTest->text());
    }
    // From here the chosen division counts and not the one in the file. Without a selected
    // division the plan id becomes empty, which chosenPlanId reads as 0.
    setPlain(ui->lblKennung, ui->lblKennungTest->text());
    const int division = ui->cmbStaffel->currentIndex();
    setPlain(ui->lblPlanID, division >= 0 && division < int(m_divisions.size()) ? QString::number(m_divisions[division].id) : QString());
    showName(ui->lblMeldVerein, ui->lblVerein->text());
    setPlain(ui->lblMeldVNr, ui->lblVNr->text());
    // The comparison is repeated because the club number it depends on may just have been
    // replaced.
    GClick();
    for (QToolButton* b : {ui->btnDrucken, ui->btnDruckAbgleich, ui->btnRueckMeldung})
        b->setEnabled(true);
    ui->PageControl1->setCurrentWidget(ui->TSDaten);
}

// If no radio button is set the index is raised to 0, the first choice. The order of the buttons
// has to match the GenderChoice enumeration, as the index is cast to it.
PlayerSelection TMeldeImport::selection() const
{
    PlayerSelection s;
    s.gender = GenderChoice(std::max(0, radioItemIndex(ui->chkSpGeschlecht)));
    s.from = ui->edDatumVon->date();
    s.to = ui->edDatumBis->date();
    return s;
}

// Fills the grid from m_list with the players that pass the filter. Because the source is the file
// and not the grid, players already stored and removed from the grid are listed again.
void TMeldeImport::FillPlayerGrid()
{
    TStringAlignGrid* g = ui->G;
    const std::vector<int> rows = SelectPlayers(m_list, selection());
    g->setUpdatesEnabled(false);
    // The grid grows before the cells are written and is cut to size afterwards. Twelve players
    // need 13 rows. With none, the header and one blank row remain, and the grid is disabled
    // because that row has no name.
    if (g->rowCount() < int(rows.size()) + 1)
        g->setRowCount(int(rows.size()) + 1);
    for (int i = 0; i < int(rows.size()); ++i) {
        const QStringList cells = GridRowOf(m_list.player(rows[i]));
        for (int c = 1; c < kGridColumns; ++c)
            g->setCell(c, i + 1, cells[c]);
    }
    g->setRowCount(std::max(2, int(rows.size()) + 1));
    if (rows.empty())
        for (int c = 1; c < kGridColumns; ++c)
            g->setCell(c, 1, QString());
    g->setUpdatesEnabled(true);
    g->setEnabled(!g->cell(1, 1).isEmpty());
}

void TMeldeImport::btnSpAnzeigeClick()
{
    FillPlayerGrid();
    ui->PnlEinstell->hide();
}

// Only presets the two dates. The list itself changes when it is requested with btnSpAnzeige.
void TMeldeImport::cmbAltersklasseClick()
{
    const AgeBounds b = AgeClassBounds(ui->cmbAltersklasse->currentIndex(), Global().CurrentSeason);
    ui->edDatumVon->setDate(b.from);
    ui->edDatumBis->setDate(b.to);
}

bool TMeldeImport::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->lblNurStamm && event->type() == QEvent::MouseButtonRelease && ui->chkNurStamm->isEnabled()) {
        // setChecked does not emit clicked, so the handler is called directly. Whether the label
        // reacts at all depends on the check box being enabled.
        ui->chkNurStamm->setChecked(!ui->chkNurStamm->isChecked());
        chkNurStammClick();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // Covers the main Enter key and the one on the keypad. Returning true consumes the key, so
        // it does not travel on to the dialog, where Enter presses the default button.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (watched == ui->edDatumVon->lineEdit()) {
                ui->edDatumBis->setFocus();
                return true;
            }
            if (watched == ui->edDatumBis->lineEdit()) {
                if (QRadioButton* r = radioItem(ui->chkSpGeschlecht, std::max(0, radioItemIndex(ui->chkSpGeschlecht))))
                    r->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TMeldeImport::closeEvent(QCloseEvent* event)
{
    // An error while dropping the scratch data must not keep the dialog open, so it is swallowed
    // and the close event is passed on in either case.
    try {
        DropPrintScratch();
    } catch (const db::DbError&) {
        // the scratch table goes with the next print or opening
    }
    QDialog::closeEvent(event);
}

// --- The data page: comparison, saves, take-overs ---

QLabel* TMeldeImport::registrationPanel(Cmp f) const
{
    // Aktiv is shown in a check box and has no label, so callers have to expect null for it.
    // Verein has a label with a name of its own, and the others are found by their field name, for
    // example "lblMPLZ".
    if (f == Cmp::Aktiv)
        return nullptr;
    if (f == Cmp::Verein)
        return ui->lblMeldVNr;
    return findChild<QLabel*>(QStringLiteral("lblM") + QLatin1String(kFieldNames[int(f)]));
}

QLabel* TMeldeImport::masterPanel(Cmp f) const
{
    // The counterpart for the master side, with the same two exceptions and the prefix "lblS".
    if (f == Cmp::Aktiv)
        return nullptr;
    if (f == Cmp::Verein)
        return ui->lblStammVNr;
    return findChild<QLabel*>(QStringLiteral("lblS") + QLatin1String(kFieldNames[int(f)]));
}

QAbstractButton* TMeldeImport::takeButton(Cmp f) const
{
    // Unlike the labels, the buttons have no exceptions: Aktiv and Verein need theirs under
    // "btnUebAktiv" and "btnUebVerein" too.
    return findChild<QAbstractButton*>(QStringLiteral("btnUeb") + QLatin1String(kFieldNames[int(f)]));
}

// Null is accepted because some fields have no label. Besides the colour, the state is kept in the
// property "marked".
void TMeldeImport::markPanel(QWidget* w, bool red)
{
    if (!w)
        return;
    w->setProperty("marked", red);
    SetFieldColours(w, red ? kRed : QColor(Qt::white));
}

// The result always has kGridColumns entries including the hidden ones, so an index into it equals
// the grid column: 3 is the pass number and 17 the sex.
QStringList TMeldeImport::gridRow(int row) const
{
    QStringList r;
    for (int c = 0; c < kGridColumns; ++c)
        r << ui->G->cell(c, row);
    return r;
}

std::vector<QStringList> TMeldeImport::gridRows() const
{
    std::vector<QStringList> rows;
    // The header row is left out, so entry 0 is grid row 1. removeTakenRows relies on this shift.
    // The blank row of an emptied grid is included.
    for (int r = 1; r < ui->G->rowCount(); ++r)
        rows.push_back(gridRow(r));
    return rows;
}

int TMeldeImport::selectedRow() const
{
    const int r = ui->G->currentRow();
    // No current cell (-1) and the header row both lead to row 1, the first player row.
    return r >= 1 ? r : 1;
}

// Moves the selection without triggering the comparison, so callers follow it with GClick once the
// grid is complete.
void TMeldeImport::selectRow(int row)
{
    m_filling = true;
    ui->G->setCurrentCell(row, 1);
    m_filling = false;
}

// Returns 0 when there is no slot: for kinds other than 3, without a selected club, or beyond the
// end of the list. The slot list is filled in the order of the club box, so the same index fits
// both.
int TMeldeImport::chosenSlot() const
{
    const int i = ui->cmbVereine->currentIndex();
    if (ListKind != 3 || i < 0 || i >= ui->lstStaffNr->count())
        return 0;
    return ui->lstStaffNr->item(i)->text().toInt();
}

int TMeldeImport::chosenPlanId() const
{
    // An empty label converts to 0, which stands for no division.
    return ui->lblPlanID->text().toInt();
}

// Empties the comparison but keeps the club number of the registration, because it belongs to the
// file and not to the player. Empty date fields on the master side show the date mask instead of
// nothing.
void TMeldeImport::ClearComparison()
{
    m_filling = true;
    ui->cmbVerein->setCurrentIndex(-1);
    m_filling = false;
    for (int i = 0; i < kCompared; ++i) {
        const Cmp f = Cmp(i);
        if (QLabel* m = masterPanel(f)) {
            m->setText(isDateCmp(f) ? kEmptyDateMask : QString());
            markPanel(m, false);
        }
        if (QLabel* r = registrationPanel(f)) {
            if (f != Cmp::Verein)
                r->clear();
            markPanel(r, false);
        }
        if (f != Cmp::Geschlecht && f != Cmp::Aktiv)
            takeButton(f)->setEnabled(true);
    }
    markPanel(ui->cmbVerein, false);
    ui->chkPassOK->setChecked(false);
    ui->edAktiv->setChecked(false);
    ui->edAktiv->setStyleSheet(QString());
    ui->chkAktiv->setChecked(false);
}

// Compares the selected player with the master data and fills both sides. Everything is cleared
// first, since for an unknown player the method stops halfway and the master side has to be empty
// then.
void TMeldeImport::GClick()
{
    ClearComparison();
    showName(ui->lblMeldVerein, ui->lblVerein->text());
    setPlain(ui->lblMeldVNr, ui->lblVNr->text());
    const QStringList row = gridRow(selectedRow());
    const ComparisonView c = Compare(row, ui->lblVNr->text());
    ui->chkAktiv->setChecked(c.registrationActive);
    for (int i = 0; i < kCompared; ++i) {
        const Cmp f = Cmp(i);
        const FieldView& v = c.fields[i];
        if (f == Cmp::Verein || f == Cmp::Aktiv)
            continue;
        setPlain(registrationPanel(f), f == Cmp::Geschlecht ? genderText(row.value(17)) : v.registration);
    }
    // For a player not found in the master data, the buttons stay as ClearComparison set them, so
    // the registered values can still be taken over one by one.
    if (!c.found)
        return;
    ui->chkPassOK->setChecked(c.passOK);
    for (int i = 0; i < kCompared; ++i) {
        const Cmp f = Cmp(i);
        const FieldView& v = c.fields[i];
        takeButton(f)->setEnabled(v.takeEnabled);
        if (f == Cmp::Aktiv) {
            ui->edAktiv->setChecked(c.masterActive);
            ui->edAktiv->setStyleSheet(v.masterRed ? QStringLiteral("color: red;") : QString());
            continue;
        }
        if (f == Cmp::Verein) {
            m_filling = true;
            // A club missing from the list gives index -1 and an empty box. Its number is still
            // shown in the label, which is what a save reads.
            ui->cmbVerein->setCurrentIndex(int(ui->cmbVerein->valueList().indexOf(c.masterClub)));
            m_filling = false;
            setPlain(ui->lblStammVNr, c.masterClub);
            markPanel(ui->cmbVerein, v.masterRed);
            markPanel(ui->lblStammVNr, v.masterRed);
            continue;
        }
        if (f == Cmp::Geschlecht)
            ui->chkGeschlecht->setChecked(c.masterMale);
        setPlain(masterPanel(f), v.master);
        markPanel(masterPanel(f), v.masterRed);
        markPanel(registrationPanel(f), v.registrationRed);
    }
}

// Copies one field from the registration to the master side on the screen. Nothing is stored here;
// a save later reads what is shown. The red mark goes and the button is switched off, because
// there is nothing left to take.
void TMeldeImport::take(Cmp f)
{
    if (f == Cmp::Aktiv) {
        ui->edAktiv->setChecked(ui->chkAktiv->isChecked());
        ui->edAktiv->setStyleSheet(QString());
    } else if (f == Cmp::Verein) {
        // Verein takes the number of the club chosen on the assignment page. If there is none or
        // the master list does not contain it, the method returns early, and the old value, the
        // marks and the button stay.
        const int i = int(ui->cmbVerein->valueList().indexOf(ui->lblVNrTest->text()));
        if (ui->lblVNrTest->text().isEmpty() || i < 0)
            return;
        m_filling = true;
        ui->cmbVerein->setCurrentIndex(i);
        m_filling = false;
        setPlain(ui->lblStammVNr, ui->lblVNrTest->text());
        markPanel(ui->cmbVerein, false);
        markPanel(ui->lblStammVNr, false);
    } else if (f == Cmp::Geschlecht) {
        const QString reg = ui->lblMGeschlecht->text();
        // The registration shows the word and the master side one letter, so "männlich" becomes
        // "m" and ticks the check box.
        setPlain(ui->lblSGeschlecht, reg.left(1));
        ui->chkGeschlecht->setChecked(reg == QLatin1String("männlich"));
        markPanel(ui->lblSGeschlecht, false);
    } else {
        setPlain(masterPanel(f), registrationPanel(f)->text());
        markPanel(masterPanel(f), false);
    }
    takeButton(f)->setEnabled(false);
}

void TMeldeImport::btnAllesUebernehmenClick()
{
    // The list is written out by hand and covers all 19 compared fields. A new field has to be
    // added here as well or it is left out when everything is taken.
    for (Cmp f : {Cmp::Verein, Cmp::Name, Cmp::Vorname, Cmp::Passnummer, Cmp::GebDat, Cmp::Aktiv, Cmp::SpielBerPflicht,
                  Cmp::SpielBerFreund, Cmp::SpielBerSenioren, Cmp::SpBerEnde, Cmp::Strasse, Cmp::PLZ, Cmp::Ort, Cmp::Telefon1,
                  Cmp::Telefon2, Cmp::TelMobil, Cmp::Telefax, Cmp::EMail, Cmp::Geschlecht})
        take(f);
}

void TMeldeImport::cmbVereinClick()
{
    if (m_filling)
        return;
    const QString nr = ui->cmbVerein->Actual();
    setPlain(ui->lblStammVNr, nr);
    // A club set by hand is marked red on the box and on the number as long as it differs from the
    // club of the registration.
    const bool differs = nr != ui->lblMeldVNr->text();
    markPanel(ui->cmbVerein, differs);
    markPanel(ui->lblStammVNr, differs);
}

void TMeldeImport::chkGeschlechtClick()
{
    const QString g = ui->chkGeschlecht->isChecked() ? QStringLiteral("m") : QStringLiteral("w");
    setPlain(ui->lblSGeschlecht, g);
    // Only the first letter of the registered word is compared, so "m" matches "männlich" and the
    // mark disappears.
    markPanel(ui->lblSGeschlecht, g != ui->lblMGeschlecht->text().left(1));
}

MasterValues TMeldeImport::masterValues() const
{
    MasterValues m;
    // The first 16 values of Cmp, Name to EMail, each have a text label. Sex, active flag and club
    // follow them and are read separately, so moving a field in the enumeration affects this loop.
    for (int i = 0; i < 16; ++i)
        m.shown[i] = masterPanel(Cmp(i))->text();
    m.shown[int(Cmp::Geschlecht)] = ui->lblSGeschlecht->text();
    m.male = ui->chkGeschlecht->isChecked();
    m.active = ui->edAktiv->isChecked();
    m.passOK = ui->chkPassOK->isChecked();
    m.club = ui->lblStammVNr->text();
    return m;
}

namespace {

// Runs the checks: an error stops, a question answered No stops. True when the save may go on.
bool passChecks(const std::vector<SaveCheck>& checks)
{
    // The order of the checks counts: the first error or the first No ends the run and later
    // messages do not appear.
    for (const SaveCheck& c : checks) {
        if (!c.question) {
            dialogs().error(c.text, c.title);
            return false;
        }
        if (!dialogs().question(c.text, false, c.title))
            return false;
    }
    return true;
}

} // namespace

void TMeldeImport::SavePlayerToMaster()
{
    saveButton(true, false);
}

void TMeldeImport::SavePlayerToDivision()
{
    saveButton(false, true);
}

// Stores the selected player in the master data, the division or both. The checks for both targets
// run before either store, so a failing division check also prevents the master save. A row
// without a pass number, such as the blank one, is ignored.
void TMeldeImport::saveButton(bool master, bool division)
{
    const int row = selectedRow();
    if (ui->G->cell(3, row).isEmpty())
        return;
    // Reset for each attempt and set when a check or an answer stops it, so it tells a stopped
    // save from a completed one.
    SaveAborted = false;
    const MasterValues m = masterValues();
    // Read from the raw grid, where btnFrageClick has entered a confirmed replacement. The code
    // "0000" is treated like no code at all.
    QString fileCode = ui->G1->cell(2, 4);
    if (fileCode == QLatin1String("0000"))
        fileCode.clear();
    if (master && !passChecks(MasterSaveChecks(m, ui->G1->cell(2, 2), ui->lblVNrTest->text(), fileCode, ui->lblKennungTest->text()))) {
        SaveAborted = true;
        return;
    }
    if (division) {
        if (const auto check = DivisionSaveCheck(m, chosenSlot(), chosenPlanId())) {
            dialogs().error(check->text, check->title);
            SaveAborted = true;
            return;
        }
    }
    const QStringList cells = gridRow(row);
    const QString season = chosenSeason();
    // Saving to both targets goes through one combined call instead of the two single ones. The
    // division save on its own does not need the grid row.
    if (master && division)
        StoreMasterAndDivisionValues(m, cells, chosenPlanId(), season, chosenSlot());
    else if (master)
        StoreMasterValues(m, cells);
    else
        StoreDivisionValues(m, chosenPlanId(), season, chosenSlot());
    if (master)
        emit masterPlayersStored(1);
    RemoveCurrentPlayerRow();
}

// Takes the stored player off the list and moves on to the next. The row below slides into the
// same index, so that index is selected again. After the last player the one before follows: with
// 4 rows, removing row 3 leaves 3 rows and selects min(3, 2) = 2.
void TMeldeImport::RemoveCurrentPlayerRow()
{
    TStringAlignGrid* g = ui->G;
    if (g->rowCount() > 2) {
        const int row = selectedRow();
        // removeRow can move the current cell, and without the flag that would start a comparison
        // while the grid is still changing.
        m_filling = true;
        g->removeRow(row);
        m_filling = false;
        selectRow(std::min(row, g->rowCount() - 1));
        GClick();
        return;
    }
    // The last player row is emptied instead of removed, so row 1 continues to exist for the
    // methods that fall back on it.
    for (int c = 1; c < kGridColumns; ++c)
        g->setCell(c, 1, QString());
    ui->btnSpeichernStaffel->setEnabled(false);
    ui->btnSpeichernStammStaffel->setEnabled(false);
    ClearComparison();
}

namespace {

// Removes the taken rows (indexes into the grid's player rows, last first); a last remaining row
// stays, emptied.
void removeTakenRows(TStringAlignGrid* g, const std::vector<int>& removed)
{
    // Going from the last index to the first keeps the remaining indexes valid. With three players
    // and {2, 1, 0}, rows 3 and 2 are removed, and row 1 is emptied because just the header and
    // this row are left.
    for (int index : removed) {
        const int row = index + 1;
        if (g->rowCount() > 2)
            g->removeRow(row);
        else
            for (int c = 0; c < g->columnCount(); ++c)
                g->setCell(c, row, QString());
    }
}

} // namespace

// Hands the whole list over at once. Rows that are not reported as removed stay in the grid and
// can be handled singly.
void TMeldeImport::btnAutoStammClick()
{
    const TakeAllResult r = TakeAllIntoMaster(gridRows(), ui->lblMeldVNr->text());
    if (r.master > 0)
        emit masterPlayersStored(r.master);
    m_filling = true;
    removeTakenRows(ui->G, r.removed);
    m_filling = false;
    dialogs().information(r.master == 0 ? QStringLiteral("Es wurden keine Spieler in den Stammdaten gespeichert !")
                                        : QStringLiteral("Es wurden %1 Spieler in den Stammdaten gespeichert !").arg(r.master),
                          QStringLiteral("Spieler in Stammdaten speichern"));
    // Rows may have been removed from the middle, so the numbers are written anew from 1. After
    // this they no longer stand for the position in the file.
    for (int row = 1; row < ui->G->rowCount(); ++row)
        ui->G->setCell(0, row, QString::number(row));
    if (!ui->G->cell(3, 1).isEmpty()) {
        selectRow(1);
        GClick();
    } else {
        ClearComparison();
    }
}

void TMeldeImport::btnAutoStaffelClick()
{
    // Slot and plan are checked before the first player is stored, because they are the same for
    // the whole list.
    if (const auto check = DivisionTargetCheck(chosenSlot(), chosenPlanId())) {
        dialogs().error(check->text, check->title);
        return;
    }
    // Each player can count for the master data, for the division or for both, so the two totals
    // in the message may differ.
    const TakeAllResult r = TakeAllIntoMasterAndDivision(gridRows(), ui->lblMeldVNr->text(), chosenPlanId(), chosenSeason(), chosenSlot());
    if (r.master > 0)
        emit masterPlayersStored(r.master);
    m_filling = true;
    removeTakenRows(ui->G, r.removed);
    m_filling = false;
    dialogs().information(QStringLiteral("Es wurden %1 Spieler in die Stammdaten\nund %2 Spieler in die Staffeldaten übernommen !")
                              .arg(r.master)
                              .arg(r.division),
                          QStringLiteral("Spieler in Stamm- und Staffeldaten übernehmen"));
    if (!ui->G->cell(3, 1).isEmpty()) {
        selectRow(1);
        GClick();
    } else {
        ClearComparison();
    }
}

// --- The return file, mail and archive ---

void TMeldeImport::btnRueckMeldungClick()
{
    const GlobalContext& g = Global();
    ui->edBemerkung->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(", Rückmeldung zur Meldeliste"));
    ui->edDateiname->setText(proposeReturnFileName(g.ExchangeDir));
    showPath(ui->lblExportVerz, QDir::toNativeSeparators(g.ExchangeDir));
    // Sending stays off and the remembered name is cleared until a file has been written, so a
    // file from an earlier answer cannot be sent by mistake.
    ui->btnMeldeMAPISenden->setEnabled(false);
    ui->btnMeldeSenden->setEnabled(false);
    m_returnName.clear();
    ui->edAbsName->setText((g.OwnFirstName + QLatin1Char(' ') + g.OwnName).trimmed());
    ui->edAbsMail->setText(g.OwnEMail);
    // The recipient is proposed from the header of the registration. The box below offers others
    // for the club, with the address at the same index in valueList.
    ui->edEmpfName->setText(ui->lblName->text());
    ui->edEmpfMail->setText(ui->lblEMail->text());
    colourAddressFields();
    m_filling = true;
    ui->cmbMailEmpf->clear();
    for (const Recipient& r : RecipientChoices(ui->lblVNr->text())) {
        ui->cmbMailEmpf->addItem(r.name);
        ui->cmbMailEmpf->valueList() << r.address;
    }
    ui->cmbMailEmpf->setCurrentIndex(-1);
    m_filling = false;
    focusBackWhenHidden(ui->PnlRueckmeldung);
    ui->PnlRueckmeldung->show();
    ui->PnlRueckmeldung->raise();
}

void TMeldeImport::colourAddressFields()
{
    // Blanks count as empty, by the same rule CheckMailFields applies before sending.
    for (QLineEdit* e : {ui->edAbsName, ui->edAbsMail, ui->edEmpfName, ui->edEmpfMail})
        markPanel(e, e->text().trimmed().isEmpty());
}

void TMeldeImport::cmbMailEmpfClick()
{
    const int i = ui->cmbMailEmpf->currentIndex();
    ui->edEmpfName->setText(ui->cmbMailEmpf->itemText(i).trimmed());
    ui->edEmpfMail->setText(ui->cmbMailEmpf->Actual().trimmed());
}

void TMeldeImport::btnEndeClick()
{
    for (QLineEdit* e : {ui->edAbsName, ui->edAbsMail, ui->edEmpfName, ui->edEmpfMail})
        e->clear();
    ui->PnlRueckmeldung->hide();
}

// Writes the answer for the players still in the grid and reports whether the file was written.
// Cancelling, an unusable name and a write error all give false and leave m_returnName as it was.
bool TMeldeImport::WriteReturnFile()
{
    const GlobalContext& g = Global();
    const QString name = ui->edDateiname->text().trimmed();
    // The name is appended to the exchange folder, so separators, a colon and ".." are refused to
    // keep the file in that folder. The extension is added here as well: "liste" becomes
    // "liste.SML".
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String(".."))
        || name.contains(QLatin1Char(':'))) {
        dialogs().error(QStringLiteral("Bitte geben Sie einen Dateinamen ohne Verzeichnis an !"), kSaveTitle);
        return false;
    }
    QString fileName = name + QStringLiteral(".SML");
    // An existing file of that name in another case is the one replaced.
    for (const QString& existing : QDir(g.ExchangeDir).entryList(QDir::Files))
        if (existing.compare(fileName, Qt::CaseInsensitive) == 0)
            fileName = existing;
    // If "Liste.sml" exists and "liste" was typed, the loop above has switched to the existing
    // spelling. The question is then asked and that file is replaced, with no second one beside it
    // on a file system that tells case apart.
    if (QFileInfo::exists(g.ExchangeDir + fileName)
        && !dialogs().question(QStringLiteral("Eine Meldeliste mit dem Namen\n\n") + name + QStringLiteral(".SML\n\nist bereits vorhanden.\n\n"
                                                                                                           "Soll die bestehende Datei überschrieben werden ?"),
                               false, kSaveTitle))
        return false;
    QStringList passes;
    for (int r = 1; r < ui->G->rowCount(); ++r)
        passes << ui->G->cell(3, r);
    const QString club = ui->lblVNr->text();
    bool others = false;
    // The question appears only if such players exist. No does not cancel the file; it is written
    // with the flag set to false.
    if (const int n = PlayersOfOtherClubs(passes, club); n > 0)
        others = dialogs().question(QStringLiteral("%1 Spieler der Meldeliste gehören in den Stammdaten einem anderen Verein an.\n\n"
                                                   "Sollen ihre Stammdaten trotzdem in die Rückmeldung geschrieben werden ?")
                                        .arg(n),
                                    false, kSaveTitle);
    // Built from the labels and ListKind, not from the file as read, so confirmed corrections and
    // the master-data-only switch carry over into the answer.
    ReturnHeader h;
    h.kind = ListKind;
    h.club = ui->lblVerein->text();
    h.clubNumber = club;
    h.division = ui->lblStaffel->text();
    h.code = ui->lblKennung->text();
    h.season = ui->lblSpielzeit->text();
    h.remark = ui->edBemerkung->text();
    try {
        writeRegistrationFileTo(g.ExchangeDir + fileName, ReturnFileData(h, passes, club, others));
    } catch (const std::runtime_error& e) {
        dialogs().error(QString::fromStdString(e.what()), kSaveTitle);
        return false;
    }
    // Remembered only after a successful write, in the spelling used on disk, because both ways of
    // sending build the path from it.
    m_returnName = fileName;
    dialogs().information(QStringLiteral("Die Meldeliste wurde im Export-Verzeichnis\n\n") + QDir::toNativeSeparators(g.ExchangeDir)
                              + QStringLiteral("\n\nunter dem Namen\n\n") + name + QStringLiteral(".SML\n\ngespeichert."),
                          kSaveTitle);
    return true;
}

void TMeldeImport::btnMeldungErstellenClick()
{
    // Sending attaches the file written here; without one there is nothing to send.
    const bool written = WriteReturnFile();
    ui->btnMeldeMAPISenden->setEnabled(written);
    ui->btnMeldeSenden->setEnabled(written);
    // The folder may contain a new file now, so the list is read again. The dialog also leaves the
    // archive view, and the move and delete buttons are set to match the exchange folder.
    ListRegistrationFiles(Global().ExchangeDir);
    m_showingArchive = false;
    ui->btnVDateiVerschieben->setEnabled(true);
    ui->btnMeldLoesch->setEnabled(false);
    m_filling = true;
    // Only the box is set, without cmbDateiClick. The registration being answered therefore stays
    // loaded, even if the box now shows another file.
    ui->cmbDatei->setCurrentIndex(ui->cmbDatei->count() > 0 ? 0 : -1);
    m_filling = false;
}

// Requires all four fields, but checks the form of the address for the recipient alone.
bool TMeldeImport::CheckMailFields()
{
    for (QLineEdit* e : {ui->edAbsName, ui->edAbsMail, ui->edEmpfName, ui->edEmpfMail})
        if (e->text().trimmed().isEmpty()) {
            dialogs().error(QStringLiteral("Die Eingabefelder \"Absender\" und \"Empfänger\"\nmüssen vollständig ausgefüllt sein !!"),
                            QStringLiteral("Meldeliste versenden"));
            return false;
        }
    const int check = checkRecipientAddress(ui->edEmpfMail->text().trimmed());
    if (check != MailSuccess) {
        dialogs().error(mailResultText(check), QStringLiteral("Meldeliste versenden"));
        return false;
    }
    return true;
}

// Sends with the written file passed along as an attachment, under its plain name.
void TMeldeImport::btnMeldeMAPISendenClick()
{
    if (m_returnName.isEmpty() || !CheckMailFields())
        return;
    SendMapiMail(QStringLiteral("Spielermeldeliste für ") + ui->lblVerein->text(), ui->edBemerkung->text(), ui->edAbsName->text().trimmed(),
                 ui->edAbsMail->text().trimmed(), ui->edEmpfName->text().trimmed(), ui->edEmpfMail->text().trimmed(),
                 Global().ExchangeDir + m_returnName, m_returnName, true);
}

void TMeldeImport::btnMeldeSendenClick()
{
    if (m_returnName.isEmpty() || !CheckMailFields())
        return;
    // On this path the program does not attach the file. The message gives its full path so that
    // the user can add it to the mail.
    dialogs().warning(QStringLiteral("Fügen der EMail die Exportdatei\n\n") + QDir::toNativeSeparators(Global().ExchangeDir + m_returnName)
                          + QStringLiteral("\n\nals Anlage hinzu !!"),
                      QStringLiteral("EMail versenden"));
    MailMessage m;
    m.subject = QStringLiteral("Spielermeldeliste für ") + ui->lblVerein->text();
    m.body = ui->edBemerkung->text();
    m.senderName = ui->edAbsName->text().trimmed();
    m.senderAddress = ui->edAbsMail->text().trimmed();
    m.recipientName = ui->edEmpfName->text().trimmed();
    m.recipientAddress = ui->edEmpfMail->text().trimmed();
    m.withAttachment = false;
    SendMailReporting(m, true);
}

// Switches the list between exchange folder and archive. Moving is possible from the exchange
// folder and deleting from the archive. The first file is loaded at once; an empty folder leaves
// the registration loaded before on display.
void TMeldeImport::showFolder(const QString& folder, bool archive)
{
    ListRegistrationFiles(folder);
    m_showingArchive = archive;
    ui->btnVDateiVerschieben->setEnabled(!archive);
    ui->btnMeldLoesch->setEnabled(archive);
    if (ui->cmbDatei->count() > 0) {
        m_filling = true;
        ui->cmbDatei->setCurrentIndex(0);
        m_filling = false;
        cmbDateiClick();
    }
}

void TMeldeImport::btnImportVerzClick()
{
    showFolder(Global().ExchangeDir, false);
}

void TMeldeImport::btnArchivVerzClick()
{
    showFolder(Global().ExchangeArchiveDir, true);
}

// Works in the view of the exchange folder only. If the move fails, list and view stay as they
// are.
void TMeldeImport::btnVDateiVerschiebenClick()
{
    const int i = ui->cmbDatei->currentIndex();
    if (m_showingArchive || i < 0)
        return;
    const GlobalContext& g = Global();
    const QString name = ui->cmbDatei->itemText(i);
    QString archived;
    try {
        archived = MoveToArchive(g.ExchangeDir, g.ExchangeArchiveDir, name);
    } catch (const std::runtime_error& e) {
        dialogs().error(QString::fromStdString(e.what()), QStringLiteral("Importdatei verschieben"));
        return;
    }
    // The message shows the name MoveToArchive returned, as the file may be stored under a name
    // other than its own.
    dialogs().information(QStringLiteral("Die Import-Datei wurde unter dem Namen\n\n") + archived
                              + QStringLiteral("\n\nin das Archiv-Verzeichnis\n\n") + QDir::toNativeSeparators(g.ExchangeArchiveDir)
                              + QStringLiteral("\n\nverschoben."),
                          QStringLiteral("Importdatei verschieben"));
    ListRegistrationFiles(g.ExchangeDir);
    m_filling = true;
    ui->cmbDatei->setCurrentIndex(ui->cmbDatei->count() > 0 ? 0 : -1);
    m_filling = false;
    // Called even when no file is left. Index -1 then empties the view, so the moved file does not
    // stay loaded.
    cmbDateiClick();
}

void TMeldeImport::btnMeldLoeschClick()
{
    const int i = ui->cmbDatei->currentIndex();
    if (!m_showingArchive || i < 0)
        return;
    if (!dialogs().question(QStringLiteral("Soll die markierte Importdatei aus dem Archiv gelöscht werden ?"), false,
                            QStringLiteral("Importdatei löschen")))
        return;
    // The list is read from the folder again right after this, so what it shows is what is
    // actually there.
    QFile::remove(Global().ExchangeArchiveDir + ui->cmbDatei->itemText(i));
    ListRegistrationFiles(Global().ExchangeArchiveDir);
    m_filling = true;
    ui->cmbDatei->setCurrentIndex(ui->cmbDatei->count() > 0 ? 0 : -1);
    m_filling = false;
    cmbDateiClick();
}

// --- Prints ---

PrintHeader TMeldeImport::printHeader() const
{
    // The values are assigned by position, so their order has to follow the members of
    // PrintHeader. They come from the labels and include confirmed corrections.
    return {ui->LblBemerkung->text(), ui->lblVerein->text(),  ui->lblVNr->text(),     ui->lblStaffel->text(),
            ui->lblKennung->text(),   ui->lblSpielzeit->text(), ui->lblName->text(),  ui->lblStrasse->text(),
            ui->lblOrt->text(),       ui->lblTelefon->text(),  ui->lblFax->text(),    ui->lblEMail->text()};
}

void TMeldeImport::btnDruckenClick()
{
    report::ReportRequest r;
    {
        // The inner block ends the wait cursor before the report is run, so it covers only the
        // preparation. The print contains the players still in the grid, not the whole file.
        WaitCursor wait;
        r = ListPrint(gridRows(), printHeader());
    }
    runReport(r, this);
}

void TMeldeImport::btnStammDruckClick()
{
    ui->PnlDruck->hide();
    report::ReportRequest r;
    {
        WaitCursor wait;
        // With no radio button set, the first kind of comparison print is used.
        r = ComparisonPrint(gridRows(), printHeader(), std::max(0, radioItemIndex(ui->chkDruck)));
    }
    runReport(r, this);
}

} // namespace vnx::ui
