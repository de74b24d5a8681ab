// The per-user settings without a database: the stored form (CR line ends,
// zlib through Windows-1252), the object's lifecycle and store registration,
// the defaults and corrections of the keys, and what WriteConfig writes.
#include "configuration.h"

#include "kl_clock.h"
#include "cmdline.h"
#include "kl_codepage.h"
#include "kl_testenv.h"
#include "klformpositions.h"
#include "klfuncs_startup.h"
#include "kluserparams.h"
#include "qvlocalize.h"
#include "sysconfiguration.h"
#include "sysinfo.h"

#include <QtEndian>
#include <QByteArray>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// A raw zlib stream (RFC 1950) of the bytes, as the stored form carries it.
QByteArray zlibStream(const QByteArray &bytes)
{
    return qCompress(bytes).mid(4);   // qCompress puts a 4-byte length in front
}

QByteArray utf16le(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

// Pins the clock, the folders and the command line; no store registered.
class ConfigurationTest : public ::testing::Test {
protected:
    ConfigurationTest()
        : pin(std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC))),
          args(QStringList{})
    {
    }
    ScopedClock pin;
    test::TestHome home;
    ScopedCommandLineArguments args;
};

} // namespace

// ---- stored form

TEST(UserSettingsStoredForm, EveryByteSurvivesWindows1252)
{
    const struct { uchar byte; char16_t ch; } unassigned[] = {
        {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D}};
    for (const auto &u : unassigned)
        EXPECT_EQ(Cp1252ToChar(u.byte).unicode(), u.ch) << int(u.byte);
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = DecodeWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    bool complete = false;
    EXPECT_EQ(EncodeWindows1252(text, &complete), all);
    EXPECT_TRUE(complete);
    // The compressed form is made of exactly these characters.
    const QString stored = KLEncodeUserSettings(QStringLiteral("[Config]\r\nA=ÄÖÜ € 😀\r\n"), true);
    EncodeWindows1252(stored, &complete);
    EXPECT_TRUE(complete);
}

TEST(UserSettingsStoredForm, DecodesTheKindsOfStoredValues)
{
    const QString text = QStringLiteral("[Config]\rName=Müller €\rB=1\r");
    const QString fromUtf16 = DecodeWindows1252(zlibStream(utf16le(text)));
    const QString fromAnsi = DecodeWindows1252(zlibStream(EncodeWindows1252(text)));
    ASSERT_TRUE(fromUtf16.startsWith(u'x')) << "zlib header byte 0x78";
    const struct {
        const char *name;
        QString stored;
        bool compress;
        QString expected;
    } cases[] = {
        {"utf16 compressed", fromUtf16, true, text},
        {"ansi compressed", fromAnsi, true, text},
        {"plain while compression on", text, true, text},
        {"compressed while compression off", fromUtf16, false, fromUtf16},
        {"empty", QString(), true, QString()},
        {"own form", KLEncodeUserSettings(text, true), true, text},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLDecodeUserSettings(c.stored, c.compress), c.expected) << c.name;
}

TEST(UserSettingsStoredForm, LineEndsAreStoredAsCarriageReturns)
{
    EXPECT_EQ(KLEncodeUserSettings(QStringLiteral("[A]\r\nk=v\r\n"), false), QStringLiteral("[A]\rk=v\r"));
    const QString stored = KLEncodeUserSettings(QStringLiteral("[A]\r\nk=v\r\n"), true);
    EXPECT_NE(stored, QStringLiteral("[A]\rk=v\r"));
    EXPECT_EQ(KLDecodeUserSettings(stored, true), QStringLiteral("[A]\rk=v\r"));
    // Loading accepts CR alone: the same sections and keys.
    TqvMemIniFile ini(KLDecodeUserSettings(stored, true));
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("k"), QString()), QStringLiteral("v"));
}

TEST(UserSettingsStoredForm, BadStoredValuesComeBackUnchanged)
{
    QString binary;
    for (int i = 0; i < 256; ++i)
        binary.append(QChar(char16_t(i)));
    binary.append(QChar(char16_t(0xD800)));
    binary.append(QChar(char16_t(0xDC00)));
    const QString inputs[] = {
        QString(),
        QString(100000, u'x'),
        binary,
        QStringLiteral("😀😀😀"),
        QStringLiteral("x\u009C"),
        QStringLiteral("x\u009Cgarbage that is no deflate data"),
        DecodeWindows1252(zlibStream(QByteArray(1000, 'a')).left(12)),   // truncated stream
    };
    for (const QString &in : inputs)
        EXPECT_EQ(KLDecodeUserSettings(in, true), in) << in.left(40).toStdString();
    // Non-BMP text survives the compressed form.
    const QString emoji = QStringLiteral("[E]\rk=😀 Ä\r");
    EXPECT_EQ(KLDecodeUserSettings(KLEncodeUserSettings(emoji, true), true), emoji);
}

