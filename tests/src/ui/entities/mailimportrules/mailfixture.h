/*
 * Builds the raw bytes of each mail in one place and lets the writers store those bytes in three
 * formats, so that tests can expect the same mails from each kind of source. The seen and flagged
 * marks are kept beside the bytes: they go into the file names of a Maildir and into extra headers
 * of an mbox, and the ".eml" files do without them. The received time becomes the file's
 * modification time or the mbox separator's date. The writers return false at the first step that
 * fails, and MaildirState reads a Maildir back so that a test can compare it before and after an
 * access.
 */
#pragma once
// The mails of the import's tests, written as a Maildir (folders in the
// Maildir++ form), as an mbox file and as a folder of ".eml" files: the same
// four mails in the inbox, received 11. to 14.03.2024, and a nested folder
// "Projekte/Kunden/Archiv" with one mail.
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTimeZone>

namespace kl::test {

// The marks are not part of raw; each writer decides how to express them.
struct FixtureMail {
    QString file;        // the Maildir file's unique name
    QDateTime received;
    bool seen;
    bool flagged;
    QByteArray raw;
};

// From and subject go in as given, so a caller who wants an encoded header passes it encoded. The
// lines in extraHeaders must each end in CRLF, because the next header follows directly. An empty
// id leaves the Message-ID out, for mails that have to be recognised in another way.
inline QByteArray FixtureMessage(const QString &from, const QString &subject, const QDateTime &date,
                                 const QByteArray &extraHeaders, const QString &id)
{
    QByteArray m = "From: " + from.toUtf8() + "\r\nTo: buero@example.org\r\nSubject: " + subject.toUtf8() +
                   "\r\nDate: " + date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    if (!id.isEmpty())
        m += "Message-ID: <" + id.toLatin1() + ">\r\n";
    m += extraHeaders + "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nText von " +
         subject.toUtf8() + "\r\n";
    return m;
}

// The zone is fixed, so the instants do not depend on the machine. The days used lie before the
// change to summer time: FixtureTime(14, 8) is 07:00 UTC.
inline QDateTime FixtureTime(int day, int hour)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, 0), QTimeZone("Europe/Berlin"));
}

// Newest first.
inline QList<FixtureMail> FixtureInbox()
{
    return {
        {QStringLiteral("1710400000.M3.kl"), FixtureTime(14, 8), true, false,
         FixtureMessage(QStringLiteral("\"Anna Berg\" <anna@berg.example>"), QStringLiteral("#2031: Wartung"),
                        FixtureTime(14, 8), "Importance: high\r\n", QStringLiteral("wartung@berg.example"))},
        {QStringLiteral("1710300000.M2.kl"), FixtureTime(13, 9), false, false,
         FixtureMessage(QStringLiteral("fremd@unbekannt.example"), QStringLiteral("Termin morgen"),
                        FixtureTime(13, 9), "X-Priority: 3 (Normal)\r\n", QStringLiteral("termin@unbekannt.example"))},
        {QStringLiteral("1710200000.M1.kl"), FixtureTime(12, 10), true, true,
         FixtureMessage(QStringLiteral("Carl Dorn <carl@dorn.example>"), QStringLiteral("=?UTF-8?Q?Gr=C3=BC=C3=9Fe?="),
                        FixtureTime(12, 10), "X-Priority: 5\r\n", QString())},
        {QStringLiteral("1710100000.M0.kl"), FixtureTime(11, 11), false, true,
         FixtureMessage(QStringLiteral("anna@berg.example"), QStringLiteral("Angebot"), FixtureTime(11, 11), {},
                        QStringLiteral("angebot@berg.example"))},
    };
}

inline FixtureMail FixtureArchived()
{
    return {QStringLiteral("1709900000.M9.kl"), FixtureTime(8, 12), true, false,
            FixtureMessage(QStringLiteral("anna@berg.example"), QStringLiteral("Alt"), FixtureTime(8, 12), {},
                           QStringLiteral("alt@berg.example"))};
}

// An invalid modified leaves the file's time alone. Otherwise the file is closed first, so that no
// late write moves the time again, and reopened with ReadWrite, since WriteOnly alone would
// truncate it.
inline bool WriteFile(const QString &path, const QByteArray &bytes, const QDateTime &modified)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return !modified.isValid() || (file.open(QIODevice::ReadWrite) && file.setFileTime(modified, QFileDevice::FileModificationTime));
}

