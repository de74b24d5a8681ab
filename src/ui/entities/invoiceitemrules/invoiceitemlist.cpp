/*
 * Holds the lines of one invoice as a tree in memory, keeps sums and numbering current, and reads
 * the items from the database. A full read turns rows into records and passes them to SetLines,
 * which ends in RecalcGroupSum; a single item is refilled in place and then recalculated.
 * RecalcGroupSum hands the lines and a snapshot of the context to RecalcInvoiceItemSums, stores
 * the totals and calls OnAfterRecalcGroupSum last. Code that changes lines through Lines(), At()
 * or RemoveByNr has to call it itself. Column visibility is worked out on each query, and the
 * down-payment columns feed back into the sums.
 */
#include "invoiceitemlist.h"

#include "commercemoney.h"
#include "dbparams.h"
#include "guidkeys.h"
#include "invoiceitemtotals.h"
#include "configuration.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "rights.h"
#include "sqlbuilders.h"
#include "sqlmacros.h"
#include "sysconfiguration.h"
#include "itemvat.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace kl {

namespace {

// An empty key equals nothing, not even another empty key, so lines that have no key yet are never
// found by a lookup.
bool sameKey(const QString &a, const QString &b)
{
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// kliiVATPercent is not in this list: without the price right the rate can still be shown, as long
// as the rounding mode allows it.
bool isPriceColumn(TqvKLTreeInvoiceItemsColumn c)
{
    switch (c) {
    case kliiPricesingle: case kliiDiscountPrice: case kliiDiscount: case kliiPricesum:
    case kliiDownpaymentPrice: case kliiDownpaymentPercentage: case kliiVAT: case kliiTotal:
        return true;
    default:
        return false;
    }
}

// Calls fn on a line before descending into its children. The references and parent pointers point
// into the vectors being looped over, so fn may change records but must not add or remove lines at
// the level being walked.
template <typename Line, typename Fn>
void walk(std::vector<Line> &lines, Line *parent, const Fn &fn)
{
    for (Line &line : lines) {
        fn(line, parent);
        walk(line.children, &line, fn);
    }
}

template <typename Line, typename Fn>
void walkConst(const std::vector<Line> &lines, const Line *parent, const Fn &fn)
{
    for (const Line &line : lines) {
        fn(line, parent);
        walkConst(line.children, &line, fn);
    }
}

} // namespace

bool KLInvoiceItemIsSummaryKind(TKLInvoiceItemNodeType kind)
{
    switch (kind) {
    case ntiiFooter: case ntiiFooterTotal: case ntiiTotalDiscount: case ntiiTotalVAT:
    case ntiiTotalDiscountSum: case ntiiPrepaid: case ntiiSkonto:
        return true;
    default:
        return false;
    }
}

TqvKLTreeInvoiceItemsColumns KLInvoiceItemsDefaultColumns()
{
    return TqvKLTreeInvoiceItemsColumns::all();
}

namespace {

// Works on its own copy of the set, so the caller's available columns keep the two down-payment
// columns; they are only not shown until SetColumnVisible includes them.
TqvKLTreeInvoiceItemsColumns shownAtFirst(TqvKLTreeInvoiceItemsColumns available)
{
    available.exclude(kliiDownpaymentPrice);
    available.exclude(kliiDownpaymentPercentage);
    return available;
}

} // namespace

TKLInvoiceItemsEnv KLInvoiceItemsEnvFromSession(TKLADConnection *)
{
    TKLInvoiceItemsEnv env;
    env.pricesVisible = KLHasRight(QString::fromUtf16(KLRightInvoicePricesVisible));
    env.mayEdit = KLHasRight(QString::fromUtf16(KLRightInvoiceItemsEdit));
    // If there is no system or user configuration, the initial values of TKLInvoiceItemsEnv stay
    // in force, for example a default VAT of 19 and two decimal digits for times.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        env.defaultVAT = sys->invoice_default_vat;
        env.roundMode = sys->invoice_roundmode;
    }
    if (const TConfiguration *cfg = KLConfiguration()) {
        env.timesDecimalDigits = cfg->TimesDecimalDigits;
        env.timesDecimal = cfg->TimesDecimal;
    }
    env.user_nr = KLCurrentUserNr();
    return env;
}

// ---- model

TKLInvoiceItemListModel::TKLInvoiceItemListModel()
    : m_available(KLInvoiceItemsDefaultColumns()), m_visible(shownAtFirst(KLInvoiceItemsDefaultColumns()))
{
}

// Needs no recalculation: the delegated constructor leaves the list empty, so there is nothing the
// new environment could change yet.
TKLInvoiceItemListModel::TKLInvoiceItemListModel(const TKLInvoiceItemsEnv &env) : TKLInvoiceItemListModel()
{
    m_env = env;
}

void TKLInvoiceItemListModel::SetEnv(const TKLInvoiceItemsEnv &env)
{
    // m_visible is left alone. ColumnVisible checks the environment on each query, so a price
    // column hidden by a missing right comes back by itself once the right is there.
    m_env = env;
    RecalcGroupSum(false);
}

TKLInvoiceItemLine *TKLInvoiceItemListModel::At(const TKLInvoiceItemPos &pos)
{
    // std::as_const selects the const overload; without it this method would call itself without
    // end. Casting const away is allowed because this object is not const here.
    return const_cast<TKLInvoiceItemLine *>(std::as_const(*this).At(pos));
}

