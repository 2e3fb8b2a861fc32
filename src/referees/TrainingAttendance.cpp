/*
 * Keeps the monthly training attendance of referees per season in SRSchulung on divisionDb(),
 * while the referees, clubs and districts come from masterDb(). RefreshTraining brings the
 * season's rows in line with the selected referees and returns them for display;
 * StoreTrainingMonth then changes single months and needs the row to exist already. The cleanup
 * functions first list training rows whose referee is gone and then delete the chosen numbers
 * under the same season condition. The remaining functions supply selection lists, the mapping
 * between grid columns and months, and the print request.
 */
#include "referees/TrainingAttendance.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace vnx::referees {

namespace {

QVariant textOrNull(const QString& s)
{
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

// Both an empty key and "0" stand for no restriction.
bool everything(const QString& key)
{
    return key.isEmpty() || key == QLatin1String("0");
}

// The query must deliver the display text in column 0 and the key in column 1.
std::vector<KeyedItem> keyedItems(const QSqlDatabase& d, const QString& sql, const QVariantList& binds = {})
{
    std::vector<KeyedItem> out;
    QSqlQuery q = db::exec(d, sql, binds);
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

// The training rows of a season are found by (number, season); a blank season is stored as NULL.
const QString kSeasonIs = QStringLiteral("COALESCE(\"Spielzeit\",'') = ?");

} // namespace

QStringList TrainingSeasons()
{
    QStringList out;
    // The seasons are those that have plans, not those with training rows; TrainingRowSeasons
    // lists the latter. Blank seasons are left out.
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT DISTINCT \"Spielzeit\" FROM \"PlanID\" WHERE COALESCE(\"Spielzeit\",'') <> '' "
                                                        "ORDER BY \"Spielzeit\" DESC"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

std::vector<KeyedItem> DistrictsWithReferees()
{
    // Only districts that appear as SRKreis of at least one referee are offered. ORDER BY 1 refers
    // to the name as selected.
    return keyedItems(masterDb(), QStringLiteral("SELECT DISTINCT COALESCE(k.\"Name\",''), k.\"Nummer\" FROM \"Kreise\" k "
                                                 "WHERE k.\"Nummer\" IN (SELECT \"SRKreis\" FROM \"Schiri\") ORDER BY 1 COLLATE DE, 2"));
}

std::vector<KeyedItem> ClubsOfDistrict(const QString& districtKey)
{
    if (everything(districtKey))
        return keyedItems(masterDb(), QStringLiteral("SELECT DISTINCT COALESCE(\"VereinName\",''), \"VNr\" FROM \"Vereine\" ORDER BY 1 COLLATE DE, 2"));
    return keyedItems(masterDb(),
                      QStringLiteral("SELECT DISTINCT COALESCE(\"VereinName\",''), \"VNr\" FROM \"Vereine\" WHERE \"VKreis\" = ? ORDER BY 1 COLLATE DE, 2"),
                      {districtKey});
}

int MonthOfColumn(int c)
{
    if (c < 3 || c > 14)
        return 0;
    // The season runs from July to June: columns 3 to 8 are months 7 to 12 and columns 9 to 14 are
    // months 1 to 6. Column 3 gives 3 + 4 = 7, column 9 gives 9 - 8 = 1.
    return c <= 8 ? c + 4 : c - 8;
}

int ColumnOfMonth(int m)
{
    if (m < 1 || m > 12)
        return -1;
    // The inverse of MonthOfColumn, so both must change together: month 12 gives column 8 and
    // month 1 gives column 9.
    return m >= 7 ? m - 4 : m + 8;
}

QColor QuarterShade(int column)
{
    // Integer division groups three columns into a quarter: 3 to 5 give 1 and are white, 6 to 8
    // give 2 and are tinted. This fits because the first month stands in column 3.
    return (column / 3) % 2 == 1 ? QColor(Qt::white) : QColor(0xFF, 0xFF, 0xE1);
}

QColor AttendedColour()
{
    return QColor(0x00, 0xFF, 0x00);
}

QString TrainingSearchKey(const QString& text)
{
    // Lowering comes first so that capital umlauts are covered by the three replacements too:
    // "Müller" becomes "muller".
    QString k = text.toLower();
    k.replace(QChar(0xE4), QLatin1Char('a')).replace(QChar(0xF6), QLatin1Char('o')).replace(QChar(0xFC), QLatin1Char('u'));
    return k;
}

int FindTrainingRow(const std::vector<TrainingRow>& rows, const QString& typed)
{
    const QString key = TrainingSearchKey(typed);
    // Finds the first row whose key is not below the typed text, so a prefix is enough and a
    // missing name lands on its successor. With the keys "abel" and "muller", typing "Mü" gives
    // "mu" and row 1. Text beyond all keys gives -1.
    for (size_t i = 0; i < rows.size(); ++i)
        if (QString::compare(rows[i].searchKey, key, Qt::CaseSensitive) >= 0)
            return int(i);
    return -1;
}

// Reads the selected referees, then the season's stored rows, and finally updates or inserts one
// row per referee. The names, districts and clubs in SRSchulung are thereby refreshed from Schiri,
// while attendance and remarks are kept.
std::vector<TrainingRow> RefreshTraining(const TrainingSelection& sel)
{
    struct Master {
        QString number, name, district, club;
    };
    std::vector<Master> referees;
    {
        QString where = QStringLiteral("1 = 1");
        QVariantList binds;
        // A chosen club outweighs the district, which is then not checked at all.
        if (!everything(sel.club)) {
            where += QStringLiteral(" AND \"SRVerein\" = ?");
            binds << sel.club;
        } else if (!everything(sel.district)) {
            where += QStringLiteral(" AND \"SRKreis\" = ?");
            binds << sel.district;
        }
        if (sel.activeOnly)
            where += QStringLiteral(" AND \"SRAktiv\" = 1");
        QSqlQuery q = db::exec(masterDb(),
                               QStringLiteral("SELECT COALESCE(\"SRNummer\",''), COALESCE(\"SRName\",''), COALESCE(\"SRVorname\",''), "
                                              "COALESCE(\"SRKreis\",''), COALESCE(\"SRVerein\",'') FROM \"Schiri\" WHERE %1 "
                                              "ORDER BY \"SRName\" COLLATE DE, \"SRVorname\" COLLATE DE, \"SRLfdNr\"")
                                   .arg(where),
                               binds);
        while (q.next())
            referees.push_back({q.value(0).toString(), q.value(1).toString() + QStringLiteral(", ") + q.value(2).toString(),
                                q.value(3).toString(), q.value(4).toString()});
    }

    const QSqlDatabase d = divisionDb();
    // The season's rows once, by number without regard to case (the index compares so); the
    // first row of a number wins.
    struct Stored {
        qint64 rowId = 0;
        // Thirteen entries let the month 1 to 12 be the index; entry 0 stays unused.
        std::array<bool, 13> attended{};
        std::array<QString, 13> texts;
    };
    QHash<QString, Stored> stored;
    {
        QString cols;
        // All twelve Teil columns come before the Txt columns. After rowid and number at 0 and 1,
        // Teil1 stands at 2 and Txt1 at 14, which gives the offsets 1 + m and 13 + m used below.
        for (int m = 1; m <= 12; ++m)
            cols += QStringLiteral(", COALESCE(\"Teil%1\",0)").arg(m);
        for (int m = 1; m <= 12; ++m)
            cols += QStringLiteral(", COALESCE(\"Txt%1\",'')").arg(m);
        QSqlQuery q = db::exec(d, QStringLiteral("SELECT rowid, COALESCE(\"SRNummer\",'')%1 FROM \"SRSchulung\" WHERE %2 ORDER BY rowid").arg(cols, kSeasonIs),
                               {sel.season});
        while (q.next()) {
            const QString key = q.value(1).toString().toLower();
            if (stored.contains(key))
                continue;
            Stored s;
            s.rowId = q.value(0).toLongLong();
            for (int m = 1; m <= 12; ++m) {
                s.attended[size_t(m)] = q.value(1 + m).toInt() == 1;
                s.texts[size_t(m)] = q.value(13 + m).toString();
            }
            stored.insert(key, s);
        }
    }

    std::vector<TrainingRow> rows;
    rows.reserve(referees.size());
    // One transaction spans all the referees, so a failure partway does not leave the season half
    // refreshed; it also spares a commit per row.
    db::Transaction tx(d);
    QSqlQuery update(d), insert(d);
    update.prepare(QStringLiteral("UPDATE \"SRSchulung\" SET \"Spielzeit\" = ?, \"SRName\" = ?, \"SRNummer\" = ?, \"SRKreis\" = ?, \"SRVerein\" = ? "
                                  "WHERE rowid = ?"));
    // The month flags of a new row are written as 0 explicitly, while its texts are not named in
    // the insert.
    QString teile, zeros;
    for (int m = 1; m <= 12; ++m) {
        teile += QStringLiteral(", \"Teil%1\"").arg(m);
        zeros += QStringLiteral(", 0");
    }
    insert.prepare(QStringLiteral("INSERT INTO \"SRSchulung\" (\"Spielzeit\", \"SRName\", \"SRNummer\", \"SRKreis\", \"SRVerein\"%1) "
                                  "VALUES (?, ?, ?, ?, ?%2)")
                       .arg(teile, zeros));
    for (const Master& m : referees) {
        const auto it = stored.find(m.number.toLower());
        QSqlQuery& q = it == stored.end() ? insert : update;
        // Both statements start with the same five columns in the same order, so positions 0 to 4
        // serve either one. Only the update has a sixth placeholder, the rowid.
        q.bindValue(0, textOrNull(sel.season.left(9)));
        q.bindValue(1, textOrNull(m.name.left(50)));
        q.bindValue(2, textOrNull(m.number));
        q.bindValue(3, textOrNull(m.district));
        q.bindValue(4, textOrNull(m.club));
        if (it != stored.end())
            q.bindValue(5, it->rowId);
        // The prepared statements are run directly and not through db::exec, so an error has to be
        // turned into a DbError here. Throwing leaves the function before the commit.
        if (!q.exec())
            throw db::DbError(db::statementErrorText(db::databaseFile(Global().DivisionDataDir), 0, q.lastError().text(), q.lastQuery()));
        TrainingRow r;
        r.number = m.number;
        r.name = m.name;
        r.searchKey = TrainingSearchKey(m.name);
        // A stored row hands its attendance and texts to the result; for a newly inserted referee
        // both keep their empty defaults.
        if (it != stored.end()) {
            r.attended = it->attended;
            r.texts = it->texts;
        } else {
            // A second row of the same number within this refresh updates the one just appended.
            Stored s;
            s.rowId = q.lastInsertId().toLongLong();
            stored.insert(m.number.toLower(), s);
        }
        rows.push_back(std::move(r));
    }
    tx.commit();
    return rows;
}

bool StoreTrainingMonth(const QString& refereeNo, const QString& season, int month, bool attended, const QString& text)
{
    // The month becomes part of a column name in the statement below, so only 1 to 12 may pass.
    if (month < 1 || month > 12)
        return false;
    const QSqlDatabase d = divisionDb();
    // Ignores case and takes the lowest rowid, which is also the row RefreshTraining keeps for the
    // number. Nothing is inserted here: without a row the result is false.
    const QVariant rowId = db::scalar(d,
                                      QStringLiteral("SELECT rowid FROM \"SRSchulung\" WHERE \"SRNummer\" = ? COLLATE NOCASE AND %1 "
                                                     "ORDER BY rowid LIMIT 1")
                                          .arg(kSeasonIs),
                                      {refereeNo, season});
    if (!rowId.isValid() || rowId.isNull())
        return false;
    // Both uses of %1 take the same month, so month 3 writes Teil3 and Txt3 together.
    db::exec(d, QStringLiteral("UPDATE \"SRSchulung\" SET \"Teil%1\" = ?, \"Txt%1\" = ? WHERE rowid = ?").arg(month),
             {attended ? 1 : 0, textOrNull(text.left(30)), rowId});
    return true;
}

QStringList TrainingRowSeasons()
{
    QStringList out;
    // Rows without a season appear as an empty entry, which cleanupSeasonCondition understands as
    // a choice of its own.
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT DISTINCT COALESCE(\"Spielzeit\",'') FROM \"SRSchulung\" ORDER BY 1 DESC"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

namespace {

// The condition on the season of a cleanup choice, with its binds.
QString cleanupSeasonCondition(const CleanupChoice& c, QVariantList& binds)
{
    // The choice "all" wins over any season given with it. This case and the blank season add no
    // bind.
    if (c.all)
        return QStringLiteral("1 = 1");
    if (c.season.trimmed().isEmpty())
        return QStringLiteral("TRIM(COALESCE(\"Spielzeit\",'')) = ''");
    // The season is appended to binds, so the condition must stand after the caller's own
    // placeholders and may occur only once per statement.
    binds << c.season;
    return QStringLiteral("\"Spielzeit\" = ?");
}

} // namespace

CleanupList CleanupCandidates(const CleanupChoice& choice)
{
    CleanupList out;
    QVariantList binds;
    const QString cond = cleanupSeasonCondition(choice, binds);
    const QSqlDatabase d = divisionDb();
    // SRSchulung and Schiri lie in different databases; attaching the master data as m lets one
    // statement compare them.
    db::attach(d, Global().MasterDataDir, QStringLiteral("m"));
    try {
        // Tells a season without any training rows apart from one in which no referee is missing,
        // since both leave the list empty.
        out.anyTraining = db::scalar(d, QStringLiteral("SELECT EXISTS (SELECT 1 FROM \"SRSchulung\" WHERE %1)").arg(cond), binds).toInt() == 1;
        // A training row without a number equals no referee, so NOT EXISTS lists it too, with an
        // empty key.
        out.missing = keyedItems(d,
                                 QStringLiteral("SELECT DISTINCT COALESCE(t.\"SRName\",''), COALESCE(t.\"SRNummer\",'') FROM \"SRSchulung\" t "
                                                "WHERE %1 AND NOT EXISTS (SELECT 1 FROM m.\"Schiri\" s WHERE s.\"SRNummer\" = t.\"SRNummer\" COLLATE NOCASE) "
                                                "ORDER BY 1 COLLATE DE, 2")
                                     .arg(cond),
                                 binds);
    } catch (...) {
        // The alias has to be released on the error path as well; otherwise it would stay taken on
        // this connection and the next attach as m would fail.
        db::detach(d, QStringLiteral("m"));
        throw;
    }
    db::detach(d, QStringLiteral("m"));
    return out;
}

int DeleteTrainingRows(const QStringList& refereeNos, const CleanupChoice& choice)
{
    const QSqlDatabase d = divisionDb();
    int deleted = 0;
    db::Transaction tx(d);
    for (const QString& no : refereeNos) {
        // The list is built anew for each number because cleanupSeasonCondition may append the
        // season to it; the number must come first.
        QVariantList binds{no};
        const QString cond = cleanupSeasonCondition(choice, binds);
        // COALESCE lets the empty key from CleanupCandidates reach rows whose number is NULL. The
        // comparison respects case, which fits a list that holds each spelling separately.
        QSqlQuery q = db::exec(d, QStringLiteral("DELETE FROM \"SRSchulung\" WHERE COALESCE(\"SRNummer\",'') = ? AND %1").arg(cond), binds);
        // One number can stand for several rows, above all when every season is chosen, so the sum
        // may exceed the length of the list.
        deleted += q.numRowsAffected();
    }
    tx.commit();
    return deleted;
}

std::vector<KeyedItem> TrainingPrintClubs(const QString& season)
{
    const QSqlDatabase d = divisionDb();
    db::attach(d, Global().MasterDataDir, QStringLiteral("m"));
    std::vector<KeyedItem> out;
    try {
        // The inner join leaves out training rows whose club is missing from Vereine. As in
        // CleanupCandidates, m is detached on both ways out.
        out = keyedItems(d,
                         QStringLiteral("SELECT DISTINCT COALESCE(v.\"VereinName\",''), t.\"SRVerein\" FROM \"SRSchulung\" t "
                                        "JOIN m.\"Vereine\" v ON v.\"VNr\" = t.\"SRVerein\" WHERE COALESCE(t.\"Spielzeit\",'') = ? ORDER BY 1 COLLATE DE, 2"),
                         {season});
    } catch (...) {
        db::detach(d, QStringLiteral("m"));
        throw;
    }
    db::detach(d, QStringLiteral("m"));
    return out;
}

report::ReportRequest TrainingPrintRequest(TrainingPrint choice, const QString& season, const QString& districtKey, const QString& clubKey,
                                           bool newPagePerClub)
{
    using report::Condition;
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_SRSchulung.RPT")), QStringLiteral("Schulungsbesuche"));
    r.main.setTable(0, Global().DivisionDataDir, QStringLiteral("SRSchulung"));
    r.main.setTable(1, Global().MasterDataDir, QStringLiteral("Vereine"));
    // The season always restricts the report; district or club is added only for the choices that
    // name one, and any other choice prints the whole season.
    Condition sel = Condition::eq(QStringLiteral("SRSchulung.Spielzeit"), season);
    if (choice == TrainingPrint::DistrictByName || choice == TrainingPrint::DistrictByClub)
        sel = sel && Condition::eq(QStringLiteral("SRSchulung.SRKreis"), districtKey);
    else if (choice == TrainingPrint::Club)
        sel = sel && Condition::eq(QStringLiteral("SRSchulung.SRVerein"), clubKey);
    r.main.selection = sel;
    const bool byClub = choice == TrainingPrint::DistrictByClub || choice == TrainingPrint::Club;
    // The group field and the formula Gruppe rest on the same flag, so grouping by club goes with
    // "V" and grouping by referee name with "S".
    r.main.setGroup(0, byClub ? QStringLiteral("Vereine.VereinName") : QStringLiteral("SRSchulung.SRName"));
    r.main.setFormula(QStringLiteral("Gruppe"), byClub ? QStringLiteral("V") : QStringLiteral("S"));
    // The page break applies only to a district grouped by club; for a single club the caller's
    // wish is ignored.
    r.main.setFormula(QStringLiteral("Umbruch"), choice == TrainingPrint::DistrictByClub && newPagePerClub);
    return r;
}

} // namespace vnx::referees
