/*
 * Runs a dialog that lists matches for the marked plans, a date range and a club, takes typed
 * results in a grid and stores them. Changes to filters, plan marks and sort chips end in
 * Auswerten(), which offers to store pending edits, then queries ServiceList() and rebuilds the
 * grid. Keys arrive through eventFilter() and GridKeyPress(), which write straight into the cells;
 * m_changed marks results still to be stored. Saving reads the grid back, with its hidden columns
 * as keys. The date span and sort order are kept in Global(), and closing the window calls
 * SaveSettings().
 */
#include "results/ui/TEDienst.h"

#include "core/Global.h"
#include "core/Routines.h"
#include "core/Settings.h"
#include "core/ui/UiRoutines.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/Dialogs.h"
#include "platform/ui/AfterEdit.h"
#include "platform/ui/KeyText.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/db/Database.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/RowKeys.h"
#include "results/ResultsEntry.h"
#include "results/ui/ResultsWindowHelpers.h"
#include "ui_TEDienst.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <QMouseEvent>
#include <QRegularExpression>

namespace vnx::ui {

namespace {

// Column positions in the grid, which also index kWidths and the cells array in Auswerten(); a new
// column needs an entry in each. Position 9 has no name because it is just the blank gap before
// the half-time block. ColPlan, ColTag and ColNr are hidden and identify the match when
// btnSpeichernClick() reads the rows back.
enum Col {
    ColDatum = 0, ColZeit = 1, ColStaffel = 2, ColSpielNr = 3, ColHeim = 4, ColAusw = 5, ColToreH = 6, ColColon = 7,
    ColToreA = 8, ColHzOpen = 10, ColHzH = 11, ColHzColon = 12, ColHzA = 13, ColHzClose = 14, ColPlan = 15, ColTag = 16,
    ColNr = 17, ColCount = 18
};

// A width of 0 means hidden: the constructor hides such a column instead of sizing it, which
// applies to the three key columns at the end.
const int kWidths[ColCount] = {60, 38, 170, 70, 140, 140, 30, 10, 30, 3, 6, 26, 10, 26, 10, 0, 0, 0};
const QColor kCurrentRow(255, 255, 170);
const QColor kMarked(255, 255, 170);
// Own data type for dragged chips; the drag handlers accept only this type, so text dragged in
// from elsewhere is not taken.
const char* const kChipMime = "application/x-vnx-sortchip";

// An invalid date gives an empty text, so a match without a date shows a blank cell.
QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Passes ASCII digits only and fails on an empty string. GridKeyPress() relies on both to tell a
// number from a code or a blank cell.
bool isDigits(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    return re.match(s).hasMatch();
}

} // namespace

// The order of the steps matters. Widgets and grid are set up first, then the dates and seasons
// are filled, StaffelListeFuellen() runs the first evaluation, and only after that are the filter
// signals connected. Connected earlier, each filled field could start an evaluation of its own on
// a half-prepared window.
TEDienst::TEDienst(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint), ui(std::make_unique<Ui::TEDienst>())
{
    ui->setupUi(this);
    for (ValueField* e : {ui->edDatumVon, ui->edDatumBis})
        e->setLongestValue(widestDate());
    setProperty("helpContext", 390);
    try {
        DropServicePrintTable();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }

    // Chips: the letters of the settings value; an unknown or missing letter keeps the form's caption.
    const QString sort = Global().ResultsServiceSort;
    // Position counts: character 0 of the setting belongs to Panel2 and character 3 to Panel5.
    // Auswerten() writes the setting back in the same order.
    QLabel* chips[] = {ui->Panel2, ui->Panel3, ui->Panel4, ui->Panel5};
    for (int i = 0; i < 4; ++i) {
        if (i < sort.size()) {
            const QString caption = ServiceSortCaption(sort.at(i));
            if (!caption.isEmpty())
                chips[i]->setText(caption);
        }
        chips[i]->setAcceptDrops(true);
        // A QLabel has no signals for press, drag and drop, so eventFilter() handles these for the
        // chips.
        chips[i]->installEventFilter(this);
        chips[i]->setCursor(Qt::OpenHandCursor);
        ApplyCaptionColorsToPanel(chips[i]);
    }
    ApplyCaptionColorsToLabel(ui->Label37);

    TStringAlignGrid* g = ui->Grid;
    g->setColumnCount(ColCount);
    g->setRowCount(0);
    // The widths of the form, widened where this font would clip a date, a time or a code.
    const QFontMetrics fm = g->fontMetrics();
    QHash<int, QString> samples{{ColDatum, QStringLiteral("00.00.0000")}, {ColZeit, QStringLiteral("00:00")},
                                {ColToreH, QStringLiteral("Abbr.")},     {ColToreA, QStringLiteral("000")},
                                {ColHzH, QStringLiteral("000")},         {ColHzA, QStringLiteral("000")}};
    for (int c = 0; c < ColCount; ++c) {
        // The larger of form width and sample width plus 10 wins. If 00:00 measures 36 pixels,
        // ColZeit gets max(38, 46) = 46.
        if (kWidths[c] > 0)
            g->setColumnWidth(c, std::max(kWidths[c], samples.contains(c) ? fm.horizontalAdvance(samples.value(c)) + 10 : 0));
        else
            g->setColumnHidden(c, true);
    }
    g->setColAlignment(ColSpielNr, Qt::AlignLeft);
    for (int c : {int(ColToreH), int(ColColon), int(ColToreA), int(ColHzH), int(ColHzColon), int(ColHzA)})
        g->setColAlignment(c, Qt::AlignHCenter);
    g->verticalHeader()->setDefaultSectionSize(std::max(16, g->fontMetrics().height() + 4));
    g->horizontalHeader()->setSectionsMovable(true);
    g->setFocusPolicy(Qt::StrongFocus);
    // The filter sees a key before the table does, which lets GridKeyPress() write the cell
    // itself.
    g->installEventFilter(this);
    connect(g, &QTableWidget::cellClicked, this, &TEDienst::GridClick);
    connect(g, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int previousRow, int) { GridSelectCell(row, col, previousRow); });