inline bool WriteMaildirFolder(const QString &dir, const QList<FixtureMail> &mails)
{
    const QDir d(dir);
    // A Maildir folder consists of these three directories, even when it holds no mail; mkpath
    // creates dir itself along the way.
    for (const char *sub : {"cur", "new", "tmp"})
        if (!d.mkpath(QString::fromLatin1(sub)))
            return false;
    for (const FixtureMail &mail : mails) {
        // The Maildir format wants the flags in ASCII order, so F comes before S: a seen and
        // flagged mail ends in ":2,FS".
        QString flags;
        if (mail.flagged)
            flags += u'F';
        if (mail.seen)
            flags += u'S';
        // A mail without flags lies in "new" under its bare name, any other in "cur" with its
        // flags. "Angebot" is unseen but flagged, so it goes to "cur" and ends in ":2,F".
        const QString path = mail.seen || mail.flagged ? d.filePath(QStringLiteral("cur/%1:2,%2").arg(mail.file, flags))
                                                       : d.filePath(QStringLiteral("new/") + mail.file);
        if (!WriteFile(path, mail.raw, mail.received))
            return false;
    }
    return true;
}

// The Maildir at root: the inbox, ".Projekte", ".Projekte.Kunden",
// ".Projekte.Kunden.Archiv" (one mail).
inline bool WriteFixtureMaildir(const QString &root)
{
    const QDir d(root);
    // In the Maildir++ form the nested folders lie side by side below root, the dots giving the
    // depth, so each level is written as a folder of its own.
    return WriteMaildirFolder(root, FixtureInbox()) && WriteMaildirFolder(d.filePath(QStringLiteral(".Projekte")), {}) &&
           WriteMaildirFolder(d.filePath(QStringLiteral(".Projekte.Kunden")), {}) &&
           WriteMaildirFolder(d.filePath(QStringLiteral(".Projekte.Kunden.Archiv")), {FixtureArchived()});
}

// A mail as the mbox file keeps it: Status and X-Status headers added.
inline QByteArray FixtureMboxRaw(const FixtureMail &mail)
{
    QByteArray raw = mail.raw;
    QByteArray status;
    if (mail.seen)
        status += "Status: RO\r\n";
    if (mail.flagged)
        status += "X-Status: F\r\n";
    // The first empty line ends the header. Two bytes further is just behind the last header's
    // CRLF, so the status lines become the last headers and the empty line stays after them.
    raw.insert(raw.indexOf("\r\n\r\n") + 2, status);
    return raw;
}

// The inbox as an mbox file.
inline bool WriteFixtureMbox(const QString &file)
{
    QByteArray out;
    for (const FixtureMail &mail : FixtureInbox()) {
        QByteArray raw = FixtureMboxRaw(mail);
        // The separator needs English day and month names, hence the C locale. No line within the
        // mails begins with "From " and a space, so none needs quoting.
        out += "From sender " +
               QLocale::c().toString(mail.received.toLocalTime(), QStringLiteral("ddd MMM d HH:mm:ss yyyy")).toLatin1() +
               "\n" + raw + "\n";
    }
    return WriteFile(file, out, {});
}

// The inbox as ".eml" files, the archive in "Projekte/Archiv".
inline bool WriteFixtureEmlFolder(const QString &root)
{
    const QDir d(root);
    // Creates root as well, which the inbox files below rely on.
    if (!d.mkpath(QStringLiteral("Projekte/Archiv")))
        return false;
    for (const FixtureMail &mail : FixtureInbox())
        if (!WriteFile(d.filePath(mail.file + QStringLiteral(".eml")), mail.raw, mail.received))
            return false;
    const FixtureMail archived = FixtureArchived();
    return WriteFile(d.filePath(QStringLiteral("Projekte/Archiv/") + archived.file + QStringLiteral(".eml")), archived.raw,
                     archived.received);
}

// What a Maildir holds: every file's name with its flags.
inline QStringList MaildirState(const QString &root)
{
    QStringList out;
    // Hidden is needed because the folders' names begin with a dot and would be passed over
    // otherwise. Flags and the move from "new" to "cur" are part of the path, so either one
    // changes the result.
    for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        out << it.next().mid(root.size());
    out.sort();
    return out;
}

} // namespace kl::test
