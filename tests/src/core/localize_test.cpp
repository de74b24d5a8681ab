// Program language and regional formats: the language tests against a fake
// localization run time, the resource-version check, loading a language, the
// currency overrides of a program INI in a temporary folder, and the
// translation filter that keeps the geometry of the main forms.
#include "qvlocalize.h"

#include "klfuncs_startup.h"
#include "klfuncs_text.h"

#include "kl_formatsettings.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "sysinfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace kl;
using kl::test::ScopedEnv;

namespace {

// Turns a QString into a std::string, which a GoogleTest message can print.
std::string str(const QString &s)
{
    return s.toStdString();
}

// A run time whose loaded language and version fit the test sets.
class FakeRuntime : public LocalizationRuntime {
public:
    // 0 means that no language is loaded, which the language tests treat as the built-in German.
    int languageId = 0;
    bool fits = true;
    // Set to false to play a load that fails.
    bool loadResult = true;
    int unloads = 0;
    int loads = 0;
    QString code, localeCode;
    bool keepFormats = false;
    // The filter and kinds last handed over, kept so that a test can call and count them.
    TKLTranslationFilter filter;
    QList<TKLPropertyKind> kinds;

    int activeLanguageId() const override { return languageId; }
    bool loadLanguage(const QString &c, const QString &locale, bool keep) override
    {
        // The call is recorded before the result is decided, so the arguments can be checked after
        // a failed load too.
        ++loads;
        code = c;
        localeCode = locale;
        keepFormats = keep;
        // The id changes on success alone, so a failed load leaves the earlier language active. A
        // code such as en-US becomes 0x0409, which the language tests then see.
        if (loadResult)
            languageId = LanguageIdOfCode(c);
        return loadResult;
    }
    bool resourceVersionFits() const override { return fits; }
    void unloadLanguage() override
    {
        ++unloads;
        // Back to nothing loaded, which makes German active again.
        languageId = 0;
    }
    void installTranslationFilter(const TKLTranslationFilter &f, const QList<TKLPropertyKind> &k) override
    {
        filter = f;
        kinds = k;
    }
};

// Gives each test a fake run time, a notifier that records messages, and a program path inside a
// temporary folder. Both remain reachable through shared pointers after they are installed, so
// tests can change the one and read the other.
class LocalizeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        runtime = std::make_shared<FakeRuntime>();
        scopedRuntime = std::make_unique<ScopedLocalizationRuntime>(runtime);
        notifier = std::make_shared<test::RecordingNotifier>();
        scopedNotifier = std::make_unique<ScopedNotifier>(notifier);
        // The program INI is looked up beside the program file, so this path decides which INI the
        // overrides read. It has to be set before a test calls ApplyLocaleOverrides.
        SetProgramFilePath(home.root() + QStringLiteral("/opt/vantrel/vantrel"));
        test::writeFile(ProgramFilePath(), QByteArray());
        // Mode and override state are process-wide, so both start at 0 whatever ran before.
        SetLocaleFormatSourceMode(0);
        SetLocaleCurrencyOverrideState(0);
    }
    void TearDown() override
    {
        // Puts back the values from before SetUp. The format settings need no line here, since
        // savedSettings restores them when the fixture is destroyed.
        SetLocaleFormatSourceMode(savedMode);
        SetLocaleCurrencyOverrideState(savedState);
        SetProgramFilePath(QString());
        // The scopes are undone in the reverse order of SetUp.
        scopedNotifier.reset();
        scopedRuntime.reset();
    }

    // The program INI beside the program file.
    void writeIni(const QByteArray &text)
    {
        test::writeFile(home.root() + QStringLiteral("/opt/vantrel/vantrel.ini"), text);
    }

    // Settings that differ from the German ones in every field the overrides touch.
    static TFormatSettings swissLike()
    {
        TFormatSettings fs = TFormatSettings::German();
        fs.CurrencyString = QStringLiteral("$");
        fs.CurrencyFormat = 0;
        fs.NegCurrFormat = 1;
        fs.CurrencyDecimals = 4;
        fs.ThousandSeparator = u'\'';
        fs.DecimalSeparator = u'.';
        fs.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
        return fs;
    }

    test::TestHome home;
    // Installs a copy of the current settings as its own scope, so whatever the overrides write
    // during a test is dropped with the fixture.
    ScopedFormatSettings savedSettings{FormatSettings()};
    // Read while the fixture is constructed, before SetUp sets the mode to 0. Reading it in SetUp
    // after that call would save the wrong value; the same holds for savedState.
    int savedMode = LocaleFormatSourceMode();
    int savedState = LocaleCurrencyOverrideState();
    std::shared_ptr<FakeRuntime> runtime;
    std::unique_ptr<ScopedLocalizationRuntime> scopedRuntime;
    std::shared_ptr<test::RecordingNotifier> notifier;
    std::unique_ptr<ScopedNotifier> scopedNotifier;
};

