#pragma once
// The cup in memory without widgets: every match of the loaded cup as the 18 cells of the match
// grid G, the round table, the side texts every cup window shows, and the store of G and the
// round dates. Stored values outside the cup's shape (a round outside 1..Spieltage, a slot
// outside 1..Vereine, a placeholder above the number of matches) are kept as they are but never
// index the round table or PlanClubs.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace vnx::plans {
struct Pitch;
struct Referee;
} // namespace vnx::plans

namespace vnx::cup {

// Columns of the match grid G and of the display grid GAnzeige.
enum CupCol {
    CNr = 0, CDatum, CZeit, CHeimStamm, CHeim, CAusw, CPlatzNr, CPlatz, CSchiriNr, CSchiri, CErg,
    CVerein1, CVerein2, CVerein1Stamm, CVerein2Stamm, CPokalHeim, CPokalAusw, CRunde, CupColCount
};

// The text of a cup side: the club's name when the slot is set, else "Sieger Spiel " + n when the
// placeholder is set, else empty. An out-of-range slot shows nothing; a placeholder shows only
// when it lies in 1..matchCount (matchCount 0: no upper bound).
QString CupSideText(int slot, int placeholder, int matchCount = 0);

// Where a side stands.
enum class CupSide { Open, Club, Waiting, Winner };
CupSide CupSideState(int slot, int placeholder);

struct CupRoundRow {
    int runde = 0, spiele = 0, teams = 0, freilose = 0;
    QString bezeichnung;
    QDate datum; // invalid: none
    QString spielfrei;
};
// Index 1..roundCount; element 0 stays empty.
using CupRoundTable = std::vector<CupRoundRow>;

// Name maps of the side lists: pitch number -> name, referee number -> "SRName SRVorname".
QHash<QString, QString> CupPitchNames(const std::vector<plans::Pitch>& pitches);
QHash<QString, QString> CupRefereeNames(const std::vector<plans::Referee>& referees);

// Every match of the cup ordered by round and number, CupColCount cells each.
std::vector<QStringList> LoadCupMatches(int planId, const QHash<QString, QString>& pitchNames,
                                        const QHash<QString, QString>& refereeNames);

// The round table from the "P" rows and the match counts; Teams chains from round 1
// (clubCount) through every round; a round without its "P" row has no matches shown.
CupRoundTable LoadCupRounds(int planId, int roundCount, int clubCount);
// The bye line of every round: the clubs of PSpielFrei by name, placeholders left out.
void LoadCupByes(int planId, CupRoundTable& rounds);

// Indices into rows of the matches of one round, in grid order.
std::vector<int> CupRoundRows(const std::vector<QStringList>& rows, int round);

// Home right of one grid row: sides, slots, master numbers and placeholders swapped, the home
// key follows, the pitch is cleared.
void SwapCupHomeRight(QStringList& row);

// Writes every row's date, time, sides, pitch, referee and placeholders and every round's date
// into the "P" rows, in one transaction; each match by (planId, SpielNr). Nothing else.
void StoreCupMatches(int planId, const std::vector<QStringList>& rows, const CupRoundTable& rounds);
// The same with the dates of the rounds named (1..) only.
void StoreCupMatches(int planId, const std::vector<QStringList>& rows, const CupRoundTable& rounds, const std::vector<int>& roundsToStore);

} // namespace vnx::cup
