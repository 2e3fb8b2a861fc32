#pragma once
// The player and referee pages of the takeover: listings with the number check and the list of
// duplicate pass numbers, and the takeover of marked rows, each in one transaction.
#include "exchange/takeover/TakeoverClubs.h"

#include <functional>

namespace vnx::takeover {

constexpr int kPassNumberWidth = 12;
constexpr int kRefereeNumberWidth = 15;

struct PlayerListing {
    // Columns: pass number, name, position, club number, club name; by name.
    QList<QStringList> rows;
    QString error;
    // Lines of the duplicate list (takeable list only): the row above and the row itself.
    QStringList duplicates;
};

// The distinct players joined with their club in the source; a player whose club is missing
// there is not listed.
PlayerListing listPlayers(const TakeoverSource& src, bool takeable);

// Referees with a name, with a number (takeable) or without; by name and first name.
// Columns: number, "name first name", position.
Listing listReferees(const TakeoverSource& src, bool takeable);

struct MarkedPlayer {
    QString pass;
    int position = -1;
    QString clubNumber;
};
struct MarkedReferee {
    QString number;
    int position = -1;
};

// onlyWithClub: players without a club number are passed over. progress(i) per row.
TakeoverOutcome takeOverPlayers(const TakeoverSource& src, const QList<MarkedPlayer>& rows, bool onlyWithClub,
                                const std::function<void(int)>& progress = {});
TakeoverOutcome takeOverReferees(const TakeoverSource& src, const QList<MarkedReferee>& rows);

// A name of the club-number layout split at its first blank that is not its last character;
// false when it has none.
bool splitPlayerName(const QString& full, QString* name, QString* firstName);

} // namespace vnx::takeover
