/*
 * Computes what the day-totals list shows, in free functions that keep no state between calls. A
 * view mode and period give a first and last day, and these together with the other filters give a
 * SELECT and its bound values. For a day record, WTTotalsDerive fills the computed fields, while
 * WTTotalsGroupOf and WTTotalsGroupRec name its group and make the group's record. The icon and
 * the error and warning checks read flags that WTTotalsDerive sets, so it has to run before them.
 * WTTotalsRecalcSums works on the node tree and writes into the records held there.
 */
#include "wttotalsmodel.h"
#include "wtpairmodel.h"

#include "wtdaytotals.h"
#include "wtdefaultdata.h"
#include "wtstampbooking.h"

#include "guidkeys.h"
#include "kl_sysutils.h"
#include "klcustomtree.h"
#include "sqlbuilders.h"

#include <QDate>

#include <cmath>
#include <functional>

namespace kl {

// ---- periods ------------------------------------------------------------------------------

int WTTotalsIsoWeeksInYear(int year) { return QDate(year, 12, 28).weekNumber(); }

// The week-year can differ from the calendar year: 30.12.2024 is a Monday and gives week 1 of
// 2025. Callers must use both results together.
void WTTotalsIsoWeekOf(TDateTime day, int &week, int &weekyear)
{
    week = day.toQDate().weekNumber(&weekyear);
}

TDateTime WTTotalsIsoWeekStart(int year, int week)
{
    // A week beyond the end of the year falls back to the last one: week 53 of 2025 becomes 52.
    week = qBound(1, week, WTTotalsIsoWeeksInYear(year));
    // 4 January lies in ISO week 1 of its year, so going back to its Monday gives the start of
    // that week. For 2025 it is a Saturday (6), so 1 - 6 = -5 days leads to 30.12.2024; each
    // further week adds 7 days.
    const QDate jan4(year, 1, 4);
    return TDateTime::fromQDate(jan4.addDays(1 - jan4.dayOfWeek() + 7 * (week - 1)));
}

// Only the fields of the view mode move: a step by weeks leaves the month as it was, and a step by
// years keeps the week number, which WTTotalsIsoWeekStart later limits to the weeks of the new
// year.
TWTTotalsPeriod WTTotalsPeriodStep(TqvWTTreeWorktimeTotalsViewMode viewmode, const TWTTotalsPeriod &period, int step)
{
    TWTTotalsPeriod p = period;
    p.week = qMax(1, p.week);
    p.month = qBound(1, p.month, 12);
    switch (viewmode) {
    case wtvmAll:
        // Returns the period as it came in, without the limits applied to the copy above.
        return period;
    case wtvmYear:
        p.year += step;
        break;
    case wtvmMonth: {
        // Counts months from zero so that the year carries over by itself: January 2024 with step
        // -1 gives 24288 - 1 = 24287, which is year 2023 and rest 11, hence December.
        const int index = p.year * 12 + (p.month - 1) + step;
        p.year = index / 12;
        p.month = index % 12 + 1;
        break;
    }
    case wtvmWeek: {
        // Steps by date, as years have 52 or 53 weeks: week 1 of 2025 starts on 30.12.2024, one
        // step back is 23.12.2024, and that is week 52 of 2024.
        const QDate monday = WTTotalsIsoWeekStart(p.year, p.week).toQDate().addDays(7 * step);
        int year = 0;
        p.week = monday.weekNumber(&year);
        p.year = year;
        break;
    }
    }
    return p;
}

void WTTotalsViewRange(TqvWTTreeWorktimeTotalsViewMode viewmode, const TWTTotalsPeriod &period,
                       TDateTime filterfrom, TDateTime filtertill, TDateTime &from, TDateTime &till)
{
    // A month out of range is limited here as in WTTotalsPeriodStep, so that the dates built from
    // it are valid.
    const int month = qBound(1, period.month, 12);
    switch (viewmode) {
    case wtvmAll:
        from = filterfrom;
        till = filtertill;
        break;
    case wtvmWeek:
        from = WTTotalsIsoWeekStart(period.year, period.week);
        till = TDateTime(from.days() + 6);
        break;
    case wtvmMonth:
        from = EncodeDate(period.year, month, 1);
        // The day before the first of the next month, which covers every month length: February
        // 2024 goes to 1 March and back to the 29th.
        till = TDateTime::fromQDate(QDate(period.year, month, 1).addMonths(1).addDays(-1));
        break;
    case wtvmYear:
        from = EncodeDate(period.year, 1, 1);
        till = EncodeDate(period.year, 12, 31);
        break;
    }
    // A date of 0 means an open side and stays 0; WTTotalsBuildSQL then writes no condition for
    // it.
    if (from.days() != 0)
        from = DateOf(from);
    if (till.days() != 0)
        till = DateOf(till);
}

// ---- grouping ------------------------------------------------------------------------------


TqvWTTreeWorktimeTotalsGroupBy WTTotalsEffectiveGroupBy(TqvWTTreeWorktimeTotalsGroupBy stored,
                                                        const QString &masteruser_nr)
{
    return WTTotalsEffectiveGroupBy(stored, WTMasterUserKeys(masteruser_nr).size());
}

// With no master employee the stored grouping holds. Three employees and a stored grouping by week
// give groups by employee; one employee with grouping by employee gives none, as there would be a
// single group.
TqvWTTreeWorktimeTotalsGroupBy WTTotalsEffectiveGroupBy(TqvWTTreeWorktimeTotalsGroupBy stored, qsizetype n)
{
    if (n > 1 && stored != wtgbwttMonthtotalRequest)
        return wtgbwttUser;
    if (n == 1 && stored == wtgbwttUser)
        return wtgbwttNone;
    return stored;
}

// The order has to keep the days of one group together. For requests the employee follows the
// request number, matching the two parts of the key built in WTTotalsGroupOf.
QString WTTotalsSortColumns(TqvWTTreeWorktimeTotalsGroupBy groupby)
{
    switch (groupby) {
    case wtgbwttUser:
        return QStringLiteral("wtt.user_nr");
    case wtgbwttMonthtotalRequest:
        return QStringLiteral("wtt.monthtotalrequest_nr, wtt.user_nr");
    default:
        return QString();
    }
}

// Days with equal keys belong together; the caption is only for display. Grouping by workgroup
// forms no group here and returns `none` still true, like no grouping at all.
TWTTotalsGroup WTTotalsGroupOf(TqvWTTreeWorktimeTotalsGroupBy groupby, const TWorktimetotalRec &day)
{
    TWTTotalsGroup g;
    switch (groupby) {
    case wtgbwttNone:
    case wtgbwttWorkgroup:
        return g;
    case wtgbwttUser:
        g.kind = ntwttUser;
        g.key = day.username.isEmpty() ? kWTTotalsNoUser : day.username;
        g.caption = IsGUIDSet(day.user_nr) ? day.username : kWTTotalsNoUser;
        break;
    case wtgbwttWeek: {
        // Uses the week-year, not the calendar year, so a week over New Year stays one group:
        // 30.12.2024 and 02.01.2025 both give "1/2025".
        int week = 0, year = 0;
        WTTotalsIsoWeekOf(day.fromtime, week, year);
        g.key = QStringLiteral("%1/%2").arg(week).arg(year);
        g.caption = QStringLiteral("KW ") + g.key;
        break;
    }
    case wtgbwttMonth:
        g.key = FormatDateTime(QStringLiteral("yyyymm"), day.fromtime);
        g.caption = FormatDateTime(QStringLiteral("mmmm yyyy"), day.fromtime);
        break;
    case wtgbwttYear:
        g.key = g.caption = FormatDateTime(QStringLiteral("yyyy"), day.fromtime);
        break;
    case wtgbwttMonthtotalRequest:
        g.kind = ntwttMonthtotalRequest;
        // The employee is part of the key because days without a request share their request
        // number; without it the open days of different employees would fall into one group.
        g.key = day.monthtotalrequest_nr + u' ' + day.user_nr;
        // Gives for example "03/2025: name / state". Name and state go into one arg() call, so a
        // percent sign with a digit in a name is not taken for a placeholder.
        if (IsGUIDSet(day.monthtotalrequest_nr))
            g.caption = QStringLiteral("%1/%2: %3 / %4")
                            .arg(day.mtr_month, 2, 10, QLatin1Char('0'))
                            .arg(day.mtr_year)
                            .arg(day.username, GetApprovalstateText(int(day.mtr_approvalstate)));
        else
            g.caption = QStringLiteral("< Offen > / ") + day.username;
        break;
    }
    g.none = false;
    return g;
}

// The given day lends the group its date and employee. Sums and the day count are left to
// WTTotalsRecalcSums.
TWorktimetotalRec WTTotalsGroupRec(const TWTTotalsGroup &group, const TWorktimetotalRec &day)
{
    TWorktimetotalRec g;
    g.Nodetype = group.kind;
    g.groupby = group.key;
    g.groupbytext = group.caption;
    g.fromtime = day.fromtime;
    g.itemdate = day.itemdate;
    g.user_nr = day.user_nr;
    g.nodeimageindex = -1;
    if (group.kind == ntwttUser || group.kind == ntwttMonthtotalRequest) {
        g.username = IsGUIDSet(day.user_nr) ? day.username : kWTTotalsNoUser;
        g.lastname = day.lastname;
        g.firstname = day.firstname;
        g.nodeimageindex = IsGUIDSet(day.user_nr) ? 28 : 100;
    }
    // Replaces the icon set above for the employee: here it depends on whether there is a request.
    // The request's state is copied so that the group node can answer for it without looking at
    // its days.
    if (group.kind == ntwttMonthtotalRequest) {
        g.nodeimageindex = IsGUIDSet(day.monthtotalrequest_nr) ? 28 : 100;
        g.monthtotalrequest_nr = day.monthtotalrequest_nr;
        g.mtr_year = day.mtr_year;
        g.mtr_month = day.mtr_month;
        g.mtr_approvalstate = day.mtr_approvalstate;
        g.mtr_confirmedbyuser_nr = day.mtr_confirmedbyuser_nr;
        g.mtr_approvedbysupervisor_nr = day.mtr_approvedbysupervisor_nr;
        g.mtr_accountedby_nr = day.mtr_accountedby_nr;
        g.mtr_rejectedby_nr = day.mtr_rejectedby_nr;
        g.mtr_date_confirmedbyuser = day.mtr_date_confirmedbyuser;
        g.mtr_date_approvedbysupervisor = day.mtr_date_approvedbysupervisor;
        g.mtr_date_accounted = day.mtr_date_accounted;
        g.mtr_date_rejected = day.mtr_date_rejected;
        g.mtr_rejectioncomment = day.mtr_rejectioncomment;
    }
    return g;
}

// WTTotalsRecalcSums finds the footer by this node type, among the direct children of the root.
TWorktimetotalRec WTTotalsFooterRec()
{
    TWorktimetotalRec f;
    f.Nodetype = ntwttFooter;
    f.nodeimageindex = -1;
    f.nodetext = QStringLiteral("Gesamt:");
    return f;
}

// ---- one day ------------------------------------------------------------------------------

void WTTotalsDerive(TWorktimetotalRec &day, const TWTTotalsDayContext &ctx)
{
    // Set first, since the weekend and the test for today below read it.
    day.itemdate = DateOf(day.fromtime);
    day.presencehours = 0;
    if (day.tilltime.days() > 0) {
        // Counts whole minutes and drops seconds. The small addend catches rounding of the day
        // fraction: 08:00 to 16:30 may come out just under 510 minutes and would otherwise be cut
        // to 509 instead of giving 8.5 hours.
        const double minutes = std::floor((day.tilltime.days() - day.fromtime.days()) * 1440.0 + 1e-6);
        day.presencehours = minutes / 60.0;
    }
    day.absencehours = 0;
    // Only a day without break hours gets a value: 9 hours present and 8.5 worked give 0.5,
    // rounded to hundredths of an hour. With a break recorded it stays 0.
    if (day.presencehours > day.actualhours && day.breakhours == 0)
        day.absencehours = std::round((day.presencehours - day.actualhours) * 100.0) / 100.0;
    day.hasnoemployment = !ctx.hasemployment;
    day.isweekend = false;
    // Without an employment or week model no day is marked as weekend. With one, a Saturday or
    // Sunday is weekend unless the model fixes it as a work day.
    if (ctx.hasemployment && ctx.hasweekmodel) {
        const int dow = day.itemdate.toQDate().dayOfWeek();   // 1 Monday .. 7 Sunday
        day.isweekend = (dow == 6 && !ctx.fixedsaturday) || (dow == 7 && !ctx.fixedsunday);
    }
    // Today's open stamp is taken out before the text and the icon are made, so neither shows it.
    day.warnings = FlagListToSet(day.warningtags);
    if (day.itemdate == DateOf(ctx.today))
        day.warnings.exclude(wtwtNotStampedOut);
    day.warningstext = GetWorktimetotalFlagsText(day.warnings);
    // A half holiday sets both fields, so code that asks only for `isholiday` covers it too.
    day.isholiday = day.warnings.contains(wtwtHoliday) || day.warnings.contains(wtwtHolidayHalfday);
    day.isholidayhalfday = day.warnings.contains(wtwtHolidayHalfday);
    QStringList lines;
    if (!day.comment.isEmpty())
        lines << day.comment;
    if (day.isholiday) {
        day.holidayname = ctx.holidayname;
        if (!day.holidayname.isEmpty())
            lines << day.holidayname;
    }
    if (day.hasnoemployment)
        lines << QStringLiteral("Keine Beschäftigung vorhanden");
    day.nodecomment = lines.join(QStringLiteral("\r\n"));
    // Comes last because the icon depends on `isholiday` and the cleaned flags.
    day.nodeimageindex = WTTotalsDayIcon(day, ctx.absencecategory);
}

// An absence wins over a holiday, and a holiday over the flags: a sick day on a holiday shows the
// sick icon. Other categories, and -1, go on to the holiday test.
int WTTotalsDayIcon(const TWorktimetotalRec &day, int absencecategory)
{
    switch (absencecategory) {
    case wtatcVacation:
        return 344;
    case wtatcSpecialVacation:
        return 181;
    case wtatcEducation:
        return 345;
    case wtatcSick:
        return 343;
    default:
        break;
    }
    if (day.isholiday)
        return 209;
    return GetWorktimetotalFlagsImageIndex(day.warnings);
}

bool WTTotalsHiddenByStatus(TqvWTTreeWorktimeTotalsFilterStatus status, TWTWarningTypes flags)
{
    switch (status) {
    case wtfswttAll:
        return false;
    case wtfswttHintsWarningsErrors:
        // Asks for any flag at all, so a day that carries only the holiday flag stays visible.
        return flags.empty();
    case wtfswttErrors:
        return !HasWorktimetotalErrors(flags);
    case wtfswttWarnings:
        return !HasWorktimetotalWarnings(flags);
    case wtfswttHints:
        return !HasWorktimetotalInfos(flags);
    }
    return false;
}

// ---- sums and counters -------------------------------------------------------------------

TWorktimetotalRec *WTTotalsRecOfNode(const TVirtualNode *node)
{
    if (!node)
        return nullptr;
    // The pointer form of any_cast gives nullptr when the node holds another type or nothing. The
    // result points into the node itself, so writing changes the node, and it must not outlive the
    // node's data.
    return const_cast<TWorktimetotalRec *>(std::any_cast<TWorktimetotalRec>(&node->data));
}

namespace {

// Has to clear the same fields that addSums adds to; a field missing here would grow with each
// recalculation.
void clearSums(TWorktimetotalRec &r)
{
    r.actualhours = r.targethours = r.overtimehours = r.breakhours = 0;
    r.shortworkhours = r.vacationhours = r.sickhours = r.surchargehours = 0;
}

void addSums(TWorktimetotalRec &to, const TWorktimetotalRec &day, bool withovertime)
{
    to.actualhours += day.actualhours;
    to.targethours += day.targethours;
    if (withovertime)
        to.overtimehours += day.overtimehours;
    to.breakhours += day.breakhours;
    to.shortworkhours += day.shortworkhours;
    to.vacationhours += day.vacationhours;
    to.sickhours += day.sickhours;
    to.surchargehours += day.surchargehours;
}

// The footer is not a group: it is cleared once before the walk and must not be cleared again
// during it.
bool isGroup(const TWorktimetotalRec &r)
{
    return r.Nodetype == ntwttMasterGroup || r.Nodetype == ntwttUser || r.Nodetype == ntwttMonthtotalRequest;
}

} // namespace

void WTTotalsRecalcSums(TVirtualNode *root, TDateTime today)
{
    if (!root)
        return;
    // The footer is looked up before the walk, since it may stand behind the days that are added
    // to it.
    TWorktimetotalRec *footer = nullptr;
    for (const auto &c : root->children)
        if (TWorktimetotalRec *r = WTTotalsRecOfNode(c.get()); r && r->Nodetype == ntwttFooter)
            footer = r;
    if (footer)
        clearSums(*footer);
    const TDateTime day0 = DateOf(today);
    std::function<void(TVirtualNode *)> walk = [&](TVirtualNode *node) {
        for (const auto &c : node->children) {
            TWorktimetotalRec *r = WTTotalsRecOfNode(c.get());
            if (r && isGroup(*r)) {
                // Cleared on the way down, before the walk reaches the days below that add to it.
                clearSums(*r);
                r->totalcount = 0;
            } else if (r && r->Nodetype == ntwttWorktimetotal) {
                // Only overtime is left out for today. With 3 of 8 target hours done so far, an
                // overtime of -5 would pull the sum down, while the 3 and the 8 still count.
                const bool withovertime = DateOf(r->itemdate) != day0;
                TWorktimetotalRec *parent = WTTotalsRecOfNode(node);
                // A day adds to its direct parent only, and to the footer whether it has a group
                // or not.
                if (parent && isGroup(*parent)) {
                    addSums(*parent, *r, withovertime);
                    ++parent->totalcount;
                }
                if (footer)
                    addSums(*footer, *r, withovertime);
            }
            walk(c.get());
        }
    };
    walk(root);
}

bool WTTotalsIsErrorDay(const TWorktimetotalRec &day, TDateTime today)
{
    if (day.date_ignore_errors.days() != 0)
        return false;
    // Works on a copy, so the record keeps its flags.
    TWTWarningTypes flags = day.warnings;
    if (DateOf(day.itemdate) == DateOf(today))
        flags.exclude(wtwtNotStampedOut);
    return HasWorktimetotalErrors(flags);
}

bool WTTotalsIsWarningDay(const TWorktimetotalRec &day)
{
    return day.date_ignore_errors.days() == 0 && HasWorktimetotalWarnings(day.warnings);
}

// ---- SQL ---------------------------------------------------------------------------------

namespace {

// Collects the values while the text is being built. Names come from the current count (wttp0,
// wttp1 and so on), so they stay unique as long as values are only appended. The list holds the
// name without the colon that the returned placeholder has. Binding goes by name, so the order in
// which several calls in one statement are evaluated does not matter.
class SqlParams {
public:
    // A new parameter for the value; its ":name".
    QString add(const QVariant &value)
    {
        const QString name = QStringLiteral("wttp%1").arg(values.size());
        values.append({name, value});
        return u':' + name;
    }
    QList<QPair<QString, QVariant>> values;
};

} // namespace

// Starts from the full SELECT and narrows it condition by condition. Values go in through `p`;
// only these are returned, so a placeholder inside the caller's workgroup conditions would get no
// value from here.
TWTTotalsSQL WTTotalsBuildSQL(const TWTTotalsFilter &f, const QString &guid_nr, const QString &personname)
{
    TWTTotalsSQL out;
    SqlParams p;
    const QString emptyguid = QString::fromUtf16(kWTEmptyKey);
    // The listed tables are inner-joined: a day appears only if both its user and a
    // monthtotalrequests row with its request number exist.
    QString sql = QStringLiteral(
        "SELECT wtt.*, mtr.{id year} as mtr_year, mtr.{id month} as mtr_month, mtr.approvalstate as mtr_approvalstate, mtr.confirmedbyuser_nr as "
        "mtr_confirmedbyuser_nr, mtr.date_confirmedbyuser as mtr_date_confirmedbyuser, mtr.approvedbysupervisor_nr "
        "as mtr_approvedbysupervisor_nr, mtr.date_approvedbysupervisor as mtr_date_approvedbysupervisor, "
        "mtr.accountedby_nr as mtr_accountedby_nr, mtr.date_accounted as mtr_date_accounted, mtr.date_rejected as "
        "mtr_date_rejected, mtr.rejectedby_nr as mtr_rejectedby_nr, mtr.rejectioncomment as mtr_rejectioncomment, "
        "mtr.storniert as mtr_storniert, u.firstname, u.lastname, ");
    // Put into the text as it is, not bound, so it has to be an SQL expression and never user
    // input.
    sql += personname + QStringLiteral(" as username ");
    sql += QStringLiteral(" FROM worktimetotals wtt, users u, monthtotalrequests mtr ");
    sql += QStringLiteral(" WHERE u.storniert is null and wtt.storniert is null ");
    sql += QStringLiteral("  and mtr.monthtotalrequest_nr = wtt.monthtotalrequest_nr  ");
    sql += QStringLiteral("  and u.user_nr = wtt.user_nr ");
    const QString order = WTTotalsSortColumns(f.groupby);
    // The date comes last in every order. Conditions added from here on meet a text that already
    // has its ORDER BY, so they must go through `where` and not be appended.
    sql = KLDBSetOrderBy(sql, order.isEmpty() ? QStringLiteral("wtt.fromtime") : order + QStringLiteral(", wtt.fromtime"));
    auto where = [&sql](const QString &condition) { sql = KLDBAddWhereCondition(sql, condition); };
    // a key is bound when it is one, else it matches nothing
    auto key = [&p](const QString &k) { return KLIsGuidKeyText(k) ? p.add(k) : QStringLiteral("NULL"); };

    // 1. the period
    if (f.from.days() != 0)
        where(QStringLiteral("wtt.fromtime >= ") + p.add(DateOf(f.from).toQDateTime()));
    // Compares with the start of the following day, so a last day of 31.01. still includes a day
    // total that starts on 31.01. at 22:00.
    if (f.till.days() != 0)
        where(QStringLiteral("wtt.fromtime < ") + p.add(TDateTime(DateOf(f.till).days() + 1).toQDateTime()));
    // 2. the comment contains the text, literally
    if (!f.filtertext.isEmpty()) {
        // The pattern is put in upper case for a comparison that ignores case. KLDBLikeCondition
        // is given the name without its colon, hence mid(1) below.
        const QString param = p.add(KLDBLikeContainsPattern(f.filtertext).toUpper());
        // the comment is a memo: as text, so that every server folds its case
        where(KLDBLikeCondition(QStringLiteral("{fn CONVERT(wtt.comment, SQL_VARCHAR)}"), param.mid(1)));
    }
    const QString me = f.currentuser;
    // 3. the current user's employees (or himself)
    if (f.options.contains(wtoewttFilterBySupervisor))
        where(QStringLiteral("wtt.user_nr in (select user_nr from employments where storniert is null and "
                             "(supervisor_nr = %1 or supervisor2_nr = %2 or user_nr = %3 or user_nr = %4) )")
                  .arg(key(me), key(me), key(me), p.add(emptyguid)));
    // 4. accounted or not
    if (f.options.contains(wtoewttFilterDontShowAccounted))
        where(QStringLiteral("wtt.monthtotalrequest_nr = ") + p.add(emptyguid));
    else if (f.options.contains(wtoewttFilterOnlyShowAccounted))
        where(QStringLiteral("wtt.monthtotalrequest_nr <> ") + p.add(emptyguid));
    // 5.-7. visibility
    auto ownonly = [&]() -> QString { return QStringLiteral("wtt.user_nr = ") + key(me); };
    if (f.workgroupmode) {
        if (f.visibility == klvmWorkgroup && f.rightworkgroup) {
            where(f.workgroupshared);
        } else if (f.multiworkgroup && f.visibility == klvmInChargeOfWorkgroup && f.rightworkgroupusers) {
            where(f.workgroupinchargeusers);
        } else {
            const bool others =
                f.visibility != klvmOwn && ((f.rightall || f.rightworkgroup || f.rightworkgroupusers) ||
                                            (f.visibility == klvmAll && f.rightall) ||
                                            (f.visibility == klvmInChargeOfEmployee && f.rightemployee));
            if (!others)
                where(ownonly());
        }
        // Narrows further, whichever visibility branch was taken above.
        if (!f.masterworkgroup_nr.isEmpty())
            where(f.workgroupmembers);
    } else if (!((f.visibility == klvmInChargeOfEmployee && f.rightemployee) ||
                 (f.visibility == klvmAll && f.rightall))) {
        where(ownonly());
    }
    if (f.visibility == klvmInChargeOfEmployee && f.rightemployee) {
        // The employment must cover today: begun by then, and without an end or ending today or
        // later. Each call binds the date anew, as both halves of the condition below use it.
        auto during = [&] {
            return QStringLiteral(" and em.user_nr = u.user_nr and em.date_start <= %1 and (em.date_end is null or "
                                  "em.date_end >= %2)")
                .arg(p.add(DateOf(f.today).toQDateTime()), p.add(DateOf(f.today).toQDateTime()));
        };
        // The outermost bracket opened here closes only after the second half, so that the OR
        // stays inside one condition. First half: employees whose employment names the current
        // user as supervisor.
        QString c = QStringLiteral("((u.user_nr in (select distinct em.user_nr from employments em  where em.storniert "
                                   "is null and  (em.supervisor_nr = %1 or em.supervisor2_nr = %2) ")
                        .arg(key(me), key(me));
        c += during() + QStringLiteral("))");
        c += QStringLiteral(" OR ");
        // Second half: employees of an active department that the current user supervises.
        c += QStringLiteral("((u.user_nr in (select distinct em.user_nr from employments em, departments dep "
                            " where em.storniert is null and dep.storniert is null and em.department_nr = "
                            "dep.department_nr and dep.active = 1 and (dep.supervisor_nr = %1 or dep.supervisor2_nr = "
                            "%2) ")
                 .arg(key(me), key(me));
        c += during() + QStringLiteral(")))") + QStringLiteral(")");
        where(c);
    }
    // 8. the master employees
    if ((KLIsGuidKeyText(f.masteruser_nr) ||
         !f.options.contains(wtoewttEmptyWhenNoUserFilter)) &&
        !f.singleuser && f.rightothers) {
        QStringList items;
        // Entries that are no GUID are skipped; if none is left, no condition is added.
        for (const QString &user : WTMasterUserKeys(f.masteruser_nr))
            if (KLIsGuidKeyText(user))
                items << QStringLiteral(" (wtt.user_nr = %1) ").arg(p.add(user));
        if (!items.isEmpty())
            where(items.join(QStringLiteral(" OR ")));
    }
    // 9. one row
    if (!guid_nr.isEmpty())
        where(QStringLiteral("wtt.worktimetotal_nr = ") + key(guid_nr));
    out.text = sql;
    out.values = p.values;
    return out;
}

} // namespace kl
