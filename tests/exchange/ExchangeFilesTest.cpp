// The file manager's logic on a real folder: the listing with kind, date and description, the
// descriptions of damaged files, delete and the moves with their numbered names.
#include "ExchangeFixture.h"

#include "backup/BackupFile.h"
#include "core/Global.h"
#include "exchange/ExchangeFiles.h"
#include "exchange/ExchangeKinds.h"
#include "registration/RegistrationFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace vnx;
using namespace vnx::exchange;
using vnx::test::readFile;
using vnx::test::writeFile;
using vnx::test::received::archiveOf;

namespace {

// One fixed modification time for the files written by put, so that the date column can be
// expected as the literal 05.03.26.
const QDateTime kStamp(QDate(2026, 3, 5), QTime(10, 0));

class ExchangeFilesTest : public test::ExchangeTest {
protected:
    // File names are appended to this and to archive() without a separator, so both paths have to
    // end in one.
    QString dir() const { return Global().ExchangeDir; }
    QString archive() const { return Global().ExchangeArchiveDir; }
    // Writes the file first and sets its time afterwards, because writing would move the
    // modification time again. The file is reopened since QFile can set a time only on an open
    // file, and ReadWrite keeps the bytes just written.
    void put(const QString& folder, const QString& name, const QByteArray& bytes)
    {
        writeFile(folder + name, bytes);
        QFile f(folder + name);
        f.open(QIODevice::ReadWrite);
        f.setFileTime(kStamp, QFileDevice::FileModificationTime);
    }
    // Flattens each row to "file|kind|date|description", so one comparison covers the cells, the
    // number of rows and their order.
    static QStringList shown(const std::vector<ExchangeFileRow>& rows)
    {
        QStringList out;
        for (const ExchangeFileRow& r : rows)
            out << QStringList{r.file, r.kind, r.date, r.description}.join(QLatin1Char('|'));
        return out;
    }
};

QByteArray registrationList(const QString& club, const QString& remark)
{
    // The header gets its full number of entries before any is set, because the enum values are
    // used as indexes into it. The listing test expects the two entries set here joined by a
    // comma, as in "SV Nord, für Mai".
    registration::RegistrationFileData d;
    d.header = QStringList(registration::kHeaderRowCount, QString());
    d.header[int(registration::Header::Verein)] = club;
    d.header[int(registration::Header::Bemerkung)] = remark;
    return registration::writeRegistrationFile(d);
}

TEST_F(ExchangeFilesTest, ListsEveryKindWithDateAndDescription)
{
    // Every archive kind once, in alternating letter case.
    QStringList expected;
    QStringList extensions;
    for (int k = 0; k < kKindCount; ++k)
        extensions << extension(ExchangeKind(k));
    // Added by hand to the extensions that the loop over the kinds yields. The running number in
    // the file names keeps them distinct even if an extension should come up twice.
    extensions << QStringLiteral(".PSE");
    for (int i = 0; i < extensions.size(); ++i) {
        // Odd positions are written in lower case, so the kind has to be recognised whatever the
        // case of the extension.
        const QString ext = i % 2 ? extensions[i].toLower() : extensions[i];
        const QString name = QStringLiteral("k%1").arg(i, 2, 10, QLatin1Char('0')) + ext;
        // The title carries the file's own extension, so a description that landed in the wrong
        // row would show.
        put(dir(), name, archiveOf({{"x.epx", "inhalt"}}, "Titel " + ext.toLatin1()));
        // The kind comes from kindTextOfFile here, so these rows check only that the listing
        // agrees with that function. The rows added by hand below spell out some of the texts
        // themselves.
        expected << name + QLatin1Char('|') + kindTextOfFile(name) + QStringLiteral("|05.03.26|Titel ") + ext;
    }
    put(dir(), QStringLiteral("Kaputt.SVR"), "keine Exportdatei");
    put(dir(), QStringLiteral("leer.skr"), "");
    put(dir(), QStringLiteral("liesmich.txt"), "Text");
    put(dir(), QStringLiteral("ohne"), "Text");
    // The byte 0xFC is ü in Windows-1252, and the expected row shows it decoded. Of the first line
    // only the cell before the first TAB becomes the description.
    put(dir(), QStringLiteral("Paarung.sce"), "Mein Schl\xfc" "ssel\t10\t18\t90\tT\t\r\n1\t1\t1\t2\r\n");
    put(dir(), QStringLiteral("Meldung.SML"), registrationList(QStringLiteral("SV Nord"), QStringLiteral("für Mai")));
    // A folder with an archive extension has no row in the expected list: folders are not listed,
    // whatever their name.
    QDir(dir()).mkpath(QStringLiteral("Unterordner.SKR"));
    expected << QStringLiteral("Kaputt.SVR|Vereine (Stammdaten)|05.03.26|") << QStringLiteral("leer.skr|Kreise (Stammdaten)|05.03.26|")
             << QStringLiteral("liesmich.txt|keine Importdatei||") << QStringLiteral("Meldung.SML|Spielermeldeliste|05.03.26|SV Nord, für Mai")
             << QStringLiteral("ohne|keine Importdatei||") << QStringLiteral("Paarung.sce|Ansetzungsschlüssel|05.03.26|Mein Schlüssel");
    // The listing is ordered by file name without regard to case. A case-sensitive sort would put
    // "Meldung.SML" before "k00", while here the k files come first, then Kaputt, leer, liesmich
    // and Meldung.
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });

    EXPECT_EQ(shown(ListExchangeFiles(dir())), expected);
    // The two unreadable archives: one box each, the component's own text naming the file.
    ASSERT_EQ(box().shown.size(), 2u);
    QStringList named;
    for (const auto& b : box().shown) {
        EXPECT_EQ(b.kind, MsgKind::Error);
        EXPECT_TRUE(b.text.startsWith(backup::TBackupFile::errorText(5) + QStringLiteral("\n\nDatei: "))) << b.text.toStdString();
        // Cuts the path out of the text after "Datei: " and keeps only the file name, so the test
        // does not depend on where the folder lies.
        named << QFileInfo(b.text.section(QStringLiteral("Datei: "), 1)).fileName();
    }
    // Sorted because the order in which the two boxes appear is not part of what is tested.
    named.sort(Qt::CaseInsensitive);
    EXPECT_EQ(named, (QStringList{"Kaputt.SVR", "leer.skr"}));
    // Emptied so that the last check covers only the two calls below: an empty folder and a
    // missing one both give no rows and raise no box.
    box().clear();
    EXPECT_TRUE(ListExchangeFiles(archive()).empty());
    EXPECT_TRUE(ListExchangeFiles(dir() + QStringLiteral("fehlt")).empty());
    EXPECT_TRUE(box().shown.empty());
}

