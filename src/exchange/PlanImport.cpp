/*
 * Writes the records of a received plan or appointment file into the division tables, inside the
 * caller's unit of work. A record's texts become values in layout order, and statements built from
 * the same layout take them by position. A plan goes through in a fixed order: master data, plan
 * row, removal of the replaced plan's rows, the file's rows, judgments, standings. The later steps
 * need the plan identifier or the rows stored before them. Appointments change the officials of
 * matches already stored and pass over records that don't fit.
 */
#include "exchange/PlanImport.h"

#include "core/Connections.h"
#include "exchange/ImportPages.h"
#include "exchange/PlanRecords.h"
#include "exchange/RecordValues.h"
#include "plans/edit/Reshape.h"
#include "platform/db/Database.h"
#include "platform/db/TableDefs.h"
#include "results/Standings.h"

#include <QSqlError>
#include <QSqlQuery>
#include <map>

namespace vnx::exchange {

namespace {

// Exact, case-sensitive comparison: asking for "S" does not pick up "SR" or "STV" records.
bool isTag(const ExchangeRecord& r, const char* tag)
{
    return r.tag == QLatin1String(tag);
}

// Table and text go in through one arg() call, so a percent sign with a digit inside the
// database's text is not taken for a placeholder.
ImportError storeError(const ExchangeRecord& r, const QString& table, const QString& text)
{
    return ImportError(QStringLiteral("Zeile %1, Tabelle %2: %3").arg(r.line).arg(table, text));
}

// The stored values of a plan record through its layout: field n into the table field of that
// position. `fixed` holds the fields the import sets itself (by field number, from 1).
QVariantList recordValues(const RecordDef& def, const db::TableDef& table, const ExchangeRecord& r,
                          const std::map<int, QVariant>& fixed = {})
{
    // One value per layout field, in the order in which quotedColumns() names the columns. The
    // statements bind by position and depend on the two agreeing.
    QVariantList out;
    out.reserve(def.fieldCount());
    for (int n = 1; n <= def.fieldCount(); ++n) {
        // A fixed field is settled before its text is looked at, so whatever the sender wrote
        // there cannot fail the import.
        if (const auto it = fixed.find(n); it != fixed.end()) {
            out << it->second;
            continue;
        }
        const RecordField& f = def.fields[size_t(n - 1)];
        // Precondition: the table definition knows every column the layout names. Add a layout
        // column and its table field together.
        const db::FieldDef& target = *table.field(QString::fromLatin1(f.column));
        const QString text = r.field(n);
        // A text that doesn't fit the target field ends the import. All fields of a record are
        // converted before its statement runs, so no statement sees a partly converted record.
        const std::optional<QVariant> v = receivedValue(target, f.kind, text);
        if (!v)
            throw ImportError(receivedValueProblem(r.line, n, target, text));
        out << *v;
    }
    return out;
}

// Callers join these with a comma for an INSERT and with " = ?, " for an UPDATE.
QStringList quotedColumns(const RecordDef& def)
{
    QStringList cols;
    for (const RecordField& f : def.fields)
        cols << db::quoteIdent(QString::fromLatin1(f.column));
    return cols;
}

// A statement that can't be prepared has to do with the database and not with a record, so the
// error carries the SQL and no file line.
QSqlQuery prepared(const ImportUnit& unit, const QString& sql)
{
    QSqlQuery q(unit.db);
    if (!q.prepare(sql))
        throw db::DbError(db::statementErrorText(unit.db.databaseName(), 0, q.lastError().text(), sql));
    return q;
}

// The list must be as long as the statement has placeholders; callers append a trailing key such
// as the rowid themselves. Each call overwrites the bindings of the one before, which lets one
// prepared statement serve all records of a type.
void run(QSqlQuery& q, const QVariantList& values, const ExchangeRecord& r, const QString& table)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        throw storeError(r, table, q.lastError().text());
}

// Every record of the type, in file order, appended with the plan identifier: one prepared INSERT.
// Each row is counted in the account (when one is given): new, or changed where it replaces a row
// of the plan found before.
void appendRecords(const ImportUnit& unit, const ExchangeContent& file, PlanRecord type, int planId,
                   const std::map<int, QVariant>& fixed = {}, ImportAccount* account = nullptr, bool replaces = false)
{
    const RecordDef& def = planRecordDef(type);
    const QString table = QString::fromLatin1(def.table);
    const db::TableDef& tableDef = *db::findTableDef(table);
    std::optional<QSqlQuery> insert;
    for (const ExchangeRecord& r : file.records) {
        if (!isTag(r, def.tag))
            continue;
        // Prepared at the first matching record, so a type the file doesn't contain never touches
        // its table. The plan identifier has a placeholder of its own before those of the fields:
        // the two fields of WERT give VALUES (?,?,?).
        if (!insert)
            insert = prepared(unit, QStringLiteral("INSERT INTO %1 (\"PlanID\", %2) VALUES (?%3)")
                                        .arg(unit.division(table), quotedColumns(def).join(QLatin1Char(',')),
                                             QStringLiteral(",?").repeated(def.fieldCount())));
        QVariantList values = recordValues(def, tableDef, r, fixed);
        values.prepend(planId);
        MasterImport::beforeStoring(r);
        run(*insert, values, r, table);
        // Counted per record of the file, not per former row: a replaced plan whose 10 matches
        // become 12 shows 12 changed.
        if (account && replaces)
            account->changed(table);
        else if (account)
            account->added(table);
    }
}

// The plan row: the found one overwritten, else appended. Returns its identifier.
int storePlanRow(const ImportUnit& unit, const ExchangeContent& file, int foundPlanId)
{
    const ExchangeRecord* pid = file.first(QStringLiteral("PID"));
    // Every division row hangs on the plan's identifier, so a file without a PID record ends here.
    if (!pid)
        throw ImportError(QStringLiteral("Die Datei enthält keinen Spielplan."));
    const RecordDef& def = planRecordDef(PlanRecord::PID);
    const QString table = QStringLiteral("PlanID");
    // The writer's match count is not read: the file's SPLAN records are counted.
    const QVariantList values =
        recordValues(def, *db::findTableDef(table), *pid, {{20, file.count(QStringLiteral("SPLAN"))}});
    const QStringList cols = quotedColumns(def);
    MasterImport::beforeStoring(*pid);
    // Zero or less means that no stored plan was found. Overwriting keeps the row's "IDNr", so
    // whatever refers to the plan by it still does.
    if (foundPlanId > 0) {
        QSqlQuery q = prepared(unit, QStringLiteral("UPDATE %1 SET %2 = ? WHERE \"IDNr\" = ?")
                                         .arg(unit.division(table), cols.join(QStringLiteral(" = ?, "))));
        run(q, QVariantList(values) << foundPlanId, *pid, table);
        // An UPDATE that hits no row is not an SQL error; the row count is what reveals a plan
        // deleted in the meantime.
        if (q.numRowsAffected() != 1)
            throw storeError(*pid, table, QStringLiteral("Der gefundene Spielplan ist nicht mehr gespeichert."));
        return foundPlanId;
    }
    // "IDNr" is not in the layout, so the database assigns it. There is no "PlanID" column in
    // front as in appendRecords(), hence one repeat fewer: 32 fields give the first placeholder
    // and 31 more.
    QSqlQuery q = prepared(unit, QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                                     .arg(unit.division(table), cols.join(QLatin1Char(',')),
                                          QStringLiteral(",?").repeated(def.fieldCount() - 1)));
    run(q, values, *pid, table);
    // Becomes the "PlanID" of all rows written afterwards. Read it before another INSERT runs on
    // this connection, which would change the value.
    return q.lastInsertId().toInt();
}

// The plan row itself stays. "Tabellen" is cleared although ImportPlan() inserts no records into
// it, because its rows were calculated from the old results. "Urteile" is not in the list:
// storeJudgments() matches those rows by number.
void deletePlanRows(const ImportUnit& unit, int planId)
{
    QStringList tables{QStringLiteral("StVereine"),      QStringLiteral("Spielplan"),   QStringLiteral("Termine"),
                       QStringLiteral("PSpielFrei"),     QStringLiteral("Fairverein"),  QStringLiteral("Verlegungen"),
                       QStringLiteral("WertText"),       QStringLiteral("StSpieler"),   QStringLiteral("Bericht"),
                       QStringLiteral("Anforderung"),    QStringLiteral("Auswechslungen"), QStringLiteral("GelbSperren"),
                       QStringLiteral("Sperren"),        QStringLiteral("Torschuetzen"), QStringLiteral("Tabellen")};
    // The table can be absent, and a DELETE on it would then fail the whole import.
    if (db::tableExists(unit.db, QStringLiteral("GRSperren"), unit.divisionSchema))
        tables << QStringLiteral("GRSperren");
    for (const QString& t : tables)
        db::exec(unit.db, QStringLiteral("DELETE FROM %1 WHERE \"PlanID\" = ?").arg(unit.division(t)), {planId});
}

// Judgments by their number, whichever plan they belonged to; one leaving another plan is named.
void storeJudgments(const ImportUnit& unit, const ExchangeContent& file, int planId, ImportAccount& account)
{
    const RecordDef& def = planRecordDef(PlanRecord::URTEIL);
    const QString table = QStringLiteral("Urteile");
    const db::TableDef& tableDef = *db::findTableDef(table);
    const QString qualified = unit.division(table);
    const QStringList cols = quotedColumns(def);
    std::optional<QSqlQuery> find, insert, update;
    for (const ExchangeRecord& r : file.records) {
        if (!isTag(r, def.tag))
            continue;
        // The search has no plan condition and ignores the case of ASCII letters; where a number
        // is stored twice, the lowest rowid is taken.
        if (!find) {
            find = prepared(unit, QStringLiteral("SELECT rowid, \"PlanID\" FROM %1 WHERE \"UNummer\" = ? COLLATE NOCASE ORDER BY rowid LIMIT 1")
                                      .arg(qualified));
            insert = prepared(unit, QStringLiteral("INSERT INTO %1 (\"PlanID\", %2) VALUES (?%3)")
                                        .arg(qualified, cols.join(QLatin1Char(',')), QStringLiteral(",?").repeated(def.fieldCount())));
            update = prepared(unit, QStringLiteral("UPDATE %1 SET \"PlanID\" = ?, %2 = ? WHERE rowid = ?")
                                        .arg(qualified, cols.join(QStringLiteral(" = ?, "))));
        }
        QVariantList values = recordValues(def, tableDef, r);
        values.prepend(planId);
        // Field 3 is "UNummer". Moving it in the layout means changing this number too.
        const QString number = r.field(3);
        run(*find, {number}, r, table);
        // Row and former plan are copied out before finish(), which discards the result and ends
        // the SELECT before the same table is written. The search runs once per record, so it also
        // sees judgments stored earlier in this loop.
        const bool found = find->next();
        const qint64 rowId = found ? find->value(0).toLongLong() : 0;
        const QVariant formerPlan = found ? find->value(1) : QVariant();
        find->finish();
        MasterImport::beforeStoring(r);
        if (!found) {
            run(*insert, values, r, table);
            account.added(table);
            continue;
        }
        // A NULL former plan reads as 0 and differs from a real identifier, so it is named in the
        // account as well.
        if (formerPlan.toInt() != planId) {
            const QVariant name = db::scalar(unit.db, QStringLiteral("SELECT \"Bezeichnung\" FROM %1 WHERE \"IDNr\" = ?")
                                                          .arg(unit.division(QStringLiteral("PlanID"))),
                                             {formerPlan});
            account.note(name.isNull() ? QStringLiteral("Urteil %1 gehörte bisher zu keinem gespeicherten Spielplan").arg(number)
                                       : QStringLiteral("Urteil %1 gehörte bisher zu %2").arg(number, name.toString()));
        }
        // Placeholders in order: the new plan, the record's fields, the rowid.
        run(*update, values << rowId, r, table);
        account.changed(table);
    }
}

// Clubs (every V record of the file), districts, referees and, for a plan, pitches: each record
// with a number, in file order.
void importPlanMasterData(MasterImport& master, const ExchangeContent& file, bool pitches)
{
    std::vector<const ExchangeRecord*> clubs;
    for (const ExchangeRecord& r : file.records)
        if (isTag(r, "V"))
            clubs.push_back(&r);
    // The club importer takes one mark per record; here all are marked, so both lists must have
    // the same length.
    master.ImportMarkedClubs(clubs, std::vector<bool>(clubs.size(), true));
    // One pass over the file per tag: the calls below decide the order of the kinds, wherever the
    // records stand in the file. A record with an empty first field has no number and is skipped
    // without a note.
    const auto each = [&](const char* tag, void (MasterImport::*importer)(const ExchangeRecord&)) {
        for (const ExchangeRecord& r : file.records)
            if (isTag(r, tag) && !r.field(1).isEmpty())
                (master.*importer)(r);
    };
    each("K", &MasterImport::ImportDistrictRecord);
    each("SR", &MasterImport::ImportRefereeRecord);
    if (pitches)
        each("P", &MasterImport::ImportPitchRecord);
}

void requireDivisionConnection(const ImportUnit& unit)
{
    // The standings engine and the result-day query run on the division connection: the
    // import's rows are visible to them only there.
    if (!unit.divisionSchema.isEmpty() || unit.db.connectionName() != divisionDb().connectionName())
        throw db::DbError(QStringLiteral("Der Spielplan wird nur auf der Verbindung des Spielplan-Ordners importiert."));
}

} // namespace

