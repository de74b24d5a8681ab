// The work-time configuration window without widgets: the pages and their
// rights, the page it opens on, the settings page against the settings
// object, which controls are enabled, the approval change and the holiday
// year warning.
#include "wtconfigwindowrules.h"

#include "sysconfiguration.h"
#include "wtconfigshared.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace kl;

namespace {

// Stands in for the real rights lookup: a right counts as held when its GUID text is in the set.
// The lambda captures the set by reference and callers pass temporaries such as {}, so the lookup
// is valid only while this call runs.
std::vector<TKLPageTab> tabsWithRights(const QSet<QString> &held)
{
    return WTConfigPageTabs([&held](const QString &right) { return held.contains(right); });
}

// Turns a null-terminated UTF-16 GUID into a QString, so that rights are compared by their text
// and not by the address of the literal.
QString right(const char16_t *guid)
{
    return QString::fromUtf16(guid);
}

} // namespace

TEST(WTConfigWindowRules, TheTenPagesHaveTheirCaptionsRightsAndHelpTopicsInTabOrder)
{
    // The row number is the page index, so a row moved here means a page moved in the window. A
    // null right marks a page that needs none; this holds for rows 4 and 9.
    const struct {
        const char *caption;
        const char16_t *right;
        const char *topic;
    } pages[] = {
        {"Arbeitszeitmodelle", u"{055533D9-8808-448C-89ED-42A319718DDF}", "wtconfig.htm"},
        {"Feiertage", u"{1A75FCE3-61D2-4187-9710-9C60B8BB7888}", "holidays.htm"},
        {"Pausenregelungen", u"{A22DB722-BF68-4A8E-AF85-2BA5FB7A01AB}", "breaktimerules.htm"},
        {"Überstundenregelungen", u"{8D23A19A-B319-42B8-AFA4-DA1D7DE7E2B3}", "overtimerules.htm"},
        {"Abwesenheitsarten", nullptr, "absencetypes.htm"},
        {"Standorte", u"{4C1A82FB-2482-4EB5-96FD-6058EE82D5A5}", "companysites.htm"},
        {"Abteilungen", u"{46D97994-6AE2-436D-9834-AD7A2FCB4CF9}", "departments.htm"},
        {"Arbeitsplätze", u"{FCCA295B-11CD-477F-B340-ED7D10AB8E2E}", "workplaces.htm"},
        {"Stempelkarten", u"{67EC6DBE-B0A3-426E-9B09-8B09994F7006}", "stampcards.htm"},
        {"Systemeinstellungen", nullptr, "wtsettings.htm"},
    };
    // ASSERT, not EXPECT: with a page count above the ten rows the loop would read past the end of
    // the table.
    ASSERT_EQ(std::size(pages), size_t(kWTConfigPageCount));
    for (int i = 0; i < kWTConfigPageCount; ++i) {
        const TWTConfigPageInfo info = WTConfigPageInfo(i);
        EXPECT_EQ(info.caption, QString::fromUtf8(pages[i].caption)) << i;
        EXPECT_EQ(info.helpTopic, QString::fromUtf8(pages[i].topic)) << i;
        // The null case needs its own check on the pointer. Passed through right(), a null pointer
        // and an empty literal would both give an empty string and compare equal.
        if (pages[i].right)
            EXPECT_EQ(right(info.right), right(pages[i].right)) << i;
        else
            EXPECT_EQ(info.right, nullptr) << i;
    }
    // Valid indexes run from 0 to 9. The first value on either side of that range must give an
    // info with an empty caption.
    EXPECT_TRUE(WTConfigPageInfo(10).caption.isEmpty());
    EXPECT_TRUE(WTConfigPageInfo(-1).caption.isEmpty());
}

TEST(WTConfigWindowRules, WithoutAnyViewRightOnlyTheAbsenceTypesAndTheSettingsAreShown)
{
    const std::vector<TKLPageTab> tabs = tabsWithRights({});
    // Hidden pages keep their place in the vector. The index of a tab therefore stays the page
    // number, which the lookups by wtcp constant rely on.
    ASSERT_EQ(tabs.size(), size_t(kWTConfigPageCount));
    for (int i = 0; i < kWTConfigPageCount; ++i) {
        const bool shown = i == wtcpAbsencetypes || i == wtcpSystem;
        EXPECT_EQ(tabs[size_t(i)].visible, shown) << i;
        EXPECT_EQ(tabs[size_t(i)].enabled, shown) << i;
    }
    // A single right opens its own page and no other guarded one, shown here by the holidays
    // staying hidden.
    const std::vector<TKLPageTab> cards = tabsWithRights({right(kWTRightViewStampcard)});
    EXPECT_TRUE(cards[wtcpStampcards].visible);
    EXPECT_FALSE(cards[wtcpHolidays].visible);
}

