/*
 * Runs the export window: a page button prepares a page, its choices fill a list, and the export
 * button writes what is marked or chosen to an exchange file. btnExportClick dispatches on the
 * current page; the master data pages share openPage, fillList and per-page row and mark counts,
 * while the plan, registration, framework, quota and training pages have their own fill and export
 * methods. Code that changes combo boxes raises m_filling so that their change handlers stay
 * quiet, and then calls the dependent fill itself. A mail panel lists the files of the export or
 * archive folder, preselects m_lastExport if it is there, and hands the chosen file to a mail
 * program.
 */
#include "exchange/ui/TfrmDatenexport.h"

#include "ui_TfrmDatenexport.h"

#include "core/Global.h"
#include "core/Mail.h"
#include "core/Routines.h"
#include "core/ui/UiRoutines.h"
#include "core/ui/WindowOpeners.h"
#include "exchange/ExchangeFile.h"
#include "exchange/MailExport.h"
#include "exchange/PlanRecords.h"
#include "exchange/ui/MarkedRowsModel.h"
#include "exchange/ui/TFrmExport.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/db/Database.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/FieldColours.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/WaitCursor.h"

#include <QDate>
#include <QDir>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTableView>

namespace vnx::ui {

using namespace vnx::exchange;

namespace {

const char* const kTitle = "Datenexport";
// These page numbers are indexes into PC and follow the master data pages, which start at 0.
// Methods that index the per-page arrays or masterPageInfo have to sort them out first, which is
// what the tests against kMasterPageCount do.
constexpr int kPlanPage = 7;
constexpr int kRegistrationListPage = 8;
const char* const kRegistrationTitle = "Spieler für Programm VALMERTO exportieren";
constexpr int kFrameworkPage = 9;
constexpr int kQuotaPage = 10;
constexpr int kTrainingPage = 11;

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// Text and key are appended in the same pass, so item i of the box and entry i of valueList belong
// together. QComboBox makes the first item added to an empty box current and signals that at once,
// before the key of that item is stored. Callers therefore raise m_filling around this call, and
// call the dependent fill afterwards where there is one.
void setChoices(TVLComboBox* c, const std::vector<Choice>& choices)
{
    c->clear();
    for (const Choice& ch : choices) {
        c->addItem(ch.text);
        c->valueList() << ch.key;
    }
    if (c->count() > 0)
        c->setCurrentIndex(0);
}

// Row 0 of a grid carries the titles, so data starts at row 1. Hidden columns still hold cells:
// the lists keep keys and further record fields there, and the export reads them along with the
// visible ones.
void setHeader(TStringAlignGrid* g, const QStringList& titles, const QList<int>& hidden)
{
    g->setColumnCount(int(titles.size()));
    for (int c = 0; c < titles.size(); ++c)
        g->setCell(c, 0, titles[c]);
    for (int c : hidden)
        g->setColumnHidden(c, true);
}

} // namespace

// Builds the lists first, then connects the signals, and fills data last. The handlers are
// therefore live while the first boxes are filled, which is why m_filling is raised around that
// filling. The window ends up on the districts page.
TfrmDatenexport::TfrmDatenexport(QWidget* parent) : QDialog(parent), ui(new Ui::TfrmDatenexport)
{
    ui->setupUi(this);
    setWindowTitle(QString::fromLatin1(kTitle));
    setHeader(ui->GKreise, {QStringLiteral("Nummer"), QStringLiteral("Kreis")}, {});
    setHeader(ui->GVereine, {QStringLiteral("Nummer"), QString(), QStringLiteral("Verein")}, {1});
    setHeader(ui->GVereine2, {QString(), QString(), QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("Ort"), QStringLiteral("Verein")}, {0, 1});
    // The players are kept in a model behind a plain table view instead of a TStringAlignGrid.
    // grid(PagePlayers) returns nullptr for that reason, and the shared list methods take a null
    // grid as the sign to work on m_players.
    m_players = new MarkedRowsModel({QStringLiteral("Passnr."), QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("Geb.-Dat."), QString(), QStringLiteral("Verein")}, this);
    ui->GSpieler->setModel(m_players);
    ui->GSpieler->setColumnHidden(4, true);
    ui->GSpieler->verticalHeader()->hide();
    ui->GSpieler->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->GSpieler->horizontalHeader()->setStretchLastSection(true);
    ui->GSpieler->verticalHeader()->setResizeContentsPrecision(100); // column widths from the first rows, not all
    // The view counts its rows from 0 without a header row, while gridClick counts as the grids
    // do, from 1. The first player, view row 0, is thus passed as row 1.
    actOnRows(ui->GSpieler, {.click = [this](int row, int) { gridClick(row + 1); }});
    // The hidden referee columns are filled by fillList like the others, and btnExportClick passes
    // them on to exportRowOf. Removing one because it is not shown would shift the cells of the
    // export row.
    setHeader(ui->GSchiri, {QStringLiteral("Nummer"), QString(), QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("Verein"), QString(), QString(), QString(), QString(), QString()},
              {1, 5, 6, 7, 8, 9});
    setHeader(ui->GPlatz, {QStringLiteral("Nummer"), QString(), QStringLiteral("Bezeichnung"), QStringLiteral("Verein")}, {1});
    setHeader(ui->GAdressen, {QString(), QString(), QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("Ort"), QStringLiteral("Verein")}, {0, 1});
    setHeader(ui->G, {QString(), QStringLiteral("Verein"), QStringLiteral("Name")}, {});

    for (QLabel* l : {ui->lblKreise, ui->lblVereine, ui->lblVereine2, ui->lblSpieler, ui->lblSchiri, ui->lblPlatz, ui->lblAdressen,
                      ui->lblKopfEMail, ui->lblSpielplan, ui->lblRahmen, ui->lblSRSollIst, ui->lblSRSchulung})
        ApplyCaptionColorsToLabel(l);

    // Space on the current row marks or unmarks it as a click does, in every list of marks.
    for (int p = 0; p < kMasterPageCount; ++p)
        if (grid(p)) {
            actOnRows(grid(p), {.click = [this](int row, int) { gridClick(row); }});
        }
    // The position in this array is the page number given to openPage, which also uses it as the
    // index in PC. The order has to match grid() and the pages of the form.
    const std::array<QPushButton*, kMasterPageCount> pageButtons{ui->btnKreise, ui->btnVereine, ui->btnWeitereAdressen, ui->btnSpieler,
                                                                 ui->btnSchiri, ui->btnPlatz, ui->btnAdressen};
    for (int p = 0; p < kMasterPageCount; ++p)
        connect(pageButtons[size_t(p)], &QPushButton::clicked, this, [this, p] { openPage(p); });
    connect(ui->btnAllesmarkieren, &QPushButton::clicked, this, &TfrmDatenexport::btnAllesmarkierenClick);
    connect(ui->btnMarkierungLoeschen, &QPushButton::clicked, this, &TfrmDatenexport::btnMarkierungLoeschenClick);
    connect(ui->btnExport, &QPushButton::clicked, this, &TfrmDatenexport::btnExportClick);
    connect(ui->btnHilfe, &QPushButton::clicked, this, &TfrmDatenexport::btnHilfeClick);
    // QDialog::reject ends in done(), so leaving by this button also passes through the cleanup
    // there.
    connect(ui->btnBeenden, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnSpielerAnzeigen, &QPushButton::clicked, this, &TfrmDatenexport::btnSpielerAnzeigenClick);
    connect(ui->btnSpielplan, &QPushButton::clicked, this, &TfrmDatenexport::btnSpielplanClick);
    connect(ui->cmbSpSaison, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            planSeasonChosen();
    });
    connect(ui->cmbStaffelPokal, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            planChosen();
    });
    // Changing the choice toggles two buttons, the one going off and the one going on. Reacting to
    // the latter alone runs planKindChosen once per change, at a time when the new button is
    // already checked.
    for (QRadioButton* r : {ui->rbSpielplanVornix, ui->rbSpielplanValmerto, ui->chkSRAnsetz})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                planKindChosen();
        });
    connect(ui->btnRahmenterminplan, &QPushButton::clicked, this, &TfrmDatenexport::btnRahmenterminplanClick);
    connect(ui->btnSRSollIst, &QPushButton::clicked, this, &TfrmDatenexport::btnSRSollIstClick);
    connect(ui->btnSchulung, &QPushButton::clicked, this, &TfrmDatenexport::btnSchulungClick);
    connect(ui->cmbRahmenplan, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            ui->edBemerk->setText(today() + QStringLiteral(", ") + ui->cmbRahmenplan->currentText());
    });
    // The order matters: the districts depend on the season, the clubs on season and district, and
    // the description quotes the number of marks that fillQuotaClubs has just set.
    connect(ui->cmbSpielzeit, &QComboBox::currentIndexChanged, this, [this] {
        if (m_filling)
            return;
        fillQuotaDistricts();
        fillQuotaClubs();
        quotaDescription();
    });
    connect(ui->cmbKreis1, &QComboBox::currentIndexChanged, this, [this] {
        if (m_filling)
            return;
        fillQuotaClubs();
        quotaDescription();
    });
    setHeader(ui->GE, {QStringLiteral("Vereinnr."), QStringLiteral("Verein")}, {});
    actOnRows(ui->GE, {.click = [this](int row, int) { quotaClubClick(row); }});
    connect(ui->cmbSpielzeitSchul, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            trainingSeasonChosen();
    });
    connect(ui->cmbKreisSchul, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            trainingDistrictChosen();
    });
    connect(ui->btnExportVORNIX4, &QPushButton::clicked, this, [this] { showModal(new TFrmExport(this), this); });
    // Page 8 and the mail sending.
    connect(ui->btnSpielerExportMelde, &QPushButton::clicked, this, &TfrmDatenexport::btnSpielerExportMeldeClick);
    connect(ui->cmbMVereine, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            registrationClubChosen();
    });
    // The activated signal comes from a choice by the user and not from setCurrentIndex.
    // registrationYearChosen can therefore correct the second year itself without being called
    // again.
    connect(ui->cmbJahrgangVon, &QComboBox::activated, this, [this] { registrationYearChosen(false); });
    connect(ui->cmbJahrgangBis, &QComboBox::activated, this, [this] { registrationYearChosen(true); });
    // Here clicked is used rather than toggled, because registrationYearChosen checks chkMJahrgang
    // from code. With toggled that call would run registrationYearKindChosen as well and fill the
    // list twice.
    for (QRadioButton* r : {ui->chkMBeliebig, ui->chkMJahrgang})
        connect(r, &QRadioButton::clicked, this, &TfrmDatenexport::registrationYearKindChosen);
    onRadioItemChosen(ui->chkAuswahlGeschlecht, this, [this](int) {
        if (!m_filling)
            refillRegistrationList();
    });
    setHeader(ui->G1, {QString(), QStringLiteral("Passnummer"), QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("Geb.-Dat.")}, {});
    // The header call sets five columns; the grid is then widened to 24 so that the further cells
    // of a player have a place. btnSpielerExportMeldeClick hides columns 5 to 23, and
    // exportRegistrationList reads them again.
    ui->G1->setColumnCount(24);
    actOnRows(ui->G1, {.click = [this](int row, int) { registrationGridClick(row); }});
    connect(ui->btnNeueMeldung, &QPushButton::clicked, this, &TfrmDatenexport::btnNeueMeldungClick);
    connect(ui->cmbMailEmpf, &QComboBox::currentIndexChanged, this, [this] {
        if (m_filling)
            return;
        ui->edEmpfName->setText(ui->cmbMailEmpf->currentText().trimmed());
        ui->edEmpfMail->setText(ui->cmbMailEmpf->Actual().trimmed());
    });
    connect(ui->btnMeldeMAPISenden, &QPushButton::clicked, this, &TfrmDatenexport::btnMeldeMAPISendenClick);
    connect(ui->btnMeldeSenden, &QPushButton::clicked, this, &TfrmDatenexport::btnMeldeSendenClick);
    // Sending needs a written file, so both buttons stay off until exportRegistrationList has
    // succeeded.
    ui->btnMeldeMAPISenden->setEnabled(false);
    ui->btnMeldeSenden->setEnabled(false);
    connect(ui->btnEMail, &QPushButton::clicked, this, &TfrmDatenexport::btnEMailClick);
    connect(ui->btnExportVerz, &QPushButton::clicked, this, [this] { buildAttachments(); });
    connect(ui->btnArchivVerz, &QPushButton::clicked, this, [this] { buildAttachments(); });
    connect(ui->cmbAnlage, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            attachmentChosen();
    });
    connect(ui->btnMailMapi, &QPushButton::clicked, this, &TfrmDatenexport::btnMailMapiClick);
    connect(ui->btnMail, &QPushButton::clicked, this, &TfrmDatenexport::btnMailClick);
    ui->btnMailSchliessen->setToolTip(ui->btnMailSchliessen->text());
    // The eight name and address fields: light red while empty.
    for (QLineEdit* e : {ui->edMailAbsName, ui->edMailAbsMail, ui->edMailEmpfName, ui->edMailEmpfMail, ui->edAbsName, ui->edAbsMail,
                         ui->edEmpfName, ui->edEmpfMail}) {
        // The signal reports changes of the text and not its initial state, hence the direct call
        // after connecting. The field itself is the context of the connection, so the connection
        // ends with it.
        const auto colour = [e] { SetFieldColours(e, e->text().isEmpty() ? QColor(255, 155, 155) : QColor(Qt::white)); };
        connect(e, &QLineEdit::textChanged, e, colour);
        colour();
    }
    // The window factory is an optional hook that may be unset. The button is greyed out in that
    // case, and the factory is tested again at the click because calling an empty std::function
    // throws.
    ui->btnExportDatei->setEnabled(bool(windowOpeners().TfrmExportDateien));
    connect(ui->btnExportDatei, &QPushButton::clicked, this, [this] {
        if (const WindowFactory& open = windowOpeners().TfrmExportDateien)
            showModal(open(this), this);
    });
    connect(ui->btnMailSchliessen, &QPushButton::clicked, ui->pnlEMail, &QWidget::hide);
    connect(ui->edBemerk, &QLineEdit::textChanged, ui->edBemerk, &QWidget::setToolTip);
    // The clubs are reloaded just while their page is shown. On other pages nothing is lost, since
    // openPage fills the list from the district then selected.
    connect(ui->cmbVKreis, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling && currentPage() == PageClubs)
            fillList(PageClubs);
    });
    connect(ui->cmbSaison, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            fillPlansOfSeason();
    });
    connect(ui->cmbStaffel, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            fillClubsOfPlan();
    });
    onRadioItemChosen(ui->chkSpielerAuswahl, this, [this](int) { updatePlayerSource(); });
    // The club box is rebuilt before the list is read, because RefereeRows takes both the district
    // and the club. The other way round, the list would be filtered by a club of the previous
    // district.
    connect(ui->cmbSchiriKreis, &QComboBox::currentIndexChanged, this, [this] {
        if (m_filling)
            return;
        fillRefereeClubs();
        fillList(PageReferees);
    });
    connect(ui->cmbSchiriVerein, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            fillList(PageReferees);
    });
    connect(ui->edDatumVon->lineEdit(), &QLineEdit::returnPressed, this, [this] { ui->edDatumBis->lineEdit()->setFocus(); });
    connect(ui->edDatumBis->lineEdit(), &QLineEdit::returnPressed, this, [this] { ui->chkGebDat->setFocus(); });
    // Keeps the date range in order by moving the end: with a start on the 10th and an end on the
    // 5th, the end becomes the 10th. If one of the dates is missing or invalid, nothing is
    // changed.
    const auto keepOrder = [this] {
        const QDate from = ui->edDatumVon->date(), to = ui->edDatumBis->date();
        if (from.isValid() && to.isValid() && from > to)
            ui->edDatumBis->setDate(from);
    };
    connect(ui->edDatumVon->lineEdit(), &QLineEdit::editingFinished, this, keepOrder);
    connect(ui->edDatumBis->lineEdit(), &QLineEdit::editingFinished, this, keepOrder);

    // The address book.
    ui->pnlEMail->hide();
    ui->edMailEmpfName->clear();
    ui->edMailEmpfMail->clear();
    onCurrentRow(ui->G, [this](int row) { addressBookClick(row); }); // the recipient is the address current
    ui->G->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    // Mouse presses on a header arrive at its viewport, the inner widget of the scroll area. A
    // filter on the header object itself would not see them.
    ui->G->horizontalHeader()->viewport()->installEventFilter(this);
    fillAddressBook();

    // Filled once here, so that openPage(PageClubs) already finds a selected district. The flag
    // keeps the box's handler from starting a fill of its own.
    m_filling = true;
    setChoices(ui->cmbVKreis, DistrictChoices());
    m_filling = false;
    openPage(PageDistricts);
}

