/*
 * Checks the shared free functions: names looked up by number, seasons and typed dates, key and
 * file helpers, the test of a plan code and the repair of the master data. Most tests run a table
 * of inputs and expected results through one function and print the failing input. Those that need
 * data insert it into the fixture's master or division database, or write files to its folders.
 * Message boxes are collected in box(), where a test can count and read them.
 */
#include "common/ProgramFolder.h"
#include "core/Routines.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace vnx;
using namespace vnx::db;

namespace {
// Case tables hold plain UTF-8 literals; this turns them into strings with their umlauts intact.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}
} // namespace

class Routines : public test::ProgramFolderTest {};

TEST_F(Routines, NameLookUpsByNumber)
{
    QSqlDatabase m = masterDb();
    exec(m, "INSERT INTO Vereine (VNr, VereinName) VALUES ('a12', 'SV Grün-Weiß'), ('A12', 'zweiter Treffer')");
    exec(m, "INSERT INTO Schiri (SRNummer, SRName, SRVorname) VALUES ('4711', 'Meier', 'Hans'), ('4712', 'Kurz', NULL)");
    exec(m, "INSERT INTO Spieler (Passnummer, Name, Vorname) VALUES ('P1', 'Schulz', 'Eva'), ('P2', 'Ohne', '')");
    exec(m, "INSERT INTO Platz (PlNummer, PlBezeichnung) VALUES ('7', 'Sportpark Nord')");
    exec(m, "INSERT INTO Kreise (Nummer, Name) VALUES ('K3', 'Kreis Drei')");
    exec(m, "INSERT INTO Verband (VerbandNr, VERBAND) VALUES ('21', 'Westdeutscher Verband')");

    // Each row names the function to call, so one loop covers all look-ups. A person's first name
    // follows after a comma only if there is one: NULL and an empty text both leave the surname
    // alone. An unknown number gives an empty text.
    const struct {
        QString (*routine)(const QString&);
        const char* key;
        const char* expected;
    } cases[] = {
        {ClubName, "A12", "SV Grün-Weiß"}, // case-insensitive; the first row in table order
        {ClubName, "0", "keine Zuordnung"},
        {ClubName, "99", ""},
        {RefereeName, "4711", "Meier, Hans"},
        {RefereeName, "4712", "Kurz"},
        {RefereeName, "", ""},
        {PlayerName, "p1", "Schulz, Eva"},
        {PlayerName, "P2", "Ohne"},
        {PlayerName, "P3", ""},
        {PitchName, "7", "Sportpark Nord"},
        {PitchName, "8", ""},
        {DistrictName, "k3", "Kreis Drei"},
        {DistrictName, "K4", ""},
        {AssociationName, "21", "Westdeutscher Verband"},
        {AssociationName, "22", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.routine(u(c.key)), u(c.expected)) << c.key;
}

TEST_F(Routines, DisplayedMatchNumber)
{
    // Match number 1 exists in plans 3 and 4, so both the plan and the number must select the row.
    // A NULL display number, an unknown match and an unknown plan all read as empty.
    exec(divisionDb(), "INSERT INTO Spielplan (PlanID, SpielNr, SpielNrAnzeige) VALUES (3, 1, 210815001), (3, 2, 210815002), (4, 1, NULL)");
    EXPECT_EQ(DisplayedMatchNumber(3, 2), "210815002");
    EXPECT_EQ(DisplayedMatchNumber(3, 1), "210815001");
    EXPECT_EQ(DisplayedMatchNumber(4, 1), "");
    EXPECT_EQ(DisplayedMatchNumber(3, 3), "");
    EXPECT_EQ(DisplayedMatchNumber(5, 1), "");
}

TEST_F(Routines, SeasonOfDate)
{
    // A season starts on 1 July: 30 June 2009 still belongs to 2008/2009, the next day to
    // 2009/2010. An invalid date has no season.
    const struct {
        QDate date;
        const char* season;
    } cases[] = {
        {{2009, 3, 15}, "2008/2009"}, {{2009, 7, 1}, "2009/2010"}, {{2009, 6, 30}, "2008/2009"},
        {{2009, 1, 1}, "2008/2009"},  {{2009, 12, 31}, "2009/2010"}, {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeasonOfDate(c.date), u(c.season)) << c.date.toString(Qt::ISODate).toStdString();
}

TEST_F(Routines, SeasonDateRangeFromItsText)
{
    // The range runs from 1 July of the first year to 30 June of the following one, whether the
    // second year has two or four digits. Text without two years gives two invalid dates.
    const struct {
        const char* season;
        QDate from, to;
    } cases[] = {
        {"2023/2024", {2023, 7, 1}, {2024, 6, 30}}, {"2023/24", {2023, 7, 1}, {2024, 6, 30}},
        {"", {}, {}}, {"2023", {}, {}}, {"abcd/efgh", {}, {}},
    };
    for (const auto& c : cases) {
        const auto [from, to] = SeasonDateRange(u(c.season));
        EXPECT_EQ(from, c.from) << c.season;
        EXPECT_EQ(to, c.to) << c.season;
    }
}

TEST_F(Routines, TypedDatesInTheirShortForms)
{
    // A fixed day keeps the results independent of the clock. The range ends 20 years after it:
    // "46" becomes 2046, while "47" falls back to 1947.
    const QDate today(2026, 12, 14); // two-digit years: 1947..2046
    // Digits alone are read as day, month and year with two or four year digits: "010724" and
    // "01071980". Blanks at the ends are ignored. Days that do not exist, a missing or three-digit
    // year and other separators are refused, never moved to a nearby date.
    const struct {
        const char* text;
        QDate date; // invalid = refused
    } cases[] = {
        {"01.07.2024", {2024, 7, 1}}, {" 1.7.2024 ", {2024, 7, 1}}, {"1.7.99", {1999, 7, 1}},   {"1.7.46", {2046, 7, 1}},
        {"1.7.47", {1947, 7, 1}},     {"01071980", {1980, 7, 1}},   {"010724", {2024, 7, 1}},   {"29.02.2024", {2024, 2, 29}},
        {"31.02.2020", {}},           {"31021980", {}},             {"29.02.2023", {}},         {"1.7.", {}},
        {"1.7.199", {}},              {"1-7-2024", {}},             {"0107", {}},               {"", {}},
        {"1.13.2024", {}},            {"abc", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadTypedDate(QString::fromLatin1(c.text), today), c.date) << c.text;
}

// The forms typed to their last digit; every shorter one may be the start of another date.
TEST_F(Routines, WholeTypedDatesOnly)
{
    // "14.06.20" is refused although it could be a date in 2020, because "14.06.2027" begins the
    // same way; "140620" and "14062027" are the same case. For that reason "1.7.2024", complete
    // but without leading zeros, does not count either.
    const struct {
        const char* text;
        QDate date;
    } cases[] = {
        {"14.06.2027", {2027, 6, 14}}, {" 14.06.2027 ", {2027, 6, 14}}, {"14062027", {2027, 6, 14}}, {"14.06.20", {}},
        {"14.06.202", {}},             {"140620", {}},                  {"1.7.2024", {}},          {"31.02.2027", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadWholeTypedDate(QString::fromLatin1(c.text)), c.date) << c.text;
}

TEST_F(Routines, UpperCaseNameKeepsTheSharpS)
{
    // Qt's own toUpper() would turn "ß" into "SS" and lengthen the name.
    EXPECT_EQ(UpperCaseName(QString::fromUtf8("Kreisliga Süd Großenhain")), QString::fromUtf8("KREISLIGA SÜD GROßENHAIN"));
}

TEST_F(Routines, DigitKeyFilter)
{
    // 8 and 13 are Backspace and Enter, which must get through so that a field can be corrected
    // and left.
    for (QChar k : {QChar(8), QChar(13), QChar(u'0'), QChar(u'5'), QChar(u'9')})
        EXPECT_EQ(DigitKeyFilter(k), k) << int(k.unicode());
    // A refused key becomes character 0. "/" is the code just before "0" and tests the lower edge;
    // "²" counts as a number in Unicode but is no decimal digit.
    for (QChar k : {QChar(u'a'), QChar(u'-'), QChar(u' '), QChar(27), QChar(u'²'), QChar(u'/')})
        EXPECT_EQ(DigitKeyFilter(k), QChar(0)) << int(k.unicode());
}

TEST_F(Routines, FileDateAndVersion)
{
    const QString file = programDir() + "stempel.txt";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    const QDateTime stamp(QDate(2008, 7, 1), QTime(12, 30, 15));
    // The time can only be set on an open file. It is set after the content was written and
    // closed, since writing would stamp the file anew; Append keeps the content.
    ASSERT_TRUE(f.open(QIODevice::Append));
    ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    f.close();
    EXPECT_EQ(GetFileDateTime(file), stamp);
    // A file that does not exist yields the current time. The limit is taken before the call, with
    // a second to spare for rounding.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    EXPECT_GE(GetFileDateTime(programDir() + "fehlt.txt"), before);

    const QString version = QStringLiteral(VNX_VERSION);
    // An empty or blank name means the running program, just as its own path does, and gives the
    // built-in version.
    for (const QString& own : {QString(), QStringLiteral("   "), QCoreApplication::applicationFilePath()})
        EXPECT_EQ(GetFileVersionString(own), version) << own.toStdString();
    EXPECT_EQ(GetFileVersionString(file), u("Keine Version angegeben"));
    EXPECT_EQ(GetFileVersionString(programDir() + "VORNIX4PLUS.EXE"), u("Keine Version angegeben"));
}

TEST_F(Routines, DeleteFilesByMaskIgnoresCaseAndLeavesTheRest)
{
    const QString dir = Global().ExchangeDir;
    // "b.epx" shows that case does not matter, and "d.EPX.bak" that the mask must fit the whole
    // name, not just a part.
    for (const char* name : {"a.EPX", "b.epx", "c.txt", "d.EPX.bak"}) {
        QFile f(dir + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A folder whose name fits the mask must stay.
    ASSERT_TRUE(QDir(dir).mkdir("ordner.EPX"));
    DeleteFilesByMask(dir, "*.EPX");
    QStringList left = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Sorted because folder listings may order names by other rules; this sort is by character
    // code, which puts "Archiv" first.
    left.sort();
    EXPECT_EQ(left, QStringList({"Archiv", "c.txt", "d.EPX.bak", "ordner.EPX"}));
    DeleteFilesByMask(programDir() + "gibtsnicht/", "*.EPX"); // a missing folder is no error
}

TEST_F(Routines, CheckPlanCodeRefusesEmptyZeroAndTakenCodes)
{
    exec(divisionDb(), "INSERT INTO PlanID (IDNr, Bezeichnung, Spielzeit, Kennung) VALUES (1, 'Kreisliga A', '2008/2009', '0815'), (2, 'Kreisliga B', '2009/2010', '0816')");
    const QString empty = u("Geben Sie eine gültige Staffelkennung ein !");
    const QString taken = u("Ein Spielplan mit der Kennung \"0815\" wurde für die Spielzeit \"2008/2009\" bereits "
                            "gespeichert!\n\nKreisliga A\n\nBitte ändern Sie die Staffelkennung.\n");
    // A code is taken only if another plan has it in the same season: "0815" is refused for
    // 2008/2009 but free for 2009/2010, and plan 1 may keep its own while it is loaded. An empty
    // box text in a refused case means that only the number of messages, the kind and the title
    // are compared.
    const struct {
        int loadedPlan;
        const char* code;
        const char* season;
        bool ok;
        QString box;
    } cases[] = {
        {0, "", "2008/2009", false, empty},
        {0, "   ", "2008/2009", false, empty},
        {0, "0000", "2008/2009", false, empty},
        {0, " 0000", "2008/2009", true, {}}, // passes the first test; no plan has it
        {0, "0815", "2008/2009", false, taken},
        {2, "0815", "2008/2009", false, taken},
        {1, "0815", "2008/2009", true, {}}, // the loaded plan's own code
        {0, "0815", "2009/2010", true, {}},
        {0, "0816", "2009/2010", false, {}},
        {0, "0817", "2008/2009", true, {}},
    };
    for (const auto& c : cases) {
        // Each case counts its own messages, so those of the one before must go first.
        box().clear();
        Global().CurrentPlanID = c.loadedPlan;
        EXPECT_EQ(CheckPlanCode(u(c.code), u(c.season)), c.ok) << c.code << " " << c.season;
        if (c.ok) {
            EXPECT_TRUE(box().shown.empty()) << c.code;
            continue;
        }
        ASSERT_EQ(box().shown.size(), 1u) << c.code;
        EXPECT_EQ(box().shown[0].kind, MsgKind::Warning);
        EXPECT_EQ(box().shown[0].title, "Spielplan erstellen");
        if (!c.box.isEmpty())
            EXPECT_EQ(box().shown[0].text, c.box) << c.code;
    }
}

TEST_F(Routines, CleanMasterDataRepairsInItsOrder)
{
    QSqlDatabase m = masterDb();
    // Removes the district "0" as well, so the repair has to create it again.
    exec(m, "DELETE FROM Kreise");
    exec(m, "INSERT INTO Vereine (VNr, VereinName) VALUES ('5', 'SV Fünf'), (NULL, 'ohne Nummer'), ('', 'leer'), ('  ', 'blank')");
    // Only numbers of blanks count as missing; a leading blank, a sign or a tab keeps the player.
    exec(m, "INSERT INTO Spieler (Passnummer, Name) VALUES ('P1', 'bleibt'), (NULL, 'weg'), ('', 'leer'), ('   ', 'blank'), "
            "(' 12', 'Blank vorn'), ('!1', 'Zeichen'), (char(9), 'Tab')");
    // Covers each repair of a referee: a missing district, a club number without a club and a
    // missing club all become "0". Only the row without a number is deleted; two rows with the
    // same number both stay.
    exec(m, "INSERT INTO Schiri (SRNummer, SRName, SRKreis, SRVerein) VALUES "
            "('1', 'gut', 'K1', '5'), ('2', 'ohne Kreis', NULL, '5'), ('3', 'fremder Verein', 'K1', 'X99'), "
            "('3', 'gleiche Nummer', 'K1', '5'), ('4', 'ohne Verein', 'K1', NULL), (NULL, 'ohne Nummer', 'K1', '5')");
    exec(m, "INSERT INTO Platz (PlNummer, PlBezeichnung) VALUES ('1', 'Platz'), (NULL, 'kein Platz')");

    CleanMasterData();

    EXPECT_EQ(scalar(m, "SELECT Name FROM Kreise WHERE Nummer = '0'").toString(), "keine Zuordnung");
    // The inner ORDER BY sets the order in which group_concat joins the names. "keine Zuordnung"
    // is not inserted above, yet must still be there, while the three clubs without a real number
    // are gone.
    EXPECT_EQ(scalar(m, "SELECT group_concat(VereinName, '|') FROM (SELECT VereinName FROM Vereine ORDER BY VLfdNr)").toString(),
              u("keine Zuordnung|SV Fünf"));
    EXPECT_EQ(scalar(m, "SELECT group_concat(Name, '|') FROM (SELECT Name FROM Spieler ORDER BY LfdNr)").toString(),
              "bleibt|Blank vorn|Zeichen|Tab");
    // The pitch with number 0 is left out of the comparison, so only the rows inserted above
    // count.
    EXPECT_EQ(scalar(m, "SELECT group_concat(PlBezeichnung) FROM Platz WHERE PlNummer <> '0'").toString(), "Platz");
    QSqlQuery q = exec(m, "SELECT SRName, SRKreis, SRVerein FROM Schiri ORDER BY SRLfdNr");
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + "/" + q.value(1).toString() + "/" + q.value(2).toString();
    // District K1 stays although the table of districts was emptied: only missing districts are
    // replaced, while a club must really exist.
    EXPECT_EQ(rows, QStringList({"gut/K1/5", "ohne Kreis/0/5", "fremder Verein/K1/0", "gleiche Nummer/K1/5", "ohne Verein/K1/0"}));

    // A second run finds nothing more to do and adds no second district "0".
    CleanMasterData();
    EXPECT_EQ(scalar(m, "SELECT COUNT(*) FROM Kreise WHERE Nummer = '0'").toInt(), 1);
}
