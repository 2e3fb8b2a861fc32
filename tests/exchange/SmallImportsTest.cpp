// The framework-plan and referee-evaluation imports on files written by the real writers: round
// trips, replacing and upserting, all or nothing, and mutated files.
#include "ExchangeFixture.h"
#include "common/KillTest.h"

#include "core/Global.h"
#include "exchange/EvaluationRecords.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ImportFiles.h"
#include "exchange/SmallImports.h"
#include "masterdata/Renumbering.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace vnx;
using namespace vnx::exchange;
using vnx::test::insertRow;

namespace {

// Writes exchange files from rows in the test databases with the export's writers, changes or
// deletes those rows, imports the files again and compares the tables. exported() gives the parsed
// file and run() wraps one import in a unit over both databases, so an exception leaves nothing
// behind. Tables are compared as sorted text, by rows() for one table and checksum() for the nine
// an import may touch. The account is shared by all runs within a test, so its counts add up.
class SmallImportsTest : public test::ExchangeTest {
protected:
    ImportAccount account;

    // Writes a file of the kind with the export's writer and reads it back as the import does.
    ExchangeContent exported(ExchangeKind kind, const std::function<void(MasterRecordWriter&)>& records, QByteArray* payload = nullptr)
    {
        // The counter outlives the single test, so every file written by this process gets a name
        // of its own and cannot meet an earlier one.
        static int n = 0;
        const QString name = QStringLiteral("Datei%1").arg(++n);
        QString archive;
        EXPECT_EQ(writeExchangeFile({kind, name, QStringLiteral("Titel")}, records, &archive), ExportResult::Written);
        // The uncompressed text lies beside the archive as an EPX file under the same name. The
        // mutation test damages these bytes directly.
        if (payload) {
            QFile f(Global().ExchangeDir + name + QStringLiteral(".EPX"));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            *payload = f.readAll();
        }
        return readExchangeFile(Global().ExchangeDir + archive);
    }
    // Runs one import in one unit over both databases, committed unless it throws.
    void run(const ExchangeContent& file, const std::function<void(MasterImport&, const ImportUnit&)>& import)
    {
        // Leaving this function by an exception skips commit(), and the unit is then destroyed
        // with its changes undone. The tests for failing imports rely on this.
        MasterAndDivisionUnit unit;
        const ImportUnit u{unit.db(), {}, MasterAndDivisionUnit::divisionSchema()};
        MasterImport master(u, file, ImportOptions{}, account);
        import(master, u);
        // Runs after the import itself but inside the same unit, so a failure here also drops what
        // the import has stored.
        master.ImportAbsences();
        unit.commit();
    }
    // Every row of a table without its counter, sorted.
    static QStringList rows(const QSqlDatabase& d, const char* table)
    {
        QStringList out;
        QSqlQuery q = db::exec(d, QStringLiteral("SELECT * FROM \"%1\"").arg(QLatin1String(table)));
        while (q.next()) {
            QStringList cells;
            // Starts at 1 to leave out the counter in column 0, since rows that were deleted and
            // inserted again get new numbers. NULL is spelled out so that it differs from an empty
            // text.
            for (int i = 1; i < q.record().count(); ++i)
                cells << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            out << cells.join(QLatin1Char('|'));
        }
        // Sorting makes the comparison independent of the order in which the rows were stored.
        out.sort();
        return out;
    }
    QString checksum()
    {
        // Not a hash but the full text of the tables, so a failed comparison shows the rows that
        // differ.
        QStringList all;
        for (const char* t : {"Vereine", "SpielGem", "Kreise", "Schiri", "SR_Ausfall"})
            all << rows(masterDb(), t);
        for (const char* t : {"RahmenIni", "Rahmenplan", "SRSollIst", "SRSchulung"})
            all << rows(divisionDb(), t);
        return all.join(QLatin1Char('\n'));
    }
    void frameworkPlan(const char* season, const char* firstDate)
    {
        const QSqlDatabase d = divisionDb();
        insertRow(d, "RahmenIni", {{"Bezeichnung", "Kreisliga"}, {"Spielzeit", season}, {"TerminVon", "2026-08-01"},
                                   {"TerminBis", "2027-06-30"}, {"WinterVon", "2026-12-10"}, {"WinterBis", "2027-02-20"},
                                   {"WinterPause", true}, {"Sonntage", false}, {"PokalTage", 3}, {"Text1", "Zeile\r\nzwei"},
                                   {"Text5", "S"}});
        // One header goes with three dates. Only the first date varies, so plans of two seasons
        // share the other two and differ there by season alone.
        for (const char* date : {firstDate, "2026-08-15", "2026-08-22"})
            insertRow(d, "Rahmenplan", {{"Bezeichnung", "Kreisliga"}, {"Spielzeit", season}, {"Datum", date}, {"Bemerkung", "Tag"},
                                        {"16", "1"}, {"18", "2"}, {"P", "R1"}});
    }
    void figures(const char* club, const char* season, double amount)
    {
        insertRow(divisionDb(), "SRSollIst", {{"VNr", club}, {"Spielzeit", season}, {"Betrag", amount}, {"Soll", 3},
                                              {"IstQ2", 2}, {"ErgebnisQ4", -7.5}});
    }
    void training(const char* no, const char* season, bool part)
    {
        // Every flag given: a received flag is stored as false or true, never as NULL.
        QVariantMap row{{"SRNummer", no}, {"SRName", "Pfiff"}, {"SRKreis", "1"}, {"SRVerein", "100"}, {"Spielzeit", season}, {"Txt12", "spät"}};
        // At most one flag is true: part 3, and only when asked for.
        for (int t = 1; t <= 12; ++t)
            row.insert(QStringLiteral("Teil%1").arg(t), t == 3 && part);
        insertRow(divisionDb(), "SRSchulung", row);
    }
};

TEST_F(SmallImportsTest, FrameworkPlanReplacesItsNameAndSeasonOnly)
{
    frameworkPlan("2026/2027", "2026-08-08");
    frameworkPlan("2025/2026", "2025-08-08");
    // Taken with both seasons stored, so the comparisons below also notice damage to the season
    // that is not in the file.
    const QStringList heads = rows(divisionDb(), "RahmenIni"), dates = rows(divisionDb(), "Rahmenplan");
    const ExchangeContent file = exported(ExchangeKind::RTP, [](MasterRecordWriter& w) {
        WriteFrameworkPlan(w.out(), QStringLiteral("Kreisliga"), QStringLiteral("2026/2027"));
    });

    // Over itself, twice: each row once; the other season and the CR LF text come back as they were.
    for (int i = 0; i < 2; ++i)
        run(file, [&](MasterImport&, const ImportUnit& u) { ImportFrameworkPlan(u, file, account); });
    EXPECT_EQ(rows(divisionDb(), "RahmenIni"), heads);
    EXPECT_EQ(rows(divisionDb(), "Rahmenplan"), dates);
    // Replacing means deleting and inserting, so the three dates count as added in each run, 2 x 3
    // = 6, although the table looks the same afterwards.
    EXPECT_EQ(account.addedRows(QStringLiteral("Rahmenplan")), 6);

    // Into a workspace without it: written whole; date rows left without a header are replaced
    // too, whatever the case of the name.
    db::exec(divisionDb(), QStringLiteral("DELETE FROM RahmenIni WHERE Spielzeit = '2026/2027'"));
    db::exec(divisionDb(), QStringLiteral("UPDATE Rahmenplan SET Bezeichnung = 'KREISLIGA' WHERE Spielzeit = '2026/2027'"));
    run(file, [&](MasterImport&, const ImportUnit& u) { ImportFrameworkPlan(u, file, account); });
    EXPECT_EQ(rows(divisionDb(), "RahmenIni"), heads);
    EXPECT_EQ(rows(divisionDb(), "Rahmenplan"), dates);
}

TEST_F(SmallImportsTest, AFrameworkPlanKilledAnywhereIsTheOldOrTheNewOne)
{
    frameworkPlan("2026/2027", "2026-08-08");
    const ExchangeContent file = exported(ExchangeKind::RTP, [](MasterRecordWriter& w) {
        WriteFrameworkPlan(w.out(), QStringLiteral("Kreisliga"), QStringLiteral("2026/2027"));
    });
    // The stored plan differs from the file's, so the import changes it.
    db::exec(divisionDb(), QStringLiteral("UPDATE Rahmenplan SET Bemerkung = 'alt'"));
    test::KillCase c;
    // Both folders belong to the case because the unit spans both databases, even though the plan
    // itself lives in the division data.
    c.folders = {Global().MasterDataDir, Global().DivisionDataDir};
    c.tables = {{Global().DivisionDataDir, QStringLiteral("RahmenIni")}, {Global().DivisionDataDir, QStringLiteral("Rahmenplan")}};
    c.store = [&] { run(file, [&](MasterImport&, const ImportUnit& u) { ImportFrameworkPlan(u, file, account); }); };
    const test::KillReport r = test::RunKillTest(c);
    EXPECT_TRUE(r.storeError.isEmpty()) << r.storeError.toStdString();
    // Guards the test itself: if storing changed nothing, the old and the new state would be equal
    // and no interruption could be told from a finished import.
    EXPECT_TRUE(r.changed);
    // A handful of interruption points would prove little, so the store has to pass more than ten.
    EXPECT_GT(r.points, 10);
    EXPECT_TRUE(r.failures.isEmpty()) << r.failures.join('\n').toStdString();
}

TEST_F(SmallImportsTest, AFrameworkPlanFailingHalfWayKeepsTheStoredOne)
{
    frameworkPlan("2026/2027", "2026-08-08");
    const ExchangeContent file = exported(ExchangeKind::RTP, [](MasterRecordWriter& w) {
        WriteFrameworkPlan(w.out(), QStringLiteral("Kreisliga"), QStringLiteral("2026/2027"));
    });
    // Makes the stored header differ from the file's, so a header that was already replaced when
    // the failure comes would show in the checksum.
    db::exec(divisionDb(), QStringLiteral("UPDATE RahmenIni SET Text1 = 'vorher'"));
    const QString sum = checksum();
    // Throws just before the date 2026-08-15 is stored, which the file writes as 15.08.2026. This
    // breaks off an import that is already under way.
    MasterImport::setBeforeStore([](const ExchangeRecord& r) {
        if (r.tag == QLatin1String("P") && r.field(1) == QLatin1String("15.08.2026"))
            throw ImportError(QStringLiteral("Zeile %1: Testfehler").arg(r.line));
    });
    EXPECT_THROW(run(file, [&](MasterImport&, const ImportUnit& u) { ImportFrameworkPlan(u, file, account); }), ImportError);
    // The hook is static and would go on throwing in later imports. EXPECT_THROW catches the
    // exception, so this line is reached.
    MasterImport::setBeforeStore({});
    EXPECT_EQ(checksum(), sum);

    // A file without its header deletes nothing.
    ExchangeContent headless = file;
    // Works on a copy without the INI record. The date records are still there but must not
    // replace anything without it.
    std::erase_if(headless.records, [](const ExchangeRecord& r) { return r.tag == QLatin1String("INI"); });
    EXPECT_THROW(run(headless, [&](MasterImport&, const ImportUnit& u) { ImportFrameworkPlan(u, headless, account); }), ImportError);
    EXPECT_EQ(checksum(), sum);
}

TEST_F(SmallImportsTest, FiguresOfTheMarkedClubsAllClubsIntoTheMasterData)
{
    district(QStringLiteral("1"), QStringLiteral("Nord"));
    const QStringList clubs{"100", "200", "300", "400", "500"};
    for (const QString& c : clubs) {
        club(c, QStringLiteral("Verein ") + c);
        // The amount is the club number divided by 8, so 100 gives 12.5 and 300 gives 37.5:
        // fractions that are exact in binary and need a decimal separator in the file.
        figures(c.toLatin1().constData(), "2026/2027", c.toDouble() / 8);
    }
    const ExchangeContent original = exported(ExchangeKind::SSI, [&](MasterRecordWriter& w) {
        WriteQuotaKind(w, QStringLiteral("2026/2027"), clubs, {"1"});
    });
    const QStringList stored = rows(divisionDb(), "SRSollIst");

    // A second workspace: no clubs, no districts; club 300 has figures of its own for the season.
    db::exec(masterDb(), QStringLiteral("DELETE FROM Vereine"));
    db::exec(masterDb(), QStringLiteral("DELETE FROM Kreise"));
    db::exec(divisionDb(), QStringLiteral("DELETE FROM SRSollIst"));
    // Club 300 starts with 99 for the season in the file, which the import has to change to 37.5.
    // Its row for 2025/2026 must stay as it is.
    figures("300", "2026/2027", 99);
    figures("300", "2025/2026", 1);
    const QStringList older = rows(divisionDb(), "SRSollIst").filter(QStringLiteral("2025/2026"));
    // The pointers in marked refer to records of this copy, so its record list must not grow or
    // shrink before the imports have run.
    ExchangeContent file = original;
    std::vector<const ExchangeRecord*> marked;
    for (ExchangeRecord& r : file.records)
        if (r.tag == QLatin1String("SSI") && (r.field(1) == QLatin1String("100") || r.field(1) == QLatin1String("300"))) {
            if (r.field(1) == QLatin1String("300"))
                r.cells[4] = QStringLiteral("37.5"); // a decimal point, as some peers write
            marked.push_back(&r);
        }
    for (int i = 0; i < 2; ++i)
        run(file, [&](MasterImport& m, const ImportUnit& u) { ImportRefereeFigures(m, u, file, marked, QStringLiteral("2026/2027"), account); });

    // Two clubs are marked, yet all five arrive in the master data along with the one district.
    // The marks limit the figures, not the clubs.
    EXPECT_EQ(scalarCount("SELECT COUNT(*) FROM Vereine"), 5);
    EXPECT_EQ(scalarCount("SELECT COUNT(*) FROM Kreise"), 1);
    // The rows are sorted and begin with the club number, so index 0 is club 100 and index 2 is
    // club 300.
    QStringList expected{stored[0], stored[2]}; // 100 and 300, read back from "12,50" and "37.5"
    expected << older;
    expected.sort();
    EXPECT_EQ(rows(divisionDb(), "SRSollIst"), expected);
    // The first run adds club 100 and changes club 300. The second finds both as they should be
    // and counts nothing more.
    EXPECT_EQ(account.addedRows(QStringLiteral("SRSollIst")), 1);
    EXPECT_EQ(account.changedRows(QStringLiteral("SRSollIst")), 1); // the second run changed nothing
}

TEST_F(SmallImportsTest, TrainingUpdatesAndInsertsByRefereeAndSeason)
{
    district(QStringLiteral("1"), QStringLiteral("Nord"));
    club(QStringLiteral("100"), QStringLiteral("SV Nord"));
    referee(QStringLiteral("77"), QStringLiteral("Pfiff"), {QStringLiteral("100")});
    referee(QStringLiteral("88"), QStringLiteral("Linie"), {QStringLiteral("100")});
    // The absence gives the file a master data row that hangs on a referee, to be checked after
    // both tables have been emptied.
    insertRow(masterDb(), "SR_Ausfall", {{"SRNummer", "88"}, {"DatumVon", "2026-09-01"}, {"DatumBis", "2026-09-30"}});
    training("77", "2026/2027", true);
    training("88", "2026/2027", false);
    const QStringList stored = rows(divisionDb(), "SRSchulung");
    const ExchangeContent file = exported(ExchangeKind::SSU, [](MasterRecordWriter& w) {
        WriteTrainingKind(w, QStringLiteral("2026/2027"), TrainingRows(QStringLiteral("2026/2027"), QStringLiteral("-1")), {"1"});
    });

    // 77 stored with other figures is updated, 88 is new; the master data of the file come along.
    db::exec(masterDb(), QStringLiteral("DELETE FROM Schiri"));
    db::exec(masterDb(), QStringLiteral("DELETE FROM SR_Ausfall"));
    db::exec(divisionDb(), QStringLiteral("DELETE FROM SRSchulung WHERE SRNummer = '88'"));
    // Only the row of 77 is left at this point. It now differs from the file in a flag, a text and
    // the name, and the import must restore all three.
    db::exec(divisionDb(), QStringLiteral("UPDATE SRSchulung SET Teil3 = 0, Txt12 = NULL, SRName = 'alt'"));
    bool wrote = false;
    run(file, [&](MasterImport& m, const ImportUnit& u) { wrote = ImportTraining(m, u, file, QStringLiteral("2026/2027"), account); });
    EXPECT_TRUE(wrote);
    EXPECT_EQ(rows(divisionDb(), "SRSchulung"), stored);
    EXPECT_EQ(scalarCount("SELECT COUNT(*) FROM Schiri"), 2);
    EXPECT_EQ(scalarCount("SELECT COUNT(*) FROM SR_Ausfall"), 1);
    // One of each: 77 was found by number and season and updated, 88 was missing and inserted.
    EXPECT_EQ(account.changedRows(QStringLiteral("SRSchulung")), 1);
    EXPECT_EQ(account.addedRows(QStringLiteral("SRSchulung")), 1);

    // Found by the page's season; a new row takes its own record's season.
    ExchangeContent other = file;
    for (ExchangeRecord& r : other.records)
        if (r.tag == QLatin1String("SSU"))
            r.cells[5] = QStringLiteral("2027/2028");
    // No row has the season 2030/2031, so neither referee is found and both are inserted. They
    // take 2027/2028 from their records, which gives the two rows counted below.
    run(other, [&](MasterImport& m, const ImportUnit& u) { ImportTraining(m, u, other, QStringLiteral("2030/2031"), account); });
    EXPECT_EQ(db::scalar(divisionDb(), QStringLiteral("SELECT COUNT(*) FROM SRSchulung WHERE Spielzeit = '2027/2028'")).toInt(), 2);

    // Without training records nothing is written.
    ExchangeContent none = file;
    std::erase_if(none.records, [](const ExchangeRecord& r) { return r.tag == QLatin1String("SSU"); });
    // The file still carries its referees. With the table emptied, importing them would change the
    // checksum, so the comparison also shows that the master data was left alone.
    db::exec(masterDb(), QStringLiteral("DELETE FROM Schiri"));
    const QString sum = checksum();
    run(none, [&](MasterImport& m, const ImportUnit& u) { wrote = ImportTraining(m, u, none, QStringLiteral("2026/2027"), account); });
    EXPECT_FALSE(wrote);
    EXPECT_EQ(checksum(), sum);
}

// Mutated files of the three kinds: refused by the reading or the import with nothing changed,
// or imported whole.
TEST_F(SmallImportsTest, MutatedFilesAreRefusedOrImportedWhole)
{
    district(QStringLiteral("1"), QStringLiteral("Nord"));
    club(QStringLiteral("100"), QStringLiteral("SV Nord"));
    referee(QStringLiteral("77"), QStringLiteral("Pfiff"), {QStringLiteral("100")});
    frameworkPlan("2026/2027", "2026-08-08");
    figures("100", "2026/2027", 12.5);
    training("77", "2026/2027", true);
    QByteArray payloads[3];
    const ExchangeContent files[] = {
        exported(
            ExchangeKind::RTP, [](MasterRecordWriter& w) { WriteFrameworkPlan(w.out(), QStringLiteral("Kreisliga"), QStringLiteral("2026/2027")); },
            &payloads[0]),
        exported(
            ExchangeKind::SSI, [](MasterRecordWriter& w) { WriteQuotaKind(w, QStringLiteral("2026/2027"), {"100"}, {"1"}); }, &payloads[1]),
        exported(
            ExchangeKind::SSU,
            [](MasterRecordWriter& w) {
                WriteTrainingKind(w, QStringLiteral("2026/2027"), TrainingRows(QStringLiteral("2026/2027"), QStringLiteral("-1")), {"1"});
            },
            &payloads[2]),
    };
    // A fixed seed repeats the same 150 mutations in every run, so a failure can be reproduced by
    // its index.
    QRandomGenerator rng(74);
    int imported = 0, refused = 0;
    for (int i = 0; i < 150; ++i) {
        // The index picks the kind in turn, which gives 50 mutated files for each of the three.
        const ExchangeContent& base = files[i % 3];
        QByteArray p = payloads[i % 3];
        // Falls between 0 and the last byte, so overwriting stays inside the payload and cutting
        // at 0 leaves an empty file.
        const int at = int(rng.bounded(int(p.size())));
        switch (rng.bounded(3)) {
        case 0:
            // The new byte may equal the old one, which leaves the file intact and is one way to
            // reach a successful import.
            p[at] = char(rng.bounded(256));
            break;
        case 1:
            p.truncate(at);
            break;
        default:
            // A tab shifts the fields after it, a tab with a line end splits a record in two.
            p.insert(at, rng.bounded(2) ? QByteArray("\t") : QByteArray("\t\r\n"));
        }
        // Taken anew in each round, because a mutated file that was imported earlier may have
        // changed the tables.
        const QString sum = checksum();
        ExchangeContent file;
        try {
            file = readExchangePayload(p, base.fileName);
        } catch (const ExchangeFileError&) {
            ++refused;
            EXPECT_EQ(checksum(), sum);
            continue;
        }
        // Holds pointers into the records of this round's file, so it is built after reading and
        // used before the file goes out of scope. Records without a club number are left out.
        std::vector<const ExchangeRecord*> ssi;
        for (const ExchangeRecord& r : file.records)
            if (r.tag == QLatin1String("SSI") && !r.field(1).isEmpty())
                ssi.push_back(&r);
        try {
            // No page supplies a season here, so it is taken from the file's last record, field 3
            // for the figures and field 5 for the training.
            run(file, [&](MasterImport& m, const ImportUnit& u) {
                if (file.kind == ExchangeKind::RTP)
                    ImportFrameworkPlan(u, file, account);
                else if (file.kind == ExchangeKind::SSI)
                    ImportRefereeFigures(m, u, file, ssi, fieldOfLastRecord(file, 3), account);
                else
                    ImportTraining(m, u, file, fieldOfLastRecord(file, 5), account);
            });
            ++imported;
        } catch (const ImportError&) {
            ++refused;
            EXPECT_EQ(checksum(), sum) << i;
        }
    }
    // If the mutations led to one outcome only, the other half of the promise would go untested,
    // so both must have occurred.
    EXPECT_GT(imported, 0);
    EXPECT_GT(refused, 0);
}

} // namespace
