#pragma once
// The text module's document as RTF for a word processor: one paragraph per block, runs of equal
// size, weight and colour, pictures as PNG. Every character of the text is escaped, so nothing
// from the data can become a control word.
#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace vnx {

struct RtfOutput {
    QByteArray bytes;
    // Pictures left out because the document holds no image data for them (their names).
    QStringList missingPictures;
};

RtfOutput WriteRtf(const QTextDocument& doc);

// The text of one run as RTF: \ { } escaped, Windows-1252 characters above 127 as \'hh, every
// other character as \uN? (UTF-16 units, N signed), tab and line separator as control words.
QByteArray RtfEscape(const QString& text);

// Writes the bytes to the file, replacing it whole; false with a German message on failure.
bool WriteRtfFile(const QString& path, const QByteArray& bytes, QString* error);

} // namespace vnx
