/*
 * Sums unbilled time entries into rows and turns them into a grand total node with one child per
 * row. KLProjectItemsReadOpenTimes drives it: it drops the old block, lets the source fill the
 * rows, has KLProjectItemsOpenTimesBlock build the records without touching the store, then
 * inserts them. The SQL source groups and prices entry by entry; the block adds up and derives
 * hourly rates. A failed read and a result without minutes both end with no block in the store.
 * The entry keys travel along as semicolon-separated text in included_timestamps.
 */
#include "projectitemopentimes.h"

#include "bookingprice.h"
#include "guidkeys.h"
#include "kladquery.h"
#include "pricetables.h"
#include "projectitemsums.h"
#include "timesbilling.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace kl {

// ---- the stand-in

namespace {

// The entry is t, its project p (alias suffix p) and the project's parent pp (suffix mp). The
// parent is inner joined, so an entry shows up only if parent_project_nr names an existing
// project, whereas a missing user or client leaves null columns and keeps the entry. The text must
// end inside the where clause, because Read appends further "and" conditions and the order by.
const QString kOpenTimesSQL = QStringLiteral(
    "select t.times_nr, t.project_nr, t.user_nr, t.itemdate, t.minutesneeded, t.state, "
    "p.client_nr, p.projectname, p.accountmode, p.roundmode, p.getpricefrom as getpricefromp, "
    "p.billingunit as billingunitp, p.priceperbillingunit as priceperbillingunitp, "
    "p.flatrateprice as flatratepricep, pp.getpricefrom as getpricefrommp, pp.billingunit as billingunitmp, "
    "pp.priceperbillingunit as priceperbillingunitmp, pp.flatrateprice as flatratepricemp, "
    "u.firstname, u.lastname, u.billingunit as billingunituser, "
    "u.priceperbillingunit as priceperbillingunituser, u.priceperbillingunitinternal as pricepbuinternaluser, "
    "c.currency_lcid "
    "from times t "
    "inner join projects p on p.project_nr = t.project_nr "
    "inner join projects pp on pp.project_nr = p.parent_project_nr "
    "left join users u on u.user_nr = t.user_nr "
    "left join clients c on c.client_nr = p.client_nr "
    "where t.storniert is null and (t.state = 0 or t.state is null) and ")
    + KLTimesUnlinkedCondition(QStringLiteral("t"))
    + QStringLiteral(" and (t.bookingarchive_nr is null or t.bookingarchive_nr = :emptyguid) "
                     "and t.tilltime is not null and p.storniert is null and p.accountmode > 0");

// Reads the current record by column alias, so the names here must match the select list of
// kOpenTimesSQL.
TKLTimestampRates ratesOf(TKLADQuery &q)
{
    const auto f = [&q](const char *name) -> TKLField & { return q.FieldByName(QLatin1String(name)); };
    TKLTimestampRates r;
    r.AccountMode = f("accountmode").AsInteger();
    r.TimestampState = f("state").AsInteger();
    r.RoundMode = f("roundmode").AsInteger();
    r.GetPriceFromP = f("getpricefromp").AsInteger();
    r.BillingUnitP = f("billingunitp").AsInteger();
    r.PricePerBillingUnitP = f("priceperbillingunitp").AsCurrency();
    r.FlatratePriceP = f("flatratepricep").AsCurrency();
    r.GetPriceFromMP = f("getpricefrommp").AsInteger();
    r.BillingUnitMP = f("billingunitmp").AsInteger();
    r.PricePerBillingUnitMP = f("priceperbillingunitmp").AsCurrency();
    r.FlatratePriceMP = f("flatratepricemp").AsCurrency();
    r.BillingUnitUser = f("billingunituser").AsInteger();
    r.PricePerBillingUnitUser = f("priceperbillingunituser").AsCurrency();
    r.PricePerBillingUnitInternalUser = f("pricepbuinternaluser").AsCurrency();
    return r;
}

} // namespace

KL_DEFINE_SLOT(KLProjectItemsOpenTimesSourceHook)

