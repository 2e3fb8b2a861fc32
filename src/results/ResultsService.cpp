/*
 * Carries match results from the database into editable text cells and back, and prepares the
 * temporary tables for printing them. ServiceList reads the matches of a filter, ServiceGoalCells
 * gives the cell texts of stored goals, and ServiceResultCopies turns typed cells into the full
 * set of stored values. StoreServiceRows runs that conversion over the rows, writes the outcome in
 * one transaction, recalculates the standings of affected plans and records the match-day range
 * per plan in the caller's book. The sort captions pass through letters to fixed SQL terms, so
 * caption text itself does not enter the query.
 */
#include "results/ResultsService.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "results/ResultsSql.h"
#include "results/Standings.h"

#include <QRegularExpression>
#include <algorithm>
#include <set>

namespace vnx {

namespace {

// The ORDER BY term of a chip; only these four fixed texts ever reach the SQL.
QString orderTerm(QChar letter)
{
    // An unknown letter, including the null one from ServiceSortLetter, gives an empty term that
    // ServiceList leaves out.
    switch (letter.unicode()) {
    case 'D':
        return QStringLiteral("S.\"DatumAngesetzt\"");
    case 'L':
        return QStringLiteral("\"Bezeichnung\" COLLATE \"DE\"");
    case 'V':
        return QStringLiteral("\"Heim\" COLLATE \"DE\"");
    case 'S':
        return QStringLiteral("S.\"SpielNrAnzeige\"");
    default:
        return {};
    }
}

int intOr(const QVariant& v, int none)
{
    // A plain toInt would turn null into 0, which is a valid goal count; the caller names the
    // value that means nothing is stored.
    return v.isNull() ? none : v.toInt();
}

bool isX(const QString& cell)
{
    return cell.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0;
}

// Goals as typed: one to three digits.
std::optional<int> goals(const QString& cell)
{
    // The pattern admits no sign, so a typed "-3" is refused and cannot slip in as one of the
    // negative result codes.
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,3}$"));
    if (!re.match(cell).hasMatch())
        return std::nullopt;
    return cell.toInt();
}

// Code or no result: the code in the played and printed copies, a valued copy of 0, no points.
ResultCopies codeCopies(int code, const QString& text)
{
    // Used with NoResult as well, where storing the copies clears an earlier result of the match.
    // Half-time goals are dropped in either case.
    ResultCopies r;
    r.ToreV1 = r.ToreV2 = r.ToreV1Orig = r.ToreV2Orig = code;
    r.ToreHzV1 = r.ToreHzV2 = ResultCode::NoResult;
    r.ErgText = text;
    r.PktV1 = r.PktV2 = r.ToreV1Wert = r.ToreV2Wert = r.GToreV1Wert = r.GToreV2Wert = 0;
    return r;
}

// Last match day with a result, per plan (plans without one are missing).
std::map<int, int> lastResultDays(const QSqlDatabase& con, const std::vector<int>& plans)
{
    std::map<int, int> out;
    if (plans.empty())
        return out;
    // The day is the highest one whose match counts as played, so cancelled or postponed matches
    // only matter as far as CountsAsPlayedSql admits them.
    QSqlQuery q = db::exec(con,
                           QStringLiteral("SELECT \"PlanID\", MAX(\"Spieltag\") FROM \"Spielplan\" WHERE \"PlanID\" IN (%1) AND %2 "
                                          "GROUP BY \"PlanID\"")
                               .arg(SqlPlaceholders(plans.size()), CountsAsPlayedSql()),
                           SqlBinds(plans));
    while (q.next())
        out[q.value(0).toInt()] = intOr(q.value(1), 0);
    return out;
}

const db::TableDef& printTableDef()
{
    using db::FieldType;
    // Every column is text because the cells may hold codes or the placeholder instead of numbers.
    // The widths of 30 are the ones FillServicePrintTable cuts the names to.
    static const db::TableDef def{"Temp",
                                  {{"SpielNr", FieldType::Alpha, 10},
                                   {"Datum", FieldType::Alpha, 10},
                                   {"Zeit", FieldType::Alpha, 6},
                                   {"Staffel", FieldType::Alpha, 30},
                                   {"Heim", FieldType::Alpha, 30},
                                   {"Ausw", FieldType::Alpha, 30},
                                   {"HT", FieldType::Alpha, 10},
                                   {"HG", FieldType::Alpha, 10},
                                   {"HzT", FieldType::Alpha, 10},
                                   {"HzG", FieldType::Alpha, 10}},
                                  "",
                                  {}};
    return def;
}

// One row holding the placeholder "a": the print joins it to tell a blank to write on from a result.
const db::TableDef& placeholderTableDef()
{
    static const db::TableDef def{"TempPlatzhalter", {{"Wert", db::FieldType::Alpha, 10}}, "", {}};
    return def;
}

} // namespace

