// The writer checked block by block against the format, and round trips.
#include "ArchiveBytes.h"

#include "platform/Dialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vnx::backup;
using vnx::test::folderContents;
using vnx::test::Reader;
using vnx::test::randomBytes;
using vnx::test::readFile;
using vnx::test::writeFile;

namespace {

// Unpacks one block. The buffer has the size of a full chunk, so a block that unpacks to more than
// that fails the Z_OK check instead of being cut off.
QByteArray inflateAll(const QByteArray& z)
{
    QByteArray out(kChunkSize, Qt::Uninitialized);
    // uncompress reads the room available from len and writes back the actual size, to which the
    // buffer is then shortened.
    uLongf len = kChunkSize;
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(z.constData()), uLong(z.size())), Z_OK);
    out.resize(qsizetype(len));
    return out;
}

// A new fixture per test keeps archives, messages and writer settings apart. Inside a test the
// settings on bf stay as last assigned.
class ArchiveWriteTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    vnx::ScopedScriptedDialogs box;
    TBackupFile bf;

    // Writes through the stream form of Backup, so the bytes can be examined without any volume
    // files. The second field of each item stays empty, which means the content comes from the
    // listed file itself.
    QByteArray backupToBuffer(const QStringList& files)
    {
        std::vector<BackupItem> items;
        for (const QString& f : files)
            items.push_back({f, {}});
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        EXPECT_TRUE(bf.Backup(items, out));
        return out.data();
    }
};

// One file to be written and the blocks expected from it. An empty kinds list stands for a file
// without blocks.
struct SizeCase {
    const char* name;
    qsizetype size;
    bool random;
    TCompressionLevel level;
    std::vector<int> kinds; // per block: 1 compressed, -1 stored
};

// Reads the archive field by field in the order it was written, so a field too many, too few or
// out of place upsets all that follow.
TEST_F(ArchiveWriteTest, BlocksFollowTheFormatForEverySize)
{
    // The sizes sit around the chunk limit of 16384: one byte more gives a second block, and
    // 100000 bytes give six full chunks plus 1696. Data that does not shrink grows by the stream's
    // own overhead, so a full chunk is stored raw, while the 7232 bytes left over from 40000 still
    // have room.
    const std::vector<SizeCase> cases = {
        {"leer", 0, false, clFastest, {}},
        {"eins", 1, false, clFastest, {1}},
        {"genau", 16384, false, clFastest, {1}},
        {"eins mehr", 16385, false, clFastest, {1, 1}},
        {"gross", 100000, false, clFastest, {1, 1, 1, 1, 1, 1, 1}},
        {"zufall", 40000, true, clFastest, {-1, -1, 1}}, // the short last chunk fits its stream
        {"ohne", 20000, false, clNone, {-1, 1}}, // a short last chunk still fits uncompressed into a stream
        {"maximal", 20000, false, clMax, {1, 1}},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray content = c.random ? randomBytes(c.size, 11) : QByteArray(c.size, 'q');
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".dat");
        writeFile(path, content);
        bf.CompressionLevel = c.level;
        bf.BackupTitle = QStringLiteral("Überschrift");
        Reader r{backupToBuffer({path})};

        // The title is written in code page 1252, where Ü is the single byte DC. The literal is
        // split because the following "be" would be read as further hex digits.
        EXPECT_EQ(r.take(r.i32()), QByteArray("\xdc" "berschrift"));
        EXPECT_EQ(r.i32(), c.size);
        EXPECT_EQ(r.i32(), 1);
        EXPECT_EQ(QString::fromLatin1(r.take(r.i32())), storedNameFor(path));
        EXPECT_EQ(r.i32(), dosDateTime(QFileInfo(path).lastModified()));
        EXPECT_EQ(r.take(4), QByteArray("EC2\0", 4));
        QByteArray joined;
        std::vector<int> kinds;
        // The sign of the length gives the kind of block and its absolute value the number of
        // bytes. Zero ends the entry.
        for (qint32 n = r.i32(); n != 0; n = r.i32()) {
            const QByteArray data = r.take(std::abs(n));
            kinds.push_back(n > 0 ? 1 : -1);
            const QByteArray chunk = n > 0 ? inflateAll(data) : data;
            // 78 01 is the zlib header that belongs to the fastest level.
            if (n > 0 && c.level == clFastest)
                EXPECT_EQ(data.left(2), QByteArray("\x78\x01"));
            // Each chunk is full except the last: 20000 bytes must come as 16384 and then 3616.
            EXPECT_EQ(chunk.size(), std::min<qsizetype>(kChunkSize, c.size - joined.size()));
            joined += chunk;
        }
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(joined, content);
        EXPECT_EQ(r.i32(), 0); // end mark
        // Nothing may follow the end mark.
        EXPECT_EQ(r.pos, r.b.size());
    }
}

