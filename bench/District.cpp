/*
 * Fills the databases of the current program folder with a generated district and keeps such
 * folders for benchmarks to share. BuildDistrict runs the writers in a fixed order: master data,
 * the seasons from old to new with their cups, the standings, reports and the big cup on request,
 * then the referee details. Later writers read rows and number ranges that earlier ones left, so
 * that order matters. Seeded generators feed them, and one extra draw shifts the data after it.
 * The Shared functions build a folder on first use and point the global context at it, so they
 * come before any use of Global().
 */
#include "District.h"

#include "core/Global.h"
#include "core/PlanLoad.h"
#include "core/Repairs.h"
#include "core/Routines.h"
#include "core/Workspace.h"
#include "cup/CupPlanning.h"
#include "cup/CupResults.h"
#include "plans/create/CupRounds.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "registration/MasterPlayers.h"
#include "results/ResultCodes.h"
#include "results/Standings.h"

#include <QDate>
#include <QDir>
#include <QSqlError>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace vnx::bench {

namespace {

// splitmix64: the same numbers on every platform and standard library.
class Random {
public:
    explicit Random(quint64 seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    // The state only moves on by a constant and wraps modulo 2^64; the shifts and multiplications
    // work on a copy. A call therefore takes exactly one step, however the number is used
    // afterwards.
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. For n of zero or less it returns 0 without drawing, so the sequence does
    // not move on, while below(1) also returns 0 but does use up a draw. Callers that index a list
    // with the result have to rule out an empty list themselves.
    int below(int n) { return n <= 0 ? 0 : int(next() % quint64(n)); }
    // Both ends are included: range(1, 11) is 1 + below(11), so 1 to 11. If hi lies below lo the
    // result is lo and nothing is drawn.
    int range(int lo, int hi) { return lo + below(hi - lo + 1); }
    // True for the lowest values of a draw from 0 to 99: chance(4) holds for 0, 1, 2 and 3. It
    // draws once whatever the percentage is, so a changed percentage keeps the position in the
    // sequence as long as the outcome guards no further draws.
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, size_t N>
    const T& pick(const std::array<T, N>& a) { return a[size_t(below(int(N)))]; }

private:
    // The writers take the generator by reference and continue one sequence; a copy would repeat
    // the numbers that its original is about to give.
    quint64 m_state;
};

// The sizes of these tables are written out and must match their lists, because a list that is too
// short leaves null pointers at the end which pick could return. Order and length feed the
// generated names, so a new entry changes the data of the whole district.
const std::array<const char*, 40> kTowns = {
    "Großenhain", "Müllheim", "Bad Dürkheim", "Weißenfels", "Lüdenscheid", "Fürstenwalde", "Höchstädt", "Oberkühnau",
    "Sülzdorf", "Rödental", "Straßberg", "Bärnau", "Kößlarn", "Tüßling", "Grünstadt", "Schönau", "Blumenthal",
    "Neustadt", "Altdorf", "Bergheim", "Hohenfels", "Kirchberg", "Lindau", "Mühlhausen", "Nußloch", "Oberweiß",
    "Pfützenbach", "Quellendorf", "Rheinfelden", "Säckingen", "Talheim", "Überlingen", "Vöhringen", "Wörth",
    "Zülpich", "Ährenfeld", "Ölbronn", "Gießen", "Fußgönheim", "Düsseltal"};
const std::array<const char*, 12> kClubKinds = {"SV", "TSV", "FC", "SpVgg", "VfB", "TuS", "SG", "DJK", "FSV", "VfL", "SC", "Sportfreunde"};
const std::array<const char*, 30> kSurnames = {
    "Müller", "Schmidt", "Schäfer", "Weiß", "Groß", "Böhm", "Krüger", "Wagner", "Becker", "Hoffmann", "Schröder",
    "Koch", "Bauer", "Richter", "Klein", "Wolf", "Schütz", "Neumann", "Schwarz", "Zimmermann", "Braun", "Hofmann",
    "Hartmann", "Lange", "Schmitt", "Werner", "Krause", "Meier", "Löffler", "Strauß"};
const std::array<const char*, 24> kFirstNames = {
    "Jörg", "Jürgen", "Lukas", "Jonas", "Felix", "Max", "Björn", "Sören", "Paul", "Leon", "Tim", "Jan", "Lena", "Jülide",
    "Anna", "Sophie", "Marie", "Till", "Maximilian", "Günther", "Uwe", "Hans", "Ole", "Dörte"};
const std::array<const char*, 8> kDistrictNames = {"Nordhöhe", "Südwiese", "Oberland", "Unterfranken-West",
                                                   "Mittelgebirge", "Rheinaue", "Grenzland", "Talsperre"};
const std::array<const char*, 10> kStreets = {"Hauptstraße", "Bahnhofstraße", "Schulstraße", "Gartenweg", "Lindenallee",
                                              "Am Sportplatz", "Kirchgasse", "Mühlweg", "Bergstraße", "Über der Aue"};
const std::array<const char*, 6> kLeagues = {"Kreisliga", "Kreisklasse", "Kreisoberliga", "A-Junioren", "B-Junioren", "Frauen"};

// The tables hold narrow literals with umlauts, so they are decoded as UTF-8 here instead of
// leaving the choice to an implicit conversion.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

QString date(const QDate& d)
{
    return db::dateToDb(d);
}

// One prepared INSERT, bound again for every row.
class Inserter {
public:
    // Builds the statement with one mark per field, so two fields give two quoted columns and (?,
    // ?). A table or column that does not exist already fails here, and the exception carries the
    // SQL text with the database's message.
    Inserter(const QSqlDatabase& db, const QString& table, const QStringList& fields) : m_query(db)
    {
        QStringList cols, marks;
        for (const QString& f : fields) {
            cols << db::quoteIdent(f);
            marks << QStringLiteral("?");
        }
        m_sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(db::quoteIdent(table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        if (!m_query.prepare(m_sql))
            throw db::DbError(m_query.lastError().text() + QStringLiteral("\n") + m_sql);
    }
    // Values are bound by position and nothing compares them with the field list, so they must
    // come in the order and number given to the constructor. The returned insert id serves callers
    // as a key: writeSeason uses it as the plan number and writeJudgments as the number of a
    // catalogue entry.
    qint64 row(const QVariantList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            m_query.bindValue(i, values[i]);
        if (!m_query.exec())
            throw db::DbError(m_query.lastError().text() + QStringLiteral("\n") + m_sql);
        return m_query.lastInsertId().toLongLong();
    }

private:
    QSqlQuery m_query;
    QString m_sql;
};

// The number is kept as text, as the tables take it. Divisions and cups hold pointers to these
// records, so the vector that owns them must not grow or go away while a season is written.
struct Club {
    QString nr;
    QString name;
    // Decides only whether writeSeason may draw the club; inactive clubs still get players,
    // referees and pitches.
    bool active;
};

struct PlayerRec {
    QString pass, name, first;
    // Both are already in the stored form, so writeReports can copy them into the player lists
    // without another conversion.
    QString birth, eligible; // stored dates
};
using PlayersByClub = std::map<QString, std::vector<PlayerRec>>;

// Writes all master data in one transaction, which spares a commit per row, and returns the clubs
// in the order of their numbers. byClub receives the same players grouped by club number, so
// writeReports can fill the squads without reading the player table again. All values come from
// the caller's generator, and the seasons continue its sequence.
std::vector<Club> writeMaster(Random& rnd, int scale, District& out, PlayersByClub& byClub)
{
    const QSqlDatabase m = db::connection(Global().MasterDataDir);
    db::Transaction tx(m);
    const QString noDate = date(db::zeroDate());

    Inserter(m, QStringLiteral("Verband"), {"VERBAND", "STRASSE", "PLZ", "ORT", "TELEFON", "EMail", "VerbandNr"})
        .row({u("Fußballverband Süd-Nordwest"), u("Verbandsstraße 1"), "70001", u("Großstadt"), "0711 1000", "info@fv-sued.de", "1"});
    Inserter districts(m, QStringLiteral("Kreise"), {"Nummer", "Name", "Strasse", "PLZ", "Ort", "Verband"});
    // The numbers 1 to 8 written here are the ones that clubs, referees, addresses and plans later
    // refer to with 1 + i % 8, so a different count has to be changed in those places too. The
    // postcodes run from 70100 to 70800.
    for (int k = 0; k < 8; ++k)
        districts.row({QString::number(k + 1), u("Kreis ") + u(kDistrictNames[size_t(k)]), u(rnd.pick(kStreets)) + QStringLiteral(" 5"),
                       QString::number(70100 + k * 100), u(kTowns[size_t(k)]), "1"});

    std::vector<Club> clubs;
    Inserter clubRows(m, QStringLiteral("Vereine"),
                      {"VNr", "VereinName", "VNameKurz", "VAnrede", "VName", "VVorname", "VStrasse", "VPLZ", "VOrt", "VTelClub",
                       "VEMail", "Aktiv", "VKreis", "VVerband", "SpielGem", "Trikot1"});
    for (int i = 0; i < 1200 * scale; ++i) {
        // Town and kind together give unique names; the counter keeps them apart when they repeat.
        const QString town = u(kTowns[size_t(i % int(kTowns.size()))]);
        const QString kind = u(kClubKinds[size_t((i / int(kTowns.size())) % int(kClubKinds.size()))]);
        // 40 towns times 12 kinds give 480 different names. Club 0 is "SV Großenhain", club 40 has
        // the same town with the next kind, "TSV Großenhain", and club 480 starts again with round
        // 1 and becomes "SV Großenhain 2".
        const int round = i / int(kTowns.size() * kClubKinds.size());
        QString name = kind + QLatin1Char(' ') + town;
        if (round > 0)
            name += QStringLiteral(" %1").arg(round + 1);
        // Numbers run without gaps from 10001, which is 10001 to 11200 at scale 1; storedClubs
        // selects exactly that range. About four clubs in a hundred are inactive.
        const Club c{QString::number(10001 + i), name, !rnd.chance(4)};
        clubRows.row({c.nr, c.name, c.name.left(30), "Herr", u(rnd.pick(kSurnames)), u(rnd.pick(kFirstNames)),
                      u(rnd.pick(kStreets)) + QStringLiteral(" %1").arg(rnd.range(1, 120)), QString::number(rnd.range(70000, 79999)), town,
                      QStringLiteral("0%1 %2").arg(rnd.range(7000, 7999)).arg(rnd.range(10000, 99999)),
                      QStringLiteral("verein%1@example.de").arg(i), c.active ? 1 : 0, QString::number(1 + i % 8), "1",
                      rnd.chance(2) ? 1 : 0, u("grün-weiß")});
        clubs.push_back(c);
    }

    Inserter players(m, QStringLiteral("Spieler"),
                     {"Passnummer", "Verein", "Name", "Vorname", "GebDat", "SpielBerPflicht", "SpielBerFreund", "Aktiv", "Strasse", "PLZ",
                      "Ort", "SpBerEnde", "AusstellDatum", "PassOK", "Geschlecht", "Vertrag", "VertragStart", "VertragEnde", "VertragSen",
                      "VertragJun"});
    const QDate born(1965, 1, 1);
    // Each player gets a club at random, about 21 per club on average (25,000 over 1,200), so
    // squads differ in size and a club may have none. Later code has to cope with a missing or
    // short squad.
    for (int i = 0; i < 25000 * scale; ++i) {
        const Club& c = clubs[size_t(rnd.below(int(clubs.size())))];
        // Adds 0 to 18,249 days to the start of 1965, so the birth dates end in December 2014.
        const QDate birth = born.addDays(rnd.below(50 * 365));
        // The elements of a braced list are evaluated from left to right, so the surname is drawn
        // before the first name and the eligibility date last. The pass numbers go up in steps of
        // seven and are unique: 40000000, 40000007 and so on.
        const PlayerRec rec{QString::number(40000000 + i * 7), u(rnd.pick(kSurnames)), u(rnd.pick(kFirstNames)), date(birth),
                            date(birth.addYears(18).addDays(rnd.below(4000)))};
        byClub[c.nr].push_back(rec);
        players.row({rec.pass, c.nr, rec.name, rec.first, rec.birth, rec.eligible, noDate, rnd.chance(90) ? 1 : 0,
                     u(rnd.pick(kStreets)) + QStringLiteral(" %1").arg(rnd.range(1, 80)), QString::number(rnd.range(70000, 79999)),
                     u(rnd.pick(kTowns)), noDate, date(birth.addYears(8)), 1, rnd.chance(85) ? 1 : 0, 0, noDate, noDate, 0, 0});
    }

    Inserter referees(m, QStringLiteral("Schiri"),
                      {"SRNummer", "SRAnrede", "SRName", "SRVorname", "SRStrasse", "SRPLZ", "SROrt", "SRTelefon1", "SREMail",
                       "SRVerband", "SRKreis", "SRVerein", "SRGebDat", "SRAktiv", "SRSchiriSeit", "SRStufe", "Senioren", "Junioren",
                       "Frauen", "Maedchen", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"});
    // The numbers 900001 to 900400 are a contract with the other writers: matches, assistants,
    // absences and exclusions compute 900001 plus an offset below 400 without looking into this
    // table. The count does not grow with the scale, so the formulas hold for every size of
    // district.
    for (int i = 0; i < 400; ++i) {
        const Club& c = clubs[size_t(rnd.below(int(clubs.size())))];
        const QDate birth = QDate(1955, 1, 1).addDays(rnd.below(45 * 365));
        referees.row({QString::number(900001 + i), "Herr", u(rnd.pick(kSurnames)), u(rnd.pick(kFirstNames)),
                      u(rnd.pick(kStreets)) + QStringLiteral(" 3"), QString::number(rnd.range(70000, 79999)), u(rnd.pick(kTowns)),
                      QStringLiteral("0%1 %2").arg(rnd.range(7000, 7999)).arg(rnd.range(10000, 99999)),
                      QStringLiteral("sr%1@example.de").arg(i), "1", QString::number(1 + i % 8), c.nr, date(birth), 1,
                      date(birth.addYears(16)), rnd.range(1, 11), 1, 1, rnd.chance(50) ? 1 : 0, 0, 0, 0, 1, 0, 1, 1, 1});
    }

    Inserter pitches(m, QStringLiteral("Platz"), {"PlNummer", "PlBezeichnung", "PlVerein", "PlStrasse", "PlPLZ", "PlOrt"});
    // Pitches are numbered 5001 to 5300, and writeSeason draws from that range without a lookup.
    // The step of four spreads them over the clubs: with 1,200 clubs the indexes run 0, 4, 8 up to
    // 1196, so no club gets a second pitch.
    for (int i = 0; i < 300; ++i) {
        const Club& c = clubs[size_t(i * 4 % int(clubs.size()))];
        // section with start 1 drops the club kind and keeps the rest, spaces included: "SV Bad
        // Dürkheim 2" gives "Bad Dürkheim 2" for the name and the town of the pitch.
        pitches.row({QString::number(5001 + i), u("Sportplatz ") + c.name.section(QLatin1Char(' '), 1) + QStringLiteral(" %1").arg(1 + i % 3),
                     c.nr, u(rnd.pick(kStreets)).left(20), QString::number(rnd.range(70000, 79999)), c.name.section(QLatin1Char(' '), 1)});
    }

    Inserter addresses(m, QStringLiteral("Adressen"),
                       {"AdrVerein", "AdrAnrede", "AdrName", "AdrVorname", "AdrStrasse", "AdrPLZ", "AdrOrt", "AdrEMail", "AdrKreis",
                        "AdrVerband", "AdrFunktion"});
    for (int i = 0; i < 200; ++i) {
        const Club& c = clubs[size_t(rnd.below(int(clubs.size())))];
        addresses.row({c.nr, "Herr", u(rnd.pick(kSurnames)), u(rnd.pick(kFirstNames)), u(rnd.pick(kStreets)) + QStringLiteral(" 9"),
                       QString::number(rnd.range(70000, 79999)), u(rnd.pick(kTowns)), QStringLiteral("adresse%1@example.de").arg(i),
                       QString::number(1 + i % 8), "1", u("Jugendleiter")});
    }
    tx.commit();
    // These totals repeat the loop limits above and are not counted from the tables, so a changed
    // limit has to be changed here as well.
    out.clubs = 1200 * scale;
    out.players = 25000 * scale;
    out.referees = 400;
    out.pitches = 300;
    out.addresses = 200;
    return clubs;
}

// The result of a played match: mostly scores, now and then a cancellation, a postponement,
// an abandoned match, a valuation at the table or one set by hand.
ResultCopies playedResult(Random& rnd, int p, bool cup)
{
    // One roll out of 1000 picks the case for a league match: 0 to 4 cancelled, 5 to 9 postponed,
    // 10 to 12 abandoned, 13 to 17 awarded, 18 and 19 valued at the table. The other 980 values
    // lead to a score, and only that case draws again for the goals.
    const int roll = rnd.below(1000);
    if (!cup) {
        if (roll < 5)
            return ResultCopies::forState(ResultState::Cancelled, p);
        if (roll < 10)
            return ResultCopies::forState(ResultState::Postponed, p);
        if (roll < 13)
            return ResultCopies::forState(ResultState::Abandoned, p);
        // Of the rolls 13 to 17 the odd ones (13, 15, 17) go to the home side and the even ones
        // (14, 16) to the away side.
        if (roll < 18)
            return ResultCopies::forState(roll % 2 ? ResultState::HomeAwarded : ResultState::AwayAwarded, p);
        if (roll < 20)
            return ResultCopies::valued(2, 1, 0, 2, 2, 0, 0, p); // played 2:1, valued for the away side
    }
    int home = rnd.below(5), away = rnd.below(4);
    if (cup && home == away)
        ++home; // decided after extra time or penalties
    // The half-time score is half the final one, rounded down, so it can't exceed it: 3:1 has 1:0
    // at the break.
    return ResultCopies::forState(ResultState::Score, p, home, away, home / 2, away / 2);
}

// Writes schedule rows whose columns depend on the result. BuildDistrict keeps one writer for all
// seasons, so a statement prepared for a column set in the first season still serves the last one.
struct MatchWriter {
    explicit MatchWriter(const QSqlDatabase& d)
        : d(d), base({"PlanID", "Spieltag", "Verein1", "Verein2", "Verein1Stamm", "Verein2Stamm", "SpielNr", "SpielNrAnzeige", "Datum",
                      "Zeit", "PlatzNr", "SchiriNr", "Linie1", "Linie2", "Spielart", "PokalHeim", "PokalAusw", "Wertung", "WertDruck"})
    {
    }
    // The columns differ by result; one prepared statement per column set.
    void write(const QVariantList& baseValues, const ResultCopies& result)
    {
        // The no-result fields first, then the result's own, as the results entry leaves a row.
        std::vector<std::pair<QString, QVariant>> cols = ResultColumns(ResultCopies::forState(ResultState::NoResult, 0));
        // Puts the result's columns over the empty ones by name. Replacing in place matters, as
        // simply appending would name a column twice in the INSERT; columns that the empty state
        // lacks go to the end.
        for (const auto& c : ResultColumns(result)) {
            auto it = std::find_if(cols.begin(), cols.end(), [&](const auto& x) { return x.first == c.first; });
            if (it != cols.end())
                it->second = c.second;
            else
                cols.push_back(c);
        }
        // Fields and values are built side by side in the same order, which the binding by
        // position in Inserter::row relies on. The caller's values must follow the order of base.
        QStringList fields = base;
        QVariantList values = baseValues;
        for (const auto& [f, v] : cols) {
            fields << f;
            values << v;
        }
        // The joined field names identify the column set. Results with the same columns in the
        // same order share one prepared statement; a new combination prepares its own on first
        // use.
        const QString key = fields.join(QLatin1Char(','));
        auto it = inserters.find(key);
        if (it == inserters.end())
            it = inserters.emplace(key, std::make_unique<Inserter>(d, QStringLiteral("Spielplan"), fields)).first;
        it->second->row(values);
    }
    QSqlDatabase d;
    QStringList base;
    std::map<QString, std::unique_ptr<Inserter>> inserters;
};

// Pairings of a double round robin by the circle method; odd counts get a bye slot.
std::vector<std::vector<std::pair<int, int>>> roundRobin(int clubs)
{
    // An odd count is raised to the next even one, and the extra slot means a day off: 15 clubs
    // give n = 16, so 15 rounds and 30 match days, with one club free on each. 16 clubs need the
    // same 30 days.
    const int n = clubs + (clubs % 2);
    const int rounds = n - 1;
    std::vector<std::vector<std::pair<int, int>>> days(size_t(2 * rounds));
    for (int r = 0; r < rounds; ++r) {
        for (int i = 0; i < n / 2; ++i) {
            // Slot 1 stays in place while the others rotate through 2 to n. With four clubs round
            // 0 pairs 1-4 and 2-3, round 1 pairs 1-2 and 3-4, round 2 pairs 1-3 and 4-2, so each
            // of the six pairs occurs once. Slots count from 1, like the division slots they are
            // used for.
            const int a = i == 0 ? 1 : 2 + (r + i - 1) % rounds;
            const int b = 2 + (r + n - 2 - i) % rounds;
            if (a > clubs || b > clubs)
                continue; // the bye slot
            // Odd rounds swap the sides. Without the swap slot 1, which is a in each of its
            // pairings, would play at home throughout the first half.
            const int home = r % 2 == 0 ? a : b;
            const int away = r % 2 == 0 ? b : a;
            days[size_t(r)].push_back({home, away});
            // The return match comes exactly one half later with the sides exchanged: with four
            // clubs the pairing of day 1 returns on day 4.
            days[size_t(r + rounds)].push_back({away, home});
        }
    }
    return days;
}

constexpr int kCupClubs = 50;   // a first round of 18 matches and 14 byes, then 32, 16 ... 2
constexpr int kCupRounds = 6;
// A knock-out cup needs one match fewer than it has clubs: 18 + 16 + 8 + 4 + 2 + 1 = 49.
// writeSeason adds this constant to the match total instead of counting rows, so it has to change
// with the number of clubs.
constexpr int kCupMatches = 49;

// The cup's clubs as the loaded plan while the cup logic works on it (the side names and master
// numbers come from PlanClubs); the context is put back afterwards.
class CupContext {
public:
    // The whole context is copied before anything is changed. LoadClubs takes no arguments and can
    // only learn the plan from the context, so it has to follow the two assignments.
    CupContext(int plan, int clubs) : m_saved(Global())
    {
        Global().CurrentPlanID = plan;
        Global().CurrentClubCount = clubs;
        LoadClubs();
    }
    // Puts back the complete copy, so anything else written to the context during the object's
    // life is lost as well. The object must therefore outlive the last cup call that needs the
    // plan's clubs.
    ~CupContext() { Global() = m_saved; }

private:
    GlobalContext m_saved;
};

// Pairs rounds 1..upTo as the planning window lets a user do it: the open sides of a round, in
// match order, take the teams still in (clubs by slot, then the winners of earlier matches) one
// after the other; whoever is left over has a bye.
void planCupRounds(int plan, int clubCount, int roundCount, int upTo)
{
    // The rows are loaded once and carried through all rounds in memory, each round being stored
    // as soon as it is paired. A CupContext for this plan must be alive, because the master
    // numbers are read from Global().PlanClubs.
    std::vector<cup::PlanningRow> rows = cup::LoadPlanningRows(plan);
    const cup::CupRoundTable layout = cup::LoadCupRounds(plan, roundCount, clubCount);
    for (int round = 1; round <= upTo; ++round) {
        // Taken again for each round, since the pairs just placed decide which teams and which
        // winners are available in the next one.
        const std::vector<cup::CupMatchSides> sides = cup::SidesOf(rows);
        // The table is indexed by the round number itself; a round beyond its end counts as having
        // no byes.
        const int byes = round < int(layout.size()) ? layout[size_t(round)].freilose : 0;
        const std::vector<cup::CupTeam> teams = cup::CupTeamsStillIn(clubCount, sides, round, cup::CupPlannedUpTo(sides, roundCount), byes);
        // Index of the first team not yet placed. It moves on with each side filled, and what lies
        // behind it at the end of the round are the byes.
        size_t next = 0;
        const auto place = [&](QString& name, int& slot, QString& stamm, int& placeholder) {
            const cup::CupTeam& t = teams[next++];
            name = cup::CupTeamName(t);
            slot = t.slot;
            // A positive slot is a club and brings its master number along. A team without a slot
            // is the winner of an earlier match, known only by its placeholder, and gets "0".
            stamm = t.slot > 0 ? Global().PlanClubs[size_t(t.slot)].StammNr : QStringLiteral("0");
            placeholder = t.placeholder;
        };
        // A match is filled only if two teams remain, so a single leftover team does not end up in
        // a half-filled match and gets a bye. With 50 teams the 18 matches of round 1 use 36.
        for (cup::PlanningRow& r : rows)
            if (r.round == round && next + 2 <= teams.size()) {
                place(r.home, r.v1, r.stamm1, r.pokalHeim);
                place(r.away, r.v2, r.stamm2, r.pokalAusw);
            }
        // Everything from next on is handed over as the byes of the round, 14 teams in the first
        // round of the 50-club cup. The round has to be stored along with them, as they play no
        // match in it.
        cup::StorePlanning(plan, rows, round, std::vector<cup::CupTeam>(teams.begin() + std::ptrdiff_t(next), teams.end()));
    }
}

// A season's cup as a user builds it: stored by the wizard's cup logic, every round paired
// through the planning, the results of the played rounds entered under the results entry's rules
// with their winners carried into the next round, and saved as the results window saves.
int writeCup(const std::vector<const Club*>& clubs, const QString& season, const QDate& start, int playedRounds, bool archived,
             quint64 seed)
{
    // The cup has a generator of its own, seeded by the caller with the season's start year. Its
    // draws leave the district's sequence alone, so a change to the cup does not alter the
    // divisions.
    Random rnd(seed * 6151u + 29u);
    create::CupSaveInput in;
    in.header.name = QStringLiteral("Kreispokal");
    in.header.season = season;
    in.header.code = QStringLiteral("0100");
    in.header.matchLength = 90;
    in.header.kreisNr = QStringLiteral("1");
    in.header.verbandNr = QStringLiteral("1");
    in.header.senioren = true;
    in.rounds = create::StandardCupLayout(int(clubs.size()));
    for (const Club* c : clubs)
        in.participants.push_back({c->nr, c->name.left(30), QStringLiteral("0")});
    // Rounds are five weeks apart and the first lies a week before the league starts: with a start
    // on 16 August 2026 that gives 9 August, 13 September and so on.
    for (int r = 0; r < int(in.rounds.size()); ++r)
        in.dates.push_back({in.rounds[size_t(r)].name, start.addDays(-7 + 35 * r), QStringLiteral("18:30")});
    const int plan = create::StoreCup(in);
    const int rounds = int(in.rounds.size());
    const int clubCount = int(clubs.size());
    // Must stay alive until the results are stored below, because pairing and results both work on
    // the plan that the context names.
    CupContext context(plan, clubCount);
    planCupRounds(plan, clubCount, rounds, rounds);

    // Loaded only after all rounds are paired, so the grid already holds each match with its clubs
    // or placeholders.
    cup::ResultGrid g = cup::LoadCupResults(plan);
    // The winners of the round before are carried in first, since otherwise the sides of this
    // round would still be placeholders when the scores are entered. Rounds after playedRounds
    // keep their pairings and get no result.
    for (int round = 1; round <= playedRounds; ++round) {
        if (round > 1)
            cup::CarryCupRoundWinners(g, round - 1);
        for (int i : cup::CupResultRoundRows(g, round)) {
            // A level score is not allowed to stand: a drawn 2:2 is kept as the score after 90
            // minutes, marked "n.E." and entered as 3:2. Since the home side gets the extra goal,
            // these matches all go to it.
            int home = rnd.below(5), away = rnd.below(4);
            cup::CupEntry e;
            if (home == away) {
                // Level after 90 minutes: decided on penalties.
                e.h90 = e.a90 = QString::number(home);
                e.zusatz = QStringLiteral("n.E.");
                ++home;
            }
            e.home = QString::number(home);
            e.away = QString::number(away);
            e.costs = QStringLiteral("%1,00").arg(25 + rnd.below(30));
            e.attendance = QString::number(40 + rnd.below(400));
            // Works directly on the row in the grid, so the next carry finds the winner there.
            cup::CheckCupEntry(e, g[size_t(i)]);
        }
    }
    // One more pass over the whole grid, because the loop carries winners only into rounds it
    // plays. With three played rounds this brings the winners of round 3 into round 4 before the
    // save.
    cup::CarryCupWinners(g);
    cup::CupRoundTable table = cup::LoadCupRounds(plan, rounds, clubCount);
    cup::StoreCupResults(plan, g, table, rounds, clubCount);
    // The plan is marked as archived only after the cup logic has made all its stores.
    if (archived)
        db::exec(db::connection(Global().DivisionDataDir), QStringLiteral("UPDATE \"PlanID\" SET \"Archiv\" = 1 WHERE \"IDNr\" = ?"), {plan});
    return plan;
}

// Writes one season: the divisions with their clubs, match days and matches, then the cup. The
// newest season stays open, with the first half of its league matches and three cup rounds played;
// older ones are complete and archived. It draws from the shared generator, so the seasons must be
// written in the same order to give the same data.
void writeSeason(Random& rnd, const std::vector<Club>& allClubs, int startYear, bool newest, int scale, District& out, MatchWriter& matches)
{
    // The plan rows go through the connection of the match writer, so they belong to the same
    // transaction that BuildDistrict has opened.
    const QSqlDatabase d = matches.d;
    const QString season = QStringLiteral("%1/%2").arg(startYear).arg(startYear + 1);
    if (newest)
        out.season = season;
    // Pointers into allClubs, put into random order once per season. Divisions then take
    // consecutive stretches of this list and the cup takes its first 50 entries, so at least 50
    // clubs must be active.
    std::vector<const Club*> active;
    for (const Club& c : allClubs)
        if (c.active)
            active.push_back(&c);
    // Every division draws its clubs from a fresh shuffle, so no club plays twice in one division.
    for (size_t i = active.size(); i > 1; --i)
        std::swap(active[i - 1], active[size_t(rnd.below(int(i)))]);

    Inserter plans(d, QStringLiteral("PlanID"),
                   {"Bezeichnung", "Vereine", "Spieltage", "Kontrolle", "Spielzeit", "Erstellt", "PlanTyp", "StaffelTyp", "Dreipunkte",
                    "Spieldauer", "Archiv", "ErsteSpielNr", "Aufsteiger", "Absteiger", "Altersstufe", "Spielklasse", "Relegation",
                    "RelegationAbstieg", "Tordifferenz", "KreisNr", "VerbandNr", "Senioren", "Junioren", "Frauen", "Maedchen"});
    Inserter planClubs(d, QStringLiteral("StVereine"),
                       {"PlanID", "StaffNr", "StammNr", "Name", "Abzug", "AusserKon", "KorrTore", "KorrGegen", "SpielGem", "SchluesselNr"});
    Inserter dates(d, QStringLiteral("Termine"), {"PlanID", "Spieltag", "Typ", "Datum", "Zeit", "Bezeichnung"});
    const QDate start(startYear, 8, 16);

    size_t next = 0;
    // Match numbers run on through all divisions of a season and start at 1 again in the next.
    // They identify a match only together with its plan.
    int matchNo = 1;
    for (int div = 0; div < 60 * scale; ++div) {
        // 14 to 18 clubs. If fewer than that are left in the list, the division starts again at
        // its beginning, so it gets one unbroken stretch and no club twice; a club may then play
        // in two divisions. With 16 clubs on average the 60 divisions use about 960 of some 1,150
        // active clubs.
        const int n = 14 + rnd.below(5);
        if (next + size_t(n) > active.size())
            next = 0;
        const auto days = roundRobin(n);
        const int dayCount = int(days.size());
        const QString league = u(kLeagues[size_t(div % int(kLeagues.size()))]);
        // The leagues take turns and the number goes up after each lap of six: division 0 is
        // "Kreisliga Staffel 1", division 5 "Frauen Staffel 1" and division 6 "Kreisliga Staffel
        // 2".
        const QString name = QStringLiteral("%1 Staffel %2").arg(league).arg(div / int(kLeagues.size()) + 1);
        const int p = 3;
        // The insert id becomes the plan number under which clubs, dates and matches are filed, so
        // this row comes first. matchNo is still the number of the division's first match at this
        // point.
        const int plan = int(plans.row({name, n, dayCount, 0, season, date(start.addDays(-40)), "S", "S", 1, 90, newest ? 0 : 1, matchNo,
                                        2, 3, 0, 2, 0, 0, 1, QString::number(1 + div % 8), "1", 1, 0, 0, 0}));
        if (newest)
            out.divisions.push_back(plan);
        // Entry 0 stays null and is not used, so the slot numbers 1 to n from roundRobin index the
        // list directly.
        std::vector<const Club*> slot(size_t(n) + 1);
        for (int k = 1; k <= n; ++k) {
            slot[size_t(k)] = active[next++];
            // Both draws are made for each club, whether or not they take effect. About three
            // clubs in a hundred lose three points, and about two have their goals corrected by
            // one down and the goals against by one up.
            const bool deduction = rnd.chance(3);
            const bool correction = rnd.chance(2);
            planClubs.row({plan, k, slot[size_t(k)]->nr, slot[size_t(k)]->name.left(30), deduction ? 3 : 0, 0, correction ? -1 : 0,
                           correction ? 1 : 0, 0, k});
        }
        // With 30 match days the first half ends on day 15, 98 days after 16 August and so on 22
        // November. Day 16 is the first of the second half and falls on 1 March of the following
        // year.
        const int half = dayCount / 2;
        for (int day = 1; day <= dayCount; ++day) {
            // A winter break between the halves; the second half starts in March.
            const QDate when = day <= half ? start.addDays(7 * (day - 1)) : QDate(startYear + 1, 3, 1).addDays(7 * (day - half - 1));
            dates.row({plan, day, "S", date(when), "15:00", QStringLiteral("%1. Spieltag").arg(day)});
            for (const auto& [home, away] : days[size_t(day - 1)]) {
                // Older seasons are played to the end, the newest only up to the winter break.
                const bool played = !newest || day <= half;
                // The 19 values follow the order of MatchWriter's base fields. The pitch is drawn
                // before the referee, and both come from the fixed number ranges in writeMaster.
                const QVariantList base{plan, day, home, away, slot[size_t(home)]->nr, slot[size_t(away)]->nr, matchNo, matchNo,
                                        date(when), "15:00", QString::number(5001 + rnd.below(300)),
                                        QString::number(900001 + rnd.below(400)), "0", "0", 0, 0, 0, 0, 0};
                // A match still to be played gets the empty result and takes no draw for it.
                matches.write(base, played ? playedResult(rnd, p, false) : ResultCopies::forState(ResultState::NoResult, p));
                ++matchNo;
                ++out.matches;
            }
        }
    }

    // The season's cup over 50 of the shuffled clubs; the newest season has played three rounds.
    const std::vector<const Club*> cupClubs(active.begin(), active.begin() + kCupClubs);
    const int cupPlan = writeCup(cupClubs, season, start, newest ? 3 : kCupRounds, !newest, quint64(startYear));
    if (newest)
        out.cup = cupPlan;
    out.matches += kCupMatches;
    // The cups were once six plans of single rounds: their draws and match numbers stay spent, so
    // the divisions of a later season keep their data.
    for (int n = 64, round = 1; n >= 2; n /= 2, ++round)
        for (int k = 0; k < n / 2; ++k)
            for (int i = 0; i < (!newest || round <= 3 ? 5 : 2); ++i)
                rnd.next();
    matchNo += 63;
}

// The offence catalogue (40 entries in the ten sections), a judgment for most red cards (by
// matches, by dates or both; some settled with their served matches) and 300 fines.
void writeJudgments(quint32 seed, District& out)
{
    // Seeded apart from the reports, so the number of draws made there does not move the
    // judgments.
    Random rnd(seed * 104729u + 5u);
    const QSqlDatabase m = db::connection(Global().MasterDataDir);
    const QSqlDatabase d = db::connection(Global().DivisionDataDir);
    static const std::array<const char*, 10> sections = {"Spielbetrieb", "Nichtantreten", "Spielerpässe", "Verwaltung", "Zuschauer",
                                                         "Schiedsrichter", "Jugend", "Platzanlage", "Meldewesen", "Sonstiges"};
    // An UPDATE adds no rows, so the ten sections have to be in the table already; only their
    // names are set here.
    for (int nr = 1; nr <= 10; ++nr)
        db::exec(m, QStringLiteral("UPDATE \"Rubrik\" SET \"Rubrik\" = ? WHERE \"Nr\" = ?"), {QString::fromUtf8(sections[size_t(nr - 1)]), nr});
    Inserter cat(m, QStringLiteral("Katalog"), {"Nummer", "Text1", "Rubrik", "Kat1Euro"});
    std::vector<std::pair<qint64, double>> entries;
    // Four entries per section: entry 5 has (5 - 1) / 4 + 1 = 2 and (5 - 1) % 4 + 1 = 1, so it is
    // "2.1" in section 2. The amounts are multiples of five from 10 to 300, kept with the row's
    // key for the fines below.
    for (int i = 1; i <= 40; ++i) {
        const double euro = 5.0 * rnd.range(2, 60);
        entries.push_back({cat.row({QStringLiteral("%1.%2").arg((i - 1) / 4 + 1).arg((i - 1) % 4 + 1), QStringLiteral("Vergehen Nummer %1").arg(i),
                                    (i - 1) / 4 + 1, euro}),
                           euro});
    }
    Inserter judgments(d, QStringLiteral("Urteile"),
                       {"Urteil", "UNummer", "UDatum", "Passnummer", "VereinStamm", "VereinStaff", "PlanID", "SpielNr", "SperreVon", "SperreBis",
                        "SperreSpiele", "KostenEuro", "Grund", "Gedruckt", "Erledigt", "SpielerName", "Verein", "Staffel", "Spiel", "Spieldatum",
                        "KatalogNr", "SpieleNochGesperrt", "Spielart", "Verein1Stamm", "Verein2Stamm", "SpielNrAnzeige", "Spielzeit"});
    Inserter served(d, QStringLiteral("Sperren"), {"UNummer", "PlanID", "Passnummer", "SpielNr", "Datum", "Spiel"});
    // Reads the red cards with the names that a judgment stores as text. The subquery picks one
    // player list row by its lowest number, so a pass listed twice does not double the card. The
    // order by running number ties the random draws to the same cards on each build. The loop
    // reads the columns by index, 0 to 11, so a column added in the middle shifts them all.
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT B.\"PlanID\", B.\"SpielNr\", B.\"Passnummer\", B.\"VereinStamm\", B.\"VereinStaff\", "
                                            "S.\"SpielNrAnzeige\", S.\"DatumAngesetzt\", P.\"Bezeichnung\", H.\"Name\", G.\"Name\", "
                                            "IFNULL(L.\"Name\", '') || ', ' || IFNULL(L.\"Vorname\", ''), "
                                            "CASE WHEN B.\"VereinStaff\" = S.\"Verein1\" THEN H.\"Name\" ELSE G.\"Name\" END "
                                            "FROM \"Bericht\" B JOIN \"Spielplan\" S ON S.\"PlanID\" = B.\"PlanID\" AND S.\"SpielNr\" = B.\"SpielNr\" "
                                            "JOIN \"PlanID\" P ON P.\"IDNr\" = B.\"PlanID\" "
                                            "LEFT JOIN \"StVereine\" H ON H.\"PlanID\" = S.\"PlanID\" AND H.\"StaffNr\" = S.\"Verein1\" "
                                            "LEFT JOIN \"StVereine\" G ON G.\"PlanID\" = S.\"PlanID\" AND G.\"StaffNr\" = S.\"Verein2\" "
                                            "LEFT JOIN \"StSpieler\" L ON L.\"LfdNr\" = (SELECT MIN(\"LfdNr\") FROM \"StSpieler\" WHERE \"PlanID\" = B.\"PlanID\" "
                                            "AND \"VereinStaff\" = B.\"VereinStaff\" AND \"Passnummer\" = B.\"Passnummer\") "
                                            "WHERE B.\"Rot\" = 1 ORDER BY B.\"LfdNr\""));
    int n = 0;
    while (q.next()) {
        if (!rnd.chance(85))
            continue;
        const QDate played = db::dateFromDb(q.value(6));
        // The judgment follows 3 to 10 days after the match, or after a fixed day if the match has
        // no valid date. Its season comes from this date and not from the plan.
        const QDate when = (played.isValid() ? played : QDate(2026, 9, 1)).addDays(rnd.range(3, 10));
        const QString season = SeasonOfDate(when);
        const QString nr = QStringLiteral("U%1-%2").arg(when.year()).arg(++n, 5, 10, QLatin1Char('0'));
        const int kind = rnd.below(3); // 0 matches, 1 dates, 2 both
        // A ban by dates alone has no matches to serve. In the other two kinds 60 in 100 have been
        // started, with one to all of the matches served.
        const int matches = kind == 1 ? 0 : rnd.range(1, 4);
        const QDate from = kind == 0 ? QDate() : when;
        const QDate to = kind == 0 ? QDate() : when.addDays(7 * rnd.range(1, 6));
        const int done = matches > 0 && rnd.chance(60) ? rnd.range(1, matches) : 0;
        // A ban with matches is settled once all are served: 3 of 3 is settled, 1 of 3 leaves 2
        // open. This also holds for the kind with both, whose dates play no part. A ban by dates
        // alone is settled in half the cases.
        const bool settled = (matches > 0 && done == matches) || (kind == 1 && rnd.chance(50));
        const QString match = q.value(8).toString() + QStringLiteral(" - ") + q.value(9).toString();
        judgments.row({1, nr, date(when), q.value(2), q.value(3), q.value(4), q.value(0), q.value(1), date(from.isValid() ? from : db::zeroDate()),
                       date(to.isValid() ? to : db::zeroDate()), matches, 10.0 * rnd.range(1, 10), QStringLiteral("Rote Karte wegen Foulspiels"), 0,
                       settled ? 1 : 0, q.value(10), q.value(11), q.value(7), match, date(played.isValid() ? played : db::zeroDate()), 0,
                       matches - done, "V", "0", "0", q.value(5), season});
        // One row per served match, a week apart and numbered on from the match with the card.
        // Together with the open matches written above they add up to the length of the ban.
        for (int k = 1; k <= done; ++k)
            served.row({nr, q.value(0), q.value(2), q.value(5).toInt() + k, date(when.addDays(7 * k)), QStringLiteral("Spiel %1").arg(k)});
        ++out.judgments;
    }
    // Ends the reading statement before the next query and the updates run on the same connection.
    q.finish();
    // Fines against clubs of the plans.
    std::vector<std::array<QVariant, 4>> clubs; // plan, slot, master number, name
    QSqlQuery c = db::exec(d, QStringLiteral("SELECT V.\"PlanID\", V.\"StaffNr\", V.\"StammNr\", V.\"Name\", P.\"Spielzeit\" FROM \"StVereine\" V "
                                            "JOIN \"PlanID\" P ON P.\"IDNr\" = V.\"PlanID\" WHERE P.\"PlanTyp\" = 'S'"));
    // Runs parallel to clubs: index k names a club and the season of its plan, so both lists must
    // grow together.
    std::vector<QString> seasons;
    while (c.next()) {
        clubs.push_back({c.value(0), c.value(1), c.value(2), c.value(3)});
        seasons.push_back(c.value(4).toString());
    }
    c.finish();
    // The test for an empty list is needed because below(0) gives 0, which would then index a
    // vector without elements.
    for (int i = 1; i <= 300 && !clubs.empty(); ++i) {
        const size_t k = size_t(rnd.below(int(clubs.size())));
        const auto& entry = entries[size_t(rnd.below(int(entries.size())))];
        // The fine is dated 10 to 340 days after the start of the club's season; if that season
        // yields no valid start, a fixed day takes its place.
        const QDate from = SeasonDateRange(seasons[k]).first;
        const QDate when = (from.isValid() ? from : QDate(2026, 7, 1)).addDays(rnd.range(10, 340));
        judgments.row({0, QStringLiteral("O%1-%2").arg(when.year()).arg(i, 4, 10, QLatin1Char('0')), date(when), QVariant(), clubs[k][2], 0, 0, 0,
                       date(db::zeroDate().addDays(-1)), date(db::zeroDate().addDays(-1)), 0, entry.second, QStringLiteral("laut Katalog"), 0,
                       rnd.chance(70) ? 1 : 0, QVariant(), clubs[k][3], QStringLiteral("keine Staffel"), QVariant(), date(db::zeroDate()), entry.first, 0,
                       "K", "0", "0", QVariant(), SeasonOfDate(when)});
        ++out.fines;
    }
    // Copies each row's own number, which exists only after the insert, so this has to wait until
    // judgments and fines are all written.
    db::exec(d, QStringLiteral("UPDATE \"Urteile\" SET \"ULfdNr\" = \"LfdNr\""));
    // A yellow ban at every fifth yellow card of a player in a plan, four in five served in the
    // next match; a yellow-red ban for every yellow-red card, four in five served.
    db::exec(d, QStringLiteral(
                    "INSERT INTO \"GelbSperren\" (\"PlanID\", \"SpielNr\", \"Passnummer\", \"SpielerName\", \"VereinStamm\", \"VereinStaff\", \"Verein\", "
                    "\"AnzahlGelb\", \"Erledigt\", \"AusgesetztSpielNr\", \"Saison\") "
                    "SELECT B.\"PlanID\", B.\"SpielNr\", B.\"Passnummer\", IFNULL(L.\"Name\", '') || ', ' || IFNULL(L.\"Vorname\", ''), B.\"VereinStamm\", "
                    "B.\"VereinStaff\", V.\"Name\", B.n, B.\"LfdNr\" % 5 <> 0, CASE WHEN B.\"LfdNr\" % 5 <> 0 THEN B.\"SpielNr\" + 1 ELSE 0 END, B.\"Spielzeit\" "
                    "FROM (SELECT *, ROW_NUMBER() OVER (PARTITION BY \"PlanID\", \"Passnummer\" ORDER BY \"SpielNr\") AS n FROM \"Bericht\" WHERE \"Gelb\" = 1) B "
                    "LEFT JOIN \"StVereine\" V ON V.\"PlanID\" = B.\"PlanID\" AND V.\"StaffNr\" = B.\"VereinStaff\" "
                    "LEFT JOIN \"StSpieler\" L ON L.\"LfdNr\" = (SELECT MIN(\"LfdNr\") FROM \"StSpieler\" WHERE \"PlanID\" = B.\"PlanID\" "
                    "AND \"VereinStaff\" = B.\"VereinStaff\" AND \"Passnummer\" = B.\"Passnummer\") WHERE B.n % 5 = 0"));
    // The same test on LfdNr is repeated in each column, so a ban is either wholly served or
    // wholly open. Card 7 (7 % 5 = 2) is served with the next match number and a date seven days
    // on; card 10 stays open with plan 0, match 0 and, as the CASE has no ELSE, no date.
    db::exec(d, QStringLiteral(
                    "INSERT INTO \"GRSperren\" (\"PlanID\", \"SpielNr\", \"SpielNrAnzeige\", \"PassNr\", \"VereinNr\", \"Staffelname\", \"Spielzeit\", \"Spiel\", "
                    "\"Verein\", \"Datum\", \"erledigt\", \"PlanIDAusgesetzt\", \"DatumAusgesetzt\", \"SpielNrAusgesetzt\", \"SpielAusgesetzt\", \"StaffelAusgesetzt\") "
                    "SELECT B.\"PlanID\", B.\"SpielNr\", S.\"SpielNrAnzeige\", B.\"Passnummer\", B.\"VereinStamm\", P.\"Bezeichnung\", B.\"Spielzeit\", "
                    "IFNULL(H.\"Name\", '') || ' - ' || IFNULL(G.\"Name\", ''), CASE WHEN B.\"VereinStaff\" = S.\"Verein1\" THEN H.\"Name\" ELSE G.\"Name\" END, "
                    "S.\"DatumAngesetzt\", B.\"LfdNr\" % 5 <> 0, CASE WHEN B.\"LfdNr\" % 5 <> 0 THEN B.\"PlanID\" ELSE 0 END, "
                    "CASE WHEN B.\"LfdNr\" % 5 <> 0 THEN date(S.\"DatumAngesetzt\", '+7 days') END, "
                    "CASE WHEN B.\"LfdNr\" % 5 <> 0 THEN S.\"SpielNrAnzeige\" + 1 ELSE 0 END, NULL, CASE WHEN B.\"LfdNr\" % 5 <> 0 THEN P.\"Bezeichnung\" END "
                    "FROM \"Bericht\" B JOIN \"Spielplan\" S ON S.\"PlanID\" = B.\"PlanID\" AND S.\"SpielNr\" = B.\"SpielNr\" "
                    "JOIN \"PlanID\" P ON P.\"IDNr\" = B.\"PlanID\" "
                    "LEFT JOIN \"StVereine\" H ON H.\"PlanID\" = S.\"PlanID\" AND H.\"StaffNr\" = S.\"Verein1\" "
                    "LEFT JOIN \"StVereine\" G ON G.\"PlanID\" = S.\"PlanID\" AND G.\"StaffNr\" = S.\"Verein2\" WHERE B.\"GelbRot\" = 1"));
}

// The player lists of every plan, a report for both sides of every played match, the
// fair-play rows. A generator of its own, so the data of the other benchmarks stay as they are.
void writeReports(quint32 seed, const PlayersByClub& byClub, District& out)
{
    Random rnd(seed * 7919u + 17u);
    const QSqlDatabase d = db::connection(Global().DivisionDataDir);
    // The reports and bans below read DatumAngesetzt, so matches without one take their planned
    // date first.
    db::exec(d, QStringLiteral("UPDATE \"Spielplan\" SET \"DatumAngesetzt\" = \"Datum\" WHERE \"DatumAngesetzt\" IS NULL"));
    // Cancelled, abandoned and postponed matches re-dated to the Wednesday after their match
    // day (between two match days), and every seventh played result marked as verified.
    db::exec(d, QStringLiteral("UPDATE \"Spielplan\" SET \"DatumAngesetzt\" = date(\"Datum\", '+4 days') WHERE \"ToreV1\" IN (-5, -4, -3)"));
    db::exec(d, QStringLiteral("UPDATE \"Spielplan\" SET \"Geprueft\" = 1 WHERE \"ToreV1\" >= 0 AND \"SpielNr\" % 7 = 0"));
    std::map<int, std::pair<QString, int>> plans; // season, match days
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT \"IDNr\", \"Spielzeit\", \"Spieltage\", \"Vereine\" FROM \"PlanID\""));
    Inserter fair(d, QStringLiteral("Fairverein"),
                  {"PlanID", "Spieltag", "VStaff", "Gelb", "GR", "Rot", "Zeit", "Zuschauer", "NichtAntreten", "Abbruch"});
    // One row of zeros per match day and slot, so 16 clubs with 30 days give 480 rows. The query
    // has no filter on the plan type, so cups get theirs too. The plans map is filled on the way
    // and needed for the season in the player lists.
    while (q.next()) {
        plans[q.value(0).toInt()] = {q.value(1).toString(), q.value(2).toInt()};
        for (int day = 1; day <= q.value(2).toInt(); ++day)
            for (int slot = 1; slot <= q.value(3).toInt(); ++slot)
                fair.row({q.value(0), day, slot, 0, 0, 0, 0, 0, 0, 0});
    }
    q.finish();

