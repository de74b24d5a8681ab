/*
 * Builds the list's statement from the filter and reads the currencies and categories its menus
 * offer. Search text, currency and keys travel as named parameters, while the SQL text itself is
 * put together from fixed pieces. Items whose storniert is set are left out from the start. The
 * order is set first and the conditions are added afterwards, so this relies on
 * KLDBAddWhereCondition placing them ahead of the ORDER BY.
 */
#include "catalogsquery.h"

#include "guidkeys.h"
#include "sortorder.h"
#include "sqlbuilders.h"

#include <QStringList>

namespace kl {

namespace {

// Header columns without a case of their own, such as the active mark, the totals and the profit,
// are ordered by the item name.
QString catalogSortField(int column)
{
    switch (column) {
    case vtcciItemnumber: return QStringLiteral("ci.itemnumber");
    case vtcciCategory: return QStringLiteral("ic.itemcategoryname");
    case vtcciComment: return QStringLiteral("ci.comment");
    case vtcciPricePayable: return QStringLiteral("ci.price_payable");
    case vtcciPriceAccountable: return QStringLiteral("ci.price_accountable");
    case vtcciQuantity: return QStringLiteral("ci.quantity");
    case vtcciVat: return QStringLiteral("ci.vatpercentage");
    case -1: return QStringLiteral("ci.itemnumber");
    default: return QStringLiteral("ci.itemname");
    }
}

} // namespace

// The group fields lead the order so that the rows of a group come together, which
// TKLCatalogNodeBuilder needs to open it once. With both groupings and a descending sort by
// category the prefix is "ci.currency_lcid,ic.itemcategoryname desc"; with another sort column the
// category carries no direction and so ascends.
QString KLCatalogItemsSQLSortOrder(const TKLCatalogItemsFilter &f)
{
    const Qt::SortOrder direction = f.SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder;
    QString prefix = f.GroupBy == klgbciCurrency ? QStringLiteral("ci.currency_lcid") : QString();
    if (f.GroupByCategory) {
        if (!prefix.isEmpty())
            prefix += u',';
        prefix += QStringLiteral("ic.itemcategoryname");
        if (f.SortColumn == vtcciCategory)
            prefix += f.SortDescending ? QStringLiteral(" desc") : QStringLiteral(" asc");
    }
    return KLJoinSortOrder(prefix, catalogSortField(f.SortColumn), direction);
}

// " 12 " gives 12; "12a" and numbers too large for an int give -1, and the search then compares
// the item number with -1.
int KLCatalogSearchNumber(const QString &text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? number : -1;
}

// With an empty catalogitem_nr the statement covers the whole list; with a key it is narrowed to
// that item, and the filter still applies.
TKLCatalogStatement KLBuildCatalogItemsSQL(const TKLCatalogItemsFilter &f, const QString &catalogitem_nr)
{
    TKLCatalogStatement st;
    st.sql = QStringLiteral(
        "SELECT ci.*, iu.shortcut as itemunitname, ic.itemcategoryname, ic.color as itemcategorycolor "
        "FROM catalogitems ci, itemunits iu, itemcategory ic "
        "WHERE ci.storniert is null and iu.itemunit_nr = ci.itemunit_nr and ic.itemcategory_nr = ci.itemcategory_nr");
    st.sql = KLDBSetOrderBy(st.sql, KLCatalogItemsSQLSortOrder(f));
    const auto where = [&st](const QString &condition) { st.sql = KLDBAddWhereCondition(st.sql, condition); };
    // A search for "12" finds names containing 12 as well as the item numbered exactly 12.
    if (!f.FilterText.isEmpty()) {
        st.params.append({QStringLiteral("ci_text"), KLDBLikeContainsPattern(f.FilterText)});
        st.params.append({QStringLiteral("ci_number"), KLCatalogSearchNumber(f.FilterText)});
        where(u'(' + KLDBLikeCondition(QStringLiteral("ci.itemname"), QStringLiteral("ci_text"))
              + QStringLiteral(" or ci.itemnumber = :ci_number)"));
    }
    if (f.FilterCurrency > 0) {
        st.params.append({QStringLiteral("ci_currency"), f.FilterCurrency});
        where(QStringLiteral("ci.currency_lcid = :ci_currency"));
    }
    QStringList categories;
    for (const QString &part : f.FilterItemCategory_Nr.split(u';', Qt::SkipEmptyParts)) {
        const QString key = part.trimmed();
        // Parts that are no GUID are skipped, and the parameters are numbered by the keys
        // accepted: of three parts with a bad one in the middle, ci_cat1 and ci_cat2 remain. If no
        // part is usable, no category condition is added.
        if (!KLIsGuidKeyText(key))
            continue;
        const QString name = QStringLiteral("ci_cat%1").arg(categories.size() + 1);
        st.params.append({name, key});
        categories << QStringLiteral("(ci.itemcategory_nr = :%1)").arg(name);
    }
    if (!categories.isEmpty())
        where(u'(' + categories.join(QStringLiteral(" OR ")) + u')');
    if (f.FilterStatus == klfsciActiveOnly)
        where(QStringLiteral("ci.active <> 0"));
    else if (f.FilterStatus == klfsciInactiveOnly)
        where(QStringLiteral("ci.active = 0"));
    if (!f.OptionsExt.contains(kloeciShowSystemRecords)) {
        st.params.append({QStringLiteral("ci_system"), QString::fromUtf16(catalogkeys::SystemCategory)});
        where(QStringLiteral("ci.itemcategory_nr <> :ci_system"));
    }
    // A malformed key leads to "1 = 0" and thus to no rows; merely dropping the condition would
    // return the whole list instead of one item.
    if (!catalogitem_nr.isEmpty()) {
        const QString key = catalogitem_nr.trimmed();
        if (KLIsGuidKeyText(key)) {
            st.params.append({QStringLiteral("ci_item"), key});
            where(QStringLiteral("ci.catalogitem_nr = :ci_item"));
        } else {
            where(QStringLiteral("1 = 0"));
        }
    }
    return st;
}

// Currency 0 is left out because a FilterCurrency of 0 means no currency filter.
QList<int> KLCatalogItemCurrencies()
{
    QList<int> lcids;
    auto q = KLDBOpenSQLForward(QStringLiteral("select currency_lcid from catalogitems where storniert is null "
                                               "and currency_lcid > 0 group by currency_lcid order by currency_lcid"),
                                {}, true, nullptr);
    for (q->First(); !q->Eof(); q->Next())
        lcids << q->Fields(0).AsInteger();
    return lcids;
}

// Reads the category table itself, so categories that no item uses are included, unlike the
// currencies above.
QList<TKLCatalogCategory> KLCatalogItemCategories()
{
    QList<TKLCatalogCategory> list;
    auto q = KLDBOpenSQLForward(QStringLiteral("select itemcategoryname, itemcategory_nr, color from itemcategory "
                                               "where storniert is null order by itemcategoryname"),
                                {}, true, nullptr);
    for (q->First(); !q->Eof(); q->Next())
        list.append({q->FieldByName(QStringLiteral("itemcategory_nr")).AsString(),
                     q->FieldByName(QStringLiteral("itemcategoryname")).AsString(),
                     q->FieldByName(QStringLiteral("color")).AsLargeInt()});
    return list;
}

} // namespace kl
