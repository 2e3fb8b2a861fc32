/*
 * Checks the removal of a club from a division by working its window. The fixture seeds two plans
 * in a fresh program folder and makes plan 1 the current one; the tests then queue answers for the
 * message boxes, press the buttons and read the tables back as text. Most tables name a club by
 * its slot in the plan (1 to 5), so a removal has to delete the slot's rows and lower the higher
 * slots by one, while tables that use the master number (V1 to V5) keep it.
 */
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "core/ClubRemoval.h"
#include "core/Global.h"
#include "core/ui/TFrmVereinLoesch.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlRecord>

using namespace vnx;
using vnx::test::insertRow;


namespace {

// Plan 1 of five clubs over three match days; plan 2 shares match numbers, slots and club numbers
// with it and must come through untouched.
class ClubRemoval : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base has to run first: it makes the folder and the databases that the rows below go
        // into.
        ProgramFolderTest::SetUp();
        QSqlDatabase d = divisionDb();
        insertRow(d, "PlanID", {{"IDNr", 1}, {"Bezeichnung", "Kreisliga Nord"}, {"Spielzeit", "2023/2024"}, {"PlanTyp", "S"},
                                {"StaffelTyp", "E"}, {"Vereine", 5}, {"Spieltage", 3}, {"Dreipunkte", true},
                                {"Tordifferenz", true}, {"Kontrolle", true}, {"Archiv", false}});
        insertRow(d, "PlanID", {{"IDNr", 2}, {"Bezeichnung", "Andere"}, {"Spielzeit", "2022/2023"}, {"PlanTyp", "S"},
                                {"StaffelTyp", "E"}, {"Vereine", 2}, {"Spieltage", 1}, {"Kontrolle", true}});
        // Not in alphabetical order, so a list sorted by name cannot pass for one in slot order.
        const char* names[] = {"Zeta", "Bravo", "Alpha", "Mitte", "Kilo"};
        // The three numbers of a club differ in how they behave: the slot moves, StammNr and
        // SchluesselNr stay. Alpha starts as 3, V3, 8 and is 2, V3, 8 once slot 2 is gone.
        for (int k = 1; k <= 5; ++k)
            insertRow(d, "StVereine", {{"PlanID", 1}, {"StaffNr", k}, {"StammNr", QStringLiteral("V%1").arg(k)},
                                       {"Name", names[k - 1]}, {"SchluesselNr", k + 5}, {"Abzug", 0}, {"KorrTore", 0},
                                       {"KorrGegen", 0}, {"AusserKon", false}});
        // SchluesselNr is left out here, which is why the expected rows of plan 2 end in an empty
        // field.
        for (int k = 1; k <= 2; ++k)
            insertRow(d, "StVereine", {{"PlanID", 2}, {"StaffNr", k}, {"StammNr", QStringLiteral("V%1").arg(k)}, {"Name", "Fremd"}});

        // SpielNr, day, home, away, printed goals, valued goals (H, X, Y, Z), points.
        struct Match {
            int no, day, home, away, t1, t2, h, x, y, z, p1, p2;
        };
        // Slot 2 plays in matches 1, 3 and 6, one on each day, so its removal leaves one match a
        // day: 2, 4 and 5. The -7 of match 4 counts as a 3:0 in the recalculated table: Mitte goes
        // from 1:1 to 4:1 and Kilo gets 0:3. Goals of -1 add nothing there, so day 3 counts as not
        // played.
        const Match matches[] = {
            {1, 1, 1, 2, 2, 1, 2, 1, 1, 2, 3, 0},       {2, 1, 3, 4, 1, 1, 1, 1, 1, 1, 1, 1},
            {3, 2, 2, 3, 0, 3, 0, 3, 3, 0, 0, 3},       {4, 2, 4, 5, -7, 0, -7, 0, 0, -7, 3, 0}, // X:0
            {5, 3, 5, 1, -1, -1, -1, -1, -1, -1, 0, 0}, {6, 3, 4, 2, -1, -1, -1, -1, -1, -1, 0, 0},
        };
        for (const Match& m : matches)
            insertRow(d, "Spielplan", {{"PlanID", 1}, {"SpielNr", m.no}, {"Spieltag", m.day}, {"Verein1", m.home},
                                       {"Verein2", m.away}, {"ToreV1", m.t1}, {"ToreV2", m.t2}, {"ToreV1Wert", m.h},
                                       {"GToreV1Wert", m.x}, {"ToreV2Wert", m.y}, {"GToreV2Wert", m.z}, {"PktV1", m.p1},
                                       {"PktV2", m.p2}});
        insertRow(d, "Spielplan", {{"PlanID", 2}, {"SpielNr", 1}, {"Spieltag", 1}, {"Verein1", 1}, {"Verein2", 2}, {"ToreV1", 2},
                                   {"ToreV2", 0}});

