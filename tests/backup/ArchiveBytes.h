/*
 * Builds backup archives in memory one field at a time and gives tests helpers to write, list and
 * compare files on disk. The appenders of Bytes return the builder itself, so a chained expression
 * lays the fields down in the order it is read, and b holds the result. Nothing checks that order,
 * so a test can also compose unusual archives.
 */
#pragma once
// Archives written byte by byte, and what the tests read back from folders.
#include "backup/BackupFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>
#include <zlib.h>

namespace vnx::test {

struct Bytes {
    QByteArray b;
    Bytes& i32(qint32 v)
    {
        // The low byte goes first whatever the host's byte order: -7 becomes F9 FF FF FF.
        const quint32 u = quint32(v);
        for (int i = 0; i < 4; ++i)
            b += char((u >> (8 * i)) & 0xFF);
        return *this;
    }
    Bytes& raw(const QByteArray& r)
    {
        b += r;
        return *this;
    }
    Bytes& text(const QByteArray& t) { return i32(qint32(t.size())).raw(t); }
    Bytes& header(const QByteArray& title, qint32 total, qint32 count) { return text(title).i32(total).i32(count); }
    // The explicit length keeps the closing NUL, which a plain C string conversion would drop.
    Bytes& ec2() { return raw(QByteArray("EC2\0", 4)); }
    Bytes& compressed(const QByteArray& chunk)
    {
        const QByteArray z = zlibStream(chunk);
        return i32(qint32(z.size())).raw(z);
    }
    // A negative length marks a chunk kept uncompressed: 3616 bytes follow the number -3616. An
    // empty chunk would write 0, the value that ends a run of blocks.
    Bytes& stored(const QByteArray& chunk) { return i32(-qint32(chunk.size())).raw(chunk); }

    static QByteArray zlibStream(const QByteArray& chunk, int level = 6)
    {
        // len starts as the worst case; compress2 replaces it with the real size, to which the
        // buffer is then cut.
        uLongf len = compressBound(uLong(chunk.size()));
        QByteArray out(qsizetype(len), Qt::Uninitialized);
        compress2(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(chunk.constData()), uLong(chunk.size()), level);
        out.resize(qsizetype(len));
        return out;
    }
};

// A cursor over written bytes.
struct Reader {
    QByteArray b;
    qsizetype pos = 0;
    qint32 i32()
    {
        const auto* p = reinterpret_cast<const uchar*>(b.constData() + pos);
        pos += 4;
        return qint32(quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24);
    }
    QByteArray take(qsizetype n)
    {
        const QByteArray r = b.mid(pos, n);
        pos += n;
        return r;
    }
};

// Every file below a folder (relative path -> bytes), the tests' view of "nothing changed".
inline QMap<QString, QByteArray> folderContents(const QString& root)
{
    QMap<QString, QByteArray> out;
    // Hidden files count too, so a leftover temporary file shows up as a change; empty folders do
    // not.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        out.insert(QDir(root).relativeFilePath(path), f.readAll());
    }
    return out;
}

// Looks in root itself, not in its subfolders.
inline QStringList hiddenLeftovers(const QString& root)
{
    return QDir(root).entryList({QStringLiteral(".vnx*")}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

inline QByteArray randomBytes(qsizetype n, quint32 seed)
{
    QByteArray b(n, Qt::Uninitialized);
    // The + 1 keeps seed 0 from giving a zero state, which the xorshift steps would never leave.
    quint32 x = seed * 2654435761u + 1;
    for (qsizetype i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b[i] = char(x & 0xFF);
    }
    return b;
}

} // namespace vnx::test
