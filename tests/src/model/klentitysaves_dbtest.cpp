// The saves of projects, tasks and time entries on every test server, on
// tables as a new database of the newest level has them: the minute totals a
// time entry keeps, the assignments, team flags, progress log and messages of
// a project save, the numbering, templates and messages of a task save, and
// the cancels.
#include "klentities.h"

#include "configuration.h"
#include "guidkeys.h"
#include "kl_qstringprint.h"
#include "klentities_testkit.h"
#include "objectkeys_testkit.h"
#include "projecttotals.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace kl;
using kl::test::kNoneKey;
using kl::test::sentKeyCondition;
using kl::test::testKey;

namespace {

// The user every fixture signs in. Its number 900 lies far above the numbers the tests below pass
// to testKey, so a row made by a test never shares its key with the signed-in user.
const QString kUserS = test::kUserS;

TDateTime at(int day, int hour, int minute)
{
    // The fixed month is that of the pinned clock, and day 10 is the clock's own day.
    return EncodeDateTime(2025, 3, day, hour, minute, 0);
}

class KLEntitySavesDbTest : public test::EntityDbTest {
protected:
    KLEntitySavesDbTest()
    {
        // The list has to be filled in the constructor, because the SetUp of the base class reads
        // it before it opens the database. It also names tables the tests do not fill themselves
        // but a save or cancel may reach, so a table a save newly touches has to be added here.
        needLevelTables({QStringLiteral("clients"), QStringLiteral("users"), QStringLiteral("projects"),
                         QStringLiteral("todo"), QStringLiteral("times"), QStringLiteral("userprojects"),
                         QStringLiteral("projectprogress"), QStringLiteral("messaging"), QStringLiteral("notes"),
                         QStringLiteral("reminders"), QStringLiteral("workgroups"),
                         QStringLiteral("workgroupprojects"), QStringLiteral("documentprojects")});
    }
    void SetUp() override
    {
        // An ASSERT that fails in the base SetUp leaves only that function, so this one has to
        // look at the state itself before it goes on without a database.
        EntityDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The settings are made afresh for every test.
        config = KLSysConfiguration();
        // The tests change settings through this pointer without a check of their own, so a null
        // has to end the test here. The fixture does not own the object.
        ASSERT_NE(config, nullptr);
    }
    // ---- rows

    // A project row as an earlier save left it (parent: the project itself
    // for a main project).
    void addProject(const QString &key, const QString &parent, bool team = true, bool timeaccount = true,
                    const QString &incharge = kNoneKey, const QString &second = kNoneKey, int minutes = 0)
    {
        // The insert goes past the entity class, so it books, logs and tells nothing. The person
        // in charge is stored in the column user_nr, and accountmode is 2 as in a new project
        // object. Columns not named here stay at their table default or null.
        exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, projectname, teamproject, "
                            "timeaccount, user_nr, secondincharge_nr, state, progress, accountmode, minutesneeded, "
                            "lastchange) values (?, ?, 'P', ?, ?, ?, ?, 0, 0, 2, ?, :utcnow)"),
             {key, parent, team ? 1 : 0, timeaccount ? 1 : 0, incharge, second, minutes});
    }
    void addUser(const QString &key, const QString &first, const QString &last)
    {
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname) values (?, ?, ?)"), {key, first, last});
    }
    void assign(const QString &key, const QString &user, const QString &project, const QString &pricegroup = kNoneKey,
                bool cancelled = false)
    {
        // The state of the row is put into the statement text, as it is either the word NULL or
        // the :now placeholder, while the keys are bound. A row with a time in storniert is
        // cancelled and no longer counts as an assignment.
        exec(QStringLiteral("insert into userprojects (userproject_nr, user_nr, project_nr, pricegroup_nr, "
                            "minutesneeded, storniert) values (?, ?, ?, ?, 0, %1)")
                 .arg(cancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
             {key, user, project, pricegroup});
    }
    void addTask(const QString &key, const QString &project, int number, bool isTemplate = false,
                 const QString &creator = kNoneKey, const QString &assignee = kNoneKey, int state = 0)
    {
        // The number is stored as given, without the numbering a save does. The filled lastchange
        // marks the row as saved before, which decides later whether a write may give the task
        // another number.
        exec(QStringLiteral("insert into todo (todo_nr, project_nr, todonumber, istemplate, creator_nr, user_nr, "
                            "taskstate, minutesneeded, lastchange) values (?, ?, ?, ?, ?, ?, ?, 0, :utcnow)"),
             {key, project, number, isTemplate ? 1 : 0, creator, assignee, state});
    }

    // ---- reading back

    int projectMinutes(const QString &project)
    {
        // Reads the stored total, not a sum over the entries. A missing row reads as 0 too,
        // because the text the fixture gives for no row converts to 0; a total of 0 alone does not
        // prove that the project exists.
        return count(QStringLiteral("select minutesneeded from projects where project_nr = :k"), {{"k", project}});
    }
    int taskMinutes(const QString &task)
    {
        return count(QStringLiteral("select minutesneeded from todo where todo_nr = :k"), {{"k", task}});
    }
    int userMinutes(const QString &user, const QString &project)
    {
        // Cancelled assignments are left out, so a user who was taken off the project reads as 0
        // here.
        return count(QStringLiteral("select minutesneeded from userprojects where user_nr = :u and project_nr = :p "
                                    "and storniert is null"),
                     {{"u", user}, {"p", project}});
    }
    // The live assignments of the project as "user/price group", sorted, joined by ",".
    std::string liveAssignments(const QString &project)
    {
        // The rows come in the order of the user keys, so an expected list has to name its users
        // in rising order as well. The price group is part of each entry, which shows whether an
        // assignment was copied with it.
        QStringList rows;
        auto q = KLDBOpenSQLParams(QStringLiteral("select user_nr, pricegroup_nr from userprojects where project_nr "
                                                  "= :k and storniert is null order by user_nr"),
                                   {{"k", project}}, false, main);
        for (q->First(); !q->Eof(); q->Next())
            rows << q->Fields(0).AsString() + u'/' + q->Fields(1).AsString();
        return rows.join(u',').toStdString();
    }
    // The messages written since the last call as "command>recipient" (about
    // the object), sorted, joined by ","; the table is emptied.
    std::string takeMessages(const QString &object)
    {
        QStringList rows;
        // All messages are read, not only those about the object, so a message about something
        // else fails the check in the loop instead of going unnoticed. The order is by command
        // number: 7 comes before 13, which a sort of the joined texts would turn round.
        auto q = KLDBOpenSQLParams(QStringLiteral("select command, user_nr, notificationobject_nr, messagetype from "
                                                  "messaging order by command, user_nr"),
                                   {}, false, main);
        for (q->First(); !q->Eof(); q->Next()) {
            EXPECT_EQ(q->Fields(2).AsString(), object);
            EXPECT_EQ(q->Fields(3).AsInteger(), 0);
            rows << QStringLiteral("%1>%2").arg(q->Fields(0).AsInteger()).arg(q->Fields(1).AsString());
        }
        // Without this the next call would return the same messages again, and the steps of a test
        // could not be told apart.
        exec(QStringLiteral("delete from messaging"));
        return rows.join(u',').toStdString();
    }
    static std::string str(const QString &text) { return text.toStdString(); }
    // Builds one expected entry in the same form as takeMessages, for example
    // 7>{00000012-0000-4000-8000-000000000000} for command 7 to user 12. The two formats have to
    // change together.
    static QString msg(int command, const QString &user) { return QStringLiteral("%1>%2").arg(command).arg(user); }

    TSysConfiguration *config = nullptr;
};