        // The plan and match are set after the copy of more, so they win over equal keys in it.
        const auto perMatch = [&](const char* table, int plan, int match, const QVariantMap& more = {}) {
            QVariantMap v = more;
            v["PlanID"] = plan;
            v["SpielNr"] = match;
            insertRow(d, table, v);
        };
        // Match 1 goes with slot 2 and match 5 stays. The third row has the number of a removed
        // match but belongs to plan 2, so a delete by SpielNr alone would show.
        perMatch("Verlegungen", 1, 1, {{"Bemerkung", "weg"}});
        perMatch("Verlegungen", 1, 5, {{"Bemerkung", "bleibt"}});
        perMatch("Verlegungen", 2, 1, {{"Bemerkung", "fremd"}});
        // Both rows of match 1 have to go, also P1a of slot 1, whose club stays. In matches 2 and
        // 5 the slots 3, 4 and 5 become 2, 3 and 4, and slot 1 keeps its number.
        const std::tuple<int, int, int, const char*> reports[] = {{1, 1, 1, "P1a"}, {1, 1, 2, "P2a"}, {1, 2, 3, "P3a"}, {1, 2, 4, "P4a"},
                                                                  {1, 5, 5, "P5a"}, {1, 5, 1, "P1b"}, {2, 1, 2, "X2"}};
        for (const auto& [plan, match, slot, pass] : reports)
            perMatch("Bericht", plan, match, {{"VereinStaff", slot}, {"Passnummer", pass}});
        for (const auto& [plan, match, slot] : {std::tuple{1, 1, 1}, {1, 2, 3}, {1, 2, 4}, {2, 1, 2}})
            perMatch("Torschuetzen", plan, match, {{"VereinStaff", slot}});
        // This row names slot 3, which stays, but hangs on match 3, which does not: it has to go
        // by its match.
        perMatch("Auswechslungen", 1, 3, {{"VereinStaff", 3}});
        perMatch("Auswechslungen", 1, 2, {{"VereinStaff", 4}});
        // The same for slot 4 in match 6; the next row stays, and its slot 5 becomes 4.
        perMatch("Anforderung", 1, 6, {{"VereinStaff", 4}});
        perMatch("Anforderung", 1, 4, {{"VereinStaff", 5}});
        perMatch("WertText", 1, 1, {{"WText", "weg"}});
        perMatch("WertText", 1, 4, {{"WText", "bleibt"}});
        perMatch("WertText", 2, 1, {{"WText", "fremd"}});
        // Squad rows have no match, so here the slot alone decides: S2 goes, S3 moves to slot 2,
        // S1 stays, and T2 is safe only by its plan.
        for (const auto& [plan, slot, pass] : {std::tuple{1, 2, "S2"}, {1, 3, "S3"}, {1, 1, "S1"}, {2, 2, "T2"}})
            insertRow(d, "StSpieler", {{"PlanID", plan}, {"VereinStaff", slot}, {"Passnummer", pass}});
        insertRow(d, "GelbSperren", {{"PlanID", 1}, {"VereinStaff", 2}, {"Passnummer", "S2"}});
        insertRow(d, "GelbSperren", {{"PlanID", 1}, {"VereinStaff", 5}, {"Passnummer", "S5"}});
        // Keyed by master number: V2 goes from plan 1, and V3 and V4 must not be renumbered.
        for (const auto& [plan, club] : {std::pair{1, "V2"}, {1, "V3"}, {1, "V4"}, {2, "V2"}})
            insertRow(d, "GRSperren", {{"PlanID", plan}, {"VereinNr", club}});
        // A Sperren row is seeded with no slot or club, only with the ULfdNr of its judgment, so
        // the one that belongs to slot 2 can be told by that number alone.
        for (const auto& [ulfd, plan, slot] : {std::tuple{10, 1, 2}, {11, 1, 3}, {12, 2, 2}}) {
            insertRow(d, "Urteile", {{"ULfdNr", ulfd}, {"PlanID", plan}, {"VereinStaff", slot},
                                     {"VereinStamm", QStringLiteral("V%1").arg(slot)}});
            insertRow(d, "Sperren", {{"ULfdNr", ulfd}, {"PlanID", plan}});
        }
        for (const auto& [plan, slot] : {std::pair{1, 2}, {1, 4}, {2, 2}})
            insertRow(d, "Fairverein", {{"PlanID", plan}, {"Spieltag", 1}, {"VStaff", slot}});
        // A row of another Typ on a day that also has an "S" row: its "alt" has to survive while
        // the "S" rows get new names.
        insertRow(d, "Termine", {{"PlanID", 1}, {"Spieltag", 2}, {"Typ", "N"}, {"spielfrei", "alt"}});
        for (int day = 1; day <= 3; ++day)
            insertRow(d, "Termine", {{"PlanID", 1}, {"Spieltag", day}, {"Typ", "S"}, {"spielfrei", "alt"}});
        // One row per club and day: i = 7 gives club 3 on day 2. The 9 games are more than any
        // club can have played in three days, so a row that was not recalculated stands out.
        for (int i = 0; i < 15; ++i)
            insertRow(d, "Tabellen", {{"PlanID", 1}, {"Verein", 1 + i % 5}, {"Spieltag", 1 + i / 5}, {"GSpiele", 9}});
        insertRow(d, "Tabellen", {{"PlanID", 2}, {"Verein", 1}, {"Spieltag", 1}, {"GSpiele", 1}});

