#pragma once
// The program language and the regional formats: German is built in; other
// languages come from language resources loaded by a localization run time
// (none exist on this platform, so the default run time loads nothing). Also
// the currency overrides of the program INI and the translation filter that
// keeps the geometry of certain forms untouched by a translation.

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace kl {

// Primary language numbers (the low ten bits of a language id, Windows numbering).
inline constexpr int KLLangGerman = 7;
inline constexpr int KLLangEnglish = 9;

// The primary language of a language or locale id (0x0407 -> 7).
constexpr int PrimaryLanguageOf(int languageId) { return languageId & 0x3FF; }

// Kinds of component properties a language resource may carry.
enum class TKLPropertyKind { ShortString, AnsiString, WideString, UnicodeString, Integer, Enumeration, Other };

// Answers whether the property of a component of that class keeps its designed value.
using TKLTranslationFilter = std::function<bool(const QString &className, const QString &propertyName)>;

// What the program needs of the localization run time.
class LocalizationRuntime {
public:
    virtual ~LocalizationRuntime() = default;
    // Language id of the loaded language resource (0x0409 = English, US); 0 when none is loaded.
    virtual int activeLanguageId() const = 0;
    // Switches to the language resource of `code`, sets the thread locale of
    // `localeCode` and the reading direction and translates the open forms; with
    // keepRegionalFormats the regional formats stay as they are. True when loaded.
    virtual bool loadLanguage(const QString &code, const QString &localeCode, bool keepRegionalFormats) = 0;
    // The loaded resource fits the program version; true when none is loaded.
    virtual bool resourceVersionFits() const = 0;
    // Drops the loaded resource; the built-in German texts come back.
    virtual void unloadLanguage() = 0;
    // Only properties of these kinds are translated, and never those the filter keeps.
    virtual void installTranslationFilter(const TKLTranslationFilter &keepsDesignedValue,
                                          const QList<TKLPropertyKind> &translatedKinds)
    {
        (void)keepsDesignedValue;
        (void)translatedKinds;
    }
};

// German, nothing loaded, and nothing can be loaded: there are no language resources here.
class HeadlessLocalizationRuntime : public LocalizationRuntime {
public:
    int activeLanguageId() const override { return 0; }
    bool loadLanguage(const QString &, const QString &, bool) override { return false; }
    bool resourceVersionFits() const override { return true; }
    void unloadLanguage() override {}
};

// The run time in force; the pointer keeps it alive while the caller uses it.
std::shared_ptr<LocalizationRuntime> CurrentLocalizationRuntime();
// Installs the run time and hands it the translation filter; nullptr restores a
// fresh headless one. Returns the previous one.
std::shared_ptr<LocalizationRuntime> SetLocalizationRuntime(std::shared_ptr<LocalizationRuntime> runtime);

// Installs a run time for the lifetime of the object (tests).
class ScopedLocalizationRuntime {
public:
    explicit ScopedLocalizationRuntime(std::shared_ptr<LocalizationRuntime> runtime)
        : m_saved(SetLocalizationRuntime(std::move(runtime)))
    {
    }
    ~ScopedLocalizationRuntime() { SetLocalizationRuntime(m_saved); }
    ScopedLocalizationRuntime(const ScopedLocalizationRuntime &) = delete;
    ScopedLocalizationRuntime &operator=(const ScopedLocalizationRuntime &) = delete;

private:
    std::shared_ptr<LocalizationRuntime> m_saved;
};

// ---- localization state

// Where ApplyLocaleOverrides takes the regional formats from: 0 (after start) the
// user's default locale, 1 the active program language, other values: left alone.
int LocaleFormatSourceMode();
void SetLocaleFormatSourceMode(int mode);
// 2 once the program INI supplied a currency symbol; otherwise as set (0 after start).
int LocaleCurrencyOverrideState();
void SetLocaleCurrencyOverrideState(int state);

// ---- languages

// Primary code ("en", "de") of the system's default language: the first set of
// LC_ALL, LC_MESSAGES and LANG, before any "_", "-", "." or "@", lower case;
// empty for the C and POSIX locales or when none is set.
QString SystemDefaultLanguageCode();
// The system's default language is English.
bool IsSystemLanguageEnglish();
// The active program language is German; true while no language resource is loaded.
bool IsGermanLanguage();
// The active program language is English (a language resource is loaded).
bool IsEnglishLanguage();
// True when the loaded language resource fits the program version or none is
// loaded; a misfit while German is active: false, silently; any other misfit
// unloads the resource, shows the bilingual error box and gives false.
bool CheckLanguageResourceVersion();
// Loads the language resource of `code` (thread locale of `code`, or of
// `secondCode` when `code` is empty), then ApplyLocaleOverrides. True when loaded.
bool SetProgramLanguage(const QString &code, const QString &secondCode);
// SetProgramLanguage with the language codes of the two locale ids.
bool SetProgramLanguageByLocale(int localeId, int secondLocaleId);
// Language code of a Windows locale id ("de-DE" for 0x0407, "en-US" for 0x0409);
// a known primary language alone gives its two-letter code; else empty.
QString LocaleIdToLanguageCode(int localeId);
// Language id of a code ("de-CH", "en_US", "en"; case ignored); a bare known
// primary code gives its default sublanguage (0x0409 for "en"); else 0.
int LanguageIdOfCode(const QString &code);

// ---- regional formats

// Format source mode 0 and 1 load the German regional formats (the suite's
// pinned settings, never the machine's locale); other modes keep them. Then,
// when the program INI's "Currency"/"CurrencyString" is not empty, the override
// state becomes 2 and the INI's currency symbol, placements, decimals and
// separators replace the current values (a missing, unreadable or out-of-range
// value keeps the current one).
void ApplyLocaleOverrides();

// ---- translation filter

// True for the kinds a language resource translates: the four string kinds.
bool IsTranslatedPropertyKind(TKLPropertyKind kind);
// True when a translation must leave the property of a component of that class
// at its designed value (every property of "TKLADConnection" and "TFrmSplash",
// the position of the main forms, sizes, visibility and colours of all).
// Class and property names are compared without regard to case.
bool LocalizationKeepsDesignedValue(const QString &className, const QString &propertyName);

// The start of the localization: installs the filter, sets the format source
// mode to 0, applies the overrides once, and makes the language tests of the
// currency icon and of the clock format follow this module.
void QVLocalizeInitialize();

} // namespace kl