// ---- object and store registration

TEST_F(ConfigurationTest, InitialValuesAndStoreRegistration)
{
    ScopedKLUserParams keep(nullptr);
    {
        TConfiguration own(false);
        EXPECT_EQ(KLUserParams(), nullptr);
        TConfiguration c(true);
        EXPECT_EQ(KLUserParams(), &c.userparamsini());
        EXPECT_EQ(c.GUIMode, gmColored);
        EXPECT_TRUE(c.AutoHide);
        EXPECT_TRUE(c.ShowProjectManagerOnStartup);
        EXPECT_FALSE(c.UseLastProject);
        EXPECT_EQ(c.DisplayMode, dmProjektTagesSumme);
        EXPECT_EQ(c.TimeWindowFontSize, 11);
        EXPECT_TRUE(c.TimeWindowFontBold);
        EXPECT_FALSE(c.TimeWindowFontname.isEmpty());
        EXPECT_TRUE(c.LockWorkstationOnPause);
        EXPECT_TRUE(c.Gesamtliste);
        EXPECT_TRUE(c.ToDoOnTop);
        EXPECT_TRUE(c.ToDoAutoResize);
        EXPECT_EQ(c.GeneralWindowBackgroundColor, 0xFFFFFFu);
        EXPECT_TRUE(c.WTPunchClockDroppedDown);
        EXPECT_TRUE(c.ApplogShowHintNewApp);
        EXPECT_TRUE(c.SyncFindChangesOnStart);
        EXPECT_EQ(c.FavoritenMax, 20);
        EXPECT_EQ(c.ReminderInterval, 0);
        EXPECT_TRUE(c.ReminderProjectRunningListOfNoReminderToday.isEmpty());
    }
    EXPECT_EQ(KLUserParams(), nullptr);
}

TEST_F(ConfigurationTest, ProcessWideInstance)
{
    ScopedKLUserParams keep(nullptr);
    ASSERT_EQ(KLConfiguration(), nullptr);
    KLConfigurationCreate();
    TConfiguration *c = KLConfiguration();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GUIMode, gmColored);   // registry default 2
    EXPECT_EQ(KLUserParams(), &c->userparamsini());
    KLConfigurationCreate();
    EXPECT_EQ(KLConfiguration(), c);
    KLConfigurationFree();
    EXPECT_EQ(KLConfiguration(), nullptr);
    EXPECT_EQ(KLUserParams(), nullptr);
    // The registry value decides the GUI mode.
    ASSERT_TRUE(WriteAppRegValue(QStringLiteral("General"), QStringLiteral("GUIMode"), TVariant(1)));
    KLConfigurationCreate();
    EXPECT_EQ(KLConfiguration()->GUIMode, gmModern);
    KLConfigurationFree();
}

// ---- reading the keys