// The region does not matter: the low ten bits of the id name the language, 7 for German and 9 for
// English, so 0x0407 and 0x0807 are both German. French and Italian are neither, so "not German"
// must not be read as "English".
TEST_F(LocalizeTest, ActiveLanguageTests)
{
    const struct {
        int id;
        bool german, english;
    } cases[] = {
        {0, true, false},          // nothing loaded: the built-in German
        {0x0407, true, false},     {0x0807, true, false}, {0x0409, false, true},
        {0x0809, false, true},     {0x040C, false, false}, {0x0410, false, false},
    };
    for (const auto &c : cases) {
        // The id changes between calls without any notice, so the language tests have to ask the
        // run time each time.
        runtime->languageId = c.id;
        EXPECT_EQ(IsGermanLanguage(), c.german) << "id " << c.id;
        EXPECT_EQ(IsEnglishLanguage(), c.english) << "id " << c.id;
    }
}

TEST_F(LocalizeTest, HeadlessRuntimeIsGermanWithNothingLoaded)
{
    // A null run time selects the headless default for this scope; the fake comes back at its end.
    ScopedLocalizationRuntime headless(nullptr);
    EXPECT_TRUE(IsGermanLanguage());
    EXPECT_FALSE(IsEnglishLanguage());
    EXPECT_TRUE(CheckLanguageResourceVersion());
    // Nothing can be loaded here, so the call returns false, shows no message and leaves German
    // active.
    EXPECT_FALSE(SetProgramLanguage(QStringLiteral("en-US"), QString()));
    EXPECT_TRUE(IsGermanLanguage());
    EXPECT_TRUE(notifier->messages.isEmpty());
}

