/*
 * Checks the master-data prints in three stages: requests built from choice structs are compared
 * as data, then rendered to PDF and searched as text, and finally triggered through the windows
 * while a recorder collects them. One base fixture supplies the rows through seed(), which the
 * tests call themselves, except under the PDF fixture, where SetUp does it. Referee lists take a
 * detour: FillRefereeScratch writes the chosen rows to a table Temp in TempFilesDir, and the
 * report reads that table, so the fill has to come before the rendering.
 */
#include "MasterDataFixture.h"

#include "common/Controls.h"
#include "common/PdfText.h"
#include "core/Global.h"
#include "core/Routines.h"
#include "masterdata/DivisionPlayers.h"
#include "masterdata/MasterPrints.h"
#include "masterdata/ui/TSpielerVerein.h"
#include "masterdata/ui/TStammStart.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace vnx;
using namespace vnx::masterdata;
using vnx::test::pdfText;

namespace {

// A request without group 0 and a group without a field both give an empty string, so "" in the
// case table doesn't prove that the group is absent; keepTogether() can still be true for it.
QString groupField(const report::ReportRequest& r)
{
    const auto it = r.main.groups.find(0);
    return it == r.main.groups.end() ? QString() : it->second.field;
}

// False when group 0 is absent as well as when it may be split across pages.
bool keepTogether(const report::ReportRequest& r)
{
    const auto it = r.main.groups.find(0);
    return it != r.main.groups.end() && it->second.keepTogether;
}

// seed() is left out of SetUp on purpose of use: tests of pure request building run with the
// start-up rows alone.
class MasterPrints : public test::MasterDataTest {
protected:
    // Several tests count these rows. With the start-up entries there are four clubs and three
    // districts, so another club or district here changes the expected combo box sizes, page
    // totals and player sums.
    void seed()
    {
        // The start-up made the club "0" and the district "0".
        addDistrict("3", "Nordkreis", "1");
        addDistrict("4", "Südkreis", "1");
        addClub("100", "SV Adler", true, false, "3");
        addClub("200", "FC Birke", true, false, "4");
        addClub("300", "TuS Comet", false, false, "3");
        // The three clubs cover the cases of SetMissingSortKeys(): "B" is set, "" is blank, and
        // club 100 gets no key from here.
        exec("UPDATE Vereine SET Sortier = 'B' WHERE VNr = '200'");
        exec("UPDATE Vereine SET Sortier = '' WHERE VNr = '300'");
        // The postal address is filled too, so that its disappearance from the PDF can only come
        // from the switched-off option.
        exec("UPDATE Vereine SET VStrasse = 'Platzweg 1', VPLZ = '12345', VOrt = 'Nordstadt', VName = 'Kurz', VVorname = 'Karl', "
             "PName = 'Post', PVorname = 'Paula', PStrasse = 'Postweg 2', PPLZ = '12345', POrt = 'Nordstadt' WHERE VNr = '100'");
        exec("INSERT INTO Vereine2 (VNr, Name, Vorname, Funktion, Ort) VALUES ('100', 'Jugend', 'Jana', 'Jugendleiterin', 'Nordstadt')");
        // Zander is stored before Albers, so a list that merely kept the order of insertion would
        // fail the alphabetical checks.
        addPlayer("P1", "Zander", "Zoe", "100");
        addPlayer("P2", "Albers", "Anton", "100");
        addPlayer("P3", "Müller", "Max", "200");
        exec("UPDATE Spieler SET GebDat = '2001-05-01'");
        // The referees differ by district: S1 and S2 have a known one, S3 has a number without a
        // row, S4 has none. S2 belongs to district 3 while the club is in 4, which shows that the
        // list uses SRKreis and not the club's district.
        addReferee("S1", "Richter", "100");
        addReferee("S2", "Pfeife", "200");
        addReferee("S3", "Unbekannt", "100");
        addReferee("S4", "Leer", "200");
        exec("UPDATE Schiri SET SRKreis = '3' WHERE SRNummer IN ('S1', 'S2')");
        exec("UPDATE Schiri SET SRKreis = '99' WHERE SRNummer = 'S3'");
        exec("UPDATE Schiri SET SRKreis = NULL WHERE SRNummer = 'S4'");
        exec("INSERT INTO Platz (PlNummer, PlBezeichnung, PlVerein, PlStrasse, PlOrt, PlAName, PlAOrt) "
             "VALUES ('1', 'Sportpark Nord', '100', 'Am Park', 'Nordstadt', 'Wart', 'Nordstadt')");
        exec("INSERT INTO Adressen (AdrName, AdrVorname, AdrVerein, AdrOrt) VALUES ('Schreiber', 'Sina', '100', 'Nordstadt')");
        exec("INSERT INTO Verband (VERBAND, VerbandNr) VALUES ('Landesverband', '1')");
        exec("INSERT INTO Anstoss (Bezeichnung, TagVon1, MonatVon1, TagBis1, MonatBis1, Zeit1) VALUES ('Herren', 1, 7, 31, 12, '15:00')");
    }
};

// Runs without seed(), so names such as "Nordkreis" in the expected formulas have to come from the
// choice structs and not from the database.
TEST_F(MasterPrints, RequestsOfThePanelChoices)
{
    // activity, furtherAddresses and the postal address keep their defaults here; the expected
    // result shows them as active clubs only, with both address parts on.
    ClubPrintChoice clubsNorth;
    clubsNorth.district = "3";
    clubsNorth.districtName = "Nordkreis";
    clubsNorth.bySortKey = true;
    clubsNorth.pageEachClub = true;
    ClubPrintChoice clubsAll;
    clubsAll.activity = Activity::All;
    clubsAll.furtherAddresses = false;
    ClubPrintChoice clubsInactive;
    clubsInactive.activity = Activity::Inactive;

    PlayerPrintChoice alpha;
    alpha.alphabetical = true;
    alpha.oneClub = true; // ignored by the alphabetical list
    alpha.clubLfdNr = 7;
    // With Activity::All and no other condition the selection becomes empty, which means every
    // player.
    PlayerPrintChoice grouped;
    grouped.pages = PlayerPrintChoice::Pages::KeepTogether;
    grouped.activity = Activity::All;
    // Combines all the filters to fix their order in the selection. passOk is a three-way choice:
    // 1 asks for PassOK = true, 2 for false, and the default adds no condition.
    PlayerPrintChoice oneClub;
    oneClub.oneClub = true;
    oneClub.clubLfdNr = 7;
    oneClub.passOk = 2;
    oneClub.sex = 1;
    oneClub.contractOnly = true;
    // Traced: 2001 lies before 2005, so the end is raised to 2005 and the range runs from
    // 2005-01-01 to 2005-12-31, the same result as ApplyYearRule(2005, 2001).
    PlayerPrintChoice years; // "bis" before "von": the single year "von"
    years.fromYear = 2005;
    years.toYear = 2001;
    years.activity = Activity::Inactive;
    PlayerPrintChoice onlyTo; // no "von": no year condition
    onlyTo.toYear = 2001;
    onlyTo.pages = PlayerPrintChoice::Pages::Free;

    RefereePrintChoice refAll;
    // Positional initialisation: a member inserted in the middle of RefereePrintChoice would shift
    // these values. Both cases ask for grouping and page changes, but only the district list may
    // have them; the club list must turn both off.
    RefereePrintChoice refDistrict{RefereePrintChoice::Scope::District, "3", "Nordkreis", {}, {}, true, true, Activity::Active};
    RefereePrintChoice refClub{RefereePrintChoice::Scope::Club, {}, {}, "100", "SV Adler", true, true, Activity::Inactive};

    // The selection is compared as text, so the order of its conditions counts. formulas names
    // only the entries worth checking; others in the request go unnoticed.
    struct Case {
        const char* what;
        report::ReportRequest request;
        QString templateName;
        QString selection;
        QString group;
        bool keep;
        std::map<QString, QVariant> formulas;
    };
    // Raw strings are used where the selection quotes text values, as in VKreis = "3"; numbers
    // such as VLfdNr stand without quotes.
    const Case cases[] = {
        {"clubs of one district by sort key", ClubsPrint(clubsNorth), "VNX_VEREINE",
         R"(Vereine.VNr <> "0" AND Vereine.VKreis = "3" AND Vereine.Aktiv = true)", "Vereine.Sortier", true,
         {{"Kreis", "Kreis Nordkreis"}, {"Wechsel", true}, {"UBericht", true}, {"VAnschrift", true}, {"AnschriftText", "Postanschrift"}}},
        {"all clubs by name", ClubsPrint(clubsAll), "VNX_VEREINE", R"(Vereine.VNr <> "0")", "Vereine.VereinName", true,
         {{"UBericht", false}, {"Wechsel", false}}},
        {"inactive clubs", ClubsPrint(clubsInactive), "VNX_VEREINE", R"(Vereine.VNr <> "0" AND Vereine.Aktiv = false)",
         "Vereine.VereinName", true, {}},
        {"players alphabetically", PlayersPrint(alpha), "VNX_SPIELER1", "Spieler.Aktiv = true", "", false, {}},
        {"players grouped, kept together", PlayersPrint(grouped), "VNX_SPIELER", "", "", true, {{"NeueSeite", false}}},
        {"players of one club", PlayersPrint(oneClub), "VNX_SPIELER",
         "Vereine.VLfdNr = 7 AND Spieler.Aktiv = true AND Spieler.PassOK = false AND Spieler.Geschlecht = true AND Spieler.Vertrag = true",
         "", false, {{"NeueSeite", true}}},
        {"birth years, bis before von", PlayersPrint(years), "VNX_SPIELER",
         "Spieler.Aktiv = false AND Spieler.GebDat >= Date(2005-01-01) AND Spieler.GebDat <= Date(2005-12-31)", "", false, {}},
        {"only bis", PlayersPrint(onlyTo), "VNX_SPIELER", "Spieler.Aktiv = true", "", false, {{"NeueSeite", false}}},
        {"all referees", RefereesPrint(refAll), "VNX_SCHIRI", "", "Temp.Name", false,
         {{"GruppeVerein", false}, {"Wechsel", false}, {"Titel2", ""}, {"Titel3", ""}}},
        {"referees of a district, grouped", RefereesPrint(refDistrict), "VNX_SCHIRI", "", "Temp.Vereinname", false,
         {{"GruppeVerein", true}, {"Wechsel", true}, {"Titel2", "Kreis Nordkreis"}, {"Titel3", "aktiv"}}},
        {"referees of a club: no groups", RefereesPrint(refClub), "VNX_SCHIRI", "", "Temp.Name", false,
         {{"GruppeVerein", false}, {"Wechsel", false}, {"Titel2", "SV Adler"}, {"Titel3", "nicht aktiv"}}},
    };
    // The trace adds the case's description to each failure, which would otherwise point to the
    // same line for every case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.request.templateName(), c.templateName);
        EXPECT_EQ(c.request.main.selection.toString().toStdString(), c.selection.toStdString());
        EXPECT_EQ(groupField(c.request), c.group);
        EXPECT_EQ(keepTogether(c.request), c.keep);
        for (const auto& [name, value] : c.formulas)
            EXPECT_EQ(c.request.main.formula(name), value) << name.toStdString();
    }
    // Tables as the templates expect them; the clubs' sub-report reads the further addresses.
    const report::ReportRequest clubs = ClubsPrint(clubsAll);
    // The sub-report is present even though clubsAll switches the further addresses off: the
    // formula UBericht hides it, not its absence from the request. ASSERT stops here because at(1)
    // would throw without the entry.
    ASSERT_EQ(clubs.subreports.count(1), 1u);
    EXPECT_EQ(clubs.subreports.at(1).tables.at(0).table, "Vereine2");
    const report::ReportRequest players = PlayersPrint(grouped);
    EXPECT_EQ(players.main.tables.at(0).table, "Vereine");
    EXPECT_EQ(players.main.tables.at(1).table, "Spieler");
    // The referee list reads its first table from the folder for temporary files, where
    // FillRefereeScratch puts the rows.
    EXPECT_EQ(RefereesPrint(refAll).main.tables.at(0).folder, Global().TempFilesDir);
    EXPECT_EQ(FixedMasterPrint(mpOwnData).templateFile, QString());
}

