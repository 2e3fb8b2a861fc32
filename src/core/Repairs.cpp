#include "core/Repairs.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"

#include <QDir>
#include <QSet>
#include <utility>
#include <vector>

namespace vnx {

using namespace vnx::db;

namespace {

struct Unset {
    const char* field;
    QVariant value;
    const char* from = nullptr; // another field of the row that gives the value
};

// Gives every listed field its value where it is NULL; where is an extra condition. One
// statement, so the table is read once. Returns the number of rows changed.
int fillUnset(const QSqlDatabase& db, const QString& table, const std::vector<Unset>& fields, const QString& where = {},
              const QVariantList& whereBinds = {})
{
    QStringList sets, unset;
    QVariantList binds;
    for (const Unset& u : fields) {
        const QString f = quoteIdent(QString::fromLatin1(u.field));
        unset << f + QStringLiteral(" IS NULL");
        if (u.from) {
            sets << QStringLiteral("%1 = IFNULL(%1, %2)").arg(f, quoteIdent(QString::fromLatin1(u.from)));
            continue;
        }
        sets << QStringLiteral("%1 = IFNULL(%1, ?)").arg(f);
        binds << u.value;
    }
    binds += whereBinds;
    QSqlQuery q = exec(db, QStringLiteral("UPDATE %1 SET %2 WHERE (%3)%4")
                               .arg(quoteIdent(table), sets.join(QStringLiteral(", ")), unset.join(QStringLiteral(" OR ")),
                                    where.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(where)),
                       binds);
    return qMax(0, q.numRowsAffected());
}

int changes(const QSqlQuery& q)
{
    return qMax(0, q.numRowsAffected());
}

const QVariant kTrue(1);
const QVariant kFalse(0);

} // namespace

void RepairDivisionNulls()
{
    QSqlDatabase db = connection(Global().DivisionDataDir);
    const QVariant noDate = dateToDb(zeroDate());
    Transaction tx(db);
    fillUnset(db, QStringLiteral("PlanID"),
              {{"Relegation", 0},
               {"RelegationAbstieg", 0},
               {"Spielklasse", 0},
               {"Altersstufe", 0},
               {"Tordifferenz", kTrue},
               {"Senioren", kFalse},
               {"Junioren", kFalse},
               {"Frauen", kFalse},
               {"Maedchen", kFalse}},
              QStringLiteral("IDNr = ?"), {Global().CurrentPlanID});
    fillUnset(db, QStringLiteral("Fairverein"), {{"Zuschauer", kFalse}, {"NichtAntreten", kFalse}, {"Abbruch", kFalse}});
    fillUnset(db, QStringLiteral("Spielplan"),
              {{"SpielNrAnzeige", {}, "SpielNr"},
               {"PokalHeim", 0},
               {"PokalAusw", 0},
               {"SchiriNr", QStringLiteral("0")},
               {"Linie1", QStringLiteral("0")},
               {"Linie2", QStringLiteral("0")},
               {"Spielart", 0},
               {"Geprueft", kFalse}});
    // The former text of an abandoned match.
    exec(db, QStringLiteral("UPDATE Spielplan SET ErgText = ? WHERE ErgText = ?"), {QStringLiteral("Abbr."), QStringLiteral("abg.")});
    fillUnset(db, QStringLiteral("Bericht"), {{"Eigentore", 0}, {"NichtGemeldet", kFalse}});
    fillUnset(db, QStringLiteral("StSpieler"),
              {{"SpielBerFreund", noDate},
               {"SperreVon", noDate},
               {"SperreBis", noDate},
               {"WarGesperrt", 0},
               {"NochGesperrt", 0},
               {"Einsaetze", 0},
               {"Tore", 0},
               {"Gelb", 0},
               {"GelbRot", 0},
               {"Rot", 0},
               {"Zeit", 0},
               {"Note", 0.0},
               {"Aktiv", kTrue},
               {"SpBerEnde", noDate}});
    fillUnset(db, QStringLiteral("Urteile"),
              {{"Spielart", QStringLiteral("V")}, {"Verein1Stamm", QStringLiteral("0")}, {"Verein2Stamm", QStringLiteral("0")}});
    fillUnset(db, QStringLiteral("Anforderung"), {{"Erledigt", kTrue}});
    tx.commit();
}

void RepairOwnGoalsOnce()
{
    // The whole table is read: once, not at every opening of the match report.
    static QSet<QString> repaired;
    const QString file = QDir::cleanPath(databaseFile(Global().DivisionDataDir));
    if (repaired.contains(file))
        return;
    exec(connection(Global().DivisionDataDir), QStringLiteral("UPDATE \"Bericht\" SET \"Eigentore\" = 0 WHERE \"Eigentore\" IS NULL"));
    repaired.insert(file);
}

bool RepairMasterNulls()
{
    QSqlDatabase db = connection(Global().MasterDataDir);
    const QVariant noDate = dateToDb(zeroDate());
    Transaction tx(db);
    int changed = 0;
    changed += fillUnset(db, QStringLiteral("Vereine"), {{"VKreis", QStringLiteral("0")}, {"SpielGem", kFalse}});
    changed += fillUnset(db, QStringLiteral("Ini"), {{"LetzteSpNrFreundschaft", 0}});
    changed += changes(exec(db, QStringLiteral("UPDATE Schiri SET SRStufe = 0 WHERE SRStufe IS NULL OR SRStufe = -1")));
    changed += fillUnset(db, QStringLiteral("Schiri"),
                         {{"Senioren", kTrue},
                          {"Junioren", kTrue},
                          {"Frauen", kTrue},
                          {"Maedchen", kTrue},
                          {"Montag", kTrue},
                          {"Dienstag", kTrue},
                          {"Mittwoch", kTrue},
                          {"Donnerstag", kTrue},
                          {"Freitag", kTrue},
                          {"Samstag", kTrue},
                          {"Sonntag", kTrue},
                          {"SRKreis", QStringLiteral("0")}});
    // Rows left incomplete by editing; an empty text counts as missing, as in the old tables.
    // The comparison takes the name indexes' collation, so that they find the rows.
    const std::pair<const char*, const char*> incomplete[] = {
        {"Schiri", "SRName"}, {"Spieler", "Name"}, {"Vereine", "VereinName"}, {"Platz", "PlBezeichnung"}, {"Kreise", "Name"}};
    for (const auto& [table, field] : incomplete)
        changed += changes(exec(db, QStringLiteral("DELETE FROM %1 WHERE %2 IS NULL OR %2 = '' COLLATE NOCASE")
                                        .arg(quoteIdent(QString::fromLatin1(table)), quoteIdent(QString::fromLatin1(field)))));
    changed += fillUnset(db, QStringLiteral("Spieler"),
                         {{"Aktiv", kTrue},
                          {"PassOK", kTrue},
                          {"Geschlecht", kTrue},
                          {"Vertrag", kFalse},
                          {"VertragSen", kFalse},
                          {"VertragJun", kFalse},
                          {"VertragStart", noDate},
                          {"VertragEnde", noDate}});
    changed += fillUnset(db, QStringLiteral("Adressen"), {{"AdrVerein", QStringLiteral("0")}});
    tx.commit();
    return changed > 0;
}

} // namespace vnx
