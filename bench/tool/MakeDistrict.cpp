// vnx_district <program folder> [seed] [seasons] [pokal]: prepares the folder as the program's
// start does and fills it with the district data set, then loads the newest season's first
// division ("pokal": adds the 999-team cup and loads it). The exchange folder gets every club's
// registration list and the players' file "Spieler1.SSL" of all players.
// Start the program from a copy of bin/ whose folder is this one to look at its windows.
#include "District.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "core/Workspace.h"
#include "exchange/ExchangeFile.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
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
        // Every club's registration list and a players' file of every player in the exchange
        // folder, for the import window.
        vnx::bench::WriteRegistrationFiles(vnx::Global().ExchangeDir);
        std::vector<vnx::exchange::ExportRow> players;
        QSqlQuery q = vnx::db::exec(vnx::masterDb(), QStringLiteral("SELECT s.\"Passnummer\", v.\"VNr\", v.\"VereinName\" FROM \"Spieler\" s "
                                                                   "JOIN \"Vereine\" v ON v.\"VNr\" = s.\"Verein\" ORDER BY s.\"Name\", s.\"Vorname\""));
        while (q.next())
            players.push_back({q.value(0).toString(), q.value(2).toString(), {q.value(1).toString()}});
        q.finish();
        using vnx::exchange::ExchangeKind;
        vnx::exchange::writeExchangeFile({ExchangeKind::SSL, QStringLiteral("Spieler1"), QStringLiteral("alle Spieler")},
                                         [&](vnx::exchange::MasterRecordWriter& w) { WriteMasterKind(ExchangeKind::SSL, w, players); });
        vnx::exchange::deleteExchangePayloads();
        std::printf("%d Vereine, %d Spieler, %d Schiedsrichter, %d Spiele in %lld ms\n", d.clubs, d.players, d.referees, d.matches,
                    t.elapsed());
    } catch (const vnx::db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    vnx::db::closeAllConnections();
    return 0;
}
