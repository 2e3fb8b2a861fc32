/*
 * Converts stored values into the tab-separated lines of an exchange payload and cuts such a
 * payload back into cells. For writing, encodeValue picks the text form by ValueKind, and
 * PayloadWriter joins tag, fields and TABs into lines that stay Unicode until bytes() converts
 * them to Windows-1252. For reading, parsePayload has splitPayload check and cut the raw bytes,
 * then locates the version line and the first record row. TAB, CR and LF separate cells and lines,
 * so text loses its control characters when written, and other control bytes are refused when
 * read.
 */
#include "exchange/Payload.h"

#include "backup/BackupFile.h"
#include "core/Routines.h"
#include "platform/db/Values.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <cmath>

namespace vnx::exchange {

namespace {

// This includes TAB, CR and LF; a value that kept one of them would break its cell or line apart.
bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

// Windows-1252 leaves these bytes undefined.
bool undefinedByte(unsigned char b)
{
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// An empty string counts as null, so both are written alike: "0" for a Bool, nothing for a number.
bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

} // namespace

QString plainText(const QString& text)
{
    const auto first = std::find_if(text.cbegin(), text.cend(), isControl);
    if (first == text.cend())
        return text; // shared, not copied
    QString out = text;
    // out.begin() detaches the copy from text, so the iterator into text cannot be used here and
    // is carried over as an offset.
    for (auto it = out.begin() + (first - text.cbegin()); it != out.end(); ++it)
        if (isControl(*it))
            *it = QLatin1Char(' ');
    return out;
}

// The replacements must come before plainText, which would turn the line breaks into blanks. CR LF
// becomes "#~", and unescapeText makes CR LF of it again; a TAB shares "~" with LF and reads back
// as a line break.
QString escapeText(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('\n'), QLatin1Char('~'));
    out.replace(QLatin1Char('\r'), QLatin1Char('#'));
    out.replace(QLatin1Char('\t'), QLatin1Char('~'));
    return plainText(out);
}

QString unescapeText(const QString& field)
{
    QString out = field;
    out.replace(QLatin1Char('#'), QLatin1Char('\r'));
    out.replace(QLatin1Char('~'), QLatin1Char('\n'));
    return out;
}

namespace {
// Fixed digits, not the locale's format.
QString fixedDigits(const QDate& d)
{
    const int day = d.day(), month = d.month(), year = d.year();
    if (year >= 1 && year <= 9999) {
        // Taken apart digit by digit: for 2024 the last four are 2024 / 1000 = 2, 2024 / 100 % 10
        // = 0, 2024 / 10 % 10 = 2 and 2024 % 10 = 4.
        const char16_t text[10] = {char16_t(u'0' + day / 10),  char16_t(u'0' + day % 10),          u'.',
                                   char16_t(u'0' + month / 10), char16_t(u'0' + month % 10),        u'.',
                                   char16_t(u'0' + year / 1000), char16_t(u'0' + year / 100 % 10),
                                   char16_t(u'0' + year / 10 % 10), char16_t(u'0' + year % 10)};
        // The constructor copies the ten characters, so the local array may go out of scope.
        return QString(reinterpret_cast<const QChar*>(text), 10);
    }
    // Reached for years outside 1 to 9999 and for an invalid date, whose parts are all 0 and give
    // "00.00.0000".
    return QStringLiteral("%1.%2.%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}
} // namespace

// A missing date is the single character "0" here, whereas fullDateText keeps the form of a date.
// A value that already is a QDate skips the parsing.
QString dateText(const QVariant& stored)
{
    const QDate d = stored.typeId() == QMetaType::QDate ? stored.toDate() : db::dateFromDb(stored);
    if (db::isNoDate(d))
        return QStringLiteral("0");
    return fixedDigits(d);
}

QString fullDateText(const QVariant& stored)
{
    const QDate d = stored.typeId() == QMetaType::QDate ? stored.toDate() : db::dateFromDb(stored);
    // A missing date is replaced by zeroDate before formatting, so the field holds a written-out
    // date in either case.
    return fixedDigits(db::isNoDate(d) ? db::zeroDate() : d);
}

QString boolText(const QVariant& stored)
{
    if (isNull(stored))
        return QStringLiteral("0");
    // For stored text, toBool takes "0" and "false" as false and other non-empty text as true.
    return stored.toBool() ? QStringLiteral("1") : QStringLiteral("0");
}

QString numberText(const QVariant& stored)
{
    if (isNull(stored))
        return {};
    bool ok = false;
    const qlonglong n = stored.toLongLong(&ok);
    // Whole numbers are written anew, so the text "007" becomes "7". What cannot be read as one,
    // such as "12a", keeps its text with control characters blanked.
    return ok ? QString::number(n) : plainText(stored.toString());
}

QString currencyText(const QVariant& stored)
{
    if (isNull(stored))
        return {};
    // Rounded as money first, then printed with two decimals in a form that does not depend on the
    // locale: 12.5 gives "12,50". There are no thousands separators, so the only point is the
    // decimal one.
    QString s = QString::number(db::roundMoney(stored.toDouble()), 'f', 2);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString floatText(const QVariant& stored)
{
    if (isNull(stored))
        return {};
    const double v = stored.toDouble();
    if (!std::isfinite(v))
        return {};
    // Fifteen significant digits hide the binary remainder: 0.1 + 0.2 gives "0,3". Trailing zeros
    // are dropped, and very large or small values appear with an exponent.
    QString s = QString::number(v, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString encodeValue(ValueKind kind, const QVariant& stored)
{
    switch (kind) {
    case ValueKind::Escaped:
        return escapeText(stored.toString());
    case ValueKind::Date:
        return dateText(stored);
    case ValueKind::FullDate:
        return fullDateText(stored);
    case ValueKind::Bool:
        return boolText(stored);
    case ValueKind::Number:
        return numberText(stored);
    case ValueKind::Currency:
        return currencyText(stored);
    case ValueKind::Float:
        return floatText(stored);
    // These kinds share the plain form below. Without a default label the compiler can warn when a
    // new kind is not handled here.
    case ValueKind::Text:
    case ValueKind::Key:
    case ValueKind::ListText:
        break;
    }
    return plainText(stored.toString());
}

namespace {
// The ending after field i of n written fields: TAB, except after the last field of a whole
// record without a final TAB.
bool tabAfter(const RecordDef& def, qsizetype i, qsizetype n)
{
    // With a NoTab layout of five fields, the fifth of five gets no TAB. If only three are
    // written, all three get one, so a short record ends with a TAB even there.
    return !(def.end == LineEnd::NoTab && n == qsizetype(def.fields.size()) && i + 1 == n);
}
} // namespace

// Expects fields that are already encoded and returns the line without its CR LF. The length of
// the list counts as the number of written fields, so a list shorter than the layout is ended like
// a short record.
QString recordLine(const RecordDef& def, const QStringList& encodedFields)
{
    QString l = QString::fromLatin1(def.tag) + QLatin1Char('\t');
    for (qsizetype i = 0; i < encodedFields.size(); ++i) {
        l += encodedFields[i];
        if (tabAfter(def, i, encodedFields.size()))
            l += QLatin1Char('\t');
    }
    // The last field already has its TAB from the loop; this is the second one.
    if (def.end == LineEnd::TwoTabs)
        l += QLatin1Char('\t');
    return l;
}

QString payloadVersion()
{
    return GetFileVersionString(QString());
}

// Writes the two head lines that parsePayload looks for. They go through line() and are therefore
// not counted as records.
PayloadWriter::PayloadWriter(const QString& description, const QString& version)
{
    line(plainText(description) + QLatin1Char('\t'));
    line(QStringLiteral("Version\t") + plainText(version) + QLatin1Char('\t'));
}

void PayloadWriter::line(const QString& l)
{
    m_text += l;
    m_text += QLatin1String("\r\n");
}

void PayloadWriter::writeRecord(const RecordDef& def, const QVariantList& values)
{
    writeValues(def, values, int(values.size()));
}

void PayloadWriter::writeValues(const RecordDef& def, const QVariantList& values, int count)
{
    // The smallest of the three limits keeps both indexes in range and lets a short form pass a
    // smaller count. tabAfter needs this number, not the size of the layout, to end the line
    // correctly.
    const qsizetype n = std::min({qsizetype(count), values.size(), qsizetype(def.fields.size())});
    m_text += QLatin1String(def.tag);
    m_text += QLatin1Char('\t');
    for (qsizetype i = 0; i < n; ++i)
        appendField(m_text, def, i, n, values[i]);
    // The line must match what recordLine builds from the same values in encoded form; a change to
    // the ending belongs in both.
    if (def.end == LineEnd::TwoTabs)
        m_text += QLatin1Char('\t');
    m_text += QLatin1String("\r\n");
    ++m_records;
}

// Shared by writeValues and writeSpliced, so a field put in later gets the same text and the same
// TAB as one written in sequence.
void PayloadWriter::appendField(QString& text, const RecordDef& def, qsizetype i, qsizetype n, const QVariant& stored)
{
    text += encodeValue(def.fields[size_t(i)].kind, stored);
    if (tabAfter(def, i, n))
        text += QLatin1Char('\t');
}

// Puts one field into a line encoded beforehand. head must hold the tag and the fields before i
// with their TABs, tail everything after field i but no line break; n is the field count of the
// complete record.
void PayloadWriter::writeSpliced(QStringView head, const RecordDef& def, qsizetype i, qsizetype n, const QVariant& stored,
                                 QStringView tail)
{
    m_text += head;
    appendField(m_text, def, i, n, stored);
    m_text += tail;
    m_text += QLatin1String("\r\n");
    ++m_records;
}

void PayloadWriter::writeEncoded(const RecordDef& def, const QStringList& encodedFields)
{
    line(recordLine(def, encodedFields));
    ++m_records;
}

QByteArray PayloadWriter::bytes() const
{
    // Converts the whole text again on each call.
    return backup::toCp1252(m_text);
}

bool versionAccepted(const QString& version)
{
    // Compares the first five characters as text: "4.5.12" is cut to "4.5.1" and accepted, "4.5.0"
    // is refused, and so is an empty version.
    return version.left(5).compare(QLatin1String("4.5.1")) >= 0;
}

namespace {

PayloadError badByte(int line, unsigned char b)
{
    // The byte is shown with two hex digits, so 7 appears as 0x07.
    return PayloadError(QStringLiteral("Zeile %1 enthält das Zeichen 0x%2, das in einer Exportdatei nicht vorkommen darf.")
                            .arg(line)
                            .arg(QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0'))));
}

// One pass over the bytes: each byte checked, lines cut at CR LF, CR or LF (a break at the very
// end starts no line), cells at TABs (a final TAB adds no cell), and each cell decoded once,
// straight from its bytes. The same rows as splitTabText of the decoded text.
QList<QStringList> splitPayload(const QByteArray& bytes)
{
    enum : unsigned char { Plain, Tab, Cr, Lf, Bad };
    static const auto classes = [] {
        std::array<unsigned char, 256> c{};
        // TAB, CR and LF are tested first, as they would otherwise fall under the range below 0x20
        // and be refused.
        for (int b = 0; b < 256; ++b)
            c[size_t(b)] = b == '\t' ? Tab : b == '\r' ? Cr : b == '\n' ? Lf
                           : (b < 0x20 || b == 0x7F || undefinedByte((unsigned char)b)) ? Bad : Plain;
        return c;
    }();
    const char* const data = bytes.constData();
    const qsizetype n = bytes.size();
    QList<QStringList> rows;
    // A rough guess that only saves reallocations; the number of rows is not limited by it.
    rows.reserve(n / 64 + 16);
    QStringList cells;
    qsizetype lineStart = 0, cellStart = 0;
    int line = 1;
    // Texts that recur on nearly every line are shared rather than decoded again: the cells of
    // one character ("0", "1") and a line's tag when the line before had the same.
    static const auto singles = [] {
        std::array<QString, 256> t;
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            t[size_t(b)] = backup::fromCp1252(&c, 1);
        }
        return t;
    }();
    QString tag;
    // A view into bytes, which does not change during the pass. It is set together with tag, so
    // the two describe the same text.
    QByteArrayView tagBytes;
    // Adds the cell from cellStart up to end, but does not move cellStart; the loop does that.
    const auto cell = [&](qsizetype end) {
        const qsizetype len = end - cellStart;
        const QByteArrayView raw(data + cellStart, len);
        // A tag of one character takes this way too and leaves tag and tagBytes as they were,
        // still a matching pair.
        if (len == 1) {
            cells.append(singles[static_cast<unsigned char>(data[cellStart])]);
        } else if (cells.isEmpty() && len > 0 && raw == tagBytes) {
            cells.append(tag);
        } else {
            // An empty cell is an empty text, not a null one, as the text split gave it.
            cells.append(len > 0 ? backup::fromCp1252(data + cellStart, len) : QStringLiteral(""));
            if (cells.size() == 1) {
                tag = cells.first();
                tagBytes = raw;
            }
        }
    };
    const auto endLine = [&](qsizetype end) {
        if (end > cellStart) // a final TAB (or an empty line) adds no cell
            cell(end);
        // The next line is likely as wide as this one, so its room is reserved at once. cells gets
        // a new list because its content is unspecified after the move.
        const qsizetype width = cells.size();
        rows.append(std::move(cells));
        cells = QStringList();
        cells.reserve(width);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        switch (classes[b]) {
        case Plain:
            continue;
        case Tab:
            cell(i);
            cellStart = i + 1;
            continue;
        case Bad:
            throw badByte(line, b);
        case Cr:
        case Lf:
            endLine(i);
            // Takes CR LF as one break; otherwise the LF would add an empty row after each line
            // and put the line numbers in messages off.
            if (b == '\r' && i + 1 < n && data[i + 1] == '\n')
                ++i;
            lineStart = cellStart = i + 1;
            ++line;
            continue;
        }
    }
    // For a last line without a break. lineStart is tested rather than cellStart, because after a
    // final "a" and TAB cellStart equals n, yet the row still has to be added.
    if (lineStart < n)
        endLine(n);
    return rows;
}

} // namespace

Payload parsePayload(const QByteArray& bytes, bool checkVersion)
{
    // Checked before the split, which would need a multiple of this memory for its rows and cells.
    if (bytes.size() > kMaxPayloadBytes)
        throw PayloadError(QStringLiteral("Die Exportdatei ist größer als %1 MB.").arg(kMaxPayloadBytes / (1024 * 1024)));
    Payload p;
    p.rows = splitPayload(bytes);
    // Only a payload of zero bytes has no rows. A lone line break gives one row without cells,
    // which value(0) reads as an empty description.
    if (p.rows.isEmpty())
        throw PayloadError(QStringLiteral("Die Exportdatei ist leer."));
    p.description = p.rows[0].value(0);
    int versionRow = -1;
    // Starts behind the description, which may itself read "Version"; the first match counts.
    for (int r = 1; r < p.rows.size(); ++r)
        if (p.rows[r].value(0) == QLatin1String("Version")) {
            versionRow = r;
            break;
        }
    // Without the check a payload may lack the version line, and its records then begin right
    // behind the description. A version line that does exist is still read below.
    if (versionRow < 0 && !checkVersion) {
        p.firstRecordRow = 1;
        return p;
    }
    if (versionRow < 0)
        throw PayloadError(QStringLiteral("Die Exportdatei enthält keine Versionsangabe."));
    // A version line without a second cell gives an empty version, which the check refuses.
    p.version = p.rows[versionRow].value(1);
    if (checkVersion && !versionAccepted(p.version))
        throw PayloadError(QStringLiteral("Die Exportdatei wurde mit einer älteren Programmversion (%1) erstellt und kann nicht gelesen werden.")
                               .arg(p.version));
    // Rows between the description and the version line are not treated as records.
    p.firstRecordRow = versionRow + 1;
    return p;
}

} // namespace vnx::exchange
