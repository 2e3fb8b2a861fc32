// The update check: the list's rules, and the window against local HTTPS and HTTP servers.
#include "backup/UpdateCheck.h"
#include "backup/ui/TIUpdate.h"
#include "backup/LocalWebServer.h"
#include "common/Controls.h"
#include "common/ProgramFolder.h"
#include "core/Global.h"
#include "core/MainWindowLogic.h"
#include "core/Routines.h"
#include "core/ui/TForm1.h"
#include "platform/db/Database.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/TStringAlignGrid.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace vnx::test {
namespace {

TEST(UpdateListTest, ReadsRowsAndRefusesWhatCouldLeaveItsFolder)
{
    struct Case {
        const char* text;
        UpdateListState state;
    };
    // The two blank texts are Empty, not Invalid. Ok covers both line endings, blank lines in
    // between and a date without leading zeros. The Invalid cases each spoil one field: names with
    // a path, a drive or a control character, then a day that doesn't exist (31.02.), a date in
    // another format, a size with a letter and a version with a word.
    const Case cases[] = {
        {"", UpdateListState::Empty},
        {"\r\n\r\n", UpdateListState::Empty},
        {"VORNIX4PLUS.EXE\t100\t01.06.2026\t4.5.3.0\r\nHandbuch.pdf\t20\t1.6.2026\r\n", UpdateListState::Ok},
        {"VORNIX4PLUS.EXE\t100\t01.06.2026\t4.5.3.0\n\n\nVNX_A.RPT\t5\t02.06.2026\t\n", UpdateListState::Ok},
        {"VORNIX4PLUS.EXE\t100\t01.06.2026\t4.5.3.0\r\n../Stammdaten.sqlite\t5\t01.06.2026", UpdateListState::Invalid},
        {"VORNIX4PLUS.EXE\t100\t01.06.2026\t4.5.3.0\r\nBerichte\\x.RPT\t5\t01.06.2026", UpdateListState::Invalid},
        {"VORNIX4PLUS.EXE\t100\t01.06.2026\t4.5.3.0\r\n/etc/passwd\t5\t01.06.2026", UpdateListState::Invalid},
        {"VORNIX4PLUS.EXE\t100\t01.06.2026\t4.5.3.0\r\nC:x.RPT\t5\t01.06.2026", UpdateListState::Invalid},
        {"VORNIX4PLUS.EXE\t100\t01.06.2026\t4.5.3.0\r\na\x01.RPT\t5\t01.06.2026", UpdateListState::Invalid},
        {"VORNIX4PLUS.EXE\t100\t31.02.2026\t4.5.3.0", UpdateListState::Invalid},
        {"VORNIX4PLUS.EXE\t100\t2026-06-01\t4.5.3.0", UpdateListState::Invalid},
        {"VORNIX4PLUS.EXE\t1x0\t01.06.2026\t4.5.3.0", UpdateListState::Invalid},
        {"VORNIX4PLUS.EXE\t100\t01.06.2026\t4.five", UpdateListState::Invalid},
    };
    // Each case gets a fresh row list, so nothing read for one case can reach the next.
    for (const Case& c : cases) {
        std::vector<QStringList> rows;
        EXPECT_EQ(ReadUpdateList(QByteArray(c.text), rows), c.state) << c.text;
    }
    std::vector<QStringList> rows;
    // The blank line keeps its place as a row, so the template is found at index 2, while the
    // final line break adds no row. Byte C4 must come out as Ä, which means the list is read in a
    // single-byte encoding and not as UTF-8. The tab at the end gives an empty fourth field.
    ASSERT_EQ(ReadUpdateList("P\t1\t01.06.2026\t4.5.3.0\r\n\r\nVNX_\xC4.RPT\t5\t02.06.2026\t\r\n", rows), UpdateListState::Ok);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2], (QStringList{QStringLiteral("VNX_Ä.RPT"), "5", "02.06.2026", ""}));
}

