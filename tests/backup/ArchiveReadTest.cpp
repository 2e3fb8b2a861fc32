// Archives written by hand from the format, read by the component.
#include "ArchiveBytes.h"

#include "platform/Dialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vnx::backup;
using vnx::test::Bytes;
using vnx::test::folderContents;
using vnx::test::hiddenLeftovers;
using vnx::test::readFile;

namespace {

// Packs a DOS timestamp: the year since 1980 from bit 25, then month, day, hour, minute, and the
// seconds halved. An odd second is therefore lost.
constexpr qint32 dos(int y, int mo, int d, int h, int mi, int s)
{
    return qint32((quint32(y - 1980) << 25) | (quint32(mo) << 21) | (quint32(d) << 16) | (quint32(h) << 11) | (quint32(mi) << 5)
                  | quint32(s / 2));
}
// Year 28, month 3, day 1, 12:30 and 10 / 2 = 5 give 0x386163C5. The even second lets a restored
// file time be compared exactly.
constexpr qint32 kDate = dos(2008, 3, 1, 12, 30, 10);

struct Restored {
    bool ok = false;
    int filesDone = 0;
    QMap<QString, QByteArray> files;
};

// Reads the target back whether or not the restore succeeded, so files holds whatever is in the
// folder, including anything that was there before the call.
Restored restoreBytes(const QByteArray& archive, const QString& target, TBackupFile& bf)
{
    QBuffer in;
    in.setData(archive);
    in.open(QIODevice::ReadOnly);
    Restored r;
    r.ok = bf.Restore(in, target);
    r.filesDone = bf.FilesDone;
    r.files = folderContents(target);
    return r;
}

// Each test gets a fresh folder, dialog script and component; box stands in for the message boxes
// and records those shown.
class ArchiveReadTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    vnx::ScopedScriptedDialogs box;
    TBackupFile bf;
};

TEST_F(ArchiveReadTest, EmptyArchivesWithAndWithoutFileList)
{
    // The last zero stands where the next name length would be and ends the archive.
    const QByteArray plain = Bytes().header("Titel", 0, 0).i32(0).b;
    QString title;
    QBuffer in;
    in.setData(plain);
    in.open(QIODevice::ReadOnly);
    // Filled beforehand, so that a list left alone can be told from one that was cleared.
    QStringList ids{"vorher"};
    EXPECT_TRUE(bf.ReadArchiveInfo(in, &ids, title));
    EXPECT_EQ(title, "Titel");
    EXPECT_EQ(ids, QStringList{"vorher"}); // no list in the archive: the caller's list stays
    Restored r = restoreBytes(plain, dir.path(), bf);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.filesDone, 0);
    EXPECT_TRUE(r.files.isEmpty());

    // Here the first zero ends the blocks of the list entry and the second ends the archive. The
    // list exists but is empty, so this time the caller's list is emptied.
    const QByteArray withList = Bytes().header("", 0, 0).text("FILE:LIST").i32(kDate).ec2().i32(0).i32(0).b;
    QBuffer in2;
    in2.setData(withList);
    in2.open(QIODevice::ReadOnly);
    EXPECT_TRUE(bf.ReadArchiveInfo(in2, &ids, title));
    EXPECT_TRUE(ids.isEmpty());
    r = restoreBytes(withList, dir.path(), bf);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.files.isEmpty()); // the list is never restored
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(ArchiveReadTest, FilesOfEveryBlockKindWithDatesAndFileList)
{
    // 16384 hex digits and 3616 times 'x' make 20000 bytes, which the archive below splits at
    // 16384 into one compressed and one stored block.
    const QByteArray big = vnx::test::randomBytes(16384, 7).toHex().left(16384) + QByteArray(3616, 'x');
    // One line per file: path, tab, packed date, '=' and size. The byte DF is the single-byte form
    // of ß, so the names must be converted on reading.
    const QByteArray list = "c:\\daten\\leer.txt\t" + QByteArray::number(kDate) + "=0\r\nc:\\daten\\gro\xdf.txt\t"
                          + QByteArray::number(kDate) + "=20000\r\n";
    // The total in the header includes the bytes of the list, but the count of 2 leaves the list
    // entry out.
    const QByteArray archive = Bytes()
                                   .header("c:\\vnx\\sicherung\\Komplett.VNX", 20000 + list.size(), 2)
                                   .text("FILE:LIST").i32(kDate).ec2().compressed(list).i32(0)
                                   .text("c:\\daten\\leer.txt").i32(kDate).ec2().i32(0)
                                   .i32(-7) // a negative name length is passed over
                                   .text("c:\\daten\\gro\xdf.txt").i32(kDate).ec2().compressed(big.left(16384)).stored(big.mid(16384)).i32(0)
                                   .i32(-1)
                                   .i32(0)
                                   .b;
    QBuffer in;
    in.setData(archive);
    in.open(QIODevice::ReadOnly);
    QString title;
    QStringList ids;
    ASSERT_TRUE(bf.ReadArchiveInfo(in, &ids, title));
    EXPECT_EQ(title, "c:\\vnx\\sicherung\\Komplett.VNX");
    EXPECT_EQ(bf.FileCount, 2);
    EXPECT_EQ(bf.TotalBytes, 20000 + list.size());
    EXPECT_EQ(ids, (QStringList{"c:\\daten\\leer.txt\t" + QString::number(kDate) + "=0",
                                QString::fromUtf8("c:\\daten\\groß.txt\t") + QString::number(kDate) + "=20000"}));

    const Restored r = restoreBytes(archive, dir.path(), bf);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.filesDone, 2);
    // Only the last part of each stored path is used below the target. The keys come sorted from
    // the map, not in archive order.
    EXPECT_EQ(r.files.keys(), (QStringList{QString::fromUtf8("groß.txt"), "leer.txt"}));
    EXPECT_EQ(r.files["leer.txt"], QByteArray());
    EXPECT_EQ(r.files[QString::fromUtf8("groß.txt")], big);
    EXPECT_EQ(QFileInfo(dir.filePath("leer.txt")).lastModified(), QDateTime(QDate(2008, 3, 1), QTime(12, 30, 10)));
    EXPECT_TRUE(hiddenLeftovers(dir.path()).isEmpty());
}

