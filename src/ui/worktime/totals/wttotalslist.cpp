// The day-totals list: construction, filters, reading, grouping, sums,
// finders, counters, selection, expansion, deleting and the reaction to
// broadcasts.
#include "wttotalslist.h"

#include "wttotalslistshared.h"
#include "wttotalsmodel.h"
#include "wtpairmodel.h"

#include "wtlistshared.h"
#include "wtstampsui.h"

#include "wtabsences.h"
#include "wtdaytotals.h"
#include "wtemploymentcheck.h"
#include "wtemployments.h"
#include "wtholidaycalendars.h"
#include "wttransaction.h"
#include "wtworkmodels.h"

#include "configuration.h"
#include "sysconfiguration.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_sysutils.h"
#include "kl_treevisibility.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "rightsfilters.h"
#include "sqlbuilders.h"
#include "sqlmacros.h"
#include "usercounts.h"
#include "usernames.h"
#include "users.h"
#include "workgroupmode.h"

#include <QSet>

#include <algorithm>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

namespace kl {

// The column positions of the list's SELECT, found once per query.
struct TqvWTTreeWorktimeTotals::TWTTotalsRowColumns {
    // Kept for its address only: RecOfRow compares it with the row's query to see whether the
    // positions still fit. Because a later query can land on the same address, OpenTotals also
    // drops the whole object for each new query.
    const QSqlQuery *query = nullptr;
    // -1 stands for a column the result does not have; the readers str, dbl, num and when turn it
    // into an empty text or 0 instead of asking the query for it.
    int worktimetotal_nr = -1, comment = -1, warningtags = -1, date_ignore_errors = -1, ignoredby_nr = -1,
        fromtime = -1, tilltime = -1, actualhours = -1, targethours = -1, overtimehours = -1, breakhours = -1,
        shortworkhours = -1, vacationhours = -1, sickhours = -1, surchargehours = -1, timestampcount = -1,
        hasmanualentries = -1, workmodelweek_nr = -1, absencetype_nr = -1, user_nr = -1, overtime_nr = -1,
        monthtotalrequest_nr = -1, year = -1, month = -1, approvalstate = -1, confirmedby = -1, confirmed = -1,
        approvedby = -1, approved = -1, accountedby = -1, accounted = -1, rejected = -1, rejectedby = -1,
        rejectioncomment = -1, firstname = -1, lastname = -1;

    explicit TWTTotalsRowColumns(const QSqlQuery &q) : query(&q)
    {
        const QSqlRecord r = q.record();
        // QSqlRecord compares names without regard to case, so a server that reports upper-case
        // names is matched too. The columns of the month request carry the prefix mtr_, which the
        // members year to rejectioncomment leave out.
        auto at = [&r](const char *name) { return r.indexOf(QString::fromLatin1(name)); };
        worktimetotal_nr = at("worktimetotal_nr");
        comment = at("comment");
        warningtags = at("warningtags");
        date_ignore_errors = at("date_ignore_errors");
        ignoredby_nr = at("ignoredby_nr");
        fromtime = at("fromtime");
        tilltime = at("tilltime");
        actualhours = at("actualhours");
        targethours = at("targethours");
        overtimehours = at("overtimehours");
        breakhours = at("breakhours");
        shortworkhours = at("shortworkhours");
        vacationhours = at("vacationhours");
        sickhours = at("sickhours");
        surchargehours = at("surchargehours");
        timestampcount = at("timestampcount");
        hasmanualentries = at("hasmanualentries");
        workmodelweek_nr = at("workmodelweek_nr");
        absencetype_nr = at("absencetype_nr");
        user_nr = at("user_nr");
        overtime_nr = at("overtime_nr");
        monthtotalrequest_nr = at("monthtotalrequest_nr");
        year = at("mtr_year");
        month = at("mtr_month");
        approvalstate = at("mtr_approvalstate");
        confirmedby = at("mtr_confirmedbyuser_nr");
        confirmed = at("mtr_date_confirmedbyuser");
        approvedby = at("mtr_approvedbysupervisor_nr");
        approved = at("mtr_date_approvedbysupervisor");
        accountedby = at("mtr_accountedby_nr");
        accounted = at("mtr_date_accounted");
        rejected = at("mtr_date_rejected");
        rejectedby = at("mtr_rejectedby_nr");
        rejectioncomment = at("mtr_rejectioncomment");
        firstname = at("firstname");
        lastname = at("lastname");
    }
};

namespace {

// The three short readers give NULL and a missing column the same answer: an empty text or 0. A
// caller therefore can't tell a stored 0 from no value.
QString str(const QSqlQuery &q, int i) { return i < 0 ? QString() : q.value(i).toString().trimmed(); }
double dbl(const QSqlQuery &q, int i) { return i < 0 ? 0.0 : q.value(i).toDouble(); }
int num(const QSqlQuery &q, int i) { return i < 0 ? 0 : q.value(i).toInt(); }

// A date and time of the row, whatever the server hands over; 0 for NULL.
TDateTime when(const QSqlQuery &q, int i)
{
    // Typed values are converted directly; anything else goes through its text form, first by
    // fixed positions and then by Qt's parser. What none of them can read ends as 0, the same as
    // NULL.
    if (i < 0)
        return TDateTime(0);
    const QVariant v = q.value(i);
    if (v.isNull())
        return TDateTime(0);
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return TDateTime::fromQDateTime(v.toDateTime());
    case QMetaType::QDate:
        return TDateTime::fromQDate(v.toDate());
    case QMetaType::Double:
    case QMetaType::Float:
        return TDateTime(v.toDouble());
    default:
        break;
    }
    QString text = v.toString().trimmed();
    if (text.isEmpty())
        return TDateTime(0);
    // the text form of the servers, "yyyy-mm-dd hh:nn:ss[.zzz]", read digit by digit
    auto digits = [&text](int at, int n) {
        // The caller must have checked the length, as the characters are taken by position. One
        // character that is no digit makes the whole number -1, which the range test below turns
        // into a fall back to the slower formats.
        int value = 0;
        for (int i = at; i < at + n; ++i) {
            const int d = text.at(i).unicode() - u'0';
            if (d < 0 || d > 9)
                return -1;
            value = value * 10 + d;
        }
        return value;
    };
    // Position 10 is not tested, so a blank and a "T" between date and time both pass. "2026-03-05
    // 07:30:00" gives h = 7 and mi = 30, thus 27000000 ms or 0.3125 of a day on top of the date.
    if (text.size() >= 19 && text.at(4) == u'-' && text.at(7) == u'-' && text.at(13) == u':' && text.at(16) == u':') {
        const int y = digits(0, 4), mo = digits(5, 2), d = digits(8, 2), h = digits(11, 2), mi = digits(14, 2),
                  sec = digits(17, 2);
        int ms = 0;
        // Milliseconds count only when all three digits are there; with a shorter fraction the
        // value stays at whole seconds.
        if (text.size() >= 23 && text.at(19) == u'.')
            ms = digits(20, 3);
        TDateTime date;
        if (y >= 0 && mo >= 0 && d >= 0 && h >= 0 && mi >= 0 && sec >= 0 && ms >= 0 && TryEncodeDate(y, mo, d, date))
            return TDateTime(date.days() + (h * 3600000.0 + mi * 60000.0 + sec * 1000.0 + ms) / MSecsPerDay);
    }
    // The formats run from the most to the least exact, so no part of the time is lost to a
    // shorter one that would match as well. The text is cut to the length of each format, which
    // lets "2026-03-05 07:30" match the third one and drops whatever follows, such as a zone.
    text.replace(u'T', u' ');
    for (const char *format : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(text.left(qsizetype(qstrlen(format))), QString::fromLatin1(format));
        if (dt.isValid())
            return TDateTime::fromQDateTime(dt);
    }
    return TDateTime(0);
}

} // namespace

