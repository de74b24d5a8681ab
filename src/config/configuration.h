#pragma once
// The per-user settings: the logged-in user's settings text (one INI text per
// user in table usersettings, stored compressed where that is on), the fields
// filled from it, and the process-wide instance whose INI object is the
// per-user parameter store.

#include "kl_datetime.h"
#include "klincludes.h"
#include "qvmeminifile.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace kl {

class TKLADConnection;

// ---- enumerations of the settings (ordinal = position)

enum TGuiMode : quint8 { gmClassic, gmModern, gmColored };
enum TDisplayMode : quint8 {
    dmSession, dmProjektTagesSumme, dmTeilprojekt, dmProjektsumme, dmGesamtTagessumme, dmGesamtAufgabe
};
enum TSyncStartMode : quint8 { ssmManual, ssmOnStart, ssmOnEnd, ssmOnStartAndEnd };
enum TKLDockmode : quint8 { dmNone, dmLeft, dmCenter, dmRight };
enum TKLTimepanelShowMode : quint8 { kltpsmVisible, kltpsmInvisible, kltpsmOnlyWhenRunning };
enum TToDoMode : quint8 { tmAll, tmMainProject, tmProject, tmClient };
enum TToDoSortMode : quint8 { smSortDatum, smSortDoneTill, smSortPriority, smSortName, smSortProjekt };
enum TToDoDateformat : quint8 { tddfRelativ, tddfTraditional };
enum TOutputMode : quint8 { omPrinter, omEmail, omFile, omFtp };
enum TOutputOrientation : quint8 { ooPortrait, ooLandscape };
enum TWTPunchClockShowMode : quint8 { wtpcsmVisible, wtpcsmInvisible, wtpcsmWhenNotPresent };
enum TqvButtonSize : quint8 { qvbsSmall, qvbsMiddle, qvbsLarge };
enum TTimeformatSetting : quint8 { tfWindows, tfLanguage };
enum TCurrencyformatSetting : quint8 { cfWindows, cfLanguage, cfUserdefined };

// ---- what the settings ask of the desktop

// Answers of the window system and the rights check that some defaults depend
// on. The headless answers: visual style active with normal colours, the font
// "Segoe UI", no printer, the monitor count of the current screen, German
// locale 0x0407 and no rights (the rights check lives above this library; the
// start-up installs it).
struct TKLConfigurationEnvironment {
    bool styleActive = true;
    bool styleColorNormal = true;
    QString defaultFontName = QStringLiteral("Segoe UI");
    QStringList printers;
    int printerIndex = 0;      // the current printer in `printers`; out of range: the first
    int monitorCount = -1;     // -1: ask the current screen
    int currentLcid = 0x0407;
    std::function<bool(const QStringList &rights)> hasAnyRight;
};

// The environment in force.
TKLConfigurationEnvironment KLConfigurationEnvironment();
// Installs an environment; returns the previous one.
TKLConfigurationEnvironment KLSetConfigurationEnvironment(const TKLConfigurationEnvironment &env);

// Installs an environment for the lifetime of the object (tests).
class ScopedKLConfigurationEnvironment {
public:
    explicit ScopedKLConfigurationEnvironment(const TKLConfigurationEnvironment &env)
        : m_saved(KLSetConfigurationEnvironment(env))
    {
    }
    ~ScopedKLConfigurationEnvironment() { KLSetConfigurationEnvironment(m_saved); }
    ScopedKLConfigurationEnvironment(const ScopedKLConfigurationEnvironment &) = delete;
    ScopedKLConfigurationEnvironment &operator=(const ScopedKLConfigurationEnvironment &) = delete;

private:
    TKLConfigurationEnvironment m_saved;
};

// ---- the stored form of a settings text

// The text as stored: every CR LF turned into CR; with `compress` its UTF-16 LE
// bytes zlib-compressed (default level), one Windows-1252 character per byte.
QString KLEncodeUserSettings(const QString &text, bool compress);
// The text of a stored value: with `compress` it is inflated as Windows-1252
// text, else as UTF-16 LE; a value that does not inflate (or inflates to
// neither) is the text itself. Without `compress` the value itself. Never raises
// for bad data.
QString KLDecodeUserSettings(const QString &stored, bool compress);

// What one store did (for callers that want to know).
struct TKLUserSettingsWrite {
    bool inserted = false;   // the missing row was inserted
    bool updated = false;    // the text was written
};

// ---- the settings object

