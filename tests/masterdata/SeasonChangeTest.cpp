/*
 * Tests setting the players' active flag from the division lists or match reports of a season,
 * first through the functions, then through the window with its labels, questions, lock and
 * progress bar. Plans in the division database carry the season; player lists and reports point to
 * a plan, and their pass numbers lead to rows in the master data. Data and lock have to be in
 * place before the window is built, since it reads them then. The last test checks that the
 * players page opens its tools.
 */
#include "MasterDataFixture.h"

#include "masterdata/SeasonChange.h"
#include "masterdata/ui/TSaisonwechsel.h"
#include "masterdata/ui/TStammStart.h"
#include "platform/ui/Modal.h"
#include "platform/db/Database.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>

using namespace vnx;

namespace {

class SeasonChange : public test::MasterDataTest {
protected:
    void divExec(const QString& sql, const QVariantList& b = {}) { db::exec(divisionDb(), sql, b); }
    int addPlan(const QString& season)
    {
        divExec("INSERT INTO PlanID (Bezeichnung, Spielzeit) VALUES ('Liga', ?)", {season});
        return db::scalar(divisionDb(), "SELECT MAX(IDNr) FROM PlanID").toInt();
    }
    // The flags end as 0 for both A rows, B and C, and NULL for D. Season 2023/2024 lists A and X;
    // 2024/2025 lists B and has the report with C.
    void seed()
    {
        addClub("10", "SV Nord");
        for (const char* p : {"A", "B", "C", "D"})
            addPlayer(p, QString("Name %1").arg(p), "X", "10");
        addPlayer("A", "Zweit", "A", "10"); // a second master row with pass number A
        exec("UPDATE Spieler SET Aktiv = 0");
        exec("UPDATE Spieler SET Aktiv = NULL WHERE Passnummer = 'D'");
        const int p1 = addPlan("2023/2024");
        const int p2 = addPlan("2023/2024");
        const int p3 = addPlan("2024/2025");
        // A in two plans of one season: counted once; "a" and X (missing in master) too
        divExec("INSERT INTO StSpieler (PlanID, Passnummer) VALUES (?, 'A'), (?, 'A'), (?, 'X'), (?, 'B')", {p1, p2, p2, p3});
        divExec("INSERT INTO Bericht (PlanID, SpielNr, Passnummer) VALUES (?, 1, 'C')", {p3});
    }
    // Gives one flag for each master row of the number, in LfdNr order: "1,0" means the first A
    // row is active and the second is not. "-" stands for NULL.
    QString activeOf(const QString& pass)
    {
        QStringList out;
        QSqlQuery q = db::exec(masterDb(), "SELECT IFNULL(Aktiv, '-') FROM Spieler WHERE Passnummer = ? ORDER BY LfdNr", {pass});
        while (q.next())
            out << q.value(0).toString();
        return out.join(",");
    }
};

} // namespace

TEST_F(SeasonChange, CountsAndSettingFromTheDivisions)
{
    seed();
    EXPECT_EQ(planSeasons(), QStringList({"2024/2025", "2023/2024"}));
    // Distinct numbers count: A and X make 2. An empty season means all seasons, which adds B and
    // makes 3.
    EXPECT_EQ(countSeasonPlayers(ActiveSource::DivisionLists, "2023/2024"), 2);
    EXPECT_EQ(countSeasonPlayers(ActiveSource::DivisionLists, ""), 3);
    EXPECT_EQ(countSeasonPlayers(ActiveSource::MatchReports, "2023/2024"), 0);
    EXPECT_EQ(countSeasonPlayers(ActiveSource::MatchReports, ""), 1);
    const MasterActiveCounts c = masterActiveCounts();
    // There are five master rows, but A has two of them, so 4 numbers.
    EXPECT_EQ(c.total, 4);
    EXPECT_EQ(c.active, 0);
    EXPECT_EQ(c.inactive, 3); // D's empty flag counts in neither

    // A step is coded as done * 10 + total, so 12 is 1 of 2 and 22 is 2 of 2. The result 1 counts
    // A alone.
    std::vector<int> steps;
    EXPECT_EQ(SetActiveFromDivisions(ActiveSource::DivisionLists, "2023/2024", [&](int d, int t) { steps.push_back(d * 10 + t); }),
              1);
    EXPECT_EQ(steps, std::vector<int>({12, 22})); // X, missing in the master data, still advances
    EXPECT_EQ(activeOf("A"), "1,0");              // only the first master row of the number
    EXPECT_EQ(activeOf("B"), "0");
    SetActiveFromDivisions(ActiveSource::MatchReports, "");
    EXPECT_EQ(activeOf("C"), "1");
    // Unlike the run from the divisions, this reaches the second A row as well.
    SetAllPlayersActive(true);
    EXPECT_EQ(activeOf("A"), "1,1");
}

