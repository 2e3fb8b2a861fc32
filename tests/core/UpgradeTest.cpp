/*
 * Checks how prepare() brings databases of older layouts up to date. A test shapes an old layout
 * by re-creating tables without some of their current fields, inserts rows afterwards because
 * re-creating loses them, clears the recorded message boxes and calls prepare(). It then compares
 * the boxes, the field order and the filled values. dump() turns a whole database into text, so
 * that a run which must change nothing, or must be undone after a failure, can be compared before
 * and after. Master and division data are separate databases, and several tests age just one of
 * them.
 */
#include "common/ProgramFolder.h"
#include "core/Routines.h"
#include "core/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"

#include <QSqlRecord>
#include <functional>
#include <map>

using namespace vnx;
using namespace vnx::db;

namespace {

// Re-creates a table with only the named fields, in that order, each with its current type;
// the rows are lost.
void recreate(const QSqlDatabase& db, const char* table, const QStringList& fields)
{
    // The assertions below leave this helper alone, not the calling test, so an unknown table or
    // field is reported and the table stays as it was.
    const TableDef* def = findTableDef(table);
    ASSERT_TRUE(def) << table;
    TableDef t{def->name, {}, "", {}};
    // The order of the given list becomes the column order, which lets a test build a layout that
    // differs only in order.
    for (const QString& f : fields) {
        const FieldDef* fd = def->field(f);
        ASSERT_TRUE(fd) << table << "." << f.toStdString();
        t.fields.push_back(*fd);
    }
    // Without its key field the table gets no primary key, since a key on a missing column could
    // not be created.
    if (fields.contains(QString::fromLatin1(def->primaryKey), Qt::CaseInsensitive))
        t.primaryKey = def->primaryKey;
    // An index is kept only if all its fields are still there. One over two fields of which one
    // was left out is dropped, because creating it would fail.
    for (const IndexDef& i : def->indexes) {
        bool all = true;
        for (const char* f : i.fields)
            all = all && fields.contains(QString::fromLatin1(f), Qt::CaseInsensitive);
        if (all)
            t.indexes.push_back(i);
    }
    // Dropping the table also removes its indexes, so their names are free when the table is
    // created again.
    dropTable(db, table);
    createTable(db, t);
}

// The current fields of a table without the ones given.
QStringList without(const char* table, const QStringList& omit)
{
    // Names are compared without regard to case, and the remaining fields keep their order.
    QStringList out;
    for (const QString& f : findTableDef(table)->fieldNames())
        if (!omit.contains(f, Qt::CaseInsensitive))
            out << f;
    return out;
}

// The current fields with one of them placed before another.
QStringList moved(const char* table, const QString& field, const QString& before)
{
    // The field is taken out first and the position is looked up in the shortened list. With A, B,
    // C, D, moving D before B gives A, C minus nothing else: A, D, B, C. The second name must be
    // spelled as in the definition, because indexOf() respects case.
    QStringList out = without(table, {field});
    out.insert(out.indexOf(before), field);
    return out;
}

// Every table's layout and rows, to show that a run changed nothing.
QString dump(const QSqlDatabase& db)
{
    QString out;
    // The SQL text is included, so a changed column, type or index shows up even in an empty
    // table. Sorting by name keeps the result independent of the order of creation.
    QSqlQuery t = exec(db, "SELECT name, sql FROM sqlite_master WHERE type IN ('table','index') ORDER BY name");
    QStringList tables;
    while (t.next()) {
        out += t.value(1).toString() + '\n';
        // Indexes have no rows to read, so only tables go on to the second loop.
        if (t.value(1).toString().startsWith("CREATE TABLE"))
            tables << t.value(0).toString();
    }
    for (const QString& name : tables) {
        // The rowid gives a fixed row order, so two dumps of the same content are equal.
        QSqlQuery q = exec(db, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoteIdent(name)));
        // NULL is written as "<null>" to tell it from an empty text, a difference the upgrade must
        // not blur.
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                out += (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString()) + '|';
        out += '\n';
    }
    return out;
}

// The parts of a message that vary between the steps. Title and button are the same for all of
// them and are checked in expectBoxes().
struct Box {
    MsgKind kind;
    QString text;
};

