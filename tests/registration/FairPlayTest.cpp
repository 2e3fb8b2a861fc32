/*
 * Checks the fair-play tables from the stored rows to the printed page. The table functions sum
 * the report rows and incidents of plan 7 per club or player, the rank functions sort and filter
 * these sums, and the print functions write them into the table Temp and return a request for the
 * report. Temp is shared and filled anew by each print function, so a request must be checked or
 * rendered before the next one is built. The quick entry follows its own path: it stores counts
 * per matchday in Fairverein and sums them from there, without the report rows.
 */
#include "FairPlayFixture.h"

#include "common/PdfText.h"
#include "platform/ui/ReportRunner.h"

#include <QDir>
#include <QFileInfo>

using namespace vnx;
using namespace vnx::registration;

namespace {

using FairPlay = test::FairPlayFixture;

TEST_F(FairPlay, ClubCountsPointsAndRanking)
{
    const std::vector<ClubFairPlay> clubs = ClubFairPlayTable(7, 3, names, weights);
    ASSERT_EQ(clubs.size(), 3u);
    const ClubFairPlay& nord = clubs[0];
    EXPECT_EQ(nord.name, "FC Nord");
    EXPECT_EQ(QList<int>({nord.yellow, nord.yellowRed, nord.red, nord.time, nord.spectators}), QList<int>({2, 1, 1, 1, 1}));
    // Two yellow cards at 2, one yellow-red at 3, one red at 5 and one time penalty at 1 make 13;
    // the spectator incident adds 10, so the total is 23. The report rows of slots 0 and 4 add
    // nothing.
    EXPECT_EQ(nord.points, 2 * 2 + 3 + 5 + 1 + 10);
    EXPECT_EQ(clubs[1].points, 2);
    EXPECT_EQ(clubs[2].name, "SV Süd");
    EXPECT_EQ(clubs[2].yellow, 0); // the card counters of Fairverein are not read
    EXPECT_EQ(clubs[2].points, 20 + 30);
    // The key is 100000 plus the points. With the same number of digits in each key, sorting as
    // text gives the same order as sorting by number.
    EXPECT_EQ(RankKey(clubs[2].points), "100050");

    auto slotOrder = [](const std::vector<ClubFairPlay>& rows) {
        QList<int> s;
        for (const ClubFairPlay& c : rows)
            s << c.slot;
        return s;
    };
    // The points are 50 for slot 3, 23 for slot 1 and 2 for slot 2.
    EXPECT_EQ(slotOrder(RankClubs(clubs, FairPlayValue::Points, true)), QList<int>({3, 1, 2}));
    EXPECT_EQ(slotOrder(RankClubs(clubs, FairPlayValue::Points, false)), QList<int>({2, 1, 3}));
    EXPECT_EQ(slotOrder(RankClubs(clubs, FairPlayValue::Yellow, true)), QList<int>({1, 2, 3}));
    EXPECT_EQ(slotOrder(RankClubs(clubs, FairPlayValue::Red, true)), QList<int>({1, 2, 3})); // ties by slot
    // This is not the reverse of the order above: slots 2 and 3 both have no red card, and ties
    // stay in rising slot order in either direction.
    EXPECT_EQ(slotOrder(RankClubs(clubs, FairPlayValue::Red, false)), QList<int>({2, 3, 1}));
    EXPECT_EQ(slotOrder(RankClubs(clubs, FairPlayValue::Time, false)), QList<int>({2, 3, 1}));
    EXPECT_EQ(slotOrder(RankClubs(clubs, FairPlayValue::YellowRed, true)), QList<int>({1, 2, 3}));
}

TEST_F(FairPlay, PlayersFilterViewsAndTopScorers)
{
    // Slot 0 as the filter means all clubs. Four players come back, as the rows of P1 are summed
    // into one.
    const std::vector<PlayerFairPlay> all = PlayerFairPlayTable(7, 0, names, weights);
    ASSERT_EQ(all.size(), 4u);
    auto byPass = [&](const QString& pass) {
        for (const PlayerFairPlay& p : all)
            if (p.pass == pass)
                return p;
        return PlayerFairPlay{};
    };
    const PlayerFairPlay p1 = byPass("P1");
    EXPECT_EQ(p1.name, "Adler, Anton");
    EXPECT_EQ(p1.club, "FC Nord");
    // Points are 2 * 2 + 3 + 1 = 8; the two goals add none. The rows of P1 in slots 0 and 4 are
    // left out, otherwise he would have four yellow cards.
    EXPECT_EQ(QList<int>({p1.yellow, p1.yellowRed, p1.red, p1.time, p1.goals, p1.points}), QList<int>({2, 1, 0, 1, 2, 8}));
    EXPECT_EQ(byPass("P2").points, 0); // goals only
    EXPECT_EQ(byPass("P5").club, "FC Nord II");

    auto passes = [](const std::vector<PlayerFairPlay>& rows) {
        QStringList s;
        for (const PlayerFairPlay& p : rows)
            s << p.pass;
        return s.join(",");
    };
    EXPECT_EQ(passes(RankPlayers(all, FairPlayValue::Points, true)), "P1,P3,P5"); // 0 points left out
    EXPECT_EQ(passes(RankPlayers(all, FairPlayValue::Points, false)), "P5,P3,P1");
    EXPECT_EQ(passes(RankPlayers(all, FairPlayValue::Yellow, true)), "P1,P5");
    // Only players with a value above 0 in the chosen column are listed, and P3 has the one red
    // card that counts.
    EXPECT_EQ(passes(RankPlayers(all, FairPlayValue::Red, false)), "P3");
    EXPECT_EQ(passes(RankPlayers(all, FairPlayValue::Goals, false)), "P2,P1"); // always most goals first

    EXPECT_EQ(passes(PlayerFairPlayTable(7, 2, names, weights)), "P5");
    // Slot 3 has incidents of the club but no report rows, so there is no player to list.
    EXPECT_TRUE(PlayerFairPlayTable(7, 3, names, weights).empty());
}

TEST_F(FairPlay, PrintTableAndTemplateChoice)
{
    struct Case {
        FairPlayMode mode;
        FairPlayValue value;
        const char* file;
    };
    const Case cases[] = {{FairPlayMode::Clubs, FairPlayValue::Points, "VNX_FpVerPkt.RPT"},
                          {FairPlayMode::Clubs, FairPlayValue::Red, "VNX_FpVereine.RPT"},
                          {FairPlayMode::Players, FairPlayValue::Points, "VNX_FpSpPkt.RPT"},
                          {FairPlayMode::Players, FairPlayValue::Goals, "VNX_FpSpieler.RPT"}};
    for (const Case& c : cases)
        EXPECT_EQ(FairPlayTemplate(c.mode, c.value), c.file);

    const FairPlayPrintHeader h{"Kreisliga A", "2008/2009", weights, ""};
    // Ranking comes before printing, because the rows go into Temp in the order given; SV Süd with
    // 50 points is therefore rowid 1.
    const report::ReportRequest clubs = ClubFairPlayPrint(RankClubs(ClubFairPlayTable(7, 3, names, weights), FairPlayValue::Points, true),
                                                          FairPlayValue::Points, h);
    const QSqlDatabase t = db::connection(Global().TempFilesDir);
    EXPECT_EQ(db::scalar(t, "SELECT COUNT(*) FROM Temp").toInt(), 3); // every club
    EXPECT_EQ(db::scalar(t, "SELECT Verein || '|' || Punkte || '|' || Abbruch FROM Temp WHERE rowid = 1").toString(), "SV Süd|50|1");
    EXPECT_EQ(clubs.main.formula("PktRot").toString(), "5");
    EXPECT_EQ(clubs.main.formula("Saison").toString(), "Spielzeit 2008/2009");
    EXPECT_EQ(clubs.title, "Fairplay-Tabelle Vereine");

    const auto players = PlayerFairPlayTable(7, 0, names, weights);
    const report::ReportRequest scorers = PlayerFairPlayPrint(RankPlayers(players, FairPlayValue::Goals, false), FairPlayValue::Goals, 1, h);
    // The limit of 1 keeps the best scorer, P2 with 3 goals. The count also shows that the three
    // club rows written before are gone.
    EXPECT_EQ(db::scalar(t, "SELECT COUNT(*) FROM Temp").toInt(), 1); // the first places only
    EXPECT_EQ(db::scalar(t, "SELECT Spieler || '|' || Tore FROM Temp").toString(), "Berg, Bernd|3");
    EXPECT_EQ(scorers.title, "Torschützenliste");
    EXPECT_EQ(scorers.main.formula("Anzeige").toInt(), 4);
    EXPECT_TRUE(scorers.main.formulas.contains("Verein"));
    EXPECT_EQ(scorers.main.formula("Verein").toString(), "");
}

TEST_F(FairPlay, TemplatesRenderToPdf)
{
    const QString out = programDir() + "Ausgabe";
    QDir().mkpath(out);
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out));
    const FairPlayPrintHeader h{"Kreisliga A", "2008/2009", weights, "FC Nord"};
    const auto clubs = ClubFairPlayTable(7, 3, names, weights);
    const auto players = PlayerFairPlayTable(7, 0, names, weights);
    QStringList texts;
    // Copies the template, renders the request and reads the PDF text at once. The argument has
    // just filled Temp, so rendering must not wait until the next request is built.
    auto print = [&](const report::ReportRequest& r) {
        copyShipped("Berichte/" + QFileInfo(r.templateFile).fileName());
        ui::runReport(r, nullptr);
        texts << test::pdfText(out + "/" + r.templateName() + ".pdf");
    };
    print(ClubFairPlayPrint(RankClubs(clubs, FairPlayValue::Points, true), FairPlayValue::Points, h));
    print(ClubFairPlayPrint(RankClubs(clubs, FairPlayValue::Red, true), FairPlayValue::Red, h));
    print(PlayerFairPlayPrint(RankPlayers(players, FairPlayValue::Points, true), FairPlayValue::Points, 50, h));
    print(PlayerFairPlayPrint(RankPlayers(players, FairPlayValue::Goals, true), FairPlayValue::Goals, 50, h));
    print(QuickEntryPrint(7, "Kreisliga A", names, weights, true));
    // Unset before the first ASSERT, which would leave the test on failure and keep the variable
    // set for later tests.
    qunsetenv("VNX_REPORT_DIR");
    ASSERT_EQ(texts.size(), 5);
    EXPECT_TRUE(texts[0].contains("SV Süd") && texts[0].contains("50")) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].contains("rot"));
    EXPECT_TRUE(texts[2].contains("Adler, Anton"));
    EXPECT_TRUE(texts[3].contains("Torschützenliste") && texts[3].contains("Berg, Bernd")) << texts[3].toStdString();
    // The quick entry's counts: SV Süd 9 of each card + 20 + 30 = 149 points before FC Nord's 10.
    EXPECT_TRUE(texts[4].contains("149")) << texts[4].toStdString();
    // FC Nord has only 10 points here, against 23 in the club table, because its cards stand in
    // the report rows, which the quick entry does not read.
    EXPECT_LT(texts[4].indexOf("SV Süd"), texts[4].indexOf("FC Nord")) << texts[4].toStdString();
}