TEST_F(ConfigurationTest, EmptyTextGivesTheDefaults)
{
    TKLConfigurationEnvironment env;
    env.styleActive = true;
    env.styleColorNormal = true;
    env.monitorCount = 1;
    env.hasAnyRight = [](const QStringList &) { return true; };
    ScopedKLConfigurationEnvironment scoped(env);
    TConfiguration c(false);
    c.ReadConfigFromIni();
    const TDateTime today = Today();
    EXPECT_DOUBLE_EQ(c.HideDescriptiveDialogHeadersAfterDate, today + 3);
    EXPECT_TRUE(c.UseExcel);
    EXPECT_EQ(c.TimeWindowFontColor, 0xFFFFFFu);
    EXPECT_EQ(c.UseXPThemes, 18);
    EXPECT_TRUE(c.AutoCenter);
    EXPECT_TRUE(c.QuickStartActive);
    EXPECT_EQ(c.ExportExcelHeaderColorValue, 0x67CDCDu);
    EXPECT_EQ(c.ExportExcelNumberFormatHours, QStringLiteral("0,00 \"h\""));
    EXPECT_EQ(c.ToDoColor, 0xFF000005u);
    EXPECT_EQ(c.TimepanelItems, 0x3FFF);
    EXPECT_EQ(c.TimepanelButtons, 0x1E7FFFF);
    EXPECT_EQ(c.ReminderInterval, 60);
    EXPECT_EQ(c.OutlookSyncRange, -1);
    EXPECT_EQ(c.MessagingTypes, 511);
    EXPECT_TRUE(c.UseLastProject);
    EXPECT_EQ(c.TimeWindowDockmode, dmCenter);
    EXPECT_EQ(c.ProjectStandByAction, klsbaPauseProject);
    EXPECT_EQ(c.ProjectShutdownAction, klsbaStopProject);
    EXPECT_EQ(c.TodoDefaultCategory_Nr, QStringLiteral("{52084A3F-EB70-4F76-B80C-F6EA584A15C3}"));
    EXPECT_EQ(c.HotKeyModifier, 8u);
    EXPECT_FALSE(c.LockWorkstationOnPause);
    EXPECT_DOUBLE_EQ(c.LetzterAbgleich, today);
    EXPECT_DOUBLE_EQ(c.TipOfTheDayDoNotShowBefore, today + 1);
    EXPECT_DOUBLE_EQ(c.AutoBackupLastBackup, 0);
    EXPECT_DOUBLE_EQ(c.CheckUpdateLastCheck, today);
    EXPECT_EQ(c.OutputPrinter, QString());
    EXPECT_TRUE(c.OutputFile.endsWith(QStringLiteral("/Export")));
    EXPECT_EQ(c.ActionStartProjectOnProgramStartTimeout, 5);
    EXPECT_DOUBLE_EQ(c.ActionStartProjectOnProgramStartNotBefore, EncodeTime(6, 0, 0, 0));
    EXPECT_DOUBLE_EQ(c.ActionAutoPauseTill, EncodeTime(13, 0, 0, 0));
    EXPECT_DOUBLE_EQ(c.BackgroundRecalc_Time, EncodeTime(10, 0, 0, 0));
    EXPECT_DOUBLE_EQ(c.WTStartPunchClockOnStartupNotAfter, EncodeTime(18, 0, 0, 0));
    EXPECT_TRUE(c.WTPunchClockOnTop);
    EXPECT_TRUE(c.CheckUpdate);
    EXPECT_EQ(c.currency_lcid, 0x0407);
}

