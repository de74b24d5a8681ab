#pragma once
// The interactive mail senders of the desktop side: TQVSmtp talks SMTP itself
// (optionally after a POP3 check, with TLS and a SASL login) and can keep a
// copy in the sent-items folder of an IMAP account; TQVMAPI hands the mail
// to the desktop's mail program ("xdg-email", run with an argument list),
// whose own window then opens. Both show their state on a progress window
// and their errors through the notifier. The procedures wrap the two for
// callers with plain texts.

#include "klprogressport.h"
#include "mailtransport.h"

#include <QString>
#include <QStringList>

namespace kl {

class TKLForm;

// The login kind of TQVSmtp, numbered as stored in the settings.
enum TSmtpAuthType : int {
    atNone = 0,            // no login
    atSMTPAuth = 1,        // SMTP login with user name and password
    atPopBeforeSMTP = 2,   // POP3 check with the same login first, then as atSMTPAuth
    atSSL = 3,             // as atSMTPAuth
};
// "Keine", "Passwort (SMTPAuth)", "POPBeforeSMTP", "Passwort verschlüsselt (SSL)".
QString SmtpAuthTypeCaption(TSmtpAuthType type);

// The caption of every SMTP message box.
inline const char *const kSmtpCaption = "E-Mailversand (SMTP)";
// The caption of every mail-program message box.
inline const char *const kMapiCaption = "E-Mailversand (MAPI)";

// A recipient list as typed: trailing ";" and blanks removed, cut at ";",
// each address trimmed and freed of surrounding quotes; empty pieces dropped.
QStringList QVCleanRecipientList(const QString &list);

// "%d" becomes today's date and "%t" the current time (short formats), case ignored.
QString QVReplaceDateTimeMarks(const QString &text);

class TQVSmtp {
public:
    // Without a progress window given, the sender shows none (headless).
    explicit TQVSmtp(IKLProgress *aProgress = nullptr, const TKLForm *parentform = nullptr);
    TQVSmtp(const TQVSmtp &) = delete;
    TQVSmtp &operator=(const TQVSmtp &) = delete;

    // Sends one mail (recipient lists separated by ";"). True when the server
    // accepted it. Errors of the message or the transfer are shown (caption
    // "E-Mailversand (SMTP)") and give false; an error of the sent copy by
    // IMAP is raised as EMailError after the mail itself went out.
    // EmailReturnReceipt is accepted and not used.
    bool Send(const QString &EMailAddress, const QString &EMailAddressCC, const QString &EMailAddressBCC,
              const QString &EmailSubject, const QString &EmailText, const QStringList &EmailAttachments,
              bool EmailReturnReceipt = false);

    // The progress window's Cancel was pressed.
    bool Cancel() const { return Progress->cancelled(); }

    IKLProgress *Progress = nullptr;
    const TKLForm *aparentform = nullptr;
    QString EmailSendername;
    QString EmailSender;
    QString Provider;          // SMTP server
    QString Username;          // kept, not used by Send
    QString Password;          // kept, not used by Send
    QString PopProvider;       // POP3 server of the POP check
    QString PopUsername;       // the login of the POP3 check and of SMTP
    QString PopPassword;
    int PopPort = 995;         // POP3 over TLS from the first byte
    int Port = 25;
    bool UseSSL = true;        // port 465: TLS from the first byte; other ports: STARTTLS required
    TSmtpAuthType AuthType = atNone;
    bool SilentMode = false;   // kept, not read
    bool ProgressCloseAfterSend = true;
    QString ImapProvider;      // empty: no sent copy
    QString ImapUsername;
    QString ImapPassword;
    int ImapPort = 993;        // IMAP over TLS from the first byte
    qint64 BytesAlreadySent = 0;
    qint64 BytesTotal = 0;
    int Error = 0;             // 0 after a successful send

private:
    // Logs in by IMAP and appends the bytes to the sent-items mailbox; raises EMailError.
    void SaveToSentFolder(const QByteArray &message);
    bool fail(const QString &text);
};

class TQVMAPI {
public:
    explicit TQVMAPI(IKLProgress *aProgress = nullptr, const TKLForm *parentform = nullptr);
    TQVMAPI(const TQVMAPI &) = delete;
    TQVMAPI &operator=(const TQVMAPI &) = delete;

    // Hands the mail to the mail program; true when it took the mail.
    // EmailReturnReceipt, Sender and SenderAddress are accepted and not used;
    // AddSMTPToEmailAddress has no effect (addresses go as written).
    bool Send(const QString &EMailAddress, const QString &EMailAddressCC, const QString &EMailAddressBCC,
              const QString &EmailSubject, const QString &EmailText, const QStringList &EmailAttachments,
              bool EmailReturnReceipt = false, const QString &Sender = QString(),
              const QString &SenderAddress = QString(), bool AddSMTPToEmailAddress = false);

    bool Cancel() const { return Progress->cancelled(); }

    IKLProgress *Progress = nullptr;
    const TKLForm *aparentform = nullptr;
    bool SilentMode = false;   // kept, not read
    bool ProgressCloseAfterSend = true;
    int Error = 0;
};

// The mail program TQVMAPI runs (default "xdg-email", found on PATH); returns
// the previous one. An empty name restores the default.
QString KLSetMailProgram(const QString &program);
QString KLMailProgram();

// The number of messages waiting (POP3 over TLS from the first byte on
// `port`); -1 after an error, which is shown as "Fehler beim Verbinden zum
// E-Mailserver" with the failure's text (caption "E-Mailversand (SMTP)").
int QVPop3CheckMessages(const QString &host, const QString &user, const QString &password, int port = 995);

// Keeps the pieces of `files` (";"-separated) that name existing files and
// calls QVSmtpSendEmailList.
bool QVSmtpSendEmail(const TKLForm *parent, const QString &files, const QString &recipient,
                     const QString &senderAddress, const QString &senderName, const QString &smtpServer,
                     const QString &subject, const QString &text, const QString &pop3Server, const QString &user,
                     const QString &password, int loginKind, int port, IKLProgress *progress = nullptr,
                     int pop3Port = 995);
// Sends to the recipient: "%d"/"%t" replaced in subject and text, the file
// names listed at the end of the text. True when sent.
bool QVSmtpSendEmailList(const TKLForm *parent, const QStringList &files, const QString &recipient,
                         const QString &senderAddress, const QString &senderName, const QString &smtpServer,
                         const QString &subject, const QString &text, const QString &pop3Server,
                         const QString &user, const QString &password, int loginKind, int port,
                         IKLProgress *progress = nullptr, int pop3Port = 995);

// The same for the mail program; true when it took the mail.
bool QVMapiSendEmail(const TKLForm *parent, const QString &files, const QString &recipient, const QString &sender,
                     const QString &subject, const QString &text, bool addSmtp, IKLProgress *progress = nullptr);
bool QVMapiSendEmailList(const TKLForm *parent, const QStringList &files, const QString &recipient,
                         const QString &sender, const QString &subject, const QString &text, bool addSmtp,
                         IKLProgress *progress = nullptr);
bool QVMapiSendEmailText(const TKLForm *parent, const QString &recipient, const QString &sender,
                         const QString &subject, const QString &text, bool addSmtp, IKLProgress *progress = nullptr);

} // namespace kl