    // Player lists: the master players of each club of each plan.
    Inserter list(d, QStringLiteral("StSpieler"),
                  {"PlanID", "Spielzeit", "Passnummer", "VereinStamm", "VereinStaff", "Name", "Vorname", "GebDat", "SpielBerPflicht"});
    // Points to the lists inside byClub instead of copying them. Elements of a std::map stay in
    // place, and the shared empty list is static, so the pointers hold as long as byClub does.
    std::map<std::pair<int, int>, const std::vector<PlayerRec>*> squads;
    static const std::vector<PlayerRec> none;
    QSqlQuery c = db::exec(d, QStringLiteral("SELECT \"PlanID\", \"StaffNr\", \"StammNr\" FROM \"StVereine\" ORDER BY \"PlanID\", \"StaffNr\""));
    while (c.next()) {
        const int plan = c.value(0).toInt(), slot = c.value(1).toInt();
        // A club to which no player was drawn is not in the map; it gets the empty list and
        // therefore no rows.
        const auto it = byClub.find(c.value(2).toString());
        const std::vector<PlayerRec>& squad = it == byClub.end() ? none : it->second;
        squads[{plan, slot}] = &squad;
        for (const PlayerRec& p : squad)
            list.row({plan, plans[plan].first, p.pass, c.value(2), slot, p.name, p.first, p.birth, p.eligible});
    }
    c.finish();

