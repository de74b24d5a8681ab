// The SMTP and mail-program senders and their procedures.
#include "qvinternetmail.h"

#include "kl_clock.h"
#include "kl_hook.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "textformat.h"
#include "tokens.h"

#include <utility>
#include <QMutexLocker>
#include <QMutex>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

namespace kl {

namespace {

const QString kDefaultMailProgram = QStringLiteral("xdg-email");
QMutex g_mailProgramMutex;
QString g_mailProgram;

// A mail program that keeps running with its window open (it took the mail)
// after this wait is left to run on its own.
constexpr int kMailProgramWaitMs = 30000;
// xdg-email's exit code when no tool for mails is installed.
constexpr int kXdgToolMissing = 3;

void showError(const QString &text, const char *caption)
{
    TNotification message;
    message.caption = QString::fromUtf8(caption);
    message.text = text;
    message.type = TMsgDlgType::mtError;
    message.icon = QStringLiteral("icoError");
    Notify(message);
}

// "An: " and the first 30 characters of the BCC list, else of the recipients.
QString recipientStatus(const QStringList &to, const QStringList &bcc)
{
    return QStringLiteral("An: ") + (bcc.isEmpty() ? to : bcc).join(u';').left(30);
}

QList<TKLMailAddress> addresses(const QStringList &list)
{
    QList<TKLMailAddress> result;
    for (const QString &address : list)
        result.append({QString(), address});
    return result;
}

QStringList existingFiles(const QString &files)
{
    QStringList result;
    for (const QString &piece : files.split(u';', Qt::SkipEmptyParts)) {
        const QString name = piece.trimmed();
        if (!name.isEmpty() && QFileInfo(name).isFile())
            result.append(name);
    }
    return result;
}

// The text of an interactive mail: "%d"/"%t" replaced, an empty line after
// a text, then the names of the files sent (without folder), one per line.
QString mailText(const QString &text, const QStringList &files)
{
    QString result = QVReplaceDateTimeMarks(text);
    if (!result.isEmpty())
        result += QStringLiteral("\r\r");
    for (const QString &file : files)
        result += QFileInfo(file).fileName() + u'\r';
    return result;
}

// A mail server reached with TLS from the first byte (IMAP, POP3).
TKLMailServer implicitTlsServer(const QString &host, int port, const QString &user, const QString &password)
{
    TKLMailServer server;
    server.host = host;
    server.port = port;
    server.user = user;
    server.password = password;
    server.tls = TKLMailTls::Implicit;
    return server;
}

IKLProgress *progressOrNull(IKLProgress *progress)
{
    return progress != nullptr ? progress : &KLNullProgress();
}

} // namespace

QString SmtpAuthTypeCaption(TSmtpAuthType type)
{
    switch (type) {
    case atNone:
        return QStringLiteral("Keine");
    case atSMTPAuth:
        return QStringLiteral("Passwort (SMTPAuth)");
    case atPopBeforeSMTP:
        return QStringLiteral("POPBeforeSMTP");
    case atSSL:
        return QStringLiteral("Passwort verschlüsselt (SSL)");
    }
    return {};
}

QStringList QVCleanRecipientList(const QString &list)
{
    QString text = list.trimmed();
    while (text.endsWith(u';') || text.endsWith(u' '))
        text.chop(1);
    QStringList result;
    for (QString piece : text.split(u';')) {
        piece = piece.trimmed();
        if (piece.size() >= 2 && ((piece.startsWith(u'"') && piece.endsWith(u'"')) ||
                                  (piece.startsWith(u'\'') && piece.endsWith(u'\''))))
            piece = piece.mid(1, piece.size() - 2).trimmed();
        if (!piece.isEmpty())
            result.append(piece);
    }
    return result;
}

QString QVReplaceDateTimeMarks(const QString &text)
{
    const TDateTime now = Now();
    QString result = ReplaceTextNoCase(text, QStringLiteral("%d"), DateToStr(now));
    return ReplaceTextNoCase(result, QStringLiteral("%t"), FormatDateTime(FormatSettings().ShortTimeFormat, now));
}

// ---- TQVSmtp

TQVSmtp::TQVSmtp(IKLProgress *aProgress, const TKLForm *parentform)
    : Progress(progressOrNull(aProgress)), aparentform(parentform)
{
    if (aProgress == nullptr)
        Progress->setCaption(QStringLiteral("Sende E-Mail ..."));
}

bool TQVSmtp::fail(const QString &text)
{
    showError(text, kSmtpCaption);
    Error = 1;
    return false;
}

bool TQVSmtp::Send(const QString &EMailAddress, const QString &EMailAddressCC, const QString &EMailAddressBCC,
                   const QString &EmailSubject, const QString &EmailText, const QStringList &EmailAttachments,
                   bool EmailReturnReceipt)
{
    Q_UNUSED(EmailReturnReceipt);
    const QStringList to = QVCleanRecipientList(EMailAddress);
    const QStringList cc = QVCleanRecipientList(EMailAddressCC);
    const QStringList bcc = QVCleanRecipientList(EMailAddressBCC);
    const QString status = recipientStatus(to, bcc);
    Progress->setStatus(status);

    if (AuthType == atPopBeforeSMTP) {
        Progress->setStatus(QStringLiteral("Prüfe POP3-Konto"));
        if (QVPop3CheckMessages(PopProvider, PopUsername, PopPassword, PopPort) < 0) {
            Error = 1;
            return false;
        }
    }
    Progress->setStatus(status);
    Progress->setRange(0, 100);
    Error = 1;

    TKLMailMessage message;
    message.from = {EmailSendername, EmailSender};
    message.to = addresses(to);
    message.cc = addresses(cc);
    message.bcc = addresses(bcc);
    message.subject = EmailSubject;
    message.textBody = EmailText;
    message.attachments = EmailAttachments;
    message.date = Now();

    TKLMailServer server;
    server.host = Provider;
    server.port = Port;
    if (AuthType != atNone) {
        server.user = PopUsername;
        server.password = PopPassword;
    }
    server.tls = KLMailTlsForPort(UseSSL, Port);
    server.connectTimeoutMs = 30000;

    QByteArray bytes;
    try {
        bytes = KLBuildMailMessage(message);
        BytesTotal = bytes.size();
        BytesAlreadySent = 0;
        Progress->setRange(0, BytesTotal);
        Progress->setStatus(QStringLiteral("Verbinde ..."));
        bool sending = false;
        KLSmtpSendMessage(server, EmailSender, KLMailRecipients(message), bytes, [&](qint64 sent, qint64 total) {
            if (!sending && sent > 0) {
                sending = true;
                Progress->setStatus(QStringLiteral("Sende ..."));
            }
            if (sent > BytesAlreadySent) {
                BytesAlreadySent = sent;
                Progress->setRange(sent, total);
                Progress->setStatus(
                    QStringLiteral("Übertragen %1 von %2").arg(FormatByteSize(sent), FormatByteSize(total)));
            }
            return !Progress->cancelled();
        });
        Error = 0;
    } catch (const EMailError &error) {
        Progress->setStatus(QStringLiteral("Trenne Verbindung zu Server"));
        return fail(error.message());
    }
    Progress->setStatus(QStringLiteral("Trenne Verbindung zu Server"));

    if (!ImapProvider.isEmpty())
        SaveToSentFolder(bytes);
    return Error == 0;
}

void TQVSmtp::SaveToSentFolder(const QByteArray &message)
{
    KLImapAppendToSentFolder(implicitTlsServer(ImapProvider, ImapPort, ImapUsername, ImapPassword), message);
}

// ---- TQVMAPI

TQVMAPI::TQVMAPI(IKLProgress *aProgress, const TKLForm *parentform)
    : Progress(progressOrNull(aProgress)), aparentform(parentform)
{
    if (aProgress == nullptr)
        Progress->setCaption(QStringLiteral("Sende E-Mail ..."));
}

QString KLSetMailProgram(const QString &program)
{
    QMutexLocker lock(&g_mailProgramMutex);
    const QString previous = std::exchange(g_mailProgram, program);
    return previous.isEmpty() ? kDefaultMailProgram : previous;
}

QString KLMailProgram()
{
    QMutexLocker lock(&g_mailProgramMutex);
    const QString program = g_mailProgram;
    return program.isEmpty() ? kDefaultMailProgram : program;
}

bool TQVMAPI::Send(const QString &EMailAddress, const QString &EMailAddressCC, const QString &EMailAddressBCC,
                   const QString &EmailSubject, const QString &EmailText, const QStringList &EmailAttachments,
                   bool EmailReturnReceipt, const QString &Sender, const QString &SenderAddress,
                   bool AddSMTPToEmailAddress)
{
    Q_UNUSED(EmailReturnReceipt);
    Q_UNUSED(Sender);
    Q_UNUSED(SenderAddress);
    Q_UNUSED(AddSMTPToEmailAddress);
    const QStringList to = QVCleanRecipientList(EMailAddress);
    const QStringList cc = QVCleanRecipientList(EMailAddressCC);
    const QStringList bcc = QVCleanRecipientList(EMailAddressBCC);
    QString status = recipientStatus(to, bcc);
    Progress->setStatus(status);
    Error = 1;

    const QString programName = KLMailProgram();
    const QString program = QStandardPaths::findExecutable(programName);
    if (program.isEmpty()) {
        showError(QStringLiteral("MAPI ist nicht verfügbar"), kMapiCaption);
        return false;
    }
    Progress->setStatus(status + QStringLiteral(" (") + QFileInfo(programName).fileName() + u')');
    Progress->setRange(0, 100);

    // An argument list, never a shell; every value behind its option, the
    // addresses last. An address that reads as an option is refused.
    QStringList arguments{QStringLiteral("--utf8")};
    for (const QStringList *list : {&to, &cc, &bcc}) {
        for (const QString &address : *list) {
            if (address.startsWith(u'-') || address.contains(u'\r') || address.contains(u'\n')) {
                showError(QStringLiteral("Ungültige E-Mail-Adresse \"%1\"").arg(address.simplified()), kMapiCaption);
                return false;
            }
        }
    }
    for (const QString &address : cc)
        arguments << QStringLiteral("--cc") << address;
    for (const QString &address : bcc)
        arguments << QStringLiteral("--bcc") << address;
    arguments << QStringLiteral("--subject") << QVReplaceDateTimeMarks(EmailSubject);
    arguments << QStringLiteral("--body") << EmailText;
    for (const QString &file : EmailAttachments)
        arguments << QStringLiteral("--attach") << QFileInfo(file).absoluteFilePath();
    arguments << to;

    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(program, arguments);
    if (!process->waitForStarted()) {
        showError(QStringLiteral("MAPI ist nicht verfügbar"), kMapiCaption);
        return false;
    }
    if (!process->waitForFinished(kMailProgramWaitMs)) {
        // The program keeps its window open: it took the mail. It is left
        // running (the object is let go so that nothing ends it).
        process.release();
        Error = 0;
        return true;
    }
    const int code = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    if (code == 0) {
        Error = 0;
        return true;
    }
    if (code == kXdgToolMissing) {
        showError(QStringLiteral("MAPI ist nicht verfügbar"), kMapiCaption);
        return false;
    }
    QString text = QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
    if (text.isEmpty())
        text = QStringLiteral("%1 endete mit Code %2").arg(QFileInfo(programName).fileName()).arg(code);
    showError(text, kMapiCaption);
    return false;
}

// ---- procedures

int QVPop3CheckMessages(const QString &host, const QString &user, const QString &password, int port)
{
    try {
        return KLPop3CountMessages(implicitTlsServer(host, port, user, password));
    } catch (const EMailError &error) {
        showError(QStringLiteral("Fehler beim Verbinden zum E-Mailserver\r\r") + error.message(), kSmtpCaption);
        return -1;
    }
}

bool QVSmtpSendEmail(const TKLForm *parent, const QString &files, const QString &recipient,
                     const QString &senderAddress, const QString &senderName, const QString &smtpServer,
                     const QString &subject, const QString &text, const QString &pop3Server, const QString &user,
                     const QString &password, int loginKind, int port, IKLProgress *progress, int pop3Port)
{
    return QVSmtpSendEmailList(parent, existingFiles(files), recipient, senderAddress, senderName, smtpServer,
                               subject, text, pop3Server, user, password, loginKind, port, progress, pop3Port);
}

bool QVSmtpSendEmailList(const TKLForm *parent, const QStringList &files, const QString &recipient,
                         const QString &senderAddress, const QString &senderName, const QString &smtpServer,
                         const QString &subject, const QString &text, const QString &pop3Server,
                         const QString &user, const QString &password, int loginKind, int port,
                         IKLProgress *progress, int pop3Port)
{
    if (QVCleanRecipientList(recipient).isEmpty()) {
        TNotification message;
        message.caption = QStringLiteral("Hinweis");
        message.text = QStringLiteral("Sie haben keinen E-Mailempfänger angegeben.");
        message.type = TMsgDlgType::mtInformation;
        message.icon = QStringLiteral("icoInfo");
        Notify(message);
        return false;
    }
    TQVSmtp smtp(progress, parent);
    smtp.Port = port;
    smtp.AuthType = TSmtpAuthType(loginKind);
    smtp.Provider = smtpServer;
    smtp.EmailSender = senderAddress;
    smtp.EmailSendername = senderName;
    smtp.PopProvider = pop3Server;
    smtp.PopUsername = user;
    smtp.PopPassword = password;
    smtp.PopPort = pop3Port;
    return smtp.Send(recipient, QString(), QString(), QVReplaceDateTimeMarks(subject), mailText(text, files), files);
}

bool QVMapiSendEmail(const TKLForm *parent, const QString &files, const QString &recipient, const QString &sender,
                     const QString &subject, const QString &text, bool addSmtp, IKLProgress *progress)
{
    return QVMapiSendEmailList(parent, existingFiles(files), recipient, sender, subject, text, addSmtp, progress);
}

bool QVMapiSendEmailList(const TKLForm *parent, const QStringList &files, const QString &recipient,
                         const QString &sender, const QString &subject, const QString &text, bool addSmtp,
                         IKLProgress *progress)
{
    TQVMAPI mapi(progress, parent);
    return mapi.Send(recipient, QString(), QString(), QVReplaceDateTimeMarks(subject), mailText(text, files), files,
                     false, sender, QString(), addSmtp);
}

bool QVMapiSendEmailText(const TKLForm *parent, const QString &recipient, const QString &sender,
                         const QString &subject, const QString &text, bool addSmtp, IKLProgress *progress)
{
    return QVMapiSendEmailList(parent, {}, recipient, sender, subject, text, addSmtp, progress);
}

} // namespace kl
