// Restore: modes, target paths, the caller's hooks, damaged archives and a fuzz run.
#include "ArchiveBytes.h"

#include "platform/Dialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <random>

using namespace vnx::backup;
using vnx::test::Bytes;
using vnx::test::folderContents;
using vnx::test::hiddenLeftovers;
using vnx::test::randomBytes;
using vnx::test::readFile;
using vnx::test::writeFile;

namespace {

// The high word is a DOS date: years since 1980 from bit 25, month from bit 21, day from bit 16,
// so 30 gives 2010. The low word stays zero, which is midnight.
constexpr qint32 kOld = qint32((20u << 25) | (1u << 21) | (1u << 16));  // 01.01.2000
constexpr qint32 kMid = qint32((30u << 25) | (1u << 21) | (1u << 16));  // 01.01.2010
constexpr qint32 kNew = qint32((40u << 25) | (1u << 21) | (1u << 16));  // 01.01.2020

// Builds the smallest complete archive: header, one entry with one compressed block, a zero that
// ends the entry and a zero that ends the archive. The content goes into a single block, so it has
// to stay within 16384 bytes.
QByteArray oneFile(const QByteArray& name, qint32 date, const QByteArray& content)
{
    return Bytes().header("t", qint32(content.size()), 1).text(name).i32(date).ec2().compressed(content).i32(0).i32(0).b;
}

// Each call wraps the bytes in a new buffer, so reading starts at position 0 and one archive can
// be restored several times in a test.
bool restore(TBackupFile& bf, const QByteArray& archive, const QString& target)
{
    QBuffer in;
    in.setData(archive);
    in.open(QIODevice::ReadOnly);
    return bf.Restore(in, target);
}

void setDate(const QString& path, qint32 dos)
{
    // setFileTime needs an open file. ReadWrite is used because WriteOnly alone would empty the
    // file.
    QFile f(path);
    f.open(QIODevice::ReadWrite);
    f.setFileTime(fromDosDateTime(dos), QFileDevice::FileModificationTime);
}

// GoogleTest builds a new fixture for each test, so settings and hooks on bf last only until the
// test ends. Within a test they carry over from one restore to the next, and a step that needs the
// default must set it back.
class ArchiveRestoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Collects the messages that would otherwise appear as dialogs. Tests without an OnError
    // handler check their number and text in box.shown.
    vnx::ScopedScriptedDialogs box;
    TBackupFile bf;
};

// One archive holds three files of the same date, and the target folder offers a missing, an older
// and a newer counterpart. A single restore per mode therefore covers the three situations at
// once.
TEST_F(ArchiveRestoreTest, ModesAgainstOlderNewerAndMissingTargets)
{
    struct Case {
        TRestoreMode mode;
        bool missing, older, newer; // restored when the target is missing / older / newer
    };
    const Case cases[] = {
        {rmAll, true, true, true},           {rmNoOverwrite, true, false, false}, {rmNewer, true, true, false},
        {rmExisting, false, true, true},     {rmExistingNewer, false, true, false},
    };
    // The header announces 9 bytes in 3 files, three times the three bytes of "neu".
    const QByteArray archive = Bytes()
                                   .header("t", 9, 3)
                                   .text("c:\\d\\fehlt.txt").i32(kMid).ec2().stored("neu").i32(0)
                                   .text("c:\\d\\aelter.txt").i32(kMid).ec2().stored("neu").i32(0)
                                   .text("c:\\d\\neuer.txt").i32(kMid).ec2().stored("neu").i32(0)
                                   .i32(0)
                                   .b;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // A restore changes the targets, so each mode starts with its own folder.
        QTemporaryDir t;
        writeFile(t.filePath("aelter.txt"), "alt");
        // The date must be set after the content, because writing the file gives it the current
        // time.
        setDate(t.filePath("aelter.txt"), kOld);
        writeFile(t.filePath("neuer.txt"), "alt");
        setDate(t.filePath("neuer.txt"), kNew);
        bf.RestoreMode = c.mode;
        ASSERT_TRUE(restore(bf, archive, t.path()));
        EXPECT_EQ(QFileInfo::exists(t.filePath("fehlt.txt")), c.missing);
        EXPECT_EQ(readFile(t.filePath("aelter.txt")), c.older ? QByteArray("neu") : QByteArray("alt"));
        EXPECT_EQ(readFile(t.filePath("neuer.txt")), c.newer ? QByteArray("neu") : QByteArray("alt"));
        // Files passed over by the mode do not count: rmNewer restores the missing and the older
        // one, so 1 + 1 + 0 = 2.
        EXPECT_EQ(bf.FilesDone, int(c.missing) + int(c.older) + int(c.newer));
        // A replaced file takes the date stored in the archive, not the time of the restore.
        if (c.older)
            EXPECT_EQ(dosDateTime(QFileInfo(t.filePath("aelter.txt")).lastModified()), kMid);
    }
}

