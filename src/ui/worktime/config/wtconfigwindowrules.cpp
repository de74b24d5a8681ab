/*
 * Turns the stored system settings into plain page values and back, decides which tabs and
 * controls the user gets, and runs the save sequence of the window. Values go from
 * TSysConfiguration through WTSystemSettingsFromConfig into a TWTSystemSettingsPage and return
 * through WTSystemSettingsToConfig on saving. WTSaveConfigWindow compares the approval settings
 * before that copy, then writes, has the rule caches reread and asks about open requests last.
 * Nothing is remembered between calls; the settings object handed in carries the state.
 */
#include "wtconfigwindowrules.h"

#include "kladconnection.h"
#include "sysconfiguration.h"
#include "wtconfigshared.h"
#include "wtemploymentcheck.h"
#include "wtmonthrequests.h"
#include "wtstampsui.h"

#include <algorithm>
#include <exception>

namespace kl {

// The page number is also the tab index, so the cases must match the order in which the window
// adds its tabs. An unknown index yields a null right, just as an unrestricted page does; only the
// empty caption tells the two apart.
TWTConfigPageInfo WTConfigPageInfo(int page)
{
    switch (page) {
    case wtcpWorkmodels:
        return {QStringLiteral("Arbeitszeitmodelle"), u"{055533D9-8808-448C-89ED-42A319718DDF}",
                QStringLiteral("wtconfig.htm")};
    case wtcpHolidays:
        return {QStringLiteral("Feiertage"), kWTRightViewHoliday, QStringLiteral("holidays.htm")};
    case wtcpBreaktimerules:
        return {QStringLiteral("Pausenregelungen"), kWTRightViewBreaktimerules, QStringLiteral("breaktimerules.htm")};
    case wtcpOvertimerules:
        return {QStringLiteral("Überstundenregelungen"), kWTRightViewOvertimerules,
                QStringLiteral("overtimerules.htm")};
    case wtcpAbsencetypes:
        return {QStringLiteral("Abwesenheitsarten"), nullptr, QStringLiteral("absencetypes.htm")};
    case wtcpCompanysites:
        return {QStringLiteral("Standorte"), kWTRightViewCompanysite, QStringLiteral("companysites.htm")};
    case wtcpDepartments:
        return {QStringLiteral("Abteilungen"), kWTRightViewDepartment, QStringLiteral("departments.htm")};
    case wtcpWorkplaces:
        return {QStringLiteral("Arbeitsplätze"), kWTRightViewWorkplace, QStringLiteral("workplaces.htm")};
    case wtcpStampcards:
        return {QStringLiteral("Stempelkarten"), kWTRightViewStampcard, QStringLiteral("stampcards.htm")};
    case wtcpSystem:
        return {QStringLiteral("Systemeinstellungen"), nullptr, QStringLiteral("wtsettings.htm")};
    default:
        return {};
    }
}

std::vector<TKLPageTab> WTConfigPageTabs(const std::function<bool(const QString &right)> &hasRight)
{
    std::vector<TKLPageTab> tabs;
    // Hidden pages get an entry too, which keeps the position in the vector equal to the page
    // number.
    for (int page = 0; page < kWTConfigPageCount; ++page) {
        const TWTConfigPageInfo info = WTConfigPageInfo(page);
        // An empty hasRight hides the tabs that need a right; calling it unchecked would throw
        // std::bad_function_call.
        const bool shown = !info.right || (hasRight && hasRight(QString::fromUtf16(info.right)));
        tabs.push_back({shown, shown});
    }
    return tabs;
}

int WTConfigStartPage(int asked, int stored, const std::vector<TKLPageTab> &tabs)
{
    // Only -1 selects the stored page: asked -1 with stored 3 gives 3, asked 0 with stored 3 gives
    // 0, and asked -5 is raised to 0 below without looking at the stored page.
    int page = asked == -1 ? stored : asked;
    // an index from outside (a stored value, a caller's) below the first page is the first page
    page = std::max(page, 0);
    return KLSafePageIndex(tabs, page);
}

TWTSystemSettingsPage WTSystemSettingsFromConfig(const TSysConfiguration &cfg)
{
    TWTSystemSettingsPage p;
    p.manualEntryRangeActive = cfg.WTManualEntryRangeActive;
    // The limit is applied while the value is still unsigned. A stored 4294967295 becomes 365;
    // cast to int first, it would turn negative and slip under the limit.
    p.manualEntryRangeDays = int(std::min<quint32>(cfg.WTManualEntryRangeDays, kWTRangeDaysMax));
    p.editTimesRangeActive = cfg.WTEditTimesRangeActive;
    p.editTimesRangeDays = int(std::min<quint32>(cfg.WTEditTimesRangeDays, kWTRangeDaysMax));
    // One mode is split into two flags. A mode that is neither manual nor automatic leaves both
    // false, and the next save writes it back as wtmecmOff.
    p.monthClosingManual = cfg.WTMonthEndClosingMode == wtmecmManual;
    p.monthClosingAuto = cfg.WTMonthEndClosingMode == wtmecmAuto;
    p.accountOnlyWhenNoErrors = cfg.WTAccountOnlyWhenNoErrors;
    p.userCanAccountOwnTimes = cfg.WTUserCanAccountOwnTimes;
    p.useApprovementWorkflow = cfg.WTUseApprovementWorkflow;
    p.userHasToConfirmTimes = cfg.WTUserHasToConfirmTimes;
    p.supervisorHasToApproveTimes = cfg.WTSupervisorHasToApproveTimes;
    p.vacationAccounttype = cfg.WTVacationAccounttype == wtvaDays ? 1 : 0;
    p.vacationRequestActive = cfg.WTVacationRequestActive;
    p.vacationRequestNotify_nr = cfg.WTVacationRequestNotify_nr;
    p.vacationRequestNotifySendEmail = cfg.WTVacationRequestNotifySendEmail;
    p.vacationRequestNotifyWorkgroupInChargeOf = cfg.WTVacationRequestNotifyWorkgroupInChargeOf;
    p.vacationRequestNotifyDepartmentInChargeOf = cfg.WTVacationRequestNotifyDepartmentInChargeOf;
    p.finalApproval = cfg.WTVacationRequestApprovementtype == wtvratCheckApprove;
    p.vacationRequestFinalApprover_nr = cfg.WTVacationRequestFinalApprover_nr;
    return p;
}

void WTSystemSettingsToConfig(const TWTSystemSettingsPage &p, TSysConfiguration &cfg)
{
    // Clamping comes before the cast to unsigned: -1 becomes 0 instead of a huge count, and 400
    // becomes 365.
    const auto days = [](int value) { return quint32(std::clamp(value, 0, kWTRangeDaysMax)); };
    cfg.WTManualEntryRangeActive = p.manualEntryRangeActive;
    cfg.WTManualEntryRangeDays = days(p.manualEntryRangeDays);
    cfg.WTEditTimesRangeActive = p.editTimesRangeActive;
    cfg.WTEditTimesRangeDays = days(p.editTimesRangeDays);
    // Manual wins should both flags be set, so the two radio values can never produce an ambiguous
    // mode.
    cfg.WTMonthEndClosingMode = p.monthClosingManual ? wtmecmManual : p.monthClosingAuto ? wtmecmAuto : wtmecmOff;
    cfg.WTAccountOnlyWhenNoErrors = p.accountOnlyWhenNoErrors;
    cfg.WTUserCanAccountOwnTimes = p.userCanAccountOwnTimes;
    cfg.WTUseApprovementWorkflow = p.useApprovementWorkflow;
    cfg.WTUserHasToConfirmTimes = p.userHasToConfirmTimes;
    cfg.WTSupervisorHasToApproveTimes = p.supervisorHasToApproveTimes;
    cfg.WTVacationAccounttype = p.vacationAccounttype == 1 ? wtvaDays : wtvaHours;
    cfg.WTVacationRequestActive = p.vacationRequestActive;
    cfg.WTVacationRequestNotify_nr = p.vacationRequestNotify_nr;
    cfg.WTVacationRequestNotifySendEmail = p.vacationRequestNotifySendEmail;
    cfg.WTVacationRequestNotifyWorkgroupInChargeOf = p.vacationRequestNotifyWorkgroupInChargeOf;
    cfg.WTVacationRequestNotifyDepartmentInChargeOf = p.vacationRequestNotifyDepartmentInChargeOf;
    cfg.WTVacationRequestApprovementtype = p.finalApproval ? wtvratCheckApprove : wtvratApprove;
    cfg.WTVacationRequestFinalApprover_nr = p.vacationRequestFinalApprover_nr;
}

TWTSystemControlStates WTSystemControlStates(const TWTSystemSettingsPage &p, bool rightWorktimeSettings)
{
    TWTSystemControlStates s;
    s.pageEnabled = rightWorktimeSettings;
    // a disabled page disables everything inside it
    const bool on = rightWorktimeSettings;
    s.manualEntryDaysEnabled = on && p.manualEntryRangeActive;
    s.editTimesDaysEnabled = on && p.editTimesRangeActive;
    s.monthOptionsEnabled = on && p.monthClosingManual;
    // The approval options sit inside the month options and need all three conditions. With
    // automatic closing they stay disabled even if useApprovementWorkflow is true.
    s.approvalOptionsEnabled = on && p.monthClosingManual && p.useApprovementWorkflow;
    s.notifyEnabled = on && p.vacationRequestActive;
    s.finalApproverEnabled = on && p.finalApproval;
    return s;
}

// Has to run before WTSystemSettingsToConfig, because after the copy both sides are equal and no
// change would be found.
bool WTApprovalSettingChanged(const TWTSystemSettingsPage &p, const TSysConfiguration &cfg, bool tabShown,
                              bool pageEnabled)
{
    if (!tabShown || !pageEnabled)
        return false;
    return p.useApprovementWorkflow != cfg.WTUseApprovementWorkflow
           || p.userHasToConfirmTimes != cfg.WTUserHasToConfirmTimes
           || p.supervisorHasToApproveTimes != cfg.WTSupervisorHasToApproveTimes
           || p.userCanAccountOwnTimes != cfg.WTUserCanAccountOwnTimes;
}

namespace {

// Rereads the stored settings; false when that failed (the database layer has
// reported why).
bool rereadSettings(TSysConfiguration &cfg)
{
    // A std::exception and a plain false become the same answer, so the save path has a single
    // failure case to handle.
    try {
        return cfg.ReadConfig(true);
    } catch (const std::exception &) {
        return false;
    }
}

bool writeSettings(TSysConfiguration &cfg)
{
    try {
        return cfg.WriteConfig(false);
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

bool WTSaveConfigWindow(QWidget *owner, const TWTConfigSaveInput &input, TSysConfiguration &cfg)
{
    // Taken before the copy below overwrites the old values, and kept until the question at the
    // end.
    const bool approvalChanged = WTApprovalSettingChanged(input.page, cfg, input.tabShown, input.pageEnabled);
    if (input.tabShown && input.pageEnabled) {
        // Snapshot for the case that both the write and the reread fail. It covers just the fields
        // of this page; other settings in cfg are not touched by the copy either.
        const TWTSystemSettingsPage before = WTSystemSettingsFromConfig(cfg);
        WTSystemSettingsToConfig(input.page, cfg);
        if (!writeSettings(cfg)) {
            // memory must not claim what the database does not hold
            if (!rereadSettings(cfg))
                WTSystemSettingsToConfig(before, cfg);
            // The message comes after memory has been put back. Leaving here also skips the cache
            // reload and the question about open requests.
            WTStampsUi().showError(owner, kWTSettingsNotSavedText, kWTConfigCaption);
            return false;
        }
    }
    // Runs even when the settings page was not written, because the lists on the other pages store
    // their changes themselves and the caches have to follow them.
    ReloadWTRuleCaches(true, input.holidaysChanged, KLDBMainConnection());
    // The conditions are tested in this order, so open requests are looked up only after an
    // approval change, and the user is asked only if there are some. Answering no keeps the
    // requests and still counts as saved.
    if (approvalChanged && HasOpenMonthtotalRequests()
        && WTStampsUi().askYesNo(owner, kWTApprovalChangedText, kWTApprovalChangedCaption, QString(), QString()))
        DiscardOpenMonthtotalRequests();
    return true;
}

QString WTHolidayYearWarning(int filterYear, int currentYear)
{
    // A year below 1 means no particular year is chosen. With 2026 as the current year, 0 and 2026
    // give no text, while 2025 gives the warning naming 2026.
    if (filterYear < 1 || filterYear == currentYear)
        return QString();
    return QStringLiteral("Sie haben nicht das aktuelle Jahr (%1) ausgewählt").arg(currentYear);
}

} // namespace kl
