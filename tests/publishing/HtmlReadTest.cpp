// Reading a plan for the pages from a seeded program folder, and writing the page file.
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "platform/db/Database.h"
#include "publishing/HtmlPage.h"
#include "publishing/PublishingKit.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace vnx::test {
namespace {

// Each helper writes one row straight into the division database, so the readers are tested
// against stored tables and not against data passed in memory. Tests can thereby store rows that
// do not fit the plan, such as a club slot beyond its size.
class HtmlRead : public ProgramFolderTest {
protected:
    // Returns the highest plan number after the insert, so it relies on new plans getting rising
    // numbers. The counts for promotion and relegation are fixed at 2, 3, 1 and 1, which the tests
    // expect back.
    int plan(const QString& type, int clubs, int days, bool three = true, bool diff = true)
    {
        insertRow(divisionDb(), "PlanID",
                  {{"Bezeichnung", "Kreisliga A"}, {"Spielzeit", "2024/2025"}, {"PlanTyp", type}, {"Vereine", clubs}, {"Spieltage", days},
                   {"Dreipunkte", three}, {"Tordifferenz", diff}, {"Aufsteiger", 2}, {"Absteiger", 3}, {"Relegation", 1}, {"RelegationAbstieg", 1}});
        return db::scalar(divisionDb(), "SELECT MAX(\"IDNr\") FROM \"PlanID\"").toInt();
    }
    void club(int planId, int slot, const QString& name, const QString& stamm)
    {
        insertRow(divisionDb(), "StVereine", {{"PlanID", planId}, {"StaffNr", slot}, {"Name", name}, {"StammNr", stamm}});
    }
    void date(int planId, int day, const QString& typ, const QString& datum, const QString& name = {})
    {
        insertRow(divisionDb(), "Termine", {{"PlanID", planId}, {"Spieltag", day}, {"Typ", typ}, {"Datum", datum}, {"Bezeichnung", name}});
    }
    // The shown number equals the match number here. An empty date is stored as NULL and not as an
    // empty text, which stands for a match without a date.
    void match(int planId, int day, int number, int home, int away, int g1, int g2, const QString& datum)
    {
        insertRow(divisionDb(), "Spielplan",
                  {{"PlanID", planId}, {"Spieltag", day}, {"SpielNr", number}, {"SpielNrAnzeige", number}, {"Verein1", home}, {"Verein2", away},
                   {"ToreV1", g1}, {"ToreV2", g2}, {"DatumAngesetzt", datum.isEmpty() ? QVariant() : QVariant(datum)}});
    }
    // The same pass number may be stored for several slots; the scorer test uses this for a player
    // listed with two clubs.
    void player(int planId, const QString& pass, const QString& name, const QString& first, int slot)
    {
        insertRow(divisionDb(), "StSpieler", {{"PlanID", planId}, {"Passnummer", pass}, {"Name", name}, {"Vorname", first}, {"VereinStaff", slot}});
    }
    void goals(int planId, int matchNo, const QString& pass, int slot, int n)
    {
        insertRow(divisionDb(), "Bericht", {{"PlanID", planId}, {"SpielNr", matchNo}, {"Passnummer", pass}, {"VereinStaff", slot}, {"Tore", n}});
    }
};

TEST_F(HtmlRead, PlanStateFromTheDivisionTables)
{
    const int id = plan("S", 3, 4, false, false);
    club(id, 2, "Zwei", "202");
    club(id, 1, "Eins", "101");
    // The plan has three clubs, so this fourth slot must not reach the list.
    club(id, 4, "Vier (zu viel)", "404");
    // Match-day dates in running-number order, not by day; the fifth is beyond the plan.
    date(id, 2, "S", "2024-08-10");
    date(id, 1, "N", "2024-08-07");
    date(id, 1, "S", "2024-08-03");
    date(id, 3, "S", "2024-08-17");
    date(id, 4, "S", "2024-08-24");
    date(id, 5, "S", "2024-08-31");
    match(id, 1, 1, 1, 2, 2, 1, "2024-08-03");
    match(id, 3, 2, 2, 3, -5, -5, "2024-08-17"); // a code counts as a result
    match(id, 4, 3, 3, 1, -1, -1, "2024-08-24");

    const HtmlPlanState s = ReadHtmlPlanState(id);
    EXPECT_TRUE(s.found);
    EXPECT_TRUE(s.IstStaffel);
    EXPECT_FALSE(s.MitDreiPunkten);
    EXPECT_FALSE(s.MitTordifferenz);
    EXPECT_EQ(s.AnzahlSpieltage, 4);
    EXPECT_EQ(s.AnzahlVereine, 3);
    EXPECT_EQ(s.AnzahlAufsteiger, 2);
    EXPECT_EQ(s.AnzahlAbsteiger, 3);
    EXPECT_EQ(s.AnzahlRelegationAuf, 1);
    EXPECT_EQ(s.AnzahlRelegationAb, 1);
    // Day 3 holds only a coded match and still counts, while day 4 with -1 on both sides does not,
    // so the last match day is 3 and not 4.
    EXPECT_EQ(s.LetzterSpieltag, 3);
    // Slots index the list directly, so three clubs need four entries, with index 0 unused.
    ASSERT_EQ(s.Vereinsliste.size(), 4u);
    EXPECT_EQ(s.Vereinsliste[1].Name, QStringLiteral("Eins"));
    EXPECT_EQ(s.Vereinsliste[2].StammNr, QStringLiteral("202"));
    // No club was stored for slot 3, yet its entry exists, with number 0 and master number "0".
    EXPECT_EQ(s.Vereinsliste[3].StaffNr, 0);
    EXPECT_EQ(s.Vereinsliste[3].StammNr, QStringLiteral("0"));
    // Index 0 holds an invalid date. The others follow the order of insertion, so the date of day
    // 2 comes first; the N row is left out and the list ends after four dates.
    const std::vector<QDate> dates{QDate(), QDate(2024, 8, 10), QDate(2024, 8, 3), QDate(2024, 8, 17), QDate(2024, 8, 24)};
    EXPECT_EQ(s.Spieltagsdaten, dates);

    // A number no plan has gives an unfound state with zero counts, not an error.
    const HtmlPlanState missing = ReadHtmlPlanState(id + 100);
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.AnzahlSpieltage, 0);
    EXPECT_EQ(missing.LetzterSpieltag, 0);
}

