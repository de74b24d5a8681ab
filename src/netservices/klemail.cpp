/*
 * Stores outgoing mails as rows of a database table and sends them later over SMTP, with a log of
 * failures that can be exported. A row goes from AddEmail through readQueue, claimMail and
 * sendOne, and its date and counter columns decide whether a later run sees it again. Foreground
 * and background runs share runQueue, which touches no member of the sender; its RunResult is
 * copied into the counters by takeResult in the thread that asked for the run. A background run
 * works on its own connection with settings copied beforehand, and the sender must outlive it, so
 * destruction waits for the task.
 */
#include "klemail.h"

#include "guidkeys.h"
#include "kllogexport.h"
#include "klcurrentuser.h"
#include "sysconfiguration.h"
#include "users.h"

#include "dbexec.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "kltransaction.h"

#include "fileutil.h"
#include "guidtext.h"
#include "mailtransport.h"
#include "sysinfo.h"
#include "textformat.h"

#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_fileio.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QVariant>
#include <QVariantList>

#include <cerrno>
#include <cstring>
#include <exception>

#include <fcntl.h>
#include <unistd.h>

namespace kl {

// What a run hands back by value, so that a pool thread can fill it without writing to the
// sender's public counters. The status starts as essNothing and keeps that value when no mail was
// sent or failed.
struct TKLEmailSender::RunResult {
    TEmailSendStatus status = essNothing;
    int sendCount = 0;
    int errorCount = 0;
    TDateTime start = 0;
    TDateTime end = 0;
};

namespace {

constexpr QStringView kContext = u"E-Mail-Warteschlange";

// A date-time as the queue stores it: the wall clock in whole seconds (a
// server that rounds fractions could move 23:59:59.6 into the next day).
QVariant storedTime(TDateTime value)
{
    QDateTime dt = value.toQDateTime();
    dt.setTime(QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
    return QVariant(dt);
}

// Empty text is stored as a null that still carries the string type. AddEmail relies on this for a
// mail without a user: its user_nr becomes null, which readQueue accepts for whoever runs the
// queue.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

// The pieces of a comma-separated address list, trimmed, without empty ones.
QList<TKLMailAddress> splitAddresses(const QString &list)
{
    // The list "a, ,b," splits into four pieces and yields two entries, a and b. Each piece goes
    // whole into the address; the name stays empty. An empty list gives no entries.
    QList<TKLMailAddress> result;
    for (const QString &piece : list.split(u',')) {
        const QString address = piece.trimmed();
        if (!address.isEmpty())
            result.append(TKLMailAddress{QString(), address});
    }
    return result;
}

void notifyMessage(const QString &text, TMsgDlgType type, const QString &icon, const QString &caption = QString())
{
    TNotification n;
    n.caption = caption;
    n.text = text;
    n.type = type;
    n.icon = icon;
    Notify(n);
}

void showError(const QString &text, const QString &caption = QString())
{
    notifyMessage(text, TMsgDlgType::mtError, QStringLiteral("icoError"), caption);
}

QString builderErrorText(const std::exception &e)
{
    return QStringLiteral("Email Builder Exception : ") + QString::fromUtf8(e.what());
}

// The mail with the settings' sender where the row names none.
TKLMailMessage mailMessage(const TKLEmailSmtpSettings &settings, const QString &fromName,
                           const QString &fromAddress, const QString &to, const QString &cc, const QString &bcc,
                           const QString &subject, const QString &body, bool isHtml, const QStringList &attachments)
{
    TKLMailMessage message;
    // Name and address fall back separately: a row with an address but no name is sent with its
    // own address under the default name.
    message.from.name = fromName.isEmpty() ? settings.defaultSendername : fromName;
    message.from.address = fromAddress.isEmpty() ? settings.defaultSenderAddress : fromAddress;
    message.to = splitAddresses(to);
    message.cc = splitAddresses(cc);
    message.bcc = splitAddresses(bcc);
    message.subject = subject;
    if (isHtml)
        message.htmlBody = body;
    else
        message.textBody = body;
    message.attachments = attachments;
    return message;
}

// Builds and sends one mail. False when the settings are incomplete or the
// message cannot be built (its text appended to builderErrors); transfer
// failures raise EMailError.
bool sendOne(const TKLEmailSmtpSettings &settings, const TKLMailMessage &message, QStringList &builderErrors)
{
    if (!settings.Complete())
        return false;
    QByteArray bytes;
    try {
        bytes = KLBuildMailMessage(message);
    } catch (const std::exception &e) {
        // A build failure becomes text plus false instead of an exception. runQueue depends on the
        // difference: false leaves the mail's failure count alone, while an exception counts as a
        // failed try.
        builderErrors << builderErrorText(e);
        return false;
    }
    TKLMailServer server;
    server.host = settings.server;
    server.port = settings.port;
    server.user = settings.username;
    server.password = settings.password;
    server.tls = KLMailTlsForPort(settings.useTls, settings.port);
    KLSmtpSendMessage(server, message.from.address, KLMailRecipients(message), bytes);
    return true;
}

// Appends one "emaillog" row; false when it could not be stored.
bool appendErrorlog(const QString &emailNr, const QString &message, int code, TKLADConnection *adc)
{
    try {
        // The values are positional, so their order must follow the column list: the new row key
        // first, then the mail's key, which KLBindKey adds, then the rest. A mail key that cannot
        // be bound ends the call before anything is written.
        QVariantList values{NewGuidString()};
        if (!KLBindKey(values, emailNr, kContext))
            return false;
        values << textOrNull(message) << code << storedTime(Now());
        return KLDBExecSQLParams(QStringLiteral("insert into emaillog (emaillog_nr, email_nr, errormessage, "
                                                "errorcode, date_created) values (?, ?, ?, ?, ?)"),
                                 values, KLDBConnectionOrMain(adc));
    } catch (const std::exception &) {
        return false;
    }
}

// One waiting mail as the run reads it.
struct QueuedMail {
    QString emailNr, sendername, sender, to, cc, bcc, subject, body, messageId;
    bool html = false;
};

// "mailUID" of the schema; the queue keeps a mail's Message-ID in it.
constexpr qsizetype kMailUidLength = 80;

// The waiting mails that no other run has claimed now.
QList<QueuedMail> readQueue(TKLADConnection &adc, const QString &userNr, TDateTime now)
{
    // The alternatives for the user stay inside one pair of brackets, closed further down. Without
    // them "or" would bind weaker than the "and" conditions around it, and mails already sent or
    // given up would be selected too.
    QString userCondition = QStringLiteral("(user_nr is null or user_nr = '' or user_nr = :nonekey");
    TKLBoundValues values{{QStringLiteral("nonekey"), kNoneGuid.toString()},
                          {QStringLiteral("maxfailures"), KLEmailMaxFailures},
                          {QStringLiteral("now"), storedTime(now)}};
    // The :sender condition is added only when its value was bound, so the text and the named
    // values stay in step. Without a usable user key the run takes just the mails that belong to
    // nobody.
    if (KLBindKey(values, QStringLiteral("sender"), userNr, kContext, TKLKeyUse::MustBeSet))
        userCondition += QStringLiteral(" or user_nr = :sender");
    userCondition += u')';
    // The null tests are needed because a comparison with null is never true in SQL: a row without
    // failcounter or date_tobesend would otherwise be skipped. With a limit of 5, a mail with
    // failcounter 4 gets one more try; if that fails too, the counter is 5 and the row is no
    // longer selected. email_nr settles the order of mails created in the same second.
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select email_nr, sendername, email_sender, email_recepient, email_cc, email_bcc, subject, "
                       "bodyformat, body_html, body_text, mailuid from emails where date_sent is null and ")
            + userCondition
            + QStringLiteral(" and (failcounter is null or failcounter < :maxfailures)"
                             " and (date_tobesend is null or date_tobesend <= :now) order by date_created, email_nr"),
        values, false, &adc);
    // All rows are copied before the first mail is sent, so the query object is gone by the time
    // runQueue updates the same table. The list may be out of date by then, which is why claimMail
    // checks the conditions again.
    QList<QueuedMail> result;
    for (q->First(); !q->Eof(); q->Next()) {
        QueuedMail m;
        m.emailNr = q->FieldByName(QStringLiteral("email_nr")).AsString();
        if (!KLKeyUsable(m.emailNr, kContext, TKLKeyUse::MustBeSet))
            continue;   // no row of ours: it could not be marked afterwards
        m.sendername = q->FieldByName(QStringLiteral("sendername")).AsString();
        m.sender = q->FieldByName(QStringLiteral("email_sender")).AsString();
        m.to = q->FieldByName(QStringLiteral("email_recepient")).AsString();
        m.cc = q->FieldByName(QStringLiteral("email_cc")).AsString();
        m.bcc = q->FieldByName(QStringLiteral("email_bcc")).AsString();
        m.subject = q->FieldByName(QStringLiteral("subject")).AsString();
        const QString html = q->FieldByName(QStringLiteral("body_html")).AsString();
        m.body = q->FieldByName(QStringLiteral("bodyformat")).AsInteger() == 1
                     ? html
                     : q->FieldByName(QStringLiteral("body_text")).AsString();
        m.html = !html.isEmpty();
        m.messageId = q->FieldByName(QStringLiteral("mailuid")).AsString();
        result << m;
    }
    return result;
}

// The Message-ID of a mail at its first try: with the sender's domain when it
// fits into "mailUID", else with "localhost".
QString newQueuedMessageId(const QString &fromAddress)
{
    const QString id = KLNewMailMessageId(fromAddress);
    // An ID of 80 characters is kept, one of 81 is replaced. It has to fit the column because
    // later tries read it back from there and must find it whole.
    return id.size() <= kMailUidLength ? id : KLNewMailMessageId(QString());
}

// Claims the waiting mail for this run until `until`: only where it is still
// unsent and no other run holds a claim that lasts beyond now. At its first
// try the mail gets its Message-ID. True when this run has it; false also
// when another run's claim of the same moment wins (Firebird refuses the
// second of two concurrent updates of a row instead of waiting for it).
bool claimMail(TKLADConnection &adc, const QueuedMail &mail, const QString &messageId, TDateTime now,
               TDateTime until)
{
    // An ID equal to the stored one means an earlier try has already saved it; then the column is
    // left out of the update.
    const bool newId = messageId != mail.messageId;
    // The order follows the placeholders: the new claim end, the Message-ID only if the statement
    // sets it, the mail's key, and last the present time for the comparison.
    QVariantList values{storedTime(until)};
    if (newId)
        values << messageId;
    values << mail.emailNr << storedTime(now);
    int rows = 0;
    try {
        // Test and claim are one statement, so two runs cannot both find the mail free and take
        // it. If one run claims at 10:00:00 until 10:15:00, another at 10:05:00 finds 10:15:00
        // later than its own time, changes no row and leaves the mail alone. From 10:15:00 on the
        // claim no longer holds.
        KLDBExecSQLCore(QStringLiteral("update emails set date_tobesend = ?") +
                            (newId ? QStringLiteral(", mailuid = ?") : QString()) +
                            QStringLiteral(" where email_nr = ? and date_sent is null"
                                           " and (date_tobesend is null or date_tobesend <= ?)"),
                        rows, &adc, values);
    } catch (const std::exception &e) {
        // Only a lock conflict means that another run was faster. Other database errors are passed
        // on and end the whole run.
        if (KLDBIsLockConflict(e))
            return false;
        throw;
    }
    return rows == 1;
}

// The connection a background run uses: a new one with the main connection's
// parameters, connected in the calling (pool) thread.
std::unique_ptr<TKLADConnection> backgroundConnection(const QString &params, bool checkCreateRights)
{
    auto adc = std::make_unique<TKLADConnection>();
    adc->SetName(QStringLiteral("adcEmailSend"));
    adc->SetParams(params);
    adc->SetCheckCreateRightsAfterConnect(checkCreateRights);
    return adc;
}

// ---- export

QString exportRule() { return PadLeftText(QString(), 120, QStringLiteral("=")); }

// Creates the file anew, readable and writable by its owner only, and writes
// the bytes. Raises kl::Exception with the system's text on failure.
void writeOwnerOnlyFile(const QString &fileName, const QByteArray &bytes)
{
    const QByteArray path = QFile::encodeName(fileName);
    // An existing file is removed first, because the open below insists on creating it. A file
    // that was not there is no error.
    if (::unlink(path.constData()) != 0 && errno != ENOENT)
        throw Exception(QStringLiteral("%1: %2").arg(fileName, QString::fromLocal8Bit(std::strerror(errno))));
    // The mode 0600 takes effect only when a file is created, so reusing an old file would keep
    // its wider rights. O_EXCL makes the open fail if something has appeared under the name since
    // the unlink.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        throw Exception(QStringLiteral("%1: %2").arg(fileName, QString::fromLocal8Bit(std::strerror(errno))));
    const bool written = WriteAllToFd(fd, bytes.constData(), bytes.size());
    // Saved at once, because the close below may overwrite errno.
    const int writeErrno = errno;
    // The result counts as well: some write errors are reported only on closing. The descriptor is
    // closed before anything is raised, so it does not leak after a failed write.
    const bool closed = ::close(fd) == 0;
    // After a failed write the saved error is reported, even if close failed too; errno itself is
    // used only when the write succeeded and close did not.
    if (!written || !closed)
        throw Exception(QStringLiteral("%1: %2").arg(
            fileName, QString::fromLocal8Bit(std::strerror(written ? errno : writeErrno))));
}

// One entry: the prefix "date - message (code) : ", then sender and subject
// wrapped at 120 characters, every further piece behind as many blanks as the
// prefix is long.
QString exportEntry(const QString &prefix, const QString &text)
{
    // With a prefix of 40 characters the text is wrapped at column 160 behind 40 blanks, which
    // leaves 120 for the text. The first 40 characters of the result are then cut off and the
    // prefix takes their place, so the first line aligns with the following ones.
    const int indent = int(prefix.size());
    QString wrapped;
    WrapText(text, indent + 120, indent, true, QString(), wrapped);
    return prefix + wrapped.mid(indent);
}

} // namespace

