// The word at the caret as the phrase shortcuts see it (rich-text field and
// memo), and the match of a word with a shortcut.
#include "phraseword.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(PhraseWord, TheRichTextWordKeepsThePunctuationBehindIt)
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
        {"mfg", 0, ""},                // nothing before the caret
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLCurrentWord(QString::fromUtf8(c.text), c.caret), QString::fromUtf8(c.word).trimmed())
            << c.text << " @" << c.caret;
}

TEST(PhraseWord, TheRichTextRangeStartsAtTheWord)
{
    const TKLTextRange r = KLCurrentWordRange(QStringLiteral("Hallo mfg "), 10);
    EXPECT_EQ(r.start, 6);
    EXPECT_EQ(r.length, 3);
}

TEST(PhraseWord, TheMemoWordAtTheCaret)
{
    struct Case {
        const char *name;
        const char *text;
        int selStart;
        int selLength;
        const char *word;
        int runStart;
        int runLength;
        int replaceLength;   // the run, plus a blank right after it
    };
    const Case cases[] = {
        {"caret at the end", "Gruß mfg", 8, 0, "mfg", 5, 3, 3},
        {"caret at the start finds the word after it", "mfg und", 0, 0, "mfg", 0, 3, 4},
        {"caret before a blank", "mfg und", 3, 0, "mfg", 0, 3, 4},
        {"caret after the blank finds the next word", "mfg und", 4, 0, "und", 4, 3, 3},
        {"caret inside a word", "Hallo mfgxy", 8, 0, "mfgxy", 6, 5, 5},
        {"end of a selection", "ab mfg", 3, 3, "mfg", 3, 3, 3},
        {"punctuation stays on the run", "mfg, ok", 3, 0, "mfg,", 0, 3, 3},
        {"a line break is trimmed, not replaced", "mfg\r\nHallo", 3, 0, "mfg", 0, 3, 3},
        {"a tab after the run is trimmed", "mfg\tx", 3, 0, "mfg", 0, 3, 3},
        {"umlauts and sharp s are word characters", "x ÄÖÜßäöü_9", 11, 0, "ÄÖÜßäöü_9", 2, 9, 9},
        {"an accented letter ends the run and stays on the word", "café", 4, 0, "café", 0, 3, 3},
        {"left to the nearest word after blanks", "ab   ", 5, 0, "ab", 0, 2, 3},
        {"no word character", " .,\n", 2, 0, "", 0, 0, 0},
        {"empty text", "", 0, 0, "", 0, 0, 0},
        {"caret beyond the text", "mfg", 9, 0, "mfg", 0, 3, 3},
    };
    for (const Case &c : cases) {
        const TKLMemoWord w = KLMemoWordAtCaret(QString::fromUtf8(c.text), c.selStart, c.selLength);
        EXPECT_EQ(w.word, QString::fromUtf8(c.word)) << c.name;
        EXPECT_EQ(w.run.start, c.runStart) << c.name;
        EXPECT_EQ(w.run.length, c.runLength) << c.name;
        EXPECT_EQ(w.replace.start, c.runStart) << c.name;
        EXPECT_EQ(w.replace.length, c.replaceLength) << c.name;
    }
}

TEST(PhraseWord, TheFirstMatchingShortcutInListOrderWins)
{
    const QList<TKLPhraseShortcut> list{
        {QStringLiteral(""), QStringLiteral("{EMPTY}")},
        {QStringLiteral(" MFG "), QStringLiteral("{FIRST}")},
        {QStringLiteral("mfg"), QStringLiteral("{SECOND}")},
        {QStringLiteral("Straße"), QStringLiteral("{STREET}")},
        {QStringLiteral("Grüße"), QStringLiteral("{GREET}")},
    };
    struct Case {
        const char *word;
        const char *key;
    };
    const Case cases[] = {
        {"mfg", "{FIRST}"},
        {"MfG\r\n", "{FIRST}"},
        {"mfg,", ""},           // punctuation after the run matches nothing
        {"STRAßE", "{STREET}"},
        {"grüsse", ""},          // "ß" is not "ss"
        {"GRÜSSE", ""},
        {"grüße", "{GREET}"},
        {"", ""},                // an empty word matches no empty shortcut
        {"  ", ""},
        {"mf", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLFindPhraseShortcut(list, QString::fromUtf8(c.word)), QString::fromUtf8(c.key)) << c.word;

    // The word the memo finds before the caret, matched against the list.
    const TKLMemoWord w = KLMemoWordAtCaret(QStringLiteral("Viele Grüße, mfg"), 16);
    EXPECT_EQ(KLFindPhraseShortcut(list, w.word), QStringLiteral("{FIRST}"));
}