TEST_F(HtmlRead, CatchUpMatchesAndRoundNamesFromOneRead)
{
    const int id = plan("S", 4, 2);
    for (int i = 1; i <= 4; ++i)
        club(id, i, QStringLiteral("V%1").arg(i), QString::number(i));
    date(id, 1, "S", "2024-08-03");
    date(id, 2, "S", "2024-08-10");
    // Only matches 1 and 4 qualify: each has a code and a date strictly between 3 and 10 August.
    // Match 4 belongs to day 2 but was moved forward, so it leads the list in date order.
    match(id, 1, 1, 1, 2, -5, -5, "2024-08-07");
    match(id, 1, 2, 3, 4, -4, -4, "2024-08-10"); // on the boundary
    match(id, 1, 3, 1, 3, -3, -3, "");           // not re-dated
    match(id, 2, 4, 2, 4, -3, -3, "2024-08-05");
    match(id, 2, 5, 4, 1, 1, 0, "2024-08-06");   // played
    HtmlPlanState s = ReadHtmlPlanState(id);
    const HtmlPlanData data = ReadHtmlPlanData(id, true);
    ASSERT_EQ(data.matches.size(), 5u);
    HtmlOptions o;
    o.Sort = 1;
    HtmlPageWriter w(s, o, SeededSettings(), data);
    w.SeitenrahmenSchreiben();
    // Takes the bounds from the state just read, so dates, club names and matches must fit
    // together as they would on a real page.
    w.NachholspieleSchreiben(s.Spieltagsdaten[1], s.Spieltagsdaten[2]);
    w.SeitenfussSchreiben();
    const ParsedHtml page = ParseHtml(HtmlFileBytes(w.lines()));
    const std::vector<QStringList> rows = dataRows(page); // title, catch-up title, heads, matches, footer
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[3], (QStringList{"Mo., 05.08.24", "V2", "V4", "2. Spieltag"}));
    EXPECT_EQ(rows[4], (QStringList{"Mi., 07.08.24", "V1", "V2", "1. Spieltag"}));

    // A cup round is named only when it has exactly one date row.
    const int cup = plan("P", 4, 2);
    date(cup, 1, "P", "2024-08-03", "Halbfinale");
    date(cup, 2, "P", "2024-08-10", "Finale");
    date(cup, 2, "N", "2024-08-17", "Nachhol");
    const HtmlPlanData cupData = ReadHtmlPlanData(cup, false);
    EXPECT_EQ(cupData.roundNames.at(1), QStringLiteral("Halbfinale"));
    EXPECT_EQ(cupData.roundNames.at(2), QString());
    EXPECT_FALSE(ReadHtmlPlanState(cup).IstStaffel);
    // The stored plan row says 2, but a cup plan has no promotion and must read as 0.
    EXPECT_EQ(ReadHtmlPlanState(cup).AnzahlAufsteiger, 0);
}

