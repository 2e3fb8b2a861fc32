/*
 * Fills the database with the season that the results service tests start from. SetUp() creates
 * the three plans and their clubs; the tests then add matches with addMatch(), give them results
 * with setScore() and read single columns back with field(). Plan IDs come from the database and
 * are kept in the fixture, so the helpers work only after SetUp() has run.
 */
#include "ServiceSeed.h"

#include "common/TestData.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "results/ResultCodes.h"

namespace vnx::test {

void ServiceSeasonTest::SetUp()
{
    ProgramFolderTest::SetUp();
    twoPoint = addPlan("Kreisliga A", "S", false);
    threePoint = addPlan("Bezirksliga", "S", true);
    cup = addPlan("Kreispokal", "P", true);
    addClubs(twoPoint, 6, 100, "Eintracht");
    addClubs(threePoint, 6, 200, "Borussia");
    // The base 100 is that of twoPoint, so the cup's clubs 101 to 104 are found in the master
    // table and get no second row there.
    addClubs(cup, 4, 100, "Eintracht"); // the cup's clubs play in the 2-point division too
}

int ServiceSeasonTest::addPlan(const QString& name, const QString& kind, bool threePoints, const QString& season)
{
    QSqlQuery q = db::exec(divisionDb(),
                           "INSERT INTO PlanID (Bezeichnung, PlanTyp, StaffelTyp, Dreipunkte, Spielzeit, Tordifferenz) VALUES (?, ?, 'S', ?, ?, 0)",
                           {name, kind, threePoints ? 1 : 0, season});
    return q.lastInsertId().toInt();
}

void ServiceSeasonTest::addClubs(int plan, int count, int base, const QString& prefix)
{
    for (int slot = 1; slot <= count; ++slot) {
        const QString no = QString::number(base + slot);
        const QString name = QStringLiteral("%1 %2").arg(prefix).arg(slot);
        insertRow(divisionDb(), "StVereine", {{"PlanID", plan}, {"StaffNr", slot}, {"StammNr", no}, {"Name", name}, {"Abzug", 0},
                                              {"AusserKon", 0}, {"KorrTore", 0}, {"KorrGegen", 0}});
        // The master table holds a club once, however many plans it plays in; the plan's own row
        // is written each time.
        if (!db::scalar(masterDb(), "SELECT 1 FROM Vereine WHERE VNr = ?", {no}).isValid())
            insertRow(masterDb(), "Vereine", {{"VNr", no}, {"VereinName", name}});
    }
}

int ServiceSeasonTest::addMatch(int plan, int day, int home, int away, const QDate& date, bool valued)
{
    // Numbers the matches of each plan from 1 by counting those present, which stays unique as
    // long as none is deleted.
    const int nr = db::scalar(divisionDb(), "SELECT COUNT(*) FROM Spielplan WHERE PlanID = ?", {plan}).toInt() + 1;
    // Has to agree with the bases SetUp() gives to addClubs(); otherwise the match would carry
    // master numbers of other clubs. The shown number adds the plan: match 2 of plan 1 is 1002.
    const int base = plan == threePoint ? 200 : 100;
    insertRow(divisionDb(), "Spielplan",
              {{"PlanID", plan}, {"Spieltag", day}, {"Verein1", home}, {"Verein2", away}, {"SpielNr", nr}, {"SpielNrAnzeige", 1000 * plan + nr},
               {"Verein1Stamm", QString::number(base + home)}, {"Verein2Stamm", QString::number(base + away)},
               {"DatumAngesetzt", db::dateToDb(date)}, {"Datum", db::dateToDb(date)}, {"Zeit", "15:00"}, {"WertOpt", valued ? 1 : 0}});
    StoreResult(plan, nr, ResultCopies::forState(ResultState::NoResult, 0));
    // Set once more after StoreResult(), so that the flag stands whatever storing the empty result
    // did to the row.
    if (valued)
        db::exec(divisionDb(), "UPDATE Spielplan SET WertOpt = 1 WHERE PlanID = ? AND SpielNr = ?", {plan, nr});
    return nr;
}

void ServiceSeasonTest::setScore(int plan, int spielNr, int home, int away)
{
    StoreResult(plan, spielNr, ResultCopies::forState(ResultState::Score, PointsForWin(plan), home, away));
}

QVariant ServiceSeasonTest::field(int plan, int spielNr, const char* name) const
{
    // A column name cannot be bound as a parameter, so it goes into the statement text; plan and
    // number are bound.
    return db::scalar(divisionDb(), QStringLiteral("SELECT \"%1\" FROM Spielplan WHERE PlanID = ? AND SpielNr = ?").arg(QLatin1String(name)),
                      {plan, spielNr});
}

} // namespace vnx::test
