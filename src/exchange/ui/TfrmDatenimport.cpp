/*
 * Drives the dialog that takes master data over from another program's folder into the local data.
 * Choosing a program fills two labels with its name and folder; DatenbankenZaehlen opens m_source
 * from them, and the page buttons then load their lists, which needs an open source. The grids are
 * the working state: column 0 of the correctable lists holds the number, hidden columns carry
 * record keys, and a cell colour says whether a row is unmarked, marked or red. Typed corrections
 * go back through m_source.correct, after which most lists are reloaded. The takeover handlers
 * collect the marked rows that have a first cell and pass them on with m_source.
 */
#include "exchange/ui/TfrmDatenimport.h"

#include "ui_TfrmDatenimport.h"

#include "core/ui/UiRoutines.h"
#include "exchange/takeover/TakeoverClubs.h"
#include "exchange/takeover/TakeoverOther.h"
#include "exchange/takeover/TakeoverPeople.h"
#include "platform/report/Printable.h"
#include "platform/ui/ReportRunner.h"
#include "platform/Dialogs.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/GridEditing.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/WaitCursor.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTextDocument>
#include <QTextEdit>

namespace vnx::ui {

using namespace vnx::takeover;

namespace {

// One chooser shared by all instances of the dialog, created on first use. It starts empty, and
// chooseProgramFile then opens the real file dialog.
TfrmDatenimport::FileChooser& fileChooser()
{
    static TfrmDatenimport::FileChooser chooser;
    return chooser;
}

// Red is a row state as well as a colour: checkNumbers, offerCorrection and numberTyped compare
// cell colours with this exact value to find the rows that need attention.
const QColor kRed(0xFF, 0, 0);

struct PageInfo {
    const char* title;
};
// Indexed by page number in pageButton. The order must agree with the pg... constants, with the
// pages of PageControl and with the pageButtons list in the constructor; a page inserted in one
// place alone shifts the titles after it.
const PageInfo kPages[] = {{"Programmauswahl"}, {"Verbände"}, {"Kreise"},   {"Vereine"},  {"Vereinsadressen"}, {"Spieler"},
                           {"Schiedsrichter"},  {"Plätze"},   {"Adressen"}, {"Katalog"}, {"Anstoßzeiten"}};

// Sets up the columns of a grid from its titles. Cells are addressed with the column first and the
// row second, and row 0 is the title row, so data starts at row 1. Hidden columns stay readable
// through cell(), which is how the handlers get at the record keys.
void setHeader(TStringAlignGrid* g, const QStringList& titles, const QList<int>& hidden)
{
    g->setColumnCount(int(titles.size()));
    // The clearing comes before the titles are written, as they are cells of the same grid.
    ClearAlignGrid(g);
    for (int c = 0; c < titles.size(); ++c)
        g->setCell(c, 0, titles[c]);
    for (int c : hidden)
        g->setColumnHidden(c, true);
    g->horizontalHeader()->setStretchLastSection(true);
}

// Looks at column 1, where the lists other than the addresses carry their mark. A red row is not
// marked, because one cell has one colour.
bool isMarked(const TStringAlignGrid* g, int row)
{
    return g->cellColor(1, row) == TStringAlignGrid::markColor();
}

} // namespace

// Replaces the chooser for dialogs already open too, since chooseProgramFile looks it up at each
// call. Passing an empty function brings the real file dialog back.
void TfrmDatenimport::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

TfrmDatenimport::TfrmDatenimport(QWidget* parent) : QDialog(parent), ui(new Ui::TfrmDatenimport)
{
    ui->setupUi(this);
    // Eleven tables do not fit one row of a small screen.
    wrapRow(ui->lyKnoepfe);
    setProperty("helpContext", 800);
    ApplyCaptionColorsToPanel(ui->lblProgramm);
    ApplyCaptionColorsToPanel(ui->lblVerz);
    // A QLabel otherwise guesses whether its text is rich text. As plain text, a folder name or
    // message containing markup characters is shown literally.
    for (QLabel* l : {ui->lblProgramm, ui->lblVerz, ui->lblVerein, ui->lblSpieler, ui->lblSchiri, ui->lblPlatz})
        l->setTextFormat(Qt::PlainText);
    QFont big = ui->lblTitel->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    ui->lblTitel->setFont(big);

    setHeader(ui->GVerband, {QStringLiteral("Nummer"), QStringLiteral("Verband")}, {});
    setHeader(ui->GKreis, {QStringLiteral("Nummer"), QStringLiteral("Kreis"), QString(), QString(), QStringLiteral("Verb.-Nr."), QStringLiteral("Verband")}, {2, 3});
    setHeader(ui->GVerein, {QStringLiteral("Nummer"), QStringLiteral("Verein"), QString(), QString()}, {2, 3});
    // Column 0 is hidden here although it decides whether a row can be taken over;
    // VereinsadressenLaden shows its absence as red in the name column instead.
    setHeader(ui->GVereine2, {QString(), QStringLiteral("Name"), QString(), QString(), QStringLiteral("Verein"), QString(), QString()}, {0, 2, 3, 5, 6});
    ui->GVereine2->horizontalHeader()->setStretchLastSection(false);
    setHeader(ui->GSpieler, {QStringLiteral("Passnummer"), QStringLiteral("Spieler"), QString(), QStringLiteral("Vereinnr."), QStringLiteral("Verein"), QString()}, {2, 5});
    setHeader(ui->GSchiri, {QStringLiteral("Nummer"), QStringLiteral("Schiedsrichter"), QString(), QString()}, {2, 3});
    setHeader(ui->GPlatz, {QStringLiteral("Nummer"), QStringLiteral("Platz"), QStringLiteral("PlLfdNr"), QStringLiteral("VereinNr"), QStringLiteral("Vereinnr."), QStringLiteral("Verein")}, {2, 3});
    setHeader(ui->GAdressen, {QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("Ort"), QStringLiteral("AdrLfdNr"), QStringLiteral("Vereinnr."),
                              QStringLiteral("Verein"), QStringLiteral("VNr"), QStringLiteral("Verband"), QStringLiteral("Kreis")}, {3, 6, 7, 8});
    setHeader(ui->GKatalog, {QStringLiteral("Nummer"), QStringLiteral("Text")}, {});
    setHeader(ui->GAnstoss, {QStringLiteral("Stufe")}, {});
    // These four lists are read-only at first. GPlatz gets its number column opened for typing by
    // editInPlace further down, so that call has to come after this one.
    for (TStringAlignGrid* g : {ui->GPlatz, ui->GAdressen, ui->GKatalog, ui->GAnstoss})
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (TStringAlignGrid* g : {ui->GKreis, ui->GVerein, ui->GVereine2, ui->GSpieler, ui->GSchiri, ui->GPlatz, ui->GAdressen}) {
        g->setColumnWidth(0, 100);
        g->setColumnWidth(1, 260);
        // A press on the mark column, or Space on the current row, marks or unmarks the row.
        actOnRows(g, {.click = [this, g](int row, int col) { gridPress(g, col, row); }, .onPress = true, .keyColumn = markColumn(g)});
        g->installEventFilter(this);
    }
    // Only these four lists sort by a press on the header; headerPress checks for the same four.
    for (TStringAlignGrid* g : {ui->GKreis, ui->GVerein, ui->GSpieler, ui->GSchiri}) {
        g->horizontalHeader()->setCursor(Qt::PointingHandCursor);
        connect(g->horizontalHeader(), &QHeaderView::sectionPressed, this, [this, g](int s) { headerPress(g, s); });
    }
    ui->GVerband->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->GVereine2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The numbers are corrected in the grid; the other cells stay as the source has them.
    for (TStringAlignGrid* g : {ui->GKreis, ui->GVerein, ui->GSpieler, ui->GSchiri, ui->GPlatz}) {
        // Column 0 is the one opened for typing, and each finished entry goes to numberTyped.
        // fillGrid later asks editableColumns for the same setting when it creates cells, so this
        // has to be in place before a list is loaded.
        editInPlace(g, {0}, [this, g](int, int row, const QString&) { numberTyped(g, row); });
    }

    // The position in this list is the page number handed to pageButton, so the order must follow
    // kPages: btnProgramm is 0, btnKreise is 2, btnAnstoss is 10.
    const QList<QAbstractButton*> pageButtons{ui->btnProgramm, ui->btnVerband, ui->btnKreise,  ui->btnVereine,
                                              ui->btnWeitereAdressen, ui->btnSpieler, ui->btnSchiri, ui->btnPlatz,
                                              ui->btnAdressen, ui->btnKatalog, ui->btnAnstoss};
    for (int p = 0; p < pageButtons.size(); ++p)
        connect(pageButtons[p], &QAbstractButton::clicked, this, [this, p] { pageButton(p); });
    // Stays off until DatenbankenZaehlen has seen that the source has a catalogue table.
    ui->btnKatalog->setEnabled(false);
    ui->GSpieler->setColumnWidth(1, 220);
    ui->GSpieler->setColumnWidth(4, 180);
    onRadioItemChosen(ui->chkImportAus, this, [this](int item) { chkImportAus1Click(item); });
    connect(ui->btnVerzEinstellen, &QAbstractButton::clicked, this, [this] { btnVerzEinstellenClick(); });
    connect(ui->btnAllesMark, &QAbstractButton::clicked, this, [this] { btnAllesMarkClick(); });
    connect(ui->btnMarkLoesch, &QAbstractButton::clicked, this, [this] { btnMarkLoeschClick(); });
    connect(ui->btnHilfe, &QAbstractButton::clicked, this, [this] { ShowHelpTopic(helpTopic()); });
    connect(ui->btnEnde, &QAbstractButton::clicked, this, &QDialog::accept);

    // The OK and NichtOK buttons reload the same list with the other choice: true lists the rows
    // that can be taken over, false the rest. The loaders switch the takeover button off for the
    // latter.
    connect(ui->btnKreiseOK, &QAbstractButton::clicked, this, [this] { KreiseLaden(true); });
    connect(ui->btnKreiseNichtOK, &QAbstractButton::clicked, this, [this] { KreiseLaden(false); });
    connect(ui->btnVereineOK, &QAbstractButton::clicked, this, [this] { VereineLaden(true); });
    connect(ui->btnVereineNichtOK, &QAbstractButton::clicked, this, [this] { VereineLaden(false); });
    connect(ui->SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(ui->SpeedButton2, &QAbstractButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(ui->btnKreiseSpeichern, &QAbstractButton::clicked, this, [this] { btnKreiseSpeichernClick(); });
    connect(ui->btnVereineSpeichern, &QAbstractButton::clicked, this, [this] { btnVereineSpeichernClick(); });
    connect(ui->btnKreiseUebernehmen, &QAbstractButton::clicked, this, [this] { btnKreiseUebernehmenClick(); });
    connect(ui->btnVereineUebernehmen, &QAbstractButton::clicked, this, [this] { btnVereineUebernehmenClick(); });
    connect(ui->btnVereine2Uebernehmen, &QAbstractButton::clicked, this, [this] { btnVereine2UebernehmenClick(); });
    connect(ui->btnSpielerOK, &QAbstractButton::clicked, this, [this] { SpielerLaden(true); });
    connect(ui->btnSpielerNichtOK, &QAbstractButton::clicked, this, [this] { SpielerLaden(false); });
    connect(ui->btnSchiriOK, &QAbstractButton::clicked, this, [this] { SchiriLaden(true); });
    connect(ui->btnSchiriNichtOK, &QAbstractButton::clicked, this, [this] { SchiriLaden(false); });
    connect(ui->btnSpielerSpeichern, &QAbstractButton::clicked, this, [this] { btnSpielerSpeichernClick(); });
    connect(ui->btnSchiriSpeichern, &QAbstractButton::clicked, this, [this] { btnSchiriSpeichernClick(); });
    connect(ui->btnSpielerUebernehmen, &QAbstractButton::clicked, this, [this] { btnSpielerUebernehmenClick(); });
    connect(ui->btnSchiriUebernehmen, &QAbstractButton::clicked, this, [this] { btnSchiriUebernehmenClick(); });
    connect(ui->btnFehlerDrucken, &QAbstractButton::clicked, this, [this] { btnFehlerDruckenClick(); });
    connect(ui->btnFehlerSchliessen, &QAbstractButton::clicked, ui->PnlFehler, &QWidget::hide);
    connect(ui->btnPlatzVerein, &QAbstractButton::clicked, this, [this] { btnPlatzVereinClick(); });
    connect(ui->btnPlatzUebernehmen, &QAbstractButton::clicked, this, [this] { btnPlatzUebernehmenClick(); });
    connect(ui->btnAdressenUebernehmen, &QAbstractButton::clicked, this, [this] { btnAdressenUebernehmenClick(); });
    connect(ui->btnKatalogUebernehmen, &QAbstractButton::clicked, this, [this] { btnKatalogUebernehmenClick(); });
    connect(ui->btnAnstossUebernehmen, &QAbstractButton::clicked, this, [this] { btnAnstossUebernehmenClick(); });
    // The error box lies over the page contents and must be on top of its siblings to be seen;
    // showDuplicates raises it again after moving it to another page.
    ui->PnlFehler->raise();

    ui->PageControl->setCurrentIndex(pgAuswahl);
}

TfrmDatenimport::~TfrmDatenimport() = default;

int TfrmDatenimport::activePage() const
{
    return ui->PageControl->currentIndex();
}

// Returns the chosen file, or an empty string when the user cancels, which callers take as "no
// program chosen". An installed chooser gets the same start folder, filter and file name as the
// real dialog and replaces it completely.
QString TfrmDatenimport::chooseProgramFile(int item)
{
    const SourceProgram& p = sourceProgram(item);
    const QString start = dialogStartFolder();
    const QString filter = programFileFilter(item);
    const QString name = QString::fromLatin1(p.exe);
    if (fileChooser())
        return fileChooser()(this, start, filter, name);
    const std::unique_ptr<QFileDialog> dlg = programFileDialog(this, item);
    return dlg->exec() == QDialog::Accepted && !dlg->selectedFiles().isEmpty() ? dlg->selectedFiles().constFirst() : QString();
}

// Builds the dialog without running it; the caller owns it. The program's file name is
// preselected, so confirming is enough if the start folder already holds it.
std::unique_ptr<QFileDialog> TfrmDatenimport::programFileDialog(QWidget* parent, int item)
{
    // Qt's own dialog: its name filters match without regard to case, which a desktop's
    // dialog may not do; "VORNIX3.EXE" then also lists "Vornix3.exe".
    auto dlg = std::make_unique<QFileDialog>(parent, QString(), dialogStartFolder(), programFileFilter(item));
    dlg->setOption(QFileDialog::DontUseNativeDialog);
    dlg->setFilter(dlg->filter() & ~QDir::CaseSensitive);
    dlg->setFileMode(QFileDialog::ExistingFile);
    dlg->selectFile(QString::fromLatin1(sourceProgram(item).exe));
    return dlg;
}

// Sets both labels or leaves both empty; DatenbankenZaehlen relies on that pair to know whether
// there is a folder to open. The default folder is tried first, and the user is asked for the
// program file only when none is found.
void TfrmDatenimport::chkImportAus1Click(int item)
{
    ui->lblProgramm->clear();
    ui->lblVerz->clear();
    const QString text = QString::fromLatin1(sourceProgram(item).text);
    const QString folder = findDefaultProgramFolder(item);
    if (!folder.isEmpty()) {
        ui->lblProgramm->setText(text);
        ui->lblVerz->setText(folder);
    } else {
        dialogs().error(missingDefaultFolderText(item), QStringLiteral("Stammdaten importieren"));
        const QString file = chooseProgramFile(item);
        if (!file.isEmpty()) {
            ui->lblProgramm->setText(text);
            // The user picks a file, but the source is a folder: the file name is dropped and a
            // slash added, so "/daten/alt/prog.exe" gives "/daten/alt/".
            ui->lblVerz->setText(QFileInfo(file).absolutePath() + QLatin1Char('/'));
        }
    }
    DatenbankenZaehlen();
}

void TfrmDatenimport::btnVerzEinstellenClick()
{
    // A negative index means that no program is chosen. The check must come before sourceProgram
    // and the file filter, which are looked up by this index.
    const int item = radioItemIndex(ui->chkImportAus);
    if (item < 0) {
        dialogs().error(QStringLiteral("Wählen Sie ein Import-Programm !"), QStringLiteral("Verzeichnis manuell festlegen"));
        return;
    }
    ui->lblProgramm->clear();
    ui->lblVerz->clear();
    const QString file = chooseProgramFile(item);
    if (!file.isEmpty()) {
        ui->lblProgramm->setText(QString::fromLatin1(sourceProgram(item).text));
        ui->lblVerz->setText(QFileInfo(file).absolutePath() + QLatin1Char('/'));
    }
    // Runs after a cancel as well, so that the counts of the folder shown before do not stay
    // beside empty labels.
    DatenbankenZaehlen();
}

// Opens the source named by the two labels and shows per table how many rows can be taken over.
// Opening here is what lets pageButton leave the first page, so it must run after each change of
// the labels.
void TfrmDatenimport::DatenbankenZaehlen()
{
    WaitCursor wait;
    // All counts are blanked first, because show() writes only those of tables it could read;
    // otherwise figures of the previous folder would remain.
    for (QLabel* l : {ui->lblVerein, ui->lblSpieler, ui->lblSchiri, ui->lblPlatz, ui->Label1, ui->Label2, ui->Label3, ui->Label7,
                      ui->Label9, ui->Label11, ui->Label13, ui->Label15, ui->Label17, ui->Label19, ui->Label21, ui->Label23})
        l->clear();
    if (!ui->lblProgramm->text().isEmpty() && !ui->lblVerz->text().isEmpty()) {
        m_source.open(ui->lblVerz->text());
        const SourceCounts c = m_source.counts();
        QStringList errors;
        // Handles one table: collects its error, reports it as found and fills in the three
        // counts. A table can be present and still have an error; then the "found" text appears
        // without counts. With always set, the counts are written even for a missing or failed
        // table, which is used for the pitches.
        auto show = [&](const TableCount& t, QLabel* panel, const char* found, QLabel* all, QLabel* ok, QLabel* notOk, bool always) {
            if (!t.error.isEmpty())
                errors << t.error;
            if (t.present)
                panel->setText(QString::fromUtf8(found));
            if ((t.present && t.error.isEmpty()) || always) {
                all->setText(QString::number(t.all));
                ok->setText(QString::number(t.takeable));
                notOk->setText(QString::number(t.notTakeable));
            }
        };
        show(c.clubs, ui->lblVerein, "Verein - Datenbank gefunden", ui->Label1, ui->Label2, ui->Label3, false);
        show(c.players, ui->lblSpieler, "Spieler - Datenbank gefunden", ui->Label7, ui->Label9, ui->Label11, false);
        show(c.referees, ui->lblSchiri, "Schiedsrichter - Datenbank gefunden", ui->Label13, ui->Label15, ui->Label17, false);
        show(c.pitches, ui->lblPlatz, "Platz - Datenbank gefunden", ui->Label19, ui->Label21, ui->Label23, true);
        // The errors of the four tables are gathered and shown in one message, one per line,
        // instead of up to four dialogs in a row.
        if (!errors.isEmpty())
            dialogs().error(errors.join(QLatin1Char('\n')), QStringLiteral("Stammdaten importieren"));
    }
    // These two pages depend on tables that a source may lack, so their buttons follow what
    // m_source has.
    ui->btnWeitereAdressen->setEnabled(m_source.hasTable(QStringLiteral("Vereine2.DB")));
    ui->btnKatalog->setEnabled(m_source.hasTable(QStringLiteral("Katalog.DB")));
}

// Switches to a page and loads its list anew on each click, so marks and unsaved numbers from an
// earlier visit are gone. Without an open source, only the program page can be reached.
void TfrmDatenimport::pageButton(int page)
{
    if (page != pgAuswahl && !m_source.isOpen())
        return;
    ui->lblTitel->setText(QString::fromUtf8(kPages[page].title));
    ui->PageControl->setCurrentIndex(page);
    switch (page) {
    case pgVerband: VerbaendeLaden(); break;
    case pgKreis: KreiseLaden(true); break;
    case pgVereine: VereineLaden(true); break;
    case pgVereine2: VereinsadressenLaden(); break;
    case pgSpieler: SpielerLaden(true); break;
    case pgSchiri: SchiriLaden(true); break;
    case pgPlatz: PlaetzeLaden(); break;
    case pgAdressen: AdressenLaden(); break;
    case pgKatalog: KatalogLaden(); break;
    case pgAnstoss: AnstossLaden(); break;
    default: break;
    }
    // A page opens with the list of rows that can be taken over, so its OK button has to show as
    // chosen. setChecked does not emit clicked, the signal the loaders are connected to, so the
    // list is not loaded a second time.
    for (QAbstractButton* b : {ui->btnKreiseOK, ui->btnVereineOK, ui->btnSpielerOK, ui->btnSchiriOK})
        if (b->parentWidget() == ui->PageControl->currentWidget())
            b->setChecked(true);
}

// Gives the grid whose rows can be marked. Pages without marking (program, associations,
// catalogue, kick-off times) give nullptr, and callers must test for it.
TStringAlignGrid* TfrmDatenimport::pageGrid(int page) const
{
    switch (page) {
    case pgKreis: return ui->GKreis;
    case pgVereine: return ui->GVerein;
    case pgVereine2: return ui->GVereine2;
    case pgSpieler: return ui->GSpieler;
    case pgSchiri: return ui->GSchiri;
    case pgPlatz: return ui->GPlatz;
    case pgAdressen: return ui->GAdressen;
    default: return nullptr;
    }
}

// Lists the rows that hold data, judged by the first three columns. It is needed because fillGrid
// keeps one blank row in an empty list: with no data the grid has two rows, row 1 is blank, and
// the result is empty. A row without a number still counts if its name or key is filled.
QList<int> TfrmDatenimport::dataRows(TStringAlignGrid* g) const
{
    QList<int> rows;
    for (int r = 1; r < g->rowCount(); ++r)
        if (!g->cell(1, r).isEmpty() || !g->cell(0, r).isEmpty() || !g->cell(2, r).isEmpty())
            rows << r;
    return rows;
}

// The address list has the name in column 0 and its mark there; the other lists have the number in
// column 0 and are marked in column 1.
int TfrmDatenimport::markColumn(const TStringAlignGrid* g) const
{
    return g == ui->GAdressen ? 0 : 1;
}

// Replaces the contents of a grid and removes old marks and red from the mark column. Loaders must
// therefore colour rows after this call, not before.
void TfrmDatenimport::fillGrid(TStringAlignGrid* g, const QList<QStringList>& rows)
{
    SetRedraw(g, true);
    ClearAlignGrid(g);
    // One row for the titles plus the data, but at least two: five rows of data give 6, an empty
    // list gives 2 with a blank row 1.
    g->setRowCount(int(qMax<qsizetype>(2, rows.size() + 1)));
    // Every cell made here, so that only the number column takes typing.
    const QList<int> editable = editableColumns(g);
    // A data row shorter than the grid is padded with empty cells, so the check column exists even
    // if the listing does not supply it. Note the two orders: item() and setItem() take the row
    // first, setCellColor() the column first.
    const int cols = g->columnCount();
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < cols; ++c) {
            const QString text = c < rows[r].size() ? rows[r][c] : QString();
            if (QTableWidgetItem* it = g->item(r + 1, c))
                it->setText(text);
            else
                g->setItem(r + 1, c, newGridCell(editable, c, text));
        }
        g->setCellColor(markColumn(g), r + 1, TStringAlignGrid::unmarkedColor());
    }
    SetRedraw(g, false);
}

// Returns true if there was an error to show, which lets loaders skip their number checks and
// duplicate report.
bool TfrmDatenimport::showListError(const QString& error)
{
    if (error.isEmpty())
        return false;
    dialogs().error(error, QStringLiteral("Datenübernahme"));
    return true;
}

// Checks the numbers in column 0 and colours the bad ones red in column 1. The permitted part of
// each number goes into checkCol, where offerCorrection picks it up. The result is true only if
// some number contains characters that are not permitted; a number that is red for another reason,
// such as its width, does not make it true.
bool TfrmDatenimport::checkNumbers(TStringAlignGrid* g, bool allowBlank, int width, int checkCol)
{
    bool invalid = false;
    for (int r : dataRows(g)) {
        const QString number = g->cell(0, r);
        // A row that passes keeps its mark; only the red goes.
        const bool wasRed = g->cellColor(1, r) == kRed;
        // An empty number is not an error here. A red left from an earlier check is taken back,
        // and the row is passed over without touching checkCol.
        if (number.isEmpty()) {
            if (wasRed)
                g->setCellColor(1, r, TStringAlignGrid::unmarkedColor());
            continue;
        }
        const QString allowed = allowedPart(number, allowBlank);
        g->setCell(checkCol, r, allowed);
        const bool bad = numberIsRed(number, allowBlank, width);
        if (bad || wasRed)
            g->setCellColor(1, r, bad ? kRed : TStringAlignGrid::unmarkedColor());
        // Collected over the whole list instead of returning at the first hit, because the later
        // rows still need their colour and their entry in checkCol.
        invalid = invalid || allowed != number;
    }
    return invalid;
}

// Called after a number was typed. Four of the lists only check and enable their save button
// through gridEnter; the pitch list stores the number at once.
void TfrmDatenimport::numberTyped(TStringAlignGrid* g, int row)
{
    if (!dataRows(g).contains(row))
        return;
    if (g != ui->GPlatz) {
        gridEnter(g);
        return;
    }
    // The pitch page has no saving of its own: a typed number is kept at once, so that a new
    // listing ("Platznummer = Vereinsnummer") shows it; the row is red while it has none.
    m_source.correct(QStringLiteral("Platz.DB"), g->cell(2, row).toInt(), g->cell(0, row));
    const QColor now = g->cellColor(1, row);
    if (g->cell(0, row).isEmpty())
        g->setCellColor(1, row, kRed);
    else if (now != TStringAlignGrid::markColor())
        g->setCellColor(1, row, TStringAlignGrid::unmarkedColor());
    // The hint and the button for numbers from the clubs stay available as long as one pitch is
    // still without a number, so the whole list is looked at and not just the typed row.
    bool red = false;
    for (int r : dataRows(g))
        red = red || g->cellColor(1, r) == kRed;
    ui->lblPlFehler->setVisible(red);
    ui->btnPlatzVerein->setEnabled(red);
}

// Asks first, then puts the permitted part of each red number into the grid and into the source.
// Run checkNumbers before it with the same checkCol, since that fills the column read here. True
// means the source has changed and the caller has to list it again.
bool TfrmDatenimport::offerCorrection(TStringAlignGrid* g, const QString& question, const QString& table, int checkCol)
{
    if (!dialogs().question(question, true))
        return false;
    // Rows without a key in column 2 are left out, as m_source.correct could not be told which
    // record is meant.
    for (int r : dataRows(g))
        if (g->cellColor(1, r) == kRed && !g->cell(2, r).isEmpty()) {
            g->setCell(0, r, g->cell(checkCol, r));
            m_source.correct(table, g->cell(2, r).toInt(), g->cell(0, r));
        }
    return true;
}

// The rows come from localAssociations; the source is asked only whether it has the table, and
// without it the list stays empty.
void TfrmDatenimport::VerbaendeLaden()
{
    QList<QStringList> rows;
    if (m_source.hasTable(QStringLiteral("Verband.DB")))
        rows = localAssociations(false);
    fillGrid(ui->GVerband, rows);
}

// Lists the districts and refills the association box used by SpeedButton1Click and
// SpeedButton2Click. The save button goes off because the fresh list has no typed numbers;
// gridEnter switches it on again.
void TfrmDatenimport::KreiseLaden(bool takeable)
{
    ui->cmbVerband->clear();
    ui->cmbVerband->addItem(QString());
    // valueList runs parallel to the items of the box: the name is shown, the number is kept at
    // the same index. Each addItem needs its entry here, and the blank first pair lets the user
    // clear an association.
    ui->cmbVerband->valueList() << QString();
    ui->btnKreiseSpeichern->setEnabled(false);
    ui->btnKreiseUebernehmen->setEnabled(takeable);
    const Listing l = listDistricts(m_source, takeable);
    fillGrid(ui->GKreis, l.rows);
    // No check of characters here; only a number too long for this installation is red.
    for (int r : dataRows(ui->GKreis))
        if (ui->GKreis->cell(0, r).size() > kDistrictNumberWidth)
            ui->GKreis->setCellColor(1, r, kRed);
    for (const QStringList& a : localAssociations(true)) {
        ui->cmbVerband->addItem(a[1]);
        ui->cmbVerband->valueList() << a[0];
    }
    ui->cmbVerband->setCurrentIndex(0);
    // The error comes last and does not end the method early, so the box with the associations is
    // complete even when the list failed.
    showListError(l.error);
}

// Shows duplicate numbers in the error box on the given page; with no lines nothing happens, and a
// box already open stays as it is. With listed set, the lines come from loading a list and a
// message is shown too. Without it they are rows left out by a takeover, which the longer title
// says.
void TfrmDatenimport::showDuplicates(QWidget* page, const QString& numbers, const QStringList& lines, bool listed)
{
    if (lines.isEmpty())
        return;
    const QString title = QStringLiteral("doppelte ") + numbers;
    if (listed)
        dialogs().error(QStringLiteral("In den Stammdaten wurden doppelte %1 gefunden.\nBitte korrigieren Sie Ihre Daten.").arg(numbers), title);
    // One box serves every page that lists numbers: it moves to the page that shows it.
    if (ui->PnlFehler->parentWidget() != page) {
        // Setting a new parent hides a widget and moves it to the corner, so the geometry is saved
        // and restored, and show() below is needed again.
        const QRect where = ui->PnlFehler->geometry();
        ui->PnlFehler->setParent(page);
        ui->PnlFehler->setGeometry(where);
    }
    ui->lblFehlerTitel->setText(listed ? title
                                       : title + QStringLiteral(": nicht übernommen, die erste Zeile der Nummer wurde übernommen"));
    ui->LstFehler->setPlainText(lines.join(QLatin1Char('\n')));
    ui->PnlFehler->show();
    ui->PnlFehler->raise();
}

// Lists the clubs, then checks their numbers and reports duplicates. Unlike players and referees,
// clubs get no offer of automatic correction: the message only names the problem, and the user
// types the number.
void TfrmDatenimport::VereineLaden(bool takeable)
{
    ui->PnlFehler->hide();
    ui->btnVereineSpeichern->setEnabled(false);
    ui->btnVereineUebernehmen->setEnabled(takeable);
    const Listing l = listClubs(m_source, takeable);
    fillGrid(ui->GVerein, l.rows);
    // After a failed listing the number check and duplicate report are skipped, so one fault does
    // not lead to several messages.
    if (showListError(l.error))
        return;
    if (checkNumbers(ui->GVerein, false, kClubNumberWidth))
        dialogs().error(QStringLiteral("Die Vereinsnummern der rot markierten Vereine enthalten ungültige Zeichen.\n"
                                       "Diese Vereine können nicht nach VORNIX 4 PLUS übernommen werden."),
                        QStringLiteral("Vereine übernehmen"));
    showDuplicates(ui->TVereine, QStringLiteral("Vereinsnummern"), l.duplicates, true);
}

void TfrmDatenimport::VereinsadressenLaden()
{
    const Listing l = listClubAddresses(m_source);
    fillGrid(ui->GVereine2, l.rows);
    // Column 0 is empty where an address has no number to be taken over by. Such a row is red, and
    // btnVereine2UebernehmenClick leaves it out.
    for (int r : dataRows(ui->GVereine2))
        ui->GVereine2->setCellColor(1, r, ui->GVereine2->cell(0, r).isEmpty() ? kRed : TStringAlignGrid::unmarkedColor());
    showListError(l.error);
}

// Lists the players, colours those without a club, then checks the pass numbers and may correct
// and reload. The buttons are off while this runs and come back at the end; saving stays off until
// a number is typed.
void TfrmDatenimport::SpielerLaden(bool takeable)
{
    WaitCursor wait;
    TStringAlignGrid* g = ui->GSpieler;
    for (QAbstractButton* b : {ui->btnSpielerOK, ui->btnSpielerNichtOK, ui->btnSpielerSpeichern, ui->btnSpielerUebernehmen})
        b->setEnabled(false);
    ui->PG->setValue(0);
    ui->lblHinweis->hide();
    ui->PnlFehler->hide();
    const PlayerListing l = listPlayers(m_source, takeable);
    QList<QStringList> rows;
    rows.reserve(l.rows.size());
    // Each row gets an empty cell at its end for the check column, 5, which checkNumbers fills
    // with the permitted part of the pass number.
    for (const QStringList& r : l.rows)
        rows.append(r + QStringList{QString()});
    fillGrid(g, rows);
    // One more than the number of rows, so the maximum is never 0: a QProgressBar whose range is 0
    // to 0 shows a busy indicator. With 500 players the range is 501 and the bar stops at 500.
    ui->PG->setMaximum(int(rows.size()) + 1);
    bool noClub = false;
    // Uses the listing's own index, r + 1 in the grid, which holds because the grid has just been
    // filled and not sorted yet. The red is in column 3, not in the mark column, so a player
    // without a club can still be marked.
    for (int r = 0; r < rows.size(); ++r)
        if (rows[r][3].isEmpty()) {
            g->setCellColor(3, r + 1, kRed);
            noClub = true;
        }
    ui->PG->setValue(int(rows.size()));
    // The hint about missing clubs is meant for the rows about to be taken over and stays hidden
    // in the other list.
    ui->lblHinweis->setVisible(takeable && noClub);
    if (!showListError(l.error)) {
        // The question is asked only if checkNumbers found characters that are not permitted. Both
        // calls must name column 5.
        if (checkNumbers(g, true, kPassNumberWidth, 5)
            && offerCorrection(g,
                               QStringLiteral("Die Passnummern der rot markierten Spieler enthalten ungültige Zeichen.\n"
                                              "Diese Spieler können nicht nach VORNIX 4 PLUS übernommen werden.\n\n"
                                              "Soll das Programm versuchen die Passnummern zu korrigieren ?"),
                               QStringLiteral("Spieler.DB"), 5)) {
            // The corrected numbers are listed and checked afresh, which also finds duplicates
            // that the correction produced. The inner call switches the buttons on again, so
            // returning here leaves none of the choices disabled.
            SpielerLaden(takeable);
            return;
        }
        ui->LstFehler->clear();
        showDuplicates(ui->TSpieler, QStringLiteral("Passnummern"), l.duplicates, true);
    }
    ui->btnSpielerOK->setEnabled(true);
    ui->btnSpielerNichtOK->setEnabled(true);
    ui->btnSpielerUebernehmen->setEnabled(takeable);
    g->scrollToTop();
}

// Works like SpielerLaden without progress bar and club check. The permitted part of a number is
// read from hidden column 3, so checkNumbers has to write to that same column here.
void TfrmDatenimport::SchiriLaden(bool takeable)
{
    ui->PnlFehler->hide();
    ui->btnSchiriSpeichern->setEnabled(false);
    ui->btnSchiriUebernehmen->setEnabled(takeable);
    const Listing l = listReferees(m_source, takeable);
    fillGrid(ui->GSchiri, l.rows);
    if (showListError(l.error))
        return;
    if (checkNumbers(ui->GSchiri, true, kRefereeNumberWidth)
        && offerCorrection(ui->GSchiri,
                           QStringLiteral("Die Nummern der rot markierten Schiedsrichter enthalten ungültige Zeichen.\n"
                                          "Diese Schiedsrichter können nicht nach VORNIX 4 PLUS übernommen werden.\n\n"
                                          "Soll das Programm versuchen die Schiedsrichternummern zu korrigieren ?"),
                           QStringLiteral("Schiri.DB"), 3)) {
        SchiriLaden(takeable);
        return;
    }
    showDuplicates(ui->TSchiri, QStringLiteral("Schiedsrichternummern"), l.duplicates, true);
}

// Lists the pitches. One without a number is red, cannot be marked and shows the hint and the
// button that derives numbers from the clubs; numberTyped keeps both up to date afterwards.
void TfrmDatenimport::PlaetzeLaden()
{
    ui->PnlFehler->hide();
    const Listing l = listPitches(m_source);
    fillGrid(ui->GPlatz, l.rows);
    bool red = false;
    for (int r : dataRows(ui->GPlatz))
        if (ui->GPlatz->cell(0, r).isEmpty()) {
            ui->GPlatz->setCellColor(1, r, kRed);
            red = true;
        }
    ui->lblPlFehler->setVisible(red);
    ui->btnPlatzVerein->setEnabled(red);
    if (!showListError(l.error))
        showDuplicates(ui->TPlatz, QStringLiteral("Platznummern"), l.duplicates, true);
}

// A row is red in column 4 if it names a club in column 5 but has no club number; an address
// without any club is in order. The mark is in column 0, so the red does not stand in the way of
// marking.
void TfrmDatenimport::AdressenLaden()
{
    const Listing l = listAddresses(m_source);
    fillGrid(ui->GAdressen, l.rows);
    for (int r : dataRows(ui->GAdressen))
        ui->GAdressen->setCellColor(4, r, ui->GAdressen->cell(4, r).isEmpty() && !ui->GAdressen->cell(5, r).isEmpty()
                                              ? kRed
                                              : TStringAlignGrid::unmarkedColor());
    showListError(l.error);
}

void TfrmDatenimport::KatalogLaden()
{
    const Listing l = listCatalogue(m_source);
    fillGrid(ui->GKatalog, l.rows);
    // The label shows when the local catalogue already has rows. The takeover button is off for an
    // empty source list, so the local catalogue cannot be replaced from nothing here.
    ui->lblKatalog->setVisible(localCatalogueHasRows());
    ui->btnKatalogUebernehmen->setEnabled(!l.rows.isEmpty());
    showListError(l.error);
}

void TfrmDatenimport::AnstossLaden()
{
    const Listing l = listKickOffs(m_source);
    fillGrid(ui->GAnstoss, l.rows);
    // Same rule as for the catalogue: the label depends on the local rows, the button on the rows
    // of the source.
    ui->lblAnstoss->setVisible(localKickOffsHaveRows());
    ui->btnAnstossUebernehmen->setEnabled(!l.rows.isEmpty());
    showListError(l.error);
}

// Stores the numbers, then lists again with the choice now set. A corrected player may belong in
// the other list and then drops out of this one.
void TfrmDatenimport::btnSpielerSpeichernClick()
{
    saveNumbers(ui->GSpieler, QStringLiteral("Spieler.DB"), ui->btnSpielerSpeichern);
    SpielerLaden(ui->btnSpielerOK->isChecked());
}

void TfrmDatenimport::btnSchiriSpeichernClick()
{
    saveNumbers(ui->GSchiri, QStringLiteral("Schiri.DB"), ui->btnSchiriSpeichern);
    SchiriLaden(ui->btnSchiriOK->isChecked());
}

// Prints the contents of the error box as text on A4, in a fixed-width font so that columns in the
// lines stay aligned.
void TfrmDatenimport::btnFehlerDruckenClick()
{
    QTextDocument doc;
    doc.setDefaultFont(report::reportFixedFont(10));
    doc.setPlainText(ui->LstFehler->toPlainText());
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
    // The box's own title: "doppelte Passnummern" on the players page, the kind's numbers elsewhere.
    const QString title = ui->lblFehlerTitel->text().section(QLatin1Char(':'), 0, 0);
    report::TextDocumentReport pages(title, title, doc, layout);
    report::ShowOptions o;
    o.title = title;
    o.toPrinter = true;
    runPainted(pages, this, o);
}

// Hands over the pitches as they stand in the grid, typed numbers included, and then loads the
// list again to show what pitchNumbersFromClubs set. The reload also clears the marks.
void TfrmDatenimport::btnPlatzVereinClick()
{
    QList<QStringList> listed;
    for (int r : dataRows(ui->GPlatz)) {
        QStringList row;
        // Six is the number of columns setHeader gave GPlatz, hidden ones included; the key in
        // column 2 travels with the row.
        for (int c = 0; c < 6; ++c)
            row << ui->GPlatz->cell(c, r);
        listed << row;
    }
    pitchNumbersFromClubs(m_source, listed);
    PlaetzeLaden();
}

// Marks the data rows of the current page. On the pitch page only unmarked rows change, so a pitch
// without a number stays red.
void TfrmDatenimport::btnAllesMarkClick()
{
    TStringAlignGrid* g = pageGrid(activePage());
    if (!g)
        return;
    const int col = markColumn(g);
    for (int r : dataRows(g))
        // Red pitches cannot be marked.
        if (g != ui->GPlatz || g->cellColor(col, r) == TStringAlignGrid::unmarkedColor())
            g->setCellColor(col, r, TStringAlignGrid::markColor());
}

// Counterpart of btnAllesMarkClick. On the pitch page only marked rows are reset, because
// resetting a red row would hide that its number is missing.
void TfrmDatenimport::btnMarkLoeschClick()
{
    TStringAlignGrid* g = pageGrid(activePage());
    if (!g)
        return;
    const int col = markColumn(g);
    for (int r : dataRows(g))
        if (g != ui->GPlatz || g->cellColor(col, r) == TStringAlignGrid::markColor())
            g->setCellColor(col, r, TStringAlignGrid::unmarkedColor());
}

// Turns the mark of one row on or off. Takes the column before the row, the reverse of the click
// callback in the constructor. Presses on other columns, on the title row or on the blank row of
// an empty list do nothing.
void TfrmDatenimport::gridPress(TStringAlignGrid* g, int col, int row)
{
    const int markCol = markColumn(g);
    if (col != markCol || row < 1 || !dataRows(g).contains(row))
        return;
    const QColor now = g->cellColor(markCol, row);
    if (g == ui->GPlatz && now != TStringAlignGrid::unmarkedColor() && now != TStringAlignGrid::markColor())
        return; // a red pitch stays red
    g->setCellColor(markCol, row, now == TStringAlignGrid::unmarkedColor() ? TStringAlignGrid::markColor()
                                                                           : TStringAlignGrid::unmarkedColor());
}

// Sorts by number if the first column is pressed and by name for any other column. The rows change
// places, so code after this must go by the key in column 2 and not by the row's position.
void TfrmDatenimport::headerPress(TStringAlignGrid* g, int section)
{
    if (g != ui->GKreis && g != ui->GVerein && g != ui->GSpieler && g != ui->GSchiri)
        return;
    g->sortColumn(section == 0 ? 0 : 1, true);
    if (g == ui->GSpieler || g == ui->GSchiri)
        g->scrollToTop();
}

// Checks the whole list again after an entry and enables saving on that page. It needs no row,
// since checkNumbers also takes back the red of numbers that are right by now. The result is
// ignored: there is no question while the user is typing.
void TfrmDatenimport::gridEnter(TStringAlignGrid* g)
{
    if (g == ui->GKreis) {
        checkNumbers(g, false, kDistrictNumberWidth);
        ui->btnKreiseSpeichern->setEnabled(true);
    } else if (g == ui->GVerein) {
        checkNumbers(g, false, kClubNumberWidth);
        ui->btnVereineSpeichern->setEnabled(true);
    } else if (g == ui->GSpieler) {
        checkNumbers(g, false, kPassNumberWidth, 5);
        ui->btnSpielerSpeichern->setEnabled(true);
    } else if (g == ui->GSchiri) {
        checkNumbers(g, false, kRefereeNumberWidth);
        ui->btnSchiriSpeichern->setEnabled(true);
    }
}

// Return or Enter released in one of four lists counts as finishing an entry, even if no number
// changed. The event is passed on in each case, so the grid still handles the key itself.
bool TfrmDatenimport::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) 
            && (watched == ui->GKreis || watched == ui->GVerein || watched == ui->GSpieler || watched == ui->GSchiri))
            gridEnter(static_cast<TStringAlignGrid*>(watched));
    }
    return QDialog::eventFilter(watched, event);
}

