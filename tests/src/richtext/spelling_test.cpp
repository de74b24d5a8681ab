// Live spelling of the rich-text field and the spelling entries of its
// context menu, on a document without a window.
#include "kl_hunspell.h"
#include "kl_richlinks.h"
#include "kl_richspelling.h"
#include "kl_spellhighlighter.h"
#include "kl_spellmenu.h"

#include "configuration.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "sysinfo.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>

using namespace kl;

namespace {

// Shared by the fixture and by the second checker of the dictionary test, so that both are set up
// alike.
const TKLSpellConfig kGerman{true, QStringLiteral("de_DE")};

// Gives the first place of the word, or -1 when the text lacks it. For a word that occurs twice
// the search text needs something that tells the places apart, such as a leading slash.
int positionOf(const QTextDocument &document, const QString &word)
{
    return int(document.toPlainText().indexOf(word));
}

QTextCursor cursorAt(QTextDocument &document, int position)
{
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    return cursor;
}

// Gives each test a home and a checker of its own, so words added or ignored in one test don't
// reach the next through the checker.
class Spelling : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests may take a configured
    // checker for granted.
    void SetUp() override { ASSERT_TRUE(ConfigureHunSpell(&checker, kGerman)); }

    // Declared before the checker, so it is set up first and is still there when the checker is
    // destroyed.
    test::TestHome home;
    TKLHunSpell checker;
};

} // namespace

TEST(SpellingWords, WordsAreRunsOfLettersWithoutDigits)
{
    // Each expected range is the start and the length of a word, counted in characters of the
    // QString and not in UTF-8 bytes.
    struct Case {
        const char *text;
        QList<TKLWordRange> words;
    };
    // A hyphen separates words and a single letter is no word: "E-Mail-Adresse" gives "Mail" at 2
    // and "Adresse" at 7, without the "E". A run with a digit in it is dropped whole, so "2te"
    // leaves no "te" behind.
    const Case cases[] = {
        {"Grüße, Rechnung!", {{0, 5}, {7, 8}}},
        {"E-Mail-Adresse", {{2, 4}, {7, 7}}},
        {"A4 und 2te Seite", {{3, 3}, {11, 5}}},
        {"Café naïve", {{0, 4}, {5, 5}}},
        {" ... ", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KLSpellingWords(QString::fromUtf8(c.text)), c.words);
    }
    const QString text = QStringLiteral("Gute Rechnnung, bitte");
    // The word covers 5 to 13. Position 14, right behind its last letter, still belongs to it, as
    // a caret there does; 15 lies behind the comma and gives a start of -1.
    for (int position : {5, 9, 14})
        EXPECT_EQ(KLSpellingWordAt(text, position), (TKLWordRange{5, 9})) << position;
    EXPECT_EQ(KLSpellingWordAt(text, 15).start, -1);
}

TEST_F(Spelling, MisspelledWordsAreMarkedButNotUmlautsNorLinks)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("Grüße zur Rechnnung\nhttps://example.org/Rechnnung und xqzjvwkq@example.de"));
    // The addresses are scanned before any checking, because two of the cases below expect the
    // words inside them to stay unmarked.
    KLScanURLs(document);
    TKLSpellHighlighter highlighter(&document, &checker);
    EXPECT_FALSE(highlighter.IsMarkedAt(positionOf(document, QStringLiteral("Rechnnung"))))
        << "inactive: nothing marked";

    highlighter.SetActive(true);
    struct Case {
        const char *what;
        int position;
        bool marked;
    };
    // The leading slash takes the search past the first "Rechnnung" to the one in the link, and +2
    // then lands inside that word. The same misspelling is thus expected to be marked in one place
    // and not in the other.
    const Case cases[] = {
        {"misspelled word", positionOf(document, QStringLiteral("Rechnnung")) + 3, true},
        {"umlauts and ß", positionOf(document, QStringLiteral("Grüße")), false},
        {"correct word", positionOf(document, QStringLiteral("zur")), false},
        {"word inside a link", positionOf(document, QStringLiteral("/Rechnnung")) + 2, false},
        {"e-mail address", positionOf(document, QStringLiteral("xqzjvwkq")), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(highlighter.IsMarkedAt(c.position), c.marked);
    }
    EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("Rechnnung"))) << "marks are not text";

    highlighter.SetActive(false);
    EXPECT_FALSE(highlighter.IsMarkedAt(cases[0].position)) << "switching off clears the marks";
}

