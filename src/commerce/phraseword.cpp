/*
 * Finds the word at a caret by scanning the text left to a word character and then out to both
 * ends of its run. The rich-text and the memo functions share this scan but start it at different
 * characters and cut the result differently. The word found is then compared with the shortcuts,
 * trimmed and without regard to case.
 */
#include "phraseword.h"

namespace kl {

namespace {

// The run of word characters that holds the nearest word character at or
// left of `from`, as [start, end); start = end = -1 when there is none.
struct TKLPhraseRun {
    int start = -1;
    int end = -1;
};

TKLPhraseRun PhraseWordRunFrom(const QString &text, int from)
{
    // A start beyond the text is pulled back to the last character; an empty text gives -1 and so
    // no run.
    int i = qMin(from, int(text.size()) - 1);
    while (i >= 0 && !KLIsPhraseWordChar(text.at(i)))
        --i;
    if (i < 0)
        return {};
    while (i >= 0 && KLIsPhraseWordChar(text.at(i)))
        --i;
    TKLPhraseRun run;
    // The scan stopped one character before the run, or at -1 when the run opens the text.
    run.start = i + 1;
    run.end = run.start;
    while (run.end < text.size() && KLIsPhraseWordChar(text.at(run.end)))
        ++run.end;
    return run;
}

// Trimmed of blanks and control characters (everything up to U+0020).
QString PhraseWordTrimmed(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start).unicode() <= 0x20)
        ++start;
    while (end > start && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(start, end - start);
}

} // namespace

bool KLIsPhraseWordChar(QChar c)
{
    // Upper-casing lets "ä" pass as "Ä"; "ß" has no single upper-case character and stays itself.
    const QChar u = c.toUpper();
    if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        return true;
    return u == u'_' || u == u'ß' || u == u'Ä' || u == u'Ü' || u == u'Ö';
}

TKLTextRange KLCurrentWordRange(const QString &text, int caret)
{
    // Starts at the character before the caret: in "mfg, x" with the caret at 3 the run is [0, 3)
    // and the range becomes "mfg,". A caret at 0 finds nothing.
    const TKLPhraseRun run = PhraseWordRunFrom(text, caret - 1);
    if (run.start < 0)
        return {};
    int start = run.start;
    int end = run.end;
    if (end < text.size())
        ++end;   // the character that ends the word stays on it
    while (start < end && text.at(start) == u' ')
        ++start;
    // Takes off the character just added when it is a blank, so "mfg " gives "mfg".
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return {start, end - start};
}

QString KLCurrentWord(const QString &text, int caret)
{
    const TKLTextRange r = KLCurrentWordRange(text, caret);
    return text.mid(r.start, r.length);
}

TKLMemoWord KLMemoWordAtCaret(const QString &text, int selStart, int selLength)
{
    TKLMemoWord result;
    // Starts at the character after the caret: in "a mfg" a caret at 2 finds "mfg", where
    // KLCurrentWordRange finds "a".
    const TKLPhraseRun run = PhraseWordRunFrom(text, qMax(0, selStart) + qMax(0, selLength));
    if (run.start < 0)
        return result;
    const int withNext = run.end < text.size() ? run.end + 1 : run.end;
    result.word = PhraseWordTrimmed(text.mid(run.start, withNext - run.start));
    result.run = {run.start, run.end - run.start};
    const bool blankAfter = run.end < text.size() && text.at(run.end) == u' ';
    // For "mfg x" the blank is replaced too, length 4; for "mfg, x" the comma stays outside,
    // length 3.
    result.replace = {run.start, run.end - run.start + (blankAfter ? 1 : 0)};
    return result;
}

bool KLPhraseShortcutMatches(const QString &shortcut, const QString &word)
{
    const QString wanted = PhraseWordTrimmed(word);
    // An empty word is refused first, or it would match an entry with an empty shortcut.
    return !wanted.isEmpty() && PhraseWordTrimmed(shortcut).compare(wanted, Qt::CaseInsensitive) == 0;
}

QString KLFindPhraseShortcut(const QList<TKLPhraseShortcut> &shortcuts, const QString &word)
{
    for (const TKLPhraseShortcut &entry : shortcuts)
        if (KLPhraseShortcutMatches(entry.shortcut, word))
            return entry.key;
    return QString();
}

} // namespace kl
