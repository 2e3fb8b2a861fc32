#pragma once
// Sports-court judgments and fines without widgets: the offence catalogue with its section
// names, the Urteile record (load, number rules, store, delete, renumber), the editor's pick
// lists and red cards, and the overview list with its scratch copy and prints.
#include "platform/report/ReportRequest.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace vnx::reports {

// ---- money texts ("12,50")

// "12,5", "1.234,5", "12" -> the amount; nullopt for anything else. An empty text is 0.
std::optional<double> ParseEuro(const QString& text);
QString FormatEuro(double amount);

// ---- offence catalogue (master data)

constexpr qint64 kNewCatalogRow = 100000; // the mark of a grid row not stored yet
constexpr int kSections = 10;

struct CatalogRow {
    qint64 lfdNr = kNewCatalogRow;
    QString nummer;
    QString text;
    int rubrik = 0;
    double euro = 0;
    double kat1 = 0; // former currency, carried only
};
// Every entry in primary order, or by Nummer for the editor's pick list.
std::vector<CatalogRow> KatalogLaden(bool byNumber = false);
// Stores every row in one transaction: a new row is appended, another updated or appended when
// it is gone. Returns the rows as stored (new rows with their LfdNr). Throws db::DbError.
void KatalogSpeichern(const std::vector<CatalogRow>& rows);
// True when a fine refers to the entry.
bool KatalogVerwendet(qint64 lfdNr);
void KatalogLoeschen(qint64 lfdNr);
// The names of sections 1..10 (rows 2..11 of Rubrik in Zaehler order; missing ones empty).
QStringList RubrikNamen();
// Rewrites the 11 section rows: Nr 0 "keine", then Nr 1..10 with the names; one transaction.
void RubrikenSpeichern(const QStringList& names);
// The catalogue print, grouped by section; the heading of each group is its section's name.
report::ReportRequest KatalogDruck(const QStringList& sectionNames);

// ---- the Urteile record

struct UrteilRecord {
    qint64 lfdNr = 0;
    qint64 uLfdNr = 0;
    bool urteil = true;
    QString uNummer;
    QDate uDatum; // invalid: none
    QString passnummer;
    QString vereinStamm = QStringLiteral("0");
    int vereinStaff = 0;
    int planId = 0;
    int spielNr = 0;
    QDate sperreVon, sperreBis; // invalid: none (stored 0, fines -1.0)
    int sperreSpiele = 0;
    double kostenDM = 0;
    double kostenEuro = 0;
    QString grund;
    bool gedruckt = false;
    bool erledigt = false;
    QString spielerName, verein, staffel, spiel;
    QDate spieldatum;
    int katalogNr = 0;
    int spieleNochGesperrt = 0;
    QString spielart = QStringLiteral("V");
    QString verein1Stamm = QStringLiteral("0"), verein2Stamm = QStringLiteral("0");
    int spielNrAnzeige = 0; // 0: none
    QString spielzeit;
};

// The record with that number when exactly one row holds it.
std::optional<UrteilRecord> UrteilLesen(const QString& nummer);

enum class NumberUse { Free, SameKind, OtherKind };
// How a (trimmed) number is used: by a record of the editor's kind, only by the other kind, or not.
NumberUse NummerPruefen(const QString& nummer, bool judgment);
// "Es wurde bereits ein Ordnungsgeld mit der Nummer "x" erfasst !" for the editor's kind.
QString OtherKindMessage(const QString& nummer, bool judgment);

// Stores the record under its trimmed number (the row with that number edited, else appended)
// in one transaction. A judgment keeps its served matches: SpieleNochGesperrt is the chosen
// number less the Sperren rows of its number (not below 0), and a judgment by matches whose
// count so reaches 0 is settled. Spielzeit from UDatum; ULfdNr := the row's LfdNr. Fines get
// both dates -1.0, 0 matches, Spielart "K". Returns the stored row's LfdNr. Throws db::DbError.
qint64 UrteilSpeichern(const UrteilRecord& r);
// Deletes the rows of the number and their served matches; one transaction.
void UrteilLoeschen(const QString& nummer);
// False when the new number is in use; else the rows and their served matches take it (one
// transaction).
bool UrteilUmnummerieren(const QString& oldNr, const QString& newNr);
// UNummer of the last row of a kind in primary order; empty when none.
QString LetzteNummer(bool judgment);
// Served matches (Sperren rows) of a number.
int GespielteSperren(const QString& nummer);

// ---- editor lists

struct ValueItem {
    QString value;
    QString text;
    int slot = 0;
};
// The distinct seasons of the plans, newest first.
QStringList PlanSeasons();
// Master clubs with VNr > "0", by name.
std::vector<ValueItem> StammVereine();
// The plan's clubs (value = master number, slot) by name.
std::vector<ValueItem> StaffelVereine(int planId);

struct PlayerPick {
    QString pass;
    QString name; // "Name, Vorname" or Name
};
std::vector<PlayerPick> StaffelSpieler(int planId, int slot);
std::vector<PlayerPick> StammSpieler(const QString& clubStamm);

struct MatchPick {
    int spielNrAnzeige = 0;
    QString date; // dd.mm.yyyy or empty
    QString text; // "Heim - Gast"
    int spielNr = 0;
};
std::vector<MatchPick> VereinsSpiele(int planId, int slot, bool playedOnly);

struct RedCard {
    int spielNrAnzeige = 0;
    QString name; // from the division player list; empty when the pass is not in it
    int spielNr = 0;
    QString pass;
};
std::vector<RedCard> RoteKarten(int planId, const QString& clubStamm, const std::vector<PlayerPick>& players);

// The text of the earlier-suspension warning for a pass number and judgment date; empty when
// the player had no judgment on or after the date less 365 days.
QString FruehereSperrenText(const QString& pass, const QDate& judgmentDate);

// ---- overview

struct OverviewFilter {
    bool judgments = true;
    QString season;   // empty: all
    QString division; // empty: all
    QString club;     // empty: all
    int selection = 0; // judgments: 0 all, 1 settled, 2 not settled
    int sort = 0;      // 0 date desc, 1 number, 2 division, 3 club, 4 player
};
QStringList OverviewSeasons();
QStringList OverviewDivisions(bool judgments, const QString& season);
QStringList OverviewClubs(const OverviewFilter& f);

// The listed records; each with the stored values of its 30 fields for the scratch copy.
struct OverviewRow {
    UrteilRecord rec;
    QVariantList stored;
};
std::vector<OverviewRow> OverviewList(const OverviewFilter& f);
// The scratch copy (Temp, the Urteile layout, rows numbered 1..n).
void OverviewScratch(const std::vector<OverviewRow>& rows);
// The overview print table (Temp) of the list's first eight columns, numbers cut to 10.
void OverviewPrintTable(const std::vector<OverviewRow>& rows, bool judgments);
// A date cell of the list: dd.mm.yyyy when after the zero date, else empty.
QString ListDate(const QDate& d);

report::ReportRequest OverviewDruck(const OverviewFilter& f);
report::ReportRequest UrteileDruck(const OverviewFilter& f);
report::ReportRequest OrdGeldDruck(const OverviewFilter& f);

} // namespace vnx::reports
