// The cup results window on a twelve-club cup through its controls: typing results with the key
// rules, winners carried by the round buttons (not by the round list), the column switches, the
// match report's hand-over, the cup editor returning on another plan, closing, the print and a
// damaged cup.
#include "common/Controls.h"
#include "common/Looks.h"
#include "common/PdfText.h"
#include "common/ProgramFolder.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "core/ui/SkinData.h"
#include "core/ui/TqelEdit.h"
#include "core/ui/WindowOpeners.h"
#include "cup/CupResults.h"
#include "cup/ui/TPokal_Ergebnisse.h"
#include "plans/create/CupRounds.h"
#include "platform/db/Database.h"
#include "platform/ui/Modal.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include "platform/ui/MoneyField.h"
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyleOptionFrame>

namespace vnx::test {

using namespace vnx::cup;
using ui::TPokal_Ergebnisse;

class CupResultsWindowTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ui::setModalRunner([](QDialog*) { return 0; });
        m_cup = storeCup(QStringLiteral("Kreispokal"), 12);
        // Round 1: 1-2, 3-4, 5-6, 7-8; round 2: match 5 waits for match 1's winner against club 9,
        // match 6 for the winners of 2 and 3.
        for (int nr = 1; nr <= 4; ++nr)
            pair(nr, 2 * nr - 1, 2 * nr);
        db::exec(divisionDb(), "UPDATE Spielplan SET Verein2 = 9, Verein2Stamm = '109', PokalHeim = 1 WHERE PlanID = ? AND SpielNr = 5",
                 {m_cup});
        db::exec(divisionDb(), "UPDATE Spielplan SET PokalHeim = 2, PokalAusw = 3 WHERE PlanID = ? AND SpielNr = 6", {m_cup});
        LoadPlan(m_cup);
    }
    void TearDown() override
    {
        ui::windowOpeners().TBerichtStart = nullptr;
        ui::windowOpeners().TPokalBearbStart = nullptr;
        ui::setModalRunner({});
        ProgramFolderTest::TearDown();
    }
    int storeCup(const QString& name, int clubs)
    {
        create::CupSaveInput in;
        in.header.name = name;
        in.header.season = "2026/2027";
        in.header.code = "0007";
        in.rounds = create::StandardCupLayout(clubs);
        for (int k = 1; k <= clubs; ++k)
            in.participants.push_back({QString::number(100 + k), QStringLiteral("Verein %1").arg(QChar('A' + k - 1)), "0"});
        for (const create::CupRound& r : in.rounds)
            in.dates.push_back({r.name, {}, {}});
        return create::StoreCup(in);
    }
    void pair(int nr, int v1, int v2)
    {
        db::exec(divisionDb(), "UPDATE Spielplan SET Verein1 = ?, Verein2 = ?, Verein1Stamm = ?, Verein2Stamm = ? WHERE PlanID = ? AND SpielNr = ?",
                 {v1, v2, QString::number(100 + v1), QString::number(100 + v2), m_cup, nr});
    }
    QVariant stored(const char* field, int nr)
    {
        return db::scalar(divisionDb(), QStringLiteral("SELECT \"%1\" FROM Spielplan WHERE PlanID = ? AND SpielNr = ?").arg(QLatin1String(field)),
                          {m_cup, nr});
    }
    std::unique_ptr<TPokal_Ergebnisse> open()
    {
        auto w = std::make_unique<TPokal_Ergebnisse>();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    template <class T = TqelEdit>
    static T* field(QWidget* w, const char* base, int row)
    {
        return w->findChild<T*>(QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(row));
    }
    // Types into a row field as the user would; each key passes the window's rules.
    static void type(QWidget* w, const char* base, int row, const QString& keys)
    {
        QLineEdit* e = field<QLineEdit>(w, base, row);
        ASSERT_TRUE(e) << base << row;
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, keys);
    }
    static QString text(QWidget* w, const char* base, int row)
    {
        if (auto* l = field<QLabel>(w, base, row))
            return l->text();
        return field<QLineEdit>(w, base, row)->text();
    }
    static void button(QWidget* w, const char* name) { child<QPushButton>(w, name)->click(); }
    int m_cup = 0;
};

TEST_F(CupResultsWindowTest, OpeningShowsRoundOneAndWaitingRowsAreLocked)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "VORNIX 4 PLUS - Ergebnisse - Pokalrunde");
    EXPECT_EQ(w->AktRunde(), 1);
    EXPECT_EQ(w->MaxZeilen(), 4);
    EXPECT_EQ(text(w.get(), "pnlSpielNr", 1), "1");
    EXPECT_EQ(text(w.get(), "pnlHeim", 1), "Verein A");
    EXPECT_EQ(QApplication::focusWidget(), field(w.get(), "edToreHeim", 1)); // typing starts in the first row
    EXPECT_EQ(child<QLabel>(w.get(), "StaffelPanel1")->text(), "Kreispokal - 1. Pokalrunde");
    EXPECT_EQ(child<QLabel>(w.get(), "Label7")->text(), "Freilos oder noch im Wettbewerb: Verein I, Verein J, Verein K, Verein L");
    EXPECT_FALSE(child<QScrollBar>(w.get(), "ScrollBar1")->isVisible());
    button(w.get(), "btnRundeVor");
    EXPECT_EQ(text(w.get(), "pnlHeim", 1), "Sieger Spiel 1");
    EXPECT_FALSE(field(w.get(), "edToreHeim", 1)->isEnabled());
    EXPECT_TRUE(field(w.get(), "edZuschauer", 1)->isEnabled()); // silver, but attendance stays open
    EXPECT_EQ(text(w.get(), "pnlAusw", 2), "Sieger Spiel 3");
}

