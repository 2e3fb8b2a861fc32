/*
 * Tests the writer and the reader of registration files, which are TAB-separated Windows-1252
 * text, and the rules for naming and listing them. sampleData() and kSample hold the same file as
 * a structure and as bytes, so either direction can be checked against a fixed form. For the other
 * cases headLines() supplies the 20 lines before the first player and fileOf() turns lines into
 * bytes. The reader either returns a whole RegistrationList or throws RegistrationFileError, and
 * the fuzz test holds it to these two outcomes.
 */
#include "common/TestData.h"
#include "platform/db/Values.h"
#include "registration/RegistrationFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vnx::registration;

namespace {

// A return file written by hand: "ü" 0xFC, "ß" 0xDF, "€" 0x80, header rows with empty values end
// in their two TABs, the player line has 19 fields and ends with the gender, CR LF after the last.
const QByteArray kSample = QByteArray(
    "Art\t\t3\r\n"
    "Verein\t\tSV Gr\xFCn-Wei\xDF\r\n"
    "Vereinsnummer\t\t4711\r\n"
    "Staffel\t\tKreisliga A\r\n"
    "Kennung\t\tKLA1\r\n"
    "Spielzeit\t\t2008/2009\r\n"
    "Name\t\tHans Meier\r\n"
    "Strasse\t\tHauptstra\xDF" "e 1\r\n"
    "Ort\t\t12345 Musterstadt\r\n"
    "TelefonP\t\t0123\r\n"
    "TelefonG\t\t\r\n"
    "TelMobil\t\t\r\n"
    "Fax\t\t\r\n"
    "EMail\t\thm@example.org\r\n"
    "JahrgangVon\t\t\r\n"
    "JahrgangBis\t\t\r\n"
    "Bemerkung\t\tBeitrag 5 \x80 \x84gezahlt\x93\r\n"
    "\r\n"
    "\r\n"
    "Nr\tPassnummer\tName\tVorname\tGeburtsdatum\tSpielberPflicht\tSpielberFreund\tStrasse\tPLZ\tOrt\tTelPriv\t"
    "TelGesch\tTelMobil\tFax\tEMail\tSpielberEnde\tSpielberSen\tSortierung\tGeschlecht\r\n"
    "1\tP1\tM\xFCller\tJ\xFCrgen\t01.02.1990\t01.08.2008\t\tWeg 1\t12345\tOrt\t\t\t\t\t\t\t\t\t1\r\n"
    "2\tP2\tStra\xDF\tEva\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t0\r\n");

// Must stay in step with kSample, byte for byte once written. The column choice and the numbering
// keep their defaults, which give the 19-field form with running numbers.
RegistrationFileData sampleData()
{
    RegistrationFileData d;
    d.kind = 3;
    d.header = QStringList{"SV Grün-Weiß", "4711", "Kreisliga A", "KLA1", "2008/2009", "Hans Meier", "Hauptstraße 1",
                           "12345 Musterstadt", "0123", "", "", "", "hm@example.org", "", "",
                           QStringLiteral("Beitrag 5 € „gezahlt“")};
    RegistrationPlayer p;
    p.pass = "P1";
    p.name = "Müller";
    p.firstName = "Jürgen";
    p.birth = QDate(1990, 2, 1);
    p.competitive = QDate(2008, 8, 1);
    p.friendly = vnx::db::zeroDate(); // the date value 0: no date
    p.street = "Weg 1";
    p.postCode = "12345";
    p.town = "Ort";
    p.male = true;
    p.active = true; // not written in the 19-field form
    d.players.push_back(p);
    RegistrationPlayer q;
    q.pass = "P2";
    q.name = "Straß";
    q.firstName = "Eva";
    q.birth = QDate(1899, 12, 1); // before the zero date: no date
    d.players.push_back(q);
    return d;
}

// The last line gets its line end too. A test that needs an unfinished last line appends raw bytes
// to the result.
QByteArray fileOf(const QStringList& lines, const QByteArray& eol = "\r\n")
{
    QByteArray out;
    for (const QString& l : lines)
        out += toWindows1252(l) + eol;
    return out;
}

// Lines 1-20 of a file of the given kind.
QStringList headLines(const QString& kind = "1", const QString& code = "KLA1")
{
    QStringList l{"Art\t\t" + kind};
    const QStringList& keys = headerKeys();
    for (int i = 0; i < kHeaderRowCount; ++i)
        l << keys[i] + "\t\t" + (i == int(Header::Kennung) ? code : keys[i].toLower());
    l << "" << "" << columnNames().join('\t');
    return l;
}

} // namespace

