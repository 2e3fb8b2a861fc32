// The reading side: rows and cells, the version test, the frame checks, and random files.
#include "backup/BackupFile.h"
#include "exchange/Payload.h"
#include "platform/TabText.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vnx;
using namespace vnx::exchange;

namespace {

QByteArray samplePayload()
{
    PayloadWriter w(QStringLiteral("Test"), QStringLiteral("4.5.3.11"));
    w.writeEncoded({"K", "", LineEnd::OneTab, {}}, {"1", "Nord", "", "x"});
    w.writeEncoded({"SPLAN", "", LineEnd::TwoTabs, {}}, {"1", escapeText(QStringLiteral("a\r\nb"))});
    return w.bytes();
}

TEST(PayloadRead, RowsAndCells)
{
    EXPECT_EQ(splitTabText(QStringLiteral("K\t1\t\r\nV\t\tx\t\t\rZ\n\nE")),
              (QList<QStringList>{{"K", "1"}, {"V", "", "x", ""}, {"Z"}, {}, {"E"}}));
    EXPECT_EQ(splitTabText(QStringLiteral("\t\r\n")), (QList<QStringList>{{""}}));
    EXPECT_TRUE(splitTabText(QString()).isEmpty());
}

TEST(PayloadRead, VersionTest)
{
    EXPECT_TRUE(versionAccepted(QStringLiteral("4.5.3.11")));
    EXPECT_TRUE(versionAccepted(QStringLiteral("4.5.1.0")));
    EXPECT_FALSE(versionAccepted(QStringLiteral("4.5.0.99")));
    EXPECT_FALSE(versionAccepted(QStringLiteral("3.9.9.9")));
    // Peers compare the first five characters as text: the written version must keep one-digit
    // major and minor numbers and stay at or above 4.5.1.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\.\\d\\.\\d+\\.\\d+$")).match(payloadVersion()).hasMatch()) << payloadVersion().toStdString();
    EXPECT_TRUE(versionAccepted(payloadVersion()));
}

TEST(PayloadRead, WrittenPayloadReadsBack)
{
    const Payload p = parsePayload(samplePayload());
    EXPECT_EQ(p.description, QStringLiteral("Test"));
    EXPECT_EQ(p.version, QStringLiteral("4.5.3.11"));
    ASSERT_EQ(p.rows.size(), 4);
    EXPECT_EQ(p.firstRecordRow, 2);
    EXPECT_EQ(p.rows[2], (QStringList{"K", "1", "Nord", "", "x"}));
    EXPECT_EQ(p.rows[3], (QStringList{"SPLAN", "1", "a#~b", ""}));
    EXPECT_EQ(unescapeText(p.rows[3][2]), QStringLiteral("a\r\nb"));
}

TEST(PayloadRead, FrameRefusals)
{
    const struct {
        QByteArray bytes;
        const char* fault;
    } cases[] = {
        {"", "leer"},
        {"d\t\r\nK\t1\t\r\n", "keine Versionsangabe"},
        {"d\t\r\nVersion\t4.5.0.12\t\r\n", "älteren Programmversion (4.5.0.12)"},
        {"d\t\r\nVersion\t4.5.3.1\t\r\nK\t1\x01\t\r\n", "Zeile 3 enthält das Zeichen 0x01"},
        {QByteArray("d\t\r\nVersion\t4.5.3.1\t\nK") + QByteArray(1, '\0') + "\t\r\n", "Zeile 3 enthält das Zeichen 0x00"},
        {"d\t\r\nVersion\t4.5.3.1\t\r\nK\t\x81\t\r\n", "0x81"},
    };
    for (const auto& c : cases) {
        try {
            parsePayload(c.bytes);
            ADD_FAILURE() << c.fault;
        } catch (const PayloadError& e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.fault))) << e.text().toStdString();
        }
    }
}

// Random and mutated payloads: every one is either read or refused with a German text.
TEST(PayloadRead, FuzzedPayloadsNeverCrash)
{
    QRandomGenerator rng(67);
    const QByteArray sample = samplePayload();
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        QByteArray b;
        if (i % 3 == 0) {
            b.resize(rng.bounded(200));
            for (char& c : b)
                c = char(rng.bounded(256));
        } else {
            b = sample;
            for (int m = 0, n = 1 + rng.bounded(4); m < n; ++m) {
                const int pos = rng.bounded(int(b.size()));
                switch (rng.bounded(4)) {
                case 0: b[pos] = char(rng.bounded(256)); break;
                case 1: b.truncate(pos); break;
                case 2: b.insert(pos, "\t\r\n~#"[rng.bounded(5)]); break;
                default: b.remove(pos, 1 + rng.bounded(8)); break;
                }
                if (b.isEmpty())
                    break;
            }
        }
        try {
            const Payload p = parsePayload(b);
            EXPECT_TRUE(versionAccepted(p.version));
            EXPECT_GE(p.firstRecordRow, 2);
            ++accepted;
        } catch (const PayloadError& e) {
            EXPECT_FALSE(e.text().isEmpty());
        }
    }
    EXPECT_GT(accepted, 0);
}

// The one-pass reader cuts exactly as the shared text rule does on the decoded text, for texts
// of line breaks, TABs, letters and the code page's upper half.
TEST(PayloadRead, OnePassCutsAsTheTextRule)
{
    QRandomGenerator rng(91);
    const QByteArray alphabet("\t\t\r\n\r\nab ~#\x80\xE4\xFC\xDF\xA0\x9F", 17);
    for (int i = 0; i < 2000; ++i) {
        QByteArray b = "D\t\r\nVersion\t4.5.3.0\t";
        for (int n = rng.bounded(60); n > 0; --n)
            b += alphabet[rng.bounded(int(alphabet.size()))];
        const Payload p = parsePayload(b);
        const QList<QStringList> expected = splitTabText(backup::fromCp1252(b));
        ASSERT_EQ(p.rows, expected) << b.toHex().constData();
        for (qsizetype r = 0; r < p.rows.size(); ++r)
            for (const QString& cell : p.rows[r])
                EXPECT_FALSE(cell.isNull()); // an empty cell is an empty text, as the text rule gives it
    }
}

} // namespace
