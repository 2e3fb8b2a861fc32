/*
 * Shows a club's players against the match days of a plan as a coloured grid, where a click marks
 * a player for a match report or takes him out of it. The choice runs downwards: seasonStep calls
 * divisionStep, which calls clubStep, which loads m_matrix and ends with the open bans in
 * SperrenAnzeigen. GClick changes cell states in m_matrix; new marks wait there for
 * btnSpeichernClick, while removing a stored player is written at once. A new choice by the user
 * first stores the waiting marks under the plan, club and season still held in the members.
 */
#include "reports/ui/TBerichtAuswahl.h"
#include "reports/ui/Guarded.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "plans/edit/FixtureEditor.h"
#include "platform/Dialogs.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/db/Database.h"
#include "platform/ui/Commands.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/TStringAlignGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/MatchReport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <set>

namespace vnx::ui {

namespace {

// Columns 0 to 2 hold the name, the pass number and a hidden second copy of the pass number. Match
// day d stands in column kFirstDayCol + d - 1, so day 1 is column 3 and day 5 is column 7; GClick
// turns this round.
constexpr int kFirstDayCol = 3;

// A plain label leaves its background to the parent, so the Window colour shows only with
// autoFillBackground set. SperrenAnzeigen uses this to signal open bans and goes back to the
// caption colours when there are none.
void setLabelColours(QLabel* l, const QColor& back, const QColor& text)
{
    QPalette p = l->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, text);
    l->setPalette(p);
    l->setAutoFillBackground(true);
}

TStringAlignGrid* makeList(QWidget* parent, const char* name, const QStringList& heads)
{
    auto* g = new TStringAlignGrid(parent);
    g->setObjectName(QLatin1String(name));
    SetUpPickList(g, heads);
    return g;
}

} // namespace

