/*
 * Prepares the data of a registration file sent back to a club, offers recipients for it, and
 * moves a file into the archive. The players come from pass numbers: one shared lookup reads their
 * master rows, from which one function counts the players of other clubs and another builds the
 * file data with or without them. Each call reads the master database afresh, so no result is kept
 * between them. The archive step works on files alone.
 */
#include "registration/ReturnFile.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "registration/MasterPlayers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <tuple>

namespace vnx::registration {

// The values are positional, 16 in all, so the two empty strings near the end must stay to keep
// the remark in its place. trimmed() removes the joining blank when one half of a name or town is
// missing.
QStringList ReturnHeaderValues(const ReturnHeader& h)
{
    const GlobalContext& g = Global();
    return {h.club,
            h.clubNumber,
            h.division,
            h.code,
            h.season,
            (g.OwnFirstName + QLatin1Char(' ') + g.OwnName).trimmed(),
            g.OwnStreet,
            (g.OwnPostCode + QLatin1Char(' ') + g.OwnTown).trimmed(),
            g.OwnPhone,
            g.OwnPhoneBusiness,
            g.OwnMobile,
            g.OwnFax,
            g.OwnEMail,
            QString(),
            QString(),
            h.remark};
}

namespace {

// Master rows of the listed pass numbers (the first row of each), with their club.
QHash<QString, std::pair<RegistrationPlayer, QString>> masterRows(const QStringList& passes)
{
    QHash<QString, std::pair<RegistrationPlayer, QString>> out;
    // Without pass numbers the database is not even opened.
    if (passes.isEmpty())
        return out;
    const QSqlDatabase d = db::connection(Global().MasterDataDir);
    QSqlQuery q(d);
    // The statement is prepared once and run again for each pass number. The lowest LfdNr wins
    // when several rows share a number.
    q.prepare(QStringLiteral("SELECT ") + masterPlayerColumns()
              + QStringLiteral(" FROM \"Spieler\" WHERE \"Passnummer\" = ? COLLATE NOCASE ORDER BY \"LfdNr\" LIMIT 1"));
    for (const QString& p : passes) {
        // Blank entries have no player, and a repeated number that was already found needs no
        // second query.
        if (p.isEmpty() || out.contains(p))
            continue;
        q.bindValue(0, p);
        if (!q.exec())
            throw db::DbError(QStringLiteral("Die Spielerdaten konnten nicht gelesen werden."));
        // The key is the pass number as listed, not as stored, so callers find it with their own
        // spelling although the query ignores case. Index 23 is the club and depends on the column
        // order of masterPlayerColumns(). Numbers without a master row get no entry.
        if (q.next())
            out.insert(p, {PlayerFromQuery(q), q.value(23).toString()});
    }
    return out;
}

} // namespace

// Counts players, not list entries: if pass A belongs to another club and is listed twice, the
// result is 1. Numbers without a master row are not counted.
int PlayersOfOtherClubs(const QStringList& passes, const QString& registrationClub)
{
    const auto rows = masterRows(passes);
    int n = 0;
    QSet<QString> seen;
    for (const QString& p : passes) {
        const auto it = rows.constFind(p);
        if (it != rows.constEnd() && it->second != registrationClub && !seen.contains(p)) {
            seen.insert(p);
            ++n;
        }
    }
    return n;
}

RegistrationFileData ReturnFileData(const ReturnHeader& h, const QStringList& passes, const QString& registrationClub,
                                    bool includeOtherClubs)
{
    RegistrationFileData d;
    d.kind = h.kind;
    d.header = ReturnHeaderValues(h);
    d.columns = kReturnColumns;
    d.numbered = true;
    const auto rows = masterRows(passes);
    // Going through the list rather than the hash keeps the caller's order, as a QHash has none.
    // Numbers without a master row are left out.
    for (const QString& p : passes) {
        const auto it = rows.constFind(p);
        if (it == rows.constEnd())
            continue;
        if (!includeOtherClubs && it->second != registrationClub)
            continue;
        // The iterator points at the hash value, a pair, so first is the player and second his
        // club.
        d.players.push_back(it->first);
    }
    return d;
}

std::vector<Recipient> RecipientChoices(const QString& clubNumber)
{
    // The list starts with one empty recipient, so it is not empty even when no contact is found.
    std::vector<Recipient> out{{}};
    const QSqlDatabase d = db::connection(Global().MasterDataDir);
    // A contact of the club row counts when exactly one row has its address and a name.
    for (const auto& [name, first, mail] : {std::tuple{"VName", "VVorname", "VEMail"}, std::tuple{"PName", "PVorname", "PEMail"}}) {
        // Column names cannot be bound as parameters, so they are put into the text from the fixed
        // names above; the club number is bound.
        QSqlQuery q = db::exec(d,
                               QStringLiteral("SELECT \"%1\", \"%2\", \"%3\" FROM \"Vereine\" WHERE \"VNr\" = ? AND \"%3\" > ''")
                                   .arg(QLatin1String(name), QLatin1String(first), QLatin1String(mail)),
                               {clubNumber});
        std::vector<std::pair<QString, Recipient>> found;
        while (q.next())
            found.push_back({q.value(0).toString(),
                             {(q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString()).trimmed(), q.value(2).toString().trimmed()}});
        // Rows are counted by address alone and the name is tested afterwards. Two rows with an
        // address therefore give no choice, even if only one of them has a name.
        if (found.size() == 1 && !found.front().first.isEmpty())
            out.push_back(found.front().second);
    }
    QSqlQuery o = db::exec(d, QStringLiteral("SELECT \"Name\", \"Vorname\", \"EMail\" FROM \"Vereine2\" WHERE \"VNr\" = ? AND "
                                             "\"EMail\" > '' AND \"Name\" > '' ORDER BY rowid"),
                           {clubNumber});
    while (o.next())
        out.push_back({(o.value(0).toString() + QLatin1Char(' ') + o.value(1).toString()).trimmed(), o.value(2).toString().trimmed()});
    QSqlQuery a = db::exec(d, QStringLiteral("SELECT \"AdrName\", \"AdrVorname\", \"AdrEMail\" FROM \"Adressen\" WHERE \"AdrVerein\" = ? "
                                             "AND \"AdrEMail\" > '' AND \"AdrName\" > '' ORDER BY \"AdrLfdNr\""),
                           {clubNumber});
    while (a.next())
        out.push_back({(a.value(0).toString() + QLatin1Char(' ') + a.value(1).toString()).trimmed(), a.value(2).toString().trimmed()});
    return out;
}

QString MoveToArchive(const QString& folder, const QString& archiveFolder, const QString& fileName)
{
    // QFile::copy does not create folders, so the archive path must exist first; mkpath also
    // succeeds when it is already there.
    QDir().mkpath(archiveFolder);
    const QString name = archiveFileName(archiveFolder, fileName);
    const QString from = QDir(folder).filePath(fileName);
    const QString to = QDir(archiveFolder).filePath(name);
    // The size is taken before copying and compared afterwards, so an incomplete copy is noticed
    // while the source still exists.
    const qint64 size = QFileInfo(from).size();
    if (!QFile::copy(from, to) || QFileInfo(to).size() != size) {
        QFile::remove(to);
        throw std::runtime_error(
            QStringLiteral("Die Import-Datei konnte nicht in das Archiv-Verzeichnis kopiert werden.").toStdString());
    }
    // The source goes last: a failed copy throws above and leaves it in its folder. The returned
    // name may differ from fileName, since archiveFileName chose it.
    QFile::remove(from);
    return name;
}

} // namespace vnx::registration
