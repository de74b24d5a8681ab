// The phrase memo on a test database, typed into with key events: a shortcut
// and the space bar or F4 at the end, in the middle and at the end of a line
// (one blank after the phrase with the space bar, none with F4, a shortcut
// with punctuation left alone), the same in the memo input dialog, which
// phrases a memo of each group sees, the user's auto-correct switch and the
// right "Textbausteine anzeigen", and the shortcuts read once per memo.

#include "dbexec.h"
#include "kl_emailtextedit.h"
#include "kl_inputdialogs.h"
#include "kl_inputevents.h"
#include "kl_modalinput.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kl_widgettest.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "qvKLMemo.h"
#include "qvKLRichViewEdit.h"
#include "qvmeminifile.h"
#include "rights.h"

#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The owner in every test unless one signs in somebody else. The second key used further down ends
// in E2 instead of E1 and stands for a stranger to this user's own phrases.
const QString kMemoUser = QStringLiteral("{76000000-0000-4000-8000-0000000000E1}");
// The right that setUser grants or takes away. Without it neither the space bar nor F4 expands
// anything, and the memo's menu loses its phrase entries.
constexpr char16_t kShowPhrases[] = u"{4BABA7B8-0B1A-4054-A7B3-8006C0AE6D9A}";

QString memoPhraseKey(int n)
{
    // The number is padded with zeros to twelve digits, the length of the last block of a GUID: 5
    // ends in 000000000005. The build uses 1 to 5, so a test that adds a phrase takes another
    // number, such as 9.
    return QStringLiteral("{7E000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// Types the text as key presses (a blank as the space bar).
void typeInto(QWidget *target, const QString &text)
{
    // Letters get the key code of their capital, as Qt's key constants do, while the event's text
    // keeps the typed case: "m" goes out as Key_M with the text "m". The lower case has to arrive,
    // since the tests compare what was typed with the phrase that replaces it.
    for (const QChar ch : text) {
        const int key = ch == u' ' ? int(Qt::Key_Space) : int(ch.toUpper().unicode());
        keyClick(target, key, Qt::NoModifier, QString(ch));
    }
}

// Presses the key on its own; true when the memo took it.
bool press(QWidget *target, int key, const QString &text = QString())
{
    // A key event is born accepted, so without the reset an event that no handler touched would
    // count as taken. Qt offers an unaccepted key to the parent widgets too; the memos whose
    // result is checked have no parent, so the answer is theirs alone.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    event.setAccepted(false);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

// NeverSet is not the same as Off: no entry exists at all, and the memo has to fall back on its
// own default. The switch test shows that this default behaves like Off for the space bar.
enum class AutoCorrect { On, Off, NeverSet };

class TextphraseMemoDb : public PinnedFixtureDbTest {
protected:
    // The expected "14.03.2024" and "10:00" of the menu test come from this moment; changing it
    // means changing those strings too.
    TextphraseMemoDb() : PinnedFixtureDbTest(QStringLiteral("TextphraseMemoDb"), localAt(2024, 3, 14, 10, 0)) {}

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        // One phrase per group the tests tell apart, plus one with an empty text. The shortcuts
        // are stored in mixed case on purpose: "MFG" is found by typing "mfg", and "rech" appears
        // as [RECH] in the menu.
        const struct {
            int n;
            const char *shortcut;
            QString text;
            KLTextphraseGroupID group;
        } rows[] = {
            {1, "MFG", QStringLiteral("Mit freundlichen Grüßen"), kltpGeneral},
            {2, "rech", QStringLiteral("Rechnung anbei"), kltpInvoice},
            {3, "NOTI", QStringLiteral("Notiz folgt"), kltpNotes},
            {4, "AUFG", QStringLiteral("Aufgabe erledigt"), kltpTodo},
            {5, "LEER", QString(), kltpGeneral},
        };
        // All rows are active and global, so only the group decides whether a memo sees a phrase,
        // never the signed-in user. Phrases that belong to one user are made by the tests that
        // need them.
        for (const auto &r : rows)
            exec(QStringLiteral("insert into textphrases (textphrase_nr, shortcut, textphrase, groupid, active, "
                                "isglobal) values (?, ?, ?, ?, 1, 1)"),
                 {memoPhraseKey(r.n), QString::fromLatin1(r.shortcut), r.text, int(r.group)});
        // Turns a check that failed during the inserts into a failed build, so that no test runs
        // on half a set of phrases.
        return !HasFailure();
    }

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or a fatal failure in the base only leaves the base's SetUp, so it has to be
        // asked for here before anything is built on the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The user parameters have to point at the store before setUser writes the switch and
        // before a memo reads it.
        params = std::make_unique<ScopedKLUserParams>(&store);
        signInAs(kMemoUser, 2);
        // The starting point of each test: the right granted and the switch on. A test that needs
        // anything else calls setUser again before it makes its memo.
        setUser(true, AutoCorrect::On);
    }

    void TearDown() override
    {
        // The hooks are global to the process and outlive a test. Left set, they would give a
        // later test's input dialog a phrase memo it did not ask for.
        KLInputMemoFactoryHook().set({});
        KLInputMemoAddTextphraseHook().set({});
        KLClearUserRights();
        KLClearCurrentUser();
        // The scoped parameters refer to the store, so they go while the store still exists, and
        // before the base takes its fixture down.
        params.reset();
        PinnedFixtureDbTest::TearDown();
    }

    // Safe to call repeatedly within a test: rights and switch are both put into the wanted state
    // from whatever the previous call left.
    void setUser(bool mayShow, AutoCorrect autoCorrect)
    {
        if (mayShow)
            KLGrantRightsForTest({kShowPhrases});
        else
            KLClearUserRights();
        // Clearing first is what makes NeverSet work. Otherwise the value of an earlier case, say
        // Off, would still be there and be read as if the user had chosen it.
        store.ClearSectionUserParam(QStringLiteral("Textphrases"));
        if (autoCorrect != AutoCorrect::NeverSet)
            store.WriteUserParam(QStringLiteral("Textphrases"), QStringLiteral("AutoCorrect"),
                                 TVariant(autoCorrect == AutoCorrect::On));
    }

    // A memo of the group as its form makes it, with the text and the caret.
    static std::unique_ptr<TqvKLMemo> memoOf(KLTextphraseGroupID group, const QString &text = QString(), int caret = -1)
    {
        auto memo = std::make_unique<TqvKLMemo>();
        // The group is set before Loaded, as a form does with its properties, so the memo already
        // knows its group when loading ends.
        memo->SetTextphrasesGroupID(group);
        memo->Loaded();
        memo->setPlainText(text);
        // Setting the plain text leaves the caret at the start, so it is placed explicitly.
        // textCursor() hands out a copy, and moving that has no effect on the memo until
        // setTextCursor puts it back.
        QTextCursor c = memo->textCursor();
        c.setPosition(caret < 0 ? int(text.size()) : caret);
        memo->setTextCursor(c);
        return memo;
    }

    // Declared before the parameters that refer to it, so that it is also destroyed after them
    // when TearDown did not get to reset them.
    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> params;
};

TEST_F(TextphraseMemoDb, AShortcutAtTheCaretIsReplacedByItsPhrase)
{
    // A caret of -1 means the end of the text. When the shortcut is already in the text, typed
    // stays empty and only the key is pressed, which tests a shortcut the user comes back to
    // later.
    struct Case {
        const char *what;
        QString text;
        int caret;       // -1: at the end
        QString typed;   // typed before the key
        int key;
        QString shown;
        int caretAfter;
    };
    // The phrase has 23 characters, from which the expected carets follow: 23 after F4, 24 with
    // the blank of the space bar. In the middle of the line it is 5 for "Gruß " plus 23 plus 1, so
    // 29, behind the blank that was already there and is not doubled.
    const QString mfg = QStringLiteral("Mit freundlichen Grüßen");
    const QList<Case> cases = {
        {"lower case at the end, space", QString(), -1, QStringLiteral("mfg"), Qt::Key_Space, mfg + u' ', 24},
        {"F4 adds no blank", QString(), -1, QStringLiteral("mfg"), Qt::Key_F4, mfg, 23},
        {"a shortcut with a full stop stays", QString(), -1, QStringLiteral("mfg."), Qt::Key_Space,
         QStringLiteral("mfg. "), 5},
        {"the blank after it at the end goes with it", QStringLiteral("MfG "), -1, QString(), Qt::Key_Space, mfg + u' ',
         24},
        {"in the middle of a line", QStringLiteral("Gruß mfg und mehr"), 8, QString(), Qt::Key_Space,
         QStringLiteral("Gruß ") + mfg + QStringLiteral(" und mehr"), 29},
        {"at a line end before more lines", QStringLiteral("mfg\nweiter\nende"), 3, QString(), Qt::Key_Space,
         mfg + QStringLiteral(" \nweiter\nende"), 24},
        {"F4 at a line end keeps the break", QStringLiteral("Hallo mfg\nweiter"), 9, QString(), Qt::Key_F4,
         QStringLiteral("Hallo ") + mfg + QStringLiteral("\nweiter"), 29},
        {"no such shortcut: the blank is typed", QString(), -1, QStringLiteral("xyz"), Qt::Key_Space,
         QStringLiteral("xyz "), 4},
        {"a shortcut with an empty phrase swallows the key", QString(), -1, QStringLiteral("leer"), Qt::Key_Space,
         QStringLiteral("leer"), 4},
    };
    // Each case gets a fresh memo, so neither its text nor the shortcuts it has read carry over to
    // the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto memo = memoOf(kltpGeneral, c.text, c.caret);
        typeInto(memo.get(), c.typed);
        // F4 carries no text, the space bar carries its blank. Without that text the edit would
        // have nothing to insert in the cases where no phrase is found.
        const bool taken = press(memo.get(), c.key, c.key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        // True for all cases, also where nothing is expanded: with "xyz" the edit itself takes the
        // blank, with "leer" the memo takes the key and inserts nothing.
        EXPECT_TRUE(taken);
        EXPECT_EQ(memo->toPlainText(), c.shown);
        EXPECT_EQ(memo->textCursor().position(), c.caretAfter);
        // A phrase left selected would be overwritten by the next character the user types.
        EXPECT_FALSE(memo->textCursor().hasSelection());
    }
}

TEST_F(TextphraseMemoDb, F4WithoutAShortcutGoesOnToTheEdit)
{
    auto memo = memoOf(kltpGeneral, QStringLiteral("nichts"));
    // The memo has no phrase for "nichts" and a plain edit has no use for F4, so the event comes
    // back unaccepted and a surrounding form could still act on it.
    EXPECT_FALSE(press(memo.get(), Qt::Key_F4));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("nichts"));
}

