// The keys of the per-user settings text as one table: reading walks it to fill
// the fields (with the computed defaults and the corrections after reading),
// writing walks it to write them back, both in the one order the settings
// dialogs and older clients expect.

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
#include "settingkeys.h"
#include "sysconfiguration.h"
#include "sysinfo.h"

#include <QFileInfo>

#include <mutex>

namespace kl {

namespace {

// Moves the per-user settings between a TConfiguration object and its settings text. A static key
// table pairs key names with fields, defaults, conditions and corrections, and is walked in table
// order, so a default or correction may rely on fields that stand earlier. ReadConfig loads the
// text from the database and runs three passes over the table: formats, language, then the
// remaining fields; WriteConfig fills the text from the same table and stores it. The end of the
// code owns the one process-wide TConfiguration, guarded by a mutex, which the colour rule of the
// task list also consults while another object is being read.
const QString kActions = QStringLiteral("Actions");

// The two rights that allow creating projects (general and main projects).
const QStringList kQuickStartRights{QStringLiteral("{B77A54E9-9DA5-48BD-B264-9E20497FEEBA}"),
                                    QStringLiteral("{49D76834-FEAC-4C90-96CB-2367EE07DAEA}")};
// Searched for as a part of CTI_Line, so a line name with further text around it matches too. The
// two PlaySound keys test it, which is why CTI_Line has to stand before them in the table.
const QString kAvmTapi = QStringLiteral("AVM TAPI Services");
const QString kDefaultTodoCategory = QStringLiteral("{52084A3F-EB70-4F76-B80C-F6EA584A15C3}");

// Both arguments are narrowed to quint16, so a negative number would wrap to a large one; the
// table passes only literals such as 6, 0 or 18, 0. Seconds and milliseconds are zero.
TDateTime clockTime(int hour, int minute) { return EncodeTime(quint16(hour), quint16(minute), 0, 0); }

// The program folder with one trailing separator.
QString programFolder()
{
    // QFileInfo gives the folder with forward slashes and without a trailing one, except for a
    // root folder.
    QString dir = QFileInfo(ProgramFilePath()).absolutePath();
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

// Supplies the default of AutoCenter, which is on when the count is exactly 1.
int monitorCount(const TKLConfigurationEnvironment &env)
{
    // A negative count in the environment means that none was given; zero is taken as a real
    // answer and leaves AutoCenter off by default.
    if (env.monitorCount >= 0)
        return env.monitorCount;
    // Reached only without a given count, so an environment that sets one needs no screen object.
    return KLCurrentScreen()->monitorCount();
}

// Either mode switches off the defaults of ProjectReminder, ShowStatistikOnShutdown and
// ShowTipsAtStartup and shortens the AutoBackupDays default from 7 to 1. BackupMode looks at
// KLU3Mode alone, so a portable start keeps bmEigeneDateien there.
bool u3OrPortable() { return KLU3Mode || KLPortableMode; }

// Decides after reading whether AutoBackup may stay on.
int mainDatabasetype()
{
    // The type reported by an existing main connection wins; the process-wide value serves while
    // there is no connection.
    if (TKLADConnection *main = KLDBMainConnection())
        return main->GetDatabasetype();
    return KLDBMainDatabasetype.load();
}

// The GUI mode the task-list colour follows: that of the process-wide object.
TGuiMode processGuiMode(const TConfiguration &self)
{
    const TConfiguration *global = KLConfiguration();
    // Before KLConfigurationCreate and after KLConfigurationFree there is no global object, and
    // the object being read answers for itself.
    return global ? global->GUIMode : self.GUIMode;
}

// Puts the common prefix before the text, so that the steps of one reading can be found together
// in the log.
void logReading(const QString &what)
{
    WriteLogIfEnabled(QStringLiteral("TConfiguration.ReadConfig() - Reading field values - %1").arg(what));
}

// Selects the program language: the program INI's "LocalID" (its default the
// command-line switch), else the settings key; nothing with the first argument "dev".
void selectProgramLanguage(const TKLSettingKeyAccess &languageKey)
{
    // The test for "dev" comes before any lookup, so in that case neither the program INI nor the
    // settings key has an influence and the active language stays.
    const QStringList args = CommandLineArguments();
    if (!args.isEmpty() && args.first() == QLatin1String("dev"))
        return;
    // The value -1 stands for "no language chosen" throughout this function.
    int cmdId = -1;
    const QString cmd = GetSwitchValue(QStringLiteral("LocalID"));
    // A switch that is present but not a number counts as absent. The value is set back to -1
    // because the failed conversion may have changed it.
    if (!cmd.isEmpty() && !TryStrToInt(cmd, cmdId))
        cmdId = -1;
    // The switch is only the default of the INI entry, so an existing entry wins: with 1031 in the
    // INI and 1033 on the command line the result is 1031; without the entry it is 1033.
    int id = KLReadProgramIni(QStringLiteral("General"), QStringLiteral("LocalID"), TVariant(cmdId)).toInt();
    const int active = KLActiveLanguageIdentifier();
    // The user's own key is consulted last. Its default is the active language, so a user without
    // the key causes no switch below.
    if (id == -1)
        id = languageKey.ReadInteger(active);
    // Nothing is loaded or checked when the wanted language is already active.
    if (id != active) {
        try {
            if (!SetProgramLanguageByLocale(id, 0))
                CurrentLocalizationRuntime()->unloadLanguage();
        } catch (...) {
            // A language that cannot be switched to leaves the built-in texts.
        }
        // Runs after failed attempts as well, since the handler above swallows the exception.
        CheckLanguageResourceVersion();
    }
}

// ---- the key table

// What the computed defaults look at besides the fields read before them.
struct TUserKeyContext {
    // Holds the facts about the machine and the user that defaults and corrections ask for, such
    // as printers, fonts, style and rights. Table functions get it as const, so one key cannot
    // alter what a later key sees.
    TKLConfigurationEnvironment env;
};

// The reading passes: the formats come first, then the language, then the
// fields (inside one exception guard).
enum TUserKeyPass { ukpFields = 0, ukpFormats, ukpLanguage };

using Self = TConfiguration;
using Ctx = TUserKeyContext;
using UserKeys = TKLSettingKeys<Self, Ctx, settingform::EnumLowByte>;
using UserKey = UserKeys::Key;

// The two keys the first-use rule of the work-time module rewrites.
const QString kTimepanelItems = QStringLiteral("TimepanelItems");
// Named constants rather than literals because the same names are needed twice: for the field
// entries and for OtherKey in the first-use rule. A spelling that differed would write to a key
// nobody reads.
const QString kTimepanelButtons = QStringLiteral("TimepanelButtons");
// Together 0x3000. Both bits are contained in the TimepanelItems default 0x3FFF, so the first-use
// rule changes only a stored value that lacks one of them.
constexpr int kWorktimeItems = 0x1000 | 0x2000;
// Together 0x1E00000, which the TimepanelButtons default 0x1E7FFFF already contains.
constexpr int kWorktimeButtons = 0x200000 | 0x400000 | 0x800000 | 0x1000000;

// Used for LetzterAbgleich and TipOfTheDayDoNotShowBefore.
const settingform::DateText kDateTextKept{.keepOnBadText = true};
// Used for AutoBackupLastBackup and CheckUpdateLastCheck. The default of the second is today, so
// the treatment of unreadable text is a separate choice from the default of a missing key.
const settingform::DateText kDateTextOrZero{.keepOnBadText = false};
// Used for the NotBefore and NotAfter limits of the automatic starts, whose defaults for a missing
// key are 6:00 and 18:00.
const settingform::TimeText kTimeTextOrMidnight{.defaultOnBadText = false};
// Used for AutoPauseFrom and AutoPauseTill, with the defaults 12:00 and 13:00.
const settingform::TimeText kTimeTextOrDefault{.defaultOnBadText = true};

// The telephony keys are written only while the system settings switch the module on.
bool telephonyWritten(const Self &)
{
    // Asked anew at each write, so switching the module on or off takes effect with the next one.
    // Without a system settings object the keys count as not to be written.
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys && sys->ModuleActiveCTI;
}

// Serves both as the default of a missing key and as the replacement for a stored date of zero or
// less, so the two cases cannot drift apart.
TDateTime todayPlus3(const Self &, const Ctx &) { return Today() + 3; }

// Every key of the per-user settings text in the order it is written; keys
// that are only read stand where they are read.
const UserKeys::Table &userKeys()
{
    // The table is a function-local static, built once on the first call; these short names matter
    // only then. The functions stored in it capture nothing and work solely on the object, key and
    // context passed in. A new key must stand after the fields its default or correction reads, as
    // ExportExcelHeaderColorValue stands after ExportExcelAlternatingColorValue.
    const QString &C = kConfig;
    const QString &A = kActions;
    const QString &W = kConfigWT;
    const TDateTime zero(0);
    const auto field = [](auto &&...args) { return UserKeys::Field(std::forward<decltype(args)>(args)...); };
    static const UserKeys::Table table{
        // formats and general options
        field(C, "TimeformatSetting", &Self::TimeformatSetting, tfWindows).InPass(ukpFormats),
        field(C, "CurrencyformatSetting", &Self::CurrencyformatSetting, cfWindows).InPass(ukpFormats),
        UserKey(C, "Sprache")
            .InPass(ukpLanguage)
            .Reads([](Self &, TKLSettingKeyAccess &key, const Ctx &) { selectProgramLanguage(key); })
            .Writes([](const Self &, TKLSettingKeyAccess &key) { key.WriteInteger(KLActiveLanguageIdentifier()); }),
        field(C, "HideDescriptiveDialogHeadersAfterDate", &Self::HideDescriptiveDialogHeadersAfterDate, todayPlus3)
            .AfterReading([](Self &c, const Ctx &ctx) {
                // A stored date of zero or below counts as not set and becomes three days from
                // today. The write condition uses the same limit, so such a date is not written
                // back either.
                if (c.HideDescriptiveDialogHeadersAfterDate <= 0)
                    c.HideDescriptiveDialogHeadersAfterDate = todayPlus3(c, ctx);
            })
            .WrittenOnlyWhen([](const Self &c) { return c.HideDescriptiveDialogHeadersAfterDate > 0; }),
        field(C, "GUIMode", &Self::GUIMode, gmColored).AfterReading([](Self &c, const Ctx &) { c.UseExcel = true; }),
        field(C, "UseLocations", &Self::UseLocations, true),
        field(C, "UseTicketsystem", &Self::UseTicketsystem, false),
        field(C, "UseBarcodescanner", &Self::UseBarcodeScanner, false),
        field(C, "UseSpellChecker", &Self::UseSpellChecker, true),
        field(C, "SpellCheckerDictionary", &Self::SpellCheckerDictionary, "de_DE"),
        field(C, "UseAppLog", &Self::UseAppLog, true),
        field(C, "ApplogShowHintNewApp", &Self::ApplogShowHintNewApp, true),
        field(C, "ApplogShowHintRecognizedApp", &Self::ApplogShowHintRecognizedApp, true),
        field(C, "PunchClockOnTopMode", &Self::PunchClockOnTopMode, klotmNo),
        field(C, "BackgroundRecalc_Active", &Self::BackgroundRecalc_Active, false),
        field(C, "BackgroundRecalc_Time", &Self::BackgroundRecalc_Time, clockTime(10, 0)),
        field(C, "currency_lcid", &Self::currency_lcid, [](const Self &, const Ctx &ctx) { return ctx.env.currentLcid; }),

        // telephony: written only while the module is on; an AVM line plays no sounds
        field(C, "CTI_Line", &Self::CTI_Line, QString()).WrittenOnlyWhen(telephonyWritten),
        field(C, "CTI_Phonenumber", &Self::CTI_Phonenumber, QString()).WrittenOnlyWhen(telephonyWritten),
        field(C, "CTI_PredialZero", &Self::CTI_PredialZero, false).WrittenOnlyWhen(telephonyWritten),
        field(C, "CTI_StripOwnCountryAndAreaCode", &Self::CTI_StripOwnCountryAndAreaCode, true)
            .WrittenOnlyWhen(telephonyWritten),
        field(C, "CTI_Incoming_Active", &Self::CTI_Incoming_Active, true).WrittenOnlyWhen(telephonyWritten),
        field(C, "CTI_Incoming_ShowInfo", &Self::CTI_Incoming_ShowInfo, true).WrittenOnlyWhen(telephonyWritten),
        field(C, "CTI_Incoming_Playsound", &Self::CTI_Incoming_PlaySound, false)
            .ReadAs("CTI_Incoming_PlaySound")
            .ReadOnlyWhen([](const Self &c, const Ctx &) { return !c.CTI_Line.contains(kAvmTapi); }, false)
            .WrittenOnlyWhen(telephonyWritten),
        field(C, "CTI_Incoming_From", &Self::CTI_Incoming_From, zero).WrittenOnlyWhen(telephonyWritten),
        field(C, "CTI_Incoming_Till", &Self::CTI_Incoming_Till, zero).WrittenOnlyWhen(telephonyWritten),
        field(C, "CTI_Incoming_ActionNumberFound", &Self::CTI_Incoming_ActionNumberFound, 0)
            .WrittenOnlyWhen(telephonyWritten),
        field(C, "CTI_Incoming_ActionNumberNotFound", &Self::CTI_Incoming_ActionNumberNotFound, 0)
            .WrittenOnlyWhen(telephonyWritten),
        field(C, "CTI_Incoming_AskBeforeAction", &Self::CTI_Incoming_AskBeforeAction, true)
            .WrittenOnlyWhen(telephonyWritten),
        field(C, "CTI_Outgoing_Active", &Self::CTI_Outgoing_Active, true).WrittenOnlyWhen(telephonyWritten),
        field(C, "CTI_Outgoing_ShowInfo", &Self::CTI_Outgoing_ShowInfo, true).WrittenOnlyWhen(telephonyWritten),
        field(C, "CTI_Outgoing_PlaySound", &Self::CTI_Outgoing_PlaySound, false)
            .ReadOnlyWhen([](const Self &c, const Ctx &) { return !c.CTI_Line.contains(kAvmTapi); }, false)
            .WrittenOnlyWhen(telephonyWritten),
        field(C, "CTI_Outgoing_From", &Self::CTI_Outgoing_From, zero).WrittenOnlyWhen(telephonyWritten),
        field(C, "CTI_Outgoing_Till", &Self::CTI_Outgoing_Till, zero).WrittenOnlyWhen(telephonyWritten),
        field(C, "CTI_Outgoing_ActionNumberFound", &Self::CTI_Outgoing_ActionNumberFound, 0)
            .WrittenOnlyWhen(telephonyWritten),
        field(C, "CTI_Outgoing_ActionNumberNotFound", &Self::CTI_Outgoing_ActionNumberNotFound, 0)
            .WrittenOnlyWhen(telephonyWritten),
        field(C, "CTI_Outgoing_AskBeforeAction", &Self::CTI_Outgoing_AskBeforeAction, true)
            .WrittenOnlyWhen(telephonyWritten),

        // list export
        field(C, "ExportExcelNumberFormatText", &Self::ExportExcelNumberFormatText, QString()),
        field(C, "ExportExcelNumberFormatDatetime", &Self::ExportExcelNumberFormatDatetime, "TT.MM.JJJJ hh:mm"),
        field(C, "ExportExcelNumberFormatDate", &Self::ExportExcelNumberFormatDate, "TTT * TT.MM.JJJJ"),
        field(C, "ExportExcelNumberFormatCurrency", &Self::ExportExcelNumberFormatCurrency,
              QStringLiteral(u"€* #.##0,00;[Rot]€* -#.##0,00")),
        field(C, "ExportExcelNumberFormatFloat", &Self::ExportExcelNumberFormatFloat, "0,00"),
        field(C, "ExportExcelNumberFormatHours", &Self::ExportExcelNumberFormatHours, "0,00 \"h\""),
        field(C, "ExportExcelNumberFormatTime", &Self::ExportExcelNumberFormatTime, "hh:mm"),
        field(C, "ExportExcelAlternatingColor", &Self::ExportExcelAlternatingColor, true),
        field(C, "ExportExcelAlternatingColorValue", &Self::ExportExcelAlternatingColorValue, 0x99FFFFu),
        field(C, "ExportExcelHeaderColor", &Self::ExportExcelHeaderColor, true),
        field(C, "ExportExcelHeaderColorValue", &Self::ExportExcelHeaderColorValue,
              [](const Self &c, const Ctx &) { return quint32(DarkenColor(c.ExportExcelAlternatingColorValue, 50)); }),
        field(C, "ExportExcelAutoFilter", &Self::ExportExcelAutoFilter, true),

        // projects, reminders, startup windows
        field(C, "ShowLogoHeader", &Self::ShowLogoHeader, [](const Self &, const Ctx &) { return !KLSmallScreen; }),
        field(C, "LogoHeaderBackgroundId_V10", &Self::LogoHeaderBackgroundId, 21),
        field(C, "StartProjectsInPast", &Self::StartProjectsInPast, false),
        field(C, "AvoidOverlappingTimestamps", &Self::AvoidOverlappingTimestamps, false),
        field(C, "TodoAskForEstimation", &Self::TodoAskForEstimation, false),
        field(C, "TodoStartProjectOnStop", &Self::TodoStartProjectOnStop, false),
        field(C, "ProjectAlwaysAskForComment", &Self::ProjectAlwaysAskForComment, false),
        field(C, "ProjectStandByAction", &Self::ProjectStandByAction, klsbaPauseProject),
        field(C, "ProjectShutdownAction", &Self::ProjectShutdownAction, klsbaStopProject),
        field(C, "KeepFormsOnScreen", &Self::KeepFormsOnScreen, true),
        field(C, "DMSOpenDialogOnDropOfEmail", &Self::DMSOpenDialogOnDropOfEmail, true),
        // on only for a user who may create projects
        field(C, "QuickStartActive", &Self::QuickStartActive, true).AfterReading([](Self &c, const Ctx &ctx) {
            // A stored "on" survives only with a rights callback that grants one of the two
            // rights. The callback is tested before it is called, and an environment without one
            // turns the field off.
            c.QuickStartActive = c.QuickStartActive && ctx.env.hasAnyRight && ctx.env.hasAnyRight(kQuickStartRights);
        }),
        field(C, "QuickStartAction", &Self::QuickStartAction, klqsOpenMenu),
        field(C, "ReminderNoProjectRunning", &Self::ReminderNoProjectRunning, true),
        field(C, "ReminderProjectRunning", &Self::ReminderProjectRunning, false),
        field(C, "ReminderNoProjectRunningMinutes", &Self::ReminderNoProjectRunningMinutes, 30),
        field(C, "ReminderProjectRunningMinutes", &Self::ReminderProjectRunningMinutes, 30),
        field(C, "ReminderShowOnStartup", &Self::ReminderShowOnStartup, false),
        field(C, "ReminderActive", &Self::ReminderActive, true),
        field(C, "ReminderInterval", &Self::ReminderInterval, 60),
        field(C, "BlinkIconWhenRunning", &Self::BlinkIconWhenRunning, true),
        field(C, "ShowProjectChart", &Self::ShowProjectChart, true),
        field(C, "ShowReminderOnStartup", &Self::ShowTodoReminderOnStartup, true),
        field(C, "TodoWriteToHistoryWhenDone", &Self::TodoWriteToHistoryWhenDone, false),
        field(C, "TodoWriteToTimestampCommentOnStart", &Self::TodoWriteToTimestampCommentOnStart, false),
        field(C, "TodoShowHintsInTree", &Self::TodoShowHintsInTree, true),
        field(C, "TodoOpenDialogOnDropOfEmails", &Self::TodoOpenDialogOnDropOfEmails, true),
        field(C, "TodoSendToOutlookOnSave", &Self::TodoSendToOutlookOnSave, false),
        field(C, "TodoSendToTicketsystemOnDone", &Self::TodoSendToTicketsystemOnDone, true),
        field(C, "TodoAddNoteOnStateChange", &Self::TodoAddNoteOnStateChange, true),
        field(C, "TodoPrintQRCode", &Self::TodoPrintQRCode, false),
        field(C, "TodoUseCalendar", &Self::TodoUseCalendar, false),
        field(C, "ShowClientManagerOnStartup", &Self::ShowClientManagerOnStartup, false),
        field(C, "ShowTodoManagerOnStartup", &Self::ShowTodoManagerOnStartup, false),
        field(C, "ShowPunchClockOnStartup", &Self::ShowPunchClockOnStartup, false),
        field(C, "ShowStartCenterOnStartup", &Self::ShowStartCenterOnStartup, true),
        field(C, "ShowWorktimeOnStartup", &Self::ShowWorktimeOnStartup, false),

        // Outlook, messaging, display
        field(C, "OutlookLastSyncDate", &Self::OutlookLastSyncDate, zero),
        field(C, "OutlookSyncRange", &Self::OutlookSyncRange, -1),
        field(C, "OutlookFolder_EntryID", &Self::OutlookFolder_EntryID, QString()),
        field(C, "Outlookfolder_Store_ID", &Self::Outlookfolder_StoreID, QString()),
        field(C, "OutlookFolderContacts_EntryID", &Self::OutlookFolderContacts_EntryID, QString()),
        field(C, "OutlookfolderContacts_StoreID", &Self::OutlookfolderContacts_StoreID, QString()),
        field(C, "MessagingTypes", &Self::MessagingTypes, 511),
        field(C, "ShowProjectManagerOnStartup", &Self::ShowProjectManagerOnStartup, true),
        field(C, "UseLastProject", &Self::UseLastProject, true),
        field(C, "AutoHide", &Self::AutoHide, true),
        field(C, "AutoCenter", &Self::AutoCenter, [](const Self &, const Ctx &ctx) { return monitorCount(ctx.env) == 1; }),
        field(C, "HistoryShowTime", &Self::HistoryShowTime, true),
        field(C, "HistoryShowLocation", &Self::HistoryShowLocation, true),
        field(C, "Filter", &Self::Filter, QString()),
        field(C, "Displaymode", &Self::DisplayMode, dmProjektTagesSumme),
        field(C, "SyncStartMode", &Self::SyncStartMode, ssmManual),
        field(C, "SyncFindChangesOnStart", &Self::SyncFindChangesOnStart, true),
        field(C, "TimesDecimal", &Self::TimesDecimal, false),
        field(C, "TimesDecimalDigits", &Self::TimesDecimalDigits, 2),
        field(C, "TreeFontscale", &Self::TreeFontScale, 1),
        field(C, "GeneralWindowBackgroundColor", &Self::GeneralWindowBackgroundColor, 0xFFFFFFu),

        // time window
        field(C, "TimeWindowFontname", &Self::TimeWindowFontname,
              [](const Self &, const Ctx &ctx) { return ctx.env.defaultFontName; })
            .ReadAs("TimeWindowFontName"),
        field(C, "TimeWindowFontSize", &Self::TimeWindowFontSize, 11),
        field(C, "TimeWindowFontBold", &Self::TimeWindowFontBold, true),
        field(C, "TimeWindowFontColor", &Self::TimeWindowFontColor, [](const Self &, const Ctx &ctx) {
            // Only the default: the correction attached to UseThemes runs later and replaces this
            // colour for most theme numbers.
            return ctx.env.styleActive && ctx.env.styleColorNormal ? 0xFFFFFFu : 0u;
        }),
        field(C, "TimeWindowColor", &Self::TimeWindowColor, 0xFFFFFFu),
        field(C, "TimeWindowTransparent", &Self::TimeWindowTransparent, false)
            .ReadOnlyWhen([](const Self &, const Ctx &) { return !IsWindows2000(); }, false),
        field(C, "TimeWindowTransparentFaktor", &Self::TimeWindowTransparentFaktor, 60),
        field(C, "TimeWindowBringToFrontOnMouseOver", &Self::TimeWindowBringToFrontOnMouseOver, true),
        field(C, "TimeWindowShowProjectnumbers", &Self::TimeWindowShowProjectnumbers, true),
        field(C, "TimeWindowDockmode", &Self::TimeWindowDockmode, dmCenter),
        field(C, "TimeWindowButtonSize", &Self::TimeWindowButtonSize, qvbsSmall),
        field(C, "TimeWindowRedWhenPause", &Self::TimeWindowRedWhenPause, false),
        field(C, "TimepanelShowmode", &Self::TimepanelShowmode, kltpsmVisible),
        field(C, "TimepanelSmoothBlend", &Self::TimepanelSmoothBlend, true),
        field(C, "TimepanelShowTimestampComment", &Self::TimepanelShowTimestampComment, false),
        // the theme decides the font colour of the time window
        field(C, "UseThemes", &Self::UseXPThemes, 18).AfterReading([](Self &c, const Ctx &ctx) {
            // Themes 1 and 2 need an active style. Without one the user is moved to theme 18: a
            // stored 2 becomes 18 here, and the second block then confirms the light font colour
            // for 18.
            if (!ctx.env.styleActive && (c.UseXPThemes == 1 || c.UseXPThemes == 2)) {
                // The replacement goes into the field, so the next write stores 18 instead of the
                // number the user had.
                c.UseXPThemes = 18;
                // TimeWindowFontColor stands earlier in the table, so the colour read for it is
                // already there to be replaced; moving UseThemes before it would let the stored
                // colour win.
                c.TimeWindowFontColor = 0xFFFFFF;
            } else if (!ctx.env.styleColorNormal && (c.UseXPThemes == 1 || c.UseXPThemes == 2)) {
                // This matters for theme 2, which the block below does not touch: with an active
                // style whose colours are not normal, 2 ends with colour 0. Theme 1 gets 0 below
                // in any case.
                c.TimeWindowFontColor = 0;
            }
            // Goes by the theme number after the replacement above. Themes 3 to 15 and 18 get the
            // light colour; 1, 16, 17 and numbers from 19 up get 0. Theme 2 and numbers of zero or
            // less keep the colour they have so far. The test for 18 must come first, because the
            // next branch takes everything from 16 up.
            if ((c.UseXPThemes >= 3 && c.UseXPThemes <= 15) || c.UseXPThemes == 18)
                c.TimeWindowFontColor = 0xFFFFFF;
            else if (c.UseXPThemes >= 16 || c.UseXPThemes == 1)
                c.TimeWindowFontColor = 0;
        }),

        // task list window
        field(C, "ToDoFontname", &Self::ToDoFontname, [](const Self &, const Ctx &ctx) { return ctx.env.defaultFontName; })
            .ReadAs("ToDoFontName"),
        field(C, "ToDoFontSize", &Self::ToDoFontSize, 7),
        field(C, "ToDoFontBold", &Self::ToDoFontBold, false),
        field(C, "ToDoTransparent", &Self::ToDoTransparent, false),
        field(C, "ToDoTransparentFaktor", &Self::ToDoTransparentFaktor, 60),
        field(C, "ToDoAutoResize", &Self::ToDoAutoResize, true),
        // the system window colour in the modern and the coloured GUI
        field(C, "ToDoColor", &Self::ToDoColor,
              [](const Self &c, const Ctx &) { return processGuiMode(c) == gmModern ? 0xFF000005u : 0xFF000018u; })
            .AfterReading([](Self &c, const Ctx &) {
                // Read once so that both comparisons see the same mode.
                const TGuiMode gm = processGuiMode(c);
                // In these two modes the stored colour is replaced whatever it was; only the other
                // modes keep the user's own value.
                if (gm == gmModern || gm == gmColored)
                    c.ToDoColor = 0xFF000005u;
            }),
        field(C, "ToDoWindowVisible", &Self::ToDoWindowVisible, false),
        field(C, "ToDoWidth", &Self::ToDoWidth, 145),
        field(C, "ToDoMode", &Self::ToDoMode, tmAll),
        field(C, "ToDoSortMode", &Self::ToDoSortMode, smSortDatum),
        field(C, "ToDoDroppedDown", &Self::ToDoDroppedDown, true),
        field(C, "ToDoOnTop", &Self::ToDoOnTop, true),
        field(C, "ToDoDateformat", &Self::TodoDateformat, tddfRelativ).ReadAs("TodoDateformat"),
        field(C, "TodoDefaultCategory_Nr", &Self::TodoDefaultCategory_Nr, kDefaultTodoCategory),
        field(C, "ShowQuickAccess", &Self::ShowQuickAccess, false),
        field(C, "QuickAccessProjects", &Self::QuickAccessProjects, QString()),

        // keyboard, reminders, tips, idle pause
        field(C, "UseHotkeys", &Self::UseHotkeys, true),
        field(C, "HotkeyModifier", &Self::HotKeyModifier,
              [](const Self &, const Ctx &) { return IsWindows7() ? 6u : 8u; }),
        field(C, "LockWorkStationOnPause", &Self::LockWorkstationOnPause, false).ReadAs("LockWorkstationOnPause"),
        field(C, "ProjectReminder", &Self::ProjectReminder, [](const Self &, const Ctx &) { return !u3OrPortable(); }),
        field(C, "ProgressReminder", &Self::ProgressReminder, true),
        field(C, "ShowStatistikOnShutdown", &Self::ShowTimestampsOnShutdown,
              [](const Self &, const Ctx &) { return !u3OrPortable(); }),
        field(C, "TaskGroup", &Self::TaskGroup, 1),
        field(C, "Gesamtliste", &Self::Gesamtliste, false),
        field(C, "AutoAbgleich", &Self::AutoAbgleich, true).NotWritten(),
        field(C, "LetzterAbgleich", &Self::LetzterAbgleich, [](const Self &, const Ctx &) { return Today(); },
              kDateTextKept)
            .NotWritten(),
        field(C, "ShowBeendenUndWeiterzaehlen", &Self::ShowBeendenUndWeiterzaehlen, false),
        field(C, "ShowTipsAtStartup", &Self::ShowTipsAtStartup, [](const Self &, const Ctx &) { return !u3OrPortable(); }),
        field(C, "Tipnumber", &Self::Tipnumber, -1),
        field(C, "TipOfTheDayDoNotShowBefore", &Self::TipOfTheDayDoNotShowBefore,
              [](const Self &, const Ctx &) { return Today() + 1; }, kDateTextKept),
        field(C, "Symbole", &Self::Symbole, 1),
        field(C, "UseAppbarPos", &Self::UseAppbarPos, 1),
        field(C, "UseAppbar", &Self::TimepanelShowAsTaskbar, false),
        field(C, "UseBalloonHint", &Self::UseBalloonHint, true),
        field(C, "UseIdlePause", &Self::UseIdlePause, true),
        field(C, "UseIdlePauseMinutes", &Self::UseIdlePauseMinutes, 5),
        field(C, "UseIdlePauseCountdown", &Self::UseIdlePauseCountdown, 10),
        field(C, "ShowTraybarIcon", &Self::ShowTraybarIcon, true),
        field(C, "UseIdlePauseShowMenu", &Self::UseIdlePauseShowMenu, true),
        field(C, "UseIdlePauseShowMenuMinutes", &Self::UseIdlePauseShowMenuMinutes, 15),
        field(C, "WeekStartsWithMonday", &Self::WeekStartsWithMonday, true),
        field(C, "AddTimestampMode", &Self::AddTimestampMode, tmNone),
        field(C, "AddHistoryMode", &Self::AddHistoryMode, hmNone),
        field(C, "UseHinweise", &Self::UseHinweise, [](const Self &, const Ctx &) { return !KLSmallScreen; }),
        field(C, "DirectPrint", &Self::DirectPrint, false),
        field(C, kTimepanelItems, &Self::TimepanelItems, 0x3FFF)
            .AfterReading([](Self &c, const Ctx &) { c.TimepanelItems |= 0x0001 | 0x0200 | 0x2000; }),
        field(C, kTimepanelButtons, &Self::TimepanelButtons, 0x1E7FFFF),
        // first use of the work-time module: show its items and buttons once
        UserKey(C, "FirstUseOfKLWorktime").Reads([](Self &c, TKLSettingKeyAccess &firstUse, const Ctx &) {
            // This entry has to stand after TimepanelItems and TimepanelButtons, because it tests
            // the values just read into those fields.
            const TSysConfiguration *sys = KLSysConfiguration();
            // A missing key reads as 1 and so counts as first use. While the module is inactive
            // the function leaves without touching the key, so the rule waits until a later
            // reading finds the module active.
            if (!sys || !sys->GetModuleActiveWorktimes() || firstUse.ReadInteger(1) == 0)
                return;
            // Compares against the full mask, so one missing bit is enough. A stored 0x0FFF has
            // become 0x2FFF through the correction of TimepanelItems; masked with 0x3000 it gives
            // 0x2000, and the field becomes 0x3FFF.
            if ((c.TimepanelItems & kWorktimeItems) != kWorktimeItems) {
                c.TimepanelItems |= kWorktimeItems;
                // Written into the settings text at once, next to the flag cleared below, so the
                // text does not say "done" while still holding the old items.
                firstUse.OtherKey(kTimepanelItems).WriteInteger(c.TimepanelItems);
            }
            // The same rule for the buttons: a stored 0x7FFFF has none of the four bits and
            // becomes 0x1E7FFFF. Other bits stay as the user set them.
            if ((c.TimepanelButtons & kWorktimeButtons) != kWorktimeButtons) {
                c.TimepanelButtons |= kWorktimeButtons;
                firstUse.OtherKey(kTimepanelButtons).WriteInteger(c.TimepanelButtons);
            }
            // Cleared even if no bit was missing. From then on a user who hides these items or
            // buttons keeps them hidden, since the rule no longer applies.
            firstUse.WriteInteger(0);
        }),

        // output, backup, update check
        UserKey(C, "OutputPrinter")
            .Reads([](Self &c, TKLSettingKeyAccess &key, const Ctx &ctx) {
                // Without a printer the key is not read.
                logReading(QStringLiteral("OutputPrinter"));
                // The list comes from the context, so one reading works with one printer list
                // throughout.
                const QStringList &printers = ctx.env.printers;
                if (printers.isEmpty()) {
                    // The field ends empty here, and a later write puts that empty text into the
                    // key.
                    c.OutputPrinter.clear();
                } else {
                    // An index outside the list falls back to the first printer: with three
                    // printers, 0 to 2 are used as they are, while -1 and 3 both give 0. The list
                    // is not empty in this branch, so position 0 exists.
                    const int idx = ctx.env.printerIndex >= 0 && ctx.env.printerIndex < printers.size()
                                        ? ctx.env.printerIndex : 0;
                    // The chosen printer is only the default for a missing key. A stored name is
                    // taken over without comparing it with the list.
                    c.OutputPrinter = key.ReadText(printers.at(idx));
                }
                // Missing after its counterpart in the log if reading the printer threw an
                // exception, which narrows down the place.
                logReading(QStringLiteral("OutputPrinter - OK"));
            })
            .Writes([](const Self &c, TKLSettingKeyAccess &key) { key.WriteText(c.OutputPrinter); }),
        field(C, "OutputFile", &Self::OutputFile,
              [](const Self &, const Ctx &) -> QString { return programFolder() + QStringLiteral("Export"); }),
        field(C, "OutputFTPPath", &Self::OutputFTPPath, QString()),
        field(C, "OutputShowPDF", &Self::OutputShowPDF, true),
        field(C, "OutputPDFEmbeddedFonts", &Self::OutputPDFEmbeddedFonts, true),
        field(C, "OutputPDFCompressed", &Self::OutputPDFCompressed, true),
        field(C, "OutputPDFOptimized", &Self::OutputPDFOptimized, false),
        field(C, "OutputEmail", &Self::OutputEmail, QString()),
        field(C, "OutputEmailtext", &Self::OutputEmailtext, QString(), settingform::HexText{}),
        field(C, "OutputMode", &Self::OutputMode, omPrinter),
        field(C, "OutputOrientation", &Self::OutputOrientation, ooPortrait),
        field(C, "TimeWindowDoubelClickAction", &Self::DoubelClickActionTimePanel, 1),
        field(C, "PMDoubelClickAction", &Self::DoubelClickActionPM, 0),
        field(C, "AutoBackup", &Self::AutoBackup, true),
        field(C, "AutoBackupDays", &Self::AutoBackupDays, [](const Self &, const Ctx &) { return u3OrPortable() ? 1 : 7; }),
        field(C, "BackupMode", &Self::BackupMode,
              [](const Self &, const Ctx &) { return KLU3Mode ? bmU3Stick : bmEigeneDateien; }),
        field(C, "Backuppath", &Self::Backuppath,
              [](const Self &, const Ctx &) -> QString { return programFolder() + QStringLiteral("Backup"); }),
        field(C, "BackuppathSQL", &Self::BackuppathSQL,
              QStringLiteral("C:\\Programme\\Microsoft SQL Server\\MSSQL.1\\MSSQL\\Backup")),
        field(C, "BackupRechner", &Self::BackupRechner, QString()).ReadAs("Backuprechner"),
        // The program's own backup copies only file databases.
        field(C, "BackupRechnerAktiv", &Self::BackupRechnerAktiv, false)
            .ReadAs("BackuprechnerAktiv")
            .AfterReading([](Self &c, const Ctx &) {
                // Runs after AutoBackup has been read, since that key stands further up; in front
                // of it, the stored value would overwrite the result. Any type other than the two
                // named here switches the field off.
                const int type = mainDatabasetype();
                if (type != kldbtMSAccess && type != kldbtSQLite)
                    c.AutoBackup = false;
            }),
        field(C, "AutoBackupLastBackup", &Self::AutoBackupLastBackup, zero, kDateTextOrZero),
        field(C, "CheckUpdate", &Self::CheckUpdate, true),
        field(C, "CheckUpdateMode", &Self::CheckUpdateMode, 2),
        field(C, "CheckUpdateFilter", &Self::CheckUpdateFilter, ufNewFeatures),
        field(C, "CheckUpdateLastCheck", &Self::CheckUpdateLastCheck, [](const Self &, const Ctx &) { return Today(); },
              kDateTextOrZero),

        // actions
        field(A, "StartProjectOnProgramStart", &Self::ActionStartProjectOnProgramStart, QString()),
        field(A, "StartProjectOnProgramStartAsk", &Self::ActionStartProjectOnProgramStartAsk, false),
        field(A, "StartProjectOnProgramStartTimeout", &Self::ActionStartProjectOnProgramStartTimeout, 5)
            .AfterReading([](Self &c, const Ctx &) {
                // Caps the timeout at 59: a stored 60 or 300 becomes 59, while 59 and smaller
                // values stay as read.
                if (c.ActionStartProjectOnProgramStartTimeout >= 60)
                    c.ActionStartProjectOnProgramStartTimeout = 59;
            }),
        field(A, "StartProjectOnProgramStartNotBefore", &Self::ActionStartProjectOnProgramStartNotBefore,
              clockTime(6, 0), kTimeTextOrMidnight),
        field(A, "StartProjectOnProgramStartNotAfter", &Self::ActionStartProjectOnProgramStartNotAfter,
              clockTime(18, 0), kTimeTextOrMidnight),
        field(A, "StartProjectOnPause", &Self::ActionStartProjectOnPause, QString()),
        field(A, "StartProjectOnStop", &Self::ActionStartProjectOnStop, QString()),
        field(A, "AutoPauseFrom", &Self::ActionAutoPauseFrom, clockTime(12, 0), kTimeTextOrDefault),
        field(A, "AutoPauseTill", &Self::ActionAutoPauseTill, clockTime(13, 0), kTimeTextOrDefault),
        field(A, "AutoPauseProject", &Self::ActionAutoPauseProject, QString()),
        field(A, "AutoPauseAsk", &Self::ActionAutoPauseAsk, true),
        field(A, "AutoPauseActive", &Self::ActionAutoPauseActive, false),

        // punch clock of the work-time module
        field(W, "WTPunchClockShowmode", &Self::WTPunchClockShowmode, wtpcsmVisible),
        field(W, "WTPunchClockWindowVisible", &Self::WTPunchClockWindowVisible, false),
        field(W, "WTPunchClockDroppedDown", &Self::WTPunchClockDroppedDown, true),
        field(W, "WTPunchClockOnTop", &Self::WTPunchClockOnTop, true),
        field(W, "WTPunchClockTransparent", &Self::WTPunchClockTransparent, false).NotWritten(),
        field(W, "WTPunchClockTransparentFactor", &Self::WTPunchClockTransparentFactor, 60),
        field(W, "WTPunchInOnProjectStart", &Self::WTPunchInOnProjectStart, true),
        field(W, "WTStopProjectOnPunchOut", &Self::WTStopProjectOnPunchOut, true),
        field(W, "WTPauseProjectOnPunchOutBreak", &Self::WTPauseProjectOnPunchOutBreak, true),
        field(W, "WTDurationdisplaymode", &Self::WTDurationdisplaymode, wtddmTime),
        field(W, "WTDurationdisplayDigits", &Self::WTDurationdisplayDigits, 2),
        field(W, "StartPunchClockOnStartup", &Self::WTStartPunchClockOnStartup, false),
        field(W, "StopPunchClockOnClose", &Self::WTStopPunchClockOnClose, true),
        field(W, "StopPunchClockOnStandby", &Self::WTStopPunchClockOnStandby, false),
        field(W, "StartPunchClockOnStartupNotBefore", &Self::WTStartPunchClockOnStartupNotBefore, clockTime(6, 0),
              kTimeTextOrMidnight),
        field(W, "StartPunchClockOnStartupNotAfter", &Self::WTStartPunchClockOnStartupNotAfter, clockTime(18, 0),
              kTimeTextOrMidnight),
    };
    // The table lives until the program ends, so callers may keep the reference.
    return table;
}

// The pass is a template argument, so each instance is a plain function that can be handed to Read
// as its filter without a capture.
template <TUserKeyPass pass>
bool inPass(const UserKey &key)
{
    return key.pass == pass;
}

} // namespace

// Returns whether the settings text could be loaded from the database. An exception inside the
// field pass is only logged by ReadConfigFromIni, so the result can be true although some fields
// kept their former values.
bool TConfiguration::ReadConfig(const QString &user_nr)
{
    // Opens a log section that has to be closed on both ways out below; a new return needs its own
    // closing line.
    WriteLogIfEnabled(QStringLiteral("TConfiguration.ReadConfig() - START"), kllkOpen);
    // If loading fails, the key table is not applied, so no field is reset to a default here.
    if (!ReadUserParamsFromDB(user_nr, false, nullptr)) {
        WriteLogIfEnabled(QStringLiteral("TConfiguration.ReadConfig() - END"), kllkClose);
        return false;
    }
    ReadConfigFromIni();
    WriteLogIfEnabled(QStringLiteral("TConfiguration.ReadConfig() - END"), kllkClose);
    return true;
}

// Works on the text already held in m_userparamsini. The three passes depend on their order, and
// the program INI has the last word at the end.
void TConfiguration::ReadConfigFromIni()
{
    const UserKeys::Table &keys = userKeys();
    // Taken once and used by all three passes, so a printer or style change in between cannot give
    // them different answers.
    const TUserKeyContext context{KLConfigurationEnvironment()};
    // Only the two format keys are read here, because their values have to be applied before the
    // rest of the text is read.
    keys.Read(*this, *m_userparamsini, context, inPass<ukpFormats>);
    // Together with the next call this puts the formats just read into effect for the steps that
    // follow.
    SetLocaleFormatSourceMode(int(TimeformatSetting));
    SetLocaleCurrencyOverrideState(int(CurrencyformatSetting));

    WriteLogIfEnabled(QStringLiteral("TConfiguration.ReadConfig() - Setting Language Resources"));
    // Switches the program language as a side effect of reading the key, through
    // selectProgramLanguage.
    keys.Read(*this, *m_userparamsini, context, inPass<ukpLanguage>);
    WriteLogIfEnabled(QStringLiteral("TConfiguration.ReadConfig() - LOCCheckLocaleVariables"));
    // Comes after both the format modes and the language have been set, so it works on the final
    // choice of each.
    ApplyLocaleOverrides();

    WriteLogIfEnabled(QStringLiteral("TConfiguration.ReadConfig() - Reading field values - START"));
    try {
        // Reads the bulk of the table. An exception that arrives here ends the pass: fields
        // already read keep their new values, and those not yet reached keep what they held
        // before.
        keys.Read(*this, *m_userparamsini, context, inPass<ukpFields>);
        WriteLogIfEnabled(QStringLiteral("TConfiguration.ReadConfig() - Reading field values - END"));
    } catch (const std::exception &e) {
        // The exception goes no further, so the two steps below run with whatever values are
        // present.
        WriteLogIfEnabled(
            QStringLiteral("TConfiguration.ReadConfig() - Exception - %1").arg(QString::fromUtf8(e.what())));
    }
    // The window rule is process-wide; an object without this flag can be read without changing it
    // for the running program.
    if (fassignKLUserParams)
        KLSetKeepFormsOnScreen(KeepFormsOnScreen);

    // Can only switch the check off: with CheckActive missing or true, the user's own value stays.
    // It must follow the field pass, which would otherwise overwrite the result.
    if (!KLReadProgramIni(QStringLiteral("Update"), QStringLiteral("CheckActive"), TVariant(true)).toBool())
        CheckUpdate = false;
}

// Returns false for an empty user number or when the database step reports failure.
bool TConfiguration::WriteConfig(const QString &user_nr)
{
    // Tested before anything is written, so the settings text stays unchanged in this case.
    if (user_nr.isEmpty())
        return false;
    // Must come before the database step, so that the text to be stored holds the current field
    // values.
    WriteFieldsToIni();
    return WriteUserParamsToDB(user_nr, false, nullptr);
}

void TConfiguration::WriteFieldsToIni()
{
    // The filter lets keys of all passes through, since the split matters only for reading. The
    // conditions of the single entries, NotWritten and WrittenOnlyWhen, are a separate matter from
    // this filter.
    userKeys().Write(*this, *m_userparamsini, [](const UserKey &) { return true; });
}

// ---- the process-wide instance

namespace {
// Guards the pointer g_instance, not the fields of the object behind it. It is not recursive, so a
// thread holding it must not call KLConfiguration().
std::mutex g_instanceMutex;
// Sole owner of the object; KLConfiguration() hands out a plain pointer that callers must not
// delete.
std::unique_ptr<TConfiguration> g_instance;
} // namespace

// Returns null before KLConfigurationCreate and after KLConfigurationFree, so callers have to test
// the result, as processGuiMode does.
TConfiguration *KLConfiguration()
{
    std::lock_guard lock(g_instanceMutex);
    // The lock ends with the return. The pointer stays valid until KLConfigurationFree, so it must
    // not be kept beyond that call.
    return g_instance.get();
}

// Creates the object on the first call and gives it a GUI mode before any user settings have been
// read. A later ReadConfig on it replaces that mode with the one from the settings text.
void KLConfigurationCreate()
{
    {
        std::lock_guard lock(g_instanceMutex);
        // A repeated call leaves the existing object and its GUIMode as they are, since the return
        // also skips the part below.
        if (g_instance)
            return;
        // Built while the lock is held, so the constructor must not call KLConfiguration(). If it
        // throws, g_instance stays empty and a later call can try again.
        g_instance = std::make_unique<TConfiguration>(true);
    }
    // Placed after the inner block because KLConfiguration() below takes the same mutex; within
    // the block the thread would block itself. A missing value counts as 2.
    const int mode = ReadAppRegValue(QStringLiteral("General"), QStringLiteral("GUIMode"), TVariant(2)).toInt();
    // The number is cut to its low byte before the conversion, so 258 would be taken as 2.
    KLConfiguration()->GUIMode = TGuiMode(quint8(mode));
}

// Afterwards KLConfiguration() returns null and KLConfigurationCreate can build a new object.
// Calling it without an existing object has no effect.
void KLConfigurationFree()
{
    // Declared outside the locked block so that the object is destroyed only after the mutex is
    // released. A destructor that reached KLConfiguration() would then get null instead of
    // blocking.
    std::unique_ptr<TConfiguration> config;
    {
        std::lock_guard lock(g_instanceMutex);
        // Moving leaves g_instance empty while still under the lock, so other threads see either
        // the complete object or none.
        config = std::move(g_instance);
    }
}

} // namespace kl