// The same archive goes through the default path rule, the full path rule and a handler that
// redirects or declines. Each step has its own folder, so earlier results cannot be mistaken for
// later ones.
TEST_F(ArchiveRestoreTest, TargetPathRulesAndTheRestoreHandler)
{
    const QByteArray archive = oneFile("c:\\daten\\spielplan\\planid.db", kMid, "inhalt");
    QTemporaryDir flat, full, mapped;
    // By default only the file name is kept and the stored folders are dropped.
    ASSERT_TRUE(restore(bf, archive, flat.path()));
    EXPECT_EQ(folderContents(flat.path()).keys(), QStringList{"planid.db"});

    // The stored folders are now recreated below the target, without the drive. The setting stays
    // on, which is why the handler further down is offered the long path.
    bf.RestoreFullPath = true;
    ASSERT_TRUE(restore(bf, archive, full.path()));
    EXPECT_EQ(folderContents(full.path()).keys(), QStringList{"daten/spielplan/planid.db"});

    QStringList offered;
    // The handler gets the complete target path by reference and may replace it. The new name here
    // lies in a subfolder that does not exist yet, so the restore has to create it.
    bf.OnRestoreFile = [&](QString& name, qint32 fa, bool& doRestore) {
        offered << name;
        EXPECT_EQ(fa, kMid);
        name = mapped.filePath("Spielplan/Spielplan.sqlite");
        doRestore = true;
    };
    ASSERT_TRUE(restore(bf, archive, mapped.path()));
    EXPECT_EQ(offered, QStringList{mapped.filePath("daten/spielplan/planid.db")});
    EXPECT_EQ(readFile(mapped.filePath("Spielplan/Spielplan.sqlite")), QByteArray("inhalt"));

    // Declining a file is not an error: the restore returns true, stores nothing and counts
    // nothing.
    bf.OnRestoreFile = [](QString&, qint32, bool& doRestore) { doRestore = false; };
    QTemporaryDir none;
    ASSERT_TRUE(restore(bf, archive, none.path()));
    EXPECT_TRUE(folderContents(none.path()).isEmpty());
    EXPECT_EQ(bf.FilesDone, 0);

    // Without a target folder nothing is restored.
    bf.OnRestoreFile = nullptr;
    EXPECT_FALSE(restore(bf, archive, QString()));
}

// The hook runs when the new contents are staged but no target has been touched. It is called once
// refusing and once agreeing, on the same archive and folder.
TEST_F(ArchiveRestoreTest, CheckHookSeesEveryFileAndCanRefuse)
{
    writeFile(dir.filePath("a.txt"), "alt");
    writeFile(dir.filePath("a.txt-journal"), "heiss");
    // The list entry comes first and is left out of the file count in the header, which is 1. The
    // hook likewise sees one file, with the list passed separately as fileIds.
    const QByteArray archive = Bytes()
                                   .header("t", 3, 1)
                                   .text("FILE:LIST").i32(kMid).ec2().stored("c:\\a.txt\t1=3\r\n").i32(0)
                                   .text("c:\\a.txt").i32(kMid).ec2().stored("neu").i32(0)
                                   .i32(0)
                                   .b;
    // The staged copy already holds "neu" while the target still reads "alt", so the hook can
    // inspect the incoming data before deciding. List lines arrive without their line ends.
    bf.OnCheckRestore = [&](RestoreCheck& c) {
        EXPECT_EQ(c.files.size(), 1u);
        EXPECT_EQ(c.files[0].target, dir.filePath("a.txt"));
        EXPECT_EQ(c.files[0].size, 3);
        EXPECT_EQ(readFile(c.files[0].staged), QByteArray("neu"));
        EXPECT_EQ(c.fileIds, QStringList{"c:\\a.txt\t1=3"});
        EXPECT_EQ(readFile(dir.filePath("a.txt")), QByteArray("alt")); // nothing replaced yet
        return false;
    };
    // A refusal makes Restore return false, removes the staged copy and shows no message, since
    // the caller itself made the decision.
    EXPECT_FALSE(restore(bf, archive, dir.path()));
    EXPECT_EQ(readFile(dir.filePath("a.txt")), QByteArray("alt"));
    EXPECT_TRUE(hiddenLeftovers(dir.path()).isEmpty());
    EXPECT_TRUE(box.shown.empty());

    bf.OnCheckRestore = [&](RestoreCheck& c) {
        // Paths added here are deleted along with the replacement. This suits a side file such as
        // a journal, which belongs to the old content and not to the restored one.
        c.alsoRemove << dir.filePath("a.txt-journal");
        return true;
    };
    ASSERT_TRUE(restore(bf, archive, dir.path()));
    EXPECT_EQ(readFile(dir.filePath("a.txt")), QByteArray("neu"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("a.txt-journal")));
    EXPECT_TRUE(hiddenLeftovers(dir.path()).isEmpty());
}

