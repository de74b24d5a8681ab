// The task dialog's pages without a window: which pages a task or template
// shows for the modules and the notes right, the tab captions with their
// counts, the lists read at display, the page opened first, and the commands
// that wait for a saved task with their question.

#include "taskeditpages.h"

#include "kl_exceptions.h"
#include "kl_qstringprint.h"
#include "kl_testsupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace kl::test {
namespace {

// The starting point for the page tests: both modules and the notes right are on. The template,
// e-mail document and Outlook facts keep their defaults, which must be false, as the first case
// below expects neither a template's pages nor the e-mail page. A test then changes single facts,
// so a difference in the result can be traced to them.
TKLTodoPageFacts everyModule()
{
    TKLTodoPageFacts f;
    f.notesModule = true;
    f.rightNotesView = true;
    f.documentsModule = true;
    return f;
}

// The shown pages as their captions joined by "|".
QString shownPages(const TKLTodoPageStates &st)
{
    QStringList out;
    // Walks the pages by index, so the captions come in tab order and a hidden page leaves no gap.
    // These are the plain captions without counts.
    for (int page = 0; page < KLTodoEditPageCount; ++page)
        if (st.Visible[std::size_t(page)])
            out << KLTodoEditPageCaption(page);
    return out.join(u'|');
}

TEST(TodoEditPages, ShownForModulesRightTemplateAndEmailDocument)
{
    // arrange changes a fresh copy of the full facts, so no case carries over into the next.
    struct Case {
        const char *name;
        std::function<void(TKLTodoPageFacts &)> arrange;
        const char *expected;
    };
    // A template loses the notes, attachments and times pages together. For a task, each missing
    // module or right removes just its own page, and the times page depends on neither module.
    const Case cases[] = {
        {"a task with every module", [](TKLTodoPageFacts &) {},
         "Text|Notizen|Anhänge|Zeiten|Benutzerdefinierte Felder"},
        {"a template", [](TKLTodoPageFacts &f) { f.isTemplate = true; }, "Text|Benutzerdefinierte Felder"},
        {"no notes module", [](TKLTodoPageFacts &f) { f.notesModule = false; },
         "Text|Anhänge|Zeiten|Benutzerdefinierte Felder"},
        {"without \"Notizen anzeigen\"", [](TKLTodoPageFacts &f) { f.rightNotesView = false; },
         "Text|Anhänge|Zeiten|Benutzerdefinierte Felder"},
        {"no documents module", [](TKLTodoPageFacts &f) { f.documentsModule = false; },
         "Text|Notizen|Zeiten|Benutzerdefinierte Felder"},
        // this platform has no Outlook: an e-mail document alone shows no page
        {"an e-mail document, Outlook not reachable", [](TKLTodoPageFacts &f) { f.hasEmailDocument = true; },
         "Text|Notizen|Anhänge|Zeiten|Benutzerdefinierte Felder"},
        {"an e-mail document with Outlook",
         [](TKLTodoPageFacts &f) {
             // Both facts are needed for the e-mail page. The cases before and after this one set
             // just one of them and get the plain list of five pages.
             f.hasEmailDocument = true;
             f.outlookReachable = true;
         },
         "Text|Notizen|Anhänge|Zeiten|Benutzerdefinierte Felder|E-Mail"},
        {"Outlook without an e-mail document", [](TKLTodoPageFacts &f) { f.outlookReachable = true; },
         "Text|Notizen|Anhänge|Zeiten|Benutzerdefinierte Felder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKLTodoPageFacts f = everyModule();
        c.arrange(f);
        // The expected text is a plain char literal with an umlaut, so it has to be read as UTF-8
        // to match the captions.
        EXPECT_EQ(shownPages(KLTodoPageStates(f)), QString::fromUtf8(c.expected));
    }
}

TEST(TodoEditPages, TheEmailCheckOfThisPlatformAnswersNo)
{
    // Asks for the facts of the running program instead of building them, which ties the e-mail
    // cases above to what this platform really answers.
    EXPECT_FALSE(KLCurrentTodoPageFacts().outlookReachable);
}

TEST(TodoEditPages, ListCaptionsCarryTheirCountAndATrailingBlank)
{
    // A count of 3 gives "Notizen (3) ". A count of 0 drops the brackets but keeps the trailing
    // blank, so the expected texts must keep it too.
    EXPECT_EQ(KLTodoEditListPageCaption(TKLTodoEditPage::Notizen, 3), QStringLiteral("Notizen (3) "));
    EXPECT_EQ(KLTodoEditListPageCaption(TKLTodoEditPage::Notizen, 0), QStringLiteral("Notizen "));
    EXPECT_EQ(KLTodoEditListPageCaption(TKLTodoEditPage::Zeiten, 12), QStringLiteral("Zeiten (12) "));
    EXPECT_EQ(KLTodoEditListPageCaption(TKLTodoEditPage::Anhaenge, 1), QStringLiteral("Anhänge (1) "));
    // The text page holds no list: the count of 4 is ignored and no blank is added.
    EXPECT_EQ(KLTodoEditListPageCaption(TKLTodoEditPage::Text, 4), QStringLiteral("Text"));
    // Numbers on either side of the page range give an empty caption, so a caller may pass an
    // index it has not checked.
    EXPECT_EQ(KLTodoEditPageCaption(6), QString());
    EXPECT_EQ(KLTodoEditPageCaption(-1), QString());
}

TEST(TodoEditPages, ListsReadAtDisplayOnlyWhenShownAndHoldingRows)
{
    const TKLTodoPageStates all = KLTodoPageStates(everyModule());
    // The three numbers are the row counts of notes, documents and times, in that order. With 2, 0
    // and 45 only the documents are left unread.
    TKLTodoListsAtDisplay l = KLTodoListsReadAtDisplay(all, 2, 0, 45);
    EXPECT_TRUE(l.notes);
    EXPECT_FALSE(l.documents);
    EXPECT_TRUE(l.times);
    // The opposite pattern, 0, 1 and 0, so that a mixed-up order of the counts or a fixed answer
    // would fail.
    l = KLTodoListsReadAtDisplay(all, 0, 1, 0);
    EXPECT_FALSE(l.notes);
    EXPECT_TRUE(l.documents);
    EXPECT_FALSE(l.times);

    TKLTodoPageFacts tmpl = everyModule();
    tmpl.isTemplate = true;
    // The three counts are above zero, but a template hides the three pages. A list is read only
    // if its page is shown and it has rows.
    l = KLTodoListsReadAtDisplay(KLTodoPageStates(tmpl), 2, 1, 45);
    EXPECT_FALSE(l.notes || l.documents || l.times);
}

TEST(TodoEditPages, TheStoredPageOpensWhenShownElseTheFirst)
{
    TKLTodoPageFacts f = everyModule();
    // Hides the notes page, so its index names a page that exists but cannot be opened.
    f.notesModule = false;
    const TKLTodoPageStates st = KLTodoPageStates(f);
    // The index counts hidden pages too: times stays 3 although notes is not shown. The plain
    // number pins the order of the enum, because a stored page would open a different tab if the
    // order changed.
    EXPECT_EQ(KLTodoEditUsablePage(st, int(TKLTodoEditPage::Zeiten)), 3);
    EXPECT_EQ(KLTodoEditUsablePage(st, int(TKLTodoEditPage::Notizen)), 0);
    EXPECT_EQ(KLTodoEditUsablePage(st, int(TKLTodoEditPage::EMail)), 0);
    // A stored number outside the pages, too large or negative, falls back to the first page like
    // a hidden one.
    EXPECT_EQ(KLTodoEditUsablePage(st, 17), 0);
    EXPECT_EQ(KLTodoEditUsablePage(st, -3), 0);
    // The page stays open while it is shown, so attachments keeps 2. The e-mail page is not shown
    // here and gives way to page 0.
    EXPECT_EQ(KLTodoEditPageAfterHide(st, int(TKLTodoEditPage::EMail)), 0);
    EXPECT_EQ(KLTodoEditPageAfterHide(st, int(TKLTodoEditPage::Anhaenge)), 2);
}

TEST(TodoEditPages, ListsBindToTheTaskTheTimesWithoutProject)
{
    const QString task = QStringLiteral("{5A5A0000-0000-4000-8000-0000000000A1}");
    const QString project = QStringLiteral("{5A5A0000-0000-4000-8000-0000000000B1}");
    const TKLTodoListBinding notes = KLTodoListBinding(TKLTodoPageList::Notes, task, project);
    EXPECT_EQ(notes.MasterTodo_Nr, task);
    EXPECT_EQ(notes.MasterProject_Nr, project);
    EXPECT_EQ(KLTodoListBinding(TKLTodoPageList::Documents, task, project).MasterProject_Nr, project);
    // Times get the task's key but an empty project key, unlike notes and documents, which get
    // both.
    const TKLTodoListBinding times = KLTodoListBinding(TKLTodoPageList::Times, task, project);
    EXPECT_EQ(times.MasterTodo_Nr, task);
    EXPECT_EQ(times.MasterProject_Nr, QString());
}

TEST(TodoEditPages, CommandsThatNeedASavedTaskAreCancelledUntilItIsSaved)
{
    // A command number has a meaning only together with its list: 18 needs a saved task for
    // documents but not for times, and 0 needs one for notes and times but not for documents.
    struct Case {
        TKLTodoPageList list;
        int command;
        bool needsSaved;
    };
    const Case cases[] = {
        {TKLTodoPageList::Notes, 0, true},       {TKLTodoPageList::Notes, 2, false},
        {TKLTodoPageList::Times, 0, true},       {TKLTodoPageList::Times, 18, false},
        {TKLTodoPageList::Documents, 18, true},  {TKLTodoPageList::Documents, 20, true},
        {TKLTodoPageList::Documents, 24, true},  {TKLTodoPageList::Documents, 0, false},
        {TKLTodoPageList::Documents, 16, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.list) << "/" << c.command);
        EXPECT_EQ(KLTodoCommandNeedsSavedTask(c.list, c.command), c.needsSaved);
        // On an unsaved task exactly the commands that need a saved one are cancelled; on a saved
        // task, checked next, none of these are.
        EXPECT_EQ(KLTodoCommandCancelledUnsaved(c.list, c.command, false), c.needsSaved);
        EXPECT_FALSE(KLTodoCommandCancelledUnsaved(c.list, c.command, true));
    }
}

TEST(TodoEditPages, TheSaveQuestionNamesNotesOrAttachments)
{
    const TKLTodoQuestion notes = KLTodoNeedsSavedQuestion(TKLTodoPageList::Notes);
    EXPECT_EQ(notes.text, QStringLiteral("Sie müssen die Aufgabe erst speichern bevor Sie Notizen anhängen können."
                                         "\r\n\r\nWollen Sie die Änderungen nun speichern?"));
    EXPECT_EQ(notes.caption, QStringLiteral("Änderungen speichern"));
    EXPECT_EQ(notes.icon, QStringLiteral("icoSave"));
    EXPECT_EQ(notes.dontAskKey, QStringLiteral("{F637CB31-6996-483E-8282-65C61EE1C3FC}"));
    // There are only two wordings, so times are asked about with the text for attachments. The
    // three lists also share one key for the "don't ask again" choice.
    for (const TKLTodoPageList list : {TKLTodoPageList::Documents, TKLTodoPageList::Times}) {
        const TKLTodoQuestion q = KLTodoNeedsSavedQuestion(list);
        EXPECT_TRUE(q.text.startsWith(QStringLiteral("Sie müssen die Aufgabe erst speichern bevor Sie Anhänge "
                                                     "anhängen können.")));
        EXPECT_EQ(q.dontAskKey, notes.dontAskKey);
    }
}

TEST(TodoEditPages, ANoteOnAnUnsavedTaskAsksToSaveFirstAndAddsNoNote)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped(notifier);
    // Counts the calls of the save callback, so the test can tell a declined question from one
    // that led to a save.
    int saves = 0;
    const auto save = [&] { ++saves; };