class TConfiguration {
public:
    // Initial values, an empty INI object; with assignKLUserParams the INI object
    // becomes the process's per-user parameter store.
    explicit TConfiguration(bool assignKLUserParams);
    // Withdraws the store registration when this object made it.
    ~TConfiguration();
    TConfiguration(const TConfiguration &) = delete;
    TConfiguration &operator=(const TConfiguration &) = delete;

    TqvMemIniFile &userparamsini() { return *m_userparamsini; }
    const TqvMemIniFile &userparamsini() const { return *m_userparamsini; }
    bool AssignsKLUserParams() const { return fassignKLUserParams; }

    // Replaces the INI content by the user's stored text (usersettings type 0, or
    // with oldformat users.settings; no row: the old column, whose failure gives
    // true with an empty text). False for a key that is empty or no GUID key.
    // A failing first query shows the error box and raises.
    bool ReadUserParamsFromDB(const QString &user_nr, bool oldformat = false, TKLADConnection *adc = nullptr);
    // Stores the whole INI text for the user when it differs from the stored
    // value (inserting the usersettings row when missing). True on success or
    // when nothing had to be stored; false for an empty or non-GUID key or a
    // failed update (error box "Benutzereinstellungen").
    bool WriteUserParamsToDB(const QString &user_nr, bool oldformat = false, TKLADConnection *adc = nullptr,
                             TKLUserSettingsWrite *outcome = nullptr);
    // Loads the user's text (main connection) and fills the fields; false when
    // loading answered false (the fields then keep their values).
    bool ReadConfig(const QString &user_nr);
    // ReadConfig on the INI object as it is, without loading: formats, language,
    // every key in order, the corrections after reading and the update switch.
    void ReadConfigFromIni();
    // Writes the fields into the INI object and stores it; false for an empty key.
    bool WriteConfig(const QString &user_nr);
    // Writes every field into the INI object (WriteConfig without the store).
    void WriteFieldsToIni();

    // dismissed running-item reminders: item key -> day of dismissal (memory only)
    QHash<QString, TDateTime> ReminderProjectRunningListOfNoReminderToday;

    // ---- memory-only fields
    bool UseModalDialogs = false;
    int FavoritenMax = 20;
    bool ReminderProjectRunningOnHold = false;
    TDateTime ReminderNoProjectRunningSince, ReminderNoProjectRunningSinceFirstTime;
    TDateTime ReminderProjectRunningSince, ReminderProjectRunningSinceFirstTime;
    TDateTime TimepanelShowmodeHideAfter, UseIdlePauseDisableTill;
    QString OutputHTMLViewer;
    int DoubelClickActionTodo = 0;
    int WTPunchClockWidth = 0;
    bool UseExcel = false;

    // ---- formats and general options
    TTimeformatSetting TimeformatSetting = tfWindows;
    TCurrencyformatSetting CurrencyformatSetting = cfWindows;
    TDateTime HideDescriptiveDialogHeadersAfterDate;
    TGuiMode GUIMode = gmColored;
    bool UseLocations = false, UseTicketsystem = false, UseBarcodeScanner = false, UseSpellChecker = false;
    QString SpellCheckerDictionary;
    bool UseAppLog = false, ApplogShowHintNewApp = true, ApplogShowHintRecognizedApp = true;
    TKLPunchClockOnTopMode PunchClockOnTopMode = klotmNo;
    bool BackgroundRecalc_Active = false;
    TDateTime BackgroundRecalc_Time;
    int currency_lcid = 0;

    // ---- telephony
    QString CTI_Line, CTI_Phonenumber;
    bool CTI_PredialZero = false, CTI_StripOwnCountryAndAreaCode = false;
    bool CTI_Incoming_Active = false, CTI_Incoming_ShowInfo = false, CTI_Incoming_PlaySound = false;
    TDateTime CTI_Incoming_From, CTI_Incoming_Till;
    int CTI_Incoming_ActionNumberFound = 0, CTI_Incoming_ActionNumberNotFound = 0;
    bool CTI_Incoming_AskBeforeAction = false;
    bool CTI_Outgoing_Active = false, CTI_Outgoing_ShowInfo = false, CTI_Outgoing_PlaySound = false;
    TDateTime CTI_Outgoing_From, CTI_Outgoing_Till;
    int CTI_Outgoing_ActionNumberFound = 0, CTI_Outgoing_ActionNumberNotFound = 0;
    bool CTI_Outgoing_AskBeforeAction = false;

