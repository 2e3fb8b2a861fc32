/*
 * Builds a plan with known content, writes it to an exchange archive and imports such a file
 * again, so that tests can compare the databases before and after. Data runs from seedPlan()
 * through exportPlan() to readExchangeFile() in the test, which may alter the records, and then
 * into importFile(). Rows are generated from the same record layouts that rowsOf() reads back, so
 * a field added to a layout is seeded and compared without a change here. The import runs in one
 * unit that is committed last; an exception on the way leaves it uncommitted, and checksum() is
 * there to show that nothing changed.
 */
#pragma once
// A stored plan with a row in every division table, its files written by the real writers, and
// the import run on the division side as the window runs it.
#include "ExchangeFixture.h"

#include "core/Global.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExchangeRead.h"
#include "exchange/ImportFiles.h"
#include "exchange/PlanImport.h"
#include "exchange/PlanRecords.h"
#include "masterdata/Renumbering.h"
#include "platform/db/Database.h"
#include "platform/db/TableDefs.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

namespace vnx::test {

inline const QString kSeason = QStringLiteral("2026/2027");
// Season and code of the seeded plan. Tests that need the file's plan to be unknown here change
// the stored Kennung after the export, so that the file still carries this one.
inline const QString kCode = QStringLiteral("KLA");

// The master rows made in SetUp are the ones the seeded plan refers to: clubs 100 and 10, referees
// 77 and 88, ground P1 and player 123. A change to one of these numbers has to be made in
// seedPlan() and in the tests' expectations too.
class PlanImportFixture : public ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        // Both folders must exist before the first export. mkpath also succeeds when the folder is
        // already there.
        QDir().mkpath(Global().ExchangeDir);
        QDir().mkpath(Global().ExchangeArchiveDir);
        district(QStringLiteral("1"), QStringLiteral("Nord"));
        club(QStringLiteral("100"), QStringLiteral("SV Nord"));
        club(QStringLiteral("10"), QStringLiteral("TuS Zehn"));
        referee(QStringLiteral("77"), QStringLiteral("Pfeiff"), {QStringLiteral("100")});
        referee(QStringLiteral("88"), QStringLiteral("Linie"), {QStringLiteral("10")});
        insertRow(masterDb(), QStringLiteral("Platz"), {{"PlNummer", "P1"}, {"PlBezeichnung", "Sportpark"}, {"PlVerein", "100"}});
        // E-mail and contract flag are set so that a test can see whether an import keeps them
        // when the file says otherwise.
        insertRow(masterDb(), QStringLiteral("Spieler"),
                  {{"Passnummer", "123"}, {"Verein", "100"}, {"Name", "Müller"}, {"Vorname", "Jan"}, {"EMail", "jan@example.org"},
                   {"Vertrag", true}});
    }

    // A value for every field of the layout by the table field's type, then the given ones.
    static QVariantMap fullRow(exchange::PlanRecord type, int planId, const QVariantMap& given = {})
    {
        using db::FieldType;
        const exchange::RecordDef& def = exchange::planRecordDef(type);
        // Dereferenced without a check: the table of the record type has to be among the known
        // table definitions.
        const db::TableDef& table = *db::findTableDef(QString::fromLatin1(def.table));
        QVariantMap row{{"PlanID", planId}};
        // Fields count from 1, as in the file, where cell 0 is the tag; the array of definitions
        // counts from 0, hence n - 1. Building n into most values makes swapped columns visible.
        for (int n = 1; n <= def.fieldCount(); ++n) {
            const db::FieldDef& f = *table.field(QString::fromLatin1(def.fields[size_t(n - 1)].column));
            QVariant v;
            switch (f.type) {
            case FieldType::Alpha:
                // Cut to the column's size so that the stored text is not too long: field 12 gives
                // "t12", and in a column of two characters "t1". Without a size the limit is 20.
                v = QStringLiteral("t%1").arg(n).left(f.size > 0 ? f.size : 20);
                break;
            case FieldType::Memo:
                v = QStringLiteral("m%1").arg(n);
                break;
            case FieldType::Logical:
                v = n % 2 == 1;
                break;
            case FieldType::Date:
                // n % 28 + 1 lies between 1 and 28 and is padded to two digits, so the date is
                // valid for whatever n: field 3 gives 2026-08-04, field 28 gives 2026-08-01.
                v = QStringLiteral("2026-08-%1").arg(n % 28 + 1, 2, 10, QLatin1Char('0'));
                break;
            case FieldType::Time:
                v = QStringLiteral("15:30:00");
                break;
            case FieldType::Money:
                // Like the 2.25 below, exactly representable in binary, so the value compares
                // equal as text after its way through the file.
                v = 12.5;
                break;
            case FieldType::Number:
                v = 2.25;
                break;
            default:
                v = n;
                break;
            }
            // Replaces the value chosen by type, so that each escaped field is tested with a line
            // break, which would otherwise end the row in the file.
            if (def.fields[size_t(n - 1)].kind == exchange::ValueKind::Escaped)
                v = QStringLiteral("Zeile %1\r\nZeile 2").arg(n); // the line break travels escaped
            row.insert(QString::fromLatin1(f.name), v);
        }
        // Applied last, so a given value wins over the generated one; it may also name a column
        // that the layout does not have.
        for (auto it = given.cbegin(); it != given.cend(); ++it)
            row.insert(it.key(), it.value());
        return row;
    }

    // Plan "Kreisliga A": two clubs, day 1 played 2:1, day 2 open; a row in every other table.
    int seedPlan()
    {
        using exchange::PlanRecord;
        const QSqlDatabase d = divisionDb();
        QVariantMap plan = fullRow(PlanRecord::PID, 0,
                                   {{"Bezeichnung", "Kreisliga A"}, {"Vereine", 2}, {"Spieltage", 2}, {"Spielzeit", kSeason},
                                    {"PlanTyp", "S"}, {"StaffelTyp", "D"}, {"Dreipunkte", true}, {"KreisNr", "1"}, {"Kennung", kCode},
                                    {"AnzSpiele", 2}, {"LfdNrStaffelleiter", 0}});
        // fullRow() puts a PlanID into each row, but the plan's own table is keyed by IDNr, which
        // is assigned on insertion and read back below.
        plan.remove(QStringLiteral("PlanID"));
        insertRow(d, QStringLiteral("PlanID"), plan);
        const int id = db::scalar(d, QStringLiteral("SELECT MAX(\"IDNr\") FROM \"PlanID\"")).toInt();
        // The corrections and flags are set to neutral values, since the generated field numbers
        // would otherwise stand there as deductions and corrected goals.
        insertRow(d, QStringLiteral("StVereine"),
                  fullRow(PlanRecord::STV, id, {{"StaffNr", 1}, {"StammNr", "100"}, {"Name", "SV Nord"}, {"Abzug", 0}, {"KorrTore", 0},
                                                {"KorrGegen", 0}, {"AusserKon", false}, {"SpielGem", false}}));
        insertRow(d, QStringLiteral("StVereine"),
                  fullRow(PlanRecord::STV, id, {{"StaffNr", 2}, {"StammNr", "10"}, {"Name", "TuS Zehn"}, {"Abzug", 0}, {"KorrTore", 0},
                                                {"KorrGegen", 0}, {"AusserKon", false}, {"SpielGem", false}}));
        // Shared by both matches. The empty QVariant leaves the second linesman without a value,
        // which reads back as an empty text.
        const QVariantMap match{{"Verein1Stamm", "100"}, {"Verein2Stamm", "10"}, {"SchiriNr", "77"}, {"Linie1", "88"}, {"Linie2", QVariant()},
                                {"PlatzNr", "P1"}, {"Wertung", false}, {"Ausg", false}};
        QVariantMap first = match;
        // Match 1, played 2:1: three points to none, and the goals against are the opponent's
        // goals, 1 and 2.
        first.insert({{"Spieltag", 1}, {"SpielNr", 1}, {"Verein1", 1}, {"Verein2", 2}, {"ToreV1", 2}, {"ToreV2", 1}, {"ToreV1Wert", 2},
                      {"ToreV2Wert", 1}, {"GToreV1Wert", 1}, {"GToreV2Wert", 2}, {"PktV1", 3}, {"PktV2", 0}});
        insertRow(d, QStringLiteral("Spielplan"), fullRow(PlanRecord::SPLAN, id, first));
        QVariantMap second = match;
        // Return match with the sides swapped. insert() overwrites keys that are already there, so
        // the two club numbers taken from the shared map are replaced. Goals of -1 stand for a
        // match without a result.
        second.insert({{"Spieltag", 2}, {"SpielNr", 2}, {"Verein1", 2}, {"Verein2", 1}, {"Verein1Stamm", "10"}, {"Verein2Stamm", "100"},
                       {"ToreV1", -1}, {"ToreV2", -1}, {"ToreV1Wert", -1}, {"ToreV2Wert", -1}, {"PktV1", 0}, {"PktV2", 0}});
        insertRow(d, QStringLiteral("Spielplan"), fullRow(PlanRecord::SPLAN, id, second));
        // One generated row suffices for the remaining tables: the tests need them to be filled,
        // not to make sense together.
        for (PlanRecord t : {PlanRecord::TERM, PlanRecord::PSPF, PlanRecord::FAIRV, PlanRecord::VERL, PlanRecord::WERT, PlanRecord::BER,
                             PlanRecord::PASS, PlanRecord::AUSW, PlanRecord::GELB, PlanRecord::SPERR, PlanRecord::GRSP, PlanRecord::TOR})
            insertRow(d, QString::fromLatin1(exchange::planRecordDef(t).table), fullRow(t, id));
        // Tied to master player 123 and to club 1 of the plan; the exported file then has an S
        // record that the tests can alter.
        insertRow(d, QStringLiteral("StSpieler"), fullRow(PlanRecord::STSP, id, {{"Passnummer", "123"}, {"VereinStaff", 1}}));
        insertRow(d, QStringLiteral("Urteile"), fullRow(PlanRecord::URTEIL, id, {{"UNummer", "17/2026"}}));
        return id;
    }

    // The plan's file as the export writes it; returns its path.
    QString exportPlan(int planId, exchange::ExchangeKind kind = exchange::ExchangeKind::SSP, const QString& name = QStringLiteral("Plan"))
    {
        QString archive;
        // EXPECT does not end the function: if the writing is refused, the test is marked as
        // failed and a path is returned all the same.
        EXPECT_EQ(exchange::writeExchangeFile({kind, name, QStringLiteral("Titel")},
                                              [&](exchange::MasterRecordWriter& w) { exchange::WritePlanKind(w, {kind, planId, true, true}); },
                                              &archive),
                  exchange::ExportResult::Written);
        exchange::deleteExchangePayloads();
        return Global().ExchangeDir + archive;
    }

    // The import as the window runs it: one unit on the division side, the absence step, commit.
    int importFile(const exchange::ExchangeContent& file, exchange::ImportAccount* account = nullptr)
    {
        // Stands in when the caller does not want the account, so the import below has one to
        // write to in either case.
        exchange::ImportAccount own;
        exchange::ImportAccount& a = account ? *account : own;
        // Season and code of the PID record decide whether the plan is already stored. The record
        // is dereferenced unchecked, so callers have to make sure that the file has one.
        const exchange::StoredPlan stored = exchange::findStoredPlan(file.first(QStringLiteral("PID"))->field(5),
                                                                     file.first(QStringLiteral("PID"))->field(27));
        MasterAndDivisionUnit unit(MasterAndDivisionUnit::Side::Division);
        // Both databases are written through the one connection of the division side, with the
        // master tables reached by their schema name. That is what lets a single commit cover
        // both.
        const exchange::ImportUnit on{unit.db(), MasterAndDivisionUnit::masterSchema(), {}};
        exchange::MasterImport master(on, file, exchange::ImportOptions::fromSettings(), a);
        int id = stored.id;
        if (file.kind == exchange::ExchangeKind::SAS)
            exchange::ImportAppointments(master, on, file, stored.id, a);
        else
            id = exchange::ImportPlan(master, on, file, stored.found ? stored.id : 0, a);
        // Runs after the records and before the commit, so the absences succeed or fail together
        // with the rest.
        master.ImportAbsences();
        unit.commit();
        return id;
    }

    // The layout's columns of the plan's rows in a table, in stored order, some columns left out.
    QStringList rowsOf(exchange::PlanRecord type, int planId, const QStringList& without = {})
    {
        // Gives one text per row in the form "column"=value|..., so that a failed comparison names
        // the column. The plan's number serves as the filter and is not part of the text, which
        // makes rows of two plans comparable. NULL and an empty text look the same here.
        const exchange::RecordDef& def = exchange::planRecordDef(type);
        QStringList cols;
        for (const exchange::RecordField& f : def.fields)
            if (!without.contains(QString::fromLatin1(f.column)))
                cols << db::quoteIdent(QString::fromLatin1(f.column));
        // The plan's own table carries the number as IDNr, the tables belonging to it as PlanID.
        const QString key = type == exchange::PlanRecord::PID ? QStringLiteral("IDNr") : QStringLiteral("PlanID");
        QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT %1 FROM \"%2\" WHERE \"%3\" = ? ORDER BY rowid")
                                                 .arg(cols.join(QLatin1Char(',')), QLatin1String(def.table), key),
                               {planId});
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < cols.size(); ++i)
                cells << cols[i] + QLatin1Char('=') + q.value(i).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // Works for tables that have a PlanID column, so not for the plan table itself.
    qint64 count(const QString& table, int planId)
    {
        return db::scalar(divisionDb(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"PlanID\" = ?").arg(db::quoteIdent(table)), {planId})
            .toLongLong();
    }

    // Every row of every table of both databases.
    QString checksum()
    {
        // The separators after each cell and each table keep a value that moves to a neighbouring
        // cell or table from giving the same text.
        QString all;
        const auto add = [&](const QSqlDatabase& d, const QString& table) {
            // A test may have dropped a table; it is then skipped and adds nothing to the text.
            if (!db::tableExists(d, table))
                return;
            QSqlQuery q = db::exec(d, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::quoteIdent(table)));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    all += q.value(i).toString() + QLatin1Char('|');
            all += QLatin1Char('#');
        };
        for (const db::TableDef* t : db::masterTables())
            add(masterDb(), QString::fromLatin1(t->name));
        for (const db::TableDef& t : db::divisionTables())
            add(divisionDb(), QString::fromLatin1(t.name));
        // The length stands beside the hash, so two contents whose hashes happen to agree still
        // differ when their lengths do.
        return QString::number(qHash(all)) + QLatin1Char(':') + QString::number(all.size());
    }
};

} // namespace vnx::test