// Announces a step; after() reports its end and differs in one word, "werden" against "wurden".
QString before(const char* v)
{
    return QStringLiteral("Die Datenbanken werden für die Programmversion %1 umgestellt !").arg(QLatin1String(v));
}
QString after(const char* v)
{
    return QStringLiteral("Die Datenbanken wurden für die Programmversion %1 umgestellt !").arg(QLatin1String(v));
}

} // namespace

class TableUpgrade : public test::ProgramFolderTest {
protected:
    QVariant value(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {}) { return scalar(db, sql, binds); }

    // Compares the recorded boxes in order. The size is asserted first, because the loop indexes
    // the recorded list by the expected one. Boxes pile up until they are cleared, so a test
    // clears them before the run it wants to judge.
    void expectBoxes(const std::vector<Box>& want)
    {
        ASSERT_EQ(box().shown.size(), want.size()) << box().texts().join(" / ").toStdString();
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(box().shown[i].kind, want[i].kind) << i;
            EXPECT_EQ(box().shown[i].text, want[i].text) << i;
            EXPECT_EQ(box().shown[i].title, "Datenbankupdate") << i;
            EXPECT_EQ(box().shown[i].buttons, Buttons::Ok) << i;
        }
    }

    // Both folders as an installation before 4.5.1.0 left them, with a few rows.
    void makeOldInstallation()
    {
        QSqlDatabase m = masterDb();
        QSqlDatabase d = divisionDb();
        // Re-creating the table loses the settings row, so one is inserted again with two values
        // that the upgrade has to keep.
        recreate(m, "Ini", without("Ini", {"StandardStammStart", "SRTageTest", "LogoPfad", "Import_Anschrift", "Import_Verein",
                                           "Import_Platz", "Import_Kreis", "Bundesland", "StandardGelbStaffel",
                                           "StandardGelbRotTest", "StandardGelbRotStaffel", "UpdateServer"}));
        exec(m, "INSERT INTO Ini (StaffelPlanID, LizName, StandardGelbSperreNach) VALUES (0, 'Alt', 4)");
        recreate(m, "Schiri", without("Schiri", {"Senioren", "Junioren", "Frauen", "Maedchen", "Montag", "Dienstag", "Mittwoch",
                                                 "Donnerstag", "Freitag", "Samstag", "Sonntag", "Linie1", "Linie2"}));
        // The levels lie on both sides of the boundary between 2 and 3 and at the upper end, where
        // the shift could go wrong.
        for (int level : {0, 1, 2, 3, 9, 10})
            exec(m, "INSERT INTO Schiri (SRNummer, SRName, SRStufe) VALUES (?, 'Pfeife', ?)", {QString::number(level), level});
        recreate(m, "Spieler", without("Spieler", {"Geschlecht", "Vertrag", "VertragStart", "VertragEnde", "VertragSen", "VertragJun"}));
        exec(m, "INSERT INTO Spieler (Passnummer, Name) VALUES ('P1', 'Kicker')");
        // Leaves the level table one row short, as it was before a level was added.
        exec(m, "DELETE FROM Spielklassen WHERE Stufe = 11");
        // No field is missing here; only the order is old. The upgrade has to restore the order
        // and still keep each value in its own column.
        recreate(m, "Adressen", moved("Adressen", "AdrFunktion", "AdrAnrede"));
        exec(m, "INSERT INTO Adressen (AdrName, AdrFunktion, AdrBemerk) VALUES ('Meier', 'Kassenwart', 'b')");
        recreate(m, "Vereine", without("Vereine", {"VNameKurz"}));
        // Club 0 is inserted by hand because the re-created table no longer has it.
        exec(m, "INSERT INTO Vereine (VNr, VereinName) VALUES ('0', 'keine Zuordnung'), ('100', 'SV Blau-Weiß')");

        recreate(d, "PlanID", without("PlanID", {"Senioren", "Junioren", "Frauen", "Maedchen", "EndeText1", "Schluesselname"}));
        // Plan 1 has a level that must move and a closing text; plan 2 has a level that must stay
        // and no text.
        exec(d, "INSERT INTO PlanID (IDNr, Bezeichnung, Spielklasse, EndeText) VALUES (1, 'Liga', 10, 'Glückwunsch'), "
                "(2, 'Klasse', 2, NULL)");
        // The fields are listed outright instead of being derived; DatumBis is one of those
        // missing.
        recreate(d, "Termine", {"LfdNr", "PlanID", "Spieltag", "Typ", "Bezeichnung", "Datum", "Zeit", "spielfrei"});
        exec(d, "INSERT INTO Termine (PlanID, Spieltag, Typ, Bezeichnung) VALUES (1, 1, 'S', 'Hinrunde')");
        recreate(d, "Urteile", without("Urteile", {"Spielart", "Verein1Stamm", "Verein2Stamm", "SpielNrAnzeige", "Spielzeit"}));
        // The four rows cover a date in spring and one in late summer, no date, and 1899-12-30 as
        // the empty date. Their matches exist in plan 1, do not exist, are not given, and exist in
        // plan 2.
        exec(d, "INSERT INTO Urteile (LfdNr, UDatum, PlanID, SpielNr) VALUES (1, '2008-03-15', 1, 5), (2, '2008-08-15', 1, 99), "
                "(3, NULL, 0, 0), (4, '1899-12-30', 2, 5)");
        recreate(d, "Bericht", without("Bericht", {"NichtGemeldet", "Eigentore"}));
        exec(d, "INSERT INTO Bericht (PlanID, SpielNr) VALUES (1, 5)");
        recreate(d, "Fairverein", without("Fairverein", {"Zuschauer", "NichtAntreten", "Abbruch"}));
        exec(d, "INSERT INTO Fairverein (PlanID, Spieltag, VStaff) VALUES (1, 1, 1)");
        recreate(d, "Spielplan", without("Spielplan", {"Geprueft"}));
        // Both plans have a match 5, and the one of plan 2 comes first. Looking up the displayed
        // number by match number alone would give judgment 1 the wrong 2005.
        exec(d, "INSERT INTO Spielplan (PlanID, SpielNr, SpielNrAnzeige, Spieltag) VALUES (2, 5, 2005, 1), (1, 5, 1005, 1)");
        recreate(d, "StVereine", without("StVereine", {"SchluesselNr"}));
        exec(d, "INSERT INTO StVereine (PlanID, StaffNr, StammNr, Name) VALUES (1, 1, '100', 'A'), (1, 2, '0', 'B')");
        // What is recorded from here on comes from the test's own prepare().
        box().clear();
    }

    // Compares the field names of all master and division tables, in order and without regard to
    // case. Types are not compared.
    void expectCurrentLayout()
    {
        std::vector<std::pair<const TableDef*, QSqlDatabase>> tables;
        for (const TableDef* t : masterTables())
            tables.emplace_back(t, masterDb());
        for (const TableDef& t : divisionTables())
            tables.emplace_back(&t, divisionDb());
        for (const auto& [t, db] : tables)
            EXPECT_EQ(tableFields(db, t->name).join(',').toLower().toStdString(),
                      t->fieldNames().join(',').toLower().toStdString())
                << t->name;
    }
};

