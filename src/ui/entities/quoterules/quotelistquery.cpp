/*
 * Builds the quote list's SELECT by growing one TKLListSqlBuild: the base statement and its ORDER
 * BY come first, then each filter that is set adds a condition and, where it needs one, a bound
 * parameter. The session supplies the clock, the database type and the user's rights, so the same
 * filter and session describe the same read. The two column helpers turn enum values and header
 * indexes into fixed column names; the sort order and date range functions are the parts
 * KLBuildQuotesSQL calls for itself.
 */
#include "quotelistquery.h"

#include "commercelistsql.h"
#include "sortorder.h"
#include "sqlbuilders.h"

namespace kl {

namespace {

// A session that leaves the type at kldbtUnknown falls back to the program-wide database type.
int typeOf(int databaseType)
{
    return databaseType == kldbtUnknown ? KLDBGetDatabasetype() : databaseType;
}

QString groupColumn(TqvKLTreeQuoteGroupBy groupBy)
{
    switch (groupBy) {
    case klgbqNone: return QString();
    case klgbqClient: return QStringLiteral("c.clientname");
    // The full date serves for month groups too: in date order all rows of one month are adjacent,
    // so a new group opens once per month.
    case klgbqMonthQuote: return QStringLiteral("q.quotedate");
    case klgbqState: return QStringLiteral("q.state");
    default: {
        const int n = KLQuoteGroupByUserfield(groupBy);
        return n > 0 ? QStringLiteral("q.userdefined%1").arg(n) : QString();
    }
    }
}

QString sortColumn(int index)
{
    switch (index) {
    case quotecol::Quotenumber: return QStringLiteral("q.quotenumber");
    case quotecol::Clientname: return QStringLiteral("c.clientname");
    case quotecol::Quotename: return QStringLiteral("q.quotename");
    case quotecol::PrintDate: return QStringLiteral("q.date_printed");
    case quotecol::DateAccepted: return QStringLiteral("q.date_accepted");
    // Sorting by state goes by the two decision dates, while grouping by state uses q.state
    // itself. The string holds two ORDER BY terms, as TotalVAT's does.
    case quotecol::State: return QStringLiteral("q.date_accepted,q.date_declined");
    case quotecol::Total: return QStringLiteral("q.total");
    case quotecol::VAT: return QStringLiteral("q.vat");
    case quotecol::TotalVAT: return QStringLiteral("q.total,q.vat");
    case quotecol::DateCreated: return QStringLiteral("q.date_created");
    // User fields count from the header position, so index 14 gives 14 - 12 + 1 = userdefined3.
    // Whatever has no column of its own here, such as Discount (7) or -1 for no sorting, falls
    // back to the quote date.
    default:
        if (index >= quotecol::UserDefined1 && index <= quotecol::UserDefined10)
            return QStringLiteral("q.userdefined%1").arg(index - quotecol::UserDefined1 + 1);
        return QStringLiteral("q.quotedate");
    }
}

} // namespace

TKLQuotesSession KLCurrentQuotesSession()
{
    return KLCurrentListSession(QString::fromUtf16(quotetreerights::VisibleAll),
                                QString::fromUtf16(quotetreerights::VisibleWorkgroup));
}

QString KLQuotesSQLSortOrder(const TKLQuotesFilter &f)
{
    const Qt::SortOrder direction = f.SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder;
    return KLJoinSortOrder(groupColumn(f.GroupBy), sortColumn(f.SortColumn), direction);
}

void KLQuotesDateRange(const TKLQuotesFilter &f, const TKLQuotesSession &s, TDateTime &from, TDateTime &till)
{
    // The session's now is used instead of the clock, so a period such as today stays the same for
    // every statement built from one session.
    KLListDateRange(f.FilterDate, f.FilterDateFrom, f.FilterDateTill, s.now, from, till);
}

TKLQuotesStatement KLBuildQuotesSQL(const TKLQuotesFilter &f, const TKLQuotesSession &s, const QString &quote_nr)
{
    const int type = typeOf(s.databaseType);
    TKLListSqlBuild b;
    // The inner join leaves out a quote whose client_nr matches no client. The clientname and
    // client_color aliases go to the row along with every quotes column.
    b.sql = QStringLiteral("SELECT q.*, c.clientname, c.color as client_color FROM quotes q, clients c WHERE "
                           "q.storniert is null and q.client_nr = c.client_nr");
    // The ORDER BY is set before any condition exists, so this relies on where() placing later
    // conditions in front of it.
    b.sql = KLDBSetOrderBy(b.sql, KLQuotesSQLSortOrder(f));

    // the masters (a key that is no GUID reads no row), the search text or a part of the number
    KLListMasterConditions(b, QStringLiteral("q"), f.MasterClient_Nr, f.MasterProject_Nr, f.MasterParentProject_Nr,
                           QStringLiteral("q"));
    KLListSearchConditions(b, QStringLiteral("q.quotename"), QStringLiteral("q.quotenumber"), f.FilterText,
                           f.FilterQuotenumber, QStringLiteral("q"), type);

    // the date range on the chosen column
    using enum TqvKLTreeQuoteFilterDatefield;
    TDateTime from = 0, till = 0;
    KLQuotesDateRange(f, s, from, till);
    const auto dateColumn = [&]() -> QString {
        switch (f.FilterDatefield) {
        case klfdfCreated: return QStringLiteral("q.date_created");
        case klfdfQuoted: return QStringLiteral("q.quotedate");
        case klfdfPrinted: return QStringLiteral("q.date_printed");
        case klfdfAccepted: return QStringLiteral("q.date_accepted");
        }
        // Reached only by a value outside the four enumerators; the quote date then stands in.
        return QStringLiteral("q.quotedate");
    }();
    if (from > 0)
        b.where(QStringLiteral("%1 >= %2 ").arg(dateColumn, b.bind(QStringLiteral("q_from"), KLListDayValue(from))));
    // The upper bound is exclusive and one day later, so that times within the last day still
    // count: till 10 March binds 11 March, and a quote stamped 10 March 18:30 is read. A bound of
    // 0 leaves its side open.
    if (till > 0) {
        const QString p = b.bind(QStringLiteral("q_till"), KLListDayValue(till + 1));
        b.where(f.FilterDatefield == klfdfCreated ? QStringLiteral("%1 < %2 ").arg(dateColumn, p)
                                                  : QStringLiteral("%1 < %2 and %1 is not null").arg(dateColumn, p));
    }

    // the state filter
    const auto state = [&](int value) { b.where(QStringLiteral("q.state = %1").arg(value)); };
    // Sent is stored as 0, so the numbers do not follow the order of the enum. Printed and
    // unprinted look at date_printed and ignore the state.
    switch (f.FilterQuoteState) {
    case klqfsAll: break;
    case klqfsAccepted: state(1); break;
    case klqfsDeclined: state(2); break;
    case klqfsFinished: state(3); break;
    case klqfsSent: state(0); break;
    case klqfsProcessing: state(4); break;
    case klqfsUnprinted: b.where(QStringLiteral("q.date_printed is null ")); break;
    case klqfsPrinted: b.where(QStringLiteral("q.date_printed is not null ")); break;
    case klqfsUserdef:
        // The number becomes part of a column name, which cannot be bound, so the range check
        // keeps it to userdefined1 to userdefined10; outside it no condition is added.
        if (f.FilterUserField >= 1 && f.FilterUserField <= 10)
            b.where(u'(' + KLListContainsCondition(b, QStringLiteral("q.userdefined%1").arg(f.FilterUserField),
                                             f.FilterText, QStringLiteral("q_userdef"), type)
                    + u')');
        break;
    }

    // templates
    if (f.FilterTemplate == klftNoTemplates)
        b.where(QStringLiteral("COALESCE(q.istemplate, 0) <> 1"));
    else if (f.FilterTemplate == klftOnlytemplates)
        b.where(QStringLiteral("q.istemplate = 1"));

    // what the user may see: the client's security level, the visibility mode
    if (!s.builtInUser)
        b.clientSecurityLevel(s.securityLevel, QStringLiteral("q_level"));
    KLListVisibilityCondition(b, f.Visibilitymode, s, QStringLiteral("q"), QStringLiteral("q"));

    // Because the filters above still apply, reading a single quote gives no row once that quote
    // has dropped out of the list.
    if (!quote_nr.isEmpty())
        b.oneKey(QStringLiteral("q.quote_nr = %1 "), quote_nr, QStringLiteral("q_key"));
    return {b.sql, b.params};
}

} // namespace kl