        db::exec(masterDb(), "UPDATE Ini SET StaffelPlanID = 1");
        // The start-up runs once more, now with plan 1 stored in Ini. The context is filled after
        // it, so the values the tests count on are the last ones written.
        prepare();
        GlobalContext& g = Global();
        g.CurrentPlanID = 1;
        g.CurrentPlanType = "S";
        g.CurrentPlanName = "Kreisliga Nord";
        g.CurrentSeason = "2023/2024";
        g.CurrentClubCount = 5;
        g.CurrentMatchdayCount = 3;
        // Six entries for five clubs: index 0 stays blank so that slot k is found at index k.
        g.PlanClubs.assign(6, Vereine{});
        for (int k = 1; k <= 5; ++k) {
            g.PlanClubs[size_t(k)].StaffNr = k;
            g.PlanClubs[size_t(k)].Name = names[k - 1];
        }
    }

    // Gives each result row as its columns joined by "|". A null reads as empty text, so null and
    // "" look alike in the expectations; where order matters the statement has to sort.
    QStringList rows(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = db::exec(divisionDb(), sql, binds);
        QStringList out;
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.record().count(); ++i)
                cols << q.value(i).toString();
            out << cols.join('|');
        }
        return out;
    }

    static QStringList comboItems(const QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }

    // Everything of both plans that the removal may touch, to compare before and after.
    QStringList snapshot()
    {
        // All rows go into one list, table after table in this fixed order, so a single comparison
        // covers them. A change in a table not named here goes unnoticed.
        QStringList all;
        for (const char* t : {"PlanID", "StVereine", "Spielplan", "Verlegungen", "Bericht", "Torschuetzen", "Auswechslungen",
                              "Anforderung", "WertText", "StSpieler", "GelbSperren", "GRSperren", "Urteile", "Sperren",
                              "Fairverein", "Termine", "Tabellen", "VAbgemeldet"})
            all << rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
        return all;
    }

    // comboIndex counts from 0 and slots from 1, so index 1 is slot 2. The answer has to be queued
    // before the click, because click() returns only after the handler, with its question, is
    // done.
    void removeWithYes(ui::TFrmVereinLoesch& w, int comboIndex, const QString& reason)
    {
        w.findChild<QComboBox*>("VCombo")->setCurrentIndex(comboIndex);
        w.findChild<QLineEdit*>("edGrund")->setText(reason);
        box().answer(Answer::Yes);
        w.findChild<QPushButton*>("btnLoeschen")->click();
    }
};

