#pragma once
// All-time tables: named sets of divisions of any seasons (table Ewig) and the sum of their final
// standings per master club (total, home or away), with the scratch tables Temp, TempDruck and
// TempDruck1 of the window and its print.
#include "platform/report/ReportRequest.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace vnx {

// One division of an all-time table.
struct AllTimeDivision {
    int planId = 0;
    QString name;   // Bezeichnung
    QString season; // Spielzeit
};

// The stored table names, distinct, in German order.
QStringList AllTimeTableNames();
// The divisions of a table whose plans still exist: distinct, newest season first, then by name.
std::vector<AllTimeDivision> AllTimeDivisions(const QString& table);
// Stores a definition in one transaction: with replaceName set, every row of that name goes
// first (an edit, also a rename); then one row per division under name (a name in use gains the
// divisions). Throws db::DbError.
void StoreAllTimeTable(const QString& name, const std::vector<int>& planIds, const QString& replaceName = {});
void DeleteAllTimeTable(const QString& name);

// The 21 counters of a club: total, home and away, each games, won, drawn, lost, goals, against,
// points (the Tabellen field order).
struct AllTimeCounters {
    int Spiele = 0, Gew = 0, Unent = 0, Verl = 0, Tore = 0, Gegen = 0, Plus = 0;
};
struct AllTimeClub {
    QString stammNr;
    QString name; // from the master data
    AllTimeCounters G, H, A;
    const AllTimeCounters& of(QChar kind) const;
};

// The clubs of the divisions (master number known in the master data; numbers equal without
// regard to case are one club, named by its first appearance) with the sums of each division's
// final standings (its highest match day with a played game). Clubs in division list order.
// Reads every division at once. Throws db::DbError.
std::vector<AllTimeClub> AllTimeSums(const std::vector<int>& planIds);

// One line of the shown and printed table.
struct AllTimeLine {
    QString Verein;
    int Spiele = 0, Gew = 0, Unent = 0, Verl = 0, Tore = 0, Gegen = 0, Diff = 0, Plus = 0;
};
// The lines of one kind ("G", "H", "A"): points, difference, goals descending, then the name in
// German order.
std::vector<AllTimeLine> AllTimeLines(const std::vector<AllTimeClub>& clubs, QChar kind);

// Computes the table of a kind for the divisions and writes the scratch tables Temp (every club
// with its counters), TempDruck (the lines in order) and TempDruck1 (the divisions in list
// order) in one transaction. Returns the lines. Throws db::DbError.
std::vector<AllTimeLine> BuildAllTimeTable(const std::vector<AllTimeDivision>& divisions, QChar kind);
// Drops the three scratch tables where they exist.
void DropAllTimeTables();
// Whether TempDruck exists (a table was computed since the window opened).
bool AllTimeTableBuilt();

// The print: VNX_EWIGTAB.RPT, TempDruck main, TempDruck1 sub-report 1, Titel, Kenn, MitLigen.
report::ReportRequest AllTimeRequest(const QString& title, QChar kind, bool withDivisions);

} // namespace vnx
