/*
 * Reads and writes club master data by SQL, nearly all of it through masterDb(); only the check
 * for use in a plan asks divisionDb(). A joint team is spread over two tables: a row in "Vereine"
 * with "SpielGem" = 1, and one row per member club in the table "SpielGem" under the same "VNr".
 * Storing a team runs through writeJointTeam(), either in a transaction opened here or inside the
 * one of RenumberKey(). Look-ups of a single club by number ignore letter case, while function
 * names, salutations and seasons have to match exactly.
 */
#include "masterdata/ClubExtras.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "core/Repairs.h"
#include "platform/db/Database.h"

#include "masterdata/Renumbering.h"

#include <QSqlQuery>

namespace vnx {

namespace {

// The statement has to select the key first and the name second, as the columns are read by
// position. A NULL in either becomes an empty text.
std::vector<PickEntry> picks(const QString& sql, const QVariantList& binds = {})
{
    std::vector<PickEntry> out;
    QSqlQuery q = db::exec(masterDb(), sql, binds);
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

// Club row and member rows of a joint team, inside the caller's transaction.
void writeJointTeam(const QSqlDatabase& d, const JointTeam& t, const QString& rowNumber)
{
    // Stays false for a new team, which has no rowNumber, and for a stored number that matches no
    // row; both then take the INSERT.
    bool updated = false;
    if (!rowNumber.isEmpty())
        updated = db::exec(d, QStringLiteral("UPDATE \"Vereine\" SET \"VNr\" = ?, \"VereinName\" = ?, \"SpielGem\" = 1, \"Aktiv\" = 1, "
                                             "\"VKreis\" = '0', \"VVerband\" = '0' WHERE \"VNr\" = ? COLLATE NOCASE"),
                           {t.number, t.designation, rowNumber})
                      .numRowsAffected() > 0;
    // A stored team whose club row went missing gets it back rather than a silent nothing.
    if (!updated)
        db::exec(d, QStringLiteral("INSERT INTO \"Vereine\" (\"VNr\", \"VereinName\", \"SpielGem\", \"Aktiv\", \"VKreis\", \"VVerband\") "
                                   "VALUES (?, ?, 1, 1, '0', '0')"),
                 {t.number, t.designation});
    // The row is looked up by its new number because it may have been updated or inserted just
    // above, and CompleteRow() needs its rowid in both cases.
    const QVariant row = db::scalar(d, QStringLiteral("SELECT rowid FROM \"Vereine\" WHERE \"VNr\" = ? COLLATE NOCASE ORDER BY rowid LIMIT 1"),
                                    {t.number});
    CompleteRow(d, QStringLiteral("Vereine"), row);
    // Member rows are replaced as a whole, whatever season they carry. A team stored with three
    // members for 2023/2024 and now given two for 2024/2025 ends with just those two rows. The
    // second DELETE clears rows still under the old number; when both numbers are equal it finds
    // nothing more.
    db::exec(d, QStringLiteral("DELETE FROM \"SpielGem\" WHERE \"VNr\" = ? COLLATE NOCASE"), {t.number});
    if (!rowNumber.isEmpty())
        db::exec(d, QStringLiteral("DELETE FROM \"SpielGem\" WHERE \"VNr\" = ? COLLATE NOCASE"), {rowNumber});
    for (const JointTeamMember& m : t.members)
        db::exec(d, QStringLiteral("INSERT INTO \"SpielGem\" (\"VNr\", \"VereinStamm\", \"Vereinname\", \"Spielzeit\", \"Hauptverein\") "
                                   "VALUES (?, ?, ?, ?, ?)"),
                 {t.number, m.nr, m.name, t.season, m.main});
}

} // namespace

std::vector<PickEntry> JointTeamMasterClubs()
{
    // COALESCE counts a NULL in "SpielGem" as an ordinary club. DE is not a built-in SQLite
    // collation, so the connection must have it registered before this query runs. "VNr" settles
    // the order of clubs with the same name.
    return picks(QStringLiteral("SELECT \"VNr\", \"VereinName\" FROM \"Vereine\" WHERE \"VNr\" <> '0' AND \"Aktiv\" = 1 "
                                "AND COALESCE(\"SpielGem\", 0) = 0 ORDER BY \"VereinName\" COLLATE DE, \"VNr\""));
}

QStringList JointTeamSeasons(int currentYear)
{
    QStringList out;
    // For 2024 the loop runs from 2022 to 2029 and gives "2022/2023" up to "2029/2030".
    for (int y = currentYear - 2; y <= currentYear + 5; ++y)
        out << QStringLiteral("%1/%2").arg(y).arg(y + 1);
    return out;
}

std::vector<JointTeamMember> JointTeamMembers(const QString& teamNr)
{
    std::vector<JointTeamMember> out;
    // The season is not part of the filter, and a NULL in "Hauptverein" reads as false.
    QSqlQuery q = db::exec(masterDb(),
                           QStringLiteral("SELECT \"VereinStamm\", \"Vereinname\", \"Hauptverein\" FROM \"SpielGem\" WHERE \"VNr\" = ? "
                                          "COLLATE NOCASE ORDER BY \"LfdNr\""),
                           {teamNr});
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toBool()});
    return out;
}

