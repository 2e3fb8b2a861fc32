/*
 * Exercises the data module behind the master data pages without any window, from opening and
 * filtering through number and name checks to deleting and closing. Rows go into the tables first,
 * since constructing TStammDatMod already cleans them up and opens the club list; rows added later
 * need a refresh(). A case then edits a dataset and stores it with post(), which runs the
 * dataset's own checks, or with saveRecord(), which also reports a missing number. Message boxes
 * are recorded and answered by box(), and the outcome is read from the dataset's state as well as
 * from the tables.
 */
#include "MasterDataFixture.h"

#include "core/Global.h"
#include "core/Repairs.h"

using namespace vnx;
using namespace vnx::db;
using vnx::test::MasterDataTest;

namespace {
const QString kEmptyClubName = QStringLiteral("Erfassen Sie einen Vereinsnamen oder brechen Sie Erfassung ab!");
}

class MasterDataModule : public MasterDataTest {};

TEST_F(MasterDataModule, OpensListsInTheirOrdersAndFilters)
{
    // Zebra goes in before Adler, so insertion order would not pass for name order. Club 30 is
    // inactive and club 40 an active joint team; each is let in by a different step of the filter
    // below.
    addClub("20", "Zebra");
    addClub("10", "Adler");
    addClub("30", "Inaktiv", false);
    addClub("40", "SG Nord", true, true);
    addDistrict("K1", "Kreis Ost", "V1");
    TStammDatMod mod;
    EXPECT_EQ(mod.MasterDataPage, mpClubs);
    // Active clubs that are no joint teams, never the row "keine Zuordnung", by name.
    ASSERT_EQ(mod.TVereine.recordCount(), 2);
    EXPECT_EQ(mod.TVereine.text("VereinName"), "Adler");
    EXPECT_EQ(count("Ini"), 1);
    // The clean-up adds the district "0"; the districts page leaves it out.
    EXPECT_EQ(count("Kreise"), 2);
    EXPECT_EQ(mod.TKreis.recordCount(), 1);

    struct Case {
        TStammDatMod::ClubFilter filter;
        QStringList names;
    };
    // ActivePlayable drops the inactive club and the joint team, ActiveOnly just the inactive one,
    // All neither, so the list grows from 2 to 3 to 4 names. The row "keine Zuordnung" stays out
    // of all three.
    const Case cases[] = {
        {TStammDatMod::ClubFilter::ActivePlayable, {"Adler", "Zebra"}},
        {TStammDatMod::ClubFilter::ActiveOnly, {"Adler", "SG Nord", "Zebra"}},
        {TStammDatMod::ClubFilter::All, {"Adler", "Inaktiv", "SG Nord", "Zebra"}},
    };
    for (const Case& c : cases) {
        mod.setClubFilter(c.filter);
        QStringList picked;
        for (const PickEntry& e : mod.clubPicks())
            picked << e.text;
        EXPECT_EQ(picked, c.names);
        // The pick lists and the clubs page read the one club list.
        EXPECT_EQ(mod.TVereine.recordCount(), c.names.size());
        EXPECT_EQ(mod.TVereine.text("VereinName"), c.names.first());
    }
}

TEST_F(MasterDataModule, EmptySettingsTableGetsExactlyOneRow)
{
    exec("DELETE FROM Ini");
    TStammDatMod mod;
    EXPECT_EQ(count("Ini"), 1);
    EXPECT_EQ(scalar("SELECT StandardFarbe FROM Ini").toInt(), 1); // with the settings' defaults
    // A second module on the same table finds the row of the first and adds none; otherwise each
    // start would leave one more.
    TStammDatMod again;
    EXPECT_EQ(count("Ini"), 1);
}

