#include "clientsquery.h"

#include "contactcti.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "listsqlbuild.h"
#include "phonelookup.h"
#include "rights.h"
#include "rightsfilters.h"
#include "smallservices.h"
#include "sortorder.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"
#include "uservisibility.h"
#include "workgroupmode.h"
#include "timesbilling.h"

#include <algorithm>

namespace kl {

namespace {

// The sort and group expression of the workgroup column.
QString clientWorkgroupOrder(const TKLClientsSession &s)
{
    return KLClientsWorkgroupVariant(s) ? QStringLiteral("wg.groupname, c.clientname") : QStringLiteral("c.clientname");
}

QString clientCurrencyOrder(const TKLClientsSession &s)
{
    return s.priceTablesModule ? QStringLiteral("c.pricetable_id_nr") : QStringLiteral("c.currency_lcid");
}

QString clientGroupOrder(TqvKLTreeClientsGroupBy groupBy, const TKLClientsSession &s)
{
    if (const int field = KLClientGroupByUserfield(groupBy))
        return QStringLiteral("c.userdefined%1").arg(field);
    switch (groupBy) {
    case klgbclAlphabet: return QStringLiteral("c.clientname");
    case klgbclCategory: return QStringLiteral("cc.categoryname");
    case klgbclRelationState: return QStringLiteral("c.relationstate");
    case klgbclSecuritylevel: return QStringLiteral("c.securitylevel");
    case klgbclWorkgroup: return clientWorkgroupOrder(s);
    case klgbclCurrency: return clientCurrencyOrder(s);
    default: return QString();
    }
}

QString clientSortExpression(int column, const TKLClientsSession &s)
{
    if (column >= klclUserDefined1 && column <= klclUserDefined10)
        return QStringLiteral("c.userdefined%1").arg(column - int(klclUserDefined1) + 1);
    switch (column) {
    case klclClientId: return QStringLiteral("c.clientid");
    case klclClientname: return QStringLiteral("c.clientname");
    case klclComment: return QStringLiteral("{SUBSTRING(c.info,1,80)}");
    case klclSecuritylevel: return QStringLiteral("c.securitylevel");
    case klclMainworkgroup: return clientWorkgroupOrder(s);
    case klclCurrency: return clientCurrencyOrder(s);
    case klclDateCreated: return QStringLiteral("c.date_created");
    default: return QStringLiteral("c.clientname");
    }
}

// The LIKE pattern of a term in which "*" stands for any text: the pieces
// between the stars are matched literally.
QString clientStarPattern(const QString &term, int databaseType)
{
    QStringList pieces;
    for (const QString &piece : term.split(u'*')) {
        const QString p = KLDBLikeContainsPattern(piece, databaseType);
        pieces << p.mid(1, p.size() - 2);
    }
    return QStringLiteral("%%1%").arg(pieces.join(u'%'));
}

// A LIKE pattern as the user typed it, "%" and "_" kept as wildcards: only the
// escape character, on MS SQL Server also "[" (a character class there), is
// escaped, so that neither a trailing escape nor a backslash (the default
// escape of PostgreSQL and MySQL) makes the pattern invalid. MS Access takes
// no ESCAPE clause: there "[" stands in brackets.
QString clientTypedPattern(const QString &text, int databaseType)
{
    QString pattern;
    pattern.reserve(text.size() + 8);
    for (const QChar c : QStringView(text).left(KLDBLikeTextLimit)) {
        if (databaseType == kldbtMSAccess) {
            pattern += c == u'[' ? QStringLiteral("[[]") : QString(c);
            continue;
        }
        if (c == KLDBLikeEscapeChar || (c == u'[' && databaseType == kldbtMSSQL))
            pattern += KLDBLikeEscapeChar;
        pattern += c;
    }
    return pattern;
}

// Builds the search conditions with numbered parameters.
class ClientSearchBuilder {
public:
    ClientSearchBuilder(TKLListSqlBuild &b, int databaseType) : m_b(b), m_type(databaseType) {}