// Opens the window without working the buttons. The seasons come newest first behind the entry for
// all of them, so index 1 is the season preselected for printing.
TEST_F(ClubRemoval, OpeningListsClubsInSlotOrderAndSeasonsForThePrint)
{
    ui::TFrmVereinLoesch w;
    EXPECT_EQ(w.windowTitle(), "Verein aus Staffel löschen");
    auto* clubs = w.findChild<QComboBox*>("VCombo");
    EXPECT_EQ(comboItems(clubs), QStringList({"Zeta", "Bravo", "Alpha", "Mitte", "Kilo"}));
    EXPECT_EQ(w.findChild<QLabel*>("lblVerein")->text(), "Zeta");
    clubs->setCurrentIndex(3);
    EXPECT_EQ(w.findChild<QLabel*>("lblVerein")->text(), "Mitte");
    auto* seasons = w.findChild<QComboBox*>("cmbSpielzeit");
    EXPECT_EQ(comboItems(seasons), QStringList({"alle Spielzeiten", "2023/2024", "2022/2023"}));
    EXPECT_EQ(seasons->currentIndex(), 1);
    EXPECT_EQ(w.findChild<QProgressBar*>("P1")->maximum(), 14);
    EXPECT_EQ(w.findChild<QLineEdit*>("edGrund")->maxLength(), 50);
}

