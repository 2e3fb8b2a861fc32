#pragma once
// A loaded division for the remaining-fixtures, matrix and attendance tests: clubs "Verein k"
// in slots 1..n, matches with date, time, referee and attendance set as needed.
#include "common/ProgramFolder.h"
#include "results/ResultCodes.h"

#include <QDate>
#include <QStringList>

namespace vnx::test {

struct StatsMatch {
    int day, home, away;
    ResultCopies result = ResultCopies::forState(ResultState::NoResult, 0);
    QDate date = {};
    QString time = {};
    QString referee = {};
    int attendance = 0;
};

class StatsDivisionTest : public ProgramFolderTest {
protected:
    // Seeds and loads a plan "Kreisliga", season 2026/2027, of clubs clubs and days match days.
    int seedDivision(int clubs, int days);
    // Returns the match's SpielNr.
    int addMatch(const StatsMatch& m);
    void renameClub(int slot, const QString& name);
    void addReferee(const QString& number, const QString& name, const QString& firstName);
    // The PDF that VNX_REPORT_DIR got for a template name, as text with its spaces squeezed.
    static QString pdfText(const QString& folder, const QString& name);

    int plan = 0;
};

ResultCopies score(int home, int away);

} // namespace vnx::test
