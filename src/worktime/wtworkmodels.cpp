/*
 * Loads working-time day models and week models from the database into two global lists, then uses
 * them to judge and cut time ranges. A question about a user and a date goes from the employment
 * to its shift mode, then to a week model and, by ISO weekday, to one day model; a missing link on
 * that path ends in null or a default answer. Week models hold plain pointers into the day list
 * and the rule lists, so the lists must exist and the rules be read before the week models are
 * read. Time ranges are cut in place, at fixed breaks, at the start and end of extra-charge
 * periods and at midnight. In these checks a time of zero stands for "not given".
 */
#include "wtworkmodels.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "klcurrentuser.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "wtbreaktimerules.h"
#include "wtemployments.h"
#include "wtovertimerules.h"
#include "wtrulereading.h"

#include <cmath>

namespace kl {

using namespace detail;
using namespace Qt::StringLiterals;

// Null before WTWorkmodelsCreate and again after WTWorkmodelsFree; the lookups below test for that
// and then answer as if no model were found.
TWTWorkmodelweeks *gWorkmodelweeks = nullptr;
TWTWorkmodeldays *gWorkmodeldays = nullptr;

namespace {

const QString kDayTable = u"workmodeldays"_s;
const QString kWeekTable = u"workmodelweeks"_s;

// The end-of-day time of a range split at midnight: 23:59:59.059, as the day
// totals have always stored it (59 milliseconds, not 999).
const TDateTime kEndOfDay = EncodeTime(23, 59, 59, 59);

// Milliseconds of a value; comparisons "equal to the millisecond" go through it.
qint64 msOf(TDateTime value)
{
    // Days are held as a floating-point number, so two equal moments can differ in the last
    // digits; rounding to whole milliseconds makes them comparable with ==.
    return std::llround(value.days() * double(MSecsPerDay));
}

qint64 todMs(TDateTime value)
{
    return MSecOfDay(value);
}

// The time of day with seconds and milliseconds dropped, in milliseconds.
qint64 minuteMs(TDateTime value)
{
    // The integer division drops the rest: 08:30:45.500 is 30,645,500 ms, gives 510 minutes and
    // comes back as 30,600,000 ms, which is 08:30.
    return MSecOfDay(value) / 60'000 * 60'000;
}

int minuteOfDay(TDateTime value)
{
    return int(MSecOfDay(value) / 60'000);
}

// Whole minutes from one time of day to another; an end before the start
// lies on the next day.
int minutesFromTo(TDateTime from, TDateTime till)
{
    // 22:00 to 06:00 gives 360 - 1320 = -960, plus 1440 is 480 minutes. Equal times give 0, not a
    // full day.
    int m = minuteOfDay(till) - minuteOfDay(from);
    if (m < 0)
        m += MinsPerDay;
    return m;
}

// Whether the time of day t lies in the window [from, till], ends included; a
// window whose end lies before its start runs over midnight.
bool inWindow(qint64 t, qint64 from, qint64 till)
{
    if (till >= from)
        return t >= from && t <= till;
    // For a window from 22:00 to 02:00, 23:30 passes by the first test and 01:00 by the second,
    // while 12:00 fails both.
    return t >= from || t <= till;
}

// Builds one day model from the row the query stands on; the caller moves the query and takes
// ownership of the result.
std::unique_ptr<TWTWorkmodelday> dayFromRow(TKLADQuery &q)
{
    auto d = std::make_unique<TWTWorkmodelday>();
    d->workmodelday_nr = WTColumnText(q, u"workmodelday_nr"_s);
    d->daymodelname = WTColumnText(q, u"daymodelname"_s);
    d->daymodelshortcut = WTColumnText(q, u"daymodelshortcut"_s);
    d->active = WTColumnIsOne(q, u"active"_s);
    // A result without this column is accepted, and the day model then keeps the default of its
    // type.
    if (q.FindField(u"daymode"_s))
        d->daymode = WTColumnEnum<TWTDaymode>(q, u"daymode"_s, kDayTable, d->workmodelday_nr);
    d->hoursday = WTColumnFloat(q, u"hoursday"_s);
    d->shortworkhours = WTColumnFloat(q, u"shortworkhoursday"_s);
    d->flexibreakhours = WTColumnFloat(q, u"flexibreakhours"_s);
    d->coretime_from = WTColumnDateTime(q, u"coretime_from"_s);
    d->coretime_till = WTColumnDateTime(q, u"coretime_till"_s);
    d->frametime_from = WTColumnDateTime(q, u"frametime_from"_s);
    d->frametime_till = WTColumnDateTime(q, u"frametime_till"_s);
    struct Break {
        TDateTime *from, *till;
        TWTBreaktype *type;
        double *hours;
    };
    // Pointers to the fields of the three breaks, so that one loop can fill them from columns
    // whose names differ only in the number.
    const Break breaks[3] = {
        {&d->fixedbreak1_from, &d->fixedbreak1_till, &d->fixedbreak1_type, &d->fixedbreak1_hours},
        {&d->fixedbreak2_from, &d->fixedbreak2_till, &d->fixedbreak2_type, &d->fixedbreak2_hours},
        {&d->fixedbreak3_from, &d->fixedbreak3_till, &d->fixedbreak3_type, &d->fixedbreak3_hours},
    };
    for (int n = 0; n < 3; ++n) {
        const QString prefix = u"fixedbreak%1_"_s.arg(n + 1);
        *breaks[n].from = WTColumnDateTime(q, prefix + u"from"_s);
        *breaks[n].till = WTColumnDateTime(q, prefix + u"till"_s);
        *breaks[n].type = WTColumnEnum<TWTBreaktype>(q, prefix + u"type"_s, kDayTable, d->workmodelday_nr);
        *breaks[n].hours = WTColumnFloat(q, prefix + u"hours"_s);
    }
    return d;
}

// Fills only the columns of the row. The pointers to day models and rules stay unlinked until
// ReadFromDatabase sets them from the keys read here.
std::unique_ptr<TWTWorkmodelweek> weekFromRow(TKLADQuery &q)
{
    auto w = std::make_unique<TWTWorkmodelweek>();
    w->workmodelweek_nr = WTColumnText(q, u"workmodelweek_nr"_s);
    w->weekmodelname = WTColumnText(q, u"weekmodelname"_s);
    w->weekmodelshortcut = WTColumnText(q, u"weekmodelshortcut"_s);
    w->hoursmode = WTColumnEnum<TWTHoursMode>(q, u"hoursmode"_s, kWeekTable, w->workmodelweek_nr);
    w->hoursweek = WTColumnFloat(q, u"hoursweek"_s);
    w->hoursmonth = WTColumnFloat(q, u"hoursmonth"_s);
    w->flextimeactive = WTColumnIsOne(q, u"flextimeactive"_s);
    w->frametimeactive = WTColumnIsOne(q, u"frametimeactive"_s);
    w->coretimeactive = WTColumnIsOne(q, u"coretimeactive"_s);
    w->shortworkactive = WTColumnIsOne(q, u"shortworkactive"_s);
    w->canworkonholidays = WTColumnIsOne(q, u"canworkonholidays"_s);
    w->canworkonvacation = WTColumnIsOne(q, u"canworkonvacation"_s);
    // Columns count the weekdays from 1 (Monday) to 7 (Sunday), the arrays from 0, so column 1
    // lands in element 0.
    for (int n = 0; n < 7; ++n) {
        w->isfixedworkday[n] = WTColumnIsOne(q, u"isfixedworkday%1"_s.arg(n + 1));
        w->workmodelday_nr[n] = WTColumnText(q, u"workmodelday%1_nr"_s.arg(n + 1));
    }
    w->breakmode = WTColumnEnum<TWTBreakMode>(q, u"breakmode"_s, kWeekTable, w->workmodelweek_nr);
    w->roundmode = WTColumnEnum<TWTRoundMode>(q, u"roundmode"_s, kWeekTable, w->workmodelweek_nr);
    w->vacationvalueactive = WTColumnIsOne(q, u"vacationvalueactive"_s);
    w->vacationvalue = WTColumnFloat(q, u"vacationvalue"_s);
    w->overtimerule_nr = WTColumnText(q, u"overtimerule_nr"_s);
    w->breaktimerule_nr = WTColumnText(q, u"breaktimerule_nr"_s);
    w->active = WTColumnIsOne(q, u"active"_s);
    w->comment = WTColumnText(q, u"comment"_s);
    return w;
}

// Runs a counting query and returns the first column of its first row, or 0 without a row. The
// values are bound by position as k0, k1 and so on, so the SQL text must use just these names.
int countValue(const QString &sql, const QVariantList &values)
{
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(sql, [&] {
        TKLBoundValues bound;
        for (int n = 0; n < values.size(); ++n)
            bound.append({u"k%1"_s.arg(n), values[n]});
        return bound;
    }());
    if (q->IsEmpty())
        return 0;
    return q->Fields(0).AsInteger();
}

} // namespace

// ---- day models

bool TWTWorkmodelday::IsWorkday() const
{
    return IsGUIDSet(workmodelday_nr);
}

// The range must cover the core time: with a core time of 09:00 to 15:00, 08:30 to 15:00 passes
// and 09:01 to 16:00 does not. Seconds of the range are dropped first, so a start at 09:00:40
// still counts as 09:00.
bool TWTWorkmodelday::CheckCoreTime(TDateTime fromtime, TDateTime tilltime) const
{
    const qint64 a = minuteMs(fromtime);
    const qint64 b = minuteMs(tilltime);
    // A core bound of zero is not set. When the range has a time on that side, the check passes at
    // once, without a look at the other bound.
    if ((todMs(coretime_from) == 0 && a != 0) || (todMs(coretime_till) == 0 && b != 0))
        return true;
    // A range with only one of its times is measured on that side alone, so a range that is still
    // open can be checked.
    if (a == 0)
        return b >= todMs(coretime_till);
    if (b == 0)
        return a <= todMs(coretime_from);
    return a <= todMs(coretime_from) && b >= todMs(coretime_till);
}

// The reverse of CheckCoreTime: the range must lie inside the frame, not cover it. With a frame of
// 06:00 to 18:00, an end at 18:00:59 is cut to 18:00 and passes, while 18:01 fails. Unset bounds
// and missing times are treated as there.
bool TWTWorkmodelday::CheckFrameTime(TDateTime fromtime, TDateTime tilltime) const
{
    const qint64 a = minuteMs(fromtime);
    const qint64 b = minuteMs(tilltime);
    if ((todMs(frametime_from) == 0 && a != 0) || (todMs(frametime_till) == 0 && b != 0))
        return true;
    if (a == 0)
        return b <= todMs(frametime_till);
    if (b == 0)
        return a >= todMs(frametime_from);
    return a >= todMs(frametime_from) && b <= todMs(frametime_till);
}

// Flex time has no bounds of its own; the core-time test decides, so CheckTimeRange reports GZ
// whenever it reports KZ.
bool TWTWorkmodelday::CheckFlexTime(TDateTime fromtime, TDateTime tilltime) const
{
    return CheckCoreTime(fromtime, tilltime);
}

// Only the two ends of the range are tested, not what lies between. With a break from 12:00 to
// 12:30, 08:00 to 17:00 passes, but 08:00 to 12:30 fails because the window includes its ends.
bool TWTWorkmodelday::CheckBreakTime(TDateTime fromtime, TDateTime tilltime) const
{
    const qint64 a = minuteMs(fromtime);
    const qint64 b = minuteMs(tilltime);
    const std::pair<TDateTime, TDateTime> breaks[3] = {
        {fixedbreak1_from, fixedbreak1_till}, {fixedbreak2_from, fixedbreak2_till}, {fixedbreak3_from, fixedbreak3_till}};
    for (const auto &[from, till] : breaks) {
        // A break without a start is not set up in this day model.
        if (!(from > 0))
            continue;
        if (inWindow(a, todMs(from), todMs(till)))
            return false;
        if (b != 0 && inWindow(b, todMs(from), todMs(till)))
            return false;
    }
    return true;
}

bool TWTWorkmodeldays::ReadFromDatabase(TKLADConnection *adc)
{
    // This frees the old day models, and the week models still point to them. Reload through
    // TWTWorkmodelweeks::ReadFromDatabase, which rebuilds the week models as well.
    Workmodeldays.clear();
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(
        u"select * from workmodeldays  where storniert is null and active = 1  order by date_created"_s, false, adc);
    // Rows are gathered in a local list first, so an exception while a row is read leaves the
    // member list empty rather than half filled.
    std::vector<std::unique_ptr<TWTWorkmodelday>> read;
    for (q->First(); !q->Eof(); q->Next())
        read.push_back(dayFromRow(*q));
    Workmodeldays = std::move(read);
    return true;
}

// The result belongs to the list and is valid only until the list is read again or freed. Null for
// an unknown key or an inactive model.
TWTWorkmodelday *TWTWorkmodeldays::FindDayByNr(const QString &workmodelday_nr) const
{
    for (const auto &d : Workmodeldays)
        if (d->active && KLSameKey(d->workmodelday_nr, workmodelday_nr))
            return d.get();
    return nullptr;
}

double TWTWorkmodeldays::GetHoursDayByNr(const QString &workmodelday_nr) const
{
    const TWTWorkmodelday *d = FindDayByNr(workmodelday_nr);
    return d ? d->hoursday : 0;
}

// ---- week models

void TWTWorkmodelweek::AssignDaymodels()
{
    // A key that finds no active day model leaves null, which the rest of the code takes as a
    // weekday without a day model.
    for (int n = 0; n < 7; ++n)
        workmodelday[n] = gWorkmodeldays ? gWorkmodeldays->FindDayByNr(workmodelday_nr[n]) : nullptr;
}

// Takes the ISO weekday, 1 for Monday to 7 for Sunday; another number gives null instead of
// reading past the array.
TWTWorkmodelday *TWTWorkmodelweek::FindDayByDayOfWeek(int weekday) const
{
    if (weekday < 1 || weekday > 7)
        return nullptr;
    return workmodelday[weekday - 1];
}

TWTWorkmodelday *TWTWorkmodelweek::FindDay(TDateTime itemdate) const
{
    return FindDayByDayOfWeek(WTIsoDayOfWeek(itemdate));
}

bool TWTWorkmodelweek::IsFixedWorkday(TDateTime itemdate) const
{
    return isfixedworkday[WTIsoDayOfWeek(itemdate) - 1];
}

// Counts the weekdays with a linked day model of more than zero hours. AssignDaymodels must have
// run before, otherwise the pointers are not set and nothing is counted.
int TWTWorkmodelweek::DaysPerWeek() const
{
    int days = 0;
    for (int n = 0; n < 7; ++n)
        if (IsGUIDSet(workmodelday_nr[n]) && workmodelday[n] && workmodelday[n]->hoursday > 0)
            ++days;
    return days;
}

// A fixed vacation value above zero wins. Otherwise the weekly hours are spread over the working
// days: 38.5 hours on 5 days give 7.7. Without working days the result is 0, which also avoids a
// division by zero.
double TWTWorkmodelweek::VacationdayHours() const
{
    if (vacationvalueactive && vacationvalue > 0)
        return vacationvalue;
    const int days = DaysPerWeek();
    return days == 0 ? 0.0 : hoursweek / days;
}

// The start decides which weekday's model applies, so a shift over midnight is judged by the day
// it began. The end is used only when no start is given.
TWTWorkmodelday *TWTWorkmodelweek::dayForCheck(TDateTime fromtime, TDateTime tilltime) const
{
    if (fromtime != 0)
        return FindDay(fromtime);
    if (tilltime != 0)
        return FindDay(tilltime);
    return nullptr;
}

// A week model with core time switched off, or one that counts only the month total, has nothing
// to violate. When the check does apply, a day without a day model fails it, and so does a call
// with neither time, since dayForCheck then finds no day.
bool TWTWorkmodelweek::CheckCoreTimeOk(TDateTime fromtime, TDateTime tilltime) const
{
    if (!coretimeactive || hoursmode == wthmMonthTotal)
        return true;
    const TWTWorkmodelday *d = dayForCheck(fromtime, tilltime);
    return d && d->CheckCoreTime(fromtime, tilltime);
}

bool TWTWorkmodelweek::CheckFrameTimeOk(TDateTime fromtime, TDateTime tilltime) const
{
    if (!frametimeactive || hoursmode == wthmMonthTotal)
        return true;
    const TWTWorkmodelday *d = dayForCheck(fromtime, tilltime);
    return d && d->CheckFrameTime(fromtime, tilltime);
}

bool TWTWorkmodelweek::CheckFlexTimeOK(TDateTime fromtime, TDateTime tilltime) const
{
    // With neither time given there is nothing to check and the range passes, unlike in the core
    // and frame checks above.
    if (!flextimeactive || (fromtime == 0 && tilltime == 0) || hoursmode == wthmMonthTotal)
        return true;
    const TWTWorkmodelday *d = dayForCheck(fromtime, tilltime);
    return d && d->CheckFlexTime(fromtime, tilltime);
}

bool TWTWorkmodelweek::CheckBreakTimeOk(TDateTime fromtime, TDateTime tilltime) const
{
    if (breakmode != wtbmFixBreak || (fromtime == 0 && tilltime == 0) || hoursmode == wthmMonthTotal)
        return true;
    const TWTWorkmodelday *d = dayForCheck(fromtime, tilltime);
    return d && d->CheckBreakTime(fromtime, tilltime);
}

double TWTWorkmodelweek::CalculateBreakHours(double hours, double breakhours,
                                             double LongestUninterruptedRangeHours) const
{
    // A week model without a break rule demands no break.
    if (!breaktimerule)
        return 0;
    return breaktimerule->CalculateBreakHours(hours, breakhours, LongestUninterruptedRangeHours);
}

// Adds up neighbouring work ranges until a gap is longer than permitted, and returns the longest
// such sum in hours. For 08:00 to 12:00 and 12:15 to 16:00 with 30 minutes permitted, it is 240 +
// 225 = 465 minutes, or 7.75; with 10 permitted it is 240 minutes, or 4. The gap itself is not
// counted. The ranges must be in time order, because a start before the previous end would be read
// as a gap running to the next day.
double TWTWorkmodelweek::GetLongestUninterruptedRange(const TWTTimeRanges *timeranges, double actualhours) const
{
    if (!timeranges || timeranges->empty())
        return 0;
    std::vector<const TWTTimeRange *> work;
    for (const TWTTimeRange &r : *timeranges)
        if (r.stampmode != wtsmPause)
            work.push_back(&r);
    // The break length the rule gives for the hours worked sets the limit; a gap of exactly that
    // length does not yet end the run. Without a rule, a gap of one minute does.
    const int permittedGap = breaktimerule ? breaktimerule->GetBreakDurationMinutesByHours(actualhours) : 0;
    int sum = 0;
    int longest = 0;
    for (size_t n = 0; n < work.size(); ++n) {
        // A range that ends with its day stops at 23:59 in whole minutes; the extra minute makes
        // 18:00 to the end of the day 360 minutes instead of 359.
        sum += minutesFromTo(work[n]->fromtime, work[n]->tilltime) + (work[n]->tillendsday ? 1 : 0);
        longest = std::max(longest, sum);
        if (n + 1 < work.size() && minutesFromTo(work[n]->tilltime, work[n + 1]->fromtime) > permittedGap)
            sum = 0;
    }
    return longest / 60.0;
}

// Removes one fixed break from the range at index i. The index is passed by reference because a
// split inserts a range behind it, which the caller's loop then has to skip.
void TWTWorkmodelweek::CutOutFixedBreak(TWTTimeRanges &timeranges, int &i, TDateTime breakfrom, TDateTime breaktill)
{
    if (todMs(breakfrom) == 0 || todMs(breaktill) == 0)
        return;
    // If the break is already recorded as a pause with the same start and end, to the millisecond,
    // it has been taken out of the working time and nothing is cut.
    for (const TWTTimeRange &p : timeranges) {
        if (p.stampmode != wtsmPause)
            continue;
        const TDateTime day = DateOf(p.fromtime);
        if (msOf(p.fromtime) == msOf(day + TimeOf(breakfrom)) && msOf(p.tilltime) == msOf(day + TimeOf(breaktill)))
            return;
    }
    TWTTimeRange &r = timeranges[size_t(i)];
    // The break has only times of day; its start is placed on the date the range starts and its
    // end on the date the range ends.
    const qint64 bs = msOf(DateOf(r.fromtime) + TimeOf(breakfrom));
    const qint64 be = msOf(DateOf(r.tilltime) + TimeOf(breaktill));
    const TDateTime BS = DateOf(r.fromtime) + TimeOf(breakfrom);
    const TDateTime BE = DateOf(r.tilltime) + TimeOf(breaktill);
    const qint64 s = msOf(r.fromtime);
    const qint64 e = msOf(r.tilltime);
    const bool startIn = s >= bs && s <= be;
    const bool endIn = e >= bs && e <= be;
    if (startIn && endIn) {
        r.fromtime = BS;
        r.tilltime = BE;
        r.tillendsday = false;
    } else if (s < bs && e > be) {
        // The break lies inside the range: 08:00 to 17:00 with a break from 12:00 to 12:30 becomes
        // 08:00 to 12:00 and 12:30 to 17:00. The old end and its mark are saved first because the
        // next lines overwrite them.
        const TDateTime end = r.tilltime;
        const bool endsday = r.tillendsday;
        r.tilltime = BS;
        r.tillendsday = false;
        TWTTimeRange rest(BE, end, wtsmWorktime);
        rest.tillendsday = endsday;
        // Inserting can move the elements of the list, so the reference r must not be used after
        // this line.
        timeranges.insert(timeranges.begin() + i + 1, rest);
        ++i;
    } else if (endIn) {
        // The range ends within the break: 08:00 to 12:15 is cut to 12:00. It no longer reaches
        // the end of the day, so the mark is cleared.
        r.tilltime = BS;
        r.tillendsday = false;
    } else if (startIn) {
        // The range starts within the break: 12:10 to 17:00 now starts at 12:30.
        r.fromtime = BE;
    }
}

void TWTWorkmodelweek::CutOutFixedBreaks(TWTTimeRanges &timeranges) const
{
    if (breakmode != wtbmFixBreak || timeranges.empty())
        return;
    // The day model of the first range supplies the breaks for the whole list, so the list should
    // hold the ranges of one day.
    const TWTWorkmodelday *d = FindDay(timeranges.front().fromtime);
    if (!d)
        return;
    const std::pair<TDateTime, TDateTime> breaks[3] = {{d->fixedbreak1_from, d->fixedbreak1_till},
                                                       {d->fixedbreak2_from, d->fixedbreak2_till},
                                                       {d->fixedbreak3_from, d->fixedbreak3_till}};
    // The size is read again on each pass because a cut can lengthen the list.
    for (const auto &[from, till] : breaks)
        for (int i = 0; i < int(timeranges.size()); ++i)
            CutOutFixedBreak(timeranges, i, from, till);
}

// Splits range i at the time of day S and, if T also lies inside it, cuts the second piece again
// at T. With S 20:00 and T 22:00, 18:00 to 23:00 becomes 18:00 to 20:00, 20:00 to 22:00 and 22:00
// to 23:00. The new pieces follow directly after i.
void TWTWorkmodelweek::SplitTimeRangeAt(TWTTimeRanges &timeranges, int i, TDateTime S, TDateTime T)
{
    // A copy, not a reference: the element is overwritten and the list grows while the old values
    // are still needed.
    const TWTTimeRange old = timeranges[size_t(i)];
    // A split at either end would leave an empty piece.
    if (todMs(S) == todMs(old.fromtime) || todMs(S) == todMs(old.tilltime))
        return;
    const TDateTime D = DateOf(old.fromtime);
    const TDateTime splitAt = D + TimeOf(S);
    // For the split at midnight the second piece starts at 00:00 of the next day, not at the
    // end-of-day time where the first one stops.
    const TDateTime secondFrom = todMs(S) == todMs(kEndOfDay) ? TDateTime(D + 1) : splitAt;
    // The piece that keeps the old end keeps its end-of-day mark.
    timeranges[size_t(i)] = TWTTimeRange(old.fromtime, splitAt, old.stampmode);
    timeranges.insert(timeranges.begin() + i + 1,
                      TWTTimeRange(secondFrom, old.tilltime, old.stampmode, false, false, false, old.tillendsday));
    if (todMs(T) != 0 && todMs(old.fromtime) < todMs(T) && todMs(old.tilltime) > todMs(T)) {
        timeranges[size_t(i) + 1].tilltime = D + TimeOf(T);
        timeranges[size_t(i) + 1].tillendsday = false;
        timeranges.insert(timeranges.begin() + i + 2, TWTTimeRange(D + TimeOf(T), old.tilltime, old.stampmode, false,
                                                                   false, false, old.tillendsday));
    }
}

// Cuts the work ranges where an extra-charge period begins or a day ends, so that the pieces can
// be valued separately. Without an active overtime rule the list stays as it is, even for a range
// over midnight.
void TWTWorkmodelweek::SplitTimestampsForExtraCharge(TWTTimeRanges &timeranges) const
{
    if (!overtimerule || !overtimerule->active)
        return;
    const TWTOvertimeRule &rule = *overtimerule;
    // Both comparisons are strict, so a range that only touches the time is not cut, and a piece
    // made by a cut at this time is not cut there again.
    auto crosses = [](const TWTTimeRange &r, TDateTime at) {
        return todMs(at) != 0 && todMs(r.fromtime) < todMs(at) && todMs(r.tilltime) > todMs(at);
    };
    // At most one cut is made per pass; the pieces it inserts come up in the following passes and
    // can be cut further. A range from 20:00 to 04:00 the next day, with no charge start between,
    // becomes 20:00 to 23:59:59.059 and 00:00 to 04:00.
    for (int i = 0; i < int(timeranges.size()); ++i) {
        const TWTTimeRange r = timeranges[size_t(i)];
        if (r.stampmode == wtsmPause)
            continue;
        if (crosses(r, rule.extracharge50_from))
            SplitTimeRangeAt(timeranges, i, rule.extracharge50_from, rule.extracharge50_till);
        else if (crosses(r, rule.extracharge100_from))
            SplitTimeRangeAt(timeranges, i, rule.extracharge100_from, rule.extracharge100_till);
        else if (r.tilltime != 0 && DayNumberOf(r.tilltime) > DayNumberOf(r.fromtime))
            SplitTimeRangeAt(timeranges, i, kEndOfDay, 0);
    }
}

bool TWTWorkmodelweeks::ReadFromDatabase(TKLADConnection *adc)
{
    // The day models are read first because AssignDaymodels looks them up below. The old week
    // models point to freed day models from here until they are cleared, so nothing may use them
    // in between.
    if (gWorkmodeldays)
        gWorkmodeldays->ReadFromDatabase(adc);
    Workmodelweeks.clear();
    const std::unique_ptr<TKLADQuery> q =
        KLDBOpenSQL(u"select *  from workmodelweeks where storniert is null and workmodelweek_nr <> :EmptyGuid "
                    u"order by weekmodelname"_s,
                    false, adc);
    std::vector<std::unique_ptr<TWTWorkmodelweek>> read;
    for (q->First(); !q->Eof(); q->Next()) {
        std::unique_ptr<TWTWorkmodelweek> w = weekFromRow(*q);
        w->AssignDaymodels();
        // The rule lists are only searched here, not loaded. If they are missing or do not hold
        // the key, the week model has no rule.
        w->overtimerule = gOvertimeRules ? gOvertimeRules->FindByNr(w->overtimerule_nr) : nullptr;
        w->breaktimerule = gBreaktimerules ? gBreaktimerules->FindByNr(w->breaktimerule_nr) : nullptr;
        read.push_back(std::move(w));
    }
    Workmodelweeks = std::move(read);
    return true;
}

// The query also reads inactive week models, but this lookup skips them, so to its callers they
// are the same as unknown ones.
TWTWorkmodelweek *TWTWorkmodelweeks::FindWorkmodelWeekByNr(const QString &workmodelweek_nr) const
{
    for (const auto &w : Workmodelweeks)
        if (w->active && KLSameKey(w->workmodelweek_nr, workmodelweek_nr))
            return w.get();
    return nullptr;
}

TWTWorkmodelday *TWTWorkmodelweeks::FindDay(const QString &workmodelweek_nr, TDateTime itemdate) const
{
    const TWTWorkmodelweek *w = FindWorkmodelWeekByNr(workmodelweek_nr);
    return w ? w->FindDay(itemdate) : nullptr;
}

// Returns the codes of the violated checks, such as "KZ, GZ", or an empty text. It is also empty
// when there is no employment, week model or day model to check against. The day model is asked
// directly, so the switches of the week model, such as coretimeactive, play no part.
QString TWTWorkmodelweeks::CheckTimeRange(const QString &user_nr, TDateTime fromtime, TDateTime tilltime) const
{
    const TWTEmployment *e = gEmployments ? gEmployments->FindEmploymentByUserNr(user_nr, DateOf(fromtime)) : nullptr;
    if (!e || !e->workmodelweek)
        return {};
    const TWTWorkmodelday *d = e->workmodelweek->FindDay(fromtime);
    if (!d)
        return {};
    QStringList violations;
    if (!d->CheckCoreTime(fromtime, tilltime))
        violations << u"KZ"_s;
    if (!d->CheckFrameTime(fromtime, tilltime))
        violations << u"RZ"_s;
    if (!d->CheckBreakTime(fromtime, tilltime))
        violations << u"P"_s;
    if (!d->CheckFlexTime(fromtime, tilltime))
        violations << u"GZ"_s;
    return violations.join(u", "_s);
}

// ---- lists

void WTWorkmodelsCreate()
{
    // Creates only what is missing, so a second call keeps the loaded lists. They start empty
    // until ReadFromDatabase fills them.
    if (!gWorkmodelweeks)
        gWorkmodelweeks = new TWTWorkmodelweeks;
    if (!gWorkmodeldays)
        gWorkmodeldays = new TWTWorkmodeldays;
}

void WTWorkmodelsFree()
{
    // Week models point into the day models; neither is used after this.
    delete gWorkmodeldays;
    gWorkmodeldays = nullptr;
    delete gWorkmodelweeks;
    gWorkmodelweeks = nullptr;
}

// ---- procedures

int WTIsoWeekNumber(TDateTime itemdate)
{
    // ISO weeks do not follow the calendar year: 1 January 2021 lies in week 53.
    return itemdate.toQDate().weekNumber();
}

// Sunday (1) gives (1 + 5) % 7 + 1 = 7 and Monday (2) gives 1. The result stays within 1 to 7, so
// callers may use it minus one as an array index.
int WTIsoDayOfWeek(TDateTime itemdate)
{
    // DayOfWeek counts from Sunday (1).
    return (DayOfWeek(itemdate) + 5) % 7 + 1;
}

// The date matters only for alternating shifts, where the parity of the ISO week picks the model.
// After a year with 53 weeks the odd model applies twice in a row, in week 53 and in week 1.
TWTWorkmodelweek *GetWorkmodelWeekByShiftmode(int shiftmode, TDateTime itemdate, const QString &workmodelweek_nr,
                                              const QString &evenworkmodelweek_nr,
                                              const QString &oddworkmodelweek_nr)
{
    if (!gWorkmodelweeks)
        return nullptr;
    switch (shiftmode) {
    case wtwmsmStandard:
        return gWorkmodelweeks->FindWorkmodelWeekByNr(workmodelweek_nr);
    case wtwmsmAlternating:
        return gWorkmodelweeks->FindWorkmodelWeekByNr(WTIsoWeekNumber(itemdate) % 2 == 1 ? oddworkmodelweek_nr
                                                                                        : evenworkmodelweek_nr);
    default:
        return nullptr;
    }
}

// An empty key gives an empty text even with `placeholder` set; the placeholder is for a key that
// finds no active week model.
QString GetWorkmodelWeekName(const QString &workmodelweek_nr, bool placeholder)
{
    if (workmodelweek_nr.isEmpty())
        return {};
    TWTWorkmodelweek *w = nullptr;
    if (FindWorkmodelWeek(workmodelweek_nr, w))
        return w->weekmodelname;
    return placeholder ? u"[unbekannt]"_s : QString();
}

// The output is set in either case, to null when nothing is found, so an old pointer of the caller
// does not survive.
bool FindWorkmodelWeek(const QString &workmodelweek_nr, TWTWorkmodelweek *&workmodelweek)
{
    workmodelweek = gWorkmodelweeks ? gWorkmodelweeks->FindWorkmodelWeekByNr(workmodelweek_nr) : nullptr;
    return workmodelweek != nullptr;
}

// Writes one weekday of a week model to the database only. The loaded lists keep the old day until
// they are read again.
bool SetWorkmodelWeekDay(const QString &workmodelweek_nr, const QString &workmodelday_nr, int weekdayindex)
{
    // The index counts from 0 (Monday) to 6 and becomes part of a column name below, so it must be
    // in range before the statement is built.
    if (workmodelweek_nr.isEmpty() || weekdayindex < 0 || weekdayindex > 6)
        return false;
    if (!KLIsGuidKeyText(workmodelweek_nr)) {
        WriteLog(u"SetWorkmodelWeekDay: kein gültiger Schlüssel des Wochenmodells"_s);
        return false;
    }
    // An empty day key is not refused; this fixed key is written in its place.
    const QString day = workmodelday_nr.isEmpty() ? QString::fromLatin1("{11111111-1111-1111-1111-111111111111}")
                                                  : workmodelday_nr;
    if (!KLIsGuidKeyText(day)) {
        WriteLog(u"SetWorkmodelWeekDay: kein gültiger Schlüssel des Tagesmodells"_s);
        return false;
    }
    const QString sql = u"update workmodelweeks set workmodelday%1_nr = ?,LastChange = :utcnow, "
                        u"LastChangeBy_Nr = :kluser_nr   where workmodelweek_nr = ? "_s.arg(weekdayindex + 1);
    // The values fill the question marks in order: first the day key, then the key of the week
    // model.
    return KLDBExecSQLValues(sql, {day, workmodelweek_nr}, true);
}

int CountWorktimetotalsOfWeekModel(const QString &workmodelweek_nr)
{
    // A text that is not a key counts as unused, without asking the database.
    if (!KLIsGuidKeyText(workmodelweek_nr))
        return 0;
    return countValue(u"select count(*) as anzahl from worktimetotals where storniert is null and "
                      u"workmodelweek_nr = :k0 "_s,
                      {workmodelweek_nr});
}

// Counts the totals whose week model uses the day model on at least one weekday. The weekdays are
// joined with "or", so using it on several of them does not multiply a total. The date of the
// total is not compared with the weekday.
int CountWorktimetotalsOfDayModel(const QString &workmodelday_nr)
{
    if (!KLIsGuidKeyText(workmodelday_nr))
        return 0;
    QStringList days;
    QVariantList values;
    for (int n = 1; n <= 7; ++n) {
        // The same key is bound seven times, as k0 to k6, to match the names countValue gives.
        days << u"wmw.workmodelday%1_nr = :k%2"_s.arg(n).arg(n - 1);
        values << workmodelday_nr;
    }
    return countValue(u"select count(*) as anzahl from worktimetotals wtt, workmodelweeks wmw where wtt.storniert "
                      u"is null and wmw.storniert is null  and wtt.workmodelweek_nr = wmw.workmodelweek_nr and ("_s +
                          days.join(u" or "_s) + u')',
                      values);
}

TWTWorkmodelweek *GetEmploymentWorkmodelWeek(const TWTEmployment *employment, TDateTime itemdate)
{
    if (!employment)
        return nullptr;
    return GetWorkmodelWeekByShiftmode(employment->shiftmode, itemdate, employment->workmodelweek_nr,
                                       employment->evenworkmodelweek_nr, employment->oddworkmodelweek_nr);
}

// The date is used twice: to find the employment in force and, for alternating shifts, to choose
// its week model.
TWTWorkmodelweek *GetUserWorkmodelWeek(const QString &user_nr, TDateTime itemdate)
{
    if (!gEmployments)
        return nullptr;
    return GetEmploymentWorkmodelWeek(gEmployments->FindEmploymentByUserNr(user_nr, itemdate), itemdate);
}

TWTWorkmodelday *GetUserWorkmodelDay(const QString &user_nr, TDateTime itemdate)
{
    const TWTWorkmodelweek *w = GetUserWorkmodelWeek(user_nr, itemdate);
    return w ? w->FindDay(itemdate) : nullptr;
}

QString GetUserDaymodelShortcut(const QString &user_nr, TDateTime itemdate)
{
    const TWTWorkmodelday *d = GetUserWorkmodelDay(user_nr, itemdate);
    return d ? d->daymodelshortcut : QString();
}

TWTHoursMode GetUserHoursMode(const QString &user_nr, TDateTime itemdate)
{
    const TWTWorkmodelweek *w = GetUserWorkmodelWeek(user_nr, itemdate);
    // Without a week model the user is treated as one with a month total only.
    return w ? w->hoursmode : wthmMonthTotal;
}

bool UserHasFixedBreaks(const QString &user_nr, TDateTime itemdate)
{
    // Unlike the functions around it, this one accepts an empty user, meaning the signed-in one,
    // and a date of zero, meaning today.
    const QString user = user_nr.isEmpty() ? KLCurrentUserNr() : user_nr;
    const TDateTime date = itemdate == 0 ? Today() : itemdate;
    const TWTWorkmodelweek *w = GetUserWorkmodelWeek(user, date);
    return w && w->breakmode == wtbmFixBreak;
}

// With a month total there are no daily hours to go by, so the fixed-workday marks decide.
// Otherwise having a day model is enough, even one with zero hours.
bool IsUserWorkday(const QString &user_nr, TDateTime itemdate)
{
    const TWTWorkmodelweek *w = GetUserWorkmodelWeek(user_nr, itemdate);
    if (!w)
        return false;
    if (w->hoursmode == wthmMonthTotal)
        return w->IsFixedWorkday(itemdate);
    return w->FindDay(itemdate) != nullptr;
}

bool IsUserFixedDay(const QString &user_nr, TDateTime itemdate)
{
    const TWTWorkmodelweek *w = GetUserWorkmodelWeek(user_nr, itemdate);
    if (!w)
        return false;
    if (w->hoursmode == wthmMonthTotal)
        return w->IsFixedWorkday(itemdate);
    const TWTWorkmodelday *d = w->FindDay(itemdate);
    return d && d->daymode == wtdmFixed;
}

// With a month total each day that is not fixed is flexible, the exact opposite of IsUserFixedDay.
// In the other modes a weekday without a day model is neither.
bool IsUserFlexibleDay(const QString &user_nr, TDateTime itemdate)
{
    const TWTWorkmodelweek *w = GetUserWorkmodelWeek(user_nr, itemdate);
    if (!w)
        return false;
    if (w->hoursmode == wthmMonthTotal)
        return !w->IsFixedWorkday(itemdate);
    const TWTWorkmodelday *d = w->FindDay(itemdate);
    return d && d->daymode == wtdmVariable;
}

// Without a week model the answer is no.
bool UserCanWorkOnHolidays(const QString &user_nr, TDateTime itemdate)
{
    const TWTWorkmodelweek *w = GetUserWorkmodelWeek(user_nr, itemdate);
    return w && w->canworkonholidays;
}

bool UserCanWorkOnVacation(const QString &user_nr, TDateTime itemdate)
{
    const TWTWorkmodelweek *w = GetUserWorkmodelWeek(user_nr, itemdate);
    return w && w->canworkonvacation;
}

} // namespace kl
