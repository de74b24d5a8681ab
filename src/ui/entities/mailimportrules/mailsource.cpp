#include "mailsource.h"

#include "documentdrop.h"
#include "mailimap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace kl {

namespace {

constexpr qint64 kMailHeadBytes = 64 * 1024;

// The head of a raw message: up to and with the first empty line.
QByteArray mailHead(const QByteArray &message)
{
    qsizetype end = message.indexOf("\r\n\r\n");
    const qsizetype lf = message.indexOf("\n\n");
    if (end < 0 || (lf >= 0 && lf < end))
        end = lf;
    return end < 0 ? message : message.left(end + 1);
}

QByteArray readHead(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return mailHead(file.read(kMailHeadBytes));
}

QDateTime headerDate(const QByteArray &message)
{
    QString text = KLMailHeader(message, "date");
    static const QRegularExpression zoneComment(QStringLiteral("\\s*\\([^)]*\\)\\s*$"));
    text.remove(zoneComment);
    QDateTime when = QDateTime::fromString(text, Qt::RFC2822Date);
    if (!when.isValid()) // without the day name
        when = QDateTime::fromString(text.section(u',', -1).trimmed(), Qt::RFC2822Date);
    return when;
}

// One safe part of a folder path: no empty part, no ".", "..", separator or
// control character.
bool safeFolderPart(const QString &part)
{
    if (part.isEmpty() || part == u'.' || part == QStringLiteral(".."))
        return false;
    return std::none_of(part.begin(), part.end(),
                        [](QChar c) { return c == u'/' || c == u'\\' || c.category() == QChar::Other_Control; });
}

bool safeFolderPath(const QString &path, QString &error)
{
    if (path.isEmpty())
        return true;
    const QStringList parts = path.split(u'/');
    if (std::all_of(parts.begin(), parts.end(), safeFolderPart))
        return true;
    error = QStringLiteral("Ungültiger Ordner \"%1\".").arg(path);
    return false;
}

bool safeFileId(const QString &id, QString &error)
{
    if (safeFolderPart(id))
        return true;
    error = QStringLiteral("Ungültige Nachricht \"%1\".").arg(id);
    return false;
}

bool readWhole(const QString &path, QByteArray &out, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Die Nachricht \"%1\" kann nicht gelesen werden.").arg(path);
        return false;
    }
    out = file.readAll();
    return true;
}

// A mail file's listing: its headers, name, size and modification time.
TKLMailInfo fileMail(const QFileInfo &info)
{
    TKLMailInfo mail = KLMailInfoFromHeaders(readHead(info.filePath()), false);
    mail.id = info.fileName();
    mail.received = info.lastModified();
    mail.size = info.size();
    return mail;
}

void keepFiltered(QList<TKLMailInfo> &mails, const TKLMailFilter &filter)
{
    mails.removeIf([&filter](const TKLMailInfo &mail) { return !KLMailFilterKeeps(filter, mail); });
    KLSortMailsNewestFirst(mails);
}

// ---- Maildir (Maildir++ folders)

class TKLMaildirSource final : public TKLMailSource {
public:
    explicit TKLMaildirSource(QString root) : m_root(std::move(root)) {}

    bool folders(QList<TKLMailFolder> &out, QString &error) override
    {
        out.clear();
        const QDir root(m_root);
        if (!QFileInfo(root.filePath(QStringLiteral("cur"))).isDir()) {
            error = QStringLiteral("\"%1\" ist kein Maildir-Ordner.").arg(m_root);
            return false;
        }
        out.append(TKLMailFolder{QString(), QStringLiteral("INBOX"), {}});
        QStringList names = root.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        names.removeIf([](const QString &name) { return !name.startsWith(u'.') || name.size() < 2; });
        for (const QString &name : names) {
            const QStringList parts = name.mid(1).split(u'.');
            if (!std::all_of(parts.begin(), parts.end(), safeFolderPart))
                continue;
            QList<TKLMailFolder> *level = &out;
            QString path;
            for (const QString &part : parts) {
                path = path.isEmpty() ? part : path + u'/' + part;
                auto it = std::find_if(level->begin(), level->end(),
                                       [&path](const TKLMailFolder &f) { return f.path == path; });
                if (it == level->end()) {
                    level->append(TKLMailFolder{path, part, {}});
                    it = level->end() - 1;
                }
                level = &it->children;
            }
        }
        return true;
    }

