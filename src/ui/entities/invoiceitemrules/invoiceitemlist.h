#pragma once
// The items of one invoice as the invoice items list holds them, without
// widgets: the lines in tree order (each a TInvoiceItemRec with its children:
// the comment line of an item, the open-time lines under their grand total),
// the summary lines at the end, the columns and which of them are shown, the
// context the sums depend on (discount, cash discount, prepayment, down
// payments, output type, rounding mode), the results of the recalculation,
// the modified mark, and the statements that read the items.
//
// Nothing is written while the user edits; posting writes the lines.

#include "conversions.h"
#include "enumset.h"
#include "kl_datetime.h"
#include "klincludes.h"
#include "dateranges.h"
#include "daterangeitem.h"
#include "projectitemtypes.h"
#include "treerecords_clients.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QList>
#include <QPair>
#include <QVariant>

#include <functional>
#include <vector>

namespace kl {

class TKLADConnection;
class TKLADQuery;

// Keys that stand for no reference: unit, catalog item and category; the
// project item.
inline constexpr char16_t KLInvoiceItemNoneKey[] = u"{11111111-1111-1111-1111-111111111111}";
inline constexpr char16_t KLInvoiceItemNoProjectItem[] = u"{00000000-0000-0000-0000-000000000000}";
// The built-in catalog item "Abrechnungszeitraum" (`BillingPeriodItem`): its
// lines bill the time entries of a period, their quantity is its hours.
inline constexpr char16_t KLInvoiceItemBillingPeriodItem[] = u"{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}";
// Units "Stunden", "Stück", "Prozent" and the category of open-time lines ("Zeiten").
inline constexpr char16_t KLInvoiceItemUnitHours[] = u"{194A12FC-A93C-4F52-B550-D778ED9C02C8}";
inline constexpr char16_t KLInvoiceItemUnitPieces[] = u"{8D949B17-80BF-4C1D-93CC-628B13D9A76F}";
inline constexpr char16_t KLInvoiceItemUnitPercent[] = u"{4D1A1185-E04F-4DE6-91DF-D4644B6A7ACA}";
inline constexpr char16_t KLInvoiceItemCategoryTimes[] = u"{9798A0AB-6860-4F5F-8B10-7BBAC4A1986B}";

// Rights of the list.
inline constexpr char16_t KLRightInvoicePricesVisible[] = u"{084168FD-9BE3-4138-B8CF-E8C984B9F658}"; // "Preise sichtbar"
inline constexpr char16_t KLRightInvoiceItemsEdit[] = u"{E4B9FD1E-C1EF-4767-8E26-4D185210AD9C}";    // "Rechnung bearbeiten"

// The columns, by index (the member's value is the column's index).
enum TqvKLTreeInvoiceItemsColumn : quint8 {
    kliiOrderpos, kliiItemDate, kliiCatalogItemNumber, kliiItemtext, kliiItemCategory, kliiItemUnit,
    kliiQuantity, kliiPricesingle, kliiDiscountPrice, kliiDiscount, kliiPricesum, kliiDownpaymentPrice,
    kliiDownpaymentPercentage, kliiVATPercent, kliiVAT, kliiTotal
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeInvoiceItemsColumn, kliiTotal)
using TqvKLTreeInvoiceItemsColumns = TEnumSet<TqvKLTreeInvoiceItemsColumn>;
inline constexpr int KLInvoiceItemsColumnCount = EnumCount<TqvKLTreeInvoiceItemsColumn>;

// Options of the list (`OptionsExt`).
enum TqvKLTreeInvoiceItemsOptionExt : quint8 { kloeiiShowVAT, kloeiiShowOpenTimestamps, kloeiiPrintTimestamplist };
KL_DECLARE_ENUM_COUNT(TqvKLTreeInvoiceItemsOptionExt, kloeiiPrintTimestamplist)
using TqvKLTreeInvoiceItemsOptionsExt = TEnumSet<TqvKLTreeInvoiceItemsOptionExt>;

// Grouping: changes only the order of the statement.
enum TqvKLTreeInvoiceItemsGroupBy : quint8 { klgbiiNone, klgbiiProject, klgbiiInvoice, klgbiiMonth };
KL_DECLARE_ENUM_COUNT(TqvKLTreeInvoiceItemsGroupBy, klgbiiMonth)

// The columns available by default: all sixteen. Shown at first are all
// available ones but the two down-payment columns, of which the user shows
// at most one.
TqvKLTreeInvoiceItemsColumns KLInvoiceItemsDefaultColumns();

// The summary lines below the items: "Summe:", discount, discounted sum,
// VAT, prepayment, "Gesamt:" and the cash-discount sentence.
bool KLInvoiceItemIsSummaryKind(TKLInvoiceItemNodeType kind);

// One line of the list with its children.
struct TKLInvoiceItemLine {
    TInvoiceItemRec rec;
    std::vector<TKLInvoiceItemLine> children;
};

// Where a line is: its index at root level and, for a child, its index under it.
struct TKLInvoiceItemPos {
    int root = -1;
    int child = -1;
    bool valid() const { return root >= 0; }
    friend bool operator==(const TKLInvoiceItemPos &, const TKLInvoiceItemPos &) = default;
};

// What the list depends on besides its lines: rights, settings.
struct TKLInvoiceItemsEnv {
    bool pricesVisible = true;          // "Preise sichtbar"
    bool mayEdit = true;                // "Rechnung bearbeiten"
    double defaultVAT = 19;             // invoice_default_vat
    TKLInvoiceRoundMode roundMode = klivrmRoundItems; // invoice_roundmode
    int timesDecimalDigits = 2;         // TimesDecimalDigits of the user
    bool timesDecimal = false;          // TimesDecimal: durations shown as decimal hours
    QString user_nr;                    // the current user
};
// The rights and settings as the running program has them.
TKLInvoiceItemsEnv KLInvoiceItemsEnvFromSession(TKLADConnection *adc = nullptr);

class TKLInvoiceItemListModel {
public:
    TKLInvoiceItemListModel();
    explicit TKLInvoiceItemListModel(const TKLInvoiceItemsEnv &env);