TBerichtAuswahl::TBerichtAuswahl(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TBerichtAuswahl"));
    setWindowTitle(QStringLiteral("Spieler für Bericht auswählen"));
    setProperty("helpContext", 410);
    resize(1000, 640);

    cmbSpielzeit = new QComboBox(this);
    cmbSpielzeit->setObjectName(QStringLiteral("cmbSpielzeit"));
    cmbStaffel = new QComboBox(this);
    cmbStaffel->setObjectName(QStringLiteral("cmbStaffel"));
    cmbStaffel->setMaxVisibleItems(16);
    cmbStaffel->setMinimumContentsLength(24);
    cmbVereine = new QComboBox(this);
    cmbVereine->setObjectName(QStringLiteral("cmbVereine"));
    cmbVereine->setMinimumContentsLength(24);
    auto* choose = new QHBoxLayout;
    choose->addWidget(new QLabel(QStringLiteral("Spielzeit"), this));
    choose->addWidget(cmbSpielzeit);
    choose->addWidget(new QLabel(QStringLiteral("Staffel"), this));
    choose->addWidget(cmbStaffel);
    choose->addWidget(new QLabel(QStringLiteral("Verein"), this));
    choose->addWidget(cmbVereine);
    choose->addStretch();

    auto* fields = new QHBoxLayout;
    const auto field = [&](const char* name, const QString& caption) {
        fields->addWidget(new QLabel(caption, this));
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        // Keeps QLabel from reading characters such as < in a club name as markup.
        l->setTextFormat(Qt::PlainText);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 12);
        fields->addWidget(l);
        return l;
    };
    SpNrLabel = field("SpNrLabel", QStringLiteral("Spiel-Nr."));
    DatumLabel = field("DatumLabel", QStringLiteral("Datum"));
    HeimLabel = field("HeimLabel", QStringLiteral("Heim"));
    GastLabel = field("GastLabel", QStringLiteral("Gast"));
    ErgLabel = field("ErgLabel", QStringLiteral("Ergebnis"));
    HeimLabel->setMinimumWidth(160);
    GastLabel->setMinimumWidth(160);
    fields->addStretch();

    G = new TStringAlignGrid(this);
    G->setObjectName(QStringLiteral("G"));
    G->setColumnCount(kFirstDayCol);
    G->setRowCount(2);
    G->setFixedRows(1);
    G->setFixedCols(kFirstDayCol);
    G->setCell(0, 0, QStringLiteral("Spieler"));
    G->setCell(1, 0, QStringLiteral("Passnr."));
    G->setColumnHidden(2, true);
    G->setColumnWidth(0, 180);
    G->setColumnWidth(1, 80);
    G->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A selection would hide the colour of the cell clicked.
    G->setSelectionMode(QAbstractItemView::NoSelection);
    G->verticalHeader()->hide();
    G->horizontalHeader()->hide();
    G->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);

    auto* right = new QVBoxLayout;
    lblSperren = new QLabel(QStringLiteral("S p e r r e n"), this);
    lblSperren->setObjectName(QStringLiteral("lblSperren"));
    lblSperren->setAlignment(Qt::AlignCenter);
    // The pass number and uNummer go into the two hidden columns; SperrenAnzeigen fills all six by
    // position.
    LstGesperrteSpieler = makeList(this, "LstGesperrteSpieler",
                                   {{}, {}, QStringLiteral("Spieler"), QStringLiteral("von"), QStringLiteral("bis"), QStringLiteral("noch gesperrt")});
    LstGesperrteSpieler->setColumnHidden(0, true);
    LstGesperrteSpieler->setColumnHidden(1, true);
    LstGesperrteSpieler->setColumnWidth(2, 110);
    LstGesperrteSpieler->horizontalHeader()->setStretchLastSection(true);
    const int date = LstGesperrteSpieler->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 10;
    LstGesperrteSpieler->setColumnWidth(3, date);
    LstGesperrteSpieler->setColumnWidth(4, date);
    lblGelb = new QLabel(QStringLiteral("G e l b s p e r r e n"), this);
    lblGelb->setObjectName(QStringLiteral("lblGelb"));
    lblGelb->setAlignment(Qt::AlignCenter);
    LstGelb = makeList(this, "LstGelb", {QStringLiteral("Spieler"), QStringLiteral("Verein"), {}, {}});
    LstGelb->setColumnHidden(2, true);
    LstGelb->setColumnHidden(3, true);
    LstGelb->setColumnWidth(0, 150);
    LstGelb->horizontalHeader()->setStretchLastSection(true);
    for (QLabel* l : {lblSperren, lblGelb})
        ApplyCaptionColorsToLabel(l);
    right->addWidget(lblSperren);
    right->addWidget(LstGesperrteSpieler, 1);
    right->addWidget(lblGelb);
    right->addWidget(LstGelb, 1);

    auto* bar = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    QPushButton* speichern = button("btnSpeichern", QStringLiteral("speichern"));
    QPushButton* hilfe = button("btnHilfe", QStringLiteral("Hilfe"));
    bar->addStretch();
    QPushButton* ende = button("btnEnde", QStringLiteral("beenden"));
    nameCommand(ende, Command::Ends);

    auto* middle = new QHBoxLayout;
    middle->addWidget(G, 3);
    middle->addLayout(right, 2);
    auto* main = new QVBoxLayout(this);
    main->addLayout(choose);
    main->addLayout(fields);
    main->addLayout(middle, 1);
    main->addLayout(bar);

    // activated comes when the user picks an entry, not from setCurrentIndex, so the steps call
    // each other themselves. The store must come first: the box already shows the new entry, but
    // m_season, m_plan, m_slot and m_matrix still belong to the old one, and the marks are stored
    // under them.
    connect(cmbSpielzeit, &QComboBox::activated, this, [this] {
        btnSpeichernClick();
        seasonStep();
    });
    connect(cmbStaffel, &QComboBox::activated, this, [this] {
        btnSpeichernClick();
        divisionStep();
    });
    connect(cmbVereine, &QComboBox::activated, this, [this] {
        btnSpeichernClick();
        clubStep();
    });
    // A cell is marked by a click, or by Space on the current one.
    actOnRows(G, {.click = [this](int row, int col) { GClick(col, row); }});
    connect(speichern, &QPushButton::clicked, this, [this] { btnSpeichernClick(); });
    connect(hilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(410); });
    connect(ende, &QPushButton::clicked, this, &QDialog::reject);
    // Closing stores the marks set since the last store.
    askBeforeClosingStores(this, {[this] {
                                      if (!clubShown())
                                          return false;
                                      for (const auto& row : m_matrix.cells)
                                          for (const reports::MatrixCell& c : row)
                                              if (reports::IsNewMark(c.state))
                                                  return true;
                                      return false;
                                  },
                                  [this] { m_closing = true; }, {}});

    // FormCreate: the seasons newest first, the newest chosen.
    guarded([&] { cmbSpielzeit->addItems(plans::ChooserSeasons()); });
    cmbSpielzeit->setEnabled(cmbSpielzeit->count() > 0);
    if (cmbSpielzeit->count() > 0) {
        cmbSpielzeit->setCurrentIndex(0);
        seasonStep();
    }
}