// A valid archive of three files (list, compressed and stored blocks), the base of the damage cases.
QByteArray validArchive()
{
    // 20000 bytes exceed one chunk, so this file takes two blocks of 16384 and 3616 bytes.
    const QByteArray a = QByteArray(20000, 'a');
    // Stored uncompressed, this block carries the length -300, which the damage test searches for
    // and replaces.
    const QByteArray b = randomBytes(300, 5);
    return Bytes()
        .header("c:\\sicherung\\Komplett.VNX", 20303, 3)
        .text("FILE:LIST").i32(kMid).ec2().compressed("c:\\x\\a.txt\t1=20000\r\n").i32(0)
        .text("c:\\x\\a.txt").i32(kMid).ec2().compressed(a.left(16384)).compressed(a.mid(16384)).i32(0)
        .text("c:\\x\\b.txt").i32(kMid).ec2().stored(b).i32(0)
        .text("c:\\x\\c.txt").i32(kMid).ec2().i32(0)
        .i32(0)
        .b;
}

// Each case damages one spot of a valid archive and names the expected code: 5 for a broken
// structure, 6 for a block whose checksum fails. The target must look exactly as before, whichever
// entry holds the damage.
TEST_F(ArchiveRestoreTest, DamagedArchivesChangeNothing)
{
    const QByteArray good = validArchive();
    struct Case {
        const char* what;
        QByteArray bytes;
        int code;
    };
    std::vector<Case> cases;
    // Each proper prefix is tried, from the empty archive to one lacking only its final byte. Even
    // a cut inside the closing zero must be refused, since the end mark is the sign of
    // completeness.
    for (qsizetype n = 0; n < good.size(); ++n)
        cases.push_back({"prefix", good.left(n), 5});
    QByteArray flipped = good;
    // The last byte of the first compressed block of a.txt (its Adler-32 sum).
    const qsizetype aEntry = good.indexOf("c:\\x\\a.txt", good.indexOf("FILE:LIST") + 30);
    // The block follows the name (10 bytes), the date (4) and the marker (4), and starts with its
    // own length of 4 bytes.
    const qsizetype block = aEntry + 10 + 4 + 4;
    // Two of the four length bytes are enough, because a compressed block here is positive and far
    // below 65536.
    const qint32 n = qint32(uchar(good[block])) | qint32(uchar(good[block + 1])) << 8;
    // Data starts at block + 4, so its last byte is at block + 4 + n - 1. The lengths stay intact,
    // so the structure still reads correctly and only the checksum can reveal the change.
    flipped[block + 4 + n - 1] = char(flipped[block + 4 + n - 1] ^ 0x55);
    cases.push_back({"flipped", flipped, 6});
    // Changes the first match in a copy of the good archive. For the path cases both texts have 10
    // bytes, so the length before the name stays right and the name itself is what gets refused.
    auto replaced = [&](const char* what, const QByteArray& from, const QByteArray& to, int code) {
        QByteArray b = good;
        const qsizetype at = b.indexOf(from);
        b.replace(at, from.size(), to);
        cases.push_back({what, b, code});
    };
    // A negative length marks a stored block. 16385 is one byte more than a chunk may hold.
    replaced("block too long", Bytes().i32(-300).b, Bytes().i32(-16385).b, 5);
    replaced("unknown marker", QByteArray("EC2\0", 4), QByteArray("EC3\0", 4), 5);
    // mid(4) drops the real title length, so the new number takes its place in front of the
    // unchanged rest.
    cases.push_back({"title too long", Bytes().i32(70000).raw(good.mid(4)).b, 5});
    cases.push_back({"negative title", Bytes().i32(-1).raw(good.mid(4)).b, 5});
    replaced("dot dot", "c:\\x\\b.txt", "c:\\..\\b.tx", 5);
    replaced("control", "c:\\x\\b.txt", "c:\\x\\b\x01txt", 5);
    // The first volume has to continue in number 002, so a link to 003 is refused although its
    // form is right.
    replaced("volume number", Bytes().text("c:\\x\\c.txt").b, Bytes().text("NEXT:DISK003").b.append("\0\0\0\0", 4), 5);
    replaced("volume digits", Bytes().text("c:\\x\\c.txt").b, Bytes().text("NEXT:DISKx02").b.append("\0\0\0\0", 4), 5);
    // The file list is accepted only ahead of the ordinary files. Here it follows one.
    cases.push_back({"trailing list", Bytes().header("t", 0, 0).text("c:\\a").i32(1).ec2().i32(0).text("FILE:LIST").i32(1).ec2().i32(0).i32(0).b, 5});

    int reported = 0;
    QString lastText;
    // ErrorCode must already be set when the handler runs, so a handler may rely on either. With a
    // handler present the text goes there.
    bf.OnError = [&](int code, const QString& text) {
        ++reported;
        EXPECT_EQ(code, bf.ErrorCode);
        lastText = text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.bytes.size()));
        QTemporaryDir t;
        // This name also occurs in the archive, after a.txt. Replacing files one by one before the
        // whole archive was checked would show up as a new a.txt or a changed b.txt.
        writeFile(t.filePath("b.txt"), "vorher");
        reported = 0;
        EXPECT_FALSE(restore(bf, c.bytes, t.path()));
        EXPECT_EQ(bf.ErrorCode, c.code);
        EXPECT_EQ(reported, 1);
        EXPECT_EQ(lastText, TBackupFile::errorText(c.code));
        EXPECT_EQ(folderContents(t.path()).keys(), QStringList{"b.txt"});
        EXPECT_EQ(readFile(t.filePath("b.txt")), QByteArray("vorher"));
        EXPECT_FALSE(bf.Busy);
    }
    EXPECT_EQ(TBackupFile::errorText(5),
              "Die Datei ist keine gültige Sicherungs- oder Exportdatei (beschädigt, unvollständig oder von einem anderen Programm).");

    // A path from the handler that leaves the target folder.
    QTemporaryDir t;
    // The archive is good here, so the refusal comes from the path alone and is reported as file
    // error 1, not as damage. An absolute path and a relative one with ".." are both covered.
    bf.OnRestoreFile = [](QString& name, qint32, bool&) { name = QStringLiteral("/tmp/vnx-ausserhalb.txt"); };
    EXPECT_FALSE(restore(bf, good, t.path()));
    EXPECT_EQ(bf.ErrorCode, 1);
    EXPECT_FALSE(QFileInfo::exists("/tmp/vnx-ausserhalb.txt"));
    EXPECT_TRUE(folderContents(t.path()).isEmpty());
    bf.OnRestoreFile = [](QString& name, qint32, bool&) { name = QStringLiteral("../draussen.txt"); };
    EXPECT_FALSE(restore(bf, good, t.path()));
    EXPECT_EQ(bf.ErrorCode, 1);
    EXPECT_FALSE(QFileInfo::exists(QDir(t.path()).filePath("../draussen.txt")));

    // The good archive itself restores.
    bf.OnRestoreFile = nullptr;
    // The same object has been through all the failures above, so this also shows that they leave
    // nothing behind that blocks a later restore.
    QTemporaryDir ok;
    ASSERT_TRUE(restore(bf, good, ok.path()));
    EXPECT_EQ(folderContents(ok.path()).keys(), (QStringList{"a.txt", "b.txt", "c.txt"}));
}

