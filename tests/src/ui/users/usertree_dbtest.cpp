// The delete of an employee on every test server: the transfer of recorded
// data to the receiver, a failure after the transfer, cancelling and
// answering no.

#include "usertree_dbfixture.h"

#include "userdelete.h"
#include "userrights.h"

#include "kl_notifier.h"
#include "rights.h"

using namespace kl;
using namespace kl::test;

// ---- the delete with the transfer of recorded data

namespace {

const QString kUtRunning = QStringLiteral("{C1000000-0000-4000-8000-000000000003}");

class UserTreeDelete : public UserTreeDb {
protected:
    void SetUp() override
    {
        UserTreeDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Anna: two completed entries, one running, a task, a sync client
        const auto entry = [this](const QString &key, int day, bool running) {
            exec(QStringLiteral("insert into times (times_nr, user_nr, itemdate, fromtime, tilltime) values (?, ?, ?, ?, ?)"),
                 {key, kUtAnna, localAt(2026, 3, day), localAt(2026, 3, day, 8),
                  running ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(localAt(2026, 3, day, 12))});
        };
        entry(NewGuidString(), 5, false);
        entry(NewGuidString(), 6, false);
        entry(kUtRunning, 10, true);
        exec(QStringLiteral("insert into todo (todo_nr, user_nr, creator_nr) values (?, ?, ?)"),
             {NewGuidString(), kUtAnna, kUtAnna});
        exec(QStringLiteral("insert into syncclients (syncclient_nr, user_nr) values (?, ?)"), {NewGuidString(), kUtAnna});
    }

    int timesOf(const QString &user) { return count(QStringLiteral("select count(*) from times where user_nr = :p0"), {user}); }
    bool cancelled(const QString &user)
    {
        return count(QStringLiteral("select count(*) from users where user_nr = :p0 and storniert is not null"), {user}) == 1;
    }
};

} // namespace

TEST_F(UserTreeDelete, TheReceiverGetsTheCompletedEntriesAndTheTaskAndTheRunningEntryGoes)
{
    // the notice, "wirklich löschen?" yes, "übertragen?" yes, then Roth picked
    notifier->answers = {mrOk, mrYes, mrYes};
    notifier->keys = {kUtRoth};
    EXPECT_EQ(DeleteUserWithRecords(nullptr, kUtAnna, QStringLiteral("Anna Albers"), true), TUserDeleteResult::Deleted);

    EXPECT_EQ(timesOf(kUtRoth), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from times where user_nr = :p0 and tilltime is null"), {kUtRoth}), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from times where times_nr = :p0"), {kUtRunning}), 0);
    EXPECT_EQ(timesOf(kUtAnna), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from todo where user_nr = :p0 and creator_nr = :p1"), {kUtRoth, kUtRoth}), 1);
    EXPECT_TRUE(cancelled(kUtAnna));
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupusers where user_nr = :p0 and storniert is null"), {kUtAnna}), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from syncclients where user_nr = :p0 and storniert is null"), {kUtAnna}), 0);

    // the questions came before anything was written
    ASSERT_GE(notifier->messages.size(), 3);
    EXPECT_EQ(notifier->messages[1].caption, QStringLiteral("Mitarbeiter löschen"));
    EXPECT_EQ(notifier->messages[2].caption, QStringLiteral("Datensätze übertragen"));
    EXPECT_TRUE(notifier->messages[2].text.contains(QStringLiteral("Zeiten: 2")));
    EXPECT_TRUE(notifier->messages[2].text.contains(QStringLiteral("Aufgaben: 1")));
    ASSERT_EQ(notifier->keyQueries.size(), 1);
}

TEST_F(UserTreeDelete, AFailureAfterTheTransferChangesNothing)
{
    exec(QStringLiteral("drop table syncclients"));
    notifier->answers = {mrOk, mrYes, mrYes};
    notifier->keys = {kUtRoth};
    EXPECT_EQ(DeleteUserWithRecords(nullptr, kUtAnna, QStringLiteral("Anna Albers"), true), TUserDeleteResult::Failed);
    EXPECT_EQ(timesOf(kUtAnna), 3);
    EXPECT_EQ(timesOf(kUtRoth), 0);
    EXPECT_FALSE(cancelled(kUtAnna));
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupusers where user_nr = :p0 and storniert is null"), {kUtAnna}), 1);
}

TEST_F(UserTreeDelete, CancellingThePickOrLackingTheRightWritesNothing)
{
    notifier->answers = {mrOk, mrYes, mrYes};
    EXPECT_EQ(DeleteUserWithRecords(nullptr, kUtAnna, QString(), true), TUserDeleteResult::Cancelled);
    EXPECT_FALSE(cancelled(kUtAnna));

    signIn(kUtMeier, false);
    KLLoadUserRights({{QString(kUserRightView), 1}});
    notifier->answers = {mrOk, mrYes, mrYes};
    notifier->keys = {kUtRoth};
    EXPECT_EQ(DeleteUserWithRecords(nullptr, kUtAnna, QString(), true), TUserDeleteResult::Refused);
    EXPECT_FALSE(cancelled(kUtAnna));
    EXPECT_EQ(timesOf(kUtAnna), 3);
}

TEST_F(UserTreeDelete, AnsweringNoCancelsTheRecordsAfterTheWarning)
{
    notifier->answers = {mrOk, mrYes, mrNo, mrYes};
    EXPECT_EQ(DeleteUserWithRecords(nullptr, kUtAnna, QString(), true), TUserDeleteResult::Deleted);
    EXPECT_EQ(count(QStringLiteral("select count(*) from times where user_nr = :p0 and storniert is null"), {kUtAnna}), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from todo where user_nr = :p0 and storniert is not null"), {kUtAnna}), 1);
    EXPECT_TRUE(cancelled(kUtAnna));
}