TqvWTTreeWorktimeTotals::TqvWTTreeWorktimeTotals(QWidget *parent) : TqvWTCustomList(parent)
{
    SetObjectname(QStringLiteral("Tagesummen"));
    FViewMode = wtvmMonth;
    FGroupBy = wtgbwttUser;
    OptionsExt = {wtoewttShowGroupBy, wtoewttShowFilterStatus, wtoewttShowButtonToday, wtoewttColorizeWarnings,
                  wtoewttColorizeErrors};
    if (WTTotalsDurationsDecimal())
        OptionsExt.include(wtoewttDisplayTimesDecimal);
    // every column up to "Abschluss" but the employee's; who confirmed,
    // approved and closed are chosen by the user
    FColumnsAvailable.clear();
    // The loop walks the enum by value: a column inserted between wtwttWeekday and
    // wtwttApprovalstate becomes available by itself, one placed after wtwttApprovalstate does
    // not.
    for (int c = wtwttWeekday; c <= wtwttApprovalstate; ++c)
        if (c != wtwttUsername)
            FColumnsAvailable.include(TqvWTTreeWorktimeTotalsColumn(c));
    WTSetVisibilityRights(*this, {.all = QString::fromUtf16(kWTRightDayTotalsAll),
                                  .workgroup = QString::fromUtf16(kWTRightDayTotalsWorkgroup),
                                  .inChargeOfEmployee = QString::fromUtf16(kWTRightDayTotalsEmployee),
                                  .inChargeOfWorkgroupUsers = QString::fromUtf16(kWTRightDayTotalsWorkgroupUsers)});
    // Year and month have to be set before ApplyViewModeRange, which derives the date range from
    // them; the list therefore starts on the current month.
    FFilterYear = YearOf(Today());
    FFilterMonth = DecodeDate(Today()).month;
    ApplyViewModeRange();
    InstallTotalsDelegate();
}

TqvWTTreeWorktimeTotals::~TqvWTTreeWorktimeTotals() = default;

// Runs after the inherited Loaded and takes the two columns of the approval workflow out of the
// offer. A missing configuration counts as a workflow that is switched off.
void TqvWTTreeWorktimeTotals::LoadedTotals()
{
    Loaded();
    const TSysConfiguration *cfg = KLSysConfiguration();
    if (!cfg || !cfg->WTUseApprovementWorkflow) {
        FColumnsAvailable.exclude(wtwttConfirmedBy);
        FColumnsAvailable.exclude(wtwttApprovedBy);
    }
}

void TqvWTTreeWorktimeTotals::Initialize(int settingsid)
{
    InitializeCommands();
    TqvKLCustomTree::Initialize(settingsid);
}

// ---- filters -------------------------------------------------------------------------------

TWTTotalsPeriod TqvWTTreeWorktimeTotals::Period() const { return {FFilterYear, FilterWeek(), FilterMonth()}; }

// In the view of all days the range is left alone, so the one set by SetFilterDate stays in force.
// In the other views it is derived anew from year, week and month.
void TqvWTTreeWorktimeTotals::ApplyViewModeRange()
{
    if (FViewMode == wtvmAll)
        return;
    WTTotalsViewRange(FViewMode, Period(), FilterDateFrom, FilterDateTill, FilterDateFrom, FilterDateTill);
}

// Setting the value already held returns early and does not work out the range again. The range is
// written straight to FilterDateFrom and FilterDateTill; Read hands both to WTTotalsViewRange
// together with the view mode.
void TqvWTTreeWorktimeTotals::SetFilterDate(TqvKLTreeFilterDate value)
{
    if (value == FFilterDate)
        return;
    FFilterDate = value;
    GetDateRangeFromFilterDate(value, FilterDateFrom, FilterDateTill);
}

// The year belongs to the week, the month and the year view alike, so unlike the setters of week
// and month this one has no test of the view mode.
void TqvWTTreeWorktimeTotals::SetFilterYear(int value)
{
    FFilterYear = value;
    ApplyViewModeRange();
}

void TqvWTTreeWorktimeTotals::SetFilterWeek(int value)
{
    // 0 and negative values become 1. Outside the week view the week is only remembered; the range
    // changes when it is next derived in that view.
    FFilterWeek = qMax(1, value);
    if (FViewMode == wtvmWeek)
        ApplyViewModeRange();
}

void TqvWTTreeWorktimeTotals::SetFilterMonth(int value)
{
    FFilterMonth = qMax(1, value);
    if (FViewMode == wtvmMonth)
        ApplyViewModeRange();
}

// Sets both parts before the range is derived once, so no range of the new year with the old month
// comes up in between. The range is that of the month whatever the view mode, which itself stays
// as it is; Read derives its own range from FViewMode again.
void TqvWTTreeWorktimeTotals::SetFilterYearAndMonth(int Year, int Month)
{
    FFilterYear = Year;
    FFilterMonth = qMax(1, Month);
    WTTotalsViewRange(wtvmMonth, Period(), 0, 0, FilterDateFrom, FilterDateTill);
}

// The counterpart for weeks: year and week change together, a week below 1 becomes 1, and the view
// mode is not switched.
void TqvWTTreeWorktimeTotals::SetFilterYearAndWeek(int Year, int Week)
{
    FFilterYear = Year;
    FFilterWeek = qMax(1, Week);
    WTTotalsViewRange(wtvmWeek, Period(), 0, 0, FilterDateFrom, FilterDateTill);
}

void TqvWTTreeWorktimeTotals::SetMasterUser_Nr(const QString &value)
{
    if (value == FMasterUser_Nr)
        return;
    FMasterUser_Nr = value;
    // The count has to be up to date before Read, because GroupBy() decides by it which grouping
    // is in effect for the SQL, the sort order and the group nodes.
    FMasterUserCount = WTMasterUserKeys(value).size();
    if (RereadOnMasterChanged())
        Read(SelectedWorktimetotal_nr());
}

void TqvWTTreeWorktimeTotals::SetMasterWorkgroup_Nr(const QString &value)
{
    if (value == FMasterWorkgroup_Nr)
        return;
    FMasterWorkgroup_Nr = value;
    // The members of the workgroup replace the list of master users, and the count follows them.
    // With an empty value or one that is no key the users set before stay as they are.
    if (!value.isEmpty() && KLIsGuidKeyText(value)) {
        FMasterUser_Nr = GetWorkgroupUserList(value, true);
        FMasterUserCount = WTMasterUserKeys(FMasterUser_Nr).size();
    }
    if (RereadOnMasterChanged())
        Read(SelectedWorktimetotal_nr());
}

