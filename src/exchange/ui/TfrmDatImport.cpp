/*
 * Reads a chosen exchange file into lists, lets the user mark records and imports them into the
 * databases. chooseKind sets m_kind, the page and the file list; selecting a file runs
 * readSelectedFile, which parses it into m_file and fills the lists; btnImportClick works on the
 * marks and then has the file moved to the archive. m_records and m_evalRecords hold plain
 * pointers into m_file, so they may be followed only while that content lives. m_filling mutes
 * change handlers while code sets widget values.
 */
#include "exchange/ui/TfrmDatImport.h"

#include "ui_TfrmDatImport.h"

#include "core/Global.h"
#include "core/Repairs.h"
#include "core/Routines.h"
#include "core/Settings.h"
#include "core/ui/UiRoutines.h"
#include "core/ui/WindowOpeners.h"
#include "exchange/ExchangeFile.h"
#include "exchange/MasterImport.h"
#include "exchange/ui/MarkedRowsModel.h"
#include "masterdata/Renumbering.h"
#include "masterdata/ui/TSpielerVerein.h"
#include "masterdata/ui/TSpielertest.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/WaitCursor.h"
#include "registration/ui/TMeldeImport.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLocale>
#include <QProgressDialog>

namespace vnx::ui {

using namespace vnx::exchange;

namespace {

// Indexed by grid row: entry 0 is blank because row 0 holds the column titles. fillPlanPage writes
// to fixed row numbers, such as 8 for "Spiele", so a changed order here has to be followed there.
const QStringList kPlanRowTitles{QString(), QStringLiteral("Spielzeit"), QStringLiteral("Kennung"), QStringLiteral("Bezeichnung"),
                                 QStringLiteral("Spielplan"), QStringLiteral("Art"), QStringLiteral("Vereine"),
                                 QStringLiteral("Spieltage"), QStringLiteral("Spiele")};

QStringList headersOf(int page)
{
    QStringList out;
    for (const ImportColumn& c : importColumns(page))
        out << QString::fromUtf8(c.header);
    return out;
}

QStringList shownCells(int page, const ExchangeRecord& r)
{
    QStringList out;
    // One cell per import column in the order of headersOf, so cells and titles line up. On the
    // players page the column of field 30 is the exception: it shows a text made from field 23.
    for (const ImportColumn& c : importColumns(page))
        out << (page == ImpPlayers && c.field == 30 ? genderText(r.field(23)) : r.field(c.field));
    return out;
}

} // namespace

TfrmDatImport::TfrmDatImport(QWidget* parent) : QDialog(parent), ui(new Ui::TfrmDatImport)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Datenimport"));
    // The skin's bold captions are not squeezed; the import button, whose caption names the
    // page's records, has a row of its own.
    for (QPushButton* b : {ui->btnAllesMarkieren, ui->btnMarkierungLoeschen, ui->BtnEinstellSpieler}) {
        // Polishing applies the style first, so that sizeHint measures the caption in its final
        // font.
        b->ensurePolished();
        b->setMinimumWidth(b->sizeHint().width());
    }

    for (int p = 0; p < kMasterPageCount; ++p) {
        // grid() gives null for the players page, which is skipped here; its table view gets a
        // model further down.
        if (TStringAlignGrid* g = grid(p)) {
            g->setColumnCount(int(importColumns(p).size()));
            g->setRowCount(2);
            const QStringList h = headersOf(p);
            for (int c = 0; c < h.size(); ++c)
                g->setCell(c, 0, h[c]);
            g->setEditTriggers(QAbstractItemView::NoEditTriggers);
            g->horizontalHeader()->setStretchLastSection(true);
            g->setEnabled(false);
            // A click or Space marks or unmarks the row.
            actOnRows(g, {.click = [this](int row, int) { gridClick(row); }});
        }
    }
    m_players = new MarkedRowsModel(headersOf(ImpPlayers), this);
    ui->GSpieler->setModel(m_players);
    ui->GSpieler->verticalHeader()->hide();
    ui->GSpieler->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->GSpieler->horizontalHeader()->setStretchLastSection(true);
    ui->GSpieler->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->GSpieler->setEnabled(false);
    // Model rows count from 0, while gridClick counts data rows from 1 as in the grids, where row
    // 0 is the header. The first player therefore arrives as row 1.
    actOnRows(ui->GSpieler, {.click = [this](int row, int) { gridClick(row + 1); }});

    ui->GE->setColumnCount(2);
    ui->GE->setRowCount(2);
    ui->GE->setCell(0, 0, QStringLiteral("Vereinnr."));
    ui->GE->setCell(1, 0, QStringLiteral("Verein"));
    ui->GE->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->GE->setEnabled(false);
    // The SR-Soll-Ist toggle reacts to the press, not the click; Space toggles as well.
    actOnRows(ui->GE, {.click = [this](int row, int) { gridClick(row); }, .onPress = true});

    ui->GS->setColumnCount(3);
    ui->GS->setRowCount(int(kPlanRowTitles.size()));
    ui->GS->setFixedCols(1);
    ui->GS->setCell(1, 0, QStringLiteral("Import-Datei"));
    ui->GS->setCell(2, 0, QStringLiteral("vorhandene Daten"));
    for (int r = 1; r < kPlanRowTitles.size(); ++r)
        ui->GS->setCell(0, r, kPlanRowTitles[r]);
    ui->GS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Wide enough for "vorhandene Daten" and a division's name on one line.
    for (int c : {1, 2})
        ui->GS->setColumnWidth(c, fontMetrics().horizontalAdvance(QStringLiteral("B-Junioren Staffel 10 (Nord)")) + 12);

    for (QLabel* l : {ui->lblKreise, ui->lblVereine, ui->lblVereine2, ui->lblSpieler, ui->lblSchiri, ui->lblPlatz, ui->lblAdressen,
                      ui->lblEinstellungen, ui->lblSpielplan, ui->lblRahmen, ui->lblSRSollIst, ui->lblSRSchulung})
        ApplyCaptionColorsToLabel(l);
    ui->PnlEinstell->hide();
    ui->BtnEinstellSpieler->hide();

