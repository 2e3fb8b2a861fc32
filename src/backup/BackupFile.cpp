/*
 * Packs files into an archive of one or more volumes, reads its head, and restores it below a
 * target folder. An archive is a title, a byte total and a file count, then entries of name, date
 * and data run, closed by a zero where the next name length would stand. Both directions work
 * aside first: a backup writes temporary volumes that are renamed at the end, a restore fills a
 * staging folder that is swapped in once the whole archive is read and checked. Impl keeps the
 * current device, the zlib streams and the buffers the methods share, so one object can run one
 * job at a time. Helpers throw Fault, which doBackup, doReadInfo and doRestore catch and turn into
 * the public error fields.
 */
#include "backup/BackupFile.h"

#include "platform/Dialogs.h"
#include "platform/FileErrors.h"
#include "platform/FileSwap.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <thread>
#include <zlib.h>
#ifdef __linux__
#include <fcntl.h>
#endif

namespace vnx::backup {

namespace {

// Bounds title and entry name lengths taken from an archive, so a damaged length is refused before
// a buffer is made for it.
constexpr qint32 kMaxNameBytes = 65536;
// Bounds the file list, which is collected in memory instead of going to disk.
constexpr qint64 kMaxFileIdBytes = 8 * 1024 * 1024;
constexpr int kMaxLegacyChunk = 32783;
constexpr int kMaxLegacyOutput = 32768;
// The explicit length keeps the zero byte at the end; built from the literal alone, the marker
// would have three bytes and match nothing read as four.
const QByteArray kMarkerEc2("EC2\0", 4);
const QByteArray kMarkerEcs("ECS\0", 4);
// Stands where an entry name would, followed by three digits for the volume that continues the
// data, as in NEXT:DISK002.
const QByteArray kVolumeTag("NEXT:DISK");
const QByteArray kFileList("FILE:LIST");
const QString kTempSuffix = QStringLiteral(".vnxtmp");

struct Cp1252Table {
    QChar toUnicode[256];
    QHash<char16_t, uchar> fromUnicode;
};

const Cp1252Table& cp1252()
{
    // Built once, on first use; the language makes this initialisation safe against a second
    // thread arriving meanwhile.
    static const Cp1252Table table = [] {
        Cp1252Table t;
        for (int i = 0; i < 256; ++i) {
            // Each byte gets its own decoder call, so a byte without a meaning cannot disturb its
            // neighbours. Without the codec the byte value itself becomes the character.
            QStringDecoder dec("windows-1252", QStringDecoder::Flag::Stateless);
            const QString s = dec.isValid() ? dec.decode(QByteArray(1, char(i))) : QString(QChar(i));
            // Bytes the code page leaves undefined read as the C1 control of their value.
            const QChar c = (s.size() == 1 && s[0] != QChar(0xFFFD)) ? s[0] : QChar(i);
            t.toUnicode[i] = c;
            // Since undefined bytes map to their own control character, they survive the way back
            // too: 0x81 reads as U+0081 and is written as 0x81.
            t.fromUnicode.insert(c.unicode(), uchar(i));
        }
        return t;
    }();
    return table;
}

// A fault that ends the read or write with its code, the file it concerns (empty: the one the
// run was at) and the system's error number of the failed call, read where it is thrown.
struct Fault {
    // The numbers are those of errorText; a new one needs its text there.
    int code;
    QString path;
    QString detail; // a whole German reason from a helper, in place of the file's cause
    // Taken when the Fault is built without this field, so no other call may come between the
    // failure and the throw. Where errno says nothing useful or may have changed, the value is
    // passed explicitly.
    int sysError = errno;
};
// A handler cleared Continue: the run ends without a message.
struct Stopped {};

// Least significant byte first whatever the machine's own order; p needs room for four bytes. A
// raw chunk length of -2 is stored as FE FF FF FF.
void putInt(char* p, qint32 v)
{
    const quint32 u = quint32(v);
    p[0] = char(u & 0xFF);
    p[1] = char((u >> 8) & 0xFF);
    p[2] = char((u >> 16) & 0xFF);
    p[3] = char((u >> 24) & 0xFF);
}

qint32 getInt(const char* p)
{
    // Read as unsigned bytes: a signed char of 0x80 or more would be widened with ones and spoil
    // the higher bytes.
    const auto* b = reinterpret_cast<const uchar*>(p);
    return qint32(quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24));
}

bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

// The parts of a stored name below its root; empty when the name may not be used.
QStringList nameParts(const QString& name)
{
    // Turns a stored name into plain folder and file names that can be put below any root.
    // "c:\data\x.txt" gives "data" and "x.txt"; "c:\data\..\x.txt" gives an empty list, because
    // one bad part rejects the whole name.
    QString rest = name;
    if (rest.size() >= 2 && rest[1] == QLatin1Char(':') && rest[0].unicode() < 128 && rest[0].isLetter())
        rest = rest.mid(2);
    // Leading separators are dropped in any number, so a name that was absolute becomes relative
    // to the target folder.
    qsizetype start = 0;
    while (start < rest.size() && (rest[start] == QLatin1Char('\\') || rest[start] == QLatin1Char('/')))
        ++start;
    rest = rest.mid(start);
    if (rest.isEmpty())
        return {};
    QStringList parts;
    QString part;
    // Ends one part. An empty part also fails, which rejects doubled separators in the middle and
    // a separator at the end.
    auto take = [&]() {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
        parts << part;
        part.clear();
        return true;
    };
    for (QChar c : rest) {
        if (isControl(c))
            return {};
        // A colon separates like a slash, so a second drive prefix or a stream suffix cannot end
        // up inside a file name.
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':')) {
            if (!take())
                return {};
        } else {
            part += c;
        }
    }
    if (!take())
        return {};
    return parts;
}

QString volumeName(const QString& archive, int number)
{
    // Swaps the last suffix for the volume number: "/b/daten.bak" with 2 gives "/b/daten.002". The
    // first volume keeps the archive's own name and does not come through here when named.
    const QFileInfo fi(archive);
    const QString suffix = fi.suffix();
    QString base = archive;
    // In a name such as ".bak" the suffix is the whole name; cutting it would leave nothing, so
    // the number is appended: ".bak.002".
    if (!suffix.isEmpty() && !fi.fileName().startsWith(QLatin1Char('.') + suffix))
        base.chop(suffix.size() + 1);
    return base + QStringLiteral(".%1").arg(number, 3, 10, QLatin1Char('0'));
}

// The nearest existing folder of a path, resolved.
QString existingCanonical(QString path)
{
    // Climbs one folder at a time until something exists, and lets the system resolve the links in
    // it. The root is its own parent, which ends the climb with an empty result.
    while (!path.isEmpty()) {
        const QFileInfo fi(path);
        if (fi.exists())
            return fi.canonicalFilePath();
        const QString up = fi.absolutePath();
        if (up == path)
            break;
        path = up;
    }
    return {};
}

