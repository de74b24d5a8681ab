/*
 * Turns dropped mime data into documents in two stages: KLDecodeDocumentDrop sorts the data into
 * files, mails and refusal texts, and KLAddDroppedDocuments stores what was sorted. Storing goes
 * straight into the store, through a dialog per document, or, for a single document, through a
 * request that waits for a timer. A message handed over as raw data is first written to a
 * temporary file, which the storing stage removes or passes on to the waiting request. That
 * request lives in one slot shared by all callers, so a newer request replaces one still waiting.
 */
#include "documentdrop.h"

#include "documentstore.h"
#include "internet.h"
#include "kl_notifier.h"
#include "klcurrentuser.h"
#include "documentlisttypes.h"
#include "textformat.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

namespace kl {

namespace {

// Bounds what is read of a mail file on disk; a subject header starting beyond the first 65536
// bytes is not found and the subject comes back empty.
constexpr int kDropMailHeadBytes = 64 * 1024;
constexpr int kDropSubjectChars = 40;

QString dropFolderCaption() { return QStringLiteral("Dokument hinzufügen"); }

bool dropIsMailFile(const QString &path) { return path.endsWith(QStringLiteral(".eml"), Qt::CaseInsensitive); }

// The character set's text of the bytes; unknown sets are read as Latin-1.
QString dropDecodeCharset(const QByteArray &bytes, const QByteArray &charset)
{
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

// Decodes the Q form to bytes rather than text, since one UTF-8 character may span several "=XX"
// groups and only the whole run can be decoded with its character set. "Gr=FC=DFe_aus" gives "Gr",
// the bytes FC and DF, then "e aus". An "=" without two hex digits after it stays as it is.
QByteArray dropQuotedPrintable(const QByteArray &text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '_') {
            out += ' ';
        } else if (c == '=' && i + 2 < text.size()) {
            bool ok = false;
            const int v = text.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += char(v);
                i += 2;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

// Encoded words (=?charset?B|Q?text?=) of a header value; the blanks between
// two encoded words go.
QString dropDecodeHeader(const QByteArray &value)
{
    QString out;
    qsizetype pos = 0;
    bool lastEncoded = false;
    // Each round handles the plain text before one encoded word and then the word itself. When no
    // further word starts, or one is begun but not finished, the rest is taken literally as UTF-8
    // and the loop ends.
    while (pos < value.size()) {
        const qsizetype start = value.indexOf("=?", pos);
        if (start < 0) {
            out += QString::fromUtf8(value.mid(pos));
            break;
        }
        const qsizetype q1 = value.indexOf('?', start + 2);
        const qsizetype q2 = q1 < 0 ? -1 : value.indexOf('?', q1 + 1);
        // The search starts behind the second question mark because Q text may itself begin with
        // "=". In "=?utf-8?Q?=C3=A4?=" q1 is 7 and q2 is 9; searching from 9 would take "?=" at
        // that place for the end and lose the "ä".
        const qsizetype end = q2 < 0 ? -1 : value.indexOf("?=", q2 + 1);
        if (end < 0) {
            out += QString::fromUtf8(value.mid(pos));
            break;
        }
        // Once lastEncoded is set, pos stands directly behind an encoded word, so this is exactly
        // the text between two neighbours. Blanks alone are dropped there; before the first word
        // they are kept.
        const QByteArray between = value.mid(pos, start - pos);
        if (!(lastEncoded && between.trimmed().isEmpty()))
            out += QString::fromUtf8(between);
        // A language suffix is cut off: "utf-8*en" becomes "utf-8", which the decoder can look up.
        const QByteArray charset = value.mid(start + 2, q1 - start - 2).split('*').first();
        const char encoding = char(QChar::toUpper(char32_t(value[q1 + 1])));
        const QByteArray text = value.mid(q2 + 1, end - q2 - 1);
        const QByteArray bytes = encoding == 'B' ? QByteArray::fromBase64(text) : dropQuotedPrintable(text);
        out += dropDecodeCharset(bytes, charset);
        lastEncoded = true;
        pos = end + 2;
    }
    return out;
}

// Reason for a path that cannot be stored; empty when it can be read.
QString dropUnreadable(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("Datei \"%1\" nicht gefunden.").arg(path);
    if (!info.isReadable())
        return QStringLiteral("Datei \"%1\" kann nicht gelesen werden.").arg(path);
    return {};
}

// Writes the message to a temporary file and fills in subject, file and the temporary mark; true
// only when all bytes were written. A partly written file is removed again.
bool dropWriteMail(const QByteArray &message, TKLDroppedMail &mail)
{
    mail.subject = KLMailSubject(message);
    mail.file = MakeTempFileNameFor(QStringLiteral(".eml"), KLMailFileNamePart(mail.subject), true);
    QFile file(mail.file);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Rights are narrowed to the owner before any content is written, so the mail text does not
    // sit in a file others could read.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const bool written = file.write(message) == message.size();
    file.close();
    if (!written)
        QFile::remove(mail.file);
    mail.temporary = true;
    return written;
}

// Files and folders alike; URLs that are not local, such as web addresses, are left out, so the
// list can be empty although the data has URLs.
QStringList dropLocalPaths(const QMimeData &data)
{
    QStringList out;
    if (!data.hasUrls())
        return out;
    for (const QUrl &url : data.urls())
        if (url.isLocalFile())
            out << url.toLocalFile();
    return out;
}

void dropRemoveFile(const QString &path)
{
    if (!path.isEmpty())
        QFile::remove(path);
}

} // namespace

// ---- decoding

bool KLDocumentDropOffered(const QMimeData *data)
{
    // Looks at the formats and URLs only, not at the disk, so an offered drop can still end with
    // its paths refused when it is decoded.
    return data && (!dropLocalPaths(*data).isEmpty() || data->hasFormat(QLatin1String(KLMimeMessage)));
}

// Gives the decoded value of the first header of that name, compared without case, or an empty
// text. The blank line that ends the headers ends the search, so a "Subject:" in the body is not
// found.
QString KLMailHeader(const QByteArray &message, const QByteArray &name)
{
    const QByteArray wanted = name.toLower() + ':';
    QByteArray value;
    bool inHeader = false;
    for (const QByteArray &raw : message.split('\n')) {
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        if (line.isEmpty())
            break;
        // A line starting with a blank or tab continues the header above it. Its leading blank is
        // kept when joining; if it separates two encoded words, dropDecodeHeader removes it, so a
        // long subject folded inside a word comes out whole.
        if (line.startsWith(' ') || line.startsWith('\t')) {
            if (inHeader)
                value += line;
            continue;
        }
        if (inHeader)
            break;
        if (line.size() >= wanted.size() && line.first(wanted.size()).toLower() == wanted) {
            inHeader = true;
            value = line.mid(wanted.size());
        }
    }
    QString text = dropDecodeHeader(value.trimmed());
    // control characters (a NUL among them) and undecodable bytes go
    text.removeIf([](QChar c) { return (c.category() == QChar::Other_Control && c != u'\t') || c == QChar::ReplacementCharacter; });
    return text.simplified();
}

QString KLMailSubject(const QByteArray &message)
{
    return KLMailHeader(message, QByteArrayLiteral("subject"));
}

QString KLMailFileSubject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return KLMailSubject(file.read(kDropMailHeadBytes));
}

// Builds the name part for temporary mail files from at most 40 characters of the subject. Tabs
// and control characters that are not white space become "_", other white space a plain blank,
// before SafeFileName sees the text.
QString KLMailFileNamePart(const QString &subject)
{
    QString part = subject.left(kDropSubjectChars);
    for (QChar &c : part)
        if (c.category() == QChar::Other_Control || c.isSpace())
            c = c.isSpace() && c != QChar(u'\t') ? QChar(u' ') : QChar(u'_');
    return QStringLiteral("email_") + SafeFileName(part, false, true) + u'_';
}

TKLDocumentDrop KLDecodeDocumentDrop(const QMimeData &data)
{
    TKLDocumentDrop drop;
    const QStringList paths = dropLocalPaths(data);
    // The first path alone decides whether paths are used. A plain file is settled by isFile, so
    // the folder probe runs only when that fails.
    const bool firstNamesOne = !paths.isEmpty() && (QFileInfo(paths.first()).isFile()
                                                    || NetDirectoryExists(paths.first(), kDocumentFolderProbeMs));
    if (firstNamesOne) {
        // The first path also sets the kind for the whole drop: "a.eml" followed by "b.pdf" gives
        // two mails, the reverse order two files. A folder whose name ends in ".eml" counts as a
        // file entry.
        const bool mails = dropIsMailFile(paths.first()) && QFileInfo(paths.first()).isFile();
        drop.kind = mails ? TKLDocumentDropKind::Mails : TKLDocumentDropKind::Files;
        for (const QString &path : paths) {
            if (mails) {
                if (const QString why = dropUnreadable(path); !why.isEmpty()) {
                    drop.refused << why;
                    continue;
                }
                drop.mails.push_back({path, KLMailFileSubject(path), false});
                continue;
            }
            TKLDroppedFile f;
            f.path = path;
            const QFileInfo info(path);
            if (info.isSymLink() || path.endsWith(QStringLiteral(".desktop"), Qt::CaseInsensitive)) {
                QString folder, description;
                // The link's target is what gets stored, with the link itself remembered in
                // linkFile. ReadShellLink writes into f.path, so a failed read has to put the
                // dropped path back.
                if (ReadShellLink(path, f.path, folder, f.parameter, description))
                    f.linkFile = path;
                else
                    f.path = path;
            }
            // Checks the resolved target, so a link to a missing file is refused although the link
            // itself exists.
            if (const QString why = dropUnreadable(f.path); !why.isEmpty()) {
                drop.refused << why;
                continue;
            }
            f.isFolder = QFileInfo(f.path).isDir();
            drop.files.push_back(f);
        }
        // With everything refused the kind says there is nothing to store, but the reasons stay in
        // the result and are still shown.
        if (drop.files.empty() && drop.mails.empty())
            drop.kind = TKLDocumentDropKind::Nothing;
        return drop;
    }
    // Collects reasons only: a path that can be read adds an empty text, which removeAll takes out
    // at the end.
    for (const QString &path : paths)
        drop.refused << dropUnreadable(path);
    // Raw message data is tried only after the paths proved unusable. When it is stored, their
    // refusals are cleared, because the mail stands in for them.
    if (data.hasFormat(QLatin1String(KLMimeMessage))) {
        TKLDroppedMail mail;
        if (dropWriteMail(data.data(QLatin1String(KLMimeMessage)), mail)) {
            drop.kind = TKLDocumentDropKind::Mails;
            drop.mails.push_back(mail);
            drop.refused.clear();
        } else {
            drop.refused << QStringLiteral("Die E-Mail konnte nicht zwischengespeichert werden.");
        }
    }
    drop.refused.removeAll(QString());
    return drop;
}

// Deletes only files written while decoding; mail files the user dropped from disk stay. For a
// decoded drop that is not passed to KLAddDroppedDocuments, this is the clean-up.
void KLRemoveDropTemporaries(const TKLDocumentDrop &drop)
{
    for (const TKLDroppedMail &m : drop.mails)
        if (m.temporary)
            dropRemoveFile(m.file);
}

// ---- storing

TKLDocumentType KLDroppedMailType(TKLDMSImportEmailsMode mode)
{
    switch (mode) {
    case kliemServerLink: return dtLinkServer;
    case kliemServerLinkHierarchic: return dtLinkServerHierarchic;
    default: return dtDatabaseReadOnly;
    }
}

namespace {

QString dropMailTitle(const TKLDroppedMail &mail)
{
    return mail.subject.isEmpty() ? QFileInfo(mail.file).completeBaseName() : mail.subject;
}

// A copy of the mail file under "email_" + its name in the private temporary
// folder, its time stamps kept; empty when the copy failed.
QString dropCopyMail(const QString &path)
{
    const QString target = MakeTempFileNameFor(QStringLiteral(".eml"),
                                               QStringLiteral("email_") + QFileInfo(path).completeBaseName() + u'_',
                                               true);
    // QFile::copy does not overwrite, so a file already at the target would make the copy fail.
    QFile::remove(target);
    if (!QFile::copy(path, target))
        return {};
    QFile copy(target);
    // The copy takes over the source's permissions. Without write access for the owner, the open
    // needed for setting the times would fail on a read-only original.
    copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (copy.open(QIODevice::ReadWrite)) {
        const QFileInfo original(path);
        copy.setFileTime(original.lastModified(), QFileDevice::FileModificationTime);
        copy.setFileTime(original.lastRead(), QFileDevice::FileAccessTime);
    }
    return target;
}

bool dropDialog(const QString &file, const TKLDocumentDropTarget &t, const QString &tablename,
                const QString &object_nr, const TKLDocumentEditPresets &presets, QString &document_nr)
{
    // Local copies: whatever the dialog does with them does not reach the target, so the next
    // document of the same drop starts from the same client, project and task.
    QString client = t.client_nr, project = t.project_nr, todo = t.todo_nr;
    document_nr.clear();
    return NewDocumentFromFileDialog(file, document_nr, client, project, todo, KLDocumentEditPresetList(presets), t.owner, false,
                                     tablename, object_nr);
}

} // namespace

// Stores a decoded drop and reports by route: storedKeys for direct adds, dialogSaved for dialogs
// answered here, deferred for a request merely queued. onDeferredSaved belongs to the last route
// alone. Mails are linked to client, project and task; the target's tablename and object_nr go
// with files only.
TKLDocumentDropResult KLAddDroppedDocuments(const TKLDocumentDrop &drop, const TKLDocumentDropTarget &t,
                                            std::function<void(const QString &document_nr)> onDeferredSaved)
{
    TKLDocumentDropResult result;
    if (!drop.refused.isEmpty())
        ShowMessageOwner(t.owner, drop.refused.join(u'\n'), dropFolderCaption(), TMsgDlgType::mtWarning);
    const QString emails = QString::fromUtf16(KLDocumentFolderEmails);
    const auto single = [&](TAddDocumentRec rec) {
        rec.client_nr = t.client_nr;
        rec.project_nr = t.project_nr;
        rec.todo_nr = t.todo_nr;
        rec.parentform = static_cast<QWidget *>(t.owner);
        KLStartDeferredDocumentAdd(rec, t.asker, onDeferredSaved);
        result.deferred = true;
    };

    if (drop.kind == TKLDocumentDropKind::Mails) {
        const TKLDocumentType type = KLDroppedMailType(t.mailMode);
        for (const TKLDroppedMail &mail : drop.mails) {
            if (!t.mailDialog) {
                // a temporary mail (one out of the mail program) is kept as read-only content
                const TKLDocumentType stored = mail.temporary ? dtDatabaseReadOnly : type;
                const QString key = AddDocumentFromFile(mail.file, mail.temporary ? mail.subject : QString(),
                                                        t.client_nr, t.project_nr, t.todo_nr, emails,
                                                        KLCurrentUserNr(), stored);
                if (!key.isEmpty())
                    result.storedKeys << key;
            } else if (drop.mails.size() == 1) {
                TAddDocumentRec rec;
                // The request deletes its file when finished, so a mail file of the user's own is
                // copied first; otherwise the dropped original would be deleted.
                rec.filename = mail.temporary ? mail.file : dropCopyMail(mail.file);
                if (rec.filename.isEmpty())
                    break;
                rec.documentname = dropMailTitle(mail);
                rec.documentfolder_nr = emails;
                rec.documenttype = type;
                rec.fixtype = true;
                rec.DeleteFileWhenFinished = true;
                single(rec);
                return result;   // the pending request owns the file now
            } else {
                // Several mails get one dialog each, right away. A cancelled dialog just moves on
                // to the next mail, unlike the files further down.
                TKLDocumentEditPresets p;
                p.type = type;
                p.fixedType = true;
                p.folder_nr = emails;
                p.title = dropMailTitle(mail);
                p.allowFileLink = false;
                QString key;
                if (dropDialog(mail.file, t, QString(), QString(), p, key))
                    result.dialogSaved = true;
            }
            if (mail.temporary)
                dropRemoveFile(mail.file);
        }
        KLRemoveDropTemporaries(drop);
        return result;
    }

    if (drop.kind != TKLDocumentDropKind::Files)
        return result;
    if (drop.files.size() == 1) {
        const TKLDroppedFile &f = drop.files.front();
        TAddDocumentRec rec;
        rec.filename = f.path;
        rec.args = f.parameter;
        rec.tablename = t.tablename;
        rec.object_nr = t.object_nr;
        rec.documentfolder_nr = t.documentfolder_nr;
        rec.documenttype = dtLink;
        single(rec);
        return result;
    }
    for (const TKLDroppedFile &f : drop.files) {
        TKLDocumentEditPresets p;
        p.type = dtLink;
        p.parameter = f.parameter;
        QString key;
        if (!dropDialog(f.path, t, t.tablename, t.object_nr, p, key))
            break;   // a cancelled dialog stops the remaining files
        result.dialogSaved = true;
    }
    return result;
}

// ---- the pending request

namespace {

// The single waiting request. hadAsker is kept beside the QPointer because a null pointer alone
// cannot tell "no asker was given" from "the asker has been destroyed".
struct DropPending {
    TAddDocumentRec request;
    QPointer<QObject> asker;
    bool hadAsker = false;
    std::function<void(const QString &)> onSaved;
    quint64 generation = 0;
    bool waiting = false;
};

DropPending &dropPending()
{
    static DropPending p;
    return p;
}

void dropRunPending(quint64 generation)
{
    DropPending &p = dropPending();
    // Only the timer of the newest request may run it. With requests at 0 and 60 ms, the timer at
    // 100 ms carries generation 1, finds 2 and leaves; the one at 160 ms opens the dialog.
    if (!p.waiting || p.generation != generation)
        return;
    // The slot is released and its contents copied before the dialog opens, since a new request
    // may arrive while the dialog is up. That request then overwrites only the slot, and with
    // waiting false it does not delete the file this dialog is using.
    p.waiting = false;
    TAddDocumentRec rec = p.request;
    const QPointer<QObject> asker = p.asker;
    const bool hadAsker = p.hadAsker;
    const auto onSaved = p.onSaved;
    TKLDocumentEditPresets presets;
    presets.type = rec.documenttype;
    presets.fixedType = rec.fixtype;
    presets.parameter = rec.args;
    presets.folder_nr = rec.documentfolder_nr;
    presets.title = rec.documentname;
    presets.allowFileLink = true;
    QString client = rec.client_nr, project = rec.project_nr, todo = rec.todo_nr;
    rec.res = NewDocumentFromFileDialog(rec.filename, rec.document_nr, client, project, todo, KLDocumentEditPresetList(presets),
                                        rec.parentform, false, rec.tablename, rec.object_nr);
    // Happens after a cancelled dialog too; the request owns the file whatever the answer was.
    if (rec.DeleteFileWhenFinished)
        dropRemoveFile(rec.filename);
    // Reports only a saved document, and only if no asker was named or the named one still exists,
    // as the callback may refer to it.
    if (rec.res && onSaved && (!hadAsker || asker))
        onSaved(rec.document_nr);
}

} // namespace

// Queues the request and returns at once; the dialog opens from the event loop, after the drop
// handler has returned.
void KLStartDeferredDocumentAdd(const TAddDocumentRec &request, QObject *asker,
                                std::function<void(const QString &document_nr)> onSaved)
{
    DropPending &p = dropPending();
    // A replaced request never runs, so its file has to be deleted here, unless the new request
    // uses the same file.
    if (p.waiting && p.request.DeleteFileWhenFinished && p.request.filename != request.filename)
        dropRemoveFile(p.request.filename);
    p.request = request;
    p.asker = asker;
    p.hadAsker = asker != nullptr;
    p.onSaved = std::move(onSaved);
    p.waiting = true;
    const quint64 generation = ++p.generation;
    // The timer carries just the number; the request itself is read from the slot when the timer
    // fires.
    QTimer::singleShot(100, [generation] { dropRunPending(generation); });
}

// True from queuing until the timer takes the request; already false while its dialog is open.
bool KLDeferredDocumentAddPending() { return dropPending().waiting; }

} // namespace kl
