// The report window's row editing: flag and mark clicks, moves, shirt numbers, the keys of the
// edits, the player-selection list with the add checks, copying the last report, and the
// suspension lists of the side's club with their served-match buttons.
#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/Commands.h"
#include "platform/ui/KeyText.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/TStringAlignGrid.h"
#include "reports/Judgments.h"
#include "reports/ReportEditing.h"
#include "reports/ui/TBerichtStart.h"
#include "reports/ui/TBerichtStartEdit.h"
#include "reports/ui/FitText.h"
#include "reports/ui/ReportRows.h"
#include "ui_TBerichtStart.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vnx::ui {

namespace {

// paintMarks also compares the year cell's background with kYellow and kNotEligibleColour. A
// warning colour changed here must stay equal to the one the year cells are painted with, or
// marking a row would paint over the warning.
const QColor kMark(255, 255, 170);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kLightRed(255, 119, 119);
const QColor kNotEligibleColour(255, 155, 155);
// Used in both directions: dateText writes the dates of the lists with it, and matchShown parses
// the date label with it. 5 March 2024 reads 05.03.2024; a label text in any other form parses to
// an invalid date.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// autoDefault is switched off because push buttons in a QDialog otherwise have it on, and Enter
// would click one of them. Without a hint the caption becomes the tooltip. An empty geometry is
// allowed where the caller places the button later, once the captions' widths are known.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QString& hint, const QRect& geometry)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    b->setAutoDefault(false);
    b->setToolTip(hint.isEmpty() ? text : hint);
    return b;
}

// Plain text format keeps a caption from being read as rich text, which matters for VNameLabel, as
// it shows a club name out of the data. The background must be filled, or the palette's window
// colour would not show on the label.
QLabel* makeHeading(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setTextFormat(Qt::PlainText);
    l->setAutoFillBackground(true);
    ApplyCaptionColorsToLabel(l);
    return l;
}

QFrame* makePanel(QWidget* parent, const char* name, const QRect& geometry, QFrame::Shape shape = QFrame::NoFrame)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(shape);
    f->setGeometry(geometry);
    return f;
}

// The number of heads gives the columns. An empty head stands for a column that the caller hides
// and that carries a key or other value of the row.
TStringAlignGrid* makeList(QWidget* parent, const char* name, const QStringList& heads, const QRect& geometry)
{
    auto* g = new TStringAlignGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->setGeometry(geometry);
    SetUpPickList(g, heads);
    return g;
}

QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(kDateFormat) : QString();
}

} // namespace