    // a saved task: the command runs, nothing asked
    EXPECT_TRUE(KLTodoListCommandMayRun(nullptr, TKLTodoPageList::Notes, 0, true, save));
    // a command that does not add: runs on an unsaved task too
    EXPECT_TRUE(KLTodoListCommandMayRun(nullptr, TKLTodoPageList::Notes, 2, false, save));
    // Checked after both calls, as neither the saved task nor the command that does not add may
    // ask anything. The messages are never cleared in this test, so the positions used below
    // depend on the order of the calls.
    EXPECT_TRUE(notifier->messages.isEmpty());

    // unsaved, answered No: cancelled, not saved
    notifier->answers = {mrNo};
    EXPECT_FALSE(KLTodoListCommandMayRun(nullptr, TKLTodoPageList::Notes, 0, false, save));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).caption, QStringLiteral("Änderungen speichern"));
    EXPECT_EQ(notifier->messages.at(0).icon, QStringLiteral("icoSave"));
    EXPECT_EQ(notifier->messages.at(0).dontAskAgainKey, QStringLiteral("{F637CB31-6996-483E-8282-65C61EE1C3FC}"));
    EXPECT_TRUE(notifier->messages.at(0).text.contains(QStringLiteral("Notizen anhängen")));
    EXPECT_EQ(saves, 0);

    // answered Yes: saved, the command still cancelled (not repeated)
    notifier->answers = {mrYes};
    EXPECT_FALSE(KLTodoListCommandMayRun(nullptr, TKLTodoPageList::Documents, 18, false, save));
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(notifier->messages.at(1).text.contains(QStringLiteral("Anhänge anhängen")));

    // a save that fails with an error: its text is shown
    notifier->answers = {mrYes};
    // The exception from the callback must not leave the call. It is caught and shown, and the
    // command counts as cancelled, as after a save that worked.
    EXPECT_FALSE(KLTodoListCommandMayRun(nullptr, TKLTodoPageList::Times, 0, false,
                                         [] { throw Exception(QStringLiteral("Speichern fehlgeschlagen")); }));
    // Four messages by now: the question answered No, the two answered Yes, and at position 3 the
    // error text.
    ASSERT_EQ(notifier->messages.size(), 4);
    EXPECT_EQ(notifier->messages.at(3).text, QStringLiteral("Speichern fehlgeschlagen"));
}

TEST(TodoEditPages, TheNewPackageInputBox)
{
    // Checks the texts without opening a box. Title and suggested name are the same, so a user who
    // just confirms gets a package with the title as its name.
    const TKLTodoInputBox box = KLTodoGroupNewInputBox();
    EXPECT_EQ(box.title, QStringLiteral("Neues Aufgabenpaket"));
    EXPECT_EQ(box.prompt, QStringLiteral("Paketname:"));
    EXPECT_EQ(box.defaultText, QStringLiteral("Neues Aufgabenpaket"));
}

} // namespace
} // namespace kl::test
