#pragma once
// Small seeded plans for the match-report tests: plan row, clubs, played matches, the plan's
// player list, master players and report rows, straight into the tables.
#include <QDate>
#include <QString>
#include <QVariantMap>

namespace vnx::test {

struct ReportPlan {
    QString season = QStringLiteral("2008/2009");
    QString name = QStringLiteral("Kreisliga A");
    QString planTyp = QStringLiteral("S");
    bool seniors = false;
    int altersstufe = 0;
    int clubs = 4;
    int matchdays = 6;
};
// The plan row and its clubs (slot k: master number "10k", name "Verein k"); returns IDNr.
int seedReportPlan(const ReportPlan& p = {});
// A match with the printed result t1 : t2 (-1 for none) and date (invalid: none).
void seedReportMatch(int planId, int day, int spielNr, int anzeige, int home, int away, int t1, int t2, const QDate& date = {});
void seedListPlayer(int planId, int slot, const QString& pass, const QString& name, const QString& first = QStringLiteral("Max"),
                    const QDate& gebDat = QDate(1980, 1, 1), const QDate& pflicht = {});
void seedMasterPlayer(const QString& pass, const QDate& seniorsDate = {}, bool active = false);
// A report row (all flags False, eligible); extra sets further fields. Returns its LfdNr.
qint64 seedBericht(int planId, int spielNr, int slot, const QString& pass, int pos, const QVariantMap& extra = {});

} // namespace vnx::test