TfrmDatenexport::~TfrmDatenexport()
{
    // This frees the structure of pointers; the widgets are children of the dialog and are deleted
    // by Qt afterwards.
    delete ui;
}

// Accepting and rejecting both come through here, whatever the value of r, so the cleanup has one
// place. It runs before the base class ends the dialog.
void TfrmDatenexport::done(int r)
{
    deleteExchangePayloads();
    QDialog::done(r);
}

// Returning true swallows the press, so the header does not start its own handling, such as
// dragging a column border. Everything else goes on to the base class.
bool TfrmDatenexport::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->G->horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        addressBookHeaderPress(static_cast<QMouseEvent*>(event)->position().toPoint().x());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Gives the grid of a master data page, or nullptr for the players, whose rows live in m_players.
// The index is not checked here: page has to be below kMasterPageCount, and callers working with
// the current page test that first.
TStringAlignGrid* TfrmDatenexport::grid(int page) const
{
    const std::array<TStringAlignGrid*, kMasterPageCount> grids{ui->GKreise, ui->GVereine, ui->GVereine2, nullptr,
                                                                ui->GSchiri, ui->GPlatz, ui->GAdressen};
    return grids[size_t(page)];
}

int TfrmDatenexport::currentPage() const
{
    return ui->PC->currentIndex();
}

// The count is kept per page, but the label is shared by the whole window. Call this for the page
// being shown or opened, otherwise the label speaks of another list. A count below 0 is stored as
// 0.
void TfrmDatenexport::setMarkCount(int page, int count)
{
    m_marks[size_t(page)] = std::max(0, count);
    ui->lblMark->setText(markText(page, m_marks[size_t(page)]));
}