    for (const ImportKindInfo& k : importKinds()) {
        // The button is found by its object name, so each name in the kind table must be that of a
        // button in the form. chooseKind later finds the kind by the same name.
        auto* b = findChild<QPushButton*>(QString::fromLatin1(k.button));
        b->setToolTip(QString::fromUtf8(k.hint));
        const QString name = QString::fromLatin1(k.button);
        connect(b, &QPushButton::clicked, this, [this, name] { chooseKind(name); });
    }
    connect(ui->btnEinstellungen, &QPushButton::clicked, this, &TfrmDatImport::btnEinstellungenClick);
    connect(ui->btnImport, &QPushButton::clicked, this, &TfrmDatImport::btnImportClick);
    connect(ui->btnAllesMarkieren, &QPushButton::clicked, this, &TfrmDatImport::btnAllesMarkierenClick);
    connect(ui->btnMarkierungLoeschen, &QPushButton::clicked, this, [this] {
        btnMarkierungLoeschenClick();
        // The keys back in the list whose marks went, not in the file list beside the command.
        const int page = currentPage();
        // Pages without a list also fall through to GSpieler here; the condition below leaves the
        // focus alone for them.
        QWidget* list = page == ImpRefereeEval ? static_cast<QWidget*>(ui->GE) : grid(page) ? static_cast<QWidget*>(grid(page)) : ui->GSpieler;
        if (page == ImpRefereeEval || page < kMasterPageCount)
            giveFocusBack(list);
    });
    connect(ui->btnVDateiLoeschen, &QPushButton::clicked, this, &TfrmDatImport::btnVDateiLoeschenClick);
    connect(ui->btnVDateiVerschieben, &QPushButton::clicked, this, &TfrmDatImport::btnVDateiVerschiebenClick);
    connect(ui->btnHilfe, &QPushButton::clicked, this, &TfrmDatImport::btnHilfeClick);
    connect(ui->btnBeenden, &QPushButton::clicked, this, &QDialog::reject);
    // A click on the entry that is already current does not fire currentTextChanged. This
    // connection lets such a click read the file again.
    connect(ui->FL1, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { selectFile(i->text()); });
    connect(ui->FL1, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        // readFileList and selectFile move the current entry themselves; without the flag each of
        // these moves could start another read.
        if (!m_filling && !name.isEmpty())
            selectFile(name);
    });
    onRadioItemChosen(ui->chkVAuswahl, this, [this](int item) {
        if (!m_filling)
            chooseFolder(item);
    });

    // Opening other windows.
    connect(ui->btnSpielerTest, &QPushButton::clicked, this, [this] {
        showModal(new TSpielertest(this), this);
        // The player check has just been open, so closing the dialog need not offer it again.
        m_playersImported = false;
    });
    connect(ui->btnDruckSpieler, &QPushButton::clicked, this, [this] { showModal(new TSpielerVerein(this), this); });
    connect(ui->btnSpielerMelde, &QPushButton::clicked, this, [this] {
        // Only players stored into the master data ask for the check on closing, not a return file.
        auto* lists = new TMeldeImport(this);
        connect(lists, &TMeldeImport::masterPlayersStored, this, [this] { m_playersImported = true; });
        showModal(lists, this);
    });
    ui->btnExportDatei->setEnabled(bool(windowOpeners().TfrmExportDateien));
    connect(ui->btnExportDatei, &QPushButton::clicked, this, [this] {
        if (windowOpeners().TfrmExportDateien)
            showModal(windowOpeners().TfrmExportDateien(this), this);
    });

    // Options page: written to the settings row at every change.
    onRadioItemChosen(ui->chkVAnschriften, this, [this](int item) {
        if (m_filling)
            return;
        applyAddressMode(item);
        Global().ImportAddressMode = item;
        SaveSettings();
    });
    const auto keep = [this](QCheckBox* box, bool GlobalContext::*field) {
        // clicked comes from the user's action and not from setChecked, so setting the boxes for
        // the opening state saves nothing and no m_filling test is needed. box and field are
        // captured by value because they are locals of keep, which the connection outlives.
        connect(box, &QCheckBox::clicked, this, [box, field] {
            Global().*field = box->isChecked();
            SaveSettings();
        });
    };
    keep(ui->chkVereinsname, &GlobalContext::ImportKeepClubNames);
    keep(ui->chkPlatzname, &GlobalContext::ImportKeepPitchNames);
    keep(ui->chkKreisname, &GlobalContext::ImportKeepDistrictNames);

    // Player selection.
    connect(ui->BtnEinstellSpieler, &QPushButton::clicked, this, [this] { ui->PnlEinstell->setVisible(!ui->PnlEinstell->isVisible()); });
    connect(ui->btnPnlSchliessen, &QPushButton::clicked, ui->PnlEinstell, &QWidget::hide);
    connect(ui->btnSpAnzeige, &QPushButton::clicked, this, &TfrmDatImport::btnSpAnzeigeClick);
    ui->cmbAltersklasse->addItems({QStringLiteral("beliebig"), QStringLiteral("Senioren"), QStringLiteral("A-Junioren"),
                                   QStringLiteral("B-Junioren"), QStringLiteral("C-Junioren"), QStringLiteral("D-Junioren"),
                                   QStringLiteral("E-Junioren"), QStringLiteral("F-Junioren"), QStringLiteral("G-Junioren")});
    connect(ui->cmbAltersklasse, &QComboBox::activated, this, [this] { applyAgeClass(); });
    connect(ui->edDatumVon, &OptionalDateEdit::dateChanged, this, [this](const QDate& d) {
        if (m_filling || !d.isValid())
            return;
        const QDate to = ui->edDatumBis->date();
        // A start after the end pulls the end along, and an empty end is filled too: start 1 May
        // with end 1 April becomes 1 May to 1 May. The flag keeps the other date's handler out
        // while its value is set.
        if (!to.isValid() || to < d) {
            m_filling = true;
            ui->edDatumBis->setDate(d);
            m_filling = false;
        }
        ui->edDatumBis->lineEdit()->setFocus();
    });
    connect(ui->edDatumBis, &OptionalDateEdit::dateChanged, this, [this](const QDate& d) {
        const QDate from = ui->edDatumVon->date();
        // The counterpart for the end date: one before the start is raised to the start. Without a
        // valid start there is nothing to compare with, and the end stays as entered.
        if (m_filling || !d.isValid() || !from.isValid() || d >= from)
            return;
        m_filling = true;
        ui->edDatumBis->setDate(from);
        m_filling = false;
    });
    connect(ui->edDatumVon->lineEdit(), &QLineEdit::returnPressed, this, [this] { ui->edDatumBis->lineEdit()->setFocus(); });
    connect(ui->edDatumBis->lineEdit(), &QLineEdit::returnPressed, this, [this] { ui->chkSpGeschlecht->setFocus(); });

    // Opening state.
    m_filling = true;
    setRadioItemIndex(ui->chkVAuswahl, 0);
    setRadioItemIndex(ui->chkSpGeschlecht, 0);
    ui->cmbAltersklasse->setCurrentIndex(0);
    ui->edDatumVon->setDate({});
    ui->edDatumBis->setDate({});
    // A stored mode other than 1 opens as item 0.
    setRadioItemIndex(ui->chkVAnschriften, Global().ImportAddressMode == 1 ? 1 : 0);
    ui->chkVereinsname->setChecked(Global().ImportKeepClubNames);
    ui->chkPlatzname->setChecked(Global().ImportKeepPitchNames);
    ui->chkKreisname->setChecked(Global().ImportKeepDistrictNames);
    m_filling = false;
    ui->lblBemerk->clear();
    ui->lblMark->clear();
    // Wide enough for the players page, where "Spielerauswahl" joins the row of buttons.
    ui->BtnEinstellSpieler->show();
    setMinimumSize(minimumSize().expandedTo(layout()->totalMinimumSize()));
    // Ends on the options page with no kind chosen. showPage hides the player button again, which
    // was shown only to be counted in the minimum size.
    btnEinstellungenClick();
}