    TStringAlignGrid* l = ui->Lst1;
    l->setColumnHidden(0, true);
    l->verticalHeader()->setDefaultSectionSize(l->fontMetrics().height() + 6);
    l->horizontalHeader()->setStretchLastSection(true);
    // Row 0 is the heading, so list row n belongs to m_plans[n - 1]. The hidden column 0 carries
    // the plan id.
    l->setRowCount(1);
    l->setCell(1, 0, QStringLiteral("Staffeln wählen"));
    // A click or Space toggles the plan's mark.
    actOnRows(l, {.click = [this](int row, int) { Lst1Click(row); }});

    setChanged(false);
    connect(ui->btnBeenden, &QPushButton::clicked, this, &TEDienst::reject);
    // Its close stores after its own question; a refused value is told before it.
    closeAsksItsOwnQuestion(this);
    connect(ui->btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(390); });
    connect(ui->btnDruck, &QPushButton::clicked, this, &TEDienst::btnDruckClick);
    connect(ui->btnSpeichern, &QPushButton::clicked, this, &TEDienst::btnSpeichernClick);
    connect(ui->btnAuswahl, &QPushButton::clicked, this, [this] { ui->AuswahlPanel->show(); });
    connect(ui->btnSchliessen, &QPushButton::clicked, this, [this] { ui->AuswahlPanel->hide(); });
    connect(ui->btnMarkieren, &QPushButton::clicked, this, &TEDienst::btnMarkierenClick);
    connect(ui->btnMarkLoesch, &QPushButton::clicked, this, &TEDienst::btnMarkLoeschClick);
    connect(ui->btnKalenderVon, &QToolButton::clicked, this, [this] { popupCalendar(ui->edDatumVon); });
    connect(ui->btnKalenderBis, &QToolButton::clicked, this, [this] { popupCalendar(ui->edDatumBis); });

    const QDate today = QDate::currentDate();
    ui->edDatumVon->setText(dateText(today));
    ui->edDatumBis->setText(dateText(today.addDays(Global().ResultsServiceDays)));

    try {
        ui->SaisonCombo->addItems(EntrySeasons());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    // Without seasons the index is -1, and StaffelListeFuellen() then leaves the plan list empty.
    ui->SaisonCombo->setCurrentIndex(ui->SaisonCombo->count() > 0 ? 0 : -1);
    StaffelListeFuellen();

    connect(ui->SaisonCombo, &QComboBox::currentIndexChanged, this, &TEDienst::StaffelListeFuellen);
    // Unlike currentIndexChanged, activated is sent only for a choice by the user, not for an
    // index set in code.
    connect(ui->cmbVerein, &QComboBox::activated, this, &TEDienst::Auswerten);
    // A date counts once typed to its last digit (or picked), or when its field is left; never
    // a start of it that reads as a date ("14.06.20" on the way to "14.06.2027").
    m_vonTaken = ui->edDatumVon->text();
    m_bisTaken = ui->edDatumBis->text();
    connect(ui->edDatumVon, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (ReadWholeTypedDate(t).isValid())
            edDatumVonChange();
    });
    connect(ui->edDatumVon, &QLineEdit::editingFinished, this, [this] {
        // An emptied or wrong date is told each time the field is left.
        // The evaluation may ask or warn: once the field's edit has ended.
        if (ui->edDatumVon->text() != m_vonTaken || !EntryDate(ui->edDatumVon->text()).isValid())
            afterEdit(this, [this] { edDatumVonChange(); });
    });
    connect(ui->edDatumBis, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (ReadWholeTypedDate(t).isValid())
            edDatumBisChange();
    });
    // A blank or wrong end date passes without a message: the next Auswerten() fills the field
    // again from the start date and the saved span.
    connect(ui->edDatumBis, &QLineEdit::editingFinished, this, [this] {
        if (ui->edDatumBis->text() != m_bisTaken && EntryDate(ui->edDatumBis->text()).isValid())
            afterEdit(this, [this] { edDatumBisChange(); });
    });
    for (QCheckBox* box : {ui->HzCheck, ui->AusgCheck, ui->chkAusgVerl})
        connect(box, &QCheckBox::clicked, this, &TEDienst::Auswerten);
    g->setFocus();
}

