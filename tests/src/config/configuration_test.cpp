// The per-user settings without a database: the stored form (CR line ends,
// zlib through Windows-1252), the object's lifecycle and store registration,
// the defaults and corrections of the keys, and what WriteConfig writes.
#include "configuration.h"

#include "kl_clock.h"
#include "cmdline.h"
#include "dbparams.h"
#include "kl_codepage.h"
#include "kl_testenv.h"
#include "klformpositions.h"
#include "klfuncs_startup.h"
#include "kluserparams.h"
#include "qvlocalize.h"
#include "sysconfiguration.h"
#include "sysinfo.h"
#include "writtenkeys.h"

#include <QtEndian>
#include <QByteArray>
#include <QDir>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// A raw zlib stream (RFC 1950) of the bytes, as the stored form carries it.
QByteArray zlibStream(const QByteArray &bytes)
{
    // What is left begins with the zlib header itself, so the decoder gets no length in advance.
    return qCompress(bytes).mid(4);   // qCompress puts a 4-byte length in front
}

// Writes the low byte first whatever the byte order of the machine: € (0x20AC) becomes AC 20.
// Characters beyond 16 bits go out as their two surrogates.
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
    // The pinned day, 10 March 2026, is the base of the date defaults, such as 13.03.2026 for
    // today + 3. The empty argument list keeps the test runner's own options away from the
    // configuration.
    ConfigurationTest()
        : pin(std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC))),
          args(QStringList{})
    {
    }
    // Base members are built before those of a derived fixture, so the configuration objects in
    // UserKeysText already start under this clock and test home.
    ScopedClock pin;
    test::TestHome home;
    ScopedCommandLineArguments args;
};

} // namespace

// ---- stored form

TEST(UserSettingsStoredForm, EveryByteSurvivesWindows1252)
{
    // Windows-1252 assigns no character to these five bytes. They must map to the control
    // characters of the same number, or compressed data holding them would be damaged on its way
    // through text.
    const struct { uchar byte; char16_t ch; } unassigned[] = {
        {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D}};
    for (const auto &u : unassigned)
        EXPECT_EQ(Cp1252ToChar(u.byte).unicode(), u.ch) << int(u.byte);
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = DecodeWindows1252(all);
    // One character per byte is required; a decoder that dropped or joined bytes would fail here,
    // before the round trip.
    ASSERT_EQ(text.size(), 256);
    // Starts as false so that true can only come from the encoder.
    bool complete = false;
    EXPECT_EQ(EncodeWindows1252(text, &complete), all);
    EXPECT_TRUE(complete);
    // The compressed form is made of exactly these characters.
    const QString stored = KLEncodeUserSettings(QStringLiteral("[Config]\r\nA=ÄÖÜ € 😀\r\n"), true);
    // The emoji does not exist in Windows-1252, yet the stored string must encode completely,
    // because it carries compressed bytes and not the characters of the text.
    EncodeWindows1252(stored, &complete);
    EXPECT_TRUE(complete);
}

TEST(UserSettingsStoredForm, DecodesTheKindsOfStoredValues)
{
    // ü and € have different bytes in the two encodings: € is AC 20 in UTF-16 but the single byte
    // 80 in Windows-1252. Decoding with the wrong one would show at once. The line ends are plain
    // CR because decoding does not change them.
    const QString text = QStringLiteral("[Config]\rName=Müller €\rB=1\r");
    // The compressed bytes may hold UTF-16 or Windows-1252 text. No flag tells which, so the
    // decoder has to find out from the content.
    const QString fromUtf16 = DecodeWindows1252(zlibStream(utf16le(text)));
    const QString fromAnsi = DecodeWindows1252(zlibStream(EncodeWindows1252(text)));
    ASSERT_TRUE(fromUtf16.startsWith(u'x')) << "zlib header byte 0x78";
    // The compress flag permits unpacking but does not promise packed data: plain text comes back
    // as it is while the flag is on, and a packed value stays packed while it is off.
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
    // With compression off the replaced line ends are the only difference between the text and its
    // stored form.
    EXPECT_EQ(KLEncodeUserSettings(QStringLiteral("[A]\r\nk=v\r\n"), false), QStringLiteral("[A]\rk=v\r"));
    const QString stored = KLEncodeUserSettings(QStringLiteral("[A]\r\nk=v\r\n"), true);
    // Shows that the text was really packed; otherwise the decoding below would also pass with
    // plain text.
    EXPECT_NE(stored, QStringLiteral("[A]\rk=v\r"));
    EXPECT_EQ(KLDecodeUserSettings(stored, true), QStringLiteral("[A]\rk=v\r"));
    // Loading accepts CR alone: the same sections and keys.
    TqvMemIniFile ini(KLDecodeUserSettings(stored, true));
    // The missing line feeds must not matter to the ini parser, which gets the decoded text
    // directly.
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("k"), QString()), QStringLiteral("v"));
}

TEST(UserSettingsStoredForm, BadStoredValuesComeBackUnchanged)
{
    // Every code unit from 0 to 255 and then one surrogate pair, so the value mixes control
    // characters, zero and a character that Windows-1252 lacks.
    QString binary;
    for (int i = 0; i < 256; ++i)
        binary.append(QChar(char16_t(i)));
    binary.append(QChar(char16_t(0xD800)));
    binary.append(QChar(char16_t(0xDC00)));
    // Several inputs begin with x, the first byte of a zlib stream, without being a whole one: a
    // long run of x, a header followed by garbage, and a stream cut to 12 characters. For each the
    // decoder must give back its input, not an error or half a text.
    const QString inputs[] = {
        QString(),
        QString(100000, u'x'),
        binary,
        QStringLiteral("😀😀😀"),
        QStringLiteral("x\u009C"),
        QStringLiteral("x\u009Cgarbage that is no deflate data"),
        DecodeWindows1252(zlibStream(QByteArray(1000, 'a')).left(12)),   // truncated stream
    };
    // Only the first 40 characters go into the message, as one input is 100000 long.
    for (const QString &in : inputs)
        EXPECT_EQ(KLDecodeUserSettings(in, true), in) << in.left(40).toStdString();
    // Non-BMP text survives the compressed form.
    const QString emoji = QStringLiteral("[E]\rk=😀 Ä\r");
    EXPECT_EQ(KLDecodeUserSettings(KLEncodeUserSettings(emoji, true), true), emoji);
}

// ---- object and store registration

