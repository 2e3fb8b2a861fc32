/*
 * Recomputes the stored standings of one plan, match day by match day, from the results in
 * Spielplan. CalcStandings opens the transaction and lets a Run read rules and clubs, check or
 * rebuild the rows in Tabellen and replay the days of the range. Each played match adds to the
 * running counters in m_slots; after each day the clubs are ranked and the cumulative counters
 * written to that day's rows. Every day builds on the one before, so a run starting after day 1
 * first loads the stored previous day. Last, the adjustments of the plan held in the global
 * context are reloaded.
 */
#include "results/Standings.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "results/ResultCodes.h"

#include <QCursor>
#include <QGuiApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>
#include <algorithm>
#include <array>
#include <vector>

namespace vnx {

namespace {

// Highest slot number of a division. Slots index m_slots directly, so each number read from the
// database is checked against 1..kSlots before use.
constexpr int kSlots = 24;

// The 24 counters of one club, in the field order of Tabellen.
struct Tally {
    // The G counters take in every counted match of the club, the H counters those as home side,
    // the A counters those as away side. G need not equal H plus A, since corrections and
    // deductions change only the G totals.
    int GSpiele = 0, GGew = 0, GUnent = 0, GVerl = 0, GTore = 0, GGegen = 0, GPlus = 0, GMinus = 0;
    int HSpiele = 0, HGew = 0, HUnent = 0, HVerl = 0, HTore = 0, HGegen = 0, HPlus = 0, HMinus = 0;
    int ASpiele = 0, AGew = 0, AUnent = 0, AVerl = 0, ATore = 0, AGegen = 0, APlus = 0, AMinus = 0;
};

// Must keep the order of kCounterFields: loadDay reads columns and execute binds parameters by
// position in this array, so a swap in one of the two would mix up counters without an error.
constexpr std::array<int Tally::*, 24> kCounters = {
    &Tally::GSpiele, &Tally::GGew,   &Tally::GUnent, &Tally::GVerl,  &Tally::GTore,   &Tally::GGegen,
    &Tally::GPlus,   &Tally::GMinus, &Tally::HSpiele, &Tally::HGew,   &Tally::HUnent,  &Tally::HVerl,
    &Tally::HTore,   &Tally::HGegen, &Tally::HPlus,  &Tally::HMinus, &Tally::ASpiele, &Tally::AGew,
    &Tally::AUnent,  &Tally::AVerl,  &Tally::ATore,  &Tally::AGegen, &Tally::APlus,   &Tally::AMinus};

// execute turns this list into assignments by replacing each quote followed by a comma, so the
// names have to stay quoted and separated that way.
constexpr const char* kCounterFields =
    "\"GSpiele\", \"GGew\", \"GUnent\", \"GVerl\", \"GTore\", \"GGegen\", \"GPlus\", \"GMinus\", "
    "\"HSpiele\", \"HGew\", \"HUnent\", \"HVerl\", \"HTore\", \"HGegen\", \"HPlus\", \"HMinus\", "
    "\"ASpiele\", \"AGew\", \"AUnent\", \"AVerl\", \"ATore\", \"AGegen\", \"APlus\", \"AMinus\"";

// Running state of one club during a run; the counters are cumulative and are not reset between
// days.
struct Slot {
    bool club = false;
    bool outOfCompetition = false;
    // Adjustments still to apply in this run.
    int deduction = 0;
    // Signed: a positive value adds goals to the total, a negative one takes them away. It falls
    // to 0 once applied, so it counts once per run.
    int corrFor = 0;
    int corrAgainst = 0;
    Tally t;
    // Place after the day before, written as PlatzVor of the current day.
    int prevPlace = 0;
};

// One row of Spielplan with both result copies: the printed one decides whether the match was
// played, the valued one supplies goals, outcome and points.
struct Match {
    int f, g;               // home and away slot
    int toreV1, toreV2;     // printed copy
    // h and x are the goals for and against the home side, y and z those for and against the away
    // side. Each side has its own pair, so a valued match can be booked differently for the two.
    // p1 and p2 are the points of home and away.
    int h, x, y, z, p1, p2; // valued copy
};

// Key and contents of an existing row in Tabellen. A run overwrites rows by LfdNr and may put
// another club into them.
struct StoredRow {
    qint64 lfdNr;
    int day;
    int verein;
};

// toInt() on a NULL gives 0, which would read as a score of no goals; this keeps an empty field
// apart from a real 0.
int intOr(const QVariant& v, int none)
{
    return v.isNull() ? none : v.toInt();
}

// For statements prepared by hand here, so that their failure reaches callers as the same
// db::DbError with the statement text.
[[noreturn]] void fail(const QSqlDatabase& d, const QSqlQuery& q, const QString& sql)
{
    throw db::DbError(db::statementErrorText(d.databaseName(), q.lastError().nativeErrorCode().toInt(), q.lastError().text(), sql));
}

// The per-row rewrite binds 31 integers a row; Qt's binding costs more than the write itself,
// so this one statement goes straight to the connection's SQLite handle.
class RowWriter {
public:
    RowWriter(const QSqlDatabase& con, const QString& sql) : m_sql(sql)
    {
        const QVariant h = con.driver()->handle();
        // The handle is a typed pointer inside a QVariant; the type name is compared before the
        // cast, because another driver would deliver something else.
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            m_db = *static_cast<sqlite3* const*>(h.data());
        if (!m_db)
            throw db::DbError(QStringLiteral("Kein SQLite-Datenbanktreiber verfügbar."));
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK)
            raise();
    }
    // Finalizing a null statement does nothing, so this holds however far the preparation got. The
    // statement is owned here, the connection is not.
    ~RowWriter() { sqlite3_finalize(m_stmt); }
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    // With these two overloads a plain int is ambiguous, so callers convert to qint64. SQLite
    // counts parameters from 1.
    void bind(int index, qint64 v) { check(sqlite3_bind_int64(m_stmt, index, v)); }
    void bind(int index, double v) { check(sqlite3_bind_double(m_stmt, index, v)); }
    void run()
    {
        // The reset makes the statement ready for the next row and keeps the bound values, so each
        // row has to bind all of its parameters again. The step's return code is saved first,
        // because it decides on success.
        const int rc = sqlite3_step(m_stmt);
        sqlite3_reset(m_stmt);
        if (rc != SQLITE_DONE)
            raise();
    }

private:
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            raise();
    }
    // Reads the error from the connection, so it has to come right after the failed call, before
    // another statement replaces the message.
    [[noreturn]] void raise()
    {
        const char* file = sqlite3_db_filename(m_db, "main");
        throw db::DbError(db::statementErrorText(QString::fromUtf8(file ? file : ""), sqlite3_errcode(m_db),
                                                 QString::fromUtf8(sqlite3_errmsg(m_db)), m_sql));
    }