TfrmDatImport::~TfrmDatImport()
{
    delete ui;
}

TStringAlignGrid* TfrmDatImport::grid(int page) const
{
    // Indexed by page number, so the order must match the page constants. The players' place holds
    // nullptr, and callers take a null grid on a master page as the sign to use m_players.
    const std::array<TStringAlignGrid*, kMasterPageCount> grids{ui->GKreise, ui->GVereine, ui->GVereine2, nullptr,
                                                                ui->GSchiri, ui->GPlatz, ui->GAdressen};
    return page >= 0 && page < kMasterPageCount ? grids[size_t(page)] : nullptr;
}

int TfrmDatImport::currentPage() const
{
    return ui->PC->currentIndex();
}

QString TfrmDatImport::shownFolder() const
{
    // With no item chosen the exchange folder is taken, as for item 0.
    return radioItemIndex(ui->chkVAuswahl) == 1 ? Global().ExchangeArchiveDir : Global().ExchangeDir;
}

QString TfrmDatImport::selectedFile() const
{
    const QListWidgetItem* i = ui->FL1->currentItem();
    // A list widget can keep a current item after its selection was cleared, so both are asked;
    // otherwise an entry no longer highlighted could be deleted or moved.
    return i && i->isSelected() ? i->text() : QString();
}

void TfrmDatImport::showPage(int page)
{
    // Page numbers double as tab indexes: currentPage returns what is set here, so the tabs' order
    // in the form and the page constants have to agree.
    ui->PC->setCurrentIndex(page);
    ui->BtnEinstellSpieler->setVisible(page == ImpPlayers);
    if (page != ImpPlayers)
        ui->PnlEinstell->hide();
}

// Takes the new total and not a difference. gridClick works it out from the old total, so code
// that changes many marks at once must set the number here as well, or the next click counts on
// from a wrong one.
void TfrmDatImport::setMarkCount(int page, int count)
{
    if (page == ImpRefereeEval) {
        m_marks[size_t(page)] = count;
        ui->lblMark->setText(refereeEvalMarkText(count));
        return;
    }
    m_marks[size_t(page)] = std::max(0, count);
    ui->lblMark->setText(importMarkText(page, m_marks[size_t(page)]));
}

// Relists the shown folder and ends with no file selected and m_file released; without a chosen
// kind the list stays empty. Since the selection goes, callers that still need the file's path
// take it before this call, as archiveAfterImport does.
void TfrmDatImport::readFileList()
{
    m_filling = true;
    ui->FL1->clear();
    if (m_kind)
        ui->FL1->addItems(listImportFiles(shownFolder(), extension(m_kind->kind)));
    ui->FL1->setCurrentRow(-1);
    ui->FL1->clearSelection();
    m_filling = false;
    m_file.reset();
}

void TfrmDatImport::clearPage(int page)
{
    if (page == ImpPlayers) {
        m_players->setRows({});
        ui->GSpieler->setEnabled(false);
    } else if (page == ImpRefereeEval) {
        ui->GE->unmarkAll();
        ui->GE->clearBelowHeader();
        ui->GE->setRowCount(2);
        ui->GE->setEnabled(false);
        m_evalRecords.clear();
    } else if (TStringAlignGrid* g = grid(page)) {
        g->unmarkAll();
        g->clearBelowHeader();
        g->setRowCount(2);
        g->setEnabled(false);
    }
    // Only the master pages have a place in m_records; the evaluation page keeps its pointers in
    // m_evalRecords, emptied above. m_marks has a place for both, so the count is reset in either
    // case.
    if (page < kMasterPageCount)
        m_records[size_t(page)].clear();
    m_marks[size_t(page)] = 0;
}

void TfrmDatImport::clearAllLists()
{
    for (int p = 0; p < kMasterPageCount; ++p)
        clearPage(p);
    clearPage(ImpRefereeEval);
    clearPlanSummary();
}

