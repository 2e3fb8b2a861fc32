/*
 * Builds a text document from the data of one plan and hands it to a word processor. Choosing a
 * season fills the plan list, choosing a plan loads m_plan and the matchday grid, and the marked
 * rows decide what most data buttons write. These buttons put m_plan, the options and the kept
 * m_lengths into a TextContext, get text blocks for it and add them through appendBlock at the end
 * of the document, while pictures and charts go in at the caret. The document is then written as
 * RTF to a fixed file, which the configured program opens.
 */
#include "publishing/ui/TTxtMod.h"

#include "core/Global.h"
#include "core/Settings.h"
#include "core/ui/UiRoutines.h"
#include "plans/edit/FixtureEditor.h"
#include "platform/Dialogs.h"
#include "platform/FileErrors.h"
#include "platform/db/Database.h"
#include "platform/ui/Modal.h"
#include "platform/ui/WaitCursor.h"
#include "publishing/RtfWriter.h"
#include "publishing/WordProcessor.h"
#include "publishing/ui/TTextEinstell.h"
#include "publishing/ui/TTextEntwick.h"
#include "results/ResultsEntry.h"
#include "ui_TTxtMod.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QMouseEvent>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

namespace vnx::ui {

namespace {

constexpr int kHelp = 530;
const QString kNoWordProcessor = QStringLiteral("keine Textverarbeitung konfiguriert !!!");

// While this is empty, choosePicture opens Qt's file dialog; setPictureChooser puts another
// function in its place.
TTxtMod::PictureChooser& chooser()
{
    static TTxtMod::PictureChooser c;
    return c;
}

QString choosePicture(QWidget* parent, const QString& folder)
{
    if (chooser())
        return chooser()(parent, folder);
    // Qt reads no Windows metafiles: JPEG, GIF and bitmaps only.
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Bild einfügen"), folder,
                                        QStringLiteral("Alle Dateien (*.jpg *.jpeg *.gif *.bmp);;JPEG Bilddatei (*.jpg *.jpeg);;"
                                                       "GIF Bilddatei (*.gif);;Bitmaps (*.bmp)"));
}

} // namespace

void TTxtMod::setPictureChooser(PictureChooser c)
{
    chooser() = std::move(c);
}

