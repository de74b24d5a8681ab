#pragma once
// Currency texts of invoices, quotes, price fields and reports: symbol and ISO
// code of a locale (LCID, 0 = the default locale), amounts of any currency in
// the one German number format, the same-currency checks used while summing
// rows, rounding to five cents and the list of the currency selector.

#include "conversions.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kl {

// Currency symbol of the locale (at most 7 characters); ISO 4217 code. An
// unknown locale gives the empty text; an error is shown through the notifier's
// error box and gives the empty text.
QString GetCurrencySymbol(int lcid);
QString GetCurrencyIntlSymbol(int lcid);

// "Untersch.Währungen" when the amounts are in different currencies (same =
// false); otherwise the amount with `digits` decimals in the figures and the
// placement of the process's regional settings, with the symbol of the
// locale's currency: "1.234,50 €", "240,00 CHF", "180,00 £". An amount in the
// default currency takes the program INI's symbol when the INI sets one
// (state 2).
QString FormatCurrencyLCID(int lcid, int digits, bool sameCurrency, Currency amount);
QString FormatCurrencyLCIDShort(int lcid, bool sameCurrency, Currency amount);

// Both locales pay in the same currency (the ISO 4217 codes agree, so the
// dollars of the US, Canada and Australia differ and the euro locales agree).
bool IsSameCurrency(int lcidA, int lcidB);
// While summing rows: the first locale of 0 or more is kept in `first`; a row
// in another currency sets `same` to false (it is never set back).
void CheckSameCurrency(int lcid, int &first, bool &same);

// The amount rounded to a multiple of 0.05, halves away from zero.
// ERangeError when the amount is too large to scale.
Currency RoundTo5Cents(Currency amount);

// The items of a currency selector: the line texts and their locale objects.
struct TCurrencySelector {
    QStringList items;
    QList<int> objects;
    int itemIndex = -1;
};

// The separator above the favourites' entries: 69 hyphens (object -1).
QString CurrencyListSeparator();
// "EURO - €" (object 1031) and one line "country (symbol)" per known locale of
// another currency, sorted in German order without duplicates; with
// `favourites`, the entries of the common countries at the top above the
// separator. The selector (may be null) receives the lines and selects the
// entry of `lcid`; `text` receives the lines, each ended by a line feed.
void FillCurrencyList(TCurrencySelector *selector, int lcid, bool favourites, QString &text);

} // namespace kl
