// Judgments, fines and the offence catalogue: the logic on small seeded data.
#include "ReportSeed.h"
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "core/PlanLoad.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "reports/Judgments.h"

namespace vnx::test {
namespace {

using namespace reports;

// Seeds one plan in a program folder, then runs the judgment, fine, catalogue and overview
// functions and checks both their results and the rows they leave. A record travels from memory
// through UrteilSpeichern into "Urteile" and back through UrteilLesen, with direct SQL where the
// stored form matters. The plan number set in SetUp ties the records to the seeded plan. Rows
// added by served() go straight into "Sperren" and change a judgment's open matches only at its
// next save, so the order of these calls matters.
class Judgments : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        plan = seedReportPlan();
        // A fatal failure here makes the test framework skip the test body, so no test runs on a
        // plan that did not load.
        ASSERT_TRUE(LoadPlan(plan));
    }
    // Reads the division database past UrteilLesen, so a test can see a stored null or placeholder
    // date that loading turns into 0 or an invalid date.
    QVariant value(const QString& sql, const QVariantList& binds = {}) { return db::scalar(divisionDb(), sql, binds); }
    // Builds the record in memory only; nothing is stored until UrteilSpeichern. The kind stays at
    // its default, a judgment, and no suspension dates are set.
    UrteilRecord judgment(const QString& nr, int matches = 0)
    {
        UrteilRecord r;
        r.uNummer = nr;
        r.uDatum = QDate(2008, 10, 1);
        r.planId = plan;
        r.vereinStaff = 1;
        r.vereinStamm = "101";
        r.passnummer = "P1";
        r.spielerName = "Name, Max";
        r.verein = "Verein 1";
        r.staffel = "Kreisliga A";
        r.sperreSpiele = matches;
        return r;
    }
    // Adds one served match for player P1. The row is tied to its judgment by the number alone, so
    // it must carry the number under which the judgment was saved.
    void served(const QString& nr, int spielNr)
    {
        insertRow(divisionDb(), "Sperren", {{"UNummer", nr}, {"PlanID", plan}, {"Passnummer", "P1"}, {"SpielNr", spielNr}});
    }
    int plan = 0;
};

// The comma is the decimal mark and the dot groups thousands, so "1.234,56" gives 1234.56. Empty
// text is a valid 0, while unreadable text gives no value, which lets a caller tell "nothing
// entered" from a typing error.
TEST(JudgmentMoney, GermanAmounts)
{
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"12,5", 12.5}, {"12", 12.0}, {"1.234,56", 1234.56}, {"", 0.0}, {"0,00", 0.0}, {"12a", std::nullopt}, {"1,2,3", std::nullopt}, {"abc", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseEuro(QString::fromUtf8(c.text)), c.value) << c.text;
    // Output has two decimals and no thousands dot: 1234.5 becomes "1234,50", not "1.234,50".
    EXPECT_EQ(FormatEuro(12.5), "12,50");
    EXPECT_EQ(FormatEuro(1234.5), "1234,50");
}