TEST_F(TableUpgrade, OldInstallationIsBroughtUpToDateOnce)
{
    makeOldInstallation();
    prepare();
    expectBoxes({{MsgKind::Warning, before("4.5.1.0")},
                 {MsgKind::Warning, after("4.5.1.0")},
                 {MsgKind::Warning, before("4.5.2.0")},
                 {MsgKind::Information, after("4.5.2.0")},
                 {MsgKind::Warning, before("4.5.3.0")},
                 {MsgKind::Information, after("4.5.3.0")}});
    expectCurrentLayout();
    const QSqlDatabase m = masterDb();
    const QSqlDatabase d = divisionDb();

    // Settings row: old values kept, new fields filled.
    QSqlQuery ini = exec(m, "SELECT LizName, StandardGelbSperreNach, StandardStammStart, SRTageTest, LogoPfad, Import_Anschrift, "
                            "Import_Verein, Import_Platz, Import_Kreis, Bundesland, StandardGelbStaffel, StandardGelbRotTest, "
                            "StandardGelbRotStaffel FROM Ini");
    ASSERT_TRUE(ini.next());
    EXPECT_EQ(ini.value(0).toString(), "Alt");
    EXPECT_EQ(ini.value(1).toInt(), 4);
    // The entries belong to the columns from the third on, hence i + 2 below, and -1 stands for
    // NULL. For example, i = 2 is LogoPfad, which stays NULL, and i = 7 is Bundesland, filled with
    // 9.
    const int iniWant[] = {0, 28, -1, 0, 1, 1, 1, 9, 1, 1, 1};
    for (int i = 0; i < 11; ++i) {
        if (iniWant[i] < 0)
            EXPECT_TRUE(ini.value(i + 2).isNull());
        else
            EXPECT_EQ(ini.value(i + 2).toInt(), iniWant[i]) << i;
    }

    // Referees: levels above 2 move up by one, once; the new flags are set.
    QSqlQuery sr = exec(m, "SELECT SRNummer, SRStufe FROM Schiri ORDER BY SRLfdNr");
    // Level 3 becomes 4 and 10 becomes 11, while 0 to 2 stay. A shift applied twice would turn 3
    // into 5. An unexpected referee number makes at() throw.
    const std::map<QString, int> levels = {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 4}, {"9", 10}, {"10", 11}};
    while (sr.next())
        EXPECT_EQ(sr.value(1).toInt(), levels.at(sr.value(0).toString())) << sr.value(0).toString().toStdString();
    // All six referees must carry every flag, so one count covers them.
    EXPECT_EQ(value(m, "SELECT COUNT(*) FROM Schiri WHERE Senioren=1 AND Junioren=1 AND Frauen=1 AND Maedchen=1 AND Montag=1 "
                       "AND Dienstag=1 AND Mittwoch=1 AND Donnerstag=1 AND Freitag=1 AND Samstag=1 AND Sonntag=1 "
                       "AND Linie1='0' AND Linie2='0'").toInt(), 6);
    EXPECT_EQ(rowCount(m, "Spielklassen"), 12);
    // The shift has made room at 3 for the new level; the names above it move up with their
    // numbers.
    EXPECT_EQ(value(m, "SELECT Bezeichnung FROM Spielklassen WHERE Stufe = 3").toString(), "Kreisoberliga");

    QSqlQuery sp = exec(m, "SELECT Geschlecht, Vertrag, VertragStart, VertragEnde, VertragSen, VertragJun FROM Spieler");
    ASSERT_TRUE(sp.next());
    EXPECT_EQ(sp.value(0).toInt(), 1);
    EXPECT_EQ(sp.value(1).toInt(), 0);
    EXPECT_EQ(sp.value(2).toString(), "1899-12-30");
    EXPECT_EQ(sp.value(3).toString(), "1899-12-30");
    EXPECT_EQ(sp.value(4).toInt(), 0);
    EXPECT_EQ(sp.value(5).toInt(), 0);
    EXPECT_EQ(value(m, "SELECT AdrFunktion FROM Adressen").toString(), "Kassenwart");
    EXPECT_EQ(value(m, "SELECT AdrBemerk FROM Adressen").toString(), "b");
    // Both clubs get their full name as short name, including club 0.
    EXPECT_EQ(value(m, "SELECT COUNT(*) FROM Vereine WHERE VNameKurz = VereinName").toInt(), 2);

    // Plans: levels move like the referees', the closing text is copied.
    EXPECT_EQ(value(d, "SELECT Spielklasse FROM PlanID WHERE IDNr = 1").toInt(), 11);
    EXPECT_EQ(value(d, "SELECT Spielklasse FROM PlanID WHERE IDNr = 2").toInt(), 2);
    EXPECT_EQ(value(d, "SELECT EndeText1 FROM PlanID WHERE IDNr = 1").toString(), QString::fromUtf8("Glückwunsch"));
    // Copying the closing text must not turn a missing one into an empty text.
    EXPECT_TRUE(value(d, "SELECT EndeText1 FROM PlanID WHERE IDNr = 2").isNull());
    EXPECT_EQ(value(d, "SELECT COUNT(*) FROM PlanID WHERE Senioren=0 AND Junioren=0 AND Frauen=0 AND Maedchen=0 "
                       "AND Schluesselname IS NULL").toInt(), 2);
    EXPECT_EQ(value(d, "SELECT Bezeichnung FROM Termine").toString(), "Hinrunde");

    // Judgments: season from the date, displayed match number from the plan's match.
    struct Judgment {
        int nr;
        QVariant season;
        QVariant shownNo;
    };
    // 15 March 2008 still belongs to season 2007/2008, 15 August 2008 already to 2008/2009. Match
    // 99 does not exist in plan 1, so judgment 2 gets no displayed number. Judgment 4 has the
    // empty date and so no season, but still finds match 5 of plan 2 with 2005.
    const Judgment judgments[] = {
        {1, QStringLiteral("2007/2008"), 1005},
        {2, QStringLiteral("2008/2009"), QVariant()},
        {3, QVariant(), QVariant()},
        {4, QVariant(), 2005},
    };
    for (const Judgment& j : judgments) {
        QSqlQuery u = exec(d, "SELECT Spielzeit, SpielNrAnzeige, Spielart, Verein1Stamm, Verein2Stamm FROM Urteile WHERE LfdNr = ?",
                           {j.nr});
        ASSERT_TRUE(u.next());
        EXPECT_EQ(u.value(0).toString(), j.season.toString()) << j.nr;
        // Checked separately because toInt() gives 0 for NULL as well.
        EXPECT_EQ(u.value(1).isNull(), j.shownNo.isNull()) << j.nr;
        EXPECT_EQ(u.value(1).toInt(), j.shownNo.toInt()) << j.nr;
        EXPECT_EQ(u.value(2).toString(), "V");
        EXPECT_EQ(u.value(3).toString(), "0");
        EXPECT_EQ(u.value(4).toString(), "0");
    }
    EXPECT_EQ(value(d, "SELECT COUNT(*) FROM Bericht WHERE NichtGemeldet = 0 AND Eigentore = 0").toInt(), 1);
    EXPECT_EQ(value(d, "SELECT COUNT(*) FROM Fairverein WHERE Zuschauer = 0 AND NichtAntreten = 0 AND Abbruch = 0").toInt(), 1);
    EXPECT_EQ(value(d, "SELECT COUNT(*) FROM Spielplan WHERE Geprueft = 0").toInt(), 2);
    // The key number starts out equal to StaffNr, also for the entry whose StammNr is "0".
    EXPECT_EQ(value(d, "SELECT COUNT(*) FROM StVereine WHERE SchluesselNr = StaffNr").toInt(), 2);

    // The next start shows nothing and changes nothing.
    const QString masterBefore = dump(m);
    const QString divisionBefore = dump(d);
    box().clear();
    prepare();
    EXPECT_TRUE(box().shown.empty()) << box().texts().join(" / ").toStdString();
    EXPECT_EQ(dump(masterDb()), masterBefore);
    EXPECT_EQ(dump(divisionDb()), divisionBefore);
}