    Inserter rows(d, QStringLiteral("Bericht"),
                  {"BerichtLfdNr", "PlanID", "SpielNr", "Passnummer", "VereinStamm", "VereinStaff", "Spielzeit", "Rueckennummer",
                   "Eingesetzt", "Eingewechselt", "Ausgewechselt", "SpielFuehrer", "Gelb", "GelbRot", "Rot", "Zeit", "Tore", "PassFehlt",
                   "BildFehlt", "PassAnforderung", "Spielberechtigt", "HeimAusw", "Gesperrt", "NichtGemeldet", "Eigentore"});
    Inserter requests(d, QStringLiteral("Anforderung"), {"Passnummer", "VereinStaff", "Datum", "Frist", "Bild", "Pass", "Erledigt", "PlanID", "SpielNr"});
    // Takes the matches with a score and those with the value -7 on either side, in a fixed order
    // so that the draws fall on the same matches. The loop adds the side (0 or 1) to the column
    // index: 2 for the slot, 4 for the master number, 6 for the goals.
    QSqlQuery m = db::exec(d, QStringLiteral("SELECT \"PlanID\", \"SpielNr\", \"Verein1\", \"Verein2\", \"Verein1Stamm\", \"Verein2Stamm\", "
                                            "\"ToreV1\", \"ToreV2\", \"DatumAngesetzt\" FROM \"Spielplan\" "
                                            "WHERE \"ToreV1\" >= 0 OR \"ToreV1\" = -7 OR \"ToreV2\" = -7 ORDER BY \"PlanID\", \"SpielNr\""));
    while (m.next()) {
        const int plan = m.value(0).toInt(), spielNr = m.value(1).toInt();
        const QDate when = db::dateFromDb(m.value(8));
        for (int side = 0; side < 2; ++side) {
            const int slot = m.value(2 + side).toInt();
            const auto sq = squads.find({plan, slot});
            // A side without a squad gets no report rows and uses up no draws.
            if (sq == squads.end() || sq->second->empty())
                continue;
            const std::vector<PlayerRec>& squad = *sq->second;
            // Eleven starters and up to three substitutes; a smaller squad simply sends everyone.
            const int used = std::min(14, int(squad.size()));
            // Result codes below zero are no goals, so they count as 0 here.
            const int goals = std::max(0, m.value(6 + side).toInt());
            std::vector<int> scored(size_t(used), 0);
            for (int g = 0; g < goals; ++g)
                ++scored[size_t(1 + rnd.below(std::max(1, std::min(11, used) - 1)))];
            // Any squad member can be first, and the rest follow in list order around the end.
            // With 20 players and first = 15, positions 1 to 5 take players 15 to 19 and position
            // 6 takes player 0. As used is at most the squad size, nobody appears twice.
            const int first = rnd.below(int(squad.size())); // the squad rotates from match to match
            for (int pos = 1; pos <= used; ++pos) {
                const PlayerRec& p = squad[size_t((first + pos - 1) % int(squad.size()))];
                const bool sub = pos > 11;
                const bool passMissing = rnd.chance(2);
                // Decides which other cards are possible: a yellow-red card needs a yellow one (4
                // in 100 of them), a straight red card needs there to be none (1 in 100). The
                // number of draws per player is still the same, as each case makes exactly one of
                // the two.
                const bool yellow = rnd.chance(15);
                rows.row({pos, plan, spielNr, p.pass, m.value(4 + side), slot, plans[plan].first, pos <= 11 ? pos : 11 + rnd.range(1, 9) + pos,
                          1, sub ? 1 : 0, pos >= 9 && pos <= 11 ? 1 : 0, pos == 1 ? 1 : 0, yellow ? 1 : 0, yellow && rnd.chance(4) ? 1 : 0,
                          !yellow && rnd.chance(1) ? 1 : 0, rnd.chance(3) ? 1 : 0, scored[size_t(pos - 1)], passMissing ? 1 : 0, 0, 0, 1,
                          side == 0 ? "H" : "A", 0, 0, 0});
                ++out.reportRows;
                // A missing pass leads to a request with five days to answer it, and half of them
                // are already settled.
                if (passMissing) {
                    const QDate at = when.isValid() ? when : QDate(2026, 9, 1);
                    requests.row({p.pass, slot, date(at), date(at.addDays(5)), 0, 1, rnd.chance(50) ? 1 : 0, plan, spielNr});
                }
            }
        }
    }
    m.finish();
    // Has to come last, because the judgments and bans are derived from the cards and the player
    // lists just written.
    writeJudgments(seed, out);
}

// The wizard's store of a cup of `teams` participants (the district's clubs in order, a second
// lap as second teams), then round 1 paired through the planning (slots 1-2, 3-4, ...; the last
// slots have byes) with dates, and every third match of it with a pitch of its home club and a
// referee.
int writeBigCup(const std::vector<Club>& clubs, const QString& season, int teams)
{
    create::CupSaveInput in;
    in.header.name = teams == 999 ? QStringLiteral("Kreispokal der Herren") : QStringLiteral("Pokal der %1").arg(teams);
    in.header.season = season;
    // Padded to four digits, so a cup of 499 teams gets "0499" and one of 1,998 gets "1998".
    in.header.code = teams == 999 ? QStringLiteral("0999") : QStringLiteral("%1").arg(teams % 10000, 4, 10, QLatin1Char('0'));
    in.header.matchLength = 90;
    in.rounds = create::StandardCupLayout(teams);
    for (int k = 0; k < teams; ++k) {
        // Starts again at the first club when the list is used up. With 1,200 clubs, participant
        // 1200 is club 0 again under the same number; its name is cut to 27 characters so that "
        // II" still fits into 30. The list must not be empty.
        const Club& c = clubs[size_t(k) % clubs.size()];
        in.participants.push_back({c.nr, k < int(clubs.size()) ? c.name.left(30) : c.name.left(27) + QStringLiteral(" II"), QStringLiteral("0")});
    }
    for (int r = 0; r < int(in.rounds.size()); ++r)
        in.dates.push_back({in.rounds[size_t(r)].name, QDate(2026, 8, 8).addDays(14 * r), QStringLiteral("15:00")});
    const int plan = create::StoreCup(in);
    {
        // The inner block gives back the caller's context as soon as round 1 is paired; the
        // updates below name the plan themselves.
        CupContext context(plan, teams);
        planCupRounds(plan, teams, int(in.rounds.size()), 1);
    }
    const QSqlDatabase d = db::connection(Global().DivisionDataDir);
    const QSqlDatabase m = db::connection(Global().MasterDataDir);
    // Keeps the first pitch of a club in the order of pitch numbers and ignores later ones.
    QHash<QString, QString> pitchOf;
    QSqlQuery p = db::exec(m, QStringLiteral("SELECT \"PlVerein\", \"PlNummer\" FROM \"Platz\" ORDER BY \"PlNummer\""));
    while (p.next())
        if (!pitchOf.contains(p.value(0).toString()))
            pitchOf.insert(p.value(0).toString(), p.value(1).toString());
    p.finish();
    db::Transaction tx(d);
    // Round 1 holds the matches 1 to firstMatches. Match nr is played at home by participant 2 *
    // nr - 2, counted from 0: match 3 belongs to index 4, which has a pitch, while match 6 belongs
    // to index 10, which has none and gets "0". The referee number stays within 900001 to 900400
    // through nr % 400.
    const int firstMatches = in.rounds.front().matches;
    for (int nr = 1; nr <= firstMatches; ++nr) {
        const bool extra = nr % 3 == 0;
        db::exec(d, QStringLiteral("UPDATE \"Spielplan\" SET \"PlatzNr\" = ?, \"SchiriNr\" = ? WHERE \"PlanID\" = ? AND \"SpielNr\" = ?"),
                 {extra ? pitchOf.value(in.participants[size_t(2 * nr - 2)].nr, QStringLiteral("0")) : QStringLiteral("0"),
                  extra ? QString::number(900001 + nr % 400) : QStringLiteral("0"), plan, nr});
    }
    tx.commit();
    return plan;
}

// The district's clubs in the order the master data were written.
std::vector<Club> storedClubs()
{
    // Reads back the 1,200 clubs that writeMaster stores at scale 1. The numbers are text, so they
    // are cast for the range and the order. The active flag is not read and is set to true for
    // all, which is enough for writeBigCup.
    std::vector<Club> clubs;
    QSqlQuery q = db::exec(db::connection(Global().MasterDataDir),
                           QStringLiteral("SELECT \"VNr\", \"VereinName\" FROM \"Vereine\" WHERE CAST(\"VNr\" AS INTEGER) BETWEEN 10001 AND 11200 "
                                          "ORDER BY CAST(\"VNr\" AS INTEGER)"));
    while (q.next())
        clubs.push_back({q.value(0).toString(), q.value(1).toString(), true});
    return clubs;
}

} // namespace

// The referee side of the district: a scheduled date on every match, fixed assistants for a
// quarter of the referees, assistants on a third of the matches, 1,300 absences in the newest
// season, 200 club and 100 division exclusions.
void writeRefereeDetails(quint32 seed, const District& out)
{
    // Has its own generator, so these rows can change without moving the rest of the district. It
    // runs after the cups are written, so their matches get dates and assistants too.
    Random rnd(seed + 54);
    const QVariantList none;
    const QSqlDatabase d = db::connection(Global().DivisionDataDir);
    {
        db::Transaction tx(d);
        db::exec(d, QStringLiteral("UPDATE \"Spielplan\" SET \"DatumAngesetzt\" = \"Datum\" WHERE \"DatumAngesetzt\" IS NULL"), none);
        // The assistants are computed from the match number and stay within the 400 referees:
        // match 3 gets 900001 + 21 = 900022 and 900001 + 39 = 900040.
        db::exec(d, QStringLiteral("UPDATE \"Spielplan\" SET \"Linie1\" = CAST(900001 + (\"SpielNr\" * 7) % 400 AS TEXT), "
                                   "\"Linie2\" = CAST(900001 + (\"SpielNr\" * 13) % 400 AS TEXT) WHERE \"SpielNr\" % 3 = 0"),
                 none);
        // The exclusions further down build the same text, "K" and the plan number, to refer to a
        // division, so both places must agree.
        db::exec(d, QStringLiteral("UPDATE \"PlanID\" SET \"Kennung\" = 'K' || \"IDNr\" WHERE \"Kennung\" IS NULL"), none);
        tx.commit();
    }
    const QSqlDatabase m = db::connection(Global().MasterDataDir);
    db::Transaction tx(m);
    // Each fourth referee, beginning with 900001, gets the next two numbers as fixed assistants:
    // 900002 and 900003 for the first.
    db::exec(m, QStringLiteral("UPDATE \"Schiri\" SET \"Linie1\" = CAST(900001 + (CAST(\"SRNummer\" AS INTEGER) - 900001 + 1) % 400 AS TEXT), "
                               "\"Linie2\" = CAST(900001 + (CAST(\"SRNummer\" AS INTEGER) - 900001 + 2) % 400 AS TEXT) "
                               "WHERE CAST(\"SRNummer\" AS INTEGER) % 4 = 1"),
             none);
    const auto referee = [&] { return QString::number(900001 + rnd.below(400)); };
    // The year comes from the first four characters of the season, so "2026/2027" starts on 1 July
    // 2026. The season must have been set by writeSeason before.
    const QDate seasonStart(out.season.left(4).toInt(), 7, 1);
    Inserter absences(m, QStringLiteral("SR_Ausfall"), {"SRNummer", "DatumVon", "DatumBis", "Grund"});
    for (int i = 0; i < 1300; ++i) {
        // An absence begins on any day of the season year and ends 0 to 20 days later; with 0 both
        // dates are the same day.
        const QDate from = seasonStart.addDays(rnd.below(365));
        absences.row({referee(), date(from), date(from.addDays(rnd.below(21))), u("Urlaub")});
    }
    // Sorted, so that a drawn index means the same club on every build.
    QSqlQuery clubs = db::exec(m, QStringLiteral("SELECT \"VNr\" FROM \"Vereine\" WHERE \"VNr\" <> '0' ORDER BY \"VNr\""), none);
    QStringList clubNos;
    while (clubs.next())
        clubNos << clubs.value(0).toString();
    Inserter clubExclusions(m, QStringLiteral("SR_Verein"), {"SRNummer", "Verein"});
    for (int i = 0; i < 200 && !clubNos.isEmpty(); ++i)
        clubExclusions.row({referee(), clubNos[rnd.below(int(clubNos.size()))]});
    Inserter divisionExclusions(m, QStringLiteral("SR_Staffel"), {"SRNummer", "Spielzeit", "Kennung", "Staffelname"});
    for (int i = 0; i < 100 && !out.divisions.empty(); ++i) {
        const int plan = out.divisions[size_t(rnd.below(int(out.divisions.size())))];
        divisionExclusions.row({referee(), out.season, QStringLiteral("K%1").arg(plan), QString()});
    }
    tx.commit();
}

// Fills the folder that the global context points at; the workspace must have been set up there
// before. Scale and seasons below 1 count as 1. The returned record holds the totals and plan
// numbers that benchmarks ask for.
District BuildDistrict(const DistrictOptions& options)
{
    Random rnd(options.seed);
    District out;
    PlayersByClub byClub;
    const int scale = std::max(1, options.scale);
    const std::vector<Club> clubs = writeMaster(rnd, scale, out, byClub);

    const QSqlDatabase d = db::connection(Global().DivisionDataDir);
    db::Transaction tx(d);
    MatchWriter matches(d);
    const int seasons = std::max(1, options.seasons);
    const int newestYear = 2026;
    // From the oldest season to the newest: s = 0 comes last and is the one that sets the season,
    // the division list and the cup in the result.
    for (int s = seasons - 1; s >= 0; --s)
        writeSeason(rnd, clubs, newestYear - s, s == 0, scale, out, matches);
    // The stored standings of every plan, as the engine computes them.
    const QVariantList none;
    // Only league plans have standings here. Their numbers are collected first and the query is
    // finished, so no reading statement is open while CalcStandings works on the same database.
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT \"IDNr\", \"Spieltage\" FROM \"PlanID\" WHERE \"PlanTyp\" = 'S' ORDER BY \"IDNr\""), none);
    std::vector<std::pair<int, int>> plans;
    while (q.next())
        plans.push_back({q.value(0).toInt(), q.value(1).toInt()});
    q.finish();
    for (const auto& [plan, days] : plans)
        CalcStandings(plan, 1, days);
    if (options.reports)
        writeReports(options.seed, byClub, out);
    // Ends the transaction over the seasons before writeBigCup and writeRefereeDetails open their
    // own on the same connection.
    tx.commit();
    if (options.bigCup)
        out.bigCup = writeBigCup(clubs, out.season.isEmpty() ? QStringLiteral("2026/2027") : out.season, 999);
    // Needs the season and the divisions from the result, so it can't run before the seasons are
    // written.
    writeRefereeDetails(options.seed, out);
    // Stored as the program stores its rows: every field the repairs fill has its value.
    const QSqlDatabase m = db::connection(Global().MasterDataDir);
    // The fields are completed only now, when the writers above have made all their inserts; a row
    // added later would be left out.
    db::Transaction whole(m);
    for (const char* table : {"Vereine", "Schiri", "Spieler", "Adressen", "Platz", "Vereine2"})
        CompleteNewRows(m, QString::fromLatin1(table), 0);
    whole.commit();
    db::Transaction wholeDivision(d);
    for (const char* table : {"PlanID", "Spielplan", "Urteile", "StSpieler", "Bericht", "Fairverein", "Anforderung"})
        CompleteNewRows(d, QString::fromLatin1(table), 0);
    wholeDivision.commit();
    return out;
}

