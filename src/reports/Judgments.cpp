/*
 * Reads, stores, lists and prints the judgments and fines that share the table Urteile, told apart
 * by its Urteil column, along with the catalogue of fines and its section names. The editor
 * functions work by record number (UNummer), which also ties the served matches in Sperren to a
 * judgment, so deleting and renumbering touch both tables. Catalogue, sections and club master
 * data come from masterDb(), the records and plan data from divisionDb(). For the overview,
 * OverviewList() gives rows that OverviewScratch() or OverviewPrintTable() writes to a scratch
 * table named Temp. The report requests only name that table, so the matching fill has to come
 * before the print.
 */
#include "reports/Judgments.h"
#include "reports/MatchReport.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "core/Repairs.h"
#include "core/Routines.h"
#include "platform/db/Database.h"
#include "platform/db/EuroText.h"
#include "platform/db/ScratchTable.h"
#include "platform/db/TableDefs.h"
#include "platform/db/Values.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

namespace vnx::reports {

namespace {

// Ten characters per date, which is the width of the date columns in OverviewPrintTable().
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// Fines store their suspension dates as -1.0 of the old engine.
QDate fineNoDate()
{
    // One day before the zero date, so a fine's suspension dates differ from those of a judgment
    // that was saved without any.
    return db::zeroDate().addDays(-1);
}

QString playerName(const QString& name, const QString& first)
{
    // Without a first name the comma is left out too, so no entry ends in ", ".
    return first.isEmpty() ? name : name + QStringLiteral(", ") + first;
}

const db::TableDef& urteileDef()
{
    // Dereferenced without a test: a definition named Urteile has to exist before anything here
    // runs.
    return *db::findTableDef(QStringLiteral("Urteile"));
}

QString urteileColumns(const QString& alias = {})
{
    // The columns follow the order of the table definition. recordFrom() reads by position and
    // depends on it, so a query for recordFrom() must select exactly this list, starting at column
    // 0.
    QStringList cols;
    for (const db::FieldDef& f : urteileDef().fields)
        cols << (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + QLatin1Char('"') + QLatin1String(f.name) + QLatin1Char('"');
    return cols.join(QStringLiteral(", "));
}

// The record from a row of urteileColumns(), and the row's program values in field order.
UrteilRecord recordFrom(const QSqlQuery& q, QVariantList* stored = nullptr)
{
    const auto& fields = urteileDef().fields;
    QVariantList v;
    // v holds the values converted by field type. The dates below are taken from the query itself
    // through StoredDate(), so v and the query have to share the same index.
    for (int i = 0; i < int(fields.size()); ++i)
        v << db::fromDb(fields[size_t(i)], q.value(i));
    // The caller gets the values as the query delivers them, not the converted ones in v.
    // OverviewScratch() later passes them on as a whole row.
    if (stored) {
        stored->clear();
        for (int i = 0; i < int(fields.size()); ++i)
            *stored << q.value(i);
    }
    UrteilRecord r;
    // Each read moves i on by one field, so the reads must stand in the order of the definition:
    // LfdNr is 0, UDatum is 4. A field added or left out in the middle would shift everything
    // after it.
    int i = 0;
    r.lfdNr = v[i++].toLongLong();
    r.uLfdNr = v[i++].toLongLong();
    r.urteil = v[i++].toBool();
    r.uNummer = v[i++].toString();
    r.uDatum = StoredDate(q.value(i++));
    r.passnummer = v[i++].toString();
    r.vereinStamm = v[i++].toString();
    // "0" stands for no club, the same form UrteilSpeichern() writes, so callers meet only one
    // spelling of it.
    if (r.vereinStamm.isEmpty())
        r.vereinStamm = QStringLiteral("0");
    r.vereinStaff = v[i++].toInt();
    r.planId = v[i++].toInt();
    r.spielNr = v[i++].toInt();
    r.sperreVon = StoredDate(q.value(i++));
    r.sperreBis = StoredDate(q.value(i++));
    r.sperreSpiele = v[i++].toInt();
    r.kostenDM = v[i++].toDouble();
    r.kostenEuro = v[i++].toDouble();
    r.grund = v[i++].toString();
    r.gedruckt = v[i++].toBool();
    r.erledigt = v[i++].toBool();
    r.spielerName = v[i++].toString();
    r.verein = v[i++].toString();
    r.staffel = v[i++].toString();
    r.spiel = v[i++].toString();
    r.spieldatum = StoredDate(q.value(i++));
    r.katalogNr = v[i++].toInt();
    r.spieleNochGesperrt = v[i++].toInt();
    r.spielart = v[i++].toString();
    r.verein1Stamm = v[i++].toString();
    r.verein2Stamm = v[i++].toString();
    r.spielNrAnzeige = v[i++].toInt();
    r.spielzeit = v[i++].toString();
    return r;
}

QString dateOrUnknown(const QVariant& stored)
{
    const QDate d = db::dateFromDb(stored);
    return d.isValid() && d.year() > 1900 ? d.toString(kDateFormat) : QStringLiteral("???");
}

} // namespace

// ---- money

std::optional<double> ParseEuro(const QString& text)
{
    QString t = text.trimmed();
    // An empty field is a valid amount of zero; nullopt is kept for text that is no amount.
    if (t.isEmpty())
        return 0.0;
    // Either plain digits or dots before full groups of three, then an optional comma part.
    // "1.234,56" and "1234,5" pass and "1.500" means fifteen hundred, but "12.50" is refused
    // because a dot never counts as the decimal sign.
    static const QRegularExpression money(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d*)?$"));
    if (!money.match(t).hasMatch())
        return std::nullopt;
    // The grouping dots must go before the comma becomes a dot, or the two could no longer be told
    // apart: "1.234,56" turns into "1234,56" and then "1234.56".
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // The pattern allows a comma with nothing after it, so "5," arrives here as "5." and loses the
    // point.
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return db::roundMoney(v);
}

QString FormatEuro(double amount)
{
    return db::euroText(amount);
}

// ---- catalogue

std::vector<CatalogRow> KatalogLaden(bool byNumber)
{
    std::vector<CatalogRow> out;
    // The column order must match the member order of CatalogRow, which is filled by position.
    // LfdNr as second sort key keeps entries with equal numbers in a fixed order.
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT \"LfdNr\", \"Nummer\", \"Text1\", \"Rubrik\", \"Kat1Euro\", \"Kat1\" FROM \"Katalog\" ORDER BY ") +
                                           (byNumber ? QStringLiteral("\"Nummer\", \"LfdNr\"") : QStringLiteral("\"LfdNr\"")));
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(), q.value(4).toDouble(), q.value(5).toDouble()});
    return out;
}