    bool list(const QString &folder, const TKLMailFilter &filter, QList<TKLMailInfo> &out, QString &error) override
    {
        out.clear();
        QString dir;
        if (!folderDir(folder, dir, error))
            return false;
        for (const QString &sub : {QStringLiteral("new"), QStringLiteral("cur")}) {
            const QDir d(QDir(dir).filePath(sub));
            for (const QFileInfo &info : d.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
                TKLMailInfo mail = fileMail(info);
                const QString name = info.fileName();
                mail.id = name.section(u':', 0, 0);
                const QString flags = name.contains(QStringLiteral(":2,")) ? name.section(QStringLiteral(":2,"), 1)
                                                                           : QString();
                mail.seen = flags.contains(u'S');
                mail.flagged = flags.contains(u'F');
                out.append(mail);
            }
        }
        keepFiltered(out, filter);
        return true;
    }

    bool raw(const QString &folder, const QString &id, QByteArray &out, QString &error) override
    {
        QString dir;
        if (!folderDir(folder, dir, error) || !safeFileId(id, error))
            return false;
        for (const QString &sub : {QStringLiteral("new"), QStringLiteral("cur")}) {
            const QDir d(QDir(dir).filePath(sub));
            for (const QFileInfo &info : d.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
                if (info.fileName().section(u':', 0, 0) == id)
                    return readWhole(info.filePath(), out, error);
        }
        error = QStringLiteral("Die Nachricht \"%1\" ist nicht mehr vorhanden.").arg(id);
        return false;
    }

private:
    bool folderDir(const QString &folder, QString &dir, QString &error) const
    {
        if (!safeFolderPath(folder, error))
            return false;
        dir = folder.isEmpty() ? m_root : QDir(m_root).filePath(u'.' + QString(folder).replace(u'/', u'.'));
        if (!QFileInfo(QDir(dir).filePath(QStringLiteral("cur"))).isDir()) {
            error = QStringLiteral("Der Ordner \"%1\" ist nicht vorhanden.").arg(folder);
            return false;
        }
        return true;
    }

    QString m_root;
};

// ---- mbox

struct TKLMboxMessage {
    QByteArray separator;  // the "From " line
    QByteArray message;
};

// The messages of the file: split at "From " lines at the start or after an
// empty line; a quoted ">From " loses one ">".
bool readMbox(const QString &path, QList<TKLMboxMessage> &out, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(path);
        return false;
    }
    static const QRegularExpression quotedFrom(QStringLiteral("^>+From "));
    bool lastEmpty = true;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        const QByteArray bare = line.trimmed();
        if (lastEmpty && line.startsWith("From ")) {
            out.append(TKLMboxMessage{bare, {}});
        } else if (!out.isEmpty()) {
            if (quotedFrom.match(QString::fromLatin1(line.left(64))).hasMatch())
                line.remove(0, 1);
            out.last().message += line;
        }
        lastEmpty = bare.isEmpty();
    }
    for (TKLMboxMessage &m : out) // the empty line before the next separator
        if (m.message.endsWith("\n\n"))
            m.message.chop(1);
        else if (m.message.endsWith("\r\n\r\n"))
            m.message.chop(2);
    return true;
}

QDateTime mboxSeparatorDate(const QByteArray &separator)
{
    // "From sender Thu Mar 14 10:00:00 2024"
    const QStringList parts = QString::fromLatin1(separator).split(u' ', Qt::SkipEmptyParts);
    if (parts.size() < 7)
        return {};
    const QString text = parts.mid(parts.size() - 5).join(u' ');
    return QLocale::c().toDateTime(text, QStringLiteral("ddd MMM d HH:mm:ss yyyy"));
}

