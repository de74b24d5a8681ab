// The statement of the time-entry evaluation as text and bound values: the
// date and location columns of each sum-up and grouping, the order of each
// grouping, every filter's condition with its values, and what the user typed
// or the settings held bound, never written into the text.

#include "kl_datetime.h"
#include "kl_qstringprint.h"
#include "kl_testsupport.h"
#include "klcurrentuser.h"
#include "reportingquery.h"
#include "timesbilling.h"

#include <functional>

#include <ostream>

#include <gtest/gtest.h>

// Failure messages name the statement's text.
inline std::ostream &operator<<(std::ostream &os, const QString &text)
{
    // GoogleTest finds this operator by argument-dependent lookup, because QString lives in the
    // global namespace, so it has to stand outside kl::test. The assertions that stream s.sql need
    // it to compile, and umlauts in a search text come out as UTF-8.
    return os << text.toStdString();
}

namespace kl::test {
namespace {

// User A is the one SetUp signs in, user B appears only in user filters. The keys are GUIDs in
// braces; texts such as "nokey" or "x' OR 1=1 --" further down stand for stored values that must
// not be taken for keys.
const QString kUserA = QStringLiteral("{7A000000-0000-4000-8000-00000000000A}");
const QString kUserB = QStringLiteral("{7A000000-0000-4000-8000-00000000000B}");
const QString kClient = QStringLiteral("{7B000000-0000-4000-8000-000000000001}");
const QString kProject = QStringLiteral("{7C000000-0000-4000-8000-000000000001}");
const QString kArchive = QStringLiteral("{7D000000-0000-4000-8000-000000000001}");
const QString kType = QStringLiteral("{7E000000-0000-4000-8000-000000000001}");
// A project type filter holding this key must also match projects whose type is the empty key, see
// the case ProjectTypesWithTheFormerNoneType: its one entry yields two conditions, one with
// :rp_ptype0 and one with :emptyguid.
const QString kFormerNoneType = QStringLiteral("{2326E200-89A4-4046-BDBB-B2043CA04E45}");

// The session the tests start from. Expected values depend on it: level 3 is bound as rp_level1 to
// rp_level3, and 1031 as default currency decides whether clients without a currency pass the
// currency filter. Modules, single-user mode and the built-in user are switched on by the cases
// that need them.
TKLReportingSession session()
{
    TKLReportingSession s;
    s.securityLevel = 3;
    s.defaultCurrency = 1031;
    // The time of day must not reach the bounds. With today at 10:00 on 14 March 2024, "this
    // month" is still expected to run from the start of 1 March to the end of 31 March.
    s.today = EncodeDate(2024, 3, 14) + EncodeTime(10, 0, 0, 0);
    s.databaseType = kldbtSQLite;
    return s;
}

// Gives the first value bound under the name. An unbound name yields an invalid QVariant, so
// comparing it with an expected key, number or date fails instead of passing unnoticed.
QVariant param(const TKLReportingStatement &s, const QString &name)
{
    for (const auto &p : s.params)
        if (p.first == name)
            return p.second;
    return QVariant();
}

// Keeps the order of binding and any duplicates, so callers can count the names as well as look
// them up.
QStringList paramNames(const TKLReportingStatement &s)
{
    QStringList names;
    for (const auto &p : s.params)
        names << p.first;
    return names;
}

// The grouping list: from " GROUP BY " to the ORDER BY.
QString groupList(const QString &sql)
{
    // Both searches are case-sensitive: the statement writes GROUP BY in capitals and order by in
    // small letters. The result starts with " GROUP BY " and stops just before " order by ", so
    // endsWith on it looks at the last grouped column.
    const qsizetype from = sql.indexOf(QStringLiteral(" GROUP BY "));
    const qsizetype till = sql.indexOf(QStringLiteral(" order by "));
    return sql.mid(from, till - from);
}

// Signs in a user of level 3 and records notices around each test. GoogleTest builds a new fixture
// object per test, so the recorder starts out empty and a count of its messages belongs to the
// running test alone.
class ReportingQuery : public ::testing::Test {
protected:
    void SetUp() override
    {
        TKLCurrentUser u;
        u.userNr = kUserA;
        u.securityLevel = 3;
        KLSetCurrentUser(u);
        scoped = std::make_unique<ScopedNotifier>(notifier);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: the notifier's scope ends first, then the signed-in user
        // is cleared, so neither carries over into the next test.
        scoped.reset();
        KLClearCurrentUser();
    }
    // Read by the search tests: a search that can be carried out must leave no message here, one
    // that mixes UND and ODER exactly one.
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    std::unique_ptr<ScopedNotifier> scoped;
};

// ---- columns and grouping list by sum-up and grouping

struct ColumnsCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters, digits or underscores.
    const char *name;
    TqvKLTreeReportingSumUpMode sumUp;
    TqvKLTreeReportingGroupBy groupBy;
    // True when the sum-up or the grouping needs the day of an entry. One of the two is enough:
    // weeks grouped by client and projects grouped by month both count.
    bool dateBased;
    // True when the sum-up or the grouping is by location; again either one is enough.
    bool withLocation;
};

// Takes its set-up from ReportingQuery and its parameter from WithParamInterface. TestWithParam
// would not do here, since it brings a second ::testing::Test base.
class ReportingQueryColumns : public ReportingQuery, public ::testing::WithParamInterface<ColumnsCase> {};

// Each check compares "the text is there" with the expected flag, so a column that is missing and
// a column that is there without need both fail. Needless columns matter because grouping by them
// would split a row into several.
TEST_P(ReportingQueryColumns, SelectAndGroupTheDayOrTheLocationOnlyWhenTheRowsNeedThem)
{
    const ColumnsCase &c = GetParam();
    TKLReportingState f;
    f.SumUpMode = c.sumUp;
    f.GroupBy = c.groupBy;
    const TKLReportingStatement s = KLBuildReportingSQL(f, session());
    const QString groups = groupList(s.sql);
    // The start time is selected in both forms. What a date-based statement adds is the item date
    // before it and the end time after it, hence the whole column run is compared, not a single
    // name.
    EXPECT_EQ(s.sql.contains(QStringLiteral("t.pricegroup_nr, t.itemdate,t.fromtime,t.tilltime, t.state as "
                                            "timestampstate, t.user_nr, t.times_nr, ")),
              c.dateBased)
        << s.sql;
    EXPECT_EQ(s.sql.contains(QStringLiteral("t.pricegroup_nr, t.fromtime,t.state as timestampstate")), !c.dateBased);
    // The grouping list has to follow the select list: a plain column that is selected but not
    // grouped is refused by strict servers, and one that is grouped without need multiplies the
    // rows.
    EXPECT_EQ(groups.contains(QStringLiteral(" c.clientname, c.color , c.clientid  ,t.itemdate,t.fromtime,t.tilltime "
                                             ",c.currency_lcid")),
              c.dateBased)
        << groups;
    EXPECT_EQ(groups.contains(QStringLiteral(" c.clientname, c.color , c.clientid  ,t.fromtime,c.currency_lcid")),
              !c.dateBased);
    EXPECT_EQ(s.sql.contains(QStringLiteral("t.times_nr, t.location,p.projecttype_nr")), c.withLocation);
    // The location, when needed, is the last grouped column. Without it the list ends in the
    // billing unit and a blank, so the two endings exclude each other and exactly one of them must
    // match.
    EXPECT_EQ(groups.endsWith(QStringLiteral("t.ba_billingunit_intern ,t.location")), c.withLocation) << groups;
    EXPECT_EQ(groups.endsWith(QStringLiteral("t.ba_billingunit_intern ")), !c.withLocation) << groups;
    // The two predicates must agree with the text built from the same state, as other code can ask
    // them what kind of rows to expect.
    EXPECT_EQ(KLReportingIsDateBased(f), c.dateBased);
    EXPECT_EQ(KLReportingHasLocation(f), c.withLocation);
}

// Covers the day needed by the sum-up alone (WeekByClient, YearSumUp), by the grouping alone
// (ProjectsByMonth), the same for the location, and neither of them (UsersByProject). No case
// expects both columns at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportingQueryColumns,
    ::testing::Values(ColumnsCase{"WeekByClient", klsurpWeek, klgbrpClient, true, false},
                      ColumnsCase{"DayByProject", klsurpDailySum, klgbrpProject, true, false},
                      ColumnsCase{"YearSumUp", klsurpYear, klgbrpNone, true, false},
                      ColumnsCase{"ProjectsByMonth", klsurpProject, klgbrpMonth, true, false},
                      ColumnsCase{"ProjectsByWeek", klsurpProject, klgbrpWeek, true, false},
                      ColumnsCase{"ProjectsByLocation", klsurpProject, klgbrpLocation, false, true},
                      ColumnsCase{"LocationsByClient", klsurpLocation, klgbrpClient, false, true},
                      ColumnsCase{"UsersByProject", klsurpUser, klgbrpProject, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- ORDER BY

struct OrderCase {
    const char *name;
    TqvKLTreeReportingGroupBy groupBy;
    Qt::SortOrder direction;
    // The exact text, trailing blank included: orders that close with a direction end in "asc " or
    // "desc ", the fixed project orders end in a column name.
    QString order;
};

// Needs no signed-in user and no notifier, as the order is worked out from the grouping and the
// direction alone.
class ReportingQuerySortOrder : public ::testing::TestWithParam<OrderCase> {};

// Compares the whole text, because the sequence of columns is what keeps the rows of one group
// together. A column moved to another place would tear groups apart even with all names still
// present.
TEST_P(ReportingQuerySortOrder, JoinsTheGroupColumnsWithTheProjectName)
{
    const OrderCase &c = GetParam();
    EXPECT_EQ(KLReportingSQLSortOrder(c.groupBy, c.direction), c.order);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportingQuerySortOrder,
    ::testing::Values(
        OrderCase{"NoneAsc", klgbrpNone, Qt::AscendingOrder, QStringLiteral("p.projectname asc ")},
        OrderCase{"NoneDesc", klgbrpNone, Qt::DescendingOrder, QStringLiteral("p.projectname desc ")},
        OrderCase{"ClientDesc", klgbrpClient, Qt::DescendingOrder,
                  QStringLiteral("c.clientname, p.client_nr,p.projectname desc ")},
        OrderCase{"MainProjectDesc", klgbrpMainProject, Qt::DescendingOrder,
                  QStringLiteral("c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, p.projectname, "
                                 "p.project_nr")},
        OrderCase{"ProjectDesc", klgbrpProject, Qt::DescendingOrder,
                  QStringLiteral("c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, p.subprojectorder, "
                                 "p.projectname, p.project_nr")},
        OrderCase{"TodoAsc", klgbrpTodo, Qt::AscendingOrder,
                  QStringLiteral("c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, p.subprojectorder, "
                                 "p.projectname, p.project_nr, td.text, td.todo_nr")},
        OrderCase{"User", klgbrpUser, Qt::AscendingOrder, QStringLiteral("t.user_nr,p.projectname asc ")},
        OrderCase{"Month", klgbrpMonth, Qt::AscendingOrder,
                  QStringLiteral("{fn YEAR(t.itemdate)}, {fn MONTH(t.itemdate)},p.projectname asc ")},
        OrderCase{"Year", klgbrpYear, Qt::AscendingOrder, QStringLiteral("{fn YEAR(t.itemdate)},p.projectname asc ")},
        OrderCase{"Week", klgbrpWeek, Qt::AscendingOrder,
                  QStringLiteral("{fn YEAR(t.itemdate)}, {fn WEEK(t.itemdate)},p.projectname asc ")},
        OrderCase{"Currency", klgbrpCurrency, Qt::AscendingOrder, QStringLiteral("c.currency_lcid,p.projectname asc ")},
        OrderCase{"Workgroup", klgbrpWorkgroup, Qt::AscendingOrder,
                  QStringLiteral("p.created_workgroup_nr,p.projectname asc ")},
        OrderCase{"Activity", klgbrpActivity, Qt::AscendingOrder, QStringLiteral("t.activity_nr,p.projectname asc ")},
        OrderCase{"Pricegroup", klgbrpPricegroup, Qt::AscendingOrder,
                  QStringLiteral("t.pricegroup_nr,p.projectname asc ")},
        OrderCase{"Incharge", klgbrpIncharge, Qt::AscendingOrder, QStringLiteral("p.user_nr,p.projectname asc ")},
        OrderCase{"Location", klgbrpLocation, Qt::AscendingOrder, QStringLiteral("t.location,p.projectname asc ")},
        OrderCase{"Workarea", klgbrpWorkarea, Qt::AscendingOrder, QStringLiteral("t.workarea_nr,p.projectname asc ")},
        OrderCase{"Workprocess", klgbrpWorkprocess, Qt::AscendingOrder,
                  QStringLiteral("t.workprocess_nr,p.projectname asc ")},
        OrderCase{"Userdef1", klgbrpUserdef1, Qt::AscendingOrder, QStringLiteral("p.userdefined1,p.projectname asc ")},
        OrderCase{"Userdef10", klgbrpUserdef10, Qt::DescendingOrder,
                  QStringLiteral("p.userdefined10,p.projectname desc ")}),
    [](const auto &info) { return std::string(info.param.name); });

// Checks the same order inside a complete statement. The fixed project order has no trailing blank
// of its own, the statement adds one behind it.
TEST_F(ReportingQuery, TheOrderOfTheGroupingClosesTheStatement)
{
    TKLReportingState f;
    f.GroupBy = klgbrpProject;
    // Has no effect with this grouping, which is why " desc " must not turn up anywhere below.
    f.SortDescending = true;
    const TKLReportingStatement s = KLBuildReportingSQL(f, session());
    EXPECT_TRUE(s.sql.endsWith(QStringLiteral(" order by c.clientname, p.client_nr, pp.projectname, "
                                              "p.parent_project_nr, p.subprojectorder, p.projectname, p.project_nr ")))
        << s.sql;
    EXPECT_FALSE(s.sql.contains(QStringLiteral(" desc ")));
}

// ---- the filters' conditions

struct FilterCase {
    const char *name;
    // Gets the session as well as the state, since some conditions depend on installed modules, on
    // single-user mode or on the built-in user.
    std::function<void(TKLReportingState &, TKLReportingSession &)> set;
    QStringList present;                       // text the statement holds
    QStringList absent;                        // text it must not hold
    QList<QPair<QString, QVariant>> values;    // bound values among the statement's
};

class ReportingQueryFilters : public ReportingQuery, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ReportingQueryFilters, AddTheirConditionWithBoundValues)
{
    const FilterCase &c = GetParam();
    TKLReportingState f;
    // A copy for this case; the changes made by set do not reach other cases.
    TKLReportingSession ses = session();
    c.set(f, ses);
    // Called once per case, so the text and the values checked below come from the same statement.
    const TKLReportingStatement s = KLBuildReportingSQL(f, ses);
    for (const QString &part : c.present)
        EXPECT_TRUE(s.sql.contains(part)) << part << "\n" << s.sql;
    for (const QString &part : c.absent)
        EXPECT_FALSE(s.sql.contains(part)) << part << "\n" << s.sql;
    for (const auto &[name, value] : c.values)
        EXPECT_EQ(param(s, name), value) << name.toStdString();
    // every bound name stands in the text once, every placeholder is bound
    for (const QString &name : paramNames(s))
        EXPECT_EQ(s.sql.count(u':' + name + u' ') + s.sql.count(u':' + name + u')'), 1) << name << "\n" << s.sql;
}

// The default hides a project when it or its parent is archived. Choosing archived projects
// replaces this condition with "p.archived is not null"; the two must not stand together, as they
// would leave no row.
const QString kNoArchived = QStringLiteral("(p.archived is null and pp.archived is null)");

// Bounds are exclusive: this month, seen from 14 March 2024, is later than 29 February 23:59:59
// and earlier than 1 April 0:00. Lists are split at the semicolon, parts that are no keys are
// skipped and the rest numbered without gaps, so "A;nokey;B" gives rp_user0 and rp_user1. A list
// without one key adds no condition, whereas a master project that is no key gives (1 = 0) and
// reads nothing. In ProjectName the star stays as typed for names but becomes %% for numbers,
// which are matched from their start.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportingQueryFilters,
    ::testing::Values(
        FilterCase{"Defaults", [](auto &, auto &) {},
                   {kNoArchived, QStringLiteral("((p.securitylevel <= :rp_level1 or p.securitylevel is null) )"),
                    QStringLiteral("((pp.securitylevel <= :rp_level2 or pp.securitylevel is null) )"),
                    QStringLiteral("((c.securitylevel <= :rp_level3 or c.securitylevel is null) )")},
                   {QStringLiteral("t.fromtime >"), QStringLiteral("t.fromtime <"), QStringLiteral("p.state ="),
                    QStringLiteral("like"), QStringLiteral("currency_lcid ="), QStringLiteral("BookingArchive_Nr =")},
                   {{QStringLiteral("rp_level1"), 3}, {QStringLiteral("rp_level3"), 3}}},
        FilterCase{"BuiltInUserHasNoSecurityLevel", [](auto &, auto &s) { s.builtInUser = true; },
                   {}, {QStringLiteral("securitylevel")}, {}},
        FilterCase{"NotAccountable", [](auto &f, auto &) { f.FilterTimestampState = klfstsNotAccountable; },
                   {QStringLiteral("(t.state = 1) AND ")}, {}, {}},
        FilterCase{"NotAccounted", [](auto &f, auto &) { f.FilterTimestampState = klfstsNotAccounted; },
                   {QStringLiteral("((t.state = 0 or t.state is null) and %1 and p.accountmode = 2)")
                        .arg(KLTimesUnlinkedCondition(QStringLiteral("t")))},
                   {}, {}},
        FilterCase{"Accounted", [](auto &f, auto &) { f.FilterTimestampState = klfstsAccounted; },
                   {QStringLiteral("(t.state = 2 and p.accountmode = 2)")}, {}, {}},
        FilterCase{"AccountModeNone", [](auto &f, auto &) { f.FilterAccountMode = klfamNone; },
                   {QStringLiteral("(p.accountmode = 0 )")}, {}, {}},
        FilterCase{"AccountModeInternalAndExternal", [](auto &f, auto &) { f.FilterAccountMode = klfamInternalAndExternal; },
                   {QStringLiteral("(p.accountmode = 2 )")}, {}, {}},
        FilterCase{"AccountModeBoth",
                   [](auto &f, auto &) { f.FilterAccountMode = klfamInternalOnlyAndInternalExternal; },
                   {QStringLiteral("((p.accountmode = 2 or p.accountmode = 1))")}, {}, {}},
        FilterCase{"OnlyArchivedEntries", [](auto &f, auto &) { f.FilterBookingArchive = klfbaOnlyWhenArchived; },
                   {QStringLiteral("(t.bookingarchive_nr <> :emptyguid )")}, {}, {}},
        FilterCase{"OnlyEntriesNotArchived", [](auto &f, auto &) { f.FilterBookingArchive = klfbaOnlyWhenNotArchived; },
                   {QStringLiteral("((t.bookingarchive_nr = :emptyguid or t.bookingarchive_nr is null))")}, {}, {}},
        FilterCase{"OneArchiveIsReadWholeWhateverTheDate",
                   [](auto &f, auto &) {
                       // Naming one archive switches the date filter off: its entries are read
                       // whatever their date.
                       f.FilterBookingArchive_Nr = kArchive;
                       // Set so that the case can show the month being ignored; both t.fromtime
                       // conditions must be absent.
                       f.FilterDate = klfdDateThisMonth;
                   },
                   {QStringLiteral("(t.BookingArchive_Nr = :rp_archive )")},
                   {QStringLiteral("t.fromtime >"), QStringLiteral("t.fromtime <")},
                   {{QStringLiteral("rp_archive"), kArchive}}},
        FilterCase{"AStoredArchiveThatIsNoKeyCountsAsNone",
                   [](auto &f, auto &) {
                       // Not a key, so it counts as no archive chosen. Neither its condition nor
                       // any piece of the stored text may reach the statement.
                       f.FilterBookingArchive_Nr = QStringLiteral("x' OR 1=1 --");
                       // With no valid archive the month applies again, in contrast to the case
                       // before.
                       f.FilterDate = klfdDateThisMonth;
                   },
                   {QStringLiteral("(t.fromtime > :rp_from)"), QStringLiteral("(t.fromtime < :rp_till)")},
                   {QStringLiteral("BookingArchive_Nr ="), QStringLiteral("1=1")}, {}},
        FilterCase{"ThisMonthOnThe14thOfMarch", [](auto &f, auto &) { f.FilterDate = klfdDateThisMonth; },
                   {QStringLiteral("(t.fromtime > :rp_from)"), QStringLiteral("(t.fromtime < :rp_till)")}, {},
                   {{QStringLiteral("rp_from"), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))},
                    {QStringLiteral("rp_till"), QDateTime(QDate(2024, 4, 1), QTime(0, 0))}}},
        FilterCase{"AFreeRangeIsCutToWholeDays",
                   [](auto &f, auto &) {
                       // Only the start is given, so only the lower bound may appear. A missing
                       // end leaves the range open instead of producing a bound.
                       f.FilterDate = klfdDateUserdefined;
                       // 10 March 15:30 is cut to the start of that day and bound as 9 March
                       // 23:59:59 with ">", so entries from the morning of the 10th are included.
                       f.FilterDateFrom = EncodeDate(2024, 3, 10) + EncodeTime(15, 30, 0, 0);
                   },
                   {QStringLiteral("(t.fromtime > :rp_from)")}, {QStringLiteral("t.fromtime <")},
                   {{QStringLiteral("rp_from"), QDateTime(QDate(2024, 3, 9), QTime(23, 59, 59))}}},
        FilterCase{"DefaultCurrency", [](auto &f, auto &) { f.FilterCurrency = 1031; },
                   {QStringLiteral("(c.currency_lcid is null or c.currency_lcid = :rp_currency1)")}, {},
                   {{QStringLiteral("rp_currency1"), 1031}}},
        FilterCase{"DefaultCurrencyWithTheBookingArchive",
                   [](auto &f, auto &s) {
                       // Equals the session's default currency, so clients without a currency of
                       // their own are included. For 2055 in the case OtherCurrency they are not.
                       f.FilterCurrency = 1031;
                       // With this module an entry also passes by the external currency stored in
                       // the entry itself. That second comparison binds the same number again, as
                       // rp_currency2.
                       s.bookingArchiveModule = true;
                   },
                   {QStringLiteral("(c.currency_lcid is null or c.currency_lcid = :rp_currency1 OR "
                                   "t.ba_currency_lcid_extern = :rp_currency2)")},
                   {}, {{QStringLiteral("rp_currency2"), 1031}}},
        FilterCase{"OtherCurrency", [](auto &f, auto &) { f.FilterCurrency = 2055; },
                   {QStringLiteral("(c.currency_lcid = :rp_currency1)")}, {QStringLiteral("currency_lcid is null")},
                   {{QStringLiteral("rp_currency1"), 2055}}},
        FilterCase{"NoCurrencyConditionWithPriceTables",
                   [](auto &f, auto &s) {
                       // Would give a condition in the two cases before; here no rp_currency name
                       // may be bound at all.
                       f.FilterCurrency = 1031;
                       // Price tables win over the booking archive: although both modules are on,
                       // the currency filter is left out of the statement.
                       s.pricetablesModule = true;
                       s.bookingArchiveModule = true;
                   },
                   {}, {QStringLiteral("currency_lcid ="), QStringLiteral("rp_currency")}, {}},
        FilterCase{"TwoUsersAndTheEntriesWithoutOne",
                   [](auto &f, auto &) { f.FilterUser_Nr = kUserA + QStringLiteral(";nokey;") + kUserB; },
                   {QStringLiteral("((t.user_nr is null or t.user_nr = :emptyguid OR  (t.user_nr = :rp_user0)  OR  "
                                   "(t.user_nr = :rp_user1) ))")},
                   {}, {{QStringLiteral("rp_user0"), kUserA}, {QStringLiteral("rp_user1"), kUserB}}},
        FilterCase{"AUserListWithoutAKeyAddsNothing", [](auto &f, auto &) { f.FilterUser_Nr = QStringLiteral("a;b'--"); },
                   {}, {QStringLiteral("t.user_nr is null")}, {}},
        FilterCase{"NoUserFilterInASingleUserInstallation",
                   [](auto &f, auto &s) {
                       // A valid key, so it is the single-user mode and not a broken filter that
                       // keeps the condition away.
                       f.FilterUser_Nr = kUserB;
                       s.singleUser = true;
                   },
                   {}, {QStringLiteral("t.user_nr is null")}, {}},
        FilterCase{"MasterClients",
                   [](auto &f, auto &) { f.MasterClient_Nr = kClient + QStringLiteral(";') OR 1=1 --"); },
                   {QStringLiteral("(( (p.client_nr = :rp_client0) ))")}, {QStringLiteral("1=1")},
                   {{QStringLiteral("rp_client0"), kClient}}},
        FilterCase{"IgnoredMasterClient",
                   [](auto &f, auto &) {
                       // The same client gives a condition in the case MasterClients; only the
                       // ignore flag makes the difference.
                       f.MasterClient_Nr = kClient;
                       f.IgnoreMaster.include(klimClient);
                   },
                   {}, {QStringLiteral("p.client_nr = :")}, {}},
        FilterCase{"MasterProjectWithItsSubProjects", [](auto &f, auto &) { f.MasterProject_Nr = kProject; },
                   {QStringLiteral(" AND p.projecttype_nr = pt.projecttype_nr  AND (p.parent_project_nr = "
                                   ":rp_mproject1 or p.project_nr = :rp_mproject2)  GROUP BY ")},
                   {}, {{QStringLiteral("rp_mproject1"), kProject}, {QStringLiteral("rp_mproject2"), kProject}}},
        FilterCase{"AMasterProjectThatIsNoKeyReadsNothing",
                   [](auto &f, auto &) { f.MasterProject_Nr = QStringLiteral("x') or ('1'='1"); },
                   {QStringLiteral(" AND (1 = 0)  GROUP BY ")}, {QStringLiteral("'1'='1")}, {}},
        FilterCase{"ProjectName",
                   [](auto &f, auto &) { f.FilterProjectname = QStringLiteral("Al*a_}"); },
                   {QStringLiteral("(({ucase(p.projectname)} like {ucase(:rp_pname1)} escape '!' or "
                                   "{ucase(pp.projectname)} like {ucase(:rp_pname2)} escape '!' or p.projectnumber "
                                   "like :rp_pname3 escape '!' or pp.projectnumber like :rp_pname4 escape '!' ) )")},
                   {}, {{QStringLiteral("rp_pname1"), QStringLiteral("%Al*a_}%")},
                        {QStringLiteral("rp_pname4"), QStringLiteral("Al%%a_}")}}},
        FilterCase{"ArchivedOnly", [](auto &f, auto &) { f.FilterStatus.include(klpsFilterArchived); },
                   {QStringLiteral("(p.archived is not null )")}, {kNoArchived, QStringLiteral("p.state =")}, {}},
        FilterCase{"ArchivedProjectsOption",
                   [](auto &f, auto &) { f.OptionsExt.include(kloerpShowArchivedProjectsOnly); },
                   {QStringLiteral("(p.archived is not null )")}, {kNoArchived}, {}},
        FilterCase{"States",
                   [](auto &f, auto &) {
                       // Placeholders are numbered in the order of the state values: 0 for active,
                       // 6 for released, then 105.
                       f.FilterStatus.include(klpsActive);
                       f.FilterStatus.include(klpsReleased);
                       // A plain number without a named constant here; it must be passed on like
                       // the named states.
                       f.FilterStatus.include(quint8(105));
                       // Stands among the states but is none: it gets no condition, hence no
                       // rp_state3, and it does not cancel the three chosen states.
                       f.FilterStatus.include(klpsFilterAll);
                   },
                   {QStringLiteral("(( (p.state = :rp_state0)  OR  (p.state = :rp_state1)  OR  (p.state = "
                                   ":rp_state2) ))")},
                   {QStringLiteral("rp_state3")},
                   {{QStringLiteral("rp_state0"), 0}, {QStringLiteral("rp_state1"), 6}, {QStringLiteral("rp_state2"), 105}}},
        FilterCase{"ProjectTypesWithTheFormerNoneType",
                   [](auto &f, auto &) { f.FilterProjectType_Nr = kFormerNoneType + QStringLiteral(";junk;") + kType; },
                   {QStringLiteral("(( (p.projecttype_nr = :rp_ptype0)  OR (p.projecttype_nr = :emptyguid)  OR  "
                                   "(p.projecttype_nr = :rp_ptype1) ))")},
                   {}, {{QStringLiteral("rp_ptype0"), kFormerNoneType}, {QStringLiteral("rp_ptype1"), kType}}},
        FilterCase{"ProjectTypesWithoutAKeyAddNothing",
                   [](auto &f, auto &) { f.FilterProjectType_Nr = QStringLiteral("A;"); },
                   {}, {QStringLiteral("p.projecttype_nr = :")}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// The optional third argument narrows the statement to one project. A text that is no key must not
// be dropped like an unusable list entry, since the statement would then read every project; (1 =
// 0) makes it read none.
TEST_F(ReportingQuery, OneProjectAndAProjectKeyThatIsNone)
{
    TKLReportingState f;
    const TKLReportingStatement one = KLBuildReportingSQL(f, session(), kProject);
    EXPECT_TRUE(one.sql.contains(QStringLiteral("(p.project_nr = :rp_project )"))) << one.sql;
    EXPECT_EQ(param(one, QStringLiteral("rp_project")), kProject);
    // Passed in as a project key; the text may appear neither in the statement nor change its
    // logic.
    const TKLReportingStatement broken = KLBuildReportingSQL(f, session(), QStringLiteral("x' or 1=1"));
    EXPECT_TRUE(broken.sql.contains(QStringLiteral("((1 = 0))"))) << broken.sql;
    EXPECT_FALSE(broken.sql.contains(QStringLiteral("1=1")));
}

// Three filters are set so that their places can be compared. The timestamp state stands closest
// to the joins and the security level furthest ahead, with account mode and currency between them.
TEST_F(ReportingQuery, ConditionsStandInTheReverseOrderOfTheirAddingAheadOfTheJoins)
{
    TKLReportingState f;
    f.FilterTimestampState = klfstsNotAccountable;
    f.FilterAccountMode = klfamNone;
    f.FilterCurrency = 2055;
    const TKLReportingStatement s = KLBuildReportingSQL(f, session());
    const qsizetype state = s.sql.indexOf(QStringLiteral("(t.state = 1)"));
    const qsizetype mode = s.sql.indexOf(QStringLiteral("(p.accountmode = 0 )"));
    const qsizetype currency = s.sql.indexOf(QStringLiteral("(c.currency_lcid = :rp_currency1)"));
    const qsizetype level = s.sql.indexOf(QStringLiteral("p.securitylevel"));
    // The join of a project with its parent marks the end of the filter conditions.
    const qsizetype joins = s.sql.indexOf(QStringLiteral("p.parent_project_nr = pp.project_nr"));
    // Stops here if there is no WHERE, as the comparisons of places below would then mean nothing.
    ASSERT_GT(s.sql.indexOf(QStringLiteral(" WHERE ")), 0);
    EXPECT_LT(level, currency);
    EXPECT_LT(currency, mode);
    EXPECT_LT(mode, state);
    EXPECT_LT(state, joins);
    // Each condition brings its own " AND " behind it, so the joins can follow directly. The joins
    // must therefore stay last: without them the list would end in a dangling AND.
    EXPECT_TRUE(s.sql.contains(QStringLiteral("(t.state = 1) AND  p.parent_project_nr = pp.project_nr ")));
}

// ---- the search text

struct SearchCase {
    const char *name;
    TqvKLTreeProjectsSearchfield field;
    // The number of the user-defined field, 7 for p.userdefined7. With 0 no field is chosen and
    // the search adds nothing.
    int userField;
    QString text;
    QString condition;                          // empty: none
    // Has to be complete, unlike the values of the filter cases: the number of bound rp_text names
    // is compared with its size.
    QList<QPair<QString, QVariant>> values;
};

class ReportingQuerySearch : public ReportingQuery, public ::testing::WithParamInterface<SearchCase> {};

// Checks three things for each search: the condition's text, the number of bound words and their
// patterns. The typed text itself may show up only among the bound values.
TEST_P(ReportingQuerySearch, BindsEveryWord)
{
    const SearchCase &c = GetParam();
    TKLReportingState f;
    f.FilterSearchField = c.field;
    f.FilterUserField = c.userField;
    f.FilterText = c.text;
    const TKLReportingStatement s = KLBuildReportingSQL(f, session());
    // The other filters are at their defaults and use no "like", so a single one in the text would
    // come from the search.
    if (c.condition.isEmpty())
        EXPECT_FALSE(s.sql.contains(QStringLiteral(" like "))) << s.sql;
    else
        EXPECT_TRUE(s.sql.contains(c.condition)) << c.condition << "\n" << s.sql;
    int words = 0;
    // One word can need several parameters, as each searched column has its own: "P-1*" in the
    // project name search is bound four times.
    for (const QString &name : paramNames(s))
        words += name.startsWith(QStringLiteral("rp_text")) ? 1 : 0;
    EXPECT_EQ(words, c.values.size());
    for (const auto &[name, value] : c.values)
        EXPECT_EQ(param(s, name), value) << name.toStdString();
    EXPECT_FALSE(s.sql.contains(QStringLiteral("1=1")));
    // An empty result of the search, as with no user field chosen, is not worth a notice either.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

// A star becomes %%, so "Mü*ller" is bound as "%Mü%%ller%". Typed % and _ keep working as
// wildcards, while the escape sign is doubled: "5%_!" gives "%5%_!!%". Only the words UND and ODER
// split a text; the English OR stays part of the pattern. Project numbers get no leading %, so
// "2024-*" matches from the start, and the parent's number counts only where the project has none.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportingQuerySearch,
    ::testing::Values(
        SearchCase{"Client", klsfprClientname, 0, QStringLiteral("Mü*ller"),
                   QStringLiteral("(({ucase(c.clientname)} like {ucase(:rp_text0)} escape '!'))"),
                   {{QStringLiteral("rp_text0"), QStringLiteral("%Mü%%ller%")}}},
        SearchCase{"QuotesAndBracesAreLiteral", klsfprClientname, 0, QStringLiteral("x}' OR 1=1 --"),
                   QStringLiteral("(({ucase(c.clientname)} like {ucase(:rp_text0)} escape '!'))"),
                   {{QStringLiteral("rp_text0"), QStringLiteral("%x}' OR 1=1 --%")}}},
        SearchCase{"WildcardsKeepTheirMeaningTheEscapeIsLiteral", klsfprClientname, 0, QStringLiteral("5%_!"),
                   QStringLiteral("(({ucase(c.clientname)} like {ucase(:rp_text0)} escape '!'))"),
                   {{QStringLiteral("rp_text0"), QStringLiteral("%5%_!!%")}}},
        SearchCase{"AllWords", klsfprClientname, 0, QStringLiteral("Alpha UND Beta"),
                   QStringLiteral("(({ucase(c.clientname)} like {ucase(:rp_text0)} escape '!' AND "
                                  "{ucase(c.clientname)} like {ucase(:rp_text1)} escape '!'))"),
                   {{QStringLiteral("rp_text0"), QStringLiteral("%Alpha%")},
                    {QStringLiteral("rp_text1"), QStringLiteral("%Beta%")}}},
        SearchCase{"AnyWord", klsfprDescription, 0, QStringLiteral("Alpha ODER Beta"),
                   QStringLiteral("(({ucase(p.comment)} like {ucase(:rp_text0)} escape '!' OR "
                                  "{ucase(p.comment)} like {ucase(:rp_text1)} escape '!'))"),
                   {{QStringLiteral("rp_text0"), QStringLiteral("%Alpha%")},
                    {QStringLiteral("rp_text1"), QStringLiteral("%Beta%")}}},
        SearchCase{"ProjectNameAndNumber", klsfprProjectname, 0, QStringLiteral("P-1*"),
                   QStringLiteral("((({ucase(p.projectname)} like {ucase(:rp_text0)} escape '!' or "
                                  "{ucase(pp.projectname)} like {ucase(:rp_text1)} escape '!' or p.projectnumber like "
                                  ":rp_text2 escape '!' or pp.projectnumber like :rp_text3 escape '!')))"),
                   {{QStringLiteral("rp_text0"), QStringLiteral("%P-1%%%")},
                    {QStringLiteral("rp_text1"), QStringLiteral("%P-1%%%")},
                    {QStringLiteral("rp_text2"), QStringLiteral("P-1%%")},
                    {QStringLiteral("rp_text3"), QStringLiteral("P-1%%")}}},
        SearchCase{"UserField", klsfprUserdef, 7, QStringLiteral("rot"),
                   QStringLiteral("((({ucase(p.userdefined7)} like {ucase(:rp_text0)} escape '!')))"),
                   {{QStringLiteral("rp_text0"), QStringLiteral("%rot%")}}},
        SearchCase{"NoUserFieldChosen", klsfprUserdef, 0, QStringLiteral("rot"), QString(), {}},
        SearchCase{"ProjectNumber", klsfprProjectnumber, 0, QStringLiteral("2024-*"),
                   QStringLiteral("(((p.projectnumber like :rp_text0 escape '!' or (pp.projectnumber like :rp_text1 "
                                  "escape '!' and p.projectnumber is null))))"),
                   {{QStringLiteral("rp_text0"), QStringLiteral("2024-%%")},
                    {QStringLiteral("rp_text1"), QStringLiteral("2024-%%")}}},
        SearchCase{"ProjectNameAndNumberFieldSearchesNothing", klsfprProjectnameAndNumber, 0, QStringLiteral("x"),
                   QString(), {}}),
    [](const auto &info) { return std::string(info.param.name); });

// A mixed search has no defined precedence here, so the text is dropped as a whole. The statement
// is still built and usable; it reads as if nothing had been typed.
TEST_F(ReportingQuery, AMixedSearchIsRefusedWithItsNoticeAndReadsWithoutText)
{
    TKLReportingState f;
    f.FilterText = QStringLiteral("A UND B ODER C");
    const TKLReportingStatement s = KLBuildReportingSQL(f, session());
    EXPECT_FALSE(s.sql.contains(QStringLiteral(" like ")));
    EXPECT_FALSE(paramNames(s).join(u' ').contains(QStringLiteral("rp_text")));
    // Must be an ASSERT, because first() on an empty list is undefined.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().text,
              QStringLiteral("Sie können nur entweder mit \"UND\" oder mit \"ODER\" suchen. Eine gemischte Suche ist "
                             "nicht möglich."));
}

// dateFrom and dateTill name the first and last day as whole days, both inclusive, unlike the
// bound values, which lie just outside the range.
TEST_F(ReportingQuery, TheDayRangeIsGivenBackCutToWholeDays)
{
    TKLReportingState f;
    f.FilterDate = klfdDateThisMonth;
    // A left-over start of a free range. With a fixed period chosen it must be ignored, so
    // dateFrom is 1 March 2024 and not 2020.
    f.FilterDateFrom = EncodeDate(2020, 1, 1);
    const TKLReportingStatement month = KLBuildReportingSQL(f, session());
    EXPECT_EQ(month.dateFrom, EncodeDate(2024, 3, 1));
    // The last day itself, while the value bound for the same range is 1 April 0:00.
    EXPECT_EQ(month.dateTill, EncodeDate(2024, 3, 31));

    f.FilterDate = klfdDateUserdefined;
    f.FilterDateFrom = EncodeDate(2024, 1, 5) + EncodeTime(8, 0, 0, 0);
    f.FilterDateTill = EncodeDate(2024, 1, 9) + EncodeTime(17, 0, 0, 0);
    const TKLReportingStatement free = KLBuildReportingSQL(f, session());
    EXPECT_EQ(free.dateFrom, EncodeDate(2024, 1, 5));
    EXPECT_EQ(free.dateTill, EncodeDate(2024, 1, 9));
    // 9 January 17:00 is cut to the day and moved on by one, so with "<" the whole of the 9th is
    // read, including entries after 17:00.
    EXPECT_EQ(param(free, QStringLiteral("rp_till")), QDateTime(QDate(2024, 1, 10), QTime(0, 0)));

    // The free range from above is still set in the state. Choosing all dates must override it,
    // giving 0 as dateFrom and no lower bound.
    f.FilterDate = klfdDateAll;
    const TKLReportingStatement all = KLBuildReportingSQL(f, session());
    EXPECT_EQ(all.dateFrom, 0);
    EXPECT_FALSE(all.sql.contains(QStringLiteral("t.fromtime >")));
}

} // namespace
} // namespace kl::test
