/*
 * Turns one day-totals record into everything the list shows for it: cell text, the grey suffix,
 * hint, background tints, font, icon and sort position, and it builds the rows for printing. Most
 * functions first split by node type, since days, groups and the footer follow different rules,
 * and then by column number. Nothing is kept between calls; the record and the display context
 * carry all input, such as the current time, the decimal switch and the first visible column. The
 * hint does not read stamps itself: the caller fetches them with WTTotalsDayStampsText and passes
 * the text in.
 */
#include "wttotalsdisplay.h"

#include "wttotalslistshared.h"
#include "kl_exportdataset.h"

#include "wtabsences.h"
#include "wtdaytotals.h"
#include "wtstampbooking.h"
#include "wtstamplist.h"

#include "guidkeys.h"
#include "kl_sysutils.h"
#include "textformat.h"
#include "usernames.h"


#include <algorithm>
#include <cmath>

namespace kl {

namespace {

const QColor kLightRed(255, 68, 68);
const QColor kOrange(255, 187, 51);
const QColor kGreen(153, 204, 0);
const QColor kLightBlue(51, 181, 229);
const QColor kPurple(170, 102, 204);
const QColor kSilver(192, 192, 192);
const QColor kGrey(128, 128, 128);
const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);
const QColor kDarkGreen(0, 128, 0);

// Employee and month-request groups count as groups too, not only master groups. Days and the
// footer stay outside because each has its own branch in the text and font functions.
bool isGroup(const TWorktimetotalRec &rec)
{
    return rec.Nodetype == ntwttMasterGroup || rec.Nodetype == ntwttUser || rec.Nodetype == ntwttMonthtotalRequest;
}
bool isFooter(const TWorktimetotalRec &rec) { return rec.Nodetype == ntwttFooter; }
bool has(const TWorktimetotalRec &rec, TWTWarningType flag) { return rec.warnings.contains(flag); }
// A range test on the enum values, so it depends on the hour columns being numbered without a gap.
// A new column placed between these two is formatted as an hour column in groups and the footer.
bool isHourColumn(int column) { return column >= wtwttBreakhours && column <= wtwttShortworkHours; }
bool isToday(const TWorktimetotalRec &rec, const TWTTotalsDisplayContext &ctx)
{
    return DateOf(rec.itemdate) == DateOf(ctx.now);
}
bool hasErrors(const TWorktimetotalRec &rec) { return HasWorktimetotalErrors(rec.warnings); }
// Needs the date and a present error. A day with an ignore date but no errors left is neither
// struck through nor mentioned in the hint.
bool errorsIgnored(const TWorktimetotalRec &rec) { return rec.date_ignore_errors != 0 && hasErrors(rec); }

// Zero and negative values get no sign from here.
QString plusSign(double value) { return value > 0 ? QStringLiteral("+") : QString(); }

// "<date>: <name>" of a month-request step; empty without a key.
QString doneByText(TDateTime date, const QString &user_nr, const TWTTotalsDisplayContext &ctx)
{
    if (!IsGUIDSet(user_nr))
        return QString();
    return DateToStr(date) + QStringLiteral(": ") + WTTotalsUsername(ctx, user_nr);
}

// "<date> von <name>." of the hint.
QString doneByHint(const QString &label, TDateTime date, const QString &user_nr, const TWTTotalsDisplayContext &ctx)
{
    // The date is not tested here; each call in WTTotalsHint checks it for non-zero first.
    return label + QStringLiteral(": ") + DateToStr(date) + QStringLiteral(" von ") + WTTotalsUsername(ctx, user_nr) +
           u'.';
}

// The columns 17 to 20, alike on days and request groups.
QString requestText(const TWorktimetotalRec &rec, int column, const TWTTotalsDisplayContext &ctx)
{
    switch (column) {
    case wtwttApprovalstate: return GetApprovalstateText(int(rec.mtr_approvalstate));
    case wtwttConfirmedBy: return doneByText(rec.mtr_date_confirmedbyuser, rec.mtr_confirmedbyuser_nr, ctx);
    case wtwttApprovedBy: return doneByText(rec.mtr_date_approvedbysupervisor, rec.mtr_approvedbysupervisor_nr, ctx);
    case wtwttAccountedBy: return doneByText(rec.mtr_date_accounted, rec.mtr_accountedby_nr, ctx);
    // Empty for any other column, which lets dayText hand over every column it does not handle
    // itself.
    default: return QString();
    }
}

} // namespace