TEST(RegistrationFile, WritesTheHandWrittenSampleAndReadsItBack)
{
    // Writer and reader are each compared with the fixed bytes, so an error they share cannot
    // cancel out as it could in a round trip.
    EXPECT_EQ(writeRegistrationFile(sampleData()), kSample);

    const RegistrationList r = parseRegistrationFile(kSample);
    EXPECT_EQ(r.kind, 3);
    EXPECT_EQ(r.header(Header::Verein), QStringLiteral("SV Grün-Weiß"));
    EXPECT_EQ(r.header(Header::TelefonG), QString());
    EXPECT_EQ(r.header(Header::Bemerkung), QStringLiteral("Beitrag 5 € „gezahlt“"));
    EXPECT_EQ(r.divisionCode(), "KLA1");
    EXPECT_EQ(r.rows[10], (QStringList{"TelefonG", ""})); // the empty value sets no cell
    EXPECT_EQ(r.columnHeader().size(), 19);
    ASSERT_EQ(r.playerRowCount(), 2);
    const QStringList p = r.player(0);
    // The line has 19 fields, but player() pads it to 24, so the F indexes can be used on either
    // form.
    EXPECT_EQ(p.size(), 24);
    EXPECT_EQ(p[FNr], QString()); // ignored
    EXPECT_EQ(p[FPassnummer], "P1");
    EXPECT_EQ(p[FName], QStringLiteral("Müller"));
    EXPECT_EQ(p[FGeburtsdatum], "01.02.1990");
    EXPECT_EQ(p[FSpielberFreund], QString());
    EXPECT_EQ(p[FGeschlecht], "1");
    EXPECT_EQ(p[FAktiv], QString()); // the return form has no fields 20-24
    // The writer left the cell empty for 1899-12-01, so the reader sees no date rather than a
    // wrong one.
    EXPECT_EQ(r.player(1)[FGeburtsdatum], QString());
    EXPECT_EQ(r.player(1)[FGeschlecht], "0");
}

TEST(RegistrationFile, RoundTripOfTheFullForm)
{
    RegistrationFileData d;
    d.kind = 1;
    d.columns = kFullColumns;
    d.numbered = false;
    d.header = QStringList{"FC Nord"};
    RegistrationPlayer p;
    p.pass = "A1";
    // TAB, CR and LF would cut the line if written as they are. Each becomes one space, so the CR
    // LF in the first name leaves two, and a character outside Windows-1252 becomes a question
    // mark.
    p.name = "Name\twith tab";
    p.firstName = "Line\r\nbreak";
    p.email = QStringLiteral("a@b.de ✓");
    // SpielberEnde comes before SpielberSen in the file, so the expected row has 2010 ahead of
    // 2001.
    p.senior = QDate(2001, 3, 4);
    p.end = QDate(2010, 6, 30);
    p.active = true;
    p.contract = true;
    p.contractKind = 2;
    p.contractStart = QDate(2008, 7, 1);
    d.players = {p, RegistrationPlayer{}};
    const QByteArray bytes = writeRegistrationFile(d);
    EXPECT_TRUE(bytes.endsWith("\t\r\n")); // an empty contract end ends with its TAB
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));

    const RegistrationList r = parseRegistrationFile(bytes);
    EXPECT_EQ(r.columnHeader(), columnNames());
    ASSERT_EQ(r.playerRowCount(), 2);
    const QStringList f = r.player(0);
    const QStringList expected{"", "A1", "Name with tab", "Line  break", "", "", "", "", "", "", "", "", "", "",
                               "a@b.de ?", "30.06.2010", "04.03.2001", "", "0", "1", "1", "2", "01.07.2008", ""};
    EXPECT_EQ(f, expected);
    // The full form writes 0 for an inactive player, where the 19-field form leaves the cell
    // empty: "no" and "not stated" stay apart.
    EXPECT_EQ(r.player(1)[FAktiv], "0");
    // player() blanks the number in any case, so the raw cell is asked instead.
    EXPECT_EQ(r.cell(21, 1), QString()); // club export: no running number
}

