/*
 * Builds the SQL and bound values for finding clients, contacts and work groups, and turns a
 * single key into a display text or a contact's client. The search functions run nothing: they
 * fill a TKLPickerSearch with the base SELECT and its values, add the narrowing conditions and
 * hand it back. The key functions query at once and check the key before using it. Client and
 * contact searches are narrowed by the user's security level, the work-group search is not. The
 * shared conditions refer to tables by alias, so a SELECT they are added to must name clients "c"
 * and contacts "ct".
 */
#include "kl_personpickerqueries.h"

#include "dbparams.h"
#include "guidkeys.h"
#include "klcurrentuser.h"
#include "objectnames.h"
#include "rightsfilters.h"
#include "sqlbuilders.h"
#include "workgroupmode.h"

#include <algorithm>

namespace kl {

namespace {

// One name serves every LIKE of a search, so the pattern is bound once even where two columns are
// compared, as with a contact's first and last name.
const QString kSearchParam = QStringLiteral("p_search");

// A search of the typed text (square brackets removed): the SELECT, whose
// LIKE conditions read the pattern bound to ":p_search".
TKLPickerSearch likeSearch(const QString &searchText, const QString &sql)
{
    const QString text = KLPickerRemoveSquareBrackets(searchText);
    TKLPickerSearch search;
    search.sql = sql;
    // Sets the whole list, so a caller with further values has to append them; assigning again
    // would lose the pattern.
    search.values = {{kSearchParam, KLDBLikeContainsPattern(text)}};
    return search;
}

QString like(const QString &column)
{
    return KLDBLikeCondition(column, kSearchParam);
}

// The conditions every contact list of the picker shares: FilterSQL, the
// client filter, the security condition.
void narrowContacts(TKLPickerSearch &search, const QString &filterSQL, const QString &filterClient_nr)
{
    search.addCondition(filterSQL);
    // An empty client key means no client filter, which leaves the contacts of all clients in.
    if (!filterClient_nr.isEmpty())
        search.addKeyCondition(QStringLiteral("ct.client_nr"), QStringLiteral("p_filterclient"), filterClient_nr);
    KLAddPickerSecurityCondition(search);
}

// The query of the key on the main connection, or none for a key that fails
// the check or names no row.
std::unique_ptr<TKLADQuery> rowOfKey(const QString &sql, const QString &key, QStringView context)
{
    if (!KLKeyUsable(key, context))
        return nullptr;
    auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("p_key"), key}});
    // A non-null result is open and has a row, so callers read its fields without another test.
    // They cannot tell a refused key from a failed query or a missing row.
    if (!q || !q->Active() || q->IsEmpty())
        return nullptr;
    return q;
}

} // namespace

void KLAddPickerSecurityCondition(TKLPickerSearch &search)
{
    // The "is null" part keeps clients without a level visible, because a comparison with null is
    // not true in SQL. For a user of level 3, clients with 1, 3 or no level stay and one with 4
    // drops out.
    search.values.append({QStringLiteral("p_securitylevel"), KLCurrentUserSecuritylevel()});
    search.addCondition(QStringLiteral("(c.securitylevel <= :p_securitylevel or c.securitylevel is null) "));
}

TKLPickerSearch KLClientPickerSearch(const QString &searchText, const QString &filterSQL)
{
    TKLPickerSearch search;
    // Zero or more means the text had the "#" form with a number; a negative result sends the text
    // to the general search.
    const int number = KLPickerSearchNumber(searchText);
    if (number >= 0) {
        search.sql = QStringLiteral("select client_nr from clients c where storniert is null and (clientid = :p_clientid)");
        search.values = {{QStringLiteral("p_clientid"), number}};
    } else {
        // The outer brackets around the three alternatives matter: "and" binds tighter than "or",
        // so without them cancelled or inactive clients could match through one of the
        // alternatives.
        search = likeSearch(searchText, QStringLiteral("select client_nr from clients c where storniert is null and ((")
                                            + like(QStringLiteral("clientname"))
                                            + QStringLiteral(") or (clientid = :p_clientid) or (clientreference = "
                                                             ":p_reference)) and active <> 0"));
        const QString text = KLPickerRemoveSquareBrackets(searchText);
        // Appended to the pattern that likeSearch has already bound. The same bracket-free text
        // serves twice here, once converted to a number and once as the reference.
        search.values << TKLBoundValues{{QStringLiteral("p_clientid"), KLPickerTextAsNumber(text)},
                                        {QStringLiteral("p_reference"), text}};
    }
    search.addCondition(filterSQL);
    KLAddPickerSecurityCondition(search);
    return search;
}