bool WTTotalsShowsFromTime(const TWorktimetotalRec &rec)
{
    // Midnight as start is ambiguous, so the end time and the absence decide. A day from 00:00 to
    // 06:00 shows its start without an absence but hides it with one, and 00:00 to 00:00 is hidden
    // in both cases. WTTotalsPrintRows uses the same test to leave the field null.
    return !((TimeOf(rec.fromtime) == 0 && IsGUIDSet(rec.absencetype_nr)) || has(rec, wtwtNotStampedAtAll) ||
             (TimeOf(rec.fromtime) == 0 && TimeOf(rec.tilltime) == 0));
}

bool WTTotalsShowsTillTime(const TWorktimetotalRec &rec)
{
    // An end at midnight is hidden whatever the start is, unlike the start time above: 18:00 to
    // 00:00 shows only 18:00.
    return !(TimeOf(rec.tilltime) == 0 || has(rec, wtwtNotStampedAtAll));
}

namespace {

// Weekday and date are read from fromtime, while isToday and the font rules read itemdate. Code
// that fills a record has to keep both on the same day.
QString dayText(const TWorktimetotalRec &rec, int column, const TWTTotalsDisplayContext &ctx)
{
    const bool decimal = ctx.decimal;
    switch (column) {
    case wtwttWeekday: return FormatDateTime(QStringLiteral("ddd."), rec.fromtime);
    case wtwttDate: return DateToStr(rec.fromtime);
    case wtwttFromTime:
        return WTTotalsShowsFromTime(rec) ? FormatDateTime(QStringLiteral("hh:nn"), rec.fromtime) : QString();
    case wtwttTillTime:
        return WTTotalsShowsTillTime(rec) ? FormatDateTime(QStringLiteral("hh:nn"), rec.tilltime) : QString();
    case wtwttBreakhours:
        // Without a break the cell shows the absence in square brackets instead, provided it is at
        // least 0.01 hours after rounding. For example 0.004 rounds to 0 and leaves the plain
        // break value, while 0.006 rounds to 0.01 and gets the brackets.
        if (rec.breakhours == 0 && std::round(rec.absencehours * 100) / 100 > 0)
            return u'[' + WTTotalsFormatHours(4, rec.absencehours, decimal) + u']';
        return WTTotalsFormatHours(4, rec.breakhours, decimal);
    case wtwttTotalHours: return WTTotalsFormatHours(4, rec.actualhours, decimal);
    case wtwttTargetHours: return WTTotalsFormatHours(4, rec.targethours, decimal);
    case wtwttOvertimeHours:
        // Only the text is held back for the current day; sorting and the print rows still use the
        // stored overtime.
        if (isToday(rec, ctx))
            return QString();
        return plusSign(rec.overtimehours) + WTTotalsFormatHours(4, rec.overtimehours, decimal);
    case wtwttSurchargeHours:
        return rec.surchargehours > 0 ? WTTotalsFormatHours(2, rec.surchargehours, decimal) : QString();
    case wtwttVacationHours:
        return rec.vacationhours > 0 ? WTTotalsFormatHours(4, rec.vacationhours, decimal) : QString();
    case wtwttSickHours: return rec.sickhours > 0 ? WTTotalsFormatHours(4, rec.sickhours, decimal) : QString();
    case wtwttShortworkHours:
        return rec.shortworkhours > 0 ? WTTotalsFormatHours(4, rec.shortworkhours, decimal) : QString();
    case wtwttAbsenceType: return rec.absencetypename;
    case wtwttWarningTags: return rec.warningstext;
    case wtwttComment: return rec.comment;
    case wtwttUsername: return rec.username;
    case wtwttWorkmodel: return rec.workmodelname;
    default: return requestText(rec, column, ctx);
    }
}

// Groups and the footer: sums in the hour columns, the caption in the first
// visible column.
QString sumText(const TWorktimetotalRec &rec, int column, const TWTTotalsDisplayContext &ctx)
{
    // This test comes before the switch, so when an hour column is the first visible one, the
    // caption takes the place of its sum.
    if (column == ctx.firstvisiblecolumn)
        return isFooter(rec) ? rec.nodetext : rec.groupbytext;
    const bool decimal = ctx.decimal;
    auto above0 = [decimal](double v) { return v > 0 ? WTTotalsFormatHours(2, v, decimal) : QString(); };
    switch (column) {
    case wtwttBreakhours: return WTTotalsFormatHours(2, rec.breakhours, decimal);
    case wtwttTotalHours: return WTTotalsFormatHours(2, rec.actualhours, decimal);
    case wtwttTargetHours: return WTTotalsFormatHours(2, rec.targethours, decimal);
    case wtwttOvertimeHours: return plusSign(rec.overtimehours) + WTTotalsFormatHours(2, rec.overtimehours, decimal);
    case wtwttSurchargeHours: return above0(rec.surchargehours);
    case wtwttVacationHours: return above0(rec.vacationhours);
    case wtwttSickHours: return above0(rec.sickhours);
    case wtwttShortworkHours:
        // The footer prints a short-time sum of zero, whereas groups leave the cell blank.
        return isFooter(rec) ? WTTotalsFormatHours(2, rec.shortworkhours, decimal) : above0(rec.shortworkhours);
    case wtwttApprovalstate:
    case wtwttConfirmedBy:
    case wtwttApprovedBy:
    case wtwttAccountedBy:
        // filled on request groups only
        return rec.Nodetype == ntwttMonthtotalRequest ? requestText(rec, column, ctx) : QString();
    default: return QString();
    }
}

// Three-way comparison giving -1, 0 or 1. It avoids subtracting, which would cut differences below
// one hour to 0 when turned into an int.
template <typename T> int compareValues(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

} // namespace

QString WTTotalsUsername(const TWTTotalsDisplayContext &ctx, const QString &user_nr)
{
    if (!IsGUIDSet(user_nr))
        return QString();
    // A lookup supplied in the context takes precedence; the cached lookup by key is used only
    // when none is set.
    return ctx.username ? ctx.username(user_nr) : KLGetUsernameCached(user_nr);
}

QString WTTotalsFormatHours(int digits, double value, bool decimal)
{
    // Hour texts for cells and hints all pass through here, so they share the same two fixed flags
    // and differ only in digits and in decimal or time notation.
    return FormatDurationHours(decimal, true, true, digits, value);
}

QString WTTotalsCellText(const TWorktimetotalRec &rec, int column, const TWTTotalsDisplayContext &ctx)
{
    QString text;
    if (WTTotalsIsDay(rec))
        text = dayText(rec, column, ctx);
    else if (isGroup(rec) || isFooter(rec))
        text = sumText(rec, column, ctx);
    // A blank cell is returned as one space, never as an empty string, so callers cannot use
    // isEmpty() to detect it. Node types other than day, group and footer end up here as well.
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

QStringList WTTotalsCellTexts(const TWorktimetotalRec &rec, const TWTTotalsDisplayContext &ctx)
{
    QStringList texts;
    texts.reserve(int(wtwttAccountedBy) + 1);
    // The position in the list equals the column number. A column numbered after wtwttAccountedBy
    // would be left out until this bound and the reserve above are changed.
    for (int c = 0; c <= int(wtwttAccountedBy); ++c)
        texts.append(WTTotalsCellText(rec, c, ctx));
    return texts;
}

QString WTTotalsStaticText(const TWorktimetotalRec &rec, int column, int firstvisiblecolumn)
{
    // Narrower than isHourColumn: columns numbered between surcharge and short-time work never get
    // the unit.
    const bool hcolumn = (column >= wtwttBreakhours && column <= wtwttSurchargeHours) || column == wtwttShortworkHours;
    if (WTTotalsIsDay(rec))
        return column == wtwttWeekday && rec.hasmanualentries ? QStringLiteral("(N)") : QString();
    // the unit shows only while nothing has been worked
    if (hcolumn && rec.actualhours != 0)
        return QString();
    if (isFooter(rec))
        return hcolumn ? QStringLiteral("h") : QString();
    // With a totalcount of 12 the suffix is "/ 12". If the first visible column is one of the
    // hcolumn columns and the group has worked hours, the return above has already left the suffix
    // out.
    if (isGroup(rec) && column == firstvisiblecolumn)
        return QStringLiteral("/ %1").arg(rec.totalcount);
    return QString();
}

bool WTTotalsHintWantsStamps(const TWorktimetotalRec &rec, int column)
{
    // Columns from target hours to vacation hours, both included, do without the stamps. Callers
    // can ask this before WTTotalsDayStampsText and so spare a database read; WTTotalsHint applies
    // the same test again.
    return rec.timestampcount > 0 && (column < wtwttTargetHours || column > wtwttVacationHours);
}

QString WTTotalsDayStampsText(const TWorktimetotalRec &rec)
{
    if (!IsGUIDSet(rec.user_nr))
        return QString();
    // The hint is optional information, so a failed read or an exception derived from
    // std::exception gives an empty text and the hint appears without stamps. The same day is
    // passed as start and end, which limits the read to one day, and the pairs are generated
    // before their text is asked for.
    try {
        TWTWorktimestamps stamps(rec.user_nr);
        const TDateTime day = DateOf(rec.itemdate);
        if (!stamps.ReadFromDatabase(rec.user_nr, day, day, false, false))
            return QString();
        stamps.GeneratePairsFromTimestamps(false);
        return stamps.GeneratePairsText(true);
    } catch (const std::exception &) {
        return QString();
    }
}

QString WTTotalsHint(const TWorktimetotalRec &rec, int column, const TWTTotalsDisplayContext &ctx,
                     const QString &stampstext)
{
    // Each part becomes a paragraph, and the order here is the order in the hint. Some parts
    // belong to one column, while the comment, workflow, absence and holiday parts appear
    // whichever column the mouse is over.
    QStringList parts;
    if (column == wtwttBreakhours && rec.absencehours > 0)
        parts << QStringLiteral("Der Mitarbeiter hat keine Pause gemacht, war aber %1 Stunden abwesend.")
                     .arg(WTTotalsFormatHours(4, rec.absencehours, ctx.decimal));
    if (column == wtwttWarningTags && !rec.warningstext.isEmpty())
        parts << QStringLiteral("Hinweise: ") + rec.warningstext;
    if (!rec.nodecomment.trimmed().isEmpty())
        parts << QStringLiteral("Kommentar: ") + rec.nodecomment;
    if (rec.mtr_date_confirmedbyuser != 0)
        parts << doneByHint(QStringLiteral("Bestätigt"), rec.mtr_date_confirmedbyuser, rec.mtr_confirmedbyuser_nr, ctx);
    if (rec.mtr_date_approvedbysupervisor != 0)
        parts << doneByHint(QStringLiteral("Genehmigt"), rec.mtr_date_approvedbysupervisor,
                            rec.mtr_approvedbysupervisor_nr, ctx);
    if (rec.mtr_date_rejected != 0) {
        QString part = doneByHint(QStringLiteral("Abgelehnt"), rec.mtr_date_rejected, rec.mtr_rejectedby_nr, ctx);
        // Appended to the rejection itself with a single line break, so that the reason stays in
        // the same paragraph.
        if (!rec.mtr_rejectioncomment.isEmpty())
            part += QStringLiteral("\r\nAblehnungsgrund: ") + rec.mtr_rejectioncomment;
        parts << part;
    }
    if (rec.mtr_date_accounted != 0)
        parts << doneByHint(QStringLiteral("Abgeschlossen"), rec.mtr_date_accounted, rec.mtr_accountedby_nr, ctx);
    if (column == wtwttOvertimeHours || column == wtwttSurchargeHours) {
        for (TWTWarningType flag : {wtwtExtraChargeLate, wtwtExtraChargeHolidayWeekend})
            if (has(rec, flag))
                parts << GetWarningTypeText(int(flag));
    }
    if (column == wtwttOvertimeHours && rec.surchargehours > 0)
        parts << QStringLiteral("Zuschläge: +") + WTTotalsFormatHours(2, rec.surchargehours, false);
    if (!rec.ignoredby_nr.isEmpty() && errorsIgnored(rec))
        parts << doneByHint(QStringLiteral("Fehler ignoriert"), rec.date_ignore_errors, rec.ignoredby_nr, ctx);
    if (!rec.absencetypename.isEmpty())
        parts << rec.absencetypename;
    // A half holiday reads "Feiertag½: " followed by its name, a whole one "Feiertag: ".
    if (rec.isholiday && !rec.holidayname.isEmpty())
        parts << QStringLiteral("Feiertag") + (rec.isholidayhalfday ? QStringLiteral("½") : QString()) +
                     QStringLiteral(": ") + rec.holidayname;
    if (WTTotalsHintWantsStamps(rec, column) && !stampstext.isEmpty())
        parts << stampstext;
    return ShortenText(parts.join(QStringLiteral("\r\n\r\n")), 1000);
}

std::vector<TWTPairTint> WTTotalsCellTints(const TWorktimetotalRec &rec, int column, const TWTTotalsDisplayContext &ctx)
{
    // The rules below are independent and add up: at most one tint each for warnings, overtime,
    // workflow and missing employment, so a cell can hold four. Only the overtime tint depends on
    // the column; the others apply to the whole row.
    std::vector<TWTPairTint> tints;
    if (!WTTotalsIsDay(rec))
        return tints;
    if (!rec.warningtags.isEmpty()) {
        // A holiday wins over errors and warnings, unless the employee worked on it or the day is
        // flagged as no workday; then the error and warning colours get their turn. Days without
        // warning tags skip this block, holidays included.
        if (rec.isholiday && !has(rec, wtwtWorksOnHoliday) && !has(rec, wtwtNotAWorkDay))
            tints.push_back({kGreen, 45});
        else if (hasErrors(rec) && ctx.colorizeerrors)
            tints.push_back({kLightRed, 45});
        else if (HasWorktimetotalWarnings(rec.warnings) && ctx.colorizewarnings)
            tints.push_back({kOrange, 45});
    }
    if (column == wtwttOvertimeHours && (has(rec, wtwtExtraChargeLate) || has(rec, wtwtExtraChargeHolidayWeekend)))
        tints.push_back({kLightBlue, 45});
    // The first date found decides, from the closing down to the confirmation. A month that was
    // confirmed and then rejected has both dates and is shown in orange, not light blue.
    if (rec.mtr_date_accounted != 0)
        tints.push_back({kGreen, 45});
    else if (rec.mtr_date_approvedbysupervisor != 0)
        tints.push_back({kPurple, 45});
    else if (rec.mtr_date_rejected != 0)
        tints.push_back({kOrange, 45});
    else if (rec.mtr_date_confirmedbyuser != 0)
        tints.push_back({kLightBlue, 45});
    if (rec.hasnoemployment)
        tints.push_back({kSilver, 20});
    return tints;
}

bool WTTotalsHasCornerMark(const TWorktimetotalRec &rec, int column)
{
    // The mark tests nodecomment, which the hint prints, and not comment, which is the text of the
    // cell.
    return (column == wtwttComment && !rec.nodecomment.isEmpty()) ||
           (column == wtwttBreakhours && rec.absencehours > 0);
}

bool WTTotalsHasAbsenceArrow(const TWorktimetotalRec &rec, int column, bool focused, bool readonly,
                             bool mayedittotals, bool mayeditabsences)
{
    // Both rights are needed, and a day holding a holiday type gets no arrow, in line with
    // WTTotalsSetAbsence, which leaves holiday rows unchanged.
    return column == wtwttAbsenceType && focused && WTTotalsIsDay(rec) && !readonly && mayedittotals &&
           mayeditabsences && !IsHolidayAbsenceType(rec.absencetype_nr);
}

TWTTotalsFont WTTotalsCellFont(const TWorktimetotalRec &rec, int column, bool selected,
                               const TWTTotalsDisplayContext &ctx)
{
    // Groups and the footer return early. For days the rules run in sequence and a later colour
    // replaces an earlier one, so moving a block changes which rule wins.
    TWTTotalsFont f;
    if (isGroup(rec)) {
        f.bold = true;
        f.color = isHourColumn(column) ? kGrey : kNavy;
        return f;
    }
    if (isFooter(rec)) {
        f.bold = true;
        f.underline = isHourColumn(column);
        return f;
    }
    if (!WTTotalsIsDay(rec))
        return f;
    if (column == wtwttTotalHours && has(rec, wtwtMaximumworkHoursExceeded))
        f.color = kRed;
    const bool overtimecolumn = column == wtwttTotalHours || column == wtwttTargetHours ||
                                column == wtwttOvertimeHours || column == wtwttShortworkHours;
    // A shortfall turns red only once the day is over: -8 hours yesterday is red in all four
    // columns, the same value today keeps its colour. Positive overtime is coloured in the
    // overtime column alone.
    if (overtimecolumn && rec.overtimehours < 0 && DateOf(rec.itemdate) < DateOf(ctx.now))
        f.color = kRed;
    else if (column == wtwttOvertimeHours && rec.overtimehours > 0)
        f.color = kDarkGreen;
    if (column == wtwttBreakhours && rec.absencehours > 0)
        f.color = kGrey;
    if (column == wtwttFromTime &&
        (has(rec, wtwtCoreTimeStart) || has(rec, wtwtFrameTimeStart) || has(rec, wtwtFlexTimeStart)))
        f.color = kRed;
    if (column == wtwttTillTime && (has(rec, wtwtCoreTimeEnd) || has(rec, wtwtFrameTimeEnd) || has(rec, wtwtFlexTimeEnd)))
        f.color = kRed;
    if (isToday(rec, ctx))
        f.bold = true;
    if (column == wtwttApprovalstate && rec.mtr_approvalstate == wtwtasRejected)
        f.bold = true;
    // DayOfWeek counts from Sunday as 1, so 1 and 7 are the weekend.
    const int weekday = DayOfWeek(rec.itemdate);
    if (column == wtwttWeekday && (weekday == 1 || weekday == 7))
        f.bold = true;
    // Placed after the time and overtime rules so that grey replaces their red: a past day without
    // employment and with -8 hours is grey.
    if (rec.hasnoemployment)
        f.color = kGrey;
    if (column == wtwttWarningTags && errorsIgnored(rec))
        f.strikeout = true;
    if (selected && f.color == kSilver)
        f.color = kGrey;
    return f;
}

int WTTotalsIcon(const TWorktimetotalRec &rec, int column, int firstvisiblecolumn)
{
    // The icon belongs to the first visible column, whichever that is, and -1 stands for no icon.
    if (column != firstvisiblecolumn || isFooter(rec))
        return -1;
    return rec.nodeimageindex;
}

int WTTotalsCompare(const TWorktimetotalRec &a, const TWorktimetotalRec &b, int column, bool ascending)
{
    if (isFooter(a) && isFooter(b))
        return 0;
    // Apart from the footer, no comparison looks at `ascending`, so the caller has to reverse the
    // result for descending order. The footer's sign is flipped beforehand, which cancels that
    // reversal and keeps it at the end both ways.
    if (isFooter(a))
        return ascending ? 1 : -1;
    if (isFooter(b))
        return ascending ? -1 : 1;
    // Employee groups are ordered by last name whatever column is sorted, and equal names stay
    // equal without a look at the start time.
    if (a.Nodetype == ntwttUser && b.Nodetype == ntwttUser)
        return WTCompareTextLocale(a.lastname, b.lastname);
    int r = 0;
    switch (column) {
    case wtwttWeekday:
    case wtwttDate:
    case wtwttFromTime:
    case wtwttTillTime:
    case wtwttConfirmedBy:
    case wtwttApprovedBy:
    case wtwttAccountedBy:
        // The three workflow columns sort like the date columns, by the employee's last name and
        // then by start, not by the date and name they display.
        r = WTCompareTextLocale(a.lastname, b.lastname);
        if (r == 0)
            r = compareValues(a.fromtime.days(), b.fromtime.days());
        break;
    case wtwttBreakhours: r = compareValues(a.breakhours, b.breakhours); break;
    case wtwttTotalHours: r = compareValues(a.actualhours, b.actualhours); break;
    case wtwttTargetHours: r = compareValues(a.targethours, b.targethours); break;
    case wtwttOvertimeHours: r = compareValues(a.overtimehours, b.overtimehours); break;
    case wtwttSurchargeHours: r = compareValues(a.surchargehours, b.surchargehours); break;
    case wtwttVacationHours: r = compareValues(a.vacationhours, b.vacationhours); break;
    case wtwttSickHours: r = compareValues(a.sickhours, b.sickhours); break;
    case wtwttShortworkHours: r = compareValues(a.shortworkhours, b.shortworkhours); break;
    case wtwttAbsenceType: r = WTCompareTextLocale(a.absencetypename, b.absencetypename); break;
    case wtwttWarningTags: r = WTCompareTextLocale(a.warningstext, b.warningstext); break;
    case wtwttComment: r = WTCompareTextLocale(a.comment, b.comment); break;
    case wtwttUsername: r = WTCompareTextLocale(a.lastname, b.lastname); break;
    case wtwttWorkmodel: r = WTCompareTextLocale(a.workmodelname, b.workmodelname); break;
    case wtwttApprovalstate: r = compareValues(int(a.mtr_approvalstate), int(b.mtr_approvalstate)); break;
    default: break;
    }
    if (r != 0)
        return r;
    // Equal values fall back to the start time: two days with 8 hours each on the 3rd and the 5th
    // are ordered 3rd, 5th. Columns without a case of their own are sorted by this alone.
    return compareValues(a.fromtime.days(), b.fromtime.days());
}

QString WTTotalsGroupByText(TqvWTTreeWorktimeTotalsGroupBy groupby)
{
    switch (groupby) {
    case wtgbwttUser: return QStringLiteral("Mitarbeiter");
    case wtgbwttWeek: return QStringLiteral("Woche");
    case wtgbwttMonth: return QStringLiteral("Monat");
    case wtgbwttYear: return QStringLiteral("Jahr");
    case wtgbwttMonthtotalRequest: return QStringLiteral("Monatsabschluss");
    case wtgbwttWorkgroup: return QStringLiteral("Arbeitsgruppe");
    default: return QString();
    }
}

QString WTTotalsViewModeButtonText(TqvWTTreeWorktimeTotalsViewMode viewmode)
{
    switch (viewmode) {
    case wtvmWeek: return QStringLiteral("Woche");
    case wtvmMonth: return QStringLiteral("Monat");
    case wtvmYear: return QStringLiteral("Jahr");
    // Other modes give an empty text here, while WTTotalsViewModeText names them "Alles".
    default: return QString();
    }
}

QString WTTotalsViewModeText(TqvWTTreeWorktimeTotalsViewMode viewmode, int year, int week, int month)
{
    // EncodeDate needs a month from 1 to 12, also in year mode where the month is not printed. A
    // month of 0 is treated as January and 13 as December; the week only has a lower limit of 1,
    // and the year is passed on unchecked.
    const int m = std::clamp(month, 1, 12);
    switch (viewmode) {
    case wtvmWeek: return QStringLiteral("KW %1/%2").arg(std::max(1, week)).arg(year);
    case wtvmMonth: return FormatDateTime(QStringLiteral("mmmm yyyy"), EncodeDate(year, m, 1));
    case wtvmYear: return FormatDateTime(QStringLiteral("yyyy"), EncodeDate(year, m, 1));
    default: return QStringLiteral("Alles");
    }
}

TqvWTTreeWorktimeTotalsGroupBy WTTotalsGroupByFromSetting(int value)
{
    // Keeps a stored number inside the enum before the cast: -1 becomes no grouping and 99 becomes
    // the work group. This relies on wtgbwttWorkgroup having the highest value, so a grouping
    // added after it needs a new limit here.
    if (value < 0)
        return wtgbwttNone;
    return TqvWTTreeWorktimeTotalsGroupBy(std::min(value, int(wtgbwttWorkgroup)));
}

QString WTTotalsHoursReportExpression(const QString &expression, bool decimal)
{
    // For "actualhours" this gives "[actualhours]" in decimal mode and
    // "[WTHoursToTimestring(actualhours)]" otherwise. The function name is part of the text, so
    // the report side has to know it under exactly this name.
    return decimal ? QStringLiteral("[%1]").arg(expression) : QStringLiteral("[WTHoursToTimestring(%1)]").arg(expression);
}

// ---- print data set

namespace {

struct TPrintField {
    const char16_t *name;
    QMetaType::Type type;
};
// The order matters: WTTotalsPrintRows fills its rows by position, so a field inserted, moved or
// removed here needs the same change in the AddRow list. A mismatch is not noticed by the compiler
// and would shift values into the wrong fields.
const TPrintField kPrintFields[] = {
    {u"Worktimetotal_nr", QMetaType::QString},   {u"itemdate", QMetaType::QDateTime},
    {u"fromtime", QMetaType::QDateTime},         {u"tilltime", QMetaType::QDateTime},
    {u"comment", QMetaType::QString},            {u"actualhours", QMetaType::Double},
    {u"targethours", QMetaType::Double},         {u"breakhours", QMetaType::Double},
    {u"overtimehours", QMetaType::Double},       {u"shortworkhours", QMetaType::Double},
    {u"accounttotalhours", QMetaType::Double},   {u"vacationhours", QMetaType::Double},
    {u"sickhours", QMetaType::Double},           {u"surchargehours", QMetaType::Double},
    {u"warningtags", QMetaType::QString},        {u"warningstext", QMetaType::QString},
    {u"user_nr", QMetaType::QString},            {u"username", QMetaType::QString},
    {u"absencetypename", QMetaType::QString},    {u"absencetype_nr", QMetaType::QString},
    {u"workmodelname", QMetaType::QString},      {u"workmodelweek_nr", QMetaType::QString},
    {u"monthtotalrequest_nr", QMetaType::QString}, {u"approvalstate", QMetaType::Int},
    {u"approvalstatetext", QMetaType::QString},  {u"confirmedbyuser_nr", QMetaType::QString},
    {u"approvedbysupervisor_nr", QMetaType::QString}, {u"accountedby_nr", QMetaType::QString},
    {u"confirmedbyuser", QMetaType::QString},    {u"approvedbysupervisor", QMetaType::QString},
    {u"accountedby", QMetaType::QString},        {u"date_confirmedbyuser", QMetaType::QDateTime},
    {u"date_approvedbysupervisor", QMetaType::QDateTime}, {u"date_accountedby", QMetaType::QDateTime},
    {u"groupbytext", QMetaType::QString},
};

QVariant dateTimeValue(TDateTime value) { return QVariant(value.toQDateTime()); }

} // namespace

QStringList WTTotalsPrintFieldNames()
{
    QStringList names;
    // Reads the same table as the data set, so the names and their order agree with the printed
    // rows.
    for (const TPrintField &f : kPrintFields)
        names << QString::fromUtf16(f.name);
    return names;
}

std::unique_ptr<TKLExportRows> WTTotalsPrintRows(const std::vector<const TWorktimetotalRec *> &days,
                                                 bool byitemdate, const QString &masterusername,
                                                 const TWTTotalsDisplayContext &ctx)
{
    // All fields are added before the first row, and the finished set belongs to the caller. The
    // records are only read, but each pointer in `days` must be valid because it is used without a
    // null test.
    auto set = std::make_unique<TKLExportRows>();
    for (const TPrintField &f : kPrintFields)
        set->AddField(QString::fromUtf16(f.name), int(f.type));
    for (const TWorktimetotalRec *r : days) {
        // Rows without a name of their own get the name of the master employee.
        const QString username = r->username.isEmpty() ? masterusername : r->username;
        // The itemdate field is filled from the date part of fromtime, and comment from
        // nodecomment. Times that the list hides are passed as null values, and accounttotalhours
        // is always null here.
        set->AddRow({r->worktimetotal_nr, dateTimeValue(DateOf(r->fromtime)),
                     WTTotalsShowsFromTime(*r) ? dateTimeValue(TimeOf(r->fromtime)) : QVariant(),
                     WTTotalsShowsTillTime(*r) ? dateTimeValue(TimeOf(r->tilltime)) : QVariant(), r->nodecomment, r->actualhours, r->targethours,
                     r->breakhours, r->overtimehours, r->shortworkhours, QVariant(), r->vacationhours, r->sickhours,
                     r->surchargehours, r->warningtags, r->warningstext, r->user_nr, username, r->absencetypename,
                     r->absencetype_nr, r->workmodelname, r->workmodelweek_nr, r->monthtotalrequest_nr,
                     int(r->mtr_approvalstate), GetApprovalstateText(int(r->mtr_approvalstate)),
                     r->mtr_confirmedbyuser_nr, r->mtr_approvedbysupervisor_nr, r->mtr_accountedby_nr,
                     WTTotalsUsername(ctx, r->mtr_confirmedbyuser_nr),
                     WTTotalsUsername(ctx, r->mtr_approvedbysupervisor_nr),
                     WTTotalsUsername(ctx, r->mtr_accountedby_nr), dateTimeValue(r->mtr_date_confirmedbyuser),
                     dateTimeValue(r->mtr_date_approvedbysupervisor), dateTimeValue(r->mtr_date_accounted),
                     r->groupbytext});
    }
    // Without this flag no index is set, and the rows are simply added in the order of `days`.
    if (byitemdate)
        set->SetActiveIndex(QStringLiteral("itemdate"));
    return set;
}

} // namespace kl
