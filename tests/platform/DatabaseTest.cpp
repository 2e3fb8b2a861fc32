/*
 * Tests the database layer against real SQLite files: table definitions and seed rows, Dataset as
 * the record-by-record way in, plain SQL through exec and scalar, transactions, German ordering
 * and error texts. Most tests write by one route and check by the other, so a Dataset that merely
 * agrees with itself does not pass. Master data and division data are two separate databases,
 * reached by masterDb() and divisionDb(). A Dataset is opened first, then append, edit or setValue
 * starts a change, and post stores it or cancel drops it. Several counts include rows that a new
 * folder already holds, such as the district "0" in Kreise.
 */
#include "common/ProgramFolder.h"
#include "core/Tables.h"
#include "platform/db/Dataset.h"
#include "platform/db/Values.h"

#include <QDir>
#include <algorithm>

using namespace vnx;
using namespace vnx::db;

class DataLayer : public test::ProgramFolderTest {};

TEST_F(DataLayer, CreatesEveryTableWithSeeds)
{
    QSqlDatabase m = masterDb();
    QSqlDatabase d = divisionDb();
    // SQLite adds sqlite_sequence by itself once a table uses AUTOINCREMENT, so it is left out of
    // both counts. A table added to the program changes one of these numbers.
    EXPECT_EQ(scalar(m, "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name<>'sqlite_sequence'").toInt(), 23);
    EXPECT_EQ(scalar(d, "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name<>'sqlite_sequence'").toInt(), 26);
    // The two zeros matter as much as the other counts: addresses and referees start empty.
    const std::vector<std::pair<const char*, int>> seeds = {
        {"Anrede", 6}, {"Anstoss", 9}, {"Rubrik", 11}, {"Spielart", 2}, {"Spielklassen", 12},
        {"Torart", 5}, {"Vereine", 1}, {"Ini", 1}, {"Adressen", 0}, {"Schiri", 0}};
    for (const auto& [t, n] : seeds)
        EXPECT_EQ(rowCount(m, t), n) << t;
    EXPECT_EQ(scalar(m, "SELECT VereinName FROM Vereine WHERE VNr='0'").toString(), "keine Zuordnung");
    EXPECT_EQ(scalar(m, "SELECT Bezeichnung FROM Anstoss ORDER BY Zaehler DESC LIMIT 1").toString(), QString::fromUtf8("Mädchen"));
    // Torart has no primary key, so its fifth seed is addressed by SQLite's own rowid. This ties
    // the test to the order in which the seeds are inserted.
    EXPECT_EQ(scalar(m, "SELECT Torart FROM Torart WHERE rowid=5").toString(), QString::fromUtf8("Freistoß"));
    EXPECT_EQ(scalar(m, "SELECT Bezeichnung FROM Spielklassen WHERE Stufe=10").toString(), "2. Bundesliga");
}

TEST_F(DataLayer, FieldsAndTypesFollowTheDefinitions)
{
    // One expected column definition; size is the text length of an Alpha field and 0 for the
    // other types listed here.
    struct Expect {
        const char* table;
        const char* field;
        FieldType type;
        int size;
    };
    const Expect cases[] = {
        {"Adressen", "AdrLfdNr", FieldType::AutoInc, 0},   {"Adressen", "AdrFunktion", FieldType::Alpha, 30},
        {"Schiri", "Linie1", FieldType::Alpha, 15},        {"Schiri", "Linie2", FieldType::Alpha, 15},
        {"Katalog", "Kat1Euro", FieldType::Money, 0},      {"Spielplan", "ToreV1", FieldType::Short, 0},
        {"Ini", "Passwort", FieldType::Alpha, 255},         {"Ini", "StandardGelbRotStaffel", FieldType::Logical, 0},
        {"PlanID", "IDNr", FieldType::AutoInc, 0},          {"SpielGem", "VereinStamm", FieldType::Alpha, 10},
    };
    for (const auto& c : cases) {
        const TableDef* t = findTableDef(c.table);
        // Both ASSERTs end the test on an unknown table or field, before the null pointer is used
        // below.
        ASSERT_TRUE(t) << c.table;
        const FieldDef* f = t->field(c.field);
        ASSERT_TRUE(f) << c.table << "." << c.field;
        EXPECT_EQ(f->type, c.type) << c.field;
        EXPECT_EQ(f->size, c.size) << c.field;
    }
    // The field count is checked in the definition and again in the created table, so a column
    // lost between the two is noticed. A new Ini field changes both numbers.
    EXPECT_EQ(iniTableDef().fields.size(), 151u);
    EXPECT_EQ(tableFields(masterDb(), "Ini").size(), 151);
    EXPECT_EQ(tableFields(masterDb(), "Ini").first(), "StaffelPlanID");
    EXPECT_EQ(tableFields(divisionDb(), "Spielplan").size(), int(findTableDef("Spielplan")->fields.size()));
    // Tables without a primary key.
    for (const char* t : {"Anrede", "Nachholtext", "Rubrik", "Spielart", "SR_Staffel", "SR_Verein", "Torart"})
        EXPECT_STREQ(findTableDef(t)->primaryKey, "") << t;
}

