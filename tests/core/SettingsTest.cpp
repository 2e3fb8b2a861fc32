/*
 * Checks the way of the settings between the single row of the Ini table and the global context.
 * LoadSettings() fills the context from the row, creates the row if it is gone, looks up plan,
 * district and association in their own tables and hashes a plain password; SaveSettings() writes
 * the context back but leaves the password fields as they are. The tests change one side by SQL or
 * through Global(), call one of the two functions and compare the other side. Global() is one
 * shared object, so a reference taken before a load shows the new values after it.
 */
#include "common/ProgramFolder.h"
#include "core/PasswordHash.h"
#include "core/Settings.h"
#include "core/Workspace.h"
#include "platform/db/Database.h"

#include <QSqlRecord>

using namespace vnx;
using namespace vnx::db;

namespace {

// Packs a colour as the table stores it, with red in the lowest byte and blue in the highest; QRgb
// has them the other way round. rgb(0, 0, 255) is therefore 16711680 and means blue. Each part
// must lie within 0 to 255, or it spills into the next one.
qint64 rgb(int r, int g, int b)
{
    return r + 256 * g + 65536 * b;
}

QVariant iniValue(const QSqlDatabase& db, const QString& field)
{
    // The value is handed on as a QVariant, so that a caller can tell a NULL field from 0 or an
    // empty text by isNull().
    return scalar(db, QStringLiteral("SELECT %1 FROM Ini").arg(quoteIdent(field)));
}

} // namespace

// The tests use masterDb() and Global() without preparing anything first, so they rely on the base
// fixture having created the tables and loaded the context before each body runs.
class SettingsRow : public test::ProgramFolderTest {};

