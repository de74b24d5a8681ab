// The period of the date-range edit and the presets of the date-filter combo.
#include "kl_daterange.h"

#include "datefunc.h"
#include "kl_clock.h"
#include "kl_sysutils.h"
#include "kluserparams.h"
#include "timetexts.h"

#include <array>

namespace kl {

namespace {

// The year a date's ISO week belongs to: the year of that week's Thursday.
int isoWeekYear(TDateTime date)
{
    // Monday plus three days is Thursday. For Monday, 30 December 2024 that is 2 January 2025, so
    // the week belongs to 2025 although the day does not.
    return YearOfDate(MondayOfWeek(date) + 3.0);
}

// Week and year belong together: near the turn of the year the week's year can differ from the
// calendar year of the date.
struct TWeek {
    int week;
    int year;
};

// The week a date lies in as the user's weeks begin: its ISO week with that
// week's year; when weeks begin on Sunday, a Sunday already opens the next
// ISO week.
TWeek weekOf(TDateTime date)
{
    // The time of day is dropped so that the comparison with the start of the week is between
    // whole days.
    const TDateTime day = DateOf(date);
    // Tries the week of the next day first. Sunday, 5 January 2025 is followed by a Monday in week
    // 2; if the user's week 2 starts on that Sunday, the result is 2/2025. If it starts on Monday,
    // its start lies after the day and the last line gives 1/2025. In midweek both days share a
    // week and the first answer holds.
    const TWeek following{IsoWeekOfDate(day + 1.0), isoWeekYear(day + 1.0)};
    if (KLWeekStartDate(following.year, following.week) <= day)
        return following;
    return {IsoWeekOfDate(day), isoWeekYear(day)};
}

TDateTime firstOfMonth(int year, int month)
{
    return EncodeDate(year, month, 1);
}

TDateTime lastOfMonth(int year, int month)
{
    return EncodeDate(year, month, MonthDayCount(year, month));
}

bool isQuarter(TqvKLDateRange range)
{
    // Relies on the four quarters standing next to each other in the enumeration, as do the
    // subtractions of kldrQuartal1 further down.
    return range >= kldrQuartal1 && range <= kldrQuartal4;
}

const QStringList &quarterCaptions()
{
    static const QStringList captions{QStringLiteral("Quartal I"), QStringLiteral("Quartal II"),
                                      QStringLiteral("Quartal III"), QStringLiteral("Quartal IV")};
    return captions;
}

} // namespace

// Gives nine captions, or ten with showAll. "Alles" comes last, so leaving it out does not shift
// the index of the others.
QStringList KLDateRangeCaptions(bool showAll)
{
    // One resource text, split at its line breaks.
    QStringList captions = QStringLiteral("Frei\nTag\nWoche\nMonat\nJahr").split(u'\n') + quarterCaptions();
    if (showAll)
        captions.append(QStringLiteral("Alles"));
    return captions;
}

void KLDateRangeFieldsToday(TKLDateRangeState &state)
{
    // The clock is read once, so year, month and week come from the same day even around midnight.
    // The range and its two dates are left alone.
    const TDateTime today = Today();
    state.year = YearOfDate(today);
    state.month = MonthOfDate(today);
    state.week = WeekNumberOfDate(today);
}

// Works out from and till from the chosen range and the year, month and week fields. A free period
// keeps both dates as they are. KLDateRangeFromChanged goes the other way first and then ends
// here.
void KLApplyDateRange(TKLDateRangeState &state)
{
    switch (state.range) {
    case kldrFree:
        break;
    case kldrDay:
        // A date of 0 stands for an empty one, so a day range without a date starts on today.
        if (state.from.days() == 0.0)
            state.from = Today();
        state.till = state.from;
        break;
    case kldrWeek:
        state.from = KLWeekStartDate(state.year, state.week);
        state.till = KLWeekEndDate(state.year, state.week);
        break;
    case kldrMonth: {
        // Months count from 1 here; a number outside 1 to 12 is taken as January.
        const int month = state.month >= 1 && state.month <= 12 ? state.month : 1;
        state.from = firstOfMonth(state.year, month);
        state.till = lastOfMonth(state.year, month);
        break;
    }
    case kldrYear:
        state.from = EncodeDate(state.year, 1, 1);
        state.till = EncodeDate(state.year, 12, 31);
        break;
    case kldrQuartal1:
    case kldrQuartal2:
    case kldrQuartal3:
    case kldrQuartal4: {
        // n runs from 1 to 4. For the third quarter, 3 * 3 - 2 = 7 and 3 * 3 = 9, so the period is
        // the first of July to the last of September.
        const int n = int(state.range) - int(kldrQuartal1) + 1;
        state.from = firstOfMonth(state.year, 3 * n - 2);
        state.till = lastOfMonth(state.year, 3 * n);
        break;
    }
    case kldrAll:
        state.from = 0;
        state.till = 0;
        break;
    }
}

// Takes over a start date the user entered: the fields that matter for the range are derived from
// it, then the period is snapped to full bounds. With a month range, 17 May gives month 5 and the
// period 1 to 31 May.
void KLDateRangeFromChanged(TKLDateRangeState &state)
{
    if (state.range == kldrDay)
        state.till = state.from;
    // An empty start leaves the fields as they were, so week, month and year ranges get their
    // former period back from KLApplyDateRange.
    if (state.from.days() > 0.0) {
        switch (state.range) {
        case kldrWeek: {
            const TWeek w = weekOf(state.from);
            state.week = w.week;
            state.year = w.year;
            break;
        }
        case kldrMonth:
            state.month = MonthOfDate(state.from);
            state.year = YearOfDate(state.from);
            break;
        case kldrYear:
            state.year = YearOfDate(state.from);
            break;
        default:
            break;
        }
    }
    KLApplyDateRange(state);
}

// Builds the text from the dates rather than from the year, month and week fields, so it fits the
// period even if those fields differ. Only a free period can be described without a start.
QString KLDateRangeText(const TKLDateRangeState &state)
{
    const bool hasFrom = state.from.days() != 0.0;
    const bool hasTill = state.till.days() != 0.0;
    if (!hasFrom && state.range != kldrFree)
        return QString();
    switch (state.range) {
    case kldrFree:
        if (hasFrom && hasTill)
            return DateToStr(state.from) + QStringLiteral(" - ") + DateToStr(state.till);
        if (hasFrom)
            return QStringLiteral("ab ") + DateToStr(state.from);
        if (hasTill)
            return QStringLiteral("bis ") + DateToStr(state.till);
        return QStringLiteral("Alles");
    case kldrDay:
        return FormatDateTime(QStringLiteral("ddd"), state.from) + QStringLiteral(". ") + DateToStr(state.from);
    case kldrWeek: {
        // The week's own year is shown: 30 December 2024 reads "KW 1/2025".
        const TWeek w = weekOf(state.from);
        return QStringLiteral("KW %1/%2").arg(w.week).arg(w.year);
    }
    case kldrMonth:
        return FormatDateTime(QStringLiteral("mmmm yyyy"), state.from);
    case kldrYear:
        return QString::number(YearOfDate(state.from));
    case kldrAll:
        return QStringLiteral("Alles");
    default:
        break;
    }
    if (isQuarter(state.range))
        return quarterCaptions().at(int(state.range) - int(kldrQuartal1)) + QStringLiteral(": ") +
               DateToStr(state.from) + QStringLiteral(" - ") + DateToStr(state.till);
    return QString();
}

// ---- record visibility

TKLVisibilityRights KLDateRangeDefaultRights()
{
    return KLVisibilityRightsOf(klotTimes);
}

// Lists the widest view first and the user's own records last. The entries between need both the
// right and the matching role or mode, so a right without, say, a led project adds nothing. The
// last entry has no condition, so the list is never empty.
QList<TKLDateRangeVisibilityEntry> KLDateRangeVisibilityEntries(const TKLVisibilityRights &rights,
                                                                const TKLVisibilityEnv &env)
{
    QList<TKLDateRangeVisibilityEntry> entries;
    if (env.holds(rights.all))
        entries.append({QStringLiteral("Alle anzeigen"), klvmAll});
    if (env.holdsAny({&rights.inChargeOfWorkgroupUsers, &rights.inChargeOfWorkgroupProjects}) &&
        env.leadsWorkgroup())
        entries.append({QStringLiteral("Arbeitsgruppenleiter"), klvmInChargeOfWorkgroup});
    if (env.holds(rights.workgroup) && env.workgroupModeActive())
        entries.append({QStringLiteral("Arbeitsgruppen"), klvmWorkgroup});
    if (env.holds(rights.inChargeOfProject) && env.leadsProject())
        entries.append({QStringLiteral("Projektleiter"), klvmInChargeOfProject});
    if (env.holds(rights.inChargeOfEmployee) && env.supervises())
        entries.append({QStringLiteral("Vorgesetzter"), klvmInChargeOfEmployee});
    entries.append({QStringLiteral("Nur Eigene"), klvmOwn});
    return entries;
}

// ---- the state kept per user

namespace {

// The names under which the settings are stored; renaming one would leave the values users have
// already saved unread.
const QString kVisibility = QStringLiteral("Visibilitymode");
const QString kRange = QStringLiteral("Range");
const QString kMonth = QStringLiteral("Month");
const QString kYear = QStringLiteral("Year");
const QString kWeek = QStringLiteral("Week");
const QString kDateFrom = QStringLiteral("DateFrom");
const QString kDateTill = QStringLiteral("DateTill");

// The stored number when it lies in min..max, else the default.
int readIndex(const QString &section, const QString &key, int defaultValue, int min, int max)
{
    const int value = KLReadUserParam(section, key, TVariant(defaultValue)).toInt();
    return value >= min && value <= max ? value : defaultValue;
}

} // namespace

// The caller passes stored filled with defaults. A number outside its limits leaves the default in
// place, and an empty section leaves everything untouched.
void KLReadDateRangeSettings(const QString &section, TKLDateRangeStored &stored, int visibilityCount,
                             int rangeCount)
{
    if (section.isEmpty())
        return;
    stored.visibilityIndex = readIndex(section, kVisibility, stored.visibilityIndex, 0, visibilityCount - 1);
    stored.rangeIndex = readIndex(section, kRange, stored.rangeIndex, 0, rangeCount - 1);
    // The range has to be read before this point because it decides which group of values follows:
    // month, year and week, or the two dates of a free period.
    if (stored.rangeIndex != kldrFree) {
        // The stored month counts from 0, while KLApplyDateRange expects 1 to 12.
        stored.monthIndex = readIndex(section, kMonth, stored.monthIndex, 0, 11);
        stored.year = readIndex(section, kYear, stored.year, 2000, 2999);
        stored.week = readIndex(section, kWeek, stored.week, 1, 53);
    } else {
        stored.from = DateOf(KLReadUserParam(section, kDateFrom, TVariant(stored.from)).toDateTime());
        stored.till = DateOf(KLReadUserParam(section, kDateTill, TVariant(stored.till)).toDateTime());
    }
}

// Mirrors the reading and must branch in the same way. Only the group that belongs to the range is
// written, so the values of the other group stay as last stored.
void KLWriteDateRangeSettings(const QString &section, const TKLDateRangeStored &stored)
{
    if (section.isEmpty())
        return;
    KLWriteUserParam(section, kVisibility, TVariant(stored.visibilityIndex));
    KLWriteUserParam(section, kRange, TVariant(stored.rangeIndex));
    if (stored.rangeIndex != kldrFree) {
        KLWriteUserParam(section, kMonth, TVariant(stored.monthIndex));
        KLWriteUserParam(section, kYear, TVariant(stored.year));
        KLWriteUserParam(section, kWeek, TVariant(stored.week));
    } else {
        KLWriteUserParam(section, kDateFrom, TVariant(stored.from));
        KLWriteUserParam(section, kDateTill, TVariant(stored.till));
    }
}

// ---- the date-filter combo

TqvKLDateRangeComboDropdownItems KLDefaultDateRangeComboItems()
{
    // The order written here does not matter for display, as KLDateRangeComboPresets sorts by the
    // enumeration.
    return {klfdDateAll,      klfdDateToday,     klfdDateYesterday, klfdDateThisWeek, klfdDateLastWeek,
            klfdDateThisMonth, klfdDateLastMonth, klfdDateThisYear,  klfdDateLastYear, klfdDateUserdefined};
}

TqvKLDateRangeComboDropdownItems KLImportDateRangeComboItems()
{
    return {klfdDateAll,        klfdDateToday,      klfdDateYesterday,  klfdDateThisWeek,   klfdDateLastWeek,
            klfdDateThisMonth,  klfdDateLastMonth,  klfdDateLast3Days,  klfdDateLast7Days,  klfdDateLast14Days,
            klfdDateLast21Days, klfdDateLast30Days, klfdDateThisYear,   klfdDateLastYear,   klfdDateUserdefined};
}

QString KLDateRangeComboCaption(TqvKLTreeFilterDate filter)
{
    // The position is the enumeration value, so a new filter needs its caption at the same place.
    static const std::array<const char16_t *, EnumCount<TqvKLTreeFilterDate>> captions{
        u"Alles",         u"Heute",          u"Gestern",        u"Diese Woche",     u"Letzte Woche",
        u"Dieser Monat",  u"Letzter Monat",  u"Dieses Quartal", u"Letztes Quartal", u"Letzte 3 Tage",
        u"Letzte 7 Tage", u"Letzte 14 Tage", u"Letzte 21 Tage", u"Letzte 30 Tage",  u"Dieses Jahr",
        u"Letztes Jahr",  u"Freie Eingabe"};
    // Catches numbers cast to the type from outside; at() would throw for them.
    if (!EnumInRange<TqvKLTreeFilterDate>(int(filter)))
        return QString();
    const QString caption = QString::fromUtf16(captions.at(filter));
    return filter == klfdDateAll ? QStringLiteral("< ") + caption + QStringLiteral(" >") : caption;
}

// Walks the enumeration instead of the set, which gives a fixed order and each filter at most
// once.
QList<TqvKLTreeFilterDate> KLDateRangeComboPresets(const TqvKLDateRangeComboDropdownItems &items)
{
    QList<TqvKLTreeFilterDate> presets;
    for (int i = 0; i < EnumCount<TqvKLTreeFilterDate>; ++i)
        if (items.contains(TqvKLTreeFilterDate(i)))
            presets.append(TqvKLTreeFilterDate(i));
    return presets;
}

} // namespace kl