const TKLInvoiceItemLine *TKLInvoiceItemListModel::At(const TKLInvoiceItemPos &pos) const
{
    // A default position has root -1 and gives null, so the result of a failed PosOfNr or
    // FindByNodeType can be passed in without a check of its own.
    if (pos.root < 0 || pos.root >= int(m_lines.size()))
        return nullptr;
    const TKLInvoiceItemLine &root = m_lines[size_t(pos.root)];
    // A negative child index means the root line itself, whether or not it has children.
    if (pos.child < 0)
        return &root;
    return pos.child < int(root.children.size()) ? &root.children[size_t(pos.child)] : nullptr;
}

void TKLInvoiceItemListModel::ForEach(const std::function<void(TKLInvoiceItemLine &, TKLInvoiceItemLine *)> &fn)
{
    walk<TKLInvoiceItemLine>(m_lines, nullptr, fn);
}

void TKLInvoiceItemListModel::ForEach(
    const std::function<void(const TKLInvoiceItemLine &, const TKLInvoiceItemLine *)> &fn) const
{
    walkConst<TKLInvoiceItemLine>(m_lines, nullptr, fn);
}

TKLInvoiceItemPos TKLInvoiceItemListModel::PosOfNr(const QString &invoiceitem_nr) const
{
    // Searches the root level and one level below it, which is as deep as a TKLInvoiceItemPos can
    // point. A root line is tested before its children, and comment lines are passed over because
    // of their Nodetype.
    for (int r = 0; r < int(m_lines.size()); ++r) {
        const TKLInvoiceItemLine &root = m_lines[size_t(r)];
        if (root.rec.Nodetype == ntiiInvoiceItem && sameKey(root.rec.invoiceitem_nr, invoiceitem_nr))
            return {r, -1};
        for (int c = 0; c < int(root.children.size()); ++c) {
            const TInvoiceItemRec &rec = root.children[size_t(c)].rec;
            if (rec.Nodetype == ntiiInvoiceItem && sameKey(rec.invoiceitem_nr, invoiceitem_nr))
                return {r, c};
        }
    }
    return {};
}

TInvoiceItemRec *TKLInvoiceItemListModel::FindByNr(const QString &invoiceitem_nr)
{
    // The returned pointer points into the line vectors. Inserting or erasing lines, or SetLines,
    // can leave it dangling, so it must not be kept across such calls.
    TKLInvoiceItemLine *line = At(PosOfNr(invoiceitem_nr));
    return line ? &line->rec : nullptr;
}

TKLInvoiceItemPos TKLInvoiceItemListModel::FindByNodeType(TKLInvoiceItemNodeType kind) const
{
    for (int r = 0; r < int(m_lines.size()); ++r) {
        const TKLInvoiceItemLine &root = m_lines[size_t(r)];
        if (root.rec.Nodetype == kind)
            return {r, -1};
        for (int c = 0; c < int(root.children.size()); ++c) {
            if (root.children[size_t(c)].rec.Nodetype == kind)
                return {r, c};
        }
    }
    return {};
}

TInvoiceItemRec *TKLInvoiceItemListModel::FindByItemname(const QString &text, TKLInvoiceItemType itemtype)
{
    TInvoiceItemRec *found = nullptr;
    ForEach([&](TKLInvoiceItemLine &line, TKLInvoiceItemLine *) {
        const TInvoiceItemRec &r = line.rec;
        // ForEach cannot be stopped early, so the test of found keeps the first match and turns
        // the rest of the walk into a no-op.
        if (!found && r.Nodetype == ntiiInvoiceItem && !r.nodedeleted && r.itemtype == itemtype
            && r.invoiceitemname == text)
            found = &line.rec;
    });
    return found;
}

TInvoiceItemRec *TKLInvoiceItemListModel::FindPartialPaymentByInvoicenumber(const QString &number)
{
    TInvoiceItemRec *found = nullptr;
    ForEach([&](TKLInvoiceItemLine &line, TKLInvoiceItemLine *) {
        // Lines of each kind are compared here, not just item lines, and the text has to match
        // exactly, including case.
        if (!found && line.rec.partialpaymentinvoicenumber == number)
            found = &line.rec;
    });
    return found;
}

int TKLInvoiceItemListModel::CountByNodeType(TKLInvoiceItemNodeType kind) const
{
    int n = 0;
    ForEach([&](const TKLInvoiceItemLine &line, const TKLInvoiceItemLine *) { n += line.rec.Nodetype == kind; });
    return n;
}

int TKLInvoiceItemListModel::CountByItemType(TKLInvoiceItemType itemtype) const
{
    int n = 0;
    ForEach([&](const TKLInvoiceItemLine &line, const TKLInvoiceItemLine *) {
        n += line.rec.Nodetype == ntiiInvoiceItem && line.rec.itemtype == itemtype;
    });
    return n;
}

TKLInvoiceItemPos TKLInvoiceItemListModel::FindNodeBeforeFooter() const
{
    const TKLInvoiceItemPos footer = FindByNodeType(ntiiFooter);
    // With a footer at root index 4 the result is root 3; with five root lines and no footer it is
    // 4. A footer at index 0 and an empty list both give -1, which becomes an invalid position.
    const int before = footer.valid() ? footer.root - 1 : int(m_lines.size()) - 1;
    return before >= 0 ? TKLInvoiceItemPos{before, -1} : TKLInvoiceItemPos{};
}

