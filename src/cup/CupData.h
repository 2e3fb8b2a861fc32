#pragma once
// The cup data window's logic without widgets: the plan row's values, the round names of the
// "P" rows and the store of name, season, code, duration, leader, age class, round names and
// club names in one transaction.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vnx::cup {

struct CupData {
    QString name, season, code, leader, leaderKey;
    int duration = 0, ageClass = 0;
    QStringList roundNames;                       // item i-1 names round i
    std::vector<std::pair<int, QString>> clubs;   // slot, name
};

// The plan row's values and its round names (rows other than "N", by round). Nothing without a
// plan row. Throws db::DbError.
std::optional<CupData> ReadCupData(int planId);

// A club name as stored: double quotes become single quotes.
QString CupClubName(const QString& name);

// Moves the season of the plan's report, player-list and judgment rows when it changed (never to
// an empty season), writes the plan row, the round names and the club names: one transaction.
// Throws db::DbError.
void StoreCupData(int planId, const CupData& data, const QString& oldSeason);

} // namespace vnx::cup
