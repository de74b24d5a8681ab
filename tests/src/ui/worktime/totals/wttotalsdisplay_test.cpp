// The face of the day-totals list without windows: hour texts, cell texts by
// node kind, suffix texts, hints, tints, fonts, the comparison, captions, the
// grouping setting and the rows of the print data set.
#include "wttotalsdisplay.h"

#include "kl_exportdataset.h"
#include "wtdaytotals.h"

#include "kl_datetime.h"

#include <gtest/gtest.h>

namespace kl::test {

namespace {

// The tests run against this fixed moment instead of the real clock, so results do not change with
// the day they run on. It falls on 10 March 2026, which makes day(10) today's row and day(9) a day
// already past.
const TDateTime kNow = EncodeDateTime(2026, 3, 10, 10, 0, 0);
const QString kDisplayE = QStringLiteral("{E0000000-0000-4000-8000-000000000001}");
const QString kS = QStringLiteral("{E0000000-0000-4000-8000-000000000002}");

// Builds the settings each display call receives. Only the clock, the number format and the name
// lookup are filled. Tests that need tint switches or another first visible column set them on
// their own copy.
TWTTotalsDisplayContext context(bool decimal)
{
    TWTTotalsDisplayContext ctx;
    ctx.now = kNow;
    ctx.decimal = decimal;
    // Every key except kDisplayE resolves to Sommer, Sven, even an unknown or empty one. A cell
    // that stays blank therefore shows that the lookup result was not used, not that the lookup
    // had no name to give.
    ctx.username = [](const QString &nr) {
        return nr == kDisplayE ? QStringLiteral("Muster, Erika") : QStringLiteral("Sommer, Sven");
    };
    return ctx;
}

// A worked day of March 2026 from 08:00 to 16:30.
TWorktimetotalRec day(int d)
{
    // The hour fields, flags and approval fields keep their defaults, so each test sets just what
    // it examines. The parameter must be a valid day of March.
    TWorktimetotalRec r;
    r.Nodetype = ntwttWorktimetotal;
    // The day number is padded with zeros to twelve decimal digits, so day(2) ends in
    // 000000000002. The key keeps its full length and differs from day to day.
    r.worktimetotal_nr = QStringLiteral("{A0000000-0000-4000-8000-%1}").arg(d, 12, 10, QChar(u'0'));
    r.fromtime = EncodeDateTime(2026, 3, d, 8, 0, 0);
    r.tilltime = EncodeDateTime(2026, 3, d, 16, 30, 0);
    r.itemdate = EncodeDate(2026, 3, d);
    r.user_nr = kDisplayE;
    r.username = QStringLiteral("Muster, Erika");
    r.lastname = QStringLiteral("Muster");
    return r;
}

// Builds a group or footer row. The footer takes its caption from nodetext ("Gesamt:"), and the
// other kinds leave that empty and rely on groupbytext. The hour sums start at their defaults.
TWorktimetotalRec sums(TWTWorktimetotalNodeType kind)
{
    TWorktimetotalRec r;
    r.Nodetype = kind;
    r.nodetext = kind == ntwttFooter ? QStringLiteral("Gesamt:") : QString();
    r.groupbytext = QStringLiteral("Muster, Erika");
    return r;
}

// Sets flags the way display code expects to find them: the set itself, the tag text made from it
// and the holiday marker must agree. Setting r.warnings directly would leave the other two stale.
void flags(TWorktimetotalRec &r, std::initializer_list<TWTWarningType> list)
{
    for (TWTWarningType f : list)
        r.warnings.include(f);
    // Both derived fields are computed after the loop because they depend on the complete set.
    // Flags that were in the record before the call count as well.
    r.warningtags = FlagSetToList(r.warnings);
    r.isholiday = r.warnings.contains(wtwtHoliday) || r.warnings.contains(wtwtHolidayHalfday);
}

} // namespace

// One value goes through a day, the footer and an employee group, so the cases show where the
// formats part. That happens in decimal mode, where sums are cut to two places.
TEST(WTTotalsDisplay, HourTextsOfDaysGroupsAndFooterByDisplayMode)
{
    struct Case {
        const char *what;
        bool decimal;
        double actual;
        const char16_t *daytext;
        const char16_t *footertext;
    };
    // 7.3333 hours are 7 hours and 19.998 minutes, which must round to 7:20 and not fall to 7:19.
    // Zero gives a single space instead of an empty string, in both modes.
    const Case cases[] = {
        {"decimal keeps four places on days, two in sums", true, 7.3333, u"7,3333", u"7,33"},
        {"hours and minutes alike on both", false, 7.3333, u"7:20", u"7:20"},
        {"whole hours keep two places", true, 8.0, u"8,00", u"8,00"},
        {"zero is blank (decimal)", true, 0.0, u" ", u" "},
        {"zero is blank (hours:minutes)", false, 0.0, u" ", u" "},
        {"negative minutes keep their sign", false, -0.5, u"-0:30", u"-0:30"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TWTTotalsDisplayContext ctx = context(c.decimal);
        TWorktimetotalRec d = day(2);
        d.actualhours = c.actual;
        TWorktimetotalRec footer = sums(ntwttFooter);
        footer.actualhours = c.actual;
        TWorktimetotalRec group = sums(ntwttUser);
        group.actualhours = c.actual;
        EXPECT_EQ(WTTotalsCellText(d, wtwttTotalHours, ctx), QString::fromUtf16(c.daytext));
        EXPECT_EQ(WTTotalsCellText(footer, wtwttTotalHours, ctx), QString::fromUtf16(c.footertext));
        EXPECT_EQ(WTTotalsCellText(group, wtwttTotalHours, ctx), QString::fromUtf16(c.footertext));
        // Asking the formatter directly for four places must match the day cell. Four is an upper
        // limit: 7.3333 keeps all its digits, while 8.0 still prints as 8,00.
        EXPECT_EQ(WTTotalsFormatHours(4, c.actual, c.decimal), QString::fromUtf16(c.daytext));
    }
}

// Without a booked break the break column falls back to the absent hours. The brackets, the grey
// font, the corner mark and the hint all depend on that same state.
TEST(WTTotalsDisplay, MissingBreakShowsAbsentHoursInBracketsGreyWithMarkAndHint)
{
    TWorktimetotalRec d = day(3);
    d.actualhours = 8.1;
    // 0.4 times 60 gives the 24 minutes expected in the cell and again in the hint sentence.
    d.absencehours = 0.4;   // 0.4 h between two pairs, no break booked
    EXPECT_EQ(WTTotalsCellText(d, wtwttBreakhours, context(false)), QStringLiteral("[0:24]"));
    EXPECT_EQ(WTTotalsCellText(d, wtwttBreakhours, context(true)), QStringLiteral("[0,40]"));
    EXPECT_EQ(WTTotalsCellFont(d, wtwttBreakhours, false, context(false)).color, QColor(128, 128, 128));
    EXPECT_TRUE(WTTotalsHasCornerMark(d, wtwttBreakhours));
    EXPECT_FALSE(WTTotalsHasCornerMark(d, wtwttComment));
    EXPECT_EQ(WTTotalsHint(d, wtwttBreakhours, context(false), QString()),
              QStringLiteral("Der Mitarbeiter hat keine Pause gemacht, war aber 0:24 Stunden abwesend."));
    // the hint of another column leaves the absence out
    EXPECT_EQ(WTTotalsHint(d, wtwttTotalHours, context(false), QString()), QString());
    // a booked break shows itself
    d.breakhours = 0.5;
    // Both fields change together, so the cell now holds a real break: the brackets go and 0.5
    // prints as a plain 0,50.
    d.absencehours = 0;
    EXPECT_EQ(WTTotalsCellText(d, wtwttBreakhours, context(true)), QStringLiteral("0,50"));
}

// Reads one day through many columns. Signed overtime, blank zero hours and the "date: name" form
// of the approval columns are the formats to keep when a column changes.
TEST(WTTotalsDisplay, DayCellTextsByColumn)
{
    const TWTTotalsDisplayContext ctx = context(true);
    TWorktimetotalRec d = day(6);   // Friday
    d.overtimehours = 0.25;
    // Five decimal places go in and 1,12 is expected, so surcharge hours show two places even on a
    // day row, unlike the worked hours.
    d.surchargehours = 1.12345;
    d.vacationhours = 4;
    d.comment = QStringLiteral("Messe");
    d.mtr_approvalstate = wtwtasConfirmed;
    d.mtr_confirmedbyuser_nr = kDisplayE;
    d.mtr_date_confirmedbyuser = EncodeDate(2026, 4, 1);
    // The test's lookup would answer Sommer, Sven for this key. The blank approval cell, despite
    // the date set below, proves that the display code treats the key as no person before it
    // prints anything.
    d.mtr_approvedbysupervisor_nr = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    d.mtr_date_approvedbysupervisor = EncodeDate(2026, 4, 2);
    struct Case {
        int column;
        const char16_t *text;
    };
    const Case cases[] = {
        {wtwttWeekday, u"Fr."},       {wtwttDate, u"06.03.2026"},   {wtwttFromTime, u"08:00"},
        {wtwttTillTime, u"16:30"},    {wtwttOvertimeHours, u"+0,25"}, {wtwttSurchargeHours, u"1,12"},
        {wtwttVacationHours, u"4,00"}, {wtwttSickHours, u" "},      {wtwttShortworkHours, u" "},
        {wtwttComment, u"Messe"},     {wtwttUsername, u"Muster, Erika"}, {wtwttApprovalstate, u"Bestätigt"},
        {wtwttConfirmedBy, u"01.04.2026: Muster, Erika"},
        // the none key names nobody
        {wtwttApprovedBy, u" "},      {wtwttAccountedBy, u" "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(WTTotalsCellText(d, c.column, ctx), QString::fromUtf16(c.text));
    }
    // Pins the length of the list of texts for a whole row. Adding or removing a column text means
    // changing this number too.
    EXPECT_EQ(WTTotalsCellTexts(d, ctx).size(), 21);
}

// Midnight counts as "no time", so a blank cell can come from the value itself or from the
// not-stamped flag, which hides even valid times such as 8 and 16.
TEST(WTTotalsDisplay, StampTimesAreBlankOnDaysWithoutStamps)
{
    struct Case {
        const char *what;
        int fh, th;
        bool absence;
        bool notstamped;
        const char16_t *from;
        const char16_t *till;
    };
    // The open-end case keeps 08:00 while its end stays blank, so each side is judged alone. An
    // end of 0 is midnight at the start of the same date, not of the next one.
    const Case cases[] = {
        {"a stamped day", 8, 16, false, false, u"08:00", u"16:00"},
        {"an absence from midnight", 0, 0, true, false, u" ", u" "},
        {"no times at all", 0, 0, false, false, u" ", u" "},
        {"not stamped at all", 8, 16, false, true, u" ", u" "},
        {"open end", 8, 0, false, false, u"08:00", u" "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TWorktimetotalRec d = day(4);
        d.fromtime = EncodeDateTime(2026, 3, 4, c.fh, 0, 0);
        d.tilltime = EncodeDateTime(2026, 3, 4, c.th, 0, 0);
        if (c.absence)
            d.absencetype_nr = QStringLiteral("{B0000000-0000-4000-8000-000000000001}");
        // The flag is set through the helper after the times, leaving 08:00 and 16:00 in the
        // record. The blanks expected for this case come from the flag alone.
        if (c.notstamped)
            flags(d, {wtwtNotStampedAtAll});
        EXPECT_EQ(WTTotalsCellText(d, wtwttFromTime, context(false)), QString::fromUtf16(c.from));
        EXPECT_EQ(WTTotalsCellText(d, wtwttTillTime, context(false)), QString::fromUtf16(c.till));
    }
}

// A shortfall colours four columns red, while a surplus colours just the overtime column dark
// green. Both rules are checked on a day before the fixed current date.
TEST(WTTotalsDisplay, OvertimeColoursAndTodaysRow)
{
    const TWTTotalsDisplayContext ctx = context(false);
    const QColor red(255, 0, 0);
    const QColor darkgreen(0, 128, 0);
    TWorktimetotalRec yesterday = day(9);
    yesterday.overtimehours = -1;
    // The walk covers column 0 up to wtwttAccountedBy and compares in both directions, so a column
    // that turns red without belonging to the set fails as well. A column numbered beyond
    // wtwttAccountedBy would not be visited.
    for (int c = 0; c <= int(wtwttAccountedBy); ++c) {
        SCOPED_TRACE(c);
        const bool redcolumn = c == wtwttTotalHours || c == wtwttTargetHours || c == wtwttOvertimeHours ||
                               c == wtwttShortworkHours;
        EXPECT_EQ(WTTotalsCellFont(yesterday, c, false, ctx).color.isValid() &&
                      WTTotalsCellFont(yesterday, c, false, ctx).color == red,
                  redcolumn);
    }
    TWorktimetotalRec plus = day(9);
    plus.overtimehours = 1;
    for (int c = 0; c <= int(wtwttAccountedBy); ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(WTTotalsCellFont(plus, c, false, ctx).color == darkgreen, c == wtwttOvertimeHours);
    }
    // today's row: no overtime text, bold, not red
    TWorktimetotalRec today = day(10);
    // A shortfall like this turns four columns red on 9 March. On the current date it must neither
    // print nor colour, since the row for today follows its own rule.
    today.overtimehours = -3;
    EXPECT_EQ(WTTotalsCellText(today, wtwttOvertimeHours, ctx), QStringLiteral(" "));
    const TWTTotalsFont f = WTTotalsCellFont(today, wtwttTotalHours, false, ctx);
    EXPECT_TRUE(f.bold);
    EXPECT_NE(f.color, red);
}

// Each case compares the complete font, so an unexpected bold or underline fails just as a wrong
// colour does.
TEST(WTTotalsDisplay, FontMarksOfDaysGroupsAndFooter)
{
    const TWTTotalsDisplayContext ctx = context(false);
    const QColor red(255, 0, 0), grey(128, 128, 128), navy(0, 0, 128);
    // One record carries three flags, and each must colour its own column: start, end or total
    // hours. The cases below read the same record three times.
    TWorktimetotalRec late = day(2);
    flags(late, {wtwtCoreTimeStart, wtwtFlexTimeEnd, wtwtMaximumworkHoursExceeded});
    TWorktimetotalRec ignored = day(2);
    flags(ignored, {wtwtNotStampedOut});
    // The ignore date and the person's key mark the errors as ignored. The strikeout then applies
    // to the flags column, and the comment column of the same record stays plain.
    ignored.date_ignore_errors = EncodeDate(2026, 3, 5);
    ignored.ignoredby_nr = kS;
    TWorktimetotalRec unemployed = day(2);
    unemployed.hasnoemployment = true;
    TWorktimetotalRec saturday = day(7);
    TWorktimetotalRec rejected = day(2);
    rejected.mtr_approvalstate = wtwtasRejected;
    struct Case {
        const char *what;
        TWorktimetotalRec rec;
        int column;
        TWTTotalsFont font;
    };
    // Builds the expected font. A default-constructed QColor is invalid and stands for "no colour
    // of its own", which differs from black in the comparison.
    auto font = [](bool bold, QColor color, bool underline = false, bool strikeout = false) {
        TWTTotalsFont f;
        f.bold = bold;
        f.color = color;
        f.underline = underline;
        f.strikeout = strikeout;
        return f;
    };
    // Group rows are bold in the columns listed here, navy where they show a caption or state and
    // grey for hours. The footer is bold without a colour and underlines its hours.
    const Case cases[] = {
        {"maximum hours exceeded", late, wtwttTotalHours, font(false, red)},
        {"late come", late, wtwttFromTime, font(false, red)},
        {"early go", late, wtwttTillTime, font(false, red)},
        {"ignored errors struck out", ignored, wtwttWarningTags, font(false, QColor(), false, true)},
        {"ignored errors elsewhere", ignored, wtwttComment, font(false, QColor())},
        {"no employment grey", unemployed, wtwttDate, font(false, grey)},
        {"weekend weekday bold", saturday, wtwttWeekday, font(true, QColor())},
        {"weekend date plain", saturday, wtwttDate, font(false, QColor())},
        {"rejected state bold", rejected, wtwttApprovalstate, font(true, QColor())},
        {"group hours grey", sums(ntwttUser), wtwttVacationHours, font(true, grey)},
        {"group caption navy", sums(ntwttMasterGroup), wtwttWeekday, font(true, navy)},
        {"request group text navy", sums(ntwttMonthtotalRequest), wtwttApprovalstate, font(true, navy)},
        {"footer hours underlined", sums(ntwttFooter), wtwttShortworkHours, font(true, QColor(), true)},
        {"footer caption bold", sums(ntwttFooter), wtwttWeekday, font(true, QColor())},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WTTotalsCellFont(c.rec, c.column, false, ctx), c.font);
    }
}

// Tints come back as an ordered list of colour and number pairs, so the order of the entries
// matters in these cases, not just their presence.
TEST(WTTotalsDisplay, TintsOfFlagsStatesAndEmployment)
{
    const QColor green(153, 204, 0), lightred(255, 68, 68), orange(255, 187, 51), lightblue(51, 181, 229),
        purple(170, 102, 204), silver(192, 192, 192);
    TWorktimetotalRec holiday = day(2);
    // The error flags are added on purpose: a holiday without work must stay green in spite of
    // them. The next record adds wtwtWorksOnHoliday, which gives the errors their colour back.
    flags(holiday, {wtwtHoliday, wtwtNotStampedAtAll, wtwtCoreTimeStart});
    TWorktimetotalRec workedholiday = day(2);
    flags(workedholiday, {wtwtHoliday, wtwtWorksOnHoliday, wtwtNotStampedOut});
    TWorktimetotalRec warned = day(2);
    flags(warned, {wtwtBreakTimeToLow});
    TWorktimetotalRec surcharge = day(2);
    flags(surcharge, {wtwtExtraChargeLate});
    TWorktimetotalRec confirmed = day(2);
    confirmed.mtr_date_confirmedbyuser = EncodeDate(2026, 4, 1);
    // The approval records are built by copying, so a later stage still carries the dates of the
    // earlier ones. The accounted day holds three dates and must show green, not the purple or
    // light blue of the stages before it.
    TWorktimetotalRec accounted = confirmed;
    accounted.mtr_date_approvedbysupervisor = EncodeDate(2026, 4, 2);
    accounted.mtr_date_accounted = EncodeDate(2026, 4, 3);
    TWorktimetotalRec approved = confirmed;
    approved.mtr_date_approvedbysupervisor = EncodeDate(2026, 4, 2);
    TWorktimetotalRec rejected = confirmed;
    rejected.mtr_date_rejected = EncodeDate(2026, 4, 2);
    TWorktimetotalRec unemployed = day(2);
    unemployed.hasnoemployment = true;
    // This state gives two tints at once: light red from the flag, then silver from the missing
    // employment. An implementation that stops at the first match would lose the second.
    flags(unemployed, {wtwtHasNoEmployment});
    struct Case {
        const char *what;
        TWorktimetotalRec rec;
        int column;
        bool colorize;
        std::vector<TWTPairTint> tints;
    };
    const Case cases[] = {
        {"a full holiday is green whatever its flags", holiday, wtwttComment, true, {{green, 45}}},
        {"working on a holiday shows its errors", workedholiday, wtwttDate, true, {{lightred, 45}}},
        {"a warning is orange", warned, wtwttDate, true, {{orange, 45}}},
        {"colouring switched off", warned, wtwttDate, false, {}},
        {"surcharge marks column 7", surcharge, wtwttOvertimeHours, true, {{lightblue, 45}}},
        {"surcharge flag elsewhere is a hint only", surcharge, wtwttDate, true, {}},
        {"confirmed", confirmed, wtwttDate, true, {{lightblue, 45}}},
        {"approved", approved, wtwttDate, true, {{purple, 45}}},
        {"rejected", rejected, wtwttDate, true, {{orange, 45}}},
        {"accounted comes first", accounted, wtwttDate, true, {{green, 45}}},
        {"no employment: error tint and silver", unemployed, wtwttDate, true, {{lightred, 45}, {silver, 20}}},
        {"groups have none", sums(ntwttUser), wtwttDate, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TWTTotalsDisplayContext ctx = context(false);
        // Both switches move together here, so the "switched off" case covers them as a pair and
        // does not tell which one governs the orange tint.
        ctx.colorizeerrors = ctx.colorizewarnings = c.colorize;
        EXPECT_EQ(WTTotalsCellTints(c.rec, c.column, ctx), c.tints);
    }
}

// Cell text and suffix text are separate calls for the same cell. The caption comes from the first
// and the count, unit or manual-entry mark from the second.
TEST(WTTotalsDisplay, SuffixTextsAndCaptionsOfGroupsAndFooter)
{
    const TWTTotalsDisplayContext ctx = context(true);
    TWorktimetotalRec footer = sums(ntwttFooter);
    EXPECT_EQ(WTTotalsCellText(footer, wtwttWeekday, ctx), QStringLiteral("Gesamt:"));
    EXPECT_EQ(WTTotalsStaticText(footer, wtwttTotalHours, 0), QStringLiteral("h"));
    EXPECT_EQ(WTTotalsStaticText(footer, wtwttVacationHours, 0), QString());
    footer.actualhours = 8;   // the unit shows only while nothing was worked
    EXPECT_EQ(WTTotalsStaticText(footer, wtwttTotalHours, 0), QString());
    // Sums carry the plus sign for overtime too, while the untouched short-work sum stays a single
    // blank.
    footer.overtimehours = 1.5;
    EXPECT_EQ(WTTotalsCellText(footer, wtwttOvertimeHours, ctx), QStringLiteral("+1,50"));
    EXPECT_EQ(WTTotalsCellText(footer, wtwttShortworkHours, ctx), QStringLiteral(" "));

    TWorktimetotalRec group = sums(ntwttUser);
    group.totalcount = 3;
    EXPECT_EQ(WTTotalsCellText(group, wtwttWeekday, ctx), QStringLiteral("Muster, Erika"));
    EXPECT_EQ(WTTotalsStaticText(group, wtwttWeekday, 0), QStringLiteral("/ 3"));
    // caption and count follow the first visible column
    EXPECT_EQ(WTTotalsStaticText(group, wtwttDate, 1), QStringLiteral("/ 3"));
    // A copy of the context moves the first visible column to 1. The caption must move with it and
    // leave column 0 blank, otherwise hiding the weekday column would hide the group names.
    TWTTotalsDisplayContext second = ctx;
    second.firstvisiblecolumn = 1;
    EXPECT_EQ(WTTotalsCellText(group, wtwttDate, second), QStringLiteral("Muster, Erika"));
    EXPECT_EQ(WTTotalsCellText(group, wtwttWeekday, second), QStringLiteral(" "));
    // only request groups carry the state columns
    EXPECT_EQ(WTTotalsCellText(group, wtwttApprovalstate, ctx), QStringLiteral(" "));
    // The state text belongs to this group kind alone. The employee group checked just before
    // returns a blank for the same column.
    TWorktimetotalRec request = sums(ntwttMonthtotalRequest);
    request.mtr_approvalstate = wtwtasApproved;
    EXPECT_EQ(WTTotalsCellText(request, wtwttApprovalstate, ctx), QStringLiteral("Genehmigt"));

    TWorktimetotalRec manual = day(2);
    manual.hasmanualentries = true;
    EXPECT_EQ(WTTotalsStaticText(manual, wtwttWeekday, 0), QStringLiteral("(N)"));
    EXPECT_EQ(WTTotalsStaticText(day(2), wtwttWeekday, 0), QString());
    // icons in the first visible column, none on the footer
    manual.nodeimageindex = 344;
    // The last argument is the first visible column. A match returns the record's own image index,
    // and -1 means no icon.
    EXPECT_EQ(WTTotalsIcon(manual, 0, 0), 344);
    EXPECT_EQ(WTTotalsIcon(manual, 1, 0), -1);
    EXPECT_EQ(WTTotalsIcon(sums(ntwttFooter), 0, 0), -1);
}

// The arrow needs all of its conditions at once. The cases start from a row that has them all, and
// each refused case changes exactly one.
TEST(WTTotalsDisplay, AbsenceArrowOnlyOnTheFocusedEditableDay)
{
    TWorktimetotalRec vacation = day(2);
    vacation.absencetype_nr = QStringLiteral("{3BA9E55A-04F6-41FC-9304-6EFBD6362904}");
    TWorktimetotalRec holiday = day(2);
    holiday.absencetype_nr = QStringLiteral("{66E368F4-416A-4996-86DA-DBF5831E71AB}");   // the built-in holiday
    struct Case {
        const char *what;
        TWorktimetotalRec rec;
        int column;
        bool focused, readonly, totals, absences;
        bool arrow;
    };
    const Case cases[] = {
        {"focused day with both rights", vacation, wtwttAbsenceType, true, false, true, true, true},
        {"a day without absence too", day(3), wtwttAbsenceType, true, false, true, true, true},
        {"another column", vacation, wtwttComment, true, false, true, true, false},
        {"not focused", vacation, wtwttAbsenceType, false, false, true, true, false},
        {"read-only list", vacation, wtwttAbsenceType, true, true, true, true, false},
        {"no right to edit day totals", vacation, wtwttAbsenceType, true, false, false, true, false},
        {"no right to edit absences", vacation, wtwttAbsenceType, true, false, true, false, false},
        {"the holiday type stays", holiday, wtwttAbsenceType, true, false, true, true, false},
        {"a group row", sums(ntwttUser), wtwttAbsenceType, true, false, true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Four bool arguments follow one another: focus, read-only, the right to day totals, the
        // right to absences. Swapping two of them would still compile, so keep the order in step
        // with the Case fields.
        EXPECT_EQ(WTTotalsHasAbsenceArrow(c.rec, c.column, c.focused, c.readonly, c.totals, c.absences), c.arrow);
    }
}

// Fills nearly every source of hint text in one record, so the expected string fixes the order of
// the paragraphs and the empty line between them.
TEST(WTTotalsDisplay, HintParagraphsInOrderAndCut)
{
    const TWTTotalsDisplayContext ctx = context(false);
    TWorktimetotalRec d = day(2);
    flags(d, {wtwtExtraChargeLate, wtwtNotStampedOut, wtwtHoliday});
    d.warningstext = QStringLiteral("Nicht ausgestempelt");
    d.nodecomment = QStringLiteral("Messe");
    d.mtr_date_confirmedbyuser = EncodeDate(2026, 4, 1);
    d.mtr_confirmedbyuser_nr = kDisplayE;
    d.mtr_date_rejected = EncodeDate(2026, 4, 2);
    d.mtr_rejectedby_nr = kS;
    d.mtr_rejectioncomment = QStringLiteral("Pause fehlt");
    d.surchargehours = 1.5;
    d.date_ignore_errors = EncodeDate(2026, 4, 3);
    d.ignoredby_nr = kS;
    d.absencetypename = QStringLiteral("Urlaub");
    d.holidayname = QStringLiteral("Ostermontag");
    d.isholidayhalfday = true;
    d.timestampcount = 2;
    // The stamps arrive as finished text from the caller. The hint function decides by column
    // whether to append them, and WTTotalsHintWantsStamps answers the same question beforehand.
    const QString stamps = QStringLiteral("  08:00 - 16:30");
    // The overtime column leaves out the stamps and the general warnings text, but names the
    // surcharge flag. The 1.5 hours appear as +1:30, and the half-day marker adds ½ to the holiday
    // label.
    EXPECT_EQ(WTTotalsHint(d, wtwttOvertimeHours, ctx, stamps),
              QStringLiteral("Kommentar: Messe\r\n\r\n"
                             "Bestätigt: 01.04.2026 von Muster, Erika.\r\n\r\n"
                             "Abgelehnt: 02.04.2026 von Sommer, Sven.\r\nAblehnungsgrund: Pause fehlt\r\n\r\n") +
                  GetWarningTypeText(wtwtExtraChargeLate) +
                  QStringLiteral("\r\n\r\nZuschläge: +1:30\r\n\r\n"
                                 "Fehler ignoriert: 03.04.2026 von Sommer, Sven.\r\n\r\n"
                                 "Urlaub\r\n\r\nFeiertag½: Ostermontag"));
    // the flags column names its flags, other columns carry the stamps
    const QString tags = WTTotalsHint(d, wtwttWarningTags, ctx, stamps);
    EXPECT_TRUE(tags.startsWith(QStringLiteral("Hinweise: Nicht ausgestempelt\r\n\r\nKommentar: Messe")));
    EXPECT_TRUE(tags.endsWith(QStringLiteral("\r\n\r\n") + stamps));
    EXPECT_TRUE(WTTotalsHintWantsStamps(d, wtwttComment));
    EXPECT_FALSE(WTTotalsHintWantsStamps(d, wtwttTargetHours));
    // 2000 characters force the cut. The limit of 1000 includes the three dots, so 997 characters
    // of text remain and the later paragraphs, stamps included, drop out.
    d.nodecomment = QString(2000, u'x');
    const QString cut = WTTotalsHint(d, wtwttComment, ctx, stamps);
    EXPECT_EQ(cut.size(), 1000);
    EXPECT_TRUE(cut.endsWith(QStringLiteral("...")));
}

TEST(WTTotalsDisplay, ComparisonKeepsTheFooterLast)
{
    TWorktimetotalRec a = day(2), b = day(3), footer = sums(ntwttFooter);
    a.actualhours = 9;
    b.actualhours = 7;
    for (bool ascending : {true, false}) {
        SCOPED_TRACE(ascending);
        // the base inverts the result for descending; the footer stays last either way
        const int sign = ascending ? 1 : -1;
        EXPECT_GT(sign * WTTotalsCompare(footer, a, wtwttDate, ascending), 0);
        EXPECT_LT(sign * WTTotalsCompare(a, footer, wtwttDate, ascending), 0);
    }
    EXPECT_GT(WTTotalsCompare(a, b, wtwttTotalHours, true), 0);
    EXPECT_LT(WTTotalsCompare(a, b, wtwttDate, true), 0);
    // equal values: by day
    b.actualhours = 9;
    EXPECT_LT(WTTotalsCompare(a, b, wtwttTotalHours, true), 0);
    // employee groups by last name, case-insensitive
    TWorktimetotalRec g1 = sums(ntwttUser), g2 = sums(ntwttUser);
    // Both groups have the same hours and the same groupbytext, which leaves the last name to
    // decide although the total hours column is requested.
    g1.lastname = QStringLiteral("zander");
    g2.lastname = QStringLiteral("Albers");
    EXPECT_GT(WTTotalsCompare(g1, g2, wtwttTotalHours, true), 0);
}

TEST(WTTotalsDisplay, CaptionsSettingsAndReportExpression)
{
    struct GroupCase {
        int stored;
        TqvWTTreeWorktimeTotalsGroupBy groupby;
        const char16_t *text;
    };
    // Stored numbers outside the known range must not break a saved setting: 7 and 42 fall back to
    // the highest grouping, and -1 to none, whose text is empty.
    const GroupCase groups[] = {
        {0, wtgbwttNone, u""},          {1, wtgbwttUser, u"Mitarbeiter"}, {2, wtgbwttWeek, u"Woche"},
        {3, wtgbwttMonth, u"Monat"},    {4, wtgbwttYear, u"Jahr"},        {5, wtgbwttMonthtotalRequest, u"Monatsabschluss"},
        {6, wtgbwttWorkgroup, u"Arbeitsgruppe"}, {7, wtgbwttWorkgroup, u"Arbeitsgruppe"},
        {42, wtgbwttWorkgroup, u"Arbeitsgruppe"}, {-1, wtgbwttNone, u""},
    };
    for (const GroupCase &c : groups) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(WTTotalsGroupByFromSetting(c.stored), c.groupby);
        EXPECT_EQ(WTTotalsGroupByText(WTTotalsGroupByFromSetting(c.stored)), QString::fromUtf16(c.text));
    }
    EXPECT_EQ(WTTotalsViewModeText(wtvmAll, 2026, 10, 3), QStringLiteral("Alles"));
    // The numbers after the mode are year, week and month. Each mode reads only what it needs: the
    // week text ignores the 12, and the month text takes the 3 and ignores the 10.
    EXPECT_EQ(WTTotalsViewModeText(wtvmWeek, 2020, 53, 12), QStringLiteral("KW 53/2020"));
    EXPECT_EQ(WTTotalsViewModeText(wtvmMonth, 2026, 10, 3), QStringLiteral("März 2026"));
    EXPECT_EQ(WTTotalsViewModeText(wtvmYear, 2026, 10, 3), QStringLiteral("2026"));
    // The button text for "all" is empty, although the view mode text for the same mode is
    // "Alles".
    EXPECT_EQ(WTTotalsViewModeButtonText(wtvmAll), QString());
    EXPECT_EQ(WTTotalsViewModeButtonText(wtvmMonth), QStringLiteral("Monat"));
    // Decimal reports print the bare field in brackets. Otherwise the field is wrapped in
    // WTHoursToTimestring, so the report itself turns the number into hours and minutes.
    EXPECT_EQ(WTTotalsHoursReportExpression(QStringLiteral("<actualhours>"), true), QStringLiteral("[<actualhours>]"));
    EXPECT_EQ(WTTotalsHoursReportExpression(QStringLiteral("<actualhours>"), false),
              QStringLiteral("[WTHoursToTimestring(<actualhours>)]"));
}

// The data set must keep raw values for the report, such as unrounded hours and real dates, next
// to the finished texts like the approval state.
TEST(WTTotalsDisplay, PrintRowsCarryTheDayFieldsInDayOrder)
{
    TWorktimetotalRec later = day(5), earlier = day(3);
    later.actualhours = 7.3333;
    later.username.clear();   // the master employee's name stands in
    later.mtr_approvalstate = wtwtasConfirmed;
    later.mtr_confirmedbyuser_nr = kDisplayE;
    later.mtr_date_confirmedbyuser = EncodeDate(2026, 4, 1);
    later.monthtotalrequest_nr = QStringLiteral("{C0000000-0000-4000-8000-000000000001}");
    later.nodecomment = QStringLiteral("Messe\r\nKeine Beschäftigung vorhanden");
    later.groupbytext = QStringLiteral("März 2026");
    // The later day is put first on purpose. Sorting by day moves it to second place, while
    // without sorting the given order stays. The rows are pointers, so both records must outlive
    // the calls.
    const std::vector<const TWorktimetotalRec *> rows{&later, &earlier};
    for (bool byday : {true, false}) {
        SCOPED_TRACE(byday);
        auto set = WTTotalsPrintRows(rows, byday, QStringLiteral("Muster, Erika (Master)"), context(true));
        // This check aborts the test on failure, because the reads below look fields up by name
        // and make no sense on a set with a different layout.
        ASSERT_EQ(set->FieldCount(), 35);
        EXPECT_EQ(set->RecordCount(), 2);
        set->First();
        // After this step the cursor stands on the later day in both runs, so the same
        // expectations serve the sorted and the unsorted set.
        if (byday)
            set->Next();   // the later day is second
        const auto field = [&set](const char *name) { return set->FieldIndex(QString::fromLatin1(name)); };
        EXPECT_EQ(set->AsString(field("Worktimetotal_nr")), later.worktimetotal_nr);
        EXPECT_EQ(set->AsDateTime(field("itemdate")), EncodeDate(2026, 3, 5));
        // Start and end carry the time of day alone. The date part is dropped here and stays
        // available in itemdate.
        EXPECT_EQ(set->AsDateTime(field("fromtime")), EncodeTime(8, 0, 0));
        EXPECT_EQ(set->AsDateTime(field("tilltime")), EncodeTime(16, 30, 0));
        EXPECT_DOUBLE_EQ(set->AsFloat(field("actualhours")), 7.3333);
        // A sum that was never set reaches the report as null, not as zero.
        EXPECT_TRUE(set->IsNull(field("accounttotalhours")));
        EXPECT_EQ(set->AsString(field("username")), QStringLiteral("Muster, Erika (Master)"));
        EXPECT_EQ(set->AsString(field("comment")), later.nodecomment);
        EXPECT_EQ(set->AsInteger(field("approvalstate")), 1);
        EXPECT_EQ(set->AsString(field("approvalstatetext")), QStringLiteral("Bestätigt"));
        EXPECT_EQ(set->AsString(field("confirmedbyuser")), QStringLiteral("Muster, Erika"));
        // A missing approver gives an empty string here, whereas the list cell for the same state
        // holds a single space.
        EXPECT_EQ(set->AsString(field("approvedbysupervisor")), QString());
        EXPECT_EQ(set->AsDateTime(field("date_confirmedbyuser")), EncodeDate(2026, 4, 1));
        EXPECT_EQ(set->AsString(field("monthtotalrequest_nr")), later.monthtotalrequest_nr);
        EXPECT_EQ(set->AsString(field("groupbytext")), QStringLiteral("März 2026"));
    }
}

} // namespace kl::test