int TKLInvoiceItemListModel::Count() const
{
    int n = 0;
    ForEach([&](const TKLInvoiceItemLine &line, const TKLInvoiceItemLine *) {
        n += line.rec.Nodetype == ntiiInvoiceItem && !line.rec.nodedeleted && !line.rec.invoiceitem_nr.isEmpty();
    });
    return n;
}

// ---- columns

void TKLInvoiceItemListModel::SetColumnsAvailable(TqvKLTreeInvoiceItemsColumns value)
{
    // Replaces the earlier choice of shown columns as well; columns the user had switched off are
    // shown again if they are in the new set.
    m_available = value;
    m_visible = shownAtFirst(value);
}

bool TKLInvoiceItemListModel::ColumnAllowed(TqvKLTreeInvoiceItemsColumn column) const
{
    if (!m_available.contains(column))
        return false;
    if (!m_env.pricesVisible && isPriceColumn(column))
        return false;
    // With klivrmRoundTotal neither the rate nor the amount of VAT is offered per line; the line
    // total in kliiTotal is not affected by this rule.
    if (m_env.roundMode == klivrmRoundTotal && (column == kliiVATPercent || column == kliiVAT))
        return false;
    return true;
}

bool TKLInvoiceItemListModel::ColumnVisible(TqvKLTreeInvoiceItemsColumn column) const
{
    // m_visible is only the wish, ColumnAllowed the limit. Code that needs to know what is really
    // shown has to ask here and not read m_visible.
    return m_visible.contains(column) && ColumnAllowed(column);
}

void TKLInvoiceItemListModel::SetColumnVisible(TqvKLTreeInvoiceItemsColumn column, bool visible)
{
    const bool downpayment = column == kliiDownpaymentPrice || column == kliiDownpaymentPercentage;
    // Compares the effective visibility, not the stored wish: switching on a down-payment column
    // that is not allowed stores the wish but changes no amount, so no recalculation runs.
    const bool before = ColumnVisible(column);
    if (visible)
        m_visible.include(column);
    else
        m_visible.exclude(column);
    // The down-payment rule reads these two columns: the amounts follow.
    if (downpayment && before != ColumnVisible(column))
        RecalcGroupSum(false);
}

bool TKLInvoiceItemListModel::HasDiscount() const
{
    return ColumnVisible(kliiDiscountPrice) || ColumnVisible(kliiDiscount);
}

bool TKLInvoiceItemListModel::HasDownpaymentPrice() const
{
    return ColumnVisible(kliiDownpaymentPrice) || ColumnVisible(kliiDownpaymentPercentage);
}

QStringList TKLInvoiceItemListModel::GenerateColumnParams() const
{
    // Pairs each key with its column for the printout, in this output order. kliiItemCategory and
    // kliiItemUnit have no key and therefore do not appear in the result.
    static const std::pair<const char *, TqvKLTreeInvoiceItemsColumn> keys[] = {
        {"memItemDateCol_Visible", kliiItemDate},
        {"memItemPosCol_Visible", kliiOrderpos},
        {"memItemTextCol_Visible", kliiItemtext},
        {"memCatalogNumberCol_Visible", kliiCatalogItemNumber},
        {"memDiscountCol_Visible", kliiDiscount},
        {"memDiscountPriceCol_Visible", kliiDiscountPrice},
        {"memQuantityCol_Visible", kliiQuantity},
        {"memPriceSingleCol_Visible", kliiPricesingle},
        {"memPriceSumCol_Visible", kliiPricesum},
        {"memTotalPriceCol_Visible", kliiTotal},
        {"memVATPercentageCol_Visible", kliiVATPercent},
        {"memVATPriceCol_Visible", kliiVAT},
        {"memDownpaymentPriceCol_Visible", kliiDownpaymentPrice},
        {"memDownpaymentPercentageCol_Visible", kliiDownpaymentPercentage},
    };
    QStringList lines;
    // Uses the effective visibility, so a price column is written as false for a user without the
    // price right even when it is switched on.
    for (const auto &[key, column] : keys)
        lines << QString::fromLatin1(key) + (ColumnVisible(column) ? u"=true"_qs : u"=false"_qs);
    return lines;
}

QString TKLInvoiceItemListModel::GetPrintColumnSettingsAsString() const
{
    return GenerateColumnParams().join(u'\n');
}

// ---- options and context

void TKLInvoiceItemListModel::SetOptionsExt(TqvKLTreeInvoiceItemsOptionsExt value)
{
    // Leaving early on an equal value does more than save time: OnAfterRecalcGroupSum is not
    // called, so a listener that sets the same value again does not start an endless chain. The
    // setters below follow the same pattern.
    if (m_options == value)
        return;
    m_options = value;
    RecalcGroupSum(false);
}

void TKLInvoiceItemListModel::SetDiscountPercentage(double value)
{
    if (m_discount == value)
        return;
    m_discount = value;
    // Passing true also renumbers the item lines, which the output type and option setters do not
    // do.
    RecalcGroupSum(true);
}

void TKLInvoiceItemListModel::SetSkontoPercentage(double value)
{
    if (m_skontoPercentage == value)
        return;
    m_skontoPercentage = value;
    RecalcGroupSum(true);
}

void TKLInvoiceItemListModel::SetSkontoDays(int value)
{
    if (m_skontoDays == value)
        return;
    m_skontoDays = value;
    RecalcGroupSum(true);
}

