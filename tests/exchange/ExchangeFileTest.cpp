// A whole exchange file: the archive around the payload, the names, the refusals, the clean-up.
#include "ExchangeFixture.h"

#include "backup/ArchiveBytes.h"
#include "core/Global.h"
#include "exchange/ExchangeFile.h"

#include <QDir>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace vnx;
using namespace vnx::exchange;
using vnx::test::readFile;
using vnx::test::writeFile;

namespace {

// A data run read at the cursor; the zlib headers of its blocks into headers.
QByteArray readRun(test::Reader& c, QList<QByteArray>* headers = nullptr)
{
    // The length is given because the mark ends in a zero byte, which a plain string conversion
    // would drop.
    EXPECT_EQ(c.take(4), QByteArray("EC2\0", 4));
    QByteArray data;
    // Each block has its length in front, and a length of 0 ends the run. A positive length
    // announces compressed bytes, a negative one bytes stored as they are: -5 means five plain
    // bytes.
    for (qint32 n = c.i32(); n != 0; n = c.i32()) {
        const QByteArray block = c.take(n > 0 ? n : -n);
        if (n < 0) {
            data += block;
            continue;
        }
        if (headers)
            *headers << block.left(2);
        // The buffer is as large as a chunk can be before compression, so uncompress reports an
        // error for a block that unpacks to more.
        QByteArray chunk(backup::kChunkSize, Qt::Uninitialized);
        uLongf len = backup::kChunkSize;
        EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(chunk.data()), &len, reinterpret_cast<const Bytef*>(block.constData()), uLong(block.size())), Z_OK);
        // uncompress has replaced len with the real size. The rest of the buffer is uninitialised
        // and must not get into the data.
        data += chunk.left(qsizetype(len));
    }
    return data;
}

class ExchangeFileTest : public test::ExchangeTest {
protected:
    QString dir() const { return Global().ExchangeDir; }
    // Exports district 1 under the given name and hands back the result, so tests can use it for
    // refused exports as well as for successful ones.
    ExportResult exportDistricts(const QString& name, const QString& description = QStringLiteral("Beschreibung"))
    {
        return writeExchangeFile({ExchangeKind::SKR, name, description},
                                 [](MasterRecordWriter& w) { WriteMasterKind(ExchangeKind::SKR, w, {{"1"}}); });
    }
};

TEST_F(ExchangeFileTest, ArchiveHoldsTheFileListAndOnePayloadMember)
{
    district(QStringLiteral("1"), QStringLiteral("Nord"));
    QString archiveName;
    // The blanks around the name are there on purpose: they must be gone from both the archive
    // name and the payload name.
    ASSERT_EQ(writeExchangeFile({ExchangeKind::SKR, QStringLiteral(" Kreise1 "), QStringLiteral("15.12.2026, Kreise aus Stammdaten")},
                                [](MasterRecordWriter& w) { WriteMasterKind(ExchangeKind::SKR, w, {{"1"}}); }, &archiveName),
              ExportResult::Written);
    EXPECT_EQ(archiveName, QStringLiteral("Kreise1.SKR"));
    EXPECT_TRUE(box().shown.empty());

    // The payload stays beside the archive after the export, and deleteExchangePayloads removes it
    // later.
    const QByteArray payload = readFile(dir() + QStringLiteral("Kreise1.EPX"));
    EXPECT_EQ(payload, QByteArray("15.12.2026, Kreise aus Stammdaten\t\r\nVersion\t") + payloadVersion().toLatin1()
                  + QByteArray("\t\r\nK\t1\tNord\t\t\t\t\t\t\t\t\t\r\n"));

    // From here on the archive is read strictly from front to back. Each read moves the cursor, so
    // a line left out or moved shifts the meaning of all that follow.
    test::Reader c{readFile(dir() + archiveName)};
    EXPECT_EQ(c.take(c.i32()), QByteArray("15.12.2026, Kreise aus Stammdaten"));
    // Kept until the file list and the payload are known. It must equal the sum of their unpacked
    // sizes, not the size of the archive.
    const qint32 total = c.i32();
    EXPECT_EQ(c.i32(), 1);              // one file
    EXPECT_EQ(c.take(c.i32()), QByteArray("FILE:LIST"));
    c.i32();
    const QByteArray list = readRun(c);
    // One line for each file in the archive, so a single line break here.
    EXPECT_EQ(list.count("\r\n"), 1);
    EXPECT_EQ(total, list.size() + payload.size());
    // The member carries a full path in lower case, although the file on disk is called
    // Kreise1.EPX.
    const QByteArray member = c.take(c.i32());
    EXPECT_TRUE(member.startsWith("c:\\"));
    EXPECT_TRUE(member.endsWith("\\kreise1.epx")) << member.constData();
    // The entry in the list starts with exactly the same path, followed by a TAB.
    EXPECT_TRUE(list.startsWith(member + '\t'));
    c.i32();
    QList<QByteArray> headers;
    EXPECT_EQ(readRun(c, &headers), payload);
    // The short payload fits into one chunk and is stored compressed, so exactly one zlib header
    // turns up. ASSERT protects the access to headers[0].
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers[0], QByteArray("\x78\x01")); // deflate level 1
    EXPECT_EQ(c.i32(), 0);                          // end mark
    // The cursor stands at the end of the file, so nothing follows the end mark.
    EXPECT_EQ(c.pos, c.b.size());
}

