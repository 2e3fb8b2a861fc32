/*
 * Compares one player row of a registration grid with the master record of the same pass number
 * and writes chosen values into the master table Spieler, the division table StSpieler, or both.
 * Compare loads the master record and decides for each field which side is marked red and whether
 * the value may be taken over. The check functions return the messages for a save; the
 * single-player store functions do no checking themselves, so the checks belong before them. The
 * take-all functions walk the whole grid and append players that are not stored yet. Single saves
 * and take-alls share the same value conversion and the same helper for division rows.
 */
#include "registration/Comparison.h"

#include "core/Global.h"
#include "core/Repairs.h"
#include "masterdata/Renumbering.h"
#include "platform/db/Database.h"
#include "platform/db/TableDefs.h"
#include "platform/db/Values.h"
#include "registration/RegistrationImport.h"

#include <QSqlQuery>

namespace vnx::registration {

namespace {

// Used for writing and for parsing, so a shown date reads back to the same day. Compare sets dates
// against each other as text, so grid dates need this form too, for example 05.03.2010.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// Spieler fields of the compared text and date fields (gender, active and club apart).
const char* const kMasterFields[16] = {"Name",     "Vorname", "Passnummer", "GebDat",   "SpielBerPflicht", "SpielBerFreund",
                                       "SpielBerSenioren", "SpBerEnde", "Strasse", "PLZ", "Ort", "Telefon1",
                                       "Telefon2", "TelMobil", "Telefax", "EMail"};

// The static inside the function holds one hook for the whole process. It starts out empty, so
// callers test it before calling.
std::function<void(int)>& rowHook()
{
    static std::function<void(int)> hook;
    return hook;
}

// Converts a value by the definition of its table field. Without a known table or field the value
// goes on unchanged.
QVariant stored(const char* table, const char* field, const QVariant& v)
{
    const db::TableDef* t = db::findTableDef(QString::fromLatin1(table));
    const db::FieldDef* f = t ? t->field(QString::fromLatin1(field)) : nullptr;
    return f ? db::toDb(*f, v) : v;
}

// A date of the master side or the grid: the mask and an empty text as the date value 0.
QVariant storedDate(const QString& shownText)
{
    // Text that does not parse also ends as the zero date: 31.02.2020 gives an invalid QDate, so
    // it is stored like an empty field instead of being refused.
    const QDate d = dateOfShown(shownText);
    return db::dateToDb(d.isValid() ? d : db::zeroDate());
}

// A row may be shorter than the column asked for; QStringList::value then gives an empty string
// where an index access would be out of range.
QString cell(const QStringList& row, int column)
{
    return row.value(column);
}

// Column 3 is the pass number. Blanks alone do not count as one, and the take-alls skip such rows
// because the pass number is the key of every lookup.
bool hasPass(const QStringList& row)
{
    return !cell(row, 3).trimmed().isEmpty();
}

// NOCASE ignores the case of ASCII letters, so ab12 finds a stored AB12. The take-alls ask again
// for each row on the connection they insert on, so a pass number occurring twice in the grid is
// appended to the master just once.
bool masterHasPass(const QSqlDatabase& d, const QString& pass)
{
    return db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM \"Spieler\" WHERE \"Passnummer\" = ? COLLATE NOCASE"), {pass}).toInt() > 0;
}

