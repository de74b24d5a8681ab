// The note dialog's rules without a database: a new note's owners by the
// kind it is opened for, the presets of "Speichern && &Neu", the rows shown
// and the state of the controls.

#include "notedialogrules.h"

#include "kl_testsupport.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Checks the dialog's rules on plain values: a test fills a note, its presets or the facts about
// the screen, calls the rule function and compares the returned fields. Where a rule depends on a
// combination of kind, owners and subject, the combinations sit in a case table, and SCOPED_TRACE
// names the failing row. The owner keys differ from one another, so a client key that lands in the
// project or task field is caught. No test leaves state behind for another.
const QString kNoteClient = QStringLiteral("{7C000000-0000-4000-8000-0000000000B1}");
const QString kNoteProject = QStringLiteral("{7B000000-0000-4000-8000-0000000000B1}");
const QString kNoteTask = QStringLiteral("{7A000000-0000-4000-8000-0000000000B1}");
const QString kNoteKey = QStringLiteral("{79000000-0000-4000-8000-0000000000B1}");

TEST(NoteDialogRules, ANewNoteTakesTheOwnersItsKindAllows)
{
    struct Case {
        TqvKLTreeNotesObject kind;
        bool project;
        bool task;
    };
    // The client is expected for every kind here, so it has no column. A client note drops both
    // project and task, a project note drops only the task, and klobjAll and klobjTodo keep
    // whatever the presets hold.
    const QList<Case> cases = {
        {klobjAll, true, true},
        {klobjClient, false, false},
        {klobjProject, true, false},
        {klobjTodo, true, true},
    };
    TKLNotePresets presets;
    presets.client_nr = kNoteClient;
    presets.project_nr = kNoteProject;
    presets.todo_nr = kNoteTask;
    presets.subject = QStringLiteral("Anruf");
    // The whole part counts days and the fraction is the time, so .5 is noon. A new note must take
    // it over unchanged, time included.
    presets.date = TDateTime(46183.5);
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        TKLNoteData n;
        KLNoteInitNew(n, kNoteKey, c.kind, presets);
        EXPECT_EQ(n.note_nr, kNoteKey);
        EXPECT_EQ(n.client_nr, kNoteClient);
        EXPECT_EQ(n.project_nr, c.project ? kNoteProject : QString());
        EXPECT_EQ(n.todo_nr, c.task ? kNoteTask : QString());
        EXPECT_EQ(n.subject, QStringLiteral("Anruf"));
        EXPECT_EQ(n.datecreated, TDateTime(46183.5));
    }
}

TEST(NoteDialogRules, SaveAndNewKeepsTheOwnersAndTheDayAtMidnight)
{
    TKLNoteData saved;
    saved.client_nr = kNoteClient;
    saved.project_nr = kNoteProject;
    saved.todo_nr = kNoteTask;
    saved.subject = QStringLiteral("Besprechung");
    saved.contactname = QStringLiteral("Herr Meier");
    saved.datecreated = TDateTime(46183.75);   // 10.06.2026 18:00
    const TKLNotePresets next = KLNoteNextPresets(saved);
    EXPECT_EQ(next.client_nr, kNoteClient);
    EXPECT_EQ(next.project_nr, kNoteProject);
    EXPECT_EQ(next.todo_nr, kNoteTask);
    // Only the whole days are carried on: 46183.75 becomes 46183, which is 00:00 of the same day.
    EXPECT_EQ(next.date, TDateTime(46183));
    // The saved note had a subject, so an empty one here shows that it is dropped while the owners
    // are kept.
    EXPECT_TRUE(next.subject.isEmpty());
    EXPECT_TRUE(next.contact_nr.isEmpty());
}

TEST(NoteDialogRules, TheRowsShowTheOwnersOfTheKind)
{
    // Both facts are on for the whole table, so its results depend on the owners and the kind
    // alone.
    TKLNoteEditFacts facts;
    facts.clientsModule = true;
    facts.tasksVisible = true;
    struct Case {
        const char *what;
        TqvKLTreeNotesObject kind;
        QString client, project, task;
        bool clientRow, projectRow, taskRow;
    };
    // No case shows more than one row. Under klobjAll a project takes the place of its client, a
    // task note shows its task although client and project are filled too, and a client note keeps
    // the client row even with a task set.
    const QList<Case> cases = {
        {"nothing", klobjAll, {}, {}, {}, false, false, false},
        {"a client", klobjAll, kNoteClient, {}, {}, true, false, false},
        {"a client's project", klobjAll, kNoteClient, kNoteProject, {}, false, true, false},
        {"a project note", klobjProject, kNoteClient, kNoteProject, {}, false, true, false},
        {"a task note", klobjTodo, kNoteClient, kNoteProject, kNoteTask, false, false, true},
        {"a client note with a task", klobjClient, kNoteClient, {}, kNoteTask, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TKLNoteData n;
        n.client_nr = c.client;
        n.project_nr = c.project;
        n.todo_nr = c.task;
        const TKLNoteRows rows = KLNoteRowsOf(n, c.kind, facts);
        EXPECT_EQ(rows.client, c.clientRow);
        EXPECT_EQ(rows.project, c.projectRow);
        EXPECT_EQ(rows.task, c.taskRow);
    }
    // Both owners are filled in, yet neither row may appear once the facts are off: a key alone
    // does not bring up a row.
    TKLNoteData n;
    n.client_nr = kNoteClient;
    n.todo_nr = kNoteTask;
    facts.clientsModule = false;
    facts.tasksVisible = false;
    const TKLNoteRows hidden = KLNoteRowsOf(n, klobjAll, facts);
    EXPECT_FALSE(hidden.client);
    EXPECT_FALSE(hidden.task);
}

TEST(NoteDialogRules, SavingNeedsASubjectAndAnOwner)
{
    struct Case {
        const char *what;
        QString subject;
        QString client, project, task;
        bool changed;
        bool print, save;
    };
    // One owner of any sort is enough, and a subject of blanks counts as none. The change flag
    // affects saving only: the unchanged note can still be printed.
    const QList<Case> cases = {
        {"no owner", QStringLiteral("Anruf"), {}, {}, {}, true, false, false},
        {"blank subject", QStringLiteral("  "), kNoteClient, {}, {}, true, false, false},
        {"client and subject", QStringLiteral("Anruf"), kNoteClient, {}, {}, true, true, true},
        {"project and subject", QStringLiteral("Anruf"), {}, kNoteProject, {}, true, true, true},
        {"task and subject", QStringLiteral("Anruf"), {}, {}, kNoteTask, true, true, true},
        {"unchanged", QStringLiteral("Anruf"), kNoteClient, {}, {}, false, true, false},
        {"the none key is no owner", QStringLiteral("Anruf"), QStringLiteral("{11111111-1111-1111-1111-111111111111}"), {}, {}, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TKLNoteEditInput in;
        in.subject = c.subject;
        in.client_nr = c.client;
        in.project_nr = c.project;
        in.todo_nr = c.task;
        in.changed = c.changed;
        const TKLNoteEditState s = KLNoteEditControls(in);
        EXPECT_EQ(s.printEnabled, c.print);
        EXPECT_EQ(s.saveEnabled, c.save);
        TKLNoteData n;
        n.subject = c.subject;
        n.client_nr = c.client;
        n.project_nr = c.project;
        n.todo_nr = c.task;
        // The note carries no change flag, so the result is compared with the print column. For
        // "unchanged" it is true although saveEnabled is false.
        EXPECT_EQ(KLNoteMaySave(n), c.print);
    }
}

} // namespace
} // namespace kl::test