void KatalogSpeichern(const std::vector<CatalogRow>& rows)
{
    // Adds and updates only: an entry missing from rows stays in the table, and removing one is up
    // to KatalogLoeschen(). The numbers of inserted entries are not handed back, so the caller has
    // to load the catalogue again before the next save, or its new rows would be inserted a second
    // time.
    const QSqlDatabase d = masterDb();
    const db::TableDef& def = *db::findTableDef(QStringLiteral("Katalog"));
    // Converts a value by its field definition. The field is looked up by name and dereferenced,
    // so the name must exist in Katalog.
    auto val = [&](const char* field, const QVariant& v) { return db::toDb(*def.field(QLatin1String(field)), v); };
    db::Transaction tx(d);
    for (const CatalogRow& r : rows) {
        const QVariantList values{val("Nummer", r.nummer), val("Text1", r.text), r.rubrik, val("Kat1Euro", r.euro)};
        // A new row skips the query. A row whose LfdNr has meanwhile gone from the table counts as
        // not existing and is inserted again, under a new number.
        const bool exists = r.lfdNr != kNewCatalogRow && db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM \"Katalog\" WHERE \"LfdNr\" = ?"), {r.lfdNr}).toInt() > 0;
        if (exists)
            db::exec(d, QStringLiteral("UPDATE \"Katalog\" SET \"Nummer\" = ?, \"Text1\" = ?, \"Rubrik\" = ?, \"Kat1Euro\" = ? WHERE \"LfdNr\" = ?"),
                     values + QVariantList{r.lfdNr});
        else
            db::exec(d, QStringLiteral("INSERT INTO \"Katalog\" (\"Nummer\", \"Text1\", \"Rubrik\", \"Kat1Euro\") VALUES (?, ?, ?, ?)"), values);
    }
    tx.commit();
}

bool KatalogVerwendet(qint64 lfdNr)
{
    // Judgments are saved with KatalogNr 0, so in practice it is the fines that keep an entry in
    // use. Only the current division database is searched.
    return db::scalar(divisionDb(), QStringLiteral("SELECT COUNT(*) FROM \"Urteile\" WHERE \"KatalogNr\" = ?"), {lfdNr}).toInt() > 0;
}

void KatalogLoeschen(qint64 lfdNr)
{
    // Deletes without asking whether a record still refers to the entry; the caller checks that
    // with KatalogVerwendet() first.
    db::exec(masterDb(), QStringLiteral("DELETE FROM \"Katalog\" WHERE \"LfdNr\" = ?"), {lfdNr});
}

QStringList RubrikNamen()
{
    QStringList out;
    // The first row is section 0, which RubrikenSpeichern() names "keine", so the offset skips it.
    // The limit is a literal and has to follow if kSections changes.
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT \"Rubrik\" FROM \"Rubrik\" ORDER BY \"Zaehler\" LIMIT 10 OFFSET 1"));
    while (q.next())
        out << q.value(0).toString();
    // Padded so that entry i - 1 exists for each section i, even when the table holds fewer rows.
    while (out.size() < kSections)
        out << QString();
    return out;
}