    const TKLInvoiceItemsEnv &Env() const { return m_env; }
    // New rights or settings: the shown columns follow, sums are recalculated.
    void SetEnv(const TKLInvoiceItemsEnv &env);

    // ---- masters
    QString MasterInvoice_Nr;
    QString MasterClient_Nr;
    QString MasterProject_Nr;
    bool DisplayDataWithoutMaster = false;

    // ---- lines (tree order; the summary lines at the end of the root level).
    // Whoever changes them directly recalculates.
    std::vector<TKLInvoiceItemLine> &Lines() { return m_lines; }
    const std::vector<TKLInvoiceItemLine> &Lines() const { return m_lines; }
    TKLInvoiceItemLine *At(const TKLInvoiceItemPos &pos);
    const TKLInvoiceItemLine *At(const TKLInvoiceItemPos &pos) const;
    // Every line in tree order (parents before their children).
    void ForEach(const std::function<void(TKLInvoiceItemLine &line, TKLInvoiceItemLine *parent)> &fn);
    void ForEach(const std::function<void(const TKLInvoiceItemLine &line, const TKLInvoiceItemLine *parent)> &fn) const;

    // Item lines (`ntiiInvoiceItem`) by key (case-insensitive); none: invalid / null.
    TKLInvoiceItemPos PosOfNr(const QString &invoiceitem_nr) const;
    TInvoiceItemRec *FindByNr(const QString &invoiceitem_nr);
    // First line of a kind; invalid when none.
    TKLInvoiceItemPos FindByNodeType(TKLInvoiceItemNodeType kind) const;
    // First non-deleted item line of that item type with exactly that text.
    TInvoiceItemRec *FindByItemname(const QString &text, TKLInvoiceItemType itemtype);
    // First line whose partialpaymentinvoicenumber is the number.
    TInvoiceItemRec *FindPartialPaymentByInvoicenumber(const QString &number);
    int CountByNodeType(TKLInvoiceItemNodeType kind) const;
    int CountByItemType(TKLInvoiceItemType itemtype) const;
    // The root line just before the first "Summe:" (the last root line when
    // there is none; invalid for an empty list).
    TKLInvoiceItemPos FindNodeBeforeFooter() const;
    // Non-deleted item lines that have a key.
    int Count() const;