TEST_F(CupResultsWindowTest, KeyRulesActOnTheFinalResult)
{
    auto w = open();
    QWidget* W = w.get();
    // X in a 90-minute field: X:0.
    type(W, "ed90Heim", 1, "x");
    EXPECT_EQ(text(W, "edToreHeim", 1), "X");
    EXPECT_EQ(text(W, "edToreAusw", 1), "0");
    // X in the away goals: 0:X; A anywhere: cancelled and the rest of the row emptied.
    type(W, "edToreHeim", 2, "2");
    type(W, "edToreAusw", 2, "1");
    type(W, "edZusatz", 2, "e");
    EXPECT_EQ(text(W, "edZusatz", 2), "n.E.");
    type(W, "edToreAusw", 2, "x");
    EXPECT_EQ(text(W, "edToreHeim", 2), "0");
    EXPECT_EQ(text(W, "edToreAusw", 2), "X");
    type(W, "edHzAusw", 3, "a");
    EXPECT_EQ(text(W, "edToreHeim", 3), "ausg.");
    // Letters never reach a goal, addition or attendance field; goals take three digits.
    type(W, "edToreHeim", 4, "1q2345");
    EXPECT_EQ(text(W, "edToreHeim", 4), "123");
    type(W, "edZusatz", 4, "q");
    EXPECT_EQ(text(W, "edZusatz", 4), "");
    type(W, "edZuschauer", 4, "12ab3");
    EXPECT_EQ(text(W, "edZuschauer", 4), "123");
    // Leaving row 4 for row 1 takes the rows into G: row 4's one-sided result goes.
    type(W, "edToreHeim", 1, "3");
    EXPECT_EQ(text(W, "edToreHeim", 4), "");
    const ResultGrid& g = w->G();
    EXPECT_EQ(g[1][RToreA], "X");
    EXPECT_EQ(g[1][RSieger], "A");
    EXPECT_EQ(g[1][RZusatz], "n.E.");
    EXPECT_EQ(g[2][RToreH], "ausg.");
    EXPECT_EQ(g[3][RZuschauer], "123");
}

// Tab and Enter run through the rows and wrap from the last one to the first, Shift+Tab the same
// way back; Ctrl+Tab leaves the rows for the control after them (the byes, then the round panel,
// the column switches and the tool bar), Ctrl+Shift+Tab for the one before them.
TEST_F(CupResultsWindowTest, RowsWrapOnTabAndEnterCtrlTabLeavesThem)
{
    auto w = open();
    QWidget* rows = field(w.get(), "edToreHeim", 1)->parentWidget();
    for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(k == Qt::Key_Tab ? "Tab" : "Enter");
        type(w.get(), "edSRKosten", 4, "12");
        QTest::keyClick(QApplication::focusWidget(), k);
        EXPECT_EQ(QApplication::focusWidget(), field(w.get(), "edToreHeim", 1));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), field<QWidget>(w.get(), "edSRKosten", 4));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), field(w.get(), "edZuschauer", 4));

    field(w.get(), "edZuschauer", 2)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QStringList outside;
    for (int i = 0; i < 40 && !rows->isAncestorOf(QApplication::focusWidget()); ++i) {
        outside << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_FALSE(outside.isEmpty());
    EXPECT_EQ(outside.first(), "ScrollFreilos") << outside.join(' ').toStdString();
    qsizetype at = 0;
    for (const char* name : {"cbSpieltag", "btnErsteRunde", "btnRundeVor", "btnLetzteRunde", "chk90Min", "HzOpt", "ZuschOpt",
                             "chkSRKosten", "btnHilfe", "btnEnde", "btnDruck"}) {
        const qsizetype i = outside.indexOf(QLatin1String(name));
        EXPECT_GT(i, at) << name << " not reached in reading order: " << outside.join(' ').toStdString();
        at = std::max(at, i);
    }
    EXPECT_EQ(QApplication::focusWidget(), field(w.get(), "edToreHeim", 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w.get(), qPrintable(outside.last())));
    EXPECT_EQ(QApplication::focusWidget()->parentWidget(), child<QWidget>(w.get(), "Panel7")); // the tool bar

    // Without the costs column Tab leaves the last row, and Shift+Tab the first.
    child<QCheckBox>(w.get(), "chkSRKosten")->click();
    field(w.get(), "edToreHeim", 1)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w.get(), qPrintable(outside.last())));
    field(w.get(), "edZuschauer", 4)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w.get(), "ScrollFreilos"));
    child<QCheckBox>(w.get(), "chkSRKosten")->click();
    EXPECT_EQ(stored("SchiriKosten", 4).toDouble(), 0.0) << "nothing stored before the window closes";
    EXPECT_EQ(text(w.get(), "edSRKosten", 4), "12,00");
}

