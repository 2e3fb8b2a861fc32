/*
 * Holds the master-data tables as datasets and carries out the commands of their pages: searching,
 * saving, cancelling, deleting and storing on close. The constructor connects the datasets to
 * check functions that run before a post and can refuse it; saveRecord reports missing key numbers
 * first, then goes through store to the post and so to those checks. MasterDataPage names the
 * current page, on which cancelEdits and deleteRecord work. Pick lists are read from the database
 * directly, and a version counter rises when their content or filter may have changed.
 */
#include "masterdata/TStammDatMod.h"

#include "core/Global.h"
#include "core/Repairs.h"
#include "core/Routines.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"

namespace vnx {

using db::Dataset;

namespace {

// Leaves out the row with number "0", which stands for no club. IFNULL keeps rows without a
// number, because a comparison with NULL would drop them.
const QString kClubNotAllowed = QStringLiteral("IFNULL(\"VNr\", '') <> '0'");

// Used for the dataset's filter as well as for clubPicks, so the page and the pick list show the
// same clubs. Each narrower filter adds to the condition that leaves out club "0".
QString clubWhere(TStammDatMod::ClubFilter f)
{
    switch (f) {
    case TStammDatMod::ClubFilter::ActivePlayable:
        return kClubNotAllowed + QStringLiteral(" AND \"Aktiv\" = 1 AND IFNULL(\"SpielGem\", 0) = 0");
    case TStammDatMod::ClubFilter::ActiveOnly:
        return kClubNotAllowed + QStringLiteral(" AND \"Aktiv\" = 1");
    case TStammDatMod::ClubFilter::All:
        break;
    }
    return kClubNotAllowed;
}

const QString kDistrictWhere = QStringLiteral("IFNULL(\"Nummer\", '') <> '0'");

// "0" and empty both mean: no club, district or association.
bool isSet(const QString& key)
{
    const QString k = key.trimmed();
    return !k.isEmpty() && k != QLatin1String("0");
}

// Names in German order, as the record layer orders the pages, so a grid or pick list lists
// the rows in the order the navigation walks them.
QString orderBy(const QStringList& fields)
{
    QStringList parts;
    for (const QString& f : fields)
        parts << db::quoteIdent(f) + QStringLiteral(" COLLATE DE");
    // Rows with equal names would otherwise have no fixed order; the rowid settles it.
    parts << QStringLiteral("rowid");
    return parts.join(QStringLiteral(", "));
}

Answer okCancel(const QString& text, const QString& title)
{
    return dialogs().show(MsgKind::Warning, text, Buttons::OkCancel, Answer::Ok, title);
}

bool confirmDelete(const QString& text, const QString& title)
{
    // True for Yes only; any other answer keeps the record.
    return dialogs().show(MsgKind::Error, text, Buttons::YesNo, Answer::No, title) == Answer::Yes;
}

// A record shown in editing but not changed is not stored, so no check has to pass.
bool unchangedEdit(const Dataset& ds)
{
    // A new record never counts as unchanged, even when nothing was typed, so it goes through the
    // checks.
    return ds.state() == Dataset::State::Edit && !ds.isModified();
}

// Key numbers are compared trimmed; store them trimmed too, so look-ups find them. Names go
// the same way: a leading space would sort first and hide the row from the search.
void trimKey(Dataset& ds, const QString& field)
{
    // Writes only when trimming changes the text, as " 0123 " to "0123"; a value that is already
    // trimmed isn't set again.
    const QString t = ds.text(field).trimmed();
    if (t != ds.text(field))
        ds.setValue(field, t);
}

void trimNames(Dataset& ds, std::initializer_list<const char*> fields)
{
    for (const char* f : fields)
        trimKey(ds, QLatin1String(f));
}

} // namespace

// masterPage() finds an entry by its position, kind minus 1, so the entries must stay in the order
// of the page kinds 1 to 9.
const std::array<MasterPageInfo, 9>& masterPages()
{
    static const std::array<MasterPageInfo, 9> pages = {{
        {mpClubs, "V e r e i n e", 1, 50, "Übersicht Vereine"},
        {mpPlayers, "S p i e l e r", 8, 60, "Übersicht Spieler"},
        {mpReferees, "S c h i e d s r i c h t e r", 16, 100, "Übersicht Schiedsrichter"},
        {mpPitches, "P l ä t z e", 32, 110, "Übersicht Plätze"},
        {mpAddresses, "A d r e s s e n", 64, 90, "Übersicht Adressen"},
        {mpAssociations, "V e r b ä n d e", 128, 115, "Übersicht Verbände"},
        {mpDistricts, "K r e i s e", 256, 115, "Übersicht Kreise"},
        {mpOwnData, "V O R N I X   4   P L U S", 0, 118, ""},
        {mpKickOff, "A n s t o ß z e i t e n", 0, 80, ""},
    }};
    return pages;
}

const MasterPageInfo& masterPage(int kind)
{
    // A kind out of range is moved to the nearest end: 0 gives the first page, 12 the ninth.
    return masterPages()[size_t(qBound(1, kind, 9) - 1)];
}

QString lockedHeading(int kind)
{
    return QString::fromUtf8(masterPage(kind).heading) + QStringLiteral("   (g e s p e r r t)");
}

std::array<bool, 9> decodeLockBits(int bits)
{
    // Bit i, counted from the lowest, sets flag i: 5 sets flags 0 and 2. Bits above the ninth are
    // ignored.
    std::array<bool, 9> flags{};
    for (int i = 0; i < 9; ++i)
        flags[size_t(i)] = (bits & (1 << i)) != 0;
    return flags;
}

QString clubNameTyped(const QString& text)
{
    // A typed FC "Blau" becomes FC 'Blau', so a club name entered this way holds no double quote.
    QString t = text;
    t.replace(QLatin1Char('"'), QLatin1Char('\''));
    return t;
}

TStammDatMod::TStammDatMod()
    : TVereine(Global().MasterDataDir, QStringLiteral("Vereine")),
      TSpieler(Global().MasterDataDir, QStringLiteral("Spieler")),
      TSchiri(Global().MasterDataDir, QStringLiteral("Schiri")),
      TIni(Global().MasterDataDir, QStringLiteral("Ini")),
      TPlatz(Global().MasterDataDir, QStringLiteral("Platz")),
      TVerband(Global().MasterDataDir, QStringLiteral("Verband")),
      TKreis(Global().MasterDataDir, QStringLiteral("Kreise")),
      TAdressen(Global().MasterDataDir, QStringLiteral("Adressen")),
      TAnstoss(Global().MasterDataDir, QStringLiteral("Anstoss")),
      TSRStufe(Global().MasterDataDir, QStringLiteral("Spielklassen")),
      TFunktion(Global().MasterDataDir, QStringLiteral("Funktion")),
      m_db(db::connection(Global().MasterDataDir))
{
    MasterDataPage = mpClubs;
    // Runs before any dataset below is opened, so the rows are read only after it has finished.
    CleanMasterData();

    // The functions set here run before a post, and false refuses it. They hold a pointer to this
    // object, so it has to stay at its address for as long as the datasets are used.
    TVereine.beforePost = [this](Dataset& ds) { return TVereineBeforePost(ds); };
    TSpieler.beforePost = [this](Dataset& ds) { return TSpielerBeforePost(ds); };
    TSchiri.beforePost = [this](Dataset& ds) { return TSchiriBeforePost(ds); };
    TPlatz.beforePost = [this](Dataset& ds) { return TPlatzBeforePost(ds); };
    // Addresses have no required field here: the names are trimmed and the post goes on even when
    // both are empty.
    TAdressen.beforePost = [](Dataset& ds) {
        trimNames(ds, {"AdrName", "AdrVorname"});
        FillUnsetFields(ds);
        return true;
    };
    TVerband.beforePost = [](Dataset& ds) {
        trimNames(ds, {"VERBAND"});
        return true;
    };
    TKreis.beforePost = [this](Dataset& ds) { return TKreisBeforePost(ds); };
    // A stored club, district, association or function may change a pick list.
    for (Dataset* ds : {&TVereine, &TKreis, &TVerband, &TFunktion, &TSRStufe})
        ds->afterPost = [this](Dataset&) { ++m_pickListVersion; };

    // Rows are read when a page or pick list first needs them (25,000 players only on the
    // players page).
    TVereine.setIndex(QStringLiteral("IdxVereinName"));
    // Index and filter are set before the dataset is allowed to open, so the first read already
    // brings the right rows in the right order.
    TVereine.setFilter(clubWhere(m_clubFilter));
    TVereine.openWhenNeeded();
    TSpieler.setIndex(QStringLiteral("IdxPassnummer"));
    TSpieler.openWhenNeeded();
    TSchiri.setIndex(QStringLiteral("IdxNameVorname"));
    TSchiri.openWhenNeeded();
    // A settings row made here gets the settings' defaults, like the one the start makes.
    if (db::rowCount(m_db, QStringLiteral("Ini")) == 0)
        EnsureSettingsRow();
    // Opened at once, unlike the others. The row check comes first, so that there is a settings
    // row to read.
    TIni.open();
    TPlatz.setIndex(QStringLiteral("IdxName"));
    TPlatz.openWhenNeeded();
    TVerband.setIndex(QStringLiteral("IdxName"));
    TVerband.openWhenNeeded();
    TKreis.setIndex(QStringLiteral("IdxName"));
    TKreis.setFilter(kDistrictWhere);
    TKreis.openWhenNeeded();
    TAdressen.setIndex(QStringLiteral("IdxNameVorname"));
    TAdressen.openWhenNeeded();
    TAnstoss.openWhenNeeded();
    TSRStufe.openWhenNeeded();
    TFunktion.setIndex(QStringLiteral("IdxFunktion"));
    TFunktion.openWhenNeeded();
}

TStammDatMod::~TStammDatMod() = default;

// Gives nullptr for an unknown kind. The closing functions use the result without a test, so each
// kind in their step table must have a case here.
Dataset* TStammDatMod::datasetOf(int kind)
{
    switch (kind) {
    case mpClubs:
        return &TVereine;
    case mpPlayers:
        return &TSpieler;
    case mpReferees:
        return &TSchiri;
    case mpPitches:
        return &TPlatz;
    case mpAddresses:
        return &TAdressen;
    case mpAssociations:
        return &TVerband;
    case mpDistricts:
        return &TKreis;
    case mpOwnData:
        return &TIni;
    case mpKickOff:
        return &TAnstoss;
    default:
        return nullptr;
    }
}

void TStammDatMod::setClubFilter(ClubFilter f)
{
    TVereine.setIndex(QStringLiteral("IdxVereinName"));
    // The loaded rows follow every store and delete; only another filter reads them again.
    if (f != m_clubFilter || !TVereine.isLoaded()) {
        // The filter is remembered because clubPicks builds its own query from it; raising the
        // version tells users of the pick lists that the clubs have changed.
        m_clubFilter = f;
        TVereine.setFilter(clubWhere(f));
        ++m_pickListVersion;
    }
    // Done even when the filter stayed the same, so the call always leaves the old position.
    TVereine.first();
}

std::vector<PickEntry> TStammDatMod::clubPicks() const
{
    // Reads the table itself, so the list doesn't depend on whether the clubs page has been
    // loaded, and a name still being typed there isn't in it.
    std::vector<PickEntry> out;
    QSqlQuery q = db::exec(m_db, QStringLiteral("SELECT \"VNr\", \"VereinName\" FROM \"Vereine\" WHERE %1 ORDER BY %2")
                                     .arg(clubWhere(m_clubFilter), orderBy({QStringLiteral("VereinName")})));
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

std::vector<PickEntry> TStammDatMod::districtPicks() const
{
    std::vector<PickEntry> out;
    QSqlQuery q = db::exec(m_db, QStringLiteral("SELECT \"Nummer\", \"Name\" FROM \"Kreise\" WHERE %1 ORDER BY %2")
                                     .arg(kDistrictWhere, orderBy({QStringLiteral("Name")})));
    // The number is the key and also part of the caption: number 12 with the name Nord shows as
    // "12; Nord".
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(0).toString() + QStringLiteral("; ") + q.value(1).toString()});
    return out;
}

