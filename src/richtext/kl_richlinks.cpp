/*
 * Finds web and mail addresses in plain text, turns them into anchors of a QTextDocument, keeps an
 * anchor's target in step with its edited text and opens targets. One finder serves the scan of a
 * whole document, the detection while typing and the check after an edit, so a change to its
 * patterns or trimming reaches all three. It works with offsets inside a text; the document
 * functions add the block's position to them. Links live solely in the character formats, so a
 * link's extent is worked out anew from neighbouring characters with the same target. Opening
 * first classifies the target and then refuses it, asks or passes it on.
 */
#include "kl_richlinks.h"

#include "desktopapps.h"
#include "fileutil.h"
#include "kl_notifier.h"

#include <algorithm>

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace kl {

namespace {

// The lookbehind keeps a match from starting inside a word or another address, so "xwww.a.de"
// gives nothing. The match runs on to the next blank, angle bracket or double quote and may
// therefore take closing punctuation with it, which KLFindLinks trims.
const QRegularExpression &addressPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((?<![\w@./:%+-])(?:https?://[^\s<>"]+|mailto:[^\s<>"]+|www\.[^\s<>"]+))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const QRegularExpression &mailPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((?<![\w.%+/:@-])[\w%+-]+(?:\.[\w%+-]+)*@[\w-]+(?:\.[\w-]+)*\.[^\W\d_]{2,}(?![\w@-]))"),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Punctuation that closes a sentence, not the address in it.
int trimmedLength(const QString &text, int start, int length)
{
    while (length > 0) {
        const QChar last = text.at(start + length - 1);
        if (QStringLiteral(".,;:!?'\"").contains(last)) {
            --length;
            continue;
        }
        const QStringView part = QStringView(text).mid(start, length);
        if ((last == QLatin1Char(')') && part.count(QLatin1Char('(')) < part.count(QLatin1Char(')')))
            || (last == QLatin1Char(']') && part.count(QLatin1Char('[')) < part.count(QLatin1Char(']')))) {
            --length;
            continue;
        }
        break;
    }
    return length;
}

// The shortest address each kind must have to be one: more than its prefix.
int prefixLength(const QString &address)
{
    for (const char *prefix : {"https://", "http://", "mailto:", "www."})
        if (address.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return int(qstrlen(prefix));
    return 0;
}

QString targetOf(const QString &address, bool mail)
{
    if (mail)
        return QStringLiteral("mailto:") + address;
    if (address.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QStringLiteral("http://") + address;
    return address;
}

// Ends are exclusive, so two links that merely touch do not overlap.
bool overlaps(const QList<TKLFoundLink> &links, int start, int end)
{
    return std::any_of(links.cbegin(), links.cend(),
                       [=](const TKLFoundLink &l) { return start < l.start + l.length && l.start < end; });
}

// The format of the character at the document position.
QTextCharFormat formatAt(const QTextDocument *document, int position)
{
    // No fragment holds the paragraph end or a position in an empty paragraph; the block's own
    // format answers there.
    const QTextBlock block = document->findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().contains(position))
            return it.fragment().charFormat();
    return block.charFormat();
}

// Judges by the first and last character, so length must be at least 1; with 0 the second lookup
// would fall before the first.
bool isLinkAlready(QTextDocument *document, int position, int length, const QString &target)
{
    const QTextCharFormat first = formatAt(document, position);
    const QTextCharFormat last = formatAt(document, position + length - 1);
    return first.isAnchor() && last.isAnchor() && first.anchorHref() == target && last.anchorHref() == target;
}

void makeLink(QTextDocument *document, int position, int length, const QString &target)
{
    // Merging sets what the link format carries and leaves font, size, bold and italic of the text
    // alone.
    QTextCursor cursor(document);
    cursor.setPosition(position);
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(KLLinkCharFormat(target));
}

bool isWebOrMail(const QString &scheme)
{
    // Compares with exact case; the caller passes the scheme in lower case.
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

// The local file a target names: a "file:" address or a text without a
// scheme; empty for anything else.
QString localPathOf(const QString &target)
{
    const QUrl url(target);
    if (url.isLocalFile())
        return url.toLocalFile();
    if (url.scheme().isEmpty() || target.startsWith(QLatin1Char('/')))
        return target;
    return QString();
}

const QString kOpenCaption = QStringLiteral("Link öffnen");

} // namespace

QList<TKLFoundLink> KLFindLinks(const QString &text)
{
    QList<TKLFoundLink> links;
    auto it = addressPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const int start = int(m.capturedStart());
        const int length = trimmedLength(text, start, int(m.capturedLength()));
        const QString address = text.mid(start, length);
        if (length > prefixLength(address))
            links.append({start, length, targetOf(address, false)});
    }
    auto mails = mailPattern().globalMatch(text);
    while (mails.hasNext()) {
        const QRegularExpressionMatch m = mails.next();
        const int start = int(m.capturedStart());
        const int length = int(m.capturedLength());
        if (!overlaps(links, start, start + length))
            links.append({start, length, targetOf(m.captured(), true)});
    }
    // Mail links were appended behind the web links. KLDetectURLBeforeCursor takes the last entry
    // as the one nearest the caret, so the order by position matters.
    std::sort(links.begin(), links.end(), [](const TKLFoundLink &a, const TKLFoundLink &b) { return a.start < b.start; });
    return links;
}

QTextCharFormat KLLinkCharFormat(const QString &target)
{
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(target);
    format.setFontUnderline(true);
    format.setForeground(QColor(Qt::blue));
    return format;
}

void KLMakePlainCharFormat(QTextCharFormat &format)
{
    // Expects the full format of a character and must be applied with setCharFormat: merging would
    // not remove the cleared properties from the text.
    format.setAnchor(false);
    format.clearProperty(QTextFormat::AnchorHref);
    format.clearProperty(QTextFormat::AnchorName);
    format.setFontUnderline(false);
    format.clearForeground();
}

QString KLLinkTargetAt(const QTextDocument &document, int position)
{
    // characterCount includes the final paragraph end: "abc" counts 4, so positions 0 to 2 pass.
    if (position < 0 || position >= document.characterCount() - 1)
        return QString();
    const QTextCharFormat format = formatAt(&document, position);
    return format.isAnchor() ? format.anchorHref() : QString();
}

int KLScanURLs(QTextDocument &document)
{
    int made = 0;
    QTextCursor edit(&document);
    bool open = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (const TKLFoundLink &link : KLFindLinks(text)) {
            const int position = block.position() + link.start;
            // Skipping finished links makes a second scan of the same text return 0 and change
            // nothing.
            if (isLinkAlready(&document, position, link.length, link.target))
                continue;
            // Opened at the first new link, so that the links of one scan are undone in one step
            // and a scan without finds leaves the undo stack alone.
            if (!open) {
                edit.beginEditBlock();
                open = true;
            }
            makeLink(&document, position, link.length, link.target);
            ++made;
        }
    }
    if (open)
        edit.endEditBlock();
    return made;
}

bool KLDetectURLBeforeCursor(const QTextCursor &cursor)
{
    QTextDocument *document = cursor.document();
    if (!document)
        return false;
    const QTextBlock block = cursor.block();
    // Text behind the caret plays no part, so an address is judged as far as it has been typed.
    const QString before = block.text().left(cursor.position() - block.position());
    const QList<TKLFoundLink> links = KLFindLinks(before);
    if (links.isEmpty())
        return false;
    const TKLFoundLink &last = links.last();
    // Only the address the caret stands behind (closing punctuation allowed).
    const int end = last.start + last.length;
    if (trimmedLength(before, end, int(before.size()) - end) != 0)
        return false;
    const int position = block.position() + last.start;
    if (isLinkAlready(document, position, last.length, last.target))
        return false;
    makeLink(document, position, last.length, last.target);
    return true;
}

bool KLLinkAfterTypedCharacter(QTextCursor &cursor, QChar typed, bool detect)
{
    if (!QStringLiteral("\t ,;").contains(typed) || cursor.position() <= cursor.block().position())
        return false;
    QTextDocument *document = cursor.document();
    const int typedAt = cursor.position() - 1;
    // The character must already be in the document, directly before the caret; otherwise the
    // wrong one would lose its format.
    if (document->characterAt(typedAt) != typed)
        return false;
    QTextCharFormat format = formatAt(document, typedAt);
    // A character typed behind a link can take over its format. Unless it is made plain, the link
    // would grow by the separator. This happens even with detection off, and the result does not
    // report it.
    if (format.isAnchor()) {
        KLMakePlainCharFormat(format);
        QTextCursor plain(document);
        plain.setPosition(typedAt);
        plain.setPosition(typedAt + 1, QTextCursor::KeepAnchor);
        plain.setCharFormat(format);
    }
    if (!detect)
        return false;
    // A second cursor before the separator keeps it out of the searched text and leaves the
    // caller's caret where it is.
    QTextCursor before(document);
    before.setPosition(typedAt);
    return KLDetectURLBeforeCursor(before);
}

namespace {

// The target of a text that is one address as a whole; empty otherwise.
QString wholeAddressTarget(const QString &text)
{
    const QList<TKLFoundLink> links = KLFindLinks(text);
    return links.size() == 1 && links.first().start == 0 && links.first().length == text.size()
               ? links.first().target
               : QString();
}

} // namespace

TKLLinkEdit KLLinkAfterTextEdit(const QString &oldText, const QString &newText, const QString &target,
                                QString *newTarget)
{
    if (target.isEmpty())
        return TKLLinkEdit::Keep;
    if (newText.isEmpty())
        return TKLLinkEdit::Unlink;
    const QString oldAddress = wholeAddressTarget(oldText);
    // A link with wording of its own, such as "Homepage", keeps its target however the text is
    // changed.
    if (oldText != target && oldAddress != target)
        return TKLLinkEdit::Keep;
    QString followed = newText;
    if (!oldAddress.isEmpty()) {
        followed = wholeAddressTarget(newText);
        if (followed.isEmpty())
            return TKLLinkEdit::Unlink;
    }
    if (newTarget)
        *newTarget = followed;
    return followed == target ? TKLLinkEdit::Keep : TKLLinkEdit::Retarget;
}

// A run is the stretch of equal targets around the position within one paragraph, even if bold or
// italic splits it into several fragments. Length 0 means no link there.
TKLFoundLink KLLinkRunAt(const QTextDocument &document, int position)
{
    TKLFoundLink run;
    const QString target = KLLinkTargetAt(document, position);
    if (target.isEmpty())
        return run;
    const QTextBlock block = document.findBlock(position);
    const int first = block.position();
    const int end = block.position() + block.length() - 1;   // the paragraph end is no character
    int start = position;
    while (start > first && KLLinkTargetAt(document, start - 1) == target)
        --start;
    int stop = position + 1;
    while (stop < end && KLLinkTargetAt(document, stop) == target)
        ++stop;
    run.start = start;
    run.length = stop - start;
    run.target = target;
    return run;
}

TKLFoundLink KLLinkAtCaret(const QTextCursor &caret)
{
    const QTextDocument *document = caret.document();
    if (!document)
        return {};
    const int position = caret.position();
    // The character before the caret comes first, so a caret directly behind a link still belongs
    // to it; between two links the left one wins.
    if (position > caret.block().position()) {
        const TKLFoundLink before = KLLinkRunAt(*document, position - 1);
        if (before.length > 0)
            return before;
    }
    return KLLinkRunAt(*document, position);
}

QString KLLinkRunText(const QTextDocument &document, const TKLFoundLink &run)
{
    // QTextCursor wants a non-const document; this cursor just selects and reads.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(run.start);
    cursor.setPosition(run.start + run.length, QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

// Call it after the edit, with the run and text taken before it. The link is recognised by its
// unchanged target, since its position and length may have moved.
bool KLFollowLinkTextEdit(const QTextCursor &caret, const TKLFoundLink &before, const QString &beforeText)
{
    QTextDocument *document = caret.document();
    if (!document || before.length <= 0 || before.target.isEmpty())
        return false;
    TKLFoundLink now = KLLinkAtCaret(caret);
    if (now.length <= 0 || now.target != before.target)
        return false;   // the link's text is gone with it, or the edit left it
    const QString text = KLLinkRunText(*document, now);
    if (text == beforeText)
        return false;
    QString newTarget;
    QTextCursor run(document);
    run.setPosition(now.start);
    run.setPosition(now.start + now.length, QTextCursor::KeepAnchor);
    switch (KLLinkAfterTextEdit(beforeText, text, now.target, &newTarget)) {
    case TKLLinkEdit::Keep:
        return false;
    case TKLLinkEdit::Retarget: {
        // Only the anchor properties are merged, so colour and underline stay as they are.
        QTextCharFormat format;
        format.setAnchor(true);
        format.setAnchorHref(newTarget);
        run.mergeCharFormat(format);
        return true;
    }
    case TKLLinkEdit::Unlink:
        // Character by character, so bold or italic parts stay as they are.
        run.beginEditBlock();
        // Changing formats moves no characters, so the positions hold throughout the loop, and the
        // edit block makes it one undo step.
        for (int position = now.start; position < now.start + now.length; ++position) {
            QTextCharFormat format = formatAt(document, position);
            KLMakePlainCharFormat(format);
            QTextCursor one(document);
            one.setPosition(position);
            one.setPosition(position + 1, QTextCursor::KeepAnchor);
            one.setCharFormat(format);
        }
        run.endEditBlock();
        return true;
    }
    return false;
}

TKLLinkOpenKind KLLinkOpenKind(const QString &target)
{
    const QString t = target.trimmed();
    if (t.isEmpty())
        return TKLLinkOpenKind::Never;
    if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return TKLLinkOpenKind::Desktop;
    const QUrl url(t);
    const QString scheme = url.scheme().toLower();
    if (isWebOrMail(scheme) && url.isValid())
        return TKLLinkOpenKind::Desktop;
    const QString path = localPathOf(t);
    // Targets with another scheme are tested by their URL path, so the check for programs covers
    // them as well as local files.
    if (IsExecutableFile(path.isEmpty() ? url.path() : path))
        return TKLLinkOpenKind::Never;
    return TKLLinkOpenKind::AskFirst;
}

// An opener set here receives the final target in place of ShellOpenTarget.
KL_DEFINE_SLOT(KLLinkOpenerHook)

bool KLOpenLinkTarget(const QString &target, void *owner)
{
    const QString t = target.trimmed();
    QString handed = t;
    switch (KLLinkOpenKind(t)) {
    case TKLLinkOpenKind::Never:
        if (!t.isEmpty())
            ShowMessageOwner(owner,
                             QStringLiteral("Der Link \"%1\" verweist auf ein Programm und wird nicht geöffnet.").arg(t),
                             kOpenCaption, TMsgDlgType::mtWarning);
        return false;
    case TKLLinkOpenKind::AskFirst: {
        // The question shows the same path that is opened afterwards, not the "file:" form.
        const QString path = localPathOf(t);
        if (!path.isEmpty())
            handed = path;
        const QString question =
            QStringLiteral("Der Link führt nicht zu einer Internet- oder E-Mail-Adresse:\r\n\r\n%1\r\n\r\n"
                           "Soll er geöffnet werden?")
                .arg(handed);
        if (!AskYesNoQuestion(owner, question, kOpenCaption, TMsgDlgType::mtConfirmation, QString(), mrNo))
            return false;
        break;
    }
    case TKLLinkOpenKind::Desktop:
        if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
            handed = QStringLiteral("http://") + t;
        break;
    }
    const TKLLinkOpener opener = KLLinkOpenerHook().get();
    return opener ? opener(handed) : ShellOpenTarget(handed);
}

} // namespace kl