// LC_ALL comes before LC_MESSAGES and that before LANG; the first that is set and not empty
// decides. The code is the part before "_", "." or "@", in lower case. C and POSIX name no
// language and give an empty code. The whole code is compared, so eng is not taken for en.
TEST_F(LocalizeTest, SystemLanguageFromTheEnvironment)
{
    const struct {
        std::optional<QString> all, messages, lang;
        bool english;
        const char *code;
    } cases[] = {
        {std::nullopt, std::nullopt, QStringLiteral("en_US.UTF-8"), true, "en"},
        {std::nullopt, std::nullopt, QStringLiteral("de_DE.UTF-8"), false, "de"},
        {std::nullopt, std::nullopt, QStringLiteral("EN_gb"), true, "en"},
        {std::nullopt, std::nullopt, QStringLiteral("en"), true, "en"},
        {std::nullopt, std::nullopt, QStringLiteral("en@euro"), true, "en"},
        {std::nullopt, std::nullopt, QStringLiteral("C.UTF-8"), false, ""},
        {std::nullopt, std::nullopt, QStringLiteral("POSIX"), false, ""},
        {std::nullopt, std::nullopt, std::nullopt, false, ""},
        {std::nullopt, QStringLiteral("en_US.UTF-8"), QStringLiteral("de_DE.UTF-8"), true, "en"},
        {QStringLiteral("de_AT.UTF-8"), QStringLiteral("en_US.UTF-8"), QStringLiteral("en_US"), false, "de"},
        {QString(), QString(), QStringLiteral("en_IE.UTF-8"), true, "en"},   // empty ones are skipped
        {std::nullopt, std::nullopt, QStringLiteral("eng"), false, "eng"},
    };
    for (const auto &c : cases) {
        // The three scopes live for one turn of the loop, so no case sees the variables of the one
        // before.
        ScopedEnv all("LC_ALL", c.all);
        ScopedEnv messages("LC_MESSAGES", c.messages);
        ScopedEnv lang("LANG", c.lang);
        // A dash stands for a variable without a value in the message, which keeps it apart from
        // an empty one.
        const std::string where = str(c.all.value_or(QStringLiteral("-")) + u'|' + c.messages.value_or(QStringLiteral("-"))
                                      + u'|' + c.lang.value_or(QStringLiteral("-")));
        EXPECT_EQ(IsSystemLanguageEnglish(), c.english) << where;
        EXPECT_EQ(SystemDefaultLanguageCode(), QString::fromLatin1(c.code)) << where;
    }
}

TEST_F(LocalizeTest, ResourceVersionCheck)
{
    // Fits, or nothing loaded: true.
    runtime->languageId = 0x0409;
    EXPECT_TRUE(CheckLanguageResourceVersion());

    // Another version while German is active: false and nothing shown.
    runtime->fits = false;
    runtime->languageId = 0x0407;
    // German is built in, so there is nothing to unload and no user to warn, but the caller still
    // learns of the mismatch.
    EXPECT_FALSE(CheckLanguageResourceVersion());
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_EQ(runtime->unloads, 0);

    // Another version of a foreign language: unloaded, bilingual error box.
    runtime->languageId = 0x0409;
    // From here the order matters: the unload happens inside the check, and the language tests
    // afterwards already answer for the built-in German.
    EXPECT_FALSE(CheckLanguageResourceVersion());
    EXPECT_EQ(runtime->unloads, 1);
    EXPECT_TRUE(IsGermanLanguage());
    // Stops the test if no box was shown, because the next line takes the first message.
    ASSERT_EQ(notifier->messages.size(), 1);
    const TNotification &box = notifier->messages[0];
    EXPECT_EQ(box.caption, QStringLiteral("Ungültige Sprachressource / Invalid Language Resource"));
    EXPECT_EQ(box.type, TMsgDlgType::mtError);
    const QString program = ProgramFilePath();
    // The same path and version text appear in both the German and the English half, so they are
    // fetched once and the whole box is compared exactly.
    const QString version = AppVersionText(false, false, false);
    const QString expected =
        QStringLiteral("Die Version der Sprachressource passt nicht zur Programmversion.\r\n\r\nProgramm: ") + program
        + QStringLiteral("\r\n") + version + QStringLiteral("\r\n\r\n========================================\r\n\r\n")
        + QStringLiteral("The version of the language resource does not match the version of the application."
                         "\r\n\r\nApplication: ")
        + program + QStringLiteral("\r\n") + version;
    EXPECT_EQ(box.text, expected);
}