// Assigns the association chosen in the box to the current district: number in column 4, name in
// column 5. The change lives in the grid until the next KreiseLaden and takes effect through
// btnKreiseUebernehmenClick, which reads column 4.
void TfrmDatenimport::SpeedButton2Click()
{
    const int r = ui->GKreis->currentRow();
    if (r < 1 || !dataRows(ui->GKreis).contains(r))
        return;
    ui->GKreis->setCell(4, r, ui->cmbVerband->Actual());
    ui->GKreis->setCell(5, r, ui->cmbVerband->currentText());
}

// Gives the chosen association to all listed districts, marked or not. With the blank entry chosen
// it empties both columns.
void TfrmDatenimport::SpeedButton1Click()
{
    for (int r : dataRows(ui->GKreis)) {
        ui->GKreis->setCell(4, r, ui->cmbVerband->Actual());
        ui->GKreis->setCell(5, r, ui->cmbVerband->currentText());
    }
}

// Writes the number of each row that has a key to the source, changed or not. The callers reload
// the list afterwards, so this must run while the typed numbers are still in the grid.
void TfrmDatenimport::saveNumbers(TStringAlignGrid* g, const QString& table, QAbstractButton* saveButton)
{
    for (int r : dataRows(g))
        if (!g->cell(2, r).isEmpty())
            m_source.correct(table, g->cell(2, r).toInt(), g->cell(0, r));
    // The keys back into the list the numbers were typed in: a command disabled under the focus
    // passes it on to the next one, the takeover, which a second Enter would run.
    g->setFocus(Qt::OtherFocusReason);
    saveButton->setEnabled(false);
}