TqvWTTreeWorktimeTotalsGroupBy TqvWTTreeWorktimeTotals::GroupBy() const
{
    // FGroupBy is the wish, this the grouping in effect for the number of master users. The SQL,
    // its sort order and AddItem all ask here; using FGroupBy in one of them would let the rows'
    // order and the group nodes drift apart.
    return WTTotalsEffectiveGroupBy(FGroupBy, FMasterUserCount);
}

void TqvWTTreeWorktimeTotals::SetColumnsAvailable(const TqvWTTreeWorktimeTotalsColumns &value)
{
    if (value == FColumnsAvailable)
        return;
    FColumnsAvailable = value;
    // Before initialization there is no need to rebuild the header; the set is only stored.
    if (IsInitialized())
        CreateHeader();
}

bool TqvWTTreeWorktimeTotals::HasFilter()
{
    // Year, week, month and view mode don't count as a filter here, only the search text, the
    // status and a date choice other than all days.
    return !FilterText.isEmpty() || FilterStatus != wtfswttAll || FFilterDate != klfdDateAll;
}

// ---- SQL ----------------------------------------------------------------------------------

TWTTotalsFilter TqvWTTreeWorktimeTotals::FilterSnapshot() const
{
    TWTTotalsFilter f;
    // The range goes into the snapshot, not into FilterDateFrom and FilterDateTill, which keeps
    // this method const. Everything the SQL depends on is collected here, so WTTotalsBuildSQL
    // needs nothing from the window.
    WTTotalsViewRange(FViewMode, Period(), FilterDateFrom, FilterDateTill, f.from, f.till);
    f.filtertext = FilterText;
    f.options = OptionsExt;
    f.groupby = GroupBy();
    f.masteruser_nr = FMasterUser_Nr;
    f.masterworkgroup_nr = FMasterWorkgroup_Nr;
    f.visibility = Visibilitymode();
    // As long as no visibility has been chosen, the default follows from the user's rights, so the
    // SQL is not built on the uninitialized mode.
    if (f.visibility == klvmNotInitialized)
        f.visibility = KLDefaultVisibilityMode(VisibilityRights(), VisibilityEnv());
    f.currentuser = KLCurrentUser().userNr;
    f.today = Today();
    f.singleuser = KLIsSingleUser();
    f.workgroupmode = IsWorkgroupModeActive();
    f.rightall = KLHasRight(VisibilityCheckRightAll);
    f.rightworkgroup = KLHasRight(VisibilityCheckRightWorkgroup);
    f.rightworkgroupusers = KLHasRight(VisibilityCheckRightInChargeOfWorkgroupUsers);
    f.rightemployee = KLHasRight(VisibilityCheckRightInChargeOfEmployee);
    f.rightothers = KLHasRightDaytotalsOfOthers();
    // The workgroup conditions are built only while the workgroup mode is active. They name the
    // user table "u", the alias that BuildSQL uses for the person's name; changing it in one place
    // breaks the statement.
    if (f.workgroupmode) {
        f.multiworkgroup = KLGetWorkgroupMode() == int(klwmMultiWorkgroup);
        f.workgroupshared = GetWorkgroupFilterUsersExists(QStringLiteral("u"), f.currentuser, FMasterWorkgroup_Nr);
        f.workgroupinchargeusers = GetWorkgroupFilterMainWorkgroupUsers(QStringLiteral("u"), f.currentuser);
        if (!FMasterWorkgroup_Nr.isEmpty())
            f.workgroupmembers = GetWorkgroupFilterWorkgroupUsers(QStringLiteral("u"), FMasterWorkgroup_Nr);
    }
    return f;
}

// An empty guid_nr asks for the whole list, a key for that single day total. The values are named
// parameters collected in a map, so a name that occurs twice keeps its last value.
void TqvWTTreeWorktimeTotals::BuildSQL(const QString &guid_nr, QString &result, QVariantMap &params) const
{
    const TWTTotalsSQL sql = WTTotalsBuildSQL(
        FilterSnapshot(), guid_nr,
        KLDBSQLPersonName(QStringLiteral("u.firstname"), QStringLiteral("u.lastname"), QStringLiteral("u.title"),
                          QStringLiteral("u.nickname"), true));
    result = sql.text;
    params.clear();
    for (const auto &v : sql.values)
        params.insert(v.first, v.second);
}

// The group's columns must lead, because AddItem compares each row with the group of the row
// before; days of one group have to arrive one after the other. Within a group the begin decides,
// and without grouping it is the only criterion.
void TqvWTTreeWorktimeTotals::GetSQLSortOrder(QString &result) const
{
    const QString group = WTTotalsSortColumns(GroupBy());
    result = group.isEmpty() ? QStringLiteral("wtt.fromtime") : group + QStringLiteral(", wtt.fromtime");
}

// Returns an executed query positioned before its first row, or null without a connection. When
// preparing or executing fails, the message is shown and the error thrown, so a caller must not
// take null for a failed statement.
std::unique_ptr<QSqlQuery> TqvWTTreeWorktimeTotals::OpenTotals(const QString &guid_nr)
{
    QString text;
    QVariantMap params;
    BuildSQL(guid_nr, text, params);
    // Only the statement of the whole list is remembered in SQL_data and SQL_params; refreshing a
    // single day leaves them untouched.
    if (guid_nr.isEmpty()) {
        SQL_data = text;
        SQL_params.clear();
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            SQL_params.append({it.key(), it.value()});
    }
    TKLADConnection *adc = KLDBMainConnection();
    if (!adc)
        return nullptr;
    adc->EnsureConnected();
    const QString prepared = KLDBPrepareSQL(text, adc->SqlContext());
    auto q = std::make_unique<QSqlQuery>(adc->Database());
    // Rows are added while the caches ask the same connection; PostgreSQL
    // ends a result read row by row at the next statement, so it is fetched whole.
    q->setForwardOnly(adc->GetDatabasetype() != kldbtPostgreSQL);
    bool ok = q->prepare(prepared);
    if (ok) {
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q->bindValue(u':' + it.key(), adc->BindValue(it.value()));
        ok = q->exec();
    }
    if (!ok) {
        const EDBEngineError error = adc->MakeError(q->lastError(), prepared);
        KLDBShowDatabaseError(error);
        throw error;
    }
    // What was cached for the rows of the previous query must not leak into this one: the column
    // positions and the last employment. The day is fixed once here so that all rows of a reading
    // are judged by the same date, even when it runs past midnight.
    FRowColumns.reset();
    FEmploymentUser.clear();
    FEmployment = nullptr;
    FReadToday = Today();
    return q;
}

