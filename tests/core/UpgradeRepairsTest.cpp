/*
 * Checks the repairs that replace NULLs in existing rows with defaults and remove master rows
 * lacking a name. The tests insert rows naming few columns, so the rest stay NULL, run a repair
 * and compare single fields through expectRow(). RepairDivisionNulls() and RepairMasterNulls() are
 * called directly in two tests. The first test goes through prepare() instead, which repairs a
 * database only while no current repair level is recorded in it.
 */
#include "common/ProgramFolder.h"
#include "core/Repairs.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>

using namespace vnx;
using namespace vnx::db;

namespace {

// field -> value expected after the repair (an invalid QVariant: still NULL)
using Expect = std::vector<std::pair<const char*, QVariant>>;

// Reads one field per query. The condition is inserted as raw SQL, so "1" is true for every row
// and suits tables holding a single row. Values are compared as text, which makes 0 and "0" equal,
// while a NULL left behind reads as an empty text and fails against "0".
void expectRow(const QSqlDatabase& db, const char* table, const QString& where, const Expect& fields)
{
    for (const auto& [field, want] : fields) {
        const QVariant got = scalar(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(quoteIdent(field), quoteIdent(table), where));
        if (!want.isValid())
            EXPECT_TRUE(got.isNull()) << table << "." << field;
        else
            EXPECT_EQ(got.toString(), want.toString()) << table << "." << field;
    }
}

} // namespace

class NullRepair : public test::ProgramFolderTest {};

TEST_F(NullRepair, OwnGoalsOfAnotherInstallationsRowsAtItsFirstStart)
{
    // Data at the current repair level: a later preparation (after every window) does not read
    // the table again.
    exec(divisionDb(), "INSERT INTO Bericht (PlanID, Eigentore) VALUES (2, NULL)");
    // The level is already recorded, so the NULL inserted above must survive this run.
    prepare();
    EXPECT_TRUE(scalar(divisionDb(), "SELECT Eigentore FROM Bericht").isNull());

    // The same database as an older installation's or a restored older folder (no repair level
    // recorded): its start repairs it.
    MarkForRepair(divisionDb());
    // The path has to be taken before Global() is reset, because it then points to the new folder.
    const QString file = databaseFile(Global().DivisionDataDir);
    // Closed before copying, so that the file is complete and the next access opens the database
    // in the new folder.
    closeAllConnections();
    QTemporaryDir older;
    Global() = GlobalContext{};
    Global().setProgramDir(older.path());
    ASSERT_TRUE(QDir().mkpath(Global().DivisionDataDir));
    ASSERT_TRUE(QFile::copy(file, databaseFile(Global().DivisionDataDir)));
    prepare();
    EXPECT_EQ(scalar(divisionDb(), "SELECT Eigentore FROM Bericht").toString(), QStringLiteral("0"));
    // The temporary folder is deleted when the test ends, and an open database file could prevent
    // that on Windows.
    closeAllConnections();
}

TEST_F(NullRepair, DivisionRowsGetTheirDefaults)
{
    QSqlDatabase d = divisionDb();
    exec(d, "INSERT INTO PlanID (IDNr, Bezeichnung) VALUES (1, 'geladen'), (2, 'andere')");
    exec(d, "INSERT INTO Fairverein (PlanID) VALUES (2)");
    // Match 17 holds exactly "abg." and becomes "Abbr."; match 3 has a trailing blank, does not
    // match and keeps its text.
    exec(d, "INSERT INTO Spielplan (PlanID, SpielNr, ErgText) VALUES (2, 17, 'abg.'), (1, 3, 'abg. ')");
    // This match already has values of its own, which the repair must not overwrite.
    exec(d, "INSERT INTO Spielplan (PlanID, SpielNr, SpielNrAnzeige, PokalHeim, SchiriNr, Geprueft) VALUES (1, 4, 904, 2, '77', 1)");
    exec(d, "INSERT INTO Bericht (PlanID) VALUES (2)");
    exec(d, "INSERT INTO StSpieler (PlanID, Name, Tore) VALUES (2, 'Kicker', 3)");
    // Judgment 1 gets the default "V", while the "F" of judgment 2 stays.
    exec(d, "INSERT INTO Urteile (LfdNr, Spielart) VALUES (1, NULL), (2, 'F')");
    exec(d, "INSERT INTO Anforderung (PlanID) VALUES (2)");
    RepairDivisionNulls();

    const QVariant unset;
    // Goal difference is the one plan field here whose default is 1.
    const Expect planFields = {{"Relegation", 0},   {"RelegationAbstieg", 0}, {"Spielklasse", 0}, {"Altersstufe", 0},
                               {"Tordifferenz", 1}, {"Senioren", 0},          {"Junioren", 0},    {"Frauen", 0},
                               {"Maedchen", 0}};
    expectRow(d, "PlanID", "IDNr = 1", planFields);
    expectRow(d, "PlanID", "IDNr = 2", planFields); // every plan's row, not only the loaded one
    expectRow(d, "Fairverein", "1", {{"Zuschauer", 0}, {"NichtAntreten", 0}, {"Abbruch", 0}});
    // The displayed number is not a constant default: it is taken from the row's own SpielNr, here
    // 17.
    expectRow(d, "Spielplan", "SpielNr = 17",
              {{"SpielNrAnzeige", 17}, {"PokalHeim", 0}, {"PokalAusw", 0}, {"SchiriNr", "0"}, {"Linie1", "0"},
               {"Linie2", "0"}, {"Spielart", 0}, {"Geprueft", 0}, {"ErgText", "Abbr."}});
    expectRow(d, "Spielplan", "SpielNr = 3", {{"ErgText", "abg. "}});
    expectRow(d, "Spielplan", "SpielNr = 4", {{"SpielNrAnzeige", 904}, {"PokalHeim", 2}, {"SchiriNr", "77"}, {"Geprueft", 1}});
    expectRow(d, "Bericht", "1", {{"Eigentore", 0}, {"NichtGemeldet", 0}});
    // Missing dates become 1899-12-30, which stands for "no date", but GebDat stays NULL. The 3
    // goals given at the insert are kept, and Aktiv defaults to 1.
    expectRow(d, "StSpieler", "1",
              {{"SpielBerFreund", "1899-12-30"}, {"SperreVon", "1899-12-30"}, {"SperreBis", "1899-12-30"},
               {"WarGesperrt", 0}, {"NochGesperrt", 0}, {"Einsaetze", 0}, {"Tore", 3}, {"Gelb", 0}, {"GelbRot", 0},
               {"Rot", 0}, {"Zeit", 0}, {"Note", 0}, {"Aktiv", 1}, {"SpBerEnde", "1899-12-30"}, {"GebDat", unset}});
    expectRow(d, "Urteile", "LfdNr = 1", {{"Spielart", "V"}, {"Verein1Stamm", "0"}, {"Verein2Stamm", "0"}});
    expectRow(d, "Urteile", "LfdNr = 2", {{"Spielart", "F"}});
    // An open field counts as done: the default is 1, not 0.
    expectRow(d, "Anforderung", "1", {{"Erledigt", 1}});
}

