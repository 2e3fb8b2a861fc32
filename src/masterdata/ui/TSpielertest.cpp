/*
 * Lists the player master data in the order given by the criteria, has equal rows marked, and
 * merges a wrong record into a right one. The criteria in GT drive everything: a change there goes
 * through criteriaReleased() to LoadAndCompare(), which reloads m_rows, marks them and rebuilds
 * the grid. A marked row is selected with GClick(), copied into the right or wrong form by the two
 * take-over buttons, and the forms are then handed to MergePlayers. After a merge the list is
 * loaded again. The error list prints from a scratch table filled with m_rows.
 */
#include "masterdata/ui/TSpielertest.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/VerticalScroll.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/RowKeys.h"
#include "ui_TSpielertest.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>

namespace vnx::ui {

namespace {

const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);
// The column order is shared by the headings, this enum and the texts array in LoadAndCompare; a
// new or moved column must change in all three.
enum Col { cPass, cName, cFirst, cBirth, cElig, cClub, cClubNo };

// Ties the wait cursor to a scope, so it is restored on an early return or an exception as well.
// Override cursors are stacked by Qt, so each set needs exactly one restore.
struct CursorWait {
    CursorWait() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorWait() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

TSpielertest::TSpielertest(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TSpielertest>())
{
    ui->setupUi(this);
    // The criteria and the two address forms are taller than a small screen leaves.
    scrollColumn(ui->lay_side);
    // The page is locked when the bit of value 8 is set, whatever the other bits are: 12 (8 + 4)
    // locks it, 4 does not.
    m_locked = (Global().LockedMasterPages & 8) != 0;
    ui->lblGesperrt->setVisible(m_locked);
    ui->btnSpeichern->setEnabled(!m_locked);

    TStringAlignGrid* g = ui->G;
    g->setColumnCount(7);
    // Row 0 is the fixed heading row, so players start at row 1 and a grid row is one more than
    // its index in m_rows.
    g->setRowCount(2);
    g->setFixedRows(1);
    const QStringList heads{"Passnummer", "Name", "Vorname", "Geb.-Dat", "Sp.-Ber.", "Verein", "VNr"};
    for (int c = 0; c < heads.size(); ++c)
        g->setCell(c, 0, heads[c]);
    g->setColumnHidden(cClubNo, true);
    g->verticalHeader()->setDefaultSectionSize(16);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setColumnWidth(cPass, 95);
    g->setColumnWidth(cName, 150);
    g->setColumnWidth(cFirst, 110);
    g->setColumnWidth(cBirth, 80);
    g->setColumnWidth(cElig, 80);
    g->setColumnWidth(cClub, 170);
    // A click or Space on a marked row selects it, or deselects the selected one; moving there by
    // keys selects it as well, so that the take-over buttons use the row the keys chose.
    actOnRows(g, {.click = [this](int row, int) { GClick(row); }});
    g->viewport()->installEventFilter(this);
    onCurrentRow(g, [this](int row) {
        // GClick toggles, so a notice for the row already selected must not reach it, or that row
        // would be deselected.
        if (!m_mouseDown && row != m_selected)
            GClick(row);
    });

    TStringAlignGrid* gt = ui->GT;
    gt->setFixedRows(0);
    gt->setColumnCount(2);
    gt->setRowCount(3);
    gt->setColumnHidden(0, true);
    gt->horizontalHeader()->hide();
    gt->verticalHeader()->hide();
    gt->horizontalHeader()->setStretchLastSection(true);
    gt->verticalHeader()->setDefaultSectionSize(20);
    gt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gt->setSelectionMode(QAbstractItemView::NoSelection);
    // A click or Space on a criterion switches it; a drag onto another swaps the two (below).
    actOnRows(gt, {.click = [this](int row, int) { criteriaReleased(row, row); }});
    gt->viewport()->installEventFilter(this);

    ui->edRGebDat->setDate(QDate());
    // The criteria must be in place before LoadAndCompare() at the end of the constructor, which
    // takes both the sort columns and the comparison from them.
    m_criteria = startCriteria();
    showCriteria();
    ui->LSort->setText(checkSortLabel(m_criteria));

    connect(ui->chkMarkiert, &QCheckBox::toggled, this, [this] { LoadAndCompare(); });
    connect(ui->btnRichtig, &QPushButton::clicked, this, [this] { btnRichtigClick(); });
    connect(ui->btnFalsch, &QPushButton::clicked, this, [this] { btnFalschClick(); });
    connect(ui->btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichernClick(); });
    connect(ui->btnFehlerliste, &QPushButton::clicked, this, [this] { btnFehlerlisteClick(); });
    connect(ui->btnEnde, &QPushButton::clicked, this, &QDialog::close);
    LoadAndCompare();
}

TSpielertest::~TSpielertest() = default;

void TSpielertest::closeEvent(QCloseEvent* event)
{
    try {
        db::dropScratchTable(Global().TempFilesDir, QStringLiteral("Temp"));
    } catch (const db::DbError&) {
        // a scratch table left behind is dropped by the next print
    }
    QDialog::closeEvent(event);
}

void TSpielertest::showCriteria()
{
    // The row in GT is the index in m_criteria, which is what lets criteriaReleased() use grid
    // rows directly as indexes.
    for (int r = 0; r < int(m_criteria.size()); ++r) {
        ui->GT->setCell(0, r, m_criteria[size_t(r)].column);
        ui->GT->setCell(1, r, m_criteria[size_t(r)].caption);
        ui->GT->setRowColor(r, m_criteria[size_t(r)].on ? kYellow : kWhite);
    }
}

bool TSpielertest::eventFilter(QObject* watched, QEvent* event)
{
    // A press makes its row current before the click toggles it; that change is left to the click.
    if (watched == ui->G->viewport()) {
        const QEvent::Type t = event->type();
        // An event filter sees the press before the view does, so the flag is already set when the
        // view changes the current row. The second press of a double click arrives as its own
        // event type and has to count as a press too.
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick || t == QEvent::MouseButtonRelease)
            m_mouseDown = t != QEvent::MouseButtonRelease;
    }
    if (watched == ui->GT->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressedRow = ui->GT->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Released on the pressed row it is a click, which the view reports.
            const int released = ui->GT->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
            // The pressed row is reset with every release, so a later release without a press in
            // this list does nothing.
            const int pressed = std::exchange(m_pressedRow, -1);
            if (pressed >= 0 && released != pressed)
                criteriaReleased(pressed, released);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TSpielertest::criteriaReleased(int pressedRow, int releasedRow)
{
    const int n = int(m_criteria.size());
    // Two different valid rows swap places, the same row twice switches that criterion on or off,
    // and a release outside the list (-1) changes nothing. For example, (0, 2) exchanges the first
    // and third criterion and (1, 1) toggles the second.
    if (pressedRow >= 0 && pressedRow < n) {
        if (releasedRow >= 0 && releasedRow < n && releasedRow != pressedRow)
            std::swap(m_criteria[size_t(pressedRow)], m_criteria[size_t(releasedRow)]);
        else if (releasedRow == pressedRow)
            m_criteria[size_t(pressedRow)].on = !m_criteria[size_t(pressedRow)].on;
    }
    showCriteria();
    ui->LSort->setText(checkSortLabel(m_criteria));
    // With a code of 0 nothing is reloaded, so the player list keeps the rows and marks of the
    // last comparison.
    if (checkCode(m_criteria) != 0)
        LoadAndCompare();
}

void TSpielertest::paintRow(int row)
{
    // The row must be a grid row from 1 to m_rows.size(); there is no check here. Every colour is
    // set anew from the row's state, so the same call paints a selection and takes it away again.
    const CheckRow& r = m_rows[size_t(row - 1)];
    TStringAlignGrid* g = ui->G;
    const QColor mark = r.marked ? kYellow : kWhite;
    for (int c : {cName, cFirst, cBirth, cClubNo})
        g->setCellColor(c, row, mark);
    // This has to follow the loop above, because it paints over the mark colour in the two name
    // columns.
    if (row == m_selected)
        for (int c : {cName, cFirst})
            g->setCellColor(c, row, TStringAlignGrid::markColor());
    g->setCellColor(cPass, row, r.redPass ? kRed : kWhite);
    g->setCellFontColor(cPass, row, r.redPass ? kWhite : QColor(Qt::black));
}

void TSpielertest::LoadAndCompare()
{
    CursorWait wait;
    TStringAlignGrid* g = ui->G;
    SetRedraw(g, true);
    try {
        m_rows = loadCheckRows(checkSortColumns(m_criteria));
    } catch (const db::DbError& e) {
        m_rows.clear();
        SetRedraw(g, false);
        dialogs().error(e.message());
        return;
    }
    // The rows must already be sorted by the same criteria, since equal players are found as
    // neighbours.
    const int marked = markEqualRows(m_rows, checkCode(m_criteria));
    m_selected = -1;
    // The grid's signals stay blocked until the method ends, including for the setCurrentCell call
    // below.
    const QSignalBlocker block(g);
    // Shrinking to the heading row first deletes the old items with their texts and colours; empty
    // texts are skipped below and would otherwise leave old cells standing. The second call keeps
    // at least one row under the heading: 5 players give 6 rows, none give 2.
    g->setRowCount(1);
    g->setRowCount(std::max<int>(2, int(m_rows.size()) + 1));
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->isRowHidden(r))
            g->setRowHidden(r, false);
    const bool onlyMarked = ui->chkMarkiert->isChecked();
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const CheckRow& r = m_rows[size_t(i)];
        const int row = i + 1;
        const QString* texts[] = {&r.pass, &r.name, &r.firstName, &r.birth, &r.eligibility, &r.clubName, &r.clubNo};
        for (int c = 0; c < 7; ++c)
            if (!texts[c]->isEmpty()) // one item made with its text: a third of the signals of setCell
                g->setItem(row, c, new QTableWidgetItem(*texts[c]));
        if (r.marked) // fresh rows are white with black text already
            paintRow(row);
        // Unmarked players are only hidden, not left out, so row numbers still match m_rows and
        // the total below counts them.
        if (onlyMarked && !r.marked)
            g->setRowHidden(row, true);
    }
    if (m_rows.empty())
        g->setRowHidden(1, false);
    // The list opens on its first shown row, which a click or a key has still to select.
    for (int r = 1; r < g->rowCount(); ++r)
        if (!g->isRowHidden(r)) {
            g->setCurrentCell(r, g->currentColumn() > 0 ? g->currentColumn() : 0);
            break;
        }
    ui->lblAnzahl->setText(QString::number(m_rows.size()) + QStringLiteral(" Spieler in den Stammdaten gespeichert."));
    ui->lblZahl->setText(QString::number(marked) + QStringLiteral(" Spieler markiert"));
    SetRedraw(g, false);
}

