/*
 * Computes one employee's day total from stamp pairs, week and day model, absence and holiday, all
 * handed in through the input struct; the code here reads no database. The pairs are cut to
 * minutes, split and summed into work, break and late-charge minutes, then the break rule,
 * short-time work, absence and holiday change the actual and target hours in that order. Overtime
 * and surcharges follow from the result, and the warning flags come last because they test the
 * final values. A date value of 0 means "no time" throughout.
 */
#include "wtdaycalc.h"

#include "dateranges.h"
#include "guidkeys.h"
#include "kl_sysutils.h"
#include "wtabsences.h"
#include "wtbreaktimerules.h"
#include "wtovertimerules.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kl {

namespace {

// Drops seconds by rebuilding the value from its whole day and whole minutes: 08:00:59 becomes
// 08:00:00. The value 0 passes through unchanged and keeps meaning "no time".
TDateTime cutToMinute(TDateTime value)
{
    if (value.days() <= 0)
        return value;
    const qint64 ms = MSecOfDay(value);
    return DateOf(value).days() + double(ms - ms % 60000) / 86400000.0;
}

// Midnight counts as no time of day. CalculateWorktimetotal relies on this: a first come that was
// merely set to the day is not taken for a stamp.
bool hasTimeOfDay(TDateTime value)
{
    return value.days() > 0 && MSecOfDay(value) / 60000 != 0;
}

// Both ends' times of day inside the window; a window that starts after it
// ends wraps over midnight.
bool inWindow(TDateTime from, TDateTime till, TDateTime wfrom, TDateTime wtill)
{
    // Compared in whole minutes with both bounds included. For 22:00 to 06:00, a is 1320 and b is
    // 360, so 23:00 (1380) and 05:00 (300) are inside and 12:00 (720) is not.
    const qint64 a = MSecOfDay(wfrom) / 60000;
    const qint64 b = MSecOfDay(wtill) / 60000;
    auto inside = [&](TDateTime v) {
        const qint64 m = MSecOfDay(v) / 60000;
        return a <= b ? (m >= a && m <= b) : (m >= a || m <= b);
    };
    return inside(from) && inside(till);
}

// factor % of the minutes, to a whole minute with halves to the even minute.
int percentOfMinutes(int factor, int minutes)
{
    // In the default rounding mode 25 % of 10 minutes is 2.5 and gives 2, while 25 % of 30 minutes
    // is 7.5 and gives 8.
    return int(std::nearbyint(double(factor) * double(minutes) / 100.0));
}

// The minutes of a range with both ends; an end before the start counts into
// the next day, and a range that ends its day counts to 24:00.
int rangeMinutes(const TWTTimeRange &r)
{
    // An open range counts nothing here; CalculateWorktimetotal notes it separately in dayOpen.
    if (r.fromtime.days() <= 0 || r.tilltime.days() <= 0)
        return 0;
    return GetDurationMinutes(0, r.fromtime, r.tilltime) + (r.tillendsday ? 1 : 0);
}

// The late extra charge of a worked range: the minutes of the first window
// (50, then 100) that holds both its ends, by that window's factor; none
// when no window holds it.
std::optional<int> lateExtraMinutes(const TWTOvertimeRule &o, const TWTTimeRange &r, int minutes)
{
    // A window that starts at 00:00 is taken as not set. When the first window matches, the second
    // is not looked at, even if the first one's factor is 0; the result is then 0 minutes, which
    // the caller still treats as a hit.
    if (MSecOfDay(o.extracharge50_from) != 0 &&
        inWindow(r.fromtime, r.tilltime, o.extracharge50_from, o.extracharge50_till))
        return percentOfMinutes(o.factor_extracharge50, minutes);
    if (MSecOfDay(o.extracharge100_from) != 0 &&
        inWindow(r.fromtime, r.tilltime, o.extracharge100_from, o.extracharge100_till))
        return percentOfMinutes(o.factor_extracharge100, minutes);
    return std::nullopt;
}

} // namespace

TDateTime WTDayCalcFirstComeDay(const TWTTimeRanges &pairs, TDateTime day)
{
    // The pairs need not be sorted: the earliest start above 0 wins, the same choice
    // CalculateWorktimetotal makes for its first come.
    TDateTime firstcome;
    for (const TWTTimeRange &p : pairs)
        if (p.fromtime.days() > 0 && (firstcome.days() == 0 || p.fromtime.days() < firstcome.days()))
            firstcome = p.fromtime;
    return firstcome.days() == 0 ? DateOf(day) : DateOf(firstcome);
}

