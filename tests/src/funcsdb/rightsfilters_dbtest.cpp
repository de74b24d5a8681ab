// The workgroup and rights conditions run on every test server against a small
// company: which users, projects, clients and time entries each condition lets
// through, for members, leaders, deputies (in and out of their period) and with
// the leader rights; the user list of a workgroup and the project-type lists.

#include "rightsfilters.h"

#include "kl_clock.h"
#include "kl_testmaindb.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;

namespace rightsfilters_dbtest {

// Builds readable keys in GUID form: key('A', 10) gives {A0000010-0000-4000-8000-000000000000}.
// The kind must be a letter from A to F so that the text stays valid hexadecimal. The number is
// padded to seven decimal digits, and a longer one would break the form.
QString key(char kind, int n)
{
    return QStringLiteral("{%1%2-0000-4000-8000-000000000000}").arg(QChar::fromLatin1(kind)).arg(n, 7, 10, QLatin1Char('0'));
}

// Users.
const QString kMe = key('A', 1);
const QString kAnna = key('A', 2);
const QString kBen = key('A', 3);
const QString kCarl = key('A', 4);
const QString kDora = key('A', 5);
const QString kEmil = key('A', 6);
const QString kFrida = key('A', 7);
const QString kGerd = key('A', 8);
const QString kHans = key('A', 9);
const QString kIris = key('A', 10);
// Workgroups: A (me a member), B (I lead it), C, D (my deputy period runs),
// E (my deputy period ended), F (deputy switched off), X (cancelled, I lead it).
const QString kWgA = key('B', 1);
const QString kWgB = key('B', 2);
const QString kWgC = key('B', 3);
const QString kWgD = key('B', 4);
const QString kWgE = key('B', 5);
const QString kWgF = key('B', 6);
const QString kWgX = key('B', 7);
// Projects; P_L is led by me, P_LS is its subproject, P_SEC has me as deputy.
const QString kPA = key('C', 1);
const QString kPB = key('C', 2);
const QString kPC = key('C', 3);
const QString kPD = key('C', 4);
const QString kPE = key('C', 5);
const QString kPF = key('C', 6);
const QString kPL = key('C', 7);
const QString kPLS = key('C', 8);
const QString kPSec = key('C', 9);
// Clients.
const QString kK1 = key('D', 1);
const QString kK2 = key('D', 2);
const QString kK3 = key('D', 3);
const QString kK4 = key('D', 4);
const QString kK5 = key('D', 5);
const QString kK6 = key('D', 6);
// Project types.
const QString kTypeActive = key('E', 1);
const QString kTypeInactive = key('E', 2);
const QString kTypeCancelled = key('E', 3);
const QString kTypeFormerNone = QString::fromUtf16(KLFormerProjecttypeNoneNr);
// The all-zero key is not the same as an empty text: some functions below treat the two alike,
// others do not, and the tests hold both behaviours fixed.
const QString kZero = QStringLiteral("{00000000-0000-0000-0000-000000000000}");

const QString kAllTimes = QString::fromUtf16(KLRightAllTimes);
const QString kWgTimes = QString::fromUtf16(KLRightWorkgroupTimes);
const QString kPlTimes = QString::fromUtf16(KLRightProjectLeaderTimes);
const QString kLeTimes = QString::fromUtf16(KLRightLeaderEmployeeTimes);
const QString kLpTimes = QString::fromUtf16(KLRightLeaderProjectTimes);

// The aliases u and p are the ones handed to AddRightsFilterToSQL. The parent project is joined
// with a left join because of the listed projects kPLS alone has a parent; an inner join would
// leave nothing but time entry 9. The order by shows that a condition must be inserted before it,
// not appended.
const QString kTimesSql = QStringLiteral(
    "select t.time_nr from times t inner join users u on u.user_nr = t.user_nr inner join projects p on p.project_nr = "
    "t.project_nr left join projects pp on pp.project_nr = p.parentproject_nr order by t.time_nr");

using IdSet = QSet<int>;
using KeySet = QSet<QString>;

// A QSet has no fixed order, so the numbers are sorted to make failure messages comparable between
// runs.
std::string show(const IdSet &ids)
{
    QList<int> l(ids.begin(), ids.end());
    std::sort(l.begin(), l.end());
    std::string s;
    for (int i : l)
        s += std::to_string(i) + ' ';
    return s;
}

// Both ends are included: range(1, 13) stands for all time entries of the company.
IdSet range(int from, int till)
{
    IdSet s;
    for (int i = from; i <= till; ++i)
        s.insert(i);
    return s;
}

// Sunday 10 March 2024, 13:00 local time.
class RightsFiltersDbTest : public test::MainDbTest {
protected:
    // The base class comes first because it provides the database. The clock, the user and the
    // mode are set before the company is created, so every test starts from the same day and the
    // same rights.
    void SetUp() override
    {
        MainDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone. Without
        // this test the rest would go on and work on a database that is not there.
        if (IsSkipped() || HasFatalFailure())
            return;
        KLFuncsInitialize();
        // The deputy periods of the company are laid around this day: that of D began the day
        // before, that of E ended in February. Moving the date changes the expected sets.
        fixedClock = std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC));
        clock = std::make_unique<ScopedClock>(fixedClock);
        signIn(kMe, {});
        setMode(klwmMultiWorkgroup);
        createCompany();
    }
    // Undoes SetUp in the opposite direction, with the base class last because it was set up
    // first.
    void TearDown() override
    {
        clock.reset();
        KLClearCurrentUser();
        KLFuncsFinalize();
        MainDbTest::TearDown();
    }

    // Every user signed in here gets A as main workgroup, whatever the users table says. Tests
    // that look from Ben's side therefore pass his key as an argument and do not sign him in.
    static void signIn(const QString &userNr, const QStringList &rights)
    {
        KLClearCurrentUser();
        TKLCurrentUser u;
        u.userNr = userNr;
        u.mainWorkgroupNr = kWgA;
        KLSetCurrentUser(u);
        KLSetProjecttimeAvailable(true);
        // Comes last because KLClearCurrentUser drops loaded rights. With an empty list it still
        // leaves a loaded cache that grants nothing.
        grant(rights);
    }
    // Replaces the rights of the user and does not add to them. LeaderByRightsOnAnyColumn depends
    // on this when it goes from one leader right to the other.
    static void grant(const QStringList &rights)
    {
        QHash<QString, int> cache;
        for (const QString &r : rights)
            cache.insert(r, 1);
        KLLoadUserRights(cache);
    }
    // Changes the shared settings, which then hold for the rest of the test. Leaving out the
    // second argument switches the workgroup module on, even if an earlier call had switched it
    // off.
    static void setMode(TKLWorkgroupMode mode, bool module = true)
    {
        KLSysConfiguration()->ModuleActiveWorkgroups = module;
        KLSysConfiguration()->WorkgroupMode = mode;
    }
    // Midnight local time. An end date made this way lies at the very start of its day, which
    // matters for the last day of a deputy period.
    static QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

    // Each record is there for one reason: for most rules there is one that fulfils it and one
    // that just misses it. Adding a record here can change the expected sets of many tests at
    // once.
    void createCompany()
    {
        createTable(QStringLiteral("users"), {"user_nr varchar(38)", "lastname varchar(40)", "mainworkgroup_nr varchar(38)",
                                              "active integer", "storniert DT"});
        createTable(QStringLiteral("workgroups"),
                    {"workgroup_nr varchar(38)", "groupname varchar(40)", "incharge_nr varchar(38)",
                     "secondincharge_nr varchar(38)", "secondinchargeactive integer",
                     "date_secondinchargeactive_FROM DT", "date_secondinchargeactive_till DT", "isdefault integer",
                     "storniert DT"});
        createTable(QStringLiteral("workgroupusers"), {"workgroup_nr varchar(38)", "user_nr varchar(38)", "storniert DT"});
        createTable(QStringLiteral("workgroupprojects"),
                    {"workgroup_nr varchar(38)", "project_nr varchar(38)", "storniert DT"});
        createTable(QStringLiteral("userprojects"), {"user_nr varchar(38)", "project_nr varchar(38)", "storniert DT"});
        createTable(QStringLiteral("projects"),
                    {"project_nr varchar(38)", "client_nr varchar(38)", "user_nr varchar(38)",
                     "secondincharge_nr varchar(38)", "parentproject_nr varchar(38)", "created_workgroup_nr varchar(38)",
                     "storniert DT"});
        createTable(QStringLiteral("clients"), {"client_nr varchar(38)", "created_workgroup_nr varchar(38)", "storniert DT"});
        createTable(QStringLiteral("employments"), {"user_nr varchar(38)", "storniert DT"});
        createTable(QStringLiteral("times"), {"time_nr integer", "user_nr varchar(38)", "project_nr varchar(38)"});

        const QString user = QStringLiteral("insert into users (user_nr, lastname, mainworkgroup_nr, active) values (?, ?, ?, ?)");
        exec(user, {kMe, QStringLiteral("Ich"), kWgA, 1});
        exec(user, {kAnna, QStringLiteral("Anna"), kWgA, 1});
        exec(user, {kBen, QStringLiteral("Ben"), kWgB, 1});
        exec(user, {kCarl, QStringLiteral("Carl"), kWgC, 1});
        // Dora has C as main workgroup but is a member of D. This separates conditions on
        // membership from conditions on the main workgroup.
        exec(user, {kDora, QStringLiteral("Dora"), kWgC, 1});
        exec(user, {kEmil, QStringLiteral("Emil"), kWgE, 1});
        // Frida is the opposite case: her main workgroup is B, but her membership there is
        // cancelled further down.
        exec(user, {kFrida, QStringLiteral("Frida"), kWgB, 1});
        exec(user, {kGerd, QStringLiteral("Gerd"), kWgF, 1});
        // Hans is a valid member of A but inactive. He is seen in the multi-workgroup mode and
        // missing in the single-workgroup mode.
        exec(user, {kHans, QStringLiteral("Hans"), kWgA, 0});
        exec(user, {kIris, QStringLiteral("Iris"), kWgX, 1});

        const QString group = QStringLiteral(
            "insert into workgroups (workgroup_nr, groupname, incharge_nr, secondincharge_nr, secondinchargeactive, "
            "date_secondinchargeactive_FROM, date_secondinchargeactive_till, isdefault, storniert) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // A default-constructed QVariant is written to the database as NULL, here meaning no
        // deputy, an open period or a record that is not cancelled.
        const QVariant none;
        exec(group, {kWgA, QStringLiteral("A"), kCarl, none, 0, none, none, 1, none});
        exec(group, {kWgB, QStringLiteral("B"), kMe, none, 0, none, none, 0, none});
        exec(group, {kWgC, QStringLiteral("C"), kCarl, none, 0, none, none, 0, none});
        // The period began on 9 March 2024 and has no end, so on the fixed day, 10 March, my
        // deputyship is running.
        exec(group, {kWgD, QStringLiteral("D"), kCarl, kMe, 1, at(2024, 3, 9), none, 0, none});
        // No begin, and an end on 29 February 2024. The deputy flag is still 1, so the date alone
        // has to exclude this group.
        exec(group, {kWgE, QStringLiteral("E"), kCarl, kMe, 1, none, at(2024, 2, 29), 0, none});
        // No dates at all, so the period would be open on both sides. The switched-off flag is
        // what excludes the group.
        exec(group, {kWgF, QStringLiteral("F"), kCarl, kMe, 0, none, none, 0, none});
        exec(group, {kWgX, QStringLiteral("X"), kMe, none, 0, none, none, 0, at(2023, 12, 1)});

        const QString member = QStringLiteral("insert into workgroupusers (workgroup_nr, user_nr, storniert) values (?, ?, ?)");
        exec(member, {kWgA, kMe, none});
        exec(member, {kWgA, kAnna, none});
        exec(member, {kWgA, kHans, none});
        exec(member, {kWgB, kBen, none});
        // Leaves Ben as the one valid member of B.
        exec(member, {kWgB, kFrida, at(2024, 1, 1)});
        exec(member, {kWgC, kCarl, none});
        exec(member, {kWgD, kDora, none});
        exec(member, {kWgE, kEmil, none});
        exec(member, {kWgF, kGerd, none});
        exec(member, {kWgX, kIris, none});

        const QString project = QStringLiteral(
            "insert into projects (project_nr, client_nr, user_nr, secondincharge_nr, parentproject_nr, "
            "created_workgroup_nr) values (?, ?, ?, ?, ?, ?)");
        exec(project, {kPA, kK1, kCarl, none, none, kWgA});
        exec(project, {kPB, kK2, kCarl, none, none, kWgB});
        exec(project, {kPC, kK3, kCarl, none, none, kWgC});
        exec(project, {kPD, kK5, kCarl, none, none, kWgD});
        exec(project, {kPE, kK6, kCarl, none, none, kWgE});
        exec(project, {kPF, kK6, kCarl, none, none, kWgF});
        exec(project, {kPL, kK3, kMe, none, none, kWgC});
        exec(project, {kPLS, kK3, kCarl, none, kPL, kWgC});
        exec(project, {kPSec, kK3, kCarl, kMe, none, kWgC});

        const QString wgProject = QStringLiteral("insert into workgroupprojects (workgroup_nr, project_nr) values (?, ?)");
        const std::pair<QString, QString> wgProjects[] = {{kWgA, kPA}, {kWgB, kPB}, {kWgC, kPC}, {kWgD, kPD}, {kWgE, kPE},
                                                          {kWgF, kPF}, {kWgC, kPL}, {kWgC, kPLS}, {kWgC, kPSec}};
        for (const auto &[wg, p] : wgProjects)
            exec(wgProject, {wg, p});

        const QString assign = QStringLiteral("insert into userprojects (user_nr, project_nr, storniert) values (?, ?, ?)");
        exec(assign, {kMe, kPA, none});
        exec(assign, {kAnna, kPA, none});
        // Ben is a member of B but assigned to a project of C, and in the next row Carl of C to a
        // project of B. This tells members of a led group apart from people assigned to its
        // projects.
        exec(assign, {kBen, kPC, none});
        exec(assign, {kCarl, kPB, none});
        exec(assign, {kDora, kPD, none});
        exec(assign, {kEmil, kPE, none});
        exec(assign, {kGerd, kPF, none});
        exec(assign, {kIris, kPC, none});
        exec(assign, {kHans, kPB, at(2024, 1, 1)});

        const QString client = QStringLiteral("insert into clients (client_nr, created_workgroup_nr) values (?, ?)");
        const std::pair<QString, QString> clients[] = {{kK1, kWgA}, {kK2, kWgB}, {kK3, kWgC},
                                                       {kK4, kWgA}, {kK5, kWgD}, {kK6, kWgE}};
        for (const auto &[c, wg] : clients)
            exec(client, {c, wg});

        exec(QStringLiteral("insert into employments (user_nr, storniert) values (?, ?)"), {kMe, none});
        exec(QStringLiteral("insert into employments (user_nr, storniert) values (?, ?)"), {kBen, none});
        // Anna's employment is cancelled, which leaves Ben and me as the employed users.
        exec(QStringLiteral("insert into employments (user_nr, storniert) values (?, ?)"), {kAnna, at(2024, 1, 1)});

        const std::pair<QString, QString> times[] = {
            {kMe, kPA},   {kAnna, kPA}, {kBen, kPB},  {kBen, kPC},  {kCarl, kPC},   {kCarl, kPB},  {kDora, kPD},
            {kEmil, kPE}, {kCarl, kPLS}, {kCarl, kPSec}, {kAnna, kPL}, {kGerd, kPF}, {kIris, kPC}};
        int n = 0;
        for (const auto &[u, p] : times)
            exec(QStringLiteral("insert into times (time_nr, user_nr, project_nr) values (?, ?, ?)"), {++n, u, p});
    }

    // The first column of every row of the text with the condition added.
    QStringList column(const QString &sql, const QString &condition)
    {
        QStringList values;
        try {
            auto q = KLDBOpenSQL(KLDBAddWhereCondition(sql, condition));
            for (q->First(); !q->Eof(); q->Next())
                values << q->Fields(0).AsString();
        } catch (const std::exception &e) {
            // An exception is turned into a failure that shows the finished SQL text. The test
            // goes on with the rows read so far, so one rejected statement does not hide the
            // results of the next ones.
            ADD_FAILURE() << e.what() << "\n" << KLDBAddWhereCondition(sql, condition).toStdString();
        }
        return values;
    }
    // A set ignores order and repeated rows. Tests for which these matter compare the list from
    // column directly.
    KeySet keys(const QString &sql, const QString &condition)
    {
        const QStringList l = column(sql, condition);
        return KeySet(l.begin(), l.end());
    }
    // The aliases u, c and p in these three helpers have to match the ones the tests pass to the
    // filter functions, otherwise the condition names a table that is not in the statement.
    KeySet users(const QString &condition) { return keys(QStringLiteral("select u.user_nr from users u"), condition); }
    KeySet clients(const QString &condition) { return keys(QStringLiteral("select c.client_nr from clients c"), condition); }
    KeySet projects(const QString &condition) { return keys(QStringLiteral("select p.project_nr from projects p"), condition); }
    KeySet workgroups(const QString &subSelect)
    {
        // The text placed after "in" must bring its own parentheses, as the workgroup functions
        // tested here do.
        return keys(QStringLiteral("select workgroup_nr from workgroups"), QStringLiteral("workgroup_nr in ") + subSelect);
    }
    IdSet times(const QString &sql)
    {
        IdSet ids;
        try {
            auto q = KLDBOpenSQL(sql);
            for (q->First(); !q->Eof(); q->Next())
                ids.insert(q->Fields(0).AsInteger());
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what() << "\n" << sql.toStdString();
        }
        return ids;
    }

    // Shared with the installed clock, so a test can move the time with set() while the clock
    // stays in place.
    std::shared_ptr<FixedClock> fixedClock;
    std::unique_ptr<ScopedClock> clock;
};

