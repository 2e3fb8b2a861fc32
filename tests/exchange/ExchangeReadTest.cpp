// Reading received exchange files: what is accepted, what is refused, and that a refused file
// leaves everything as it was.
#include "ExchangeFixture.h"

#include "core/Global.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExchangeRead.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace vnx;
using namespace vnx::exchange;
using vnx::test::writeFile;
using namespace vnx::test::received;

namespace {

// A framework plan's header and one date row, as their writers write them.
const QByteArray kIniLine = "INI\tKreisliga\t2026/2027\t01.08.2026\t30.06.2027\t30.12.1899\t30.12.1899\t0\t0\t0\t\t\r\n";
// Complete in itself, yet refused as the only record of an .RTP file, where the INI record must be
// present. The fuzz sample therefore puts kIniLine in front of it.
const QByteArray kDateRowLine = "P\t01.08.2026\t\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t\t\t\r\n";

// A plan record of n fields, each "0" (a value every field type takes), field 20 of PID the matches.
QByteArray planLine(const QByteArray& tag, int fields, int matches = 0)
{
    QByteArray l = tag;
    // Only field 20 of a PID differs from "0": it carries the number of matches, which the reader
    // compares with the SPLAN records that follow.
    for (int f = 1; f <= fields; ++f)
        l += '\t' + (f == 20 && tag == "PID" ? QByteArray::number(matches) : QByteArray("0"));
    // The first TAB closes the last field and the second leaves one empty cell. A PID of 32 fields
    // thus reads back as 34 cells: the tag, the fields and the empty one.
    return l + "\t\t\r\n";
}
// The number given must match the SPLAN records in the same payload: pid(1) + splan() is read,
// while pid(2) + splan() is refused.
QByteArray pid(int matches)
{
    return planLine("PID", 32, matches);
}
QByteArray splan()
{
    return planLine("SPLAN", 52);
}

class ExchangeReadTest : public test::ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
    }
    QString dir() const { return Global().ExchangeDir; }
    QString put(const QString& name, const QByteArray& archive)
    {
        writeFile(dir() + name, archive);
        return dir() + name;
    }
    // The refusal's text; fails when the file is read.
    // A small bound, so that a payload above it stays small.
    static constexpr qint64 kBound = 200 * 1024;
    // Writes the file, expects reading it to throw, and returns the text of the exception. If the
    // file is read after all, the test is marked as failed and the text stays empty. The file is
    // removed at the end so that the next call starts from the same folder.
    QString refusal(const QString& name, const QByteArray& archive)
    {
        const QString path = put(name, archive);
        // Taken after the file is written, so that the test's own file does not count as a change
        // made by the reader.
        const auto before = test::folderContents(Global().ProgramDir);
        QString text;
        try {
            readExchangeFile(path, kBound);
            ADD_FAILURE() << "read: " << name.toStdString();
        } catch (const ExchangeFileError& e) {
            text = e.text();
        }
        EXPECT_EQ(test::folderContents(Global().ProgramDir), before) << name.toStdString();
        QFile::remove(path);
        return text;
    }
};

