#pragma once
// Match invitations without widgets: the lists of the window, sender and recipients, the
// salutations, the matches of a pair of clubs and the print requests of the three kinds.
#include "platform/report/ReportRequest.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace vnx {

struct InvitationItem {
    QString text;
    QString value;
};

// Clubs by name with their VNr.
std::vector<InvitationItem> InvitationClubs();
// Referees "SRName, SRVorname" (the name alone without a first name) by name and first name.
std::vector<InvitationItem> InvitationReferees();
// "alle Staffeln" ("0"), then the plans of the season by name.
std::vector<InvitationItem> InvitationPlans(const QString& season);

struct InvitationPerson {
    QString salutationWord; // "Frau", "Herr" ... (sender: unused)
    QString firstName;
    QString name;
    QString street;
    QString postCode;
    QString town;
    QString club;
    QString phone, fax, email, mobile; // sender only
};

// The user's own data; the club is the own club's name when it is found.
InvitationPerson OwnSender();
QString ClubNameOf(const QString& clubNo);
// A club's club address (V fields) or postal address (P fields), the club's name as club.
InvitationPerson ClubRecipient(const QString& clubNo, bool postal);
// A referee's address; no club.
InvitationPerson RefereeRecipient(const QString& refereeNo);

// The salutations offered for a recipient: the person rows with the name appended while the
// salutation word is not empty, else the other rows; selected is the second for "Frau".
struct SalutationChoice {
    QStringList items;
    int selected = -1;
};
SalutationChoice InvitationSalutations(const QString& salutationWord, const QString& recipientName);

struct InvitationMatch {
    QString plan;
    QDate date;
    QString time;
    QString home;
    QString away;
    QString pitch;
    QString referee;
    int planId = 0;
    int matchNo = 0;
};
// The matches of the plans with home club home and away club away (this direction only), by
// plan and match number; pitch names looked up once per pitch number.
std::vector<InvitationMatch> InvitationMatches(const std::vector<int>& planIds, const QString& home, const QString& away);
// Where the window starts for a plan: its season, and the first match (in the results entry's
// row order, both clubs set) of the match day the results entry would open on. matchNo 0 when
// the plan has no such match.
struct InvitationStart {
    QString season;
    QString home, away; // club numbers (VNr)
    int matchNo = 0;
};
InvitationStart InvitationStartMatch(int planId, int dayCount);
// Stores the referee into one match.
void StoreInvitationReferee(int planId, int matchNo, const QString& refereeNo);

// "Dienstag, 5. März 2024, 15:00 Uhr, Sportplatz": date in German names, then time and pitch.
QString InvitationTermin(const QDate& date, const QString& time, const QString& pitch);
// "first name" + " " + "name", or one of them alone.
QString JoinedName(const QString& first, const QString& second);

enum class InvitationKind { Collective = 0, Single = 1, Referee = 2 };

struct InvitationPrint {
    InvitationKind kind = InvitationKind::Collective;
    InvitationPerson sender;
    InvitationPerson recipient;
    QString salutation; // the chosen entry, empty when none
    // Collective: the plan value (0 for all plans), the season, the pair.
    int planValue = 0;
    QString season;
    QString home;
    QString away;
    // Single and referee: the marked row.
    InvitationMatch match;
};
report::ReportRequest InvitationRequest(const InvitationPrint& p);

} // namespace vnx
