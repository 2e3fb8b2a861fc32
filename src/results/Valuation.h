#pragma once
// The match valuation: a match counted with goals and points set by hand, printed with a result
// of its own, its played result kept, and the text that explains it.
#include <QString>
#include <optional>

namespace vnx {

// The ten goal and point fields of a valuation, as its edits show them.
struct ValuationValues {
    int ToreV1Orig = 0, ToreV2Orig = 0;                            // played
    int ToreV1 = 0, ToreV2 = 0;                                    // printed
    int ToreV1Wert = 0, GToreV1Wert = 0, ToreV2Wert = 0, GToreV2Wert = 0; // valued
    int PktV1 = 0, PktV2 = 0;
    bool operator==(const ValuationValues&) const = default;
};

// What the window opens with for one match.
struct ValuationMatch {
    ValuationValues values; // all 0 for a match without a result
    QString text;           // the stored valuation text
    bool valued = false;
    // The state the match had without a played score (-1 or a code, both sides); the edits then
    // show 0 and storing keeps this state in the played copy unless the user typed a score.
    std::optional<int> playedState;
};

// Reads the match planId/spielNr; w = points for a win. Throws db::DbError.
ValuationMatch ReadValuation(int planId, int spielNr, int w);

// The valued copy and points that follow from a result: home w/away 0, 1/1 or 0/w, the valued
// goals from home and away, the conceded goals mirrored.
void ValuationFromResult(ValuationValues& v, int home, int away, int w);

// Stores the valuation, its text and the plan's standings from day 1 (one transaction). Both points 0 print 0 : 0. With
// playedState the played copy keeps that state instead of the edits. Returns the values stored.
// Throws db::DbError.
ValuationValues StoreValuation(int planId, int spielNr, ValuationValues v, const QString& text, std::optional<int> playedState);

// Removes the valuation, with the standings from day 1 (one transaction): a played score becomes the result again with its
// points; a match without a played score goes back to its state. The note keeps "Wertung"; the
// text rows are deleted. Returns what the edits show afterwards. Throws db::DbError.
ValuationValues RemoveValuation(int planId, int spielNr, const ValuationValues& v, int w, std::optional<int> playedState);

// The sentence that explains a valuation.
QString ValuationSentence(const QString& home, const QString& away, const ValuationValues& v);

} // namespace vnx