std::vector<PickEntry> TStammDatMod::associationPicks() const
{
    std::vector<PickEntry> out;
    QSqlQuery q = db::exec(m_db, QStringLiteral("SELECT \"VerbandNr\", \"VERBAND\" FROM \"Verband\" ORDER BY %1")
                                     .arg(orderBy({QStringLiteral("VERBAND")})));
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

std::vector<PickEntry> TStammDatMod::levelPicks() const
{
    std::vector<PickEntry> out;
    // Listed by LfdNr and not by name, so the levels keep the order of the table.
    QSqlQuery q = db::exec(m_db, QStringLiteral("SELECT \"Stufe\", \"Bezeichnung\" FROM \"Spielklassen\" ORDER BY \"LfdNr\""));
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

std::vector<PickEntry> TStammDatMod::functionPicks() const
{
    std::vector<PickEntry> out;
    QSqlQuery q = db::exec(m_db, QStringLiteral("SELECT \"Funktion\" FROM \"Funktion\" ORDER BY %1")
                                     .arg(orderBy({QStringLiteral("Funktion")})));
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(0).toString()});
    return out;
}

std::vector<OverviewRow> TStammDatMod::overviewRows(int kind) const
{
    // The page's own rows in the page's order and filter, from memory.
    const Dataset* ds = nullptr;
    // The columns shown for each row; their order here is the order of the cells.
    QStringList cells;
    switch (kind) {
    case mpClubs:
        ds = &TVereine;
        cells = {QStringLiteral("VereinName")};
        break;
    case mpReferees:
        ds = &TSchiri;
        cells = {QStringLiteral("SRNummer"), QStringLiteral("SRName"), QStringLiteral("SRVorname")};
        break;
    case mpPitches:
        ds = &TPlatz;
        cells = {QStringLiteral("PlBezeichnung")};
        break;
    case mpAddresses:
        ds = &TAdressen;
        cells = {QStringLiteral("AdrName"), QStringLiteral("AdrVorname")};
        break;
    case mpAssociations:
        ds = &TVerband;
        cells = {QStringLiteral("VERBAND")};
        break;
    case mpDistricts:
        ds = &TKreis;
        cells = {QStringLiteral("Nummer"), QStringLiteral("Name")};
        break;
    // Players, own data and kick-off times end here and get an empty list.
    default:
        return {};
    }
    std::vector<OverviewRow> out;
    if (!ds->isOpen())
        return out;
    out.reserve(size_t(ds->recordCount()));
    for (int i = 0; i < ds->recordCount(); ++i) {
        // Carries the row id along with the cells, so a chosen line can be traced back to its
        // record whatever its position.
        OverviewRow r{ds->rowIdAt(i), {}};
        for (const QString& c : cells)
            r.cells << ds->valueAt(i, c).toString();
        out.push_back(std::move(r));
    }
    return out;
}

