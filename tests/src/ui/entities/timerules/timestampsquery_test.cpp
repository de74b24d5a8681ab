// The statement of the time-entry list as text and bound values: the order of
// each grouping, the limit, the security levels, the period, and every value
// from the user bound, never written into the text.

#include "kl_notifier.h"
#include "kl_testsupport.h"
#include "klcurrentuser.h"
#include "kl_qstringprint.h"
#include "timestamps_testrows.h"
#include "timestampsquery.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Looks a value up by its name without the colon. A name that was not bound gives an invalid
// QVariant, which converts to 0, an empty text or an invalid date, so a comparison with a real
// value fails. It is a free function because the parameterised tests below do not use the fixture.
QVariant boundValue(const TKLTimestampsStatement &s, const QString &name)
{
    for (const auto &p : s.params)
        if (p.first == name)
            return p.second;
    return QVariant();
}

// These tests need no database. They build a statement from a filter and the session of
// tsSession(), then look at its text, its bound values and its period. The current user and the
// notifier are global, so SetUp puts them in place and TearDown takes them away again.
class TimestampsQuery : public ::testing::Test {
protected:
    void SetUp() override
    {
        TKLCurrentUser u;
        u.userNr = kTsUserA;
        u.securityLevel = 2;
        KLSetCurrentUser(u);
        scoped = std::make_unique<ScopedNotifier>(notifier);
    }
    void TearDown() override
    {
        // Ends the recording in TearDown, while the recorder it refers to is still alive as a
        // member of the fixture.
        scoped.reset();
        KLClearCurrentUser();
    }
    QVariant param(const TKLTimestampsStatement &s, const QString &name) const { return boundValue(s, name); }
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    std::unique_ptr<ScopedNotifier> scoped;
};

