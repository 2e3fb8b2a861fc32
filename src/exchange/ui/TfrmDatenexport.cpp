#include "exchange/ui/TfrmDatenexport.h"

#include "ui_TfrmDatenexport.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ui/MarkedRowsModel.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/WaitCursor.h"

#include <QDate>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

namespace vnx::ui {

using namespace vnx::exchange;

namespace {

const char* const kTitle = "Datenexport";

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

void setHeader(TStringAlignGrid* g, const QStringList& titles, const QList<int>& hidden)
{
    g->setColumnCount(int(titles.size()));
    for (int c = 0; c < titles.size(); ++c)
        g->setCell(c, 0, titles[c]);
    for (int c : hidden)
        g->setColumnHidden(c, true);
}

} // namespace

TfrmDatenexport::TfrmDatenexport(QWidget* parent) : QDialog(parent), ui(new Ui::TfrmDatenexport)
{
    ui->setupUi(this);
    setWindowTitle(QString::fromLatin1(kTitle));
    setHeader(ui->GKreise, {QStringLiteral("Nummer"), QStringLiteral("Kreis")}, {});
    setHeader(ui->GVereine, {QStringLiteral("Nummer"), QString(), QStringLiteral("Verein")}, {1});
    setHeader(ui->GVereine2, {QString(), QString(), QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("Ort"), QStringLiteral("Verein")}, {0, 1});
    m_players = new MarkedRowsModel({QStringLiteral("Passnr."), QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("Geb.-Dat."), QString(), QStringLiteral("Verein")}, this);
    ui->GSpieler->setModel(m_players);
    ui->GSpieler->setColumnHidden(4, true);
    ui->GSpieler->verticalHeader()->hide();
    ui->GSpieler->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->GSpieler->horizontalHeader()->setStretchLastSection(true);
    ui->GSpieler->verticalHeader()->setResizeContentsPrecision(100); // column widths from the first rows, not all
    connect(ui->GSpieler, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { gridClick(i.row() + 1); });
    setHeader(ui->GSchiri, {QStringLiteral("Nummer"), QString(), QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("Verein"), QString(), QString(), QString(), QString(), QString()},
              {1, 5, 6, 7, 8, 9});
    setHeader(ui->GPlatz, {QStringLiteral("Nummer"), QString(), QStringLiteral("Bezeichnung"), QStringLiteral("Verein")}, {1});
    setHeader(ui->GAdressen, {QString(), QString(), QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("Ort"), QStringLiteral("Verein")}, {0, 1});
    setHeader(ui->G, {QString(), QStringLiteral("Verein"), QStringLiteral("Name")}, {});

    for (QLabel* l : {ui->lblKreise, ui->lblVereine, ui->lblVereine2, ui->lblSpieler, ui->lblSchiri, ui->lblPlatz, ui->lblAdressen, ui->lblKopfEMail})
        ApplyCaptionColorsToLabel(l);

    for (int p = 0; p < kMasterPageCount; ++p)
        if (grid(p))
            connect(grid(p), &QTableWidget::cellClicked, this, [this](int row, int) { gridClick(row); });
    const std::array<QPushButton*, kMasterPageCount> pageButtons{ui->btnKreise, ui->btnVereine, ui->btnWeitereAdressen, ui->btnSpieler,
                                                                 ui->btnSchiri, ui->btnPlatz, ui->btnAdressen};
    for (int p = 0; p < kMasterPageCount; ++p)
        connect(pageButtons[size_t(p)], &QPushButton::clicked, this, [this, p] { openPage(p); });
    connect(ui->btnAllesmarkieren, &QPushButton::clicked, this, &TfrmDatenexport::btnAllesmarkierenClick);
    connect(ui->btnMarkierungLoeschen, &QPushButton::clicked, this, &TfrmDatenexport::btnMarkierungLoeschenClick);
    connect(ui->btnExport, &QPushButton::clicked, this, &TfrmDatenexport::btnExportClick);
    connect(ui->btnHilfe, &QPushButton::clicked, this, &TfrmDatenexport::btnHilfeClick);
    connect(ui->btnBeenden, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnSpielerAnzeigen, &QPushButton::clicked, this, &TfrmDatenexport::btnSpielerAnzeigenClick);
    connect(ui->btnMailSchliessen, &QPushButton::clicked, ui->pnlEMail, &QWidget::hide);
    connect(ui->edBemerk, &QLineEdit::textChanged, ui->edBemerk, &QWidget::setToolTip);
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
    connect(ui->G, &QTableWidget::cellClicked, this, [this](int row, int) { addressBookClick(row); });
    ui->G->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    ui->G->horizontalHeader()->viewport()->installEventFilter(this);
    RepairAddressClubs();
    fillAddressBook();

    m_filling = true;
    setChoices(ui->cmbVKreis, DistrictChoices());
    m_filling = false;
    openPage(PageDistricts);
}

TfrmDatenexport::~TfrmDatenexport()
{
    delete ui;
}

void TfrmDatenexport::done(int r)
{
    deleteExchangePayloads();
    QDialog::done(r);
}

bool TfrmDatenexport::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->G->horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        addressBookHeaderPress(static_cast<QMouseEvent*>(event)->position().toPoint().x());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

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

void TfrmDatenexport::setMarkCount(int page, int count)
{
    m_marks[size_t(page)] = std::max(0, count);
    ui->lblMark->setText(markText(page, m_marks[size_t(page)]));
}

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
        RepairPage(page);
        if (page == PagePlayers)
            fillPlayerChoices();
        else if (page == PageReferees) {
            m_filling = true;
            setChoices(ui->cmbSchiriKreis, DistrictChoices());
            m_filling = false;
            fillRefereeClubs();
            fillList(page);
        } else
            fillList(page);
    } catch (const db::DbError& e) {
        m_filling = false;
        dialogs().error(e.message(), QString::fromLatin1(kTitle));
    }
    ui->PC->setCurrentIndex(page);
}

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
        f.gender = std::max(0, radioItemIndex(ui->chkGeschlecht));
        f.useBirthDates = ui->chkGebDat->isChecked();
        f.from = ui->edDatumVon->date();
        f.to = ui->edDatumBis->date().isValid() ? ui->edDatumBis->date() : f.from;
        f.planId = ui->cmbStaffel->Actual().toInt();
        f.clubSlot = ui->cmbVereine->Actual().toInt();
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
        g->setRowCount(1 + std::max<int>(1, count));
        for (int r = 0; r < count; ++r)
            for (int c = 0; c < rows[size_t(r)].size(); ++c)
                g->setCell(c, r + 1, rows[size_t(r)][c]);
        g->resizeColumnsToContents();
        g->setUpdatesEnabled(wasEnabled);
    } else {
        m_players->setRows(std::move(rows));
        ui->GSpieler->resizeColumnsToContents();
    }
    m_rows[size_t(page)] = count;
    ui->lblAnzahl->setText(listedText(page, count));
    if (page == PageReferees || page == PagePlayers)
        ui->lblMark->setText(markText(page, 0));
}