// A value no rule takes ("X7": X, then 7) is refused when its field is left: the message names
// value, field and match, the text stays, the focus goes back; a round button does not go past it.
TEST_F(CupResultsWindowTest, RefusedGoalValueIsToldAndKept)
{
    struct Case {
        const char* field;
        const char* keys;   // typed through the key rules
        const char* pasted; // or put in as pasted
        const char* named;
    };
    const Case cases[] = {{"edToreHeim", "x7", "X7", "Endergebnis Heim"},
                          {"edToreAusw", nullptr, "ausg.", "Endergebnis Gast"},
                          {"ed90Heim", nullptr, "X", "90 Minuten Heim"},
                          {"edHzAusw", nullptr, "1-0", "Halbzeit Gast"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        auto w = open();
        QWidget* W = w.get();
        QLineEdit* f = field<QLineEdit>(W, c.field, 2);
        if (c.keys) {
            type(W, c.field, 2, QString::fromLatin1(c.keys));
        } else {
            f->setFocus();
            f->setText(QString::fromLatin1(c.pasted));
        }
        ASSERT_EQ(f->text(), QString::fromLatin1(c.pasted));
        box().clear();
        field(W, "edZuschauer", 3)->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(box().shown.size(), 1u);
        EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
        EXPECT_EQ(box().shown[0].title, "Ungültiges Ergebnis");
        EXPECT_TRUE(box().shown[0].text.startsWith(
            QStringLiteral("\"%1\" ist im Feld \"%2\" bei Spiel Nr. 2 kein gültiges Ergebnis.").arg(QLatin1String(c.pasted), QLatin1String(c.named))))
            << box().shown[0].text.toStdString();
        EXPECT_EQ(f->text(), QString::fromLatin1(c.pasted));
        EXPECT_TRUE(f->hasFocus());
        // Every leaving is told, and a command is stopped and told.
        field(W, "edZuschauer", 3)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(box().shown.size(), 2u);
        EXPECT_TRUE(f->hasFocus());
        button(W, "btnRundeVor");
        EXPECT_EQ(w->AktRunde(), 1);
        EXPECT_EQ(box().shown.size(), 3u);
        EXPECT_EQ(f->text(), QString::fromLatin1(c.pasted));
        // Mended, the row is taken and the round changes.
        f->setText(QString());
        button(W, "btnRundeVor");
        EXPECT_EQ(w->AktRunde(), 2);
    }
}

TEST_F(CupResultsWindowTest, DrawIsRefusedWithTheMatchNumber)
{
    auto w = open();
    type(w.get(), "edToreHeim", 3, "1");
    type(w.get(), "edToreAusw", 3, "1");
    field(w.get(), "edZusatz", 3)->setFocus(); // leaving the goals checks the row
    QLabel* l5 = child<QLabel>(w.get(), "Label5");
    EXPECT_FALSE(l5->isHidden());
    EXPECT_EQ(l5->text(), "Ein Pokalspiel kann nicht unentschieden enden. Ändern Sie Ihre Eingabe bei Spiel Nr. 3");
    EXPECT_EQ(text(w.get(), "edToreHeim", 3), "");
    EXPECT_EQ(w->G()[2][RToreH], "");
}

TEST_F(CupResultsWindowTest, RoundButtonsCarryTheRoundListDoesNot)
{
    auto w = open();
    QWidget* W = w.get();
    type(W, "edToreHeim", 1, "3");
    type(W, "edToreAusw", 1, "1");
    type(W, "edToreHeim", 2, "0");
    type(W, "edToreAusw", 2, "2");
    button(W, "btnRundeVor");
    EXPECT_EQ(w->AktRunde(), 2);
    EXPECT_EQ(text(W, "pnlHeim", 1), "Verein A");
    EXPECT_TRUE(field(W, "edToreHeim", 1)->isEnabled());
    EXPECT_EQ(text(W, "pnlHeim", 2), "Verein D");
    EXPECT_EQ(text(W, "pnlAusw", 2), "Sieger Spiel 3");

    // Match 1 turned round through the list: round 2 still shows the old winner.
    QComboBox* list = child<QComboBox>(W, "cbSpieltag");
    list->setCurrentIndex(0);
    Q_EMIT list->activated(0);
    type(W, "edToreAusw", 1, "2"); // away first: 1:1 on the way would be refused as a draw
    type(W, "edToreHeim", 1, "1");
    type(W, "ed90Heim", 1, "1");
    type(W, "ed90Ausw", 1, "1");
    list->setCurrentIndex(1);
    Q_EMIT list->activated(1);
    EXPECT_EQ(text(W, "pnlHeim", 1), "Verein A");
    Q_EMIT list->activated(0);
    EXPECT_EQ(text(W, "ed90Heim", 1), "1"); // typed values survive the list
    button(W, "btnRundeVor");
    EXPECT_EQ(text(W, "pnlHeim", 1), "Verein B");

    // First round on round 1 and last round on the last round change nothing.
    button(W, "btnLetzteRunde");
    const int last = w->AktRunde();
    button(W, "btnLetzteRunde");
    EXPECT_EQ(w->AktRunde(), last);
    button(W, "btnErsteRunde");
    button(W, "btnErsteRunde");
    EXPECT_EQ(w->AktRunde(), 1);

    w->close();
    EXPECT_EQ(stored("Verein1", 5).toInt(), 2);
    EXPECT_EQ(stored("Verein1Stamm", 5).toString(), "102");
    EXPECT_EQ(stored("ToreV2", 1).toInt(), 2);
    EXPECT_EQ(stored("Tore90V1", 1).toInt(), 1);
}

TEST_F(CupResultsWindowTest, ThirteenMatchesScrollAndColumnSwitchesHold)
{
    const int big = storeCup(QStringLiteral("Großpokal"), 32);
    db::exec(divisionDb(), "UPDATE Spielplan SET Verein1 = 2 * SpielNr - 1, Verein2 = 2 * SpielNr WHERE PlanID = ? AND Spieltag = 1", {big});
    LoadPlan(big);
    auto w = open();
    QWidget* W = w.get();
    EXPECT_EQ(w->MaxZeilen(), 16);
    QScrollBar* bar = child<QScrollBar>(W, "ScrollBar1");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->maximum(), 4 * TPokal_Ergebnisse::RowPitch);
    // Row 12 and later scroll as they are entered.
    field(W, "edToreHeim", 12)->setFocus();
    EXPECT_GT(w->scrollPosition(), 0);
    QCheckBox* costs = child<QCheckBox>(W, "chkSRKosten");
    costs->click();
    EXPECT_FALSE(field<ui::MoneyField>(W, "edSRKosten", 1)->isVisible());
    child<QCheckBox>(W, "chk90Min")->click(); // off: half-time goes too
    EXPECT_FALSE(child<QCheckBox>(W, "HzOpt")->isChecked());
    EXPECT_FALSE(field(W, "edHzHeim", 1)->isVisible());
    button(W, "btnRundeVor");
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(w->scrollPosition(), 0);
    EXPECT_FALSE(field<ui::MoneyField>(W, "edSRKosten", 1)->isVisible());
    EXPECT_FALSE(field(W, "ed90Heim", 1)->isVisible());
    EXPECT_TRUE(field(W, "edZuschauer", 1)->isVisible());
    child<QCheckBox>(W, "HzOpt")->click(); // on: the 90 minutes come back with it
    EXPECT_TRUE(field(W, "ed90Heim", 1)->isVisible());
    EXPECT_TRUE(child<QCheckBox>(W, "chk90Min")->isChecked());
}

// A round longer than the first screen: its first rows are made before the window shows, the
// rest after the first paint, or at once when scrolled to or when the round is read whole. Each
// row is filled and checked as the first ones, and names and tab order run on unbroken.
TEST_F(CupResultsWindowTest, RowsPastTheFirstScreenComeAfterAndHoldEverything)
{
    const int big = storeCup(QStringLiteral("Großpokal"), 64);
    const QSqlDatabase d = divisionDb();
    db::exec(d, "UPDATE Spielplan SET Verein1 = 2 * SpielNr - 1, Verein2 = 2 * SpielNr WHERE PlanID = ? AND Spieltag = 1", {big});
    // Match 30: a decided 90-minute result apart from the final one, which the row's check makes
    // the final result.
    const char* decided = "UPDATE Spielplan SET ToreV1 = 3, ToreV2 = 1, Tore90V1 = 2, Tore90V2 = 1 WHERE PlanID = ? AND SpielNr = 30";
    LoadPlan(big);
    auto storedOf = [&](const char* f, int nr) {
        return db::scalar(d, QStringLiteral("SELECT \"%1\" FROM Spielplan WHERE PlanID = ? AND SpielNr = ?").arg(QLatin1String(f)), {big, nr});
    };
    enum Way { Painted, Scrolled, Closed };
    for (Way way : {Painted, Scrolled, Closed}) {
        SCOPED_TRACE(int(way));
        db::exec(d, decided, {big});
        auto w = std::make_unique<TPokal_Ergebnisse>();
        QWidget* W = w.get();
        ASSERT_EQ(w->MaxZeilen(), 32);
        EXPECT_LT(w->rowsReady(), 32);
        EXPECT_FALSE(field(W, "edToreHeim", 32));
        EXPECT_EQ(w->G()[29][RToreH], "3");
        field(W, "edToreHeim", 1)->setText("3");
        field(W, "edToreAusw", 1)->setText("0");
        if (way == Painted) {
            w->show();
            QTRY_COMPARE(w->rowsReady(), 32);
        } else if (way == Scrolled) {
            QScrollBar* bar = child<QScrollBar>(W, "ScrollBar1");
            bar->setValue(bar->maximum());
            EXPECT_EQ(w->rowsReady(), 32);
            EXPECT_FALSE(field(W, "edToreHeim", 32)->isHidden());
        } else {
            button(W, "btnEnde");
            EXPECT_EQ(storedOf("ToreV1", 30).toInt(), 2);
            EXPECT_EQ(storedOf("ToreV1", 1).toInt(), 3);
            continue;
        }
        EXPECT_EQ(text(W, "pnlSpielNr", 32), "32");
        EXPECT_EQ(text(W, "edToreHeim", 30), "2");
        EXPECT_EQ(w->G()[29][RToreH], "2");
        EXPECT_EQ(text(W, "edToreHeim", 1), "3");
        // Tab runs on from the last row made first into the rows made after.
        for (int row : {1, 16}) {
            QWidget* next = field<ui::MoneyField>(W, "edSRKosten", row)->nextInFocusChain();
            while (!(next->focusPolicy() & Qt::TabFocus))
                next = next->nextInFocusChain();
            EXPECT_EQ(next, field(W, "edToreHeim", row + 1)) << row << " " << next->objectName().toStdString();
        }
    }
}