TEST_F(MasterPrints, YearListsAndRule)
{
    // One blank entry for "no year" plus 2026 down to 1900, which is 127 years, makes 128 entries.
    const QStringList years = BirthYearEntries(2026);
    EXPECT_EQ(years.first(), "");
    EXPECT_EQ(years.at(1), "2026");
    EXPECT_EQ(years.last(), "1900");
    EXPECT_EQ(years.size(), 2026 - 1900 + 2);
    // A missing end (0) or one before the start becomes the start year, a later end stays, and
    // without a start the end is left alone.
    const struct {
        int from, to, expected;
    } rules[] = {{2000, 0, 2000}, {2000, 1999, 2000}, {2000, 2003, 2003}, {0, 2001, 2001}};
    for (const auto& r : rules) {
        // ApplyYearRule changes its second argument in place, so it gets a copy and r.to stays
        // available for the failure message.
        int to = r.to;
        ApplyYearRule(r.from, to);
        EXPECT_EQ(to, r.expected) << r.from << " " << r.to;
    }
}

TEST_F(MasterPrints, SortKeyAndRefereeScratchRows)
{
    seed();
    SetMissingSortKeys();
    // A blank or missing key becomes "ZZZ"; a set one stays.
    EXPECT_EQ(clubField("300", "Sortier"), "ZZZ");
    EXPECT_EQ(clubField("100", "Sortier"), "ZZZ");
    EXPECT_EQ(clubField("200", "Sortier"), "B");

    CleanMasterData(); // as the print command does first
    // Fills and reads in one step. The later, shorter results also prove that each fill replaces
    // the rows of the one before. ORDER BY is needed because the lists are compared in order.
    auto rows = [&](const RefereePrintChoice& c) {
        FillRefereeScratch(c);
        QSqlQuery q = db::exec(db::connection(Global().TempFilesDir),
                               "SELECT Nummer, KreisNr, Kreisname, Vereinname FROM Temp ORDER BY Nummer");
        QStringList out;
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}.join("|");
        return out;
    };
    // S3's district has no row: missing. S4 had none: listed under "0".
    EXPECT_EQ(rows({}), QStringList({"S1|3|Nordkreis|SV Adler", "S2|3|Nordkreis|FC Birke", "S4|0|keine Zuordnung|FC Birke"}));
    // Club 100 has S1 and S3, but S3 drops out here too because of its unknown district.
    RefereePrintChoice club;
    club.scope = RefereePrintChoice::Scope::Club;
    club.club = "100";
    EXPECT_EQ(rows(club), QStringList({"S1|3|Nordkreis|SV Adler"}));
    // The filter works on the replaced value, so "0" finds the referee whose stored district is
    // NULL.
    RefereePrintChoice district;
    district.scope = RefereePrintChoice::Scope::District;
    district.district = "0";
    EXPECT_EQ(rows(district), QStringList({"S4|0|keine Zuordnung|FC Birke"}));
    exec("UPDATE Schiri SET SRAktiv = 0 WHERE SRNummer = 'S2'");
    RefereePrintChoice inactive;
    inactive.activity = Activity::Inactive;
    EXPECT_EQ(rows(inactive), QStringList({"S2|3|Nordkreis|FC Birke"}));
    // A quote in a chosen value is data.
    club.club = "1' OR '1'='1";
    EXPECT_TRUE(rows(club).isEmpty());
}

