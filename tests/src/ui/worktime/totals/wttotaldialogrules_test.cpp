// The day-total dialog's rules without a window: which control values reach
// the day total (hours never cut to whole minutes) and the state of the
// controls for a day total, its changes, its request and the rights.
#include "wttotaldialogrules.h"

#include "wtabsences.h"
#include "wtdefaultdata.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kl;

namespace {

// A day without absence occurs in two spellings, this empty-GUID text and an empty string. The
// tests use both, because whichever spelling was loaded has to come back.
const QString kNone = QString::fromUtf16(kWTEmptyKey);
const QString kShort = kWTAbsencetypeShortwork.toString();
const QString kShortHalf = kWTAbsencetypeShortworkHalf.toString();
const QString kHoliday = kWTAbsencetypeHoliday.toString();
const QString kSick = QStringLiteral("{D90A7B19-FD16-4941-8288-0D52EA1CA149}");
const QString kUser = QStringLiteral("{E1000000-0000-4000-8000-000000000001}");
const QString kWeek = QStringLiteral("{DB74F1CA-A4AA-4DB9-BFC6-1E4969BD1702}");

// The start and end carry 37 seconds and the hours are thirds, so a start cut to the minute or
// hours rounded to two decimals would compare unequal. The figures agree with each other: 7:58:37
// to 15:18:37 is 7:20, or 22/3 h, and 22/3 - 8 gives the -2/3 h of overtime.
TWTWorktimetotalData loadedDay()
{
    TWTWorktimetotalData d;
    d.worktimetotal_nr = QStringLiteral("{7A000000-0000-4000-8000-000000000001}");
    d.user_nr = kUser;
    d.fromtime = EncodeDate(2026, 3, 9) + EncodeTime(7, 58, 37, 0);
    d.tilltime = EncodeDate(2026, 3, 9) + EncodeTime(15, 18, 37, 0);
    d.actualhours = 22.0 / 3.0;  // 7:20, 7.3333 h
    d.targethours = 8.0;
    d.overtimehours = -2.0 / 3.0;
    d.breakhours = 0.4;
    d.shortworkhours = 7.0 / 3.0;  // 2:20, 2.3333 h
    d.absencetype_nr = kShort;
    d.workmodelweek_nr = kWeek;
    d.comment = QStringLiteral("Anlieferung\r\nLager");
    return d;
}

TWTTotalDialogEntry shownEntry(const TWTWorktimetotalData &d)
{
    // what the dialog's controls hold right after showing the day total
    TWTTotalDialogEntry e;
    e.absencetype_nr = d.absencetype_nr;
    // Rounded, not truncated: 7/3 h times 60 may land just below 140 in floating point, and a
    // plain cast would then show 139 minutes.
    e.shortworkminutes = int(std::lround(d.shortworkhours * 60.0));
    // The entry holds bare line feeds while the day total stores CR LF, so an untouched comment
    // already differs in spelling. The rules must not take that for a change.
    e.comment = WTTotalShownComment(d.comment).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return e;
}

} // namespace