// Compares the new row with a complete list by position as well as by name. A field that is added,
// removed or moved in the table has to change at the same place in this list, and both counts of
// 151 with it.
TEST_F(SettingsRow, NewRowHoldsEveryDefault)
{
    const QVariant none;
    // Flags are stored as 1 and 0, so these are plain integers and go through the numeric
    // comparison below.
    const QVariant T = 1, F = 0;
    auto s = [](const char* t) { return QVariant(QString::fromUtf8(t)); };
    auto n = [](qint64 v) { return QVariant(v); };
    // Written from the settings table field by field: empty text and unset fields are NULL.
    const std::vector<std::pair<const char*, QVariant>> expected = {
        {"StaffelPlanID", n(0)}, {"StaffelPlantyp", none}, {"Staffelname", none}, {"StaffelSpielzeit", none},
        {"StaffelVereine", n(0)}, {"StaffelSpieltage", n(0)}, {"StaffelTyp", none}, {"StaffelDreipunkte", T},
        {"StaffelKontrolle", T}, {"StaffelStart", none}, {"StaffelErsteSpielNr", n(0)}, {"PlanDruckSort", n(0)},
        {"PlanDruckStrich", n(0)}, {"PlanDruckDatum", n(0)}, {"PlanDruckBStriche", n(0)}, {"PlanDruckFarbe", n(0)},
        {"PlanDruckSpTage", n(0)}, {"PlanDruckBereich", n(0)}, {"PlanDruckSchiri", n(0)}, {"PlanDruckSchiriNum", n(0)},
        {"PlanDruckUmbruch", T}, {"PlanDruckChrono", T}, {"LizName", s("unbekannt")}, {"LizVorname", s("unbekannt")},
        {"LizStrasse", s("unbekannt")}, {"LizPLZ", none}, {"LizOrt", s("unbekannt")}, {"LizTel", none},
        {"LizTelG", none}, {"LizTelMobil", none}, {"LizFax", none}, {"LizEMail", none}, {"LizVerein", none},
        {"LizKreis", none}, {"LizVerband", none}, {"SicherungKomplett", none}, {"SicherungStaffel", none},
        {"SicherungStamm", none}, {"SicherungKomplettDatei", none}, {"SicherungStaffelDatei", none},
        {"SicherungStammDatei", none}, {"SpielPlanID", none}, {"SpielSpielNr", none}, {"SpielVerein1", none},
        {"SpielVerein2", none}, {"SpielDatum", none}, {"SpielZeit", none}, {"SpielSchiri", none},
        {"SpielPlatz", none}, {"SpielErgebnis", none}, {"SpielSpieltag", none}, {"StandardGelbSperreNach", n(5)},
        {"StandardGelbTest", F}, {"StandardFarbe", T}, {"StandardFairplayGelb", n(2)}, {"StandardFairplayGR", n(3)},
        {"StandardFairplayRot", n(5)}, {"StandardFairplayZeit", n(1)}, {"StandardDreiPunkte", T},
        {"StandardHintergrund", rgb(0, 128, 192)}, {"StandardSchrift", none}, {"StandardHintergrundBild", none},
        {"StandardHintergrundStil", n(0)}, {"StandardHintergrundAnzeig", n(0)}, {"StandardStartFarbe", rgb(0, 0, 255)},
        {"StandardEndFarbe", rgb(0, 255, 255)}, {"StandardVerlauf", n(0)}, {"StandardVerlaufStil", n(0)},
        {"StandardEigenerVerein", s("0")}, {"StandardTextverarbeitung", none}, {"StandardSchaltFarbe", rgb(0, 128, 192)},
        {"StandardSchaltMaus", rgb(0, 159, 236)}, {"StandardSchaltDruck", rgb(176, 176, 255)},
        {"StandardSchaltSchrift", rgb(255, 255, 255)}, {"TextSpielNr", F}, {"TextDatum", T}, {"TextAnstoss", T},
        {"TextPlatzVor", T}, {"TextGUV", T}, {"TextTorDifferenz", T}, {"TextSchiri", F}, {"TextLIndex", n(0)},
        {"ErgTabErgCheck", n(0)}, {"ErgTabTabCheck", n(0)}, {"HTMLchkTabNach", n(0)}, {"HTMLchkEnde", n(0)},
        {"HTMLSpeicherVerz", none}, {"HTMLSeitenHG", rgb(255, 255, 255)}, {"HTMLTitelHG", rgb(0, 0, 255)},
        {"HTMLTitel2HG", rgb(0, 213, 213)}, {"HTMLSpaltenHG", rgb(0, 255, 255)}, {"HTMLDatenHG", rgb(255, 255, 255)},
        {"HTMLAufsteigerHG", rgb(128, 255, 128)}, {"HTMLAbsteigerHG", rgb(255, 155, 155)},
        {"HTMLRelegationHG", rgb(179, 255, 179)}, {"HTMLEigenerHG", rgb(255, 255, 164)}, {"HTMLBildHG", none},
        {"HTMLSeiteTrans", F}, {"HTMLTitelTrans", F}, {"HTMLTitel2Trans", F}, {"HTMLSpalteTrans", F},
        {"HTMLDatenTrans", F}, {"HTMLAufsteigerTrans", F}, {"HTMLAbsteigerTrans", F}, {"HTMLRelegationTrans", F},
        {"HTMLEigenerTrans", F}, {"HTMLFarbeTitel1", rgb(255, 255, 255)}, {"HTMLFarbeTitel2", n(0)},
        {"HTMLFarbeSpalte", n(0)}, {"HTMLFarbeDaten", n(0)}, {"HTMLGroesseTitel1", n(3)}, {"HTMLGroesseTitel2", n(8)},
        {"HTMLGroesseSpalte", n(8)}, {"HTMLGroesseDaten", n(8)}, {"HTMLTabBreite", n(90)}, {"HTMLZeilenHoehe", n(2)},
        {"HTMLZeit", F}, {"BerichtHGBild", none}, {"StandardTorDifferenz", T}, {"LetzteSpNrFreundschaft", n(0)},
        {"StandardPktTore", n(3)}, {"StandardPktVorarbeit", n(1)}, {"HTMLFarbeAufsteiger", n(0)},
        {"HTMLFarbeAbSteiger", n(0)}, {"HTMLRelegationAbHG", rgb(255, 191, 191)}, {"HTMLFarbeRelegation", n(0)},
        {"HTMLFarbeRelegationAb", n(0)}, {"HTMLFarbeEigener", n(0)}, {"HTMLFarbeTabTitel", n(0)},
        {"HTMLFarbeTabSpalte", n(0)}, {"HTMLFarbeTabDaten", n(0)}, {"HTMLTabTitelHG", rgb(0, 213, 213)},
        {"HTMLTabSpalteHG", rgb(0, 255, 255)}, {"HTMLTabDatenHG", rgb(255, 255, 255)}, {"EDienstSort", s("DLVS")},
        {"EDienstDatDiff", n(3)}, {"ErgTabAnzeige", n(0)}, {"Passwort", none}, {"PWWert", n(0)},
        {"StandardStammStart", n(0)}, {"SRTageTest", n(28)}, {"LogoPfad", none}, {"Import_Anschrift", n(0)},
        {"Import_Verein", T}, {"Import_Platz", T}, {"Import_Kreis", T}, {"Bundesland", n(9)},
        {"StandardGelbStaffel", T}, {"StandardGelbRotTest", T}, {"StandardGelbRotStaffel", T}, {"UpdateServer", s("")},
    };
    // The loop indexes the list up to 150, so a shorter list has to stop the test here. The same
    // count is required of the record, which catches a surplus column that the loop would not
    // reach.
    ASSERT_EQ(expected.size(), 151u);
    QSqlQuery q = exec(masterDb(), "SELECT * FROM Ini");
    ASSERT_TRUE(q.next());
    const QSqlRecord rec = q.record();
    ASSERT_EQ(rec.count(), 151);
    for (int i = 0; i < 151; ++i) {
        const auto& [field, want] = expected[size_t(i)];
        EXPECT_EQ(rec.fieldName(i), QString::fromLatin1(field)) << "position " << i + 1;
        const QVariant got = q.value(i);
        // NULL is tested first, because toLongLong() of a NULL field is 0 and would pass for a
        // stored 0. The type of the expected value then picks the comparison, so "0" in
        // StandardEigenerVerein is compared as text and 0 in StaffelPlanID as a number.
        if (want.isNull())
            EXPECT_TRUE(got.isNull()) << field << " = " << got.toString().toStdString();
        else if (want.typeId() == QMetaType::QString)
            EXPECT_EQ(got.toString(), want.toString()) << field;
        else
            EXPECT_EQ(got.toLongLong(), want.toLongLong()) << field;
    }
    // There must be exactly one settings row, since the SELECT statements on Ini name no key.
    EXPECT_FALSE(q.next());
    // Without a predecessor file the ten sections are unnamed.
    EXPECT_EQ(scalar(masterDb(), "SELECT COUNT(*) FROM Rubrik WHERE Nr BETWEEN 1 AND 10 AND Rubrik = 'keine Angabe'").toInt(), 10);
    EXPECT_EQ(scalar(masterDb(), "SELECT Rubrik FROM Rubrik WHERE Nr = 0").toString(), "keine");
}

