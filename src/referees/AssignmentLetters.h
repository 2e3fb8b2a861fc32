#pragma once
// Assignment letters and cards for a referee or an assistant of one match of the loaded plan:
// the window's lists, the person, sender and report recipient it shows, its three writes to the
// plan, the additional texts, and the prints built from the field texts as they stand. No widgets.
#include "core/Global.h"
#include "platform/report/ReportRequest.h"
#include "referees/Appointments.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace vnx::referees {

// ---- Lists (row = the cells of one list row, in column order) ----

// Columns of the match list GPlan.
enum LetterMatchCol { LSpielNr = 0, LNr, LSchiri, LPlatz, LDatum, LZeit, LHeim, LGast, LLinie1, LLinie2, LetterMatchColCount };
// The plan's matches by SpielNr; unset referee numbers shown "0", no date as an empty text, club
// names from the slots of clubs (index = slot).
std::vector<QStringList> LetterMatchRows(int planId, const std::vector<Vereine>& clubs);

// Address list GAdressen: AdrName, AdrVorname, AdrStrasse, AdrPLZ, AdrOrt, AdrLfdNr, AdrKreis,
// AdrVerband, AdrTelPriv, AdrTelGesch, AdrTelFax, AdrTelMobil, AdrEMail; by name, first name.
enum AddressCol { AName = 0, AVorname, AStrasse, APLZ, AOrt, ALfdNr, AKreis, AVerband, ATelPriv, ATelGesch, AFax, AMobil, AEMail, AddressColCount };
std::vector<QStringList> LetterAddressRows();

// Referee list LstSchiri: SRNummer, SRName, SRVorname, SRStrasse, SRPLZ, SROrt, SRTelefon1,
// SRTelefon2, SRAnrede; by name, first name.
enum RefereeListCol { RNummer = 0, RName, RVorname, RStrasse, RPLZ, ROrt, RTel1, RTel2, RAnrede, RefereeListColCount };
std::vector<QStringList> LetterRefereeRows();

// Pitch list GPlatz: PlNummer, PlBezeichnung, PlStrasse, "PlPLZ PlOrt" trimmed; by name.
std::vector<QStringList> LetterPitchRows();

// The first row from 0 whose column is not less than the typed text (ordinal, case-sensitive);
// -1 when none.
int FindListRow(const std::vector<QStringList>& rows, int column, const QString& typed);

// ---- The shown match and person ----

struct RoleChoice {
    bool refereeEnabled = false, assistant1Enabled = false, assistant2Enabled = false;
    Role checked = Role::Referee; // after the fall-back of a checked but disabled assistant
    QString personNo;             // of the checked role when enabled and set; else empty
    QString roleText;             // "Schiedsrichter" or "Schiedsrichterassistent"
};
RoleChoice ChooseRole(const QStringList& matchRow, Role checked);

struct PersonFields {
    QString salutation, name, street, town, phonePrivate, phoneBusiness;
};
// "Vorname Name" or the surname alone; "PLZ Ort" or the town alone.
PersonFields PersonFromParts(const QString& salutation, const QString& name, const QString& firstName, const QString& street,
                             const QString& zip, const QString& town, const QString& phone1, const QString& phone2);
// The referee by number; every field empty when he is not found.
PersonFields PersonOfReferee(const QString& refereeNo);
PersonFields PersonOfRefereeRow(const QStringList& refereeRow);

// "number + three blanks + name", empty for pitch "0".
QString PitchFieldText(const QString& pitchNo);

// ---- Sender and report recipient ----

struct Sender {
    QString name, street, town, district, association, phone, phoneBusiness, fax, mobile, email;
    QString line() const; // name, street, town joined by ", "
};
struct Recipient {
    QString line, name, street, town, phone, fax;
};
// From the own data, each piece trimmed.
Sender OwnSender();
Recipient OwnRecipient();
// From an address-list row, not trimmed (an address without first name starts with a blank).
Sender SenderFromAddress(const QStringList& addressRow);
Recipient RecipientFromAddress(const QStringList& addressRow);

// ---- Writes to one match of a plan (nothing when the row does not exist) ----

void StoreMatchReferee(int planId, int matchNo, const QString& refereeNo);
void StoreMatchPitch(int planId, int matchNo, const QString& pitchNo);
inline void ClearMatchReferee(int planId, int matchNo)
{
    StoreMatchReferee(planId, matchNo, QStringLiteral("0"));
}

// ---- Additional texts ----

// The texts of Auftext in table order.
QStringList AdditionalTexts();
// Replaces every row by the non-empty texts in order, in one transaction; returns them.
QStringList StoreAdditionalTexts(const QStringList& texts);

// ---- Prints ----

// The window's fields and switches at the moment of printing.
struct LetterFields {
    QString role;        // ComboBox1
    QString salutation;  // cmbAnrede
    QString name, street, town;
    QString phonePrivate, phoneBusiness; // LblSchiriTelPriv, LblSchiriTelGesch
    QString matchKind;   // cmbSpielart
    QString dateText;    // edDatum as shown; empty when the field holds no date
    QDate date;          // edDatum's date
    QString time;        // edZeit
    QString pitch;       // edPlatz
    QString reportLine;  // EdBerichtAn
    QString extraText;   // ZusatzCombo
    QString planName;    // lblStaffel
    QString matchNo;     // lblSpNr
    QString match;       // lblSpiel
    QString homeName, awayName;
    QString refereeNo, assistant1No, assistant2No; // of the chosen match-list row
    bool refereeChecked = true;  // chkSR
    bool confirmation = true;    // chkBestaetigung
    Recipient recipient;         // the hidden holders
    Sender sender;
    bool blankForm = false, serialPrint = false, withReportRecipient = true, cardMode = false;
};

inline constexpr const char* kLetterTemplate = "VNX_SchiriAuftrag.RPT";
inline constexpr const char* kCardTemplate = "VNX_SRKarte.RPT";
inline constexpr const char* kCardBackTemplate = "VNX_SRRueck.RPT";

// The officials of a match, surname first; empty unless an assistant is set.
QString Gespann(const QString& refereeNo, const QString& assistant1No, const QString& assistant2No);
// "Sa., 07. Sep. 2024" with German names whatever the locale.
QString CardBackDate(const QDate& date);

report::ReportRequest LetterRequest(const LetterFields& f);
report::ReportRequest CardRequest(const LetterFields& f);
// Letter or card by cardMode.
report::ReportRequest AssignmentRequest(const LetterFields& f);
report::ReportRequest CardBackRequest(const LetterFields& f, bool withAddress, bool withMatchData);

// Indexes of the rows whose displayed number lies in [from, to], ascending, each number once
// (its first row); none when to < from.
std::vector<int> SerialRows(const std::vector<QStringList>& matchRows, int from, int to);

} // namespace vnx::referees