void TfrmDatenimport::btnKreiseSpeichernClick()
{
    saveNumbers(ui->GKreis, QStringLiteral("Kreise.DB"), ui->btnKreiseSpeichern);
    KreiseLaden(ui->btnKreiseOK->isChecked());
}

void TfrmDatenimport::btnVereineSpeichernClick()
{
    saveNumbers(ui->GVerein, QStringLiteral("Vereine.DB"), ui->btnVereineSpeichern);
    VereineLaden(ui->btnVereineOK->isChecked());
}

namespace {

// The sentence, then the rows per table as the imports give them.
QString doneText(const char* done, const TakeoverOutcome& out)
{
    const QString account = out.account.text();
    return account.isEmpty() ? QString::fromUtf8(done) : QString::fromUtf8(done) + QStringLiteral("\n\n") + account;
}

// Shows the result of a takeover: an error comes first, then success if something was posted, else
// the "none" text. The choice rests on out.posted, not on how many rows were handed over. The
// function shares its name with the namespace used for printing; before "::" only the namespace is
// found.
void report(const TakeoverOutcome& out, const char* done, const char* doneTitle, const char* none, const char* noneTitle)
{
    if (!out.error.isEmpty())
        dialogs().error(out.error, QString::fromUtf8(doneTitle));
    else if (out.posted > 0)
        dialogs().information(doneText(done, out), QString::fromUtf8(doneTitle));
    else
        dialogs().warning(QString::fromUtf8(none), QString::fromUtf8(noneTitle));
}

} // namespace

