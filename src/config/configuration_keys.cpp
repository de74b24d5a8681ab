// The keys of the per-user settings text: reading them into the fields (with the
// computed defaults and the corrections after reading) and writing them back,
// both in the one order the settings dialogs and older clients expect.

#include "configuration.h"

#include "cmdline.h"
#include "conversions.h"
#include "dbparams.h"
#include "kl_clock.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "klfuncs_log.h"
#include "klfuncs_startup.h"
#include "klformpositions.h"
#include "qvlocalize.h"
#include "sysconfiguration.h"
#include "sysinfo.h"
#include "textformat.h"

#include <QFileInfo>

#include <mutex>

namespace kl {

namespace {

const QString kConfig = QStringLiteral("Config");
const QString kActions = QStringLiteral("Actions");
const QString kConfigWT = QStringLiteral("ConfigWT");

// The two rights that allow creating projects (general and main projects).
const QStringList kQuickStartRights{QStringLiteral("{B77A54E9-9DA5-48BD-B264-9E20497FEEBA}"),
                                    QStringLiteral("{49D76834-FEAC-4C90-96CB-2367EE07DAEA}")};
const QString kAvmTapi = QStringLiteral("AVM TAPI Services");
const QString kDefaultTodoCategory = QStringLiteral("{52084A3F-EB70-4F76-B80C-F6EA584A15C3}");

// The telephony switch of the system settings, once that object carries it.
template <class T>
bool moduleActiveCti(const T *sys)
{
    if constexpr (requires { sys->ModuleActiveCTI; })
        return sys && bool(sys->ModuleActiveCTI);
    else
        return false;
}

// Typed access to one INI object.
class Keys {
public:
    explicit Keys(TqvMemIniFile &ini) : m_ini(ini) {}

    bool b(const QString &s, const QString &k, bool def) const { return m_ini.ReadUserParam(s, k, TVariant(def)).toBool(); }
    int i(const QString &s, const QString &k, int def) const { return m_ini.ReadUserParam(s, k, TVariant(def)).toInt(); }
    quint32 c(const QString &s, const QString &k, quint32 def) const { return quint32(i(s, k, int(def))); }
    QString t(const QString &s, const QString &k, const QString &def) const
    {
        return m_ini.ReadUserParam(s, k, TVariant(def)).toString();
    }
    TDateTime d(const QString &s, const QString &k, TDateTime def) const
    {
        return m_ini.ReadUserParam(s, k, TVariant(def)).toDateTime();
    }
    // An enumeration field takes the low byte of the value.
    template <class E>
    E e(const QString &s, const QString &k, E def) const
    {
        return E(quint8(i(s, k, int(def))));
    }
    // A date text converted with the short date format; `ok` false when it does not convert.
    TDateTime dateText(const QString &s, const QString &k, TDateTime def, bool &ok) const
    {
        TDateTime v;
        ok = TryStrToDate(t(s, k, DateToStr(def)), v);
        return ok ? v : TDateTime(0);
    }
    // A time text; `bad` is the value of a text that does not convert.
    TDateTime timeText(const QString &s, const QString &k, TDateTime def, TDateTime bad) const
    {
        TDateTime v;
        return TryStrToTime(t(s, k, TimeToStr(def)), v) ? v : bad;
    }

