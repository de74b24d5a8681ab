/*
 * Answers questions about a locale from a fixed table of LCID, language tag and German country
 * name, completed once with currency data from QLocale. The first call that reaches KnownLocales()
 * builds the list, and later calls read the same constant list. FindLocale() searches it from the
 * top, and GetLocaleInfoText() picks one text out of the entry found. The table order therefore
 * decides both how the locales are listed and how early a search ends.
 */
#include "localeinfo.h"

#include "kl_exceptions.h"
#include "kl_faultpoint.h"

#include <QLocale>

namespace kl {

namespace {

// One table line. The country name is stored here in German, while the currency is not stored at
// all: it follows from the tag. Two LCIDs may share a tag, as 3082 and 1034 do with es-ES, and
// both then give the same texts apart from the number.
struct TLocaleRow {
    int lcid;
    const char16_t *tag;
    const char16_t *country;
};

// The order in which the locales are listed: the main locale of each country
// before its regional and minority-language ones, so a list that keeps one line
// per country and currency keeps the main locale.
constexpr TLocaleRow kLocaleRows[] = {
    {1031, u"de-DE", u"Deutschland"},
    {2055, u"de-CH", u"Schweiz"},
    {3079, u"de-AT", u"Österreich"},
    {4103, u"de-LU", u"Luxemburg"},
    {5127, u"de-LI", u"Liechtenstein"},
    {1033, u"en-US", u"Vereinigte Staaten"},
    {2057, u"en-GB", u"Vereinigtes Königreich"},
    {3081, u"en-AU", u"Australien"},
    {4105, u"en-CA", u"Kanada"},
    {5129, u"en-NZ", u"Neuseeland"},
    {6153, u"en-IE", u"Irland"},
    {7177, u"en-ZA", u"Südafrika"},
    {16393, u"en-IN", u"Indien"},
    {18441, u"en-SG", u"Singapur"},
    {1036, u"fr-FR", u"Frankreich"},
    {2060, u"fr-BE", u"Belgien"},
    {3084, u"fr-CA", u"Kanada"},
    {4108, u"fr-CH", u"Schweiz"},
    {5132, u"fr-LU", u"Luxemburg"},
    {6156, u"fr-MC", u"Monaco"},
    {1040, u"it-IT", u"Italien"},
    {2064, u"it-CH", u"Schweiz"},
    {3082, u"es-ES", u"Spanien"},
    {1034, u"es-ES", u"Spanien"},
    {2058, u"es-MX", u"Mexiko"},
    {11274, u"es-AR", u"Argentinien"},
    {1043, u"nl-NL", u"Niederlande"},
    {2067, u"nl-BE", u"Belgien"},
    {1045, u"pl-PL", u"Polen"},
    {1029, u"cs-CZ", u"Tschechien"},
    {1030, u"da-DK", u"Dänemark"},
    {1035, u"fi-FI", u"Finnland"},
    {1053, u"sv-SE", u"Schweden"},
    {2077, u"sv-FI", u"Finnland"},
    {1044, u"nb-NO", u"Norwegen"},
    {2068, u"nn-NO", u"Norwegen"},
    {1046, u"pt-BR", u"Brasilien"},
    {2070, u"pt-PT", u"Portugal"},
    {1049, u"ru-RU", u"Russland"},
    {1055, u"tr-TR", u"Türkei"},
    {1038, u"hu-HU", u"Ungarn"},
    {1048, u"ro-RO", u"Rumänien"},
    {1051, u"sk-SK", u"Slowakei"},
    {1060, u"sl-SI", u"Slowenien"},
    {1050, u"hr-HR", u"Kroatien"},
    {1032, u"el-GR", u"Griechenland"},
    {1041, u"ja-JP", u"Japan"},
    {2052, u"zh-CN", u"China"},
    {1028, u"zh-TW", u"Taiwan"},
    {3076, u"zh-HK", u"Hongkong"},
    {1042, u"ko-KR", u"Südkorea"},
    {1037, u"he-IL", u"Israel"},
    {1025, u"ar-SA", u"Saudi-Arabien"},
    {1026, u"bg-BG", u"Bulgarien"},
    {1058, u"uk-UA", u"Ukraine"},
    {1063, u"lt-LT", u"Litauen"},
    {1062, u"lv-LV", u"Lettland"},
    {1061, u"et-EE", u"Estland"},
    {1039, u"is-IS", u"Island"},
    {1082, u"mt-MT", u"Malta"},
    {1054, u"th-TH", u"Thailand"},
    {1081, u"hi-IN", u"Indien"},
    {1052, u"sq-AL", u"Albanien"},
    {1071, u"mk-MK", u"Nordmazedonien"},
    {1057, u"id-ID", u"Indonesien"},
    {1086, u"ms-MY", u"Malaysia"},
    {1066, u"vi-VN", u"Vietnam"},
    {1080, u"fo-FO", u"Färöer"},
    {1135, u"kl-GL", u"Grönland"},
    {1124, u"fil-PH", u"Philippinen"},
    {1056, u"ur-PK", u"Pakistan"},
    {1065, u"fa-IR", u"Iran"},
    {9242, u"sr-Latn-RS", u"Serbien"},
    {5146, u"bs-Latn-BA", u"Bosnien und Herzegowina"},
    {2108, u"ga-IE", u"Irland"},
    {1106, u"cy-GB", u"Vereinigtes Königreich"},
    {1169, u"gd-GB", u"Vereinigtes Königreich"},
    {1047, u"rm-CH", u"Schweiz"},
    {1070, u"hsb-DE", u"Deutschland"},
    {2094, u"dsb-DE", u"Deutschland"},
    {1153, u"mi-NZ", u"Neuseeland"},
    {1117, u"iu-Cans-CA", u"Kanada"},
    {2141, u"iu-Latn-CA", u"Kanada"},
    {1148, u"moh-CA", u"Kanada"},
    {1122, u"fy-NL", u"Niederlande"},
    {1027, u"ca-ES", u"Spanien"},
    {1069, u"eu-ES", u"Spanien"},
    {1110, u"gl-ES", u"Spanien"},
    {1134, u"lb-LU", u"Luxemburg"},
    {1078, u"af-ZA", u"Südafrika"},
    {1083, u"se-NO", u"Norwegen"},
    {2107, u"se-SE", u"Schweden"},
    {3131, u"se-FI", u"Finnland"},
};

// Turns each table line into an entry and keeps the table order. The texts are copied into QString
// here, so callers never touch the UTF-16 literals.
QList<TLocaleEntry> buildLocales()
{
    QList<TLocaleEntry> entries;
    for (const TLocaleRow &row : kLocaleRows) {
        TLocaleEntry entry;
        entry.lcid = row.lcid;
        entry.tag = QString::fromUtf16(row.tag);
        entry.country = QString::fromUtf16(row.country);
        const QLocale locale(entry.tag);
        entry.currencyCode = locale.currencySymbol(QLocale::CurrencyIsoCode);
        entry.currencySymbol = locale.currencySymbol(QLocale::CurrencySymbol);
        // The symbol is filled from the ISO code only after both were read, so a price field gets
        // a readable unit even where Qt has no symbol.
        if (entry.currencySymbol.isEmpty())
            entry.currencySymbol = entry.currencyCode;
        entries.append(entry);
    }
    return entries;
}

} // namespace

const QList<TLocaleEntry> &KnownLocales()
{
    // A function-local static is built on first use, and C++ makes that initialisation happen once
    // even when threads race. The list is const and never changes afterwards, so pointers to its
    // entries stay valid while the program runs.
    static const QList<TLocaleEntry> entries = buildLocales();
    return entries;
}

// The pointer leads into the list of KnownLocales(), so the caller must not delete it and has to
// test it for null.
const TLocaleEntry *FindLocale(int lcid)
{
    // Only 0 is replaced. For example 0 becomes 1031 and finds de-DE, while a negative or unlisted
    // number is searched as it is and ends in nullptr.
    const int wanted = lcid == 0 ? DefaultLocaleId : lcid;
    for (const TLocaleEntry &entry : KnownLocales()) {
        if (entry.lcid == wanted)
            return &entry;
    }
    return nullptr;
}

QString GetLocaleInfoText(int lcid, int kind)
{
    KLFaultPoint("GetLocaleInfoText");
    // The kind is checked before the LCID, so a wrong kind raises even when the LCID is unknown
    // too. With a valid kind an unknown LCID gives an empty text instead. LCID 0 with
    // LOCALE_SINTLSYMBOL passes here, finds entry 1031 and returns EUR.
    if (kind != LOCALE_SCOUNTRY && kind != LOCALE_SCURRENCY && kind != LOCALE_SINTLSYMBOL && kind != LOCALE_SNAME)
        throw EInvalidArgument(QStringLiteral("Unbekannte Art der Gebietsschema-Information: %1").arg(kind));
    const TLocaleEntry *entry = FindLocale(lcid);
    if (!entry)
        return QString();
    switch (kind) {
    case LOCALE_SCOUNTRY: return entry->country;
    case LOCALE_SCURRENCY: return entry->currencySymbol;
    case LOCALE_SINTLSYMBOL: return entry->currencyCode;
    // Only LOCALE_SNAME can arrive here, because the check above has refused the other numbers. A
    // new kind needs a line in that check and a case here, else it would return the tag.
    default: return entry->tag;
    }
}

} // namespace kl
