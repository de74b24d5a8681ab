/*
 * Produces currency texts from locale data, checks whether rows share a currency, rounds to five
 * cents and builds the currency list. Symbols and ISO codes come from one look-up that turns an
 * exception into an error box and an empty text, so callers need no handler of their own. Two
 * locales count as one currency when their ISO codes agree; the formatter and the row check both
 * rely on that comparison.
 */
#include "currencies.h"

#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "localeinfo.h"
#include "qvlocalize.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <limits>
#include <vector>

namespace kl {

namespace {

QString localeInfoOrError(int lcid, int kind)
{
    try {
        return GetLocaleInfoText(lcid, kind);
    } catch (const Exception &e) {
        ShowErrorBox(e.message());
        return QString();
    }
}

constexpr int EuroLocale = 1031;
// Moved to the top one after the other, so the last ends first.
constexpr int kFavouriteLocales[] = {1036, 2060, 2067, 1043, 1122, 1030, 1044, 1040, 1053, 1034,
                                     5129, 1153, 3081, 4105, 3084, 1117, 1148, 2141, 2057, 1169,
                                     1106, 2055, 1047, 2064, 4108, 3079, 1031, 1070, 2094, 1033};

} // namespace

QString GetCurrencySymbol(int lcid) { return localeInfoOrError(lcid, LOCALE_SCURRENCY).left(7); }

QString GetCurrencyIntlSymbol(int lcid) { return localeInfoOrError(lcid, LOCALE_SINTLSYMBOL); }

QString FormatCurrencyLCID(int lcid, int digits, bool sameCurrency, Currency amount)
{
    if (!sameCurrency)
        return QStringLiteral("Untersch.Währungen");
    // Every amount in the one regional-settings object's figures and placement;
    // only the symbol is the currency's own. The program INI's symbol stands
    // for the default currency, in whichever of its locales it is stored.
    TFormatSettings format = FormatSettings();
    // The cheap tests stand first, so the ISO codes are looked up only for a locale that is
    // neither 0 nor the default one.
    const bool iniSymbol = LocaleCurrencyOverrideState() == 2
                           && (lcid == 0 || lcid == DefaultLocaleId || IsSameCurrency(lcid, DefaultLocaleId));
    if (!iniSymbol) {
        const TLocaleEntry *entry = FindLocale(lcid);
        // An unknown locale takes the symbol of locale 0.
        if (!entry)
            entry = FindLocale(0);
        format.CurrencyString = entry->currencySymbol;
    }
    return CurrToStrF(CurrencyToDouble(amount), digits, format);
}

QString FormatCurrencyLCIDShort(int lcid, bool sameCurrency, Currency amount)
{
    return FormatCurrencyLCID(lcid, 2, sameCurrency, amount);
}

bool IsSameCurrency(int lcidA, int lcidB) { return GetCurrencyIntlSymbol(lcidA) == GetCurrencyIntlSymbol(lcidB); }

void CheckSameCurrency(int lcid, int &first, bool &same)
{
    // A negative lcid marks a row without a currency and changes nothing. Starting with first =
    // -1, the rows 1031, -1, 1031 leave first = 1031 and same untouched.
    if (first < 1 && lcid >= 0)
        first = lcid;
    if (lcid == first)
        return; // the same locale needs no look-up of its currency (long lists sum row by row)
    if (first >= 0 && lcid >= 0 && !IsSameCurrency(first, lcid))
        same = false;
}

Currency RoundTo5Cents(Currency amount)
{
    // The limit is tested before the multiplication, which could otherwise overflow.
    constexpr Currency Limit = std::numeric_limits<Currency>::max() / 20;
    if (amount > Limit || amount < -Limit)
        throw ERangeError(QStringLiteral("Der Betrag ist zu groß zum Runden auf 5 Cent."));
    // Scaling by 20 makes five cents one whole unit: 1.03 becomes 20.6, rounds to 21 and gives
    // 1.05; 1.02 becomes 20.4, rounds to 20 and gives 1.00.
    return RoundCurrency(0, amount * 20) / 20;
}

QString CurrencyListSeparator() { return QString(69, u'-'); }

void FillCurrencyList(TCurrencySelector *selector, int lcid, bool favourites, QString &text)
{
    if (selector) {
        selector->items.clear();
        selector->objects.clear();
        selector->itemIndex = -1;
    }
    struct TLine {
        QString text;
        int object;
    };
    QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The one euro line stands for every locale whose symbol is €; the loop skips those.
    std::vector<TLine> lines{{QStringLiteral("EURO - €"), EuroLocale}};
    for (const TLocaleEntry &entry : KnownLocales()) {
        const QString symbol = GetCurrencySymbol(entry.lcid);
        if (symbol == u"€")
            continue;
        const QString line = Trim(entry.country) + QStringLiteral(" (") + symbol + u')';
        const bool known = std::any_of(lines.begin(), lines.end(),
                                       [&](const TLine &l) { return collator.compare(l.text, line) == 0; });
        if (!known)
            lines.push_back({line, entry.lcid});
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [&](const TLine &a, const TLine &b) { return collator.compare(a.text, b.text) < 0; });
    if (favourites) {
        lines.insert(lines.begin(), TLine{CurrencyListSeparator(), -1});
        for (const int favourite : kFavouriteLocales) {
            // Each hit is rotated to the very front and the lines before it move down by one, so
            // favourites end up above the separator while the others keep their sorted order. A
            // favourite without a line is passed over.
            const auto it =
                std::find_if(lines.begin(), lines.end(), [&](const TLine &l) { return l.object == favourite; });
            if (it != lines.end())
                std::rotate(lines.begin(), it, it + 1);
        }
    }
    text.clear();
    for (const TLine &line : lines) {
        text += line.text + u'\n';
        if (selector) {
            selector->items.append(line.text);
            selector->objects.append(line.object);
        }
    }
    // indexOf gives -1 when no line carries the lcid, which leaves nothing selected.
    if (selector)
        selector->itemIndex = int(selector->objects.indexOf(lcid));
}

} // namespace kl
