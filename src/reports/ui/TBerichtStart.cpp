/*
 * Edits the match report of one side of one match: it walks the plan's matches, loads a side's
 * lines into a grid of self-drawn cells and stores them again. A row of m_matches is chosen
 * through m_currentRow, PlanListeClick or showSide puts plan, match and club slot into m_side.key,
 * and BerichtLaden fills m_side from that key. The cells hold the user's changes until readLines
 * takes them back into m_side for BerichtSpeichern. reportShown describes the visible state as
 * text, and its difference from m_reportStored decides whether there is something to store.
 * Leaving a match, side or plan therefore has to go through leaveReport before the key changes.
 */
#include "reports/ui/TBerichtStart.h"
#include "reports/ui/TBerichtStartEdit.h"
#include "reports/ui/TBerichtAnford.h"
#include "reports/ui/TBerichtAuswahl.h"
#include "reports/ui/TBerichtEinsatz.h"
#include "reports/ui/TUrteilStart.h"
#include "reports/PlayerMatrix.h"
#include "reports/ReportOutputs.h"

#include "core/Global.h"
#include "core/PlanLoad.h"
#include "core/Routines.h"
#include "core/ui/UiRoutines.h"
#include "plans/edit/FixtureEditor.h"
#include "masterdata/ui/TFrmStamm.h"
#include "masterdata/ui/TSpielerinfo.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/FoundRow.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/WaitCursor.h"
#include "reports/ui/ReportRows.h"
#include "ui_TBerichtStart.h"

#include <QApplication>
#include <QIntValidator>
#include <QPainter>

#include <functional>