void TfrmDatImport::clearPlanSummary()
{
    for (int r = 1; r < kPlanRowTitles.size(); ++r) {
        ui->GS->setCell(1, r, QString());
        ui->GS->setCell(2, r, QString());
    }
    for (QLabel* l : {ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label9})
        l->clear();
    m_plan = {};
}

void TfrmDatImport::chooseKind(const QString& button)
{
    const ImportKindInfo* k = importKindOfButton(button);
    if (!k)
        return;
    // Without the RahmenIni table the choice is dropped before anything has changed, so the
    // previous kind, page and file list stay in place.
    if (k->page == ImpFramework && !db::tableExists(db::connection(Global().DivisionDataDir), QStringLiteral("RahmenIni")))
        return;
    m_kind = k;
    // Pages without a list of their own, such as the plan page, have the club list emptied
    // instead, which their files fill as well.
    clearPage(k->page < kMasterPageCount || k->page == ImpRefereeEval ? k->page : ImpClubs);
    ui->btnImport->setText(QString::fromUtf8(k->importCaption));
    ui->btnImport->setEnabled(true);
    ui->lblBemerk->clear();
    if (k->page < kMasterPageCount || k->page == ImpRefereeEval || k->page == ImpTraining)
        ui->lblMark->setText(QString::fromUtf8(k->markLine));
    else
        ui->lblMark->clear();
    if (k->page == ImpPlan) {
        // Plans and referee appointments share one page. This flag tells them apart from here on:
        // it selects the records counted, the loss warning and the import that the button starts.
        m_refereeAppointments = k->kind == ExchangeKind::SAS;
        ui->pnlPlan->setVisible(!m_refereeAppointments);
        ui->lblSpielplan->setText(m_refereeAppointments ? QStringLiteral("S c h i e d s r i c h t e r a n s e t z u n g e n")
                                                        : QStringLiteral("S p i e l p l a n"));
        clearPlanSummary();
        ui->lblPlanBemerk->clear();
    } else if (k->page == ImpFramework) {
        ui->lblRBezeichnung->clear();
        ui->lblRSpielzeit->clear();
    } else if (k->page == ImpRefereeEval) {
        ui->lblSpielzeit->clear();
    } else if (k->page == ImpTraining) {
        for (QLabel* l : {ui->lblSpielzeitSchul, ui->lblImportSchulung, ui->lblImportVerein, ui->lblImportSchiri})
            l->clear();
    }
    readFileList();
    ui->FL1->setEnabled(true);
    showPage(k->page);
}

void TfrmDatImport::btnEinstellungenClick()
{
    // The kind goes first, because readFileList then leaves the file list empty and selectFile
    // returns at once.
    m_kind = nullptr;
    readFileList();
    ui->btnImport->setEnabled(false);
    // The index is raised to 0 when no item is chosen.
    applyAddressMode(std::max(0, radioItemIndex(ui->chkVAnschriften)));
    showPage(ImpOptions);
}

void TfrmDatImport::applyAddressMode(int item)
{
    ui->lblAnschriftText->setText(addressModeText(item));
}

void TfrmDatImport::chooseFolder(int item)
{
    m_filling = true;
    setRadioItemIndex(ui->chkVAuswahl, item);
    m_filling = false;
    // The lists show a file of the folder being left, so they go before the other folder is
    // listed.
    clearAllLists();
    ui->GVereine->setEnabled(false);
    readFileList();
    // Moving leads from the exchange folder to the archive, so it is offered only while item 0,
    // the exchange folder, is shown.
    ui->btnVDateiVerschieben->setEnabled(item == 0);
}

void TfrmDatImport::fillGrid(int page, const std::vector<const ExchangeRecord*>& records)
{
    // Record r is shown in grid row r + 1; gridClick, markedRecords and markFlags rely on that
    // offset, so the list must not be sorted or filtered in the grid alone. page must be one with
    // a grid, as players go through fillPlayers. An empty list keeps one blank row below the
    // header.
    m_records[size_t(page)] = records;
    TStringAlignGrid* g = grid(page);
    // The former state is put back at the end instead of a plain true, so a caller that has
    // already stopped the painting keeps it stopped.
    const bool wasEnabled = g->updatesEnabled();
    g->setUpdatesEnabled(false);
    g->unmarkAll();
    g->clearBelowHeader();
    g->setRowCount(1 + std::max<int>(1, int(records.size())));
    for (int r = 0; r < int(records.size()); ++r) {
        const QStringList cells = shownCells(page, *records[size_t(r)]);
        for (int c = 0; c < cells.size(); ++c)
            g->setCell(c, r + 1, cells[c]);
    }
    g->resizeColumnsToContents();
    g->setUpdatesEnabled(wasEnabled);
}

void TfrmDatImport::fillPlayers()
{
    PlayerSelection sel;
    sel.gender = std::max(0, radioItemIndex(ui->chkSpGeschlecht));
    sel.from = ui->edDatumVon->date();
    sel.to = ui->edDatumBis->date();
    // The rows below are built in the order of this filtered list, so model row r and entry r are
    // the same player. setRows also drops earlier marks, which would no longer fit a new
    // selection.
    m_records[ImpPlayers] = FilterImportPlayers(*m_file, sel);
    MarkedRowsModel::Rows rows;
    rows.reserve(m_records[ImpPlayers].size());
    for (const ExchangeRecord* r : m_records[ImpPlayers])
        rows.push_back(shownCells(ImpPlayers, *r));
    m_players->setRows(std::move(rows));
    ui->GSpieler->resizeColumnsToContents();
}

void TfrmDatImport::selectFile(const QString& name)
{
    if (!m_kind || name.isEmpty())
        return;
    // Making the entry current would fire currentTextChanged and come back to this method; the
    // flag prevents the second read.
    m_filling = true;
    const auto found = ui->FL1->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        ui->FL1->setCurrentItem(found.first());
    m_filling = false;
    readSelectedFile();
}