TEST_F(ArchiveReadTest, VolumePairWithZeroBlockRunBeforeTheRecord)
{
    const QByteArray a(5000, 'a');
    const QByteArray b = vnx::test::randomBytes(9000, 3);
    // The zero after b.txt ends only its run of blocks on this volume. NEXT:DISK002 takes the
    // place of a further name and sends the reader to the second volume for the contents of b.txt.
    const QByteArray first = Bytes()
                                 .header("t", 14000, 2)
                                 .text("c:\\x\\a.txt").i32(kDate).ec2().compressed(a).i32(0)
                                 .text("c:\\x\\b.txt").i32(kDate).ec2().i32(0)
                                 .text("NEXT:DISK002")
                                 .b;
    // Continues b.txt without repeating its name or date: 4000 stored bytes, then 5000 compressed
    // ones, the end of the file and the end of the archive.
    const QByteArray second = Bytes().ec2().stored(b.left(4000)).compressed(b.mid(4000)).i32(0).i32(0).b;
    const QString archive = dir.filePath("Stamm_01032008.VNX");
    vnx::test::writeFile(archive, first);
    // The next volume has the same base name and lies in the same folder, with its number as the
    // extension.
    vnx::test::writeFile(dir.filePath("Stamm_01032008.002"), second);
    // A separate target, as dir already holds the two volumes.
    QTemporaryDir target;
    int asked = 0;
    bf.OnNeedDisk = [&](int disk, bool& cont) {
        EXPECT_EQ(disk, 2);
        ++asked;
        cont = true;
    };
    ASSERT_TRUE(bf.Restore(archive, target.path()));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(readFile(target.filePath("a.txt")), a);
    EXPECT_EQ(readFile(target.filePath("b.txt")), b);

    // Without a handler the German prompt asks; Cancel stops the restore and changes nothing.
    bf.OnNeedDisk = nullptr;
    QTemporaryDir other;
    // The answer has to be scripted before Restore, which asks for the disk while it runs.
    box.answer(vnx::Answer::Cancel);
    EXPECT_FALSE(bf.Restore(archive, other.path()));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "Legen Sie den Datenträger 2 ein und klicken Sie auf OK.");
    // a.txt was already complete on the first volume, yet it must not appear either: a cancelled
    // restore leaves neither finished files nor hidden temporary ones.
    EXPECT_TRUE(folderContents(other.path()).isEmpty());
}

TEST_F(ArchiveReadTest, LegacyRunWithPlainAndLzrwChunks)
{
    // The leading byte marks the chunk as plain and is not part of the text: 9 bytes give 8
    // characters.
    QByteArray plain("\x80" "Klartext", 9);
    // literals "ab", a copy of 5 from 2 back (overlapping), a run of 20 'z'
    QByteArray packed("\x00\x30\x00" "ab" "\x00\x22" "\x00\x00\x04" "z", 11);
    // The run states its size up front, including both 4-byte length prefixes: 4 + 9 + 4 + 11 =
    // 28.
    const qint32 r = 4 + plain.size() + 4 + packed.size();
    const QByteArray archive = Bytes()
                                   .header("alt", 35, 1)
                                   .text("c:\\alt\\liste.txt").i32(kDate)
                                   .raw(QByteArray("ECS\0", 4)).i32(r).text(plain).text(packed)
                                   .i32(0)
                                   .b;
    const Restored res = restoreBytes(archive, dir.path(), bf);
    ASSERT_TRUE(res.ok);
    // The overlapping copy reads bytes it has just written, so "ab" plus 5 gives "abababa". With 8
    // plain characters and the run of 20 that makes the 35 bytes the header announces.
    EXPECT_EQ(res.files["liste.txt"], QByteArray("Klartext") + "abababa" + QByteArray(20, 'z'));
}

TEST_F(ArchiveReadTest, MissingArchiveGivesEmptyTitleAndNoMessage)
{
    // Preset, so that the check below proves the title is cleared on failure.
    QString title = "alt";
    EXPECT_FALSE(bf.ReadArchiveInfo(dir.filePath("fehlt.VNX"), nullptr, title));
    EXPECT_TRUE(title.isEmpty());
    EXPECT_FALSE(bf.Restore(dir.filePath("fehlt.VNX"), dir.path()));
    // A missing archive is reported by the return value alone; the error code stays 0.
    EXPECT_EQ(bf.ErrorCode, 0);
    EXPECT_TRUE(box.shown.empty());
}

} // namespace