TEST_F(Spelling, TypingChecksOnlyTheChangedParagraph)
{
    QTextDocument document;
    QStringList paragraphs;
    // Fifty paragraphs without a mistake, so that the later mark can come from nothing but the
    // typed word.
    for (int i = 0; i < 50; ++i)
        paragraphs.append(QStringLiteral("Absatz %1 mit einer Rechnung und Grüßen").arg(i));
    document.setPlainText(paragraphs.join(QLatin1Char('\n')));
    TKLSpellHighlighter highlighter(&document, &checker);
    highlighter.SetActive(true);
    // The count adds up over time: switching on checks all 50 blocks, and one edited paragraph
    // makes it 51. Checking the whole document again would give 100.
    EXPECT_EQ(highlighter.CheckedBlockCount(), 50);

    QTextCursor cursor(document.findBlockByNumber(20));
    // A cursor made from a block stands at the block's start, so it is moved before the text is
    // added.
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText(QStringLiteral(" Feler"));
    EXPECT_EQ(highlighter.CheckedBlockCount(), 51);
    // The cursor is behind "Feler" after the insertion; two back is inside the word.
    EXPECT_TRUE(highlighter.IsMarkedAt(cursor.position() - 2));
}

TEST_F(Spelling, AMisspelledWordsMenuOffersAddIgnoreAndSuggestionsBestFirst)
{
    const QList<TKLSpellMenuEntry> entries = KLSpellMenuEntries(checker, true, QStringLiteral("Rechnnung"));
    // The order is fixed: separator, add, ignore, separator, then the suggestions. Other tests
    // pick entries by these indexes, so a new entry in front means changing them too.
    ASSERT_GE(entries.size(), 5);
    EXPECT_TRUE(entries[0].separator);
    EXPECT_EQ(entries[1], (TKLSpellMenuEntry{QStringLiteral("&Hinzufügen zu Wörterbuch"), klsmcAddToDictionary, {}, false}));
    EXPECT_EQ(entries[2], (TKLSpellMenuEntry{QStringLiteral("&Ignorieren"), klsmcIgnore, {}, false}));
    EXPECT_TRUE(entries[3].separator);
    EXPECT_EQ(entries[4], (TKLSpellMenuEntry{QStringLiteral("Rechnung"), klsmcSuggestion, QStringLiteral("Rechnung"), false}));
    for (qsizetype i = 4; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].command, klsmcSuggestion);

    struct Case {
        const char *why;
        const char *word;
        bool use;
    };
    // In these cases the list is wholly empty, without even a separator. A misspelled word that
    // has no suggestions therefore offers neither adding nor ignoring.
    for (const Case &c : {Case{"no suggestion", "xqzjvwkq", true}, Case{"spelled right", "Grüße", true},
                          Case{"spelling not used", "Rechnnung", false}, Case{"no word", "", true}}) {
        SCOPED_TRACE(c.why);
        EXPECT_TRUE(KLSpellMenuEntries(checker, c.use, QString::fromUtf8(c.word)).isEmpty());
    }
}

TEST_F(Spelling, PickingASuggestionReplacesTheWordAndKeepsItsFormat)
{
    // The caret before the first letter, inside the word and behind the last one; all three have
    // to find and replace the same nine letters.
    for (int offset : {0, 4, 9}) {
        SCOPED_TRACE(offset);
        QTextDocument document;
        QTextCursor writer(&document);
        writer.insertText(QStringLiteral("Die "));
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        writer.insertText(QStringLiteral("Rechnnung"), bold);
        // The format is passed explicitly, since the cursor would otherwise go on writing in bold
        // and the bold part would not end with the word.
        writer.insertText(QStringLiteral(", bitte."), QTextCharFormat());
        TKLSpellHighlighter highlighter(&document, &checker);
        highlighter.SetActive(true);

        // "Die " takes the positions 0 to 3, so the word starts at 4.
        const QTextCursor caret = cursorAt(document, 4 + offset);
        EXPECT_EQ(KLSpellingWordAtCursor(caret), QStringLiteral("Rechnnung"));
        const TKLSpellMenuEntry pick = KLSpellMenuEntries(checker, true, KLSpellingWordAtCursor(caret)).at(4);
        EXPECT_TRUE(KLRunSpellMenuEntry(caret, checker, &highlighter, pick));
        EXPECT_EQ(document.toPlainText(), QStringLiteral("Die Rechnung, bitte."));
        // A cursor reports the format of the character before it; position 6 is inside the
        // replaced word, whichever offset was used.
        EXPECT_EQ(cursorAt(document, 6).charFormat().fontWeight(), QFont::Bold);
        EXPECT_FALSE(highlighter.IsMarkedAt(6));
    }
}

