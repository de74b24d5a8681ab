#pragma once
// Addresses in a note: finding web addresses (http://, https://, www.),
// mail links (mailto:) and e-mail addresses in text, turning them into links
// of a document, and opening a link's target safely. Only web and mail links
// go straight to the desktop's handler; any other target is shown to the user
// and opened after a yes; programs (executables, scripts, ".desktop" entries)
// are never started from a link.

#include "kl_hook.h"

#include <QList>
#include <QString>
#include <QTextCharFormat>

#include <functional>

class QTextCursor;
class QTextDocument;

namespace kl {

// An address found in a text: its place and the target a link to it gets
// ("www.x.de" → "http://www.x.de", "a@b.de" → "mailto:a@b.de").
struct TKLFoundLink {
    int start = 0;
    int length = 0;
    QString target;
    bool operator==(const TKLFoundLink &) const = default;
};

// Every address of the text, in order. Punctuation right behind an address
// (".", ",", ";", ":", "!", "?", quotes, an unmatched ")") is not part of it.
QList<TKLFoundLink> KLFindLinks(const QString &text);

// The look of a link to the target: the target as anchor, underlined, blue.
QTextCharFormat KLLinkCharFormat(const QString &target);
// Makes the format plain text again: no anchor, no underline, the window-text colour.
void KLMakePlainCharFormat(QTextCharFormat &format);

// The target of the link at the document position (the character there);
// empty when it is no link. What a click or a hint over the text shows.
QString KLLinkTargetAt(const QTextDocument &document, int position);

// Turns every address of the document that is not yet a link into one; the
// number of links made. One undo step.
int KLScanURLs(QTextDocument &document);
// Turns the address that ends right before the cursor into a link; true when
// one was made. Used when Enter is pressed behind an address.
bool KLDetectURLBeforeCursor(const QTextCursor &cursor);
// After a character was typed at the cursor: Tab, Space, "," and ";" end an
// open link (the character and what is typed next are plain text) and, with
// detect, turn the address before them into a link. True when a link was made.
bool KLLinkAfterTypedCharacter(QTextCursor &cursor, QChar typed, bool detect = true);

// The link holding the character at the document position: the run of
// characters of its block with the same target; length 0 when the character
// is no link.
TKLFoundLink KLLinkRunAt(const QTextDocument &document, int position);
// The link the caret touches: the one of the character before it, else the
// one of the character after it.
TKLFoundLink KLLinkAtCaret(const QTextCursor &caret);
// The text a link run stands for.
QString KLLinkRunText(const QTextDocument &document, const TKLFoundLink &run);

// What becomes of a link whose text the user changed.
enum class TKLLinkEdit {
    Keep,       // the target stays
    Retarget,   // the target follows the new text (*newTarget)
    Unlink,     // the text becomes plain text
};
// The rule for a changed link text: an emptied link goes; a link whose text
// differs from its target keeps it; a link whose text was its target follows
// the new text, except that an address changed into something that is no
// web or e-mail address loses the link.
TKLLinkEdit KLLinkAfterTextEdit(const QString &oldText, const QString &newText, const QString &target,
                                QString *newTarget);
// After an edit at the caret changed the text of the link `before` (whose text
// was `beforeText`): finds what became of it next to the caret and applies
// KLLinkAfterTextEdit to it. True when the link's target or look changed.
bool KLFollowLinkTextEdit(const QTextCursor &caret, const TKLFoundLink &before, const QString &beforeText);

// How a link's target may be opened.
enum class TKLLinkOpenKind {
    Desktop,    // http, https, mailto: the desktop's handler at once
    AskFirst,   // anything else: only after the user saw the target and said yes
    Never,      // a program, script or ".desktop" entry, or no target
};
TKLLinkOpenKind KLLinkOpenKind(const QString &target);

// Hands a target to the desktop; true when it was handed over. The default
// opens it with the user's program (ShellOpenTarget); tests record instead.
using TKLLinkOpener = std::function<bool(const QString &target)>;
TTestHookSlot<TKLLinkOpener> &KLLinkOpenerHook();

// Opens a link's target by its kind: asks first where needed (through the
// notifier, default answer no) and tells the user when a target is refused.
// A "file:" address reaches the opener as a local path. True when opened.
bool KLOpenLinkTarget(const QString &target, void *owner = nullptr);

} // namespace kl
