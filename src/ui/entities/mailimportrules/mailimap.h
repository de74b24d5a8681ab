#pragma once
// The IMAP source of the mail import: a small client of our own on
// QSslSocket, read only. The connection is encrypted before the login: port
// 993 speaks TLS from the start, port 143 switches with STARTTLS, any other
// port tries TLS from the start and, when the server answers in plain text,
// STARTTLS; a server that offers neither gets no login. The certificate and
// the host name are checked against the trusted roots (KLTrustedCAFile). The
// login is AUTHENTICATE PLAIN where the server offers it (with the initial
// response where it takes one), else LOGIN. A mailbox is opened with EXAMINE,
// mails are found with UID SEARCH and read with UID FETCH BODY.PEEK, so no
// mail gains "\Seen". The password arrives scrambled, is unscrambled for the
// login only and never logged or shown.

#include "mailsource.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class QSslSocket;

namespace kl {

// One untagged or tagged response: its text with the literals' "{n}" marks
// left in place, and the literals' bytes in order.
struct TKLImapResponse {
    QByteArray text;
    QList<QByteArray> literals;
};

class TKLImapSource final : public TKLMailSource {
public:
    explicit TKLImapSource(TKLMailSourceSettings settings);
    ~TKLImapSource() override;

    bool folders(QList<TKLMailFolder> &out, QString &error) override;
    bool list(const QString &folder, const TKLMailFilter &filter, QList<TKLMailInfo> &out, QString &error) override;
    bool raw(const QString &folder, const QString &id, QByteArray &out, QString &error) override;

    // The flags of every mail of the folder in one command (UID FETCH 1:*
    // (FLAGS)), the cheapest look at a folder; count: the mails that answered.
    bool flagsOfAll(const QString &folder, int &count, QString &error);

    // The text of the last command, for the tests' record: never a password.
    QByteArray lastCommand() const { return m_lastCommand; }

private:
    bool ensureLoggedIn(QString &error);
    // A new connection, encrypted from the start or after STARTTLS; plainAnswer:
    // the TLS handshake failed because the server answered in plain text.
    bool connectEncrypted(bool implicitTls, bool &plainAnswer, QString &error);
    bool examine(const QString &folder, QString &error);
    // Sends the command and reads up to its tagged answer. shownAs: what the
    // record of the last command keeps instead of a text with a secret;
    // continuation: what a "+" request of the server gets (once).
    bool command(const QByteArray &text, QList<TKLImapResponse> &untagged, QString &error,
                 const QByteArray &shownAs = {}, const QByteArray &continuation = {});
    bool readResponse(TKLImapResponse &response, QString &error);
    bool readLine(QByteArray &line, QString &error);
    bool readBytes(qint64 count, QByteArray &out, QString &error);
    void disconnect();

    TKLMailSourceSettings m_settings;
    std::unique_ptr<QSslSocket> m_socket;
    bool m_loggedIn = false;
    QString m_loginRefused;  // the answer to a refused login, given again without a new try
    QString m_examined;  // the open mailbox (read only)
    int m_tag = 0;
    QByteArray m_lastCommand;
};

// The IMAP text of a search filter ("ALL" when it keeps every mail).
QByteArray KLImapSearchCriteria(const TKLMailFilter &filter);
// A mailbox name of modified UTF-7 as text.
QString KLImapDecodeMailboxName(const QByteArray &name);
// An IMAP quoted string; empty when the text holds CR, LF or NUL.
QByteArray KLImapQuoted(const QString &text);

} // namespace kl
