/*
 * Fills the division and master databases with rows for tests of the registration list, and offers
 * helpers that add further rows and read single cells back. SetUp lays its rows on top of those of
 * ImportFixture, and TearDown resets shared program state before the base TearDown runs. The
 * insert helpers write straight to the tables, past the program's own stores; stored() and
 * master() then read the division side and the master side, so a test can compare the two.
 */
#pragma once
// The import fixture's season with a registration list: plan 7 "Kreisliga A" (3 slots) with the
// players of slot 1, judgments, a cup round of the season (plan 10) and report rows.
#include "ImportFixture.h"

#include "core/ui/WindowOpeners.h"
#include "platform/ui/Modal.h"
#include "registration/RegistrationList.h"

namespace vnx::test {

class ListFixture : public ImportFixture {
protected:
    void SetUp() override
    {
        // The UPDATEs below change nothing where a plan has no row, so the base must have put in
        // plans 7 to 9 before them.
        ImportFixture::SetUp();
        GlobalContext& g = Global();
        g.CurrentPlanID = 7;
        g.CurrentPlanName = "Kreisliga A";
        db::exec(divisionDb(), "UPDATE PlanID SET Vereine = 3, Altersstufe = 4 WHERE IDNr = 7");
        db::exec(divisionDb(), "UPDATE PlanID SET Vereine = 1 WHERE IDNr IN (8, 9)");
        db::exec(divisionDb(), "INSERT INTO PlanID (IDNr, Bezeichnung, Spielzeit, Kennung, PlanTyp, Vereine) VALUES (10, 'Kreispokal 1. Runde', ?, 'P1', 'P', 2)",
                 {kSeason});
        slot(10, 1, "100", "FC Nord");
        slot(10, 2, "300", "TuS Ost");
        listPlayer(7, 1, "P1", "Adler", "Anton", "1990-05-01", "2008-07-01");
        // An empty QVariant stands for NULL: P2 has neither a birth date nor a competitive date.
        listPlayer(7, 1, "P2", "Berg", "Bernd", QVariant(), QVariant());
        listPlayer(7, 1, "P3", "Christ", "Carl", "1985-02-03", "2008-08-15");
        listPlayer(7, 1, "AB\"12", "Dorn", "", "1992-01-01", QVariant());
        listPlayer(7, 2, "P5", "Engel", "Emil", "1980-03-03", QVariant());
        // P1 is in plan 7 and plan 10, so a query by pass alone meets two rows; stored() filters
        // on plan 7.
        listPlayer(10, 1, "P1", "Adler", "Anton", "1990-05-01", "2008-07-01");
        // P1: open first, done later -> was suspended; P3 open, "von" in 1900.
        judgment(7, "P1", true, false, "2008-09-01", "2008-10-01", 2, 1);
        judgment(7, "P3", true, false, "1900-01-01", "2009-01-01", 3, 2);
        judgment(7, "P1", true, true, "2008-11-01", "2008-12-01", 1, 0);
        judgment(7, "P2", false, false, "2008-09-01", "2008-10-01", 4, 4); // no suspension
        // P1 is the one player of the list that gets a master row here.
        db::exec(masterDb(), "INSERT INTO Spieler (Passnummer, Name, Vorname, Verein, GebDat) VALUES ('P1', 'Adler', 'Anton', '100', '1990-05-01')");
    }
    void TearDown() override
    {
        // The openers and the modal runner are global, so what one test installs would stay in
        // force for the next.
        ui::windowOpeners() = ui::WindowOpeners{};
        ui::setModalRunner({});
        Global().ReportForMatch = false;
        ImportFixture::TearDown();
    }
    // VereinStamm is fixed at 100 whatever the slot: P5 in slot 2 carries it too.
    void listPlayer(int plan, int slot, const QString& pass, const QString& name, const QString& first, const QVariant& birth,
                    const QVariant& competitive)
    {
        db::exec(divisionDb(),
                 "INSERT INTO StSpieler (PlanID, Spielzeit, Passnummer, VereinStamm, VereinStaff, Name, Vorname, GebDat, SpielBerPflicht) "
                 "VALUES (?, ?, ?, '100', ?, ?, ?, ?, ?)",
                 {plan, kSeason, pass, slot, name, first, birth, competitive});
    }
    void judgment(int plan, const QString& pass, bool urteil, bool done, const QString& from, const QString& to, int matches, int remaining)
    {
        db::exec(divisionDb(),
                 "INSERT INTO Urteile (PlanID, Passnummer, Urteil, Erledigt, SperreVon, SperreBis, SperreSpiele, SpieleNochGesperrt) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {plan, pass, urteil, done, from, to, matches, remaining});
    }
    // reportRow() ties its rows to a match by spielNr; shown goes into a column of its own and may
    // differ.
    void match(int plan, int spielNr, int shown, int home, int away, const QVariant& date)
    {
        db::exec(divisionDb(),
                 "INSERT INTO Spielplan (PlanID, Spieltag, SpielNr, SpielNrAnzeige, Verein1, Verein2, DatumAngesetzt) VALUES (?, 1, ?, ?, ?, ?, ?)",
                 {plan, spielNr, shown, home, away, date});
    }
    // VereinStaff is fixed at 1, so pass should be a player of slot 1.
    void reportRow(int plan, int spielNr, const QString& pass, bool used, bool yellow = false)
    {
        db::exec(divisionDb(), "INSERT INTO Bericht (PlanID, SpielNr, Passnummer, VereinStaff, Eingesetzt, Gelb, SpielFuehrer) VALUES (?, ?, ?, 1, ?, ?, 0)",
                 {plan, spielNr, pass, used, yellow});
    }
    QString stored(const QString& field, const QString& pass, int slot = 1)
    {
        // A column name cannot be bound as a parameter, so field is joined into the statement and
        // must be a plain column name. A NULL cell comes back as an empty string, just like empty
        // text.
        return db::scalar(divisionDb(), "SELECT " + field + " FROM StSpieler WHERE PlanID = 7 AND VereinStaff = ? AND Passnummer = ?", {slot, pass})
            .toString();
    }
    QString master(const QString& field, const QString& pass)
    {
        return db::scalar(masterDb(), "SELECT " + field + " FROM Spieler WHERE Passnummer = ?", {pass}).toString();
    }
};

} // namespace vnx::test
