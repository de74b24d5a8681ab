// The reminder button's list, texts and choices, when a reminder comes up
// again after a change, the dialog's date presets, the RTF comment read as
// plain text, and the security-level button's list and lock: all without a
// window or a database.
#include "kl_reminderrules.h"
#include "kl_securitybuttonrules.h"

#include "datefunc.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Seconds are fixed at 0, and with the defaults the result is midnight, so at(2024, 1, 15) is a
// pure date without a time fraction.
TDateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return EncodeDateTime(year, month, day, hour, minute, 0);
}

// Expected times are compared as text down to the minute. Seconds drop out, so a value that is a
// fraction of a second late still prints the same minute.
QString shown(TDateTime value)
{
    return value.toQDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

} // namespace

// ---- the button's list and look

TEST(ReminderRules, LeadTimesReadAsDurationsBeforeTheDueTime)
{
    // Zero and negative minutes share one text. From 1440 minutes on the value reads in days,
    // 10080 / 1440 = 7, and the day word keeps its plural form even for 1.
    const struct {
        int minutes;
        const char *text;
    } cases[] = {
        {-5, "Exakter Zeitpunkt"}, {0, "Exakter Zeitpunkt"}, {5, "5 Minuten vorher"}, {30, "30 Minuten vorher"},
        {1440, "1 Tage vorher"},   {2880, "2 Tage vorher"},  {10080, "7 Tage vorher"}, {20160, "14 Tage vorher"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetLeadtimeText(c.minutes), QString::fromUtf8(c.text)) << c.minutes;
}

TEST(ReminderRules, TheListOfAnActiveReminderTicksItsLeadTimeOnly)
{
    // Each entry is one line of fields parted by semicolons: the caption first, then the value
    // that comes back when it is chosen, and the tick as the last field.
    const QStringList lines = KLReminderDropDownLines(true, MinutesToDateTime(30));
    // Stops here on a wrong size, because the checks below index into the list and would otherwise
    // run past its end.
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], QStringLiteral("< keine >;-1;1;-1;0"));
    EXPECT_EQ(lines[1], QStringLiteral("-"));
    EXPECT_EQ(lines[2], QStringLiteral("Exakter Zeitpunkt;0;1;-1;0"));
    EXPECT_EQ(lines[5], QStringLiteral("30 Minuten vorher;30;1;-1;1"));
    EXPECT_EQ(lines[9], QStringLiteral("2 Tage vorher;2880;1;-1;0"));
    // Counts the lines that carry a tick, so a second ticked lead time fails even at an index that
    // is not checked by itself.
    EXPECT_EQ(lines.filter(QStringLiteral(";1;-1;1")).size(), 1);
    // A lead time read back from a database with a sub-second difference still ticks.
    EXPECT_TRUE(KLReminderDropDownLines(true, MinutesToDateTime(30).days() + 0.2 / SecsPerDay)[5].endsWith(u'1'));
}

TEST(ReminderRules, TheListOfAnInactiveReminderTicksNoneEvenWithALeadTime)
{
    // The inactive state outweighs the 30 minutes passed in: the tick moves to the "< keine >"
    // line at index 0, and the line for 30 minutes at index 5 loses it.
    const QStringList lines = KLReminderDropDownLines(false, MinutesToDateTime(30));
    EXPECT_EQ(lines[0], QStringLiteral("< keine >;-1;1;-1;1"));
    EXPECT_EQ(lines.filter(QStringLiteral(";1;-1;1")).size(), 1);
    EXPECT_EQ(lines[5], QStringLiteral("30 Minuten vorher;30;1;-1;0"));
}

TEST(ReminderRules, AChosenValueSwitchesTheReminderOnWithItsMinutesOrOff)
{
    // Blanks around a number are tolerated, so " 15 " gives 15. Negative, empty and non-numeric
    // values, among them the separator's "-", switch the reminder off and set its lead time to 0.
    const struct {
        const char *value;
        bool active;
        int minutes;
    } cases[] = {
        {"30", true, 30}, {"0", true, 0}, {"2880", true, 2880}, {" 15 ", true, 15},
        {"-1", false, 0}, {"abc", false, 0}, {"", false, 0},     {"-", false, 0},
    };
    for (const auto &c : cases) {
        // Both outputs start with a wrong value, the opposite state and 99 minutes, so a choice
        // that leaves either of them unwritten fails.
        bool active = !c.active;
        TDateTime lead = MinutesToDateTime(99);
        KLReminderApplyChoice(QString::fromUtf8(c.value), active, lead);
        EXPECT_EQ(active, c.active) << c.value;
        // Compared in whole minutes, because the lead time is held as a fraction of a day.
        EXPECT_EQ(DateTimeToMinutes(lead), c.minutes) << c.value;
    }
}

