/*
 * Checks how a mail is refused, handed over and reported. Most tests go through SendMapiMail with
 * a RecordingMailer in place of the mail program: the recorder keeps the message, returns a chosen
 * code, and box() shows which message box that code led to. The last three tests leave the
 * recorder aside and run XdgEmailMailer against a small shell script, which stores its arguments
 * in a file and ends with a chosen exit code. The address rules are tested both alone and through
 * these two paths.
 */
#include "common/ProgramFolder.h"
#include "core/Mail.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vnx;

namespace {
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// A stand-in for xdg-email: writes its arguments NUL-separated into a file and exits with code.
QString fakeProgram(const QString& dir, const QString& argsFile, int exitCode, const char* extra = "")
{
    // The path is fixed within dir, so a second call with the same dir overwrites the script of
    // the first.
    const QString path = dir + "/fake-xdg-email";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // The extra lines run before printf, so a sleep there delays the arguments file too. The
    // shell's printf repeats its format for each argument, and the quoted "$@" keeps an argument
    // with blanks or line breaks in one piece.
    f.write(QStringLiteral("#!/bin/sh\n%1printf '%s\\0' \"$@\" > '%2'\nexit %3\n").arg(QString::fromUtf8(extra), argsFile).arg(exitCode).toUtf8());
    // Close before the script is started: the text has to be on disk, and Linux refuses to execute
    // a file that is still open for writing.
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

QStringList readArgs(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A NUL follows each argument, so the split yields one empty string too many: "a\0b\0" becomes
    // "a", "b", "". Only that last one is dropped, which keeps an empty argument elsewhere in the
    // list visible.
    QStringList out = QString::fromUtf8(f.readAll()).split(QChar(0));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}
} // namespace

class Mail : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        test::ProgramFolderTest::SetUp();
        // A real file is needed, since a missing attachment is refused before the mailer is
        // reached.
        m_attachment = Global().ExchangeDir + "Kreise.SKR";
        QFile f(m_attachment);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("daten");
        setMailer(&m_recorder);
    }
    void TearDown() override
    {
        // The mailer is set by address and the recorder dies with the fixture, so the pointer has
        // to be withdrawn here.
        setMailer(nullptr);
        test::ProgramFolderTest::TearDown();
    }
    // Only the address varies by parameter; a test that needs another attachment changes
    // m_attachment before the call. The final true is what the recorder reports as withDialog.
    void send(const QString& address)
    {
        SendMapiMail("VORNIX 4 PLUS - Daten", u("Grüße\nZeile 2"), "Hans Leiter", "leiter@example.org", "Kreis", address,
                     m_attachment, "Kreise.SKR", true);
    }
    MailMessage message(const QString& address) const
    {
        // Filled by position, and the fields are strings, so a swapped pair would still compile.
        return {"Betreff", "Text", "Absender", "a@example.org", "Empfänger", address, m_attachment, "Kreise.SKR"};
    }

    QString m_attachment;
    RecordingMailer m_recorder;
};

TEST_F(Mail, RecipientMustBeOnePlainAddress)
{
    const struct {
        const char* address;
        int result;
    } cases[] = {
        {"kreis@example.org", MailSuccess},
        {"  kreis.staffel+a@mail.example-verband.de ", MailSuccess},
        {"", MailUnknownRecipient},
        {"   ", MailUnknownRecipient},
        {"a@example.org\nb@example.org", MailTooManyRecipients},
        {"a@example.org,b@example.org", MailTooManyRecipients},
        {"a@example.org; b@example.org", MailTooManyRecipients},
        {"a@b@example.org", MailTooManyRecipients},
        {"a@example.org\r\nBcc:x", MailTooManyRecipients},
        {"a@example.org?bcc=x@y.de", MailTooManyRecipients},
        {"a@example.org?subject=x", MailFailure},
        {"-a@example.org", MailFailure},
        {"a%0A@example.org", MailFailure},
        {"<a@example.org>", MailFailure},
        {"keine-adresse", MailFailure},
        {"a@", MailFailure},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkRecipientAddress(u(c.address)), c.result) << c.address;
}

TEST_F(Mail, OutcomeShownAsTheMessageBoxMapsIt)
{
    send("kreis@example.org");
    ASSERT_EQ(m_recorder.sent.size(), 1u);
    // Refers into the recorder's list, so read it before the next send(), which may add to that
    // list.
    const MailMessage& m = m_recorder.sent[0].message;
    EXPECT_EQ(m.subject, "VORNIX 4 PLUS - Daten");
    EXPECT_EQ(m.body, u("Grüße\nZeile 2"));
    EXPECT_EQ(m.senderName, "Hans Leiter");
    EXPECT_EQ(m.recipientAddress, "kreis@example.org");
    EXPECT_EQ(m.attachmentPath, m_attachment);
    EXPECT_EQ(m.attachmentName, "Kreise.SKR");
    EXPECT_TRUE(m_recorder.sent[0].withDialog);
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Information);
    EXPECT_EQ(box().shown[0].text, "Erfolgreich !!!");

    const struct {
        int code;
        const char* text;
    } failures[] = {
        {MailUserAbort, "Benutzer hat Senden abgebrochen oder MAPI nicht installiert."},
        {MailFailure, "Unbekannter Fehler."},
        {MailAttachmentNotFound, "Datei zum Anhängen nicht gefunden"},
        {MailAmbiguousRecipient, "Empfänger nicht eindeutig. (Nur möglich, wenn Emailadresse nicht angegeben.)"},
        {7, nullptr}, // a code without a text shows nothing
    };
    for (const auto& f : failures) {
        // Boxes pile up in the recorder, so without clearing, the count of one below would fail
        // from the first round on.
        box().clear();
        m_recorder.result = f.code;
        send("kreis@example.org");
        if (!f.text) {
            EXPECT_TRUE(box().shown.empty());
            // The list is empty here, so the checks below must not index it.
            continue;
        }
        ASSERT_EQ(box().shown.size(), 1u) << f.code;
        EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
        EXPECT_EQ(box().shown[0].buttons, Buttons::Ok);
        EXPECT_EQ(box().shown[0].text, u(f.text));
    }
}