// Without a week model, or without a day model in day-total mode, the result is returned as
// constructed. Hours are floats; minutes are summed as integers first, so that no rounding builds
// up over the ranges.
TWTDayCalcResult CalculateWorktimetotal(const TWTDayCalcInput &in)
{
    TWTDayCalcResult out;
    const TWTWorkmodelweek *week = in.week;
    if (!week)
        return out;
    const TDateTime day = DateOf(in.day);
    const TWTWorkmodelday *daymodel = nullptr;
    float target = 0;
    float shortworkofday = 0;
    // In month-total mode daymodel stays null and the target starts at 0. The later tests on
    // daymodel depend on this: they switch off the workday rules that make sense only with hours
    // set for the single day.
    if (week->hoursmode == wthmDayTotal) {
        daymodel = in.daymodel;
        if (!daymodel)
            return out;
        target = float(daymodel->hoursday);
        shortworkofday = float(daymodel->shortworkhours);
    }
    const TWTOvertimeRule *overtimerule = week->overtimerule;
    const TWTBreaktimeRule *breakrule = week->breaktimerule;
    const bool workingDay = !daymodel || daymodel->IsWorkday();
    out.workmodelweek_nr = week->workmodelweek_nr;

    const bool isHoliday = in.hasCalendar && in.holiday.holiday;
    const bool isHalfHoliday = in.hasCalendar && in.holiday.halfday;
    const bool wholeHoliday = isHoliday && !isHalfHoliday;

    // The hours an absence or a half holiday is worth on this day. A day of 8 hours gives 4 on a
    // half holiday, while target keeps the full 8 until the absence or holiday step replaces it.
    float dhours = daymodel ? float(daymodel->hoursday) : float(week->HoursDay());
    if (isHalfHoliday)
        dhours /= 2;

    // The pairs as time ranges cut to the minute; a running pair has no end.
    TDateTime firstcome;
    TWTTimeRanges ranges;
    for (const TWTTimeRange &p : in.pairs) {
        // The first come is taken from the uncut start and so keeps its seconds, unlike the ranges
        // that are summed.
        if (p.fromtime.days() > 0 && (firstcome.days() == 0 || p.fromtime.days() < firstcome.days()))
            firstcome = p.fromtime;
        // A running pair gets the end 0, so it adds no minutes and marks the day as open.
        const TDateTime till = p.iscurrenttimestamp ? TDateTime(0) : cutToMinute(p.tilltime);
        ranges.emplace_back(cutToMinute(p.fromtime), till, p.stampmode, p.isvirtual_from, p.isvirtual_till,
                            p.iscurrenttimestamp, p.tillendsday && !p.iscurrenttimestamp);
    }
    // Counted from the input, because the two calls below may change the number of ranges and the
    // flags ask for stamped pairs.
    const int pairCount = int(in.pairs.size());
    week->CutOutFixedBreaks(ranges);
    week->SplitTimestampsForExtraCharge(ranges);

    const int weekday = WTIsoDayOfWeek(day);
    const bool ruleActive = overtimerule && overtimerule->active;
    TWTWarningTypes flags;
    bool dayOpen = false;
    int workMinutes = 0;
    int breakMinutes = 0;
    int extraMinutes = 0;
    TDateTime lastgo;
    bool breakRuleOffShown = false;
    for (const TWTTimeRange &r : ranges) {
        if (r.fromtime.days() > 0 && r.tilltime.days() == 0)
            dayOpen = true;
        const int minutes = rangeMinutes(r);
        if (r.stampmode == wtsmWorktime || r.stampmode == wtsmDienstgang) {
            // A holiday, Saturday or Sunday with a factor of its own gets no late charge; its
            // factor is applied to the day's overtime further down, so the two charges do not add
            // up. Days 6 and 7 are Saturday and Sunday.
            if (ruleActive && minutes > 0 && !(isHoliday && overtimerule->factor_holiday >= 1) &&
                !(weekday == 6 && overtimerule->factor_saturday >= 1) &&
                !(weekday == 7 && overtimerule->factor_sunday >= 1)) {
                if (const std::optional<int> extra = lateExtraMinutes(*overtimerule, r, minutes)) {
                    extraMinutes += *extra;
                    flags.include(wtwtExtraChargeLate);
                }
            }
            workMinutes += minutes;
        } else if (r.stampmode == wtsmPause) {
            // A pause shorter than the minimum goes where the rule's mode says: with a minimum of
            // 15, a pause of 10 minutes adds 10 to work or 10 to break, and in another mode to
            // neither. The continue also passes over the lastgo step below.
            if (breakrule && breakrule->active && minutes > 0 && breakrule->minimumbreakminutes > 0 &&
                minutes < breakrule->minimumbreakminutes) {
                if (breakrule->minimumbreakshowhint)
                    flags.include(wtwtBreakTimeBelowMinimumUnit);
                if (breakrule->minimumbreakmode == wtmbmWorktime)
                    workMinutes += minutes;
                else if (breakrule->minimumbreakmode == wtmbmBreaktime)
                    breakMinutes += minutes;
                continue;
            }
            breakMinutes += minutes;
            // The message appears once, however many pauses the day has.
            if (breakrule && !breakrule->active && !breakRuleOffShown) {
                breakRuleOffShown = true;
                out.messages.append({QStringLiteral("Die verwendete Pausenregelung wurde deaktiviert."),
                                     QStringLiteral("Ungültige Pausenregelung")});
            }
        }
        // Only a real end counts as the last go; virtual and running ends are left out, and lastgo
        // stays 0 when there is no other.
        if (r.tilltime.days() > 0 && !r.isvirtual_till && !r.iscurrenttimestamp && r.tilltime.days() > lastgo.days())
            lastgo = r.tilltime;
    }

    float actual = float(workMinutes) / 60.0f;
    float breakhours = float(breakMinutes) / 60.0f;
    float extra = float(extraMinutes) / 60.0f;
    const TDateTime today = DateOf(in.today);

    // Catches an open pair on a past day even when another pair of the day has an end; the later
    // test for the same flag needs a day with no real end at all.
    if (dayOpen && day.days() < today.days() && pairCount > 0 && daymodel && daymodel->IsWorkday())
        flags.include(wtwtNotStampedOut);
    if (daymodel && actual == 0 && daymodel->IsWorkday() && firstcome.days() == 0)
        firstcome = day;

    // The required break over the longest span of work.
    if (actual > 0 && workingDay && breakrule) {
        // Warning mode only sets a flag. Automatic mode moves the missing break out of the work
        // and keeps the sum of both: 9.5 hours of work with 0.25 break and 0.75 required become
        // 9.0 and 0.75.
        const double longest = week->GetLongestUninterruptedRange(&ranges, actual);
        const float required = float(week->CalculateBreakHours(actual, breakhours, longest));
        if (breakrule->breakrulemode == wtbrmWarning) {
            if (required > breakhours)
                flags.include(wtwtBreakTimeToLow);
        } else if (breakrule->breakrulemode == wtbrmAuto) {
            actual = breakhours + actual - required;
            breakhours = required;
        }
    }
    // The hours really worked, after the break deduction and before credits. The vacation, holiday
    // and maximum-hours flags test this value, as actual soon holds credited hours too.
    const float worked = actual;

    float shortwork = 0;
    if (daymodel && daymodel->IsWorkday() && week->shortworkactive && shortworkofday > 0) {
        shortwork = shortworkofday;
        actual += shortwork;
    }

    // Absence of the day.
    QString absencetype = in.absence.absencetype_nr;
    // A key that is not set is turned into an empty string, since all later steps ask only
    // isEmpty.
    if (!IsGUIDSet(absencetype))
        absencetype.clear();
    const bool vacationType = !absencetype.isEmpty() && in.absence.category == wtatcVacation;
    const bool sickType = !absencetype.isEmpty() && in.absence.category == wtatcSick;
    float vacation = 0;
    float sick = 0;
    if (!absencetype.isEmpty()) {
        // An absence is measured against dhours, so a half holiday halves the target as well; in
        // month-total mode this gives the day a target for the overtime step.
        target = dhours;
        const bool half = in.absence.halfday;
        if (vacationType && wholeHoliday) {
            // The holiday is free anyway: vacation on it credits nothing and takes nothing.
        } else if (vacationType) {
            // The week's vacation value wins when it is active and above 0, and is the only source
            // without a day model. With 7.5 there and a day of 8 hours, the day is worth 7.5.
            const float value = ((week->vacationvalueactive && week->vacationvalue > 0) || !daymodel)
                                    ? float(week->vacationvalue)
                                    : float(daymodel->hoursday);
            if (half) {
                vacation = value / 2;
                actual += value / 2;
            } else {
                vacation = value;
                // Where work on vacation is allowed, the value comes on top of the hours worked.
                // Otherwise it replaces them: 3 hours worked and a value of 8 give 8, and the flag
                // tells of the work.
                if (week->canworkonvacation) {
                    actual += value;
                } else {
                    if (worked > 0)
                        flags.include(wtwtWorksOnVacation);
                    actual = value;
                }
            }
        } else if (absencetype == kWTAbsencetypeDienstreise || absencetype == kWTAbsencetypeDienstgang ||
                   absencetype == kWTAbsencetypeFortbildung) {
            // These absences are paid as a normal day only when nothing else counts; stamped hours
            // are kept as they are.
            if (dhours > 0 && !(actual > 0))
                actual = dhours;
        } else if (!IsTimeCompensationAbsenceType(absencetype)) {
            if (sickType) {
                if (!wholeHoliday) {
                    // A full sick day replaces the stamped hours, while half a day is added to
                    // them.
                    if (half || isHalfHoliday)
                        actual += dhours / 2;
                    else
                        actual = dhours;
                }
            } else if (IsShortTimeWorkAbsenceType(absencetype) && daymodel && daymodel->IsWorkday()) {
                shortwork = (half && !isHalfHoliday) ? dhours / 2 : dhours;
                actual += shortwork;
            } else if (IsDayAtDisposalAbsenceType(absencetype)) {
                actual += dhours;
            } else if (!wholeHoliday && !IsHolidayAbsenceType(absencetype)) {
                actual += half ? dhours / 2 : dhours;
            }
        }
        if (sickType && !wholeHoliday)
            sick = (half || isHalfHoliday) ? dhours / 2 : dhours;
        if (firstcome.days() == 0)
            firstcome = day;
    }

    // Holidays.
    if (in.hasCalendar && (isHoliday || IsAnyHolidayAbsenceType(absencetype))) {
        if (isHalfHoliday) {
            target = dhours;
        } else {
            // With no target, the hours worked on a whole holiday all become overtime: 5 worked
            // hours give 5.
            target = 0;
            if (!week->canworkonholidays && worked > 0)
                flags.include(wtwtWorksOnHoliday);
        }
        vacation = 0;
        sick = 0;
        if (firstcome.days() == 0)
            firstcome = day;
        // The holiday type stands in for the missing absence. It makes the day worth storing and
        // keeps the not-stamped flags and the time-window checks quiet, so it must be set before
        // them.
        if (absencetype.isEmpty())
            absencetype = isHalfHoliday ? kWTAbsencetypeHolidayHalf.toString() : kWTAbsencetypeHoliday.toString();
    }

    // May be negative; the compensated hours are taken only from a surplus and never push it below
    // 0. With 1.5 compensated, 2 hours leave 0.5 and 1 hour leaves 0.
    float overtime = actual - target;
    if (overtimerule && overtimerule->compensatedhoursday > 0 && overtime > 0) {
        const float before = overtime;
        const float compensated = float(overtimerule->compensatedhoursday);
        overtime = std::max(overtime - compensated, 0.0f);
        out.comment = QStringLiteral("%1 Überstunden am Tag sind laut Überstundenregelung bereits abgegolten. "
                                     "%2h abzüglich maximal %3h, verbleiben %4h.")
                          .arg(FormatFixed(compensated, 2), FormatFixed(before, 2), FormatFixed(compensated, 2),
                               FormatFixed(overtime, 2));
    }

    if (overtimerule && actual > 0) {
        if (overtimerule->active) {
            const TWTOvertimeRule &o = *overtimerule;
            // Only one of the three factors applies, the holiday before the weekday. It is taken
            // from the overtime left after compensation: 50 % of 4 hours adds 2 hours.
            if (in.hasCalendar && week->canworkonholidays && (isHoliday || IsAnyHolidayAbsenceType(absencetype)) &&
                o.factor_holiday > 0) {
                extra += float(o.factor_holiday) / 100.0f * overtime;
                flags.include(wtwtExtraChargeHolidayWeekend);
            } else if (weekday == 6 && o.factor_saturday > 0) {
                extra += float(o.factor_saturday) / 100.0f * overtime;
                flags.include(wtwtExtraChargeHolidayWeekend);
            } else if (weekday == 7 && o.factor_sunday > 0) {
                extra += float(o.factor_sunday) / 100.0f * overtime;
                flags.include(wtwtExtraChargeHolidayWeekend);
            }
        } else {
            out.messages.append({QStringLiteral("Die verwendete Überstundenregelung wurde deaktiviert."),
                                 QStringLiteral("Ungültige Überstundenregelung")});
        }
    }
    // Late and day surcharges both raise the overtime, while actual stays as it is: 1 hour of
    // overtime and 0.5 of surcharge give 1.5.
    overtime += extra;
    if (firstcome.days() == 0)
        firstcome = day;

    // Flags of the first come's day.
    const bool workday = in.firstComeIsWorkday;
    const bool flagHoliday = in.hasCalendar && in.firstComeHoliday.holiday;
    const bool flagHalf = in.hasCalendar && in.firstComeHoliday.halfday;
    if (flagHoliday || IsAnyHolidayAbsenceType(absencetype))
        flags.include(flagHalf ? wtwtHolidayHalfday : wtwtHoliday);
    if (!workday && pairCount > 0)
        flags.include(wtwtNotAWorkDay);
    // The limits and windows below come from the employment's own week model, which may be absent;
    // the hours above were computed with week.
    const TWTWorkmodelweek *own = in.ownweek;
    if (own && own->breaktimerule && worked > own->breaktimerule->maximumworkhoursday)
        flags.include(wtwtMaximumworkHoursExceeded);
    if (workday && absencetype == kWTAbsencetypeSickWithoutDoctor)
        flags.include(wtwtSickWithoutDoctor);
    if (workday && absencetype == kWTAbsencetypeSickDoctorLater)
        flags.include(wtwtSickDoctorLater);
    if (workday && absencetype.isEmpty() && hasTimeOfDay(firstcome) && lastgo.days() == 0)
        flags.include(wtwtNotStampedOut);
    else if (workday && pairCount == 0 && absencetype.isEmpty() && target > 0 && week->hoursmode == wthmDayTotal)
        flags.include(wtwtNotStampedAtAll);

    // Time windows of the employment's own week model.
    if (own && absencetype.isEmpty() && !flags.contains(wtwtNotStampedAtAll) && week->hoursmode == wthmDayTotal) {
        const bool comeTimed = hasTimeOfDay(firstcome);
        const bool goTimed = hasTimeOfDay(lastgo);
        if (comeTimed && own->coretimeactive && !own->CheckCoreTimeFromOk(firstcome))
            flags.include(wtwtCoreTimeStart);
        // A last go dated today is not tested against the core time, as the day can still go on.
        if (lastgo.days() > 0 && DateOf(lastgo).days() < today.days() && own->coretimeactive &&
            !own->CheckCoreTimeTillOk(lastgo))
            flags.include(wtwtCoreTimeEnd);
        if (comeTimed && own->frametimeactive && !own->CheckFrameTimeFromOk(firstcome))
            flags.include(wtwtFrameTimeStart);
        if (goTimed && own->frametimeactive && !own->CheckFrameTimeTillOk(lastgo))
            flags.include(wtwtFrameTimeEnd);
        if (own->breakmode == wtbmFlexiBreak && daymodel && daymodel->flexibreakhours > 0 &&
            breakhours > daymodel->flexibreakhours)
            flags.include(wtwtBreakTimeMaximumDurationExeeded);
        if (goTimed && !own->CheckBreakTimeOk(firstcome, lastgo))
            flags.include(wtwtBreakTimeMaximumDurationExeeded);
        // The two ends are tested in separate calls, with 0 for the other one, so that each gets
        // its own flag.
        if (comeTimed && own->flextimeactive && !own->CheckFlexTimeOK(firstcome, 0))
            flags.include(wtwtFlexTimeStart);
        if (goTimed && own->flextimeactive && !own->CheckFlexTimeOK(0, lastgo))
            flags.include(wtwtFlexTimeEnd);
    }

    // Cleared only now, since overtime needed the target: an absence that credits 8 hours against
    // 8 leaves an overtime of 0, and the day itself then shows no target.
    if (week->hoursmode == wthmMonthTotal)
        target = 0;

    // A day whose model is no workday is not marked for storing, whatever was stamped, while
    // month-total mode marks each day. Otherwise a target, actual hours or an absence is needed.
    out.store = (!daymodel || daymodel->IsWorkday()) &&
                (target > 0 || actual > 0 || !absencetype.isEmpty() || week->hoursmode == wthmMonthTotal);
    out.flags = flags;
    out.firstcome = firstcome;
    out.lastgo = lastgo;
    out.actualhours = actual;
    out.targethours = target;
    out.overtimehours = overtime;
    out.breakhours = breakhours;
    out.shortworkhours = shortwork;
    out.vacationhours = vacation;
    out.sickhours = sick;
    out.surchargehours = extra;
    out.absencetype_nr = absencetype;
    out.pairs = pairCount;
    out.hasmanualentries = in.hasmanualentries;
    return out;
}

} // namespace kl