// ---- settings

TKLEmailSmtpSettings TKLEmailSmtpSettings::FromSystemSettings()
{
    TKLEmailSmtpSettings s;
    // Without a system configuration the member defaults stay. serverActive is false among them,
    // so Complete() is false and no mail is sent.
    if (const TSysConfiguration *c = KLSysConfiguration()) {
        s.serverActive = c->SMTPServerActive;
        s.server = c->SMTPServer;
        s.port = c->SMTPPort;
        s.username = c->SMTPUsername;
        s.password = c->SMTPPassword;
        s.useTls = c->SMTPUseTLS;
        s.defaultSendername = c->SMTPDefaultSendername;
        s.defaultSenderAddress = c->SMTPDefaultSenderAddress;
    }
    return s;
}

bool TKLEmailSmtpSettings::Complete() const
{
    // User name and password are required, so a server that works without login counts as
    // incomplete. Port, TLS and the default sender are not looked at.
    return serverActive && !server.isEmpty() && !username.isEmpty() && !password.isEmpty();
}

// ---- the sender

TKLEmailSender::TKLEmailSender() { Initialize(); }

// The background task captures this object's pointer. Waiting here, before any member is
// destroyed, keeps that pointer valid for the task. A result still queued afterwards is dropped,
// since its target object is destroyed with the sender.
TKLEmailSender::~TKLEmailSender()
{
    WaitForBackgroundSend();
}

