// The MIME writer and the SMTP, IMAP and POP3 transfers on libcurl.
#include "mailtransport.h"

#include "curlsession.h"
#include "kl_clock.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>

#include <curl/curl.h>

#include <memory>

namespace kl {

namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");
// RFC 5322 allows 998 octets per line; an 8bit body part with a longer line
// goes out in base64 instead.
constexpr qsizetype kMaxLineOctets = 998;
// An encoded word may be 75 characters long: "=?UTF-8?B?" + 60 + "?=" = 72.
constexpr qsizetype kEncodedWordBytes = 45;

// ---- checks of the fields

bool holdsLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// Stricter than holdsLineBreak: a tab or any other character below 0x20 counts, and so does DEL.
// Umlauts and other non-ASCII letters pass.
bool holdsControl(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

// An address is written between "<" and ">" into headers and SMTP commands.
void checkAddress(const QString &address, const QString &what)
{
    if (address.trimmed().isEmpty())
        throw EMailError(QStringLiteral("%1: leere E-Mail-Adresse").arg(what));
    // The space test looks at the untrimmed text, so an address with a leading or trailing space
    // is refused too. A ">" would end the address early in the header or SMTP command, and a line
    // break would start a new line there.
    if (holdsControl(address) || address.contains(u'<') || address.contains(u'>') || address.contains(u' '))
        throw EMailError(QStringLiteral("%1: ungültige E-Mail-Adresse \"%2\"").arg(what, address));
}

void checkMailAddress(const TKLMailAddress &address, const QString &what)
{
    // A name may hold other control characters such as a tab, because displayName() then writes it
    // as encoded words. An empty name is fine, the address is not.
    if (holdsLineBreak(address.name))
        throw EMailError(QStringLiteral("%1: Zeilenumbruch im Namen \"%2\"").arg(what, address.name.simplified()));
    checkAddress(address.address, what);
}

// ---- headers

bool isPlainAscii(const QString &text)
{
    // Printable ASCII only, from space to "~". An empty text passes.
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// The text as RFC 2047 encoded words (UTF-8, base64), cut only between
// characters, joined by folding white space.
QByteArray encodedWords(const QString &text)
{
    QByteArray result;
    QByteArray chunk;
    // Closes the current chunk as one encoded word. Each chunk is encoded on its own, so every
    // word can be decoded without its neighbours.
    auto flush = [&]() {
        if (chunk.isEmpty())
            return;
        if (!result.isEmpty())
            result += "\r\n ";
        result += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype length = 1;
        // A surrogate pair is taken as one unit. Converted separately, its halves would not give
        // valid UTF-8 and the character would be lost.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            length = 2;
        const QByteArray bytes = text.mid(i, length).toUtf8();
        // The test comes before the append, so a chunk never exceeds 45 bytes. With 44 bytes
        // collected, a two-byte "ü" would make 46: the 44 are flushed and "ü" starts the next
        // word.
        if (chunk.size() + bytes.size() > kEncodedWordBytes)
            flush();
        chunk += bytes;
        // The loop adds one itself, so only the second half of a pair is skipped here.
        i += length - 1;
    }
    flush();
    return result;
}

// Unstructured text (the subject): as it is when it is short printable ASCII
// that cannot be taken for an encoded word, else encoded words.
QByteArray headerText(const QString &text)
{
    // A text holding "=?" is encoded although it is ASCII, since a reader might decode it
    // otherwise. The limit of 900 leaves room for the header name within the 998 octets of a line,
    // as this branch does not fold.
    if (isPlainAscii(text) && !text.contains(QStringLiteral("=?")) && text.size() <= 900)
        return text.toLatin1();
    return encodedWords(text);
}

// A display name: a quoted string for ASCII, encoded words otherwise.
QByteArray displayName(const QString &name)
{
    if (isPlainAscii(name) && !name.contains(QStringLiteral("=?")) && name.size() <= 200) {
        QByteArray quoted = name.toLatin1();
        // The backslashes are doubled first. In the other order the backslash put before a quote
        // would itself be doubled and the quote would end the string.
        quoted.replace('\\', "\\\\").replace('"', "\\\"");
        return '"' + quoted + '"';
    }
    return encodedWords(name);
}

QByteArray mailbox(const TKLMailAddress &address)
{
    // The name is optional, the angle brackets are not: without a name the result is the bracketed
    // address alone.
    const QByteArray angleAddress = '<' + address.address.trimmed().toUtf8() + '>';
    if (address.name.trimmed().isEmpty())
        return angleAddress;
    return displayName(address.name.trimmed()) + ' ' + angleAddress;
}

QByteArray addressList(const QList<TKLMailAddress> &list)
{
    QByteArray result;
    for (const TKLMailAddress &address : list) {
        // Each further address goes onto a folded line that starts with a space, so a long list
        // does not become one overlong header line.
        if (!result.isEmpty())
            result += ",\r\n ";
        result += mailbox(address);
    }
    return result;
}

// "Thu, 05 Mar 2026 14:07:00 +0100": English names, the local offset.
QByteArray rfc5322Date(TDateTime value)
{
    static const char *const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDateTime local = value.toQDateTime();
    const QDate date = local.date();
    const QTime time = local.time();
    // The sign is written separately and the digits come from the absolute value. An offset of -90
    // minutes gives 90, thus hours 1 and minutes 30, written as -0130.
    const int offsetMinutes = local.offsetFromUtc() / 60;
    const int absolute = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    // dayOfWeek() counts from Monday = 1 and month() from January = 1, hence the minus one for
    // both arrays.
    return QByteArray(days[date.dayOfWeek() - 1]) + ", " + QByteArray::number(date.day()).rightJustified(2, '0') + ' ' +
           months[date.month() - 1] + ' ' + QByteArray::number(date.year()) + ' ' +
           time.toString(QStringLiteral("HH:mm:ss")).toLatin1() + ' ' + (offsetMinutes < 0 ? '-' : '+') +
           QByteArray::number(absolute / 60).rightJustified(2, '0') +
           QByteArray::number(absolute % 60).rightJustified(2, '0');
}


// A random 128-bit id as 32 hex digits, 37 characters with the prefix. "=_" cannot occur in base64
// data, and the random part keeps the boundary apart from 8bit text and from the boundary of an
// enclosing multipart.
QByteArray newBoundary()
{
    return "=_kl_" + QUuid::createUuid().toByteArray(QUuid::Id128);
}

// ---- bodies

// Every bare CR, bare LF and CR LF becomes CR LF.
QByteArray withCrLf(const QByteArray &text)
{
    QByteArray result;
    result.reserve(text.size() + text.size() / 32 + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\r') {
            result += kCrLf;
            // The LF of a CR LF pair is skipped because its line break is already written. "a",
            // CR, CR, LF, "b" thus gives two breaks: one for the lone CR and one for the pair.
            if (i + 1 < text.size() && text.at(i + 1) == '\n')
                ++i;
        } else if (c == '\n') {
            result += kCrLf;
        } else {
            result += c;
        }
    }
    return result;
}

// Cuts the base64 text into lines of 76 characters, each ended by CR LF. 100 bytes encode to 136
// characters and give lines of 76 and 60. Empty data gives an empty result.
QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray result;
    result.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        result += encoded.mid(i, 76) + kCrLf;
    return result;
}

// Expects text that went through withCrLf(), since only CR LF counts as a line end. The break
// itself is not counted: a line of 998 octets passes, one of 999 does not.
bool hasLongLine(const QByteArray &text)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(kCrLf, start);
        if (end < 0)
            end = text.size();
        if (end - start > kMaxLineOctets)
            return true;
        start = end + 2;
    }
    return false;
}

