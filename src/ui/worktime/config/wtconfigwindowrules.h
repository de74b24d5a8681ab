#pragma once
// The work-time configuration window without widgets: its ten pages (caption,
// the right that shows a tab, help topic), the page it opens on, the values of
// the system-settings page and their way into and out of the "ConfigWT"
// section, which controls of that page are enabled, whether an approval
// setting changed, the holiday year warning, and saving the settings page with
// the question about open approval processes.

#include "kl_formstyle.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace kl {

class TSysConfiguration;

// ---- pages

enum TWTConfigPage : int {
    wtcpWorkmodels, wtcpHolidays, wtcpBreaktimerules, wtcpOvertimerules, wtcpAbsencetypes, wtcpCompanysites,
    wtcpDepartments, wtcpWorkplaces, wtcpStampcards, wtcpSystem
};
inline constexpr int kWTConfigPageCount = 10;

// Opening the window at all.
inline constexpr const char16_t *kWTRightEditConfiguration = u"{F7B986BC-D895-4AE2-8263-BE474081947A}";

inline const QString kWTConfigCaption = QStringLiteral("Konfiguration Arbeitszeiterfassung");
// The section of the window's per-user view settings and its keys.
inline const QString kWTConfigSettingsSection = QStringLiteral("frmWTConfig");
inline const QString kWTConfigActivePageKey = QStringLiteral("pcActivePageIndexpcSystem");

struct TWTConfigPageInfo {
    QString caption;
    const char16_t *right = nullptr;   // shows the tab; none: always shown
    QString helpTopic;
};
// The page of the index; an empty caption outside 0..9.
TWTConfigPageInfo WTConfigPageInfo(int page);

// The tabs as the current user sees them: a tab with a right is shown when
// `hasRight` answers true for it; every shown tab is enabled.
std::vector<TKLPageTab> WTConfigPageTabs(const std::function<bool(const QString &right)> &hasRight);

// The page the window opens on: the asked page, or for -1 the stored page
// (0 when none is stored); that page when its tab is shown and enabled, else
// the first usable page; -1 when no tab is usable.
int WTConfigStartPage(int asked, int stored, const std::vector<TKLPageTab> &tabs);

// ---- the system-settings page

// What the controls of the settings page hold.
struct TWTSystemSettingsPage {
    bool manualEntryRangeActive = false;   // "Einschränken" of "Nachträge erlauben"
    int manualEntryRangeDays = 7;
    bool editTimesRangeActive = false;     // "Einschränken" of "Ändern von Zeiten erlauben"
    int editTimesRangeDays = 7;
    bool monthClosingManual = false;       // radio "Manuell"
    bool monthClosingAuto = true;          // radio "Automatisch"; neither: "Aus"
    bool accountOnlyWhenNoErrors = true;
    bool userCanAccountOwnTimes = true;
    bool useApprovementWorkflow = false;
    bool userHasToConfirmTimes = true;
    bool supervisorHasToApproveTimes = true;
    int vacationAccounttype = 1;           // item of "Urlaubskonto führen in": 0 "Stunden", 1 "Tagen"
    bool vacationRequestActive = true;     // radio "An"
    QString vacationRequestNotify_nr;
    bool vacationRequestNotifySendEmail = false;
    bool vacationRequestNotifyWorkgroupInChargeOf = false;
    bool vacationRequestNotifyDepartmentInChargeOf = false;
    bool finalApproval = false;            // "Abschließende Genehmigung"
    QString vacationRequestFinalApprover_nr;

    bool operator==(const TWTSystemSettingsPage &) const = default;
};

inline constexpr int kWTRangeDaysMax = 365;

// The page as the settings object holds it.
TWTSystemSettingsPage WTSystemSettingsFromConfig(const TSysConfiguration &cfg);
// Copies the page into the settings object: the month-closing mode 1 for
// "Manuell", else 2 for "Automatisch", else 0; the day counts within 0..365;
// the vacation-account type the radio item (0 or 1).
void WTSystemSettingsToConfig(const TWTSystemSettingsPage &page, TSysConfiguration &cfg);

// Which parts of the settings page are enabled.
struct TWTSystemControlStates {
    bool pageEnabled = false;            // the whole page: the work-time settings right
    bool manualEntryDaysEnabled = false;
    bool editTimesDaysEnabled = false;
    bool monthOptionsEnabled = false;    // the options below the month-closing radios
    bool approvalOptionsEnabled = false; // confirm and approve, inside the options
    bool notifyEnabled = false;          // "Benachrichtigung bei Genehmigung an:"
    bool finalApproverEnabled = false;   // "Abschließende Genehmigung durch:"
};
TWTSystemControlStates WTSystemControlStates(const TWTSystemSettingsPage &page, bool rightWorktimeSettings);

// Whether one of the approval settings ("Genehmigungsprozess verwenden",
// "Mitarbeiter muss seine Zeiten bestätigen", "Vorgesetzter muss
// Mitarbeiterzeiten genehmigen", "Mitarbeiter darf seine Zeiten selber
// abschließen") on the page differs from the settings object; only while the
// page's tab is shown and its controls are enabled.
bool WTApprovalSettingChanged(const TWTSystemSettingsPage &page, const TSysConfiguration &cfg, bool tabShown,
                              bool pageEnabled);

inline const QString kWTApprovalChangedCaption = QStringLiteral("Genehmigungseinstellung geändert");
inline const QString kWTApprovalChangedText = QStringLiteral(
    "Sie haben eine Einstellung zum Genehmigungsprozess geändert.\r\n\r\nUm eine einwandfreie Funktion zu "
    "gewährleisten, sollten Sie nun alle offenen Genehmigungsprozesse löschen.\r\n\r\nWollen Sie jetzt alle offenen "
    "Genehmigungsprozesse löschen?");
// Shown when the settings could not be stored; the window stays open.
inline const QString kWTSettingsNotSavedText =
    QStringLiteral("Die Systemeinstellungen der Arbeitszeiterfassung konnten nicht gespeichert werden.");

// ---- saving

struct TWTConfigSaveInput {
    TWTSystemSettingsPage page;
    bool tabShown = true;         // the settings page's tab
    bool pageEnabled = false;     // its controls (the work-time settings right)
    bool holidaysChanged = false; // the holiday list changed calendars: all are read again
};

// "&Speichern" of the window: notes whether an approval setting changed,
// copies the page into the settings object and writes it (only while the page
// is enabled: without the right there is nothing of the user's to store), has
// the work-time rule caches reread, and when an approval setting changed and a
// month request is still open asks whether to discard the open requests (yes
// discards them). A refused or failed write shows the error, rereads the
// settings object (the values before the copy when rereading fails too) and
// gives false: the window stays open.
bool WTSaveConfigWindow(QWidget *owner, const TWTConfigSaveInput &input, TSysConfiguration &cfg);

// ---- the holiday page

// "Sie haben nicht das aktuelle Jahr (2026) ausgewählt" while the holiday list
// shows a year (at least 1) other than the current one; else empty.
QString WTHolidayYearWarning(int filterYear, int currentYear);

} // namespace kl
