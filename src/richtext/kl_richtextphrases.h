#pragma once
// Text phrases of a rich-text field: who may use them, the shortcut cache of a
// field, the phrase menu, reading a phrase and expanding a shortcut at the
// caret of a document.

#include "klincludes.h"
#include "phrasefilter.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class QTextCursor;

namespace kl {

// The rights that allow text phrases: "Textbaustein anlegen", "Textbaustein
// bearbeiten", "Textbausteine anzeigen". Holding none switches phrases off.
QStringList KLTextphraseRights();
bool KLMayUseTextphrases();


// One phrase of the cache or the menu.
struct TKLTextphraseEntry {
    QString key;
    QString shortcut;
    QString text;   // filled for the menu only
};

// The shortcut cache of a field: read once, on first use, for the field's life.
class TKLTextphraseCache {
public:
    explicit TKLTextphraseCache(KLTextphraseGroupID group = kltpGeneral) : m_group(group) {}
    // The key of the first live phrase whose shortcut (trimmed, without regard
    // to case) is the word; empty when none.
    QString KeyOfShortcut(const QString &word);
    bool IsLoaded() const { return m_loaded; }
    int RowCount() const { return int(m_entries.size()); }

private:
    KLTextphraseGroupID m_group;
    bool m_loaded = false;
    QList<TKLTextphraseEntry> m_entries;
};

// The phrases of the menu: non-empty, live, filtered as above, in order of text.
QList<TKLTextphraseEntry> KLTextphraseMenuEntries(KLTextphraseGroupID group);
// The caption of the n-th (from 1) menu phrase: "n. ", its first `length`
// characters without line breaks (the rich-text field shows 40, the plain
// memo 80), "..." when longer, and " [SHORTCUT]" when it has one.
QString KLTextphraseMenuCaption(int n, const TKLTextphraseEntry &entry, int length = 40);
// The text of the phrase with the key as plain text (an RTF phrase reduced to
// its text); empty for an invalid key or no row.
QString KLReadTextphrase(const QString &key);

// Expands the shortcut before the cursor: the word at the caret of the
// cursor's block is looked up in the cache; on a match the word is replaced by
// the phrase. When the phrase holds "|", its last "|" is dropped and the
// cursor stands there; otherwise after the phrase. With afterSpace the word
// lies before the Space just typed, which stays behind the phrase. True when
// expanded.
bool KLExpandTextphraseShortcut(QTextCursor &cursor, TKLTextphraseCache &cache, bool afterSpace);

// Which word a shortcut is looked for: the rich-text field's (the word ends
// before the caret, KLCurrentWordRange) or the plain memo's (searched from the
// character after the caret leftwards, together with the character after the
// run, KLMemoWordAtCaret), within the caret's line.
enum class TKLPhraseWordFinder : quint8 { RichText, Memo };
struct TKLShortcutExpansion {
    TKLPhraseWordFinder finder = TKLPhraseWordFinder::RichText;
    // Rich text: the Space just typed stands before the caret.
    bool afterSpace = false;
    // Memo: one blank follows the phrase (the memo's Space key is swallowed).
    bool appendBlank = false;
};
enum class TKLShortcutResult : quint8 {
    NoMatch,    // no shortcut at the caret: the key goes on
    Matched,    // a shortcut whose phrase is empty: nothing changed
    Expanded    // the word replaced by the phrase
};
// The expansion of either finder. The memo's replaces the run and the blank
// right after it (a line break stays) by the phrase, the caret after it; a
// "|" in the phrase marks the caret in the rich-text field only.
TKLShortcutResult KLExpandTextphraseShortcut(QTextCursor &cursor, TKLTextphraseCache &cache,
                                             const TKLShortcutExpansion &how);
// Inserts the phrase text at the cursor with the "|" caret rule above.
void KLInsertTextphraseText(QTextCursor &cursor, const QString &phrase);

} // namespace kl
