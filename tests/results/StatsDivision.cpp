/*
 * Builds the database content for the statistics tests and turns printed PDFs back into text to
 * compare. seedDivision has to run first: it stores the plan number in plan, which addMatch and
 * renameClub put into their statements. Rows are written straight into the tables.
 */
#include "StatsDivision.h"

#include "PlanSeed.h"
#include "core/PlanLoad.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"

#include <QProcess>
#include <QRegularExpression>

namespace vnx::test {

int StatsDivisionTest::seedDivision(int clubs, int days)
{
    plan = seedPlan(false, false);
    db::exec(divisionDb(), "UPDATE PlanID SET Spielzeit = '2026/2027', Vereine = ?, Spieltage = ? WHERE IDNr = ?", {clubs, days, plan});
    seedClubs(plan, clubs);
    // Loaded only once the clubs are in the tables, so that the plan is read complete.
    EXPECT_TRUE(LoadPlan(plan));
    return plan;
}

int StatsDivisionTest::addMatch(const StatsMatch& m)
{
    const int nr = seedMatch(plan, m.day, m.home, m.away, m.result);
    // An invalid date and an empty time or referee are written as NULL; attendance is written as a
    // number, 0 included.
    db::exec(divisionDb(), "UPDATE Spielplan SET DatumAngesetzt = ?, Zeit = ?, SchiriNr = ?, Zuschauer = ? WHERE PlanID = ? AND SpielNr = ?",
             {m.date.isValid() ? QVariant(db::dateToDb(m.date)) : QVariant(), m.time.isEmpty() ? QVariant() : QVariant(m.time),
              m.referee.isEmpty() ? QVariant() : QVariant(m.referee), m.attendance, plan, nr});
    return nr;
}

void StatsDivisionTest::renameClub(int slot, const QString& name)
{
    db::exec(divisionDb(), "UPDATE StVereine SET Name = ? WHERE PlanID = ? AND StaffNr = ?", {name, plan, slot});
    EXPECT_TRUE(LoadPlan(plan));
}

void StatsDivisionTest::addReferee(const QString& number, const QString& name, const QString& firstName)
{
    db::exec(masterDb(), "INSERT INTO Schiri (SRNummer, SRName, SRVorname) VALUES (?, ?, ?)", {number, name, firstName});
}

QString StatsDivisionTest::pdfText(const QString& folder, const QString& name)
{
    QProcess p;
    p.start("pdftotext", {"-layout", folder + "/" + name + ".pdf", "-"});
    p.waitForFinished();
    // Only runs of spaces shrink to one; line breaks stay, so a test can still compare line by
    // line.
    return QString::fromUtf8(p.readAllStandardOutput()).replace(QRegularExpression(" +"), " ");
}

ResultCopies score(int home, int away)
{
    return ResultCopies::forState(ResultState::Score, 2, home, away);
}

} // namespace vnx::test
