#include "MasterDataFixture.h"

#include "masterdata/KickOff.h"

using namespace vnx;
using vnx::test::MasterDataTest;

TEST(KickOffRules, SeasonOrderAndNormalisation)
{
    struct Case {
        KickOffRow row;
        bool reversed;
    };
    const Case cases[] = {
        {{1, 8, 31, 5, ""}, false},  // crosses the turn of the year
        {{1, 3, 31, 8, ""}, true},   // spring into the next season
        {{15, 9, 1, 9, ""}, true},   // same month, day reversed
        {{1, 9, 1, 9, ""}, false},   // one day
        {{1, 10, 1, 8, ""}, true},   // both in autumn, month reversed
        {{1, 5, 1, 2, ""}, true},    // both in spring, month reversed
        {{29, 2, 1, 3, ""}, false},  // 29 February is a day like any other
        {{1, 3, 29, 2, ""}, true},
        {{0, 3, 1, 2, ""}, false},   // incomplete: never wrong
    };
    for (const Case& c : cases)
        EXPECT_EQ(kickOffRowReversed(c.row), c.reversed) << c.row.dayFrom << "." << c.row.monthFrom << "-" << c.row.dayTo << "." << c.row.monthTo;

    KickOffRows rows;
    rows[2] = {15, 9, 1, 9, "15:00"};
    rows[5] = {1, 3, 31, 8, ""};
    EXPECT_EQ(firstReversedRow(rows), 3);

    const KickOffRow n = normaliseKickOffRow({31, 4, 30, 2, ""});
    EXPECT_EQ(n.dayFrom, 30);
    EXPECT_EQ(n.dayTo, 29);
    const KickOffRow capped = normaliseKickOffRow({45, 13, 99, 0, ""});
    EXPECT_EQ(capped.dayFrom, 31);
    EXPECT_EQ(capped.monthFrom, 12);
    EXPECT_EQ(capped.dayTo, 31); // no month: only the 31 cap
}

class KickOffStore : public MasterDataTest {};

TEST_F(KickOffStore, IncompletePeriodStoredEmptyAndOddTimeNotShown)
{
    TStammDatMod mod;
    db::Dataset& ds = mod.TAnstoss;
    ds.open();
    ds.append();
    ds.setValue("Bezeichnung", "Test");
    KickOffRows rows;
    rows[0] = {1, 8, 31, 5, "15:00"};
    rows[1] = {1, 6, 0, 6, "11:00"}; // incomplete, time typed
    ASSERT_TRUE(storeKickOffRows(ds, rows));
    const qint64 id = ds.value("Zaehler").toLongLong();
    EXPECT_EQ(scalar("SELECT Zeit1 || '/' || TagBis1 FROM Anstoss WHERE Zaehler = ?", {id}).toString(), "15:00/31");
    EXPECT_EQ(scalar("SELECT COALESCE(Zeit2, '') || '/' || TagVon2 || MonatVon2 FROM Anstoss WHERE Zaehler = ?", {id}).toString(), "/00");

    exec("UPDATE Anstoss SET Zeit1 = '15:00:0' WHERE Zaehler = ?", {id});
    ds.refresh();
    ASSERT_TRUE(ds.locateRowId(id));
    const KickOffRows shown = readKickOffRows(ds);
    EXPECT_TRUE(shown[0].time.isEmpty());
    EXPECT_EQ(shown[0].monthTo, 5);
}