// Brings a master data page into its starting state: list emptied, marks at 0, file name and
// description proposed anew. The page is switched last, so currentPage() still gives the previous
// page while the list is being filled. After a database error the page is shown all the same, with
// an empty list.
void TfrmDatenexport::openPage(int page)
{
    WaitCursor wait;
    const MasterPageInfo& info = masterPageInfo(page);
    m_form = RecordForm::Full;
    clearList(page);
    ui->lblEndung->setText(extension(info.kind));
    ui->btnExport->setEnabled(true);
    ui->btnExport->setText(QString::fromUtf8(info.buttonCaption));
    ui->edDateiname->setText(proposeExportName(info.kind));
    setMarkCount(page, 0);
    ui->lblAnzahl->setText(page == PageAddresses ? QString() : listedText(page, 0));
    if (page == PageReferees) {
        ui->lblAnzahl->clear();
        ui->lblMark->clear();
    }
    ui->edBemerk->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + QString::fromUtf8(info.descriptionSuffix));
    setProperty("helpContext", info.helpContext);
    try {
        // Opening the players page prepares the choices and reads no players. They are listed when
        // btnSpielerAnzeigen is pressed, after the filter has been checked.
        if (page == PagePlayers)
            fillPlayerChoices();
        else if (page == PageReferees) {
            // The flag silences the district box, whose handler would otherwise fill clubs and
            // list during setChoices. Both are then filled once, in the order in which they depend
            // on each other.
            m_filling = true;
            setChoices(ui->cmbSchiriKreis, DistrictChoices());
            m_filling = false;
            fillRefereeClubs();
            fillList(page);
        } else
            fillList(page);
    } catch (const db::DbError& e) {
        // A query may throw after m_filling was raised and skip the line that lowers it. Without
        // this reset the combo boxes would stop reacting.
        m_filling = false;
        dialogs().error(e.message(), QString::fromLatin1(kTitle));
    }
    ui->PC->setCurrentIndex(page);
}

// Reads the rows for the page and puts them into its grid or, for the players, into the model.
// List and counts are emptied before the query, so if it throws, the page is left with no rows and
// m_rows at 0, and gridClick accepts nothing. The caller has to catch the DbError where it wants
// to report it.
void TfrmDatenexport::fillList(int page)
{
    WaitCursor wait;
    clearList(page);
    setMarkCount(page, 0);
    ListRows rows;
    switch (page) {
    case PageDistricts:
        rows = DistrictRows();
        break;
    case PageClubs:
        rows = ClubRows(ui->cmbVKreis->Actual());
        break;
    case PageOfficials:
        rows = OfficialRows();
        break;
    case PagePlayers: {
        PlayerFilter f;
        f.fromRegistrationList = radioItemIndex(ui->chkSpielerAuswahl) == 1;
        f.club = ui->cmbSpielerVerein->Actual();
        // A negative index, as for a group without a choice, becomes 0, the same item that
        // fillPlayerChoices preselects.
        f.gender = std::max(0, radioItemIndex(ui->chkGeschlecht));
        f.useBirthDates = ui->chkGebDat->isChecked();
        f.from = ui->edDatumVon->date();
        // A missing end date is replaced by the start date, so the range handed over begins and
        // ends on the same day. btnSpielerAnzeigenClick lets an empty end date pass for this
        // reason.
        f.to = ui->edDatumBis->date().isValid() ? ui->edDatumBis->date() : f.from;
        f.planId = ui->cmbStaffel->Actual().toInt();
        f.clubSlot = ui->cmbVereine->Actual().toInt();
        // The registration list belongs to a plan. If none is selected the query is left out and
        // the list stays empty; the selection by club does not need a plan.
        if (!f.fromRegistrationList || f.planId > 0)
            rows = PlayerRows(f);
        break;
    }
    case PageReferees:
        rows = RefereeRows(ui->cmbSchiriKreis->Actual(), ui->cmbSchiriVerein->Actual());
        break;
    case PagePitches:
        rows = PitchRows();
        break;
    default:
        rows = AddressRows();
        break;
    }
    const int count = int(rows.size());
    if (TStringAlignGrid* g = grid(page)) {
        const bool wasEnabled = g->updatesEnabled();
        g->setUpdatesEnabled(false);
        // One row is for the header and at least one data row stays, blank if need be: 0 records
        // give 2 rows, 12 records give 13. The row count of the grid is therefore no measure of
        // the records; m_rows is.
        g->setRowCount(1 + std::max<int>(1, count));
        for (int r = 0; r < count; ++r)
            for (int c = 0; c < rows[size_t(r)].size(); ++c)
                g->setCell(c, r + 1, rows[size_t(r)][c]);
        g->resizeColumnsToContents();
        g->setUpdatesEnabled(wasEnabled);
    } else {
        // The rows are moved into the model and must not be used after this. The number was taken
        // into count beforehand.
        m_players->setRows(std::move(rows));
        ui->GSpieler->resizeColumnsToContents();
    }
    m_rows[size_t(page)] = count;
    ui->lblAnzahl->setText(listedText(page, count));
    if (page == PageReferees || page == PagePlayers)
        ui->lblMark->setText(markText(page, 0));
}

// Row counts from 1, with 0 being the header. The limit is m_rows and not the size of the grid, so
// the blank row of an empty list cannot be marked. The count follows the new state reported by
// toggleRowMark: with 3 marks, clicking a marked row gives 2.
void TfrmDatenexport::gridClick(int row)
{
    const int page = currentPage();
    if (page >= kMasterPageCount || row < 1 || row > m_rows[size_t(page)])
        return;
    const bool mark = toggleRowMark(grid(page), m_players, row);
    setMarkCount(page, m_marks[size_t(page)] + (mark ? 1 : -1));
}

// Marks the rows of the current page and sets the count to the number of rows rather than adding
// to it, so rows already marked are not counted twice. The registration and quota pages have their
// own grids and counters; pages without a list of marks are left alone.
void TfrmDatenexport::btnAllesmarkierenClick()
{
    const int page = currentPage();
    if (page == kRegistrationListPage) {
        if (m_regRows < 1 || ui->G1->cell(1, 1).isEmpty())
            return;
        for (int r = 1; r <= m_regRows; ++r)
            ui->G1->setRowMarked(r, true);
        m_regMarks = m_regRows;
        ui->lblMark->setText(markText(PagePlayers, m_regMarks));
        return;
    }
    if (page == kQuotaPage) {
        if (m_quotaRows < 1 || ui->GE->cell(0, 1).isEmpty())
            return;
        for (int r = 1; r <= m_quotaRows; ++r)
            ui->GE->setRowMarked(r, true);
        setQuotaMarks(m_quotaRows);
        quotaDescription();
        return;
    }
    if (page >= kMasterPageCount)
        return;
    TStringAlignGrid* g = grid(page);
    // The first data row is tested in the column named by the page info, since on some pages the
    // leading column is hidden. The grid has its first record in row 1, the model in row 0.
    const int first = masterPageInfo(page).firstCellColumn;
    if (m_rows[size_t(page)] < 1 || (g ? g->cell(first, 1) : m_players->cell(first, 0)).isEmpty())
        return;
    if (g)
        for (int r = 1; r <= m_rows[size_t(page)]; ++r)
            g->setRowMarked(r, true);
    else
        m_players->setAllMarked(true);
    setMarkCount(page, m_rows[size_t(page)]);
}

// The counterpart of btnAllesmarkierenClick, also used by exportTail after a run. It acts on the
// current page alone: on the plan page it does nothing, so player marks set by exportPlan survive
// the end of that export.
void TfrmDatenexport::btnMarkierungLoeschenClick()
{
    const int page = currentPage();
    if (page == kRegistrationListPage) {
        ui->G1->unmarkAll();
        m_regMarks = 0;
        ui->lblMark->setText(markText(PagePlayers, 0));
        return;
    }
    if (page == kQuotaPage) {
        ui->GE->unmarkAll();
        setQuotaMarks(0);
        quotaDescription();
        return;
    }
    if (page >= kMasterPageCount)
        return;
    if (TStringAlignGrid* g = grid(page))
        g->unmarkAll();
    else
        m_players->setAllMarked(false);
    setMarkCount(page, 0);
}

// Empties the list and the row count but not m_marks. The callers set the mark count to 0
// themselves, which also refreshes the label. Marks are removed before the rows they belong to.
void TfrmDatenexport::clearList(int page)
{
    if (TStringAlignGrid* g = grid(page)) {
        g->unmarkAll();
        g->clearBelowHeader();
    } else
        m_players->setRows({});
    m_rows[size_t(page)] = 0;
}

// Common end of an export run. The description is copied to lblExportText, which the mail methods
// pass on with the file; choosing an attachment later replaces it with that file's own
// description.
void TfrmDatenexport::exportTail()
{
    btnMarkierungLoeschenClick();
    ui->lblExportText->setText(ui->edBemerk->text());
    ui->lblExportText->setToolTip(ui->edBemerk->text());
}