void TStammDatMod::searchNearest(int kind, const QString& text)
{
    // Own data and kick-off times have no name to search here, and the players' search doesn't go
    // through this function.
    if (kind == mpOwnData || kind == mpKickOff || kind == mpPlayers)
        return;
    Dataset* ds = datasetOf(kind);
    if (ds && ds->isOpen())
        ds->findNearest({text});
}

void TStammDatMod::focus(Dataset& ds, const QString& field)
{
    // The callback is optional; without one the checks still refuse, but no field is focused.
    if (focusField)
        focusField(ds, field);
}

bool TStammDatMod::store(Dataset& ds)
{
    // Three outcomes: nothing in editing counts as stored, an untouched edit is cancelled without
    // any check, and everything else is posted, where the check functions may still refuse.
    if (!ds.isEditing())
        return true;
    if (unchangedEdit(ds)) {
        ds.cancel();
        return true;
    }
    return ds.post();
}

// ---- checks ------------------------------------------------------------------------------

bool TStammDatMod::CheckClubNumber()
{
    // Only a new club is looked up; an edited one passes. An empty number passes too, because
    // saveRecord reports that before it posts.
    if (TVereine.state() != Dataset::State::Insert)
        return true;
    const QString nr = TVereine.text(QStringLiteral("VNr")).trimmed();
    if (nr.isEmpty())
        return true;
    const QVariant found = db::scalar(m_db, QStringLiteral("SELECT rowid FROM \"Vereine\" WHERE \"VNr\" = ? COLLATE NOCASE ORDER BY rowid LIMIT 1"), {nr});
    if (!found.isValid())
        return true;
    // The new record is given up in favour of the club that already has the number. The result is
    // false although a record is in editing afterwards, because the post that was asked for must
    // not go on with a different record.
    dialogs().warning(QStringLiteral("Ein Verein mit der Nummer ") + nr + QStringLiteral(" wurde bereits erfasst !"), QStringLiteral("Neuer Verein"));
    TVereine.cancel();
    // The existing club may lie outside the current filter and then can't be located; the first
    // row of the list is taken instead.
    if (!TVereine.locateRowId(found.toLongLong()))
        TVereine.first();
    if (!TVereine.isEmpty())
        TVereine.edit();
    return false;
}

