#pragma once
// The attendance figures of the loaded division: the division's total, per club (all, home or
// away matches) and the matches of one club; the scratch table Zusch the one template prints.
#include "platform/report/ReportRequest.h"

#include <QString>
#include <optional>
#include <vector>

namespace vnx {

// Sum, number of matches with an attendance and the average (integer division, 0 without matches).
struct AttendanceFigures {
    qint64 total = 0;
    int matches = 0;
    qint64 average() const { return matches > 0 ? total / matches : 0; }
};

// Over the plan's matches with an attendance above 0. Throws db::DbError.
AttendanceFigures DivisionAttendance(int planId);

enum class AttendanceMode { All = 0, Home = 1, Away = 2 };

struct AttendanceClubRow {
    QString name;
    qint64 total = 0;
    int matches = 0;
    double average = 0; // the quotient as a decimal number
    // The average shown: rounded half away from zero.
    qint64 shownAverage() const;
};

// Per club name (two clubs of one name form one group) over the matches with an attendance, as
// home or away club or both (a match then counts for both its clubs); by average descending,
// equal averages by name in German order. Clubs without an attendance are left out.
std::vector<AttendanceClubRow> ClubAttendance(int planId, AttendanceMode mode);

struct AttendanceMatchRow {
    QString opponent;
    int spieltag = 0;
    int zuschauer = 0; // 0: none recorded
};

// The club's home (away = false) or away matches, whatever their result, by match day.
std::vector<AttendanceMatchRow> ClubMatchesAttendance(int planId, int slot, bool away);
// Sum and number of the matches with an attendance.
AttendanceFigures FiguresOf(const std::vector<AttendanceMatchRow>& rows);

// One row of Zusch; schnitt empty leaves the field empty.
struct ZuschRow {
    QString verein;
    qint64 zg = 0;
    int spiele = 0;
    std::optional<qint64> schnitt;
};
// Rebuilds Zusch in the scratch folder with the rows, in one transaction. Throws db::DbError.
void WriteZuschTable(const std::vector<ZuschRow>& rows);
void DropZuschTable();

// The template's file name and the error text when it is missing (empty when it is there).
QString ZuschTemplateFile();
QString ZuschMissingTemplateText();

// The division print (Liga 1): titel2 empty when no mode button is down.
report::ReportRequest ZuschDivisionRequest(const QString& planName, const QString& season, const QString& titel2,
                                           const AttendanceFigures& figures);
// The club print (Liga 0).
report::ReportRequest ZuschClubRequest(const QString& planName, const QString& season, const QString& clubName, bool away,
                                       const AttendanceFigures& figures);

} // namespace vnx