const std::vector<ServiceSortKey>& ServiceSortKeys()
{
    // Single source for both directions of the lookup below; a new entry also needs its term in
    // orderTerm, or sorting by it has no effect.
    static const std::vector<ServiceSortKey> keys = {
        {QLatin1Char('D'), "Datum"}, {QLatin1Char('L'), "Staffel"}, {QLatin1Char('V'), "Verein"}, {QLatin1Char('S'), "Spielnummer"}};
    return keys;
}

QString ServiceSortCaption(QChar letter)
{
    for (const ServiceSortKey& k : ServiceSortKeys())
        if (k.letter == letter)
            return QString::fromLatin1(k.caption);
    return {};
}

QChar ServiceSortLetter(const QString& caption)
{
    // The caption must match exactly, including case; anything else gives a null letter.
    for (const ServiceSortKey& k : ServiceSortKeys())
        if (caption == QLatin1String(k.caption))
            return k.letter;
    return {};
}

std::vector<ServicePlan> ServicePlans(const QString& season)
{
    std::vector<ServicePlan> out;
    // Plans of every PlanTyp are listed. IDNr settles the order of plans with the same name.
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT \"IDNr\", \"Bezeichnung\", \"PlanTyp\" FROM \"PlanID\" WHERE \"Spielzeit\" = ? "
                                          "ORDER BY \"Bezeichnung\" COLLATE \"DE\", \"IDNr\""),
                           {season});
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

std::vector<ServiceClub> ServiceClubs(const std::vector<int>& planIds)
{
    std::vector<ServiceClub> out;
    if (planIds.empty())
        return out;
    QStringList numbers;
    // Club numbers and club names lie in different databases, so the numbers are collected here
    // and looked up in a second query instead of a join.
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT DISTINCT \"StammNr\" FROM \"StVereine\" WHERE \"PlanID\" IN (%1) AND \"StammNr\" IS NOT NULL")
                               .arg(SqlPlaceholders(planIds.size())),
                           SqlBinds(planIds));
    while (q.next())
        numbers << q.value(0).toString();
    // Guards the second query against an empty IN list, as the check on planIds does for the
    // first.
    if (numbers.isEmpty())
        return out;
    QSqlQuery n = db::exec(db::connection(Global().MasterDataDir),
                           QStringLiteral("SELECT \"VNr\", \"VereinName\" FROM \"Vereine\" WHERE \"VNr\" IN (%1)").arg(SqlPlaceholders(size_t(numbers.size()))),
                           SqlBinds(numbers));
    std::set<QString> seen;
    while (n.next()) {
        const QString no = n.value(0).toString();
        // A number found more than once in the master data keeps its first row only; a number not
        // found there does not appear in the result.
        if (seen.insert(no).second)
            out.push_back({no, n.value(1).toString()});
    }
    std::sort(out.begin(), out.end(), [](const ServiceClub& a, const ServiceClub& b) {
        // Names are compared by German rules, and the number decides between equal names so that
        // the order is fixed.
        const int c = db::germanCompare(a.VereinName, b.VereinName);
        return c != 0 ? c < 0 : a.StammNr < b.StammNr;
    });
    return out;
}