// Shows a day total, reads the controls back at once and expects nothing to have moved, which is
// what keeps opening and saving a day from altering it.
TEST(WTTotalDialogRules, ShownControlsGiveBackTheLoadedDayTotalUnchanged)
{
    struct Case {
        const char *name;
        QString absence;
        double shortwork;
        QString comment;
        bool editable;
    };
    // The second case is the tight one: 1.99999 h shows as 120 minutes, and copying those back
    // would store 2.0 h. The blank comments must survive as stored, whatever the dialog shows for
    // them.
    const Case cases[] = {
        {"short-time day of 2.3333 h, editable", kShort, 7.0 / 3.0, QStringLiteral("x"), true},
        {"half short-time day of 1.99999 h", kShortHalf, 1.99999, QString(), true},
        {"day without absence, no spelling", QString(), 0.0, QStringLiteral("   "), false},
        {"day with the empty GUID", kNone, 0.0, QStringLiteral("\t\r\n"), false},
        {"holiday with a Windows comment", kHoliday, 0.0, QStringLiteral("a\r\nb\r\n"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TWTWorktimetotalData loaded = loadedDay();
        loaded.absencetype_nr = c.absence;
        loaded.shortworkhours = c.shortwork;
        loaded.comment = c.comment;
        // Starts as a copy of the loaded day, so a field differs afterwards only if the call wrote
        // to it.
        TWTWorktimetotalData fields = loaded;
        WTTotalEntryToData(shownEntry(loaded), loaded, c.editable, fields);
        EXPECT_EQ(fields.absencetype_nr, loaded.absencetype_nr);
        // Compared exactly on purpose; a tolerance would hide hours that had been through whole
        // minutes.
        EXPECT_EQ(fields.shortworkhours, loaded.shortworkhours);
        EXPECT_EQ(fields.comment, loaded.comment);
        EXPECT_EQ(fields.actualhours, loaded.actualhours);
        EXPECT_EQ(fields.fromtime, loaded.fromtime);
    }
}

TEST(WTTotalDialogRules, ShortTimeHoursComeBackOnlyWhenEditableAndMoreThanHalfAMinuteOff)
{
    struct Case {
        int minutes;
        bool editable;
        // True when the hours are expected to come from the entered minutes, false when the stored
        // value has to stay.
        bool copied;
    };
    // stored 2.3333 h = 140 minutes
    const Case cases[] = {
        {140, true, false}, {139, true, true}, {141, true, true}, {180, true, true},
        {0, true, true},    {180, false, false}, {0, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.minutes << " min, editable " << c.editable);
        const TWTWorktimetotalData loaded = loadedDay();
        TWTWorktimetotalData fields = loaded;
        TWTTotalDialogEntry e = shownEntry(loaded);
        e.shortworkminutes = c.minutes;
        WTTotalEntryToData(e, loaded, c.editable, fields);
        // 139 minutes, one off the stored 140, give 139/60 = 2.3167 h. The same field ignores 180
        // minutes when it is not editable and keeps 2.3333 h.
        EXPECT_DOUBLE_EQ(fields.shortworkhours, c.copied ? c.minutes / 60.0 : loaded.shortworkhours);
    }
}

TEST(WTTotalDialogRules, ChangedAbsenceAndCommentReachTheDayTotal)
{
    const TWTWorktimetotalData loaded = loadedDay();
    TWTWorktimetotalData fields = loaded;
    TWTTotalDialogEntry e = shownEntry(loaded);
    e.absencetype_nr = kSick;
    e.comment = QStringLiteral("Arzttermin");
    // The flag is false here, yet absence and comment are copied: it governs the short-time hours
    // alone.
    WTTotalEntryToData(e, loaded, false, fields);
    EXPECT_EQ(fields.absencetype_nr, kSick);
    EXPECT_EQ(fields.comment, QStringLiteral("Arzttermin"));
    // "< kein >" over a set absence clears it with the empty GUID
    e.absencetype_nr = kNone;
    // Runs on the same target, which still holds the sick type from the first call, while the
    // loaded day still has short-time work. The empty GUID therefore has to replace a value
    // already written.
    WTTotalEntryToData(e, loaded, false, fields);
    EXPECT_EQ(fields.absencetype_nr, kNone);
}

TEST(WTTotalDialogRules, StateFollowsRequestRightsAbsenceWorkModelAndChanges)
{
    struct Case {
        const char *name;
        bool blocked;
        TWTTotalDialogRights rights;
        QString absence;
        QString workmodel;
        bool changed;
        // expected
        bool detail, shortwork, absenceEnabled, save, mark;
        const char *cancel;
    };
    const TWTTotalDialogRights all{true, true, true};
    // The rows fix how the states combine. Saving needs a change, a work model and no block; the
    // modified mark also needs the edit right, so the row without it can save but shows no mark.
    // The short-time field opens for both short-time types, and the cancel caption follows the
    // change flag alone.
    const Case cases[] = {
        {"unchanged short-time day", false, all, kShort, kWeek, false, true, true, true, false, false, "Schließen"},
        {"changed comment", false, all, kSick, kWeek, true, true, false, true, true, true, "Abbruch"},
        {"half short-time day", false, all, kShortHalf, kWeek, false, true, true, true, false, false, "Schließen"},
        {"holiday keeps its absence", false, all, kHoliday, kWeek, true, true, false, false, true, true, "Abbruch"},
        {"no work model, changed", false, all, kSick, kNone, true, true, false, true, false, false, "Abbruch"},
        {"blocked by the request", true, all, kShort, kWeek, false, false, false, false, false, false, "Schließen"},
        {"without edit right", false, {false, true, true}, kShort, kWeek, true, false, false, false, true, false,
         "Abbruch"},
        {"without absence right", false, {true, false, true}, kSick, kWeek, false, true, false, false, false, false,
         "Schließen"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TWTWorktimetotalData d = loadedDay();
        d.absencetype_nr = c.absence;
        d.workmodelweek_nr = c.workmodel;
        const TWTTotalDialogState s = RefreshWTTotalDialogState(d, c.changed, c.blocked, c.rights);
        EXPECT_EQ(s.blocked, c.blocked);
        EXPECT_EQ(s.detailEnabled, c.detail);
        EXPECT_EQ(s.shortworkEnabled, c.shortwork);
        EXPECT_EQ(s.absenceEnabled, c.absenceEnabled);
        EXPECT_EQ(s.saveEnabled, c.save);
        EXPECT_EQ(s.modifiedMark, c.mark);
        EXPECT_EQ(s.cancelCaption, QString::fromUtf8(c.cancel));
        // Derived from the inputs instead of a table column, which works because each of these
        // rows has an employee.
        EXPECT_EQ(s.editUserEnabled, !c.blocked && c.rights.editUsers);
    }
    // a missing employee or date shows the required-field colour
    TWTWorktimetotalData empty;
    // Nothing blocks and all rights are given, yet the employee button stays off, since a day
    // total without an employee has nobody to open.
    const TWTTotalDialogState s = RefreshWTTotalDialogState(empty, false, false, all);
    EXPECT_FALSE(s.userValid);
    EXPECT_FALSE(s.dateValid);
    EXPECT_FALSE(s.editUserEnabled);
}