// An end date of 0 means an employment without end. A day with no employment is not remembered as
// such: FEmployment is null then, the first test fails and the next row searches again. The
// pointer is borrowed from gEmployments.
TWTEmployment *TqvWTTreeWorktimeTotals::EmploymentAt(const QString &user_nr, TDateTime day)
{
    // the rows come by employee: the last employment found serves while the days lie in it
    if (FEmployment && FEmploymentUser == user_nr && FEmployment->date_start.days() <= day.days() &&
        (FEmployment->date_end.days() == 0 || day.days() <= FEmployment->date_end.days()))
        return FEmployment;
    FEmployment = gEmployments ? gEmployments->FindEmploymentByUserNr(user_nr, day) : nullptr;
    FEmploymentUser = user_nr;
    return FEmployment;
}

// ---- reading ------------------------------------------------------------------------------

bool TqvWTTreeWorktimeTotals::Read(const QString &Worktimetotal_nr)
{
    // Without a logged-in user nothing is touched: the rows shown before stay, unlike the case of
    // a missing master below, which clears the list.
    if (KLCurrentUser().userNr.isEmpty())
        return false;
    if (!IsInitialized())
        Initialize();
    DoBeforeRead();
    const QStringList users = WTMasterUserKeys(FMasterUser_Nr);
    if ((users.isEmpty() || !KLIsGuidKeyText(users.first())) && !DisplayDataWithoutMaster()) {
        Clear();
        DisplayStatus();
        return false;
    }
    TDateTime from, till;
    WTTotalsViewRange(FViewMode, Period(), FilterDateFrom, FilterDateTill, from, till);
    // A range can run over the end of the year, so the holidays are prepared for its first day and
    // for 1 January of the next year. A week that starts on 28 December 2026 thus has those of
    // 2027 as well. An open range, with from at 0, has no year to prepare.
    if (!users.isEmpty() && KLIsGuidKeyText(users.first()) && from.days() != 0) {
        EnsureEmploymentHolidaysOfDay(users.first(), from);
        EnsureEmploymentHolidaysOfDay(users.first(), EncodeDate(YearOf(from) + 1, 1, 1));
    }
    // The key and the expansion state have to be taken before Clear, which removes the nodes they
    // are read from.
    QString selectkey = Worktimetotal_nr;
    if (selectkey.isEmpty())
        selectkey = SelectedWorktimetotal_nr();
    StartLoadingProgress();
    // Names are looked up afresh in each reading, and the numbering of anonymous names, which
    // follows the size of this cache, starts again at 0.
    FUsernames.clear();
    QStringList expansion;
    SaveExpansionState(expansion);
    Clear();
    ReadRowsInBulk(expansion, false, true, [&](TWTReadCounter &counter) {
        const bool anymaster = IsGUIDSet(users.value(0)) || IsGUIDSet(FMasterWorkgroup_Nr);
        if (!anymaster)
            return;
        std::unique_ptr<QSqlQuery> q = OpenTotals(QString());
        // QSqlQuery::size() gives -1 when the driver can't tell the number of rows, and the same
        // value stands for a missing query. Rows are therefore counted by next(), and size only
        // serves the counter.
        const int size = q ? q->size() : -1;
        // Key and node of the current group live outside the loop, as AddItem compares every row
        // with the group that the row before left in them.
        QString groupkey;
        PVirtualNode groupnode = nullptr;
        while (q && q->next()) {
            // When the counter says stop, reading ends early and the rows added so far stay in the
            // list.
            if (!counter.Next(size))
                break;
            AddItem(*q, groupkey, groupnode, false);
        }
    });
    // The status filter comes first, then the old selection; if that leaves no focus, the first
    // node takes it. FillMissingDays has to come last, because it looks for gaps among the days
    // that are already loaded.
    ApplyStatusFilter();
    SetSelectedWorktimetotal_nr(selectkey);
    if (!FocusedNode())
        SetFocusedNode(GetFirst());
    FinishRead();
    FillMissingDays(from, till);
    return true;
}

// Works for one employee with a bounded start, and only for the current user or a user without
// login; for other people's days nothing is written. Future days are left out: with a range of 1
// to 31 March and today the 10th, the loop ends at the 10th.
void TqvWTTreeWorktimeTotals::FillMissingDays(TDateTime from, TDateTime till)
{
    const QString user = FMasterUser_Nr.trimmed();
    if (!KLIsGuidKeyText(user) || !IsGUIDSet(user) || from.days() == 0)
        return;
    const QString me = KLCurrentUser().userNr;
    if (user.compare(me, Qt::CaseInsensitive) != 0 && !KLIsUserWithoutLogin(user))
        return;
    const TDateTime today = DateOf(Today());
    for (double d = DateOf(from).days(); d <= DateOf(till).days() && d <= today.days(); d += 1) {
        const TDateTime day(d);
        if (FindByUserAndDate(user, day))
            continue;
        // The regular calculation goes first. Only when it yields no key is the day stored empty,
        // and a day that still has no key then is passed over until the next reading tries it
        // again.
        QString key;
        RecalculateWorktimetotal(user, false, key, day);
        if (!IsGUIDSet(key))
            key = StoreEmptyDay(user, day);
        // The flags ask for a new sort, as the day is added behind the ones already loaded, but
        // leave selection and focus where they are.
        if (IsGUIDSet(key))
            AddWorktimestampEntry(key, true, false, false);
    }
}

QString TqvWTTreeWorktimeTotals::StoreEmptyDay(const QString &user_nr, TDateTime day)
{
    // The rules keep no total of a day without target, work or absence (a
    // weekend); the list shows every day of an employed user, so such a day
    // is stored empty, without flags, under the employment's week model.
    TWTEmployment *employment = gEmployments ? gEmployments->FindEmploymentByUserNr(user_nr, day) : nullptr;
    // Without an employment on that day, or in a closed month, nothing may be stored; the empty
    // key tells FillMissingDays to go on to the next day.
    if (!employment || IsWorktimetotalDayClosed(user_nr, day))
        return QString();
    const TWTWorkmodelweek *week = GetEmploymentWorkmodelWeek(employment, day);
    QString key;
    StoreWorktimetotal(user_nr, TWTWarningTypes(), week ? week->workmodelweek_nr : QString(), day, day, TDateTime(0),
                       0, 0, 0, 0, 0, 0, 0, 0, QString(), QString(), 0, false, key);
    return key;
}

void TqvWTTreeWorktimeTotals::AddFooterNode()
{
    PVirtualNode footer = AddNode(nullptr, QString(), int(ntwttFooter));
    TWorktimetotalRec rec = WTTotalsFooterRec();
    // The node has to be entered before the record is moved into it, and the texts come after,
    // since they are made from the data of the node.
    rec.node = footer;
    footer->data = std::move(rec);
    ApplyNodeTexts(footer);
}

// The number of an anonymous name is the size of the cache before the insertion: the first
// employee gets 0, the second 1. As the cache lives until the next Read, a day refreshed in
// between keeps the name its employee already has.
QString TqvWTTreeWorktimeTotals::CachedUsername(const QString &user_nr)
{
    if (!IsGUIDSet(user_nr))
        return QString();
    auto it = FUsernames.constFind(user_nr);
    if (it == FUsernames.constEnd()) {
        const int index = int(FUsernames.size());
        it = FUsernames.insert(user_nr, KLAnonymizeEmployees() ? KLGetAnonymousUsername(QString(), index)
                                                                : KLGetUsernameCached(user_nr));
    }
    return it.value();
}