TEST_F(NullRepair, MasterRowsGetTheirDefaultsAndIncompleteRowsGo)
{
    QSqlDatabase m = masterDb();
    // Clubs 101 and 102 have no name, one as NULL and one as an empty text; both rows are to be
    // deleted.
    exec(m, "INSERT INTO Vereine (VNr, VereinName) VALUES ('100', 'SV'), ('101', NULL), ('102', '')");
    exec(m, "UPDATE Ini SET LetzteSpNrFreundschaft = NULL");
    // Referee 1 has no level and referee 2 has -1; both end at 0. Referee 3 keeps 4, and referee 4
    // is deleted for lack of a name.
    exec(m, "INSERT INTO Schiri (SRNummer, SRName, SRStufe) VALUES ('1', 'A', NULL), ('2', 'B', -1), ('3', 'C', 4), ('4', NULL, 1)");
    // P2 and P3 go for the same reason as the nameless clubs. P1 has its contract flag set, which
    // must not fall back to the default 0.
    exec(m, "INSERT INTO Spieler (Passnummer, Name, Vertrag) VALUES ('P1', 'Kicker', 1), ('P2', NULL, 0), ('P3', '', 0)");
    exec(m, "INSERT INTO Platz (PlNummer, PlBezeichnung) VALUES ('1', 'Rasen'), ('2', NULL)");
    exec(m, "INSERT INTO Kreise (Nummer, Name) VALUES ('1', 'Nord'), ('2', NULL)");
    exec(m, "INSERT INTO Adressen (AdrName) VALUES ('Meier')");
    // The result tells whether anything was changed, which the second call below relies on.
    EXPECT_TRUE(RepairMasterNulls());

    expectRow(m, "Vereine", "VNr = '100'", {{"VKreis", "0"}, {"SpielGem", 0}});
    EXPECT_EQ(rowCount(m, "Vereine"), 2); // "keine Zuordnung" and SV
    expectRow(m, "Ini", "1", {{"LetzteSpNrFreundschaft", 0}});
    const std::pair<const char*, int> levels[] = {{"1", 0}, {"2", 0}, {"3", 4}};
    for (const auto& [nr, level] : levels)
        expectRow(m, "Schiri", QStringLiteral("SRNummer = '%1'").arg(nr),
                  {{"SRStufe", level}, {"Senioren", 1}, {"Junioren", 1}, {"Frauen", 1}, {"Maedchen", 1}, {"Montag", 1},
                   {"Dienstag", 1}, {"Mittwoch", 1}, {"Donnerstag", 1}, {"Freitag", 1}, {"Samstag", 1},
                   {"Sonntag", 1}, {"SRKreis", "0"}});
    EXPECT_EQ(rowCount(m, "Schiri"), 3);
    // With one player left, the condition "1" below can mean only P1.
    EXPECT_EQ(rowCount(m, "Spieler"), 1);
    expectRow(m, "Spieler", "1",
              {{"Aktiv", 1}, {"PassOK", 1}, {"Geschlecht", 1}, {"Vertrag", 1}, {"VertragSen", 0}, {"VertragJun", 0},
               {"VertragStart", "1899-12-30"}, {"VertragEnde", "1899-12-30"}});
    EXPECT_EQ(scalar(m, "SELECT COUNT(*) FROM Platz WHERE PlNummer <> '0'").toInt(), 1); // beside the pitch "0"
    EXPECT_EQ(scalar(m, "SELECT COUNT(*) FROM Kreise WHERE Nummer <> '0'").toInt(), 1); // beside the district "0"
    expectRow(m, "Adressen", "1", {{"AdrVerein", "0"}});

    EXPECT_FALSE(RepairMasterNulls()); // a second run changes nothing more
    EXPECT_EQ(rowCount(m, "Vereine"), 2);
    // The contract flag also survives the repeated run.
    expectRow(m, "Spieler", "1", {{"Vertrag", 1}});
}