void TKLEmailSender::WaitForBackgroundSend()
{
    // Waiting on a future without shared state is undefined, and bgtasksend is in that state until
    // the first background send.
    if (bgtasksend.valid())
        bgtasksend.wait();
}

bool TKLEmailSender::AddEmail(const QString &sender_nr, const QString &ToAddresses, const QString &CCAddresses,
                              const QString &BCCAddresses, const QString &Subject, const QString &EmailBody,
                              bool IsBodyHtml, const QStringList &Attachments, TKLADConnection *adc)
{
    (void)Attachments;   // queued mails carry no attachments
    if (!IsInitialized)
        return false;
    const QString sender = sender_nr.isEmpty() ? KLCurrentUserNr() : sender_nr;
    // An empty key is let through: when there is no current user either, the mail is stored
    // without a user and any user's run may send it. A key that is set but not usable is refused.
    if (!sender.isEmpty() && !KLKeyUsable(sender, kContext))
        return false;
    // The default sender is written into the row now, so a later change of the settings does not
    // alter queued mails. Only a value that is empty now is filled in at sending time, by
    // mailMessage.
    const TKLEmailSmtpSettings settings = TKLEmailSmtpSettings::FromSystemSettings();
    const QString none = kNoneGuid.toString();
    // Fifteen values in the order of the fifteen columns below; a change to one list needs the
    // same change in the other. The body goes into just one of the two body columns, and
    // bodyformat 1 or 0 tells readQueue which. date_sent and date_tobesend are not set, so the
    // mail is due at once.
    const QVariantList values{NewGuidString(),
                              none,
                              none,
                              textOrNull(sender),
                              textOrNull(settings.defaultSendername),
                              textOrNull(settings.defaultSenderAddress),
                              textOrNull(ToAddresses),
                              textOrNull(CCAddresses),
                              textOrNull(BCCAddresses),
                              textOrNull(Subject),
                              IsBodyHtml ? 1 : 0,
                              IsBodyHtml ? textOrNull(EmailBody) : textOrNull(QString()),
                              IsBodyHtml ? textOrNull(QString()) : textOrNull(EmailBody),
                              0,
                              storedTime(Now())};
    KLDBExecSQLParams(QStringLiteral("insert into emails (email_nr, emailaccount_nr, emailfolder_nr, user_nr, "
                                     "sendername, email_sender, email_recepient, email_cc, email_bcc, subject, "
                                     "bodyformat, body_html, body_text, failcounter, date_created) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      values, KLDBConnectionOrMain(adc));
    return true;
}

bool TKLEmailSender::SendEmail(const QString &FromName, const QString &FromAddress, const QString &ToAddresses,
                               const QString &CCAddresses, const QString &BCCAddresses, const QString &Subject,
                               const QString &EmailBody, bool IsBodyHtml, const QStringList &Attachments)
{
    // Bypasses the queue: no row is stored, nothing is retried and no failure is logged. With
    // incomplete settings the list stays empty, so the caller gets false without a message being
    // shown.
    QStringList builderErrors;
    const TKLEmailSmtpSettings settings = TKLEmailSmtpSettings::FromSystemSettings();
    const bool sent = sendOne(settings,
                              mailMessage(settings, FromName, FromAddress, ToAddresses, CCAddresses, BCCAddresses,
                                          Subject, EmailBody, IsBodyHtml, Attachments),
                              builderErrors);
    for (const QString &text : builderErrors)
        showError(text);
    return sent;
}

// Static, and given everything it needs as arguments, so it can run in a pool thread without
// touching the sender. Database errors leave it as exceptions; errors from checking or sending a
// single mail are handled in the loop and the run goes on.
TKLEmailSender::RunResult TKLEmailSender::runQueue(TKLADConnection &adc, const QString &userNr,
                                                   const TKLEmailSmtpSettings &settings, QStringList *builderErrors)
{
    RunResult r;
    r.start = Now();
    // Without complete settings nothing is sent: every mail stays as it is.
    if (!settings.Complete()) {
        r.end = Now();
        return r;
    }
    for (const QueuedMail &m : readQueue(adc, userNr, r.start)) {
        // Taken anew for each mail. Earlier mails may have needed minutes, and a claim counted
        // from the start of the run would be shorter by that time, or already over.
        const TDateTime claimed = Now();
        TKLMailMessage message =
            mailMessage(settings, m.sendername, m.sender, m.to, m.cc, m.bcc, m.subject, m.body, m.html, {});
        // A stored ID with an "@" is used again, so every try of a mail carries the same
        // Message-ID and a receiver can recognise a second copy. Anything else counts as no ID and
        // is replaced.
        message.messageId =
            m.messageId.contains(u'@') ? m.messageId : newQueuedMessageId(message.from.address);
        // Date-times count in days, so the 900 seconds of a claim become 900 / 86400, about
        // 0.0104.
        const TDateTime until(claimed.days() + double(KLEmailClaimSeconds) / SecsPerDay);
        if (!claimMail(adc, m, message.messageId, claimed, until))
            continue;   // another run sends it
        bool sent = false;
        QString failure;
        try {
            // A field that would start a header of its own is refused like a
            // recipient the server refuses: the mail fails and is retried.
            KLCheckMailFields(message);
            sent = sendOne(settings, message, *builderErrors);
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
            // An empty failure text stands for "not built" below, so an exception without text
            // needs a substitute; otherwise its failure would be neither counted nor logged.
            if (failure.isEmpty())
                failure = QStringLiteral("unbekannter Fehler");
        }
        if (sent) {
            // date_sent takes the mail out of the queue for good, as readQueue and claimMail both
            // ask for it to be null. The claim is cleared along with it.
            KLDBExecSQLParams(
                QStringLiteral("update emails set date_sent = ?, date_tobesend = null where email_nr = ?"),
                {storedTime(Now()), m.emailNr}, &adc);
            ++r.sendCount;
            r.status = essSent;
        } else if (failure.isEmpty()) {
            // Not built: the mail waits for the next run as it was.
            KLDBExecSQLParams(QStringLiteral("update emails set date_tobesend = null where email_nr = ?"),
                              {m.emailNr}, &adc);
        } else {
            // The claim is released together with the count, so the next run may retry at once
            // instead of waiting for the fifteen minutes to pass.
            ++r.errorCount;
            r.status = essFailed;
            const QVariantList values{storedTime(Now()), m.emailNr};
            const QString markFailed = QStringLiteral(
                "update emails set date_send_failed = ?, failcounter = coalesce(failcounter, 0) + 1, "
                "date_tobesend = null where email_nr = ?");
            // The mark and its log row are one write; a log row that cannot be
            // stored is dropped, the mark is kept.
            bool logged = false;
            {
                // Leaving the block without commit undoes the update made inside it. That is why
                // the mark is written again below when the log row failed, and why the counter
                // still rises by one and not by two.
                TKLTransaction txn(adc);
                KLDBExecSQLParams(markFailed, values, &adc);
                logged = appendErrorlog(m.emailNr, failure, 0, &adc);
                if (logged)
                    txn.commit();
            }
            if (!logged)
                KLDBExecSQLParams(markFailed, values, &adc);
        }
    }
    r.end = Now();
    return r;
}

void TKLEmailSender::takeResult(const RunResult &result)
{
    ErrorCount = result.errorCount;
    SendCount = result.sendCount;
    SendStartTime = result.start;
    SendEndTime = result.end;
    // A difference in days: a run of 90 seconds gives about 0.00104.
    SendDuration = TDateTime(result.end.days() - result.start.days());
}

TEmailSendStatus TKLEmailSender::SendEmailsSilent(TKLADConnection *adc)
{
    if (!IsInitialized)
        return essNothing;
    // Cleared before the run, so that the counters of an earlier run do not remain when this one
    // ends with an exception and takeResult is not reached.
    ErrorCount = 0;
    SendCount = 0;
    SendStartTime = Now();
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (!connection)
        throw Exception(QStringLiteral("Database not connected"));
    QStringList builderErrors;
    const RunResult r =
        runQueue(*connection, KLCurrentUserNr(), TKLEmailSmtpSettings::FromSystemSettings(), &builderErrors);
    for (const QString &text : builderErrors)
        showError(text);
    takeResult(r);
    return r.status;
}

TEmailSendStatus TKLEmailSender::SendEmailsMessage(void *owner)
{
    (void)owner;
    const TEmailSendStatus status = SendEmailsSilent();
    if (status == essSent)
        notifyMessage(QStringLiteral("E-Mails verschickt"), TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
    else
        showError(QStringLiteral("Fehler: E-Mails nicht verschickt"));
    return status;
}

void TKLEmailSender::SendEmailsInBackground(std::function<void(TEmailSendStatus)> HandleResult)
{
    if (!IsInitialized)
        return;
    // There is one future and one result target per sender, so tasks follow one another. The call
    // blocks its thread until the earlier run has ended.
    WaitForBackgroundSend();
    // What the task needs is read here and copied into it, so the pool thread does not use the
    // main connection or the process-wide settings. Changes made after this point do not reach the
    // run.
    TKLADConnection *main = KLDBMainConnection();
    const QString params = main ? main->Params() : QString();
    const bool checkCreateRights = main ? main->CheckCreateRightsAfterConnect() : false;
    const QString userNr = KLCurrentUserNr();
    const TKLEmailSmtpSettings settings = TKLEmailSmtpSettings::FromSystemSettings();
    // A queued call runs in the thread its target object lives in, so the target must belong to
    // the calling thread. It is kept for further sends from the same thread and replaced when
    // another one calls.
    if (!m_resultTarget || m_resultTarget->thread() != QThread::currentThread())
        m_resultTarget = std::make_unique<QObject>();
    QPointer<QObject> target(m_resultTarget.get());

    // Held by a shared pointer because the pool takes a copyable function, while a promise can
    // only be moved.
    auto done = std::make_shared<std::promise<void>>();
    bgtasksend = done->get_future().share();
    QThreadPool::globalInstance()->start([this, done, params, checkCreateRights, userNr, settings, target,
                                          HandleResult = std::move(HandleResult)]() {
        RunResult result;
        QStringList messages;
        // Nothing leaves the task: a failure of the run becomes its message.
        try {
            std::unique_ptr<TKLADConnection> adc = backgroundConnection(params, checkCreateRights);
            result = runQueue(*adc, userNr, settings, &messages);
            adc->Close();
        } catch (const std::exception &e) {
            messages << QString::fromUtf8(e.what());
            result.status = essFailed;
            result.end = Now();
        } catch (...) {
            messages << QStringLiteral("unbekannter Fehler");
            result.status = essFailed;
            result.end = Now();
        }
        // The result is only posted here. Messages, counters and HandleResult are handled later by
        // the event loop of the calling thread, so the notifier and the public members are not
        // used from the pool thread.
        if (target) {
            QMetaObject::invokeMethod(
                target.data(),
                [this, result, messages, HandleResult]() {
                    for (const QString &text : messages)
                        showError(text);
                    takeResult(result);
                    if (HandleResult)
                        HandleResult(result.status);
                },
                Qt::QueuedConnection);
        }
        // Comes last, after the final use of the sender and the target: whoever waits on the
        // future may destroy both as soon as it returns.
        done->set_value();
    });
}

bool TKLEmailSender::AddErrorlog(const QString &email_nr, const QString &errormessage, int errorcode,
                                 TKLADConnection *adc)
{
    return appendErrorlog(email_nr, errormessage, errorcode, adc);
}

int TKLEmailSender::ErrorlogExport(const QString &fname, bool ShowLogbuch, const QString &user_nr,
                                   TDateTime DatumVon, TDateTime DatumBis)
{
    if (!IsInitialized)
        return 0;
    const QString fileName =
        fname.isEmpty() ? QDir(GetTempDir()).filePath(QStringLiteral("klemaillog.txt")) : fname;
    // Each way out below takes the wait cursor back once: the catch block before it shows the
    // error, the normal path before the file is opened.
    PushWaitCursor();
    try {
        // The left join keeps log entries whose mail no longer exists; their mail columns are
        // null. Once a user is given, the condition on e.user_nr drops them, because null equals
        // no key.
        QString sql = QStringLiteral(
            "select l.date_created, l.errormessage, l.errorcode, e.user_nr, e.subject, "
            "e.date_created as date_created_email, e.email_sender from emaillog l "
            "left join emails e on e.email_nr = l.email_nr where l.storniert is null");
        TKLBoundValues values;
        if (DatumVon.days() > 0) {
            sql += QStringLiteral(" and l.date_created >= :fromday");
            values << qMakePair(QStringLiteral("fromday"), storedTime(DateOf(DatumVon)));
        }
        if (DatumBis.days() > 0) {
            sql += QStringLiteral(" and l.date_created < :beforeday");
            // The end is the start of the following day, exclusive, so entries of the last day
            // count up to its last moment. A DatumBis of 45000.7 is cut to 45000 and gives "before
            // 45001".
            values << qMakePair(QStringLiteral("beforeday"), storedTime(TDateTime(DateOf(DatumBis).days() + 1)));
        }
        if (IsGUIDSet(user_nr) && KLBindKey(values, QStringLiteral("mailuser"), user_nr, kContext))
            sql += QStringLiteral(" and e.user_nr = :mailuser");
        sql += QStringLiteral(" order by l.date_created desc");
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(sql, values, false);

        const QString rule = exportRule();
        const TDateTime now = Now();
        // The callback below formats one row; the heading, the rule and the division by days are
        // left to the helper.
        const QStringList lines = KLDayDividedLogLines(
            *q, QStringLiteral("Vantrel E-Mail-Logbuch ") + DateToStr(now) + u' ' + TimeToStr(now), rule,
            [](TKLADQuery &row) -> QString {
                const QString prefix =
                    DateTimeToStr(row.FieldByName(QStringLiteral("date_created")).AsDateTime()) + QStringLiteral(" - ")
                    + row.FieldByName(QStringLiteral("errormessage")).AsString() + QStringLiteral(" (")
                    + row.FieldByName(QStringLiteral("errorcode")).AsString() + QStringLiteral(")")
                    + QStringLiteral(" : ");
                return exportEntry(prefix, row.FieldByName(QStringLiteral("email_sender")).AsString()
                                               + QStringLiteral(" - ")
                                               + row.FieldByName(QStringLiteral("subject")).AsString());
            });
        // Written only after every line has been built, so an error in the query or the formatting
        // leaves an existing file as it was. The join puts line ends between lines only, so the
        // last one gets its own.
        writeOwnerOnlyFile(fileName, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    } catch (const std::exception &e) {
        PopWaitCursor();
        showError(QString::fromUtf8(e.what()), QStringLiteral("Fehler beim Export des Emaillogs"));
        return 0;
    }
    PopWaitCursor();
    if (ShowLogbuch)
        ShellOpenTarget(fileName);
    return 0;
}

bool TKLEmailSender::ErrorlogClear()
{
    return KLDBExecSQL(QStringLiteral("delete from emaillog"));
}

// ---- the process-wide sender

namespace {

// The flag tells "not created yet" from "given up": both have no sender, but only the first lets
// KLEmailSender create one.
struct SenderHolder {
    std::unique_ptr<TKLEmailSender> sender;
    bool finalized = false;
};

SenderHolder &holder()
{
    static SenderHolder h;   // freed at exit, waiting for its background send
    return h;
}

} // namespace

TKLEmailSender *KLEmailSender()
{
    SenderHolder &h = holder();
    if (!h.sender && !h.finalized)
        h.sender = std::make_unique<TKLEmailSender>();
    return h.sender.get();
}

void KLEmailSenderInitialize()
{
    // The flag has to be cleared first, or the next call would return null and create nothing.
    holder().finalized = false;
    KLEmailSender();
}

void KLEmailSenderFinalize()
{
    SenderHolder &h = holder();
    // Set before the sender is freed. The reset empties the pointer and then waits in the
    // destructor for a running send; a call of KLEmailSender in that time must not create a new
    // sender. Pointers fetched earlier are invalid afterwards.
    h.finalized = true;
    h.sender.reset();
}

bool KLQueueEmailToUser(const QString &user_nr, const QString &Subject, const QString &EmailBody, bool IsBodyHtml,
                        const QStringList &Attachments)
{
    const QString address = KLGetUserEmail(user_nr);
    if (address.isEmpty())
        return false;
    // Only the server switch is asked, not Complete(). With the password missing, for instance,
    // the mail is still queued, and the runs leave it untouched until the settings are filled in.
    if (Subject.isEmpty() || !TKLEmailSmtpSettings::FromSystemSettings().serverActive)
        return false;
    TKLEmailSender *sender = KLEmailSender();
    if (!sender || !sender->IsInitialized)
        return false;
    return sender->AddEmail(KLCurrentUserNr(), address, QString(), QString(), Subject, EmailBody, IsBodyHtml,
                            Attachments);
}

} // namespace kl