// Calling SharedReportDistrict first also points the context at that district, so the connection
// opened next is the right one. Returns 0 if there are no divisions.
int LargestReportDivision()
{
    const District& d = SharedReportDistrict();
    const QSqlDatabase div = db::connection(Global().DivisionDataDir);
    int best = 0;
    qint64 most = -1;
    for (int id : d.divisions) {
        // The factor of a million lets the match count decide and the report rows only break a
        // tie, as long as a division has fewer than a million of them: 306 matches with 7,000 rows
        // give 306,007,000. With equal values the earlier division is kept.
        const qint64 n = db::scalar(div,
                                    QStringLiteral("SELECT (SELECT COUNT(*) FROM \"Spielplan\" WHERE \"PlanID\" = ?) * 1000000 + "
                                                   "(SELECT COUNT(*) FROM \"Bericht\" WHERE \"PlanID\" = ?)"),
                                    {id, id})
                             .toLongLong();
        if (n > most) {
            most = n;
            best = id;
        }
    }
    return best;
}

// Writes one file per club from the master data of the current context and reports how many there
// are and which holds the most players. Players are read in one pass sorted by club, so a club is
// complete when the next number appears.
RegistrationFolder WriteRegistrationFiles(const QString& folder)
{
    using namespace vnx::registration;
    QDir().mkpath(folder);
    const QSqlDatabase master = db::connection(Global().MasterDataDir);
    QHash<QString, QString> names;
    QSqlQuery c = db::exec(master, QStringLiteral("SELECT \"VNr\", \"VereinName\" FROM \"Vereine\""));
    while (c.next())
        names.insert(c.value(0).toString(), c.value(1).toString());
    QSqlQuery q = db::exec(master, QStringLiteral("SELECT ") + masterPlayerColumns()
                                       + QStringLiteral(" FROM \"Spieler\" ORDER BY \"Verein\", \"Name\" COLLATE DE, \"Vorname\""));
    RegistrationFolder out;
    RegistrationFileData data;
    QString club;
    // Writes the club collected so far. It does nothing before the first club, when the number is
    // still empty, and for the same reason players without a club number get no file.
    auto flush = [&] {
        if (club.isEmpty() || data.players.empty())
            return;
        const QString name = club + QStringLiteral(".SML");
        writeRegistrationFileTo(QDir(folder).filePath(name), data);
        ++out.files;
        if (int(data.players.size()) > out.largestPlayers) {
            out.largestPlayers = int(data.players.size());
            out.largest = name;
        }
    };
    while (q.next()) {
        // Column 23 is the club in the list that masterPlayerColumns returns, so this index
        // depends on the order of that list.
        const QString verein = q.value(23).toString();
        if (verein != club) {
            // The old club has to be written before its number and data are replaced, since flush
            // works on these same variables.
            flush();
            club = verein;
            data = RegistrationFileData{};
            data.kind = 1;
            data.columns = kFullColumns;
            data.numbered = false;
            const QString text = names.value(club) + QStringLiteral("  (") + club + QLatin1Char(')');
            data.header = QStringList{text, club, QString(), QString(), QString(), QStringLiteral("Vera Vereinswart"),
                                      QStringLiteral("Sportplatzweg 1"), QStringLiteral("12345 Musterort"), QString(), QString(),
                                      QString(), QString(), QStringLiteral("meldung@example.org"), QString(), QString(),
                                      QStringLiteral("Meldung aller Spieler")};
        }
        data.players.push_back(PlayerFromQuery(q));
    }
    // The loop writes a club only when another one follows, so without this call the last club
    // would have no file.
    flush();
    return out;
}


