// Data entered through the windows on an empty program folder is whole: no repair of the program
// finds anything to fill, and the appointment window lists the referees entered at once. Data of
// an older installation is repaired once, at the preparation after it came in, and never again.
#include "KeyFixture.h"
#include "WindowFixture.h"

#include "common/Controls.h"
#include "core/MainWindowLogic.h"
#include "core/Routines.h"
#include "core/Repairs.h"
#include "platform/ui/EnterAsTab.h"
#include "exchange/ExportLists.h"
#include "masterdata/ClubExtras.h"
#include "masterdata/DivisionPlayers.h"
#include "masterdata/TStammDatMod.h"
#include "masterdata/ui/TStammStart.h"
#include "plans/create/CreationWizard.h"
#include "plans/create/ui/TErstellenStart.h"
#include "plans/edit/FixtureEditor.h"
#include "platform/db/Database.h"
#include "platform/ui/Modal.h"
#include "referees/Appointments.h"
#include "referees/ui/TSRAnsetzung.h"
#include "registration/AppearanceOverview.h"
#include "registration/Comparison.h"
#include "registration/FairPlay.h"
#include "reports/Judgments.h"
#include "reports/MatchReport.h"
#include "reports/PlayerMatrix.h"
#include "reports/ReportEditing.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace vnx;

namespace {

// Rows changed on a connection since it was opened.
qint64 totalChanges(const QSqlDatabase& db)
{
    return db::scalar(db, QStringLiteral("SELECT total_changes()")).toLongLong();
}

class RecordsWhole : public test::KeyTest {
protected:
    void TearDown() override
    {
        ui::setModalRunner({});
        KeyTest::TearDown();
    }

    // Clubs, referees, a player and a pitch through the master data window.
    void enterMasterData()
    {
        // A known user: the window opens on the clubs, not on his own data.
        Global().OwnName = QStringLiteral("Meier");
        TStammDatMod mod;
        ui::TStammStart w(mod);
        ui::prepareForm(&w);
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        const auto click = [&](const char* b) { test::child<QToolButton>(&w, b)->click(); };
        const auto type = [&](const char* e, const QString& text) { test::typeText(test::child<QLineEdit>(&w, e), text); };
        const auto choose = [&](const char* combo, const QString& text) {
            auto* c = test::child<QComboBox>(&w, combo);
            const int i = c->findText(text);
            ASSERT_GE(i, 0) << combo << " " << text.toStdString();
            c->setCurrentIndex(i);
            Q_EMIT c->activated(i);
        };
        click("btnVereine");
        const QStringList clubs = {"Adler", "Borussia", "Concordia", "Dynamo", "Zeta"};
        for (int i = 0; i < clubs.size(); ++i) {
            click("btnNeu");
            type("edVNr", QString::number(101 + i));
            type("edVereinName", clubs[i]);
            click("btnSpeichern");
        }
        ASSERT_EQ(db::rowCount(masterDb(), "Vereine"), 6) << box().texts().join(" | ").toStdString();
        click("btnSchiri");
        for (int i = 1; i <= 3; ++i) {
            click("btnNeu");
            type("edSRNummer", QStringLiteral("S%1").arg(i));
            type("edSRName", QStringLiteral("Pfeife %1").arg(i));
            choose("cmbSRVerein", "Zeta");
            click("btnSpeichern");
        }
        click("btnSpieler");
        click("btnNeu");
        type("edPassnummer", "P1");
        type("edName", "Kicker");
        click("btnSpeichern");
        click("btnPlaetze");
        click("btnNeu");
        type("edPlNummer", "1");
        type("edPlBezeichnung", "Sportplatz");
        click("btnSpeichern");
        click("btnAdressen");
        click("btnNeu");
        type("edAdrName", "Meier");
        click("btnSpeichern");
        EXPECT_TRUE(box().texts().isEmpty()) << box().texts().join(" | ").toStdString();
        ASSERT_EQ(db::rowCount(masterDb(), "Schiri"), 3);
    }

    // A four-club plan through the creation wizard, without dates.
    void createPlan()
    {
        storeFourClubKey();
        ui::TErstellenStart w;
        w.show();
        test::child<QLineEdit>(&w, "EdBezeichnung")->setText("Kreisliga");
        test::child<QLineEdit>(&w, "edVerbandNr")->setText("03");
        test::child<QLineEdit>(&w, "edStaffelkennung")->setText("0042");
        test::child<QComboBox>(&w, "cmbAnzVer")->setCurrentText("4");
        box().answer(Answer::No);
        test::child<QAbstractButton>(&w, "btnOK1")->click();
        for (int r = 1; r <= 4; ++r)
            emit test::child<TStringAlignGrid>(&w, "StammListe")->cellClicked(r, 1);
        for (const char* b : {"btnSpielplan1", "btnSpielplan2", "btnSpielplan3", "btnSpielplan4", "btnSpeichern"})
            test::child<QAbstractButton>(&w, b)->click();
        ASSERT_EQ(db::rowCount(divisionDb(), "Spielplan"), 12) << box().texts().join(" | ").toStdString();
    }