std::optional<QString> ClubNameOfNumber(const QString& nr)
{
    // COALESCE turns a missing name into an empty text, so a caller can tell a nameless club
    // (empty) from a free number (nullopt).
    const QVariant v = db::scalar(masterDb(), QStringLiteral("SELECT COALESCE(\"VereinName\", '') FROM \"Vereine\" WHERE \"VNr\" = ? COLLATE NOCASE "
                                                           "ORDER BY \"VLfdNr\" LIMIT 1"),
                                  {nr});
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

QString StoredClubNumber(const QString& nr)
{
    // Asked for "sg1" when "SG1" is stored, this returns "SG1". With several matches the lowest
    // "VLfdNr" wins, as in ClubNameOfNumber() and FindClub().
    return db::scalar(masterDb(), QStringLiteral("SELECT \"VNr\" FROM \"Vereine\" WHERE \"VNr\" = ? COLLATE NOCASE ORDER BY \"VLfdNr\" LIMIT 1"), {nr})
        .toString();
}

void StoreJointTeam(const JointTeam& team)
{
    const QSqlDatabase d = masterDb();
    // A change of letter case alone is no renumbering: "sg1" to "SG1" takes the plain path below,
    // where the UPDATE finds the row without regard to case and writes the new spelling.
    const bool renumber = !team.storedNumber.isEmpty() && team.storedNumber.compare(team.number, Qt::CaseInsensitive) != 0;
    if (renumber) {
        // The renumbering rewrites every reference of the old number in one transaction with the
        // team's own rows, so plan and member rows follow and no other club changes.
        RenumberKey(KeyKind::Club, team.storedNumber, team.number, [&] {
            writeJointTeam(d, team, team.storedNumber);
            return true;
        });
        return;
    }
    db::Transaction tx(d);
    writeJointTeam(d, team, team.storedNumber);
    tx.commit();
}

bool IsJointTeam(const QString& nr)
{
    // The constant 1 comes back only when a row matches, so a valid result is the whole answer. A
    // NULL in "SpielGem" does not match and counts as no joint team.
    return db::scalar(masterDb(), QStringLiteral("SELECT 1 FROM \"Vereine\" WHERE \"VNr\" = ? COLLATE NOCASE AND \"SpielGem\" = 1 LIMIT 1"), {nr})
        .isValid();
}

bool ClubUsedInPlan(const QString& nr)
{
    // Only the database that divisionDb() returns at the time of the call is searched.
    return db::scalar(divisionDb(), QStringLiteral("SELECT 1 FROM \"StVereine\" WHERE \"StammNr\" = ? COLLATE NOCASE LIMIT 1"), {nr}).isValid();
}

void DeleteJointTeam(const QString& nr)
{
    const QSqlDatabase d = masterDb();
    db::Transaction tx(d);
    // Only the joint team's own row: an ordinary club of the same number stays.
    db::exec(d, QStringLiteral("DELETE FROM \"Vereine\" WHERE \"VNr\" = ? COLLATE NOCASE AND \"SpielGem\" = 1"), {nr});
    // Runs whether or not a club row was deleted above, so member rows whose team row is already
    // gone are cleared as well.
    db::exec(d, QStringLiteral("DELETE FROM \"SpielGem\" WHERE \"VNr\" = ? COLLATE NOCASE"), {nr});
    tx.commit();
}

QStringList StoredJointTeamSeasons()
{
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT MIN(\"Spielzeit\"), MAX(\"Spielzeit\") FROM \"SpielGem\" "
                                                    "WHERE TRIM(COALESCE(\"Spielzeit\", '')) <> ''"));
    QStringList out;
    // MIN and MAX return one row even when nothing matches, with NULL in both columns; that NULL
    // marks the case of no seasons.
    if (!q.next() || q.value(0).isNull())
        return out;
    bool okLow = false;
    bool okHigh = false;
    // The first four characters are the starting year. If either end is not a number the list
    // stays empty, as there is no range to run through.
    const int low = q.value(0).toString().left(4).toInt(&okLow);
    const int high = q.value(1).toString().left(4).toInt(&okHigh);
    if (!okLow || !okHigh)
        return out;
    // Every year between the two ends is listed, also one without member rows: "2019/2020" and
    // "2022/2023" as ends give four seasons, from 2022/2023 down to 2019/2020.
    for (int y = high; y >= low; --y)
        out << QStringLiteral("%1/%2").arg(y).arg(y + 1);
    return out;
}