bool TStammDatMod::nameRequired(Dataset& ds, const QString& field, const QString& text, const QString& title)
{
    // Ok leads back to the field with the record still in editing. Cancel drops a new record, but
    // leaves an edited one as it is. Both return false, so the post is refused either way.
    if (!ds.text(field).trimmed().isEmpty())
        return true;
    if (okCancel(text, title) == Answer::Ok)
        focus(ds, field);
    else if (ds.state() == Dataset::State::Insert)
        ds.cancel();
    return false;
}

bool TStammDatMod::CheckPassNumber()
{
    if (!TSpieler.isEditing())
        return true;
    const QString nr = TSpieler.text(QStringLiteral("Passnummer")).trimmed();
    if (nr.isEmpty())
        return true;
    // Decides the query and the reaction: a new record is given up for the existing player, while
    // an edited one stays and only loses the number.
    const bool inserting = TSpieler.state() == Dataset::State::Insert;
    // An edited player may keep its own number; any other row holding it refuses.
    QSqlQuery q = inserting ? db::exec(m_db, QStringLiteral("SELECT rowid, \"Name\", \"Vorname\" FROM \"Spieler\" WHERE \"Passnummer\" = ? COLLATE NOCASE ORDER BY rowid"), {nr})
                            : db::exec(m_db, QStringLiteral("SELECT rowid, \"Name\", \"Vorname\" FROM \"Spieler\" WHERE \"Passnummer\" = ? COLLATE NOCASE AND rowid <> ? ORDER BY rowid"),
                                       {nr, TSpieler.rowId()});
    if (!q.next())
        return true;
    const QString msg = QStringLiteral("Ein Spieler mit der Passnummer ") + nr + QString::fromUtf8(" wurde bereits erfaßt !") + QStringLiteral(" (") +
                        q.value(1).toString() + QStringLiteral(" ") + q.value(2).toString() + QStringLiteral(")");
    // Taken from the query before the dataset is moved, since the cancel below changes the current
    // record.
    const qint64 other = q.value(0).toLongLong();
    // The dataset already shows the existing player, in editing, when the warning appears, so the
    // user sees whose number it is.
    if (inserting) {
        TSpieler.cancel();
        if (TSpieler.locateRowId(other) && !TSpieler.isEmpty())
            TSpieler.edit();
        dialogs().warning(msg, QStringLiteral("Stammdaten Spieler"));
        return false;
    }
    dialogs().warning(msg, QStringLiteral("Stammdaten Spieler"));
    // Empties the number in the record being edited. Saving again then stops in saveRecord with
    // the message about the missing pass number, until another one is typed.
    TSpieler.setValue(QStringLiteral("Passnummer"), QString());
    return false;
}

bool TStammDatMod::CheckPlayerName()
{
    return nameRequired(TSpieler, QStringLiteral("Name"), QStringLiteral("Erfassen Sie einen Namen oder brechen Sie Erfassung ab!"),
                        QStringLiteral("Stammdaten Spieler"));
}

bool TStammDatMod::CheckRefereeNumber()
{
    if (!TSchiri.isEditing())
        return true;
    const QString nr = TSchiri.text(QStringLiteral("SRNummer")).trimmed();
    if (nr.isEmpty())
        return true;
    // Works like the check of the pass number, with the row's own id left out of the search for an
    // edited referee.
    const bool inserting = TSchiri.state() == Dataset::State::Insert;
    QSqlQuery q = inserting ? db::exec(m_db, QStringLiteral("SELECT rowid, \"SRName\" FROM \"Schiri\" WHERE \"SRNummer\" = ? COLLATE NOCASE ORDER BY rowid"), {nr})
                            : db::exec(m_db, QStringLiteral("SELECT rowid, \"SRName\" FROM \"Schiri\" WHERE \"SRNummer\" = ? COLLATE NOCASE AND rowid <> ? ORDER BY rowid"),
                                       {nr, TSchiri.rowId()});
    if (!q.next())
        return true;
    const QString msg = QStringLiteral("Ein Schiedsrichter mit der Nummer ") + nr + QString::fromUtf8(" wurde bereits erfaßt !") + QStringLiteral(" (") +
                        q.value(1).toString() + QStringLiteral(")");
    dialogs().warning(msg, QStringLiteral("Stammdaten Schiedsrichter"));
    // Unlike with players, the warning comes before the move, and the referee found is only shown,
    // not put into editing.
    if (inserting) {
        TSchiri.cancel();
        TSchiri.locateRowId(q.value(0).toLongLong());
        return false;
    }
    TSchiri.setValue(QStringLiteral("SRNummer"), QString());
    return false;
}

