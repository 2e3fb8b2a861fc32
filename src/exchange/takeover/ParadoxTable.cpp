/*
 * Reads a Paradox table completely into memory, as rows of QVariants in field order. The raw
 * header, the field list and the chain of blocks are checked first; only then does pxlib open the
 * file, and its view of the header must agree with the one read here. The record bytes are then
 * read directly from the blocks, and pxlib converts the single numbers, dates and flags. The
 * members are filled at the very end, so a failed load leaves an empty table and a message. Both
 * handles open the file for reading only.
 */
#include "exchange/takeover/ParadoxTable.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <fcntl.h>

extern "C" {
#include <paradox.h>
}

namespace vnx::takeover {

namespace {

// pxlib's day numbers count from 1.1.0001; the calendar helper counts Julian days.
constexpr long kSdnOffset = 1721425;

// Where collectError puts its text. It is set only while load works with pxlib; at other times
// messages are dropped. Being per thread, it keeps loads in different threads from mixing their
// messages.
thread_local QString* t_pxMessage = nullptr;

void collectError(pxdoc_t*, int, const char* msg, void*)
{
    // Keeps the first message only; later ones do not replace it.
    if (t_pxMessage && t_pxMessage->isEmpty() && msg)
        *t_pxMessage = QString::fromLocal8Bit(msg);
}

// Reads little-endian values byte by byte, whatever the machine's own order: bytes 34 12 give
// 0x1234. The uchar casts keep a byte above 0x7F from being sign-extended. The caller must have
// checked that the bytes exist.
quint16 u16(const QByteArray& b, int at) { return quint16(uchar(b[at])) | quint16(uchar(b[at + 1])) << 8; }
qint16 i16(const QByteArray& b, int at) { return qint16(u16(b, at)); }
quint32 u32(const QByteArray& b, int at) { return quint32(u16(b, at)) | quint32(u16(b, at + 2)) << 16; }

// The length a field of this type must have in the header. 0 stands for a free length of at least
// 1, and -1 for a type that makes load refuse the whole table.
int expectedLength(int type)
{
    switch (type) {
    case pxfShort: return 2;
    case pxfLong:
    case pxfAutoInc:
    case pxfDate: return 4;
    case pxfCurrency:
    case pxfNumber: return 8;
    case pxfLogical: return 1;
    case pxfAlpha: return 0; // 1..255
    default: return -1;      // not read
    }
}

// 1252 gives "windows-1252", 850 gives "IBM850". Whether a decoder of that name exists is tested
// by the caller.
QString decoderName(int codePage)
{
    if (codePage >= 1250 && codePage <= 1258)
        return QStringLiteral("windows-%1").arg(codePage);
    return QStringLiteral("IBM%1").arg(codePage);
}

// Releases the pxlib document on every way out of load. The file is closed last because the
// document works on it, and PX_close runs only after a successful open.
struct PxDoc {
    pxdoc_t* doc = nullptr;
    FILE* fp = nullptr;
    bool opened = false;
    ~PxDoc()
    {
        if (doc) {
            if (opened)
                PX_close(doc);
            PX_delete(doc);
        }
        if (fp)
            std::fclose(fp);
    }
};

} // namespace

QString ParadoxTable::damagedMessage(const QString& fileName)
{
    return QStringLiteral("Die Tabelle %1 der Quelle ist beschädigt oder hat ein unbekanntes Format.").arg(fileName);
}

QString ParadoxTable::missingFieldMessage(const QString& fileName, const QString& field)
{
    return QStringLiteral("Der Tabelle %1 der Quelle fehlt das Feld %2.").arg(fileName, field);
}

// Empties the table and always returns false, so that load can end with it from any check. The
// user's message is the same for every cause; the precise reason goes only to the debug log.
bool ParadoxTable::fail(const QString& why)
{
    m_fields.clear();
    m_rows.clear();
    m_message = damagedMessage(m_fileName);
    if (!why.isEmpty())
        qDebug("takeover: %s: %s", qPrintable(m_fileName), qPrintable(why));
    return false;
}

// Ignores case and returns -1 for an unknown name, which value() answers with an invalid QVariant.
int ParadoxTable::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An invalid QVariant means an empty field as well as a row or field out of range; callers cannot
// tell these apart here.
QVariant ParadoxTable::value(int row, int field) const
{
    if (row < 0 || row >= rowCount() || field < 0 || field >= m_fields.size())
        return {};
    return m_rows[size_t(row)][field];
}

QString ParadoxTable::text(int row, const QString& field) const
{
    const QVariant v = value(row, field);
    if (!v.isValid())
        return {};
    // Dates need their own format, since QVariant would turn them into ISO text.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    return v.toString();
}

bool ParadoxTable::load(const QString& path)
{
    m_message.clear();
    m_fields.clear();
    m_rows.clear();
    m_codePage = 1252;
    m_fileName = QFileInfo(path).fileName();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot open"));
    const qint64 fileSize = file.size();
    // The header is read in full for the checks; the blocks are read below.
    const QByteArray head = file.read(qMin<qint64>(fileSize, 0x10000));
    // 0x58 bytes cover each fixed header field read next; the later ones are read only after
    // further length checks.
    if (head.size() < 0x58)
        return fail(QStringLiteral("too short"));
    const int recordSize = u16(head, 0x00);
    const int headerSize = u16(head, 0x02);
    const int fileType = uchar(head[0x04]);
    const int blockKb = uchar(head[0x05]);
    const quint32 numRecords = u32(head, 0x06);
    const int fileBlocks = u16(head, 0x0C);
    const int firstBlock = u16(head, 0x0E);
    const int numFields = u16(head, 0x21);
    const int version = uchar(head[0x39]);
    // The field descriptions, two bytes each for type and length, start at 0x78 from version 5 on
    // and at 0x58 before.
    const int fieldInfo = version >= 5 ? 0x78 : 0x58;

    const int indexField = uchar(head[0x15]);
    if (fileType != pxfFileTypIndexDB && fileType != pxfFileTypNonIndexDB)
        return fail(QStringLiteral("file type %1").arg(fileType));
    if (u16(head, 0x21) > 0 && indexField > u16(head, 0x21))
        return fail(QStringLiteral("index field %1").arg(indexField));
    if (fileType != pxfFileTypIndexDB && fileType != pxfFileTypNonIndexDB)
        return fail(QStringLiteral("file type %1").arg(fileType));
    if (version < 3 || version > 12)
        return fail(QStringLiteral("version %1").arg(version));
    // pxlib would decrypt the blocks of an encrypted table on opening (and can loop there). The
    // mark 0xFF00FF00 sends it to the second field, which only newer headers have.
    const quint32 encryption = u32(head, 0x25);
    // The second encryption field at 0x5C lies beyond the length tested so far.
    if (version >= 5 && head.size() < 0x78)
        return fail(QStringLiteral("header too short"));
    // With the mark, the table passes only if it has the second field and that is 0. Without the
    // mark, the first field itself must be 0.
    if (encryption == 0xFF00FF00 ? version < 5 || u32(head, 0x5C) != 0 : encryption != 0)
        return fail(QStringLiteral("encrypted"));
    // The limits also serve the arithmetic below: a record size of 0 would divide by zero.
    if (blockKb < 1 || blockKb > 32 || recordSize < 1 || numFields < 1 || numFields > 255)
        return fail(QStringLiteral("block size, record size or field count"));
    const int blockSize = blockKb * 1024;
    // The header must hold all field descriptions and lie fully in the bytes read: version 7 with
    // 10 fields needs at least 120 + 20 = 140 bytes. This makes the descriptor loop below stay
    // inside head.
    if (headerSize < fieldInfo + 2 * numFields || headerSize > head.size() || (version >= 5 && headerSize < 0x78))
        return fail(QStringLiteral("header size %1").arg(headerSize));
    // Calculated in 64 bits: 65535 blocks of 32768 bytes are 2147450880, and a large header on top
    // would overflow an int.
    if (qint64(headerSize) + qint64(fileBlocks) * blockSize > fileSize)
        return fail(QStringLiteral("more blocks than the file holds"));
    int sum = 0;
    QList<ParadoxField> fields;
    for (int i = 0; i < numFields; ++i) {
        const int type = uchar(head[fieldInfo + 2 * i]);
        const int len = uchar(head[fieldInfo + 2 * i + 1]);
        const int want = expectedLength(type);
        if (want < 0 || (want == 0 && len < 1) || (want > 0 && len != want))
            return fail(QStringLiteral("field %1 type %2 length %3").arg(i).arg(type).arg(len));
        sum += len;
        fields.append({QString(), type, len});
    }
    // pxlib copies the table name with strdup: it must end inside its area.
    const int nameAt = fieldInfo + 2 * numFields + 4 + 4 * numFields;
    // Before the name lie the descriptions, 4 bytes, and 4 bytes per field. Version 7 with 10
    // fields puts it at 120 + 20 + 4 + 40 = 184, so the header must reach at least 263.
    const int nameLength = version == 12 ? 261 : 79;
    if (nameAt + nameLength > headerSize || !head.mid(nameAt, nameLength).contains('\0'))
        return fail(QStringLiteral("table name"));
    // The equal sum lets the reading loop step from field to field without leaving the record. The
    // second test makes sure that at least one record fits into a block.
    if (sum != recordSize || recordSize > blockSize - 6)
        return fail(QStringLiteral("record size %1, fields %2").arg(recordSize).arg(sum));
    // Each block starts with 6 bytes of its own. A 2 KB block with records of 100 bytes holds 2042
    // / 100 = 20.
    const int perBlock = (blockSize - 6) / recordSize;
    // Bounds the count by what the blocks can hold before memory is reserved for it. The first
    // block matters only when there are records.
    if (numRecords > quint32(fileBlocks) * quint32(perBlock) || (numRecords > 0 && (firstBlock < 1 || firstBlock > fileBlocks)))
        return fail(QStringLiteral("record count %1").arg(numRecords));

    // The block chain: every block inside the file, none twice, the records adding up.
    struct Block { int number; int records; };
    std::vector<Block> chain;
    QSet<int> seen;
    quint32 total = 0;
    // Starts at 0 for an empty table, which leaves the chain empty. Otherwise it follows the
    // next-block numbers until one is 0; a number seen before ends the load, so a circular chain
    // cannot run forever.
    for (int b = numRecords > 0 ? firstBlock : 0; b != 0;) {
        if (b < 1 || b > fileBlocks || seen.contains(b))
            return fail(QStringLiteral("block chain at %1").arg(b));
        seen.insert(b);
        const qint64 at = qint64(headerSize) + qint64(b - 1) * blockSize;
        if (!file.seek(at))
            return fail(QStringLiteral("seek"));
        const QByteArray bh = file.read(6);
        if (bh.size() != 6)
            return fail(QStringLiteral("block header"));
        // The signed offset of the block's last record. With 100-byte records, 1900 means 20
        // records, 0 means one, and -100 means an empty block.
        const int add = i16(bh, 4);
        if (add < -recordSize || add % recordSize != 0 || add / recordSize + 1 > perBlock)
            return fail(QStringLiteral("block %1 size %2").arg(b).arg(add));
        const int n = add / recordSize + 1;
        total += quint32(n);
        if (total > numRecords)
            return fail(QStringLiteral("more records than the header says"));
        chain.push_back({b, n});
        b = u16(bh, 0);
    }
    if (total != numRecords)
        return fail(QStringLiteral("records %1 of %2").arg(total).arg(numRecords));

    // The checked file goes to pxlib, opened read-only so nothing can write the source.
    QString pxMessage;
    t_pxMessage = &pxMessage;
    // Clears the pointer on every return, since pxMessage is a local variable. Declared before px,
    // it is destroyed after it, so messages from closing the document still have a target.
    struct Reset { ~Reset() { t_pxMessage = nullptr; } } reset;
    PxDoc px;
    const QByteArray native = QFile::encodeName(path);
    px.fp = std::fopen(native.constData(), "rb");
    px.doc = PX_new2(collectError, nullptr, nullptr, nullptr);
    if (!px.fp || !px.doc)
        return fail(QStringLiteral("pxlib"));
    if (PX_open_fp(px.doc, px.fp) < 0)
        return fail(pxMessage);
    px.opened = true;
    // The conversions below use this document with sizes taken from the header read above, so both
    // readings must agree on fields, record size and record count.
    const pxhead_t* ph = px.doc->px_head;
    if (!ph || ph->px_numfields != numFields || ph->px_recordsize != recordSize || ph->px_numrecords != int(numRecords)
        || !ph->px_fields)
        return fail(QStringLiteral("pxlib header differs"));
    // The blocks are read here as they are: an encrypted table cannot be read.
    if (ph->px_encryption != 0)
        return fail(QStringLiteral("encrypted"));
    QSet<QString> names;
    for (int i = 0; i < numFields; ++i) {
        const pxfield_t& f = ph->px_fields[i];
        if (!f.px_fname || uchar(f.px_ftype) != fields[i].type || f.px_flen != fields[i].length)
            return fail(QStringLiteral("field %1 differs").arg(i));
        // Looks at no more than 64 bytes for the end of the name.
        const QByteArray raw(f.px_fname, int(strnlen(f.px_fname, 64)));
        fields[i].name = QString::fromLatin1(raw);
        // Names must differ even without regard to case, because fieldIndex compares them that way
        // and would find only the first.
        if (raw.isEmpty() || names.contains(fields[i].name.toLower()))
            return fail(QStringLiteral("field name %1").arg(i));
        names.insert(fields[i].name.toLower());
    }
    // A header without a code page is of the oldest format: Windows text.
    const int codePage = ph->px_doscodepage > 0 ? ph->px_doscodepage : 1252;
    QStringDecoder probe(decoderName(codePage).toLatin1().constData());
    if (!probe.isValid())
        return fail(QStringLiteral("code page %1").arg(codePage));

    QStringDecoder decoder(decoderName(codePage).toLatin1().constData());
    std::vector<QVariantList> rows;
    rows.reserve(numRecords);
    QByteArray block;
    for (const Block& blk : chain) {
        // Skips the block's own 6 bytes, so the records begin at the start of the buffer. Only the
        // used records are read, not the rest of the block.
        if (!file.seek(qint64(headerSize) + qint64(blk.number - 1) * blockSize + 6))
            return fail(QStringLiteral("seek"));
        block = file.read(qint64(blk.records) * recordSize);
        if (block.size() != blk.records * recordSize)
            return fail(QStringLiteral("short block"));
        for (int r = 0; r < blk.records; ++r) {
            char* rec = block.data() + qsizetype(r) * recordSize;
            QVariantList row;
            row.reserve(numFields);
            int off = 0;
            for (const ParadoxField& f : fields) {
                char* data = rec + off;
                off += f.length;
                QVariant v;
                // A field of zero bytes is empty in every type.
                if (std::all_of(data, data + f.length, [](char c) { return c == 0; })) {
                    // Appended although empty, so that each value keeps the index of its field. A
                    // stored number 0 does not end up here: Paradox sets the top bit of it.
                    row.append(v);
                    continue;
                }
                switch (f.type) {
                case pxfAlpha: {
                    // A text may fill its field without a closing zero byte, so the search is
                    // limited to the field's length.
                    const int n = int(strnlen(data, size_t(f.length)));
                    if (n > 0)
                        v = QString(decoder.decode(QByteArrayView(data, n)));
                    break;
                }
                case pxfShort: {
                    short s = 0;
                    // Only a result above 0 means that a value was delivered. Otherwise the field
                    // stays empty and the load goes on; the other types below do the same.
                    if (PX_get_data_short(px.doc, data, f.length, &s) > 0)
                        v = int(s);
                    break;
                }
                case pxfLong:
                case pxfAutoInc: {
                    long l = 0;
                    if (PX_get_data_long(px.doc, data, f.length, &l) > 0)
                        v = int(l);
                    break;
                }
                case pxfDate: {
                    long l = 0;
                    // Day 730120 plus the offset is Julian day 2451545, which is 1.1.2000. Numbers
                    // below 1 and days that give no valid date leave the field empty.
                    if (PX_get_data_long(px.doc, data, f.length, &l) > 0 && l > 0) {
                        int y = 0, m = 0, d = 0;
                        PX_SdnToGregorian(l + kSdnOffset, &y, &m, &d);
                        const QDate date(y, m, d);
                        if (date.isValid())
                            v = date;
                    }
                    break;
                }
                case pxfCurrency:
                case pxfNumber: {
                    double d = 0;
                    if (PX_get_data_double(px.doc, data, f.length, &d) > 0)
                        v = d;
                    break;
                }
                case pxfLogical: {
                    char c = 0;
                    if (PX_get_data_byte(px.doc, data, f.length, &c) > 0)
                        v = c != 0;
                    break;
                }
                default: break;
                }
                row.append(v);
            }
            rows.push_back(std::move(row));
        }
    }
    // Reached only when every block was read in full, so a partly read table does not become
    // visible.
    m_fields = fields;
    m_rows = std::move(rows);
    m_codePage = codePage;
    return true;
}

} // namespace vnx::takeover
