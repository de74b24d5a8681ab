/*
 * Holds the current localization run time and derives the program language and the regional
 * formats from it and from the program INI. The run time sits in one slot behind a mutex; callers
 * take a shared pointer out and work with it after the lock is released. A language switch goes
 * through SetProgramLanguage, which loads the resource and then runs ApplyLocaleOverrides, so the
 * formats are rebuilt after the switch. The two mode numbers are atomics of their own, outside
 * that mutex. QVLocalizeInitialize connects the module with the rest of the program at the start.
 */
#include "qvlocalize.h"

#include "klfuncs_startup.h"
#include "klfuncs_text.h"

#include "inivalues.h"
#include "sysinfo.h"

#include "kl_exceptions.h"
#include "kl_formatsettings.h"
#include "kl_notifier.h"

#include <QByteArray>

#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>

namespace kl {

namespace {

// Guards the slot only, not the calls made on the run time itself.
std::mutex g_runtimeMutex;
std::atomic<int> g_formatSourceMode{0};
std::atomic<int> g_currencyOverrideState{0};

// Returns a reference into shared state, so a caller must hold g_runtimeMutex for as long as it
// uses the reference. The static inside is created on first use, which makes the slot usable
// whatever the initialization order of other files.
std::shared_ptr<LocalizationRuntime> &runtimeSlot()
{
    static std::shared_ptr<LocalizationRuntime> runtime = std::make_shared<HeadlessLocalizationRuntime>();
    return runtime;
}

struct TLocaleCode {
    int id;
    // A view that owns nothing; it stays valid because the tables fill it from string literals.
    QStringView code;
};

// The locales the suite's language resources and currencies have been asked for.
constexpr std::array kLocaleCodes{
    TLocaleCode{0x0407, u"de-DE"}, TLocaleCode{0x0807, u"de-CH"}, TLocaleCode{0x0C07, u"de-AT"},
    TLocaleCode{0x1007, u"de-LU"}, TLocaleCode{0x1407, u"de-LI"}, TLocaleCode{0x0409, u"en-US"},
    TLocaleCode{0x0809, u"en-GB"}, TLocaleCode{0x0C09, u"en-AU"}, TLocaleCode{0x1009, u"en-CA"},
    TLocaleCode{0x1409, u"en-NZ"}, TLocaleCode{0x1809, u"en-IE"}, TLocaleCode{0x040C, u"fr-FR"},
    TLocaleCode{0x080C, u"fr-BE"}, TLocaleCode{0x100C, u"fr-CH"}, TLocaleCode{0x0410, u"it-IT"},
    TLocaleCode{0x0810, u"it-CH"}, TLocaleCode{0x0C0A, u"es-ES"}, TLocaleCode{0x0413, u"nl-NL"},
    TLocaleCode{0x0813, u"nl-BE"}, TLocaleCode{0x0415, u"pl-PL"}, TLocaleCode{0x0405, u"cs-CZ"},
    TLocaleCode{0x0406, u"da-DK"}, TLocaleCode{0x040B, u"fi-FI"}, TLocaleCode{0x041D, u"sv-SE"},
    TLocaleCode{0x0414, u"nb-NO"}, TLocaleCode{0x0416, u"pt-BR"}, TLocaleCode{0x0816, u"pt-PT"},
    TLocaleCode{0x0419, u"ru-RU"}, TLocaleCode{0x041F, u"tr-TR"}, TLocaleCode{0x040E, u"hu-HU"},
    TLocaleCode{0x0418, u"ro-RO"}, TLocaleCode{0x041B, u"sk-SK"}, TLocaleCode{0x0424, u"sl-SI"},
    TLocaleCode{0x041A, u"hr-HR"},
};

// Primary languages by their two-letter code.
constexpr std::array kPrimaryCodes{
    TLocaleCode{0x07, u"de"}, TLocaleCode{0x09, u"en"}, TLocaleCode{0x0C, u"fr"}, TLocaleCode{0x10, u"it"},
    TLocaleCode{0x0A, u"es"}, TLocaleCode{0x13, u"nl"}, TLocaleCode{0x15, u"pl"}, TLocaleCode{0x05, u"cs"},
    TLocaleCode{0x06, u"da"}, TLocaleCode{0x0B, u"fi"}, TLocaleCode{0x1D, u"sv"}, TLocaleCode{0x14, u"nb"},
    TLocaleCode{0x16, u"pt"}, TLocaleCode{0x19, u"ru"}, TLocaleCode{0x1F, u"tr"}, TLocaleCode{0x0E, u"hu"},
    TLocaleCode{0x18, u"ro"}, TLocaleCode{0x1B, u"sk"}, TLocaleCode{0x24, u"sl"}, TLocaleCode{0x1A, u"hr"},
    TLocaleCode{0x08, u"el"}, TLocaleCode{0x11, u"ja"}, TLocaleCode{0x04, u"zh"}, TLocaleCode{0x01, u"ar"},
    TLocaleCode{0x0D, u"he"},
};

// Whole-form properties of these classes stay where they were designed.
constexpr std::array<QStringView, 2> kUntranslatedClasses{u"TKLADConnection", u"TFrmSplash"};
// For these forms only Left and Top are kept; their captions, for instance, are still translated.
constexpr std::array<QStringView, 5> kFixedPositionForms{u"TfrmTimePanel", u"TfrmWTPunchClock",
                                                         u"TfrmProjectmanager", u"TfrmClientManager",
                                                         u"TfrmMainAdmin"};
constexpr std::array<QStringView, 10> kUntranslatedProperties{
    u"Width",   u"Height", u"ClientWidth",   u"ClientHeight",           u"Position",
    u"Visible", u"Color",  u"GradientTheme", u"BackgroundResourcename", u"Logotype"};

// A template because the name lists differ in length and therefore in type.
template <typename List>
bool containsNoCase(const List &list, const QString &name)
{
    for (QStringView entry : list) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// An error box as the library's message functions show it.
void showErrorDialog(const QString &text, const QString &caption)
{
    TNotification n;
    n.caption = caption;
    n.text = text;
    n.type = TMsgDlgType::mtError;
    n.icon = QStringLiteral("icoError");
    n.buttons = {mrOk};
    n.defaultResult = mrOk;
    Notify(n);
}

// "Currency"/key of the program INI in the kind of the default; the default when
// it is missing or does not convert.
TVariant readCurrencyValue(const QString &key, const TVariant &defaultValue)
{
    // Only a failed conversion falls back to the default; other exceptions pass through to the
    // caller.
    try {
        return ReadAppIniValue(QStringLiteral("Currency"), key, defaultValue);
    } catch (const EConvertError &) {
        return defaultValue;
    }
}

// An integer of "Currency" within [minimum, maximum]; otherwise the current value.
int readCurrencyInt(const QString &key, int current, int minimum, int maximum)
{
    // A value outside the range is dropped, not clamped: with a current value of 2 and a range of
    // 0 to 3, an INI value of 7 gives 2.
    const int value = readCurrencyValue(key, TVariant(current)).toInt();
    return value >= minimum && value <= maximum ? value : current;
}

void installFilter(LocalizationRuntime &runtime)
{
    // The kinds listed here are the same four for which IsTranslatedPropertyKind answers true;
    // change both together.
    runtime.installTranslationFilter(LocalizationKeepsDesignedValue,
                                     {TKLPropertyKind::ShortString, TKLPropertyKind::AnsiString,
                                      TKLPropertyKind::WideString, TKLPropertyKind::UnicodeString});
}

} // namespace

std::shared_ptr<LocalizationRuntime> CurrentLocalizationRuntime()
{
    // The copy of the pointer is made under the lock, so a concurrent exchange cannot destroy the
    // run time before the caller owns a share of it.
    std::lock_guard lock(g_runtimeMutex);
    return runtimeSlot();
}

std::shared_ptr<LocalizationRuntime> SetLocalizationRuntime(std::shared_ptr<LocalizationRuntime> runtime)
{
    if (!runtime)
        runtime = std::make_shared<HeadlessLocalizationRuntime>();
    // The filter goes in before the run time is published, so nobody can fetch it from the slot
    // without one. It also happens before locking: the mutex is not recursive, and a run time that
    // asked for the current one in this call would otherwise block itself.
    installFilter(*runtime);
    std::lock_guard lock(g_runtimeMutex);
    // The move leaves the slot empty for a moment; the lock covers that until the next statement
    // refills it.
    std::shared_ptr<LocalizationRuntime> previous = std::move(runtimeSlot());
    runtimeSlot() = std::move(runtime);
    return previous;
}

int LocaleFormatSourceMode() { return g_formatSourceMode.load(); }
void SetLocaleFormatSourceMode(int mode) { g_formatSourceMode.store(mode); }
int LocaleCurrencyOverrideState() { return g_currencyOverrideState.load(); }
void SetLocaleCurrencyOverrideState(int state) { g_currencyOverrideState.store(state); }

QString SystemDefaultLanguageCode()
{
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char *value = std::getenv(name);
        // A variable that is set but empty counts as not set, and the next one is tried.
        if (!value || !*value)
            continue;
        const QString text = QString::fromLocal8Bit(value);
        // "de_DE.UTF-8" stops at the underscore with end = 2 and gives "de"; without a separator
        // the whole text is the code.
        qsizetype end = 0;
        while (end < text.size() && text.at(end) != u'_' && text.at(end) != u'-' && text.at(end) != u'.'
               && text.at(end) != u'@')
            ++end;
        const QString code = text.left(end).toLower();
        // The C locale ends the search: with LC_ALL=C a LANG of "en_US" is no longer looked at.
        // "C.UTF-8" counts too, since the part after the dot is already cut off.
        if (code == u"c" || code == u"posix")
            return QString();
        return code;
    }
    return QString();
}

bool IsSystemLanguageEnglish()
{
    return SystemDefaultLanguageCode() == u"en";
}

bool IsGermanLanguage()
{
    const int id = CurrentLocalizationRuntime()->activeLanguageId();
    // Swiss German also passes: 0x0807 & 0x3FF is 7. Id 0 has to be tested by itself, because its
    // primary language is 0 and not 7.
    return id == 0 || PrimaryLanguageOf(id) == KLLangGerman;
}

bool IsEnglishLanguage()
{
    const int id = CurrentLocalizationRuntime()->activeLanguageId();
    return id != 0 && PrimaryLanguageOf(id) == KLLangEnglish;
}

bool CheckLanguageResourceVersion()
{
    // Keeping the pointer makes the version check and the unloading act on the same run time, even
    // if another is installed meanwhile.
    const std::shared_ptr<LocalizationRuntime> runtime = CurrentLocalizationRuntime();
    if (runtime->resourceVersionFits())
        return true;
    if (IsGermanLanguage())
        return false;
    // From here on the built-in German is back, so the message cannot rely on a translation and
    // carries both languages itself.
    runtime->unloadLanguage();
    const QString program = ProgramFilePath();
    const QString version = AppVersionText(false, false, false);
    // The two-argument form of arg() replaces both markers in one pass, so a "%2" inside the
    // program path stays as it is.
    const QString text =
        QStringLiteral("Die Version der Sprachressource passt nicht zur Programmversion.\r\n\r\nProgramm: %1\r\n%2")
            .arg(program, version)
        + QStringLiteral("\r\n\r\n") + QString(40, u'=') + QStringLiteral("\r\n\r\n")
        + QStringLiteral("The version of the language resource does not match the version of the "
                         "application.\r\n\r\nApplication: %1\r\n%2")
              .arg(program, version);
    showErrorDialog(text, QStringLiteral("Ungültige Sprachressource / Invalid Language Resource"));
    return false;
}

bool SetProgramLanguage(const QString &code, const QString &secondCode)
{
    // The second code only stands in for the locale; loadLanguage still receives the empty first
    // code. An empty code with "de-AT" thus asks for resource "" with locale "de-AT".
    const QString localeCode = code.isEmpty() ? secondCode : code;
    const bool loaded =
        CurrentLocalizationRuntime()->loadLanguage(code, localeCode, LocaleFormatSourceMode() == 0);
    // Runs after a failed load as well, so the INI's currency values are applied in either case.
    ApplyLocaleOverrides();
    return loaded;
}

bool SetProgramLanguageByLocale(int localeId, int secondLocaleId)
{
    return SetProgramLanguage(LocaleIdToLanguageCode(localeId), LocaleIdToLanguageCode(secondLocaleId));
}

QString LocaleIdToLanguageCode(int localeId)
{
    if (localeId <= 0)
        return QString();
    for (const TLocaleCode &entry : kLocaleCodes) {
        if (entry.id == localeId)
            return entry.code.toString();
    }
    // No exact entry, so the sublanguage is dropped: 0x0C0C is not in the table, its low ten bits
    // are 0x0C, and the result is "fr".
    const int primary = PrimaryLanguageOf(localeId);
    for (const TLocaleCode &entry : kPrimaryCodes) {
        if (entry.id == primary)
            return entry.code.toString();
    }
    return QString();
}

int LanguageIdOfCode(const QString &code)
{
    QString wanted = code.trimmed();
    // The table writes its codes with a hyphen, so "en_US" has to become "en-US" to match.
    wanted.replace(u'_', u'-');
    for (const TLocaleCode &entry : kLocaleCodes) {
        if (entry.code.compare(wanted, Qt::CaseInsensitive) == 0)
            return entry.id;
    }
    for (const TLocaleCode &entry : kPrimaryCodes) {
        // Sublanguage 1 sits above the ten bits of the primary language: "pt" gives 0x400 | 0x16 =
        // 0x0416, which is the table's "pt-BR" and not "pt-PT".
        if (entry.code.compare(wanted, Qt::CaseInsensitive) == 0)
            return (1 << 10) | entry.id;   // the default sublanguage
    }
    return 0;
}

void ApplyLocaleOverrides()
{
    // Works on a copy, so with a mode other than 0 or 1 the present settings are the starting
    // point.
    TFormatSettings fs = FormatSettings();
    const int mode = LocaleFormatSourceMode();
    // The suite formats with German conventions whatever the machine's locale
    // or the program language: both sources give the pinned German settings.
    if (mode == 0 || mode == 1)
        fs = TFormatSettings::German();

    const QString symbol = readCurrencyValue(QStringLiteral("CurrencyString"), TVariant(QString())).toString();
    // The symbol is the switch for the whole block: without it, decimals or separators set in the
    // INI are ignored. The override state is then left alone, not set back to 0.
    if (!symbol.isEmpty()) {
        SetLocaleCurrencyOverrideState(2);
        fs.CurrencyString = symbol;
        fs.CurrencyFormat = readCurrencyInt(QStringLiteral("CurrencyFormat"), fs.CurrencyFormat, 0, 3);
        fs.NegCurrFormat = readCurrencyInt(QStringLiteral("NegCurrFormat"), fs.NegCurrFormat, 0, 15);
        fs.CurrencyDecimals = readCurrencyInt(QStringLiteral("CurrencyDecimals"), fs.CurrencyDecimals, 0, 18);
        const QString thousand =
            readCurrencyValue(QStringLiteral("ThousandSeparator"), TVariant(QString(fs.ThousandSeparator))).toString();
        // Only the first character counts, and the test keeps at(0) from reading an empty string.
        if (!thousand.isEmpty())
            fs.ThousandSeparator = thousand.at(0);
        const QString decimal =
            readCurrencyValue(QStringLiteral("DecimalSeparator"), TVariant(QString(fs.DecimalSeparator))).toString();
        if (!decimal.isEmpty())
            fs.DecimalSeparator = decimal.at(0);
    }
    // The settings are handed over once, when complete; an exception further up leaves the old
    // ones in force.
    SetFormatSettings(fs);
}

bool IsTranslatedPropertyKind(TKLPropertyKind kind)
{
    switch (kind) {
    case TKLPropertyKind::ShortString:
    case TKLPropertyKind::AnsiString:
    case TKLPropertyKind::WideString:
    case TKLPropertyKind::UnicodeString:
        return true;
    default:
        return false;
    }
}

bool LocalizationKeepsDesignedValue(const QString &className, const QString &propertyName)
{
    if (containsNoCase(kUntranslatedClasses, className))
        return true;
    // Position is kept for the listed forms only: "left" of TfrmMainAdmin gives true, while its
    // "Caption" fails here and in the list below and gives false.
    if ((propertyName.compare(u"Left", Qt::CaseInsensitive) == 0
         || propertyName.compare(u"Top", Qt::CaseInsensitive) == 0)
        && containsNoCase(kFixedPositionForms, className))
        return true;
    return containsNoCase(kUntranslatedProperties, propertyName);
}

void QVLocalizeInitialize()
{
    // The default run time is created in the slot without passing through SetLocalizationRuntime,
    // so it gets its filter here.
    installFilter(*CurrentLocalizationRuntime());
    // Has to come before ApplyLocaleOverrides, which reads the mode.
    SetLocaleFormatSourceMode(0);
    ApplyLocaleOverrides();
    // Passes the function and not its present result, so the test can answer anew after a language
    // switch.
    KLSetGermanLanguageTest(IsGermanLanguage);
    TKLStartupHooks &hooks = KLStartupHooks();
    // A hook that is already set wins and is not replaced.
    if (!hooks.languageMode)
        hooks.languageMode = LocaleFormatSourceMode;
}

} // namespace kl
