// The RTF writer: bytes of a small document, the escaping, and documents read back by unrtf.
#include "publishing/RtfWriter.h"
#include "UnrtfRead.h"
#include "publishing/TextModule.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace vnx::test {
namespace {

// A name with everything that needs care: RTF's own characters, umlauts and ß, the euro sign
// (0x80 in Windows-1252), a character outside Windows-1252 and one beyond the basic plane.
const QString kAwkward = QStringLiteral("Sp\\Vg {Süd} Weiß € 中 ") + QString::fromUcs4(U"\U0001F600") + QStringLiteral(" \\par");

// The parent owns the document, so a test's local QObject frees it at the end of the scope.
QTextDocument* textDocument(QObject* parent, const std::vector<TextLine>& lines)
{
    auto* doc = new QTextDocument(parent);
    PrepareTextDocument(*doc);
    AppendTextLines(*doc, lines);
    return doc;
}

// Pins the whole output, so any change to header, font table, colour table or line breaks shows up
// here. Sizes are in half points: \fs20 is 10 pt for the title, \fs16 is 8 pt for the body. The
// empty third line adds neither format codes nor a \par, as \par stands only between paragraphs.
TEST(RtfWriterTest, SmallDocumentByteForByte)
{
    QObject owner;
    QTextDocument* doc = textDocument(&owner, {{QStringLiteral("Ä{x}"), TextFormat::Title}, {QStringLiteral("a\\b€中") + QString::fromUcs4(U"\U0001F600"), TextFormat::Body}, {"", TextFormat::Body}});
    const QByteArray expected = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
                                "{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 Courier New;}}\n"
                                "{\\colortbl;\\red0\\green0\\blue255;\\red0\\green0\\blue0;}\n"
                                "\\pard\\plain\\f0\n"
                                "\\fs20\\b\\cf1 \\'c4\\{x\\}\\par\n"
                                "\\fs16\\b0\\cf2 a\\\\b\\'80\\u20013?\\u-10179?\\u-8704?\\par\n"
                                "\n}\n";
    const RtfOutput out = WriteRtf(*doc);
    EXPECT_EQ(out.bytes, expected);
    EXPECT_TRUE(out.missingPictures.isEmpty());
}

TEST(RtfWriterTest, EscapingTable)
{
    const std::pair<QString, QByteArray> cases[] = {
        {QStringLiteral("\\par{}"), "\\\\par\\{\\}"},
        {QStringLiteral("äöüÄÖÜß"), "\\'e4\\'f6\\'fc\\'c4\\'d6\\'dc\\'df"},
        {QStringLiteral("€‚„…–—‘’“”"), "\\'80\\'82\\'84\\'85\\'96\\'97\\'91\\'92\\'93\\'94"}, // 0x80..0x9F are not Latin-1
        {QString(QChar(0x0081)), "\\u129?"},                                                 // unassigned in the code page
        {QStringLiteral("中"), "\\u20013?"},
        {QString(QChar(0xFFFD)), "\\u-3?"},
        {QString::fromUcs4(U"\U0001F600"), "\\u-10179?\\u-8704?"},
        {QStringLiteral("a\tb"), "a\\tab b"},
        {QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b"), "a\\line b"},
        {QStringLiteral("x\x01y"), "xy"},
    };
    for (const auto& [text, rtf] : cases)
        EXPECT_EQ(RtfEscape(text), rtf) << text.toStdString();
}

TEST(RtfWriterTest, PictureWithoutImageDataIsLeftOutAndNamed)
{
    QTextDocument doc;
    PrepareTextDocument(doc);
    QTextCursor cur(&doc);
    QTextImageFormat f;
    // Only the name is set and no image is registered under it, so the writer finds no data to
    // embed.
    f.setName(QStringLiteral("fehlt.png"));
    cur.insertImage(f);
    cur.insertText(QStringLiteral("danach"));
    const RtfOutput out = WriteRtf(doc);
    EXPECT_EQ(out.missingPictures, QStringList{QStringLiteral("fehlt.png")});
    EXPECT_FALSE(out.bytes.contains("\\pict"));
    // Text after the missing picture must still be written.
    EXPECT_TRUE(out.bytes.contains("danach"));
}

TEST(RtfWriterTest, WriteFileReplacesWholeOrReports)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("TEST.RTF"));
    QString error;
    // The first content is longer than the second, so bytes left over from an overwrite in place
    // would show up in the readAll() comparison.
    ASSERT_TRUE(WriteRtfFile(file, "{\\rtf1 alt}", &error));
    ASSERT_TRUE(WriteRtfFile(file, "{\\rtf1}", &error));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("{\\rtf1}"));
    // A folder in the file's place cannot be replaced.
    const QString blocked = dir.filePath(QStringLiteral("BLOCK.RTF"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(WriteRtfFile(blocked, "{\\rtf1}", &error));
    // The message has to name the file that could not be written.
    EXPECT_TRUE(error.contains(QStringLiteral("BLOCK.RTF"))) << error.toStdString();
}

// Reads the written RTF back through the external unrtf program. Each test gets its own fixture
// object and so its own temporary folder.
class UnrtfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp() keeps the test body from running, so machines without unrtf report a
        // skip and not a failure.
        if (!UnrtfAvailable())
            GTEST_SKIP() << "unrtf is not installed (scripts/deps.sh installs it)";
    }
    QTemporaryDir m_dir;
};