// Renders real PDFs from the shipped templates. The base SetUp has to come first, since copying
// and seeding build on its environment.
class MasterPrintPdf : public MasterPrints {
protected:
    void SetUp() override
    {
        MasterPrints::SetUp();
        // A test that renders a further template needs its file in this list.
        for (const char* t : {"VNX_ADRESSEN.RPT", "VNX_VERBAND.RPT", "VNX_KREISE.RPT", "VNX_ANSTOSS.RPT", "VNX_VEREINE.RPT",
                              "VNX_SPIELER.RPT", "VNX_SPIELER1.RPT", "VNX_PLATZ.RPT", "VNX_SCHIRI.RPT", "VNX_VereinSpieler.RPT"})
            copyShipped(QStringLiteral("Berichte/") + t);
        // The variable applies to the whole process. TearDown removes it again, or later tests
        // would inherit the path of a folder that is deleted along with m_out.
        qputenv("VNX_REPORT_DIR", m_out.path().toLocal8Bit());
        seed();
        CleanMasterData();
    }
    void TearDown() override
    {
        qunsetenv("VNX_REPORT_DIR");
        MasterPrints::TearDown();
    }
    // The message box is emptied first so that a failure shows only the messages of this run.
    // EXPECT is used because ASSERT can't stand in a function that returns a value. The PDF is
    // named after the template, so two renderings of one template share a file name.
    QString render(const report::ReportRequest& r)
    {
        box().clear();
        EXPECT_TRUE(report::run(r, {})) << box().texts().join("|").toStdString();
        return pdfText(m_out.path() + "/" + r.templateName() + ".pdf");
    }
    QTemporaryDir m_out;
};

