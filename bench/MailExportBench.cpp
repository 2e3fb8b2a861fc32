// Page 8 and the mail panel on the district: the registration list of the club with the most
// players written, and the attachment choice built from a folder of 500 exchange files and 50
// registration lists.
#include "District.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "exchange/ExchangeFile.h"
#include "exchange/MailExport.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;
using namespace vnx::exchange;

// Picking the club happens once before the loop. Each pass reads its players again and writes them
// to the same path, so the time covers the query and the file together.
void BM_RegistrationListLargestClub(benchmark::State& state)
{
    bench::SharedDistrict();
    const QString club = db::scalar(masterDb(), QStringLiteral("SELECT \"Verein\" FROM \"Spieler\" GROUP BY \"Verein\" ORDER BY COUNT(*) DESC LIMIT 1")).toString();
    const QString path = Global().ExchangeDir + QStringLiteral("Spieler1.SML");
    int players = 0;
    for (auto _ : state) {
        const ListRows rows = RegistrationPlayers({club});
        players = int(rows.size());
        registration::writeRegistrationFileTo(path, RegistrationListData({QStringLiteral("Verein"), club, {}, {}, QStringLiteral("alle")}, rows));
    }
    QFile::remove(path);
    state.counters["players"] = players;
}
BENCHMARK(BM_RegistrationListLargestClub)->Unit(benchmark::kMillisecond);

void BM_AttachmentChoice(benchmark::State& state)
{
    bench::SharedDistrict();
    ScopedScriptedDialogs box;
    QTemporaryDir dir;
    // The slash has to be there because the file names below are appended by plain concatenation.
    const QString folder = dir.path() + QLatin1Char('/');
    if (writeExchangeFile({ExchangeKind::SKR, QStringLiteral("Kreise1"), QStringLiteral("Kreise vom Montag"), RecordForm::Full, folder},
                          [](MasterRecordWriter& w) { w.WriteDistrictRecord(QStringLiteral("1")); })
        != ExportResult::Written) {
        // Every other exchange file is a copy of this first one, so without it the benchmark is
        // reported as failed and its loop never runs.
        state.SkipWithError("export failed");
        return;
    }
    deleteExchangePayloads(folder);
    // The exported Kreise1 plus copies 2 to 500 make 500 files that differ in name only.
    for (int i = 2; i <= 500; ++i)
        QFile::copy(folder + QStringLiteral("Kreise1.SKR"), folder + QStringLiteral("Kreise%1.SKR").arg(i));
    QFile sml(folder + QStringLiteral("Spieler1.SML"));
    sml.open(QIODevice::WriteOnly);
    // Four head lines of name, two tabs and value, then 300 player lines that each begin with a
    // tab.
    sml.write("Art\t\t1\r\nVerein\t\tSV Nord\r\nVereinsnummer\t\t100\r\nBemerkung\t\tMai\r\n");
    for (int p = 0; p < 300; ++p)
        sml.write("\tP1\tName\tVorname\t01.01.2000\t\t\t\t\t\t\t\t\t\t\t\t\t\t1\t1\t0\t0\t\t\r\n");
    // Closing flushes the buffered writes; copies taken before it could lack the last player
    // lines.
    sml.close();
    // Copies 2 to 50 are 49 files, which with the original make 50 lists.
    for (int i = 2; i <= 50; ++i)
        QFile::copy(folder + QStringLiteral("Spieler1.SML"), folder + QStringLiteral("Spieler%1.SML").arg(i));
    size_t n = 0;
    for (auto _ : state)
        n = AttachmentChoices(folder).size();
    state.counters["entries"] = double(n);
}
BENCHMARK(BM_AttachmentChoice)->Unit(benchmark::kMillisecond);

} // namespace