TEST_F(DataLayer, DroppedTableComesBackAloneWithItsSeeds)
{
    // Torart is emptied but kept, Anrede is dropped whole. After prepare() Anrede has its 6 seeds
    // again while Torart still has 0 rows: an empty table counts as the user's choice and is not
    // seeded anew.
    exec(masterDb(), "DELETE FROM Torart");
    dropTable(masterDb(), "Anrede");
    prepare();
    EXPECT_EQ(rowCount(masterDb(), "Anrede"), 6);
    EXPECT_EQ(rowCount(masterDb(), "Torart"), 0);
    EXPECT_EQ(rowCount(masterDb(), "Ini"), 1);
}

TEST_F(DataLayer, ShortLeagueLevelTableIsRecreated)
{
    // Unlike Torart above, a shortened Spielklassen is not left as it is: with the levels above 5
    // gone, prepare() brings it back to 12 rows.
    exec(masterDb(), "DELETE FROM Spielklassen WHERE Stufe > 5");
    prepare();
    EXPECT_EQ(rowCount(masterDb(), "Spielklassen"), 12);
}

TEST_F(DataLayer, TextIsCutAndEmptyTextIsNull)
{
    Dataset ds(Global().MasterDataDir, "Kreise");
    ds.open();
    ds.append();
    ds.setValue("Nummer", "ABCDEFGHIJ"); // A 6
    ds.setValue("Name", "");
    ASSERT_TRUE(ds.post());
    // After post the record shows the cut value, ten letters reduced to six, without being loaded
    // again. The empty name reads as "" here although the column holds NULL, which the SQL query
    // below tells apart.
    EXPECT_EQ(ds.text("Nummer"), "ABCDEF");
    EXPECT_EQ(ds.text("Name"), "");
    EXPECT_TRUE(scalar(masterDb(), "SELECT Name IS NULL FROM Kreise WHERE Nummer='ABCDEF'").toBool());
}