TEST(RegistrationFile, ReaderCases)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        int players;         // playerRowCount
        int line;            // a line to look at
        QStringList cells;   // its cells as cut
    };
    const QStringList head = headLines();
    // 26 fields: the gender is field 19, the active flag field 20, and "extra" and "more" lie past
    // the 24 that player() returns.
    const QString full = "1\tP1\tN\tV\t01.01.2000\t\t\t\t\t\t\t\t\t\t\t\t\t\t1\t1\t0\t0\t\t\textra\tmore";
    // One empty field at the end of a line is dropped, not all of them: "1, P1, empty, empty"
    // keeps three cells. An empty line after the column names counts as a player row, which is why
    // two players and two empty lines make 4.
    const std::vector<Case> cases{
        {"trailing empty field", fileOf(head + QStringList{"1\tP1\tN\tV\t"}), 1, 21, {"1", "P1", "N", "V"}},
        {"two trailing empty fields", fileOf(head + QStringList{"1\tP1\t\t"}), 1, 21, {"1", "P1", ""}},
        {"empty line among and after the players", fileOf(head + QStringList{"1\tP1", "", "2\tP2", ""}), 4, 22, {}},
        {"lone CR", fileOf(head + QStringList{"1\tP1\tN"}, "\r"), 1, 21, {"1", "P1", "N"}},
        {"lone LF", fileOf(head + QStringList{"1\tP1\tN"}, "\n"), 1, 21, {"1", "P1", "N"}},
        {"no line end after the last line", fileOf(head) + "1\tP1", 1, 21, {"1", "P1"}},
        {"short line", fileOf(head + QStringList{"1\tP1"}), 1, 21, {"1", "P1"}},
        {"line without TAB", fileOf(head + QStringList{"nothing"}), 1, 21, {"nothing"}},
        {"fewer than 21 lines", fileOf(head.mid(0, 12)), 0, 12, {"TelMobil", "", "telmobil"}},
        {"only line 1", fileOf({"Art\t\t1"}), 0, 1, {"Art", "", "1"}},
        {"fields beyond 24", fileOf(head + QStringList{full}), 1, 21, full.split('\t')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RegistrationList r = parseRegistrationFile(c.bytes);
        EXPECT_EQ(r.playerRowCount(), c.players);
        // The line is counted from 1, as in the fault texts. value() gives an empty list past the
        // end instead of failing.
        EXPECT_EQ(r.rows.value(c.line - 1), c.cells);
    }

    // 19 against 24 fields; a repeated column header skipped; "0000" is no code.
    QStringList lines = headLines("3", "0000");
    // Five player rows: the 19-field form, the column names again, the full row, and two rows that
    // have just "Name" or just "Vorname" in its own column.
    lines << "1\tP1\tN\tV\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t1" << columnNames().join('\t') << full
          << "x\tP9\tName\tV" << "x\tP8\tN\tVorname";
    const RegistrationList r = parseRegistrationFile(fileOf(lines));
    EXPECT_EQ(r.divisionCode(), QString());
    // The raw header value is kept; divisionCode() alone treats "0000" as empty.
    EXPECT_EQ(r.header(Header::Kennung), "0000");
    ASSERT_EQ(r.playerRowCount(), 5);
    EXPECT_EQ(r.player(0).size(), 24);
    EXPECT_EQ(r.player(0)[FAktiv], QString());
    EXPECT_EQ(r.player(2)[FVertragEnde], QString()); // "extra" and "more" are fields 25 and 26
    EXPECT_EQ(r.player(2)[FAktiv], "1");
    EXPECT_FALSE(r.isRepeatedHeader(0));
    EXPECT_TRUE(r.isRepeatedHeader(1));
    // Either word in its own column is enough to mark the row. Such rows still count in
    // playerRowCount(), so a caller has to skip them itself.
    EXPECT_TRUE(r.isRepeatedHeader(3));
    EXPECT_TRUE(r.isRepeatedHeader(4));
    // A repeated header is not checked for dates either.
    EXPECT_EQ(r.player(1)[FGeburtsdatum], "Geburtsdatum");
}