bool TKLOpenTimesSQLStandIn::Read(const TKLOpenTimesQuery &query, std::vector<TKLOpenTimeRow> &rows)
{
    // Cleared first, so an early return with false leaves no rows of an earlier read.
    rows.clear();
    QString sql = kOpenTimesSQL;
    TKLBoundValues values;
    // An unset key adds no condition, so with neither master set the entries of all projects are
    // read. A key that is set but unusable fails the read instead of widening it.
    if (IsGUIDSet(query.MasterProject_Nr)) {
        if (!KLKeyUsable(query.MasterProject_Nr, u"Offene Zeiten"))
            return false;
        sql += QStringLiteral(" and (p.project_nr = :mproject or p.parent_project_nr = :mproject)");
        values.append({QStringLiteral("mproject"), query.MasterProject_Nr});
    }
    if (IsGUIDSet(query.MasterClient_Nr)) {
        if (!KLKeyUsable(query.MasterClient_Nr, u"Offene Zeiten"))
            return false;
        sql += QStringLiteral(" and (p.client_nr = :mclient or pp.client_nr = :mclient)");
        values.append({QStringLiteral("mclient"), query.MasterClient_Nr});
    }
    if (query.FilterDateFrom > 0) {
        sql += QStringLiteral(" and t.itemdate >= :pfrom");
        values.append({QStringLiteral("pfrom"), DateOf(query.FilterDateFrom).toQDateTime()});
    }
    if (query.FilterDateTill > 0) {
        // The upper bound is exclusive and one day on, so entries with a time of day on the last
        // day still count: a till of 31 March 14:00 becomes itemdate < 1 April 00:00.
        sql += QStringLiteral(" and t.itemdate < :ptill");
        values.append({QStringLiteral("ptill"), TDateTime(DateOf(query.FilterDateTill) + 1.0).toQDateTime()});
    }
    // Ordering by date puts each row at the place of its earliest entry; times_nr settles ties, so
    // the order is repeatable.
    sql += QStringLiteral(" order by t.itemdate, t.times_nr");
    try {
        auto q = KLDBOpenSQLParams(sql, values, false, m_adc);
        // Maps a group key to an index in rows, not to a pointer, since push_back may move the
        // elements.
        QHash<QString, size_t> rowOf;
        for (; !q->Eof(); q->Next()) {
            const auto f = [&q](const char *name) -> TKLField & { return q->FieldByName(QLatin1String(name)); };
            const QString project = f("project_nr").AsString();
            const QString user = f("user_nr").AsString();
            // Without SumUpByUser the user is left out of the key, so the entries of all users of
            // a project fall into one row, whose user_nr and username stay empty.
            const QString key = KLGuidKeyUpper(project) + (query.SumUpByUser ? KLGuidKeyUpper(user) : QString());
            auto found = rowOf.constFind(key);
            const TKLTimestampRates rates = ratesOf(*q);
            if (found == rowOf.constEnd()) {
                TKLOpenTimeRow row;
                row.reportitemname = f("projectname").AsString();
                row.client_nr = f("client_nr").AsString();
                row.project_nr = project;
                if (query.SumUpByUser) {
                    row.user_nr = user;
                    row.username = QString(f("firstname").AsString() + u' ' + f("lastname").AsString()).trimmed();
                }
                row.currency_lcid = f("currency_lcid").AsInteger();
                TKLBillingUnitPrice unit;
                // The displayed unit and rate come from the first entry of the group, while the
                // totals below are priced with the rates of each entry.
                GetPricePerBillingUnit(unit, rates);
                row.PricePerBillingUnit = unit.PricePerBillingUnit;
                row.BillingUnit = unit.BillingUnit;
                found = rowOf.insert(key, rows.size());
                rows.push_back(row);
            }
            // Taken only after the push_back above, which could invalidate an earlier reference.
            TKLOpenTimeRow &row = rows[*found];
            int minutes = f("minutesneeded").AsInteger();
            const TDateTime day = DateOf(f("itemdate").AsDateTime());
            // priced as the time-entry list prices an entry, the price tables aside
            TKLTimestampPrices prices;
            GetTimestampPrices(prices, minutes, QString(), QString(), day, rates);
            row.TotalMinutesNeeded += minutes;
            row.TotalPriceIntern += prices.PriceIntern;
            row.TotalPriceExtern += prices.PriceExtern;
            // 0 marks a range not yet set, so the first entry's day replaces it.
            if (row.daterange_min <= 0 || day < row.daterange_min)
                row.daterange_min = day;
            row.daterange_max = std::max(row.daterange_max.days(), day.days());
            row.times_nr << f("times_nr").AsString();
        }
    } catch (const std::exception &) {
        // A failure midway must not pass on partial sums.
        rows.clear();
        return false;
    }
    return true;
}