// Entry point for all exports. The file name is tested before anything is written, and then the
// page decides: registration list, one of the four special exports, or the common path for master
// data, where the marked rows are collected and given to writeExchangeFile.
void TfrmDatenexport::btnExportClick()
{
    const int page = currentPage();
    if (page == kRegistrationListPage) {
        if (const QString problem = exportNameProblem(ui->edDateiname->text()); !problem.isEmpty()) {
            dialogs().error(problem, exportNameTitle());
            return;
        }
        {
            // The inner block ends the wait cursor as soon as the export returns, before the marks
            // and the description are dealt with.
            WaitCursor wait;
            exportRegistrationList();
        }
        exportTail();
        return;
    }
    if (page == kPlanPage || page == kFrameworkPage || page == kQuotaPage || page == kTrainingPage) {
        if (const QString problem = exportNameProblem(ui->edDateiname->text()); !problem.isEmpty()) {
            dialogs().error(problem, exportNameTitle());
            return;
        }
        WaitCursor wait;
        if (page == kPlanPage)
            exportPlan();
        else if (page == kFrameworkPage)
            exportFramework();
        else if (page == kQuotaPage)
            exportQuota();
        else
            exportTraining();
        return;
    }
    if (page >= kMasterPageCount)
        return;
    const MasterPageInfo& info = masterPageInfo(page);
    const QString kindTitle = title(info.kind);
    if (const QString problem = exportNameProblem(ui->edDateiname->text()); !problem.isEmpty()) {
        dialogs().error(problem, exportNameTitle());
        return;
    }
    WaitCursor wait;
    if (m_marks[size_t(page)] < 1) {
        dialogs().warning(QString::fromUtf8(info.noMarksWarning), kindTitle);
        exportTail();
        return;
    }
    std::vector<ExportRow> rows;
    // Cells are gathered over all columns, hidden ones included, because exportRowOf picks the
    // record's fields by their position in the row. The model delivers the same kind of list
    // through rowCells.
    if (TStringAlignGrid* g = grid(page))
        for (int r : g->markedRows()) {
            QStringList cells;
            for (int c = 0; c < g->columnCount(); ++c)
                cells << g->cell(c, r);
            rows.push_back(exportRowOf(page, cells));
        }
    else
        for (int r : m_players->markedRows())
            rows.push_back(exportRowOf(page, m_players->rowCells(r)));
    QString archive;
    // The lambda supplies the records and refers to rows, which therefore has to live until the
    // call returns. The archive name comes back through the pointer and is used for the message.
    const ExportResult result = writeExchangeFile({info.kind, ui->edDateiname->text(), ui->edBemerk->text(), m_form},
                                                  [&](MasterRecordWriter& w) { WriteMasterKind(info.kind, w, rows); }, &archive);
    if (result != ExportResult::Written)
        return; // refused or failed: the marks stay
    // buildAttachments looks for this name to preselect the newest export in the mail panel.
    m_lastExport = archive;
    dialogs().information(exportedMessage(QString::fromUtf8(info.successText), archive), kindTitle);
    // The name just used is taken now, so a new one is proposed for the next run.
    ui->edDateiname->setText(proposeExportName(info.kind));
    exportTail();
}

// Resets the filter of the players page. The flag is lowered before the two calls at the end:
// fillPlansOfSeason fills plans and then clubs by itself, and updatePlayerSource enables the
// controls that fit the reset source.
void TfrmDatenexport::fillPlayerChoices()
{
    m_filling = true;
    setRadioItemIndex(ui->chkSpielerAuswahl, 0);
    setChoices(ui->cmbSpielerVerein, ClubChoices(QStringLiteral("0"), true));
    setRadioItemIndex(ui->chkGeschlecht, 0);
    ui->edDatumVon->setDate(QDate::currentDate());
    ui->edDatumBis->setDate(QDate::currentDate());
    ui->chkGebDat->setChecked(false);
    ui->cmbSaison->clear();
    ui->cmbSaison->addItems(PlanSeasons());
    m_filling = false;
    fillPlansOfSeason();
    updatePlayerSource();
}

// m_filling is a plain flag and not a counter: a nested fill lowers it on its way out. It is
// therefore lowered here before fillClubsOfPlan raises it again, and a caller cannot count on it
// still being set after this method.
void TfrmDatenexport::fillPlansOfSeason()
{
    m_filling = true;
    setChoices(ui->cmbStaffel, PlansOfSeason(ui->cmbSaison->currentText()));
    m_filling = false;
    fillClubsOfPlan();
}

void TfrmDatenexport::fillClubsOfPlan()
{
    m_filling = true;
    const int plan = ui->cmbStaffel->Actual().toInt();
    // Without a selected plan the key converts to 0. The club box is then emptied, so that no club
    // of an earlier plan remains selected.
    if (plan > 0)
        setChoices(ui->cmbVereine, ClubsOfPlan(plan));
    else
        ui->cmbVereine->clear();
    m_filling = false;
}

// The two sources exclude each other: the registration list is narrowed by its plan group, the
// stock of players by club and gender. Controls of the source not in use are disabled.
void TfrmDatenexport::updatePlayerSource()
{
    const bool registration = radioItemIndex(ui->chkSpielerAuswahl) == 1;
    ui->grpMeldeliste->setEnabled(registration);
    ui->cmbSpielerVerein->setEnabled(!registration);
    ui->chkGeschlecht->setEnabled(!registration);
}

// Empties the list before checking the input, so a refused filter does not leave players on screen
// that match an older one. The checks come before fillList because that method takes the filter as
// it is.
void TfrmDatenexport::btnSpielerAnzeigenClick()
{
    const QString title = QStringLiteral("Spieler exportieren");
    clearList(PagePlayers);
    ui->lblAnzahl->clear();
    setMarkCount(PagePlayers, 0);
    if (ui->chkGebDat->isChecked()) {
        if (!ui->edDatumVon->date().isValid()) {
            dialogs().warning(QStringLiteral("Geben Sie ein 'Datum von' an !"), title);
            return;
        }
        // An end date left empty is accepted and read as the start date in fillList. Refused is an
        // entry that has text but is no valid date.
        if (!ui->edDatumBis->date().isValid() && !ui->edDatumBis->isEmpty()) {
            dialogs().warning(QStringLiteral("Geben Sie ein 'Datum bis' an !"), title);
            return;
        }
    }
    if (radioItemIndex(ui->chkSpielerAuswahl) == 1 && ui->cmbStaffel->Actual().toInt() <= 0) {
        dialogs().warning(QStringLiteral("Es sind keine Spielpläne gespeichert !"), title);
        return;
    }
    try {
        fillList(PagePlayers);
    } catch (const db::DbError& e) {
        dialogs().error(e.message(), title);
    }
    // fillList writes a count even for an empty result, and this clears it. It also holds after a
    // failed query, since m_rows was set to 0 before the query ran.
    if (m_rows[PagePlayers] == 0)
        ui->lblAnzahl->clear();
}

void TfrmDatenexport::fillRefereeClubs()
{
    m_filling = true;
    setChoices(ui->cmbSchiriVerein, ClubChoices(ui->cmbSchiriKreis->Actual(), false));
    m_filling = false;
}

void TfrmDatenexport::btnHilfeClick()
{
    const int page = currentPage();
    if (page < kMasterPageCount)
        ShowHelpTopic(masterPageInfo(page).helpContext);
    else if (page == kPlanPage)
        ShowHelpTopic(1080);
    else if (page == kRegistrationListPage)
        ShowHelpTopic(311);
}

// The referee appointments take precedence over m_form, which keeps the last choice between the
// two plan formats. Of those, the full form gives SSP and the short form MSP.
ExchangeKind TfrmDatenexport::planKind() const
{
    if (ui->chkSRAnsetz->isChecked())
        return ExchangeKind::SAS;
    return m_form == RecordForm::Full ? ExchangeKind::SSP : ExchangeKind::MSP;
}

// The last part is taken from lblMark, which holds the plan's name on this page. planChosen has to
// write the label before it calls this, or the description would name the previous plan.
QString TfrmDatenexport::planDescription(const QString& middle) const
{
    return today() + middle + ui->cmbSpSaison->currentText() + QStringLiteral(", ") + ui->lblMark->text();
}

// Opens the plan page for all three kinds of plan export. The page is switched at the very end,
// after at least one season was found; without one, or after a database error, a message appears
// and the page shown before stays.
void TfrmDatenexport::btnSpielplanClick()
{
    WaitCursor wait;
    ui->cmbSpSaison->clear();
    ui->edBemerk->setText(today() + QStringLiteral(", Spielplan"));
    m_form = RecordForm::Full;
    // If the button is already checked, no signal comes and planKindChosen does not run.
    // Extension, caption and file name are therefore set below in either case.
    if (!ui->rbSpielplanVornix->isChecked())
        ui->rbSpielplanVornix->setChecked(true); // runs the kind's choice
    ui->chkUrteileExportieren->setEnabled(true);
    ui->lblEndung->setText(extension(ExchangeKind::SSP));
    ui->btnExport->setEnabled(true);
    ui->btnExport->setText(QStringLiteral("Spielplan\nexportieren"));
    ui->edDateiname->setText(proposeExportName(ExchangeKind::SSP));
    QStringList seasons;
    try {
        seasons = PlanSeasons();
    } catch (const db::DbError& e) {
        dialogs().error(e.message(), title(ExchangeKind::SSP));
        return;
    }
    ui->cmbSpSaison->setEnabled(!seasons.isEmpty());
    if (seasons.isEmpty()) {
        dialogs().error(QStringLiteral("Es sind keine Spielpläne gespeichert !"), title(ExchangeKind::SSP));
        return;
    }
    // Adding the seasons would call planSeasonChosen through the box. The flag holds that back,
    // and the explicit call below loads the plans once, when the box is complete.
    m_filling = true;
    ui->cmbSpSaison->addItems(seasons);
    ui->cmbSpSaison->setCurrentIndex(0);
    m_filling = false;
    planSeasonChosen();
    ui->PC->setCurrentIndex(kPlanPage);
}

// Reloads the plans of the chosen season and then selects the first one through planChosen. The
// box is emptied under the flag, so that clearing it does not load a plan.
void TfrmDatenexport::planSeasonChosen()
{
    m_filling = true;
    ui->cmbStaffelPokal->clear();
    m_filling = false;
    ui->lblAnzahl->clear();
    ui->lblMark->clear();
    // The id is set to 0 before the query. If the query fails or the season has no plan,
    // exportPlan finds no valid id and stops instead of writing the plan chosen before.
    m_planId = QStringLiteral("0");
    try {
        const std::vector<Choice> plans = PlansOfSeason(ui->cmbSpSaison->currentText());
        m_filling = true;
        setChoices(ui->cmbStaffelPokal, plans);
        m_filling = false;
        if (!plans.empty())
            ui->lblAnzahl->setText(QString::number(plans.size()) + QStringLiteral(" Spielpläne in der Spielzeit ")
                                   + ui->cmbSpSaison->currentText() + QStringLiteral(" gespeichert"));
    } catch (const db::DbError& e) {
        m_filling = false;
        dialogs().error(e.message(), title(ExchangeKind::SSP));
        return;
    }
    if (ui->cmbStaffelPokal->count() > 0)
        planChosen();
}

