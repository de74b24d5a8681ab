// Text phrases of the rich-text field on every test server: shortcut expansion
// while typing, the phrase menu, and phrases switched off without a right.
#include "qvKLRichViewEdit.h"

#include "../../model/klentities_testkit.h"
#include "kl_richtextphrases.h"
#include "kl_inputevents.h"
#include "kl_qstringprint.h"
#include "kl_testsupport.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QTextBlock>

using namespace kl;
using namespace kl::test;

namespace {

// Creator of the phrases XX and GL. The expectations hold only while the current user is somebody
// else.
const QString kUserV = testKey(901);
// SetUp loads this right with the value 1 and then requires KLMayUseTextphrases() to be true. The
// test that loads an empty set of rights instead gets neither menu nor expansion.
const QString kRightShow = QStringLiteral("{4BABA7B8-0B1A-4054-A7B3-8006C0AE6D9A}");

class RichViewEditPhrasesDbTest : public EntityDbTest {
protected:
    RichViewEditPhrasesDbTest()
    {
        // Named in the constructor, so the list is there before EntityDbTest::SetUp() runs.
        needLevelTables({QStringLiteral("textphrases")});
    }
    void SetUp() override
    {
        EntityDbTest::SetUp();
        // A skip or a fatal failure inside the base SetUp only leaves that function, so it has to
        // be asked for here before any table is written to.
        if (IsSkipped() || HasFatalFailure())
            return;
        // As at program start: the caches the rights live in.
        if (!KLFuncsInitialized())
            KLFuncsInitialize();
        scopedStore = std::make_unique<ScopedKLUserParams>(&store);
        // A kltpTodo field offers group 0 (MFG), no group (HB) and group 1, but not group 2 (ANG).
        // XX and GL share group and creator and differ in the global flag, so that flag alone
        // decides between them.
        addPhrase(testKey(1), QStringLiteral("MFG"), QStringLiteral("Mit freundlichen Grüßen"), 0, QString(), false);
        addPhrase(testKey(2), QStringLiteral("HB"), QStringLiteral("Hallo |, bis bald"), -1, QString(), false);
        addPhrase(testKey(3), QStringLiteral("ANG"), QStringLiteral("Anbei das Angebot"), 2, QString(), false);
        addPhrase(testKey(4), QStringLiteral("XX"), QStringLiteral("Nur für V"), 1, kUserV, false);
        addPhrase(testKey(5), QStringLiteral("GL"), QStringLiteral("Gern geschehen"), 1, kUserV, true);
        KLSetProjecttimeAvailable(true);
        KLLoadUserRights({{kRightShow, 1}});
        store.WriteUserParam(QStringLiteral("Textphrases"), QStringLiteral("AutoCorrect"), TVariant(true));
        ASSERT_TRUE(KLMayUseTextphrases());
        // The default passed is false, so true shows that the value written to the store was
        // really found.
        ASSERT_TRUE(KLReadUserParam(QStringLiteral("Textphrases"), QStringLiteral("AutoCorrect"), TVariant(false)).toBool());
    }
    // GoogleTest calls this even when SetUp skipped or failed, so each step has to cope with a
    // setup that stopped half way: scopedStore may still be null and the caches may never have
    // been initialized.
    void TearDown() override
    {
        scopedStore.reset();
        KLClearUserRights();
        KLSetProjecttimeAvailable(false);
        if (KLFuncsInitialized())
            KLFuncsFinalize();
        EntityDbTest::TearDown();
    }
    // group -1: NULL
    void addPhrase(const QString &key, const QString &shortcut, const QString &text, int group, const QString &creator,
                   bool global)
    {
        // Seven columns but six placeholders, as active is the literal 1. A QVariant made from a
        // bare QMetaType is null yet keeps its type, so group -1 and an empty creator are stored
        // as NULL, not as -1 or an empty string.
        exec(QStringLiteral("insert into textphrases (textphrase_nr, shortcut, textphrase, groupid, active, isglobal, "
                            "creator_nr) values (?, ?, ?, ?, 1, ?, ?)"),
             {key, shortcut, text, group < 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(group), global ? 1 : 0,
              creator.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(creator)});
    }
    std::unique_ptr<TqvKLRichViewEdit> field(KLTextphraseGroupID group)
    {
        auto edit = std::make_unique<TqvKLRichViewEdit>();
        // The group is set first, so it is already known when Loaded() runs.
        edit->SetTextphrasesGroupID(group);
        edit->Loaded();
        return edit;
    }
    // Types the keys into a new field of the group; its text and caret.
    static void typeText(TqvKLRichViewEdit &edit, const QString &keys)
    {
        // Only the blank gets its real key code. Every other character arrives as Key_unknown, so
        // the field has to take it from the event's text.
        for (QChar ch : keys)
            keyClick(&edit, ch == u' ' ? int(Qt::Key_Space) : int(Qt::Key_unknown), Qt::NoModifier, QString(ch));
    }
    // The key, if not 0, is sent last as the trigger: Space brings its blank into the text, F4
    // brings no character. The result is the whole text of the field, so a second call on the same
    // field also returns what stood there before.
    static QString typed(TqvKLRichViewEdit &edit, const QString &keys, int key = 0)
    {
        typeText(edit, keys);
        if (key)
            keyClick(&edit, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        return edit.toPlainText();
    }
    // Builds the context menu without showing it and returns the captions of the phrase submenu,
    // without separators.
    QStringList phraseMenu(TqvKLRichViewEdit &edit)
    {
        QMenu menu;
        edit.RebuildPopupMenu(&menu);
        for (QAction *a : menu.actions())
            if (a->menu() && a->text() == QStringLiteral("Textbaustein einfügen")) {
                QStringList items;
                for (QAction *item : a->menu()->actions())
                    if (!item->isSeparator())
                        items << item->text();
                return items;
            }
        // A marker instead of an empty list, so that a missing submenu cannot pass for one without
        // entries.
        return {QStringLiteral("<no phrase menu>")};
    }

    // Must stay declared before scopedStore, which holds its address: members are destroyed in
    // reverse order.
    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> scopedStore;
};

TEST_F(RichViewEditPhrasesDbTest, TypingAShortcutAndSpaceExpandsPhrasesOfTheGroupNoGroupAndOthersGlobal)
{
    struct Case {
        const char *keys;
        int key;
        const char *text;
    };
    // Case does not matter ("MfG"), and only the word right before the trigger is replaced ("Sehr
    // gut. mfg"). In "mfg," the comma stands between shortcut and Space, so nothing expands. After
    // F4 the text has no blank at its end.
    const Case cases[] = {
        {"mfg", Qt::Key_Space, "Mit freundlichen Grüßen "},
        {"MfG", Qt::Key_Space, "Mit freundlichen Grüßen "},
        {"mfg,", Qt::Key_Space, "mfg, "},
        {"ang", Qt::Key_Space, "ang "},   // another group
        {"xx", Qt::Key_Space, "xx "},     // another user's, not global
        {"gl", Qt::Key_Space, "Gern geschehen "},
        {"Sehr gut. mfg", Qt::Key_Space, "Sehr gut. Mit freundlichen Grüßen "},
        {"MFG", Qt::Key_F4, "Mit freundlichen Grüßen"},
        {"zz", Qt::Key_Space, "zz "},
    };
    for (const Case &c : cases) {
        // A new field for each case, as typed() returns the whole text.
        auto edit = field(kltpTodo);
        EXPECT_EQ(typed(*edit, QString::fromUtf8(c.keys), c.key), QString::fromUtf8(c.text)) << c.keys;
    }
}

TEST_F(RichViewEditPhrasesDbTest, APhraseWithABarLeavesTheCaretThere)
{
    auto edit = field(kltpTodo);
    EXPECT_EQ(typed(*edit, QStringLiteral("hb"), Qt::Key_Space), QStringLiteral("Hallo , bis bald "));
    // The bar is taken out and the caret stays in its place, behind the six characters of "Hallo
    // ". The blank of the triggering Space still went to the end of the phrase, not to the caret.
    EXPECT_EQ(edit->textCursor().position(), 6);
    typeText(*edit, QStringLiteral("Eva"));
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Hallo Eva, bis bald "));
}

TEST_F(RichViewEditPhrasesDbTest, AGeneralFieldExpandsThePhrasesOfEveryGroup)
{
    auto edit = field(kltpGeneral);
    EXPECT_EQ(typed(*edit, QStringLiteral("ang"), Qt::Key_Space), QStringLiteral("Anbei das Angebot "));
    // Quotes and "%" arrive as stored.
    addPhrase(testKey(6), QStringLiteral("QT"), QStringLiteral("O'Neil: \"100 %\" sicher"), 2, QString(), false);
    // The phrase was added after the first field was made. A new field keeps the result
    // independent of when a field reads its phrases.
    auto fresh = field(kltpGeneral);
    EXPECT_EQ(typed(*fresh, QStringLiteral("qt"), Qt::Key_F4), QStringLiteral("O'Neil: \"100 %\" sicher"));
}

TEST_F(RichViewEditPhrasesDbTest, TheMenuListsTheFieldsPhrasesInOrderOfText)
{
    auto edit = field(kltpTodo);
    // The rows were inserted in the opposite order, so the list must have been sorted. An entry is
    // number, text and shortcut, with the bar still visible. ANG (other group) and XX (other user)
    // are missing.
    EXPECT_EQ(phraseMenu(*edit),
              (QStringList{QStringLiteral("&Suchen"), QStringLiteral("1. Gern geschehen [GL]"),
                           QStringLiteral("2. Hallo |, bis bald [HB]"),
                           QStringLiteral("3. Mit freundlichen Grüßen [MFG]")}));
}

TEST_F(RichViewEditPhrasesDbTest, AMenuPhraseIsInsertedAsItStandsAndThePickerGoesThroughItsHook)
{
    auto edit = field(kltpTodo);
    // With klrvcNone the string decides: a phrase's key inserts that phrase, "picker" asks the
    // picker hook.
    edit->ExecuteCommand(klrvcNone, testKey(1));
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Mit freundlichen Grüßen"));

    // Starts with a group other than the field's, so the check below fails if the hook is not
    // called.
    KLTextphraseGroupID askedGroup = kltpGeneral;
    const auto saved = KLTextphrasePickerHook().set([&](QWidget *, KLTextphraseGroupID group, QString &text, bool, const QString &) {
        askedGroup = group;
        text = QStringLiteral("Gewählt | ok");
        return true;
    });
    edit->ExecuteCommand(klrvcNone, QStringLiteral("picker"));
    // Put back before the checks, as the lambda refers to a local variable of this test.
    KLTextphrasePickerHook().set(saved);
    EXPECT_EQ(askedGroup, kltpTodo);
    // The picked text goes in at the caret, behind the first phrase. Removing its bar leaves the
    // two blanks that stood around it.
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Mit freundlichen GrüßenGewählt  ok"));
    EXPECT_EQ(edit->textCursor().position(), QStringLiteral("Mit freundlichen GrüßenGewählt ").size());
}

TEST_F(RichViewEditPhrasesDbTest, WithoutAPhraseRightThereIsNoPhraseMenuAndNoExpansion)
{
    // Replaces the rights loaded in SetUp, before the field is made.
    KLLoadUserRights({});
    auto edit = field(kltpTodo);
    EXPECT_EQ(phraseMenu(*edit), QStringList{QStringLiteral("<no phrase menu>")});
    EXPECT_EQ(typed(*edit, QStringLiteral("mfg"), Qt::Key_Space), QStringLiteral("mfg "));
    // No keys, only F4 into the same field: the text stays as the previous line left it.
    EXPECT_EQ(typed(*edit, QString(), Qt::Key_F4), QStringLiteral("mfg "));
}

TEST_F(RichViewEditPhrasesDbTest, WithAutoInsertionOffOnlyF4Expands)
{
    // Overwrites the true from SetUp.
    store.WriteUserParam(QStringLiteral("Textphrases"), QStringLiteral("AutoCorrect"), TVariant(false));
    auto edit = field(kltpTodo);
    EXPECT_EQ(typed(*edit, QStringLiteral("mfg"), Qt::Key_Space), QStringLiteral("mfg "));
    edit->clear();
    EXPECT_EQ(typed(*edit, QStringLiteral("mfg"), Qt::Key_F4), QStringLiteral("Mit freundlichen Grüßen"));
    // F4 does not need the phrase menu.
    edit->clear();
    edit->TextphrasesActive = false;
    EXPECT_EQ(typed(*edit, QStringLiteral("gl"), Qt::Key_F4), QStringLiteral("Gern geschehen"));
}

TEST_F(RichViewEditPhrasesDbTest, AddTextphraseStoresTheFieldsTextWithQuotesAndPercentAsTyped)
{
    auto edit = field(kltpTodo);
    // The "č" lies outside Latin-1, so a narrow conversion on the way to the database would show.
    typeText(*edit, QStringLiteral("O'Neil: 100 % \"sicher\" č"));
    const QString key = edit->AddTextphrase();
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(text(QStringLiteral("select textphrase from textphrases where textphrase_nr = :k"),
                   {{QStringLiteral("k"), key}}),
              QStringLiteral("O'Neil: 100 % \"sicher\" č"));
    // count() serves to read the integer column here; the value is the group, not a number of
    // rows.
    EXPECT_EQ(count(QStringLiteral("select groupid from textphrases where textphrase_nr = :k"),
                    {{QStringLiteral("k"), key}}),
              int(kltpTodo));
}

} // namespace