int ImportPlan(MasterImport& master, const ImportUnit& unit, const ExchangeContent& file, int foundPlanId, ImportAccount& account)
{
    // Tested before anything is written.
    requireDivisionConnection(unit);
    importPlanMasterData(master, file, true);
    // The identifier must exist before any division row, and the old rows must go before the new
    // ones arrive: a later DELETE by "PlanID" would take the file's rows as well.
    const int planId = storePlanRow(unit, file, foundPlanId);
    if (foundPlanId > 0)
        deletePlanRows(unit, planId);
    // Every table of the plan is counted beside the master data: the message names every kind
    // the import wrote (a replaced plan's rows as changed).
    const bool replaces = foundPlanId > 0;
    for (PlanRecord t : {PlanRecord::STV, PlanRecord::SPLAN, PlanRecord::TERM, PlanRecord::PSPF, PlanRecord::FAIRV, PlanRecord::VERL,
                         PlanRecord::WERT})
        appendRecords(unit, file, t, planId, {}, &account, replaces);
    for (const ExchangeRecord& r : file.records)
        if (isTag(r, "S"))
            master.ImportPlanPlayerRecord(r);
    // Called once, after the last S record and before the plan's own player rows.
    master.storePlayerDates();
    for (PlanRecord t : {PlanRecord::STSP, PlanRecord::BER, PlanRecord::PASS, PlanRecord::AUSW, PlanRecord::GELB, PlanRecord::SPERR})
        appendRecords(unit, file, t, planId, {}, &account, replaces);
    // The file carries no own goals; the received report rows get the 0 every stored row holds.
    db::exec(unit.db, QStringLiteral("UPDATE %1 SET \"Eigentore\" = 0 WHERE \"PlanID\" = ? AND \"Eigentore\" IS NULL").arg(unit.division(QStringLiteral("Bericht"))),
             {planId});
    // Without the table the GRSP records are left out. Field 11 is "PlanIDAusgesetzt", a plan
    // identifier of the sending database, and is stored as 0.
    if (db::tableExists(unit.db, QStringLiteral("GRSperren"), unit.divisionSchema))
        appendRecords(unit, file, PlanRecord::GRSP, planId, {{11, 0}}, &account, replaces); // the receiver's plans are not the sender's
    appendRecords(unit, file, PlanRecord::TOR, planId, {}, &account, replaces);
    storeJudgments(unit, file, planId, account);

    // Not null here: storePlanRow() has already thrown if the file has no PID record.
    const ExchangeRecord* pid = file.first(QStringLiteral("PID"));
    // Field 7 is "PlanTyp". The standings are calculated from the rows just stored, so this stays
    // the last step. With results up to day 5 the call covers days 1 to 5; without any result
    // nothing is calculated.
    if (pid->field(7) != QLatin1String("P"))
        if (const std::optional<int> last = plans::LastCountedResultDay(planId); last && *last > 0)
            CalcStandings(planId, 1, *last);
    return planId;
}