std::vector<const ExchangeRecord*> TfrmDatImport::markedRecords(int page) const
{
    std::vector<const ExchangeRecord*> out;
    const auto& records = m_records[size_t(page)];
    if (page == ImpPlayers) {
        for (int r : m_players->markedRows())
            if (r < int(records.size()))
                out.push_back(records[size_t(r)]);
    } else if (TStringAlignGrid* g = grid(page)) {
        // Grid rows are one ahead of the records, model rows are not. The bounds test drops a
        // marked row that has no record behind it, such as the blank row of an empty list.
        for (int r : g->markedRows())
            if (r - 1 < int(records.size()))
                out.push_back(records[size_t(r - 1)]);
    }
    return out;
}

std::vector<const ExchangeRecord*> TfrmDatImport::markedClubRecords() const
{
    return markedRecords(ImpClubs);
}

std::vector<const ExchangeRecord*> TfrmDatImport::recordsOf(const QString& tag) const
{
    std::vector<const ExchangeRecord*> out;
    // The result points into m_file and keeps the file's order. It lasts until m_file is reset or
    // read anew, and m_file must be set before the call.
    for (const ExchangeRecord& r : m_file->records)
        if (r.tag == tag)
            out.push_back(&r);
    return out;
}

void TfrmDatImport::readSelectedFile()
{
    WaitCursor wait;
    const int page = m_kind->page;
    const QString name = selectedFile();
    // The old content goes before the new file is read, so an unreadable file leaves m_file empty
    // and btnImportClick has nothing to work on.
    m_file.reset();
    m_records[ImpClubs].clear();
    clearPage(ImpPlayers);
    if (page == ImpPlan)
        clearPlanSummary();
    // An earlier file may have turned the button off, for example appointments without a stored
    // plan; each new read starts with it on.
    ui->btnImport->setEnabled(true);
    try {
        m_file = readExchangeFile(QDir(shownFolder()).filePath(name));
    } catch (const ExchangeFileError& e) {
        dialogs().error(e.text(), e.title());
        clearAllLists();
        ui->lblBemerk->clear();
        ui->btnImport->setEnabled(false);
        return;
    }
    ui->lblBemerk->setText(m_file->title);
    const auto clubList = [&] {
        fillGrid(ImpClubs, recordsOf(QStringLiteral("V")));
    };
    try {
        if (page < kMasterPageCount) {
            setMarkCount(page, 0);
            // The clubs are loaded beside the page's own records because btnImportClick hands
            // their records and marks to the import as well. The club page fills the same list
            // itself below.
            if (page != ImpDistricts && page != ImpClubs)
                clubList();
            if (page == ImpPlayers) {
                ui->GSpieler->setUpdatesEnabled(false);
                fillPlayers();
                ui->GSpieler->setUpdatesEnabled(true);
                ui->GSpieler->setEnabled(true);
            } else {
                fillGrid(page, recordsOf(importTag(page)));
                grid(page)->setEnabled(true);
            }
            // Works on the current page, which chooseKind has set to the page of m_kind, and
            // leaves the list unmarked with its mark line at zero.
            btnMarkierungLoeschenClick();
        } else if (page == ImpPlan)
            fillPlanPage();
        else if (page == ImpFramework)
            fillFrameworkPage();
        else if (page == ImpRefereeEval)
            fillRefereeEvalPage();
        else if (page == ImpTraining)
            fillTrainingPage();
    } catch (const db::DbError& e) {
        dialogs().error(e.message(), QStringLiteral("Importdatei lesen"));
        ui->btnImport->setEnabled(false);
    }
}

void TfrmDatImport::fillPlanPage()
{
    const ExchangeContent& f = *m_file;
    const ExchangeRecord* pid = f.first(QStringLiteral("PID"));
    const qint64 matches = f.count(m_refereeAppointments ? QStringLiteral("ANS") : QStringLiteral("SPLAN"));
    ui->GS->setCell(1, 8, QString::number(matches));
    // A file without a PID record leaves these three empty; its column in the summary then shows
    // nothing but the number of matches.
    const QString season = pid ? pid->field(5) : QString(), code = pid ? pid->field(27) : QString(), name = pid ? pid->field(1) : QString();
    if (pid) {
        ui->GS->setCell(1, 1, season);
        ui->GS->setCell(1, 2, code);
        ui->GS->setCell(1, 3, name);
        ui->Label2->setText(season);
        ui->Label3->setText(code);
        ui->Label4->setText(name);
        const QString type = pid->field(7);
        // For other types rows 4 and 5 stay blank, as clearPlanSummary left them before the file
        // was read.
        if (type == QLatin1String("S") || type == QLatin1String("P")) {
            ui->GS->setCell(1, 4, planTypeText(type));
            ui->GS->setCell(1, 5, leagueTypeText(type, pid->field(8), ui->GS->cell(1, 5)));
        }
        ui->GS->setCell(1, 6, pid->field(2));
        ui->GS->setCell(1, 7, pid->field(3));
    }
    // The exports write one text as title and description: shown once, in the description line.
    ui->lblPlanBemerk->setText(f.description == f.title ? QString() : f.description);
    m_plan = findStoredPlan(season, code);
    if (m_plan.found) {
        ui->Label5->setText(QStringLiteral("ist in Ihren Daten bereits vorhanden."));
        ui->Label9->setText(QStringLiteral("Mit \"Spielplan importieren\" wird der vorhandene Spielplan ersetzt!\n\r"
                                           "Bereits vorhandene Spielplan-Daten werden gelöscht!"));
        const QStringList stored{m_plan.season, m_plan.code, m_plan.name, planTypeText(m_plan.planType),
                                 leagueTypeText(m_plan.planType, m_plan.leagueType), QString::number(m_plan.clubs),
                                 QString::number(m_plan.matchDays), QString::number(m_plan.matches)};
        // Entry r goes to row r + 1, so the list above must keep the order of kPlanRowTitles:
        // season, code, name, plan type, league type, clubs, match days, matches.
        for (int r = 0; r < stored.size(); ++r)
            ui->GS->setCell(2, r + 1, stored[r]);
        // The warning informs but does not block: the import button stays on and the user decides.
        if (const QString warn = lossWarning(f, m_plan, m_refereeAppointments); !warn.isEmpty())
            dialogs().error(warn, QStringLiteral("Spielplan importieren"));
    } else if (m_refereeAppointments) {
        // Appointments need a stored plan to belong to. Without one the button goes off and the
        // lists are not filled, while an unknown fixture plan is simply treated as new.
        dialogs().error(missingPlanText(name, season, code), QStringLiteral("Schiedsrichteransetzungen importieren"));
        ui->btnImport->setEnabled(false);
        return;
    } else {
        ui->Label5->setText(QStringLiteral("ist in Ihren Daten nicht vorhanden."));
        ui->Label9->setText(QStringLiteral("Mit \"Spielplan importieren\" wird der Spielplan Ihren Daten hinzugefügt!"));
    }
    // These lists lie on other pages but are filled here from the same file. The pitches are left
    // out for appointments.
    fillGrid(ImpClubs, recordsOf(QStringLiteral("V")));
    fillGrid(ImpDistricts, recordsOf(QStringLiteral("K")));
    fillGrid(ImpReferees, recordsOf(QStringLiteral("SR")));
    if (!m_refereeAppointments)
        fillGrid(ImpPitches, recordsOf(QStringLiteral("P")));
}