TEST(UpdateListTest, VersionsCompareNumberByNumber)
{
    // As text "10" would sort before "9"; compared as numbers, 10 is higher. The result is 1, 0 or
    // -1.
    EXPECT_EQ(CompareVersions("4.5.10.0", "4.5.9.0"), 1);
    EXPECT_EQ(CompareVersions("4.5.9.0", "4.5.10.0"), -1);
    // Parts that are absent count as 0.
    EXPECT_EQ(CompareVersions("4.5", "4.5.0.0"), 0);
    // The first differing part decides, however large the later ones are.
    EXPECT_EQ(CompareVersions("5.0.0.0", "4.99.99.99"), 1);
}

TEST(UpdateListTest, DigestAndAddress)
{
    const QByteArray body("list");
    const QByteArray hex = QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
    // The digest may stand alone or be followed by blanks and a file name, as checksum tools write
    // it, and its letters may be upper case.
    EXPECT_TRUE(UpdateDigestMatches(body, hex));
    EXPECT_TRUE(UpdateDigestMatches(body, hex.toUpper() + "  TEST_VNX.CSV\n"));
    EXPECT_FALSE(UpdateDigestMatches(body + "x", hex));
    // A digest has 64 hex digits. Neither 63 nor 65 of them may pass, even though the digits
    // present are the right ones.
    EXPECT_FALSE(UpdateDigestMatches(body, hex.left(63)));
    EXPECT_FALSE(UpdateDigestMatches(body, hex + "0"));
    EXPECT_EQ(UpdateServerProblem("http://update.example"), QStringLiteral("Die Adresse des Update-Servers muss mit https:// beginnen."));
    EXPECT_EQ(UpdateServerProblem("ftp://update.example"), UpdateServerProblem("http://x"));
    EXPECT_TRUE(UpdateServerProblem("https://update.example/").isEmpty());
    // The slash at the end of the address must not be doubled when the path is added.
    EXPECT_EQ(UpdateListUrl("https://update.example/").toString(), QStringLiteral("https://update.example/U_VNX/TEST_VNX.CSV"));
}

// Runs the update window against a local HTTPS server. The usual course is serve, then queue the
// answers for the message boxes, then check, then look at box(), started and the temp folder.
class UpdateWindowTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The local server's certificate comes from the test authority; without this entry the
        // window refuses the connection.
        setUpdateCaCertificates({testCa()});
        // Records the program and its arguments instead of launching anything, and returns
        // startResult to the window.
        ui::setProgramStarter([this](const QString& program, const QStringList& args) {
            started << program;
            startArgs = args;
            return startResult;
        });
        MainContext().EndingForUpdate = false;
        // The local files carry 01.06.2026, the date most rows of listOf use as well. A row
        // therefore counts as newer only if a test gives it a later date, a higher version or a
        // name that isn't there locally.
        const QDateTime when(QDate(2026, 6, 1), QTime(12, 0));
        for (const QString& f : {programDir() + "VORNIX4PLUS", programDir() + "VORNIX4PLUS_Handbuch.PDF",
                                 programDir() + "vornix4plus.chm", Global().ReportDir + "VNX_Test.RPT"})
            touch(f, when, "12345");
    }
    void TearDown() override
    {
        // These settings are global. The starter also captures this fixture, so it has to be
        // cleared before the fixture is destroyed.
        setUpdateCaCertificates({});
        ui::setProgramStarter({});
        MainContext().EndingForUpdate = false;
        ProgramFolderTest::TearDown();
    }
    static void touch(const QString& path, const QDateTime& when, const QByteArray& content)
    {
        // The target folder may not exist yet, and opening a file for writing doesn't create it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        // The time is set on the closed file's contents, or closing would set it again.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    // Puts the list and its digest on the HTTPS server. A null digest, the default, is replaced by
    // the correct one; any other value is served as given, which lets a test send a wrong one.
    void serve(const QByteArray& list, const QByteArray& digest = {})
    {
        https.set("/U_VNX/TEST_VNX.CSV", list);
        https.set("/U_VNX/TEST_VNX.CSV.sha256",
                  digest.isNull() ? QCryptographicHash::hash(list, QCryptographicHash::Sha256).toHex() + "  TEST_VNX.CSV\n" : digest);
    }
    // Builds four rows with sizes 1000, 200, 30 and 4; extra appends further rows. Some names
    // differ in case from the files made in SetUp, such as vnx_test.rpt and VNX_Test.RPT, so the
    // window must find them ignoring case. Only the program's row carries a version.
    QByteArray listOf(const QString& programVersion, const char* programDate, const char* templateDate = "01.06.2026",
                      const char* extra = "")
    {
        return "VORNIX4PLUS.EXE\t1000\t" + QByteArray(programDate) + "\t" + programVersion.toLatin1() +
               "\r\nVORNIX4PLUS_Handbuch.pdf\t200\t01.06.2026\r\nvornix4plus.chm\t30\t01.06.2026\r\nvnx_test.rpt\t4\t" +
               QByteArray(templateDate) + "\r\n" + QByteArray(extra);
    }
    bool tempHas(const char* name) const { return !FindFileIgnoringCase(Global().TempFilesDir, QString::fromLatin1(name)).isEmpty(); }
    // Types the address and starts the check. Callers read the outcome right after the click, so
    // answers to message boxes must be queued before this call.
    void check(ui::TIUpdate& w, const QString& address)
    {
        typeText(child<QLineEdit>(&w, "edUpdateServer"), address);
        child<QPushButton>(&w, "btnTest")->click();
    }
    // The version the window shows as installed and sends in its User-Agent. Lists built with it
    // stay up to date whatever version the tests are built as.
    QString own() const { return GetFileVersionString(QString()); }

    LocalWebServer https{true};
    QStringList started;
    QStringList startArgs;
    bool startResult = true;
};