// One removal from the middle, followed through the tables: rows of slot 2 go, slots 3, 4 and 5
// become 2, 3 and 4, and slot 1 keeps its number. The spaces around the reason are there to be
// trimmed.
TEST_F(ClubRemoval, SlotTwoOfFiveLeavesEveryTableRenumbered)
{
    ui::TFrmVereinLoesch w;
    removeWithYes(w, 1, "  Rückzug vom Spielbetrieb  ");

    // An assertion rather than an expectation, since the lines below index both boxes.
    ASSERT_EQ(box().shown.size(), 2u) << box().texts().join("\n").toStdString();
    EXPECT_EQ(box().shown[0].kind, MsgKind::Question);
    EXPECT_EQ(box().shown[0].defaultAnswer, Answer::No);
    EXPECT_EQ(box().shown[0].title, "Verein aus Staffel löschen");
    EXPECT_EQ(box().shown[0].text, "VORSICHT: Das Löschen eines Vereins kann nicht rückgängig gemacht werden.\n\n"
                                   "Alle in dieser Staffel erfaßten Daten dieses Vereins gehen verloren !\n\n\n"
                                   "Soll der Verein BRAVO aus der Staffel gelöscht werden ???");
    EXPECT_TRUE(w.findChild<QLineEdit*>("edGrund")->text().isEmpty()); // the next removal has its own reason
    EXPECT_EQ(box().shown[1].kind, MsgKind::Information);
    EXPECT_EQ(box().shown[1].text, "Der Verein wurde vollständig aus der Staffel gelöscht.\n\n"
                                   "Alle Tabellen dieser Staffel wurden neu berechnet.\n\n"
                                   "Hinweis: Führen Sie ein Komprimierung der Staffeldaten durch.");
    // The bar has to end at the maximum it has on opening.
    EXPECT_EQ(w.findChild<QProgressBar*>("P1")->value(), 14);

    // The record keeps the club as it was in the plan: old slot 2, key 7 (2 + 5) and the trimmed
    // reason.
    EXPECT_EQ(rows("SELECT Spielzeit, PlanID, StaffNr, StammNr, Vereinname, Grund, SchluesselNr, Staffel, ADatum FROM VAbgemeldet"),
              QStringList({"2023/2024|1|2|V2|Bravo|Rückzug vom Spielbetrieb|7|Kreisliga Nord|" +
                           QDate::currentDate().toString("yyyy-MM-dd")}));
    // The club count drops from 5 to 4 and Kontrolle is cleared, for plan 1 only.
    EXPECT_EQ(rows("SELECT IDNr, Vereine, Kontrolle FROM PlanID ORDER BY IDNr"), QStringList({"1|4|0", "2|2|1"}));
    EXPECT_EQ(rows("SELECT PlanID, StaffNr, StammNr, Name, SchluesselNr FROM StVereine ORDER BY PlanID, StaffNr"),
              QStringList({"1|1|V1|Zeta|6", "1|2|V3|Alpha|8", "1|3|V4|Mitte|9", "1|4|V5|Kilo|10", "2|1|V1|Fremd|", "2|2|V2|Fremd|"}));
    // Matches keep their numbers, so gaps stay; only the slots move: 3-4 becomes 2-3, 4-5 becomes
    // 3-4 and 5-1 becomes 4-1.
    EXPECT_EQ(rows("SELECT PlanID, SpielNr, Spieltag, Verein1, Verein2 FROM Spielplan ORDER BY PlanID, SpielNr"),
              QStringList({"1|2|1|2|3", "1|4|2|3|4", "1|5|3|4|1", "2|1|1|1|2"}));
    EXPECT_EQ(rows("SELECT PlanID, SpielNr, Bemerkung FROM Verlegungen ORDER BY LfdNr"), QStringList({"1|5|bleibt", "2|1|fremd"}));
    EXPECT_EQ(rows("SELECT PlanID, SpielNr, VereinStaff, Passnummer FROM Bericht ORDER BY LfdNr"),
              QStringList({"1|2|2|P3a", "1|2|3|P4a", "1|5|4|P5a", "1|5|1|P1b", "2|1|2|X2"}));
    EXPECT_EQ(rows("SELECT PlanID, SpielNr, VereinStaff FROM Torschuetzen ORDER BY LfdNr"),
              QStringList({"1|2|2", "1|2|3", "2|1|2"}));
    EXPECT_EQ(rows("SELECT PlanID, SpielNr, VereinStaff FROM Auswechslungen ORDER BY LfdNr"), QStringList({"1|2|3"}));
    EXPECT_EQ(rows("SELECT PlanID, SpielNr, VereinStaff FROM Anforderung ORDER BY LfdNr"), QStringList({"1|4|4"}));
    EXPECT_EQ(rows("SELECT PlanID, SpielNr, WText FROM WertText ORDER BY LfdNr"), QStringList({"1|4|bleibt", "2|1|fremd"}));
    EXPECT_EQ(rows("SELECT PlanID, VereinStaff, Passnummer FROM StSpieler ORDER BY LfdNr"),
              QStringList({"1|2|S3", "1|1|S1", "2|2|T2"}));
    EXPECT_EQ(rows("SELECT PlanID, VereinStaff, Passnummer FROM GelbSperren ORDER BY LfdNr"), QStringList({"1|4|S5"}));
    EXPECT_EQ(rows("SELECT PlanID, VereinNr FROM GRSperren ORDER BY LfdNr"), QStringList({"1|V3", "1|V4", "2|V2"}));
    // The removed club's judgment stays on record under its master number, without a slot.
    EXPECT_EQ(rows("SELECT ULfdNr, PlanID, VereinStaff, VereinStamm FROM Urteile ORDER BY LfdNr"),
              QStringList({"10|1|0|V2", "11|1|2|V3", "12|2|2|V2"}));
    // Ban 10 is gone although judgment 10 is kept above.
    EXPECT_EQ(rows("SELECT ULfdNr FROM Sperren ORDER BY LfdNr"), QStringList({"11", "12"}));
    EXPECT_EQ(rows("SELECT PlanID, VStaff FROM Fairverein ORDER BY LfdNr"), QStringList({"1|3", "2|2"}));
    // The free clubs follow from the matches left: on day 1 Alpha plays Mitte, so Kilo and Zeta
    // are free. They are listed by name, not by slot, as Zeta in slot 1 comes last.
    EXPECT_EQ(rows("SELECT Spieltag, Typ, spielfrei FROM Termine ORDER BY LfdNr"),
              QStringList({"2|N|alt", "1|S|Kilo, Zeta", "2|S|Alpha, Zeta", "3|S|Alpha, Mitte"}));

    // Day 1: 2-3 1:1; day 2: 3-4 X:0 (the last day with a result); day 3 keeps zero rows.
    EXPECT_EQ(rows("SELECT Spieltag, Verein, Platz, PlatzVor, GSpiele, GPlus, GMinus FROM Tabellen WHERE PlanID = 1 "
                   "ORDER BY Spieltag, LfdNr"),
              QStringList({"1|3|1|0|1|1|1", "1|2|2|0|1|1|1", "1|4|3|0|0|0|0", "1|1|4|0|0|0|0", //
                           "2|3|1|1|2|4|1", "2|2|2|2|1|1|1", "2|4|3|3|1|0|3", "2|1|4|4|0|0|0", //
                           "3|1|1|0|0|0|0", "3|2|2|0|0|0|0", "3|3|3|0|0|0|0", "3|4|4|0|0|0|0"}));
    // The other plan's table keeps its seeded row, so the recalculation is held to the current
    // plan.
    EXPECT_EQ(rows("SELECT Verein, GSpiele FROM Tabellen WHERE PlanID = 2"), QStringList({"1|1"}));

    // The context and the window have to follow the database, or the next removal would start from
    // old slots.
    EXPECT_EQ(Global().CurrentClubCount, 4);
    auto* clubs = w.findChild<QComboBox*>("VCombo");
    EXPECT_EQ(comboItems(clubs), QStringList({"Zeta", "Alpha", "Mitte", "Kilo"}));
    EXPECT_EQ(clubs->currentIndex(), 0);
    EXPECT_EQ(w.findChild<QLabel*>("lblVerein")->text(), "Zeta");
}

