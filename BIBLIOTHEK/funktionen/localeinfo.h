#pragma once
// Windows locale identifiers (LCIDs) as the invoices, quotes and price fields
// store them (`currency_lcid`), answered from our own table: each LCID has its
// BCP-47 tag and the German name of its country; the currency symbol and the
// ISO 4217 code come from Qt's locale data of the tag. LCID 0 is the default
// locale, German (Germany): "€", "EUR".

#include <QList>
#include <QString>

namespace kl {

// The locale LCID 0 stands for.
inline constexpr int DefaultLocaleId = 1031;

// The kinds of locale information the suite asks for (Windows numbering).
enum TLocaleInfoKind : int {
    LOCALE_SCOUNTRY = 0x0006,     // country name, in German
    LOCALE_SCURRENCY = 0x0014,    // currency symbol
    LOCALE_SINTLSYMBOL = 0x0015,  // ISO 4217 currency code
    LOCALE_SNAME = 0x005C,        // BCP-47 tag
};

struct TLocaleEntry {
    int lcid = 0;
    QString tag;
    QString country;
    QString currencySymbol;   // the ISO code where Qt knows no symbol
    QString currencyCode;
};

// The known locales in the order they are listed ("the locales Windows supports").
const QList<TLocaleEntry> &KnownLocales();
// The entry of an LCID (0: German, Germany); nullptr when unknown.
const TLocaleEntry *FindLocale(int lcid);
// The information text of that kind; empty for an unknown LCID.
// EInvalidArgument for a kind the table does not answer.
QString GetLocaleInfoText(int lcid, int kind);

} // namespace kl