TEST_F(RightsFiltersDbTest, TimeEntriesEachVisibilitySees)
{
    // Three results in figures: the workgroup right gives 1 and 2, since Anna's entry 11 lies on a
    // project of C. The leader right for employees adds Ben's 3 and 4 and Dora's 7. The one for
    // projects adds 3, 6 and 7, the entries on PB and PD. Where the right for a visibility is
    // missing, my own entry 1 remains.
    const struct {
        TKLWorkgroupMode wgMode;
        bool module;
        TqvKLVisibilityMode mode;
        QStringList rights;
        QString workgroup;
        // Passed as the last argument. In the row that sets it, the workgroup visibility lets all
        // 13 entries through, although the same rights give 1 and 2 without it.
        bool ignore;
        IdSet expected;
    } cases[] = {
        {klwmMultiWorkgroup, false, klvmOwn, {}, {}, false, {1}},
        {klwmMultiWorkgroup, false, klvmOwn, {kAllTimes, kWgTimes, kPlTimes, kLeTimes, kLpTimes}, {}, false, {1}},
        {klwmMultiWorkgroup, false, klvmAll, {kAllTimes}, {}, false, range(1, 13)},
        {klwmMultiWorkgroup, false, klvmAll, {}, {}, false, {1}},
        {klwmMultiWorkgroup, false, klvmInChargeOfProject, {kPlTimes}, {}, false, {9, 10, 11}},
        // Members of my workgroup A on projects of A.
        {klwmMultiWorkgroup, true, klvmWorkgroup, {kWgTimes}, {}, false, {1, 2}},
        // ... and the assigned members of B (led) and D (deputy in his period), not E, F or X.
        {klwmMultiWorkgroup, true, klvmWorkgroup, {kWgTimes, kLeTimes}, {}, false, {1, 2, 3, 4, 7}},
        // ... or the assigned projects of B and D.
        {klwmMultiWorkgroup, true, klvmWorkgroup, {kWgTimes, kLpTimes}, {}, false, {1, 2, 3, 6, 7}},
        {klwmMultiWorkgroup, true, klvmWorkgroup, {kWgTimes}, {}, true, range(1, 13)},
        {klwmMultiWorkgroup, true, klvmWorkgroup, {}, {}, false, {1}},
        {klwmMultiWorkgroup, true, klvmInChargeOfWorkgroup, {kLeTimes, kLpTimes}, {}, false, {3, 4, 6, 7}},
        {klwmMultiWorkgroup, true, klvmInChargeOfWorkgroup, {kLeTimes}, {}, false, {3, 4, 7}},
        {klwmMultiWorkgroup, true, klvmInChargeOfWorkgroup, {}, {}, false, {1}},
        {klwmMultiWorkgroup, true, klvmInChargeOfProject, {kPlTimes}, {}, false, {9, 10, 11}},
        {klwmMultiWorkgroup, true, klvmAll, {kAllTimes}, kWgB, false, {3, 6}},
        {klwmMultiWorkgroup, true, klvmOwn, {kAllTimes, kWgTimes, kPlTimes, kLeTimes, kLpTimes}, {}, false, {1}},
        {klwmSingleworkgroup, true, klvmWorkgroup, {kWgTimes}, {}, false, {1, 2}},
        {klwmSingleworkgroup, true, klvmOwn, {kWgTimes}, {}, false, {1}},
    };
    for (const auto &c : cases) {
        // Mode and rights are set before the statement is built, because the condition text is put
        // together from the state at that moment.
        setMode(c.wgMode, c.module);
        grant(c.rights);
        const QString sql = AddRightsFilterToSQL(kTimesSql, c.mode, QStringLiteral("u"), QStringLiteral("p"), c.workgroup, c.ignore);
        const IdSet got = times(sql);
        EXPECT_EQ(got, c.expected) << "workgroup mode " << int(c.wgMode) << (c.module ? "" : " (module off)")
                                   << ", visibility " << int(c.mode) << ", rights "
                                   << c.rights.join(u',').toStdString() << ": got " << show(got) << "\n"
                                   << sql.toStdString();
    }
    // Errors would be collected by the notifier. An empty list means that no row of the table got
    // its result after an error message.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(RightsFiltersDbTest, LedWorkgroupsFollowTheDeputyPeriod)
{
    EXPECT_EQ(workgroups(GetWorkgroupsInChargeSQL()), (KeySet{kWgB, kWgD}));
    // Carl keeps D even while his deputy is active, and E and F as well: a deputy is added to the
    // leader and does not replace him.
    EXPECT_EQ(workgroups(GetWorkgroupsInChargeSQL(kCarl)), (KeySet{kWgA, kWgC, kWgD, kWgE, kWgF}));
    // Three weeks earlier the deputy period of D has not begun and that of E still runs.
    fixedClock->set(QDateTime(QDate(2024, 2, 18), QTime(12, 0), Qt::UTC));
    EXPECT_EQ(workgroups(GetWorkgroupsInChargeSQL()), (KeySet{kWgB, kWgE}));
    // Its last day still counts.
    fixedClock->set(QDateTime(QDate(2024, 2, 29), QTime(20, 0), Qt::UTC));
    EXPECT_EQ(workgroups(GetWorkgroupsInChargeSQL()), (KeySet{kWgB, kWgE}));

    EXPECT_EQ(workgroups(GetWorkgroupsOfLedProjectsSQL()), (KeySet{kWgC}));
    EXPECT_EQ(workgroups(GetWorkgroupsOfAssignedProjectsSQL()), (KeySet{kWgA}));
    // Ben is a member of B, but his one assignment is to PC. The result follows the assignment and
    // not the membership.
    EXPECT_EQ(workgroups(GetWorkgroupsOfAssignedProjectsSQL(kBen)), (KeySet{kWgC}));
}

TEST_F(RightsFiltersDbTest, UsersSeenThroughWorkgroups)
{
    const QString u = QStringLiteral("u");
    EXPECT_EQ(users(GetWorkgroupFilterUsersExists(u)), (KeySet{kMe, kAnna, kHans}));
    EXPECT_EQ(users(GetWorkgroupFilterUsersExists(u, QString(), kWgA)), (KeySet{kMe, kAnna, kHans}));
    EXPECT_EQ(users(GetWorkgroupFilterUsersExists(u, QString(), kWgB)), KeySet{});
    EXPECT_EQ(users(GetWorkgroupFilterUsersExists(u, kBen)), (KeySet{kBen}));
    EXPECT_EQ(users(GetWorkgroupFilterWorkgroupUsers(u, kWgB)), (KeySet{kBen}));
    // With an empty workgroup any valid membership counts, even Iris's in the cancelled group X.
    // Frida is missing because her membership is cancelled.
    EXPECT_EQ(users(GetWorkgroupFilterWorkgroupUsers(u, QString())),
              (KeySet{kMe, kAnna, kHans, kBen, kCarl, kDora, kEmil, kGerd, kIris}));
    // The zero key lifts the condition altogether. All ten users come back, including Frida, who
    // is missing in the line above.
    EXPECT_EQ(users(GetWorkgroupFilterWorkgroupUsers(u, kZero)).size(), 10);
    // Ben and Dora are members of B and D. Carl comes in through his assignment to PB. Hans had
    // one as well, but it is cancelled.
    EXPECT_EQ(users(GetWorkgroupFilterLeaderUsers(u)), (KeySet{kBen, kCarl, kDora}));
    EXPECT_EQ(users(GetWorkgroupFilterMainWorkgroupUsers(u)), (KeySet{kBen, kDora}));
    EXPECT_EQ(users(GetWorkgroupFilterUserProjects(u, QString())), (KeySet{kBen, kDora}));

    setMode(klwmSingleworkgroup);
    // In this mode the main workgroup takes the place of the memberships and inactive users drop
    // out, so Hans is gone.
    EXPECT_EQ(users(GetWorkgroupFilterUsersExists(u)), (KeySet{kMe, kAnna}));
    EXPECT_EQ(users(GetWorkgroupFilterUsersExists(u, QString(), kWgB)), KeySet{});
    EXPECT_EQ(users(GetWorkgroupFilterWorkgroupUsers(u, kWgA)), (KeySet{kMe, kAnna}));
    // Ben alone has B as main workgroup together with a valid membership. Dora's main workgroup is
    // C, and Frida's membership is cancelled.
    EXPECT_EQ(users(GetWorkgroupFilterMainWorkgroupUsers(u)), (KeySet{kBen}));
}

TEST_F(RightsFiltersDbTest, ProjectsAndClientsSeenThroughWorkgroups)
{
    EXPECT_EQ(projects(GetWorkgroupFilterProjects(QStringLiteral("p"))), (KeySet{kPA}));
    EXPECT_EQ(projects(GetWorkgroupFilterProjects(QStringLiteral("p"), kBen)), (KeySet{kPB}));
    EXPECT_EQ(projects(GetWorkgroupFilterUserProjects(QString(), QStringLiteral("p"))), (KeySet{kPB, kPD}));

    const QString c = QStringLiteral("c");
    // K1 belongs to a project of A. K4 has none and is found because it was created in A.
    EXPECT_EQ(clients(GetWorkgroupFilterClients(c)), (KeySet{kK1, kK4}));
    EXPECT_EQ(clients(GetWorkgroupFilterClients(c, kBen)), (KeySet{kK2}));
    EXPECT_EQ(clients(GetWorkgroupFilterClients(c, QString(), kWgB)), (KeySet{kK1, kK4}))
        << "the workgroup narrows only the project part";
    EXPECT_EQ(clients(GetWorkgroupFilterLeaderClients(c)), (KeySet{kK2, kK3, kK5}));
    setMode(klwmSingleworkgroup);
    EXPECT_EQ(clients(GetWorkgroupFilterClients(c)), (KeySet{kK1, kK4}));
}

TEST_F(RightsFiltersDbTest, LeaderByRightsOnAnyColumn)
{
    const QString sql = QStringLiteral("select t.time_nr from times t order by t.time_nr");
    // Builds the condition anew at each call, because the rights are read while the text is made.
    // A condition built once would keep the rights of the first call.
    auto run = [&] {
        return times(KLDBAddWhereCondition(sql, GetWorkgroupFilterLeaderByRights(QStringLiteral("t"), QStringLiteral("user_nr"))));
    };
    EXPECT_EQ(run(), range(1, 13)) << "no leader right: no extra condition";
    grant({QString::fromUtf16(KLRightLeaderEmployeeProjects)});
    // The entries of Ben and Dora, the valid members of B and D, on whatever project they were
    // made.
    EXPECT_EQ(run(), (IdSet{3, 4, 7}));
    grant({QString::fromUtf16(KLRightLeaderProjectEmployees)});
    // Now the people assigned to PB and PD count: Carl with 5, 6, 9 and 10, and Dora with 7. Ben
    // drops out, because his assignment is to PC and the earlier right has been replaced.
    EXPECT_EQ(run(), (IdSet{5, 6, 7, 9, 10}));
}

TEST_F(RightsFiltersDbTest, AdministratorLeadsNothing)
{
    // isAdmin stays at its default here. It is the user number that marks the built-in
    // administrator for these conditions.
    signIn(QString::fromUtf16(KLAdminUserNr), {});
    // The administrator is not restricted by membership and sees all ten users, but he leads no
    // group, so the two leader conditions below match nobody.
    EXPECT_EQ(users(GetWorkgroupFilterUsersExists(QStringLiteral("u"))).size(), 10);
    EXPECT_EQ(users(GetWorkgroupFilterLeaderUsers(QStringLiteral("u"))), KeySet{});
    EXPECT_EQ(users(GetWorkgroupFilterMainWorkgroupUsers(QStringLiteral("u"))), KeySet{});
}

TEST_F(RightsFiltersDbTest, UserListOfAWorkgroup)
{
    // The function returns keys joined by semicolons. Splitting them into a set makes the
    // comparison independent of the order in which the server returns the rows.
    auto list = [](const QString &wg, bool employed) {
        QStringList l = GetWorkgroupUserList(wg, employed).split(u';', Qt::SkipEmptyParts);
        return KeySet(l.begin(), l.end());
    };
    EXPECT_EQ(GetWorkgroupUserList(kWgB, false), kBen);
    EXPECT_EQ(list(QString(), false), (KeySet{kMe, kAnna, kHans, kBen, kCarl, kDora, kEmil, kGerd, kIris}));
    // Here the zero key means the same as an empty text. GetWorkgroupFilterWorkgroupUsers does
    // distinguish them, with nine and ten users.
    EXPECT_EQ(list(kZero, false), list(QString(), false));
    EXPECT_EQ(list(QString(), true), (KeySet{kMe, kBen}));
    // Three members of A give two separators, so there is none at the end.
    EXPECT_EQ(GetWorkgroupUserList(kWgA, false).count(u';'), 2);

    setMode(klwmSingleworkgroup);
    // In this mode an empty key no longer covers every group. It gives the active users of A,
    // which is both my main workgroup and the default one.
    EXPECT_EQ(list(QString(), false), (KeySet{kMe, kAnna}));
    EXPECT_EQ(list(kWgA, true), (KeySet{kMe}));
    // Ben has B as main workgroup and is active, yet asking for a group other than A yields an
    // empty list.
    EXPECT_EQ(GetWorkgroupUserList(kWgB, false), QString());

    setMode(klwmMultiWorkgroup, false);
    // With the module off the list is empty, although B has a valid member and gave his key at the
    // start of the test.
    EXPECT_EQ(GetWorkgroupUserList(kWgB, false), QString());
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(RightsFiltersDbTest, InvalidKeysRunNoQueryAndMatchNothing)
{
    // Without this table a query on the members fails and leaves a message. An empty result alone
    // could also come from a query that ran and found nothing; the empty message list rules that
    // out.
    exec(QStringLiteral("drop table workgroupusers"));
    // Any query would now fail and show the error box.
    EXPECT_EQ(GetWorkgroupUserList(QStringLiteral("x' or 'a'='a"), false), QString());
    EXPECT_TRUE(notifier->messages.isEmpty());
    // In a condition a broken key matches no row (here: no project at all).
    EXPECT_EQ(projects(GetWorkgroupFilterUserProjects(QString(), QStringLiteral("p"), QString(),
                                                      QStringLiteral("x' or 'a'='a"))),
              KeySet{});
    grant({kAllTimes});
    EXPECT_EQ(times(AddRightsFilterToSQL(kTimesSql, klvmAll, QStringLiteral("u"), QStringLiteral("p"),
                                         QStringLiteral("') or ('a'='a"), false)),
              IdSet{});
}

TEST_F(RightsFiltersDbTest, DefaultWorkgroup)
{
    // A is the one group inserted with isdefault set to 1.
    EXPECT_EQ(GetDefaultWorkgroupNr(), kWgA);
    exec(QStringLiteral("update workgroups set isdefault = 0"));
    // With no group marked as default the result is empty; no other group steps in.
    EXPECT_EQ(GetDefaultWorkgroupNr(), QString());
}

TEST_F(RightsFiltersDbTest, ProjectTypesOfAWorkgroup)
{
    createTable(QStringLiteral("projecttypes"), {"projecttype_nr varchar(38)", "icon integer", "typename varchar(40)",
                                                 "active integer", "storniert DT"});
    createTable(QStringLiteral("workgroupprojecttypes"), {"workgroupprojecttype_nr varchar(38)", "workgroup_nr varchar(38)",
                                                          "projecttype_nr varchar(38)", "storniert DT"});
    const QString type = QStringLiteral("insert into projecttypes (projecttype_nr, icon, typename, active, storniert) "
                                        "values (?, ?, ?, ?, ?)");
    // The four types differ in what excludes them: the first is valid, the second inactive, the
    // third cancelled. The fourth is active and not cancelled, but carries the special key for the
    // former "none" type.
    exec(type, {kTypeActive, 1, QStringLiteral("Bau"), 1, QVariant()});
    exec(type, {kTypeInactive, 2, QStringLiteral("Alt"), 0, QVariant()});
    exec(type, {kTypeCancelled, 3, QStringLiteral("Weg"), 1, at(2024, 1, 1)});
    exec(type, {kTypeFormerNone, 0, QStringLiteral("Keiner"), 1, QVariant()});
    const QString enabled = QStringLiteral("insert into workgroupprojecttypes (workgroupprojecttype_nr, workgroup_nr, "
                                           "projecttype_nr, storniert) values (?, ?, ?, ?)");
    exec(enabled, {key('F', 1), kWgA, kTypeActive, QVariant()});
    exec(enabled, {key('F', 2), kWgA, kTypeInactive, QVariant()});
    exec(enabled, {key('F', 3), kWgA, kTypeFormerNone, QVariant()});
    // The type itself is valid, but its release for B is cancelled, so B ends up without project
    // types.
    exec(enabled, {key('F', 4), kWgB, kTypeActive, at(2024, 1, 1)});

    // Switches to project types released per workgroup, which makes the release table above count.
    KLSysConfiguration()->ProjecttypeMode = klptmWorkgroup;
    // Three types are released for A. The inactive one is dropped, and so is the former "none"
    // type although it is active.
    EXPECT_EQ(column(GetProjecttypesSQL(kWgA), QString()), QStringList{kTypeActive});
    EXPECT_EQ(column(GetProjecttypesSQL(kWgB), QString()), QStringList{});
    // The zero key stands for no particular workgroup: releases are not asked, and the former
    // "none" type is offered as well. The comparison is between lists, so the order of the two
    // rows counts too.
    EXPECT_EQ(column(GetProjecttypesSQL(kZero), QString()), (QStringList{kTypeActive, kTypeFormerNone}));
}

} // namespace rightsfilters_dbtest
