/*
 * Gives the master data tests a fresh program folder and direct access to its master database.
 * Tests add the rows they need through the helpers, run the code under test and read the result
 * back with SQL, past the program's own data sets. The helpers fill just a few columns; a test
 * that needs more updates the row afterwards.
 */
#pragma once
// A program folder with a few master records, and short-hands to read the tables.
#include "common/ProgramFolder.h"
#include "masterdata/TStammDatMod.h"
#include "platform/db/Database.h"

namespace vnx::test {

class MasterDataTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The settings row as the start-up leaves it for a known user.
        Global().OwnName = QStringLiteral("Meier");
        Global().HolidayState = 9;
    }

    void exec(const QString& sql, const QVariantList& binds = {}) { db::exec(masterDb(), sql, binds); }
    QVariant scalar(const QString& sql, const QVariantList& binds = {}) { return db::scalar(masterDb(), sql, binds); }
    qint64 count(const QString& table) { return db::rowCount(masterDb(), table); }

    // An empty district or association is stored as NULL, not as an empty text, so the club counts
    // as having none.
    void addClub(const QString& nr, const QString& name, bool active = true, bool joint = false, const QString& district = {},
                 const QString& association = {})
    {
        exec("INSERT INTO Vereine (VNr, VereinName, Aktiv, SpielGem, VKreis, VVerband) VALUES (?, ?, ?, ?, ?, ?)",
             {nr, name, active, joint, district.isEmpty() ? QVariant() : district, association.isEmpty() ? QVariant() : association});
    }
    void addDistrict(const QString& nr, const QString& name, const QString& association)
    {
        exec("INSERT INTO Kreise (Nummer, Name, Verband) VALUES (?, ?, ?)", {nr, name, association});
    }
    // Players are added as active; without a club they get the number "0".
    void addPlayer(const QString& pass, const QString& name, const QString& first, const QString& club = "0")
    {
        exec("INSERT INTO Spieler (Passnummer, Name, Vorname, Verein, Aktiv) VALUES (?, ?, ?, ?, 1)", {pass, name, first, club});
    }
    void addReferee(const QString& nr, const QString& name, const QString& club = "0")
    {
        exec("INSERT INTO Schiri (SRNummer, SRName, SRVerein, SRAktiv) VALUES (?, ?, ?, 1)", {nr, name, club});
    }
    QString clubField(const QString& nr, const QString& field)
    {
        // A column name cannot be bound, so it is put into the statement's text, while the club
        // number is bound. NULL and an empty text both come back as an empty string.
        return scalar(QStringLiteral("SELECT %1 FROM Vereine WHERE VNr = ?").arg(field), {nr}).toString();
    }
};

} // namespace vnx::test