void RubrikenSpeichern(const QStringList& names)
{
    const QSqlDatabase d = masterDb();
    db::Transaction tx(d);
    std::vector<qint64> ids;
    // Rows are matched by their position in Zaehler order, not by their stored Nr: the first
    // becomes section 0, the second section 1. One row more than there are names is needed, for
    // "keine".
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT \"Zaehler\" FROM \"Rubrik\" ORDER BY \"Zaehler\" LIMIT 11"));
    while (q.next())
        ids.push_back(q.value(0).toLongLong());
    // Ends the read before the same table is written.
    q.finish();
    for (int nr = 0; nr <= kSections; ++nr) {
        // names starts with section 1, hence nr - 1. A list that is too short gives empty names,
        // and longer names are cut to 50 characters.
        const QString name = nr == 0 ? QStringLiteral("keine") : names.value(nr - 1).left(50);
        // An empty name is stored as NULL, which RubrikNamen() reads back as an empty string.
        const QVariant stored = name.isEmpty() ? QVariant() : QVariant(name);
        // With four rows present, sections 0 to 3 are updated and the rest inserted, so a short
        // table is filled up on the first save.
        if (size_t(nr) < ids.size())
            db::exec(d, QStringLiteral("UPDATE \"Rubrik\" SET \"Nr\" = ?, \"Rubrik\" = ? WHERE \"Zaehler\" = ?"), {nr, stored, ids[size_t(nr)]});
        else
            db::exec(d, QStringLiteral("INSERT INTO \"Rubrik\" (\"Nr\", \"Rubrik\") VALUES (?, ?)"), {nr, stored});
    }
    tx.commit();
}

report::ReportRequest KatalogDruck(const QStringList& sectionNames)
{
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_Katalog.RPT")), QStringLiteral("Katalog"));
    r.main.setTable(0, Global().MasterDataDir, QStringLiteral("Katalog"));
    // sectionNames has to be in the order RubrikNamen() returns, with section 1 first.
    for (int i = 1; i <= kSections; ++i)
        r.main.setFormula(QStringLiteral("Rubrik%1").arg(i), sectionNames.value(i - 1));
    // The group's heading is the formula of its section number.
    r.compute(QStringLiteral("RubrikName"), [](const report::RowValues& v) {
        const int nr = v[QStringLiteral("Katalog.Rubrik")].toInt();
        // Section 0 and numbers outside the range get an empty heading instead of asking for a
        // formula that was never set.
        return nr >= 1 && nr <= kSections ? v.formula(QStringLiteral("Rubrik%1").arg(nr)).toString() : QString();
    });
    return r;
}

// ---- record

std::optional<UrteilRecord> UrteilLesen(const QString& nummer)
{
    const QString nr = nummer.trimmed();
    if (nr.isEmpty())
        return std::nullopt;
    // Two rows are enough to see that the number is not unique.
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT %1 FROM \"Urteile\" WHERE \"UNummer\" = ? LIMIT 2").arg(urteileColumns()), {nr});
    if (!q.next())
        return std::nullopt;
    // The record must be taken before the next call of next(), which moves the query off this row.
    UrteilRecord r = recordFrom(q);
    if (q.next())
        return std::nullopt; // stored duplicates: no record is taken
    return r;
}

NumberUse NummerPruefen(const QString& nummer, bool judgment)
{
    const QString nr = nummer.trimmed();
    if (nr.isEmpty())
        return NumberUse::Free;
    // All rows with the number are looked at, because a match of the same kind outweighs one of
    // the other kind whichever comes first. A NULL in Urteil reads as false and so counts as a
    // fine.
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT \"Urteil\" FROM \"Urteile\" WHERE \"UNummer\" = ?"), {nr});
    bool other = false;
    while (q.next()) {
        if (q.value(0).toBool() == judgment)
            return NumberUse::SameKind;
        other = true;
    }
    return other ? NumberUse::OtherKind : NumberUse::Free;
}

QString OtherKindMessage(const QString& nummer, bool judgment)
{
    // The message names the kind already stored, the opposite of the one being entered: a judgment
    // that meets a fine's number reports "Ordnungsgeld".
    return QStringLiteral("Es wurde bereits ein ") + (judgment ? QStringLiteral("Ordnungsgeld") : QStringLiteral("Urteil")) +
           QStringLiteral(" mit der Nummer \"") + nummer.trimmed() + QStringLiteral("\" erfasst !");
}

int GespielteSperren(const QString& nummer)
{
    // Each row in Sperren counts as one match served under this number.
    return db::scalar(divisionDb(), QStringLiteral("SELECT COUNT(*) FROM \"Sperren\" WHERE \"UNummer\" = ?"), {nummer.trimmed()}).toInt();
}