// Compares the header with and without the file list, then reads the same archive back through
// ReadArchiveInfo and Restore.
TEST_F(ArchiveWriteTest, HeaderTotalsAndFileIdLines)
{
    writeFile(dir.filePath("a.txt"), "12345");
    writeFile(dir.filePath("B.TXT"), QByteArray(300, 'b'));
    const QStringList files{dir.filePath("a.txt"), dir.filePath("B.TXT")};

    Reader plain{backupToBuffer(files)};
    plain.take(plain.i32());
    EXPECT_EQ(plain.i32(), 305);
    EXPECT_EQ(plain.i32(), 2);

    bf.SaveFileID = true;
    const QByteArray withList = backupToBuffer(files);
    // Each line holds the stored name, a tab, the DOS date, an equals sign, the size and a line
    // end.
    const QString lines = storedNameFor(files[0]) + "\t" + QString::number(dosDateTime(QFileInfo(files[0]).lastModified())) + "=5\r\n"
                        + storedNameFor(files[1]) + "\t" + QString::number(dosDateTime(QFileInfo(files[1]).lastModified())) + "=300\r\n";
    Reader r{withList};
    r.take(r.i32());
    // The list adds its own length to the total of 305 bytes, but the number of files below stays
    // 2.
    EXPECT_EQ(r.i32(), 305 + lines.size());
    EXPECT_EQ(r.i32(), 2);
    EXPECT_EQ(r.take(r.i32()), QByteArray("FILE:LIST"));
    EXPECT_TRUE(storedNameFor(files[1]).endsWith("\\b.txt")); // lower case, backslashes
    EXPECT_TRUE(storedNameFor(files[1]).startsWith("c:\\"));

    QBuffer in;
    in.setData(withList);
    in.open(QIODevice::ReadOnly);
    QStringList ids;
    QString title;
    ASSERT_TRUE(bf.ReadArchiveInfo(in, &ids, title));
    // The lines come back without their line ends, so these are put on again before comparing.
    EXPECT_EQ(ids.join("\r\n") + "\r\n", lines);

    // A round trip restores both files and counts them without the list.
    QTemporaryDir target;
    QBuffer again;
    again.setData(withList);
    again.open(QIODevice::ReadOnly);
    ASSERT_TRUE(bf.Restore(again, target.path()));
    EXPECT_EQ(bf.FilesDone, 2);
    EXPECT_EQ(readFile(target.filePath("b.txt")), QByteArray(300, 'b'));
    // DOS times count in steps of two seconds: a file of 12:00:05 comes back as 12:00:04. Halving
    // both values makes them equal.
    EXPECT_EQ(QFileInfo(target.filePath("a.txt")).lastModified().toSecsSinceEpoch() / 2,
              QFileInfo(files[0]).lastModified().toSecsSinceEpoch() / 2);
}