TEST_F(TableUpgrade, NewInstallationShowsNoMessage)
{
    // The fixture has already set up a fresh installation before the test body starts, so there is
    // nothing to run here.
    EXPECT_TRUE(box().shown.empty());
    expectCurrentLayout();
}

TEST_F(TableUpgrade, FailedUpgradeLeavesBothFoldersAsTheyWere)
{
    makeOldInstallation();
    // Makes the step fail when it fills the new fields of Bericht. The trigger fires per updated
    // row, so it needs the report that makeOldInstallation() inserted.
    exec(divisionDb(), "CREATE TRIGGER block BEFORE UPDATE ON Bericht BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    // The level table is complete again here, yet referee level 3 still moves to 4 below. The
    // shift therefore does not depend on that row being absent.
    exec(masterDb(), "INSERT INTO Spielklassen (Stufe, Bezeichnung) VALUES (11, 'Bundesliga')");
    // Taken after the trigger and the extra row are in place, since both are part of the state to
    // return to.
    const QString masterBefore = dump(masterDb());
    const QString divisionBefore = dump(divisionDb());
    EXPECT_THROW(prepare(), DbError);
    // The announcement has been shown, but neither the closing box nor a later step may follow.
    expectBoxes({{MsgKind::Warning, before("4.5.1.0")}});
    // The failure arises in the division database, but changes already made to the master database
    // must be undone too.
    EXPECT_EQ(dump(masterDb()), masterBefore);
    EXPECT_EQ(dump(divisionDb()), divisionBefore);

    exec(divisionDb(), "DROP TRIGGER block");
    box().clear();
    prepare();
    // The retry starts from the beginning and goes through all three steps.
    EXPECT_EQ(box().shown.size(), 6u);
    // A 5 here would mean that the failed run had left its shift behind.
    EXPECT_EQ(value(masterDb(), "SELECT SRStufe FROM Schiri WHERE SRNummer = '3'").toInt(), 4);
    expectCurrentLayout();
}

TEST_F(TableUpgrade, OlderDivisionBackupBesideNewerMasterData)
{
    QSqlDatabase m = masterDb();
    QSqlDatabase d = divisionDb();
    // These values differ from what the upgrade would fill in, so a repeated fill of the master
    // data would show in the dump.
    exec(m, "UPDATE Vereine SET VNameKurz = 'Keiner'");
    exec(m, "INSERT INTO Spieler (Passnummer, Name, Vertrag, VertragStart) VALUES ('P1', 'Kicker', 1, '2008-07-01')");
    exec(m, "UPDATE Ini SET Import_Verein = 0, Import_Anschrift = 2");
    recreate(d, "Spielplan", without("Spielplan", {"Geprueft"}));
    recreate(d, "StVereine", without("StVereine", {"SchluesselNr"}));
    recreate(d, "PlanID", without("PlanID", {"Schluesselname"}));
    exec(d, "INSERT INTO StVereine (PlanID, StaffNr, StammNr) VALUES (1, 3, '0'), (1, 4, '0')");
    const QString masterBefore = dump(m);
    box().clear();

    prepare();
    // Old division data alone is enough to bring up the messages of this step.
    expectBoxes({{MsgKind::Warning, before("4.5.2.0")}, {MsgKind::Information, after("4.5.2.0")}});
    EXPECT_EQ(dump(masterDb()), masterBefore); // master fills belong to additions that were made long ago
    EXPECT_EQ(value(d, "SELECT COUNT(*) FROM StVereine WHERE SchluesselNr = StaffNr").toInt(), 2);
    expectCurrentLayout();

    box().clear();
    prepare();
    EXPECT_TRUE(box().shown.empty());
}

TEST_F(TableUpgrade, VeryOldDivisionBackupIsCaughtUpSilently)
{
    // A division backup from before 4.5.1.0 restored beside current master data.
    QSqlDatabase d = divisionDb();
    recreate(d, "PlanID", without("PlanID", {"Senioren", "Junioren", "Frauen", "Maedchen", "EndeText1"}));
    recreate(d, "Termine", without("Termine", {"DatumBis"}));
    recreate(d, "Urteile", without("Urteile", {"Spielart", "Verein1Stamm", "Verein2Stamm", "SpielNrAnzeige", "Spielzeit"}));
    recreate(d, "Bericht", without("Bericht", {"NichtGemeldet", "Eigentore"}));
    exec(d, "INSERT INTO PlanID (Bezeichnung, EndeText) VALUES ('Alt', 'Ende')");
    exec(d, "INSERT INTO Bericht (PlanID) VALUES (1)");
    box().clear();

    prepare();
    EXPECT_TRUE(box().shown.empty());
    // Checks that the fields exist, not their order, so this is weaker than expectCurrentLayout().
    for (const char* table : {"PlanID", "Termine", "Urteile", "Bericht"})
        for (const QString& f : findTableDef(table)->fieldNames())
            EXPECT_TRUE(hasField(d, table, f)) << table << "." << f.toStdString();
    // Added fields are filled from the old rows as well: the closing text is copied and the flags
    // below become 0 instead of NULL.
    EXPECT_EQ(value(d, "SELECT EndeText1 FROM PlanID").toString(), "Ende");
    EXPECT_EQ(value(d, "SELECT Senioren FROM PlanID").toInt(), 0);
    EXPECT_EQ(value(d, "SELECT Eigentore FROM Bericht").toInt(), 0);
    EXPECT_EQ(value(d, "SELECT NichtGemeldet FROM Bericht").toInt(), 0);
}

TEST_F(TableUpgrade, OlderMasterDataBesideCurrentDivisionIsCaughtUpSilently)
{
    // A master-data folder from before 4.5.2.0 beside current division data.
    QSqlDatabase m = masterDb();
    // The tables are re-created first and filled afterwards, so the rows lack values for the
    // fields that are added later.
    recreate(m, "Vereine", without("Vereine", {"VNameKurz"}));
    recreate(m, "Spieler", without("Spieler", {"Vertrag", "VertragStart", "VertragEnde", "VertragSen", "VertragJun"}));
    recreate(m, "Ini", without("Ini", {"Import_Anschrift", "Import_Verein", "Import_Platz", "Import_Kreis"}));
    exec(m, "INSERT INTO Vereine (VNr, VereinName) VALUES ('1', 'Alpha')");
    exec(m, "INSERT INTO Spieler (Passnummer, Name) VALUES ('P1', 'Kicker')");
    exec(m, "INSERT INTO Ini (LizName) VALUES ('Meier')");
    box().clear();

    prepare();
    EXPECT_TRUE(box().shown.empty());
    for (const char* table : {"Vereine", "Spieler", "Ini"})
        for (const QString& f : findTableDef(table)->fieldNames())
            EXPECT_TRUE(hasField(m, table, f)) << table << "." << f.toStdString();
    // The short name comes from the club's own name, while the two fields below get fixed
    // defaults.
    EXPECT_EQ(value(m, "SELECT VNameKurz FROM Vereine WHERE VNr = '1'").toString(), "Alpha");
    EXPECT_EQ(value(m, "SELECT Vertrag FROM Spieler").toInt(), 0);
    EXPECT_EQ(value(m, "SELECT Import_Verein FROM Ini").toInt(), 1);

    // Saving afterwards shows that the completed Ini table takes the settings again.
    Global().OwnStreet = QStringLiteral("Weg 1");
    SaveSettings();
    EXPECT_EQ(value(m, "SELECT LizStrasse FROM Ini").toString(), "Weg 1");
}

TEST_F(TableUpgrade, SingleStepsRunWithTheirOwnMessages)
{
    // One upgrade step on its own: setup ages the tables, boxes lists the expected messages and
    // may be empty for a silent step.
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::vector<Box> boxes;
        const char* check; // a count that must be 1 in the division folder
    };
    // The cases run one after the other on the same folders, so the second starts from what the
    // first left behind. Each check counts its single inserted row.
    const Case cases[] = {
        {"fair play",
         [this] {
             recreate(divisionDb(), "Fairverein", without("Fairverein", {"Zuschauer", "NichtAntreten", "Abbruch"}));
             exec(divisionDb(), "INSERT INTO Fairverein (PlanID) VALUES (1)");
         },
         {},
         "SELECT COUNT(*) FROM Fairverein WHERE Zuschauer = 0 AND NichtAntreten = 0 AND Abbruch = 0"},
        {"4.5.3.0",
         [this] {
             recreate(masterDb(), "Ini", without("Ini", {"Bundesland", "StandardGelbStaffel", "StandardGelbRotTest",
                                                         "StandardGelbRotStaffel", "UpdateServer"}));
             exec(masterDb(), "INSERT INTO Ini (StaffelPlanID) VALUES (0)");
             recreate(divisionDb(), "Bericht", without("Bericht", {"Eigentore"}));
             exec(divisionDb(), "INSERT INTO Bericht (PlanID) VALUES (1)");
         },
         {{MsgKind::Warning, before("4.5.3.0")}, {MsgKind::Information, after("4.5.3.0")}},
         "SELECT COUNT(*) FROM Bericht WHERE Eigentore = 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        // Cleared after the setup, so that only messages from prepare() are compared.
        box().clear();
        prepare();
        expectBoxes(c.boxes);
        EXPECT_EQ(value(divisionDb(), c.check).toInt(), 1);
        expectCurrentLayout();
    }
    // After the last case, Global() agrees with the defaults filled into the new Ini fields.
    EXPECT_EQ(Global().HolidayState, 9);
    EXPECT_TRUE(Global().YellowRedCountPerPlan);
}

TEST_F(TableUpgrade, DivisionTablesNotYetThereAreCreatedAfterwards)
{
    recreate(masterDb(), "Schiri", without("Schiri", {"Senioren", "Junioren", "Frauen", "Maedchen", "Montag", "Dienstag",
                                                      "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag", "Linie1",
                                                      "Linie2"}));
    // Tables that this step would otherwise extend. It has to pass over the missing ones, and they
    // must exist in the current layout when prepare() returns.
    for (const char* t : {"Urteile", "Termine", "PlanID", "Bericht"})
        dropTable(divisionDb(), t);
    box().clear();
    prepare();
    expectBoxes({{MsgKind::Warning, before("4.5.1.0")}, {MsgKind::Warning, after("4.5.1.0")}});
    expectCurrentLayout();
}

TEST_F(TableUpgrade, FullLeagueLevelTableKeepsItsNames)
{
    // A renamed level in a complete table is the user's own data: prepare() must neither reset the
    // name nor add rows.
    exec(masterDb(), "UPDATE Spielklassen SET Bezeichnung = 'Meine Liga' WHERE Stufe = 5");
    prepare();
    EXPECT_EQ(rowCount(masterDb(), "Spielklassen"), 12);
    EXPECT_EQ(value(masterDb(), "SELECT Bezeichnung FROM Spielklassen WHERE Stufe = 5").toString(), "Meine Liga");
}
