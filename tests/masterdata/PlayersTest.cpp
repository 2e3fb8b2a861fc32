/*
 * Tests selecting players, searching them by name, copying changed player data into the division
 * database and recording a change of club. One fixture seeds clubs and players in the master
 * database; a second adds a reader for the stored transfer. The tests call a function, then read
 * the dataset or the tables back. For a transfer, the season in Global() and the dataset's current
 * row have to be set first, since RecordTransfer is passed neither season nor pass number.
 */
#include "MasterDataFixture.h"

#include "core/Global.h"
#include "core/Routines.h"
#include "masterdata/Players.h"

using namespace vnx;
using vnx::test::MasterDataTest;

class PlayersLogic : public MasterDataTest {
protected:
    // The rows separate cases that look alike: P4 has club "0", P5 has NULL, P3 is inactive, and
    // just P1 and P3 get gender 1. The quote in A'1 shows up SQL that pastes the number in
    // unescaped.
    void SetUp() override
    {
        MasterDataTest::SetUp();
        addClub("A'1", "Ölstadt");
        addClub("B2", "Adler");
        addPlayer("P1", "Müller", "Max", "A'1");
        addPlayer("P2", "Mueller", "Eva", "A'1");
        addPlayer("P3", "Zorn", "Udo", "B2");
        addPlayer("P4", "Ohne", "Club", "0");
        exec("INSERT INTO Spieler (Passnummer, Name, Verein, Aktiv) VALUES ('P5', 'Null', NULL, 1)");
        exec("UPDATE Spieler SET Aktiv = 0 WHERE Passnummer = 'P3'");
        exec("UPDATE Spieler SET Geschlecht = 1 WHERE Passnummer IN ('P1', 'P3')");
    }
    // Keeps the dataset's order, so comparing with a literal list checks the sorting too.
    QStringList passes(db::Dataset& ds)
    {
        QStringList l;
        for (int i = 0; i < ds.recordCount(); ++i)
            l << ds.valueAt(i, "Passnummer").toString();
        return l;
    }
};

TEST_F(PlayersLogic, SelectionByClubActivityAndGender)
{
    TStammDatMod mod;
    struct Case {
        PlayerSelection sel;
        QStringList expected;
    };
    const Case cases[] = {
        {{kAllClubs, false, 0}, {"P1", "P2", "P3", "P4"}}, // never the player without club
        {{"A'1", false, 0}, {"P1", "P2"}},                 // a quote in the club number
        {{"0", false, 0}, {"P4"}},
        {{kAllClubs, true, 0}, {"P1", "P2", "P4"}},
        {{kAllClubs, false, 1}, {"P1", "P3"}},
        {{"A'1", true, 2}, {"P2"}},
    };
    // One dataset serves the whole loop, so a selection must replace the one before. Club A'1,
    // active, gender 2 leaves P2, since P1 has gender 1.
    for (const Case& c : cases) {
        applyPlayerSelection(mod.TSpieler, c.sel);
        EXPECT_EQ(passes(mod.TSpieler), c.expected) << c.sel.club.toStdString() << c.sel.onlyActive << c.sel.gender;
    }
}

TEST_F(PlayersLogic, OverviewOrderAndNameSearch)
{
    addPlayer("P6", "O'Neill", "Sean", "B2");
    const PlayerOverview all = loadPlayerOverview({});
    ASSERT_EQ(all.size(), 6); // LEFT JOIN: club "0" and no club listed too
    EXPECT_EQ(all.names.front(), "Mueller");
    struct Case {
        const char* typed;
        const char* first;
    };
    // The hits fit a search for the first name not below the typed text, with ü ranked like u:
    // "mü" already stops at Mueller, "mül" passes it and stops at Müller. "Zz" lies behind Zorn
    // and yields the list size.
    const Case cases[] = {{"mü", "Mueller"}, {"mül", "Müller"}, {"MUEL", "Mueller"}, {"o'", "O'Neill"}, {"Zz", nullptr}, {"", "Mueller"}};
    for (const Case& c : cases) {
        const int at = overviewStart(all, QString::fromUtf8(c.typed));
        if (!c.first)
            EXPECT_EQ(at, all.size()) << c.typed;
        else
            EXPECT_EQ(all.names[size_t(at)], QString::fromUtf8(c.first)) << c.typed;
    }
    EXPECT_EQ(loadPlayerOverview({"A'1", true, 2}).size(), 1);
}