// Removes two clubs through one window, so the second removal works on slots the first has moved,
// and then tries a third at the lower limit.
TEST_F(ClubRemoval, TwoRemovalsThenTheRefusalAtThreeClubs)
{
    ui::TFrmVereinLoesch w;
    removeWithYes(w, 1, "erste");
    removeWithYes(w, 2, "zweite"); // Mitte, now in slot 3
    // The slot noted is the one at the time of removal: Mitte was seeded in slot 4 but leaves from
    // slot 3. Its key 9 is still the seeded one.
    EXPECT_EQ(rows("SELECT StaffNr, StammNr, Vereinname, SchluesselNr, Grund FROM VAbgemeldet ORDER BY rowid"),
              QStringList({"2|V2|Bravo|7|erste", "3|V4|Mitte|9|zweite"}));
    EXPECT_EQ(rows("SELECT VereinNr FROM GRSperren WHERE PlanID = 1"), QStringList({"V3"}));
    EXPECT_EQ(rows("SELECT StaffNr, Name FROM StVereine WHERE PlanID = 1 ORDER BY StaffNr"),
              QStringList({"1|Zeta", "2|Alpha", "3|Kilo"}));
    // Only match 5 had neither Bravo nor Mitte in it. Its pair went from 5-1 to 4-1 and then to
    // 3-1.
    EXPECT_EQ(rows("SELECT SpielNr, Verein1, Verein2 FROM Spielplan WHERE PlanID = 1 ORDER BY SpielNr"), QStringList({"5|3|1"}));
    EXPECT_EQ(Global().CurrentClubCount, 3);

    const QStringList before = snapshot();
    // Drops the boxes of the two removals, so the count below is that of the refusal alone.
    box().clear();
    // No answer is queued, as the refusal has to come instead of the question.
    w.findChild<QPushButton*>("btnLoeschen")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    EXPECT_EQ(box().shown[0].title, "Verein aus Staffel löschen");
    EXPECT_EQ(box().shown[0].text, "In dieser Staffel spielen nur noch 3 Mannschaften.\n\n"
                                   "Es kann kein weiterer Verein aus der Staffel gelöscht werden!");
    EXPECT_EQ(snapshot(), before);
}