// One text part with its headers: UTF-8, 8bit (base64 when a line is too long).
QByteArray textPart(const QString &text, const char *subtype)
{
    const QByteArray body = withCrLf(text.toUtf8());
    QByteArray part = QByteArray("Content-Type: text/") + subtype + "; charset=utf-8\r\n";
    // The choice is made on the UTF-8 bytes, not on characters: a line of 600 "ü" has 1200 octets
    // and forces base64.
    if (hasLongLine(body))
        return part + "Content-Transfer-Encoding: base64\r\n\r\n" + base64Lines(body);
    part += "Content-Transfer-Encoding: 8bit\r\n\r\n" + body;
    // The part has to end with a line break before a boundary follows. An empty body needs none
    // added, as the blank line after the headers already ends with one.
    if (!part.endsWith(kCrLf))
        part += kCrLf;
    return part;
}

// The parts bring their own headers and are inserted unchanged. The result starts with its
// Content-Type header as well, so it can be a part of another multipart.
QByteArray multipart(const char *subtype, const QList<QByteArray> &parts)
{
    const QByteArray boundary = newBoundary();
    QByteArray result = QByteArray("Content-Type: multipart/") + subtype + ";\r\n boundary=\"" + boundary + "\"\r\n\r\n";
    result += "This is a multi-part message in MIME format.\r\n";
    for (const QByteArray &part : parts)
        result += "\r\n--" + boundary + kCrLf + part;
    result += "\r\n--" + boundary + "--\r\n";
    return result;
}

