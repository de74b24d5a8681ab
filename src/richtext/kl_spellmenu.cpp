/*
 * Builds the spelling entries of a context menu and runs the one picked, finding the word by the
 * same rule that live spelling uses. Entries carry no text position: running one looks the word up
 * again from the cursor, which must therefore still stand at that word. A replacement edits the
 * document, while adding or ignoring changes the checker and leaves the text alone.
 */
#include "kl_spellmenu.h"

#include "kl_hunspell.h"
#include "kl_spellhighlighter.h"

#include <QTextBlock>
#include <QTextCursor>

namespace kl {

namespace {

TKLSpellMenuEntry separator()
{
    TKLSpellMenuEntry entry;
    entry.separator = true;
    return entry;
}

// Selects the word at the cursor; false when there is none.
bool selectWord(QTextCursor &cursor)
{
    const QTextBlock block = cursor.block();
    // The word lookup counts from the start of the block, the cursor from the start of the
    // document. With a block at 40 and the cursor at 47 it gets 7; a word found at 5 with length 4
    // is selected from 45 to 49.
    const int position = cursor.position() - block.position();
    const TKLWordRange word = KLSpellingWordAt(block.text(), position);
    if (word.start < 0)
        return false;
    cursor.setPosition(block.position() + word.start);
    cursor.setPosition(block.position() + word.start + word.length, QTextCursor::KeepAnchor);
    return true;
}

} // namespace

QList<TKLSpellMenuEntry> KLSpellMenuEntries(const TKLHunSpell &checker, bool useSpellChecker, const QString &word)
{
    QList<TKLSpellMenuEntry> entries;
    if (!useSpellChecker || word.isEmpty() || !checker.IsMisspelled(word))
        return entries;
    const QStringList suggestions = checker.Suggestions(word);
    if (suggestions.isEmpty())
        return entries;
    entries.append(separator());
    entries.append({QStringLiteral("&Hinzufügen zu Wörterbuch"), klsmcAddToDictionary, QString(), false});
    entries.append({QStringLiteral("&Ignorieren"), klsmcIgnore, QString(), false});
    entries.append(separator());
    for (const QString &suggestion : suggestions)
        entries.append({suggestion, klsmcSuggestion, suggestion, false});
    return entries;
}

QString KLSpellingWordAtCursor(const QTextCursor &cursor)
{
    QTextCursor word(cursor);
    word.clearSelection();
    return selectWord(word) ? word.selectedText() : QString();
}

bool KLRunSpellMenuEntry(QTextCursor cursor, TKLHunSpell &checker, TKLSpellHighlighter *highlighter,
                         const TKLSpellMenuEntry &entry)
{
    cursor.clearSelection();
    if (entry.separator || !selectWord(cursor))
        return false;
    const QString word = cursor.selectedText();
    switch (entry.command) {
    case klsmcSuggestion:
        if (entry.suggestion.isEmpty())
            return false;
        cursor.insertText(entry.suggestion);
        // No RecheckWord here: the insertion changes the block's text, and QSyntaxHighlighter
        // checks a changed block by itself.
        return true;
    case klsmcAddToDictionary:
        checker.AddToUserDictionary(word);
        break;
    case klsmcIgnore:
        checker.AddToIgnoreList(word);
        break;
    default:
        return false;
    }
    if (highlighter)
        highlighter->RecheckWord(word);
    return true;
}

} // namespace kl
