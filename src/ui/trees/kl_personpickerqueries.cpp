#include "kl_personpickerqueries.h"

#include "dbparams.h"
#include "guidkeys.h"
#include "kl_sysutils.h"
#include "klcurrentuser.h"
#include "objectnames.h"
#include "rightsfilters.h"
#include "sqlbuilders.h"
#include "workgroupmode.h"

#include <algorithm>

namespace kl {

namespace {

const QString kSearchParam = QStringLiteral("p_search");

// The typed text without square brackets.
QString withoutBrackets(QString text)
{
    text.remove(u'[');
    text.remove(u']');
    return text;
}

// Whether the main connection's server can hold the text in its text columns:
// the MySQL family keeps them in three-byte UTF-8, without the characters
// beyond the BMP, and refuses to compare them with such a text. A text it
// cannot hold is in no row there.
bool serverCanHold(const QString &text)
{
    if (KLDBGetDatabasetype() != kldbtMySQL)
        return true;
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSurrogate(); });
}

// "#12": the number 12; -1 for any text that is no number search.
int numberSearch(const QString &text)
{
    if (!text.startsWith(u'#'))
        return -1;
    bool ok = false;
    const int number = Trim(text).remove(u'#').toInt(&ok);
    return ok && number >= 0 ? number : -1;
}

// The conditions every contact list of the picker shares: FilterSQL, the
// client filter, the security condition.
TKLPersonPickerSearch narrowContacts(QString sql, TKLBoundValues values, const QString &filterSQL,
                                     const QString &filterClient_nr, QStringView context)
{
    TKLPersonPickerSearch search;
    sql = KLDBAddWhereCondition(sql, filterSQL);
    if (!filterClient_nr.isEmpty()) {
        if (!KLBindKey(values, QStringLiteral("p_filterclient"), filterClient_nr, context)) {
            search.usable = false;
            return search;
        }
        sql = KLDBAddWhereCondition(sql, QStringLiteral("ct.client_nr = :p_filterclient"));
    }
    search.sql = KLDBAddWhereCondition(sql, KLPickerSecurityCondition(values));
    search.values = values;
    return search;
}

// The query of the key on the main connection, or none for a key that fails
// the check or names no row.
std::unique_ptr<TKLADQuery> rowOfKey(const QString &sql, const QString &key, QStringView context)
{
    if (!KLKeyUsable(key, context))
        return nullptr;
    auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("p_key"), key}});
    if (!q || !q->Active() || q->IsEmpty())
        return nullptr;
    return q;
}

} // namespace

QString KLPickerSecurityCondition(TKLBoundValues &values)
{
    values.append({QStringLiteral("p_securitylevel"), KLCurrentUserSecuritylevel()});
    return QStringLiteral("(c.securitylevel <= :p_securitylevel or c.securitylevel is null) ");
}

TKLPersonPickerSearch KLClientPickerSearch(const QString &searchText, const QString &filterSQL)
{
    TKLPersonPickerSearch search;
    const int number = numberSearch(searchText);
    if (number >= 0) {
        search.sql = QStringLiteral("select client_nr from clients c where storniert is null and (clientid = :p_clientid)");
        search.values = {{QStringLiteral("p_clientid"), number}};
    } else {
        const QString text = withoutBrackets(searchText);
        bool isNumber = false;
        const int id = text.toInt(&isNumber);
        search.sql = QStringLiteral("select client_nr from clients c where storniert is null and ((")
                     + KLDBLikeCondition(QStringLiteral("clientname"), kSearchParam)
                     + QStringLiteral(") or (clientid = :p_clientid) or (clientreference = :p_reference)) and active <> 0");
        search.values = {{kSearchParam, KLDBLikeContainsPattern(text)},
                         {QStringLiteral("p_clientid"), isNumber ? id : -1},
                         {QStringLiteral("p_reference"), text}};
        search.usable = serverCanHold(text);
    }
    search.sql = KLDBAddWhereCondition(search.sql, filterSQL);
    search.sql = KLDBAddWhereCondition(search.sql, KLPickerSecurityCondition(search.values));
    return search;
}

TKLPersonPickerSearch KLContactPickerSearch(const QString &searchText, const QString &filterSQL,
                                            const QString &filterClient_nr)
{
    const QString sql =
        QStringLiteral("select ct.contact_nr,ct.client_nr from contacts ct, clients c where c.storniert is null and "
                       "ct.storniert is null and ((")
        + KLDBLikeCondition(QStringLiteral("ct.firstname"), kSearchParam) + QStringLiteral(") or (")
        + KLDBLikeCondition(QStringLiteral("ct.name"), kSearchParam)
        + QStringLiteral(")) and ct.active <> 0 and c.active <> 0 and c.client_nr = ct.client_nr");
    const QString text = withoutBrackets(searchText);
    TKLPersonPickerSearch search = narrowContacts(sql, {{kSearchParam, KLDBLikeContainsPattern(text)}}, filterSQL,
                                                  filterClient_nr, u"KLContactPickerSearch");
    search.usable = search.usable && serverCanHold(text);
    return search;
}

