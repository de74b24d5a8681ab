#include "mailimap.h"

#include "curlsession.h"
#include "mailftpsettings.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimeZone>

namespace kl {

namespace {

constexpr int kImapWaitMs = 30000;
constexpr int kImapFetchBatch = 200;
constexpr qint64 kImapLineLimit = 1024 * 1024;

QString imapServerText(const QByteArray &text)
{
    // the human part of a tagged reply: after tag and status
    const QList<QByteArray> parts = text.split(' ');
    return QString::fromUtf8(parts.mid(2).join(' ')).trimmed();
}

// Reads the atom, quoted string or literal at pos of the response's text.
QByteArray imapString(const TKLImapResponse &response, qsizetype &pos, int &literal)
{
    const QByteArray &t = response.text;
    while (pos < t.size() && t[pos] == ' ')
        ++pos;
    if (pos >= t.size())
        return {};
    if (t[pos] == '"') {
        QByteArray out;
        for (++pos; pos < t.size() && t[pos] != '"'; ++pos) {
            if (t[pos] == '\\' && pos + 1 < t.size())
                ++pos;
            out += t[pos];
        }
        ++pos;
        return out;
    }
    if (t[pos] == '{') {
        const qsizetype end = t.indexOf('}', pos);
        pos = end < 0 ? t.size() : end + 1;
        return literal < response.literals.size() ? response.literals[literal++] : QByteArray();
    }
    const qsizetype start = pos;
    while (pos < t.size() && t[pos] != ' ' && t[pos] != ')')
        ++pos;
    return t.mid(start, pos - start);
}

QDateTime imapInternalDate(const QByteArray &text)
{
    // "14-Mar-2024 10:00:00 +0100"
    const QString s = QString::fromLatin1(text).trimmed();
    const QDateTime local = QLocale::c().toDateTime(s.left(s.size() - 6).trimmed(), QStringLiteral("d-MMM-yyyy HH:mm:ss"));
    const QString zone = s.right(5);
    if (!local.isValid() || zone.size() != 5)
        return {};
    const int sign = zone[0] == u'-' ? -1 : 1;
    const int offset = sign * (zone.mid(1, 2).toInt() * 3600 + zone.mid(3, 2).toInt() * 60);
    QDateTime when(local.date(), local.time(), QTimeZone(offset));
    return when.toLocalTime();
}

QByteArray imapDay(const QDate &day)
{
    return QLocale::c().toString(day, QStringLiteral("d-MMM-yyyy")).toLatin1();
}

// The literal after "NAME" in a FETCH response (BODY[] or BODY[HEADER]).
QByteArray fetchLiteral(const TKLImapResponse &response, const QByteArray &name)
{
    const qsizetype at = response.text.indexOf(QByteArray(name + ' '));
    if (at < 0)
        return {};
    int literal = int(response.text.left(at).count('{'));
    qsizetype pos = at + name.size();
    return imapString(response, pos, literal);
}

} // namespace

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

QString KLImapDecodeMailboxName(const QByteArray &name)
{
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] != '&') {
            out += QChar::fromLatin1(name[i]);
            continue;
        }
        const qsizetype end = name.indexOf('-', i);
        if (end < 0) {
            out += QString::fromLatin1(name.mid(i));
            break;
        }
        if (end == i + 1) {
            out += u'&';
        } else {
            QByteArray b64 = name.mid(i + 1, end - i - 1).replace(',', '/');
            const QByteArray utf16 = QByteArray::fromBase64(b64);
            for (qsizetype k = 0; k + 1 < utf16.size(); k += 2)
                out += QChar(char16_t((uchar(utf16[k]) << 8) | uchar(utf16[k + 1])));
        }
        i = end;
    }
    return out;
}

QByteArray KLImapSearchCriteria(const TKLMailFilter &filter)
{
    QList<QByteArray> keys;
    if (filter.flagged)
        keys << (*filter.flagged ? "FLAGGED" : "UNFLAGGED");
    if (filter.unseen)
        keys << (*filter.unseen ? "UNSEEN" : "SEEN");
    if (filter.receivedFrom.isValid())
        keys << "SINCE " + imapDay(filter.receivedFrom);
    if (filter.receivedTill.isValid())
        keys << "BEFORE " + imapDay(filter.receivedTill.addDays(1));
    return keys.isEmpty() ? QByteArray("ALL") : keys.join(' ');
}

TKLImapSource::TKLImapSource(TKLMailSourceSettings settings) : m_settings(std::move(settings)) {}

TKLImapSource::~TKLImapSource()
{
    if (m_loggedIn) {
        QList<TKLImapResponse> ignored;
        QString error;
        command("LOGOUT", ignored, error);
    }
    disconnect();
}