void TfrmDatImport::fillFrameworkPage()
{
    const ExchangeRecord* ini = m_file->first(QStringLiteral("INI"));
    const QString name = ini ? ini->field(1) : QString(), season = ini ? ini->field(2) : QString();
    ui->lblRBezeichnung->setText(name);
    ui->lblRSpielzeit->setText(season);
    if (const QString warn = frameworkPlanWarning(name, season); !warn.isEmpty())
        dialogs().warning(warn, QStringLiteral("Rahmenterminplan importieren"));
}

void TfrmDatImport::fillRefereeEvalPage()
{
    setMarkCount(ImpRefereeEval, 0);
    // Runs parallel to the grid: record r is shown in row r + 1. gridClick and
    // btnAllesMarkierenClick take the number of usable rows from here, since an empty grid still
    // has its blank row.
    m_evalRecords = recordsOf(QStringLiteral("SSI"));
    fillGrid(ImpClubs, recordsOf(QStringLiteral("V")));
    fillGrid(ImpDistricts, recordsOf(QStringLiteral("K")));
    TStringAlignGrid* g = ui->GE;
    g->unmarkAll();
    g->clearBelowHeader();
    g->setRowCount(1 + std::max<int>(1, int(m_evalRecords.size())));
    for (int r = 0; r < int(m_evalRecords.size()); ++r) {
        g->setCell(0, r + 1, m_evalRecords[size_t(r)]->field(1));
        g->setCell(1, r + 1, m_evalRecords[size_t(r)]->field(2));
    }
    g->resizeColumnsToContents();
    g->setEnabled(true);
    ui->lblSpielzeit->setText(fieldOfLastRecord(*m_file, 3));
    ui->lblMark->setText(QStringLiteral("keine Vereine markiert"));
}

void TfrmDatImport::fillTrainingPage()
{
    const ExchangeContent& f = *m_file;
    const int trainings = f.count(QStringLiteral("SSU"));
    ui->lblSpielzeitSchul->setText(fieldOfLastRecord(f, 5));
    // Nothing can be marked on this page, as gridClick and the mark buttons return without effect;
    // the line gives the number of SSU records in the file instead.
    ui->lblMark->setText(QString::number(trainings) + QStringLiteral(" Datensätze zu importieren"));
    ui->lblImportSchulung->setText(QString::number(trainings) + QStringLiteral(" Schulungs-Datensätze"));
    ui->lblImportVerein->setText(QString::number(f.count(QStringLiteral("V"))) + QStringLiteral(" Vereine"));
    ui->lblImportSchiri->setText(QString::number(f.count(QStringLiteral("SR"))) + QStringLiteral(" Schiedsrichter"));
    fillGrid(ImpReferees, recordsOf(QStringLiteral("SR")));
    fillGrid(ImpClubs, recordsOf(QStringLiteral("V")));
    fillGrid(ImpDistricts, recordsOf(QStringLiteral("K")));
}

void TfrmDatImport::gridClick(int row)
{
    const int page = currentPage();
    if (row < 1)
        return;
    if (page == ImpRefereeEval) {
        // The blank row of an empty list has no record and a record may lack its number; neither
        // can be marked, so the count stays in step with the list.
        if (row > int(m_evalRecords.size()) || ui->GE->cell(0, row).isEmpty())
            return;
        const bool mark = !ui->GE->isRowMarked(row);
        ui->GE->setRowMarked(row, mark);
        setMarkCount(page, m_marks[size_t(page)] + (mark ? 1 : -1));
        return;
    }
    if (page >= kMasterPageCount || row > int(m_records[size_t(page)].size()))
        return;
    // On the players page grid(page) is null, and toggleRowMark then uses the model with row - 1.
    // The count follows by one: from 4 to 5, or to 3 when the mark went.
    const bool mark = toggleRowMark(grid(page), m_players, row);
    setMarkCount(page, m_marks[size_t(page)] + (mark ? 1 : -1));
}

void TfrmDatImport::btnAllesMarkierenClick()
{
    const int page = currentPage();
    if (page == ImpRefereeEval) {
        if (m_evalRecords.empty() || ui->GE->cell(0, 1).isEmpty())
            return;
        // Goes by the records and not by the grid's rows, so the number of marks equals the count
        // set below.
        for (int r = 1; r <= int(m_evalRecords.size()); ++r)
            ui->GE->setRowMarked(r, true);
        setMarkCount(page, int(m_evalRecords.size()));
        return;
    }
    if (page >= kMasterPageCount)
        return;
    const auto& records = m_records[size_t(page)];
    // An empty key field in the first record is taken to mean a list without usable rows, and
    // nothing is marked.
    if (records.empty() || records.front()->field(importKeyField(page)).isEmpty())
        return;
    if (TStringAlignGrid* g = grid(page))
        g->markAll();
    else
        m_players->setAllMarked(true);
    setMarkCount(page, int(records.size()));
}