TEST_F(SeasonChange, WindowCountsWarningAndLock)
{
    seed();
    auto w = std::make_unique<ui::TSaisonwechsel>();
    // Captures w by reference, so it reads the new window once w is replaced below.
    auto text = [&](const char* n) { return w->findChild<QLabel*>(n)->text(); };
    EXPECT_EQ(w->findChild<QComboBox*>("cmbSpielzeit")->currentText(), "2024/2025");
    EXPECT_EQ(text("lblStaffel"), "1 Spieler in den Staffeldaten (2024/2025)");
    EXPECT_EQ(text("lblBericht"), "1 Spieler in den Spielberichten (2024/2025)");
    EXPECT_EQ(text("lblStaffelText"),
              "Alle für die Spielzeit 2024/2025 in den Staffeldaten gespeicherte Spieler in den Spieler-Stammdaten auf AKTIV setzen");
    w->findChild<QComboBox*>("cmbSpielzeit")->setCurrentIndex(0);
    EXPECT_EQ(text("lblStaffel"), "3 Spieler in den Staffeldaten (alle Spielzeiten)");
    EXPECT_EQ(text("lblBerichtText"), "Alle in Spielberichte übernommene Spieler in den Spieler-Stammdaten auf AKTIV setzen");
    EXPECT_EQ(text("lblStamm"), "4 Spieler in den Stammdaten");

    // The answer is laid ready before the click, since the question comes up within it; a No has
    // to leave B at 0.
    box().answer(Answer::No);
    w->findChild<QPushButton*>("btnAktiv")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "Saisonwechsel");
    EXPECT_EQ(box().shown[0].defaultAnswer, Answer::No);
    EXPECT_TRUE(box().shown[0].text.startsWith("VORSICHT!\n\nDieser Vorgang"));
    EXPECT_TRUE(box().shown[0].text.endsWith("als AKTIV gekennzeichnet werden?\n"));
    EXPECT_EQ(activeOf("B"), "0");
    box().answer(Answer::Yes);
    w->findChild<QPushButton*>("btnAktiv")->click();
    EXPECT_EQ(text("lblStammAktiv"), "4 Spieler als AKTIV gekennzeichnet");
    box().answer(Answer::Yes);
    w->findChild<QPushButton*>("btnAktivLoeschen")->click();
    EXPECT_EQ(text("lblStammNichtAktiv"), "4 Spieler als NICHT AKTIV gekennzeichnet");
    w->findChild<QPushButton*>("btnStaffel")->click(); // all seasons chosen
    EXPECT_EQ(activeOf("B"), "1");
    EXPECT_EQ(w->findChild<QProgressBar*>("PB")->value(), 0);

    // The lock stops the actions, not the counts.
    Global().LockedMasterPages = 8;
    w = std::make_unique<ui::TSaisonwechsel>();
    for (const char* b : {"btnAktiv", "btnAktivLoeschen", "btnStaffel", "btnBericht"})
        EXPECT_FALSE(w->findChild<QPushButton*>(b)->isEnabled()) << b;
    EXPECT_EQ(text("lblStamm"), "4 Spieler in den Stammdaten");
}

// The run holds the event loop: the bar shows its progress only when painted during the run.
TEST_F(SeasonChange, ProgressBarIsPaintedWhileTheRunGoes)
{
    addClub("10", "SV Nord");
    const int plan = addPlan("2024/2025");
    // Sixty players give sixty steps, enough to tell steady painting from a single jump.
    for (int i = 0; i < 60; ++i) {
        addPlayer(QString("P%1").arg(i), "Name", "X", "10");
        divExec("INSERT INTO StSpieler (PlanID, Passnummer) VALUES (?, ?)", {plan, QString("P%1").arg(i)});
    }
    auto w = std::make_unique<ui::TSaisonwechsel>();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    auto* bar = w->findChild<QProgressBar*>("PB");
    // Notes the bar's value at each paint; returning false lets the bar go on to paint itself.
    struct Painted : QObject {
        QProgressBar* bar = nullptr;
        QList<int> values;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (o == bar && e->type() == QEvent::Paint)
                values << bar->value();
            return false;
        }
    } painted;
    painted.bar = bar;
    bar->installEventFilter(&painted);
    w->findChild<QPushButton*>("btnStaffel")->click();
    bar->removeEventFilter(&painted);
    // Painted at each whole percent on the way up to the end, not only at the start or the end;
    // the bar then returns to 0.
    while (!painted.values.isEmpty() && painted.values.last() == 0)
        painted.values.removeLast();
    // The bound of 30 for 60 steps leaves room for paints that Qt merges.
    EXPECT_GE(painted.values.size(), 30);
    // value() yields 0 on an empty list, so the check then fails instead of reading out of range.
    EXPECT_EQ(painted.values.value(painted.values.size() - 1), 60);
    EXPECT_TRUE(std::is_sorted(painted.values.begin(), painted.values.end()));
}

TEST_F(SeasonChange, NoPlansDisableTheChoice)
{
    addClub("10", "SV Nord");
    addPlayer("A", "N", "V", "10");
    auto w = std::make_unique<ui::TSaisonwechsel>();
    EXPECT_FALSE(w->findChild<QComboBox*>("cmbSpielzeit")->isEnabled());
    EXPECT_EQ(w->findChild<QLabel*>("lblStaffel")->text(), "");
    // Without plans there is nothing to set, so the click brings up no question.
    w->findChild<QPushButton*>("btnBericht")->click();
    EXPECT_TRUE(box().shown.empty());
}

TEST_F(SeasonChange, PlayersPageOpensBothTools)
{
    addClub("10", "SV Nord");
    addPlayer("A", "N", "V", "10");
    QStringList opened;
    // Stands in for the modal loop, which would block the test; it notes the window's class and
    // reports the dialog as accepted.
    ui::setModalRunner([&](QDialog* d) {
        opened << d->metaObject()->className();
        return int(QDialog::Accepted);
    });
    TStammDatMod mod;
    auto page = std::make_unique<ui::TStammStart>(mod);
    page->show();
    page->showPage(mpPlayers - 1);
    for (const char* b : {"btnSaisonwechsel", "btnVereinswechselListe"}) {
        auto* button = page->findChild<QPushButton*>(b);
        ASSERT_TRUE(button && button->isEnabled()) << b;
        button->click();
    }
    // The runner refers to the local list, so it has to be taken out before that list goes out of
    // scope.
    ui::setModalRunner({});
    EXPECT_EQ(opened, QStringList({"vnx::ui::TSaisonwechsel", "vnx::ui::TVereinswechsel"}));
}