    // Every repair of the program, over whole tables; the rows they changed.
    qint64 runEveryRepair()
    {
        const qint64 before = totalChanges(masterDb()) + totalChanges(divisionDb());
        RepairMasterNulls();
        RepairClubNames();
        RepairDivisionNulls();
        RepairMatchReferences();
        repairResultTexts();
        create::RepairMasterClubs();
        plans::RepairEmptyReferences();
        registration::RepairEmptyAgeClasses();
        for (int page = 0; page <= exchange::PageAddresses; ++page)
            exchange::RepairPage(page);
        exchange::RepairAddressClubs();
        reports::BerichtNullDefaults();
        CleanMasterData();
        AddNoDistrictRow();
        return totalChanges(masterDb()) + totalChanges(divisionDb()) - before;
    }

    QStringList candidates()
    {
        ui::TSRAnsetzung w;
        w.show();
        auto* gs = test::child<TStringAlignGrid>(&w, "GS");
        QStringList out;
        for (int r = 1; r < gs->rowCount(); ++r)
            if (!gs->cell(referees::CNr, r).isEmpty())
                out << gs->cell(referees::CNr, r);
        out.sort();
        return out;
    }
};

TEST_F(RecordsWhole, WindowMadeDataNeedsNoRepairAndItsRefereesAreCandidates)
{
    ui::setModalRunner([](QDialog*) { return int(QDialog::Rejected); });
    enterMasterData();
    createPlan();
    EXPECT_EQ(runEveryRepair(), 0);

    // The appointment window changes nothing either, and lists the three referees. (Its first
    // opening adds the pitch "0" that its overview print joins unset pitches with.)
    AddNoPitchRow();
    const qint64 before = totalChanges(masterDb()) + totalChanges(divisionDb());
    EXPECT_EQ(candidates(), (QStringList{"S1", "S2", "S3"}));
    EXPECT_EQ(totalChanges(masterDb()) + totalChanges(divisionDb()), before);

    // Entered without a district or a level, they are in the district "0" and at the level 0,
    // rows every new folder has.
    EXPECT_EQ(db::scalar(masterDb(), "SELECT VKreis FROM Vereine WHERE VereinName = 'Zeta'").toString(), "0");
    EXPECT_EQ(db::scalar(masterDb(), "SELECT Name FROM Kreise WHERE Nummer = '0'").toString(), "keine Zuordnung");
    EXPECT_EQ(db::scalar(masterDb(), "SELECT group_concat(SRStufe) FROM Schiri").toString(), "0,0,0");

    // A level that has no row, or a club district that has none, keeps a referee out.
    db::exec(masterDb(), "UPDATE Schiri SET SRStufe = 20 WHERE SRNummer = 'S2'");
    EXPECT_EQ(candidates(), (QStringList{"S1", "S3"}));
    db::exec(masterDb(), "UPDATE Vereine SET VKreis = 'K9' WHERE VereinName = 'Zeta'");
    EXPECT_EQ(candidates(), QStringList());
}

// Every path that adds a master or division row stores it whole: after each, named by the window,
// panel or import that runs it, no repair of the program finds anything to change.
TEST_F(RecordsWhole, EveryInsertPathStoresWholeRows)
{
    ui::setModalRunner([](QDialog*) { return int(QDialog::Rejected); });
    const auto whole = [&](const char* path) { EXPECT_EQ(runEveryRepair(), 0) << path; };
    EXPECT_EQ(runEveryRepair(), 0) << "a new program folder";
    enterMasterData();
    whole("master data window: clubs, referees, players, pitches, addresses");
    createPlan();
    whole("creation wizard");
    const int plan = db::scalar(divisionDb(), "SELECT MAX(IDNr) FROM PlanID").toInt();
    const QString season = db::scalar(divisionDb(), "SELECT Spielzeit FROM PlanID WHERE IDNr = ?", {plan}).toString();
    const QString club = db::scalar(divisionDb(), "SELECT StammNr FROM StVereine WHERE PlanID = ? AND StaffNr = 1", {plan}).toString();

    AppendClub("110", "Neu", "", "");
    whole("wizards' new-club form");
    StoreJointTeam({"SG1", {}, "SG Adler/Borussia", season, {{"101", "Adler", true}, {"102", "Borussia", false}}});
    whole("joint teams window");

    masterdata::NewPlayer p;
    p.pass = "N1";
    p.name = "Neuling";
    masterdata::StoreMasterPlayer(p, club);
    masterdata::StoreDivisionPlayer(p, plan, season, club, 1);
    whole("division players: \"Spieler erfassen\"");
    EXPECT_EQ(db::scalar(masterDb(), "SELECT PassOK || Vertrag || VertragStart FROM Spieler WHERE Passnummer = 'N1'").toString(),
              "101899-12-30");
    masterdata::StorePlanMoves({{"Kicker", {}, "P1", {}, {}, {}}}, plan, season, 2, club, true);
    whole("division players: the plan's list stored");
    db::exec(divisionDb(), "DELETE FROM StSpieler WHERE Passnummer = 'N1'");
    masterdata::CopyStoredPlayers({"N1"}, plan, season, club, 1);
    whole("division players: from a stored division");

    QStringList row(23);
    row[1] = "Gemeldet";
    row[2] = "Greta";
    row[3] = "M1";
    row[4] = "01.02.2005";
    registration::TakeAllIntoMasterAndDivision({row}, club, plan, season, 1);
    whole("registration list: take all");
    EXPECT_EQ(db::scalar(masterDb(), "SELECT VertragStart || VertragEnde FROM Spieler WHERE Passnummer = 'M1'").toString(),
              "1899-12-301899-12-30");

    reports::FairplayZeilenAnlegen(plan, 2, 4);
    whole("match report: fair-play rows of the plan");
    registration::StoreMatchdayCounts(plan, 3, {{1, "A", 1, 0, 0, 0, false, false, false, false}});
    whole("fair play quick entry");
    reports::MatchShown m;
    m.planId = plan;
    m.spielNr = 1;
    m.season = season;
    m.slot = 1;
    m.clubStamm = club;
    reports::CopyPlayers(m, {"N1", "M1"});
    whole("match report: players copied from the previous match");

    reports::UrteilRecord u;
    u.uNummer = "1";
    u.passnummer = "N1";
    u.planId = plan;
    u.spielzeit = season;
    reports::UrteilSpeichern(u);
    whole("judgments window");

    // Each path stored its rows.
    EXPECT_EQ(db::scalar(masterDb(), "SELECT COUNT(*) FROM Vereine WHERE VNr IN ('110', 'SG1')").toInt(), 2);
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT group_concat(Passnummer) FROM (SELECT Passnummer FROM StSpieler ORDER BY Passnummer)").toString(),
              "M1,N1,P1");
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT (SELECT COUNT(*) FROM Bericht) || (SELECT COUNT(*) FROM Urteile) || "
                                       "(SELECT COUNT(*) FROM Fairverein)").toString(),
              "219");
}

