// The list prints of results, plans and keys.
#include "common/ListPrints.h"

#include "common/TestData.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "plans/create/KeyPrints.h"
#include "plans/create/PairingKeys.h"
#include "plans/edit/CrossDivisionViews.h"
#include "plans/edit/Postponement.h"
#include "plans/edit/ui/TDruck.h"
#include "plans/edit/ui/TPBNamen.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "results/HubPrints.h"
#include "results/RemainingFixtures.h"
#include "results/ResultCodes.h"
#include "results/ResultsPrint.h"
#include "results/Series.h"
#include "results/Standings.h"
#include "results/ResultsMatrix.h"
#include "results/ui/TEDienst.h"
#include "results/ui/TErgTabMatrix.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QAbstractButton>
#include <QToolButton>

#include <numeric>
#include <stdexcept>

namespace vnx::test::sweep {

namespace {

QDate matchDay(int day)
{
    return QDate(2026, 8, 1).addDays(7 * qint64(day - 1));
}

// The pairs of a double round robin of n clubs by the circle method, per match day (a bye where n
// is odd); the return round mirrors the first.
std::vector<std::vector<std::pair<int, int>>> roundRobin(int n)
{
    const int m = n + n % 2;
    std::vector<int> ring(size_t(m), 0);
    std::iota(ring.begin(), ring.end(), 1);
    std::vector<std::vector<std::pair<int, int>>> days(size_t(2 * (m - 1)));
    for (int r = 0; r < m - 1; ++r) {
        for (int i = 0; i < m / 2; ++i) {
            int home = ring[size_t(i)], away = ring[size_t(m - 1 - i)];
            if (home > n || away > n)
                continue;
            if (r % 2)
                std::swap(home, away);
            days[size_t(r)].push_back({home, away});
            days[size_t(r + m - 1)].push_back({away, home});
        }
        std::rotate(ring.begin() + 1, ring.end() - 1, ring.end());
    }
    return days;
}

// A division of the season with clubs first .. first + clubs - 1 (slots from 1), its double round
// robin dated Saturdays from August on (the first `upTo` match days of it), the matches of the
// first `played` days with scores.
int seedDivision(SweepFolder& f, const QString& name, int clubs, int played, int first = 1, int upTo = 46)
{
    const QSqlDatabase d = f.divisionDb();
    const auto all = roundRobin(clubs);
    const std::vector<std::vector<std::pair<int, int>>> days(all.begin(), all.begin() + std::min<qsizetype>(upTo, qsizetype(all.size())));
    db::Transaction td(d);
    insertRow(d, QStringLiteral("PlanID"), {{"Bezeichnung", name}, {"PlanTyp", "S"}, {"StaffelTyp", "S"}, {"Spielzeit", kSeason}, {"Vereine", clubs},
                                            {"Spieltage", int(all.size())}, {"Dreipunkte", 1}});
    const int plan = db::scalar(d, QStringLiteral("SELECT MAX(IDNr) FROM PlanID")).toInt();
    for (int slot = 1; slot <= clubs; ++slot)
        insertRow(d, QStringLiteral("StVereine"),
                  {{"PlanID", plan}, {"StaffNr", slot}, {"StammNr", clubNo(first + slot - 1)}, {"Name", clubNameOf(first + slot - 1)}, {"SchluesselNr", slot}});
    int nr = 0;
    for (size_t day = 1; day <= days.size(); ++day) {
        insertRow(d, QStringLiteral("Termine"), {{"PlanID", plan}, {"Spieltag", int(day)}, {"Typ", "S"}, {"Datum", db::dateToDb(matchDay(int(day)))},
                                                 {"Bezeichnung", QStringLiteral("%1. Spieltag").arg(day)}});
        for (const auto& [home, away] : days[day - 1]) {
            ++nr;
            insertRow(d, QStringLiteral("Spielplan"),
                      {{"PlanID", plan}, {"Spieltag", int(day)}, {"SpielNr", nr}, {"SpielNrAnzeige", 100000 * plan + nr}, {"Verein1", home},
                       {"Verein2", away}, {"Verein1Stamm", clubNo(first + home - 1)}, {"Verein2Stamm", clubNo(first + away - 1)}, {"ToreV1", -1},
                       {"ToreV2", -1}, {"DatumAngesetzt", db::dateToDb(matchDay(int(day)))}, {"Zeit", "15:00"}});
            if (int(day) <= played)
                StoreResult(plan, nr, ResultCopies::forState(ResultState::Score, 3, (home + nr) % 4, (away * 3 + nr) % 3));
        }
    }
    td.commit();
    return plan;
}

void seedMasterClubs(SweepFolder& f, int clubs)
{
    const QSqlDatabase m = f.masterDb();
    db::Transaction tm(m);
    seedClubs(m, clubs, false);
    tm.commit();
}

// The results and standings of match days 1 .. days of a division of 16 clubs, every day played,
// as the print window asks for a range of match days.
report::ReportRequest resultsAndStandings(SweepFolder& f, int days)
{
    const int plan = seedDivision(f, QStringLiteral("Kreisliga A"), 16, days, 1, days);
    CalcStandings(plan, 1, days);
    LoadPlan(plan);
    f.copyShipped(QStringLiteral("Berichte/VNX_ErgTab.RPT"));
    ResultsPrintOptions o;
    o.mode = 2;
    o.resultBits = Global().ResultsPrintResults;
    o.tableBits = Global().ResultsPrintTable;
    o.planIds = {plan};
    o.range = 1;
    o.lastEnteredDay = days;
    o.dayFrom = 1;
    o.dayTo = days;
    return ResultsPrintRequest(o);
}

// The rest of the season of every club of a division of `size` + 1 clubs, none played yet.
report::ReportRequest remainingFixtures(SweepFolder& f, int size)
{
    const int clubs = size + 1;
    const int plan = seedDivision(f, QStringLiteral("Kreisliga A"), clubs, 0);
    LoadPlan(plan);
    f.copyShipped(QStringLiteral("Berichte/VNX_RestProg.RPT"));
    RestSelection s;
    s.takeAll();
    FillRestTable(plan, s, 1, Global().CurrentMatchdayCount);
    return RestRequest(Global().CurrentPlanName, Global().CurrentSeason);
}

// The referee costs of a division of 16 clubs: `matches` matches with costs, in match order.
report::ReportRequest refereeCosts(SweepFolder& f, int matches)
{
    const int plan = seedDivision(f, QStringLiteral("Kreisliga A"), 16, 30, 1, (matches + 7) / 8);
    db::exec(f.divisionDb(), QStringLiteral("UPDATE Spielplan SET SchiriKosten = 20 + SpielNr % 7 WHERE PlanID = ? AND SpielNr <= ?"), {plan, matches});
    LoadPlan(plan);
    f.copyShipped(QStringLiteral("Berichte/VNX_SRKosten.RPT"));
    return RefereeCostsRequest();
}

// The valuations of a division of 16 clubs: every third match valued, with a reason (every fourth
// long enough to wrap), `matches` of them.
report::ReportRequest valuations(SweepFolder& f, int matches)
{
    const int plan = seedDivision(f, QStringLiteral("Kreisliga A"), 16, 30, 1, (3 * matches + 7) / 8);
    const QSqlDatabase d = f.divisionDb();
    db::Transaction td(d);
    for (int k = 0; k < matches; ++k) {
        const int nr = 3 * k + 1;
        StoreResult(plan, nr, ResultCopies::valued(k % 3, 1, 0, 2, 2, 0, 0, 3));
        db::exec(d, QStringLiteral("UPDATE Spielplan SET WertOpt = 1 WHERE PlanID = ? AND SpielNr = ?"), {plan, nr});
        insertRow(d, QStringLiteral("WertText"),
                  {{"PlanID", plan}, {"SpielNr", nr},
                   {"WText", k % 4 == 1 ? QStringLiteral("Nichtantritt der Gastmannschaft, Wertung nach Beschluss des Sportgerichts vom %1").arg(k)
                                        : QStringLiteral("Spielabbruch %1").arg(k)}});
    }
    td.commit();
    LoadPlan(plan);
    f.copyShipped(QStringLiteral("Berichte/VNX_UebWert.RPT"));
    FillValuationOverview(plan);
    return ValuationOverviewRequest();
}

// `matches` cancelled matches of two divisions of 16 clubs, each given a new date as the window's
// user would.
void seedRedating(SweepFolder& f, int matches)
{
    const int days = (matches + 15) / 16;
    const int a = seedDivision(f, QStringLiteral("Kreisliga A"), 16, 0, 1, days);
    const int b = seedDivision(f, QStringLiteral("Kreisliga B"), 16, 0, 17, days);
    const QSqlDatabase d = f.divisionDb();
    db::exec(d, QStringLiteral("UPDATE Spielplan SET ToreV1 = -5, ToreV2 = -5 WHERE (PlanID = ? AND SpielNr <= ?) OR (PlanID = ? AND SpielNr <= ?)"),
             {a, (matches + 1) / 2, b, matches / 2});
    std::vector<plans::CancelledMatch> rows = plans::ListCancelledMatches(kSeason, 0, {}, plans::RedateOrder::ByPlan);
    for (size_t k = 0; k < rows.size(); ++k) {
        rows[k].date = QDate(2027, 3, 3).addDays(qint64(k % 20)).toString(QStringLiteral("dd.MM.yyyy"));
        rows[k].time = QStringLiteral("19:00");
    }
    plans::FillRedatingTable(rows);
}

report::ReportRequest redatingList(SweepFolder& f, int matches)
{
    seedRedating(f, matches);
    f.copyShipped(QStringLiteral("Berichte/VNX_Nachhol.RPT"));
    return plans::RedatingListRequest();
}

// The letter to a club with the same table, its sender and address as the window fills them.
report::ReportRequest redatingLetter(SweepFolder& f, int matches)
{
    seedRedating(f, matches);
    f.copyShipped(QStringLiteral("Berichte/VNX_NachholAnschr.RPT"));
    plans::RedatingLetter l;
    l.sender = {QStringLiteral("Max Staffelleiter"), QStringLiteral("Hauptstraße 1"), QStringLiteral("12345 Musterstadt"),
                QStringLiteral("0123 45678"), QString(), QStringLiteral("staffel@example.org"), QString()};
    l.club = clubNameOf(1);
    l.salutationField = QStringLiteral("Herrn");
    l.name = QStringLiteral("Hans Vorsitz");
    l.street = QStringLiteral("Am Sportplatz 1");
    l.place = QStringLiteral("12345 Musterstadt");
    l.salutation = QStringLiteral("Sehr geehrter Herr Vorsitz");
    return plans::RedatingLetterRequest(l);
}

// Club 1 in `divisions` divisions of 10 clubs of the season, three match days played.
void seedClubInDivisions(SweepFolder& f, int divisions)
{
    seedMasterClubs(f, 1 + 9 * divisions);
    for (int k = 0; k < divisions; ++k) {
        const int plan = seedDivision(f, QStringLiteral("Staffel %1").arg(QChar('A' + k)), 10, 3, k == 0 ? 1 : 2 + 9 * k);
        // The club's own slot in every division.
        if (k > 0) {
            const QSqlDatabase d = f.divisionDb();
            db::exec(d, QStringLiteral("UPDATE StVereine SET StammNr = ?, Name = ? WHERE PlanID = ? AND StaffNr = 1"), {clubNo(1), clubNameOf(1), plan});
            db::exec(d, QStringLiteral("UPDATE Spielplan SET Verein1Stamm = ? WHERE PlanID = ? AND Verein1 = 1"), {clubNo(1), plan});
            db::exec(d, QStringLiteral("UPDATE Spielplan SET Verein2Stamm = ? WHERE PlanID = ? AND Verein2 = 1"), {clubNo(1), plan});
        }
    }
}

report::ReportRequest clubMatches(SweepFolder& f, int divisions)
{
    seedClubInDivisions(f, divisions);
    f.copyShipped(QStringLiteral("Berichte/VNX_SpV.RPT"));
    const DateRange range = SeasonRange(kSeason);
    FillClubMatchesTable(ClubMatches(0, clubNo(1), MatchKind::All, range));
    return ClubMatchesRequest(ClubMatchesSummary(kSeason, {}, MatchKind::All, range.from.toString(QStringLiteral("dd.MM.yyyy")),
                                                 range.to.toString(QStringLiteral("dd.MM.yyyy"))),
                              MatchKind::All, clubNameOf(1), true);
}

report::ReportRequest homeSchedule(SweepFolder& f, int divisions)
{
    seedClubInDivisions(f, divisions);
    f.copyShipped(QStringLiteral("Berichte/VNX_SpVerein.RPT"));
    const DateRange range = SeasonRange(kSeason);
    Schedule s = ClubHomeSchedule(kSeason, 0, clubNo(1), range);
    FillScheduleTable(s.rows);
    return ScheduleRequest(false, clubNameOf(1), QStringLiteral("alle Staffeln"), range.from.toString(QStringLiteral("dd.MM.yyyy")),
                           range.to.toString(QStringLiteral("dd.MM.yyyy")));
}

// A controlled key of `clubs` clubs (the circle method), stored as the key window stores it.
int seedKey(int clubs)
{
    keys::createKeyTables();
    const auto days = roundRobin(clubs);
    std::vector<keys::KeyGame> games;
    for (size_t day = 1; day <= days.size(); ++day)
        for (const auto& [home, away] : days[day - 1])
            games.push_back({int(day), int(games.size()) + 1, home, away});
    return keys::storeKey({0, QStringLiteral("Kreis %1").arg(clubs), clubs, int(days.size()), int(games.size()), true}, games);
}

report::ReportRequest keyList(SweepFolder& f, int clubs)
{
    const int id = seedKey(clubs);
    f.copyShipped(QStringLiteral("Berichte/VNX_SchlListe.RPT"));
    keys::fillKeyListTable(id, 0);
    const auto h = keys::readKeyHeader(id);
    return keys::keyListRequest(h->Bezeichnung, h->Vereine, h->Spiele, h->Spieltage);
}

report::ReportRequest keyMatrix(SweepFolder& f, int clubs)
{
    const int id = seedKey(clubs);
    f.copyShipped(QStringLiteral("Berichte/VNX_Schluessel.RPT"));
    return keys::keyMatrixRequest(id);
}

// The request a window's print button makes.
template <class Window> report::ReportRequest printedBy(const char* button, const std::function<void(Window&)>& choose = {})
{
    report::ScopedReportRecorder recorder;
    Window window;
    if (choose)
        choose(window);
    window.template findChild<QAbstractButton*>(QString::fromLatin1(button))->click();
    if (recorder.requests.empty())
        throw std::runtime_error("the window printed nothing");
    return recorder.requests.back();
}

// The overview of a division of 24 clubs, the first `joint` of them joint teams of three clubs.
report::ReportRequest divisionOverview(SweepFolder& f, int joint)
{
    seedMasterClubs(f, 24);
    const int plan = seedDivision(f, QStringLiteral("Kreisliga A"), 24, 0, 1, 0);
    const QSqlDatabase m = f.masterDb();
    db::Transaction tm(m);
    for (int k = 1; k <= joint; ++k)
        for (int member = 0; member < 3; ++member)
            insertRow(m, QStringLiteral("SpielGem"), {{"VereinStamm", clubNo(k)}, {"Spielzeit", kSeason}, {"Hauptverein", member == 0 ? 1 : 0},
                                                     {"Vereinname", clubNameOf(100 + 3 * k + member)}, {"VNr", clubNo(100 + 3 * k + member)}});
    tm.commit();
    LoadPlan(plan);
    f.copyShipped(QStringLiteral("Berichte/VNX_Staffel.RPT"));
    return printedBy<ui::TPBNamen>("btnDruck");
}

// The fixture list with three-digit match numbers of a division of 16 clubs, `days` match days.
report::ReportRequest fixturesThreeDigits(SweepFolder& f, int days)
{
    const int plan = seedDivision(f, QStringLiteral("Kreisliga A"), 16, days / 2, 1, days);
    LoadPlan(plan);
    f.copyShipped(QStringLiteral("Berichte/VNX_Spielplan3.RPT"));
    return printedBy<ui::TDruck>("btnDruck", [](ui::TDruck& w) { w.findChild<QRadioButton*>(QStringLiteral("chkDreistellig"))->setChecked(true); });
}

// The results service of the first two Saturdays over `divisions` divisions of 16 clubs, the
// first Saturday played; the first division's match numbers of nine digits, as a district's.
report::ReportRequest resultsService(SweepFolder& f, int divisions)
{
    for (int k = 0; k < divisions; ++k) {
        const int plan = seedDivision(f, QStringLiteral("Kreisliga %1").arg(QChar('A' + k)), 16, 1, 1 + 16 * k, 2);
        if (k == 0)
            db::exec(f.divisionDb(), QStringLiteral("UPDATE Spielplan SET SpielNrAnzeige = 100200000 + SpielNr WHERE PlanID = ?"), {plan});
    }
    f.copyShipped(QStringLiteral("Berichte/VNX_EDienst.RPT"));
    return printedBy<ui::TEDienst>("btnDruck", [](ui::TEDienst& w) {
        w.findChild<QLineEdit*>(QStringLiteral("edDatumVon"))->setText(QStringLiteral("01.08.2026"));
        w.findChild<QLineEdit*>(QStringLiteral("edDatumBis"))->setText(QStringLiteral("09.08.2026"));
    });
}

// The matrix window's print of a division of `clubs` clubs: its double round robin dated, the
// first half played, every match with a referee (every seventh name long); `content` is the
// window's button that picks what the cells show.
report::ReportRequest matrixPrint(SweepFolder& f, int clubs, const char* content, const QString& file)
{
    const int plan = seedDivision(f, QStringLiteral("Kreisliga A"), clubs, clubs + clubs % 2 - 1, 1, 2 * clubs);
    const int referees = std::max(clubs, 8);
    const QSqlDatabase m = f.masterDb();
    db::Transaction tm(m);
    seedReferees(m, referees);
    tm.commit();
    db::exec(f.divisionDb(), QStringLiteral("UPDATE Spielplan SET SchiriNr = printf('S%04d', (SpielNr - 1) % ? + 1) WHERE PlanID = ?"), {referees, plan});
    LoadPlan(plan);
    f.copyShipped(QStringLiteral("Berichte/") + file);
    report::ScopedReportRecorder recorder;
    ui::TErgTabMatrix window(Global().CurrentPlanName + QStringLiteral("  -  ") + Global().CurrentSeason);
    window.findChild<QToolButton*>(QString::fromLatin1(content))->click();
    window.findChild<QToolButton*>(QStringLiteral("btnDruck"))->click();
    if (recorder.requests.empty())
        throw std::runtime_error("the matrix window printed nothing");
    return recorder.requests.back();
}

report::ReportRequest refereeMatrix(SweepFolder& f, int clubs)
{
    return matrixPrint(f, clubs, "btnSchiri", QStringLiteral("VNX_SchiriMatrix.RPT"));
}

report::ReportRequest dateMatrix(SweepFolder& f, int clubs)
{
    return matrixPrint(f, clubs, "btnDatum", QStringLiteral("VNX_Matrix.RPT"));
}

report::ReportRequest resultOrDateMatrix(SweepFolder& f, int clubs)
{
    return matrixPrint(f, clubs, "btnErgDat", QStringLiteral("VNX_ErgDatumMatrix.RPT"));
}

// The series of club 1 of a division of `clubs` clubs, half its match days played, as the series
// window fills its table and prints it.
report::ReportRequest clubSeries(SweepFolder& f, int clubs)
{
    const int plan = seedDivision(f, QStringLiteral("Kreisliga A"), clubs, clubs + clubs % 2 - 1, 1, 2 * clubs);
    std::vector<QString> names{QString()};
    for (int k = 1; k <= clubs; ++k)
        names.push_back(clubNameOf(k));
    const std::vector<SeriesMatch> matches = SeriesMatches(plan, 1, names, false);
    FillSeriesTable(matches);
    f.copyShipped(QStringLiteral("Berichte/VNX_Serien.RPT"));
    return SeriesRequest(clubNameOf(1), QStringLiteral("Kreisliga A"), kSeason, ComputeSeriesRuns(matches, SeriesLastDay(plan)));
}

} // namespace

std::vector<ListPrint> resultListPrints()
{
    // The tests' sizes: those that broke a rule and a spread; the tool runs every size up to the last.
    return {
        {QStringLiteral("results and standings"), resultsAndStandings, {3, 6}, 30},
        {QStringLiteral("remaining fixtures"), remainingFixtures, {7}, 23},
        {QStringLiteral("referee costs"), refereeCosts, {40}, 240},
        {QStringLiteral("valuations"), valuations, {20}, 80},
        {QStringLiteral("redating list"), redatingList, {40}, 120},
        {QStringLiteral("redating letter"), redatingLetter, {40}, 120},
        {QStringLiteral("club matches"), clubMatches, {3}, 6},
        {QStringLiteral("home schedule"), homeSchedule, {4}, 10},
        {QStringLiteral("results service"), resultsService, {1, 4}, 8},
        {QStringLiteral("key list"), keyList, {17}, 24},
        {QStringLiteral("key matrix"), keyMatrix, {24}, 24},
        {QStringLiteral("division overview"), divisionOverview, {24}, 24},
        {QStringLiteral("fixtures three digits"), fixturesThreeDigits, {10}, 30},
        {QStringLiteral("referee matrix"), refereeMatrix, {9, 24}, 30},
        {QStringLiteral("date matrix"), dateMatrix, {24}, 30},
        {QStringLiteral("result or date matrix"), resultOrDateMatrix, {22}, 30},
        {QStringLiteral("club series"), clubSeries, {26}, 40},
    };
}

} // namespace vnx::test::sweep