void ImportAppointments(MasterImport& master, const ImportUnit& unit, const ExchangeContent& file, int planId, ImportAccount& account)
{
    // Runs before any match is compared, so the master data are imported even if every ANS record
    // is passed over.
    importPlanMasterData(master, file, false);
    const RecordDef& def = planRecordDef(PlanRecord::ANS);
    const QString table = QStringLiteral("Spielplan");
    const db::TableDef& tableDef = *db::findTableDef(table);
    const QString qualified = unit.division(table);
    std::optional<QSqlQuery> find, update;
    for (const ExchangeRecord& r : file.records) {
        if (!isTag(r, def.tag))
            continue;
        if (!find) {
            find = prepared(unit, QStringLiteral("SELECT rowid, \"Verein1Stamm\", \"Verein2Stamm\" FROM %1 "
                                                 "WHERE \"PlanID\" = ? AND \"SpielNr\" = ? ORDER BY rowid LIMIT 1")
                                      .arg(qualified));
            update = prepared(unit, QStringLiteral("UPDATE %1 SET \"SchiriNr\" = ?, \"Linie1\" = ?, \"Linie2\" = ? WHERE rowid = ?")
                                        .arg(qualified));
        }
        // Field n sits at index n - 1: the match number at 0, the clubs at 1 and 2, the referee
        // and the two assistants at 3 to 5.
        const QVariantList values = recordValues(def, tableDef, r);
        run(*find, {planId, values[0]}, r, table);
        const bool found = find->next();
        const qint64 rowId = found ? find->value(0).toLongLong() : 0;
        const QString home = found ? find->value(1).toString() : QString(), away = found ? find->value(2).toString() : QString();
        find->finish();
        if (!found) {
            account.passedOver(r.line, QStringLiteral("Spiel %1 ist in diesem Spielplan nicht vorhanden").arg(r.field(1)));
            continue;
        }
        // Compared as text and side by side, so the same two clubs with home and away exchanged do
        // not match. A stored NULL counts as empty text.
        if (home != r.field(2) || away != r.field(3)) {
            account.passedOver(r.line, QStringLiteral("Spiel %1: Vereine %2 – %3 statt %4 – %5")
                                           .arg(r.field(1), r.field(2), r.field(3), home, away));
            continue;
        }
        MasterImport::beforeStoring(r);
        // Replaces officials already entered for the match; its other columns stay untouched.
        run(*update, {values[3], values[4], values[5], rowId}, r, table);
        account.changed(table);
    }
}