// Every stored form a column can hold (NULL, empty text, dates good and bad, integers past a
// double's precision, reals, blobs, digits as text) reads back as the Qt driver plus fromDb read it.
TEST_F(DataLayer, LoadedValuesMatchTheDriversReading)
{
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; a detour through
    // double would return it one lower.
    const QStringList stored = {"NULL", "''", "'Müller'", "'2024-02-29'", "'2024-13-45'", "'1.3.2024'", "9007199254740993",
                                "2", "0", "1.5", "12.345", "X'00FF10'", "X''", "'12'", "'2024-02-29 10:00'"};
    for (const char* table : {"Spieler", "Katalog"}) {
        QSqlDatabase m = masterDb();
        ASSERT_TRUE(tableExists(m, table)) << table;
        // The column is declared without a type, so SQLite converts nothing and keeps each value
        // in the form it was written.
        exec(m, QStringLiteral("ALTER TABLE %1 ADD COLUMN Extra").arg(table)); // outside the definition: read as text
        // Read after the ALTER, so that Extra is filled and compared too.
        const QStringList fields = tableFields(m, table);
        // The highest rowid before the inserts; the filter below uses it to leave out seeded rows.
        // COALESCE gives 0 for an empty table.
        const qlonglong before = scalar(m, QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM %1").arg(table)).toLongLong();
        for (int r = 0; r < stored.size(); ++r) {
            QStringList cols, vals;
            for (int c = 1; c < fields.size(); ++c) { // the first field is the rowid
                cols << quoteIdent(fields[c]);
                // Shifts the list by one for each row and column, so over the 15 rows every column
                // gets each form once. Column 1 starts with '' in row 0 and reaches NULL in row
                // 14, as (14 + 1) % 15 is 0.
                vals << stored[(r + c) % stored.size()];
            }
            exec(m, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(','), vals.join(',')));
        }
        Dataset ds(m, table);
        ds.setFilter("rowid > ?", {before});
        ds.open();
        ASSERT_EQ(ds.recordCount(), stored.size()) << table;
        const TableDef* def = findTableDef(table);
        for (int row = 0; row < ds.recordCount(); ++row) {
            // Fetched by rowid, so the comparison does not depend on the order in which the
            // Dataset holds its rows.
            QSqlQuery q = exec(m, QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(table), {ds.rowIdAt(row)});
            ASSERT_TRUE(q.next());
            for (int c = 0; c < fields.size(); ++c) {
                const FieldDef* d = def->field(fields[c]);
                const FieldDef f = d ? *d : FieldDef{"Extra", FieldType::Alpha, 0};
                const QVariant want = fromDb(f, q.value(c));
                const QVariant got = ds.valueAt(row, fields[c]);
                // A null and an empty QString compare equal, and in Qt 6 a QVariant holding a null
                // QString is not itself null. The difference therefore needs a check of its own.
                const bool sameText = got.typeId() != QMetaType::QString || got.toString().isNull() == want.toString().isNull();
                // The type is compared as well because QVariant's == converts between number
                // types, so an int 2 would equal a double 2.0.
                EXPECT_TRUE(got.typeId() == want.typeId() && got.isNull() == want.isNull() && got == want && sameText)
                    << table << "." << fields[c].toStdString() << " row " << row << ": " << got.toString().toStdString()
                    << " (" << got.typeName() << ") instead of " << want.toString().toStdString() << " (" << want.typeName() << ")";
            }
        }
    }
}

TEST_F(DataLayer, FindKeyAndNearestOnNoCaseIndex)
{
    Dataset ds(Global().MasterDataDir, "Kreise");
    ds.setIndex("IdxNr");
    ds.open();
    for (const char* n : {"A1", "B7", "C3"}) {
        ds.append();
        ds.setValue("Nummer", n);
        ASSERT_TRUE(ds.post());
    }
    EXPECT_TRUE(ds.findKey({"a1"}));
    EXPECT_EQ(ds.text("Nummer"), "A1");
    // An exact search fails for b8, while the nearest search goes on to the first key not below
    // it: b8 lies after B7, so C3 is found.
    EXPECT_FALSE(ds.findKey({"b8"}));
    ds.findNearest({"b8"});
    EXPECT_EQ(ds.text("Nummer"), "C3");
    // The unique district index refuses the same number in another case.
    ds.append();
    ds.setValue("Nummer", "a1");
    EXPECT_THROW(ds.post(), DbError);
    // A post refused by the database throws but leaves the record in editing, so the input can be
    // corrected. Here cancel() drops it, and the count stays at the three new rows plus one.
    EXPECT_TRUE(ds.isEditing());
    ds.cancel();
    EXPECT_EQ(rowCount(masterDb(), "Kreise"), 4); // beside the district "0" of every folder
}

TEST_F(DataLayer, AutoIncrementNeverReusesANumber)
{
    QSqlDatabase m = masterDb();
    exec(m, "INSERT INTO Funktion (Funktion) VALUES ('a')");
    exec(m, "INSERT INTO Funktion (Funktion) VALUES ('b')");
    // Without AUTOINCREMENT SQLite would hand out the highest existing number plus one, and so
    // give a deleted last number to a new row. If last is 2, the row 'c' must get 3, not 2 again.
    const qint64 last = scalar(m, "SELECT MAX(LfdNr) FROM Funktion").toLongLong();
    exec(m, "DELETE FROM Funktion WHERE LfdNr = ?", {last});
    exec(m, "INSERT INTO Funktion (Funktion) VALUES ('c')");
    EXPECT_EQ(scalar(m, "SELECT MAX(LfdNr) FROM Funktion").toLongLong(), last + 1);
}