void TKLInvoiceItemListModel::SetInvoicePaymentPrepaid(Currency value)
{
    if (m_prepaid == value)
        return;
    m_prepaid = value;
    RecalcGroupSum(true);
}

void TKLInvoiceItemListModel::Setinvoiceoutputtype(TKLInvoiceOutputType value)
{
    if (m_outputType == value)
        return;
    m_outputType = value;
    RecalcGroupSum(false);
}

void TKLInvoiceItemListModel::SetFilterDate(TqvKLTreeFilterDate value)
{
    // Affects only statements built afterwards. The lines already loaded stay as they are until
    // the next read, so no recalculation is needed.
    m_filterDate = value;
    GetDateRangeFromFilterDate(value, FilterDateFrom, FilterDateTill);
}

void TKLInvoiceItemListModel::SetOpenTimesDate(TqvKLTreeFilterDate value)
{
    m_openTimesDate = value;
    GetDateRangeFromFilterDate(value, OpenTimesDateFrom, OpenTimesDateTill);
}

bool TKLInvoiceItemListModel::HasFilter() const
{
    return !FilterText.isEmpty() || m_filterDate != klfdDateAll;
}

// ---- sums

void TKLInvoiceItemListModel::RecalcGroupSum(bool renumber)
{
    // All inputs of the calculation are collected here. A new setting that influences amounts has
    // to be copied into these options, and its setter has to call this method.
    TKLInvoiceItemTotalsOptions o;
    o.pricesVisible = m_env.pricesVisible;
    o.showVAT = ShowVAT();
    o.roundMode = m_env.roundMode;
    o.defaultVAT = m_env.defaultVAT;
    o.timesDecimalDigits = m_env.timesDecimalDigits;
    o.discountPercentage = m_discount;
    o.skontoPercentage = m_skontoPercentage;
    o.skontoDays = m_skontoDays;
    o.prepaid = m_prepaid;
    o.outputType = m_outputType;
    // Takes the effective visibility, so a down-payment column that the rights or the available
    // set rule out does not influence the amounts.
    o.downpaymentPriceVisible = ColumnVisible(kliiDownpaymentPrice);
    o.downpaymentPercentageVisible = ColumnVisible(kliiDownpaymentPercentage);
    const TKLInvoiceItemTotals t = RecalcInvoiceItemSums(m_lines, o);
    // If nothing was computed, the totals of the previous run remain and the getters go on
    // returning them.
    if (t.computed) {
        m_totalPrice = t.TotalPrice;
        m_totalVAT = t.TotalVAT;
        m_totalDiscountPrice = t.TotalDiscountPrice;
        m_totalPriceWithDiscount = t.TotalPriceWithDiscount;
    }
    // Runs after the calculation, on the lines as it left them, and before the callback, so that
    // listeners see the final numbers.
    if (renumber)
        RenumberItems();
    ++m_recalcs;
    // An empty std::function throws when called, hence the test. The callback comes last because
    // it may read totals, numbers and RecalcCount.
    if (OnAfterRecalcGroupSum)
        OnAfterRecalcGroupSum();
}

int TKLInvoiceItemListModel::RenumberItems()
{
    // Example: a priced item, an item of another type and a partial payment get intern numbers 1,
    // 2, 3 and display numbers 1, unchanged, 2. Deleted lines use up no number and keep their old
    // ones, so the remaining numbers have no gaps.
    int intern = 0;
    int display = 0;
    ForEach([&](TKLInvoiceItemLine &line, TKLInvoiceItemLine *) {
        TInvoiceItemRec &r = line.rec;
        if (r.Nodetype != ntiiInvoiceItem || r.nodedeleted)
            return;
        r.orderpos_intern = ++intern;
        if (r.itemtype == kliiElementInvoiceitem || r.itemtype == kliiElementPartialPayment)
            r.orderpos_display = ++display;
    });
    return intern;
}

Currency TKLInvoiceItemListModel::TotalPriceWithDiscountAndVAT() const
{
    return MoneyAdd(m_totalPriceWithDiscount, m_totalVAT);
}

namespace {

// The walk of the rate functions: every item line, deleted ones included.
template <typename Step>
double vatWalk(const TKLInvoiceItemListModel &model, Step step)
{
    double rate = 0;
    bool done = false;
    // The walk itself cannot be cut short; once step returns true, done makes the remaining lines
    // return at once. The step receives rate by reference and may replace it, which is how minimum
    // and maximum are carried along.
    model.ForEach([&](const TKLInvoiceItemLine &line, const TKLInvoiceItemLine *) {
        if (done || line.rec.Nodetype != ntiiInvoiceItem)
            return;
        const double r = line.rec.vatpercentage;
        if (rate == 0)
            rate = r;
        else
            done = step(rate, r);
    });
    return rate;
}

} // namespace

double TKLInvoiceItemListModel::GetVATPercentageFromInvoiceitems() const
{
    // Stops at the first rate that differs from the one in hand: 19, 19, 7 gives 0, while 19, 19,
    // 19 gives 19. Zero therefore means no common rate as well as a common rate of zero, and a
    // negative rate is also returned as 0.
    bool differs = false;
    const double rate = vatWalk(*this, [&](double &rate, double r) {
        if (r != rate)
            differs = true;
        return differs;
    });
    return differs || rate <= 0 ? 0 : rate;
}

double TKLInvoiceItemListModel::GetVATPercentageMinFromInvoiceitems() const
{
    return vatWalk(*this, [](double &rate, double r) {
        rate = std::min(rate, r);
        return false;
    });
}

