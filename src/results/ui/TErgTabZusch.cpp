/*
 * Shows how many spectators the matches of a division drew and prints the same figures. The
 * constructor sets up two tables: one with a row per club over all, home or away matches, and one
 * with the home or away matches of a single club. The mode buttons reload the first through
 * StaffelAnzeigen; the club list and its two buttons reload the second through VereinAnzeigen.
 * Both prints read their rows back from the visible tables, store them with prepareZuschPrint and
 * then run the report, so a print follows what was last loaded on screen.
 */
#include "results/ui/TErgTabZusch.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/ReportRunner.h"
#include "ui_TErgTabZusch.h"

#include <QGuiApplication>
#include <QHeaderView>

namespace vnx::ui {

namespace {

// Turns a grid into an empty table with one heading row. There must be at least as many widths as
// headings, because widths is indexed by the heading's column without a check. Column 0 holds
// names and keeps its alignment, the columns after it hold numbers and go to the right.
void headGrid(TStringAlignGrid* grid, const QStringList& heads, const std::vector<int>& widths)
{
    const GlobalContext& g = Global();
    grid->setColumnCount(int(heads.size()));
    grid->setRowCount(1);
    grid->setFixedRows(1);
    grid->setFixedColor(g.CaptionColor.isValid() ? g.CaptionColor : grid->fixedColor());
    for (int c = 0; c < heads.size(); ++c) {
        grid->setCell(c, 0, heads[c]);
        if (g.CaptionFontColor.isValid())
            grid->setCellFontColor(c, 0, g.CaptionFontColor);
        grid->setColumnWidth(c, widths[std::size_t(c)]);
        if (c > 0)
            grid->setColAlignment(c, Qt::AlignRight);
    }
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
}

// Writes the print's table and checks its template; false after showing why not.
bool prepareZuschPrint(const std::vector<ZuschRow>& rows)
{
    try {
        WriteZuschTable(rows);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return false;
    }
    // An empty text means the template was found. The rows are already written at this point, so a
    // missing template leaves the table filled but starts no report.
    const QString missing = ZuschMissingTemplateText();
    if (!missing.isEmpty()) {
        dialogs().error(missing, QStringLiteral("Berichtdatei nicht gefunden"));
        return false;
    }
    return true;
}

} // namespace

TErgTabZusch::TErgTabZusch(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TErgTabZusch>())
{
    ui->setupUi(this);
    setProperty("helpContext", 350);
    const GlobalContext& g = Global();
    ApplyCaptionColorsToLabel(ui->lblStaffel);
    ApplyCaptionColorsToLabel(ui->lblTitel);
    headGrid(ui->GGes, {QStringLiteral("Verein"), QStringLiteral("Gesamt"), QStringLiteral("Spiele"), QStringLiteral("Schnitt")},
             {148, 79, 79, 79});
    headGrid(ui->GVerein, {QStringLiteral("Verein"), QStringLiteral("Spieltag"), QStringLiteral("Zuschauer")}, {182, 97, 102});
    ui->lblStaffel->setText(g.CurrentPlanName);

    // PlanClubs is read from slot 1 on. The second bound keeps the index inside the vector when it
    // holds fewer entries than the club count asks for. Names and valueList grow in step, so
    // Actual gives the number that belongs to the chosen name.
    for (int slot = 1; slot <= g.CurrentClubCount && slot < int(g.PlanClubs.size()); ++slot) {
        ui->cmbVereine->addItem(g.PlanClubs[slot].Name);
        ui->cmbVereine->valueList() << QString::number(g.PlanClubs[slot].StaffNr);
    }
    ui->cmbVereine->setMaxVisibleItems(std::max(1, g.CurrentClubCount));
    // Without clubs m_club stays 0 and the title label is left alone.
    if (ui->cmbVereine->count() > 0) {
        ui->cmbVereine->setCurrentIndex(0);
        m_club = ui->cmbVereine->Actual().toInt();
        ui->lblTitel->setText(ui->cmbVereine->currentText());
    }
    try {
        m_division = DivisionAttendance(g.CurrentPlanID);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    ui->lblGesamtZusch->setText(QString::number(m_division.total));
    ui->lblGesamtSpiele->setText(QString::number(m_division.matches));
    ui->lblGesSchnitt->setText(QString::number(m_division.average()));

    connect(ui->btnGesamt, &QToolButton::clicked, this, [this] { modeButtonClicked(AttendanceMode::All); });
    connect(ui->btnHeim, &QToolButton::clicked, this, [this] { modeButtonClicked(AttendanceMode::Home); });
    connect(ui->btnAusw, &QToolButton::clicked, this, [this] { modeButtonClicked(AttendanceMode::Away); });
    connect(ui->cmbVereine, &QComboBox::activated, this, &TErgTabZusch::cmbVereineClick);
    connect(ui->btnVereinHeim, &QToolButton::clicked, this, [this] { VereinAnzeigen(false); });
    connect(ui->btnVereinAusw, &QToolButton::clicked, this, [this] { VereinAnzeigen(true); });
    connect(ui->btnDruck, &QToolButton::clicked, this, &TErgTabZusch::btnDruckClick);
    connect(ui->btnDruckVerein, &QToolButton::clicked, this, &TErgTabZusch::btnDruckVereinClick);
    connect(ui->btnHilfe, &QToolButton::clicked, this, [] { ShowHelpTopic(350); });
    connect(ui->btnEnde, &QToolButton::clicked, this, &QDialog::reject);

    // setChecked does not emit clicked, so the pressed buttons and the loaded tables have to be
    // set separately and must agree.
    StaffelAnzeigen(AttendanceMode::All);
    ui->btnGesamt->setChecked(true);
    ui->btnVereinHeim->setChecked(true);
    VereinAnzeigen(false);
}

TErgTabZusch::~TErgTabZusch() = default;

void TErgTabZusch::showEvent(QShowEvent* event)
{
    const GlobalContext& g = Global();
    setWindowTitle(QStringLiteral("Zuschauerstatistik - ") + g.CurrentPlanName + QStringLiteral(" - Spielzeit: ") + g.CurrentSeason);
    QDialog::showEvent(event);
}

// The mode serves as an index: All, Home and Away must stay 0, 1 and 2, in the order of the
// buttons here and of the suffixes in StaffelAnzeigen. The table is loaded even when the click has
// just released the button.
void TErgTabZusch::modeButtonClicked(AttendanceMode mode)
{
    // One group in which all may be up: pressing one releases the others.
    QToolButton* buttons[] = {ui->btnGesamt, ui->btnHeim, ui->btnAusw};
    QToolButton* pressed = buttons[int(mode)];
    if (pressed->isChecked())
        for (QToolButton* b : buttons)
            if (b != pressed)
                b->setChecked(false);
    StaffelAnzeigen(mode);
}

void TErgTabZusch::StaffelAnzeigen(AttendanceMode mode)
{
    static const char* suffix[] = {" - alle Spiele", " - Heimspiele", " - Auswärtsspiele"};
    const GlobalContext& g = Global();
    ui->lblStaffel->setText(g.CurrentPlanName + QString::fromUtf8(suffix[int(mode)]));
    std::vector<AttendanceClubRow> rows;
    try {
        rows = ClubAttendance(g.CurrentPlanID, mode);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    TStringAlignGrid* grid = ui->GGes;
    // After a database error rows is empty, so the table shrinks to its heading and no old figures
    // stay under the new title.
    grid->setRowCount(1 + int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const AttendanceClubRow& r = rows[std::size_t(i)];
        grid->setCell(0, i + 1, r.name);
        grid->setCell(1, i + 1, QString::number(r.total));
        grid->setCell(2, i + 1, QString::number(r.matches));
        grid->setCell(3, i + 1, QString::number(r.shownAverage()));
    }
}

// A newly chosen club starts with its home matches. The button is pressed in code because
// VereinAnzeigen does not touch it.
void TErgTabZusch::cmbVereineClick(int index)
{
    if (index < 0)
        return;
    ui->lblTitel->setText(ui->cmbVereine->itemText(index));
    m_club = ui->cmbVereine->Actual().toInt();
    ui->btnVereinHeim->setChecked(true);
    VereinAnzeigen(false);
}

void TErgTabZusch::VereinAnzeigen(bool away)
{
    ui->Label5->setText(away ? QStringLiteral("Zuschauer (Auswärtsspiele)") : QStringLiteral("Zuschauer (Heimspiele)"));
    std::vector<AttendanceMatchRow> rows;
    try {
        rows = ClubMatchesAttendance(Global().CurrentPlanID, m_club, away);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    TStringAlignGrid* grid = ui->GVerein;
    grid->setRowCount(1 + int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const AttendanceMatchRow& r = rows[std::size_t(i)];
        grid->setCell(0, i + 1, r.opponent);
        grid->setCell(1, i + 1, QString::number(r.spieltag));
        // An attendance of 0 becomes an empty cell, which the club print then takes as no value.
        grid->setCell(2, i + 1, r.zuschauer != 0 ? QString::number(r.zuschauer) : QString());
    }
    // The totals come from the same rows as the table and are kept in m_clubFigures for the club
    // print.
    m_clubFigures = FiguresOf(rows);
    ui->LblVGesamt->setText(QString::number(m_clubFigures.total));
    ui->lblVSpiele->setText(QString::number(m_clubFigures.matches));
    ui->lblVSchnitt->setText(QString::number(m_clubFigures.average()));
}

// Builds the print from the cells on screen instead of asking the database again. m_division was
// loaded once in the constructor, so the division totals on the print do not depend on the mode.
void TErgTabZusch::btnDruckClick()
{
    std::vector<ZuschRow> rows;
    const TStringAlignGrid* grid = ui->GGes;
    for (int r = 1; r < grid->rowCount(); ++r)
        if (!grid->cell(0, r).isEmpty())
            rows.push_back({grid->cell(0, r), grid->cell(1, r).toLongLong(), grid->cell(2, r).toInt(), grid->cell(3, r).toLongLong()});
    QString titel2;
    if (ui->btnGesamt->isChecked())
        titel2 = QStringLiteral("alle Spiele (Heim- und Auswärtsspiele)");
    else if (ui->btnHeim->isChecked())
        titel2 = QStringLiteral("Heimspiele");
    else if (ui->btnAusw->isChecked())
        titel2 = QStringLiteral("Auswärtsspiele");
    if (!prepareZuschPrint(rows))
        return;
    const GlobalContext& g = Global();
    runReport(ZuschDivisionRequest(g.CurrentPlanName, g.CurrentSeason, titel2, m_division), this);
}

void TErgTabZusch::btnDruckVereinClick()
{
    std::vector<ZuschRow> rows;
    const TStringAlignGrid* grid = ui->GVerein;
    for (int r = 1; r < grid->rowCount(); ++r) {
        if (grid->cell(0, r).isEmpty())
            continue;
        // The row type is shared with the division print but filled differently: the second value
        // carries the match day, and schnitt the attendance. Match day 5 with 120 spectators
        // becomes opponent, 5, 0, 120; an empty attendance cell leaves schnitt as initialised.
        ZuschRow z{grid->cell(0, r), grid->cell(1, r).toLongLong(), 0, {}};
        if (!grid->cell(2, r).isEmpty())
            z.schnitt = grid->cell(2, r).toLongLong();
        rows.push_back(z);
    }
    if (!prepareZuschPrint(rows))
        return;
    const GlobalContext& g = Global();
    runReport(ZuschClubRequest(g.CurrentPlanName, g.CurrentSeason, ui->lblTitel->text(), ui->btnVereinAusw->isChecked(), m_clubFigures), this);
}

} // namespace vnx::ui
