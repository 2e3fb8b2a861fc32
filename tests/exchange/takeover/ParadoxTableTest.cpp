/*
 * Checks the Paradox reader against files produced by the test writer. The first tests write good
 * tables and compare values, code page and row order after load(). The later ones take the bytes
 * of a good table, alter them and load the result, expecting either rows with an empty message or
 * the damage message with no rows. The helpers at the top move raw bytes between disk and memory
 * and write the club table that is used for the damage.
 */
#include "common/ParadoxWriter.h"
#include "exchange/takeover/ParadoxTable.h"

#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vnx;
using namespace vnx::takeover;
using vnx::test::PxColumn;
using vnx::test::writeParadoxTable;

namespace {

// Gives an empty array both for an empty file and for one that cannot be opened, so a caller that
// needs content has to check the size.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The assertion leaves only this helper when it fails; the calling test is marked as failed but
// runs on.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Rows are plain value lists, so their values must stand in exactly this order. The stored sizes
// are 4, 20, 2, 4, 8, 1 and 4 bytes, which makes a record of 43 bytes.
const QList<PxColumn> kAllTypes = {
    {"Nr", '+'}, {"Name", 'A', 20}, {"Anzahl", 'S'}, {"Gross", 'I'}, {"Betrag", '$'}, {"Aktiv", 'L'}, {"Datum", 'D'},
};

// A table with a couple of hundred rows, so it spans several blocks.
QString writeClubs(const QString& dir, int rows = 300)
{
    QList<QVariantList> data;
    // Each value derives from the row number. Row 8 holds 8, "Verein 8 Müß", 1, 8000, 2.0, true
    // and 9 January 2001.
    for (int i = 1; i <= rows; ++i)
        data.append({i, QStringLiteral("Verein %1 Müß").arg(i), i % 7, i * 1000, i * 0.25, i % 2 == 0, QDate(2001, 1, 1).addDays(i)});
    const QString path = dir + "/Vereine.DB";
    // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
    // function that returns a QString.
    EXPECT_TRUE(writeParadoxTable(path, kAllTypes, data));
    return path;
}

} // namespace

TEST(ParadoxTable, ReadsEveryTypeAndEmptyValuesAsNull)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/Test.DB";
    ASSERT_TRUE(writeParadoxTable(path, kAllTypes,
                                  {{7, "Grün-Weiß", -12, 123456, 12.5, true, QDate(2000, 1, 1)},
                                   {8, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
                                   {9, "", 0, 0, 0.0, false, QVariant()}}));
    // The day number of 1.1.2000 counted from 1.1.0001 (730120), as Paradox stores a long:
    // big-endian with the sign bit set.
    EXPECT_TRUE(readAll(path).contains(QByteArray::fromHex("800B2408")));

    ParadoxTable t;
    ASSERT_TRUE(t.load(path)) << t.message().toStdString();
    ASSERT_EQ(t.rowCount(), 3);
    // "nr" and "NAME" are spelled differently from the columns on purpose: field names are found
    // without regard to letter case.
    EXPECT_EQ(t.value(0, "nr").toInt(), 7);
    EXPECT_EQ(t.value(0, "NAME").toString(), "Grün-Weiß");
    EXPECT_EQ(t.value(0, "Anzahl").toInt(), -12);
    EXPECT_EQ(t.value(0, "Gross").toInt(), 123456);
    EXPECT_DOUBLE_EQ(t.value(0, "Betrag").toDouble(), 12.5);
    EXPECT_EQ(t.value(0, "Aktiv"), QVariant(true));
    EXPECT_EQ(t.value(0, "Datum").toDate(), QDate(2000, 1, 1));
    // The second row was written with nothing but its number, so each remaining type must come
    // back as an invalid QVariant. The third row is the counterpart: 0 and false are real values
    // and must not turn into NULL.
    for (const char* f : {"Name", "Anzahl", "Gross", "Betrag", "Aktiv", "Datum"})
        EXPECT_FALSE(t.value(1, f).isValid()) << f;
    EXPECT_FALSE(t.value(2, "Name").isValid()); // an empty text is NULL
    EXPECT_EQ(t.value(2, "Aktiv"), QVariant(false));
    EXPECT_EQ(t.value(2, "Anzahl").toInt(), 0);
    // An unknown field reads like a NULL one, so only hasField() can tell the two apart.
    EXPECT_FALSE(t.value(0, "Fehlt").isValid());
    EXPECT_FALSE(t.hasField("Fehlt"));
}