// Collects the marked districts that have a number. Column 2 is the key in the source, and column
// 4 the association, including one set by the two SpeedButton handlers.
void TfrmDatenimport::btnKreiseUebernehmenClick()
{
    QList<MarkedDistrict> rows;
    for (int r : dataRows(ui->GKreis))
        if (isMarked(ui->GKreis, r) && !ui->GKreis->cell(0, r).isEmpty())
            rows.append({ui->GKreis->cell(0, r), ui->GKreis->cell(1, r), ui->GKreis->cell(2, r).toInt(), ui->GKreis->cell(4, r)});
    WaitCursor wait;
    report(takeOverDistricts(m_source, rows), "Die Kreise wurden in die VORNIX 4 PLUS - Stammdaten übernommen!",
           "Kreise übernehmen", "Es sind keine Kreise markiert !", "Kreise in Stammdaten übernehmen");
}

void TfrmDatenimport::btnVereineUebernehmenClick()
{
    QList<MarkedClub> rows;
    for (int r : dataRows(ui->GVerein))
        if (isMarked(ui->GVerein, r) && !ui->GVerein->cell(0, r).isEmpty())
            rows.append({ui->GVerein->cell(0, r), ui->GVerein->cell(1, r), ui->GVerein->cell(2, r).toInt()});
    WaitCursor wait;
    const TakeoverOutcome out = takeOverClubs(m_source, rows);
    report(out, "Die Vereine wurden in die VORNIX 4 PLUS - Stammdaten übernommen!", "Vereine übernehmen",
           "Es sind keine Vereine markiert !", "Vereine in Stammdaten übernehmen");
    // out.left names the rows the takeover left out because their number was a duplicate. They
    // appear in the box after the result message; an empty list leaves the box as it is.
    showDuplicates(ui->TVereine, QStringLiteral("Vereinsnummern"), out.left, false);
}