void TBerichtAuswahl::seasonStep()
{
    WaitCursor wait;
    m_season = cmbSpielzeit->currentText();
    cmbStaffel->clear();
    guarded([&] {
        for (const reports::SeasonPlan& p : reports::PlansOfSeason(m_season))
            cmbStaffel->addItem(p.name, p.id);
    });
    cmbStaffel->setEnabled(cmbStaffel->count() > 0);
    if (cmbStaffel->count() == 0) {
        m_plan = 0;
        m_clubs.clear();
        cmbVereine->clear();
        cmbVereine->setEnabled(false);
        m_slot = 0;
        m_stamm = QStringLiteral("0");
        clubStep();
        return;
    }
    // The current plan is preselected when it belongs to this season; otherwise findData gives -1
    // and the first entry is taken.
    const int current = cmbStaffel->findData(Global().CurrentPlanID);
    cmbStaffel->setCurrentIndex(current >= 0 ? current : 0);
    divisionStep();
}

void TBerichtAuswahl::divisionStep()
{
    WaitCursor wait;
    m_plan = cmbStaffel->currentData().toInt();
    // Stays 0 when the read fails, and the grid then gets no match day columns.
    int lastDay = 0;
    m_clubs.clear();
    guarded([&] {
        m_clubs = reports::MatrixClubs(m_plan);
        lastDay = reports::LastPlayedMatchday(m_plan);
    });
    // The club list by name.
    std::vector<const reports::MatrixClub*> byName;
    for (const reports::MatrixClub& c : m_clubs)
        if (c.staffNr > 0)
            byName.push_back(&c);
    // clubStep uses a club's staffNr as its index in m_clubs, so m_clubs must keep its order and
    // only pointers to its entries are sorted. They hold as long as m_clubs is left unchanged,
    // which is the case to the end of this method.
    std::stable_sort(byName.begin(), byName.end(), [](const auto* a, const auto* b) { return QString::localeAwareCompare(a->name, b->name) < 0; });
    cmbVereine->clear();
    for (const reports::MatrixClub* c : byName)
        cmbVereine->addItem(c->name, c->staffNr);
    cmbVereine->setEnabled(cmbVereine->count() > 0);
    const int chosen = cmbVereine->findData(Global().SelectedClubStaffNr);
    cmbVereine->setCurrentIndex(chosen >= 0 ? chosen : 0);

    // The columns: match days up to the last with a result.
    G->setColumnCount(kFirstDayCol + lastDay);
    for (int d = 1; d <= lastDay; ++d) {
        G->setCell(kFirstDayCol + d - 1, 0, QString::number(d));
        G->setColumnWidth(kFirstDayCol + d - 1, std::max(18, G->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 6));
        G->setColAlignment(kFirstDayCol + d - 1, Qt::AlignCenter);
    }
    // Set before clubStep, which builds the rows for this many days and carries the number over
    // when it resets m_matrix.
    m_matrix.days = lastDay;
    clubStep();
}