TEST_F(ConfigurationTest, InitialValuesAndStoreRegistration)
{
    // Begins with no store registered, so whatever KLUserParams returns below was set by the
    // objects of this test.
    ScopedKLUserParams keep(nullptr);
    {
        // Built with false, the object keeps its store to itself; built with true, it registers
        // the store as the one KLUserParams returns.
        TConfiguration own(false);
        EXPECT_EQ(KLUserParams(), nullptr);
        TConfiguration c(true);
        EXPECT_EQ(KLUserParams(), &c.userparamsini());
        // These are the values before anything is read, and some differ from the defaults for an
        // empty text: UseLastProject is false here and true after reading, ReminderInterval goes
        // from 0 to 60, and LockWorkstationOnPause from true to false.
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
    // The registered store is part of the object, so the destructor has to withdraw it; a pointer
    // left behind would dangle.
    EXPECT_EQ(KLUserParams(), nullptr);
}

TEST_F(ConfigurationTest, ProcessWideInstance)
{
    ScopedKLUserParams keep(nullptr);
    // The test needs a process without an instance; with one left over, the create call below
    // would keep it and prove nothing.
    ASSERT_EQ(KLConfiguration(), nullptr);
    KLConfigurationCreate();
    TConfiguration *c = KLConfiguration();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GUIMode, gmColored);   // registry default 2
    EXPECT_EQ(KLUserParams(), &c->userparamsini());
    // A second create keeps the existing object, so pointers taken earlier stay valid.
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
    // The environment stands in for the desktop: window style, monitors, rights and printers. No
    // printer is listed, which is why OutputPrinter is expected to be empty below.
    TKLConfigurationEnvironment env;
    env.styleActive = true;
    env.styleColorNormal = true;
    env.monitorCount = 1;
    // Grants every right asked for. QuickStartActive depends on it: without this callback the same
    // empty text gives false, as CorrectionsAfterReading shows.
    env.hasAnyRight = [](const QStringList &) { return true; };
    ScopedKLConfigurationEnvironment scoped(env);
    TConfiguration c(false);
    c.ReadConfigFromIni();
    const TDateTime today = Today();
    // A TDateTime counts days, so + 3 means three days after the pinned date.
    EXPECT_DOUBLE_EQ(c.HideDescriptiveDialogHeadersAfterDate, today + 3);
    EXPECT_TRUE(c.UseExcel);
    EXPECT_EQ(c.TimeWindowFontColor, 0xFFFFFFu);
    EXPECT_EQ(c.UseXPThemes, 18);
    EXPECT_TRUE(c.AutoCenter);
    EXPECT_TRUE(c.QuickStartActive);
    EXPECT_EQ(c.ExportExcelHeaderColorValue, 0x67CDCDu);
    EXPECT_EQ(c.ExportExcelNumberFormatHours, QStringLiteral("0,00 \"h\""));
    // This default depends on the GUI style: UserKeysText, which sets a process-wide gmClassic,
    // expects 0xFF000018 for the same empty text.
    EXPECT_EQ(c.ToDoColor, 0xFF000005u);
    // Bit masks: 0x3FFF has the lowest 14 bits set. 0x1E7FFFF below has bits 0 to 18 and 21 to 24
    // set and leaves 19 and 20 clear.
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
    // Zero is the day 30.12.1899 and here means that no backup date has been stored yet.
    EXPECT_DOUBLE_EQ(c.AutoBackupLastBackup, 0);
    EXPECT_DOUBLE_EQ(c.CheckUpdateLastCheck, today);
    EXPECT_EQ(c.OutputPrinter, QString());
    EXPECT_TRUE(c.OutputFile.endsWith(QStringLiteral("/Export")));
    EXPECT_EQ(c.ActionStartProjectOnProgramStartTimeout, 5);
    // Times of day are fractions of a day, so 06:00 is 0.25 with a date part of zero.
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
    // Index 1 picks "Ink", the printer expected when the text has no OutputPrinter key.
    env.printerIndex = 1;
    ScopedKLConfigurationEnvironment scoped(env);
    // Each text is read into a new object. With no style active, UseThemes 1 and 2 both become 18
    // and the font turns white, whatever colour was stored; with 16 a white font turns black. The
    // line name is matched by case and anywhere in the text: "xx AVM TAPI Services 1" switches
    // both sounds off, the lower-case spelling leaves them on.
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
             // An unreadable time does not have one common fallback. AutoPauseFrom returns to
             // 12:00, its default.
             EXPECT_DOUBLE_EQ(c.ActionAutoPauseFrom, EncodeTime(12, 0, 0, 0));
             // Here the result is 0 and not the 06:00 that a missing key gives.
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
             // A real date is kept although it is long past. Only the stored 0 in the case before
             // counts as unset and is replaced by today + 3.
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
             // The key is missing here, so the environment's current printer is used. In the case
             // before, the key exists with an empty value and stays empty.
             EXPECT_EQ(c.OutputPrinter, QStringLiteral("Ink"));
             EXPECT_FALSE(c.QuickStartActive);   // no rights check installed
             EXPECT_EQ(c.TimeWindowFontColor, 0xFFFFFFu);
         }},
        {"[Config]\nLetzterAbgleich=kein Datum\nGUIMode=258\nOutputEmailtext=48616C6C6F",
         [](const TConfiguration &c) {
             EXPECT_DOUBLE_EQ(c.LetzterAbgleich, 42);   // keeps its previous value
             EXPECT_EQ(c.GUIMode, gmColored);           // low byte of 258
             // The text is stored as hexadecimal bytes, two digits each: 48 61 6C 6C 6F is
             // "Hallo".
             EXPECT_EQ(c.OutputEmailtext, QStringLiteral("Hallo"));
         }},
    };
    for (const auto &cs : cases) {
        TConfiguration c(false);
        // A recognisable value set before reading, so the case with the unreadable date can tell
        // "left alone" from "reset to zero or today".
        c.LetzterAbgleich = 42;
        // The text must be in place before ReadConfigFromIni, which takes the values from this
        // store.
        c.userparamsini().setText(QString::fromUtf8(cs.text));
        c.ReadConfigFromIni();
        // Adds the ini text to failures inside the check, which would otherwise point only at the
        // lambda.
        SCOPED_TRACE(cs.text);
        cs.check(c);
    }
}

TEST_F(ConfigurationTest, FirstUseOfTheWorkTimeModule)
{
    ScopedKLConfig config;
    // Must happen before reading, because the extra panel items and buttons are added during
    // ReadConfigFromIni.
    KLSysConfiguration()->SetModuleActiveWorktimes(true);
    TConfiguration c(false);
    c.userparamsini().setText(QStringLiteral("[Config]\nTimepanelItems=1\nTimepanelButtons=1"));
    c.ReadConfigFromIni();
    // The stored 1 gains 0x3200. Compared with 0x2201, which a stored 0 gives in
    // CorrectionsAfterReading without this switch, the module adds the bit 0x1000.
    EXPECT_EQ(c.TimepanelItems, 0x3201);
    // 1 combined with 0x1E00000, the bits 21 to 24.
    EXPECT_EQ(c.TimepanelButtons, 0x1E00001);
    const TqvMemIniFile &ini = c.userparamsini();
    // The fallback is 1, so a 0 proves that reading has written the key. This mark is what makes
    // the addition happen once.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Config"), QStringLiteral("FirstUseOfKLWorktime"), 1), 0);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Config"), QStringLiteral("TimepanelButtons"), 0), 0x1E00001);
    // Once stored, the next read leaves them as they are.
    c.userparamsini().WriteInteger(QStringLiteral("Config"), QStringLiteral("TimepanelButtons"), 1);
    // The user has taken the added buttons away again. With the mark at 0 the second read must
    // respect that and not bring them back.
    c.ReadConfigFromIni();
    EXPECT_EQ(c.TimepanelButtons, 1);
}