TEST_F(LocalizeTest, SetProgramLanguageLoadsAndAppliesTheOverrides)
{
    // Starting from settings that differ from the German ones makes the reload visible; with
    // German settings the checks below would pass even if nothing were loaded.
    ScopedFormatSettings changed(swissLike());
    // The first code is not empty, so it also serves as the locale and the second code, de-DE, is
    // not used.
    EXPECT_TRUE(SetProgramLanguage(QStringLiteral("en-US"), QStringLiteral("de-DE")));
    EXPECT_EQ(runtime->code, QStringLiteral("en-US"));
    EXPECT_EQ(runtime->localeCode, QStringLiteral("en-US"));
    EXPECT_TRUE(runtime->keepFormats);   // mode 0: the run time leaves the formats alone
    EXPECT_TRUE(IsEnglishLanguage());
    EXPECT_EQ(FormatSettings().CurrencyString, QStringLiteral("€"));   // German settings loaded again
    EXPECT_EQ(FormatSettings().ShortDateFormat, QStringLiteral("dd.mm.yyyy"));

    // An empty code takes the thread locale of the second code; a failed load is false.
    SetLocaleFormatSourceMode(1);
    // The fake still records its arguments when it refuses, which the checks below rely on.
    runtime->loadResult = false;
    EXPECT_FALSE(SetProgramLanguage(QString(), QStringLiteral("de-CH")));
    EXPECT_EQ(runtime->code, QString());
    // With no language code, the second code becomes the locale; the empty first code is passed on
    // as it is.
    EXPECT_EQ(runtime->localeCode, QStringLiteral("de-CH"));
    // Outside mode 0 the run time may set the formats itself.
    EXPECT_FALSE(runtime->keepFormats);
}

TEST_F(LocalizeTest, SetProgramLanguageByLocaleUsesTheLanguageCodes)
{
    // Takes locale ids in place of codes. 0x0809 becomes en-GB and, as above, also supplies the
    // locale.
    EXPECT_TRUE(SetProgramLanguageByLocale(0x0809, 0x0407));
    EXPECT_EQ(runtime->code, QStringLiteral("en-GB"));
    EXPECT_EQ(runtime->localeCode, QStringLiteral("en-GB"));
    // Id 0 turns into an empty code, so the locale comes from the second id, 0x0807.
    SetProgramLanguageByLocale(0, 0x0807);
    EXPECT_EQ(runtime->code, QString());
    EXPECT_EQ(runtime->localeCode, QStringLiteral("de-CH"));
}

TEST_F(LocalizeTest, LocaleIdsAndLanguageCodes)
{
    // A region without an entry of its own falls back to the bare language: 0x4409 gives en. The
    // neutral id 0x0007 gives de, while the invariant locale 0x007F, 0 and negative ids give an
    // empty code.
    const struct {
        int id;
        const char *code;
    } ids[] = {{0x0407, "de-DE"}, {0x0807, "de-CH"}, {0x0C07, "de-AT"}, {0x0409, "en-US"}, {0x0809, "en-GB"},
               {0x040C, "fr-FR"}, {0x4409, "en"},    {0x0007, "de"},    {0x007F, ""},      {0, ""},
               {-1, ""}};
    for (const auto &c : ids)
        EXPECT_EQ(LocaleIdToLanguageCode(c.id), QString::fromLatin1(c.code)) << "id " << c.id;

    // The way back is not an exact inverse: a bare language takes a default region, so 0x0007
    // gives de but de gives 0x0407. Case and outer blanks are ignored, and an unknown or overlong
    // code gives 0.
    const struct {
        const char *code;
        int id;
    } codes[] = {{"de-DE", 0x0407}, {"DE_ch", 0x0807}, {"en", 0x0409}, {"de", 0x0407}, {" en-US ", 0x0409},
                 {"xx", 0},         {"", 0},           {"en-US-x-long-tag", 0}};
    for (const auto &c : codes)
        EXPECT_EQ(LanguageIdOfCode(QString::fromLatin1(c.code)), c.id) << c.code;
}

