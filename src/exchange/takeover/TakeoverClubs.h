#pragma once
// The district, club and club-address pages of the takeover: the listings from the source and
// the takeover of marked rows into this installation's master data, each in one transaction.
#include "exchange/takeover/TakeoverSource.h"
#include "exchange/takeover/TakeoverTarget.h"

#include <QList>
#include <QStringList>

namespace vnx::takeover {

// A listing: the grid's rows (cells from column 0) or the message why nothing is listed.
struct Listing {
    QList<QStringList> rows;
    QString error;
    // Lines of the duplicate list where numbers repeat (clubs, referees, pitches; duplicatePairs).
    QStringList duplicates;
};

// Widths of this installation's number fields.
constexpr int kDistrictNumberWidth = 6;
constexpr int kClubNumberWidth = 10;

// This installation's associations by name: (number, name); every one or those with a number.
QList<QStringList> localAssociations(bool withNumberOnly);

// Districts with a number (takeable) or without; by name. Columns: number, name, position.
Listing listDistricts(const TakeoverSource& src, bool takeable);
// Clubs except "keine Zuordnung", with a number or without; by name. Columns: number, name,
// position.
Listing listClubs(const TakeoverSource& src, bool takeable);
// Every club address by name and first name. Columns: club number (empty when the club is not
// found), "name first name", the source's club reference, position, club name, name, first name.
Listing listClubAddresses(const TakeoverSource& src);

struct MarkedDistrict {
    QString number;
    QString name;
    int position = -1;
    QString association; // may be empty
};
struct MarkedClub {
    QString number;
    QString name;
    int position = -1;
};
struct MarkedClubAddress {
    QString clubNumber;
    int position = -1;
    QString name;
    QString firstName;
};

// Rows without a number (or without a club) are passed over.
TakeoverOutcome takeOverDistricts(const TakeoverSource& src, const QList<MarkedDistrict>& rows);
TakeoverOutcome takeOverClubs(const TakeoverSource& src, const QList<MarkedClub>& rows);
TakeoverOutcome takeOverClubAddresses(const TakeoverSource& src, const QList<MarkedClubAddress>& rows);

// The message for a number longer than this installation's field.
QString numberTooLongMessage(const QString& number, int width);

} // namespace vnx::takeover