// Reloads what depends on the club. Marks in m_matrix that are still new are lost here, so the
// handlers of the three boxes store before they start a step.
void TBerichtAuswahl::clubStep()
{
    WaitCursor wait;
    m_slot = cmbVereine->count() > 0 ? cmbVereine->currentData().toInt() : 0;
    // Slot 4 picks m_clubs[4]. No club, or a slot past the end, gives "0", on which
    // SperrenAnzeigen reads no bans.
    m_stamm = m_slot > 0 && m_slot < int(m_clubs.size()) ? m_clubs[size_t(m_slot)].stammNr : QStringLiteral("0");
    showMatch(nullptr);
    const int days = m_matrix.days;
    SetRedraw(G, true);
    ClearAlignGrid(G);
    // The grid keeps cell colours and hints: the row left is white again.
    for (int col = 0; col < G->columnCount(); ++col) {
        G->setCellColor(col, 1, QColor());
        G->setCellHint(col, 1, QString());
    }
    m_matrix = {};
    m_matrix.days = days;
    if (m_plan > 0 && m_slot > 0)
        guarded([&] { m_matrix = reports::LoadPlayerMatrix(m_plan, m_slot, m_clubs, days); });
    // Row 0 keeps the headings and player r goes into row r + 1, so 14 players need 15 rows.
    // Without players one blank row stays below the headings.
    G->setRowCount(std::max<int>(2, int(m_matrix.players.size()) + 1));
    for (int d = 1; d <= m_matrix.days; ++d)
        G->setCellHint(kFirstDayCol + d - 1, 0, m_matrix.spielNr[size_t(d - 1)] > 0 ? QString::number(m_matrix.spielNr[size_t(d - 1)]) : QString());
    for (int r = 0; r < int(m_matrix.players.size()); ++r) {
        G->setCell(0, r + 1, m_matrix.players[size_t(r)].name);
        G->setCell(1, r + 1, m_matrix.players[size_t(r)].pass);
        G->setCell(2, r + 1, m_matrix.players[size_t(r)].pass);
        for (int d = 1; d <= m_matrix.days; ++d)
            showCell(r, d);
    }
    SetRedraw(G, false);
    SperrenAnzeigen();
}

// The one place where a cell's state becomes its colour: after a change in m_matrix the grid looks
// as before until this is called. player counts from 0 and day from 1, so cells[2][4] is the third
// player on match day 5, shown in row 3, column 7.
void TBerichtAuswahl::showCell(int player, int day)
{
    const reports::MatrixCell& c = m_matrix.cells[size_t(player)][size_t(day - 1)];
    const int col = kFirstDayCol + day - 1;
    G->setCellColor(col, player + 1, QColor::fromRgb(reports::CellRgb(c.state)));
    G->setCellHint(col, player + 1, c.hint);
}