void TfrmDatenimport::btnVereine2UebernehmenClick()
{
    QList<MarkedClubAddress> rows;
    TStringAlignGrid* g = ui->GVereine2;
    for (int r : dataRows(g))
        if (isMarked(g, r) && !g->cell(0, r).isEmpty())
            rows.append({g->cell(0, r), g->cell(3, r).toInt(), g->cell(5, r), g->cell(6, r)});
    WaitCursor wait;
    report(takeOverClubAddresses(m_source, rows), "Die Vereinsadressen wurden in die VORNIX 4 PLUS - Stammdaten übernommen!",
           "Vereinsadressen übernehmen", "Es sind keine Vereinsadressen markiert !", "Vereinsadressen in Stammdaten übernehmen");
}

void TfrmDatenimport::btnSpielerUebernehmenClick()
{
    TStringAlignGrid* g = ui->GSpieler;
    QList<MarkedPlayer> rows;
    for (int r : dataRows(g))
        if (isMarked(g, r) && !g->cell(0, r).isEmpty())
            rows.append({g->cell(0, r), g->cell(2, r).toInt(), g->cell(3, r)});
    WaitCursor wait;
    ui->PG->setMaximum(int(rows.size()) + 1);
    // Any choice other than item 1 passes true, and so does no choice at all, for which the index
    // is negative.
    const TakeoverOutcome out = takeOverPlayers(m_source, rows, radioItemIndex(ui->chkGueltigeSpieler) != 1, [this](int i) {
        // The bar moves only at multiples of 256, which keeps repainting from slowing down a long
        // takeover: of calls numbered 0 to 999, just 0, 256, 512 and 768 set it.
        if (i % 256 == 0)
            ui->PG->setValue(i);
    });
    ui->PG->setValue(0);
    report(out, "Die Spieler wurden in die VORNIX 4 PLUS - Stammdaten übernommen!", "Spieler übernehmen",
           "Es sind keine Spieler markiert !", "Spieler in Stammdaten übernehmen");
    showDuplicates(ui->TSpieler, QStringLiteral("Passnummern"), out.left, false);
}