// A master player from a grid row, as the take-alls append him.
void appendMasterFromRow(const QSqlDatabase& d, const QStringList& row, const QString& club, bool alwaysActive)
{
    // The order here must match the values below one by one, since binding is by position: 10
    // values from club to end date, 8 texts, gender and active, then 3 contract flags make 23.
    QStringList fields{"Verein", "Passnummer", "PassOK", "Name", "Vorname", "GebDat", "SpielBerPflicht", "SpielBerFreund",
                       "SpielBerSenioren", "SpBerEnde", "Strasse", "PLZ", "Ort", "Telefon1", "Telefon2", "TelMobil",
                       "Telefax", "EMail", "Geschlecht", "Aktiv", "Vertrag", "VertragSen", "VertragJun"};
    QVariantList v{stored("Spieler", "Verein", club.isEmpty() ? QStringLiteral("0") : club),
                   stored("Spieler", "Passnummer", cell(row, 3)),
                   1,
                   stored("Spieler", "Name", cell(row, 1)),
                   stored("Spieler", "Vorname", cell(row, 2)),
                   storedDate(cell(row, 4)),
                   storedDate(cell(row, 5)),
                   storedDate(cell(row, 6)),
                   storedDate(cell(row, 7)),
                   storedDate(cell(row, 8))};
    // These eight texts lie side by side in grid columns 9 to 16, Strasse in 9 and EMail in 16, so
    // the loop index plus 9 is the column.
    const char* const texts[8] = {"Strasse", "PLZ", "Ort", "Telefon1", "Telefon2", "TelMobil", "Telefax", "EMail"};
    for (int i = 0; i < 8; ++i)
        v << stored("Spieler", texts[i], cell(row, 9 + i));
    // The condition before the question mark covers both parts of the "or", so alwaysActive gives
    // 1 whatever column 18 holds. The three zeros are the contract flags; contract columns 19 to
    // 22 are not read on this path, unlike in storeMaster.
    v << (cell(row, 17) == QLatin1String("1") ? 1 : 0) << (alwaysActive || cell(row, 18) == QLatin1String("1") ? 1 : 0) << 0 << 0
      << 0;
    QStringList quoted;
    for (const QString& f : fields)
        quoted << db::quoteIdent(f);
    InsertWholeRow(d, QStringLiteral("Spieler"),
                   QStringLiteral("INSERT INTO \"Spieler\" (%1) VALUES (%2)")
                       .arg(quoted.join(QStringLiteral(", ")), QStringList(fields.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                   v);
}

// The counters a new division row starts with, as the division player lists write them.
const QString kZeroCounters = QStringLiteral("\"WarGesperrt\", \"NochGesperrt\", \"Einsaetze\", \"Tore\", \"Gelb\", "
                                             "\"GelbRot\", \"Rot\", \"Zeit\", \"Note\"");

} // namespace

// Relies on the date members standing next to each other in the enum, from GebDat to SpBerEnde. A
// text field put between them would be treated as a date on loading, comparing and saving.
bool isDateCmp(Cmp f)
{
    return f >= Cmp::GebDat && f <= Cmp::SpBerEnde;
}

// The club sits in column 0 and pushes the other fields one to the right: Name is 0 in the field
// order and column 1 in the grid, SpBerEnde is 7 and column 8.
int gridColumnOfCmp(Cmp f)
{
    return f == Cmp::Verein ? 0 : int(f) + 1;
}

QString shownDate(const QDate& d)
{
    return db::isNoDate(d) ? kEmptyDateMask : d.toString(kDateFormat);
}

// Gives a null date for empty text and the mask, and an invalid one for text that does not fit the
// format. Callers need only test isValid.
QDate dateOfShown(const QString& s)
{
    if (s.trimmed().isEmpty() || s == kEmptyDateMask)
        return {};
    return QDate::fromString(s.trimmed(), kDateFormat);
}

// The result keeps found unset when the pass number is empty or no row matches. The join also
// drops a player whose club number has no row in Vereine. If several rows carry the pass number,
// the one with the lowest LfdNr counts.
MasterRecord LoadMasterRecord(const QString& pass)
{
    MasterRecord r;
    if (pass.isEmpty())
        return r;
    QStringList cols;
    for (const char* f : kMasterFields)
        cols << QStringLiteral("s.") + db::quoteIdent(QString::fromLatin1(f));
    QSqlQuery q = db::exec(db::connection(Global().MasterDataDir),
                           QStringLiteral("SELECT %1, s.\"Geschlecht\", s.\"Aktiv\", s.\"PassOK\", v.\"VNr\" FROM \"Spieler\" s "
                                          "JOIN \"Vereine\" v ON v.\"VNr\" = s.\"Verein\" WHERE s.\"Passnummer\" = ? COLLATE NOCASE "
                                          "ORDER BY s.\"LfdNr\" LIMIT 1")
                               .arg(cols.join(QStringLiteral(", "))),
                           {pass});
    if (!q.next())
        return r;
    r.found = true;
    // The first 16 result columns follow kMasterFields and the same index serves Cmp, so array,
    // query and enum must keep one order. The columns from 16 on are the extra ones named in the
    // query text.
    for (int i = 0; i < 16; ++i)
        r.shown[i] = isDateCmp(Cmp(i)) ? shownDate(db::dateFromDb(q.value(i))) : q.value(i).toString();
    r.male = q.value(16).toInt() != 0;
    r.active = q.value(17).toInt() != 0;
    r.passOK = q.value(18).toInt() != 0;
    r.club = q.value(19).toString();
    r.shown[int(Cmp::Geschlecht)] = r.male ? QStringLiteral("m") : QStringLiteral("w");
    r.shown[int(Cmp::Verein)] = r.club;
    return r;
}

// Text other than 1 or 0 gives an empty string, which Compare then treats as a registration
// without a gender.
QString genderText(const QString& gridValue)
{
    if (gridValue == QLatin1String("1"))
        return QStringLiteral("männlich");
    if (gridValue == QLatin1String("0"))
        return QStringLiteral("weiblich");
    return {};
}

// Marks at most one side. Registration "Bonn" against master "Köln" turns the master red and
// allows taking over; an empty registration against "Köln" turns the registration red and leaves
// nothing to take. For dates the mask counts as empty. Equal texts clear both marks and disable
// taking.
void markPair(FieldView& v, bool isDate)
{
    const bool regEmpty = isDate ? (v.registration.isEmpty() || v.registration == kEmptyDateMask) : v.registration.isEmpty();
    v.registrationRed = false;
    v.masterRed = false;
    if (v.registration != v.master) {
        if (regEmpty)
            v.registrationRed = true;
        else
            v.masterRed = true;
    }
    v.takeEnabled = v.masterRed;
}

// Works in two passes: the first fills the registration side as if there were no master player,
// the second runs only when one was found and replaces the marks and take states. An early return
// therefore still gives a complete view with taking enabled.
ComparisonView Compare(const QStringList& gridRow, const QString& registrationClub)
{
    ComparisonView c;
    for (int i = 0; i < kCompared; ++i) {
        const Cmp f = Cmp(i);
        FieldView& v = c.fields[i];
        if (f == Cmp::Verein)
            v.registration = registrationClub;
        else if (f == Cmp::Geschlecht)
            v.registration = genderText(gridRow.value(17));
        else if (f == Cmp::Aktiv)
            v.registration = gridRow.value(18);
        else
            v.registration = gridRow.value(gridColumnOfCmp(f));
        // Both sides must show an empty date in the same way, or two missing dates would differ as
        // text and be marked.
        if (isDateCmp(f) && v.registration.isEmpty())
            v.registration = kEmptyDateMask;
        v.master = isDateCmp(f) ? kEmptyDateMask : QString();
        v.takeEnabled = true;
        // With no master player the take state of gender and active is flagged to be kept; the
        // second pass clears this for all fields.
        v.keepTakeState = f == Cmp::Geschlecht || f == Cmp::Aktiv;
    }
    c.registrationActive = gridRow.value(18) == QLatin1String("1");
    const QString pass = gridRow.value(3);
    if (pass.isEmpty())
        return c;
    const MasterRecord m = LoadMasterRecord(pass);
    if (!m.found)
        return c;
    c.found = true;
    c.passOK = m.passOK;
    c.masterMale = m.male;
    c.masterActive = m.active;
    c.masterClub = m.club;
    for (int i = 0; i < kCompared; ++i) {
        const Cmp f = Cmp(i);
        FieldView& v = c.fields[i];
        v.keepTakeState = false;
        // Active has just two states, so the flags are compared instead of the texts: an empty
        // column 18 counts as not active and equals a master value of 0. No side counts as empty
        // here, so markPair is not used.
        if (f == Cmp::Aktiv) {
            v.master = m.active ? QStringLiteral("1") : QStringLiteral("0");
            v.masterRed = c.registrationActive != m.active; // the caption turns red
            v.registrationRed = false;
            v.takeEnabled = v.masterRed;
            continue;
        }
        if (f == Cmp::Geschlecht) {
            v.master = m.shown[i];
            // The registration holds the full word while the master side holds m or w. Cutting
            // "männlich" to "m" makes the two comparable; without a master player the full word
            // stays.
            v.registration = v.registration.left(1);
            markPair(v, false);
            continue;
        }
        // A differing club marks the master side even when the registration names none, so this
        // case also bypasses markPair.
        if (f == Cmp::Verein) {
            v.master = m.club;
            v.registrationRed = false;
            v.masterRed = registrationClub != m.club;
            v.takeEnabled = v.masterRed;
            continue;
        }
        v.master = m.shown[i];
        markPair(v, isDateCmp(f));
    }
    return c;
}

// Returns the messages in the order they are to be handled. A missing pass number ends the list at
// once, as nothing can be saved then. The last value is true for the yes/no questions and false
// for plain refusals. An empty club or division code in the file raises no question.
std::vector<SaveCheck> MasterSaveChecks(const MasterValues& m, const QString& fileClub, const QString& chosenClub,
                                        const QString& fileCode, const QString& chosenCode)
{
    std::vector<SaveCheck> out;
    if (m.shown[int(Cmp::Passnummer)].trimmed().isEmpty()) {
        out.push_back({QStringLiteral("Für diesen Spieler wurde keine Passnummer angegeben!\n\nDer Spieler kann nicht gespeichert werden."),
                       QStringLiteral("Passnummer fehlt"), false});
        return out;
    }
    if (!fileClub.isEmpty() && fileClub != chosenClub)
        out.push_back({QStringLiteral("Die Nummer des Vereins aus der Meldung stimmt nicht mit der Nummer des eingestellten Vereins "
                                      "überein!\n\nKlicken Sie \"JA\" um den Spieler unter dem eingestellten Verein zu speichern.\n"
                                      "Klicken Sie \"NEIN\" um den Speichervorgang abzubrechen."),
                       QStringLiteral("Prüfen Sie Einstellung des Vereins"), true});
    if (!fileCode.isEmpty() && fileCode != chosenCode)
        out.push_back({QStringLiteral("Die Kennung der Staffel aus der Meldung stimmt nicht mit der Kennung der eingestellten Staffel "
                                      "überein!\n\nKlicken Sie \"JA\" um den Spieler unter dem eingestellten Verein zu speichern.\n"
                                      "Klicken Sie \"NEIN\" um den Speichervorgang abzubrechen."),
                       QStringLiteral("Prüfen Sie Einstellung der Staffel"), true});
    return out;
}

// The pass number is tested before the target, so a player without one gets that message even when
// no division is chosen either.
std::optional<SaveCheck> DivisionSaveCheck(const MasterValues& m, int slot, int planId)
{
    if (m.shown[int(Cmp::Passnummer)].trimmed().isEmpty())
        return SaveCheck{QStringLiteral("Für diesen Spieler wurde keine Passnummer angegeben!\n\nDer Spieler kann nicht gespeichert werden."),
                         QStringLiteral("Passnummer fehlt"), false};
    return DivisionTargetCheck(slot, planId);
}

// Needs no player values, so it can be asked for the target alone. With plan and slot both 0 only
// the missing plan is reported. An empty result means both numbers are above 0.
std::optional<SaveCheck> DivisionTargetCheck(int slot, int planId)
{
    if (planId <= 0)
        return SaveCheck{QStringLiteral("Es wurde keine Staffel ausgewählt !\nDer Spieler kann nicht in den Staffeldaten gespeichert werden."),
                         QStringLiteral("Staffel nicht gefunden"), false};
    if (slot <= 0)
        return SaveCheck{QStringLiteral("Der Verein wurde in den Staffeldaten nicht gefunden !"), QStringLiteral("Verein nicht gefunden"),
                         false};
    return std::nullopt;
}

namespace {

// Updates the row with this pass number or inserts a new one. The field and value lists grow in
// step, so a column added to one must be added to the other at the same place.
void storeMaster(const QSqlDatabase& d, const MasterValues& m, const QStringList& gridRow)
{
    const QString pass = m.shown[int(Cmp::Passnummer)].trimmed();
    QStringList fields{"Verein", "Passnummer", "PassOK"};
    QVariantList values{stored("Spieler", "Verein", m.club.isEmpty() ? QStringLiteral("0") : m.club),
                        stored("Spieler", "Passnummer", pass), m.passOK ? 1 : 0};
    for (int i = 0; i < 16; ++i) {
        const Cmp f = Cmp(i);
        // The pass number is already in the list above, in its trimmed form. Adding it again would
        // name the column twice in the statement.
        if (f == Cmp::Passnummer)
            continue;
        fields << QString::fromLatin1(kMasterFields[i]);
        values << (isDateCmp(f) ? storedDate(m.shown[i]) : stored("Spieler", kMasterFields[i], m.shown[i]));
    }
    fields << "Geschlecht" << "Aktiv";
    values << (m.male ? 1 : 0) << (m.active ? 1 : 0);
    // Contract values of the file, each only when given.
    const QString contract = gridRow.value(19);
    // An empty contract column leaves the field out of the statement, so an update keeps the
    // contract value already stored.
    if (!contract.isEmpty()) {
        fields << "Vertrag";
        values << (contract == QLatin1String("1") ? 1 : 0);
    }
    // One grid value sets two flags: 1 gives VertragJun 1 and VertragSen 0, 2 gives the reverse,
    // and another non-empty value sets both to 0.
    const QString kind = gridRow.value(20);
    if (!kind.isEmpty()) {
        fields << "VertragJun" << "VertragSen";
        values << (kind == QLatin1String("1") ? 1 : 0) << (kind == QLatin1String("2") ? 1 : 0);
    }
    if (!gridRow.value(21).isEmpty()) {
        fields << "VertragStart";
        values << storedDate(gridRow.value(21));
    }
    if (!gridRow.value(22).isEmpty()) {
        fields << "VertragEnde";
        values << storedDate(gridRow.value(22));
    }
    const QVariant row = db::scalar(d, QStringLiteral("SELECT \"LfdNr\" FROM \"Spieler\" WHERE \"Passnummer\" = ? COLLATE NOCASE ORDER BY \"LfdNr\" LIMIT 1"),
                                    {pass});
    QStringList quoted;
    for (const QString& f : fields)
        quoted << db::quoteIdent(f);
    if (row.isValid() && !row.isNull()) {
        QStringList sets;
        for (const QString& q : quoted)
            sets << q + QStringLiteral(" = ?");
        // The row number is bound last, for the WHERE. The SET list was built from the field names
        // alone, so it has one placeholder fewer than there are values.
        values << row;
        db::exec(d, QStringLiteral("UPDATE \"Spieler\" SET %1 WHERE \"LfdNr\" = ?").arg(sets.join(QStringLiteral(", "))), values);
        CompleteRow(d, QStringLiteral("Spieler"), row);
    } else {
        InsertWholeRow(d, QStringLiteral("Spieler"),
                       QStringLiteral("INSERT INTO \"Spieler\" (%1) VALUES (%2)")
                           .arg(quoted.join(QStringLiteral(", ")), QStringList(quoted.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                       values);
    }
}

// StSpieler of the plan: the row of the pass number, or a new one with zero counters.
void storeDivision(const QSqlDatabase& d, const QString& schema, const QVariantList& values, int planId, const QString& pass)
{
    // An empty schema means the connection is on the division data itself and the plain table name
    // is enough. Within the joint unit the table has to be named through divisionTable.
    const QString table = schema.isEmpty() ? QStringLiteral("\"StSpieler\"") : MasterAndDivisionUnit::divisionTable(QStringLiteral("StSpieler"));
    // values: Name, Vorname, Passnummer, GebDat, SpielBerPflicht, SpielBerFreund, SpBerEnde, VereinStamm, VereinStaff, PlanID, Spielzeit
    const QVariant row = db::scalar(d, QStringLiteral("SELECT \"LfdNr\" FROM %1 WHERE \"PlanID\" = ? AND \"Passnummer\" = ? COLLATE NOCASE "
                                                      "ORDER BY \"LfdNr\" LIMIT 1").arg(table),
                                    {planId, pass});
    const QString cols = QStringLiteral("\"Name\", \"Vorname\", \"Passnummer\", \"GebDat\", \"SpielBerPflicht\", \"SpielBerFreund\", "
                                        "\"SpBerEnde\", \"VereinStamm\", \"VereinStaff\", \"PlanID\", \"Spielzeit\"");
    // An update leaves the counters alone, so appearances, goals and cards of a player already in
    // the plan survive a renewed save. Only a new row gets the zeros.
    if (row.isValid() && !row.isNull()) {
        QVariantList v = values;
        v << row;
        db::exec(d, QStringLiteral("UPDATE %1 SET \"Name\" = ?, \"Vorname\" = ?, \"Passnummer\" = ?, \"GebDat\" = ?, "
                                   "\"SpielBerPflicht\" = ?, \"SpielBerFreund\" = ?, \"SpBerEnde\" = ?, \"VereinStamm\" = ?, "
                                   "\"VereinStaff\" = ?, \"PlanID\" = ?, \"Spielzeit\" = ? WHERE \"LfdNr\" = ?").arg(table),
                 v);
        CompleteRow(d, QStringLiteral("StSpieler"), row, schema);
    } else {
        // The 11 placeholders take the values in the order of cols, and the 9 zeros belong to
        // kZeroCounters. A further counter there needs a further zero here.
        InsertWholeRow(d, QStringLiteral("StSpieler"),
                       QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0)")
                           .arg(table, cols, kZeroCounters),
                       values, schema);
    }
}

// The one place that fixes the order storeDivision binds by, for the insert and the update alike.
// SpielBerSenioren has no place in it, so the take-all passes grid columns 4, 5, 6 and 8.
QVariantList divisionValues(const QString& name, const QString& first, const QString& pass, const QString& birth,
                            const QString& competitive, const QString& friendly, const QString& end, const QString& club, int slot,
                            int planId, const QString& season)
{
    return {stored("StSpieler", "Name", name),
            stored("StSpieler", "Vorname", first),
            stored("StSpieler", "Passnummer", pass),
            storedDate(birth),
            storedDate(competitive),
            storedDate(friendly),
            storedDate(end),
            stored("StSpieler", "VereinStamm", club),
            slot,
            planId,
            stored("StSpieler", "Spielzeit", season)};
}

// The pass number is trimmed here just as the callers trim it for the lookup, so the stored value
// and the searched one agree.
QVariantList divisionValuesOf(const MasterValues& m, int planId, const QString& season, int slot)
{
    auto s = [&](Cmp f) { return m.shown[int(f)]; };
    return divisionValues(s(Cmp::Name), s(Cmp::Vorname), s(Cmp::Passnummer).trimmed(), s(Cmp::GebDat), s(Cmp::SpielBerPflicht),
                          s(Cmp::SpielBerFreund), s(Cmp::SpBerEnde), m.club, slot, planId, season);
}

} // namespace

void StoreMasterValues(const MasterValues& m, const QStringList& gridRow)
{
    const QSqlDatabase d = db::connection(Global().MasterDataDir);
    db::Transaction tx(d);
    storeMaster(d, m, gridRow);
    tx.commit();
}

void StoreDivisionValues(const MasterValues& m, int planId, const QString& season, int slot)
{
    const QSqlDatabase d = db::connection(Global().DivisionDataDir);
    db::Transaction tx(d);
    storeDivision(d, QString(), divisionValuesOf(m, planId, season, slot), planId,
                  m.shown[int(Cmp::Passnummer)].trimmed());
    tx.commit();
}

// Both tables are written through one unit with a single commit after the second write, instead of
// two separate transactions as in the functions above.
void StoreMasterAndDivisionValues(const MasterValues& m, const QStringList& gridRow, int planId, const QString& season, int slot)
{
    MasterAndDivisionUnit unit;
    storeMaster(unit.db(), m, gridRow);
    storeDivision(unit.db(), MasterAndDivisionUnit::divisionSchema(), divisionValuesOf(m, planId, season, slot),
                  planId, m.shown[int(Cmp::Passnummer)].trimmed());
    unit.commit();
}

// The hook stays set until it is replaced; an empty function switches it off. The take-alls call
// it with the row index before writing the row and while their unit is still open.
void setTakeAllRowHook(std::function<void(int)> hook)
{
    rowHook() = std::move(hook);
}

// Appends only players whose pass number the master lacks; known ones are neither changed nor
// counted.
TakeAllResult TakeAllIntoMaster(const std::vector<QStringList>& rows, const QString& registrationClub)
{
    TakeAllResult r;
    MasterAndDivisionUnit unit;
    const QSqlDatabase d = unit.db();
    // Running from the end makes the removed indexes descend, for example 7, 4, 1, so a caller can
    // delete in that order without shifting the rows still to go. It also means that of two rows
    // with the same pass number the lower one in the grid is taken.
    for (int i = int(rows.size()) - 1; i >= 0; --i) {
        const QStringList& row = rows[i];
        if (!hasPass(row) || masterHasPass(d, cell(row, 3)))
            continue;
        if (rowHook())
            rowHook()(i);
        appendMasterFromRow(d, row, registrationClub, false);
        ++r.master;
        r.removed.push_back(i);
    }
    unit.commit();
    return r;
}

// Handles master and division separately for each row: a player may be new in both, in one or in
// neither. Players appended to the master here are always active, whatever the grid says.
TakeAllResult TakeAllIntoMasterAndDivision(const std::vector<QStringList>& rows, const QString& registrationClub, int planId,
                                           const QString& season, int slot)
{
    TakeAllResult r;
    MasterAndDivisionUnit unit;
    const QSqlDatabase d = unit.db();
    const QString table = MasterAndDivisionUnit::divisionTable(QStringLiteral("StSpieler"));
    for (int i = int(rows.size()) - 1; i >= 0; --i) {
        const QStringList& row = rows[i];
        if (!hasPass(row))
            continue;
        // Called for each row with a pass number, even if nothing is written for it;
        // TakeAllIntoMaster calls it only for rows it appends.
        if (rowHook())
            rowHook()(i);
        const QString pass = cell(row, 3);
        bool intoMaster = false;
        if (!masterHasPass(d, pass)) {
            appendMasterFromRow(d, row, registrationClub, true);
            ++r.master;
            intoMaster = true;
        }
        // Without a plan the division part is skipped and the master part still runs. A player
        // already in the plan is left as he is, so storeDivision is reached only for a new row
        // here, never for an update.
        if (planId > 0
            && db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"PlanID\" = ? AND \"Passnummer\" = ? COLLATE NOCASE").arg(table),
                          {planId, pass})
                       .toInt()
                   == 0) {
            storeDivision(d, MasterAndDivisionUnit::divisionSchema(),
                          divisionValues(cell(row, 1), cell(row, 2), pass, cell(row, 4), cell(row, 5), cell(row, 6), cell(row, 8),
                                         registrationClub, slot, planId, season),
                          planId, pass);
            ++r.division;
        }
        // Only a row new to the master is reported as removed. A player known there but missing in
        // the plan raises division by 1 and stays in the grid.
        if (intoMaster)
            r.removed.push_back(i);
    }
    unit.commit();
    return r;
}

} // namespace vnx::registration
