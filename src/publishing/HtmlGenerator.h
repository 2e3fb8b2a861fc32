#pragma once
// The generator window's logic without widgets: its plan list (the seasons are
// PlanSeasonsNewestFirst), what its controls show for a chosen plan, the order of a page's
// blocks, the stored place counts, the background picture and the save-as of a written page.
#include "publishing/HtmlPage.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vnx {

struct HtmlPlanEntry {
    int IDNr = 0;
    QString Bezeichnung;
    QString Typkennung; // PlanTyp + "3"/"2" + "D"/"Q"
};
// Plans of the season other than kind "F", by name.
std::vector<HtmlPlanEntry> HtmlPlansOfSeason(const QString& season);

// What the first page's controls show once a plan is loaded.
struct HtmlPlanView {
    QStringList dayItems; // "1" .. days, for all four match-day choices
    int von = -1, bis = -1, nachVon = -1, nachBis = -1; // item indexes, -1 = none
    bool rangeEnabled = false;
    bool endeEnabled = false; // " anschließend " with its two choices
    bool league = true;       // count choices, table group, match numbers
    std::optional<QString> tableCaption0, tableCaption1; // new captions of table items 0 and 1
    std::optional<QStringList> countItems;               // "0" .. clubs (league only)
    int counts[4] = {0, 0, 0, 0};                        // promoted, relegated, play-off up, play-off down
    QStringList clubItems;
    int club = -1;
};
HtmlPlanView PlanViewOf(const HtmlPlanState& s, const QString& highlightClubNo);

// The choices of the first page.
struct HtmlChoices {
    int ausgabe = 0;
    int von = 1, bis = 1;     // match days
    int tableMode = 0;        // 0 after the last day, 1 current, 2 after each day, 3 none, 4 only standings
    bool endeEnabled = false; // decided when the plan was loaded
    int ende = 0;             // 0 the following day, 1 the days a..b, 2 nothing
    QString nachVon, nachBis; // texts of the "anschließend" range
    bool planAusg = false;    // catch-up blocks
};

struct HtmlBlock {
    enum Kind { Matchday, CatchUp, Standings } kind;
    int a = 0; // match day; for a catch-up block the index of its first date
    int b = 0; // the index of its second date
    bool operator==(const HtmlBlock&) const = default;
};

struct HtmlComposition {
    QString errorTitle; // not empty: the run ends with this error and writes nothing
    QString errorText;
    bool scorers = false; // output 2: the top-scorer page
    std::vector<HtmlBlock> blocks;
};
HtmlComposition ComposeHtmlPage(const HtmlChoices& c, const HtmlPlanState& s);

// Reads what the composition needs and writes the lines of the page. Throws db::DbError.
QStringList BuildHtmlPage(const HtmlComposition& c, const HtmlPlanState& s, const HtmlOptions& o, const GlobalContext& settings);

// Stores the four place counts into the plan row (one statement). Throws db::DbError.
void StorePlaceCounts(int planId, int promoted, int relegated, int promotionPlayoff, int relegationPlayoff);

// Takes a chosen background picture into HtmlDir: refused (German message) when it cannot be
// read as a picture; a different file of the same name already there keeps its name and the
// chosen one gets a free one ("name_2.gif" ...). Returns the name to store, or the message.
struct PictureChoice {
    QString name;
    QString error;
};
PictureChoice TakeBackgroundPicture(const QString& chosenFile);

// Save-as of the written page: the page to target, and beside it up.gif, down.gif and the
// background picture, each copied over an older file. Into HtmlDir itself only the page (and
// nothing when the target is the page itself). The target's folder becomes HtmlSaveDir.
// Returns the files that could not be written.
QStringList SaveHtmlPageAs(const QString& target);

} // namespace vnx
