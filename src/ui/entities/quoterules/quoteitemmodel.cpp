/*
 * Holds a quote's item rows in memory, reads them from the database and keeps their amounts and
 * sums current. A reading turns the model's grouping, sort column and filter into one SQL
 * statement, fetches the rows and hands them to SetItems, which recalculates. Changes of the
 * options and re-read rows also end in RecalcGroupSum, the one place where the stored sums are
 * replaced. The grouping, sort and filter fields only shape the next statement; setting them
 * leaves the loaded rows as they are. Code that changes rows through Items() has to call
 * RecalcGroupSum itself, or sums and positions stay stale.
 */
#include "quoteitemmodel.h"

#include "guidkeys.h"
#include "itemliststatement.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"

#include <algorithm>

namespace kl {

TKLQuoteItemsEnv KLQuoteItemsEnvFromSession(TKLADConnection *adc)
{
    TKLQuoteItemsEnv env;
    env.pricesVisible = KLHasRight(QString::fromUtf16(KLRightPricesVisibleQuote));
    env.mayEdit = KLHasRight(QString::fromUtf16(KLRightQuoteEdit));
    // Without a system configuration the struct's own defaults stay in force: 19 percent VAT and
    // rounding per item.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        env.defaultVAT = sys->invoice_default_vat;
        env.roundMode = sys->invoice_roundmode;
    }
    env.user_nr = KLCurrentUserNr();
    env.singleUser = KLIsSingleUser();
    // The users table is queried only for a well-formed key. Without one, or without a matching
    // row, the price per billing unit stays 0 and the unit 60 minutes.
    if (KLIsGuidKeyText(env.user_nr)) {
        auto q = KLDBOpenSQLParams(QStringLiteral("select billingunit, priceperbillingunit from users "
                                                  "where user_nr = :usr"),
                                   {{QStringLiteral("usr"), env.user_nr}}, true, adc);
        if (q && !q->Eof()) {
            env.userBillingUnit = q->Fields(0).AsInteger();
            env.userPricePerBillingUnit = q->Fields(1).AsCurrency();
        }
    }
    // A stored unit of zero or less counts as one hour, so users of this value can rely on it
    // being at least 1.
    if (env.userBillingUnit < 1)
        env.userBillingUnit = 60;
    return env;
}