// Sets down the whole default statement: the joins, a level condition each for project, parent
// project and client, the period and the order. A level that is null passes, so projects without a
// level remain visible.
TEST_F(TimestampsQuery, ANewListReadsThisMonthOfVisibleProjectsOrderedByStart)
{
    TKLTimestampsFilter f;
    // With the grouping on, the order could begin with the user's columns instead of the start.
    f.GroupByUser = false;
    const TKLTimestampsStatement s = KLBuildTimestampsSQL(f, tsSession());
    EXPECT_TRUE(s.sql.startsWith(QStringLiteral("SELECT t.FromTime, t.TillTime"))) << s.sql.toStdString();
    // The parts are looked for one by one, so a failure names the one that is absent, and the text
    // between them may change.
    for (const char *part :
         {" FROM times t, users u, projects p, projects pp, projecttypes pt, clients c ,todo td WHERE ",
          "t.user_nr = u.user_nr", "t.todo_nr = td.todo_nr", "p.projecttype_nr = pt.projecttype_nr",
          "p.client_nr = c.client_nr", "p.parent_project_nr = pp.project_nr and t.storniert is null",
          "(p.securitylevel <= :ts_level1 or p.securitylevel is null)",
          "(pp.securitylevel <= :ts_level2 or pp.securitylevel is null)",
          "(c.securitylevel <= :ts_level3 or c.securitylevel is null)", "(p.archived is null )",
          "(t.FromTime >= :ts_from)", "(t.FromTime < :ts_till)", "(t.user_nr = '", " order by t.FromTime asc"})
        EXPECT_TRUE(s.sql.contains(QString::fromUtf8(part))) << part << "\n" << s.sql.toStdString();
    EXPECT_EQ(param(s, QStringLiteral("ts_level1")).toInt(), 2);
    EXPECT_EQ(param(s, QStringLiteral("ts_from")).toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    // The end is bound as the first moment that no longer counts: an entry of 31 March 23:59 is
    // read, one of 1 April 00:00 is not. dateTill, in contrast, holds the last day that belongs to
    // the period, 31 March.
    EXPECT_EQ(param(s, QStringLiteral("ts_till")).toDateTime(), QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
    EXPECT_EQ(s.dateFrom, EncodeDate(2024, 3, 1));
    EXPECT_EQ(s.dateTill, EncodeDate(2024, 3, 31));
}

TEST_F(TimestampsQuery, ALimitFollowsSelectAndTheBuiltInAdministratorHasNoSecurityLevel)
{
    TKLTimestampsFilter f;
    f.LimitRecordCount = 50;
    TKLTimestampsSession admin = tsSession();
    admin.builtInUser = true;
    const TKLTimestampsStatement s = KLBuildTimestampsSQL(f, admin);
    // The limit stands as a macro in braces right after SELECT, and the column list follows it
    // unchanged.
    EXPECT_TRUE(s.sql.startsWith(QStringLiteral("SELECT  {limit(50)} t.FromTime"))) << s.sql.toStdString();
    // The word must not occur at all, so the conditions for project, parent project and client all
    // have to be left out for this user.
    EXPECT_FALSE(s.sql.contains(QStringLiteral("securitylevel")));
}

TEST_F(TimestampsQuery, GroupingByUserAndProjectDescendingSortsByUserClientMainProjectProjectAndStart)
{
    TKLTimestampsFilter f;
    f.GroupBy = klgbtsProject;
    f.GroupByUser = true;
    f.SortDescending = true;
    // Each level sorts by its name and then by its key. Two clients of the same name would
    // otherwise have their rows mixed by the columns that follow, and each group would fall apart.
    // The descending direction applies to the start alone; the groups stay ascending.
    EXPECT_EQ(KLTimestampsSQLSortOrder(f, tsSession()),
              QStringLiteral("u.shortcut, t.user_nr, c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, "
                             "p.projectname, t.project_nr, t.FromTime desc"));
}

// One grouping and the exact order it must give. The name becomes part of the test's name, so it
// has to be unique and may hold only letters, digits and underscores.
struct OrderCase {
    const char *name;
    TqvKLTreeTimestampsGroupBy groupBy;
    bool byUser;
    bool byTicket;
    // Empty, one key, or several keys joined by semicolons.
    QString filterUser;
    QString order;
};

class TimestampsSortOrder : public ::testing::TestWithParam<OrderCase> {};

// Compares the whole order text, so an additional column fails just like an absent one.
TEST_P(TimestampsSortOrder, KeepsTheRowsOfAGroupTogether)
{
    const OrderCase &c = GetParam();
    TKLTimestampsFilter f;
    f.GroupBy = c.groupBy;
    f.GroupByUser = c.byUser;
    f.GroupByTicketnumber = c.byTicket;
    f.FilterUser_Nr = c.filterUser;
    EXPECT_EQ(KLTimestampsSQLSortOrder(f, tsSession()), c.order);
}

// Grouping by day adds no column, because rows sorted by start already have their days together.
// With the user grouping on, a single filtered user needs no user columns, while two users do. A
// work area without its module falls back to the start. Grouping by ticket puts the ticket number
// before the location.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimestampsSortOrder,
    ::testing::Values(
        OrderCase{"None", klgbtsNone, false, false, QString(), QStringLiteral("t.FromTime asc")},
        OrderCase{"Day", klgbtsDate, false, false, QString(), QStringLiteral("t.FromTime asc")},
        OrderCase{"Client", klgbtsClient, false, false, QString(), QStringLiteral("c.clientname, p.client_nr, t.FromTime asc")},
        OrderCase{"Task", klgbtsTodo, false, false, QString(), QStringLiteral("{id todosubject}, t.todo_nr, t.FromTime asc")},
        OrderCase{"Ticket", klgbtsLocation, false, true, QString(), QStringLiteral("t.ticketnumber, t.location, t.FromTime asc")},
        OrderCase{"OneFilteredUserHasNoUserLevel", klgbtsNone, true, false, kTsUserA, QStringLiteral("t.FromTime asc")},
        OrderCase{"TwoFilteredUsers", klgbtsNone, true, false, kTsUserA + u';' + kTsUserB,
                  QStringLiteral("u.shortcut, t.user_nr, t.FromTime asc")},
        OrderCase{"WorkAreaWithoutTheModule", klgbtsWorkarea, false, false, QString(), QStringLiteral("t.FromTime asc")}),
    [](const auto &info) { return std::string(info.param.name); });

// What the user types and the value that must be bound for it.
struct PatternCase {
    const char *name;
    QString typed;
    QString bound;
};

class TimestampsCommentSearch : public ::testing::TestWithParam<PatternCase> {};

// A single word is bound as ts_comment0. Both sides of the comparison are put in upper case, which
// makes the search ignore case.
TEST_P(TimestampsCommentSearch, BindsTheWordAndLeavesTheTextAlone)
{
    TKLTimestampsFilter f;
    f.FilterComment = GetParam().typed;
    const TKLTimestampsStatement s = KLBuildTimestampsSQL(f, tsSession());
    EXPECT_EQ(boundValue(s, QStringLiteral("ts_comment0")).toString(), GetParam().bound);
    EXPECT_TRUE(s.sql.contains(QStringLiteral("({ucase(t.comment)} like {ucase(:ts_comment0)} escape '!')")))
        << s.sql.toStdString();
    // The typed text must not turn up anywhere in the statement, not even where it looks harmless,
    // since :now and {fn x} would otherwise be replaced or interpreted there.
    EXPECT_FALSE(s.sql.contains(GetParam().typed)) << s.sql.toStdString();
}

// The word is wrapped in wildcards and an asterisk becomes two more: abc*def gives %abc%%def%. A
// typed % or _ keeps its meaning as a wildcard. The exclamation mark is the escape character of
// the LIKE, so it is doubled to stand for itself: wow! gives %wow!!%.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimestampsCommentSearch,
    ::testing::Values(PatternCase{"AsteriskBecomesTwoWildcards", QStringLiteral("abc*def"), QStringLiteral("%abc%%def%")},
                      PatternCase{"Quote", QStringLiteral("O'Neil"), QStringLiteral("%O'Neil%")},
                      PatternCase{"Macro", QStringLiteral(":now"), QStringLiteral("%:now%")},
                      PatternCase{"Escape", QStringLiteral("{fn x}"), QStringLiteral("%{fn x}%")},
                      PatternCase{"TypedWildcardsStay", QStringLiteral("a%b_c"), QStringLiteral("%a%b_c%")},
                      PatternCase{"TheEscapeCharacterIsLiteral", QStringLiteral("wow!"), QStringLiteral("%wow!!%")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TimestampsQuery, WordsJoinedByUndMustAllMatch)
{
    TKLTimestampsFilter f;
    f.FilterComment = QStringLiteral("Alpha UND Beta");
    const TKLTimestampsStatement s = KLBuildTimestampsSQL(f, tsSession());
    // The piece begins inside the first condition and ends inside the second, so it tests that AND
    // joins them directly and that the words are numbered from 0.
    EXPECT_TRUE(s.sql.contains(QStringLiteral("{ucase(:ts_comment0)} escape '!' AND {ucase(t.comment)} like "
                                              "{ucase(:ts_comment1)}")))
        << s.sql.toStdString();
    // The blanks around UND do not become part of the word.
    EXPECT_EQ(param(s, QStringLiteral("ts_comment1")).toString(), QStringLiteral("%Beta%"));
}

TEST_F(TimestampsQuery, AMixedSearchIsRefusedWithTheNoticeAndReadsWithoutIt)
{
    TKLTimestampsFilter f;
    f.FilterComment = QStringLiteral("a UND b ODER c");
    const TKLTimestampsStatement s = KLBuildTimestampsSQL(f, tsSession());
    // Looks for the closing characters of the condition rather than for the column, which may well
    // be named elsewhere in the statement.
    EXPECT_FALSE(s.sql.contains(QStringLiteral("t.comment)}")));
    // The notice is given while the statement is built, and the statement is still returned.
    // ASSERT protects the access to the first message.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Sie können nur entweder mit \"UND\" oder mit \"ODER\" suchen. Eine gemischte Suche ist "
                             "nicht möglich."));
}

