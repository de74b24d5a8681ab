// Moving the entries of the built-in user "SYSTEM" to an employee on every
// server: the rights and the read-only list refuse, no entries show nothing,
// a cancelled pick changes nothing, a pick moves all three at once with the
// change time and the changing user and brings the employee's assignment
// totals along, a refused row moves none, a key that is no GUID moves none.

#include "kl_qstringprint.h"
#include "kl_refusingtrigger.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "systemstamps.h"

#include "datefunc.h"
#include "kladquery.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kl::test {
namespace {

// Seeds a database with entries of one employee and of the built-in user, runs the move and
// compares the rows with their earlier state. SetUp signs Anna in and grants both rights, build
// writes the rows, and the notifier supplies the picked key while it records messages and pick
// queries. Bernd is both the target of the move and the last changer of the seeded rows, so a move
// made by Anna shows in the owner, the changer and the change time. stampsState and
// assignmentMinutes read the tables back, and untouched is what a refused or cancelled move has to
// leave.
const QString kSysAnna = QStringLiteral("{71100000-0000-4000-8000-00000000000A}");
const QString kSysBernd = QStringLiteral("{71100000-0000-4000-8000-00000000000B}");
const QString kSysClient = QStringLiteral("{72100000-0000-4000-8000-000000000001}");
const QString kSysAlpha = QStringLiteral("{73100000-0000-4000-8000-000000000001}");
const QString kSysBeta = QStringLiteral("{73100000-0000-4000-8000-000000000002}");
const QString kBerndAlpha = QStringLiteral("{76100000-0000-4000-8000-000000000001}");
const QString kBerndBeta = QStringLiteral("{76100000-0000-4000-8000-000000000002}");
const QString kEmptyKey = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// The number is padded with zeros to twelve digits, so stamp(4) ends in 000000000004 and keeps the
// length of a GUID. The keys differ in these last digits alone, which lets a query ordered by key
// return the entries in the order of n.
QString stamp(int n)
{
    return QStringLiteral("{74100000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

const char16_t kEdit[] = u"{C0065FAC-336C-4BC3-B332-0142E7CA2825}";
const char16_t kEditOthers[] = u"{EC8B5999-0B3F-4977-A0D3-775F32B126EF}";

class SystemStampsDb : public PinnedFixtureDbTest {
protected:
    SystemStampsDb() : PinnedFixtureDbTest(QStringLiteral("SystemStampsDb"), localAt(2024, 3, 15, 10, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function, so it is asked
        // for here before the sign-in and the configuration are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kSysAnna, 2);
        KLGrantRightsForTest({kEdit, kEditOthers});
        KLSysConfiguration()->UseProjectAssignments = true;
        // Messages raised during the setup must not count, because tests check for an exact number
        // of messages or for none.
        notifier->messages.clear();
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown after a skipped or failed SetUp too, when there may be no
        // configuration, hence the test for null. The switch goes back to false before the base
        // class takes its own part down.
        if (KLSysConfiguration())
            KLSysConfiguration()->UseProjectAssignments = false;
        PinnedFixtureDbTest::TearDown();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        const QString users = QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                             "loginmode, accessmode, securitylevel) values (?, ?, ?, ?, 1, 0, 0, 2)");
        exec(users, {kSysAnna, QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("Albers")});
        exec(users, {kSysBernd, QStringLiteral("BERND"), QStringLiteral("Bernd"), QStringLiteral("Bauer")});
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid) values (?, 'Kunde', 1)"),
             {kSysClient});
        const QString projects = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, accountmode, "
            "minutesneeded, lastchange) values (?, ?, ?, ?, 0, 2, ?, :utcnow)");
        // 150 is the sum of the live entries on Alpha, 60 by Bernd and 30 and 60 by the built-in
        // user. The 20 on Beta leaves out the cancelled 45.
        exec(projects, {kSysAlpha, kSysAlpha, kSysClient, QStringLiteral("Alpha"), 150});
        exec(projects, {kSysBeta, kSysBeta, kSysClient, QStringLiteral("Beta"), 20});
        const QString assignment = QStringLiteral(
            "insert into userprojects (userproject_nr, user_nr, project_nr, minutesneeded) values (?, ?, ?, ?)");
        // The assignment on Alpha starts at Bernd's own 60 minutes and the one on Beta at 0, so
        // totals brought along by a move differ from totals left alone.
        exec(assignment, {kBerndAlpha, kSysBernd, kSysAlpha, 60});
        exec(assignment, {kBerndBeta, kSysBernd, kSysBeta, 0});
        // Bernd's own hour on Alpha, three entries of the built-in user and a cancelled one
        addStamp(1, kSysBernd, kSysAlpha, 9, 60);
        addStamp(2, kEmptyKey, kSysAlpha, 11, 30);
        addStamp(3, kEmptyKey, kSysAlpha, 12, 60);
        addStamp(4, kEmptyKey, kSysBeta, 14, 20);
        addStamp(5, kEmptyKey, kSysBeta, 15, 45);
        // The cancelled row stays in the table with a time in storniert, which is why stampsState
        // still lists it as the fourth line.
        exec(QStringLiteral("update times set storniert = :now where times_nr = ?"), {stamp(5)});
        return !HasFailure();
    }

