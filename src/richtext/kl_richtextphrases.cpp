/*
 * Finds text phrases in the database and puts them into a document. A typed shortcut goes through
 * the field's cache to a phrase key, the phrase's text is then read fresh by that key, and the
 * text replaces the word in the document. The menu has a query of its own and does not use the
 * cache. The rich-text field and the memo share one expansion routine, which branches on the
 * finder.
 */
#include "kl_richtextphrases.h"

#include "guidkeys.h"
#include "phraseword.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klrtftext.h"
#include "rights.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace kl {

QStringList KLTextphraseRights()
{
    return {QStringLiteral("{6C7E6063-1121-4B96-8FA7-A18B8718C12B}"),
            QStringLiteral("{C9A59C70-9906-4D8C-8653-B0F24A935693}"),
            QStringLiteral("{4BABA7B8-0B1A-4054-A7B3-8006C0AE6D9A}")};
}

bool KLMayUseTextphrases()
{
    return KLHasAnyRight(KLTextphraseRights());
}

QString TKLTextphraseCache::KeyOfShortcut(const QString &word)
{
    if (word.trimmed().isEmpty())
        return QString();
    // The flag is set before the query, so a query that yields nothing is not repeated with every
    // word; phrases added later are not seen by this cache. A blank word returns earlier and loads
    // nothing.
    if (!m_loaded) {
        m_loaded = true;
        const TKLTextphraseFilter filter = KLTextphraseFilter(m_group);
        auto q = KLDBOpenSQLParams(QStringLiteral("select textphrase_nr, shortcut from textphrases where storniert "
                                                  "is null and (active <> 0 or active is null)") +
                                       filter.sql,
                                   filter.values, false);
        for (; q && !q->Eof(); q->Next())
            m_entries.append({q->Fields(0).AsString(), q->Fields(1).AsString(), QString()});
    }
    // With duplicate shortcuts the first row wins, in the order the database delivered them.
    for (const TKLTextphraseEntry &e : std::as_const(m_entries))
        if (KLPhraseShortcutMatches(e.shortcut, word))
            return e.key;
    return QString();
}

QList<TKLTextphraseEntry> KLTextphraseMenuEntries(KLTextphraseGroupID group)
{
    const TKLTextphraseFilter filter = KLTextphraseFilter(group);
    auto q = KLDBOpenSQLParams(QStringLiteral("select textphrase, shortcut, TEXTPHRASE_NR from textphrases where "
                                              "textphrase is not null and not textphrase like '' and storniert is "
                                              "null and (active <> 0 or active is null)") +
                                   filter.sql + QStringLiteral(" order by {CONVERT(textphrase, CHAR)}"),
                               filter.values, false);
    QList<TKLTextphraseEntry> entries;
    // The key is the third column here, so the fields are read in the order 2, 1, 0.
    for (; q && !q->Eof(); q->Next())
        entries.append({q->Fields(2).AsString(), q->Fields(1).AsString(), q->Fields(0).AsString()});
    return entries;
}

QString KLTextphraseMenuCaption(int n, const TKLTextphraseEntry &entry, int length)
{
    QString text = entry.text;
    // Line breaks go before the length is measured. Number 3, the text "Guten Tag", the shortcut
    // "gt" and length 5 give "3. Guten... [GT]".
    text.remove(u'\r');
    text.remove(u'\n');
    QString caption = QString::number(n) + QStringLiteral(". ") + text.left(length);
    if (text.size() > length)
        caption += QStringLiteral("...");
    if (!entry.shortcut.trimmed().isEmpty())
        caption += QStringLiteral(" [") + entry.shortcut.trimmed().toUpper() + u']';
    return caption;
}

QString KLReadTextphrase(const QString &key)
{
    if (!KLIsGuidKeyText(key))
        return QString();
    // Asks by the key alone, without the conditions on storniert and active that selected the row.
    auto q = KLDBOpenSQLParams(QStringLiteral("select textphrase from textphrases where textphrase_nr = :tpkey"),
                               {{QStringLiteral("tpkey"), key}}, false);
    if (!q || q->Eof())
        return QString();
    // Unicode is kept: a phrase is text, or RTF reduced to its text.
    return KLRtfToPlainText(q->Fields(0).AsString());
}

