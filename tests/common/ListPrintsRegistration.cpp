// The list prints of the registration lists and fair play.
#include "common/ListPrints.h"
#include "common/TestData.h"

#include "core/Global.h"
#include "core/PlanLoad.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "registration/AppearanceOverview.h"
#include "registration/FairPlay.h"
#include "registration/RegistrationList.h"
#include "registration/RegistrationPrints.h"
#include "registration/ui/TMeldeStart.h"

#include <QToolButton>

#include <stdexcept>

namespace vnx::test::sweep {

namespace {

using namespace vnx::registration;

const QString kPlan = QStringLiteral("Kreisliga A");

// Player i: every fifth name is long and wraps.
QString lastName(int i)
{
    return i % 5 == 3 ? QStringLiteral("Oberwiesentaler-Hammerschmidt%1").arg(i, 3, 10, QLatin1Char('0'))
                      : QStringLiteral("Spieler%1").arg(i, 3, 10, QLatin1Char('0'));
}
QString firstName(int i)
{
    return i % 5 == 3 ? QStringLiteral("Anna-Maria") : QStringLiteral("Max");
}
QString passOf(int i)
{
    return QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
}

// A league of the season with `clubs` clubs (slot k is club k), loaded as the main window loads it.
int seedPlan(SweepFolder& f, int clubs, int matchdays)
{
    QSqlDatabase m = f.masterDb(), d = f.divisionDb();
    m.transaction();
    seedClubs(m, clubs, false);
    m.commit();
    d.transaction();
    insertRow(d, QStringLiteral("PlanID"), {{"Bezeichnung", kPlan}, {"PlanTyp", "S"}, {"StaffelTyp", "S"}, {"Spielzeit", kSeason},
                                            {"Vereine", clubs}, {"Spieltage", matchdays}, {"Dreipunkte", 1}, {"Altersstufe", 0}});
    const int plan = db::scalar(d, QStringLiteral("SELECT MAX(IDNr) FROM PlanID")).toInt();
    for (int k = 1; k <= clubs; ++k)
        insertRow(d, QStringLiteral("StVereine"), {{"PlanID", plan}, {"StaffNr", k}, {"StammNr", clubNo(k)}, {"Name", clubNameOf(k)}});
    d.commit();
    LoadPlan(plan);
    Global().CurrentSeason = kSeason;
    return plan;
}

void listPlayer(const QSqlDatabase& d, int plan, int slot, int i)
{
    insertRow(d, QStringLiteral("StSpieler"),
              {{"PlanID", plan}, {"Spielzeit", kSeason}, {"Passnummer", passOf(i)}, {"VereinStamm", clubNo(slot)}, {"VereinStaff", slot},
               {"Name", lastName(i)}, {"Vorname", firstName(i)}, {"GebDat", "1995-03-01"}, {"SpielBerPflicht", "2020-07-01"}});
}

// The club's players in the registration window: every fourth under an open suspension, every
// seventh with one served; printed by the window's button.
report::ReportRequest registrationListOf(SweepFolder& f, int players, bool blank)
{
    const int plan = seedPlan(f, 2, 2);
    QSqlDatabase d = f.divisionDb();
    d.transaction();
    for (int i = 1; i <= players; ++i) {
        listPlayer(d, plan, 1, i);
        if (i % 4 == 1 || i % 7 == 0)
            insertRow(d, QStringLiteral("Urteile"), {{"PlanID", plan}, {"Passnummer", passOf(i)}, {"Urteil", 1}, {"Erledigt", i % 4 == 1 ? 0 : 1},
                                                     {"SperreVon", "2026-09-01"}, {"SperreBis", "2026-10-31"}, {"SperreSpiele", 3},
                                                     {"SpieleNochGesperrt", i % 4 == 1 ? 2 : 0}});
    }
    d.commit();
    f.copyShipped(QStringLiteral("Berichte/") + (blank ? QStringLiteral("VNX_MeldeLeer.RPT") : QStringLiteral("VNX_MeldeListe.RPT")));
    report::ScopedReportRecorder recorder;
    ui::TMeldeStart window;
    window.findChild<QToolButton*>(blank ? QStringLiteral("btnLeerDrucken") : QStringLiteral("btnDruck"))->click();
    if (recorder.requests.empty())
        throw std::runtime_error("the registration window printed nothing");
    return recorder.requests.back();
}

report::ReportRequest registrationList(SweepFolder& f, int players)
{
    return registrationListOf(f, players, false);
}

report::ReportRequest registrationForm(SweepFolder& f, int players)
{
    return registrationListOf(f, players, true);
}

// A club's registration file as the import window holds it (its grid's rows), every third
// player with other master data and every fifth not in the master data.
std::vector<QStringList> importedRows(SweepFolder& f, int players)
{
    QSqlDatabase m = f.masterDb();
    m.transaction();
    seedClubs(m, 1, false);
    std::vector<QStringList> rows;
    for (int i = 1; i <= players; ++i) {
        const QStringList row{QString::number(i), lastName(i), firstName(i), passOf(i), QStringLiteral("01.03.1995"), QStringLiteral("01.07.2020"),
                              QString(), QString(), QString(), QStringLiteral("Hauptstraße %1").arg(i), QStringLiteral("12345"),
                              QStringLiteral("Musterstadt"), QStringLiteral("0123 45678"), QString(), QString(), QString(),
                              QStringLiteral("spieler%1@example.org").arg(i), QStringLiteral("1")};
        rows.push_back(row);
        if (i % 5 != 0)
            insertRow(m, QStringLiteral("Spieler"), {{"Passnummer", passOf(i)}, {"Name", lastName(i)}, {"Vorname", firstName(i)}, {"Verein", clubNo(1)},
                                                     {"GebDat", i % 3 == 0 ? "1996-03-01" : "1995-03-01"}, {"Strasse", row[9]}, {"PLZ", "12345"},
                                                     {"Ort", "Musterstadt"}, {"Geschlecht", 1}, {"Aktiv", 1}});
    }
    m.commit();
    return rows;
}

PrintHeader importHeader()
{
    PrintHeader h;
    h.remark = QStringLiteral("Meldung zum Saisonbeginn");
    h.club = clubNameOf(1);
    h.clubNumber = clubNo(1);
    h.division = kPlan;
    h.code = QStringLiteral("KLA");
    h.season = kSeason;
    h.name = QStringLiteral("Erika Post");
    h.street = QStringLiteral("Nebenweg 1");
    h.town = QStringLiteral("12346 Beispielhausen");
    h.phone = QStringLiteral("0123 4567");
    h.email = QStringLiteral("post@example.org");
    return h;
}

report::ReportRequest importList(SweepFolder& f, int players)
{
    const std::vector<QStringList> rows = importedRows(f, players);
    f.copyShipped(QStringLiteral("Berichte/VNX_Meldung.RPT"));
    return registration::ListPrint(rows, importHeader());
}

report::ReportRequest importComparison(SweepFolder& f, int players)
{
    const std::vector<QStringList> rows = importedRows(f, players);
    f.copyShipped(QStringLiteral("Berichte/VNX_MeldAbgleich.RPT"));
    return ComparisonPrint(rows, importHeader(), 2);
}

// Matches of slot 1 each week, the home side every other; the report rows of `players` players
// of slot 1, player i in every match whose number is not a multiple of i % 4 + 2, with cards
// and goals now and then.
void seedMatches(const QSqlDatabase& d, int plan, int matches, int clubs, int players)
{
    for (int nr = 1; nr <= matches; ++nr) {
        const int other = nr % (clubs - 1) + 2;
        const bool home = nr % 2 == 1;
        insertRow(d, QStringLiteral("Spielplan"),
                  {{"PlanID", plan}, {"Spieltag", nr}, {"SpielNr", nr}, {"SpielNrAnzeige", 100200000 + nr}, {"Verein1", home ? 1 : other},
                   {"Verein2", home ? other : 1}, {"Verein1Stamm", clubNo(home ? 1 : other)}, {"Verein2Stamm", clubNo(home ? other : 1)},
                   {"ToreV1", nr % 3}, {"ToreV2", nr % 2}, {"DatumAngesetzt", QDate(2026, 8, 1).addDays(7 * qint64(nr - 1)).toString(Qt::ISODate)},
                   {"Zeit", "15:00"}});
        for (int i = 1; i <= players; ++i)
            if (nr % (i % 4 + 2) != 0)
                insertRow(d, QStringLiteral("Bericht"),
                          {{"PlanID", plan}, {"SpielNr", nr}, {"Passnummer", passOf(i)}, {"VereinStamm", clubNo(1)}, {"VereinStaff", 1},
                           {"Eingesetzt", 1}, {"SpielFuehrer", i == 1}, {"Gelb", (nr + i) % 6 == 0}, {"GelbRot", (nr + i) % 23 == 0},
                           {"Rot", (nr + i) % 31 == 0}, {"Zeit", (nr + i) % 13 == 0}, {"Tore", (nr * i) % 7 == 0 ? 1 : 0}});
    }
}

// One player's appearances in `matches` matches of the season, as the appearances window lists
// and prints them.
report::ReportRequest appearances(SweepFolder& f, int matches)
{
    const int plan = seedPlan(f, 12, matches);
    QSqlDatabase d = f.divisionDb(), m = f.masterDb();
    d.transaction();
    listPlayer(d, plan, 1, 3);
    seedMatches(d, plan, matches, 12, 0);
    for (int nr = 1; nr <= matches; ++nr)
        insertRow(d, QStringLiteral("Bericht"), {{"PlanID", plan}, {"SpielNr", nr}, {"Passnummer", passOf(3)}, {"VereinStamm", clubNo(1)}, {"VereinStaff", 1},
                                                 {"Eingesetzt", 1}, {"SpielFuehrer", nr % 3 == 0}, {"Ausgewechselt", nr % 4 == 0}, {"Gelb", nr % 6 == 0},
                                                 {"Zeit", nr % 9 == 0}});
    d.commit();
    insertRow(m, QStringLiteral("Spieler"), {{"Passnummer", passOf(3)}, {"Name", lastName(3)}, {"Vorname", firstName(3)}, {"Verein", clubNo(1)},
                                             {"GebDat", "1995-03-01"}, {"SpielBerPflicht", "2020-07-01"}, {"Aktiv", 1}});
    f.copyShipped(QStringLiteral("Berichte/VNX_SpEinsatz.RPT"));
    const MasterPlayerInfo p = MasterPlayerOf(passOf(3));
    return AppearancePrint(PlayerAppearances(SeasonPlanIds(kSeason), passOf(3)),
                           {kSeason, p.name, clubNameOf(1), p.birth, p.pass, p.competitive});
}

// The overview of which of the club's `players` players played on which of the 30 dates of a season.
report::ReportRequest appearanceOverview(SweepFolder& f, int players)
{
    const int plan = seedPlan(f, 16, 30);
    QSqlDatabase d = f.divisionDb();
    d.transaction();
    for (int i = 1; i <= players; ++i)
        listPlayer(d, plan, 1, i);
    seedMatches(d, plan, 30, 16, players);
    d.commit();
    f.copyShipped(QStringLiteral("Berichte/VNX_UebEinsatz.RPT"));
    ChooseRegistrationPlan(plan);
    const AppearanceMatrix matrix = OnePlanMatrix(plan, ClubSlots(1), false, clubNo(1));
    OverviewPrintHeader h;
    h.club = clubNameOf(1);
    h.legend = QStringList{kPlan, QString(), QString(), QString()};
    h.remark = AgeRemark(0);
    h.season = kSeason;
    return OverviewPrint(matrix, std::vector<bool>(matrix.players.size(), false), h);
}

// A league of `clubs` clubs with two players each and a season of report rows; the clubs'
// incidents of the quick entry on some match days.
int seedFairPlay(SweepFolder& f, int clubs, int playersPerClub)
{
    const int plan = seedPlan(f, clubs, 4);
    QSqlDatabase d = f.divisionDb();
    d.transaction();
    for (int k = 1, i = 0; k <= clubs; ++k)
        for (int j = 0; j < playersPerClub; ++j) {
            listPlayer(d, plan, k, ++i);
            for (int nr = 1; nr <= 4; ++nr)
                insertRow(d, QStringLiteral("Bericht"),
                          {{"PlanID", plan}, {"SpielNr", nr}, {"Passnummer", passOf(i)}, {"VereinStamm", clubNo(k)}, {"VereinStaff", k}, {"Eingesetzt", 1},
                           {"Gelb", (i + nr) % 3 == 0}, {"GelbRot", (i * nr) % 11 == 0}, {"Rot", (i + nr) % 17 == 0}, {"Zeit", (i + nr) % 5 == 0},
                           {"Tore", (i + 2 * nr) % 4}});
        }
    for (int k = 1; k <= clubs; ++k)
        for (int day = 1; day <= 4; ++day)
            insertRow(d, QStringLiteral("Fairverein"), {{"PlanID", plan}, {"Spieltag", day}, {"VStaff", k}, {"Gelb", (k + day) % 4}, {"GR", (k * day) % 7 == 0},
                                                        {"Rot", (k + day) % 9 == 0}, {"Zeit", (k + day) % 3}, {"Zuschauer", (k + day) % 13 == 0},
                                                        {"NichtAntreten", (k * day) % 29 == 0}, {"Abbruch", (k + day) % 37 == 0}});
    d.commit();
    return plan;
}

FairPlayPrintHeader fairPlayHeader()
{
    return {Global().CurrentPlanName, Global().CurrentSeason, SettingsWeights(), QString()};
}

// The fair-play window's club table ranked by the value, as its print button prints it.
report::ReportRequest clubFairPlay(SweepFolder& f, int clubs, FairPlayValue v)
{
    const int plan = seedFairPlay(f, clubs, 1);
    f.copyShipped(QStringLiteral("Berichte/") + FairPlayTemplate(FairPlayMode::Clubs, v));
    const QStringList names = LoadedPlanClubNames();
    const std::vector<ClubFairPlay> ranked = RankClubs(ClubFairPlayTable(plan, Global().CurrentClubCount, names, SettingsWeights()), v, true);
    return ClubFairPlayPrint(ranked, v, fairPlayHeader());
}

// The players of every club with a card or a goal ranked by the value, all places printed.
report::ReportRequest playerFairPlay(SweepFolder& f, int players, FairPlayValue v)
{
    const int plan = seedFairPlay(f, (players + 1) / 2, 2);
    f.copyShipped(QStringLiteral("Berichte/") + FairPlayTemplate(FairPlayMode::Players, v));
    const QStringList names = LoadedPlanClubNames();
    const std::vector<PlayerFairPlay> ranked = RankPlayers(PlayerFairPlayTable(plan, 0, names, SettingsWeights()), v, true);
    return PlayerFairPlayPrint(ranked, v, 9999, fairPlayHeader());
}

report::ReportRequest quickEntryFairPlay(SweepFolder& f, int clubs)
{
    const int plan = seedFairPlay(f, clubs, 0);
    f.copyShipped(QStringLiteral("Berichte/VNX_FpVerMan.RPT"));
    return QuickEntryPrint(plan, Global().CurrentPlanName, LoadedPlanClubNames(), SettingsWeights(), true);
}

} // namespace

std::vector<ListPrint> registrationListPrints()
{
    // Each at the first size that takes a second page (the last rows and a wrapped name at the
    // page's foot); the tool runs every size over two or three pages.
    return {
        {QStringLiteral("registration list"), registrationList, {36}, 80},
        {QStringLiteral("registration form"), registrationForm, {40}, 80},
        {QStringLiteral("registration import"), importList, {38}, 80},
        {QStringLiteral("registration comparison"), importComparison, {10}, 30},
        {QStringLiteral("appearances"), appearances, {18}, 60},
        {QStringLiteral("appearance overview"), appearanceOverview, {28}, 80},
        {QStringLiteral("fair play clubs"), [](SweepFolder& f, int n) { return clubFairPlay(f, n, FairPlayValue::Points); }, {45}, 100},
        {QStringLiteral("fair play clubs by value"), [](SweepFolder& f, int n) { return clubFairPlay(f, n, FairPlayValue::Yellow); }, {47}, 100},
        {QStringLiteral("fair play players"), [](SweepFolder& f, int n) { return playerFairPlay(f, n, FairPlayValue::Points); }, {39}, 100},
        {QStringLiteral("top scorers"), [](SweepFolder& f, int n) { return playerFairPlay(f, n, FairPlayValue::Goals); }, {50}, 100},
        {QStringLiteral("fair play quick entry"), quickEntryFairPlay, {45}, 100},
    };
}

} // namespace vnx::test::sweep
