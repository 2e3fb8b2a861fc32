/*
 * Takes pitches, addresses, the catalogue and the kick-off times of an older installation into the
 * local master data. Pitches and addresses are listed, marked and then stored one by one, with the
 * record read again at its listed position and club references resolved to club numbers. The
 * catalogue and the kick-off table are replaced as a whole through replaceRows, and two row checks
 * tell whether the local tables already hold something. Writing runs inside runTakeover, whose
 * callback returns an empty text on success or the message of the failure.
 */
#include "exchange/takeover/TakeoverOther.h"

#include "core/Connections.h"
#include "core/LegacyIni.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"

namespace vnx::takeover {

namespace {

const QString kPlatz = QStringLiteral("Platz.DB");
const QString kAdressen = QStringLiteral("Adressen.DB");
const QString kKatalog = QStringLiteral("Katalog.DB");
const QString kAnstoss = QStringLiteral("Anstoss.DB");
const QString kVereine = QStringLiteral("Vereine.DB");

// PlNummer, PlBezeichnung and PlVerein are not among these because the takeover sets them from the
// marked row.
const QStringList kPitchFields = {"PlStrasse",  "PlPLZ",      "PlOrt",       "PlAName",     "PlAVorname",
                                  "PlAStrasse", "PlAPLZ",     "PlAOrt",      "PlATelPriv",  "PlATelGesch",
                                  "PlATelFax",  "PlATelMobil", "PlEMail"};
const QStringList kAddressFields = {"AdrFirma1", "AdrFirma2",  "AdrAbteilung", "AdrFunktion",     "AdrAnrede",
                                    "AdrName",   "AdrVorname", "AdrStrasse",   "AdrPLZ",          "AdrOrt",
                                    "AdrTelPriv", "AdrTelGesch", "AdrTelFax",  "AdrTelMobil",     "AdrEMail",
                                    "AdrKonto",  "AdrBankleitzahl", "AdrBank", "AdrBemerk"};

// The club a reference points to: (number, name), empty when not found.
QStringList clubOf(const TakeoverSource& src, const QVariant& reference)
{
    const int c = src.clubRow(reference);
    // Two entries come back even without a match, so callers may index [0] and [1] unchecked.
    if (c < 0)
        return {QString(), QString()};
    return {src.number(kVereine, c, QStringLiteral("VNr")), src.table(kVereine)->text(c, QStringLiteral("VereinName"))};
}

// Replaces every row of a local table by the source's rows, fields matched by name.
QString replaceRows(const QSqlDatabase& d, const char* table, const ParadoxTable& source, TakeoverOutcome& run)
{
    const db::TableDef* def = db::findTableDef(QString::fromLatin1(table));
    // Run this only inside a transaction: the rows are gone before the check for common fields
    // below, so the message it returns must lead to a rollback.
    db::exec(d, QStringLiteral("DELETE FROM %1").arg(db::quoteIdent(QString::fromLatin1(table))));
    QStringList names, marks;
    // names, marks, from and fields grow together and share one index. Example: local fields A, B,
    // C and a source with C at 0 and A at 4 give names A, C and from 4, 0; B stays out of the
    // INSERT.
    QList<int> from;
    QList<const db::FieldDef*> fields;
    for (const db::FieldDef& f : def->fields) {
        const int i = source.fieldIndex(QString::fromLatin1(f.name));
        if (i < 0)
            continue;
        names << db::quoteIdent(QString::fromLatin1(f.name));
        marks << QStringLiteral("?");
        from << i;
        fields << &f;
    }
    // With no common field the INSERT would have no columns and be invalid SQL.
    if (names.isEmpty())
        return ParadoxTable::damagedMessage(source.fileName());
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(db::quoteIdent(QString::fromLatin1(table)), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    for (int r = 0; r < source.rowCount(); ++r) {
        QVariantList binds;
        for (int k = 0; k < from.size(); ++k)
            binds << db::toDb(*fields[k], source.value(r, from[k]));
        db::exec(d, sql, binds);
        ++run.posted;
        run.account.added(QString::fromLatin1(table));
    }
    return {};
}

} // namespace

Listing listPitches(const TakeoverSource& src)
{
    Listing l;
    if (!src.hasTable(kPlatz))
        return l;
    const ParadoxTable* t = src.tableWith(kPlatz, {"PlNummer", "PlBezeichnung", "PlVerein"}, &l.error);
    if (!t)
        return l;
    // Rows without a number stay in the list, unlike clubs, since pitchNumbersFromClubs can still
    // fill them.
    for (int r = 0; r < t->rowCount(); ++r) {
        const QStringList club = clubOf(src, t->value(r, QStringLiteral("PlVerein")));
        l.rows.append({src.number(kPlatz, r, QStringLiteral("PlNummer")), t->text(r, QStringLiteral("PlBezeichnung")),
                       QString::number(t->position(r)), t->text(r, QStringLiteral("PlVerein")), club[0], club[1]});
    }
    sortRows(l.rows, {1});
    l.duplicates = duplicatePairs(l.rows, 0, 2, [](const QStringList& r) { return duplicateLine(r[0], r[1], r[5], kPitchNumberWidth); });
    return l;
}

int pitchNumbersFromClubs(TakeoverSource& src, const QList<QStringList>& listed)
{
    int n = 0;
    // Expects the rows of listPitches: 0 number, 2 position, 4 club number. Example: an empty
    // number at position "3" with club "0105" records "0105" for row 3. Several pitches of one
    // club get the same number. The list itself stays unchanged, so it has to be built again to
    // show the result.
    for (const QStringList& r : listed)
        if (r[0].isEmpty() && !r[4].isEmpty()) {
            src.correct(kPlatz, r[2].toInt(), r[4]);
            ++n;
        }
    return n;
}

Listing listAddresses(const TakeoverSource& src)
{
    Listing l;
    if (!src.hasTable(kAdressen))
        return l;
    const ParadoxTable* t = src.tableWith(kAdressen, {"AdrName", "AdrVorname", "AdrOrt", "AdrVerein"}, &l.error);
    if (!t)
        return l;
    TargetTable localClubs(masterDb(), "Vereine", {"VNr"});
    for (int r = 0; r < t->rowCount(); ++r) {
        const QStringList club = clubOf(src, t->value(r, QStringLiteral("AdrVerein")));
        QString association, district;
        // Association and district come from the local club with the same number; they stay empty
        // when the source club has no number or is not known here.
        const qint64 local = club[0].isEmpty() ? -1 : localClubs.find({club[0]});
        if (local >= 0) {
            association = localClubs.value(local, QStringLiteral("VVerband")).toString();
            district = localClubs.value(local, QStringLiteral("VKreis")).toString();
        }
        l.rows.append({t->text(r, QStringLiteral("AdrName")), t->text(r, QStringLiteral("AdrVorname")), t->text(r, QStringLiteral("AdrOrt")),
                       QString::number(t->position(r)), club[0], club[1], t->text(r, QStringLiteral("AdrVerein")), association, district});
    }
    sortRows(l.rows, {0, 1});
    return l;
}

Listing listCatalogue(const TakeoverSource& src)
{
    Listing l;
    const ParadoxTable* t = src.tableWith(kKatalog, {"Nummer", "Text1"}, &l.error);
    if (!t)
        return l;
    for (int r = 0; r < t->rowCount(); ++r)
        l.rows.append({t->text(r, QStringLiteral("Nummer")), t->text(r, QStringLiteral("Text1"))});
    sortRows(l.rows, {0});
    return l;
}

Listing listKickOffs(const TakeoverSource& src)
{
    Listing l;
    const ParadoxTable* t = src.tableWith(kAnstoss, {"Bezeichnung", "TagVon1"}, &l.error);
    if (!t)
        return l;
    // A NULL TagVon1 converts to 0, so it is left out like a zero. replaceKickOffs still copies
    // such rows.
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->value(r, QStringLiteral("TagVon1")).toInt() > 0)
            l.rows.append({t->text(r, QStringLiteral("Bezeichnung"))});
    sortRows(l.rows, {0});
    return l;
}

bool localCatalogueHasRows()
{
    return db::scalar(masterDb(), QStringLiteral("SELECT 1 FROM \"Katalog\" LIMIT 1")).isValid();
}

bool localKickOffsHaveRows()
{
    // Uses the same limit as listKickOffs, so rows with TagVon1 at 0 or NULL do not count as
    // content.
    return db::scalar(masterDb(), QStringLiteral("SELECT 1 FROM \"Anstoss\" WHERE \"TagVon1\" > 0 LIMIT 1")).isValid();
}

TakeoverOutcome takeOverPitches(const TakeoverSource& src, const QList<MarkedPitch>& rows)
{
    TakeoverOutcome out;
    out.error = lockRefusal(MasterDataLockBit::Plaetze);
    if (!out.error.isEmpty())
        return out;
    const ParadoxTable* t = src.tableWith(kPlatz, kPitchFields, &out.error);
    if (!t)
        return out;
    for (const MarkedPitch& m : rows)
        if (m.number.size() > kPitchNumberWidth)
            return {0, numberTooLongMessage(m.number, kPitchNumberWidth)};
    // Holds source positions, not numbers: the marked row with that position goes to left and is
    // not written.
    const QSet<int> repeats = laterRepeats(rows, t->rowCount());
    QStringList left;
    TakeoverOutcome done = runTakeover([&](const QSqlDatabase& d, TakeoverOutcome& run) -> QString {
        TargetTable target(d, "Platz", {"PlNummer"}, &run.account);
        for (const MarkedPitch& m : rows) {
            if (m.number.isEmpty() || m.position < 0 || m.position >= t->rowCount())
                continue;
            if (repeats.contains(m.position)) {
                left << duplicateLine(m.number, m.name, m.clubNumber, kPitchNumberWidth);
                continue;
            }
            QVariantMap v;
            for (const QString& f : kPitchFields)
                v.insert(f, t->value(m.position, f));
            v.insert(QStringLiteral("PlNummer"), m.number);
            v.insert(QStringLiteral("PlBezeichnung"), m.name);
            v.insert(QStringLiteral("PlVerein"), m.clubNumber);
            target.store(target.find({m.number}), v);
            ++run.posted;
        }
        return {};
    });
    if (done.error.isEmpty())
        done.left = left;
    return done;
}

TakeoverOutcome takeOverAddresses(const TakeoverSource& src, const QList<MarkedAddress>& rows)
{
    TakeoverOutcome out;
    out.error = lockRefusal(MasterDataLockBit::Adressen);
    if (!out.error.isEmpty())
        return out;
    const ParadoxTable* t = src.tableWith(kAdressen, kAddressFields, &out.error);
    if (!t)
        return out;
    return runTakeover([&](const QSqlDatabase& d, TakeoverOutcome& run) -> QString {
        // A person is matched by name and first name, and a row without a name is passed over. The
        // first name may be empty and is then part of the lookup as such.
        TargetTable target(d, "Adressen", {"AdrName", "AdrVorname"}, &run.account);
        for (const MarkedAddress& m : rows) {
            if (m.name.isEmpty() || m.position < 0 || m.position >= t->rowCount())
                continue;
            QVariantMap v;
            for (const QString& f : kAddressFields)
                v.insert(f, t->value(m.position, f));
            v.insert(QStringLiteral("AdrVerein"), m.clubNumber);
            v.insert(QStringLiteral("AdrKreis"), m.district);
            v.insert(QStringLiteral("AdrVerband"), m.association);
            target.store(target.find({m.name, m.firstName}), v);
            ++run.posted;
        }
        return {};
    });
}

TakeoverOutcome replaceCatalogue(const TakeoverSource& src)
{
    TakeoverOutcome out;
    const ParadoxTable* t = src.tableWith(kKatalog, {"LfdNr", "Nummer"}, &out.error);
    if (!t)
        return out;
    const QStringList sections = PredecessorSectionNames(src.programFolder());
    return runTakeover([&](const QSqlDatabase& d, TakeoverOutcome& run) -> QString {
        const QString error = replaceRows(d, "Katalog", *t, run);
        if (!error.isEmpty())
            return error;
        // Catalogue and sections are exchanged in the same run, so they stay in step. These rows
        // do not count in run.posted.
        db::exec(d, QStringLiteral("DELETE FROM \"Rubrik\""));
        const QString sql = QStringLiteral("INSERT INTO \"Rubrik\" (\"Nr\", \"Rubrik\") VALUES (?, ?)");
        db::exec(d, sql, {0, QStringLiteral("keine")});
        // Writes numbers 1 to 10 whatever the list holds: value() gives an empty string past its
        // end, which becomes NULL. With three names, 1 to 3 carry them and 4 to 10 are NULL. Names
        // are cut to 50 characters.
        for (int n = 1; n <= 10; ++n)
            db::exec(d, sql, {n, sections.value(n - 1).isEmpty() ? QVariant() : QVariant(sections.value(n - 1).left(50))});
        return {};
    });
}

TakeoverOutcome replaceKickOffs(const TakeoverSource& src)
{
    TakeoverOutcome out;
    const ParadoxTable* t = src.tableWith(kAnstoss, {"Bezeichnung", "TagVon1"}, &out.error);
    if (!t)
        return out;
    // Copies the whole source table; a local kick-off row that the source lacks is gone
    // afterwards.
    return runTakeover([&](const QSqlDatabase& d, TakeoverOutcome& run) -> QString { return replaceRows(d, "Anstoss", *t, run); });
}

} // namespace vnx::takeover
