#pragma once
// The items of one quote as the quote items list holds them: the rows in
// display order (any item kind, each with its amounts), the options the sums
// depend on, the quote's sums and the summary rows that show them, the
// modified mark and the validation message of the last cell edit. Nothing is
// written while the user edits; PostQuoteItems writes the rows.
//
// The sums are always computed, whatever the user's rights: a user without
// "Preise sichtbar" only does not see them (no summary rows, blank amounts),
// so a quote saved by any user stores the same totals.

#include "dateranges.h"
#include "quoteitems.h"

#include <QList>
#include <QPair>
#include <QVariant>
#include <QString>
#include <QStringList>

#include <vector>

namespace kl {

class TKLADConnection;

// The "none" key of units, categories and catalog items.
inline constexpr char16_t KLQuoteItemNoneKey[] = u"{11111111-1111-1111-1111-111111111111}";
// Item unit "Stunden" ("Std."), the project flat-rate catalog item and the
// categories "Zeiten" and "Pauschalen".
inline constexpr char16_t KLQuoteItemUnitHours[] = u"{194A12FC-A93C-4F52-B550-D778ED9C02C8}";
inline constexpr char16_t KLQuoteItemFlatRateCatalogItem[] = u"{E54D1902-77EE-4194-A794-3EA2795810EC}";
inline constexpr char16_t KLQuoteItemCategoryTimes[] = u"{9798A0AB-6860-4F5F-8B10-7BBAC4A1986B}";
inline constexpr char16_t KLQuoteItemCategoryFlatRates[] = u"{2B645A71-E62F-4CF1-9C50-85FFB7EA30FB}";

// Rights the items use.
inline constexpr char16_t KLRightQuoteEdit[] = u"{98031438-2303-4EE4-9D66-B3F4F91C6CFA}";      // "Angebot bearbeiten"
inline constexpr char16_t KLRightQuotesView[] = u"{551398E9-F16B-4A9F-931B-F55CC4970941}";     // "Angebote anzeigen"
inline constexpr char16_t KLRightQuoteCreate[] = u"{CF121FAF-C11B-4710-B637-782F01FB433E}";    // "Angebot anlegen"
inline constexpr char16_t KLRightQuotesPrint[] = u"{6AABB204-9710-4C50-89F9-F62D27CC7948}";    // "Angebote drucken"
inline constexpr char16_t KLRightInvoiceCreate[] = u"{F56D2CEC-E276-4D82-9220-5E126BED9863}";  // "Rechnung anlegen"
inline constexpr char16_t KLRightQuoteProjectView[] = u"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}"; // "Projekt anzeigen"
inline constexpr char16_t KLRightPricesVisibleQuote[] = u"{084168FD-9BE3-4138-B8CF-E8C984B9F658}"; // "Preise sichtbar"

// The options of the list (`OptionsExt`).
enum TqvKLTreeQuoteItemsOptionExt : quint8 { kloeqiShowVAT, kloeqiShowButtonConvertToInvoice };

// The columns of the list, by their index.
enum TKLQuoteItemsColumnIndex : int {
    qicPos = 0, qicCatalogNumber, qicItemtext, qicCategory, qicUnit, qicQuantity, qicPrice,
    qicDiscountPrice, qicDiscountPercent, qicVATPercent, qicVAT, qicTotal, qicColumnCount
};

// The columns a list may show (`ColumnsAvailable`).
enum TqvKLTreeQuoteItemsColumn : quint8 {
    klqiOrderpos, klqiCatalogItemNumber, klqiItemtext, klqiItemCategory, klqiItemUnit, klqiQuantity,
    klqiPrice, klqiDiscountPrice, klqiDiscount, klqiVATPercent, klqiVAT, klqiTotal
};

// Grouping of the list: it changes only the order in which the next reading
// takes the items (they all stay rows of the top level).
enum TqvKLTreeQuoteItemsGroupBy : quint8 { klgbqiNone, klgbqiQuote, klgbqiProject, klgbqiMonth };

// The kinds of summary rows at the end of the list, top to bottom.
enum class TKLQuoteSummaryRow : quint8 { Footer, Discount, DiscountSum, VAT, FooterTotal };

// What the list depends on besides its rows.
struct TKLQuoteItemsEnv {
    bool pricesVisible = true;          // "Preise sichtbar"
    bool mayEdit = true;                // "Angebot bearbeiten"
    double defaultVAT = 19;             // invoice_default_vat
    TKLInvoiceRoundMode roundMode = klivrmRoundItems;
    QString user_nr;                    // the current user (creator of new rows)
    // Billing unit (minutes) and price of the current user, for items made
    // from projects that take their price from the user.
    int userBillingUnit = 60;
    Currency userPricePerBillingUnit = 0;
    bool singleUser = false;
};
// The settings, rights and current user as the running program has them.
TKLQuoteItemsEnv KLQuoteItemsEnvFromSession(TKLADConnection *adc = nullptr);

class TKLQuoteItemModel {
public:
    TKLQuoteItemModel() = default;
    explicit TKLQuoteItemModel(const TKLQuoteItemsEnv &env) : m_env(env) {}

    const TKLQuoteItemsEnv &Env() const { return m_env; }
    void SetEnv(const TKLQuoteItemsEnv &env) { m_env = env; }

    // Masters: the quote whose items are read, its client and project (the
    // project is copied into new items).
    QString MasterQuote_Nr;
    QString MasterClient_Nr;
    QString MasterProject_Nr;

    // The rows in display order. Whoever changes them directly recalculates.
    QList<TQuoteItemValues> &Items() { return m_items; }
    const QList<TQuoteItemValues> &Items() const { return m_items; }
    int IndexOf(const QString &quoteitem_nr) const;   // -1 when none (case-insensitive)
    TQuoteItemValues *FindByNr(const QString &quoteitem_nr);