std::vector<PickEntry> JointTeamsOfSeason(const QString& season)
{
    // The subquery keeps a team to one entry however many member clubs it has in the season; a
    // plain join would yield a line for each of them.
    return picks(QStringLiteral("SELECT DISTINCT V.\"VNr\", V.\"VereinName\" FROM \"Vereine\" V WHERE V.\"VNr\" IN "
                                "(SELECT S.\"VNr\" FROM \"SpielGem\" S WHERE S.\"Spielzeit\" = ?) ORDER BY V.\"VereinName\" COLLATE DE"),
                 {season});
}

std::vector<DistrictPick> QuickEntryDistricts()
{
    std::vector<DistrictPick> out;
    // Districts of the same name keep a fixed order through "KrLfdNr". A NULL association is
    // returned as an empty text.
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT \"Nummer\", \"Name\", \"Verband\" FROM \"Kreise\" ORDER BY \"Name\" COLLATE DE, \"KrLfdNr\""));
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

std::vector<PickEntry> QuickEntryAssociations()
{
    return picks(QStringLiteral("SELECT \"VerbandNr\", \"VERBAND\" FROM \"Verband\" ORDER BY \"VerbLfdNr\""));
}

std::optional<ExistingClub> FindClub(const QString& nr)
{
    // NULL in the name, district or association becomes an empty text, so nullopt stands for a
    // missing club alone.
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT \"VereinName\", \"VKreis\", \"VVerband\" FROM \"Vereine\" WHERE \"VNr\" = ? COLLATE NOCASE "
                                                    "ORDER BY \"VLfdNr\" LIMIT 1"),
                           {nr});
    if (!q.next())
        return std::nullopt;
    return ExistingClub{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

void AppendClub(const QString& nr, const QString& name, const QString& district, const QString& association)
{
    // An empty district or association is stored as NULL, not as an empty text. No look-up for an
    // existing club of the number happens here; FindClub() answers that beforehand.
    InsertWholeRow(masterDb(), QStringLiteral("Vereine"),
                   QStringLiteral("INSERT INTO \"Vereine\" (\"VNr\", \"VereinName\", \"VKreis\", \"VVerband\", \"Aktiv\", \"SpielGem\") "
                                  "VALUES (?, ?, ?, ?, 1, 0)"),
                   {nr, name, district.isEmpty() ? QVariant() : district, association.isEmpty() ? QVariant() : association});
}

QStringList FunctionNames()
{
    QStringList out;
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT COALESCE(\"Funktion\", '') FROM \"Funktion\" ORDER BY \"Funktion\" COLLATE DE, \"LfdNr\""));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

void AddFunction(const QString& name)
{
    db::exec(masterDb(), QStringLiteral("INSERT INTO \"Funktion\" (\"Funktion\") VALUES (?)"), {name});
}

void RenameFunction(const QString& oldName, const QString& newName)
{
    const QSqlDatabase d = masterDb();
    db::Transaction tx(d);
    // Officials and chairmen hold the function's name itself and no key, so all three tables have
    // to change together or they would keep a name that the list no longer has. The match is
    // exact, including letter case. Renaming to a name already in use merges the two: afterwards
    // their holders cannot be told apart.
    db::exec(d, QStringLiteral("UPDATE \"Funktion\" SET \"Funktion\" = ? WHERE \"Funktion\" = ?"), {newName, oldName});
    db::exec(d, QStringLiteral("UPDATE \"Vereine2\" SET \"Funktion\" = ? WHERE \"Funktion\" = ?"), {newName, oldName});
    db::exec(d, QStringLiteral("UPDATE \"Vereine\" SET \"PFunktion\" = ? WHERE \"PFunktion\" = ?"), {newName, oldName});
    tx.commit();
}

void DeleteFunction(const QString& name)
{
    const QSqlDatabase d = masterDb();
    db::Transaction tx(d);
    // Only the list entry is deleted; the rows of officials and chairmen stay and just lose the
    // name.
    db::exec(d, QStringLiteral("DELETE FROM \"Funktion\" WHERE \"Funktion\" = ?"), {name});
    // The empty text is stored as NULL, as every store does.
    db::exec(d, QStringLiteral("UPDATE \"Vereine2\" SET \"Funktion\" = NULL WHERE \"Funktion\" = ?"), {name});
    db::exec(d, QStringLiteral("UPDATE \"Vereine\" SET \"PFunktion\" = NULL WHERE \"PFunktion\" = ?"), {name});
    tx.commit();
}

std::vector<PickEntry> AddressClubs()
{
    // Unlike JointTeamMasterClubs() this also offers inactive clubs and joint teams.
    return picks(QStringLiteral("SELECT \"VNr\", \"VereinName\" FROM \"Vereine\" WHERE \"VNr\" <> '0' ORDER BY \"VereinName\" COLLATE DE, \"VNr\""));
}

std::vector<PickEntry> ClubsWithAddresses()
{
    // The join leaves out addresses whose number belongs to no club, and DISTINCT keeps a club
    // with several addresses to one entry.
    return picks(QStringLiteral("SELECT DISTINCT D1.\"VNr\", D1.\"VereinName\" FROM \"Vereine2\" D, \"Vereine\" D1 WHERE D1.\"VNr\" = D.\"VNr\" "
                                "ORDER BY D1.\"VereinName\" COLLATE DE"));
}

qint64 FirstAddressOf(const QString& function, const QString& clubNr)
{
    // Without a match the empty result converts to 0, which callers read as none. Both function
    // and number are compared exactly here, letter case included.
    return db::scalar(masterDb(), QStringLiteral("SELECT \"LfdNr\" FROM \"Vereine2\" WHERE \"Funktion\" = ? AND \"VNr\" = ? ORDER BY \"LfdNr\" LIMIT 1"),
                      {function, clubNr})
        .toLongLong();
}

std::vector<Salutation> Salutations()
{
    std::vector<Salutation> out;
    // The rowid order matters beyond display: changing or deleting by text picks the lowest rowid,
    // which is the first such entry in this list.
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT COALESCE(\"Text\", ''), \"Person\" FROM \"Anrede\" ORDER BY rowid"));
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toBool()});
    return out;
}

void AppendSalutation(const QString& text, bool person)
{
    db::exec(masterDb(), QStringLiteral("INSERT INTO \"Anrede\" (\"Text\", \"Person\") VALUES (?, ?)"), {text, person});
}

void ChangeSalutation(const QString& oldText, const QString& text, bool person)
{
    // The text need not be unique, so the subquery narrows the change to one row; with "Herr"
    // stored twice only the earlier one changes. If no row has the old text, MIN gives NULL, which
    // equals no rowid, and nothing is changed.
    db::exec(masterDb(), QStringLiteral("UPDATE \"Anrede\" SET \"Text\" = ?, \"Person\" = ? WHERE rowid = "
                                      "(SELECT MIN(rowid) FROM \"Anrede\" WHERE \"Text\" = ?)"),
             {text, person, oldText});
}

void DeleteSalutation(const QString& text)
{
    // Picks its row as ChangeSalutation() does: a second entry with the same text survives, and an
    // unknown text deletes nothing.
    db::exec(masterDb(), QStringLiteral("DELETE FROM \"Anrede\" WHERE rowid = (SELECT MIN(rowid) FROM \"Anrede\" WHERE \"Text\" = ?)"), {text});
}

} // namespace vnx
