// Bulk changes of the task list without a database: which tasks the rights
// let a run change or delete, the mute of the broadcast with more than one
// selected node (lifted also when a procedure throws), the one re-read, the
// one comment question of a state and the one notice naming skipped tasks.

#include "kl_qstringprint.h"
#include "taskbulk.h"
#include "taskbulk_testhost.h"

#include "kl_clock.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "klitemchanged.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kl::test {
namespace {

// Drives the bulk rules with tasks built in memory and a host that records what is asked of it.
// RecordedCalls takes the place of the procedures that write, so an expected text shows the task,
// the values handed over, the broadcast flag and whether the mute was on at that moment. Rights
// are passed in as a plain value and nothing is read from a session. The mute is the one state
// outside a test's own objects, so a test that sets it has to lift it again.
const QString kMe = QStringLiteral("{B0000000-0000-4000-8000-000000000001}");
const QString kOther = QStringLiteral("{B0000000-0000-4000-8000-000000000002}");

// Pads n with zeros to the twelve digits of the last group, so 1 ends in "000000000001"; record()
// cuts the number out again.
QString bulkKey(int n)
{
    return QStringLiteral("{B1000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// Without a creator the worker is the creator too. A task given only kOther is therefore foreign
// on both counts, which matters because being its creator is enough to change it.
TKLTaskBulkTask bulkTask(int n, const QString &user, const QString &creator = QString(), const QString &comment = {})
{
    return {bulkKey(n), user, creator.isEmpty() ? user : creator, QStringLiteral("Aufgabe %1").arg(n), comment};
}

// Signs in kMe with the edit right; the other rights keep the defaults of TKLTaskBulkRights, and
// the cases that expect a refusal rely on those being off.
TKLTaskBulkRights bulkRights(bool editOthers = false)
{
    TKLTaskBulkRights r;
    r.currentUser_nr = kMe;
    r.edit = true;
    r.editOthers = editOthers;
    return r;
}

// Procedures that record each call with the mute and broadcast flag seen.
struct RecordedCalls {
    QStringList calls;
    // Zero-based number of the call that throws; -1 never matches, as the number of recorded calls
    // starts at 0.
    int throwOnCall = -1;
    // The procedures hold a pointer to this object, so it has to outlive the run they are given
    // to.
    TKLTaskBulkProcedures procedures()
    {
        TKLTaskBulkProcedures p;
        // Only the number of the value is recorded; a text or a date does not show in the call.
        p.setField = [this](const QString &key, TKLTaskBulkField field, const TKLTaskBulkValue &v, bool broadcast) {
            return record(QStringLiteral("field %1=%2").arg(int(field)).arg(v.number), key, broadcast);
        };
        p.setTaskstate = [this](const QString &key, int state, const QString &comment, bool broadcast) {
            return record(QStringLiteral("state %1 '%2'").arg(state).arg(comment), key, broadcast);
        };
        // This procedure gets no broadcast flag, so the one recorded is the opposite of
        // nameSender: a muted run reads "sender=1 broadcast=0".
        p.setDone = [this](TKLForm *, const QString &key, TDateTime date, const QString &comment, bool nameSender) {
            return record(QStringLiteral("done %1 '%2' sender=%3")
                              .arg(DateTimeToStr(date), comment)
                              .arg(nameSender),
                          key, !nameSender);
        };
        return p;
    }
    bool record(const QString &what, const QString &key, bool broadcast)
    {
        // Throws before recording, so the failed call leaves no entry. With throwOnCall 1 the
        // first call is kept and the second throws.
        if (int(calls.size()) == throwOnCall)
            throw std::runtime_error("Datenbankfehler");
        // The last group of the key starts after 25 characters, so
        // "{B1000000-0000-4000-8000-000000000002}" becomes 2. The mute is read here, inside the
        // call, because after the run it is already lifted.
        calls << QStringLiteral("%1 %2 broadcast=%3 muted=%4")
                     .arg(key.mid(25, 12).toInt())
                     .arg(what)
                     .arg(broadcast)
                     .arg(KLItemChangedSuspended());
        return true;
    }
};

TEST(TaskBulkRights, ChangeAndDeleteFollowTheOwnerAndTheOthersRights)
{
    struct Case {
        const char *name;
        TKLTaskBulkTask task;
        // Adjusts the basic rights for one case; the loop hands it a fresh set each time, so no
        // right leaks into the next case.
        std::function<void(TKLTaskBulkRights &)> setUp;
        bool change;
        bool remove;
    };
    const auto none = [](TKLTaskBulkRights &) {};
    // For a change, being worker or creator is enough and edit-others opens the rest; edit or
    // create has to be there first. Deleting needs the delete right in every case of this table,
    // and for another's task delete-others on top.
    const Case cases[] = {
        {"own as worker", bulkTask(1, kMe, kOther), none, true, false},
        {"own as creator", bulkTask(1, kOther, kMe), none, true, false},
        {"another's", bulkTask(1, kOther), none, false, false},
        {"another's with edit-others", bulkTask(1, kOther), [](TKLTaskBulkRights &r) { r.editOthers = true; }, true,
         false},
        {"without edit or create", bulkTask(1, kMe),
         [](TKLTaskBulkRights &r) { r.edit = false; }, false, false},
        {"create alone", bulkTask(1, kMe),
         [](TKLTaskBulkRights &r) {
             r.edit = false;
             r.create = true;
         },
         true, false},
        {"own with delete", bulkTask(1, kMe), [](TKLTaskBulkRights &r) { r.deleteRight = true; }, true, true},
        {"another's with delete only", bulkTask(1, kOther),
         [](TKLTaskBulkRights &r) {
             // Edit-others lets the task be changed but does not widen the delete right to it.
             r.deleteRight = true;
             r.editOthers = true;
         },
         true, false},
        {"another's with delete-others", bulkTask(1, kOther),
         [](TKLTaskBulkRights &r) {
             // The reverse of the case before: delete-others allows the deletion and gives no
             // right to change.
             r.deleteRight = true;
             r.deleteOthers = true;
         },
         false, true},
        {"delete-others without delete", bulkTask(1, kOther), [](TKLTaskBulkRights &r) { r.deleteOthers = true; },
         false, false},
        {"the running task", bulkTask(1, kMe),
         [](TKLTaskBulkRights &r) {
             r.deleteRight = true;
             // The key is lowered on purpose: the running task has to be recognised whatever the
             // case of its letters. It may still be changed, just not deleted.
             r.runningTodo_nr = bulkKey(1).toLower();
         },
         true, false},
    };
    for (const Case &c : cases) {
        TKLTaskBulkRights r = bulkRights();
        c.setUp(r);
        EXPECT_EQ(KLTaskBulkMayChange(c.task, r), c.change) << c.name;
        EXPECT_EQ(KLTaskBulkMayDelete(c.task, r, false), c.remove) << c.name;
    }
    // the template list asks the template-delete right instead
    TKLTaskBulkRights r = bulkRights();
    r.deleteRight = true;
    // With the last argument true the ordinary delete right is not enough, even for one's own
    // task.
    EXPECT_FALSE(KLTaskBulkMayDelete(bulkTask(1, kMe), r, true));
    r.templateDelete = true;
    EXPECT_TRUE(KLTaskBulkMayDelete(bulkTask(1, kMe), r, true));
}

TEST(TaskBulkRun, OneTaskBroadcastsAndIsNotReadAgainTwoAreMutedAndReadOnce)
{
    for (int n : {1, 2}) {
        TaskBulkTestHost host;
        for (int i = 1; i <= n; ++i)
            host.tasks.push_back(bulkTask(i, kMe));
        RecordedCalls rec;
        TKLTaskBulkValue v;
        v.number = 2;
        EXPECT_TRUE(KLTaskBulkSetField(host, TKLTaskBulkField::Priority, v, bulkRights(), rec.procedures()));
        if (n == 1) {
            // The field is recorded as its enum number: 0 is Priority, and further down 4 is
            // Progress and 11 TaskstateComment. Reordering the enum changes these texts. "0=2" is
            // thus priority set to 2.
            EXPECT_EQ(rec.calls, QStringList{QStringLiteral("1 field 0=2 broadcast=1 muted=0")});
            EXPECT_EQ(host.reads, 0);
        } else {
            EXPECT_EQ(rec.calls, (QStringList{QStringLiteral("1 field 0=2 broadcast=0 muted=1"),
                                              QStringLiteral("2 field 0=2 broadcast=0 muted=1")}));
            EXPECT_EQ(host.reads, 1);
        }
        EXPECT_FALSE(KLItemChangedSuspended());
        EXPECT_TRUE(host.notices.isEmpty());
    }
}

TEST(TaskBulkRun, ASelectedGroupNodeBesideOneTaskMutesAsWell)
{
    TaskBulkTestHost host;
    host.tasks = {bulkTask(1, kMe)};
    // The node count becomes 1 + 1 = 2 while only one task is selected: nodes, not tasks, decide
    // on the mute and the re-read.
    host.extraSelectedNodes = 1;
    RecordedCalls rec;
    KLTaskBulkSetField(host, TKLTaskBulkField::Progress, {}, bulkRights(), rec.procedures());
    EXPECT_EQ(rec.calls, QStringList{QStringLiteral("1 field 4=0 broadcast=0 muted=1")});
    EXPECT_EQ(host.reads, 1);
}

TEST(TaskBulkRun, AnExceptionInTheSecondSetterLiftsTheMuteAndEndsTheRun)
{
    TaskBulkTestHost host;
    host.tasks = {bulkTask(1, kMe), bulkTask(2, kMe), bulkTask(3, kMe)};
    RecordedCalls rec;
    // Task 1 is changed, the setter of task 2 throws and task 3 is never reached. The exception
    // leaves the run before the re-read, so reads stays 0.
    rec.throwOnCall = 1;
    EXPECT_THROW(KLTaskBulkSetField(host, TKLTaskBulkField::Priority, {}, bulkRights(), rec.procedures()),
                 std::runtime_error);
    EXPECT_FALSE(KLItemChangedSuspended());
    EXPECT_EQ(rec.calls.size(), 1);
    EXPECT_EQ(host.reads, 0);
}

TEST(TaskBulkRun, AMuteSetByTheCallerStaysAfterTheRun)
{
    // The run has to put back the state it found; one that simply switched the mute off at its end
    // would unmute its caller.
    KLSetItemChangedSuspended(true);
    TaskBulkTestHost host;
    host.tasks = {bulkTask(1, kMe), bulkTask(2, kMe)};
    RecordedCalls rec;
    KLTaskBulkSetField(host, TKLTaskBulkField::Priority, {}, bulkRights(), rec.procedures());
    EXPECT_TRUE(KLItemChangedSuspended());
    // The switch outlives the test and would silence the ones that follow.
    KLSetItemChangedSuspended(false);
}

TEST(TaskBulkRun, ATaskOfAnotherWorkerIsSkippedAndNamedInOneNotice)
{
    TaskBulkTestHost host;
    host.tasks = {bulkTask(1, kMe), bulkTask(2, kOther), bulkTask(3, kOther)};
    RecordedCalls rec;
    // The result is true though two of three tasks were skipped, and the setter is not even called
    // for them.
    EXPECT_TRUE(KLTaskBulkSetField(host, TKLTaskBulkField::Priority, {}, bulkRights(), rec.procedures()));
    ASSERT_EQ(rec.calls.size(), 1);
    EXPECT_TRUE(rec.calls[0].startsWith(QStringLiteral("1 "))) << rec.calls[0].toStdString();
    ASSERT_EQ(host.notices.size(), 1);
    EXPECT_EQ(host.notices[0], QStringLiteral("Diese Aufgaben wurden nicht geändert, weil Ihnen das Recht dazu fehlt:"
                                              "\r\n- Aufgabe 2\r\n- Aufgabe 3"));
    // with the right to change others' tasks all three change, nothing is named
    TaskBulkTestHost all;
    // Only the selection is taken over; the notices of the first run stay with the first host.
    all.tasks = host.tasks;
    RecordedCalls rec2;
    KLTaskBulkSetField(all, TKLTaskBulkField::Priority, {}, bulkRights(true), rec2.procedures());
    EXPECT_EQ(rec2.calls.size(), 3);
    EXPECT_TRUE(all.notices.isEmpty());
}

TEST(TaskBulkRun, DatesAndTheStateCommentReachTheNodesTheGroupSumsFollowThePackage)
{
    TaskBulkTestHost host;
    host.tasks = {bulkTask(1, kMe)};
    RecordedCalls rec;
    TKLTaskBulkValue v;
    v.text = QStringLiteral("neu");
    KLTaskBulkSetField(host, TKLTaskBulkField::TaskstateComment, v, bulkRights(), rec.procedures());
    KLTaskBulkSetField(host, TKLTaskBulkField::Priority, v, bulkRights(), rec.procedures());
    // Two runs but one entry: the comment is written to the node, the priority is not.
    EXPECT_EQ(host.updates, QStringList{bulkKey(1) + QStringLiteral(":11:neu")});
    EXPECT_EQ(host.sums, 0);
    KLTaskBulkSetField(host, TKLTaskBulkField::TodoGroup, v, bulkRights(), rec.procedures());
    // All three runs share the host, so this 1 comes from the package change alone; the two before
    // left the sums at 0.
    EXPECT_EQ(host.sums, 1);
}

TEST(TaskBulkState, DoneOnThreeTasksAsksOneCommentAndRecordsEachDoneNowWithIt)
{
    // The done date is taken from the clock, which has to stand still for the date to be compared
    // as text.
    const ScopedClock clock(std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 10), QTime(10, 0))));
    TaskBulkTestHost host;
    host.tasks = {bulkTask(1, kMe, {}, QStringLiteral("alt")), bulkTask(2, kMe), bulkTask(3, kMe)};
    RecordedCalls rec;
    EXPECT_TRUE(KLTaskBulkSetTaskstate(host, 6, bulkRights(), rec.procedures()));
    // The proposal is the comment of the focused task, which is the first one here: state 6 with
    // "alt" gives "6:alt". The answer then replaces it for all three tasks.
    EXPECT_EQ(host.asked, QStringList{QStringLiteral("6:alt")});
    const QString at = DateTimeToStr(EncodeDateTime(2026, 3, 10, 10, 0, 0));
    ASSERT_EQ(rec.calls.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rec.calls[i], QStringLiteral("%1 done %2 'erledigt laut Kunde' sender=1 broadcast=0 muted=1")
                                    .arg(i + 1)
                                    .arg(at));
    EXPECT_EQ(host.reads, 1);
    EXPECT_EQ(host.repaints, 1);
}

