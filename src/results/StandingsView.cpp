/*
 * Reads a plan's stored standings, orders them as total, home or away table and turns their
 * counters into cell texts, line colours and trends. Row reads go through readRowsOf, which joins
 * the club and hands each row to a callback; the functions built on it choose the order and the
 * days. The home and away order exists twice, as SQL in HomeAwayStandings and as a comparison in
 * RanksBefore, and both must change together. FillStandingsPrintTable copies the ordered rows to a
 * scratch database, and StoreManualOrder rewrites the Platz that TotalStandings sorts by.
 */
#include "results/StandingsView.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"
#include "platform/db/TableDefs.h"
#include "results/ResultCodes.h"
#include "results/ResultsSql.h"

#include <QLocale>
#include <QSqlQuery>
#include <cmath>

namespace vnx {

namespace {

// The columns every standings query reads, in the order readRow takes them.
const QString kRowColumns = QStringLiteral(
    "T.\"LfdNr\", T.\"Verein\", T.\"Platz\", T.\"PlatzVor\", "
    "T.\"GSpiele\", T.\"GGew\", T.\"GUnent\", T.\"GVerl\", T.\"GTore\", T.\"GGegen\", T.\"GPlus\", T.\"GMinus\", T.\"GTorquotient\", "
    "T.\"HSpiele\", T.\"HGew\", T.\"HUnent\", T.\"HVerl\", T.\"HTore\", T.\"HGegen\", T.\"HPlus\", T.\"HMinus\", T.\"HTorquotient\", "
    "T.\"ASpiele\", T.\"AGew\", T.\"AUnent\", T.\"AVerl\", T.\"ATore\", T.\"AGegen\", T.\"APlus\", T.\"AMinus\", T.\"ATorquotient\", "
    "COALESCE(V.\"Name\", ''), COALESCE(V.\"AusserKon\", 0), T.\"Spieltag\"");

// The club row of a standings row; a plan's StVereine holds one row per slot, the sub-select
// keeps a doubled slot from doubling the line.
const QString kFromJoined = QStringLiteral(
    "FROM \"Tabellen\" T LEFT JOIN \"StVereine\" V ON V.\"Zaehler\" = "
    "(SELECT MIN(W.\"Zaehler\") FROM \"StVereine\" W WHERE W.\"PlanID\" = T.\"PlanID\" AND W.\"StaffNr\" = T.\"Verein\") "
    "WHERE T.\"PlanID\" = ? ");

// Takes nine consecutive columns from position at, in the order kRowColumns lists them. With at =
// 13 it reads HSpiele from column 13 and HTorquotient from column 21.
StandingsGroup readGroup(const db::RowReader& q, int at)
{
    StandingsGroup g;
    g.Spiele = q.toInt(at);
    g.Gew = q.toInt(at + 1);
    g.Unent = q.toInt(at + 2);
    g.Verl = q.toInt(at + 3);
    g.Tore = q.toInt(at + 4);
    g.Gegen = q.toInt(at + 5);
    g.Plus = q.toInt(at + 6);
    g.Minus = q.toInt(at + 7);
    g.Torquotient = q.real(at + 8);
    return g;
}

// Rows of one day, or of every day up to lastDay (day < 0; lastDay < 0: every day) with their
// day handed to each. A season's standings are tens of thousands of rows of 34 columns: read
// straight from SQLite.
template <typename Take>
void readRowsOf(const QString& orderBy, int planId, int day, Take take, int lastDay = -1)
{
    // The plan's placeholder in kFromJoined stands before the day's, so planId must be the first
    // bind. A day >= 0 takes precedence, and lastDay is then ignored.
    QString dayCondition;
    QVariantList binds{planId};
    if (day >= 0) {
        dayCondition = QStringLiteral("AND T.\"Spieltag\" = ? ");
        binds << day;
    } else if (lastDay >= 0) {
        dayCondition = QStringLiteral("AND T.\"Spieltag\" <= ? ");
        binds << lastDay;
    }
    db::RowReader q(divisionDb(), QStringLiteral("SELECT %1 %2 %3 ORDER BY %4").arg(kRowColumns, kFromJoined, dayCondition, orderBy), binds);
    while (q.next()) {
        StandingsRow r;
        // The numbers are positions in kRowColumns: four leading columns, nine per group from 4,
        // 13 and 22, then name, flag and day at 31 to 33.
        r.LfdNr = q.toInt(0);
        r.Verein = q.toInt(1);
        r.Platz = q.toInt(2);
        r.PlatzVor = q.toInt(3);
        r.G = readGroup(q, 4);
        r.H = readGroup(q, 13);
        r.A = readGroup(q, 22);
        r.Name = q.text(31);
        r.AusserKon = q.integer(32) != 0;
        take(q.toInt(33), std::move(r));
    }
}

// The callback drops the day number, so a negative day would mix the rows of all days with nothing
// to tell them apart.
std::vector<StandingsRow> readRows(const QString& orderBy, int planId, int day)
{
    std::vector<StandingsRow> rows;
    readRowsOf(orderBy, planId, day, [&](int, StandingsRow&& r) { rows.push_back(std::move(r)); });
    return rows;
}

// A quotient outside -1000 .. 1000 is stored empty, as the view leaves its cell empty.
const db::TableDef& printTableDef()
{
    using db::FieldType;
    // Static, so the address given to registerTableDef stays valid. The field order is also the
    // bind order in FillStandingsPrintTable: name, nine counts each for G, H and A, then three
    // quotients, 31 in all.
    static const db::TableDef def{"TempTab",
                                  {{"VName", FieldType::Alpha, 30},
                                   {"GSpiele", FieldType::Short, 0}, {"GGew", FieldType::Short, 0}, {"GUnent", FieldType::Short, 0},
                                   {"GVerl", FieldType::Short, 0}, {"GTore", FieldType::Short, 0}, {"GGegen", FieldType::Short, 0},
                                   {"GDiff", FieldType::Short, 0}, {"GPlus", FieldType::Short, 0}, {"GMinus", FieldType::Short, 0},
                                   {"HSpiele", FieldType::Short, 0}, {"HGew", FieldType::Short, 0}, {"HUnent", FieldType::Short, 0},
                                   {"HVerl", FieldType::Short, 0}, {"HTore", FieldType::Short, 0}, {"HGegen", FieldType::Short, 0},
                                   {"HDiff", FieldType::Short, 0}, {"HPlus", FieldType::Short, 0}, {"HMinus", FieldType::Short, 0},
                                   {"ASpiele", FieldType::Short, 0}, {"AGew", FieldType::Short, 0}, {"AUnent", FieldType::Short, 0},
                                   {"AVerl", FieldType::Short, 0}, {"ATore", FieldType::Short, 0}, {"AGegen", FieldType::Short, 0},
                                   {"ADiff", FieldType::Short, 0}, {"APlus", FieldType::Short, 0}, {"AMinus", FieldType::Short, 0},
                                   {"GQuot", FieldType::Number, 0}, {"HQuot", FieldType::Number, 0}, {"AQuot", FieldType::Number, 0}},
                                  "",
                                  {}};
    return def;
}

} // namespace

const StandingsGroup& StandingsRow::group(QChar kind) const
{
    if (kind == kHomeTable)
        return H;
    if (kind == kAwayTable)
        return A;
    return G;
}

PlanRanking ReadPlanRanking(int planId)
{
    // The defaults of PlanRanking survive only when the plan row is missing; a column that is NULL
    // reads as false.
    PlanRanking r;
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT \"Dreipunkte\", \"Tordifferenz\" FROM \"PlanID\" WHERE \"IDNr\" = ?"), {planId});
    if (q.next()) {
        r.threePoints = q.value(0).toBool();
        r.byDifference = q.value(1).toBool();
    }
    return r;
}