TEST_F(TextphraseMemoDb, TheMemoInputDialogExpandsThePhrasesOfItsGroup)
{
    // Installed before the dialog is made, because the dialog picks its kind of memo at that
    // moment. TearDown removes it again.
    KLInstallTextphraseMemo();
    QString text = QStringLiteral("Anruf: ");
    bool wasPhraseMemo = false;
    // Registered ahead of the call that opens the dialog: that call returns only when the dialog
    // is closed, so the code acting on it has to be waiting already.
    whenModal([&](QWidget *dialog) {
        auto *memo = dialog->findChild<QPlainTextEdit *>(QStringLiteral("Memo"));
        ASSERT_NE(memo, nullptr);
        // The memo is looked up by its base class, so a dialog with an ordinary edit is still
        // driven to its end and the wrong kind is reported by the check after it.
        wasPhraseMemo = qobject_cast<TqvKLMemo *>(memo) != nullptr;
        QTextCursor c = memo->textCursor();
        c.movePosition(QTextCursor::End);
        memo->setTextCursor(c);
        // One line tests three things: the blank after "noti" expands the notes phrase, the blank
        // after "aufg" is merely typed, and "mfg" waits for the F4 that follows.
        typeInto(memo, QStringLiteral("noti aufg mfg"));
        // F4 and not the space bar, so that the result ends with the phrase and has no blank
        // behind it.
        press(memo, Qt::Key_F4);
        click(dialog, "btnOk");
    });
    ASSERT_TRUE(desktop::InputMemoDialog(nullptr, QStringLiteral("Notiz"), QString(), text, QString(), kltpNotes));
    EXPECT_TRUE(wasPhraseMemo);
    // the notes' own phrase and the general one; a task phrase is not seen
    EXPECT_EQ(text, QStringLiteral("Anruf: Notiz folgt aufg Mit freundlichen Grüßen"));
}

