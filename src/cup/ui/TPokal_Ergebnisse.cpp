/*
 * Shows one cup round as rows of entry fields over m_g, the result grid that is stored and
 * printed. Rows are made lazily: the first screen at once, the rest by timer, scrolling or focus;
 * m_ready counts the filled rows, m_roundMatches those the round has. Typed text reaches m_g
 * through checkRow, and m_filling marks the window's own changes so they do not count as typing. A
 * round is left in a fixed order: refuse bad goals, complete the rows, settle undecided results,
 * check, then show the next.
 */
#include "cup/ui/TPokal_Ergebnisse.h"

#include "core/Global.h"
#include "core/ui/TqelEdit.h"
#include "core/ui/UiRoutines.h"
#include "core/ui/WindowOpeners.h"
#include "cup/CupPlan.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"
#include "platform/db/Values.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/ui/Commands.h"
#include "platform/ui/MoneyField.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/FieldColours.h"
#include "platform/ui/KeyText.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PathLabel.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QVBoxLayout>

namespace vnx::ui {

using namespace vnx::cup;

namespace {

const QColor kMark = db::colorFromNumber(0xAAFFFF);
const QColor kSilver(192, 192, 192);
const QLocale kGerman(QLocale::German, QLocale::Germany);
constexpr int kFieldHeight = 20;

struct Col {
    int x, w;
};
// Pixel positions from left to right: the home names run from 38 to 218 and the away names start
// at 222. Widening a column means moving those after it; only the costs column shifts by itself,
// in fitColumns.
const Col cNr{2, 30}, cHome{38, 180}, cAway{222, 180}, cGoalsHome{410, 32}, cGoalsAway{446, 28}, cCheck{479, 16}, cZusatz{496, 35},
    c90Home{540, 24}, c90Away{568, 24}, cHzHome{600, 24}, cHzAway{628, 24}, cAttendance{660, 42}, cCosts{708, 42};
// The costs take amounts of up to ten characters. The attendance and costs columns are as wide
// as their fields ask for their longest values, at least as wide as these.
constexpr int kMostCostCharacters = 10;

// Rows are named from 1, so "pnlHeim" with row 3 gives "pnlHeim_3".
QString rowName(const char* base, int row)
{
    return QString::fromLatin1(base) + QLatin1Char('_') + QString::number(row);
}

// Bold each: under the marks' style sheet a control takes no font from its parent.
QFont boldFont(const QWidget* w)
{
    QFont f = w->font();
    f.setBold(true);
    return f;
}

QLabel* makePanel(QWidget* parent, const QString& name, const Col& c, int y, Qt::Alignment align, bool sunken)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(c.x, y, c.w, kFieldHeight);
    l->setFrameStyle(QFrame::Panel | (sunken ? QFrame::Sunken : QFrame::Raised));
    // Plain text keeps a club name containing markup characters from being rendered as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setFont(boldFont(l));
    return l;
}

TqelEdit* makeEdit(QWidget* parent, const QString& name, const Col& c, int y)
{
    auto* e = new TqelEdit(parent);
    e->setObjectName(name);
    e->setGeometry(c.x, y, c.w, kFieldHeight);
    e->setAlignment(TqelEdit::taCenter);
    e->setTextMargins(0, 0, 0, 0);
    e->setFont(boldFont(e));
    return e;
}

// The marks of the rows, one style sheet on their panel: fields that take a result ("frei") or
// not ("gesperrt"), the name panels plain, of the winner, of the marked row.
const char* const kOpen = "frei";
const char* const kLocked = "gesperrt";
// The returned names must be among the marks installed on Panel2 in buildForm, where the winner's
// marks have red text and the marked row another background.
const char* nameMark(bool marked, bool winner)
{
    return marked ? (winner ? "zeileSieger" : "zeile") : (winner ? "sieger" : "name");
}

// A code ("ausg.", "Abbr.") is wider than the home goals field under a skin's font: it is shown
// whole in a smaller size of the field's own font; digits keep that font.
void fitGoalText(QLineEdit* e, const QFont& own)
{
    QFont f = own;
    QStyleOptionFrame opt;
    opt.initFrom(e);
    const int room = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).width() - 4;
    // Each call starts from the field's own font, so digits typed after a code get full size
    // again. The size falls by half a point until the text fits or 6 points are reached; a longer
    // text is then cut.
    while (QFontMetrics(f).horizontalAdvance(e->text()) > room && f.pointSizeF() > 6)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    if (f != e->font())
        e->setFont(f);
}

// QLineEdit::setText moves the cursor to the end and drops the selection, so an unchanged text is
// left alone while someone types in it.
void setText(QLineEdit* e, const QString& text)
{
    if (e->text() != text)
        e->setText(text);
}

// 12.5 becomes "12,50", with the German comma and two decimals.
QString costsText(double v)
{
    return kGerman.toString(v, 'f', 2);
}

// The first screen of rows and a few more: what is made before the window first shows.
constexpr int kFirstRows = TPokal_Ergebnisse::VisibleRows + 4;

} // namespace