TKLPersonPickerSearch KLContactPickerAutoSelect(TKLPickerContactAutoSelectMode mode, const QString &filterSQL,
                                                const QString &filterClient_nr)
{
    if (mode == asmNone) {
        TKLPersonPickerSearch none;
        none.usable = false;
        return none;
    }
    TKLPersonPickerSearch search = narrowContacts(
        QStringLiteral("select ct.contact_nr,ct.client_nr from contacts ct, clients c where c.storniert is null and "
                       "ct.storniert is null and ct.active <> 0 and c.active <> 0 and c.client_nr = ct.client_nr "
                       "Order by ct.name, ct.firstname"),
        {}, filterSQL, filterClient_nr, u"KLContactPickerAutoSelect");
    switch (mode) {
    case asmFirstWithEmail:
        search.sql = KLDBAddWhereCondition(search.sql, QStringLiteral("ct.email1 is not null or email2 is not null"));
        break;
    case asmFirstWithAddress:
        search.sql =
            KLDBAddWhereCondition(search.sql, QStringLiteral("ct.address1 is not null or address2 is not null"));
        break;
    case asmFirstWithPhone:
        search.sql = KLDBAddWhereCondition(
            search.sql, QStringLiteral("ct.phone1 is not null or phone2 is not null or mobile is not null"));
        break;
    default:
        break;
    }
    return search;
}

TKLPersonPickerSearch KLWorkgroupPickerSearch(const QString &searchText, const QString &filterSQL,
                                              TqvKLVisibilityMode visibilityMode)
{
    TKLPersonPickerSearch search;
    const QString text = withoutBrackets(searchText);
    search.sql = QStringLiteral("select Workgroup_nr from workgroups where storniert is null and ((")
                 + KLDBLikeCondition(QStringLiteral("groupname"), kSearchParam) + QStringLiteral(") )");
    search.values = {{kSearchParam, KLDBLikeContainsPattern(text)}};
    search.usable = serverCanHold(text);
    if (IsWorkgroupModeActive()) {
        if (visibilityMode == klvmWorkgroup)
            search.sql += QStringLiteral(" and workgroup_nr in (select workgroup_nr from workgroupusers where "
                                         "storniert is null and user_nr = :kluser_nr)");
        else if (visibilityMode == klvmInChargeOfWorkgroup)
            search.sql += QStringLiteral(" and workgroup_nr in ") + GetWorkgroupsInChargeSQL();
    }
    search.sql = KLDBAddWhereCondition(search.sql, filterSQL);
    return search;
}

QStringList KLRunPersonPickerSearch(const TKLPersonPickerSearch &search)
{
    QStringList keys;
    if (!search.usable)
        return keys;
    auto q = KLDBOpenSQLParams(search.sql, search.values);
    if (!q || !q->Active())
        return keys;
    for (q->First(); !q->Eof(); q->Next())
        keys << q->Fields(0).AsString();
    return keys;
}

TKLContactChoice KLFirstContactChoice(const TKLPersonPickerSearch &search)
{
    if (!search.usable)
        return {};
    auto q = KLDBOpenSQLParams(search.sql, search.values);
    if (!q || !q->Active() || q->IsEmpty())
        return {};
    q->First();
    return {q->Fields(0).AsString(), q->Fields(1).AsString()};
}

QString KLContactClient_Nr(const QString &contact_nr)
{
    auto q = rowOfKey(QStringLiteral("select client_nr from contacts where contact_nr = :p_key"), contact_nr,
                      u"KLContactClient_Nr");
    return q ? q->Fields(0).AsString() : QString();
}

QString KLClientPickerDisplayText(const QString &client_nr)
{
    if (!IsGUIDSet(client_nr))
        return QString();
    auto q = rowOfKey(QStringLiteral("select clientname, clientid from clients where client_nr = :p_key"), client_nr,
                      u"KLClientPickerDisplayText");
    if (!q)
        return QStringView(KLInvalidClientText).toString();
    return KLBuildClientnameIdFirst(KLFieldText(*q, QStringLiteral("clientname")),
                                    KLFieldInt(*q, QStringLiteral("clientid")));
}

QString KLContactPickerDisplayText(const QString &contact_nr, bool withClientname)
{
    if (!IsGUIDSet(contact_nr))
        return QString();
    QString text;
    if (KLKeyUsable(contact_nr, u"KLContactPickerDisplayText"))
        text = KLGetContactname(contact_nr, false, false, false, withClientname);
    return text.isEmpty() ? QStringView(KLInvalidContactText).toString() : text;
}

QString KLWorkgroupPickerDisplayText(const QString &workgroup_nr)
{
    if (workgroup_nr.isEmpty())
        return QString();
    auto q = rowOfKey(QStringLiteral("select groupname,shortcut from workgroups where workgroup_nr = :p_key"),
                      workgroup_nr, u"KLWorkgroupPickerDisplayText");
    if (!q)
        return QString();
    const QString shortcut = KLFieldText(*q, QStringLiteral("shortcut"));
    const QString name = KLFieldText(*q, QStringLiteral("groupname"));
    return shortcut.isEmpty() ? name : u'[' + shortcut + QStringLiteral("] ") + name;
}

} // namespace kl
