/*
 * Reads mail folders, listings and whole messages from an IMAP server over one blocking TLS
 * connection that is opened on demand. The public reads go through ensureLoggedIn, directly or by
 * way of examine, and then send their request with command, which collects the untagged answers up
 * to the tagged one. The helpers at the top pick values out of those answers, whose literals are
 * held apart from the text. The socket, the login state and the examined folder belong together
 * and are dropped together by disconnect. A failed command may already have dropped them, so the
 * socket can be null afterwards.
 */
#include "mailimap.h"

#include "curlsession.h"
#include "mailftpsettings.h"

#include <QLocale>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimeZone>

namespace kl {

namespace {

// Limits each single wait for data, not a whole command: an answer that keeps arriving may take
// longer in total.
constexpr int kImapWaitMs = 30000;
// The number of mails asked for in one UID FETCH, which bounds both the command's length and the
// answers held in memory at once.
constexpr int kImapFetchBatch = 200;
// Applies to buffered bytes without a line end. Literals are read by their announced length and do
// not fall under it.
constexpr qint64 kImapLineLimit = 1024 * 1024;

QString imapServerText(const QByteArray &text)
{
    // the human part of a tagged reply: after tag and status
    const QList<QByteArray> parts = text.split(' ');
    // "k3 NO Login failed" becomes "Login failed".
    return QString::fromUtf8(parts.mid(2).join(' ')).trimmed();
}

// Reads the atom, quoted string or literal at pos of the response's text.
QByteArray imapString(const TKLImapResponse &response, qsizetype &pos, int &literal)
{
    const QByteArray &t = response.text;
    while (pos < t.size() && t[pos] == ' ')
        ++pos;
    // Nothing left to read gives an empty value, the same result as an empty string in the answer.
    if (pos >= t.size())
        return {};
    if (t[pos] == '"') {
        QByteArray out;
        for (++pos; pos < t.size() && t[pos] != '"'; ++pos) {
            // A backslash makes the next character literal, so an escaped quote does not end the
            // string.
            if (t[pos] == '\\' && pos + 1 < t.size())
                ++pos;
            out += t[pos];
        }
        ++pos;
        return out;
    }
    if (t[pos] == '{') {
        const qsizetype end = t.indexOf('}', pos);
        // The text holds only the marker "{n}"; the bytes are in response.literals. `literal` must
        // therefore equal the number of markers passed so far, and it moves on with each one read.
        pos = end < 0 ? t.size() : end + 1;
        return literal < response.literals.size() ? response.literals[literal++] : QByteArray();
    }
    const qsizetype start = pos;
    while (pos < t.size() && t[pos] != ' ' && t[pos] != ')')
        ++pos;
    return t.mid(start, pos - start);
}

// "14-Mar-2024 10:00:00 +0100" (the day may be " 4"); read by hand, as a
// listing reads one per mail.
QDateTime imapInternalDate(const QByteArray &text)
{
    static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const QByteArray s = text.trimmed();
    const qsizetype dash = s.indexOf('-');
    // From the first dash on, a valid date has exactly 24 characters. "14-Mar-2024 10:00:00 +0100"
    // has its dash at 2 and 26 characters in all; with a one-digit day it is 1 and 25. This check
    // also keeps the fixed positions below inside the text.
    if (dash < 1 || dash > 2 || s.size() != dash + 24)
        return {};
    const auto number = [&s](qsizetype from, qsizetype count) {
        int value = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            // -1 marks a field that is not all digits; the checks below reject it.
            if (s[i] < '0' || s[i] > '9')
                return -1;
            value = value * 10 + (s[i] - '0');
        }
        return value;
    };
    const int day = number(0, dash);
    // A match counts only at a multiple of 3, since a search in the joined names could also hit
    // across two months: "anF" is found at 1. "Mar" is found at 6, which gives month 6 / 3 + 1 =
    // 3.
    const char *month = std::search(months, months + 36, s.constData() + dash + 1, s.constData() + dash + 4);
    const int year = number(dash + 5, 4), hour = number(dash + 10, 2), minute = number(dash + 13, 2),
              second = number(dash + 16, 2), zone = number(dash + 20, 4);
    const char sign = s[dash + 19];
    if (month == months + 36 || (month - months) % 3 != 0 || day < 1 || year < 0 || hour < 0 || minute < 0 ||
        second < 0 || zone < 0 || (sign != '+' && sign != '-') || s[dash + 4] != '-' || s[dash + 9] != ' ' ||
        s[dash + 18] != ' ')
        return {};
    const QDate date(year, int(month - months) / 3 + 1, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return {};
    // The zone is hours and minutes written as one number: "+0130" is 130, so 1 * 3600 + 30 * 60 =
    // 5400 seconds.
    const int offset = (sign == '-' ? -1 : 1) * ((zone / 100) * 3600 + (zone % 100) * 60);
    return QDateTime(date, time, QTimeZone(offset)).toLocalTime();
}

QByteArray imapDay(const QDate &day)
{
    // IMAP wants English month names whatever the user's language is, hence the C locale:
    // "5-Mar-2024".
    return QLocale::c().toString(day, QStringLiteral("d-MMM-yyyy")).toLatin1();
}

// The literal or string of the FETCH item whose name begins with `name`
// (BODY[], or BODY[HEADER.FIELDS (...)] however the server spells the list).
QByteArray fetchLiteral(const TKLImapResponse &response, const QByteArray &name)
{
    qsizetype at = response.text.indexOf(name);
    if (at < 0)
        return {};
    // Each "{" before the item stands for a literal that belongs to an earlier item, so their
    // count is the index of this item's own literal.
    int literal = int(response.text.left(at).count('{'));
    // The search starts on the last character of the name. For "BODY[]" that is already the
    // closing bracket; for "BODY[HEADER.FIELDS" the bracket follows after the list of fields.
    qsizetype pos = response.text.indexOf(']', at + name.size() - 1);
    if (pos < 0)
        return {};
    ++pos;
    return imapString(response, pos, literal);
}

// The atom after the FETCH item `name` ("UID", "RFC822.SIZE"), else empty.
QByteArray fetchAtom(const QByteArray &text, const QByteArray &name)
{
    for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1)) {
        const qsizetype end = at + name.size();
        // The name must stand as a word of its own, after a space or "(" and before a space;
        // otherwise the next occurrence is tried. In "* 5 FETCH (UID 42 FLAGS ())" the item "UID"
        // gives "42".
        if ((at > 0 && text[at - 1] != ' ' && text[at - 1] != '(') || end >= text.size() || text[end] != ' ')
            continue;
        qsizetype stop = end + 1;
        while (stop < text.size() && text[stop] != ' ' && text[stop] != ')')
            ++stop;
        return text.mid(end + 1, stop - end - 1);
    }
    return {};
}