// Macros, so that a failure is reported at the calling line. The second argument is a regular
// expression: literal brackets need escaping, \s+ bridges column gaps and [\s\S]* spans line
// breaks, which a plain dot doesn't. On failure text is evaluated again, so a render() call inside
// it runs twice.
#define EXPECT_HAS(text, what) EXPECT_TRUE(QString(text).contains(QRegularExpression(what))) << (text).toStdString()
#define EXPECT_HAS_NOT(text, what) EXPECT_FALSE(QString(text).contains(QRegularExpression(what))) << (text).toStdString()

TEST_F(MasterPrintPdf, EveryTemplateRenders)
{
    // These are the numbers of FixedMasterPrint, not the page indexes of the window: the districts
    // are 7 here but page 6 there.
    for (int k : {5, 6, 7, 9}) {
        const QString t = render(FixedMasterPrint(k));
        EXPECT_HAS(t, "Seite 1 von 1");
        EXPECT_HAS(t, k == 5 ? "Schreiber" : k == 6 ? "Landesverband" : k == 7 ? "Nordkreis" : "Herren\\s+1\\.7\\.\\s+31\\.12\\.\\s+15:00");
    }
    ClubPrintChoice clubs;
    // TuS Comet is inactive and would be missing with the default.
    clubs.activity = Activity::All;
    QString t = render(ClubsPrint(clubs));
    EXPECT_HAS(t, "SV Adler \\(100\\)");
    EXPECT_HAS(t, "TuS Comet \\(300\\) – nicht aktiv");
    EXPECT_HAS(t, "Jugendleiterin"); // the further addresses
    EXPECT_HAS(t, "Postanschrift");
    clubs.furtherAddresses = false;
    clubs.postAddress = false;
    t = render(ClubsPrint(clubs));
    EXPECT_HAS_NOT(t, "Jugendleiterin");
    EXPECT_HAS_NOT(t, "Postanschrift");

    PlayerPrintChoice grouped;
    t = render(PlayersPrint(grouped));
    EXPECT_HAS(t, "FC Birke \\(200\\) – 1 Spieler");
    EXPECT_HAS(t, "SV Adler \\(100\\) – 2 Spieler[\\s\\S]*Albers[\\s\\S]*Zander");
    // Two clubs have players, hence two pages; Comet has none and adds no page.
    EXPECT_HAS(t, "Seite 2 von 2"); // a new page per club
    PlayerPrintChoice alpha;
    alpha.alphabetical = true;
    t = render(PlayersPrint(alpha));
    // Müller plays for another club than the other two, so this order shows that the list isn't
    // split by club.
    EXPECT_HAS(t, "Albers[\\s\\S]*Müller[\\s\\S]*Zander");
    EXPECT_HAS(t, "Zander\\s+Zoe\\s+01\\.05\\.2001\\s+P1\\s+SV Adler");

    PitchPrintChoice pitches;
    pitches.contactAddress = false;
    t = render(PitchesPrint(pitches));
    EXPECT_HAS(t, "Sportpark Nord\\s+SV Adler\\s+Am Park");
    EXPECT_HAS_NOT(t, "Ansprechpartner");

    RefereePrintChoice refs;
    refs.groupByClub = true;
    // One fill serves both renderings, as only the grouping changes between them. A different
    // scope, club, district or activity would need a new fill.
    FillRefereeScratch(refs);
    t = render(RefereesPrint(refs));
    EXPECT_HAS(t, "FC Birke \\(200\\)[\\s\\S]*Leer[\\s\\S]*Pfeife[\\s\\S]*SV Adler \\(100\\)[\\s\\S]*Richter");
    EXPECT_HAS_NOT(t, "Unbekannt");
    refs.groupByClub = false; // one list by name, the club under the district
    t = render(RefereesPrint(refs));
    EXPECT_HAS(t, "Leer[\\s\\S]*FC Birke[\\s\\S]*Pfeife[\\s\\S]*Richter[\\s\\S]*SV Adler");
    // A single column heading shows that the ungrouped list doesn't start anew for each club.
    EXPECT_EQ(t.count("Anschrift"), 1);
}