std::vector<StandingsRow> TotalStandings(int planId, int day)
{
    return readRows(QStringLiteral("T.\"Platz\", T.\"LfdNr\""), planId, day);
}

// Passing -1 as day lets lastDay take effect. Within a day the order is that of TotalStandings. A
// day without stored rows has no entry in the map.
std::map<int, std::vector<StandingsRow>> TotalStandingsByDay(int planId, int lastDay)
{
    std::map<int, std::vector<StandingsRow>> days;
    readRowsOf(QStringLiteral("T.\"Spieltag\", T.\"Platz\", T.\"LfdNr\""), planId, -1,
               [&](int day, StandingsRow&& r) { days[day].push_back(std::move(r)); }, lastDay);
    return days;
}

std::vector<StandingsRow> HomeAwayStandings(int planId, int day, QChar kind, const PlanRanking& ranking)
{
    // The field names come from the fixed kind letter, never from input.
    const QString p = kind == kAwayTable ? QStringLiteral("A") : QStringLiteral("H");
    // Under the three-point rule with goal difference, kind A sorts by AusserKon, APlus, ATore -
    // AGegen, ATore and Verein, the same sequence as RanksBefore.
    QString order = QStringLiteral("COALESCE(V.\"AusserKon\", 0), T.\"%1Plus\" DESC").arg(p);
    if (!ranking.threePoints)
        order += QStringLiteral(", T.\"%1Minus\"").arg(p);
    order += ranking.byDifference ? QStringLiteral(", (T.\"%1Tore\" - T.\"%1Gegen\") DESC").arg(p)
                                  : QStringLiteral(", T.\"%1Torquotient\" DESC").arg(p);
    order += QStringLiteral(", T.\"%1Tore\" DESC, T.\"Verein\" DESC").arg(p);
    return readRows(order, planId, day);
}