// Sets the background and, when text is a valid colour, the text colour; an invalid one leaves the
// text as it is. A widget that already looks as asked returns early, so repainting many cells does
// not set a palette on each of them.
void paintCell(QWidget* w, const QColor& back, const QColor& text)
{
    const QPalette& now = w->palette();
    if (w->autoFillBackground() && now.color(QPalette::Window) == back && (!text.isValid() || now.color(QPalette::WindowText) == text))
        return;
    QPalette p = now;
    p.setColor(QPalette::Window, back);
    if (text.isValid())
        p.setColor(QPalette::WindowText, text);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Defined here and not in the header, because the header only forward-declares EditControls, and
// unique_ptr needs the complete type to delete it.
TBerichtStart::~TBerichtStart() = default;

// Brings the editing controls in line with a side just loaded. Marks are kept by row number and
// not by player, so they are dropped; otherwise they would pass to whoever now stands in those
// rows. The selection panel is null until first asked for, and is refilled only while it is open.
void TBerichtStart::afterLoad()
{
    if (!m_ed)
        return;
    m_ed->marked = {};
    paintMarks();
    GesperrteAnzeigen();
    if (m_ed->PnlSpielerAuswahl && !m_ed->PnlSpielerAuswahl->isHidden())
        fillSelectionList();
}

// Creates m_ed and the controls that are there from the start; the selection list and the
// counted-matches panel follow on first use. Until this has run m_ed is null, which afterLoad,
// paintMarks, isMarked, editingEvent, suspensionRules and GesperrteAnzeigen allow for. The click
// handlers do not test it, as their buttons are made here.
void TBerichtStart::buildEditing()
{
    m_ed = std::make_unique<EditControls>();
    EditControls& c = *m_ed;
    // Row buttons below the report.
    const int y = 432;
    QPushButton* bListe = makeButton(this, "btnSpielerListe", QStringLiteral("Spieler auswählen"), QStringLiteral("Spieler für Bericht auswählen"), {});
    QPushButton* bLetzter = makeButton(this, "btnLetzterBericht", QStringLiteral("letzter Bericht"),
                                       QStringLiteral("Spieler des zuletzt erfaßten Spielberichts übernehmen"), {});
    QPushButton* bAlle = makeButton(this, "btnAlleMarkieren", QStringLiteral("alle markieren"), QStringLiteral("alle Spieler markieren"), {});
    QPushButton* bKeine = makeButton(this, "btnMarkierungLoeschen", QStringLiteral("Markierung löschen"), {}, {});
    QPushButton* bLoeschen = makeButton(this, "btnMarkierteLoeschen", QStringLiteral("markierte löschen"), QStringLiteral("markierte Spieler aus Bericht löschen"), {});
    QPushButton* bNummern = makeButton(this, "btnRueckennummern", QStringLiteral("Rückennummern"), QStringLiteral("Rückennummern neu vergeben"), {});
    nameCommand(bKeine, Command::Deletes);
    nameCommand(bLoeschen, Command::Deletes);
    layButtonRow({bListe, bLetzter, bAlle, bKeine, bLoeschen, bNummern}, 2, 806, y, 24);
    connect(bListe, &QPushButton::clicked, this, [this] { showSelectionList(); });
    connect(bLetzter, &QPushButton::clicked, this, [this] { copyLastReport(); });
    connect(bAlle, &QPushButton::clicked, this, [this] { setAllMarks(true); });
    connect(bKeine, &QPushButton::clicked, this, [this] { setAllMarks(false); });
    connect(bLoeschen, &QPushButton::clicked, this, [this] { deleteMarked(); });
    connect(bNummern, &QPushButton::clicked, this, [this] {
        // What was typed into the rows goes into m_side first, since showLines afterwards writes
        // the rows from m_side. The new numbers are not stored by this handler.
        readLines();
        reports::RenumberShirts(m_side);
        showLines();
    });

    // The judgments of the club.
    c.PnlSperren = makePanel(this, "PnlSperren", {0, 460, 530, 116});
    c.btnAnrechnen = makeButton(c.PnlSperren, "btnAnrechnen", QStringLiteral("Spiel anrechnen"), {}, {});
    c.btnErledigt = makeButton(c.PnlSperren, "btnErledigt", QStringLiteral("Sperre ERLEDIGT"), {}, {});
    c.btnAngerechnet = makeButton(c.PnlSperren, "btnAngerechnet", QStringLiteral("angerechnete Spiele"), {}, {});
    c.chkStaffel = new QCheckBox(QStringLiteral("nur diese Staffel"), c.PnlSperren);
    c.chkStaffel->setObjectName(QStringLiteral("chkStaffel"));
    c.chkStaffel->setToolTip(QStringLiteral("nur Sperren anzeigen, die für diese Staffel erfasst wurden"));
    // The buttons take their captions' width, the list the rest of the panel.
    const int bw = std::max(captionWidth({c.btnAnrechnen, c.btnErledigt, c.btnAngerechnet}), c.chkStaffel->sizeHint().width());
    // Four pixels separate the list from the buttons. With bw = 130 the list is 530 - 130 - 4 =
    // 396 wide and the buttons run from 400 to 530, the panel's right edge.
    const int lw = 530 - bw - 4;
    c.btnAnrechnen->setGeometry(lw + 4, 18, bw, 24);
    c.btnErledigt->setGeometry(lw + 4, 44, bw, 24);
    c.btnAngerechnet->setGeometry(lw + 4, 70, bw, 24);
    c.chkStaffel->setGeometry(lw + 4, 96, bw, 20);
    c.Panel2 = makeHeading(c.PnlSperren, "Panel2", QStringLiteral("  S P E R R E N"), {0, 0, lw, 18});
    c.LstGesperrteSpieler = makeList(c.PnlSperren, "LstGesperrteSpieler",
                                     {QString(), QString(), QStringLiteral("Spieler"), QStringLiteral("von"), QStringLiteral("bis"), QStringLiteral("noch gesperrt")},
                                     {0, 18, lw, 98});
    // GesperrteAnzeigen puts the pass and the uNummer into these two hidden columns. The handlers
    // in this file read them from m_ed->lists by row number instead, so the grid and that list
    // must keep the same order.
    c.LstGesperrteSpieler->setColumnHidden(0, true);
    c.LstGesperrteSpieler->setColumnHidden(1, true);
    const int dw = dateColumnWidth(c.LstGesperrteSpieler);
    const int rest = c.LstGesperrteSpieler->fontMetrics().horizontalAdvance(QStringLiteral("noch gesperrt")) + 14;
    // The name takes what the two dates and the last column leave, but at least 100. With lw =
    // 396, dw = 70 and rest = 90 that is 396 - 140 - 90 - 6 = 160. With lw = 350, dw = 80 and rest
    // = 110 only 74 would remain, so 100 is used and the columns together are wider than the list.
    c.LstGesperrteSpieler->setColumnWidth(2, std::max(100, lw - 2 * dw - rest - 6));
    c.LstGesperrteSpieler->setColumnWidth(3, dw);
    c.LstGesperrteSpieler->setColumnWidth(4, dw);
    c.LstGesperrteSpieler->setColumnWidth(5, rest);
    // Tab reads the list first, then the commands and the switch to its right.
    QWidget* tabOrder[] = {c.LstGesperrteSpieler, c.btnAnrechnen, c.btnErledigt, c.btnAngerechnet, c.chkStaffel};
    // setTabOrder links just two widgets at a time, so the chain is built pair by pair from the
    // front: five widgets need four calls, starting with the list and btnAnrechnen.
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    // The counted matches follow the judgment the keys or a click make current.
    onCurrentRow(c.LstGesperrteSpieler, [this](int row) { judgmentClicked(row); });
    connect(c.btnAnrechnen, &QPushButton::clicked, this, [this] { countMatch(); });
    connect(c.btnErledigt, &QPushButton::clicked, this, [this] { settleJudgment(); });
    connect(c.btnAngerechnet, &QPushButton::clicked, this, [this] {
        if (!m_ed->PanelSperre)
            buildCountedPanel();
        // GesperrteAnzeigen can empty the counted matches without reaching fillCounted, so the
        // button's state is taken from the list again each time the panel is toggled.
        m_ed->btnSperreLoeschen->setEnabled(!m_ed->counted.empty());
        toggleWithFocus(m_ed->PanelSperre, m_ed->LstSperre);
    });
    // Asks for the side already shown, home or away by its slot, so that the lists are built anew
    // with the switch's state, which suspensionRules reads. The clicked signal comes from the user
    // only, not from a setChecked in code.
    connect(c.chkStaffel, &QCheckBox::clicked, this, [this] { showSide(m_side.key.slot == m_homeSlot); });

    // Yellow bans in their panel, yellow-red bans beside the judgments.
    c.LstGelb = makeList(ui->PnlGelbSperren, "LstGelb", {QStringLiteral("Spieler"), QStringLiteral("Verein"), QString(), QString()}, {4, 22, 190, 84});
    c.LstGelb->setColumnHidden(2, true);
    c.LstGelb->setColumnHidden(3, true);
    // Both visible columns inside the list's width: no sideways scrolling.
    c.LstGelb->setColumnWidth(0, 95);
    // With a frame one pixel wide this gives 190 - 95 - 2 - 2 = 91 for the club.
    c.LstGelb->setColumnWidth(1, c.LstGelb->width() - 95 - 2 * c.LstGelb->frameWidth() - 2);
    c.btnGelbAnrechnen = makeButton(ui->PnlGelbSperren, "btnGelbAnrechnen", QStringLiteral("Spiel anrechnen"), {}, {});
    c.btnGelbAnrechnen->setGeometry(4, 108, std::max(124, captionWidth({c.btnGelbAnrechnen})), 26);
    connect(c.btnGelbAnrechnen, &QPushButton::clicked, this, [this] { serveYellow(); });
    c.Panel7 = makePanel(this, "Panel7", {534, 460, 272, 116});
    // Label9 and Label10 are two strips, nine pixels wide each, in front of the heading.
    // GesperrteAnzeigen colours them yellow and light red when yellow-red bans are to be served.
    c.Label9 = makeHeading(c.Panel7, "Label9", QString(), {0, 0, 9, 18});
    c.Label10 = makeHeading(c.Panel7, "Label10", QString(), {9, 0, 9, 18});
    c.lblGelbRot = makeHeading(c.Panel7, "lblGelbRot", QStringLiteral(" Gelb-Rot-Sperren"), {18, 0, 254, 18});
    c.btnGelbRotAnrechnen = makeButton(c.Panel7, "btnGelbRotAnrechnen", QStringLiteral("Spiel anrechnen"), {}, {});
    c.btnGelbRotInfo = makeButton(c.Panel7, "btnGelbRotInfo", QStringLiteral("Information"), QStringLiteral("Information zur gelb-roten Karte"), {});
    const int gw = captionWidth({c.btnGelbRotAnrechnen, c.btnGelbRotInfo});
    // The wider caption sets the width of both buttons, and the list below gets the rest less a
    // gap of four. With gw = 110 the buttons start at 162 and the list is 158 wide.
    c.btnGelbRotAnrechnen->setGeometry(272 - gw, 18, gw, 24);
    c.btnGelbRotInfo->setGeometry(272 - gw, 44, gw, 24);
    c.lstGelbRot = makeList(c.Panel7, "lstGelbRot", {QStringLiteral("Spieler"), QString(), QString()}, {0, 18, 272 - gw - 4, 98});
    c.lstGelbRot->setColumnHidden(1, true);
    c.lstGelbRot->setColumnHidden(2, true);
    connect(c.btnGelbRotAnrechnen, &QPushButton::clicked, this, [this] { serveYellowRed(); });
    connect(c.btnGelbRotInfo, &QPushButton::clicked, this, [this] { yellowRedInfo(); });

    // Runs last, as it touches the controls made above: it empties the lists and sets which
    // buttons are enabled.
    GesperrteAnzeigen();
}

// Collects what the reports functions need to know about the match and side on screen, as a value.
// Callers that change rows or ask questions take it beforehand and work on with that copy, so it
// does not follow later changes of the window.
reports::MatchShown TBerichtStart::matchShown() const
{
    const GlobalContext& g = Global();
    reports::MatchShown m;
    m.planId = g.CurrentPlanID;
    m.spielNr = m_currentMatch;
    // m_currentRow is -1 while no match is chosen. The shown number and the home and away entries
    // then keep the defaults of MatchShown.
    if (m_currentRow >= 0 && m_currentRow < int(m_matches.size())) {
        const reports::MatchListRow& r = m_matches[size_t(m_currentRow)];
        m.anzeige = r.spielNrAnzeige;
        m.home = r.home;
        m.away = r.away;
    }
    // The date is read back from the label, so the label's text is what the suspension lists and
    // the same-day check work with. An empty label gives an invalid date.
    m.date = QDate::fromString(ui->DatumLabel->text(), kDateFormat);
    m.planName = g.CurrentPlanName;
    m.season = g.CurrentSeason;
    m.slot = m_side.key.slot;
    m.homeSide = m.slot == m_homeSlot;
    m.clubStamm = m.homeSide ? m_homeStamm : m_awayStamm;
    // Slots index PlanClubs directly, and slot 0 means no club. With 15 entries the slots 1 to 14
    // give a name; anything else gives an empty one.
    m.clubName = m.slot > 0 && m.slot < int(g.PlanClubs.size()) ? g.PlanClubs[size_t(m.slot)].Name : QString();
    return m;
}

reports::SuspensionRules TBerichtStart::suspensionRules() const
{
    const GlobalContext& g = Global();
    reports::SuspensionRules r;
    r.yellowBanCheck = g.YellowBanCheck;
    r.yellowRedBanCheck = g.YellowRedBanCheck;
    r.yellowRedPerPlan = g.YellowRedCountPerPlan;
    // Before the check box exists the lists are not limited to this plan.
    r.onlyThisPlan = m_ed && m_ed->chkStaffel->isChecked();
    return r;
}

// Puts a doubtful step to the user in the form of an error, with No passed as the default.
// Anything but Yes counts as a refusal, which the callers treat as leaving the player out.
bool TBerichtStart::askError(const QString& text, const QString& title)
{
    return dialogs().show(MsgKind::Error, text, Buttons::YesNo, Answer::No, title) == Answer::Yes;
}

// ---- events

bool TBerichtStart::editingEvent(QObject* o, QEvent* e)
{
    // The keys of the rows' editor; clicks and drags of the drawn cells come from the rows.
    if (!m_ed || o != m_cells->editor() || e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Up and Down move to the row NeighbourRow names and stay in the same column.
    if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
        const int r = m_cells->editorRow();
        const int next = r < 0 ? -1 : reports::NeighbourRow(m_side, r, k->key() == Qt::Key_Down);
        if (next >= 0)
            m_cells->editCell(next, m_cells->editorColumn());
        // The key is taken even when there is no row to go to, so at the top or bottom it does not
        // reach the edit field.
        return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        // On as Tab goes: the next edit cell, past the last one the next control.
        if (!m_cells->editNext(true))
            focusNextChild();
        return true;
    }
    // Escape goes on to the window, which asks before its close stores what the cell holds.
    // Only digits are typed; shortcuts (Ctrl+A), Backspace, Delete and the cursor keys keep their work.
    return KeyTypesText(k) && !(k->text().size() == 1 && k->text().at(0).isDigit());
}

// Moves a player and stores the result at once, unlike the renumbering of shirts. Rows count from
// 0 to kReportRows - 1; any other row, or a drop on the row itself, changes nothing and stores
// nothing.
void TBerichtStart::moveRow(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= reports::kReportRows || to >= reports::kReportRows)
        return;
    // Takes over what is typed but not yet in m_side. Without it the typed values would miss the
    // move, and showLines below would overwrite them.
    readLines();
    reports::MoveRow(m_side, from, to);
    // The rows shown follow before the store reads them back, or each player would take the
    // number, goals and flags of the row he moved to.
    showLines();
    BerichtSpeichern();
    BerichtLaden();
}