TEST_F(CupResultsWindowTest, MatchReportNeedsAMarkedPlayedMatch)
{
    {
        auto w = open();
        EXPECT_FALSE(child<QPushButton>(w.get(), "btnSpielbericht")->isEnabled());
    }
    int opened = 0;
    ui::windowOpeners().TBerichtStart = [&opened](QWidget* p) {
        ++opened;
        return new QDialog(p);
    };
    auto w = open();
    QWidget* W = w.get();
    box().clear();
    button(W, "btnSpielbericht");
    ASSERT_EQ(box().texts(), QStringList{"Markieren Sie ein Spiel!"});
    QTest::mouseClick(field<QLabel>(W, "pnlHeim", 2), Qt::LeftButton);
    EXPECT_EQ(w->MarkierteZeile(), 2);
    box().clear();
    button(W, "btnSpielbericht");
    ASSERT_EQ(box().texts(), QStringList{"Für dieses Spiel wurde noch kein Ergebnis erfaßt.\n\nDer Spielbericht kann nicht aufgerufen werden."});
    type(W, "edToreHeim", 2, "4");
    type(W, "edToreAusw", 2, "0");
    box().clear();
    Global().ReportForMatch = false;
    button(W, "btnSpielbericht");
    EXPECT_TRUE(box().texts().isEmpty());
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(Global().ReportForMatch);
    EXPECT_EQ(Global().PassedPlanID, m_cup);
    EXPECT_EQ(Global().PassedMatchNo, 2);
    EXPECT_EQ(stored("ToreV1", 2).toInt(), 4); // saved before the report opens
    // A round change drops the mark.
    button(W, "btnRundeVor");
    EXPECT_EQ(w->MarkierteZeile(), 0);
}

TEST_F(CupResultsWindowTest, EditorLeavingAnotherPlanLoadedClosesWithoutWriting)
{
    const int other = storeCup(QStringLiteral("Hallenpokal"), 4);
    ui::windowOpeners().TPokalBearbStart = [this, other](QWidget* p) {
        // Changed in the editor after this window saved: a later write would undo it.
        db::exec(divisionDb(), "UPDATE Spielplan SET ToreV1 = 5, ToreV2 = 4 WHERE PlanID = ? AND SpielNr = 1", {m_cup});
        LoadPlan(other);
        Global().SwitchToLeagueEditor = true;
        return new QDialog(p);
    };
    auto w = open();
    type(w.get(), "edToreHeim", 1, "2");
    type(w.get(), "edToreAusw", 1, "1");
    button(w.get(), "btnPlanen");
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(Global().SwitchToLeagueEditor);
    w.reset();
    EXPECT_EQ(stored("ToreV1", 1).toInt(), 5);
}

TEST_F(CupResultsWindowTest, EditorOnTheSameCupReloadsTheGrid)
{
    ui::windowOpeners().TPokalBearbStart = [this](QWidget* p) {
        EXPECT_EQ(stored("ToreV1", 1).toInt(), 2); // saved before the editor opens
        db::exec(divisionDb(), "UPDATE Spielplan SET Verein1 = 11, Verein1Stamm = '111' WHERE PlanID = ? AND SpielNr = 4", {m_cup});
        return new QDialog(p);
    };
    auto w = open();
    type(w.get(), "edToreHeim", 1, "2");
    type(w.get(), "edToreAusw", 1, "1");
    button(w.get(), "btnPlanen");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(text(w.get(), "pnlHeim", 4), "Verein K");
}

// The referee costs take digits and one comma as they are typed (no sign: costs are never
// negative), up to ten characters as they show them when left; that is what is stored.
TEST_F(CupResultsWindowTest, RefereeCostsKeepWhatWasTyped)
{
    struct Case {
        const char* typed;
        const char* shown;
        double stored;
    } cases[] = {{"abc", "0,00", 0}, {"12,50", "12,50", 12.5}, {"-3", "3,00", 3}, {"1.000,00", "1000,00", 1000},
                 {"31.02.2026", "3102202,00", 3102202}, {"123456789,999", "1234567,99", 1234567.99},
                 {"", "0,00", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto w = open();
        type(w.get(), "edToreHeim", 1, "2");
        type(w.get(), "edToreAusw", 1, "1");
        type(w.get(), "edSRKosten", 1, c.typed);
        field<QLineEdit>(w.get(), "edZuschauer", 1)->setFocus(); // leaves the costs
        EXPECT_EQ(text(w.get(), "edSRKosten", 1), c.shown);
        w->close();
        EXPECT_DOUBLE_EQ(stored("SchiriKosten", 1).toDouble(), c.stored);
    }
}

// The longest amount the costs take lies whole inside the field, and the field wholly in its
// column, in every look.
TEST_F(CupResultsWindowTest, LongestCostsWholeInEveryLook)
{
    ui::SkinData skin;
    for (const QString& look : shippedLooks()) {
        const std::string named = useLook(look).toStdString();
        auto w = open();
        auto* costs = field<QLineEdit>(w.get(), "edSRKosten", 1);
        ASSERT_TRUE(costs);
        QApplication::processEvents(); // the columns follow the look's room
        QStyleOptionFrame o;
        o.initFrom(costs);
        o.lineWidth = costs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, costs);
        // The line edit keeps 2 px on each side and a pixel for the cursor.
        const int room = costs->style()->subElementRect(QStyle::SE_LineEditContents, &o, costs).marginsRemoved(costs->textMargins()).width() - 2 * 2 - 1;
        EXPECT_GE(room, costs->fontMetrics().horizontalAdvance(QStringLiteral("9999999,99"))) << named;
        auto* rows = child<QWidget>(w.get(), "Panel1");
        EXPECT_TRUE(QRect(QPoint(0, 0), rows->size()).contains(QRect(costs->mapTo(rows, QPoint(0, 0)), costs->size()))) << named;
    }
    useLook(QString());
}

