#pragma once
// The pass requests of a plan without widgets: the list with its selection, the write-back of
// dates and flags into the requests and their report rows, the delete, the empty-"settled"
// repair and the print.
#include "platform/report/ReportRequest.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace vnx::reports {

// One request as the list shows it.
struct PassRequestRow {
    QString anzeige; // printed match number; empty when the match is not found
    QString spieler; // "Name, Vorname" or Name alone
    QString verein;
    QDate datum, frist; // invalid: none
    bool pass = false, bild = false, erledigt = false;
    QString passnummer;
    QString planName;
    int spielNr = 0;
    int slot = 0;
};

enum class RequestSelection { All, Settled, Open };

// The plan's requests whose player is in its player list, by date, deadline, photo, pass,
// settled, match and name; clubNames by slot. Throws db::DbError.
std::vector<PassRequestRow> AnforderungenLaden(int planId, RequestSelection selection, const QStringList& clubNames);
// Writes each row's dates (none as the zero date) and flags into its requests and the report
// rows' PassFehlt, BildFehlt and PassAnforderung (not settled); one transaction.
void AnforderungenSpeichern(int planId, const std::vector<PassRequestRow>& rows);
// Clears the marks of the report row and deletes the requests of (plan, match, pass number);
// one transaction.
void AnforderungLoeschen(int planId, int spielNr, const QString& pass);
// Every request without a "settled" value counts as settled.
void ErledigtReparieren();
// Fills the print table Temp in tempDir and returns the request of "VNX_Anford.Rpt".
report::ReportRequest AnforderungenDruck(const QString& tempDir, const std::vector<PassRequestRow>& rows, const QString& planName,
                                         const QString& season);

} // namespace vnx::reports