// The parenthesised or quoted value after the FETCH item `name`.
QByteArray fetchEnclosed(const QByteArray &text, const QByteArray &name, char open, char close)
{
    const qsizetype at = text.indexOf(QByteArray(name + ' ' + open));
    if (at < 0)
        return {};
    // Steps over the name, the space and the opening character. The value ends at the first
    // closing character, so nested parentheses are not supported.
    const qsizetype from = at + name.size() + 2;
    const qsizetype end = text.indexOf(close, from);
    return end < 0 ? QByteArray() : text.mid(from, end - from);
}

// A UID list as an IMAP set: runs of consecutive numbers as "first:last".
QByteArray uidSet(const QList<quint32> &uids)
{
    // Expects ascending numbers without duplicates, as list prepares them: 3, 4, 5, 9 becomes
    // "3:5,9".
    QByteArray out;
    for (qsizetype i = 0; i < uids.size();) {
        qsizetype j = i;
        while (j + 1 < uids.size() && uids[j + 1] == uids[j] + 1)
            ++j;
        if (!out.isEmpty())
            out += ',';
        out += QByteArray::number(uids[i]);
        if (j > i)
            out += ':' + QByteArray::number(uids[j]);
        i = j + 1;
    }
    return out;
}

// The words of the CAPABILITY answers, upper case.
QList<QByteArray> capabilities(const QList<TKLImapResponse> &untagged)
{
    QList<QByteArray> out;
    for (const TKLImapResponse &r : untagged)
        if (r.text.toUpper().startsWith("* CAPABILITY "))
            out += r.text.mid(13).toUpper().split(' ');
    return out;
}

} // namespace