TEST_F(SettingsRow, DefaultRowLoadsIntoTheContext)
{
    const GlobalContext& g = Global();
    // First name, surname, street, postcode and town are joined in this order. The postcode is
    // NULL in a new row, and the blank that follows it stays, which gives the two blanks before
    // the last word.
    EXPECT_EQ(g.SenderLine, "unbekannt unbekannt, unbekannt,  unbekannt");
    EXPECT_EQ(g.YellowBanAfter, 5);
    EXPECT_TRUE(g.DefaultColourFlag);
    EXPECT_EQ(g.HtmlPromotedBg, rgb(128, 255, 128));
    EXPECT_EQ(g.ResultsServiceSort, "DLVS");
    EXPECT_EQ(g.HighlightClubNo, "0");
    EXPECT_EQ(g.HolidayState, 9);
    EXPECT_EQ(g.RefereeRecentDays, 28);
    EXPECT_TRUE(g.ImportKeepDistrictNames);
    // BerichtHGBild is NULL in a new row, so the picture from the program folder takes its place.
    EXPECT_EQ(g.ReportBackgroundPicture, g.ProgramDir + "Platz.JPG");
    EXPECT_EQ(g.CurrentPlanID, 0);
    EXPECT_EQ(g.CurrentClubCount, 0);
    EXPECT_TRUE(g.MasterDataPasswordHash.isEmpty());
}

// A contact that is empty disappears together with its label and comma, and those that remain keep
// their order. The cases cover one contact alone, all five, and two with gaps before, between and
// after them.
TEST_F(SettingsRow, SenderLineAddsOnlyTheFilledContacts)
{
    struct Case {
        const char* phone;
        const char* business;
        const char* mobile;
        const char* fax;
        const char* mail;
        const char* tail;
    };
    const Case cases[] = {
        {"", "", "0170 1", "", "", ", Mobil: 0170 1"},
        {"02 1", "02 2", "0170 1", "02 3", "a@b.de", ", Tel. (p): 02 1, Tel. (g): 02 2, Mobil: 0170 1, Fax: 02 3, EMail: a@b.de"},
        {"", "02 2", "", "", "a@b.de", ", Tel. (g): 02 2, EMail: a@b.de"},
    };
    for (const Case& c : cases) {
        exec(masterDb(),
             "UPDATE Ini SET LizVorname='Hans', LizName='Muster', LizStrasse='Weg 1', LizPLZ='12345', LizOrt='Ort', "
             "LizTel=?, LizTelG=?, LizTelMobil=?, LizFax=?, LizEMail=?",
             {c.phone, c.business, c.mobile, c.fax, c.mail});
        // The line is put together while loading, so the changed row shows in the context only
        // after this call.
        LoadSettings();
        EXPECT_EQ(Global().SenderLine, QStringLiteral("Hans Muster, Weg 1, 12345 Ort") + QString::fromUtf8(c.tail));
    }
}