// An older installation's folder: rows with the fields the repairs fill left unset, and no repair
// level recorded. The first preparation repairs them; the second reads no table.
TEST_F(RecordsWhole, OlderDataIsRepairedOnceAtItsFirstStart)
{
    const QSqlDatabase m = masterDb();
    const QSqlDatabase d = divisionDb();
    db::exec(m, "INSERT INTO Vereine (VNr, VereinName) VALUES ('7', 'Alt')");
    db::exec(m, "INSERT INTO Schiri (SRNummer, SRName, SRVerein, SRAktiv) VALUES ('S9', 'Alt', '7', 1)");
    db::exec(d, "INSERT INTO PlanID (IDNr, Bezeichnung, Spielzeit, PlanTyp) VALUES (1, 'A', '2024/2025', 'S'), (2, 'B', '2023/2024', 'S')");
    db::exec(d, "INSERT INTO Spielplan (PlanID, SpielNr, ToreV1, ToreV2) VALUES (1, 1, 2, 1), (2, 1, -1, -1)");
    db::exec(d, "INSERT INTO Bericht (PlanID) VALUES (2)");
    for (const QSqlDatabase& db : {m, d})
        MarkForRepair(db);

    // The next start, as after a restore or on an older installation's folder.
    db::closeAllConnections();
    prepare();
    const auto value = [](const QSqlDatabase& db, const char* sql) { return db::scalar(db, QString::fromLatin1(sql)).toString(); };
    EXPECT_EQ(value(masterDb(), "SELECT VKreis || '|' || VNameKurz || '|' || Sortier FROM Vereine WHERE VNr = '7'"), "0|Alt|ZZZ");
    EXPECT_EQ(value(masterDb(), "SELECT SRStufe || '|' || Senioren || '|' || Samstag FROM Schiri"), "0|1|1");
    EXPECT_EQ(value(divisionDb(), "SELECT group_concat(Altersstufe || Tordifferenz) FROM PlanID"), "01,01"); // every season
    EXPECT_EQ(value(divisionDb(), "SELECT ErgText FROM Spielplan WHERE PlanID = 1"), "2 : 1");
    EXPECT_EQ(value(divisionDb(), "SELECT PlatzNr || SchiriNr FROM Spielplan WHERE PlanID = 2"), "00");
    EXPECT_EQ(value(divisionDb(), "SELECT Eigentore FROM Bericht"), "0");
    EXPECT_EQ(RepairLevel(masterDb()), kRepairLevel);
    EXPECT_EQ(RepairLevel(divisionDb()), kRepairLevel);
    EXPECT_EQ(runEveryRepair(), 0);

    // A second start: the level is recorded, no table is read for a repair.
    db::exec(divisionDb(), "INSERT INTO Bericht (PlanID) VALUES (1)");
    db::closeAllConnections();
    prepare();
    EXPECT_EQ(totalChanges(masterDb()) + totalChanges(divisionDb()), 0);
    EXPECT_TRUE(db::scalar(divisionDb(), "SELECT Eigentore FROM Bericht WHERE PlanID = 1").isNull());
}

} // namespace