TEST_F(Judgments, CatalogueStoreUseAndSections)
{
    EXPECT_TRUE(KatalogLaden().empty());
    // kNewCatalogRow in place of a row number makes the store append. The real numbers are known
    // only after loading again.
    KatalogSpeichern({{kNewCatalogRow, "A1", "Unsportlichkeit", 2, 12.5, 0}, {kNewCatalogRow, "B1", "Nichtantreten", 0, 100, 0}});
    std::vector<CatalogRow> rows = KatalogLaden();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].nummer, "A1");
    EXPECT_DOUBLE_EQ(rows[0].euro, 12.5);
    // An entry that is gone is appended again; an existing one updated.
    db::exec(masterDb(), "DELETE FROM \"Katalog\" WHERE \"LfdNr\" = ?", {rows[1].lfdNr});
    rows[0].text = "geändert";
    // rows[1] still carries the number of the deleted row. The store must notice that no such row
    // exists and append it, or B1 would be lost.
    KatalogSpeichern(rows);
    // Loaded afresh because the entry appended again need not have its former number, and the
    // checks below use lfdNr.
    rows = KatalogLaden();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "geändert");
    EXPECT_EQ(rows[1].nummer, "B1");

    // The reference goes by the entry's row number, not by its printed number "A1". A fine counts
    // as use too.
    insertRow(divisionDb(), "Urteile", {{"Urteil", 0}, {"UNummer", "O1"}, {"KatalogNr", rows[0].lfdNr}});
    EXPECT_TRUE(KatalogVerwendet(rows[0].lfdNr));
    EXPECT_FALSE(KatalogVerwendet(rows[1].lfdNr));

    QStringList names;
    for (int i = 1; i <= kSections; ++i)
        names << QString("Rubrik %1").arg(i);
    RubrikenSpeichern(names);
    EXPECT_EQ(RubrikNamen(), names);
    // The 11 rows include the one with Nr 0, "keine", which RubrikNamen leaves out of its list.
    EXPECT_EQ(db::scalar(masterDb(), "SELECT COUNT(*) FROM \"Rubrik\"").toInt(), 11);
    EXPECT_EQ(db::scalar(masterDb(), "SELECT \"Rubrik\" FROM \"Rubrik\" WHERE \"Nr\" = 0").toString(), "keine");
}

TEST_F(Judgments, FineIsStoredWithoutMatchOrDates)
{
    UrteilRecord r;
    r.urteil = false;
    // The blanks around the number are dropped on saving; otherwise the look-up of "O-7" below
    // would find nothing.
    r.uNummer = "  O-7 ";
    r.uDatum = QDate(2009, 2, 3);
    r.staffel = "keine Staffel";
    r.spielart = "V"; // whatever the window held
    r.sperreSpiele = 4;
    r.katalogNr = 3;
    r.kostenEuro = 25.5;
    const qint64 id = UrteilSpeichern(r);
    const auto back = UrteilLesen("O-7");
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->urteil);
    EXPECT_EQ(back->spielart, "K");
    EXPECT_EQ(back->sperreSpiele, 0);
    EXPECT_FALSE(back->sperreVon.isValid());
    // A missing suspension date is stored as 1899-12-29, not as null, and loading turns it back
    // into an invalid date.
    EXPECT_EQ(value("SELECT \"SperreVon\" FROM \"Urteile\"").toString(), "1899-12-29");
    EXPECT_EQ(value("SELECT \"SperreBis\" FROM \"Urteile\"").toString(), "1899-12-29");
    EXPECT_EQ(back->staffel, "keine Staffel");
    EXPECT_EQ(back->katalogNr, 3);
    // The record named no season. The fine's date decides: 3 February 2009 lies in 2008/2009.
    EXPECT_EQ(back->spielzeit, "2008/2009");
    EXPECT_EQ(back->uLfdNr, id); // the row's own number, also for a new row
}

TEST_F(Judgments, SavingAgainKeepsServedMatchesAndSettlesAtZero)
{
    UrteilSpeichern(judgment("U1", 2));
    EXPECT_EQ(UrteilLesen("U1")->spieleNochGesperrt, 2);
    served("U1", 11);
    // A fresh record that knows nothing of the served match. The store has to work out the open
    // matches from "Sperren" again: 2 - 1 = 1, not the full 2.
    UrteilRecord r = judgment("U1", 2);
    r.grund = "nur der Grund";
    UrteilSpeichern(r);
    EXPECT_EQ(UrteilLesen("U1")->spieleNochGesperrt, 1);
    EXPECT_FALSE(UrteilLesen("U1")->erledigt);
    served("U1", 12);
    // Now 2 - 2 = 0, and the store sets the settled mark itself, since r never had it.
    UrteilSpeichern(r);
    EXPECT_EQ(UrteilLesen("U1")->spieleNochGesperrt, 0);
    EXPECT_TRUE(UrteilLesen("U1")->erledigt);
    // A judgment by dates only is not settled by its count.
    UrteilRecord d = judgment("U2", 0);
    d.sperreVon = QDate(2008, 10, 1);
    d.sperreBis = QDate(2008, 10, 31);
    UrteilSpeichern(d);
    // No matches are open here either, so a count of 0 settles a judgment only if it imposed
    // matches in the first place.
    EXPECT_FALSE(UrteilLesen("U2")->erledigt);
}

