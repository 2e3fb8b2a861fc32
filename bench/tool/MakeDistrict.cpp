// vnx_district <program folder> [seed] [seasons] [pokal]: prepares the folder as the program's
// start does and fills it with the district data set, then loads the newest season's first
// division ("pokal": adds the 999-team cup and loads it).
// Start the program from a copy of bin/ whose folder is this one to look at its windows.
#include "District.h"

#include "core/Global.h"
#include "core/PlanLoad.h"
#include "core/Workspace.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "Aufruf: vnx_district <Programmordner> [Startwert] [Spielzeiten] [pokal]\n");
        return 2;
    }
    const QString folder = args[1];
    QDir().mkpath(folder);
    if (QFileInfo::exists(folder + QStringLiteral("/Stammdaten/Stammdaten.sqlite"))) {
        std::fprintf(stderr, "Der Ordner enthält bereits Stammdaten; bitte einen leeren Ordner angeben.\n");
        return 2;
    }
    vnx::bench::DistrictOptions options;
    options.reports = true; // the report windows show a season of match reports
    if (args.size() > 2)
        options.seed = args[2].toUInt();
    if (args.size() > 3)
        options.seasons = args[3].toInt();
    options.bigCup = args.size() > 4 && args[4] == QLatin1String("pokal");
    try {
        QElapsedTimer t;
        t.start();
        vnx::Global().setProgramDir(folder);
        vnx::InitWorkspace();
        const vnx::bench::District d = vnx::bench::BuildDistrict(options);
        vnx::Global().OwnName = QStringLiteral("Staffelleiter");
        vnx::LoadPlan(d.bigCup ? d.bigCup : d.divisions.front());
        // Every club's registration list in the exchange folder, for the import window.
        vnx::bench::WriteRegistrationFiles(vnx::Global().ExchangeDir);
        std::printf("%d Vereine, %d Spieler, %d Schiedsrichter, %d Spiele in %lld ms\n", d.clubs, d.players, d.referees, d.matches,
                    t.elapsed());
    } catch (const vnx::db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    vnx::db::closeAllConnections();
    return 0;
}