// An amount typed into a match's costs field, clicked into where the window shows it, takes the
// place of the stored one: the table holds it and the window opened again shows it, and the
// costs field shows the longest amount whole in its column.
TEST_F(CupResultsWindowTest, TypedCostsReplaceTheStoredAmount)
{
    db::exec(divisionDb(), "UPDATE Spielplan SET ToreV1 = 2, ToreV2 = 1, ErgText = '2 : 1', SchiriKosten = 41 WHERE PlanID = ? AND SpielNr IN (1, 2)",
             {m_cup});
    auto w = open();
    EXPECT_EQ(text(w.get(), "edSRKosten", 1), "41,00");
    auto* costs = field<QLineEdit>(w.get(), "edSRKosten", 2);
    ASSERT_TRUE(costs);
    auto* rows = child<QWidget>(w.get(), "Panel1");
    const QRect seen = costs->rect() & QRect(costs->mapFrom(rows, QPoint(0, 0)), rows->size());
    EXPECT_GE(seen.width(), costs->fontMetrics().horizontalAdvance(QStringLiteral("9.999,99")));
    EXPECT_EQ(seen.width(), costs->width()); // wholly in its column
    QTest::mouseClick(costs, Qt::LeftButton, {}, seen.center());
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), costs);
    QTest::keyClicks(costs, QStringLiteral("30"));
    QTest::keyClick(costs, Qt::Key_Tab);
    EXPECT_EQ(costs->text(), "30,00");
    w->close();
    EXPECT_DOUBLE_EQ(stored("SchiriKosten", 2).toDouble(), 30);
    EXPECT_DOUBLE_EQ(stored("SchiriKosten", 1).toDouble(), 41);
    w = open();
    EXPECT_EQ(text(w.get(), "edSRKosten", 2), "30,00");
    EXPECT_EQ(text(w.get(), "edSRKosten", 1), "41,00");
}

TEST_F(CupResultsWindowTest, ClosingOnARoundWithoutMatchesKeepsTheResults)
{
    db::exec(divisionDb(), "UPDATE PlanID SET Spieltage = Spieltage + 1 WHERE IDNr = ?", {m_cup});
    LoadPlan(m_cup);
    auto w = open();
    type(w.get(), "edToreHeim", 1, "2");
    type(w.get(), "edToreAusw", 1, "1");
    type(w.get(), "edZuschauer", 1, "350");
    field<ui::MoneyField>(w.get(), "edSRKosten", 1)->setValue(12.5);
    button(w.get(), "btnLetzteRunde");
    EXPECT_EQ(text(w.get(), "pnlSpielNr", 1), "");
    w->close();
    EXPECT_EQ(stored("ToreV1", 1).toInt(), 2);
    EXPECT_EQ(stored("ErgText", 1).toString(), "2 : 1");
    EXPECT_EQ(stored("Zuschauer", 1).toInt(), 350);
    EXPECT_DOUBLE_EQ(stored("SchiriKosten", 1).toDouble(), 12.5);
    EXPECT_EQ(stored("Verein1", 5).toInt(), 1);
}

// Escape after typing asks before the close stores: "Abbrechen" stays in the field, "Nein"
// stores nothing (neither the typing nor the carry and later rounds' byes the close writes), "Ja"
// stores it. Nothing typed, or the stored value typed back: Escape closes, no question, no store.
TEST_F(CupResultsWindowTest, EscapeAsksBeforeTheCloseStoresATypedResult)
{
    db::exec(divisionDb(), "UPDATE Spielplan SET ToreV1 = 2, ToreV2 = 1, ErgText = '2 : 1' WHERE PlanID = ? AND SpielNr = 1", {m_cup});
    const auto escape = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); };
    // Showing round 1 writes its byes at once; those of the later rounds only a storing close.
    const auto laterByes = [this] {
        const int n = db::scalar(divisionDb(), "SELECT COUNT(*) FROM PSpielFrei WHERE PlanID = ? AND Runde > 1", {m_cup}).toInt();
        db::exec(divisionDb(), "DELETE FROM PSpielFrei WHERE PlanID = ? AND Runde > 1", {m_cup});
        return n;
    };
    laterByes();
    const struct {
        Answer answer;
        int stored;
        bool staysOpen;
    } cases[] = {{Answer::Cancel, 2, true}, {Answer::No, 2, false}, {Answer::Yes, 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        auto w = open();
        type(w.get(), "edToreHeim", 1, "5");
        box().clear();
        box().answer(c.answer);
        escape();
        EXPECT_EQ(box().texts(), QStringList{"Änderungen speichern?"});
        EXPECT_EQ(w->isVisible(), c.staysOpen);
        EXPECT_EQ(stored("ToreV1", 1).toInt(), c.stored);
        EXPECT_EQ(stored("ToreV2", 1).toInt(), 1);
        if (c.staysOpen) {
            EXPECT_EQ(QApplication::focusWidget(), field<QLineEdit>(w.get(), "edToreHeim", 1));
            box().answer(Answer::No);
            escape();
            EXPECT_FALSE(w->isVisible());
        }
        // Match 5 waits for match 1's winner: only a stored close carries it.
        EXPECT_EQ(stored("Verein1", 5).toInt(), c.answer == Answer::Yes ? 1 : 0);
        EXPECT_EQ(laterByes() > 0, c.answer == Answer::Yes);
    }
    for (const char* typed : {"", "5"}) {
        SCOPED_TRACE(typed);
        auto w = open();
        if (*typed)
            type(w.get(), "edToreHeim", 1, typed);
        box().clear();
        escape();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(box().texts(), QStringList());
        EXPECT_EQ(stored("ToreV1", 1).toInt(), 5);
        EXPECT_EQ(laterByes(), 0);
    }
}

