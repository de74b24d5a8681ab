// Booking prices of time entries and the full-timestamp rounding question.

#include "bookingprice.h"

#include "enumcaptions.h"
#include "guidkeys.h"
#include "kl_notifier.h"
#include "kladquery.h"
#include "klfuncs_misc.h"
#include "klincludes.h"
#include "pricedefaults.h"
#include "pricetables.h"
#include "sysconfiguration.h"
#include "timetexts.h"

#include <cmath>

namespace kl {

namespace {

// Billing units are counted in minutes, so the default prices a full hour.
constexpr int kDefaultUnit = 60;

// Applied to the user's units only; units of projects are passed on as they are, and
// CalcTimestampPrices checks them itself.
int unitOrDefault(int unit)
{
    return unit > 0 ? unit : kDefaultUnit;
}

// minutes / unit x price, rounded to the nearest ten-thousandth (ties to even).
Currency pricePerMinutes(int minutes, int unit, Currency price)
{
    // The division must not be done in integers: 90 minutes at unit 60 and price 80 give 1.5 x 80
    // = 120, whereas 90 / 60 as int would be 1. The unit must not be zero.
    return KLCurrencyTimes(price, static_cast<long double>(minutes) / static_cast<long double>(unit));
}

// The selected rate of step 1 of the calculation.
struct TSelectedRate {
    int unit = kDefaultUnit;
    Currency price = 0;
    Currency flatrate = 0;
};

// Picks unit, price and flat rate from the project, the main project or the user. Any other
// account mode or price source, gpmPricetable included, keeps the defaults: unit 60, price 0, no
// flat rate.
TSelectedRate selectRate(const TKLTimestampRates &r)
{
    TSelectedRate s;
    if (r.AccountMode != klamInternalAndExternal)
        return s;
    switch (r.GetPriceFromP) {
    case gpmProject: s = {r.BillingUnitP, r.PricePerBillingUnitP, r.FlatratePriceP}; break;
    case gpmMainProject:
        // The main project can itself refer to the user's price; the flat rate then comes from the
        // project, as in the gpmUser case.
        if (r.GetPriceFromMP == gpmUser)
            s = {unitOrDefault(r.BillingUnitUser), r.PricePerBillingUnitUser, r.FlatratePriceP};
        else
            s = {r.BillingUnitMP, r.PricePerBillingUnitMP, r.FlatratePriceMP};
        break;
    case gpmUser: s = {unitOrDefault(r.BillingUnitUser), r.PricePerBillingUnitUser, r.FlatratePriceP}; break;
    default: break;
    }
    return s;
}

// The internal price from the minutes as handed in (modes 1 and 2).
Currency internalPrice(int minutes, const TKLTimestampRates &r)
{
    if (r.AccountMode != klamInternalOnly && r.AccountMode != klamInternalAndExternal)
        return 0;
    return pricePerMinutes(minutes, unitOrDefault(r.BillingUnitUser), r.PricePerBillingUnitInternalUser);
}

// Steps 5 to 7: the minutes rounded to whole units (rtsmTimestamp), the
// external price, and that price rounded to whole units (rtsmPriceExtern).
Currency externalPrice(int &minutes, int unit, Currency price, const TKLTimestampRates &r)
{
    // Rounds up to whole units and hands the result back through the reference: with unit 15, 50
    // minutes become 15 x (64 / 15) = 60, while 45 stay 45. The unit must be positive, which both
    // callers check. This happens even if the entry is not accounted.
    if (r.RoundMode == rtsmTimestamp && minutes > 0)
        minutes = unit * ((minutes + unit - 1) / unit);
    Currency result = 0;
    if (r.TimestampState != kltssDontAccount)
        result = pricePerMinutes(minutes, unit, price);
    // Dividing by the price per unit gives the number of units, which is rounded up: 50 minutes at
    // unit 15 and price 10 cost 33.3333, that is 3.33 units, so 4 units or 40. The test on price
    // also prevents a division by zero.
    if (r.RoundMode == rtsmPriceExtern && result > 0 && price > 0)
        result = Currency(std::ceil(static_cast<long double>(result) / static_cast<long double>(price))) * price;
    return result;
}

// Missing system settings count as module off.
bool pricetablesModuleOn()
{
    const TSysConfiguration *s = KLSysConfiguration();
    return s && s->ModuleActivePricetables;
}

QString fieldText(TKLADQuery &q, const QString &name)
{
    TKLField *f = q.FindField(name);
    return f ? f->AsString() : QString();
}

// Calls apply only for a field that exists and is not NULL, so the target otherwise keeps the
// default its caller has set.
template <typename Apply>
void withField(TKLADQuery &q, const QString &name, Apply apply)
{
    if (TKLField *f = q.FindField(name); f && !f->IsNull())
        apply(*f);
}

} // namespace

void CalcTimestampPrices(TKLTimestampPrices &prices, int &Minutes, const TKLTimestampRates &rates)
{
    prices = {};
    const TSelectedRate rate = selectRate(rates);
    prices.FlatratePrice = rate.flatrate;
    // Must run before externalPrice, which may round Minutes up; the internal price is meant for
    // the minutes as handed in.
    prices.PriceIntern = internalPrice(Minutes, rates);
    // A flat rate replaces the external price, which then stays 0, and Minutes stay unrounded. A
    // project unit of 0 or less ends here too, before it could be used as a divisor.
    if (rate.unit <= 0 || rates.AccountMode != klamInternalAndExternal || rate.flatrate != 0)
        return;
    prices.PriceExtern = externalPrice(Minutes, rate.unit, rate.price, rates);
}

// Same calculation with the rate taken from the price table for the given date. Flat rates play no
// part, and the currency that comes with the rate is not handed on.
void CalcTimestampPricesFromPricetable(const QString &PricetableNr, const QString &PricegroupNr,
                                       TKLTimestampPrices &prices, int &Minutes, TDateTime Date,
                                       const TKLTimestampRates &rates)
{
    prices = {};
    int unit = kDefaultUnit;
    Currency price = 0;
    int currency = 0;
    GetPricetableRate(PricetableNr, PricegroupNr, rates.AccountMode, Date, currency, price, unit);
    prices.PriceIntern = internalPrice(Minutes, rates);
    if (unit > 0 && rates.AccountMode == klamInternalAndExternal)
        prices.PriceExtern = externalPrice(Minutes, unit, price, rates);
}

void GetTimestampPrices(TKLTimestampPrices &prices, int &Minutes, const QString &PricetableNr,
                        const QString &PricegroupNr, TDateTime Date, const TKLTimestampRates &rates,
                        const QString &bookingarchive_nr, Currency archivedPriceExtern, Currency archivedPriceIntern)
{
    // Archived entries keep their stored amounts: nothing is calculated and Minutes are not
    // rounded.
    if (IsGUIDSet(bookingarchive_nr)) {
        prices.PriceExtern = archivedPriceExtern;
        prices.PriceIntern = archivedPriceIntern;
        return;
    }
    // If the module is off or no table is set, the code below runs instead; selectRate then finds
    // no price for gpmPricetable, so the external price is 0 while the internal one is still
    // calculated.
    if (pricetablesModuleOn() && IsGUIDSet(PricetableNr) && rates.GetPriceFromP == gpmPricetable) {
        const QString group = IsGUIDEmpty(PricegroupNr) ? QString::fromUtf16(KLDefaultPricegroupNr) : PricegroupNr;
        CalcTimestampPricesFromPricetable(PricetableNr, group, prices, Minutes, Date, rates);
        return;
    }
    // CalcTimestampPrices skips the external price when it finds a flat rate. Clearing both in a
    // copy makes it price the minutes, and the caller's rates stay unchanged.
    TKLTimestampRates withoutFlatrates = rates;
    withoutFlatrates.FlatratePriceP = 0;
    withoutFlatrates.FlatratePriceMP = 0;
    CalcTimestampPrices(prices, Minutes, withoutFlatrates);
}

// Reports the selected rate without pricing any minutes. BillingUnit can be 0 or negative here if
// the project's unit is, whereas BillingUnitUser is always positive.
void GetPricePerBillingUnit(TKLBillingUnitPrice &price, const TKLTimestampRates &rates)
{
    const TSelectedRate rate = selectRate(rates);
    price.BillingUnit = rate.unit;
    price.PricePerBillingUnit = rate.price;
    price.BillingUnitUser = unitOrDefault(rates.BillingUnitUser);
    price.PricePerBillingUnitInternal = rates.PricePerBillingUnitInternalUser;
}

void GetPricetableRate(const QString &PricetableNr, const QString &PricegroupNr, int AccountMode, TDateTime Date,
                       int &currencyLcid, Currency &pricePerBillingUnit, int &billingUnit)
{
    billingUnit = kDefaultUnit;
    pricePerBillingUnit = 0;
    // Unit and price are reset by now, but currencyLcid keeps the caller's value on this return.
    if (AccountMode != klamInternalAndExternal)
        return;
    QString name;
    GetPricegroupRateInfo(PricetableNr, PricegroupNr, billingUnit, name, currencyLcid, pricePerBillingUnit, Date);
}

// Finds the rate for one row in a fixed order: archived values, then the price table, then the
// rates of project, main project or user. Columns may be missing or NULL; unit and price then fall
// back to their defaults, and currencyLcid keeps what the caller passed in.
void GetPricePerBillingUnitOfRow(Currency &pricePerBillingUnit, int &billingUnit, int &currencyLcid, TKLADQuery &row)
{
    billingUnit = kDefaultUnit;
    pricePerBillingUnit = 0;
    if (IsGUIDSet(fieldText(row, QStringLiteral("bookingarchive_nr")))) {
        withField(row, QStringLiteral("ba_priceperunit_extern"),
                  [&](TKLField &f) { pricePerBillingUnit = f.AsCurrency(); });
        withField(row, QStringLiteral("ba_billingunit_extern"), [&](TKLField &f) { billingUnit = f.AsInteger(); });
        withField(row, QStringLiteral("ba_currency_lcid_extern"), [&](TKLField &f) { currencyLcid = f.AsInteger(); });
        return;
    }
    TKLTimestampRates r;
    auto readInt = [&row](const char *name, int &target) {
        withField(row, QString::fromLatin1(name), [&](TKLField &f) { target = f.AsInteger(); });
    };
    auto readCurrency = [&row](const char *name, Currency &target) {
        withField(row, QString::fromLatin1(name), [&](TKLField &f) { target = f.AsCurrency(); });
    };
    readInt("accountmode", r.AccountMode);
    readInt("GetPriceFromP", r.GetPriceFromP);
    const QString pricegroup = fieldText(row, QStringLiteral("pricegroup_nr"));
    // The row must also carry the project_pricetable_id_nr column; queries without it go on to the
    // ordinary rates below.
    if (pricetablesModuleOn() && r.GetPriceFromP == gpmPricetable && IsGUIDSet(pricegroup)
        && row.FindField(QStringLiteral("project_pricetable_id_nr"))) {
        QString table;
        KLGetPricetableNrFromHierarchy(row, table);
        // Stays 0 when the row has no FromTime, and the table is then asked for that date.
        TDateTime from = 0;
        withField(row, QStringLiteral("FromTime"), [&](TKLField &f) { from = KLDBFieldAsDateTime(&f); });
        GetPricetableRate(table, pricegroup, r.AccountMode, from, currencyLcid, pricePerBillingUnit, billingUnit);
        return;
    }
    readInt("BillingUnitP", r.BillingUnitP);
    readCurrency("PricePerBillingUnitP", r.PricePerBillingUnitP);
    readInt("GetPriceFromMP", r.GetPriceFromMP);
    readInt("BillingUnitMP", r.BillingUnitMP);
    readCurrency("PricePerBillingUnitMP", r.PricePerBillingUnitMP);
    readInt("BillingUnitUser", r.BillingUnitUser);
    readCurrency("PricePerBillingUnitUser", r.PricePerBillingUnitUser);
    readCurrency("PricePerBillingUnitInternalUser", r.PricePerBillingUnitInternalUser);
    TKLBillingUnitPrice price;
    GetPricePerBillingUnit(price, r);
    pricePerBillingUnit = price.PricePerBillingUnit;
    billingUnit = price.BillingUnit;
    readInt("currency_lcid", currencyLcid);
}

int AskRoundTimestampMinutes(void *owner, const QString &projectNr, int Minutes, bool Ask, TKLADConnection *adc)
{
    // An invalid key, like an unknown project below, means there is no rule, so the minutes come
    // back unchanged.
    if (!KLIsGuidKeyText(projectNr))
        return Minutes;
    auto q = KLDBOpenSQLParams(
        QStringLiteral("select BillingUnit,FulltimestampMode,FulltimestampThreshold from projects where project_nr = "
                       ":prnr"),
        {{QStringLiteral("prnr"), projectNr}}, true, adc);
    if (q->IsEmpty())
        return Minutes;
    // The indexes follow the select list: 0 is the unit, 1 the mode, 2 the threshold. NULL reads
    // as 0.
    auto number = [&q](int i) { return q->Fields(i).IsNull() ? 0 : q->Fields(i).AsInteger(); };
    const int mode = number(1);
    const int rounded = KLRoundFulltimestampMinutes(Minutes, mode, number(0), number(2));
    // Returning here keeps the operator from being asked about a rounding that would change
    // nothing.
    if (rounded == Minutes)
        return Minutes;
    if (!Ask)
        return rounded;
    const QString text = QStringLiteral("Soll der Zeitstempel automatisch nach der Projektregel \"%1\" von %2 auf %3 "
                                        "gerundet werden?")
                             .arg(KLGetFulltimestampmodeText(quint8(mode)), KLMinutesToDurationText(Minutes),
                                  KLMinutesToDurationText(rounded));
    // Declining keeps the original minutes.
    return AskYesNo(owner, text, QStringLiteral("Automatisches Runden"), QString::fromUtf16(KLAskRoundTimestampKey))
               ? rounded
               : Minutes;
}

} // namespace kl
