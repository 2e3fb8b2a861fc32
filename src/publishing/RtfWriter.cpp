/*
 * Turns a text document into RTF bytes and stores them in a file. WriteRtf walks the blocks and
 * their fragments, writes text through the escaping and pictures as hexadecimal PNG, and collects
 * the colours it meets on the way. The header with the colour table is put in front once the walk
 * is done. Text is encoded for the code page and the fallback rule that this header declares, so
 * the escaping and the header must change together. Pictures that can't be loaded are reported by
 * name in the result rather than stopping the output.
 */
#include "publishing/RtfWriter.h"

#include "platform/FileErrors.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <array>
#include <cmath>
#include <vector>

namespace vnx {

namespace {

// Windows-1252 byte of the characters 0x80..0xFF (0 where the code page has none), built once
// from the project's Windows-1252 decoder.
struct Cp1252Table {
    std::array<char16_t, 128> upper{}; // byte 0x80 + i -> character
    Cp1252Table()
    {
        QByteArray bytes;
        for (int b = 0x80; b <= 0xFF; ++b)
            bytes.append(char(b));
        QStringDecoder dec("windows-1252");
        const QString s = dec.decode(bytes);
        for (int i = 0; i < 128 && i < s.size(); ++i) {
            const char16_t c = s.at(i).unicode();
            // Unassigned bytes come back as the replacement character or a C1 control.
            upper[std::size_t(i)] = (c == 0xFFFD || (c >= 0x80 && c < 0xA0)) ? 0 : c;
        }
    }
    // The byte for a character above 127, 0 when none.
    unsigned char byteOf(char16_t c) const
    {
        // From 0xA0 on, the code page and Unicode share the same numbers, so a direct check is
        // enough. Only the 32 bytes from 0x80 need a search: the euro sign U+20AC is found at
        // index 0 and gives byte 0x80. Unassigned entries hold 0, so a character of 0 must not be
        // passed in.
        if (c >= 0xA0 && c <= 0xFF)
            return upper[c - 0x80] == c ? static_cast<unsigned char>(c) : 0;
        for (std::size_t i = 0; i < 32; ++i)
            if (upper[i] == c)
                return static_cast<unsigned char>(0x80 + i);
        return 0;
    }
};

const Cp1252Table& cp1252()
{
    // Built on the first call and kept for the rest of the program, so the decoding runs once.
    static const Cp1252Table t;
    return t;
}

void appendHexByte(QByteArray& out, unsigned char b)
{
    static const char digits[] = "0123456789abcdef";
    out.append(digits[b >> 4]);
    out.append(digits[b & 15]);
}

// The character properties that are carried over to RTF. The size is in half points because \fs
// counts in them, and colour 0 is the reader's default colour. WriteRtf compares two of these to
// see whether a format change must be written.
struct RunFormat {
    int halfPoints = 16;
    bool bold = false;
    int colour = 0;
    bool operator==(const RunFormat&) const = default;
};

// Returns the position in the RTF colour table and adds the colour if it is new. The numbers start
// at 1 because entry 0 is the empty default: the first colour is pushed, the size becomes 1, and 1
// is returned. Entries must not be reordered later, as the body already refers to them.
int colourIndex(std::vector<QRgb>& table, const QTextCharFormat& f)
{
    if (f.foreground().style() == Qt::NoBrush)
        return 0;
    const QRgb c = f.foreground().color().rgb() | 0xFF000000u;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i] == c)
            return int(i) + 1;
    table.push_back(c);
    return int(table.size());
}

RunFormat runFormat(std::vector<QRgb>& colours, const QTextCharFormat& f, double basePoints)
{
    RunFormat r;
    // A fragment without a size of its own reports 0 and takes the document's size. A size of 8.5
    // points becomes 17 half points, and the lower limit of 2 keeps at least one point.
    double pt = f.fontPointSize();
    if (pt <= 0)
        pt = basePoints;
    r.halfPoints = std::max(2, int(std::lround(pt * 2)));
    r.bold = f.fontWeight() >= QFont::DemiBold;
    r.colour = colourIndex(colours, f);
    return r;
}

// A resource may be held as an image or as a pixmap, so both are tried. A null image means the
// picture was not found.
QImage pictureOf(const QTextDocument& doc, const QString& name)
{
    const QVariant v = doc.resource(QTextDocument::ImageResource, QUrl(name));
    if (v.canConvert<QImage>()) {
        QImage img = v.value<QImage>();
        if (!img.isNull())
            return img;
    }
    if (v.canConvert<QPixmap>())
        return v.value<QPixmap>().toImage();
    return {};
}

