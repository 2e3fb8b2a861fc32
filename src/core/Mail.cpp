/*
 * Takes one mail from the caller to the desktop's mail program and turns the outcome into a
 * message box. SendMailReporting runs precheck, calls send on the mailer that mailer() returns and
 * shows the text of the resulting code. XdgEmailMailer.send repeats the check, since it can also
 * be called directly, then starts the helper process and maps its exit code. The installed mailer
 * is one process-wide pointer; while it is null, the xdg-email mailer serves.
 */
#include "core/Mail.h"

#include "platform/Dialogs.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace vnx {

QString mailResultText(int code)
{
    // Codes outside this list, such as 4, give an empty string, and SendMailReporting then shows
    // no box.
    switch (code) {
    case MailSuccess: return QStringLiteral("Erfolgreich !!!");
    case MailUserAbort: return QStringLiteral("Benutzer hat Senden abgebrochen oder MAPI nicht installiert.");
    case MailFailure: return QStringLiteral("Unbekannter Fehler.");
    case MailLoginFailure: return QStringLiteral("Benutzerlogin (z.B. bei Outlook) fehlgeschlagen.");
    case MailInsufficientMemory: return QStringLiteral("Nicht genug Speicher.");
    case MailTooManyFiles: return QStringLiteral("Zu viele Dateien zum Anhängen.");
    case MailTooManyRecipients: return QStringLiteral("Zu viele Empfänger angegeben.");
    case MailAttachmentNotFound: return QStringLiteral("Datei zum Anhängen nicht gefunden");
    case MailAttachmentOpenFailure: return QStringLiteral("Datei zum Anhängen konnte nicht geöffnet werden.");
    case MailUnknownRecipient:
        return QStringLiteral("Empfänger nicht in Adressbuch gefunden. (Nur möglich, wenn Emailadresse nicht angegeben.)");
    case MailBadRecipientType: return QStringLiteral("Empfängertyp nicht MAPI_TO, MAPI_CC oder MAPI_BCC.");
    case MailTextTooLarge: return QStringLiteral("Text zu groß.");
    case MailAmbiguousRecipient:
        return QStringLiteral("Empfänger nicht eindeutig. (Nur möglich, wenn Emailadresse nicht angegeben.)");
    default: return {};
    }
}

int checkRecipientAddress(const QString& address)
{
    const QString a = address.trimmed();
    if (a.isEmpty())
        return MailUnknownRecipient;
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    if (a.split(separators, Qt::SkipEmptyParts).size() > 1 || a.count(QLatin1Char('@')) > 1)
        return MailTooManyRecipients;
    // One plain address: no characters that the mail program would read as a further header,
    // an option or a second address.
    static const QRegularExpression plain(QStringLiteral(
        "^[A-Za-z0-9_+][A-Za-z0-9._+-]*@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    return plain.match(a).hasMatch() ? MailSuccess : MailFailure;
}

namespace {

// What the old interface found out before sending: the recipient and the attachment.
int precheck(const MailMessage& m)
{
    const int r = checkRecipientAddress(m.recipientAddress);
    if (r != MailSuccess)
        return r;
    if (!m.withAttachment)
        return MailSuccess;
    const QFileInfo fi(m.attachmentPath);
    // Existence is tested before readability, so a missing file and an unreadable one get
    // different codes. A folder counts as not found.
    if (m.attachmentPath.trimmed().isEmpty() || !fi.exists() || !fi.isFile())
        return MailAttachmentNotFound;
    if (!fi.isReadable())
        return MailAttachmentOpenFailure;
    return MailSuccess;
}

} // namespace

XdgEmailMailer::XdgEmailMailer(QString program, int waitMs)
    : m_program(std::move(program)), m_waitMs(waitMs)
{
}

QStringList XdgEmailMailer::arguments(const MailMessage& m)
{
    // Each element reaches the program as one argument without a shell, so spaces and quotes in
    // subject or body need no escaping. The recipient comes last, as the one argument without an
    // option, and is trimmed just as checkRecipientAddress trimmed it.
    QStringList args{QStringLiteral("--utf8"), QStringLiteral("--subject"), m.subject, QStringLiteral("--body"), m.body};
    if (m.withAttachment)
        args << QStringLiteral("--attach") << QFileInfo(m.attachmentPath).absoluteFilePath();
    args << m.recipientAddress.trimmed();
    return args;
}

int XdgEmailMailer::resultOfExitCode(int exitCode)
{
    switch (exitCode) {
    case 0: return MailSuccess;
    case 2: return MailAttachmentNotFound;    // a file of the command line does not exist
    case 3: return MailUserAbort;             // no mail program found
    case 5: return MailAttachmentOpenFailure; // no permission to read a file
    default: return MailFailure;              // syntax error or the action failed
    }
}

int XdgEmailMailer::send(const MailMessage& message, bool /*withDialog: the compose window always shows*/)
{
    const int checked = precheck(message);
    if (checked != MailSuccess)
        return checked;
    auto* p = new QProcess;
    p->setProgram(m_program);
    p->setArguments(arguments(message));
    p->setStandardInputFile(QProcess::nullDevice());
    p->start();
    // A helper that cannot be started shares the code of a user abort, because that code's text
    // also covers a missing mail interface.
    if (!p->waitForStarted(10000)) {
        delete p;
        return MailUserAbort; // no mail interface installed
    }
    if (!p->waitForFinished(m_waitMs)) {
        // The mail program keeps running in the foreground of the helper: it has the message,
        // and it must outlive this call, so the process object is freed only when it ends.
        QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
        return MailSuccess;
    }
    // The exit code means something only after a normal exit; a crashed helper is reported as a
    // plain failure.
    const int result = p->exitStatus() == QProcess::NormalExit ? resultOfExitCode(p->exitCode()) : MailFailure;
    delete p;
    return result;
}

int RecordingMailer::send(const MailMessage& message, bool withDialog)
{
    sent.push_back({message, withDialog});
    return result;
}

namespace {
Mailer*& installed()
{
    // Returned by reference so that setMailer can write the same pointer that mailer() reads.
    static Mailer* m = nullptr;
    return m;
}
} // namespace

Mailer& mailer()
{
    static XdgEmailMailer standard;
    return installed() ? *installed() : standard;
}

void setMailer(Mailer* m)
{
    // Only the pointer is kept: the object must live until another mailer or nullptr is installed.
    installed() = m;
}

void SendMapiMail(const QString& subject, const QString& body, const QString& senderName,
                  const QString& senderAddress, const QString& recipientName, const QString& recipientAddress,
                  const QString& attachmentPath, const QString& attachmentName, bool withDialog)
{
    // The final true sets withAttachment, so an empty path here ends as MailAttachmentNotFound.
    SendMailReporting({subject, body, senderName, senderAddress, recipientName, recipientAddress, attachmentPath, attachmentName, true},
                      withDialog);
}


void SendMailReporting(const MailMessage& m, bool withDialog)
{
    // Checked before the mailer is asked, so a recording mailer also receives only messages that
    // passed.
    int code = precheck(m);
    if (code == MailSuccess) {
        try {
            code = mailer().send(m, withDialog);
        } catch (...) {
            // An exception from the mailer becomes an ordinary failure code, so the user still
            // gets a message and the caller sees no throw.
            code = MailFailure;
        }
    }
    const QString text = mailResultText(code);
    if (text.isEmpty())
        return;
    if (code == MailSuccess)
        dialogs().information(text);
    else
        dialogs().error(text);
}

} // namespace vnx