// Paints the name, pass, year and flag cells of every row, marked or not, so it also removes the
// colour of marks just taken away. A mark on a row without a player is not shown.
void TBerichtStart::paintMarks()
{
    if (!m_ed)
        return;
    ReportRows& cells = *m_cells;
    const int name = cells.column(QStringLiteral("Name"));
    const int pass = cells.column(QStringLiteral("Passnummer"));
    const int year = cells.column(QStringLiteral("Jahrgang"));
    // The flag columns are walked from Eingesetzt to NichtGemeldet, so they must stay next to each
    // other and in this order. A column put between them would be coloured too.
    const int firstFlag = cells.column(QStringLiteral("Eingesetzt"));
    const int lastFlag = cells.column(QStringLiteral("NichtGemeldet"));
    for (int r = 0; r < reports::kReportRows; ++r) {
        const bool marked = m_ed->marked[size_t(r)] && m_side.lines[size_t(r)].holdsPlayer();
        const QColor c = marked ? kMark : QColor(Qt::white);
        cells.setBackground(r, name, c);
        cells.setBackground(r, pass, c);
        // A year in a warning colour keeps it.
        if (cells.background(r, year) != kYellow && cells.background(r, year) != kNotEligibleColour)
            cells.setBackground(r, year, c);
        for (int col = firstFlag; col <= lastFlag; ++col)
            cells.setBackground(r, col, c);
    }
}

