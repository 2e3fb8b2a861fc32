/*
 * Lists districts, clubs and club addresses from an older installation's Paradox tables and copies
 * the marked ones into the local master data. A listing row carries the record's position in its
 * source table, and the takeover reads the full record again at that position, so both steps need
 * the same source. Number and name come from the marked row and overwrite what the source holds. A
 * takeover asks for the lock, checks the source fields and the number widths, and only then enters
 * runTakeover, so a refusal before that point has written nothing.
 */
#include "exchange/takeover/TakeoverClubs.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "platform/db/Database.h"

#include <algorithm>

namespace vnx::takeover {

namespace {

const QString kKreise = QStringLiteral("Kreise.DB");
const QString kVereine = QStringLiteral("Vereine.DB");
const QString kVereine2 = QStringLiteral("Vereine2.DB");

const QStringList kDistrictFields = {"Nummer", "Name", "Strasse", "PLZ", "Ort", "Telefon", "Telefax", "EMail", "Internet"};
const QStringList kClubFields = {"VNr",     "VereinName", "Trikot1",  "VAnrede",   "VName",     "VVorname", "VStrasse",
                                 "VOrt",    "VPLZ",       "VTelClub", "VTelPriv",  "VTelGesch", "VTelMobil", "VTelFax",
                                 "VEMail",  "VKreis"};
const QStringList kChairmanFields = {"PAnrede",   "PName",   "PVorname",  "PStrasse", "POrt",      "PPLZ",         "PTelPriv",
                                     "PTelGesch", "PTelMobil", "PTelFax", "PEMail",   "PFunktion", "PFunktionSeit"};
const QStringList kAddressFields = {"VNr",     "Anrede",   "Name",   "Vorname", "Strasse",  "PLZ",     "Ort",
                                    "TelPriv", "TelGesch", "TelMobil", "TelFax", "EMail",   "Funktion", "FunktionSeit"};

} // namespace

QString numberTooLongMessage(const QString& number, int width)
{
    return QStringLiteral("Die Nummer \"%1\" ist länger als %2 Zeichen und kann nicht unverändert übernommen werden.\n"
                          "Korrigieren Sie die Nummer und speichern Sie die Änderungen.")
        .arg(number)
        .arg(width);
}

QList<QStringList> localAssociations(bool withNumberOnly)
{
    // An empty list can mean that the table does not exist or that nothing matched. The comparison
    // with '' also drops rows whose VerbandNr is NULL, because SQL does not treat that comparison
    // as true.
    QList<QStringList> out;
    const QSqlDatabase d = masterDb();
    if (!db::tableExists(d, QStringLiteral("Verband")))
        return out;
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT \"VerbandNr\", \"VERBAND\" FROM \"Verband\"%1")
                                  .arg(withNumberOnly ? QStringLiteral(" WHERE \"VerbandNr\" <> ''") : QString()));
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    sortRows(out, {1});
    return out;
}

Listing listDistricts(const TakeoverSource& src, bool takeable)
{
    Listing l;
    // A table that is absent gives an empty listing without a message; one that is present but
    // lacks a needed field gives l.error.
    if (!src.hasTable(kKreise))
        return l;
    const ParadoxTable* t = src.tableWith(kKreise, {"Nummer", "Name"}, &l.error);
    if (!t)
        return l;
    for (int r = 0; r < t->rowCount(); ++r) {
        const QString number = src.number(kKreise, r, QStringLiteral("Nummer"));
        // Keeps the rows that fit the asked list: with takeable true an empty number is skipped,
        // with takeable false a number such as "12" is skipped.
        if (number.isEmpty() == takeable)
            continue;
        l.rows.append({number, t->text(r, QStringLiteral("Name")), QString::number(t->position(r))});
    }
    sortRows(l.rows, {1});
    return l;
}

Listing listClubs(const TakeoverSource& src, bool takeable)
{
    Listing l;
    if (!src.hasTable(kVereine))
        return l;
    const ParadoxTable* t = src.tableWith(kVereine, {"VNr", "VereinName"}, &l.error);
    if (!t)
        return l;
    for (int r = 0; r < t->rowCount(); ++r) {
        // A club whose name is NULL appears in neither list, whatever its number; value() is used
        // here because text() would turn NULL into "" and hide the difference.
        const QVariant name = t->value(r, QStringLiteral("VereinName"));
        if (!name.isValid() || name.toString() == QLatin1String("keine Zuordnung"))
            continue;
        const QString number = src.number(kVereine, r, QStringLiteral("VNr"));
        if (number.isEmpty() == takeable)
            continue;
        l.rows.append({number, name.toString(), QString::number(t->position(r))});
    }
    sortRows(l.rows, {1});
    if (takeable)
        l.duplicates = duplicatePairs(l.rows, 0, 2, [](const QStringList& r) { return duplicateLine(r[0], r[1], QString()); });
    return l;
}