TEST_F(PlayersLogic, DivisionUpdateReachesEveryPlanAndSeason)
{
    // The two rows differ just in season, and their pass number is in lower case, so the update
    // has to match regardless of case and season.
    for (const char* season : {"2024/2025", "2025/2026"})
        db::exec(divisionDb(), "INSERT INTO StSpieler (PlanID, Spielzeit, Passnummer, Name, SpielBerPflicht) VALUES (1, ?, 'p1', 'Alt', '2020-01-01')",
                 {season});
    db::exec(divisionDb(), "INSERT INTO StSpieler (PlanID, Passnummer, Name) VALUES (2, 'P2', 'Bleibt')");
    // The result counts updated rows: both p1 rows, not P2. The null competitive date overwrites
    // 2020-01-01 instead of keeping it.
    EXPECT_EQ(UpdateDivisionPlayers("P1", "Neu", "Max", QDate(2001, 2, 3), QDate(), QDate(2022, 8, 1), QDate()), 2);
    // LfdNr gives the order of insertion, so the p1 rows come first and the P2 row third.
    QSqlQuery q = db::exec(divisionDb(), "SELECT Name, Vorname, GebDat, SpielBerPflicht, SpielBerFreund, SpBerEnde FROM StSpieler ORDER BY LfdNr");
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), "Neu");
        EXPECT_EQ(q.value(2).toString(), "2001-02-03");
        EXPECT_EQ(q.value(3).toString(), "1899-12-30"); // an empty date is the zero date
        EXPECT_EQ(q.value(4).toString(), "2022-08-01");
    }
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Bleibt");
}

class Transfers : public PlayersLogic {
protected:
    // Returns the first row's fields in SELECT order, or an empty list if there is no row. The 11
    // has to match the column list, because callers index by position.
    QVariantList transferRow()
    {
        QSqlQuery q = db::exec(divisionDb(), "SELECT Passnummer, Spieler, VereinAlt, VNameAlt, VereinNeu, VNameNeu, Spielzeit, "
                                             "SpBerPflichtAlt, SpBerPflichtNeu, SpBerFreundAlt, SpBerFreundNeu FROM Vereinswechsel");
        QVariantList l;
        if (q.next())
            for (int i = 0; i < 11; ++i)
                l << q.value(i);
        return l;
    }
};

TEST_F(Transfers, RowAndPlayerStoredTogether)
{
    struct Case {
        QString season;     // loaded plan's season
        QDate competitive;  // new dates
        QDate friendly;
        QString expectSeason;
    };
    const Case cases[] = {
        {"2023/2024", QDate(2024, 1, 15), QDate(2024, 1, 16), "2023/2024"},
        {"", QDate(), QDate(), SeasonOfDate(QDate::currentDate())},
    };
    for (const Case& c : cases) {
        // transferRow reads one row, so the previous case's row must go; P1 likewise has to return
        // from B2 to A'1 with the old dates.
        db::exec(divisionDb(), "DELETE FROM Vereinswechsel");
        exec("UPDATE Spieler SET Verein = 'A''1', SpielBerPflicht = '2019-07-01', SpielBerFreund = '2019-07-02' WHERE Passnummer = 'P1'");
        Global().CurrentSeason = c.season;
        TStammDatMod mod;
        mod.TSpieler.open();
        ASSERT_TRUE(mod.TSpieler.findKey({"P1"}));
        ASSERT_TRUE(RecordTransfer(mod, "B2", c.competitive, c.friendly));
        const QVariantList row = transferRow();
        ASSERT_EQ(row.size(), 11);
        EXPECT_EQ(row[1].toString(), "Müller Max");
        EXPECT_EQ(row[2].toString(), "A'1");
        EXPECT_EQ(row[3].toString(), "Ölstadt");
        EXPECT_EQ(row[5].toString(), "Adler");
        EXPECT_EQ(row[6].toString(), c.expectSeason);
        EXPECT_EQ(row[7].toString(), "2019-07-01");
        // An empty date stays empty in the transfer row but becomes the zero date in Spieler.
        EXPECT_EQ(row[8].toString(), c.competitive.isValid() ? "2024-01-15" : "");
        EXPECT_EQ(scalar("SELECT Verein FROM Spieler WHERE Passnummer = 'P1'").toString(), "B2");
        EXPECT_EQ(scalar("SELECT SpielBerPflicht FROM Spieler WHERE Passnummer = 'P1'").toString(),
                  c.competitive.isValid() ? "2024-01-15" : "1899-12-30");
    }
}

TEST_F(Transfers, RefusedStoreKeepsNoTransferRow)
{
    TStammDatMod mod;
    mod.TSpieler.open();
    ASSERT_TRUE(mod.TSpieler.findKey({"P3"}));
    mod.TSpieler.setValue("Name", "  "); // the name check refuses the store
    box().answer(Answer::Cancel);
    EXPECT_FALSE(RecordTransfer(mod, "A'1", {}, {}));
    // Neither half survives the refused store: no transfer row, and P3 still in B2.
    EXPECT_EQ(db::rowCount(divisionDb(), "Vereinswechsel"), 0);
    EXPECT_EQ(scalar("SELECT Verein FROM Spieler WHERE Passnummer = 'P3'").toString(), "B2");
}
