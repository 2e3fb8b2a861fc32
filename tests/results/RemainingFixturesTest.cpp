/*
 * Covers the list of remaining matches from the choice of clubs to the printed page. A
 * RestSelection holds the chosen clubs, FillRestTable writes one group of matches per club into
 * the table Temp in the temporary folder, and the report prints from it. Temp exists only for a
 * print: DropRestTable or closing the window removes it. The window tests use the real lists and
 * boxes, the others call the logic directly.
 */
#include "StatsDivision.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "platform/ui/Modal.h"
#include "results/RemainingFixtures.h"
#include "results/ui/TErgTabRest.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vnx;
using namespace vnx::test;

TEST(RemainingFixtures, DefaultFirstDay)
{
    struct Case {
        // The default is the day after the last played one, kept between 1 and the number of days:
        // 9 of 10 gives 10, 12 of 10 also gives 10. With no days at all the lower bound wins and
        // the result is 1.
        int lastPlayed, days, from;
    } cases[] = {{0, 10, 1}, {1, 10, 2}, {9, 10, 10}, {10, 10, 10}, {12, 10, 10}, {0, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(RestDefaultFrom(c.lastPlayed, c.days), c.from) << c.lastPlayed << "/" << c.days;
}

class RemainingFixturesTest : public StatsDivisionTest {
protected:
    QStringList tempRows()
    {
        QStringList out;
        // Sorting by rowid shows the rows in the order they were written, so the comparison also
        // checks the order of groups and matches.
        QSqlQuery q = db::exec(db::connection(Global().TempFilesDir),
                               "SELECT Gruppe, GruppVerein, Spieltag, Datum, Zeit, Verein1, Verein2 FROM Temp ORDER BY rowid");
        while (q.next())
            out << QString("%1 %2: %3 %4 %5 %6-%7")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toString())
                       .arg(q.value(2).toInt())
                       .arg(q.value(3).toString(), q.value(4).toString(), q.value(5).toString(), q.value(6).toString());
        return out;
    }
};

TEST_F(RemainingFixturesTest, SelectionHoldsEachNameOnce)
{
    seedDivision(4, 6);
    renameClub(4, "Verein 2");
    RestSelection s;
    EXPECT_TRUE(s.add("Verein 3", 3));
    EXPECT_FALSE(s.add("Verein 3", 3));
    EXPECT_TRUE(s.add("Verein 2", 2));
    // The name decides and not the slot: slot 4 is not yet chosen, but its name is.
    EXPECT_FALSE(s.add("Verein 2", 4)); // a second club of the same name
    ASSERT_EQ(s.entries().size(), 2u);
    s.removeAt(0);
    ASSERT_EQ(s.entries().size(), 1u);
    EXPECT_EQ(s.entries()[0].slot, 2);
    // Taking all clubs does not apply the check on names: slots 2 and 4 are both called "Verein 2"
    // here, and all four entries are present.
    s.takeAll(); // replaces the selection, slot order
    ASSERT_EQ(s.entries().size(), 4u);
    EXPECT_EQ(s.entries()[0].name, "Verein 1");
    EXPECT_EQ(s.entries()[3].slot, 4);
}

TEST_F(RemainingFixturesTest, TableListsEveryMatchOfTheChosenClubsInTheRange)
{
    seedDivision(4, 6);
    addMatch({1, 1, 2, score(1, 0), QDate(2026, 9, 5), "15:00"});
    addMatch({2, 3, 1, {}, QDate(2026, 9, 12), "11:00"});
    // A match without a date appears in the table as 1899-12-30, and a missing time as an empty
    // text.
    addMatch({3, 1, 4, {}, {}, {}}); // no date
    addMatch({3, 2, 3, {}, QDate(2026, 9, 19)});
    addMatch({5, 2, 1, {}, QDate(2026, 10, 3)});
    RestSelection s;
    // Club 2 is added first and so becomes group 0: groups follow the order of choice, not the
    // slots. Within a group the matches run by match day.
    s.add("Verein 2", 2);
    s.add("Verein 1", 1);
    // Days 1 to 3, both included, so the match on day 5 stays out although both of its clubs are
    // chosen.
    FillRestTable(plan, s, 1, 3);
    EXPECT_EQ(tempRows(), QStringList({"0 Verein 2: 1 2026-09-05 15:00 Verein 1-Verein 2", // played: listed as well
                                       "0 Verein 2: 3 2026-09-19  Verein 2-Verein 3",
                                       "1 Verein 1: 1 2026-09-05 15:00 Verein 1-Verein 2", // in both groups
                                       "1 Verein 1: 2 2026-09-12 11:00 Verein 3-Verein 1",
                                       "1 Verein 1: 3 1899-12-30  Verein 1-Verein 4"}));
    DropRestTable();
    EXPECT_FALSE(db::tableExists(db::connection(Global().TempFilesDir), "Temp"));
}

TEST_F(RemainingFixturesTest, WindowDefaultsToTheDaysStillToCome)
{
    seedDivision(4, 6);
    const int first = addMatch({1, 1, 2});
    addMatch({6, 3, 4});
    struct Case {
        const char* what;
        int playedUpTo; // 0: none
        QString from;
    } cases[] = {{"no result", 0, "1"}, {"day 1 played", 1, "2"}, {"all played", 6, "6"}};
    for (const Case& c : cases) {
        // Every case starts from a plan without results, otherwise the days played in one case
        // would carry over into the next.
        db::exec(divisionDb(), "UPDATE Spielplan SET ToreV1 = -1, ToreV2 = -1 WHERE PlanID = ?", {plan});
        if (c.playedUpTo > 0)
            db::exec(divisionDb(), "UPDATE Spielplan SET ToreV1 = 1, ToreV2 = 1 WHERE PlanID = ? AND Spieltag <= ?", {plan, c.playedUpTo});
        // A new window for each case, as the first day is preset when the window is built. With
        // all six days played it stays at 6.
        ui::TErgTabRest w;
        EXPECT_EQ(w.findChild<QComboBox*>("cmbVon")->currentText(), c.from) << c.what;
        EXPECT_EQ(w.findChild<QComboBox*>("cmbBis")->currentText(), "6") << c.what;
        EXPECT_EQ(w.findChild<QComboBox*>("cmbVon")->count(), 6);
    }
    (void)first;
}

TEST_F(RemainingFixturesTest, WindowChoosesClubsAndKeepsTheRangeInOrder)
{
    seedDivision(4, 6);
    ui::TErgTabRest w;
    w.show();
    w.activateWindow();
    // Keyboard focus needs an active window, so the keys are sent only after it has become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* clubs = w.findChild<QListWidget*>("VListe");
    auto* chosen = w.findChild<QListWidget*>("lstAuswahl");
    ASSERT_EQ(clubs->count(), 4);
    // By the keys: walking takes nothing, Enter or Space takes the club highlighted (once).
    clubs->setFocus();
    QTest::keyClick(clubs, Qt::Key_Down);
    QTest::keyClick(clubs, Qt::Key_Down);
    EXPECT_EQ(chosen->count(), 0);
    // Two steps down lead to the third club. Enter takes it, and Space on the same club adds
    // nothing, so two clubs are chosen after Ctrl+Home and Space.
    QTest::keyClick(clubs, Qt::Key_Return);
    QTest::keyClick(clubs, Qt::Key_Space);
    QTest::keyClick(clubs, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(clubs, Qt::Key_Space);
    ASSERT_EQ(chosen->count(), 2);
    EXPECT_EQ(chosen->item(0)->text(), "Verein 3");
    chosen->setFocus();
    QTest::keyClick(chosen, Qt::Key_Home, Qt::ControlModifier);
    // In the list of chosen clubs Enter does the opposite and removes the highlighted entry, here
    // Verein 3.
    QTest::keyClick(chosen, Qt::Key_Return);
    ASSERT_EQ(chosen->count(), 1);
    EXPECT_EQ(chosen->item(0)->text(), "Verein 1");
    w.findChild<QPushButton*>("btnAlleUebernehmen")->click();
    EXPECT_EQ(chosen->count(), 4);
    w.findChild<QPushButton*>("btnAlleLoeschen")->click();
    EXPECT_EQ(chosen->count(), 0);

    auto* from = w.findChild<QComboBox*>("cmbVon");
    auto* to = w.findChild<QComboBox*>("cmbBis");
    // Index 4 is day 5 and index 2 is day 3, so the range would run backwards. Changing the end
    // pulls the start down to day 3.
    from->setCurrentIndex(4);
    to->setCurrentIndex(2);
    Q_EMIT to->activated(2);
    EXPECT_EQ(from->currentText(), "3");

    // Printing nothing warns and leaves no table.
    w.findChild<QPushButton*>("btnDruck")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(box().shown[0].title, "Restprogramm");
    EXPECT_EQ(box().shown[0].text, "Wählen Sie einen oder mehrere Verein(e) aus !");
    EXPECT_FALSE(db::tableExists(db::connection(Global().TempFilesDir), "Temp"));
}

TEST_F(RemainingFixturesTest, PrintsOneGroupPerClub)
{
    seedDivision(4, 6);
    addMatch({1, 1, 2, score(2, 1), QDate(2026, 9, 5), "15:00"});
    addMatch({2, 3, 1, {}, {}, {}}); // no date
    addMatch({2, 2, 4, {}, QDate(2026, 9, 13), "10:30"});
    copyShipped("Berichte/VNX_RestProg.RPT");
    QTemporaryDir out;
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out.path()));
    {
        // The recorder lives only in this block and keeps the request, so title and formulas can
        // be checked. The second window prints to the folder, and its PDF text is read.
        report::ScopedReportRecorder rec;
        ui::TErgTabRest w;
        // Day 1 is already played, so the preset start would be day 2 and leave its match out.
        w.findChild<QComboBox*>("cmbVon")->setCurrentIndex(0);
        w.VListeClick(0);
        w.btnDruckClick();
        ASSERT_EQ(rec.requests.size(), 1u);
        EXPECT_EQ(rec.requests[0].title, "Restprogramm");
        EXPECT_EQ(rec.requests[0].main.formula("Staffelname").toString(), "Kreisliga");
        EXPECT_EQ(rec.requests[0].main.formula("Spielzeit").toString(), "Spielzeit: 2026/2027");
    }
    ui::TErgTabRest w;
    w.findChild<QComboBox*>("cmbVon")->setCurrentIndex(0);
    w.VListeClick(0);
    w.VListeClick(1);
    w.btnDruckClick();
    const QString text = pdfText(out.path(), "VNX_RestProg");
    qunsetenv("VNX_REPORT_DIR");
    EXPECT_TRUE(text.contains("Kreisliga")) << text.toStdString();
    EXPECT_TRUE(text.contains("Spielzeit: 2026/2027")) << text.toStdString();
    // Both clubs of this match are chosen, so it is printed in each of the two groups.
    EXPECT_EQ(text.count("05.09.2026 15:00 Verein 1 Verein 2"), 2) << text.toStdString();
    EXPECT_TRUE(text.contains("2 Verein 3 Verein 1")) << text.toStdString(); // no date, no time
    EXPECT_FALSE(text.contains("1899")) << text.toStdString();
    EXPECT_FALSE(text.contains("30.12.")) << text.toStdString();
    EXPECT_TRUE(text.contains("13.09.2026 10:30 Verein 2 Verein 4")) << text.toStdString();
    // The first match belongs to the group of Verein 1, the second only to that of Verein 2, so
    // this checks the order of the groups.
    EXPECT_LT(text.indexOf("Verein 3 Verein 1"), text.indexOf("Verein 2 Verein 4"));
    // Closing the window is what removes Temp after a print.
    w.reject();
    EXPECT_FALSE(db::tableExists(db::connection(Global().TempFilesDir), "Temp"));
}