// Toggles the mark of one row and makes its player the selected pass of the whole program. The row
// indexes the arrays directly, so it must be a row of the report.
void TBerichtStart::markClicked(int row)
{
    if (!m_side.lines[size_t(row)].holdsPlayer())
        return;
    Global().SelectedPassNo = m_side.lines[size_t(row)].pass;
    m_ed->marked[size_t(row)] = !m_ed->marked[size_t(row)];
    paintMarks();
}

void TBerichtStart::setAllMarks(bool marked)
{
    // Rows without a player come out unmarked even when all are to be marked, so the marks name
    // players only.
    for (int r = 0; r < reports::kReportRows; ++r)
        m_ed->marked[size_t(r)] = marked && m_side.lines[size_t(r)].holdsPlayer();
    paintMarks();
}

// Answers false before the editing controls exist and for rows outside the report, so callers need
// not check either.
bool TBerichtStart::isMarked(int row) const
{
    return m_ed && row >= 0 && row < reports::kReportRows && m_ed->marked[size_t(row)];
}

// Toggles a flag of the player and carries its consequences into the bans and pass requests. The
// bans are written at once, while the flag itself stays in m_side, as this method does not call
// BerichtSpeichern. Rows without a player, and a window without a match, ignore the click.
void TBerichtStart::flagClicked(int row, int flag)
{
    // A reference into m_side: ToggleFlag and the new yellow count below change the same line that
    // showLines then puts on screen.
    reports::ReportLine& l = m_side.lines[size_t(row)];
    if (!l.holdsPlayer() || m_currentMatch == 0)
        return;
    readLines();
    GlobalContext& g = Global();
    g.SelectedPassNo = l.pass;
    // Must be read after readLines and before ToggleFlag, as it is compared with the new state to
    // tell whether the card really changed.
    const bool yellowBefore = l.flags[reports::Gelb];
    const reports::FlagEffects e = reports::ToggleFlag(m_side, row, reports::Flag(flag));
    const reports::MatchShown m = matchShown();
    runSafely([&] {
        if (e.yellowChanged && yellowBefore != e.yellowSet) {
            // The count is kept, and a ban offered, only with the yellow check switched on.
            // Removing an unserved ban further down does not depend on that setting.
            if (g.YellowBanCheck) {
                const reports::YellowStep step = reports::YellowCountStep(l.yellowCount, e.yellowSet, g.YellowBanAfter);
                l.yellowCount = QString::number(step.count);
                if (step.offerBan &&
                    dialogs().question(QString::number(step.count) + QStringLiteral(". gelbe Karte für ") + l.name + QStringLiteral(" !\nSoll eine Gelbsperre gespeichert werden ?"),
                                       true, QStringLiteral("Gelbsperre !")))
                    reports::StoreYellowBan(m, l.pass, l.name, step.count);
            }
            // A removed card takes its unserved ban along.
            if (!e.yellowSet)
                reports::DeleteUnservedYellowBan(m, l.pass);
        }
        // Called for a card given and for one taken back; e.yellowRedSet tells which.
        if (e.yellowRedChanged)
            reports::SetYellowRedRow(m, l.pass, e.yellowRedSet);
        if (e.passCleared)
            reports::DeletePassRequest(m, l.pass);
    });
    showLines();
    // Only the card flags write to the bans, so other flags spare the reload of the lists.
    if (e.yellowChanged || e.yellowRedChanged)
        GesperrteAnzeigen();
}

