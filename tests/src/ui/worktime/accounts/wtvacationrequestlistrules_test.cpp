// The vacation-request list without a database: the statement of a read
// (departments and sites joined where they exist, begin and end always read,
// master tokens, visibility, filters, one request), its order, the group and
// cell texts, the order of rows, the command rules and the printed columns.

#include "wtvacationrequestlistrules.h"

#include "wtlistreport.h"

#include "kl_exportdataset.h"
#include "kl_listreport.h"

#include "wtlistsql_testing.h"

#include <gtest/gtest.h>

using namespace kl;

using namespace kl::wtlisttest;

namespace {

const QString kA = QStringLiteral("{AAAAAAAA-0000-4000-8000-000000000001}");
const QString kB = QStringLiteral("{BBBBBBBB-0000-4000-8000-000000000002}");

// The state comes as an int and is cast, so a test can pass a plain number such as 0 or 7. Names,
// dates and user stay unset until a test fills them.
TVacationrequestRec request(int state, double days)
{
    TVacationrequestRec r;
    r.Nodetype = ntvrVacationRequest;
    r.vacationrequest_nr = kA;
    r.approvementstate = TWTVacationRequestApprovementstate(state);
    r.daysneeded = float(days);
    return r;
}

} // namespace

TEST(WTVacationRequestListRules, DepartmentsAndSitesAreLeftJoinedAndBeginAndEndAlwaysRead)
{
    TWTVacationRequestListFilter f;
    for (TqvWTTreeVacationRequestsGroupBy g : {wtgbvrNone, wtgbvrUser, wtgbvrDepartment, wtgbvrCompanysite,
                                               wtgbvrMainWorkgroup, wtgbvrApprovementstate}) {
        f.groupBy = g;
        const QString sql = WTVacationRequestListSQL(f, everyone()).sql;
        SCOPED_TRACE(sql.toStdString());
        EXPECT_TRUE(sql.contains(QStringLiteral("left join departments dep on dep.department_nr = vr.department_nr")));
        EXPECT_TRUE(sql.contains(QStringLiteral("vr.date_begin, vr.date_end")));
        // Nothing may follow the key in the join condition: a further test there would blank the
        // department name of requests whose department row fails it.
        EXPECT_FALSE(sql.contains(QStringLiteral("dep.department_nr = vr.department_nr and")));
        // The site name is needed by two groupings: by site, and by department, whose order and
        // key begin with the site.
        const bool sites = g == wtgbvrDepartment || g == wtgbvrCompanysite;
        EXPECT_EQ(sql.contains(QStringLiteral("left join companysites cs on cs.companysite_nr = dep.companysite_nr")),
                  sites);
        EXPECT_EQ(sql.contains(QStringLiteral("u.mainworkgroup_nr,")), g == wtgbvrMainWorkgroup);
        // These two hold whatever the grouping, so regrouping the list cannot bring in cancelled
        // requests or those of inactive employees.
        EXPECT_TRUE(sql.contains(QStringLiteral("vr.storniert is null")));
        EXPECT_TRUE(sql.contains(QStringLiteral("u.active = 1")));
    }
}

TEST(WTVacationRequestListRules, EveryMasterTokenThatIsAKeyIsBoundAndAnyOtherSkipped)
{
    TWTVacationRequestListFilter f;
    // Tokens are separated by semicolons. The middle one is no key and is dropped, and the
    // parameters are numbered over the kept ones: kB is the third token but becomes vrmaster1.
    f.masterUser_nr = kA + QStringLiteral(";x' or '1'='1;") + kB;
    const TWTVacationRequestListSQL sql = WTVacationRequestListSQL(f, everyone());
    EXPECT_TRUE(sql.runs);
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("vr.user_nr in (:vrmaster0, :vrmaster1)"))) << sql.sql.toStdString();
    EXPECT_EQ(boundValues(sql, QStringLiteral("vrmaster")), (QStringList{kA, kB}));
    EXPECT_FALSE(sql.sql.contains(QStringLiteral("'1'='1"))) << sql.sql.toStdString();

    // no key at all: the visibility decides; with the option: nothing is read
    f.masterUser_nr = QStringLiteral("x");
    // With no valid token the whole condition is dropped instead of becoming an empty "in" list,
    // which would not be valid SQL.
    EXPECT_FALSE(WTVacationRequestListSQL(f, everyone()).sql.contains(QStringLiteral("vrmaster")));
    f.emptyWhenNoUserFilter = true;
    const TWTVacationRequestListSQL empty = WTVacationRequestListSQL(f, everyone());
    // The caller is told not to run the statement, and its text carries a condition that no row
    // meets, so running it anyway would read nothing.
    EXPECT_FALSE(empty.runs);
    EXPECT_TRUE(empty.sql.contains(QStringLiteral("(1 = 0)")));
}