// The snapshot is taken before the window is made, so it also shows that opening and choosing a
// club write nothing.
TEST_F(ClubRemoval, AnsweringNoChangesNothing)
{
    const QStringList before = snapshot();
    ui::TFrmVereinLoesch w;
    w.findChild<QComboBox*>("VCombo")->setCurrentIndex(4);
    box().answer(Answer::No);
    w.findChild<QPushButton*>("btnLoeschen")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_TRUE(box().shown[0].text.contains("Soll der Verein KILO aus der Staffel"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(Global().CurrentClubCount, 5);
}

// The trigger makes a delete from Tabellen fail in the middle of the removal. Whatever was written
// up to then has to be taken back, and the error text has to reach the user.
TEST_F(ClubRemoval, AFailingStepLeavesTheDivisionAsItWas)
{
    db::exec(divisionDb(), "CREATE TRIGGER block BEFORE DELETE ON Tabellen BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    const QStringList before = snapshot();
    ui::TFrmVereinLoesch w;
    removeWithYes(w, 1, "x");
    ASSERT_EQ(box().shown.size(), 2u);
    EXPECT_EQ(box().shown[1].kind, MsgKind::Error);
    EXPECT_TRUE(box().shown[1].text.contains("gesperrt"));
    EXPECT_EQ(snapshot(), before);
    // The count in memory and the list in the window must not run ahead of a removal that did not
    // take place.
    EXPECT_EQ(Global().CurrentClubCount, 5);
    EXPECT_EQ(comboItems(w.findChild<QComboBox*>("VCombo")).size(), 5);
}

// Index 4 is slot 5, with no slot above it: Kilo's matches 4 and 5 go, and the slots in the other
// matches stay as seeded.
TEST_F(ClubRemoval, RemovingTheLastSlotRenumbersNothing)
{
    ui::TFrmVereinLoesch w;
    removeWithYes(w, 4, "");
    EXPECT_EQ(rows("SELECT StaffNr, Name FROM StVereine WHERE PlanID = 1 ORDER BY StaffNr"),
              QStringList({"1|Zeta", "2|Bravo", "3|Alpha", "4|Mitte"}));
    EXPECT_EQ(rows("SELECT SpielNr, Verein1, Verein2 FROM Spielplan WHERE PlanID = 1 ORDER BY SpielNr"),
              QStringList({"1|1|2", "2|3|4", "3|2|3", "6|4|2"}));
    // The entry of slot 5 is gone and that of slot 2 is unchanged.
    EXPECT_EQ(rows("SELECT VereinStaff FROM GelbSperren"), QStringList({"2"}));
    // An empty reason does not stop the removal; the record is written all the same.
    EXPECT_EQ(rows("SELECT Grund FROM VAbgemeldet"), QStringList({""}));
}

// Checks what is asked of the report, with no picture made: the recorder collects the requests of
// both clicks. The table goes over without a selection, and the season travels as a formula,
// "alle" standing for the first entry of the list.
TEST_F(ClubRemoval, PrintHandsTheTableWholeAndTheSeasonOrAll)
{
    report::ScopedReportRecorder recorder;
    ui::TFrmVereinLoesch w;
    auto* seasons = w.findChild<QComboBox*>("cmbSpielzeit");
    w.findChild<QPushButton*>("btnDruck")->click(); // the newest season is preselected
    seasons->setCurrentIndex(0);
    w.findChild<QPushButton*>("btnDruck")->click();
    ASSERT_EQ(recorder.requests.size(), 2u);
    QStringList values;
    for (const report::ReportRequest& r : recorder.requests) {
        EXPECT_EQ(r.templateFile, Global().ReportDir + "VNX_Abmeld.RPT");
        EXPECT_EQ(r.title, "Abgemeldete Vereine");
        EXPECT_TRUE(r.maximised);
        // The lines below take the first table, so a wrong count has to end the test here.
        ASSERT_EQ(r.main.tables.size(), 1u);
        EXPECT_EQ(r.main.tables[0].folder, Global().DivisionDataDir);
        EXPECT_EQ(r.main.tables[0].table, "VAbgemeldet");
        EXPECT_TRUE(r.main.selection.isEmpty());
        EXPECT_EQ(r.main.formulas.keys(), QStringList({"Spielzeit"}));
        values << r.main.formula("Spielzeit").toString();
    }
    EXPECT_EQ(values, QStringList({"2023/2024", "alle"}));
}

// Goes the whole way from the removal to the text of the printed page.
TEST_F(ClubRemoval, PrintedListNamesTheRemovedClub)
{
    // The fresh program folder is not the shipped one, so the template is put there before
    // printing.
    copyShipped("Berichte/VNX_Abmeld.RPT");
    QTemporaryDir out;
    // Sends the PDF to a folder the test can read. The variable holds for the whole process, so it
    // is taken back after the print, before other tests run.
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out.path()));
    ui::TFrmVereinLoesch w;
    removeWithYes(w, 1, "Rückzug");
    w.findChild<QComboBox*>("cmbSpielzeit")->setCurrentIndex(0);
    w.findChild<QPushButton*>("btnDruck")->click();
    qunsetenv("VNX_REPORT_DIR");

    QProcess p;
    // The layout option keeps a table row on one line of text, which the pattern below needs; "-"
    // writes to standard output.
    p.start("pdftotext", {"-layout", out.filePath("VNX_Abmeld.pdf"), "-"});
    // Also fails when the tool cannot be started; the boxes shown so far are given as a hint to a
    // failed print.
    ASSERT_TRUE(p.waitForFinished()) << box().texts().join("\n").toStdString();
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("alle Spielzeiten")) << text.toStdString();
    // The gaps between columns may be of any width, and the value between V2 and the reason is
    // left open.
    EXPECT_TRUE(text.contains(QRegularExpression("Kreisliga Nord +Bravo +V2 +\\S+ +Rückzug"))) << text.toStdString();
}

} // namespace