TEST_F(ExchangeReadTest, EveryMasterKindWrittenByTheExportReadsBack)
{
    district(QStringLiteral("1"), QStringLiteral("Nord"));
    // The club belongs to district 1 by default, and the player and the referee belong to this
    // club. This chain is why an export of one player also brings a V and a K record.
    club(QStringLiteral("5"), QStringLiteral("SV Nord"));
    referee(QStringLiteral("77"), QStringLiteral("Pfeiff"), {QStringLiteral("5")});
    test::insertRow(masterDb(), QStringLiteral("Spieler"),
                    {{QStringLiteral("Passnummer"), QStringLiteral("123")}, {QStringLiteral("Verein"), QStringLiteral("5")},
                     {QStringLiteral("Name"), QStringLiteral("Müller")}, {QStringLiteral("GebDat"), QStringLiteral("1990-02-01")}});
    // The tags stand in the order in which they first appear in the file: the exported record
    // first, then its club, then the club's district.
    struct Case {
        ExchangeKind kind;
        ExportRow row;
        QStringList tags;
    } cases[] = {
        {ExchangeKind::SKR, {QStringLiteral("1")}, {"K"}},
        {ExchangeKind::SVR, {QStringLiteral("5")}, {"V", "K"}},
        {ExchangeKind::SSL, {QStringLiteral("123"), QStringLiteral("SV Nord"), {QStringLiteral("5")}}, {"S", "V", "K"}},
        {ExchangeKind::SSR, {QStringLiteral("77"), QStringLiteral("SV Nord"), {QStringLiteral("5")}}, {"SR", "V", "K"}},
    };
    for (const Case& c : cases) {
        QString archive;
        ASSERT_EQ(writeExchangeFile({c.kind, QStringLiteral("Datei"), QStringLiteral("Titel ü")},
                                    [&](MasterRecordWriter& w) { WriteMasterKind(c.kind, w, {c.row}); }, &archive),
                  ExportResult::Written);
        // The writer hands back only the file name, so the folder goes in front. No bound is
        // passed here, unlike in the tests of refused files.
        const ExchangeContent got = readExchangeFile(dir() + archive);
        EXPECT_EQ(got.kind, c.kind);
        EXPECT_EQ(got.title, QStringLiteral("Titel ü"));
        EXPECT_EQ(got.description, QStringLiteral("Titel ü"));
        EXPECT_EQ(got.version, payloadVersion());
        QStringList tags;
        // Keeps each tag once, at its first appearance, so several records of one type do not
        // matter.
        for (const ExchangeRecord& r : got.records)
            if (!tags.contains(r.tag))
                tags << r.tag;
        EXPECT_EQ(tags, c.tags) << archive.toStdString();
        EXPECT_EQ(got.records.front().line, 3);
        // Clears what this case wrote before the next one exports.
        deleteExchangePayloads();
        QFile::remove(dir() + archive);
    }
}

// Lines and cells, and which endings a record may have.
TEST_F(ExchangeReadTest, LineAndCellRules)
{
    // The tag and 35 filled fields make 36 cells, with no TAB at the end, so that the cases below
    // can add the ending they test.
    const QByteArray club35 = [] {
        QByteArray v = "V\t5";
        for (int f = 2; f <= 35; ++f)
            v += "\t1";
        return v;
    }();
    // A TAB at the end of a line closes the last cell and opens no new one. With club35 a bare TAB
    // therefore leaves 36 cells, while TAB and "0" make 37. CR LF, a lone CR and a lone LF each
    // end a line, and the last record may do without.
    struct Case {
        QByteArray records;
        int count;
        int cellsOfLast;
    } cases[] = {
        {kDistrict + kDistrict, 2, 11},                        // CR LF
        {"K\t1\tN\t\t\t\t\t\t\t\t\t\rK\t2\tS\t\t\t\t\t\t\t\t\t\n", 2, 11}, // CR, then LF
        {"K\t1\tN\t\t\t\t\t\t\t\t\t", 1, 11},                  // no final line break
        {"K\t1\tN\t\t\t\t\t\t\t\t\t\t\t\r\n", 1, 13},          // extra cells are kept
        {club35 + "\t\r\n", 1, 36},                           // full club, empty last field: its cell is gone
        {club35 + "\t0\r\n", 1, 37},
        {kDistrict + "\r\n\r\n", 1, 11},                       // empty lines only at the end
    };
    for (const Case& c : cases) {
        const ExchangeContent got = readExchangePayload(payloadOf(c.records), QStringLiteral("a.SKR"));
        ASSERT_EQ(int(got.records.size()), c.count) << c.records.constData();
        EXPECT_EQ(got.records.back().cells.size(), c.cellsOfLast) << c.records.constData();
    }
    // Plan records end with two TABs: one empty cell more.
    const ExchangeContent plan = readExchangePayload(payloadOf(pid(1) + splan()), QStringLiteral("p.ssp"));
    EXPECT_EQ(plan.first(QStringLiteral("PID"))->cells.size(), 34);
    EXPECT_EQ(plan.kind, ExchangeKind::SSP);
}