// The file name as a MIME parameter: plain when it is safe ASCII, else in the
// RFC 2231 form (and encoded words for the older "name").
QByteArray fileNameParameter(const char *key, const QString &fileName)
{
    if (isPlainAscii(fileName) && !fileName.contains(u'"') && !fileName.contains(u'\\'))
        return QByteArray(key) + "=\"" + fileName.toLatin1() + '"';
    // The older "name" gets encoded words inside the quotes. Their folds are replaced by a single
    // space so that the parameter stays on one line.
    if (QByteArray(key) == "name")
        return QByteArray(key) + "=\"" + encodedWords(fileName).replace("\r\n ", " ") + '"';
    // The "*" after the key marks the encoded form. "Übersicht.pdf" becomes
    // filename*=UTF-8''%C3%9Cbersicht.pdf.
    return QByteArray(key) + "*=UTF-8''" + QUrl::toPercentEncoding(fileName);
}

// The decoded text is thrown away, only the decoder's error state matters. Plain ASCII passes,
// being valid UTF-8.
bool isUtf8(const QByteArray &data)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    [[maybe_unused]] const QString text = decoder(data);
    return !decoder.hasError();
}

// Reads the whole file into memory and returns it as a finished MIME part. A file that cannot be
// opened or read raises EMailError, so a message never goes out with an attachment silently left
// out.
QByteArray attachmentPart(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EMailError(QStringLiteral("Anhang \"%1\" kann nicht gelesen werden: %2").arg(fileName, file.errorString()));
    const QByteArray data = file.readAll();
    // readAll() returns what it got even when reading breaks off, so the error state has to be
    // asked afterwards.
    if (file.error() != QFileDevice::NoError)
        throw EMailError(QStringLiteral("Anhang \"%1\" kann nicht gelesen werden: %2").arg(fileName, file.errorString()));
    const QString name = QFileInfo(fileName).fileName();
    // Only the last path component is sent. It is written into header lines, where a line break in
    // the name would begin a new header.
    if (holdsControl(name))
        throw EMailError(QStringLiteral("Anhang \"%1\": ungültiger Dateiname").arg(name.simplified()));
    static const QMimeDatabase mimeDatabase;
    QString type = mimeDatabase.mimeTypeForFileNameAndData(name, data).name();
    // "inode/" types describe file system objects and not content, so they are replaced by the
    // general binary type, as are empty and non-ASCII ones.
    if (type.isEmpty() || !isPlainAscii(type) || type.startsWith(QStringLiteral("inode/")))
        type = QStringLiteral("application/octet-stream");
    // A text says its character set; of a text that is no UTF-8 it is unknown.
    if (type.startsWith(QStringLiteral("text/")) && isUtf8(data))
        type += QStringLiteral("; charset=utf-8");
    return "Content-Type: " + type.toLatin1() + ";\r\n " + fileNameParameter("name", name) +
           "\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment;\r\n " +
           fileNameParameter("filename", name) + "\r\n\r\n" + base64Lines(data);
}