TEST_F(CupResultsWindowTest, DamagedCupOpensAndStoresWithinItsBounds)
{
    const QSqlDatabase d = divisionDb();
    db::exec(d, "UPDATE Spielplan SET Spieltag = 9 WHERE PlanID = ? AND SpielNr = 11", {m_cup});
    db::exec(d, "UPDATE Spielplan SET PokalAusw = 500, Verein2 = 0 WHERE PlanID = ? AND SpielNr = 5", {m_cup});
    auto w = open();
    button(w.get(), "btnRundeVor");
    EXPECT_EQ(text(w.get(), "pnlAusw", 1), "Sieger Spiel 500");
    button(w.get(), "btnLetzteRunde");
    EXPECT_EQ(text(w.get(), "pnlSpielNr", 1), "");
    button(w.get(), "btnErsteRunde");
    type(w.get(), "edToreHeim", 1, "1");
    type(w.get(), "edToreAusw", 1, "0");
    w->close();
    EXPECT_EQ(stored("ToreV1", 1).toInt(), 1);
    EXPECT_EQ(stored("Spieltag", 11).toInt(), 9);
    EXPECT_EQ(stored("PokalAusw", 5).toInt(), 500);
    EXPECT_EQ(db::scalar(d, "SELECT COUNT(*) FROM PSpielFrei WHERE PlanID = ? AND (Runde < 1 OR Runde > 4)", {m_cup}).toInt(), 0);
}

// A result typed and stored comes back as typed and goes through every command of the window:
// a code stands whole in the home column with the away column empty, in the fields and in the
// print; the round buttons, the match report, the cup editor and the print take it without a
// word, and the stored row stays as the first save wrote it. A plain result is the control.
TEST_F(CupResultsWindowTest, TypedResultsComeBackAsTypedThroughEveryCommand)
{
    struct Case {
        const char *home, *away; // typed
        int toreV1, toreV2;
        const char* ergText;
        const char *shownHome, *shownAway, *printed;
    };
    const Case cases[] = {{"2", "1", 2, 1, "2 : 1", "2", "1", "2:1"},
                          {"a", nullptr, -5, -5, "ausg.", "ausg.", "", "ausg."},
                          {"b", nullptr, -4, -4, "Abbr.", "Abbr.", "", "Abbr."},
                          {"v", nullptr, -3, -3, "verl.", "verl.", "", "verl."}};
    copyShipped("Berichte/VNX_PErgebnisse.RPT");
    const QString out = programDir() + "Ausgabe";
    QDir().mkpath(out);
    int reports = 0, editors = 0;
    ui::windowOpeners().TBerichtStart = [&reports](QWidget* p) {
        ++reports;
        return new QDialog(p);
    };
    ui::windowOpeners().TPokalBearbStart = [&editors](QWidget* p) {
        ++editors;
        return new QDialog(p);
    };
    const auto storedRow = [this] {
        QSqlQuery q = db::exec(divisionDb(), "SELECT * FROM Spielplan WHERE PlanID = ? AND SpielNr = 1", {m_cup});
        QStringList fields;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                fields << q.record().fieldName(i) + "=" + q.value(i).toString();
        return fields;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ergText);
        box().clear();
        {
            auto w = open();
            type(w.get(), "edToreHeim", 1, QString::fromLatin1(c.home));
            if (c.away)
                type(w.get(), "edToreAusw", 1, QString::fromLatin1(c.away));
            button(w.get(), "btnEnde");
        }
        EXPECT_EQ(stored("ToreV1", 1).toInt(), c.toreV1);
        EXPECT_EQ(stored("ToreV2", 1).toInt(), c.toreV2);
        EXPECT_EQ(stored("ErgText", 1).toString(), c.ergText);
        const QStringList first = storedRow();
        {
            auto w = open();
            QWidget* W = w.get();
            EXPECT_EQ(text(W, "edToreHeim", 1), c.shownHome);
            EXPECT_EQ(text(W, "edToreAusw", 1), c.shownAway);
            // Shown whole in the narrow field.
            QLineEdit* home = field<QLineEdit>(W, "edToreHeim", 1);
            EXPECT_LE(home->fontMetrics().horizontalAdvance(home->text()), home->width() - 4);
            button(W, "btnRundeVor");
            EXPECT_EQ(w->AktRunde(), 2);
            button(W, "btnRundeZurueck");
            EXPECT_EQ(w->AktRunde(), 1);
            button(W, "btnLetzteRunde");
            button(W, "btnErsteRunde");
            EXPECT_EQ(w->AktRunde(), 1);
            QTest::mouseClick(field<QLabel>(W, "pnlHeim", 1), Qt::LeftButton);
            button(W, "btnSpielbericht");
            button(W, "btnPlanen");
            button(W, "btnDruck");
            qputenv("VNX_REPORT_DIR", QFile::encodeName(out));
            button(W, "btnDrucken");
            qunsetenv("VNX_REPORT_DIR");
            EXPECT_EQ(text(W, "edToreHeim", 1), c.shownHome);
            EXPECT_EQ(text(W, "edToreAusw", 1), c.shownAway);
            // The printed line: the result after the away side, and the print table's columns.
            const QStringList lines = pdfText(out + "/VNX_PErgebnisse.pdf").split('\n');
            const auto line = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.contains("Verein B"); });
            ASSERT_NE(line, lines.end());
            EXPECT_EQ(line->mid(line->indexOf("Verein B") + 8).remove(' '), c.printed) << line->toStdString();
            const QSqlDatabase t = db::connection(Global().TempFilesDir);
            EXPECT_EQ(db::scalar(t, "SELECT ToreHeim || '|' || IFNULL(ToreAusw, '') FROM Temp WHERE SpNr = '1'").toString(),
                      QStringLiteral("%1|%2").arg(QLatin1String(c.shownHome), QLatin1String(c.shownAway)));
            button(W, "btnEnde");
        }
        EXPECT_EQ(storedRow(), first);
        EXPECT_TRUE(box().texts().isEmpty()) << box().texts().join('|').toStdString();
    }
    EXPECT_EQ(reports, 4);
    EXPECT_EQ(editors, 4);
}