    // ---- columns
    TqvKLTreeInvoiceItemsColumns ColumnsAvailable() const { return m_available; }
    // Also shows every available column but the two down-payment columns.
    void SetColumnsAvailable(TqvKLTreeInvoiceItemsColumns value);
    // Whether a column may be shown: in ColumnsAvailable, and for the price
    // columns "Preise sichtbar", for the VAT columns rounding per line.
    bool ColumnAllowed(TqvKLTreeInvoiceItemsColumn column) const;
    // What is shown (kept by the tree; the down-payment rule reads it). A
    // column not allowed is never shown.
    bool ColumnVisible(TqvKLTreeInvoiceItemsColumn column) const;
    void SetColumnVisible(TqvKLTreeInvoiceItemsColumn column, bool visible);
    // One of the two discount columns / down-payment columns is shown.
    bool HasDiscount() const;
    bool HasDownpaymentPrice() const;
    // "memItemDateCol_Visible=true" ... for printing, one line per column.
    QStringList GenerateColumnParams() const;
    QString GetPrintColumnSettingsAsString() const;

    // ---- options and context; a setter that changes a value recalculates
    // (the discount and cash-discount setters with renumbering).
    TqvKLTreeInvoiceItemsOptionsExt OptionsExt() const { return m_options; }
    void SetOptionsExt(TqvKLTreeInvoiceItemsOptionsExt value);
    bool ShowVAT() const { return m_options.contains(kloeiiShowVAT); }
    double DiscountPercentage() const { return m_discount; }
    void SetDiscountPercentage(double value);
    double SkontoPercentage() const { return m_skontoPercentage; }
    void SetSkontoPercentage(double value);
    int SkontoDays() const { return m_skontoDays; }
    void SetSkontoDays(int value);
    Currency InvoicePaymentPrepaid() const { return m_prepaid; }
    void SetInvoicePaymentPrepaid(Currency value);
    TKLInvoiceOutputType invoiceoutputtype() const { return m_outputType; }
    void Setinvoiceoutputtype(TKLInvoiceOutputType value);
    TKLXRechnungtype xrechnungtype = klxrtCommercialInvoice;
    TKLXRechnungversion xrechnungversion{};
    int currency_lcid = 0;

    // Context of the partial payments of a final invoice.
    QString PredecessorInvoice_Nr;
    TDateTime PredecessorInvoicedate;
    int PredecessorOrderpos = 0;
    bool IsInvoiceFinalPartial = false;
    bool IsFinalPartial = false;

    // Filter and order of the statement.
    QString FilterText;
    TDateTime FilterDateFrom;
    TDateTime FilterDateTill;
    TqvKLTreeFilterDate FilterDate() const { return m_filterDate; }
    // Also sets FilterDateFrom / FilterDateTill from the value.
    void SetFilterDate(TqvKLTreeFilterDate value);
    bool HasFilter() const;
    TqvKLTreeInvoiceItemsGroupBy GroupBy = klgbiiNone;
    bool GroupByCategory = false;
    int SortColumn = kliiOrderpos;
    bool SortDescending = false;

    // ---- sums (see invoiceitemtotals.h)
    // Recomputes every amount, the subtotals, the open-time sums, the
    // summary lines and the totals; with renumber the lines are renumbered.
    void RecalcGroupSum(bool renumber);
    // orderpos_intern over the non-deleted item lines, orderpos_display over
    // the priced ones (items and partial payments).
    // Returns the number of item lines.
    int RenumberItems();
    Currency TotalPrice() const { return m_totalPrice; }
    Currency TotalVAT() const { return m_totalVAT; }
    Currency TotalDiscountPrice() const { return m_totalDiscountPrice; }
    Currency TotalPriceWithDiscount() const { return m_totalPriceWithDiscount; }
    Currency TotalPriceWithDiscountAndVAT() const;
    // VAT rate common to all item lines (else 0); smallest and largest rate.
    double GetVATPercentageFromInvoiceitems() const;
    double GetVATPercentageMinFromInvoiceitems() const;
    double GetVATPercentageMaxFromInvoiceitems() const;
    // Called at the end of every recalculation.
    std::function<void()> OnAfterRecalcGroupSum;
    // The number of recalculations so far.
    int RecalcCount() const { return m_recalcs; }