TEST_F(LocalizeTest, FormatSourceModes)
{
    // Modes 0 and 1 load the German formats; 2 and the out-of-range -1 keep what is there.
    const struct {
        int mode;
        bool german;
    } cases[] = {{0, true}, {1, true}, {2, false}, {-1, false}};
    // Without a currency section the INI cannot touch the result, so the mode alone explains the
    // outcome.
    writeIni("[General]\nx=1\n");   // no currency section
    for (const auto &c : cases) {
        // Each turn starts from the same foreign settings; otherwise the German values loaded by
        // mode 0 would still be there for mode 2.
        ScopedFormatSettings changed(swissLike());
        SetLocaleFormatSourceMode(c.mode);
        // 5 is a marker that the override itself does not write, which shows whether the state was
        // touched.
        SetLocaleCurrencyOverrideState(5);
        ApplyLocaleOverrides();
        const TFormatSettings &fs = FormatSettings();
        EXPECT_EQ(fs.CurrencyString, c.german ? QStringLiteral("€") : QStringLiteral("$")) << "mode " << c.mode;
        EXPECT_EQ(fs.DecimalSeparator, c.german ? QChar(u',') : QChar(u'.')) << "mode " << c.mode;
        EXPECT_EQ(fs.ShortDateFormat, c.german ? QStringLiteral("dd.mm.yyyy") : QStringLiteral("yyyy-mm-dd"))
            << "mode " << c.mode;
        EXPECT_EQ(LocaleCurrencyOverrideState(), 5) << "mode " << c.mode;   // no symbol: unchanged
    }
}

TEST_F(LocalizeTest, CurrencyStringFromTheProgramIni)
{
    writeIni("[Currency]\nCurrencyString=CHF\n");
    // Runs in mode 0 from SetUp: the German formats are loaded first and the INI values are laid
    // over them.
    ApplyLocaleOverrides();
    const TFormatSettings &fs = FormatSettings();
    EXPECT_EQ(fs.CurrencyString, QStringLiteral("CHF"));
    // State 2 records that a currency symbol was taken from the INI.
    EXPECT_EQ(LocaleCurrencyOverrideState(), 2);
    // The missing keys keep the loaded German values.
    EXPECT_EQ(fs.CurrencyFormat, 3);
    EXPECT_EQ(fs.NegCurrFormat, 8);
    EXPECT_EQ(fs.CurrencyDecimals, 2);
    EXPECT_EQ(fs.ThousandSeparator, QChar(u'.'));
    EXPECT_EQ(fs.DecimalSeparator, QChar(u','));
}

TEST_F(LocalizeTest, WithoutCurrencyStringTheFormatsStayAsLoaded)
{
    // Other keys without the symbol change nothing.
    writeIni("[Currency]\nCurrencyString=\nCurrencyDecimals=4\nDecimalSeparator=.\n");
    // The symbol is the switch for the whole section. It is empty here, so the 4 decimals and the
    // decimal point are ignored although both are usable.
    ApplyLocaleOverrides();
    EXPECT_EQ(FormatSettings().CurrencyString, QStringLiteral("€"));
    EXPECT_EQ(FormatSettings().CurrencyDecimals, 2);
    EXPECT_EQ(FormatSettings().DecimalSeparator, QChar(u','));
    EXPECT_EQ(LocaleCurrencyOverrideState(), 0);

    // No program INI at all.
    QFile::remove(home.root() + QStringLiteral("/opt/vantrel/vantrel.ini"));
    // A missing file behaves like one without a symbol and is not an error.
    ApplyLocaleOverrides();
    EXPECT_EQ(FormatSettings().CurrencyString, QStringLiteral("€"));
    EXPECT_EQ(LocaleCurrencyOverrideState(), 0);
}

