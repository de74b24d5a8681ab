#pragma once
// The word at the caret of a rich-text field, as the text-phrase shortcuts and
// the spelling menu see it.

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
// The word at or before the caret in the text: from the last word character
// before the caret back to the word's start and forward to the first non-word
// character, which stays on it ("mfg," stays "mfg,"); leading and trailing
// blanks removed. Empty range when there is no word character before the caret.
TKLTextRange KLCurrentWordRange(const QString &text, int caret);
QString KLCurrentWord(const QString &text, int caret);

} // namespace kl