void TfrmDatenexport::planChosen()
{
    // The label comes first because planDescription reads the plan's name from it.
    ui->lblMark->setText(ui->cmbStaffelPokal->currentText());
    m_planId = ui->cmbStaffelPokal->Actual();
    ui->Label3->setText(m_planId);
    ui->edBemerk->setText(planDescription(ui->chkSRAnsetz->isChecked() ? QStringLiteral(", Schiedsrichteransetzungen, ")
                                                                       : QStringLiteral(", Spielplan, ")));
    try {
        const PlanFacts f = PlanFactsOf(m_planId.toInt());
        ui->lblKennung->setText(QStringLiteral("Kennung:  ") + f.code);
        ui->lblVerband->setText(QStringLiteral("Verband:  ") + f.association);
        ui->lblKreis->setText(QStringLiteral("Kreis:  ") + f.district);
        ui->lblSpieltage->setText(QString::number(f.matchDays) + QStringLiteral(" Spieltage"));
        ui->lblSpiele->setText(QString::number(f.matches) + QStringLiteral(" Spiele"));
    } catch (const db::DbError& e) {
        dialogs().error(e.message(), title(ExchangeKind::SSP));
    }
}

// Brings extension, caption, file name and description in line with the chosen kind. For the
// appointments m_form is left as it was: planKind looks at that button first, and exportPlan sets
// the record form from the kind.
void TfrmDatenexport::planKindChosen()
{
    const bool sas = ui->chkSRAnsetz->isChecked();
    if (!sas) {
        m_form = ui->rbSpielplanVornix->isChecked() ? RecordForm::Full : RecordForm::Short;
        ui->chkUrteileExportieren->setEnabled(m_form == RecordForm::Full);
    }
    const ExchangeKind kind = planKind();
    ui->lblEndung->setText(extension(kind));
    ui->btnExport->setText(sas ? QStringLiteral("SR-Ansetzungen\nexportieren") : QStringLiteral("Spielplan\nexportieren"));
    ui->edDateiname->setText(proposeExportName(kind));
    ui->edBemerk->setText(planDescription(sas ? QStringLiteral(", Schiedsrichteransetzungen, ") : QStringLiteral(", Spielplan, ")));
}

void TfrmDatenexport::exportPlan()
{
    if (m_planId.toInt() <= 0)
        return;
    const ExchangeKind kind = planKind();
    // The .SAS run writes full records whatever the page's form.
    const RecordForm form = kind == ExchangeKind::MSP ? RecordForm::Short : RecordForm::Full;
    m_lastExport = ui->edDateiname->text().trimmed() + extension(kind);
    const PlanExportOptions options{kind, m_planId.toInt(), ui->chkSpielerdatenExportieren->isChecked(),
                                    ui->chkUrteileExportieren->isChecked()};
    // WritePlanKind fills this list while the file is being written. It is read after the export
    // has succeeded, and just for an SSP file with player data.
    ListRows players;
    QString archive;
    const ExportResult result = writeExchangeFile({kind, ui->edDateiname->text(), ui->edBemerk->text(), form},
                                                  [&](MasterRecordWriter& w) { WritePlanKind(w, options, &players); }, &archive);
    if (result != ExportResult::Written)
        return;
    if (kind == ExchangeKind::SSP && options.playerData) {
        // The players page shows the plan's registration list, all marked.
        const int n = int(players.size());
        // The size was taken before the rows are moved away. Row and mark counts are set directly,
        // since setMarkCount would overwrite lblMark, which shows the plan's name here and is part
        // of the next description.
        m_players->setRows(std::move(players));
        m_players->setAllMarked(true);
        m_rows[PagePlayers] = n;
        m_marks[PagePlayers] = n;
        // The status line speaks of the page shown, the plans page: its count stays.
        if (currentPage() == PagePlayers)
            ui->lblAnzahl->setText(listedText(PagePlayers, n));
    }
    dialogs().information(exportedMessage(kind == ExchangeKind::SAS ? QStringLiteral("Die Schiedsrichteransetzungen wurden exportiert.")
                                                                    : QStringLiteral("Der Spielplan wurde exportiert."),
                                          archive),
                          title(kind));
    ui->edDateiname->setText(proposeExportName(kind));
    exportTail();
}

void TfrmDatenexport::fillAddressBook()
{
    const std::vector<AddressBookEntry> book = AddressBook();
    TStringAlignGrid* g = ui->G;
    const QSignalBlocker quiet(g); // filling chooses no recipient
    g->clearBelowHeader();
    // An empty address book still gives a header and one blank row, as in the other lists. The
    // mail address goes into column 0, which is hidden below and read by addressBookClick.
    g->setRowCount(1 + std::max<int>(1, int(book.size())));
    for (int r = 0; r < int(book.size()); ++r) {
        g->setCell(0, r + 1, book[size_t(r)].email);
        g->setCell(1, r + 1, book[size_t(r)].club);
        g->setCell(2, r + 1, book[size_t(r)].name);
    }
    g->setColumnHidden(0, true);
}

// Takes the recipient from the row: address from column 0, name from column 2. An entry without a
// personal name uses the club in column 1. A row below 1 is the header or no row at all and leaves
// the fields as they are.
void TfrmDatenexport::addressBookClick(int row)
{
    if (row < 1)
        return;
    ui->edMailEmpfName->clear();
    ui->edMailEmpfMail->clear();
    const QString name = ui->G->cell(2, row);
    ui->edMailEmpfName->setText(name.isEmpty() ? ui->G->cell(1, row) : name);
    ui->edMailEmpfMail->setText(ui->G->cell(0, row));
}

// Column 0 is hidden, so the header begins with the club. A press at x = 139 sorts by club, one at
// x = 140 by name; the border is a fixed number of pixels and does not follow a changed column
// width.
void TfrmDatenexport::addressBookHeaderPress(int x)
{
    ui->G->sortColumn(x < 140 ? 1 : 2, true);
}

// Common ending of the framework, quota and training exports. If the name was refused or the
// archive already has it, marks and description stay, so that another name can be tried at once.
// The other results run exportTail, and a written file is reported first and followed by a new
// name proposal.
void TfrmDatenexport::afterRun(ExchangeKind kind, ExportResult result, const QString& archive, const QString& success)
{
    if (result == ExportResult::ArchiveExists || result == ExportResult::NameRefused)
        return;
    if (result == ExportResult::Written) {
        dialogs().information(exportedMessage(success, archive), title(kind));
        ui->edDateiname->setText(proposeExportName(kind));
    }
    exportTail();
}

// Page 9.

void TfrmDatenexport::btnRahmenterminplanClick()
{
    // Labels, file name and page are changed after the checks have passed. Without the table,
    // without a plan or after a database error, the page shown before therefore keeps its state.
    WaitCursor wait;
    std::vector<Choice> plans;
    try {
        if (!FrameworkPlanTableExists())
            return;
        plans = FrameworkPlans();
    } catch (const db::DbError& e) {
        dialogs().error(e.message(), title(ExchangeKind::RTP));
        return;
    }
    m_filling = true;
    setChoices(ui->cmbRahmenplan, plans);
    m_filling = false;
    if (plans.empty()) {
        dialogs().error(QStringLiteral("Es ist kein Rahmenterminplan gespeichert !"), title(ExchangeKind::RTP));
        return;
    }
    ui->lblEndung->setText(extension(ExchangeKind::RTP));
    ui->btnExport->setEnabled(true);
    ui->btnExport->setText(QStringLiteral("Rahmenterminplan exportieren"));
    ui->edDateiname->setText(proposeExportName(ExchangeKind::RTP));
    ui->edBemerk->setText(today() + QStringLiteral(", ") + ui->cmbRahmenplan->currentText());
    ui->lblAnzahl->clear();
    ui->lblMark->clear();
    ui->PC->setCurrentIndex(kFrameworkPage);
}

// The chosen item identifies the plan by two values: its text is the name and its key the season.
// Both go to the header check and to the writer, so what was checked is what gets written.
void TfrmDatenexport::exportFramework()
{
    const QString name = ui->cmbRahmenplan->currentText();
    const QString season = ui->cmbRahmenplan->Actual();
    m_lastExport = ui->edDateiname->text().trimmed() + extension(ExchangeKind::RTP);
    try {
        // A file without its one header would give the receiver a plan without name or season.
        if (FrameworkHeaderCount(name, season) != 1) {
            dialogs().error(frameworkHeaderRefusal(), title(ExchangeKind::RTP));
            return;
        }
    } catch (const db::DbError& e) {
        dialogs().error(e.message(), title(ExchangeKind::RTP));
        return;
    }
    QString archive;
    const ExportResult r = writeExchangeFile({ExchangeKind::RTP, ui->edDateiname->text(), ui->edBemerk->text()},
                                             [&](MasterRecordWriter& w) { WriteFrameworkPlan(w.out(), name, season); }, &archive);
    afterRun(ExchangeKind::RTP, r, archive, QStringLiteral("Der Rahmenterminplan wurde exportiert."));
}

// Page 10.

void TfrmDatenexport::setQuotaMarks(int count)
{
    m_quotaMarks = std::max(0, count);
    ui->lblMark->setText(QString::number(m_quotaMarks) + QStringLiteral(" Vereine markiert"));
}

