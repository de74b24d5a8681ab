/*
 * Underlines misspelled words while a document is edited. Qt calls highlightBlock for a block that
 * needs highlighting; it splits the text into words, leaves out those touching links and asks the
 * checker about the rest. The marks live in the block layouts and not in the document's own
 * formats, so they do not become part of its content. IsMarkedAt reads them back from there.
 */
#include "kl_spellhighlighter.h"

#include "kl_hunspell.h"
#include "kl_richlinks.h"

#include <algorithm>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace kl {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber();
}

// Places of the block that are links or addresses: never checked.
QList<TKLWordRange> linkRanges(const QTextBlock &block, const QString &text)
{
    QList<TKLWordRange> ranges;
    for (const TKLFoundLink &link : KLFindLinks(text))
        ranges.append({link.start, link.length});
    // Catches links whose visible text does not look like an address. Fragment positions count
    // from the start of the document, so the block's position is taken off to match the ranges
    // found in the text.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.isValid() && fragment.charFormat().isAnchor())
            ranges.append({fragment.position() - block.position(), fragment.length()});
    }
    return ranges;
}

bool inside(const QList<TKLWordRange> &ranges, const TKLWordRange &word)
{
    return std::any_of(ranges.cbegin(), ranges.cend(), [&word](const TKLWordRange &r) {
        // Sharing a single character is enough; ranges that merely touch do not overlap.
        return word.start < r.start + r.length && r.start < word.start + word.length;
    });
}

} // namespace

QList<TKLWordRange> KLSpellingWords(const QString &text)
{
    QList<TKLWordRange> words;
    const int size = int(text.size());
    int i = 0;
    while (i < size) {
        if (!isWordChar(text.at(i))) {
            ++i;
            continue;
        }
        const int start = i;
        bool digit = false;
        while (i < size && isWordChar(text.at(i))) {
            digit = digit || text.at(i).isDigit();
            ++i;
        }
        // Single characters and words with a digit are passed over: "Der x 3D-Druck" yields "Der"
        // at 0 and "Druck" at 9.
        if (!digit && i - start >= 2)
            words.append({start, i - start});
    }
    return words;
}

TKLWordRange KLSpellingWordAt(const QString &text, int position)
{
    for (const TKLWordRange &word : KLSpellingWords(text))
        if (position >= word.start && position <= word.start + word.length)
            return word;
    return {-1, 0};
}

TKLSpellHighlighter::TKLSpellHighlighter(QTextDocument *document, TKLHunSpell *checker)
    : QSyntaxHighlighter(document), m_checker(checker)
{
    // A document tells about changed text only once it has a layout (a field
    // gives it one; a document without a window gets it here).
    if (document)
        document->documentLayout();
}

TKLSpellHighlighter::~TKLSpellHighlighter()
{
    if (m_checker)
        m_checker->SaveUserLists();
}

QTextCharFormat TKLSpellHighlighter::MisspelledFormat()
{
    QTextCharFormat format;
    // IsMarkedAt recognises a mark by this underline style, so both places must use the same one.
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(Qt::red);
    return format;
}

void TKLSpellHighlighter::SetActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    // Also needed when switching off: highlightBlock then returns without setting a format, which
    // clears the old marks.
    rehighlight();
}

void TKLSpellHighlighter::RecheckWord(const QString &word)
{
    if (!m_active || !document() || word.isEmpty())
        return;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        if (block.text().contains(word))
            rehighlightBlock(block);
}

bool TKLSpellHighlighter::IsMarkedAt(int position) const
{
    if (!document())
        return false;
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid() || !block.layout())
        return false;
    const int offset = position - block.position();
    const auto formats = block.layout()->formats();
    // The end is excluded here, unlike in KLSpellingWordAt: right behind a marked word this is
    // false although the word is found.
    return std::any_of(formats.cbegin(), formats.cend(), [offset](const QTextLayout::FormatRange &r) {
        return r.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline && offset >= r.start
               && offset < r.start + r.length;
    });
}

void TKLSpellHighlighter::highlightBlock(const QString &text)
{
    // Returning before any setFormat call leaves the block without marks.
    if (!m_active || !m_checker)
        return;
    ++m_checkedBlocks;
    // Collected once per block, as finding the links goes through the whole text.
    const QList<TKLWordRange> links = linkRanges(currentBlock(), text);
    const QTextCharFormat marked = MisspelledFormat();
    for (const TKLWordRange &word : KLSpellingWords(text)) {
        if (inside(links, word))
            continue;
        if (m_checker->IsMisspelled(text.mid(word.start, word.length)))
            setFormat(word.start, word.length, marked);
    }
}

} // namespace kl