void KLInsertTextphraseText(QTextCursor &cursor, const QString &phrase)
{
    const int bar = phrase.lastIndexOf(u'|');
    if (bar < 0) {
        cursor.insertText(phrase);
        return;
    }
    QString text = phrase;
    text.remove(bar, 1);
    // Taken before the insertion, which replaces the selection and moves the cursor. For "a|b|c"
    // the last bar is at 3: "a|bc" is inserted and the caret ends at start + 3, before the "c";
    // the earlier bar stays as text.
    const int start = cursor.selectionStart();
    cursor.insertText(text);
    cursor.setPosition(start + bar);
}

bool KLExpandTextphraseShortcut(QTextCursor &cursor, TKLTextphraseCache &cache, bool afterSpace)
{
    TKLShortcutExpansion how;
    how.afterSpace = afterSpace;
    // Matched arises only with the memo's finder, so for the rich-text finder used here a plain
    // yes or no is enough.
    return KLExpandTextphraseShortcut(cursor, cache, how) == TKLShortcutResult::Expanded;
}

TKLShortcutResult KLExpandTextphraseShortcut(QTextCursor &cursor, TKLTextphraseCache &cache,
                                             const TKLShortcutExpansion &how)
{
    const bool memo = how.finder == TKLPhraseWordFinder::Memo;
    const int caret = memo ? cursor.selectionEnd() : cursor.position();
    const QTextBlock block = cursor.document()->findBlock(caret);
    // The word is looked for as if the Space were not there yet: in "mfg " with the caret at 4 the
    // search starts at 3. At the start of a block this gives -1 and no match.
    const int caretInBlock = caret - block.position() - (!memo && how.afterSpace ? 1 : 0);
    if (caretInBlock < 0)
        return TKLShortcutResult::NoMatch;
    const QString text = block.text();
    QString word;
    TKLTextRange replace;
    if (memo) {
        const TKLMemoWord found = KLMemoWordAtCaret(text, caretInBlock);
        word = found.word;
        replace = found.replace;
    } else {
        replace = KLCurrentWordRange(text, caretInBlock);
        if (replace.length == 0 || replace.start + replace.length > caretInBlock)
            return TKLShortcutResult::NoMatch;   // the word must end before the caret (nothing of it after)
        word = text.mid(replace.start, replace.length);
    }
    if (word.isEmpty())
        return TKLShortcutResult::NoMatch;
    const QString key = cache.KeyOfShortcut(word);
    if (key.isEmpty())
        return TKLShortcutResult::NoMatch;
    QString phrase = KLReadTextphrase(key);
    // The memo leaves its text alone when the phrase is empty. In the rich-text field an empty
    // phrase still replaces the word, which thereby disappears, and counts as expanded.
    if (memo && phrase.isEmpty())
        return TKLShortcutResult::Matched;
    if (memo && how.appendBlank)
        phrase += u' ';
    const int spaceAfter = !memo && how.afterSpace ? 1 : 0;
    // Ranges count within the block, cursor positions within the document, so the block's position
    // is added. The selection makes the insertion replace the word.
    cursor.setPosition(block.position() + replace.start);
    cursor.setPosition(block.position() + replace.start + replace.length, QTextCursor::KeepAnchor);
    // Removing the word and inserting the phrase become one undo step.
    cursor.beginEditBlock();
    if (memo)
        cursor.insertText(phrase);
    else
        KLInsertTextphraseText(cursor, phrase);
    cursor.endEditBlock();
    // The cursor stands behind the phrase but before the Space typed earlier, so it steps over it.
    // A "|" has already placed the caret, which must then stay.
    if (!memo && !phrase.contains(u'|'))
        cursor.setPosition(cursor.position() + spaceAfter);
    return TKLShortcutResult::Expanded;
}

} // namespace kl
