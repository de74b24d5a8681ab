#pragma once
// Live spelling of a rich-text document: misspelled words get a red wavy
// underline drawn over the text (not stored with it). Only blocks whose text
// changed are checked again; links and addresses are never marked.

#include <QList>
#include <QString>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QTextDocument;

namespace kl {

class TKLHunSpell;

// A word of a text: its start and length.
struct TKLWordRange {
    int start = 0;
    int length = 0;
    bool operator==(const TKLWordRange &) const = default;
};

// The words live spelling checks: runs of letters of at least two; runs that
// touch a digit ("A4", "2te") are no words.
QList<TKLWordRange> KLSpellingWords(const QString &text);
// The word at a place of the text: the one the position stands in or right
// behind; start -1 when there is none.
TKLWordRange KLSpellingWordAt(const QString &text, int position);

class TKLSpellHighlighter : public QSyntaxHighlighter {
public:
    // Checks against the checker (which must outlive this object); starts inactive.
    TKLSpellHighlighter(QTextDocument *document, TKLHunSpell *checker);
    // Saves the checker's word lists, so words added in this field are kept.
    ~TKLSpellHighlighter() override;

    // On: every block is checked; off: every mark is cleared.
    void SetActive(bool active);
    bool IsActive() const { return m_active; }
    // After a word was added or ignored: the blocks holding it are checked again.
    void RecheckWord(const QString &word);
    // True when the word is marked somewhere in the block of the document position.
    bool IsMarkedAt(int position) const;
    // How many blocks were checked so far (each check of a block counts).
    int CheckedBlockCount() const { return m_checkedBlocks; }

    // The look of a misspelled word.
    static QTextCharFormat MisspelledFormat();

protected:
    void highlightBlock(const QString &text) override;

private:
    TKLHunSpell *m_checker;
    bool m_active = false;
    int m_checkedBlocks = 0;
};

} // namespace kl