void TfrmDatenexport::gridClick(int row)
{
    const int page = currentPage();
    if (page >= kMasterPageCount || row < 1 || row > m_rows[size_t(page)])
        return;
    const bool mark = toggleRowMark(grid(page), m_players, row);
    setMarkCount(page, m_marks[size_t(page)] + (mark ? 1 : -1));
}

void TfrmDatenexport::btnAllesmarkierenClick()
{
    const int page = currentPage();
    if (page >= kMasterPageCount)
        return;
    TStringAlignGrid* g = grid(page);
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

void TfrmDatenexport::btnMarkierungLoeschenClick()
{
    const int page = currentPage();
    if (page >= kMasterPageCount)
        return;
    if (TStringAlignGrid* g = grid(page))
        g->unmarkAll();
    else
        m_players->setAllMarked(false);
    setMarkCount(page, 0);
}

void TfrmDatenexport::clearList(int page)
{
    if (TStringAlignGrid* g = grid(page)) {
        g->unmarkAll();
        g->clearBelowHeader();
    } else
        m_players->setRows({});
    m_rows[size_t(page)] = 0;
}

void TfrmDatenexport::exportTail()
{
    btnMarkierungLoeschenClick();
    ui->lblExportText->setText(ui->edBemerk->text());
    ui->lblExportText->setToolTip(ui->edBemerk->text());
}

void TfrmDatenexport::btnExportClick()
{
    const int page = currentPage();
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
    const ExportResult result = writeExchangeFile({info.kind, ui->edDateiname->text(), ui->edBemerk->text(), m_form},
                                                  [&](MasterRecordWriter& w) { WriteMasterKind(info.kind, w, rows); }, &archive);
    if (result != ExportResult::Written)
        return; // refused or failed: the marks stay
    m_lastExport = archive;
    dialogs().information(exportedMessage(QString::fromUtf8(info.successText), archive), kindTitle);
    ui->edDateiname->setText(proposeExportName(info.kind));
    exportTail();
}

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
    if (plan > 0)
        setChoices(ui->cmbVereine, ClubsOfPlan(plan));
    else
        ui->cmbVereine->clear();
    m_filling = false;
}

void TfrmDatenexport::updatePlayerSource()
{
    const bool registration = radioItemIndex(ui->chkSpielerAuswahl) == 1;
    ui->grpMeldeliste->setEnabled(registration);
    ui->cmbSpielerVerein->setEnabled(!registration);
    ui->chkGeschlecht->setEnabled(!registration);
}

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
}

void TfrmDatenexport::fillAddressBook()
{
    const std::vector<AddressBookEntry> book = AddressBook();
    TStringAlignGrid* g = ui->G;
    g->clearBelowHeader();
    g->setRowCount(1 + std::max<int>(1, int(book.size())));
    for (int r = 0; r < int(book.size()); ++r) {
        g->setCell(0, r + 1, book[size_t(r)].email);
        g->setCell(1, r + 1, book[size_t(r)].club);
        g->setCell(2, r + 1, book[size_t(r)].name);
    }
    g->setColumnHidden(0, true);
}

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

void TfrmDatenexport::addressBookHeaderPress(int x)
{
    ui->G->sortColumn(x < 140 ? 1 : 2, true);
}

} // namespace vnx::ui