bool TStammDatMod::CheckRefereeName()
{
    return nameRequired(TSchiri, QStringLiteral("SRName"), QStringLiteral("Erfassen Sie einen Namen oder brechen Sie Erfassung ab!"),
                        QStringLiteral("Stammdaten Schiedsrichter"));
}

bool TStammDatMod::CheckPitchName()
{
    return nameRequired(TPlatz, QStringLiteral("PlBezeichnung"), QStringLiteral("Erfassen Sie eine Bezeichnung oder brechen Sie Erfassung ab!"),
                        QString::fromUtf8("Stammdaten Plätze"));
}

bool TStammDatMod::TVereineBeforePost(Dataset& ds)
{
    if (unchangedEdit(ds))
        return true;
    // The number comes first: when it is taken, the new record has been cancelled and another club
    // is current, so none of the later steps may run.
    if (!CheckClubNumber())
        return false;
    if (!nameRequired(ds, QStringLiteral("VereinName"), QStringLiteral("Erfassen Sie einen Vereinsnamen oder brechen Sie Erfassung ab!"),
                      QStringLiteral("Stammdaten Vereine")))
        return false;
    trimNames(ds, {"VereinName", "VNameKurz"});
    // An empty short name takes the full one. This follows the trimming, so a short name of blanks
    // counts as empty and the copied name has no outer blanks.
    if (ds.text(QStringLiteral("VNameKurz")).isEmpty())
        ds.setValue(QStringLiteral("VNameKurz"), ds.text(QStringLiteral("VereinName")));
    trimKey(ds, QStringLiteral("VNr"));
    FillUnsetFields(ds);
    return true;
}

bool TStammDatMod::TSpielerBeforePost(Dataset& ds)
{
    if (unchangedEdit(ds))
        return true;
    // The order and the early exit matter: after a refused pass number the current record may be a
    // different player, whose name must not be checked or changed here.
    if (!CheckPassNumber() || !CheckPlayerName())
        return false;
    trimKey(ds, QStringLiteral("Passnummer"));
    trimNames(ds, {"Name", "Vorname"});
    FillUnsetFields(ds);
    return true;
}

bool TStammDatMod::TSchiriBeforePost(Dataset& ds)
{
    if (unchangedEdit(ds))
        return true;
    // The number is checked before the name for the same reason as with players: a duplicate
    // cancels the new referee and moves to another row.
    if (!CheckRefereeNumber() || !CheckRefereeName())
        return false;
    trimKey(ds, QStringLiteral("SRNummer"));
    trimNames(ds, {"SRName", "SRVorname"});
    FillUnsetFields(ds);
    return true;
}

bool TStammDatMod::TPlatzBeforePost(Dataset& ds)
{
    if (unchangedEdit(ds))
        return true;
    if (!CheckPitchName())
        return false;
    // The save command reports a missing number; here it only refuses.
    if (ds.text(QStringLiteral("PlNummer")).trimmed().isEmpty())
        return false;
    // Reached only with a name and a number that hold more than blanks, so trimming can't leave
    // either of them empty.
    trimKey(ds, QStringLiteral("PlNummer"));
    trimNames(ds, {"PlBezeichnung"});
    FillUnsetFields(ds);
    return true;
}

bool TStammDatMod::CheckDistrictNumber()
{
    if (!TKreis.isEditing())
        return true;
    const QString nr = TKreis.text(QStringLiteral("Nummer")).trimmed();
    if (nr.isEmpty())
        return true;
    // The unique index ignores case as well; it stays the last line of defence.
    const QVariant other = db::scalar(m_db, QStringLiteral("SELECT rowid FROM \"Kreise\" WHERE \"Nummer\" = ? COLLATE NOCASE AND rowid <> ? LIMIT 1"),
                                      {nr, TKreis.rowId()});
    if (!other.isValid())
        return true;
    dialogs().warning(QStringLiteral("Ein Kreis mit der Nummer ") + nr + QStringLiteral(" wurde bereits erfasst !"), QStringLiteral("Stammdaten Kreise"));
    // The record stays in editing with the typed number, so the user can correct it; nothing is
    // cancelled or emptied as it is for players and referees.
    focus(TKreis, QStringLiteral("Nummer"));
    return false;
}

bool TStammDatMod::TKreisBeforePost(Dataset& ds)
{
    if (unchangedEdit(ds))
        return true;
    // Trimmed before the check, so the number that is compared is exactly the one that will be
    // stored.
    trimKey(ds, QStringLiteral("Nummer"));
    trimNames(ds, {"Name"});
    return CheckDistrictNumber();
}

// ---- commands ----------------------------------------------------------------------------

