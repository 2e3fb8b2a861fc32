#pragma once
// The players page without widgets: the player selection, the overview with its name search,
// the carrying of personal data into the division player lists, and the club transfer.
#include "masterdata/TStammDatMod.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vnx {

// Selection list values: "-1" every club, "0" no club, else a club number.
const QString kAllClubs = QStringLiteral("-1");

struct PlayerSelection {
    QString club = kAllClubs;
    bool onlyActive = false;
    int gender = 0; // 0 all, 1 male, 2 female
};

// The player list's filter for a selection (the club value bound; players without a club are
// never listed).
void applyPlayerSelection(db::Dataset& players, const PlayerSelection& sel);

// The overview rows, ordered by name, first name and club name (German, without regard to case).
struct PlayerOverview {
    std::vector<qint64> ids; // LfdNr
    std::vector<QString> names;
    std::vector<QString> firstNames;
    std::vector<QString> clubs;
    int size() const { return int(ids.size()); }
};
PlayerOverview loadPlayerOverview(const PlayerSelection& sel);
// The first row whose name is not less than the typed text (binary search in the list's order).
int overviewStart(const PlayerOverview& rows, const QString& typed);

// Writes name, first name, birth date and the competitive, friendly and end-of-eligibility
// dates into every division player-list row of the pass number (all plans, all seasons), in one
// transaction; an empty date as the zero date. Returns the rows changed.
int UpdateDivisionPlayers(const QString& pass, const QString& name, const QString& firstName, const QDate& birth,
                          const QDate& competitive, const QDate& friendly, const QDate& end);

// Records a transfer of the current player of mod.TSpieler to newClub: the transfer row and
// the player's store (new dates, new club) in one transaction over both databases. False when
// the player's store was refused: then no transfer row is kept.
bool RecordTransfer(TStammDatMod& mod, const QString& newClub, const QDate& competitive, const QDate& friendly);

} // namespace vnx