TEST_F(DataLayer, RefusedBeforePostKeepsRecordInEditing)
{
    Dataset ds(Global().MasterDataDir, "Funktion");
    ds.open();
    int calls = 0;
    // The hook decides whether post may write: false makes post return false without an exception,
    // and the new record stays in Insert with its input. The two post calls below account for the
    // two calls counted.
    ds.beforePost = [&](Dataset& d) {
        ++calls;
        return !d.text("Funktion").isEmpty();
    };
    ds.append();
    EXPECT_FALSE(ds.post());
    EXPECT_EQ(ds.state(), Dataset::State::Insert);
    EXPECT_EQ(rowCount(masterDb(), "Funktion"), 0);
    ds.setValue("Funktion", "Kassierer");
    EXPECT_TRUE(ds.post());
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    EXPECT_EQ(rowCount(masterDb(), "Funktion"), 1);
    EXPECT_EQ(calls, 2);
    // An unchanged record is not written, and the check is not asked again for nothing.
    ds.edit();
    EXPECT_FALSE(ds.isModified());
}

// A value typed and typed back as the record held it is no change: the record reads as
// unchanged (nothing to ask about, nothing to write), a field changed for good still counts.
TEST_F(DataLayer, AValuePutBackIsNoChange)
{
    exec(masterDb(), "INSERT INTO Funktion (Funktion) VALUES ('Kassierer')");
    Dataset ds(Global().MasterDataDir, "Funktion");
    ds.open();
    ds.edit();
    ds.setValue("Funktion", "Kassiererin");
    EXPECT_TRUE(ds.isModified());
    ds.setValue("Funktion", "Kassierer");
    EXPECT_FALSE(ds.isModified());
    // The comparison is with the value the record held when editing began, not with the previous
    // input, so going back to "Kassierer" cleared the change and this third value counts as one
    // again.
    ds.setValue("Funktion", "Jugendleiter");
    EXPECT_TRUE(ds.post());
    EXPECT_EQ(scalar(masterDb(), "SELECT Funktion FROM Funktion").toString(), "Jugendleiter");
    // A new record with a field typed and emptied again is as one never typed into.
    ds.append();
    ds.setValue("Funktion", "x");
    ds.setValue("Funktion", QString());
    EXPECT_FALSE(ds.isModified());
    ds.cancel();
}

TEST_F(DataLayer, TransactionOverTwoDatabasesIsAtomic)
{
    QSqlDatabase m = masterDb();
    // Attaching the division database to the master connection puts both files under one
    // transaction; two separate connections could not roll back together.
    attach(m, Global().DivisionDataDir, "div");
    {
        Transaction tx(m);
        exec(m, "INSERT INTO Funktion (Funktion) VALUES ('x')");
        exec(m, "INSERT INTO div.Ewig DEFAULT VALUES");
        EXPECT_THROW(exec(m, "INSERT INTO div.NoSuchTable VALUES (1)"), DbError);
    } // no commit: both roll back
    // SQLite refuses DETACH inside a transaction, so the block must end, and tx with it, before
    // this line.
    detach(m, "div");
    EXPECT_EQ(rowCount(m, "Funktion"), 0);
    EXPECT_EQ(rowCount(divisionDb(), "Ewig"), 0);
}

TEST_F(DataLayer, NestedTransactionRollsBackOnlyItsPart)
{
    QSqlDatabase m = masterDb();
    Transaction outer(m);
    exec(m, "INSERT INTO Funktion (Funktion) VALUES ('a')");
    {
        // The inner transaction ends without a commit, so 'b' is undone while 'a' stays for the
        // outer commit: one row remains.
        Transaction inner(m);
        exec(m, "INSERT INTO Funktion (Funktion) VALUES ('b')");
    }
    outer.commit();
    EXPECT_EQ(rowCount(m, "Funktion"), 1);
}