std::vector<ServiceMatch> ServiceList(const ServiceFilter& f)
{
    std::vector<ServiceMatch> out;
    // An invalid or reversed period yields an empty list without a query; from equal to to is a
    // valid single day.
    if (f.plans.empty() || !f.from.isValid() || !f.to.isValid() || f.to < f.from)
        return out;
    // The inner joins leave out a match if either side has no StVereine row in its plan, or if the
    // plan itself is missing.
    QString sql = QStringLiteral(
        "SELECT DISTINCT S.\"DatumAngesetzt\", S.\"WertOpt\", S.\"Zeit\", S.\"PlanID\", S.\"SpielNr\", S.\"SpielNrAnzeige\", "
        "S.\"Spieltag\", S.\"Verein1\", S.\"Verein2\", H.\"Name\" AS \"Heim\", A.\"Name\" AS \"Ausw\", S.\"ToreV1\", S.\"ToreV2\", "
        "S.\"ToreHzV1\", S.\"ToreHzV2\", P.\"Bezeichnung\" AS \"Bezeichnung\" "
        "FROM \"Spielplan\" S "
        "JOIN \"StVereine\" H ON H.\"PlanID\" = S.\"PlanID\" AND H.\"StaffNr\" = S.\"Verein1\" "
        "JOIN \"StVereine\" A ON A.\"PlanID\" = S.\"PlanID\" AND A.\"StaffNr\" = S.\"Verein2\" "
        "JOIN \"PlanID\" P ON P.\"IDNr\" = S.\"PlanID\" "
        "WHERE S.\"PlanID\" IN (%1) AND S.\"DatumAngesetzt\" >= ? AND S.\"DatumAngesetzt\" <= ?");
    sql = sql.arg(SqlPlaceholders(f.plans.size()));
    // The binds are positional and must be added in the order of the question marks: plans, from,
    // to, then the club twice.
    QVariantList binds = SqlBinds(f.plans);
    binds << db::dateToDb(f.from) << db::dateToDb(f.to);
    // Testing the home side is enough, since codeCopies writes a code to both sides.
    if (f.onlyCancelledOrPostponed)
        sql += QStringLiteral(" AND S.\"ToreV1\" IN (-5, -3)");
    // An empty club or "0" means all clubs; otherwise the club may be on either side.
    if (!f.club.isEmpty() && f.club != QLatin1String("0")) {
        sql += QStringLiteral(" AND (S.\"Verein1Stamm\" = ? OR S.\"Verein2Stamm\" = ?)");
        binds << f.club << f.club;
    }
    QStringList order;
    for (const QString& caption : f.sortCaptions) {
        const QString term = orderTerm(ServiceSortLetter(caption));
        if (!term.isEmpty())
            order << term;
    }
    // These two close the ORDER BY whatever was chosen, so matches equal in the chosen keys keep a
    // fixed order.
    order << QStringLiteral("S.\"PlanID\"") << QStringLiteral("S.\"SpielNr\"");
    sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));

    QSqlQuery q = db::exec(divisionDb(), sql, binds);
    while (q.next()) {
        ServiceMatch m;
        m.DatumAngesetzt = db::isNoDate(q.value(0)) ? QDate() : db::dateFromDb(q.value(0));
        m.WertOpt = q.value(1).toInt() != 0;
        m.Zeit = q.value(2).toString();
        m.PlanID = q.value(3).toInt();
        m.SpielNr = q.value(4).toInt();
        m.SpielNrAnzeige = q.value(5).toInt();
        m.Spieltag = q.value(6).toInt();
        m.Verein1 = q.value(7).toInt();
        m.Verein2 = q.value(8).toInt();
        m.Heim = q.value(9).toString();
        m.Ausw = q.value(10).toString();
        // Null goals become -1, so a match without a result is not taken for 0 : 0.
        m.ToreV1 = intOr(q.value(11), -1);
        m.ToreV2 = intOr(q.value(12), -1);
        m.ToreHzV1 = intOr(q.value(13), -1);
        m.ToreHzV2 = intOr(q.value(14), -1);
        m.Bezeichnung = q.value(15).toString();
        out.push_back(std::move(m));
    }
    return out;
}

std::pair<QString, QString> ServiceGoalCells(int toreV1, int toreV2)
{
    std::pair<QString, QString> c;
    // A code appears in the home cell alone. Values that fit no branch, such as -1 for no result,
    // leave both cells empty.
    if (toreV1 >= 0 && toreV1 <= 1000)
        c = {QString::number(toreV1), toreV2 >= 0 ? QString::number(toreV2) : QString()};
    else if (toreV1 == ResultCode::Cancelled || toreV1 == ResultCode::Abandoned || toreV1 == ResultCode::Postponed)
        c = {ResultCodeText(toreV1), QString()};
    // These branches come after the goals and overwrite them: with X on one side the other cell
    // shows 0, whatever is stored there.
    if (toreV1 == ResultCode::X && toreV2 != ResultCode::X)
        c = {QStringLiteral("X"), QStringLiteral("0")};
    else if (toreV2 == ResultCode::X && toreV1 != ResultCode::X)
        c = {QStringLiteral("0"), QStringLiteral("X")};
    else if (toreV1 == ResultCode::X && toreV2 == ResultCode::X)
        c = {QStringLiteral("X"), QStringLiteral("X")};
    return c;
}

