#include "invoicelistquery.h"

#include "commercelistsql.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "listsqlbuild.h"
#include "rights.h"
#include "rightsfilters.h"
#include "sortorder.h"
#include "sqlbuilders.h"

#include <algorithm>

namespace kl {

namespace {

int typeOf(int databaseType)
{
    return databaseType == kldbtUnknown ? KLDBGetDatabasetype() : databaseType;
}

// ---- the amount due in SQL, per server
//
// Everything is reckoned in whole ten-thousandths of the currency, so that
// the figures are integers that every server holds exactly (in binary
// floating point too): each stored amount is taken to its nearest unit, the
// discount rate applied with halves going to the even unit (MoneyTimes), each
// amount rounded to cents with halves away from zero (RoundCurrency).

struct TAmountSql {
    int type;

    // The largest whole number not above the value.
    QString floorOf(const QString &e) const
    {
        switch (type) {
        case kldbtSQLite:
            // SQLite has FLOOR only where the math functions are compiled in
            return QStringLiteral("(CAST((%1) AS INTEGER) - (CAST((%1) AS INTEGER) > (%1)))").arg(e);
        case kldbtPostgreSQL: return QStringLiteral("FLOOR(CAST((%1) AS DOUBLE PRECISION))").arg(e);
        default: return QStringLiteral("FLOOR(%1)").arg(e);
        }
    }
    // The whole number (a floor value) is even.
    QString isEven(const QString &whole) const
    {
        switch (type) {
        case kldbtSQLite: return QStringLiteral("(CAST((%1) AS INTEGER) % 2 = 0)").arg(whole);
        case kldbtMySQL: return QStringLiteral("(MOD(%1, 2) = 0)").arg(whole);
        default: return QStringLiteral("(MOD(CAST((%1) AS BIGINT), 2) = 0)").arg(whole);
        }
    }
    // A stored amount in units (NULL as 0); the value is a whole number of
    // units up to the storage's own rounding.
    QString units(const QString &column) const
    {
        return floorOf(QStringLiteral("COALESCE(%1, 0) * 10000 + 0.5").arg(column));
    }
    // The value in units with halves to the even unit; a fraction within a
    // millionth of a half counts as the half it stands for.
    QString halfEven(const QString &x) const
    {
        const QString w = floorOf(x);
        return QStringLiteral("(CASE WHEN ABS((%1) - %2 - 0.5) <= 0.000001 THEN (CASE WHEN %3 THEN %2 ELSE %2 + 1 END) "
                              "WHEN (%1) - %2 < 0.5 THEN %2 ELSE %2 + 1 END)")
            .arg(x, w, isEven(w));
    }
    // Units to cents, halves away from zero.
    QString cents(const QString &u) const
    {
        return QStringLiteral("(CASE WHEN (%1) < 0 THEN 0 - %2 ELSE %3 END)")
            .arg(u, floorOf(QStringLiteral("(50 - (%1)) / 100.0").arg(u)),
                 floorOf(QStringLiteral("((%1) + 50) / 100.0").arg(u)));
    }
};

} // namespace

QString KLInvoiceAmountDueCentsExpression(int databaseType, const QString &a)
{
    // As InvoiceAmountDue: each stored amount in cents; a row with its total
    // before the discount owes total + VAT, an older row without it its total
    // less the discount, plus VAT, less the prepayment.
    const TAmountSql s{typeOf(databaseType)};
    const QString total = s.units(a + QStringLiteral(".total"));
    const QString discount = s.cents(
        s.halfEven(QStringLiteral("%1 * (COALESCE(%2.discountpercentage, 0) / 100.0)").arg(total, a)));
    const QString vat = s.cents(s.units(a + QStringLiteral(".vat")));
    return QStringLiteral("(CASE WHEN COALESCE(%1.totalbeforediscount, 0) <> 0 THEN (%2 + %3) "
                          "ELSE (%2 - %4 + %3 - %5) END)")
        .arg(a, s.cents(total), vat, discount, s.cents(s.units(a + QStringLiteral(".payment_prepaid"))));
}

QString KLInvoiceReceivedCoversDueCondition(int databaseType, const QString &a)
{
    const TAmountSql s{typeOf(databaseType)};
    return QStringLiteral("(%1 >= %2)")
        .arg(s.cents(s.units(a + QStringLiteral(".payment_received"))),
             KLInvoiceAmountDueCentsExpression(databaseType, a));
}

QString KLInvoicePaidCondition(int databaseType, const QString &a)
{
    return QStringLiteral("(%1.date_payed is not null and %2)")
        .arg(a, KLInvoiceReceivedCoversDueCondition(databaseType, a));
}

QString KLInvoiceUnpaidCondition(int databaseType, const QString &a)
{
    return QStringLiteral("(%1.date_payed is null or not %2)")
        .arg(a, KLInvoiceReceivedCoversDueCondition(databaseType, a));
}

TKLInvoicesSession KLCurrentInvoicesSession()
{
    return KLCurrentListSession(QString::fromUtf16(invoicetreerights::VisibleAll),
                                QString::fromUtf16(invoicetreerights::VisibleWorkgroup));
}

namespace {

QString groupColumn(TqvKLTreeInvoiceGroupBy groupBy)
{
    switch (groupBy) {
    case klgbivNone: return QString();
    case klgbivClient: return QStringLiteral("c.clientname");
    case klgbivMonthInvoice: return QStringLiteral("iv.invoicedate");
    case klgbivMonthDue: return QStringLiteral("iv.date_due");
    case klgbivMonthPaid: return QStringLiteral("iv.date_payed");
    default: {
        const int n = KLInvoiceGroupByUserfield(groupBy);
        return n > 0 ? QStringLiteral("iv.userdefined%1").arg(n) : QString();
    }
    }
}

QString sortColumn(int index)
{
    switch (index) {
    case invoicecol::Invoicenumber: return QStringLiteral("iv.invoicenumber");
    case invoicecol::Clientname: return QStringLiteral("c.clientname");
    case invoicecol::Invoicename: return QStringLiteral("iv.invoicename");
    case invoicecol::PrintDate: return QStringLiteral("iv.date_printed");
    case invoicecol::DueDate: return QStringLiteral("iv.date_due");
    case invoicecol::DatePayed: return QStringLiteral("iv.date_payed");
    case invoicecol::Total: return QStringLiteral("iv.total");
    case invoicecol::VAT: return QStringLiteral("iv.vat");
    case invoicecol::TotalVAT: return QStringLiteral("iv.total,iv.vat");
    case invoicecol::PaymentPrepaid: return QStringLiteral("iv.payment_prepaid");
    case invoicecol::PaymentReceived: return QStringLiteral("iv.payment_received");
    case invoicecol::PaymentRemaining: return QStringLiteral("(iv.total + iv.vat - iv.payment_received)");
    case invoicecol::HasReminder: return QStringLiteral("iv.date_reminder");
    case invoicecol::DateCreated: return QStringLiteral("iv.date_created");
    case invoicecol::Invoicetype: return QStringLiteral("iv.invoicetype");
    case invoicecol::Invoiceoutputtype: return QStringLiteral("iv.invoiceoutputtype");
    default:
        if (index >= invoicecol::UserDefined1 && index <= invoicecol::UserDefined9)
            return QStringLiteral("iv.userdefined%1").arg(index - invoicecol::UserDefined1 + 1);
        return QStringLiteral("iv.invoicedate");
    }
}

} // namespace

QString KLInvoicesSQLSortOrder(const TKLInvoicesFilter &f)
{
    QString base = QStringLiteral("iv.istemplate desc ");
    const QString group = groupColumn(f.GroupBy);
    if (!group.isEmpty())
        base += u',' + group;
    const Qt::SortOrder direction = f.SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (f.GroupByPredecessor) {
        base += QStringLiteral(",iv.predecessor_invoicenumber");
        if (f.SortColumn == invoicecol::Invoicedate)
            base += f.SortDescending ? QStringLiteral(" desc") : QStringLiteral(" asc");
    }
    return KLJoinSortOrder(base, sortColumn(f.SortColumn), direction);
}

void KLInvoicesDateRange(const TKLInvoicesFilter &f, const TKLInvoicesSession &s, TDateTime &from, TDateTime &till)
{
    KLListDateRange(f.FilterDate, f.FilterDateFrom, f.FilterDateTill, s.now, from, till);
}

TKLInvoicesStatement KLBuildInvoicesSQL(const TKLInvoicesFilter &f, const TKLInvoicesSession &s,
                                        const QString &invoice_nr)
{
    const int type = typeOf(s.databaseType);
    TKLListSqlBuild b;
    // An invoice without a recipient contact (none chosen, or one since
    // removed) is listed too, under its client, its contact columns empty.
    b.sql = QStringLiteral("SELECT iv.*, c.clientname, c.color as client_color, ct.email1 as contact_email1, "
                           "ct.email2 as contact_email2 FROM invoices iv inner join clients c on iv.client_nr = "
                           "c.client_nr left outer join contacts ct on iv.contact_nr = ct.contact_nr WHERE "
                           "iv.storniert is null");
    b.sql = KLDBSetOrderBy(b.sql, KLInvoicesSQLSortOrder(f));

    // the masters (a key that is no GUID reads no row), the search text or a part of the number
    KLListMasterConditions(b, QStringLiteral("iv"), f.MasterClient_Nr, f.MasterProject_Nr, f.MasterParentProject_Nr,
                           QStringLiteral("iv"));
    KLListSearchConditions(b, QStringLiteral("iv.invoicename"), QStringLiteral("iv.invoicenumber"), f.FilterText,
                           f.FilterInvoicenumber, QStringLiteral("iv"), type);

    // the date range on the chosen column
    using enum TqvKLTreeInvoiceFilterDatefield;
    TDateTime from = 0, till = 0;
    KLInvoicesDateRange(f, s, from, till);
    const QString unpaid = QStringLiteral("not ") + KLInvoiceReceivedCoversDueCondition(type);
    const QString covered = KLInvoiceReceivedCoversDueCondition(type);
    if (from > 0) {
        const QString p = b.bind(QStringLiteral("iv_from"), KLListDayValue(from));
        switch (f.FilterDatefield) {
        case klfdfCreated:
        case klfdfInvoicedate: b.where(QStringLiteral("iv.invoicedate >= %1 ").arg(p)); break;
        case klfdfPrinted: b.where(QStringLiteral("iv.date_printed >= %1 ").arg(p)); break;
        case klfdfDue: b.where(QStringLiteral("(iv.date_due >= %1) and (%2) ").arg(p, unpaid)); break;
        case klfdfPayed: b.where(QStringLiteral("(iv.date_payed >= %1) and (%2) ").arg(p, covered)); break;
        }
    }
    if (till > 0) {
        const QString p = b.bind(QStringLiteral("iv_till"), KLListDayValue(till + 1));
        switch (f.FilterDatefield) {
        case klfdfCreated: b.where(QStringLiteral("iv.invoicedate < %1 ").arg(p)); break;
        case klfdfInvoicedate:
            b.where(QStringLiteral("iv.invoicedate < %1 and iv.invoicedate is not null").arg(p));
            break;
        case klfdfPrinted:
            b.where(QStringLiteral("iv.date_printed < %1 and iv.date_printed is not null").arg(p));
            break;
        case klfdfDue:
            b.where(QStringLiteral("(iv.date_due < %1 and iv.date_due is not null) and (%2)").arg(p, unpaid));
            break;
        case klfdfPayed:
            b.where(QStringLiteral("(iv.date_payed < %1 and iv.date_payed is not null) and (%2)").arg(p, covered));
            break;
        }
    }

    // the state filter; "due today or earlier" is "due before tomorrow", so a
    // due date with a time of day counts on its day
    const auto tomorrow = [&] { return b.bind(QStringLiteral("iv_tomorrow"), KLListDayValue(s.now + 1)); };
    switch (f.FilterInvoiceState) {
    case klisAll: break;
    case klisUnpayed: b.where(KLInvoiceUnpaidCondition(type)); break;
    case klisDue: b.where(QStringLiteral("%1 and iv.date_due < %2").arg(KLInvoiceUnpaidCondition(type), tomorrow())); break;
    case klisPayed: b.where(KLInvoicePaidCondition(type)); break;
    case klisUnprinted: b.where(QStringLiteral("iv.date_printed is null ")); break;
    case klisPrinted: b.where(QStringLiteral("iv.date_printed is not null ")); break;
    case klisCanceled: b.where(QStringLiteral("iv.date_canceled is not null ")); break;
    case klisInvoiceReminder:
        b.where(QStringLiteral("iv.date_payed is null and iv.invoice_nr in (select invoice_nr from invoicereminders "
                               "where storniert is null)"));
        break;
    case klisWithoutInvoiceReminder:
        b.where(QStringLiteral("iv.date_payed is null and iv.date_printed is not null and iv.date_due < %1 and "
                               "iv.invoice_nr not in (select invoice_nr from invoicereminders where storniert is "
                               "null and invoice_nr is not null)")
                    .arg(tomorrow()));
        break;
    case klisUserdef:
        if (f.FilterUserField >= 1 && f.FilterUserField <= 9)
            b.where(u'(' + KLListContainsCondition(b, QStringLiteral("iv.userdefined%1").arg(f.FilterUserField),
                                             f.FilterText, QStringLiteral("iv_userdef"), type)
                    + u')');
        break;
    }

    // templates, cancelled invoices
    if (f.FilterTemplate == klftNoTemplates)
        b.where(QStringLiteral("COALESCE(iv.istemplate, 0) <> 1"));
    else if (f.FilterTemplate == klftOnlytemplates)
        b.where(QStringLiteral("iv.istemplate = 1"));
    if (f.FilterInvoiceState != klisCanceled)
        b.where(QStringLiteral("iv.date_canceled is null"));

    // what the user may see: the client's security level, the visibility mode
    if (!s.builtInUser)
        b.clientSecurityLevel(s.securityLevel, QStringLiteral("iv_level"));
    KLListVisibilityCondition(b, f.Visibilitymode, s, QStringLiteral("iv"), QStringLiteral("iv"));

    if (!invoice_nr.isEmpty())
        b.oneKey(QStringLiteral("iv.invoice_nr = %1 "), invoice_nr, QStringLiteral("iv_key"));
    return {b.sql, b.params};
}

bool KLInvoicesStatementSendable(const TKLInvoicesStatement &statement, int databaseType)
{
    return std::all_of(statement.params.cbegin(), statement.params.cend(), [&](const auto &value) {
        return value.second.typeId() != QMetaType::QString
               || KLDBServerCanHoldText(value.second.toString(), databaseType);
    });
}

} // namespace kl