    QString m_sql;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

// Rules A: a negative correction that would take the total below 0 stops at 0 and carries the
// rest to the club's next match.
void correctCarrying(int& total, int& amount)
{
    if (amount > 0) {
        total += amount;
        amount = 0;
    } else if (amount < 0) {
        // Total 2 with amount -5 gives total 0 and amount -3. If the next match brings 4 goals,
        // the total becomes 4, then 1, and the amount is used up.
        const int before = total;
        total += amount;
        if (total < 0) {
            total = 0;
            amount += before;
        } else {
            amount = 0;
        }
    }
}

// The same carrying for points, with the amount held as a positive number: 3 points less 5 gives 0
// with 2 left, and a later win worth 3 ends at 1.
void deductCarrying(int& plus, int& amount)
{
    if (amount <= 0)
        return;
    const int before = plus;
    plus -= amount;
    if (plus < 0) {
        plus = 0;
        amount -= before;
    } else {
        amount = 0;
    }
}

// Rules B and C: an adjustment waits until it fits whole.
void correctWhole(int& total, int& amount)
{
    // Total 2 with amount -5 changes nothing; once the total reaches 6 it drops to 1 and the
    // amount is cleared. A positive amount fits at once.
    if (amount != 0 && total + amount >= 0) {
        total += amount;
        amount = 0;
    }
}

void deductWhole(int& plus, int& amount)
{
    // One point against a deduction of 3 stays at 1 and the deduction waits; at 4 points it is
    // taken in full and leaves 1.
    if (amount > 0 && plus >= amount) {
        plus -= amount;
        amount = 0;
    }
}

// Both clubs counted (same status).
void countBoth(Slot& home, Slot& away, const Match& m, int p)
{
    // a is the home club's tally and b the away club's. The pending amounts stay in the Slot, so
    // what is left over reaches the club's next match.
    Tally& a = home.t;
    Tally& b = away.t;
    ++a.GSpiele;
    ++a.HSpiele;
    ++b.GSpiele;
    ++b.ASpiele;
    // The match itself is already counted above; only the goals depend on this test, so a coded
    // result does not add its code as goals.
    if (CountsGoals(m.h, m.y)) {
        a.GTore += m.h;
        a.HTore += m.h;
        a.GGegen += m.x;
        a.HGegen += m.x;
        b.GTore += m.y;
        b.ATore += m.y;
        b.GGegen += m.z;
        b.AGegen += m.z;
    }
    // Corrections touch the totals only.
    correctCarrying(a.GTore, home.corrFor);
    correctCarrying(a.GGegen, home.corrAgainst);
    correctCarrying(b.GTore, away.corrFor);
    correctCarrying(b.GGegen, away.corrAgainst);
    // Total points come from the stored points, not from the outcome.
    a.GPlus += m.p1;
    // Deducted straight after this match's points are added, so the points just won can already
    // pay for it.
    deductCarrying(a.GPlus, home.deduction);
    a.GMinus += m.p2;
    b.GPlus += m.p2;
    deductCarrying(b.GPlus, away.deduction);
    b.GMinus += m.p1;

    // The outcome feeds wins, draws, losses and the home and away points. Total points were booked
    // above, so adding p to GPlus here would count a win twice.
    switch (OutcomeOf(m.h, m.y)) {
    case Outcome::HomeWin:
        ++a.GGew, ++a.HGew, a.HPlus += p;
        ++b.GVerl, ++b.AVerl, b.AMinus += p;
        break;
    case Outcome::AwayWin:
        ++a.GVerl, ++a.HVerl, a.HMinus += p;
        ++b.GGew, ++b.AGew, b.APlus += p;
        break;
    case Outcome::Draw:
        // The draw gives each side one plus and one minus point in its home or away counters; the
        // totals already hold the stored points.
        if (m.p1 > 0 || m.p2 > 0) {
            ++a.GUnent, ++a.HUnent, ++a.HPlus, ++a.HMinus;
            ++b.GUnent, ++b.AUnent, ++b.APlus, ++b.AMinus;
        } else if (m.p1 == 0 && m.p2 == 0) {
            // A draw valued with no points is a loss for both.
            ++a.GVerl, ++a.HVerl, a.GMinus += p, a.HMinus += p;
            ++b.GVerl, ++b.AVerl, b.GMinus += p, b.AMinus += p;
        }
        break;
    case Outcome::None:
        break;
    }
}

// One club out of competition against one in competition: only the former counts the match.
// X:X is a loss for it.
void countAlone(Slot& club, bool atHome, const Match& m, int p)
{
    Tally& t = club.t;
    ++t.GSpiele;
    // The references pick the home or away set once, so the bookings below serve both cases.
    int& spiele = atHome ? t.HSpiele : t.ASpiele;
    int& tore = atHome ? t.HTore : t.ATore;
    int& gegen = atHome ? t.HGegen : t.AGegen;
    int& gew = atHome ? t.HGew : t.AGew;
    int& unent = atHome ? t.HUnent : t.AUnent;
    int& verl = atHome ? t.HVerl : t.AVerl;
    int& plus = atHome ? t.HPlus : t.APlus;
    int& minus = atHome ? t.HMinus : t.AMinus;
    ++spiele;
    if (CountsGoals(m.h, m.y)) {
        const int scored = atHome ? m.h : m.y;
        const int conceded = atHome ? m.x : m.z;
        t.GTore += scored;
        t.GGegen += conceded;
        tore += scored;
        gegen += conceded;
    }
    // Unlike countBoth, this path applies an adjustment only when it fits in full, but it draws on
    // the same pending amounts of the Slot.
    correctWhole(t.GTore, club.corrFor);
    correctWhole(t.GGegen, club.corrAgainst);
    t.GPlus += atHome ? m.p1 : m.p2;
    deductWhole(t.GPlus, club.deduction);
    t.GMinus += atHome ? m.p2 : m.p1;

    Outcome o = OutcomeOf(m.h, m.y);
    if (m.h == ResultCode::X && m.y == ResultCode::X)
        o = Outcome::AwayWin;
    const bool won = (o == Outcome::HomeWin && atHome) || (o == Outcome::AwayWin && !atHome);
    const bool lost = (o == Outcome::AwayWin && atHome) || (o == Outcome::HomeWin && !atHome);
    if (won) {
        ++t.GGew, ++gew, plus += p;
    } else if (lost) {
        ++t.GVerl, ++verl, minus += p;
    } else if (o == Outcome::Draw) {
        ++t.GUnent, ++unent, ++plus, ++minus;
    }
}

// Quotient part of the ranking: two decimals in integer maths; without goals conceded the
// goals scored count a thousand each.
qint64 quotientKey(int scored, int conceded)
{
    // Goals of 7:3 give 700 / 3 = 233, so 50000233; 7:0 gives 50007000 and 0:3 gives 49997000.
    // Cutting to two decimals lets nearly equal quotients tie, and the goals scored then decide.
    constexpr qint64 base = 50000000;
    if (scored > 0 && conceded > 0)
        return base + qint64(100) * scored / conceded;
    if (scored > 0)
        return base + qint64(1000) * scored;
    if (conceded > 0)
        return base - qint64(1000) * conceded;
    return base;
}

// The value kept in the table, not used for ranking: 7:3 is stored as 2.33 unrounded, 7:0 as 7000,
// 0:3 as -3000.
double storedQuotient(int scored, int conceded)
{
    if (scored > 0 && conceded > 0)
        return double(scored) / conceded;
    if (scored > 0)
        return scored * 1000.0;
    if (conceded > 0)
        return -conceded * 1000.0;
    return 0.0;
}

// Larger ranks higher, part by part: status, points, minus points (two-point rule only),
// difference and goals or quotient and goals, then the higher slot.
using RankKey = std::array<qint64, 6>;

RankKey rankingKey(const Slot& s, int slot, int p, bool byDifference)
{
    const Tally& t = s.t;
    RankKey k{};
    // Clubs out of competition come after all the others, whatever their points.
    k[0] = s.outOfCompetition ? 0 : 1;
    k[1] = t.GPlus;
    // Negated, because fewer minus points rank higher: 4 becomes -4 and beats -6. With another
    // point rule the part is 0 for everyone and has no effect.
    k[2] = p == 2 ? -qint64(t.GMinus) : 0;
    k[3] = byDifference ? qint64(t.GTore) - t.GGegen : quotientKey(t.GTore, t.GGegen);
    k[4] = t.GTore;
    // Slots are unique within a plan, so no two keys are equal and the order is the same on every
    // run.
    k[5] = slot;
    return k;
}

// Shows the busy cursor while a run lasts, where there is a screen to show it on.
class BusyCursor {
public:
    // The cast gives null for a console application or when no application object exists; the
    // cursor calls are then left out.
    BusyCursor() : m_on(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_on)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~BusyCursor()
    {
        if (m_on)
            QGuiApplication::restoreOverrideCursor();
    }
    // Override cursors form a stack in Qt; a copy would restore once too often.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool m_on;
};

// Holds the state of a single calculation. Make a new object for each one: loadClubRows appends to
// m_clubs and the tallies keep adding up.
class Run {
public:
    Run(const QSqlDatabase& con, int planId) : m_db(con), m_plan(planId) {}
    void execute(int fromDay, int toDay);

private:
    void repairClubRows();
    void readPlanRules();
    void loadClubRows();
    int highestMatchday();
    bool rowsAreSound(int m, const std::vector<StoredRow>& rows) const;
    std::vector<StoredRow> readRows();
    std::vector<StoredRow> rebuildRows(int m);
    void loadDay(int day);
    std::vector<std::vector<Match>> readMatches(int fromDay, int toDay);
    void rank();