// The date fields are child widgets, deleted by the base class after the members declared here are
// gone. Their lambdas use those members, so the connections have to end first.
TEDienst::~TEDienst()
{
    // A date field that has the focus when the window goes is left after this window's part is
    // gone.
    ui->edDatumVon->disconnect(this);
    ui->edDatumBis->disconnect(this);
}

// Walks m_plans and m_marked in step. Both must have the same length, which StaffelListeFuellen()
// sees to when it loads the plans.
std::vector<int> TEDienst::markedPlans() const
{
    std::vector<int> out;
    for (size_t i = 0; i < m_plans.size(); ++i)
        if (m_marked[i])
            out.push_back(m_plans[i].IDNr);
    return out;
}

// Takes a list row from 1 to m_plans.size(), hence row - 1 for m_marked. The colour is display
// only; m_marked decides what is queried. No evaluation starts here, so callers can mark many rows
// and then query once.
void TEDienst::markRow(int row, bool marked)
{
    m_marked[size_t(row - 1)] = marked;
    for (int c = 0; c < 2; ++c)
        ui->Lst1->setCellColor(c, row, marked ? kMarked : QColor(Qt::white));
}

// Loads the plans of the chosen season, marks them all and starts a new book. After a read error
// the remaining steps still run, so list, marks and book match the then empty m_plans.
// VereinListeFuellen() has to come before Auswerten(), which filters by the club box.
void TEDienst::StaffelListeFuellen()
{
    m_plans.clear();
    try {
        if (ui->SaisonCombo->currentIndex() >= 0)
            m_plans = ServicePlans(ui->SaisonCombo->currentText());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    m_marked.assign(m_plans.size(), true);
    m_book.clear();
    TStringAlignGrid* l = ui->Lst1;
    l->setRowCount(int(m_plans.size()) + 1);
    for (size_t i = 0; i < m_plans.size(); ++i) {
        const int row = int(i) + 1;
        l->setCell(0, row, QString::number(m_plans[i].IDNr));
        l->setCell(1, row, m_plans[i].Bezeichnung);
        markRow(row, true);
        m_book[m_plans[i].IDNr] = {0, 0, m_plans[i].PlanTyp};
    }
    VereinListeFuellen();
    Auswerten();
}

// Offers the clubs of the marked plans below "alle Vereine", whose value is 0. The choice goes
// back to that first entry on each call, so changing a plan mark also lifts a club filter. Signals
// stay blocked while the box is refilled, and the callers run Auswerten() themselves afterwards. A
// read error still leaves the first entry to choose.
void TEDienst::VereinListeFuellen()
{
    TVLComboBox* box = ui->cmbVerein;
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(QStringLiteral("alle Vereine"));
    box->valueList() << QStringLiteral("0");
    try {
        for (const ServiceClub& c : ServiceClubs(markedPlans())) {
            box->addItem(c.VereinName);
            box->valueList() << c.StammNr;
        }
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    box->setCurrentIndex(0);
    box->setMaxVisibleItems(std::min(20, box->count()));
}

void TEDienst::Lst1Click(int row)
{
    // Clicks on the heading row and outside the plans change nothing.
    if (row < 1 || row > int(m_plans.size()))
        return;
    markRow(row, !m_marked[size_t(row - 1)]);
    VereinListeFuellen();
    Auswerten();
}

// Marks all rows first and queries once: 12 plans cost one club query and one evaluation, not 12
// of each.
void TEDienst::btnMarkierenClick()
{
    for (int row = 1; row <= int(m_plans.size()); ++row)
        markRow(row, true);
    VereinListeFuellen();
    Auswerten();
}

void TEDienst::btnMarkLoeschClick()
{
    for (int row = 1; row <= int(m_plans.size()); ++row)
        markRow(row, false);
    VereinListeFuellen();
    Auswerten();
}

// Notes the text before evaluating, so leaving the field with the same valid date does not
// evaluate again. A new start date also moves the end date, which Auswerten() derives from the
// saved span.
void TEDienst::edDatumVonChange()
{
    m_vonTaken = ui->edDatumVon->text();
    Auswerten();
}

// Turns the end date into a span, because Auswerten() computes the end from start plus span. From
// 14.06.2027 to 21.06.2027 the span is 7, and Auswerten() arrives at the same end date again. An
// end before the start gives a negative span, which FormCloseQuery() raises to 0 before the
// settings are saved.
void TEDienst::edDatumBisChange()
{
    m_bisTaken = ui->edDatumBis->text();
    const QDate von = EntryDate(ui->edDatumVon->text());
    const QDate bis = EntryDate(ui->edDatumBis->text());
    if (von.isValid() && bis.isValid())
        Global().ResultsServiceDays = int(von.daysTo(bis));
    Auswerten();
}

// Takes over dates, sort order and half-time mode, settles pending edits, then queries and
// rebuilds the grid. Pending edits must be settled before the query, because the rebuild replaces
// the typed cells. The early returns all come before the rebuild and leave the rows shown so far
// in place.
void TEDienst::Auswerten()
{
    // Dialogs and field changes below can bring a signal back here; such a nested call returns at
    // once. Done clears the flag on each way out, exceptions included.
    if (m_evaluating)
        return;
    m_evaluating = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_evaluating};

    const QDate von = EntryDate(ui->edDatumVon->text());
    if (von.isValid()) {
        // The date the user is typing in "bis" stays as typed where it is that date.
        const QDate bis = von.addDays(Global().ResultsServiceDays);
        const QString shown = ui->edDatumBis->text();
        if (shown != dateText(bis) && !(ui->edDatumBis->hasFocus() && EntryDate(shown) == bis)) {
            // Without the blocker the computed text would come back through textChanged as if the
            // user had typed an end date.
            const QSignalBlocker block(ui->edDatumBis);
            ui->edDatumBis->setText(dateText(bis));
        }
        m_bisTaken = ui->edDatumBis->text();
    }
    QString sort;
    for (QLabel* chip : {ui->Panel2, ui->Panel3, ui->Panel4, ui->Panel5}) {
        // A caption without a known letter adds nothing, so the stored order can be shorter than
        // four characters.
        const QChar letter = ServiceSortLetter(chip->text());
        if (!letter.isNull())
            sort += letter;
    }
    Global().ResultsServiceSort = sort;
    // editable(), moveToNextCell() and the printout go by m_half, not by the checkbox itself.
    m_half = ui->HzCheck->isChecked();

    if (m_changed) {
        // Any answer but OK ends the evaluation here, with the typed results still in the grid and
        // still marked as changed.
        if (dialogs().show(MsgKind::Information, QStringLiteral("Geänderte Daten werden gespeichert !"), Buttons::OkCancel, Answer::Ok,
                           QStringLiteral("Daten speichern")) != Answer::Ok)
            return;
        btnSpeichernClick();
        if (m_changed)
            return; // the store failed: the typed results stay in the grid
    }
    if (!von.isValid()) {
        dialogs().warning(QStringLiteral("Geben Sie ein 'Datum von' an !"), QStringLiteral("Ergebnisdienst"));
        return;
    }
    QDate bis = EntryDate(ui->edDatumBis->text());
    if (!bis.isValid())
        bis = von;

    ServiceFilter f;
    f.plans = markedPlans();
    f.from = von;
    f.to = bis;
    f.onlyCancelledOrPostponed = ui->AusgCheck->isChecked();
    f.club = ui->cmbVerein->Actual();
    for (QLabel* chip : {ui->Panel2, ui->Panel3, ui->Panel4, ui->Panel5})
        f.sortCaptions << chip->text();
    // The result goes into a local list before the grid is touched, so a read error does not cost
    // the rows on display.
    std::vector<ServiceMatch> list;
    try {
        WaitCursor wait;
        list = ServiceList(f);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }

    TStringAlignGrid* g = ui->Grid;
    SetRedraw(g, true);
    {
        // With signals blocked GridSelectCell() does not run, so its work is done by hand below:
        // m_typing is reset and the first row painted as current.
        const QSignalBlocker block(g);
        g->setRowCount(0);
        ui->lblWert->hide();
        g->setRowCount(int(list.size()));
        for (int r = 0; r < int(list.size()); ++r) {
            const ServiceMatch& m = list[size_t(r)];
            const auto [home, away] = ServiceGoalCells(m.ToreV1, m.ToreV2);
            // The order must follow Col. With m_half on, a half-time value of 0 shows as 0 and a
            // negative one as a blank cell; with it off, the brackets and the colon are blank too.
            const QString cells[ColCount] = {
                dateText(m.DatumAngesetzt), m.Zeit, m.Bezeichnung, QString::number(m.SpielNrAnzeige), m.Heim, m.Ausw, home,
                QStringLiteral(":"), away, QString(),
                m_half ? QStringLiteral("(") : QString(),
                m_half && m.ToreHzV1 >= 0 ? QString::number(m.ToreHzV1) : QString(),
                m_half ? QStringLiteral(":") : QString(),
                m_half && m.ToreHzV2 >= 0 ? QString::number(m.ToreHzV2) : QString(),
                m_half ? QStringLiteral(")") : QString(),
                QString::number(m.PlanID), QString::number(m.Spieltag), QString::number(m.SpielNr)};
            for (int c = 0; c < ColCount; ++c) {
                g->setCell(c, r, cells[c]);
                // The red font is more than a look: GridKeyPress() refuses input in such a row,
                // and btnSpeichernClick() sets row.valued from it.
                if (m.WertOpt)
                    g->setCellFontColor(c, r, Qt::red);
            }
            if (m.WertOpt)
                ui->lblWert->show();
        }
        m_row = 0;
        m_typing = false;
        if (g->rowCount() > 0) {
            g->setCurrentCell(0, ColToreH);
            paintRow(0, true);
        }
    }
    SetRedraw(g, false);
}

// Stops before the hidden key columns. Rows outside the grid are ignored, which covers the
// previous row of -1 that Qt reports when no cell was current.
void TEDienst::paintRow(int row, bool current)
{
    TStringAlignGrid* g = ui->Grid;
    if (row < 0 || row >= g->rowCount())
        return;
    for (int c = 0; c < ColPlan; ++c)
        g->setCellColor(c, row, current ? kCurrentRow : QColor(Qt::white));
}

// Goal cells take input in both modes, half-time cells only while m_half is set. Clicks, Enter and
// typing all follow this one rule.
bool TEDienst::editable(int col) const
{
    return col == ColToreH || col == ColToreA || (m_half && (col == ColHzH || col == ColHzA));
}

// Keeps the flag and the colour of K1 in step: yellow for pending results, otherwise the
// background of Panel1. Change m_changed through here, or the display no longer fits.
void TEDienst::setChanged(bool on)
{
    m_changed = on;
    const QColor c = on ? QColor(Qt::yellow) : ui->Panel1->palette().color(QPalette::Window);
    ui->K1->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #808080; border-radius: 7px;").arg(c.name()));
}

// A click on a cell without input moves to the home goals of the same match, so typing can start
// at once.
void TEDienst::GridClick(int row, int col)
{
    if (!editable(col))
        ui->Grid->setCurrentCell(row, ColToreH);
}

void TEDienst::GridSelectCell(int row, int, int previousRow)
{
    // Reset before the row check, because a move within the row also ends the typing run: the next
    // digit must replace the new cell's content, not extend it.
    m_typing = false;
    if (row == previousRow)
        return;
    paintRow(previousRow, false);
    paintRow(row, true);
    m_row = row;
}

// Goes to the next editable cell to the right, else to the home goals of the next row. With
// half-time on, a row runs through columns 6, 8, 11 and 13; with it off, column 8 is followed by
// the next row.
void TEDienst::moveToNextCell()
{
    TStringAlignGrid* g = ui->Grid;
    const int row = g->currentRow();
    const int last = m_half ? ColHzA : ColToreA;
    for (int c = g->currentColumn() + 1; c <= last; ++c)
        if (editable(c)) {
            g->setCurrentCell(row, c);
            return;
        }
    // After the last editable cell of the last row the list starts again at the top.
    g->setCurrentCell(row + 1 < g->rowCount() ? row + 1 : 0, ColToreH);
}

// Returns true when the key is used up here and false to leave it to the table. The checks run
// from the row to the cell: a row without a match, a valued match, Enter, a column without input,
// and then the edits themselves. Cells are written directly, and m_typing decides whether a key
// replaces or extends the text.
bool TEDienst::GridKeyPress(QKeyEvent* e)
{
    TStringAlignGrid* g = ui->Grid;
    const int row = g->currentRow();
    const int col = g->currentColumn();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool backspace = e->key() == Qt::Key_Backspace;
    const bool paste = e->matches(QKeySequence::Paste);
    if (!enter && !backspace && !paste && !KeyTypesText(e))
        return false; // moving keys keep their grid meaning, Tab leaves it
    // An empty home name means there is no match in the row, so the key is swallowed.
    if (row < 0 || g->cell(ColHeim, row).isEmpty())
        return true;
    if (g->cellFontColor(ColHeim, row) == QColor(Qt::red)) {
        moveToNextCell(); // a valued match takes no input
        return true;
    }
    if (enter) {
        moveToNextCell();
        return true;
    }
    if (!editable(col))
        return true;
    const QString text = g->cell(col, row);
    if (backspace) {
        // The first Backspace in a cell empties it, later ones take off one character. A 12 just
        // reached becomes blank, a 12 just typed becomes 1.
        g->setCell(col, row, m_typing ? text.left(text.size() - 1) : QString());
        m_typing = true;
        return true;
    }
    if (paste) {
        const QString pasted = QApplication::clipboard()->text().trimmed();
        // Pasting replaces the whole cell and needs one to three digits: 12 is taken, while 1234
        // or 2:1 leaves the cell as it was.
        if (isDigits(pasted) && pasted.size() <= 3) {
            g->setCell(col, row, pasted);
            m_typing = true;
        }
        return true;
    }
    const QChar ch = e->text().at(0);
    // isDigit() also accepts digits of other scripts; the limit of 128 keeps to ASCII. In a cell
    // showing 5, typing 1 and 2 gives 1, then 12. A fourth digit is dropped, and a code or blank
    // is replaced even during a typing run.
    if (ch.isDigit() && ch.unicode() < 128) {
        if (!m_typing || !isDigits(text))
            g->setCell(col, row, QString(ch));
        else if (text.size() < 3)
            g->setCell(col, row, text + ch);
        m_typing = true;
        return true;
    }
    const QChar lower = ch.toLower();
    // A code stands for the whole match: it goes into the home goals cell from whichever input
    // cell is current, and the other three result cells are emptied. The letters tested here must
    // be ones ResultCodeForKey() knows, because its result is dereferenced.
    if (lower == QLatin1Char('a') || lower == QLatin1Char('b') || lower == QLatin1Char('v')) {
        const std::optional<int> code = ResultCodeForKey(ch);
        g->setCell(ColToreH, row, ResultCodeText(*code));
        for (int c : {int(ColToreA), int(ColHzH), int(ColHzA)})
            g->setCell(c, row, QString());
        m_typing = false;
        return true;
    }
    // Only the current goal cell gets the x, in the case it was typed. With m_typing off, the next
    // digit replaces it.
    if (lower == QLatin1Char('x') && (col == ColToreH || col == ColToreA)) {
        g->setCell(col, row, QString(ch));
        m_typing = false;
        return true;
    }
    return true; // every other key is dropped
}

// Serves two kinds of watched widgets. Key presses in the grid go to GridKeyPress(), whose answer
// decides whether the table still sees them; presses and drags on the four chips are handled here,
// and everything else goes to the base class.
bool TEDienst::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->Grid && event->type() == QEvent::KeyPress) {
        if (ui->Grid->rowCount() > 0)
            setChanged(true);
        return GridKeyPress(static_cast<QKeyEvent*>(event));
    }
    auto* chip = qobject_cast<QLabel*>(watched);
    if (chip && (chip == ui->Panel2 || chip == ui->Panel3 || chip == ui->Panel4 || chip == ui->Panel5)) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                return false;
            // Just the chip's object name travels with the drag, and the drop finds the label
            // again by it, so the names must stay distinct. The drag object owns mime, and Qt
            // deletes the drag itself. exec() does not return before the drag has ended.
            auto* drag = new QDrag(chip);
            auto* mime = new QMimeData;
            mime->setData(QString::fromLatin1(kChipMime), chip->objectName().toLatin1());
            drag->setMimeData(mime);
            drag->setPixmap(chip->grab());
            drag->exec(Qt::MoveAction);
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // The enter and move events both derive from QDropEvent, so one cast serves both.
            auto* e = static_cast<QDropEvent*>(event);
            if (e->mimeData()->hasFormat(QString::fromLatin1(kChipMime)))
                e->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            const QString name = QString::fromLatin1(e->mimeData()->data(QString::fromLatin1(kChipMime)));
            if (auto* dragged = findChild<QLabel*>(name)) {
                e->acceptProposedAction();
                swapChips(dragged, chip);
            }
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The labels keep their places and trade captions, which Auswerten() reads in panel order. With
// captions A, B, C, D, dragging the first onto the third gives C, B, A, D. A chip dropped on
// itself starts no evaluation.
void TEDienst::swapChips(QLabel* dragged, QLabel* target)
{
    if (!dragged || !target || dragged == target)
        return;
    const QString caption = dragged->text();
    dragged->setText(target->text());
    target->setText(caption);
    Auswerten();
}

