#pragma once
// The answer to a club: the return file (master values of the listed players), its recipients,
// and the exchange folder's archive. No widgets.
#include "registration/RegistrationFile.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vnx::registration {

// The header values the import window holds after the confirmation.
struct ReturnHeader {
    int kind = 1;
    QString club, clubNumber, division, code, season, remark;
};
// The sixteen header values of a return file: the file's club, number, division, code and
// season, the user's own data, empty birth years, the remark.
QStringList ReturnHeaderValues(const ReturnHeader& h);

// Grid players the master data hold under another club than the registration club.
int PlayersOfOtherClubs(const QStringList& passes, const QString& registrationClub);
// The return file: the players of the grid in grid order that the master data hold (only those
// of the registration club unless includeOtherClubs), numbered over the written lines.
RegistrationFileData ReturnFileData(const ReturnHeader& h, const QStringList& passes, const QString& registrationClub,
                                    bool includeOtherClubs);

struct Recipient {
    QString name;
    QString address;
};
// The empty entry, the club's two contacts, its further officials and addresses with an e-mail.
std::vector<Recipient> RecipientChoices(const QString& clubNumber);

// Moves folder/fileName into the archive under archiveFileName; copies, checks the copy's size,
// then deletes. Returns the archive name; throws std::runtime_error with the German message
// when the copy fails (the file then stays).
QString MoveToArchive(const QString& folder, const QString& archiveFolder, const QString& fileName);

} // namespace vnx::registration