TEST_F(ExchangeFileTest, EmptyDescriptionGivesOneTabAndAnEmptyTitle)
{
    ASSERT_EQ(exportDistricts(QStringLiteral("leer"), QString()), ExportResult::Written);
    EXPECT_TRUE(readFile(dir() + QStringLiteral("leer.EPX")).startsWith("\t\r\nVersion\t"));
    // The title comes first in the archive with its length in front. An empty title is a length of
    // 0, four zero bytes, with no text after it.
    EXPECT_EQ(readFile(dir() + QStringLiteral("leer.SKR")).left(4), QByteArray(4, '\0'));
}

TEST_F(ExchangeFileTest, NameProposalCountsOnlyTheKindsExtension)
{
    EXPECT_EQ(proposeExportName(ExchangeKind::SKR), QStringLiteral("Kreise1"));
    writeFile(dir() + QStringLiteral("Kreise1.SKR"), "x");
    // The lower case name counts too, so numbers 1 and 2 are taken and 3 is proposed. The two
    // Kreise3 files have other extensions and do not block it.
    writeFile(dir() + QStringLiteral("kreise2.skr"), "x");
    writeFile(dir() + QStringLiteral("Kreise3.SVR"), "x");
    writeFile(dir() + QStringLiteral("Kreise3.EPX"), "x");
    EXPECT_EQ(proposeExportName(ExchangeKind::SKR), QStringLiteral("Kreise3"));
    QFile::remove(dir() + QStringLiteral("Kreise1.SKR"));
    // The lowest free number is proposed and not the one after the highest: with Kreise1.SKR gone,
    // 1 is free again although 2 is still taken.
    EXPECT_EQ(proposeExportName(ExchangeKind::SKR), QStringLiteral("Kreise1"));
    writeFile(dir() + QStringLiteral("Spieler1.SML"), "x");
    EXPECT_EQ(proposeExportName(ExchangeKind::SSL), QStringLiteral("Spieler1"));
}

TEST_F(ExchangeFileTest, ExistingArchiveIsRefusedInAnyCaseAndLeftAlone)
{
    // Only the case of the extension differs from the name the export would write, and the content
    // "alt" shows whether the file was touched.
    writeFile(dir() + QStringLiteral("Kreise1.skr"), "alt");
    EXPECT_EQ(exportDistricts(QStringLiteral("Kreise1")), ExportResult::ArchiveExists);
    EXPECT_EQ(readFile(dir() + QStringLiteral("Kreise1.skr")), QByteArray("alt"));
    EXPECT_FALSE(QFile::exists(dir() + QStringLiteral("Kreise1.SKR")));
    // No payload either: the check for an existing archive runs before anything is written.
    EXPECT_FALSE(QFile::exists(dir() + QStringLiteral("Kreise1.EPX")));
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(box().shown[0].title, QStringLiteral("Kreise exportieren"));
    EXPECT_EQ(box().shown[0].text, QStringLiteral("Eine Exportdatei mit dem Namen\n\nKreise1.SKR\n\nist bereits vorhanden.\n\nÄndern Sie den Dateinamen."));
}