TEST_F(MasterPrintPdf, PlayersPerClubCountsAndChoices)
{
    // Comet has no players; Birke is of another district.
    auto t = render(PlayersPerClubPrint(0, "-1"));
    EXPECT_HAS(t, "100\\s+SV Adler\\s+Nordkreis\\s+2");
    EXPECT_HAS(t, "200\\s+FC Birke\\s+Südkreis\\s+1");
    EXPECT_HAS(t, "300\\s+TuS Comet\\s+Nordkreis\\s+0");
    // None of the seeded clubs is in district "0", so this text could only come from the start-up
    // club, which the list must leave out.
    EXPECT_HAS_NOT(t, "keine Zuordnung");
    EXPECT_HAS(t, "Spieler zusammen: 3");
    t = render(PlayersPerClubPrint(1, "-1"));
    EXPECT_HAS(t, "SV Adler");
    EXPECT_HAS_NOT(t, "TuS Comet");
    t = render(PlayersPerClubPrint(2, "-1"));
    EXPECT_HAS(t, "TuS Comet\\s+Nordkreis\\s+0");
    EXPECT_HAS_NOT(t, "SV Adler");
    EXPECT_HAS_NOT(t, "FC Birke");
    t = render(PlayersPerClubPrint(0, "3"));
    EXPECT_HAS(t, "SV Adler");
    EXPECT_HAS(t, "TuS Comet");
    EXPECT_HAS_NOT(t, "FC Birke");
}