// Each criterion decides only when the two values differ, and equal keys give false both ways, as
// std::sort needs. With 12 plus points and a difference of 5 each, 20 goals rank before 18; with
// equal goals, slot 7 ranks before slot 3.
bool RanksBefore(const RankKey& a, const RankKey& b, const PlanRanking& ranking)
{
    if (a.outOfCompetition != b.outOfCompetition)
        return !a.outOfCompetition;
    if (a.plus != b.plus)
        return a.plus > b.plus;
    if (!ranking.threePoints && a.minus != b.minus)
        return a.minus < b.minus;
    if (ranking.byDifference) {
        if (a.diff != b.diff)
            return a.diff > b.diff;
    } else if (a.quotient != b.quotient) {
        return a.quotient > b.quotient;
    }
    if (a.goals != b.goals)
        return a.goals > b.goals;
    return a.slot > b.slot;
}

// Only the total table uses the stored Platz. Home and away are sorted by their own counters, so
// an order saved by StoreManualOrder does not show there.
std::vector<StandingsRow> StandingsOfKind(int planId, int day, QChar kind, const PlanRanking& ranking)
{
    return kind == kTotalTable ? TotalStandings(planId, day) : HomeAwayStandings(planId, day, kind, ranking);
}

bool NoStandingsStored(const std::vector<StandingsRow>& rows)
{
    return !rows.empty() && rows.front().Verein == 0;
}

QString DiffOrQuotText(const StandingsGroup& g, bool byDifference)
{
    if (byDifference)
        return QString::number(g.Tore - g.Gegen);
    const double q = g.Torquotient;
    // Written as a negated range so that NaN, which fails both comparisons, also gives an empty
    // cell. The limits are excluded: 1000.0 is empty, 999.5 is shown.
    if (!(q > -1000.0 && q < 1000.0))
        return {};
    return QLocale().toString(std::round(q * 100.0) / 100.0, 'f', 2);
}

QString DiffOrQuotHeading(bool byDifference)
{
    return byDifference ? QStringLiteral("Diff.") : QStringLiteral("Quot.");
}

PointsTexts PointsCellTexts(const StandingsGroup& g, bool threePoints)
{
    if (threePoints)
        return {QString::number(g.Plus), {}};
    return {QString::number(g.Plus) + QStringLiteral(" :"), QString::number(g.Minus)};
}

QString PointsText(const StandingsGroup& g, bool threePoints)
{
    const PointsTexts t = PointsCellTexts(g, threePoints);
    return t.Points + t.Minus;
}