TEST_F(TimestampsQuery, KeyListsSkipTokensThatAreNoKeys)
{
    TKLTimestampsFilter f;
    // The lists are split at the semicolon. Only tokens that are keys get a parameter, and the
    // numbering counts those alone: the second token becomes ts_ptype0.
    f.FilterProjecttype_Nr = QStringLiteral("x' or 1=1 --;") + kTsTask;
    f.MasterClient_Nr = QStringLiteral("nonsense;") + kTsClient;
    TKLTimestampsSession s = tsSession();
    // Lets the filter for users take part, so its absence below comes from the tokens and not from
    // a session limited to its own entries.
    s.seesOthersTimes = true;
    f.FilterUser_Nr = QStringLiteral("'; drop table times; --");
    const TKLTimestampsStatement st = KLBuildTimestampsSQL(f, s);
    EXPECT_TRUE(st.sql.contains(QStringLiteral("(p.projecttype_nr in (:ts_ptype0))"))) << st.sql.toStdString();
    EXPECT_TRUE(st.sql.contains(QStringLiteral("(p.client_nr in (:ts_client0))"))) << st.sql.toStdString();
    // None of the tokens in this list is a key, so no list condition for users is written. A
    // master key without a valid key is treated differently, see the last test.
    EXPECT_FALSE(st.sql.contains(QStringLiteral("t.user_nr in"))) << st.sql.toStdString();
    EXPECT_FALSE(st.sql.contains(QStringLiteral("drop")));
    EXPECT_FALSE(st.sql.contains(QStringLiteral("1=1 --")));
    EXPECT_EQ(param(st, QStringLiteral("ts_ptype0")).toString(), kTsTask);
    EXPECT_EQ(param(st, QStringLiteral("ts_client0")).toString(), kTsClient);
}