class TKLMboxSource final : public TKLMailSource {
public:
    explicit TKLMboxSource(QString file) : m_file(std::move(file)) {}

    bool folders(QList<TKLMailFolder> &out, QString &error) override
    {
        out.clear();
        if (!QFileInfo(m_file).isFile()) {
            error = QStringLiteral("Die Datei \"%1\" ist nicht vorhanden.").arg(m_file);
            return false;
        }
        out.append(TKLMailFolder{QString(), QFileInfo(m_file).fileName(), {}});
        return true;
    }

    bool list(const QString &folder, const TKLMailFilter &filter, QList<TKLMailInfo> &out, QString &error) override
    {
        out.clear();
        QList<TKLMboxMessage> messages;
        if (!onlyFolder(folder, error) || !readMbox(m_file, messages, error))
            return false;
        for (qsizetype i = 0; i < messages.size(); ++i) {
            const QByteArray &message = messages[i].message;
            TKLMailInfo mail = KLMailInfoFromHeaders(mailHead(message));
            mail.id = QString::number(i + 1);
            mail.seen = KLMailHeader(message, "status").contains(u'R');
            mail.flagged = KLMailHeader(message, "x-status").contains(u'F');
            mail.received = mboxSeparatorDate(messages[i].separator);
            if (!mail.received.isValid())
                mail.received = headerDate(message);
            mail.size = message.size();
            out.append(mail);
        }
        keepFiltered(out, filter);
        return true;
    }

    bool raw(const QString &folder, const QString &id, QByteArray &out, QString &error) override
    {
        QList<TKLMboxMessage> messages;
        if (!onlyFolder(folder, error) || !readMbox(m_file, messages, error))
            return false;
        bool ok = false;
        const int number = id.toInt(&ok);
        if (!ok || number < 1 || number > messages.size()) {
            error = QStringLiteral("Die Nachricht \"%1\" ist nicht mehr vorhanden.").arg(id);
            return false;
        }
        out = messages[number - 1].message;
        return true;
    }

private:
    static bool onlyFolder(const QString &folder, QString &error)
    {
        if (folder.isEmpty())
            return true;
        error = QStringLiteral("Der Ordner \"%1\" ist nicht vorhanden.").arg(folder);
        return false;
    }

    QString m_file;
};

// ---- a folder of ".eml" files

class TKLEmlFolderSource final : public TKLMailSource {
public:
    explicit TKLEmlFolderSource(QString root) : m_root(std::move(root)) {}

    bool folders(QList<TKLMailFolder> &out, QString &error) override
    {
        out.clear();
        if (!QFileInfo(m_root).isDir()) {
            error = QStringLiteral("Der Ordner \"%1\" ist nicht vorhanden.").arg(m_root);
            return false;
        }
        TKLMailFolder top{QString(), QFileInfo(m_root).fileName(), {}};
        addChildren(top, 0);
        out.append(top);
        return true;
    }

    bool list(const QString &folder, const TKLMailFilter &filter, QList<TKLMailInfo> &out, QString &error) override
    {
        out.clear();
        if (!safeFolderPath(folder, error))
            return false;
        const QDir dir(QDir(m_root).filePath(folder));
        if (!dir.exists()) {
            error = QStringLiteral("Der Ordner \"%1\" ist nicht vorhanden.").arg(folder);
            return false;
        }
        for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
            TKLMailInfo mail = fileMail(info);
            mail.seen = true; // files keep no state
            if (const QDateTime sent = headerDate(readHead(info.filePath())); sent.isValid())
                mail.received = sent;
            out.append(mail);
        }
        keepFiltered(out, filter);
        return true;
    }

    bool raw(const QString &folder, const QString &id, QByteArray &out, QString &error) override
    {
        if (!safeFolderPath(folder, error) || !safeFileId(id, error))
            return false;
        return readWhole(QDir(QDir(m_root).filePath(folder)).filePath(id), out, error);
    }