TEST_F(FairPlay, QuickEntryStoresADayAndPrintsTheSums)
{
    // The fixture holds two rows for day 2 and slot 3. This removes the incident row and keeps the
    // one with the counters of 9, so that storing has exactly one row to update.
    db::exec(divisionDb(), "DELETE FROM Fairverein WHERE Spieltag = 2 AND VStaff = 3 AND Gelb = 0");
    std::vector<QuickEntryRow> day{{1, "FC Nord", 1, 0, 0, 2, false, false, false, false},
                                   {3, "SV Süd", 0, 1, 0, 0, true, false, false, false},
                                   {0, "FC Nord II", 5, 5, 5, 5, true, true, true, false}}; // no slot: never stored
    EXPECT_EQ(QuickEntryPoints(day[0], weights), 2 + 2);
    // Five of each card type cost 5 * (2 + 3 + 5 + 1) = 55, and the three incidents cost 10 + 20 +
    // 30 = 60, together 115.
    EXPECT_EQ(QuickEntryPoints(day[2], weights), 5 * 11 + 60);
    StoreMatchdayCounts(7, 2, day); // slot 1 has no row of day 2: created; slot 3's row updated
    auto stored = [&](int matchday, int slot) {
        // COUNT tells an update from a second insert. Without a matching row MAX gives NULL, which
        // makes the joined text NULL and the result an empty string.
        return db::scalar(divisionDb(),
                          "SELECT COUNT(*) || ':' || MAX(Gelb) || '/' || MAX(GR) || '/' || MAX(Zeit) || '/' || MAX(Zuschauer) FROM Fairverein "
                          "WHERE PlanID = 7 AND Spieltag = ? AND VStaff = ?",
                          {matchday, slot})
            .toString();
    };
    EXPECT_EQ(stored(2, 1), "1:1/0/2/0");
    // The old counters of 9 are replaced by the entered values, not added to them.
    EXPECT_EQ(stored(2, 3), "1:0/1/0/1");
    EXPECT_EQ(stored(2, 2), ""); // no row: the row without a slot is not stored

    std::vector<QuickEntryRow> rows{{1, "FC Nord"}, {2, "FC Nord II"}};
    rows[1].yellow = 7; // a kept row of another day
    EXPECT_TRUE(LoadMatchdayCounts(7, 2, rows));
    EXPECT_EQ(rows[0].time, 2);
    EXPECT_EQ(rows[1].yellow, 0); // no stored row of this day: zeros
    // The result tells whether the day has stored rows at all; day 5 has none.
    EXPECT_FALSE(LoadMatchdayCounts(7, 5, rows));

    const report::ReportRequest r = QuickEntryPrint(7, "Kreisliga A", names, weights, false);
    const QSqlDatabase t = db::connection(Global().TempFilesDir);
    // Every day counts: FC Nord's spectators of day 1 and its counts of day 2.
    EXPECT_EQ(db::scalar(t, "SELECT G || '/' || Z || '/' || ZU || '|' || Verein FROM Temp WHERE rowid = 1").toString(), "1/2/1|FC Nord");
    // No-show and abandonment are 0 because their row was deleted at the start of this test.
    EXPECT_EQ(db::scalar(t, "SELECT GRO || '/' || ZU || '/' || NA || '/' || AB FROM Temp WHERE Verein = 'SV Süd'").toString(), "1/1/0/0");
    EXPECT_EQ(r.main.formula("Gelb").toInt(), 2);
    EXPECT_EQ(r.main.formula("Abbruch").toInt(), 30);
    // The last argument of QuickEntryPrint sets the sort direction: false sorts upwards, while the
    // PDF test passes true and gets the most points first.
    EXPECT_FALSE(r.main.sortDescending.at(0));
    EXPECT_EQ(r.title, "Fairplay-Tabelle");
}

} // namespace