TEST_F(HtmlRead, TopScorersGroupedOrderedAndByClub)
{
    const int id = plan("S", 3, 2);
    // Gets the higher number, so other + 1 below is a plan that does not exist.
    const int other = plan("S", 3, 2);
    player(id, "P1", "Becker", "Uwe", 1);
    player(id, "P1", "Becker", "Uwe", 2); // listed for two clubs of the plan
    player(id, "P2", "Adler", "", 2);
    player(id, "P3", "Zander", "Tim", 3);
    player(id, "P4", "Ohne", "Tore", 3);
    goals(id, 1, "P1", 1, 3);
    goals(id, 2, "P1", 1, 4);
    goals(id, 3, "P1", 2, 2);
    goals(id, 1, "P2", 2, 7);
    goals(id, 2, "P3", 3, 1);
    goals(id, 2, "P4", 3, 0);
    goals(other, 1, "P3", 3, 9); // another plan

    // Slot 0 asks for all clubs. Goals are added up per player and club: Becker has 3 + 4 = 7 for
    // club 1 and a separate 2 for club 2. Adler also has 7 and comes first by name; player P4 with
    // 0 goals is left out.
    const std::vector<HtmlScorer> all = ReadTopScorers(id, 0);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].Name, QStringLiteral("Adler"));
    EXPECT_EQ(all[0].Tore, 7);
    EXPECT_EQ(all[1].Name, QStringLiteral("Becker"));
    EXPECT_EQ(all[1].VereinStaff, 1);
    EXPECT_EQ(all[1].Tore, 7);
    EXPECT_EQ(all[2].VereinStaff, 2);
    EXPECT_EQ(all[2].Tore, 2);
    EXPECT_EQ(all[3].Name, QStringLiteral("Zander"));

    // A slot narrows the list to goals scored for that club, so Becker shows his 2 and not his
    // total of 9.
    const std::vector<HtmlScorer> club2 = ReadTopScorers(id, 2);
    ASSERT_EQ(club2.size(), 2u);
    EXPECT_EQ(club2[0].Name, QStringLiteral("Adler"));
    EXPECT_EQ(club2[1].Tore, 2);
    EXPECT_TRUE(ReadTopScorers(id, 3).size() == 1u);
    EXPECT_TRUE(ReadTopScorers(other + 1, 0).empty());
}

TEST_F(HtmlRead, PageFileIsReplacedWholeOrReportsTheFile)
{
    const QString path = Global().HtmlDir + "ABC.HTML";
    EXPECT_EQ(HtmlPagePath(), path);
    // An empty string means success, a message means failure.
    EXPECT_EQ(WriteHtmlFile({"<p>alt</p>"}, path), QString());
    EXPECT_EQ(WriteHtmlFile({"<p>neu</p>", "</table>"}, path), QString());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The second write leaves nothing of the first. Each line ends in CR LF, the last one too.
    EXPECT_EQ(f.readAll(), QByteArray("<p>neu</p>\r\n</table>\r\n"));
    f.close();

    // The folder does not exist, and writing must not create it; the message names the path as the
    // platform spells it.
    const QString missing = programDir() + "gibt-es-nicht/ABC.HTML";
    const QString error = WriteHtmlFile({"x"}, missing);
    EXPECT_TRUE(error.startsWith("Die Internetseite konnte nicht gespeichert werden:")) << error.toStdString();
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(missing)));
    EXPECT_FALSE(QFile::exists(missing));

    // A folder in the file's place: the write fails, nothing else is touched.
    QDir(Global().HtmlDir).mkpath("ORDNER.HTML");
    EXPECT_FALSE(WriteHtmlFile({"x"}, Global().HtmlDir + "ORDNER.HTML").isEmpty());
}

// Out-of-range settings and empty plans give a page, never a crash.
TEST_F(HtmlRead, BadSettingsAndEmptyPlansStillGiveAPage)
{
    const int id = plan("S", 0, 0);
    HtmlPlanState s = ReadHtmlPlanState(id);
    const HtmlPlanData data = ReadHtmlPlanData(id, true);
    // A copy, so the extreme values below do not leak into the seeded settings.
    GlobalContext g = SeededSettings();
    g.HtmlTitle2Size = 3;
    g.HtmlTableWidth = 99999;
    g.HtmlDataBg = 0x7FFFFFFF;
    g.HtmlTitleBg = -1;
    HtmlOptions o;
    HtmlPageWriter w(s, o, g, data);
    w.SeitenrahmenSchreiben();
    w.SpieltagSchreiben(1);
    w.NachholspieleSchreiben(QDate(), QDate());
    w.TabelleSchreiben(0);
    // The plan has no match days, so this again asks for day 0, now with the value the reader
    // supplied.
    w.TabelleSchreiben(s.LetzterSpieltag);
    w.SeitenfussSchreiben();
    const ParsedHtml page = ParseHtml(HtmlFileBytes(w.lines()));
    ASSERT_NE(page.body(), nullptr);
    // The width has no upper limit: 99999 less 10000 gives 89999 pixels.
    EXPECT_EQ(page.root.all("table").front()->attr("width"), QStringLiteral("89999"));
    EXPECT_TRUE(w.lines().contains("<tr bgcolor=\"#FFFFFF\">"));
    // A new writer, because the scorer list is a page of its own and must not be added to the
    // lines above. Even with no scorers it ends with the closing table tag.
    HtmlPageWriter t(s, o, g, data);
    t.TorschuetzenlisteSchreiben(ReadTopScorers(id, 0));
    EXPECT_EQ(t.lines().last(), QStringLiteral("</table>"));
}

} // namespace
} // namespace vnx::test