    // Options and the quote's discount (negative: surcharge); setters that
    // change a value recalculate (the discount with renumbering).
    bool ShowVAT() const { return m_showVAT; }
    void SetShowVAT(bool value);
    double DiscountPercentage() const { return m_discount; }
    void SetDiscountPercentage(double value);
    int currency_lcid = 0;

    // Recalculates every amount and the sums; with renumber the positions
    // are renumbered and the rows sorted by them.
    void RecalcGroupSum(bool renumber);
    // Sorts the rows by their internal position (stable; 9999 behind all).
    void SortByPosition();
    const TQuoteSums &Sums() const { return m_sums; }
    Currency TotalPrice() const { return m_sums.TotalPrice; }
    Currency TotalVAT() const { return m_sums.TotalVAT; }
    Currency TotalDiscountPrice() const { return m_sums.TotalDiscountPrice; }
    Currency TotalPriceWithDiscount() const { return m_sums.TotalPriceWithDiscount; }
    // The summary rows shown: none without "Preise sichtbar"; otherwise
    // "Summe:", the two discount rows when the discount is not 0, the VAT
    // row when VAT is shown, and "Gesamt:".
    std::vector<TKLQuoteSummaryRow> SummaryRows() const;
    // The value of a summary row in column "Betrag".
    Currency SummaryTotal(TKLQuoteSummaryRow row) const;

    // Item rows (any kind) with a key, not marked deleted.
    int Count() const { return QuoteItemCount(m_items); }

    bool IsModified() const { return m_modified; }
    void SetModified(bool value) { m_modified = value; }
    QString InputMessage;

    // After the posted items were committed: the rows marked deleted are
    // dropped and the mark is cleared.
    void PostingCommitted();
    // Replaces the rows (a read); the mark is cleared, sums renumbered.
    void SetItems(QList<TQuoteItemValues> items);

    // The number of recalculations so far (for the list's repaint).
    int RecalcCount() const { return m_recalcs; }

    // ---- the order and filter of the next reading
    TqvKLTreeQuoteItemsGroupBy GroupBy = klgbqiNone;
    bool GroupByCategory = false;
    QString FilterText;
    TDateTime FilterDateFrom;
    TDateTime FilterDateTill;
    TqvKLTreeFilterDate FilterDate() const { return m_filterDate; }
    // Also sets FilterDateFrom / FilterDateTill from the value.
    void SetFilterDate(TqvKLTreeFilterDate value);
    // A filter text or a date filter is set.
    bool HasFilter() const { return !FilterText.isEmpty() || m_filterDate != klfdDateAll; }
    // The header's sort column (the list sorts by "Pos." ascending).
    int SortColumn = qicPos;
    bool SortDescending = false;

private:
    TKLQuoteItemsEnv m_env;
    QList<TQuoteItemValues> m_items;
    TQuoteSums m_sums;
    bool m_showVAT = true;
    double m_discount = 0;
    bool m_modified = false;
    int m_recalcs = 0;
    TqvKLTreeFilterDate m_filterDate = klfdDateAll;
};

// The statement that reads them, with the quote key bound as ":quote" (and,
// for one item, its key as ":item"), in position order.
QString KLQuoteItemsSelectSQL(bool oneItem = false);
// The ORDER BY of the list's reading: the group part ("qi.quote_nr" for the
// quote, year and month of the item date for the month, none for the
// project), "ic.itemcategoryname" with the category grouping, then the sort
// column ("qi.orderpos" for "Pos.").
QString KLQuoteItemsSQLSortOrder(const TKLQuoteItemModel &model);
// The list's statement for the master quote (one item when a key is given)
// with the model's order, filter text and date range; values bound.
struct TKLQuoteItemsSQL {
    QString sql;
    QList<QPair<QString, QVariant>> values;
};
TKLQuoteItemsSQL KLQuoteItemsBuildSQL(const TKLQuoteItemModel &model, const QString &quoteitem_nr = QString(),
                                      TKLADConnection *adc = nullptr);
// Reads the items of the master quote as the list shows them: in the order
// and with the filter of the model (see KLQuoteItemsBuildSQL).
void KLReadQuoteItemsShown(TKLQuoteItemModel &model, TKLADConnection &adc);
// The list's own settings in the tree's settings section: "FilterDate",
// "GroupBy" (above 3 read as 3) and "GroupByCategory"; a value that is no
// number reads as its default.
void KLQuoteItemsReadSettings(TKLQuoteItemModel &model, const QString &section);
void KLQuoteItemsWriteSettings(const TKLQuoteItemModel &model, const QString &section);
// Reads one item of the model's quote again: its row is refilled, or added
// at the end when the model has none; an item no longer stored live leaves
// the model. True when the item is stored; the sums are recalculated.
bool KLRereadQuoteItem(TKLQuoteItemModel &model, TKLADConnection &adc, const QString &quoteitem_nr);
// Reads the live items of a quote (with unit and category captions) in
// position order; a stored VAT rate of -1 becomes the default rate, amounts
// are rounded to cents, the masters' client and project are noted in each.
QList<TQuoteItemValues> KLReadQuoteItems(TKLADConnection &adc, const QString &quote_nr, const QString &client_nr,
                                         const QString &project_nr, double defaultVAT);

// The sums of a stored quote as its items list reckons them, so that its
// print states what the quote dialog shows: the live items read, with the
// quote's VAT switch and discount and the settings' default VAT and round
// mode. All zero for a key without a quote.
TQuoteSums KLQuoteStoredSums(TKLADConnection &adc, const QString &quote_nr);

} // namespace kl