// Builds a day in three steps: the plain columns, the names from the caches, and the derived
// values. WTTotalsDerive has to stay last, since it works on the record filled before it and on
// the context gathered from it.
TWorktimetotalRec TqvWTTreeWorktimeTotals::RecOfRow(const QSqlQuery &row)
{
    // The positions are looked up with the first row of a query and serve all its further rows.
    if (!FRowColumns || FRowColumns->query != &row)
        FRowColumns = std::make_unique<TWTTotalsRowColumns>(row);
    const TWTTotalsRowColumns &c = *FRowColumns;
    TWorktimetotalRec r;
    r.Nodetype = ntwttWorktimetotal;
    r.worktimetotal_nr = str(row, c.worktimetotal_nr);
    // Free texts like this one and the rejection comment are kept as stored, with their leading
    // and trailing blanks; the other texts are trimmed.
    r.comment = row.value(c.comment).toString();
    r.warningtags = str(row, c.warningtags);
    r.date_ignore_errors = when(row, c.date_ignore_errors);
    r.ignoredby_nr = str(row, c.ignoredby_nr);
    r.fromtime = when(row, c.fromtime);
    r.tilltime = when(row, c.tilltime);
    r.actualhours = dbl(row, c.actualhours);
    r.targethours = dbl(row, c.targethours);
    r.overtimehours = dbl(row, c.overtimehours);
    r.breakhours = dbl(row, c.breakhours);
    r.shortworkhours = dbl(row, c.shortworkhours);
    r.vacationhours = dbl(row, c.vacationhours);
    r.sickhours = dbl(row, c.sickhours);
    r.surchargehours = dbl(row, c.surchargehours);
    r.timestampcount = num(row, c.timestampcount);
    r.hasmanualentries = num(row, c.hasmanualentries) == 1;
    r.workmodelweek_nr = str(row, c.workmodelweek_nr);
    r.absencetype_nr = str(row, c.absencetype_nr);
    r.user_nr = str(row, c.user_nr);
    if (IsGUIDSet(r.user_nr)) {
        r.username = CachedUsername(r.user_nr);
        r.lastname = str(row, c.lastname);
        r.firstname = str(row, c.firstname);
    }
    if (IsGUIDSet(r.absencetype_nr))
        r.absencetypename = GetAbsenceTypeName(r.absencetype_nr);
    if (gWorkmodelweeks && IsGUIDSet(r.workmodelweek_nr))
        if (const TWTWorkmodelweek *w = gWorkmodelweeks->FindWorkmodelWeekByNr(r.workmodelweek_nr))
            r.workmodelname = w->weekmodelname;
    r.overtime_nr = str(row, c.overtime_nr);
    r.monthtotalrequest_nr = str(row, c.monthtotalrequest_nr);
    r.mtr_year = num(row, c.year);
    r.mtr_month = num(row, c.month);
    // The stored number is limited before the cast so that the enum never holds an unknown value:
    // -1 becomes 0, and a number above wtwtasRejected becomes wtwtasRejected.
    r.mtr_approvalstate = TWTWorktimetotalApprovalstate(qBound(0, num(row, c.approvalstate), int(wtwtasRejected)));
    r.mtr_confirmedbyuser_nr = str(row, c.confirmedby);
    r.mtr_date_confirmedbyuser = when(row, c.confirmed);
    r.mtr_approvedbysupervisor_nr = str(row, c.approvedby);
    r.mtr_date_approvedbysupervisor = when(row, c.approved);
    r.mtr_accountedby_nr = str(row, c.accountedby);
    r.mtr_date_accounted = when(row, c.accounted);
    r.mtr_rejectedby_nr = str(row, c.rejectedby);
    r.mtr_date_rejected = when(row, c.rejected);
    r.mtr_rejectioncomment = row.value(c.rejectioncomment).toString();

    // what the day's derived values need from the caches
    TWTTotalsDayContext ctx;
    ctx.today = FReadToday;
    const TDateTime day = DateOf(r.fromtime);
    // Without an employment, or without a week model for the day, the flags of the context keep
    // their defaults, and Saturday and Sunday are not looked at.
    if (TWTEmployment *e = EmploymentAt(r.user_nr, day)) {
        ctx.hasemployment = true;
        if (const TWTWorkmodelweek *w = GetEmploymentWorkmodelWeek(e, day)) {
            ctx.hasweekmodel = true;
            // The days of the week model count from Monday as 0, so 5 is Saturday and 6 is Sunday.
            ctx.fixedsaturday = w->isfixedworkday[5];
            ctx.fixedsunday = w->isfixedworkday[6];
        }
    }
    if (IsGUIDSet(r.absencetype_nr))
        ctx.absencecategory = int(GetAbsenceTypeCategory(r.absencetype_nr));
    const TWTWarningTypes flags = FlagListToSet(r.warningtags);
    // The holiday's name is looked up only for a day that carries one of the two holiday flags,
    // which spares the search for all the other rows.
    if (flags.contains(wtwtHoliday) || flags.contains(wtwtHolidayHalfday))
        ctx.holidayname = GetUserHolidayName(r.user_nr, day);
    WTTotalsDerive(r, ctx);
    return r;
}

// Puts a row into the tree and creates its group when needed. While a list is read, groupkey and
// groupnode carry the group from row to row: the keys A, A, B create A, reuse it, then create B.
// With SingleItem they are worked out from the tree, and an existing node of the day is updated or
// moved.
PVirtualNode TqvWTTreeWorktimeTotals::AddItem(const QSqlQuery &row, QString &groupkey, PVirtualNode &groupnode,
                                              bool SingleItem)
{
    TWorktimetotalRec rec = RecOfRow(row);
    const TWTTotalsGroup group = WTTotalsGroupOf(GroupBy(), rec);
    PVirtualNode result = nullptr;
    // A single row has no row before it, so the node of the day and its group are searched in the
    // tree. Without this step a refreshed day would appear a second time.
    if (SingleItem) {
        result = FindTotalNode(rec.worktimetotal_nr);
        groupnode = group.none ? nullptr : FindGroupNode(group.key);
        if (groupnode)
            groupkey = group.key;
        else
            groupkey.clear();
    }
    if (group.none) {
        groupnode = nullptr;
    } else if (group.key != groupkey || !groupnode) {
        // While the whole list is read, a master group is not searched: a changed key means a new
        // node. This rests on the sort order of the SQL, which keeps the rows of such a group
        // together.
        groupkey = group.key;
        // employees and requests may come back after other groups (a single row, a sort)
        groupnode = group.kind != ntwttMasterGroup || SingleItem ? FindGroupNode(group.key) : nullptr;
        if (!groupnode) {
            groupnode = AddNode(nullptr, QString(), int(group.kind));
            // The group's record takes its data from the first row met. Its sums are filled later
            // by RecalcGroupSum, when all the days are in place.
            TWorktimetotalRec grec = WTTotalsGroupRec(group, rec);
            grec.node = groupnode;
            groupnode->data = std::move(grec);
            ApplyNodeTexts(groupnode);
        }
    }
    if (!group.none)
        rec.groupbytext = group.caption;
    // Parent and focus have to be read before DeleteNode, after which the old node can't be asked
    // any more. This happens, for instance, when a day gets another month request while the list
    // is grouped by it.
    if (result && NodeParent(result) != groupnode) {
        // the day moves to its new group; a group left empty goes
        PVirtualNode oldparent = NodeParent(result);
        const bool wasfocused = FocusedNode() == result;
        DeleteNode(result);
        DeleteEmptyParents(oldparent);
        result = AddNode(groupnode, rec.worktimetotal_nr, int(ntwttWorktimetotal));
        if (wasfocused)
            SetFocusedNode(result);
    } else if (!result) {
        result = AddNode(groupnode, rec.worktimetotal_nr, int(ntwttWorktimetotal));
    }
    rec.node = result;
    result->data = std::move(rec);
    ApplyNodeTexts(result);
    return result;
}

