// Importing received master data: the rules per record kind, matching, referenced clubs, joint
// teams, absences, date propagation, all or nothing and the locks.
#include "ExchangeFixture.h"

#include "core/Global.h"
#include "core/MasterLock.h"
#include "exchange/ExchangeRead.h"
#include "exchange/MasterImport.h"
#include "masterdata/Renumbering.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

using namespace vnx;
using namespace vnx::exchange;
using namespace vnx::test::received;

namespace {

// Runs received master data through the importer and reads the result back from the master and
// division databases. A test stores rows, builds records, has them parsed by content, calls
// importAll for one page and compares fields through value and count. The options and the account
// are fixture members: they start fresh in each test, but within a test they keep what the last
// importAll call left, so the looping tests set the options they depend on in every round.
class MasterImportTest : public test::ExchangeTest {
protected:
    ImportOptions options;
    ImportAccount account;

    ExchangeContent content(const QByteArray& records, const QString& name = QStringLiteral("t.SSL"))
    {
        return readExchangePayload(payloadOf(records), name);
    }
    // Imports every record of the file whose tag is the page's, all marked, in one unit.
    void importAll(const ExchangeContent& file, int page)
    {
        // The index is the page number: 0 is K, 1 V, 2 V2, 3 S, 4 SR, 5 P and 6 A. A page outside
        // 0 to 6 would read past the table.
        static const char* const tags[] = {"K", "V", "V2", "S", "SR", "P", "A"};
        // Both lists point into file.records, so the file has to outlive the import and stay
        // unchanged. The V records are gathered whatever the page, because a page such as the
        // players' also brings in the clubs it refers to.
        std::vector<const ExchangeRecord*> marked, clubs;
        for (const ExchangeRecord& r : file.records) {
            if (r.tag == QLatin1String(tags[page]))
                marked.push_back(&r);
            if (r.tag == QLatin1String("V"))
                clubs.push_back(&r);
        }
        MasterAndDivisionUnit unit;
        MasterImport imp({unit.db(), {}, MasterAndDivisionUnit::divisionSchema()}, file, options, account);
        // The flags run parallel to clubs and tell which of them are marked: all on the club page,
        // none elsewhere. On the player page a club then gets in because something imported refers
        // to it.
        imp.importPage(page, marked, clubs, std::vector<bool>(clubs.size(), page == 1));
        imp.ImportAbsences();
        unit.commit();
    }
    QVariant value(const char* table, const char* field, const char* keyField, const QString& key)
    {
        // Of several rows with the key, the one with the lowest rowid answers. The tests read an
        // invalid QVariant as no such row and a null one as a field without a value, so the two
        // checks are not interchangeable.
        return db::scalar(masterDb(), QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = ? ORDER BY rowid LIMIT 1")
                                          .arg(QLatin1String(field), QLatin1String(table), QLatin1String(keyField)),
                          {key});
    }
    qint64 count(const QString& sql, const QVariantList& binds = {})
    {
        return db::scalar(masterDb(), sql, binds).toLongLong();
    }
};

// Blocks and name rules: one row per case, a club stored with or without VName.
TEST_F(MasterImportTest, ClubBlocksAndNameRule)
{
    struct Case {
        const char* what;
        bool replace;
        bool keepNames;
        bool stored;      // a club 100 is stored
        bool storedVName; // with its correspondent's name
        const char* name; const char* vname; const char* vort; const char* trikot;
    };
    // In keep mode the stored VName decides for the correspondent's block as a whole: with Stamm
    // stored, the file's Ort is dropped and VOrt stays empty; without it, Korr and Ort both come
    // in. The club's name follows keepClubNames, in replace mode too, unless the club is new: then
    // Neu is taken in spite of the option.
    const Case cases[] = {
        {"new", false, true, false, false, "Neu", "Korr", "Ort", "rot"},
        {"keep, block test stored", false, true, true, true, "Alt", "Stamm", nullptr, "rot"},
        {"keep, block test empty", false, true, true, false, "Alt", "Korr", "Ort", "rot"},
        {"keep, names not kept", false, false, true, true, "Neu", "Stamm", nullptr, "rot"},
        {"replace", true, true, true, true, "Alt", "Korr", "Ort", "rot"},
    };
    for (const Case& c : cases) {
        db::exec(masterDb(), QStringLiteral("DELETE FROM Vereine WHERE VNr = '100'"));
        if (c.stored) {
            club(QStringLiteral("100"), QStringLiteral("Alt"));
            db::exec(masterDb(), QStringLiteral("UPDATE Vereine SET VName = ?, Aktiv = 0, VTelFax = 'fax' WHERE VNr = '100'"),
                     {c.storedVName ? QVariant(QStringLiteral("Stamm")) : QVariant()});
        }
        options.replace = c.replace;
        options.keepClubNames = c.keepNames;
        importAll(content(rec(MasterRecord::V, {{1, "100"}, {2, "Neu"}, {3, "rot"}, {5, "Korr"}, {9, "Ort"}, {30, "7"}}), QStringLiteral("v.SVR")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Vereine WHERE VNr = '100'")), 1) << c.what;
        EXPECT_EQ(value("Vereine", "VereinName", "VNr", "100").toString(), QString::fromUtf8(c.name)) << c.what;
        EXPECT_EQ(value("Vereine", "VName", "VNr", "100").toString(), QString::fromUtf8(c.vname)) << c.what;
        EXPECT_EQ(value("Vereine", "VOrt", "VNr", "100").toString(), c.vort ? QString::fromUtf8(c.vort) : QString()) << c.what;
        EXPECT_EQ(value("Vereine", "Trikot1", "VNr", "100").toString(), QString::fromUtf8(c.trikot)) << c.what;
        EXPECT_EQ(value("Vereine", "VKreis", "VNr", "100").toString(), QStringLiteral("7")) << c.what;
        // The import turns a stored 0 into 1 even in keep mode.
        EXPECT_EQ(value("Vereine", "Aktiv", "VNr", "100").toInt(), 1) << c.what;
        // Replace writes the whole block, also the file's empty fields.
        if (c.replace)
            EXPECT_TRUE(value("Vereine", "VTelFax", "VNr", "100").isNull());
    }
}

// The plan for the clubs' registration program carries clubs in their short form (number and
// name): in either mode it changes nothing it does not carry.
TEST_F(MasterImportTest, ShortClubRecordsWriteOnlyWhatTheyCarry)
{
    for (bool replace : {false, true}) {
        db::exec(masterDb(), QStringLiteral("DELETE FROM Vereine WHERE VNr IN ('100', '101')"));
        club(QStringLiteral("100"), QStringLiteral("Alt"), QStringLiteral("7"));
        db::exec(masterDb(), QStringLiteral("UPDATE Vereine SET Trikot1 = 'rot', VName = 'Stamm', Aktiv = 0 WHERE VNr = '100'"));
        options.replace = replace;
        options.keepClubNames = false;
        // Page 3 marks the player alone; club 100 comes along because P1 refers to it, while
        // nothing refers to 101. The full V record of the test above sets Aktiv to 1, but the
        // short one leaves the stored 0.
        importAll(content("V\t100\tNeu\t\r\nV\t101\tNeu2\t\r\n" + rec(MasterRecord::S, {{1, "P1"}, {2, "100"}, {3, "A"}}), QStringLiteral("t.MSP")), 3);
        EXPECT_EQ(value("Vereine", "VereinName", "VNr", "100").toString(), QStringLiteral("Neu"));
        EXPECT_EQ(value("Vereine", "Trikot1", "VNr", "100").toString(), QStringLiteral("rot"));
        EXPECT_EQ(value("Vereine", "VKreis", "VNr", "100").toString(), QStringLiteral("7"));
        EXPECT_EQ(value("Vereine", "VName", "VNr", "100").toString(), QStringLiteral("Stamm"));
        EXPECT_EQ(value("Vereine", "Aktiv", "VNr", "100").toInt(), 0);
        EXPECT_FALSE(value("Vereine", "VereinName", "VNr", "101").isValid()); // not referenced
    }
}

TEST_F(MasterImportTest, ClubAddressFoundByNameOnlyMovesInKeepMode)
{
    test::insertRow(masterDb(), "Vereine2", {{"VNr", "1"}, {"Name", "Lang"}, {"Vorname", "Uwe"}, {"Ort", "Alt"}});
    // The number differs (1 stored, 2 in the file), so the match comes from name and first name,
    // ignoring case. The options keep their defaults here: VNr moves to 2, but Ort stays Alt.
    importAll(content(rec(MasterRecord::V2, {{1, "2"}, {3, "LANG"}, {4, "uwe"}, {7, "Neu"}}), QStringLiteral("a.SVA")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Vereine2")), 1);
    EXPECT_EQ(value("Vereine2", "VNr", "Name", "Lang").toString(), QStringLiteral("2"));
    EXPECT_EQ(value("Vereine2", "Ort", "Name", "Lang").toString(), QStringLiteral("Alt"));
    EXPECT_NE(account.text().indexOf(QStringLiteral("Verein 2 ist nicht in der Datei")), -1);
}

// The field-by-field rule of players: texts, dates and flags in each mode.
TEST_F(MasterImportTest, PlayerFieldRule)
{
    struct Case {
        const char* what;
        bool replace;
        QVariant storedStrasse, storedGeb, storedAktiv;
        const char* fileStrasse; const char* fileGeb; const char* fileAktiv;
        QVariant strasse, geb, aktiv;
    };
    const QVariant null;
    // Keep mode goes by whether a field is stored, not by its value: Aktiv 0 counts as stored and
    // beats the file's 1. In replace mode an empty text or a date of 0 leaves the stored value,
    // whereas a flag of 0 is written over a 1.
    const Case cases[] = {
        {"keep: stored text stays", false, "Weg 1", "1990-01-01", 0, "Neu 2", "02.02.1992", "1", "Weg 1", "1990-01-01", 0},
        {"keep: missing taken, also empty", false, null, null, null, "", "02.02.1992", "1", null, "1992-02-02", 1},
        {"keep: date 0 given none", false, null, null, null, "Neu 2", "0", "0", "Neu 2", null, 0},
        {"replace: empty file text keeps", true, "Weg 1", "1990-01-01", 1, "", "0", "0", "Weg 1", "1990-01-01", 0},
        {"replace: text overwritten", true, "Weg 1", "1990-01-01", 0, "Neu 2", "02.02.1992", "1", "Neu 2", "1992-02-02", 1},
    };
    for (const Case& c : cases) {
        db::exec(masterDb(), QStringLiteral("DELETE FROM Spieler"));
        test::insertRow(masterDb(), "Spieler", {{"Passnummer", "P1"}, {"Verein", "1"}, {"Name", "Alt"}, {"Vorname", "A"}});
        db::exec(masterDb(), QStringLiteral("UPDATE Spieler SET Strasse = ?, GebDat = ?, Aktiv = ?"), {c.storedStrasse, c.storedGeb, c.storedAktiv});
        options.replace = c.replace;
        // The file spells the key p1; the stored row is still matched and keeps its own spelling,
        // which is why the checks look for P1.
        importAll(content(rec(MasterRecord::S, {{1, "p1"}, {2, "9"}, {3, "Neu"}, {4, "B"}, {5, c.fileGeb}, {8, c.fileAktiv}, {9, c.fileStrasse}})), 3);
        // Compared as texts, NULL and an empty string are equal, so a null expectation accepts
        // either.
        EXPECT_EQ(value("Spieler", "Strasse", "Passnummer", "P1").toString(), c.strasse.toString()) << c.what;
        EXPECT_EQ(value("Spieler", "GebDat", "Passnummer", "P1").toString(), c.geb.toString()) << c.what;
        EXPECT_EQ(value("Spieler", "Aktiv", "Passnummer", "P1").toString(), c.aktiv.toString()) << c.what;
        // Club and names in every mode.
        EXPECT_EQ(value("Spieler", "Verein", "Passnummer", "P1").toString(), QStringLiteral("9")) << c.what;
        EXPECT_EQ(value("Spieler", "Name", "Passnummer", "P1").toString(), QStringLiteral("Neu")) << c.what;
    }
}

TEST_F(MasterImportTest, RefereeRuleNumbersAsTextsAndNewRowDates)
{
    referee(QStringLiteral("S1"), QStringLiteral("Pfiff"), {"1"});
    // Three starting points for keep mode: a text and a 0, which both count as present and stay,
    // and a NULL, which takes the file's 3.
    db::exec(masterDb(), QStringLiteral("UPDATE Schiri SET SRVerein5Bis = 'bis', SREhrung = 0, SRStufe = NULL"));
    options.replace = false;
    importAll(content(rec(MasterRecord::SR, {{1, "S1"}, {3, "Pfiff"}, {30, "neu"}, {32, "5"}, {35, "3"}}) +
                      rec(MasterRecord::SR, {{1, "S2"}, {3, "Neu"}}), QStringLiteral("s.SSR")), 4);
    EXPECT_EQ(value("Schiri", "SRVerein5Bis", "SRNummer", "S1").toString(), QStringLiteral("bis"));
    EXPECT_EQ(value("Schiri", "SREhrung", "SRNummer", "S1").toInt(), 0); // 0 is present
    EXPECT_EQ(value("Schiri", "SRStufe", "SRNummer", "S1").toInt(), 3);
    EXPECT_EQ(value("Schiri", "SRGebDat", "SRNummer", "S2").toString(), QStringLiteral("1899-12-30"));
    EXPECT_EQ(value("Schiri", "SRSchiriSeit", "SRNummer", "S2").toString(), QStringLiteral("1899-12-30"));
}

TEST_F(MasterImportTest, MatchingWithoutCaseFirstRowAndRepeatedKeys)
{
    district(QStringLiteral("Ä1"), QStringLiteral("Erster"));
    db::exec(masterDb(), QStringLiteral("DROP INDEX IF EXISTS Kreise_IdxNr"));
    district(QStringLiteral("ä1"), QStringLiteral("Zweiter"));
    options.keepDistrictNames = false;
    // The key ä1 hits the first stored row, Ä1. X is new, and x then matches the row just added,
    // so the file's last name for it, zwei, wins.
    importAll(content(rec(MasterRecord::K, {{1, "ä1"}, {2, "Neu"}}) + rec(MasterRecord::K, {{1, "X"}, {2, "eins"}}) +
                      rec(MasterRecord::K, {{1, "x"}, {2, "zwei"}}), QStringLiteral("k.SKR")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Kreise WHERE Name = 'Neu'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Kreise WHERE Name = 'Zweiter'")), 1);
    EXPECT_EQ(value("Kreise", "Name", "Nummer", "Ä1").toString(), QStringLiteral("Neu"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Kreise WHERE Nummer IN ('X', 'x')")), 1);
    EXPECT_EQ(value("Kreise", "Name", "Nummer", "X").toString(), QStringLiteral("zwei"));
    // X counts as added once. The two changes are Ä1 renamed to Neu and the X row renamed from
    // eins to zwei.
    EXPECT_EQ(account.addedRows(QStringLiteral("Kreise")), 1);
    EXPECT_EQ(account.changedRows(QStringLiteral("Kreise")), 2);

    // The same file again changes nothing.
    account = {};
    // This file gives X the name it ended with, zwei, so both records equal what is stored.
    // Matching a row is not enough to count it as changed; a value has to differ. The account was
    // reset first because it still held the two changes from before.
    importAll(content(rec(MasterRecord::K, {{1, "ä1"}, {2, "Neu"}}) + rec(MasterRecord::K, {{1, "X"}, {2, "zwei"}})), 0);
    EXPECT_EQ(account.changedRows(QStringLiteral("Kreise")), 0);
}

TEST_F(MasterImportTest, ReferencedClubsJointTeamsAbsencesAndDates)
{
    test::insertRow(masterDb(), "SpielGem", {{"VereinStamm", "1"}, {"VNr", "4711"}});
    test::insertRow(masterDb(), "SpielGem", {{"VereinStamm", "2"}, {"VNr", "4712"}});
    test::insertRow(masterDb(), "SpielGem", {{"VereinStamm", "3"}, {"VNr", "4713"}});
    club(QStringLiteral("4713"), QStringLiteral("SG ohne Sätze"), QStringLiteral("1"), true);
    // The plans store the pass number as p1 while the file has P1, so the date must spread without
    // regard to case.
    for (int plan : {1, 2})
        db::exec(divisionDb(), QStringLiteral("INSERT INTO StSpieler (PlanID, Passnummer) VALUES (?, 'p1')"), {plan});
    // Three joint teams in three states: 4711 is the player's club and has no SG record, 4712 has
    // one but is not the player's club, 4713 is neither. Club 9 appears just as a member of 4712.
    const ExchangeContent file = content(
        rec(MasterRecord::V, {{1, "4711"}, {2, "SG A"}, {35, "1"}}) + rec(MasterRecord::V, {{1, "4712"}, {2, "SG B"}, {35, "1"}}) +
        rec(MasterRecord::V, {{1, "4713"}, {2, "SG C"}, {35, "1"}}) + rec(MasterRecord::V, {{1, "9"}, {2, "Mitglied"}}) +
        rec(MasterRecord::SG, {{1, "9"}, {2, "2024/2025"}, {3, "1"}, {4, "Mitglied"}, {5, "4712"}}) +
        rec(MasterRecord::S, {{1, "P1"}, {2, "4711"}, {3, "Name"}, {5, "01.02.2003"}, {6, "0"}}) +
        rec(MasterRecord::SRA, {{1, "S9"}, {2, "01.03.2025"}, {3, "0"}, {4, "krank"}}) +
        rec(MasterRecord::SRA, {{1, "S9"}, {2, "01.03.2025"}, {3, ""}, {4, "doppelt"}}));
    importAll(file, 3);
    // Only the referenced club; the joint team 4712 of an unmarked club replaced, its member too.
    EXPECT_EQ(value("Vereine", "VereinName", "VNr", "4711").toString(), QStringLiteral("SG A"));
    EXPECT_FALSE(value("Vereine", "VereinName", "VNr", "4712").isValid());
    EXPECT_EQ(value("Vereine", "VereinName", "VNr", "9").toString(), QStringLiteral("Mitglied"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SpielGem WHERE VNr = '4712'")), 1);
    EXPECT_EQ(value("SpielGem", "VereinStamm", "VNr", "4712").toString(), QStringLiteral("9"));
    // Flagged without SG records: stored rows stay.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SpielGem WHERE VNr IN ('4711', '4713')")), 2);
    // One absence per referee and dates; a missing date stored as NULL.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SR_Ausfall WHERE SRNummer = 'S9' AND DatumBis IS NULL")), 1);
    // The end dates 0 and empty both mean none, so the two SRA records share one key and leave one
    // row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SR_Ausfall")), 1);
    // The birth date reaches both plans' player lists; no date is written where the file has none.
    QSqlQuery q(divisionDb());
    q.exec(QStringLiteral("SELECT GebDat, SpielBerPflicht FROM StSpieler ORDER BY PlanID"));
    int rows = 0;
    while (q.next()) {
        ++rows;
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("2003-02-01"));
        EXPECT_TRUE(q.value(1).isNull());
    }
    // Without this count an empty result would pass, as the checks inside the loop would not run.
    EXPECT_EQ(rows, 2);
}

TEST_F(MasterImportTest, AccountPassesOverEmptyKeysAndLimitsItsLines)
{
    QByteArray records;
    for (int i = 0; i < 12; ++i)
        records += rec(MasterRecord::S, {{3, "ohne"}});
    importAll(content(records), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Spieler WHERE Name = 'ohne'")), 0);
    const QStringList lines = account.text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], QStringLiteral("Zeile 3: Spieler ohne Passnummer – übergangen"));
    EXPECT_EQ(lines[10], QStringLiteral("und 2 weitere"));
}

TEST_F(MasterImportTest, LockedCategories)
{
    const int players = int(MasterDataLockBit::Spieler), clubs = int(MasterDataLockBit::Vereine);
    // The player page needs the club category as well, since it writes the clubs its players refer
    // to. The same two bits leave page 0 free. With page -1 and the last argument true, the
    // referee bit locks without any page.
    EXPECT_EQ(lockedCategories(3, players | clubs, false), QStringList({"Spieler", "Vereine"}));
    EXPECT_TRUE(lockedCategories(0, players | clubs, false).isEmpty());
    EXPECT_EQ(lockedCategories(-1, int(MasterDataLockBit::Schiedsrichter), true), QStringList{"Schiedsrichter"});
    EXPECT_EQ(lockedText({"Spieler", "Vereine"}),
              QStringLiteral("Die Stammdaten sind gesperrt: Spieler, Vereine.\n\nHeben Sie die Sperre im Fenster \"Passwort\" auf, um zu importieren."));
}

} // namespace