// A file of many chunks is read a batch ahead and inflated on two threads: short chunks inside
// the file, a damaged chunk late in a batch, and a damaged chunk before a cut.
TEST_F(ArchiveRestoreTest, LongFilesRestoreWholeAndReportTheFirstFault)
{
    std::vector<QByteArray> chunks;
    for (int i = 0; i < 75; ++i) {
        // Chunks 7 and 40 have 307 and 340 bytes and the last has 5000. Short chunks in the middle
        // mean that a chunk's position in the file cannot be taken as its index times 16384.
        const qsizetype n = i == 7 || i == 40 ? 300 + i : i == 74 ? 5000 : 16384;
        // A random quarter repeated four times compresses well yet differs from chunk to chunk, so
        // swapped chunks would be noticed. For 307 bytes this yields 4 * 76 = 304, and the padding
        // below adds the missing 3.
        QByteArray c = randomBytes(n / 4, quint32(i)).repeated(4).left(n); // compressible
        chunks.push_back(c.leftJustified(n, 'x'));
    }
    QByteArray content;
    for (const QByteArray& c : chunks)
        content += c;
    // Chunk 7 goes stored; `damage` flips the checksum of one compressed chunk; `cutAfter` ends the
    // archive inside the chunk after that one.
    auto archive = [&](int damage, int cutAfter) {
        Bytes a;
        a.header("t", qint32(content.size()), 1).text("c:\\x\\lang.sqlite").i32(kMid).ec2();
        for (int i = 0; i < int(chunks.size()); ++i) {
            if (i == 7) {
                a.stored(chunks[size_t(i)]);
                continue;
            }
            // Remembers where the block begins, so that a cut can be placed relative to it.
            const qsizetype at = a.b.size();
            a.compressed(chunks[size_t(i)]);
            if (i == damage)
                a.b[a.b.size() - 1] = char(a.b[a.b.size() - 1] ^ 0x55);
            // The test for cutAfter >= 0 is needed because -1 + 1 would match chunk 0. A cut keeps
            // 10 bytes of the block: its 4-byte length and 6 bytes of data.
            if (cutAfter >= 0 && i == cutAfter + 1)
                return a.b.left(at + 10);
        }
        return a.i32(0).i32(0).b;
    };
    struct Case {
        const char* what;
        int damage, cutAfter, code;
    };
    // With damage in chunk 50 and the end in chunk 53, the expected code is 6: the fault that
    // comes first in the file wins, even if reading ahead meets the cut earlier.
    const Case cases[] = {
        {"whole", -1, -1, 0},
        {"damaged in the second thread's half", 60, -1, 6},
        {"damaged in the first batch's first half", 3, -1, 6},
        {"damaged before a cut", 50, 52, 6},
        {"cut", -1, 52, 5},
    };
    bf.OnError = [](int, const QString&) {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir t;
        writeFile(t.filePath("lang.sqlite"), "vorher");
        const bool ok = restore(bf, archive(c.damage, c.cutAfter), t.path());
        EXPECT_EQ(ok, c.code == 0);
        EXPECT_EQ(bf.ErrorCode, c.code);
        // On failure the old content must remain whole, although many good chunks were unpacked
        // before the fault.
        EXPECT_EQ(readFile(t.filePath("lang.sqlite")), c.code == 0 ? content : QByteArray("vorher"));
        EXPECT_TRUE(hiddenLeftovers(t.path()).isEmpty());
    }
}