// Builds the description from the current choices and the number of marks, so it has to run after
// each change of these. With district Nord and 3 marks it ends in "Nord, 3 Vereine"; with the
// entry "alle" it ends in "alle Kreise, 3 Vereine".
void TfrmDatenexport::quotaDescription()
{
    const QString district = ui->cmbKreis1->currentText();
    ui->edBemerk->setText(today() + QStringLiteral(", Schiri-Soll-Ist, ") + ui->cmbSpielzeit->currentText() + QStringLiteral(", ")
                          + (district != QLatin1String("alle") ? district + QStringLiteral(", ") : QStringLiteral("alle Kreise, "))
                          + QString::number(m_quotaMarks) + QStringLiteral(" Vereine"));
}

void TfrmDatenexport::btnSRSollIstClick()
{
    // Prepares the quota page from the top down: seasons, then districts, then clubs. Rows and
    // marks are set to zero at the start, so an early return leaves no clubs of a former visit
    // behind.
    WaitCursor wait;
    ui->btnExport->setText(QStringLiteral("Daten für\nmarkierte Vereine\nexportieren"));
    ui->btnExport->setEnabled(true);
    m_form = RecordForm::Full;
    ui->GE->unmarkAll();
    ui->GE->clearBelowHeader();
    ui->GE->setRowCount(2);
    m_quotaRows = 0;
    ui->lblEndung->setText(extension(ExchangeKind::SSI));
    m_quotaMarks = 0;
    m_filling = true;
    ui->cmbSpielzeit->clear();
    m_filling = false;
    ui->edDateiname->setText(proposeExportName(ExchangeKind::SSI));
    try {
        const QStringList seasons = QuotaSeasons();
        if (seasons.isEmpty()) {
            dialogs().warning(QStringLiteral("Es wurden noch keine Daten erfasst !"), QStringLiteral("Exportieren"));
            return;
        }
        m_filling = true;
        ui->cmbSpielzeit->addItems(seasons);
        ui->cmbSpielzeit->setCurrentIndex(0);
        m_filling = false;
        fillQuotaDistricts();
        const QString own = Global().OwnDistrictNo.trimmed();
        // The user's own district is preselected if the season has data for it; otherwise the
        // first entry stays. The position in ValueList is also the position in the box.
        if (!own.isEmpty()) {
            const int i = int(ui->cmbKreis1->ValueList().indexOf(own));
            if (i >= 0) {
                // The flag keeps this change from loading the clubs through the handler; they are
                // loaded once, just below.
                m_filling = true;
                ui->cmbKreis1->setCurrentIndex(i);
                m_filling = false;
            }
        }
        fillQuotaClubs();
    } catch (const db::DbError& e) {
        m_filling = false;
        dialogs().error(e.message(), title(ExchangeKind::SSI));
        return;
    }
    ui->PC->setCurrentIndex(kQuotaPage);
    quotaDescription();
}

// The clubs shown belong to the old season, so they go before the district box is rebuilt. If the
// query throws, m_filling is still raised; btnSRSollIstClick lowers it again in its handler.
void TfrmDatenexport::fillQuotaDistricts()
{
    ui->GE->unmarkAll();
    ui->GE->clearBelowHeader();
    ui->GE->setRowCount(2);
    m_quotaRows = 0;
    setQuotaMarks(0);
    m_filling = true;
    setChoices(ui->cmbKreis1, QuotaDistricts(ui->cmbSpielzeit->currentText()));
    m_filling = false;
}

// Loads the clubs for season and district and starts with every row marked, so the user takes out
// clubs instead of picking them. An empty result leaves one blank row, with rows and marks at 0.
void TfrmDatenexport::fillQuotaClubs()
{
    WaitCursor wait;
    TStringAlignGrid* g = ui->GE;
    g->unmarkAll();
    g->clearBelowHeader();
    g->setRowCount(2);
    setQuotaMarks(0);
    const ListRows rows = QuotaClubs(ui->cmbSpielzeit->currentText(), ui->cmbKreis1->Actual());
    m_quotaRows = int(rows.size());
    ui->lblAnzahl->setText(QString::number(m_quotaRows) + QStringLiteral(" Vereine in der Anzeige"));
    if (rows.empty())
        return;
    g->setRowCount(1 + m_quotaRows);
    for (int r = 0; r < m_quotaRows; ++r) {
        // value() returns an empty string if a row has fewer cells, where the index operator would
        // be out of range.
        g->setCell(0, r + 1, rows[size_t(r)].value(0));
        g->setCell(1, r + 1, rows[size_t(r)].value(1));
        g->setRowMarked(r + 1, true);
    }
    g->resizeColumnsToContents();
    setQuotaMarks(m_quotaRows);
}

// The lower and upper limits exclude the header and the blank row of an empty list. The
// description is rebuilt because it quotes the number of marks.
void TfrmDatenexport::quotaClubClick(int row)
{
    if (row < 1 || row > m_quotaRows || ui->GE->cell(0, row).isEmpty())
        return;
    const bool mark = !ui->GE->isRowMarked(row);
    ui->GE->setRowMarked(row, mark);
    setQuotaMarks(m_quotaMarks + (mark ? 1 : -1));
    quotaDescription();
}

void TfrmDatenexport::exportQuota()
{
    if (m_quotaMarks < 1) {
        dialogs().warning(QStringLiteral("Es sind keine Vereine markiert."), title(ExchangeKind::SSI));
        exportTail();
        return;
    }
    QStringList clubs, districts;
    for (int r : ui->GE->markedRows())
        clubs << ui->GE->cell(0, r);
    const QStringList keys = ui->cmbKreis1->ValueList();
    // Counting starts at 1, so the first key of the box is left out: of three keys the second and
    // third are passed on. The list does not depend on which district is selected; the clubs are
    // what the marks decide.
    for (int i = 1; i < keys.size(); ++i)
        districts << keys[i];
    m_lastExport = ui->edDateiname->text().trimmed() + extension(ExchangeKind::SSI);
    const QString season = ui->cmbSpielzeit->currentText();
    QString archive;
    const ExportResult r = writeExchangeFile({ExchangeKind::SSI, ui->edDateiname->text(), ui->edBemerk->text()},
                                             [&](MasterRecordWriter& w) { WriteQuotaKind(w, season, clubs, districts); }, &archive);
    afterRun(ExchangeKind::SSI, r, archive, QStringLiteral("Die SR-Soll-Ist-Auswertung wurden exportiert."));
}

// Page 11.

void TfrmDatenexport::trainingDescription()
{
    const QString district = ui->cmbKreisSchul->currentText();
    ui->edBemerk->setText(today() + QStringLiteral(", Schiri-Schulungen, ") + ui->cmbSpielzeitSchul->currentText() + QStringLiteral(", ")
                          + (district != QLatin1String("alle") ? QStringLiteral("Kreis ") + district : QStringLiteral("alle Kreise, ")));
}

void TfrmDatenexport::btnSchulungClick()
{
    WaitCursor wait;
    ui->btnExport->setText(QStringLiteral("Schiedsrichter-Schulungen\nexportieren"));
    m_form = RecordForm::Full;
    ui->lblEndung->setText(extension(ExchangeKind::SSU));
    ui->lblAnzahl->clear();
    // The data of an earlier visit are dropped first. If no season is found or the query fails,
    // exportTraining then sees no referees and writes nothing.
    m_training = {};
    m_filling = true;
    ui->cmbSpielzeitSchul->clear();
    m_filling = false;
    ui->edDateiname->setText(proposeExportName(ExchangeKind::SSU));
    try {
        const QStringList seasons = TrainingSeasons();
        if (seasons.isEmpty()) {
            dialogs().warning(QStringLiteral("Es wurden noch keine Daten erfasst !"), QStringLiteral("Exportieren"));
            return;
        }
        m_filling = true;
        ui->cmbSpielzeitSchul->addItems(seasons);
        ui->cmbSpielzeitSchul->setCurrentIndex(0);
        m_filling = false;
        trainingSeasonChosen();
    } catch (const db::DbError& e) {
        m_filling = false;
        dialogs().error(e.message(), title(ExchangeKind::SSU));
        return;
    }
    ui->PC->setCurrentIndex(kTrainingPage);
    trainingDescription();
}

// Fills the districts, preselects the user's own one if it is set and listed, and then loads the
// data. Raising the flag over both steps means that trainingDistrictChosen runs once, with the
// final district.
void TfrmDatenexport::trainingSeasonChosen()
{
    m_filling = true;
    setChoices(ui->cmbKreisSchul, TrainingDistricts(ui->cmbSpielzeitSchul->currentText()));
    const QString own = Global().OwnDistrictNo.trimmed();
    if (const int i = int(ui->cmbKreisSchul->ValueList().indexOf(own)); !own.isEmpty() && i >= 0)
        ui->cmbKreisSchul->setCurrentIndex(i);
    m_filling = false;
    trainingDistrictChosen();
}

// The result is kept in m_training, and exportTraining writes from it without asking for these
// rows again. The export therefore matches what the labels announced. With no referee found, the
// export button is disabled.
void TfrmDatenexport::trainingDistrictChosen()
{
    m_training = TrainingRows(ui->cmbSpielzeitSchul->currentText(), ui->cmbKreisSchul->Actual());
    const int count = int(m_training.referees.size());
    if (count > 0) {
        ui->lblAnzahl->setText(QStringLiteral("Daten für ") + QString::number(m_training.clubs.size()) + QStringLiteral(" Verein(e) und ")
                               + QString::number(count) + QStringLiteral(" Schiedsrichter gefunden."));
        ui->lblMark->setText(QString::number(count) + QStringLiteral(" Datensätze gefunden."));
    } else {
        ui->lblAnzahl->setText(QStringLiteral("keine Daten gefunden"));
        ui->lblMark->setText(QStringLiteral("keine Daten gefunden"));
    }
    ui->btnExport->setEnabled(count > 0);
    trainingDescription();
}