// Wraps the text in quotes and escapes quotes and backslashes. A line break or NUL cannot stand in
// a quoted string, and a line break would end the command early, so such text gives an empty
// result. Empty input gives two quotes instead, which lets callers take an empty result as "not
// allowed".
QByteArray KLImapQuoted(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.contains('\r') || bytes.contains('\n') || bytes.contains('\0'))
        return {};
    QByteArray out = "\"";
    for (const char c : bytes) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

// Decodes the modified UTF-7 of IMAP folder names: plain characters stand for themselves, and
// "&...-" holds Base64 of UTF-16, high byte first. "Entw&APw-rfe" becomes "Entwürfe".
QString KLImapDecodeMailboxName(const QByteArray &name)
{
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] != '&') {
            out += QChar::fromLatin1(name[i]);
            continue;
        }
        const qsizetype end = name.indexOf('-', i);
        // Without a closing "-" the rest is no valid sequence and is shown as it came.
        if (end < 0) {
            out += QString::fromLatin1(name.mid(i));
            break;
        }
        // "&-" is the escaped form of "&" itself.
        if (end == i + 1) {
            out += u'&';
        } else {
            // This form of Base64 writes "," where the usual one has "/", which could be a folder
            // separator.
            QByteArray b64 = name.mid(i + 1, end - i - 1).replace(',', '/');
            const QByteArray utf16 = QByteArray::fromBase64(b64);
            for (qsizetype k = 0; k + 1 < utf16.size(); k += 2)
                out += QChar(char16_t((uchar(utf16[k]) << 8) | uchar(utf16[k + 1])));
        }
        // Leaves i on the "-"; the loop's own step moves past it.
        i = end;
    }
    return out;
}

// Conditions separated by spaces must all hold. A filter value that is not set adds no condition,
// and with none at all "ALL" is sent, as a search needs at least one key.
QByteArray KLImapSearchCriteria(const TKLMailFilter &filter)
{
    QList<QByteArray> keys;
    if (filter.flagged)
        keys << (*filter.flagged ? "FLAGGED" : "UNFLAGGED");
    if (filter.unseen)
        keys << (*filter.unseen ? "UNSEEN" : "SEEN");
    if (filter.receivedFrom.isValid())
        keys << "SINCE " + imapDay(filter.receivedFrom);
    // BEFORE leaves out the day it names, while receivedTill is meant to be included: a filter
    // till 31 March asks for "BEFORE 1-Apr".
    if (filter.receivedTill.isValid())
        keys << "BEFORE " + imapDay(filter.receivedTill.addDays(1));
    return keys.isEmpty() ? QByteArray("ALL") : keys.join(' ');
}

TKLImapSource::TKLImapSource(TKLMailSourceSettings settings) : m_settings(std::move(settings)) {}

// Says goodbye only when logged in, and may wait for the server's answer. The result does not
// matter: a server normally answers LOGOUT with BYE, which command reports as a failure after
// disconnecting. The second disconnect then finds no socket and does nothing.
TKLImapSource::~TKLImapSource()
{
    if (m_loggedIn) {
        QList<TKLImapResponse> ignored;
        QString error;
        command("LOGOUT", ignored, error);
    }
    disconnect();
}

// Clears everything that is tied to the connection; a new one starts without login and without an
// open folder. m_loginRefused stays, so that a reconnect does not repeat a refused login.
void TKLImapSource::disconnect()
{
    if (m_socket)
        m_socket->abort();
    m_socket.reset();
    m_loggedIn = false;
    m_examined.clear();
}