// Random data is stored nearly at full size, so about 130000 bytes at 40000 per volume need four
// volumes. An empty file is included because it has no blocks that could carry it along.
TEST_F(ArchiveWriteTest, VolumesSplitAndJoinAgain)
{
    const QString src = dir.filePath("quelle");
    writeFile(src + "/eins.bin", randomBytes(100000, 1));
    writeFile(src + "/zwei.bin", randomBytes(30000, 2));
    writeFile(src + "/leer.bin", QByteArray());
    const QString archive = dir.filePath("ziel/Komplett_01032008.VNX");
    QDir().mkpath(dir.filePath("ziel"));
    bf.MaxSize = 40000;
    std::vector<int> asked;
    // The handler is told the number of the volume about to begin and decides whether to go on.
    // The first volume needs no question, so the numbers start at 2.
    bf.OnNeedDisk = [&](int disk, bool& cont) {
        asked.push_back(disk);
        cont = true;
    };
    bf.SaveFileID = true;
    ASSERT_TRUE(bf.Backup(QStringList{src + "/*.bin"}, archive));
    EXPECT_EQ(bf.FilesDone, 3);
    const QStringList volumes = QDir(dir.filePath("ziel")).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(volumes, (QStringList{"Komplett_01032008.002", "Komplett_01032008.003", "Komplett_01032008.004", "Komplett_01032008.VNX"}));
    EXPECT_EQ(asked, (std::vector<int>{2, 3, 4}));
    // Only the first three volumes have a successor, so only these must end with a link.
    for (int v = 0; v < 3; ++v) {
        const QString name = v == 0 ? archive : dir.filePath(QStringLiteral("ziel/Komplett_01032008.%1").arg(v + 1, 3, 10, QLatin1Char('0')));
        const QByteArray bytes = readFile(name);
        // The link is an ordinary name field: the length 12, then NEXT:DISK and three digits.
        // Volume index 0 must therefore end in 002. The limit below includes the link.
        EXPECT_TRUE(bytes.endsWith(QByteArray("\x0c\0\0\0NEXT:DISK00", 15) + char('2' + v))) << v;
        EXPECT_LE(bytes.size(), 40000);
    }
    // A continued volume has no title or totals of its own. It begins directly with the marker of
    // the file that was split.
    EXPECT_TRUE(readFile(dir.filePath("ziel/Komplett_01032008.002")).startsWith(QByteArray("EC2\0", 4)));

    QTemporaryDir target;
    asked.clear();
    ASSERT_TRUE(bf.Restore(archive, target.path()));
    EXPECT_EQ(folderContents(target.path()), folderContents(src));

    // rmNoOverwrite passes over an existing target, its continuation in the next volume too.
    writeFile(target.filePath("eins.bin"), "alt");
    bf.RestoreMode = rmNoOverwrite;
    ASSERT_TRUE(bf.Restore(archive, target.path()));
    EXPECT_EQ(readFile(target.filePath("eins.bin")), QByteArray("alt"));
}

// The limit is in bytes, and 1440 is too little to be accepted. The check comes before the archive
// file is created, so not even an empty one may appear.
TEST_F(ArchiveWriteTest, TooSmallVolumeSizeIsRefusedBeforeWriting)
{
    writeFile(dir.filePath("a.txt"), "x");
    bf.MaxSize = 1440;
    EXPECT_FALSE(bf.Backup(QStringList{dir.filePath("a.txt")}, dir.filePath("A.VNX")));
    EXPECT_EQ(bf.ErrorCode, 4);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("A.VNX")));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, TBackupFile::errorText(4));
}

TEST_F(ArchiveWriteTest, MasksSearchSubfoldersOnlyWithTheTrailingToken)
{
    const QString s = dir.filePath("srv");
    writeFile(s + "/a.db", "a");
    writeFile(s + "/b.txt", "b");
    writeFile(s + "/x.db/c.db", "c");     // a folder matching the mask is searched
    writeFile(s + "/other/d.db", "d");    // one that does not match is not
    writeFile(s + "/A.VNX", "old");       // the archive itself is never stored
    // Backs up the given masks and reads the file list back, so the result shows what was really
    // stored. The last two path parts are enough to tell the subfolders apart.
    auto names = [&](const QStringList& list) {
        bf.SaveFileID = true;
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        std::vector<BackupItem> items;
        for (const QString& m : list)
            items.push_back({m, {}});
        EXPECT_TRUE(bf.Backup(items, out));
        QBuffer in;
        in.setData(out.data());
        in.open(QIODevice::ReadOnly);
        QStringList ids;
        QString title;
        bf.ReadArchiveInfo(in, &ids, title);
        QStringList result;
        for (const QString& l : ids)
            result << l.section('\t', 0, 0).section('\\', -2);
        return result;
    };
    // Without the token a mask stays in its own folder.
    EXPECT_EQ(names({s + "/*.db"}), (QStringList{"srv\\a.db"}));
    EXPECT_EQ(names({s + "/*.db /s"}), (QStringList{"srv\\a.db", "x.db\\c.db"}));
    // The mask matches regardless of case, and a.db, found by the mask and listed again by name,
    // is stored once.
    EXPECT_EQ(names({s + "/*.DB", s + "/a.db", s + "/b.txt"}), (QStringList{"srv\\a.db", "srv\\b.txt"}));

    bf.SaveFileID = false;
    ASSERT_TRUE(bf.Backup(QStringList{s + "/*"}, s + "/A.VNX"));
    EXPECT_EQ(bf.FileCount, 2); // a.db, b.txt; not the archive
}