TEST_F(MasterDataModule, NewClubWithTakenNumberShowsTheExistingClub)
{
    addClub("AB1", "Alpha");
    addClub("X2", "Xaver");
    TStammDatMod mod;
    // The cursor starts on Xaver, so ending on Alpha proves that the refused store went to the
    // club with the taken number and did not just fall back to the row shown before.
    mod.TVereine.last();
    mod.TVereine.append();
    // Blanks and letter case do not count in the comparison: " ab1 " meets "AB1". The message
    // quotes the number trimmed but in the case typed.
    mod.TVereine.setValue("VNr", " ab1 ");
    mod.TVereine.setValue("VereinName", "Beta");
    EXPECT_FALSE(mod.TVereine.post());
    EXPECT_EQ(box().texts(), QStringList{"Ein Verein mit der Nummer ab1 wurde bereits erfasst !"});
    EXPECT_EQ(box().shown[0].title, "Neuer Verein");
    EXPECT_EQ(mod.TVereine.state(), Dataset::State::Edit);
    EXPECT_EQ(mod.TVereine.text("VereinName"), "Alpha");
    // Alpha, Xaver and the row "keine Zuordnung"; Beta is not among them.
    EXPECT_EQ(count("Vereine"), 3);
}

TEST_F(MasterDataModule, EmptyClubNameIsNeverStored)
{
    struct Case {
        bool isNew;
        Answer answer;
        Dataset::State after;
        bool focused;
    };
    // Ok means typing on, so the record stays open and the name field gets the focus. Cancel
    // throws away a new club, but an existing one stays in editing with its row in the table
    // untouched.
    const Case cases[] = {
        {true, Answer::Ok, Dataset::State::Insert, true},
        {true, Answer::Cancel, Dataset::State::Browse, false},
        {false, Answer::Ok, Dataset::State::Edit, true},
        {false, Answer::Cancel, Dataset::State::Edit, false},
    };
    addClub("1", "Alpha");
    for (const Case& c : cases) {
        // A new module for each case, because the record left open by one case would be the
        // starting state of the next.
        TStammDatMod mod;
        QString focused;
        // The module names the field through this hook and leaves the focus to whoever set it.
        // Here the name is only noted, and it stays empty if the hook is not called.
        mod.focusField = [&](Dataset&, const QString& f) { focused = f; };
        box().clear();
        box().answer(c.answer);
        if (c.isNew) {
            mod.TVereine.append();
            // The number keeps the check for a missing club number from answering first.
            mod.TVereine.setValue("VNr", "2");
        }
        mod.TVereine.setValue("VereinName", "  ");
        EXPECT_FALSE(mod.saveRecord(mpClubs)) << c.isNew;
        EXPECT_EQ(box().texts(), QStringList{kEmptyClubName});
        EXPECT_EQ(box().shown[0].buttons, Buttons::OkCancel);
        EXPECT_EQ(box().shown[0].defaultAnswer, Answer::Ok);
        EXPECT_EQ(mod.TVereine.state(), c.after) << c.isNew << int(c.answer);
        EXPECT_EQ(focused, c.focused ? "VereinName" : "");
        EXPECT_EQ(count("Vereine"), 2);
        EXPECT_EQ(clubField("1", "VereinName"), "Alpha");
    }
}

TEST_F(MasterDataModule, ShortNameTakesTheNameAndTheNumberIsStoredTrimmed)
{
    TStammDatMod mod;
    mod.TVereine.append();
    mod.TVereine.setValue("VNr", " 77 ");
    mod.TVereine.setValue("VereinName", "SV Musterstadt");
    mod.TVereine.setValue("Aktiv", true);
    ASSERT_TRUE(mod.saveRecord(mpClubs));
    // The row is found under "77" only if the blanks around the typed number were cut off.
    // VNameKurz was not set here, so its value is the copied name.
    EXPECT_EQ(clubField("77", "VNameKurz"), "SV Musterstadt");
}

TEST_F(MasterDataModule, ClubWithoutNumberIsRefusedBySave)
{
    TStammDatMod mod;
    QString focused;
    mod.focusField = [&](Dataset&, const QString& f) { focused = f; };
    mod.TVereine.append();
    mod.TVereine.setValue("VereinName", "Ohne Nummer");
    EXPECT_FALSE(mod.saveRecord(mpClubs));
    EXPECT_EQ(box().texts(), QStringList{"Erfassen Sie eine Vereinsnummer!!\n\nDer Verein kann nicht gespeichert werden !!!"});
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    EXPECT_EQ(focused, "VNr");
    // The record stays new with its typing, so a number can be added and the save repeated.
    EXPECT_EQ(mod.TVereine.state(), Dataset::State::Insert);
}