// Waits until a complete line is buffered and returns it without its line end. It fails on a
// timeout, a lost connection or a line that grows past the limit.
bool TKLImapSource::readLine(QByteArray &line, QString &error)
{
    while (!m_socket->canReadLine()) {
        if (m_socket->bytesAvailable() > kImapLineLimit) {
            error = QStringLiteral("Der IMAP-Server sendet eine zu lange Zeile.");
            return false;
        }
        if (!m_socket->waitForReadyRead(kImapWaitMs)) {
            error = QStringLiteral("Keine Antwort vom IMAP-Server %1: %2").arg(m_settings.host, m_socket->errorString());
            return false;
        }
    }
    line = m_socket->readLine();
    if (line.endsWith("\r\n"))
        line.chop(2);
    else if (line.endsWith('\n'))
        line.chop(1);
    return true;
}

bool TKLImapSource::readBytes(qint64 count, QByteArray &out, QString &error)
{
    out.clear();
    out.reserve(count);
    while (out.size() < count) {
        // Uses up what is already buffered before waiting; a literal often arrives in part with
        // the line that announced it.
        if (m_socket->bytesAvailable() == 0 && !m_socket->waitForReadyRead(kImapWaitMs)) {
            error = QStringLiteral("Keine Antwort vom IMAP-Server %1: %2").arg(m_settings.host, m_socket->errorString());
            return false;
        }
        out += m_socket->read(count - out.size());
    }
    return true;
}

// Puts one logical answer together from lines and literals. "* 1 FETCH (UID 7 BODY[] {5}", the
// bytes "Hello" and the line ")" give the text "* 1 FETCH (UID 7 BODY[] {5})" and the single
// literal "Hello".
bool TKLImapSource::readResponse(TKLImapResponse &response, QString &error)
{
    response = {};
    for (;;) {
        QByteArray line;
        if (!readLine(line, error))
            return false;
        response.text += line;
        // a line that ends in "{n}" is followed by n bytes of a literal
        const qsizetype open = line.endsWith('}') ? line.lastIndexOf('{') : -1;
        bool number = false;
        const qint64 count = open < 0 ? 0 : line.mid(open + 1, line.size() - open - 2).toLongLong(&number);
        // A line that only happens to end in "}" has no number there and ends the answer like any
        // other line.
        if (!number || count < 0)
            return true;
        QByteArray literal;
        if (!readBytes(count, literal, error))
            return false;
        response.literals.append(literal);
    }
}

// Sends one command and reads until the answer with its tag. True means the status "OK"; with any
// other status the connection stays open. After a BYE the socket is gone, so callers must check it
// before using it again. `untagged` is emptied first, so results of an earlier command must be
// used before the next call.
bool TKLImapSource::command(const QByteArray &text, QList<TKLImapResponse> &untagged, QString &error,
                            const QByteArray &shownAs, const QByteArray &continuation)
{
    untagged.clear();
    const QByteArray tag = "k" + QByteArray::number(++m_tag);
    // Callers pass shownAs for commands that carry a password, so that only the bare command name
    // is remembered.
    m_lastCommand = shownAs.isEmpty() ? text : shownAs;
    m_socket->write(tag + ' ' + text + "\r\n");
    bool continued = false;
    for (;;) {
        TKLImapResponse response;
        if (!readResponse(response, error))
            return false;
        // The space belongs to the comparison: without it "k1" would also match the answer to
        // "k10".
        if (response.text.startsWith(QByteArray(tag + ' '))) {
            const QByteArray status = response.text.mid(tag.size() + 1).split(' ').value(0).toUpper();
            if (status == "OK")
                return true;
            error = QStringLiteral("Der IMAP-Server hat abgelehnt: %1").arg(imapServerText(response.text));
            return false;
        }
        if (response.text.startsWith("* BYE")) {
            error = QStringLiteral("Der IMAP-Server hat die Verbindung beendet: %1")
                        .arg(QString::fromUtf8(response.text.mid(5)).trimmed());
            disconnect();
            return false;
        }
        if (response.text.startsWith('+')) {
            // the one continuation a command carries; a second request is
            // cancelled, so the server ends the command with its answer
            m_socket->write((continued || continuation.isEmpty() ? QByteArray("*") : continuation) + "\r\n");
            continued = true;
            continue;
        }
        if (response.text.startsWith("* "))
            untagged.append(response);
    }
}