void TSpielertest::GClick(int row)
{
    // Only marked rows can be selected; clicks on the heading row, the blank row of an empty list
    // or an unmarked player are ignored.
    if (row < 1 || row > int(m_rows.size()) || !m_rows[size_t(row - 1)].marked)
        return;
    const int previous = m_selected;
    // m_selected must change before the repaints, because paintRow compares against it. With row 4
    // selected, a click on 4 gives -1, a click on 7 repaints both 4 and 7.
    m_selected = row == previous ? -1 : row;
    if (previous > 0)
        paintRow(previous);
    if (m_selected > 0)
        paintRow(m_selected);
}

void TSpielertest::btnRichtigClick()
{
    if (m_selected < 1)
        return;
    const CheckRow& r = m_rows[size_t(m_selected - 1)];
    ui->edRPassNr->setText(r.pass);
    ui->edRName->setText(r.name);
    ui->edRVorname->setText(r.firstName);
    // Text not in this format, an empty one included, yields an invalid QDate, the same value
    // clearRecordFields() sets.
    ui->edRGebDat->setDate(QDate::fromString(r.birth, QStringLiteral("dd.MM.yyyy")));
    ui->edRVerein->setText(r.clubName);
    ui->edRVNr->setText(r.clubNo);
}

void TSpielertest::btnFalschClick()
{
    if (m_selected < 1)
        return;
    const CheckRow& r = m_rows[size_t(m_selected - 1)];
    ui->edFPassNr->setText(r.pass);
    ui->edFName->setText(r.name);
    ui->edFVorname->setText(r.firstName);
    ui->edFGebDat->setText(r.birth);
    ui->edFVerein->setText(r.clubName);
    ui->edFVNr->setText(r.clubNo);
    // The selected row is passed as its own click, which GClick turns into a deselection;
    // btnRichtigClick leaves the selection as it is.
    GClick(m_selected); // deselects
}