TEST_F(ConfigurationTest, CorrectionsAfterReading)
{
    TKLConfigurationEnvironment env;
    env.styleActive = false;
    env.printers = {QStringLiteral("Laser"), QStringLiteral("Ink")};
    env.printerIndex = 1;
    ScopedKLConfigurationEnvironment scoped(env);
    const struct {
        const char *text;
        std::function<void(const TConfiguration &)> check;
    } cases[] = {
        {"[Config]\nUseThemes=1\nTimeWindowFontColor=0",
         [](const TConfiguration &c) { EXPECT_EQ(c.UseXPThemes, 18); EXPECT_EQ(c.TimeWindowFontColor, 0xFFFFFFu); }},
        {"[Config]\nUseThemes=16\nTimeWindowFontColor=16777215",
         [](const TConfiguration &c) { EXPECT_EQ(c.TimeWindowFontColor, 0u); }},
        {"[Config]\nUseThemes=2\nTimeWindowFontColor=255",
         [](const TConfiguration &c) { EXPECT_EQ(c.UseXPThemes, 18); EXPECT_EQ(c.TimeWindowFontColor, 0xFFFFFFu); }},
        {"[Config]\nCTI_Line=xx AVM TAPI Services 1\nCTI_Incoming_PlaySound=1\nCTI_Outgoing_PlaySound=1",
         [](const TConfiguration &c) { EXPECT_FALSE(c.CTI_Incoming_PlaySound); EXPECT_FALSE(c.CTI_Outgoing_PlaySound); }},
        {"[Config]\nCTI_Line=avm tapi services\nCTI_Incoming_PlaySound=1\nCTI_Outgoing_PlaySound=1",
         [](const TConfiguration &c) { EXPECT_TRUE(c.CTI_Incoming_PlaySound); EXPECT_TRUE(c.CTI_Outgoing_PlaySound); }},
        {"[Actions]\nStartProjectOnProgramStartTimeout=90",
         [](const TConfiguration &c) { EXPECT_EQ(c.ActionStartProjectOnProgramStartTimeout, 59); }},
        {"[Actions]\nAutoPauseFrom=kaffee\nStartProjectOnProgramStartNotBefore=tee",
         [](const TConfiguration &c) {
             EXPECT_DOUBLE_EQ(c.ActionAutoPauseFrom, EncodeTime(12, 0, 0, 0));
             EXPECT_DOUBLE_EQ(c.ActionStartProjectOnProgramStartNotBefore, 0);
         }},
        {"[Config]\nExportExcelAlternatingColorValue=1056816",   // 0x102030
         [](const TConfiguration &c) { EXPECT_EQ(c.ExportExcelHeaderColorValue, 0u); }},
        {"[config]\ntimewindowfontname=Courier",
         [](const TConfiguration &c) { EXPECT_EQ(c.TimeWindowFontname, QStringLiteral("Courier")); }},
        {"[Config]\nHideDescriptiveDialogHeadersAfterDate=0",
         [](const TConfiguration &c) { EXPECT_DOUBLE_EQ(c.HideDescriptiveDialogHeadersAfterDate, Today() + 3); }},
        {"[Config]\nHideDescriptiveDialogHeadersAfterDate=01.02.2020",
         [](const TConfiguration &c) {
             EXPECT_DOUBLE_EQ(c.HideDescriptiveDialogHeadersAfterDate, EncodeDate(2020, 2, 1));
         }},
        {"[Config]\nTimepanelItems=0",
         [](const TConfiguration &c) { EXPECT_EQ(c.TimepanelItems, 0x2201); }},
        {"[Config]\nAutoBackup=1",   // no main connection: not a file database
         [](const TConfiguration &c) { EXPECT_FALSE(c.AutoBackup); }},
        {"[Config]\nOutputPrinter=",
         [](const TConfiguration &c) { EXPECT_EQ(c.OutputPrinter, QString()); }},
        {"",
         [](const TConfiguration &c) {
             EXPECT_EQ(c.OutputPrinter, QStringLiteral("Ink"));
             EXPECT_FALSE(c.QuickStartActive);   // no rights check installed
             EXPECT_EQ(c.TimeWindowFontColor, 0xFFFFFFu);
         }},
        {"[Config]\nLetzterAbgleich=kein Datum\nGUIMode=258\nOutputEmailtext=48616C6C6F",
         [](const TConfiguration &c) {
             EXPECT_DOUBLE_EQ(c.LetzterAbgleich, 42);   // keeps its previous value
             EXPECT_EQ(c.GUIMode, gmColored);           // low byte of 258
             EXPECT_EQ(c.OutputEmailtext, QStringLiteral("Hallo"));
         }},
    };
    for (const auto &cs : cases) {
        TConfiguration c(false);
        c.LetzterAbgleich = 42;
        c.userparamsini().setText(QString::fromUtf8(cs.text));
        c.ReadConfigFromIni();
        SCOPED_TRACE(cs.text);
        cs.check(c);
    }
}

TEST_F(ConfigurationTest, FirstUseOfTheWorkTimeModule)
{
    ScopedKLConfig config;
    KLSysConfiguration()->SetModuleActiveWorktimes(true);
    TConfiguration c(false);
    c.userparamsini().setText(QStringLiteral("[Config]\nTimepanelItems=1\nTimepanelButtons=1"));
    c.ReadConfigFromIni();
    EXPECT_EQ(c.TimepanelItems, 0x3201);
    EXPECT_EQ(c.TimepanelButtons, 0x1E00001);
    const TqvMemIniFile &ini = c.userparamsini();
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Config"), QStringLiteral("FirstUseOfKLWorktime"), 1), 0);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Config"), QStringLiteral("TimepanelButtons"), 0), 0x1E00001);
    // Once stored, the next read leaves them as they are.
    c.userparamsini().WriteInteger(QStringLiteral("Config"), QStringLiteral("TimepanelButtons"), 1);
    c.ReadConfigFromIni();
    EXPECT_EQ(c.TimepanelButtons, 1);
}

TEST_F(ConfigurationTest, KeepFormsOnScreenReachesTheFormRoutines)
{
    ScopedKLUserParams keep(nullptr);
    TConfiguration c(true);
    c.userparamsini().setText(QStringLiteral("[Config]\nKeepFormsOnScreen=0"));
    c.ReadConfigFromIni();
    EXPECT_FALSE(KLKeepFormsOnScreen());
    c.userparamsini().setText(QString());
    c.ReadConfigFromIni();
    EXPECT_TRUE(KLKeepFormsOnScreen());
}