TEST(ParadoxTable, DecodesTheHeadersCodePage)
{
    QTemporaryDir dir;
    for (int cp : {1252, 850, 437}) {
        const QString path = dir.path() + QStringLiteral("/T%1.DB").arg(cp);
        ASSERT_TRUE(writeParadoxTable(path, {{"Name", 'A', 30}}, {{"Jürgen Müßig ÄÖÜ"}}, cp));
        ParadoxTable t;
        ASSERT_TRUE(t.load(path)) << cp;
        // The text alone would not prove the code page, because 850 and 437 encode all the umlauts
        // of this name, and the ß, with the same bytes.
        EXPECT_EQ(t.codePage(), cp);
        EXPECT_EQ(t.value(0, "Name").toString(), "Jürgen Müßig ÄÖÜ") << cp;
    }
    // In code page 850 "ü" is 0x81 and "ß" 0xE1.
    EXPECT_TRUE(readAll(dir.path() + "/T850.DB").contains(QByteArray("J\x81rgen M\x81\xE1ig")));
}

TEST(ParadoxTable, ReadsEveryBlockInChainOrder)
{
    QTemporaryDir dir;
    ParadoxTable t;
    ASSERT_TRUE(t.load(writeClubs(dir.path(), 3000)));
    ASSERT_EQ(t.rowCount(), 3000);
    // Samples the first, a middle and the last row. Rows count from 0 and Nr from 1, hence r + 1;
    // position() equals the row here because the table was written in this order with no gaps.
    for (int r : {0, 1499, 2999}) {
        EXPECT_EQ(t.value(r, "Nr").toInt(), r + 1);
        EXPECT_EQ(t.position(r), r);
    }
}

TEST(ParadoxTable, DamagedTablesGiveTheMessageAndNoRows)
{
    QTemporaryDir dir;
    const QByteArray good = readAll(writeClubs(dir.path()));
    // Makes sure that the good table was written and read, and that it is long enough for the cuts
    // at 0x60 and 0x800 below to remove something.
    ASSERT_GT(good.size(), 0x1000);
    // Returns a copy of the good table with one 16-bit header value replaced, low byte first. For
    // example 500 is 0x01F4 and is stored as F4 01.
    auto patch16 = [&](int at, int v) {
        QByteArray b = good;
        b[at] = char(v & 0xFF);
        b[at + 1] = char(v >> 8);
        return b;
    };
    QByteArray unknownType = good;
    unknownType[0x78] = char(0x0C); // a memo field
    // Each case spoils one property and keeps the rest of the good table where it can. The record
    // size of 40, for instance, contradicts the 43 bytes that the field types add up to.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"zero length", QByteArray()},
        {"truncated", good.left(good.size() / 2)},
        {"header only", good.left(0x800)},
        {"cut inside the newer header", good.left(0x60)},
        {"wrong record size", patch16(0x00, 40)},
        {"more blocks than the file holds", patch16(0x0C, 500)},
        {"first block outside", patch16(0x0E, 400)},
        {"a text file", QByteArray("Nummer;Name\r\n1;FC Beispiel\r\n").repeated(50)},
        {"unknown field type", unknownType},
    };
    // The cases share one file name because the expected message contains it.
    const QString path = dir.path() + "/Vereine.DB";
    for (const auto& c : cases) {
        writeAll(path, c.bytes);
        ParadoxTable t;
        EXPECT_FALSE(t.load(path)) << c.what;
        EXPECT_EQ(t.message(), "Die Tabelle Vereine.DB der Quelle ist beschädigt oder hat ein unbekanntes Format.") << c.what;
        EXPECT_EQ(t.rowCount(), 0) << c.what;
        EXPECT_TRUE(t.fields().isEmpty()) << c.what;
    }
    // A file that does not exist is reported with the same text as a damaged one.
    ParadoxTable missing;
    EXPECT_FALSE(missing.load(dir.path() + "/Fehlt.DB"));
    EXPECT_EQ(missing.message(), ParadoxTable::damagedMessage("Fehlt.DB"));
}

