/*
 * Finds players who seem to be entered more than once and merges two pass numbers into one. A list
 * of criteria yields both the sort columns for loading and a number code for comparing. The
 * comparison looks only at neighbouring rows, so rows must be loaded with the sort columns of the
 * same criteria that produced the code. Marked rows can be written to a scratch table for
 * printing. Merging is a separate step that passes its database changes as a callback to
 * RenumberKey.
 */
#include "masterdata/PlayerCheck.h"

#include "core/Global.h"
#include "masterdata/Renumbering.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"
#include "platform/db/Values.h"

#include <QSqlQuery>
#include <array>

namespace vnx {

namespace {

// The fixed list: column, caption, digit of the code.
struct KnownCriterion {
    // This name goes into the ORDER BY text, so the fixed list also decides which columns may
    // reach the SQL.
    const char* column;
    const char* caption;
    int digit;
};
const std::array<KnownCriterion, 3> kKnown{{
    {"Name", "Nachname", 1},
    {"Vorname", "Vorname", 2},
    {"GebDat", "Geburtsdatum", 3},
}};

// Compares exactly, including case, and returns null for a column outside the list. The pointer
// refers to a static array and stays valid.
const KnownCriterion* known(const QString& column)
{
    for (const KnownCriterion& k : kKnown)
        if (column == QLatin1String(k.column))
            return &k;
    return nullptr;
}

// A missing date becomes an empty text, so two players without a birth date count as equal in that
// criterion.
QString dateText(const QVariant& v)
{
    if (db::isNoDate(v))
        return {};
    return db::dateFromDb(v).toString(QStringLiteral("dd.MM.yyyy"));
}

QVariant textOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

} // namespace

// Name and first name are on at the start, which gives the code 120.
std::vector<CheckCriterion> startCriteria()
{
    return {{"Name", "Nachname", true}, {"Vorname", "Vorname", true}, {"GebDat", "Geburtsdatum", false}};
}

// The order of the list is the sort priority, so moving a criterion up changes which rows become
// neighbours.
QStringList checkSortColumns(const std::vector<CheckCriterion>& c)
{
    QStringList out;
    for (const CheckCriterion& x : c)
        if (x.on && known(x.column))
            out << x.column;
    return out;
}

QString checkSortLabel(const std::vector<CheckCriterion>& c)
{
    QStringList out;
    for (const CheckCriterion& x : c)
        if (x.on && known(x.column))
            out << x.caption;
    return out.join(QStringLiteral(", "));
}

// Appends the digit of each active criterion in list order and fills up with zeros to three
// places. First name and then birth date give 2, 23 and finally 230; with nothing active the code
// is 0.
int checkCode(const std::vector<CheckCriterion>& c)
{
    int code = 0;
    int n = 0;
    for (const CheckCriterion& x : c)
        if (const KnownCriterion* k = known(x.column); x.on && k) {
            code = code * 10 + k->digit;
            ++n;
        }
    if (n == 0)
        return 0;
    while (n++ < 3)
        code *= 10;
    return code;
}

std::vector<CheckRow> loadCheckRows(const QStringList& sortColumns)
{
    QStringList order;
    for (const QString& c : sortColumns) {
        if (!known(c))
            continue; // a name never comes from outside the fixed list
        const QString f = QStringLiteral("D.") + db::quoteIdent(c);
        // Each column is sorted twice, by the DE collation and then by its plain value. Texts that
        // the collation may rank as equal are thus split by exact spelling, and identical ones end
        // up side by side, as markEqualRows needs.
        order << f + QStringLiteral(" COLLATE DE") << f;
    }
    // Gives equal rows a fixed order, and is the only sort key when no criterion is active.
    order << QStringLiteral("D.\"Passnummer\"");
    const QString sql = QStringLiteral(
                            "SELECT DISTINCT D.\"Passnummer\", D.\"Name\", D.\"Vorname\", D.\"GebDat\", D.\"SpielBerPflicht\", "
                            "D1.\"VNr\", D1.\"VereinName\" FROM \"Spieler\" D, \"Vereine\" D1 WHERE (D1.\"VNr\" = D.\"Verein\") "
                            "ORDER BY ")
        + order.join(QStringLiteral(", "));
    QSqlQuery q = db::exec(db::connection(Global().MasterDataDir), sql);
    std::vector<CheckRow> rows;
    while (q.next()) {
        CheckRow r;
        r.pass = q.value(0).toString();
        r.name = q.value(1).toString();
        r.firstName = q.value(2).toString();
        r.birth = dateText(q.value(3));
        r.eligibility = dateText(q.value(4));
        r.clubNo = q.value(5).toString();
        r.clubName = q.value(6).toString();
        rows.push_back(std::move(r));
    }
    return rows;
}

int markEqualRows(std::vector<CheckRow>& rows, int code)
{
    // These are the orderings of one, two or three different digits, padded with zeros: 3 + 6 + 6
    // = 15. Another code, such as 0 or 110, switches no criterion on.
    static const std::array<int, 15> codes{100, 120, 123, 130, 132, 200, 210, 213, 230, 231, 300, 310, 312, 320, 321};
    bool byName = false, byFirst = false, byBirth = false;
    if (std::find(codes.begin(), codes.end(), code) != codes.end()) {
        // Reads the digits from the right; a padding zero matches none of them. 230 yields 0, 3
        // and 2, so birth date and first name are compared.
        for (int c = code; c > 0; c /= 10) {
            byName |= c % 10 == 1;
            byFirst |= c % 10 == 2;
            byBirth |= c % 10 == 3;
        }
    }
    // Cleared before the early return, so a code without criteria also removes the marks of an
    // earlier run.
    for (CheckRow& r : rows)
        r.marked = r.redPass = false;
    if (!byName && !byFirst && !byBirth)
        return 0;
    // Starting at 1 makes an empty or one-row list pass without a comparison. Three equal rows are
    // all marked through the pairs 1-2 and 2-3.
    for (size_t i = 1; i < rows.size(); ++i) {
        CheckRow& a = rows[i - 1];
        CheckRow& b = rows[i];
        if ((byName && a.name != b.name) || (byFirst && a.firstName != b.firstName) || (byBirth && a.birth != b.birth))
            continue;
        a.marked = b.marked = true;
        // Works per pair and is never taken back: for the passes 11, 11, 12 in one group, the
        // second and third rows turn red and the first does not.
        if (a.pass != b.pass)
            a.redPass = b.redPass = true;
    }
    int n = 0;
    for (const CheckRow& r : rows)
        n += r.marked;
    return n;
}

// The dates are text fields of ten characters because the rows already hold them formatted as
// dd.MM.yyyy.
const db::TableDef& CheckListScratchDef()
{
    using db::FieldType;
    static const db::TableDef def{"Temp",
                                  {
                                      {"PassNr", FieldType::Alpha, 12},
                                      {"Name", FieldType::Alpha, 50},
                                      {"GebDat", FieldType::Alpha, 10},
                                      {"SpBer", FieldType::Alpha, 10},
                                      {"VNr", FieldType::Alpha, 10},
                                      {"Verein", FieldType::Alpha, 30},
                                  },
                                  "",
                                  {}};
    return def;
}

void FillCheckListScratch(const std::vector<CheckRow>& rows)
{
    std::vector<QVariantList> out;
    for (const CheckRow& r : rows) {
        if (!r.marked)
            continue;
        const QString name = r.firstName.isEmpty() ? r.name : r.name + QStringLiteral(", ") + r.firstName;
        out.push_back({r.pass, name, r.birth, r.eligibility, r.clubNo, r.clubName});
    }
    db::fillScratchTable(Global().TempFilesDir, CheckListScratchDef(), out);
}

MergeResult MergePlayers(const MergeInput& in)
{
    const QString right = in.rightPass.trimmed();
    const QString wrong = in.wrongPass.trimmed();
    if (right.isEmpty() || wrong.isEmpty())
        return MergeResult::EmptyNumber;
    // Equal numbers are a valid input: they mean that several records share one pass number and
    // are to be reduced to one.
    const bool same = right.compare(wrong, Qt::CaseInsensitive) == 0;
    // The callback can only answer true or false, so this variable carries the reason for stopping
    // out to the return value.
    bool missing = false;
    const auto store = [&] {
        const QSqlDatabase db = db::connection(Global().MasterDataDir);
        // Checked before the callback's first write, so a missing target record ends it with
        // nothing changed by it.
        if (db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM \"Spieler\" WHERE \"Passnummer\" = ? COLLATE NOCASE"), {right})
                .toInt()
            == 0) {
            missing = true;
            return false;
        }
        // Keeps the record with the lowest LfdNr: of 7, 8 and 12 only 7 remains, and the update
        // below then reaches just that one.
        if (same)
            db::exec(db,
                     QStringLiteral("DELETE FROM \"Spieler\" WHERE \"Passnummer\" = ? COLLATE NOCASE AND \"LfdNr\" <> "
                                    "(SELECT MIN(\"LfdNr\") FROM \"Spieler\" WHERE \"Passnummer\" = ? COLLATE NOCASE)"),
                     {right, right});
        // Texts are cut to 30 and 20 characters, and empty texts or an invalid birth date are
        // stored as NULL.
        db::exec(db,
                 QStringLiteral("UPDATE \"Spieler\" SET \"Name\" = ?, \"Vorname\" = ?, \"Verein\" = ?, \"GebDat\" = ? "
                                "WHERE \"Passnummer\" = ? COLLATE NOCASE"),
                 {textOrNull(in.name.trimmed().left(30)), textOrNull(in.firstName.trimmed().left(20)),
                  textOrNull(in.clubNo), in.birth.isValid() ? QVariant(db::dateToDb(in.birth)) : QVariant(), right});
        // The division lists take the master's dates; an empty master date leaves their copies.
        QSqlQuery m = db::exec(db,
                               QStringLiteral("SELECT \"SpielBerPflicht\", \"SpielBerFreund\", \"SpBerEnde\" FROM \"Spieler\" "
                                              "WHERE \"Passnummer\" = ? COLLATE NOCASE ORDER BY \"LfdNr\" LIMIT 1"),
                               {right});
        if (m.next()) {
            const QStringList fields{"SpielBerPflicht", "SpielBerFreund", "SpBerEnde"};
            const QString stSpieler = MasterAndDivisionUnit::divisionTable(QStringLiteral("StSpieler"));
            for (int i = 0; i < fields.size(); ++i) {
                if (db::isNoDate(m.value(i)))
                    continue;
                // Matches both numbers, so the entries get the dates whether they carry the right
                // or the wrong pass number at this point.
                db::exec(db,
                         QStringLiteral("UPDATE %1 SET %2 = ? WHERE \"Passnummer\" = ? COLLATE NOCASE OR \"Passnummer\" = ? "
                                        "COLLATE NOCASE")
                             .arg(stSpieler, db::quoteIdent(fields[i])),
                         {m.value(i), right, wrong});
            }
        }
        // With equal numbers this would delete the record that was just kept, hence the condition.
        if (!same)
            db::exec(db, QStringLiteral("DELETE FROM \"Spieler\" WHERE \"Passnummer\" = ? COLLATE NOCASE"), {wrong});
        return true;
    };
    if (!RenumberKey(KeyKind::Pass, wrong, right, store))
        return missing ? MergeResult::RightMissing : MergeResult::Done;
    return MergeResult::Done;
}

} // namespace vnx
