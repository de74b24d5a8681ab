// The statement of the time-entry evaluation on every server: which entries
// each filter reads around the edges of March, that every grouping's order
// runs on the server, and that typed text and stored keys stay values.

#include "reporting_testdb.h"
#include "reportingquery.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace kl::test {
namespace {

// Entries expected when the date filter is the month. Compared with the AllDates case, 1, 4 and 11
// are missing because they lie outside it; 12 stays although it also belongs to the booking
// archive, as the date filter does not leave archived bookings out.
const std::vector<int> kMarch{2, 3, 5, 6, 7, 12};

class ReportingQueryDb : public ReportingDbTest {
protected:
    // The numbers of the entries the filter reads, ascending.
    std::vector<int> read(const TKLReportingState &filter)
    {
        const TKLReportingStatement s = KLBuildReportingSQL(filter, KLCurrentReportingSession());
        std::vector<int> numbers;
        const auto q = KLDBOpenSQLForward(s.sql, s.params, false, main);
        while (!q->Eof()) {
            numbers.push_back(rpEntryNumber(q->FieldByName(QStringLiteral("times_nr")).AsString()));
            q->Next();
        }
        // Makes the result independent of the order in which the server returns the rows. The
        // grouping and descending cases therefore show that their statements run, not that the
        // rows come in the right order. Duplicates are kept, so an entry read twice fails the
        // comparison.
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
};

// One filter and the entries it must read. The list has to be ascending, since it is compared with
// the sorted result of read. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct ReadCase {
    const char *name;
    std::function<void(TKLReportingState &)> set;
    std::vector<int> entries;
};

// The parameter comes in through WithParamInterface because the fixture already derives from the
// test base; TestWithParam would bring in a second one.
class ReportingQueryReads : public ReportingQueryDb, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReportingQueryReads, TheEntriesOfTheFilter)
{
    const ReadCase &c = GetParam();
    TKLReportingState f;
    // Set before the case's own changes so that a case can replace it, as AllDates does.
    f.FilterDate = klfdDateThisMonth;
    c.set(f);
    EXPECT_EQ(read(f), c.entries);
    // A case that shows a notice fails even with the right entries, and the texts shown are
    // printed with the failure.
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

// Odd input ends in two ways. A stored archive that is no key is dropped, so the month is read as
// if none were set; typed text with quotes remains a search that matches nothing, so the result is
// empty. Among the user keys, a piece that is no key is passed over: 6 is missing because it
// belongs to neither chosen user.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportingQueryReads,
    ::testing::Values(
        // the first and the last second of March, nothing of February or April;
        // no entry without a user, cancelled or of an archived project
        ReadCase{"ThisMonth", [](auto &) {}, kMarch},
        ReadCase{"AllDates", [](auto &f) { f.FilterDate = klfdDateAll; }, {1, 2, 3, 4, 5, 6, 7, 11, 12}},
        ReadCase{"OneArchiveWhateverTheDate", [](auto &f) { f.FilterBookingArchive_Nr = kRpArchive; }, {11, 12}},
        ReadCase{"AStoredArchiveThatIsNoKey",
                 [](auto &f) { f.FilterBookingArchive_Nr = QStringLiteral("') or 1=1 or t.bookingarchive_nr in ('"); },
                 kMarch},
        ReadCase{"TwoUsersAndTheNoneUser",
                 [](auto &f) { f.FilterUser_Nr = kRpAnna + QStringLiteral(";kein Schlüssel;") + kRpBernd; },
                 {2, 3, 5, 7, 12}},
        ReadCase{"ArchivedProjectsOnly",
                 [](auto &f) {
                     f.FilterDate = klfdDateAll;
                     // Including the archived status swaps the projects read rather than adding to
                     // them: all dates alone give nine entries, yet here only 10 comes back.
                     f.FilterStatus.include(klpsFilterArchived);
                 },
                 {10}},
        ReadCase{"ActiveProjects", [](auto &f) { f.FilterStatus.include(klpsActive); }, kMarch},
        ReadCase{"PausedProjects", [](auto &f) { f.FilterStatus.include(klpsPaused); }, {}},
        ReadCase{"ClientSearchWithAStar", [](auto &f) { f.FilterText = QStringLiteral("kU*e"); }, kMarch},
        ReadCase{"InjectionMatchesLiterally", [](auto &f) { f.FilterText = QStringLiteral("x}' OR 1=1 --"); }, {}},
        ReadCase{"InjectionInTheProjectName",
                 [](auto &f) { f.FilterProjectname = QStringLiteral("x}' OR 1=1 --"); }, {}},
        ReadCase{"ProjectName", [](auto &f) { f.FilterProjectname = QStringLiteral("lph"); }, kMarch},
        ReadCase{"MasterClient", [](auto &f) { f.MasterClient_Nr = kRpKunde; }, kMarch},
        ReadCase{"MasterProject", [](auto &f) { f.MasterProject_Nr = kRpAltbau; }, {}},
        ReadCase{"NotAccounted", [](auto &f) { f.FilterTimestampState = klfstsNotAccounted; }, kMarch},
        ReadCase{"CurrencyOfTheClient", [](auto &f) { f.FilterCurrency = 1031; }, kMarch},
        ReadCase{"AnotherCurrency", [](auto &f) { f.FilterCurrency = 2055; }, {}},
        // every grouping's order runs on the server
        ReadCase{"WeeksByClient",
                 [](auto &f) {
                     f.SumUpMode = klsurpWeek;
                     f.GroupBy = klgbrpClient;
                 },
                 kMarch},
        ReadCase{"ByMonth", [](auto &f) { f.GroupBy = klgbrpMonth; }, kMarch},
        ReadCase{"ByWeekDescending",
                 [](auto &f) {
                     f.GroupBy = klgbrpWeek;
                     f.SortDescending = true;
                 },
                 kMarch},
        ReadCase{"ByYear", [](auto &f) { f.GroupBy = klgbrpYear; }, kMarch},
        ReadCase{"ByTask", [](auto &f) { f.GroupBy = klgbrpTodo; }, kMarch},
        ReadCase{"ByLocation", [](auto &f) { f.GroupBy = klgbrpLocation; }, kMarch},
        ReadCase{"ByUserField", [](auto &f) { f.GroupBy = klgbrpUserdef10; }, kMarch},
        ReadCase{"ByUser", [](auto &f) { f.GroupBy = klgbrpUser; }, kMarch},
        // every billing mode and no grouping, as a tree whose stored settings name neither reads
        ReadCase{"ArchivedProjectsOfTheMonthUngroupedInEveryMode",
                 [](auto &f) {
                     f.FilterAccountMode = klfamAll;
                     f.GroupBy = klgbrpNone;
                     f.FilterStatus.include(klpsFilterArchived);
                 },
                 {10}},
        ReadCase{"ByUserFieldInEveryMode",
                 [](auto &f) {
                     f.FilterAccountMode = klfamAll;
                     f.GroupBy = klgbrpUserdef10;
                 },
                 kMarch},
        ReadCase{"BothMastersAndTwoUsersUngroupedInEveryMode",
                 [](auto &f) {
                     f.FilterAccountMode = klfamAll;
                     f.GroupBy = klgbrpNone;
                     f.FilterDate = klfdDateAll;
                     f.MasterClient_Nr = kRpKunde;
                     f.MasterProject_Nr = kRpAlpha;
                     // All dates add 1, 4 and 11 to the month's entries, and the two users take 6
                     // away.
                     f.FilterUser_Nr = kRpAnna + u';' + kRpBernd;
                 },
                 {1, 2, 3, 4, 5, 7, 11, 12}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReportingQueryDb, AMixedSearchShowsItsNoticeAndReadsWithoutText)
{
    TKLReportingState f;
    f.FilterDate = klfdDateThisMonth;
    // UND and ODER cannot be mixed in one search: the text is dropped with a single notice while
    // the date filter still applies, so the month's entries are read.
    f.FilterText = QStringLiteral("A UND B ODER C");
    EXPECT_EQ(read(f), kMarch);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages.first().text.startsWith(QStringLiteral("Sie können nur entweder mit \"UND\"")));
}

TEST_F(ReportingQueryDb, OneProjectAlone)
{
    TKLReportingState f;
    f.FilterDate = klfdDateAll;
    // The third argument narrows the statement to one project, but the status filter still holds,
    // so an archived project gives no row until that status is included. The statement has to be
    // built again after the filter changes.
    const TKLReportingStatement s = KLBuildReportingSQL(f, KLCurrentReportingSession(), kRpAltbau);
    const auto q = KLDBOpenSQLForward(s.sql, s.params, false, main);
    EXPECT_TRUE(q->Eof()) << "the archived project is not read";
    f.FilterStatus.include(klpsFilterArchived);
    const TKLReportingStatement archived = KLBuildReportingSQL(f, KLCurrentReportingSession(), kRpAltbau);
    const auto r = KLDBOpenSQLForward(archived.sql, archived.params, false, main);
    ASSERT_FALSE(r->Eof());
    EXPECT_EQ(rpEntryNumber(r->FieldByName(QStringLiteral("times_nr")).AsString()), 10);
    EXPECT_EQ(r->FieldByName(QStringLiteral("TotalMinutesNeeded")).AsInteger(), 30);
    EXPECT_EQ(r->FieldByName(QStringLiteral("username")).AsString().trimmed(), QStringLiteral("A. Albers"));
    // Nothing may follow entry 10: the project gives exactly one row.
    r->Next();
    EXPECT_TRUE(r->Eof());
}

} // namespace
} // namespace kl::test