TEST_F(Judgments, ClearedMatchStoresNoMatch)
{
    UrteilRecord r = judgment("U1", 1);
    r.spielNr = 7;
    r.spielNrAnzeige = 17;
    r.spieldatum = QDate(2008, 9, 14);
    UrteilSpeichern(r);
    EXPECT_EQ(UrteilLesen("U1")->spielNrAnzeige, 17);
    // Zeros and an empty date must overwrite the stored match. Skipping empty fields on an update
    // would leave match 17 in the row.
    r.spielNr = 0;
    r.spielNrAnzeige = 0;
    r.spieldatum = {};
    UrteilSpeichern(r);
    const auto back = UrteilLesen("U1");
    EXPECT_EQ(back->spielNr, 0);
    EXPECT_EQ(back->spielNrAnzeige, 0);
    EXPECT_FALSE(back->spieldatum.isValid());
    // In the table "no match" is null, although loading gives 0. The query needs no condition
    // because the second save updated the one row.
    EXPECT_TRUE(value("SELECT \"SpielNrAnzeige\" FROM \"Urteile\"").isNull());
}

TEST_F(Judgments, NumbersDeleteAndRenumberCarryServedMatches)
{
    UrteilSpeichern(judgment("U1", 3));
    UrteilRecord fine;
    fine.urteil = false;
    fine.uNummer = "O1";
    UrteilSpeichern(fine);
    // Judgments and fines share one range of numbers. The flag says which kind the caller wants to
    // store, and the answer tells whether the number is held by that kind, by the other one or by
    // none.
    EXPECT_EQ(NummerPruefen("U1", true), NumberUse::SameKind);
    EXPECT_EQ(NummerPruefen("U1", false), NumberUse::OtherKind);
    EXPECT_EQ(NummerPruefen("X", true), NumberUse::Free);
    // The message names the kind that holds the number, not the kind being entered.
    EXPECT_EQ(OtherKindMessage("U1", false), "Es wurde bereits ein Urteil mit der Nummer \"U1\" erfasst !");
    EXPECT_EQ(LetzteNummer(true), "U1");
    EXPECT_EQ(LetzteNummer(false), "O1");

    served("U1", 11);
    // A number in use is refused even if the other kind holds it. The judgment keeps its number,
    // so the next call can still find U1.
    EXPECT_FALSE(UrteilUmnummerieren("U1", "O1"));
    EXPECT_TRUE(UrteilUmnummerieren("U1", "U9"));
    // The served match moves with the number; left under U1, it would no longer count for the
    // judgment.
    EXPECT_EQ(GespielteSperren("U9"), 1);
    EXPECT_EQ(GespielteSperren("U1"), 0);
    UrteilLoeschen("U9");
    EXPECT_FALSE(UrteilLesen("U9"));
    // Deleting a judgment also removes its served matches, so a later judgment with the same
    // number does not inherit them.
    EXPECT_EQ(value("SELECT COUNT(*) FROM \"Sperren\"").toInt(), 0);
    EXPECT_TRUE(UrteilLesen("O1"));
}

TEST_F(Judgments, DamagedRowsLoadAndDuplicatesAreNotTaken)
{
    // Apart from kind, number and catalogue reference the columns are left out, and the catalogue
    // has no entry 999. Loading must still give a record, with invalid dates and club "0".
    insertRow(divisionDb(), "Urteile", {{"Urteil", 1}, {"UNummer", "N1"}, {"KatalogNr", 999}});
    const auto r = UrteilLesen("N1");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->uDatum.isValid());
    EXPECT_FALSE(r->sperreVon.isValid());
    EXPECT_EQ(r->vereinStamm, "0");
    insertRow(divisionDb(), "Urteile", {{"Urteil", 1}, {"UNummer", "D1"}});
    insertRow(divisionDb(), "Urteile", {{"Urteil", 1}, {"UNummer", "D1"}});
    // With two rows under one number it is unclear which is meant, so the reader returns nothing
    // rather than the first.
    EXPECT_FALSE(UrteilLesen("D1"));
}