TEST_F(Spelling, AnAddedWordIsSavedWhenTheFieldGoesAndANewFieldAcceptsIt)
{
    const QString dictionaryFile = GetAppDocumentsDir() + QStringLiteral("/CustomDictionary.txt");
    {
        QTextDocument document;
        document.setPlainText(QStringLiteral("Eine Rechnnung und eine Rechnnung"));
        // Held by pointer so that it can be destroyed while the document and the checker live on.
        auto highlighter = std::make_unique<TKLSpellHighlighter>(&document, &checker);
        highlighter->SetActive(true);
        // The two places of the word start at 5 and 24, so 5 and 25 each test one of them.
        ASSERT_TRUE(highlighter->IsMarkedAt(5));
        ASSERT_TRUE(highlighter->IsMarkedAt(25));
        const TKLSpellMenuEntry add = KLSpellMenuEntries(checker, true, QStringLiteral("Rechnnung")).at(1);
        EXPECT_TRUE(KLRunSpellMenuEntry(cursorAt(document, 7), checker, highlighter.get(), add));
        EXPECT_FALSE(highlighter->IsMarkedAt(5));
        EXPECT_FALSE(highlighter->IsMarkedAt(25)) << "every place of the word is checked again";
        // Adding takes effect in the checker at once but writes no file yet. The file is there
        // once the highlighter has gone, although the fixture's checker still lives.
        EXPECT_FALSE(QFile::exists(dictionaryFile));
        highlighter.reset();
    }
    QFile file(dictionaryFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Rechnnung\n"));

    // A second checker, configured after the file was written, stands for a new field and has to
    // accept the word without being told.
    TKLHunSpell later;
    ASSERT_TRUE(ConfigureHunSpell(&later, kGerman));
    QTextDocument document;
    document.setPlainText(QStringLiteral("Rechnnung"));
    TKLSpellHighlighter highlighter(&document, &later);
    highlighter.SetActive(true);
    EXPECT_FALSE(highlighter.IsMarkedAt(2));
}

TEST_F(Spelling, AnIgnoredWordIsNoLongerMarkedAndGoesToTheIgnoreList)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("Xaver Brötchenn"));
    TKLSpellHighlighter highlighter(&document, &checker);
    highlighter.SetActive(true);
    const int position = positionOf(document, QStringLiteral("Brötchenn"));
    ASSERT_TRUE(highlighter.IsMarkedAt(position));
    const QList<TKLSpellMenuEntry> entries = KLSpellMenuEntries(checker, true, QStringLiteral("Brötchenn"));
    ASSERT_GE(entries.size(), 3);
    // Entry 2 is the ignore command. The caret is put three letters into the word, as the command
    // finds its word from the caret.
    EXPECT_TRUE(KLRunSpellMenuEntry(cursorAt(document, position + 3), checker, &highlighter, entries[2]));
    EXPECT_FALSE(highlighter.IsMarkedAt(position));
    EXPECT_EQ(checker.IgnoredWords(), QStringList{QStringLiteral("Brötchenn")});
    // Ignoring must not add the word to the user's own words, which are what goes into the
    // dictionary file.
    EXPECT_TRUE(checker.UserWords().isEmpty());
    EXPECT_FALSE(KLRunSpellMenuEntry(cursorAt(document, 5), checker, &highlighter, entries[0]))
        << "a separator does nothing";
}

TEST(SpellingSettings, TheSharedCheckerFollowsTheUsersSettingsAndStaysQuietWithoutThem)
{
    test::TestHome home;
    auto notifier = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scopedNotifier(notifier);
    // Drops any configuration still there, so the first check really runs without one.
    KLConfigurationFree();
    EXPECT_FALSE(KLSpellConfigFromSettings().UseSpellChecker) << "nobody logged in: no spelling";
    EXPECT_FALSE(KLSpellCheckerInitialize());

    KLConfigurationCreate();
    KLConfiguration()->UseSpellChecker = false;
    KLConfiguration()->SpellCheckerDictionary = QStringLiteral("de_DE");
    EXPECT_FALSE(KLSpellCheckerInitialize());

    KLConfiguration()->UseSpellChecker = true;
    KLConfiguration()->SpellCheckerDictionary = QStringLiteral("xx_XX");
    // An unknown dictionary name makes the start fail quietly. Even with spelling asked for by the
    // true below, the shared checker then offers no entries.
    EXPECT_FALSE(KLSpellCheckerInitialize());
    EXPECT_FALSE(KLSpellCheckerIsInitialized());
    EXPECT_TRUE(KLSpellMenuEntries(KLSharedHunSpell(), true, QStringLiteral("Rechnnung")).isEmpty())
        << "no dictionary: no spelling items";

    KLConfiguration()->SpellCheckerDictionary = QStringLiteral("de_DE");
    // The failed attempt before doesn't stick: with a proper name the same shared checker starts
    // after all.
    EXPECT_TRUE(KLSpellCheckerInitialize());
    EXPECT_TRUE(KLSpellCheckerIsInitialized());
    EXPECT_FALSE(KLSharedHunSpell().IsMisspelled(QStringLiteral("Grüße")));
    EXPECT_TRUE(KLSharedHunSpell().IsMisspelled(QStringLiteral("Rechnnung")));
    KLConfigurationFree();
    // Checked at the very end, so it covers the refused starts as well as the successful one.
    EXPECT_TRUE(notifier->messages.isEmpty()) << "no error box";
}