// Has to follow what the importers above write. Districts and clubs are asked for whatever the
// file holds, the other pages when it has records for them; a category found twice is listed once.
QStringList planLockedCategories(const ExchangeContent& file, int lockValue)
{
    QStringList out;
    const auto add = [&](int page, bool absences) {
        for (const QString& c : lockedCategories(page, lockValue, absences))
            if (!out.contains(c))
                out << c;
    };
    const auto has = [&](const char* tag) { return file.count(QString::fromLatin1(tag)) > 0; };
    add(ImpDistricts, false);
    add(ImpClubs, has("SRA"));
    if (has("SR"))
        add(ImpReferees, false);
    // An appointment import stores neither pitches nor players, so their locks must not hold it
    // up.
    if (file.kind == ExchangeKind::SSP) {
        if (has("P"))
            add(ImpPitches, false);
        if (has("S"))
            add(ImpPlayers, false);
    }
    return out;
}

QString planImportedMessage(bool appointments, const QString& newName, const QString& archiveDir, const QString& moveFailure,
                            const ImportAccount& account)
{
    return importedMessage(appointments ? QStringLiteral("Die Schiedsrichteransetzungen wurden importiert.")
                                        : QStringLiteral("Der Spielplan wurde importiert."),
                           newName, archiveDir, moveFailure, account);
}

} // namespace vnx::exchange
