#pragma once
// The two prints of the import window: the list as the club sent it, and each player beside his
// master data. Both build the scratch table Temp from the player grid's rows.
#include "platform/db/TableDefs.h"
#include "platform/report/ReportRequest.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vnx::registration {

// The header values the prints show (after the confirmation).
struct PrintHeader {
    QString remark, club, clubNumber, division, code, season;
    QString name, street, town, phone, fax, email; // the file's sender rows
};

const db::TableDef& listPrintDef();
const db::TableDef& comparisonPrintDef();

// Rows of the list print: the grid rows' six cells, padded with empty rows to 20.
std::vector<QVariantList> ListPrintRows(const std::vector<QStringList>& gridRows);
// Rows of the comparison print: the seventeen list values, the master values (or "nicht in
// Stammdaten") and Fehler when a pair differs as text.
std::vector<QVariantList> ComparisonPrintRows(const std::vector<QStringList>& gridRows);

// Fill the scratch table and return the requests of VNX_Meldung.RPT / VNX_MeldAbgleich.RPT.
report::ReportRequest ListPrint(const std::vector<QStringList>& gridRows, const PrintHeader& h);
// view: 0 "fehlerfrei", 1 "Fehlerliste", 2 "vollständig".
report::ReportRequest ComparisonPrint(const std::vector<QStringList>& gridRows, const PrintHeader& h, int view);
void DropPrintScratch();

} // namespace vnx::registration
