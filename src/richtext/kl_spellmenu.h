#pragma once
// The spelling part of the rich-text field's context menu as data: which
// items it shows for the word at the caret and what picking one does. The
// field turns the entries into menu items and hands a picked one back.

#include <QList>
#include <QString>

class QTextCursor;

namespace kl {

class TKLHunSpell;
class TKLSpellHighlighter;

// The field's menu commands of spelling (the items' numbers).
enum TKLSpellMenuCommand : int {
    klsmcNone = 0,
    klsmcSuggestion = 6,        // replace the word by the entry's suggestion
    klsmcAddToDictionary = 7,   // "&Hinzufügen zu Wörterbuch"
    klsmcIgnore = 8,            // "&Ignorieren"
};

struct TKLSpellMenuEntry {
    QString caption;            // empty for a separator
    int command = klsmcNone;
    QString suggestion;         // the replacement of a suggestion entry
    bool separator = false;
    bool operator==(const TKLSpellMenuEntry &) const = default;
};

// The entries for the word: none unless spelling is used, the word is
// misspelled and the checker has at least one suggestion; else a separator,
// "&Hinzufügen zu Wörterbuch", "&Ignorieren", a separator and one entry per
// suggestion, best first.
QList<TKLSpellMenuEntry> KLSpellMenuEntries(const TKLHunSpell &checker, bool useSpellChecker, const QString &word);

// The word at the cursor as live spelling sees it (letters only, no
// punctuation); empty when the cursor stands at no word.
QString KLSpellingWordAtCursor(const QTextCursor &cursor);

// Runs a picked entry on the word at the cursor: a suggestion replaces the
// word (keeping its format); adding or ignoring teaches the checker the word;
// then the highlighter (may be null) checks the word's blocks again. True
// when the entry was a spelling command and there was a word.
bool KLRunSpellMenuEntry(QTextCursor cursor, TKLHunSpell &checker, TKLSpellHighlighter *highlighter,
                         const TKLSpellMenuEntry &entry);

} // namespace kl
