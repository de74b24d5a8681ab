/*
 * Builds the select statement behind the contact list from the filter and the session, together
 * with its bound values. One TKLListSqlBuild collects both: the base select gets its order first,
 * then each part of the filter that is set adds a condition. Texts and keys the user enters are
 * bound under names starting with "ct_", while column names come from fixed texts or checked
 * numbers. The helpers for search and visibility write into the same builder, so their parameter
 * names must stay distinct from those used in the main function.
 */
#include "contactlistquery.h"

#include "contactcti.h"
#include "guidkeys.h"
#include "kladconnection.h"
#include "listsqlbuild.h"
#include "phonelookup.h"
#include "sortorder.h"
#include "sqlbuilders.h"

namespace kl {

namespace {

// These terms lead the sort order so that rows of one group lie next to each other.
// KLContactListBlocks opens a new group whenever the key changes from one row to the next, so
// without them the same group would appear several times.
QString contactGroupOrder(const TKLContactListFilter &f)
{
    if (const int field = KLContactGroupByUserfield(f.GroupBy))
        return QStringLiteral("ct.userdefined%1").arg(field);
    switch (f.GroupBy) {
    // The key follows the name so that the contacts of two clients with the same name do not mix.
    case klgbctClient: return QStringLiteral("c.clientname, c.client_nr");
    case klgbctCity: return QStringLiteral("ct.city");
    case klgbctCountry: return QStringLiteral("ct.country");
    case klgbctDuplicates: {
        // An empty set of criteria falls back to the default one; otherwise the order would have
        // no group terms and equal contacts could lie apart.
        const TqvKLTreeContactListDuplicates d =
            f.DuplicatesCriterias.empty() ? KLContactDefaultDuplicates : f.DuplicatesCriterias;
        QStringList parts;
        if (d.contains(kldpctClient))
            parts << QStringLiteral("c.clientname");
        if (d.contains(kldpctName))
            parts << QStringLiteral("ct.name, ct.firstname, ct.salutation");
        if (d.contains(kldpctPhone))
            parts << QStringLiteral("ct.phone1, ct.phone2, ct.mobile");
        if (d.contains(kldpctEmail))
            parts << QStringLiteral("ct.email1,ct.email2");
        if (d.contains(kldpctAddress))
            parts << QStringLiteral("ct.address1");
        // Client and e-mail chosen together give "c.clientname,ct.email1,ct.email2". Each part has
        // to cover the fields that form the duplicate key, or matching rows could be separated.
        return parts.join(u',');
    }
    default: return QString();
    }
}

// The result may hold several columns separated by commas, as for the phone numbers, so it is a
// piece of an order by and not always a single expression.
QString contactSortExpression(int column)
{
    // Same offset as in the printed list: column 16 sorts by ct.userdefined1. The upper bound
    // keeps larger indexes from naming a column that does not exist.
    if (column >= int(vtcctUserdefined1) && column < KLContactListColumnCount)
        return QStringLiteral("ct.userdefined%1").arg(column - 15);
    switch (column) {
    case vtcctClientname: return QStringLiteral("c.clientname");
    case vtcctContacttype: return QStringLiteral("ct.contacttype");
    case vtcctDescription: return QStringLiteral("ct.description");
    case vtcctAddress: return QStringLiteral("ct.address1");
    case vtcctState: return QStringLiteral("ct.state");
    case vtcctEmail: return QStringLiteral("ct.email1,ct.email2");
    case vtcctPhone: return QStringLiteral("ct.phone1, ct.phone2, ct.mobile");
    case vtcctFax: return QStringLiteral("ct.fax");
    case vtcctWebsite: return QStringLiteral("ct.website");
    case vtcctComment: return QStringLiteral("ct.comment");
    case vtcctBirthday: return QStringLiteral("ct.birthday");
    case vtcctDateCreated: return QStringLiteral("ct.date_created");
    // A column without a case of its own sorts by last name and first name, so there is always a
    // valid sort expression.
    default: return QStringLiteral("ct.name, ct.firstname");
    }
}

// The search conditions, each pattern bound under its own name.
class ContactSearch {
public:
    // Keeps a reference to the builder, which must outlive this object. Use one object for one
    // statement: the counter starts at zero, so a second object on the same builder would hand out
    // ct_s1 again.
    ContactSearch(TKLListSqlBuild &b, int type) : m_b(b), m_type(type) {}
    QString contains(const QString &column, const QString &text)
    {
        const QString name = QStringLiteral("ct_s%1").arg(++m_n);
        // The pattern and the condition are made for the same database type and share one name;
        // the first test of a search uses ct_s1, the next ct_s2.
        m_b.params.append({name, KLDBLikeContainsPattern(text, m_type)});
        return KLDBLikeCondition(column, name, m_type);
    }
    QString either(const QString &first, const QString &second, const QString &text)
    {
        // The first condition is built in a statement of its own because C++ does not fix the
        // order in which arguments are evaluated. This way the first column gets the lower
        // parameter number each time.
        const QString a = contains(first, text);
        return QStringLiteral("(%1) or (%2)").arg(a, contains(second, text));
    }
    // For comparisons by equality: the value is bound as it is, without a pattern, but draws its
    // name from the same counter as contains().
    QString value(const QVariant &v) { return m_b.bind(QStringLiteral("ct_s%1").arg(++m_n), v); }

private:
    TKLListSqlBuild &m_b;
    int m_type;
    int m_n = 0;
};

QString clientNumberCondition(ContactSearch &q, const QString &text)
{
    // One input is compared in two ways: converted by KLClientsFilterClientNumber for the
    // clientid, and as typed for the clientreference. Either match is enough.
    const QString number = q.value(KLClientsFilterClientNumber(text));
    return QStringLiteral("(c.clientid = %1) or (c.clientreference = %2)").arg(number, q.value(text));
}

void contactSearch(TKLListSqlBuild &b, const TKLContactListFilter &f, const TKLClientsSession &s, int type)
{
    const QString &text = f.FilterText;
    ContactSearch q(b, type);
    // A client number takes precedence: when it is set, the search text and the search field are
    // not looked at.
    if (!f.FilterClientId.isEmpty()) {
        b.where(clientNumberCondition(q, f.FilterClientId));
        return;
    }
    if (text.isEmpty())
        return;
    switch (f.FilterSearchField) {
    case klsfctClientname:
        b.where(q.either(QStringLiteral("c.clientname"), QStringLiteral("ct.clientnameaddress"), text));
        break;
    case klsfctContactname: b.where(q.contains(QStringLiteral("ct.name"), text)); break;
    case klsfctStreet: b.where(q.either(QStringLiteral("ct.address1"), QStringLiteral("ct.address2"), text)); break;
    case klsfctCity: b.where(q.contains(QStringLiteral("ct.city"), text)); break;
    case klsfctZip: b.where(q.contains(QStringLiteral("ct.zip"), text)); break;
    case klsfctState: b.where(q.contains(QStringLiteral("ct.state"), text)); break;
    case klsfctCountry: b.where(q.contains(QStringLiteral("ct.country"), text)); break;
    case klsfctEmail: b.where(q.either(QStringLiteral("ct.email1"), QStringLiteral("ct.email2"), text)); break;
    case klsfctPhone: {
        QStringList tests;
        // The phone columns are searched through SQLPhoneColumnExpr instead of directly, each with
        // the text as typed.
        for (const char *column : {"ct.phone1", "ct.phone2", "ct.mobile"})
            tests << q.contains(SQLPhoneColumnExpr(QString::fromLatin1(column)), text);
        // The pipes around a form make it match a whole entry of cti_phone: "|4930123|" is not
        // found in "|49301234|". With two forms the search has five tests, bound as ct_s1 to
        // ct_s5.
        for (const QString &form : KLClientsPhoneSearchForms(text, s))
            tests << q.contains(QStringLiteral("ct.cti_phone"), QStringLiteral("|%1|").arg(form));
        // Joining with ") or (" inside one outer pair gives "(a) or (b) or (c)", so each test
        // keeps its own parentheses.
        b.where(QStringLiteral("(%1)").arg(tests.join(QStringLiteral(") or ("))));
        break;
    }
    case klsfctUserdef:
        // The number becomes part of the column name and cannot be bound, hence the range check;
        // outside 1 to 10 no condition is added.
        if (f.FilterUserField >= 1 && f.FilterUserField <= 10)
            b.where(q.contains(QStringLiteral("ct.userdefined%1").arg(f.FilterUserField), text));
        break;
    case klsfctClientId: b.where(clientNumberCondition(q, text)); break;
    }
}

QString assignedClientsCondition()
{
    // One assignment is enough, but neither it nor its project may be cancelled. The user's key
    // stays the named value :kluser_nr and is not added to the builder here.
    return QStringLiteral("c.client_nr in (select p.client_nr from projects p,userprojects up where up.project_nr = "
                          "p.project_nr and up.storniert is null and p.storniert is null and up.user_nr = :kluser_nr)");
}

// Whose contacts the user sees (by their client).
void contactVisibility(TKLListSqlBuild &b, const TKLContactListFilter &f, const TKLClientsSession &s)
{
    const bool anyRight = s.visibleAll || s.visibleWorkgroup || s.visibleInChargeOfProject || s.visibleLeaderOfUsers;
    // Seeing others takes both a view other than klvmOwn and at least one of the rights. It
    // decides whether the project assignments narrow the list in the last branches.
    const bool seesOthers = f.Visibilitymode != klvmOwn && anyRight;
    const QString workgroup = f.FilterWorkgroup_Nr.trimmed();
    // A workgroup text that is no GUID is passed on to the session's condition builders as an
    // empty key.
    const QString workgroupKey = KLIsGuidKeyText(workgroup) ? workgroup : QString();
    if (s.workgroupModeActive) {
        if (f.Visibilitymode == klvmWorkgroup && s.visibleWorkgroup) {
            if (s.workgroupMode == klwmMultiWorkgroup) {
                if (s.workgroupClientsCondition)
                    b.where(s.workgroupClientsCondition(QStringLiteral("c"), s.userNr, workgroupKey));
            } else if (s.workgroupMode == klwmSingleworkgroup && KLIsGuidKeyText(s.userWorkgroup_Nr.trimmed())) {
                QString condition = QStringLiteral(" c.created_workgroup_nr = %1 ")
                                        .arg(b.bindKey(QStringLiteral("ct_vwg"), s.userWorkgroup_Nr));
                // The workgroup filter narrows the user's own workgroup further. If no key could
                // be bound for it, "1 = 0" leaves the list empty instead of silently ignoring the
                // filter.
                if (!workgroup.isEmpty()) {
                    const QString filterKey = b.bindKey(QStringLiteral("ct_vfwg"), workgroup);
                    condition += filterKey.isEmpty() ? QStringLiteral(" and 1 = 0")
                                                     : QStringLiteral(" and c.created_workgroup_nr = %1").arg(filterKey);
                }
                b.where(condition);
            }
        } else if (s.workgroupMode == klwmMultiWorkgroup && f.Visibilitymode == klvmInChargeOfWorkgroup) {
            if (s.leaderClientsCondition)
                b.where(s.leaderClientsCondition(QStringLiteral("c"), s.userNr, workgroupKey));
        } else if (!seesOthers && s.useProjectAssignments) {
            // Reached when neither workgroup view applies: a user who sees no others gets the
            // clients of their assigned projects, provided the session uses assignments.
            b.where(assignedClientsCondition());
        }
    } else if (!seesOthers && !s.singleUser && s.useProjectAssignments) {
        // Without workgroup mode the same limit holds, except in single-user operation.
        b.where(assignedClientsCondition());
    }
}

} // namespace

TqvKLTreeContactListColumns KLContactDefaultColumns()
{
    TqvKLTreeContactListColumns c;
    // The loop relies on the enumerators lying without gaps between these two. A column declared
    // after klctDateCreated is not shown by default unless the upper end moves with it.
    for (int i = int(klctClientname); i <= int(klctDateCreated); ++i)
        c.include(TqvKLTreeContactListColumn(i));
    return c;
}

QString KLContactListSQLSortOrder(const TKLContactListFilter &f)
{
    // The group terms come first and the chosen column sorts within them: grouped by city and
    // sorted by web site, "ct.city" is joined with "ct.website".
    return KLJoinSortOrder(contactGroupOrder(f), contactSortExpression(f.SortColumn),
                           f.SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

QString KLContactListStatusCondition(TqvKLTreeContactListFilterStatus status)
{
    // Some of these texts hold a bare "or", so they need parentheses around them when joined to
    // other conditions with "and". An empty text means no restriction.
    switch (status) {
    case klfsctlAll: return QString();
    case klfsctlActive: return QStringLiteral("ct.active = 1 ");
    case klfsctlInactive: return QStringLiteral("ct.active = 0 ");
    case klfsctlWithEmail: return QStringLiteral("ct.email1 <> '' or ct.email2 <> '' ");
    case klfsctlWithAddress: return QStringLiteral("ct.textualaddress <> '' or ct.address1 <> '' or ct.address2 <> ''  ");
    case klfsctlWithPhone: return QStringLiteral("ct.phone1 <> '' or ct.phone2 <> '' or ct.mobile <> ''  ");
    case klfsctlBirthdayCard: return QStringLiteral("ct.send_card_birthday = 1  and ct.birthday is not null ");
    case klfsctlChristmasCard: return QStringLiteral("ct.send_card_christmas = 1 ");
    case klfsctlChristmasGift: return QStringLiteral("ct.send_gift_christmas = 1 ");
    }
    return QString();
}

TKLContactListStatement KLBuildContactListSQL(const TKLContactListFilter &f, const TKLClientsSession &s,
                                              const QString &contact_nr)
{
    // The session's database type wins; the connection is asked only when the session does not
    // know it. The person name and the search patterns are both built for this type.
    const int type = s.databaseType == kldbtUnknown ? KLDBGetDatabasetype() : s.databaseType;
    TKLListSqlBuild b;
    // The tables are joined by equality, so a contact without a matching creator or client gives
    // no row, nor does one whose client is cancelled.
    b.sql = QStringLiteral("select ct.*, c.clientname, c.info, c.clientid, c.color as clientcolor, ")
            + KLDBSQLPersonName(QStringLiteral("u.firstname"), QStringLiteral("u.lastname"), QStringLiteral("u.title"),
                                QStringLiteral("u.nickname"), true, type)
            + QStringLiteral(" as creatorname  from contacts ct, clients c, users u  where  ct.creator_nr = "
                             "u.user_nr and  ct.storniert is null and c.client_nr = ct.client_nr and c.storniert is "
                             "null ");
    // The order is set before any condition is added, so the calls below have to place theirs
    // ahead of the "order by".
    b.sql = KLDBSetOrderBy(b.sql, KLContactListSQLSortOrder(f));
    // the master client
    if (KLIsGuidKeyText(f.MasterClient_Nr.trimmed()))
        b.oneKey(QStringLiteral("ct.client_nr = %1 "), f.MasterClient_Nr, QStringLiteral("ct_master"));
    const QString status = KLContactListStatusCondition(f.FilterStatus);
    if (!status.isEmpty())
        b.where(status);
    // the client number, else the search text
    contactSearch(b, f, s, type);
    if (f.FilterProjectAssignments == klfsasProjectsAssigned)
        b.where(KLClientsProjectsAssignedCondition(s));
    // A client without a security level passes as well; a plain comparison with null would drop
    // it. The built-in user gets no such condition.
    if (!s.builtInUser)
        b.where(QStringLiteral("(c.securitylevel <= %1 or c.securitylevel is null) ")
                    .arg(b.bind(QStringLiteral("ct_level"), s.securityLevel)));
    contactVisibility(b, f, s);
    const QString workgroup = f.FilterWorkgroup_Nr.trimmed();
    // In workgroup mode this applies to klvmAll alone, because the two workgroup views deal with
    // the filter in contactVisibility.
    if (!workgroup.isEmpty() && (!s.workgroupModeActive || f.Visibilitymode == klvmAll))
        b.oneKey(QStringLiteral("c.created_workgroup_nr = %1"), workgroup, QStringLiteral("ct_fwg"));
    if (f.Visibilitymode == klvmInChargeOfProject)
        b.where(QStringLiteral("c.client_nr in (select p.client_nr from projects p where (p.user_nr = :kluser_nr  or "
                               "p.secondincharge_nr = :kluser_nr ) and p.storniert is null)"));
    // The letter is counted from the character before "A": 1 gives 64 + 1 = 65, "A%", and 26 gives
    // "Z%". Other values add no condition.
    if (f.FilterAlphabet >= 1 && f.FilterAlphabet <= 26)
        b.where(QStringLiteral("ct.name like %1 ")
                    .arg(b.bind(QStringLiteral("ct_alpha"), QString(QString(QChar(64 + f.FilterAlphabet)) + u'%'))));
    // The single contact is an extra condition on top of the filters above, so a contact they
    // exclude gives no row even when asked for by its key.
    if (!contact_nr.isEmpty())
        b.oneKey(QStringLiteral("ct.Contact_Nr = %1 "), contact_nr, QStringLiteral("ct_key"));
    return {b.sql, b.params};
}

} // namespace kl