TEST(ReminderRules, HintAndCaptionFollowTheState)
{
    // The hint has two lines parted by CR LF, and the second is the lead-time text. An inactive
    // reminder gets a single line, whatever lead time is still set.
    EXPECT_EQ(KLReminderHint(true, MinutesToDateTime(30)), QStringLiteral("Erinnerung\r\n30 Minuten vorher"));
    EXPECT_EQ(KLReminderHint(true, 0), QStringLiteral("Erinnerung\r\nExakter Zeitpunkt"));
    EXPECT_EQ(KLReminderHint(false, MinutesToDateTime(30)), QStringLiteral("Keine Erinnerung"));
    // The first argument picks "An" or "Aus". With the second one false the caption stays empty
    // even for an active reminder.
    EXPECT_EQ(KLReminderCaption(true, true), QStringLiteral("An"));
    EXPECT_EQ(KLReminderCaption(false, true), QStringLiteral("Aus"));
    EXPECT_EQ(KLReminderCaption(true, false), QString());
}

// ---- when the reminder comes up

TEST(ReminderRules, APostponedReminderStaysPostponedOnlyWhileDueAndLeadAreUnchanged)
{
    // Due at 10:00 with 30 minutes of lead, the reminder regularly comes up at 09:30. The cases
    // below are measured against that time.
    const TDateTime due = at(2025, 3, 14, 10);
    const TDateTime lead = MinutesToDateTime(30);
    TKLReminderData postponed;
    postponed.date_due = due;
    postponed.leadtime = lead;
    postponed.date_remind_again = at(2025, 3, 14, 9, 50);   // later than 09:30
    // The stored time of 09:00 lies before the regular 09:30, so it must not pull the reminder
    // forward.
    TKLReminderData early = postponed;
    early.date_remind_again = at(2025, 3, 14, 9);
    // With due and lead unchanged the later of the stored time and due minus lead wins: 09:50
    // against 09:30 stays 09:50. A change of either one drops the postponement, so 15 minutes of
    // lead give 10:00 - 0:15 = 09:45. A due time that is 0.3 seconds off still counts as
    // unchanged, and an empty earlier record yields the regular time.
    const struct {
        const char *name;
        TKLReminderData before;
        TDateTime due, lead;
        const char *expected;
    } cases[] = {
        {"new row", TKLReminderData{}, due, lead, "14.03.2025 09:30"},
        {"unchanged, postponed", postponed, due, lead, "14.03.2025 09:50"},
        {"unchanged, read back a little off", postponed, due.days() + 0.3 / SecsPerDay, lead, "14.03.2025 09:50"},
        {"unchanged, due again earlier", early, due, lead, "14.03.2025 09:30"},
        {"due a day earlier", postponed, at(2025, 3, 13, 10), lead, "13.03.2025 09:30"},
        {"due later", postponed, at(2025, 3, 15, 10), lead, "15.03.2025 09:30"},
        {"lead 15 minutes", postponed, due, MinutesToDateTime(15), "14.03.2025 09:45"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shown(KLRemindAgainAfterChange(c.before, c.due, c.lead)), QString::fromUtf8(c.expected)) << c.name;
}

// ---- the dialog's date presets

TEST(ReminderRules, DatePresetsCountFromNowAndHourPresetsRollOverMidnight)
{
    const QStringList texts = KLReminderDatePresetTexts();
    ASSERT_EQ(texts.size(), 15);
    EXPECT_EQ(texts[0], QStringLiteral("< freie Eingabe >"));
    EXPECT_EQ(texts[11], QStringLiteral("In 4 Wochen"));
    // The last day of January in a leap year, half an hour before midnight, makes one moment test
    // both the change of day and the different month lengths.
    const TDateTime now = at(2024, 1, 31, 23, 30);
    // Presets 1 to 3 add 1, 2 and 6 hours and replace the time as well, so 23:30 becomes 00:30 on
    // the next day. Presets 4 to 14 move the date and keep 08:15. From 11 on the results fit
    // calendar months cut to the month's last day: 31.01 becomes 29.02, then 30.04. Index 0 and
    // the indexes outside the list leave both values alone.
    const struct {
        int index;
        const char *expected;   // date and time afterwards
    } cases[] = {
        {0, "15.01.2024 08:15"},  {1, "01.02.2024 00:30"},  {2, "01.02.2024 01:30"},  {3, "01.02.2024 05:30"},
        {4, "31.01.2024 08:15"},  {5, "01.02.2024 08:15"},  {6, "02.02.2024 08:15"},  {7, "03.02.2024 08:15"},
        {8, "07.02.2024 08:15"},  {9, "14.02.2024 08:15"},  {10, "21.02.2024 08:15"}, {11, "29.02.2024 08:15"},
        {12, "30.04.2024 08:15"}, {13, "31.07.2024 08:15"}, {14, "31.01.2025 08:15"}, {15, "15.01.2024 08:15"},
        {-1, "15.01.2024 08:15"},
    };
    for (const auto &c : cases) {
        // Date and time go in and come out as separate values. They start on a day other than
        // now's, which shows whether a preset counts from now or leaves the input as it was.
        TDateTime date = at(2024, 1, 15);
        TDateTime time = EncodeTime(8, 15, 0);
        KLReminderApplyDatePreset(c.index, now, date, time);
        // A date is a whole number of days and a time a fraction of one, so their sum is the
        // complete moment.
        EXPECT_EQ(shown(date.days() + time.days()), QString::fromUtf8(c.expected)) << c.index;
        // An hour preset that left its time inside the date would have it counted twice wherever
        // the two are added.
        EXPECT_EQ(TimeOf(date).days(), 0.0) << c.index;
    }
}

// ---- the comment

TEST(ReminderRules, AnRtfCommentReadsAsItsPlainText)
{
    const struct {
        const char *rtf;
        const char *text;
    } cases[] = {
        {"Nur Text {mit} \\ Zeichen", "Nur Text {mit} \\ Zeichen"},
        {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Segoe UI;}}{\\colortbl ;\\red0\\green0\\blue0;}"
         "\\f0\\fs18 Gr\\'fc\\'dfe\\par Zeile 2\\par}",
         "Grüße\nZeile 2"},
        {"{\\rtf1{\\*\\generator Riched20;}Preis \\'80 5\\tab netto\\line Ende}", "Preis € 5\tnetto\nEnde"},
        {"{\\rtf1\\uc1 Euro \\u8364? und \\{Klammern\\} und \\\\}", "Euro € und {Klammern} und \\"},
        {"{\\rtf1\\uc2 Zwei \\u8364\\'80\\'80 ersetzt}", "Zwei € ersetzt"},
        {"{\\rtf1 {\\b fett} und {\\i kursiv}\\par\\par}", "fett und kursiv"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLRtfToPlainText(QString::fromUtf8(c.rtf)), QString::fromUtf8(c.text)) << c.rtf;
    // Leading blanks do not hide the header, but the backslash is required: "{rtf" counts as
    // ordinary text.
    EXPECT_TRUE(KLIsRtfText(QStringLiteral("  {\\rtf1 x}")));
    EXPECT_FALSE(KLIsRtfText(QStringLiteral("{rtf")));
}