// Builds the controls first, then loads the grid, carries the winners and shows the round. After a
// database error the window still opens with whatever was loaded, which is why the code below
// tolerates an empty round table.
TPokal_Ergebnisse::TPokal_Ergebnisse(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TPokal_Ergebnisse"));
    setWindowTitle(QStringLiteral("VORNIX 4 PLUS - Ergebnisse - Pokalrunde"));
    setProperty("helpContext", 355);
    setMinimumSize(800, 579);
    buildForm();
    buildPrintPanel();
    installEnterAsTab(this);
    m_rowFill = new QTimer(this);
    m_rowFill->setInterval(0);
    connect(m_rowFill, &QTimer::timeout, this, &TPokal_Ergebnisse::fillSlice);

    const GlobalContext& g = Global();
    m_planId = g.CurrentPlanID;
    m_roundCount = g.CurrentMatchdayCount;
    m_clubCount = g.CurrentClubCount;
    try {
        db::dropScratchTable(g.TempFilesDir, QStringLiteral("Temp"));
        SpieleLaden();
        CarryCupWinners(m_g); // no editor exists yet: only the carry has an effect
        m_rounds = LoadCupRounds(m_planId, m_roundCount, m_clubCount);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    for (int r = 1; r <= m_roundCount; ++r) {
        // Without a loaded round table the print lists get blank names, so their indexes still
        // match the round numbers minus one.
        const QString name = r < int(m_rounds.size()) ? m_rounds[size_t(r)].bezeichnung : QString();
        cmbRundeVon->addItem(name);
        cmbRundeBis->addItem(name);
        cbSpieltag->addItem(QString::number(r));
    }
    cmbRundeVon->setCurrentIndex(m_roundCount > 0 ? 0 : -1);
    cmbRundeBis->setCurrentIndex(m_roundCount - 1);
    cbSpieltag->setCurrentIndex(m_roundCount > 0 ? 0 : -1);
    // Needed before the first display, because ZeilenErzeugen reserves room for this many rows.
    m_maxZeilen = CupMaxRoundMatches(m_g, m_roundCount);
    RundeAnzeigen();
    // Typing starts in the first row that takes a result.
    QWidget* first = cbSpieltag;
    const std::vector<int> matches = CupResultRoundRows(m_g, m_aktRunde);
    // The first match that takes a result may lie beyond the first screen, so its row is filled
    // before its field is used.
    for (int i = 0; i < m_roundMatches; ++i)
        if (CupMatchTakesResult(m_g[size_t(matches[size_t(i)])])) {
            fillRows(i + 1, true);
            m_aktZeile = i + 1;
            first = m_rows[size_t(i)].goalsHome;
            break;
        }
    // Copied after the first display, whose carry and checks may already have changed the grid;
    // those changes are not typing.
    m_storedGrid = m_g;
    // The close stores the round's results and byes: Escape asks first when a typed result
    // differs from what is stored. With none, Escape leaves storing nothing: the carry and the
    // byes the close would write are made again at each opening.
    askBeforeClosingStores(this, {[this] {
                                      const bool typed = typedDiffersFromStored();
                                      if (!typed)
                                          m_dropOnClose = true;
                                      return typed;
                                  },
                                  [this] { m_dropOnClose = true; }, [this] { return goalFieldsAccepted(); }});
    first->setFocus(Qt::OtherFocusReason);
}

TPokal_Ergebnisse::~TPokal_Ergebnisse()
{
    // Deleting a focused field sends events while this window is half gone.
    for (QObject* o : Panel2->children())
        o->removeEventFilter(this);
}

void TPokal_Ergebnisse::buildForm()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(4);

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("Panel7"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(2, 2, 2, 2);
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, bar);
        b->setObjectName(QString::fromLatin1(name));
        // A push button in a dialog is an auto-default button and would answer Enter, which serves
        // as Tab in this window.
        b->setAutoDefault(false);
        barLayout->addWidget(b);
        return b;
    };
    QPushButton* btnHilfe = button("btnHilfe", QStringLiteral("Hilfe"));
    QPushButton* btnEnde = button("btnEnde", QStringLiteral("beenden"));
    btnDruck = button("btnDruck", QStringLiteral("drucken"));
    nameCommand(btnEnde, Command::Ends);
    nameCommand(btnDruck, Command::Prints);
    QPushButton* btnPlanen = button("btnPlanen", QStringLiteral("Spielplan bearbeiten / Pokalrunde planen"));
    btnSpielbericht = button("btnSpielbericht", QStringLiteral("Spielbericht"));
    barLayout->addStretch();
    outer->addWidget(bar);

    StaffelPanel1 = new QLabel(this);
    StaffelPanel1->setObjectName(QStringLiteral("StaffelPanel1"));
    StaffelPanel1->setTextFormat(Qt::PlainText);
    StaffelPanel1->setAlignment(Qt::AlignCenter);
    StaffelPanel1->setMinimumHeight(24);
    QFont tf = StaffelPanel1->font();
    tf.setBold(true);
    tf.setPointSizeF(tf.pointSizeF() * 1.2);
    StaffelPanel1->setFont(tf);
    ApplyCaptionColorsToLabel(StaffelPanel1);
    outer->addWidget(StaffelPanel1);

    // Column headings over the rows.
    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("Panel6"));
    m_head = head;
    struct Heading {
        const char* text;
        int x, w;
    };
    // Each heading spans its group of fields: "Endergebnis" runs from 406 to 478, over the two
    // goal fields at 410 to 474.
    const Heading headings[] = {{"Endergebnis", cGoalsHome.x - 4, 72},      {"Zusatz", cZusatz.x - 2, cZusatz.w + 4},
                                {"90 Min.", c90Home.x, 52},               {"Halbzeit", cHzHome.x - 2, 56},
                                {"Zusch.", cAttendance.x, cAttendance.w}, {"SR-Kosten", cCosts.x - 2, cCosts.w + 18}};
    for (const Heading& h : headings) {
        auto* l = new QLabel(QString::fromUtf8(h.text), head);
        const bool left = h.x >= cCosts.x - 2;
        l->setAlignment(left ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        // A heading wider than its column under a skin's font grows, centred over the column.
        l->ensurePolished();
        // A heading 60 pixels wide over a column of 52 starts 4 pixels further left and so stays
        // centred. The costs heading keeps its left edge and grows to the right.
        const int need = std::max(h.w, l->sizeHint().width());
        const int x = left ? h.x : h.x - (need - h.w) / 2;
        l->setGeometry(x, 0, need, 18);
        if (h.x == cAttendance.x)
            m_attendanceHeading = l;
        if (left)
            m_costsHeading = l;
    }
    outer->addWidget(head);

    auto* rowsArea = new QWidget(this);
    auto* rowsLayout = new QHBoxLayout(rowsArea);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(2);
    Panel1 = new QWidget(rowsArea);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel2 = new QWidget(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // What every row control shares is set once here: German amounts, the marks.
    Panel2->setLocale(kGerman);
    InstallFieldMarks(Panel2, {{kOpen, Qt::white, {}},
                               {kLocked, kSilver, {}},
                               {"name", Qt::white, Qt::black},
                               {"sieger", Qt::white, Qt::red},
                               {"zeile", kMark, Qt::black},
                               {"zeileSieger", kMark, Qt::red}});
    ScrollBar1 = new QScrollBar(Qt::Vertical, rowsArea);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    // The scroll bar counts pixels, so one step is one row and the value can be used directly as
    // the panel's offset.
    ScrollBar1->setSingleStep(RowPitch);
    ScrollBar1->setPageStep(4 * RowPitch);
    ScrollBar1->setFixedHeight(VisibleRows * RowPitch);
    rowsLayout->addWidget(Panel1);
    rowsLayout->addWidget(ScrollBar1);
    rowsLayout->addStretch();
    outer->addWidget(rowsArea);
    // fitColumns sizes both panels, the heading strip and two of its labels, so those must exist
    // by now. With no rows made yet it uses the minimum widths.
    fitColumns();
    // Keeps its width when hidden, so the rows never move.
    QSizePolicy keep = ScrollBar1->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    ScrollBar1->setSizePolicy(keep);
    // Runs for the user's scrolling; scrollTo sets the value under m_filling and moves the panel
    // itself. Typed values are checked first, then the rows coming into view are filled before the
    // panel moves, one more than fits because the last may be partly visible.
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_filling)
            return;
        EingabenPruefen();
        fillRows(value / RowPitch + VisibleRows + 1, true);
        Panel2->move(0, -value);
        keepFocusInSight();
    });

    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setTextFormat(Qt::PlainText);
    Label5->setStyleSheet(QStringLiteral("QLabel { background: red; color: white; font-weight: bold; padding: 2px; }"));
    Label5->hide();
    outer->addWidget(Label5);
    // A round of a large cup lists hundreds of teams: four whole lines are shown, the rest is
    // scrolled to, line by line; the whole list is the hint as well.
    auto* byes = new QScrollArea(this);
    byes->setObjectName(QStringLiteral("ScrollFreilos"));
    // A frame, so the focus the list takes to scroll by keys is seen.
    byes->setFrameShape(QFrame::StyledPanel);
    byes->setWidgetResizable(true);
    byes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Label7 = new QLabel(byes);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setTextFormat(Qt::PlainText);
    Label7->setWordWrap(true);
    Label7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label7->setContentsMargins(0, 0, 0, 0);
    byes->setWidget(Label7);
    // The list stands on the window's own background, whatever the skin paints there.
    byes->viewport()->setAutoFillBackground(false);
    Label7->setAutoFillBackground(false);
    const int line = Label7->fontMetrics().lineSpacing();
    byes->setFixedHeight(4 * line);
    byes->verticalScrollBar()->setSingleStep(line);
    byes->verticalScrollBar()->setPageStep(4 * line);
    outer->addWidget(byes);

    // The round panel.
    auto* Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* p3 = new QGridLayout(Panel3);
    p3->setContentsMargins(4, 2, 4, 4);
    Panel5 = new QLabel(QStringLiteral("Pokalrunde"), Panel3);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setTextFormat(Qt::PlainText);
    Panel5->setAlignment(Qt::AlignCenter);
    ApplyCaptionColorsToLabel(Panel5);
    p3->addWidget(Panel5, 0, 0, 1, 7);
    auto* Label6 = new QLabel(QStringLiteral("Runde"), Panel3);
    Label6->setObjectName(QStringLiteral("Label6"));
    p3->addWidget(Label6, 1, 0);
    cbSpieltag = new QComboBox(Panel3);
    cbSpieltag->setObjectName(QStringLiteral("cbSpieltag"));
    p3->addWidget(cbSpieltag, 1, 1);
    const struct {
        const char* name;
        const char* text;
    } roundButtons[] = {{"btnErsteRunde", "erste Runde"},
                        {"btnRundeZurueck", "eine Runde zurück"},
                        {"btnRundeVor", "eine Runde vor"},
                        {"btnLetzteRunde", "letzte Runde"}};
    QPushButton* rb[4];
    for (int i = 0; i < 4; ++i) {
        rb[i] = new QPushButton(QString::fromUtf8(roundButtons[i].text), Panel3);
        rb[i]->setObjectName(QString::fromLatin1(roundButtons[i].name));
        rb[i]->setAutoDefault(false);
        p3->addWidget(rb[i], 1, 2 + i);
    }
    auto check = [&](const char* name, const QString& text, int col) {
        auto* c = new QCheckBox(text, Panel3);
        c->setObjectName(QString::fromLatin1(name));
        c->setChecked(true);
        p3->addWidget(c, 2, col, 1, col == 0 ? 2 : 1);
        return c;
    };
    chk90Min = check("chk90Min", QStringLiteral("'90 Minuten' - Ergebnisse"), 0);
    HzOpt = check("HzOpt", QStringLiteral("Halbzeitergebnisse"), 2);
    ZuschOpt = check("ZuschOpt", QStringLiteral("Zuschauer"), 3);
    chkSRKosten = check("chkSRKosten", QStringLiteral("Schiedsrichterkosten"), 4);
    p3->setColumnStretch(6, 1);
    outer->addWidget(Panel3);
    outer->addStretch();

    connect(btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(355); });
    connect(btnEnde, &QPushButton::clicked, this, &QDialog::reject);
    // The same button opens and closes the print panel.
    connect(btnDruck, &QPushButton::clicked, this, [this] {
        if (PnlDruck->isVisible()) {
            closePrintPanel();
            return;
        }
        focusBackWhenHidden(PnlDruck);
        PnlDruck->show();
        PnlDruck->raise();
        cmbRundeVon->setFocus(Qt::OtherFocusReason);
    });
    // Without a registered opener the window cannot be made, so its button stays disabled.
    btnPlanen->setEnabled(bool(windowOpeners().TPokalBearbStart));
    connect(btnPlanen, &QPushButton::clicked, this, &TPokal_Ergebnisse::btnPlanenClick);
    btnSpielbericht->setEnabled(bool(windowOpeners().TBerichtStart));
    connect(btnSpielbericht, &QPushButton::clicked, this, &TPokal_Ergebnisse::btnSpielberichtClick);

    // At either end of the cup the buttons pass the current round. changeRound then still takes in
    // the fields and carries the winners, but shows no other round.
    connect(rb[0], &QPushButton::clicked, this, [this] { changeRound(m_aktRunde >= 2 ? 1 : m_aktRunde); });
    // A refused goal value stays where it was typed: no command goes on past it.
    connect(rb[1], &QPushButton::clicked, this, [this] { changeRound(m_aktRunde >= 2 ? m_aktRunde - 1 : m_aktRunde); });
    connect(rb[2], &QPushButton::clicked, this, [this] { changeRound(m_aktRunde < m_roundCount ? m_aktRunde + 1 : m_aktRunde); });
    connect(rb[3], &QPushButton::clicked, this, [this] { changeRound(m_aktRunde < m_roundCount ? m_roundCount : m_aktRunde); });
    // The list shows a round without carrying; typed values are taken first so none is lost.
    connect(cbSpieltag, &QComboBox::activated, this, [this](int index) {
        if (!goalFieldsAccepted()) {
            // The combo already displays the new choice when this runs, so a refusal has to set it
            // back to the round still shown.
            cbSpieltag->setCurrentIndex(m_aktRunde - 1);
            return;
        }
        completeRows();
        if (index + 1 != m_aktRunde)
            settleUndecidedRows();
        EingabenPruefen();
        m_aktRunde = index + 1;
        RundeAnzeigen();
    });
    // Half-time results are shown only together with the 90-minute ones: switching them on brings
    // the others along, and switching the others off takes them away. clicked is not sent by
    // setChecked, so the two handlers do not set each other off.
    connect(HzOpt, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            chk90Min->setChecked(true);
        applyColumns();
    });
    connect(chk90Min, &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            HzOpt->setChecked(false);
        applyColumns();
    });
    connect(ZuschOpt, &QCheckBox::clicked, this, [this] { applyColumns(); });
    connect(chkSRKosten, &QCheckBox::clicked, this, [this] { applyColumns(); });
}

