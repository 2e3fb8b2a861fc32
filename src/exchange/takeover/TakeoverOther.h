#pragma once
// The pitch, address-book, catalogue and kick-off pages of the takeover. Pitches and addresses
// are taken over row by row; the catalogue (with its sections) and the kick-off schemes replace
// this installation's rows as a whole. Each store is one transaction.
#include "exchange/takeover/TakeoverClubs.h"

namespace vnx::takeover {

constexpr int kPitchNumberWidth = 10;

// Pitches by name. Columns: number, name, position, the source's club reference, club number,
// club name. A pitch without number is red.
Listing listPitches(const TakeoverSource& src);
// "Platznummer = Vereinsnummer": every pitch without number whose club has one gets the club's
// number as a correction kept in the source's memory; returns how many.
int pitchNumbersFromClubs(TakeoverSource& src, const QList<QStringList>& listed);

// Address book by name and first name. Columns: name, first name, town, position, club number,
// club name, the source's club reference, this installation's association and district of that
// club.
Listing listAddresses(const TakeoverSource& src);

// Catalogue rows by number: number, text.
Listing listCatalogue(const TakeoverSource& src);
// Kick-off schemes with TagVon1 > 0 by name: name.
Listing listKickOffs(const TakeoverSource& src);
// Whether this installation holds a catalogue row / a kick-off scheme with TagVon1 > 0.
bool localCatalogueHasRows();
bool localKickOffsHaveRows();

struct MarkedPitch {
    QString number;
    QString name;
    int position = -1;
    QString clubNumber;
};
struct MarkedAddress {
    QString name;
    QString firstName;
    int position = -1;
    QString clubNumber;
    QString association;
    QString district;
};

TakeoverOutcome takeOverPitches(const TakeoverSource& src, const QList<MarkedPitch>& rows);
TakeoverOutcome takeOverAddresses(const TakeoverSource& src, const QList<MarkedAddress>& rows);
// Every catalogue row replaced by the source's (counters kept), the sections rebuilt from the
// source program folder's settings file.
TakeoverOutcome replaceCatalogue(const TakeoverSource& src);
// Every kick-off scheme replaced by the source's.
TakeoverOutcome replaceKickOffs(const TakeoverSource& src);

} // namespace vnx::takeover