// Sets the state of each day both ways, so days that fit a changed filter come back without a new
// reading. Groups and footer are passed over and stay visible even when all their days are hidden.
void TqvWTTreeWorktimeTotals::ApplyStatusFilter()
{
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const TWorktimetotalRec *r = Rec(n);
        if (!r || r->Nodetype != ntwttWorktimetotal)
            continue;
        const QModelIndex index = IndexOfNode(n);
        if (index.isValid())
            setRowHidden(index.row(), index.parent(), WTTotalsHiddenByStatus(FilterStatus, r->warnings));
    }
}

bool TqvWTTreeWorktimeTotals::IsHiddenByStatus(const TVirtualNode *node) const
{
    // A node without a valid index counts as not hidden.
    const QModelIndex index = IndexOfNode(node);
    return index.isValid() && isRowHidden(index.row(), index.parent());
}

// Brings a single day up to date after a change: its row is read again under the current filters,
// then the node is added, replaced or removed. ReSort, ClearSel and SelectItem only steer what
// happens to the view afterwards. The result is null when the day is not in the list now.
PVirtualNode TqvWTTreeWorktimeTotals::AddWorktimestampEntry(const QString &Worktimetotal_nr, bool ReSort,
                                                            bool ClearSel, bool SelectItem)
{
    Q_EMIT OnBeforeRead();
    PVirtualNode node = nullptr;
    if (KLIsGuidKeyText(Worktimetotal_nr)) {
        std::unique_ptr<QSqlQuery> q = OpenTotals(Worktimetotal_nr);
        if (q && q->next()) {
            QString groupkey;
            PVirtualNode groupnode = nullptr;
            node = AddItem(*q, groupkey, groupnode, true);
            // A list that was empty may have no footer yet; the first day added brings it along.
            if (!FindByNodeType(ntwttFooter))
                AddFooterNode();
            if (groupnode)
                SetExpanded(groupnode, true);
        }
    }
    // No row came back, so the day was deleted or no longer meets the filters. Its node goes, and
    // with it a group that has become empty.
    if (!node) {
        if (PVirtualNode gone = FindTotalNode(Worktimetotal_nr)) {
            PVirtualNode parent = NodeParent(gone);
            DeleteNodeAndFocusNext(gone, true);
            DeleteEmptyParents(parent);
        }
    }
    if (ReSort)
        SortRows();
    // A new node starts out visible and a changed day may have other warnings, so the filter is
    // applied to it again; the sums follow because a day may have come, changed or gone.
    ApplyStatusFilter();
    RecalcGroupSum();
    if (ClearSel)
        ClearSelection();
    if (SelectItem && node)
        SetSelectedWorktimetotal_nr(Worktimetotal_nr);
    DisplayStatus();
    DoAfterRead();
    return node;
}

// The sums are written into the records first, then the texts of groups and footer are made from
// them. The texts of the days don't depend on the sums and are left alone.
void TqvWTTreeWorktimeTotals::RecalcGroupSum()
{
    WTTotalsRecalcSums(Model()->root(), Today());
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const TWorktimetotalRec *r = Rec(n); r && r->Nodetype != ntwttWorktimetotal)
            ApplyNodeTexts(n);
    Q_EMIT OnOnAfterRecalcGroupSum();
}

// ---- finders and counters ------------------------------------------------------------------

PVirtualNode TqvWTTreeWorktimeTotals::FirstNodeIf(const std::function<bool(const TWorktimetotalRec &)> &test) const
{
    // Nodes without a record are passed over here, so a test passed to this method or to
    // CountNodesIf never has to deal with null.
    return FirstNodeOf([&](const TVirtualNode *n) {
        const TWorktimetotalRec *r = Rec(n);
        return r && test(*r);
    });
}

int TqvWTTreeWorktimeTotals::CountNodesIf(const std::function<bool(const TWorktimetotalRec &)> &test) const
{
    return CountNodesOf([&](const TVirtualNode *n) {
        const TWorktimetotalRec *r = Rec(n);
        return r && test(*r);
    });
}

PVirtualNode TqvWTTreeWorktimeTotals::FindTotalNode(const QString &Worktimetotal_nr) const
{
    // An empty key finds nothing, so a day without a key can't be taken for the one wanted.
    if (Worktimetotal_nr.isEmpty())
        return nullptr;
    return FirstNodeIf([&](const TWorktimetotalRec &r) {
        return WTTotalsIsDay(r) && KLSameKey(r.worktimetotal_nr, Worktimetotal_nr);
    });
}

// The key of a group is held in groupby. Walking the siblings of the first root node skips all the
// days below, and the test of the kind leaves out the footer and ungrouped days.
PVirtualNode TqvWTTreeWorktimeTotals::FindGroupNode(const QString &groupkey) const
{
    // groups are root nodes
    for (PVirtualNode n = GetFirst(); n; n = GetNextSibling(n)) {
        const TWorktimetotalRec *r = Rec(n);
        if (r && (r->Nodetype == ntwttMasterGroup || r->Nodetype == ntwttUser || r->Nodetype == ntwttMonthtotalRequest) &&
            r->groupby == groupkey)
            return n;
    }
    return nullptr;
}

// The record belongs to its node: a pointer to it must not be kept past a deletion or a new Read.
TWorktimetotalRec *TqvWTTreeWorktimeTotals::FindByNr(const QString &Worktimetotal_nr) const
{
    return Rec(FindTotalNode(Worktimetotal_nr));
}

// Only the calendar day counts, the time is cut off on both sides. With several employees in the
// list the first one in tree order is found; FindByUserAndDate settles it by the employee.
TWorktimetotalRec *TqvWTTreeWorktimeTotals::FindByDate(TDateTime itemdate) const
{
    const TDateTime day = DateOf(itemdate);
    return Rec(FirstNodeIf([&](const TWorktimetotalRec &r) { return WTTotalsIsDay(r) && DateOf(r.itemdate) == day; }));
}