// A player stored through the division's "Spieler erfassen" panel is whole: the print with
// "Pass OK" lists him, the one with "Pass nicht OK" does not.
TEST_F(MasterPrintPdf, PlayerOfTheDivisionPanelIsPassOk)
{
    masterdata::NewPlayer p;
    p.pass = "N1";
    p.name = "Neuling";
    p.firstName = "Nora";
    masterdata::StoreMasterPlayer(p, "100");
    // The default activity adds Spieler.Aktiv = true, so being listed also requires that the
    // player was stored as active.
    PlayerPrintChoice ok;
    ok.alphabetical = true;
    ok.passOk = 1;
    EXPECT_HAS(render(PlayersPrint(ok)), "Neuling\\s+Nora");
    PlayerPrintChoice notOk = ok;
    notOk.passOk = 2;
    EXPECT_HAS_NOT(render(PlayersPrint(notOk)), "Neuling");
}

// ---- the window ----------------------------------------------------------------------------

class MasterPrintWindow : public MasterPrints {
protected:
    // The window holds on to the module it was built with, so it goes first. Both must be gone
    // before the base fixture clears up, which is earlier than the members' own destruction.
    void TearDown() override
    {
        m_window.reset();
        m_mod.reset();
        MasterPrints::TearDown();
    }
    // Call it after seed() and once per test: a second call would replace the module while the old
    // window still exists.
    ui::TStammStart& open()
    {
        m_mod = std::make_unique<TStammDatMod>();
        m_window = std::make_unique<ui::TStammStart>(*m_mod);
        m_window->show();
        return *m_window;
    }
    // Finds a widget by its object name; open() must have run before.
    template <typename T = QWidget>
    T* control(const char* name)
    {
        return vnx::test::child<T>(m_window.get(), name);
    }
    std::unique_ptr<TStammDatMod> m_mod;
    std::unique_ptr<ui::TStammStart> m_window;
};