void TKLImapSource::disconnect()
{
    if (m_socket)
        m_socket->abort();
    m_socket.reset();
    m_loggedIn = false;
    m_examined.clear();
}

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
        if (m_socket->bytesAvailable() == 0 && !m_socket->waitForReadyRead(kImapWaitMs)) {
            error = QStringLiteral("Keine Antwort vom IMAP-Server %1: %2").arg(m_settings.host, m_socket->errorString());
            return false;
        }
        out += m_socket->read(count - out.size());
    }
    return true;
}

bool TKLImapSource::readResponse(TKLImapResponse &response, QString &error)
{
    static const QRegularExpression literalMark(QStringLiteral("\\{(\\d+)\\}$"));
    response = {};
    for (;;) {
        QByteArray line;
        if (!readLine(line, error))
            return false;
        response.text += line;
        const auto match = literalMark.match(QString::fromLatin1(line.right(24)));
        if (!match.hasMatch())
            return true;
        QByteArray literal;
        if (!readBytes(match.captured(1).toLongLong(), literal, error))
            return false;
        response.literals.append(literal);
    }
}

bool TKLImapSource::command(const QByteArray &text, QList<TKLImapResponse> &untagged, QString &error, bool secret)
{
    untagged.clear();
    const QByteArray tag = "k" + QByteArray::number(++m_tag);
    m_lastCommand = secret ? QByteArray("LOGIN") : text;
    m_socket->write(tag + ' ' + text + "\r\n");
    for (;;) {
        TKLImapResponse response;
        if (!readResponse(response, error))
            return false;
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
        if (response.text.startsWith("* "))
            untagged.append(response);
    }
}

