/*
 * Checks how settings from a predecessor's ini file enter newly created tables, and how
 * ProfileFile parses such text. The database tests write the file into the program folder, then
 * startOver() drops both tables so that prepare() has to build them again and take the values in;
 * ini() and section() read the result back. The file must be in place before startOver(), because
 * tables that already exist are not filled from it again. The last test works on ProfileFile
 * alone, without folder or database.
 */
#include "common/ProgramFolder.h"
#include "core/LegacyIni.h"
#include "platform/db/Database.h"

#include <QFile>

using namespace vnx;
using namespace vnx::db;

namespace {

// Writes text as Windows-1252 bytes with CR LF line ends.
void writeAnsi(const QString& path, const QString& text)
{
    QByteArray bytes;
    QString crlf = text;
    // The file is opened without QIODevice::Text, so Qt adds no line-end translation of its own.
    // The text must therefore come with bare LF; a CR LF already in it would end up as CR CR LF.
    crlf.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    for (const QChar c : crlf) {
        // The mask alone would turn U+20AC into 0xAC, which is the not sign. Characters up to
        // U+00FF keep their number as a single byte, for example ü (U+00FC) as 0xFC.
        if (c == QChar(0x20AC))
            bytes += char(0x80); // the euro sign, where Latin-1 has none
        else
            bytes += char(c.unicode() & 0xFF);
    }
    // The destructor flushes and closes the file on return, so a preparation that follows the call
    // finds the complete text.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class PredecessorIni : public test::ProgramFolderTest {
protected:
    // Drops the settings and section tables so that the next preparation creates them anew.
    void startOver()
    {
        dropTable(masterDb(), "Ini");
        dropTable(masterDb(), "Rubrik");
        // Emptied before prepare(), so that box().shown afterwards holds only what this
        // preparation showed.
        box().clear();
        prepare();
    }
    // A column name cannot be bound as a parameter, so it goes into the statement as a quoted
    // identifier. section() compares with a value and can bind its number.
    QVariant ini(const char* field) { return scalar(masterDb(), QStringLiteral("SELECT %1 FROM Ini").arg(quoteIdent(field))); }
    QString section(int nr) { return scalar(masterDb(), "SELECT Rubrik FROM Rubrik WHERE Nr = ?", {nr}).toString(); }
};

TEST_F(PredecessorIni, TakesItsValuesIntoANewSettingsRow)
{
    // Lower-case file name, sections and keys in other cases, no "Farbe" and no "Schrift" key.
    writeAnsi(programDir() + "vornix3.ini", QString::fromUtf8("; alte Einstellungen\n"
                                                              "[standard]\n"
                                                              "GELBSPERRENACH = 4 \n"
                                                              "gelbtest=1\n"
                                                              "FairplayGelb=7\n"
                                                              "FairplayGR=8\n"
                                                              "FairplayRot=9\n"
                                                              "FairplayZeit=2\n"
                                                              "DreiPktWertung=0\n"
                                                              "Hintergrund=255\n"
                                                              "Textverarbeitung=  C:\\Büro\\Schreib ; mit Semikolon  \n"
                                                              "[ORDNUNGSGELD]\n"
                                                              "Rubrik1=Unsportlichkeit gegenüber Schiedsrichter\n"
                                                              "rubrik2=\"Gebühren €\"\n"
                                                              "Rubrik10=Sonstiges\n"
                                                              "Rubrik1=zweite Angabe\n"));
    startOver();
    EXPECT_EQ(ini("StandardGelbSperreNach").toInt(), 4);
    EXPECT_EQ(ini("StandardGelbTest").toInt(), 1);
    EXPECT_EQ(ini("StandardFarbe").toInt(), 0); // missing: False, not the plain default
    EXPECT_EQ(ini("StandardFairplayGelb").toInt(), 7);
    EXPECT_EQ(ini("StandardFairplayGR").toInt(), 8);
    EXPECT_EQ(ini("StandardFairplayRot").toInt(), 9);
    EXPECT_EQ(ini("StandardFairplayZeit").toInt(), 2);
    EXPECT_EQ(ini("StandardDreiPunkte").toInt(), 0);
    EXPECT_EQ(ini("StandardHintergrund").toInt(), 255);
    // Blanks around the value are cut, but a semicolon inside it belongs to the value and does not
    // start a comment.
    EXPECT_EQ(ini("StandardTextverarbeitung").toString(), QString::fromUtf8("C:\\Büro\\Schreib ; mit Semikolon"));
    EXPECT_EQ(ini("StandardSchaltSchrift").toInt(), 0); // missing: 0, not white
    // The rest of the row keeps its plain defaults.
    EXPECT_EQ(ini("StandardSchaltMaus").toInt(), 0 + 256 * 159 + 65536 * 236);
    EXPECT_EQ(ini("LizName").toString(), "unbekannt");
    EXPECT_EQ(ini("Import_Verein").toInt(), 1);
    EXPECT_TRUE(ini("Passwort").isNull());
    EXPECT_EQ(ini("PWWert").toInt(), 0);

    EXPECT_EQ(section(0), "keine");
    // Rubrik1 stands twice in the file; the first occurrence counts and "zweite Angabe" is
    // ignored.
    EXPECT_EQ(section(1), QString::fromUtf8("Unsportlichkeit gegenüber Schiedsrichter"));
    // The enclosing quotation marks are dropped, and byte 0x80 comes back as the euro sign.
    EXPECT_EQ(section(2), QString::fromUtf8("Gebühren €"));
    EXPECT_EQ(section(3), ""); // missing key
    EXPECT_EQ(section(10), "Sonstiges");
    // Number 0 plus 1 to 10: a section whose key is missing still gets its row.
    EXPECT_EQ(rowCount(masterDb(), "Rubrik"), 11);
    EXPECT_TRUE(box().shown.empty());
}

// The file exists but has no [STANDARD] section, and the 8 under [Sonstiges] must not be picked
// up. The takeover values are not those of a row made without a file: StandardFarbe is 0 instead
// of 1, StandardSchaltSchrift is 0 instead of white, and the sections are empty instead of "keine
// Angabe".
TEST_F(PredecessorIni, MissingKeysGiveTheirTakeoverValues)
{
    writeAnsi(programDir() + "VORNIX3.INI", "[Sonstiges]\nGelbSperreNach=8\n");
    startOver();
    const std::pair<const char*, qint64> expected[] = {
        {"StandardGelbSperreNach", 5}, {"StandardGelbTest", 0},           {"StandardFarbe", 0},
        {"StandardFairplayGelb", 2},   {"StandardFairplayGR", 3},         {"StandardFairplayRot", 5},
        {"StandardFairplayZeit", 1},   {"StandardDreiPunkte", 1},         {"StandardHintergrund", 0 + 256 * 128 + 65536 * 192},
        {"StandardSchaltSchrift", 0},
    };
    for (const auto& [field, value] : expected)
        EXPECT_EQ(ini(field).toLongLong(), value) << field;
    EXPECT_TRUE(ini("StandardTextverarbeitung").isNull());
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(section(n), "") << n;
}

TEST_F(PredecessorIni, IsNotReadAgainOnceTheTablesExist)
{
    writeAnsi(programDir() + "VORNIX3.INI", "[STANDARD]\nGelbSperreNach=4\n[Ordnungsgeld]\nRubrik1=Erste\n");
    startOver();
    writeAnsi(programDir() + "VORNIX3.INI", "[STANDARD]\nGelbSperreNach=6\n[Ordnungsgeld]\nRubrik1=Andere\n");
    // Three numbers tell the sources apart: 4 comes from the first file, 6 from the rewritten one
    // and 3 from this later change. Only 3 may survive, so prepare() must neither repeat the
    // takeover nor reset the row.
    exec(masterDb(), "UPDATE Ini SET StandardGelbSperreNach = 3");
    prepare();
    EXPECT_EQ(ini("StandardGelbSperreNach").toInt(), 3);
    EXPECT_EQ(section(1), "Erste");
    EXPECT_TRUE(QFile::exists(programDir() + "VORNIX3.INI")); // never written or deleted
}

TEST(ProfileFileRules, ReadsLikeTheWindowsProfileFunctions)
{
    ProfileFile f;
    f.parse("[Werte]\n"
            "zahl = 12\n"
            "hex=$FF\n"
            "hex2=0x10\n"
            "minus=-3\n"
            "wort=True\n"
            "leer=\n"
            "teil=12abc\n"
            "Zahl=99\n"
            "  eingerueckt = 5\n"
            "#kein=Kommentar\n");
    struct Case {
        const char* key;
        int def;
        int want;
    };
    // A value has to be a number as a whole: "12abc", "True" and an empty value give the default,
    // while $FF and 0x10 are read as hexadecimal 255 and 16. "#kein" gives -1 because "Kommentar"
    // is no number, not because its line is skipped.
    const Case cases[] = {
        {"ZAHL", -1, 12}, // key without regard to case; the first occurrence wins
        {"hex", -1, 255},      {"hex2", -1, 16},  {"minus", -1, -3}, {"wort", 7, 7}, {"leer", 7, 7},
        {"teil", 7, 7},        {"fehlt", 7, 7},   {"eingerueckt", -1, 5}, {"#kein", -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.readInteger("WERTE", c.key, c.def), c.want) << c.key;
    EXPECT_TRUE(f.readBool("werte", "zahl", false));
    // -3 is as true as 12, so a true value need not be 1.
    EXPECT_TRUE(f.readBool("werte", "minus", false));
    EXPECT_TRUE(f.readBool("werte", "wort", true)); // not a number: the default
    EXPECT_FALSE(f.readBool("werte", "wort", false));
    EXPECT_EQ(f.readString("werte", "#kein", "-"), "Kommentar"); // only ";" starts a comment
    EXPECT_EQ(f.readString("andere", "zahl", "-"), "-");

    f.parse("[Lang]\npfad=" + QString(300, QLatin1Char('x')) + "\nnach=1\n");
    // The long value comes back uncut, and the key on the line after it is still found.
    EXPECT_EQ(f.readString("lang", "pfad", "").size(), 300);
    EXPECT_EQ(f.readInteger("lang", "nach", 0), 1);
}