void TfrmDatenimport::btnSchiriUebernehmenClick()
{
    TStringAlignGrid* g = ui->GSchiri;
    QList<MarkedReferee> rows;
    for (int r : dataRows(g))
        if (isMarked(g, r) && !g->cell(0, r).isEmpty())
            rows.append({g->cell(0, r), g->cell(2, r).toInt()});
    WaitCursor wait;
    const TakeoverOutcome out = takeOverReferees(m_source, rows);
    report(out, "Die Schiedsrichter wurden in die VORNIX 4 PLUS - Stammdaten übernommen!", "Schiedsrichter übernehmen",
           "Es sind keine Schiedsrichter markiert !", "Schiedsrichter in Stammdaten übernehmen");
    showDuplicates(ui->TSchiri, QStringLiteral("Schiedsrichternummern"), out.left, false);
}

void TfrmDatenimport::btnPlatzUebernehmenClick()
{
    TStringAlignGrid* g = ui->GPlatz;
    QList<MarkedPitch> rows;
    // Red pitches cannot get in: they have no number, and their colour is not the mark colour.
    for (int r : dataRows(g))
        if (isMarked(g, r) && !g->cell(0, r).isEmpty())
            rows.append({g->cell(0, r), g->cell(1, r), g->cell(2, r).toInt(), g->cell(4, r)});
    WaitCursor wait;
    const TakeoverOutcome out = takeOverPitches(m_source, rows);
    report(out, "Die Plätze wurden in die VORNIX 4 PLUS - Stammdaten übernommen!", "Plätze übernehmen",
           "Es sind keine Plätze markiert !", "Plätze in Stammdaten übernehmen");
    showDuplicates(ui->TPlatz, QStringLiteral("Platznummern"), out.left, false);
}

