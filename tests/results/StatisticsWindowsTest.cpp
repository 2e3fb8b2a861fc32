/*
 * Drives the league and club statistics windows against seeded divisions and compares their
 * labels, lists, grids and printed PDFs with the figures that follow from the seed. Each test
 * seeds before it builds a window, as a new window already shows the newest season and its first
 * division. Later selections go through the combo boxes, as a user would make them. One test
 * instead opens both windows from the entry window, through a replaced modal runner, to look at
 * the stored standings at that moment.
 */
#include "common/TestData.h"
#include "core/PlanLoad.h"
#include "platform/db/Database.h"
#include "platform/ui/Modal.h"
#include "platform/ui/TStringAlignGrid.h"
#include "results/PlanSeed.h"
#include "results/StatisticsSeed.h"
#include "results/WindowTestKit.h"
#include "results/ui/TErgTabLigaStat.h"
#include "results/ui/TErgTabVereinStat.h"
#include "results/ui/TStartErgTab.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

using namespace vnx;
using namespace vnx::test;
using vnx::ui::TErgTabLigaStat;
using vnx::ui::TErgTabVereinStat;

class StatisticsWindows : public ProgramFolderTest {
protected:
    // The variable belongs to the whole process, so a report folder set by one test would still
    // apply to the next.
    void TearDown() override
    {
        qunsetenv("VNX_REPORT_DIR");
        ProgramFolderTest::TearDown();
    }

    // Two seasons: the newer with "Kreisliga B" and "Bezirksliga" (first by name), a cup round of
    // a later season that the lists leave out.
    void seedSeasons()
    {
        // Plans go in out of list order, the older season first and Kreisliga B before
        // Bezirksliga, so lists in insertion order would fail the tests.
        m_old = seedStatPlan("2025/2026", "Kreisliga A", {"Alt 1", "Alt 2"});
        seedStatMatches(m_old, {{1, 1, 2, 1, 0}});
        m_b = seedStatPlan("2026/2027", "Kreisliga B", {"B 1", "B 2", "B 3", "B 4"});
        seedStatMatches(m_b, {{1, 1, 2, 2, 2}, {1, 3, 4, -5, -5}});
        // The double quotes in the first name have to come out as single ones in the windows.
        QStringList clubs{"SV \"Adler\"", "FC Birke", "TuS Comet"};
        for (int i = 4; i <= 16; ++i)
            clubs << QString("Verein %1").arg(i, 2, 10, QChar('0'));
        m_bez = seedStatPlan("2026/2027", "Bezirksliga", clubs);
        // Goals are 8 + 4 + 4 + 0 = 16 in four matches; in the last one the -7 is an X for slot 1,
        // which thereby wins away at slot 4.
        seedStatMatches(m_bez, {{1, 1, 2, 6, 2, 150}, {1, 3, 4, 1, 3, 125}, {2, 2, 3, 3, 1}, {2, 4, 1, 0, -7}});
        db::exec(divisionDb(), "INSERT INTO PlanID (Bezeichnung, PlanTyp, Spielzeit) VALUES ('Pokal', 'P', '2027/2028')");
    }

    QString label(QWidget* w, const char* name) { return child<QLabel>(w, name)->text(); }
    void pick(QWidget* w, const char* combo, int index)
    {
        auto* c = child<QComboBox>(w, combo);
        c->setCurrentIndex(index);
        // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is
        // sent by hand for windows that listen to it.
        Q_EMIT c->activated(index);
    }
    static QStringList items(QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }

    QString printed(const QString& pdf)
    {
        // Needs printToPdf() first, which sets m_out. The final "-" sends the text to standard
        // output, and -layout keeps the cells of a row on one line.
        QProcess p;
        p.start("pdftotext", {"-layout", m_out + "/" + pdf, "-"});
        EXPECT_TRUE(p.waitForFinished(60000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    void printToPdf()
    {
        m_out = programDir() + "Ausgabe";
        QDir().mkpath(m_out);
        qputenv("VNX_REPORT_DIR", QFile::encodeName(m_out));
    }

    int m_old = 0, m_b = 0, m_bez = 0;
    QString m_out;
};

// Starts on the preselected division, then moves to one with a cancelled match and to the older
// season; the same window must follow each time.
TEST_F(StatisticsWindows, LeagueWindowFollowsSeasonAndDivision)
{
    seedSeasons();
    TErgTabLigaStat w;
    EXPECT_EQ(w.windowTitle(), "Liga - Statistik");
    EXPECT_FALSE(w.findChild<QWidget*>("btnHilfe"));
    EXPECT_EQ(items(child<QComboBox>(&w, "cmbSaison")), (QStringList{"2026/2027", "2025/2026"}));
    EXPECT_EQ(items(child<QComboBox>(&w, "cmbStaffel")), (QStringList{"Bezirksliga", "Kreisliga B"}));
    EXPECT_EQ(label(&w, "LblTitel"), "Ligastatistik - Bezirksliga - Spielzeit 2026/2027");
    EXPECT_EQ(label(&w, "lblSpieleGesamt"), "4");
    EXPECT_EQ(label(&w, "lblSpieleAusgetragen"), "4");
    EXPECT_EQ(label(&w, "lblAuswaertssiege"), "2");
    // 16 goals in 4 matches: the 0:X counts as a match but adds no goals.
    EXPECT_EQ(label(&w, "lblToreSchnitt"), "4,000");
    // (150 + 125) / 2 = 137.5, shown rounded up; the two matches without a figure stay out of the
    // average.
    EXPECT_EQ(label(&w, "lblZuschauerSchnitt"), "138");
    EXPECT_EQ(label(&w, "lblZuschauerSpiele"), "Zuschauerzahlen in 2 Spielen erfasst.");
    auto* gmax = child<TStringAlignGrid>(&w, "GMax");
    ASSERT_EQ(gmax->rowCount(), 3);
    EXPECT_EQ((QStringList{gmax->cell(0, 0), gmax->cell(1, 0), gmax->cell(2, 0), gmax->cell(3, 0)}),
              (QStringList{"SV 'Adler'", "FC Birke", "6 : 2", "8"}));
    auto* g = child<TStringAlignGrid>(&w, "G");
    // 1:3 and 3:1 count as one result, written with the higher figure first, which leaves two
    // rows; the 0:X gets none.
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ((QStringList{g->cell(3, 0), g->cell(4, 0), g->cell(3, 1), g->cell(4, 1)}), (QStringList{"3 : 1", "2", "6 : 2", "1"}));
    EXPECT_TRUE(g->isColumnHidden(0) && g->isColumnHidden(2) && !g->isColumnHidden(3));

    pick(&w, "cmbStaffel", 1);
    EXPECT_EQ(label(&w, "LblTitel"), "Ligastatistik - Kreisliga B - Spielzeit 2026/2027");
    EXPECT_EQ(label(&w, "lblSpieleGesamt"), "2");
    // The match stored as -5 on both sides is in the total of 2 but counts as cancelled; the 2:2
    // is the one draw.
    EXPECT_EQ(label(&w, "lblSpieleAusgefallen"), "1");
    EXPECT_EQ(label(&w, "lblUnentschieden"), "1");
    EXPECT_EQ(label(&w, "lblZuschauerSpiele"), "keine Zuschauerzahlen erfasst.");
    EXPECT_EQ(gmax->rowCount(), 1);
    EXPECT_EQ(gmax->cell(0, 0), "B 1");

    pick(&w, "cmbSaison", 1);
    EXPECT_EQ(items(child<QComboBox>(&w, "cmbStaffel")), (QStringList{"Kreisliga A"}));
    EXPECT_EQ(label(&w, "LblTitel"), "Ligastatistik - Kreisliga A - Spielzeit 2025/2026");
    EXPECT_EQ(label(&w, "lblHeimsiege"), "1");
    EXPECT_EQ(label(&w, "lblToreSchnitt"), "1,000");
    EXPECT_EQ(child<TStringAlignGrid>(&w, "GAMax")->rowCount(), 0);
}

// Picks in an order where each step could leave remains of the one before: 16 clubs, another club,
// 14 clubs, none, and at last 2.
TEST_F(StatisticsWindows, ClubWindowFollowsSeasonDivisionAndClub)
{
    seedSeasons();
    const int fourteen = seedStatPlan("2026/2027", "Landesliga", QStringList{"L 01", "L 02", "L 03", "L 04", "L 05", "L 06", "L 07",
                                                                             "L 08", "L 09", "L 10", "L 11", "L 12", "L 13", "L 14"});
    seedStatMatches(fourteen, {{1, 1, 2, 0, 4}});
    seedStatPlan("2026/2027", "Zzz ohne Vereine", {});
    TErgTabVereinStat w;
    EXPECT_EQ(w.windowTitle(), "Verein - Statistik");
    EXPECT_FALSE(w.findChild<QWidget*>("btnHilfe"));
    EXPECT_EQ(child<QComboBox>(&w, "cmbStaffel")->currentText(), "Bezirksliga");
    auto* clubs = child<QComboBox>(&w, "cmbVereine");
    EXPECT_EQ(clubs->count(), 16);
    EXPECT_EQ(clubs->currentText(), "FC Birke"); // first by name
    EXPECT_EQ(label(&w, "lblVerein"), "FC Birke");
    // Slot 2 played twice, 2:6 away at slot 1 and 3:1 at home against slot 3, so it scored (2 + 3)
    // / 2 = 2,50 goals a match.
    EXPECT_EQ(label(&w, "lblSpieleGesamt"), "2");
    EXPECT_EQ(label(&w, "lblHVerl"), "0");
    EXPECT_EQ(label(&w, "lblAVerl"), "1");
    EXPECT_EQ(label(&w, "lblHSiege"), "1");
    EXPECT_EQ(label(&w, "lblTGSchnitt"), "2,50");
    EXPECT_EQ(label(&w, "lblSpieler"), "?");
    EXPECT_EQ(label(&w, "Label31"), "3 : 1");
    EXPECT_EQ(label(&w, "Label34"), "TuS Comet");
    // An away result is turned round to the club's view: the stored 6:2 reads 2:6 here.
    EXPECT_EQ(label(&w, "Label53"), "2 : 6");
    EXPECT_EQ(label(&w, "Label56"), "SV 'Adler'");
    auto* tab = child<TStringAlignGrid>(&w, "GTab");
    EXPECT_EQ(tab->rowCount(), 16);
    // Rows start at 0, so row 15 is place 16; no standings are stored in this test, hence the
    // count of 0.
    EXPECT_EQ((QStringList{tab->cell(0, 15), tab->cell(1, 15), tab->cell(2, 15)}), (QStringList{"16", "0", " mal"}));

    // Another club: its figures; the result labels of the one before are emptied.
    const int adler = items(clubs).indexOf("SV 'Adler'");
    // indexOf gives -1 for a name that is not in the list; stopping here keeps that from being
    // used as a selection.
    ASSERT_GE(adler, 0);
    pick(&w, "cmbVereine", adler);
    EXPECT_EQ(label(&w, "lblVerein"), "SV 'Adler'");
    EXPECT_EQ(label(&w, "lblASiege"), "1"); // 0:X at Verein 04
    EXPECT_EQ(label(&w, "Label31"), "6 : 2");
    EXPECT_EQ(label(&w, "Label53"), "");

    // 14 clubs after 16: fewer places.
    const int landesliga = items(child<QComboBox>(&w, "cmbStaffel")).indexOf("Landesliga");
    pick(&w, "cmbStaffel", landesliga);
    EXPECT_EQ(w.clubCount(), 14);
    EXPECT_EQ(tab->rowCount(), 14);
    EXPECT_EQ(clubs->currentText(), "L 01");
    EXPECT_EQ(label(&w, "Label39"), "0 : 4");

    // A division without clubs leaves what is shown.
    pick(&w, "cmbStaffel", items(child<QComboBox>(&w, "cmbStaffel")).indexOf("Zzz ohne Vereine"));
    EXPECT_EQ(clubs->count(), 0);
    EXPECT_EQ(label(&w, "lblVerein"), "L 01");
    EXPECT_EQ(label(&w, "Label39"), "0 : 4");
    EXPECT_EQ(tab->rowCount(), 14);

    pick(&w, "cmbSaison", 1);
    EXPECT_EQ(clubs->currentText(), "Alt 1");
    EXPECT_EQ(label(&w, "lblHSiege"), "1");
    EXPECT_EQ(tab->rowCount(), 2);
}

// Clears the stored standings before each click and counts them when the dialog would open, which
// shows that they are recomputed before that and not after.
TEST_F(StatisticsWindows, EntryRecomputesAllStandingsBeforeOpening)
{
    const int plan = seedPlan(true, false);
    db::exec(divisionDb(), "UPDATE PlanID SET Spielzeit = '2026/2027', Vereine = 4, Spieltage = 6 WHERE IDNr = ?", {plan});
    seedClubs(plan, 4);
    seedScore(plan, 1, 1, 2, 2, 0, 3);
    seedScore(plan, 1, 3, 4, 1, 1, 3);
    seedScore(plan, 2, 2, 3, 0, 1, 3);
    ASSERT_TRUE(LoadPlan(plan));
    db::exec(divisionDb(), "DELETE FROM Tabellen WHERE PlanID = ?", {plan});

    vnx::ui::TStartErgTab entry;
    QStringList opened;
    int storedRows = -1;
    // Takes the place of the modal loop: the dialog is only looked at and 0 returned, so click()
    // comes back without user input.
    ui::setModalRunner([&](QDialog* dlg) {
        opened << dlg->metaObject()->className();
        // GSpiele runs on over the days, so all four clubs count on day 2 although only clubs 2
        // and 3 play then.
        storedRows = db::scalar(divisionDb(), "SELECT COUNT(*) FROM Tabellen WHERE PlanID = ? AND GSpiele > 0", {plan}).toInt();
        if (auto* club = qobject_cast<TErgTabVereinStat*>(dlg))
            EXPECT_EQ(club->findChild<TStringAlignGrid*>("GTab")->cell(1, 0).toInt() +
                          club->findChild<TStringAlignGrid*>("GTab")->cell(1, 1).toInt() +
                          club->findChild<TStringAlignGrid*>("GTab")->cell(1, 2).toInt() +
                          club->findChild<TStringAlignGrid*>("GTab")->cell(1, 3).toInt(),
                      2); // the first club's places on days 1 and 2
        return 0;
    });
    for (const char* b : {"btnLigaStat", "btnVereinStat"}) {
        auto* button = entry.findChild<QToolButton*>(b);
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->isEnabled()) << b;
        db::exec(divisionDb(), "DELETE FROM Tabellen WHERE PlanID = ?", {plan});
        // A COUNT cannot give -1, so a click that opens nothing fails the check below instead of
        // passing on the 8 of the click before.
        storedRows = -1;
        button->click();
        EXPECT_EQ(storedRows, 8) << b; // 4 clubs on 2 match days
    }
    // The runner refers to locals of this test and must be gone before they are.
    ui::setModalRunner({});
    EXPECT_EQ(opened, (QStringList{"vnx::ui::TErgTabLigaStat", "vnx::ui::TErgTabVereinStat"}));
}

TEST_F(StatisticsWindows, PrintsAndMissingTemplates)
{
    seedSeasons();
    // Puts slot 1 in first place on day 1 after one match, which the club print later shows as "1.
    // 1 mal".
    seedStanding(m_bez, 1, 1, 1, 1);
    printToPdf();
    {
        TErgTabLigaStat league;
        child<QPushButton>(&league, "btnDruck")->click();
        ASSERT_EQ(box().shown.size(), 1u);
        EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
        EXPECT_EQ(box().shown[0].title, "FEHLER");
        EXPECT_EQ(box().shown[0].text, "Die Druckdatei 'VNX_LStat.RPT' wurde nicht gefunden !");
        TErgTabVereinStat club;
        child<QPushButton>(&club, "btnDruck")->click();
        ASSERT_EQ(box().shown.size(), 2u);
        EXPECT_EQ(box().shown[1].title, "FEHLER");
        EXPECT_EQ(box().shown[1].text, "Die Druckdatei 'VNX_VSTAT.RPT' wurde nicht gefunden !");
        EXPECT_FALSE(QFile::exists(m_out + "/VNX_LStat.pdf") || QFile::exists(m_out + "/VNX_VSTAT.pdf"));
    }
    box().clear();
    copyShipped("Berichte/VNX_LStat.RPT");
    copyShipped("Berichte/VNX_VSTAT.RPT");

    TErgTabLigaStat league;
    child<QPushButton>(&league, "btnDruck")->click();
    EXPECT_TRUE(box().shown.empty()) << box().texts().join("; ").toStdString();
    // pdftotext may close up the spaces of a narrow cell: compare without them.
    const QString l = printed("VNX_LStat.pdf").simplified().remove(' ');
    for (const char* part : {"Ligastatistik - Bezirksliga", "Spielzeit 2026/2027", "gesamt 4", "pro Spiel 4,000", "Schnitt 138",
                             "Zuschauerzahlen in 2 Spielen erfasst.", "SV 'Adler' FC Birke 6 : 2 8", "3 : 1 2 mal"})
        EXPECT_TRUE(l.contains(QString::fromUtf8(part).remove(' '))) << part << "\n" << l.toStdString();

    TErgTabVereinStat club;
    const int adler = items(child<QComboBox>(&club, "cmbVereine")).indexOf("SV 'Adler'");
    pick(&club, "cmbVereine", adler);
    child<QPushButton>(&club, "btnDruck")->click();
    EXPECT_TRUE(box().shown.empty()) << box().texts().join("; ").toStdString();
    const QString c = printed("VNX_VSTAT.pdf").simplified().remove(' ');
    // The 6 goals of slot 1 come from the 6:2 alone; over two matches, the 0:X included, that
    // makes 3,00.
    for (const char* part : {"Vereinsstatistik - SV 'Adler'", "Bezirksliga - Spielzeit 2026/2027", "Heimsiege 1", "Auswärtssiege 1", "gesamt 6 3,00",
                             "6 : 2 FC Birke", "1. 1 mal", "16. 0 mal"})
        EXPECT_TRUE(c.contains(QString::fromUtf8(part).remove(' '))) << part << "\n" << c.toStdString();
    // No 17th place; the print's date may be a 17th.
    EXPECT_FALSE(c.contains(QRegularExpression(QStringLiteral("17\\.\\d+mal"))));
    EXPECT_FALSE(c.contains("\""));
}