bool isBelow(const QString& path, const QString& root)
{
    // A comparison of text, so both paths must already be absolute and cleaned. The slash keeps
    // "/data2" from counting as below "/data"; the root itself does not count as below either.
    return path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

int zlibLevel(TCompressionLevel level)
{
    switch (level) {
    case clFastest: return 1;
    // Level 0 adds framing without shrinking, so a full chunk no longer fits the output room and
    // writeRuns stores it raw.
    case clNone: return 0;
    case clDefault: return Z_DEFAULT_COMPRESSION;
    case clMax: return 9;
    }
    return 1;
}

struct Listed {
    QString path;    // the listed file (name and date)
    QString content; // the bytes
    // The name written into the archive, made by storedNameFor.
    QString stored;
    // Packed by dosDateTime; the file list and the entry head both use this value.
    qint32 date = 0;
    qint64 size = 0;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Free helpers

qint32 dosDateTime(const QDateTime& t)
{
    // Packs local time into 7 bits of year since 1980, 4 of month, 5 of day, 5 of hour, 6 of
    // minute and 5 of second halves. 13:45:31 keeps 15 for its seconds and so comes back as
    // 13:45:30.
    const QDateTime l = t.toLocalTime();
    // An invalid or earlier date becomes 1 January 1980, 00:00, the smallest value that is still a
    // real date.
    if (!l.isValid() || l.date().year() < 1980)
        return qint32((1u << 21) | (1u << 16));
    // Seven bits end at 1980 + 127 = 2107, so later dates become the last moment that fits, 31
    // December 2107, 23:59:58.
    if (l.date().year() > 2107)
        return qint32((127u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) | 29u);
    const QDate d = l.date();
    const QTime tm = l.time();
    return qint32((quint32(d.year() - 1980) << 25) | (quint32(d.month()) << 21) | (quint32(d.day()) << 16)
                  | (quint32(tm.hour()) << 11) | (quint32(tm.minute()) << 5) | quint32(tm.second() / 2));
}

QDateTime fromDosDateTime(qint32 dos)
{
    // From 2044 on the year sets the top bit and the stored number is negative; shifting it
    // unsigned keeps the sign out of the year.
    const quint32 u = quint32(dos);
    const QDate d(int(u >> 25) + 1980, int((u >> 21) & 15), int((u >> 16) & 31));
    const int h = int((u >> 11) & 31), m = int((u >> 5) & 63), s = int(u & 31) * 2;
    // The bit fields can hold values no clock has, such as month 0, hour 31 or second 62. The
    // result is then an invalid date, which doRestore takes as no date to set.
    if (!d.isValid() || h > 23 || m > 59 || s > 59)
        return {};
    return QDateTime(d, QTime(h, m, s)); // local time
}

QString storedNameFor(const QString& absolutePath)
{
    // The archive holds paths in drive form and lower case: "/srv/Daten/A.TXT" becomes
    // "c:\srv\daten\a.txt". The original spelling is not kept, so a restored file gets the
    // lower-case name unless OnRestoreFile chooses another.
    QString p = QDir::cleanPath(absolutePath).toLower();
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (!p.startsWith(QLatin1Char('\\')))
        p.prepend(QLatin1Char('\\'));
    return QStringLiteral("c:") + p;
}

QByteArray toCp1252(const QString& text)
{
    const Cp1252Table& t = cp1252();
    // At most one byte per character: written in place, cut to size at the end.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* o = out.data();
    const QChar* in = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i].unicode();
        // ASCII and the Latin-1 letters are the same bytes in the code page.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            *o++ = char(c);
            continue;
        }
        // c still holds the high half after the skip; the table has no entry for it, so the pair
        // falls through to the question mark below.
        if (QChar::isHighSurrogate(c) && i + 1 < n && in[i + 1].isLowSurrogate())
            ++i; // one "?" for the pair
        // Reached by characters outside the direct ranges, such as the euro sign U+20AC, which is
        // byte 0x80.
        const auto it = t.fromUnicode.constFind(c);
        *o++ = it != t.fromUnicode.constEnd() ? char(*it) : '?';
    }
    out.truncate(o - out.constData());
    return out;
}

QString fromCp1252(const QByteArray& bytes)
{
    return fromCp1252(bytes.constData(), bytes.size());
}

QString fromCp1252(const char* data, qsizetype size)
{
    // One character per byte, so the size is known beforehand; the cast to uchar below keeps bytes
    // from 0x80 on from becoming negative indexes.
    const QChar* const table = cp1252().toUnicode;
    QString out(size, Qt::Uninitialized);
    QChar* o = out.data();
    for (qsizetype i = 0; i < size; ++i)
        o[i] = table[uchar(data[i])];
    return out;
}