    void addStamp(int n, const QString &user, const QString &project, int hour, int minutes)
    {
        // Entry 2 with hour 11 and 30 minutes runs from 11:00 to 11:30. The change time is set to
        // 20:00 on 11 March, days before the pinned 15 March, so an untouched row cannot pass as
        // changed now.
        const QDateTime from = localAt(2024, 3, 11, hour, 0);
        exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, "
                            "minutesneeded, minutespause, state, manualentry, lastchange, "
                            "lastchangeby_nr) values (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?)"),
             {stamp(n), user, project, localAt(2024, 3, 11), from, from.addSecs(minutes * 60), minutes,
              localAt(2024, 3, 11, 20, 0), kSysBernd});
    }

    // user | changed by | whether the change time is the pinned now (UTC), per entry 2..5
    QStringList stampsState()
    {
        QStringList lines;
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select times_nr, user_nr, lastchangeby_nr, lastchange from times where times_nr <> :first "
                           "order by times_nr"),
            {{QStringLiteral("first"), stamp(1)}}, false, main);
        for (q->First(); !q->Eof(); q->Next()) {
            const double changed = q->FieldByName(QStringLiteral("lastchange")).AsDateTime().days();
            // The difference is in days as a floating-point number, so it is multiplied by 86400
            // and judged in seconds. Less than 5 seconds passes as now, which leaves room for
            // rounding in a server's time column.
            const bool now = std::abs(changed - NowUtc().days()) * 86400.0 < 5.0;
            // Keys are upper-cased because servers may return GUID text in either case, while the
            // constants are in upper case.
            lines << QStringLiteral("%1|%2|%3")
                         .arg(q->Fields(1).AsString().toUpper(), q->Fields(2).AsString().toUpper(),
                              now ? QStringLiteral("now") : QStringLiteral("before"));
        }
        return lines;
    }

    qint64 assignmentMinutes(const QString &key)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select minutesneeded from userprojects where userproject_nr = :k"),
                                         {{QStringLiteral("k"), key}}, false, main);
        q->First();
        return q->Fields(0).AsInteger();
    }

    QStringList untouched()
    {
        // Four equal lines for entries 2 to 5, with the changer and the change time that addStamp
        // writes. Changing the seed there means changing these lines as well.
        return {kEmptyKey + u'|' + kSysBernd + QStringLiteral("|before"),
                kEmptyKey + u'|' + kSysBernd + QStringLiteral("|before"),
                kEmptyKey + u'|' + kSysBernd + QStringLiteral("|before"),
                kEmptyKey + u'|' + kSysBernd + QStringLiteral("|before")};
    }
};

TEST_F(SystemStampsDb, CountsTheLiveEntriesOfTheBuiltInUser)
{
    // Of the five seeded entries Bernd's own and the cancelled one drop out, which leaves 2, 3 and
    // 4.
    EXPECT_EQ(KLCountSystemTimestamps(), 3);
}

TEST_F(SystemStampsDb, WithoutARightOrOnAReadOnlyListNothingIsAsked)
{
    struct Case {
        const char *name;
        std::initializer_list<const char16_t *> rights;
        bool readOnly;
    };
    const std::vector<Case> cases{{"without \"Zeitstempel bearbeiten\"", {kEditOthers}, false},
                                  {"without the right on others' entries", {kEdit}, false},
                                  {"a read-only list", {kEdit, kEditOthers}, true}};
    for (const Case &c : cases) {
        KLGrantRightsForTest(c.rights);
        // A valid pick is waiting, so a move that got past the refusal would really change rows
        // and fail the comparison below instead of ending like a cancel.
        notifier->keys = {kSysBernd};
        EXPECT_FALSE(KLMoveSystemTimestampsToUser(nullptr, c.readOnly).moved) << c.name;
        EXPECT_TRUE(notifier->messages.isEmpty()) << c.name;
        EXPECT_TRUE(notifier->keyQueries.isEmpty()) << c.name;
        EXPECT_EQ(stampsState(), untouched()) << c.name;
    }
}