// ---- transfers

void checkHost(const QString &host)
{
    const QString trimmed = host.trimmed();
    if (trimmed.isEmpty())
        throw EMailError(QStringLiteral("Kein E-Mailserver angegeben"));
    // The host is put into a URL, where these characters would start a path, a login, a query or a
    // fragment. The colon is allowed for IPv6 addresses, so a port cannot be told from the host
    // here and belongs in server.port.
    if (trimmed.contains(u'/') || trimmed.contains(u'@') || trimmed.contains(u'\\') || trimmed.contains(u' ') ||
        trimmed.contains(u'?') || trimmed.contains(u'#') || holdsControl(host))
        throw EMailError(QStringLiteral("Ungültiger E-Mailserver \"%1\"").arg(trimmed.simplified()));
}

size_t appendToBuffer(char *data, size_t size, size_t count, void *target)
{
    // Serves as header and as body callback. The full size must be returned, because curl takes
    // any other number as a write error and ends the transfer.
    static_cast<QByteArray *>(target)->append(data, qsizetype(size * count));
    return size * count;
}

// How a login goes: none, by the one SASL mechanism chosen for the SMTP
// login, or as curl chooses for IMAP and POP3 (the server's SASL offer, else
// the plain LOGIN or USER/PASS commands, over the connection's TLS).
enum class TMailLogin { None, SmtpSasl, Default };

// An easy handle for one server: URL base "<scheme>://host:port", the TLS
// rules, the connection security and the login.
struct TMailHandle {
    TKLCurl curl;
    QByteArray base;

    TMailHandle(const TKLMailServer &server, const char *plainScheme, const char *tlsScheme, int defaultPort,
                TMailLogin login = TMailLogin::Default, const QByteArray &saslMechanism = {})
    {
        checkHost(server.host);
        if (!curl.valid())
            throw EMailError(QStringLiteral("libcurl kann keine Verbindung anlegen"));
        // International names are converted to their ASCII form. Where toAce() gives nothing, the
        // text is used as entered.
        QByteArray host = QUrl::toAce(server.host.trimmed());
        if (host.isEmpty())
            host = server.host.trimmed().toUtf8();
        // A colon at this point means an IPv6 address, which needs brackets in a URL to keep its
        // colons apart from the one before the port: ::1 becomes [::1].
        if (host.contains(':') && !host.startsWith('['))
            host = '[' + host + ']';
        const int port = server.port > 0 ? server.port : defaultPort;
        base = QByteArray(server.tls == TKLMailTls::Implicit ? tlsScheme : plainScheme) + "://" + host + ':' +
               QByteArray::number(port);
        curl.setSecureDefaults(server.connectTimeoutMs);
        protocols = QByteArray(plainScheme) + "," + tlsScheme;
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols.constData());
        // ALL makes encryption a condition: on the plain scheme curl must switch the connection to
        // TLS or the transfer fails, so the login is not sent in clear text.
        curl_easy_setopt(curl, CURLOPT_USE_SSL,
                         long(server.tls == TKLMailTls::None ? CURLUSESSL_NONE : CURLUSESSL_ALL));
        // A connection that stands still for a minute is given up.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
        // An empty user together with an empty password means a server without login. One of the
        // two being set is enough to log in.
        if (login != TMailLogin::None && (!server.user.isEmpty() || !server.password.isEmpty())) {
            curl.setLogin(server.user, server.password);
            if (login == TMailLogin::SmtpSasl) {
                // The chosen mechanism, or (when the server named none of
                // ours) only ours, so that curl never falls back to others.
                loginOptions = saslMechanism.isEmpty() ? QByteArray("AUTH=CRAM-MD5;AUTH=LOGIN;AUTH=PLAIN")
                                                       : "AUTH=" + saslMechanism;
                curl_easy_setopt(curl, CURLOPT_LOGIN_OPTIONS, loginOptions.constData());
            }
        }
    }

    // Keeps scheme, host and port and changes only what follows the slash. For IMAP that is the
    // mailbox; an empty path selects none.
    void setPath(const QByteArray &path)
    {
        url = base + '/' + path;
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    }

    // Sends one command that answers in its status lines (no body) and
    // returns every line the server sent on the connection.
    QByteArray command(const char *line, const QString &context)
    {
        QByteArray responses;
        setPath({});
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, line);
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, appendToBuffer);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &responses);
        perform(context);
        return responses;
    }

    // Runs the transfer; a failure raises EMailError with curl's text.
    void perform(const QString &context)
    {
        const CURLcode rc = curl.perform();
        if (rc == CURLE_OK)
            return;
        QString text = curl.errorText().trimmed();
        // This code arises when uploadProgress() returns non-zero, so the user's cancel gets a
        // text of its own instead of curl's.
        if (rc == CURLE_ABORTED_BY_CALLBACK)
            text = QStringLiteral("Übertragung abgebrochen");
        if (text.isEmpty())
            text = QStringLiteral("unbekannter Fehler");
        throw EMailError(context.isEmpty() ? text : context + QStringLiteral(": ") + text);
    }

    QByteArray url;
    QByteArray protocols;
    QByteArray loginOptions;
};

