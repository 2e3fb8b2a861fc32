// What the record layer promises on a large set: a store touches one row, an order change
// sorts what is loaded, a deferred set reads when first used.
#include "common/ProgramFolder.h"
#include "platform/db/Dataset.h"
#include "platform/db/Values.h"

#include <algorithm>

using namespace vnx;
using namespace vnx::db;

namespace {

// Fills the table Vereine with plain SQL on masterDb() and reads it through a Dataset, so that
// what the set holds can be compared with what the database holds. Updates made by SQL while a set
// is open serve as probes: as long as the old value still shows, the row was not read again.
// column() walks the set, and sqlColumn() asks the database for the same kind of list. The date
// test at the end needs neither and runs without the fixture.
class RecordCost : public test::ProgramFolderTest {
protected:
    void addClubs(const std::vector<std::pair<const char*, const char*>>& clubs)
    {
        for (const auto& [nr, name] : clubs)
            exec(masterDb(), "INSERT INTO Vereine (VNr, VereinName, Aktiv) VALUES (?, ?, 1)", {nr, QString::fromUtf8(name)});
    }
    // Leaves the set on its last row, so whatever depends on the current record must be checked
    // before the call.
    static QStringList column(Dataset& ds, const char* field)
    {
        QStringList out;
        for (int i = 0; i < ds.recordCount(); ++i) {
            ds.moveTo(i);
            out << ds.text(field);
        }
        return out;
    }
    QStringList sqlColumn(const QString& sql)
    {
        QStringList out;
        QSqlQuery q = exec(masterDb(), sql);
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

} // namespace

TEST_F(RecordCost, PostReadsBackOnlyItsRecordAndMovesItToItsPlace)
{
    addClubs({{"3", "Zülpich"}, {"1", "Borussia"}, {"2", "Eintracht"}});
    Dataset ds(Global().MasterDataDir, "Vereine");
    ds.setIndex("IdxVereinName");
    ds.setFilter("\"VNr\" <> '0'");
    ds.open();
    ASSERT_EQ(column(ds, "VereinName"), QStringList({"Borussia", "Eintracht", QString::fromUtf8("Zülpich")}));
    // A change behind the set's back shows that the other rows were not read again.
    exec(masterDb(), "UPDATE Vereine SET VereinName = 'Anders' WHERE VNr = '2'");

    // The key is found in lower case, and the field changed next is the indexed one: on post() the
    // row has to move from place 2 to place 0.
    ASSERT_TRUE(ds.findKey({QString::fromUtf8("zülpich")}));
    ds.setValue("VereinName", "Aachen");
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(ds.text("VereinName"), "Aachen");
    EXPECT_EQ(ds.recNo(), 0);
    EXPECT_EQ(column(ds, "VereinName"), QStringList({"Aachen", "Borussia", "Eintracht"}));

    // Insert: at its place; outside the filter: stored, not in the set.
    ds.append();
    ds.setValue("VNr", "4");
    ds.setValue("VereinName", "Chemie");
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(ds.recordCount(), 4);
    ds.append();
    ds.setValue("VNr", "0");
    ds.setValue("VereinName", "Ausgeblendet");
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(ds.recordCount(), 4);
    // Three rows from addClubs(), two posted here and one the program folder brings along, which
    // the filter hides.
    EXPECT_EQ(rowCount(masterDb(), "Vereine"), 6);

    // Remove drops the one row and keeps the position.
    ASSERT_TRUE(ds.findKey({"borussia"}));
    ds.remove();
    EXPECT_EQ(ds.recordCount(), 3);
    // Borussia stood at 1; Chemie moves up into that place and becomes the current record.
    EXPECT_EQ(ds.text("VereinName"), "Chemie");
    EXPECT_EQ(column(ds, "VereinName"), QStringList({"Aachen", "Chemie", "Eintracht"}));
    // The full read now brings in Anders, the name given to VNr 2 by SQL above.
    ds.refresh();
    EXPECT_EQ(column(ds, "VereinName"), QStringList({"Aachen", "Anders", "Chemie"}));
}

TEST_F(RecordCost, OrderSwitchSortsTheLoadedRowsLikeTheDatabase)
{
    addClubs({{"20", "Ölbronn"}, {"3", "aachen"}, {"100", "Oberhausen"}, {"7", "Zwickau"}, {"8", "Aachen"}, {"9", "Straße"},
              {"10", "Strasse"}});
    Dataset ds(Global().MasterDataDir, "Vereine");
    ds.setIndex("IdxVereinName");
    ds.open();
    ASSERT_TRUE(ds.findKey({"oberhausen"}));
    exec(masterDb(), "UPDATE Vereine SET VereinName = 'Geändert' WHERE VNr = '7'");

    ds.setIndex("IdxVNr");
    EXPECT_EQ(ds.text("VereinName"), "Oberhausen") << "the current record stays current";
    EXPECT_EQ(column(ds, "VNr"), sqlColumn("SELECT VNr FROM Vereine ORDER BY VNr COLLATE DE, rowid"));
    ds.setIndex("IdxVereinName");
    EXPECT_EQ(column(ds, "VereinName"), [&] {
        QStringList l = sqlColumn("SELECT VereinName FROM Vereine ORDER BY VereinName COLLATE DE, rowid");
        // SQL knows VNr 7 under its new name and the set under the old one, so the list is put
        // back to Zwickau and sorted anew; the stable sort leaves names that compare equal in
        // rowid order.
        l.replaceInStrings(QString::fromUtf8("Geändert"), "Zwickau");
        std::stable_sort(l.begin(), l.end(), [](const QString& a, const QString& b) { return germanCompare(a, b) < 0; });
        return l;
    }()) << "sorted in memory: the change behind its back is not read";

    // Binary searches on the German order.
    ASSERT_TRUE(ds.findKey({"AACHEN"}));
    // Both aachen and Aachen match the key, so either may be found.
    EXPECT_EQ(ds.text("VereinName").toLower(), "aachen");
    EXPECT_FALSE(ds.findKey({"Ober"}));
    // No name equals ober, so the search stops at the first one after it; a key beyond the last
    // name, such as zz, stops at the last row.
    ds.findNearest({"ober"});
    EXPECT_EQ(ds.text("VereinName"), "Oberhausen");
    ds.findNearest({"zz"});
    EXPECT_EQ(ds.recNo(), ds.recordCount() - 1);
    ds.findNearest({""});
    EXPECT_EQ(ds.recNo(), 0);
}

TEST_F(RecordCost, DeferredSetReadsItsRowsOnFirstUse)
{
    addClubs({{"1", "Borussia"}});
    Dataset ds(Global().MasterDataDir, "Vereine");
    ds.setIndex("IdxVereinName");
    ds.openWhenNeeded();
    EXPECT_TRUE(ds.isOpen());
    EXPECT_FALSE(ds.isLoaded());
    EXPECT_FALSE(ds.isEditing());
    addClubs({{"2", "Alemannia"}});
    EXPECT_EQ(ds.recordCount(), 3); // read now, with the row added meanwhile
    EXPECT_TRUE(ds.isLoaded());
    EXPECT_EQ(ds.text("VereinName"), "Alemannia");
}

TEST(StoredDates, ParsedFromTheirStoredForm)
{
    // A time after the date is ignored; a day or month that does not exist, unpadded numbers, an
    // empty text and plain words give an invalid QDate.
    const std::vector<std::pair<const char*, QDate>> cases = {
        {"2026-03-05", QDate(2026, 3, 5)}, {"1899-12-30", QDate(1899, 12, 30)}, {"2026-03-05 12:00:00", QDate(2026, 3, 5)},
        {"2026-02-30", QDate()},           {"2026-13-01", QDate()},             {"26-3-5", QDate()},
        {"", QDate()},                     {"kein Datum", QDate()}};
    for (const auto& [stored, want] : cases)
        EXPECT_EQ(dateFromDb(QVariant(QString::fromLatin1(stored))), want) << stored;
}