TEST_F(ConfigurationTest, KeepFormsOnScreenReachesTheFormRoutines)
{
    ScopedKLUserParams keep(nullptr);
    // Built with true so that its store is the registered one: KLKeepFormsOnScreen takes no
    // configuration object and has to learn the value from shared state.
    TConfiguration c(true);
    c.userparamsini().setText(QStringLiteral("[Config]\nKeepFormsOnScreen=0"));
    c.ReadConfigFromIni();
    EXPECT_FALSE(KLKeepFormsOnScreen());
    // An empty text removes the key, and the default true must also reach the form routines, or
    // they would keep the earlier 0.
    c.userparamsini().setText(QString());
    c.ReadConfigFromIni();
    EXPECT_TRUE(KLKeepFormsOnScreen());
}

TEST_F(ConfigurationTest, LanguageKeyAndDevSwitch)
{
    // Records which languages are asked for and loads none. Returning false reports failure, so
    // the active language stays what it was.
    class Recording : public HeadlessLocalizationRuntime {
    public:
        bool loadLanguage(const QString &code, const QString &, bool) override
        {
            loaded << code;
            return false;
        }
        QStringList loaded;
    };
    // The test keeps its own shared pointer to read the list while the runtime is installed.
    auto rt = std::make_shared<Recording>();
    ScopedLocalizationRuntime scoped(rt);
    TConfiguration c(false);
    c.userparamsini().setText(QStringLiteral("[Config]\nSprache=1033"));   // English (US)
    c.ReadConfigFromIni();
    EXPECT_EQ(rt->loaded.size(), 1);
    {
        // Replaces the fixture's empty argument list for this block only. It has to end before the
        // last part, where the unchanged count must come from the German setting and not from dev.
        ScopedCommandLineArguments dev(QStringList{QStringLiteral("dev")});
        c.ReadConfigFromIni();
        EXPECT_EQ(rt->loaded.size(), 1) << "dev leaves the language alone";
    }
    // The earlier load reported failure, so German is still active and asking for it again needs
    // no load.
    c.userparamsini().setText(QStringLiteral("[Config]\nSprache=7"));
    c.ReadConfigFromIni();
    EXPECT_EQ(rt->loaded.size(), 1) << "German is already active";
}

// ---- writing the keys

TEST_F(ConfigurationTest, WriteConfigWritesTheKeysInOrderAndReadsBack)
{
    TConfiguration c(false);
    // Reading the empty store first fills the fields with their defaults, so that the text written
    // below differs from them only in the six values changed here.
    c.ReadConfigFromIni();
    c.TimeWindowFontname = QStringLiteral("Arial");
    c.OutputEmailtext = QStringLiteral("Hallo\r\nWelt");
    c.ReminderInterval = 15;
    c.ActionAutoPauseFrom = EncodeTime(11, 30, 0, 0);
    c.AutoBackupLastBackup = EncodeDate(2025, 12, 24);
    // The top bit is set, so the value does not fit a signed 32-bit integer; it tests the way of a
    // colour through its decimal text.
    c.ExportExcelAlternatingColorValue = 0xFF000018u;
    // Puts the fields into the store in memory. The checks below look at that store, so the false
    // returned by WriteConfig in this fixture does not affect them.
    c.WriteFieldsToIni();
    EXPECT_FALSE(c.WriteConfig(QString()));

    QStringList keys;
    c.userparamsini().ReadSection(QStringLiteral("Config"), keys);
    // Stops here if keys are missing, so that the comparison of the first five is not made on a
    // shorter list.
    ASSERT_GE(keys.size(), 5);
    EXPECT_EQ(keys.mid(0, 5), (QStringList{QStringLiteral("TimeformatSetting"), QStringLiteral("CurrencyformatSetting"),
                                           QStringLiteral("Sprache"), QStringLiteral("HideDescriptiveDialogHeadersAfterDate"),
                                           QStringLiteral("GUIMode")}));
    EXPECT_TRUE(keys.contains(QStringLiteral("TimeWindowFontname")));
    // AutoAbgleich and LetzterAbgleich are read but not written. CTI_Line appears only with the
    // telephony module on, as in UserKeysText, and FirstUseOfKLWorktime belongs to the work time
    // module, which is off here.
    for (const char *absent : {"AutoAbgleich", "LetzterAbgleich", "FirstUseOfKLWorktime", "CTI_Line"})
        EXPECT_FALSE(keys.contains(QString::fromUtf8(absent), Qt::CaseInsensitive)) << absent;
    QStringList wt;
    c.userparamsini().ReadSection(QStringLiteral("ConfigWT"), wt);
    EXPECT_FALSE(wt.contains(QStringLiteral("WTPunchClockTransparent")));
    // The same number as the ConfigWT rows in userKeys; a new key in that section changes both.
    EXPECT_EQ(wt.size(), 15);
    const TqvMemIniFile &ini = c.userparamsini();
    // No language was stored, and the active one is still written, as its short number 7.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Config"), QStringLiteral("Sprache"), QString()), QStringLiteral("7"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Actions"), QStringLiteral("AutoPauseFrom"), QString()),
              QStringLiteral("11:30:00"));
    // Only the date is written, while the pause time above is written without a date. Each key has
    // its own fixed form.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Config"), QStringLiteral("AutoBackupLastBackup"), QString()),
              QStringLiteral("24.12.2025"));
    // "Hallo\r\nWelt" has 11 characters, and each takes two hexadecimal digits. In this form the
    // line break cannot split the ini line.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Config"), QStringLiteral("OutputEmailtext"), QString()).size(), 22);

    // A second object reads the written text, so that no value can survive merely by having stayed
    // in a field.
    TConfiguration back(false);
    back.userparamsini().setText(ini.text());
    back.ReadConfigFromIni();
    EXPECT_EQ(back.TimeWindowFontname, QStringLiteral("Arial"));
    EXPECT_EQ(back.OutputEmailtext, QStringLiteral("Hallo\r\nWelt"));
    EXPECT_EQ(back.ReminderInterval, 15);
    EXPECT_DOUBLE_EQ(back.ActionAutoPauseFrom, EncodeTime(11, 30, 0, 0));
    EXPECT_DOUBLE_EQ(back.AutoBackupLastBackup, EncodeDate(2025, 12, 24));
    // The colour must return as the same unsigned number, top bit included.
    EXPECT_EQ(back.ExportExcelAlternatingColorValue, 0xFF000018u);
    // The stored date wins over the rule today + 3.
    EXPECT_DOUBLE_EQ(back.HideDescriptiveDialogHeadersAfterDate, c.HideDescriptiveDialogHeadersAfterDate);
}