namespace {

// Points the context at the district's program folder, building it there on first use.
const District& shared(std::unique_ptr<QTemporaryDir>& dir, std::optional<District>& district, const DistrictOptions& options)
{
    // Builds only once per pair of dir and district, which the callers keep in static storage; the
    // options therefore count only on the first call. The context must point at the new folder and
    // the workspace must exist before BuildDistrict runs, as it takes its database folders from
    // there.
    if (!district) {
        dir = std::make_unique<QTemporaryDir>();
        Global() = GlobalContext{};
        Global().setProgramDir(dir->path());
        InitWorkspace();
        district = BuildDistrict(options);
    }
    // A known user: the master-data window starts on the clubs, not on the user's own data.
    Global().OwnName = QStringLiteral("Staffelleiter");
    // Another benchmark may have pointed the context elsewhere.
    if (Global().ProgramDir != QDir::cleanPath(QDir(dir->path()).absolutePath()) + QLatin1Char('/')) {
        // The data are already there, so only the context is turned back to this folder and the
        // workspace set up again.
        Global() = GlobalContext{};
        Global().setProgramDir(dir->path());
        InitWorkspace();
    }
    return *district;
}

// One folder per kind and scale.
const District& sharedOfScale(int scale, bool reports)
{
    struct Folder {
        std::unique_ptr<QTemporaryDir> dir;
        std::optional<District> district;
    };
    // Static, so each folder lives until the program ends. References into a std::map stay valid
    // when others are added, so a district handed out earlier is not moved by a later one.
    static std::map<std::pair<int, bool>, Folder> folders;
    Folder& f = folders[{scale, reports}];
    DistrictOptions o;
    o.scale = scale;
    o.reports = reports;
    return shared(f.dir, f.district, o);
}

} // namespace