TEST_F(Judgments, PickListsAndRedCards)
{
    seedReportMatch(plan, 1, 1, 11, 1, 2, 2, 1, QDate(2008, 9, 14));
    seedReportMatch(plan, 2, 2, 12, 3, 1, -1, -1, QDate(2008, 9, 21)); // no result
    seedReportMatch(plan, 3, 3, 13, 2, 3, 0, 0);
    seedListPlayer(plan, 1, "P1", "Zander", "Max");
    seedListPlayer(plan, 1, "P2", "Adler", "");
    seedBericht(plan, 1, 1, "P1", 1, {{"Rot", 1}, {"VereinStamm", "101"}});
    seedBericht(plan, 2, 1, "P2", 1, {{"Rot", 1}, {"VereinStamm", "101"}});
    seedBericht(plan, 2, 1, "PX", 2, {{"Rot", 1}, {"VereinStamm", "101"}});

    // Sorted by name, not in the order of seeding. A player without a first name is shown without
    // a comma.
    const auto players = StaffelSpieler(plan, 1);
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].name, "Adler");
    EXPECT_EQ(players[1].name, "Zander, Max");

    const auto all = VereinsSpiele(plan, 1, false);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].text, "Verein 1 - Verein 2");
    EXPECT_EQ(all[0].date, "14.09.2008");
    // The flag keeps only matches with a result, so match 12 with -1 : -1 drops out. A 0 : 0 does
    // count as played, as club 3 shows below.
    const auto played = VereinsSpiele(plan, 1, true);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].spielNrAnzeige, 11);
    EXPECT_TRUE(VereinsSpiele(plan, 3, true).size() == 1u && VereinsSpiele(plan, 4, true).empty());

    // Cards are chosen by "VereinStamm": PX is returned although seeded with 2 where the others
    // have 1. The names come from the list passed in.
    const auto cards = RoteKarten(plan, "101", players);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].spielNrAnzeige, 11);
    EXPECT_EQ(cards[0].name, "Zander, Max");
    EXPECT_EQ(cards[1].spielNrAnzeige, 12);
    // The order of the two cards of match 12 is left open, so either may be the one without a
    // name.
    EXPECT_TRUE(cards[2].name.isEmpty() || cards[1].name.isEmpty()); // PX is not in the list
}

TEST_F(Judgments, EarlierSuspensionWarning)
{
    UrteilRecord old = judgment("U1", 2);
    old.uDatum = QDate(2008, 3, 1);
    old.spiel = "Verein 1 - Verein 2";
    UrteilSpeichern(old); // without suspension dates: "???"
    UrteilRecord older = judgment("U0", 1);
    older.uDatum = QDate(2007, 2, 28);
    UrteilSpeichern(older);
    // Looks back from the given date: 1 March 2008 is less than a year before 28 February 2009 and
    // is reported, 28 February 2007 is not.
    const QString text = FruehereSperrenText("P1", QDate(2009, 2, 28));
    EXPECT_EQ(text, "Der Spieler war im letzten Kalenderjahr bereits gesperrt!\n\n"
                    "Urteil Nr. U1 vom 01.03.2008\nKreisliga A, Verein 1 - Verein 2\nSperre vom ??? bis ???, 2 Spiele\n\n");
    EXPECT_TRUE(FruehereSperrenText("P2", QDate(2009, 2, 28)).isEmpty());
}

