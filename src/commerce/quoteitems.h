#pragma once
// The amounts of quote items and the sums of a quote: each normal item's net
// amount and VAT, the running sums shown by subtotals, the quote's discount
// (or surcharge) and gross sum, and the positions of the items. The functions
// work on the items in display order and keep every value at full width:
// amounts are `Currency`, quantities and rates `double`.

#include "commercemoney.h"
#include "kl_datetime.h"
#include "klincludes.h"

#include <QList>
#include <QString>

#include <optional>

namespace kl {

// The item unit "Prozent": the quantity is a percentage of the price.
inline constexpr char16_t KLQuoteItemUnitPercent[] = u"{4D1A1185-E04F-4DE6-91DF-D4644B6A7ACA}";
// The quantity an item's amounts are computed with: the unit "Prozent" counts
// its quantity in hundredths, every other unit as stored. Quote and catalog
// items share it.
double ItemEffectiveQuantity(const QString &itemunit_nr, double quantity);
// (net unit price × quantity) in cents, less the discount percentage (kept
// at four decimals): the net amount of a quote or invoice item line.
// ERangeError when an amount leaves the currency range.
Currency ItemLineAmount(Currency netUnitPrice, double quantity, double discountPercentage);
// A number typed into an item cell in the user's format ("2,5", "1.234,50",
// "-3"); nullopt when the text is no number or beyond what an amount holds.
// Quote and invoice item lists read their number cells with it.
std::optional<double> ParseItemNumber(const QString &text);
// "\"abc\" ist keine gültige Zahl."
QString ItemInvalidNumberMessage(const QString &text);
// The catalog item of billing periods.
inline constexpr char16_t KLQuoteBillingPeriodCatalogItem[] = u"{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}";

// One row of the quote's items (any item kind).
struct TQuoteItemValues {
    QString quoteitem_nr;
    TKLInvoiceItemType itemtype = kliiElementInvoiceitem;
    QString itemtext;                 // text of the item, heading or subtotal
    QString comment;
    bool deleted = false;             // marked deleted until the items are posted
    TDateTime itemdate;
    QString itemunit_nr;
    QString itemunitname;
    QString catalogitem_nr;
    Currency price = 0;               // per unit
    Currency discountprice = 0;       // discount amount per unit
    double quantity = 0;
    double vatpercentage = 0;
    double discountpercentage = 0;
    // Computed by RecalcGroupSum and RenumberQuoteItems:
    Currency total = 0;               // net amount
    Currency vat = 0;
    int orderpos_intern = 0;          // position among all items (stored as orderpos)
    int orderpos_display = 0;         // running number of normal items ("Pos.")
    // What the list shows and stores besides the amounts:
    QString quote_nr;
    QString client_nr;                // master client when read
    QString project_nr;               // master project when read
    QString itemposnumber;            // position text typed by the user (overrides "Pos.")
    int catalogitemnumber = 0;
    QString catalogitemname;
    QString itemcategory_nr;
    QString itemcategoryname;
    quint32 itemcategorycolor = 0;
    bool multiline = false;           // free texts and items whose text spans lines
};

// The net amount and VAT of one normal item.
struct TQuoteItemAmounts {
    Currency total = 0;
    Currency vat = 0;
};

// (price - discount amount) × quantity in cents (the quantity in hundredths for
// the unit "Prozent"), less the item's discount percentage; VAT at the item's
// rate when `showVAT` (otherwise 0), in cents in round mode klivrmRoundItems.
// ERangeError when an amount leaves the currency range.
TQuoteItemAmounts QuoteItemAmounts(const TQuoteItemValues &item, bool showVAT, TKLInvoiceRoundMode roundMode);

// The quantity of an item made from a project's estimated minutes: minutes ÷
// billing unit as a fraction. A billing unit below 1 counts as 60 minutes.
double QuoteProjectQuantity(double minutes, int billingUnit);

// A stored VAT rate of exactly -1 stands for the default rate of the settings.
double QuoteItemEffectiveVATRate(double storedRate, double defaultRate);

// What the recalculation depends on besides the items.
struct TQuoteSumOptions {
    bool showVAT = true;                        // VAT is calculated and shown
    TKLInvoiceRoundMode roundMode = klivrmRoundTotal;
    double discountPercentage = 0;              // on the whole quote; negative: surcharge
};

// The quote's sums and the values of its summary rows.
struct TQuoteSums {
    Currency footerTotal = 0;            // "Summe:" row: net of all live normal items
    Currency footerVAT = 0;              // "Summe:" row: their VAT
    Currency TotalPrice = 0;
    Currency TotalVAT = 0;
    Currency TotalDiscountPrice = 0;     // negative for a surcharge
    Currency TotalPriceWithDiscount = 0;
    Currency grossTotal = 0;             // "Gesamt:" row
    bool hasDiscountRows = false;        // discount and discounted-sum rows exist
    bool hasVATRow = false;
};

// Recalculates every live normal item's amounts, every subtotal (the net and
// VAT since the last heading or subtotal; an empty subtotal text after a
// heading becomes "Summe " + the heading's text) and the quote's sums. Items
// marked deleted add nothing; other kinds carry no amounts. With the discount
// 0 the quote sums are in cents, otherwise they keep four decimals. With
// `renumber` the positions are renumbered afterwards.
TQuoteSums RecalcGroupSum(QList<TQuoteItemValues> &items, const TQuoteSumOptions &options, bool renumber);

// Gives every item not marked deleted the next internal position (1, 2, ...)
// and every normal item among them the next displayed number.
void RenumberQuoteItems(QList<TQuoteItemValues> &items);

// Items with a key, not marked deleted (any item kind).
int QuoteItemCount(const QList<TQuoteItemValues> &items);

} // namespace kl