TEST(WTConfigWindowRules, TheStartPageIsTheAskedOrStoredPageWhenUsableElseTheFirstUsable)
{
    // One right for each of the eight guarded pages; the two pages without a right need no entry.
    const QSet<QString> all = {right(u"{055533D9-8808-448C-89ED-42A319718DDF}"), right(kWTRightViewHoliday),
                               right(kWTRightViewBreaktimerules),     right(kWTRightViewOvertimerules),
                               right(kWTRightViewCompanysite),        right(kWTRightViewDepartment),
                               right(kWTRightViewWorkplace),          right(kWTRightViewStampcard)};
    QSet<QString> noCards = all;
    noCards.remove(right(kWTRightViewStampcard));
    // Built from noCards, so this set lacks three rights: stamp cards, work-time models and
    // holidays. Pages 0, 1 and 8 are hidden and page 2 is the first usable one.
    QSet<QString> noModels = noCards;
    noModels.remove(right(u"{055533D9-8808-448C-89ED-42A319718DDF}"));
    noModels.remove(right(kWTRightViewHoliday));
    const struct {
        const char *what;
        QSet<QString> rights;
        // An asked page of -1 means that no page was asked for, and the stored page decides: -1
        // with 3 stored opens 3. Out-of-range values end at the nearest page, 42 at 9 and a stored
        // -5 at 0. A hidden page gives way to the first usable one: asking for 1 without any
        // rights opens 4.
        int asked, stored, expected;
    } cases[] = {
        {"asked page shown", all, 8, 0, 8},
        {"stamp cards without their right", noCards, 8, 0, 0},
        {"the page last used", all, -1, 3, 3},
        {"nothing stored", all, -1, 0, 0},
        {"the page last used is hidden now", noCards, -1, 8, 0},
        {"an index beyond the last page", all, 42, 0, 9},
        {"a negative stored index", all, -1, -5, 0},
        {"no model or holiday right: the first usable is the break rules", noModels, 0, 0, 2},
        {"settings page without rights", {}, 9, 0, 9},
        {"nothing usable but absence types and settings", {}, 1, 0, 4},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WTConfigStartPage(c.asked, c.stored, tabsWithRights(c.rights)), c.expected) << c.what;
}

TEST(WTConfigWindowRules, TheSettingsPageMirrorsTheConfigWTFieldsBothWays)
{
    TSysConfiguration cfg;
    cfg.WTManualEntryRangeActive = true;
    cfg.WTManualEntryRangeDays = 14;
    cfg.WTEditTimesRangeActive = false;
    cfg.WTEditTimesRangeDays = 3;
    // One mode in the configuration becomes two flags on the page, so manual must come back as
    // manual set and automatic clear.
    cfg.WTMonthEndClosingMode = wtmecmManual;
    cfg.WTAccountOnlyWhenNoErrors = false;
    cfg.WTUserCanAccountOwnTimes = true;
    cfg.WTUseApprovementWorkflow = true;
    cfg.WTUserHasToConfirmTimes = false;
    cfg.WTSupervisorHasToApproveTimes = true;
    // The page holds the account type as a number, and hours must arrive there as 0.
    cfg.WTVacationAccounttype = wtvaHours;
    cfg.WTVacationRequestActive = true;
    cfg.WTVacationRequestNotify_nr = QStringLiteral("{00000000-0000-0000-0000-0000000000AA}");
    cfg.WTVacationRequestNotifySendEmail = true;
    cfg.WTVacationRequestNotifyWorkgroupInChargeOf = false;
    cfg.WTVacationRequestNotifyDepartmentInChargeOf = true;
    // The page has only a yes or no for the final approval. This type must read as yes and be
    // restored from it when the page is written back.
    cfg.WTVacationRequestApprovementtype = wtvratCheckApprove;
    cfg.WTVacationRequestFinalApprover_nr = QStringLiteral("{00000000-0000-0000-0000-0000000000BB}");

    const TWTSystemSettingsPage page = WTSystemSettingsFromConfig(cfg);
    EXPECT_TRUE(page.manualEntryRangeActive);
    EXPECT_EQ(page.manualEntryRangeDays, 14);
    EXPECT_EQ(page.editTimesRangeDays, 3);
    EXPECT_TRUE(page.monthClosingManual);
    EXPECT_FALSE(page.monthClosingAuto);
    EXPECT_EQ(page.vacationAccounttype, 0);
    EXPECT_TRUE(page.finalApproval);

    // Starts from a fresh configuration, so a field that the write leaves out keeps its default
    // and shows up as a difference wherever that default is not the value set above.
    TSysConfiguration copy;
    WTSystemSettingsToConfig(page, copy);
    EXPECT_EQ(WTSystemSettingsFromConfig(copy), page);
    // Checked on the configuration itself, because comparing two pages would not notice a
    // different approval type that also reads as final approval.
    EXPECT_EQ(copy.WTVacationRequestApprovementtype, wtvratCheckApprove);
    EXPECT_EQ(copy.WTVacationRequestFinalApprover_nr, cfg.WTVacationRequestFinalApprover_nr);
}