TEST_F(UpdateWindowTest, UpToDateClosesTheWindow)
{
    // Same version and same dates as the local files, so no row is newer.
    serve(listOf(own(), "01.06.2026"));
    ui::TIUpdate w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Internet-Updates überprüfen und installieren"));
    check(w, https.address());
    ASSERT_EQ(box().shown.size(), 1u) << box().texts().join("|").toStdString();
    EXPECT_EQ(box().shown[0].kind, MsgKind::Information);
    EXPECT_EQ(box().shown[0].text,
              QStringLiteral("Im Internet stehen keine Updates zum Download zur Verfügung.\n\nIhr Programmsystem ist aktuell."));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(https.lastRequest.contains("User-Agent: VORNIX4PLUS/" + own().toLatin1()));
    EXPECT_TRUE(https.lastRequest.contains("Accept: text/html, */*"));
    // The address is kept in the settings row.
    EXPECT_EQ(db::scalar(masterDb(), "SELECT \"UpdateServer\" FROM \"Ini\"").toString(), https.address());
    // Closing deletes the fetched list.
    EXPECT_FALSE(tempHas("TEST_VNX.CSV"));
}

TEST_F(UpdateWindowTest, NewerFilesRedCountedAndNoDeletesTheLists)
{
    // An older version with a later date, a newer template date and a template missing locally.
    serve(listOf("4.5.2.0", "02.06.2026", "03.06.2026", "VNX_Neu.RPT\t77\t01.01.2020\r\n"));
    ui::TIUpdate w;
    // Declines the question whether to install; it has to be queued before the click.
    box().answer(Answer::No);
    check(w, https.address());
    auto* g = child<TStringAlignGrid>(&w, "G");
    // The grid has no heading row: row 0 is the first line of the list and row 4 the added
    // template.
    ASSERT_EQ(g->rowCount(), 5);
    // The offered version is older than the installed one, yet the later date alone is enough to
    // mark the row.
    EXPECT_TRUE(w.isRowRed(0));
    EXPECT_FALSE(w.isRowRed(1));
    EXPECT_FALSE(w.isRowRed(2));
    EXPECT_TRUE(w.isRowRed(3));
    // The date from 2020 doesn't matter here, as the file is missing locally.
    EXPECT_TRUE(w.isRowRed(4));
    EXPECT_EQ(g->cell(4, 0), QStringLiteral("VORNIX 4 PLUS"));
    // The five bytes that touch wrote, not the size from the list.
    EXPECT_EQ(g->cell(5, 0), QStringLiteral("5"));
    EXPECT_EQ(g->cell(6, 0), QStringLiteral("01.06.2026"));
    EXPECT_EQ(g->cell(7, 0), own());
    // A file missing locally has no size or date to show.
    EXPECT_TRUE(g->cell(5, 4).isEmpty());
    EXPECT_TRUE(g->cell(6, 4).isEmpty());
    // The box counts the red rows 0, 3 and 4 and adds up their sizes from the list: 1000 + 4 + 77
    // = 1081.
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, QStringLiteral("Im Internet stehen 3 neue Versionen zum Download zur Verfügung.\n"
                                                  "Gesamtgröße der Downloaddateien: 1081 Bytes.\n\n"
                                                  "Sollen die neuen Versionen installiert werden ?"));
    EXPECT_FALSE(tempHas("TEST_VNX.CSV"));
    EXPECT_FALSE(tempHas("Update.CSV"));
    EXPECT_EQ(w.result(), 0); // still open
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(UpdateWindowTest, NewerVersionHandsOverAndKeepsTheRenewalList)
{
    // The updater has to lie in the program folder before the window hands over. Its content is
    // never run, because the starter set in SetUp only records the call.
    QFile updater(programDir() + "VNX_Update2");
    ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
    updater.write("#!/bin/sh\n");
    updater.close();
    updater.setPermissions(updater.permissions() | QFileDevice::ExeOwner);

    QStringList v = own().split('.');
    v[2] = QString::number(v[2].toInt() + 10); // 4.5.13 against 4.5.3: newer as numbers
    // The program's date equals the local one, so here the version alone makes the row newer.
    serve(listOf(v.join('.'), "01.06.2026", "01.06.2026", "VNX_Neu.RPT\t77\t01.01.2020\r\n"));
    ui::TIUpdate w;
    // Yes agrees to install, Ok confirms the warning that follows.
    box().answer(Answer::Yes);
    box().answer(Answer::Ok);
    check(w, https.address());
    ASSERT_EQ(box().shown.size(), 2u) << box().texts().join("|").toStdString();
    EXPECT_EQ(box().shown[1].kind, MsgKind::Warning);
    EXPECT_EQ(box().shown[1].buttons, Buttons::OkCancel);
    EXPECT_EQ(started, QStringList{programDir() + "VNX_Update2"});
    EXPECT_TRUE(startArgs.isEmpty());
    EXPECT_TRUE(w.handedOver());
    EXPECT_TRUE(MainContext().EndingForUpdate);
    EXPECT_EQ(w.result(), QDialog::Accepted);

    // The window has closed with Accepted, yet this list must still be there, unlike after No or
    // Cancel.
    QFile csv(Global().TempFilesDir + "Update.CSV");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // One line for each newer file, in the order of the list: name, target folder, size and date,
    // without the version. The program goes to the program folder and the template to the report
    // folder; the unchanged rows are left out.
    const QByteArray expected = "Vornix4Plus.exe\t" + programDir().toUtf8() + "\t1000\t01.06.2026\r\n" + "VNX_Neu.RPT\t" +
                                Global().ReportDir.toUtf8() + "\t77\t01.01.2020\r\n";
    EXPECT_EQ(csv.readAll(), expected);
    EXPECT_EQ(db::scalar(masterDb(), "SELECT \"UpdateServer\" FROM \"Ini\"").toString(), https.address());
}