TWorktimetotalRec *TqvWTTreeWorktimeTotals::FindByUserAndDate(const QString &user_nr, TDateTime itemdate) const
{
    const TDateTime day = DateOf(itemdate);
    return Rec(FirstNodeIf([&](const TWorktimetotalRec &r) {
        return WTTotalsIsDay(r) && DateOf(r.itemdate) == day && KLSameKey(r.user_nr, user_nr);
    }));
}

PVirtualNode TqvWTTreeWorktimeTotals::FindByNodeType(TWTWorktimetotalNodeType kind) const
{
    return FirstNodeIf([kind](const TWorktimetotalRec &r) { return r.Nodetype == kind; });
}

int TqvWTTreeWorktimeTotals::CountByNodeType(TWTWorktimetotalNodeType kind) const
{
    return CountNodesIf([kind](const TWorktimetotalRec &r) { return r.Nodetype == kind; });
}

// Last means the lowest day in the tree, which depends on sorting and grouping; FindLatest below
// goes by the date.
TWorktimetotalRec *TqvWTTreeWorktimeTotals::FindLast() const
{
    TWorktimetotalRec *last = nullptr;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (TWorktimetotalRec *r = Rec(n); r && WTTotalsIsDay(*r))
            last = r;
    return last;
}

// When several days share the latest date, the first of them in tree order wins, because only a
// later date replaces it.
TWorktimetotalRec *TqvWTTreeWorktimeTotals::FindLatest() const
{
    TWorktimetotalRec *latest = nullptr;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (TWorktimetotalRec *r = Rec(n);
            r && WTTotalsIsDay(*r) && (!latest || r->itemdate.days() > latest->itemdate.days()))
            latest = r;
    return latest;
}

// Resets the date filter and moves the period to the one with today in it; the view mode stays.
// Without reread the days already loaded are searched. If today has no row the latest day is
// selected, and false means that the list has no day at all.
bool TqvWTTreeWorktimeTotals::GotoToday(bool reread)
{
    FFilterDate = klfdDateAll;
    FilterDateFrom = FilterDateTill = TDateTime(0);
    const TDateTime today = DateOf(Today());
    int week = 1, weekyear = 0;
    WTTotalsIsoWeekOf(today, week, weekyear);
    FFilterYear = YearOf(today);
    FFilterWeek = 1;
    FFilterMonth = 1;
    // The ISO week can belong to another year than the date: 1 January 2027 lies in week 53 of
    // 2026, so the filter needs 2026 here, not the 2027 of YearOf.
    if (FViewMode == wtvmWeek) {
        FFilterYear = weekyear;
        FFilterWeek = week;
    } else if (FViewMode == wtvmMonth) {
        FFilterMonth = DecodeDate(today).month;
    }
    ApplyViewModeRange();
    if (reread)
        Read(QString());
    ClearSelection();
    const TWorktimetotalRec *target = FindByDate(today);
    if (!target)
        target = FindLatest();
    if (!target)
        return false;
    SetSelectedWorktimetotal_nr(target->worktimetotal_nr);
    return true;
}

// Needs both: the chosen period has to be the one with today in it, and today must have a row. The
// year view and the view of all days compare only the year.
bool TqvWTTreeWorktimeTotals::IsToday() const
{
    const TDateTime today = DateOf(Today());
    int week = 1, weekyear = 0;
    WTTotalsIsoWeekOf(today, week, weekyear);
    bool period = false;
    switch (FViewMode) {
    case wtvmWeek:
        period = FFilterYear == weekyear && FilterWeek() == week;
        break;
    case wtvmMonth:
        period = FFilterYear == YearOf(today) && FilterMonth() == DecodeDate(today).month;
        break;
    default:
        period = FFilterYear == YearOf(today);
        break;
    }
    return period && FindByDate(today) != nullptr;
}

int TqvWTTreeWorktimeTotals::ErrorCount() const
{
    // Today is taken once, so all the days of a count are judged by the same date.
    const TDateTime today = Today();
    return CountNodesIf(
        [today](const TWorktimetotalRec &r) { return WTTotalsIsDay(r) && WTTotalsIsErrorDay(r, today); });
}

int TqvWTTreeWorktimeTotals::WarningCount() const
{
    return CountNodesIf([](const TWorktimetotalRec &r) { return WTTotalsIsDay(r) && WTTotalsIsWarningDay(r); });
}

int TqvWTTreeWorktimeTotals::CountEmptyDays() const
{
    // Empty means without stamps: a day that consists only of an absence counts as well.
    return CountNodesIf([](const TWorktimetotalRec &r) { return WTTotalsIsDay(r) && r.timestampcount == 0; });
}

// ---- deleting ------------------------------------------------------------------------------

bool TqvWTTreeWorktimeTotals::DeleteNodeByNr(const QString &Worktimetotal_nr)
{
    // Removes the day from the view only, the database is not touched. The parent has to be
    // fetched before the node goes, so that a group left empty can be removed too.
    PVirtualNode node = FindTotalNode(Worktimetotal_nr);
    if (!node)
        return false;
    PVirtualNode parent = NodeParent(node);
    DeleteNodeAndFocusNext(node, true);
    DeleteEmptyParents(parent);
    RecalcGroupSum();
    return true;
}

bool TqvWTTreeWorktimeTotals::DeleteByNrInDB(const QString &Worktimetotal_nr)
{
    if (!IsGUIDSet(Worktimetotal_nr) || !KLIsGuidKeyText(Worktimetotal_nr))
        return false;
    // the day total and its stamps go together or not at all
    return WTRunInTransaction([&] { return CancelWorktimetotal(Worktimetotal_nr); });
}

