/*
 * Writes RTF bytes to a file, has the external unrtf program turn them into HTML and strips that
 * HTML down to plain lines. Pictures are found by comparing the folder before and after the run.
 * The program has to be installed, which UnrtfAvailable tells beforehand; if the input file cannot
 * be written, the result stays empty.
 */
#include "UnrtfRead.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocumentFragment>

namespace vnx::test {

bool UnrtfAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty();
}

namespace {

QString decodeEntities(const QString& text)
{
    // Numeric entities become one UTF-16 unit each, so &#55357;&#56832; gives D83D and DE00,
    // together U+1F600. Named ones are left to Qt's HTML parser.
    static const QRegularExpression entity(QStringLiteral("&(#x[0-9a-fA-F]+|#[0-9]+|[A-Za-z][A-Za-z0-9]*);"));
    QString out;
    qsizetype at = 0;
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(at, m.capturedStart() - at);
        const QString e = m.captured(1);
        if (e.startsWith(QLatin1String("#x")))
            out += QChar(char16_t(e.mid(2).toUInt(nullptr, 16)));
        else if (e.startsWith(QLatin1Char('#')))
            out += QChar(char16_t(e.mid(1).toUInt())); // surrogates join in the string
        else
            out += QTextDocumentFragment::fromHtml(m.captured(0)).toPlainText();
        at = m.capturedEnd();
    }
    out += text.mid(at);
    return out;
}

} // namespace

UnrtfDocument ReadWithUnrtf(const QByteArray& rtf, const QString& folder)
{
    UnrtfDocument doc;
    const QString file = folder + QStringLiteral("/lesen.rtf");
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return doc;
    f.write(rtf);
    f.close();
    // Taken before the run, so pictures of an earlier call in the same folder are not counted
    // again.
    const QStringList before = QDir(folder).entryList({QStringLiteral("pict*")}, QDir::Files, QDir::Name);
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral("unrtf"), {QStringLiteral("--html"), file});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    const qsizetype b = html.indexOf(QLatin1String("<body>"));
    const qsizetype e = html.lastIndexOf(QLatin1String("</body>"));
    // 6 is the length of <body>. Without that tag the whole output is kept, and without a closing
    // tag everything up to the end.
    doc.html = b >= 0 ? html.mid(b + 6, (e > b ? e : html.size()) - b - 6) : html;
    for (const QString& pic : QDir(folder).entryList({QStringLiteral("pict*")}, QDir::Files, QDir::Name))
        if (!before.contains(pic))
            doc.pictures << folder + QLatin1Char('/') + pic;

    QString body = doc.html;
    body.remove(QRegularExpression(QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption));
    // Raw line breaks go before <br> is turned into a newline, so only <br> separates lines.
    // Entities are decoded last, or &lt;c&gt; would become a tag and be stripped.
    body.remove(QLatin1Char('\n'));
    body.remove(QLatin1Char('\r'));
    body.replace(QRegularExpression(QStringLiteral("<img[^>]*>"), QRegularExpression::CaseInsensitiveOption), QString(QChar(0xFFFC)));
    body.replace(QRegularExpression(QStringLiteral("<br[^>]*>"), QRegularExpression::CaseInsensitiveOption), QStringLiteral("\n"));
    body.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    doc.lines = decodeEntities(body).split(QLatin1Char('\n'));
    return doc;
}

} // namespace vnx::test