std::optional<ResultCopies> ServiceResultCopies(ServiceCells& cells, int p)
{
    // The texts are copied before the cells can be changed below, so all later tests see what was
    // typed.
    const QString home = cells.home.trimmed();
    const QString away = cells.away.trimmed();
    const bool xHome = isX(home);
    const bool xAway = isX(away);
    // "ausg." marks the match as cancelled before an X in the other cell writes its valuation.
    const bool cancelled = home == QLatin1String("ausg.");
    if (xHome || xAway) {
        // A side without X counts as 0 whatever its cell held, and the cell is changed to "0" so
        // that the caller shows what is stored.
        const int h = xHome ? ResultCode::X : 0;
        const int a = xAway ? ResultCode::X : 0;
        if (xHome && !xAway)
            cells.away = QStringLiteral("0");
        if (xAway && !xHome)
            cells.home = QStringLiteral("0");
        ResultCopies r;
        // The GTore values are crosswise, each side receiving the other's goals: with X at home,
        // GToreV2Wert is X and GToreV1Wert is 0.
        r.ToreV1Orig = r.ToreV1 = r.ToreV1Wert = r.GToreV2Wert = h;
        r.ToreV2Orig = r.ToreV2 = r.ToreV2Wert = r.GToreV1Wert = a;
        const auto [p1, p2] = PointsOf(h, a, p);
        r.PktV1 = p1;
        r.PktV2 = p2;
        r.ErgText = ResultCodeText(h) + QStringLiteral(" : ") + ResultCodeText(a);
        r.ToreHzV1 = r.ToreHzV2 = ResultCode::NoResult;
        // With "ausg." at home and "X" away the match is stored as 0 : X and still keeps its
        // cancelled mark.
        if (cancelled)
            r.Ausg = true;
        return r;
    }
    // An empty home cell means no result even if the away cell holds a number, so this must
    // precede the goal check, which would leave the stored result untouched.
    if (home.isEmpty())
        return codeCopies(ResultCode::NoResult, QString());
    if (cancelled) {
        ResultCopies r = codeCopies(ResultCode::Cancelled, home);
        r.Ausg = true;
        return r;
    }
    // The code texts must be typed exactly, case included, unlike X.
    if (home == QLatin1String("Abbr."))
        return codeCopies(ResultCode::Abandoned, home);
    if (home == QLatin1String("verl."))
        return codeCopies(ResultCode::Postponed, home);
    const std::optional<int> h = goals(home);
    const std::optional<int> a = goals(away);
    if (!h || !a)
        return std::nullopt; // no complete result: the match stays as it is
    // Half-time cells are optional: anything but one to three digits is passed on as no value and
    // does not hold up the result.
    return ResultCopies::forState(ResultState::Score, p, *h, *a, goals(cells.halfHome.trimmed()), goals(cells.halfAway.trimmed()));
}