// The recorder would accept a message, so an error box together with an empty sent list shows that
// the refusal came before the hand-over. The last row passes a folder as attachment: that the path
// exists is not enough.
TEST_F(Mail, RefusedBeforeTheMailProgram)
{
    const struct {
        QString address;
        QString attachment;
        const char* text;
    } cases[] = {
        {"a@example.org\nb@example.org", m_attachment, "Zu viele Empfänger angegeben."},
        {"a@example.org, b@example.org", m_attachment, "Zu viele Empfänger angegeben."},
        {"", m_attachment, "Empfänger nicht in Adressbuch gefunden. (Nur möglich, wenn Emailadresse nicht angegeben.)"},
        {"--help", m_attachment, "Unbekannter Fehler."},
        {"kreis@example.org", programDir() + "fehlt.SKR", "Datei zum Anhängen nicht gefunden"},
        {"kreis@example.org", Global().ExchangeDir, "Datei zum Anhängen nicht gefunden"},
    };
    for (const auto& c : cases) {
        box().clear();
        // The rows hold copies of the path, so overwriting the member does not change the rows
        // still to come.
        m_attachment = c.attachment;
        send(c.address);
        EXPECT_TRUE(m_recorder.sent.empty()) << c.text;
        ASSERT_EQ(box().shown.size(), 1u);
        EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
        EXPECT_EQ(box().shown[0].text, u(c.text));
    }
}

TEST_F(Mail, XdgEmailGetsExactlyTheArguments)
{
    QTemporaryDir tmp;
    const QString argsFile = tmp.path() + "/args";
    XdgEmailMailer mailer(fakeProgram(tmp.path(), argsFile, 0));
    MailMessage m = message(" kreis@example.org ");
    // Quotes, $HOME and backticks would be altered if the command line went through a shell; they
    // have to arrive as typed.
    m.subject = u("Spielermeldeliste für SV \"Grün\"; $HOME `x`");
    m.body = u("01.07.2009, Spielermeldeliste\nzweite Zeile & mehr");
    EXPECT_EQ(mailer.send(m, true), MailSuccess);
    // The address arrives without its blanks and comes last. Sender, recipient name and attachment
    // name are not passed on.
    EXPECT_EQ(readArgs(argsFile),
              QStringList({"--utf8", "--subject", m.subject, "--body", m.body, "--attach", m_attachment, "kreis@example.org"}));
}

TEST_F(Mail, XdgEmailExitCodesAndRefusals)
{
    QTemporaryDir tmp;
    const QString argsFile = tmp.path() + "/args";
    // Exit codes 1 and 4 both end as MailFailure; 2, 3 and 5 have results of their own.
    const struct {
        int exitCode;
        int result;
    } cases[] = {{0, MailSuccess}, {1, MailFailure}, {2, MailAttachmentNotFound}, {3, MailUserAbort}, {4, MailFailure}, {5, MailAttachmentOpenFailure}};
    for (const auto& c : cases) {
        XdgEmailMailer mailer(fakeProgram(tmp.path(), argsFile, c.exitCode));
        EXPECT_EQ(mailer.send(message("kreis@example.org"), false), c.result) << c.exitCode;
    }

    // A second address is refused before the program is started.
    QFile::remove(argsFile);
    XdgEmailMailer mailer(fakeProgram(tmp.path(), argsFile, 0));
    EXPECT_EQ(mailer.send(message("a@example.org\nb@example.org"), true), MailTooManyRecipients);
    // The runs above left this file behind, so its absence means something only because it was
    // removed beforehand.
    EXPECT_FALSE(QFile::exists(argsFile));

    XdgEmailMailer missing(tmp.path() + "/gibt-es-nicht");
    // A program that cannot be started gives the same code as a cancelled mail, which is why the
    // box text for MailUserAbort names both causes.
    EXPECT_EQ(missing.send(message("kreis@example.org"), true), MailUserAbort);
}

TEST_F(Mail, MailProgramStillRunningCountsAsHandedOver)
{
    QTemporaryDir tmp;
    const QString argsFile = tmp.path() + "/args";
    XdgEmailMailer mailer(fakeProgram(tmp.path(), argsFile, 4, "sleep 1\n"), 50);
    // The script sleeps for a second and would then exit with 4, which counts as MailFailure.
    // MailSuccess therefore shows that send() returned without waiting for the end.
    EXPECT_EQ(mailer.send(message("kreis@example.org"), true), MailSuccess);
    // Waits up to 50 times 100 ms, five seconds, and stops once the file appears. Without the
    // wait, tmp would delete its folder while the script is still asleep.
    for (int i = 0; i < 50 && !QFile::exists(argsFile); ++i)
        QTest::qWait(100);
    EXPECT_TRUE(QFile::exists(argsFile)); // it was not killed
}
