/*
 * Fills the databases of a program folder with a small set of clubs, plans and slots and builds
 * registration files to go with them. SetUp stores the data; a test then takes a header from
 * fileData, adds players if it needs them and hands the result to writeFile, which puts it into
 * the exchange folder. The files have to be written before the import window is built.
 */
#pragma once
// A program folder with clubs and plans of two seasons, and registration files written into the
// exchange folder.
#include "common/Controls.h"
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "core/Global.h"
#include "platform/db/Database.h"
#include "registration/RegistrationFile.h"

#include <QFile>

namespace vnx::test {

inline const QString kSeason = QStringLiteral("2008/2009");

class ImportFixture : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the inserts below need its folder and databases.
        ProgramFolderTest::SetUp();
        Global().CurrentSeason = kSeason;
        club("100", "FC Nord");
        club("200", "SV Süd");
        club("300", "TuS Ost");
        plan(7, "Kreisliga A", kSeason, "KLA1");
        // Plans 8 and 9 share the code KLB1 and plan 5 repeats KLA1 in the older season, so a code
        // identifies a division only within a season, and not always there.
        plan(8, "Kreisliga B", kSeason, "KLB1");
        plan(9, "Kreisliga C", kSeason, "KLB1");
        plan(5, "Kreisliga A", "2007/2008", "KLA1");
        // Club 100 has two teams in plan 7, so its number alone does not tell the slot.
        slot(7, 1, "100", "FC Nord");
        slot(7, 2, "100", "FC Nord II");
        slot(7, 3, "200", "SV Süd");
        slot(8, 1, "300", "TuS Ost");
        slot(9, 1, "200", "SV Süd");
    }

    void club(const QString& nr, const QString& name)
    {
        db::exec(masterDb(), "INSERT INTO Vereine (VNr, VereinName, Aktiv) VALUES (?, ?, 1)", {nr, name});
    }
    void plan(int id, const QString& name, const QString& season, const QString& code)
    {
        db::exec(divisionDb(), "INSERT INTO PlanID (IDNr, Bezeichnung, Spielzeit, Kennung, PlanTyp) VALUES (?, ?, ?, ?, 'S')",
                 {id, name, season, code});
    }
    void slot(int plan, int slot, const QString& nr, const QString& name)
    {
        db::exec(divisionDb(), "INSERT INTO StVereine (PlanID, StaffNr, StammNr, Name) VALUES (?, ?, ?, ?)", {plan, slot, nr, name});
    }

    // The header of a club's file: kind, club, number, code, season.
    static registration::RegistrationFileData fileData(int kind, const QString& clubText, const QString& number,
                                                       const QString& code = "KLA1", const QString& season = kSeason)
    {
        registration::RegistrationFileData d;
        d.kind = kind;
        d.columns = registration::kFullColumns;
        // The header fields go by position; a test that changes one uses the Header enumeration as
        // index. The entry after "1990" is the upper year and is empty here.
        d.header = QStringList{clubText, number, "Kreisliga A", code, season, "Karl Kasse", "Am Platz 1", "12345 Nord",
                               "0123", "", "", "", "kasse@fc-nord.de", "1990", "", "Bitte prüfen"};
        return d;
    }
    static registration::RegistrationPlayer player(const QString& pass, const QString& name, const QDate& birth, bool male = true)
    {
        registration::RegistrationPlayer p;
        p.pass = pass;
        p.name = name;
        // The first name carries the pass number, so players stay distinguishable. An invalid date
        // stands for a player without a date of birth.
        p.firstName = "Vorname " + pass;
        p.birth = birth;
        p.male = male;
        p.active = true;
        return p;
    }
    void writeFile(const QString& name, const registration::RegistrationFileData& d)
    {
        writeBytes(name, registration::writeRegistrationFile(d));
    }
    // Takes raw bytes, so a test can also write an empty or damaged file that
    // writeRegistrationFile would not produce.
    void writeBytes(const QString& name, const QByteArray& bytes)
    {
        QFile f(Global().ExchangeDir + name);
        // A failed ASSERT leaves only this helper, and the calling test goes on. The file is
        // flushed and closed by the destructor of QFile.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

} // namespace vnx::test
