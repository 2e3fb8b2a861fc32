#pragma once
// The master-data module: the datasets of the master-data window with their orders and filters,
// the checks every store of a club, player, referee or pitch passes, and the record commands
// (save, cancel, delete, derived values) that the window and the tests drive.
#include "platform/db/Dataset.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace vnx {

// Page kinds (MasterDataPage); the page index of the window is kind - 1.
enum MasterPageKind : int {
    mpClubs = 1,
    mpPlayers = 2,
    mpReferees = 3,
    mpPitches = 4,
    mpAddresses = 5,
    mpAssociations = 6,
    mpDistricts = 7,
    mpOwnData = 8,
    mpKickOff = 9,
};

struct MasterPageInfo {
    int kind;
    const char* heading;      // UTF-8
    int lockBit;              // 0 = never locked
    int helpTopic;
    const char* overviewHint; // empty = no overview on the page
};

// The nine pages in the order of the window's page control.
const std::array<MasterPageInfo, 9>& masterPages();
const MasterPageInfo& masterPage(int kind);
// The heading of a locked page: "V e r e i n e   (g e s p e r r t)".
QString lockedHeading(int kind);

// The lock flags of the window, low bit first: clubs, further club addresses, joint teams,
// players, referees, pitches, addresses, associations, districts.
std::array<bool, 9> decodeLockBits(int bits);

// A typed double quote would break the formula texts of the printouts.
QString clubNameTyped(const QString& text);

// One entry of a pick list: the key stored, the text shown.
struct PickEntry {
    QString key;
    QString text;
};

// One row of an overview grid: the record's rowid and the cells shown.
struct OverviewRow {
    qint64 rowId;
    QStringList cells;
};

class TStammDatMod {
public:
    // Which filter the club list carries; one list serves the clubs page and every club pick list.
    enum class ClubFilter { ActivePlayable, ActiveOnly, All };

    // Sets the page to clubs, cleans the master tables, then opens the datasets in order.
    TStammDatMod();
    ~TStammDatMod();
    TStammDatMod(const TStammDatMod&) = delete;
    TStammDatMod& operator=(const TStammDatMod&) = delete;

    db::Dataset TVereine;
    db::Dataset TSpieler;
    db::Dataset TSchiri;
    db::Dataset TIni;
    db::Dataset TPlatz;
    db::Dataset TVerband;
    db::Dataset TKreis;
    db::Dataset TAdressen;
    db::Dataset TAnstoss;
    db::Dataset TSRStufe;
    db::Dataset TFunktion;

    int MasterDataPage = mpClubs;

    // The window puts the focus into the control of a field when a check asks for it.
    std::function<void(db::Dataset&, const QString& field)> focusField;

    db::Dataset* datasetOf(int kind);

    // Club list: the players page's filter (active, no joint teams), or the clubs page's
    // display choice (active clubs / all clubs); always by name, on the first club.
    void setClubFilter(ClubFilter f);
    ClubFilter clubFilter() const { return m_clubFilter; }

    // Changes whenever a pick list may have changed (a store or delete of its table, another
    // club filter), so a window fills its lists again only then.
    int pickListVersion() const { return m_pickListVersion; }
    // For a window that changed clubs, districts or associations behind the datasets.
    void pickListsChanged() { ++m_pickListVersion; }
    // Pick lists, in the order and (for clubs) with the filter of their dataset.
    std::vector<PickEntry> clubPicks() const;
    std::vector<PickEntry> districtPicks() const;
    std::vector<PickEntry> associationPicks() const;
    std::vector<PickEntry> levelPicks() const;
    std::vector<PickEntry> functionPicks() const;

    // The rows of a page's overview in the order of its dataset; empty for pages without one.
    std::vector<OverviewRow> overviewRows(int kind) const;
    // Moves a page's dataset to the nearest row of its order (the overview's search box).
    void searchNearest(int kind, const QString& text);

    // Checks of the key numbers and names. Each returns false when the store must not happen.
    bool CheckClubNumber();
    bool CheckPassNumber();
    bool CheckRefereeNumber();
    bool CheckPlayerName();
    bool CheckRefereeName();
    bool CheckPitchName();
    // A district number another district holds (without regard to case) is refused.
    bool CheckDistrictNumber();

    // The save command of a page: the missing-number messages, then the store with the checks.
    // False when the store was refused (the record stays as the check left it).
    bool saveRecord(int kind);
    // Discards every new record not yet stored, then stores the current page. With
    // keepCurrentNew the current page's new record is stored (with its checks) instead.
    bool cancelEdits(bool keepCurrentNew = false);
    // Stores what the close step stores (clubs, players, referees, pitches, addresses,
    // associations, districts); false when a check refused.
    bool storeForClose();
    // The close step (with the own data of the settings row) would store a change the user made.
    bool closeWouldStore();
    // Forgets the changes the close step would store.
    void dropForClose();
    // Own data of the settings row into the program context (trimmed texts, pick-list keys).
    void ownDataToContext();

    // Derived values from other tables; each leaves the current record in editing.
    void VereinAnzeige();
    void SchiriAnzeige();
    void AdressAnzeige();

    // The delete command of the current page with its guards and confirmations.
    // True when a record was deleted.
    bool deleteRecord();

    void closeAll();

private:
    bool TVereineBeforePost(db::Dataset& ds);
    bool TSpielerBeforePost(db::Dataset& ds);
    bool TSchiriBeforePost(db::Dataset& ds);
    bool TPlatzBeforePost(db::Dataset& ds);
    bool TKreisBeforePost(db::Dataset& ds);
    bool nameRequired(db::Dataset& ds, const QString& field, const QString& text, const QString& title);
    void focus(db::Dataset& ds, const QString& field);
    bool store(db::Dataset& ds);

    QSqlDatabase m_db;
    ClubFilter m_clubFilter = ClubFilter::ActivePlayable;
    int m_pickListVersion = 0;
};

} // namespace vnx