TEST_F(UpdateWindowTest, CancelChangesNothingAndAMissingUpdaterIsReported)
{
    serve(listOf("4.5.2.0", "02.06.2026"));
    {
        // The inner block destroys this window before the second one is opened.
        ui::TIUpdate w;
        box().answer(Answer::Yes);
        // Yes to the question but Cancel at the warning: the renewal list must not stay behind.
        box().answer(Answer::Cancel);
        check(w, https.address());
        EXPECT_FALSE(tempHas("Update.CSV"));
        EXPECT_EQ(box().shown.size(), 2u);
    }
    box().clear();
    ui::TIUpdate w;
    box().answer(Answer::Yes);
    box().answer(Answer::Ok);
    check(w, https.address());
    // The question, the warning and then the report that the updater is missing.
    ASSERT_EQ(box().shown.size(), 3u);
    // Names where it was looked for and what to do.
    EXPECT_TRUE(box().shown[2].text.startsWith(QStringLiteral("Das Update-Programm VNX_Update2 konnte nicht gestartet werden. Es liegt nicht im Programmordner\n")
                                               + QDir::toNativeSeparators(Global().ProgramDir)))
        << box().shown[2].text.toStdString();
    EXPECT_TRUE(box().shown[2].text.contains(QStringLiteral("Installieren Sie VORNIX 4 PLUS neu")));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(w.handedOver());
    EXPECT_FALSE(MainContext().EndingForUpdate);
    EXPECT_EQ(w.result(), 0);
}