    // A case-blind LIKE of the column for the bound pattern.
    QString like(const QString &column, const QString &pattern)
    {
        const QString name = QStringLiteral("cl_s%1").arg(++m_n);
        m_b.params.append({name, pattern});
        return KLDBLikeCondition(column, name, m_type);
    }
    QString contains(const QString &column, const QString &text)
    {
        return like(column, KLDBLikeContainsPattern(text, m_type));
    }
    QString value(const QVariant &v) { return m_b.bind(QStringLiteral("cl_s%1").arg(++m_n), v); }
    // "(first contains) or (second contains)", bound in this order
    QString either(const QString &first, const QString &second, const QString &text)
    {
        const QString a = contains(first, text);
        return QStringLiteral("((%1) or (%2))").arg(a, contains(second, text));
    }

private:
    TKLListSqlBuild &m_b;
    int m_type;
    int m_n = 0;
};

QString contactsWhere(const QString &condition)
{
    return QStringLiteral("c.client_nr in (select client_nr from contacts where storniert is null and (%1)) ")
        .arg(condition);
}

// The search text by the search field; true when the text mixed "UND" and "ODER".
bool clientSearch(TKLListSqlBuild &b, const TKLClientsFilter &f, const TKLClientsSession &s)
{
    const QString &text = f.FilterText;
    // the patterns and the memo column are the server's: a session of no type takes the main connection's
    const int type = s.databaseType == kldbtUnknown ? KLDBGetDatabasetype() : s.databaseType;
    ClientSearchBuilder q(b, type);
    if (text.isEmpty()) {
        if (f.FilterSearchField == klsfCategory)
            b.where(QStringLiteral("c.client_nr not in (select client_nr from clientclientcategory ccc, "
                                   "clientcategory cc where ccc.clientcategory_nr = cc.clientcategory_nr and "
                                   "ccc.storniert is null and cc.storniert is null) "));
        return false;
    }
    // The two fields whose words are split at "UND" or "ODER"; "*" stands for any text.
    const auto byTerms = [&](const std::function<QString(const QString &term)> &term) {
        bool refused = false;
        // each word's condition in brackets: "or" inside a word must not bind across the "AND"
        const QString condition = BuildSearchConditionBound(
            text, [&](const QString &word) -> QString { return u'(' + term(word) + u')'; }, &refused);
        b.where(condition);
        return refused;
    };
    switch (f.FilterSearchField) {
    case klsfClientname:
        return byTerms([&](const QString &term) {
            const QString pattern = clientStarPattern(term, type);
            const QString name = q.like(QStringLiteral("c.clientname"), pattern);
            const QString reference = q.value(term);
            const QString address = q.like(QStringLiteral("clientnameaddress"), pattern);
            return QStringLiteral("(%1) or (c.clientreference = %2) or (c.client_nr in (select client_nr from "
                                  "contacts where storniert is null and %3))")
                .arg(name, reference, address);
        });
    case klsfUserdef:
        if (f.FilterUserField < 1 || f.FilterUserField > 10)
            return false;
        return byTerms([&](const QString &term) {
            return QStringLiteral("(%1)").arg(q.like(QStringLiteral("c.userdefined%1").arg(f.FilterUserField),
                                                     clientStarPattern(term, type)));
        });
    case klsfContactname: b.where(contactsWhere(q.contains(QStringLiteral("name"), text))); break;
    case klsfStreet: b.where(contactsWhere(q.either(QStringLiteral("address1"), QStringLiteral("address2"), text))); break;
    case klsfCity: b.where(contactsWhere(q.contains(QStringLiteral("city"), text))); break;
    case klsfZip: b.where(contactsWhere(q.contains(QStringLiteral("zip"), text))); break;
    case klsfCountry: b.where(contactsWhere(q.contains(QStringLiteral("country"), text))); break;
    case klsfState: b.where(contactsWhere(q.contains(QStringLiteral("state"), text))); break;
    case klsfEmail: b.where(contactsWhere(q.either(QStringLiteral("email1"), QStringLiteral("email2"), text))); break;
    case klsfPhone: {
        QStringList tests;
        for (const char *column : {"phone1", "phone2", "mobile"})
            tests << q.contains(SQLPhoneColumnExpr(QString::fromLatin1(column)), text);
        for (const QString &form : KLClientsPhoneSearchForms(text, s))
            tests << q.contains(QStringLiteral("{id cti_phone}"), QStringLiteral("|%1|").arg(form));
        b.where(contactsWhere(QStringLiteral("(%1)").arg(tests.join(QStringLiteral(") or (")))));
        break;
    }
    case klsfKeyword: b.where(q.contains(QStringLiteral("c.keywords"), text)); break;
    case klsfCategory:
        // the text is the pattern as typed, its "%" and "_" wildcards
        b.where(QStringLiteral("c.client_nr in (select client_nr from clientclientcategory ccc, clientcategory cc "
                               "where ccc.clientcategory_nr = cc.clientcategory_nr and ccc.storniert is null and "
                               "cc.storniert is null and cc.categoryname like %1%2) ")
                    .arg(q.value(clientTypedPattern(text, type)),
                         type == kldbtMSAccess ? QString()
                                                          : QStringLiteral(" escape '%1'").arg(KLDBLikeEscapeChar)));
        break;
    case klsfNote:
        b.where(QStringLiteral("c.client_nr in (select client_nr from notes n where n.storniert is null and %1)")
                    .arg(q.either(QStringLiteral("n.subject"), KLMemoColumn(QStringLiteral("n.text"), type),
                                  text)));
        break;
    case klsfInvoicenumber:
        b.where(QStringLiteral("c.client_nr in (select client_nr from invoices i where i.storniert is null and %1)")
                    .arg(q.contains(QStringLiteral("i.invoicenumber"), text)));
        break;
    case klsfDocumentname:
        // a document belongs to a client through its documentprojects row (documents has no client_nr)
        b.where(QStringLiteral("c.client_nr in (select dp.client_nr from documentprojects dp, documents d where "
                               "dp.document_nr = d.document_nr and dp.storniert is null and d.storniert is null and "
                               "%1)")
                    .arg(q.contains(QStringLiteral("d.title"), text)));
        break;
    case klsfClientId: {
        const QString number = q.value(KLClientsFilterClientNumber(text));
        b.where(QStringLiteral("(c.clientid = %1) or (c.clientreference = %2)").arg(number, q.value(text)));
        break;
    }
    }
    return false;
}

QString projectsAssignedCondition(const TKLClientsSession &s)
{
    return KLClientsProjectsAssignedCondition(s);
}

QString ownClientsCondition()
{
    return QStringLiteral("(c.creator_nr = :kluser_nr) or (c.client_nr in (select p.client_nr from projects "
                          "p,userprojects up where up.project_nr = p.project_nr and up.storniert is null and "
                          "p.storniert is null and up.user_nr = :kluser_nr))");
}

// Whose clients the user sees.
void clientVisibility(TKLListSqlBuild &b, const TKLClientsFilter &f, const TKLClientsSession &s)
{
    const bool anyRight = s.visibleAll || s.visibleWorkgroup || s.visibleInChargeOfProject || s.visibleLeaderOfUsers;
    const bool seesOthers = f.Visibilitymode != klvmOwn && anyRight;
    const QString workgroup = f.FilterWorkgroup_Nr.trimmed();
    if (s.workgroupModeActive) {
        if (f.Visibilitymode == klvmWorkgroup && s.visibleWorkgroup) {
            if (s.workgroupMode == klwmMultiWorkgroup) {
                if (s.workgroupClientsCondition)
                    b.where(s.workgroupClientsCondition(QStringLiteral("c"), s.userNr,
                                                        KLIsGuidKeyText(workgroup) ? workgroup : QString()));
            } else if (s.workgroupMode == klwmSingleworkgroup && KLIsGuidKeyText(s.userWorkgroup_Nr.trimmed())) {
                QString condition =
                    QStringLiteral(" c.created_workgroup_nr = %1 ")
                        .arg(b.bindKey(QStringLiteral("cl_vwg"), s.userWorkgroup_Nr));
                const QString filterKey = b.bindKey(QStringLiteral("cl_vfwg"), workgroup);
                if (!workgroup.isEmpty())
                    condition += filterKey.isEmpty() ? QStringLiteral(" and 1 = 0")
                                                     : QStringLiteral(" and c.created_workgroup_nr = %1").arg(filterKey);
                b.where(condition);
            }
        } else if (s.workgroupMode == klwmMultiWorkgroup && f.Visibilitymode == klvmInChargeOfWorkgroup) {
            if (s.leaderClientsCondition)
                b.where(s.leaderClientsCondition(QStringLiteral("c"), s.userNr,
                                                 KLIsGuidKeyText(workgroup) ? workgroup : QString()));
        } else if (!seesOthers && s.useProjectAssignments) {
            b.where(ownClientsCondition());
        }
    } else if (!seesOthers && !s.singleUser && s.useProjectAssignments) {
        b.where(ownClientsCondition());
    }
}

} // namespace

QString KLClientsProjectsAssignedCondition(const TKLClientsSession &s)
{
    return s.useProjectAssignments
               ? QStringLiteral("exists (select p.client_nr from projects p,userprojects up where p.client_nr = "
                                "c.client_nr and up.project_nr = p.project_nr and up.storniert is null and "
                                "p.storniert is null )")
               : QStringLiteral("exists (select p.client_nr from projects p where p.client_nr = c.client_nr and "
                                "p.storniert is null )");
}

QStringList KLClientsPhoneSearchForms(const QString &text, const TKLClientsSession &s)
{
    return {text, PhoneToInternational(text, s.countryCode, s.areaCode), PhoneAddAreaCode(text, s.areaCode),
            PhoneStripAreaCode(text, s.areaCode), PhoneStripCountryCode(text, s.countryCode)};
}

int KLClientsFilterClientNumber(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool KLClientsWorkgroupVariant(const TKLClientsSession &s)
{
    return s.workgroupModeActive && (s.workgroupMode == klwmMultiWorkgroup || s.workgroupMode == klwmSingleworkgroup);
}

TqvKLTreeClientsGroupBy KLClientsEffectiveGroupBy(TqvKLTreeClientsGroupBy groupBy, const TKLClientsSession &s)
{
    if (groupBy == klgbclWorkgroup && !KLClientsWorkgroupVariant(s))
        return klgbclNone;
    return groupBy;
}

TKLClientsSession KLCurrentClientsSession()
{
    TKLClientsSession s;
    s.userNr = KLCurrentUserNr();
    s.builtInUser = KLIsAdminUser();
    s.securityLevel = KLCurrentUserSecuritylevel();
    s.singleUser = KLIsSingleUser();
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        s.workgroupMode = sys->WorkgroupMode;
        s.useProjectAssignments = sys->UseProjectAssignments;
        s.priceTablesModule = sys->ModuleActivePricetables;
        s.systemCurrency = sys->currency_lcid;
    }
    s.workgroupModeActive = IsWorkgroupModeActive();
    s.userWorkgroup_Nr = KLCurrentUser().mainWorkgroupNr;
    s.visibleAll = KLHasRight(QString::fromUtf16(clienttreerights::VisibleAll));
    s.visibleWorkgroup = KLHasRight(QString::fromUtf16(clienttreerights::VisibleWorkgroup));
    s.visibleInChargeOfProject = KLHasRight(QString::fromUtf16(clienttreerights::VisibleInChargeOfProject));
    s.visibleLeaderOfUsers = KLHasRight(QString::fromUtf16(clienttreerights::VisibleLeaderOfUsers));
    s.workgroupClientsCondition = [](const QString &alias, const QString &userNr, const QString &workgroupNr) {
        return GetWorkgroupFilterClients(alias, userNr, workgroupNr);
    };
    s.leaderClientsCondition = [](const QString &alias, const QString &userNr, const QString &workgroupNr) {
        return GetWorkgroupFilterLeaderClients(alias, userNr, workgroupNr);
    };
    s.countryCode = GetOwnCountryCode();
    s.areaCode = GetOwnAreaCode();
    s.now = Now();
    const TKLADConnection *main = KLDBMainConnection();
    s.databaseType = main ? main->GetDatabasetype() : KLDBMainDatabasetype.load();
    return s;
}

QStringList KLClientCategoryChoiceSQL()
{
    return {QStringLiteral("select categoryname, clientcategory_nr, 117 as icon from clientcategory"),
            QStringLiteral("where storniert is null and active = 1"), QStringLiteral("order by categoryname")};
}

QString KLClientsSQLSortOrder(const TKLClientsFilter &f, const TKLClientsSession &s)
{
    const TqvKLTreeClientsGroupBy groupBy = KLClientsEffectiveGroupBy(f.GroupBy, s);
    return KLJoinSortOrder(clientGroupOrder(groupBy, s), clientSortExpression(f.SortColumn, s),
                           f.SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

QString KLClientsFilterStateCondition(TqvKLTreeClientsFilterState state, const TKLClientsSession &s,
                                      TKLBoundValues &params)
{
    const auto contactsWith = [](const char *condition) {
        return QStringLiteral("c.client_nr in (select client_nr from contacts where storniert is null and %1) ")
            .arg(QLatin1String(condition));
    };
    switch (state) {
    case klfsclAll: return QString();
    case klfsclActive: return QStringLiteral("c.active <> 0 ");
    case klfsclInactive: return QStringLiteral("c.active = 0 ");
    case klfsclProjectsAssigned: return projectsAssignedCondition(s);
    case klfsclOpenInvoices:
        return QStringLiteral("c.client_nr in (select client_nr from invoices where date_payed is null and storniert "
                              "is null) ");
    case klfsclOpenProjectItems:
        return QStringLiteral("(c.client_nr in (select p.client_nr from projects p where p.storniert is null and "
                              "p.project_nr in (select pi.project_nr from projectitems pi where pi.storniert is null "
                              "and pi.accountable <> 0 and pi.projectitem_nr not in (select ii.projectitem_nr from "
                              "invoices i,invoiceitems ii where i.invoice_nr = ii.invoice_nr and ii.storniert is "
                              "null))))");
    case klfsclOpenProjects:
        return QStringLiteral("exists (select p.client_nr from projects p where p.client_nr = c.client_nr and "
                              "p.state <= 2 and p.storniert is null )");
    case klfsclOpenTodos:
        return QStringLiteral("exists (select p.client_nr from projects p where p.client_nr = c.client_nr and "
                              "p.storniert is null and p.project_nr in (select todo.project_nr from todo where "
                              "todo.storniert is null and todo.istemplate <> 1 and todo.donedate is null))");
    case klfsclOpenTimestamps:
        return QStringLiteral("exists (select p.client_nr from projects p, times t where p.client_nr = c.client_nr "
                              "and t.state = 0 and p.accountmode = 2 and t.storniert is null and p.project_nr = "
                              "t.project_nr and p.storniert is null and %1)")
            .arg(KLTimesUnlinkedCondition(QStringLiteral("t")));
    case klfsclOpenQuotes:
        return QStringLiteral("c.client_nr in (select client_nr from quotes where state = 0 and storniert is null) ");
    case klfsclBirthdaycardlist: {
        // next month: the month of today plus one month (in December: January)
        const int month = TDateTime(DateOf(s.now)).toQDate().addMonths(1).month();
        params.append({QStringLiteral("cl_month"), month});
        return QStringLiteral("c.client_nr in (select client_nr from contacts where storniert is null and "
                              "send_card_birthday = 1 and birthday is not null and {Month(birthday)} = :cl_month) ");
    }
    case klfsclChristmascardlist: return contactsWith("send_card_christmas = 1");
    case klfsclChristmasgiftlist: return contactsWith("send_gift_christmas = 1");
    }
    return QString();
}

TKLClientsStatement KLBuildClientsSQL(const TKLClientsFilter &f, const TKLClientsSession &s, const QString &client_nr)
{
    TKLClientsStatement out;
    TKLListSqlBuild b;
    const TqvKLTreeClientsGroupBy groupBy = KLClientsEffectiveGroupBy(f.GroupBy, s);
    // 2 .. 5 the columns, the tables and the order
    if (groupBy == klgbclCategory) {
        // a client once under each of its categories; the header's order does not apply
        b.sql = QStringLiteral("select c.*, cc.clientcategory_nr,cc.categoryname from clients c, clientcategory cc, "
                               "clientclientcategory ccc where c.storniert is null and cc.storniert is null and "
                               "ccc.storniert is null and c.client_nr = ccc.client_nr and ccc.clientcategory_nr = "
                               "cc.clientcategory_nr order by cc.categoryname, cc.clientcategory_nr,c.clientname");
    } else {
        const bool contact = f.readsContact();
        const QString columns =
            QStringLiteral("c.*")
            + (contact ? QStringLiteral(",ct.firstname as firstname_contact, ct.name as lastname_contact,ct.title as "
                                        "title_contact, ct.salutation as salutation_contact ")
                       : QString());
        if (KLClientsWorkgroupVariant(s))
            b.sql = QStringLiteral("select ") + columns + QStringLiteral(",wg.groupname from clients c, workgroups wg ")
                    + (contact ? QStringLiteral(", contacts ct ") : QString())
                    + QStringLiteral("where c.created_workgroup_nr = wg.workgroup_nr and c.storniert is null ")
                    + (contact ? QStringLiteral(" and c.maincontact_nr = ct.contact_nr ") : QString());
        else
            b.sql = QStringLiteral("select ") + columns + QStringLiteral(" from clients c ")
                    + (contact ? QStringLiteral(", contacts ct ") : QString())
                    + QStringLiteral("where c.storniert is null ")
                    + (contact ? QStringLiteral(" and c.maincontact_nr = ct.contact_nr ") : QString());
        b.sql = KLDBSetOrderBy(b.sql, KLClientsSQLSortOrder(f, s));
    }
    const bool byNumber = !f.FilterClientId.isEmpty();
    // 6 currency (with price tables the nodes filter row by row)
    if (f.FilterCurrency > 0 && !s.priceTablesModule) {
        const QString lcid = b.bind(QStringLiteral("cl_currency"), f.FilterCurrency);
        b.where(f.FilterCurrency == s.systemCurrency
                    ? QStringLiteral("c.currency_lcid is null or c.currency_lcid = %1").arg(lcid)
                    : QStringLiteral("c.currency_lcid = %1").arg(lcid));
    }
    // 7 categories
    if (!f.FilterCategory_Nr.trimmed().isEmpty()) {
        const TKLSQLCondition keys =
            KLKeyListCondition(QStringLiteral("clientcategory_nr"), f.FilterCategory_Nr, QStringLiteral("cl_cat"));
        if (!keys.params.isEmpty())
            b.where(TKLSQLCondition{QStringLiteral("c.client_nr in (select client_nr from clientclientcategory where "
                                                   "storniert is null and (%1))")
                                        .arg(keys.condition),
                                    keys.params});
    }
    // 8 creation date (a period other than the user-defined one counted from today)
    TDateTime from = f.FilterDateFrom;
    TDateTime till = f.FilterDateTill;
    if (f.FilterDate != klfdDateUserdefined)
        GetDateRangeFromFilterDate(f.FilterDate, from, till, s.now);
    if (from > 0)
        b.where(QStringLiteral("c.date_created >= %1 ")
                    .arg(b.bind(QStringLiteral("cl_from"), TDateTime(DateOf(from)).toQDateTime())));
    if (till > 0)
        b.where(QStringLiteral("c.date_created < %1 ")
                    .arg(b.bind(QStringLiteral("cl_till"), TDateTime(DateOf(till) + 1).toQDateTime())));
    // 9 never the none client
    b.where(QStringLiteral("c.client_nr <> %1 ")
                .arg(b.bind(QStringLiteral("cl_none"), QString::fromUtf16(KLClientNoneKey))));
    if (byNumber) {
        // 10 the client number alone: no search, state, selection or initial letter
        const QString number = b.bind(QStringLiteral("cl_id"), KLClientsFilterClientNumber(f.FilterClientId));
        b.where(QStringLiteral("(c.clientid = %1) or (c.clientreference = %2)")
                    .arg(number, b.bind(QStringLiteral("cl_ref"), f.FilterClientId)));
    } else {
        // 11 search, 12 state, 13 project assignments
        out.searchRefused = clientSearch(b, f, s);
        TKLBoundValues values;
        const QString state = KLClientsFilterStateCondition(f.FilterState, s, values);
        if (!state.isEmpty()) {
            b.where(state);
            b.params += values;
        }
        if (f.FilterProjectAssignments == klfsasProjectsAssigned)
            b.where(projectsAssignedCondition(s));
    }
    // 14 security level
    if (!s.builtInUser)
        b.clientSecurityLevel(s.securityLevel, QStringLiteral("cl_level"));
    // 15 visibility, 16 the workgroup chosen in the list
    clientVisibility(b, f, s);
    const QString workgroup = f.FilterWorkgroup_Nr.trimmed();
    if (!workgroup.isEmpty() && (!s.workgroupModeActive || f.Visibilitymode == klvmAll))
        b.oneKey(QStringLiteral("c.created_workgroup_nr = %1"), workgroup, QStringLiteral("cl_fwg"));
    if (!byNumber) {
        // 17 the clients of the projects the user is in charge of
        if (f.Visibilitymode == klvmInChargeOfProject && s.visibleInChargeOfProject)
            b.where(QStringLiteral("c.client_nr in (select p.client_nr from projects p where p.storniert is null and "
                                   "(p.user_nr = :kluser_nr or p.secondincharge_nr = :kluser_nr))"));
        // 18 the loaded selection
        if (!f.ClientSelection_Nr.isEmpty() && !f.FilterGUIDS.isEmpty())
            b.where(KLKeyListCondition(QStringLiteral("c.client_nr"), f.FilterGUIDS, QStringLiteral("cl_sel")));
        // 19 the initial letter
        if (f.FilterAlphabet >= 1 && f.FilterAlphabet <= 26)
            b.where(QStringLiteral("c.clientname like %1 ")
                        .arg(b.bind(QStringLiteral("cl_alpha"), QString(QString(QChar(64 + f.FilterAlphabet)) + u'%'))));
    }
    // 20 one client
    if (!client_nr.isEmpty())
        b.oneKey(QStringLiteral("c.client_nr = %1 "), client_nr, QStringLiteral("cl_key"));
    out.sql = b.sql;
    out.params = b.params;
    return out;
}

bool KLClientsStatementSendable(const TKLClientsStatement &statement, int databaseType)
{
    return std::all_of(statement.params.cbegin(), statement.params.cend(), [&](const auto &value) {
        return value.second.typeId() != QMetaType::QString
               || KLDBServerCanHoldText(value.second.toString(), databaseType);
    });
}

} // namespace kl
