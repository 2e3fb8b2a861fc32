#pragma once
// The registration list for the clubs' program (page 8 of the export window) and the sending of
// exchange files: the page's lists, the file's data, the attachment choice and the mail links.
#include "exchange/ExportLists.h"
#include "registration/RegistrationFile.h"

#include <QUrl>

namespace vnx::exchange {

// Page 8.

// Clubs other than "0" that are no joint team, by name (key VNr).
std::vector<Choice> RegistrationClubs();
// An empty entry, then 57 years from currentYear - 4 down to currentYear - 60.
QStringList RegistrationYears(int currentYear);

struct RegistrationFilter {
    QString club;
    bool byYear = false;
    QString fromYear, toYear; // toYear empty: 31 December of fromYear
    int gender = 0;           // 0 all, 1 male, 2 female
};
// The club's master players in 24 columns (column 0 empty, dates dd.mm.yyyy or empty), by name.
ListRows RegistrationPlayers(const RegistrationFilter& filter);
// An empty entry, then the club's correspondent, chairman, further officials and address-book
// entries with an e-mail (text the name, key the address, both trimmed).
std::vector<Choice> ClubRecipients(const QString& club);

struct RegistrationListHead {
    QString clubName, clubNo, fromYear, toYear, remark;
};
// The file of the marked rows (rows without a pass number are left out): kind 1, the user's own
// data in the header, 24 columns, no running number.
registration::RegistrationFileData RegistrationListData(const RegistrationListHead& head, const ListRows& rows);
// "Die Meldeliste wurde im Export-Verzeichnis …"
QString registrationWrittenMessage(const QString& fileName);
QString registrationOverwriteQuestion(const QString& fileName);

// Mail panel.

struct Attachment {
    QString file;        // name in the listed folder
    QString description; // archive title, or "Verein, Bemerkung" of a registration list
    bool foreign = false; // a file that is no archive: the user is warned
};
// The attachment choice of a folder: every entry but registration lists with its archive title,
// then the registration lists with their club and remark; sorted by name. Pairing-key texts are
// listed without a warning.
std::vector<Attachment> AttachmentChoices(const QString& folder);
QString foreignFileWarning(const QString& file);

// The fields message of both send paths, and the missing-attachment error.
QString mailFieldsMessage();
QString mailNoAttachmentMessage();
// "Fügen Sie der EMail die Exportdatei … als Anlage hinzu !!"
QString attachByHandWarning(const QString& path);
// When the desktop has no program for the mail link: write the mail by hand, with the file.
QString noMailProgramText(const QString& recipient, const QString& path);
// mailto: with the recipient and every part percent-encoded.
QUrl mailtoLink(const QString& recipient, const QString& subject, const QString& body);

} // namespace vnx::exchange
