#pragma once
// The six prints of the appointment window: the overview of a referee's appointments with his
// team, the appointments per division and at clubs, the referee data sheet, and the month
// overview and list of absences. Each print fills its scratch table from nothing (over the
// division database with the master database attached; periods bound as dates) and builds its
// request; the window only collects the choices.
#include "platform/report/ReportRequest.h"
#include "referees/RefereeData.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace vnx::referees {

// Both bounds are included; text is the "Zeitraum" formula.
struct PrintPeriod {
    QDate from, to;
    QString text;
};
// 1 July .. 30 June of the season; "Spielzeit <season>".
PrintPeriod SeasonPeriod(const QString& season);
// "<from> bis <to>" in dd.MM.yyyy.
PrintPeriod GivenPeriod(const QDate& from, const QDate& to);

enum class ServedAs { All = 0, Referee = 1, Assistant = 2 }; // "Einsätze als"
enum class HomeAway { Both = 0, Home = 1, Away = 2 };    // "Heim- und Auswärtsspiele" ..

// The overview table Temp: a row per appointment ("SR", "A1", "A2" by role) with the other
// members of that match's team in Text. Returns the number of rows.
int FillOverviewTable(const PrintPeriod& period, ServedAs as);
// The appointments per division (Temp, 5 fields).
int FillDivisionTable(const PrintPeriod& period, ServedAs as);
// The appointments at clubs (Temp, 5 fields), the passes by role and home/away.
int FillClubTable(const PrintPeriod& period, ServedAs as, HomeAway which);
// Test: a row per day of the month for each referee absent in it; Einsatz 0 on absent days.
int FillMonthTable(int year, int month);
// Temp: the absences (only those ending today or later when currentOnly) in the list's order.
int FillAbsenceListTable(AbsenceOrder order, bool currentOnly, const QDate& today);
// Drops every table of these prints.
void DropAppointmentPrintTables();

// The end text of the overview: the non-empty lines joined by line breaks, at most 250 characters.
QString OverviewEndText(const QString& memo);

enum class OverviewChoice { All = 0, District = 1, Club = 2, Referee = 3 };
struct OverviewSettings {
    OverviewChoice choice = OverviewChoice::All;
    bool newPage = false;       // "neue Seite nach jedem Schiedsrichter"
    bool clubPanelOpen = false; // one run per marked club
    QString periodText;
    QString clubKey;     // lblDruckVerein
    QString districtKey; // lblDruckKreis
    QString refereeKey;  // lblDruckSchiri
    QString endText;
};
// The clubs of the runs: the marked ones with the panel open (club or district choice), else
// the chosen club for the club choice, else one run without club (an empty text).
QStringList OverviewRuns(const OverviewSettings& s, const QStringList& markedClubs);
report::ReportRequest OverviewRequest(const OverviewSettings& s, const QString& club);
report::ReportRequest DivisionRequest(const QString& periodText, ServedAs as);
report::ReportRequest ClubRequest(const QString& periodText, ServedAs as, HomeAway which);
// Every referee when refereeNo is empty.
report::ReportRequest DataSheetRequest(const QString& refereeNo);
report::ReportRequest MonthRequest(int year, int month);
report::ReportRequest AbsenceListRequest();

// "Januar" .. "Dezember".
QString GermanMonthName(int month);

} // namespace vnx::referees
