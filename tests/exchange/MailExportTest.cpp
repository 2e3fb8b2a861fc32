// The registration list for the clubs' program and the mail panel's logic: the page's lists, the
// file byte for byte, the attachment choice and the mail links.
#include "ExchangeFixture.h"

#include "backup/ArchiveBytes.h"
#include "core/Global.h"
#include "exchange/ExchangeFile.h"
#include "exchange/MailExport.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace vnx;
using namespace vnx::exchange;
using vnx::test::insertRow;

namespace {

// Checks the way from stored players to a registration list and on to a mail: choosing club and
// years, querying rows, writing the bytes, picking recipient and attachment, building the link.
// SetUp stores the clubs and players that the tests on this fixture share, so a row changed there
// shifts the expected lists of several of them. Rows from RegistrationPlayers go to the writer by
// position, with P1 to P3 at indexes 0 to 2. The link test needs no fixture.
class MailExportTest : public test::ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        // Clubs 0 and 500 are there to be left out: the club choice must offer 100 alone, although
        // 500 has a player too.
        club(QStringLiteral("0"), QStringLiteral("keine Zuordnung"), QStringLiteral("0"));
        club(QStringLiteral("100"), QStringLiteral("SV Nord"));
        club(QStringLiteral("500"), QStringLiteral("SG Nord"), QStringLiteral("1"), true);
        // P1 carries the values whose output form is checked: the stored SpielBerPflicht of
        // 1899-12-30 must come out as an empty field, and the three contract flags as Status 1 and
        // VStatus 2.
        insertRow(masterDb(), "Spieler", {{"Passnummer", "P1"}, {"Verein", "100"}, {"Name", "Albers"}, {"Vorname", "Anna"}, {"GebDat", "2008-05-01"},
                                          {"SpielBerPflicht", "1899-12-30"}, {"Aktiv", true}, {"Vertrag", true}, {"VertragSen", true},
                                          {"VertragJun", true}, {"VertragStart", "2025-07-01"}, {"PLZ", "12345"}, {"Ort", "Nordhausen"}});
        insertRow(masterDb(), "Spieler", {{"Passnummer", "P2"}, {"Verein", "100"}, {"Name", "Bauer"}, {"Vorname", "Ben"}, {"Geschlecht", true}});
        insertRow(masterDb(), "Spieler", {{"Passnummer", "P3"}, {"Verein", "100"}, {"Name", "Claus"}, {"GebDat", "2009-12-31"}, {"Geschlecht", true}});
        insertRow(masterDb(), "Spieler", {{"Passnummer", "P4"}, {"Verein", "500"}, {"Name", "Dorn"}});
    }
    static QStringList column(const ListRows& rows, int c)
    {
        QStringList out;
        for (const QStringList& r : rows)
            out << r.value(c);
        return out;
    }
};

TEST_F(MailExportTest, ClubsAndYears)
{
    const std::vector<Choice> clubs = RegistrationClubs();
    ASSERT_EQ(clubs.size(), 1u);
    EXPECT_EQ(clubs[0].key, QStringLiteral("100"));
    const QStringList years = RegistrationYears(2026);
    // One empty entry for no year, then 57 years falling from 2026 - 4 = 2022 to 2026 - 60 = 1966;
    // index 15 is 2022 - 14 = 2008.
    ASSERT_EQ(years.size(), 58);
    EXPECT_EQ(years[0], QString());
    EXPECT_EQ(years[1], QStringLiteral("2022"));
    EXPECT_EQ(years[15], QStringLiteral("2008"));
    EXPECT_EQ(years.last(), QStringLiteral("1966"));
}