TEST(WTVacationRequestListRules, NameAndDatesAreBoundAndOnlyTheBeginIsFiltered)
{
    TWTVacationRequestListFilter f;
    f.username = QStringLiteral("o'Neil");
    f.dateFrom = EncodeDate(2026, 3, 1);
    f.dateTill = EncodeDate(2026, 3, 31);
    const TWTVacationRequestListSQL sql = WTVacationRequestListSQL(f, everyone());
    EXPECT_FALSE(sql.sql.contains(QStringLiteral("Neil"))) << sql.sql.toStdString();
    EXPECT_EQ(boundValues(sql, QStringLiteral("vrname")).size(), 3);
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("vr.date_begin >= :vrdatefrom")));
    // The last day counts in full. A dateTill of 31 March is bound as 1 April and compared with
    // less than, so a begin at any time on 31 March is still found.
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("vr.date_begin < :vrdatetill")));
    // The end has no limit: a request from 30 March to 3 April belongs to March, because its begin
    // does.
    EXPECT_FALSE(sql.sql.contains(QStringLiteral("vr.date_end <")));
    EXPECT_EQ(param(sql, QStringLiteral("vrdatetill")).toDateTime().date(), QDate(2026, 4, 1));
}

TEST(WTVacationRequestListRules, TheSupervisorAlsoSeesTheRequestsThatNameHim)
{
    TKLUserVisibilityInput v;
    v.mode = klvmInChargeOfEmployee;
    v.rightSupervisor = true;
    v.today = QDate(2026, 3, 10);
    const QString sql = WTVacationRequestListSQL({}, v).sql;
    EXPECT_TRUE(sql.contains(QStringLiteral("(vr.supervisor_nr = :kluser_nr or vr.supervisor2_nr = :kluser_nr)")))
        << sql.toStdString();
    // without a visibility right the user sees his own requests
    TKLUserVisibilityInput own;
    // The mode alone grants nothing: rightAll is left unset here, and klvmAll falls back to the
    // user's own rows.
    own.mode = klvmAll;
    own.today = QDate(2026, 3, 10);
    EXPECT_TRUE(WTVacationRequestListSQL({}, own).sql.contains(QStringLiteral("(u.user_nr = :kluser_nr)")));
}

// An invalid key is treated differently from an invalid master token. The token is skipped, while
// the key makes the condition false; skipping it would turn the read of one request into a read of
// the whole list.
TEST(WTVacationRequestListRules, OneRequestByItsKeyAndNoneForAKeyThatIsNoKey)
{
    const TWTVacationRequestListSQL one = WTVacationRequestListSQL({}, everyone(), kA);
    EXPECT_TRUE(one.sql.contains(QStringLiteral("vr.vacationrequest_nr = :vrkey")));
    EXPECT_EQ(param(one, QStringLiteral("vrkey")).toString(), kA);
    const TWTVacationRequestListSQL bad = WTVacationRequestListSQL({}, everyone(), QStringLiteral("{x' or 1=1}"));
    EXPECT_TRUE(bad.sql.contains(QStringLiteral("(1 = 0)")));
    EXPECT_FALSE(bad.sql.contains(QStringLiteral("1=1}")));
}