    QSqlDatabase m_db;
    int m_plan;
    // This and the ranking by quotient stay in force when the plan has no row in PlanID.
    int m_p = 3;
    bool m_byDifference = false;
    std::array<Slot, kSlots + 1> m_slots{}; // index = slot, 0 unused
    // Ascending order matters: rowsAreSound compares it with the sorted clubs of each day.
    std::vector<int> m_clubs;               // slots holding a club, ascending
    std::vector<int> m_order;               // present clubs by place, first = place 1
    bool m_adjusted = false;
};

void Run::repairClubRows()
{
    // Rows of every plan, as older versions may have left them empty: one pass over the table.
    db::exec(m_db, QStringLiteral("UPDATE \"StVereine\" SET \"AusserKon\" = IFNULL(\"AusserKon\", 0), \"KorrTore\" = IFNULL(\"KorrTore\", 0), "
                                  "\"KorrGegen\" = IFNULL(\"KorrGegen\", 0), \"Abzug\" = IFNULL(\"Abzug\", 0) "
                                  "WHERE \"AusserKon\" IS NULL OR \"KorrTore\" IS NULL OR \"KorrGegen\" IS NULL OR \"Abzug\" IS NULL"));
}

void Run::readPlanRules()
{
    QSqlQuery q = db::exec(m_db, QStringLiteral("SELECT \"Dreipunkte\", \"Tordifferenz\" FROM \"PlanID\" WHERE \"IDNr\" = ?"), {m_plan});
    if (q.next()) {
        m_p = PointsForWin(q.value(0).toBool());
        m_byDifference = q.value(1).toBool();
    }
}

void Run::loadClubRows()
{
    QSqlQuery q = db::exec(m_db,
                           QStringLiteral("SELECT \"StaffNr\", \"AusserKon\", \"Abzug\", \"KorrTore\", \"KorrGegen\" "
                                          "FROM \"StVereine\" WHERE \"PlanID\" = ? ORDER BY \"Zaehler\""),
                           {m_plan});
    while (q.next()) {
        const int slot = q.value(0).toInt();
        if (slot < 1 || slot > kSlots)
            continue; // outside the data model
        Slot& s = m_slots[slot];
        s.club = true;
        s.outOfCompetition = q.value(1).toBool();
        s.deduction = std::max(0, q.value(2).toInt()); // a deduction never adds points
        s.corrFor = q.value(3).toInt();
        s.corrAgainst = q.value(4).toInt();
        // Tabellen does not store how much of an adjustment is still open, so such a plan cannot
        // be resumed in the middle; execute then starts at day 1.
        if (s.deduction > 0 || s.corrFor != 0 || s.corrAgainst != 0)
            m_adjusted = true;
    }
    // Collected from the slots rather than the query, which gives ascending order and lists a slot
    // once even if two rows name it; the later row by Zaehler then supplies the values.
    for (int slot = 1; slot <= kSlots; ++slot)
        if (m_slots[slot].club)
            m_clubs.push_back(slot);
}

int Run::highestMatchday()
{
    // A plan without matches gives NULL, which becomes 0; execute then has no day to compute.
    return db::scalar(m_db, QStringLiteral("SELECT MAX(\"Spieltag\") FROM \"Spielplan\" WHERE \"PlanID\" = ?"), {m_plan}).toInt();
}

std::vector<StoredRow> Run::readRows()
{
    std::vector<StoredRow> rows;
    // This order is required: rowsAreSound and execute find the rows of a day by their position in
    // the list.
    QSqlQuery q = db::exec(m_db,
                           QStringLiteral("SELECT \"LfdNr\", \"Spieltag\", \"Verein\" FROM \"Tabellen\" "
                                          "WHERE \"PlanID\" = ? ORDER BY \"Spieltag\", \"LfdNr\""),
                           {m_plan});
    while (q.next())
        rows.push_back({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt()});
    return rows;
}

// n x m rows in all, and every match day 1..m holds one row per club.
bool Run::rowsAreSound(int m, const std::vector<StoredRow>& rows) const
{
    const size_t n = m_clubs.size();
    // 18 clubs and 34 match days need 612 rows. A club added or removed or a changed number of
    // match days shows up here in most cases.
    if (rows.size() != n * size_t(std::max(m, 0)))
        return false;
    std::vector<int> clubsOfDay;
    // Steps through one day at a time. With no clubs the test above has let only an empty list
    // through, so a step of 0 cannot loop.
    for (size_t i = 0; i < rows.size(); i += n) {
        const int day = int(i / n) + 1;
        clubsOfDay.clear();
        for (size_t k = i; k < i + n; ++k) {
            if (rows[k].day != day)
                return false;
            clubsOfDay.push_back(rows[k].verein);
        }
        std::sort(clubsOfDay.begin(), clubsOfDay.end());
        if (clubsOfDay != m_clubs)
            return false;
    }
    return true;
}

// Fresh zero rows for match days 1..m, the clubs in slot order.
std::vector<StoredRow> Run::rebuildRows(int m)
{
    db::exec(m_db, QStringLiteral("DELETE FROM \"Tabellen\" WHERE \"PlanID\" = ?"), {m_plan});
    std::vector<StoredRow> rows;
    // The old rows are already gone here, so a plan without clubs or match days ends up with no
    // standings.
    if (m_clubs.empty() || m < 1)
        return rows;
    // Only four values are bound; PlatzVor and the 24 counters are written as zeros in the
    // statement text.
    const QString sql = QStringLiteral("INSERT INTO \"Tabellen\" (\"PlanID\", \"Verein\", \"Spieltag\", \"Platz\", \"PlatzVor\", %1) "
                                       "VALUES (?, ?, ?, ?, 0%2)")
                            .arg(QString::fromLatin1(kCounterFields), QStringLiteral(", 0").repeated(int(kCounters.size())));
    QSqlQuery ins(m_db);
    if (!ins.prepare(sql))
        fail(m_db, ins, sql);
    rows.reserve(m_clubs.size() * size_t(m));
    for (int day = 1; day <= m; ++day) {
        for (size_t k = 0; k < m_clubs.size(); ++k) {
            ins.bindValue(0, m_plan);
            ins.bindValue(1, m_clubs[k]);
            ins.bindValue(2, day);
            ins.bindValue(3, int(k) + 1);
            if (!ins.exec())
                fail(m_db, ins, sql);
            // Collected in the order readRows would deliver, by day and then by rising key, so the
            // caller can use either list.
            rows.push_back({ins.lastInsertId().toLongLong(), day, m_clubs[k]});
        }
    }
    return rows;
}

// Counters, order and places of the stored day before the first day of this run.
void Run::loadDay(int day)
{
    const QString sql = QStringLiteral("SELECT \"Verein\", \"Platz\", %1 FROM \"Tabellen\" "
                                       "WHERE \"PlanID\" = ? AND \"Spieltag\" = ? ORDER BY \"LfdNr\"")
                            .arg(QString::fromLatin1(kCounterFields));
    QSqlQuery q = db::exec(m_db, sql, {m_plan, day});
    // Reading by LfdNr restores the order of places, since a day's rows are written in that order.
    // It is kept if the next day has no counted match.
    m_order.clear();
    while (q.next()) {
        const int slot = q.value(0).toInt();
        if (slot < 1 || slot > kSlots)
            continue;
        Slot& s = m_slots[slot];
        s.prevPlace = q.value(1).toInt();
        // Verein and Platz fill columns 0 and 1, so counter i sits in column i + 2.
        for (size_t i = 0; i < kCounters.size(); ++i)
            s.t.*kCounters[i] = q.value(int(i) + 2).toInt();
        m_order.push_back(slot);
    }
}

std::vector<std::vector<Match>> Run::readMatches(int fromDay, int toDay)
{
    // Indexed by match day, with entry 0 unused. BETWEEN keeps every day read within
    // fromDay..toDay, so the index below stays in range.
    std::vector<std::vector<Match>> byDay(size_t(toDay) + 1);
    QSqlQuery q = db::exec(m_db,
                           QStringLiteral("SELECT \"Spieltag\", \"Verein1\", \"Verein2\", \"ToreV1\", \"ToreV2\", \"ToreV1Wert\", "
                                          "\"GToreV1Wert\", \"ToreV2Wert\", \"GToreV2Wert\", \"PktV1\", \"PktV2\" FROM \"Spielplan\" "
                                          "WHERE \"PlanID\" = ? AND \"Spieltag\" BETWEEN ? AND ?"),
                           {m_plan, fromDay, toDay});
    while (q.next()) {
        // An empty goal field is no result, as in the SQL form of the played test.
        Match m{q.value(1).toInt(), q.value(2).toInt(),
                intOr(q.value(3), ResultCode::NoResult), intOr(q.value(4), ResultCode::NoResult),
                intOr(q.value(5), ResultCode::NoResult), intOr(q.value(6), ResultCode::NoResult),
                intOr(q.value(7), ResultCode::NoResult), intOr(q.value(8), ResultCode::NoResult),
                q.value(9).toInt(), q.value(10).toInt()};
        byDay[size_t(q.value(0).toInt())].push_back(m);
    }
    return byDay;
}

void Run::rank()
{
    std::vector<std::pair<RankKey, int>> keys;
    keys.reserve(m_clubs.size());
    for (int slot : m_clubs)
        keys.emplace_back(rankingKey(m_slots[slot], slot, m_p, m_byDifference), slot);
    // Descending, since the larger key is the better one; std::array compares part by part from
    // the front.
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    m_order.clear();
    for (const auto& k : keys)
        m_order.push_back(k.second);
}

void Run::execute(int fromDay, int toDay)
{
    repairClubRows();
    readPlanRules();
    loadClubRows();

    const int m = highestMatchday();
    std::vector<StoredRow> rows = readRows();
    // The range is judged after the moves to day 1: a rebuild must not leave zero rows on
    // days that have results.
    if (m_adjusted)
        fromDay = 1;
    // The write below finds its row by position, so rows are reused only if every day holds each
    // club once. Rebuilt rows contain zeros, so no earlier day can serve as a start and the run
    // goes back to day 1.
    if (!rowsAreSound(m, rows)) {
        rows = rebuildRows(m);
        fromDay = 1;
    }
    // With 34 match days a range of 30 to 40 becomes 30 to 34.
    fromDay = std::max(fromDay, 1);
    toDay = std::min(toDay, m);
    if (fromDay > toDay)
        return;

    // The tallies are cumulative: starting at day 10 needs the counters and places of day 9.
    // Starting at day 1 they begin at zero.
    if (fromDay > 1) {
        loadDay(fromDay - 1);
    } else {
        m_order = m_clubs;
    }
    const std::vector<std::vector<Match>> matches = readMatches(fromDay, toDay);

    // The replacement gives each counter but the last its "= ?"; the last has no comma after it,
    // so its marker is appended. Parameters 1 to 3 are club and places, 4 to 27 the counters, 28
    // to 30 the quotients, 31 the key.
    const QString sql = QStringLiteral("UPDATE \"Tabellen\" SET \"Verein\" = ?, \"Platz\" = ?, \"PlatzVor\" = ?, %1, "
                                       "\"GTorquotient\" = ?, \"HTorquotient\" = ?, \"ATorquotient\" = ? WHERE \"LfdNr\" = ?")
                            .arg(QString::fromLatin1(kCounterFields).replace(QStringLiteral("\","), QStringLiteral("\" = ?,"))
                                 + QStringLiteral(" = ?"));
    RowWriter upd(m_db, sql);

    const size_t n = m_clubs.size();
    for (int day = fromDay; day <= toDay; ++day) {
        bool counted = false;
        for (const Match& mt : matches[size_t(day)]) {
            // Judged by the printed copy, although the counting uses the valued one.
            if (!CountsAsPlayed(mt.toreV1, mt.toreV2))
                continue;
            counted = true;
            const bool fIn = mt.f >= 1 && mt.f <= kSlots;
            const bool gIn = mt.g >= 1 && mt.g <= kSlots;
            if (!fIn || !gIn)
                continue; // outside the data model
            Slot& f = m_slots[mt.f];
            Slot& g = m_slots[mt.g];
            // Two clubs of equal status both count the match. Otherwise it counts only for the
            // club out of competition, and the other one's tally stays untouched.
            if (f.outOfCompetition == g.outOfCompetition)
                countBoth(f, g, mt, m_p);
            else if (f.outOfCompetition)
                countAlone(f, true, mt, m_p);
            else
                countAlone(g, false, mt, m_p);
        }
        // A day without counted matches keeps the order of the day before.
        if (day == 1 || counted)
            rank();

        // The rows of a day, in LfdNr order, hold places 1..n.
        const size_t first = size_t(day - 1) * n;
        // The k-th row of the day receives the club at place k + 1, so Verein is rewritten along
        // with the figures. With 18 clubs, day 3 starts at row 36.
        for (size_t k = 0; k < n && k < m_order.size(); ++k) {
            const int slot = m_order[k];
            const Slot& s = m_slots[slot];
            const Tally& t = s.t;
            int i = 1;
            upd.bind(i++, qint64(slot));
            upd.bind(i++, qint64(k) + 1);
            upd.bind(i++, qint64(day == 1 ? 0 : s.prevPlace));
            for (int Tally::*c : kCounters)
                upd.bind(i++, qint64(t.*c));
            upd.bind(i++, storedQuotient(t.GTore, t.GGegen));
            upd.bind(i++, storedQuotient(t.HTore, t.HGegen));
            upd.bind(i++, storedQuotient(t.ATore, t.AGegen));
            upd.bind(i++, rows[first + k].lfdNr);
            upd.run();
        }
        // Only after the day's rows are written; done earlier, PlatzVor would show the new place
        // instead of the old one.
        for (size_t k = 0; k < m_order.size(); ++k)
            m_slots[m_order[k]].prevPlace = int(k) + 1;
    }
}

// Only the adjustments of the loaded plan's clubs are reloaded: the rest of the array (names a
// window may still be editing) stays, and no club row is written.
void refreshClubAdjustments(const QSqlDatabase& con)
{
    GlobalContext& g = Global();
    // Entry 0 of PlanClubs is not a club, so the highest usable slot is size minus one. An empty
    // array gives -1 and every row is passed over.
    const int count = std::min(g.CurrentClubCount, int(g.PlanClubs.size()) - 1);
    QSqlQuery q = db::exec(con,
                           QStringLiteral("SELECT \"StaffNr\", \"Abzug\", \"KorrTore\", \"KorrGegen\" FROM \"StVereine\" "
                                          "WHERE \"PlanID\" = ? ORDER BY \"Zaehler\""),
                           {g.CurrentPlanID});
    while (q.next()) {
        const int slot = q.value(0).toInt();
        if (slot < 1 || slot > count)
            continue;
        Vereine& club = g.PlanClubs[size_t(slot)];
        club.Abzug = q.value(1).toInt();
        club.KorrTore = q.value(2).toInt();
        club.KorrGegen = q.value(3).toInt();
    }
}

bool g_running = false;

} // namespace

// Recomputes the match days fromDay to toDay of one plan; the run may move the start back to day
// 1. Throws db::DbError on a database failure or when a calculation is already running.
void CalcStandings(int planId, int fromDay, int toDay)
{
    // Callers run on the one user-interface thread; the guard stops a nested call.
    if (g_running)
        throw db::DbError(QStringLiteral("Die Tabellenberechnung läuft bereits."));
    g_running = true;
    // Clears the flag on every way out, exceptions included. It is created after the check, so a
    // refused nested call does not clear the flag of the outer one.
    struct Release {
        ~Release() { g_running = false; }
    } release;
    BusyCursor cursor;

    const QSqlDatabase con = db::connection(Global().DivisionDataDir);
    {
        db::Transaction t(con);
        // The Run and its prepared statement are gone before the commit. An exception leaves the
        // block without reaching it.
        Run(con, planId).execute(fromDay, toDay);
        t.commit();
    }
    // Concerns the plan held in the global context, which need not be the one just computed;
    // without a loaded plan there is nothing to refresh.
    if (Global().CurrentPlanID > 0)
        refreshClubAdjustments(con);
}

} // namespace vnx