// Hands all grid rows, edited or not, to StoreServiceRows() in one call. After a failure m_changed
// stays set; Auswerten() and FormCloseQuery() test it after the call to learn whether the store
// worked.
void TEDienst::btnSpeichernClick()
{
    if (!m_changed)
        return;
    TStringAlignGrid* g = ui->Grid;
    std::vector<ServiceRow> rows;
    rows.reserve(size_t(g->rowCount()));
    for (int r = 0; r < g->rowCount(); ++r) {
        ServiceRow row;
        // The match is identified by the hidden columns. The visible ColSpielNr shows
        // SpielNrAnzeige, a different field, and cannot serve as the key.
        row.planId = g->cell(ColPlan, r).toInt();
        row.spieltag = g->cell(ColTag, r).toInt();
        row.spielNr = g->cell(ColNr, r).toInt();
        row.valued = g->cellFontColor(ColHeim, r) == QColor(Qt::red);
        row.cells = {g->cell(ColToreH, r), g->cell(ColToreA, r), g->cell(ColHzH, r), g->cell(ColHzA, r)};
        rows.push_back(row);
    }
    WaitCursor wait;
    ui->PnlAnzeige->show();
    // Lets the panel be drawn before the store occupies the thread. User input is held back, so
    // the grid cannot be edited after its rows were collected.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        StoreServiceRows(rows, m_book);
    } catch (const db::DbError& e) {
        ui->PnlAnzeige->hide();
        dialogs().error(e.message());
        return;
    }
    // The goal cells are taken from rows again, so the grid shows the texts as they stand there
    // after the store. Half-time cells stay as typed.
    for (int r = 0; r < g->rowCount(); ++r) {
        g->setCell(ColToreH, r, rows[size_t(r)].cells.home);
        g->setCell(ColToreA, r, rows[size_t(r)].cells.away);
    }
    setChanged(false);
    ui->PnlAnzeige->hide();
}