double TKLInvoiceItemListModel::GetVATPercentageMaxFromInvoiceitems() const
{
    return vatWalk(*this, [](double &rate, double r) {
        rate = std::max(rate, r);
        return false;
    });
}

void TKLInvoiceItemListModel::SetLines(std::vector<TKLInvoiceItemLine> lines)
{
    // The old lines are destroyed here, and with them the target of any pointer obtained from At,
    // FindByNr or the other lookups.
    m_lines = std::move(lines);
    // The mark and the message are cleared before the recalculation, so its callback already sees
    // the state of a fresh list.
    m_modified = false;
    InputMessage.clear();
    RecalcGroupSum(true);
}

bool TKLInvoiceItemListModel::RemoveByNr(const QString &invoiceitem_nr)
{
    const TKLInvoiceItemPos pos = PosOfNr(invoiceitem_nr);
    if (!pos.valid())
        return false;
    // Erasing a root line also destroys its children, since a line owns them by value; a child is
    // taken out of its parent, which stays. The summary lines still show the old sums until the
    // caller recalculates.
    if (pos.child < 0)
        m_lines.erase(m_lines.begin() + pos.root);
    else {
        auto &children = m_lines[size_t(pos.root)].children;
        children.erase(children.begin() + pos.child);
    }
    return true;
}

// ---- reading

QString KLInvoiceItemsSQLSortOrder(const TKLInvoiceItemListModel &model)
{
    // Grouping terms come before the sort column. Grouped by month and by category, sorted by date
    // descending, the list reads: year, month, category name, ii.itemdate desc. klgbiiProject adds
    // no term of its own.
    QString group;
    if (model.GroupBy == klgbiiInvoice)
        group = u"ii.invoice_nr"_qs;
    else if (model.GroupBy == klgbiiMonth)
        group = u"{fn YEAR(ii.itemdate)}, {fn MONTH(ii.itemdate)}"_qs;
    const QString dir = model.SortDescending ? u" desc"_qs : u" asc"_qs;
    if (model.GroupByCategory) {
        if (!group.isEmpty())
            group += u", "_qs;
        group += u"ic.itemcategoryname"_qs;
        // The category term comes first and decides the order, so it has to carry the direction
        // itself; a direction given only to the later sort term would have no visible effect.
        if (model.SortColumn == kliiItemCategory)
            group += dir;
    }
    QString column;
    // SortColumn is a plain int, but it only selects one of these fixed texts, so nothing else can
    // get into the statement. Columns without a case sort by ii.orderpos.
    switch (model.SortColumn) {
    case kliiItemDate: column = u"ii.itemdate"_qs; break;
    case kliiItemtext: column = u"ii.itemtext"_qs; break;
    case kliiItemCategory: column = u"ic.itemcategoryname"_qs; break;
    case kliiQuantity: column = u"ii.quantity"_qs; break;
    case kliiPricesingle: column = u"ii.price"_qs; break;
    case kliiDiscountPrice: column = u"ii.discountprice"_qs; break;
    case kliiDiscount: column = u"ii.discountpercentage"_qs; break;
    case kliiPricesum: column = u"ii.pricesum"_qs; break;
    case kliiDownpaymentPrice: column = u"ii.downpaymentprice"_qs; break;
    case kliiDownpaymentPercentage: column = u"ii.downpaymentpercentage"_qs; break;
    case kliiVATPercent: column = u"ii.vatpercentage"_qs; break;
    case kliiVAT: column = u"ii.vat"_qs; break;
    default: column = u"ii.orderpos"_qs; break;
    }
    column += dir;
    return group.isEmpty() ? column : group + u", "_qs + column;
}