TEST_F(ExchangeFileTest, TypedNamesThatWouldBecomePathsAreRefused)
{
    const QString refused = QStringLiteral("Der Dateiname darf keine der Zeichen \\ / : * ? \" < > | enthalten.");
    // Two dots in a row and a tab are refused as well, with the same message, even where the dots
    // stand inside a name.
    for (const char* name : {"a/b", "a\\b", "..", "x..y", "c:x", "a*", "a?", "a\"b", "a<b", "a>b", "a|b", "a\tb"})
        EXPECT_EQ(exportNameProblem(QString::fromLatin1(name)), refused) << name;
    // A name made only of blanks counts as empty and gets its own message.
    EXPECT_EQ(exportNameProblem(QStringLiteral("  ")), QStringLiteral("Geben Sie einen Dateinamen an.\nDie Exportdatei kann nicht gepseichert werden!"));
    // The longest permitted name still passes, so the limit itself is included.
    EXPECT_EQ(exportNameProblem(QString(kMaxExportNameLength, QLatin1Char('x'))), QString());
    // A single dot and a blank inside the name are allowed.
    EXPECT_EQ(exportNameProblem(QStringLiteral("Kreise 1.neu")), QString());

    EXPECT_EQ(exportDistricts(QStringLiteral("../Kreise1")), ExportResult::NameRefused);
    EXPECT_EQ(box().shown.at(0).title, QStringLiteral("Exportdatei speichern"));
    EXPECT_TRUE(QDir(dir()).entryList(QDir::Files).isEmpty());
    // A name with ../ points out of the exchange folder, so the program folder is checked too.
    EXPECT_FALSE(QFile::exists(programDir() + QStringLiteral("Kreise1.SKR")));
}

TEST_F(ExchangeFileTest, FailedWriteShowsAMessageAndLeavesNoArchive)
{
    // A plain file stands where the target folder should be, which makes the write fail whatever
    // rights the test runs with.
    const QString blocked = dir() + QStringLiteral("kein_ordner");
    writeFile(blocked, "eine Datei, kein Ordner");
    // The record function writes nothing, so the failure can only come from the folder.
    EXPECT_EQ(writeExchangeFile({ExchangeKind::SKR, QStringLiteral("Kreise1"), QStringLiteral("d"), RecordForm::Full, blocked},
                                [](MasterRecordWriter&) {}),
              ExportResult::Failed);
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, QStringLiteral("Kreise exportieren"));
    EXPECT_TRUE(box().shown[0].text.startsWith(QStringLiteral("Die Exportdatei Kreise1.SKR konnte nicht geschrieben werden.")));
    // Only the blocking file is left, so the failed export leaves neither a payload nor half an
    // archive behind.
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files), QStringList{"kein_ordner"});
}

TEST_F(ExchangeFileTest, ClosingDeletesEveryPayloadAndNothingElse)
{
    // Two payloads in different case, an archive, and a name with .EPX in the middle: only the
    // ending decides what is deleted.
    for (const char* f : {"Kreise1.EPX", "x.epx", "x.SKR", "y.EPX.bak"})
        writeFile(dir() + QString::fromLatin1(f), "x");
    deleteExchangePayloads();
    QStringList left = QDir(dir()).entryList(QDir::Files);
    // Sorted here so that the comparison does not depend on the order in which the folder is
    // listed.
    left.sort();
    EXPECT_EQ(left, (QStringList{"x.SKR", "y.EPX.bak"}));
}

TEST(ExchangeKinds, TableAndKindTexts)
{
    EXPECT_EQ(kindTextOfFile(QStringLiteral("a.skr")), QStringLiteral("Kreise (Stammdaten)"));
    EXPECT_EQ(kindTextOfFile(QStringLiteral("a.MSP")), QStringLiteral("Spielplan für VALMERTO"));
    EXPECT_EQ(kindTextOfFile(QStringLiteral("a.SML")), QStringLiteral("Spielermeldeliste"));
    EXPECT_EQ(kindTextOfFile(QStringLiteral("a.pse")), QStringLiteral("Spielplan für VORNIX 4.0 oder MATORA 6.0"));
    EXPECT_EQ(kindTextOfFile(QStringLiteral("a.SCE")), QStringLiteral("Ansetzungsschlüssel"));
    EXPECT_EQ(kindTextOfFile(QStringLiteral("a.txt")), QStringLiteral("keine Importdatei"));
    // Without a dot the name has no extension, even if it spells one.
    EXPECT_EQ(kindTextOfFile(QStringLiteral("SKR")), QStringLiteral("keine Importdatei"));
    // Ties the table to the enum: entry k must describe kind k, and its extension in lower case
    // must lead back to the same kind. Two kinds sharing an extension, or an entry in the wrong
    // place, would fail here.
    for (int k = 0; k < kKindCount; ++k) {
        const KindInfo& info = kindInfo(ExchangeKind(k));
        EXPECT_EQ(int(info.kind), k);
        EXPECT_EQ(kindOfExtension(QString::fromLatin1(info.extension).toLower()), info.kind);
    }
    EXPECT_EQ(baseWord(ExchangeKind::SVA), QStringLiteral("VAnschrift"));
    EXPECT_EQ(kindInfo(ExchangeKind::SSU).exportPage, 11);
}

} // namespace