void appendPicture(QByteArray& out, const QImage& img, const QTextImageFormat& f)
{
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    // Goal sizes in twips at 96 dots per inch: the size the document shows it at.
    const double w = f.width() > 0 ? f.width() : img.width();
    const double h = f.height() > 0 ? f.height() : img.height();
    out += "{\\pict\\pngblip\\picw" + QByteArray::number(img.width()) + "\\pich" + QByteArray::number(img.height()) +
           "\\picwgoal" + QByteArray::number(std::lround(w * 15)) + "\\pichgoal" + QByteArray::number(std::lround(h * 15)) + "\n";
    for (qsizetype i = 0; i < png.size(); ++i) {
        appendHexByte(out, static_cast<unsigned char>(png.at(i)));
        // Breaks the line after 64 bytes, that is 128 digits. RTF readers skip line breaks within
        // the picture data.
        if (i % 64 == 63)
            out.append('\n');
    }
    out += "}";
}

} // namespace

namespace {

void appendEscaped(QByteArray& out, QStringView text)
{
    const Cp1252Table& table = cp1252();
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c >= 0x20 && c < 0x7F) {
            if (c == '\\' || c == '{' || c == '}')
                out.append('\\');
            out.append(char(c));
        } else if (c == '\t') {
            out.append("\\tab ", 5);
        } else if (c == 0x2028 || c == '\n' || c == '\r') {
            // U+2028 is how Qt stores a line break inside a paragraph. The space after the control
            // word ends it and is not shown.
            out.append("\\line ", 6);
        } else if (c < 0x80 || c == QChar::ObjectReplacementCharacter) {
            // Control characters carry nothing a reader can show.
        } else if (const unsigned char b = table.byteOf(c)) {
            out.append("\\'", 2);
            appendHexByte(out, b);
        } else {
            out.append("\\u", 2);
            out.append(QByteArray::number(int(int16_t(c))));
            out.append('?');
        }
    }
}

} // namespace

QByteArray RtfEscape(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    appendEscaped(out, text);
    return out;
}

RtfOutput WriteRtf(const QTextDocument& doc)
{
    RtfOutput result;
    const QFont base = doc.defaultFont();
    // A font set in pixels has no point size and reports -1, hence the fallback.
    const double basePoints = base.pointSizeF() > 0 ? base.pointSizeF() : 8.0;
    std::vector<QRgb> colours;
    QByteArray body;
    body.reserve(doc.characterCount() * 2 + 256);
    // No real run has these values, so the first run always writes its format.
    RunFormat current{-1, false, -1};
    bool firstBlock = true;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // \par separates paragraphs instead of ending them, so three blocks get two of them. It
        // does not reset the character format, which is why current stays valid across blocks.
        if (!firstBlock)
            body += "\\par\n";
        firstBlock = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            const QTextCharFormat f = frag.charFormat();
            if (f.isImageFormat()) {
                const QTextImageFormat imgF = f.toImageFormat();
                const QImage img = pictureOf(doc, imgF.name());
                // One fragment may hold several replacement characters of the same picture.
                for (int n = 0; n < frag.length(); ++n) {
                    // A picture is listed once for each place where it is missing, so a name can
                    // occur repeatedly.
                    if (img.isNull())
                        result.missingPictures << imgF.name();
                    else
                        appendPicture(body, img, imgF);
                }
                continue;
            }
            const RunFormat r = runFormat(colours, f, basePoints);
            if (!(r == current)) {
                body += "\\fs" + QByteArray::number(r.halfPoints) + (r.bold ? "\\b" : "\\b0") + "\\cf" + QByteArray::number(r.colour) + " ";
                current = r;
            }
            appendEscaped(body, frag.text());
        }
    }

    // Written after the body because the colour table must stand before the text but is complete
    // only now. The single semicolon after \colortbl is the empty entry 0, which makes the first
    // collected colour number 1.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 ";
    // The readers of the file run on Windows: they get its fixed face, not the one printed here.
    out += "Courier New;}}\n{\\colortbl;";
    for (QRgb c : colours)
        out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue" + QByteArray::number(qBlue(c)) + ";";
    out += "}\n\\pard\\plain\\f0\n";
    out += body;
    out += "\n}\n";
    result.bytes = std::move(out);
    return result;
}

bool WriteRtfFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit. If opening,
    // writing or committing fails, the previous file stays as it was. The error text is optional
    // and is left untouched on success.
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit())
        return true;
    const QString why = fileErrorText(f);
    if (error)
        *error = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.\n\n%2").arg(QDir::toNativeSeparators(path), why);
    return false;
}

} // namespace vnx