// The key has to be in the list, but when days are selected, it is the selection that gets
// deleted; the day of the key alone is taken only without one. Each day is deleted in a
// transaction of its own, so a failure leaves the days before it deleted and the following ones
// are still tried.
bool TqvWTTreeWorktimeTotals::DeleteByNr(const QString &Worktimetotal_nr, bool ask)
{
    PVirtualNode found = FindTotalNode(Worktimetotal_nr);
    if (!found)
        return false;
    std::vector<PVirtualNode> nodes = SelectedDayNodes();
    if (nodes.empty())
        nodes.push_back(found);
    // With a single day the question names its date and employee, with several only their number.
    const TWorktimetotalRec *first = Rec(found);
    const QString question =
        nodes.size() == 1
            ? QStringLiteral("Wollen Sie die Tagesumme\r\n\r\n\"%1\"\r\n\r\ndes Mitarbeiters\r\n\r\n\"%2\"\r\n\r\nwirklich "
                             "löschen?")
                  .arg(DateToStr(first->itemdate), first->username)
            : QStringLiteral("Wollen Sie die %1 Tagessummen wirklich löschen?").arg(nodes.size());
    if (ask && !WTStampsUi().askYesNo(this, question, QStringLiteral("Tagesumme löschen"), QStringLiteral("icoDelete"),
                                      QString()))
        return false;
    bool result = false;
    PVirtualNode next = nullptr;
    QStringList locked;
    QStringList deleted;
    StartLoadingProgress();
    for (PVirtualNode n : nodes) {
        const TWorktimetotalRec *r = Rec(n);
        if (!r)
            continue;
        // a day of a confirmed, approved or accounted month stays
        if (IsWorktimetotalDayClosed(r->user_nr, r->itemdate)) {
            locked << QStringLiteral("%1 %2").arg(DateToStr(r->itemdate), r->username).trimmed();
            continue;
        }
        // A copy is needed, since the record goes away with its node below while the key is still
        // wanted for the broadcast.
        const QString key = r->worktimetotal_nr;
        result = DeleteByNrInDB(key);
        if (!result)
            continue;
        deleted << key;
        // The next focus is sought while the node still has siblings, and skips those that are
        // about to be deleted: with days 3, 4 and 5 of 7 selected, it is day 6.
        next = GetNextSibling(n);
        while (next && std::find(nodes.begin(), nodes.end(), next) != nodes.end())
            next = GetNextSibling(next);
        PVirtualNode parent = NodeParent(n);
        DeleteNode(n);
        DeleteEmptyParents(parent);
    }
    // The broadcasts wait until the loop is over, so that no receiver reacts while nodes of the
    // list are still to be worked through.
    for (const QString &key : deleted)
        WTItemChanged(klitWorktimetotal, klicsDelete, key, this);
    if (!deleted.isEmpty()) {
        // If nothing follows the deleted days in their group, the focus goes to the last node of
        // the tree; an empty tree gets none.
        if (!next || !Rec(next))
            next = GetLast();
        if (next) {
            ClearSelection();
            SetFocusedNode(next);
            SetSelected(next, true);
        }
    }
    StopLoadingProgress();
    RecalcGroupSum();
    if (!locked.isEmpty())
        WTStampsUi().showInfo(this,
                              QStringLiteral("Folgende Tagessummen gehören zu einem bereits bestätigten, genehmigten "
                                             "oder abgerechneten Monat und wurden nicht gelöscht:\r\n\r\n") +
                                  locked.join(QStringLiteral("\r\n")),
                              QStringLiteral("Tagesumme löschen"));
    DisplayStatus();
    return result;
}

bool TqvWTTreeWorktimeTotals::DeleteSelected(bool ask) { return DeleteByNr(SelectedWorktimetotal_nr(), ask); }

std::vector<PVirtualNode> TqvWTTreeWorktimeTotals::SelectedDayNodes() const
{
    // Groups and footer can be part of a selection; they are left out here, so that callers such
    // as DeleteByNr deal with days only.
    std::vector<PVirtualNode> nodes;
    for (PVirtualNode n : SelectedNodes())
        if (const TWorktimetotalRec *r = Rec(n); r && r->Nodetype == ntwttWorktimetotal)
            nodes.push_back(n);
    return nodes;
}

int TqvWTTreeWorktimeTotals::SelectedWorktimestampCount() const { return int(SelectedDayNodes().size()); }

// ---- expansion ------------------------------------------------------------------------------

namespace {
// The first key that is filled identifies a node: that of the day total, then that of the group,
// then the employee. An empty result means that the node can't be found again, and
// SaveExpansionState skips it.
QString identity(const TWorktimetotalRec &r)
{
    if (!r.worktimetotal_nr.isEmpty())
        return r.worktimetotal_nr;
    if (!r.groupby.isEmpty())
        return r.groupby;
    return r.user_nr;
}
} // namespace

// Keys are saved rather than nodes, because Clear destroys the nodes before the list is filled
// again. The keys are appended; what the list held before stays.
void TqvWTTreeWorktimeTotals::SaveExpansionState(QStringList &list)
{
    const PVirtualNode focused = FocusedNode();
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const TWorktimetotalRec *r = Rec(n);
        if (!r)
            continue;
        const QString id = identity(*r);
        if (id.isEmpty())
            continue;
        if (Expanded(n) || (n == focused && r->Nodetype == ntwttWorktimetotal))
            list.append(id);
    }
}

void TqvWTTreeWorktimeTotals::RestoreExpansionState(const QStringList &list)
{
    // An empty list falls back to the stored state. Nodes are only ever expanded here, none is
    // collapsed, and one matching key out of the three is enough.
    const QStringList keys = list.isEmpty() ? StoredExpansionState() : list;
    const QSet<QString> wanted(keys.begin(), keys.end());
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const TWorktimetotalRec *r = Rec(n);
        if (!r || !n->hasChildren())
            continue;
        if ((!r->user_nr.isEmpty() && wanted.contains(r->user_nr)) ||
            (!r->worktimetotal_nr.isEmpty() && wanted.contains(r->worktimetotal_nr)) ||
            (!r->groupby.isEmpty() && wanted.contains(r->groupby)))
            SetExpanded(n, true);
    }
}

// ---- broadcasts ------------------------------------------------------------------------------

void TqvWTTreeWorktimeTotals::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                          const QString &, const TKLItemChangedReceiver *)
{
    HandleItemChanged(klitWorktimetotal, itemtype, itemstate, guid_nr, true);
}

TqvKLCustomTree *TqvWTTreeWorktimeTotals::CreateNewTreeView(QWidget *parentcontrol)
{
    // The new list starts with the settings of the constructor, takes over no filters from this
    // one and is owned by its Qt parent.
    return new TqvWTTreeWorktimeTotals(parentcontrol);
}

// ---- selection and properties ------------------------------------------------------------------

TWorktimetotalRec *TqvWTTreeWorktimeTotals::Rec(const TVirtualNode *node) { return WTTotalsRecOfNode(node); }

// This is the record of the focused node, which may be a group or the footer, and not the multiple
// selection; that one is given by SelectedDayNodes.
TWorktimetotalRec *TqvWTTreeWorktimeTotals::SelectedData() const { return Rec(FocusedNode()); }

QString TqvWTTreeWorktimeTotals::SelectedUser_Nr() const
{
    const TWorktimetotalRec *r = SelectedData();
    return r ? r->user_nr : QString();
}

QString TqvWTTreeWorktimeTotals::SelectedWorktimetotal_nr() const
{
    // Empty when nothing has the focus; Read and DeleteSelected rely on this and need no test of
    // their own.
    const TWorktimetotalRec *r = SelectedData();
    return r ? r->worktimetotal_nr : QString();
}

void TqvWTTreeWorktimeTotals::SetSelectedWorktimetotal_nr(const QString &value)
{
    FocusKeyNode(FindTotalNode(value));
}

QString TqvWTTreeWorktimeTotals::SelectedObjecttext() const
{
    const TWorktimetotalRec *r = SelectedData();
    return r ? FormatDateTime(QStringLiteral("hh:nn"), r->fromtime) : QString();
}

QString TqvWTTreeWorktimeTotals::SelectedListWorktimetotal_nr() const
{
    QStringList keys;
    // The record needs no test for null, as SelectedDayNodes returns only nodes that have one.
    for (PVirtualNode n : SelectedDayNodes())
        keys << Rec(n)->worktimetotal_nr;
    return keys.join(u';');
}

} // namespace kl
