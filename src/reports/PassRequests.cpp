/*
 * Lists a plan's pass requests, writes edited dates and flags back, deletes single requests and
 * prepares the printed list. AnforderungenLaden turns database rows into PassRequestRow values,
 * which AnforderungenSpeichern and AnforderungenDruck take in the same form. Plan, match and pass
 * number together tie a request to its row in Bericht, so saving and deleting change both tables
 * in one transaction to keep the marks there in step. A request without a settled value counts as
 * settled throughout.
 */
#include "reports/PassRequests.h"

#include "core/Connections.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"
#include "platform/db/Values.h"
#include "reports/MatchReport.h"

#include <QSqlQuery>

namespace vnx::reports {

namespace {

// An invalid date gives empty text, so the printed cell stays blank. A valid one gives ten
// characters, the width of the Datum and Frist columns in the print table.
QString listDate(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// False prints as a blank cell, so only a missing pass or photo stands out on the list.
QString yes(bool b)
{
    return b ? QStringLiteral("ja") : QString();
}

} // namespace

// The inner join on the lowest LfdNr of the pass number drops requests whose player is not in the
// plan's list. Plan and match are left joins, so a request whose match is gone still appears. The
// 9 in ORDER BY means the ninth selected column, the settled flag: adding or moving a column
// shifts both that number and the q.value indexes below.
std::vector<PassRequestRow> AnforderungenLaden(int planId, RequestSelection selection, const QStringList& clubNames)
{
    QString where;
    // All adds no condition. A NULL Erledigt is read as 1 here and in the selected column, so such
    // a request is listed under Settled and not under Open.
    if (selection == RequestSelection::Settled)
        where = QStringLiteral(" AND IFNULL(A.\"Erledigt\", 1) = 1");
    else if (selection == RequestSelection::Open)
        where = QStringLiteral(" AND IFNULL(A.\"Erledigt\", 1) = 0");
    // One list row per request, even when the list holds the player twice.
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT M.\"SpielNrAnzeige\", S.\"Name\", S.\"Vorname\", A.\"VereinStaff\", A.\"Datum\", A.\"Frist\", "
                                          "A.\"Pass\", A.\"Bild\", IFNULL(A.\"Erledigt\", 1), A.\"Passnummer\", P.\"Bezeichnung\", A.\"SpielNr\" "
                                          "FROM \"Anforderung\" A "
                                          "JOIN \"StSpieler\" S ON S.\"LfdNr\" = (SELECT MIN(\"LfdNr\") FROM \"StSpieler\" "
                                          "WHERE \"PlanID\" = A.\"PlanID\" AND \"Passnummer\" = A.\"Passnummer\" COLLATE NOCASE) "
                                          "LEFT JOIN \"PlanID\" P ON P.\"IDNr\" = A.\"PlanID\" "
                                          "LEFT JOIN \"Spielplan\" M ON M.\"PlanID\" = A.\"PlanID\" AND M.\"SpielNr\" = A.\"SpielNr\" "
                                          "WHERE A.\"PlanID\" = ?%1 "
                                          "ORDER BY A.\"Datum\", A.\"Frist\", A.\"Bild\", A.\"Pass\", 9, A.\"SpielNr\", S.\"Name\" COLLATE DE, "
                                          "S.\"Vorname\" COLLATE DE, A.\"LfdNr\"")
                               .arg(where),
                           {planId});
    std::vector<PassRequestRow> out;
    while (q.next()) {
        PassRequestRow r;
        // NULL means the left join found no match; without the test the list would show match
        // number 0.
        r.anzeige = q.value(0).isNull() ? QString() : QString::number(q.value(0).toInt());
        const QString name = q.value(1).toString(), first = q.value(2).toString();
        r.spieler = first.isEmpty() ? name : name + QStringLiteral(", ") + first;
        r.slot = q.value(3).toInt();
        // A slot outside clubNames gives an empty club name instead of reading past the end of the
        // list.
        r.verein = r.slot >= 0 && r.slot < clubNames.size() ? clubNames[r.slot] : QString();
        r.datum = StoredDate(q.value(4));
        r.frist = StoredDate(q.value(5));
        r.pass = q.value(6).toBool();
        r.bild = q.value(7).toBool();
        r.erledigt = q.value(8).toBool();
        r.passnummer = q.value(9).toString();
        r.planName = q.value(10).toString();
        r.spielNr = q.value(11).toInt();
        out.push_back(r);
    }
    return out;
}