TEST_F(MasterDataModule, PassNumberChecks)
{
    addPlayer("P-100", "Müller", "Gerd");
    addPlayer("P-200", "Beckenbauer", "Franz");
    {
        // A new player with a taken number: the existing player is shown in editing.
        TStammDatMod mod;
        mod.TSpieler.append();
        // Found as "P-200" although typed in lower case; the box repeats the typed form and adds
        // the name of the player who holds the number.
        mod.TSpieler.setValue("Passnummer", "p-200");
        mod.TSpieler.setValue("Name", "Neu");
        EXPECT_FALSE(mod.TSpieler.post());
        EXPECT_EQ(box().texts(), QStringList{QString::fromUtf8("Ein Spieler mit der Passnummer p-200 wurde bereits erfaßt ! (Beckenbauer Franz)")});
        EXPECT_EQ(box().shown[0].title, "Stammdaten Spieler");
        EXPECT_EQ(mod.TSpieler.state(), Dataset::State::Edit);
        EXPECT_EQ(mod.TSpieler.text("Name"), "Beckenbauer");
        EXPECT_EQ(count("Spieler"), 2);
    }
    box().clear();
    {
        // An existing player edited to another player's number: refused and the number emptied.
        TStammDatMod mod;
        ASSERT_EQ(mod.TSpieler.text("Passnummer"), "P-100");
        // setValue() on a browsed record starts the editing by itself, so no separate call comes
        // before it.
        mod.TSpieler.setValue("Passnummer", "P-200");
        EXPECT_FALSE(mod.TSpieler.post());
        EXPECT_EQ(box().texts().size(), 1);
        // Only the record in editing loses its number; the row in the table still holds P-100.
        EXPECT_EQ(mod.TSpieler.text("Passnummer"), "");
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM Spieler WHERE Passnummer = 'P-100'").toInt(), 1);
    }
    box().clear();
    {
        // Its own number in other letter case and an empty number pass the module.
        TStammDatMod mod;
        mod.TSpieler.setValue("Passnummer", "p-100");
        EXPECT_TRUE(mod.TSpieler.post());
        mod.TSpieler.append();
        mod.TSpieler.setValue("Name", "Ohne Pass");
        EXPECT_TRUE(mod.TSpieler.post());
        EXPECT_TRUE(box().texts().isEmpty());
    }
    {
        // The save command refuses the empty pass number before the store.
        TStammDatMod mod;
        mod.TSpieler.append();
        mod.TSpieler.setValue("Name", "Noch einer");
        EXPECT_FALSE(mod.saveRecord(mpPlayers));
        EXPECT_EQ(box().texts(), QStringList{"Erfassen Sie eine Passnummer !\n\nDer Spieler kann nicht gespeichert werden."});
    }
}

TEST_F(MasterDataModule, RefereeNumberChecks)
{
    addReferee("S1", "Aalen");
    addReferee("S2", "Bauer");
    {
        TStammDatMod mod;
        mod.TSchiri.setValue("SRNummer", "s2");
        EXPECT_FALSE(mod.TSchiri.post());
        EXPECT_EQ(box().texts(), QStringList{QString::fromUtf8("Ein Schiedsrichter mit der Nummer s2 wurde bereits erfaßt ! (Bauer)")});
        EXPECT_EQ(box().shown[0].title, "Stammdaten Schiedsrichter");
        EXPECT_EQ(mod.TSchiri.text("SRNummer"), "");
    }
    box().clear();
    {
        TStammDatMod mod;
        mod.TSchiri.append();
        mod.TSchiri.setValue("SRNummer", "S2");
        mod.TSchiri.setValue("SRName", "Neu");
        EXPECT_FALSE(mod.TSchiri.post());
        // Unlike a club or a player with a taken number, the referee found is only shown, not put
        // into editing.
        EXPECT_EQ(mod.TSchiri.state(), Dataset::State::Browse);
        EXPECT_EQ(mod.TSchiri.text("SRName"), "Bauer");
        EXPECT_EQ(count("Schiri"), 2);
    }
}