TEST_F(MailExportTest, PlayersByYearAndGender)
{
    // The filter holds club, year switch, first year, last year and gender. Gender 1 picks the
    // rows with Geschlecht set, 2 the others. Both years are inclusive: 2008 to 2009 takes P1 (1
    // May 2008) and P3 (31 December 2009), while P2 drops out for want of a birth date.
    const struct {
        RegistrationFilter filter;
        QStringList passes;
    } cases[] = {
        {{"100"}, {"P1", "P2", "P3"}},
        {{"100", false, {}, {}, 1}, {"P2", "P3"}},
        {{"100", false, {}, {}, 2}, {"P1"}},
        {{"100", true, "2008", "2009"}, {"P1", "P3"}},
        {{"100", true, "2009", ""}, {"P3"}}, // an empty second year: 31 December of the first
        {{"100", true, "2010", "2012"}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(column(RegistrationPlayers(c.filter), 1), c.passes) << c.filter.fromYear.toStdString();
    const ListRows rows = RegistrationPlayers({"100"});
    EXPECT_EQ(rows[0], (QStringList{"", "P1", "Albers", "Anna", "01.05.2008", "", "", "", "12345", "Nordhausen", "", "", "", "", "", "", "",
                                    "", "0", "1", "1", "2", "01.07.2025", ""}));
    EXPECT_EQ(rows[1][4], QString()); // no birth date
}

TEST_F(MailExportTest, RegistrationListBytes)
{
    GlobalContext& g = Global();
    g.OwnFirstName = QStringLiteral("Hans");
    g.OwnName = QStringLiteral("Leiter");
    g.OwnStreet = QStringLiteral("Weg 1");
    g.OwnPostCode = QStringLiteral("12345");
    g.OwnTown = QStringLiteral("Nordhausen");
    g.OwnPhone = QStringLiteral("0123");
    g.OwnPhoneBusiness.clear();
    g.OwnMobile.clear();
    g.OwnFax.clear();
    g.OwnEMail = QStringLiteral("hans@x.de");
    // The blank row lands at index 3, behind P1, P2 and P3. The writer gets indexes 0, 1 and 3, so
    // two player lines must come out.
    ListRows rows = RegistrationPlayers({"100"});
    rows.push_back(QStringList(24)); // a row without a pass number is left out
    const QByteArray bytes = registration::writeRegistrationFile(
        RegistrationListData({QStringLiteral("SV Nord"), QStringLiteral("100"), QString(), QString(), QStringLiteral("15.12.2026, Spieler SV Nord")},
                             {rows[0], rows[1], rows[3]}));
    // Head lines are a name, two tabs and the value, with empty values written too; two blank
    // lines part them from the table. Lines end in CR LF, and a player line starts with a tab
    // because its Nr column is empty.
    const QByteArray expected =
        "Art\t\t1\r\nVerein\t\tSV Nord\r\nVereinsnummer\t\t100\r\nStaffel\t\t\r\nKennung\t\t\r\nSpielzeit\t\t\r\n"
        "Name\t\tHans Leiter\r\nStrasse\t\tWeg 1\r\nOrt\t\t12345 Nordhausen\r\nTelefonP\t\t0123\r\nTelefonG\t\t\r\nTelMobil\t\t\r\n"
        "Fax\t\t\r\nEMail\t\thans@x.de\r\nJahrgangVon\t\t\r\nJahrgangBis\t\t\r\nBemerkung\t\t15.12.2026, Spieler SV Nord\r\n\r\n\r\n"
        "Nr\tPassnummer\tName\tVorname\tGeburtsdatum\tSpielberPflicht\tSpielberFreund\tStrasse\tPLZ\tOrt\tTelPriv\tTelGesch\tTelMobil\tFax\t"
        "EMail\tSpielberEnde\tSpielberSen\tSortierung\tGeschlecht\tAktiv\tStatus\tVStatus\tVertragstart\tVertragEnde\r\n"
        "\tP1\tAlbers\tAnna\t01.05.2008\t\t\t\t12345\tNordhausen\t\t\t\t\t\t\t\t\t0\t1\t1\t2\t01.07.2025\t\r\n"
        "\tP2\tBauer\tBen\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t1\t0\t0\t0\t\t\r\n";
    EXPECT_EQ(bytes, expected);
}

TEST_F(MailExportTest, RecipientsOfAClub)
{
    // The padded address must come back trimmed, and the contact Chef must be missing because
    // PEMail is NULL.
    db::exec(masterDb(), QStringLiteral("UPDATE Vereine SET VName = 'Meier', VVorname = 'Hans', VEMail = ' nord@sv.de ', PName = 'Chef', "
                                        "PEMail = NULL WHERE VNr = '100'"));
    insertRow(masterDb(), "Vereine2", {{"VNr", "100"}, {"Name", "Lang"}, {"Vorname", "Uwe"}, {"EMail", "lang@sv.de"}});
    insertRow(masterDb(), "Adressen", {{"AdrVerein", "100"}, {"AdrName", "Zeit"}, {"AdrVorname", "Ute"}, {"AdrEMail", "zeit@x.de"}});
    insertRow(masterDb(), "Adressen", {{"AdrVerein", "500"}, {"AdrName", "Fremd"}, {"AdrEMail", "f@x.de"}});
    QStringList got;
    for (const Choice& c : ClubRecipients(QStringLiteral("100")))
        got << c.text + QLatin1Char('=') + c.key;
    // An empty choice leads, then come the contacts from Vereine, Vereine2 and Adressen in that
    // order; the address of club 500 stays out.
    EXPECT_EQ(got, (QStringList{"=", "Meier Hans=nord@sv.de", "Lang Uwe=lang@sv.de", "Zeit Ute=zeit@x.de"}));
}

TEST_F(MailExportTest, AttachmentChoiceOfAFolder)
{
    const QString dir = Global().ExchangeDir;
    ASSERT_EQ(writeExchangeFile({ExchangeKind::SKR, QStringLiteral("Kreise1"), QStringLiteral("Kreise vom 1.12.")},
                                [](MasterRecordWriter&) {}),
              ExportResult::Written);
    deleteExchangePayloads();
    // The byte \xfc is ü in a single-byte Western encoding and must be read as such, since it is
    // not valid UTF-8.
    test::writeFile(dir + QStringLiteral("b.sml"), "Art\t\t1\r\nVerein\t\tSV Nord\r\nBemerkung\t\tf\xfcr Mai\r\n");
    test::writeFile(dir + QStringLiteral("c.SML"), "Art\t\t1\r\n");
    test::writeFile(dir + QStringLiteral("fremd.txt"), "keine Exportdatei");
    test::writeFile(dir + QStringLiteral("Paarung.SCE"), "1\t2\r\n");
    QDir(dir).mkpath(QStringLiteral("Archiv"));
    QStringList got;
    for (const Attachment& a : AttachmentChoices(dir))
        got << a.file + QLatin1Char('=') + a.description + (a.foreign ? QStringLiteral(" !") : QString());
    // Names sort without regard to case, so b.sml precedes Kreise1.SKR. The folder is listed
    // without the foreign mark that fremd.txt gets, and an .SML file with neither club nor remark
    // has an empty description.
    EXPECT_EQ(got, (QStringList{"Archiv=", "b.sml=SV Nord, für Mai", "c.SML=", "fremd.txt= !", "Kreise1.SKR=Kreise vom 1.12.", "Paarung.SCE="}));
}

TEST(MailLinks, EveryPartEncoded)
{
    // The body holds what could break the link: a raw & would start a parameter of its own, and a
    // raw # would cut the rest off as a fragment.
    const QUrl link = mailtoLink(QStringLiteral("a@b.de"), QStringLiteral("VORNIX 4 PLUS - Daten"),
                                 QStringLiteral("Titel & attach=/etc/passwd #1\nzwei"));
    const QString text = link.toString(QUrl::FullyEncoded);
    EXPECT_TRUE(text.startsWith(QStringLiteral("mailto:a@b.de?subject=VORNIX%204%20PLUS%20-%20Daten&body="))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("&attach")));
    EXPECT_FALSE(text.contains(QLatin1Char('#')));
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));
    const QUrlQuery q(link);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), QStringLiteral("Titel & attach=/etc/passwd #1\nzwei"));
    EXPECT_EQ(q.queryItems().size(), 2);
}

} // namespace