// ---- the whole written text, key by key

namespace {

// A time with date part zero. Keys that store date and time show it as 30.12.1899 22:30:00, keys
// that store the time alone as 07:15:00.
TDateTime hm(int hour, int minute) { return EncodeTime(quint16(hour), quint16(minute), 0, 0); }

using WrittenUserKey = test::WrittenKey<TConfiguration>;

// A row gives section, key, field, the text of the default, a changed value and its text. Key and
// field are separate because they can differ: "LogoHeaderBackgroundId_V10" belongs to
// LogoHeaderBackgroundId, and "UseAppbar" to TimepanelShowAsTaskbar.
#define KEY(section, key, member, defaultText, changedValue, changedText)                                      \
    KL_WRITTEN_KEY(TConfiguration, section, key, member, defaultText, changedValue, changedText)

// Every key WriteConfig writes, in the order it writes them; the defaults are
// those of an empty text with the environment of UserKeysText.
std::vector<WrittenUserKey> userKeys(const QString &programFolder)
{
    // One table serves both tests below: the default column for untouched fields, the changed
    // column after every field was altered. A changed value has to differ from its default, or a
    // key that ignores its field would pass. A new key goes in at the position where it is
    // written.
    const char *C = "Config";
    // The sections follow each other as blocks in the written text, so the rows stay grouped in
    // the order Config, Actions, ConfigWT.
    const char *A = "Actions";
    const char *W = "ConfigWT";
    // The text of a date field that is still zero. The Sprache row further down has no field
    // behind it: its setter and comparison are empty, and both columns expect 7. Colours are
    // decimal, so 0x102030 reads 1056816, and with the top bit set they are negative: 0xFF000018
    // reads -16777192.
    const QString zero = QStringLiteral("30.12.1899");
    return {
        KEY(C, "TimeformatSetting", TimeformatSetting, "0", tfLanguage, "1"),
        KEY(C, "CurrencyformatSetting", CurrencyformatSetting, "0", cfLanguage, "1"),
        WrittenUserKey{C, "Sprache", "7", "7", {}, {}},
        KEY(C, "HideDescriptiveDialogHeadersAfterDate", HideDescriptiveDialogHeadersAfterDate, "13.03.2026",
            EncodeDate(2027, 1, 2), "02.01.2027"),
        KEY(C, "GUIMode", GUIMode, "2", gmClassic, "0"),
        KEY(C, "UseLocations", UseLocations, "1", false, "0"),
        KEY(C, "UseTicketsystem", UseTicketsystem, "0", true, "1"),
        KEY(C, "UseBarcodescanner", UseBarcodeScanner, "0", true, "1"),
        KEY(C, "UseSpellChecker", UseSpellChecker, "1", false, "0"),
        KEY(C, "SpellCheckerDictionary", SpellCheckerDictionary, "de_DE", QStringLiteral("en_GB"), "en_GB"),
        KEY(C, "UseAppLog", UseAppLog, "1", false, "0"),
        KEY(C, "ApplogShowHintNewApp", ApplogShowHintNewApp, "1", false, "0"),
        KEY(C, "ApplogShowHintRecognizedApp", ApplogShowHintRecognizedApp, "1", false, "0"),
        KEY(C, "PunchClockOnTopMode", PunchClockOnTopMode, "0", klotmAlwaysOnTop, "1"),
        KEY(C, "BackgroundRecalc_Active", BackgroundRecalc_Active, "0", true, "1"),
        KEY(C, "BackgroundRecalc_Time", BackgroundRecalc_Time, "30.12.1899 10:00:00", hm(22, 30),
            "30.12.1899 22:30:00"),
        KEY(C, "currency_lcid", currency_lcid, "1031", 2055, "2055"),
        KEY(C, "CTI_Line", CTI_Line, "", QStringLiteral("Fritz!Box"), "Fritz!Box"),
        KEY(C, "CTI_Phonenumber", CTI_Phonenumber, "", QStringLiteral("+49 30 1234"), "+49 30 1234"),
        KEY(C, "CTI_PredialZero", CTI_PredialZero, "0", true, "1"),
        KEY(C, "CTI_StripOwnCountryAndAreaCode", CTI_StripOwnCountryAndAreaCode, "1", false, "0"),
        KEY(C, "CTI_Incoming_Active", CTI_Incoming_Active, "1", false, "0"),
        KEY(C, "CTI_Incoming_ShowInfo", CTI_Incoming_ShowInfo, "1", false, "0"),
        KEY(C, "CTI_Incoming_Playsound", CTI_Incoming_PlaySound, "0", true, "1"),
        KEY(C, "CTI_Incoming_From", CTI_Incoming_From, zero, hm(8, 0), "30.12.1899 08:00:00"),
        KEY(C, "CTI_Incoming_Till", CTI_Incoming_Till, zero, hm(17, 0), "30.12.1899 17:00:00"),
        KEY(C, "CTI_Incoming_ActionNumberFound", CTI_Incoming_ActionNumberFound, "0", 1, "1"),
        KEY(C, "CTI_Incoming_ActionNumberNotFound", CTI_Incoming_ActionNumberNotFound, "0", 2, "2"),
        KEY(C, "CTI_Incoming_AskBeforeAction", CTI_Incoming_AskBeforeAction, "1", false, "0"),
        KEY(C, "CTI_Outgoing_Active", CTI_Outgoing_Active, "1", false, "0"),
        KEY(C, "CTI_Outgoing_ShowInfo", CTI_Outgoing_ShowInfo, "1", false, "0"),
        KEY(C, "CTI_Outgoing_PlaySound", CTI_Outgoing_PlaySound, "0", true, "1"),
        KEY(C, "CTI_Outgoing_From", CTI_Outgoing_From, zero, hm(7, 0), "30.12.1899 07:00:00"),
        KEY(C, "CTI_Outgoing_Till", CTI_Outgoing_Till, zero, hm(19, 0), "30.12.1899 19:00:00"),
        KEY(C, "CTI_Outgoing_ActionNumberFound", CTI_Outgoing_ActionNumberFound, "0", 3, "3"),
        KEY(C, "CTI_Outgoing_ActionNumberNotFound", CTI_Outgoing_ActionNumberNotFound, "0", 4, "4"),
        KEY(C, "CTI_Outgoing_AskBeforeAction", CTI_Outgoing_AskBeforeAction, "1", false, "0"),
        KEY(C, "ExportExcelNumberFormatText", ExportExcelNumberFormatText, "", QStringLiteral("@"), "@"),
        KEY(C, "ExportExcelNumberFormatDatetime", ExportExcelNumberFormatDatetime, "TT.MM.JJJJ hh:mm",
            QStringLiteral("JJJJ-MM-TT hh:mm"), "JJJJ-MM-TT hh:mm"),
        KEY(C, "ExportExcelNumberFormatDate", ExportExcelNumberFormatDate, "TTT * TT.MM.JJJJ",
            QStringLiteral("TT.MM.JJ"), "TT.MM.JJ"),
        KEY(C, "ExportExcelNumberFormatCurrency", ExportExcelNumberFormatCurrency,
            QStringLiteral(u"€* #.##0,00;[Rot]€* -#.##0,00"), QStringLiteral(u"0,00 €"), QStringLiteral(u"0,00 €")),
        KEY(C, "ExportExcelNumberFormatFloat", ExportExcelNumberFormatFloat, "0,00", QStringLiteral("0,000"), "0,000"),
        KEY(C, "ExportExcelNumberFormatHours", ExportExcelNumberFormatHours, "0,00 \"h\"", QStringLiteral("0,0"), "0,0"),
        KEY(C, "ExportExcelNumberFormatTime", ExportExcelNumberFormatTime, "hh:mm", QStringLiteral("hh:mm:ss"),
            "hh:mm:ss"),
        KEY(C, "ExportExcelAlternatingColor", ExportExcelAlternatingColor, "1", false, "0"),
        KEY(C, "ExportExcelAlternatingColorValue", ExportExcelAlternatingColorValue, "10092543", 0x102030u, "1056816"),
        KEY(C, "ExportExcelHeaderColor", ExportExcelHeaderColor, "1", false, "0"),
        KEY(C, "ExportExcelHeaderColorValue", ExportExcelHeaderColorValue, "6802893", 0xABCDEFu, "11259375"),
        KEY(C, "ExportExcelAutoFilter", ExportExcelAutoFilter, "1", false, "0"),
        KEY(C, "ShowLogoHeader", ShowLogoHeader, "1", false, "0"),
        KEY(C, "LogoHeaderBackgroundId_V10", LogoHeaderBackgroundId, "21", 3, "3"),
        KEY(C, "StartProjectsInPast", StartProjectsInPast, "0", true, "1"),
        KEY(C, "AvoidOverlappingTimestamps", AvoidOverlappingTimestamps, "0", true, "1"),
        KEY(C, "TodoAskForEstimation", TodoAskForEstimation, "0", true, "1"),
        KEY(C, "TodoStartProjectOnStop", TodoStartProjectOnStop, "0", true, "1"),
        KEY(C, "ProjectAlwaysAskForComment", ProjectAlwaysAskForComment, "0", true, "1"),
        KEY(C, "ProjectStandByAction", ProjectStandByAction, "1", klsbaNothingm, "0"),
        KEY(C, "ProjectShutdownAction", ProjectShutdownAction, "2", klsbaPauseProject, "1"),
        KEY(C, "KeepFormsOnScreen", KeepFormsOnScreen, "1", false, "0"),
        KEY(C, "DMSOpenDialogOnDropOfEmail", DMSOpenDialogOnDropOfEmail, "1", false, "0"),
        KEY(C, "QuickStartActive", QuickStartActive, "1", false, "0"),
        KEY(C, "QuickStartAction", QuickStartAction, "1", klqsQueryProjectname, "2"),
        KEY(C, "ReminderNoProjectRunning", ReminderNoProjectRunning, "1", false, "0"),
        KEY(C, "ReminderProjectRunning", ReminderProjectRunning, "0", true, "1"),
        KEY(C, "ReminderNoProjectRunningMinutes", ReminderNoProjectRunningMinutes, "30", 45, "45"),
        KEY(C, "ReminderProjectRunningMinutes", ReminderProjectRunningMinutes, "30", 90, "90"),
        KEY(C, "ReminderShowOnStartup", ReminderShowOnStartup, "0", true, "1"),
        KEY(C, "ReminderActive", ReminderActive, "1", false, "0"),
        KEY(C, "ReminderInterval", ReminderInterval, "60", 15, "15"),
        KEY(C, "BlinkIconWhenRunning", BlinkIconWhenRunning, "1", false, "0"),
        KEY(C, "ShowProjectChart", ShowProjectChart, "1", false, "0"),
        KEY(C, "ShowReminderOnStartup", ShowTodoReminderOnStartup, "1", false, "0"),
        KEY(C, "TodoWriteToHistoryWhenDone", TodoWriteToHistoryWhenDone, "0", true, "1"),
        KEY(C, "TodoWriteToTimestampCommentOnStart", TodoWriteToTimestampCommentOnStart, "0", true, "1"),
        KEY(C, "TodoShowHintsInTree", TodoShowHintsInTree, "1", false, "0"),
        KEY(C, "TodoOpenDialogOnDropOfEmails", TodoOpenDialogOnDropOfEmails, "1", false, "0"),
        KEY(C, "TodoSendToOutlookOnSave", TodoSendToOutlookOnSave, "0", true, "1"),
        KEY(C, "TodoSendToTicketsystemOnDone", TodoSendToTicketsystemOnDone, "1", false, "0"),
        KEY(C, "TodoAddNoteOnStateChange", TodoAddNoteOnStateChange, "1", false, "0"),
        KEY(C, "TodoPrintQRCode", TodoPrintQRCode, "0", true, "1"),
        KEY(C, "TodoUseCalendar", TodoUseCalendar, "0", true, "1"),
        KEY(C, "ShowClientManagerOnStartup", ShowClientManagerOnStartup, "0", true, "1"),
        KEY(C, "ShowTodoManagerOnStartup", ShowTodoManagerOnStartup, "0", true, "1"),
        KEY(C, "ShowPunchClockOnStartup", ShowPunchClockOnStartup, "0", true, "1"),
        KEY(C, "ShowStartCenterOnStartup", ShowStartCenterOnStartup, "1", false, "0"),
        KEY(C, "ShowWorktimeOnStartup", ShowWorktimeOnStartup, "0", true, "1"),
        KEY(C, "OutlookLastSyncDate", OutlookLastSyncDate, zero, EncodeDate(2025, 5, 6) + EncodeTime(7, 8, 9, 0),
            "06.05.2025 07:08:09"),
        KEY(C, "OutlookSyncRange", OutlookSyncRange, "-1", 30, "30"),
        KEY(C, "OutlookFolder_EntryID", OutlookFolder_EntryID, "", QStringLiteral("E1"), "E1"),
        KEY(C, "Outlookfolder_Store_ID", Outlookfolder_StoreID, "", QStringLiteral("S1"), "S1"),
        KEY(C, "OutlookFolderContacts_EntryID", OutlookFolderContacts_EntryID, "", QStringLiteral("E2"), "E2"),
        KEY(C, "OutlookfolderContacts_StoreID", OutlookfolderContacts_StoreID, "", QStringLiteral("S2"), "S2"),
        KEY(C, "MessagingTypes", MessagingTypes, "511", 7, "7"),
        KEY(C, "ShowProjectManagerOnStartup", ShowProjectManagerOnStartup, "1", false, "0"),
        KEY(C, "UseLastProject", UseLastProject, "1", false, "0"),
        KEY(C, "AutoHide", AutoHide, "1", false, "0"),
        KEY(C, "AutoCenter", AutoCenter, "1", false, "0"),
        KEY(C, "HistoryShowTime", HistoryShowTime, "1", false, "0"),
        KEY(C, "HistoryShowLocation", HistoryShowLocation, "1", false, "0"),
        KEY(C, "Filter", Filter, "", QStringLiteral("aktiv"), "aktiv"),
        KEY(C, "Displaymode", DisplayMode, "1", dmGesamtAufgabe, "5"),
        KEY(C, "SyncStartMode", SyncStartMode, "0", ssmOnStartAndEnd, "3"),
        KEY(C, "SyncFindChangesOnStart", SyncFindChangesOnStart, "1", false, "0"),
        KEY(C, "TimesDecimal", TimesDecimal, "0", true, "1"),
        KEY(C, "TimesDecimalDigits", TimesDecimalDigits, "2", 3, "3"),
        KEY(C, "TreeFontscale", TreeFontScale, "1", 2, "2"),
        KEY(C, "GeneralWindowBackgroundColor", GeneralWindowBackgroundColor, "16777215", 0xEEEEEEu, "15658734"),
        KEY(C, "TimeWindowFontname", TimeWindowFontname, "Segoe UI", QStringLiteral("Arial"), "Arial"),
        KEY(C, "TimeWindowFontSize", TimeWindowFontSize, "11", 14, "14"),
        KEY(C, "TimeWindowFontBold", TimeWindowFontBold, "1", false, "0"),
        KEY(C, "TimeWindowFontColor", TimeWindowFontColor, "16777215", 0x123456u, "1193046"),
        KEY(C, "TimeWindowColor", TimeWindowColor, "16777215", 0x654321u, "6636321"),
        KEY(C, "TimeWindowTransparent", TimeWindowTransparent, "0", true, "1"),
        KEY(C, "TimeWindowTransparentFaktor", TimeWindowTransparentFaktor, "60", 80, "80"),
        KEY(C, "TimeWindowBringToFrontOnMouseOver", TimeWindowBringToFrontOnMouseOver, "1", false, "0"),
        KEY(C, "TimeWindowShowProjectnumbers", TimeWindowShowProjectnumbers, "1", false, "0"),
        KEY(C, "TimeWindowDockmode", TimeWindowDockmode, "2", dmRight, "3"),
        KEY(C, "TimeWindowButtonSize", TimeWindowButtonSize, "0", qvbsLarge, "2"),
        KEY(C, "TimeWindowRedWhenPause", TimeWindowRedWhenPause, "0", true, "1"),
        KEY(C, "TimepanelShowmode", TimepanelShowmode, "0", kltpsmOnlyWhenRunning, "2"),
        KEY(C, "TimepanelSmoothBlend", TimepanelSmoothBlend, "1", false, "0"),
        KEY(C, "TimepanelShowTimestampComment", TimepanelShowTimestampComment, "0", true, "1"),
        KEY(C, "UseThemes", UseXPThemes, "18", 2, "2"),
        KEY(C, "ToDoFontname", ToDoFontname, "Segoe UI", QStringLiteral("Verdana"), "Verdana"),
        KEY(C, "ToDoFontSize", ToDoFontSize, "7", 9, "9"),
        KEY(C, "ToDoFontBold", ToDoFontBold, "0", true, "1"),
        KEY(C, "ToDoTransparent", ToDoTransparent, "0", true, "1"),
        KEY(C, "ToDoTransparentFaktor", ToDoTransparentFaktor, "60", 70, "70"),
        KEY(C, "ToDoAutoResize", ToDoAutoResize, "1", false, "0"),
        KEY(C, "ToDoColor", ToDoColor, "-16777192", 255u, "255"),
        KEY(C, "ToDoWindowVisible", ToDoWindowVisible, "0", true, "1"),
        KEY(C, "ToDoWidth", ToDoWidth, "145", 200, "200"),
        KEY(C, "ToDoMode", ToDoMode, "0", tmClient, "3"),
        KEY(C, "ToDoSortMode", ToDoSortMode, "0", smSortProjekt, "4"),
        KEY(C, "ToDoDroppedDown", ToDoDroppedDown, "1", false, "0"),
        KEY(C, "ToDoOnTop", ToDoOnTop, "1", false, "0"),
        KEY(C, "ToDoDateformat", TodoDateformat, "0", tddfTraditional, "1"),
        KEY(C, "TodoDefaultCategory_Nr", TodoDefaultCategory_Nr, "{52084A3F-EB70-4F76-B80C-F6EA584A15C3}",
            QStringLiteral("{11111111-2222-3333-4444-555555555555}"), "{11111111-2222-3333-4444-555555555555}"),
        KEY(C, "ShowQuickAccess", ShowQuickAccess, "0", true, "1"),
        KEY(C, "QuickAccessProjects", QuickAccessProjects, "", QStringLiteral("P1;P2"), "P1;P2"),
        KEY(C, "UseHotkeys", UseHotkeys, "1", false, "0"),
        KEY(C, "HotkeyModifier", HotKeyModifier, "8", 6u, "6"),
        KEY(C, "LockWorkStationOnPause", LockWorkstationOnPause, "0", true, "1"),
        KEY(C, "ProjectReminder", ProjectReminder, "1", false, "0"),
        KEY(C, "ProgressReminder", ProgressReminder, "1", false, "0"),
        KEY(C, "ShowStatistikOnShutdown", ShowTimestampsOnShutdown, "1", false, "0"),
        KEY(C, "TaskGroup", TaskGroup, "1", 2, "2"),
        KEY(C, "Gesamtliste", Gesamtliste, "0", true, "1"),
        KEY(C, "ShowBeendenUndWeiterzaehlen", ShowBeendenUndWeiterzaehlen, "0", true, "1"),
        KEY(C, "ShowTipsAtStartup", ShowTipsAtStartup, "1", false, "0"),
        KEY(C, "Tipnumber", Tipnumber, "-1", 12, "12"),
        KEY(C, "TipOfTheDayDoNotShowBefore", TipOfTheDayDoNotShowBefore, "11.03.2026", EncodeDate(2026, 4, 1),
            "01.04.2026"),
        KEY(C, "Symbole", Symbole, "1", 2, "2"),
        KEY(C, "UseAppbarPos", UseAppbarPos, "1", 3, "3"),
        KEY(C, "UseAppbar", TimepanelShowAsTaskbar, "0", true, "1"),
        KEY(C, "UseBalloonHint", UseBalloonHint, "1", false, "0"),
        KEY(C, "UseIdlePause", UseIdlePause, "1", false, "0"),
        KEY(C, "UseIdlePauseMinutes", UseIdlePauseMinutes, "5", 7, "7"),
        KEY(C, "UseIdlePauseCountdown", UseIdlePauseCountdown, "10", 20, "20"),
        KEY(C, "ShowTraybarIcon", ShowTraybarIcon, "1", false, "0"),
        KEY(C, "UseIdlePauseShowMenu", UseIdlePauseShowMenu, "1", false, "0"),
        KEY(C, "UseIdlePauseShowMenuMinutes", UseIdlePauseShowMenuMinutes, "15", 25, "25"),
        KEY(C, "WeekStartsWithMonday", WeekStartsWithMonday, "1", false, "0"),
        KEY(C, "AddTimestampMode", AddTimestampMode, "0", tmUser, "6"),
        KEY(C, "AddHistoryMode", AddHistoryMode, "0", hmTextOnStop, "5"),
        KEY(C, "UseHinweise", UseHinweise, "1", false, "0"),
        KEY(C, "DirectPrint", DirectPrint, "0", true, "1"),
        KEY(C, "TimepanelItems", TimepanelItems, "16383", 0x2211, "8721"),
        KEY(C, "TimepanelButtons", TimepanelButtons, "31981567", 5, "5"),
        KEY(C, "OutputPrinter", OutputPrinter, "Ink", QStringLiteral("Laser"), "Laser"),
        KEY(C, "OutputFile", OutputFile, programFolder + QStringLiteral("Export"), QStringLiteral("/tmp/out"),
            "/tmp/out"),
        KEY(C, "OutputFTPPath", OutputFTPPath, "", QStringLiteral("ftp://h/p"), "ftp://h/p"),
        KEY(C, "OutputShowPDF", OutputShowPDF, "1", false, "0"),
        KEY(C, "OutputPDFEmbeddedFonts", OutputPDFEmbeddedFonts, "1", false, "0"),
        KEY(C, "OutputPDFCompressed", OutputPDFCompressed, "1", false, "0"),
        KEY(C, "OutputPDFOptimized", OutputPDFOptimized, "0", true, "1"),
        KEY(C, "OutputEmail", OutputEmail, "", QStringLiteral("a@b.de"), "a@b.de"),
        KEY(C, "OutputEmailtext", OutputEmailtext, "", QStringLiteral("Hallo"), "48616C6C6F"),
        KEY(C, "OutputMode", OutputMode, "0", omFtp, "3"),
        KEY(C, "OutputOrientation", OutputOrientation, "0", ooLandscape, "1"),
        KEY(C, "TimeWindowDoubelClickAction", DoubelClickActionTimePanel, "1", 2, "2"),
        KEY(C, "PMDoubelClickAction", DoubelClickActionPM, "0", 1, "1"),
        KEY(C, "AutoBackup", AutoBackup, "1", false, "0"),
        KEY(C, "AutoBackupDays", AutoBackupDays, "7", 3, "3"),
        KEY(C, "BackupMode", BackupMode, "0", bmOrdner, "1"),
        KEY(C, "Backuppath", Backuppath, programFolder + QStringLiteral("Backup"), QStringLiteral("/srv/backup"),
            "/srv/backup"),
        KEY(C, "BackuppathSQL", BackuppathSQL, "C:\\Programme\\Microsoft SQL Server\\MSSQL.1\\MSSQL\\Backup",
            QStringLiteral("D:\\SQL"), "D:\\SQL"),
        KEY(C, "BackupRechner", BackupRechner, "", QStringLiteral("nas"), "nas"),
        KEY(C, "BackupRechnerAktiv", BackupRechnerAktiv, "0", true, "1"),
        KEY(C, "AutoBackupLastBackup", AutoBackupLastBackup, zero, EncodeDate(2025, 12, 24), "24.12.2025"),
        KEY(C, "CheckUpdate", CheckUpdate, "1", false, "0"),
        KEY(C, "CheckUpdateMode", CheckUpdateMode, "2", 1, "1"),
        KEY(C, "CheckUpdateFilter", CheckUpdateFilter, "0", ufBetaversions, "2"),
        KEY(C, "CheckUpdateLastCheck", CheckUpdateLastCheck, "10.03.2026", EncodeDate(2026, 3, 1), "01.03.2026"),
        KEY(A, "StartProjectOnProgramStart", ActionStartProjectOnProgramStart, "", QStringLiteral("{P}"), "{P}"),
        KEY(A, "StartProjectOnProgramStartAsk", ActionStartProjectOnProgramStartAsk, "0", true, "1"),
        KEY(A, "StartProjectOnProgramStartTimeout", ActionStartProjectOnProgramStartTimeout, "5", 30, "30"),
        KEY(A, "StartProjectOnProgramStartNotBefore", ActionStartProjectOnProgramStartNotBefore, "06:00:00",
            hm(7, 15), "07:15:00"),
        KEY(A, "StartProjectOnProgramStartNotAfter", ActionStartProjectOnProgramStartNotAfter, "18:00:00",
            hm(16, 45), "16:45:00"),
        KEY(A, "StartProjectOnPause", ActionStartProjectOnPause, "", QStringLiteral("{Q}"), "{Q}"),
        KEY(A, "StartProjectOnStop", ActionStartProjectOnStop, "", QStringLiteral("{R}"), "{R}"),
        KEY(A, "AutoPauseFrom", ActionAutoPauseFrom, "12:00:00", hm(11, 30), "11:30:00"),
        KEY(A, "AutoPauseTill", ActionAutoPauseTill, "13:00:00", hm(12, 15), "12:15:00"),
        KEY(A, "AutoPauseProject", ActionAutoPauseProject, "", QStringLiteral("{S}"), "{S}"),
        KEY(A, "AutoPauseAsk", ActionAutoPauseAsk, "1", false, "0"),
        KEY(A, "AutoPauseActive", ActionAutoPauseActive, "0", true, "1"),
        KEY(W, "WTPunchClockShowmode", WTPunchClockShowmode, "0", wtpcsmWhenNotPresent, "2"),
        KEY(W, "WTPunchClockWindowVisible", WTPunchClockWindowVisible, "0", true, "1"),
        KEY(W, "WTPunchClockDroppedDown", WTPunchClockDroppedDown, "1", false, "0"),
        KEY(W, "WTPunchClockOnTop", WTPunchClockOnTop, "1", false, "0"),
        KEY(W, "WTPunchClockTransparentFactor", WTPunchClockTransparentFactor, "60", 40, "40"),
        KEY(W, "WTPunchInOnProjectStart", WTPunchInOnProjectStart, "1", false, "0"),
        KEY(W, "WTStopProjectOnPunchOut", WTStopProjectOnPunchOut, "1", false, "0"),
        KEY(W, "WTPauseProjectOnPunchOutBreak", WTPauseProjectOnPunchOutBreak, "1", false, "0"),
        KEY(W, "WTDurationdisplaymode", WTDurationdisplaymode, "0", wtddmDecimal, "1"),
        KEY(W, "WTDurationdisplayDigits", WTDurationdisplayDigits, "2", 1, "1"),
        KEY(W, "StartPunchClockOnStartup", WTStartPunchClockOnStartup, "0", true, "1"),
        KEY(W, "StopPunchClockOnClose", WTStopPunchClockOnClose, "1", false, "0"),
        KEY(W, "StopPunchClockOnStandby", WTStopPunchClockOnStandby, "0", true, "1"),
        KEY(W, "StartPunchClockOnStartupNotBefore", WTStartPunchClockOnStartupNotBefore, "06:00:00", hm(5, 30),
            "05:30:00"),
        KEY(W, "StartPunchClockOnStartupNotAfter", WTStartPunchClockOnStartupNotAfter, "18:00:00", hm(20, 0),
            "20:00:00"),
    };
}

#undef KEY

// Every key written: the telephony module on, a process-wide GUI mode that
// leaves the task-list colour alone, a file database, two printers, one monitor,
// all rights and a program folder of its own.
class UserKeysText : public ConfigurationTest {
protected:
    void SetUp() override
    {
        // Creates the folder that the default export and backup paths are built from. The program
        // file itself is not needed.
        QDir(home.root()).mkpath(QStringLiteral("prog"));
        program = std::make_unique<ScopedProgramFilePath>(home.root() + QStringLiteral("/prog/vantrel"));
        // Comes after the new program path, so that the ini file name is worked out from it and
        // not kept from an earlier test.
        KLResetProgramIniFilename();
        // Without this the CTI_ keys would be missing from the written text and every later row
        // would be out of step.
        KLSysConfiguration()->ModuleActiveCTI = true;
        KLConfiguration()->GUIMode = gmClassic;
        // The database type is a global of the process, so the old value is saved for TearDown.
        savedDatabasetype = KLDBMainDatabasetype.load();
        // AutoBackup stays on only with a file database; with the type left alone its default
        // would not be the "1" of the table.
        KLDBMainDatabasetype.store(kldbtSQLite);
    }
    // Runs before the fixture's members are destroyed. It restores the globals that no scoped
    // object covers: the database type, the ini file name and the two locale settings.
    void TearDown() override
    {
        KLDBMainDatabasetype.store(savedDatabasetype);
        KLResetProgramIniFilename();
        // The changed rows choose the language modes for time and currency formats; back at 0,
        // they cannot alter how later tests format their values.
        SetLocaleFormatSourceMode(0);
        SetLocaleCurrencyOverrideState(0);
    }
    // Static because it is called by the initializer of scopedEnv, while the fixture is still
    // being built.
    static TKLConfigurationEnvironment environment()
    {
        TKLConfigurationEnvironment env;
        env.printers = {QStringLiteral("Laser"), QStringLiteral("Ink")};
        // Makes "Ink" the default printer, as the OutputPrinter row expects; "Laser" is then the
        // changed value.
        env.printerIndex = 1;
        env.monitorCount = 1;
        // Needed for the default "1" of QuickStartActive, which is off when no rights check is
        // installed.
        env.hasAnyRight = [](const QStringList &) { return true; };
        return env;
    }
    // Ends with a slash because the table appends "Export" and "Backup" directly.
    QString programFolder() const { return home.root() + QStringLiteral("/prog/"); }