TEST_F(MasterPrintWindow, PanelListsRulesAndRequests)
{
    seed();
    ui::TStammStart& w = open();
    // Must exist before the first print click; the requests then gather in rec.requests in click
    // order, which the indexes below rely on.
    report::ScopedReportRecorder rec;
    w.showPage(1); // players
    auto* drucken = control<QToolButton>("btnDrucken");
    drucken->click();
    drucken->click(); // a second opening refills the lists without repeats
    auto* panel = control<QWidget>("DruckPanel");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(control<QComboBox>("VAuswahlCombo")->count(), 4); // every club, "keine Zuordnung" too
    EXPECT_EQ(control<QComboBox>("cmbKreise")->count(), 4);     // "alle Kreise" + 3
    EXPECT_EQ(control<QComboBox>("cmbKreise")->itemText(0), "alle Kreise");
    // One fewer than cmbKreise, as a referee list for a district needs a definite one and has no
    // "alle Kreise" entry.
    EXPECT_EQ(control<QComboBox>("cmbKreisAuswahl")->count(), 3);
    EXPECT_EQ(control<QTabWidget>("DruckPageControl")->currentIndex(), 1);
    EXPECT_EQ(control<QLabel>("lblDruckUeberschrift")->text(), "Spieler-Stammdaten drucken");

    // Players: the page options follow the list kind and the one-club tick.
    auto* newPage = control<QRadioButton>("rbNeueSeite");
    EXPECT_TRUE(newPage->isEnabled());
    control<QRadioButton>("rbAlphabetisch")->click();
    EXPECT_FALSE(newPage->isEnabled());
    control<QRadioButton>("rbGruppiert")->click();
    EXPECT_TRUE(newPage->isEnabled());
    auto* clubs = control<QComboBox>("VAuswahlCombo");
    // The clubs are listed by name, with "keine Zuordnung" between FC Birke and SV Adler.
    // setCurrentIndex doesn't send activated, which Qt reserves for user input, so the signal is
    // emitted by hand.
    clubs->setCurrentIndex(2); // SV Adler (VLfdNr 2)
    emit clubs->activated(2);
    EXPECT_TRUE(control<QCheckBox>("chkEinVerein")->isChecked());
    EXPECT_FALSE(newPage->isEnabled());
    auto* from = control<QComboBox>("cmbJahrVon");
    from->setCurrentIndex(from->findText("2001"));
    emit from->activated(from->currentIndex());
    // No end year was chosen, so the panel applies the year rule and takes over the start year.
    EXPECT_EQ(control<QComboBox>("cmbJahrBis")->currentText(), "2001");
    control<QPushButton>("btnStammDruck")->click();
    ASSERT_EQ(rec.requests.size(), 1u);
    // The number is read from the database, so the expected text doesn't depend on how the clubs
    // were numbered.
    const QString lfd = scalar("SELECT VLfdNr FROM Vereine WHERE VNr = '100'").toString();
    EXPECT_EQ(rec.requests[0].main.selection.toString(),
              "Vereine.VLfdNr = " + lfd + " AND Spieler.Aktiv = true AND Spieler.GebDat >= Date(2001-01-01) AND Spieler.GebDat <= Date(2001-12-31)");

    // Referees: the club choice unticks and disables grouping; page per club ticks grouping.
    control<QTabWidget>("DruckPageControl")->setCurrentIndex(2);
    EXPECT_EQ(control<QLabel>("lblDruckUeberschrift")->text(), "Schiedsrichter-Stammdaten drucken");
    auto* group = control<QCheckBox>("chkGruppieren");
    auto* wechsel = control<QCheckBox>("chkSRWechsel");
    EXPECT_FALSE(wechsel->isEnabled());
    // Grouping comes first because click() has no effect on a disabled button.
    group->click();
    wechsel->click();
    control<QRadioButton>("rbSRVerein")->click();
    EXPECT_FALSE(group->isChecked());
    EXPECT_FALSE(wechsel->isChecked());
    EXPECT_FALSE(group->isEnabled());
    control<QPushButton>("btnStammDruck")->click();
    ASSERT_EQ(rec.requests.size(), 2u);
    EXPECT_EQ(rec.requests[1].templateName(), "VNX_SCHIRI");
    EXPECT_EQ(rec.requests[1].main.formula("Titel2"), "FC Birke"); // the first club by name
    EXPECT_EQ(rec.requests[1].main.formula("GruppeVerein"), false);
    control<QPushButton>("btnStammDruckSchliessen")->click();
    EXPECT_FALSE(panel->isVisible());

    // Clubs page: "ZZZ" stored on print.
    w.showPage(0);
    drucken->click();
    control<QPushButton>("btnStammDruck")->click();
    ASSERT_EQ(rec.requests.size(), 3u);
    EXPECT_EQ(rec.requests[2].templateName(), "VNX_VEREINE");
    // Comet's key was blank, so this shows that the print command writes to the database and
    // doesn't just build a request.
    EXPECT_EQ(clubField("300", "Sortier"), "ZZZ");

    // Fixed pages print at once; the own-data page prints nothing, its menu entry stays on.
    w.showPage(6);
    // One click is enough here: no panel opens and the fourth request arrives directly.
    drucken->click();
    ASSERT_EQ(rec.requests.size(), 4u);
    EXPECT_EQ(rec.requests[3].templateName(), "VNX_KREISE");
    w.showPage(7);
    EXPECT_FALSE(drucken->isEnabled());
    auto* act = m_window->findChild<QAction*>("actDrucken");
    EXPECT_TRUE(act->isEnabled());
    // The menu entry can be triggered although the button is off, so the command itself has to
    // refuse; the count stays at four.
    act->trigger();
    EXPECT_EQ(rec.requests.size(), 4u);
}