// Written tables mutated in header bytes, field descriptors, block pointers and length, and
// random files: the reader gives rows or its message, never a crash. VNX_FUZZ_RUNS runs longer.
TEST(ParadoxTable, FuzzedFilesGiveRowsOrTheMessage)
{
    QTemporaryDir dir;
    const QByteArray good = readAll(writeClubs(dir.path(), 120));
    // The header length is stored low byte first at offset 2, so the bytes 00 08 mean 0x0800, or
    // 2048.
    const int headerSize = uchar(good[2]) | uchar(good[3]) << 8;
    // An unset variable, or one that is not a number, gives 0 and leads to the default of 400
    // runs.
    const int runs = qEnvironmentVariableIntValue("VNX_FUZZ_RUNS") > 0 ? qEnvironmentVariableIntValue("VNX_FUZZ_RUNS") : 400;
    // The fixed seed gives the same sequence of random numbers each time, so a failing run can be
    // repeated.
    QRandomGenerator rng(4711);
    const QString path = dir.path() + "/Spieler.DB";
    int loaded = 0;
    for (int i = 0; i < runs; ++i) {
        QByteArray b = good;
        // The kinds of damage take turns, so 400 runs give each of them 66 or 67 files.
        switch (i % 6) {
        case 0: // header bytes
            for (int n = rng.bounded(1, 6); n > 0; --n)
                b[rng.bounded(0x80)] = char(rng.bounded(256));
            break;
        case 1: // field descriptors, names and the rest of the header
            for (int n = rng.bounded(1, 6); n > 0; --n)
                b[rng.bounded(0x78, headerSize)] = char(rng.bounded(256));
            break;
        case 2: { // block pointers and sizes
            // Byte 5 holds the block size in units of 1024 bytes. One of the six bytes at the
            // start of a randomly chosen block is then changed, which is where the links to the
            // neighbouring blocks and the data size are kept.
            const int blockSize = uchar(good[5]) * 1024;
            const int block = rng.bounded((good.size() - headerSize) / blockSize);
            b[headerSize + block * blockSize + rng.bounded(6)] = char(rng.bounded(256));
            break;
        }
        case 3: // length
            // The new length lies between 0 and 4095 bytes more than the good file, so the table
            // may be cut short or get a tail.
            b.resize(rng.bounded(good.size() + 4096));
            break;
        case 4: // anywhere
            for (int n = rng.bounded(1, 40); n > 0; --n)
                b[rng.bounded(b.size())] = char(rng.bounded(256));
            break;
        default: { // random bytes
            b.resize(rng.bounded(4096));
            for (char& c : b)
                c = char(rng.bounded(256));
            break;
        }
        }
        writeAll(path, b);
        ParadoxTable t;
        // Either result is accepted, but it has to be consistent: success leaves no message, and
        // failure leaves the message and no rows.
        if (t.load(path)) {
            ++loaded;
            EXPECT_TRUE(t.message().isEmpty());
        } else {
            EXPECT_EQ(t.message(), ParadoxTable::damagedMessage("Spieler.DB"));
            EXPECT_EQ(t.rowCount(), 0);
        }
    }
    // Without this check a reader that rejected every file would pass the test.
    EXPECT_GT(loaded, 0); // mutations of record bytes still read
}