    // ---- list export
    QString ExportExcelNumberFormatText, ExportExcelNumberFormatDatetime, ExportExcelNumberFormatDate,
        ExportExcelNumberFormatCurrency, ExportExcelNumberFormatFloat, ExportExcelNumberFormatHours,
        ExportExcelNumberFormatTime;
    bool ExportExcelAlternatingColor = false;
    quint32 ExportExcelAlternatingColorValue = 0;
    bool ExportExcelHeaderColor = false;
    quint32 ExportExcelHeaderColorValue = 0;
    bool ExportExcelAutoFilter = false;

    // ---- projects, reminders, startup windows
    bool ShowLogoHeader = false;
    int LogoHeaderBackgroundId = 0;
    bool StartProjectsInPast = false, AvoidOverlappingTimestamps = false, TodoAskForEstimation = false,
         TodoStartProjectOnStop = false, ProjectAlwaysAskForComment = false;
    TKLStandByAction ProjectStandByAction = TKLStandByAction(0), ProjectShutdownAction = TKLStandByAction(0);
    bool KeepFormsOnScreen = false, DMSOpenDialogOnDropOfEmail = false, QuickStartActive = false;
    TKLQuickStartAction QuickStartAction = TKLQuickStartAction(0);
    bool ReminderNoProjectRunning = false, ReminderProjectRunning = false;
    int ReminderNoProjectRunningMinutes = 0, ReminderProjectRunningMinutes = 0;
    bool ReminderShowOnStartup = false, ReminderActive = false;
    int ReminderInterval = 0;
    bool BlinkIconWhenRunning = false, ShowProjectChart = false, ShowTodoReminderOnStartup = false,
         TodoWriteToHistoryWhenDone = false, TodoWriteToTimestampCommentOnStart = false,
         TodoShowHintsInTree = false, TodoOpenDialogOnDropOfEmails = false, TodoSendToOutlookOnSave = false,
         TodoSendToTicketsystemOnDone = false, TodoAddNoteOnStateChange = false, TodoPrintQRCode = false,
         TodoUseCalendar = false, ShowClientManagerOnStartup = false, ShowTodoManagerOnStartup = false,
         ShowPunchClockOnStartup = false, ShowStartCenterOnStartup = false, ShowWorktimeOnStartup = false;

    // ---- Outlook, messaging, display
    TDateTime OutlookLastSyncDate;
    int OutlookSyncRange = 0;
    QString OutlookFolder_EntryID, Outlookfolder_StoreID, OutlookFolderContacts_EntryID,
        OutlookfolderContacts_StoreID;
    int MessagingTypes = 0;
    bool ShowProjectManagerOnStartup = true, UseLastProject = false, AutoHide = true, AutoCenter = false,
         HistoryShowTime = false, HistoryShowLocation = false;
    QString Filter;
    TDisplayMode DisplayMode = dmProjektTagesSumme;
    TSyncStartMode SyncStartMode = ssmManual;
    bool SyncFindChangesOnStart = true, TimesDecimal = false;
    int TimesDecimalDigits = 0, TreeFontScale = 0;
    quint32 GeneralWindowBackgroundColor = 0xFFFFFF;

    // ---- time window
    QString TimeWindowFontname;
    int TimeWindowFontSize = 11;
    bool TimeWindowFontBold = true;
    quint32 TimeWindowFontColor = 0, TimeWindowColor = 0;
    bool TimeWindowTransparent = false;
    int TimeWindowTransparentFaktor = 0;
    bool TimeWindowBringToFrontOnMouseOver = false, TimeWindowShowProjectnumbers = false;
    TKLDockmode TimeWindowDockmode = dmNone;
    TqvButtonSize TimeWindowButtonSize = qvbsSmall;
    bool TimeWindowRedWhenPause = false;
    TKLTimepanelShowMode TimepanelShowmode = kltpsmVisible;
    bool TimepanelSmoothBlend = false, TimepanelShowTimestampComment = false;
    int UseXPThemes = 0;

    // ---- task list window
    QString ToDoFontname;
    int ToDoFontSize = 0;
    bool ToDoFontBold = false, ToDoTransparent = false;
    int ToDoTransparentFaktor = 0;
    bool ToDoAutoResize = true;
    quint32 ToDoColor = 0;
    bool ToDoWindowVisible = false;
    int ToDoWidth = 0;
    TToDoMode ToDoMode = tmAll;
    TToDoSortMode ToDoSortMode = smSortDatum;
    bool ToDoDroppedDown = false, ToDoOnTop = true;
    TToDoDateformat TodoDateformat = tddfRelativ;
    QString TodoDefaultCategory_Nr;
    bool ShowQuickAccess = false;
    QString QuickAccessProjects;

