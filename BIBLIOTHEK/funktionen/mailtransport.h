#pragma once
// Mail messages and their transport, shared by the interactive senders and the
// mail queue: one MIME writer builds the bytes of a message once (UTF-8,
// 8bit bodies, base64 attachments, RFC 2047 headers, CR LF line ends); SMTP
// sends those bytes and IMAP stores the same bytes as the sent copy. All
// transfers run on libcurl with the TLS rules of curlsession.h.

#include "kl_datetime.h"
#include "kl_exceptions.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

// A message that cannot be built, or a connection, login, TLS or protocol
// failure of a transfer. The message is the text shown or logged (never a
// password).
class EMailError : public Exception {
public:
    using Exception::Exception;
};

struct TKLMailAddress {
    QString name;      // display name, may be empty
    QString address;   // "user@host"
};

struct TKLMailMessage {
    TKLMailAddress from;
    QList<TKLMailAddress> to;
    QList<TKLMailAddress> cc;
    QList<TKLMailAddress> bcc;   // receive the mail; never written into the headers
    QString subject;
    QString textBody;            // the text/plain part
    QString htmlBody;            // not empty: a text/html part (with textBody as its alternative when that is set)
    QStringList attachments;     // files, each attached under its own name
    TDateTime date = 0;          // the Date header; 0: the clock's now
    QString messageId;           // the Message-ID without "<" and ">"; empty: a new one
};

// A new Message-ID without "<" and ">": a random unique part, "@" and the
// domain of the address ("localhost" when it has none).
QString KLNewMailMessageId(const QString &fromAddress);

// Raises EMailError when a name, address or subject holds CR or LF (an address
// also "<", ">", a blank or another control character; a given Message-ID
// too), so that no field can start a header of its own. The error quotes the
// field as given.
void KLCheckMailFields(const TKLMailMessage &message);

// The bytes of the message. Raises EMailError when KLCheckMailFields does or an
// attachment cannot be read. A text attachment in UTF-8 says so in its charset.
QByteArray KLBuildMailMessage(const TKLMailMessage &message);

// The envelope recipients: the addresses of to, cc and bcc, in that order.
QStringList KLMailRecipients(const TKLMailMessage &message);

// How a mail connection is secured.
enum class TKLMailTls {
    None,       // plain text
    Implicit,   // TLS from the first byte
    StartTls,   // plain text, then STARTTLS; no login and no MAIL FROM without it
};
// The one rule of both senders: with TLS on, port 465 speaks TLS from the
// first byte and every other port uses STARTTLS; without TLS, plain text.
TKLMailTls KLMailTlsForPort(bool useTls, int port);

struct TKLMailServer {
    QString host;
    int port = 0;
    QString user;       // empty user and password: no login
    QString password;
    TKLMailTls tls = TKLMailTls::StartTls;
    long connectTimeoutMs = 30000;
};

// Asked during the transfer with the bytes sent so far and the total;
// returning false cancels it (the send then fails).
using TKLMailProgress = std::function<bool(qint64 sent, qint64 total)>;

// Sends the bytes by SMTP to the recipients (SASL login CRAM-MD5, LOGIN or
// PLAIN when a user is set). Raises EMailError on any failure; a host holding
// "/" or "@" is refused before connecting.
void KLSmtpSendMessage(const TKLMailServer &server, const QString &mailFrom, const QStringList &recipients,
                       const QByteArray &message, const TKLMailProgress &progress = {});

// The sent-items copy: logs in by IMAP, takes the first existing mailbox of
// "Sent", "Sent Mail", "Gesendet", "Sent Messages", "Sent Elements",
// "Gesendete Elemente" (none: "Sent") and, when that mailbox can be
// selected, appends the bytes (marked as seen, as mail programs keep their
// sent copies). Raises EMailError.
void KLImapAppendToSentFolder(const TKLMailServer &server, const QByteArray &message);

// The number of messages waiting in a POP3 mailbox. Raises EMailError.
int KLPop3CountMessages(const TKLMailServer &server);

} // namespace kl
