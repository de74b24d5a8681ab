#pragma once
// Start-up values of the process: where the program INI lies and how it is read
// and written, portable and U3 modes, program title, clock format, a few desktop
// flags, and the process-wide lookup caches other modules fill and read.

#include "conversions.h"
#include "kl_datetime.h"
#include "kl_variant.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace kl {

// ---- process-wide values, set by KLFuncsInitialize, cleared by KLFuncsFinalize;
// read-only in between (written on the main thread before other threads start)

extern bool KLPortableMode;              // runs portable; the program INI lies in KLPortableDataPath
extern QString KLPortableDataPath;       // data folder of the portable layout, no trailing separator
extern bool KLU3Mode;                    // U3_DEVICE_SERIAL is not empty
extern QString KLU3AppDataPath;          // U3_APP_DATA_PATH
extern QString KLU3DeviceExecPath;       // U3_DEVICE_EXEC_PATH
extern QString KLU3DeviceDocumentPath;   // U3_DEVICE_DOCUMENT_PATH
extern bool KLNoSetRedraw;               // switch "nsr": redraw suspension does nothing
extern QString KLProgramTitle;           // "Vantrel" [+ " U3"] [+ " Portable"]
extern QString KLTimeFormat;             // "hh:nn AM/PM" on a 12-hour clock, else "hh:nn"
extern bool KLSmallScreen;               // work-area height of 600 pixels or less
extern QString KLNoDateText;             // 1 January 4501 in the short date format
extern bool KLOutlookAvailable;          // an Outlook version is installed
extern bool KLIsAdminTool;               // the running program is the administration tool
extern QString KLManualURL;              // address of the online manual

// Program name of the suite and of its INI file.
inline constexpr char16_t KLProgramBaseName[] = u"Vantrel";
inline constexpr char16_t KLProgramIniName[] = u"Vantrel.ini";
// Program file name (lower case, without extension) of the administration tool.
inline constexpr char16_t KLAdminToolProgramName[] = u"vantreladmin";

// ---- records of the caches

struct TKLProjectstateRec {
    QString projectstate_nr;
    quint32 projectstate_id = 0;
    QString projectstatename;
    QString comment;
    int icon = 0;
    bool Active = false;
};

struct TKLTaskstateRec {
    QString taskstate_nr;
    quint32 taskstate_id = 0;
    QString taskstatename;
    QString comment;
    int icon = 0;
    int orderpos = 0;
    bool Active = false;
};

struct TKLContactEmailsRec {
    QString contact_nr;
    QString client_nr;
    QString email;
};

struct TKLActivityRec {
    QString activity_nr;
    QString activityname;
    QString shortcut;
    TColor color = 0;
    bool Active = false;
};

struct TKLWorkareaRec {
    QString workarea_nr;
    QString workareaname;
    QString shortcut;
    TColor color = 0;
    bool Active = false;
};

struct TKLWorkprocessRec {
    QString workprocess_nr;
    QString workprocessname;
    QString shortcut;
    TColor color = 0;
    bool Active = false;
};

struct TKLCachedUserRec {
    QString user_nr;
    QString firstname;
    QString lastname;
    QString loginname;
    QString nickname;
    QString title;
    QString email;
    bool active = false;
    bool admin = false;
    int SecurityLevel = 0;
    int persnr = 0;
    QString pricegroup_nr;
    QString MainWorkgroup_Nr;
    Currency priceperunit = 0;           // x 10,000
    Currency priceperunitinternal = 0;   // x 10,000
    int billingunit = 0;                 // minutes
    TDateTime lastread;
};

struct TKLHotkey {
    QString description;
    quint32 key = 0;
    QString keytext;
    quint16 atom = 0;
    QString id;
    bool Active = false;
    bool registrationok = false;
};

// The process-wide price tables of the business layer (defined there).
class TKLPricetables;

// The lookup caches: created empty by KLFuncsInitialize, freed by KLFuncsFinalize.
// Plain containers, filled and read on the main thread by the modules that own them.
struct TKLCaches {
    QHash<QString, int> UserRights;                     // right key -> value
    bool UserRightsLoaded = false;                      // filled by the log-in (fail closed until then)
    QHash<QString, TKLHotkey> Hotkeys;                  // hotkey name -> hotkey
    QMap<quint32, TKLProjectstateRec> ProjectStates;    // state number -> record
    QMap<quint32, TKLTaskstateRec> TaskStates;          // state number -> record
    QHash<QString, TKLContactEmailsRec> ContactEmails;  // e-mail address -> record
    QHash<QString, QString> WorkgroupNames;             // workgroup key -> group name
    QHash<QString, TKLActivityRec> Activities;          // activity key -> record
    QHash<QString, TKLWorkareaRec> Workareas;           // work-area key -> record
    QHash<QString, TKLWorkprocessRec> Workprocesses;    // work-process key -> record
    QHash<QString, TKLCachedUserRec> CachedUsers;       // user key -> record
    QMap<int, QString> ReportTemplates;                 // position -> template name
    std::shared_ptr<TKLPricetables> Pricetables;        // from the price-table factory hook
};