void StoreServiceRows(std::vector<ServiceRow>& rows, ServiceBook& book)
{
    const QSqlDatabase con = divisionDb();
    std::set<int> planSet;
    // Rows marked as valued are neither read nor written here; if there are no others, the
    // function ends without touching the database or the book.
    for (const ServiceRow& r : rows)
        if (!r.valued)
            planSet.insert(r.planId);
    if (planSet.empty())
        return;
    const std::vector<int> plans(planSet.begin(), planSet.end());

    // The point rule and kind of each plan, read once.
    std::map<int, int> points;
    std::map<int, QString> kinds;
    QSqlQuery q = db::exec(con,
                           QStringLiteral("SELECT \"IDNr\", \"Dreipunkte\", \"PlanTyp\" FROM \"PlanID\" WHERE \"IDNr\" IN (%1)").arg(SqlPlaceholders(plans.size())),
                           SqlBinds(plans));
    while (q.next()) {
        points[q.value(0).toInt()] = PointsForWin(q.value(1).toBool());
        kinds[q.value(0).toInt()] = q.value(2).toString();
    }

    // Work happens on a copy, so an exception during the writing leaves the caller's book as it
    // was.
    ServiceBook newBook = book;
    struct Write {
        size_t row;
        ServiceCells cells;
        ResultCopies copies;
    };
    std::vector<Write> writes;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ServiceRow& r = rows[i];
        if (r.valued)
            continue;
        const auto p = points.find(r.planId);
        if (p == points.end())
            continue; // the plan is gone
        // The conversion may change the cells, so it gets a copy that reaches the row only after
        // the commit.
        ServiceCells cells = r.cells;
        std::optional<ResultCopies> copies = ServiceResultCopies(cells, p->second);
        if (!copies)
            continue;
        ServicePlanRange& range = newBook[r.planId];
        if (range.planTyp.isEmpty())
            range.planTyp = kinds[r.planId];
        // 0 means no day noted yet. If the range starts at 7 and rows of days 9 and 5 follow, min
        // ends at 5; a row without a match day does not move it.
        if (r.spieltag > 0 && (range.min == 0 || r.spieltag < range.min))
            range.min = r.spieltag;
        writes.push_back({i, cells, *copies});
    }

    // This covers every plan in the book with a noted day, including those from earlier calls, not
    // just the plans written now.
    std::vector<int> touched;
    for (const auto& [plan, range] : newBook)
        if (range.min > 0)
            touched.push_back(plan);

    db::Transaction t(con);
    // Must be read before the writes, because clearing a result can lower the last day.
    const std::map<int, int> before = lastResultDays(con, touched);
    for (const Write& w : writes)
        StoreResult(rows[w.row].planId, rows[w.row].spielNr, w.copies);
    const std::map<int, int> after = lastResultDays(con, touched);
    for (int plan : touched) {
        ServicePlanRange& range = newBook[plan];
        const auto a = after.find(plan);
        const auto b = before.find(plan);
        range.max = a != after.end() ? a->second : 0;
        // The later of the two days is used so that days which just lost their results are
        // recalculated too: with 12 before and 11 after, the standings run to 12 while range.max
        // becomes 11.
        const int last = std::max(range.max, b != before.end() ? b->second : 0);
        if (range.planTyp == QLatin1String("S") && last > 0)
            CalcStandings(plan, 1, last);
    }
    t.commit();

    // Book and cells are handed back only once the commit has succeeded.
    book = std::move(newBook);
    for (const Write& w : writes)
        rows[w.row].cells = w.cells;
}

void DropServicePrintTable()
{
    const QSqlDatabase con = db::connection(Global().TempFilesDir);
    // Each table is checked first, so the call also works when none or only one exists.
    for (const char* table : {"Temp", "TempPlatzhalter"})
        if (db::tableExists(con, QString::fromLatin1(table)))
            db::dropTable(con, QString::fromLatin1(table));
}

void FillServicePrintTable(const std::vector<ServicePrintRow>& rows, bool showCodes)
{
    const QSqlDatabase con = db::connection(Global().TempFilesDir);
    static const QRegularExpression goalsOrX(QStringLiteral("^([0-9]+|[xX])$"));
    // The placeholder "a" goes into the home columns HT and HzT only; the away cells are stored as
    // they are.
    const auto orBlank = [](const QString& s) { return s.isEmpty() ? QStringLiteral("a") : s; };
    // Dropping, creating and filling share one transaction, and the drop must come first because
    // the tables are created under the same names.
    db::Transaction t(con);
    DropServicePrintTable();
    db::createTable(con, printTableDef());
    db::createTable(con, placeholderTableDef());
    db::exec(con, QStringLiteral("INSERT INTO \"TempPlatzhalter\" (\"Wert\") VALUES ('a')"));
    for (const ServicePrintRow& r : rows) {
        QString ht = r.cells.home;
        // Without codes only digits or an X stay: "verl." is cleared and stored as "a", so the
        // print offers a blank, while "3" is kept.
        if (!showCodes && !goalsOrX.match(ht).hasMatch())
            ht.clear();
        db::exec(con,
                 QStringLiteral("INSERT INTO \"Temp\" (\"SpielNr\", \"Datum\", \"Zeit\", \"Staffel\", \"Heim\", \"Ausw\", \"HT\", \"HG\", "
                                "\"HzT\", \"HzG\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {r.spielNr, db::dateToDb(r.datum), r.zeit, r.staffel.left(30), r.heim.left(30), r.ausw.left(30), orBlank(ht),
                  r.cells.away, orBlank(r.cells.halfHome), r.cells.halfAway});
    }
    t.commit();
}

} // namespace vnx
