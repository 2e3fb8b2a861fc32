/*
 * Builds tables of players against match dates that show who was used when, either for one plan or
 * for several plans at once. Both builders read the players first, then the dates, size the cells,
 * and then place each use through two lookups, date to column and pass number to rows. A cell's
 * colour carries meaning: it tells plan, card or double use, and the print derives its card
 * letters from it. The age functions work on birth years alone and are independent of the matrix.
 * CountClubs and ClubsInAllPlans find the clubs that several plans have in common.
 */
#include "registration/AppearanceOverview.h"

#include "core/Global.h"
#include "masterdata/DivisionPlayers.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"
#include "platform/db/Values.h"
#include "results/ResultsSql.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <map>

namespace vnx::registration {

namespace {

using db::FieldType;

// The directory is read at each call, so a change of division takes effect with the next query.
QSqlDatabase division()
{
    return db::connection(Global().DivisionDataDir);
}

QString playerName(const QString& name, const QString& first)
{
    return first.isEmpty() ? name : name + QStringLiteral(", ") + first;
}

// The date columns by full date (matches of the same day and month in other years stay apart).
std::map<QDate, std::size_t> dateIndex(const std::vector<QDate>& dates)
{
    std::map<QDate, std::size_t> index;
    // emplace leaves an existing key alone, so a date occurring twice would lead to its first
    // column.
    for (std::size_t i = 0; i < dates.size(); ++i)
        index.emplace(dates[i], i);
    return index;
}

std::vector<QDate> readDates(QSqlQuery& q)
{
    std::vector<QDate> dates;
    while (q.next()) {
        // The date has to be the query's first column. Values without a real date are dropped
        // here, so they never become a column.
        const QDate d = db::dateFromDb(q.value(0));
        if (!db::isNoDate(d))
            dates.push_back(d);
    }
    return dates;
}

// One pass number can lead to several rows, because the player queries are distinct over name and
// birth date too. The stored indices hold only as long as no player is erased.
QHash<QString, std::vector<std::size_t>> rowsByPass(const AppearanceMatrix& m)
{
    QHash<QString, std::vector<std::size_t>> rows;
    for (std::size_t i = 0; i < m.players.size(); ++i)
        rows[m.players[i].pass].push_back(i);
    return rows;
}

// Without a card the cell keeps its colour, so the caller has to set the plan colour before this
// call, not after it.
void applyCards(MatrixCell& c, bool yellow, bool red, bool yellowRed)
{
    // Tested in this order: yellow-red wins over red, red over yellow.
    if (yellow)
        c.colour = yellowCard();
    if (red)
        c.colour = redCard();
    if (yellowRed)
        c.colour = yellowRedCard();
}

// Cells are addressed as [player][date]. Call this once both lists are complete: it discards
// earlier contents, and a player or date added later would have no cell.
void sizeCells(AppearanceMatrix& m)
{
    m.cells.assign(m.players.size(), std::vector<MatrixCell>(m.dates.size()));
}

const db::TableDef& printDef()
{
    // OverviewPrint fills its rows in exactly this column order. The 50 characters of "Spieler"
    // are 49 for the padded name and one for the age flag.
    static const db::TableDef def{"Temp",
                                  {{"Spieler", FieldType::Alpha, 50},
                                   {"Passnummer", FieldType::Alpha, 12},
                                   {"DatText", FieldType::Date, 0},
                                   {"Auswert", FieldType::Alpha, 10},
                                   {"Karte", FieldType::Alpha, 10}},
                                  "",
                                  {}};
    return def;
}

} // namespace

void RepairEmptyAgeClasses()
{
    // 0 lies outside the classes 1 to 8, so the age functions treat such a plan as having no age
    // class.
    db::exec(division(), QStringLiteral("UPDATE \"PlanID\" SET \"Altersstufe\" = 0 WHERE \"Altersstufe\" IS NULL"));
}

void StoreAgeClass(int planId, int ageClass)
{
    db::exec(division(), QStringLiteral("UPDATE \"PlanID\" SET \"Altersstufe\" = ? WHERE \"IDNr\" = ?"), {ageClass, planId});
}

const QStringList& overviewAgeClassNames()
{
    // The position is the stored age class number; the empty entry at 0 stands for no class and
    // keeps 1 to 8 in step.
    static const QStringList names{QString(),          QStringLiteral("Senioren"),     QStringLiteral("A - Junioren"),
                                   QStringLiteral("B - Junioren"), QStringLiteral("C - Junioren"), QStringLiteral("D - Junioren"),
                                   QStringLiteral("E - Junioren"), QStringLiteral("F - Junioren"), QStringLiteral("G - Junioren")};
    return names;
}

OverviewAgeWindow OverviewAgeWindowOf(int ageClass, const QString& season)
{
    // For season "2024/25" the year is 2024. Class 1 gets only the reference 2006. Class 2 has n =
    // 18 and thus the birth years 2006 to 2007, class 3 has n = 16 and 2008 to 2009, and so on in
    // steps of two years down to class 8 with n = 6 and 2018 to 2019.
    OverviewAgeWindow w;
    if (season.isEmpty() || ageClass < 1 || ageClass > 8)
        return w;
    // The season has to begin with a four-digit year; text that is no number gives 0.
    const int y = season.left(4).toInt();
    w.ageClass = ageClass;
    w.reference = y - 18;
    if (ageClass >= 2) {
        const int n = 18 - 2 * (ageClass - 2);
        w.lowest = y - n;
        w.highest = y - n + 1;
    }
    return w;
}

bool OutsideAgeClass(const OverviewAgeWindow& w, const QDate& birth)
{
    // A player without a birth date is not reported as outside, since nothing can be decided.
    if (w.ageClass < 1 || db::isNoDate(birth))
        return false;
    // Class 1 has only an upper limit: with reference 2006, birth year 2006 or later is outside
    // and 2005 is inside.
    if (w.ageClass == 1)
        return birth.year() >= w.reference;
    // Both ends belong to the window: with 2008 to 2009, the years 2007 and 2010 are outside.
    return birth.year() < w.lowest || birth.year() > w.highest;
}

QColor planColour(int number)
{
    // The numbers are the 1-based positions of the chosen plans, at most four in PlanSelection;
    // other numbers fall back to white.
    switch (number) {
    case 1: return QColor(0, 255, 0);
    case 2: return QColor(0, 255, 255);
    case 3: return QColor(255, 0, 255);
    case 4: return QColor(192, 192, 192);
    default: return QColor(Qt::white);
    }
}
// OverviewPrint recognises a card by comparing the cell's colour with these three. None of them
// may therefore equal a plan colour or the double-use colour, or the print would show cards that
// were not given.
QColor yellowCard() { return QColor(255, 255, 0); }
QColor redCard() { return QColor(255, 0, 0); }
QColor yellowRedCard() { return db::colorFromNumber(33023); }
QColor doubleUseColour() { return QColor(0, 0, 255); }

std::vector<int> ClubSlots(int chosenSlot)
{
    const RegistrationListState& s = registrationState();
    // Slots count from 1, so index 0 is refused like a number past the end.
    if (chosenSlot < 1 || chosenSlot >= int(s.RegistrationClubs.size()))
        return {};
    // Collects each slot with the chosen club's number, the chosen one included, in ascending
    // order. If slots 1 and 3 share a number, choosing 3 gives {1, 3}. OnePlanMatrix relies on the
    // order when it colours the second team.
    const QString stammNr = s.RegistrationClubs[std::size_t(chosenSlot)].stammNr;
    std::vector<int> teams;
    for (int slot = 1; slot < int(s.RegistrationClubs.size()); ++slot)
        if (s.RegistrationClubs[std::size_t(slot)].stammNr == stammNr)
            teams.push_back(slot);
    return teams;
}

// With joint set, players are chosen by the club's own number and cells list the slot numbers they
// played for; otherwise players are chosen by team slot and a cell only gets "*". Dates and uses
// are limited to the given slots in both cases.
AppearanceMatrix OnePlanMatrix(int planId, const std::vector<int>& teams, bool joint, const QString& stammNr)
{
    AppearanceMatrix m;
    if (teams.empty())
        return m;
    const QSqlDatabase d = division();
    const QString slotList = SqlPlaceholders(teams.size());
    // Players: every list row of the club that a report row of the plan names.
    QSqlQuery p = db::exec(d,
                           QStringLiteral("SELECT DISTINCT D.\"VereinStamm\", D.\"Name\", D.\"Vorname\", D.\"GebDat\", D.\"Passnummer\" "
                                          "FROM \"StSpieler\" D WHERE D.\"PlanID\" = ? AND ") +
                               (joint ? QStringLiteral("D.\"VereinStamm\" = ? ") : QStringLiteral("D.\"VereinStaff\" IN (") + slotList + QStringLiteral(") ")) +
                               QStringLiteral("AND EXISTS (SELECT 1 FROM \"Bericht\" D1 WHERE D1.\"PlanID\" = D.\"PlanID\" "
                                              "AND D1.\"Passnummer\" = D.\"Passnummer\") "
                                              "ORDER BY D.\"Name\" COLLATE DE, D.\"Vorname\" COLLATE DE, D.\"Passnummer\""),
                           joint ? QVariantList{planId, stammNr} : QVariantList{planId} + SqlBinds(teams));
    while (p.next())
        m.players.push_back({p.value(4).toString(), playerName(p.value(1).toString(), p.value(2).toString()), db::dateFromDb(p.value(3)), false});
    if (m.players.empty())
        return m;
    // The slot list appears twice in the text, so the slots are bound twice, after the plan
    // number.
    QSqlQuery dq = db::exec(d,
                            QStringLiteral("SELECT DISTINCT \"DatumAngesetzt\" FROM \"Spielplan\" WHERE \"PlanID\" = ? AND (\"Verein1\" IN (") +
                                slotList + QStringLiteral(") OR \"Verein2\" IN (") + slotList +
                                QStringLiteral(")) AND \"DatumAngesetzt\" IS NOT NULL ORDER BY \"DatumAngesetzt\""),
                            QVariantList{planId} + SqlBinds(teams) + SqlBinds(teams));
    m.dates = readDates(dq);
    sizeCells(m);
    const std::map<QDate, std::size_t> dates = dateIndex(m.dates);
    const QHash<QString, std::vector<std::size_t>> rowsOf = rowsByPass(m);

    QSqlQuery a = db::exec(d,
                           QStringLiteral("SELECT DISTINCT B.\"VereinStamm\", B.\"VereinStaff\", B.\"Passnummer\", COALESCE(B.\"Gelb\", 0), "
                                          "COALESCE(B.\"Rot\", 0), COALESCE(B.\"GelbRot\", 0), S.\"DatumAngesetzt\" FROM \"Bericht\" B "
                                          "JOIN \"Spielplan\" S ON S.\"PlanID\" = B.\"PlanID\" AND S.\"SpielNr\" = B.\"SpielNr\" "
                                          "WHERE B.\"PlanID\" = ? AND B.\"Eingesetzt\" = 1 AND B.\"VereinStaff\" IN (") +
                               slotList +
                               QStringLiteral(") AND S.\"DatumAngesetzt\" IS NOT NULL ORDER BY S.\"DatumAngesetzt\", B.\"VereinStaff\", "
                                              "B.\"Passnummer\""),
                           QVariantList{planId} + SqlBinds(teams));
    while (a.next()) {
        const auto col = dates.find(db::dateFromDb(a.value(6)));
        const auto rows = rowsOf.constFind(a.value(2).toString());
        // A use is skipped if its date has no column or its pass number is not among the players
        // read above.
        if (col == dates.end() || rows == rowsOf.constEnd())
            continue;
        const int slot = a.value(1).toInt();
        for (std::size_t r : *rows) {
            MatrixCell& c = m.cells[r][col->second];
            // Only the second team gets its own colour: with teams {3, 7, 9}, slot 7 takes colour
            // 2 while 3 and 9 take colour 1. This has to precede applyCards, which overwrites it
            // for a card.
            c.colour = teams.size() > 1 && slot == teams[1] ? planColour(2) : planColour(1);
            applyCards(c, a.value(3).toInt() != 0, a.value(4).toInt() != 0, a.value(5).toInt() != 0);
            if (joint) {
                // A filled cell means a further use on the same day. Slot 2 followed by slot 5
                // gives "2,5" in white on the double-use colour, which also replaces a card
                // colour, and marks the whole matrix.
                if (!c.text.isEmpty()) {
                    c.text += QLatin1Char(',') + QString::number(slot);
                    c.colour = doubleUseColour();
                    c.whiteText = true;
                    m.doubleUse = true;
                } else {
                    c.text = QString::number(slot);
                }
            } else if (c.text.isEmpty()) {
                c.text = QStringLiteral("*");
            }
        }
    }
    // Rows without any appearance leave the matrix.
    for (std::size_t r = m.players.size(); r-- > 0;) {
        // Running from the last row to the first keeps the indices still to be visited valid after
        // an erase. Players and cells are erased in pairs, since they belong together by index
        // alone. Dates stay, even if their column is now empty.
        const bool used = std::any_of(m.cells[r].begin(), m.cells[r].end(), [](const MatrixCell& c) { return !c.text.isEmpty(); });
        if (!used) {
            m.players.erase(m.players.begin() + std::ptrdiff_t(r));
            m.cells.erase(m.cells.begin() + std::ptrdiff_t(r));
        }
    }
    return m;
}

// Returns false only when a fifth plan is refused; adding and removing both return true. Ids and
// names are parallel lists. Removing an entry moves the later ones up, and as SeveralPlansMatrix
// numbers plans by position, their number and colour change with it.
bool PlanSelection::toggle(int planId, const QString& name)
{
    const auto it = std::find(m_ids.begin(), m_ids.end(), planId);
    if (it != m_ids.end()) {
        // The name goes first, because its position is computed from the iterator, which the erase
        // below invalidates.
        m_names.removeAt(int(it - m_ids.begin()));
        m_ids.erase(it);
        return true;
    }
    if (m_ids.size() >= 4)
        return false;
    m_ids.push_back(planId);
    m_names << name;
    return true;
}

bool PlanSelection::contains(int planId) const
{
    return std::find(m_ids.begin(), m_ids.end(), planId) != m_ids.end();
}

void PlanSelection::clear()
{
    m_ids.clear();
    m_names.clear();
}

// Counts in how many plans each club takes part, with a joint team replaced by its member clubs.
// If club A plays in the first plan, and the second holds A and a joint team of A and B, the
// result is A with 2 and B with 1. Clubs keep the order in which they were first met, and the name
// found then.
std::vector<CountedClub> CountClubs(const std::vector<int>& plans)
{
    std::vector<CountedClub> clubs;
    if (plans.empty())
        return clubs;
    QHash<QString, std::size_t> index;
    QHash<QString, std::vector<masterdata::JointMember>> members; // joint team number -> member clubs
    for (int plan : plans) {
        QSqlQuery q = db::exec(division(),
                               QStringLiteral("SELECT \"StammNr\", \"Name\", COALESCE(\"SpielGem\", 0) FROM \"StVereine\" "
                                              "WHERE \"PlanID\" = ? ORDER BY \"StaffNr\""),
                               {plan});
        QSet<QString> counted; // a club counts once per plan
        auto count = [&](const QString& key, const QString& name) {
            if (counted.contains(key))
                return;
            counted.insert(key);
            const auto it = index.constFind(key);
            if (it != index.constEnd()) {
                ++clubs[*it].plans;
                return;
            }
            // The size before the push is the index the new club will have, so the order of these
            // two lines matters.
            index.insert(key, clubs.size());
            clubs.push_back({key, name, 1});
        };
        while (q.next()) {
            const QString nr = q.value(0).toString();
            if (q.value(2).toInt() != 0) {
                // The members are kept across all plans, so each joint team is looked up once,
                // even if it turns out to have no members.
                if (!members.contains(nr))
                    members.insert(nr, masterdata::JointTeamMembers(nr));
                for (const masterdata::JointMember& j : members.value(nr))
                    count(j.stammNr, j.name);
            } else {
                count(nr, q.value(1).toString());
            }
        }
    }
    return clubs;
}

std::vector<CountedClub> ClubsInAllPlans(const std::vector<int>& plans)
{
    std::vector<CountedClub> all;
    // A club gains at most one per plan, so a count equal to the number of plans means that it
    // occurs in each of them.
    for (const CountedClub& c : CountClubs(plans))
        if (c.plans >= int(plans.size()))
            all.push_back(c);
    return all;
}

// Unlike OnePlanMatrix this keeps players without any marked use as rows. The order of plans gives
// the numbers shown in the cells, and names has to follow the same order.
AppearanceMatrix SeveralPlansMatrix(const std::vector<int>& plans, const QStringList& names, const QString& stammNr)
{
    AppearanceMatrix m;
    if (plans.empty())
        return m;
    const QSqlDatabase d = division();
    const QString planList = SqlPlaceholders(plans.size());
    const QVariantList planBinds = SqlBinds(plans);
    QSqlQuery p = db::exec(d,
                           // The club's report passes drive, each list row found by the index on plan and
                           // pass (a case-blind index: the exact comparison follows it). Driven from the
                           // list, every list row scanned the plan's report rows.
                           QStringLiteral("SELECT DISTINCT D1.\"Name\", D1.\"Vorname\", D.\"Passnummer\", D1.\"GebDat\" FROM "
                                          "(SELECT DISTINCT \"PlanID\", \"Passnummer\" FROM \"Bericht\" WHERE \"PlanID\" IN (") +
                               planList +
                               QStringLiteral(") AND \"VereinStamm\" = ?) D JOIN \"StSpieler\" D1 ON D1.\"PlanID\" = D.\"PlanID\" "
                                              "AND D1.\"Passnummer\" = D.\"Passnummer\" COLLATE NOCASE AND D1.\"Passnummer\" = D.\"Passnummer\" "
                                              "ORDER BY D1.\"Name\" COLLATE DE, D1.\"Vorname\" COLLATE DE, D.\"Passnummer\""),
                           planBinds + QVariantList{stammNr});
    while (p.next())
        m.players.push_back({p.value(2).toString(), playerName(p.value(0).toString(), p.value(1).toString()), db::dateFromDb(p.value(3)), false});
    // Returning here also guarantees that the list of pass numbers for the master data query below
    // is not empty.
    if (m.players.empty())
        return m;
    // A plan contributes dates only if the club also has a report row in it. The club number is
    // bound three times, for the two sides of the match and for that check.
    QSqlQuery dq = db::exec(d,
                            QStringLiteral("SELECT DISTINCT S.\"DatumAngesetzt\" FROM \"Spielplan\" S WHERE S.\"PlanID\" IN (") + planList +
                                QStringLiteral(") AND (S.\"Verein1Stamm\" = ? OR S.\"Verein2Stamm\" = ?) AND S.\"DatumAngesetzt\" IS NOT NULL "
                                               "AND EXISTS (SELECT 1 FROM \"Bericht\" B WHERE B.\"PlanID\" = S.\"PlanID\" AND B.\"VereinStamm\" = ?) "
                                               "ORDER BY S.\"DatumAngesetzt\""),
                            planBinds + QVariantList{stammNr, stammNr, stammNr});
    m.dates = readDates(dq);
    sizeCells(m);
    const std::map<QDate, std::size_t> dates = dateIndex(m.dates);
    const QHash<QString, std::vector<std::size_t>> rowsOf = rowsByPass(m);
    // Gives each plan its 1-based position, so plans {40, 12} become 40 -> 1 and 12 -> 2. Colours
    // and hints below are chosen by this number, not by the plan's id.
    QHash<int, int> numberOf;
    for (std::size_t i = 0; i < plans.size(); ++i)
        numberOf.insert(plans[i], int(i) + 1);

    // Every use of the listed players in these plans (the master data must know the pass number).
    QSqlQuery a = db::exec(d,
                           QStringLiteral("SELECT DISTINCT B.\"PlanID\", B.\"Passnummer\", COALESCE(B.\"Gelb\", 0), COALESCE(B.\"Rot\", 0), "
                                          "COALESCE(B.\"GelbRot\", 0), S.\"DatumAngesetzt\" FROM \"Bericht\" B "
                                          "JOIN \"Spielplan\" S ON S.\"PlanID\" = B.\"PlanID\" AND S.\"SpielNr\" = B.\"SpielNr\" "
                                          "WHERE B.\"PlanID\" IN (") +
                               planList +
                               QStringLiteral(") AND B.\"Eingesetzt\" = 1 AND S.\"DatumAngesetzt\" IS NOT NULL AND B.\"Passnummer\" IN "
                                              "(SELECT \"Passnummer\" FROM \"Bericht\" WHERE \"PlanID\" IN (") +
                               planList + QStringLiteral(") AND \"VereinStamm\" = ?)"),
                           planBinds + planBinds + QVariantList{stammNr});
    // One appearance as read from the query. The query restricts the pass numbers to the club's
    // reports but not the appearances, so a use for another club within these plans is included.
    struct Use {
        int number;
        QString pass;
        bool yellow, red, yellowRed;
        QDate date;
    };
    std::vector<Use> uses;
    while (a.next())
        uses.push_back({numberOf.value(a.value(0).toInt()), a.value(1).toString(), a.value(2).toInt() != 0, a.value(3).toInt() != 0,
                        a.value(4).toInt() != 0, db::dateFromDb(a.value(5))});
    // Date first, then plan number: the first use met fills the cell with its colour and hint, and
    // later ones append their numbers in ascending order. The sort is done here because the
    // numbers exist only in numberOf, not in the database.
    std::stable_sort(uses.begin(), uses.end(), [](const Use& x, const Use& y) {
        return std::tie(x.date, x.number, x.pass) < std::tie(y.date, y.number, y.pass);
    });
    QSet<QString> known;
    {
        QStringList passes;
        for (const MatrixPlayer& pl : m.players)
            passes << pl.pass;
        QSqlQuery k = db::exec(db::connection(Global().MasterDataDir),
                               QStringLiteral("SELECT DISTINCT \"Passnummer\" FROM \"Spieler\" WHERE \"Passnummer\" IN (") +
                                   SqlPlaceholders(std::size_t(passes.size())) + QStringLiteral(")"),
                               SqlBinds(passes));
        while (k.next())
            known.insert(k.value(0).toString());
    }
    for (const Use& u : uses) {
        const auto col = dates.find(u.date);
        const auto rows = rowsOf.constFind(u.pass);
        // Uses whose pass number the master data does not hold are left out, although the player
        // keeps a row.
        if (col == dates.end() || rows == rowsOf.constEnd() || !known.contains(u.pass))
            continue;
        for (std::size_t r : *rows) {
            MatrixCell& c = m.cells[r][col->second];
            // Plan 1 alone gives "1" in its colour, or a card's, with the plan's name as hint. If
            // plan 3 follows on the same day, the text becomes "1,3", the double-use colour
            // replaces the earlier one, and the hint is rebuilt from the text, so a third use is
            // listed there too. The player's name is then marked as well.
            if (c.text.isEmpty()) {
                c.text = QString::number(u.number);
                c.colour = planColour(u.number);
                c.hint = names.value(u.number - 1);
                applyCards(c, u.yellow, u.red, u.yellowRed);
            } else {
                c.text += QLatin1Char(',') + QString::number(u.number);
                c.colour = doubleUseColour();
                c.whiteText = true;
                c.hint = QStringLiteral("Der Spieler wurde an diesem Tag in verschiedenen Mannschaften eingesetzt !!! (") + c.text +
                         QLatin1Char(')');
                m.players[r].yellowName = true;
                m.doubleUse = true;
            }
        }
    }
    return m;
}

QString AgeRemark(int ageClass)
{
    // The check also protects the index into the names, which end at 8. Class 3 yields a sentence
    // with "B - JUNIOREN".
    if (ageClass < 1 || ageClass > 8)
        return {};
    return QStringLiteral("rot gekennzeichnete Spieler gehören nicht der Altersklasse ") + overviewAgeClassNames()[ageClass].toUpper() +
           QStringLiteral(" an.");
}

// Writes one scratch row per date and player, empty cells included: 3 dates and 2 players give 6
// rows, date by date. outsideAge has to follow the order of m.players.
report::ReportRequest OverviewPrint(const AppearanceMatrix& m, const std::vector<bool>& outsideAge, const OverviewPrintHeader& h)
{
    std::vector<QVariantList> rows;
    for (std::size_t c = 0; c < m.dates.size(); ++c) {
        for (std::size_t r = 0; r < m.players.size(); ++r) {
            const MatrixCell& cell = m.cells[r][c];
            QString card;
            // The letter comes from the colour, so a double use prints without one, even if a card
            // was given that day.
            if (cell.colour == yellowCard())
                card = QStringLiteral("G");
            else if (cell.colour == redCard())
                card = QStringLiteral("R");
            else if (cell.colour == yellowRedCard())
                card = QStringLiteral("GR");
            // A list shorter than the players is allowed; those without an entry count as inside
            // the age class.
            const bool red = r < outsideAge.size() && outsideAge[r];
            // Padding and cutting to 49 characters puts the flag at position 50 whatever the
            // name's length. A name of 11 characters gets 38 blanks and then "1" or "0".
            rows.push_back({m.players[r].name.leftJustified(49, QLatin1Char(' '), true) + (red ? QStringLiteral("1") : QStringLiteral("0")),
                            m.players[r].pass, m.dates[c], cell.text, card});
        }
    }
    db::fillScratchTable(Global().TempFilesDir, printDef(), rows);
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_UebEinsatz.RPT")), QStringLiteral("Übersicht Spielereinsätze"));
    r.main.setTable(0, Global().TempFilesDir, QStringLiteral("Temp"));
    r.main.setFormula(QStringLiteral("Verein"), QString(h.club).replace(QLatin1Char('"'), QLatin1Char('\'')));
    // value(i) yields an empty text past the end, so all four formulas are set even when fewer
    // plans were chosen.
    for (int i = 0; i < 4; ++i)
        r.main.setFormula(QStringLiteral("Staffel%1").arg(i + 1), h.legend.value(i));
    r.main.setFormula(QStringLiteral("Bemerk"), h.remark);
    r.main.setFormula(QStringLiteral("Saison"), QStringLiteral("Spielzeit : ") + h.season);
    // The name without its age flag, the flag as a red name, the card letters as cell colours.
    r.compute(QStringLiteral("Name"), [](const report::RowValues& v) { 
        // Undoes the packing of the name: the last character is the flag, the blanks before it are
        // padding. The empty case is separate because chopped(1) requires at least one character.
        const QString s = v[QStringLiteral("Spieler")].toString();
        return s.isEmpty() ? s : s.chopped(1).trimmed();
    });
    // A digit at the end of the name itself cannot be mistaken for the flag, since the flag is
    // appended after it.
    r.compute(QStringLiteral("Rot"), [](const report::RowValues& v) { return v[QStringLiteral("Spieler")].toString().endsWith(QLatin1Char('1')); });
    r.compute(QStringLiteral("KarteG"), [](const report::RowValues& v) { return v[QStringLiteral("Karte")].toString() == QLatin1String("G"); });
    r.compute(QStringLiteral("KarteR"), [](const report::RowValues& v) { return v[QStringLiteral("Karte")].toString() == QLatin1String("R"); });
    r.compute(QStringLiteral("KarteGR"), [](const report::RowValues& v) { return v[QStringLiteral("Karte")].toString() == QLatin1String("GR"); });
    return r;
}

} // namespace vnx::registration
