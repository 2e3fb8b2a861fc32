#pragma once
// Sending one e-mail with one attachment through the desktop's mail program. The mailer is a
// service: the program uses xdg-email, tests install a recording mailer.
#include <QString>
#include <QStringList>
#include <vector>

namespace vnx {

struct MailMessage {
    QString subject;
    QString body;
    QString senderName;
    QString senderAddress;
    QString recipientName;
    QString recipientAddress;
    QString attachmentPath; // full path of the file
    QString attachmentName; // name shown to the recipient
    bool withAttachment = true; // false: a message without attachment (the path is not checked)
};

// Outcome codes of a send, numbered as the old mail interface numbered them; each has its text.
enum MailResult {
    MailSuccess = 0,
    MailUserAbort = 1,
    MailFailure = 2,
    MailLoginFailure = 3,
    MailInsufficientMemory = 5,
    MailTooManyFiles = 9,
    MailTooManyRecipients = 10,
    MailAttachmentNotFound = 11,
    MailAttachmentOpenFailure = 12,
    MailUnknownRecipient = 14,
    MailBadRecipientType = 15,
    MailTextTooLarge = 18,
    MailAmbiguousRecipient = 21,
};

// The message text of an outcome code; empty for a code without one.
QString mailResultText(int code);

// Checks that the recipient is one plain address. Returns MailSuccess, MailUnknownRecipient
// (empty), MailTooManyRecipients (more than one) or MailFailure (not a plain address).
int checkRecipientAddress(const QString& address);

class Mailer {
public:
    virtual ~Mailer() = default;
    // Hands the message to the mail program; withDialog asks for its send dialog.
    virtual int send(const MailMessage& message, bool withDialog) = 0;
};

// The mail program of the desktop through xdg-email, started with an argument list.
class XdgEmailMailer : public Mailer {
public:
    explicit XdgEmailMailer(QString program = QStringLiteral("xdg-email"), int waitMs = 15000);
    int send(const MailMessage& message, bool withDialog) override;

    // The arguments handed to the program (the recipient checked before).
    static QStringList arguments(const MailMessage& message);
    // xdg-email's exit code -> outcome code.
    static int resultOfExitCode(int exitCode);

private:
    QString m_program;
    int m_waitMs;
};

// Records what was sent and answers with a set outcome.
class RecordingMailer : public Mailer {
public:
    struct Sent {
        MailMessage message;
        bool withDialog;
    };
    int send(const MailMessage& message, bool withDialog) override;
    std::vector<Sent> sent;
    int result = MailSuccess;
};

Mailer& mailer();
// Installs the service (nullptr: the xdg-email mailer); the caller owns the object.
void setMailer(Mailer* m);

// Sends one message with one attachment and reports the outcome in a message box.
void SendMapiMail(const QString& subject, const QString& body, const QString& senderName,
                  const QString& senderAddress, const QString& recipientName, const QString& recipientAddress,
                  const QString& attachmentPath, const QString& attachmentName, bool withDialog);

// Sends one message (with or without attachment) and reports the outcome as SendMapiMail does.
void SendMailReporting(const MailMessage& message, bool withDialog);

} // namespace vnx
