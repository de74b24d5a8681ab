#pragma once
// What a time entry costs internally and is worth to the client: the rate
// from the project, its main project, the user, a price table (with the day
// factor and discount of the booking's start) or the booking archive; the
// billed minutes rounded up to whole billing units where the project says so;
// and the full-timestamp rounding of new or edited entries, asked of the user
// through the notifier.
//
// Every product and quotient is computed in long double on the raw
// ten-thousandths and rounded to the nearest, ties to even. Modes are the
// stored integers: an unknown account mode or rate source prices nothing.

#include "conversions.h"
#include "kl_datetime.h"

#include <QString>

namespace kl {

class TKLADConnection;
class TKLADQuery;

// The rates of one entry's project, main project and user as the callers read them.
struct TKLTimestampRates {
    int AccountMode = 0;       // TKLAccountMode
    int TimestampState = 0;    // TKLTimeStampState
    int RoundMode = 0;         // TKLRoundTimestampMode
    int GetPriceFromP = 0;     // TKLGetPriceFromMode of the project
    int BillingUnitP = 0;
    Currency PricePerBillingUnitP = 0;
    Currency FlatratePriceP = 0;
    int GetPriceFromMP = 0;    // of the main project
    int BillingUnitMP = 0;
    Currency PricePerBillingUnitMP = 0;
    Currency FlatratePriceMP = 0;
    int BillingUnitUser = 0;
    Currency PricePerBillingUnitUser = 0;
    Currency PricePerBillingUnitInternalUser = 0;
};

// The three outputs: what the client is charged, the cost, and the flat-rate
// price of the chosen rate source.
struct TKLTimestampPrices {
    Currency PriceExtern = 0;
    Currency PriceIntern = 0;
    Currency FlatratePrice = 0;
};

// The price from the project, main project and user rates; Minutes may be
// rounded up (rtsmTimestamp).
void CalcTimestampPrices(TKLTimestampPrices &prices, int &Minutes, const TKLTimestampRates &rates);
// The price from the price group's rate in the price table at Date (day factor
// and discount included); only the account, state and round modes and the
// user's billing unit and internal rate of `rates` are used.
void CalcTimestampPricesFromPricetable(const QString &PricetableNr, const QString &PricegroupNr,
                                       TKLTimestampPrices &prices, int &Minutes, TDateTime Date,
                                       const TKLTimestampRates &rates);
// The booking price of an entry: the archived prices when it has a booking
// archive (Minutes and the flat rate untouched); the price table with the
// price-table module on, a set table and the project's source gpmPricetable
// (an empty price group is the default group "Standard"); else
// CalcTimestampPrices without the flat rates (flat-rate output 0).
void GetTimestampPrices(TKLTimestampPrices &prices, int &Minutes, const QString &PricetableNr,
                        const QString &PricegroupNr, TDateTime Date, const TKLTimestampRates &rates,
                        const QString &bookingarchive_nr = QString(), Currency archivedPriceExtern = 0,
                        Currency archivedPriceIntern = 0);

// The rate selection without a calculation.
struct TKLBillingUnitPrice {
    Currency PricePerBillingUnit = 0;
    Currency PricePerBillingUnitInternal = 0;
    int BillingUnit = 60;
    int BillingUnitUser = 60;
};
void GetPricePerBillingUnit(TKLBillingUnitPrice &price, const TKLTimestampRates &rates);
// Unit 60 and price 0; with AccountMode 2 the price table's rate (day factor
// and discount at Date) sets unit, price and currency.
void GetPricetableRate(const QString &PricetableNr, const QString &PricegroupNr, int AccountMode, TDateTime Date,
                       int &currencyLcid, Currency &pricePerBillingUnit, int &billingUnit);
// The price per billing unit, unit and currency of a reporting row: the booking
// archive's, the price table's, or the project's rate selection (fields the
// row lacks are skipped).
void GetPricePerBillingUnitOfRow(Currency &pricePerBillingUnit, int &billingUnit, int &currencyLcid,
                                 TKLADQuery &row);

// The don't-ask-again key of the rounding question.
inline constexpr char16_t KLAskRoundTimestampKey[] = u"{8CDB4670-2691-4AB6-8F54-5914EFB6C566}";
// The minutes to store: the project's full-timestamp rounding of Minutes; with
// Ask a yes/no question "Automatisches Runden" decides (no keeps Minutes). A
// project without row (or a key that is no GUID key) leaves the minutes as
// they are.
int AskRoundTimestampMinutes(void *owner, const QString &projectNr, int Minutes, bool Ask,
                             TKLADConnection *adc = nullptr);

} // namespace kl
