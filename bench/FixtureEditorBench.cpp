// The fixture editor's data work on an 18-club double round with 1,000 referees and 500 pitches:
// opening (byes of every day, both side lists, the chooser, day 1) and a
// date click on 9 marked matches (clash look-ups for each, then the day stored).
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "core/Workspace.h"
#include "plans/edit/FixtureEditor.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "results/PlanSeed.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

// Builds a complete workspace in a temporary folder and takes it down again. Global() is shared by
// the whole program, so only one of these may be alive at a time. The folder is the first member
// and is therefore removed last, after the destructor body has closed the databases.
struct EditorSeed {
    QTemporaryDir dir;
    int plan = 0;
    EditorSeed()
    {
        // Starts from an empty context so that nothing an earlier benchmark loaded carries over.
        // The program folder is set before the workspace is initialised, and the data folders are
        // read from Global() only after that.
        Global() = GlobalContext{};
        Global().setProgramDir(dir.path());
        InitWorkspace();
        plan = test::seedPlan(true, false);
        test::seedFullSeason(plan, 18, 3);
        const QSqlDatabase d = db::connection(Global().DivisionDataDir);
        const QSqlDatabase m = db::connection(Global().MasterDataDir);
        // One transaction around all 1,500 inserts; otherwise SQLite would commit each of them
        // separately and the setup would take far longer.
        db::Transaction tm(m);
        // The numbers are unique but the surnames repeat: SR1, SR338 and SR675 are all "Name 1",
        // which leaves 337 different names among the 1,000 referees.
        for (int k = 1; k <= 1000; ++k)
            db::exec(m, "INSERT INTO Schiri (SRNummer, SRName, SRVorname) VALUES (?, ?, ?)",
                     {QStringLiteral("SR%1").arg(k), QStringLiteral("Name %1").arg(k % 337), QStringLiteral("Vorname %1").arg(k)});
        for (int k = 1; k <= 500; ++k)
            db::exec(m, "INSERT INTO Platz (PlNummer, PlBezeichnung, PlVerein) VALUES (?, ?, ?)",
                     {QStringLiteral("P%1").arg(k), QStringLiteral("Platz %1").arg(k), QString::number(k)});
        tm.commit();
        db::Transaction td(d);
        db::exec(d, "UPDATE PlanID SET Spieltage = 34, Vereine = 18, Spielzeit = '2024/2025' WHERE IDNr = ?", {plan});
        // Match days are a week apart: day 1 on 3 August 2024, day 5 on 31 August, day 34 on 22
        // March 2025.
        for (int day = 1; day <= 34; ++day)
            db::exec(d, "INSERT INTO Termine (PlanID, Spieltag, Typ, Datum) VALUES (?, ?, 'S', ?)",
                     {plan, day, db::dateToDb(QDate(2024, 8, 3).addDays(7 * (day - 1)))});
        // The modulo keeps the numbers within 1 to 1000 and 1 to 500, so each match points to a
        // referee and a pitch inserted above. Match 1 gets SR2 and P2.
        db::exec(d, "UPDATE Spielplan SET DatumAngesetzt = NULL, SchiriNr = 'SR' || (1 + SpielNr % 1000), PlatzNr = 'P' || (1 + SpielNr % 500), "
                    "Zeit = '15:00' WHERE PlanID = ?",
                 {plan});
        td.commit();
        // Loaded last, after the commit, so that the plan in memory is built from the finished
        // data.
        LoadPlan(plan);
    }
    ~EditorSeed()
    {
        // The connections must be closed before the folder is deleted, because an open database
        // file can't be removed on Windows.
        db::closeAllConnections();
        Global() = GlobalContext{};
    }
};

void BM_FixtureEditorOpening(benchmark::State& state)
{
    EditorSeed s;
    for (auto _ : state) {
        CalcLoadedPlanByes();
        const auto pitches = plans::AllPitches();
        const auto referees = plans::AllReferees();
        // Maps from number to shown name, built once per opening, so that reading the day's rows
        // can look names up instead of searching the lists.
        QHash<QString, QString> pn, rn;
        for (const auto& p : pitches)
            pn.insert(p.nr, p.name);
        for (const auto& r : referees)
            rn.insert(r.nr, r.shown());
        const QStringList seasons = plans::ChooserSeasons();
        // value(0) yields an empty string when there are no seasons, where an index access would
        // be out of range.
        benchmark::DoNotOptimize(plans::ChooserDivisions(seasons.value(0)));
        benchmark::DoNotOptimize(plans::ReadMatchdayInfo(s.plan, 1));
        benchmark::DoNotOptimize(plans::ReadMatchdayRows(s.plan, 1, false, pn, rn));
    }
}

void BM_FixtureEditorDateClickNineRows(benchmark::State& state)
{
    EditorSeed s;
    std::vector<QStringList> rows = plans::ReadMatchdayRows(s.plan, 5, false, {}, {});
    int n = 0;
    for (auto _ : state) {
        // Moves on a day with each pass, so the stored date differs from the last one. After 300
        // passes, with 27 June 2025 reached, it starts again at 1 September 2024.
        const QDate date = QDate(2024, 9, 1).addDays(n++ % 300);
        for (QStringList& r : rows) {
            // All look-ups of a pass run before the store below, so none of them meets a date
            // written by the same pass.
            benchmark::DoNotOptimize(plans::DateClashText(s.plan, r[plans::ColSpielNr].toInt(), date));
            r[plans::ColDatum] = date.toString(QStringLiteral("dd.MM.yyyy"));
        }
        plans::StoreMatchdayRows(s.plan, rows);
    }
    state.counters["rows"] = double(rows.size());
}

} // namespace

BENCHMARK(BM_FixtureEditorOpening)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixtureEditorDateClickNineRows)->Unit(benchmark::kMillisecond);