TEST(RegistrationFile, RefusesBadFilesAsAWhole)
{
    const QStringList head = headLines();
    auto withPlayerField = [&](int field, const QString& value) {
        QStringList f(24);
        f[0] = "1";
        f[1] = "P1";
        f[2] = "N";
        f[3] = "V";
        f[field - 1] = value;
        return fileOf(head + QStringList{"1\tP0\tOk\tOk\t01.01.2000", f.join('\t')});
    };
    struct Case {
        QString what;
        QByteArray bytes;
        QString fault; // the start of the German fault
    };
    const QString kindFault = "Zeile 1: Die Art der Meldung fehlt oder ist keine Zahl von 1 bis 4.";
    // The NUL case passes its length, 4, because a QByteArray made from a plain C string would end
    // before the NUL. 0x81 and 0x9D have no character in Windows-1252. The oversized file is the
    // limit plus the head lines, so it is over whatever the limit is.
    std::vector<Case> cases{
        {"empty file", QByteArray(), kindFault},
        {"empty kind", fileOf(headLines("")), kindFault},
        {"kind x", fileOf(headLines("x")), kindFault},
        {"kind 5", fileOf(headLines("5")), kindFault},
        {"kind 0", fileOf(headLines("0")), kindFault},
        {"kind -1", fileOf(headLines("-1")), kindFault},
        {"NUL byte", fileOf(head) + QByteArray("1\tP\0", 4) + "\r\n", "Die Datei enthält ein Null-Byte"},
        {"undefined byte", fileOf(head) + "1\tP\x81\r\n", "Die Datei enthält das Byte 0x81"},
        {"undefined byte 9D", fileOf(head) + "1\tP\x9D\r\n", "Die Datei enthält das Byte 0x9D"},
        {"oversized", fileOf(head) + QByteArray(kMaxFileBytes, 'a'), "Die Datei ist größer als 5 MB."},
        // A pairing-key file renamed: line 1 is the key's header.
        {"key file", QByteArray("Schl\xFCssel 18\t18\t34\t306\tT\t\r\n1\t1\t1\t18\r\n1\t2\t2\t17\r\n"), kindFault},
    };
    // The seven date columns, counted from 1. 31.02.2001 has the right form but is no day;
    // 1.1.2001 is a day but lacks the two-digit form dd.MM.yyyy. Both must be refused.
    for (int field : {5, 6, 7, 16, 17, 23, 24}) {
        cases.push_back({QString("bad date in field %1").arg(field), withPlayerField(field, "31.02.2001"),
                         QString("Zeile 22, Spalte \"%1\": \"31.02.2001\" ist kein gültiges Datum").arg(columnNames()[field - 1])});
        cases.push_back({QString("date text in field %1").arg(field), withPlayerField(field, "1.1.2001"),
                         QString("Zeile 22, Spalte \"%1\"").arg(columnNames()[field - 1])});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        try {
            parseRegistrationFile(c.bytes);
            // Reached when nothing was thrown. ADD_FAILURE does not leave the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const RegistrationFileError& e) {
            // Compares the start alone, since a fault text may go on after the part given in the
            // case.
            EXPECT_TRUE(e.fault().startsWith(c.fault)) << e.fault().toStdString();
        }
    }
    EXPECT_EQ(refusalText("A.SML", kindFault), "Die Datei A.SML ist keine gültige Spielermeldeliste:\n\n" + kindFault);
}