LineColour TotalLineColour(int line, const TableZones& z, bool ownClub)
{
    LineColour c = LineColour::White;
    if (line <= z.Promoted + z.PromotionPlayoff)
        c = LineColour::PromotionPlayoff;
    if (line <= z.Promoted)
        c = LineColour::Promotion;
    if (line > z.Clubs - z.Relegated)
        c = LineColour::Relegation;
    if (line > z.Clubs - z.Relegated - z.RelegationPlayoff && line <= z.Clubs - z.Relegated)
        c = LineColour::RelegationPlayoff;
    if (ownClub)
        c = LineColour::OwnClub;
    return c;
}

bool IsOwnClub(const QString& stammNr, const QString& ownClubNo)
{
    const QString own = ownClubNo.trimmed();
    return !own.isEmpty() && own != QLatin1String("0") && stammNr.trimmed() == own;
}

Trend TrendOf(int shownDay, int line, int platzVor)
{
    if (shownDay < 2)
        return Trend::None;
    if (line < platzVor)
        return Trend::Up;
    if (platzVor < line)
        return Trend::Down;
    return Trend::None;
}

bool AllMatchesCountAsPlayed(int planId)
{
    const QVariant open = db::scalar(
        divisionDb(), QStringLiteral("SELECT COUNT(*) FROM \"Spielplan\" WHERE \"PlanID\" = ? AND NOT %1").arg(CountsAsPlayedSql()), {planId});
    return open.toInt() == 0;
}

void DropStandingsPrintTable()
{
    const QSqlDatabase con = db::connection(Global().TempFilesDir);
    if (db::tableExists(con, QStringLiteral("TempTab")))
        db::dropTable(con, QStringLiteral("TempTab"));
}

void FillStandingsPrintTable(int planId, int day, QChar kind, const PlanRanking& ranking)
{
    static const bool registered = [] {
        db::registerTableDef(&printTableDef());
        return true;
    }();
    (void)registered;
    // Read from the division database before the scratch table is touched, so a failed read leaves
    // the previous print table in place.
    const std::vector<StandingsRow> rows = StandingsOfKind(planId, day, kind, ranking);
    const QSqlDatabase con = db::connection(Global().TempFilesDir);
    db::Transaction t(con);
    DropStandingsPrintTable();
    db::createTable(con, printTableDef());
    QStringList names = printTableDef().fieldNames();
    QStringList marks;
    for (QString& n : names) {
        n = db::quoteIdent(n);
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO \"TempTab\" (%1) VALUES (%2)").arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    for (const StandingsRow& r : rows) {
        if (r.Verein <= 0)
            continue;
        // Binds must follow the field order of printTableDef, hence a second loop for the
        // quotients, whose columns stand at the end. The name is cut to the 30 characters of
        // VName.
        QVariantList v{r.Name.left(30)};
        for (const StandingsGroup* g : {&r.G, &r.H, &r.A})
            v << g->Spiele << g->Gew << g->Unent << g->Verl << g->Tore << g->Gegen << (g->Tore - g->Gegen) << g->Plus << g->Minus;
        for (const StandingsGroup* g : {&r.G, &r.H, &r.A})
            v << (g->Torquotient > -1000.0 && g->Torquotient < 1000.0 ? QVariant(g->Torquotient) : QVariant());
        db::exec(con, sql, v);
    }
    t.commit();
}

int FinalStandingsDay(int planId)
{
    // MAX over no rows is NULL, which toInt turns into 0.
    return db::scalar(divisionDb(), QStringLiteral("SELECT MAX(\"Spieltag\") FROM \"Tabellen\" WHERE \"PlanID\" = ?"), {planId}).toInt();
}

void StoreManualOrder(int planId, const std::vector<int>& lfdNrs)
{
    const QSqlDatabase con = divisionDb();
    db::Transaction t(con);
    int place = 0;
    for (int lfdNr : lfdNrs) {
        // Counts before the skip, so a 0 in the list still uses up a place: {7, 0, 9} gives row 7
        // place 1 and row 9 place 3.
        ++place;
        if (lfdNr <= 0)
            continue;
        // The plan in the condition keeps a row number that belongs to another plan from being
        // changed.
        db::exec(con, QStringLiteral("UPDATE \"Tabellen\" SET \"Platz\" = ? WHERE \"LfdNr\" = ? AND \"PlanID\" = ?"), {place, lfdNr, planId});
    }
    t.commit();
}

} // namespace vnx