void TPokal_Ergebnisse::buildPrintPanel()
{
    PnlDruck = new QFrame(this);
    PnlDruck->setObjectName(QStringLiteral("PnlDruck"));
    PnlDruck->setFrameStyle(QFrame::Panel | QFrame::Raised);
    MakeFloatingPanel(PnlDruck); // it lies over the rows
    PnlDruck->setGeometry(236, 140, 325, 205);
    auto* l = new QGridLayout(PnlDruck);
    auto* Panel8 = new QLabel(QStringLiteral("drucken"), PnlDruck);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    Panel8->setAlignment(Qt::AlignCenter);
    ApplyCaptionColorsToLabel(Panel8);
    l->addWidget(Panel8, 0, 0, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Pokalrunden"), PnlDruck), 1, 0, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("von"), PnlDruck), 2, 0);
    cmbRundeVon = new QComboBox(PnlDruck);
    cmbRundeVon->setObjectName(QStringLiteral("cmbRundeVon"));
    l->addWidget(cmbRundeVon, 2, 1);
    l->addWidget(new QLabel(QStringLiteral("bis"), PnlDruck), 3, 0);
    cmbRundeBis = new QComboBox(PnlDruck);
    cmbRundeBis->setObjectName(QStringLiteral("cmbRundeBis"));
    l->addWidget(cmbRundeBis, 3, 1);
    chkDruckGeprueft = new QCheckBox(QStringLiteral("\"geprüft\" ausgeben"), PnlDruck);
    chkDruckGeprueft->setObjectName(QStringLiteral("chkDruckGeprueft"));
    l->addWidget(chkDruckGeprueft, 4, 0, 1, 2);
    auto* btnDrucken = new QPushButton(QStringLiteral("drucken"), PnlDruck);
    btnDrucken->setObjectName(QStringLiteral("btnDrucken"));
    btnDrucken->setAutoDefault(false);
    auto* btnDruckEnde = new QPushButton(QStringLiteral("schließen"), PnlDruck);
    btnDruckEnde->setObjectName(QStringLiteral("btnDruckEnde"));
    btnDruckEnde->setAutoDefault(false);
    nameCommand(btnDrucken, Command::Prints);
    nameCommand(btnDruckEnde, Command::Ends);
    l->addWidget(btnDrucken, 5, 0);
    l->addWidget(btnDruckEnde, 5, 1);
    PnlDruck->hide();

    // Keeps the range from running backwards: "von" on round 3 with "bis" on round 1 moves "bis"
    // to 3. Choosing too low a "bis" moves it back up in the same way.
    const auto follow = [this] {
        if (cmbRundeBis->currentIndex() < cmbRundeVon->currentIndex())
            cmbRundeBis->setCurrentIndex(cmbRundeVon->currentIndex());
    };
    connect(cmbRundeVon, &QComboBox::activated, this, follow);
    connect(cmbRundeBis, &QComboBox::activated, this, follow);
    connect(btnDrucken, &QPushButton::clicked, this, &TPokal_Ergebnisse::btnDruckenClick);
    connect(btnDruckEnde, &QPushButton::clicked, this, &TPokal_Ergebnisse::closePrintPanel);
}

// An empty load leaves the grid already held in place, so its rows stay usable.
void TPokal_Ergebnisse::SpieleLaden()
{
    ResultGrid loaded = LoadCupResults(m_planId);
    if (!loaded.empty())
        m_g = std::move(loaded);
}

// Grows the row controls to count and never shrinks them: a smaller round reuses the first rows
// and hides the others. Row i + 1 stands at i times RowPitch on Panel2.
void TPokal_Ergebnisse::ZeilenErzeugen(int count)
{
    // Rows are made as a shown round needs them; each keeps its number for the rest of the window.
    const int made = int(m_rows.size());
    if (count <= made)
        return;
    if (!m_attendanceRule)
        m_attendanceRule = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d{0,6}$")), this);
    // Whole rounds' worth at once: a row's controls stay where they are while the rest are made.
    m_rows.reserve(size_t(std::max(count, m_maxZeilen)));
    m_rows.resize(size_t(count));
    // The rows come in the Tab order where they stand: after the tool bar, before the byes.
    QWidget* previous = made > 0 ? static_cast<QWidget*>(m_rows[size_t(made - 1)].costs) : btnSpielbericht;
    for (int i = made; i < count; ++i) {
        const int r = i + 1;
        const int y = i * RowPitch;
        Row& row = m_rows[size_t(i)];
        row.nr = makePanel(Panel2, rowName("pnlSpielNr", r), cNr, y, Qt::AlignHCenter, true);
        row.home = makePanel(Panel2, rowName("pnlHeim", r), cHome, y, Qt::AlignLeft, false);
        row.away = makePanel(Panel2, rowName("pnlAusw", r), cAway, y, Qt::AlignLeft, false);
        row.goalsHome = makeEdit(Panel2, rowName("edToreHeim", r), cGoalsHome, y);
        row.goalsHome->setToolTip(QStringLiteral("Eingabe: \"A\" für ausgefallen, \"B\" für abgebrochen, \"V\" für verlegt"));
        // The font is captured before any shrinking, so fitGoalText has the full size to start
        // from.
        connect(row.goalsHome, &QLineEdit::textChanged, row.goalsHome,
                [e = row.goalsHome, own = row.goalsHome->font()] { fitGoalText(e, own); });
        row.goalsAway = makeEdit(Panel2, rowName("edToreAusw", r), cGoalsAway, y);
        row.checked = new QCheckBox(Panel2);
        row.checked->setObjectName(rowName("chkGeprueft", r));
        row.checked->setGeometry(cCheck.x, y + 2, cCheck.w, 17);
        row.checked->setToolTip(QStringLiteral("geprüft"));
        row.zusatz = makeEdit(Panel2, rowName("edZusatz", r), cZusatz, y);
        row.zusatz->setToolTip(QStringLiteral("Eingabe: \"V\" für Verlängerung oder \"E\" für Elfmeterschießen"));
        row.h90 = makeEdit(Panel2, rowName("ed90Heim", r), c90Home, y);
        row.a90 = makeEdit(Panel2, rowName("ed90Ausw", r), c90Away, y);
        row.hHz = makeEdit(Panel2, rowName("edHzHeim", r), cHzHome, y);
        row.aHz = makeEdit(Panel2, rowName("edHzAusw", r), cHzAway, y);
        row.attendance = makeEdit(Panel2, rowName("edZuschauer", r), {cAttendance.x, m_attendanceWidth}, y);
        row.attendance->setMaxLength(6);
        row.attendance->setValidator(m_attendanceRule);
        row.costs = new MoneyField(Panel2, false);
        row.costs->setObjectName(rowName("edSRKosten", r));
        row.costs->setMostCharacters(kMostCostCharacters);
        row.costs->setGeometry(m_costsX, y, m_costsWidth, kFieldHeight);
        row.costs->setToolTip(QStringLiteral("Schiedsrichterkosten"));

        // Tab runs along each row, then on to the next one.
        for (QWidget* w : row.fields()) {
            w->installEventFilter(this);
            m_rowOfControl.insert(w, r);
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
        // The number and name panels are registered too, because a click on them marks the row.
        for (QLabel* l : {row.nr, row.home, row.away}) {
            l->installEventFilter(this);
            m_rowOfControl.insert(l, r);
        }
        // Texts set by the window run under m_filling; any other change is typing.
        for (QLineEdit* e : {static_cast<QLineEdit*>(row.goalsHome), static_cast<QLineEdit*>(row.goalsAway),
                             static_cast<QLineEdit*>(row.zusatz), static_cast<QLineEdit*>(row.h90), static_cast<QLineEdit*>(row.a90),
                             static_cast<QLineEdit*>(row.hHz), static_cast<QLineEdit*>(row.aHz),
                             static_cast<QLineEdit*>(row.attendance), static_cast<QLineEdit*>(row.costs)})
            connect(e, &QLineEdit::textChanged, this, [this] {
                if (!m_filling)
                    m_typed = true;
            });
        // The check mark goes into the grid at once and does not wait for the row's check. The row
        // number is looked up at click time, so the handler stays right when the row later shows
        // another round's match.
        connect(row.checked, &QCheckBox::clicked, this, [this, r](bool on) {
            m_typed = true;
            if (const int gi = gridRowOf(r); gi >= 0)
                m_g[size_t(gi)][RGeprueft] = on ? QStringLiteral("1") : QStringLiteral("0");
        });
    }
    // The first row's fields tell the columns' room.
    if (made == 0)
        fitColumns();
}

// Raises the number of filled rows to count, limited to the round's matches. A count already
// reached does nothing, so callers may ask for more than they need: with 20 matches and 16 filled,
// a request for 30 fills rows 17 to 20. With check off, the caller has to run EingabenPruefen
// itself.
void TPokal_Ergebnisse::fillRows(int count, bool check)
{
    count = std::min(count, m_roundMatches);
    if (count <= m_ready)
        return;
    ZeilenErzeugen(count);
    const std::vector<int> matches = CupResultRoundRows(m_g, m_aktRunde);
    // Restored at the end and not simply cleared, because RundeAnzeigen calls this with the flag
    // already set and goes on changing fields.
    const bool filling = m_filling;
    m_filling = true;
    for (int i = m_ready; i < count; ++i) {
        QStringList& g = m_g[size_t(matches[size_t(i)])];
        // Filling must come before checking: checkRow reads the fields and writes them into the
        // grid, so an unfilled row would put another round's texts over the match.
        fillRow(i, g);
        if (check)
            checkRow(i, g);
        showRow(i, true);
    }
    m_ready = count;
    m_filling = filling;
    if (m_ready == m_roundMatches)
        m_rowFill->stop();
}

// Run before a round is left or stored, so that each of its matches has been through checkRow and
// not just those scrolled to.
void TPokal_Ergebnisse::completeRows()
{
    fillRows(m_roundMatches, true);
}

void TPokal_Ergebnisse::fillSlice()
{
    // About a frame's work at a time: typing and scrolling stay smooth while the rows come.
    QElapsedTimer t;
    t.start();
    // The time is looked at after every four rows; what remains waits for the timer's next turn.
    while (m_ready < m_roundMatches && t.elapsed() < 15)
        fillRows(m_ready + 4, true);
}

// Starting the timer from the first paint lets the window appear before the remaining rows are
// made. For a window already visible RundeAnzeigen starts it directly.
void TPokal_Ergebnisse::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (m_ready < m_roundMatches && !m_rowFill->isActive())
        m_rowFill->start();
}

// Turns a row number counted from 1 into an index of m_g, or -1. The number on the panel must
// equal the grid's, so a row still showing something else is not taken for the match at its
// position.
int TPokal_Ergebnisse::gridRowOf(int row) const
{
    // Row i shows the i-th match of the round; its number panel holds the match number.
    if (row < 1 || row > int(m_rows.size()))
        return -1;
    const QString nr = m_rows[size_t(row - 1)].nr->text();
    if (nr.isEmpty())
        return -1;
    const std::vector<int> rows = CupResultRoundRows(m_g, m_aktRunde);
    return row <= int(rows.size()) && m_g[size_t(rows[size_t(row - 1)])][RNr] == nr ? rows[size_t(row - 1)] : -1;
}

// The order is both the Tab order within a row and the column index by which keepFocusInSight
// finds the same field in another row. The costs have to stay last, since the chain between rows
// and the wrapping start from them.
std::array<QWidget*, 10> TPokal_Ergebnisse::Row::fields() const
{
    return {goalsHome, goalsAway, checked, zusatz, h90, a90, hHz, aHz, attendance, costs};
}

int TPokal_Ergebnisse::rowOf(QObject* control) const
{
    // Every event of every row control passes the filter: a lookup, no text work.
    return m_rowOfControl.value(control, 0);
}

// Scrolling moves Panel2 upwards, so its negative y is the number of pixels scrolled.
int TPokal_Ergebnisse::scrollPosition() const
{
    return -Panel2->y();
}

// Limits the target to the scroll range and fills the rows that come into view before moving. It
// leaves m_filling off whatever it was before, so a caller that needs the flag has to set it
// afterwards, as RundeAnzeigen does.
void TPokal_Ergebnisse::scrollTo(int pixels)
{
    pixels = std::clamp(pixels, 0, std::max(0, ScrollBar1->maximum()));
    fillRows(pixels / RowPitch + VisibleRows + 1, true);
    m_filling = true;
    ScrollBar1->setValue(pixels);
    m_filling = false;
    Panel2->move(0, -pixels);
}

// Rows beyond m_ready are hidden whole, including those left from a larger round.
void TPokal_Ergebnisse::applyColumns()
{
    for (int i = 0; i < int(m_rows.size()); ++i)
        showRow(i, i < m_ready);
}

void TPokal_Ergebnisse::showRow(int i, bool used)
{
    const Row& r = m_rows[size_t(i)];
    for (QWidget* w : {static_cast<QWidget*>(r.nr), static_cast<QWidget*>(r.home), static_cast<QWidget*>(r.away),
                       static_cast<QWidget*>(r.goalsHome), static_cast<QWidget*>(r.goalsAway), static_cast<QWidget*>(r.checked),
                       static_cast<QWidget*>(r.zusatz)})
        w->setVisible(used);
    r.h90->setVisible(used && chk90Min->isChecked());
    r.a90->setVisible(used && chk90Min->isChecked());
    r.hHz->setVisible(used && HzOpt->isChecked());
    r.aHz->setVisible(used && HzOpt->isChecked());
    r.attendance->setVisible(used && ZuschOpt->isChecked());
    r.costs->setVisible(used && chkSRKosten->isChecked());
}

// Besides colouring, it keeps the winner as a property on the name panels, so ZeileMarkieren can
// repaint a row without asking the grid. Any text other than "H" or "A" clears both. The number
// panel shows the row mark but no winner.
void TPokal_Ergebnisse::paintNames(int row, const QString& winner)
{
    Row& r = m_rows[size_t(row - 1)];
    const bool marked = row == m_marked;
    SetFieldMark(r.nr, nameMark(marked, false));
    SetFieldMark(r.home, nameMark(marked, winner == QLatin1String("H")));
    SetFieldMark(r.away, nameMark(marked, winner == QLatin1String("A")));
    r.home->setProperty("winner", winner == QLatin1String("H"));
    r.away->setProperty("winner", winner == QLatin1String("A"));
}

// Replaces the shown round by m_aktRunde. The old round's typing must have been taken into the
// grid before, because its fields are overwritten here. The new round is filled, its winners are
// carried, its rows checked, and last the byes are worked out from the checked grid.
void TPokal_Ergebnisse::RundeAnzeigen()
{
    const int round = m_aktRunde;
    const CupRoundRow info = round >= 1 && round < int(m_rounds.size()) ? m_rounds[size_t(round)] : CupRoundRow{};
    const std::vector<int> matches = CupResultRoundRows(m_g, round);
    const int spiele = std::min<int>(int(matches.size()), MaxZeilen());
    // Nothing of the former round is made on from here.
    m_rowFill->stop();
    // Both counts are zeroed before scrollTo, which calls fillRows; with no matches to fill, it
    // only moves the panel.
    m_roundMatches = 0;
    m_ready = 0;
    scrollTo(0);
    m_aktZeile = 0;
    m_filling = true;
    if (m_rundeNeuAufbauen) {
        const QString name = info.bezeichnung.isEmpty() ? QString::number(round) + QStringLiteral(". Pokalrunde") : info.bezeichnung;
        Panel5->setText(name);
        StaffelPanel1->setText(Global().CurrentPlanName + QStringLiteral(" - ") + name);
        // The panel is at least one screen high, so a short round leaves no uncovered space below
        // its rows.
        Panel2->resize(Panel1->width(), std::max(spiele, VisibleRows) * RowPitch);
        // The same limit of 13 decides in eventFilter whether focus and the arrow keys scroll; the
        // places have to change together.
        ScrollBar1->setVisible(spiele >= 13);
        // The largest value is the height that does not fit: a round with three rows more than
        // VisibleRows scrolls by three row heights, a shorter one not at all.
        ScrollBar1->setRange(0, std::max(0, spiele * RowPitch - VisibleRows * RowPitch));
        m_marked = 0;
        // Only the rows past the round are emptied; its own are filled as they are made.
        for (size_t i = size_t(spiele); i < m_rows.size(); ++i) {
            Row& r = m_rows[i];
            r.nr->clear();
            showName(r.home, QString());
            showName(r.away, QString());
            for (TqelEdit* e : {r.goalsHome, r.goalsAway, r.zusatz, r.h90, r.a90, r.hHz, r.aHz, r.attendance})
                e->clear();
            r.checked->setChecked(false);
            r.costs->setValue(0.0);
        }
    }
    // The first screen now; the rest after the first paint, checked then as the round's check
    // below does with these.
    m_roundMatches = spiele;
    fillRows(kFirstRows, false);
    if (m_rundeNeuAufbauen)
        applyColumns();
    m_filling = false;
    cbSpieltag->setCurrentIndex(round - 1);
    // The last round has no following round to carry its winners into.
    if (round < m_roundCount)
        CarryCupRoundWinners(m_g, round);
    EingabenPruefen();
    if (round < 1 || round > m_roundCount)
        return; // no cup loaded
    try {
        const QString byes = CupByesOfRound(m_planId, m_g, m_rounds, round, m_roundCount, m_clubCount);
        // The text is kept in the round table as well as shown, because the table goes along to
        // the store and the print.
        if (round >= 1 && round < int(m_rounds.size()))
            m_rounds[size_t(round)].spielfrei = byes;
        Label7->setText(QStringLiteral("Freilos oder noch im Wettbewerb: ") + byes);
        Label7->setToolTip(byes);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    // While the window is hidden the timer stays off and paintEvent starts it later.
    if (m_ready < m_roundMatches && isVisible())
        m_rowFill->start();
}

// Writes one grid row into its fields; callers set m_filling so that this does not count as
// typing. The grid row is not const because missing costs are completed in it.
void TPokal_Ergebnisse::fillRow(int i, QStringList& g)
{
    Row& r = m_rows[size_t(i)];
    r.nr->setText(g[RNr]);
    // A long name does not fit the column: cut, and whole in its tool-tip.
    showName(r.home, g[RHeim]);
    showName(r.away, g[RAusw]);
    r.goalsHome->setText(g[RToreH]);
    r.goalsAway->setText(g[RToreA]);
    r.zusatz->setText(g[RZusatz]);
    r.h90->setText(g[R90H]);
    r.a90->setText(g[R90A]);
    r.hHz->setText(g[RHzH]);
    r.aHz->setText(g[RHzA]);
    // Zero, negative or unreadable attendance is shown as an empty field.
    r.attendance->setText(g[RZuschauer].toInt() >= 1 ? QString::number(g[RZuschauer].toInt()) : QString());
    r.checked->setChecked(g[RGeprueft] == QLatin1String("1"));
    // The grid then holds the amount the field shows, and an empty text does not reach the reading
    // below.
    if (g[RKosten].isEmpty())
        g[RKosten] = QStringLiteral("0,00");
    double costs = 0;
    ReadCupCosts(g[RKosten], &costs);
    if (r.costs->value() != costs)
        r.costs->setValue(costs);
    const bool clubs = CupMatchTakesResult(g);
    // The attribute equals clubs exactly when the field is in the wrong state: disabled though the
    // match takes a result, or enabled though it does not. Fields already right are not touched.
    for (QWidget* w : {static_cast<QWidget*>(r.goalsHome), static_cast<QWidget*>(r.goalsAway), static_cast<QWidget*>(r.zusatz),
                       static_cast<QWidget*>(r.h90), static_cast<QWidget*>(r.a90), static_cast<QWidget*>(r.hHz),
                       static_cast<QWidget*>(r.aHz), static_cast<QWidget*>(r.costs), static_cast<QWidget*>(r.checked)})
        if (w->testAttribute(Qt::WA_Disabled) == clubs)
            w->setEnabled(clubs);
    for (QWidget* w : {static_cast<QWidget*>(r.goalsHome), static_cast<QWidget*>(r.goalsAway), static_cast<QWidget*>(r.zusatz),
                       static_cast<QWidget*>(r.h90), static_cast<QWidget*>(r.a90), static_cast<QWidget*>(r.hHz),
                       static_cast<QWidget*>(r.aHz), static_cast<QWidget*>(r.costs), static_cast<QWidget*>(r.attendance)})
        SetFieldMark(w, clubs ? kOpen : kLocked);
    paintNames(i + 1, g[RSieger]);
}

namespace {

// The costs come as a number and are turned into the German text form the grid keeps, for example
// 20 into "20,00".
CupEntry entryOf(const QString& home, const QString& away, const QString& zusatz, const QString& h90, const QString& a90,
                 const QString& hHz, const QString& aHz, const QString& attendance, double costs, bool checked)
{
    CupEntry e{home, away, zusatz, h90, a90, hHz, aHz, attendance, costsText(costs)};
    e.checked = checked;
    return e;
}

} // namespace

// Takes the filled rows of the shown round into the grid. The draw notice is hidden first and
// shown again by any row that is a draw; with several, the text of the last one remains. Rows not
// yet filled are left out, as their fields do not hold this round's values.
void TPokal_Ergebnisse::EingabenPruefen()
{
    Label5->hide();
    const std::vector<int> matches = CupResultRoundRows(m_g, m_aktRunde);
    const int spiele = std::min<int>(int(matches.size()), m_ready);
    m_filling = true;
    for (int i = 0; i < spiele; ++i)
        checkRow(i, m_g[size_t(matches[size_t(i)])]);
    m_filling = false;
}

// Reads a row's fields into an entry, has it checked against the grid row, and writes the
// resulting texts back into the fields, so what is shown and what is kept agree. Two cases leave
// the stored result alone: a refused goal text and a result that is undecided for the moment.
void TPokal_Ergebnisse::checkRow(int i, QStringList& g)
{
    Row& r = m_rows[size_t(i)];
    // A refused value stays as typed until its field is mended; nothing of the row is taken.
    if (refusedGoalField(i + 1))
        return;
    CupEntry e = entryOf(r.goalsHome->text().trimmed(), r.goalsAway->text().trimmed(), r.zusatz->text(), r.h90->text().trimmed(),
                         r.a90->text().trimmed(), r.hHz->text().trimmed(), r.aHz->text().trimmed(), r.attendance->text(),
                         r.costs->value(), r.checked->isChecked());
    // A stored result being corrected reads for a moment as a draw or with one side empty: the
    // grid keeps that result whole until the row reads as a result again, the fields keep what
    // was typed, and a draw is told as ever.
    if (CupRowHasResult(g) && CupEntryUndecided(e)) {
        // The check runs on copies because just its draw text is wanted here. With 2:1 stored and
        // 1:1 typed, the grid keeps 2:1, the fields show 1:1, neither name is marked as winner and
        // the notice appears. Attendance, check mark and costs do not depend on the result and are
        // taken at once.
        QStringList trial = g;
        CupEntry typed = e;
        const CupEntryCheck c = CheckCupEntry(typed, trial);
        g[RZuschauer] = e.attendance;
        g[RGeprueft] = e.checked ? QStringLiteral("1") : QStringLiteral("0");
        g[RKosten] = e.costs;
        paintNames(i + 1, {});
        if (!c.drawText.isEmpty()) {
            Label5->setText(c.drawText);
            Label5->show();
        }
        return;
    }
    const CupEntryCheck c = CheckCupEntry(e, g);
    setText(r.goalsHome, e.home);
    setText(r.goalsAway, e.away);
    setText(r.zusatz, e.zusatz);
    setText(r.h90, e.h90);
    setText(r.a90, e.a90);
    setText(r.hHz, e.hHz);
    setText(r.aHz, e.aHz);
    paintNames(i + 1, c.winner);
    if (!c.drawText.isEmpty()) {
        Label5->setText(c.drawText);
        Label5->show();
    }
}

// Ends the state in which checkRow keeps an old result while the fields show something undecided.
// It runs before a round is left or the window closes, since the fields would otherwise be lost
// without a word. Each such match is asked about by itself.
void TPokal_Ergebnisse::settleUndecidedRows()
{
    for (int row = 1; row <= m_ready; ++row) {
        // The match is looked up through m_aktRunde, so this has to run before that changes.
        const int gi = gridRowOf(row);
        if (gi < 0 || refusedGoalField(row))
            continue;
        Row& r = m_rows[size_t(row - 1)];
        QStringList& g = m_g[size_t(gi)];
        const CupEntry typed{r.goalsHome->text().trimmed(), r.goalsAway->text().trimmed()};
        if (!CupRowHasResult(g) || !CupEntryUndecided(typed))
            continue;
        // The old result is named by its result text, or by the home goals entry when that text is
        // empty.
        const QString was = g[RErg].isEmpty() ? g[RToreH] : g[RErg];
        const QString now = typed.home + QStringLiteral(" : ") + typed.away;
        const bool drop = dialogs().question(
            QStringLiteral("Spiel Nr. %1 (%2 - %3): \"%4\" ist kein gültiges Pokalergebnis.\n\n"
                           "Soll das bisherige Ergebnis %5 gelöscht werden?\n\nBei \"Nein\" bleibt das Ergebnis %5 erhalten.")
                .arg(g[RNr], g[RHeim], g[RAusw], now.trimmed(), was),
            false, QStringLiteral("Ergebnis ändern"));
        if (drop)
            ClearCupResult(g);
        // After either answer the fields are written anew from the grid: empty goals after
        // clearing, the former result after "Nein". The flag keeps this from counting as typing.
        const bool filling = m_filling;
        m_filling = true;
        fillRow(row - 1, g);
        m_filling = filling;
    }
}

// Runs after a code has been put into the home field and empties the other result fields. The home
// field, attendance, costs and check mark keep their content. The clearing is part of what was
// typed, so it is not done under m_filling.
void TPokal_Ergebnisse::ZeileLeeren(int row)
{
    const int gi = gridRowOf(row);
    if (gi < 0)
        return;
    Row& r = m_rows[size_t(row - 1)];
    CupEntry e = entryOf(r.goalsHome->text(), r.goalsAway->text(), r.zusatz->text(), r.h90->text(), r.a90->text(), r.hHz->text(),
                         r.aHz->text(), r.attendance->text(), r.costs->value(), r.checked->isChecked());
    ClearCupEntryRest(e, m_g[size_t(gi)]);
    for (TqelEdit* f : {r.goalsAway, r.zusatz, r.h90, r.a90, r.hHz, r.aHz})
        f->clear();
}

// Colours the winner from the fields as typed: 3:1 marks the home side, 2:2 neither, and an X wins
// for its own side. An incomplete result clears the colours and ends there; a complete one is
// followed by the check of the filled rows.
void TPokal_Ergebnisse::SiegerFaerben(int row)
{
    if (row < 1 || row > m_ready || refusedGoalField(row))
        return;
    const Row& r = m_rows[size_t(row - 1)];
    const QString h = r.goalsHome->text().trimmed();
    const QString a = r.goalsAway->text().trimmed();
    // An X makes the result complete by itself, so it is tested beside the rule that both texts
    // must be numbers.
    const bool x = h.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0 || a.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0;
    if (!(IstZahl(h) && IstZahl(a)) && !x) {
        paintNames(row, {});
        return;
    }
    QString winner;
    if (x)
        winner = h.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0 ? QStringLiteral("H") : QStringLiteral("A");
    else if (h.toInt() != a.toInt())
        winner = h.toInt() > a.toInt() ? QStringLiteral("H") : QStringLiteral("A");
    paintNames(row, winner);
    EingabenPruefen();
}

void TPokal_Ergebnisse::SiegerUebertragen()
{
    // The shown round's rows without a complete result lose their goals, in the fields and in G.
    completeRows();
    const std::vector<int> matches = CupResultRoundRows(m_g, m_aktRunde);
    const int spiele = std::min<int>(int(matches.size()), m_ready);
    // Holds grid indexes in the order of the rows, so position i names both the field row and,
    // through the entry, its match in the grid.
    std::vector<int> shown(matches.begin(), matches.begin() + spiele);
    TidyCupRows(m_g, shown);
    m_filling = true;
    for (int i = 0; i < spiele; ++i) {
        const QStringList& g = m_g[size_t(shown[size_t(i)])];
        // Tidying changed the grid only; the fields follow here, or the next check would write
        // their old texts back.
        if (g[RToreH].isEmpty() && g[RToreA].isEmpty()) {
            m_rows[size_t(i)].goalsHome->clear();
            m_rows[size_t(i)].goalsAway->clear();
        }
    }
    m_filling = false;
    CarryCupWinners(m_g);
}

// Every step works on the round still shown, so m_aktRunde changes last. A refused goal stops
// everything before anything is altered. The rows are completed so that none goes unchecked, and
// undecided results are settled before the fields are reused. With an unchanged target the values
// are taken in and carried, but nothing is redrawn and no question is asked.
void TPokal_Ergebnisse::changeRound(int target)
{
    if (!goalFieldsAccepted())
        return;
    completeRows();
    if (target != m_aktRunde)
        settleUndecidedRows();
    EingabenPruefen();
    if (m_aktZeile > 0)
        SiegerFaerben(m_aktZeile);
    SiegerUebertragen();
    if (target == m_aktRunde)
        return;
    m_aktRunde = target;
    RundeAnzeigen();
}

// Clicking the marked row again removes its mark, and clicking another moves it, so one row at
// most is marked. m_marked is set before painting because paintNames reads it; the former row
// needs its own repaint. Both keep their winner from the panels' property.
void TPokal_Ergebnisse::ZeileMarkieren(int row)
{
    const int old = m_marked;
    if (old == row) {
        m_marked = 0;
    } else {
        m_marked = row;
        if (old > 0)
            paintNames(old, m_rows[size_t(old - 1)].home->property("winner").toBool() ? QStringLiteral("H")
                            : m_rows[size_t(old - 1)].away->property("winner").toBool() ? QStringLiteral("A")
                                                                                         : QString());
    }
    const Row& r = m_rows[size_t(row - 1)];
    paintNames(row, r.home->property("winner").toBool() ? QStringLiteral("H")
                    : r.away->property("winner").toBool() ? QStringLiteral("A")
                                                          : QString());
}

// Going to another row takes in what was typed so far; staying in the same row, even in another
// field, checks nothing.
void TPokal_Ergebnisse::enterRow(int row)
{
    if (row != m_aktZeile)
        EingabenPruefen();
    m_aktZeile = row;
}

// Returns true when the key is used up and the field must not see it. Digits are left to the
// field, letters are turned into codes here, and any other text is swallowed.
bool TPokal_Ergebnisse::goalKey(int row, QObject* field, QKeyEvent* key)
{
    enterRow(row);
    if (!KeyTypesText(key))
        return false; // backspace, Tab and the arrows keep their work
    Row& r = m_rows[size_t(row - 1)];
    const QChar c = key->text().at(0);
    auto* edit = static_cast<QLineEdit*>(field);
    // Limited to ASCII because isDigit also accepts digits of other scripts. Selected characters
    // will be replaced, so they do not count: "123" with one digit selected takes another. A code
    // such as "ausg." is longer than three, so digits are held back until it is deleted or
    // selected.
    if (c.isDigit() && c.unicode() < 128)
        return edit->text().size() - edit->selectedText().size() >= 3; // three digits at most
    // The codes go into the home field whichever goal field was typed in, and ZeileLeeren empties
    // the rest of the result.
    switch (c.toUpper().unicode()) {
    case 'A':
        r.goalsHome->setText(QStringLiteral("ausg."));
        ZeileLeeren(row);
        break;
    case 'B':
        r.goalsHome->setText(QStringLiteral("Abbr."));
        ZeileLeeren(row);
        break;
    case 'V':
        r.goalsHome->setText(QStringLiteral("verl."));
        ZeileLeeren(row);
        break;
    case 'X':
        // Typed in the away field, X gives 0:X; from any other goal field it gives X:0. Both sides
        // are set, so the result is complete with one key.
        r.goalsHome->setText(field == r.goalsAway ? QStringLiteral("0") : QStringLiteral("X"));
        r.goalsAway->setText(field == r.goalsAway ? QStringLiteral("X") : QStringLiteral("0"));
        break;
    default:
        break;
    }
    return true;
}

// V and E write the whole mark in place of what was there and other text is swallowed, so typing
// yields just these two values. Deleting works as usual because such keys type no text.
bool TPokal_Ergebnisse::zusatzKey(int row, QKeyEvent* key)
{
    enterRow(row);
    if (!KeyTypesText(key))
        return false;
    const QChar c = key->text().at(0).toUpper();
    if (c == QLatin1Char('V'))
        m_rows[size_t(row - 1)].zusatz->setText(QStringLiteral("n.V."));
    else if (c == QLatin1Char('E'))
        m_rows[size_t(row - 1)].zusatz->setText(QStringLiteral("n.E."));
    return true;
}

// Sizes the attendance and costs columns after what the first row's fields ask for; the other rows
// have the same kind of fields and follow. It is safe to call without rows, and it runs again when
// a field's font or style changes.
void TPokal_Ergebnisse::fitColumns()
{
    int attendance = cAttendance.w;
    int costs = cCosts.w;
    if (!m_rows.empty()) {
        const Row& first = m_rows.front();
        first.attendance->ensurePolished();
        first.costs->ensurePolished();
        attendance = std::max(attendance, first.attendance->minimumSizeHint().width());
        costs = std::max(costs, first.costs->minimumSizeHint().width());
    }
    m_attendanceWidth = attendance;
    // A wider attendance column pushes the costs to the right: if it needs 50 pixels and not 42,
    // the costs start at 716 and not at 708.
    m_costsX = cCosts.x + attendance - cAttendance.w;
    m_costsWidth = costs;
    for (const Row& r : m_rows) {
        r.attendance->resize(attendance, kFieldHeight);
        r.costs->setGeometry(m_costsX, r.costs->y(), costs, kFieldHeight);
    }
    const int rows = m_costsX + costs + 2;
    // The visible part is fixed to one screen of rows, while Panel2 keeps a greater height if the
    // round has set one.
    Panel1->setFixedSize(rows, VisibleRows * RowPitch);
    Panel2->resize(rows, std::max(Panel2->height(), VisibleRows * RowPitch));
    // The headings as in the form: "Zusch." centred over its column, "SR-Kosten" from its column
    // on over the scroll bar's room.
    const int zusch = std::max(attendance, m_attendanceHeading->sizeHint().width());
    m_attendanceHeading->setGeometry(cAttendance.x - (zusch - attendance) / 2, 0, zusch, 18);
    m_costsHeading->setGeometry(m_costsX - 2, 0, std::max(costs + 18, m_costsHeading->sizeHint().width()), 18);
    m_head->setFixedSize(std::max(rows + 18, m_costsHeading->geometry().right() + 1), 18);
    // The form's minimum width gives way to the room of the rows and their headings.
    layout()->activate();
    setMinimumWidth(std::max(800, layout()->totalMinimumSize().width()));
}

// One filter serves the fields and panels of all rows. It finds the row by lookup, lets foreign
// objects pass, and stops handling once the window is closed, so focus moves during closing start
// no checks. Returning true swallows the event.
bool TPokal_Ergebnisse::eventFilter(QObject* watched, QEvent* event)
{
    // A look's font or padding changes the room the fields need: the columns follow once the
    // fields have taken them.
    if ((event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) && !m_rows.empty() &&
        (watched == m_rows.front().costs || watched == m_rows.front().attendance))
        QMetaObject::invokeMethod(this, &TPokal_Ergebnisse::fitColumns, Qt::QueuedConnection);
    const int row = rowOf(watched);
    if (row == 0 || m_closed)
        return QDialog::eventFilter(watched, event);
    // Tabbing on past the rows made so far finds the next ones made.
    if (event->type() == QEvent::FocusIn && row + 1 >= m_ready)
        fillRows(row + VisibleRows, true);
    Row& r = m_rows[size_t(row - 1)];
    const auto spiele = [this] { return m_roundMatches; };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (watched == r.nr || watched == r.home || watched == r.away) {
            ZeileMarkieren(row);
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (watched == r.goalsHome && !m_filling) {
            enterRow(row);
            // From the row at the bottom of a screen on, each step down scrolls one row further.
            // The corrections below then bring the row fully into view, wherever the focus came
            // from.
            if (row >= VisibleRows && spiele() >= 13)
                scrollTo(scrollPosition() + RowPitch);
            // Whatever the steps, the row in work stays in view.
            const int top = (row - 1) * RowPitch;
            if (top < scrollPosition())
                scrollTo(top);
            else if (top + RowPitch > scrollPosition() + VisibleRows * RowPitch)
                scrollTo(top + RowPitch - VisibleRows * RowPitch);
        }
        break;
    case QEvent::FocusOut: {
        if (m_filling)
            break;
        auto* field = qobject_cast<QLineEdit*>(watched);
        const bool goal = field && (watched == r.goalsHome || watched == r.goalsAway || watched == r.h90 || watched == r.a90
                                    || watched == r.hHz || watched == r.aHz);
        // A pop-up or another window taking the focus is no leaving of the field.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        // A refused value has already drawn the focus back, so neither colouring nor wrapping may
        // follow.
        if (goal && why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason && !goalFieldLeft(field))
            break;
        if ((watched == r.goalsHome || watched == r.goalsAway) && m_aktZeile > 0)
            SiegerFaerben(m_aktZeile);
        // Moving on out of the last row's costs (Enter does it as Tab) wraps to the first row too;
        // only Ctrl+Tab leaves the rows.
        if (watched == r.costs && row == spiele() && why == Qt::TabFocusReason && !m_leavingRows) {
            // The receiver of the focus is already known here; going to another field within the
            // rows needs no wrapping.
            QWidget* to = QApplication::focusWidget();
            if (!to || !Panel2->isAncestorOf(to))
                wrapToFirstRow();
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // The tool bar, the round panel and the column switches lie outside the rows' cycle.
            m_leavingRows = true;
            // Moving the focus sends the costs field its FocusOut inside this call. Without the
            // flag that handler would take the step for an ordinary Tab and go back to the first
            // row.
            const bool left = leaveGroupOnCtrlTab(Panel2, key);
            m_leavingRows = false;
            if (left)
                return true;
            if (!(key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_Backtab || key->modifiers() & Qt::ShiftModifier) &&
                wrapToLastRow(static_cast<QWidget*>(watched)))
                return true;
        }
        // In the home and 90-minute home fields the arrows scroll the round by a row. They are
        // used up in short rounds too, where there is nothing to scroll.
        if ((watched == r.goalsHome || watched == r.h90) && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            if (spiele() >= 13) {
                scrollTo(scrollPosition() + (key->key() == Qt::Key_Up ? -RowPitch : RowPitch));
                keepFocusInSight();
            }
            return true;
        }
        if (watched == r.goalsHome || watched == r.goalsAway || watched == r.h90 || watched == r.a90 || watched == r.hHz
            || watched == r.aHz)
            return goalKey(row, watched, key);
        if (watched == r.zusatz)
            return zusatzKey(row, key);
        if (watched == r.costs && key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier && row == spiele() && m_aktZeile == row) {
            // Leaving the last row's costs wraps to the first row.
            wrapToFirstRow();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// After scrolling, moves the focus to a row that can be seen, so typing does not go into a hidden
// field. Nothing happens when the focus is outside the rows or its row is still wholly in view.
void TPokal_Ergebnisse::keepFocusInSight()
{
    QWidget* focused = QApplication::focusWidget();
    const int row = rowOf(focused);
    if (row == 0 || m_roundMatches == 0)
        return;
    // Rows count from 1: scrolled by three row heights, the first row in view is 4 and the last is
    // 3 plus VisibleRows, or the round's last match if that is less.
    const int first = scrollPosition() / RowPitch + 1;
    const int last = std::min(m_roundMatches, (scrollPosition() + VisibleRows * RowPitch) / RowPitch);
    if (row >= first && row <= last)
        return;
    // The same field of the nearest row in sight that takes the keys, else any field of it.
    const auto own = m_rows[size_t(row - 1)].fields();
    const auto column = size_t(std::find(own.begin(), own.end(), focused) - own.begin());
    // A row lost at the top is replaced from the first visible row downwards, one lost at the
    // bottom from the last visible row upwards, so the nearest usable row wins.
    const int step = row < first ? 1 : -1;
    for (int i = row < first ? first : last; i >= first && i <= last; i += step) {
        const auto fields = m_rows[size_t(i - 1)].fields();
        QWidget* pick = column < fields.size() && takesTabFocus(fields[column]) ? fields[column] : nullptr;
        for (QWidget* w : fields)
            if (!pick && takesTabFocus(w))
                pick = w;
        if (pick) {
            pick->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// m_aktZeile is set before the focus moves, so enterRow finds the row unchanged and does not check
// again.
void TPokal_Ergebnisse::wrapToFirstRow()
{
    m_aktZeile = 1;
    scrollTo(0);
    m_rows[0].goalsHome->setFocus(Qt::TabFocusReason);
}

// Returns false when Shift+Tab should do its normal work, that is when the field before this one
// also lies in the rows.
bool TPokal_Ergebnisse::wrapToLastRow(QWidget* from)
{
    // Shift+Tab walks back the way Tab came: out of the first row to the last row's costs, from
    // where Tab comes round to the first row.
    QWidget* before = from->previousInFocusChain();
    // Skips widgets of other windows and those Tab would not stop at. If nothing else qualifies
    // the walk ends at the starting field, which lies in Panel2, and no wrapping takes place.
    while (before != from && (before->window() != this || !takesTabFocus(before)))
        before = before->previousInFocusChain();
    if (Panel2->isAncestorOf(before) || m_roundMatches == 0)
        return false;
    // The last row may not have been made yet, and its costs field is the target. If that field
    // takes no focus, because it is hidden or locked, the key goes its usual way.
    completeRows();
    QWidget* last = m_rows[size_t(m_roundMatches - 1)].costs;
    if (!takesTabFocus(last))
        return false;
    scrollTo(ScrollBar1->maximum());
    last->setFocus(Qt::BacktabFocusReason);
    return true;
}

// Takes in the shown round, then tests the whole cup's grid before anything is written, so one
// unreadable number stops the store for every match. False means nothing was taken as stored, and
// the message has been shown.
bool TPokal_Ergebnisse::ErgebnisseSpeichern()
{
    // A shown round without matches has no editors to take in; the grid is still written.
    completeRows();
    if (m_roundMatches > 0)
        EingabenPruefen();
    for (const QStringList& g : m_g) {
        double costs = 0;
        // Stays true for an empty attendance, which is therefore accepted.
        bool digits = true;
        for (QChar c : g[RZuschauer])
            digits = digits && c.isDigit();
        if (!digits || !ReadCupCosts(g[RKosten], &costs)) {
            dialogs().error(QStringLiteral("Spiel Nr. ") + g[RNr]
                            + QStringLiteral(": Zuschauer und Schiedsrichterkosten müssen Zahlen sein. Es wurde nichts gespeichert."));
            return false;
        }
    }
    try {
        StoreCupResults(m_planId, m_g, m_rounds, m_roundCount, m_clubCount);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return false;
    }
    // From here on the grid counts as stored and later typing is compared with it; after an error
    // the old copy stays.
    m_storedGrid = m_g;
    m_typed = false;
    return true;
}

// Without typing the answer is no, even if carrying winners has changed the grid.
bool TPokal_Ergebnisse::typedDiffersFromStored()
{
    if (!m_typed)
        return false;
    // The typing into the grid as leaving its row takes it; a value typed back equals the stored.
    if (m_roundMatches > 0)
        EingabenPruefen();
    return m_g != m_storedGrid;
}

// Gives the first goal field of the row whose text is not allowed, or null when all six are. The
// kind of field matters, because the home result also takes codes that the away and partial fields
// do not.
QLineEdit* TPokal_Ergebnisse::refusedGoalField(int row) const
{
    if (row < 1 || row > int(m_rows.size()))
        return nullptr;
    const Row& r = m_rows[size_t(row - 1)];
    if (!CupGoalTextAllowed(r.goalsHome->text(), CupGoalField::FinalHome))
        return r.goalsHome;
    if (!CupGoalTextAllowed(r.goalsAway->text(), CupGoalField::FinalAway))
        return r.goalsAway;
    for (QLineEdit* f : {r.h90, r.a90, r.hHz, r.aHz})
        if (!CupGoalTextAllowed(f->text(), CupGoalField::Partial))
            return f;
    return nullptr;
}

// Returns true when the text may stand. Otherwise it brings the focus back, says which field of
// which match is meant and what it takes, and leaves the text for correction.
bool TPokal_Ergebnisse::goalFieldLeft(QLineEdit* field)
{
    const int row = rowOf(field);
    if (row == 0 || !field)
        return true;
    const Row& r = m_rows[size_t(row - 1)];
    const CupGoalField kind = field == r.goalsHome   ? CupGoalField::FinalHome
                              : field == r.goalsAway ? CupGoalField::FinalAway
                                                     : CupGoalField::Partial;
    if (CupGoalTextAllowed(field->text(), kind))
        return true;
    // The value stays as typed and the focus goes back to it.
    field->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
    const char* caption = field == r.goalsHome ? "Endergebnis Heim"
                          : field == r.goalsAway ? "Endergebnis Gast"
                          : field == r.h90      ? "90 Minuten Heim"
                          : field == r.a90      ? "90 Minuten Gast"
                          : field == r.hHz      ? "Halbzeit Heim"
                                                : "Halbzeit Gast";
    const QString takes = kind == CupGoalField::FinalHome
                              ? QStringLiteral("Geben Sie bis zu drei Ziffern ein, \"X\" für eine X:0-Wertung oder \"A\", \"B\", \"V\" "
                                               "für ausgefallen, abgebrochen, verlegt, oder lassen Sie das Feld leer.")
                          : kind == CupGoalField::FinalAway
                              ? QStringLiteral("Geben Sie bis zu drei Ziffern oder \"X\" für eine 0:X-Wertung ein oder lassen Sie das Feld leer.")
                              : QStringLiteral("Geben Sie bis zu drei Ziffern ein oder lassen Sie das Feld leer.");
    dialogs().error(QStringLiteral("\"%1\" ist im Feld \"%2\" bei Spiel Nr. %3 kein gültiges Ergebnis.\n\n%4")
                        .arg(field->text(), QString::fromUtf8(caption), r.nr->text(), takes),
                    QStringLiteral("Ungültiges Ergebnis"));
    return false;
}

// The gate in front of commands, round changes and closing: it stops at the first refused field,
// so one message appears at a time. A row out of sight is scrolled to first, so the message refers
// to something visible.
bool TPokal_Ergebnisse::goalFieldsAccepted()
{
    // Only rows made can hold a typed value.
    for (int row = 1; row <= m_ready; ++row)
        if (QLineEdit* f = refusedGoalField(row)) {
            const int top = (row - 1) * RowPitch;
            if (top < scrollPosition() || top + RowPitch > scrollPosition() + VisibleRows * RowPitch)
                scrollTo(top);
            goalFieldLeft(f);
            return false;
        }
    return true;
}

// Stores before the editor opens and reloads afterwards, since both windows work on the same
// matches; if storing fails the editor is not opened.
void TPokal_Ergebnisse::btnPlanenClick()
{
    if (!goalFieldsAccepted())
        return;
    EingabenPruefen();
    if (!ErgebnisseSpeichern())
        return;
    const WindowFactory& make = windowOpeners().TPokalBearbStart;
    if (!make)
        return;
    showModal(make(this), this);
    GlobalContext& g = Global();
    if (g.CurrentPlanID != m_planId) {
        // The editor's print loaded another plan: everything was stored before it opened, and this
        // window's grid belongs to the cup left behind.
        g.SwitchToLeagueEditor = false;
        // Makes done() skip its checks and its store, which would otherwise work on the grid of
        // the cup left behind.
        m_closed = true;
        reject();
        return;
    }
    try {
        SpieleLaden();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    RundeAnzeigen();
    // Copied after the display, so what RundeAnzeigen carried or completed is not taken for typing
    // at the close.
    m_storedGrid = m_g;
    m_typed = false;
}

// Opens the report for the marked row, which must show something in at least one of its final goal
// fields. The current values are checked and handed to the store before that.
void TPokal_Ergebnisse::btnSpielberichtClick()
{
    if (!goalFieldsAccepted())
        return;
    EingabenPruefen();
    ErgebnisseSpeichern();
    if (m_marked == 0) {
        dialogs().information(QStringLiteral("Markieren Sie ein Spiel!"));
        return;
    }
    const Row& r = m_rows[size_t(m_marked - 1)];
    if (r.goalsHome->text().isEmpty() && r.goalsAway->text().isEmpty()) {
        dialogs().information(QStringLiteral("Für dieses Spiel wurde noch kein Ergebnis erfaßt.\n\nDer Spielbericht kann nicht aufgerufen werden."));
        return;
    }
    GlobalContext& g = Global();
    // The report window gets its match through these globals, so they are set before it is made.
    g.ReportForMatch = true;
    g.PassedPlanID = g.CurrentPlanID;
    g.PassedMatchNo = r.nr->text().toInt();
    if (const WindowFactory& make = windowOpeners().TBerichtStart)
        showModal(make(this), this);
}

void TPokal_Ergebnisse::closePrintPanel()
{
    // The keys go on where the panel was opened, also when the print's preview has them now.
    const bool had = PnlDruck->isAncestorOf(focusWidget());
    PnlDruck->hide();
    if (had)
        btnDruck->setFocus(Qt::OtherFocusReason);
}

// The work before printing sits in a function that runReport is given; its false stands for a
// refusal whose message has already been shown. The order inside matters: fields into the grid,
// winners carried, results stored, then the print rows filled from that grid.
void TPokal_Ergebnisse::btnDruckenClick()
{
    if (!goalFieldsAccepted())
        return;
    // The save and the print rows run under the print's progress, which starts with the click.
    auto prepare = [this] {
        WaitCursor wait;
        try {
            db::dropScratchTable(Global().TempFilesDir, QStringLiteral("Temp"));
        } catch (const db::DbError&) {
            // replaced by the fill below
        }
        if (m_aktZeile > 0)
            SiegerFaerben(m_aktZeile);
        // The editors into G and every winner carried; the round shown stays.
        EingabenPruefen();
        SiegerUebertragen();
        if (!ErgebnisseSpeichern())
            return false;
        report::tellPrintPreparing();
        try {
            // The combo indexes start at 0 and the rounds at 1; buildPrintPanel keeps the second
            // from lying before the first.
            FillCupResultsPrint(m_g, m_rounds, cmbRundeVon->currentIndex() + 1, cmbRundeBis->currentIndex() + 1,
                                chkDruckGeprueft->isChecked());
        } catch (const db::DbError& e) {
            dialogs().error(e.message());
            return false;
        }
        // Tested after the rows are filled and before the print starts, so a missing template is
        // named in plain words.
        if (!QFileInfo::exists(report::reportFile(CupResultsTemplate()))) {
            dialogs().error(QStringLiteral("Die Berichtdatei 'VNX_PErgebnisse.RPT' wurde nicht gefunden !"),
                            QStringLiteral("Pokal-Ergebnisse drucken"));
            return false;
        }
        return true;
    };
    try {
        // Printed, the panel gives the rows back; after a refusal it stays for another try.
        if (runReport(CupResultsPrintRequest(m_planId), this, prepare))
            closePrintPanel();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

// The one way out for the buttons, Escape and the window's close. Unless the typing was dropped,
// undecided results are settled first and then the grid is stored, since settling decides what the
// grid holds.
void TPokal_Ergebnisse::done(int result)
{
    // A refused value is never dropped in silence: the window stays open on it. Escape answered
    // "Nein" drops the typing: nothing is stored.
    if (!m_closed && !m_dropOnClose && !goalFieldsAccepted())
        return;
    if (!m_closed) {
        // Set before the questions and the store, so focus changes they cause are ignored by
        // eventFilter and a repeated call does not store again.
        m_closed = true;
        if (!m_dropOnClose) {
            settleUndecidedRows();
            ErgebnisseSpeichern();
        }
        try {
            db::dropScratchTable(Global().TempFilesDir, QStringLiteral("Temp"));
        } catch (const db::DbError&) {
            // a scratch table left behind is dropped at the next opening
        }
    }
    // The dialog object can outlive its closing, and the timer would go on making rows for a
    // hidden window.
    m_rowFill->stop();
    QDialog::done(result);
}

} // namespace vnx::ui