TEST(WTConfigWindowRules, TheMonthClosingRadiosGiveManualBeforeAutomaticBeforeOff)
{
    // The last row sets both flags and expects manual, which fixes the order in which they are
    // tested: manual wins over automatic, and off is left when neither is set.
    const struct {
        bool manual, automatic;
        TWTMonthEndClosingMode mode;
    } cases[] = {
        {true, false, wtmecmManual}, {false, true, wtmecmAuto}, {false, false, wtmecmOff}, {true, true, wtmecmManual}};
    for (const auto &c : cases) {
        TWTSystemSettingsPage page;
        page.monthClosingManual = c.manual;
        page.monthClosingAuto = c.automatic;
        // A new configuration for each case, so that the mode cannot be left over from the case
        // before.
        TSysConfiguration cfg;
        WTSystemSettingsToConfig(page, cfg);
        EXPECT_EQ(cfg.WTMonthEndClosingMode, c.mode) << c.manual << c.automatic;
    }
}

TEST(WTConfigWindowRules, DayCountsAreStoredWithinZeroTo365AndKeptWhileUnrestricted)
{
    TWTSystemSettingsPage page;
    // Switching the restriction off must not clear its day count: the 30 is still written, and is
    // there again when the restriction is switched back on.
    page.manualEntryRangeActive = false;
    page.manualEntryRangeDays = 30;   // greyed out, kept as it is
    page.editTimesRangeDays = 1000;
    TSysConfiguration cfg;
    WTSystemSettingsToConfig(page, cfg);
    EXPECT_FALSE(cfg.WTManualEntryRangeActive);
    EXPECT_EQ(cfg.WTManualEntryRangeDays, 30u);
    EXPECT_EQ(cfg.WTEditTimesRangeDays, 365u);
    // The configuration still holds 365 from the first write, so 0 proves a new value was stored.
    // It also shows that the lower limit applies to the signed number: -4 taken as unsigned would
    // be huge and end at 365.
    page.editTimesRangeDays = -4;
    WTSystemSettingsToConfig(page, cfg);
    EXPECT_EQ(cfg.WTEditTimesRangeDays, 0u);
}

TEST(WTConfigWindowRules, ControlsAreEnabledByTheirSwitchesAndAllDisabledWithoutTheSettingsRight)
{
    TWTSystemSettingsPage on;
    on.manualEntryRangeActive = true;
    on.editTimesRangeActive = true;
    on.monthClosingManual = true;
    on.monthClosingAuto = false;
    on.useApprovementWorkflow = true;
    on.vacationRequestActive = true;
    on.finalApproval = true;
    TWTSystemSettingsPage automatic = on;
    automatic.monthClosingManual = false;
    automatic.monthClosingAuto = true;
    TWTSystemSettingsPage noWorkflow = on;
    noWorkflow.useApprovementWorkflow = false;
    // Only two switches are cleared here; for the others the case relies on the defaults of a new
    // page.
    TWTSystemSettingsPage off;
    off.monthClosingAuto = false;
    off.vacationRequestActive = false;

    const struct {
        const char *what;
        TWTSystemSettingsPage page;
        bool right;
        // Filled by position, so the seven values follow the member order of the struct.
        // Reordering its members would shift the expectations without a compile error. Automatic
        // closing turns off both the month and the approval options even with the workflow on,
        // while manual closing without the workflow turns off the approval options alone.
        TWTSystemControlStates expected;
    } cases[] = {
        {"everything switched on", on, true, {true, true, true, true, true, true, true}},
        {"automatic closing", automatic, true, {true, true, true, false, false, true, true}},
        {"manual closing without workflow", noWorkflow, true, {true, true, true, true, false, true, true}},
        {"everything off", off, true, {true, false, false, false, false, false, false}},
        {"no settings right", on, false, {false, false, false, false, false, false, false}},
    };
    for (const auto &c : cases) {
        // The members are compared one by one so that a failure names the control as well as the
        // case.
        const TWTSystemControlStates s = WTSystemControlStates(c.page, c.right);
        EXPECT_EQ(s.pageEnabled, c.expected.pageEnabled) << c.what;
        EXPECT_EQ(s.manualEntryDaysEnabled, c.expected.manualEntryDaysEnabled) << c.what;
        EXPECT_EQ(s.editTimesDaysEnabled, c.expected.editTimesDaysEnabled) << c.what;
        EXPECT_EQ(s.monthOptionsEnabled, c.expected.monthOptionsEnabled) << c.what;
        EXPECT_EQ(s.approvalOptionsEnabled, c.expected.approvalOptionsEnabled) << c.what;
        EXPECT_EQ(s.notifyEnabled, c.expected.notifyEnabled) << c.what;
        EXPECT_EQ(s.finalApproverEnabled, c.expected.finalApproverEnabled) << c.what;
    }
}