TEST_F(MasterPrintWindow, PlayersPerClubWindow)
{
    seed();
    report::ScopedReportRecorder rec;
    // This window fills its district list during construction, so seed() has to run before it.
    ui::TSpielerVerein w;
    auto* district = w.findChild<QComboBox*>("cmbKreis");
    EXPECT_EQ(district->itemText(0), "alle Kreise");
    EXPECT_EQ(district->count(), 4); // with the district "0" of every folder
    // Printed once untouched, to fix the defaults: all clubs ("0") and all districts ("-1").
    w.findChild<QPushButton*>("btnDrucken")->click();
    // The district is chosen by name, but the request must carry its number, "3".
    district->setCurrentIndex(district->findText("Nordkreis"));
    w.findChild<QRadioButton*>("RGAnzeige_2")->click();
    w.findChild<QPushButton*>("btnDrucken")->click();
    ASSERT_EQ(rec.requests.size(), 2u);
    EXPECT_EQ(rec.requests[0].main.formula("Anzeige"), "0");
    EXPECT_EQ(rec.requests[0].main.formula("Kreis"), "-1");
    EXPECT_EQ(rec.requests[1].main.formula("Anzeige"), "2");
    EXPECT_EQ(rec.requests[1].main.formula("Kreis"), "3");
    EXPECT_EQ(rec.requests[1].title, "Anzahl erfasste Spieler pro Verein");
    // Collected in order, because the comparison also fixes the sequence of the tables in the
    // request.
    QStringList tables;
    for (const auto& t : rec.requests[1].main.tables)
        tables << t.table;
    EXPECT_EQ(tables, QStringList({"Vereine", "Spieler", "Kreise"}));
}

} // namespace