// Builds a new connection up to the point where it is encrypted and the greeting has been read.
// With implicitTls the handshake comes first; otherwise greeting, CAPABILITY and STARTTLS are
// exchanged in plain text before it. No name or password is sent here. Each failure ends in
// disconnect.
bool TKLImapSource::connectEncrypted(bool implicitTls, bool &plainAnswer, QString &error)
{
    plainAnswer = false;
    disconnect();
    m_socket = std::make_unique<QSslSocket>();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    // A configured CA file replaces the default certificates, it does not add to them.
    if (const QString ca = KLTrustedCAFile(); !ca.isEmpty())
        tls.setCaCertificates(QSslCertificate::fromPath(ca));
    m_socket->setSslConfiguration(tls);
    // The certificate is checked against the configured host name on both ways of connecting.
    m_socket->setPeerVerifyName(m_settings.host);
    // Collects the reasons before disconnect, which destroys the socket that holds them.
    // Certificate errors are preferred to the socket's general message.
    const auto tlsFailed = [this, &error] {
        QStringList reasons;
        for (const QSslError &e : m_socket->sslHandshakeErrors())
            reasons << e.errorString();
        error = QStringLiteral("Keine sichere Verbindung zum IMAP-Server %1: %2")
                    .arg(m_settings.host, reasons.isEmpty() ? m_socket->errorString() : reasons.join(QStringLiteral("; ")));
        disconnect();
        return false;
    };
    if (implicitTls) {
        m_socket->connectToHostEncrypted(m_settings.host, quint16(m_settings.port));
        if (!m_socket->waitForEncrypted(kImapWaitMs)) {
            // A server that answers in plain text fails the handshake at
            // once, without a word about its certificate.
            plainAnswer = m_socket->error() == QAbstractSocket::SslHandshakeFailedError &&
                          m_socket->sslHandshakeErrors().isEmpty();
            return tlsFailed();
        }
    } else {
        m_socket->connectToHost(m_settings.host, quint16(m_settings.port));
        if (!m_socket->waitForConnected(kImapWaitMs)) {
            error = QStringLiteral("Keine Verbindung zum IMAP-Server %1: %2").arg(m_settings.host, m_socket->errorString());
            disconnect();
            return false;
        }
    }
    TKLImapResponse greeting;
    if (!readResponse(greeting, error)) {
        disconnect();
        return false;
    }
    // Only "* OK" is accepted, so a greeting with BYE or PREAUTH ends here as well.
    if (!greeting.text.startsWith("* OK")) {
        error = QStringLiteral("Der IMAP-Server %1 nimmt keine Verbindung an: %2")
                    .arg(m_settings.host, QString::fromUtf8(greeting.text));
        disconnect();
        return false;
    }
    if (implicitTls)
        return true;
    QList<TKLImapResponse> untagged;
    if (!command("CAPABILITY", untagged, error)) {
        disconnect();
        return false;
    }
    // Without STARTTLS the connection would stay in plain text, so it is given up before any
    // login.
    if (!capabilities(untagged).contains("STARTTLS")) {
        error = QStringLiteral("Der IMAP-Server %1 bietet keine verschlüsselte Verbindung (STARTTLS) an; "
                               "ohne Verschlüsselung wird nicht angemeldet.")
                    .arg(m_settings.host);
        disconnect();
        return false;
    }
    if (!command("STARTTLS", untagged, error)) {
        disconnect();
        return false;
    }
    // Bytes buffered at this point came unencrypted and must not be taken for answers of the
    // encrypted session.
    if (m_socket->bytesAvailable() > 0) { // nothing may precede the handshake
        error = QStringLiteral("Der IMAP-Server %1 sendet vor der Verschlüsselung weitere Daten.").arg(m_settings.host);
        disconnect();
        return false;
    }
    m_socket->startClientEncryption();
    if (!m_socket->waitForEncrypted(kImapWaitMs))
        return tlsFailed();
    return true;
}

