#pragma once
// The word at the caret as the text-phrase shortcuts see it, in the plain
// memo and in the rich-text field, and the match of a word with a shortcut.
// A word is a run of word characters plus the one character right after it,
// so a shortcut followed by punctuation ("mfg,") matches nothing.

#include <QList>
#include <QString>

namespace kl {

// A range of the text: the first character and the length (0: no word).
struct TKLTextRange {
    int start = 0;
    int length = 0;
};

// True for the characters words are made of: after upper-casing "A" to "Z",
// "0" to "9" and "_ßÄÜÖ". Every other character (accented letters too) ends a word.
bool KLIsPhraseWordChar(QChar c);

// The rich-text field's word: from the last word character before the caret
// back to the word's start and forward to the first non-word character, which
// stays on it ("mfg," stays "mfg,"); leading and trailing blanks removed.
// Empty range when there is no word character before the caret.
TKLTextRange KLCurrentWordRange(const QString &text, int caret);
QString KLCurrentWord(const QString &text, int caret);

// The memo's word at the caret (or at the end of the selection).
struct TKLMemoWord {
    QString word;          // the run and the character after it, trimmed of blanks and control characters
    TKLTextRange run;      // the run of word characters
    TKLTextRange replace;  // what an expansion replaces: the run, and the blank right after it when there is one
};
// The search starts at the character right after the caret (selStart +
// selLength, at most the last character) and goes left to the nearest word
// character, so a caret right before a word finds that word. Empty word and
// ranges when the text holds no word character up to there.
TKLMemoWord KLMemoWordAtCaret(const QString &text, int selStart, int selLength = 0);

// True when the shortcut and the word, both trimmed of blanks and control
// characters and without regard to case, are the same non-empty text.
bool KLPhraseShortcutMatches(const QString &shortcut, const QString &word);

// A shortcut of the memo's list and its phrase's key.
struct TKLPhraseShortcut {
    QString shortcut;
    QString key;
};
// The key of the first entry in list order whose shortcut matches the word;
// empty when none does.
QString KLFindPhraseShortcut(const QList<TKLPhraseShortcut> &shortcuts, const QString &word);

} // namespace kl
