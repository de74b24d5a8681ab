#pragma once
// Where the mail import reads its mails: a Maildir (folders in the Maildir++
// form, ".Sub.Subsub"), an mbox file, a folder of ".eml" files (sub-folders
// are folders) or an IMAP mailbox. Every source is read only: nothing is
// moved, renamed or flagged, on the server no mail gains "\Seen" (the
// mailbox is opened with EXAMINE and messages are fetched with BODY.PEEK).
// A folder is named by its path inside the source ("" is the source's top,
// "INBOX" on IMAP); a mail by an id of its source (a Maildir file's unique
// name, the number of an mbox message, an ".eml" file's name, an IMAP UID).

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace kl {

struct TKLMailFolder {
    QString path;                   // inside the source; what a stored folder keeps
    QString name;                   // the last part, as shown
    QList<TKLMailFolder> children;  // sub-folders, any depth
};

// What a listing keeps. Unset switches take every mail.
struct TKLMailFilter {
    std::optional<bool> flagged;  // true: flagged only, false: not flagged only
    std::optional<bool> unseen;   // true: unseen only, false: seen only
    QDate receivedFrom;           // received on or after this day (null: open)
    QDate receivedTill;           // received on or before this day (null: open)
};

// One listed mail: what its headers and its source say.
struct TKLMailInfo {
    QString id;
    QDateTime received;        // the source's arrival time, else the Date header
    bool flagged = false;
    bool seen = false;
    qint64 size = 0;           // bytes of the raw message
    QString subject;
    QString senderName;
    QString senderAddress;
    QString messageId;         // Message-ID without the angle brackets
    int importance = 1;        // 0 low, 1 normal, 2 high
};

// The kinds of sources, numbered as the settings keep them.
enum class TKLMailSourceKind : int { Maildir = 0, Mbox = 1, EmlFolder = 2, Imap = 3 };

// A configured source. For IMAP the password is kept scrambled as the mail
// settings keep passwords; it is unscrambled only for the login.
struct TKLMailSourceSettings {
    TKLMailSourceKind kind = TKLMailSourceKind::Maildir;
    QString name;               // shown as the source's top in the folder picker
    QString location;           // Maildir / mbox file / folder of ".eml" files
    QString host;               // IMAP
    int port = 993;             // IMAP: 993 implicit TLS, 143 STARTTLS, any other the first that works
    QString user;               // IMAP
    QString scrambledPassword;  // IMAP (KLScramblePassword)
};

class TKLMailSource {
public:
    virtual ~TKLMailSource() = default;
    // The folder tree: one top folder per mailbox root (for files: the
    // source itself with path "").
    virtual bool folders(QList<TKLMailFolder> &out, QString &error) = 0;
    // The folder's mails the filter keeps, newest first.
    virtual bool list(const QString &folder, const TKLMailFilter &filter, QList<TKLMailInfo> &out,
                      QString &error) = 0;
    // The raw message of a listed mail.
    virtual bool raw(const QString &folder, const QString &id, QByteArray &out, QString &error) = 0;
};

std::unique_ptr<TKLMailSource> KLMakeMailSource(const TKLMailSourceSettings &settings);

// What the headers of a raw message say (head only is enough); id, flags and
// size are left to the caller, and so is received unless withDate asks for the
// Date header's time (a source that knows the arrival saves reading it).
TKLMailInfo KLMailInfoFromHeaders(const QByteArray &message, bool withDate = true);
// The importance of the "Importance" header ("low", "normal", "high"), else of
// "X-Priority" (1-2 high, 3 normal, 4-5 low); normal without either.
int KLMailImportance(const QByteArray &message);
// Whether the filter keeps the mail.
bool KLMailFilterKeeps(const TKLMailFilter &filter, const TKLMailInfo &mail);
// Newest first; mails of the same time by id.
void KLSortMailsNewestFirst(QList<TKLMailInfo> &mails);

} // namespace kl