// The second backup uses different content of the same size, so any write to the existing archive
// would change its bytes.
TEST_F(ArchiveWriteTest, FailedBackupKeepsTheOlderArchive)
{
    writeFile(dir.filePath("a.txt"), QByteArray(50000, 'a'));
    const QString archive = dir.filePath("Stamm.VNX");
    ASSERT_TRUE(bf.Backup(QStringList{dir.filePath("a.txt")}, archive));
    const QByteArray first = readFile(archive);

    writeFile(dir.filePath("a.txt"), QByteArray(50000, 'b'));
    // Lets calls without a file name pass and stops at the first one that names a file, so the
    // backup is already under way when it ends.
    bf.OnProgress = [](const QString& name, int, bool& cont) { cont = name.isEmpty(); };
    EXPECT_FALSE(bf.Backup(QStringList{dir.filePath("a.txt")}, archive));
    EXPECT_EQ(readFile(archive), first);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), (QStringList{"Stamm.VNX", "a.txt"}));
    EXPECT_TRUE(box.shown.empty()); // stopped by the handler: no message

    // A listed file that cannot be read stops before anything is written.
    bf.OnProgress = nullptr;
    writeFile(dir.filePath("geheim.txt"), "x");
    QFile::setPermissions(dir.filePath("geheim.txt"), QFileDevice::Permissions{});
    // Some accounts, such as root, can read the file even without permissions. The check runs only
    // where opening it really fails.
    if (!QFile(dir.filePath("geheim.txt")).open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(bf.Backup(QStringList{dir.filePath("geheim.txt")}, archive));
        EXPECT_EQ(bf.ErrorCode, 1);
        EXPECT_EQ(readFile(archive), first);
    }
}

TEST_F(ArchiveWriteTest, ContentFileKeepsTheListedNameAndDate)
{
    writeFile(dir.filePath("live.sqlite"), "live bytes");
    writeFile(dir.filePath("copy.sqlite"), "consistent copy");
    bf.SaveFileID = true;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // The first path gives the stored name and date, the second the bytes. A database in use can
    // thus be saved from a separate copy.
    ASSERT_TRUE(bf.Backup(std::vector<BackupItem>{{dir.filePath("live.sqlite"), dir.filePath("copy.sqlite")}}, out));
    QBuffer in;
    in.setData(out.data());
    in.open(QIODevice::ReadOnly);
    QStringList ids;
    QString title;
    ASSERT_TRUE(bf.ReadArchiveInfo(in, &ids, title));
    ASSERT_EQ(ids.size(), 1);
    // The size 15 is that of "consistent copy"; the live file has 10 bytes.
    EXPECT_EQ(ids[0], storedNameFor(dir.filePath("live.sqlite")) + "\t"
                          + QString::number(dosDateTime(QFileInfo(dir.filePath("live.sqlite")).lastModified())) + "=15");
    QTemporaryDir target;
    QBuffer again;
    again.setData(out.data());
    again.open(QIODevice::ReadOnly);
    ASSERT_TRUE(bf.Restore(again, target.path()));
    EXPECT_EQ(readFile(target.filePath("live.sqlite")), QByteArray("consistent copy"));
}

// Checks the conversions on their own, since the tests above use the same functions to work out
// their expected values.
TEST(ArchiveNames, StoredNamesAndDates)
{
    EXPECT_EQ(storedNameFor("/home/Ärger/Spielplan/Spielplan.sqlite"), QString::fromUtf8("c:\\home\\ärger\\spielplan\\spielplan.sqlite"));
    // ß and € have one byte each in code page 1252, while ł has none and becomes a question mark.
    EXPECT_EQ(toCp1252(QString::fromUtf8("Straße €ł")), QByteArray("Stra\xdf" "e \x80?"));
    EXPECT_EQ(fromCp1252("\x80\xe4"), QString::fromUtf8("€ä"));
    // DOS dates begin in 1980, so an earlier date is raised to 01.01.1980: month 1 at bit 21 and
    // day 1 at bit 16 give 0x00210000.
    EXPECT_EQ(dosDateTime(QDateTime(QDate(1970, 1, 1), QTime(0, 0))), qint32(0x00210000));
    const QDateTime t(QDate(2026, 12, 14), QTime(23, 59, 59));
    // Seconds are stored halved: 59 becomes 29 and returns as 58.
    EXPECT_EQ(fromDosDateTime(dosDateTime(t)), QDateTime(QDate(2026, 12, 14), QTime(23, 59, 58)));
    // Zero means month 0 and day 0, which is no date.
    EXPECT_FALSE(fromDosDateTime(0).isValid());
}

} // namespace
