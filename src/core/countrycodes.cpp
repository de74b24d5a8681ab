/*
 * Turns a country as typed in an address into its two-letter code and tells whether a text is such
 * a code. Both go through one set, built from the literal table at first use and kept for the life
 * of the process. The code test compares letter for letter, so the conversion trims and
 * upper-cases its input before it asks. Input that is neither a code nor a listed name passes
 * through, so a caller has to test the result before treating it as a code.
 */
#include "countrycodes.h"

#include <QSet>

namespace kl {

namespace {

// ISO 3166-1 alpha-2, every officially assigned code.
constexpr const char *kAssigned[] = {
    "AD", "AE", "AF", "AG", "AI", "AL", "AM", "AO", "AQ", "AR", "AS", "AT", "AU", "AW", "AX", "AZ", "BA", "BB",
    "BD", "BE", "BF", "BG", "BH", "BI", "BJ", "BL", "BM", "BN", "BO", "BQ", "BR", "BS", "BT", "BV", "BW", "BY",
    "BZ", "CA", "CC", "CD", "CF", "CG", "CH", "CI", "CK", "CL", "CM", "CN", "CO", "CR", "CU", "CV", "CW", "CX",
    "CY", "CZ", "DE", "DJ", "DK", "DM", "DO", "DZ", "EC", "EE", "EG", "EH", "ER", "ES", "ET", "FI", "FJ", "FK",
    "FM", "FO", "FR", "GA", "GB", "GD", "GE", "GF", "GG", "GH", "GI", "GL", "GM", "GN", "GP", "GQ", "GR", "GS",
    "GT", "GU", "GW", "GY", "HK", "HM", "HN", "HR", "HT", "HU", "ID", "IE", "IL", "IM", "IN", "IO", "IQ", "IR",
    "IS", "IT", "JE", "JM", "JO", "JP", "KE", "KG", "KH", "KI", "KM", "KN", "KP", "KR", "KW", "KY", "KZ", "LA",
    "LB", "LC", "LI", "LK", "LR", "LS", "LT", "LU", "LV", "LY", "MA", "MC", "MD", "ME", "MF", "MG", "MH", "MK",
    "ML", "MM", "MN", "MO", "MP", "MQ", "MR", "MS", "MT", "MU", "MV", "MW", "MX", "MY", "MZ", "NA", "NC", "NE",
    "NF", "NG", "NI", "NL", "NO", "NP", "NR", "NU", "NZ", "OM", "PA", "PE", "PF", "PG", "PH", "PK", "PL", "PM",
    "PN", "PR", "PS", "PT", "PW", "PY", "QA", "RE", "RO", "RS", "RU", "RW", "SA", "SB", "SC", "SD", "SE", "SG",
    "SH", "SI", "SJ", "SK", "SL", "SM", "SN", "SO", "SR", "SS", "ST", "SV", "SX", "SY", "SZ", "TC", "TD", "TF",
    "TG", "TH", "TJ", "TK", "TL", "TM", "TN", "TO", "TR", "TT", "TV", "TW", "TZ", "UA", "UG", "UM", "US", "UY",
    "UZ", "VA", "VC", "VE", "VG", "VI", "VN", "VU", "WF", "WS", "YE", "YT", "ZA", "ZM", "ZW",
};

// One country's code and its two names. They are compared with upper-cased input, so a name
// entered here with a small letter would never match.
struct TCountryName {
    const char *code;
    const char16_t *german;
    const char16_t *english;
};

// Names in upper case.
constexpr TCountryName kNames[] = {
    {"DE", u"DEUTSCHLAND", u"GERMANY"},        {"AT", u"ÖSTERREICH", u"AUSTRIA"},
    {"CH", u"SCHWEIZ", u"SWITZERLAND"},        {"LI", u"LIECHTENSTEIN", u"LIECHTENSTEIN"},
    {"BE", u"BELGIEN", u"BELGIUM"},            {"BG", u"BULGARIEN", u"BULGARIA"},
    {"CY", u"ZYPERN", u"CYPRUS"},              {"CZ", u"TSCHECHIEN", u"CZECHIA"},
    {"DK", u"DÄNEMARK", u"DENMARK"},           {"EE", u"ESTLAND", u"ESTONIA"},
    {"ES", u"SPANIEN", u"SPAIN"},              {"FI", u"FINNLAND", u"FINLAND"},
    {"FR", u"FRANKREICH", u"FRANCE"},          {"GR", u"GRIECHENLAND", u"GREECE"},
    {"HR", u"KROATIEN", u"CROATIA"},           {"HU", u"UNGARN", u"HUNGARY"},
    {"IE", u"IRLAND", u"IRELAND"},             {"IT", u"ITALIEN", u"ITALY"},
    {"LT", u"LITAUEN", u"LITHUANIA"},          {"LU", u"LUXEMBURG", u"LUXEMBOURG"},
    {"LV", u"LETTLAND", u"LATVIA"},            {"MT", u"MALTA", u"MALTA"},
    {"NL", u"NIEDERLANDE", u"NETHERLANDS"},    {"PL", u"POLEN", u"POLAND"},
    {"PT", u"PORTUGAL", u"PORTUGAL"},          {"RO", u"RUMÄNIEN", u"ROMANIA"},
    {"SE", u"SCHWEDEN", u"SWEDEN"},            {"SI", u"SLOWENIEN", u"SLOVENIA"},
    {"SK", u"SLOWAKEI", u"SLOVAKIA"},          {"GB", u"GROSSBRITANNIEN", u"UNITED KINGDOM"},
    {"NO", u"NORWEGEN", u"NORWAY"},            {"IS", u"ISLAND", u"ICELAND"},
    {"US", u"VEREINIGTE STAATEN", u"UNITED STATES"}, {"TR", u"TÜRKEI", u"TURKEY"},
};

const QSet<QString> &assignedCodes()
{
    // Filled once by the first caller; C++ makes concurrent first calls wait until the lambda has
    // finished.
    static const QSet<QString> codes = [] {
        QSet<QString> set;
        for (const char *code : kAssigned)
            set.insert(QLatin1String(code));
        return set;
    }();
    return codes;
}

} // namespace

bool KLIsIso3166Alpha2(const QString &code)
{
    // The length test comes first, so full country names are refused without being hashed.
    return code.size() == 2 && assignedCodes().contains(code);
}

QString KLCountryCodeOf(const QString &country)
{
    const QString trimmed = country.trimmed();
    // Upper-casing also turns ß into SS, so "Großbritannien" meets the entry GROSSBRITANNIEN. The
    // trimmed text is kept apart because the last return needs its original letter case.
    const QString upper = trimmed.toUpper();
    if (KLIsIso3166Alpha2(upper))
        return upper;
    // The whole text has to equal a name: " Schweiz " becomes SCHWEIZ and gives "CH", while
    // "Schweiz AG" matches nothing.
    for (const TCountryName &n : kNames)
        if (upper == QStringView(n.german) || upper == QStringView(n.english))
            return QLatin1String(n.code);
    // "Atlantis" comes back as "Atlantis", and a blank input as the empty text.
    return trimmed;
}

} // namespace kl