TEST_F(ExchangeReadTest, VersionIsComparedAsText)
{
    for (const char* ok : {"4.5.1.0", "4.5.3.11", "Keine Version angegeben"})
        EXPECT_NO_THROW(readExchangePayload(payloadOf(kDistrict, ok), QStringLiteral("a.SKR"))) << ok;
    // The version line may be missing altogether; the record then follows the description
    // directly.
    EXPECT_NO_THROW(readExchangePayload("Beschreibung\t\r\n" + kDistrict, QStringLiteral("a.SKR")));
    for (const char* old : {"4.5.0.9", "4.10.0.0"}) {
        try {
            readExchangePayload(payloadOf(kDistrict, old), QStringLiteral("a.SKR"));
            ADD_FAILURE() << old;
        } catch (const ExchangeFileError& e) {
            EXPECT_EQ(e.title(), QStringLiteral("Falsche Dateiversion"));
            EXPECT_EQ(e.text(), QStringLiteral("Die Exportdatei wurde mit einer älteren Programmversion erstellt (") + QString::fromLatin1(old)
                                    + QStringLiteral(").\n\nDie Datei kann nicht importiert werden!"));
        }
    }
}

TEST_F(ExchangeReadTest, RefusedFilesNameLineAndFaultAndChangeNothing)
{
    // The member carries a full Windows path with folders of another machine. It serves as the
    // sound sample from which several refused files are made, and it is read itself at the end.
    const Member good{"c:\\vnx\\austausch\\spieler.epx", payloadOf(player())};
    const QByteArray whole = archiveOf({good});
    // One character above the 30 allowed for the name.
    const QByteArray overlong = QByteArray(31, 'M');
    struct Case {
        const char* name;
        QByteArray archive;
        const char* text;
    } cases[] = {
        {"a.SSL", "kein Archiv", ""},
        {"b.SSL", whole.left(whole.size() - 9), ""},
        {"c.SSL", archiveOf({good, good}), "mehr als eine Datei"},
        {"d.SSL", archiveOf({{"c:\\a\\..\\..\\x.epx", good.bytes}}), ""},
        {"e.SSL", archiveOf({{"c:/a/", good.bytes}}), ""},
        {"f.SSL", archiveOf({{"spieler.db", good.bytes}}), "keine Exportdatei (*.EPX)"},
        {"g.SSL", archiveOf({{"d:", good.bytes}}), ""},
        {"h.SSL", archiveOf({{"x.EPX", QByteArray(kBound + 1, 'a')}}), "größer als"},
        {"i.SSL", archiveOf({{"x.EPX", payloadOf("XY\t1\t\r\n")}}), "Zeile 3: Die Satzart \"XY\""},
        {"j.SSL", archiveOf({{"x.EPX", payloadOf("K\t1\tNord\t\r\n")}}), "Zeile 3: Der Satz K hat 2 Felder"},
        {"k.SSL", archiveOf({{"x.EPX", payloadOf(player("01.02.1990", overlong))}}), "(Name): Der Text ist 31 Zeichen lang, erlaubt sind 30"},
        {"l.SSL", archiveOf({{"x.EPX", payloadOf(player("01.02.1990", "Me\x01ier"))}}), "0x01"},
        {"m.SSL", archiveOf({{"x.EPX", payloadOf(player("01.02.1990", QByteArray("Me\0ier", 6)))}}), "0x00"},
        {"n.SSL", archiveOf({{"x.EPX", payloadOf(kDistrict + player("31.02.1990"))}}), "Zeile 4: Feld 5 des Satzes S (GebDat): Das Datum \"31.02.1990\" ist kein gültiges Datum."},
        {"o.SSL", archiveOf({{"x.EPX", payloadOf(player().replace("\t1\tSV", "\tja\tSV"))}}), "(PassOK): \"ja\" ist weder"},
        {"p.SSL", archiveOf({{"x.EPX", payloadOf(player() + "\r\n" + kDistrict)}}), "Zeile 4: Die Zeile ist leer."},
        {"q.SSP", archiveOf({{"x.EPX", payloadOf(splan())}}), "Der Plansatz (PID) fehlt."},
        {"r.SSP", archiveOf({{"x.EPX", payloadOf(pid(0) + pid(0))}}), "mehr als einen Plansatz"},
        {"s.SSP", archiveOf({{"x.EPX", payloadOf(pid(2) + splan())}}), "Zeile 3: Der Plansatz nennt 2 Spiele, die Datei enthält 1."},
        {"t.RTP", archiveOf({{"x.EPX", payloadOf(kDateRowLine)}}), "Der Kopfsatz (INI)"},
    };
    for (const Case& c : cases) {
        const QString text = refusal(QString::fromLatin1(c.name), c.archive);
        // Every refusal has the same frame: the first sentence with the file name as it was given,
        // then the fault, then the assurance that nothing was imported.
        EXPECT_TRUE(text.startsWith(QStringLiteral("Die Datei %1 ist beschädigt oder keine Exportdatei dieses Programms.\n\n").arg(QString::fromLatin1(c.name))))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("\n\nEs wurde nichts importiert."))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.text))) << c.name << ": " << text.toStdString();
    }
    // A file of the right shape is read, the member's letter case and place notwithstanding.
    EXPECT_EQ(readExchangeFile(put(QStringLiteral("z.ssl"), whole)).records.size(), 1u);
    // The member is read without being unpacked: no file of its name appears in the export folder.
    EXPECT_FALSE(QFileInfo::exists(dir() + QStringLiteral("spieler.epx")));
}