TKLInvoiceItemsSQL KLInvoiceItemsBuildSQL(const TKLInvoiceItemListModel &model, const QString &invoiceitem_nr,
                                          TKLADConnection *adc)
{
    // The server type decides how the text search is written. It has to come from the connection
    // that later runs the statement, which is why openItems passes the same one to both steps.
    const TKLADConnection *connection = KLDBConnectionOrMain(adc);
    const int dbType = connection ? connection->GetDatabasetype() : kldbtUnknown;
    TKLInvoiceItemsSQL out;
    // Unit and category are joined by equality in the WHERE clause, so an item whose unit or
    // category row does not exist is not returned at all.
    QString sql = u"SELECT ii.*, iu.itemunitname as itemunitname,  ic.itemcategoryname, ic.color as itemcategorycolor, "
                  "ic.itemcategory_nr  FROM invoiceitems ii, itemunits iu, itemcategory ic  WHERE ii.storniert is null  "
                  "and ii.itemunit_nr = iu.itemunit_nr   and ii.itemcategory_nr = ic.itemcategory_nr"_qs;
    // The order is set before the conditions are added, so KLDBAddWhereCondition has to work on a
    // statement that already ends in an ORDER BY.
    sql = KLDBSetOrderBy(sql, KLInvoiceItemsSQLSortOrder(model));
    if (KLIsGuidKeyText(model.MasterInvoice_Nr)) {
        sql = KLDBAddWhereCondition(sql, u"ii.invoice_nr = :inv"_qs);
        out.values << qMakePair(u"inv"_qs, QVariant(model.MasterInvoice_Nr));
    }
    TDateTime from = model.FilterDateFrom;
    TDateTime till = model.FilterDateTill;
    // A chosen period is worked out again for each statement, so a relative one follows the
    // current date instead of the day it was set. Only the local copies change. With klfdDateAll
    // the model's own two dates apply.
    if (model.FilterDate() != klfdDateAll)
        GetDateRangeFromFilterDate(model.FilterDate(), from, till);
    // Cuts off the time of day so that both limits are whole days; 0 stands for no limit and adds
    // no condition.
    from = from == 0 ? TDateTime(0) : DateOf(from);
    till = till == 0 ? TDateTime(0) : DateOf(till);
    if (!model.FilterText.isEmpty()) {
        sql = KLDBAddWhereCondition(sql, KLDBLikeCondition(KLMemoColumn(u"ii.itemtext"_qs, dbType), u"ftext"_qs, dbType));
        out.values << qMakePair(u"ftext"_qs, QVariant(KLDBLikeContainsPattern(model.FilterText, dbType)));
    }
    if (from != 0) {
        sql = KLDBAddWhereCondition(sql, u"ii.itemdate > :dfrom"_qs);
        // The limit lies a sixtieth of a second before midnight, so the strict comparison still
        // takes in an item dated exactly 00:00 on the first day.
        out.values << qMakePair(u"dfrom"_qs, QVariant(TDateTime(double(from) - 1.0 / 86400.0 / 60.0).toQDateTime()));
    }
    if (till != 0) {
        sql = KLDBAddWhereCondition(sql, u"ii.itemdate < :dtill"_qs);
        // One day is added and the comparison is strict: for 31 March the limit is 1 April 00:00,
        // so items with any time on 31 March are included and those of 1 April are not.
        out.values << qMakePair(u"dtill"_qs, QVariant(TDateTime(double(till) + 1).toQDateTime()));
    }
    // Unlike the invoice key, an unusable item key keeps its condition. Dropping it would return
    // the whole list, and KLRereadInvoiceItem would take the first row for the requested item.
    if (!invoiceitem_nr.isEmpty()) {
        // A key that is not a GUID text finds nothing.
        sql = KLDBAddWhereCondition(sql, u"ii.invoiceitem_nr = :item"_qs);
        out.values << qMakePair(u"item"_qs, QVariant(KLIsGuidKeyText(invoiceitem_nr) ? invoiceitem_nr : QString()));
    }
    out.sql = sql;
    return out;
}