TEST_F(ExchangeFilesTest, KeyNameIsTheFirstCellOfTheFirstLineOnly)
{
    // The name ends at the first TAB, CR or LF, so a lone CR ends the line as well. A very long
    // first cell is cut: of 200000 letters the first 64 * 1024 = 65536 are kept.
    const struct {
        QByteArray bytes;
        QString name;
    } cases[] = {
        {"Name\r\nzweite\r\n", QStringLiteral("Name")},
        {"Name\rzweite", QStringLiteral("Name")},
        {"Name\tA\tB\nzweite", QStringLiteral("Name")},
        {"\tA\r\n", QString()},
        {"", QString()},
        {QByteArray(200000, 'A') + "\r\n", QString(64 * 1024, QLatin1Char('A'))},
    };
    for (const auto& c : cases) {
        writeFile(dir() + QStringLiteral("k.SCE"), c.bytes);
        EXPECT_EQ(describeExchangeFile(dir() + QStringLiteral("k.SCE"), DescriptionSource::KeyName).text, c.name) << c.bytes.left(20).constData();
    }
}

TEST_F(ExchangeFilesTest, MovesUnderTheNameOrTheFirstFreeNumber)
{
    // The number is appended to the whole base name and does not count up a digit already there:
    // Kreise1 becomes Kreise11, then Kreise12, never Kreise2. Names that differ only in case count
    // as taken, so "kreise1.skr" also forces a number.
    const struct {
        QStringList inTarget;
        QString expected;
    } cases[] = {
        {{}, QStringLiteral("Kreise1.SKR")},
        {{QStringLiteral("Kreise1.SKR")}, QStringLiteral("Kreise11.SKR")},
        {{QStringLiteral("Kreise1.SKR"), QStringLiteral("Kreise11.SKR")}, QStringLiteral("Kreise12.SKR")},
        {{QStringLiteral("kreise1.skr")}, QStringLiteral("Kreise11.SKR")},
        {{QStringLiteral("KREISE1.SKR"), QStringLiteral("kreise11.Skr")}, QStringLiteral("Kreise12.SKR")},
    };
    for (const auto& c : cases) {
        // Each case starts with an empty archive folder, since files left from the case before
        // would shift the number found.
        QDir(archive()).removeRecursively();
        QDir().mkpath(archive());
        for (const QString& n : c.inTarget)
            writeFile(archive() + n, "alt");
        writeFile(dir() + QStringLiteral("Kreise1.SKR"), "neu");
        const MoveOutcome m = MoveExchangeFile(dir(), QStringLiteral("Kreise1.SKR"), archive());
        EXPECT_TRUE(m.moved) << m.why.toStdString();
        EXPECT_EQ(m.name, c.expected);
        // Every non-empty list above contains Kreise1.SKR in some letter case, so a filled target
        // means a rename. A new case without that name would break this check.
        EXPECT_EQ(m.renamed, !c.inTarget.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(dir() + QStringLiteral("Kreise1.SKR")));
        EXPECT_EQ(readFile(archive() + c.expected), QByteArray("neu"));
        // The files already in the target keep their old content, so the move has overwritten none
        // of them.
        for (const QString& n : c.inTarget)
            EXPECT_EQ(readFile(archive() + n), QByteArray("alt"));
    }
    // The way back is the same.
    const MoveOutcome back = MoveExchangeFile(archive(), QStringLiteral("kreise11.Skr"), dir());
    EXPECT_TRUE(back.moved);
    EXPECT_EQ(back.name, QStringLiteral("kreise11.Skr"));
    EXPECT_EQ(movedMessage(back, false), QStringLiteral("Die Datei wurde in das Exportverzeichnis verschoben."));
    // The outcome is built by hand because the move above needed no new name. The second argument
    // picks the folder named in the text: true for the archive, false for the export folder.
    EXPECT_EQ(movedMessage(MoveOutcome{true, QStringLiteral("Kreise12.SKR"), true, {}}, true),
              QStringLiteral("Die Datei wurde unter dem Namen\n\nKreise12.SKR\n\nin das Archivverzeichnis verschoben."));
}