// Only the plan for the clubs' registration program (.MSP) carries short records; in any other
// kind a record shorter than its form refuses the whole file, its line named.
TEST_F(ExchangeReadTest, ShortRecordsOnlyInTheRegistrationPlan)
{
    // Three cells with the tag, so 2 fields where a full V record needs at least 35.
    const QByteArray shortClub = "V\t100\tSV Alpha\t\r\n";
    // Five cells with the tag, so 4 fields in the error text.
    const QByteArray shortReferee = "SR\t77\tHerr\tPfeiff\tPeter\t\r\n";
    struct Case {
        const char* name;
        QByteArray records;
        const char* text;
    } cases[] = {
        {"a.SVR", kDistrict + shortClub, "Zeile 4: Der Satz V hat 2 Felder, erwartet sind mindestens 35."},
        {"a.SSP", pid(0) + shortClub, "Zeile 4: Der Satz V hat 2 Felder, erwartet sind mindestens 35."},
        {"a.SSR", shortReferee, "Zeile 3: Der Satz SR hat 4 Felder, erwartet sind mindestens 35."},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(refusal(QString::fromLatin1(c.name), archiveOf({{"x.EPX", payloadOf(c.records)}})).contains(QString::fromUtf8(c.text)))
            << c.name;
    // Both short records are accepted here and keep just the cells they came with; they are not
    // padded to the full form, so code that reads them cannot count on the later fields.
    const ExchangeContent msp = readExchangePayload(payloadOf(pid(0) + shortClub + shortReferee), QStringLiteral("a.MSP"));
    // Stops the test if the record is missing, since the next line dereferences the pointer.
    ASSERT_NE(msp.first(QStringLiteral("V")), nullptr);
    EXPECT_EQ(msp.first(QStringLiteral("V"))->cells, (QStringList{"V", "100", "SV Alpha"}));
    EXPECT_EQ(msp.first(QStringLiteral("SR"))->cells.size(), 5);
}

// Random and mutated files: read or refused, never a crash, nothing left behind. VNX_FUZZ_CASES
// runs a longer session.
TEST_F(ExchangeReadTest, FuzzedFilesAreReadOrRefused)
{
    const int cases = qEnvironmentVariableIsSet("VNX_FUZZ_CASES") ? qEnvironmentVariableIntValue("VNX_FUZZ_CASES") : 400;
    // A fixed seed, so a failing case comes up again at the same place.
    QRandomGenerator rng(72);
    const std::vector<std::pair<const char*, QByteArray>> samples = {
        {"a.SSL", payloadOf(kDistrict + player() + player("0", "Schulz"))},
        {"a.SSP", payloadOf(pid(2) + kDistrict + splan() + splan())},
        {"a.RTP", payloadOf(kIniLine + kDateRowLine)},
    };
    // Taken before the first file is written. Each round removes its own file, so any difference
    // after the loop was left behind by the reader.
    const auto before = test::folderContents(Global().ProgramDir);
    int read = 0;
    for (int i = 0; i < cases; ++i) {
        const auto& [name, sample] = samples[size_t(rng.bounded(int(samples.size())))];
        QByteArray archive;
        // Every fifth file is pure noise of up to 299 bytes, 80 of the default 400. The others are
        // well-formed archives around a damaged payload, which get past the archive layer and
        // reach the checks of lines and fields.
        if (i % 5 == 0) {
            archive.resize(rng.bounded(300));
            for (char& c : archive)
                c = char(rng.bounded(256));
        } else {
            QByteArray payload = sample;
            QByteArray member = "x.EPX";
            // One to three changes on top of each other. The loop stops once the payload is empty,
            // because the position below needs a range of at least one.
            for (int m = 0, n = 1 + rng.bounded(3); m < n && !payload.isEmpty(); ++m) {
                const int pos = rng.bounded(int(payload.size()));
                // Split anew for each change, as the one before may have altered the payload and
                // its number of lines.
                QList<QByteArray> lines = payload.split('\n');
                const int l = rng.bounded(int(lines.size()));
                // Changes a byte, cuts the end off, doubles, drops or swaps lines, inserts a long
                // run of letters, or inserts a single separator or special character. One choice
                // leaves the payload alone and gives the member a path that climbs out of its
                // folder; repeated, it climbs further.
                switch (rng.bounded(8)) {
                case 0: payload[pos] = char(rng.bounded(256)); break;
                case 1: payload.truncate(pos); break;
                case 2: lines.insert(l, lines[l]); payload = lines.join('\n'); break;
                case 3: lines.removeAt(l); payload = lines.join('\n'); break;
                case 4: lines.swapItemsAt(l, rng.bounded(int(lines.size()))); payload = lines.join('\n'); break;
                case 5: payload.insert(pos, QByteArray(40 + rng.bounded(200), 'W')); break;
                case 6: member = QByteArray("../../") + member; break;
                default: payload.insert(pos, "\t\r\n~#"[rng.bounded(5)]); break;
                }
            }
            archive = archiveOf({{member, payload}});
            // About one in six archives also gets a byte changed in its own structure, after the
            // payload has been packed.
            if (rng.bounded(6) == 0)
                archive[rng.bounded(int(archive.size()))] = char(rng.bounded(256));
        }
        writeFile(dir() + QString::fromLatin1(name), archive);
        // Only ExchangeFileError counts as a refusal; any other exception leaves the test and
        // fails it.
        try {
            const ExchangeContent c = readExchangeFile(dir() + QString::fromLatin1(name), kBound);
            // Each record of an accepted file must have a definition for that kind of file, so an
            // unknown tag may not slip through.
            for (const ExchangeRecord& r : c.records)
                EXPECT_NE(exchangeRecordDef(c.kind, r.tag), nullptr);
            ++read;
        } catch (const ExchangeFileError& e) {
            EXPECT_FALSE(e.text().isEmpty());
        }
        QFile::remove(dir() + QString::fromLatin1(name));
    }
    EXPECT_EQ(test::folderContents(Global().ProgramDir), before);
    // At least one file must have been read, otherwise a reader that refused everything would pass
    // as well.
    EXPECT_GT(read, 0);
}

} // namespace