TEST_F(LocalizeTest, AllCurrencyOverrides)
{
    // The separators have a second character to show that the first alone is used: 'x gives the
    // apostrophe and .y the point.
    writeIni("[Currency]\nCurrencyString=Fr.\nCurrencyFormat=2\nNegCurrFormat=12\nCurrencyDecimals=3\n"
             "ThousandSeparator='x\nDecimalSeparator=.y\n");
    SetLocaleFormatSourceMode(2);   // formats kept, the currency still overridden
    // The settings are changed after the mode is set but before the overrides run; in mode 2 they
    // are the base the INI values go onto.
    ScopedFormatSettings changed(swissLike());
    ApplyLocaleOverrides();
    const TFormatSettings &fs = FormatSettings();
    EXPECT_EQ(fs.CurrencyString, QStringLiteral("Fr."));
    EXPECT_EQ(fs.CurrencyFormat, 2);
    // 12 is a valid negative format although 9 is too high for CurrencyFormat in the next test:
    // the two have separate ranges, 0 to 15 and 0 to 3.
    EXPECT_EQ(fs.NegCurrFormat, 12);
    EXPECT_EQ(fs.CurrencyDecimals, 3);
    EXPECT_EQ(fs.ThousandSeparator, QChar(u'\''));
    EXPECT_EQ(fs.DecimalSeparator, QChar(u'.'));
    // The date format is outside the currency section and stays, which also shows that mode 2 did
    // not load the German settings.
    EXPECT_EQ(fs.ShortDateFormat, QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(LocaleCurrencyOverrideState(), 2);
}

TEST_F(LocalizeTest, UnusableCurrencyValuesKeepTheCurrentOnes)
{
    // Each value is judged by itself: a format above its range, a negative one, a text that is no
    // number and empty separators are all skipped, while the symbol still applies.
    writeIni("[Currency]\nCurrencyString=CHF\nCurrencyFormat=9\nNegCurrFormat=-1\nCurrencyDecimals=abc\n"
             "ThousandSeparator=\nDecimalSeparator=\n");
    ApplyLocaleOverrides();
    const TFormatSettings &fs = FormatSettings();
    EXPECT_EQ(fs.CurrencyString, QStringLiteral("CHF"));
    EXPECT_EQ(fs.CurrencyFormat, 3);
    EXPECT_EQ(fs.NegCurrFormat, 8);
    EXPECT_EQ(fs.CurrencyDecimals, 2);
    EXPECT_EQ(fs.ThousandSeparator, QChar(u'.'));
    EXPECT_EQ(fs.DecimalSeparator, QChar(u','));

    // 99999999999 does not fit into a 32-bit integer, whose limit is 2147483647. It has to be
    // refused, not cut down to some other number of decimals.
    writeIni("[Currency]\nCurrencyString=CHF\nCurrencyDecimals=99999999999\n");
    ApplyLocaleOverrides();
    EXPECT_EQ(FormatSettings().CurrencyDecimals, 2);
}

TEST_F(LocalizeTest, TranslationFilter)
{
    // On this platform forms are not translated at run time; the filter answers
    // what a translation must leave alone: the Left of the time panel keeps its
    // designed value while its caption is translated.
    const struct {
        // Some rows depend on the class: Left and Top are kept on the named main forms but not on
        // TfrmOther, and Caption is kept on the splash form but not on a label. Others hold for
        // whichever class is tested, such as Width, Height or Color. Names are compared without
        // case.
        const char *cls, *prop;
        bool kept;
    } cases[] = {
        {"TfrmTimePanel", "Left", true},         {"TfrmTimePanel", "Top", true},
        {"TfrmTimePanel", "Caption", false},     {"tfrmtimepanel", "LEFT", true},
        {"TfrmWTPunchClock", "Top", true},       {"TfrmProjectmanager", "Left", true},
        {"TfrmClientManager", "Left", true},     {"TfrmMainAdmin", "Top", true},
        {"TfrmOther", "Left", false},            {"TfrmOther", "Hint", false},
        {"TKLADConnection", "Params", true},     {"TFrmSplash", "Caption", true},
        {"TButton", "Width", true},              {"TLabel", "Height", true},
        {"TForm", "ClientWidth", true},          {"TForm", "ClientHeight", true},
        {"TForm", "Position", true},             {"TPanel", "Visible", true},
        {"TPanel", "Color", true},               {"TPanel", "GradientTheme", true},
        {"TImage", "BackgroundResourcename", true}, {"TImage", "Logotype", true},
        {"TLabel", "Caption", false},            {"", "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LocalizationKeepsDesignedValue(QString::fromLatin1(c.cls), QString::fromLatin1(c.prop)), c.kept)
            << c.cls << "." << c.prop;

    // Translation is limited to the string kinds, a second barrier beside the filter.
    EXPECT_TRUE(IsTranslatedPropertyKind(TKLPropertyKind::ShortString));
    EXPECT_TRUE(IsTranslatedPropertyKind(TKLPropertyKind::AnsiString));
    EXPECT_TRUE(IsTranslatedPropertyKind(TKLPropertyKind::WideString));
    EXPECT_TRUE(IsTranslatedPropertyKind(TKLPropertyKind::UnicodeString));
    EXPECT_FALSE(IsTranslatedPropertyKind(TKLPropertyKind::Integer));   // Left is a number
    EXPECT_FALSE(IsTranslatedPropertyKind(TKLPropertyKind::Enumeration));
    EXPECT_FALSE(IsTranslatedPropertyKind(TKLPropertyKind::Other));

    // Every run time installed gets the filter and the string kinds.
    ASSERT_TRUE(runtime->filter);
    // Called through the run time, the stored filter must give the same answers as the table
    // above. SetUp did nothing but install the fake, so installing is what hands the filter over.
    EXPECT_TRUE(runtime->filter(QStringLiteral("TfrmTimePanel"), QStringLiteral("Left")));
    EXPECT_FALSE(runtime->filter(QStringLiteral("TfrmTimePanel"), QStringLiteral("Caption")));
    // These are the four string kinds checked above.
    EXPECT_EQ(runtime->kinds.size(), 4);
}

TEST_F(LocalizeTest, InitializeWiresTheLanguageTests)
{
    // Clears the test and keeps the old one, so that the icon checks below can succeed just
    // through what QVLocalizeInitialize installs.
    const auto savedTest = KLSetGermanLanguageTest({});
    const auto savedHook = KLStartupHooks().languageMode;
    KLStartupHooks().languageMode = nullptr;
    // Installing the fake in SetUp already set the filter, so it is cleared to show that
    // initializing sets it again.
    runtime->filter = nullptr;
    // The symbol must not be the euro, since that gives icon 249 in any language and would hide
    // whether the language test is connected.
    writeIni("[Currency]\nCurrencyString=$\n");
    // An unusual mode shows that initializing sets it back to 0 and does not just leave it.
    SetLocaleFormatSourceMode(7);

    QVLocalizeInitialize();
    EXPECT_TRUE(runtime->filter);
    EXPECT_EQ(LocaleFormatSourceMode(), 0);
    // The overrides are applied during initializing, so the INI has to be in place before that
    // call.
    EXPECT_EQ(LocaleCurrencyOverrideState(), 2);
    EXPECT_EQ(FormatSettings().CurrencyString, QStringLiteral("$"));
    // The currency icon follows the program language.
    EXPECT_EQ(KLGetCurrencyImageIndex(false), 249);   // German active
    runtime->languageId = 0x0409;
    // The change of language is seen without initializing again, because the installed test asks
    // the run time on each call.
    EXPECT_EQ(KLGetCurrencyImageIndex(false), 248);
    // The clock-format hook reads the format source mode.
    ASSERT_TRUE(KLStartupHooks().languageMode);
    EXPECT_EQ(KLStartupHooks().languageMode(), 0);
    SetLocaleFormatSourceMode(1);
    // The hook reads the mode when called, so a later change of mode reaches it.
    EXPECT_EQ(KLStartupHooks().languageMode(), 1);

    // The hook and the language test are process-wide and would otherwise stay connected for later
    // tests.
    KLStartupHooks().languageMode = savedHook;
    KLSetGermanLanguageTest(savedTest);
}

} // namespace
