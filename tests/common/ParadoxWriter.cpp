/*
 * Writes a Paradox table through pxlib from Qt values: the columns become pxlib's field array,
 * then each row is packed by hand into one fixed-size record buffer and appended. The two helpers
 * for type and length have to agree, because the offsets inside a record are running sums of the
 * same lengths that went into the header. A document or file that can't be created ends the call
 * at once, while a refused record is remembered and the remaining rows are still written.
 */
#include "common/ParadoxWriter.h"

#include <QDate>
#include <QFile>
#include <QStringEncoder>
#include <cstring>
#include <vector>

extern "C" {
#include <paradox.h>
}

namespace vnx::test {

namespace {

int pxType(char t)
{
    switch (t) {
    case 'A': return pxfAlpha;
    case 'S': return pxfShort;
    case 'I': return pxfLong;
    case '+': return pxfAutoInc;
    case '$': return pxfCurrency;
    case 'L': return pxfLogical;
    case 'D': return pxfDate;
    default: return 0;
    }
}

int pxLength(const PxColumn& c)
{
    switch (c.type) {
    case 'A': return c.length;
    case 'S': return 2;
    case 'L': return 1;
    case '$': return 8;
    default: return 4;
    }
}

// Handed to pxlib as its error handler so that nothing is printed; failures show in the return
// codes alone.
void ignoreError(pxdoc_t*, int, const char*, void*) {}

} // namespace

bool writeParadoxTable(const QString& path, const QList<PxColumn>& columns, const QList<QVariantList>& rows,
                       int codePage)
{
    pxdoc_t* doc = PX_new2(ignoreError, nullptr, nullptr, nullptr);
    if (!doc)
        return false;
    // pxlib frees the field array and names with its own allocator.
    auto* fields = static_cast<pxfield_t*>(doc->malloc(doc, sizeof(pxfield_t) * size_t(columns.size()), "fields"));
    for (int i = 0; i < columns.size(); ++i) {
        const QByteArray name = columns[i].name.toLatin1();
        fields[i].px_fname = static_cast<char*>(doc->malloc(doc, size_t(name.size()) + 1, "name"));
        std::memcpy(fields[i].px_fname, name.constData(), size_t(name.size()) + 1);
        fields[i].px_ftype = char(pxType(columns[i].type));
        fields[i].px_flen = pxLength(columns[i]);
        fields[i].px_fdc = 0;
    }
    if (PX_create_file(doc, fields, int(columns.size()), QFile::encodeName(path).constData(), pxfFileTypNonIndexDB) < 0) {
        PX_delete(doc);
        return false;
    }
    PX_set_value(doc, "codepage", float(codePage));
    // Pages 1250 to 1258 are named windows-n, others IBMn: 850 gives IBM850.
    QStringEncoder enc(codePage >= 1250 && codePage <= 1258 ? QStringLiteral("windows-%1").arg(codePage).toLatin1().constData()
                                                            : QStringLiteral("IBM%1").arg(codePage).toLatin1().constData());
    std::vector<char> rec(size_t(PX_get_recordsize(doc)));
    bool ok = true;
    for (const QVariantList& row : rows) {
        // The buffer is shared by all rows. Zeroed bytes are Paradox's NULL, so a field skipped
        // below must not keep the previous row's value.
        std::fill(rec.begin(), rec.end(), 0);
        int off = 0;
        for (int i = 0; i < columns.size(); ++i) {
            const PxColumn& c = columns[i];
            const int len = pxLength(c);
            char* data = rec.data() + off;
            // Moved on before the NULL check, so a skipped field still takes its space: lengths
            // 10, 2 and 4 start at 0, 10 and 12.
            off += len;
            const QVariant v = i < row.size() ? row[i] : QVariant();
            if (!v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
                continue;
            switch (c.type) {
            case 'A': {
                QByteArray bytes = enc.encode(v.toString());
                // The column's length counts encoded bytes, so the cut comes after encoding.
                bytes.truncate(len);
                PX_put_data_alpha(doc, data, len, bytes.data());
                break;
            }
            case 'S': PX_put_data_short(doc, data, len, short(v.toInt())); break;
            case '$': PX_put_data_double(doc, data, len, v.toDouble()); break;
            case 'L': PX_put_data_byte(doc, data, len, char(v.toBool() ? 1 : 0)); break;
            case 'D': {
                const QDate d = v.toDate();
                // Paradox counts 1 January of year 1 as day 1; its serial day number is 1721426.
                PX_put_data_long(doc, data, len, int(PX_GregorianToSdn(d.year(), d.month(), d.day()) - 1721425));
                break;
            }
            default: PX_put_data_long(doc, data, len, v.toInt()); break;
            }
        }
        if (PX_put_record(doc, rec.data()) < 0)
            ok = false;
    }
    PX_close(doc);
    PX_delete(doc);
    return ok;
}

} // namespace vnx::test