// ---- time entries

TEST_F(KLEntitySavesDbTest, MinuteTotalsFollowEverySaveAndCancelOfATimeEntry)
{
    const QString A = testKey(1), B = testKey(2), TA = testKey(3), U = testKey(4);
    // With this setting a save also books on the user's assignment to the project. Both projects
    // need a live assignment of U for that, hence the two assign calls below.
    config->UseProjectAssignments = true;
    addProject(A, A);
    addProject(B, B);
    addTask(TA, A, 1);
    assign(testKey(5), U, A);
    assign(testKey(6), U, B);
    // Filled by the first step and used by later ones, so the steps cannot be reordered or run
    // singly.
    QString first;

    struct Totals {
        // Stored minutes after the step: project A, task TA and user U on A, then project B and
        // user U on B.
        int a, ta, ua, b, ub;
    };
    struct Step {
        const char *what;
        std::function<void()> act;
        Totals totals;
    };
    // Reads the first entry afresh, changes it and saves it.
    auto changeFirst = [&](const std::function<void(TKLTimestampData &)> &change) {
        // Starts from the stored row each time, so a step changes just the field it names. The
        // ASSERTs work because the lambda returns nothing; when one fails it leaves only the
        // lambda, and the totals are still compared.
        TKLObjectTimestampDB entry(main);
        ASSERT_EQ(entry.ReadFromDB(first), 0);
        change(entry.fields);
        ASSERT_EQ(entry.WriteToDB(), 0);
    };
    // Adds a new entry of U and returns its stored minutes.
    auto addEntry = [&](const QString &project, const QString &task, TDateTime from, TDateTime till, int pause,
                        QString *key = nullptr) {
        TKLObjectTimestampDB entry(main);
        entry.fields.user_nr = U;
        entry.fields.project_nr = project;
        entry.fields.todo_nr = task;
        entry.fields.FromTime = from;
        entry.fields.TillTime = till;
        entry.fields.minutespause = pause;
        const QString added = entry.AddToDB();
        // An EXPECT, since the fatal form cannot be used in a function that returns a value.
        EXPECT_FALSE(added.isEmpty());
        if (key)
            *key = added;
        // The caller never sets minutesneeded, so the number read here is the one the save worked
        // out from the times and the pause.
        return count(QStringLiteral("select minutesneeded from times where times_nr = :k"), {{"k", added}});
    };

    // Minutes are till minus from minus pause: 90 - 15 = 75 for the new entry and 120 - 15 = 105
    // after TillTime moves to 10:00, so the totals rise by 30, not by 105. From 22:30 to 00:15
    // counts across midnight as 90 + 15 = 105, though both times carry the same date. An entry
    // without TillTime counts 0.
    const Step steps[] = {
        {"new entry 08:00-09:30, pause 15, on A and TA",
         [&] { EXPECT_EQ(addEntry(A, TA, at(10, 8, 0), at(10, 9, 30), 15, &first), 75); },
         {75, 75, 75, 0, 0}},
        {"only the comment changed",
         [&] { changeFirst([](TKLTimestampData &r) { r.comment = QStringLiteral("Nur Kommentar"); }); },
         {75, 75, 75, 0, 0}},
        {"TillTime 10:00", [&] { changeFirst([](TKLTimestampData &r) { r.TillTime = at(10, 10, 0); }); },
         {105, 105, 105, 0, 0}},
        {"project B, task emptied",
         [&] {
             // Project and task change in one save: 105 minutes have to leave A, TA and the
             // assignment on A, and arrive on B and the assignment there. The emptied task key is
             // stored as the none key, not as null.
             changeFirst([&](TKLTimestampData &r) {
                 r.project_nr = B;
                 r.todo_nr.clear();
             });
             EXPECT_EQ(text(QStringLiteral("select todo_nr from times where times_nr = :k"), {{"k", first}}), kNoneKey);
         },
         {0, 0, 0, 105, 105}},
        {"new entry on B over midnight 22:30-00:15, no pause",
         [&] { EXPECT_EQ(addEntry(B, QString(), at(10, 22, 30), at(10, 0, 15), 0), 105); },
         {0, 0, 0, 210, 210}},
        {"new entry on B without TillTime", [&] { EXPECT_EQ(addEntry(B, QString(), at(10, 11, 0), 0, 0), 0); },
         {0, 0, 0, 210, 210}},
        {"DeleteFromDB of the first entry",
         [&] { EXPECT_TRUE(TKLObjectTimestampDB::DeleteFromDB(first, main)); },
         {0, 0, 0, 105, 105}},
    };
    // All five totals are compared after every step, also those the step should leave alone, so
    // minutes booked on the wrong row show up at the step that caused it.
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(projectMinutes(A), step.totals.a);
        EXPECT_EQ(taskMinutes(TA), step.totals.ta);
        EXPECT_EQ(userMinutes(U, A), step.totals.ua);
        EXPECT_EQ(projectMinutes(B), step.totals.b);
        EXPECT_EQ(userMinutes(U, B), step.totals.ub);
    }

    // A second cancel finds no live row and takes nothing off.
    EXPECT_FALSE(TKLObjectTimestampDB::DeleteFromDB(first, main));
    EXPECT_EQ(projectMinutes(B), 105);
    // The totals agree with a recomputation from the live entries.
    RecalcProjectMinutes(A, false, false, main);
    // The saves only add and subtract differences, so an error would stay in the totals. The
    // recomputation has to arrive at the same numbers: 0 for A, and 105 for B from the entry
    // across midnight.
    RecalcProjectMinutes(B, false, false, main);
    EXPECT_EQ(projectMinutes(A), 0);
    EXPECT_EQ(projectMinutes(B), 105);
}