// ---- the block

namespace {

// The amount divided, rounded to four decimals, ties to even; 0 for a divisor of 0.
Currency dividedOrZero(Currency amount, long double divisor)
{
    if (divisor == 0)
        return 0;
    return KLCurrencyTimes(amount, 1.0L / divisor);
}

} // namespace

QString KLProjectItemsBillingPeriodText(TDateTime from, TDateTime till, const TKLOpenTimesEnv &env)
{
    if (from == 0 && till == 0)
        return QString();
    // One open end still gives a text. rangeText is tested first, as calling an empty
    // std::function throws; the label then stands with nothing after its colon.
    return QStringLiteral("Abrechnungszeitraum") + QStringLiteral(": %1").arg(env.rangeText ? env.rangeText(from, till)
                                                                                           : QString());
}

std::optional<TKLOpenTimesBlock> KLProjectItemsOpenTimesBlock(const std::vector<TKLOpenTimeRow> &rows,
                                                             const TKLOpenTimesQuery &query,
                                                             const TKLOpenTimesEnv &env)
{
    // Minutes decide, not the number of rows: rows that add up to 0 give no block. Past the check
    // below, rows holds at least one element.
    int totalMinutes = 0;
    for (const TKLOpenTimeRow &row : rows)
        totalMinutes += row.TotalMinutesNeeded;
    if (totalMinutes <= 0)
        return std::nullopt;
    TKLOpenTimesBlock block;
    TProjectItemRec &grand = block.grandTotal;
    grand.Nodetype = ntpiTimestampGrandTotal;
    grand.nodetext = QStringLiteral("Noch nicht verbuchte Zeiten");
    grand.projectitemname = grand.nodetext;
    grand.nodecomment = QStringLiteral("Hier sind sämtliche noch nicht in der Leistungserfassung verbuchten Zeiten "
                                       "enthalten.\r\nUm diese endgültig abzurechnen müssen sie als Leistungsposten "
                                       "verbucht werden.");
    grand.nodeimageindex = 135;
    grand.itemunitname = QStringLiteral("Stunden");
    grand.itemunit_nr = QString::fromUtf16(KLItemUnitHours);
    grand.catalogitem_nr = QString::fromUtf16(KLCatalogItemBillingPeriod);
    grand.itemcategory_nr = QString::fromUtf16(KLItemCategoryTimes);
    grand.itemcategoryname = QStringLiteral("Zeiten");
    grand.categorycolor = env.timesCategoryColor;
    grand.accountable = true;
    grand.currency_lcid = -1;
    grand.IsSameCurrency = true;
    QStringList allTimes;
    for (const TKLOpenTimeRow &row : rows) {
        TProjectItemRec rec;
        rec.Nodetype = ntpiTimestampTotal;
        rec.nodeimageindex = 61;
        QString text = row.reportitemname;
        const QString name = row.username.trimmed();
        // With the project name "Umbau" and the user name "Team 1" the text becomes "Umbau - Team
        // 1"; without a project name it is the user name alone, and with neither the fallback
        // "Aufwand" below applies.
        if (query.SumUpByUser && query.SumUpMode != klsurpUser && IsGUIDSet(row.user_nr) && !env.singleUser
            && !name.isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral(" - ")) + name;
        if (text.isEmpty())
            text = QStringLiteral("Aufwand");
        rec.nodetext = text;
        rec.projectitemname = text;
        rec.client_nr = row.client_nr;
        rec.project_nr = row.project_nr;
        rec.user_nr = row.user_nr;
        rec.username = row.username;
        rec.currency_lcid = row.currency_lcid;
        rec.daterange_project_nr = row.project_nr;
        // Hours: 90 minutes give 1.5. daterange_minutesneeded keeps the whole minutes beside the
        // float.
        rec.quantity = float(row.TotalMinutesNeeded / 60.0);
        rec.daterange_minutesneeded = row.TotalMinutesNeeded;
        // Internal amounts go to the payable side and external ones to the accountable side; the
        // grand total and the posting use the same pairing.
        rec.PricePayable.value = row.TotalPriceIntern;
        rec.PriceAccountable.value = row.TotalPriceExtern;
        rec.accountable = true;
        rec.IsSameCurrency = true;
        // The requested period wins over the entries' days: with a filter from 1 to 31 March and
        // entries from 5 to 20 March the row says 1 to 31 March. An open end falls back to the
        // first or last entry's day.
        rec.daterange_from = query.FilterDateFrom > 0 ? query.FilterDateFrom : row.daterange_min;
        rec.daterange_till = query.FilterDateTill > 0 ? query.FilterDateTill : row.daterange_max;
        rec.daterange_timestampstate = row.state;
        // no minutes or no billing unit: no rate rather than a division by zero
        rec.daterange_priceperhour_intern.value = dividedOrZero(row.TotalPriceIntern, row.TotalMinutesNeeded / 60.0L);
        // This rate comes from the billing unit, not from the totals: 25.00 per 15 minutes is 25 /
        // 0.25 = 100.00 per hour. The internal rate above is the total over the hours worked, so
        // 150.00 for 90 minutes is 100.00. A unit of 60 takes the price as it is, without a
        // division or rounding.
        rec.daterange_priceperhour_extern.value = row.BillingUnit == 60
                                                      ? row.PricePerBillingUnit
                                                      : dividedOrZero(row.PricePerBillingUnit, row.BillingUnit / 60.0L);
        rec.daterange_priceperbillingunit_extern.value = row.PricePerBillingUnit;
        rec.daterange_BillingUnit_Extern = row.BillingUnit;
        if (IsGUIDSet(row.bookingarchive_nr))
            rec.bookingarchive_nr = row.bookingarchive_nr;
        rec.itemunitname = QStringLiteral("Std.");
        rec.itemunit_nr = QString::fromUtf16(KLItemUnitHours);
        rec.catalogitem_nr = QString::fromUtf16(KLCatalogItemBillingPeriod);
        rec.itemcategory_nr = grand.itemcategory_nr;
        rec.itemcategoryname = grand.itemcategoryname;
        rec.categorycolor = grand.categorycolor;
        // Needs the dates set above; the posting builds its item comment from the same two dates.
        rec.nodecomment = KLProjectItemsBillingPeriodText(rec.daterange_from, rec.daterange_till, env);
        rec.included_timestamps = row.times_nr.join(u';');

        grand.quantity += rec.quantity;
        grand.daterange_minutesneeded += row.TotalMinutesNeeded;
        grand.PricePayable.value += row.TotalPriceIntern;
        grand.PriceAccountable.value += row.TotalPriceExtern;
        grand.currency_lcid = row.currency_lcid;
        // A row whose start is 0 must not pull the total's start down to 0, so only set dates
        // compete; for the end the maximum takes care of this by itself.
        if (rec.daterange_from > 0 && (grand.daterange_from <= 0 || rec.daterange_from < grand.daterange_from))
            grand.daterange_from = rec.daterange_from;
        grand.daterange_till = std::max(grand.daterange_till.days(), rec.daterange_till.days());
        // Empty lists are left out, so the joined text holds no empty pieces. The rows' texts use
        // the same separator, so the total ends up with one flat list of keys.
        if (!rec.included_timestamps.isEmpty())
            allTimes << rec.included_timestamps;
        // Comes last, since rec must not be read after the move.
        block.rows.push_back(std::move(rec));
    }
    grand.included_timestamps = allTimes.join(u';');
    return block;
}

PVirtualNode KLProjectItemsReadOpenTimes(TKLProjectItemNodeStore &store, const TKLOpenTimesQuery &query,
                                         TKLOpenTimesSource &source, const TKLOpenTimesEnv &env)
{
    // The old block goes before the read, so a failed read leaves the list without a block rather
    // than with stale sums.
    if (PVirtualNode old = KLFindProjectItemNodeByType(*store.root(), ntpiTimestampGrandTotal))
        store.remove(old);
    std::vector<TKLOpenTimeRow> rows;
    if (!source.Read(query, rows))
        return nullptr;
    std::optional<TKLOpenTimesBlock> block = KLProjectItemsOpenTimesBlock(rows, query, env);
    if (!block)
        return nullptr;
    // The total goes in first because the rows need its node as their parent; add appends, so they
    // keep the order of the source.
    PVirtualNode grand = store.insertFirst(std::move(block->grandTotal));
    for (TProjectItemRec &row : block->rows)
        store.add(grand, std::move(row));
    // A total that got no children from the store does not stay behind as a lone root node.
    if (!grand->hasChildren()) {
        store.remove(grand);
        return nullptr;
    }
    store.setExpanded(grand, true);
    return grand;
}

} // namespace kl