namespace vnx::ui {

namespace {

// Some of these colours are state and not just decoration: toggleChecked reads kLime back from the
// label, and readLines and reportShown read kNotEligible back from the cell. They must stay
// distinct from the colours of the opposite state.
const QColor kLime(0, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kNotEligible(255, 155, 155);
const QColor kYellow(255, 255, 0);
const QColor kOddDay(234, 255, 234);

// Cells of a report row: object name stem (after "pnl"/"ed"), header caption, hint, width.
struct CellSpec {
    const char* stem;
    const char* caption;
    const char* hint;
    int width;
};
// These are indexes into kCells and have to move with it. The flag cells fill 7 to 17 without a
// gap, and kGoals at 18 ends them; a column inserted among them needs a flag at the same place in
// the enum.
constexpr int kHandle = 0, kElig = 2, kShirt = 3, kName = 4, kPass = 5, kYear = 6, kFirstFlag = 7, kGoals = 18;
// Flag cells follow the Flag order from Eingesetzt on; Gesperrt is cell 1.
const CellSpec kCells[] = {
    {"BerichtLfdNr", "", "Verschieben der Spieler per Drag & Drop", 20},
    {"Gesperrt", "gesp.", "Spieler gesperrt", 30},
    {"Spielberechtigt", "spielber.", "Spieler nicht spielberechtigt", 68},
    {"Rueckennummer", "Nr.", "Rückennummer", 24},
    {"Name", " Spieler", "", 150},
    {"Passnummer", " Passnr.", "Passnummer", 80},
    {"Jahrgang", "Jahr", "Jahrgang", 36},
    {"Eingesetzt", "Eins.", "Spieler wurde eingesetzt", 30},
    {"SpielFuehrer", "Spfhr.", "Spielführer", 32},
    {"Ausgewechselt", "ausg.", "ausgewechselt", 32},
    {"Eingewechselt", "eing.", "eingewechselt", 32},
    {"Gelb", "gelb", "gelbe Karte", 40},
    {"GelbRot", "g.-r.", "gelb-rote Karte", 30},
    {"Rot", "rot", "rote Karte", 28},
    {"Zeit", "Zeit", "Zeitstrafe", 28},
    {"PassFehlt", "Pass", "Spielerpass fehlt", 30},
    {"BildFehlt", "Bild", "fehlendes Bild im Spielerpass", 28},
    {"NichtGemeldet", "n.g.", "Spieler nicht gemeldet", 28},
    {"Tore", "Tore", "", 28},
};
constexpr int kCellCount = int(std::size(kCells));
// Indexed by the flag's value, so the order must be that of the Flag enum. loadPictures adds the
// folder and ".png" to each name.
const char* const kPictureFiles[reports::FlagCount] = {"Gesperrt", "Einsatz", "SpFhr", "Ausg", "Eing", "Gelb",
                                                       "GR",       "Rot",     "Zeit",  "Pass", "Bild", "NichtGem"};

// Inverse of flagOfCell. Gesperrt stands apart in cell 1; for the others the distance from
// Eingesetzt is added to 7, so the flag two places after Eingesetzt lands in cell 9.
constexpr int cellOfFlag(int flag)
{
    return flag == reports::Gesperrt ? 1 : kFirstFlag + flag - reports::Eingesetzt;
}

// The flag a cell shows, or -1.
int flagOfCell(int cell)
{
    if (cell == 1)
        return reports::Gesperrt;
    // The handle, eligibility, shirt, name, pass, year and goals cells carry no flag and give -1,
    // which cellClicked uses to tell them from flag cells.
    return cell >= kFirstFlag && cell < kGoals ? reports::Eingesetzt + cell - kFirstFlag : -1;
}

void setBackground(QWidget* w, const QColor& c)
{
    paintCell(w, c);
}

QColor backgroundOf(const QWidget* w)
{
    return w->palette().color(QPalette::Window);
}

// Slots count from 1, so entry 0 of PlanClubs is not a club here. Slot 0 and a slot beyond the
// list both give "0", the same value clearHeader sets for no club.
QString slotStammNr(int slot)
{
    const auto& clubs = Global().PlanClubs;
    return slot > 0 && slot < int(clubs.size()) ? clubs[size_t(slot)].StammNr : QStringLiteral("0");
}

// A plan type other than these three gives an empty text, which leaves the label blank.
QString spielartText(const QString& planType)
{
    if (planType == QLatin1String("S"))
        return QStringLiteral("Meisterschaftsspiel");
    if (planType == QLatin1String("P"))
        return QStringLiteral("Pokalspiel");
    if (planType == QLatin1String("F"))
        return QStringLiteral("Freundschaftsspiel");
    return {};
}

} // namespace

TBerichtStart::TBerichtStart(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TBerichtStart>())
{
    // The widgets exist only after this call, so FormCreate has to come later; the fixed size is
    // likewise taken from the finished form.
    ui->setupUi(this);
    setProperty("helpContext", 410);
    setFixedSize(size());
    FormCreate();
}


// A database error is shown and ends only the function passed in; the caller goes on after it.
// Statements placed last inside f therefore run just on success, which printReport and
// BerichtSpeichern use to know that their call went through.
void TBerichtStart::runSafely(const std::function<void()>& f)
{
    try {
        f();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

void TBerichtStart::FormCreate()
{
    WaitCursor wait;
    GlobalContext& g = Global();
    // 1. The floating panels start hidden; the match list keeps its internal columns to itself.
    for (QWidget* w : {static_cast<QWidget*>(ui->PnlSpielplan), static_cast<QWidget*>(ui->SchiriPanel), static_cast<QWidget*>(ui->PnlText)})
        w->hide();
    // Thirteen columns, of which the last eight get no caption. Their order must match the cells
    // SpiellisteLaden writes.
    SetUpPickList(ui->PlanListe, {QStringLiteral("Spiel-Nr."), QStringLiteral("Spieltag"), QStringLiteral("Heim"), QStringLiteral("Auswärts"),
                                  QStringLiteral("Erg."), {}, {}, {}, {}, {}, {}, {}, {}});
    // Columns 5 to 12 hold the club slots, referee, pitch, date, time, internal match number and
    // checked mark. Columns 7 and 12 are rewritten by refereeChosen and toggleChecked.
    for (int c = 5; c <= 12; ++c)
        ui->PlanListe->setColumnHidden(c, true);
    ui->PlanListe->setColumnWidth(0, 70);
    ui->PlanListe->setColumnWidth(1, 60);
    ui->PlanListe->setColumnWidth(2, 190);
    ui->PlanListe->setColumnWidth(3, 190);

    // 2. The yellow-suspension panel and the fair-play panel share one place.
    ui->PnlGelbSperren->setEnabled(g.YellowBanCheck);
    ui->PnlFairPlay->setVisible(!g.YellowBanCheck && !g.YellowRedBanCheck);
    if (ui->PnlFairPlay->isVisible())
        ui->PnlFairPlay->raise();
    // 3.
    g.ReportClubStammNr.clear();
    // 4.
    for (QLabel* l : {ui->lblLigaWaehlen, ui->lblGelbSperren, ui->lblFairPlay, ui->lblSpielplan, ui->lblSchiri, ui->lblTextKopf})
        ApplyCaptionColorsToLabel(l);
    // 5.
    loadPictures();
    // Comes after loadPictures, whose pictures it hands to the cells, and before clearHeader
    // further down, which paints through m_cells.
    buildRows();
    buildEditing();

    fitToolBar();

    connect(ui->btnBeenden, &QToolButton::clicked, this, &QDialog::reject);
    // The first function says whether a side is loaded and differs from its stored state. The
    // second declares the shown state to be the stored one, after which done() finds no difference
    // and writes nothing.
    askBeforeClosingStores(this, {[this] { return m_side.key.spielNr > 0 && m_side.key.slot > 0 && reportShown() != m_reportStored; },
                                  [this] { m_reportStored = reportShown(); }, {}});
    connect(ui->btnSpeichern, &QToolButton::clicked, this, [this] { BerichtSpeichern(); });
    // Far behind the rows' cells in Tab order: the save has its key.
    ui->btnSpeichern->setShortcut(QKeySequence::Save);
    connect(ui->btnHilfe, &QToolButton::clicked, this, [] { ShowHelpTopic(410); });
    connect(ui->btnDrucken, &QToolButton::clicked, this, [this] { printReport(); });
    connect(ui->SpeedButton2, &QToolButton::clicked, this, [this] { showModal(new TBerichtEinsatz(this), this); });
    connect(ui->btnPassAnf, &QToolButton::clicked, this, [this] { showModal(new TBerichtAnford(this, this), this); });
    connect(ui->btnAuswahlListe, &QToolButton::clicked, this, [this] { openMatrix(); });
    connect(ui->btnErstes, &QToolButton::clicked, this, [this] { selectMatchRow(0); });
    // No range check is needed at the buttons: on the first match this passes -1, and
    // selectMatchRow ignores a row outside the list.
    connect(ui->btnZurueck, &QToolButton::clicked, this, [this] { selectMatchRow(m_currentRow - 1); });
    connect(ui->btnWeiter, &QToolButton::clicked, this, [this] { selectMatchRow(m_currentRow + 1); });
    connect(ui->btnLetztes, &QToolButton::clicked, this, [this] { selectMatchRow(int(m_matches.size()) - 1); });
    connect(ui->btnSpieleAnzeigen, &QToolButton::clicked, this, [this] { toggleWithFocus(ui->PnlSpielplan, ui->PlanListe); });
    connect(ui->btnHeim, &QToolButton::clicked, this, [this] { showSide(true); });
    connect(ui->btnAusw, &QToolButton::clicked, this, [this] { showSide(false); });
    connect(ui->btnSchiri, &QToolButton::clicked, this, [this] { toggleRefereePanel(); });
    connect(ui->btnText, &QToolButton::clicked, this, [this] { toggleTextPanel(); });
    // In front, or back behind the yellow-suspension panel.
    connect(ui->btnFairPlay, &QToolButton::clicked, this, [this] { toggleWithFocus(ui->PnlFairPlay, ui->chkZusch); });
    connect(ui->btnTextSpeichern, &QPushButton::clicked, this, [this] { storeText(); });
    // Deleting is storing an empty text, so it takes the same path as the save button and turns
    // the text mark red.
    connect(ui->btnTextLoeschen, &QPushButton::clicked, this, [this] {
        ui->Memo1->clear();
        storeText();
    });
    connect(ui->btnTextSchliessen, &QPushButton::clicked, ui->PnlText, &QWidget::hide);
    connect(ui->btnStaffelSchliessen, &QToolButton::clicked, this, [this] { toggleLeaguePanel(); });
    connect(ui->btnUrteile, &QToolButton::clicked, this, [this] { openJudgments(); });
    connect(ui->btnSpielerAusStammdaten, &QToolButton::clicked, this, [this] { showModal(new TFrmStamm(this), this); });
    connect(ui->SpeedButton1, &QToolButton::clicked, this, [this] {
        BerichtSpeichern();
        if (Global().SelectedPassNo.isEmpty()) {
            dialogs().warning(QStringLiteral("Markieren Sie einen Spieler !"), QStringLiteral("Spieler-Information"));
            return;
        }
        showModal(new TSpielerinfo(this), this);
    });
    // The match list and the plan list close when they take a row: the keys walk them and
    // Enter or Space takes the row, as a click does.
    const auto takeMatch = [this](int row) {
        // Row 0 is the grid's header, so match 0 sits in row 1. leaveReport is asked before
        // m_currentRow changes; if the user refuses, the index still belongs to the report on
        // screen.
        if (row >= 1 && row <= int(m_matches.size()) && leaveReport()) {
            m_currentRow = row - 1;
            PlanListeClick();
        }
    };
    takeOnClickEnterOrSpace(ui->PlanListe, takeMatch);
    connect(ui->cmbSaison, &QComboBox::activated, this, [this] { runSafely([this] { StaffellisteLaden(); }); });
    takeOnClickEnterOrSpace(ui->lstStaffel, [this](int) { lstStaffelClick(); });
    // The list is created by the first toggleRefereePanel, hence the null test. The search gives
    // an index into m_referees, and the grid row is one higher because of the header.
    connect(ui->edSchiri, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int row = reports::RefereeSearchRow(m_referees, text);
        if (row >= 0)
            if (m_refereeList && row + 1 < m_refereeList->rowCount())
                showFoundRow(m_refereeList, row + 1);
    });
    // Labels send no click signal, so their mouse events are caught in eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(ui->V1Label), static_cast<QWidget*>(ui->V2Label), static_cast<QWidget*>(ui->SpNrPanel),
                       static_cast<QWidget*>(ui->lblGeprueft), static_cast<QWidget*>(ui->lblLigaWaehlen)})
        w->installEventFilter(this);