TEST_F(KLEntitySavesDbTest, AnEntryWrittenTwiceBooksItsMinutesOnce)
{
    const QString A = testKey(1), U = testKey(4);
    config->UseProjectAssignments = false;
    addProject(A, A);
    assign(testKey(5), U, A);
    TKLObjectTimestampDB entry(main);
    entry.fields.user_nr = U;
    entry.fields.project_nr = A;
    entry.fields.FromTime = at(10, 8, 0);
    entry.fields.TillTime = at(10, 9, 0);
    ASSERT_FALSE(entry.AddToDB().isEmpty());
    // No itemdate was set; the add takes the day of FromTime. It does not fall back to the clock,
    // as the next test shows with an entry that has neither and gets no key.
    EXPECT_EQ(entry.fields.itemdate, EncodeDate(2025, 3, 10));
    // The same object is saved again right after its add. It has to know that its 60 minutes are
    // booked already, or the project would stand at 120.
    ASSERT_EQ(entry.WriteToDB(), 0);
    EXPECT_EQ(projectMinutes(A), 60);
    // Without the user assignments setting the user's assignment is not touched.
    EXPECT_EQ(userMinutes(U, A), 0);
    // No condition is needed, because the table holds just this entry. The creator comes from the
    // signed-in user and not from U, for whom the time was entered.
    EXPECT_EQ(text(QStringLiteral("select creator_nr from times")), kUserS);
    EXPECT_EQ(text(QStringLiteral("select pricegroup_nr from times")), kNoneKey);
}