    // ---- keyboard, reminders, tips, idle pause
    bool UseHotkeys = false;
    quint32 HotKeyModifier = 0;
    bool LockWorkstationOnPause = true, ProjectReminder = true, ProgressReminder = true,
         ShowTimestampsOnShutdown = false;
    int TaskGroup = 0;
    bool Gesamtliste = true, AutoAbgleich = false;
    TDateTime LetzterAbgleich;
    bool ShowBeendenUndWeiterzaehlen = false, ShowTipsAtStartup = false;
    int Tipnumber = 0;
    TDateTime TipOfTheDayDoNotShowBefore;
    int Symbole = 0, UseAppbarPos = 0;
    bool TimepanelShowAsTaskbar = false, UseBalloonHint = false, UseIdlePause = false;
    int UseIdlePauseMinutes = 0, UseIdlePauseCountdown = 0;
    bool ShowTraybarIcon = false, UseIdlePauseShowMenu = false;
    int UseIdlePauseShowMenuMinutes = 0;
    bool WeekStartsWithMonday = false;
    TKLProjectTimestampMode AddTimestampMode = TKLProjectTimestampMode(0);
    TKLProjectHistoryMode AddHistoryMode = TKLProjectHistoryMode(0);
    bool UseHinweise = false, DirectPrint = false;
    int TimepanelItems = 0, TimepanelButtons = 0;

    // ---- output, backup, update check
    QString OutputPrinter, OutputFile, OutputFTPPath;
    bool OutputShowPDF = false, OutputPDFEmbeddedFonts = false, OutputPDFCompressed = false,
         OutputPDFOptimized = false;
    QString OutputEmail, OutputEmailtext;
    TOutputMode OutputMode = omPrinter;
    TOutputOrientation OutputOrientation = ooPortrait;
    int DoubelClickActionTimePanel = 0, DoubelClickActionPM = 0;
    bool AutoBackup = false;
    int AutoBackupDays = 0;
    TBackupMode BackupMode = bmEigeneDateien;
    QString Backuppath, BackuppathSQL, BackupRechner;
    bool BackupRechnerAktiv = false;
    TDateTime AutoBackupLastBackup;
    bool CheckUpdate = false;
    int CheckUpdateMode = 0;
    TCheckUpdateFilter CheckUpdateFilter = ufNewFeatures;
    TDateTime CheckUpdateLastCheck;

    // ---- actions
    QString ActionStartProjectOnProgramStart;
    bool ActionStartProjectOnProgramStartAsk = false;
    int ActionStartProjectOnProgramStartTimeout = 0;
    TDateTime ActionStartProjectOnProgramStartNotBefore, ActionStartProjectOnProgramStartNotAfter;
    QString ActionStartProjectOnPause, ActionStartProjectOnStop;
    TDateTime ActionAutoPauseFrom, ActionAutoPauseTill;
    QString ActionAutoPauseProject;
    bool ActionAutoPauseAsk = false, ActionAutoPauseActive = false;

    // ---- punch clock of the work-time module
    TWTPunchClockShowMode WTPunchClockShowmode = wtpcsmVisible;
    bool WTPunchClockWindowVisible = false, WTPunchClockDroppedDown = true, WTPunchClockOnTop = false,
         WTPunchClockTransparent = false;
    int WTPunchClockTransparentFactor = 0;
    bool WTPunchInOnProjectStart = false, WTStopProjectOnPunchOut = false, WTPauseProjectOnPunchOutBreak = false;
    TWTDurationDisplayMode WTDurationdisplaymode = TWTDurationDisplayMode(0);
    int WTDurationdisplayDigits = 0;
    bool WTStartPunchClockOnStartup = false, WTStopPunchClockOnClose = false, WTStopPunchClockOnStandby = false;
    TDateTime WTStartPunchClockOnStartupNotBefore, WTStartPunchClockOnStartupNotAfter;

private:
    bool fassignKLUserParams = false;
    std::unique_ptr<TqvMemIniFile> m_userparamsini;
};

// ---- the process-wide instance

// The process-wide per-user settings; none before KLConfigurationCreate and after KLConfigurationFree.
TConfiguration *KLConfiguration();
// Creates the process-wide instance as the per-user parameter store and sets
// its GUIMode from the registry value "GUIMode" of section "General" (default
// 2). A second call does nothing.
void KLConfigurationCreate();
// Frees it (the reference is cleared first, the store registration withdrawn).
void KLConfigurationFree();

// The active language identifier of the localization run time; 7 while no language resource is loaded.
int KLActiveLanguageIdentifier();

} // namespace kl