TEST_F(UpdateWindowTest, RefusalsWriteNothing)
{
    // This server offers a valid list without encryption, so only the address can be the reason
    // for refusing it. The count of 0 requests at the end shows that it wasn't even contacted.
    LocalWebServer http(false);
    http.set("/U_VNX/TEST_VNX.CSV", listOf(own(), "01.06.2026"));
    QString unreachable;
    {
        // Port 0 lets the system pick a free port. The server closes at the end of the block,
        // which leaves an address where nothing listens.
        QTcpServer gone;
        ASSERT_TRUE(gone.listen(QHostAddress::LocalHost, 0));
        unreachable = QStringLiteral("https://127.0.0.1:%1").arg(gone.serverPort());
    }
    struct Case {
        QByteArray list;
        QByteArray digest;
        QString address;
        QString message;
    };
    const QString aborted = QStringLiteral("Download abgebrochen");
    const QString invalid = QStringLiteral("Die Update-Liste ist ungültig.");
    // Except for the wrong digest in the first case, each list is served with its correct digest,
    // so the refusal has another cause. That digest has the right length and differs only in
    // value. The oversized list is one byte above kMaxUpdateResponse.
    const std::vector<Case> cases = {
        {listOf(own(), "01.06.2026"), QByteArray(64, 'a'), https.address(), aborted},
        {"", {}, https.address(), QStringLiteral("Keine Update-Informationen gefunden oder es besteht keine Verbindung zum Internet !")},
        {listOf(own(), "01.06.2026", "01.06.2026", "../VNX_Neu.RPT\t77\t01.01.2020\r\n"), {}, https.address(), invalid},
        {listOf(own(), "99.06.2026"), {}, https.address(), invalid},
        {QByteArray(kMaxUpdateResponse + 1, 'x'), {}, https.address(), aborted},
        {listOf(own(), "01.06.2026"), {}, http.address(), QStringLiteral("Die Adresse des Update-Servers muss mit https:// beginnen.")},
        {listOf(own(), "01.06.2026"), {}, unreachable, aborted},
    };
    // serve replaces the list of the case before. Each refusal shows exactly one box, leaves no
    // file in the temp folder and keeps the window open.
    for (const Case& c : cases) {
        serve(c.list, c.digest);
        box().clear();
        ui::TIUpdate w;
        check(w, c.address);
        ASSERT_EQ(box().shown.size(), 1u) << c.address.toStdString();
        EXPECT_EQ(box().shown[0].text, c.message) << c.address.toStdString();
        EXPECT_FALSE(tempHas("TEST_VNX.CSV"));
        EXPECT_FALSE(tempHas("Update.CSV"));
        EXPECT_EQ(w.result(), 0);
    }
    EXPECT_EQ(http.requests, 0);
}

TEST_F(UpdateWindowTest, CertificateOfAnUnknownAuthorityIsRefused)
{
    // Takes back the test authority set in SetUp. List, digest and address would otherwise pass,
    // so the certificate is the only reason left for the abort.
    setUpdateCaCertificates({});
    serve(listOf(own(), "01.06.2026"));
    ui::TIUpdate w;
    check(w, https.address());
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, QStringLiteral("Download abgebrochen"));
}

TEST_F(UpdateWindowTest, MainWindowKeepsTheRenewalListOnlyWhenEndingForTheUpdate)
{
    ui::TForm1 main(programDir());
    const QString csv = Global().TempFilesDir + "Update.CSV";
    touch(csv, QDateTime::currentDateTime(), "x");
    // With the flag set, neither activation nor closing may delete the list.
    MainContext().EndingForUpdate = true;
    main.activation();
    main.close();
    EXPECT_TRUE(QFileInfo::exists(csv));
    // With the flag cleared, activation alone removes the list, without another close.
    MainContext().EndingForUpdate = false;
    main.activation();
    EXPECT_FALSE(QFileInfo::exists(csv));
}

} // namespace
} // namespace vnx::test
