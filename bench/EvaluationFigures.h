#pragma once
// The referee evaluations of the shared district, for the benchmarks of their export and import.
#include "District.h"

#include "core/Connections.h"
#include "exchange/EvaluationRecords.h"
#include "platform/db/Database.h"

#include <QSqlQuery>

namespace vnx::bench {

// Target/actual figures for every club and a training row for every referee of the newest
// season, added once when the district has none. Returns the season.
inline QString EvaluationSeason()
{
    const District& d = SharedDistrict();
    const QSqlDatabase div = divisionDb();
    if (db::scalar(div, QStringLiteral("SELECT COUNT(*) FROM \"SRSollIst\"")).toLongLong() == 0) {
        db::Transaction t(div);
        QSqlQuery clubs = db::exec(masterDb(), QStringLiteral("SELECT \"VNr\" FROM \"Vereine\" WHERE \"VNr\" <> '0'"));
        int i = 0;
        while (clubs.next()) {
            ++i;
            db::exec(div, QStringLiteral("INSERT INTO \"SRSollIst\" (\"VNr\", \"Spielzeit\", \"Betrag\", \"Soll\", \"SollQ1\", \"IstQ1\", \"ErgebnisQ1\") "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {clubs.value(0), d.season, 50.0 * (i % 4), i % 5, i % 5, i % 3, 12.5 * (i % 3)});
        }
        QSqlQuery refs = db::exec(masterDb(), QStringLiteral("SELECT \"SRNummer\", \"SRName\", \"SRKreis\", \"SRVerein\" FROM \"Schiri\""));
        while (refs.next())
            db::exec(div, QStringLiteral("INSERT INTO \"SRSchulung\" (\"SRNummer\", \"SRName\", \"SRKreis\", \"SRVerein\", \"Spielzeit\", "
                                         "\"Teil1\", \"Teil3\", \"Txt1\") VALUES (?, ?, ?, ?, ?, 1, 1, 'anwesend')"),
                     {refs.value(0), refs.value(1), refs.value(2), refs.value(3), d.season});
        t.commit();
    }
    return d.season;
}

// The clubs with figures in the season and their districts, as the export page lists them for "alle".
struct QuotaSelection {
    QStringList clubs, districts;
};
inline QuotaSelection AllQuotaClubs(const QString& season)
{
    using namespace vnx::exchange;
    QuotaSelection out;
    for (const QStringList& r : QuotaClubs(season, QString::fromLatin1(kAllDistrictsKey)))
        out.clubs << r.value(0);
    const std::vector<Choice> ds = QuotaDistricts(season);
    for (size_t i = 1; i < ds.size(); ++i)
        out.districts << ds[i].key;
    return out;
}

} // namespace vnx::bench