qint64 UrteilSpeichern(const UrteilRecord& in)
{
    // The record is found by its number, not by in.lfdNr: an unused number makes a new record, a
    // used one overwrites what is there. To give a record another number, call
    // UrteilUmnummerieren(), since saving under the new one would leave the old record in place.
    // The returned value is the row's LfdNr.
    const QSqlDatabase d = divisionDb();
    const db::TableDef& def = urteileDef();
    const QString nr = in.uNummer.trimmed();
    db::Transaction tx(d);
    // Should several rows carry the number, the one with the lowest LfdNr is updated.
    QVariant existing = db::scalar(d, QStringLiteral("SELECT \"LfdNr\" FROM \"Urteile\" WHERE \"UNummer\" = ? ORDER BY \"LfdNr\" LIMIT 1"), {nr});

    QStringList names;
    QVariantList values;
    // Names and values grow together, so the column list and the bound values stay in step for
    // both the UPDATE and the INSERT below.
    auto set = [&](const char* field, const QVariant& v) {
        names << QLatin1String(field);
        values << db::toDb(*def.field(QLatin1String(field)), v);
    };
    set("Urteil", in.urteil);
    set("UNummer", nr);
    set("UDatum", in.uDatum.isValid() ? in.uDatum : db::zeroDate());
    set("Spielzeit", in.uDatum.isValid() ? SeasonOfDate(in.uDatum) : QString());
    set("PlanID", in.planId);
    set("VereinStaff", in.vereinStaff);
    set("VereinStamm", in.vereinStamm.isEmpty() ? QStringLiteral("0") : in.vereinStamm);
    set("Passnummer", in.passnummer);
    if (in.urteil) {
        const int served = GespielteSperren(nr);
        // Recomputed from Sperren on each save: 4 matches with 1 served leave 3, while 2 with 3
        // served give 0 rather than -1. A suspension counted in matches that has none left is
        // marked Erledigt even if the caller did not ask for it; one by dates alone, with 0
        // matches, keeps the caller's flag.
        const int left = std::max(0, in.sperreSpiele - served);
        set("SperreVon", in.sperreVon.isValid() ? in.sperreVon : db::zeroDate());
        set("SperreBis", in.sperreBis.isValid() ? in.sperreBis : db::zeroDate());
        set("SperreSpiele", in.sperreSpiele);
        set("KatalogNr", 0);
        set("SpieleNochGesperrt", left);
        set("Verein1Stamm", in.verein1Stamm.isEmpty() ? QStringLiteral("0") : in.verein1Stamm);
        set("Verein2Stamm", in.verein2Stamm.isEmpty() ? QStringLiteral("0") : in.verein2Stamm);
        set("Spielart", in.spielart);
        // Only kind "V" with a match number keeps SpielNr and SpielNrAnzeige. Kind "F" keeps just
        // the date, and anything else is stored with the zero date and number 0, so leftovers from
        // an earlier choice in the editor do not reach the table.
        const bool match = in.spielart == QLatin1String("V") && in.spielNr > 0;
        const bool friendly = in.spielart == QLatin1String("F");
        set("Spieldatum", (match || friendly) && in.spieldatum.isValid() ? in.spieldatum : db::zeroDate());
        set("SpielNr", match ? in.spielNr : 0);
        set("SpielNrAnzeige", match && in.spielNrAnzeige > 0 ? QVariant(in.spielNrAnzeige) : QVariant());
        set("Erledigt", in.erledigt || (in.sperreSpiele > 0 && left == 0));
    } else {
        set("SperreVon", fineNoDate());
        set("SperreBis", fineNoDate());
        set("SperreSpiele", 0);
        set("KatalogNr", in.katalogNr);
        set("SpieleNochGesperrt", 0);
        set("Spielart", QStringLiteral("K"));
        set("Verein1Stamm", QStringLiteral("0"));
        set("Verein2Stamm", QStringLiteral("0"));
        set("Spieldatum", db::zeroDate());
        set("SpielNr", 0);
        set("SpielNrAnzeige", QVariant());
        set("Erledigt", in.erledigt);
    }
    set("SpielerName", in.spielerName);
    set("Verein", in.verein);
    set("Staffel", in.staffel);
    set("Spiel", in.spiel);
    set("KostenEuro", in.kostenEuro);
    set("Grund", in.grund);
    set("Gedruckt", false);

    // Both branches must set id, as the ULfdNr update after them needs it. Gedruckt is among the
    // values written, so any save, even an unchanged one, marks the record as not printed.
    qint64 id = 0;
    if (existing.isValid() && !existing.isNull()) {
        id = existing.toLongLong();
        QStringList assigns;
        for (const QString& n : names)
            assigns << QLatin1Char('"') + n + QStringLiteral("\" = ?");
        // The id is bound last because its placeholder stands in the WHERE clause, after all
        // assignments.
        db::exec(d, QStringLiteral("UPDATE \"Urteile\" SET %1 WHERE \"LfdNr\" = ?").arg(assigns.join(QStringLiteral(", "))), values + QVariantList{id});
        CompleteRow(d, QStringLiteral("Urteile"), id);
    } else {
        QStringList cols, marks;
        for (const QString& n : names) {
            cols << QLatin1Char('"') + n + QLatin1Char('"');
            marks << QStringLiteral("?");
        }
        id = InsertWholeRow(d, QStringLiteral("Urteile"),
                            QStringLiteral("INSERT INTO \"Urteile\" (%1) VALUES (%2)").arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                            values)
                 .toLongLong();
    }
    // The core's club removal finds served matches by ULfdNr: it is the row's own number.
    db::exec(d, QStringLiteral("UPDATE \"Urteile\" SET \"ULfdNr\" = \"LfdNr\" WHERE \"LfdNr\" = ?"), {id});
    tx.commit();
    return id;
}

