/*
 * Prepares two reports of the loaded plan that get their data in different ways. The referee costs
 * print reads the division's own tables directly. The valuation overview prints a scratch table,
 * so FillValuationOverview must run before the report built by ValuationOverviewRequest, and
 * DropValuationOverview can remove the table once printing is over. Both requests take the plan's
 * name from Global().
 */
#include "results/HubPrints.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "platform/db/TableDefs.h"

#include <QSqlQuery>

namespace vnx {

namespace {

const db::TableDef& overviewDef()
{
    using db::FieldType;
    // The lambda runs once, on first use. The table definition of Spielplan and each column named
    // below must exist, because the lookups are dereferenced without a check.
    static const db::TableDef def = [] {
        // The match columns as the match table defines them, then the texts of the print.
        const db::TableDef& matches = *db::findTableDef(QStringLiteral("Spielplan"));
        db::TableDef d{"Temp", {}, "", {}};
        // The order of these names, followed by the three texts, must be that of the SELECT in
        // FillValuationOverview, since values are inserted by position.
        for (const char* f : {"Spieltag", "DatumAngesetzt", "Zeit", "SpielNrAnzeige", "ToreV1Orig", "ToreV2Orig", "ToreV1Wert",
                              "GToreV1Wert", "ToreV2Wert", "GToreV2Wert", "PktV1", "PktV2"})
            d.fields.push_back(*matches.field(QString::fromLatin1(f)));
        d.fields.push_back({"WText", FieldType::Alpha, 250});
        d.fields.push_back({"Heim", FieldType::Alpha, 30});
        d.fields.push_back({"Ausw", FieldType::Alpha, 30});
        return d;
    }();
    return def;
}

} // namespace

report::ReportRequest RefereeCostsRequest()
{
    const GlobalContext& g = Global();
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_SRKosten.RPT")), QStringLiteral("Übersicht Schiedsrichterkosten"));
    r.main.setTable(0, g.DivisionDataDir, QStringLiteral("Spielplan"));
    r.main.setTable(1, g.DivisionDataDir, QStringLiteral("StVereine"));
    r.main.setFormula(QStringLiteral("Staffel"), g.CurrentPlanName);
    // The tables hold more than one plan, so the number is handed over along with the name.
    r.main.setFormula(QStringLiteral("IDNr"), g.CurrentPlanID);
    return r;
}

void DropValuationOverview()
{
    const QSqlDatabase con = db::connection(Global().TempFilesDir);
    if (db::tableExists(con, QStringLiteral("Temp")))
        db::dropTable(con, QStringLiteral("Temp"));
}

int FillValuationOverview(int planId)
{
    const GlobalContext& g = Global();
    // The inner join on WertText leaves out valued matches without a text. The left joins keep a
    // match whose club row is missing, with an empty name.
    QSqlQuery q = db::exec(db::connection(g.DivisionDataDir),
                           QStringLiteral("SELECT DISTINCT S.\"Spieltag\", S.\"DatumAngesetzt\", S.\"Zeit\", S.\"SpielNrAnzeige\", "
                                          "S.\"ToreV1Orig\", S.\"ToreV2Orig\", S.\"ToreV1Wert\", S.\"GToreV1Wert\", S.\"ToreV2Wert\", "
                                          "S.\"GToreV2Wert\", S.\"PktV1\", S.\"PktV2\", W.\"WText\", H.\"Name\", A.\"Name\" "
                                          "FROM \"Spielplan\" S "
                                          "JOIN \"WertText\" W ON W.\"PlanID\" = S.\"PlanID\" AND W.\"SpielNr\" = S.\"SpielNr\" "
                                          "LEFT JOIN \"StVereine\" H ON H.\"PlanID\" = S.\"PlanID\" AND H.\"StaffNr\" = S.\"Verein1\" "
                                          "LEFT JOIN \"StVereine\" A ON A.\"PlanID\" = S.\"PlanID\" AND A.\"StaffNr\" = S.\"Verein2\" "
                                          "WHERE S.\"PlanID\" = ? AND S.\"WertOpt\" = 1"),
                           {planId});
    // All rows are collected before the scratch table is touched, so an error in the query leaves
    // the previous table in place.
    std::vector<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        // 15 is the number of selected columns: 12 match columns plus WText, Heim and Ausw. It
        // must change together with the SELECT and overviewDef().
        for (int i = 0; i < 15; ++i)
            row << q.value(i);
        rows.push_back(row);
    }
    const QSqlDatabase con = db::connection(g.TempFilesDir);
    db::Transaction t(con);
    DropValuationOverview();
    db::createTable(con, overviewDef());
    QStringList fields;
    for (const db::FieldDef& f : overviewDef().fields)
        fields << db::quoteIdent(QString::fromLatin1(f.name));
    // One placeholder per field: for 15 fields, 14 times "?, " and a last "?" without a comma.
    // Names and count both come from the definition, so they can't drift apart.
    const QString insert = QStringLiteral("INSERT INTO \"Temp\" (%1) VALUES (%2)")
                               .arg(fields.join(QStringLiteral(", ")), QStringLiteral("?, ").repeated(fields.size() - 1) + QStringLiteral("?"));
    for (const QVariantList& row : rows)
        db::exec(con, insert, row);
    t.commit();
    return int(rows.size());
}

report::ReportRequest ValuationOverviewRequest()
{
    const GlobalContext& g = Global();
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_UebWert.RPT")), QStringLiteral("Übersicht Spielwertungen"));
    // Refers to the table by folder and name only; its rows are those of the last
    // FillValuationOverview call, whatever plan was passed to it.
    r.main.setTable(0, g.TempFilesDir, QStringLiteral("Temp"));
    r.main.setFormula(QStringLiteral("Staffel"), g.CurrentPlanName);
    r.main.setFormula(QStringLiteral("Spielzeit"), QStringLiteral("Spielzeit  ") + g.CurrentSeason);
    return r;
}

} // namespace vnx
