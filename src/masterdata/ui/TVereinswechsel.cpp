/*
 * Lists recorded player transfers and lets the user correct, delete and print them. A season
 * choice narrows the player and club filters; loadList then reads the matching rows into m_rows
 * and the grid. The highlighted row goes through fillEditGroup into the edit fields, and m_current
 * remembers it for saving, copying and deleting. Season, club and delete actions end in a full
 * reload, whereas a date change updates its row in place. m_filling is set while code fills the
 * season filter or the edit fields, so that the handlers do not take this for user input.
 */
#include "masterdata/ui/TVereinswechsel.h"

#include "core/Global.h"
#include "core/ui/TVLComboBox.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/ui/AfterEdit.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/ListSearch.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/RowKeys.h"
#include "ui_TVereinswechsel.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>

namespace vnx::ui {

namespace {

const QString kAll = QStringLiteral("alle");
const QString kAllKey = QStringLiteral("-1");

// The box and its valueList are filled in step, so a position in one belongs to the same position
// in the other. Clubs with the keys 17 and 23 give the keys -1, 17, 23.
void fillChoice(TVLComboBox* c, const std::vector<std::pair<QString, QString>>& entries)
{
    const QSignalBlocker block(c);
    c->clear();
    c->valueList().clear();
    c->addItem(kAll);
    c->valueList() << kAllKey;
    for (const auto& [key, text] : entries) {
        c->addItem(text);
        c->valueList() << key;
    }
    c->setCurrentIndex(0);
}

// Gives an empty string when nothing restricts the list: index 0 is "alle", and -1 means no
// selection. With the keys -1, 17, 23 an index of 2 gives 23.
QString chosenKey(TVLComboBox* c)
{
    const int i = c->currentIndex();
    if (i <= 0 || i >= c->valueList().size())
        return {};
    return c->valueList().at(i);
}

// Selects the entry of a key; a key the choice does not hold is added as its own entry, so a
// stored value stays visible and is never replaced by one the user did not choose.
void selectKey(TVLComboBox* c, const std::vector<std::pair<QString, QString>>& base, const QString& key, const QString& text)
{
    const QSignalBlocker block(c);
    c->clear();
    c->valueList().clear();
    bool found = false;
    for (const auto& [k, t] : base) {
        c->addItem(t);
        c->valueList() << k;
        // Case is ignored, so a stored "ab1" finds the entry "AB1" and no second entry is added.
        found |= k.compare(key, Qt::CaseInsensitive) == 0;
    }
    if (!found) {
        c->addItem(text.isEmpty() ? key : text);
        c->valueList() << key;
    }
    for (int i = 0; i < c->valueList().size(); ++i)
        if (c->valueList().at(i).compare(key, Qt::CaseInsensitive) == 0) {
            c->setCurrentIndex(i);
            break;
        }
}

} // namespace

TVereinswechsel::TVereinswechsel(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TVereinswechsel>())
{
    ui->setupUi(this);
    // One bit of the mask decides: 8 and 12 lock the two copy buttons, 7 does not. The transfers
    // themselves stay editable.
    m_locked = (Global().LockedMasterPages & 8) != 0;
    ui->lblGesperrt->setVisible(m_locked);
    ui->btnPflichtStamm->setEnabled(!m_locked);
    ui->btnFreundStamm->setEnabled(!m_locked);

    TStringAlignGrid* g = ui->G;
    g->setColumnCount(12);
    g->setRowCount(2);
    g->setFixedRows(1);
    const QStringList heads{"Spielzeit", "Passnr.", "Spieler", "Verein alt", "Verein neu", "Pflicht alt", "Pflicht neu",
                            "Freund alt", "Freund neu", "", "", ""};
    for (int c = 0; c < heads.size(); ++c)
        g->setCell(c, 0, heads[c]);
    // The hidden columns carry both club keys and the transfer date, as loadList fills them.
    for (int c : {9, 10, 11})
        g->setColumnHidden(c, true);
    g->setToolTip(QStringLiteral("Spielberechtigung: Pflicht- und Freundschaftsspiele alt / neu"));
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(18);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setColumnWidth(0, 75);
    g->setColumnWidth(1, 85);
    g->setColumnWidth(2, 170);
    g->setColumnWidth(3, 160);
    g->setColumnWidth(4, 160);
    for (int c = 5; c <= 8; ++c)
        g->setColumnWidth(c, 78);

    try {
        m_clubs = allClubs();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    selectKey(ui->cmbEditVereinAlt, m_clubs, m_clubs.empty() ? QString() : m_clubs.front().first, {});
    selectKey(ui->cmbEditVereinNeu, m_clubs, m_clubs.empty() ? QString() : m_clubs.front().first, {});
    // Order matters from here: the player and club filters depend on the season, loadList reads
    // all four filters, and the edit group it fills needs m_clubs and m_editSeasons. The handlers
    // are connected afterwards, so none of this starts a second load.
    fillSeasonFilter(QString());
    m_editSeasons = editSeasons(QDate::currentDate().year());
    ui->cmbEditSpielzeit->addItems(m_editSeasons);
    fillPlayerAndClubFilters();
    loadList();

    connect(ui->cmbSpielzeit, &QComboBox::currentIndexChanged, this, [this] {
        // fillSeasonFilter clears and refills this box, and its callers reload by themselves, so
        // signals raised meanwhile are dropped.
        if (m_filling)
            return;
        fillPlayerAndClubFilters();
        loadList();
    });
    // Player, old club and new club exclude one another: a change in one sets the other two back
    // to "alle", while the season stays in force. The blockers keep those resets from loading the
    // list again.
    const auto filterChanged = [this](TVLComboBox* changed) {
        if (m_filling)
            return;
        for (TVLComboBox* c : {ui->cmbSpieler, ui->cmbVereinAlt, ui->cmbVereinNeu})
            if (c != changed) {
                const QSignalBlocker block(c);
                c->setCurrentIndex(0);
            }
        loadList();
    };
    for (TVLComboBox* c : {ui->cmbSpieler, ui->cmbVereinAlt, ui->cmbVereinNeu})
        connect(c, &QComboBox::currentIndexChanged, this, [filterChanged, c] { filterChanged(c); });
    onRadioItemChosen(ui->rgSortierung, this, [this](int) { loadList(); });
    // The edit group shows the highlighted transfer, whether a click or a key made it current.
    onCurrentRow(g, [this](int row) {
        // Row 0 is the header, and an empty result still leaves grid row 1, which has no entry in
        // m_rows.
        if (row >= 1 && row <= int(m_rows.size()))
            fillEditGroup(row);
    });
    // A season or club is stored when chosen and the list then starts at its first row: a name
    // typed letter by letter is taken whole, or its first letters' entries would go into other
    // transfers.
    onWholeChoice(ui->cmbEditSpielzeit, [this] {
        if (!m_filling)
            editSeasonChanged();
    });
    onWholeChoice(ui->cmbEditVereinAlt, [this] {
        if (!m_filling)
            editClubChanged(true);
    });
    onWholeChoice(ui->cmbEditVereinNeu, [this] {
        if (!m_filling)
            editClubChanged(false);
    });
    for (OptionalDateEdit* e : {ui->edPflichtAlt, ui->edPflichtNeu, ui->edFreundAlt, ui->edFreundNeu, ui->edDatum})
        connect(e, &OptionalDateEdit::dateChanged, this, [this, e] {
            if (!m_filling)
                dateLeft(e, true);
        });
    // Season and clubs are stored when chosen; "speichern" writes the date edits.
    connect(ui->btnSpeichern, &QPushButton::clicked, this, [this] {
        // Without the leaving flag a wrong text stays in its field after the message, and the
        // remaining fields are still handled.
        for (OptionalDateEdit* e : {ui->edPflichtAlt, ui->edPflichtNeu, ui->edFreundAlt, ui->edFreundNeu, ui->edDatum})
            dateLeft(e);
    });
    connect(ui->btnPflichtStamm, &QPushButton::clicked, this, [this] { copyToMaster(true); });
    connect(ui->btnFreundStamm, &QPushButton::clicked, this, [this] { copyToMaster(false); });
    connect(ui->btnLoeschen, &QPushButton::clicked, this, [this] { btnLoeschenClick(); });
    connect(ui->btnDrucken, &QPushButton::clicked, this, [this] { btnDruckenClick(); });
    connect(ui->btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(415); });
    connect(ui->btnEnde, &QPushButton::clicked, this, &QDialog::close);
}

TVereinswechsel::~TVereinswechsel() = default;

void TVereinswechsel::closeEvent(QCloseEvent* event)
{
    try {
        db::dropScratchTable(Global().TempFilesDir, QStringLiteral("Temp"));
    } catch (const db::DbError&) {
        // dropped again by the next print
    }
    QDialog::closeEvent(event);
}

void TVereinswechsel::fillSeasonFilter(const QString& keep)
{
    m_filling = true;
    ui->cmbSpielzeit->clear();
    ui->cmbSpielzeit->addItem(kAll);
    try {
        ui->cmbSpielzeit->addItems(transferSeasons());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    // "alle" stays "alle"; a season no longer held leaves none chosen (every season listed).
    ui->cmbSpielzeit->setCurrentIndex(keep.isEmpty() ? 0 : ui->cmbSpielzeit->findText(keep));
    m_filling = false;
}

void TVereinswechsel::fillPlayerAndClubFilters()
{
    const QString season = ui->cmbSpielzeit->currentIndex() > 0 ? ui->cmbSpielzeit->currentText() : QString();
    try {
        // fillChoice sets the boxes back to "alle", so a chosen player or club is dropped here. A
        // query runs before its box is cleared, so a box whose query fails keeps its former
        // entries.
        fillChoice(ui->cmbSpieler, transferPlayers(season));
        fillChoice(ui->cmbVereinAlt, transferClubs(season, true));
        fillChoice(ui->cmbVereinNeu, transferClubs(season, false));
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

void TVereinswechsel::loadList()
{
    TransferFilter f;
    f.season = ui->cmbSpielzeit->currentIndex() > 0 ? ui->cmbSpielzeit->currentText() : QString();
    f.pass = chosenKey(ui->cmbSpieler);
    f.oldClub = chosenKey(ui->cmbVereinAlt);
    f.newClub = chosenKey(ui->cmbVereinNeu);
    // An index outside the range is clamped: -1 becomes 0 and 5 becomes 2.
    f.sort = TransferSort(std::clamp(radioItemIndex(ui->rgSortierung), 0, 2));
    try {
        m_rows = loadTransfers(f);
    } catch (const db::DbError& e) {
        // The old rows must go, or they would pass for the result of the new filter.
        m_rows.clear();
        dialogs().error(e.message());
    }
    TStringAlignGrid* g = ui->G;
    const QSignalBlocker block(g);
    SetRedraw(g, true);
    ClearAlignGrid(g);
    // One blank row stays below the header when nothing is found: 0 transfers give 2 rows, 5 give
    // 6.
    g->setRowCount(std::max<int>(2, int(m_rows.size()) + 1));
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const TransferRow& r = m_rows[size_t(i)];
        // The order has to match the headings and the column numbers in dateLeft: 5 to 8 for the
        // eligibility dates, 11 for the transfer date.
        const QStringList cells{r.season,
                                r.pass,
                                r.player,
                                r.oldName,
                                r.newName,
                                transferDateText(r.competitiveOld),
                                transferDateText(r.competitiveNew),
                                transferDateText(r.friendlyOld),
                                transferDateText(r.friendlyNew),
                                r.oldClub,
                                r.newClub,
                                transferDateText(r.date)};
        for (int c = 0; c < cells.size(); ++c)
            g->setCell(c, i + 1, cells[c]);
    }
    SetRedraw(g, false);
    // With 0 no transfer is current, and saving, copying and deleting do nothing. A first row
    // without a season counts as no data.
    m_current = 0;
    if (!m_rows.empty() && !m_rows.front().season.isEmpty())
        fillEditGroup(1);
}

// row is a grid row and must lie between 1 and m_rows.size(); both callers see to that. A row
// without a season is refused and leaves m_current as it was.
void TVereinswechsel::fillEditGroup(int row)
{
    const TransferRow& r = m_rows[size_t(row - 1)];
    if (r.season.isEmpty())
        return;
    m_current = row;
    {
        const QSignalBlocker block(ui->G);
        ui->G->selectRow(row);
    }
    m_filling = true;
    {
        const QSignalBlocker block(ui->cmbEditSpielzeit);
        ui->cmbEditSpielzeit->clear();
        ui->cmbEditSpielzeit->addItems(m_editSeasons);
        if (!m_editSeasons.contains(r.season))
            ui->cmbEditSpielzeit->addItem(r.season);
        ui->cmbEditSpielzeit->setCurrentIndex(ui->cmbEditSpielzeit->findText(r.season));
    }
    selectKey(ui->cmbEditVereinAlt, m_clubs, r.oldClub, r.oldName);
    selectKey(ui->cmbEditVereinNeu, m_clubs, r.newClub, r.newName);
    const std::pair<OptionalDateEdit*, QDate> dates[] = {{ui->edPflichtAlt, r.competitiveOld},
                                                         {ui->edPflichtNeu, r.competitiveNew},
                                                         {ui->edFreundAlt, r.friendlyOld},
                                                         {ui->edFreundNeu, r.friendlyNew},
                                                         {ui->edDatum, r.date}};
    for (const auto& [e, d] : dates) {
        const QSignalBlocker block(e);
        e->setDate(d);
    }
    // The stored old club is kept apart from its box, because the box already shows the new choice
    // when a change of the old club is saved.
    ui->edVAltKey->setText(r.oldClub);
    m_filling = false;
}

// Identifies the transfer as stored, not as the boxes show it. If the old club changes from 17 to
// 23, the key still says 17 while the change carries 23. m_current must be at least 1.
TransferKey TVereinswechsel::currentKey() const
{
    const TransferRow& r = m_rows[size_t(m_current - 1)];
    return {r.pass, r.season, ui->edVAltKey->text()};
}

// Errors are reported here and not passed on, so callers carry on after a failed write; the season
// and club handlers then reload the list.
void TVereinswechsel::save(const TransferChange& change)
{
    if (m_current < 1)
        return;
    try {
        SaveTransfer(currentKey(), change);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

// rebuildSeasons is for changes that can add or remove a season, such as a new season or a
// deletion; a club change leaves the seasons alone. The chosen season is read before its box is
// cleared.
void TVereinswechsel::reloadAfterChange(bool rebuildSeasons)
{
    if (rebuildSeasons)
        fillSeasonFilter(ui->cmbSpielzeit->currentIndex() > 0 ? ui->cmbSpielzeit->currentText() : QString());
    fillPlayerAndClubFilters();
    loadList();
}

void TVereinswechsel::editSeasonChanged()
{
    if (m_current < 1)
        return;
    TransferChange c;
    c.season = ui->cmbEditSpielzeit->currentText();
    save(c);
    reloadAfterChange(true);
}

void TVereinswechsel::editClubChanged(bool oldClub)
{
    if (m_current < 1)
        return;
    TVLComboBox* box = oldClub ? ui->cmbEditVereinAlt : ui->cmbEditVereinNeu;
    const int i = box->currentIndex();
    if (i < 0 || i >= box->valueList().size())
        return;
    TransferChange c;
    (oldClub ? c.oldClub : c.newClub) = std::make_pair(box->valueList().at(i), box->currentText());
    save(c);
    reloadAfterChange(false);
}

// Handles one date field in three ways: an empty field gives a null date and so clears the value,
// a valid date is passed to save, and a text that is no date is refused before anything is
// written.
void TVereinswechsel::dateLeft(OptionalDateEdit* e, bool leaving)
{
    if (m_current < 1)
        return;
    if (!e->isEmpty() && !e->date().isValid()) {
        const QString message = QStringLiteral("\"") + e->text().trimmed() + QStringLiteral("\" ist kein gültiges Datum !");
        if (!leaving) {
            dialogs().error(message, QStringLiteral("Vereinswechsel"));
            return;
        }
        // Left with a text that is no date: the field shows the row's stored date again.
        const TransferRow& r = m_rows[size_t(m_current - 1)];
        const QDate stored = e == ui->edPflichtAlt ? r.competitiveOld : e == ui->edPflichtNeu ? r.competitiveNew
                           : e == ui->edFreundAlt  ? r.friendlyOld    : e == ui->edFreundNeu  ? r.friendlyNew : r.date;
        // Setting the text can raise dateChanged, which would otherwise call this method again for
        // the restored date.
        m_filling = true;
        e->lineEdit()->setText(transferDateText(stored));
        m_filling = false;
        refuseAfterEdit(this, e->lineEdit(), message, QStringLiteral("Vereinswechsel"));
        return;
    }
    const QDate d = e->isEmpty() ? QDate() : e->date();
    TransferChange c;
    if (e == ui->edPflichtAlt)
        c.competitiveOld = d;
    else if (e == ui->edPflichtNeu)
        c.competitiveNew = d;
    else if (e == ui->edFreundAlt)
        c.friendlyOld = d;
    else if (e == ui->edFreundNeu)
        c.friendlyNew = d;
    else
        c.date = d;
    save(c);
    // the list shows the stored date; the current row stays
    TransferRow& r = m_rows[size_t(m_current - 1)];
    // These tests ask whether a member was set, not whether its date is valid, so a cleared field
    // also reaches the row as a null date.
    if (c.competitiveOld)
        r.competitiveOld = d;
    if (c.competitiveNew)
        r.competitiveNew = d;
    if (c.friendlyOld)
        r.friendlyOld = d;
    if (c.friendlyNew)
        r.friendlyNew = d;
    if (c.date)
        r.date = d;
    const int col = e == ui->edPflichtAlt ? 5 : e == ui->edPflichtNeu ? 6 : e == ui->edFreundAlt ? 7 : e == ui->edFreundNeu ? 8 : 11;
    ui->G->setCell(col, m_current, transferDateText(d));
}

// Takes the new date as it stands in the field; an empty field passes a null date. The lock is
// tested here too, so it does not rest on the disabled buttons alone.
void TVereinswechsel::copyToMaster(bool competitive)
{
    if (m_locked || m_current < 1)
        return;
    OptionalDateEdit* e = competitive ? ui->edPflichtNeu : ui->edFreundNeu;
    try {
        CopyEligibilityToMaster(m_rows[size_t(m_current - 1)].pass, competitive, e->isEmpty() ? QDate() : e->date());
    } catch (const db::DbError& ex) {
        dialogs().error(ex.message());
    }
}

void TVereinswechsel::btnLoeschenClick()
{
    if (m_current < 1)
        return;
    if (!dialogs().question(QStringLiteral("Soll der markierte Vereinswechsel gelöscht werden ?"), false,
                            QStringLiteral("Vereinswechsel löschen")))
        return;
    try {
        DeleteTransfers(currentKey());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    // The deleted transfer may have been the last of its season, so the season filter is rebuilt
    // as well.
    reloadAfterChange(true);
}

// Prints the rows as listed, with the current filter and sort. The report reads the scratch table,
// so that is filled first, and a failure there ends the print.
void TVereinswechsel::btnDruckenClick()
{
    if (m_rows.empty() || m_rows.front().season.isEmpty()) {
        dialogs().warning(QStringLiteral("Keine Daten vorhanden !"), QStringLiteral("Vereinswechsel drucken"));
        return;
    }
    try {
        FillTransferPrintScratch(m_rows);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_VWechsel.RPT")), QStringLiteral("Vereinswechsel"));
    r.main.setTable(0, Global().TempFilesDir, QStringLiteral("Temp"));
    runReport(r, this);
}

} // namespace vnx::ui