TEST_F(ExchangeFilesTest, AFailingCopyLeavesTheFile)
{
    // The target "folder" is a file: neither a rename nor a copy can go there.
    QDir(archive()).removeRecursively();
    // Without its closing separator the path names a file, which can be created only after the
    // folder of that name is gone.
    writeFile(archive().chopped(1), "kein Ordner");
    writeFile(dir() + QStringLiteral("Kreise1.SKR"), "neu");
    const MoveOutcome m = MoveExchangeFile(dir(), QStringLiteral("Kreise1.SKR"), archive());
    EXPECT_FALSE(m.moved);
    EXPECT_FALSE(m.why.isEmpty());
    EXPECT_EQ(readFile(dir() + QStringLiteral("Kreise1.SKR")), QByteArray("neu"));

    QString why;
    // Deleting a missing file counts as a failure and gives a reason. The file that survived the
    // failed move can then be deleted normally.
    EXPECT_FALSE(DeleteExchangeFile(dir(), QStringLiteral("fehlt.SKR"), &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_TRUE(DeleteExchangeFile(dir(), QStringLiteral("Kreise1.SKR"), &why));
    EXPECT_FALSE(QFileInfo::exists(dir() + QStringLiteral("Kreise1.SKR")));
}

// Random files and mutated archives, key texts and registration lists: every file is listed with
// its kind, and an archive kind that cannot be read gets no description and exactly one box.
// VNX_FUZZ_CASES runs a longer session.
TEST_F(ExchangeFilesTest, FuzzedFolderIsListedWithoutCrashOrHang)
{
    const int cases = qEnvironmentVariableIsSet("VNX_FUZZ_CASES") ? qEnvironmentVariableIntValue("VNX_FUZZ_CASES") : 300;
    // The fixed seed gives the same files on each run, so a failing case can be repeated.
    QRandomGenerator rng(75);
    const QByteArray archiveSample = archiveOf({{"c:\\x\\kreise1.epx", test::received::payloadOf(test::received::kDistrict)}}, "Kreise vom 1.12.");
    const QByteArray keySample = "Schl\xfc" "ssel\t4\t3\t6\tT\t\r\n1\t1\t1\t2\r\n1\t2\t3\t4\r\n";
    const QByteArray listSample = registrationList(QStringLiteral("SV Nord"), QStringLiteral("Bemerkung"));
    const QStringList names{QStringLiteral("a.SKR"), QStringLiteral("b.pse"), QStringLiteral("c.SCE"), QStringLiteral("d.sml"),
                            QStringLiteral("e.SSP"), QStringLiteral("f.dat")};
    QDir().mkpath(archive());
    for (int i = 0; i < cases; ++i) {
        const QString& name = names[rng.bounded(int(names.size()))];
        const QString suffix = QFileInfo(name).suffix().toUpper();
        // Names that are neither SCE nor SML start from the archive sample, f.dat included: its
        // bytes are a real archive, yet its extension alone makes it no import file.
        QByteArray bytes = suffix == QLatin1String("SCE") ? keySample : suffix == QLatin1String("SML") ? listSample : archiveSample;
        switch (rng.bounded(6)) {
        case 0:
            bytes.resize(rng.bounded(400));
            for (char& c : bytes)
                c = char(rng.bounded(256));
            break;
        // The bound is exclusive, so one is added to let the full length come up as well, which
        // leaves the sample unchanged.
        case 1: bytes.truncate(rng.bounded(int(bytes.size()) + 1)); break;
        case 2:
            for (int f = 0, n = 1 + rng.bounded(8); f < n && !bytes.isEmpty(); ++f)
                bytes[rng.bounded(int(bytes.size()))] = char(rng.bounded(256));
            break;
        case 3: bytes.replace('\r', ' ').replace('\n', ' '); break;
        // At least 100000 bytes in front, which is beyond the 65536 characters a key name may
        // have.
        case 4: bytes.prepend(QByteArray(100000 + rng.bounded(100000), 'W')); break;
        // Four 0xFF bytes read as -1 where they land on a signed 32-bit number, such as a count or
        // size in an archive.
        default: bytes.insert(rng.bounded(int(bytes.size()) + 1), QByteArray(4, char(0xFF))); break;
        }
        // The running number keeps the names apart, without which files would overwrite each other
        // and the row count below would fall short of the cases. The extension stays last and
        // still decides the kind.
        writeFile(archive() + QStringLiteral("%1_").arg(i) + name, bytes);
    }
    const std::vector<ExchangeFileRow> rows = ListExchangeFiles(archive());
    ASSERT_EQ(int(rows.size()), cases);
    size_t unreadable = 0;
    for (const ExchangeFileRow& r : rows) {
        EXPECT_EQ(r.kind, kindTextOfFile(r.file));
        const DescriptionSource source = descriptionSourceOf(r.file);
        // A date is shown exactly for the files that have a source for a description, even when
        // reading that source fails.
        EXPECT_EQ(r.date.isEmpty(), source == DescriptionSource::None);
        if (r.unreadable) {
            ++unreadable;
            EXPECT_EQ(source, DescriptionSource::ArchiveTitle);
            EXPECT_TRUE(r.description.isEmpty());
        }
        if (source == DescriptionSource::None)
            EXPECT_TRUE(r.description.isEmpty());
    }
    EXPECT_EQ(box().shown.size(), unreadable);
    // Makes sure the run met at least one damaged archive, as the checks in the loop would
    // otherwise prove nothing. A very small VNX_FUZZ_CASES may not get that far.
    EXPECT_GT(unreadable, 0u);
}

} // namespace