// "drucken" by keys opens the print panel on its first field; closing it, or the print whose
// preview had the keys, gives the keys back to "drucken".
TEST_F(CupResultsWindowTest, PrintPanelOpensOnItsFirstField)
{
    copyShipped("Berichte/VNX_PErgebnisse.RPT");
    // The preview takes the keys; a window manager gives them back only after the print ended.
    QLineEdit elsewhere;
    bool previewed = false;
    ui::setModalRunner([&](QDialog*) {
        elsewhere.show();
        elsewhere.activateWindow();
        previewed = QTest::qWaitForWindowActive(&elsewhere);
        return 0;
    });
    auto w = open();
    QWidget* print = child<QWidget>(w.get(), "btnDruck");
    for (const char* close : {"btnDruckEnde", "btnDruck", "btnDrucken"}) {
        SCOPED_TRACE(close);
        print->setFocus();
        QTest::keyClick(print, Qt::Key_Space);
        ASSERT_TRUE(child<QWidget>(w.get(), "PnlDruck")->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w.get(), "cmbRundeVon"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w.get(), "cmbRundeBis"));
        child<QPushButton>(w.get(), close)->click();
        EXPECT_FALSE(child<QWidget>(w.get(), "PnlDruck")->isVisible());
        elsewhere.hide();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        EXPECT_EQ(QApplication::focusWidget(), print);
    }
    EXPECT_TRUE(previewed);
}

TEST_F(CupResultsWindowTest, PrintOfARoundRange)
{
    db::exec(divisionDb(), "UPDATE PlanID SET VerbandNr = NULL, KreisNr = NULL WHERE IDNr = ?", {m_cup});
    db::exec(divisionDb(), "UPDATE Spielplan SET Geprueft = 1 WHERE PlanID = ?", {m_cup});
    const QString out = programDir() + "Ausgabe";
    QDir().mkpath(out);
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out));
    auto w = open();
    QWidget* W = w.get();
    box().clear();
    button(W, "btnDruck");
    EXPECT_TRUE(child<QWidget>(W, "PnlDruck")->isVisible());
    button(W, "btnDrucken");
    EXPECT_EQ(box().texts(), QStringList{"Die Berichtdatei 'VNX_PErgebnisse.RPT' wurde nicht gefunden !"});
    EXPECT_EQ(box().shown.at(0).title, "Pokal-Ergebnisse drucken");
    EXPECT_TRUE(child<QWidget>(W, "PnlDruck")->isVisible()); // kept for another try

    copyShipped("Berichte/VNX_PErgebnisse.RPT");
    type(W, "edToreHeim", 1, "2");
    type(W, "edToreAusw", 1, "1");
    type(W, "edToreHeim", 3, "a");
    QComboBox* von = child<QComboBox>(W, "cmbRundeVon");
    QComboBox* bis = child<QComboBox>(W, "cmbRundeBis");
    bis->setCurrentIndex(0);
    von->setCurrentIndex(1);
    Q_EMIT von->activated(1);
    EXPECT_EQ(bis->currentIndex(), 1); // "bis" follows "von"
    von->setCurrentIndex(0);
    box().clear();
    button(W, "btnDrucken");
    EXPECT_TRUE(box().texts().isEmpty()) << box().texts().join('|').toStdString();
    EXPECT_FALSE(child<QWidget>(W, "PnlDruck")->isVisible()); // printed: the rows are free again
    EXPECT_EQ(w->AktRunde(), 1);
    const QString pdf = pdfText(out + "/VNX_PErgebnisse.pdf");
    qunsetenv("VNX_REPORT_DIR");
    EXPECT_TRUE(pdf.contains("Kreispokal")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("Ergebnisse")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("Spielzeit 2026/2027"));
    EXPECT_TRUE(QString(pdf).remove(QLatin1Char(' ')).contains("2:1")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("ausg."));
    EXPECT_TRUE(pdf.contains("Verein A")) << pdf.toStdString(); // carried into round 2
    EXPECT_TRUE(pdf.contains("Sieger Spiel 3"));
    EXPECT_TRUE(pdf.contains("Freilos oder noch im Wettbewerb: Verein I"));
    EXPECT_FALSE(pdf.contains("geprüft")); // marks only when asked

    // The scratch table holds rounds 1..2 only, with the round's data on each row.
    const QSqlDatabase t = db::connection(Global().TempFilesDir);
    EXPECT_EQ(db::scalar(t, "SELECT COUNT(*) FROM Temp").toInt(), 8);
    EXPECT_EQ(db::scalar(t, "SELECT Heim || '|' || ToreHeim || '|' || IFNULL(ToreAusw, '') FROM Temp WHERE SpNr = '3'").toString(),
              "Verein E|ausg.|");
    EXPECT_EQ(db::scalar(t, "SELECT SpAnzeige FROM Temp WHERE SpNr = '1'").toInt(), 1);
    EXPECT_EQ(db::scalar(t, "SELECT COUNT(*) FROM Temp WHERE geprueft = 1").toInt(), 0);
    const report::ReportRequest r = CupResultsPrintRequest(m_cup);
    EXPECT_EQ(r.title, "Pokal-Ergebnisse");
    EXPECT_EQ(r.main.formula("Verband").toString(), "");
    EXPECT_EQ(r.main.formula("Kreis").toString(), "");
    EXPECT_EQ(r.main.formula("Kennung").toString(), "0007");
    EXPECT_EQ(r.main.formula("Titel").toString(), "Ergebnisse");

    // Round 2 alone, with the marks.
    von->setCurrentIndex(1);
    bis->setCurrentIndex(1);
    child<QCheckBox>(W, "chkDruckGeprueft")->setChecked(true);
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out));
    button(W, "btnDruck");
    button(W, "btnDrucken");
    const QString pdf2 = pdfText(out + "/VNX_PErgebnisse.pdf");
    qunsetenv("VNX_REPORT_DIR");
    EXPECT_EQ(db::scalar(t, "SELECT MIN(Runde) || '-' || MAX(Runde) FROM Temp").toString(), "2-2");
    EXPECT_TRUE(pdf2.contains("geprüft")) << pdf2.toStdString();
    EXPECT_FALSE(pdf2.contains("Verein E"));
}


// A stored result corrected one side at a time: on the way the row reads as a draw (4:4) or with
// a side empty; the result stored stays whole meanwhile, and what the user did not touch (90
// minutes, half time, attendance, costs) is stored with the corrected goals.
class CupCorrectionTest : public CupResultsWindowTest {
protected:
    void SetUp() override
    {
        CupResultsWindowTest::SetUp();
        db::exec(divisionDb(),
                 "UPDATE Spielplan SET ToreV1 = 5, ToreV2 = 4, ErgText = '5 : 4', Zusatz = 'n.V.', Tore90V1 = 3, Tore90V2 = 3, "
                 "ToreHzV1 = 2, ToreHzV2 = 1, Zuschauer = 250, SchiriKosten = 1250 WHERE PlanID = ? AND SpielNr = 1",
                 {m_cup});
    }
    void expectStored(int home, int away)
    {
        EXPECT_EQ(stored("ToreV1", 1).toInt(), home);
        EXPECT_EQ(stored("ToreV2", 1).toInt(), away);
        EXPECT_EQ(stored("Zusatz", 1).toString(), "n.V.");
        EXPECT_EQ(stored("Tore90V1", 1).toInt(), 3);
        EXPECT_EQ(stored("Tore90V2", 1).toInt(), 3);
        EXPECT_EQ(stored("ToreHzV1", 1).toInt(), 2);
        EXPECT_EQ(stored("ToreHzV2", 1).toInt(), 1);
        EXPECT_EQ(stored("Zuschauer", 1).toInt(), 250);
        EXPECT_DOUBLE_EQ(stored("SchiriKosten", 1).toDouble(), 1250);
    }
};