void TfrmDatenexport::exportTraining()
{
    if (m_training.referees.isEmpty())
        return;
    QStringList districts;
    const QStringList keys = ui->cmbKreisSchul->ValueList();
    for (int i = 1; i < keys.size(); ++i)
        districts << keys[i];
    m_lastExport = ui->edDateiname->text().trimmed() + extension(ExchangeKind::SSU);
    const QString season = ui->cmbSpielzeitSchul->currentText();
    QString archive;
    const ExportResult r = writeExchangeFile({ExchangeKind::SSU, ui->edDateiname->text(), ui->edBemerk->text()},
                                             [&](MasterRecordWriter& w) { WriteTrainingKind(w, season, m_training, districts); }, &archive);
    afterRun(ExchangeKind::SSU, r, archive, QStringLiteral("Die SR-Schulungen wurden exportiert."));
}

// Page 8.

void TfrmDatenexport::btnSpielerExportMeldeClick()
{
    // Prepares the registration page. It is switched to before the database is read, so a later
    // error message appears over the right page. Mailing is off, because a file for this new list
    // has yet to be written.
    WaitCursor wait;
    m_form = RecordForm::Full;
    TStringAlignGrid* g = ui->G1;
    g->unmarkAll();
    g->clearBelowHeader();
    g->setRowCount(2);
    // These columns hold the rest of the player record. They are hidden and not removed, because
    // exportRegistrationList copies the cells of all columns.
    for (int c = 5; c < g->columnCount(); ++c)
        g->setColumnHidden(c, true);
    m_regRows = 0;
    m_regMarks = 0;
    ui->lblEndung->setText(QStringLiteral(".SML"));
    ui->btnExport->setEnabled(true);
    ui->btnExport->setText(QStringLiteral("markierte Spieler\nexportieren"));
    ui->btnMeldeMAPISenden->setEnabled(false);
    ui->btnMeldeSenden->setEnabled(false);
    ui->edDateiname->setText(firstFreeNumberedName(Global().ExchangeDir, QStringLiteral("Spieler"), QStringLiteral(".SML")));
    ui->lblAnzahl->setText(QStringLiteral("keine Spieler in der Anzeige"));
    ui->lblMark->setText(QStringLiteral("keine Spieler markiert"));
    ui->edBemerk->setText(today() + QStringLiteral(", Spieler"));
    ui->PC->setCurrentIndex(kRegistrationListPage);
    try {
        m_filling = true;
        setChoices(ui->cmbMVereine, RegistrationClubs());
        m_filling = false;
        registrationClubChosen();
        m_filling = true;
        const QStringList years = RegistrationYears(QDate::currentDate().year());
        // Both year boxes get the same list, so their indexes can be compared directly;
        // registrationYearChosen relies on this.
        for (QComboBox* c : {ui->cmbJahrgangVon, ui->cmbJahrgangBis}) {
            c->clear();
            c->addItems(years);
            c->setCurrentIndex(0);
        }
        m_filling = false;
    } catch (const db::DbError& e) {
        m_filling = false;
        dialogs().error(e.message(), QString::fromLatin1(kRegistrationTitle));
    }
    for (QLineEdit* e : {ui->edAbsName, ui->edAbsMail, ui->edEmpfName, ui->edEmpfMail})
        e->clear();
    const GlobalContext& g0 = Global();
    // Trimming removes the leading or trailing blank that remains when one part of the name is not
    // set.
    ui->edAbsName->setText((g0.OwnFirstName + QLatin1Char(' ') + g0.OwnName).trimmed());
    ui->edAbsMail->setText(g0.OwnEMail.trimmed());
}

// A new club brings a new list and new recipients. The name and address fields are emptied so that
// the former club's recipient does not stay; since the box is filled under the flag, they remain
// empty until the user picks an entry.
void TfrmDatenexport::registrationClubChosen()
{
    ui->PnlMVNr->setText(ui->cmbMVereine->Actual());
    ui->edBemerk->setText(today() + QStringLiteral(", Spieler ") + ui->cmbMVereine->currentText());
    refillRegistrationList();
    ui->edEmpfName->clear();
    ui->edEmpfMail->clear();
    m_filling = true;
    setChoices(ui->cmbMailEmpf, ClubRecipients(ui->cmbMVereine->Actual()));
    m_filling = false;
}

// Clears the list and reloads it from the current filter. Marks are lost each time, because they
// belong to rows that may no longer be there. If years are asked for but the first one is empty, a
// warning is shown, the focus goes to that box and the list stays empty.
void TfrmDatenexport::refillRegistrationList()
{
    WaitCursor wait;
    TStringAlignGrid* g = ui->G1;
    g->unmarkAll();
    g->clearBelowHeader();
    g->setRowCount(2);
    m_regRows = 0;
    m_regMarks = 0;
    const bool byYear = ui->chkMJahrgang->isChecked();
    if (byYear && ui->cmbJahrgangVon->currentText().isEmpty()) {
        dialogs().warning(QStringLiteral("Geben Sie einen Jahrgang an !"), QString::fromLatin1(kRegistrationTitle));
        ui->cmbJahrgangVon->setFocus();
        return;
    }
    RegistrationFilter f;
    f.club = ui->cmbMVereine->Actual();
    f.byYear = byYear;
    f.fromYear = ui->cmbJahrgangVon->currentText();
    f.toYear = ui->cmbJahrgangBis->currentText();
    f.gender = std::max(0, radioItemIndex(ui->chkAuswahlGeschlecht));
    ListRows rows;
    // After a database error rows is still empty, and the code below runs on to show 0 players and
    // one blank row.
    try {
        rows = RegistrationPlayers(f);
    } catch (const db::DbError& e) {
        dialogs().error(e.message(), QString::fromLatin1(kRegistrationTitle));
    }
    m_regRows = int(rows.size());
    ui->lblAnzahl->setText(QString::number(m_regRows) + QStringLiteral(" Spieler in der Anzeige"));
    ui->lblMark->setText(QStringLiteral("keine Spieler markiert"));
    const bool wasEnabled = g->updatesEnabled();
    g->setUpdatesEnabled(false);
    g->setRowCount(1 + std::max(1, m_regRows));
    for (int r = 0; r < m_regRows; ++r)
        for (int c = 0; c < rows[size_t(r)].size(); ++c)
            g->setCell(c, r + 1, rows[size_t(r)][c]);
    g->resizeColumnsToContents();
    g->setUpdatesEnabled(wasEnabled);
}

// Picking a year switches the filter to years, whichever was chosen before. Checking the button
// from code sends no click, so the list is refilled once, at the end.
void TfrmDatenexport::registrationYearChosen(bool second)
{
    Q_UNUSED(second);
    ui->chkMJahrgang->setChecked(true);
    ui->cmbJahrgangVon->setEnabled(true);
    ui->cmbJahrgangBis->setEnabled(true);
    // Later years stand higher in the lists.
    const int from = ui->cmbJahrgangVon->currentIndex(), to = ui->cmbJahrgangBis->currentIndex();
    // A higher index means an earlier year. With the start at index 3 and the end at index 5 the
    // end would lie before the start, so it is set to 3; start 5 and end 3 is in order and stays.
    // Index 0 on either side is left out of the comparison.
    if (from > 0 && to > 0 && from < to)
        ui->cmbJahrgangBis->setCurrentIndex(from);
    refillRegistrationList();
}

void TfrmDatenexport::registrationYearKindChosen()
{
    const bool byYear = ui->chkMJahrgang->isChecked();
    ui->cmbJahrgangVon->setEnabled(byYear);
    ui->cmbJahrgangBis->setEnabled(byYear);
    // If no first year has been chosen and the list is long enough, a range is proposed: start at
    // index 15, end at index 1, the later year. More than 15 entries are needed for index 15 to
    // exist.
    if (ui->cmbJahrgangVon->currentIndex() <= 0 && ui->cmbJahrgangVon->count() > 15) {
        ui->cmbJahrgangVon->setCurrentIndex(15);
        ui->cmbJahrgangBis->setCurrentIndex(1);
    }
    refillRegistrationList();
}

void TfrmDatenexport::registrationGridClick(int row)
{
    if (row < 1 || row > m_regRows)
        return;
    const bool mark = !ui->G1->isRowMarked(row);
    ui->G1->setRowMarked(row, mark);
    m_regMarks = std::max(0, m_regMarks + (mark ? 1 : -1));
    ui->lblMark->setText(QString::number(m_regMarks) + QStringLiteral(" Spieler markiert"));
}

// Starts another registration file from the list already shown: new free file name, marks removed,
// export enabled again. Mailing is switched off, since the new name has no file yet.
void TfrmDatenexport::btnNeueMeldungClick()
{
    ui->edDateiname->setText(firstFreeNumberedName(Global().ExchangeDir, QStringLiteral("Spieler"), QStringLiteral(".SML")));
    ui->G1->unmarkAll();
    m_regMarks = 0;
    ui->lblMark->setText(QStringLiteral("keine Spieler markiert"));
    ui->btnExport->setEnabled(true);
    ui->btnMeldeMAPISenden->setEnabled(false);
    ui->btnMeldeSenden->setEnabled(false);
}