// Unset fields load differently by type: a number or flag that is NULL gets its default, a text
// that is NULL becomes empty. Replacing blank texts by "unbekannt" as well would undo what the
// user deleted.
TEST_F(SettingsRow, UnsetNumbersAndAMissingRowLoadAsDefaultsABlankTextStaysBlank)
{
    exec(masterDb(), "UPDATE Ini SET HTMLTabBreite = NULL, StandardFarbe = NULL, LizName = NULL, LizStrasse = NULL");
    LoadSettings();
    // The column was set to NULL, so 90 can only be the default; a plain conversion would have
    // given 0. The flag below is true for the same reason.
    EXPECT_EQ(Global().HtmlTableWidth, 90);
    EXPECT_TRUE(Global().DefaultColourFlag);
    // The user blanked them: no "unbekannt" comes back, neither now nor after the next store.
    EXPECT_EQ(Global().OwnName, "");
    EXPECT_EQ(Global().OwnStreet, "");
    EXPECT_EQ(Global().SenderLine.count("unbekannt"), 2) << Global().SenderLine.toStdString(); // first name and town
    // The round trip matters here: the empty street has to be written as NULL and load as empty
    // again, without the default slipping in at either step.
    SaveSettings();
    LoadSettings();
    EXPECT_EQ(Global().OwnStreet, "");
    EXPECT_TRUE(iniValue(masterDb(), "LizStrasse").isNull());

    exec(masterDb(), "DELETE FROM Ini");
    // With no row at all, loading inserts a new one with the defaults and does not just fill the
    // context. A later save thus has a row to update.
    LoadSettings();
    EXPECT_EQ(rowCount(masterDb(), "Ini"), 1);
    EXPECT_EQ(iniValue(masterDb(), "HTMLTabBreite").toInt(), 90);
    EXPECT_EQ(iniValue(masterDb(), "EDienstSort").toString(), "DLVS");
}

TEST_F(SettingsRow, SaveWritesTheContextBackAndLeavesThePasswordAlone)
{
    // Fields that saving must not touch get recognisable values first. They are compared after
    // SaveSettings() with what was read before it.
    exec(masterDb(), "UPDATE Ini SET Passwort = ?, PWWert = 3, StaffelStart = 1", {HashPassword("abc")});
    const QString stored = iniValue(masterDb(), "Passwort").toString();
    GlobalContext& g = Global();
    g.HtmlTitle1Size = 5;
    g.OwnTown = QString::fromUtf8("Köln");
    g.PrintOptChrono = false;
    // The field takes 120 characters, so saving cuts the 130 to 120 instead of failing.
    g.HtmlSaveDir = QString(130, QLatin1Char('x')); // wider than its field
    // Both values belong to the password and exist in the context as well as in the row. Changing
    // them here proves that saving does not carry them over: the row keeps its hash and its 3.
    g.MasterDataPasswordHash = "changed";
    g.LockedMasterPages = 99;
    SaveSettings();

    EXPECT_EQ(iniValue(masterDb(), "HTMLGroesseTitel1").toInt(), 5);
    EXPECT_EQ(iniValue(masterDb(), "LizOrt").toString(), QString::fromUtf8("Köln"));
    EXPECT_EQ(iniValue(masterDb(), "PlanDruckChrono").toInt(), 0);
    EXPECT_EQ(iniValue(masterDb(), "HTMLSpeicherVerz").toString().size(), 120);
    EXPECT_EQ(iniValue(masterDb(), "Passwort").toString(), stored);
    EXPECT_EQ(iniValue(masterDb(), "PWWert").toInt(), 3);
    EXPECT_EQ(iniValue(masterDb(), "StaffelStart").toInt(), 1); // no context value: untouched

    // Cleared so that the 5 and the town found after loading can only come from the database, not
    // from the assignments above.
    g.HtmlTitle1Size = 0;
    g.OwnTown.clear();
    LoadSettings();
    EXPECT_EQ(g.HtmlTitle1Size, 5);
    EXPECT_EQ(g.OwnTown, QString::fromUtf8("Köln"));
    EXPECT_FALSE(g.PrintOptChrono);
    // Loading replaces the altered hash and the 99 by the stored values, so changes made only in
    // the context do not outlast a load.
    EXPECT_EQ(g.MasterDataPasswordHash, stored);
    EXPECT_EQ(g.LockedMasterPages, 3);
}

