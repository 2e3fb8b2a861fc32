/*
 * Checks that renumbering a club, pass, referee or pitch reaches the referencing fields of both
 * databases, or changes none of them. keyReferences supplies table, field and database for a kind;
 * the fixture uses that list to plant rows before RenumberKey runs and to count them afterwards. A
 * reference added to the list is thus tested without new code here.
 */
#include "MasterDataFixture.h"

#include "masterdata/Renumbering.h"

using namespace vnx;
using namespace vnx::db;
using vnx::test::MasterDataTest;

class Renumbering : public MasterDataTest {
protected:
    QSqlDatabase dbOf(const KeyReference& r) { return r.master ? masterDb() : divisionDb(); }
    // Every referencing field gets one row with the old number (in other letter case) and
    // one row with another number.
    void seed(KeyKind kind, const QString& oldStored)
    {
        // The pass run knows this table, but the division database may lack it. One test calls
        // seed() four times, so it is created just once.
        if (!tableExists(divisionDb(), "ZLV_Urteile"))
            exec_(divisionDb(), "CREATE TABLE ZLV_Urteile (Passnummer TEXT)");
        for (const KeyReference& r : keyReferences(kind)) {
            // Names cannot be bound as parameters, so table and field go quoted into the text.
            const QString sql = QStringLiteral("INSERT INTO \"%1\" (\"%2\") VALUES (?)").arg(r.table, r.field);
            exec_(dbOf(r), sql, {oldStored});
            exec_(dbOf(r), sql, {"X9"});
        }
    }
    static void exec_(const QSqlDatabase& d, const QString& sql, const QVariantList& b = {}) { db::exec(d, sql, b); }
    qint64 holding(const KeyReference& r, const QString& value)
    {
        return db::scalar(dbOf(r), QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"%2\" = ?").arg(r.table, r.field), {value})
            .toLongLong();
    }
};

TEST_F(Renumbering, EveryReferenceOfEachKindTakesTheNewNumber)
{
    for (KeyKind kind : {KeyKind::Club, KeyKind::Pass, KeyKind::Referee, KeyKind::Pitch}) {
        // The counts below are exact, so Ini starts empty for each kind; the other tables keep the
        // rows of earlier kinds.
        exec("DELETE FROM Ini");
        seed(kind, "ab1");
        ASSERT_TRUE(RenumberKey(kind, "AB1", "N7"));
        for (const KeyReference& r : keyReferences(kind)) {
            EXPECT_EQ(holding(r, "N7"), 1) << r.table.toStdString() << "." << r.field.toStdString();
            EXPECT_EQ(holding(r, "ab1"), 0) << r.table.toStdString() << "." << r.field.toStdString();
            EXPECT_EQ(holding(r, "X9"), 1) << r.table.toStdString();
        }
    }
}

TEST_F(Renumbering, RefusedStoreOrFailingStatementChangesNothing)
{
    seed(KeyKind::Club, "C1");
    // The callback writes first and then refuses, so its false result has to undo its own write
    // too.
    EXPECT_FALSE(RenumberKey(KeyKind::Club, "C1", "C2", [&] {
        exec("UPDATE Spieler SET Verein = 'C2' WHERE Verein = 'C1'"); // written, then refused
        return false;
    }));
    // A trigger on a late division table fails half-way through.
    exec_(divisionDb(), "CREATE TRIGGER stop BEFORE UPDATE ON Urteile BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    EXPECT_THROW(RenumberKey(KeyKind::Club, "C1", "C2", [&] {
        exec("INSERT INTO Vereine (VNr, VereinName) VALUES ('C2', 'Neu')");
        return true;
    }),
                 DbError);
    // Both failed runs must leave the seeded C1 row in each field, in the master and the division
    // database.
    for (const KeyReference& r : keyReferences(KeyKind::Club)) {
        EXPECT_EQ(holding(r, "C1"), 1) << r.table.toStdString() << "." << r.field.toStdString();
        EXPECT_EQ(holding(r, "C2"), 0) << r.table.toStdString() << "." << r.field.toStdString();
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Vereine WHERE VNr = 'C2'").toInt(), 0);
    // The extra division database is detached again: a second run works.
    exec_(divisionDb(), "DROP TRIGGER stop");
    EXPECT_TRUE(RenumberKey(KeyKind::Club, "C1", "C2"));
    EXPECT_EQ(holding(keyReferences(KeyKind::Club).back(), "C2"), 1);
}

TEST_F(Renumbering, WithoutTheEditionTableThePassRunSkipsIt)
{
    // seed() would create the table, so the rows are entered by hand here.
    ASSERT_FALSE(tableExists(divisionDb(), "ZLV_Urteile"));
    addPlayer("P1", "Muster", "Max");
    exec_(divisionDb(), "INSERT INTO StSpieler (Passnummer) VALUES ('P1')");
    EXPECT_TRUE(RenumberKey(KeyKind::Pass, "P1", "P2"));
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT Passnummer FROM StSpieler").toString(), "P2");
}