bool TStammDatMod::saveRecord(int kind)
{
    // Own data has no required fields. The typed values are copied into the global context first,
    // so the rest of the program sees them without a restart.
    if (kind == mpOwnData) {
        if (!TIni.isEditing())
            return true;
        ownDataToContext();
        return TIni.post();
    }
    Dataset* ds = datasetOf(kind);
    if (!ds || kind == mpKickOff || !ds->isEditing())
        return true;
    // Comes before the messages below: a record that was only opened for editing is closed again,
    // even when its number is missing.
    if (unchangedEdit(*ds))
        return store(*ds);
    // Returns true when the field is empty, after telling the user and moving to it. A field of
    // blanks counts as empty.
    auto missing = [&](const QString& field, const QString& text, const QString& title) {
        if (!ds->text(field).trimmed().isEmpty())
            return false;
        dialogs().error(text, title);
        focus(*ds, field);
        return true;
    };
    // The messages have to come from here: the check functions let an empty club, pass or referee
    // number through and refuse an empty pitch number without a word.
    switch (kind) {
    case mpClubs:
        if (missing(QStringLiteral("VNr"), QStringLiteral("Erfassen Sie eine Vereinsnummer!!\n\nDer Verein kann nicht gespeichert werden !!!"),
                    QStringLiteral("Verein speichern")))
            return false;
        break;
    case mpPlayers:
        if (missing(QStringLiteral("Passnummer"), QStringLiteral("Erfassen Sie eine Passnummer !\n\nDer Spieler kann nicht gespeichert werden."),
                    QStringLiteral("Spieler speichern")))
            return false;
        if (ds->text(QStringLiteral("Name")).trimmed().isEmpty()) {
            dialogs().error(QStringLiteral("Erfassen Sie einen Namen !\n\nDer Spieler kann nicht gespeichert werden."), QStringLiteral("Spieler speichern"));
            focus(*ds, QStringLiteral("Passnummer"));
            return false;
        }
        break;
    case mpReferees:
        if (missing(QStringLiteral("SRNummer"),
                    QStringLiteral("Erfassen Sie eine Schiedsrichternummer !\n\nDer Schiedsrichter kann nicht gespeichert werden."),
                    QStringLiteral("Schiedsrichter speichern")))
            return false;
        break;
    case mpPitches:
        if (missing(QStringLiteral("PlNummer"), QStringLiteral("Erfassen Sie eine Platznummer !\n\nDer Platz kann nicht gespeichert werden."),
                    QStringLiteral("Platz speichern")))
            return false;
        break;
    // Addresses, associations and districts have no field that is reported here; they go straight
    // to the store.
    default:
        break;
    }
    return store(*ds);
}

bool TStammDatMod::cancelEdits(bool keepCurrentNew)
{
    // New records on all listed pages are dropped, except the current page's when keepCurrentNew
    // is set. Edits of existing records on other pages are left alone; only the current page is
    // saved.
    const Dataset* current = datasetOf(MasterDataPage);
    for (Dataset* ds : {&TVereine, &TSpieler, &TSchiri, &TPlatz, &TAdressen, &TKreis, &TVerband, &TAnstoss})
        if (ds->state() == Dataset::State::Insert && !(keepCurrentNew && ds == current))
            ds->cancel();
    // If the current page's new record was just cancelled, nothing is in editing there and this
    // returns true.
    return saveRecord(MasterDataPage);
}

namespace {

// One page that takes part in closing. The three functions below walk the same table, so they
// agree on the pages and on their order.
struct CloseStep {
    int kind;
    const char* nameField; // stored only when this field is filled; nullptr = always
};
// Districts too: typed changes would otherwise be lost when the frame closes the window.
const CloseStep kCloseSteps[] = {{mpClubs, "VereinName"}, {mpPlayers, nullptr},      {mpReferees, "SRName"},       {mpPitches, nullptr},
                                 {mpAddresses, "AdrName"}, {mpAssociations, nullptr}, {mpDistricts, nullptr}};

} // namespace

bool TStammDatMod::closeWouldStore()
{
    for (const CloseStep& s : kCloseSteps) {
        const Dataset* ds = datasetOf(s.kind);
        // Applies the rule of storeForClose: a record whose name field is blank would be dropped,
        // so it is no reason to report pending changes.
        if (ds->isEditing() && ds->isModified() && (!s.nameField || !ds->text(QLatin1String(s.nameField)).trimmed().isEmpty()))
            return true;
    }
    // The settings row isn't among the steps and is tested separately.
    return TIni.isEditing() && TIni.isModified();
}

void TStammDatMod::dropForClose()
{
    // Gives up what is being edited on each page of the table, new records included, without a
    // check or a question.
    for (const CloseStep& s : kCloseSteps)
        if (Dataset* ds = datasetOf(s.kind); ds->isEditing())
            ds->cancel();
    if (TIni.isEditing())
        TIni.cancel();
}

bool TStammDatMod::storeForClose()
{
    for (const CloseStep& s : kCloseSteps) {
        Dataset* ds = datasetOf(s.kind);
        if (!ds->isEditing())
            continue;
        // A record without its name is dropped and doesn't hold up the closing: an address with
        // only a street typed is not kept.
        if (s.nameField && ds->text(QLatin1String(s.nameField)).trimmed().isEmpty()) {
            ds->cancel();
            continue;
        }
        // The first refusal stops the loop. Pages stored before it stay stored, as no transaction
        // spans the steps; those after it are still in editing.
        if (!saveRecord(s.kind))
            return false;
    }
    return true;
}

void TStammDatMod::ownDataToContext()
{
    GlobalContext& g = Global();
    // Values are trimmed on their way into the context only; the settings record keeps them as
    // typed.
    auto t = [&](const char* f) { return TIni.text(QLatin1String(f)).trimmed(); };
    g.OwnName = t("LizName");
    g.OwnFirstName = t("LizVorname");
    g.OwnStreet = t("LizStrasse");
    g.OwnPostCode = t("LizPLZ");
    g.OwnTown = t("LizOrt");
    g.OwnPhone = t("LizTel");
    g.OwnPhoneBusiness = t("LizTelG");
    g.OwnFax = t("LizFax");
    g.OwnMobile = t("LizTelMobil");
    g.OwnEMail = t("LizEMail");
    g.OwnClubNo = t("LizVerein");
    g.OwnDistrictNo = t("LizKreis");
    g.OwnAssociationNo = t("LizVerband");
}

