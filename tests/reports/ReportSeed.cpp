/*
 * Builds the database rows a match-report test starts from, by plain inserts and not through the
 * program's windows. The plan comes first, because its generated number goes into the match,
 * player and report rows. Those rows are tied together by plain values (plan, match number, club
 * slot, pass number), which the caller has to keep consistent. Each call looks up the database
 * from the global folder settings, so the test's folders must be set before the first seed.
 */
#include "ReportSeed.h"

#include "common/TestData.h"
#include "core/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"

namespace vnx::test {

namespace {
QSqlDatabase division()
{
    return db::connection(Global().DivisionDataDir);
}
// An invalid date becomes a null QVariant, which is how the optional dates of the seed functions
// come to mean no date.
QVariant date(const QDate& d)
{
    return d.isValid() ? QVariant(db::dateToDb(d)) : QVariant();
}
} // namespace

int seedReportPlan(const ReportPlan& p)
{
    QSqlQuery q = db::exec(division(),
                           QStringLiteral("INSERT INTO \"PlanID\" (\"Bezeichnung\", \"Spielzeit\", \"PlanTyp\", \"StaffelTyp\", \"Vereine\", \"Spieltage\", "
                                          "\"Senioren\", \"Altersstufe\", \"Dreipunkte\") VALUES (?, ?, ?, 'S', ?, ?, ?, ?, 1)"),
                           {p.name, p.season, p.planTyp, p.clubs, p.matchdays, p.seniors ? 1 : 0, p.altersstufe});
    const int id = q.lastInsertId().toInt();
    // The master number is a sum, not joined text: slot 4 gives 104 and slot 10 would give 110.
    // With clubs = 0 the plan stays without any club.
    for (int k = 1; k <= p.clubs; ++k)
        insertRow(division(), QStringLiteral("StVereine"),
                  {{QStringLiteral("PlanID"), id}, {QStringLiteral("StaffNr"), k}, {QStringLiteral("StammNr"), QString::number(100 + k)},
                   {QStringLiteral("Name"), QStringLiteral("Verein %1").arg(k)}});
    return id;
}

void seedReportMatch(int planId, int day, int spielNr, int anzeige, int home, int away, int t1, int t2, const QDate& d)
{
    insertRow(division(), QStringLiteral("Spielplan"),
              {{QStringLiteral("PlanID"), planId}, {QStringLiteral("Spieltag"), day}, {QStringLiteral("SpielNr"), spielNr},
               {QStringLiteral("SpielNrAnzeige"), anzeige}, {QStringLiteral("Verein1"), home}, {QStringLiteral("Verein2"), away},
               {QStringLiteral("ToreV1"), t1}, {QStringLiteral("ToreV2"), t2}, {QStringLiteral("DatumAngesetzt"), date(d)}});
}

void seedListPlayer(int planId, int slot, const QString& pass, const QString& name, const QString& first, const QDate& gebDat, const QDate& pflicht)
{
    insertRow(division(), QStringLiteral("StSpieler"),
              {{QStringLiteral("PlanID"), planId}, {QStringLiteral("VereinStaff"), slot}, {QStringLiteral("Passnummer"), pass},
               {QStringLiteral("Name"), name}, {QStringLiteral("Vorname"), first}, {QStringLiteral("GebDat"), date(gebDat)},
               {QStringLiteral("SpielBerPflicht"), date(pflicht)}});
}

void seedMasterPlayer(const QString& pass, const QDate& seniorsDate, bool active)
{
    insertRow(db::connection(Global().MasterDataDir), QStringLiteral("Spieler"),
              {{QStringLiteral("Passnummer"), pass}, {QStringLiteral("Name"), QStringLiteral("M")},
               {QStringLiteral("SpielBerSenioren"), date(seniorsDate)}, {QStringLiteral("Aktiv"), active ? 1 : 0}});
}

qint64 seedBericht(int planId, int spielNr, int slot, const QString& pass, int pos, const QVariantMap& extra)
{
    QVariantMap v{{QStringLiteral("PlanID"), planId},  {QStringLiteral("SpielNr"), spielNr},       {QStringLiteral("VereinStaff"), slot},
                  {QStringLiteral("Passnummer"), pass}, {QStringLiteral("BerichtLfdNr"), pos},      {QStringLiteral("Spielzeit"), QStringLiteral("2008/2009")},
                  {QStringLiteral("Eingesetzt"), 1},    {QStringLiteral("Spielberechtigt"), 1},     {QStringLiteral("Rueckennummer"), 100},
                  {QStringLiteral("Tore"), 0},          {QStringLiteral("Eigentore"), 0}};
    // insert() replaces the value of a key already there, so extra can override a default such as
    // Tore as well as add a field such as HeimAusw.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        v.insert(it.key(), it.value());
    insertRow(division(), QStringLiteral("Bericht"), v);
    // Takes the highest LfdNr of the whole table, which is the new row's as long as the numbers
    // rise with each insert.
    return db::scalar(division(), QStringLiteral("SELECT MAX(\"LfdNr\") FROM \"Bericht\"")).toLongLong();
}

} // namespace vnx::test
