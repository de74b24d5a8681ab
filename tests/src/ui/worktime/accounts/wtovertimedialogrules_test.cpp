// What the overtime-account and the booking dialog decide without a window:
// the controls' state after a change, which controls reach the record (a
// disabled one never does, so a type-3 account stays type 3), the values of
// a new account or booking and the texts.
#include "wtovertimeaccountdialogrules.h"
#include "wtovertimebookingdialogrules.h"

#include <QDate>

#include <gtest/gtest.h>

namespace kl {

namespace {

TDateTime day(int y, int m, int d)
{
    return TDateTime::fromQDate(QDate(y, m, d));
}

TWTOvertimeaccountDialogInput existingAccount()
{
    TWTOvertimeaccountDialogInput in;
    in.hasUser = true;
    in.accounttype = 0;
    in.rightEdit = in.rightCreate = in.rightEditUsers = true;
    in.accounting.closingOn = true;
    return in;
}

TWTOvertimeBookingDialogInput newBooking()
{
    TWTOvertimeBookingDialogInput in;
    in.isNew = true;
    in.changed = true;
    in.rightEdit = in.rightCreate = true;
    in.hours = 1.5;
    in.begin = day(2026, 3, 1);
    in.end = day(2026, 3, 31);
    return in;
}

} // namespace

TEST(WTOvertimeaccountDialogRules, TheTypeComboOffersAllFiveTypes)
{
    EXPECT_EQ(WTOvertimeAccountTypeItems(),
              (QStringList{QStringLiteral("Überstunden"), QStringLiteral("Gleitzeit"), QStringLiteral("Konjunktur"),
                           QStringLiteral("Jahresarbeitszeit"), QStringLiteral("Lebensarbeitszeit")}));
}

TEST(WTOvertimeaccountDialogRules, AnExistingAccountIsReadOnlyButForRecalculatingAndAccounting)
{
    const TWTOvertimeaccountDialogState s = WTOvertimeaccountDialogStateOf(existingAccount());
    EXPECT_FALSE(s.userAreaEnabled);
    EXPECT_FALSE(s.detailEnabled);
    EXPECT_FALSE(s.typeEnabled);
    EXPECT_FALSE(s.userButtonVisible);
    EXPECT_FALSE(s.saveEnabled);
    EXPECT_TRUE(s.recalcEnabled);
    EXPECT_TRUE(s.hoursVisible);
    EXPECT_EQ(s.cancelCaption, QStringLiteral("Schließen"));
}

TEST(WTOvertimeaccountDialogRules, ANewAccountNeedsEmployeeTypeAndAChange)
{
    struct Case {
        const char *name;
        void (*change)(TWTOvertimeaccountDialogInput &);
        bool save, userValid, typeValid, detail;
    };
    const Case cases[] = {
        {"complete", [](auto &) {}, true, true, true, true},
        {"no employee", [](auto &in) { in.hasUser = false; }, false, false, true, true},
        {"type outside the five", [](auto &in) { in.accounttype = -1; }, false, true, false, true},
        {"type 4", [](auto &in) { in.accounttype = 4; }, true, true, true, true},
        {"unchanged", [](auto &in) { in.changed = false; }, false, true, true, true},
        {"create right only", [](auto &in) { in.rightEdit = false; }, true, true, true, true},
        {"neither right", [](auto &in) { in.rightEdit = in.rightCreate = false; }, true, true, true, false},
        {"main panel disabled", [](auto &in) { in.mainEnabled = false; }, false, true, true, true},
    };
    for (const Case &c : cases) {
        TWTOvertimeaccountDialogInput in = existingAccount();
        in.isNew = true;
        in.changed = true;
        c.change(in);
        const TWTOvertimeaccountDialogState s = WTOvertimeaccountDialogStateOf(in);
        EXPECT_EQ(s.saveEnabled, c.save) << c.name;
        EXPECT_EQ(s.userValid, c.userValid) << c.name;
        EXPECT_EQ(s.typeValid, c.typeValid) << c.name;
        EXPECT_EQ(s.detailEnabled, c.detail) << c.name;
        EXPECT_TRUE(s.userAreaEnabled) << c.name;
        EXPECT_FALSE(s.typeEnabled) << c.name;
    }
}

TEST(WTOvertimeaccountDialogRules, PanelsFollowTheClosingSettings)
{
    TWTOvertimeaccountDialogInput in = existingAccount();
    in.accounting = {false, true, false, false};
    TWTOvertimeaccountDialogState s = WTOvertimeaccountDialogStateOf(in);
    EXPECT_FALSE(s.hoursVisible);
    EXPECT_FALSE(s.accountingVisible);
    in.accounting = {true, false, true, true};
    in.userHasToConfirmTimes = true;
    s = WTOvertimeaccountDialogStateOf(in);
    EXPECT_TRUE(s.accountingVisible);
    EXPECT_TRUE(s.unconfirmedVisible);
    EXPECT_FALSE(s.unapprovedVisible);
    in.accounting.approvalWorkflow = false;
    in.supervisorHasToApproveTimes = true;
    s = WTOvertimeaccountDialogStateOf(in);
    EXPECT_FALSE(s.unconfirmedVisible);
    EXPECT_FALSE(s.unapprovedVisible);
    // the modified mark needs the edit right
    in.changed = true;
    EXPECT_TRUE(WTOvertimeaccountDialogStateOf(in).modifiedMark);
    EXPECT_EQ(WTOvertimeaccountDialogStateOf(in).cancelCaption, QStringLiteral("Abbruch"));
    in.rightEdit = false;
    EXPECT_FALSE(WTOvertimeaccountDialogStateOf(in).modifiedMark);
}

TEST(WTOvertimeaccountDialogRules, DisabledControlsNeverReachTheAccount)
{
    TWTOvertimeaccountData stored;
    stored.user_nr = QStringLiteral("{0A000000-0000-4000-8000-00000000000A}");
    stored.accounttype = int(wtotJahresarbeitszeit);
    stored.totalhours = 3.33333;
    stored.date_lastbooked = day(2026, 3, 9);
    // what the controls show of it: the hours rounded to minutes, the combo
    // (in the old form) without an entry for type 3
    TWTOvertimeaccountEntry entry;
    entry.user_nr = QStringLiteral("{0A000000-0000-4000-8000-00000000000B}");
    entry.accounttype = -1;
    entry.totalhours = 3.3333333333;
    entry.date_lastbooked = day(2026, 3, 1);
    TWTOvertimeaccountData fields = stored;
    WTOvertimeaccountEntryToData(entry, WTOvertimeaccountDialogStateOf(existingAccount()), fields);
    EXPECT_EQ(fields.accounttype, int(wtotJahresarbeitszeit));
    EXPECT_EQ(fields.user_nr, stored.user_nr);
    EXPECT_DOUBLE_EQ(fields.totalhours, 3.33333);
    EXPECT_EQ(fields.date_lastbooked, day(2026, 3, 9));

    // a new account takes employee, dates and hours, never the type
    TWTOvertimeaccountDialogInput newOne = existingAccount();
    newOne.isNew = true;
    fields = stored;
    entry.date_lastbooked = TDateTime::fromQDateTime(QDateTime(QDate(2026, 3, 1), QTime(12, 30)));
    WTOvertimeaccountEntryToData(entry, WTOvertimeaccountDialogStateOf(newOne), fields);
    EXPECT_EQ(fields.user_nr, entry.user_nr);
    EXPECT_EQ(fields.accounttype, int(wtotJahresarbeitszeit));
    EXPECT_EQ(fields.date_lastbooked, day(2026, 3, 1));
}

TEST(WTOvertimeaccountDialogRules, ANewAccountKeepsTypeEmployeeAndCreator)
{
    TWTOvertimeaccountData f;
    WTPrepareNewOvertimeaccount(f, QStringLiteral("{K}"), QStringLiteral("{U}"), 3, QStringLiteral("{C}"));
    EXPECT_EQ(f.overtimeaccount_nr, QStringLiteral("{K}"));
    EXPECT_EQ(f.user_nr, QStringLiteral("{U}"));
    EXPECT_EQ(f.accounttype, 3);
    EXPECT_EQ(f.creator_nr, QStringLiteral("{C}"));
    EXPECT_EQ(WTOvertimeaccountExistsText(0, QStringLiteral("Erika Muster")),
              QStringLiteral("Es besteht bereits ein Überstundenkonto vom Typ \"Überstunden\" für den Mitarbeiter "
                             "\"Erika Muster\"."));
    EXPECT_EQ(WTOvertimeaccountOpenText(-2.5), QStringLiteral("-2,50h"));
}

TEST(WTOvertimeBookingDialogRules, SavingWaitsForHoursAPeriodInOrderAndAChange)
{
    struct Case {
        const char *name;
        void (*change)(TWTOvertimeBookingDialogInput &);
        bool save, hoursValid, beginValid, endValid;
    };
    const Case cases[] = {
        {"complete", [](auto &) {}, true, true, true, true},
        {"no hours", [](auto &in) { in.hours = 0; }, false, false, true, true},
        {"negative hours", [](auto &in) { in.hours = -0.5; }, true, true, true, true},
        {"no begin", [](auto &in) { in.begin = TDateTime(); }, false, true, false, true},
        {"no end: no tint", [](auto &in) { in.end = TDateTime(); }, false, true, true, true},
        {"begin after end", [](auto &in) { in.begin = day(2026, 4, 1); }, false, true, true, false},
        {"one day", [](auto &in) { in.end = in.begin; }, true, true, true, true},
        {"unchanged", [](auto &in) { in.changed = false; }, false, true, true, true},
    };
    for (const Case &c : cases) {
        TWTOvertimeBookingDialogInput in = newBooking();
        c.change(in);
        const TWTOvertimeBookingDialogState s = WTOvertimeBookingDialogStateOf(in);
        EXPECT_EQ(s.saveEnabled, c.save) << c.name;
        EXPECT_EQ(s.hoursValid, c.hoursValid) << c.name;
        EXPECT_EQ(s.beginValid, c.beginValid) << c.name;
        EXPECT_EQ(s.endValid, c.endValid) << c.name;
    }
}

TEST(WTOvertimeBookingDialogRules, WhatAnExistingBookingLetsChange)
{
    const struct {
        const char *name;
        bool isNew, rightEdit, rightCreate, manual;
        TDateTime begin, end;
        bool detail, hours;
        const char *caption;
    } cases[] = {
        {"new", true, true, true, true, TDateTime(), TDateTime(), true, true, "Überstunden hinzufügen"},
        {"new with the create right only", true, false, true, true, TDateTime(), TDateTime(), true, true,
         "Überstunden hinzufügen"},
        {"from the month closing", false, true, true, false, day(2026, 2, 1), day(2026, 2, 28), false, false,
         "Überstunden"},
        {"manual", false, true, true, true, day(2026, 2, 1), day(2026, 2, 28), true, false, "Überstunden"},
        {"old without dates", false, true, true, false, TDateTime(), TDateTime(), true, false, "Überstunden"},
        {"without the edit right", false, false, true, true, day(2026, 2, 1), day(2026, 2, 28), false, false,
         "Überstunden"},
    };
    for (const auto &c : cases) {
        TWTOvertimeBookingDialogInput in = newBooking();
        in.isNew = c.isNew;
        in.rightEdit = c.rightEdit;
        in.rightCreate = c.rightCreate;
        in.loadedManual = c.manual;
        in.loadedBegin = c.begin;
        in.loadedEnd = c.end;
        const TWTOvertimeBookingDialogState s = WTOvertimeBookingDialogStateOf(in);
        EXPECT_EQ(s.detailEnabled, c.detail) << c.name;
        EXPECT_EQ(s.hoursEnabled, c.hours) << c.name;
        EXPECT_EQ(s.caption, QString::fromUtf8(c.caption)) << c.name;
    }
}

TEST(WTOvertimeBookingDialogRules, OnlyEnabledControlsReachTheBookingAndTheCommentAlways)
{
    TWTOvertimeData f;
    f.totalhours = 12;
    f.date_begin = day(2026, 2, 1);
    f.date_end = day(2026, 2, 28);
    TWTOvertimeBookingEntry entry;
    entry.hours = 11.9833;
    entry.begin = day(2026, 1, 1);
    entry.end = day(2026, 1, 31);
    entry.comment = QStringLiteral("geprüft");
    TWTOvertimeBookingDialogInput closing = newBooking();
    closing.isNew = false;
    closing.loadedBegin = f.date_begin;
    closing.loadedEnd = f.date_end;
    WTOvertimeBookingEntryToData(entry, WTOvertimeBookingDialogStateOf(closing), f);
    EXPECT_DOUBLE_EQ(f.totalhours, 12);
    EXPECT_EQ(f.date_begin, day(2026, 2, 1));
    EXPECT_EQ(f.comment, QStringLiteral("geprüft"));

    WTPrepareNewOvertimeBooking(f, QStringLiteral("{K}"), QStringLiteral("{A}"), QStringLiteral("{C}"));
    EXPECT_TRUE(f.manualentry);
    EXPECT_DOUBLE_EQ(f.totalhours, 0);
    EXPECT_TRUE(f.comment.isEmpty());
    EXPECT_EQ(f.date_begin.days(), 0);
    EXPECT_EQ(f.overtimeaccount_nr, QStringLiteral("{A}"));
    WTOvertimeBookingEntryToData(entry, WTOvertimeBookingDialogStateOf(newBooking()), f);
    EXPECT_DOUBLE_EQ(f.totalhours, 11.9833);
    EXPECT_EQ(f.date_end, day(2026, 1, 31));
}

} // namespace kl
