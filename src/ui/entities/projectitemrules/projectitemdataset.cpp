// The item data set of the project items list.

#include "projectitemdataset.h"

#include "projectitemsums.h"

#include "currencies.h"
#include "guidkeys.h"
#include "pricetables.h"
#include "usernames.h"
#include "waitcursorscope.h"

#include <QMetaType>

#include <algorithm>
#include <unordered_set>

namespace kl {

namespace {

// One column of the data set. Only name and type are kept here; the value comes from
// KLProjectItemDatasetValues, which is tied to this table by position alone.
struct TProjectItemDatasetField {
    const char16_t *name;
    QMetaType::Type type;
};
constexpr QMetaType::Type kStr = QMetaType::QString;
constexpr QMetaType::Type kInt = QMetaType::Int;
constexpr QMetaType::Type kDate = QMetaType::QDateTime;
constexpr QMetaType::Type kFloat = QMetaType::Double;
// Money leaves as a plain double. Totals and profit are worked out in Currency beforehand, so the
// conversion is the last step and no sum is built on doubles here.
constexpr QMetaType::Type kMoney = QMetaType::Double;
// The order is a contract with KLProjectItemDatasetValues: the value at position n belongs to the
// field at position n. A field added, removed or moved here needs the same change there, or the
// later values land under the wrong names without a compile error.
const TProjectItemDatasetField kFields[] = {
    {u"projectitem_nr", kStr}, {u"projectitemname", kStr}, {u"itemcategoryname", kStr},
    {u"itemcategorycolor", kInt}, {u"itemcategory_nr", kStr}, {u"catalogitem_nr", kStr},
    {u"catalogitemnumber", kInt}, {u"catalogitemname", kStr}, {u"itemunit_nr", kStr}, {u"itemunitname", kStr},
    {u"itemdate", kDate}, {u"comment", kStr}, {u"quantity", kFloat}, {u"currency_lcid", kInt},
    {u"currencyname", kStr}, {u"client_nr", kStr}, {u"parent_project_nr", kStr}, {u"project_nr", kStr},
    {u"user_nr", kStr}, {u"username", kStr}, {u"location", kStr}, {u"vatpercentage", kFloat},
    {u"price_accountable", kMoney}, {u"price_payable", kMoney}, {u"TOTAL_PAYABLE", kMoney},
    {u"TOTAL_ACCOUNTABLE", kMoney}, {u"TOTAL_PROFIT", kMoney}, {u"DATERANGE_FROM", kDate},
    {u"DATERANGE_TILL", kDate}, {u"DATERANGE_MINUTESNEEDED", kInt}, {u"DATERANGE_PRICEPERHOUR", kMoney},
    {u"PROJECTITEMSTATE", kInt}, {u"ACCOUNTABLE", kInt}, {u"DATE_ACCOUNTED", kDate}, {u"clientname", kStr},
    {u"mainprojectname", kStr}, {u"projectname", kStr}, {u"projectnumber", kStr}, {u"mainprojectnumber", kStr},
    {u"clientnumber", kInt}, {u"clientid", kInt}, {u"bookingarchive_nr", kStr}, {u"bookingarchivename", kStr},
    {u"client_color", kInt}, {u"project_color", kInt}, {u"userdefined1", kStr}, {u"userdefined2", kStr},
    {u"userdefined3", kStr}, {u"userdefined4", kStr}, {u"userdefined5", kStr},
};

// A date of 0 means no date. It becomes a null value that still has the QDateTime type, so the
// column keeps its type and shows no base date.
QVariant dateValue(TDateTime value)
{
    return value == 0 ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(value.toQDateTime());
}

QVariant moneyValue(Currency value) { return CurrencyToDouble(value); }

// Lets through item nodes that have a key. Nodes without a record, nodes of another type and items
// with an empty key are left out, so callers may dereference the record of an accepted node.
bool isItemNode(const TVirtualNode *node)
{
    const TProjectItemRec *rec = KLProjectItemRecOf(node);
    return rec && rec->Nodetype == ntpiProjectItem && !rec->ProjectItem_Nr.isEmpty();
}

// Visits depth first, each parent before its children and siblings in their order. The start node
// itself is not visited.
template <typename Visit>
void forEachInTreeOrder(const TVirtualNode &node, const Visit &visit)
{
    for (const auto &child : node.children) {
        visit(child.get());
        forEachInTreeOrder(*child, visit);
    }
}

} // namespace

// Such a row needs both the fixed catalog item key and at least one minute. The minute check also
// guards the divisions by hours in KLProjectItemDatasetRowOf.
bool KLProjectItemIsBillingPeriodRow(const TProjectItemRec &rec)
{
    static const QString billingPeriod = QString::fromUtf16(KLCatalogItemBillingPeriod);
    return KLSameKey(rec.catalogitem_nr, billingPeriod) && rec.daterange_minutesneeded >= 1;
}

// Copies the record and derives prices, totals and the fallback user name. The usernameOf function
// may be empty, in which case KLGetUsername is asked.
TKLProjectItemDatasetRow KLProjectItemDatasetRowOf(const TProjectItemRec &rec, const QString &filterUser_Nr,
                                                   const std::function<QString(const QString &)> &usernameOf)
{
    TKLProjectItemDatasetRow r;
    r.projectitem_nr = rec.ProjectItem_Nr;
    r.projectitemname = rec.projectitemname;
    r.itemcategoryname = rec.itemcategoryname;
    r.itemcategorycolor = qint64(rec.categorycolor);
    r.itemcategory_nr = rec.itemcategory_nr;
    r.catalogitem_nr = rec.catalogitem_nr;
    r.catalogitemnumber = rec.catalogitemnumber;
    r.itemunit_nr = rec.itemunit_nr;
    r.itemunitname = rec.itemunitname;
    r.itemdate = rec.itemdate;
    r.comment = rec.nodecomment;
    r.currency_lcid = rec.currency_lcid;
    r.currencyname = GetCurrencySymbol(rec.currency_lcid);
    r.client_nr = rec.client_nr;
    r.parent_project_nr = rec.parent_project_nr;
    r.project_nr = rec.project_nr;
    r.user_nr = rec.user_nr;
    r.username = rec.username;
    // A name in the record wins. Otherwise the filter supplies it, and of several keys only the
    // first counts: "A;B" gives the name of A.
    if (r.username.isEmpty() && !filterUser_Nr.isEmpty()) {
        const QString first = filterUser_Nr.split(u';').first();
        r.username = usernameOf ? usernameOf(first) : KLGetUsername(first);
    }
    r.location = rec.location;
    r.vatpercentage = rec.vatpercentage;

    // prices and totals
    const long double factor = KLProjectItemQuantityFactor(&rec);
    const Currency sales = rec.PriceAccountable.value;
    const Currency purchase = rec.PricePayable.value;
    // Totals are built from the record's price and the factor, not from the hourly prices below,
    // so rounding of an hourly price does not reach them.
    r.TOTAL_PAYABLE = KLCurrencyTimes(purchase, factor);
    if (KLProjectItemIsBillingPeriodRow(rec)) {
        // The record holds the price of the whole period, while the row shows hours and a price
        // per hour. 90 minutes give a quantity of 1.5; a sales price of 150 becomes 100 per hour
        // and a purchase price of 60 becomes 40.
        const long double hours = rec.daterange_minutesneeded / 60.0L;
        r.quantity = double(hours);
        // An hourly rate stored in the record takes precedence; the rate is derived from the
        // period price only when none above 0 is stored.
        r.price_accountable = rec.daterange_priceperhour_extern.value > 0 ? rec.daterange_priceperhour_extern.value
                                                                          : KLCurrencyTimes(sales, 1.0L / hours);
        r.price_payable = KLCurrencyTimes(purchase, 1.0L / hours);
        // A period that is not accountable has a sales total of 0, so its profit is the negative
        // purchase total.
        const Currency salesTotal = rec.accountable ? KLCurrencyTimes(sales, factor) : 0;
        r.TOTAL_ACCOUNTABLE = salesTotal;
        r.TOTAL_PROFIT = salesTotal - r.TOTAL_PAYABLE;
    } else {
        r.quantity = rec.quantity;
        r.price_accountable = sales;
        r.price_payable = purchase;
        r.TOTAL_ACCOUNTABLE = KLCurrencyTimes(sales, factor);
        // Here the sales total stays in the row even if the item is not accountable; only the
        // profit ignores it. With sales 50, purchase 30 and a factor of 2, such an item shows 100
        // accountable, 60 payable and a profit of -60.
        r.TOTAL_PROFIT = (rec.accountable ? r.TOTAL_ACCOUNTABLE : 0) - r.TOTAL_PAYABLE;
    }

    r.DATERANGE_FROM = rec.daterange_from;
    r.DATERANGE_TILL = rec.daterange_till;
    r.DATERANGE_MINUTESNEEDED = rec.daterange_minutesneeded;
    // The stored rate goes out as it is, so it stays 0 where price_accountable was derived from
    // the period price.
    r.DATERANGE_PRICEPERHOUR = rec.daterange_priceperhour_extern.value;
    r.PROJECTITEMSTATE = int(rec.projectitemstate);
    r.ACCOUNTABLE = rec.accountable ? 1 : 0;
    r.DATE_ACCOUNTED = rec.date_accounted;
    r.clientname = rec.clientname;
    // The main project's columns stay empty when its name equals the project's, which avoids
    // showing the same name twice. Names are compared, not keys.
    if (rec.mainprojectname != rec.projectname) {
        r.mainprojectname = rec.mainprojectname;
        r.mainprojectnumber = rec.mainprojectnumber;
    }
    r.projectname = rec.projectname;
    r.projectnumber = rec.projectnumber;
    r.clientnumber = rec.clientid;
    r.clientid = rec.clientid;
    if (IsGUIDSet(rec.bookingarchive_nr))
        r.bookingarchive_nr = rec.bookingarchive_nr;
    r.client_color = qint64(rec.client_color);
    r.project_color = qint64(rec.project_color);
    r.userdefined = {rec.userdef1, rec.userdef2, rec.userdef3, rec.userdef4, rec.userdef5};
    return r;
}

// The pointers are borrowed from the tree and hold only as long as its nodes do. Without a root
// the list is empty.
std::vector<const TVirtualNode *> KLProjectItemsDatasetNodes(const TKLProjectItemsDatasetSource &source)
{
    std::vector<const TVirtualNode *> nodes;
    if (!source.root)
        return nodes;
    // Fewer than two selected nodes mean the whole list: one selected of 40 items gives 40, two
    // give those two. Selected nodes that are not items count here too, but are dropped below.
    const bool all = source.selected.size() < 2;
    // The set serves only for lookup; the result follows the tree's order, not the order of
    // selection.
    const std::unordered_set<const TVirtualNode *> selected(source.selected.begin(), source.selected.end());
    forEachInTreeOrder(*source.root, [&](const TVirtualNode *node) {
        if (isItemNode(node) && (all || selected.contains(node)))
            nodes.push_back(node);
    });
    return nodes;
}

std::vector<TKLProjectItemDatasetRow> KLProjectItemsDatasetRows(const TKLProjectItemsDatasetSource &source)
{
    std::vector<TKLProjectItemDatasetRow> rows;
    const std::vector<const TVirtualNode *> nodes = KLProjectItemsDatasetNodes(source);
    rows.reserve(nodes.size());
    for (const TVirtualNode *node : nodes)
        rows.push_back(KLProjectItemDatasetRowOf(*KLProjectItemRecOf(node), source.filterUser_Nr, source.usernameOf));
    // A grouped list keeps the order of the tree, so its groups stay together.
    if (source.groupBy != klgbpiNone)
        return rows;
    if (source.groupByCategory) {
        // The stable sort leaves rows of the same category in tree order. Case is ignored, and
        // rows without a category come first.
        std::stable_sort(rows.begin(), rows.end(), [](const TKLProjectItemDatasetRow &a, const TKLProjectItemDatasetRow &b) {
            return a.itemcategoryname.compare(b.itemcategoryname, Qt::CaseInsensitive) < 0;
        });
    } else {
        std::stable_sort(rows.begin(), rows.end(), [](const TKLProjectItemDatasetRow &a, const TKLProjectItemDatasetRow &b) {
            // Undated rows count as 0 and so come before rows with a later date; equal dates keep
            // the tree order.
            return double(a.itemdate) < double(b.itemdate);
        });
    }
    return rows;
}

// The cases mirror those in KLProjectItemsDatasetRows: grouping is tested first, then category or
// date. Change both together, so that index name and row order do not drift apart.
QString KLProjectItemsDatasetIndexName(const TKLProjectItemsDatasetSource &source)
{
    if (source.groupBy != klgbpiNone)
        return QStringLiteral("idxProjectitem_nr");
    return source.groupByCategory ? QStringLiteral("idxItemcategoryname") : QStringLiteral("idxItemdate");
}

QStringList KLProjectItemsDatasetFields()
{
    QStringList names;
    for (const TProjectItemDatasetField &f : kFields)
        names << QString::fromUtf16(f.name);
    return names;
}

// Values in the order of kFields. The empty string after catalogitemnumber holds the place of
// catalogitemname, which the row does not carry; dropping it would shift every later value by one
// column. Colours are narrowed to int to match their column type.
QVariantList KLProjectItemDatasetValues(const TKLProjectItemDatasetRow &r)
{
    return {r.projectitem_nr, r.projectitemname, r.itemcategoryname, int(r.itemcategorycolor),
            r.itemcategory_nr, r.catalogitem_nr, r.catalogitemnumber, QString(), r.itemunit_nr,
            r.itemunitname, dateValue(r.itemdate), r.comment, r.quantity, r.currency_lcid, r.currencyname,
            r.client_nr, r.parent_project_nr, r.project_nr, r.user_nr, r.username, r.location,
            r.vatpercentage, moneyValue(r.price_accountable), moneyValue(r.price_payable),
            moneyValue(r.TOTAL_PAYABLE), moneyValue(r.TOTAL_ACCOUNTABLE), moneyValue(r.TOTAL_PROFIT),
            dateValue(r.DATERANGE_FROM), dateValue(r.DATERANGE_TILL), r.DATERANGE_MINUTESNEEDED,
            moneyValue(r.DATERANGE_PRICEPERHOUR), r.PROJECTITEMSTATE, r.ACCOUNTABLE,
            dateValue(r.DATE_ACCOUNTED), r.clientname, r.mainprojectname, r.projectname, r.projectnumber,
            r.mainprojectnumber, r.clientnumber, r.clientid, r.bookingarchive_nr, r.bookingarchivename,
            int(r.client_color), int(r.project_color), r.userdefined[0], r.userdefined[1],
            r.userdefined[2], r.userdefined[3], r.userdefined[4]};
}

void KLProjectItemsDatasetAddFields(TKLExportRows &set)
{
    for (const TProjectItemDatasetField &f : kFields)
        set.AddField(QString::fromUtf16(f.name), int(f.type));
}

// The fields are added before the rows, as the values carry no names of their own. No rows still
// give a set with all its columns. The caller owns the result.
std::unique_ptr<TKLExportRows> KLProjectItemsDatasetOf(const std::vector<TKLProjectItemDatasetRow> &rows)
{
    auto set = std::make_unique<TKLExportRows>();
    KLProjectItemsDatasetAddFields(*set);
    for (const TKLProjectItemDatasetRow &r : rows)
        set->AddRow(KLProjectItemDatasetValues(r));
    return set;
}

std::unique_ptr<TKLExportRows> CreateProjectItemsDataset(const TKLProjectItemsDatasetSource &source)
{
    // The scope object needs a name: it then lives until the function returns and covers both
    // collecting the rows and filling the set, whereas an unnamed temporary would end on this
    // line.
    const WaitCursorScope wait;
    return KLProjectItemsDatasetOf(KLProjectItemsDatasetRows(source));
}

} // namespace kl