// Reuses a live login or sets up connection and login anew. Calling it before every request is
// cheap and also recovers from a connection that has been closed in the meantime.
bool TKLImapSource::ensureLoggedIn(QString &error)
{
    if (m_loggedIn && m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        return true;
    // A refused login is not tried again with the same password.
    if (!m_loginRefused.isEmpty()) {
        error = m_loginRefused;
        return false;
    }
    // 993 speaks TLS from the first byte and 143 switches with STARTTLS; on
    // any other port TLS is tried first, and a server that answers it in
    // plain text is asked again for STARTTLS.
    bool plainAnswer = false;
    if (!connectEncrypted(m_settings.port != 143, plainAnswer, error)) {
        // The second attempt needs a plain answer and a port other than 993. On port 143 the first
        // attempt was already STARTTLS, which leaves plainAnswer false, so it is not repeated.
        if (!plainAnswer || m_settings.port == 993 || !connectEncrypted(false, plainAnswer, error))
            return false;
    }
    // What the server offers once the connection is encrypted (announced
    // anew after STARTTLS).
    QList<TKLImapResponse> untagged;
    if (!command("CAPABILITY", untagged, error)) {
        disconnect();
        return false;
    }
    const QList<QByteArray> offered = capabilities(untagged);
    const QString password = KLUnscramblePassword(m_settings.scrambledPassword);
    const auto refuse = [this, &error](const QString &text) {
        error = text;
        disconnect();
        return false;
    };
    bool loggedIn = false;
    if (offered.contains("AUTH=PLAIN")) {
        // SASL PLAIN carries every character of name and password but NUL.
        if (m_settings.user.contains(QChar(0)) || password.contains(QChar(0)))
            return refuse(QStringLiteral("Benutzername oder Kennwort für den IMAP-Server enthalten unzulässige Zeichen."));
        // The part before the first NUL, the identity to act as, stays empty, which means the
        // user's own. User "a" with password "b" gives the bytes 00 61 00 62, sent as "AGEAYg==".
        const QByteArray plain = QByteArray('\0' + m_settings.user.toUtf8() + '\0' + password.toUtf8()).toBase64();
        // With SASL-IR the credentials go in the command line and save a round trip; otherwise
        // they are sent when the server asks with "+".
        loggedIn = offered.contains("SASL-IR")
                       ? command("AUTHENTICATE PLAIN " + plain, untagged, error, "AUTHENTICATE PLAIN")
                       : command("AUTHENTICATE PLAIN", untagged, error, "AUTHENTICATE PLAIN", plain);
    } else if (offered.contains("LOGINDISABLED")) {
        return refuse(QStringLiteral("Der IMAP-Server %1 bietet keine Anmeldung an, die das Programm kennt "
                                     "(AUTHENTICATE PLAIN oder LOGIN).")
                          .arg(m_settings.host));
    } else {
        const QByteArray user = KLImapQuoted(m_settings.user);
        const QByteArray quoted = KLImapQuoted(password);
        // KLImapQuoted returns nothing only for a line break or NUL. An empty password still gives
        // two quotes and passes this check.
        if (user.isEmpty() || quoted.isEmpty())
            return refuse(QStringLiteral("Benutzername oder Kennwort für den IMAP-Server enthalten unzulässige Zeichen."));
        loggedIn = command("LOGIN " + user + ' ' + quoted, untagged, error, "LOGIN");
    }
    if (!loggedIn) {
        // The message about the ended connection is already in error, and it is not remembered as
        // a refused login, so a later call may try again.
        if (!m_socket) // the server ended the connection
            return false;
        error = QStringLiteral("Anmeldung am IMAP-Server %1 als \"%2\" fehlgeschlagen. %3")
                    .arg(m_settings.host, m_settings.user, error);
        // From now on ensureLoggedIn returns this message without contacting the server, for as
        // long as this object lives.
        m_loginRefused = error;
        disconnect();
        return false;
    }
    m_loggedIn = true;
    return true;
}

// Opens the folder read-only, so reading does not change the mailbox. `folder` is the encoded path
// as folders returns it, not the caption shown to the user.
bool TKLImapSource::examine(const QString &folder, QString &error)
{
    // Comes before the comparison with m_examined, because a reconnect clears that field and the
    // folder must then be opened again.
    if (!ensureLoggedIn(error))
        return false;
    if (m_examined == folder && !folder.isEmpty())
        return true;
    const QByteArray name = KLImapQuoted(folder);
    // Empty needs its own check, since KLImapQuoted turns it into two quotes rather than into
    // nothing.
    if (name.isEmpty() || folder.isEmpty()) {
        error = QStringLiteral("Ungültiger Ordner \"%1\".").arg(folder);
        return false;
    }
    QList<TKLImapResponse> untagged;
    // A failed EXAMINE leaves no folder open on the server, so the old name must not survive it.
    m_examined.clear();
    if (!command("EXAMINE " + name, untagged, error))
        return false;
    m_examined = folder;
    return true;
}

// Asks for all folders as a flat list and builds the tree from the separators in their names.
bool TKLImapSource::folders(QList<TKLMailFolder> &out, QString &error)
{
    out.clear();
    QList<TKLImapResponse> untagged;
    if (!ensureLoggedIn(error) || !command("LIST \"\" \"*\"", untagged, error))
        return false;
    struct Listed {
        QByteArray name;
        QByteArray delimiter;
    };
    QList<Listed> listed;
    for (const TKLImapResponse &r : untagged) {
        if (!r.text.startsWith("* LIST "))
            continue;
        // Skips the folder's attributes. `* LIST (\HasNoChildren) "/" "INBOX/Rechnungen"` then
        // gives the delimiter "/" and the name "INBOX/Rechnungen".
        qsizetype pos = r.text.indexOf(')');
        if (pos < 0)
            continue;
        ++pos;
        int literal = 0;
        QByteArray delimiter = imapString(r, pos, literal);
        // NIL means that the names have no levels; the whole name then becomes one folder at the
        // top.
        if (delimiter.toUpper() == "NIL")
            delimiter.clear();
        // imapString moves pos and literal on, so the delimiter has to be read before the name.
        listed.append(Listed{imapString(r, pos, literal), delimiter});
    }
    // Gives a fixed order whatever the server sends, and a parent comes before its children
    // because its name is their beginning.
    std::sort(listed.begin(), listed.end(), [](const Listed &a, const Listed &b) { return a.name < b.name; });
    for (const Listed &l : listed) {
        const QList<QByteArray> parts =
            l.delimiter.isEmpty() ? QList<QByteArray>{l.name} : l.name.split(l.delimiter.at(0));
        QList<TKLMailFolder> *level = &out;
        QByteArray path;
        for (const QByteArray &part : parts) {
            // The path keeps the server's encoding, as it goes back unchanged in EXAMINE; only the
            // caption is decoded.
            path = path.isEmpty() ? part : path + l.delimiter + part;
            const QString pathText = QString::fromUtf8(path);
            auto it = std::find_if(level->begin(), level->end(),
                                   [&pathText](const TKLMailFolder &f) { return f.path == pathText; });
            // A level the server did not list itself is created on the way, so "A/B" alone still
            // gives "A" with "B" below it.
            if (it == level->end()) {
                level->append(TKLMailFolder{pathText, KLImapDecodeMailboxName(part), {}});
                // Appending may move the list's memory, so the iterator is taken anew.
                it = level->end() - 1;
            }
            level = &it->children;
        }
    }
    return true;
}

// Works in two steps: a search for the UIDs that match the filter, then their header fields in
// batches. If a later batch fails, out still holds the mails of the earlier ones.
bool TKLImapSource::list(const QString &folder, const TKLMailFilter &filter, QList<TKLMailInfo> &out, QString &error)
{
    out.clear();
    QList<TKLImapResponse> untagged;
    if (!examine(folder, error) || !command("UID SEARCH " + KLImapSearchCriteria(filter), untagged, error))
        return false;
    QList<quint32> uids;
    for (const TKLImapResponse &r : untagged)
        if (r.text.startsWith("* SEARCH"))
            for (const QByteArray &word : r.text.mid(8).split(' ')) {
                bool number = false;
                if (const quint32 uid = word.toUInt(&number); number)
                    uids << uid;
            }
    // uidSet can only join neighbours in ascending order, and unique removes only adjacent
    // duplicates.
    std::sort(uids.begin(), uids.end());
    uids.erase(std::unique(uids.begin(), uids.end()), uids.end());
    // Only the header fields the listing shows: the server answers them from
    // its cache instead of opening every mail for its whole header.
    static const QByteArray fields = "BODY[HEADER.FIELDS (DATE FROM SUBJECT MESSAGE-ID IMPORTANCE X-PRIORITY)]";
    out.reserve(uids.size());
    // 450 mails are fetched in three commands of 200, 200 and 50.
    for (qsizetype first = 0; first < uids.size(); first += kImapFetchBatch) {
        const QByteArray set = uidSet(uids.mid(first, kImapFetchBatch));
        if (!command("UID FETCH " + set + " (UID FLAGS INTERNALDATE RFC822.SIZE " +
                         QByteArray(fields).insert(4, ".PEEK") + ')',
                     untagged, error))
            return false;
        for (const TKLImapResponse &r : untagged) {
            if (!r.text.contains(" FETCH ("))
                continue;
            // the items outside the literal, which holds the header
            const QByteArray header = fetchLiteral(r, "BODY[HEADER.FIELDS");
            const QByteArray uid = fetchAtom(r.text, "UID");
            // A server may report flag changes of other mails in between; such an answer without a
            // UID cannot be assigned to a mail.
            if (uid.isEmpty())
                continue;
            const QDateTime arrived = imapInternalDate(fetchEnclosed(r.text, "INTERNALDATE", '"', '"'));
            TKLMailInfo mail = KLMailInfoFromHeaders(header, !arrived.isValid());
            mail.id = QString::fromLatin1(uid);
            // Flag names do not depend on case, so they are compared in lower case.
            const QList<QByteArray> flags = fetchEnclosed(r.text, "FLAGS", '(', ')').toLower().split(' ');
            mail.seen = flags.contains("\\seen");
            mail.flagged = flags.contains("\\flagged");
            // The server's arrival time takes precedence over the date from the header, and it is
            // also what SINCE and BEFORE compare.
            if (arrived.isValid())
                mail.received = arrived;
            // A missing size gives 0.
            mail.size = fetchAtom(r.text, "RFC822.SIZE").toLongLong();
            out.append(mail);
        }
    }
    KLSortMailsNewestFirst(out);
    return true;
}

// Fetches the flags of every mail in the folder and counts the answers, without transferring any
// headers or text.
bool TKLImapSource::flagsOfAll(const QString &folder, int &count, QString &error)
{
    count = 0;
    QList<TKLImapResponse> untagged;
    if (!examine(folder, error) || !command("UID FETCH 1:* (FLAGS)", untagged, error))
        return false;
    for (const TKLImapResponse &r : untagged)
        count += r.text.contains(" FETCH (") ? 1 : 0;
    return true;
}

// Fetches one complete message by its UID without marking it as read.
bool TKLImapSource::raw(const QString &folder, const QString &id, QByteArray &out, QString &error)
{
    bool number = false;
    // The id goes into the command as text, so anything that is not a number is rejected before it
    // is sent.
    id.toULongLong(&number);
    if (!number) {
        error = QStringLiteral("Ungültige Nachricht \"%1\".").arg(id);
        return false;
    }
    QList<TKLImapResponse> untagged;
    if (!examine(folder, error) || !command("UID FETCH " + id.toLatin1() + " (UID BODY.PEEK[])", untagged, error))
        return false;
    for (const TKLImapResponse &r : untagged) {
        // Compares the UID because answers about other mails may come in between.
        if (r.text.contains(" FETCH (") && fetchAtom(r.text, "UID") == id.toLatin1()) {
            out = fetchLiteral(r, "BODY[]");
            return true;
        }
    }
    // Reached after a successful command: for a UID that no longer exists the server answers OK
    // without any FETCH.
    error = QStringLiteral("Die Nachricht \"%1\" ist nicht mehr vorhanden.").arg(id);
    return false;
}

} // namespace kl
