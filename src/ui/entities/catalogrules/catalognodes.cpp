/*
 * Turns rows of the catalog statement into node records, places them in a flat vector under
 * currency and category groups, and derives cell texts, looks and the sort order from the records.
 * A row reader fills a record from the query's current row; the builder takes the records one by
 * one through add(), and finish() computes the group sums and hands the vector out. Parents are
 * indexes into that vector, and a group is pushed before its rows. A row is compared with the
 * group opened last, so rows must arrive sorted by currency and category if a group is to appear
 * once.
 */
#include "catalognodes.h"

#include "currencies.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "itemvat.h"

#include <QCollator>

#include <cmath>

namespace kl {

namespace {

// Gives -1 for a column the statement does not deliver, which read() turns into an empty text or 0
// instead of asking for a field.
int catalogColumnIndex(TKLADQuery &q, const char *name)
{
    const TKLField *f = q.FindField(QString::fromLatin1(name));
    return f ? f->Index() : -1;
}

// Currency units of an amount (four decimals), the fraction cut toward zero.
qint64 catalogWholeUnits(Currency amount)
{
    return amount / 10000;
}

// Reduces a 64-bit difference to -1, 0 or 1, so that a large one is not narrowed to int, where it
// could change its sign or become 0.
int catalogSign(qint64 v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

} // namespace

// The query is kept by reference and must outlive the reader. The indexes are taken once here, so
// the query has to keep the same column layout while rows are read.
TKLCatalogRowReader::TKLCatalogRowReader(TKLADQuery &query, double defaultVat)
    : m_query(query), m_defaultVat(defaultVat)
{
    m_key = catalogColumnIndex(query, "catalogitem_nr");
    m_name = catalogColumnIndex(query, "itemname");
    m_comment = catalogColumnIndex(query, "comment");
    m_number = catalogColumnIndex(query, "itemnumber");
    m_active = catalogColumnIndex(query, "active");
    m_unit = catalogColumnIndex(query, "itemunit_nr");
    m_unitName = catalogColumnIndex(query, "itemunitname");
    m_category = catalogColumnIndex(query, "itemcategory_nr");
    m_categoryName = catalogColumnIndex(query, "itemcategoryname");
    m_categoryColor = catalogColumnIndex(query, "itemcategorycolor");
    m_pricePayable = catalogColumnIndex(query, "price_payable");
    m_priceAccountable = catalogColumnIndex(query, "price_accountable");
    m_accountable = catalogColumnIndex(query, "accountable");
    m_quantity = catalogColumnIndex(query, "quantity");
    m_currency = catalogColumnIndex(query, "currency_lcid");
    m_vat = catalogColumnIndex(query, "vatpercentage");
}

void TKLCatalogRowReader::read(TKLCatalogNodeRec &rec) const
{
    const auto text = [this](int i) { return i < 0 ? QString() : m_query.Fields(i).AsString(); };
    const auto integer = [this](int i) { return i < 0 ? 0 : m_query.Fields(i).AsInteger(); };
    const auto money = [this](int i) { return i < 0 ? Currency(0) : m_query.Fields(i).AsCurrency(); };
    // Starts from a fresh record, so that a record reused for several rows keeps nothing of the
    // previous one in fields not set here, such as groupbytext and totalcount.
    rec = TKLCatalogNodeRec();
    rec.kind = TKLCatalogNodeKind::Item;
    rec.catalogitem_nr = text(m_key);
    rec.itemname = text(m_name);
    rec.comment = text(m_comment);
    rec.itemnumber = integer(m_number);
    rec.active = integer(m_active) != 0;
    rec.itemunit_nr = text(m_unit);
    rec.itemunit = text(m_unitName);
    rec.itemcategory_nr = text(m_category);
    rec.itemcategoryname = text(m_categoryName);
    // A missing column gives 0, which KLCatalogCellColorBox takes as no colour.
    rec.categorycolor = m_categoryColor < 0 ? 0 : m_query.Fields(m_categoryColor).AsLargeInt();
    rec.pricePayable = money(m_pricePayable);
    rec.priceAccountable = money(m_priceAccountable);
    rec.accountable = integer(m_accountable) != 0;
    rec.quantity = m_quantity < 0 ? 0 : m_query.Fields(m_quantity).AsFloat();
    rec.currency_lcid = integer(m_currency);
    // Has to follow the assignment of catalogitem_nr, because the item's key decides together with
    // the stored rate which VAT is shown.
    rec.vatpercentage =
        KLCatalogShownVat(rec.catalogitem_nr, m_vat < 0 ? 0 : m_query.Fields(m_vat).AsFloat(), m_defaultVat);
}

double KLCatalogShownVat(const QString &catalogitem_nr, double stored, double defaultVat)
{
    return KLCatalogTemplateVat(catalogitem_nr, stored, defaultVat);
}

// ---- placing the rows

TKLCatalogNodeBuilder::TKLCatalogNodeBuilder(const TKLCatalogItemsFilter &filter)
    : m_byCurrency(filter.GroupBy == klgbciCurrency), m_byCategory(filter.GroupByCategory)
{
}

// Appends the row, preceded by whatever groups it opens. With currency grouping alone, rows of the
// currencies 1031, 1031, 1033 give a group at 0, items at 1 and 2 with parent 0, a group at 3 and
// an item at 4 with parent 3. The group nodes copy what they need from rec before it is moved into
// the vector at the end.
void TKLCatalogNodeBuilder::add(TKLCatalogNodeRec rec)
{
    if (m_byCurrency) {
        const QString key = QString::number(rec.currency_lcid);
        if (!m_anyRow || key != m_currencyKey) {
            TKLCatalogPlacedNode group;
            group.rec.kind = TKLCatalogNodeKind::Currency;
            group.rec.currency_lcid = rec.currency_lcid;
            group.rec.groupbytext = KLCatalogCurrencyCaption(rec.currency_lcid);
            m_nodes.push_back(std::move(group));
            m_currencyNode = int(m_nodes.size()) - 1;
            // Forgets the category group of the previous currency. Otherwise a first row with the
            // same category name would be hung under the old currency's group.
            m_categoryNode = -1;
            m_currencyKey = key;
        }
    }
    m_anyRow = true;
    // Without currency grouping this is still -1, so the row or its category group lands at the
    // top level.
    int parent = m_currencyNode;
    if (m_byCategory && !KLCatalogIsNoneKey(rec.itemcategory_nr)) {
        // The name is compared, not the key: neighbouring categories of the same name share one
        // group, which carries the key and colour of the first row. The test for a negative index
        // must come first, since -1 cast to size_t would index far outside the vector.
        if (m_categoryNode < 0 || m_nodes[size_t(m_categoryNode)].rec.itemcategoryname != rec.itemcategoryname) {
            TKLCatalogPlacedNode group;
            group.rec.kind = TKLCatalogNodeKind::Category;
            group.rec.itemcategory_nr = rec.itemcategory_nr;
            group.rec.itemcategoryname = rec.itemcategoryname;
            group.rec.categorycolor = rec.categorycolor;
            group.rec.currency_lcid = rec.currency_lcid;
            group.rec.groupbytext = rec.itemcategoryname;
            group.parent = m_currencyNode;
            m_nodes.push_back(std::move(group));
            // The group is remembered by index, because later push_back calls may reallocate the
            // vector and would leave a pointer dangling.
            m_categoryNode = int(m_nodes.size()) - 1;
        }
        parent = m_categoryNode;
    }
    m_nodes.push_back({std::move(rec), parent});
}

// Call it once, after the last add(): the vector is moved out, while the remembered group indexes
// still refer to it, so nothing may be added afterwards. Until then the groups seen through
// nodes() have no sums.
std::vector<TKLCatalogPlacedNode> TKLCatalogNodeBuilder::finish()
{
    KLCatalogRecalcGroupSums(m_nodes);
    return std::move(m_nodes);
}

// Builds a list parallel to the nodes, so the parent indexes hold in both, lets
// CatalogRecalcGroupSum add up the items, and copies the results back by position. Group values
// are overwritten and old sums are not fed in, so it can be run again after items have changed.
void KLCatalogRecalcGroupSums(std::vector<TKLCatalogPlacedNode> &nodes)
{
    QList<TCatalogSumNode> sums;
    sums.reserve(qsizetype(nodes.size()));
    for (const TKLCatalogPlacedNode &n : nodes) {
        TCatalogSumNode s;
        s.isItem = n.rec.kind == TKLCatalogNodeKind::Item;
        s.parent = n.parent;
        if (s.isItem)
            s.item = n.rec.values();
        sums.append(s);
    }
    CatalogRecalcGroupSum(sums);
    // Items are skipped to keep their own prices and quantity; their entries served as input.
    for (size_t i = 0; i < nodes.size(); ++i) {
        TKLCatalogNodeRec &rec = nodes[i].rec;
        if (rec.kind == TKLCatalogNodeKind::Item)
            continue;
        const TCatalogSumNode &s = sums[qsizetype(i)];
        rec.pricePayable = s.pricePayable;
        rec.priceAccountable = s.priceAccountable;
        rec.quantity = s.quantity;
        rec.totalcount = s.totalcount;
    }
}

QString KLCatalogCurrencyCaption(int lcid)
{
    return lcid == 0 ? QStringLiteral("< Ohne Währung >") : GetCurrencySymbol(lcid);
}

// ---- cells

QString KLCatalogQuantityText(double quantity, bool percentUnit)
{
    // Two decimals are always shown, further ones when they are not zero: 1.5 shows two, 0.125
    // shows three. The limit is five, or four for the percent unit.
    return FormatFloat(percentUnit ? QStringLiteral("0.00##%") : QStringLiteral("0.00###"), quantity);
}

QString KLCatalogCellText(const TKLCatalogNodeRec &rec, int column, const TKLCatalogCellContext &context)
{
    const auto shown = [](const QString &text) { return text.isEmpty() ? QStringLiteral(" ") : text; };
    if (rec.kind != TKLCatalogNodeKind::Item)
        return shown(column == context.firstVisibleColumn ? rec.groupbytext : QString());
    // The test below depends on the numeric order of the header columns: for a SYSTEM item a
    // column numbered after vtcciComment is blanked, except the VAT. A new column's place in that
    // order therefore decides whether these items show it.
    const bool system = KLCatalogIsSystemCategory(rec.itemcategory_nr);
    const bool billingPeriod = KLCatalogIsBillingPeriod(rec.catalogitem_nr);
    // the SYSTEM items show nothing after the comment but their VAT
    if (system && column > vtcciComment && column != vtcciVat)
        return shown(QString());
    const TCatalogItemTotals totals = CatalogItemTotals(rec.values());
    // Without the right to see prices this yields an empty text, so the totals and the profit
    // disappear along with the unit prices.
    const auto money = [&](Currency amount) {
        return context.pricesVisible ? FormatCurrencyLCID(rec.currency_lcid, 2, true, amount) : QString();
    };
    switch (column) {
    case vtcciItemnumber: return shown(QString::number(rec.itemnumber));
    case vtcciItemname: return shown(rec.itemname);
    case vtcciActive: return rec.active ? QStringLiteral("J") : QStringLiteral("N");
    case vtcciCategory: return shown(rec.itemcategoryname);
    case vtcciComment: return shown(rec.comment);
    // The billing period hides its unit prices, but its totals further down are still shown.
    case vtcciPricePayable: return shown(billingPeriod ? QString() : money(rec.pricePayable));
    case vtcciPriceAccountable:
        return shown(billingPeriod || !rec.accountable ? QString() : money(rec.priceAccountable));
    case vtcciQuantity: return shown(KLCatalogQuantityText(rec.quantity, KLCatalogIsPercentUnit(rec.itemunit_nr)));
    case vtcciTotalPayable: return shown(money(totals.totalPayable));
    case vtcciTotalAccountable: return shown(rec.accountable ? money(totals.totalAccountable) : QString());
    case vtcciProfit: return shown(money(totals.profit));
    case vtcciVat: return shown(FormatFloat(QStringLiteral("0.00"), rec.vatpercentage));
    default: return shown(QString());
    }
}

// The percent unit gets no suffix because its quantity format already carries the sign. The number
// behind a group caption is totalcount, which is filled by KLCatalogRecalcGroupSums, so the sums
// must have been computed before groups are drawn.
QString KLCatalogCellSuffix(const TKLCatalogNodeRec &rec, int column, const TKLCatalogCellContext &context)
{
    if (rec.kind != TKLCatalogNodeKind::Item)
        return column == context.firstVisibleColumn ? QStringLiteral("/ %1").arg(rec.totalcount) : QString();
    if (column == vtcciQuantity && !KLCatalogIsPercentUnit(rec.itemunit_nr)
        && !KLCatalogIsSystemCategory(rec.itemcategory_nr))
        return rec.itemunit;
    return QString();
}

TKLTextLook KLCatalogCellLook(const TKLCatalogNodeRec &rec, int column, bool selected)
{
    // The blue byte is the highest and the red byte the lowest: 0x800000 is a half-bright blue,
    // 0x000080 a half-bright red.
    constexpr quint32 navy = 0x800000, grey = 0x808080, silver = 0xC0C0C0, maroon = 0x000080; // stored BGR
    TKLTextLook look;
    const auto colour = [&look](quint32 c) {
        look.hasColor = true;
        look.color = c;
    };
    if (rec.kind != TKLCatalogNodeKind::Item) {
        look.bold = true;
        colour(navy);
        return look;
    }
    if (KLCatalogIsSystemCategory(rec.itemcategory_nr)) {
        colour(navy);
        return look;
    }
    // The first matching rule wins. The profit's colour depends on the unit prices, not on the
    // profit shown: a payable price of 12 against an accountable one of 10 turns it maroon.
    if (column == vtcciPricePayable || column == vtcciPriceAccountable)
        colour(grey);
    else if (column == vtcciTotalAccountable && !rec.accountable)
        colour(selected ? grey : silver);
    else if (column == vtcciProfit && rec.pricePayable > rec.priceAccountable)
        colour(maroon);
    return look;
}

qint64 KLCatalogCellColorBox(const TKLCatalogNodeRec &rec, int column, const TKLCatalogCellContext &context)
{
    // Zero counts as no colour, so a stored black shows no box either. Currency groups match
    // neither kind test below and get none.
    if (rec.categorycolor <= 0)
        return 0;
    if (rec.kind == TKLCatalogNodeKind::Category)
        return column == context.firstVisibleColumn ? rec.categorycolor : 0;
    if (rec.kind == TKLCatalogNodeKind::Item && column == vtcciCategory && !KLCatalogIsNoneKey(rec.itemcategory_nr))
        return rec.categorycolor;
    return 0;
}

bool KLCatalogCellCornerMark(const TKLCatalogNodeRec &rec, int column, bool commentColumnVisible)
{
    return rec.kind == TKLCatalogNodeKind::Item && column == vtcciItemname && !commentColumnVisible
           && !rec.comment.isEmpty();
}

int KLCatalogCompare(const TKLCatalogNodeRec &a, const TKLCatalogNodeRec &b, int column)
{
    // Built once on first use. The locale is fixed to German, so umlauts sort alike whatever the
    // system's locale is.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::German, QLocale::Germany));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    // The difference is cut, not the two values: 10.90 against 10.00 differs by 0.90 and gives 0,
    // while 10.90 against 9.90 gives 1. The quantity and VAT comparison below works the same way.
    const auto money = [](Currency x, Currency y) { return catalogSign(catalogWholeUnits(x - y)); };
    const auto number = [](double x, double y) { return catalogSign(qint64(std::trunc(x - y))); };
    switch (column) {
    case vtcciItemname: return collator.compare(a.itemname, b.itemname);
    case vtcciCategory: return collator.compare(a.itemcategoryname, b.itemcategoryname);
    case vtcciComment: return collator.compare(a.comment, b.comment);
    // Without a sort column (-1) the item number decides, as in catalogSortField.
    case -1:
    // Widened before subtracting, since the difference of two ints can overflow an int.
    case vtcciItemnumber: return catalogSign(qint64(a.itemnumber) - b.itemnumber);
    case vtcciActive: return catalogSign(int(a.active) - int(b.active));
    case vtcciPricePayable: return money(a.pricePayable, b.pricePayable);
    case vtcciPriceAccountable: return money(a.priceAccountable, b.priceAccountable);
    case vtcciQuantity: return number(a.quantity, b.quantity);
    case vtcciTotalPayable:
        return money(CatalogItemTotals(a.values()).totalPayable, CatalogItemTotals(b.values()).totalPayable);
    case vtcciTotalAccountable:
        return money(CatalogItemTotals(a.values()).totalAccountable, CatalogItemTotals(b.values()).totalAccountable);
    case vtcciProfit: return money(CatalogItemTotals(a.values()).profit, CatalogItemTotals(b.values()).profit);
    case vtcciVat: return number(a.vatpercentage, b.vatpercentage);
    default: return 0;
    }
}

} // namespace kl