bool TKLImapSource::ensureLoggedIn(QString &error)
{
    if (m_loggedIn && m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        return true;
    // A refused login is not tried again with the same password.
    if (!m_loginRefused.isEmpty()) {
        error = m_loginRefused;
        return false;
    }
    disconnect();
    m_socket = std::make_unique<QSslSocket>();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    if (const QString ca = KLTrustedCAFile(); !ca.isEmpty())
        tls.setCaCertificates(QSslCertificate::fromPath(ca));
    m_socket->setSslConfiguration(tls);
    m_socket->setPeerVerifyName(m_settings.host);
    const auto tlsFailed = [this, &error] {
        QStringList reasons;
        for (const QSslError &e : m_socket->sslHandshakeErrors())
            reasons << e.errorString();
        error = QStringLiteral("Keine sichere Verbindung zum IMAP-Server %1: %2")
                    .arg(m_settings.host, reasons.isEmpty() ? m_socket->errorString() : reasons.join(QStringLiteral("; ")));
        disconnect();
        return false;
    };
    const bool implicitTls = m_settings.port == 993;
    if (implicitTls) {
        m_socket->connectToHostEncrypted(m_settings.host, quint16(m_settings.port));
        if (!m_socket->waitForEncrypted(kImapWaitMs))
            return tlsFailed();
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
    if (!greeting.text.startsWith("* OK")) {
        error = QStringLiteral("Der IMAP-Server %1 nimmt keine Verbindung an: %2")
                    .arg(m_settings.host, QString::fromUtf8(greeting.text));
        disconnect();
        return false;
    }
    QList<TKLImapResponse> untagged;
    if (!implicitTls) {
        if (!command("CAPABILITY", untagged, error)) {
            disconnect();
            return false;
        }
        const bool offered = std::any_of(untagged.begin(), untagged.end(), [](const TKLImapResponse &r) {
            return r.text.toUpper().split(' ').contains("STARTTLS");
        });
        if (!offered) {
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
        if (m_socket->bytesAvailable() > 0) { // nothing may precede the handshake
            error = QStringLiteral("Der IMAP-Server %1 sendet vor der Verschlüsselung weitere Daten.").arg(m_settings.host);
            disconnect();
            return false;
        }
        m_socket->startClientEncryption();
        if (!m_socket->waitForEncrypted(kImapWaitMs))
            return tlsFailed();
    }
    const QByteArray user = KLImapQuoted(m_settings.user);
    const QByteArray password = KLImapQuoted(KLUnscramblePassword(m_settings.scrambledPassword));
    if (user.isEmpty() || password.isEmpty()) {
        error = QStringLiteral("Benutzername oder Kennwort für den IMAP-Server enthalten unzulässige Zeichen.");
        disconnect();
        return false;
    }
    if (!command("LOGIN " + user + ' ' + password, untagged, error, true)) {
        error = QStringLiteral("Anmeldung am IMAP-Server %1 als \"%2\" fehlgeschlagen. %3")
                    .arg(m_settings.host, m_settings.user, error);
        m_loginRefused = error;
        disconnect();
        return false;
    }
    m_loggedIn = true;
    return true;
}

bool TKLImapSource::examine(const QString &folder, QString &error)
{
    if (!ensureLoggedIn(error))
        return false;
    if (m_examined == folder && !folder.isEmpty())
        return true;
    const QByteArray name = KLImapQuoted(folder);
    if (name.isEmpty() || folder.isEmpty()) {
        error = QStringLiteral("Ungültiger Ordner \"%1\".").arg(folder);
        return false;
    }
    QList<TKLImapResponse> untagged;
    m_examined.clear();
    if (!command("EXAMINE " + name, untagged, error))
        return false;
    m_examined = folder;
    return true;
}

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
        qsizetype pos = r.text.indexOf(')');
        if (pos < 0)
            continue;
        ++pos;
        int literal = 0;
        QByteArray delimiter = imapString(r, pos, literal);
        if (delimiter.toUpper() == "NIL")
            delimiter.clear();
        listed.append(Listed{imapString(r, pos, literal), delimiter});
    }
    std::sort(listed.begin(), listed.end(), [](const Listed &a, const Listed &b) { return a.name < b.name; });
    for (const Listed &l : listed) {
        const QList<QByteArray> parts =
            l.delimiter.isEmpty() ? QList<QByteArray>{l.name} : l.name.split(l.delimiter.at(0));
        QList<TKLMailFolder> *level = &out;
        QByteArray path;
        for (const QByteArray &part : parts) {
            path = path.isEmpty() ? part : path + l.delimiter + part;
            const QString pathText = QString::fromUtf8(path);
            auto it = std::find_if(level->begin(), level->end(),
                                   [&pathText](const TKLMailFolder &f) { return f.path == pathText; });
            if (it == level->end()) {
                level->append(TKLMailFolder{pathText, KLImapDecodeMailboxName(part), {}});
                it = level->end() - 1;
            }
            level = &it->children;
        }
    }
    return true;
}

bool TKLImapSource::list(const QString &folder, const TKLMailFilter &filter, QList<TKLMailInfo> &out, QString &error)
{
    out.clear();
    QList<TKLImapResponse> untagged;
    if (!examine(folder, error) || !command("UID SEARCH " + KLImapSearchCriteria(filter), untagged, error))
        return false;
    QList<QByteArray> uids;
    for (const TKLImapResponse &r : untagged)
        if (r.text.startsWith("* SEARCH"))
            for (const QByteArray &uid : r.text.mid(8).split(' '))
                if (!uid.isEmpty())
                    uids << uid;
    static const QRegularExpression uidRe(QStringLiteral("\\bUID (\\d+)"));
    static const QRegularExpression flagsRe(QStringLiteral("\\bFLAGS \\(([^)]*)\\)"));
    static const QRegularExpression dateRe(QStringLiteral("\\bINTERNALDATE \"([^\"]+)\""));
    static const QRegularExpression sizeRe(QStringLiteral("\\bRFC822\\.SIZE (\\d+)"));
    for (qsizetype first = 0; first < uids.size(); first += kImapFetchBatch) {
        const QByteArray set = uids.mid(first, kImapFetchBatch).join(',');
        if (!command("UID FETCH " + set + " (UID FLAGS INTERNALDATE RFC822.SIZE BODY.PEEK[HEADER])", untagged, error))
            return false;
        for (const TKLImapResponse &r : untagged) {
            if (!r.text.contains(" FETCH ("))
                continue;
            const QByteArray header = fetchLiteral(r, "BODY[HEADER]");
            // the text outside the literals
            const QString text = QString::fromUtf8(r.text);
            TKLMailInfo mail = KLMailInfoFromHeaders(header);
            mail.id = uidRe.match(text).captured(1);
            if (mail.id.isEmpty())
                continue;
            const QStringList flags = flagsRe.match(text).captured(1).split(u' ', Qt::SkipEmptyParts);
            mail.seen = flags.contains(QStringLiteral("\\Seen"), Qt::CaseInsensitive);
            mail.flagged = flags.contains(QStringLiteral("\\Flagged"), Qt::CaseInsensitive);
            if (const QDateTime when = imapInternalDate(dateRe.match(text).captured(1).toLatin1()); when.isValid())
                mail.received = when;
            mail.size = sizeRe.match(text).captured(1).toLongLong();
            out.append(mail);
        }
    }
    KLSortMailsNewestFirst(out);
    return true;
}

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

bool TKLImapSource::raw(const QString &folder, const QString &id, QByteArray &out, QString &error)
{
    bool number = false;
    id.toULongLong(&number);
    if (!number) {
        error = QStringLiteral("Ungültige Nachricht \"%1\".").arg(id);
        return false;
    }
    QList<TKLImapResponse> untagged;
    if (!examine(folder, error) || !command("UID FETCH " + id.toLatin1() + " (UID BODY.PEEK[])", untagged, error))
        return false;
    static const QRegularExpression uidRe(QStringLiteral("\\bUID (\\d+)"));
    for (const TKLImapResponse &r : untagged) {
        if (r.text.contains(" FETCH (") && uidRe.match(QString::fromUtf8(r.text)).captured(1) == id) {
            out = fetchLiteral(r, "BODY[]");
            return true;
        }
    }
    error = QStringLiteral("Die Nachricht \"%1\" ist nicht mehr vorhanden.").arg(id);
    return false;
}

} // namespace kl