// The row keeps copies of the current plan's data. Each context value here differs from the
// default of its field, so a copy that is not written shows up in the comparison.
TEST_F(SettingsRow, SaveWritesThePlanCopiesWithSingleQuotes)
{
    GlobalContext& g = Global();
    g.CurrentPlanID = 7;
    g.CurrentPlanType = "S";
    g.CurrentPlanName = "Kreisliga \"A\"";
    g.CurrentSeason = "2008/2009";
    g.CurrentClubCount = 16;
    g.CurrentMatchdayCount = 30;
    g.CurrentLeagueType = "D";
    g.CurrentThreePoints = false;
    g.CurrentPlanControlled = false;
    g.CurrentFirstMatchNo = 1001;
    SaveSettings();
    // The double quotes are replaced in the context too, not only in the row, so that both hold
    // the same name after saving.
    EXPECT_EQ(g.CurrentPlanName, "Kreisliga 'A'");
    QSqlQuery q = exec(masterDb(), "SELECT StaffelPlanID, StaffelPlantyp, Staffelname, StaffelSpielzeit, StaffelVereine, "
                                   "StaffelSpieltage, StaffelTyp, StaffelDreipunkte, StaffelKontrolle, StaffelErsteSpielNr FROM Ini");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 7);
    EXPECT_EQ(q.value(1).toString(), "S");
    EXPECT_EQ(q.value(2).toString(), "Kreisliga 'A'");
    EXPECT_EQ(q.value(3).toString(), "2008/2009");
    EXPECT_EQ(q.value(4).toInt(), 16);
    EXPECT_EQ(q.value(5).toInt(), 30);
    EXPECT_EQ(q.value(6).toString(), "D");
    EXPECT_EQ(q.value(7).toInt(), 0);
    EXPECT_EQ(q.value(8).toInt(), 0);
    EXPECT_EQ(q.value(9).toInt(), 1001);
}

TEST_F(SettingsRow, LoadReReadsThePlanAndCountsItsClubRows)
{
    // Three club counts compete: the plan says 16, the settings row will say 99 and StVereine
    // holds three rows for plan 4. The number of rows wins.
    exec(divisionDb(), "INSERT INTO PlanID (IDNr, Bezeichnung, Vereine, Spieltage, Kontrolle, Spielzeit, PlanTyp, StaffelTyp, "
                       "Dreipunkte, ErsteSpielNr) VALUES (4, 'Liga \"B\"', 16, 30, 1, '2008/2009', 'S', 'E', 1, 501)");
    for (int slot = 1; slot <= 3; ++slot)
        exec(divisionDb(), "INSERT INTO StVereine (PlanID, StaffNr, StammNr, Name) VALUES (4, ?, '0', 'x')", {slot});
    // A row of another plan; if the count were not limited to the current plan, the result would
    // be 4.
    exec(divisionDb(), "INSERT INTO StVereine (PlanID, StaffNr, StammNr, Name) VALUES (5, 1, '0', 'y')");
    // The stored copies are stale: only the identifier is read from the settings row.
    exec(masterDb(), "UPDATE Ini SET StaffelPlanID = 4, Staffelname = 'alt', StaffelVereine = 99");
    LoadSettings();
    const GlobalContext& g = Global();
    EXPECT_EQ(g.CurrentPlanID, 4);
    EXPECT_EQ(g.CurrentPlanType, "S");
    EXPECT_EQ(g.CurrentPlanName, "Liga 'B'"); // quotes as loading the plan leaves them
    EXPECT_EQ(g.CurrentSeason, "2008/2009");
    // LoadedPlanSeason is filled along with CurrentSeason and is emptied again when the plan is
    // gone.
    EXPECT_EQ(g.LoadedPlanSeason, "2008/2009");
    EXPECT_EQ(g.CurrentClubCount, 3);
    EXPECT_EQ(g.CurrentMatchdayCount, 30);
    EXPECT_EQ(g.CurrentLeagueType, "E");
    EXPECT_TRUE(g.CurrentThreePoints);
    EXPECT_TRUE(g.CurrentPlanControlled);
    EXPECT_EQ(g.CurrentFirstMatchNo, 501);

    // A plan that no row holds any more counts as none.
    exec(divisionDb(), "DELETE FROM PlanID");
    // The settings row still names plan 4, but the lookup finds nothing. The identifier falls back
    // to 0 and the plan's data are cleared, so nothing of the plan loaded before remains in the
    // context.
    LoadSettings();
    EXPECT_EQ(g.CurrentPlanID, 0);
    EXPECT_TRUE(g.CurrentPlanName.isEmpty());
    EXPECT_TRUE(g.LoadedPlanSeason.isEmpty());
    EXPECT_EQ(g.CurrentClubCount, 0);
    EXPECT_EQ(g.CurrentFirstMatchNo, 0);
}