TEST_F(Judgments, OverviewFiltersSortsAndScratchCopy)
{
    const int other = seedReportPlan({.season = "2009/2010", .name = "Bezirksliga"});
    auto add = [&](const QString& nr, bool judgmentKind, const QDate& d, int planId, const QString& club, bool settled) {
        UrteilRecord r = judgment(nr, 1);
        r.urteil = judgmentKind;
        r.uDatum = d;
        r.planId = planId;
        r.staffel = planId == plan ? "Kreisliga A" : "Bezirksliga";
        r.verein = club;
        r.erledigt = settled;
        UrteilSpeichern(r);
    };
    add("U-2008-00001", true, QDate(2008, 9, 1), plan, "Adler", false);
    add("U2", true, QDate(2009, 3, 1), plan, "Birke", true);
    add("U3", true, QDate(2009, 9, 1), other, "Adler", false);
    // These two fines sit on either side of the season change: 30 June 2009 still belongs to
    // 2008/2009, 1 July to 2009/2010.
    add("O1", false, QDate(2009, 6, 30), 0, "Fink", false);
    add("O2", false, QDate(2009, 7, 1), 0, "Gans", false);

    EXPECT_EQ(OverviewSeasons(), QStringList({"2009/2010", "2008/2009"}));
    EXPECT_EQ(OverviewDivisions(true, "2008/2009"), QStringList({"Kreisliga A"}));
    // An empty season means all seasons.
    EXPECT_EQ(OverviewDivisions(true, ""), QStringList({"Bezirksliga", "Kreisliga A"}));

    OverviewFilter f;
    f.season = "2008/2009";
    auto numbers = [](const std::vector<OverviewRow>& rows) {
        QStringList out;
        for (const auto& r : rows)
            out << r.rec.uNummer;
        return out;
    };
    EXPECT_EQ(numbers(OverviewList(f)), QStringList({"U2", "U-2008-00001"})); // newest first
    // Selection 2 keeps the open judgments, 1 the settled ones; the default 0 keeps both.
    f.selection = 2;
    EXPECT_EQ(numbers(OverviewList(f)), QStringList({"U-2008-00001"}));
    f.selection = 1;
    EXPECT_EQ(numbers(OverviewList(f)), QStringList({"U2"}));
    // The reset also clears the season, so U3 of 2009/2010 joins the list.
    f = {};
    f.sort = 1;
    EXPECT_EQ(numbers(OverviewList(f)), QStringList({"U-2008-00001", "U2", "U3"}));
    f.club = "Adler";
    f.sort = 4;
    EXPECT_EQ(OverviewList(f).size(), 2u);

    // Fines by their date within the season, whatever the selection.
    OverviewFilter fines;
    fines.judgments = false;
    fines.season = "2008/2009";
    fines.selection = 1;
    // O1 is not settled, yet it is listed under selection 1.
    EXPECT_EQ(numbers(OverviewList(fines)), QStringList({"O1"}));
    EXPECT_EQ(OverviewClubs(fines), QStringList({"Fink"}));
    // Without a season the judgments' club list offers clubs of fines too.
    OverviewFilter any;
    EXPECT_EQ(OverviewClubs(any), QStringList({"Adler", "Birke", "Fink", "Gans"}));
    any.club = "Fink";
    EXPECT_TRUE(OverviewList(any).empty());
    OverviewFilter bySeason;
    bySeason.season = "2009/2010";
    // With a season set, Gans is missing although its fine falls into 2009/2010: only clubs of
    // judgments are offered.
    EXPECT_EQ(OverviewClubs(bySeason), QStringList({"Adler"}));

    // The scratch copy in the record layout, rows numbered; the print table keeps whole numbers.
    const auto rows = OverviewList({});
    OverviewScratch(rows);
    const QSqlDatabase temp = db::connection(Global().TempFilesDir);
    EXPECT_EQ(db::scalar(temp, "SELECT COUNT(*) FROM \"Temp\"").toInt(), 3);
    // Rows are numbered in list order, and the default order puts the newest judgment, U3, first.
    EXPECT_EQ(db::scalar(temp, "SELECT \"UNummer\" FROM \"Temp\" WHERE \"LfdNr\" = 1").toString(), "U3");
    EXPECT_EQ(db::tableFields(temp, "Temp").size(), 30);
    OverviewPrintTable(rows, true);
    EXPECT_EQ(db::scalar(temp, "SELECT \"UNummer\" FROM \"Temp\" WHERE \"UNummer\" LIKE 'U-%'").toString(), "U-2008-00001");
}

} // namespace
} // namespace vnx::test