bool decodeLegacyChunk(const QByteArray& chunk, QByteArray& out)
{
    // Unpacks one chunk of the older format. Control bits, highest first, say what follows: 0 a
    // literal byte, 1 a copy or a run. Example: 00 20 00 61 62 00 20 has control word 0x2000, so
    // "a" and "b" are literals and the third item copies 3 bytes from 2 back, giving "ababa".
    // After false, out may hold a part of the data.
    out.clear();
    const qsizetype len = chunk.size();
    if (len < 1 || len > kMaxLegacyChunk)
        return false;
    const auto* b = reinterpret_cast<const uchar*>(chunk.constData());
    // A first byte of 128 marks bytes stored as they are; another value means packed data.
    if (b[0] == 128) {
        if (len - 1 > kMaxLegacyOutput)
            return false;
        out = chunk.mid(1);
        return true;
    }
    // Packed data needs the flag byte and a control word. With exactly these three bytes the
    // result is empty and still valid.
    if (len < 3)
        return false;
    out.reserve(kMaxLegacyOutput);
    unsigned control = unsigned(b[1]) * 256 + b[2];
    int bits = 16;
    qsizetype i = 3;
    while (i < len) {
        // After 16 items the next control word lies between the items, high byte first. It is
        // fetched when a further item needs it, so a chunk may end right after its sixteenth item.
        if (bits == 0) {
            if (i + 1 >= len)
                return false;
            control = unsigned(b[i]) * 256 + b[i + 1];
            i += 2;
            bits = 16;
        }
        if (!(control & 0x8000)) {
            if (i >= len || out.size() >= kMaxLegacyOutput)
                return false;
            out += char(b[i]);
            i += 1;
        } else {
            if (i + 1 >= len)
                return false;
            // Twelve bits of distance and four of length share two bytes: a copy reaches back 1 to
            // 4095 bytes and gives 3 to 18.
            const qsizetype offset = qsizetype(b[i]) * 16 + (b[i + 1] >> 4);
            if (offset > 0) {
                const qsizetype count = (b[i + 1] & 15) + 3;
                // Checked before copying: the source must lie inside what is already unpacked, and
                // the result may not pass the output limit.
                if (offset > out.size() || out.size() + count > kMaxLegacyOutput)
                    return false;
                // out grows with each step, so the same offset from its end moves along the
                // source; with offset 1 the last byte is repeated.
                for (qsizetype k = 0; k < count; ++k)
                    out += out[out.size() - offset]; // overlapping copies repeat bytes
                i += 2;
            } else {
                if (i + 3 >= len)
                    return false;
                // A distance of 0 points at nothing and so marks a run of one byte. 00 01 00 20
                // gives 256 + 0 + 16 = 272 bytes of 0x20.
                const qsizetype count = qsizetype(b[i + 1]) * 256 + b[i + 2] + 16;
                if (out.size() + count > kMaxLegacyOutput)
                    return false;
                out.append(count, char(b[i + 3]));
                i += 4;
            }
        }
        // Brings the next item's bit to the top; the mask keeps the word at 16 bits.
        control = (control << 1) & 0xFFFF;
        --bits;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The component

struct TBackupFile::Impl {
    // zlib's state points back to its z_stream, so an initialised stream must stay at its address;
    // it may not be copied or moved.
    z_stream def{};
    // INT_MIN means that no deflate stream is set up. -1 could not serve, because it is
    // Z_DEFAULT_COMPRESSION.
    int defLevel = INT_MIN;
    z_stream inf{};
    bool infReady = false;
    // The second thread's stream: a restored file's chunks are inflated two at a time.
    z_stream inf2{};
    bool inf2Ready = false;
    // Compressed input of a batch, one slot of kChunkSize per chunk, so that several chunks stay
    // readable at once.
    QByteArray batchIn;
    // Four bytes before each chunk for its length: a block goes out in one write.
    QByteArray inBuf = QByteArray(4 + kChunkSize, Qt::Uninitialized);
    // When reading, this also takes the inflated bytes of chunks that do not go to a restored
    // file.
    QByteArray outBuf = QByteArray(4 + kChunkSize, Qt::Uninitialized);
    QByteArray legacy;
    // Holds the block last read; the next readBlock overwrites it.
    QByteArray blockBuf;

    // Writing
    QIODevice* out = nullptr;
    std::unique_ptr<QFile> volume;
    QString archive; // final name of the first volume; empty for a stream
    int volumeNo = 1;
    // A name enters after its file was opened, and index i holds volume i + 1. doBackup renames
    // and removes by this list.
    QStringList tempFiles; // the volumes written, by number

    // Reading
    QIODevice* in = nullptr;
    std::unique_ptr<QFile> inFile;
    qint64 inSize = -1; // of inFile, read once; -1 for a stream
    int openError = 0;  // errno of the last failed openIn
    QString inArchive;
    // The restored file whose bytes are handed to the disk while later chunks are inflated, so
    // that the sync before the swap waits for little.
    QFileDevice* behind = nullptr;
    // Offset in that file up to which the system was already asked to write.
    qint64 handedOver = 0;
    // Its bytes gathered into large writes; a chunk is inflated straight into the free room.
    static constexpr qsizetype kPendingSize = 32 * kChunkSize;
    QByteArray pending;
    // Between chunks at least kChunkSize bytes stay free behind this length; putBehind restores
    // that room, and inflating into pendingSlot relies on it.
    qsizetype pendingLen = 0;

    ~Impl()
    {
        // Ends just the streams that were set up.
        if (defLevel != INT_MIN)
            deflateEnd(&def);
        if (infReady)
            inflateEnd(&inf);
        if (inf2Ready)
            inflateEnd(&inf2);
    }

    bool deflateReady(int level)
    {
        // A stream of the same level is reset, which spares zlib's allocations; another level
        // needs a new one.
        if (defLevel == level)
            return deflateReset(&def) == Z_OK;
        if (defLevel != INT_MIN)
            deflateEnd(&def);
        // Set before the new attempt, so that after a failure the destructor does not end the old
        // stream a second time.
        defLevel = INT_MIN;
        def = z_stream{};
        // 15 window bits ask for the zlib header and checksum that inflateInit expects on the
        // reading side; a negative value would leave them out.
        if (deflateInit2(&def, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return false;
        defLevel = level;
        return true;
    }

    static bool streamReady(z_stream& z, bool& ready)
    {
        // Each stream comes with its own flag, so inf and inf2 can be readied on different threads
        // without sharing anything.
        if (ready)
            return inflateReset(&z) == Z_OK;
        z = z_stream{};
        if (inflateInit(&z) != Z_OK)
            return false;
        ready = true;
        return true;
    }
    bool inflateReady() { return streamReady(inf, infReady); }

    // One chunk of a batch: where its bytes lie, and what inflating gave (length or fault code).
    struct BatchItem {
        const char* in = nullptr;
        qint32 n = 0; // as stored: < 0 a raw chunk
        qint64 len = 0;
        int fault = 0;
    };
    // Inflates (or copies) items [from, to) into their slots of kChunkSize bytes at `out`.
    static void inflateItems(z_stream& z, bool& ready, BatchItem* items, int from, int to, char* out)
    {
        // Faults are noted in the item and not thrown: an exception leaving the second thread's
        // function would end the program.
        for (int i = from; i < to; ++i) {
            BatchItem& it = items[i];
            // The slot follows from the index in the whole batch, not from `from`, so two threads
            // working on different ranges never write the same bytes.
            char* const slot = out + qsizetype(i) * kChunkSize;
            // Raw chunks carry their length negated; readRun has already checked that it does not
            // exceed a slot.
            if (it.n < 0) {
                memcpy(slot, it.in, size_t(-it.n));
                it.len = -it.n;
                continue;
            }
            if (!streamReady(z, ready)) {
                it.fault = 6;
                continue;
            }
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(it.in));
            z.avail_in = uInt(it.n);
            z.next_out = reinterpret_cast<Bytef*>(slot);
            z.avail_out = uInt(kChunkSize);
            // One call must finish the chunk, since a chunk is a whole zlib stream of at most
            // kChunkSize bytes unpacked.
            const int r = inflate(&z, Z_FINISH);
            // Code 6 stands for data zlib rejects or its own failure. Code 5 stands for a chunk
            // that is cut short, unpacks to more than a slot, or has bytes left over after its
            // end.
            if (r == Z_DATA_ERROR || r == Z_STREAM_ERROR || r == Z_MEM_ERROR || r == Z_NEED_DICT)
                it.fault = 6;
            else if (r != Z_STREAM_END || z.avail_in != 0)
                it.fault = 5;
            else
                it.len = kChunkSize - qint64(z.avail_out);
        }
    }
    // A batch split between this thread and a second one; alone where there is one core.
    void inflateBatch(BatchItem* items, int count, char* out)
    {
        // The count may be 0 when the system cannot tell; that too means working on one thread.
        static const bool twoCores = std::thread::hardware_concurrency() > 1;
        if (!twoCores || count < 4) {
            inflateItems(inf, infReady, items, 0, count, out);
            return;
        }
        const int half = count / 2;
        // The lambda refers to locals of this call, so the join below must come before the return.
        // Of 32 items this thread takes 0 to 15 and the second 16 to 31, each with its own zlib
        // stream.
        std::thread second([&] { inflateItems(inf2, inf2Ready, items, half, count, out); });
        inflateItems(inf, infReady, items, 0, half, out);
        second.join();
    }

    // -- writing
    void writeBytes(const char* data, qint64 n)
    {
        // A short write counts as failed; code 4 makes doBackup name the volume in hand.
        if (out->write(data, n) != n)
            throw Fault{4};
    }
    void writeInt(qint32 v)
    {
        char b[4];
        putInt(b, v);
        writeBytes(b, 4);
    }

    // -- reading
    qint64 left() const
    {
        // How many bytes can still be read, used to refuse impossible lengths. For a sequential
        // device this is what has arrived so far, so a block must be there in full before it is
        // asked for.
        if (inFile && in == inFile.get())
            return inSize - in->pos();
        return in->isSequential() ? in->bytesAvailable() : in->size() - in->pos();
    }
    void writeBehind()
    {
#ifdef __linux__
        constexpr qint64 kStep = 4 * 1024 * 1024;
        // Acts once at least 4 MiB have been added since the last time. flush comes first, because
        // the system call sees the file descriptor and not the bytes still in Qt's buffer. On
        // other platforms the method does nothing.
        const qint64 at = behind->pos();
        if (at - handedOver < kStep)
            return;
        if (!behind->flush())
            throw Fault{1};
        ::sync_file_range(behind->handle(), handedOver, at - handedOver, SYNC_FILE_RANGE_WRITE);
        handedOver = at;
#endif
    }
    void startBehind(QFileDevice* file)
    {
        // The file must be newly opened and empty, since offsets start at 0. Bytes left in the
        // buffer by an aborted file are forgotten here.
        behind = file;
        handedOver = 0;
        pendingLen = 0;
        if (pending.size() < kPendingSize)
            pending.resize(kPendingSize);
    }
    // Room for one chunk at the end of the gathered bytes.
    char* pendingSlot() { return pending.data() + pendingLen; }
    void writePending()
    {
        // Afterwards pendingSlot points to the start of the buffer again, so a slot pointer taken
        // earlier must not be used for new data.
        if (pendingLen > 0 && behind->write(pending.constData(), pendingLen) != pendingLen)
            throw Fault{1};
        pendingLen = 0;
        writeBehind();
    }
    // Bytes for the restored file; `data` may already lie in the slot.
    void putBehind(const char* data, qint64 n)
    {
        // Data inflated in place needs no copy and fits by the rule of the free chunk; other data
        // is checked for room first.
        if (data != pendingSlot()) {
            if (pendingLen + n > pending.size())
                writePending();
            // A block larger than the whole buffer goes straight to the file. The order holds,
            // because the test above has then already written what was gathered.
            if (n > pending.size()) {
                if (behind->write(data, n) != n)
                    throw Fault{1};
                writeBehind();
                return;
            }
            memcpy(pendingSlot(), data, size_t(n));
        }
        pendingLen += n;
        // Keeps a whole chunk free for whoever inflates into the slot next.
        if (pendingLen + kChunkSize > pending.size())
            writePending();
    }
    // The file is complete: the rest written and handed to the disk, so the sync before the swap
    // finds little left.
    void endBehind()
    {
        // Does nothing when no file is being written, for instance when the last entry was
        // skipped.
        if (!behind)
            return;
        writePending();
        if (!behind->flush())
            throw Fault{1};
#ifdef __linux__
        ::sync_file_range(behind->handle(), handedOver, 0, SYNC_FILE_RANGE_WRITE);
#endif
        // From here on a sink no longer equals behind, so readRun treats it as an ordinary device
        // until startBehind is called again.
        behind = nullptr;
    }
    QByteArray readBytes(qint64 n)
    {
        // A length beyond the end of the archive fails here and not in an attempt to allocate it.
        if (n < 0 || n > left())
            throw Fault{5};
        QByteArray b = in->read(n);
        if (b.size() != n)
            throw Fault{5};
        return b;
    }
    // Into a buffer kept across blocks: no allocation per block.
    const char* readBlock(qint64 n)
    {
        // The pointer returned is good until the next call. The buffer grows to the largest block
        // seen and is not shrunk.
        if (n < 0 || n > left())
            throw Fault{5};
        if (blockBuf.size() < n)
            blockBuf.resize(n);
        if (in->read(blockBuf.data(), n) != n)
            throw Fault{5};
        return blockBuf.constData();
    }
    qint32 readInt()
    {
        char b[4];
        if (in->read(b, 4) != 4)
            throw Fault{5};
        return getInt(b);
    }
    bool openIn(const QString& path)
    {
        inFile = std::make_unique<QFile>(path);
        if (!inFile->open(QIODevice::ReadOnly)) {
            // Saved at once, because closing or freeing the file may change errno before the
            // caller builds its message.
            openError = errno;
            inFile.reset();
            in = nullptr;
            return false;
        }
        in = inFile.get();
        inSize = inFile->size();
        return true;
    }
};

TBackupFile::TBackupFile()
    : d(new Impl)
{
}

TBackupFile::~TBackupFile() { delete d; }

QString TBackupFile::errorText(int code)
{
    // Zero and unknown codes give an empty text.
    switch (code) {
    case 1: return QStringLiteral("Eine Datei kann nicht gelesen oder geschrieben werden.");
    case 2: return QStringLiteral("Das Überschreiben der Datei ist fehlgeschlagen.");
    case 3: return QStringLiteral("Die Sicherungs- oder Exportdatei kann nicht geöffnet werden.");
    case 4: return QStringLiteral("In die Sicherungs- oder Exportdatei kann nicht geschrieben werden.");
    case 5:
        return QStringLiteral("Die Datei ist keine gültige Sicherungs- oder Exportdatei (beschädigt, unvollständig "
                              "oder von einem anderen Programm).");
    case 6: return QStringLiteral("Beim Komprimieren oder Entpacken der Daten ist ein Fehler aufgetreten.");
    case 7: return QStringLiteral("Die temporäre Datei für die Dateiliste kann nicht angelegt werden.");
    }
    return {};
}

QString TBackupFile::ErrorMessage() const
{
    const QString text = errorText(ErrorCode);
    if (ErrorCode == 0)
        return text;
    // A reason supplied whole by a helper replaces both the file name and the system's cause.
    if (!ErrorDetail.isEmpty())
        return text + QStringLiteral("\n\n") + ErrorDetail;
    if (ErrorFile.isEmpty())
        return text;
    const QString named = text + QStringLiteral("\n\nDatei: ") + QDir::toNativeSeparators(ErrorFile);
    // A damaged archive or a failed (de)compression is no matter of the file system.
    if (ErrorCode == 5 || ErrorCode == 6)
        return named;
    return named + QLatin1Char('\n') + fileErrorText(ErrorFile, ErrorSysCode);
}

void TBackupFile::setError(int code, const QString& path, int sysError, const QString& detail)
{
    ErrorCode = code;
    ErrorFile = path;
    ErrorSysCode = sysError;
    ErrorDetail = detail;
}

void TBackupFile::reportError()
{
    // Called at the end of a job also when all went well, which is why code 0 is silent. A handler
    // takes the place of the dialog.
    if (ErrorCode == 0)
        return;
    if (OnError)
        OnError(ErrorCode, ErrorMessage());
    else
        dialogs().error(ErrorMessage());
}

void TBackupFile::progress(const QString& name, qint64 done)
{
    // Without a total there is nothing to divide by, so an archive of empty files sends no steps
    // in between.
    if (!OnProgress || TotalBytes <= 0)
        return;
    // The clamp is needed because a file can grow after the totals were taken: 1200 of 1000 bytes
    // shows as 100, not 120.
    const int percent = int(std::clamp<qint64>(done * 100 / TotalBytes, 0, 100));
    bool c = Continue;
    OnProgress(name, percent, c);
    // A handler that clears the flag stops the job at the next test of Continue.
    Continue = c;
}

// ---------------------------------------------------------------------------------------------
// Backup

namespace {

bool hasWildcard(const QString& s)
{
    return s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?'));
}

struct Expansion {
    std::vector<Listed> files;
    // Absolute paths already taken, so overlapping masks add a file once.
    QSet<QString> seen;
    QString archive; // cleaned absolute path, lower case; empty for a stream
    // The archive path up to the dot before the volume number, in lower case.
    QString tempStem;

    bool excluded(const QString& path) const
    {
        // Keeps the backup from packing itself. For "/b/daten.bak" the stem is "/b/daten.", which
        // covers "/b/daten.bak.vnxtmp" as well as "/b/daten.002.vnxtmp".
        if (archive.isEmpty())
            return false;
        const QString lower = path.toLower();
        return lower == archive || (lower.endsWith(kTempSuffix) && lower.startsWith(tempStem));
    }

    void add(const QString& path, const QString& content)
    {
        const QString abs = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        if (seen.contains(abs) || excluded(abs))
            return;
        seen.insert(abs);
        // Without a content file the listed file supplies its own bytes. Stored name, date and
        // size are filled in by doBackup.
        files.push_back(Listed{abs, content.isEmpty() ? abs : QDir::cleanPath(QFileInfo(content).absoluteFilePath()), {}, 0, 0});
    }

    void mask(const QString& mask, bool recursive)
    {
        const QFileInfo fi(mask);
        const QString pattern = fi.fileName();
        if (pattern.isEmpty())
            return;
        // A plain name is taken if it is a file; a missing file or a folder is passed over without
        // an error.
        if (!hasWildcard(pattern)) {
            if (fi.isFile())
                add(fi.absoluteFilePath(), {});
            return;
        }
        const QDir dir(fi.absolutePath());
        // Name filters compare without regard to case, as the peers' file systems do.
        const QFileInfoList entries = dir.entryInfoList({pattern}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                        QDir::Name);
        for (const QFileInfo& e : entries) {
            if (e.isDir()) {
                // Links to folders are not followed, so a link pointing upwards cannot make the
                // descent endless.
                if (recursive && !e.isSymLink())
                    this->mask(e.absoluteFilePath() + QLatin1Char('/') + pattern, true);
            } else if (e.isFile()) {
                add(e.absoluteFilePath(), {});
            }
        }
    }

    void item(const BackupItem& it)
    {
        QString s = it.path.trimmed();
        bool recursive = false;
        // " /s" is a token of its own at the end, not a part of the path ("/srv").
        if (s.size() >= 3 && s.right(2).compare(QLatin1String("/s"), Qt::CaseInsensitive) == 0 && s[s.size() - 3].isSpace()) {
            recursive = true;
            s = s.chopped(2).trimmed();
        }
        // A content file can stand in for one named file only; for a mask or a recursive item it
        // is ignored.
        if (!it.contentFile.isEmpty() && !recursive && !hasWildcard(QFileInfo(s).fileName())) {
            if (QFileInfo(s).isFile() || QFileInfo(it.contentFile).isFile())
                add(s, it.contentFile);
            return;
        }
        mask(s, recursive);
    }
};

} // namespace

bool TBackupFile::Backup(const QStringList& fileList, const QString& archiveName)
{
    std::vector<BackupItem> items;
    for (const QString& s : fileList)
        items.push_back(BackupItem{s, {}});
    return doBackup(items, archiveName, nullptr);
}

bool TBackupFile::Backup(const std::vector<BackupItem>& items, const QString& archiveName)
{
    return doBackup(items, archiveName, nullptr);
}

bool TBackupFile::Backup(const std::vector<BackupItem>& items, QIODevice& out)
{
    // An archive sent to a device is one piece: no temporary file, no volumes, no renaming. The
    // device stays the caller's.
    return doBackup(items, {}, &out);
}

bool TBackupFile::doBackup(const std::vector<BackupItem>& items, const QString& archiveName, QIODevice* stream)
{
    // Clears what an earlier job left behind, so one object can be used again.
    setError(0, {}, 0);
    Busy = true;
    FilesDone = 0;
    FileCount = 0;
    TotalBytes = 0;
    ProcessedBytes = 0;
    CurrentFile.clear();
    Continue = true;
    d->out = nullptr;
    d->volume.reset();
    d->tempFiles.clear();
    d->volumeNo = 1;
    d->archive = stream ? QString() : QDir::cleanPath(QFileInfo(archiveName).absoluteFilePath());

    // Returns from here on go through this, so that Busy is cleared and the error reported exactly
    // once.
    auto finish = [&](bool ok) {
        Busy = false;
        reportError();
        return ok;
    };
    // 0 means one volume without a limit; other sizes must reach kMinVolumeSize. Streams are never
    // split, so the size does not matter for them.
    if (!stream && (MaxSize < 0 || (MaxSize > 0 && MaxSize < kMinVolumeSize))) {
        setError(4, {}, 0);
        return finish(false);
    }

    Expansion ex;
    if (!stream) {
        ex.archive = d->archive.toLower();
        const QString first = volumeName(d->archive, 2);
        // Volume 2 of "/b/daten.bak" is "/b/daten.002"; without its three digits the stem
        // "/b/daten." remains.
        ex.tempStem = first.left(first.size() - 3).toLower();
    }
    for (const BackupItem& it : items)
        ex.item(it);

    if (OnProgress) {
        bool c = Continue;
        // An empty name with 0 percent marks the start, as one with 100 marks the end.
        OnProgress(QString(), 0, c);
        Continue = c;
    }

    // Totals and the file-ID lines, before anything is written.
    QString idText;
    std::vector<Listed> files;
    for (Listed& f : ex.files) {
        if (!QFileInfo::exists(f.path))
            continue;
        // Opening each file now finds an unreadable one before the archive is begun.
        QFile probe(f.content);
        if (!probe.open(QIODevice::ReadOnly)) {
            setError(1, f.content, errno);
            CurrentFile = f.path;
            return finish(false);
        }
        f.size = probe.size();
        // The date comes from the listed file, the size from the file that supplies the bytes.
        f.date = dosDateTime(QFileInfo(f.path).lastModified());
        f.stored = storedNameFor(f.path);
        TotalBytes += f.size;
        if (SaveFileID)
            idText += f.stored + QLatin1Char('\t') + QString::number(f.date) + QLatin1Char('=') + QString::number(f.size)
                    + QStringLiteral("\r\n");
        files.push_back(f);
    }
    const QByteArray idBytes = toCp1252(idText);
    // The list is written as an entry and counted by writeRuns, so the total must contain it.
    // FileCount leaves it out.
    if (SaveFileID)
        TotalBytes += idBytes.size();
    FileCount = int(files.size());

    bool ok = false;
    try {
        if (stream) {
            d->out = stream;
        } else {
            // Lies in the same folder as the archive, so the later rename stays within one file
            // system and an older archive remains whole until then.
            const QString temp = d->archive + kTempSuffix;
            d->volume = std::make_unique<QFile>(temp);
            if (!d->volume->open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw Fault{4};
            d->tempFiles << temp;
            d->out = d->volume.get();
        }
        const QByteArray title = toCp1252(BackupTitle);
        d->writeInt(qint32(title.size()));
        d->writeBytes(title.constData(), title.size());
        // The field has 32 bits and keeps the low ones: a total of 5 GiB is stored as 1 GiB.
        d->writeInt(qint32(quint32(quint64(TotalBytes) & 0xFFFFFFFFu)));
        d->writeInt(FileCount);
        // Sets the level for the whole job; writeRuns merely resets this stream for each chunk and
        // so depends on this call.
        if (!d->deflateReady(zlibLevel(CompressionLevel)))
            throw Fault{6};

        auto writeEntry = [&](const QByteArray& name, qint32 date, QIODevice& src) {
            // The length can never be 0, which would read as the end mark: stored names start with
            // "c:\" and the list has a fixed name.
            d->writeInt(qint32(name.size()));
            d->writeBytes(name.constData(), name.size());
            d->writeInt(date);
            writeRuns(src);
        };
        // The list has to be the first entry, since doReadInfo looks for it nowhere else and
        // doRestore refuses it later on.
        if (SaveFileID && Continue) {
            QBuffer list;
            list.setData(idBytes);
            list.open(QIODevice::ReadOnly);
            CurrentFile = QString::fromLatin1(kFileList);
            writeEntry(kFileList, dosDateTime(QDateTime::currentDateTime()), list);
        }
        for (const Listed& f : files) {
            if (!Continue)
                break;
            // The count in the head is already written and may then be too high. Restoring does
            // not depend on it, because entries are read up to the end mark.
            if (!QFileInfo::exists(f.path))
                continue; // vanished after the totals
            CurrentFile = f.path;
            QFile src(f.content);
            if (!src.open(QIODevice::ReadOnly))
                throw Fault{1};
            writeEntry(toCp1252(f.stored), f.date, src);
            if (Continue)
                ++FilesDone;
        }
        if (Continue) {
            // The end mark. A cancelled backup gets none, ok stays false, and the temporary files
            // are removed below.
            d->writeInt(0);
            ok = true;
        }
        if (d->volume) {
            // Writes may still sit in the buffer; a full disk can show up only at this flush, so
            // the error is checked before the volume counts as complete.
            d->volume->flush();
            if (d->volume->error() != QFileDevice::NoError)
                throw Fault{4};
            d->volume->close();
        }
    } catch (const Fault& f) {
        // Writing concerns the archive, reading the file being saved.
        const QString archive = d->volumeNo > 1 ? volumeName(d->archive, d->volumeNo) : d->archive;
        // A path given by the thrower wins; otherwise the code decides which file the message
        // names, and code 6 names none.
        setError(f.code, !f.path.isEmpty() ? f.path : f.code == 1 ? CurrentFile : f.code == 4 ? archive : QString(), f.sysError, f.detail);
        Continue = false;
        ok = false;
    }
    if (d->volume)
        d->volume->close();
    d->volume.reset();
    d->out = nullptr;

    if (!stream) {
        if (ok) {
            // Every volume is complete: only now do they replace an older archive of that name.
            for (int i = 0; i < d->tempFiles.size() && ok; ++i) {
                const QString target = i == 0 ? d->archive : volumeName(d->archive, i + 1);
                // rename replaces an existing target in one step, while QFile::rename would refuse
                // it. The first failure ends the loop; volumes renamed before it stay in place.
                if (::rename(QFile::encodeName(d->tempFiles[i]).constData(), QFile::encodeName(target).constData()) != 0) {
                    setError(4, target, errno);
                    ok = false;
                }
            }
        }
        // Names already renamed no longer exist, so this removes just what a failure or a cancel
        // has left.
        for (const QString& t : d->tempFiles)
            QFile::remove(t);
    }
    if (OnProgress) {
        bool c = Continue;
        OnProgress(QString(), 100, c);
    }
    return finish(ok);
}

void TBackupFile::writeRuns(QIODevice& src)
{
    for (;;) {
        // Writes the data of one entry as a marker, chunks and a zero. When a volume fills up, the
        // run is closed, a volume record follows, and the next volume starts directly with a new
        // marker, without a head of its own.
        d->writeBytes(kMarkerEc2.constData(), 4);
        // The position is tested before a chunk, so one chunk, the closing zero and the volume
        // record may still follow; kVolumeReserve is the room held back for them.
        while (Continue && !src.atEnd() && (MaxSize == 0 || !d->volume || d->out->pos() < MaxSize - kVolumeReserve)) {
            // Read behind four free bytes, where the length goes if the chunk is stored raw.
            const qint64 n = src.read(d->inBuf.data() + 4, kChunkSize);
            if (n < 0)
                throw Fault{4};
            if (n == 0)
                break;
            ProcessedBytes += n;
            z_stream& z = d->def;
            // Each chunk is a complete zlib stream of its own; that is what lets a restore inflate
            // chunks on two threads.
            if (deflateReset(&z) != Z_OK)
                throw Fault{6};
            z.next_in = reinterpret_cast<Bytef*>(d->inBuf.data() + 4);
            z.avail_in = uInt(n);
            z.next_out = reinterpret_cast<Bytef*>(d->outBuf.data() + 4);
            // Deliberately no more room than a chunk: data that does not shrink runs out of space
            // and is stored raw, and the reader can rely on kChunkSize as the largest block.
            z.avail_out = uInt(kChunkSize);
            const int r = deflate(&z, Z_FINISH);
            if (r == Z_STREAM_END) {
                const qint32 len = qint32(kChunkSize - z.avail_out);
                // The sign tells the two kinds apart: 1000 bytes packed to 400 are stored as 400
                // and the packed bytes, otherwise as -1000 and the bytes themselves.
                putInt(d->outBuf.data(), len);
                d->writeBytes(d->outBuf.constData(), 4 + len);
            } else if (r == Z_OK || r == Z_BUF_ERROR) {
                putInt(d->inBuf.data(), qint32(-n));
                d->writeBytes(d->inBuf.constData(), 4 + n);
            } else {
                throw Fault{6};
            }
            if (AfterBlock)
                AfterBlock();
            progress(CurrentFile, ProcessedBytes);
        }
        d->writeInt(0);
        // A file that ends just as the volume fills does not open a new one. The next entry then
        // puts its head and an empty run here and continues in the following volume.
        if (!Continue || src.atEnd() || !d->volume)
            return;
        // The volume is full: the file goes on in the next one.
        if (d->volumeNo >= 999)
            throw Fault{4};
        ++d->volumeNo;
        // Three digits, as the reader demands; this is why the volumes end at 999.
        const QByteArray record = kVolumeTag + QByteArray::number(d->volumeNo).rightJustified(3, '0');
        d->writeInt(qint32(record.size()));
        d->writeBytes(record.constData(), record.size());
        d->volume->flush();
        if (d->volume->error() != QFileDevice::NoError)
            throw Fault{4};
        d->volume->close();
        askForVolume(d->volumeNo);
        if (!Continue)
            return;
        const QString temp = volumeName(d->archive, d->volumeNo) + kTempSuffix;
        d->volume = std::make_unique<QFile>(temp);
        if (!d->volume->open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Fault{4};
        d->tempFiles << temp;
        d->out = d->volume.get();
    }
}

void TBackupFile::askForVolume(int number)
{
    bool c = Continue;
    // Serves backup and restore alike. A handler replaces the dialog, and a refusal in either
    // clears Continue, which the callers test right after.
    if (OnNeedDisk)
        OnNeedDisk(number, c);
    else
        c = dialogs().show(MsgKind::Information,
                           QStringLiteral("Legen Sie den Datenträger %1 ein und klicken Sie auf OK.").arg(number),
                           Buttons::OkCancel, Answer::Ok, {})
         == Answer::Ok;
    Continue = c;
}

// ---------------------------------------------------------------------------------------------
// Reading

// Reads one data run into sink (null: checked and dropped). Progress counts when countsAsFile.
void TBackupFile::readRun(QIODevice* sink, bool countsAsFile, qint64 limit)
{
    // The marker selects the format of the run. A restored file takes the batch path, the file
    // list and skipped entries take the plain one, and older archives have a path of their own.
    const QByteArray marker = d->readBytes(4);
    auto put = [&](const char* data, qint64 n) {
        if (sink && sink == d->behind) {
            d->putBehind(data, n);
        } else if (sink) {
            // The size already in the sink is counted, so the limit holds across volumes.
            if (limit > 0 && sink->size() + n > limit)
                throw Fault{5};
            if (sink->write(data, n) != n)
                throw Fault{1};
        }
        if (AfterBlock)
            AfterBlock();
        if (countsAsFile) {
            ProcessedBytes += n;
            progress(CurrentFile, ProcessedBytes);
        }
        // Thrown after the bytes are handed on and counted; doRestore then discards the staging
        // folder.
        if (!Continue)
            throw Stopped{};
    };
    if (marker == kMarkerEc2 && sink && sink == d->behind) {
        // A restored file: chunks are read a batch ahead and inflated on two threads straight into
        // the gathered bytes, each in its own slot; they are taken in order, so the first fault in
        // the stream is the one reported, and nothing follows it.
        constexpr int kBatch = int(Impl::kPendingSize / kChunkSize);
        Impl::BatchItem items[kBatch];
        if (d->batchIn.size() < Impl::kPendingSize)
            d->batchIn.resize(Impl::kPendingSize);
        for (;;) {
            // Free slots in the gathered bytes: 32 when the buffer is empty, and at least one by
            // the rule kept in putBehind.
            const int room = int((d->pending.size() - d->pendingLen) / kChunkSize);
            int count = 0;
            int pendingFault = 0;
            bool ended = false;
            try {
                while (count < room) {
                    const qint32 n = d->readInt();
                    if (n == 0) {
                        ended = true;
                        break;
                    }
                    // INT_MIN is tested first, because its absolute value does not fit an int.
                    if (n == INT_MIN || std::abs(n) > kChunkSize)
                        throw Fault{5};
                    char* const in = d->batchIn.data() + qsizetype(count) * kChunkSize;
                    // readBlock reuses its buffer, so the bytes must be copied out before the next
                    // chunk is read.
                    memcpy(in, d->readBlock(std::abs(n)), size_t(std::abs(n)));
                    items[count++] = Impl::BatchItem{in, n};
                }
            } catch (const Fault& f) {
                // Held back until the chunks read before it have been delivered, since one of them
                // may hold an earlier fault.
                pendingFault = f.code;
            }
            // Taken before the loop, because each put moves pendingSlot on.
            char* const base = d->pendingSlot();
            d->inflateBatch(items, count, base);
            for (int i = 0; i < count; ++i) {
                if (items[i].fault)
                    throw Fault{items[i].fault};
                // Chunks that unpack to less than a slot leave gaps, which are closed here: if the
                // first gives 100 bytes, the second moves to base + 100. The target is never
                // behind the source but may overlap it, hence memmove. The buffer can fill up only
                // with the last slot, so no write happens while later ones wait.
                const char* from = base + qsizetype(i) * kChunkSize;
                if (from != d->pendingSlot())
                    memmove(d->pendingSlot(), from, size_t(items[i].len));
                put(d->pendingSlot(), items[i].len);
            }
            if (pendingFault)
                throw Fault{pendingFault};
            if (ended)
                return;
        }
    }
    if (marker == kMarkerEc2) {
        for (;;) {
            const qint32 n = d->readInt();
            if (n == 0)
                return;
            // The same test as in the batch path; a larger block would not fit outBuf.
            if (n == INT_MIN || std::abs(n) > kChunkSize)
                throw Fault{5};
            const char* block = d->readBlock(std::abs(n));
            if (n < 0) {
                put(block, -n);
                continue;
            }
            // Entries that are not restored are inflated too, so damage in them still ends the
            // restore.
            if (!d->inflateReady())
                throw Fault{6};
            z_stream& z = d->inf;
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block));
            z.avail_in = uInt(n);
            char* const to = sink && sink == d->behind ? d->pendingSlot() : d->outBuf.data();
            z.next_out = reinterpret_cast<Bytef*>(to);
            z.avail_out = uInt(kChunkSize);
            const int r = inflate(&z, Z_FINISH);
            if (r == Z_DATA_ERROR || r == Z_STREAM_ERROR || r == Z_MEM_ERROR || r == Z_NEED_DICT)
                throw Fault{6};
            if (r != Z_STREAM_END || z.avail_in != 0)
                throw Fault{5};
            put(to, kChunkSize - z.avail_out);
        }
    }
    if (marker == kMarkerEcs) {
        // This format gives the size of the whole run first, and each chunk counts with its four
        // length bytes: a run of 104 holds one chunk of 100.
        qint64 r = d->readInt();
        if (r < 0 || r > d->left())
            throw Fault{5};
        while (r > 0) {
            if (r < 4)
                throw Fault{5};
            const qint32 len = d->readInt();
            if (len < 1 || len > kMaxLegacyChunk || 4 + qint64(len) > r)
                throw Fault{5};
            // Points into the block buffer without a copy, which holds because decoding ends
            // before the next block is read.
            const QByteArray chunk = QByteArray::fromRawData(d->readBlock(len), len);
            if (!decodeLegacyChunk(chunk, d->legacy))
                throw Fault{5};
            r -= 4 + qint64(len);
            put(d->legacy.constData(), d->legacy.size());
        }
        return;
    }
    throw Fault{5};
}

bool TBackupFile::ReadArchiveInfo(const QString& archiveName, QStringList* fileIds, QString& title)
{
    return doReadInfo(archiveName, nullptr, fileIds, title);
}

bool TBackupFile::ReadArchiveInfo(QIODevice& in, QStringList* fileIds, QString& title)
{
    return doReadInfo({}, &in, fileIds, title);
}

namespace {
QStringList fileIdLines(const QByteArray& text)
{
    // The text ends with a line break, so the split leaves an empty last element; an empty text
    // likewise gives no lines.
    QStringList lines = fromCp1252(text).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
} // namespace

bool TBackupFile::doReadInfo(const QString& archiveName, QIODevice* stream, QStringList* fileIds, QString& title)
{
    title.clear();
    TotalBytes = 0;
    FileCount = 0;
    FilesDone = 0;
    setError(0, {}, 0);
    if (stream) {
        d->in = stream;
    } else {
        // A missing archive gives false without a message and with error code 0, unlike one that
        // exists but cannot be opened.
        if (!QFileInfo(archiveName).isFile())
            return false;
        if (!d->openIn(archiveName)) {
            setError(3, archiveName, d->openError);
            reportError();
            return false;
        }
    }
    try {
        const qint32 tlen = d->readInt();
        if (tlen < 0 || tlen > kMaxNameBytes)
            throw Fault{5};
        title = fromCp1252(d->readBytes(tlen));
        TotalBytes = quint32(d->readInt());
        FileCount = d->readInt();
        // Length of the first entry's name, or 0 in an archive without entries.
        const qint32 k = d->readInt();
        if (k > 0 && fileIds) {
            if (k > kMaxNameBytes)
                throw Fault{5};
            if (d->readBytes(k) == kFileList) {
                // The date is of no use here but has to be read to reach the data run.
                d->readInt();
                // A cancelled earlier job may have left this false, and readRun would stop after
                // its first chunk.
                Continue = true;
                QBuffer list;
                list.open(QIODevice::WriteOnly);
                readRun(&list, false, kMaxFileIdBytes);
                *fileIds = fileIdLines(list.data());
            }
        }
    } catch (const Fault& f) {
        // Code 1 would name a file being restored; here the sink is memory, so the failure is
        // charged to the archive.
        setError(f.code == 1 ? 5 : f.code, f.path.isEmpty() ? archiveName : f.path, f.sysError);
    } catch (const Stopped&) {
    }
    d->in = nullptr;
    d->inFile.reset();
    reportError();
    return ErrorCode == 0;
}

// ---------------------------------------------------------------------------------------------
// Restore

bool TBackupFile::Restore(const QString& archiveName, const QString& targetFolder)
{
    return doRestore(archiveName, nullptr, targetFolder);
}

bool TBackupFile::Restore(QIODevice& in, const QString& targetFolder)
{
    return doRestore({}, &in, targetFolder);
}

bool TBackupFile::doRestore(const QString& archiveName, QIODevice* stream, const QString& targetFolder)
{
    FilesDone = 0;
    setError(0, {}, 0);
    ProcessedBytes = 0;
    CurrentFile.clear();
    if (!stream && !QFileInfo(archiveName).isFile())
        return false;
    if (targetFolder.isEmpty()) {
        // Every target lies below a folder the caller names.
        setError(1, {}, 0);
        reportError();
        return false;
    }
    if (stream) {
        d->in = stream;
    } else if (!d->openIn(archiveName)) {
        setError(3, archiveName, d->openError);
        reportError();
        return false;
    }
    Continue = true;
    Busy = true;

    const QString root = QDir::cleanPath(QFileInfo(targetFolder).absoluteFilePath());
    QString staging;
    // A failure here is raised inside the try block below, so that the common clean-up and report
    // still run.
    if (QDir().mkpath(root))
        staging = makeStagingFolder(root);
    // Resolved after mkpath, because a path that does not exist has no canonical form.
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();

    RestoreCheck check;
    std::unique_ptr<QFile> out; // the file in hand, when it is restored
    // Tells whether an entry has begun, since a volume record is valid only as the continuation of
    // one.
    bool inHand = false;
    QBuffer idList;
    int volumeNo = 1;
    // Counts skipped entries as well and names the staged files, so no two of them share a name.
    int entries = 0;
    // The file in hand is complete once the next entry or the end mark is read.
    auto closeInHand = [&]() {
        // Gathered bytes must reach the file before it is closed. endBehind can throw, so this is
        // called inside the try block.
        if (out) {
            d->endBehind();
            out->close();
            out.reset();
        }
        if (idList.isOpen()) {
            check.fileIds = fileIdLines(idList.data());
            idList.close();
        }
    };

    try {
        if (staging.isEmpty())
            throw Fault{1, root};
        const qint32 tlen = d->readInt();
        if (tlen < 0 || tlen > kMaxNameBytes)
            throw Fault{5};
        // The title is read to get past it.
        d->readBytes(tlen);
        TotalBytes = quint32(d->readInt());
        FileCount = d->readInt();
        for (;;) {
            const qint32 k = d->readInt();
            if (k == 0)
                break;
            if (k < 0)
                continue;
            if (k > kMaxNameBytes)
                throw Fault{5};
            const QByteArray name = d->readBytes(k);
            // Tested before the date is read, because a volume record has none.
            if (name.startsWith(kVolumeTag)) {
                const QByteArray digits = name.mid(kVolumeTag.size());
                const bool digitsOk = digits.size() == 3 && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
                // After volume 1 just NEXT:DISK002 is accepted. A stream has no further volumes to
                // open.
                if (!digitsOk || digits.toInt() != volumeNo + 1 || !inHand || stream)
                    throw Fault{5};
                ++volumeNo;
                const QString next = volumeName(archiveName, volumeNo);
                // The old volume is closed before the question, so its medium is not held open
                // while another is asked for.
                d->in = nullptr;
                d->inFile.reset();
                askForVolume(volumeNo);
                // Asks again until the file is there or the user gives up.
                while (Continue && !QFileInfo(next).isFile())
                    askForVolume(volumeNo);
                if (!Continue)
                    throw Stopped{};
                if (!d->openIn(next))
                    throw Fault{3, next, {}, d->openError};
                // The data goes on into the same sink as before: the restored file, the list, or
                // nothing for a skipped entry.
                readRun(out ? static_cast<QIODevice*>(out.get()) : (idList.isOpen() ? &idList : nullptr), bool(out),
                        out ? 0 : kMaxFileIdBytes);
                continue;
            }
            const qint32 date = d->readInt();
            ++entries;
            // Only now is the previous entry known to be complete, since a volume record could
            // have continued it.
            closeInHand();
            inHand = true;
            if (name == kFileList) {
                if (entries != 1)
                    throw Fault{5};
                CurrentFile = QString::fromLatin1(kFileList);
                idList.open(QIODevice::WriteOnly);
                readRun(&idList, false, kMaxFileIdBytes);
                continue;
            }
            const QString stored = fromCp1252(name);
            const QStringList parts = nameParts(stored);
            if (parts.isEmpty())
                throw Fault{5};
            // "c:\data\x.txt" goes to data/x.txt below the root, or to x.txt when full paths are
            // off.
            QString target = root + QLatin1Char('/') + (RestoreFullPath ? parts.join(QLatin1Char('/')) : parts.last());
            const QFileInfo existing(target);
            const bool exists = existing.isFile();
            // The file's date is brought into the archive's form before comparing, so both have
            // steps of two seconds; a file from 13:45:31 equals an entry of 13:45:30 and is not
            // replaced as older.
            const qint32 targetDate = exists ? dosDateTime(existing.lastModified()) : 0;
            bool doRestore = false;
            switch (RestoreMode) {
            case rmAll: doRestore = true; break;
            case rmNoOverwrite: doRestore = !exists; break;
            case rmNewer: doRestore = !exists || targetDate < date; break;
            case rmExisting: doRestore = exists; break;
            case rmExistingNewer: doRestore = exists && targetDate < date; break;
            }
            if (OnRestoreFile) {
                QString chosen = QDir::toNativeSeparators(target);
                OnRestoreFile(chosen, date, doRestore);
                if (doRestore) {
                    // A relative answer counts from the root. Cleaning removes ".." parts first,
                    // as the comparison that follows looks at text alone.
                    chosen = QDir::cleanPath(QDir(root).absoluteFilePath(QDir::fromNativeSeparators(chosen)));
                    if (!isBelow(chosen, root))
                        throw Fault{1};
                    target = chosen;
                }
            }
            CurrentFile = target;
            if (!doRestore) {
                // The run must still be read through to find the next entry; out is empty at this
                // point, so a continuation in another volume is dropped as well.
                readRun(nullptr, false, 0);
                continue;
            }
            // A later entry for the same target wins, as it would when written in place.
            for (auto it = check.files.begin(); it != check.files.end(); ++it)
                if (it->target == target) {
                    // Leaves one staged file per target, so the swap gets a single move for each.
                    // The erase invalidates the iterator, hence the break.
                    QFile::remove(it->staged);
                    check.files.erase(it);
                    break;
                }
            RestoredFile rf{stored, target, staging + QStringLiteral("/%1").arg(entries), date, 0};
            out = std::make_unique<QFile>(rf.staged);
            if (!out->open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw Fault{1, rf.staged};
            // Must precede readRun, which recognises a restored file by sink being equal to
            // behind.
            d->startBehind(out.get());
            check.files.push_back(rf);
            readRun(out.get(), true, 0);
        }
        closeInHand();
        d->in = nullptr;
        d->inFile.reset();

        // The whole archive is read: the files get their dates and their places are checked.
        for (RestoredFile& f : check.files) {
            f.size = QFileInfo(f.staged).size();
            const QDateTime when = fromDosDateTime(f.date);
            // An invalid stored date leaves the staged file with the time it was written.
            if (when.isValid()) {
                QFile s(f.staged);
                if (!s.open(QIODevice::ReadWrite) || !s.setFileTime(when, QFileDevice::FileModificationTime))
                    throw Fault{1, f.staged};
            }
            const QString folder = QFileInfo(f.target).absolutePath();
            if (QFileInfo(f.target).isDir())
                throw Fault{1, {},
                            QStringLiteral("Datei: %1\nAn ihrer Stelle steht ein Ordner. Benennen Sie den Ordner um oder wählen Sie einen anderen Ordner.")
                                .arg(QDir::toNativeSeparators(f.target))};
            if (!QDir().mkpath(folder))
                throw Fault{1, folder};
            // The folder is below the root by its name, but a link on the way may lead elsewhere;
            // the resolved place is what counts.
            const QString real = existingCanonical(folder);
            // No system call has failed at this point, so the error number is passed as 0 instead
            // of a stale errno.
            if (real.isEmpty() || (real != canonicalRoot && !isBelow(real, canonicalRoot)))
                throw Fault{1, folder, {}, 0};
        }
        // The last point at which the restore can be called off with the target files untouched;
        // folders may already have been created.
        if (OnCheckRestore && !OnCheckRestore(check))
            throw Stopped{};
        std::vector<FileMove> moves;
        for (const RestoredFile& f : check.files)
            moves.push_back(FileMove{f.staged, f.target});
        for (const QString& extra : check.alsoRemove)
            if (QFileInfo::exists(extra))
                moves.push_back(FileMove{QString(), extra});
        QString swapError;
        // All moves go in one call, and its own text becomes the error detail shown in place of a
        // file and cause.
        if (!swapFiles(root, moves, &swapError))
            throw Fault{1, {}, swapError};
        FilesDone = int(check.files.size());
    } catch (const Fault& f) {
        // Reading concerns the archive (its volume in hand), writing the file being restored.
        const QString archive = volumeNo > 1 ? volumeName(archiveName, volumeNo) : archiveName;
        // Code 1 names the file being restored, other codes the volume that was being read.
        setError(f.code, !f.path.isEmpty() ? f.path : f.code == 1 ? CurrentFile : archive, f.sysError, f.detail);
        Continue = false;
    } catch (const Stopped&) {
        Continue = false;
    }
    // Cleared before the file is destroyed, so the pointer does not outlive it.
    d->behind = nullptr;
    out.reset();
    d->in = nullptr;
    d->inFile.reset();
    // Runs after success too; whatever was not moved out goes with the folder.
    if (!staging.isEmpty())
        QDir(staging).removeRecursively();
    if (OnProgress) {
        bool c = Continue;
        OnProgress(QString(), 100, c);
    }
    Busy = false;
    reportError();
    // A cancel sets no error code, so it returns false without a message.
    return ErrorCode == 0 && Continue;
}

} // namespace vnx::backup