TEST_F(KLEntitySavesDbTest, AnEntryWithoutUserProjectOrDateGetsNoKeyAndBadKeysWriteNothing)
{
    const QString A = testKey(1), U = testKey(4);
    // The project exists, so each case below fails through its own bad or missing value and not
    // for want of a project row.
    addProject(A, A);
    struct Case {
        const char *what;
        QString user, project, task;
        TDateTime from;
    };
    const Case cases[] = {
        {"no user", QString(), A, QString(), at(10, 8, 0)},
        {"no project", U, QString(), QString(), at(10, 8, 0)},
        {"project not GUID text", U, QStringLiteral("abc"), QString(), at(10, 8, 0)},
        {"user not GUID text", QStringLiteral("abc'--"), A, QString(), at(10, 8, 0)},
        {"no date and no FromTime", U, A, QString(), 0},
        {"task not GUID text", U, A, QStringLiteral("abc"), at(10, 8, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TKLObjectTimestampDB entry(main);
        entry.fields.user_nr = c.user;
        entry.fields.project_nr = c.project;
        entry.fields.todo_nr = c.task;
        entry.fields.FromTime = c.from;
        // The case without a date must not carry a TillTime either, or the entry would still hold
        // a date.
        entry.fields.TillTime = c.from == 0 ? TDateTime(0) : at(10, 9, 0);
        EXPECT_TRUE(entry.AddToDB().isEmpty());
    }
    TKLObjectTimestampDB entry(main);
    entry.fields.times_nr = QStringLiteral("abc");
    entry.fields.user_nr = U;
    entry.fields.project_nr = A;
    // The entry's own key gives 6 before anything else is looked at or stored; the cancel with the
    // same text gives false.
    EXPECT_EQ(entry.WriteToDB(), 6);
    EXPECT_FALSE(TKLObjectTimestampDB::DeleteFromDB(QStringLiteral("abc"), main));
    // Covers all attempts above together: neither a row nor a minute may be left behind by any of
    // them.
    EXPECT_EQ(count(QStringLiteral("select count(*) from times")), 0);
    EXPECT_EQ(projectMinutes(A), 0);
}

TEST_F(KLEntitySavesDbTest, AnEntryWhoseMinutesCannotBeBookedIsNotWrittenEither)
{
    const QString A = testKey(1), U = testKey(4);
    config->UseProjectAssignments = true;
    addProject(A, A);
    // With the assignments setting on, the save has to book on this table, so its absence makes
    // the save fail at that booking while the entry and the project total could still be stored.
    exec(QStringLiteral("drop table userprojects"));
    TKLObjectTimestampDB entry(main);
    entry.fields.user_nr = U;
    entry.fields.project_nr = A;
    entry.fields.FromTime = at(10, 8, 0);
    entry.fields.TillTime = at(10, 9, 0);
    // The database error reaches the caller as an exception, not as an empty key. The two checks
    // below then hold only if the entry and its bookings are saved or undone as one.
    EXPECT_ANY_THROW(entry.AddToDB());
    EXPECT_EQ(count(QStringLiteral("select count(*) from times")), 0);
    EXPECT_EQ(projectMinutes(A), 0);
}

// ---- the row of a new key

TEST_F(KLEntitySavesDbTest, ARowWhoseKeyTheAddMadeIsInsertedWithoutLookingForItAndAGivenKeyIsLookedUp)
{
    const QString A = testKey(1), U = testKey(4);
    config->UseProjectAssignments = false;
    addProject(A, A);
    // Each case adds an object of the key (empty: the add makes one) with the text.
    using Add = std::function<QString(const QString &key, const QString &text)>;
    struct Case {
        const char *what;
        // The names the queries below are built from. textColumn is a column the add fills with
        // the text of the case, so it shows which of two saves the row holds.
        QString table, keyColumn, textColumn;
        Add add;
    };
    const Case cases[] = {
        {"time entry", QStringLiteral("times"), QStringLiteral("times_nr"), QStringLiteral("comment"),
         [&](const QString &key, const QString &text) {
             TKLObjectTimestampDB o(main);
             // An empty key asks the add to make one, and a filled key is kept. The same lambda
             // therefore serves both halves of the test, each time with a new object.
             o.fields.times_nr = key;
             o.fields.user_nr = U;
             o.fields.project_nr = A;
             o.fields.FromTime = at(10, 8, 0);
             o.fields.TillTime = at(10, 9, 0);
             o.fields.comment = text;
             return o.AddToDB();
         }},
        {"task", QStringLiteral("todo"), QStringLiteral("todo_nr"), QStringLiteral("comment"),
         [&](const QString &key, const QString &text) {
             TKLObjectTaskDB o(main);
             o.fields.todo_nr = key;
             o.fields.project_nr = A;
             o.fields.text = text;
             return o.AddToDB();
         }},
        {"project", QStringLiteral("projects"), QStringLiteral("project_nr"), QStringLiteral("projectname"),
         [&](const QString &key, const QString &text) {
             TKLObjectProjectDB o(main);
             o.fields.project_nr = key;
             o.fields.projectname = text;
             return o.AddToDB();
         }},
        {"reminder", QStringLiteral("reminders"), QStringLiteral("reminder_nr"), QStringLiteral("comment"),
         [&](const QString &key, const QString &text) {
             TKLObjectReminderDB o(main);
             o.fields.reminder_nr = key;
             o.fields.tablename = QStringLiteral("todo");
             o.fields.object_nr = A;
             o.fields.comment = text;
             return o.AddToDB();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList sent;
        // The observer writes into a list that lives only for this turn of the loop, so it has to
        // be taken off the connection again before the turn ends.
        main->SetStatementObserver([&sent](const QString &sql) { sent << sql; });
        // Reads of the row by its key, of all statements sent since the last call.
        const auto rowReads = [&] {
            const qsizetype reads = std::count_if(sent.begin(), sent.end(), [&](const QString &sql) {
                return sql.startsWith(QLatin1String("select"), Qt::CaseInsensitive)
                       && sql.contains(sentKeyCondition(main, c.keyColumn));
            });
            sent.clear();
            return reads;
        };
        const QString made = c.add(QString(), QStringLiteral("neu"));
        ASSERT_TRUE(KLIsGuidKeyText(made));
        EXPECT_EQ(rowReads(), 0);
        const QString rowSql = QStringLiteral("select %1 from %2 where %3 = :k").arg(c.textColumn, c.table, c.keyColumn);
        EXPECT_EQ(text(rowSql, {{"k", made}}), QStringLiteral("neu"));

        // A key the caller gives may have its row already: it is looked up and the row updated.
        EXPECT_EQ(c.add(made, QStringLiteral("geändert")), made);
        EXPECT_EQ(rowReads(), 1);
        main->SetStatementObserver({});
        // One row after two adds with the same key: the second add updated the row and did not
        // insert another.
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where %2 = :k").arg(c.table, c.keyColumn),
                        {{"k", made}}),
                  1);
        EXPECT_EQ(text(rowSql, {{"k", made}}), QStringLiteral("geändert"));
    }
}

// ---- projects

TEST_F(KLEntitySavesDbTest, ANewTeamSubprojectTakesTheLiveUsersOfItsMainProjectUnlessAskedNotTo)
{
    const QString M = testKey(1), U1 = testKey(11), U2 = testKey(12), U3 = testKey(13);
    const QString G1 = testKey(21), G2 = testKey(22);
    addProject(M, M, true, true);
    // U1 and U2 have different price groups, so the copy has to take the group along with the
    // user. U3 is cancelled on the main project and must not come back to life on the subproject.
    assign(testKey(31), U1, M, G1);
    assign(testKey(32), U2, M, G2);
    assign(testKey(33), U3, M, G1, true);

    TKLObjectProjectDB sub(main);
    sub.fields.project_nr = testKey(2);
    sub.fields.parent_project_nr = M;
    sub.fields.projectname = QStringLiteral("Teilprojekt");
    // The users are copied for a team project only, so the test first makes sure that a new
    // project is one by default.
    ASSERT_TRUE(sub.fields.teamproject);
    EXPECT_EQ(sub.AddToDB(), testKey(2));
    // The main project was stored with a time account of its own; getting a subproject turns that
    // off.
    EXPECT_EQ(count(QStringLiteral("select timeaccount from projects where project_nr = :k"), {{"k", M}}), 0);
    EXPECT_EQ(liveAssignments(testKey(2)), str(QStringList({U1 + u'/' + G1, U2 + u'/' + G2}).join(u',')));
    // The first subproject gets place 1 though the caller sets none.
    EXPECT_EQ(count(QStringLiteral("select subprojectorder from projects where project_nr = :k"),
                    {{"k", testKey(2)}}),
              1);

    TKLObjectProjectDB bare(main);
    bare.fields.project_nr = testKey(3);
    bare.fields.parent_project_nr = M;
    EXPECT_EQ(bare.WriteToDBDontAddUsers(), 0);
    // The flag counts for that one write. If it stayed set, a later plain write of the same object
    // would leave the users out as well.
    EXPECT_FALSE(bare.DontAddUsersFromMainProject);
    EXPECT_EQ(liveAssignments(testKey(3)), "");
}

// The editor's write leaves the booked minutes of a saved project as stored
// (a booking made after the read stays); a new project's row is written whole,
// and the users of the main project can be left out as with the plain write.
TEST_F(KLEntitySavesDbTest, TheEditorsWriteKeepsTheBookedMinutesOfASavedProject)
{
    const QString M = testKey(1);
    addProject(M, M, false, true, kNoneKey, kNoneKey, 100);
    TKLObjectProjectDB project(main);
    ASSERT_EQ(project.ReadFromDB(M), 0);
    // Stands for a booking made elsewhere while the editor is open: the row now holds 130, but the
    // object still holds the 100 it read.
    exec(QStringLiteral("update projects set minutesneeded = minutesneeded + 30 where project_nr = ?"), {M});
    project.fields.projectname = QStringLiteral("Umbenannt");
    // A value that is neither 100 nor 130, so the check below tells a kept column from one written
    // back out of the object.
    project.fields.minutesneeded = 5;
    EXPECT_EQ(project.WriteToDBKeepMinutes(), 0);
    EXPECT_EQ(projectMinutes(M), 130);
    EXPECT_EQ(count(QStringLiteral("select count(*) from projects where projectname = 'Umbenannt'"), {}), 1);
    // the next plain write writes the column again
    EXPECT_EQ(project.WriteToDB(), 0);
    EXPECT_EQ(projectMinutes(M), 5);

    TKLObjectProjectDB fresh(main);
    fresh.fields.project_nr = testKey(2);
    fresh.fields.parent_project_nr = M;
    fresh.fields.minutesneeded = 7;
    // The project is new, so there is no stored total to keep and the 7 from the object is
    // written. The argument leaves out the users of the main project, and the flag behind it is
    // lowered again afterwards.
    EXPECT_EQ(fresh.WriteToDBKeepMinutes(true), 0);
    EXPECT_EQ(projectMinutes(testKey(2)), 7);
    EXPECT_FALSE(fresh.DontAddUsersFromMainProject);
}

TEST_F(KLEntitySavesDbTest, ANewPersonInChargeAndStateAreLoggedAndToldOnceOnly)
{
    const QString M = testKey(1), U1 = testKey(11), U2 = testKey(12), U3 = testKey(13);
    // U1 is in charge and U2 is second, so the save below can be seen to address the new person
    // and not the old one.
    addProject(M, M, true, true, U1, U2);

    TKLObjectProjectDB project(main);
    ASSERT_EQ(project.ReadFromDB(M), 0);
    project.fields.incharge_nr = U3;
    project.fields.state = 1;
    ASSERT_EQ(project.WriteToDB(), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from projectprogress")), 1);
    EXPECT_EQ(count(QStringLiteral("select state from projectprogress where project_nr = :k and user_nr = :u"),
                    {{"k", M}, {"u", kUserS}}),
              1);
    // Message 16 goes to U3 alone, 17 to both U2 and U3. U1, who was in charge until this save,
    // gets none, and neither does the signed-in user who made the change.
    EXPECT_EQ(takeMessages(M), str(QStringList({msg(16, U3), msg(17, U2), msg(17, U3)}).join(u',')));
    EXPECT_EQ(text(QStringLiteral("select user_nr from projects")), U3);

    TKLObjectProjectDB again(main);
    ASSERT_EQ(again.ReadFromDB(M), 0);
    // Nothing was changed since the read, so the save finds the same person and state as stored.
    // The progress log keeps its one row and no message is written.
    ASSERT_EQ(again.WriteToDB(), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from projectprogress")), 1);
    EXPECT_EQ(takeMessages(M), "");
}

TEST_F(KLEntitySavesDbTest, ANewProjectTakesItsDefaultsItsClientsBillingAndAssignsItsPersonInCharge)
{
    const QString C = testKey(1), U1 = testKey(11), U2 = testKey(12);
    config->UseProjectAssignments = true;
    exec(QStringLiteral("insert into clients (client_nr, clientname, billingunit, priceperbillingunit) values "
                        "(?, 'C', 15, 80)"),
         {C});
    // U2 had been assigned to the second project and was taken off.
    assign(testKey(40), U2, testKey(3), kNoneKey, true);

    TKLObjectProjectDB project(main);
    project.fields.client_nr = C;
    project.fields.incharge_nr = U1;
    project.fields.projecttype_nr = QStringLiteral("{2326e200-89a4-4046-bdbb-b2043ca04e45}");
    // A place among subprojects means nothing for a project without a parent, so the add is
    // expected to set it back to 0.
    project.fields.subprojectorder = 4;
    const QString key = project.AddToDB();
    ASSERT_TRUE(KLIsGuidKeyText(key));
    // A main project is its own parent. No parent was given, so the add enters the key it has just
    // made, both in the object and in the row.
    EXPECT_EQ(project.fields.parent_project_nr, key);
    EXPECT_EQ(project.fields.billingunit, 15);
    // The field holds the price times 10000: the client's 80 becomes 800000, and the 500000 set
    // further down is a price of 50.
    EXPECT_EQ(project.fields.priceperbillingunit.value, 800000);
    EXPECT_EQ(project.fields.subprojectorder, 0);
    EXPECT_EQ(project.fields.projecttype_nr, kNoneKey);
    EXPECT_EQ(project.fields.created_workgroup_nr, kNoneKey);
    EXPECT_EQ(text(QStringLiteral("select parent_project_nr from projects where project_nr = :k"), {{"k", key}}), key);
    EXPECT_EQ(count(QStringLiteral("select billingunit from projects where project_nr = :k"), {{"k", key}}), 15);
    // With the assignments setting on, the person in charge is assigned by the save itself,
    // without a price group. The row's creator is the signed-in user, not U1.
    EXPECT_EQ(liveAssignments(key), str(U1 + u'/' + kNoneKey));
    EXPECT_EQ(text(QStringLiteral("select creator_nr from userprojects where project_nr = :k"), {{"k", key}}), kUserS);

    // A price of its own and a unit other than the default stay the project's;
    // a cancelled assignment of the person in charge comes back.
    TKLObjectProjectDB second(main);
    second.fields.project_nr = testKey(3);
    second.fields.client_nr = C;
    second.fields.incharge_nr = U2;
    second.fields.billingunit = 30;
    second.fields.priceperbillingunit.value = 500000;
    ASSERT_EQ(second.WriteToDB(), 0);
    EXPECT_EQ(second.fields.billingunit, 30);
    EXPECT_EQ(second.fields.priceperbillingunit.value, 500000);
    EXPECT_EQ(liveAssignments(testKey(3)), str(U2 + u'/' + kNoneKey));
    // Cancelled rows are counted too. One row means that the old assignment was made live again
    // instead of a second one being added beside it.
    EXPECT_EQ(count(QStringLiteral("select count(*) from userprojects where project_nr = :k"), {{"k", testKey(3)}}),
              1);

    // Keys that are no GUID text write nothing.
    TKLObjectProjectDB bad(main);
    bad.fields.project_nr = QStringLiteral("abc");
    EXPECT_EQ(bad.WriteToDB(), 6);
    TKLObjectProjectDB badClient(main);
    badClient.fields.client_nr = QStringLiteral("x' or '1'='1");
    // The same kind of bad text gives 4 in a reference and 6 in the project's own key. The count
    // below finds only the two projects saved before.
    EXPECT_EQ(badClient.WriteToDB(), 4);
    EXPECT_EQ(count(QStringLiteral("select count(*) from projects")), 2);
}

TEST_F(KLEntitySavesDbTest, TheTeamFlagFollowsTheMainProjectAcrossItsTree)
{
    const QString M = testKey(1), S1 = testKey(2), S2 = testKey(3);
    const QString U1 = testKey(11), U3 = testKey(13);
    addProject(M, M, true, false, U3);
    addProject(S1, M, true, false);
    addProject(S2, M, true, false);
    // The nine assignments get the numbers 31 to 39, so the one added later with 50 does not clash
    // with them.
    int n = 30;
    for (const QString &project : {M, S1, S2})
        for (const QString &user : {U1, U3, kUserS})
            assign(testKey(++n), user, project);

    TKLObjectProjectDB project(main);
    ASSERT_EQ(project.ReadFromDB(M), 0);
    project.fields.teamproject = false;
    ASSERT_EQ(project.WriteToDB(), 0);
    // Only the main project was changed and saved, yet both subprojects lose the flag too. U1 is
    // taken off all three, while U3 stays on the subprojects as well, although in charge of the
    // main project only.
    EXPECT_EQ(count(QStringLiteral("select count(*) from projects where teamproject <> 0")), 0);
    // Only the signed-in user and the person in charge stay on the tree.
    for (const QString &p : {M, S1, S2})
        EXPECT_EQ(liveAssignments(p), str(QStringList({U3 + u'/' + kNoneKey, kUserS + u'/' + kNoneKey}).join(u',')))
            << p.toStdString();

    ASSERT_EQ(project.ReadFromDB(M), 0);
    project.fields.teamproject = true;
    ASSERT_EQ(project.WriteToDB(), 0);
    // The flag returns to the whole tree, but the users do not: U1 is missing on S2 in the check
    // further down.
    EXPECT_EQ(count(QStringLiteral("select count(*) from projects where teamproject = 1")), 3);

    // A subproject leaving the team keeps the signed-in user and its own person in charge.
    assign(testKey(50), U1, S1);
    TKLObjectProjectDB sub(main);
    ASSERT_EQ(sub.ReadFromDB(S1), 0);
    sub.fields.teamproject = false;
    ASSERT_EQ(sub.WriteToDB(), 0);
    // S1 has nobody in charge, so only the signed-in user is left. U3 goes as well, because being
    // in charge of the main project does not count when the subproject itself leaves the team.
    EXPECT_EQ(liveAssignments(S1), str(kUserS + u'/' + kNoneKey));
    EXPECT_EQ(liveAssignments(S2), str(QStringList({U3 + u'/' + kNoneKey, kUserS + u'/' + kNoneKey}).join(u',')));
    // A change on a subproject does not travel upwards, and S2 keeps its users beside it.
    EXPECT_EQ(count(QStringLiteral("select teamproject from projects where project_nr = :k"), {{"k", M}}), 1);
}

TEST_F(KLEntitySavesDbTest, CancellingAProjectDeletesAssignmentsAndRunningEntriesAndCancelsTheRest)
{
    const QString P = testKey(1), SP = testKey(2), U = testKey(11);
    addProject(P, P);
    addProject(SP, P);
    assign(testKey(20), U, P);
    assign(testKey(21), U, SP);
    // The placeholder takes the end time: NULL leaves an entry running, :now makes it a finished
    // one. Each project gets one of each kind.
    const QString insertEntry = QStringLiteral("insert into times (times_nr, project_nr, user_nr, FromTime, "
                                               "TillTime, minutesneeded) values (?, ?, ?, :now, %1, 0)");
    exec(insertEntry.arg(QStringLiteral("NULL")), {testKey(30), P, U});    // running on P
    exec(insertEntry.arg(QStringLiteral(":now")), {testKey(31), P, U});    // done on P
    exec(insertEntry.arg(QStringLiteral("NULL")), {testKey(32), SP, U});   // running on SP
    exec(insertEntry.arg(QStringLiteral(":now")), {testKey(33), SP, U});   // done on SP
    addTask(testKey(40), P, 1);
    exec(QStringLiteral("insert into reminders (reminder_nr, tablename, object_nr) values (?, 'projects', ?)"),
         {testKey(50), P});

    EXPECT_TRUE(TKLObjectProjectDB::DeleteFromDB(P, main));
    // The one live project is SP: the cancel does not take the subproject along, and its
    // assignment stays too. The assignment on P is deleted outright, not marked as cancelled.
    EXPECT_EQ(count(QStringLiteral("select count(*) from projects where storniert is null")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from userprojects where project_nr = :k"), {{"k", P}}), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from userprojects where project_nr = :k"), {{"k", SP}}), 1);
    EXPECT_EQ(text(QStringLiteral("select times_nr from times where storniert is null")), testKey(33));
    // Two of four rows are left: the finished entry on P, now cancelled, and the finished one on
    // SP, still live. The running entries of both projects are gone, also the one on SP, which
    // itself stays.
    EXPECT_EQ(count(QStringLiteral("select count(*) from times")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from todo where storniert is null")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from reminders where storniert is null")), 0);

    // The project has no live row any more, so a second cancel reports false and must not touch
    // the entry that is left on SP.
    EXPECT_FALSE(TKLObjectProjectDB::DeleteFromDB(P, main));
    EXPECT_FALSE(TKLObjectProjectDB::DeleteFromDB(QStringLiteral("abc"), main));
    EXPECT_EQ(count(QStringLiteral("select count(*) from times where storniert is null")), 1);
}

// ---- tasks

TEST_F(KLEntitySavesDbTest, TasksAreNumberedAndAssigneeAndCreatorHearOfNewAssigneesAndStates)
{
    const QString P = testKey(1), C = testKey(11), X = testKey(12), Y = testKey(13);
    addProject(P, P);
    for (int number = 1; number <= 4; ++number)
        addTask(testKey(20 + number), P, number);
    // A template outside the project with a high number. It must not count when the next number is
    // looked up: the new task gets 5, not 51.
    addTask(testKey(29), kNoneKey, 50, true);

    TKLObjectTaskDB created(main);
    created.fields.project_nr = P;
    created.fields.user_nr = X;
    const QString task = created.AddToDB();
    ASSERT_FALSE(task.isEmpty());
    EXPECT_EQ(count(QStringLiteral("select todonumber from todo where todo_nr = :k"), {{"k", task}}), 5);
    EXPECT_EQ(created.fields.creator_nr, kUserS);
    // The new assignee is told. The creator is the signed-in user, who made the task and hears
    // nothing of it.
    EXPECT_EQ(takeMessages(task), str(msg(7, X)));

    // A task of C for X, each step read afresh and saved by S.
    const QString T = testKey(30);
    addTask(T, P, 6, false, C, X, 2);
    struct Step {
        const char *what;
        std::function<void(TKLTaskData &)> change;
        QStringList messages;
    };
    // Each step builds on the row the one before it stored: state 7 is told to Y and no longer to
    // X, because the step before it changed the assignee. State 5 reaches only the creator, states
    // 6 and 7 reach creator and assignee, and a save without a change tells nobody.
    const Step steps[] = {
        {"state 5", [](TKLTaskData &r) { r.taskstate = 5; }, {msg(12, C)}},
        {"state 6", [](TKLTaskData &r) { r.taskstate = 6; }, {msg(11, C), msg(11, X)}},
        {"assignee Y", [&](TKLTaskData &r) { r.user_nr = Y; }, {msg(7, Y), msg(13, C)}},
        {"state 7", [](TKLTaskData &r) { r.taskstate = 7; }, {msg(10, C), msg(10, Y)}},
        {"nothing changed", [](TKLTaskData &) {}, {}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        TKLObjectTaskDB t(main);
        ASSERT_EQ(t.ReadFromDB(T), 0);
        step.change(t.fields);
        ASSERT_EQ(t.WriteToDB(), 0);
        EXPECT_EQ(takeMessages(T), str(step.messages.join(u',')));
    }
    EXPECT_EQ(count(QStringLiteral("select todonumber from todo where todo_nr = :k"), {{"k", T}}), 6);

    // Another such task, done while C is signed in: C is not told about it.
    const QString T2 = testKey(31);
    addTask(T2, P, 7, false, C, X, 2);
    // The same move to state 6 told both C and X when S made it. With C signed in, only X is left,
    // so the recipients depend on who saves.
    KLSetCurrentUser({C, QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("C"), false, 0, QString(), QString()});
    TKLObjectTaskDB done(main);
    ASSERT_EQ(done.ReadFromDB(T2), 0);
    done.fields.taskstate = 6;
    ASSERT_EQ(done.WriteToDB(), 0);
    EXPECT_EQ(takeMessages(T2), str(msg(11, X)));
}

// Two new tasks numbered when their dialogs opened (both saw 7 as the
// highest) are saved one after the other: the second write finds its number
// taken and takes the next one inside its transaction. A saved task keeps its
// number even when another task shares it, and a new task that stands for an
// existing row (lastchange 0 on its own row) keeps its own number.
TEST_F(KLEntitySavesDbTest, ANewTaskWhoseNumberWasTakenMeanwhileGetsTheNextOne)
{
    const QString P = testKey(1);
    addProject(P, P);
    for (int number = 1; number <= 7; ++number)
        addTask(testKey(20 + number), P, number);
    // The template holds the very number the second task is to get. It neither blocks 9 nor pushes
    // the task on to 10.
    addTask(testKey(29), kNoneKey, 9, true);

    TKLObjectTaskDB first(main), second(main);
    for (TKLObjectTaskDB *task : {&first, &second}) {
        task->fields.todo_nr = task == &first ? testKey(40) : testKey(41);
        task->fields.project_nr = P;
        // Both objects ask for 8 before either is stored, so the clash appears only when the
        // second one is written.
        task->fields.todonumber = 8;
    }
    ASSERT_EQ(first.WriteToDB(), 0);
    ASSERT_EQ(second.WriteToDB(), 0);
    EXPECT_EQ(first.fields.todonumber, 8);
    // The number that was really taken is put back into the object too, so a dialog that goes on
    // with it shows the same number as the row.
    EXPECT_EQ(second.fields.todonumber, 9);
    EXPECT_EQ(count(QStringLiteral("select todonumber from todo where todo_nr = :k"), {{"k", testKey(41)}}), 9);

    // A saved task sharing a number with another is not renumbered by its save.
    exec(QStringLiteral("update todo set todonumber = 3 where todo_nr = ?"), {testKey(40)});
    TKLObjectTaskDB saved(main);
    ASSERT_EQ(saved.ReadFromDB(testKey(40)), 0);
    saved.fields.subject = QStringLiteral("geändert");
    ASSERT_EQ(saved.WriteToDB(), 0);
    EXPECT_EQ(count(QStringLiteral("select todonumber from todo where todo_nr = :k"), {{"k", testKey(40)}}), 3);

    // Its own row holds the number of a task written as if new: it stays.
    TKLObjectTaskDB again(main);
    ASSERT_EQ(again.ReadFromDB(testKey(41)), 0);
    // A zero lastchange makes the object pass for a new one, so its number is checked. The only
    // task found with 9 is the task itself, which must not count as a clash.
    again.fields.lastchange = 0;
    ASSERT_EQ(again.WriteToDB(), 0);
    EXPECT_EQ(again.fields.todonumber, 9);
}

TEST_F(KLEntitySavesDbTest, ATaskTheSignedInUserGivesAColleagueTellsOnlyTheColleagueAndIsNoted)
{
    const QString P = testKey(1), X = testKey(12);
    addProject(P, P);
    // The note names the assignee by first and last name, so the user row has to exist.
    addUser(X, QStringLiteral("Xaver"), QStringLiteral("Huber"));
    TConfiguration *settings = KLConfiguration();
    ASSERT_NE(settings, nullptr);
    settings->TodoAddNoteOnStateChange = true;

    TKLObjectTaskDB own(main);
    own.fields.project_nr = P;
    own.fields.user_nr = kUserS;
    const QString T = own.AddToDB();
    ASSERT_FALSE(T.isEmpty());
    EXPECT_EQ(takeMessages(T), "");
    // A task of one's own counts as read.
    EXPECT_EQ(own.fields.dateread, own.fields.datecreated);

    TKLObjectTaskDB t(main);
    ASSERT_EQ(t.ReadFromDB(T), 0);
    t.fields.user_nr = X;
    ASSERT_EQ(t.WriteToDB(), 0);
    // S is creator and also the one who saves, so only X is told.
    EXPECT_EQ(takeMessages(T), str(msg(7, X)));
    EXPECT_EQ(str(text(QStringLiteral("select subject from notes where todo_nr = :k"), {{"k", T}})),
              "Bearbeiter geändert auf Xaver Huber");

    // Into the task pool: no one to tell but the creator, who is signed in.
    ASSERT_EQ(t.ReadFromDB(T), 0);
    // The none key as assignee puts the task into the pool. X, who loses it, gets no message, and
    // the note carries the name of the pool in place of a user's.
    t.fields.user_nr = kNoneKey;
    ASSERT_EQ(t.WriteToDB(), 0);
    EXPECT_EQ(takeMessages(T), "");
    EXPECT_EQ(count(QStringLiteral("select count(*) from notes where subject = :s"),
                    {{"s", QStringLiteral("Bearbeiter geändert auf Aufgabenpool")}}),
              1);
}

TEST_F(KLEntitySavesDbTest, ATemplateLosesNumberDatesAndProjectOnEverySave)
{
    const QString P = testKey(1), G = testKey(5);
    addProject(P, P);
    TKLObjectTaskDB task(main);
    task.fields.todo_nr = testKey(30);
    task.fields.istemplate = true;
    task.fields.todogroup_nr = G;
    // The first turn inserts the row and the second updates it. All fields are filled again in
    // each turn, as the save may have emptied them in the object, so the clearing is shown for
    // both ways of writing.
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save);
        task.fields.project_nr = P;
        task.fields.todonumber = 9;
        task.fields.progress = 50;
        task.fields.taskstate = 2;
        task.fields.datestart = at(3, 8, 0);
        task.fields.datedue = at(4, 8, 0);
        task.fields.datedone = at(5, 8, 0);
        task.fields.MinutesNeeded = 30;
        task.fields.taskstatecomment = QStringLiteral("läuft");
        task.fields.dependsontodo_nr = testKey(31);
        ASSERT_EQ(task.WriteToDB(), 0);
        // One sum stands for four columns: none of the values set above is negative, so what is
        // left over in one cannot be balanced by another. A null in one of them would read as 0 as
        // well.
        EXPECT_EQ(count(QStringLiteral("select todonumber + progress + taskstate + minutesneeded from todo")), 0);
        EXPECT_EQ(text(QStringLiteral("select project_nr from todo")), kNoneKey);
        // The group is the one reference a template keeps; the project is replaced by the none
        // key.
        EXPECT_EQ(text(QStringLiteral("select todogroup_nr from todo")), G);
        EXPECT_TRUE(dateTime(QStringLiteral("select ToBeDoneFrom from todo")).isNull());
        EXPECT_TRUE(dateTime(QStringLiteral("select DoneDate from todo")).isNull());
        EXPECT_EQ(dateTime(QStringLiteral("select ReadDate from todo")),
                  dateTime(QStringLiteral("select date_created from todo")));
        // These two values are checked through the entity's own read, which also shows that a
        // stored template can be loaded again.
        TKLObjectTaskDB stored(main);
        ASSERT_EQ(stored.ReadFromDB(testKey(30)), 0);
        EXPECT_TRUE(IsGUIDEmpty(stored.fields.dependsontodo_nr));
        EXPECT_TRUE(stored.fields.taskstatecomment.isEmpty());
    }
    // Saved as a task it gets a number and leaves its group.
    task.fields.istemplate = false;
    // Zero means that the task has no number yet. The save then gives one although the row exists
    // already, while a saved task that has a number keeps it. No other task is there, so it gets
    // 1.
    task.fields.todonumber = 0;
    ASSERT_EQ(task.WriteToDB(), 0);
    EXPECT_EQ(count(QStringLiteral("select todonumber from todo")), 1);
    EXPECT_EQ(text(QStringLiteral("select todogroup_nr from todo")), kNoneKey);
}

TEST_F(KLEntitySavesDbTest, ATaskMovedToAnotherProjectTakesItsEntriesAndMinutesAlong)
{
    const QString A = testKey(1), B = testKey(2), U = testKey(11), T = testKey(30);
    // The 90 minutes are entered by hand to match the entry inserted below, as neither row goes
    // through a save that would book them.
    addProject(A, A, true, true, kNoneKey, kNoneKey, 90);
    addProject(B, B);
    addTask(T, A, 1);
    exec(QStringLiteral("insert into times (times_nr, project_nr, todo_nr, user_nr, itemdate, FromTime, TillTime, "
                        "minutesneeded) values (?, ?, ?, ?, :now, :now, :now, 90)"),
         {testKey(40), A, T, U});
    TKLObjectTaskDB task(main);
    ASSERT_EQ(task.ReadFromDB(T), 0);
    task.fields.project_nr = B;
    ASSERT_EQ(task.WriteToDB(), 0);
    EXPECT_EQ(text(QStringLiteral("select project_nr from todo")), B);
    // Only the task was changed and saved. Its entry has to follow, or the 90 minutes would stand
    // on B while the entry still pointed to A; the totals move with it, from 90 and 0 to 0 and 90.
    EXPECT_EQ(text(QStringLiteral("select project_nr from times")), B);
    EXPECT_EQ(projectMinutes(A), 0);
    EXPECT_EQ(projectMinutes(B), 90);
}

} // namespace
