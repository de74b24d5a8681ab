/*
 * Bills a period of recorded times as one invoice item and ties the time entries to it. The same
 * TKLDateRangeFilter feeds the visible list (KLDateRangeSetTimesFilter) and the SQL condition
 * (KLDateRangeTimesCondition). KLSaveDateRange builds that condition, counts the entries, asks
 * about marking them and fills the record, but writes no entries; it hands back a link.
 * KLLinkDateRangeTimes or KLRunDateRangeTimesLink then performs the update from that link.
 * KLDateRangeResolveProjects, when used, has to run before the condition is built, since its key
 * list changes the SQL.
 */
#include "daterangeitem.h"

#include "billingperiod.h"
#include "configuration.h"
#include "currencies.h"
#include "dateranges.h"
#include "dbexec.h"
#include "invoiceitemadd.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kl_reportdaterange.h"
#include "kladquery.h"
#include "klitemchanged.h"
#include "klentity.h"
#include "modelsql.h"
#include "projectitemtypes.h"
#include "sysconfiguration.h"
#include "timesbilling.h"
#include "timetexts.h"

namespace kl {

namespace {

// A blank key and one that IsGUIDEmpty reports both count as not chosen. This says nothing about
// the form of the key, so code that puts keys into SQL also tests them with KLIsGuidKeyText.
bool keySet(const QString &key)
{
    return !key.trimmed().isEmpty() && !IsGUIDEmpty(key.trimmed());
}

QDate dateOf(TDateTime value)
{
    // A value of 0 stands for an open end or a missing entry and becomes a null QDate, not the
    // calendar day that 0 would convert to.
    return value == 0 ? QDate() : value.toQDateTime().date();
}

QString lookupText(TKLADConnection *adc, const QString &sql, const QString &key)
{
    // The statement has to name its parameter :drl_key, as that is the only value bound.
    return KLModelFirstValue(adc, sql, {{QStringLiteral("drl_key"), key}});
}

} // namespace

void KLDateRangeInitTimesFilter(TKLTimestampsFilter &f)
{
    f.OptionsExt = {kltsShowFooter, kltsShowDateFilterUserdefined};
    f.GroupBy = klgbtsProject;
}

void KLDateRangeSetTimesFilter(TKLTimestampsFilter &f, const TKLDateRangeFilter &r)
{
    f.MasterClient_Nr = keySet(r.client_nr) ? r.client_nr : QString();
    f.MasterProject_Nr.clear();
    f.MasterParent_Project_Nr.clear();
    // A project with a different parent is a subproject and filters on itself alone. One without a
    // parent, or named as its own parent, goes into the parent filter instead. Both fields were
    // cleared above, so at most one is set.
    if (keySet(r.project_nr)) {
        if (keySet(r.parent_project_nr) && !KLSameKey(r.project_nr, r.parent_project_nr))
            f.MasterProject_Nr = r.project_nr;
        else
            f.MasterParent_Project_Nr = r.project_nr;
    }
    f.MasterTodo_Nr = keySet(r.todo_nr) ? r.todo_nr : QString();
    f.FilterUser_Nr = r.userShown && keySet(r.user_nr) ? r.user_nr : QString();
    // One end is enough for a user-defined range; the other stays 0 and so remains open. Times of
    // day are cut off, as the range counts whole days.
    if (r.from != 0 || r.till != 0) {
        f.FilterDate = klfdDateUserdefined;
        f.FilterDateFrom = r.from == 0 ? TDateTime(0) : DateOf(r.from);
        f.FilterDateTill = r.till == 0 ? TDateTime(0) : DateOf(r.till);
    } else {
        f.FilterDate = klfdDateAll;
        f.FilterDateFrom = 0;
        f.FilterDateTill = 0;
    }
    f.FilterStatus = r.onlyOpen ? klfstsNotAccounted : klfstsAll;
    f.FilterOnlyUnlinked = true;
    // The item's own key goes along with the unlinked filter so that entries already tied to this
    // item can still be listed. A new item without a proper key leaves it empty.
    f.FilterOwnInvoiceitem_Nr = KLIsGuidKeyText(r.invoiceitem_nr) ? r.invoiceitem_nr : QString();
}

QString KLDateRangePeriodCaption(TKLDateRangePeriod period)
{
    switch (period) {
    case kldrpAll: return QStringLiteral("Alles");
    case kldrpToday: return QStringLiteral("Heute");
    case kldrpThisWeek: return QStringLiteral("Aktuelle Woche");
    case kldrpThisMonth: return QStringLiteral("Aktueller Monat");
    case kldrpYesterday: return QStringLiteral("Gestern");
    case kldrpLastWeek: return QStringLiteral("Letzte Woche");
    case kldrpLastMonth: return QStringLiteral("Letzter Monat");
    default: return QString();
    }
}

void KLDateRangePeriodDays(TKLDateRangePeriod period, TDateTime today, TDateTime &from, TDateTime &till)
{
    // The table is indexed by the period value, so its order must follow TKLDateRangePeriod; a new
    // period needs its entry at the matching place.
    static constexpr TqvKLTreeFilterDate kFilters[kldrpCount] = {
        klfdDateAll, klfdDateToday, klfdDateThisWeek, klfdDateThisMonth, klfdDateYesterday, klfdDateLastWeek,
        klfdDateLastMonth};
    from = 0;
    till = 0;
    // Both ends are already 0 here, so an unknown period leaves the range open on both sides and
    // never reads outside the table.
    if (period < 0 || period >= kldrpCount)
        return;
    GetDateRangeFromFilterDate(kFilters[period], from, till, DateOf(today));
}

QString KLDateRangeProposeText(const TKLDateRangeTextInput &in)
{
    TBillingPeriodTextInput t;
    t.from = dateOf(in.from);
    t.till = dateOf(in.till);
    t.projectname = in.projectname;
    t.firstEntry = dateOf(in.firstEntry);
    t.lastEntry = dateOf(in.lastEntry);
    t.tasktext = in.tasktext;
    t.employeetext = in.employeetext;
    return ProposeBillingPeriodText(t);
}

QString KLDateRangeProjectName(const QString &project_nr, TKLADConnection *adc)
{
    if (!KLIsGuidKeyText(project_nr))
        return QString();
    return lookupText(adc, QStringLiteral("select projectname from projects where project_nr = :drl_key"), project_nr);
}

TKLDateRangeStatus KLDateRangeStatusOf(const QString &itemtext, Currency netsum, int minutes, Currency pricePerHour,
                                       int currency_lcid)
{
    TKLDateRangeStatus s;
    s.textMandatory = itemtext.trimmed().isEmpty();
    s.sumMandatory = netsum <= 0;
    // Either a sum or a time is enough to save: 0 with 90 minutes is allowed, 0 with 0 minutes is
    // not. A sum of 0 is still flagged as mandatory above.
    s.saveEnabled = !(netsum <= 0 && minutes <= 0);
    s.rateText = QStringLiteral("(") + KLMinutesToTimeString(minutes) + QStringLiteral(" ") + QStringLiteral("Std.")
                 + QStringLiteral(" * ") + FormatCurrencyLCID(currency_lcid, 2, true, pricePerHour)
                 + QStringLiteral(")");
    return s;
}

TKLDateRangeTimesLink KLDateRangeTimesCondition(const QString &invoiceitem_nr, const TKLDateRangeFilter &f)
{
    TKLDateRangeTimesLink link;
    link.invoiceitem_nr = invoiceitem_nr;
    const bool withUser = f.userShown && keySet(f.user_nr);
    // A key that is set but malformed gives up with an empty condition instead of dropping its
    // restriction, which would select too many entries. The client key is checked only without a
    // project, because a project takes precedence and the client is then not used.
    if (!KLIsGuidKeyText(invoiceitem_nr) || (withUser && !KLIsGuidKeyText(f.user_nr))
        || (keySet(f.todo_nr) && !KLIsGuidKeyText(f.todo_nr))
        || (keySet(f.project_nr) && !KLIsGuidKeyText(f.project_nr))
        || (!keySet(f.project_nr) && keySet(f.client_nr) && !KLIsGuidKeyText(f.client_nr)))
        return link;
    QString c = QStringLiteral("times.storniert is null ");
    // The placeholders are positional, so each value must be appended in the same order as its "?"
    // enters the text.
    QVariantList &v = link.values;
    if (withUser) {
        c += QStringLiteral(" AND times.user_nr = ? ");
        v << f.user_nr;
    }
    if (f.from != 0) {
        c += QStringLiteral(" AND times.fromtime >= ?");
        v << DateOf(f.from).toQDateTime();
    }
    if (f.till != 0) {
        // The upper bound is the start of the following day, exclusive. With 31 January as the
        // last day, an entry begun at 23:30 that day still counts and one begun at 00:00 on 1
        // February does not.
        c += QStringLiteral(" AND times.fromtime < ?");
        v << TDateTime(double(DateOf(f.till)) + 1).toQDateTime();
    }
    if (keySet(f.todo_nr)) {
        c += QStringLiteral(" AND times.todo_nr in (select todo_nr from todo where (todo_nr = ?) and storniert is null)");
        v << f.todo_nr;
    }
    if (f.projectKeys && (keySet(f.project_nr) || keySet(f.client_nr))) {
        // A resolved but empty list means that no project fits, so nothing may match; "in ()"
        // would not be valid SQL. An absent list is different and falls through to the subqueries
        // below.
        if (f.projectKeys->isEmpty()) {
            c += QStringLiteral(" AND 1 = 0");
        } else {
            // One "?" plus one more for each further key: 3 keys give "(?, ?, ?)". The list is not
            // empty here, so the repeat count cannot become negative.
            c += QStringLiteral(" AND times.project_nr in (?") + QStringLiteral(", ?").repeated(f.projectKeys->size() - 1)
                 + QStringLiteral(")");
            for (const QString &key : *f.projectKeys)
                v << key;
        }
    } else if (keySet(f.project_nr)) {
        c += QStringLiteral(" AND times.project_nr in (select project_nr from projects where (parent_project_nr = ? "
                            "or project_nr = ?) and storniert is null)");
        v << f.project_nr << f.project_nr;
    } else if (keySet(f.client_nr)) {
        c += QStringLiteral(" AND times.project_nr in (select project_nr from projects where client_nr = ? and "
                            "storniert is null)");
        v << f.client_nr;
    }
    if (f.onlyOpen) {
        c += QStringLiteral(" AND times.state = ? ");
        v << int(kltssAccountNormal);
    } else {
        // Without the restriction to open entries, already accounted ones are included too; only
        // those marked as not to be accounted stay out.
        c += QStringLiteral(" AND times.state <> ? ");
        v << int(kltssDontAccount);
    }
    // entries on another live invoice item or on a live project item stay
    // with it; the item's own entries are taken again
    TKLTimesOwnItem own;
    own.invoiceItem = QStringLiteral("?");
    c += QStringLiteral(" AND ") + KLTimesUnlinkedCondition(QStringLiteral("times"), own);
    // The unlinked condition closes the text, so its value has to be the last one appended.
    v << invoiceitem_nr;
    link.condition = c;
    return link;
}

void KLDateRangeResolveProjects(TKLDateRangeFilter &f, TKLADConnection *adc)
{
    // Far below the smallest limit of a bound list among the servers.
    constexpr int kMostKeys = 500;
    // An old list is dropped before any early return; otherwise the keys of a previously chosen
    // project could restrict the next one.
    f.projectKeys.reset();
    const bool byProject = keySet(f.project_nr);
    const QString &key = byProject ? f.project_nr : f.client_nr;
    if (!KLIsGuidKeyText(key))
        return;
    const QString sql = byProject ? QStringLiteral("select project_nr from projects where (parent_project_nr = "
                                                   ":drl_key or project_nr = :drl_self) and storniert is null")
                                  : QStringLiteral("select project_nr from projects where client_nr = :drl_key and "
                                                   "storniert is null");
    TKLBoundValues values{{QStringLiteral("drl_key"), key}};
    // The project statement compares the same key twice under two parameter names, so it needs a
    // second value; the client statement has only one.
    if (byProject)
        values.append({QStringLiteral("drl_self"), key});
    QStringList keys;
    const auto q = KLDBOpenSQLParams(sql, values, true, adc);
    for (q->First(); !q->Eof(); q->Next()) {
        // Exactly 500 keys are kept; a 501st row leaves the list unset, and
        // KLDateRangeTimesCondition then uses its subquery instead of a cut-off list.
        if (keys.size() == kMostKeys)
            return;
        keys << q->Fields(0).AsString();
    }
    f.projectKeys = keys;
}

int KLCountDateRangeTimes(const TKLDateRangeTimesLink &link, TKLADConnection *adc)
{
    // The result -1 means not countable and must be kept apart from 0, which is a valid count.
    // KLSaveDateRange stops on the first and goes on with the second.
    if (!link.isSet())
        return -1;
    try {
        return KLCountTimes(adc, link.condition, link.values);
    } catch (const std::exception &) {
        return -1;
    }
}

QString KLDateRangeMarkQuestion(int count)
{
    return QStringLiteral("Sollen die %1 im Rechnungsposten enthaltenen Zeitstempel als\r\n\r\n\"abgerechnet\" "
                          "(=Grün)\r\n\r\nmarkiert werden?")
        .arg(count);
}

namespace {

// The update of the link with its values; empty without condition.
QString linkStatement(const TKLDateRangeTimesLink &link, QVariantList &values)
{
    // The values follow the order of the placeholders in the finished statement: the new item key,
    // the state if entries are marked, then those of the condition. Moving a part of the SQL means
    // moving its value as well.
    values = {link.invoiceitem_nr};
    // the project item link the condition found empty (or stale) is cleared
    QString sql = QStringLiteral("update times set invoiceitem_nr = ?, projectitem_nr = null, LastChange = :utcnow, "
                                 "LastChangeBy_Nr = :kluser_nr");
    if (link.markBilled) {
        sql += QStringLiteral(" ,state = ? ");
        values << int(kltssIsAccounted);
    }
    sql += QStringLiteral(" where ") + link.condition;
    values += link.values;
    return sql;
}

} // namespace

int KLLinkDateRangeTimes(const TKLDateRangeTimesLink &link, TKLADConnection *adc)
{
    // Without a condition no statement may be built, since the update relies on it to limit the
    // rows it changes.
    if (!link.isSet())
        return 0;
    QVariantList values;
    const QString sql = linkStatement(link, values);
    int rows = 0;
    // A failed execution is raised as an exception, so a returned 0 means that no entry was
    // changed or that the link was not set.
    if (!KLDBExecSQLCore(sql, rows, adc, values))
        throw Exception(QStringLiteral("Keine Datenbankverbindung"));
    return rows;
}

bool KLRunDateRangeTimesLink(const TKLDateRangeTimesLink &link, TInvoiceItemRec &rec, TKLADConnection *adc)
{
    if (!link.isSet())
        return false;
    QVariantList values;
    const QString sql = linkStatement(link, values);
    // Unlike KLLinkDateRangeTimes, this passes on the count taken before the user was asked. The
    // record is flagged as saved only after the call has returned, so an exception from it leaves
    // the flag as it was.
    KLTakeTimes(adc, sql, values, link.count);
    rec.daterange_saved = true;
    return true;
}

void KLAnnounceDateRangeItem(const QString &invoiceitem_nr)
{
    KLItemChanged(klitInvoiceItem, klicsNew, invoiceitem_nr);
}

void KLDateRangeTakeSettings(TKLDateRangeSaveInput &in)
{
    // Where a configuration is not available, the fields keep the values the caller put in.
    if (const TConfiguration *c = KLConfiguration()) {
        in.timesDecimal = c->TimesDecimal;
        in.timesDecimalDigits = c->TimesDecimalDigits;
    }
    if (const TSysConfiguration *s = KLSysConfiguration())
        in.defaultVat = s->invoice_default_vat;
}

void KLDateRangeApplyToRecord(TInvoiceItemRec &rec, const TKLDateRangeSaveInput &in, TKLADConnection *adc)
{
    TBillingPeriodInput b;
    b.minutes = in.minutes;
    b.netsum = in.netsum;
    b.timesDecimalDigits = in.timesDecimalDigits;
    b.defaultVatRate = in.defaultVat;
    // Price, quantity, VAT and total all come from this one calculation out of minutes and net
    // sum. The hourly rate is not part of it and is only stored with the record below.
    const TBillingPeriodValues values = CalcBillingPeriodValues(b);
    rec.itemtype = kliiElementInvoiceitem;
    rec.project_nr = in.project_nr;
    rec.daterange_project_nr = in.project_nr;
    rec.daterange_todo_nr = in.todo_nr;
    // With decimal times the item gets the key for no catalog item, otherwise the billing-period
    // one. The catalog number looked up further down depends on this choice.
    rec.catalogitem_nr = in.timesDecimal ? KLNoneKeyText() : QString::fromUtf16(KLCatalogItemBillingPeriod);
    rec.itemunit_nr = QString::fromUtf16(KLItemUnitHours);
    rec.itemcategory_nr = QString::fromUtf16(KLItemCategoryTimes);
    rec.itemdate = in.itemdate == 0 ? DateOf(Today()) : in.itemdate;
    rec.invoiceitemname = in.itemtext;
    rec.nodetext = in.itemtext;
    rec.pricesingle.value = values.price;
    rec.pricesum.value = values.total;
    rec.total.value = values.total;
    rec.vat.value = values.vat;
    rec.vatpercentage = float(values.vatpercentage);
    rec.quantity = float(values.quantity);
    rec.daterange_from = in.from;
    rec.daterange_till = in.till;
    rec.daterange_minutesneeded = in.minutes;
    rec.daterange_priceperhour.value = in.pricePerHour;
    KLInvoiceItemReadNames(rec, adc);
    // The lookup uses the catalog key set above and so has to come after it; 0 is the number when
    // no row is found.
    rec.catalogitemnumber = int(KLModelFirstNumber(adc, QStringLiteral("select itemnumber from catalogitems where "
                                                                       "catalogitem_nr = :drl_key "),
                                                   {{QStringLiteral("drl_key"), rec.catalogitem_nr}}, 0));
    // The comment names the period as soon as one end is set; a range open on both sides gets none
    // and clears an earlier comment.
    rec.nodecomment = in.from == 0 && in.till == 0
                          ? QString()
                          : QStringLiteral("Abrechnungszeitraum")
                                + QStringLiteral(": %1").arg(GetDateRangeDisplayText(false, drdmStandard, false,
                                                                                    in.from, in.till));
}

bool KLSaveDateRange(void *owner, TInvoiceItemRec &rec, const TKLDateRangeSaveInput &in,
                     const TKLDateRangeFilter &filter, TKLDateRangeTimesLink &link, TKLADConnection *adc)
{
    // The caller's link is emptied first and filled only at the very end, so a return of false
    // leaves nothing that could be executed. The record is likewise untouched until every check
    // has passed.
    link = TKLDateRangeTimesLink();
    if (!KLIsGuidKeyText(rec.invoiceitem_nr) || (keySet(in.project_nr) && !KLIsGuidKeyText(in.project_nr))
        || (keySet(in.todo_nr) && !KLIsGuidKeyText(in.todo_nr)))
        return false;
    TKLDateRangeTimesLink next = KLDateRangeTimesCondition(rec.invoiceitem_nr, filter);
    if (!next.isSet())
        return false;
    const int count = KLCountDateRangeTimes(next, adc);
    if (count < 0)
        return false;
    // The count goes into the link because KLRunDateRangeTimesLink hands it to KLTakeTimes
    // together with the update.
    next.count = count;
    // With no entries the question is skipped and nothing is marked; saving still goes on, so an
    // item without time entries is possible.
    next.markBilled = count > 0
                      && AskYesNo(owner, KLDateRangeMarkQuestion(count), QStringLiteral("Zeitstempel markieren"),
                                  QString::fromUtf16(KLDateRangeMarkQuestionKey));
    KLDateRangeApplyToRecord(rec, in, adc);
    link = next;
    return true;
}

} // namespace kl