void UrteilLoeschen(const QString& nummer)
{
    const QString nr = nummer.trimmed();
    const QSqlDatabase d = divisionDb();
    db::Transaction tx(d);
    // Sperren is linked by number alone. Rows left behind would be counted by GespielteSperren()
    // for a later judgment that takes the same number and would shorten its suspension.
    db::exec(d, QStringLiteral("DELETE FROM \"Sperren\" WHERE \"UNummer\" = ?"), {nr});
    db::exec(d, QStringLiteral("DELETE FROM \"Urteile\" WHERE \"UNummer\" = ?"), {nr});
    tx.commit();
}

bool UrteilUmnummerieren(const QString& oldNr, const QString& newNr)
{
    // Cut to 12 characters, the width UNummer also has in the overview print. The cut comes before
    // the check below, so the number tested is the one that gets stored.
    const QString o = oldNr.trimmed(), n = newNr.trimmed().left(12);
    const QSqlDatabase d = divisionDb();
    // Refuses a number held by any record, judgment or fine, including the record's own:
    // renumbering "12" to "12" gives false and changes nothing.
    if (db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM \"Urteile\" WHERE \"UNummer\" = ?"), {n}).toInt() > 0)
        return false;
    db::Transaction tx(d);
    db::exec(d, QStringLiteral("UPDATE \"Urteile\" SET \"UNummer\" = ? WHERE \"UNummer\" = ?"), {n, o});
    // The served matches must move along, or the next save would find none and set the remaining
    // matches back to the full count.
    db::exec(d, QStringLiteral("UPDATE \"Sperren\" SET \"UNummer\" = ? WHERE \"UNummer\" = ?"), {n, o});
    tx.commit();
    return true;
}

QString LetzteNummer(bool judgment)
{
    // The last one means the record with the highest LfdNr, not the greatest number in text order.
    // Without a record of that kind the result is an empty string.
    return db::scalar(divisionDb(), QStringLiteral("SELECT \"UNummer\" FROM \"Urteile\" WHERE IFNULL(\"Urteil\", 0) = ? ORDER BY \"LfdNr\" DESC LIMIT 1"),
                      {judgment ? 1 : 0})
        .toString();
}

// ---- editor lists

QStringList PlanSeasons()
{
    QStringList out;
    // Seasons are sorted as text in descending order, and plans without one are left out.
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT DISTINCT \"Spielzeit\" FROM \"PlanID\" WHERE IFNULL(\"Spielzeit\", '') <> '' ORDER BY 1 DESC"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

std::vector<ValueItem> StammVereine()
{
    std::vector<ValueItem> out;
    // VNr is compared as text, which leaves out an empty number and "0", the value that stands for
    // no club in a record. DE is a collation the connection has to provide. The last member stays
    // 0, as a club from the master data has no place in a plan.
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT \"VNr\", \"VereinName\" FROM \"Vereine\" WHERE \"VNr\" > '0' ORDER BY \"VereinName\" COLLATE DE, \"VNr\""));
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString(), 0});
    return out;
}

std::vector<ValueItem> StaffelVereine(int planId)
{
    std::vector<ValueItem> out;
    // The third member is the club's StaffNr within this plan, the slot that StaffelSpieler() and
    // VereinsSpiele() expect.
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT \"StammNr\", \"Name\", \"StaffNr\" FROM \"StVereine\" WHERE \"PlanID\" = ? ORDER BY \"Name\" COLLATE DE, \"StaffNr\""), {planId});
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt()});
    return out;
}

std::vector<PlayerPick> StaffelSpieler(int planId, int slot)
{
    std::vector<PlayerPick> out;
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT \"Passnummer\", \"Name\", \"Vorname\" FROM \"StSpieler\" WHERE \"PlanID\" = ? AND \"VereinStaff\" = ? "
                                          "ORDER BY \"Name\" COLLATE DE, \"Vorname\" COLLATE DE"),
                           {planId, slot});
    while (q.next())
        out.push_back({q.value(0).toString(), playerName(q.value(1).toString(), q.value(2).toString())});
    return out;
}

std::vector<PlayerPick> StammSpieler(const QString& clubStamm)
{
    std::vector<PlayerPick> out;
    // Only players marked active are offered; the plan's list in StaffelSpieler() has no such
    // condition.
    QSqlQuery q = db::exec(masterDb(),
                           QStringLiteral("SELECT \"Passnummer\", \"Name\", \"Vorname\" FROM \"Spieler\" WHERE \"Verein\" = ? AND \"Aktiv\" = 1 "
                                          "ORDER BY \"Name\" COLLATE DE, \"Vorname\" COLLATE DE"),
                           {clubStamm});
    while (q.next())
        out.push_back({q.value(0).toString(), playerName(q.value(1).toString(), q.value(2).toString())});
    return out;
}