Listing listClubAddresses(const TakeoverSource& src)
{
    Listing l;
    if (!src.hasTable(kVereine2))
        return l;
    const ParadoxTable* t = src.tableWith(kVereine2, {"VNr", "Name", "Vorname"}, &l.error);
    if (!t)
        return l;
    QString clubError;
    // The club table may be absent, but when present it must hold the field its layout is
    // referenced by: VNr in the number layout, VLfdNr otherwise. Stopping here keeps a faulty club
    // table from showing up as addresses without a club.
    if (src.hasTable(kVereine) && !src.tableWith(kVereine, {"VNr", "VereinName", src.clubNumberLayout() ? "VNr" : "VLfdNr"}, &clubError)) {
        l.error = clubError;
        return l;
    }
    const ParadoxTable* clubs = src.table(kVereine);
    for (int r = 0; r < t->rowCount(); ++r) {
        const QString name = t->text(r, QStringLiteral("Name"));
        const QString first = t->text(r, QStringLiteral("Vorname"));
        QString clubNumber, clubName;
        const int c = src.clubRow(t->value(r, QStringLiteral("VNr")));
        if (c >= 0) {
            clubNumber = src.number(kVereine, c, QStringLiteral("VNr"));
            clubName = clubs->text(c, QStringLiteral("VereinName"));
        }
        l.rows.append({clubNumber, name + QLatin1Char(' ') + first, t->text(r, QStringLiteral("VNr")),
                       QString::number(t->position(r)), clubName, name, first});
    }
    sortRows(l.rows, {5, 6});
    return l;
}

TakeoverOutcome takeOverDistricts(const TakeoverSource& src, const QList<MarkedDistrict>& rows)
{
    TakeoverOutcome out;
    out.error = lockRefusal(MasterDataLockBit::Kreise);
    if (!out.error.isEmpty())
        return out;
    const ParadoxTable* t = src.tableWith(kKreise, kDistrictFields, &out.error);
    if (!t)
        return out;
    // Checked over the whole list before anything is written: one number of seven characters
    // against a width of six refuses the entire takeover with nothing posted.
    for (const MarkedDistrict& m : rows)
        if (m.number.size() > kDistrictNumberWidth)
            return {0, numberTooLongMessage(m.number, kDistrictNumberWidth)};
    return runTakeover([&](const QSqlDatabase& d, TakeoverOutcome& run) -> QString {
        TargetTable target(d, "Kreise", {"Nummer"}, &run.account);
        for (const MarkedDistrict& m : rows) {
            // Valid positions run from 0 to rowCount() - 1, so the default of -1 is passed over
            // too. Skipped rows do not count as posted.
            if (m.number.isEmpty() || m.position < 0 || m.position >= t->rowCount())
                continue;
            QVariantMap v;
            for (const QString& f : kDistrictFields)
                v.insert(f, t->value(m.position, f));
            // These must follow the loop, since insert replaces the source's value under the same
            // key. An empty association is written as well.
            v.insert(QStringLiteral("Nummer"), m.number);
            v.insert(QStringLiteral("Name"), m.name);
            v.insert(QStringLiteral("Verband"), m.association);
            target.store(target.find({m.number}), v);
            ++run.posted;
        }
        return {};
    });
}

