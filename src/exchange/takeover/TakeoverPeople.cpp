/*
 * Reads players and referees out of an older installation's tables and writes the marked ones into
 * this installation's own. The two list functions give display rows that carry the record
 * position. The takeover functions use the position of each marked row to reread the source
 * record, while the number to store comes from the marked row itself. Both refuse before any
 * writing when the lock, the source's fields or a number's length forbids it, then store row by
 * row inside runTakeover. Later repeats of a number are not stored but reported in left.
 */
#include "exchange/takeover/TakeoverPeople.h"

#include "platform/db/Values.h"

#include <QSet>
#include <algorithm>

namespace vnx::takeover {

namespace {

const QString kSpieler = QStringLiteral("Spieler.DB");
const QString kSchiri = QStringLiteral("Schiri.DB");
const QString kVereine = QStringLiteral("Vereine.DB");

// Copied into target fields of the same name. takeOverReferees also demands them through
// tableWith, so one missing column refuses the whole takeover.
const QStringList kRefereeFields = {"SRNummer", "SRAnrede",   "SRName",     "SRVorname", "SRStrasse", "SRPLZ",
                                    "SROrt",    "SRTelefon1", "SRTelefon2", "SRTelefax", "SRTelMobil", "SREMail"};
// References to the source's clubs, kept apart from kRefereeFields because each has to be turned
// into a club number through clubRow before it can be stored.
const QStringList kRefereeClubs = {"SRVerein", "SRVerein1", "SRVerein2", "SRVerein3", "SRVerein4", "SRVerein5"};

// Builds ten names, from SRVerein1Von and SRVerein1Bis up to SRVerein5Von and SRVerein5Bis. The
// plain SRVerein gets no period here.
QStringList refereePeriods()
{
    QStringList f;
    for (int n = 1; n <= 5; ++n)
        f << QStringLiteral("SRVerein%1Von").arg(n) << QStringLiteral("SRVerein%1Bis").arg(n);
    return f;
}

// A date of the source, or the zero date when it has none.
QVariant dateOrZero(const QVariant& v)
{
    // The conversion to a date is only a test: a usable value is passed on as it came.
    return v.isValid() && v.toDate().isValid() ? v : QVariant(db::zeroDate());
}

// The player's name as the listing shows it.
QString playerName(const ParadoxTable& t, int r, bool byNumber)
{
    // byNumber has to match the source's clubNumberLayout, since the two layouts keep the name in
    // different fields.
    return byNumber ? t.text(r, QStringLiteral("Spielername"))
                    : t.text(r, QStringLiteral("Name")) + QLatin1Char(' ') + t.text(r, QStringLiteral("Vorname"));
}

} // namespace

// Cuts at the first blank only, so further blanks stay in the first name: "Berg Anna Lena" gives
// "Berg" and "Anna Lena". "Berg" and "Berg " return false and leave both outputs untouched.
bool splitPlayerName(const QString& full, QString* name, QString* firstName)
{
    const int blank = full.indexOf(QLatin1Char(' '));
    if (blank < 0 || blank == full.size() - 1)
        return false;
    *name = full.left(blank);
    *firstName = full.mid(blank + 1);
    return true;
}

PlayerListing listPlayers(const TakeoverSource& src, bool takeable)
{
    PlayerListing l;
    if (!src.hasTable(kSpieler))
        return l;
    const bool byNumber = src.clubNumberLayout();
    const QStringList names = byNumber ? QStringList{"Spielername"} : QStringList{"Name", "Vorname"};
    const ParadoxTable* t = src.tableWith(kSpieler, QStringList{"Passnummer", "Verein"} + names, &l.error);
    if (!t)
        return l;
    // The third field is the column clubRow looks references up in, which depends on the layout.
    const ParadoxTable* clubs = src.tableWith(kVereine, {"VNr", "VereinName", byNumber ? "VNr" : "VLfdNr"}, &l.error);
    if (!clubs)
        return l;
    QSet<QString> seen; // the listing is distinct over its columns
    for (int r = 0; r < t->rowCount(); ++r) {
        const QString pass = src.number(kSpieler, r, QStringLiteral("Passnummer"));
        // Drops an empty number when takeable is true and a filled one when it is false. number()
        // puts a correction before the table's text, so a corrected player changes lists.
        if (pass.isEmpty() == takeable)
            continue;
        const int c = src.clubRow(t->value(r, QStringLiteral("Verein")));
        if (c < 0)
            continue;
        QStringList row{pass, playerName(*t, r, byNumber), QString::number(t->position(r)), src.number(kVereine, c, QStringLiteral("VNr")),
                        clubs->text(c, QStringLiteral("VereinName"))};
        if (byNumber) {
            // The position (row[2]) stays out of the key because it would keep otherwise equal
            // rows apart. The separator keeps fields from running together, as "12" and "3" would
            // with "1" and "23". Of equal rows the first one read stays, with its position.
            const QString key = QStringList{row[0], row[1], row[3], row[4]}.join(QChar(0x1F));
            if (seen.contains(key))
                continue;
            seen.insert(key);
        }
        l.rows.append(row);
    }
    sortRows(l.rows, {1});
    // Runs after the sorting, so the duplicates are looked for in the order the list shows. Column
    // 0 is the pass number, column 2 the position.
    if (takeable)
        l.duplicates = duplicatePairs(l.rows, 0, 2, [](const QStringList& r) { return duplicateLine(r[0], r[1], r[4]); });
    return l;
}

Listing listReferees(const TakeoverSource& src, bool takeable)
{
    Listing l;
    if (!src.hasTable(kSchiri))
        return l;
    const ParadoxTable* t = src.tableWith(kSchiri, {"SRNummer", "SRName", "SRVorname"}, &l.error);
    if (!t)
        return l;
    QList<QStringList> rows;
    for (int r = 0; r < t->rowCount(); ++r) {
        const QString name = t->text(r, QStringLiteral("SRName"));
        if (name.isEmpty())
            continue;
        const QString number = src.number(kSchiri, r, QStringLiteral("SRNummer"));
        if (number.isEmpty() == takeable)
            continue;
        // Hidden sort keys after the grid's columns.
        rows.append({number, name + QLatin1Char(' ') + t->text(r, QStringLiteral("SRVorname")), QString::number(t->position(r)),
                     name, t->text(r, QStringLiteral("SRVorname"))});
    }
    // Name and first name are compared apart: "Li", "Zoe" comes before "Li An", "Bo", although the
    // joined "Li An Bo" would sort before "Li Zoe".
    sortRows(rows, {3, 4});
    for (QStringList& r : rows)
        l.rows.append(r.mid(0, 3));
    if (takeable)
        l.duplicates = duplicatePairs(l.rows, 0, 2, [](const QStringList& r) { return duplicateLine(r[0], r[1], QString(), kRefereeNumberWidth); });
    return l;
}

TakeoverOutcome takeOverPlayers(const TakeoverSource& src, const QList<MarkedPlayer>& rows, bool onlyWithClub,
                                const std::function<void(int)>& progress)
{
    TakeoverOutcome out;
    out.error = lockRefusal(MasterDataLockBit::Spieler);
    if (!out.error.isEmpty())
        return out;
    const bool byNumber = src.clubNumberLayout();
    // Verein is not demanded, because the club number comes from the marked row.
    QStringList need{"Passnummer", "GebDat", "SpielBerPflicht", "SpielBerFreund", "Aktiv"};
    need << (byNumber ? QStringList{"Spielername", "Geschlecht"} : QStringList{"Name", "Vorname"});
    const ParadoxTable* t = src.tableWith(kSpieler, need, &out.error);
    if (!t)
        return out;
    // Looks at all marked rows before the transaction starts, even those that would be passed
    // over: a single number of 13 characters refuses the run with nothing stored.
    for (const MarkedPlayer& m : rows)
        if (m.pass.size() > kPassNumberWidth)
            return {0, numberTooLongMessage(m.pass, kPassNumberWidth)};
    // Used by both loops below, so the search for repeats and the storing rest on the same choice
    // of rows. The range test keeps the later reads by m.position inside the table.
    const auto taken = [&](const MarkedPlayer& m) {
        return !m.pass.isEmpty() && !(onlyWithClub && m.clubNumber.isEmpty()) && m.position >= 0 && m.position < t->rowCount();
    };
    QList<QPair<QString, int>> numbers;
    for (const MarkedPlayer& m : rows)
        if (taken(m))
            numbers.append({m.pass, m.position});
    // Only taken rows take part. With onlyWithClub, pass 100 without a club followed by pass 100
    // with club 7 is no repeat, and the second row is stored.
    const QSet<int> repeats = laterRepeats(numbers);
    QStringList left;
    TakeoverOutcome done = runTakeover([&](const QSqlDatabase& d, TakeoverOutcome& run) -> QString {
        TargetTable target(d, "Spieler", {"Passnummer"}, &run.account);
        const QVariant noDate(db::zeroDate());
        int i = 0;
        for (const MarkedPlayer& m : rows) {
            // Called before the row is tested, so rows passed over count too: three marked rows
            // report 0, 1 and 2.
            if (progress)
                progress(i++);
            if (!taken(m))
                continue;
            if (repeats.contains(m.position)) {
                left << duplicateLine(m.pass, playerName(*t, m.position, byNumber), m.clubNumber);
                continue;
            }
            const int r = m.position;
            QVariantMap v;
            v.insert(QStringLiteral("Passnummer"), m.pass);
            // A player without a club is stored with "0", not with an empty text.
            v.insert(QStringLiteral("Verein"), m.clubNumber.isEmpty() ? QStringLiteral("0") : m.clubNumber);
            if (byNumber) {
                QString name, first;
                // When the name cannot be split, Name, Vorname and Geschlecht are all left out of
                // the map.
                if (splitPlayerName(t->text(r, QStringLiteral("Spielername")), &name, &first)) {
                    v.insert(QStringLiteral("Name"), name);
                    v.insert(QStringLiteral("Vorname"), first);
                    v.insert(QStringLiteral("Geschlecht"), t->value(r, QStringLiteral("Geschlecht")));
                }
            } else {
                v.insert(QStringLiteral("Name"), t->value(r, QStringLiteral("Name")));
                v.insert(QStringLiteral("Vorname"), t->value(r, QStringLiteral("Vorname")));
            }
            for (const char* f : {"GebDat", "SpielBerPflicht", "SpielBerFreund"})
                v.insert(QString::fromLatin1(f), dateOrZero(t->value(r, QString::fromLatin1(f))));
            v.insert(QStringLiteral("Aktiv"), t->value(r, QStringLiteral("Aktiv")).toBool());
            // The contact fields and the four dates after them are not read from the source; they
            // go into the map as empty texts and zero dates.
            for (const char* f : {"Strasse", "PLZ", "Ort", "Telefon1", "Telefon2", "TelMobil", "Telefax", "EMail"})
                v.insert(QString::fromLatin1(f), QString());
            for (const char* f : {"SpBerEnde", "SpielBerSenioren", "AusstellDatum", "VorlageDatum"})
                v.insert(QString::fromLatin1(f), noDate);
            v.insert(QStringLiteral("PassOK"), true);
            target.store(target.find({m.pass}), v);
            ++run.posted;
        }
        return {};
    });
    // left was filled while the transaction was still running, so it is handed on only when the
    // run ended without an error.
    if (done.error.isEmpty())
        done.left = left;
    return done;
}

TakeoverOutcome takeOverReferees(const TakeoverSource& src, const QList<MarkedReferee>& rows)
{
    TakeoverOutcome out;
    out.error = lockRefusal(MasterDataLockBit::Schiedsrichter);
    if (!out.error.isEmpty())
        return out;
    const ParadoxTable* t = src.tableWith(kSchiri, kRefereeFields + kRefereeClubs + refereePeriods(), &out.error);
    if (!t)
        return out;
    // Fetched without asking for an error: when Vereine.DB is absent or damaged the referees are
    // still taken over, only without club references resolved.
    const ParadoxTable* clubs = src.table(kVereine);
    for (const MarkedReferee& m : rows)
        if (m.number.size() > kRefereeNumberWidth)
            return {0, numberTooLongMessage(m.number, kRefereeNumberWidth)};
    const QSet<int> repeats = laterRepeats(rows, t->rowCount());
    QStringList left;
    TakeoverOutcome done = runTakeover([&](const QSqlDatabase& d, TakeoverOutcome& run) -> QString {
        TargetTable target(d, "Schiri", {"SRNummer"}, &run.account);
        TargetTable localClubs(d, "Vereine", {"VNr"});
        for (const MarkedReferee& m : rows) {
            if (m.number.isEmpty() || m.position < 0 || m.position >= t->rowCount())
                continue;
            const int r = m.position;
            if (repeats.contains(r)) {
                left << duplicateLine(m.number, t->text(r, QStringLiteral("SRName")) + QLatin1Char(' ') + t->text(r, QStringLiteral("SRVorname")),
                                      QString(), kRefereeNumberWidth);
                continue;
            }
            // Looked up before the map is built, because the club choice below may need the
            // SRVerein of the row already stored.
            const qint64 id = target.find({m.number});
            QVariantMap v;
            for (const QString& f : kRefereeFields)
                v.insert(f, t->value(r, f));
            // The row is stored under the number it was found by, as an edited number shows it.
            v.insert(QStringLiteral("SRNummer"), m.number);
            // Association and district start empty and are filled only when the club is found in
            // this installation, so an unknown club leaves both empty.
            v.insert(QStringLiteral("SRVerband"), QString());
            v.insert(QStringLiteral("SRKreis"), QString());
            for (const QString& f : kRefereeClubs) {
                // A reference that leads to no club puts no entry in the map, and the choice of
                // club below tests for exactly that. A resolved one gives the club's number, with
                // a correction taking precedence.
                const int c = clubs ? src.clubRow(t->value(r, f)) : -1;
                if (c >= 0)
                    v.insert(f, src.number(kVereine, c, QStringLiteral("VNr")));
            }
            // The source's SRVerein decides first, then that of the stored row; a new referee
            // without either has no club. An entry that is present but empty still counts as the
            // source's answer and does not fall back to the stored row.
            const QString club = v.contains(QStringLiteral("SRVerein")) ? v.value(QStringLiteral("SRVerein")).toString()
                                 : id >= 0                             ? target.value(id, QStringLiteral("SRVerein")).toString()
                                                                       : QString();
            // Searched by club number in this installation's Vereine, since association and
            // district are taken from here and not from the source.
            const qint64 local = club.isEmpty() ? -1 : localClubs.find({club});
            if (local >= 0) {
                v.insert(QStringLiteral("SRVerband"), localClubs.value(local, QStringLiteral("VVerband")));
                v.insert(QStringLiteral("SRKreis"), localClubs.value(local, QStringLiteral("VKreis")));
            }
            for (const QString& f : refereePeriods())
                v.insert(f, t->text(r, f));
            // The values from here on are fixed for each referee stored and are not read from the
            // source.
            v.insert(QStringLiteral("SRGebDat"), QVariant(db::zeroDate()));
            v.insert(QStringLiteral("SREhrung"), 0);
            v.insert(QStringLiteral("SRAktiv"), true);
            v.insert(QStringLiteral("SRSchiriSeit"), QVariant(db::zeroDate()));
            v.insert(QStringLiteral("SRStufe"), 0);
            target.store(id, v);
            ++run.posted;
        }
        return {};
    });
    if (done.error.isEmpty())
        done.left = left;
    return done;
}

} // namespace vnx::takeover