    // Provides the system and process-wide configuration that SetUp changes, so it has to exist
    // before SetUp runs.
    ScopedKLConfig config;
    ScopedKLConfigurationEnvironment scopedEnv{environment()};
    // A pointer because the path can be set only in SetUp, after the folder has been made.
    // Declared after the configuration, it is released before it.
    std::unique_ptr<ScopedProgramFilePath> program;
    int savedDatabasetype = 0;
};

} // namespace

TEST_F(UserKeysText, DefaultsAreWrittenAsEveryKeyInOrder)
{
    TConfiguration c(false);
    c.ReadConfigFromIni();
    c.WriteFieldsToIni();
    // Comparing the whole text finds a missing, additional, renamed or moved key as well as a
    // wrong value. The false selects the default column.
    EXPECT_EQ(c.userparamsini().text(), test::writtenText(userKeys(programFolder()), false));
}

TEST_F(UserKeysText, ChangedFieldsAreWrittenAsEveryKeyInOrderAndReadBack)
{
    const std::vector<WrittenUserKey> keys = userKeys(programFolder());
    TConfiguration written(false);
    // Gives every field its regular default first; the changes are then made on the same state as
    // in the test above.
    written.ReadConfigFromIni();
    // Sets each field that has a row to its changed value. Sprache has none, so its text stays 7.
    test::changeEveryField(keys, written);
    written.WriteFieldsToIni();
    const QString text = written.userparamsini().text();
    EXPECT_EQ(text, test::writtenText(keys, true));

    // Starts from a new object, so a key that is written but not read shows up as a field still at
    // its default.
    TConfiguration read(false);
    read.userparamsini().setText(text);
    read.ReadConfigFromIni();
    // Compares the two objects field by field through the table, which names the key that was lost
    // instead of showing two long texts.
    test::expectSameFields(keys, read, written);
}

TEST_F(UserKeysText, KeysThatAreReadButNeverWritten)
{
    TConfiguration c(false);
    // The values are the opposite of the defaults checked at the end, so they can only have come
    // from this text.
    c.userparamsini().setText(QStringLiteral("[Config]\r\nAutoAbgleich=0\r\nLetzterAbgleich=01.02.2026\r\n"
                                             "[ConfigWT]\r\nWTPunchClockTransparent=1\r\n"));
    c.ReadConfigFromIni();
    EXPECT_FALSE(c.AutoAbgleich);
    EXPECT_DOUBLE_EQ(c.LetzterAbgleich, EncodeDate(2026, 2, 1));
    EXPECT_TRUE(c.WTPunchClockTransparent);
    // The counterpart with an empty store: AutoAbgleich is true and WTPunchClockTransparent false
    // when the keys are missing. Neither key has a row in userKeys.
    TConfiguration fresh(false);
    fresh.ReadConfigFromIni();
    EXPECT_TRUE(fresh.AutoAbgleich);
    EXPECT_FALSE(fresh.WTPunchClockTransparent);
}