TakeoverOutcome takeOverClubs(const TakeoverSource& src, const QList<MarkedClub>& rows)
{
    TakeoverOutcome out;
    out.error = lockRefusal(MasterDataLockBit::Vereine);
    if (!out.error.isEmpty())
        return out;
    const bool byNumber = src.clubNumberLayout();
    // The chairman's block belongs to the standard layout, the sort key to the other one.
    const QStringList need = kClubFields + (byNumber ? QStringList{QStringLiteral("Sortier")} : kChairmanFields);
    const ParadoxTable* t = src.tableWith(kVereine, need, &out.error);
    if (!t)
        return out;
    // The source's districts by running number (standard layout).
    QHash<int, int> districtRows;
    if (!byNumber && src.hasTable(kKreise)) {
        const ParadoxTable* k = src.tableWith(kKreise, {"KrLfdNr", "Nummer"}, &out.error);
        if (!k)
            return out;
        for (int r = 0; r < k->rowCount(); ++r) {
            // NULL has to be sorted out first because toInt would make it 0. Where a running
            // number repeats, the first row keeps it.
            const QVariant id = k->value(r, QStringLiteral("KrLfdNr"));
            if (id.isValid() && !districtRows.contains(id.toInt()))
                districtRows.insert(id.toInt(), r);
        }
    }
    for (const MarkedClub& m : rows)
        if (m.number.size() > kClubNumberWidth)
            return {0, numberTooLongMessage(m.number, kClubNumberWidth)};
    const bool hasClubPhone = t->hasField(QStringLiteral("VTelClubheim"));
    const bool hasInternet = t->hasField(QStringLiteral("VInternet"));
    const QSet<int> repeats = laterRepeats(rows, t->rowCount());
    // Filled inside the takeover but handed on only after it succeeded, so a failed run does not
    // report rows as left out.
    QStringList left;
    TakeoverOutcome done = runTakeover([&](const QSqlDatabase& d, TakeoverOutcome& run) -> QString {
        TargetTable target(d, "Vereine", {"VNr"}, &run.account);
        TargetTable districts(d, "Kreise", {"Nummer"});
        for (const MarkedClub& m : rows) {
            if (m.number.isEmpty() || m.position < 0 || m.position >= t->rowCount())
                continue;
            const int r = m.position;
            if (repeats.contains(r)) {
                left << duplicateLine(m.number, m.name, QString());
                continue;
            }
            // Looked up before the values are gathered, because the district fallback below reads
            // from the existing local row.
            const qint64 id = target.find({m.number});
            QVariantMap v;
            for (const QString& f : kClubFields)
                v.insert(f, t->value(r, f));
            if (!byNumber)
                for (const QString& f : kChairmanFields)
                    v.insert(f, t->value(r, f));
            v.insert(QStringLiteral("VNr"), m.number);
            v.insert(QStringLiteral("VereinName"), m.name);
            QString district;
            if (byNumber) {
                district = t->text(r, QStringLiteral("VKreis"));
            } else {
                // In this layout VKreis holds the district's running number, which must not reach
                // the local column. Example: VKreis 7 leads to the district with KrLfdNr 7, and if
                // its Nummer is "12", then "12" is stored. NULL or text that is no number gives k
                // = -1.
                v.remove(QStringLiteral("VKreis"));
                const QVariant ref = t->value(r, QStringLiteral("VKreis"));
                bool ok = false;
                const int lfd = ref.toString().trimmed().toInt(&ok);
                const int k = ok ? districtRows.value(lfd, -1) : -1;
                if (k >= 0) {
                    district = src.number(kKreise, k, QStringLiteral("Nummer"));
                    v.insert(QStringLiteral("VKreis"), district);
                } else if (id >= 0) {
                    // With no match in the source v carries no VKreis, and the district already
                    // stored for the club decides the association below.
                    district = target.value(id, QStringLiteral("VKreis")).toString();
                }
            }
            // The association comes from the local district, not from the source. A club without a
            // district, or with one unknown here, gets an empty association.
            const qint64 local = district.isEmpty() ? -1 : districts.find({district});
            v.insert(QStringLiteral("VVerband"), local >= 0 ? districts.value(local, QStringLiteral("Verband")) : QVariant(QString()));
            v.insert(QStringLiteral("Sortier"), byNumber ? t->value(r, QStringLiteral("Sortier")) : QVariant(QString()));
            // Without the source field the key stays out of v, whereas Homepage below is set to
            // empty in that case.
            if (hasClubPhone)
                v.insert(QStringLiteral("VTelClubHeim"), t->value(r, QStringLiteral("VTelClubheim")));
            v.insert(QStringLiteral("Homepage"), hasInternet ? t->value(r, QStringLiteral("VInternet")) : QVariant(QString()));
            v.insert(QStringLiteral("Aktiv"), true);
            v.insert(QStringLiteral("SpielGem"), false);
            target.store(id, v);
            ++run.posted;
        }
        return {};
    });
    if (done.error.isEmpty())
        done.left = left;
    return done;
}

TakeoverOutcome takeOverClubAddresses(const TakeoverSource& src, const QList<MarkedClubAddress>& rows)
{
    TakeoverOutcome out;
    out.error = lockRefusal(MasterDataLockBit::Vereinsadressen);
    if (!out.error.isEmpty())
        return out;
    const ParadoxTable* t = src.tableWith(kVereine2, kAddressFields, &out.error);
    if (!t)
        return out;
    for (const MarkedClubAddress& m : rows)
        if (m.clubNumber.size() > kClubNumberWidth)
            return {0, numberTooLongMessage(m.clubNumber, kClubNumberWidth)};
    return runTakeover([&](const QSqlDatabase& d, TakeoverOutcome& run) -> QString {
        // The club number is not part of the key: an address found under the same name and first
        // name gets the number of the marked row.
        TargetTable target(d, "Vereine2", {"Name", "Vorname"}, &run.account);
        for (const MarkedClubAddress& m : rows) {
            if (m.clubNumber.isEmpty() || m.position < 0 || m.position >= t->rowCount())
                continue;
            QVariantMap v;
            for (const QString& f : kAddressFields)
                v.insert(f, t->value(m.position, f));
            // The source's VNr is a reference that may be a running number, so the resolved club
            // number replaces it.
            v.insert(QStringLiteral("VNr"), m.clubNumber);
            target.store(target.find({m.name, m.firstName}), v);
            ++run.posted;
        }
        return {};
    });
}

} // namespace vnx::takeover