    // The season must be selected before StaffellisteLaden, which reads it from the box, and
    // selectPlanInList needs the ids that call collects.
    runSafely([&] {
        // 6.-8.; the own-goals repair runs with the start-up repairs, not at every opening.
        ui->cmbSaison->addItems(plans::ChooserSeasons());
        ui->cmbSaison->setCurrentIndex(ui->cmbSaison->findText(g.CurrentSeason));
        StaffellisteLaden();
        selectPlanInList();
        // 9.
        reports::FairplayZeilenAnlegen(g.CurrentPlanID, g.CurrentMatchdayCount, g.CurrentClubCount);
    });
    // 10.-11.
    clearHeader();
    ui->SpielartLabel->setText(spielartText(g.CurrentPlanType));
    // 12.
    runSafely([&] {
        // Loaded with the plan and kept in m_age, because BerichtLaden passes it along for each
        // side it loads. lstStaffelClick repeats both steps after a change of plan.
        m_age = reports::AltersklasseLaden(g.CurrentPlanID, g.CurrentSeason);
        SpiellisteLaden();
    });
}

void TBerichtStart::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Returning from a window opened here selects nothing anew.
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TBerichtStart::FormActivate()
{
    const GlobalContext& g = Global();
    setWindowTitle(QStringLiteral("VORNIX 4 PLUS - Spielberichte - ") + g.CurrentPlanName);
    if (m_matches.empty())
        return;
    // Without a passed match the last one in the list is shown. If a match was passed for this
    // plan but its internal number is not in the list, the first row is taken instead.
    int row = int(m_matches.size()) - 1;
    // A passed match of another plan is not looked up by its number.
    if (g.ReportForMatch && g.PassedPlanID == g.CurrentPlanID) {
        row = 0;
        for (size_t i = 0; i < m_matches.size(); ++i)
            if (m_matches[i].spielNr == g.PassedMatchNo) {
                row = int(i);
                break;
            }
    }
    m_currentRow = row;
    ui->PlanListe->selectRow(row + 1);
    PlanListeClick();
}

void TBerichtStart::loadPictures()
{
    const QString dir = Global().ProgramDir + QStringLiteral("Bilder/");
    for (int f = 0; f < reports::FlagCount; ++f) {
        QPixmap pm(dir + QLatin1String(kPictureFiles[f]) + QStringLiteral(".png"));
        if (pm.isNull()) {
            // A folder without the pictures still shows that a flag is set.
            pm = QPixmap(17, 16);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setBrush(Qt::black);
            p.drawEllipse(5, 4, 7, 7);
        }
        m_pictures[size_t(f)] = pm;
    }
}

void TBerichtStart::buildRows()
{
    QWidget* panel = ui->PnlBericht;
    const QColor header = Global().SkinHeaderColor.isValid() ? Global().SkinHeaderColor : QColor(0xD4, 0xD0, 0xC8);
    // Each column as wide as its caption in the panel's font (a skin's font may be wider); the
    // name column gives up what the others need.
    std::array<int, kCellCount> widths{};
    // Sums how far the columns grow beyond their design widths. If two columns need 4 pixels more
    // each, extra is 8 and the name column shrinks from 150 to 142, though not below 100.
    int extra = 0;
    panel->ensurePolished();
    for (int c = 0; c < kCellCount; ++c) {
        widths[size_t(c)] = kCells[c].width;
        if (c != kName)
            widths[size_t(c)] = std::max(kCells[c].width, panel->fontMetrics().horizontalAdvance(QString::fromUtf8(kCells[c].caption)) + 6);
        extra += widths[size_t(c)] - kCells[c].width;
    }
    widths[kName] = std::max(100, kCells[kName].width - extra);
    QPalette headerPalette = panel->palette();
    headerPalette.setColor(QPalette::Window, header);
    // Header row: a label per column, with the column's hint.
    std::vector<ReportRows::Column> columns;
    // The header labels lie on the panel, while the cells lie in a widget that itself starts at x
    // 2; hence the x - 2 below. The first column is 20 wide, so the second header starts at 23 and
    // its cells at 21, which is the same place on screen.
    int x = 2;
    for (int c = 0; c < kCellCount; ++c) {
        auto* h = new QLabel(QString::fromUtf8(kCells[c].caption), panel);
        h->setObjectName(QStringLiteral("hdr") + QLatin1String(kCells[c].stem));
        h->setGeometry(x, 5, widths[size_t(c)], 16);
        h->setTextFormat(Qt::PlainText);
        h->setAlignment((c == kName || c == kPass ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
        h->setFrameShape(QFrame::Box);
        h->setLineWidth(1);
        h->setToolTip(QString::fromUtf8(kCells[c].hint));
        h->setPalette(headerPalette);
        h->setAutoFillBackground(true);
        const Qt::Alignment a = c == kName || c == kGoals                   ? Qt::AlignLeft
                                : c == kPass || c == cellOfFlag(reports::Gelb) ? Qt::AlignRight
                                                                               : Qt::AlignHCenter;
        columns.push_back({QLatin1String(kCells[c].stem), x - 2, widths[size_t(c)], a});
        x += widths[size_t(c)] + 1;
    }
    // The rows draw themselves.
    m_cells = new ReportRows(panel, std::move(columns), reports::kReportRows, 17, 16);
    m_cells->setObjectName(QStringLiteral("BerichtZeilen"));
    m_cells->move(2, 22);
    m_cells->setDragColumn(kHandle);
    // The shirt numbers and goals: one edit moves to the cell edited.
    QPalette editPalette = panel->palette();
    editPalette.setColor(QPalette::Window, QColor(255, 255, 225));
    editPalette.setColor(QPalette::Base, QColor(255, 255, 225));
    // Shirt number and goals share one editor and so one rule: at most two characters, a whole
    // number from 0 to 99.
    m_cells->setEditColumns({kShirt, kGoals}, [&editPalette](QLineEdit* e) {
        e->setMaxLength(2);
        e->setAlignment(Qt::AlignCenter);
        e->setValidator(new QIntValidator(0, 99, e));
        e->setFrame(false);
        e->setPalette(editPalette);
        e->setAutoFillBackground(true);
    });
    // Lets eventFilter see the editor's events first, where editingEvent may consume them.
    m_cells->editor()->installEventFilter(this);
    for (int r = 0; r < reports::kReportRows; ++r) {
        m_cells->setText(r, kHandle, QString::number(r + 1));
        m_cells->setBackground(r, kHandle, header);
        m_cells->setToolTip(r, kHandle, QString::fromUtf8(kCells[kHandle].hint));
        m_cells->setToolTip(r, kShirt, QString::number(r + 1));
        for (int f = 0; f < reports::FlagCount; ++f) {
            const int c = cellOfFlag(f);
            // Centres the picture, rounding half a pixel to the right: a 30 wide Gesperrt cell
            // gives (30 - 15 + 1) / 2 = 8, and a 32 wide cell with a 17 wide picture gives 8 as
            // well.
            const int pw = f == reports::Gesperrt ? 15 : 17;
            m_cells->setPicture(r, c, m_pictures[size_t(f)], QPoint((widths[size_t(c)] - pw + 1) / 2, 0));
        }
    }
    connect(m_cells, &ReportRows::cellClicked, this, [this](int row, int col) { cellClicked(row, col); });
    connect(m_cells, &ReportRows::rowDropped, this, [this](int from, int to) { moveRow(from, to); });
}

// Puts the window into the state "no match chosen". The zero in m_currentMatch is what showSide,
// printReport, the text panel and the referee choice test before doing anything, and the emptied
// m_side makes showLines paint blank rows.
void TBerichtStart::clearHeader()
{
    m_dateText.clear();
    m_currentMatch = 0;
    m_currentDay = 0;
    m_currentRow = -1;
    m_homeSlot = m_awaySlot = 0;
    m_homeStamm = m_awayStamm = QStringLiteral("0");
    m_side = {};
    for (QLabel* l : {ui->SpNrPanel, ui->V1Label, ui->V2Label, ui->ErgLabel, ui->SpTagLabel, ui->DatumLabel, ui->SchiriLabel, ui->PlatzLabel,
                      ui->lblFairVerein})
        l->clear();
    setBackground(ui->V1Label, Qt::white);
    setBackground(ui->V2Label, Qt::white);
    setBackground(ui->lblGeprueft, kRed);
    setBackground(ui->lblText, kRed);
    showLines();
}

void TBerichtStart::SpiellisteLaden()
{
    ClearAlignGrid(ui->PlanListe);
    const GlobalContext& g = Global();
    const QStringList names = PlanClubNames();
    m_matches = reports::SpiellisteLaden(g.CurrentPlanID, names);
    // A plan without listed matches leaves the grid cleared and m_matches empty, so the callers
    // that select a match afterwards check for that first.
    if (m_matches.empty()) {
        dialogs().error(QStringLiteral("Für diese Staffel wurden noch keine Ergebnisse erfasst !"), QStringLiteral("Spielberichte"));
        clearHeader();
        return;
    }
    TStringAlignGrid* grid = ui->PlanListe;
    grid->setUpdatesEnabled(false);
    grid->setRowCount(int(m_matches.size()) + 1);
    for (size_t i = 0; i < m_matches.size(); ++i) {
        const reports::MatchListRow& m = m_matches[i];
        const int r = int(i) + 1;
        // Column 0 shows the printed number and column 11 keeps the internal one, by which the
        // report is loaded and stored. Both lists, this one and the headings in FormCreate, must
        // change together.
        const QStringList cells{QString::number(m.spielNrAnzeige), QString::number(m.spieltag), m.home, m.away, m.result,
                                QString::number(m.verein1), QString::number(m.verein2), m.schiriNr, m.platzNr, m.dateText, m.zeit,
                                QString::number(m.spielNr), m.geprueft ? QStringLiteral("1") : QStringLiteral("0")};
        // Odd match days are tinted, so the matches of day 3 stand out from those of days 2 and 4.
        grid->setRow(r, cells, m.spieltag % 2 == 1 ? kOddDay : QColor(Qt::white));
    }
    grid->setUpdatesEnabled(true);
}

// m_planIds runs parallel to the list's rows, and lstStaffelClick looks up the plan by row number.
// Both are cleared and filled together to keep the two in step.
void TBerichtStart::StaffellisteLaden()
{
    ui->lstStaffel->clear();
    m_planIds.clear();
    for (const reports::SeasonPlan& p : reports::PlansOfSeason(ui->cmbSaison->currentText())) {
        ui->lstStaffel->addItem(p.name);
        m_planIds.push_back(p.id);
    }
    if (ui->lstStaffel->count() > 0)
        ui->lstStaffel->setCurrentRow(0);
}

// Moves the selection to the loaded plan. If that plan belongs to another season than the one
// listed, no id matches and the selection stays where it is.
void TBerichtStart::selectPlanInList()
{
    for (size_t i = 0; i < m_planIds.size(); ++i)
        if (m_planIds[i] == Global().CurrentPlanID) {
            ui->lstStaffel->setCurrentRow(int(i));
            return;
        }
}

void TBerichtStart::selectMatchRow(int row)
{
    if (!leaveReport())
        return;
    // The row already shown is refused too, so its report is not loaded a second time. Row and
    // m_currentRow count from 0, the grid's rows from 1.
    if (row < 0 || row >= int(m_matches.size()) || row == m_currentRow)
        return;
    m_currentRow = row;
    ui->PlanListe->selectRow(row + 1);
    PlanListeClick();
}

// Lime marks the side being edited. The fair-play caption is copied from the club labels, so these
// must carry the names of the match before this is called.
void TBerichtStart::setSideLabels(bool home)
{
    setBackground(ui->V1Label, home ? kLime : QColor(Qt::white));
    setBackground(ui->V2Label, home ? QColor(Qt::white) : kLime);
    ui->lblFairVerein->setText(home ? ui->V1Label->text() : ui->V2Label->text());
}

void TBerichtStart::PlanListeClick()
{
    if (m_currentRow < 0 || m_currentRow >= int(m_matches.size()))
        return;
    ui->PnlSpielplan->hide();
    ui->PnlText->hide();
    if (!leaveReport())
        return;
    GlobalContext& g = Global();
    const reports::MatchListRow& m = m_matches[size_t(m_currentRow)];
    // Everything that describes the match is set before the side is loaded: BerichtLaden reads
    // m_dateText, showFairplayFlags reads m_currentDay, and both depend on m_side.key.
    m_currentMatch = m.spielNr;
    m_currentDay = m.spieltag;
    // A match day outside the plan's names leaves the label empty instead of reading past the
    // list.
    ui->SpTagLabel->setText(m.spieltag >= 0 && m.spieltag < g.MatchdayNames.size() ? g.MatchdayNames[m.spieltag] : QString());
    ui->SpNrPanel->setText(QString::number(m.spielNrAnzeige));
    ui->V1Label->setText(m.home);
    ui->V2Label->setText(m.away);
    m_resultText = m.result;
    ui->ErgLabel->setText(m.result);
    m_homeSlot = m.verein1;
    m_homeStamm = slotStammNr(m.verein1);
    m_awaySlot = m.verein2;
    m_awayStamm = slotStammNr(m.verein2);
    runSafely([&] {
        ui->SchiriLabel->setText(m.schiriNr.isEmpty() ? QString() : RefereeName(m.schiriNr));
        ui->PlatzLabel->setText(m.platzNr.isEmpty() ? QString() : PitchName(m.platzNr));
    });
    m_dateText = m.dateText;
    m_timeText = m.zeit;
    setBackground(ui->lblGeprueft, m.geprueft ? kLime : kRed);
    ui->DatumLabel->setText(m_dateText);

    // A newly chosen match opens on its home side; showSide switches to the other club.
    setSideLabels(true);
    m_side = {};
    // The fresh m_side drops the lines of the match before, and only then gets its key. Should the
    // load fail, blank rows are shown under the new match and not the old club's players.
    m_side.key = {g.CurrentPlanID, m_currentMatch, m_homeSlot};
    g.SelectedClubStaffNr = m_homeSlot;
    showFairplayFlags();
    BerichtLaden();
}

void TBerichtStart::showSide(bool home)
{
    if (m_currentMatch == 0 || !leaveReport())
        return;
    setSideLabels(home);
    GlobalContext& g = Global();
    const int slot = home ? m_homeSlot : m_awaySlot;
    m_side = {};
    m_side.key = {g.CurrentPlanID, m_currentMatch, slot};
    g.SelectedClubStaffNr = slot;
    // The side's marks before its load, which takes them into what the close compares with.
    showFairplayFlags();
    BerichtLaden();
}

void TBerichtStart::openJudgments()
{
    if (m_currentMatch == 0)
        return;
    // The side is stored before the other window opens, because showSide afterwards discards
    // m_side and loads it again.
    BerichtSpeichern();
    // The side is remembered by comparing slots, as the window has no separate field for it. The
    // same value picks the club handed over in Global() and the side shown again at the end.
    const bool home = m_side.key.slot == m_homeSlot;
    Global().ReportClubStammNr = home ? m_homeStamm : m_awayStamm;
    showModal(new TUrteilStart(this), this);
    // The side shown before, with what the editor may have changed.
    showSide(home);
}

void TBerichtStart::fitToolBar()
{
    // Every caption whole: a skin's bold captions and paddings are narrowed on this bar when
    // they would not fit its width.
    const QList<QToolButton*> buttons = ui->Panel1->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    // Width the bar needs: a fixed 4 pixels, 2 for each button and the buttons' own size hints.
    // Ten buttons of 60 pixels need 4 + 20 + 600 = 624. Polishing first makes the hints follow the
    // style sheet in force.
    const auto needed = [&] {
        int w = 2 * 2 + 2 * int(buttons.size());
        for (QToolButton* b : buttons) {
            b->ensurePolished();
            w += b->sizeHint().width();
        }
        return w;
    };
    if (needed() > ui->Panel1->width())
        ui->Panel1->setStyleSheet(QStringLiteral("QToolButton { font-weight: normal; padding: 1px; }"));
    // Measured again after the possible style change, since the narrower font and padding give
    // other size hints than the first pass.
    for (QToolButton* b : buttons) {
        b->ensurePolished();
        b->setMinimumWidth(b->sizeHint().width());
    }
}

void TBerichtStart::printReport()
{
    if (m_currentMatch == 0)
        return;
    WaitCursor wait;
    // ReportPrint gets the plan, the match and the header but not the lines on screen, so unsaved
    // entries have to be stored first.
    BerichtSpeichern();
    const GlobalContext& g = Global();
    // The match fields as the header shows them.
    reports::PrintHeader h;
    h.staffel = g.CurrentPlanName;
    h.spielNr = ui->SpNrPanel->text();
    h.heim = ui->V1Label->text();
    h.ausw = ui->V2Label->text();
    h.erg = ui->ErgLabel->text();
    h.spielzeit = g.CurrentSeason;
    h.spielArt = ui->SpielartLabel->text();
    h.spieltag = ui->SpTagLabel->text();
    h.datum = QDate::fromString(m_dateText, QStringLiteral("dd.MM.yyyy"));
    h.zeit = m_timeText;
    h.schiri = ui->SchiriLabel->text();
    h.platz = ui->PlatzLabel->text();
    report::ReportRequest request;
    // Set only after ReportPrint has returned. After a database error it stays false, and no
    // half-filled request is run.
    bool filled = false;
    runSafely([&] {
        request = reports::ReportPrint(g.TempFilesDir, g.CurrentPlanID, m_currentMatch, h);
        filled = true;
    });
    if (filled)
        runReport(request, this);
}

void TBerichtStart::openMatrix()
{
    // Stored before the matrix opens, since the BerichtLaden that follows replaces m_side and
    // would drop entries still unsaved.
    BerichtSpeichern();
    showModal(new TBerichtAuswahl(this), this);
    // The rows the matrix stored, then their empty fields filled.
    BerichtLaden();
    repaint();
    runSafely([] { reports::BerichtNullDefaults(); });
}

void TBerichtStart::showFairplayFlags()
{
    // A side without its row shows no flags of the side before.
    reports::FairplayFlags f;
    // Both a missing row and a database error end with the default flags in f, so the three boxes
    // are set in either case.
    runSafely([&] { f = reports::ReadFairplayFlags(m_side.key.planId, m_currentDay, m_side.key.slot).value_or(reports::FairplayFlags{}); });
    ui->chkZusch->setChecked(f.zuschauer);
    ui->chkNichtAntreten->setChecked(f.nichtAntreten);
    ui->chkAbbruch->setChecked(f.abbruch);
}

void TBerichtStart::BerichtLaden()
{
    const GlobalContext& g = Global();
    // With no match there is nothing to query, but the blank rows are still painted and taken as
    // the stored state, so they do not count as a change.
    if (m_side.key.spielNr <= 0) {
        showLines();
        afterLoad();
        m_reportStored = reportShown();
        return;
    }
    runSafely([&] {
        setBackground(ui->lblText, reports::MatchText(m_side.key.planId, m_side.key.spielNr).isEmpty() ? kRed : kLime);
        reports::LoadContext ctx;
        ctx.matchDate = QDate::fromString(m_dateText, QStringLiteral("dd.MM.yyyy"));
        ctx.age = m_age;
        ctx.yellow = {g.YellowBanCheck, g.YellowCountPerPlan};
        ctx.season = g.CurrentSeason;
        // A copy, because m_side, the holder of the key, is itself overwritten by the result. If
        // the load fails, the assignment does not happen and m_side stays as it was.
        const reports::SideKey key = m_side.key;
        m_side = reports::BerichtLaden(key, ctx);
    });
    // Remembers a "Ja" so that m_reportStored can be emptied at the end. reportShown returns at
    // least the three fair-play entries, so an empty list differs from it and the report counts as
    // changed.
    bool markRemoved = false;
    for (reports::ReportLine& l : m_side.lines) {
        if (!l.askRemoveMark)
            continue;
        const QString text = QStringLiteral("Für den Spieler ") + l.name.toUpper() +
                             QStringLiteral(" wurde ein \"Spielen ohne Spielberechtigung\" gespeichert,\nobwohl die Daten eigentlich korrekt sind.\n"
                                            "Eventuell wurde das Datum der Spielberechtigung nachträglich geändert.\n\nSoll die Markierung entfernt werden ?");
        if (dialogs().question(text, true, QStringLiteral("Spielberechtigung"))) {
            l.notEligible = false;
            markRemoved = true;
        }
        // Cleared whatever the answer, so each marked line is asked about once per load. The
        // questions come before showLines, which then paints the colour that fits the answer.
        l.askRemoveMark = false;
    }
    showLines();
    afterLoad();
    m_reportStored = reportShown();
    // A mark removed on "Ja" changes the report as the user asked: its close or move stores it.
    if (markRemoved)
        m_reportStored.clear();
}

// Paints m_side into the cells; readLines is the way back. After this the cells and not m_side
// hold the current state, so m_side must not be painted again before readLines while there are
// unsaved changes.
void TBerichtStart::showLines()
{
    ReportRows& cells = *m_cells;
    for (int r = 0; r < reports::kReportRows; ++r) {
        const reports::ReportLine& l = m_side.lines[size_t(r)];
        // A row without a player shows no flag pictures and its shirt and goals cells are
        // disabled, so nothing can be entered for an empty line.
        const bool player = l.holdsPlayer();
        cells.setText(r, kName, l.name);
        cells.setText(r, kPass, l.pass);
        cells.setText(r, kElig, l.eligibilityText);
        cells.setToolTip(r, kElig, l.eligibilityText);
        cells.setBackground(r, kElig, l.notEligible ? kNotEligible : QColor(Qt::white));
        cells.setText(r, kYear, l.yearText);
        cells.setBackground(r, kYear, l.yearColour == reports::YearColour::Yellow        ? kYellow
                                      : l.yearColour == reports::YearColour::NotEligible ? kNotEligible
                                                                                         : QColor(Qt::white));
        cells.setText(r, kShirt, l.shirt);
        cells.setCellEnabled(r, kShirt, player);
        cells.setText(r, kGoals, l.goals);
        cells.setCellEnabled(r, kGoals, player);
        for (int f = 0; f < reports::FlagCount; ++f)
            cells.setPictureShown(r, cellOfFlag(f), player && l.flags[size_t(f)]);
        // The yellow-card cell carries both a picture and this text; the text is right-aligned by
        // buildRows while the picture is centred.
        cells.setText(r, cellOfFlag(reports::Gelb), l.yellowCount);
    }
    paintMarks();
}

// Takes over just what the user can change here: shirt number, goals, the eligibility mark and the
// flags. Name, pass and year stay as loaded, and rows without a player are passed over.
void TBerichtStart::readLines()
{
    for (int r = 0; r < reports::kReportRows; ++r) {
        reports::ReportLine& l = m_side.lines[size_t(r)];
        if (!l.holdsPlayer())
            continue;
        l.shirt = m_cells->text(r, kShirt);
        // An empty goals edit is stored, and shown again, as 0.
        if (m_cells->text(r, kGoals).trimmed().isEmpty())
            m_cells->setText(r, kGoals, QStringLiteral("0"));
        l.goals = m_cells->text(r, kGoals);
        // The cell's colour is the mark itself, so this comparison has to use the same constant
        // showLines paints with.
        l.notEligible = m_cells->background(r, kElig) == kNotEligible;
        for (int f = 0; f < reports::FlagCount; ++f)
            l.flags[size_t(f)] = m_cells->pictureShown(r, cellOfFlag(f));
    }
}

void TBerichtStart::cellClicked(int row, int col)
{
    // A cell with a flag goes to flagClicked, the eligibility cell and the name or pass cell to
    // their own handlers. Clicks on the handle, year, shirt and goals cells do nothing here.
    if (const int flag = flagOfCell(col); flag >= 0)
        flagClicked(row, flag);
    else if (col == kElig)
        eligibilityClicked(row);
    else if (col == kName || col == kPass)
        markClicked(row);
}

void TBerichtStart::BerichtSpeichern()
{
    if (m_side.key.spielNr <= 0 || m_side.key.slot <= 0)
        return;
    // Has to come before the store, as changes live in the cells until now. It also writes a 0
    // into empty goals cells, so the screen shows what is stored.
    readLines();
    reports::SaveContext ctx;
    ctx.matchDate = QDate::fromString(ui->DatumLabel->text(), QStringLiteral("dd.MM.yyyy"));
    ctx.matchday = m_currentDay;
    ctx.fairplay = {ui->chkZusch->isChecked(), ui->chkNichtAntreten->isChecked(), ui->chkAbbruch->isChecked()};
    runSafely([&] {
        reports::BerichtSpeichern(m_side, ctx);
        // Stands after the store inside the same function: if the store throws, the old snapshot
        // remains and the report still counts as changed.
        m_reportStored = reportShown();
    });
}

bool TBerichtStart::leaveReport()
{
    // A move to another match, side or plan never stores in silence: asked as Escape asks.
    if (!mayLeaveTyped(this))
        return false;
    // Compared after the question, since answering it may already have stored the report or
    // changed what counts as stored; without a difference nothing is written.
    if (reportShown() != m_reportStored)
        BerichtSpeichern();
    return true;
}

// Describes what the user can change as a list of strings, the three fair-play boxes first and
// then one string per row. A row with shirt 7, no goals and no eligibility mark ends in "|7|0|e",
// followed by an x or a dash for each flag. A new editable field must be added here, or a change
// to it goes unnoticed on leaving.
QStringList TBerichtStart::reportShown() const
{
    QStringList out{ui->chkZusch->isChecked() ? QStringLiteral("x") : QStringLiteral("-"),
                    ui->chkNichtAntreten->isChecked() ? QStringLiteral("x") : QStringLiteral("-"),
                    ui->chkAbbruch->isChecked() ? QStringLiteral("x") : QStringLiteral("-")};
    const ReportRows& cells = *m_cells;
    for (int r = 0; r < reports::kReportRows; ++r) {
        // As the store reads them: an empty goals edit is 0.
        const QString goals = cells.text(r, kGoals).trimmed();
        QString line = cells.text(r, kName) + QLatin1Char('|') + cells.text(r, kPass) + QLatin1Char('|') + cells.text(r, kShirt) +
                       QLatin1Char('|') + (goals.isEmpty() ? QStringLiteral("0") : goals) + QLatin1Char('|') +
                       (cells.background(r, kElig) == kNotEligible ? QLatin1Char('n') : QLatin1Char('e'));
        for (int f = 0; f < reports::FlagCount; ++f)
            line += cells.pictureShown(r, cellOfFlag(f)) ? QLatin1Char('x') : QLatin1Char('-');
        out << line;
    }
    return out;
}

void TBerichtStart::lstStaffelClick()
{
    const int row = ui->lstStaffel->currentRow();
    if (row < 0 || row >= int(m_planIds.size()))
        return;
    // The click has already moved the list's selection, so a refusal sets it back to the plan
    // still loaded.
    if (!leaveReport()) {
        selectPlanInList();
        return;
    }
    GlobalContext& g = Global();
    const int id = m_planIds[size_t(row)];
    runSafely([&] {
        WaitCursor wait;
        // Set before LoadPlan, because the list may show another season than the loaded plan's.
        g.CurrentSeason = ui->cmbSaison->currentText();
        // The program's plan load: context, settings row, clubs and match-day names.
        if (!LoadPlan(id))
            return;
        // Drops the old plan's match and side before the new matches are listed, so the old key
        // cannot be stored under the new plan.
        clearHeader();
        ShowLoadedPlanOnMainWindow(this);
        setWindowTitle(QStringLiteral("VORNIX 4 PLUS - Spielberichte - ") + g.CurrentPlanName);
        ui->SpielartLabel->setText(spielartText(g.CurrentPlanType));
        reports::FairplayZeilenAnlegen(g.CurrentPlanID, g.CurrentMatchdayCount, g.CurrentClubCount);
        m_age = reports::AltersklasseLaden(g.CurrentPlanID, g.CurrentSeason);
        SpiellisteLaden();
    });
    // As on opening without a passed match, the last match in the list is shown first.
    if (!m_matches.empty()) {
        m_currentRow = int(m_matches.size()) - 1;
        ui->PlanListe->selectRow(m_currentRow + 1);
        PlanListeClick();
    }
    // A height above 49 means that the panel is open; choosing a plan closes it.
    if (ui->PnlLigaWaehlen->height() > 49)
        toggleLeaguePanel();
}

void TBerichtStart::toggleLeaguePanel()
{
    selectPlanInList();
    ui->lstStaffel->scrollToTop();
    QFrame* p = ui->PnlLigaWaehlen;
    // The height is the only record of open or closed: 23 is closed, 189 is open, and 49 lies
    // between them. A panel at 23 is therefore opened to 189 and closed by the next call.
    const bool open = p->height() <= 49;
    p->resize(p->width(), open ? 189 : 23);
    p->raise();
    // Opened, the keys choose a plan at once; closed, they go on from the panel's button.
    if (open) {
        if (QListWidgetItem* item = ui->lstStaffel->currentItem())
            ui->lstStaffel->scrollToItem(item);
        ui->lstStaffel->setFocus(Qt::OtherFocusReason);
    } else if (QWidget* now = focusWidget(); now == ui->lstStaffel || now == ui->cmbSaison) {
        // The focus is moved only when it sat on the list or the season box, which the closed
        // panel no longer shows; focus elsewhere in the window is left alone.
        ui->btnStaffelSchliessen->setFocus(Qt::OtherFocusReason);
    }
}

void TBerichtStart::toggleChecked()
{
    if (m_currentMatch == 0 || m_currentRow < 0)
        return;
    // The label's colour is the current state, and a background other than lime counts as not
    // checked.
    const bool checked = backgroundOf(ui->lblGeprueft) != kLime;
    setBackground(ui->lblGeprueft, checked ? kLime : kRed);
    // The mark is kept in the label, in m_matches and in hidden column 12, besides the database.
    // PlanListeClick paints the label from m_matches, so without this line the old mark would
    // return with the next visit to the match.
    m_matches[size_t(m_currentRow)].geprueft = checked;
    ui->PlanListe->setCell(12, m_currentRow + 1, checked ? QStringLiteral("1") : QStringLiteral("0"));
    runSafely([&] { reports::StoreMatchChecked(Global().CurrentPlanID, m_currentMatch, checked); });
}

void TBerichtStart::toggleRefereePanel()
{
    if (!m_refereeList) {
        // Made when first asked for, as most openings never show the referees.
        m_refereeList = new TStringAlignGrid(ui->SchiriPanel);
        m_refereeList->setObjectName(QStringLiteral("LstSchiri"));
        m_refereeList->setGeometry(4, 52, 312, 344);
        SetUpPickList(m_refereeList, {{}, QStringLiteral("Schiedsrichter")});
        m_refereeList->setColumnHidden(0, true);
        setTabOrder(ui->edSchiri, m_refereeList);
        m_refereeList->show();
        takeOnClickEnterOrSpace(m_refereeList, [this](int row) { refereeChosen(row); });
    }
    // The referees are read once and kept for later openings. If the read fails the list stays
    // empty and the next call tries again.
    if (m_referees.empty()) {
        runSafely([&] { m_referees = reports::RefereeList(); });
        TStringAlignGrid* grid = m_refereeList;
        grid->setUpdatesEnabled(false);
        grid->setRowCount(int(m_referees.size()) + 1);
        for (size_t i = 0; i < m_referees.size(); ++i) {
            grid->setCell(0, int(i) + 1, m_referees[i].nr);
            grid->setCell(1, int(i) + 1, m_referees[i].name);
            grid->setCellHint(1, int(i) + 1, m_referees[i].nr);
        }
        grid->setUpdatesEnabled(true);
    }
    // Done only when the panel is about to open. A match without a referee, or with one not in the
    // list, leaves the current cell where it was.
    if (ui->SchiriPanel->isHidden() && m_currentRow >= 0) {
        // The keys start on the referee of the match shown.
        const QString nr = m_matches[size_t(m_currentRow)].schiriNr;
        for (size_t i = 0; i < m_referees.size() && !nr.isEmpty(); ++i)
            if (m_referees[i].nr == nr) {
                m_refereeList->setCurrentCell(int(i) + 1, 1);
                break;
            }
    }
    toggleWithFocus(ui->SchiriPanel, m_refereeList);
}

void TBerichtStart::refereeChosen(int row)
{
    // Row 0 is the header, so the valid rows are 1 to the number of referees, and row 1 stands for
    // the first entry.
    if (row < 1 || row > int(m_referees.size()) || m_currentMatch == 0)
        return;
    const reports::RefereeEntry& r = m_referees[size_t(row - 1)];
    ui->SchiriLabel->setText(r.name);
    // The match shown, by its internal number: printed numbers need not be unique.
    runSafely([&] { reports::StoreMatchReferee(Global().CurrentPlanID, m_currentMatch, r.nr); });
    // Keeps the list entry and hidden column 7 in step with the choice; PlanListeClick takes the
    // referee's name from the entry when the match is shown again.
    m_matches[size_t(m_currentRow)].schiriNr = r.nr;
    ui->PlanListe->setCell(7, m_currentRow + 1, r.nr);
    ui->SchiriPanel->hide();
}

void TBerichtStart::toggleTextPanel()
{
    if (m_currentMatch == 0)
        return;
    // Read anew at each call, so the memo holds the text of the match now selected and not that of
    // an earlier one.
    runSafely([&] { ui->Memo1->setPlainText(reports::MatchText(Global().CurrentPlanID, m_currentMatch)); });
    toggleWithFocus(ui->PnlText, ui->Memo1);
}

void TBerichtStart::storeText()
{
    if (m_currentMatch == 0)
        return;
    const QString text = ui->Memo1->toPlainText();
    runSafely([&] { reports::StoreMatchText(Global().CurrentPlanID, m_currentMatch, text); });
    // Lime means that the match has a text and red that it has none, the same rule BerichtLaden
    // applies.
    setBackground(ui->lblText, text.isEmpty() ? kRed : kLime);
}

bool TBerichtStart::eventFilter(QObject* o, QEvent* e)
{
    // Editing keys and the like come first; an event used there goes no further. The label clicks
    // below are handled and then still passed on to the base class.
    if (editingEvent(o, e))
        return true;
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == ui->V1Label)
            showSide(true);
        else if (o == ui->V2Label)
            showSide(false);
        else if (o == ui->SpNrPanel)
            toggleWithFocus(ui->PnlSpielplan, ui->PlanListe);
        else if (o == ui->lblGeprueft)
            toggleChecked();
    } else if (e->type() == QEvent::MouseButtonDblClick && o == ui->lblLigaWaehlen) {
        // A double click on the caption puts the panel back to a fixed place at height 23, which
        // toggleLeaguePanel reads as closed.
        ui->PnlLigaWaehlen->setGeometry(810, 98, ui->PnlLigaWaehlen->width(), 23);
    }
    return QDialog::eventFilter(o, e);
}

void TBerichtStart::done(int r)
{
    // The clean-up and the last store run once, even if done is called again while the window is
    // closing.
    if (!m_closing) {
        m_closing = true;
        GlobalContext& g = Global();
        // These fields are shared through Global(). Were ReportForMatch left set, the next opening
        // would look for the match passed this time in FormActivate.
        g.ReportClubStammNr.clear();
        g.ReportForMatch = false;
        runSafely([&] { db::dropScratchTable(g.TempFilesDir, QStringLiteral("Temp")); });
        // Only a report changed since its load or store is written.
        if (reportShown() != m_reportStored)
            BerichtSpeichern();
    }
    QDialog::done(r);
}

} // namespace vnx::ui
