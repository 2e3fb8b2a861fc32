// Importing a plan file and referee appointments: the round trip through the real writers, a
// replaced plan, the standings, the master players, all or nothing, and mutated files.
#include "PlanImportFixture.h"

#include "common/KillTest.h"
#include "core/MasterLock.h"
#include "results/Standings.h"

#include <QRandomGenerator>
#include <functional>

using namespace vnx;
using namespace vnx::exchange;
using vnx::test::insertRow;

namespace {

// The record types stored in tables with a PlanID. PID is missing because its table is keyed by
// IDNr and its Kennung is treated separately in the round trip.
const std::vector<PlanRecord> kDivisionRecords{PlanRecord::STV,  PlanRecord::SPLAN, PlanRecord::TERM, PlanRecord::PSPF,
                                               PlanRecord::FAIRV, PlanRecord::VERL,  PlanRecord::WERT, PlanRecord::STSP,
                                               PlanRecord::BER,   PlanRecord::PASS,  PlanRecord::AUSW, PlanRecord::GELB,
                                               PlanRecord::SPERR, PlanRecord::GRSP,  PlanRecord::TOR,  PlanRecord::URTEIL};

// Finds the nth record with a tag, counting from 0. It is a template so that a const content gives
// a const pointer and a changeable one a pointer the test can write through.
template <class Content>
auto nth(Content& f, const char* tag, int n = 0) -> decltype(&f.records.front())
{
    for (auto& r : f.records)
        if (r.tag == QLatin1String(tag) && n-- == 0)
            return &r;
    // Too few records with that tag. The callers dereference the result at once, so they rely on
    // the seeded content.
    return nullptr;
}

// Starts each test with the seeded plan already stored; m_plan is its number and, as long as the
// code is left alone, the plan that an import replaces.
class PlanImportTest : public test::PlanImportFixture {
protected:
    void SetUp() override
    {
        PlanImportFixture::SetUp();
        m_plan = seedPlan();
    }
    QString playerField(const char* field)
    {
        // Read from the database anew on each call, so it shows the state after the latest import.
        // A true flag comes back as "1".
        return db::scalar(masterDb(), QStringLiteral("SELECT \"%1\" FROM Spieler WHERE Passnummer = '123'").arg(QLatin1String(field))).toString();
    }
    int m_plan = 0;
};

// Exports the plan, makes it unknown by changing its stored code and imports the file as a new
// plan, whose rows must equal those noted before. A column that the writer drops or the reader
// misplaces shows up as a difference.
TEST_F(PlanImportTest, RoundTripIntoANewPlanBringsBackEveryRow)
{
    std::map<PlanRecord, QStringList> before;
    for (PlanRecord t : kDivisionRecords)
        before[t] = rowsOf(t, m_plan, {QStringLiteral("PlanIDAusgesetzt")});
    // Without the Kennung, which the test itself changes in the stored plan.
    const QStringList planBefore = rowsOf(PlanRecord::PID, m_plan, {QStringLiteral("Kennung")});
    // The export has to come before the change of code below, so that the file still carries the
    // old one.
    const ExchangeContent file = readExchangeFile(exportPlan(m_plan));
    // The stored plan under another code: the file's plan is new here.
    db::exec(divisionDb(), QStringLiteral("UPDATE PlanID SET Kennung = 'ALT' WHERE IDNr = ?"), {m_plan});

    ImportAccount account;
    const int id = importFile(file, &account);
    // The new plan gets the number after the seeded one.
    EXPECT_EQ(id, m_plan + 1);
    EXPECT_EQ(rowsOf(PlanRecord::PID, id, {QStringLiteral("Kennung")}), planBefore);
    EXPECT_EQ(db::scalar(divisionDb(), QStringLiteral("SELECT Kennung FROM PlanID WHERE IDNr = ?"), {id}).toString(), test::kCode);
    for (PlanRecord t : kDivisionRecords) {
        EXPECT_EQ(rowsOf(t, id, {QStringLiteral("PlanIDAusgesetzt")}), before[t]) << planRecordDef(t).table;
        // Guards against a comparison of two empty lists, which would pass without testing the
        // table.
        EXPECT_GT(before[t].size(), 0) << planRecordDef(t).table;
    }
    EXPECT_EQ(db::scalar(divisionDb(), QStringLiteral("SELECT PlanIDAusgesetzt FROM GRSperren WHERE PlanID = ?"), {id}).toInt(), 0);
    // The file carries no own goals: the received report rows hold the 0 of every stored row.
    EXPECT_EQ(db::scalar(divisionDb(), QStringLiteral("SELECT COUNT(*) FROM Bericht WHERE PlanID = ? AND Eigentore IS NOT 0"), {id}).toInt(), 0);
    // The judgment was found by its number and moved over; the account says from where.
    EXPECT_EQ(count(QStringLiteral("Urteile"), m_plan), 0);
    EXPECT_TRUE(account.lines().contains(QStringLiteral("Urteil 17/2026 gehörte bisher zu Kreisliga A"))) << account.text().toStdString();
}

// The same file goes in twice over the stored plan. The first round replaces the seeded rows, the
// second those written by an import; in both the plan keeps its number and no table gains or loses
// rows.
TEST_F(PlanImportTest, ImportingTheSameFileTwiceReplacesThePlanInPlace)
{
    const QStringList tables{"PlanID", "StVereine", "Spielplan", "Termine", "PSpielFrei", "Fairverein", "Verlegungen", "WertText",
                             "StSpieler", "Bericht", "Anforderung", "Auswechslungen", "GelbSperren", "Sperren", "GRSperren",
                             "Torschuetzen", "Urteile"};
    // Counts whole tables and not the plan's rows, so rows left behind under another number would
    // be noticed too.
    const auto counts = [&] {
        QStringList out;
        for (const QString& t : tables)
            out << t + QLatin1Char('=') + db::scalar(divisionDb(), QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(t)).toString();
        return out;
    };
    const QStringList seeded = counts();
    const ExchangeContent file = readExchangeFile(exportPlan(m_plan));
    for (int round = 1; round <= 2; ++round) {
        ImportAccount account;
        EXPECT_EQ(importFile(file, &account), m_plan);
        EXPECT_EQ(counts(), seeded) << round;
        // The judgment is found by its number and updated in place. It already belongs to this
        // plan, so the account must not report a move.
        EXPECT_EQ(account.changedRows(QStringLiteral("Urteile")), 1);
        EXPECT_FALSE(account.text().contains(QStringLiteral("gehörte bisher")));
    }
}

// An import recalculates the standings of a league plan that has results, and otherwise leaves the
// plan with none. The cases alter the same exported file and run one after the other on the same
// stored plan.
TEST_F(PlanImportTest, StandingsUpToTheLastResultDayAndNoneForCupsOrPlansWithoutResults)
{
    const ExchangeContent exported = readExchangeFile(exportPlan(m_plan));
    struct Case {
        const char* what;
        std::function<void(ExchangeContent&)> change;
        // Four rows come from two clubs on two match days, none for a cup round or a plan without
        // results.
        int rows;       // standings rows of the plan afterwards
        int day2Games;  // sum of games on match day 2 (cumulative): 0 when day 2 was not computed
    } cases[] = {
        {"results up to day 1 of 2", [](ExchangeContent&) {}, 4, 0},
        {"a valuation X counts as a result", [](ExchangeContent& f) { nth(f, "SPLAN", 1)->cells[6] = QStringLiteral("-7"); }, 4, 4},
        {"a cup round", [](ExchangeContent& f) { nth(f, "PID")->cells[7] = QStringLiteral("P"); }, 0, 0},
        {"a plan without results replaces one with standings",
         [](ExchangeContent& f) {
             // Cells 6 and 7 hold the goals of the two sides; with -1 in both for each match the
             // file has no result left.
             for (ExchangeRecord& r : f.records)
                 if (r.tag == QLatin1String("SPLAN"))
                     r.cells[6] = r.cells[7] = QStringLiteral("-1");
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Calculated anew before each case, so that the cases expecting no rows show old standings
        // being removed and not merely none being made.
        CalcStandings(m_plan, 1, 1);
        ASSERT_EQ(count(QStringLiteral("Tabellen"), m_plan), 4);
        // A copy for each case, so that the changes do not add up.
        ExchangeContent file = exported;
        c.change(file);
        importFile(file);
        EXPECT_EQ(count(QStringLiteral("Tabellen"), m_plan), c.rows);
        if (c.rows > 0) {
            // Both clubs have played once after day 1, which makes 2. If day 2 is counted as well,
            // both have played twice and the sum there is 4.
            EXPECT_EQ(db::scalar(divisionDb(), QStringLiteral("SELECT SUM(GSpiele) FROM Tabellen WHERE PlanID = ? AND Spieltag = 1"), {m_plan}).toInt(), 2);
            EXPECT_EQ(db::scalar(divisionDb(), QStringLiteral("SELECT SUM(GSpiele) FROM Tabellen WHERE PlanID = ? AND Spieltag = 2"), {m_plan}).toInt(),
                      c.day2Games);
        }
    }
}

// Shows which parts of a stored player the file may change. The name follows the file in both
// modes, the street just in mode 1; an empty e-mail does not erase the stored one, and the
// contract flag stays as it is here.
TEST_F(PlanImportTest, MasterPlayersFollowKeepOrReplaceAndKeepTheirContract)
{
    // The seeded player has no street, so he gets one that the two modes can keep or replace.
    db::exec(masterDb(), QStringLiteral("UPDATE Spieler SET Strasse = 'Alte Str. 1' WHERE Passnummer = '123'"));
    ExchangeContent file = readExchangeFile(exportPlan(m_plan));
    // A reference into the record list; the list must not grow while it is in use.
    ExchangeRecord& s = *nth(file, "S");
    s.cells[3] = QStringLiteral("Müller-Lüd");
    s.cells[9] = QStringLiteral("Neue Str. 2");
    s.cells[16] = QString(); // e-mail
    s.cells[24] = QStringLiteral("0");

    // importFile() reads its options from the settings, so the mode has to be set before the call.
    Global().ImportAddressMode = 0;
    importFile(file);
    EXPECT_EQ(playerField("Name"), QStringLiteral("Müller-Lüd"));
    EXPECT_EQ(playerField("Strasse"), QStringLiteral("Alte Str. 1"));
    EXPECT_EQ(playerField("EMail"), QStringLiteral("jan@example.org"));
    EXPECT_EQ(playerField("Vertrag"), QStringLiteral("1"));

    Global().ImportAddressMode = 1;
    importFile(file);
    EXPECT_EQ(playerField("Strasse"), QStringLiteral("Neue Str. 2"));
    EXPECT_EQ(playerField("EMail"), QStringLiteral("jan@example.org"));
    EXPECT_EQ(playerField("Vertrag"), QStringLiteral("1"));
}

// Three ways to fail in the middle of an import: a store refused from outside, a date that does
// not exist and a number that is a word. Each time the error text must match exactly and both
// databases must be as they were.
TEST_F(PlanImportTest, AFailureHalfWayLeavesBothDatabasesAsTheyWere)
{
    // Gives the plan standings, so that the comparison also covers rows that an import would
    // recalculate.
    CalcStandings(m_plan, 1, 1);
    const ExchangeContent exported = readExchangeFile(exportPlan(m_plan));
    // The messages name the line of the altered record, here the second match.
    const int splanLine = nth(exported, "SPLAN", 1)->line;
    struct Case {
        const char* what;
        std::function<void(ExchangeContent&)> change;
        // Called with a record before it is stored, which allows a failure at a chosen point; an
        // empty function switches it off.
        std::function<void(const ExchangeRecord&)> seam;
        QString error;
    } cases[] = {
        {"a store refused at the goals", [](ExchangeContent&) {},
         [](const ExchangeRecord& r) {
             // Breaks off at the goals of a file that is otherwise sound, so the failure comes
             // from the storing and not from a value.
             if (r.tag == QLatin1String("TOR"))
                 throw ImportError(QStringLiteral("Testfehler"));
         },
         QStringLiteral("Testfehler")},
        {"a date that is none", [](ExchangeContent& f) { nth(f, "SPLAN", 1)->cells[16] = QStringLiteral("31.02.2026"); }, {},
         QStringLiteral("Zeile %1, Feld 16 (Datum): \"31.02.2026\" lässt sich nicht übernehmen.").arg(splanLine)},
        {"a match number that is none", [](ExchangeContent& f) { nth(f, "SPLAN", 1)->cells[23] = QStringLiteral("zwei"); }, {},
         QStringLiteral("Zeile %1, Feld 23 (SpielNr): \"zwei\" lässt sich nicht übernehmen.").arg(splanLine)},
    };
    // Taken once for the whole loop: if one case left something behind, the following ones would
    // fail as well.
    const QString sum = checksum();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExchangeContent file = exported;
        c.change(file);
        MasterImport::setBeforeStore(c.seam);
        try {
            importFile(file);
            ADD_FAILURE() << "imported";
        } catch (const ImportError& e) {
            EXPECT_EQ(e.text(), c.error);
        }
        // The hook is static and would go on acting in later cases and tests if it were not
        // cleared.
        MasterImport::setBeforeStore({});
        EXPECT_EQ(checksum(), sum);
    }
}

// Hands the import to the kill test, which has to find the listed tables of both databases either
// wholly as before or wholly as after.
TEST_F(PlanImportTest, KilledAnywhereTheReplacedPlanAndItsStandingsAreAllBeforeOrAllAfter)
{
    CalcStandings(m_plan, 1, 1);
    ExchangeContent file = readExchangeFile(exportPlan(m_plan));
    // Another club name and a result on day 2, so that the import changes rows and standings.
    nth(file, "SPLAN", 1)->cells[6] = QStringLiteral("-7");
    nth(file, "V")->cells[2] = QStringLiteral("Umbenannt");
    const GlobalContext& g = Global();
    test::KillCase c;
    c.folders = {g.MasterDataDir, g.DivisionDataDir};
    // The master tables that are compared. The club name changed above makes a difference among
    // them, the new result one among the division tables and the standings.
    for (const char* t : {"Vereine", "SpielGem", "Kreise", "Schiri", "Platz", "Spieler", "SR_Ausfall"})
        c.tables.push_back({g.MasterDataDir, QString::fromLatin1(t)});
    for (const char* t : {"PlanID", "StVereine", "Spielplan", "Termine", "PSpielFrei", "Fairverein", "Verlegungen", "WertText",
                          "StSpieler", "Bericht", "Anforderung", "Auswechslungen", "GelbSperren", "Sperren", "GRSperren",
                          "Torschuetzen", "Urteile", "Tabellen"})
        c.tables.push_back({g.DivisionDataDir, QString::fromLatin1(t)});
    c.store = [&] { importFile(file); };
    const test::KillReport r = test::RunKillTest(c);
    EXPECT_TRUE(r.storeError.isEmpty()) << r.storeError.toStdString();
    // This and the number of points guard the test itself: an import that changed nothing or
    // offered hardly a place to break off would pass without proving much.
    EXPECT_TRUE(r.changed);
    // A single commit for both databases; with two there would be a state between them in which
    // just one side is new.
    EXPECT_EQ(r.commits, 1);
    EXPECT_GT(r.points, 10);
    EXPECT_TRUE(r.failures.isEmpty()) << r.failures.join('\n').toStdString();
}

// The file has a GRSP record, but the table for it is gone when the import runs. The record is
// skipped without an error, while the goals and matches are stored as usual.
TEST_F(PlanImportTest, WithoutTheYellowRedTableItsRecordsArePassedOver)
{
    const ExchangeContent file = readExchangeFile(exportPlan(m_plan));
    // The export has to come before the table is dropped, or the file might not contain the record
    // that this test is about.
    ASSERT_EQ(file.count(QStringLiteral("GRSP")), 1);
    db::dropTable(divisionDb(), QStringLiteral("GRSperren"));
    EXPECT_EQ(importFile(file), m_plan);
    EXPECT_EQ(count(QStringLiteral("Torschuetzen"), m_plan), 1);
    EXPECT_EQ(count(QStringLiteral("Spielplan"), m_plan), 2);
}

// Appointments are taken over when the match number exists here and both clubs agree. Other
// entries are passed over with a line in the account, and the plan's name and standings are left
// alone.
TEST_F(PlanImportTest, AppointmentsOnlyOntoMatchesOfTheSamePairing)
{
    ExchangeContent file = readExchangeFile(exportPlan(m_plan, ExchangeKind::SAS, QStringLiteral("Ans")));
    // An appointment for match 9, which the plan does not have; the line number 99 is made up so
    // that the message can be recognised.
    file.records.push_back({QStringLiteral("ANS"), {"ANS", "9", "100", "10", "77", "", ""}, 99});
    // Here match 2 was re-staged and match 1 got other officials; the plan was renamed.
    const QSqlDatabase d = divisionDb();
    // The file has 10 against 100 for match 2, here it is now 300 against 100, so referee 55 has
    // to stay.
    db::exec(d, QStringLiteral("UPDATE Spielplan SET Verein1Stamm = '300', SchiriNr = '55' WHERE PlanID = ? AND SpielNr = 2"), {m_plan});
    // The three officials differ from the file in three ways: 0, no value and a number. All three
    // must be replaced, the 99 by the file's empty entry.
    db::exec(d, QStringLiteral("UPDATE Spielplan SET SchiriNr = '0', Linie1 = NULL, Linie2 = '99' WHERE PlanID = ? AND SpielNr = 1"), {m_plan});
    db::exec(d, QStringLiteral("UPDATE PlanID SET Bezeichnung = 'Hier' WHERE IDNr = ?"), {m_plan});
    const int ans2 = nth(file, "ANS", 1)->line;

    ImportAccount account;
    importFile(file, &account);
    const auto officials = [&](int match) {
        QSqlQuery q = db::exec(d, QStringLiteral("SELECT SchiriNr, Linie1, Linie2 FROM Spielplan WHERE PlanID = ? AND SpielNr = ?"), {m_plan, match});
        // The query stands before its first row until next() is called.
        q.next();
        return QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    };
    EXPECT_EQ(officials(1), (QStringList{"77", "88", ""}));
    EXPECT_EQ(officials(2), (QStringList{"55", "88", ""}));
    EXPECT_EQ(account.lines(), (QStringList{QStringLiteral("Zeile %1: Spiel 2: Vereine 10 – 100 statt 300 – 100 – übergangen").arg(ans2),
                                            QStringLiteral("Zeile 99: Spiel 9 ist in diesem Spielplan nicht vorhanden – übergangen")}));
    // One match changed: the two entries that were passed over do not count.
    EXPECT_EQ(account.changedRows(QStringLiteral("Spielplan")), 1);
    EXPECT_EQ(db::scalar(d, QStringLiteral("SELECT Bezeichnung FROM PlanID WHERE IDNr = ?"), {m_plan}).toString(), QStringLiteral("Hier"));
    EXPECT_EQ(count(QStringLiteral("Tabellen"), m_plan), 0);
}

// Checks both ends: the writer gives a referee with two roles just once, followed by his absences,
// and the import stores a referee and an absence once even if the file repeats them.
TEST_F(PlanImportTest, ARefereeWhoAlsoRunsALineTravelsOnceWithHisAbsencesOnce)
{
    // 77 referees match 1 and runs the line in match 2; 88 runs the line in match 1 and referees match 2.
    const QSqlDatabase d = divisionDb();
    db::exec(d, QStringLiteral("UPDATE Spielplan SET SchiriNr = '88', Linie1 = '77' WHERE PlanID = ? AND SpielNr = 2"), {m_plan});
    // Two absences for 77 and one for 88, so the file needs two SR and three SRA records.
    for (const auto& [no, from] : {std::pair{"77", "2026-09-01"}, {"77", "2026-10-01"}, {"88", "2026-09-05"}})
        insertRow(masterDb(), QStringLiteral("SR_Ausfall"), {{"SRNummer", no}, {"DatumVon", from}, {"DatumBis", from}, {"Grund", "Urlaub"}});
    ExchangeContent file = readExchangeFile(exportPlan(m_plan));
    QStringList officials;
    for (const ExchangeRecord& r : file.records)
        if (r.tag == QLatin1String("SR") || r.tag == QLatin1String("SRA"))
            officials << r.tag + QLatin1Char(' ') + r.field(1);
    EXPECT_EQ(officials, (QStringList{"SR 77", "SRA 77", "SRA 77", "SR 88", "SRA 88"}));

    // Into an installation without these referees and this plan; an older file wrote the
    // referees once per role, so its repeated rows come along too.
    const std::vector<ExchangeRecord> written = file.records;
    for (const ExchangeRecord& r : written)
        if (r.tag == QLatin1String("SR") || r.tag == QLatin1String("SRA"))
            file.records.push_back({r.tag, r.cells, r.line + 1000});
    // With both tables empty, what the import stores counts as added: 2 referees out of 4 SR
    // records and 3 absences out of 6 SRA records.
    for (const char* t : {"Schiri", "SR_Ausfall"})
        db::exec(masterDb(), QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1String(t)));
    db::exec(d, QStringLiteral("UPDATE PlanID SET Kennung = 'ALT' WHERE IDNr = ?"), {m_plan});
    ImportAccount account;
    importFile(file, &account);
    EXPECT_EQ(account.addedRows(QStringLiteral("Schiri")), 2);
    EXPECT_EQ(account.addedRows(QStringLiteral("SR_Ausfall")), 3);
    // A repeated row in the file must not be reported as one that had been stored before.
    EXPECT_FALSE(account.text().contains(QStringLiteral("bereits vorhanden"))) << account.text().toStdString();
    EXPECT_EQ(db::scalar(masterDb(), QStringLiteral("SELECT COUNT(*) FROM Schiri")).toInt(), 2);
    EXPECT_EQ(db::scalar(masterDb(), QStringLiteral("SELECT COUNT(*) FROM SR_Ausfall")).toInt(), 3);
}

// A plain TEST without the fixture, since the answer follows from the file's kind, its tags and
// the lock bits alone.
TEST(PlanImportLocks, TheCategoriesTheFileWouldWrite)
{
    // Records with a tag and one field are enough, because the test varies nothing but kind and
    // tags.
    const auto fileOf = [](ExchangeKind kind, const QStringList& tags) {
        ExchangeContent f;
        f.kind = kind;
        for (const QString& t : tags)
            f.records.push_back({t, {t, QStringLiteral("1")}, 3});
        return f;
    };
    // Sets the lowest Count bits, one for each category: a Count of 3 would give binary 111, which
    // is 7.
    const int all = (1 << MasterDataLockBits::Count) - 1;
    struct Case {
        ExchangeKind kind;
        QStringList tags;
        int lock;
        QStringList expected;
    } cases[] = {
        {ExchangeKind::SSP, {"PID"}, all, {"Kreise", "Vereine", "Spielgemeinschaften"}},
        {ExchangeKind::SSP, {"PID", "SR", "P", "S"}, all, {"Kreise", "Vereine", "Spielgemeinschaften", "Schiedsrichter", "Plätze", "Spieler"}},
        {ExchangeKind::SSP, {"PID", "SRA"}, int(MasterDataLockBit::Schiedsrichter), {"Schiedsrichter"}},
        {ExchangeKind::SSP, {"PID", "S"}, int(MasterDataLockBit::Plaetze), {}},
        {ExchangeKind::SAS, {"PID", "ANS", "SR", "P", "S"}, int(MasterDataLockBit::Plaetze) | int(MasterDataLockBit::Spieler), {}},
        {ExchangeKind::SAS, {"PID", "ANS"}, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(planLockedCategories(fileOf(c.kind, c.tags), c.lock), c.expected) << c.tags.join(QLatin1Char(' ')).toStdString();
}

// Mutated plan and appointment files: refused by the reading, or imported whole; a store refused
// at a random record (every other accepted file) leaves both databases unchanged.
TEST_F(PlanImportTest, MutatedFilesNeverHalfImport)
{
    // A fixed seed gives the same sequence of mutations on each run, so a failure can be repeated.
    QRandomGenerator rng(74);
    int unread = 0, imported = 0, refused = 0;
    for (ExchangeKind kind : {ExchangeKind::SSP, ExchangeKind::SAS}) {
        PayloadWriter out(QStringLiteral("Plan"));
        {
            MasterRecordWriter w(out, RecordForm::Full, masterDb());
            WritePlanKind(w, {kind, m_plan, true, true});
        }
        const QByteArray original = out.bytes();
        const QString name = kind == ExchangeKind::SSP ? QStringLiteral("f.SSP") : QStringLiteral("f.SAS");
        for (int i = 0; i < 60; ++i) {
            QByteArray b = original;
            for (int k = 0, n = 1 + int(rng.bounded(4)); k < n; ++k) {
                // Needs a text that is not empty. At most four steps remove at most eight bytes
                // each, so 32 bytes at the most, far less than the exported plan.
                const int at = int(rng.bounded(quint32(b.size())));
                switch (rng.bounded(3)) {
                case 0:
                    b[at] = char(rng.bounded(256));
                    break;
                case 1:
                    b.insert(at, rng.bounded(2) ? '\t' : 'x');
                    break;
                default:
                    b.remove(at, 1 + int(rng.bounded(8)));
                    break;
                }
            }
            ExchangeContent file;
            try {
                file = readExchangePayload(b, name);
            } catch (const ExchangeFileError&) {
                ++unread;
                continue;
            }
            // importFile() dereferences the PID record, so a file whose mutation destroyed that
            // tag is skipped and counted nowhere.
            if (!file.first(QStringLiteral("PID")))
                continue;
            if (i % 2 == 1) {
                // A position among the file's records. The import may store fewer than that, in
                // which case the hook does not fire and the file can go in as usual.
                const int failAt = int(rng.bounded(quint32(file.records.size())));
                // The counter lives in the lambda, hence mutable; a failAt of 0 refuses the first
                // record to be stored.
                MasterImport::setBeforeStore([failAt, seen = 0](const ExchangeRecord&) mutable {
                    if (seen++ == failAt)
                        throw ImportError(QStringLiteral("Testfehler"));
                });
            }
            // Taken again for each file, because the files imported before have changed the
            // databases.
            const QString sum = checksum();
            try {
                importFile(file);
                ++imported;
            } catch (const ImportError&) {
                ++refused;
                EXPECT_EQ(checksum(), sum);
            }
            MasterImport::setBeforeStore({});
        }
    }
    // The three outcomes must each occur at least once, or the loop would have left one of the
    // paths untested.
    EXPECT_GT(unread, 0);
    EXPECT_GT(imported, 0);
    EXPECT_GT(refused, 0);
}

} // namespace