// ---- derived values ----------------------------------------------------------------------

namespace {
// Also puts the dataset into editing when it returns true. An empty table is accepted only while
// its first record is being inserted.
bool canEdit(Dataset& ds)
{
    if (!ds.isOpen() || (ds.isEmpty() && ds.state() != Dataset::State::Insert))
        return false;
    ds.edit();
    return true;
}
} // namespace

void TStammDatMod::VereinAnzeige()
{
    if (!canEdit(TVereine))
        return;
    const QString district = TVereine.text(QStringLiteral("VKreis"));
    if (!isSet(district))
        return;
    // A district that isn't found leaves the association as it was.
    QSqlQuery q = db::exec(m_db, QStringLiteral("SELECT \"Verband\" FROM \"Kreise\" WHERE \"Nummer\" = ? COLLATE NOCASE ORDER BY rowid LIMIT 1"), {district.trimmed()});
    if (q.next())
        TVereine.setValue(QStringLiteral("VVerband"), q.value(0).toString());
}

namespace {
// District of a club and association of a district, both empty when not found.
QString clubDistrict(const QSqlDatabase& db, const QString& club)
{
    // Without a matching club the look-up gives an empty text, which the callers write into the
    // district field.
    return db::scalar(db, QStringLiteral("SELECT \"VKreis\" FROM \"Vereine\" WHERE \"VNr\" = ? COLLATE NOCASE ORDER BY rowid LIMIT 1"), {club.trimmed()})
        .toString();
}
QString districtAssociation(const QSqlDatabase& db, const QString& district)
{
    return db::scalar(db, QStringLiteral("SELECT \"Verband\" FROM \"Kreise\" WHERE \"Nummer\" = ? COLLATE NOCASE ORDER BY rowid LIMIT 1"), {district.trimmed()})
        .toString();
}
} // namespace

void TStammDatMod::SchiriAnzeige()
{
    if (!canEdit(TSchiri))
        return;
    // The club sets the district first, because the next step reads the field just written. With
    // club 100 in district 5 and district 5 in association 2, the referee gets 5 and then 2. An
    // unknown club empties the district, so the second step is skipped and the association stays.
    if (isSet(TSchiri.text(QStringLiteral("SRVerein"))))
        TSchiri.setValue(QStringLiteral("SRKreis"), clubDistrict(m_db, TSchiri.text(QStringLiteral("SRVerein"))));
    if (isSet(TSchiri.text(QStringLiteral("SRKreis"))))
        TSchiri.setValue(QStringLiteral("SRVerband"), districtAssociation(m_db, TSchiri.text(QStringLiteral("SRKreis"))));
}

void TStammDatMod::AdressAnzeige()
{
    if (!canEdit(TAdressen))
        return;
    // The same chain as for referees: the club's district first, then the association of whichever
    // district the address now has.
    if (isSet(TAdressen.text(QStringLiteral("AdrVerein"))))
        TAdressen.setValue(QStringLiteral("AdrKreis"), clubDistrict(m_db, TAdressen.text(QStringLiteral("AdrVerein"))));
    if (isSet(TAdressen.text(QStringLiteral("AdrKreis"))))
        TAdressen.setValue(QStringLiteral("AdrVerband"), districtAssociation(m_db, TAdressen.text(QStringLiteral("AdrKreis"))));
}

// ---- delete ------------------------------------------------------------------------------

