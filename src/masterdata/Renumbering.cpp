/*
 * Keeps the list of fields that refer to a key number and rewrites them all when the number
 * changes. The work runs in a unit that attaches the second database to the connection of the
 * first and holds one transaction over both. RenumberKey opens the unit, lets the caller store the
 * record itself, updates each listed field and commits; leaving earlier rolls everything back. The
 * lists hold references only, so the record's own number changes through the caller's store.
 */
#include "masterdata/Renumbering.h"

#include "core/Global.h"
#include "platform/db/Database.h"


namespace vnx {

namespace {

const QString kDivisionAlias = QStringLiteral("vnx_renumber_division");
const QString kMasterAlias = QStringLiteral("vnx_unit_master");

std::vector<KeyReference> refs(std::initializer_list<KeyReference> l) { return l; }

} // namespace

// Each list is built on first use and lives as long as the program, so the reference stays valid.
// The master flag picks the database a table is looked for in; with a wrong flag the table isn't
// found there and RenumberKey passes over it without a message.
const std::vector<KeyReference>& keyReferences(KeyKind kind)
{
    static const std::vector<KeyReference> club = refs({
        {"Adressen", "AdrVerein", true},
        {"Ini", "LizVerein", true},
        {"Ini", "StandardEigenerVerein", true},
        {"Platz", "PlVerein", true},
        {"Schiri", "SRVerein", true},
        {"Schiri", "SRVerein1", true},
        {"Schiri", "SRVerein2", true},
        {"Schiri", "SRVerein3", true},
        {"Schiri", "SRVerein4", true},
        {"Schiri", "SRVerein5", true},
        {"Spieler", "Verein", true},
        {"SpielGem", "VereinStamm", true},
        {"SpielGem", "VNr", true},
        {"Vereine2", "VNr", true},
        {"Auswechslungen", "VereinStamm", false},
        {"Bericht", "VereinStamm", false},
        {"GelbSperren", "VereinStamm", false},
        {"PSpielFrei", "VereinStamm", false},
        {"Spielplan", "Verein1Stamm", false},
        {"Spielplan", "Verein2Stamm", false},
        {"StSpieler", "VereinStamm", false},
        {"StVereine", "StammNr", false},
        {"Torschuetzen", "VereinStamm", false},
        {"Urteile", "VereinStamm", false},
        // further fields that hold a club number
        {"SR_Verein", "Verein", true},
        {"SRSollIst", "VNr", false},
        {"SRSchulung", "SRVerein", false},
        {"GRSperren", "VereinNr", false},
        {"Urteile", "Verein1Stamm", false},
        {"Urteile", "Verein2Stamm", false},
        {"VAbgemeldet", "StammNr", false},
        {"Vereinswechsel", "VereinAlt", false},
        {"Vereinswechsel", "VereinNeu", false},
    });
    static const std::vector<KeyReference> pass = refs({
        {"Anforderung", "Passnummer", false},
        {"Auswechslungen", "PassNrEin", false},
        {"Auswechslungen", "PassNrAus", false},
        {"Bericht", "Passnummer", false},
        {"GelbSperren", "Passnummer", false},
        {"Sperren", "Passnummer", false},
        {"StSpieler", "Passnummer", false},
        {"Torschuetzen", "Passnummer", false},
        {"Urteile", "Passnummer", false},
        {"ZLV_Urteile", "Passnummer", false},
        {"GRSperren", "PassNr", false},
        {"Vereinswechsel", "Passnummer", false},
        {"Torschuetzen", "Vorarbeit", false},
    });
    static const std::vector<KeyReference> referee = refs({
        {"Spielplan", "SchiriNr", false},
        {"Spielplan", "Linie1", false},
        {"Spielplan", "Linie2", false},
        {"SRSchulung", "SRNummer", false},
        {"SR_Ausfall", "SRNummer", true},
        {"SR_Verein", "SRNummer", true},
        {"SR_Staffel", "SRNummer", true},
        {"SR_Opt", "SRNummer", true},
    });
    static const std::vector<KeyReference> pitch = refs({
        {"Spielplan", "PlatzNr", false},
    });
    switch (kind) {
    case KeyKind::Club:
        return club;
    case KeyKind::Pass:
        return pass;
    case KeyKind::Referee:
        return referee;
    case KeyKind::Pitch:
        // Leaves the switch for the return below, which also serves any value outside the enum.
        break;
    }
    return pitch;
}

int keyWidth(KeyKind kind)
{
    switch (kind) {
    case KeyKind::Pass:
        return 12;
    case KeyKind::Referee:
        return 15;
    default:
        return 10;
    }
}

struct MasterAndDivisionUnit::Tx {
    explicit Tx(const QSqlDatabase& db) : tx(db) {}
    db::Transaction tx;
};

// The side's own database is the connection's main one, the other gets the alias. Names from
// divisionTable() therefore resolve only in a unit of the master side, those from masterTable()
// only in one of the division side.
MasterAndDivisionUnit::MasterAndDivisionUnit(Side side)
    : m_db(db::connection(side == Side::Master ? Global().MasterDataDir : Global().DivisionDataDir)),
      m_alias(side == Side::Master ? kDivisionAlias : kMasterAlias)
{
    db::attach(m_db, side == Side::Master ? Global().DivisionDataDir : Global().MasterDataDir, m_alias);
    // The destructor doesn't run when a constructor throws, so a failed start of the transaction
    // has to detach here; otherwise the alias would stay taken on the connection.
    try {
        m_tx = new Tx(m_db);
    } catch (...) {
        db::detach(m_db, m_alias);
        throw;
    }
}

MasterAndDivisionUnit::~MasterAndDivisionUnit()
{
    // The transaction ends first, since the attached database takes part in it and can be detached
    // only afterwards. A detach error is swallowed because an exception leaving a destructor ends
    // the program.
    delete m_tx; // rolls back unless committed
    try {
        db::detach(m_db, m_alias);
    } catch (const db::DbError&) {
        // the connection stays usable with the extra database attached
    }
}

QString MasterAndDivisionUnit::divisionSchema() { return kDivisionAlias; }

QString MasterAndDivisionUnit::divisionTable(const QString& table)
{
    return db::quoteIdent(kDivisionAlias) + QLatin1Char('.') + db::quoteIdent(table);
}

QString MasterAndDivisionUnit::masterSchema() { return kMasterAlias; }

QString MasterAndDivisionUnit::masterTable(const QString& table)
{
    return db::quoteIdent(kMasterAlias) + QLatin1Char('.') + db::quoteIdent(table);
}

void MasterAndDivisionUnit::commit() { m_tx->tx.commit(); }

bool RenumberKey(KeyKind kind, const QString& oldNo, const QString& newNo, const std::function<bool()>& storeRecord)
{
    // Opened before storeRecord is called, so the record's own store falls inside the transaction
    // and is undone with the rest.
    MasterAndDivisionUnit unit;
    const QSqlDatabase db = unit.db();
    if (storeRecord && !storeRecord())
        return false; // the unit rolls back
    for (const KeyReference& r : keyReferences(kind)) {
        const QString schema = r.master ? QStringLiteral("main") : kDivisionAlias;
        if (!db::tableExists(db, r.table, schema))
            continue;
        // One statement per field, so a table with several key fields is updated once for each.
        // Case is ignored for the old number: changing "ab7" to "AB8" also rewrites rows that hold
        // "AB7".
        db::exec(db,
                 QStringLiteral("UPDATE %1.%2 SET %3 = ? WHERE %3 = ? COLLATE NOCASE")
                     .arg(db::quoteIdent(schema), db::quoteIdent(r.table), db::quoteIdent(r.field)),
                 {newNo, oldNo});
    }
    unit.commit();
    return true;
}

} // namespace vnx
