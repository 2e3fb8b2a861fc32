// Record lines byte for byte, written by hand from the record layouts.
#include "ExchangeFixture.h"

#include "exchange/Payload.h"

#include <gtest/gtest.h>

using namespace vnx;
using namespace vnx::exchange;
using vnx::test::insertRow;

namespace {

// Compares whole record lines with strings written by hand. The tests seed rows, let a
// MasterRecordWriter write into a payload and read it back with recordLines(). Columns mostly get
// values of their own, so two swapped fields show up in the comparison.
class RecordBytesTest : public test::ExchangeTest {
protected:
    // Collects the records of one test. GoogleTest builds a new fixture object per test, so it
    // starts without records; tests that also check the short form use a second payload to keep
    // the lines apart.
    PayloadWriter out{QStringLiteral("d")};

    // Fills the club's columns except SpielGem, which stays NULL and must come out as 0. VKreis
    // "1" is the district that a full club record collects.
    void seedClub()
    {
        insertRow(masterDb(), QStringLiteral("Vereine"),
                  {{"VNr", "100"},           {"VereinName", "SV Grün-Weiß"}, {"Trikot1", "grün/weiß"},
                   {"VAnrede", "Herr"},      {"VName", "Meier"},             {"VVorname", "Hans"},
                   {"VStrasse", "Dorfstr. 2"}, {"VPLZ", "28195"},            {"VOrt", "Bremen"},
                   {"VTelClub", "0421 10"},  {"VTelPriv", "0421 11"},        {"VTelGesch", "0421 12"},
                   {"VTelMobil", "0170 1"},  {"VTelFax", "0421 13"},         {"VEMail", "v@sv.de"},
                   {"PAnrede", "Frau"},      {"PName", "Koch"},              {"PVorname", "Eva"},
                   {"PStrasse", "Ring 3"},   {"PPLZ", "28199"},              {"POrt", "Bremen"},
                   {"PTelPriv", "0421 20"},  {"PTelGesch", "0421 21"},       {"PTelMobil", "0170 2"},
                   {"PTelFax", "0421 22"},   {"PEMail", "p@sv.de"},          {"PFunktion", "Vorsitzende"},
                   {"PFunktionSeit", "seit 1999"}, {"Aktiv", true},          {"VKreis", "1"},
                   {"VVerband", "7"},        {"Sortier", "GRUEN"},           {"VTelClubHeim", "0421 30"},
                   {"Homepage", "www.sv.de"}, {"VNameKurz", "SV GW"}});
    }
    // Referee SR1 has a main club, one earlier club with a period from 2001 to 2003, and "0" in
    // the four remaining club slots. Senioren and Linie1 are set too but have no place in the
    // expected record.
    void seedReferee()
    {
        insertRow(masterDb(), QStringLiteral("Schiri"),
                  {{"SRNummer", "SR1"}, {"SRAnrede", "Herr"}, {"SRName", "Pfiff"}, {"SRVorname", "Paul"},
                   {"SRStrasse", "Allee 1"}, {"SRPLZ", "28000"}, {"SROrt", "Bremen"}, {"SRTelefon1", "t1"},
                   {"SRTelefon2", "t2"}, {"SRTelefax", "tf"}, {"SRTelMobil", "tm"}, {"SREMail", "sr@x.de"},
                   {"SRVerband", "7"}, {"SRKreis", "1"}, {"SRVerein", "100"}, {"SRVerein1", "9"},
                   {"SRVerein1Von", "2001"}, {"SRVerein1Bis", "2003"}, {"SRVerein2", "0"}, {"SRVerein3", "0"},
                   {"SRVerein4", "0"}, {"SRVerein5", "0"}, {"SRGebDat", "1980-05-04"}, {"SREhrung", 2},
                   {"SRAktiv", true}, {"SRStufe", 3}, {"Senioren", true}, {"Linie1", "X"}});
        // DatumBis stays NULL here: an open end is written as 0.
        insertRow(masterDb(), QStringLiteral("SR_Ausfall"),
                  {{"SRNummer", "SR1"}, {"DatumVon", "2026-01-02"}, {"Grund", "Urlaub"}});
        // GONE has an absence but no row in Schiri, for the case of a referee who is missing while
        // the absences remain.
        insertRow(masterDb(), QStringLiteral("SR_Ausfall"),
                  {{"SRNummer", "GONE"}, {"DatumVon", "2026-02-03"}, {"DatumBis", "2026-02-04"}, {"Grund", "alt"}});
    }
    // Fetches the counter of the row inserted last as the highest value in the column, so call it
    // before another row goes into the same table. Table and column names cannot be bound as query
    // values and are therefore put into the text. An empty table gives 0, as MAX is then NULL.
    qint64 lastCounter(const char* table, const char* field)
    {
        QSqlQuery q(masterDb());
        q.exec(QStringLiteral("SELECT MAX(\"%1\") FROM \"%2\"").arg(QLatin1String(field), QLatin1String(table)));
        q.next();
        return q.value(0).toLongLong();
    }
};

TEST(PayloadFrame, DescriptionAndVersionLines)
{
    EXPECT_EQ(PayloadWriter(QStringLiteral("01.03.2008, Kreise aus Stammdaten"), QStringLiteral("4.5.3.11")).text(),
              QStringLiteral("01.03.2008, Kreise aus Stammdaten\t\r\nVersion\t4.5.3.11\t\r\n"));
    // An empty description still gives its line, just TAB and CRLF, so the version stays on the
    // second line.
    EXPECT_EQ(PayloadWriter(QString(), QStringLiteral("4.5.3.11")).bytes(), QByteArray("\t\r\nVersion\t4.5.3.11\t\r\n"));
}

TEST(PayloadFrame, ValueEncodings)
{
    EXPECT_EQ(dateText(QStringLiteral("2008-03-01")), QStringLiteral("01.03.2008"));
    // 1899-12-30 is the zero date; this day, anything before it and NULL are all written as 0.
    EXPECT_EQ(dateText(QStringLiteral("0987-01-02")), QStringLiteral("0")); // before the zero date
    EXPECT_EQ(dateText(QStringLiteral("1899-12-30")), QStringLiteral("0"));
    EXPECT_EQ(dateText(QVariant()), QStringLiteral("0"));
    // NULL is not treated alike across types: flags and dates give 0, numbers and amounts an empty
    // string.
    EXPECT_EQ(boolText(QVariant()), QStringLiteral("0"));
    EXPECT_EQ(boolText(1), QStringLiteral("1"));
    EXPECT_EQ(numberText(QVariant()), QString());
    EXPECT_EQ(numberText(-12), QStringLiteral("-12"));
    EXPECT_EQ(currencyText(12.5), QStringLiteral("12,50"));
    // A zero amount stays visible as 0,00 and thus differs from a missing one.
    EXPECT_EQ(currencyText(0.0), QStringLiteral("0,00"));
    EXPECT_EQ(currencyText(QVariant()), QString());
    EXPECT_EQ(floatText(2.25), QStringLiteral("2,25"));
    // 15 significant digits, with a comma as decimal separator.
    EXPECT_EQ(floatText(1.0 / 3.0), QStringLiteral("0,333333333333333"));
    // Each control character turns into one blank, so CRLF gives two, and 0x7F counts as one as
    // well. The literal is split before the d because d is a hex digit and would otherwise become
    // part of the \x01 escape.
    EXPECT_EQ(plainText(QStringLiteral("a\tb\r\nc\x01""d\x7F")), QStringLiteral("a b  c d "));
    // CR becomes #, LF and TAB both become ~, and other control characters a blank.
    EXPECT_EQ(escapeText(QStringLiteral("a\r\nb\tc\x02")), QStringLiteral("a#~b~c "));
    // Reading back is not an exact inverse: ~ becomes LF, so the TAB that stood between b and c in
    // the line above returns as a line feed.
    EXPECT_EQ(unescapeText(QStringLiteral("a#~b~c")), QStringLiteral("a\r\nb\nc"));
    PayloadWriter w(QStringLiteral("ü€Ł\tx"), QStringLiteral("4.5.3.11"));
    // The bytes are Windows-1252: ü is FC, € is 80, and Ł, which the code page lacks, becomes a
    // question mark. The TAB inside the description turns into a blank, so the sixth byte is the
    // TAB that closes the line.
    EXPECT_EQ(w.bytes().left(6), QByteArray("\xFC\x80? x\t"));
}

TEST_F(RecordBytesTest, DistrictRecord)
{
    insertRow(masterDb(), QStringLiteral("Kreise"),
              {{"Nummer", "1"}, {"Name", "Kreis Nord"}, {"Strasse", "Am Weg 1"}, {"PLZ", "12345"}, {"Ort", "Nordstadt"},
               {"Telefon", "0421 1"}, {"Telefax", "0421 2"}, {"EMail", "k@nord.de"}, {"Internet", "www.nord.de"},
               {"Verband", "7"}});
    MasterRecordWriter w(out, RecordForm::Full, masterDb());
    w.WriteDistrictRecord(QStringLiteral("1"));
    w.WriteDistrictRecord(QStringLiteral("404")); // not found: nothing
    EXPECT_EQ(recordLines(out),
              QStringList{"K\t1\tKreis Nord\tAm Weg 1\t12345\tNordstadt\t0421 1\t0421 2\tk@nord.de\twww.nord.de\t7\t"});
}

TEST_F(RecordBytesTest, ClubRecordFullShortAndJointTeam)
{
    seedClub();
    // A club without a district and with hardly any values: it must add nothing to the collected
    // districts.
    club(QStringLiteral("9"), QStringLiteral("Mini"), QString());
    club(QStringLiteral("500"), QStringLiteral("SG Nord"), QStringLiteral("2"), true);
    // Clubs 100 and 9 are the members of joint team 500. Hauptverein is left unset for club 9 and
    // must come out as 0.
    insertRow(masterDb(), QStringLiteral("SpielGem"),
              {{"VereinStamm", "100"}, {"Spielzeit", "2026/2027"}, {"Hauptverein", true}, {"Vereinname", "SV Grün-Weiß"}, {"VNr", "500"}});
    insertRow(masterDb(), QStringLiteral("SpielGem"),
              {{"VereinStamm", "9"}, {"Spielzeit", "2026/2027"}, {"Vereinname", "Mini"}, {"VNr", "500"}});

    // 36 fields, with no TAB after the last one. The 0 before the short name is SpielGem, which is
    // NULL in the table.
    const QString full = QStringLiteral(
        "V\t100\tSV Grün-Weiß\tgrün/weiß\tHerr\tMeier\tHans\tDorfstr. 2\t28195\tBremen\t0421 10\t0421 11\t0421 12\t"
        "0170 1\t0421 13\tv@sv.de\tFrau\tKoch\tEva\tRing 3\t28199\tBremen\t0421 20\t0421 21\t0170 2\t0421 22\t"
        "p@sv.de\tVorsitzende\tseit 1999\t1\t1\t7\tGRUEN\t0421 30\twww.sv.de\t0\tSV GW");
    // 26 empty fields (3-28), Aktiv NULL, five empty fields, SpielGem NULL, an empty short name.
    const QString emptyLast = QStringLiteral("V\t9\tMini\t") + QString(26, QLatin1Char('\t')) + QStringLiteral("0\t")
        + QString(5, QLatin1Char('\t')) + QStringLiteral("0\t");
    {
        MasterRecordWriter w(out, RecordForm::Full, masterDb());
        w.WriteClubRecord(QStringLiteral("100"));
        w.WriteClubRecord(QStringLiteral("9"));
        // Neither club so far is a joint team; the counter moves only with club 500, whose flag is
        // set.
        EXPECT_EQ(w.jointTeamCount(), 0);
        w.WriteClubRecord(QStringLiteral("500"));
        EXPECT_EQ(w.jointTeamCount(), 1);
        w.WriteJointTeamRecords(QStringLiteral("500"));
        // District 1 comes from club 100, which was written twice, and 2 from club 500. Each is
        // listed once.
        EXPECT_EQ(w.collectedDistricts(), (QStringList{"1", "2"}));
    }
    const QStringList lines = recordLines(out);
    // Three club records plus two pairs of SG and V. The test must stop if the number differs,
    // because the lines are indexed below.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], full);
    EXPECT_EQ(lines[0].split('\t').size(), 37);
    EXPECT_EQ(lines[1], emptyLast);
    EXPECT_EQ(lines[3], QStringLiteral("SG\t100\t2026/2027\t1\tSV Grün-Weiß\t500\t"));
    EXPECT_EQ(lines[4], full);
    EXPECT_EQ(lines[5], QStringLiteral("SG\t9\t2026/2027\t0\tMini\t500\t"));
    EXPECT_EQ(lines[6], emptyLast);

    PayloadWriter shortOut{QStringLiteral("d")};
    MasterRecordWriter s(shortOut, RecordForm::Short, masterDb());
    s.WriteClubRecord(QStringLiteral("500"));
    s.WriteClubRecord(QStringLiteral("100"));
    // The short form keeps number and name and, unlike the full form, ends with a TAB.
    EXPECT_EQ(recordLines(shortOut), (QStringList{"V\t500\tSG Nord\t", "V\t100\tSV Grün-Weiß\t"}));
    EXPECT_EQ(s.jointTeamCount(), 0); // short records collect nothing
    EXPECT_TRUE(s.collectedDistricts().isEmpty());
}

TEST_F(RecordBytesTest, OfficialPlayerPitchAndAddressRecords)
{
    insertRow(masterDb(), QStringLiteral("Vereine2"),
              {{"VNr", "100"}, {"Anrede", "Herr"}, {"Name", "Lang"}, {"Vorname", "Uwe"}, {"Strasse", "Weg 5"},
               {"PLZ", "28201"}, {"Ort", "Bremen"}, {"TelPriv", "1"}, {"TelGesch", "2"}, {"TelMobil", "3"},
               {"TelFax", "4"}, {"EMail", "u@x.de"}, {"Funktion", "Kassierer"}, {"FunktionSeit", "2001"}});
    // Some values test the encodings: SpielBerFreund on the zero date and SpBerEnde before it give
    // 0, the TAB in the street gives one blank, and the CRLF in the town gives two.
    insertRow(masterDb(), QStringLiteral("Spieler"),
              {{"Passnummer", "P-1"}, {"Verein", "100"}, {"Name", "Müller"}, {"Vorname", "Jörg"},
               {"GebDat", "2008-03-01"}, {"SpielBerFreund", "1899-12-30"}, {"Aktiv", true}, {"Strasse", "Weg\t1"},
               {"PLZ", "28195"}, {"Ort", "Bre\r\nmen"}, {"Telefon1", "1"}, {"Telefon2", "2"}, {"TelMobil", "3"},
               {"Telefax", "4"}, {"EMail", "m@x.de"}, {"SpBerEnde", "1850-01-01"}, {"SpielBerSenioren", "2030-12-31"},
               {"AusstellDatum", "2020-07-09"}, {"Geschlecht", true}, {"Vertrag", false},
               {"VertragStart", "2021-01-05"}, {"VertragJun", true}});
    insertRow(masterDb(), QStringLiteral("Platz"),
              {{"PlNummer", "PL1"}, {"PlBezeichnung", "Sportpark"}, {"PlVerein", "100"}, {"PlStrasse", "Parkweg"},
               {"PlPLZ", "28000"}, {"PlOrt", "Bremen"}, {"PlAName", "Wart"}, {"PlAVorname", "Willi"},
               {"PlAStrasse", "Str 9"}, {"PlAPLZ", "28001"}, {"PlAOrt", "Bremen"}, {"PlATelPriv", "a1"},
               {"PlATelGesch", "a2"}, {"PlATelFax", "a3"}, {"PlATelMobil", "a4"}, {"PlEMail", "pl@x.de"}});
    // AdrBemerk has a line feed, which becomes a blank in the record and not a ~ as in the escaped
    // texts of a plan.
    insertRow(masterDb(), QStringLiteral("Adressen"),
              {{"AdrFirma1", "Firma"}, {"AdrFirma2", "GmbH"}, {"AdrAbteilung", "Abt"}, {"AdrVerein", "100"},
               {"AdrFunktion", "Presse"}, {"AdrAnrede", "Frau"}, {"AdrName", "Zeit"}, {"AdrVorname", "Ute"},
               {"AdrStrasse", "Markt 1"}, {"AdrPLZ", "28002"}, {"AdrOrt", "Bremen"}, {"AdrTelPriv", "b1"},
               {"AdrTelGesch", "b2"}, {"AdrTelFax", "b3"}, {"AdrTelMobil", "b4"}, {"AdrEMail", "a@x.de"},
               {"AdrKonto", "123"}, {"AdrBankleitzahl", "290"}, {"AdrBank", "Bank"}, {"AdrKreis", "1"},
               {"AdrVerband", "7"}, {"AdrBemerk", "Zeile1\nZeile2"}});
    {
        MasterRecordWriter w(out, RecordForm::Full, masterDb());
        // Officials and addresses are looked up by their counter. The club name is passed in by
        // the caller and goes into the last field as given, not as stored with the club.
        w.WriteClubOfficialRecord(lastCounter("Vereine2", "LfdNr"), QStringLiteral("SV aus Liste"));
        // The lookup ignores case: "p-1" finds P-1, and the record carries the stored spelling.
        w.WritePlayerRecord(QStringLiteral("p-1"), QStringLiteral("Club € Ł"));
        w.WritePlayerRecord(QStringLiteral("P-404"), QStringLiteral("x")); // deleted since: nothing
        w.WritePitchRecord(QStringLiteral("PL1"), QStringLiteral("SV Liste"));
        w.WriteAddressRecord(lastCounter("Adressen", "AdrLfdNr"), QStringLiteral("SV Liste"));
    }
    const QStringList lines = recordLines(out);
    // Five calls but four records, as the unknown pass number leaves no trace, not even an empty
    // line.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("V2\t100\tHerr\tLang\tUwe\tWeg 5\t28201\tBremen\t1\t2\t3\t4\tu@x.de\tKassierer\t2001\tSV aus Liste\t"));
    // The passed club name is field 22 and not the last one; six more fields follow it. The Ł is
    // still intact here.
    EXPECT_EQ(lines[1], QStringLiteral("S\tP-1\t100\tMüller\tJörg\t01.03.2008\t0\t0\t1\tWeg 1\t28195\tBre  men\t1\t2\t3\t4\t"
                                       "m@x.de\t0\t31.12.2030\t09.07.2020\t0\t0\tClub € Ł\t1\t0\t05.01.2021\t0\t0\t1\t"));
    EXPECT_EQ(lines[1].split('\t').size(), 30); // tag, 28 fields, the empty cell after the last TAB
    EXPECT_EQ(lines[2], QStringLiteral("P\tPL1\tSportpark\t100\tParkweg\t28000\tBremen\tWart\tWilli\tStr 9\t28001\tBremen\t"
                                       "a1\ta2\ta3\ta4\tpl@x.de\tSV Liste\t"));
    EXPECT_EQ(lines[3], QStringLiteral("A\tFirma\tGmbH\tAbt\t100\tPresse\tFrau\tZeit\tUte\tMarkt 1\t28002\tBremen\tb1\tb2\tb3\t"
                                       "b4\ta@x.de\t123\t290\tBank\t1\t7\tZeile1 Zeile2\tSV Liste\t"));
    // In the bytes € is 80 and Ł has become a question mark, so the replacement happens on
    // encoding and not when the record is written.
    EXPECT_TRUE(out.bytes().contains(QByteArray("\tClub \x80 ?\t")));
    EXPECT_TRUE(out.bytes().contains(QByteArray("\tM\xFCller\tJ\xF6rg\t")));

    PayloadWriter shortOut{QStringLiteral("d")};
    MasterRecordWriter s(shortOut, RecordForm::Short, masterDb());
    s.WritePitchRecord(QStringLiteral("PL1"), QStringLiteral("SV Liste"));
    // The short pitch record stops after the club number; the address and the passed club name are
    // dropped.
    EXPECT_EQ(recordLines(shortOut), QStringList{"P\tPL1\tSportpark\t100\t"});
}

TEST_F(RecordBytesTest, RefereeRecordsWithAbsences)
{
    seedReferee();
    // After the main club come five groups of club, from and to. The first is 9, 2001, 2003; in
    // the other four the club is 0 and the period empty.
    const QString fields35 = QStringLiteral(
        "SR\tSR1\tHerr\tPfiff\tPaul\tAllee 1\t28000\tBremen\tt1\tt2\ttf\ttm\tsr@x.de\t7\t1\t100\t9\t2001\t2003\t"
        "0\t\t\t0\t\t\t0\t\t\t0\t\t\t04.05.1980\t2\t1\t0\t3\t");
    {
        MasterRecordWriter w(out, RecordForm::Full, masterDb());
        w.WriteRefereeRecords(QStringLiteral("SR1"), QStringLiteral("SV Liste"));
        // Without a value the club name field is left out altogether instead of being written
        // empty, so the record ends after field 35 and its TAB.
        w.WriteRefereeRecords(QStringLiteral("SR1"), std::nullopt);
        w.WriteRefereeRecords(QStringLiteral("GONE"), QStringLiteral("x")); // only its absences
    }
    const QString absence = QStringLiteral("SRA\tSR1\t02.01.2026\t0\tUrlaub\t");
    // The absences follow their referee directly and are repeated with each call. For GONE there
    // is no SR, but its absence is still written.
    EXPECT_EQ(recordLines(out), (QStringList{fields35 + QStringLiteral("SV Liste\t"), absence, fields35, absence,
                                             QStringLiteral("SRA\tGONE\t03.02.2026\t04.02.2026\talt\t")}));

    PayloadWriter shortOut{QStringLiteral("d")};
    MasterRecordWriter s(shortOut, RecordForm::Short, masterDb());
    s.WriteRefereeRecords(QStringLiteral("SR1"), QStringLiteral("SV Liste"));
    // The short form cuts the referee to number, salutation and names and ignores the passed club
    // name, while the absence is the same as in the full form.
    EXPECT_EQ(recordLines(shortOut), (QStringList{"SR\tSR1\tHerr\tPfiff\tPaul\t", absence}));
}

} // namespace