// Null empties all five labels, as on a change of club or when a new mark is taken back.
void TBerichtAuswahl::showMatch(const reports::MatrixMatch* m)
{
    SpNrLabel->setText(m ? QString::number(m->anzeige) : QString());
    DatumLabel->setText(m && m->date.isValid() ? m->date.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    HeimLabel->setText(m ? m->home : QString());
    GastLabel->setText(m ? m->away : QString());
    ErgLabel->setText(m ? m->result : QString());
}

// Besides filling the two lists this sets m_judgments and m_yellow, which GClick passes to
// MarkChecks. A mark is tested against what is listed here, so a change of club has to come
// through this method.
void TBerichtAuswahl::SperrenAnzeigen()
{
    SetRedraw(LstGesperrteSpieler, true);
    SetRedraw(LstGelb, true);
    ClearAlignGrid(LstGesperrteSpieler);
    ClearAlignGrid(LstGelb);
    m_judgments.clear();
    m_yellow.clear();
    const bool yellowCheck = Global().YellowBanCheck;
    // Yellow bans are read only with YellowBanCheck set; otherwise m_yellow stays empty, and the
    // list, its caption and the checks in GClick find none. They are read second, so a failure
    // there keeps the judgments already read.
    if (m_stamm != QLatin1String("0"))
        guarded([&] {
            m_judgments = reports::OpenJudgments(m_stamm);
            if (yellowCheck)
                m_yellow = reports::OpenYellowBans(m_stamm);
        });
    const auto dateText = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); };
    LstGesperrteSpieler->setRowCount(std::max<int>(2, int(m_judgments.size()) + 1));
    for (int i = 0; i < int(m_judgments.size()); ++i) {
        const reports::JudgmentRow& j = m_judgments[size_t(i)];
        const QStringList cells{j.pass, j.uNummer, j.spielerName, dateText(j.von), dateText(j.bis), QString::number(j.noch) + QStringLiteral(" Spiele")};
        for (int c = 0; c < cells.size(); ++c)
            LstGesperrteSpieler->setCell(c, i + 1, cells[c]);
    }
    // Open judgments turn the caption white on red and select the first entry, in row 1; yellow
    // bans only colour their caption.
    if (m_judgments.empty())
        ApplyCaptionColorsToLabel(lblSperren);
    else {
        setLabelColours(lblSperren, Qt::red, Qt::white);
        LstGesperrteSpieler->selectRow(1);
    }
    LstGelb->setRowCount(std::max<int>(2, int(m_yellow.size()) + 1));
    for (int i = 0; i < int(m_yellow.size()); ++i) {
        const reports::YellowBanRow& y = m_yellow[size_t(i)];
        const QStringList cells{y.spielerName, y.verein, QString::number(y.lfdNr), y.pass};
        for (int c = 0; c < cells.size(); ++c)
            LstGelb->setCell(c, i + 1, cells[c]);
    }
    if (m_yellow.empty())
        ApplyCaptionColorsToLabel(lblGelb);
    else
        setLabelColours(lblGelb, Qt::yellow, Qt::black);
    SetRedraw(LstGesperrteSpieler, false);
    SetRedraw(LstGelb, false);
}

// Acts by the state of the cell: grey is left alone, white becomes a new mark, blue is deleted
// from the report and turns white, and the remaining states are new marks that turn white again.
// The arguments are column, then row, the reverse of the grid's click callback.
void TBerichtAuswahl::GClick(int col, int row)
{
    // Row 2, column 5 is player 1 on day 3. The headings, the fixed columns and the blank row of
    // an empty list fall outside the range and are ignored.
    const int player = row - 1, day = col - kFirstDayCol + 1;
    if (player < 0 || player >= int(m_matrix.players.size()) || day < 1 || day > m_matrix.days)
        return;
    reports::MatrixCell& c = m_matrix.cells[size_t(player)][size_t(day - 1)];
    const int spielNr = m_matrix.spielNr[size_t(day - 1)];
    const reports::MatrixPlayer& p = m_matrix.players[size_t(player)];
    switch (c.state) {
    case reports::CellState::Grey: return;
    case reports::CellState::White: {
        std::optional<reports::MatrixMatch> match;
        std::vector<reports::MarkQuestion> questions;
        guarded([&] {
            match = reports::MatrixMatchOf(m_plan, spielNr, m_clubs);
            if (match)
                questions = reports::MarkChecks(m_plan, *match, p, m_judgments, m_yellow);
        });
        if (!match)
            return;
        showMatch(&*match);
        bool suspended = false, yellow = false, notEligible = false;
        // Each question needs a Yes; another answer returns before the state is touched, so the
        // cell stays white. The kinds confirmed decide the colour. SameDay sets no flag: confirmed
        // alone, it gives the same colour as a mark without questions.
        for (const reports::MarkQuestion& q : questions) {
            const MsgKind kind = q.kind == reports::MarkQuestion::SameDay ? MsgKind::Error : MsgKind::Question;
            if (dialogs().show(kind, q.text, Buttons::YesNo, Answer::No, q.title) != Answer::Yes)
                return;
            suspended |= q.kind == reports::MarkQuestion::Suspended;
            yellow |= q.kind == reports::MarkQuestion::YellowBan;
            notEligible |= q.kind == reports::MarkQuestion::NotEligible;
        }
        c.state = reports::MarkColour(suspended, yellow, notEligible);
        // Kept beside the colour because the store hands on both.
        c.notEligible = notEligible;
        break;
    }
    case reports::CellState::Blue: {
        const QString text = QStringLiteral("Soll der Datensatz\n\n") + c.hint + QStringLiteral("\n\naus dem Spielbericht gelöscht werden ?");
        if (!dialogs().question(text, false, QStringLiteral("Spieler aus Spielbericht löschen")))
            return;
        reports::MatchShown m;
        m.planId = m_plan;
        m.spielNr = spielNr;
        m.slot = m_slot;
        // Turns true only once DeletePlayers has returned, so the cell stays blue after an
        // exception.
        bool deleted = false;
        guarded([&] {
            reports::DeletePlayers(m, {p.pass});
            deleted = true;
        });
        if (!deleted)
            return;
        c.state = reports::CellState::White;
        break;
    }
    default: // a new mark goes back
        // The mark existed only in m_matrix, so nothing has to be deleted and no question is
        // asked.
        c.state = reports::CellState::White;
        c.notEligible = false;
        showMatch(nullptr);
        break;
    }
    showCell(player, day);
}