int TKLQuoteItemModel::IndexOf(const QString &quoteitem_nr) const
{
    // An empty key never matches, so a row that has no key yet can't be found by accident.
    if (quoteitem_nr.isEmpty())
        return -1;
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i].quoteitem_nr.compare(quoteitem_nr, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The pointer leads into the row list itself. Adding, removing or sorting rows, which includes a
// renumbering recalculation, can make it dangle or point to another item, so use it at once and
// look it up again afterwards.
TQuoteItemValues *TKLQuoteItemModel::FindByNr(const QString &quoteitem_nr)
{
    const int i = IndexOf(quoteitem_nr);
    return i < 0 ? nullptr : &m_items[i];
}

void TKLQuoteItemModel::SetShowVAT(bool value)
{
    if (m_showVAT == value)
        return;
    m_showVAT = value;
    // Switching VAT changes amounts but not the order of the rows, so the positions are left
    // alone.
    RecalcGroupSum(false);
}

void TKLQuoteItemModel::SetDiscountPercentage(double value)
{
    if (m_discount == value)
        return;
    m_discount = value;
    RecalcGroupSum(true);
}

void TKLQuoteItemModel::RecalcGroupSum(bool renumber)
{
    TQuoteSumOptions options;
    options.showVAT = m_showVAT;
    options.roundMode = m_env.roundMode;
    options.discountPercentage = m_discount;
    // The qualifier is needed: inside the class the plain name finds this method, not the free
    // function that does the calculation. The options are built anew on each call, so a
    // recalculation always uses the current VAT switch, discount and round mode.
    m_sums = kl::RecalcGroupSum(m_items, options, renumber);
    // Sorting follows the calculation because that is what assigns the new positions; afterwards
    // list order and positions agree again.
    if (renumber)
        SortByPosition();
    ++m_recalcs;
}

void TKLQuoteItemModel::SortByPosition()
{
    // Stability matters for equal positions, such as several deleted rows at 9999. Positions 2,
    // 9999, 1, 9999 become 1, 2, 9999, 9999, with the two deleted rows in their former order.
    std::stable_sort(m_items.begin(), m_items.end(), [](const TQuoteItemValues &a, const TQuoteItemValues &b) {
        return a.orderpos_intern < b.orderpos_intern;
    });
}

std::vector<TKLQuoteSummaryRow> TKLQuoteItemModel::SummaryRows() const
{
    std::vector<TKLQuoteSummaryRow> rows;
    if (!m_env.pricesVisible)
        return rows;
    rows.push_back(TKLQuoteSummaryRow::Footer);
    // Tested against 0 rather than for a positive value, so a surcharge (negative discount) gets
    // its two rows as well. With a discount of 10 and VAT shown the list has five rows; with
    // neither, just Footer and FooterTotal.
    if (m_discount != 0) {
        rows.push_back(TKLQuoteSummaryRow::Discount);
        rows.push_back(TKLQuoteSummaryRow::DiscountSum);
    }
    if (m_showVAT)
        rows.push_back(TKLQuoteSummaryRow::VAT);
    rows.push_back(TKLQuoteSummaryRow::FooterTotal);
    return rows;
}

Currency TKLQuoteItemModel::SummaryTotal(TKLQuoteSummaryRow row) const
{
    switch (row) {
    case TKLQuoteSummaryRow::Footer: return m_sums.footerTotal;
    case TKLQuoteSummaryRow::Discount: return m_sums.TotalDiscountPrice;
    case TKLQuoteSummaryRow::DiscountSum: return m_sums.TotalPriceWithDiscount;
    case TKLQuoteSummaryRow::VAT: return m_sums.TotalVAT;
    case TKLQuoteSummaryRow::FooterTotal: return m_sums.grossTotal;
    }
    return 0;
}

void TKLQuoteItemModel::PostingCommitted()
{
    // Deleted rows stay in the list until the commit, since posting still needs them to write the
    // deletion. They go before the recalculation, so the remaining rows are renumbered without
    // them.
    m_items.removeIf([](const TQuoteItemValues &item) { return item.deleted; });
    m_modified = false;
    RecalcGroupSum(true);
}

// Besides the rows, the message of the last cell edit is dropped, as it referred to a row that may
// be gone. The options, masters and filter survive.
void TKLQuoteItemModel::SetItems(QList<TQuoteItemValues> items)
{
    m_items = std::move(items);
    m_modified = false;
    InputMessage.clear();
    RecalcGroupSum(true);
}

void TKLQuoteItemModel::SetFilterDate(TqvKLTreeFilterDate value)
{
    m_filterDate = value;
    GetDateRangeFromFilterDate(value, FilterDateFrom, FilterDateTill);
}

QString KLQuoteItemsSelectSQL(bool oneItem)
{
    // The column order is a contract with readItems, which fetches the fields by index 0 to 21; a
    // new column belongs at the end, or the indexes there must move along. Unit and category are
    // inner joins, so an item shows up only if both of its keys exist in their tables, which is
    // why items without them carry the "none" key instead of an empty one.
    const QString sql = QStringLiteral("SELECT qi.quoteitem_nr, qi.quote_nr, qi.itemtext, qi.comment, qi.itemdate, qi.orderpos, "
                          "qi.itemposnumber, qi.itemtype, qi.itemunit_nr, qi.catalogitem_nr, qi.catalogitemnumber, "
                          "qi.quantity, qi.discountpercentage, qi.price, qi.total, qi.vat, qi.discountprice, "
                          "qi.vatpercentage, iu.itemunitname as itemunitname, ic.itemcategoryname, "
                          "ic.color as itemcategorycolor, ic.itemcategory_nr "
                          "FROM quoteitems qi, itemunits iu, itemcategory ic WHERE qi.storniert is null "
                          "and qi.itemunit_nr = iu.itemunit_nr and qi.itemcategory_nr = ic.itemcategory_nr "
                          "and qi.quote_nr = :quote");
    return sql + (oneItem ? QStringLiteral(" and qi.quoteitem_nr = :item") : QString())
           + QStringLiteral(" ORDER BY qi.orderpos");
}

namespace {

TKLItemListView itemListView(const TKLQuoteItemModel &model)
{
    TKLItemListView v;
    // Grouping by project adds no group part, because all rows belong to a single quote; it is
    // treated like no grouping.
    v.group = model.GroupBy == klgbqiQuote  ? TKLItemListGroup::Master
              : model.GroupBy == klgbqiMonth ? TKLItemListGroup::Month
                                             : TKLItemListGroup::None;
    v.groupByCategory = model.GroupByCategory;
    v.sortIsCategory = model.SortColumn == qicCategory;
    v.descending = model.SortDescending;
    switch (model.SortColumn) {
    case qicItemtext: v.sortColumn = QStringLiteral("qi.itemtext"); break;
    case qicCategory: v.sortColumn = QStringLiteral("ic.itemcategoryname"); break;
    case qicQuantity: v.sortColumn = QStringLiteral("qi.quantity"); break;
    case qicPrice: v.sortColumn = QStringLiteral("qi.price"); break;
    case qicDiscountPrice: v.sortColumn = QStringLiteral("qi.discountprice"); break;
    case qicDiscountPercent: v.sortColumn = QStringLiteral("qi.discountpercentage"); break;
    case qicVATPercent: v.sortColumn = QStringLiteral("qi.vatpercentage"); break;
    case qicVAT: v.sortColumn = QStringLiteral("qi.vat"); break;
    // Position, catalog number, unit and total have no sort expression of their own and fall back
    // to the stored position.
    default: v.sortColumn = QStringLiteral("qi.orderpos"); break;
    }
    KLSetItemListFilter(v, model.FilterText, model.FilterDate(), model.FilterDateFrom, model.FilterDateTill);
    return v;
}

} // namespace

QString KLQuoteItemsSQLSortOrder(const TKLQuoteItemModel &model)
{
    return KLItemListSortOrder(QStringLiteral("qi"), QStringLiteral("quote_nr"), itemListView(model));
}

TKLQuoteItemsSQL KLQuoteItemsBuildSQL(const TKLQuoteItemModel &model, const QString &quoteitem_nr, TKLADConnection *adc)
{
    const TKLADConnection *connection = KLDBConnectionOrMain(adc);
    const int dbType = connection ? connection->GetDatabasetype() : kldbtUnknown;
    TKLQuoteItemsSQL out;
    // The position order of the base statement is replaced here by the order of the view.
    out.sql = KLDBSetOrderBy(KLQuoteItemsSelectSQL(!quoteitem_nr.isEmpty()), KLQuoteItemsSQLSortOrder(model));
    out.values << qMakePair(QStringLiteral("quote"), QVariant(model.MasterQuote_Nr));
    if (!quoteitem_nr.isEmpty())
        out.values << qMakePair(QStringLiteral("item"), QVariant(quoteitem_nr));
    KLItemListAddFilter(out.sql, out.values, QStringLiteral("qi"), itemListView(model), dbType);
    return out;
}

namespace {

QList<TQuoteItemValues> readItems(TKLADConnection &adc, const QString &quote_nr, const QString &quoteitem_nr,
                                  const QString &client_nr, const QString &project_nr, double defaultVAT,
                                  const TKLQuoteItemsSQL *shown = nullptr)
{
    QList<TQuoteItemValues> items;
    // A malformed key ends in an empty list without a query. An empty item key is valid and means
    // all items of the quote.
    if (!KLIsGuidKeyText(quote_nr) || (!quoteitem_nr.isEmpty() && !KLIsGuidKeyText(quoteitem_nr)))
        return items;
    TKLBoundValues values{{QStringLiteral("quote"), quote_nr}};
    if (!quoteitem_nr.isEmpty())
        values << qMakePair(QStringLiteral("item"), QVariant(quoteitem_nr));
    // With `shown` its own bound values are used, since the filter may have added some; the local
    // ones serve just the plain statement.
    auto q = shown ? KLDBOpenSQLForward(shown->sql, shown->values, true, &adc)
                   : KLDBOpenSQLForward(KLQuoteItemsSelectSQL(!quoteitem_nr.isEmpty()), values, true, &adc);
    if (!q)
        return items;
    for (; !q->Eof(); q->Next()) {
        TQuoteItemValues v;
        v.quoteitem_nr = q->Fields(0).AsString();
        v.quote_nr = q->Fields(1).AsString();
        v.itemtext = q->Fields(2).AsString();
        v.comment = q->Fields(3).AsString();
        v.itemdate = q->Fields(4).AsDateTime();
        v.orderpos_intern = q->Fields(5).AsInteger();
        v.itemposnumber = q->Fields(6).AsString();
        const int kind = q->Fields(7).AsInteger();
        // A stored kind outside the enum's range is read as a normal item, so the cast can't
        // produce an unknown kind: -1 or a number above kliiElementPartialPayment becomes
        // kliiElementInvoiceitem.
        v.itemtype = kind >= 0 && kind <= int(kliiElementPartialPayment) ? TKLInvoiceItemType(kind)
                                                                           : kliiElementInvoiceitem;
        v.itemunit_nr = q->Fields(8).AsString();
        v.catalogitem_nr = q->Fields(9).AsString();
        v.catalogitemnumber = q->Fields(10).AsInteger();
        v.quantity = q->Fields(11).AsFloat();
        v.discountpercentage = q->Fields(12).AsFloat();
        v.price = RoundCurrency(2, q->Fields(13).AsCurrency());
        v.total = RoundCurrency(2, q->Fields(14).AsCurrency());
        v.vat = RoundCurrency(2, q->Fields(15).AsCurrency());
        v.discountprice = RoundCurrency(2, q->Fields(16).AsCurrency());
        v.vatpercentage = QuoteItemEffectiveVATRate(q->Fields(17).AsFloat(), defaultVAT);
        v.itemunitname = q->Fields(18).AsString();
        v.itemcategoryname = q->Fields(19).AsString();
        v.itemcategorycolor = quint32(q->Fields(20).AsInteger());
        v.itemcategory_nr = q->Fields(21).AsString();
        v.client_nr = client_nr;
        v.project_nr = project_nr;
        // Free text counts as multiline even when it has no line break yet; other kinds do so once
        // their text contains one.
        v.multiline = v.itemtype == kliiElementText || v.itemtext.contains(u'\n');
        items << v;
    }
    return items;
}

} // namespace

QList<TQuoteItemValues> KLReadQuoteItems(TKLADConnection &adc, const QString &quote_nr, const QString &client_nr,
                                         const QString &project_nr, double defaultVAT)
{
    return readItems(adc, quote_nr, QString(), client_nr, project_nr, defaultVAT);
}

void KLReadQuoteItemsShown(TKLQuoteItemModel &model, TKLADConnection &adc)
{
    const TKLQuoteItemsSQL shown = KLQuoteItemsBuildSQL(model, QString(), &adc);
    model.SetItems(readItems(adc, model.MasterQuote_Nr, QString(), model.MasterClient_Nr, model.MasterProject_Nr,
                             model.Env().defaultVAT, &shown));
}

void KLQuoteItemsReadSettings(TKLQuoteItemModel &model, const QString &section)
{
    if (section.isEmpty())
        return;
    // The highest valid group value is passed along as the limit, which keeps the cast to the enum
    // below in range. Nothing is read from the database here, so call this before reading the
    // items.
    const TKLItemListStoredView view = KLReadItemListStoredView(section, int(klgbqiMonth));
    model.SetFilterDate(TqvKLTreeFilterDate(view.filterDate));
    model.GroupBy = TqvKLTreeQuoteItemsGroupBy(view.groupBy);
    model.GroupByCategory = view.groupByCategory;
}

void KLQuoteItemsWriteSettings(const TKLQuoteItemModel &model, const QString &section)
{
    if (!section.isEmpty())
        KLWriteItemListStoredView(section, {int(model.FilterDate()), int(model.GroupBy), model.GroupByCategory});
}

TQuoteSums KLQuoteStoredSums(TKLADConnection &adc, const QString &quote_nr)
{
    if (!KLIsGuidKeyText(quote_nr))
        return {};
    auto q = KLDBOpenSQLParams(QStringLiteral("select client_nr, project_nr, hasvat, discountpercentage from quotes "
                                              "where quote_nr = :quote"),
                               {{QStringLiteral("quote"), quote_nr}}, true, &adc);
    if (!q || q->Eof())
        return {};
    TKLQuoteItemsEnv env;
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        env.defaultVAT = sys->invoice_default_vat;
        env.roundMode = sys->invoice_roundmode;
    }
    TKLQuoteItemModel model(env);
    // VAT switch and discount are set while the model is still empty; SetItems then calculates the
    // rows once with both in place. Rights are not loaded, as the sums don't depend on them.
    model.SetShowVAT(q->FieldByName(QStringLiteral("hasvat")).AsInteger() != 0);
    model.SetDiscountPercentage(q->FieldByName(QStringLiteral("discountpercentage")).AsFloat());
    model.SetItems(KLReadQuoteItems(adc, quote_nr, q->FieldByName(QStringLiteral("client_nr")).AsString(),
                                    q->FieldByName(QStringLiteral("project_nr")).AsString(), env.defaultVAT));
    return model.Sums();
}

bool KLRereadQuoteItem(TKLQuoteItemModel &model, TKLADConnection &adc, const QString &quoteitem_nr)
{
    const TKLQuoteItemsSQL shown = KLQuoteItemsBuildSQL(model, quoteitem_nr, &adc);
    const QList<TQuoteItemValues> found = readItems(adc, model.MasterQuote_Nr, quoteitem_nr, model.MasterClient_Nr,
                                                    model.MasterProject_Nr, model.Env().defaultVAT, &shown);
    // The position is looked up before the cases are told apart: a known row is removed or
    // overwritten in place, an unknown one appended. The modified mark is left as it was, so
    // pending edits of other rows still count.
    const int at = model.IndexOf(quoteitem_nr);
    if (found.isEmpty()) {
        if (at >= 0)
            model.Items().removeAt(at);
    } else if (at >= 0) {
        model.Items()[at] = found.first();
    } else {
        model.Items() << found.first();
    }
    // Runs even when nothing was found, because a removed row changes the sums and leaves a gap in
    // the positions.
    model.RecalcGroupSum(true);
    return !found.isEmpty();
}

} // namespace kl