TEST(TaskBulkState, TheStatesWithoutQuestionKeepEachTasksCommentACancelChangesNothing)
{
    struct Case {
        int state;
        bool asks;
    };
    // Both sides of an edge are tested: 104 still asks, 105 no longer does.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{11, false}, Case{3, true},
                         Case{10, true}, Case{100, true}, Case{104, true}, Case{105, false}}) {
        EXPECT_EQ(KLTaskBulkStateAsksComment(c.state), c.asks) << c.state;
    }
    TaskBulkTestHost host;
    host.tasks = {bulkTask(1, kMe, {}, QStringLiteral("alt")), bulkTask(2, kMe)};
    RecordedCalls rec;
    KLTaskBulkSetTaskstate(host, 2, bulkRights(), rec.procedures());
    EXPECT_TRUE(host.asked.isEmpty());
    // Task 1 has the comment "alt", yet an empty one is handed over: for a state without a
    // question, empty means that the stored comment stays.
    EXPECT_EQ(rec.calls, (QStringList{QStringLiteral("1 state 2 '' broadcast=0 muted=1"),
                                      QStringLiteral("2 state 2 '' broadcast=0 muted=1")}));
    // state 3: one comment for every task, prefilled only while a task is focused
    host.focused = false;
    // With a focused task the proposal would have been "alt"; without one the question starts
    // empty, although the same tasks are selected.
    RecordedCalls rec3;
    KLTaskBulkSetTaskstate(host, 3, bulkRights(), rec3.procedures());
    EXPECT_EQ(host.asked, QStringList{QStringLiteral("3:")});
    // The second task gets the same answer as the first, without a second question.
    EXPECT_EQ(rec3.calls[1], QStringLiteral("2 state 3 'erledigt laut Kunde' broadcast=0 muted=1"));
    // No value stands for a cancelled question. The run then returns false before any procedure is
    // called.
    host.answer.reset();
    RecordedCalls cancelled;
    EXPECT_FALSE(KLTaskBulkSetTaskstate(host, 4, bulkRights(), cancelled.procedures()));
    EXPECT_TRUE(cancelled.calls.isEmpty());
}

} // namespace
} // namespace kl::test
