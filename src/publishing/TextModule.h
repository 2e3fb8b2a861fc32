#pragma once
// The text module's logic: the chosen plan's state, the match-day list and every data block as
// fixed-width lines, and appending lines to a QTextDocument in the three formats.
//
// Lines and paragraphs: every line of a block is one paragraph of the document. A block ends
// where the old editor's text ended a paragraph, which leaves one empty line after a match-day
// block and after the full, home and away standings; a half-season table ends with one more
// (its "line feed, carriage return"); an in-between heading of the composite block is followed
// by two empty lines (its extra line feed and the paragraph's end), an in-between match line by
// one, and a picture by one. A "line feed, carriage return" pair counts as one line end.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QTextDocument;
class QTextCursor;
class QImage;
class QTextCharFormat;

namespace vnx {

// Name length L and the options C1..C7 of the settings panel.
struct TextOptions {
    int nameLength = 20;
    bool matchNo = false;    // C1
    bool date = true;        // C2
    bool kickOff = true;     // C3
    bool prevPlace = true;   // C4
    bool winDrawLoss = true; // C5
    bool goalDiff = true;    // C6
    bool referee = false;    // C7
};

// Results and table line lengths E and T and their fillers (at most 50 blanks).
struct TextLineLengths {
    int results = 0;
    int table = 0;
    QString resultsFiller;
    QString tableFiller;
};
TextLineLengths ComputeLineLengths(const TextOptions& o);

// The last n characters of the text after 50 blanks; the first n of the text before 50 blanks.
QString AlignRight(const QString& text, int n);
QString AlignLeft(const QString& text, int n);
inline QString AlignRight(int value, int n)
{
    return AlignRight(QString::number(value), n);
}

// The result R of a match from its two goal fields (empty when no rule applies).
QString TextResult(int toreV1, int toreV2);

struct TextClub {
    int StaffNr = 0;
    QString Name;
    QString StammNr = QStringLiteral("0");
};

// The chosen plan as the window keeps it.
struct TextPlanState {
    int planId = 0;
    QString planTyp;
    int clubCount = 0;
    int matchdayCount = 0;
    bool byDifference = true;
    bool threePoints = true;
    std::vector<TextClub> clubs; // index = slot 0..clubCount
    bool isCup() const { return planTyp == QLatin1String("P"); }
    QString clubName(int slot) const;
};

// The plan row and its clubs; a missing plan row leaves the defaults.
TextPlanState ReadTextPlan(int planId);
// Plans of a season, by name.
struct TextPlanItem {
    int id = 0;
    QString name;
};
std::vector<TextPlanItem> TextPlans(const QString& season);

// One row of the match-day list: the day and its date "dd.mm.yyyy" (empty without a date).
struct TextMatchday {
    int day = 0;
    QString date;
};
// Distinct day and date of the plan's matches joined with its date rows not of type "N".
std::vector<TextMatchday> TextMatchdays(int planId);
// The greatest match day with a played result (ToreV1 >= 0); 0 when none.
int TextCurrentMatchday(int planId);

enum class TextFormat { Title, Heading, Body };
struct TextLine {
    QString text;
    TextFormat format = TextFormat::Body;
};

// A block's lines, or the message shown in its place.
struct TextBlock {
    std::vector<TextLine> lines;
    QString message;      // "Keine Tabelle gefunden !" ...
    QString messageTitle; // its caption
};

// What the blocks of one command read of the plan, each once and at its first use: the matches
// of every day, the date rows, the stored standings of the played days (one query each). Every
// context starts with its own, so the next command reads afresh.
struct TextPlanReads;
std::shared_ptr<TextPlanReads> NewTextPlanReads();

struct TextContext {
    const TextPlanState& plan;
    const TextOptions& options;
    const TextLineLengths& lengths;
    std::shared_ptr<TextPlanReads> reads = NewTextPlanReads();
};

// Results (resultMode) or fixtures of a match day.
TextBlock MatchdayBlock(const TextContext& c, const TextMatchday& row, bool resultMode);
// The full standings of a match day; without a title after a results block.
TextBlock StandingsBlock(const TextContext& c, const TextMatchday& row, bool withoutTitle);
// Home (home true) or away standings of a match day.
TextBlock HomeAwayBlock(const TextContext& c, const TextMatchday& row, bool home);
// First-half (secondHalf false) or second-half standings, computed from the stored standings.
TextBlock HalfSeasonBlock(const TextContext& c, bool secondHalf);
// Results and standings of row b of the list, the matches re-dated between its date and the
// next row's, and the next row's fixtures; list is the whole match-day list.
std::vector<TextBlock> CompositeBlocks(const TextContext& c, const std::vector<TextMatchday>& list, int b);

// The separator: as many minus signs as the greater of E and T.
TextLine SeparatorLine(const TextLineLengths& lengths);

// One row of a half-season table, the values it is ordered and printed by.
struct HalfSeasonRow {
    QString name;
    int slot = 0;
    int games = 0, won = 0, drawn = 0, lost = 0, goals = 0, against = 0, diff = 0;
    double quotient = 0.0;
    int points = 0, minus = 0;
    bool outOfCompetition = false;
};
// The table's rows in rule order (clubs in competition first).
std::vector<HalfSeasonRow> HalfSeasonRows(const TextPlanState& plan, bool secondHalf, bool* noSecondHalf = nullptr);

// Appends lines at the end of the document, one paragraph each, in their formats; the cursor's
// format returns to the body format afterwards.
void AppendTextLines(QTextDocument& doc, const std::vector<TextLine>& lines);
// Inserts a picture at the cursor as an image resource of the document, then one empty line.
void InsertTextPicture(QTextCursor& cursor, const QImage& image, const QString& name);
// The document's base font; the character format of each kind.
void PrepareTextDocument(QTextDocument& doc);
QTextCharFormat TextCharFormat(TextFormat f);

} // namespace vnx