namespace {

QString fieldText(TKLADQuery &q, const char *name)
{
    TKLField *f = q.FindField(QString::fromLatin1(name));
    return f ? f->AsString() : QString();
}

// A column missing from the result and a null value are treated alike: both give the fallback
// instead of an error. The helpers below do the same.
double fieldFloat(TKLADQuery &q, const char *name, double fallback = 0)
{
    TKLField *f = q.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsFloat() : fallback;
}

int fieldInt(TKLADQuery &q, const char *name)
{
    TKLField *f = q.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

Currency fieldMoney(TKLADQuery &q, const char *name, Currency fallback = 0)
{
    TKLField *f = q.FindField(QString::fromLatin1(name));
    // Only a stored value is rounded to two digits; the fallback is returned as it was passed.
    return f && !f->IsNull() ? RoundCurrency(2, f->AsCurrency()) : fallback;
}

TDateTime fieldDate(TKLADQuery &q, const char *name)
{
    TKLField *f = q.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsDateTime() : TDateTime(0);
}

TKLCurrency money(Currency c)
{
    return TKLCurrency{c};
}

} // namespace

TInvoiceItemRec KLInvoiceItemFromRow(TKLADQuery &q, const TKLInvoiceItemListModel &model)
{
    TInvoiceItemRec r;
    r.Nodetype = ntiiInvoiceItem;
    r.nodeimageindex = 0;
    r.client_nr = model.MasterClient_Nr;
    r.project_nr = model.MasterProject_Nr;
    r.invoice_nr = fieldText(q, "invoice_nr");
    r.invoiceitem_nr = fieldText(q, "invoiceitem_nr");
    r.itemdate = fieldDate(q, "itemdate");
    r.invoiceitemname = fieldText(q, "itemtext");
    r.nodecomment = fieldText(q, "comment");
    r.orderpos_intern = fieldInt(q, "orderpos");
    r.itemposnumber = fieldText(q, "itemposnumber");
    const int kind = fieldInt(q, "itemtype");
    // A stored number outside the enum is read as an ordinary invoice item, so code that switches
    // on itemtype never sees an undefined value.
    r.itemtype = EnumInRange<TKLInvoiceItemType>(kind) ? TKLInvoiceItemType(kind) : kliiElementInvoiceitem;
    r.projectitem_nr = fieldText(q, "projectitem_nr");
    r.itemunit_nr = fieldText(q, "itemunit_nr");
    r.itemunitname = fieldText(q, "itemunitname");
    r.catalogitem_nr = fieldText(q, "catalogitem_nr");
    r.catalogitemnumber = fieldInt(q, "catalogitemnumber");
    r.itemcategory_nr = fieldText(q, "itemcategory_nr");
    r.itemcategoryname = fieldText(q, "itemcategoryname");
    r.itemcategorycolor = TKLNodeColor(fieldInt(q, "itemcategorycolor"));
    r.quantity = float(fieldFloat(q, "quantity"));
    r.vatpercentage = float(fieldFloat(q, "vatpercentage"));
    r.discountpercentage = float(fieldFloat(q, "discountpercentage"));
    // The fallback of -1 keeps a row without a down payment apart from one with a stored 0; the
    // down-payment price uses a negative fallback in the same way.
    r.downpaymentpercentage = float(fieldFloat(q, "downpaymentpercentage", -1));
    r.daterange_from = fieldDate(q, "daterange_from");
    r.daterange_till = fieldDate(q, "daterange_till");
    r.daterange_minutesneeded = fieldInt(q, "daterange_minutesneeded");
    r.daterange_project_nr = fieldText(q, "daterange_project_nr");
    r.daterange_todo_nr = fieldText(q, "daterange_todo_nr");
    r.pricesingle = money(fieldMoney(q, "price"));
    r.pricesum = money(fieldMoney(q, "pricesum"));
    r.total = money(fieldMoney(q, "total"));
    r.vat = money(fieldMoney(q, "vat"));
    r.discountprice = money(fieldMoney(q, "discountprice"));
    r.downpaymentprice = money(fieldMoney(q, "downpaymentprice", -CurrencyScale));
    r.daterange_priceperhour = money(fieldMoney(q, "daterange_priceperhour"));
    r.partialpaymentinvoicenumber = fieldText(q, "partialpaymentinvoicenumber");
    r.daterange_hidehours = fieldInt(q, "daterange_hidehours") != 0;

    if (sameKey(r.catalogitem_nr, QString::fromUtf16(KLInvoiceItemBillingPeriodItem))) {
        // A stored price per hour takes precedence over the price column. Only without one are
        // quantity and price derived below.
        if (r.daterange_priceperhour.value != 0) {
            r.pricesingle = r.daterange_priceperhour;
        } else {
            // The price per hour from the stored amount.
            const double hours = r.daterange_minutesneeded / 60.0;
            // Overwrites the stored quantity with the hours of the period, for example 90 minutes
            // as 1.5, so that quantity and derived price belong together.
            r.quantity = float(hours);
            // Takes the discount back out of the stored total. With a total of 135, a 10 percent
            // discount and 1.5 hours this is 135 / 0.9 = 150, and the price per hour becomes 100.
            const double undiscounted = MoneyToValue(r.total.value) / ((100.0 - r.discountpercentage) / 100.0);
            // A discount of 100 percent divides by zero and yields infinity or NaN, which isfinite
            // catches; a period without minutes is caught by the test of hours. In both cases the
            // price is 0.
            r.pricesingle = money(hours > 0 && std::isfinite(undiscounted) ? MoneyFromValue(undiscounted / hours) : 0);
            r.daterange_priceperhour = r.pricesingle;
        }
    }
    r.daterange_saved = true;
    r.vatpercentage = float(KLResolveVat(r.vatpercentage, model.Env().defaultVAT));
    return r;
}

namespace {

TKLInvoiceItemLine lineOf(TInvoiceItemRec rec)
{
    TKLInvoiceItemLine line;
    line.rec = std::move(rec);
    // Reads from line.rec, because rec has been moved from by now. The comment child gets no
    // invoiceitem_nr, so the item's key always leads to the item line itself.
    if (!line.rec.nodecomment.isEmpty()) {
        TKLInvoiceItemLine comment;
        comment.rec.Nodetype = ntiiInvoiceItemComment;
        comment.rec.nodecomment = line.rec.nodecomment;
        comment.rec.invoice_nr = line.rec.invoice_nr;
        line.children.push_back(std::move(comment));
    }
    return line;
}

// Where new item lines go at root level: before the summary lines.
int insertIndex(const std::vector<TKLInvoiceItemLine> &lines)
{
    // With three items followed by a footer the result is 3, so a new line pushes the summary
    // block down. Without summary lines it is the end of the list.
    for (int i = 0; i < int(lines.size()); ++i)
        if (KLInvoiceItemIsSummaryKind(lines[size_t(i)].rec.Nodetype))
            return i;
    return int(lines.size());
}

std::unique_ptr<TKLADQuery> openItems(const TKLInvoiceItemListModel &model, TKLADConnection &adc,
                                      const QString &invoiceitem_nr)
{
    const TKLInvoiceItemsSQL s = KLInvoiceItemsBuildSQL(model, invoiceitem_nr, &adc);
    return KLDBOpenSQLForward(s.sql, s.values, true, &adc);
}

} // namespace

bool KLReadInvoiceItems(TKLInvoiceItemListModel &model, TKLADConnection &adc)
{
    // Reset before the early return too, so the flag is cleared even when nothing is read.
    model.OpenTimesHaveBeenAdded = false;
    if (!KLIsGuidKeyText(model.MasterClient_Nr) && !KLIsGuidKeyText(model.MasterInvoice_Nr)
        && !model.DisplayDataWithoutMaster) {
        model.SetLines({});
        return true;
    }
    try {
        // Starts at zero so that an invoice without a row or with a null prepayment does not take
        // over the amount of the one shown before.
        Currency prepaid = 0;
        if (KLIsGuidKeyText(model.MasterInvoice_Nr)) {
            auto q = KLDBOpenSQLParams(u"select payment_prepaid from invoices where invoice_nr = :inv"_qs,
                                       {{u"inv"_qs, model.MasterInvoice_Nr}}, true, &adc);
            if (q && !q->Eof() && !q->Fields(0).IsNull())
                prepaid = q->Fields(0).AsCurrency();
        }
        // Rows are gathered in a local vector first. If a statement throws, the model still has
        // its previous lines and prepayment.
        std::vector<TKLInvoiceItemLine> lines;
        auto q = openItems(model, adc, QString());
        for (; q && !q->Eof(); q->Next())
            lines.push_back(lineOf(KLInvoiceItemFromRow(*q, model)));
        // The summary lines are rebuilt by the recalculation.
        model.SetInvoicePaymentPrepaid(prepaid);
        model.SetLines(std::move(lines));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool KLRereadInvoiceItem(TKLInvoiceItemListModel &model, TKLADConnection &adc, const QString &invoiceitem_nr)
{
    if (invoiceitem_nr.isEmpty())
        return false;
    bool found = false;
    try {
        // Uses the same statement as the list, filters included. An item that no longer matches
        // the filter text or dates therefore counts as not found and leaves the list, although it
        // is still stored.
        auto q = openItems(model, adc, invoiceitem_nr);
        if (q && !q->Eof()) {
            found = true;
            TKLInvoiceItemLine line = lineOf(KLInvoiceItemFromRow(*q, model));
            const TKLInvoiceItemPos pos = model.PosOfNr(invoiceitem_nr);
            // The whole line is replaced, children included, so the comment child appears, changes
            // or disappears with the stored comment. The line keeps its place even if its sort
            // value has changed.
            if (TKLInvoiceItemLine *old = model.At(pos)) {
                *old = std::move(line);
            } else {
                auto &lines = model.Lines();
                // The new line goes after the existing items regardless of the sort order; only a
                // full read sorts.
                lines.insert(lines.begin() + insertIndex(lines), std::move(line));
            }
        }
    } catch (const std::exception &) {
        // Leaves before the removal below, because a failed statement says nothing about whether
        // the item still exists.
        return false;
    }
    if (!found)
        model.RemoveByNr(invoiceitem_nr);
    // Runs for a refilled, an added and a removed line alike, since sums and numbers depend on all
    // three changes.
    model.RecalcGroupSum(true);
    return found;
}

namespace {

int storedNumber(const QString &section, const QString &key, int fallback, int last)
{
    // Keeps the number within the enum before callers cast it: with a last value of 3, a stored 99
    // becomes 3 and -4 becomes 0.
    return std::clamp(KLReadUserParam(section, key, TVariant(fallback)).toInt(), 0, last);
}

} // namespace

void KLInvoiceItemsReadSettings(TKLInvoiceItemListModel &model, const QString &section)
{
    if (section.isEmpty())
        return;
    model.SetFilterDate(TqvKLTreeFilterDate(storedNumber(section, QStringLiteral("FilterDate"), 0, int(klfdDateUserdefined))));
    model.GroupBy = TqvKLTreeInvoiceItemsGroupBy(storedNumber(section, QStringLiteral("GroupBy"), 0, int(klgbiiMonth)));
    model.GroupByCategory = KLReadUserParam(section, QStringLiteral("GroupByCategory"), TVariant(false)).toBool();
    // Starts from the current options so that kloeiiShowVAT, which is not among these settings,
    // keeps its value.
    TqvKLTreeInvoiceItemsOptionsExt options = model.OptionsExt();
    options.exclude(kloeiiShowOpenTimestamps);
    model.SetOptionsExt(options);
    model.SetOpenTimesDate(
        TqvKLTreeFilterDate(storedNumber(section, QStringLiteral("OpenTimesDate"), 0, int(klfdDateUserdefined))));
    model.OpenTimesSumUpMode = TqvKLTreeReportingSumUpMode(
        storedNumber(section, QStringLiteral("OpenTimesSumUpMode"), 0, int(klsurpWorkprocess)));
    model.OpenTimesSumUpByUser = KLReadUserParam(section, QStringLiteral("OpenTimesSumUpByUser"), TVariant(true)).toBool();
    if (KLReadUserParam(section, QStringLiteral("PrintTimestampList"), TVariant(false)).toBool())
        options.include(kloeiiPrintTimestamplist);
    else
        options.exclude(kloeiiPrintTimestamplist);
    // The copy still lacks the open-time preview, so this call does not bring it back. It
    // recalculates only if the timestamp-list option has changed.
    model.SetOptionsExt(options);
}

void KLInvoiceItemsWriteSettings(const TKLInvoiceItemListModel &model, const QString &section)
{
    if (section.isEmpty())
        return;
    // Enums are stored as their numbers, so reordering enum members would change the meaning of
    // settings already saved. Section and key names must match those in
    // KLInvoiceItemsReadSettings.
    KLWriteUserParam(section, QStringLiteral("FilterDate"), TVariant(int(model.FilterDate())));
    KLWriteUserParam(section, QStringLiteral("GroupBy"), TVariant(int(model.GroupBy)));
    KLWriteUserParam(section, QStringLiteral("GroupByCategory"), TVariant(model.GroupByCategory));
    KLWriteUserParam(section, QStringLiteral("OpenTimesDate"), TVariant(int(model.OpenTimesDate())));
    KLWriteUserParam(section, QStringLiteral("OpenTimesSumUpMode"), TVariant(int(model.OpenTimesSumUpMode)));
    KLWriteUserParam(section, QStringLiteral("OpenTimesSumUpByUser"), TVariant(model.OpenTimesSumUpByUser));
    // Written as 1 or 0 and read back with toBool. The state of the open-time preview is not
    // saved.
    KLWriteUserParam(section, QStringLiteral("PrintTimestampList"),
                     TVariant(model.OptionsExt().contains(kloeiiPrintTimestamplist) ? 1 : 0));
}

} // namespace kl