TEST_F(UnrtfTest, AwkwardNamesAndFormatsComeBack)
{
    QObject owner;
    QTextDocument* doc = textDocument(&owner, {{QStringLiteral("Kreisliga Titel"), TextFormat::Title},
                                               {QStringLiteral("1. Spieltag Kopf"), TextFormat::Heading},
                                               {kAwkward, TextFormat::Body},
                                               {"", TextFormat::Body},
                                               {QStringLiteral("  zwei  Blanks"), TextFormat::Body}});
    const QByteArray rtf = WriteRtf(*doc).bytes;
    // Checked on the raw bytes because the text read back can no longer show double blanks.
    EXPECT_TRUE(rtf.contains("  zwei  Blanks"));
    const UnrtfDocument read = ReadWithUnrtf(rtf, m_dir.path());
    ASSERT_GE(read.lines.size(), 5) << read.html.toStdString();
    // unrtf folds runs of blanks, which the bytes themselves keep.
    const QStringList expected{QStringLiteral("Kreisliga Titel"), QStringLiteral("1. Spieltag Kopf"), kAwkward, QString(), QStringLiteral(" zwei Blanks")};
    EXPECT_EQ(read.lines.mid(0, 5), expected) << read.html.toStdString();
    // Extra lines at the end are accepted as long as they are blank.
    for (const QString& rest : read.lines.mid(5))
        EXPECT_TRUE(rest.trimmed().isEmpty());

    // Each line's format: the markup just before its text.
    const auto markupBefore = [&read](const QString& text) {
        // Looks for the first nine characters only, then takes the HTML from the last <br before
        // them up to the text. Without such a break lastIndexOf() gives -1, and the max() makes
        // the cut start at the beginning.
        const qsizetype at = read.html.indexOf(text.left(9));
        const qsizetype from = std::max<qsizetype>(0, read.html.lastIndexOf(QLatin1String("<br"), at));
        return read.html.mid(from, at - from).toLower();
    };
    // The title is the first line with no break before it, so everything ahead of its text counts
    // as its markup.
    const QString title = read.html.left(read.html.indexOf(QStringLiteral("Kreisliga"))).toLower();
    EXPECT_TRUE(title.contains("<b>")) << title.toStdString();
    EXPECT_TRUE(title.contains("#0000ff")) << title.toStdString();
    EXPECT_TRUE(title.contains("size=\"2\"")) << title.toStdString();
    const QString heading = markupBefore(QStringLiteral("1. Spieltag"));
    EXPECT_TRUE(heading.contains("size=\"1\"")) << heading.toStdString();
    // The search text stops before the ü, so the match does not depend on how unrtf writes umlauts
    // in HTML.
    const QString body = markupBefore(QStringLiteral("Sp\\Vg {S"));
    // The body keeps the heading's size, which unrtf leaves open: the last size set before it.
    const QString beforeBody = read.html.left(read.html.indexOf(QStringLiteral("Sp\\Vg {S")));
    EXPECT_TRUE(beforeBody.mid(beforeBody.lastIndexOf(QLatin1String("size="))).startsWith(QLatin1String("size=\"1\"")))
        << body.toStdString();
    EXPECT_TRUE(body.contains("#000000")) << body.toStdString();
    // The closing tag shows that bold from the lines above ends before the body text.
    EXPECT_TRUE(body.contains("</b>")) << body.toStdString();
}

TEST_F(UnrtfTest, PictureComesBackAtItsPlaceWithItsSize)
{
    QObject owner;
    QTextDocument* doc = textDocument(&owner, {{QStringLiteral("vorher"), TextFormat::Body}});
    // Width and height differ, so swapped sides would fail the size check.
    QImage img(37, 21, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QTextCursor cur(doc);
    cur.movePosition(QTextCursor::End);
    // Gives the picture a new paragraph; otherwise it would follow "vorher" on the same line.
    cur.insertBlock();
    InsertTextPicture(cur, img, QStringLiteral("bild.png"));
    cur.insertText(QStringLiteral("nachher"));
    const UnrtfDocument read = ReadWithUnrtf(WriteRtf(*doc).bytes, m_dir.path());
    // Must stop the test on failure, since pictures[0] is read next.
    ASSERT_EQ(read.pictures.size(), 1) << read.html.toStdString();
    EXPECT_EQ(QImage(read.pictures[0]).size(), img.size());
    ASSERT_GE(read.lines.size(), 4);
    // U+FFFC, the object replacement character, marks the picture's place in the lines read back.
    // The text inserted after it comes two lines further down, with an empty line between.
    EXPECT_EQ(read.lines.mid(0, 4), (QStringList{QStringLiteral("vorher"), QString(QChar(0xFFFC)), QString(), QStringLiteral("nachher")}));
}

} // namespace
} // namespace vnx::test