TEST_F(MasterDataModule, PitchWithoutNameOrNumberIsNeverStored)
{
    struct Case {
        const char* nr;
        const char* name;
        QStringList texts; // of a direct store
    };
    // A number without a name brings up the box. A name without a number is refused by post() in
    // silence; the message for it comes from saveRecord(), called after the loop.
    const Case cases[] = {
        {"P1", "", {"Erfassen Sie eine Bezeichnung oder brechen Sie Erfassung ab!"}},
        {"", "Sportplatz", {}},
    };
    for (const Case& c : cases) {
        TStammDatMod mod;
        box().clear();
        box().answer(Answer::Ok);
        mod.TPlatz.append();
        mod.TPlatz.setValue("PlNummer", c.nr);
        mod.TPlatz.setValue("PlBezeichnung", c.name);
        EXPECT_FALSE(mod.TPlatz.post()) << c.nr;
        EXPECT_EQ(box().texts(), c.texts) << c.nr;
        EXPECT_EQ(mod.TPlatz.state(), Dataset::State::Insert);
        EXPECT_EQ(count("Platz"), 0);
    }
    TStammDatMod mod;
    box().clear();
    mod.TPlatz.append();
    mod.TPlatz.setValue("PlBezeichnung", "Sportplatz");
    EXPECT_FALSE(mod.saveRecord(mpPitches));
    EXPECT_EQ(box().texts(), QStringList{"Erfassen Sie eine Platznummer !\n\nDer Platz kann nicht gespeichert werden."});
}

TEST_F(MasterDataModule, ShownRecordIsStoredOnlyWhenItsValuesChanged)
{
    // K1 belongs to V2 while both clubs carry V1, so a club that takes over its district's
    // association shows it by changing from V1 to V2.
    addDistrict("K1", "Kreis Ost", "V2");
    addClub("1", "Alpha", true, false, "K1", "V1");
    addClub("2", "Beta", true, false, "0", "V1");
    TStammDatMod mod;
    // SQLite's total_changes() counts the rows written on the connection since it was opened. Even
    // a write of unchanged values would raise it, so an equal number before and after means no
    // write at all.
    const auto changes = [&] { return scalar("SELECT total_changes()").toLongLong(); };

    // Beta's district "0" gives nothing: the association stays and nothing is written.
    mod.TVereine.last();
    mod.VereinAnzeige();
    // Showing a club already puts it into editing. The state alone cannot tell whether there is
    // anything to store, so the values have to decide.
    EXPECT_EQ(mod.TVereine.state(), Dataset::State::Edit);
    const qint64 before = changes();
    EXPECT_TRUE(mod.saveRecord(mpClubs));
    EXPECT_EQ(changes(), before);
    EXPECT_EQ(clubField("2", "VVerband"), "V1");

    // Alpha's district belongs to another association: the next store carries it over.
    mod.TVereine.first();
    mod.VereinAnzeige();
    EXPECT_TRUE(mod.saveRecord(mpClubs));
    EXPECT_EQ(clubField("1", "VVerband"), "V2");
}