void TBerichtStart::eligibilityClicked(int row)
{
    reports::ReportLine& l = m_side.lines[size_t(row)];
    if (!l.holdsPlayer())
        return;
    // Typed values are taken over before the toggle, because showLines rewrites the rows from
    // m_side.
    readLines();
    Global().SelectedPassNo = l.pass;
    reports::ToggleEligibility(l);
    showLines();
}

void TBerichtStart::deleteMarked()
{
    readLines();
    // The passes are collected before the rows are cleared, since DeletePlayers needs them and
    // clearing a line wipes its pass.
    QStringList passes;
    for (int r = 0; r < reports::kReportRows; ++r)
        if (isMarked(r) && m_side.lines[size_t(r)].holdsPlayer())
            passes << m_side.lines[size_t(r)].pass;
    if (passes.isEmpty()) {
        dialogs().warning(QStringLiteral("Es sind keine Spieler markiert !"), QStringLiteral("Spieler löschen"));
        return;
    }
    if (!dialogs().question(QStringLiteral("markierte Spieler aus Spielbericht löschen ?"), false, QStringLiteral("Spieler löschen")))
        return;
    const reports::MatchShown m = matchShown();
    // Only after the user agrees are the lines emptied. The side is then stored without these
    // players, their entries are deleted by pass, and the reload shows what remains. A refusal
    // above leaves rows and marks as they were.
    for (int r = 0; r < reports::kReportRows; ++r)
        if (isMarked(r))
            m_side.lines[size_t(r)] = {};
    m_ed->marked = {};
    BerichtSpeichern();
    runSafely([&] { reports::DeletePlayers(m, passes); });
    BerichtLaden();
    // An open selection list is built again, so that it follows the report after the deletion.
    if (m_ed->PnlSpielerAuswahl && !m_ed->PnlSpielerAuswahl->isHidden())
        fillSelectionList();
}

// ---- selection list and adding

void TBerichtStart::showSelectionList()
{
    // Without a match or a club slot there is no side to choose players for.
    if (m_currentMatch == 0 || m_side.key.slot <= 0)
        return;
    bool any = false;
    // Only asks whether the club has any players in this plan. What the list shows comes from
    // SelectionList in fillSelectionList.
    runSafely([&] { any = !reports::StaffelSpieler(m_side.key.planId, m_side.key.slot).empty(); });
    if (!any) {
        dialogs().warning(QStringLiteral("Für diesen Verein wurden keine Spieler aus den Stammdaten übernommen !"), QStringLiteral("Spieler für Spielbericht auswählen"));
        return;
    }
    // Built once and then only hidden and shown, so the list is filled anew at each opening.
    if (!m_ed->PnlSpielerAuswahl)
        buildSelectionList();
    fillSelectionList();
    showWithFocus(m_ed->PnlSpielerAuswahl, m_ed->SpielerListe);
}

// The player-selection list, over the report: made when first asked for, as most openings never show it.
void TBerichtStart::buildSelectionList()
{
    EditControls& c = *m_ed;
    c.PnlSpielerAuswahl = makePanel(this, "PnlSpielerAuswahl", {430, 98, 376, 330}, QFrame::Panel);
    MakeFloatingPanel(c.PnlSpielerAuswahl); // over the rows
    c.VNameLabel = makeHeading(c.PnlSpielerAuswahl, "VNameLabel", QString(), {2, 2, 372, 18});
    c.SpielerListe = makeList(c.PnlSpielerAuswahl, "SpielerListe",
                              {QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("Passnummer"), QString(), QString()}, {4, 22, 368, 272});
    // The hidden columns hold the pass a second time and the date the player is eligible from, as
    // filled in by fillSelectionList.
    c.SpielerListe->setColumnHidden(3, true);
    c.SpielerListe->setColumnHidden(4, true);
    QPushButton* closeList = makeButton(c.PnlSpielerAuswahl, "btnSpielerListeSchliessen", QStringLiteral("schließen"), {}, {272, 298, 100, 26});
    nameCommand(closeList, Command::Ends);
    takeOnClickEnterOrSpace(c.SpielerListe, [this](int row) { selectionClicked(row); });
    // Closing empties the grid and hides the panel, but keeps both for the next opening.
    connect(closeList, &QPushButton::clicked, this, [this] {
        m_ed->SpielerListe->clearBelowHeader();
        m_ed->PnlSpielerAuswahl->hide();
    });
}

void TBerichtStart::fillSelectionList()
{
    EditControls& c = *m_ed;
    c.SpielerListe->clearBelowHeader();
    c.VNameLabel->setText(matchShown().clubName);
    runSafely([&] { c.selectable = reports::SelectionList(matchShown()); });
    // One row is the header, and at least one stands below it even when nobody can be chosen: 0 or
    // 1 players give 2 rows, 5 players give 6. Clicks on the blank row are turned away by the
    // range check in selectionClicked.
    c.SpielerListe->setRowCount(std::max<int>(2, int(c.selectable.size()) + 1));
    for (int i = 0; i < int(c.selectable.size()); ++i) {
        const auto& p = c.selectable[size_t(i)];
        c.SpielerListe->setCell(0, i + 1, p.name);
        c.SpielerListe->setCell(1, i + 1, p.first);
        c.SpielerListe->setCell(2, i + 1, p.pass);
        c.SpielerListe->setCell(3, i + 1, p.pass);
        c.SpielerListe->setCell(4, i + 1, p.eligibleFrom);
    }
}

