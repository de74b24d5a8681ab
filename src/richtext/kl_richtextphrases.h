#pragma once
// Text phrases of a rich-text field: who may use them, the shortcut cache of a
// field, the phrase menu, reading a phrase and expanding a shortcut at the
// caret of a document.

#include "klincludes.h"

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

// The conditions every phrase query of a field adds: phrases of the current
// user, without creator or global (when a user is logged in), and of the
// field's group or no group (unless the field's group is kltpGeneral, which
// sees every group). Values are bound (":tpuser").
struct TKLTextphraseFilter {
    QString sql;   // " and (...) and (...)", empty when nothing limits
    QList<QPair<QString, QVariant>> values;
};
TKLTextphraseFilter KLTextphraseFilter(KLTextphraseGroupID group);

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
// The caption of the n-th (from 1) menu phrase: "n. ", its first 40 characters
// without line breaks, "..." when longer, and " [SHORTCUT]" when it has one.
QString KLTextphraseMenuCaption(int n, const TKLTextphraseEntry &entry);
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
// Inserts the phrase text at the cursor with the "|" caret rule above.
void KLInsertTextphraseText(QTextCursor &cursor, const QString &phrase);

} // namespace kl