TEST_F(MasterDataModule, RefereeAndAddressTakeDistrictAndAssociationFromTheirClub)
{
    addDistrict("K1", "Kreis Ost", "V2");
    addClub("1", "Alpha", false, false, "K1"); // inactive clubs are looked up as well
    addReferee("S1", "Aalen", "1");
    exec("INSERT INTO Adressen (AdrName, AdrVerein) VALUES ('Adam', '1')");
    TStammDatMod mod;
    // A club removed while the window is open (the clean-up resets unknown clubs at opening).
    addReferee("S2", "Bauer", "99");
    // Both fields get values of their own, so that below it can be told which of them is emptied
    // and which is left.
    exec("UPDATE Schiri SET SRKreis = 'K9', SRVerband = 'V9' WHERE SRNummer = 'S2'");
    // S2 was added after the module was built; the set has to read the table again to hold it.
    mod.TSchiri.refresh();

    // Aalen comes first by name. The chain runs from club 1 to its district K1 and from K1 to the
    // association V2.
    mod.SchiriAnzeige();
    EXPECT_EQ(mod.TSchiri.text("SRKreis"), "K1");
    EXPECT_EQ(mod.TSchiri.text("SRVerband"), "V2");
    ASSERT_TRUE(mod.saveRecord(mpReferees));
    mod.TSchiri.next();
    // A club that is not found empties the district; an empty district leaves the association.
    mod.SchiriAnzeige();
    EXPECT_EQ(mod.TSchiri.text("SRKreis"), "");
    EXPECT_EQ(mod.TSchiri.text("SRVerband"), "V9");

    mod.AdressAnzeige();
    EXPECT_EQ(mod.TAdressen.text("AdrKreis"), "K1");
    EXPECT_EQ(mod.TAdressen.text("AdrVerband"), "V2");
}

TEST_F(MasterDataModule, CancelEditsDiscardsNewRecordsAndStoresThePage)
{
    addClub("1", "Alpha");
    TStammDatMod mod;
    mod.TSchiri.append();
    mod.TSchiri.setValue("SRName", "Neu");
    mod.TAdressen.append();
    mod.TVereine.first();
    mod.TVereine.setValue("VereinName", "Alpha 09");
    // The page tells cancelEdits() which set to store; the edited club belongs to it, the new
    // referee and address do not.
    mod.MasterDataPage = mpClubs;
    EXPECT_TRUE(mod.cancelEdits());
    EXPECT_EQ(mod.TSchiri.state(), Dataset::State::Browse);
    EXPECT_EQ(mod.TAdressen.state(), Dataset::State::Browse);
    EXPECT_EQ(count("Schiri") + count("Adressen"), 0);
    EXPECT_EQ(clubField("1", "VereinName"), "Alpha 09");
}

TEST_F(MasterDataModule, CloseStoresNamedRecordsAndStopsAtARefusal)
{
    addClub("1", "Alpha");
    addReferee("S1", "Aalen");
    TStammDatMod mod;
    // A new club without a name is dropped, an edited address without a name is not stored.
    mod.TVereine.append();
    mod.TVereine.setValue("VNr", "5");
    exec("INSERT INTO Adressen (AdrName) VALUES ('Adam')");
    mod.TAdressen.refresh();
    mod.TAdressen.setValue("AdrName", "");
    addDistrict("K1", "Kreis Ost", "V1");
    mod.TKreis.refresh();
    mod.TKreis.setValue("Name", "Kreis Ost-West");
    // A referee edited to an empty number is refused: the window stays open.
    mod.TSchiri.setValue("SRNummer", "");
    EXPECT_FALSE(mod.storeForClose());
    EXPECT_EQ(box().texts(), QStringList{"Erfassen Sie eine Schiedsrichternummer !\n\nDer Schiedsrichter kann nicht gespeichert werden."});
    EXPECT_EQ(count("Vereine"), 2);
    // The refusal left the referee in editing, so a new number is enough and the second close goes
    // through.
    mod.TSchiri.setValue("SRNummer", "S7");
    EXPECT_TRUE(mod.storeForClose());
    EXPECT_EQ(scalar("SELECT AdrName FROM Adressen").toString(), "Adam");
    EXPECT_EQ(scalar("SELECT SRNummer FROM Schiri").toString(), "S7");
    EXPECT_EQ(scalar("SELECT Name FROM Kreise WHERE Nummer = 'K1'").toString(), "Kreis Ost-West");
}