// The settings row holds only the numbers; the names come from Kreise and Verband while loading.
TEST_F(SettingsRow, DistrictAndAssociationNamesAreLookedUp)
{
    exec(masterDb(), "INSERT INTO Kreise (Nummer, Name) VALUES ('K12', 'Kreis Nord')");
    exec(masterDb(), "INSERT INTO Verband (VerbandNr, VERBAND) VALUES ('V1', 'Westverband')");
    struct Case {
        const char* district;
        const char* association;
        const char* districtName;
        const char* associationName;
    };
    // The second case shows that upper and lower case do not matter. The last two follow
    // successful lookups, so an unknown or empty number has to clear the name found before instead
    // of leaving it.
    const Case cases[] = {
        {"K12", "V1", "Kreis Nord", "Westverband"},
        {"k12", "v1", "Kreis Nord", "Westverband"},
        {"K99", "", "", ""},
        {"", "V9", "", ""},
    };
    for (const Case& c : cases) {
        exec(masterDb(), "UPDATE Ini SET LizKreis = ?, LizVerband = ?", {c.district, c.association});
        LoadSettings();
        EXPECT_EQ(Global().OwnDistrictName, c.districtName) << c.district;
        EXPECT_EQ(Global().OwnAssociationName, c.associationName) << c.association;
    }
}

// A path stored in the row is used as it stands, without the program folder in front.
// DefaultRowLoadsIntoTheContext covers the empty field, for which the picture in the program
// folder is used.
TEST_F(SettingsRow, ReportPictureFallsBackToThePitchPicture)
{
    exec(masterDb(), "UPDATE Ini SET BerichtHGBild = '/bilder/rasen.jpg'");
    LoadSettings();
    EXPECT_EQ(Global().ReportBackgroundPicture, "/bilder/rasen.jpg");
}

TEST_F(SettingsRow, LegacyPlainPasswordIsHashedOnLoad)
{
    // An older installation kept the password itself (at most 10 characters).
    exec(masterDb(), "UPDATE Ini SET Passwort = 'Geheim1', PWWert = 6");
    // The preparation replaces the plain text in the table by its hash and loads that same hash
    // into the context. PWWert is not part of the conversion and stays 6.
    prepare();
    const QString first = iniValue(masterDb(), "Passwort").toString();
    EXPECT_TRUE(IsPasswordHash(first));
    EXPECT_TRUE(VerifyPassword("Geheim1", first));
    // The password was hashed as typed, so another case of its first letter must not match.
    EXPECT_FALSE(VerifyPassword("geheim1", first));
    EXPECT_EQ(Global().MasterDataPasswordHash, first);
    EXPECT_EQ(iniValue(masterDb(), "PWWert").toInt(), 6);
    EXPECT_EQ(Global().LockedMasterPages, 6);

    // The stored string is recognised as a hash and skipped. Hashing it a second time would make
    // the user's password fail from the second start on.
    prepare(); // a hash stays as it is
    EXPECT_EQ(iniValue(masterDb(), "Passwort").toString(), first);

    // A second installation with the same password stores another string.
    exec(masterDb(), "UPDATE Ini SET Passwort = 'Geheim1'");
    // Loading alone converts the password too; it does not depend on prepare().
    LoadSettings();
    const QString second = iniValue(masterDb(), "Passwort").toString();
    // Equal passwords give different strings, so a password has to be checked with
    // VerifyPassword() and not by hashing it again and comparing the text.
    EXPECT_NE(second, first);
    EXPECT_TRUE(VerifyPassword("Geheim1", second));
}