TKLPickerSearch KLContactPickerSearch(const QString &searchText, const QString &filterSQL,
                                      const QString &filterClient_nr)
{
    // The picker reads the result by position, contact first and client second, so the column
    // order must stay. The join to clients also supplies the alias the security condition needs.
    TKLPickerSearch search = likeSearch(
        searchText, QStringLiteral("select ct.contact_nr,ct.client_nr from contacts ct, clients c where c.storniert "
                                   "is null and ct.storniert is null and ((")
                        + like(QStringLiteral("ct.firstname")) + QStringLiteral(") or (") + like(QStringLiteral("ct.name"))
                        + QStringLiteral(")) and ct.active <> 0 and c.active <> 0 and c.client_nr = ct.client_nr"));
    narrowContacts(search, filterSQL, filterClient_nr);
    return search;
}

TKLPickerSearch KLContactPickerAutoSelect(TKLPickerContactAutoSelectMode mode, const QString &filterSQL,
                                          const QString &filterClient_nr)
{
    TKLPickerSearch search;
    if (mode == asmNone) {
        // Marks the search as one not to be run; its SQL stays empty.
        search.valid = false;
        return search;
    }
    // The sort decides who is chosen, since the picker asks for a single row: the lowest last name
    // wins, and the first name settles a tie.
    search.sql = QStringLiteral("select ct.contact_nr,ct.client_nr from contacts ct, clients c where c.storniert is "
                                "null and ct.storniert is null and ct.active <> 0 and c.active <> 0 and c.client_nr = "
                                "ct.client_nr Order by ct.name, ct.firstname");
    narrowContacts(search, filterSQL, filterClient_nr);
    switch (mode) {
    case asmFirstWithEmail:
        search.addCondition(QStringLiteral("ct.email1 is not null or email2 is not null"));
        break;
    case asmFirstWithAddress:
        search.addCondition(QStringLiteral("ct.address1 is not null or address2 is not null"));
        break;
    case asmFirstWithPhone:
        search.addCondition(QStringLiteral("ct.phone1 is not null or phone2 is not null or mobile is not null"));
        break;
    // asmFirst ends here: the first contact will do, whatever details it has.
    default:
        break;
    }
    return search;
}

TKLPickerSearch KLWorkgroupPickerSearch(const QString &searchText, const QString &filterSQL,
                                        TqvKLVisibilityMode visibilityMode)
{
    TKLPickerSearch search = likeSearch(
        searchText, QStringLiteral("select Workgroup_nr from workgroups where storniert is null and ((")
                        + like(QStringLiteral("groupname")) + QStringLiteral(") )"));
    // Outside work-group mode the visibility setting has no effect, and within it any mode other
    // than the two below adds no condition.
    if (IsWorkgroupModeActive()) {
        // Membership rows that are cancelled do not count, just as cancelled groups are left out
        // by the base SELECT.
        if (visibilityMode == klvmWorkgroup)
            search.sql += QStringLiteral(" and workgroup_nr in (select workgroup_nr from workgroupusers where "
                                         "storniert is null and user_nr = :kluser_nr)");
        else if (visibilityMode == klvmInChargeOfWorkgroup)
            search.sql += QStringLiteral(" and workgroup_nr in ") + GetWorkgroupsInChargeSQL();
    }
    search.addCondition(filterSQL);
    return search;
}

QString KLContactClient_Nr(const QString &contact_nr)
{
    auto q = rowOfKey(QStringLiteral("select client_nr from contacts where contact_nr = :p_key"), contact_nr,
                      u"KLContactClient_Nr");
    return q ? q->Fields(0).AsString() : QString();
}

QString KLClientPickerDisplayText(const QString &client_nr)
{
    // No key and a wrong key are told apart: the first gives an empty text, the second the text
    // for an invalid client.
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
    // A refused key leaves the text empty, so it ends in the same invalid text as a contact for
    // which no name comes back.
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
    // Unlike the client and contact texts, an unknown or refused key shows nothing here rather
    // than an invalid text.
    if (!q)
        return QString();
    const QString shortcut = KLFieldText(*q, QStringLiteral("shortcut"));
    const QString name = KLFieldText(*q, QStringLiteral("groupname"));
    return shortcut.isEmpty() ? name : u'[' + shortcut + QStringLiteral("] ") + name;
}

} // namespace kl