bool TStammDatMod::deleteRecord()
{
    const int kind = MasterDataPage;
    // Settles pending input first, so the delete meets a stored record. A refused store ends the
    // command with nothing deleted.
    if (!cancelEdits())
        return false;
    if (kind == mpOwnData || kind == mpKickOff)
        return false;
    Dataset* ds = datasetOf(kind);
    if (!ds || ds->isEmpty())
        return false;

    switch (kind) {
    case mpClubs: {
        const QString nr = TVereine.text(QStringLiteral("VNr")).trimmed();
        // Row "0" stands for no club; the page's filter hides it, and this test holds even if it
        // becomes current.
        if (nr == QLatin1String("0")) {
            dialogs().warning(QStringLiteral("Dieser Datensatz kann nicht gelöscht werden !"), QStringLiteral("Vereine löschen"));
            return false;
        }
        // The plans lie in the other database, so this look-up needs its own connection, while the
        // players are searched through the master connection.
        const QSqlDatabase division = db::connection(Global().DivisionDataDir);
        if (db::scalar(division, QStringLiteral("SELECT 1 FROM \"StVereine\" WHERE \"StammNr\" = ? COLLATE NOCASE LIMIT 1"), {nr}).isValid()) {
            dialogs().error(QString::fromUtf8("Dieser Verein wurden bereits in einer oder mehreren Staffeln eingesetzt !\n\nDER VEREIN KANN NICHT GELÖSCHT WERDEN !!!"),
                            QString::fromUtf8("Verein löschen"));
            return false;
        }
        if (db::scalar(m_db, QStringLiteral("SELECT 1 FROM \"Spieler\" WHERE \"Verein\" = ? COLLATE NOCASE LIMIT 1"), {nr}).isValid()) {
            dialogs().error(
                QString::fromUtf8("Für diesen Verein wurden Spieler erfaßt !\n\nDER VEREIN KANN NICHT GELÖSCHT WERDEN !!!\n\nWenn Sie ganz sicher sind, daß Sie die "
                                  "Daten des Vereins und der Spieler nicht mehr benötigen und Verein und Spieler nicht in einer Staffel eingesetzt wurden, "
                                  "löschen Sie zunächst alle Spieler und anschließend den Verein.\nEin Datenverlust ist ansonsten nicht auszuschließen!\n\n"
                                  "Besser ist es sicher, die Daten beizubehalten und Spieler und Verein als NICHT AKTIV zu kennzeichnen."),
                QString::fromUtf8("Verein löschen"));
            return false;
        }
        // Asked only after the look-ups: a club used in a division or by a player has been refused
        // before, whatever the user would answer.
        if (!confirmDelete(QString::fromUtf8("Vereine sollten Sie nur löschen, wenn Sie ganz sicher sind, daß der Verein noch nicht  in einer  Staffel "
                                             "eingesetzt wurde. Sollten Sie den Verein dennoch löschen, ist ein Datenverlust nicht auszuschließen.\n"
                                             "Im Zweifelsfall ist es besser, die Markierung im Feld VEREIN AKTIV zu entfernen und die Daten beizubehalten!"
                                             "\n\nSoll der Verein gelöscht werden?"),
                           QString::fromUtf8("Verein löschen")))
            return false;
        break;
    }
    case mpPlayers: {
        const QString nr = TSpieler.text(QStringLiteral("Passnummer")).trimmed();
        // Without a pass number there is nothing to search the division lists for, and only the
        // question remains.
        if (!nr.isEmpty()) {
            const QSqlDatabase division = db::connection(Global().DivisionDataDir);
            QSqlQuery q = db::exec(division,
                                   QStringLiteral("SELECT DISTINCT s.\"PlanID\", p.\"Bezeichnung\", p.\"Spielzeit\" FROM \"StSpieler\" s "
                                                  "JOIN \"PlanID\" p ON p.\"IDNr\" = s.\"PlanID\" WHERE s.\"Passnummer\" = ? COLLATE NOCASE "
                                                  "ORDER BY p.\"Spielzeit\", p.\"Bezeichnung\""),
                                   {nr});
            // Serves as the message text and as the test whether anything was found. Each plan
            // adds one line with its season and name, in season order.
            QString plans;
            while (q.next())
                plans += q.value(2).toString() + QStringLiteral(",  ") + q.value(1).toString() + QStringLiteral("\n");
            if (!plans.isEmpty()) {
                dialogs().error(QString::fromUtf8("Dieser Spieler wurde bereits in eine oder mehrere Staffeln übernommen !\n\n") + plans +
                                    QStringLiteral("\n") + QString::fromUtf8("DER SPIELER KANN NICHT GELÖSCHT WERDEN !!!"),
                                QString::fromUtf8("Spieler löschen"));
                return false;
            }
        }
        if (!confirmDelete(QString::fromUtf8("Spieler sollten Sie nur löschen, wenn Sie ganz sicher, daß der Spieler noch nicht in einer Staffel "
                                             "eingesetzt wurde,\nandernfalls sollten Sie besser die Markierung im Feld SPIELER AKTIV entfernen!\n"
                                             "Beim Löschen eines Spielers ist ein Datenverlust nicht auszuschließen!\n\n"
                                             "Soll der Spieler wirklich gelöscht werden ?"),
                           QString::fromUtf8("Spieler löschen")))
            return false;
        focus(TSpieler, QStringLiteral("Name"));
        break;
    }
    // For referees and the kinds after them no references are looked up; the answer to the
    // question alone decides.
    case mpReferees:
        if (!confirmDelete(QString::fromUtf8("Schiedsrichter sollten Sie nur löschen, wenn Sie ganz sicher, daß der Schiedsrichter noch nicht in einer "
                                             "Staffel eingesetzt wurde.\nBeim Löschen eines Schiedsrichters ist ein Datenverlust nicht auszuschließen!"
                                             "\n\nSoll der Schiedsrichter wirklich gelöscht werden ?"),
                           QString::fromUtf8("Schiedsrichter löschen")))
            return false;
        break;
    case mpPitches:
        if (!confirmDelete(QString::fromUtf8("Plätze sollten Sie nur löschen, wenn Sie ganz sicher, daß der Platz noch nicht in einer Staffel benutzt "
                                             "wurde.\nBeim Löschen eines Platzes ist ein Datenverlust nicht auszuschließen!\n\n"
                                             "Soll der Platz wirklich gelöscht werden ?"),
                           QString::fromUtf8("Platz löschen")))
            return false;
        break;
    case mpAddresses:
        if (!confirmDelete(QStringLiteral("Soll die Adresse wirklich gelöscht werden ?"), QString::fromUtf8("Adresse löschen")))
            return false;
        break;
    case mpAssociations:
        if (!confirmDelete(QStringLiteral("Soll der Datensatz wirklich gelöscht werden ?"), QString::fromUtf8("Verband löschen")))
            return false;
        break;
    case mpDistricts:
        if (!confirmDelete(QStringLiteral("Soll der Datensatz wirklich gelöscht werden ?"), QString::fromUtf8("Kreis löschen")))
            return false;
        break;
    default:
        return false;
    }
    ds->remove();
    // The version otherwise rises through the functions that run after a post, so a delete has to
    // raise it here to get the pick lists read again.
    ++m_pickListVersion;
    return true;
}

void TStammDatMod::closeAll()
{
    // Nothing is stored or asked here; pending input has to be settled by storeForClose or
    // dropForClose beforehand.
    for (Dataset* ds : {&TVereine, &TSpieler, &TSchiri, &TIni, &TPlatz, &TVerband, &TKreis, &TAdressen, &TAnstoss, &TSRStufe, &TFunktion})
        ds->close();
}

} // namespace vnx
