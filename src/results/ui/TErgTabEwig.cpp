/*
 * Lets the user assemble, store, show and print all-time tables. The list being worked on is
 * m_rows: choosing a stored table loads it, clicks in the two division lists change it, and
 * storing or computing reads it without the empty row. m_edit decides whether choosing a table
 * only refreshes the definition page or goes on to the computed standings. Storing and deleting
 * both end in EwigeTabellenLaden, which refills the chooser and so settles what is shown next.
 * Printing needs an earlier computation, because the scratch tables are dropped when the dialog
 * opens and again when it closes.
 */
#include "results/ui/TErgTabEwig.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/TStringAlignGrid.h"
#include "results/ResultsEntry.h"
#include "results/ui/ResultsWindowHelpers.h"
#include "ui_TErgTabEwig.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>

namespace vnx::ui {

namespace {

const QString kCaption = QStringLiteral("Ewige Tabelle");

// Call this after setColumnCount: the font colour is set cell by cell over the columns that exist
// at that moment. A colour that is not valid leaves the grid's own one in place.
void captionColours(TStringAlignGrid* g)
{
    const GlobalContext& ctx = Global();
    if (ctx.CaptionColor.isValid())
        g->setFixedColor(ctx.CaptionColor);
    if (ctx.CaptionFontColor.isValid())
        for (int c = 0; c < g->columnCount(); ++c)
            g->setCellFontColor(c, 0, ctx.CaptionFontColor);
}

} // namespace

TErgTabEwig::TErgTabEwig(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint), ui(std::make_unique<Ui::TErgTabEwig>())
{
    ui->setupUi(this);
    setProperty("helpContext", 370);
    ApplyCaptionColorsToLabel(ui->lblTitel);
    ApplyCaptionColorsToLabel(ui->lblName);
    QFont bold = ui->lblTitel->font();
    bold.setBold(true);
    ui->lblTitel->setFont(bold);
    ui->lblName->setFont(bold);

    TStringAlignGrid* g = ui->G;
    g->setColumnCount(11);
    g->setRowCount(1);
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->verticalHeader()->setDefaultSectionSize(18);
    // Heads, widths and the cells in EwigeTabelleBerechnen share one column order, so a new column
    // has to go into all three and into the count of 11. Columns 6 to 8 form one score: goals for
    // aligned right, a narrow colon, goals against aligned left, which reads as 30:12.
    const char* heads[] = {"", "Verein", "Spiele", "gew.", "unent.", "verl.", "Tore", "", "", "Diff.", "Punkte"};
    const int widths[] = {40, 240, 55, 50, 55, 50, 40, 12, 40, 50, 55};
    for (int c = 0; c < 11; ++c) {
        g->setColumnWidth(c, widths[c]);
        g->setColAlignment(c, c == 1 ? Qt::AlignLeft : c == 7 ? Qt::AlignHCenter : c == 8 ? Qt::AlignLeft : Qt::AlignRight);
        g->setCell(c, 0, QString::fromUtf8(heads[c]));
    }
    captionColours(g);

    TStringAlignGrid* l = ui->lstStaffelEwig;
    l->setColumnCount(3);
    l->setRowCount(1);
    l->setFixedRows(1);
    l->setFixedCols(0);
    l->setCell(0, 0, QStringLiteral("Liga"));
    l->setCell(1, 0, QStringLiteral("Spielzeit"));
    l->setColumnWidth(0, 220);
    l->setColumnWidth(1, 90);
    l->setColumnHidden(2, true);
    l->verticalHeader()->setDefaultSectionSize(18);
    l->horizontalHeader()->setStretchLastSection(false);
    captionColours(l);

    // activated fires only when the user picks an entry, not on setCurrentIndex or addItems. Code
    // that fills a chooser therefore has to call the matching click method itself, as the
    // constructor and EwigeTabellenLaden do.
    connect(ui->cmbEwigTab, &QComboBox::activated, this, [this] { cmbEwigTabClick(); });
    connect(ui->cmbSpielzeit, &QComboBox::activated, this, [this] { cmbSpielzeitClick(); });
    // A click, Enter or Space adds the current division; a double click or Delete removes an
    // entry of the table.
    takeOnClickEnterOrSpace(ui->lstStaffel, [this](int row) { addDivision(row); });
    actOnRows(l, {.doubleClick = [this](int row, int) { removeDivision(row); }, .removes = RowActions::Removes::DoubleClick});
    connect(ui->btnNeu, &QPushButton::clicked, this, &TErgTabEwig::btnNeuClick);
    connect(ui->btnBearbeiten, &QPushButton::clicked, this, &TErgTabEwig::btnBearbeitenClick);
    connect(ui->btnSpeichern, &QPushButton::clicked, this, &TErgTabEwig::btnSpeichernClick);
    connect(ui->btnLoeschen, &QPushButton::clicked, this, &TErgTabEwig::btnLoeschenClick);
    connect(ui->btnTabelleGesamt, &QPushButton::clicked, this, [this] { showKind(QLatin1Char('G')); });
    connect(ui->btnTabelleHeim, &QPushButton::clicked, this, [this] { showKind(QLatin1Char('H')); });
    connect(ui->btnTabelleAuswaerts, &QPushButton::clicked, this, [this] { showKind(QLatin1Char('A')); });
    connect(ui->btnDruck, &QPushButton::clicked, this, [this] { EwigeTabelleDrucken(false); });
    connect(ui->btnDruckenMit, &QPushButton::clicked, this, [this] { EwigeTabelleDrucken(true); });
    connect(ui->btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(370); });
    connect(ui->btnEnde, &QPushButton::clicked, this, &QDialog::reject);