// ---- the security-level button

TEST(SecurityButtonRules, TheListEndsAtTheUsersLevelAndTheSetLevelIsTickedAndDisabled)
{
    // The arguments are the set level, the user's level and the admin flag. User level 2 gives the
    // entries 0 to 2. The set level 1 has 0 in its third field, which disables it, and 1 in its
    // last, which ticks it.
    EXPECT_EQ(KLSecuritylevelDropDownLines(1, 2, false),
              (QStringList{QStringLiteral("keine;0;1;0;0"), QStringLiteral("Niedrig;1;0;1;1"),
                           QStringLiteral("Mittel;2;1;2;0")}));
    // The admin flag opens the full list of six although the user's own level is 0.
    const QStringList admin = KLSecuritylevelDropDownLines(5, 0, true);
    ASSERT_EQ(admin.size(), 6);
    EXPECT_EQ(admin[5], QStringLiteral("Streng vertr.;5;0;5;1"));
    EXPECT_EQ(admin[3], QStringLiteral("Hoch;3;1;3;0"));
    // At user level 0 a single entry remains, and being the set level it is ticked and disabled
    // too.
    EXPECT_EQ(KLSecuritylevelDropDownLines(0, 0, false), QStringList{QStringLiteral("keine;0;0;0;1")});
    // A level above the user's own ticks nothing.
    for (const QString &l : KLSecuritylevelDropDownLines(4, 1, false))
        EXPECT_TRUE(l.endsWith(QStringLiteral(";0"))) << l.toStdString();
    // Never beyond 5.
    EXPECT_EQ(KLSecuritylevelDropDownLines(0, 9, false).size(), 6);
}

TEST(SecurityButtonRules, ValueHintAndLock)
{
    // Empty and non-numeric values fall back to level 0, while a leading blank is tolerated.
    const struct {
        const char *value;
        int level;
    } values[] = {{"3", 3}, {"0", 0}, {"x", 0}, {"", 0}, {" 2", 2}};
    for (const auto &v : values)
        EXPECT_EQ(KLSecuritylevelFromValue(QString::fromUtf8(v.value)), v.level) << v.value;
    EXPECT_EQ(KLSecuritylevelHint(0), QStringLiteral("Sicherheitsstufe: keine"));
    EXPECT_EQ(KLSecuritylevelHint(5), QStringLiteral("Sicherheitsstufe: Streng vertr."));

    // The button locks when the set level is above the user's: 4 against 3 locks, 3 against 3 does
    // not. The admin flag lifts the lock even for 5 against 0.
    const struct {
        int level, userLevel;
        bool admin, locks;
    } locks[] = {{4, 3, false, true}, {3, 3, false, false}, {1, 3, false, false}, {5, 0, true, false},
                 {1, 0, false, true}};
    for (const auto &l : locks)
        EXPECT_EQ(KLSecuritylevelLocksButton(l.level, l.userLevel, l.admin), l.locks) << l.level << " " << l.userLevel;
}
