#pragma once
// RTF read back by a second reader: unrtf's HTML, reduced to the lines of text (one per
// paragraph, pictures as U+FFFC) and the picture files it wrote.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vnx::test {

bool UnrtfAvailable();

struct UnrtfDocument {
    QString html;        // the body as unrtf wrote it
    QStringList lines;   // text per paragraph, entities decoded
    QStringList pictures; // picture files written, in order
};

// Runs unrtf --html on the bytes in the folder (its pictures land there).
UnrtfDocument ReadWithUnrtf(const QByteArray& rtf, const QString& folder);

} // namespace vnx::test