void TfrmDatImport::btnMarkierungLoeschenClick()
{
    const int page = currentPage();
    if (page == ImpRefereeEval) {
        ui->GE->unmarkAll();
        m_marks[size_t(page)] = 0;
        ui->lblMark->setText(QStringLiteral("keine Vereine markiert"));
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

void TfrmDatImport::btnVDateiLoeschenClick()
{
    const QString name = selectedFile();
    if (name.isEmpty()) {
        dialogs().warning(QStringLiteral("Markieren Sie eine Importdatei !"), QStringLiteral("Importdatei löschen"));
        return;
    }
    QFile::remove(QDir(shownFolder()).filePath(name));
    // Listing the folder anew also drops the content read from the file. The lists of a master
    // page and the plan summary are emptied next, because they described that file.
    readFileList();
    const int page = currentPage();
    if (page < kMasterPageCount)
        clearPage(page);
    clearPlanSummary();
    for (QLabel* l : {ui->lblBemerk, ui->lblPlanBemerk, ui->lblMark, ui->lblRBezeichnung, ui->lblRSpielzeit})
        l->clear();
}

void TfrmDatImport::btnVDateiVerschiebenClick()
{
    const QString title = QStringLiteral("Importdatei in Archiv verschieben");
    const QString name = selectedFile();
    if (name.isEmpty()) {
        dialogs().warning(QStringLiteral("Markieren Sie eine Importdatei !"), title);
        return;
    }
    if (!m_kind)
        return;
    const QString archive = Global().ExchangeArchiveDir;
    // mkpath also succeeds when the folder is already there, so no test comes first.
    QDir().mkpath(archive);
    const QString newName = importArchiveName(archive, name, extension(m_kind->kind));
    QString why;
    // The source is the exchange folder whatever the folder choice says; chooseFolder turns this
    // button off while the archive is shown.
    if (!moveImportFile(QDir(Global().ExchangeDir).filePath(name), QDir(archive).filePath(newName), &why)) {
        dialogs().error(moveFailedText(why), title);
        return;
    }
    readFileList();
    clearPage(ImpClubs);
    dialogs().information(importMovedText(newName, archive), QStringLiteral("Importdatei verschieben"));
}

void TfrmDatImport::applyAgeClass()
{
    const auto [from, to] = importAgeClassDates(ui->cmbAltersklasse->currentIndex(), Global().CurrentSeason);
    // Both dates belong together. Without the flag, setting the first would have its handler
    // correct the second from its old value and move the focus.
    m_filling = true;
    ui->edDatumVon->setDate(from);
    ui->edDatumBis->setDate(to);
    m_filling = false;
}

void TfrmDatImport::btnSpAnzeigeClick()
{
    ui->PnlEinstell->hide();
    if (selectedFile().isEmpty()) {
        dialogs().warning(QStringLiteral("Wählen Sie eine Importdatei !"), QStringLiteral("Spielerauswahl"));
        return;
    }
    // The file is read again in full, since fillPlayers takes the gender and dates from the panel
    // while it builds the list. Marks set before are lost with the old list.
    readSelectedFile();
}

std::vector<bool> TfrmDatImport::markFlags(int page) const
{
    // Flag i belongs to record i of the page, so the result has the length of the record list even
    // with no marks. Grid rows 1 and 3 marked among four records give true, false, true, false.
    std::vector<bool> out(m_records[size_t(page)].size(), false);
    if (page == ImpPlayers) {
        for (int r : m_players->markedRows())
            if (r < int(out.size()))
                out[size_t(r)] = true;
    } else if (TStringAlignGrid* g = grid(page)) {
        for (int r : g->markedRows())
            if (r - 1 < int(out.size()))
                out[size_t(r - 1)] = true;
    }
    return out;
}

void TfrmDatImport::btnImportClick()
{
    // Both are needed: the name for moving the file afterwards, the content for the import itself.
    if (selectedFile().isEmpty() || !m_file)
        return;
    const int page = currentPage();
    switch (page) {
    case ImpPlan:
        m_refereeAppointments ? importAppointments() : importPlan();
        return;
    case ImpFramework:
        importFrameworkPlan();
        return;
    case ImpRefereeEval:
        importRefereeFigures();
        return;
    case ImpTraining:
        importTraining();
        return;
    default:
        break;
    }
    const ImportPageTexts& texts = importPageTexts(page);
    const QString title = QString::fromUtf8(texts.title);
    const std::vector<const ExchangeRecord*> marked = markedRecords(page);
    const std::vector<bool> clubMarks = markFlags(ImpClubs);
    const bool nothing = page == ImpClubs ? std::find(clubMarks.begin(), clubMarks.end(), true) == clubMarks.end() : marked.empty();
    const bool absences = m_file->count(QStringLiteral("SRA")) > 0;
    // With nothing marked no page records will be written, so -1 is passed in place of the page.
    // Absences are stored even then, which is why they are handed over separately.
    if (const QStringList locked = lockedCategories(nothing ? -1 : page, Global().LockedMasterPages, absences); !locked.isEmpty()) {
        dialogs().error(lockedText(locked), title);
        return;
    }
    ImportAccount account;
    if (nothing) {
        // The warning does not end the import: the unit below still runs, because importInOneUnit
        // also stores the absences of the file.
        dialogs().warning(QString::fromUtf8(texts.noMarks), title);
        if (page == ImpPitches)
            clearPage(page);
    }
    // A long list shows its progress; "Abbrechen" rolls the whole unit back.
    QProgressDialog progress(this);
    progress.setWindowTitle(title);
    progress.setCancelButtonText(QStringLiteral("Abbrechen"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(500);
    progress.setMinimumWidth(380);
    // With these left on, reaching the maximum would reset and hide the dialog before the unit is
    // finished.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    const QString label = QString::fromUtf8(texts.progress);
    const auto showProgress = [&](int done, int total) {
        // The maximum is kept at 1 or more, since a range from 0 to 0 would show a busy bar
        // instead of progress.
        progress.setMaximum(std::max(total, 1));
        progress.setLabelText(QStringLiteral("%1\n\n%2 von %3").arg(label, QLocale().toString(done), QLocale().toString(total)));
        // For a modal dialog setValue also processes events, so a click on "Abbrechen" has arrived
        // when wasCanceled is asked on the next line. The returned false tells the import to stop.
        progress.setValue(done);
        return !progress.wasCanceled();
    };
    // marked and the club records point into m_file, so the content has to stay loaded until the
    // unit is through; it is released only afterwards.
    if (!importInOneUnit(*m_file, title, account, MasterAndDivisionUnit::Side::Master, [&](MasterImport& import, const ImportUnit&) {
            if (nothing)
                return;
            import.setProgress(showProgress);
            import.importPage(page, marked, clubRecords(), clubMarks);
        }))
        return;
    progress.close();
    // Taken while the entry is still selected; readFileList below clears the selection.
    const QString path = QDir(shownFolder()).filePath(selectedFile());
    m_file.reset();
    // Without marks the file stays in its folder and is merely listed again, so its records can
    // still be imported later.
    if (nothing) {
        readFileList();
        return;
    }
    QString failure;
    const QString archive = Global().ExchangeArchiveDir;
    const QString newName = archiveImportedFile(path, false, &failure);
    if (!newName.isEmpty() && page == ImpPlayers)
        m_playersImported = true;
    readFileList();
    clearPage(page);
    clearPage(ImpClubs);
    ui->lblBemerk->clear();
    ui->lblMark->setText(QString::fromUtf8(m_kind->markLine));
    dialogs().information(importedMessage(page, newName, archive, failure, account), title);
}

bool TfrmDatImport::importInOneUnit(const ExchangeContent& file, const QString& title, ImportAccount& account,
                                    MasterAndDivisionUnit::Side side, const std::function<void(MasterImport&, const ImportUnit&)>& import)
{
    WaitCursor wait;
    try {
        MasterAndDivisionUnit unit(side);
        // One connection serves both databases: side decides which is the main one, and the other
        // is reached through its schema name. The side that is the main one gets an empty schema.
        const ImportUnit on = side == MasterAndDivisionUnit::Side::Master
                                  ? ImportUnit{unit.db(), {}, MasterAndDivisionUnit::divisionSchema()}
                                  : ImportUnit{unit.db(), MasterAndDivisionUnit::masterSchema(), {}};
        // Set up before anything is imported and completed after the absences, so both the
        // callback's rows and the absences fall in between.
        const ImportedRows written(on.db, on.masterSchema, on.divisionSchema);
        MasterImport master(on, file, ImportOptions::fromSettings(), account);
        import(master, on);
        // Runs whatever the callback did, even when it returned at once because nothing was
        // marked.
        master.ImportAbsences();
        // Rows of another installation are stored whole, as every store leaves its rows; the
        // next preparation still repairs both databases once (rows left without a name).
        written.complete();
        // Both repair marks are set before the commit, so they are stored together with the rows
        // or not at all.
        MarkForRepair(unit.db());
        MarkForRepair(unit.db(), side == MasterAndDivisionUnit::Side::Master ? MasterAndDivisionUnit::divisionSchema()
                                                                             : MasterAndDivisionUnit::masterSchema());
        // An exception from a step above skips the commit, and the handlers then report that
        // nothing was imported. Cancelling takes the same way as ImportCancelled.
        unit.commit();
    } catch (const ImportCancelled& e) {
        dialogs().information(e.text() + QStringLiteral("\n\nEs wurde nichts importiert."), title);
        return false;
    } catch (const ImportError& e) {
        dialogs().error(e.text() + QStringLiteral("\n\nEs wurde nichts importiert."), title);
        return false;
    } catch (const db::DbError& e) {
        dialogs().error(e.message() + QStringLiteral("\n\nEs wurde nichts importiert."), title);
        return false;
    }
    return true;
}

QString TfrmDatImport::archiveImportedFile(const QString& path, bool fromArchive, QString* failure)
{
    // A file read from the archive folder stays where it is unless fromArchive is set. An empty
    // result thus has two meanings: with *failure untouched nothing was to be moved, otherwise it
    // holds the reason why the move failed.
    if (radioItemIndex(ui->chkVAuswahl) != 0 && !fromArchive)
        return {};
    const QString archive = Global().ExchangeArchiveDir;
    QDir().mkpath(archive);
    const QString newName = numberedArchiveName(archive, baseWord(m_kind->kind), extension(m_kind->kind));
    QString why;
    if (!moveImportFile(path, QDir(archive).filePath(newName), &why)) {
        *failure = moveFailedText(why);
        return {};
    }
    return newName;
}

QString TfrmDatImport::archiveAfterImport(bool fromArchive, QString* failure)
{
    // The order matters: the path needs the selection, which readFileList clears, and the folder
    // is listed only after the move, so that the moved file is gone from the list.
    const QString path = QDir(shownFolder()).filePath(selectedFile());
    m_file.reset();
    const QString newName = archiveImportedFile(path, fromArchive, failure);
    readFileList();
    return newName;
}

void TfrmDatImport::afterImport()
{
    const int page = currentPage();
    readFileList();
    // The evaluation page lies outside the master pages and needs its own test. The club list goes
    // in any case, because the other kinds fill it too.
    if (page < kMasterPageCount)
        clearPage(page);
    if (page == ImpRefereeEval)
        clearPage(page);
    clearPage(ImpClubs);
}

void TfrmDatImport::btnHilfeClick()
{
    ShowHelpTopic(currentPage() == ImpOptions ? 1090 : 1100);
}

void TfrmDatImport::done(int r)
{
    // Accepting, rejecting and closing the window all pass through done, so the clean-up and the
    // question below are not tied to one button.
    DeleteFilesByMask(Global().ExchangeDir, QStringLiteral("*.epx"));
    if (m_playersImported) {
        // Reset before the question, so the check is offered once whatever the answer is.
        m_playersImported = false;
        if (dialogs().question(playersImportedQuestion(), true, QStringLiteral("Spielerdaten überprüfen")))
            showModal(new TSpielertest(this), this);
    }
    QDialog::done(r);
}

} // namespace vnx::ui