TEST_F(ConfigurationTest, LanguageKeyAndDevSwitch)
{
    class Recording : public HeadlessLocalizationRuntime {
    public:
        bool loadLanguage(const QString &code, const QString &, bool) override
        {
            loaded << code;
            return false;
        }
        QStringList loaded;
    };
    auto rt = std::make_shared<Recording>();
    ScopedLocalizationRuntime scoped(rt);
    TConfiguration c(false);
    c.userparamsini().setText(QStringLiteral("[Config]\nSprache=1033"));   // English (US)
    c.ReadConfigFromIni();
    EXPECT_EQ(rt->loaded.size(), 1);
    {
        ScopedCommandLineArguments dev(QStringList{QStringLiteral("dev")});
        c.ReadConfigFromIni();
        EXPECT_EQ(rt->loaded.size(), 1) << "dev leaves the language alone";
    }
    c.userparamsini().setText(QStringLiteral("[Config]\nSprache=7"));
    c.ReadConfigFromIni();
    EXPECT_EQ(rt->loaded.size(), 1) << "German is already active";
}

// ---- writing the keys

TEST_F(ConfigurationTest, WriteConfigWritesTheKeysInOrderAndReadsBack)
{
    TConfiguration c(false);
    c.ReadConfigFromIni();
    c.TimeWindowFontname = QStringLiteral("Arial");
    c.OutputEmailtext = QStringLiteral("Hallo\r\nWelt");
    c.ReminderInterval = 15;
    c.ActionAutoPauseFrom = EncodeTime(11, 30, 0, 0);
    c.AutoBackupLastBackup = EncodeDate(2025, 12, 24);
    c.ExportExcelAlternatingColorValue = 0xFF000018u;
    c.WriteFieldsToIni();
    EXPECT_FALSE(c.WriteConfig(QString()));

    QStringList keys;
    c.userparamsini().ReadSection(QStringLiteral("Config"), keys);
    ASSERT_GE(keys.size(), 5);
    EXPECT_EQ(keys.mid(0, 5), (QStringList{QStringLiteral("TimeformatSetting"), QStringLiteral("CurrencyformatSetting"),
                                           QStringLiteral("Sprache"), QStringLiteral("HideDescriptiveDialogHeadersAfterDate"),
                                           QStringLiteral("GUIMode")}));
    EXPECT_TRUE(keys.contains(QStringLiteral("TimeWindowFontname")));
    for (const char *absent : {"AutoAbgleich", "LetzterAbgleich", "FirstUseOfKLWorktime", "CTI_Line"})
        EXPECT_FALSE(keys.contains(QString::fromUtf8(absent), Qt::CaseInsensitive)) << absent;
    QStringList wt;
    c.userparamsini().ReadSection(QStringLiteral("ConfigWT"), wt);
    EXPECT_FALSE(wt.contains(QStringLiteral("WTPunchClockTransparent")));
    EXPECT_EQ(wt.size(), 15);
    const TqvMemIniFile &ini = c.userparamsini();
    EXPECT_EQ(ini.ReadString(QStringLiteral("Config"), QStringLiteral("Sprache"), QString()), QStringLiteral("7"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Actions"), QStringLiteral("AutoPauseFrom"), QString()),
              QStringLiteral("11:30:00"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Config"), QStringLiteral("AutoBackupLastBackup"), QString()),
              QStringLiteral("24.12.2025"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Config"), QStringLiteral("OutputEmailtext"), QString()).size(), 22);

    TConfiguration back(false);
    back.userparamsini().setText(ini.text());
    back.ReadConfigFromIni();
    EXPECT_EQ(back.TimeWindowFontname, QStringLiteral("Arial"));
    EXPECT_EQ(back.OutputEmailtext, QStringLiteral("Hallo\r\nWelt"));
    EXPECT_EQ(back.ReminderInterval, 15);
    EXPECT_DOUBLE_EQ(back.ActionAutoPauseFrom, EncodeTime(11, 30, 0, 0));
    EXPECT_DOUBLE_EQ(back.AutoBackupLastBackup, EncodeDate(2025, 12, 24));
    EXPECT_EQ(back.ExportExcelAlternatingColorValue, 0xFF000018u);
    EXPECT_DOUBLE_EQ(back.HideDescriptiveDialogHeadersAfterDate, c.HideDescriptiveDialogHeadersAfterDate);
}