// Adds the chosen player after the checks have been put to the user one by one. Nothing is written
// until the last question is answered.
void TBerichtStart::selectionClicked(int row)
{
    EditControls& c = *m_ed;
    // Row 0 is the header, so grid row 1 is selectable[0]. A report with no empty row left takes
    // no further player, and the click does nothing.
    if (row < 1 || row > int(c.selectable.size()) || reports::RowsBeforeFirstEmpty(m_side) >= reports::kReportRows)
        return;
    // A copy, because fillSelectionList replaces the list it comes from.
    const reports::SelectablePlayer p = c.selectable[size_t(row - 1)];
    const reports::MatchShown m = matchShown();
    std::vector<reports::AddQuestion> questions;
    runSafely([&] { questions = reports::AddChecks(m, p, c.lists, suspensionRules()); });
    bool suspended = false, notEligible = false;
    for (const reports::AddQuestion& q : questions) {
        // A contract notice only informs and never stops the adding.
        if (q.kind == reports::AddQuestion::Contract) {
            dialogs().warning(q.text, q.title);
            continue;
        }
        if (!askError(q.text, q.title))
            return; // every refusal leaves the report unchanged
        // Each question reached here was answered with Yes. Those about a suspension or missing
        // eligibility are remembered and handed to AddPlayer; other kinds need only the consent.
        suspended |= q.kind == reports::AddQuestion::Suspended;
        notEligible |= q.kind == reports::AddQuestion::NotEligible;
    }
    // Typed values and earlier changes are stored first, because BerichtLaden below replaces the
    // side shown with the stored one and they would be lost.
    readLines();
    BerichtSpeichern();
    // The side was stored before; the new row is written as it is appended.
    runSafely([&] { reports::AddPlayer(m_side, m, p, suspended, notEligible); });
    BerichtLaden();
    // After this refill the list may be shorter, so the row to go on from is capped: if the fifth
    // of five players was taken and four remain, the cursor goes to row 4.
    fillSelectionList();
    // The keys go on from the place of the player taken: the next one stands there now.
    if (!c.selectable.empty())
        c.SpielerListe->setCurrentCell(std::min(row, int(c.selectable.size())), 0);
}

void TBerichtStart::copyLastReport()
{
    if (m_currentMatch == 0 || m_side.key.slot <= 0)
        return;
    const reports::MatchShown m = matchShown();
    // The copy is only for an empty side; a single row in use refuses it, so no chosen player is
    // overwritten or doubled.
    if (m_side.rowsInUse > 0) {
        dialogs().error(QStringLiteral("Für dieses Spiel wurden bereits Spieler ausgewählt.\nDie Spieler aus dem letzten Bericht können nicht übernommen werden !"),
                        QStringLiteral("Spieler aus letztem Spielbericht übernehmen"));
        return;
    }
    QStringList passes;
    runSafely([&] {
        const int previous = reports::PreviousMatch(m);
        // Without an earlier match the passes stay empty, which leads to the warning below.
        if (previous > 0)
            passes = reports::PreviousRows(m.planId, previous, m.slot);
    });
    if (passes.isEmpty()) {
        dialogs().warning(QStringLiteral("Es wurden keine Spielberichte des Vereins ") + m.clubName.toUpper() + QStringLiteral(" gefunden !"),
                          QStringLiteral("Spieler vom letzten Spiel übernehmen"));
        return;
    }
    // Each player who already played that day needs the user's consent. A refused one becomes an
    // empty entry in place, so the list keeps its length and the players after him keep their
    // positions.
    for (QString& pass : passes) {
        QStringList same;
        runSafely([&] { same = reports::SameDayMatches(pass, m.date, m.planId, m.spielNr); });
        if (!same.isEmpty() && !askError(reports::SameDayQuestion(pass, same), QStringLiteral("Spieler wurde bereits eingesetzt")))
            pass.clear();
    }
    runSafely([&] { reports::CopyPlayers(m, passes); });
    BerichtLaden();
}

// ---- suspension lists