TEST_F(ArchiveRestoreTest, FuzzedArchivesNeverCrashAndStoreNothingWhenRefused)
{
    const QByteArray good = validArchive();
    // A fixed seed keeps the inputs the same from run to run, so the round number printed on
    // failure leads back to the input.
    std::mt19937 rng(4711);
    bf.OnError = [](int, const QString&) {};
    QTemporaryDir t;
    int refused = 0;
    for (int i = 0; i < 600; ++i) {
        QByteArray b;
        // Every fourth round uses up to 199 purely random bytes. The others make one to four small
        // edits to a valid archive, which get past the header and reach the deeper checks.
        if (i % 4 == 0) {
            b = randomBytes(qsizetype(rng() % 200), rng());
        } else {
            b = good;
            const int edits = 1 + int(rng() % 4);
            for (int e = 0; e < edits; ++e) {
                // The size cannot reach zero here: the archive holds more than 300 bytes and four
                // edits remove at most 32.
                const qsizetype at = qsizetype(rng() % quint32(b.size()));
                switch (rng() % 3) {
                case 0: b[at] = char(rng()); break;
                case 1: b.remove(at, 1 + qsizetype(rng() % 8)); break;
                default: b.insert(at, randomBytes(1 + qsizetype(rng() % 8), rng())); break;
                }
            }
        }
        const bool ok = restore(bf, b, t.path());
        // An edit may leave a readable archive, for example inside the title, so success is
        // allowed. Only a refusal must leave the folder empty.
        if (!ok) {
            ++refused;
            EXPECT_TRUE(folderContents(t.path()).isEmpty()) << i;
        }
        EXPECT_TRUE(hiddenLeftovers(t.path()).isEmpty()) << i;
        // Files of an accepted round would spoil the empty-folder check of the next one, so the
        // folder is removed and created again.
        QDir(t.path()).removeRecursively();
        QDir().mkpath(t.path());
        QBuffer in;
        in.setData(b);
        in.open(QIODevice::ReadOnly);
        QStringList ids;
        QString title;
        // The same bytes also go through the reader of title and list. Its result does not matter,
        // only that it copes with them.
        bf.ReadArchiveInfo(in, &ids, title);
    }
    // Random input accounts for 150 rounds at most, so passing 250 proves that more than 100
    // edited archives were refused too.
    EXPECT_GT(refused, 250);
}

} // namespace

