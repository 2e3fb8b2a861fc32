// The fixture print table of an 18-club double round: 306 matches on 34 dated match days with
// referees, assistants and pitches, 3 catch-up slots and 20 matches moved to a new date.
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "core/Workspace.h"
#include "plans/edit/print/FixturePrintTable.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "results/PlanSeed.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_BuildFixturePrintTable(benchmark::State& state)
{
    using namespace vnx;
    QTemporaryDir dir;
    // The context is reset and given its folder before the workspace is initialised, because the
    // connections below take their paths from it.
    Global() = GlobalContext{};
    Global().setProgramDir(dir.path());
    InitWorkspace();
    const int plan = test::seedPlan(true, false);
    test::seedFullSeason(plan, 18, 3);
    const QSqlDatabase d = db::connection(Global().DivisionDataDir);
    const QSqlDatabase m = db::connection(Global().MasterDataDir);
    {
        // The block ends the master data transaction before the division's own begins; a single
        // commit also spares SQLite one per insert.
        db::Transaction tx(m);
        for (int k = 1; k <= 40; ++k) {
            db::exec(m, "INSERT INTO Schiri (SRNummer, SRName, SRVorname) VALUES (?, ?, ?)",
                     {QStringLiteral("SR%1").arg(k), QStringLiteral("Name %1").arg(k), QStringLiteral("Vorname")});
            db::exec(m, "INSERT INTO Platz (PlNummer, PlBezeichnung) VALUES (?, ?)", {QStringLiteral("P%1").arg(k), QStringLiteral("Platz %1").arg(k)});
        }
        tx.commit();
    }
    {
        db::Transaction tx(d);
        db::exec(d, "UPDATE PlanID SET Spieltage = 34, Vereine = 18, Spielzeit = '2024/2025' WHERE IDNr = ?", {plan});
        // Day n falls 7 * (n - 1) days after this Saturday, so day 11 is 70 days later, on 12
        // October 2024.
        const QDate first(2024, 8, 3);
        for (int day = 1; day <= 34; ++day)
            db::exec(d, "INSERT INTO Termine (PlanID, Spieltag, Typ, Datum, Bezeichnung) VALUES (?, ?, 'S', ?, ?)",
                     {plan, day, db::dateToDb(first.addDays(7 * (day - 1))), QStringLiteral("%1. Spieltag").arg(day)});
        // Each slot spans two days in midweek. For k = 1 it carries number 10 and runs from day 73
        // to 74 after the start, Tuesday 15 to Wednesday 16 October 2024, just after match day 11.
        for (int k = 1; k <= 3; ++k)
            db::exec(d, "INSERT INTO Termine (PlanID, Spieltag, Typ, Datum, DatumBis) VALUES (?, ?, 'N', ?, ?)",
                     {plan, 10 * k, db::dateToDb(first.addDays(70 * k + 3)), db::dateToDb(first.addDays(70 * k + 4))});
        // The offsets 0, 1 and 2 give a match three different officials, even where the modulo
        // wraps: match 39 gets SR40, SR1 and SR2. The match dates are copied from Termine, so the
        // match days must have been inserted by now.
        db::exec(d,
                 "UPDATE Spielplan SET SchiriNr = 'SR' || (1 + SpielNr % 40), Linie1 = 'SR' || (1 + (SpielNr + 1) % 40), "
                 "Linie2 = 'SR' || (1 + (SpielNr + 2) % 40), PlatzNr = 'P' || (1 + SpielNr % 40), Zeit = '15:00', "
                 "DatumAngesetzt = (SELECT Datum FROM Termine T WHERE T.PlanID = Spielplan.PlanID AND T.Spieltag = Spielplan.Spieltag) "
                 "WHERE PlanID = ?",
                 {plan});
        // Every 15th match postponed by three weeks.
        db::exec(d,
                 "UPDATE Spielplan SET ToreV1 = -3, ToreV2 = -3, DatumAngesetzt = date(DatumAngesetzt, '+21 days') "
                 "WHERE PlanID = ? AND SpielNr % 15 = 0 AND SpielNr <= 300",
                 {plan});
        tx.commit();
    }
    // Comes after the commit so that the loaded plan includes the dates, officials and moved
    // matches.
    LoadPlan(plan);

    // Days 1 to 34 take in the whole season, so the table is built for the full plan.
    FixturePrintParams p;
    p.planId = plan;
    p.chronological = true;
    p.firstDay = 1;
    p.lastDay = 34;
    for (auto _ : state)
        BuildFixturePrintTable(p);

    // Read before the lines below close the connections and clear Global(), since the path of the
    // temporary database comes from there. Counting after the loop keeps it out of the measured
    // time.
    state.counters["rows"] = double(db::rowCount(db::connection(Global().TempFilesDir), "Temp"));
    // The temporary folder is deleted when the function returns, so its databases have to be
    // closed first. The reset then keeps the next benchmark from seeing paths into a folder that
    // is gone.
    db::closeAllConnections();
    Global() = GlobalContext{};
}

} // namespace

BENCHMARK(BM_BuildFixturePrintTable)->Unit(benchmark::kMillisecond);