void TfrmDatenimport::btnAdressenUebernehmenClick()
{
    TStringAlignGrid* g = ui->GAdressen;
    QList<MarkedAddress> rows;
    // The address list carries its mark in column 0, so isMarked, which looks at column 1, does
    // not fit here. Column 0 is the name, so the test for an empty cell skips addresses without
    // one.
    for (int r : dataRows(g))
        if (g->cellColor(0, r) == TStringAlignGrid::markColor() && !g->cell(0, r).isEmpty())
            rows.append({g->cell(0, r), g->cell(1, r), g->cell(3, r).toInt(), g->cell(4, r), g->cell(7, r), g->cell(8, r)});
    WaitCursor wait;
    report(takeOverAddresses(m_source, rows), "Die Adressen wurden in die VORNIX 4 PLUS - Stammdaten übernommen!", "Adressen übernehmen",
           "Es sind keine Adressen markiert !", "Adressen in Stammdaten übernehmen");
}

// Takes the catalogue over as a whole, without marks, so there is no "nothing marked" message. The
// list is loaded again after an error too, which refreshes the label about existing local rows.
void TfrmDatenimport::btnKatalogUebernehmenClick()
{
    WaitCursor wait;
    const TakeoverOutcome out = replaceCatalogue(m_source);
    if (!out.error.isEmpty())
        dialogs().error(out.error, QStringLiteral("Katalog übernehmen"));
    else
        dialogs().information(doneText("Der Katalog wurde in die VORNIX 4 PLUS - Stammdaten übernommen!", out), QStringLiteral("Katalog übernehmen"));
    KatalogLaden();
}

// Works like the catalogue takeover: the kick-off times are replaced as a whole, and the page is
// then reloaded so that label and button match the new state.
void TfrmDatenimport::btnAnstossUebernehmenClick()
{
    WaitCursor wait;
    const TakeoverOutcome out = replaceKickOffs(m_source);
    if (!out.error.isEmpty())
        dialogs().error(out.error, QStringLiteral("Anstoßzeiten übernehmen"));
    else
        dialogs().information(doneText("Die Anstoßzeiten wurden in die VORNIX 4 PLUS - Stammdaten übernommen!", out),
                              QStringLiteral("Anstoßzeiten übernehmen"));
    AnstossLaden();
}

} // namespace vnx::ui