void TSpielertest::clearRecordFields()
{
    for (QLineEdit* e : {ui->edRPassNr, ui->edRName, ui->edRVorname, ui->edRVerein, ui->edRVNr, ui->edFPassNr, ui->edFName,
                         ui->edFVorname, ui->edFGebDat, ui->edFVerein, ui->edFVNr})
        e->clear();
    ui->edRGebDat->setDate(QDate());
}

void TSpielertest::btnSpeichernClick()
{
    if (m_locked)
        return;
    const QString title = QStringLiteral("Spielerdaten ändern");
    // Of the wrong record only the pass number is handed over; the other fields of that form are
    // for display.
    MergeInput in;
    in.rightPass = ui->edRPassNr->text();
    in.name = ui->edRName->text();
    in.firstName = ui->edRVorname->text();
    in.birth = ui->edRGebDat->date();
    in.clubNo = ui->edRVNr->text();
    in.wrongPass = ui->edFPassNr->text();
    MergeResult res = MergeResult::Done;
    try {
        // The wait cursor belongs inside the try block, so that it is gone before the error
        // message opens.
        CursorWait wait;
        res = MergePlayers(in);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    switch (res) {
    case MergeResult::EmptyNumber:
        dialogs().error(QStringLiteral("Die Felder \"Passnummer\" müssen ausgefüllt sein !"), title);
        return;
    case MergeResult::RightMissing:
        dialogs().error(QStringLiteral("Ein Spieler mit der Passnummer ") + in.rightPass.trimmed()
                            + QStringLiteral(" ist in den Stammdaten nicht vorhanden !"),
                        title);
        return;
    case MergeResult::Done:
        break;
    }
    // Reached only after a completed merge; on every error above the method returns earlier and
    // the entries stay for correction.
    clearRecordFields();
    LoadAndCompare();
    dialogs().information(QStringLiteral("Die neue Passnummer wurde in alle Datenbanken übernommen !"),
                          QStringLiteral("Passnummer ändern"));
}

void TSpielertest::btnFehlerlisteClick()
{
    try {
        // All of m_rows is passed, including players hidden by chkMarkiert. It must come before
        // the report request, which reads the table Temp.
        FillCheckListScratch(m_rows);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_Spielertest.RPT")), QStringLiteral("Fehlerliste Spieler-Stammdaten"));
    r.main.setTable(0, Global().TempFilesDir, QStringLiteral("Temp"));
    runReport(r, this);
}

} // namespace vnx::ui
