#pragma once
// What the match-report window prints and writes without widgets: the printed report of one
// match (both sides, home first, one line per position) and the players-used text of a match day.
#include "platform/db/TableDefs.h"
#include "platform/report/ReportRequest.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace vnx::reports {

// The match fields of the print, as the report window's header shows them.
struct PrintHeader {
    QString staffel, spielNr, heim, ausw, erg, spielzeit, spielArt, spieltag;
    QDate datum; // invalid: the match has none (printed as the zero date)
    QString zeit, schiri, platz;
};

// The print's scratch table Temp: the 28 fields in their order.
const db::TableDef& ReportPrintTableDef();

// The lines of both sides, home first, each side by position with a blank line for every empty
// position below its highest; rows at a position of 0, a repeated one or one above 18 follow
// their side's other lines. Throws db::DbError.
std::vector<QVariantList> ReportPrintRows(int planId, int spielNr, const PrintHeader& h);

// Fills Temp in tempDir and returns the request of "VNX_SpBericht.RPT". Throws db::DbError.
report::ReportRequest ReportPrint(const QString& tempDir, int planId, int spielNr, const PrintHeader& h);

// ---- the players used on a match day

// A text padded with blanks or cut to width characters.
QString FixedColumn(const QString& text, int width);

// One line of the players-used text with its look.
struct TextLine {
    QString text;
    int pointSize = 8;
    bool bold = false;
    bool operator==(const TextLine&) const = default;
};

// The heading, then each match of the day by printed number with the used players of both sides
// by name; clubNames by slot. Throws db::DbError.
std::vector<TextLine> EinsatzText(int planId, const QString& planName, const QString& season, int matchday, const QStringList& clubNames);

// A plain text as the saved file holds it: CR LF after each line, Windows-1252 (unknown
// characters as "?").
QByteArray WindowsTextBytes(const QString& plain);

} // namespace vnx::reports
