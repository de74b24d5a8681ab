#pragma once
// The system settings every user of one database shares (module switches,
// company and invoice data, mail, web server, project and work-time options) and
// the global-user settings text; both live in the newest row of table "system".
// One process-wide instance of each exists between KLConfigInitialize and
// KLConfigFinalize; the rest of the system reads the public fields directly.

#include "conversions.h"   // Currency
#include "kl_hook.h"
#include "klincludes.h"
#include "qvmeminifile.h"

#include <QString>

#include <functional>
#include <memory>

namespace kl {

// ---- enumerations only the system settings use

// Where imported e-mails go: into the database, as a link on the server, as a
// hierarchic link on the server.
enum TKLDMSImportEmailsMode : quint8 {
    kliemDatabase, kliemServerLink, kliemServerLinkHierarchic
};
KL_DECLARE_ENUM_COUNT(TKLDMSImportEmailsMode, kliemServerLinkHierarchic)

// Reference kind of a Swiss QR invoice: none, creditor reference, QR reference.
enum TKLQRInvoiceType : quint8 {
    klQRRT_NON, klQRRT_SCOR, klQRIT_QRR
};
KL_DECLARE_ENUM_COUNT(TKLQRInvoiceType, klQRIT_QRR)

// ---- rights that open the two sections of the settings text for writing

// Editing the system configuration (section "Config").
inline constexpr char16_t KLRightEditSysConfiguration[] = u"{9F36C910-E898-48F1-8394-0FD0E30939DE}";
// Changing the work-time system settings (section "ConfigWT").
inline constexpr char16_t KLRightEditWorktimeSysConfiguration[] = u"{6F2C4F94-548B-4B7B-B59B-352DA36A67AF}";

// The part of the settings a rights question is about.
enum class TKLSysConfigSection { Config, ConfigWT };
// Answers whether the current user holds the right that opens the section for
// writing. The rights check lives above this library, so it is installed at
// start-up (KLInstallSysConfigRightsGate of the rights module); while none is
// installed only a forced write or an administrator may write.
using TKLSysConfigRightsGate = std::function<bool(TKLSysConfigSection section)>;
// The installed rights gate (empty: none).
THookSlot<TKLSysConfigRightsGate> &KLSysConfigRightsGate();

// ---- installation switches the settings depend on

// Whether the installation offers the work-area module; off unless set.
bool KLWorkareasOffered();
void KLSetWorkareasOffered(bool on);
// Whether the business-term translation is switched on; off unless set.
bool KLBusinessTranslationsEnabled();
void KLSetBusinessTranslationsEnabled(bool on);
// True when the main connection is connected and its patch level is above 94.
bool KLIsPatchlevelAbove94();

// ---- scrambling of passwords kept in settings texts

// The text scrambled with the fixed key of the settings texts, in the 64-character
// code (safe inside an INI value). Texts with characters outside 32..255 are
// scrambled as UTF-8 and marked with a leading "~", so nothing is lost.
QString ScrambleSettingText(const QString &text);
// Reverses ScrambleSettingText.
QString UnscrambleSettingText(const QString &text);

class TSysConfiguration {
public:
    // Zeroed fields, then the initial values of a fresh object.
    TSysConfiguration();
    TSysConfiguration(const TSysConfiguration &) = delete;
    TSysConfiguration &operator=(const TSysConfiguration &) = delete;

    // With fromDatabase the text is first reloaded from the system row (false at
    // once, no field touched, when there is none); then every field is filled
    // from the text. A failing select reaches the caller.
    bool ReadConfig(bool fromDatabase);
    // Writes the fields into the text as far as force, an administrator or the
    // rights gate allow, then stores the text; false when nothing was allowed or
    // storing failed.
    bool WriteConfig(bool force);
    // Clears the text and loads it from the newest system row; false without row.
    bool ReadParamsFromDB();
    // Stores the text in the newest system row when it differs from the stored
    // one; true when stored or equal, false without system row or when the update failed.
    bool WriteParamsToDB();

    // The two module switches are properties (the settings text does not load them).
    bool GetModuleActiveWorktimes() const { return FModuleActiveWorktimes; }
    void SetModuleActiveWorktimes(bool on) { FModuleActiveWorktimes = on; }
    bool GetModuleActiveProjecttimes() const { return FModuleActiveProjecttimes; }
    void SetModuleActiveProjecttimes(bool on) { FModuleActiveProjecttimes = on; }

    // ---- module switches
    bool ModuleActiveNotes = false;
    bool ModuleActiveHistory = false;
    bool ModuleActiveTodo = false;
    bool ModuleActiveClients = false;
    bool ModuleActiveDMS = false;
    bool ModuleActiveSync = false;
    bool ModuleActiveReporting = false;
    bool ModuleActiveInvoice = false;
    bool ModuleActiveReminders = false;
    bool ModuleActiveProjectItems = false;
    bool ModuleActiveCTI = false;
    bool ModuleActiveOutlook = false;
    bool ModuleActivePricetables = false;
    bool ModuleActiveBookingArchive = false;
    bool ModuleActiveApplog = false;
    bool ModuleActiveContingents = false;
    bool ModuleActivePunchClock = false;
    bool ModuleActiveWorkgroups = false;
    bool ModuleActiveWorkareas = false;