TEST_F(CupCorrectionTest, HomeFirstThenAwayStoresTheNewResultWithTheRest)
{
    auto w = open();
    QWidget* W = w.get();
    EXPECT_EQ(text(W, "edSRKosten", 1), "1250,00");
    type(W, "edToreHeim", 1, "4");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // 4:4 on the way
    EXPECT_EQ(QApplication::focusWidget(), field(W, "edToreAusw", 1));
    EXPECT_FALSE(child<QLabel>(W, "Label5")->isHidden());
    EXPECT_EQ(text(W, "edToreHeim", 1), "4");
    EXPECT_EQ(w->G()[0][RToreH], "5"); // the stored result stays meanwhile
    QTest::keyClicks(QApplication::focusWidget(), "3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(child<QLabel>(W, "Label5")->isHidden());
    EXPECT_EQ(w->G()[0][RErg], "4 : 3");
    EXPECT_EQ(text(W, "edHzHeim", 1), "2");
    button(W, "btnEnde"); // "beenden" stores without asking
    EXPECT_TRUE(box().shown.empty()) << box().texts().join('|').toStdString();
    expectStored(4, 3);
    EXPECT_EQ(stored("ErgText", 1).toString(), "4 : 3");
}

// Closed by "beenden" while the row reads as no result: asked, "Nein" keeps the stored result
// whole, "Ja" takes it away; both goal fields emptied is a removal and asks nothing.
TEST_F(CupCorrectionTest, ClosingOnAnUndecidedRowAsks)
{
    struct Case {
        const char *home, *away;
        Answer answer;
        bool asked, kept, draw;
    } cases[] = {{"4", "4", Answer::No, true, true, true},  {"", "4", Answer::No, true, true, false},
                 {"5", "", Answer::No, true, true, false},  {"4", "4", Answer::Yes, true, false, true},
                 {"", "", Answer::No, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.home) + ":" + c.away + (c.answer == Answer::Yes ? " Ja" : " Nein"));
        db::exec(divisionDb(),
                 "UPDATE Spielplan SET ToreV1 = 5, ToreV2 = 4, ErgText = '5 : 4', Zusatz = 'n.V.', Tore90V1 = 3, Tore90V2 = 3, "
                 "ToreHzV1 = 2, ToreHzV2 = 1, Zuschauer = 250, SchiriKosten = 1250 WHERE PlanID = ? AND SpielNr = 1",
                 {m_cup});
        box().clear();
        auto w = open();
        QWidget* W = w.get();
        type(W, "edToreHeim", 1, c.home);
        type(W, "edToreAusw", 1, c.away);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(child<QLabel>(W, "Label5")->isHidden(), !c.draw);
        EXPECT_EQ(text(W, "edHzHeim", 1), "2");
        EXPECT_EQ(text(W, "edSRKosten", 1), "1250,00");
        box().answer(c.answer);
        button(W, "btnEnde");
        ASSERT_EQ(box().shown.size(), c.asked ? 1u : 0u) << box().texts().join('|').toStdString();
        if (c.asked) {
            EXPECT_EQ(box().shown[0].kind, MsgKind::Question);
            EXPECT_EQ(box().shown[0].defaultAnswer, Answer::No);
            EXPECT_TRUE(box().shown[0].text.startsWith("Spiel Nr. 1 (Verein A - Verein B)")) << box().shown[0].text.toStdString();
            EXPECT_TRUE(box().shown[0].text.contains("5 : 4")) << box().shown[0].text.toStdString();
        }
        if (c.kept) {
            expectStored(5, 4);
        } else {
            EXPECT_EQ(stored("ToreV1", 1).toInt(), -1);
            EXPECT_EQ(stored("ToreV2", 1).toInt(), -1);
            EXPECT_EQ(stored("Zuschauer", 1).toInt(), 250);
        }
    }
}

// Up and Down in the goals scroll the rows a row at a time; the focus never stays in a row out
// of sight, so the digits typed next land in a row the user sees.
TEST_F(CupResultsWindowTest, ArrowScrollKeepsTheFocusInSight)
{
    const int big = storeCup(QStringLiteral("Großpokal"), 32);
    db::exec(divisionDb(), "UPDATE Spielplan SET Verein1 = 2 * SpielNr - 1, Verein2 = 2 * SpielNr WHERE PlanID = ? AND Spieltag = 1", {big});
    LoadPlan(big);
    auto w = open();
    QWidget* W = w.get();
    const auto inSight = [&W](QWidget* f) {
        auto* rows = child<QWidget>(W, "Panel1");
        return f && rows->isAncestorOf(f) && QRect(QPoint(0, 0), rows->size()).contains(QRect(f->mapTo(rows, QPoint(0, 0)), f->size()));
    };
    ASSERT_EQ(QApplication::focusWidget(), field(W, "edToreHeim", 1));
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}) {
        QTest::keyClick(QApplication::focusWidget(), k);
        EXPECT_TRUE(inSight(QApplication::focusWidget())) << "scrolled to " << w->scrollPosition();
    }
    // Down from the top row: the view moved one row and the keys went with it.
    w.reset();
    w = open();
    W = w.get();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(w->scrollPosition(), TPokal_Ergebnisse::RowPitch);
    EXPECT_EQ(QApplication::focusWidget(), field(W, "edToreHeim", 2));
    QTest::keyClicks(QApplication::focusWidget(), "2");
    EXPECT_EQ(text(W, "edToreHeim", 1), "");
    EXPECT_EQ(text(W, "edToreHeim", 2), "2");
    // The scroll bar moved by the mouse takes the focus along as well.
    child<QScrollBar>(W, "ScrollBar1")->setValue(4 * TPokal_Ergebnisse::RowPitch);
    EXPECT_TRUE(inSight(QApplication::focusWidget()));
}

} // namespace vnx::test
