/*
 * Turns the closed spans in the database into a yes or no before a write. WTCheckRangeOpen expands
 * its range into single days and hands them to WTCheckDaysOpen, which asks WTClosedDaysOfRange
 * once for everything between the lowest and the highest day and then looks only for the days it
 * was given. Nothing is kept between calls, so an answer holds for the moment of its read.
 */
#include "wtcloseddays.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "klfuncs_log.h"
#include "sqlmacros.h"
#include "usernames.h"
#include "wtincludes.h"

#include <algorithm>
#include <set>

namespace kl {

namespace {

constexpr QStringView kClosedDaysLogContext = u"Abgeschlossene Tage";

} // namespace

// Each arg call fills the lowest place markers still open, so their order is fixed: the dates go
// into %1 and %2, the accounted state into %3, the parameter names into %4 and %5. The month half
// also returns a month that merely overlaps the range; WTClosedDaysOfRange clips it.
QString WTClosedDaySpansSql(const QString &from, const QString &next, const QString &totalsUser,
                            const QString &monthUser)
{
    // One read (every booking asks it): the days whose total belongs to a
    // request past state 0, each as a span of one day, and the accounted
    // months as the span of their days, with a total or without. The totals
    // are read through the employee's index on (user_nr, fromtime).
    return QStringLiteral("select wt.fromtime as span_from, wt.fromtime as span_till from worktimetotals wt inner join "
                          "monthtotalrequests mr on mr.monthtotalrequest_nr = wt.monthtotalrequest_nr where "
                          "{KEYSPAN(wt.user_nr, :%4, wt.fromtime, %1, %2)} and wt.storniert is null and "
                          "wt.monthtotalrequest_nr <> :EmptyGuid and mr.approvalstate > 0 "
                          "union all select mr.date_begin, mr.date_end from monthtotalrequests mr where mr.user_nr = "
                          ":%5 and mr.storniert is null and (mr.date_accounted is not null or mr.approvalstate = %3) "
                          "and mr.date_begin < %2 and mr.date_end >= %1")
        .arg(from, next)
        .arg(int(wtwtasAccounted))
        .arg(totalsUser, monthUser);
}

std::vector<qint64> WTClosedDaysOfRange(const QString &user_nr, TDateTime datefrom, TDateTime datetill)
{
    const qint64 first = DayNumberOf(DateOf(datefrom));
    const qint64 last = DayNumberOf(DateOf(datetill));
    if (last < first || !KLKeyUsable(user_nr, kClosedDaysLogContext, TKLKeyUse::MustBeSet))
        return {};
    const QString from = KLDBDateToSQL(TDateTime(double(first)));
    // The read excludes its upper bound, so the day after the last one is passed: for the 10th to
    // the 12th this is the 13th.
    const QString next = KLDBDateToSQL(TDateTime(double(last + 1)));
    const std::unique_ptr<TKLADQuery> q =
        KLDBOpenSQLParams(WTClosedDaySpansSql(from, next, QStringLiteral("tuser"), QStringLiteral("muser")),
                          {{QStringLiteral("tuser"), user_nr}, {QStringLiteral("muser"), user_nr}});
    // An accounted month and a day total inside it yield the same day twice; the set drops the
    // duplicate and gives the ascending order.
    std::set<qint64> closed;
    for (q->First(); !q->Eof(); q->Next()) {
        // Clipped to the range asked: a month from the 1st to the 31st adds only the 10th, 11th
        // and 12th when those were asked.
        const qint64 begin = std::max(first, DayNumberOf(DateOf(KLDBFieldAsDateTime(&q->Fields(0)))));
        const qint64 end = std::min(last, DayNumberOf(DateOf(KLDBFieldAsDateTime(&q->Fields(1)))));
        for (qint64 d = begin; d <= end; ++d)
            closed.insert(d);
    }
    return {closed.begin(), closed.end()};
}

QString WTClosedDayText(const QString &user_nr, TDateTime itemdate)
{
    return QStringLiteral("Der Tag \"%1\" wurde für Mitarbeiter \"%2\" bereits abgeschlossen.")
        .arg(DateToStr(DateOf(itemdate)), KLGetUsernameCached(user_nr));
}

bool WTCheckDaysOpen(const QString &user_nr, const std::vector<TDateTime> &days, QStringView caption,
                     bool showmessages)
{
    // An empty list has no lowest or highest day to dereference below.
    if (days.empty())
        return true;
    const auto [lowest, highest] = std::minmax_element(days.begin(), days.end());
    const std::vector<qint64> closed = WTClosedDaysOfRange(user_nr, *lowest, *highest);
    if (closed.empty())
        return true;
    // The first of the days asked that is closed (the range between them may hold others).
    std::vector<qint64> asked;
    for (const TDateTime d : days)
        asked.push_back(DayNumberOf(DateOf(d)));
    // Sorted so that the hit is the earliest closed day asked, whatever the caller's order. With
    // the 9th and 3rd asked and the 5th and 9th closed, the 5th is passed over and the 9th is
    // reported.
    std::sort(asked.begin(), asked.end());
    const auto hit = std::find_first_of(asked.begin(), asked.end(), closed.begin(), closed.end());
    if (hit == asked.end())
        return true;
    const TDateTime day{double(*hit)};
    WriteLog(QStringLiteral("%1: %2 am %3 abgeschlossen, nichts geschrieben")
                 .arg(caption, user_nr, DateToStr(day)));
    if (showmessages)
        ShowMessage(WTClosedDayText(user_nr, day), caption.toString());
    return false;
}

bool WTCheckRangeOpen(const QString &user_nr, TDateTime datefrom, TDateTime datetill, QStringView caption,
                      bool showmessages)
{
    std::vector<TDateTime> days;
    // A last date before the first leaves the list empty, and the check then returns true without
    // a read.
    for (qint64 d = DayNumberOf(DateOf(datefrom)), last = DayNumberOf(DateOf(datetill)); d <= last; ++d)
        days.emplace_back(double(d));
    return WTCheckDaysOpen(user_nr, days, caption, showmessages);
}

} // namespace kl