const District& SharedDistrict(int scale)
{
    return sharedOfScale(scale, false);
}

const District& SharedReportDistrict(int scale)
{
    return sharedOfScale(scale, true);
}

const District& SharedDoubleDistrict()
{
    // Has its own folder because the map in sharedOfScale knows only scale and reports; under that
    // key a district with two seasons could not be told from one with the default number.
    static std::unique_ptr<QTemporaryDir> dir;
    static std::optional<District> district;
    DistrictOptions o;
    o.scale = 2;
    o.seasons = 2;
    return shared(dir, district, o);
}

const District& SharedSeasonsDistrict(int seasons)
{
    struct Folder {
        std::unique_ptr<QTemporaryDir> dir;
        std::optional<District> district;
    };
    static std::map<int, Folder> folders;
    // The first call for a count of seasons creates an empty entry, which shared then fills. These
    // districts all include reports.
    Folder& f = folders[seasons];
    DistrictOptions o;
    o.reports = true;
    o.seasons = seasons;
    return shared(f.dir, f.district, o);
}

const District& SharedCupDistrict()
{
    static std::unique_ptr<QTemporaryDir> dir;
    static std::optional<District> district;
    DistrictOptions o;
    o.bigCup = true;
    return shared(dir, district, o);
}

int LoadSharedCup(int teams)
{
    // This call may turn the context back to the cup district, so it must come before the check of
    // the current plan and before another cup is stored.
    const District& d = SharedCupDistrict();
    static std::map<int, int> others;
    int plan = d.bigCup;
    if (teams != 999) {
        // Sizes other than 999 are stored into the same district the first time they are asked for
        // and remembered by their number of teams. They come after BuildDistrict has finished, so
        // they do not get the assistants and dates of writeRefereeDetails.
        auto it = others.find(teams);
        if (it == others.end())
            it = others.emplace(teams, writeBigCup(storedClubs(), d.season, teams)).first;
        plan = it->second;
    }
    // A plan that is already current is not loaded again, which keeps repeated calls cheap.
    if (Global().CurrentPlanID != plan)
        LoadPlan(plan);
    return plan;
}

} // namespace vnx::bench