private:
    void addChildren(TKLMailFolder &parent, int depth) const
    {
        if (depth > 32) // a loop of links
            return;
        const QDir dir(QDir(m_root).filePath(parent.path));
        for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            if (!safeFolderPart(name))
                continue;
            TKLMailFolder child{parent.path.isEmpty() ? name : parent.path + u'/' + name, name, {}};
            addChildren(child, depth + 1);
            parent.children.append(child);
        }
    }

    QString m_root;
};

} // namespace

// ---- headers

int KLMailImportance(const QByteArray &message)
{
    const QString importance = KLMailHeader(message, "importance").toLower();
    if (importance == QStringLiteral("high"))
        return 2;
    if (importance == QStringLiteral("low"))
        return 0;
    if (importance == QStringLiteral("normal"))
        return 1;
    const QString priority = KLMailHeader(message, "x-priority");
    if (!priority.isEmpty() && priority[0].isDigit()) {
        const int value = priority[0].digitValue();
        return value <= 2 ? 2 : value >= 4 ? 0 : 1;
    }
    return 1;
}

TKLMailInfo KLMailInfoFromHeaders(const QByteArray &message, bool withDate)
{
    TKLMailInfo mail;
    mail.subject = KLMailSubject(message);
    const QString from = KLMailHeader(message, "from");
    static const QRegularExpression angle(QStringLiteral("^(.*)<([^>]*)>\\s*$"));
    if (const auto match = angle.match(from); match.hasMatch()) {
        mail.senderName = match.captured(1).trimmed();
        if (mail.senderName.size() >= 2 && mail.senderName.startsWith(u'"') && mail.senderName.endsWith(u'"'))
            mail.senderName = mail.senderName.mid(1, mail.senderName.size() - 2);
        mail.senderAddress = match.captured(2).trimmed();
    } else {
        mail.senderAddress = from.trimmed();
    }
    if (mail.senderName.isEmpty())
        mail.senderName = mail.senderAddress;
    QString id = KLMailHeader(message, "message-id");
    if (id.startsWith(u'<') && id.endsWith(u'>'))
        id = id.mid(1, id.size() - 2);
    mail.messageId = id;
    mail.importance = KLMailImportance(message);
    if (withDate)
        mail.received = headerDate(message);
    return mail;
}

bool KLMailFilterKeeps(const TKLMailFilter &filter, const TKLMailInfo &mail)
{
    if (filter.flagged && *filter.flagged != mail.flagged)
        return false;
    if (filter.unseen && *filter.unseen == mail.seen)
        return false;
    const QDate day = mail.received.toLocalTime().date();
    if (filter.receivedFrom.isValid() && (!day.isValid() || day < filter.receivedFrom))
        return false;
    if (filter.receivedTill.isValid() && (!day.isValid() || day > filter.receivedTill))
        return false;
    return true;
}

void KLSortMailsNewestFirst(QList<TKLMailInfo> &mails)
{
    std::stable_sort(mails.begin(), mails.end(), [](const TKLMailInfo &a, const TKLMailInfo &b) {
        if (a.received != b.received)
            return a.received > b.received;
        return a.id < b.id;
    });
}

std::unique_ptr<TKLMailSource> KLMakeMailSource(const TKLMailSourceSettings &settings)
{
    switch (settings.kind) {
    case TKLMailSourceKind::Maildir:
        return std::make_unique<TKLMaildirSource>(settings.location);
    case TKLMailSourceKind::Mbox:
        return std::make_unique<TKLMboxSource>(settings.location);
    case TKLMailSourceKind::EmlFolder:
        return std::make_unique<TKLEmlFolderSource>(settings.location);
    case TKLMailSourceKind::Imap:
        return std::make_unique<TKLImapSource>(settings);
    }
    return nullptr;
}

} // namespace kl
