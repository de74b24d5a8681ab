/*
 * Finds the word before a caret by scanning back to its start and then forward over its whole
 * length, so a caret inside a word still yields all of it.
 */
#include "kl_richtextword.h"

namespace kl {

bool KLIsPhraseWordChar(QChar c)
{
    const QChar u = c.toUpper();
    if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        return true;
    return u == u'_' || u == u'ß' || u == u'Ä' || u == u'Ü' || u == u'Ö';
}

TKLTextRange KLCurrentWordRange(const QString &text, int caret)
{
    // A caret past the end is cut to the text size; at 0 the index is -1 and the range stays
    // empty.
    int i = qMin(caret, int(text.size())) - 1;
    while (i >= 0 && !KLIsPhraseWordChar(text.at(i)))
        --i;
    if (i < 0)
        return {};
    while (i >= 0 && KLIsPhraseWordChar(text.at(i)))
        --i;
    int start = i + 1;
    int end = start;
    while (end < text.size() && KLIsPhraseWordChar(text.at(end)))
        ++end;
    if (end < text.size())
        ++end;   // the character that ends the word stays on it
    while (start < end && text.at(start) == u' ')
        ++start;
    // Drops a blank taken as the ending character: in "ab mfg, x" caret 3 gives "ab", while caret
    // 5 gives "mfg," as start 3, length 4.
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return {start, end - start};
}

QString KLCurrentWord(const QString &text, int caret)
{
    const TKLTextRange r = KLCurrentWordRange(text, caret);
    return text.mid(r.start, r.length);
}

} // namespace kl