std::vector<MatchPick> VereinsSpiele(int planId, int slot, bool playedOnly)
{
    std::vector<MatchPick> out;
    // The outer joins keep a match whose opponent has no row in StVereine; its name is then empty.
    // The slot is bound twice, for the home and the away side. With playedOnly a match needs a
    // goal count of 0 or more, so a negative or NULL count means not played.
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT S.\"SpielNrAnzeige\", S.\"DatumAngesetzt\", IFNULL(H.\"Name\", ''), IFNULL(G.\"Name\", ''), S.\"SpielNr\" "
                                          "FROM \"Spielplan\" S "
                                          "LEFT JOIN \"StVereine\" H ON H.\"PlanID\" = S.\"PlanID\" AND H.\"StaffNr\" = S.\"Verein1\" "
                                          "LEFT JOIN \"StVereine\" G ON G.\"PlanID\" = S.\"PlanID\" AND G.\"StaffNr\" = S.\"Verein2\" "
                                          "WHERE S.\"PlanID\" = ? AND (S.\"Verein1\" = ? OR S.\"Verein2\" = ?)%1 ORDER BY S.\"SpielNr\"")
                               .arg(playedOnly ? QStringLiteral(" AND S.\"ToreV1\" >= 0") : QString()),
                           {planId, slot, slot});
    while (q.next()) {
        const QDate date = StoredDate(q.value(1));
        out.push_back({q.value(0).toInt(), date.isValid() ? date.toString(kDateFormat) : QString(),
                       q.value(2).toString() + QStringLiteral(" - ") + q.value(3).toString(), q.value(4).toInt()});
    }
    return out;
}

std::vector<RedCard> RoteKarten(int planId, const QString& clubStamm, const std::vector<PlayerPick>& players)
{
    std::vector<RedCard> out;
    // DISTINCT folds several report rows of one player in one match into a single entry.
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT DISTINCT S.\"SpielNrAnzeige\", B.\"SpielNr\", B.\"Passnummer\" FROM \"Bericht\" B "
                                          "JOIN \"Spielplan\" S ON S.\"PlanID\" = B.\"PlanID\" AND S.\"SpielNr\" = B.\"SpielNr\" "
                                          "WHERE B.\"PlanID\" = ? AND B.\"VereinStamm\" = ? AND B.\"Rot\" = 1 ORDER BY S.\"SpielNrAnzeige\", B.\"SpielNr\""),
                           {planId, clubStamm});
    while (q.next()) {
        RedCard c{q.value(0).toInt(), {}, q.value(1).toInt(), q.value(2).toString()};
        // The name comes from the caller's list. A pass number not found there keeps an empty
        // name, but the card is still listed.
        for (const PlayerPick& p : players)
            if (p.pass == c.pass) {
                c.name = p.name;
                break;
            }
        out.push_back(c);
    }
    return out;
}

QString FruehereSperrenText(const QString& pass, const QDate& judgmentDate)
{
    // Looks back 365 days from the judgment's date: for 15.06.2023 it starts at 15.06.2022, that
    // day included. There is no upper limit, so later judgments appear as well.
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT \"UNummer\", \"UDatum\", \"Staffel\", \"Spiel\", \"SperreVon\", \"SperreBis\", \"SperreSpiele\" FROM \"Urteile\" "
                                          "WHERE \"Urteil\" = 1 AND \"UDatum\" >= ? AND \"Passnummer\" = ? ORDER BY \"LfdNr\""),
                           {db::dateToDb(judgmentDate.addDays(-365)), pass});
    QString text;
    while (q.next()) {
        text += QStringLiteral("Urteil Nr. ") + q.value(0).toString() + QStringLiteral(" vom ") + dateOrUnknown(q.value(1)) + QLatin1Char('\n');
        text += q.value(2).toString() + QStringLiteral(", ") + q.value(3).toString() + QLatin1Char('\n');
        text += QStringLiteral("Sperre vom ") + dateOrUnknown(q.value(4)) + QStringLiteral(" bis ") + dateOrUnknown(q.value(5)) + QStringLiteral(", ") +
                QString::number(q.value(6).toInt()) + QStringLiteral(" Spiele\n\n");
    }
    // An empty result tells the caller there is nothing to warn about, so the heading is added
    // only when a judgment was found.
    if (text.isEmpty())
        return {};
    return QStringLiteral("Der Spieler war im letzten Kalenderjahr bereits gesperrt!\n\n") + text;
}

// ---- overview