// Writes the marked players and the head data to a .SML file in the exchange folder. It returns
// early, leaving the buttons as they are, if nothing is marked, the user declines to overwrite, or
// the writing throws.
void TfrmDatenexport::exportRegistrationList()
{
    const QString title = QStringLiteral("Meldeliste speichern");
    if (m_regMarks < 1) {
        dialogs().warning(QStringLiteral("Es sind keine Spieler markiert !"), exportNameTitle());
        return;
    }
    const QString folder = Global().ExchangeDir;
    QString fileName = ui->edDateiname->text().trimmed() + QStringLiteral(".SML");
    QDir().mkpath(folder);
    // A file of the name in another case is the one replaced (the peers' file system ignores case).
    for (const QString& existing : QDir(folder).entryList(QDir::Files))
        if (existing.compare(fileName, Qt::CaseInsensitive) == 0) {
            if (!dialogs().question(registrationOverwriteQuestion(fileName), false, title))
                return;
            // The spelling found on disk is taken over so that this very file is replaced. With
            // spieler1.sml present and Spieler1 typed, the data go to spieler1.sml; on a file
            // system that respects case there would otherwise be two files.
            fileName = existing;
            break;
        }
    ListRows marked;
    for (int r : ui->G1->markedRows()) {
        QStringList cells;
        for (int c = 0; c < ui->G1->columnCount(); ++c)
            cells << ui->G1->cell(c, r);
        marked.push_back(std::move(cells));
    }
    const bool allYears = ui->chkMBeliebig->isChecked();
    // When all years are wanted, both bounds are passed as empty strings, although the boxes may
    // still show years.
    const RegistrationListHead head{ui->cmbMVereine->currentText(), ui->cmbMVereine->Actual(),
                                    allYears ? QString() : ui->cmbJahrgangVon->currentText(),
                                    allYears ? QString() : ui->cmbJahrgangBis->currentText(), ui->edBemerk->text()};
    try {
        // Folder and name are simply joined, so ExchangeDir has to end with a slash.
        registration::writeRegistrationFileTo(folder + fileName, RegistrationListData(head, marked));
    } catch (const std::exception& e) {
        dialogs().error(QString::fromStdString(e.what()), title);
        return;
    }
    // From here the file exists, so it can be mailed. Export is switched off against writing the
    // same list twice; btnNeueMeldungClick or opening a page enables it again.
    ui->btnMeldeMAPISenden->setEnabled(true);
    ui->btnMeldeSenden->setEnabled(true);
    ui->btnExport->setEnabled(false);
    dialogs().information(registrationWrittenMessage(fileName), title);
}

// Mail sending.

bool TfrmDatenexport::sendFieldsFilled(const std::array<QLineEdit*, 4>& fields, const QString& title)
{
    // The order of the array is sender name, sender address, recipient name, recipient address;
    // index 3 has to be the recipient's address, as it is the one checked for its form. The other
    // three just must not be blank. One message covers all cases.
    bool filled = checkRecipientAddress(fields[3]->text().trimmed()) == MailSuccess;
    for (QLineEdit* e : fields)
        filled = filled && !e->text().trimmed().isEmpty();
    if (!filled)
        dialogs().error(mailFieldsMessage(), title);
    return filled;
}

void TfrmDatenexport::btnMeldeMAPISendenClick()
{
    if (!sendFieldsFilled({ui->edAbsName, ui->edAbsMail, ui->edEmpfName, ui->edEmpfMail}, QStringLiteral("Meldeliste versenden")))
        return;
    const QString club = ui->cmbMVereine->currentText();
    const QString file = ui->edDateiname->text().trimmed() + QStringLiteral(".SML");
    SendMapiMail(QStringLiteral("Spielermeldeliste für ") + club, today() + QStringLiteral(", Spielermeldeliste für ") + club,
                 ui->edAbsName->text(), ui->edAbsMail->text(), ui->edEmpfName->text(), ui->edEmpfMail->text(),
                 Global().ExchangeDir + file, file, true);
}

void TfrmDatenexport::btnMeldeSendenClick()
{
    if (!sendFieldsFilled({ui->edAbsName, ui->edAbsMail, ui->edEmpfName, ui->edEmpfMail}, QStringLiteral("Meldeliste versenden")))
        return;
    const QString file = Global().ExchangeDir + ui->edDateiname->text().trimmed() + QStringLiteral(".SML");
    // A mailto link opens a message but brings no file along, so the user is told beforehand which
    // file to attach. If no mail program can be opened, the message names recipient and file for
    // sending by hand.
    dialogs().warning(attachByHandWarning(file), QStringLiteral("EMail versenden"));
    if (!openUrlWithDesktop(mailtoLink(ui->edEmpfMail->text(), QStringLiteral("Spielermeldeliste ") + ui->cmbMVereine->currentText(),
                                       ui->edBemerk->text())))
        dialogs().error(noMailProgramText(ui->edEmpfMail->text(), file), QStringLiteral("EMail versenden"));
}

// Returns the folder whose files the mail panel lists, always with a closing slash, so that
// callers can append a file name directly.
QString TfrmDatenexport::listedFolder() const
{
    QString f = ui->btnArchivVerz->isChecked() ? Global().ExchangeArchiveDir : Global().ExchangeDir;
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

void TfrmDatenexport::btnEMailClick()
{
    WaitCursor wait;
    // The *.EPX files are removed from both folders before the list is built, so they are not
    // offered as attachments.
    DeleteFilesByMask(Global().ExchangeDir, QStringLiteral("*.EPX"));
    DeleteFilesByMask(Global().ExchangeArchiveDir, QStringLiteral("*.EPX"));
    // Checking the button from code sends no click, so the list is built by the explicit call
    // below. The panel thus begins with the export folder each time.
    ui->btnExportVerz->setChecked(true);
    buildAttachments();
    ui->pnlEMail->raise();
    // The button works as a switch: a hidden panel is shown, a visible one is hidden.
    ui->pnlEMail->setVisible(ui->pnlEMail->isHidden());
}

// Also runs when the user changes between export and archive folder, and then sets the sender
// fields back to the stored name and address. The recipient is left alone.
void TfrmDatenexport::buildAttachments()
{
    const GlobalContext& g = Global();
    ui->edMailAbsName->setText(g.OwnName + QLatin1Char(' ') + g.OwnFirstName);
    ui->edMailAbsMail->setText(g.OwnEMail);
    m_filling = true;
    ui->cmbAnlage->clear();
    for (const Attachment& a : AttachmentChoices(listedFolder())) {
        if (a.foreign)
            dialogs().warning(foreignFileWarning(a.file), QStringLiteral("Fehler"));
        ui->cmbAnlage->addItem(a.file);
        // The file name is the visible text and the description its key, so attachmentChosen gets
        // the description through Actual().
        ui->cmbAnlage->valueList() << a.description;
    }
    if (ui->cmbAnlage->count() > 0)
        ui->cmbAnlage->setCurrentIndex(0);
    // The last export replaces the first entry as the selection if it is in this folder. findText
    // gives -1 for a name that is not listed, and then the first entry stays.
    if (const int last = ui->cmbAnlage->findText(m_lastExport); !m_lastExport.isEmpty() && last >= 0)
        ui->cmbAnlage->setCurrentIndex(last);
    m_filling = false;
    attachmentChosen();
}

// Shows the description stored with the selected file; the mail methods send this text. In an
// empty folder the text is cleared as well, so that the description of an earlier export does not
// remain.
void TfrmDatenexport::attachmentChosen()
{
    if (ui->cmbAnlage->count() == 0) {
        ui->lblExportText->clear();
        ui->lblExportText->setToolTip(QString());
        dialogs().warning(QStringLiteral("Es wurden keine Exportdateien gefunden!"), QStringLiteral("Keine Daten"));
        return;
    }
    const QString description = ui->cmbAnlage->Actual();
    ui->lblExportText->setText(description);
    ui->lblExportText->setToolTip(description);
}

// Both checks run before the result is formed, so a user with empty fields and no attachment sees
// both messages in one go. Joining the calls with && directly would hide the second.
bool TfrmDatenexport::mailPanelReady()
{
    const QString title = QStringLiteral("VORNIX 4 PLUS - Daten versenden");
    const bool fields = sendFieldsFilled({ui->edMailAbsName, ui->edMailAbsMail, ui->edMailEmpfName, ui->edMailEmpfMail}, title);
    const bool attachment = !ui->cmbAnlage->currentText().trimmed().isEmpty();
    if (!attachment)
        dialogs().error(mailNoAttachmentMessage(), title);
    return fields && attachment;
}

void TfrmDatenexport::btnMailMapiClick()
{
    if (!mailPanelReady())
        return;
    const QString file = ui->cmbAnlage->currentText();
    SendMapiMail(QStringLiteral("VORNIX 4 PLUS - Daten"), ui->lblExportText->text(), ui->edMailAbsName->text(), ui->edMailAbsMail->text(),
                 ui->edMailEmpfName->text(), ui->edMailEmpfMail->text(), listedFolder() + file, file, true);
}

void TfrmDatenexport::btnMailClick()
{
    if (!mailPanelReady())
        return;
    const QString file = listedFolder() + ui->cmbAnlage->currentText();
    dialogs().warning(attachByHandWarning(file), QStringLiteral("EMail versenden"));
    if (!openUrlWithDesktop(mailtoLink(ui->edMailEmpfMail->text(), QStringLiteral("VORNIX 4 PLUS - Daten"), ui->lblExportText->text())))
        dialogs().error(noMailProgramText(ui->edMailEmpfMail->text(), file), QStringLiteral("EMail versenden"));
}

} // namespace vnx::ui