    // ---- state
    bool IsModified() const { return m_modified; }
    void SetModified(bool value) { m_modified = value; }
    QString InputMessage;
    // Set once open time entries were taken over into items (until the next read).
    bool OpenTimesHaveBeenAdded = false;
    // How the open-time preview sums up the open entries, and their period.
    TqvKLTreeReportingSumUpMode OpenTimesSumUpMode = klsurpProject;
    bool OpenTimesSumUpByUser = true;
    TqvKLTreeFilterDate OpenTimesDate() const { return m_openTimesDate; }
    // Also sets OpenTimesDateFrom / OpenTimesDateTill from the value.
    void SetOpenTimesDate(TqvKLTreeFilterDate value);
    TDateTime OpenTimesDateFrom;
    TDateTime OpenTimesDateTill;
    // For the next posting: the time-entry links the billing-period dialog
    // returned, and the lines merged into another (both by upper-case key;
    // the target's key).
    QHash<QString, TKLDateRangeTimesLink> DateRangeLinks;
    QHash<QString, QString> MergedInto;

    // Replaces the lines (a read): the mark is cleared, sums renumbered.
    void SetLines(std::vector<TKLInvoiceItemLine> lines);
    // Removes the item line of a key (and its children); no recalculation.
    bool RemoveByNr(const QString &invoiceitem_nr);

private:

    TKLInvoiceItemsEnv m_env;
    std::vector<TKLInvoiceItemLine> m_lines;
    TqvKLTreeInvoiceItemsColumns m_available;
    TqvKLTreeInvoiceItemsColumns m_visible;
    TqvKLTreeInvoiceItemsOptionsExt m_options{kloeiiShowVAT};
    double m_discount = 0;
    double m_skontoPercentage = 0;
    int m_skontoDays = 0;
    Currency m_prepaid = 0;
    TKLInvoiceOutputType m_outputType = kliotPrint;
    TqvKLTreeFilterDate m_filterDate{};
    TqvKLTreeFilterDate m_openTimesDate = klfdDateAll;
    Currency m_totalPrice = 0;
    Currency m_totalVAT = 0;
    Currency m_totalDiscountPrice = 0;
    Currency m_totalPriceWithDiscount = 0;
    bool m_modified = false;
    int m_recalcs = 0;
};

// ---- reading

// The statement of the list (BuildSQL) with its bound values: the items of
// the master invoice that are not cancelled, with unit and category, the
// filter text and dates, and for one item its key. Keys that are not GUID
// texts are not taken in. The statement is built for the server of the
// connection (none: the main connection).
struct TKLInvoiceItemsSQL {
    QString sql;
    QList<QPair<QString, QVariant>> values;   // bound to the ":name" parameters
};
TKLInvoiceItemsSQL KLInvoiceItemsBuildSQL(const TKLInvoiceItemListModel &model, const QString &invoiceitem_nr = QString(),
                                          TKLADConnection *adc = nullptr);
// The ORDER BY list (GetSQLSortOrder).
QString KLInvoiceItemsSQLSortOrder(const TKLInvoiceItemListModel &model);

// The line of one row of the statement (the data steps of AddItem): masters'
// client and project, amounts rounded to cents, billing-period prices derived
// from the stored amount when the row has no price per hour, the default VAT
// rate for -1, `daterange_saved` set.
TInvoiceItemRec KLInvoiceItemFromRow(TKLADQuery &row, const TKLInvoiceItemListModel &model);

// Reads the lines of the master invoice (and its prepayment) into the model;
// without a master GUID (and without DisplayDataWithoutMaster) the list is
// emptied and nothing runs. Sums are recalculated with renumbering. False
// when a statement failed (reported by the database layer).
bool KLReadInvoiceItems(TKLInvoiceItemListModel &model, TKLADConnection &adc);
// Reads one item again: its line is refilled, or added before the summary
// lines; an item no longer stored live leaves the list. True when stored.
bool KLRereadInvoiceItem(TKLInvoiceItemListModel &model, TKLADConnection &adc, const QString &invoiceitem_nr);

// The list's own per-user settings beside the columns, in the tree's settings
// section: the date filter, the grouping (above 3 cut to 3), the category
// grouping, the open-time period, sum-up mode (above 17 cut to 17) and
// employee sum-up, and the time-entry list of the printout. Reading first
// switches the open-time preview off, so it never shows right after the
// settings were read; a value that is no number reads as its default.
void KLInvoiceItemsReadSettings(TKLInvoiceItemListModel &model, const QString &section);
void KLInvoiceItemsWriteSettings(const TKLInvoiceItemListModel &model, const QString &section);

} // namespace kl