// The order matters. The option controls are filled from Global() before they are connected, so
// filling them starts no handler. The seasons come last, because loading them runs through
// SaisonComboClick and StaffelComboClick, which need the grid to be set up.
TTxtMod::TTxtMod(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TTxtMod>())
{
    ui->setupUi(this);
    setProperty("helpContext", kHelp);
    // As large as the screen; opening it with the maximised state would keep it from being
    // fitted to a small screen.
    if (const QScreen* sc = screen())
        resize(sc->availableGeometry().size());
    GlobalContext& g = Global();

    ui->lblTextverarbeitung->setText(kNoWordProcessor);
    for (QLabel* l : {ui->lblDatenEinfuegen, ui->lblTabellen, ui->lblErgebnisse, ui->lblLaenge})
        ApplyCaptionColorsToLabel(l);
    ui->ErgPanel->hide();
    ui->ErgPanel->raise();

    PrepareTextDocument(*ui->RE1->document());
    ui->RE1->setCurrentCharFormat(TextCharFormat(TextFormat::Body));
    ui->RE1->setContextMenuPolicy(Qt::NoContextMenu);
    // Mouse events of a QTextEdit arrive at its viewport, so the filter has to sit there for
    // eventFilter to see the right button.
    ui->RE1->viewport()->installEventFilter(this);

    TStringAlignGrid* list = ui->LstPlan;
    list->setColumnCount(2);
    // Row 0 is the heading, so matchdays start at row 1: the entry at index 0 of the loaded list
    // stands in row 1, the one at index 4 in row 5.
    list->setRowCount(2);
    list->setFixedRows(1);
    list->setCell(0, 0, QStringLiteral("Spieltag"));
    list->setCell(1, 0, QStringLiteral("Datum"));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setStyleSheet(QStringLiteral("QTableWidget::item:selected { background: #FFFFAA; color: black; }"));
    list->verticalHeader()->hide();
    list->horizontalHeader()->setStretchLastSection(true);

    for (int n = 20; n <= 30; ++n)
        ui->cmbLaenge->addItem(QString::number(n));
    // The entries 20 to 30 have the indexes 0 to 10. A stored index outside that range is pulled
    // to the nearer end, for example 14 to 10, which is length 30.
    ui->cmbLaenge->setCurrentIndex(std::clamp(g.TextOptLineIndex, 0, 10));
    ui->C1->setChecked(g.TextOptMatchNo);
    ui->C2->setChecked(g.TextOptDate);
    ui->C3->setChecked(g.TextOptKickOff);
    ui->C4->setChecked(g.TextOptPrevPlace);
    ui->C5->setChecked(g.TextOptWinDrawLoss);
    ui->C6->setChecked(g.TextOptGoalDiff);
    ui->C7->setChecked(g.TextOptReferee);
    // A program that no longer exists counts as not configured, so the label keeps its notice and
    // showEvent opens the setup.
    if (!g.WordProcessorPath.isEmpty()) {
        if (QFileInfo::exists(g.WordProcessorPath))
            ui->lblTextverarbeitung->setText(g.WordProcessorPath);
        else
            g.WordProcessorPath.clear(); // in memory only
    }
    // Called by hand because the boxes were set before their signals were connected.
    LengthsChanged();

    connect(ui->cmbLaenge, &QComboBox::currentIndexChanged, this, &TTxtMod::LengthsChanged);
    for (QCheckBox* c : {ui->C1, ui->C2, ui->C3, ui->C4, ui->C5, ui->C6})
        connect(c, &QCheckBox::toggled, this, &TTxtMod::LengthsChanged);
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so code
    // that sets an index has to call the Click method itself.
    connect(ui->SaisonCombo, &QComboBox::activated, this, &TTxtMod::SaisonComboClick);
    connect(ui->StaffelCombo, &QComboBox::activated, this, &TTxtMod::StaffelComboClick);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TTxtMod::updateDataButtons);
    connect(ui->btnErgebnisse, &QPushButton::clicked, this, [this] { runRows(RowAction::Results); });
    connect(ui->btnSpielplan, &QPushButton::clicked, this, [this] { runRows(RowAction::Fixtures); });
    connect(ui->btnTabellen, &QPushButton::clicked, this, [this] { runRows(RowAction::Standings); });
    connect(ui->btnErgTab, &QPushButton::clicked, this, [this] { runRows(RowAction::ResultsAndStandings); });
    connect(ui->btnHeimtabelle, &QPushButton::clicked, this, [this] { runRows(RowAction::Home); });
    connect(ui->btnAuswaertstabelle, &QPushButton::clicked, this, [this] { runRows(RowAction::Away); });
    connect(ui->btnVorrunde, &QPushButton::clicked, this, [this] { half(false); });
    connect(ui->btnRueckrunde, &QPushButton::clicked, this, [this] { half(true); });
    connect(ui->btnErgTabSpiele, &QPushButton::clicked, this, &TTxtMod::composite);
    connect(ui->btnBezeichnung, &QPushButton::clicked, this,
            [this] { appendLine({ui->StaffelCombo->currentText(), TextFormat::Title}); });
    connect(ui->btnSpielzeit, &QPushButton::clicked, this,
            [this] { appendLine({QStringLiteral("Spielzeit ") + ui->SaisonCombo->currentText(), TextFormat::Title}); });
    connect(ui->btnTrennlinie, &QPushButton::clicked, this, [this] {
        LengthsChanged();
        appendLine(SeparatorLine(m_lengths));
    });
    connect(ui->btnBild, &QToolButton::clicked, this, &TTxtMod::btnBildClick);
    connect(ui->btnLoeschen, &QToolButton::clicked, this, [this] { ui->RE1->clear(); ui->RE1->setCurrentCharFormat(TextCharFormat(TextFormat::Body)); });
    connect(ui->btnEinstellungen, &QToolButton::clicked, this, &TTxtMod::toggleSettings);
    connect(ui->btnEinstellungenSpeichern, &QPushButton::clicked, this, &TTxtMod::btnEinstellungenSpeichernClick);
    connect(ui->btnTextverarbeitungKonfig, &QToolButton::clicked, this, &TTxtMod::btnTextverarbeitungKonfigClick);
    connect(ui->btnGrafik, &QToolButton::clicked, this, &TTxtMod::btnGrafikClick);
    connect(ui->btnTextverarbeitung, &QToolButton::clicked, this, &TTxtMod::btnTextverarbeitungClick);
    connect(ui->btnHilfe, &QToolButton::clicked, this, [] { ShowHelpTopic(kHelp); });
    connect(ui->btnEnde, &QToolButton::clicked, this, &QDialog::reject);
    // Text added by a button brings the focus back to the document, so that the user can type on.
    // The visibility test skips this while the editor is not on the screen.
    connect(ui->RE1, &QTextEdit::textChanged, this, [this] {
        if (ui->RE1->isVisible() && !ui->RE1->hasFocus())
            ui->RE1->setFocus();
    });

    try {
        ui->SaisonCombo->addItems(plans::ChooserSeasons());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    // The loaded division first, as the results entry would show it; else the newest season.
    m_startPlan = g.CurrentPlanID;
    int season = 0;
    try {
        const std::vector<TextPlanItem> plans = TextPlans(g.CurrentSeason);
        // The season of the loaded plan is taken only if that plan is among the season's text
        // plans. Otherwise, and when findText gives -1, the index is 0.
        if (std::any_of(plans.begin(), plans.end(), [&](const TextPlanItem& p) { return p.id == m_startPlan; }))
            season = std::max(0, ui->SaisonCombo->findText(g.CurrentSeason));
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    if (ui->SaisonCombo->count() > 0) {
        ui->SaisonCombo->setCurrentIndex(season);
        SaisonComboClick();
    }
    updateDataButtons();
}

TTxtMod::~TTxtMod() = default;

QTextEdit* TTxtMod::document() const
{
    return ui->RE1;
}

// Reads the controls as they are now, saved or not. The list index is added to 20: index 5 gives a
// name length of 25, and no choice, index -1, counts as 20. A disabled box still counts by its
// check mark.
TextOptions TTxtMod::options() const
{
    TextOptions o;
    o.nameLength = 20 + std::max(0, ui->cmbLaenge->currentIndex());
    o.matchNo = ui->C1->isChecked();
    o.date = ui->C2->isChecked();
    o.kickOff = ui->C3->isChecked();
    o.prevPlace = ui->C4->isChecked();
    o.winDrawLoss = ui->C5->isChecked();
    o.goalDiff = ui->C6->isChecked();
    o.referee = ui->C7->isChecked();
    return o;
}

// m_lengths is kept between clicks and goes into each TextContext, so the length list and the
// boxes C1 to C6 call this on a change, before the next block is built.
void TTxtMod::LengthsChanged()
{
    m_lengths = ComputeLineLengths(options());
}

void TTxtMod::SaisonComboClick()
{
    ui->StaffelCombo->clear();
    try {
        for (const TextPlanItem& p : TextPlans(ui->SaisonCombo->currentText())) {
            ui->StaffelCombo->addItem(p.name);
            // The id is stored at the same position as the name, so a position found in the value
            // list can be used directly as the combo's index.
            ui->StaffelCombo->valueList() << QString::number(p.id);
        }
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    ui->StaffelCombo->setMaxVisibleItems(std::max(1, ui->StaffelCombo->count()));
    if (ui->StaffelCombo->count() > 0) {
        // The plan that was loaded when the window opened is preferred. In a season that does not
        // contain it, indexOf gives -1 and the first plan is taken.
        ui->StaffelCombo->setCurrentIndex(std::max(0, int(ui->StaffelCombo->ValueList().indexOf(QString::number(m_startPlan)))));
        StaffelComboClick();
    }
}

// Loads the chosen plan into m_plan, on which the later steps rest: SpieltageLaden needs its id
// and updateDataButtons its type. A database error is shown and both steps are skipped.
void TTxtMod::StaffelComboClick()
{
    try {
        m_plan = ReadTextPlan(ui->StaffelCombo->Actual().toInt());
        ui->lblSpieltag->setText(QStringLiteral("Aktueller Spieltag: ") + QString::number(TextCurrentMatchday(m_plan.planId)));
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    SpieltageLaden();
    updateDataButtons();
}

// Results and fixtures need only a marked matchday, and the buttons with standings also a plan of
// type "S". The half-season and chart buttons need just that type, since they do not use the
// selection. For other plans the standings buttons get no hint, because marking a matchday would
// not enable them.
void TTxtMod::updateDataButtons()
{
    const bool division = m_plan.planTyp == QLatin1String("S");
    const bool chosen = !selectedRows().empty();
    const QString chooseFirst = chosen ? QString() : QStringLiteral("Markieren Sie zuerst einen Spieltag in der Liste.");
    for (QPushButton* b : {ui->btnErgebnisse, ui->btnSpielplan}) {
        b->setEnabled(chosen);
        b->setToolTip(chooseFirst);
    }
    for (QPushButton* b : {ui->btnTabellen, ui->btnHeimtabelle, ui->btnAuswaertstabelle, ui->btnErgTab, ui->btnErgTabSpiele}) {
        b->setEnabled(division && chosen);
        b->setToolTip(division ? chooseFirst : QString());
    }
    for (QWidget* w : std::initializer_list<QWidget*>{ui->btnVorrunde, ui->btnRueckrunde, ui->btnGrafik})
        w->setEnabled(division);
}

void TTxtMod::SpieltageLaden()
{
    TStringAlignGrid* list = ui->LstPlan;
    // Emptied before reading, so that an error or a plan without matchdays leaves no rows of the
    // previous plan to be marked.
    list->clearSelection();
    ClearAlignGrid(list);
    std::vector<TextMatchday> rows;
    try {
        rows = TextMatchdays(m_plan.planId);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    if (rows.empty())
        return;
    list->setRowCount(int(rows.size()) + 1);
    int lastDay = 0;
    for (int i = 0; i < int(rows.size()); ++i) {
        list->setCell(0, i + 1, QString::number(rows[std::size_t(i)].day));
        list->setCell(1, i + 1, rows[std::size_t(i)].date);
        lastDay = std::max(lastDay, rows[std::size_t(i)].day);
    }
    // Completes the plan with the number of rows just loaded; it reaches the text functions as
    // part of the TextContext.
    m_plan.matchdayCount = int(rows.size());
    // The day the results entry would open on is marked, so that the data buttons work at once.
    int day = 0;
    try {
        day = EntryStartMatchday(m_plan.planId, lastDay);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    // Takes the first row whose day is not before the start day, or the last row if there is none.
    // With the days 1, 2, 4 and start day 3 the match is at index 2, which is row 3 because of the
    // heading. With start day 5 nothing matches, and rows.size() gives row 3 as well.
    const auto at = std::find_if(rows.begin(), rows.end(), [day](const TextMatchday& r) { return r.day >= day; });
    const int row = int(at == rows.end() ? rows.size() : at - rows.begin() + 1);
    list->setCurrentCell(row, 0);
    list->selectRow(row);
}

// The grid's cell() takes the column first and then the row. The matchday is rebuilt from the text
// shown there.
TextMatchday TTxtMod::listRow(int row) const
{
    return {ui->LstPlan->cell(0, row).toInt(), ui->LstPlan->cell(1, row)};
}

// Gives the filled rows in grid order, so that entry i belongs to grid row i + 1; composite relies
// on this. Rows without a day number are skipped.
std::vector<TextMatchday> TTxtMod::listRows() const
{
    std::vector<TextMatchday> out;
    for (int r = 1; r < ui->LstPlan->rowCount(); ++r)
        if (!ui->LstPlan->cell(0, r).isEmpty())
            out.push_back(listRow(r));
    return out;
}

std::vector<int> TTxtMod::selectedRows() const
{
    std::vector<int> rows;
    const QModelIndexList sel = ui->LstPlan->selectionModel()->selectedRows();
    for (const QModelIndex& i : sel)
        if (i.row() >= 1 && !ui->LstPlan->cell(0, i.row()).isEmpty())
            rows.push_back(i.row());
    // The selection model promises no order, so the rows are sorted; the text then follows the
    // grid, however the user marked them.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A block with a message is shown as a warning and writes nothing. Other blocks go to the end of
// the document, wherever the caret was. The caret then moves behind them and gets the body format,
// so that typing does not carry on the format of a title.
void TTxtMod::appendBlock(const TextBlock& block)
{
    if (!block.message.isEmpty()) {
        dialogs().warning(block.message, block.messageTitle);
        return;
    }
    AppendTextLines(*ui->RE1->document(), block.lines);
    ui->RE1->moveCursor(QTextCursor::End);
    ui->RE1->setCurrentCharFormat(TextCharFormat(TextFormat::Body));
}

void TTxtMod::appendLine(const TextLine& line)
{
    appendBlock(TextBlock{{line}, {}, {}});
}

// The first switch sets the modes and the C4 box for the kind of text, the second writes the
// blocks for each marked matchday. An action sets the flag it reads, so nothing left by an earlier
// button affects it.
void TTxtMod::runRows(RowAction action)
{
    switch (action) {
    case RowAction::Results:
        m_resultMode = true;
        break;
    case RowAction::Fixtures:
        m_resultMode = false;
        break;
    case RowAction::Standings:
        m_withoutTitle = false;
        ui->C4->setEnabled(true);
        break;
    case RowAction::Home:
    case RowAction::Away:
        // C4 stays disabled after a home or away table until a button with full standings enables
        // it again. Its check mark is kept, so options() and saving still see it.
        ui->C4->setEnabled(false);
        break;
    case RowAction::ResultsAndStandings:
        ui->C4->setEnabled(true);
        m_resultMode = true;
        m_withoutTitle = true;
        break;
    }
    const TextOptions o = options();
    const TextContext c{m_plan, o, m_lengths};
    WaitCursor wait;
    // Both ways out take this call back, the error path before its message box opens. Blocks added
    // before an error stay in the document.
    SetRedraw(ui->RE1, true);
    try {
        for (int row : selectedRows()) {
            const TextMatchday m = listRow(row);
            switch (action) {
            case RowAction::Results:
            case RowAction::Fixtures:
                appendBlock(MatchdayBlock(c, m, m_resultMode));
                break;
            case RowAction::Standings:
                appendBlock(StandingsBlock(c, m, m_withoutTitle));
                break;
            case RowAction::ResultsAndStandings:
                appendBlock(MatchdayBlock(c, m, true));
                appendBlock(StandingsBlock(c, m, true));
                break;
            case RowAction::Home:
            case RowAction::Away:
                appendBlock(HomeAwayBlock(c, m, action == RowAction::Home));
                break;
            }
        }
    } catch (const db::DbError& e) {
        SetRedraw(ui->RE1, false);
        dialogs().error(e.message());
        return;
    }
    SetRedraw(ui->RE1, false);
}

// The marked rows play no part here: the block covers the first half of the season for false and
// the second for true.
void TTxtMod::half(bool second)
{
    const TextOptions o = options();
    WaitCursor wait;
    try {
        appendBlock(HalfSeasonBlock(TextContext{m_plan, o, m_lengths}, second));
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

// Works from exactly one marked matchday; with none or several it only shows a message, before the
// mode flags are touched.
void TTxtMod::composite()
{
    ui->C4->setEnabled(true);
    const std::vector<int> sel = selectedRows();
    if (sel.size() != 1) {
        dialogs().warning(QStringLiteral("Markieren Sie EINEN Spieltag !"), QStringLiteral("Textmodul"));
        return;
    }
    m_resultMode = true;
    m_withoutTitle = true;
    const TextOptions o = options();
    WaitCursor wait;
    SetRedraw(ui->RE1, true);
    try {
        const std::vector<TextMatchday> rows = listRows();
        // CompositeBlocks gets the position in rows, not the grid row: with row 5 marked it is 4.
        for (const TextBlock& b : CompositeBlocks(TextContext{m_plan, o, m_lengths}, rows, sel.front() - 1))
            appendBlock(b);
        // True while another matchday follows the marked one. With 34 rows this holds up to row
        // 33; at row 34 m_resultMode stays true.
        if (sel.front() < int(rows.size()))
            m_resultMode = false;
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    SetRedraw(ui->RE1, false);
}

void TTxtMod::btnBildClick()
{
    const QString file = choosePicture(this, Global().ProgramDir);
    if (file.isEmpty())
        return;
    // The reader is kept in a variable because it still knows the kind of error after a failed
    // read, and that picks the explanation below.
    QImageReader reader(file);
    const QImage image = reader.read();
    if (image.isNull()) {
        QString why;
        switch (reader.error()) {
        case QImageReader::UnsupportedFormatError:
            why = QStringLiteral("Das Bildformat wird nicht unterstützt. Wählen Sie ein JPEG-, GIF- oder BMP-Bild.");
            break;
        case QImageReader::InvalidDataError:
            why = QStringLiteral("Die Bilddatei ist beschädigt oder unvollständig.");
            break;
        default:
            why = fileErrorText(file, 0, QFileDevice::ReadError);
            break;
        }
        dialogs().error(QStringLiteral("Das Bild %1 konnte nicht geladen werden.\n\n%2").arg(QFileInfo(file).fileName(), why));
        return;
    }
    // Counts on over all windows of one program run, so that each picture gets its own name:
    // bild1.png, then bild2.png.
    static int pictureNo = 0;
    QTextCursor cursor = ui->RE1->textCursor();
    InsertTextPicture(cursor, image, QStringLiteral("bild%1.png").arg(++pictureNo));
    ui->RE1->setTextCursor(cursor);
}

// SaveSettings takes no argument, so the values go into Global() first. The panel closes only
// after they were stored; on an error it stays open for another try.
void TTxtMod::btnEinstellungenSpeichernClick()
{
    GlobalContext& g = Global();
    g.TextOptMatchNo = ui->C1->isChecked();
    g.TextOptDate = ui->C2->isChecked();
    g.TextOptKickOff = ui->C3->isChecked();
    g.TextOptPrevPlace = ui->C4->isChecked();
    g.TextOptWinDrawLoss = ui->C5->isChecked();
    g.TextOptGoalDiff = ui->C6->isChecked();
    g.TextOptReferee = ui->C7->isChecked();
    g.TextOptLineIndex = ui->cmbLaenge->currentIndex();
    try {
        SaveSettings();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    ui->ErgPanel->hide();
}

// Reached from the toolbar button and from a right click in the text. The panel is centred again
// each time it opens.
void TTxtMod::toggleSettings()
{
    ui->ErgPanel->setVisible(!ui->ErgPanel->isVisible());
    if (ui->ErgPanel->isVisible()) {
        centreSettings();
        ui->ErgPanel->raise();
    }
}

void TTxtMod::centreSettings()
{
    QWidget* panel = ui->ErgPanel;
    panel->adjustSize();
    // Brings the text field into the dialog's coordinates before centring. A field at (0, 40) of
    // 800 by 600 has its centre at (399, 339), so a panel of 200 by 100 is moved to (299, 289).
    const QRect doc(ui->RE1->mapTo(this, QPoint(0, 0)), ui->RE1->size());
    panel->move(doc.center() - QPoint(panel->width() / 2, panel->height() / 2));
}

void TTxtMod::btnTextverarbeitungKonfigClick()
{
    // The callback runs at each successful save, while the setup is still open, so the label
    // changes without waiting for it to close.
    showModal(new TTextEinstell(this, [this](const QString& path) { ui->lblTextverarbeitung->setText(QDir::toNativeSeparators(path)); }), this);
}

void TTxtMod::btnGrafikClick()
{
    // Has to be set before the dialog is created, because its constructor reads the plan through
    // PassedPlanID.
    Global().PassedPlanID = m_plan.planId;
    showModal(new TTextEntwick(ui->RE1, this), this);
}

// Checks the program, writes the file and starts the program, and stops at the first of these that
// fails. Pictures without data only bring a warning, and the text is handed over without them.
void TTxtMod::btnTextverarbeitungClick()
{
    const QString program = Global().WordProcessorPath;
    switch (CheckWordProcessor(program)) {
    case ProgramState::Missing:
        dialogs().error(WordProcessorMissingText(), WordProcessorMissingTitle());
        return;
    case ProgramState::NotProgram:
        dialogs().error(WordProcessorNotProgramText(program), WordProcessorMissingTitle());
        return;
    case ProgramState::Ok:
        break;
    }
    RtfOutput rtf;
    {
        // The inner block ends the wait cursor before one of the message boxes below can open.
        WaitCursor wait;
        rtf = WriteRtf(*ui->RE1->document());
    }
    if (!rtf.missingPictures.isEmpty())
        dialogs().warning(QStringLiteral("%1 Bild(er) des Textes enthalten keine Bilddaten und werden ausgelassen.").arg(rtf.missingPictures.size()),
                          QStringLiteral("Textprogramm aufrufen"));
    const QString file = Global().ProgramDir + kHandOffFile;
    QString error;
    if (!WriteRtfFile(file, rtf.bytes, &error)) {
        dialogs().error(error, QStringLiteral("Textprogramm aufrufen"));
        return;
    }
    if (!StartWordProcessor(program, file))
        dialogs().error(WordProcessorStartFailedText(program, file), QStringLiteral("Textprogramm aufrufen"));
}

void TTxtMod::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Once, after the window is on the screen: without a word processor the setup opens.
    if (Global().WordProcessorPath.isEmpty())
        QTimer::singleShot(0, this, [this] {
            // Checked again because the timer runs later, from the event loop. With this window as
            // its context, the call is dropped if the window is gone by then.
            if (Global().WordProcessorPath.isEmpty())
                btnTextverarbeitungKonfigClick();
        });
}

void TTxtMod::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The panel's position is worked out from the text field, so it is renewed after a resize,
    // even while the panel is hidden.
    centreSettings();
}

bool TTxtMod::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->RE1->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // Returning true keeps the press from the editor, so a right click opens or closes the
        // settings without moving the caret.
        toggleSettings();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vnx::ui
