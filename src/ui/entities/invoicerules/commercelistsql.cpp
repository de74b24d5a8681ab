/*
 * Builds the WHERE pieces of a list statement into a TKLListSqlBuild that the caller hands from
 * one function to the next and that collects conditions and bound values. KLCurrentListSession
 * gathers the user, the rights, the time and the database type beforehand, and the other functions
 * take these as arguments instead of looking them up. Bound names are made from the caller's
 * prefix and a fixed ending, so one statement needs a different prefix for a second use.
 */
#include "commercelistsql.h"

#include "kl_clock.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "rightsfilters.h"
#include "sqlbuilders.h"

namespace kl {

QVariant KLListDayValue(TDateTime day) { return TDateTime(DateOf(day)).toQDateTime(); }

// Binds the pattern but only returns the condition, so the caller can join it with others before
// it goes into where().
QString KLListContainsCondition(TKLListSqlBuild &b, const QString &column, const QString &text, const QString &name,
                                int databaseType)
{
    b.bind(name, KLDBLikeContainsPattern(text, databaseType));
    return KLDBLikeCondition(column, name, databaseType);
}

void KLListMasterConditions(TKLListSqlBuild &b, const QString &alias, const QString &client_nr,
                            const QString &project_nr, const QString &parentProject_nr, const QString &prefix)
{
    if (!client_nr.isEmpty())
        b.oneKey(alias + QStringLiteral(".client_nr = %1 "), client_nr, prefix + QStringLiteral("_client"));
    if (!parentProject_nr.isEmpty()) {
        // An empty name means the key was not bound. The constant false condition then keeps the
        // list empty, where leaving the filter out would list every project.
        const QString key = b.bindKey(prefix + QStringLiteral("_parent"), parentProject_nr);
        b.where(key.isEmpty() ? QStringLiteral("(1 = 0)")
                              : QStringLiteral("(%1.project_nr = %2) or (%1.project_nr in (select project_nr from "
                                               "projects where parent_project_nr = %2 and storniert is null)) ")
                                    .arg(alias, key));
    } else if (!project_nr.isEmpty()) {
        b.oneKey(alias + QStringLiteral(".project_nr = %1 "), project_nr, prefix + QStringLiteral("_project"));
    }
}

void KLListSearchConditions(TKLListSqlBuild &b, const QString &nameColumn, const QString &numberColumn,
                            const QString &text, const QString &numberPart, const QString &prefix, int databaseType)
{
    if (!text.isEmpty()) {
        const QString name =
            KLListContainsCondition(b, nameColumn, text, prefix + QStringLiteral("_text"), databaseType);
        // The text is bound a second time, unchanged, because the number must equal it while the
        // name is matched against the pattern.
        const QString number = b.bind(prefix + QStringLiteral("_number"), text);
        b.where(QStringLiteral("(%1) or ({ucase(%2)} = {ucase(%3)}) ").arg(name, numberColumn, number));
    } else if (!numberPart.isEmpty()) {
        b.where(u'('
                + KLListContainsCondition(b, numberColumn, numberPart, prefix + QStringLiteral("_numberpart"),
                                          databaseType)
                + QStringLiteral(") "));
    }
}

// A mode the user has no right for is not refused but falls through to the narrowest condition:
// klvmAll without visibleAll lists the rows the user created.
void KLListVisibilityCondition(TKLListSqlBuild &b, TqvKLVisibilityMode mode, const TKLInvoicesSession &s,
                               const QString &alias, const QString &prefix)
{
    if (mode == klvmAll && s.visibleAll)
        return;
    if (mode == klvmWorkgroup && s.visibleWorkgroup) {
        // The condition is built on the alias "c" and not on `alias`, so the statement must carry
        // the clients table under that name.
        if (s.workgroupClientsCondition)
            b.where(s.workgroupClientsCondition(QStringLiteral("c"), s.userNr, QString()));
        return;
    }
    // the rows the user created
    b.oneKey(alias + QStringLiteral(".creator_nr = %1"), s.userNr, prefix + QStringLiteral("_user"));
}

void KLListDateRange(TqvKLTreeFilterDate filterDate, TDateTime storedFrom, TDateTime storedTill, TDateTime now,
                     TDateTime &from, TDateTime &till)
{
    from = storedFrom;
    till = storedTill;
    if (filterDate != klfdDateUserdefined)
        GetDateRangeFromFilterDate(filterDate, from, till, now);
    // A bound of 0 stays 0 and so stays open; 45000.75 becomes 45000, and a negative value becomes
    // 0.
    from = from > 0 ? TDateTime(DateOf(from)) : TDateTime(0);
    till = till > 0 ? TDateTime(DateOf(till)) : TDateTime(0);
}

TKLInvoicesSession KLCurrentListSession(const QString &visibleAllRight, const QString &visibleWorkgroupRight)
{
    TKLInvoicesSession s;
    s.userNr = KLCurrentUserNr();
    s.builtInUser = KLIsAdminUser();
    s.securityLevel = KLCurrentUserSecuritylevel();
    s.visibleAll = KLHasRight(visibleAllRight);
    s.visibleWorkgroup = KLHasRight(visibleWorkgroupRight);
    s.workgroupClientsCondition = [](const QString &alias, const QString &userNr, const QString &workgroupNr) {
        return GetWorkgroupFilterClients(alias, userNr, workgroupNr);
    };
    s.now = Now();
    const TKLADConnection *main = KLDBMainConnection();
    // Without a main connection the separately kept database type decides the form of the LIKE
    // conditions.
    s.databaseType = main ? main->GetDatabasetype() : KLDBMainDatabasetype.load();
    return s;
}

} // namespace kl