TEST_F(DataLayer, GermanOrdering)
{
    QSqlDatabase m = masterDb();
    for (const char* n : {"Berta", "Ärzte", "anton", "Zeppelin"})
        exec(m, "INSERT INTO Funktion (Funktion) VALUES (?)", {QString::fromUtf8(n)});
    // Plain byte order would give Berta, Zeppelin, anton, Ärzte, with capitals first and the
    // umlaut last. The DE collation ignores case here and sorts Ä with A.
    QSqlQuery q = exec(m, "SELECT Funktion FROM Funktion ORDER BY Funktion COLLATE DE");
    QStringList got;
    while (q.next())
        got << q.value(0).toString();
    EXPECT_EQ(got, QStringList({"anton", QString::fromUtf8("Ärzte"), "Berta", "Zeppelin"}));
}

TEST(Values, DatesMoneyColours)
{
    EXPECT_TRUE(isNoDate(QVariant()));
    // 1899-12-30 stands for "no date", as do a null value and text that is no date; the day after
    // it is already a real date.
    EXPECT_TRUE(isNoDate(QVariant("1899-12-30")));
    EXPECT_TRUE(isNoDate(QVariant("kein Datum")));
    EXPECT_FALSE(isNoDate(QVariant("1899-12-31")));
    EXPECT_EQ(dateToDb(QDate(2008, 8, 3)), "2008-08-03");
    // The input lies just above the half cent, so the result does not hang on how 12.345 itself is
    // held in binary.
    EXPECT_DOUBLE_EQ(roundMoney(12.345000001), 12.35);
    // Red is the lowest byte and blue the highest, the reverse of the usual RRGGBB notation:
    // 0x00FFAA below is red AA, green FF, blue 00.
    EXPECT_EQ(numberFromColor(QColor(213, 213, 255)), 213 + 256 * 213 + 65536 * 255);
    EXPECT_EQ(colorFromNumber(0x00FFAA), QColor(0xAA, 0xFF, 0x00));
}

TEST_F(DataLayer, IndexOrderIsGermanAndNearestFollowsIt)
{
    Dataset ds(Global().MasterDataDir, "Kreise");
    ds.setIndex("IdxName");
    ds.open();
    for (const char* n : {"Zwickau", "Österreich", "Aachen", "Oberhausen"}) {
        // No Nummer is set on these four rows. Several may stand side by side because a unique
        // index in SQLite does not treat NULLs as equal.
        ds.append();
        ds.setValue("Name", QString::fromUtf8(n));
        ASSERT_TRUE(ds.post());
    }
    QStringList order;
    for (ds.first(); !ds.eof(); ds.next())
        if (ds.text("Nummer") != "0") // the district "0" of every folder
            order << ds.text("Name");
    EXPECT_EQ(order, QStringList({"Aachen", "Oberhausen", QString::fromUtf8("Österreich"), "Zwickau"}));
    // The search must use the same collation as the order: "os" comes after Oberhausen and, with Ö
    // sorted as O, just before Österreich. By byte order Ö would come after Zwickau.
    ds.findNearest({"os"});
    EXPECT_EQ(ds.text("Name"), QString::fromUtf8("Österreich"));
}

TEST_F(DataLayer, LoadedNumberTextsFollowTheGermanCompare)
{
    // A column of digits only is sorted without collation keys; with one letter it takes them.
    const QStringList digits = {"9", "10", "010", "1", "0099", "19", "100"};
    for (const QStringList& values : {digits, digits + QStringList{"1a", "A9"}}) {
        Dataset w(Global().MasterDataDir, "Kreise");
        w.open();
        for (const QString& v : values) {
            w.append();
            w.setValue("Nummer", v);
            ASSERT_TRUE(w.post());
        }
        // A second Dataset, opened after the rows are stored, so the order tested is the one made
        // while loading and not the one kept up during the inserts.
        Dataset ds(Global().MasterDataDir, "Kreise");
        ds.setIndex("IdxNr");
        ds.open();
        QStringList order;
        for (ds.first(); !ds.eof(); ds.next())
            if (values.contains(ds.text("Nummer")))
                order << ds.text("Nummer");
        QStringList expected = values;
        // The expected order comes from germanCompare itself, so the test demands that both ways
        // of sorting agree with it and fixes no order of its own.
        std::stable_sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) { return germanCompare(a, b) < 0; });
        EXPECT_EQ(order, expected);
        // Both passes use the same numbers, which the unique index would refuse the second time if
        // they were still there.
        exec(masterDb(), "DELETE FROM \"Kreise\" WHERE \"Nummer\" <> '0'");
    }
}

