#include "quotelistquery.h"

#include "kl_clock.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "listsqlbuild.h"
#include "rights.h"
#include "rightsfilters.h"
#include "sortorder.h"
#include "sqlbuilders.h"

namespace kl {

namespace {

int typeOf(int databaseType)
{
    return databaseType == kldbtUnknown ? KLDBGetDatabasetype() : databaseType;
}

QString groupColumn(TqvKLTreeQuoteGroupBy groupBy)
{
    switch (groupBy) {
    case klgbqNone: return QString();
    case klgbqClient: return QStringLiteral("c.clientname");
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
    case quotecol::State: return QStringLiteral("q.date_accepted,q.date_declined");
    case quotecol::Total: return QStringLiteral("q.total");
    case quotecol::VAT: return QStringLiteral("q.vat");
    case quotecol::TotalVAT: return QStringLiteral("q.total,q.vat");
    case quotecol::DateCreated: return QStringLiteral("q.date_created");
    default:
        if (index >= quotecol::UserDefined1 && index <= quotecol::UserDefined10)
            return QStringLiteral("q.userdefined%1").arg(index - quotecol::UserDefined1 + 1);
        return QStringLiteral("q.quotedate");
    }
}

// Whole days as the statement binds them.
QVariant dayValue(TDateTime day) { return TDateTime(DateOf(day)).toQDateTime(); }

// The condition "column contains the text" (case-blind, matched literally).
QString containsCondition(TKLListSqlBuild &b, const QString &column, const QString &text, const QString &name,
                          int type)
{
    b.bind(name, KLDBLikeContainsPattern(text, type));
    return KLDBLikeCondition(column, name, type);
}

void visibility(TKLListSqlBuild &b, const TKLQuotesFilter &f, const TKLQuotesSession &s)
{
    if (f.Visibilitymode == klvmAll && s.visibleAll)
        return;
    if (f.Visibilitymode == klvmWorkgroup && s.visibleWorkgroup) {
        if (s.workgroupClientsCondition)
            b.where(s.workgroupClientsCondition(QStringLiteral("c"), s.userNr, QString()));
        return;
    }
    // the quotes the user created
    b.oneKey(QStringLiteral("q.creator_nr = %1"), s.userNr, QStringLiteral("q_user"));
}

} // namespace

TKLQuotesSession KLCurrentQuotesSession()
{
    TKLQuotesSession s;
    s.userNr = KLCurrentUserNr();
    s.builtInUser = KLIsAdminUser();
    s.securityLevel = KLCurrentUserSecuritylevel();
    s.visibleAll = KLHasRight(QString::fromUtf16(quotetreerights::VisibleAll));
    s.visibleWorkgroup = KLHasRight(QString::fromUtf16(quotetreerights::VisibleWorkgroup));
    s.workgroupClientsCondition = [](const QString &alias, const QString &userNr, const QString &workgroupNr) {
        return GetWorkgroupFilterClients(alias, userNr, workgroupNr);
    };
    s.now = Now();
    const TKLADConnection *main = KLDBMainConnection();
    s.databaseType = main ? main->GetDatabasetype() : KLDBMainDatabasetype.load();
    return s;
}

QString KLQuotesSQLSortOrder(const TKLQuotesFilter &f)
{
    const Qt::SortOrder direction = f.SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder;
    return KLJoinSortOrder(groupColumn(f.GroupBy), sortColumn(f.SortColumn), direction);
}

void KLQuotesDateRange(const TKLQuotesFilter &f, const TKLQuotesSession &s, TDateTime &from, TDateTime &till)
{
    from = f.FilterDateFrom;
    till = f.FilterDateTill;
    if (f.FilterDate != klfdDateUserdefined)
        GetDateRangeFromFilterDate(f.FilterDate, from, till, s.now);
    from = from > 0 ? TDateTime(DateOf(from)) : TDateTime(0);
    till = till > 0 ? TDateTime(DateOf(till)) : TDateTime(0);
}

TKLQuotesStatement KLBuildQuotesSQL(const TKLQuotesFilter &f, const TKLQuotesSession &s, const QString &quote_nr)
{
    const int type = typeOf(s.databaseType);
    TKLListSqlBuild b;
    b.sql = QStringLiteral("SELECT q.*, c.clientname, c.color as client_color FROM quotes q, clients c WHERE "
                           "q.storniert is null and q.client_nr = c.client_nr");
    b.sql = KLDBSetOrderBy(b.sql, KLQuotesSQLSortOrder(f));

    // the masters (a key that is no GUID reads no row)
    if (!f.MasterClient_Nr.isEmpty())
        b.oneKey(QStringLiteral("q.client_nr = %1 "), f.MasterClient_Nr, QStringLiteral("q_client"));
    if (!f.MasterParentProject_Nr.isEmpty()) {
        const QString key = b.bindKey(QStringLiteral("q_parent"), f.MasterParentProject_Nr);
        b.where(key.isEmpty() ? QStringLiteral("(1 = 0)")
                              : QStringLiteral("(q.project_nr = %1) or (q.project_nr in (select project_nr from "
                                               "projects where parent_project_nr = %1 and storniert is null)) ")
                                    .arg(key));
    } else if (!f.MasterProject_Nr.isEmpty()) {
        b.oneKey(QStringLiteral("q.project_nr = %1 "), f.MasterProject_Nr, QStringLiteral("q_project"));
    }

    // the search text (name contains it, or the number is it) or a part of the number
    if (!f.FilterText.isEmpty()) {
        const QString name =
            containsCondition(b, QStringLiteral("q.quotename"), f.FilterText, QStringLiteral("q_text"), type);
        const QString number = b.bind(QStringLiteral("q_number"), f.FilterText);
        b.where(QStringLiteral("(%1) or ({ucase(q.quotenumber)} = {ucase(%2)}) ").arg(name, number));
    } else if (!f.FilterQuotenumber.isEmpty()) {
        b.where(u'(' + containsCondition(b, QStringLiteral("q.quotenumber"), f.FilterQuotenumber,
                                         QStringLiteral("q_numberpart"), type)
                + QStringLiteral(") "));
    }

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
        return QStringLiteral("q.quotedate");
    }();
    if (from > 0)
        b.where(QStringLiteral("%1 >= %2 ").arg(dateColumn, b.bind(QStringLiteral("q_from"), dayValue(from))));
    if (till > 0) {
        const QString p = b.bind(QStringLiteral("q_till"), dayValue(till + 1));
        b.where(f.FilterDatefield == klfdfCreated ? QStringLiteral("%1 < %2 ").arg(dateColumn, p)
                                                  : QStringLiteral("%1 < %2 and %1 is not null").arg(dateColumn, p));
    }

    // the state filter
    const auto state = [&](int value) { b.where(QStringLiteral("q.state = %1").arg(value)); };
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
        if (f.FilterUserField >= 1 && f.FilterUserField <= 10)
            b.where(u'(' + containsCondition(b, QStringLiteral("q.userdefined%1").arg(f.FilterUserField),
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
    visibility(b, f, s);

    if (!quote_nr.isEmpty())
        b.oneKey(QStringLiteral("q.quote_nr = %1 "), quote_nr, QStringLiteral("q_key"));
    return {b.sql, b.params};
}

} // namespace kl