// The caches; raises kl::Exception outside KLFuncsInitialize .. KLFuncsFinalize.
TKLCaches &KLCaches();
// The caches, or none outside KLFuncsInitialize .. KLFuncsFinalize.
TKLCaches *KLCachesIfExist();
// The rights cache (right key -> value).
inline QHash<QString, int> &KLUserRights() { return KLCaches().UserRights; }

// ---- hooks completed by later modules; set them before KLFuncsInitialize.
// An unset hook gives the documented default; a hook that raises gives it too.
struct TKLStartupHooks {
    // Mode value of the localization layer's language resource (1: active). Default 0.
    std::function<int()> languageMode;
    // The user's locale time format in Windows notation ("tt" = AM/PM designator).
    // Default: the regional settings' long time format with "AM/PM", "A/P" and "AMPM" as "tt".
    std::function<QString()> localeTimeFormat;
    // Whether an Outlook version is installed. Default false.
    std::function<bool()> outlookAvailable;
    // Height in pixels of the screen's work area; 0 when there is no screen. Default 0.
    std::function<int()> workAreaHeight;
    // Address of the online manual (KLBuildManualURL). Default empty.
    std::function<QString()> buildManualURL;
    // Creates the process-wide price tables. Default: none (null).
    std::function<std::shared_ptr<TKLPricetables>()> createPricetables;

    static constexpr const char *kSlotMemberNames[] = {"languageMode",   "localeTimeFormat", "outlookAvailable",
                                                       "workAreaHeight", "buildManualURL",   "createPricetables"};
};

// The hooks in force (one process-wide set).
TKLStartupHooks &KLStartupHooks();
// The long time format of the regional settings with its AM/PM designator
// as "tt" (what the time-format hook answers on the desktop).
QString KLDefaultLocaleTimeFormat();

// ---- start and end of the process

// Creates the caches and sets the start-up values, in this order: caches and
// price tables, U3 variables, switches "pa" and "nsr", portable layout, Outlook,
// small screen, no-date text, clock formats, program title, manual address,
// administration tool. Runs once; a second call does nothing. Never raises.
void KLFuncsInitialize();
// Frees the caches and clears the values (reverse order); the next
// KLFuncsInitialize starts afresh.
void KLFuncsFinalize();
// True between KLFuncsInitialize and KLFuncsFinalize.
bool KLFuncsInitialized();

// ---- program INI

// The search candidates for the program INI, in order, empty ones left out: the
// portable data folder (portable mode only), the program folder, $KLDBCONFIGPATH,
// the home folder, <local data>/Vantrel, <config>/Vantrel; each + "/Vantrel.ini".
QStringList KLProgramIniCandidates();
// The first candidate naming an existing file (name matched without regard to
// case); none: the last candidate. In portable mode with a data folder that
// candidate is taken untested. Empty only when no folder is known at all.
QString KLGetProgramIniFilename();
// The program INI of this run: KLGetProgramIniFilename on first use, then kept.
QString KLProgramIniFilename();
// Forgets the kept program INI name (the next access searches again).
void KLResetProgramIniFilename();
// The value of section/key in the kind of the default; the default when missing.
TVariant KLReadProgramIni(const QString &section, const QString &key, const TVariant &defaultValue);
// Writes the value (typed by its kind); creates the file and its folder when missing.
void KLWriteProgramIni(const QString &section, const QString &key, const TVariant &value);

// ---- version and clock

// Version text of the running program ("10.4.2 Build 015", "10.4.2.015"), with
// " [Debug, Prerelease]" style flags when asked and set.
QString KLGetProgramVersionText(bool buildWord, bool buildFlags);
// Long time format := short time format; sets KLTimeFormat.
void KLInitTimeFormats();
// True when the clock counts as a 24-hour clock.
bool KLUses24HourClock();
// Not KLUses24HourClock.
bool KLUses12HourClock();

} // namespace kl