    // ---- document store
    int DMSTypes = 0;
    QString DMSIncludeFiles;
    QString DMSExcludefiles;
    int DMSMaxSize = 0;
    bool DMSAutoCheckIn = false;
    bool DMSAutoCheckOut = false;
    bool DMSArchivierung = false;
    QString DMSServerPath;
    QString DMSServerPathHierarchie;
    bool DMSImportEmailsAsFilelink = false;
    TKLDMSImportEmailsMode DMSImportEmailsMode = kliemDatabase;

    // ---- company data
    QString company_name;
    QString company_address1;
    QString company_address2;
    QString company_country;
    QString company_city;
    QString company_zip;
    QString company_besr;
    QString company_qriban;
    QString company_iban;
    QString company_bic;
    QString company_vatid;
    QString company_phone;
    QString company_contactname;
    QString company_datev_email;
    QString company_email;

    // ---- invoices, quotes, reminders, order confirmations
    TKLInvoiceOutputType invoice_outputtype = kliotPrint;
    TKLQRInvoiceType invoice_qrinvoice_type = klQRRT_NON;
    bool invoice_qrinvoice_printonnewpage = false;
    QString invoice_prefix;
    int invoice_next_number = 0;   // not a setting: the counter lives in the system row
    int invoice_leading_zeros = 0;
    double invoice_default_vat = 0;
    QString invoice_template;
    TKLInvoiceRoundMode invoice_roundmode = klivrmRoundItems;
    QString quote_prefix;
    int quote_next_number = 0;     // not a setting: the counter lives in the system row
    int quote_leading_zeros = 0;
    QString quote_template;
    Currency invoicereminder_fee_level1 = 0;
    Currency invoicereminder_fee_level2 = 0;
    Currency invoicereminder_fee_level3 = 0;
    Currency invoicereminder_fee_level4 = 0;
    int invoicereminder_days_level1 = 0;
    int invoicereminder_days_level2 = 0;
    int invoicereminder_days_level3 = 0;
    int invoicereminder_days_level4 = 0;
    QString invoicereminder_template;
    QString OrderConfirmation_Title;
    QString OrderConfirmation_TextBefore;
    QString OrderConfirmation_TextAfter;
    QString OrderConfirmation_Template;

    // ---- e-mail, application log, currency, price table
    bool SMTPServerExternalActive = false;
    bool SMTPServerActive = false;
    QString SMTPServer;
    int SMTPPort = 0;
    QString SMTPUsername;
    QString SMTPPassword;          // in clear here, scrambled in the text
    bool SMTPUseTLS = false;
    QString SMTPDefaultSendername;
    QString SMTPDefaultSenderAddress;
    bool applog_active = false;
    TKLApplogMode applog_mode = klalmAll;
    int currency_lcid = 0;
    QString pricetable_id_nr;

    // ---- business terms (one byte each; 0: the suite's own words)
    quint8 BusinessTranslations = 0;
    quint8 BusinessTranslationsClient = 0;
    quint8 BusinessTranslationsProject = 0;
    quint8 BusinessTranslationsTask = 0;
    quint8 BusinessTranslationsUser = 0;
    quint8 BusinessTranslationsProjectitem = 0;
    quint8 BusinessTranslationsWorkgroup = 0;

    // ---- reports, templates, web server, proxy, server address
    QString ReportPath;
    bool ReportPathNotFound = false;
    bool ReportsShowInPM = false;
    bool ReportsGroupedMenu = false;
    QString template_Addressline;  // in clear here, hex text in the text
    QString template_AddressBlock; // in clear here, hex text in the text
    QString template_Logofilename; // in clear here, hex text in the text
    TColor template_color = 0;
    bool template_PDFEmbeddedFonts = false;
    QString Printtemplate;
    QString Templatepath;
    QString TicketsystemURL;
    QString WebserverUrl;
    int WebserverPort = 0;
    QString WebserverUsername;
    QString WebserverPassword;     // in clear here, scrambled in the text
    bool WebserverLoginActive = false;
    bool WebserverCompress = false;
    bool WebserverUseSSL = false;
    TKLEncoding WebserverEncoding = klemNone;
    QString ProxyServer;
    int ProxyPort = 0;
    QString ProxyUsername;
    QString ProxyPassword;         // in clear here, scrambled in the text
    bool ProxyActive = false;
    QString ServerIP;

    // ---- mobile app
    int AndroidUseUserrights = 0;
    int AndroidUseDeleteCode = 0;
    int AndroidUseClients = 0;
    int AndroidUseSubProjects = 0;
    int AndroidUseTodos = 0;
    int AndroidUsePhotoUpload = 0;
    int AndroidPhotoUploadImageResolution = 0;
    int AndroidUseLocation = 0;
    int AndroidTimeFormat = 0;
    int AndroidSyncClients = 0;
    int AndroidSyncProjects = 0;
    int AndroidSyncTodos = 0;
    int AndroidSyncTimes = 0;
    int AndroidAllowTimestampAdd = 0;
    int AndroidAllowTimestampEdit = 0;

