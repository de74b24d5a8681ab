// Phrase captions of the menu and the "|" caret mark, without a database.
#include "kl_richtextphrases.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>

using namespace kl;

TEST(RichTextPhrases, MenuCaptionsShowFortyCharactersWithoutLineBreaksAndTheShortcutInCapitals)
{
    struct Case {
        int n;
        const char *text;
        const char *shortcut;
        const char *caption;
    };
    // Exactly forty characters pass whole, while a forty-first brings the cut and "...". The CR LF
    // vanishes without a space in its place, which gives "Zeile 1Zeile 2". The shortcut loses its
    // outer blanks, and an empty one leaves out the brackets too.
    const Case cases[] = {
        {1, "Gern geschehen", "gl", "1. Gern geschehen [GL]"},
        {2, "Ohne Kürzel", "", "2. Ohne Kürzel"},
        {3, "Zeile 1\r\nZeile 2", " mfg ", "3. Zeile 1Zeile 2 [MFG]"},
        {12, "1234567890123456789012345678901234567890", "x", "12. 1234567890123456789012345678901234567890 [X]"},
        {4, "12345678901234567890123456789012345678901", "", "4. 1234567890123456789012345678901234567890..."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLTextphraseMenuCaption(c.n, {QString(), QString::fromUtf8(c.shortcut), QString::fromUtf8(c.text)}),
                  QString::fromUtf8(c.caption));
}

TEST(RichTextPhrases, TheLastBarOfAPhraseMarksTheCaret)
{
    struct Case {
        const char *phrase;
        const char *text;
        int caret;
    };
    // Position 3 for "a|b|c" comes from the earlier bar staying as text: "a|b" stands before the
    // caret. Without a bar the caret ends up behind the inserted text, at 4 for "ohne".
    const Case cases[] = {
        {"Hallo |, bis bald", "Hallo , bis bald", 6},
        {"a|b|c", "a|bc", 3},
        {"ohne", "ohne", 4},
        {"|", "", 0},
    };
    for (const Case &c : cases) {
        QTextDocument doc;
        QTextCursor cursor(&doc);
        KLInsertTextphraseText(cursor, QString::fromUtf8(c.phrase));
        EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(c.text)) << c.phrase;
        EXPECT_EQ(cursor.position(), c.caret) << c.phrase;
    }
}

TEST(RichTextPhrases, FiltersBindTheUserAndLimitTheGroupUnlessGeneral)
{
    // Nobody logged in in this program: no user condition.
    const TKLTextphraseFilter general = KLTextphraseFilter(kltpGeneral);
    EXPECT_EQ(general.sql, QString());
    const TKLTextphraseFilter todo = KLTextphraseFilter(kltpTodo);
    // The fragment begins with " and", so it has to follow a condition already in the statement.
    // Phrases of group 0 or without a group pass beside those of the bound group.
    EXPECT_EQ(todo.sql, QStringLiteral(" and (groupid = :tpgroup or groupid = 0 or groupid is null)"));
    ASSERT_EQ(todo.values.size(), 1);
    EXPECT_EQ(todo.values.at(0).second.toInt(), int(kltpTodo));
}