// Every failure of a backup or restore names the file or folder it concerns and why, in the
// program's one wording of file errors; a damaged archive is named as well.
TEST_F(ArchiveRestoreTest, FailuresNameTheFileAndTheCause)
{
    writeFile(dir.filePath("daten/a.txt"), "eins");
    const QString good = dir.filePath("gut.VNX");
    ASSERT_TRUE(bf.Backup(QStringList{dir.filePath("daten/a.txt")}, good));
    // 30 bytes end well before the end mark, so this is an incomplete archive.
    writeFile(dir.filePath("kaputt.VNX"), readFile(good).left(30));
    // A file where the backup folder should be; a folder where a restored file should go.
    writeFile(dir.filePath("Sicherung"), "keine Ablage");
    QDir().mkpath(dir.filePath("ziel/a.txt/innen"));
    const QString native = QDir::toNativeSeparators(dir.path());
    // The calls are wrapped in functions so that they run inside the loop, after the messages were
    // cleared. Each entry of told is a fragment that the message must contain; the exact wording
    // around it is left open.
    struct Case {
        const char* what;
        std::function<bool()> run;
        int code;
        QStringList told;
    } cases[] = {
        {"backup into a missing folder", [&] { return bf.Backup(QStringList{dir.filePath("daten/a.txt")}, dir.filePath("Sicherung/x.VNX")); }, 4,
         {"In die Sicherungs- oder Exportdatei kann nicht geschrieben werden.", "Datei: " + native + "/Sicherung/x.VNX",
          "Der Ordner \"" + native + "/Sicherung\" existiert nicht."}},
        {"backup of a vanished file", [&] { return bf.Backup(std::vector<BackupItem>{{dir.filePath("daten/a.txt"), dir.filePath("daten/weg.txt")}}, dir.filePath("y.VNX")); }, 1,
         {"Eine Datei kann nicht gelesen oder geschrieben werden.", "Datei: " + native + "/daten/weg.txt", "existiert nicht"}},
        {"restore over a folder", [&] { return bf.Restore(good, dir.filePath("ziel")); }, 1,
         {"Eine Datei kann nicht gelesen oder geschrieben werden.", native + "/ziel/a.txt", "An ihrer Stelle steht ein Ordner."}},
        {"damaged archive", [&] { return bf.Restore(dir.filePath("kaputt.VNX"), dir.filePath("ziel2")); }, 5,
         {"keine gültige Sicherungs- oder Exportdatei", "Datei: " + native + "/kaputt.VNX"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.clear();
        EXPECT_FALSE(c.run());
        EXPECT_EQ(bf.ErrorCode, c.code);
        // Stops the test if there is no message, because shown[0] is read next. It also rules out
        // a second message for the same failure.
        ASSERT_EQ(box.shown.size(), 1u);
        for (const QString& part : c.told)
            EXPECT_TRUE(box.shown[0].text.contains(part)) << box.shown[0].text.toStdString() << "\n  lacks: " << part.toStdString();
        EXPECT_EQ(box.shown[0].text, bf.ErrorMessage());
    }
}
