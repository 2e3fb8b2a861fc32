#pragma once
// Address labels: the six address sources of the master data, the label sheet's scratch table
// and request, and the single-label page (one address on chosen positions of a 3 x 8 sheet).
#include "platform/db/TableDefs.h"
#include "platform/report/Printable.h"
#include "platform/report/ReportRequest.h"

#include <QString>
#include <array>
#include <vector>

namespace vnx::masterdata {

// The sources in the order of the radio group.
enum class LabelSource { ClubPost = 0, ClubAddress, FurtherClubAddresses, Addresses, Referees, Pitches };
QStringList LabelSourceNames();

struct LabelAddress {
    QString club;       // club name (looked up for all but the two club sources)
    QString salutation; // empty for pitches
    QString name;       // first name + " " + name
    QString street;
    QString town;       // postcode + " " + town
    QString clubNo;
    bool operator==(const LabelAddress&) const = default;
};

// The addresses of a source with name and town, of one club (clubNo "0" or empty: all),
// each distinct row once, ordered by name and first name.
std::vector<LabelAddress> LoadLabelAddresses(LabelSource source, const QString& clubNo);

// The user's own sender line: first name + " " + name + ", " + street + ", " + postcode + " " + town.
QString OwnSenderLine();

// The sheet's scratch table Temp (Verein, Anrede, Name, Strasse, Ort), as wide as its contents.
const db::TableDef& LabelScratchDef();
void FillLabelScratch(const std::vector<LabelAddress>& marked);
report::ReportRequest LabelSheetRequest(const QString& sender, bool printSender, bool printClub);

// The five lines of one single-label position.
struct LabelLines {
    QString sender, club, name, street, town;
    bool operator==(const LabelLines&) const = default;
};
using LabelPage = std::array<LabelLines, 24>;

struct SingleLabelInput {
    std::array<bool, 24> chosen{};
    QString sender;
    bool printSender = true;
    bool printClub = true;
    QString club; // the club name of the list's current row
    QString salutation, name, street, town;
};
// Empty positions everywhere, then the chosen ones filled.
LabelPage SingleLabelLines(const SingleLabelInput& in);

// Positions in mm from the sheet's corner.
constexpr double kLabelColumns[3] = {6.09, 75.94, 146.05};
constexpr double kLabelRowStep = 37.04;
constexpr double kLabelLineWidth = 64.03;
constexpr double kLabelLineHeight = 4.50;
struct LabelLineSpec {
    double top;
    double points;
};
constexpr LabelLineSpec kLabelLineSpecs[5] = {{5.03, 6}, {9.53, 10}, {15.08, 10}, {20.64, 10}, {27.00, 10}};

// The single-label page: A4 without margins, painted at the positions above.
class SingleLabelReport : public report::PaintedReport {
public:
    explicit SingleLabelReport(const LabelPage& lines);
    int pageCount() const override { return 1; }
    void paint(QPainter& p, int page) const override;

private:
    LabelPage m_lines;
};

} // namespace vnx::masterdata