    // ---- time entries, projects, workgroups, login rules
    bool ManualEntryRangeActive = false;
    quint32 ManualEntryRange = 0;
    bool EditTimesRangeActive = false;
    quint32 EditTimesRange = 0;
    bool ProjectsAutoIncNumber = false;
    bool ProjectsSetProjectNumberToMP = false;
    bool UseProjectAssignments = false;
    bool AssignNewWorkgroupProjectToUsers = false;
    bool SplitTimestampAtMidnight = false;
    bool ProjectsWarnOnEstimation = false;
    bool ProjectsNoStartOnEstimationExceeded = false;
    quint32 ProjectNewGetPriceMode = 0;
    Currency ProjectNewGetPriceValue = 0;
    bool ProjectsDeleteAskForCode = false;
    TKLWorkgroupMode WorkgroupMode = klwmOff;
    TKLProjecttypeMode ProjecttypeMode = klptmGlobal;
    bool UseExternalTicketsystem = false;
    QString ExternalTicketsystemURL;
    // The web map search of the contact dialog: the address goes into its
    // query key "q"; empty: no map button.
    QString MapSearchURL;
    int PasswordMinimumLength = 0;
    TKLPasswordComplexity PasswordComplexity = klpwcNone;
    QString salutation;

    // ---- work-time options (section "ConfigWT")
    bool WTManualEntryRangeActive = false;
    quint32 WTManualEntryRangeDays = 0;
    bool WTEditTimesRangeActive = false;
    quint32 WTEditTimesRangeDays = 0;
    TWTMonthEndClosingMode WTMonthEndClosingMode = wtmecmOff;
    bool WTUseApprovementWorkflow = false;
    bool WTAccountOnlyWhenNoErrors = false;
    bool WTUserHasToConfirmTimes = false;
    bool WTSupervisorHasToApproveTimes = false;
    bool WTUserCanAccountOwnTimes = false;
    TWTVacationaccountType WTVacationAccounttype = wtvaHours;
    bool WTVacationRequestActive = false;
    QString WTVacationRequestNotify_nr;
    bool WTVacationRequestNotifyDepartmentInChargeOf = false;
    bool WTVacationRequestNotifyWorkgroupInChargeOf = false;
    bool WTVacationRequestNotifySendEmail = false;
    QString WTVacationRequestFinalApprover_nr;
    TWTVacationRequestApprovementtype WTVacationRequestApprovementtype = wtvratApprove;

    // The settings text (never touches a file).
    TqvMemIniFile sysparams;

private:
    bool FModuleActiveWorktimes = false;
    bool FModuleActiveProjecttimes = false;
};

// The global-user settings: one INI text shared by all users, loaded and stored
// as a whole (this system defines no key of it).
class TGlobaluserConfiguration {
public:
    // Creates the text and publishes it as KLGlobalUserParams.
    TGlobaluserConfiguration();
    // Withdraws KLGlobalUserParams first.
    ~TGlobaluserConfiguration();
    TGlobaluserConfiguration(const TGlobaluserConfiguration &) = delete;
    TGlobaluserConfiguration &operator=(const TGlobaluserConfiguration &) = delete;

    // ReadGlobalUserParamsFromDB.
    bool ReadConfig();
    // WriteGlobalUserParamsToDB.
    bool WriteConfig();
    // As TSysConfiguration::ReadParamsFromDB, for column globalusersettings.
    bool ReadGlobalUserParamsFromDB();
    // As TSysConfiguration::WriteParamsToDB, for column globalusersettings.
    bool WriteGlobalUserParamsToDB();

    TqvMemIniFile userparamsini;
};

// The process-wide system settings; none before KLConfigInitialize and after
// KLConfigFinalize.
TSysConfiguration *KLSysConfiguration();
// The sample sender line that template_Addressline holds until the company sets its own.
QString KLDefaultTemplateAddressline();
// The process-wide global-user settings; none outside the same span.
TGlobaluserConfiguration *KLGlobaluserConfiguration();
// The INI text of the global-user settings object; none while it does not exist.
TqvMemIniFile *KLGlobalUserParams();

// Creates the process-wide settings objects (once; a second call does nothing).
void KLConfigInitialize();
// Frees them.
void KLConfigFinalize();

// Creates the settings objects for the lifetime of the object and frees them
// afterwards (tests and tools that do not run the whole start-up).
class ScopedKLConfig {
public:
    ScopedKLConfig() { KLConfigInitialize(); }
    ~ScopedKLConfig() { KLConfigFinalize(); }
    ScopedKLConfig(const ScopedKLConfig &) = delete;
    ScopedKLConfig &operator=(const ScopedKLConfig &) = delete;
};

} // namespace kl