    void wb(const QString &s, const QString &k, bool v) { m_ini.WriteUserParam(s, k, TVariant(v)); }
    void wi(const QString &s, const QString &k, int v) { m_ini.WriteUserParam(s, k, TVariant(v)); }
    void wc(const QString &s, const QString &k, quint32 v) { wi(s, k, int(v)); }
    void wt(const QString &s, const QString &k, const QString &v) { m_ini.WriteUserParam(s, k, TVariant(v)); }
    void wd(const QString &s, const QString &k, TDateTime v) { m_ini.WriteUserParam(s, k, TVariant(v)); }
    void wdate(const QString &s, const QString &k, TDateTime v) { wt(s, k, DateToStr(v)); }
    void wtime(const QString &s, const QString &k, TDateTime v) { wt(s, k, TimeToStr(v)); }

private:
    TqvMemIniFile &m_ini;
};

TDateTime clockTime(int hour, int minute) { return EncodeTime(quint16(hour), quint16(minute), 0, 0); }

// The program folder with one trailing separator.
QString programFolder()
{
    QString dir = QFileInfo(ProgramFilePath()).absolutePath();
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

int monitorCount(const TKLConfigurationEnvironment &env)
{
    if (env.monitorCount >= 0)
        return env.monitorCount;
    return KLCurrentScreen()->monitorCount();
}

bool u3OrPortable() { return KLU3Mode || KLPortableMode; }

int mainDatabasetype()
{
    if (TKLADConnection *main = KLDBMainConnection())
        return main->GetDatabasetype();
    return KLDBMainDatabasetype.load();
}

// The GUI mode the task-list colour follows: that of the process-wide object.
TGuiMode processGuiMode(const TConfiguration &self)
{
    const TConfiguration *global = KLConfiguration();
    return global ? global->GUIMode : self.GUIMode;
}

} // namespace

void TConfiguration::readLanguage()
{
    const QStringList args = CommandLineArguments();
    if (!args.isEmpty() && args.first() == QLatin1String("dev"))
        return;
    int cmdId = -1;
    const QString cmd = GetSwitchValue(QStringLiteral("LocalID"));
    if (!cmd.isEmpty() && !TryStrToInt(cmd, cmdId))
        cmdId = -1;
    int id = KLReadProgramIni(QStringLiteral("General"), QStringLiteral("LocalID"), TVariant(cmdId)).toInt();
    const int active = KLActiveLanguageIdentifier();
    if (id == -1)
        id = Keys(*m_userparamsini).i(kConfig, QStringLiteral("Sprache"), active);
    if (id != active) {
        try {
            if (!SetProgramLanguageByLocale(id, 0))
                CurrentLocalizationRuntime()->unloadLanguage();
        } catch (...) {
            // A language that cannot be switched to leaves the built-in texts.
        }
        CheckLanguageResourceVersion();
    }
}

bool TConfiguration::ReadConfig(const QString &user_nr)
{
    WriteLogIfEnabled(QStringLiteral("TConfiguration.ReadConfig() - START"), kllkOpen);
    if (!ReadUserParamsFromDB(user_nr, false, nullptr)) {
        WriteLogIfEnabled(QStringLiteral("TConfiguration.ReadConfig() - END"), kllkClose);
        return false;
    }
    ReadConfigFromIni();
    WriteLogIfEnabled(QStringLiteral("TConfiguration.ReadConfig() - END"), kllkClose);
    return true;
}

void TConfiguration::ReadConfigFromIni()
{
    Keys k(*m_userparamsini);
    TimeformatSetting = k.e(kConfig, QStringLiteral("TimeformatSetting"), tfWindows);
    CurrencyformatSetting = k.e(kConfig, QStringLiteral("CurrencyformatSetting"), cfWindows);
    SetLocaleFormatSourceMode(int(TimeformatSetting));
    SetLocaleCurrencyOverrideState(int(CurrencyformatSetting));

    WriteLogIfEnabled(QStringLiteral("TConfiguration.ReadConfig() - Setting Language Resources"));
    readLanguage();
    WriteLogIfEnabled(QStringLiteral("TConfiguration.ReadConfig() - LOCCheckLocaleVariables"));
    ApplyLocaleOverrides();

    WriteLogIfEnabled(QStringLiteral("TConfiguration.ReadConfig() - Reading field values - START"));
    try {
        readFields();
        WriteLogIfEnabled(QStringLiteral("TConfiguration.ReadConfig() - Reading field values - END"));
    } catch (const std::exception &e) {
        WriteLogIfEnabled(
            QStringLiteral("TConfiguration.ReadConfig() - Exception - %1").arg(QString::fromUtf8(e.what())));
    }
    if (fassignKLUserParams)
        KLSetKeepFormsOnScreen(KeepFormsOnScreen);

    if (!KLReadProgramIni(QStringLiteral("Update"), QStringLiteral("CheckActive"), TVariant(true)).toBool())
        CheckUpdate = false;
}

void TConfiguration::readFields()
{
    const TKLConfigurationEnvironment env = KLConfigurationEnvironment();
    Keys k(*m_userparamsini);
    const QString &C = kConfig;

    HideDescriptiveDialogHeadersAfterDate = k.d(C, QStringLiteral("HideDescriptiveDialogHeadersAfterDate"), Today() + 3);
    if (HideDescriptiveDialogHeadersAfterDate <= 0)
        HideDescriptiveDialogHeadersAfterDate = Today() + 3;
    GUIMode = k.e(C, QStringLiteral("GUIMode"), gmColored);
    UseExcel = true;
    UseLocations = k.b(C, QStringLiteral("UseLocations"), true);
    UseTicketsystem = k.b(C, QStringLiteral("UseTicketsystem"), false);
    UseBarcodeScanner = k.b(C, QStringLiteral("UseBarcodescanner"), false);
    UseSpellChecker = k.b(C, QStringLiteral("UseSpellChecker"), true);
    SpellCheckerDictionary = k.t(C, QStringLiteral("SpellCheckerDictionary"), QStringLiteral("de_DE"));
    UseAppLog = k.b(C, QStringLiteral("UseAppLog"), true);
    ApplogShowHintNewApp = k.b(C, QStringLiteral("ApplogShowHintNewApp"), true);
    ApplogShowHintRecognizedApp = k.b(C, QStringLiteral("ApplogShowHintRecognizedApp"), true);
    PunchClockOnTopMode = k.e(C, QStringLiteral("PunchClockOnTopMode"), klotmNo);
    BackgroundRecalc_Active = k.b(C, QStringLiteral("BackgroundRecalc_Active"), false);
    BackgroundRecalc_Time = k.d(C, QStringLiteral("BackgroundRecalc_Time"), clockTime(10, 0));
    currency_lcid = k.i(C, QStringLiteral("currency_lcid"), env.currentLcid);

    // telephony
    CTI_Line = k.t(C, QStringLiteral("CTI_Line"), QString());
    const bool avm = CTI_Line.contains(kAvmTapi);
    CTI_Phonenumber = k.t(C, QStringLiteral("CTI_Phonenumber"), QString());
    CTI_PredialZero = k.b(C, QStringLiteral("CTI_PredialZero"), false);
    CTI_StripOwnCountryAndAreaCode = k.b(C, QStringLiteral("CTI_StripOwnCountryAndAreaCode"), true);
    CTI_Incoming_Active = k.b(C, QStringLiteral("CTI_Incoming_Active"), true);
    CTI_Incoming_ShowInfo = k.b(C, QStringLiteral("CTI_Incoming_ShowInfo"), true);
    CTI_Incoming_PlaySound = avm ? false : k.b(C, QStringLiteral("CTI_Incoming_PlaySound"), false);
    CTI_Incoming_From = k.d(C, QStringLiteral("CTI_Incoming_From"), TDateTime(0));
    CTI_Incoming_Till = k.d(C, QStringLiteral("CTI_Incoming_Till"), TDateTime(0));
    CTI_Incoming_ActionNumberFound = k.i(C, QStringLiteral("CTI_Incoming_ActionNumberFound"), 0);
    CTI_Incoming_ActionNumberNotFound = k.i(C, QStringLiteral("CTI_Incoming_ActionNumberNotFound"), 0);
    CTI_Incoming_AskBeforeAction = k.b(C, QStringLiteral("CTI_Incoming_AskBeforeAction"), true);
    CTI_Outgoing_Active = k.b(C, QStringLiteral("CTI_Outgoing_Active"), true);
    CTI_Outgoing_ShowInfo = k.b(C, QStringLiteral("CTI_Outgoing_ShowInfo"), true);
    CTI_Outgoing_PlaySound = avm ? false : k.b(C, QStringLiteral("CTI_Outgoing_PlaySound"), false);
    CTI_Outgoing_From = k.d(C, QStringLiteral("CTI_Outgoing_From"), TDateTime(0));
    CTI_Outgoing_Till = k.d(C, QStringLiteral("CTI_Outgoing_Till"), TDateTime(0));
    CTI_Outgoing_ActionNumberFound = k.i(C, QStringLiteral("CTI_Outgoing_ActionNumberFound"), 0);
    CTI_Outgoing_ActionNumberNotFound = k.i(C, QStringLiteral("CTI_Outgoing_ActionNumberNotFound"), 0);
    CTI_Outgoing_AskBeforeAction = k.b(C, QStringLiteral("CTI_Outgoing_AskBeforeAction"), true);

    // list export
    ExportExcelNumberFormatText = k.t(C, QStringLiteral("ExportExcelNumberFormatText"), QString());
    ExportExcelNumberFormatDatetime =
        k.t(C, QStringLiteral("ExportExcelNumberFormatDatetime"), QStringLiteral("TT.MM.JJJJ hh:mm"));
    ExportExcelNumberFormatDate = k.t(C, QStringLiteral("ExportExcelNumberFormatDate"), QStringLiteral("TTT * TT.MM.JJJJ"));
    ExportExcelNumberFormatCurrency = k.t(C, QStringLiteral("ExportExcelNumberFormatCurrency"),
                                          QStringLiteral("€* #.##0,00;[Rot]€* -#.##0,00"));
    ExportExcelNumberFormatFloat = k.t(C, QStringLiteral("ExportExcelNumberFormatFloat"), QStringLiteral("0,00"));
    ExportExcelNumberFormatHours = k.t(C, QStringLiteral("ExportExcelNumberFormatHours"), QStringLiteral("0,00 \"h\""));
    ExportExcelNumberFormatTime = k.t(C, QStringLiteral("ExportExcelNumberFormatTime"), QStringLiteral("hh:mm"));
    ExportExcelAlternatingColor = k.b(C, QStringLiteral("ExportExcelAlternatingColor"), true);
    ExportExcelAlternatingColorValue = k.c(C, QStringLiteral("ExportExcelAlternatingColorValue"), 0x99FFFF);
    ExportExcelHeaderColor = k.b(C, QStringLiteral("ExportExcelHeaderColor"), true);
    ExportExcelHeaderColorValue =
        k.c(C, QStringLiteral("ExportExcelHeaderColorValue"), DarkenColor(ExportExcelAlternatingColorValue, 50));
    ExportExcelAutoFilter = k.b(C, QStringLiteral("ExportExcelAutoFilter"), true);

    // projects, reminders, startup windows
    ShowLogoHeader = k.b(C, QStringLiteral("ShowLogoHeader"), !KLSmallScreen);
    LogoHeaderBackgroundId = k.i(C, QStringLiteral("LogoHeaderBackgroundId_V10"), 21);
    StartProjectsInPast = k.b(C, QStringLiteral("StartProjectsInPast"), false);
    AvoidOverlappingTimestamps = k.b(C, QStringLiteral("AvoidOverlappingTimestamps"), false);
    TodoAskForEstimation = k.b(C, QStringLiteral("TodoAskForEstimation"), false);
    TodoStartProjectOnStop = k.b(C, QStringLiteral("TodoStartProjectOnStop"), false);
    ProjectAlwaysAskForComment = k.b(C, QStringLiteral("ProjectAlwaysAskForComment"), false);
    ProjectStandByAction = k.e(C, QStringLiteral("ProjectStandByAction"), klsbaPauseProject);
    ProjectShutdownAction = k.e(C, QStringLiteral("ProjectShutdownAction"), klsbaStopProject);
    KeepFormsOnScreen = k.b(C, QStringLiteral("KeepFormsOnScreen"), true);
    DMSOpenDialogOnDropOfEmail = k.b(C, QStringLiteral("DMSOpenDialogOnDropOfEmail"), true);
    QuickStartActive = k.b(C, QStringLiteral("QuickStartActive"), true) && env.hasAnyRight &&
                       env.hasAnyRight(kQuickStartRights);
    QuickStartAction = k.e(C, QStringLiteral("QuickStartAction"), klqsOpenMenu);
    ReminderNoProjectRunning = k.b(C, QStringLiteral("ReminderNoProjectRunning"), true);
    ReminderProjectRunning = k.b(C, QStringLiteral("ReminderProjectRunning"), false);
    ReminderNoProjectRunningMinutes = k.i(C, QStringLiteral("ReminderNoProjectRunningMinutes"), 30);
    ReminderProjectRunningMinutes = k.i(C, QStringLiteral("ReminderProjectRunningMinutes"), 30);
    ReminderShowOnStartup = k.b(C, QStringLiteral("ReminderShowOnStartup"), false);
    ReminderActive = k.b(C, QStringLiteral("ReminderActive"), true);
    ReminderInterval = k.i(C, QStringLiteral("ReminderInterval"), 60);
    BlinkIconWhenRunning = k.b(C, QStringLiteral("BlinkIconWhenRunning"), true);
    ShowProjectChart = k.b(C, QStringLiteral("ShowProjectChart"), true);
    ShowTodoReminderOnStartup = k.b(C, QStringLiteral("ShowReminderOnStartup"), true);
    TodoWriteToHistoryWhenDone = k.b(C, QStringLiteral("TodoWriteToHistoryWhenDone"), false);
    TodoWriteToTimestampCommentOnStart = k.b(C, QStringLiteral("TodoWriteToTimestampCommentOnStart"), false);
    TodoShowHintsInTree = k.b(C, QStringLiteral("TodoShowHintsInTree"), true);
    TodoOpenDialogOnDropOfEmails = k.b(C, QStringLiteral("TodoOpenDialogOnDropOfEmails"), true);
    TodoSendToOutlookOnSave = k.b(C, QStringLiteral("TodoSendToOutlookOnSave"), false);
    TodoSendToTicketsystemOnDone = k.b(C, QStringLiteral("TodoSendToTicketsystemOnDone"), true);
    TodoAddNoteOnStateChange = k.b(C, QStringLiteral("TodoAddNoteOnStateChange"), true);
    TodoPrintQRCode = k.b(C, QStringLiteral("TodoPrintQRCode"), false);
    TodoUseCalendar = k.b(C, QStringLiteral("TodoUseCalendar"), false);
    ShowClientManagerOnStartup = k.b(C, QStringLiteral("ShowClientManagerOnStartup"), false);
    ShowTodoManagerOnStartup = k.b(C, QStringLiteral("ShowTodoManagerOnStartup"), false);
    ShowPunchClockOnStartup = k.b(C, QStringLiteral("ShowPunchClockOnStartup"), false);
    ShowStartCenterOnStartup = k.b(C, QStringLiteral("ShowStartCenterOnStartup"), true);
    ShowWorktimeOnStartup = k.b(C, QStringLiteral("ShowWorktimeOnStartup"), false);

    // Outlook, messaging, display
    OutlookLastSyncDate = k.d(C, QStringLiteral("OutlookLastSyncDate"), TDateTime(0));
    OutlookSyncRange = k.i(C, QStringLiteral("OutlookSyncRange"), -1);
    OutlookFolder_EntryID = k.t(C, QStringLiteral("OutlookFolder_EntryID"), QString());
    Outlookfolder_StoreID = k.t(C, QStringLiteral("Outlookfolder_Store_ID"), QString());
    OutlookFolderContacts_EntryID = k.t(C, QStringLiteral("OutlookFolderContacts_EntryID"), QString());
    OutlookfolderContacts_StoreID = k.t(C, QStringLiteral("OutlookfolderContacts_StoreID"), QString());
    MessagingTypes = k.i(C, QStringLiteral("MessagingTypes"), 511);
    ShowProjectManagerOnStartup = k.b(C, QStringLiteral("ShowProjectManagerOnStartup"), true);
    UseLastProject = k.b(C, QStringLiteral("UseLastProject"), true);
    AutoHide = k.b(C, QStringLiteral("AutoHide"), true);
    AutoCenter = k.b(C, QStringLiteral("AutoCenter"), monitorCount(env) == 1);
    HistoryShowTime = k.b(C, QStringLiteral("HistoryShowTime"), true);
    HistoryShowLocation = k.b(C, QStringLiteral("HistoryShowLocation"), true);
    Filter = k.t(C, QStringLiteral("Filter"), QString());
    DisplayMode = k.e(C, QStringLiteral("Displaymode"), dmProjektTagesSumme);
    SyncStartMode = k.e(C, QStringLiteral("SyncStartMode"), ssmManual);
    SyncFindChangesOnStart = k.b(C, QStringLiteral("SyncFindChangesOnStart"), true);
    TimesDecimal = k.b(C, QStringLiteral("TimesDecimal"), false);
    TimesDecimalDigits = k.i(C, QStringLiteral("TimesDecimalDigits"), 2);
    TreeFontScale = k.i(C, QStringLiteral("TreeFontscale"), 1);
    GeneralWindowBackgroundColor = k.c(C, QStringLiteral("GeneralWindowBackgroundColor"), 0xFFFFFF);

    // time window
    TimeWindowFontname = k.t(C, QStringLiteral("TimeWindowFontName"), env.defaultFontName);
    TimeWindowFontSize = k.i(C, QStringLiteral("TimeWindowFontSize"), 11);
    TimeWindowFontBold = k.b(C, QStringLiteral("TimeWindowFontBold"), true);
    TimeWindowFontColor =
        k.c(C, QStringLiteral("TimeWindowFontColor"), env.styleActive && env.styleColorNormal ? 0xFFFFFFu : 0u);
    TimeWindowColor = k.c(C, QStringLiteral("TimeWindowColor"), 0xFFFFFF);
    TimeWindowTransparent = IsWindows2000() ? false : k.b(C, QStringLiteral("TimeWindowTransparent"), false);
    TimeWindowTransparentFaktor = k.i(C, QStringLiteral("TimeWindowTransparentFaktor"), 60);
    TimeWindowBringToFrontOnMouseOver = k.b(C, QStringLiteral("TimeWindowBringToFrontOnMouseOver"), true);
    TimeWindowShowProjectnumbers = k.b(C, QStringLiteral("TimeWindowShowProjectnumbers"), true);
    TimeWindowDockmode = k.e(C, QStringLiteral("TimeWindowDockmode"), dmCenter);
    TimeWindowButtonSize = k.e(C, QStringLiteral("TimeWindowButtonSize"), qvbsSmall);
    TimeWindowRedWhenPause = k.b(C, QStringLiteral("TimeWindowRedWhenPause"), false);
    TimepanelShowmode = k.e(C, QStringLiteral("TimepanelShowmode"), kltpsmVisible);
    TimepanelSmoothBlend = k.b(C, QStringLiteral("TimepanelSmoothBlend"), true);
    TimepanelShowTimestampComment = k.b(C, QStringLiteral("TimepanelShowTimestampComment"), false);
    UseXPThemes = k.i(C, QStringLiteral("UseThemes"), 18);
    // theme rules
    if (!env.styleActive && (UseXPThemes == 1 || UseXPThemes == 2)) {
        UseXPThemes = 18;
        TimeWindowFontColor = 0xFFFFFF;
    } else if (!env.styleColorNormal && (UseXPThemes == 1 || UseXPThemes == 2)) {
        TimeWindowFontColor = 0;
    }
    if ((UseXPThemes >= 3 && UseXPThemes <= 15) || UseXPThemes == 18)
        TimeWindowFontColor = 0xFFFFFF;
    else if (UseXPThemes >= 16 || UseXPThemes == 1)
        TimeWindowFontColor = 0;

    // task list window
    ToDoFontname = k.t(C, QStringLiteral("ToDoFontName"), env.defaultFontName);
    ToDoFontSize = k.i(C, QStringLiteral("ToDoFontSize"), 7);
    ToDoFontBold = k.b(C, QStringLiteral("ToDoFontBold"), false);
    ToDoTransparent = k.b(C, QStringLiteral("ToDoTransparent"), false);
    ToDoTransparentFaktor = k.i(C, QStringLiteral("ToDoTransparentFaktor"), 60);
    ToDoAutoResize = k.b(C, QStringLiteral("ToDoAutoResize"), true);
    const TGuiMode gm = processGuiMode(*this);
    ToDoColor = k.c(C, QStringLiteral("ToDoColor"), gm == gmModern ? 0xFF000005u : 0xFF000018u);
    if (gm == gmModern || gm == gmColored)
        ToDoColor = 0xFF000005u;
    ToDoWindowVisible = k.b(C, QStringLiteral("ToDoWindowVisible"), false);
    ToDoWidth = k.i(C, QStringLiteral("ToDoWidth"), 145);
    ToDoMode = k.e(C, QStringLiteral("ToDoMode"), tmAll);
    ToDoSortMode = k.e(C, QStringLiteral("ToDoSortMode"), smSortDatum);
    ToDoDroppedDown = k.b(C, QStringLiteral("ToDoDroppedDown"), true);
    ToDoOnTop = k.b(C, QStringLiteral("ToDoOnTop"), true);
    TodoDateformat = k.e(C, QStringLiteral("TodoDateformat"), tddfRelativ);
    TodoDefaultCategory_Nr = k.t(C, QStringLiteral("TodoDefaultCategory_Nr"), kDefaultTodoCategory);
    ShowQuickAccess = k.b(C, QStringLiteral("ShowQuickAccess"), false);
    QuickAccessProjects = k.t(C, QStringLiteral("QuickAccessProjects"), QString());

    // keyboard, reminders, tips, idle pause
    UseHotkeys = k.b(C, QStringLiteral("UseHotkeys"), true);
    HotKeyModifier = k.c(C, QStringLiteral("HotkeyModifier"), IsWindows7() ? 6u : 8u);
    LockWorkstationOnPause = k.b(C, QStringLiteral("LockWorkstationOnPause"), false);
    ProjectReminder = k.b(C, QStringLiteral("ProjectReminder"), !u3OrPortable());
    ProgressReminder = k.b(C, QStringLiteral("ProgressReminder"), true);
    ShowTimestampsOnShutdown = k.b(C, QStringLiteral("ShowStatistikOnShutdown"), !u3OrPortable());
    TaskGroup = k.i(C, QStringLiteral("TaskGroup"), 1);
    Gesamtliste = k.b(C, QStringLiteral("Gesamtliste"), false);
    AutoAbgleich = k.b(C, QStringLiteral("AutoAbgleich"), true);
    {
        TDateTime v;
        if (TryStrToDate(k.t(C, QStringLiteral("LetzterAbgleich"), DateToStr(Today())), v))
            LetzterAbgleich = v;
    }
    ShowBeendenUndWeiterzaehlen = k.b(C, QStringLiteral("ShowBeendenUndWeiterzaehlen"), false);
    ShowTipsAtStartup = k.b(C, QStringLiteral("ShowTipsAtStartup"), !u3OrPortable());
    Tipnumber = k.i(C, QStringLiteral("Tipnumber"), -1);
    {
        TDateTime v;
        if (TryStrToDate(k.t(C, QStringLiteral("TipOfTheDayDoNotShowBefore"), DateToStr(Today() + 1)), v))
            TipOfTheDayDoNotShowBefore = v;
    }
    Symbole = k.i(C, QStringLiteral("Symbole"), 1);
    UseAppbarPos = k.i(C, QStringLiteral("UseAppbarPos"), 1);
    TimepanelShowAsTaskbar = k.b(C, QStringLiteral("UseAppbar"), false);
    UseBalloonHint = k.b(C, QStringLiteral("UseBalloonHint"), true);
    UseIdlePause = k.b(C, QStringLiteral("UseIdlePause"), true);
    UseIdlePauseMinutes = k.i(C, QStringLiteral("UseIdlePauseMinutes"), 5);
    UseIdlePauseCountdown = k.i(C, QStringLiteral("UseIdlePauseCountdown"), 10);
    ShowTraybarIcon = k.b(C, QStringLiteral("ShowTraybarIcon"), true);
    UseIdlePauseShowMenu = k.b(C, QStringLiteral("UseIdlePauseShowMenu"), true);
    UseIdlePauseShowMenuMinutes = k.i(C, QStringLiteral("UseIdlePauseShowMenuMinutes"), 15);
    WeekStartsWithMonday = k.b(C, QStringLiteral("WeekStartsWithMonday"), true);
    AddTimestampMode = k.e(C, QStringLiteral("AddTimestampMode"), tmNone);
    AddHistoryMode = k.e(C, QStringLiteral("AddHistoryMode"), hmNone);
    UseHinweise = k.b(C, QStringLiteral("UseHinweise"), !KLSmallScreen);
    DirectPrint = k.b(C, QStringLiteral("DirectPrint"), false);
    TimepanelItems = k.i(C, QStringLiteral("TimepanelItems"), 0x3FFF) | 0x0001 | 0x0200 | 0x2000;
    TimepanelButtons = k.i(C, QStringLiteral("TimepanelButtons"), 0x1E7FFFF);
    // first use of the work-time module: show its items and buttons once
    const TSysConfiguration *sys = KLSysConfiguration();
    if (sys && sys->GetModuleActiveWorktimes() && k.i(C, QStringLiteral("FirstUseOfKLWorktime"), 1) != 0) {
        if ((TimepanelItems & 0x3000) != 0x3000) {
            TimepanelItems |= 0x3000;
            k.wi(C, QStringLiteral("TimepanelItems"), TimepanelItems);
        }
        constexpr int wtButtons = 0x200000 | 0x400000 | 0x800000 | 0x1000000;
        if ((TimepanelButtons & wtButtons) != wtButtons) {
            TimepanelButtons |= wtButtons;
            k.wi(C, QStringLiteral("TimepanelButtons"), TimepanelButtons);
        }
        k.wi(C, QStringLiteral("FirstUseOfKLWorktime"), 0);
    }

    // output, backup, update check
    WriteLogIfEnabled(QStringLiteral("TConfiguration.ReadConfig() - Reading field values - %1").arg(QStringLiteral("OutputPrinter")));
    if (env.printers.isEmpty()) {
        OutputPrinter.clear();
    } else {
        const int idx = env.printerIndex >= 0 && env.printerIndex < env.printers.size() ? env.printerIndex : 0;
        OutputPrinter = k.t(C, QStringLiteral("OutputPrinter"), env.printers.at(idx));
    }
    WriteLogIfEnabled(QStringLiteral("TConfiguration.ReadConfig() - Reading field values - %1").arg(QStringLiteral("OutputPrinter - OK")));
    OutputFile = k.t(C, QStringLiteral("OutputFile"), programFolder() + QStringLiteral("Export"));
    OutputFTPPath = k.t(C, QStringLiteral("OutputFTPPath"), QString());
    OutputShowPDF = k.b(C, QStringLiteral("OutputShowPDF"), true);
    OutputPDFEmbeddedFonts = k.b(C, QStringLiteral("OutputPDFEmbeddedFonts"), true);
    OutputPDFCompressed = k.b(C, QStringLiteral("OutputPDFCompressed"), true);
    OutputPDFOptimized = k.b(C, QStringLiteral("OutputPDFOptimized"), false);
    OutputEmail = k.t(C, QStringLiteral("OutputEmail"), QString());
    OutputEmailtext = HexToText(k.t(C, QStringLiteral("OutputEmailtext"), QString()));
    OutputMode = k.e(C, QStringLiteral("OutputMode"), omPrinter);
    OutputOrientation = k.e(C, QStringLiteral("OutputOrientation"), ooPortrait);
    DoubelClickActionTimePanel = k.i(C, QStringLiteral("TimeWindowDoubelClickAction"), 1);
    DoubelClickActionPM = k.i(C, QStringLiteral("PMDoubelClickAction"), 0);
    AutoBackup = k.b(C, QStringLiteral("AutoBackup"), true);
    AutoBackupDays = k.i(C, QStringLiteral("AutoBackupDays"), u3OrPortable() ? 1 : 7);
    BackupMode = k.e(C, QStringLiteral("BackupMode"), KLU3Mode ? bmU3Stick : bmEigeneDateien);
    Backuppath = k.t(C, QStringLiteral("Backuppath"), programFolder() + QStringLiteral("Backup"));
    BackuppathSQL = k.t(C, QStringLiteral("BackuppathSQL"),
                        QStringLiteral("C:\\Programme\\Microsoft SQL Server\\MSSQL.1\\MSSQL\\Backup"));
    BackupRechner = k.t(C, QStringLiteral("Backuprechner"), QString());
    BackupRechnerAktiv = k.b(C, QStringLiteral("BackuprechnerAktiv"), false);
    {
        // The program's own backup copies only file databases.
        const int type = mainDatabasetype();
        if (type != kldbtMSAccess && type != kldbtSQLite)
            AutoBackup = false;
    }
    bool ok = false;
    AutoBackupLastBackup = k.dateText(C, QStringLiteral("AutoBackupLastBackup"), TDateTime(0), ok);
    CheckUpdate = k.b(C, QStringLiteral("CheckUpdate"), true);
    CheckUpdateMode = k.i(C, QStringLiteral("CheckUpdateMode"), 2);
    CheckUpdateFilter = k.e(C, QStringLiteral("CheckUpdateFilter"), ufNewFeatures);
    CheckUpdateLastCheck = k.dateText(C, QStringLiteral("CheckUpdateLastCheck"), Today(), ok);

    // actions
    const QString &A = kActions;
    ActionStartProjectOnProgramStart = k.t(A, QStringLiteral("StartProjectOnProgramStart"), QString());
    ActionStartProjectOnProgramStartAsk = k.b(A, QStringLiteral("StartProjectOnProgramStartAsk"), false);
    ActionStartProjectOnProgramStartTimeout = k.i(A, QStringLiteral("StartProjectOnProgramStartTimeout"), 5);
    if (ActionStartProjectOnProgramStartTimeout >= 60)
        ActionStartProjectOnProgramStartTimeout = 59;
    ActionStartProjectOnProgramStartNotBefore =
        k.timeText(A, QStringLiteral("StartProjectOnProgramStartNotBefore"), clockTime(6, 0), TDateTime(0));
    ActionStartProjectOnProgramStartNotAfter =
        k.timeText(A, QStringLiteral("StartProjectOnProgramStartNotAfter"), clockTime(18, 0), TDateTime(0));
    ActionStartProjectOnPause = k.t(A, QStringLiteral("StartProjectOnPause"), QString());
    ActionStartProjectOnStop = k.t(A, QStringLiteral("StartProjectOnStop"), QString());
    ActionAutoPauseFrom = k.timeText(A, QStringLiteral("AutoPauseFrom"), clockTime(12, 0), clockTime(12, 0));
    ActionAutoPauseTill = k.timeText(A, QStringLiteral("AutoPauseTill"), clockTime(13, 0), clockTime(13, 0));
    ActionAutoPauseProject = k.t(A, QStringLiteral("AutoPauseProject"), QString());
    ActionAutoPauseAsk = k.b(A, QStringLiteral("AutoPauseAsk"), true);
    ActionAutoPauseActive = k.b(A, QStringLiteral("AutoPauseActive"), false);

    // punch clock
    const QString &W = kConfigWT;
    WTPunchClockShowmode = k.e(W, QStringLiteral("WTPunchClockShowmode"), wtpcsmVisible);
    WTPunchClockWindowVisible = k.b(W, QStringLiteral("WTPunchClockWindowVisible"), false);
    WTPunchClockDroppedDown = k.b(W, QStringLiteral("WTPunchClockDroppedDown"), true);
    WTPunchClockOnTop = k.b(W, QStringLiteral("WTPunchClockOnTop"), true);
    WTPunchClockTransparent = k.b(W, QStringLiteral("WTPunchClockTransparent"), false);
    WTPunchClockTransparentFactor = k.i(W, QStringLiteral("WTPunchClockTransparentFactor"), 60);
    WTPunchInOnProjectStart = k.b(W, QStringLiteral("WTPunchInOnProjectStart"), true);
    WTStopProjectOnPunchOut = k.b(W, QStringLiteral("WTStopProjectOnPunchOut"), true);
    WTPauseProjectOnPunchOutBreak = k.b(W, QStringLiteral("WTPauseProjectOnPunchOutBreak"), true);
    WTDurationdisplaymode = k.e(W, QStringLiteral("WTDurationdisplaymode"), wtddmTime);
    WTDurationdisplayDigits = k.i(W, QStringLiteral("WTDurationdisplayDigits"), 2);
    WTStartPunchClockOnStartup = k.b(W, QStringLiteral("StartPunchClockOnStartup"), false);
    WTStopPunchClockOnClose = k.b(W, QStringLiteral("StopPunchClockOnClose"), true);
    WTStopPunchClockOnStandby = k.b(W, QStringLiteral("StopPunchClockOnStandby"), false);
    WTStartPunchClockOnStartupNotBefore =
        k.timeText(W, QStringLiteral("StartPunchClockOnStartupNotBefore"), clockTime(6, 0), TDateTime(0));
    WTStartPunchClockOnStartupNotAfter =
        k.timeText(W, QStringLiteral("StartPunchClockOnStartupNotAfter"), clockTime(18, 0), TDateTime(0));
}

bool TConfiguration::WriteConfig(const QString &user_nr)
{
    if (user_nr.isEmpty())
        return false;
    WriteFieldsToIni();
    return WriteUserParamsToDB(user_nr, false, nullptr);
}

void TConfiguration::WriteFieldsToIni()
{
    Keys k(*m_userparamsini);
    const QString &C = kConfig;
    k.wi(C, QStringLiteral("TimeformatSetting"), TimeformatSetting);
    k.wi(C, QStringLiteral("CurrencyformatSetting"), CurrencyformatSetting);
    k.wi(C, QStringLiteral("Sprache"), KLActiveLanguageIdentifier());
    if (HideDescriptiveDialogHeadersAfterDate > 0)
        k.wd(C, QStringLiteral("HideDescriptiveDialogHeadersAfterDate"), HideDescriptiveDialogHeadersAfterDate);
    k.wi(C, QStringLiteral("GUIMode"), GUIMode);
    k.wb(C, QStringLiteral("UseLocations"), UseLocations);
    k.wb(C, QStringLiteral("UseTicketsystem"), UseTicketsystem);
    k.wb(C, QStringLiteral("UseBarcodescanner"), UseBarcodeScanner);
    k.wb(C, QStringLiteral("UseSpellChecker"), UseSpellChecker);
    k.wt(C, QStringLiteral("SpellCheckerDictionary"), SpellCheckerDictionary);
    k.wb(C, QStringLiteral("UseAppLog"), UseAppLog);
    k.wb(C, QStringLiteral("ApplogShowHintNewApp"), ApplogShowHintNewApp);
    k.wb(C, QStringLiteral("ApplogShowHintRecognizedApp"), ApplogShowHintRecognizedApp);
    k.wi(C, QStringLiteral("PunchClockOnTopMode"), PunchClockOnTopMode);
    k.wb(C, QStringLiteral("BackgroundRecalc_Active"), BackgroundRecalc_Active);
    k.wd(C, QStringLiteral("BackgroundRecalc_Time"), BackgroundRecalc_Time);
    k.wi(C, QStringLiteral("currency_lcid"), currency_lcid);

    if (moduleActiveCti(KLSysConfiguration())) {
        k.wt(C, QStringLiteral("CTI_Line"), CTI_Line);
        k.wt(C, QStringLiteral("CTI_Phonenumber"), CTI_Phonenumber);
        k.wb(C, QStringLiteral("CTI_PredialZero"), CTI_PredialZero);
        k.wb(C, QStringLiteral("CTI_StripOwnCountryAndAreaCode"), CTI_StripOwnCountryAndAreaCode);
        k.wb(C, QStringLiteral("CTI_Incoming_Active"), CTI_Incoming_Active);
        k.wb(C, QStringLiteral("CTI_Incoming_ShowInfo"), CTI_Incoming_ShowInfo);
        k.wb(C, QStringLiteral("CTI_Incoming_Playsound"), CTI_Incoming_PlaySound);
        k.wd(C, QStringLiteral("CTI_Incoming_From"), CTI_Incoming_From);
        k.wd(C, QStringLiteral("CTI_Incoming_Till"), CTI_Incoming_Till);
        k.wi(C, QStringLiteral("CTI_Incoming_ActionNumberFound"), CTI_Incoming_ActionNumberFound);
        k.wi(C, QStringLiteral("CTI_Incoming_ActionNumberNotFound"), CTI_Incoming_ActionNumberNotFound);
        k.wb(C, QStringLiteral("CTI_Incoming_AskBeforeAction"), CTI_Incoming_AskBeforeAction);
        k.wb(C, QStringLiteral("CTI_Outgoing_Active"), CTI_Outgoing_Active);
        k.wb(C, QStringLiteral("CTI_Outgoing_ShowInfo"), CTI_Outgoing_ShowInfo);
        k.wb(C, QStringLiteral("CTI_Outgoing_PlaySound"), CTI_Outgoing_PlaySound);
        k.wd(C, QStringLiteral("CTI_Outgoing_From"), CTI_Outgoing_From);
        k.wd(C, QStringLiteral("CTI_Outgoing_Till"), CTI_Outgoing_Till);
        k.wi(C, QStringLiteral("CTI_Outgoing_ActionNumberFound"), CTI_Outgoing_ActionNumberFound);
        k.wi(C, QStringLiteral("CTI_Outgoing_ActionNumberNotFound"), CTI_Outgoing_ActionNumberNotFound);
        k.wb(C, QStringLiteral("CTI_Outgoing_AskBeforeAction"), CTI_Outgoing_AskBeforeAction);
    }

    k.wt(C, QStringLiteral("ExportExcelNumberFormatText"), ExportExcelNumberFormatText);
    k.wt(C, QStringLiteral("ExportExcelNumberFormatDatetime"), ExportExcelNumberFormatDatetime);
    k.wt(C, QStringLiteral("ExportExcelNumberFormatDate"), ExportExcelNumberFormatDate);
    k.wt(C, QStringLiteral("ExportExcelNumberFormatCurrency"), ExportExcelNumberFormatCurrency);
    k.wt(C, QStringLiteral("ExportExcelNumberFormatFloat"), ExportExcelNumberFormatFloat);
    k.wt(C, QStringLiteral("ExportExcelNumberFormatHours"), ExportExcelNumberFormatHours);
    k.wt(C, QStringLiteral("ExportExcelNumberFormatTime"), ExportExcelNumberFormatTime);
    k.wb(C, QStringLiteral("ExportExcelAlternatingColor"), ExportExcelAlternatingColor);
    k.wc(C, QStringLiteral("ExportExcelAlternatingColorValue"), ExportExcelAlternatingColorValue);
    k.wb(C, QStringLiteral("ExportExcelHeaderColor"), ExportExcelHeaderColor);
    k.wc(C, QStringLiteral("ExportExcelHeaderColorValue"), ExportExcelHeaderColorValue);
    k.wb(C, QStringLiteral("ExportExcelAutoFilter"), ExportExcelAutoFilter);

    k.wb(C, QStringLiteral("ShowLogoHeader"), ShowLogoHeader);
    k.wi(C, QStringLiteral("LogoHeaderBackgroundId_V10"), LogoHeaderBackgroundId);
    k.wb(C, QStringLiteral("StartProjectsInPast"), StartProjectsInPast);
    k.wb(C, QStringLiteral("AvoidOverlappingTimestamps"), AvoidOverlappingTimestamps);
    k.wb(C, QStringLiteral("TodoAskForEstimation"), TodoAskForEstimation);
    k.wb(C, QStringLiteral("TodoStartProjectOnStop"), TodoStartProjectOnStop);
    k.wb(C, QStringLiteral("ProjectAlwaysAskForComment"), ProjectAlwaysAskForComment);
    k.wi(C, QStringLiteral("ProjectStandByAction"), ProjectStandByAction);
    k.wi(C, QStringLiteral("ProjectShutdownAction"), ProjectShutdownAction);
    k.wb(C, QStringLiteral("KeepFormsOnScreen"), KeepFormsOnScreen);
    k.wb(C, QStringLiteral("DMSOpenDialogOnDropOfEmail"), DMSOpenDialogOnDropOfEmail);
    k.wb(C, QStringLiteral("QuickStartActive"), QuickStartActive);
    k.wi(C, QStringLiteral("QuickStartAction"), QuickStartAction);
    k.wb(C, QStringLiteral("ReminderNoProjectRunning"), ReminderNoProjectRunning);
    k.wb(C, QStringLiteral("ReminderProjectRunning"), ReminderProjectRunning);
    k.wi(C, QStringLiteral("ReminderNoProjectRunningMinutes"), ReminderNoProjectRunningMinutes);
    k.wi(C, QStringLiteral("ReminderProjectRunningMinutes"), ReminderProjectRunningMinutes);
    k.wb(C, QStringLiteral("ReminderShowOnStartup"), ReminderShowOnStartup);
    k.wb(C, QStringLiteral("ReminderActive"), ReminderActive);
    k.wi(C, QStringLiteral("ReminderInterval"), ReminderInterval);
    k.wb(C, QStringLiteral("BlinkIconWhenRunning"), BlinkIconWhenRunning);
    k.wb(C, QStringLiteral("ShowProjectChart"), ShowProjectChart);
    k.wb(C, QStringLiteral("ShowReminderOnStartup"), ShowTodoReminderOnStartup);
    k.wb(C, QStringLiteral("TodoWriteToHistoryWhenDone"), TodoWriteToHistoryWhenDone);
    k.wb(C, QStringLiteral("TodoWriteToTimestampCommentOnStart"), TodoWriteToTimestampCommentOnStart);
    k.wb(C, QStringLiteral("TodoShowHintsInTree"), TodoShowHintsInTree);
    k.wb(C, QStringLiteral("TodoOpenDialogOnDropOfEmails"), TodoOpenDialogOnDropOfEmails);
    k.wb(C, QStringLiteral("TodoSendToOutlookOnSave"), TodoSendToOutlookOnSave);
    k.wb(C, QStringLiteral("TodoSendToTicketsystemOnDone"), TodoSendToTicketsystemOnDone);
    k.wb(C, QStringLiteral("TodoAddNoteOnStateChange"), TodoAddNoteOnStateChange);
    k.wb(C, QStringLiteral("TodoPrintQRCode"), TodoPrintQRCode);
    k.wb(C, QStringLiteral("TodoUseCalendar"), TodoUseCalendar);
    k.wb(C, QStringLiteral("ShowClientManagerOnStartup"), ShowClientManagerOnStartup);
    k.wb(C, QStringLiteral("ShowTodoManagerOnStartup"), ShowTodoManagerOnStartup);
    k.wb(C, QStringLiteral("ShowPunchClockOnStartup"), ShowPunchClockOnStartup);
    k.wb(C, QStringLiteral("ShowStartCenterOnStartup"), ShowStartCenterOnStartup);
    k.wb(C, QStringLiteral("ShowWorktimeOnStartup"), ShowWorktimeOnStartup);

    k.wd(C, QStringLiteral("OutlookLastSyncDate"), OutlookLastSyncDate);
    k.wi(C, QStringLiteral("OutlookSyncRange"), OutlookSyncRange);
    k.wt(C, QStringLiteral("OutlookFolder_EntryID"), OutlookFolder_EntryID);
    k.wt(C, QStringLiteral("Outlookfolder_Store_ID"), Outlookfolder_StoreID);
    k.wt(C, QStringLiteral("OutlookFolderContacts_EntryID"), OutlookFolderContacts_EntryID);
    k.wt(C, QStringLiteral("OutlookfolderContacts_StoreID"), OutlookfolderContacts_StoreID);
    k.wi(C, QStringLiteral("MessagingTypes"), MessagingTypes);
    k.wb(C, QStringLiteral("ShowProjectManagerOnStartup"), ShowProjectManagerOnStartup);
    k.wb(C, QStringLiteral("UseLastProject"), UseLastProject);
    k.wb(C, QStringLiteral("AutoHide"), AutoHide);
    k.wb(C, QStringLiteral("AutoCenter"), AutoCenter);
    k.wb(C, QStringLiteral("HistoryShowTime"), HistoryShowTime);
    k.wb(C, QStringLiteral("HistoryShowLocation"), HistoryShowLocation);
    k.wt(C, QStringLiteral("Filter"), Filter);
    k.wi(C, QStringLiteral("Displaymode"), DisplayMode);
    k.wi(C, QStringLiteral("SyncStartMode"), SyncStartMode);
    k.wb(C, QStringLiteral("SyncFindChangesOnStart"), SyncFindChangesOnStart);
    k.wb(C, QStringLiteral("TimesDecimal"), TimesDecimal);
    k.wi(C, QStringLiteral("TimesDecimalDigits"), TimesDecimalDigits);
    k.wi(C, QStringLiteral("TreeFontscale"), TreeFontScale);
    k.wc(C, QStringLiteral("GeneralWindowBackgroundColor"), GeneralWindowBackgroundColor);

    k.wt(C, QStringLiteral("TimeWindowFontname"), TimeWindowFontname);
    k.wi(C, QStringLiteral("TimeWindowFontSize"), TimeWindowFontSize);
    k.wb(C, QStringLiteral("TimeWindowFontBold"), TimeWindowFontBold);
    k.wc(C, QStringLiteral("TimeWindowFontColor"), TimeWindowFontColor);
    k.wc(C, QStringLiteral("TimeWindowColor"), TimeWindowColor);
    k.wb(C, QStringLiteral("TimeWindowTransparent"), TimeWindowTransparent);
    k.wi(C, QStringLiteral("TimeWindowTransparentFaktor"), TimeWindowTransparentFaktor);
    k.wb(C, QStringLiteral("TimeWindowBringToFrontOnMouseOver"), TimeWindowBringToFrontOnMouseOver);
    k.wb(C, QStringLiteral("TimeWindowShowProjectnumbers"), TimeWindowShowProjectnumbers);
    k.wi(C, QStringLiteral("TimeWindowDockmode"), TimeWindowDockmode);
    k.wi(C, QStringLiteral("TimeWindowButtonSize"), TimeWindowButtonSize);
    k.wi(C, QStringLiteral("TimeWindowRedWhenPause"), TimeWindowRedWhenPause ? 1 : 0);
    k.wi(C, QStringLiteral("TimepanelShowmode"), TimepanelShowmode);
    k.wb(C, QStringLiteral("TimepanelSmoothBlend"), TimepanelSmoothBlend);
    k.wb(C, QStringLiteral("TimepanelShowTimestampComment"), TimepanelShowTimestampComment);
    k.wi(C, QStringLiteral("UseThemes"), UseXPThemes);

    k.wt(C, QStringLiteral("ToDoFontname"), ToDoFontname);
    k.wi(C, QStringLiteral("ToDoFontSize"), ToDoFontSize);
    k.wb(C, QStringLiteral("ToDoFontBold"), ToDoFontBold);
    k.wb(C, QStringLiteral("ToDoTransparent"), ToDoTransparent);
    k.wi(C, QStringLiteral("ToDoTransparentFaktor"), ToDoTransparentFaktor);
    k.wb(C, QStringLiteral("ToDoAutoResize"), ToDoAutoResize);
    k.wc(C, QStringLiteral("ToDoColor"), ToDoColor);
    k.wb(C, QStringLiteral("ToDoWindowVisible"), ToDoWindowVisible);
    k.wi(C, QStringLiteral("ToDoWidth"), ToDoWidth);
    k.wi(C, QStringLiteral("ToDoMode"), ToDoMode);
    k.wi(C, QStringLiteral("ToDoSortMode"), ToDoSortMode);
    k.wb(C, QStringLiteral("ToDoDroppedDown"), ToDoDroppedDown);
    k.wb(C, QStringLiteral("ToDoOnTop"), ToDoOnTop);
    k.wi(C, QStringLiteral("ToDoDateformat"), TodoDateformat);
    k.wt(C, QStringLiteral("TodoDefaultCategory_Nr"), TodoDefaultCategory_Nr);
    k.wb(C, QStringLiteral("ShowQuickAccess"), ShowQuickAccess);
    k.wt(C, QStringLiteral("QuickAccessProjects"), QuickAccessProjects);

    k.wb(C, QStringLiteral("UseHotkeys"), UseHotkeys);
    k.wc(C, QStringLiteral("HotkeyModifier"), HotKeyModifier);
    k.wb(C, QStringLiteral("LockWorkStationOnPause"), LockWorkstationOnPause);
    k.wb(C, QStringLiteral("ProjectReminder"), ProjectReminder);
    k.wb(C, QStringLiteral("ProgressReminder"), ProgressReminder);
    k.wb(C, QStringLiteral("ShowStatistikOnShutdown"), ShowTimestampsOnShutdown);
    k.wi(C, QStringLiteral("TaskGroup"), TaskGroup);
    k.wb(C, QStringLiteral("Gesamtliste"), Gesamtliste);
    k.wb(C, QStringLiteral("ShowBeendenUndWeiterzaehlen"), ShowBeendenUndWeiterzaehlen);
    k.wb(C, QStringLiteral("ShowTipsAtStartup"), ShowTipsAtStartup);
    k.wi(C, QStringLiteral("Tipnumber"), Tipnumber);
    k.wdate(C, QStringLiteral("TipOfTheDayDoNotShowBefore"), TipOfTheDayDoNotShowBefore);
    k.wi(C, QStringLiteral("Symbole"), Symbole);
    k.wi(C, QStringLiteral("UseAppbarPos"), UseAppbarPos);
    k.wb(C, QStringLiteral("UseAppbar"), TimepanelShowAsTaskbar);
    k.wb(C, QStringLiteral("UseBalloonHint"), UseBalloonHint);
    k.wb(C, QStringLiteral("UseIdlePause"), UseIdlePause);
    k.wi(C, QStringLiteral("UseIdlePauseMinutes"), UseIdlePauseMinutes);
    k.wi(C, QStringLiteral("UseIdlePauseCountdown"), UseIdlePauseCountdown);
    k.wb(C, QStringLiteral("ShowTraybarIcon"), ShowTraybarIcon);
    k.wb(C, QStringLiteral("UseIdlePauseShowMenu"), UseIdlePauseShowMenu);
    k.wi(C, QStringLiteral("UseIdlePauseShowMenuMinutes"), UseIdlePauseShowMenuMinutes);
    k.wb(C, QStringLiteral("WeekStartsWithMonday"), WeekStartsWithMonday);
    k.wi(C, QStringLiteral("AddTimestampMode"), AddTimestampMode);
    k.wi(C, QStringLiteral("AddHistoryMode"), AddHistoryMode);
    k.wb(C, QStringLiteral("UseHinweise"), UseHinweise);
    k.wb(C, QStringLiteral("DirectPrint"), DirectPrint);
    k.wi(C, QStringLiteral("TimepanelItems"), TimepanelItems);
    k.wi(C, QStringLiteral("TimepanelButtons"), TimepanelButtons);

    k.wt(C, QStringLiteral("OutputPrinter"), OutputPrinter);
    k.wt(C, QStringLiteral("OutputFile"), OutputFile);
    k.wt(C, QStringLiteral("OutputFTPPath"), OutputFTPPath);
    k.wb(C, QStringLiteral("OutputShowPDF"), OutputShowPDF);
    k.wb(C, QStringLiteral("OutputPDFEmbeddedFonts"), OutputPDFEmbeddedFonts);
    k.wb(C, QStringLiteral("OutputPDFCompressed"), OutputPDFCompressed);
    k.wb(C, QStringLiteral("OutputPDFOptimized"), OutputPDFOptimized);
    k.wt(C, QStringLiteral("OutputEmail"), OutputEmail);
    k.wt(C, QStringLiteral("OutputEmailtext"), TextToHex(OutputEmailtext));
    k.wi(C, QStringLiteral("OutputMode"), OutputMode);
    k.wi(C, QStringLiteral("OutputOrientation"), OutputOrientation);
    k.wi(C, QStringLiteral("TimeWindowDoubelClickAction"), DoubelClickActionTimePanel);
    k.wi(C, QStringLiteral("PMDoubelClickAction"), DoubelClickActionPM);
    k.wb(C, QStringLiteral("AutoBackup"), AutoBackup);
    k.wi(C, QStringLiteral("AutoBackupDays"), AutoBackupDays);
    k.wi(C, QStringLiteral("BackupMode"), BackupMode);
    k.wt(C, QStringLiteral("Backuppath"), Backuppath);
    k.wt(C, QStringLiteral("BackuppathSQL"), BackuppathSQL);
    k.wt(C, QStringLiteral("BackupRechner"), BackupRechner);
    k.wb(C, QStringLiteral("BackupRechnerAktiv"), BackupRechnerAktiv);
    k.wdate(C, QStringLiteral("AutoBackupLastBackup"), AutoBackupLastBackup);
    k.wb(C, QStringLiteral("CheckUpdate"), CheckUpdate);
    k.wi(C, QStringLiteral("CheckUpdateMode"), CheckUpdateMode);
    k.wi(C, QStringLiteral("CheckUpdateFilter"), CheckUpdateFilter);
    k.wdate(C, QStringLiteral("CheckUpdateLastCheck"), CheckUpdateLastCheck);

    const QString &A = kActions;
    k.wt(A, QStringLiteral("StartProjectOnProgramStart"), ActionStartProjectOnProgramStart);
    k.wb(A, QStringLiteral("StartProjectOnProgramStartAsk"), ActionStartProjectOnProgramStartAsk);
    k.wi(A, QStringLiteral("StartProjectOnProgramStartTimeout"), ActionStartProjectOnProgramStartTimeout);
    k.wtime(A, QStringLiteral("StartProjectOnProgramStartNotBefore"), ActionStartProjectOnProgramStartNotBefore);
    k.wtime(A, QStringLiteral("StartProjectOnProgramStartNotAfter"), ActionStartProjectOnProgramStartNotAfter);
    k.wt(A, QStringLiteral("StartProjectOnPause"), ActionStartProjectOnPause);
    k.wt(A, QStringLiteral("StartProjectOnStop"), ActionStartProjectOnStop);
    k.wtime(A, QStringLiteral("AutoPauseFrom"), ActionAutoPauseFrom);
    k.wtime(A, QStringLiteral("AutoPauseTill"), ActionAutoPauseTill);
    k.wt(A, QStringLiteral("AutoPauseProject"), ActionAutoPauseProject);
    k.wb(A, QStringLiteral("AutoPauseAsk"), ActionAutoPauseAsk);
    k.wb(A, QStringLiteral("AutoPauseActive"), ActionAutoPauseActive);

    const QString &W = kConfigWT;
    k.wi(W, QStringLiteral("WTPunchClockShowmode"), WTPunchClockShowmode);
    k.wb(W, QStringLiteral("WTPunchClockWindowVisible"), WTPunchClockWindowVisible);
    k.wb(W, QStringLiteral("WTPunchClockDroppedDown"), WTPunchClockDroppedDown);
    k.wb(W, QStringLiteral("WTPunchClockOnTop"), WTPunchClockOnTop);
    k.wi(W, QStringLiteral("WTPunchClockTransparentFactor"), WTPunchClockTransparentFactor);
    k.wb(W, QStringLiteral("WTPunchInOnProjectStart"), WTPunchInOnProjectStart);
    k.wb(W, QStringLiteral("WTStopProjectOnPunchOut"), WTStopProjectOnPunchOut);
    k.wb(W, QStringLiteral("WTPauseProjectOnPunchOutBreak"), WTPauseProjectOnPunchOutBreak);
    k.wi(W, QStringLiteral("WTDurationdisplaymode"), WTDurationdisplaymode);
    k.wi(W, QStringLiteral("WTDurationdisplayDigits"), WTDurationdisplayDigits);
    k.wb(W, QStringLiteral("StartPunchClockOnStartup"), WTStartPunchClockOnStartup);
    k.wb(W, QStringLiteral("StopPunchClockOnClose"), WTStopPunchClockOnClose);
    k.wb(W, QStringLiteral("StopPunchClockOnStandby"), WTStopPunchClockOnStandby);
    k.wtime(W, QStringLiteral("StartPunchClockOnStartupNotBefore"), WTStartPunchClockOnStartupNotBefore);
    k.wtime(W, QStringLiteral("StartPunchClockOnStartupNotAfter"), WTStartPunchClockOnStartupNotAfter);
}

// ---- the process-wide instance

namespace {
std::mutex g_instanceMutex;
std::unique_ptr<TConfiguration> g_instance;
} // namespace

TConfiguration *KLConfiguration()
{
    std::lock_guard lock(g_instanceMutex);
    return g_instance.get();
}

void KLConfigurationCreate()
{
    {
        std::lock_guard lock(g_instanceMutex);
        if (g_instance)
            return;
        g_instance = std::make_unique<TConfiguration>(true);
    }
    const int mode = ReadAppRegValue(QStringLiteral("General"), QStringLiteral("GUIMode"), TVariant(2)).toInt();
    KLConfiguration()->GUIMode = TGuiMode(quint8(mode));
}

void KLConfigurationFree()
{
    std::unique_ptr<TConfiguration> config;
    {
        std::lock_guard lock(g_instanceMutex);
        config = std::move(g_instance);
    }
}

} // namespace kl