TEST_F(TextphraseMemoDb, TheEmailTextEditorExpandsThePhrasesOfTheEmails)
{
    KLInstallTextphraseMemo();
    // Carriage return and line feed, while the edit works with single line feeds inside. The
    // expected result has both again, so the editor has to convert on the way out.
    QString text = QStringLiteral("Hallo,\r\n");
    whenModal([&](QWidget *dialog) {
        auto *memo = dialog->findChild<TqvKLMemo *>(QStringLiteral("memText"));
        ASSERT_NE(memo, nullptr);
        // The caller passes only the text, so the group has to come from the e-mail editor itself.
        EXPECT_EQ(memo->TextphrasesGroupID(), kltpEmail);
        memo->moveCursor(QTextCursor::End);
        // The last blank triggers the expansion of "mfg" and stays behind the phrase, which is why
        // the expected text ends with a blank.
        typeInto(memo, QStringLiteral("noti mfg "));
        click(dialog, "btnOk");
    });
    ASSERT_TRUE(ShowEmailtextEdit(nullptr, text));
    // line breaks as they came; a notes phrase is not one of the e-mails
    EXPECT_EQ(text, QStringLiteral("Hallo,\r\nnoti Mit freundlichen Grüßen "));
}

TEST_F(TextphraseMemoDb, WhatAMemoExpandsFollowsItsGroupTheSwitchAndTheRight)
{
    struct Case {
        const char *what;
        KLTextphraseGroupID group;
        bool mayShow;
        AutoCorrect autoCorrect;
        const char *typed;
        int key;
        bool expanded;
    };
    // The rules the table pins: a general memo sees every group tried, any other sees its own and
    // the general one. The switch governs the space bar alone, so F4 works with it off, whereas
    // the missing right stops both keys.
    const QList<Case> cases = {
        {"general sees an invoice phrase", kltpGeneral, true, AutoCorrect::On, "rech", Qt::Key_Space, true},
        {"general sees a notes phrase", kltpGeneral, true, AutoCorrect::On, "noti", Qt::Key_Space, true},
        {"invoice sees its own", kltpInvoice, true, AutoCorrect::On, "rech", Qt::Key_Space, true},
        {"invoice sees the general group", kltpInvoice, true, AutoCorrect::On, "mfg", Qt::Key_Space, true},
        {"invoice does not see the notes", kltpInvoice, true, AutoCorrect::On, "noti", Qt::Key_Space, false},
        {"invoice does not see the tasks, F4", kltpInvoice, true, AutoCorrect::On, "aufg", Qt::Key_F4, false},
        {"auto-correct off: no space", kltpGeneral, true, AutoCorrect::Off, "mfg", Qt::Key_Space, false},
        {"auto-correct off: F4 still", kltpGeneral, true, AutoCorrect::Off, "mfg", Qt::Key_F4, true},
        {"never switched on: no space", kltpGeneral, true, AutoCorrect::NeverSet, "mfg", Qt::Key_Space, false},
        {"never switched on: F4", kltpGeneral, true, AutoCorrect::NeverSet, "mfg", Qt::Key_F4, true},
        {"without the right: no space", kltpGeneral, false, AutoCorrect::On, "mfg", Qt::Key_Space, false},
        {"without the right: no F4", kltpGeneral, false, AutoCorrect::On, "mfg", Qt::Key_F4, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the memo is made, so that the memo starts with the right and the switch of
        // its own case and not of the previous one.
        setUser(c.mayShow, c.autoCorrect);
        auto memo = memoOf(c.group);
        typeInto(memo.get(), QString::fromLatin1(c.typed));
        press(memo.get(), c.key, c.key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        const QString typed = QString::fromLatin1(c.typed);
        // Expanded means the text no longer starts with what was typed. This relies on the
        // comparison being case sensitive: "rech" becomes "Rechnung anbei", which would still
        // start with it if case were ignored. New cases therefore have to be typed in lower case.
        EXPECT_EQ(!memo->toPlainText().startsWith(typed), c.expanded) << memo->toPlainText().toStdString();
        // Follows the right alone. With the switch off the phrases are still active, since F4 and
        // the menu keep offering them.
        EXPECT_EQ(memo->TextphrasesActive(), c.mayShow);

        // the menu: the phrases of the group, or none of its own without the right
        std::unique_ptr<QMenu> menu(memo->CreateContextMenu());
        ASSERT_NE(menu, nullptr);
        QStringList captions;
        for (QAction *a : menu->actions())
            captions << a->text();
        // The entry for the switch is tied to the right as well, not to the switch's value;
        // otherwise a user who turned it off could not turn it on again from the menu.
        EXPECT_EQ(captions.contains(QStringLiteral("Textbaustein einfügen")), c.mayShow);
        EXPECT_EQ(captions.contains(QStringLiteral("Automatisches Einfügen aktiv")), c.mayShow);
    }
}

TEST_F(TextphraseMemoDb, TheMenuListsThePhrasesOfTheGroupAndTogglesTheStoredSwitch)
{
    auto memo = memoOf(kltpInvoice);
    std::unique_ptr<QMenu> menu(memo->CreateContextMenu());
    // The phrases have to be the first entry, since the test goes by position and not by caption.
    QMenu *phrases = menu->actions().first()->menu();
    ASSERT_NE(phrases, nullptr);
    QStringList captions;
    for (QAction *a : phrases->actions())
        if (!a->isSeparator())
            captions << a->text();
    // by text; the phrase without text is not offered
    EXPECT_EQ(captions, (QStringList{QStringLiteral("&Suchen"), QStringLiteral("1. Mit freundlichen Grüßen [MFG]"),
                                     QStringLiteral("2. Rechnung anbei [RECH]")}));
    // popup() returns at once, unlike exec(), so the menus stay on the screen for the pictures and
    // the test goes on.
    menu->popup(QPoint(10, 10));
    phrases->popup(QPoint(220, 10));
    saveScreenshot(*menu, QStringLiteral("phrase_memo_menu"));
    saveScreenshot(*phrases, QStringLiteral("phrase_memo_menu_phrases"));
    // The last entry is "2. Rechnung anbei [RECH]"; only the phrase goes into the memo, without
    // the number and the shortcut of the caption.
    phrases->actions().last()->trigger();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Rechnung anbei"));

    QAction *autoCorrect = nullptr;
    for (QAction *a : menu->actions())
        if (a->text() == QStringLiteral("Automatisches Einfügen aktiv"))
            autoCorrect = a;
    ASSERT_NE(autoCorrect, nullptr);
    // Checked from the start because SetUp stored the switch as on.
    EXPECT_TRUE(autoCorrect->isChecked());
    autoCorrect->trigger();
    EXPECT_FALSE(memo->TextphrasesAutoCorrect);
    // Read with true as the default, so that a missing entry would fail the check: only a false
    // that was really written gets through.
    EXPECT_FALSE(store.ReadUserParam(QStringLiteral("Textphrases"), QStringLiteral("AutoCorrect"), TVariant(true)).toBool());
}

// "&Suchen" opens the phrase picker for the memo's group with new phrases
// allowed and puts the chosen text in.
TEST_F(TextphraseMemoDb, SearchingOpensThePickerOfTheGroupWithNewPhrasesAllowed)
{
    auto memo = memoOf(kltpInvoice);
    // The starting values differ from the expected ones, so a picker that is never called, or
    // called without its arguments, cannot pass by chance.
    struct Asked {
        KLTextphraseGroupID group = kltpGeneral;
        bool allowNew = false;
        int times = 0;
    } asked;
    // The hook belongs to the whole process and TearDown does not touch it, so the test keeps the
    // old one and puts it back once the entry has been triggered.
    const TKLTextphrasePickerHook saved = KLTextphrasePickerHook().get();
    KLTextphrasePickerHook().set([&asked](QWidget *, KLTextphraseGroupID group, QString &text, bool allowNew,
                                          const QString &) {
        asked = {group, allowNew, asked.times + 1};
        // The text is handed over by reference; together with the returned true it counts as the
        // user's choice and is inserted.
        text = QStringLiteral("Zahlbar ohne Abzug");
        return true;
    });
    std::unique_ptr<QMenu> menu(memo->CreateContextMenu());
    QMenu *phrases = menu->actions().first()->menu();
    ASSERT_NE(phrases, nullptr);
    QAction *search = phrases->actions().first();
    ASSERT_EQ(search->text(), QStringLiteral("&Suchen"));
    search->trigger();
    KLTextphrasePickerHook().set(saved);
    EXPECT_EQ(asked.times, 1);
    EXPECT_EQ(asked.group, kltpInvoice);
    EXPECT_TRUE(asked.allowNew);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Zahlbar ohne Abzug"));
}

// Without the focus the memo shows no selection, unless its owner asks it to.
TEST_F(TextphraseMemoDb, TheSelectionIsHiddenWhileTheMemoHasNotTheFocus)
{
    TqvKLMemo memo;
    EXPECT_TRUE(memo.HideSelection());
    // A copy taken before the switch is changed, so the following checks look at the colours of
    // the hiding state.
    const QPalette hidden = memo.palette();
    // Background equals highlight and text equals highlighted text: a selection still exists
    // without the focus, it merely cannot be told from its surroundings.
    EXPECT_EQ(hidden.color(QPalette::Inactive, QPalette::Highlight), hidden.color(QPalette::Inactive, QPalette::Base));
    EXPECT_EQ(hidden.color(QPalette::Inactive, QPalette::HighlightedText),
              hidden.color(QPalette::Inactive, QPalette::Text));
    // the focused memo shows it as every edit does
    EXPECT_EQ(hidden.color(QPalette::Active, QPalette::Highlight), QPlainTextEdit().palette().color(QPalette::Active, QPalette::Highlight));
    memo.SetHideSelection(false);
    // Compared with an ordinary edit instead of a fixed colour, since the colour depends on the
    // style the test runs under.
    EXPECT_EQ(memo.palette().color(QPalette::Inactive, QPalette::Highlight),
              QPlainTextEdit().palette().color(QPalette::Inactive, QPalette::Highlight));
}

TEST_F(TextphraseMemoDb, TheMenuInsertsTheUserTodayAndTheTimeAndAReadOnlyMemoChangesNothing)
{
    TKLCurrentUser user;
    user.userNr = kMemoUser;
    user.displayName = QStringLiteral("Anna Müller");
    KLSetCurrentUser(user);
    struct Case {
        const char *entry;
        QString inserted;
    };
    const Case cases[] = {
        {"Benutzername", QStringLiteral("Anna Müller")},
        {"Datum", QStringLiteral("14.03.2024")},
        {"Uhrzeit", QStringLiteral("10:00")},   // the long time of the German settings
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        // Two blanks with the caret between them, at position 3: the inserted value then stands
        // with one blank on either side, and a wrong position would show in the text.
        auto memo = memoOf(kltpGeneral, QStringLiteral("Am  erledigt"), 3);
        std::unique_ptr<QMenu> menu(memo->CreateContextMenu());
        QAction *entry = nullptr;
        for (QAction *a : menu->actions())
            if (a->text() == QString::fromLatin1(c.entry))
                entry = a;
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Am ") + c.inserted + QStringLiteral(" erledigt"));
    }

    // read-only: neither key expands, and the entries that write are disabled
    auto memo = memoOf(kltpGeneral, QStringLiteral("mfg"));
    // The text is a valid shortcut with the caret behind it, so both keys would expand it if the
    // memo did not respect the read-only state.
    memo->setReadOnly(true);
    press(memo.get(), Qt::Key_F4);
    press(memo.get(), Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("mfg"));
    std::unique_ptr<QMenu> menu(memo->CreateContextMenu());
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        // Everything except copying and selecting all is expected to be disabled. A new menu entry
        // that only reads has to be named here, or the test takes it for one that writes.
        const bool writes = a->text() != QStringLiteral("Kopieren") && a->text() != QStringLiteral("Alles auswählen");
        EXPECT_EQ(a->isEnabled(), !writes) << a->text().toStdString();
        // A phrase counts as out of reach when either it or the entry leading to its submenu is
        // disabled. The placeholder for an empty list inserts nothing and is left out.
        if (QMenu *sub = a->menu())
            for (QAction *phrase : sub->actions())
                if (!phrase->isSeparator() && phrase->text() != QStringLiteral("Keine vorhanden"))
                    EXPECT_TRUE(phrase->isEnabled() == false || a->isEnabled() == false) << phrase->text().toStdString();
    }
}

TEST_F(TextphraseMemoDb, TheMemoStoresItsTextAsAnOwnPhraseOfItsGroup)
{
    // The line break at the end is dropped on storing, as the text read back shows. A returned key
    // means stored, an empty one means nothing was stored.
    auto memo = memoOf(kltpInvoice, QStringLiteral("Zahlbar in 14 Tagen\n"));
    const QString key = memo->AddTextphrase();
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(KLReadTextphrase(key), QStringLiteral("Zahlbar in 14 Tagen"));
    // Reads the menu entries anew at each call, for whoever is signed in at that moment, so the
    // same question can be put for different groups and users.
    const auto shows = [&key](KLTextphraseGroupID group) {
        for (const TKLTextphraseEntry &e : KLTextphraseMenuEntries(group))
            if (e.key == key)
                return true;
        return false;
    };
    EXPECT_TRUE(shows(kltpInvoice));
    EXPECT_FALSE(shows(kltpNotes));   // of the memo's group
    signInAs(QStringLiteral("{76000000-0000-4000-8000-0000000000E2}"), 2);
    EXPECT_FALSE(shows(kltpInvoice));   // own, not global
    // Back to the owner, so that the repeated text is tried by the user who already has that
    // phrase.
    signInAs(kMemoUser, 2);
    // the same text again, or blanks: nothing stored
    EXPECT_TRUE(memo->AddTextphrase(QStringLiteral("Zahlbar in 14 Tagen")).isEmpty());
    EXPECT_TRUE(memo->AddTextphrase(QStringLiteral("  ")).isEmpty());
}

TEST_F(TextphraseMemoDb, TheLinesAreSortedAndGoToAFileAndBack)
{
    // The umlaut separates two ways of sorting: by character code "Ärger" would come after
    // "zweite", in dictionary order it comes first.
    auto memo = memoOf(kltpGeneral, QStringLiteral("zweite\nÄrger\nerste"));
    memo->Sort();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Ärger\nerste\nzweite"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("memo.txt"));
    ASSERT_TRUE(memo->SaveToFile(file));
    auto other = memoOf(kltpGeneral);
    ASSERT_TRUE(other->LoadFromFile(file));
    EXPECT_EQ(other->toPlainText(), memo->toPlainText());
    EXPECT_FALSE(other->LoadFromFile(dir.filePath(QStringLiteral("fehlt.txt"))));
    EXPECT_EQ(other->toPlainText(), memo->toPlainText());   // a missing file changes nothing
}

TEST_F(TextphraseMemoDb, TheShortcutsAreReadOncePerMemo)
{
    auto memo = memoOf(kltpGeneral);
    // The blank makes the memo look for a shortcut for the first time, which loads its cache; the
    // assertion makes sure the row count is taken from a loaded one.
    typeInto(memo.get(), QStringLiteral("mfg "));
    ASSERT_TRUE(memo->ShortcutCache().IsLoaded());
    const int rows = memo->ShortcutCache().RowCount();
    exec(QStringLiteral("insert into textphrases (textphrase_nr, shortcut, textphrase, groupid, active, isglobal) "
                        "values (?, ?, ?, 0, 1, 1)"),
         {memoPhraseKey(9), QStringLiteral("NEU"), QStringLiteral("Neuer Baustein")});
    // The new phrase is in the table but not in this memo's cache, so its shortcut is treated as
    // an ordinary word and the blank is simply typed.
    typeInto(memo.get(), QStringLiteral("neu "));
    EXPECT_EQ(memo->ShortcutCache().RowCount(), rows);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Mit freundlichen Grüßen neu "));
    // a memo made later sees it
    auto later = memoOf(kltpGeneral);
    // The cache belongs to the memo and not to the program: this one reads the table on its own
    // first lookup and finds the phrase added in between.
    typeInto(later.get(), QStringLiteral("neu "));
    EXPECT_EQ(later->toPlainText(), QStringLiteral("Neuer Baustein "));
}

} // namespace
} // namespace kl::test
