/*
 * Turns rows of the master table "Spieler" into RegistrationPlayer values, the form in which
 * player lines are written. masterPlayerColumns fixes the select list and PlayerFromQuery reads
 * the result by position, so the two have to change together. MasterPlayersOfClub joins both: it
 * builds its query from the list, runs it on the master data connection and converts row after
 * row.
 */
#include "registration/MasterPlayers.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"

namespace vnx::registration {

QString masterPlayerColumns()
{
    // Position is what counts here: "Passnummer" is value 0 and "VertragEnde" value 22. A name put
    // in the middle shifts the indexes after it in PlayerFromQuery. "Verein" comes last as value
    // 23, which PlayerFromQuery does not read.
    return QStringLiteral("\"Passnummer\", \"Name\", \"Vorname\", \"GebDat\", \"SpielBerPflicht\", \"SpielBerFreund\", "
                          "\"Strasse\", \"PLZ\", \"Ort\", \"Telefon1\", \"Telefon2\", \"TelMobil\", \"Telefax\", \"EMail\", "
                          "\"SpBerEnde\", \"SpielBerSenioren\", \"Geschlecht\", \"Aktiv\", \"Vertrag\", \"VertragJun\", "
                          "\"VertragSen\", \"VertragStart\", \"VertragEnde\", \"Verein\"");
}

RegistrationPlayer PlayerFromQuery(const QSqlQuery& q)
{
    auto text = [&](int i) { return q.value(i).toString(); };
    auto date = [&](int i) { return db::dateFromDb(q.value(i)); };
    RegistrationPlayer p;
    p.pass = text(0);
    p.name = text(1);
    p.firstName = text(2);
    p.birth = date(3);
    p.competitive = date(4);
    p.friendly = date(5);
    p.street = text(6);
    p.postCode = text(7);
    p.town = text(8);
    p.phone = text(9);
    p.phoneBusiness = text(10);
    p.mobile = text(11);
    p.fax = text(12);
    p.email = text(13);
    p.end = date(14);
    p.senior = date(15);
    // Null converts to 0, so a player without a stored gender counts as not male.
    p.male = q.value(16).toInt() != 0;
    p.active = q.value(17).toInt() != 0;
    p.contract = q.value(18).toInt() != 0;
    // Senior wins when both contract kinds are set.
    p.contractKind = q.value(20).toInt() != 0 ? 2 : (q.value(19).toInt() != 0 ? 1 : 0);
    p.contractStart = date(21);
    p.contractEnd = date(22);
    return p;
}

std::vector<RegistrationPlayer> MasterPlayersOfClub(const QString& clubNumber)
{
    QSqlQuery q = db::exec(db::connection(Global().MasterDataDir),
                           QStringLiteral("SELECT ") + masterPlayerColumns()
                               + QStringLiteral(" FROM \"Spieler\" WHERE \"Verein\" = ? COLLATE NOCASE "
                                                "ORDER BY \"Name\" COLLATE DE, \"Vorname\" COLLATE DE"),
                           {clubNumber});
    std::vector<RegistrationPlayer> out;
    while (q.next())
        out.push_back(PlayerFromQuery(q));
    return out;
}

} // namespace vnx::registration