TEST_F(MasterDataModule, ClubDeleteGuards)
{
    addClub("1", "Alpha");
    addClub("2", "Beta");
    addClub("3", "Gamma");
    addPlayer("P1", "Spieler", "Eins", "2");
    // Plans are kept in the division database, not in the master data. StammNr holds the club
    // number there, so the delete has to look into both databases.
    db::exec(divisionDb(), "INSERT INTO StVereine (PlanID, StaffNr, StammNr, Name) VALUES (1, 1, '1', 'Alpha')");
    TStammDatMod mod;
    struct Case {
        const char* name;
        Answer answer;
        const char* title;
        bool deleted;
    };
    // Gamma comes twice: the No must leave it for the Yes that follows. The first two get a Yes as
    // well, and it must not help them.
    const Case cases[] = {
        {"Alpha", Answer::Yes, "Verein löschen", false}, // used in a plan
        {"Beta", Answer::Yes, "Verein löschen", false},  // has players
        {"Gamma", Answer::No, "Verein löschen", false},
        {"Gamma", Answer::Yes, "Verein löschen", true},
    };
    for (const Case& c : cases) {
        box().clear();
        box().answer(c.answer);
        // findKey() searches the fields the set is sorted by, here the club name and not the
        // number.
        ASSERT_TRUE(mod.TVereine.findKey({QString::fromUtf8(c.name)})) << c.name;
        EXPECT_EQ(mod.deleteRecord(), c.deleted) << c.name;
        // One box per try: a club in use gets the refusal in place of the question, not after it.
        ASSERT_EQ(box().shown.size(), 1u) << c.name;
        EXPECT_EQ(box().shown[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM Vereine WHERE VereinName = ?", {QString::fromUtf8(c.name)}).toInt(), c.deleted ? 0 : 1);
    }
    EXPECT_EQ(mod.TVereine.recordCount(), 2);
}

TEST_F(MasterDataModule, PlayerInPlayerListsNamesEveryPlan)
{
    addPlayer("P1", "Spieler", "Eins");
    addPlayer("P2", "Spieler", "Zwei");
    const QSqlDatabase d = divisionDb();
    // The later season goes in first, so the message has to sort the plans itself: 2008/2009 comes
    // before 2009/2010.
    db::exec(d, "INSERT INTO PlanID (IDNr, Bezeichnung, Spielzeit) VALUES (1, 'Kreisliga B', '2009/2010'), (2, 'Kreisliga A', '2008/2009')");
    // The lower-case "p1" counts as P1, and the two rows in plan 2 give one line in the message,
    // not two.
    db::exec(d, "INSERT INTO StSpieler (PlanID, Passnummer) VALUES (1, 'p1'), (2, 'P1'), (2, 'P1')");
    TStammDatMod mod;
    // deleteRecord() takes the current page's set; left on the clubs page it would act on a club.
    mod.MasterDataPage = mpPlayers;
    EXPECT_FALSE(mod.deleteRecord());
    EXPECT_EQ(box().texts(), QStringList{QString::fromUtf8("Dieser Spieler wurde bereits in eine oder mehrere Staffeln übernommen !\n\n"
                                                           "2008/2009,  Kreisliga A\n2009/2010,  Kreisliga B\n\n"
                                                           "DER SPIELER KANN NICHT GELÖSCHT WERDEN !!!")});
    box().clear();
    box().answer(Answer::Yes);
    mod.TSpieler.next();
    EXPECT_TRUE(mod.deleteRecord());
    EXPECT_EQ(box().shown[0].defaultAnswer, Answer::No);
    EXPECT_EQ(count("Spieler"), 1);
}

TEST_F(MasterDataModule, LockBitsAndLockedHeadings)
{
    // 264 is 256 + 8, so bits 8 and 3 are set and the other seven of the nine flags are not; bit 0
    // is flag 0.
    const auto flags = decodeLockBits(264);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(flags[size_t(i)], i == 3 || i == 8) << i;
    EXPECT_EQ(lockedHeading(mpClubs), "V e r e i n e   (g e s p e r r t)");
    EXPECT_EQ(lockedHeading(mpPitches), QString::fromUtf8("P l ä t z e   (g e s p e r r t)"));
    EXPECT_EQ(clubNameTyped("FC \"Blau\""), "FC 'Blau'");
}

TEST_F(MasterDataModule, OverviewsAndPickListsFollowThePageOrder)
{
    // Umlauts and lower case sort as German names do, in the grid as on the page.
    for (const char* n : {"Zebra", "ärzte SV", "Bären", "adler"})
        addClub(QString::fromUtf8(n), QString::fromUtf8(n));
    for (const char* n : {"Westfalen", "Ärzteverband", "baden"})
        exec("INSERT INTO Verband (VerbandNr, VERBAND) VALUES (?, ?)", {QString::fromUtf8(n).left(2), QString::fromUtf8(n)});
    TStammDatMod mod;
    struct Case {
        int kind;
        Dataset* ds;
        const char* field;
    };
    const Case cases[] = {{mpClubs, &mod.TVereine, "VereinName"}, {mpAssociations, &mod.TVerband, "VERBAND"}};
    for (const Case& c : cases) {
        QStringList page;
        for (c.ds->first(); !c.ds->eof(); c.ds->next())
            page << c.ds->text(c.field);
        QStringList grid;
        for (const OverviewRow& r : mod.overviewRows(c.kind))
            grid << r.cells.first();
        EXPECT_EQ(grid, page) << c.field;
        QStringList picks;
        for (const PickEntry& e : c.kind == mpClubs ? mod.clubPicks() : mod.associationPicks())
            picks << e.text;
        EXPECT_EQ(picks, page) << c.field;
    }
    // The comparisons above would also hold if all three shared one wrong order; this pins that
    // "adler" comes before "Bären" and "Zebra" despite its small letter.
    EXPECT_EQ(mod.overviewRows(mpClubs).front().cells.first(), "adler");
}

TEST_F(MasterDataModule, PagesReadTheirRowsWhenFirstUsedAndShowWhatTheTableHolds)
{
    for (const char* p : {"30", "4", "100", "0007"})
        addPlayer(p, QString::fromUtf8("Spieler ß ") + p, "Ömer");
    // Two referees are called Berg, so the name alone does not settle the order; with equal first
    // names the row inserted first, number 1, comes first.
    for (const auto& [nr, name] : {std::pair{"3", "Öztürk"}, {"1", "Berg"}, {"2", "oertel"}, {"4", "Berg"}})
        addReferee(nr, QString::fromUtf8(name));
    auto sqlColumn = [&](const QString& sql) {
        QStringList out;
        QSqlQuery q = db::exec(masterDb(), sql);
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    TStammDatMod mod;
    // Building the module leaves these six unread; a set fills on its first use, such as first()
    // or overviewRows() below.
    for (Dataset* ds : {&mod.TSpieler, &mod.TSchiri, &mod.TPlatz, &mod.TAdressen, &mod.TVerband, &mod.TKreis})
        EXPECT_FALSE(ds->isLoaded()) << qPrintable(ds->tableName());
    // The close step stores only what was edited; a set never used stays unread.
    EXPECT_TRUE(mod.storeForClose());
    EXPECT_FALSE(mod.TSpieler.isLoaded());

    QStringList players;
    for (mod.TSpieler.first(); !mod.TSpieler.eof(); mod.TSpieler.next())
        players << mod.TSpieler.text("Passnummer");
    EXPECT_EQ(players, sqlColumn("SELECT Passnummer FROM Spieler ORDER BY Passnummer COLLATE DE, rowid"));
    QStringList referees;
    for (const OverviewRow& r : mod.overviewRows(mpReferees))
        referees << r.cells[0];
    EXPECT_EQ(referees, sqlColumn("SELECT SRNummer FROM Schiri ORDER BY SRName COLLATE DE, SRVorname COLLATE DE, rowid"));

    // Edited after its first use, the set is stored by the close step.
    ASSERT_TRUE(mod.TSchiri.findKey({"berg"}));
    mod.TSchiri.setValue("SROrt", QString::fromUtf8("Gießen"));
    EXPECT_TRUE(mod.storeForClose());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Schiri WHERE SROrt = ?", {QString::fromUtf8("Gießen")}).toInt(), 1);
}

TEST_F(MasterDataModule, PickListsChangeOnlyWithTheirTables)
{
    addClub("10", "Adler");
    TStammDatMod mod;
    // Whoever fills combo boxes can keep this number and refill only when it differs. Saving a
    // referee must not change it, while renaming a club must.
    const int before = mod.pickListVersion();
    mod.TSchiri.append();
    mod.TSchiri.setValue("SRNummer", "1");
    mod.TSchiri.setValue("SRName", "Berg");
    ASSERT_TRUE(mod.saveRecord(mpReferees));
    EXPECT_EQ(mod.pickListVersion(), before);
    mod.TVereine.first();
    mod.TVereine.setValue("VereinName", "Adler 09");
    ASSERT_TRUE(mod.saveRecord(mpClubs));
    EXPECT_NE(mod.pickListVersion(), before);
    EXPECT_EQ(mod.clubPicks().front().text, "Adler 09");
}

TEST_F(MasterDataModule, NamesAreStoredTrimmed)
{
    struct Case {
        int page;
        std::vector<std::pair<const char*, const char*>> values; // the last ones are the names
        std::vector<const char*> names;
    };
    const Case cases[] = {
        {mpClubs, {{"VNr", "1"}, {"VereinName", " Robert SV "}, {"VNameKurz", "  Robert "}}, {"VereinName", "VNameKurz"}},
        {mpPlayers, {{"Passnummer", "P1"}, {"Name", " Robert "}, {"Vorname", " Eva"}}, {"Name", "Vorname"}},
        {mpReferees, {{"SRNummer", "S1"}, {"SRName", " Robert "}, {"SRVorname", "Eva  "}}, {"SRName", "SRVorname"}},
        {mpPitches, {{"PlNummer", "1"}, {"PlBezeichnung", " Robert-Platz "}}, {"PlBezeichnung"}},
        {mpAddresses, {{"AdrName", " Robert "}, {"AdrVorname", " Eva "}}, {"AdrName", "AdrVorname"}},
        {mpAssociations, {{"VerbandNr", "V9"}, {"VERBAND", " Robert-Verband "}}, {"VERBAND"}},
        {mpDistricts, {{"Nummer", "K9"}, {"Name", " Robert-Kreis "}}, {"Name"}},
    };
    TStammDatMod mod;
    for (const Case& c : cases) {
        Dataset* ds = mod.datasetOf(c.page);
        ds->append();
        for (const auto& [field, value] : c.values)
            ds->setValue(field, QString::fromUtf8(value));
        ASSERT_TRUE(mod.saveRecord(c.page)) << c.page;
        for (const char* name : c.names) {
            // rowid DESC puts the row just inserted first, so rows that were there before are not
            // read by mistake. Column and table names cannot be bound as values and are therefore
            // put into the text.
            const QString stored =
                scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid DESC LIMIT 1").arg(name, ds->tableName())).toString();
            EXPECT_EQ(stored, stored.trimmed()) << name;
            // An empty or null value would pass the comparison above.
            EXPECT_FALSE(stored.isEmpty()) << name;
        }
    }
}

TEST_F(MasterDataModule, NewRecordsStoreUntickedFlagsAsNo)
{
    TStammDatMod mod;
    mod.TSchiri.append();
    mod.TSchiri.setValue("SRNummer", "S1");
    mod.TSchiri.setValue("SRName", "Neu");
    ASSERT_TRUE(mod.saveRecord(mpReferees));
    const char* flags[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag",
                           "Senioren", "Junioren", "Frauen", "Maedchen"};
    for (const char* f : flags) {
        // Null and 0 both give 0 with toInt(), so null is ruled out separately.
        const QVariant v = scalar(QStringLiteral("SELECT %1 FROM Schiri WHERE SRNummer = 'S1'").arg(f));
        EXPECT_FALSE(v.isNull()) << f;
        EXPECT_EQ(v.toInt(), 0) << f;
    }
    // The start-up repair of empty flags leaves them as shown.
    RepairMasterNulls();
    for (const char* f : flags)
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM Schiri WHERE SRNummer = 'S1'").arg(f)).toInt(), 0) << f;
}
