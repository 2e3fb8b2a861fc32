#pragma once
// The results and standings print: the option bits, the match-day and date ranges of the marked
// divisions, and the request of Berichte/VNX_ErgTab.RPT (stored tables, bound selection).
#include "platform/report/ReportRequest.h"

#include <QDate>
#include <QStringList>
#include <vector>

namespace vnx {

// Three option boxes packed as 1·first + 2·second + 4·third.
struct ThreeBoxes {
    bool first = false, second = false, third = false;
};
ThreeBoxes BoxesFromBits(int bits);
int BitsFromBoxes(const ThreeBoxes& boxes);

// The template's row layout from the results bits: 1 date, 2 plain, 3 date and number, 4 number.
int ResultsRowLayout(int resultBits);

// The highest match day of any match in the division folder, 0 when there is none.
int HighestMatchdayOfAllPlans();

// What the ranges of the marked divisions offer.
struct MarkedRanges {
    int highestMatchday = 0;  // any match of the marked plans
    int lastEnteredDay = 0;   // highest day with a match that counts as played, 0 when none
    QList<QDate> dates;       // distinct match-day dates, earliest first, empty dates left out
    bool missingDate = false; // the earliest date of the list was empty
};
MarkedRanges ReadMarkedRanges(const std::vector<int>& planIds);

// "Verein: n Punkte Abzug, ..." of the loaded plan's clubs with a deduction above 0.
QString DeductionText();

struct ResultsPrintOptions {
    int mode = 2;              // 2 results and standings, 0 results, 1 standings
    int resultBits = 0;
    int tableBits = 0;
    bool loadedDivision = true; // "geladene Staffel"
    std::vector<int> planIds;   // the marked divisions, top to bottom
    int range = 0;              // 0 last entered day, 1 match days, 2 dates
    int lastEnteredDay = 0;
    int dayFrom = 1, dayTo = 1;
    QDate dateFrom, dateTo;
    bool onlyCurrentTable = false;
    bool ownClub = true;
    bool upDown = true;
    bool checkedMark = false;
};

// The preview title of an output mode.
QString ResultsPrintTitle(int mode);
// The request of VNX_ErgTab.RPT for the loaded plan of the context and the options.
report::ReportRequest ResultsPrintRequest(const ResultsPrintOptions& o);

} // namespace vnx