// Rows are addressed by plan, match and pass number, not by the request's own LfdNr. All requests
// sharing these three take the same values, and if rows holds two such entries the later one wins.
void AnforderungenSpeichern(int planId, const std::vector<PassRequestRow>& rows)
{
    QSqlDatabase d = divisionDb();
    db::Transaction tx(d);
    for (const PassRequestRow& r : rows) {
        // A row without a match number cannot be matched to a report row, so it is left unchanged
        // in both tables.
        if (r.spielNr <= 0)
            continue;
        // A missing date is written as the zero date, not as NULL.
        const auto dateOrZero = [](const QDate& x) { return db::dateToDb(x.isValid() ? x : db::zeroDate()); };
        db::exec(d,
                 QStringLiteral("UPDATE \"Anforderung\" SET \"Datum\" = ?, \"Frist\" = ?, \"Pass\" = ?, \"Bild\" = ?, \"Erledigt\" = ? "
                                "WHERE \"PlanID\" = ? AND \"SpielNr\" = ? AND \"Passnummer\" = ?"),
                 {dateOrZero(r.datum), dateOrZero(r.frist), r.pass, r.bild, r.erledigt, planId, r.spielNr, r.passnummer});
        // The report keeps its request mark while the request is open.
        db::exec(d,
                 QStringLiteral("UPDATE \"Bericht\" SET \"PassFehlt\" = ?, \"BildFehlt\" = ?, \"PassAnforderung\" = ? "
                                "WHERE \"PlanID\" = ? AND \"SpielNr\" = ? AND \"Passnummer\" = ?"),
                 {r.pass, r.bild, !r.erledigt, planId, r.spielNr, r.passnummer});
    }
    tx.commit();
}

// The marks in Bericht go together with the request: BerichtSpeichern makes requests from rows
// with pass or photo missing, so a mark left behind would bring the request back at the next store
// of that side.
void AnforderungLoeschen(int planId, int spielNr, const QString& pass)
{
    QSqlDatabase d = divisionDb();
    db::Transaction tx(d);
    db::exec(d,
             QStringLiteral("UPDATE \"Bericht\" SET \"PassFehlt\" = 0, \"BildFehlt\" = 0, \"PassAnforderung\" = 0 "
                            "WHERE \"PlanID\" = ? AND \"SpielNr\" = ? AND \"Passnummer\" = ?"),
             {planId, spielNr, pass});
    db::exec(d, QStringLiteral("DELETE FROM \"Anforderung\" WHERE \"PlanID\" = ? AND \"SpielNr\" = ? AND \"Passnummer\" = ?"), {planId, spielNr, pass});
    tx.commit();
}

// Works across all plans and writes the value that AnforderungenLaden already assumes for NULL, so
// the list looks the same before and after. A second run finds nothing to change.
void ErledigtReparieren()
{
    db::exec(divisionDb(), QStringLiteral("UPDATE \"Anforderung\" SET \"Erledigt\" = 1 WHERE \"Erledigt\" IS NULL"));
}

// The print table is filled before the request that points to it is built.
report::ReportRequest AnforderungenDruck(const QString& tempDir, const std::vector<PassRequestRow>& rows, const QString& planName,
                                         const QString& season)
{
    static const db::TableDef def{"Temp",
                                  {{"Spieler", db::FieldType::Alpha, 50},
                                   {"Verein", db::FieldType::Alpha, 30},
                                   {"Datum", db::FieldType::Alpha, 10},
                                   {"Frist", db::FieldType::Alpha, 10},
                                   {"Pass", db::FieldType::Alpha, 2},
                                   {"Bild", db::FieldType::Alpha, 2},
                                   {"erledigt", db::FieldType::Alpha, 4}},
                                  "",
                                  {}};
    // The values are matched to the fields of def by position, so both must keep the same order.
    // Settled prints "nein" when false, unlike the pass and photo cells, which stay blank.
    std::vector<QVariantList> values;
    for (const PassRequestRow& r : rows)
        values.push_back({r.spieler, r.verein, listDate(r.datum), listDate(r.frist), yes(r.pass), yes(r.bild),
                          r.erledigt ? QStringLiteral("ja") : QStringLiteral("nein")});
    db::fillScratchTable(tempDir, def, values);
    report::ReportRequest req(report::reportFile(QStringLiteral("VNX_Anford.Rpt")), QStringLiteral("Passanforderungen"));
    // The table name must equal the one in def, since this is the table just filled in tempDir.
    req.main.setTable(0, tempDir, QStringLiteral("Temp"));
    req.main.setFormula(QStringLiteral("Staffel"), planName + QStringLiteral(" - ") + season);
    return req;
}

} // namespace vnx::reports