TEST_F(TimestampsQuery, TheFormerNoneProjectTypeAlsoFindsProjectsWithoutType)
{
    TKLTimestampsFilter f;
    // This one key adds a second branch to the condition, which finds projects whose type is the
    // empty GUID. Other keys get the plain list, as in the test before.
    f.FilterProjecttype_Nr = QStringLiteral("{2326E200-89A4-4046-BDBB-B2043CA04E45}");
    const TKLTimestampsStatement s = KLBuildTimestampsSQL(f, tsSession());
    EXPECT_TRUE(s.sql.contains(QStringLiteral("(p.projecttype_nr in (:ts_ptype0) or p.projecttype_nr = :emptyguid)")))
        << s.sql.toStdString();
}

// A new filter would limit the list to this month and to projects that are not archived. The
// archive's key has to remove both conditions, since the entries of an archive can be of any date.
TEST_F(TimestampsQuery, ABookingArchiveKeyIgnoresThePeriodAndTheArchivedProjects)
{
    TKLTimestampsFilter f;
    f.FilterBookingArchive_Nr = kTsArchive;
    const TKLTimestampsStatement s = KLBuildTimestampsSQL(f, tsSession());
    EXPECT_FALSE(s.sql.contains(QStringLiteral("t.FromTime >=")));
    EXPECT_FALSE(s.sql.contains(QStringLiteral("archived is null")));
    EXPECT_TRUE(s.sql.contains(QStringLiteral("(t.bookingarchive_Nr = :ts_archive )")));
}

// The Thursday is 14 March 2024. The week before it runs from Monday the 4th to Sunday the 10th,
// and the bound end is Monday the 11th at midnight, which is itself excluded.
TEST_F(TimestampsQuery, LastWeekOnAThursdayReadsMondayToSunday)
{
    TKLTimestampsFilter f;
    f.FilterDate = klfdDateLastWeek;
    const TKLTimestampsStatement s = KLBuildTimestampsSQL(f, tsSession());
    EXPECT_EQ(param(s, QStringLiteral("ts_from")).toDateTime(), QDateTime(QDate(2024, 3, 4), QTime(0, 0)));
    EXPECT_EQ(param(s, QStringLiteral("ts_till")).toDateTime(), QDateTime(QDate(2024, 3, 11), QTime(0, 0)));
}

// An unusable master key must give an empty list. If the condition were simply dropped, the list
// of one project would show the entries of all of them.
TEST_F(TimestampsQuery, AMasterKeyThatIsNoKeyReadsNothing)
{
    TKLTimestampsFilter f;
    f.MasterProject_Nr = QStringLiteral("' or ''='");
    const TKLTimestampsStatement s = KLBuildTimestampsSQL(f, tsSession());
    EXPECT_TRUE(s.sql.contains(QStringLiteral("(1 = 0)")));
    EXPECT_FALSE(s.sql.contains(QStringLiteral("''='")));
}

} // namespace
} // namespace kl::test
