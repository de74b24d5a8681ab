/*
 * Builds the statement for billable, unbilled project items, reads its rows into records, and
 * settles how those records are counted, shown and sorted. KLBuildProjectItemsSelectSQL adds a
 * condition for each filter in use and then the limits of security level and visibility. Its
 * result carries text and bound values together to KLReadProjectItemsSelect. The cell, static text
 * and compare functions then take a row's values from its record alone. The selection holds only
 * keys, so it does not depend on which rows are loaded.
 */
#include "projectitemsselect.h"

#include "currencies.h"
#include "guidkeys.h"
#include "kl_datetime.h"
#include "kl_listcollation.h"
#include "kl_sysutils.h"
#include "listsqlbuild.h"
#include "pricetables.h"
#include "projectitemcells.h"
#include "projectitemtypes.h"
#include "sqlbuilders.h"
#include "timetexts.h"

#include <cmath>

namespace kl {

namespace {

// Tells only whether a filter is in use. Whether the key is well formed is decided later, when it
// is bound.
bool filterSet(const QString &key)
{
    return !key.trimmed().isEmpty() && !IsGUIDEmpty(key.trimmed());
}

const QString kOwnItems = QStringLiteral("pi.user_nr = :kluser_nr");

// Which items the visibility mode and the rights let the user see.
void visibility(TKLListSqlBuild &b, TqvKLVisibilityMode mode, const TKLProjectItemsSession &s)
{
    // Blank text is left out, because an empty term would break the WHERE clause.
    const auto add = [&](const QString &condition) {
        if (!condition.trimmed().isEmpty())
            b.where(condition);
    };
    const bool multi = s.workgroupMode == klwmMultiWorkgroup;
    // With workgroups active a mode counts only together with its right. Mode klvmAll without
    // rightAll, for example, fails the test of the last branch and ends at the user's own items.
    if (s.workgroupModeActive) {
        if (mode == klvmWorkgroup && s.rightWorkgroup) {
            if (multi && s.workgroupUsersProjects)
                add(s.workgroupUsersProjects(QStringLiteral("u"), QStringLiteral("p"), s.userNr, QString(),
                                             s.rightWorkgroupUsersKey, s.rightWorkgroupProjectsKey));
            else if (s.workgroupMode == klwmSingleworkgroup && filterSet(s.currentWorkgroup_Nr))
                b.oneKey(QStringLiteral("p.created_workgroup_nr = %1"), s.currentWorkgroup_Nr,
                         QStringLiteral("pis_wg"));
        } else if (multi && mode == klvmInChargeOfWorkgroup && (s.rightWorkgroupUsers || s.rightWorkgroupProjects)) {
            // The alias of users or projects is passed only where the matching right is set, so
            // the condition can refer only to what the user may see.
            if (s.workgroupLeader)
                add(s.workgroupLeader(s.rightWorkgroupUsers ? QStringLiteral("u") : QString(),
                                      s.rightWorkgroupProjects ? QStringLiteral("p") : QString(), s.userNr, QString()));
            return;
        } else if (!((mode == klvmInChargeOfProject && s.rightInChargeOfProject) || (mode == klvmAll && s.rightAll))) {
            b.where(kOwnItems);
        }
    } else {
        // Without workgroups any one of these rights lifts the limit to own items, provided the
        // mode is not klvmOwn. A single user gets no such limit in any mode.
        const bool anyRight = s.rightAll || s.rightWorkgroup || s.rightInChargeOfProject || s.rightWorkgroupUsers
                              || s.rightWorkgroupProjects;
        if (!(mode != klvmOwn && anyRight) && !s.singleUser)
            b.where(kOwnItems);
    }
    // This narrows the result. The branches above add no own-items limit for this mode and right,
    // so here the user must be in charge, or second in charge, of the item's project or of its
    // parent.
    if (mode == klvmInChargeOfProject && s.rightInChargeOfProject)
        b.where(QStringLiteral("p.user_nr = :kluser_nr or pp.user_nr = :kluser_nr or p.secondincharge_nr = :kluser_nr "
                               "or pp.secondincharge_nr = :kluser_nr"));
}

// Formats in the currency of the item itself, so rows of one list can show different currencies.
QString money(const TProjectItemRec &rec, Currency amount)
{
    return FormatCurrencyLCID(rec.currency_lcid, 2, true, amount);
}

// Needs nothing but the < operator, so it serves both Currency and double.
template <typename T>
int sign(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

TKLProjectItemsStatement KLBuildProjectItemsSelectSQL(const TKLProjectItemsSelectFilter &f,
                                                      const TKLProjectItemsSession &s)
{
    TKLListSqlBuild b;
    // The subquery must leave out null keys: NOT IN against a list containing a null is never
    // true, and the list would stay empty. The inner joins also drop an item whose unit, user,
    // project or parent project is not found. The text already ends in ORDER BY, so conditions
    // added later have to be placed ahead of it.
    b.sql = QStringLiteral(
        "SELECT pi.*, u.firstname, u.lastname, u.persnr, iu.shortcut as itemunitname "
        " FROM projectitems pi, projects p, projects pp, users u, itemunits iu "
        " WHERE pi.storniert is null "
        " AND pi.accountable <> 0 and pi.date_accounted is null and pi.projectitem_nr not in (select projectitem_nr "
        "from invoiceitems where storniert is null and projectitem_nr is not null)"
        " AND pi.project_nr = p.project_nr "
        " AND pp.project_nr = p.parent_project_nr "
        " AND iu.itemunit_nr = pi.itemunit_nr "
        " AND pi.user_nr = u.user_nr "
        " ORDER BY pi.itemdate, pi.projectitemname");
    // Tested without trimming, so a search text of blanks still counts as a filter.
    if (!f.searchText.isEmpty())
        b.where(KLLikeContains(QStringLiteral("pi.projectitemname"),
                               b.bind(QStringLiteral("pis_text"), KLDBLikeContainsPattern(f.searchText))));
    if (filterSet(f.project_nr)) {
        // The same key is bound under two names because the condition uses it twice. An empty k1
        // means that the key was refused, and 1 = 0 then gives an empty list instead of an
        // unfiltered one.
        const QString k1 = b.bindKey(QStringLiteral("pis_prj1"), f.project_nr);
        const QString k2 = b.bindKey(QStringLiteral("pis_prj2"), f.project_nr);
        b.where(k1.isEmpty() ? QStringLiteral("(1 = 0)")
                             : QStringLiteral("(p.project_nr = %1 OR p.parent_project_nr = %2 )").arg(k1, k2));
    }
    if (filterSet(f.client_nr))
        b.oneKey(QStringLiteral("(p.client_nr = %1 )"), f.client_nr, QStringLiteral("pis_client"));
    if (filterSet(f.user_nr))
        b.oneKey(QStringLiteral("(pi.user_nr = %1 )"), f.user_nr, QStringLiteral("pis_user"));
    if (f.dateFrom != 0)
        b.where(QStringLiteral("(pi.itemdate >= %1)")
                    .arg(b.bind(QStringLiteral("pis_from"), DateOf(f.dateFrom).toQDateTime())));
    // Compares with the start of the following day. With dateTill on 31 March the limit is 1 April
    // 0:00, so an item of 31 March 15:00 is still included.
    if (f.dateTill != 0)
        b.where(QStringLiteral("(pi.itemdate < %1)")
                    .arg(b.bind(QStringLiteral("pis_till"), TDateTime(double(DateOf(f.dateTill)) + 1).toQDateTime())));
    // A project without a security level is open to every user.
    if (!s.builtInUser)
        b.where(QStringLiteral("(p.securitylevel <= %1 or p.securitylevel is null) ")
                    .arg(b.bind(QStringLiteral("pis_level"), s.securityLevel)));
    visibility(b, f.visibilitymode, s);
    if (filterSet(f.itemcategory_nr))
        b.oneKey(QStringLiteral("pi.itemcategory_nr = %1 "), f.itemcategory_nr, QStringLiteral("pis_cat"));
    TKLProjectItemsStatement out;
    out.sql = b.sql;
    out.params = b.params;
    // The days go back without their time part, as they were used in the conditions; 0 still means
    // no limit.
    out.dateFrom = f.dateFrom == 0 ? TDateTime(0) : DateOf(f.dateFrom);
    out.dateTill = f.dateTill == 0 ? TDateTime(0) : DateOf(f.dateTill);
    return out;
}

std::vector<TProjectItemRec> KLReadProjectItemsSelect(const TKLProjectItemsStatement &statement, bool showError,
                                                      TKLADConnection *adc)
{
    std::vector<TProjectItemRec> rows;
    const auto q = KLDBOpenSQLForward(statement.sql, statement.params, showError, adc);
    // The fields are looked up once, before the loop. The references belong to q and give the
    // values of its current row, so q must live until the last row is read.
    TKLField &key = q->FieldByName(QStringLiteral("projectitem_nr"));
    TKLField &name = q->FieldByName(QStringLiteral("projectitemname"));
    TKLField &comment = q->FieldByName(QStringLiteral("comment"));
    TKLField &itemdate = q->FieldByName(QStringLiteral("itemdate"));
    TKLField &quantity = q->FieldByName(QStringLiteral("quantity"));
    TKLField &payable = q->FieldByName(QStringLiteral("price_payable"));
    TKLField &accountableprice = q->FieldByName(QStringLiteral("price_accountable"));
    TKLField &accountable = q->FieldByName(QStringLiteral("accountable"));
    TKLField &firstname = q->FieldByName(QStringLiteral("firstname"));
    TKLField &lastname = q->FieldByName(QStringLiteral("lastname"));
    TKLField &catalogitem = q->FieldByName(QStringLiteral("catalogitem_nr"));
    TKLField &unit = q->FieldByName(QStringLiteral("itemunitname"));
    TKLField &unitKey = q->FieldByName(QStringLiteral("itemunit_nr"));
    TKLField &user = q->FieldByName(QStringLiteral("user_nr"));
    TKLField &project = q->FieldByName(QStringLiteral("project_nr"));
    TKLField &currency = q->FieldByName(QStringLiteral("currency_lcid"));
    TKLField &from = q->FieldByName(QStringLiteral("daterange_from"));
    TKLField &till = q->FieldByName(QStringLiteral("daterange_till"));
    TKLField &minutes = q->FieldByName(QStringLiteral("daterange_minutesneeded"));
    for (q->First(); !q->Eof(); q->Next()) {
        TProjectItemRec r;
        r.Nodetype = ntpiProjectItem;
        r.ProjectItem_Nr = key.AsString();
        r.nodetext = name.AsString();
        r.projectitemname = r.nodetext;
        r.nodecomment = comment.AsString();
        r.itemdate = itemdate.AsDateTime();
        // Quantity is narrowed to float here, so very long fractions lose digits.
        r.quantity = float(quantity.AsFloat());
        r.PricePayable.value = payable.AsCurrency();
        r.PriceAccountable.value = accountableprice.AsCurrency();
        r.accountable = accountable.AsBoolean();
        const QString last = lastname.AsString();
        // The last name decides: without it the user name stays empty, even if a first name is
        // stored.
        r.username = last.isEmpty() ? QString() : last + QStringLiteral(", ") + firstname.AsString();
        r.catalogitem_nr = catalogitem.AsString();
        r.itemunitname = unit.AsString();
        r.itemunit_nr = unitKey.AsString();
        r.user_nr = user.AsString();
        r.project_nr = project.AsString();
        r.currency_lcid = currency.AsInteger();
        // Set for every row and not derived from the currency read above.
        r.IsSameCurrency = true;
        r.daterange_from = from.AsDateTime();
        r.daterange_till = till.AsDateTime();
        r.daterange_minutesneeded = minutes.AsInteger();
        rows.push_back(std::move(r));
    }
    return rows;
}

// A key ticked again keeps its first place: ticking A, B, A leaves A, B.
void TKLProjectItemsSelection::tick(const QString &key)
{
    if (!contains(key))
        m_keys << key;
}

void TKLProjectItemsSelection::untick(const QString &key)
{
    for (qsizetype i = 0; i < m_keys.size(); ++i)
        if (KLSameKey(m_keys[i], key)) {
            // Returning at once is enough, since tick lets no key in twice, and it also ends the
            // loop before the shifted indexes matter.
            m_keys.removeAt(i);
            return;
        }
}

bool TKLProjectItemsSelection::contains(const QString &key) const
{
    for (const QString &k : m_keys)
        if (KLSameKey(k, key))
            return true;
    return false;
}

// The selected number can be larger than the listed one, because ticked keys hidden by a filter
// still count.
QString KLProjectItemsSelectCountText(int listed, int selected)
{
    return selected == 0 ? QStringLiteral("Gefundene Leistungsposten: %1").arg(listed)
                         : QStringLiteral("Gewählte Leistungsposten: %1").arg(selected);
}

bool KLProjectItemsSelectIsPeriod(const TProjectItemRec &rec)
{
    return KLSameKey(rec.catalogitem_nr, QString::fromUtf16(KLCatalogItemBillingPeriod));
}

Currency KLProjectItemsSelectPriceShown(const TProjectItemRec &rec, Currency price)
{
    // The stored price covers the whole period. A price of 150 for 90 minutes gives 150 × 60 / 90
    // = 100 an hour. The test for minutes above 0 also prevents a division by zero.
    if (KLProjectItemsSelectIsPeriod(rec) && rec.daterange_minutesneeded > 0)
        return KLCurrencyTimes(price, 60.0L / (long double)rec.daterange_minutesneeded);
    return price;
}

QString KLProjectItemsSelectCellText(const TProjectItemRec &rec, int column)
{
    const bool period = KLProjectItemsSelectIsPeriod(rec);
    switch (column) {
    case klpisDate: return DateToStr(rec.itemdate);
    case klpisName: return rec.nodetext;
    // A billing period shows its minutes as a time, since its quantity says nothing about the
    // hours worked.
    case klpisQuantity:
        return period ? KLMinutesToTimeString(rec.daterange_minutesneeded) : FormatFloat(QStringLiteral("0.00##"), rec.quantity);
    case klpisPricePayable: return money(rec, KLProjectItemsSelectPriceShown(rec, rec.PricePayable.value));
    case klpisPriceAccountable:
        return rec.accountable ? money(rec, KLProjectItemsSelectPriceShown(rec, rec.PriceAccountable.value)) : QString();
    case klpisTotal:
        // An item that is not accountable has no total and no accountable price, while its payable
        // price is still shown.
        if (!rec.accountable)
            return QString();
        // For a period the stored price already is the total. With 90 minutes at 150 the price
        // column shows 100 and this one 150.
        return money(rec, period ? rec.PriceAccountable.value : KLProjectItemTotal(rec, rec.PriceAccountable.value));
    case klpisUser: return rec.username;
    case klpisComment: return rec.nodecomment;
    default: return QString();
    }
}

QString KLProjectItemsSelectStaticText(const TProjectItemRec &rec, int column)
{
    return column == klpisQuantity ? rec.itemunitname : QString();
}

// Compares stored values, not the shown ones: a billing period sorts by the price of the whole
// period, although its cell shows the hourly price.
int KLProjectItemsSelectCompare(const TProjectItemRec &a, const TProjectItemRec &b, int column)
{
    switch (column) {
    case klpisDate: return sign(std::floor(double(a.itemdate)), std::floor(double(b.itemdate)));
    case klpisName: return KLListCompare(a.nodetext, b.nodetext);
    case klpisUser: return KLListCompare(a.username, b.username);
    case klpisComment: return KLListCompare(a.nodecomment, b.nodecomment);
    case klpisQuantity: {
        // Quantities less than 1 apart count as equal: 2.5 against 2.0 gives 0, while 3.5 against
        // 2.0 gives 1.
        const double whole = std::trunc(double(a.quantity) - double(b.quantity));
        return sign(whole, 0.0);
    }
    case klpisPricePayable: return sign(a.PricePayable.value, b.PricePayable.value);
    case klpisPriceAccountable:
    // Amounts are kept in ten-thousandths, and the integer division drops the fraction: 19.99 and
    // 19.10 both become 19 and compare as equal.
    case klpisTotal: return sign(a.PriceAccountable.value / 10000, b.PriceAccountable.value / 10000);
    default: return 0;
    }
}

} // namespace kl