// Collects the new marks and stores them in one call. Without a new mark it returns before any
// store, so the handlers can call it ahead of every step.
void TBerichtAuswahl::btnSpeichernClick()
{
    if (!clubShown())
        return;
    std::vector<reports::NewMark> marks;
    // where[i] is the cell of marks[i], and stored[i] is read as the result for the same mark, so
    // both lists must grow together.
    std::vector<std::pair<int, int>> where;
    for (int r = 0; r < int(m_matrix.players.size()); ++r)
        for (int d = 1; d <= m_matrix.days; ++d) {
            const reports::MatrixCell& c = m_matrix.cells[size_t(r)][size_t(d - 1)];
            if (!reports::IsNewMark(c.state))
                continue;
            marks.push_back({m_matrix.spielNr[size_t(d - 1)], m_matrix.players[size_t(r)].pass, c.state, c.notEligible});
            where.emplace_back(r, d);
        }
    if (marks.empty())
        return;
    std::vector<int> full;
    std::vector<bool> stored;
    guarded([&] { full = reports::StoreMarks(m_plan, m_slot, m_stamm, m_season, marks, &stored); });
    // Runs over stored and not over marks: if the call fails before filling it, no cell turns
    // blue. A mark not stored keeps its state and is sent again by the next store while this club
    // is shown.
    for (size_t i = 0; i < stored.size(); ++i)
        if (stored[i]) {
            m_matrix.cells[size_t(where[i].first)][size_t(where[i].second - 1)].state = reports::CellState::Blue;
            showCell(where[i].first, where[i].second);
        }
    // Several marks can name the same match: 12, 7, 12 gives two messages, first for 7 and then
    // for 12.
    for (const int anzeige : std::set<int>(full.begin(), full.end()))
        dialogs().error(QStringLiteral("Im Spielbericht von Spiel Nr. %1 sind für diesen Verein bereits 18 Spieler erfasst.").arg(anzeige));
}

// m_closing serves twice: it keeps the store from running again if done is called a second time,
// and the close question sets it beforehand when the marks are to be dropped.
void TBerichtAuswahl::done(int r)
{
    if (!m_closing) {
        m_closing = true;
        btnSpeichernClick();
    }
    QDialog::done(r);
}

} // namespace vnx::ui