    // One try block covers both calls: if dropping the old scratch tables fails, no seasons are
    // read either, and the empty chooser is then disabled together with the division list.
    try {
        DropAllTimeTables();
        ui->cmbSpielzeit->addItems(EntrySeasons());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    if (ui->cmbSpielzeit->count() == 0) {
        ui->cmbSpielzeit->setEnabled(false);
        ui->lstStaffel->setEnabled(false);
    } else {
        ui->cmbSpielzeit->setCurrentIndex(0);
        cmbSpielzeitClick();
    }
    // Comes last because it can run on through cmbEwigTabClick to showKind, which fills the grid
    // and so needs its columns set up.
    EwigeTabellenLaden();
}

TErgTabEwig::~TErgTabEwig() = default;

// Reports the empty chooser itself, so callers just return on true. It looks at the chooser's
// entries, not at the database, so a failed load counts as no table as well.
bool TErgTabEwig::noTable()
{
    if (ui->cmbEwigTab->count() > 0)
        return false;
    dialogs().error(QStringLiteral("Keine \"Ewige Tabelle\" gespeichert."), kCaption);
    return true;
}

// Used when the standings page is left or has nothing to show. setChecked does not emit clicked,
// so no computation starts from here.
void TErgTabEwig::releaseKindButtons()
{
    for (QPushButton* b : {ui->btnTabelleGesamt, ui->btnTabelleHeim, ui->btnTabelleAuswaerts})
        b->setChecked(false);
}

void TErgTabEwig::EwigeTabellenLaden(const QString& select)
{
    ui->cmbEwigTab->clear();
    try {
        ui->cmbEwigTab->addItems(AllTimeTableNames());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    // With no table to choose, whether none is stored or reading failed, the dialog goes straight
    // to defining a new one.
    if (ui->cmbEwigTab->count() == 0) {
        ui->cmbEwigTab->setEnabled(false);
        btnNeuClick();
        return;
    }
    ui->cmbEwigTab->setEnabled(true);
    // findText gives -1 for a name that is not in the list, and max turns that into 0, the first
    // table.
    ui->cmbEwigTab->setCurrentIndex(std::max(0, ui->cmbEwigTab->findText(select)));
    cmbEwigTabClick();
}

// Fills lstStaffel and m_seasonDivs in step, so that a row of the list is also the index
// addDivision uses. If reading fails, both stay empty.
void TErgTabEwig::cmbSpielzeitClick()
{
    ui->lstStaffel->clear();
    m_seasonDivs.clear();
    try {
        for (const PlanListRow& p : EntryDivisions(ui->cmbSpielzeit->currentText())) {
            m_seasonDivs.push_back({p.IDNr, p.Bezeichnung, ui->cmbSpielzeit->currentText()});
            ui->lstStaffel->addItem(p.Bezeichnung);
        }
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    if (ui->lstStaffel->count() > 0)
        ui->lstStaffel->setCurrentRow(0);
}

void TErgTabEwig::cmbEwigTabClick()
{
    const QString name = ui->cmbEwigTab->currentText();
    ui->edBezeichnung->setText(name);
    // Keeps the name the table was loaded under, since the user can overwrite the text field
    // before saving.
    m_editedName = name;
    ui->lblTitel->setText(QStringLiteral("Tabelle - ") + name);
    m_rows.clear();
    try {
        m_rows = AllTimeDivisions(name);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    showDivisions();
    // While editing, only the list and the name are refreshed and the definition page stays in
    // front; otherwise the total standings are computed at once.
    if (!m_edit)
        showKind(QLatin1Char('G'));
}

// Leaves m_rows with at least one entry: an empty list gets a placeholder with planId 0, shown as
// a blank row. Row 0 of the grid is the header, so three divisions take four rows and m_rows[0]
// stands in row 1.
void TErgTabEwig::showDivisions()
{
    if (m_rows.empty())
        m_rows.push_back({});
    TStringAlignGrid* l = ui->lstStaffelEwig;
    l->setRowCount(int(m_rows.size()) + 1);
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const AllTimeDivision& d = m_rows[i];
        l->setCell(0, i + 1, d.name);
        l->setCell(1, i + 1, d.season);
        l->setCell(2, i + 1, d.planId ? QString::number(d.planId) : QString());
    }
}

void TErgTabEwig::btnNeuClick()
{
    releaseKindButtons();
    m_edit = false;
    ui->PageControl1->setCurrentWidget(ui->TSNeueTabelle);
    ui->lblName->setText(QStringLiteral("neue \"Ewige Tabelle\" anlegen"));
    ui->edBezeichnung->clear();
    m_rows.clear();
    showDivisions();
    // Picking a table now would replace the list being put together and, with m_edit off, switch
    // to the standings. The chooser stays locked until a reload or btnBearbeitenClick enables it
    // again.
    ui->cmbEwigTab->setEnabled(false);
}

void TErgTabEwig::btnBearbeitenClick()
{
    if (noTable())
        return;
    releaseKindButtons();
    // Must be set before cmbEwigTabClick below, which would otherwise move on to the standings
    // page. That call also reads the list again, so changes not yet stored are dropped.
    m_edit = true;
    ui->PageControl1->setCurrentWidget(ui->TSNeueTabelle);
    ui->lblName->setText(QStringLiteral("\"Ewige Tabelle\" bearbeiten"));
    ui->cmbEwigTab->setEnabled(true);
    cmbEwigTabClick();
}

// Takes an index into m_seasonDivs and ignores one outside it. Starting from the empty row, adding
// plan 12 replaces that row, adding 15 gives 12 and 15, and adding 12 again changes nothing.
void TErgTabEwig::addDivision(int index)
{
    if (index < 0 || index >= int(m_seasonDivs.size()))
        return;
    const AllTimeDivision& d = m_seasonDivs[index];
    for (const AllTimeDivision& r : m_rows)
        if (r.planId == d.planId)
            return;
    if (!m_rows.empty() && m_rows.back().planId == 0)
        m_rows.back() = d;
    else
        m_rows.push_back(d);
    showDivisions();
}

// Rows count from 1 because the header is row 0, so a double click on the header falls out here.
// Row 3 erases m_rows[2]. The last remaining entry is blanked instead of erased, which keeps the
// list at one row.
void TErgTabEwig::removeDivision(int row)
{
    if (row < 1 || row > int(m_rows.size()))
        return;
    if (m_rows.size() == 1)
        m_rows[0] = {};
    else
        m_rows.erase(m_rows.begin() + (row - 1));
    showDivisions();
}

void TErgTabEwig::btnSpeichernClick()
{
    const QString caption = QStringLiteral("\"Ewige Tabelle\" speichern");
    const QString name = ui->edBezeichnung->text().trimmed();
    if (name.isEmpty()) {
        dialogs().error(QStringLiteral("Kein Eintrag im Feld \"Bezeichnung\".\n\nDie Tabelle kann nicht gespeichert werden."), caption);
        return;
    }
    // Looking at the first entry is enough: addDivision fills a trailing empty row before it
    // appends, so the placeholder does not end up in front of a real division.
    if (m_rows.empty() || m_rows.front().planId == 0) {
        dialogs().error(QStringLiteral("Es wurden keine Ligen übernommen.\n\nDie Tabelle kann nicht gespeichert werden."), caption);
        return;
    }
    std::vector<int> ids;
    for (const AllTimeDivision& d : m_rows)
        if (d.planId)
            ids.push_back(d.planId);
    try {
        // An edited table is passed with the name it was loaded under, a new one with an empty
        // string. On failure the method returns with the list and m_edit untouched, so the user
        // can try again.
        StoreAllTimeTable(name, ids, m_edit ? m_editedName : QString());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    // Has to be cleared before the reload, so that cmbEwigTabClick shows the standings of the
    // table just stored.
    m_edit = false;
    EwigeTabellenLaden(name);
}

// Deletes the chooser's current entry, whatever the name field says. The reload gets no name and
// so selects the first remaining table, or starts a new one when none is left.
void TErgTabEwig::btnLoeschenClick()
{
    releaseKindButtons();
    if (noTable())
        return;
    try {
        DeleteAllTimeTable(ui->cmbEwigTab->currentText());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    EwigeTabellenLaden();
}

void TErgTabEwig::showKind(QChar kind)
{
    if (noTable()) {
        // The click may already have checked one of the buttons, so they are released again when
        // there is nothing to show.
        releaseKindButtons();
        return;
    }
    // Kept beyond this call because the computation and the later printout both read it.
    m_kind = kind;
    m_edit = false;
    const QString head = kind == QLatin1Char('H')   ? QStringLiteral("Heimtabelle - ")
                         : kind == QLatin1Char('A') ? QStringLiteral("Auswärtstabelle - ")
                                                    : QStringLiteral("Tabelle - ");
    ui->lblTitel->setText(head + ui->edBezeichnung->text());
    ui->PageControl1->setCurrentWidget(ui->TSAnzeigen);
    ui->btnTabelleGesamt->setChecked(kind == QLatin1Char('G'));
    ui->btnTabelleHeim->setChecked(kind == QLatin1Char('H'));
    ui->btnTabelleAuswaerts->setChecked(kind == QLatin1Char('A'));
    EwigeTabelleBerechnen();
}

// Computes from m_rows as it stands, for the kind in m_kind. If the computation fails, lines stays
// empty and the grid shrinks to its header row. The rank is simply the position in the returned
// order.
void TErgTabEwig::EwigeTabelleBerechnen()
{
    WaitCursor wait;
    std::vector<AllTimeDivision> divisions;
    for (const AllTimeDivision& d : m_rows)
        if (d.planId)
            divisions.push_back(d);
    std::vector<AllTimeLine> lines;
    try {
        lines = BuildAllTimeTable(divisions, m_kind);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    TStringAlignGrid* g = ui->G;
    g->setRowCount(int(lines.size()) + 1);
    int row = 1;
    for (const AllTimeLine& l : lines) {
        const QString cells[] = {QStringLiteral("%1.").arg(row), l.Verein, QString::number(l.Spiele), QString::number(l.Gew),
                                 QString::number(l.Unent), QString::number(l.Verl), QString::number(l.Tore), QStringLiteral(":"),
                                 QString::number(l.Gegen), QString::number(l.Diff), QString::number(l.Plus)};
        for (int c = 0; c < 11; ++c)
            g->setCell(c, row, cells[c]);
        ++row;
    }
}

// The report file is checked before the database is asked, and each failed check ends with its own
// message. The printout uses the kind shown last.
void TErgTabEwig::EwigeTabelleDrucken(bool withDivisions)
{
    const QString file = report::reportFile(QStringLiteral("VNX_EWIGTAB.RPT"));
    if (!QFileInfo::exists(file)) {
        dialogs().error(QStringLiteral("Die Druckdatei 'VNX_EWIGTAB.RPT' wurde nicht gefunden !"), QStringLiteral("FEHLER"));
        return;
    }
    bool built = false;
    try {
        built = AllTimeTableBuilt();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    // Nothing stored (the scratch tables may still hold a table just deleted) or nothing computed.
    if (ui->cmbEwigTab->count() == 0 || !built) {
        dialogs().error(QStringLiteral("Keine \"Ewige Tabelle\" gespeichert."), kCaption);
        return;
    }
    WaitCursor wait;
    runReport(AllTimeRequest(ui->cmbEwigTab->currentText(), m_kind, withDivisions), this);
}

// In QDialog, accept, reject and the window's close button all arrive at done, so one place is
// enough for the clean-up.
void TErgTabEwig::done(int result)
{
    DropScratchQuietly([] { DropAllTimeTables(); });
    QDialog::done(result);
}

} // namespace vnx::ui