// Prints what the grid shows, results not yet stored included, since the rows come from the cells
// and not from a new query. The print table must be filled before the report runs; if that fails,
// no report is started.
void TEDienst::btnDruckClick()
{
    TStringAlignGrid* g = ui->Grid;
    if (g->rowCount() == 0 || g->cell(ColTag, 0).isEmpty() || ui->edDatumVon->text().trimmed().isEmpty()) {
        dialogs().warning(QStringLiteral("Keine Daten vorhanden !"), QStringLiteral("Keine Daten"));
        return;
    }
    std::vector<ServicePrintRow> rows;
    for (int r = 0; r < g->rowCount(); ++r)
        rows.push_back({EntryDate(g->cell(ColDatum, r)), g->cell(ColZeit, r), g->cell(ColStaffel, r), g->cell(ColSpielNr, r),
                        g->cell(ColHeim, r), g->cell(ColAusw, r),
                        {g->cell(ColToreH, r), g->cell(ColToreA, r), g->cell(ColHzH, r), g->cell(ColHzA, r)}});
    try {
        WaitCursor wait;
        FillServicePrintTable(rows, ui->chkAusgVerl->isChecked());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_EDienst.RPT")), QStringLiteral("Ergebnisdienst"));
    r.main.setTable(0, Global().TempFilesDir, QStringLiteral("Temp"));
    r.main.setTable(1, Global().TempFilesDir, QStringLiteral("TempPlatzhalter"));
    r.main.setTable(2, Global().TempFilesDir, QStringLiteral("TempPlatzhalter"));
    r.main.setFormula(QStringLiteral("HzOpt"), m_half);
    r.main.setFormula(QStringLiteral("Titel"),
                      QStringLiteral("Ergebnisdienst vom ") + ui->edDatumVon->text() + QStringLiteral(" bis ") + ui->edDatumBis->text());
    r.main.setFormula(QStringLiteral("Lizenz"), Global().SenderLine);
    runReport(r, this);
}

// Shows the calendar inside a menu, so a click elsewhere closes it and leaves the field alone. The
// widgets belong to the menu and go with it when the function ends. A picked date is set as text
// and reaches the evaluation through textChanged, like a typed one.
void TEDienst::popupCalendar(QLineEdit* edit)
{
    QMenu menu(this);
    auto* box = new QWidget(&menu);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* title = new QLabel(QStringLiteral("Datum auswählen"), box);
    title->setAlignment(Qt::AlignCenter);
    ApplyCaptionColorsToLabel(title);
    layout->addWidget(title);
    auto* nav = new QHBoxLayout;
    auto* cal = new MonthCalendar(box); // holidays, weekends, no navigation bar
    cal->setObjectName(QStringLiteral("calDatum"));
    auto* month = new QLabel(box);
    month->setAlignment(Qt::AlignCenter);
    // Counts from the first of the shown month, so January 2027 and -1 give December 2026. Only
    // the page turns; the selected date stays.
    const auto step = [cal](int months) {
        const QDate shown(cal->yearShown(), cal->monthShown(), 1);
        const QDate to = shown.addMonths(months);
        cal->setCurrentPage(to.year(), to.month());
    };
    const struct {
        const char* text;
        const char* hint;
        int months;
    } buttons[] = {{"«", "ein Jahr zurück", -12}, {"‹", "einen Monat zurück", -1}, {"›", "einen Monat vor", 1}, {"»", "ein Jahr vor", 12}};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(box);
        b->setText(QString::fromUtf8(buttons[i].text));
        b->setToolTip(QString::fromUtf8(buttons[i].hint));
        b->setAutoRaise(true);
        const int months = buttons[i].months;
        connect(b, &QToolButton::clicked, cal, [step, months] { step(months); });
        nav->addWidget(b);
        // Puts the month name between the two back and the two forward buttons and gives it the
        // spare width.
        if (i == 1)
            nav->addWidget(month, 1);
    }
    layout->addLayout(nav);
    layout->addWidget(cal);
    const auto pageShown = [month](int year, int m) {
        month->setText(QLocale(QLocale::German, QLocale::Germany).standaloneMonthName(m) + QLatin1Char(' ') + QString::number(year));
    };
    connect(cal, &QCalendarWidget::currentPageChanged, cal, pageShown);
    const QDate d = EntryDate(edit->text());
    cal->setSelectedDate(d.isValid() ? d : QDate::currentDate());
    // Called once by hand: if the date lies on the page already shown, no currentPageChanged comes
    // and the label would stay empty.
    pageShown(cal->yearShown(), cal->monthShown());
    auto* action = new QWidgetAction(&menu);
    action->setDefaultWidget(box);
    menu.addAction(action);
    connect(cal, &QCalendarWidget::clicked, &menu, [edit, &menu](const QDate& picked) {
        edit->setText(dateText(picked));
        menu.close();
    });
    menu.exec(edit->mapToGlobal(QPoint(0, edit->height())));
}