QStringList OverviewSeasons()
{
    QStringList out;
    // Taken from the records themselves, unlike PlanSeasons(), so only seasons with something to
    // show are offered.
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT DISTINCT \"Spielzeit\" FROM \"Urteile\" WHERE IFNULL(\"Spielzeit\", '') <> '' ORDER BY \"Spielzeit\" DESC"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QStringList OverviewDivisions(bool judgments, const QString& season)
{
    QString sql = QStringLiteral("SELECT DISTINCT P.\"Bezeichnung\" FROM \"Urteile\" U JOIN \"PlanID\" P ON P.\"IDNr\" = U.\"PlanID\" "
                                 "WHERE IFNULL(U.\"Urteil\", 0) = ? AND U.\"PlanID\" > 0 AND IFNULL(P.\"Bezeichnung\", '') <> ''");
    // The values are bound by position, so each one has to be added in the same order as its
    // placeholder.
    QVariantList binds{judgments ? 1 : 0};
    if (!season.isEmpty()) {
        sql += QStringLiteral(" AND U.\"Spielzeit\" = ?");
        binds << season;
    }
    sql += QStringLiteral(" ORDER BY 1 COLLATE DE");
    QStringList out;
    QSqlQuery q = db::exec(divisionDb(), sql, binds);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QStringList OverviewClubs(const OverviewFilter& f)
{
    QString sql;
    QVariantList binds;
    // Each branch must end inside a WHERE clause, since the conditions below are appended with
    // AND; that is why the last one carries "1 = 1".
    if (!f.judgments) {
        sql = QStringLiteral("SELECT DISTINCT U.\"Verein\" FROM \"Urteile\" U WHERE IFNULL(U.\"Urteil\", 0) = 0");
        if (!f.season.isEmpty()) {
            // Fines are assigned to a season by their date, both ends included, just as
            // OverviewList() does it.
            const auto [from, to] = SeasonDateRange(f.season);
            sql += QStringLiteral(" AND U.\"UDatum\" >= ? AND U.\"UDatum\" <= ?");
            binds << db::dateToDb(from) << db::dateToDb(to);
        }
    } else if (!f.season.isEmpty()) {
        // Here the season is that of the plan, so a record without an existing plan adds no club.
        sql = QStringLiteral("SELECT DISTINCT U.\"Verein\" FROM \"Urteile\" U JOIN \"PlanID\" P ON P.\"IDNr\" = U.\"PlanID\" WHERE P.\"Spielzeit\" = ?");
        binds << f.season;
    } else {
        // Without a season the clubs of both kinds.
        sql = QStringLiteral("SELECT DISTINCT U.\"Verein\" FROM \"Urteile\" U WHERE 1 = 1");
    }
    // Division narrows the clubs for judgments only; for fines it is ignored, as in
    // OverviewList().
    if (f.judgments && !f.division.isEmpty()) {
        sql += QStringLiteral(" AND U.\"Staffel\" = ?");
        binds << f.division;
    }
    sql += QStringLiteral(" AND IFNULL(U.\"Verein\", '') <> '' ORDER BY 1 COLLATE DE");
    QStringList out;
    QSqlQuery q = db::exec(divisionDb(), sql, binds);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

std::vector<OverviewRow> OverviewList(const OverviewFilter& f)
{
    // The condition on LfdNr opens the WHERE clause, so each filter below can simply add its AND.
    QString sql = QStringLiteral("SELECT %1 FROM \"Urteile\" WHERE \"LfdNr\" > 0").arg(urteileColumns());
    QVariantList binds;
    if (f.judgments) {
        sql += QStringLiteral(" AND \"Urteil\" = 1");
        // 1 shows the settled judgments, 2 the open ones, where NULL counts as open; other values
        // show both. The texts in UrteileDruck() follow the same numbering.
        if (f.selection == 1)
            sql += QStringLiteral(" AND \"Erledigt\" = 1");
        else if (f.selection == 2)
            sql += QStringLiteral(" AND IFNULL(\"Erledigt\", 0) = 0");
        if (!f.season.isEmpty()) {
            sql += QStringLiteral(" AND \"Spielzeit\" = ?");
            binds << f.season;
        }
        if (!f.division.isEmpty()) {
            sql += QStringLiteral(" AND \"Staffel\" = ?");
            binds << f.division;
        }
    } else {
        sql += QStringLiteral(" AND IFNULL(\"Urteil\", 0) = 0");
        if (!f.season.isEmpty()) {
            const auto [from, to] = SeasonDateRange(f.season);
            sql += QStringLiteral(" AND \"UDatum\" >= ? AND \"UDatum\" <= ?");
            binds << db::dateToDb(from) << db::dateToDb(to);
        }
    }
    if (!f.club.isEmpty()) {
        sql += QStringLiteral(" AND \"Verein\" = ?");
        binds << f.club;
    }
    // Indexed by f.sort, so the order has to match the caller's choices. Values outside are
    // clamped: -1 sorts by date, newest first, and 7 by player name.
    static const char* const orders[] = {"\"UDatum\" DESC", "\"UNummer\"", "\"Staffel\" COLLATE DE", "\"Verein\" COLLATE DE", "\"SpielerName\" COLLATE DE"};
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(orders[std::clamp(f.sort, 0, 4)]);
    std::vector<OverviewRow> out;
    QSqlQuery q = db::exec(divisionDb(), sql, binds);
    while (q.next()) {
        OverviewRow row;
        // Fills the typed record for display and the plain values for OverviewScratch() in one
        // pass.
        row.rec = recordFrom(q, &row.stored);
        out.push_back(std::move(row));
    }
    return out;
}

void OverviewScratch(const std::vector<OverviewRow>& rows)
{
    // Registered by the fill: it must outlive this call.
    static const db::TableDef def{"Temp", urteileDef().fields, "LfdNr", {}};
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // A copy, so the caller's rows keep their values. Field 0 is LfdNr and is replaced by the
        // position in the list: the third row gets 3 whatever its stored number, which keeps the
        // chosen sort order in Temp. The record's own number remains in ULfdNr. The rows must come
        // from OverviewList(), as an empty stored list has no field 0.
        QVariantList v = rows[i].stored;
        v[0] = qint64(i + 1);
        values.push_back(std::move(v));
    }
    db::fillScratchTable(Global().TempFilesDir, def, values);
}

QString ListDate(const QDate& d)
{
    // Placeholder dates become an empty string, so lists show a blank instead of a date nobody
    // entered.
    return d.isValid() && !db::isNoDate(d) ? d.toString(kDateFormat) : QString();
}

void OverviewPrintTable(const std::vector<OverviewRow>& rows, bool judgments)
{
    // All columns are text, so a value that does not apply can be blank. The order must match the
    // values pushed below. Static for the same reason as in OverviewScratch().
    static const db::TableDef def{"Temp",
                                  {{"UNummer", db::FieldType::Alpha, 12},
                                   {"UDatum", db::FieldType::Alpha, 10},
                                   {"Staffel", db::FieldType::Alpha, 30},
                                   {"Verein", db::FieldType::Alpha, 30},
                                   {"Spieler", db::FieldType::Alpha, 50 /* from Urteile.SpielerName */},
                                   {"SperreVon", db::FieldType::Alpha, 10},
                                   {"SperreBis", db::FieldType::Alpha, 10},
                                   {"Spiele", db::FieldType::Alpha, 3}},
                                  "",
                                  {}};
    std::vector<QVariantList> values;
    for (const OverviewRow& row : rows) {
        const UrteilRecord& r = row.rec;
        // Fines leave the suspension columns blank; their stored count of 0 would otherwise print
        // as a suspension of no matches.
        values.push_back({r.uNummer, ListDate(r.uDatum), r.staffel, r.verein, r.spielerName, judgments ? ListDate(r.sperreVon) : QString(),
                          judgments ? ListDate(r.sperreBis) : QString(), judgments ? QString::number(r.sperreSpiele) : QString()});
    }
    db::fillScratchTable(Global().TempFilesDir, def, values);
}

report::ReportRequest OverviewDruck(const OverviewFilter& f)
{
    // The filter supplies only the heading texts. Which rows are printed depends on what was last
    // written to Temp.
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_UebUrteil.RPT")), QStringLiteral("Urteile"));
    r.main.setTable(0, Global().TempFilesDir, QStringLiteral("Temp"));
    r.main.setFormula(QStringLiteral("Titel"), f.judgments ? QStringLiteral("Urteile") : QStringLiteral("Ordnungsgelder"));
    r.main.setFormula(QStringLiteral("Spielzeit"), f.season);
    r.main.setFormula(QStringLiteral("Staffel"), f.division);
    r.main.setFormula(QStringLiteral("Verein"), f.club);
    return r;
}

namespace {
QString seasonFormula(const OverviewFilter& f)
{
    // Without a season the label goes too, so the heading does not show "Spielzeit: " with nothing
    // behind it.
    return f.season.isEmpty() ? QString() : QStringLiteral("Spielzeit: ") + f.season;
}
} // namespace

report::ReportRequest UrteileDruck(const OverviewFilter& f)
{
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_Urteile.RPT")), QStringLiteral("Urteile"));
    // The subreport reads the live division tables, not Temp, so it shows Sperren as stored when
    // the report runs.
    r.sub(1).setTable(0, Global().DivisionDataDir, QStringLiteral("Sperren"));
    r.sub(1).setTable(1, Global().DivisionDataDir, QStringLiteral("PlanID"));
    r.main.setTable(0, Global().TempFilesDir, QStringLiteral("Temp"));
    static const char* const choice[] = {"alle Urteile", "erledigte Urteile", "nicht erledigte Urteile"};
    // Clamped like the sort order, so a selection outside 0 to 2 cannot read past the array.
    r.main.setFormula(QStringLiteral("Auswahl"), QString::fromUtf8(choice[std::clamp(f.selection, 0, 2)]));
    r.main.setFormula(QStringLiteral("Spielzeit"), seasonFormula(f));
    return r;
}

report::ReportRequest OrdGeldDruck(const OverviewFilter& f)
{
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_OrdGeld.RPT")), QStringLiteral("Ordnungsgelder"));
    r.main.setTable(0, Global().TempFilesDir, QStringLiteral("Temp"));
    // The second table is the catalogue in the master data, which the fines in Temp refer to by
    // KatalogNr.
    r.main.setTable(1, Global().MasterDataDir, QStringLiteral("Katalog"));
    r.main.setFormula(QStringLiteral("Spielzeit"), seasonFormula(f));
    return r;
}

} // namespace vnx::reports