TEST_F(SystemStampsDb, NoEntriesShowNothing)
{
    // Bernd's own entry stays live, so the function has to look for entries of the built-in user
    // and not just for an empty table.
    exec(QStringLiteral("update times set storniert = :now where user_nr = :emptyguid"), {});
    notifier->keys = {kSysBernd};
    EXPECT_FALSE(KLMoveSystemTimestampsToUser(nullptr, false).moved);
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_TRUE(notifier->keyQueries.isEmpty());
}

TEST_F(SystemStampsDb, TheInformationComesFirstAndACancelOrAKeyThatIsNoUserMovesNothing)
{
    // The empty list stands for a cancelled picker, the second pick is text that is no GUID, and
    // the third is the built-in user's own key, well formed but no valid target.
    for (const QStringList &picked : {QStringList(), QStringList{QStringLiteral("x' or '1'='1")},
                                      QStringList{QStringLiteral("{11111111-1111-1111-1111-111111111111}")}}) {
        notifier->messages.clear();
        notifier->keyQueries.clear();
        notifier->keys = picked;
        // Starting at -1 tells a notification that did not come from one that came before the
        // picker, which gives 0.
        int queriesWhenTold = -1;
        notifier->onNotify = [&](const TNotification &) { queriesWhenTold = int(notifier->keyQueries.size()); };
        EXPECT_FALSE(KLMoveSystemTimestampsToUser(nullptr, false).moved);
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(queriesWhenTold, 0) << "the message comes before the picker";
        EXPECT_EQ(notifier->messages[0].text, KLSystemTimestampsMoveText(3));
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zeitstempel verschieben"));
        EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoInfo"));
        EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{940F0407-C03F-40EB-886B-AD72DD3ACE83}"));
        ASSERT_EQ(notifier->keyQueries.size(), 1);
        EXPECT_EQ(notifier->keyQueries[0].list, TKeyPickList::User);
        EXPECT_EQ(notifier->keyQueries[0].prompt,
                  QStringLiteral("Bitte wählen Sie einen Bearbeiter aus zu dem die Zeitstempel verschoben werden "
                                 "sollen."));
        EXPECT_EQ(stampsState(), untouched());
        // The hook holds a reference to queriesWhenTold, which ends with this pass of the loop, so
        // the hook is removed first.
        notifier->onNotify = {};
    }
}

TEST_F(SystemStampsDb, APickedUserGetsAllThreeWithTheChangeAndHisAssignmentTotals)
{
    notifier->keys = {kSysBernd};
    const TKLSystemTimestampsMove move = KLMoveSystemTimestampsToUser(nullptr, false);
    ASSERT_TRUE(move.moved);
    EXPECT_EQ(move.count, 3);
    EXPECT_EQ(notifier->messages.value(0).text,
              QStringLiteral("WICHTIG: Diese Funktion verschiebt ALLE 3 Zeitstempel des Bearbeiters \"SYSTEM\" zu "
                             "einem anderen auszuwählenden Bearbeiter."));
    const QString moved = kSysBernd + u'|' + kSysAnna + QStringLiteral("|now");
    // the cancelled entry stays with the built-in user
    EXPECT_EQ(stampsState(),
              (QStringList{moved, moved, moved, kEmptyKey + u'|' + kSysBernd + QStringLiteral("|before")}));
    EXPECT_EQ(KLCountSystemTimestamps(), 0);
    // 60 of his own and 90 moved on Alpha, 20 moved on Beta
    EXPECT_EQ(assignmentMinutes(kBerndAlpha), 150);
    EXPECT_EQ(assignmentMinutes(kBerndBeta), 20);
}

TEST_F(SystemStampsDb, ARefusedRowMovesNone)
{
    // The trigger stops entry 4 alone, one of the three to be moved. Entries 2 and 3 could be
    // written without it, so their unchanged rows show that the move is all or nothing.
    const TRefusingTrigger refuse{QStringLiteral("kl_refuse_sysmove"), QStringLiteral("times"),
                                  QStringLiteral("update"),
                                  QStringLiteral("new.times_nr = '%1'").arg(stamp(4))};
    const QString error = SetRefusingTrigger(db(), server(), refuse, true);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    main->Close();
    ASSERT_NO_THROW(main->Open());
    notifier->keys = {kSysBernd};
    EXPECT_FALSE(KLMoveSystemTimestampsToUser(nullptr, false).moved);
    EXPECT_TRUE(notifier->texts().join(u'\n').contains(QStringLiteral("refused")))
        << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(stampsState(), untouched());
    // 150 here would mean that the assignment total had been brought along although the entries
    // stayed where they were.
    EXPECT_EQ(assignmentMinutes(kBerndAlpha), 60);
    EXPECT_EQ(KLCountSystemTimestamps(), 3);
}

} // namespace
} // namespace kl::test