// Decides whether the window may close and does the closing work. OK stores the pending results,
// any other answer gives them up by clearing the flag. Only a failed store returns false; trouble
// with the print table or the settings does not hold the window open.
bool TEDienst::FormCloseQuery()
{
    if (m_changed) {
        if (dialogs().show(MsgKind::Information, QStringLiteral("Geänderte Daten werden gespeichert !"), Buttons::OkCancel, Answer::Ok,
                           QStringLiteral("Daten speichern")) == Answer::Ok)
            btnSpeichernClick();
        else
            setChanged(false);
        if (m_changed)
            return false; // the store failed: the window stays open with the typed results
    }
    try {
        DropServicePrintTable();
    } catch (const db::DbError&) {
        // a scratch table left behind is dropped at the next opening
    }
    // The saved span is at least 0: from 21.06.2027 to 14.06.2027 daysTo() gives -7, and 0 is
    // kept. With an unreadable date the last span stays, also raised to 0 if negative.
    const QDate von = EntryDate(ui->edDatumVon->text());
    const QDate bis = EntryDate(ui->edDatumBis->text());
    if (von.isValid() && bis.isValid())
        Global().ResultsServiceDays = std::max(0, int(von.daysTo(bis)));
    else if (Global().ResultsServiceDays < 0)
        Global().ResultsServiceDays = 0;
    try {
        SaveSettings();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    return true;
}

// Escape and the window's close button also arrive here through QDialog. m_closed keeps the
// question and the closing work from running again if reject() is called once more.
void TEDienst::reject()
{
    if (!m_closed) {
        if (!FormCloseQuery())
            return;
        m_closed = true;
    }
    QDialog::reject();
}

} // namespace vnx::ui