void TBerichtStart::GesperrteAnzeigen()
{
    // Reached before buildEditing there are no lists to fill yet.
    if (!m_ed)
        return;
    EditControls& c = *m_ed;
    const GlobalContext& g = Global();
    for (TStringAlignGrid* grid : {c.LstGesperrteSpieler, c.LstGelb, c.lstGelbRot})
        grid->clearBelowHeader();
    if (c.LstSperre)
        c.LstSperre->clearBelowHeader();
    // The data is dropped together with the grids. The handlers check their row against these
    // lists, so none can act on an entry that is no longer shown.
    c.lists = {};
    c.counted.clear();
    // Takes back the warning colours of the previous side. This has to come before the paintCell
    // calls further down, which set them again.
    for (QLabel* l : {c.lblGelbRot, c.Label9, c.Label10, c.Panel2, ui->lblGelbSperren})
        ApplyCaptionColorsToLabel(l);
    for (QPushButton* b : {c.btnAnrechnen, c.btnErledigt, c.btnAngerechnet, c.btnGelbAnrechnen, c.btnGelbRotAnrechnen, c.btnGelbRotInfo})
        b->setEnabled(false);
    if (m_currentMatch == 0 || m_side.key.slot <= 0) {
        c.Panel2->setText(QStringLiteral("  S P E R R E N"));
        return;
    }
    runSafely([&] { c.lists = reports::GesperrteAnzeigen(matchShown(), suspensionRules()); });
    SetRedraw(c.LstGesperrteSpieler, true);
    // Without judgmentsShown the heading says that no match date is given and no check is
    // possible, so an empty list is not mistaken for a club without suspensions.
    c.Panel2->setText(c.lists.judgmentsShown ? QStringLiteral("  S P E R R E N") : QStringLiteral("Kein Spieldatum angegeben - keine Überwachung möglich!"));
    c.LstGesperrteSpieler->setRowCount(std::max<int>(2, int(c.lists.judgments.size()) + 1));
    for (int i = 0; i < int(c.lists.judgments.size()); ++i) {
        const auto& j = c.lists.judgments[size_t(i)];
        const QString player = j.pass + QStringLiteral(", ") + j.spielerName;
        c.LstGesperrteSpieler->setCell(0, i + 1, j.pass);
        c.LstGesperrteSpieler->setCell(1, i + 1, j.uNummer);
        c.LstGesperrteSpieler->setCell(2, i + 1, player);
        // The same text as a hint, as the column can be too narrow for pass and name together.
        c.LstGesperrteSpieler->setCellHint(2, i + 1, player);
        c.LstGesperrteSpieler->setCell(3, i + 1, dateText(j.von));
        c.LstGesperrteSpieler->setCell(4, i + 1, dateText(j.bis));
        c.LstGesperrteSpieler->setCell(5, i + 1, QString::number(j.noch) + QStringLiteral(" Spiele"));
    }
    SetRedraw(c.LstGesperrteSpieler, false);
    if (!c.lists.judgments.empty()) {
        c.btnAnrechnen->setEnabled(true);
        c.btnErledigt->setEnabled(true);
        c.btnAngerechnet->setEnabled(true);
        paintCell(c.Panel2, kRed, Qt::white);
        c.LstGesperrteSpieler->selectRow(1);
        // Loads the counted matches of the first judgment. It comes after the buttons were
        // enabled, because it may switch btnAnrechnen off again when this match is already
        // counted.
        judgmentClicked(1);
    }
    c.LstGelb->setRowCount(std::max<int>(2, int(c.lists.yellow.size()) + 1));
    for (int i = 0; i < int(c.lists.yellow.size()); ++i) {
        const auto& y = c.lists.yellow[size_t(i)];
        c.LstGelb->setCell(0, i + 1, y.spielerName);
        c.LstGelb->setCell(1, i + 1, y.verein);
        c.LstGelb->setCell(2, i + 1, QString::number(y.lfdNr));
        c.LstGelb->setCell(3, i + 1, y.pass);
    }
    // The rows are filled in either case; the yellow heading and the button need the check to be
    // switched on as well.
    if (g.YellowBanCheck && !c.lists.yellow.empty()) {
        paintCell(ui->lblGelbSperren, kYellow, Qt::black);
        c.btnGelbAnrechnen->setEnabled(true);
        c.LstGelb->selectRow(1);
    }
    c.lstGelbRot->setRowCount(std::max<int>(2, int(c.lists.yellowRed.size()) + 1));
    for (int i = 0; i < int(c.lists.yellowRed.size()); ++i) {
        const auto& y = c.lists.yellowRed[size_t(i)];
        c.lstGelbRot->setCell(0, i + 1, y.name);
        c.lstGelbRot->setCell(1, i + 1, y.pass);
        c.lstGelbRot->setCell(2, i + 1, QString::number(y.lfdNr));
    }
    if (g.YellowRedBanCheck && !c.lists.yellowRed.empty()) {
        paintCell(c.Label9, kYellow);
        paintCell(c.Label10, kLightRed);
        // Handing the label its own background back changes only the text colour.
        paintCell(c.lblGelbRot, c.lblGelbRot->palette().color(QPalette::Window), Qt::black);
        paintCell(ui->lblGelbSperren, ui->lblGelbSperren->palette().color(QPalette::Window), Qt::black);
        c.btnGelbRotAnrechnen->setEnabled(true);
        c.btnGelbRotInfo->setEnabled(true);
        c.lstGelbRot->selectRow(1);
    }
}

// The matches counted for the judgment chosen, in front when asked for: made then, as most
// openings never show them.
void TBerichtStart::buildCountedPanel()
{
    EditControls& c = *m_ed;
    c.PanelSperre = makePanel(this, "PanelSperre", {200, 260, 420, 170}, QFrame::Panel);
    MakeFloatingPanel(c.PanelSperre); // over the rows
    makeHeading(c.PanelSperre, "lblAngerechnet", QStringLiteral("  angerechnete Spiele"), {2, 2, 416, 18});
    c.LstSperre = makeList(c.PanelSperre, "LstSperre", {QStringLiteral("Spiel-Nr."), QStringLiteral("Datum"), QStringLiteral("Spiel")}, {4, 22, 412, 112});
    c.LstSperre->setColumnWidth(1, dateColumnWidth(c.LstSperre));
    c.btnSperreLoeschen = makeButton(c.PanelSperre, "btnSperreLoeschen", QStringLiteral("löschen"), QStringLiteral("angerechnetes Spiel löschen"), {4, 138, 100, 26});
    QPushButton* close = makeButton(c.PanelSperre, "btnSperreSchliessen", QStringLiteral("schließen"), {}, {316, 138, 100, 26});
    nameCommand(c.btnSperreLoeschen, Command::Deletes);
    nameCommand(close, Command::Ends);
    connect(c.btnSperreLoeschen, &QPushButton::clicked, this, [this] { deleteCountedMatch(); });
    connect(close, &QPushButton::clicked, c.PanelSperre, &QWidget::hide);
    // judgmentClicked has usually loaded the counted matches before the panel existed, when
    // fillCounted had no list to write to. They are shown now.
    fillCounted();
}