TEST(RegistrationFile, FuzzedFilesNeverCrashTheReader)
{
    // The fixed seed repeats the same inputs on each run of a build, so a failing round can be
    // reproduced.
    QRandomGenerator rng(20261214);
    const QByteArray good = writeRegistrationFile(sampleData());
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes;
        // Every third round is pure noise of 0 to 1999 bytes. The others change the good file in 1
        // to 8 places, which gets further into the reader than noise would.
        if (round % 3 == 0) {
            bytes.resize(rng.bounded(2000));
            for (char& c : bytes)
                c = char(rng.bounded(256));
        } else {
            bytes = good;
            const int edits = 1 + rng.bounded(8);
            // Removals can empty the array, and then there is no position left to pick, so the
            // loop stops.
            for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
                const int pos = rng.bounded(int(bytes.size()));
                switch (rng.bounded(4)) {
                case 0: bytes[pos] = char(rng.bounded(256)); break;
                case 1: bytes.remove(pos, 1 + rng.bounded(20)); break;
                // Inserts 1 to 5 copies of a TAB, CR, LF, dot or zero, the characters that shift
                // cells, lines and dates.
                case 2: bytes.insert(pos, QByteArray(1 + rng.bounded(5), "\t\r\n.0"[rng.bounded(5)])); break;
                default: bytes.insert(pos, bytes.mid(rng.bounded(int(bytes.size())), rng.bounded(200))); break;
                }
            }
        }
        // A refusal is a proper result here; an exception of another type is not caught and fails
        // the test.
        try {
            const RegistrationList r = parseRegistrationFile(bytes);
            ++accepted;
            ASSERT_TRUE(r.kind >= 1 && r.kind <= 4);
            for (int i = 0; i < r.playerRowCount(); ++i) {
                const QStringList p = r.player(i);
                ASSERT_EQ(p.size(), 24);
                // The date cells of a repeated header hold column names, so the date rule below
                // does not apply to it.
                if (r.isRepeatedHeader(i))
                    continue;
                for (int f : {5, 6, 7, 16, 17, 23, 24})
                    ASSERT_TRUE(p[f - 1].isEmpty() || QDate::fromString(p[f - 1], "dd.MM.yyyy").isValid());
            }
        } catch (const RegistrationFileError&) {
        }
    }
    // The checks above run on accepted files only; a reader that refused everything would pass
    // without this line.
    EXPECT_GT(accepted, 0);
}

TEST(RegistrationFile, NameRulesAndListing)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    // ASSERT_TRUE leaves just this lambda, so after a failed open the test goes on. The default
    // content matters because listRegistrationFiles() leaves out empty files.
    auto touch = [&](const QString& name, const QByteArray& bytes = "x") {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    EXPECT_EQ(proposeReturnFileName(folder), "SPIELER1");
    touch("SPIELER1.SML");
    touch("spieler2.sml");
    touch("Spieler3.Sml");
    touch("SPIELER5.SML");
    // Takes the first free number, not the one after the highest, and ignores case: 1, 2 and 3 are
    // taken in different spellings, 5 is taken as well, so 4 is left.
    EXPECT_EQ(proposeReturnFileName(folder), "SPIELER4");

    touch("b.sml");
    touch("a.Sml");
    touch("empty.SML", QByteArray());
    touch("other.txt");
    touch("c.SMLX");
    // Any spelling of the extension counts, but SMLX does not, and the order ignores case: b.sml
    // comes before SPIELER1.SML.
    EXPECT_EQ(listRegistrationFiles(folder),
              (QStringList{"a.Sml", "b.sml", "SPIELER1.SML", "spieler2.sml", "Spieler3.Sml", "SPIELER5.SML"}));
    EXPECT_TRUE(listRegistrationFiles(folder + "missing/").isEmpty());

    QTemporaryDir archive;
    const QString af = archive.path() + "/";
    // An archive name gets a number even when the folder is empty.
    EXPECT_EQ(archiveFileName(af, "Verein.SML"), "Verein1.SML");
    // The temporary QFile creates an empty file and closes it at the end of the statement. Unlike
    // in the listing, an empty file counts here: its name is taken.
    QFile(af + "verein1.sml").open(QIODevice::WriteOnly);
    QFile(af + "VEREIN2.SML").open(QIODevice::WriteOnly);
    EXPECT_EQ(archiveFileName(af, "Verein.SML"), "Verein3.SML");
    // The extension comes out in capitals however it was given.
    EXPECT_EQ(archiveFileName(af, "Verein.sml"), "Verein3.SML");
}