// State of one upload, shared by the read and the progress callback. The pointers are borrowed:
// message and progress function must live until perform() has returned.
struct TUpload {
    const QByteArray *data = nullptr;
    qsizetype position = 0;
    const TKLMailProgress *progress = nullptr;
};

size_t readUpload(char *buffer, size_t size, size_t count, void *source)
{
    auto *upload = static_cast<TUpload *>(source);
    // Hands out at most what is left. With 20000 bytes and a buffer of 16384 the calls return
    // 16384, 3616 and then 0, which tells curl that the data is complete.
    const qsizetype length = qMin(qsizetype(size * count), upload->data->size() - upload->position);
    if (length > 0) {
        memcpy(buffer, upload->data->constData() + upload->position, size_t(length));
        upload->position += length;
    }
    return size_t(length);
}

int uploadProgress(void *source, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
{
    auto *upload = static_cast<TUpload *>(source);
    // Both a missing pointer and an empty function mean that nobody watches, and 0 lets the
    // transfer go on.
    if (upload->progress == nullptr || !*upload->progress)
        return 0;
    // curl counts the dots it doubles at line starts as sent bytes too.
    const qint64 total = upload->data->size();
    // Capped at the message size: if curl counts 1003 bytes for a message of 1000, the caller
    // still sees 1000 of 1000. A false answer becomes 1, which makes curl abort.
    return (*upload->progress)(qMin(qint64(uploaded), total), total) ? 0 : 1;
}

void setUpload(TMailHandle &handle, TUpload &upload)
{
    curl_easy_setopt(handle.curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(handle.curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(handle.curl, CURLOPT_READDATA, &upload);
    // IMAP announces the length before the data, so the size has to be known before the transfer
    // starts.
    curl_easy_setopt(handle.curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.data->size()));
    // curl keeps its progress callback switched off by default, so without this line
    // uploadProgress() would not be called and nobody could cancel.
    curl_easy_setopt(handle.curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle.curl, CURLOPT_XFERINFOFUNCTION, uploadProgress);
    curl_easy_setopt(handle.curl, CURLOPT_XFERINFODATA, &upload);
}

// Owns the list. curl uses it without copying, so it has to outlive the transfer.
struct TSlist {
    curl_slist *list = nullptr;
    ~TSlist() { curl_slist_free_all(list); }
    void append(const QByteArray &item) { list = curl_slist_append(list, item.constData()); }
};

// An IMAP mailbox name from a LIST line: quoted, or an atom ("NIL" and
// literals are not names we look for).
QString listedMailbox(const QByteArray &line)
{
    if (!line.startsWith("* LIST ") && !line.startsWith("* list "))
        return {};
    // The flags stand in brackets before the delimiter and the name. A line such as * LIST
    // (\HasNoChildren) "/" "Sent Mail" leaves "/" "Sent Mail" after this cut.
    const qsizetype flagsEnd = line.indexOf(')');
    if (flagsEnd < 0)
        return {};
    QByteArray rest = line.mid(flagsEnd + 1).trimmed();
    // The hierarchy delimiter: a quoted character or NIL.
    if (rest.startsWith('"')) {
        qsizetype i = 1;
        if (i < rest.size() && rest.at(i) == '\\')
            ++i;
        // Skips the delimiter character and its closing quote. For "/" i is 1 and three characters
        // go; for an escaped backslash i is 2 and four go.
        rest = rest.mid(i + 2).trimmed();
    } else {
        rest = rest.mid(rest.indexOf(' ') + 1).trimmed();
    }
    if (rest.startsWith('"') && rest.endsWith('"') && rest.size() >= 2) {
        QByteArray name;
        for (qsizetype i = 1; i < rest.size() - 1; ++i) {
            // A backslash only protects the next character, so it is dropped and that character is
            // taken as it is.
            if (rest.at(i) == '\\' && i + 1 < rest.size() - 1)
                ++i;
            name += rest.at(i);
        }
        return QString::fromUtf8(name);
    }
    // A literal announces its length here and the name follows on another line, so this line holds
    // no name.
    if (rest.startsWith('{'))
        return {};
    return QString::fromUtf8(rest);
}

} // namespace

// ---- the message

QString KLNewMailMessageId(const QString &fromAddress)
{
    QString domain = fromAddress.section(u'@', -1).trimmed();
    // section() returns the whole text when there is no "@", so "info" would become its own domain
    // without the first test. It gets "localhost" instead.
    if (!fromAddress.contains(u'@') || domain.isEmpty())
        domain = QStringLiteral("localhost");
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + u'@' + domain;
}

void KLCheckMailFields(const TKLMailMessage &message)
{
    // Bcc addresses are checked as well although no header shows them, because they go into SMTP
    // commands. Empty lists pass; that at least one recipient exists is checked when sending.
    checkMailAddress(message.from, QStringLiteral("Absender"));
    for (const TKLMailAddress &address : message.to)
        checkMailAddress(address, QStringLiteral("Empfänger"));
    for (const TKLMailAddress &address : message.cc)
        checkMailAddress(address, QStringLiteral("Kopie an"));
    for (const TKLMailAddress &address : message.bcc)
        checkMailAddress(address, QStringLiteral("Blindkopie an"));
    if (holdsLineBreak(message.subject))
        throw EMailError(QStringLiteral("Zeilenumbruch im Betreff \"%1\"").arg(message.subject.simplified()));
    // The Message-ID stands between "<" and ">" as an address does.
    const QString &id = message.messageId;
    if (!id.isEmpty() && (holdsControl(id) || id.contains(u'<') || id.contains(u'>') || id.contains(u' ')))
        throw EMailError(QStringLiteral("Ungültige Message-ID \"%1\"").arg(id));
}

QByteArray KLBuildMailMessage(const TKLMailMessage &message)
{
    KLCheckMailFields(message);

    // The attachments are read before any header is written, so an unreadable file raises before
    // the message is composed.
    QList<QByteArray> attachments;
    for (const QString &fileName : message.attachments)
        attachments.append(attachmentPart(fileName));

    QByteArray result;
    result += "Date: " + rfc5322Date(message.date == 0 ? Now() : message.date) + kCrLf;
    result += "From: " + mailbox(message.from) + kCrLf;
    if (!message.to.isEmpty())
        result += "To: " + addressList(message.to) + kCrLf;
    // Bcc gets no header on purpose of the field: its addresses reach the server only through
    // KLMailRecipients() and the SMTP envelope.
    if (!message.cc.isEmpty())
        result += "Cc: " + addressList(message.cc) + kCrLf;
    result += "Subject: " + headerText(message.subject) + kCrLf;
    const QString id = message.messageId.isEmpty() ? KLNewMailMessageId(message.from.address) : message.messageId;
    result += "Message-ID: <" + id.toUtf8() + '>' + kCrLf;
    result += "MIME-Version: 1.0\r\n";

    QByteArray body;
    // With both bodies empty this branch still writes an empty plain part, so the message always
    // has a body. When both are set the HTML comes last, as the last alternative is the preferred
    // one.
    if (message.htmlBody.isEmpty())
        body = textPart(message.textBody, "plain");
    else if (message.textBody.isEmpty())
        body = textPart(message.htmlBody, "html");
    else
        body = multipart("alternative", {textPart(message.textBody, "plain"), textPart(message.htmlBody, "html")});
    // The body begins with its own Content-Type header, so it continues the header block directly.
    // A blank line in between would turn those headers into visible text.
    if (attachments.isEmpty())
        return result + body;
    // The text goes first so that mail programs show it as the message and the files after it.
    attachments.prepend(body);
    return result + multipart("mixed", attachments);
}

QStringList KLMailRecipients(const TKLMailMessage &message)
{
    QStringList result;
    // The order is To, Cc, Bcc. An address that stands in two lists is returned twice.
    for (const QList<TKLMailAddress> *list : {&message.to, &message.cc, &message.bcc})
        for (const TKLMailAddress &address : *list)
            result.append(address.address.trimmed());
    return result;
}

TKLMailTls KLMailTlsForPort(bool useTls, int port)
{
    // The port counts only when TLS is wanted: 465 without TLS gives None, 465 with TLS gives
    // Implicit, 587 with TLS gives StartTls.
    if (!useTls)
        return TKLMailTls::None;
    return port == 465 ? TKLMailTls::Implicit : TKLMailTls::StartTls;
}

// ---- SMTP

namespace {

// The SASL mechanism of the SMTP login: the first of CRAM-MD5, LOGIN and
// PLAIN that the server announces (after the switch to TLS), asked on a
// connection of its own without login; empty when it announces none of them.
QByteArray smtpSaslMechanism(const TKLMailServer &server)
{
    TMailHandle probe(server, "smtp", "smtps", server.tls == TKLMailTls::Implicit ? 465 : 25, TMailLogin::None);
    // NOOP has no effect on the server; it is sent so that curl connects, greets and, if set,
    // switches to TLS, which puts the EHLO answers into the returned lines.
    const QByteArray responses = probe.command("NOOP", {});
    // The last EHLO answer counts: the one after STARTTLS.
    QList<QByteArray> announced;
    for (const QByteArray &line : responses.split('\n')) {
        const QByteArray trimmed = line.trimmed().toUpper();
        if (trimmed.startsWith("250-AUTH ") || trimmed.startsWith("250 AUTH ") || trimmed.startsWith("250-AUTH=") ||
            trimmed.startsWith("250 AUTH="))
            announced = trimmed.mid(9).simplified().split(' ');
    }
    for (const QByteArray &mechanism : {QByteArray("CRAM-MD5"), QByteArray("LOGIN"), QByteArray("PLAIN")})
        if (announced.contains(mechanism))
            return mechanism;
    return {};
}

} // namespace

void KLSmtpSendMessage(const TKLMailServer &server, const QString &mailFrom, const QStringList &recipients,
                       const QByteArray &message, const TKLMailProgress &progress)
{
    // Sender, recipients and host are all checked before the first connection, so bad input raises
    // without the server having been contacted.
    checkAddress(mailFrom, QStringLiteral("Absender"));
    if (recipients.isEmpty())
        throw EMailError(QStringLiteral("Kein Empfänger angegeben"));
    TSlist rcpt;
    for (const QString &recipient : recipients) {
        checkAddress(recipient, QStringLiteral("Empfänger"));
        rcpt.append('<' + recipient.trimmed().toUtf8() + '>');
    }
    checkHost(server.host);
    // With a login the server is contacted twice: once to learn its mechanisms and once to send.
    // An error of the first connection ends the call before anything is sent.
    const QByteArray mechanism =
        server.user.isEmpty() && server.password.isEmpty() ? QByteArray() : smtpSaslMechanism(server);
    // The default port must be the same as in smtpSaslMechanism(), else the two connections could
    // ask different servers.
    TMailHandle handle(server, "smtp", "smtps", server.tls == TKLMailTls::Implicit ? 465 : 25, TMailLogin::SmtpSasl,
                       mechanism);
    handle.setPath({});
    const QByteArray from = '<' + mailFrom.trimmed().toUtf8() + '>';
    curl_easy_setopt(handle.curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(handle.curl, CURLOPT_MAIL_RCPT, rcpt.list);
    TUpload upload{&message, 0, &progress};
    setUpload(handle, upload);
    handle.perform({});
}

// ---- IMAP

void KLImapAppendToSentFolder(const TKLMailServer &server, const QByteArray &message)
{
    // One handle serves all three steps: list the mailboxes, test the chosen one, append the
    // message. The order matters, as each step changes the options left by the one before.
    TMailHandle handle(server, "imap", "imaps", 993);
    QByteArray listing;
    curl_easy_setopt(handle.curl, CURLOPT_WRITEFUNCTION, appendToBuffer);
    curl_easy_setopt(handle.curl, CURLOPT_WRITEDATA, &listing);
    handle.setPath({});
    curl_easy_setopt(handle.curl, CURLOPT_CUSTOMREQUEST, "LIST \"\" \"*\"");
    handle.perform(QStringLiteral("IMAP"));

    QStringList existing;
    for (const QByteArray &line : listing.split('\n')) {
        const QString name = listedMailbox(line.trimmed());
        if (!name.isEmpty())
            existing.append(name);
    }
    QString target = QStringLiteral("Sent");
    bool found = false;
    // The order of the candidates decides, not that of the listing. If the server lists "Gesendet"
    // before "SENT", "SENT" is still taken, in the server's own spelling.
    for (const QString &candidate : {QStringLiteral("Sent"), QStringLiteral("Sent Mail"), QStringLiteral("Gesendet"),
                                     QStringLiteral("Sent Messages"), QStringLiteral("Sent Elements"),
                                     QStringLiteral("Gesendete Elemente")}) {
        for (const QString &name : existing) {
            if (name.compare(candidate, Qt::CaseInsensitive) == 0) {
                target = name;
                found = true;
                break;
            }
        }
        // The inner break leaves only the loop over the names; this one keeps a later candidate
        // from replacing the match.
        if (found)
            break;
    }

    // Only a mailbox that can be selected gets the copy.
    const QByteArray path = QUrl::toPercentEncoding(target);
    handle.setPath(path);
    // With a mailbox in the URL curl selects it before it sends the command, so this harmless
    // command fails when the mailbox cannot be selected.
    curl_easy_setopt(handle.curl, CURLOPT_CUSTOMREQUEST, "NOOP");
    try {
        handle.perform({});
    } catch (const EMailError &) {
        // Any failure of the test ends the call without a copy and without an error. That includes
        // the fallback name "Sent" on a server that has no such mailbox.
        return;
    }
    // Null takes the custom command back, and the upload then runs as curl's own APPEND. Errors
    // from here on do reach the caller.
    curl_easy_setopt(handle.curl, CURLOPT_CUSTOMREQUEST, nullptr);
    handle.setPath(path);
    TUpload upload{&message, 0, nullptr};
    setUpload(handle, upload);
    handle.perform(QStringLiteral("IMAP"));
}

// ---- POP3

int KLPop3CountMessages(const TKLMailServer &server)
{
    TMailHandle handle(server, "pop3", "pop3s", server.tls == TKLMailTls::Implicit ? 995 : 110);
    const QByteArray responses = handle.command("STAT", QStringLiteral("POP3"));
    // The last "+OK <count> <size>" answer is the one of STAT.
    static const QRegularExpression stat(QStringLiteral("^\\+OK (\\d+) \\d+"), QRegularExpression::MultilineOption);
    // -1 stands for no matching answer, since 0 is the valid count of an empty mailbox.
    int count = -1;
    auto matches = stat.globalMatch(QString::fromLatin1(responses));
    while (matches.hasNext())
        count = matches.next().captured(1).toInt();
    if (count < 0)
        throw EMailError(QStringLiteral("POP3: unerwartete Antwort auf STAT"));
    return count;
}

} // namespace kl