void TBerichtStart::fillCounted()
{
    EditControls& c = *m_ed;
    // The panel is made on demand; until then the matches wait in c.counted.
    if (!c.LstSperre)
        return;
    c.LstSperre->clearBelowHeader();
    c.LstSperre->setRowCount(std::max<int>(2, int(c.counted.size()) + 1));
    for (int i = 0; i < int(c.counted.size()); ++i) {
        c.LstSperre->setCell(0, i + 1, QString::number(c.counted[size_t(i)].spielNr));
        c.LstSperre->setCell(1, i + 1, dateText(c.counted[size_t(i)].datum));
        c.LstSperre->setCell(2, i + 1, c.counted[size_t(i)].spiel);
    }
    if (!c.counted.empty())
        c.LstSperre->selectRow(1);
    c.btnSperreLoeschen->setEnabled(!c.counted.empty());
}

// Loads the matches counted for one judgment and allows counting the current match only if it is
// not among them, so that it is not counted twice. The header and the blank row of an empty list
// fall outside the range.
void TBerichtStart::judgmentClicked(int row)
{
    EditControls& c = *m_ed;
    if (row < 1 || row > int(c.lists.judgments.size()))
        return;
    const reports::JudgmentRow& j = c.lists.judgments[size_t(row - 1)];
    const reports::MatchShown m = matchShown();
    bool counted = false;
    runSafely([&] {
        c.counted = reports::CountedMatches(j.uNummer);
        counted = reports::MatchCountedFor(j.uNummer, m.planId, m.anzeige);
    });
    fillCounted();
    c.btnAnrechnen->setEnabled(!counted);
}

// Gives the grid row, counted from 1, of the judgment the buttons act on. With three judgments and
// the cursor on the header it gives 1; with no judgments it gives -1, whatever row is current.
int TBerichtStart::selectedJudgmentRow() const
{
    const int row = m_ed->LstGesperrteSpieler->currentRow();
    return row >= 1 && row <= int(m_ed->lists.judgments.size()) ? row : (m_ed->lists.judgments.empty() ? -1 : 1);
}

void TBerichtStart::countMatch()
{
    const int row = selectedJudgmentRow();
    if (row < 0)
        return;
    const QString nr = m_ed->lists.judgments[size_t(row - 1)].uNummer;
    runSafely([&] { reports::CountMatch(nr, matchShown()); });
    GesperrteAnzeigen();
    // GesperrteAnzeigen selects the first judgment, so the user's row is chosen again. If the list
    // became shorter, the same row may hold the next judgment; with row 3 gone and two left, the
    // first stays selected.
    if (row <= int(m_ed->lists.judgments.size())) {
        m_ed->LstGesperrteSpieler->selectRow(row);
        judgmentClicked(row);
    }
}

void TBerichtStart::settleJudgment()
{
    const int row = selectedJudgmentRow();
    if (row < 0)
        return;
    // A copy, since the list it comes from is cleared by the reload. Afterwards the first
    // remaining judgment is selected, not the old row.
    const reports::JudgmentRow j = m_ed->lists.judgments[size_t(row - 1)];
    runSafely([&] { reports::SettleJudgment(j.uNummer, j.pass); });
    GesperrteAnzeigen();
}

void TBerichtStart::deleteCountedMatch()
{
    const int row = selectedJudgmentRow();
    // Two choices are needed, the judgment and one of its counted matches. Without the panel there
    // is no second one, and -1 ends the call.
    const int counted = m_ed->LstSperre ? m_ed->LstSperre->currentRow() : -1;
    if (row < 0 || counted < 1 || counted > int(m_ed->counted.size()))
        return;
    const QString nr = m_ed->lists.judgments[size_t(row - 1)].uNummer;
    runSafely([&] { reports::DeleteCountedMatch(nr, m_ed->counted[size_t(counted - 1)].spielNr); });
    GesperrteAnzeigen();
    if (row <= int(m_ed->lists.judgments.size())) {
        m_ed->LstGesperrteSpieler->selectRow(row);
        judgmentClicked(row);
    }
    m_ed->btnErledigt->setEnabled(!m_ed->lists.judgments.empty());
}

// Counts the current match against the yellow ban selected, found by its lfdNr. Unlike the
// judgments there is no fallback to the first row: a cursor on the header or the blank row does
// nothing.
void TBerichtStart::serveYellow()
{
    const int row = m_ed->LstGelb->currentRow();
    if (row < 1 || row > int(m_ed->lists.yellow.size()))
        return;
    runSafely([&] { reports::ServeYellowBan(m_ed->lists.yellow[size_t(row - 1)].lfdNr, m_currentMatch); });
    GesperrteAnzeigen();
}

void TBerichtStart::serveYellowRed()
{
    const int row = m_ed->lstGelbRot->currentRow();
    if (row < 1 || row > int(m_ed->lists.yellowRed.size()))
        return;
    // Grid row 1 is yellowRed[0]. Here the whole match goes along, where the yellow ban takes only
    // the match number.
    runSafely([&] { reports::ServeYellowRedBan(m_ed->lists.yellowRed[size_t(row - 1)].lfdNr, matchShown()); });
    GesperrteAnzeigen();
}

// Only reads and shows the text for the selected ban; nothing is stored, so the lists are not
// reloaded.
void TBerichtStart::yellowRedInfo()
{
    const int row = m_ed->lstGelbRot->currentRow();
    if (row < 1 || row > int(m_ed->lists.yellowRed.size()))
        return;
    QString text;
    runSafely([&] { text = reports::YellowRedInfo(m_ed->lists.yellowRed[size_t(row - 1)].lfdNr); });
    dialogs().information(text, QStringLiteral("gelb-rote-Karte"));
}

} // namespace vnx::ui