TEST_F(DataLayer, MovingWhileEditingStoresTheRecordFirst)
{
    Dataset ds(Global().MasterDataDir, "Funktion");
    ds.open();
    for (const char* n : {"a", "b"}) {
        ds.append();
        ds.setValue("Funktion", n);
        ASSERT_TRUE(ds.post());
    }
    ds.first();
    // Goes to the last record just to learn its rowid; the cursor is put back on the first record
    // below.
    const qint64 second = [&] { ds.last(); return ds.rowId(); }();
    ds.first();
    // No edit() is called first: setting a value on a record being browsed starts the editing. The
    // move to the other record then has to post "a2" before it leaves.
    ds.setValue("Funktion", "a2");
    ASSERT_TRUE(ds.locateRowId(second));
    EXPECT_EQ(ds.text("Funktion"), "b");
    EXPECT_EQ(scalar(masterDb(), "SELECT COUNT(*) FROM Funktion WHERE Funktion IN ('a2','b')").toInt(), 2);
}

TEST_F(DataLayer, ErrorsNameTheDatabaseFileAndKeepTheStatementOutOfTheText)
{
    const QString file = QDir::toNativeSeparators(db::databaseFile(Global().MasterDataDir));
    try {
        // Both rows come in one statement and differ only in case, which is enough to break the
        // unique index on Nummer.
        db::exec(masterDb(), "INSERT INTO Kreise (Nummer, Name) VALUES ('K1', 'a'), ('k1', 'b')");
        FAIL() << "the unique index let a second K1 through";
    } catch (const db::DbError& e) {
        // Only the start of the message is fixed, up to the file path in the platform's own
        // notation.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Der Datensatz widerspricht einer Regel der Datenbank \"%1\"").arg(file)))
            << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("INSERT")) << e.message().toStdString();
    }
}

TEST_F(DataLayer, FolderProblemsSayWhatCannotBeDone)
{
    // The paths are cleaned here and again in the writable test below, since they are compared as
    // plain strings.
    const QString program = QDir::cleanPath(Global().ProgramDir);
    const QString master = QDir::cleanPath(Global().MasterDataDir);
    const QString file = db::databaseFile(master);
    const QString missing = program + "/Fehlt";
    struct Case {
        const char* what;
        QString folder;
        QStringList protectedPaths;
        QString expected; // empty = usable
    };
    // A missing folder gives two different messages: with a writable parent it just does not
    // exist, with a protected parent it cannot be created either, and that parent is named. In the
    // last case the folder is writable and only the database file in it is not.
    const Case cases[] = {
        {"usable", master, {}, {}},
        {"missing", missing, {}, QStringLiteral("Der Datenordner \"%1\" existiert nicht.").arg(missing)},
        {"missing below a protected folder", missing, {program},
         QStringLiteral("Der Datenordner \"%1\" fehlt und kann nicht angelegt werden: der Ordner \"%2\" ist schreibgeschützt.").arg(missing, program)},
        {"protected folder", master, {master}, QStringLiteral("Der Datenordner \"%1\" ist schreibgeschützt").arg(master)},
        {"protected file", master, {file}, QStringLiteral("Die Datenbank \"%1\" ist schreibgeschützt").arg(file)},
    };
    for (const Case& c : cases) {
        const QStringList paths = c.protectedPaths;
        // Replaces the question whether a path is writable, so no real file permissions have to be
        // changed. The list is captured by value because the function stays installed after this
        // pass of the loop.
        db::setWritableTest([paths](const QString& p) { return !paths.contains(QDir::cleanPath(p)); });
        const QString problem = db::folderProblem(c.folder);
        if (c.expected.isEmpty())
            EXPECT_TRUE(problem.isEmpty()) << c.what << ": " << problem.toStdString();
        else
            EXPECT_TRUE(problem.startsWith(c.expected)) << c.what << ": " << problem.toStdString();
    }
    // The replacement is global to the process; it is taken out again so that later tests do not
    // see protected paths.
    db::setWritableTest({});
}