TEST(WTVacationRequestListRules, TheOrderIsTheGroupThenTheNameOrTheBegin)
{
    // The group's columns come first so that the rows of a group arrive together. wvrhDays yields
    // vr.date_begin just as wvrhDate does. The site before the department keeps departments of the
    // same name at two sites apart.
    const struct {
        TqvWTTreeVacationRequestsGroupBy groupBy;
        int column;
        Qt::SortOrder order;
        const char *expected;
    } cases[] = {
        {wtgbvrNone, wvrhUsername, Qt::AscendingOrder, "u.lastname,u.firstname, vr.user_nr asc "},
        {wtgbvrNone, wvrhDays, Qt::DescendingOrder, "vr.date_begin desc "},
        {wtgbvrUser, wvrhDate, Qt::AscendingOrder, "vr.user_nr,vr.date_begin asc "},
        {wtgbvrDepartment, wvrhDate, Qt::AscendingOrder,
         "{IFNULL(cs.sitename, '')}, {IFNULL(dep.departmentname, '')},vr.date_begin asc "},
        {wtgbvrCompanysite, wvrhDate, Qt::AscendingOrder, "{IFNULL(cs.sitename, '')},vr.date_begin asc "},
        {wtgbvrApprovementstate, wvrhUsername, Qt::DescendingOrder,
         "vr.approvementstate,u.lastname,u.firstname, vr.user_nr desc "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WTVacationRequestSortOrder(c.groupBy, c.column, c.order), QString::fromLatin1(c.expected));
}

TEST(WTVacationRequestListRules, GroupsCaptionTheirValueOrTheirEmptyText)
{
    // The record carries each value a group needs except the main workgroup, whose key and name
    // are passed as arguments. The two dots before the name have to be removed: the expected user
    // group is "Anna Abel".
    TVacationrequestRec r = request(wtasChecked, 1);
    r.user_nr = kA;
    r.username = QStringLiteral("..Anna Abel");
    r.companysitename = QStringLiteral("Köln");
    r.departmentname = QStringLiteral("Vertrieb");
    r.department_nr = kB;
    r.approvementstatename = QStringLiteral("Geprüft");
    const struct {
        TqvWTTreeVacationRequestsGroupBy groupBy;
        const char *key;
    } filled[] = {{wtgbvrUser, "Anna Abel"},
                  {wtgbvrDepartment, "Köln » Vertrieb"},
                  {wtgbvrCompanysite, "Köln"},
                  {wtgbvrMainWorkgroup, "Team Nord"},
                  {wtgbvrApprovementstate, "Geprüft"}};
    for (const auto &c : filled)
        EXPECT_EQ(WTVacationRequestGroupOf(c.groupBy, r, kB, QStringLiteral("Team Nord"), false).key,
                  QString::fromUtf8(c.key));
    // State 7 without an approvementstatename falls into the empty group: the text decides, not
    // the number.
    TVacationrequestRec none = request(7, 1);
    const struct {
        TqvWTTreeVacationRequestsGroupBy groupBy;
        const char *caption;
    } empty[] = {{wtgbvrUser, "< ohne Mitarbeiter >"},
                 {wtgbvrDepartment, "< ohne Abteilung >"},
                 {wtgbvrCompanysite, "< ohne Standort >"},
                 {wtgbvrMainWorkgroup, "< ohne Arbeitsgruppe >"},
                 {wtgbvrApprovementstate, "< ohne >"}};
    for (const auto &c : empty)
        EXPECT_EQ(WTVacationRequestGroupOf(c.groupBy, none, QString(), QString(), false).caption,
                  QString::fromUtf8(c.caption));
    // The last argument puts the kind of group in front of the value. "Mitarbeiter" and its space
    // are 12 characters, so left(12) takes just that prefix.
    EXPECT_EQ(WTVacationRequestGroupOf(wtgbvrUser, r, QString(), QString(), true).caption.left(12),
              QStringLiteral("Mitarbeiter "));
}

TEST(WTVacationRequestListRules, CellsShowDaysWithTwoDecimalsAndTheRangeOfDates)
{
    TVacationrequestRec r = request(wtasRequested, 4.5);
    r.date_begin = EncodeDate(2026, 5, 18);
    r.date_end = EncodeDate(2026, 5, 22);
    EXPECT_EQ(WTVacationRequestCellText(r, wvrhDays), QStringLiteral("4,50"));
    EXPECT_EQ(WTVacationRequestCellText(r, wvrhDate), QStringLiteral("18.05.2026 - 22.05.2026"));
    // A cell without a value is a single space, not an empty string; code that looks for empty
    // cells must allow for that.
    EXPECT_EQ(WTVacationRequestCellText(r, wvrhApproved), QStringLiteral(" "));
    EXPECT_EQ(WTVacationRequestCellText(r, wvrhSupervisor), QStringLiteral(" "));
    // 0 stands for no date. With the end missing the begin is shown alone, with no dash after it.
    EXPECT_EQ(WTVacationRequestDateText(EncodeDate(2026, 5, 18), 0), QStringLiteral("18.05.2026"));
    EXPECT_EQ(WTVacationRequestDateText(0, 0), QStringLiteral(" "));
    EXPECT_EQ(WTVacationRequestObjectText(QStringLiteral("Anna Abel"), r.date_begin, r.date_end),
              QStringLiteral("Anna Abel vom 18.05.2026-22.05.2026"));
}

TEST(WTVacationRequestListRules, DaysAndTimesCompareByWholeUnits)
{
    // The fraction is cut off, not rounded: 1.5 and 1.0 both count as 1 and are equal, while 2.5
    // counts as 2 and comes after 1.0. Rounding would make 1.5 a 2 and break the first check.
    const TVacationrequestRec a = request(0, 1.5), b = request(0, 1.0), c = request(0, 2.5);
    EXPECT_EQ(WTVacationRequestCompare(a, b, wvrhDays), 0);
    EXPECT_LT(WTVacationRequestCompare(b, c, wvrhDays), 0);
    TVacationrequestRec morning = request(0, 1), evening = request(0, 1);
    // 0.3 and 0.9 are parts of a day, 07:12 and 21:36. Both lie on 2 March, so the created column
    // treats them as equal.
    morning.date_created = EncodeDate(2026, 3, 2) + 0.3;
    evening.date_created = EncodeDate(2026, 3, 2) + 0.9;
    EXPECT_EQ(WTVacationRequestCompare(morning, evening, wvrhCreated), 0);
    EXPECT_LT(WTVacationRequestCompare(request(wtasRequested, 1), request(wtasChecked, 1), wvrhState), 0);
    EXPECT_EQ(WTVacationRequestCompare(a, c, wvrhComment), 0);
}

TEST(WTVacationRequestListRules, CommandsFollowRightsOptionsAndTheOfferOfTheFocusedRequest)
{
    // The base state allows what the later cases take away one at a time, each on its own copy, so
    // a refusal can be traced to the one changed field.
    TWTVacationRequestListCommandState s;
    s.rightCreate = s.rightEdit = s.rightDelete = s.rightView = s.rightExport = true;
    s.masterOrWithoutMaster = s.masterIsCurrentOrOthers = true;
    s.hasKey = s.requestFocused = s.focusedUserSet = true;
    s.sqlRead = s.hasNodes = true;
    s.entries = 3;
    s.offer.enabled = {TWTVacationRequestCommand::Approve, TWTVacationRequestCommand::Delete};
    s.offer.visible = {TWTVacationRequestCommand::Approve, TWTVacationRequestCommand::Reject,
                       TWTVacationRequestCommand::Delete};
    EXPECT_TRUE(WTVacationRequestListCheckEnabled(s, pmcvrNew));
    EXPECT_TRUE(WTVacationRequestListCheckEnabled(s, pmcvrDelete));
    EXPECT_TRUE(WTVacationRequestListCheckEnabled(s, pmcvrApprove));
    EXPECT_FALSE(WTVacationRequestListCheckEnabled(s, pmcvrReject));
    EXPECT_TRUE(WTVacationRequestListCheckVisible(s, pmcvrReject, true));
    EXPECT_FALSE(WTVacationRequestListCheckVisible(s, pmcvrCheck, true));
    EXPECT_TRUE(WTVacationRequestListCheckEnabled(s, pmcvrPrint));
    EXPECT_TRUE(WTVacationRequestListCheckEnabled(s, pmcvrExportToExcel));

    // an approved request cannot be deleted (the offer says so)
    TWTVacationRequestListCommandState approved = s;
    // The delete right stays set; losing the offer alone is enough to disable the command.
    approved.offer.enabled.exclude(TWTVacationRequestCommand::Delete);
    EXPECT_FALSE(WTVacationRequestListCheckEnabled(approved, pmcvrDelete));
    // someone else's list without the right to others' accounts
    TWTVacationRequestListCommandState foreign = s;
    foreign.masterIsCurrentOrOthers = false;
    EXPECT_FALSE(WTVacationRequestListCheckEnabled(foreign, pmcvrNew));
    // The last argument decides what becomes of a command that is not allowed: with true New
    // disappears, with false it stays visible though disabled.
    EXPECT_FALSE(WTVacationRequestListCheckVisible(foreign, pmcvrNew, true));
    EXPECT_TRUE(WTVacationRequestListCheckVisible(foreign, pmcvrNew, false));
    // read-only, a disabled tree, no focused request
    TWTVacationRequestListCommandState readOnly = s;
    readOnly.readOnly = true;
    for (int c : {int(pmcvrNew), int(pmcvrEdit), int(pmcvrDelete)})
        EXPECT_FALSE(WTVacationRequestListCheckEnabled(readOnly, c)) << c;
    TWTVacationRequestListCommandState disabled = s;
    disabled.treeEnabled = false;
    EXPECT_FALSE(WTVacationRequestListCheckEnabled(disabled, pmcvrRefresh));
    TWTVacationRequestListCommandState nothing = s;
    // hasKey and the offer stay set, so the missing focus alone has to block the workflow steps.
    // Approve is hidden even with false as the last argument, unlike New above.
    nothing.requestFocused = false;
    EXPECT_FALSE(WTVacationRequestListCheckEnabled(nothing, pmcvrApprove));
    EXPECT_FALSE(WTVacationRequestListCheckVisible(nothing, pmcvrApprove, false));
    EXPECT_FALSE(WTVacationRequestListCheckEnabled(nothing, pmcvrReminderAdd));
}

TEST(WTVacationRequestListRules, TheToolbarOffersTheWorkflowStepsOfTheRightsHeld)
{
    TWTVacationRequestListCommandState s;
    s.rightCreate = s.rightEdit = s.rightView = true;
    // Each pair holds a command and whether it is shown at first, so count asks whether it is
    // offered at all and at() whether it starts visible. s is captured by reference, so the later
    // readOnly reaches the calls.
    const auto offered = [&s](bool approve, bool check) {
        std::map<int, bool> out;
        for (const auto &[c, shown] : WTVacationRequestListOfferedCommands(s, approve, check))
            out[c] = shown;
        return out;
    };
    const std::map<int, bool> approveOnly = offered(true, false);
    EXPECT_TRUE(approveOnly.count(pmcvrApprove) && approveOnly.count(pmcvrRetract));
    EXPECT_FALSE(approveOnly.count(pmcvrCheck));
    EXPECT_FALSE(approveOnly.at(pmcvrEdit));   // edit starts hidden
    const std::map<int, bool> checkOnly = offered(false, true);
    EXPECT_TRUE(checkOnly.count(pmcvrCheck) && checkOnly.count(pmcvrReject));
    EXPECT_FALSE(checkOnly.count(pmcvrApprove));
    s.readOnly = true;
    // Both rights are passed as true, so read-only has to win over them.
    EXPECT_FALSE(offered(true, true).count(pmcvrApprove));
}

TEST(WTVacationRequestListRules, ThePrintoutShowsTheDaysAsTageAndLeavesDepartmentAndCheckDateOut)
{
    TWTVacationRequestReportParams params;
    // The captions carry the column index, so a column can still be recognised after the report
    // has left others out.
    for (int c = 0; c < kWTVacationRequestColumnCount; ++c)
        params.columns.append({c, QStringLiteral("c%1").arg(c)});
    const TKLTreeListReport list =
        WTVacationRequestListReport(TWTListPrintChoice{}, WTVacationRequestPrintRows({}), params);
    ASSERT_EQ(list.columns.size(), kWTVacationRequestColumnCount - 2);
    QStringList captions;
    for (const TKLTreeReportColumn &c : list.columns) {
        captions << c.caption;
        if (c.caption == QStringLiteral("c4")) {
            EXPECT_EQ(c.expression, QStringLiteral("[sqlquery.\"daysneeded\"] Tage"));
            EXPECT_EQ(c.displayFormat, QStringLiteral("%.2f"));
            EXPECT_EQ(c.hAlign, report::TKLHAlign::Right);
        }
    }
    EXPECT_FALSE(captions.contains(QStringLiteral("c5")));
    EXPECT_FALSE(captions.contains(QStringLiteral("c9")));
    // Without a grouping chosen there is no group condition; by state, the report groups on the
    // name field, not on the number.
    EXPECT_TRUE(list.groupCondition.isEmpty());
    params.groupBy = wtgbvrApprovementstate;
    EXPECT_EQ(WTVacationRequestListReport(TWTListPrintChoice{}, WTVacationRequestPrintRows({}), params).groupCondition,
              QStringLiteral("<sqlquery.\"approvementstatename\">"));
    EXPECT_TRUE(WTVacationRequestPrintFieldNames().contains(QStringLiteral("approvedby")));
    EXPECT_TRUE(WTVacationRequestPrintFieldNames().contains(QStringLiteral("rejectedby")));
}