TEST(WTConfigWindowRules, OnlyTheFourApprovalSettingsCountAsAnApprovalChangeOnAnEnabledShownPage)
{
    TSysConfiguration cfg;
    // All four approval settings start as true, so that setting one to false in a case below is a
    // real change.
    cfg.WTUseApprovementWorkflow = true;
    cfg.WTUserHasToConfirmTimes = true;
    cfg.WTSupervisorHasToApproveTimes = true;
    cfg.WTUserCanAccountOwnTimes = true;
    // Read from the same configuration the page is later compared with, so the only difference in
    // a case is the one its function makes.
    const TWTSystemSettingsPage same = WTSystemSettingsFromConfig(cfg);
    const struct {
        const char *what;
        std::function<void(TWTSystemSettingsPage &)> change;
        bool approval;
    } cases[] = {
        {"nothing", [](TWTSystemSettingsPage &) {}, false},
        {"workflow", [](TWTSystemSettingsPage &p) { p.useApprovementWorkflow = false; }, true},
        {"confirm", [](TWTSystemSettingsPage &p) { p.userHasToConfirmTimes = false; }, true},
        {"approve", [](TWTSystemSettingsPage &p) { p.supervisorHasToApproveTimes = false; }, true},
        {"own times", [](TWTSystemSettingsPage &p) { p.userCanAccountOwnTimes = false; }, true},
        {"errors", [](TWTSystemSettingsPage &p) { p.accountOnlyWhenNoErrors = !p.accountOnlyWhenNoErrors; }, false},
        {"month mode", [](TWTSystemSettingsPage &p) { p.monthClosingManual = !p.monthClosingManual; }, false},
        {"vacation", [](TWTSystemSettingsPage &p) { p.vacationRequestActive = !p.vacationRequestActive; }, false},
    };
    for (const auto &c : cases) {
        TWTSystemSettingsPage page = same;
        c.change(page);
        EXPECT_EQ(WTApprovalSettingChanged(page, cfg, true, true), c.approval) << c.what;
        // The same edits must count as no change when the page is hidden or disabled, even for the
        // four approval settings.
        EXPECT_FALSE(WTApprovalSettingChanged(page, cfg, false, true)) << c.what << ": tab hidden";
        EXPECT_FALSE(WTApprovalSettingChanged(page, cfg, true, false)) << c.what << ": page disabled";
    }
}

TEST(WTConfigWindowRules, TheHolidayWarningNamesTheCurrentYearWhileAnotherIsShown)
{
    // The first argument is the year shown, the second the current one. The text names the current
    // year whether the shown one lies after or before it: 2027 and 2019 both give 2026.
    EXPECT_EQ(WTHolidayYearWarning(2027, 2026), QStringLiteral("Sie haben nicht das aktuelle Jahr (2026) ausgewählt"));
    EXPECT_EQ(WTHolidayYearWarning(2019, 2026), QStringLiteral("Sie haben nicht das aktuelle Jahr (2026) ausgewählt"));
    EXPECT_EQ(WTHolidayYearWarning(2026, 2026), QString());
    // Zero or a negative number is not taken as a different year, so no warning appears although
    // it is unequal to 2026.
    EXPECT_EQ(WTHolidayYearWarning(0, 2026), QString());
    EXPECT_EQ(WTHolidayYearWarning(-3, 2026), QString());
}
