// The word at the caret as the phrase shortcuts see it.
#include "kl_richtextword.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(RichTextWord, TheWordAtTheCaretKeepsThePunctuationBehindIt)
{
    struct Case {
        const char *text;
        int caret;
        const char *word;
    };
    const Case cases[] = {
        {"mfg", 3, "mfg"},
        {"mfg ", 4, "mfg"},            // the Space just typed
        {"mfg, ", 5, "mfg,"},          // a comma stays on the word: no shortcut
        {"Gruß mfg", 8, "mfg"},
        {"mfg und", 1, "mfg "},        // inside a word: the whole word, then trimmed
        {"a_1ÄÖÜß", 7, "a_1ÄÖÜß"},
        {"café", 4, "caf\u00e9"},          // é ends the word and stays on it
        {"  ", 2, ""},
        {"", 0, ""},
        {"x.y", 3, "y"},
        {"ab  ", 4, "ab"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLCurrentWord(QString::fromUtf8(c.text), c.caret), QString::fromUtf8(c.word).trimmed())
            << c.text << " @" << c.caret;
}

TEST(RichTextWord, TheRangeStartsAtTheWord)
{
    const TKLTextRange r = KLCurrentWordRange(QStringLiteral("Hallo mfg "), 10);
    EXPECT_EQ(r.start, 6);
    EXPECT_EQ(r.length, 3);
}
