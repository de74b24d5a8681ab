/*
 * Builds the SELECT statement, with its bound values, that reads the rows of the project list.
 * KLBuildProjectsSQL copies and prepares the filter, chooses between one row per project and one
 * row per assignment, and lets the matching select function write fields, tables and join
 * conditions. The order is set next, and after it the filters and the user's rights are added one
 * condition at a time through the shared TKLListSqlBuild. TFlags is worked out once per statement
 * and decides which optional tables take part, so fields, tables, join conditions and sort columns
 * have to agree on it. KLCurrentProjectsSession supplies rights and settings, which keeps the
 * builder free of global state.
 */
#include "projectsquery.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "listsqlbuild.h"
#include "projectscolumns.h"
#include "rights.h"
#include "rightsfilters.h"
#include "sqlbuilders.h"
#include "states.h"
#include "sysconfiguration.h"
#include "timestampsquery.h"
#include "workgroupmode.h"

namespace kl {

namespace {

// The tree hangs a subproject below its main project only when the main
// project's row came first, so within one main project its own row leads,
// whatever the names and the direction of the header.
const QString kClientDefaultOrder =
    QStringLiteral("c.clientname,c.client_nr,pp.projectname,p.parent_project_nr,"
                   "{IIF(p.project_nr = p.parent_project_nr,0,1)},p.subprojectorder,p.projectname");

// The master user's key: the first ";" part of the master user when it is a
// key; empty otherwise (the master user then holds no key).
QString masterUserKey(const TKLProjectsFilter &filter)
{
    const QString first = filter.MasterUser_Nr.section(u';', 0, 0).trimmed();
    return KLIsGuidKeyText(first) ? first : QString();
}

// A master key is set: not empty and not the empty key.
bool masterSet(const QString &key)
{
    // Blanks around a key are ignored, so a master of spaces only counts as not set. The master
    // client, parent project, user and workgroup all pass this test before they narrow the list.
    return !key.trimmed().isEmpty() && !IsGUIDEmpty(key.trimmed());
}

// The time used as a share of the estimate, in real numbers on every server
// (integer columns would divide to whole numbers, and every project under its
// estimate would sort as 0).
QString timeUsedShare(int databaseType)
{
    // The leading minus turns the order round: 90 of 120 minutes gives -0.75 and 30 of 120 gives
    // -0.25, so the project with more of its estimate used comes first in ascending order. The
    // divisor is the estimate, which is why KLBuildProjectsSQL demands p.minutesestimated > 0
    // whenever this expression groups or sorts.
    QString type = QStringLiteral("double precision");
    if (databaseType == kldbtMySQL)
        type = QStringLiteral("double");
    else if (databaseType == kldbtMSSQL)
        type = QStringLiteral("float");
    return QStringLiteral("-(cast(p.minutesneeded as %1)/p.minutesestimated)").arg(type);
}

// The leading part of the ORDER BY. The node builder compares the group key from row to row, so
// the rows of one group have to come one after another. An empty result means no grouping.
QString groupPart(const TKLProjectsFilter &f, const TKLProjectsSession &s)
{
    switch (f.GroupBy) {
    case klgbprNone: return QString();
    case klgbprProjecttype: return QStringLiteral("pt.typename,p.projecttype_nr");
    case klgbprUserInCharge:
        return s.useUsernameCache ? QStringLiteral("p.user_nr") : QStringLiteral("uic.lastname,uic.firstname,p.user_nr");
    case klgbprUser:
        // The aliases up and uas belong to the assignment form, which is not chosen without
        // project assignments. Ordering by them then would name a table the statement does not
        // have.
        if (!s.useProjectAssignments)
            return QString();
        return s.useUsernameCache ? QStringLiteral("up.user_nr") : QStringLiteral("uas.lastname,uas.firstname,uas.user_nr");
    case klgbprStatus: return QStringLiteral("p.state");
    case klgbprProgress: return QStringLiteral("p.progress");
    case klgbprProgress_target: return timeUsedShare(s.databaseType);
    case klgbprStartDate: return QStringLiteral("p.StartDate");
    case klgbprEndDate: return QStringLiteral("p.EndDate");
    case klgbprPriority: return QStringLiteral("p.priority");
    case klgbprAccountmode: return QStringLiteral("p.accountmode");
    case klgbprSecuritylevel: return QStringLiteral("p.securitylevel");
    case klgbprWorkgroup: return QStringLiteral("p.created_workgroup_nr");
    case klgbprEscalationstate: return QStringLiteral("p.escalationstate");
    case klgbprPricetable: return QStringLiteral("c.pricetable_id_nr,pp.pricetable_id_nr,p.pricetable_id_nr");
    // Every grouping without a case of its own ends here and is counted from klgbprUserdef1, which
    // gives p.userdefined1; the next value gives p.userdefined2. A new grouping that is not a user
    // field needs its own case above.
    default: return QStringLiteral("p.userdefined%1").arg(int(f.GroupBy) - int(klgbprUserdef1) + 1);
    }
}

// The part of the ORDER BY that follows the clicked column, without a direction. Columns without a
// case fall back to the default order by client, main project and project.
QString sortPart(const TKLProjectsFilter &f, const TKLProjectsSession &s)
{
    const int column = f.SortColumn;
    if (column >= vtcUserdefined1 && column <= vtcUserdefined10)
        return QStringLiteral("p.userdefined%1").arg(column - 25);
    switch (column) {
    // Only the first 80 characters of the comment take part, so comments that differ later sort as
    // equal.
    case vtcDescription: return QStringLiteral("{SUBSTRING(p.comment,1,80)}");
    case vtcProjectnumber: return QStringLiteral("p.projectnumber");
    case vtcProjecttype: return QStringLiteral("pt.typename");
    case vtcState: return QStringLiteral("p.state");
    case vtcPriority: return QStringLiteral("p.priority");
    case vtcInCharge:
        // The alias uic is joined through flags.inChargeNames, that is when this column is visible
        // or groups the list. Sorting by it relies on that join, just as vtcContactname relies on
        // the contact join.
        return s.useUsernameCache ? QStringLiteral("p.user_nr") : QStringLiteral("uic.lastname,uic.firstname,p.user_nr");
    case vtcStartDate: return QStringLiteral("p.startdate");
    case vtcEndDate: return QStringLiteral("p.enddate");
    case vtcFlatrate: return QStringLiteral("p.flatrateprice");
    case vtcPricePerBillingUnit: return QStringLiteral("p.priceperbillingunit");
    case vtcBillingUnit: return QStringLiteral("p.billingunit");
    case vtcProgress_actual: return QStringLiteral("p.progress");
    case vtcProgress_target: return timeUsedShare(s.databaseType);
    case vtcAccountmode: return QStringLiteral("p.accountmode");
    case vtcSecurityLevel: return QStringLiteral("p.securitylevel");
    case vtcEscalationstate: return QStringLiteral("p.escalationstate");
    case vtcMinutesNeededTotal: return QStringLiteral("p.minutesneeded");
    case vtcMinutesEstimated: return QStringLiteral("p.minutesestimated");
    case vtcCTIPhoneNumbers: return QStringLiteral("p.cti_phonenumber");
    case vtcStorniert: return QStringLiteral("p.Storniert");
    case vtcStorniertVon: return QStringLiteral("p.StorniertVon_Nr");
    case vtcDateCreated: return QStringLiteral("p.date_created");
    case vtcContactname: return QStringLiteral("ct.name,ct.firstname");
    case vtcMainworkgroup:
        // The same three conditions as flags.clientWorkgroup. The order itself uses the project's
        // own workgroup, then the default order within it; when one condition fails, only the
        // default order remains.
        if (f.columnVisible(vtcMainworkgroup) && s.workgroupModeActive && s.viewWorkgroups)
            return QStringLiteral("p.created_workgroup_nr, ") + kClientDefaultOrder;
        return kClientDefaultOrder;
    case vtcPricetable: return QStringLiteral("c.pricetable_id_nr,pp.pricetable_id_nr,p.pricetable_id_nr");
    case vtcMinutesLeft: return QStringLiteral("p.minutesestimated - p.minutesneeded");
    default: return kClientDefaultOrder;
    }
}

// Tells whether one order list contains the other as text, so that a column is not ordered twice.
// An empty list never counts as contained, although QString::contains would say so.
bool eitherHolds(const QString &a, const QString &b)
{
    return !a.isEmpty() && !b.isEmpty() && (a.contains(b) || b.contains(a));
}

// The names of the users of the rows are read with them (no user cache).
struct TFlags {
    // Each flag switches select fields, tables and join conditions together in both select
    // functions. A field without its table would be an unknown alias, and a table without its
    // condition would multiply the rows.
    bool inChargeNames = false;
    bool namesJoined = false;
    bool contacts = false;
    bool clientWorkgroup = false;
    bool prices = false;
    bool cancelledNames = false;
};

// Derives the joins from the visible columns, the grouping, the rights and the user cache. Both
// the visible column and the right are needed for contacts, so without the right no contact data
// is read at all.
TFlags flagsOf(const TKLProjectsFilter &f, const TKLProjectsSession &s)
{
    TFlags flags;
    flags.namesJoined = !s.useUsernameCache;
    flags.inChargeNames = (f.columnVisible(vtcInCharge) || f.GroupBy == klgbprUserInCharge) && flags.namesJoined;
    flags.contacts = f.columnVisible(vtcContactname) && s.viewContacts;
    flags.clientWorkgroup = f.columnVisible(vtcMainworkgroup) && s.workgroupModeActive && s.viewWorkgroups;
    flags.prices = s.pricetablesActive;
    // Only set for the list of cancelled projects. The join to ust is an inner one, so in any
    // other list it would drop the projects whose storniertvon_nr matches no user.
    flags.cancelledNames = f.has(klpoShowStornierteProjectsOnly) && !s.useUsernameCache;
    return flags;
}

// uic is the user in charge and uic2 the second one. The text starts with a comma and is appended
// behind a finished field, like the contact and price fields.
const QString kInChargeFields =
    QStringLiteral(",uic.firstname as firstname_incharge, uic.lastname as lastname_incharge,uic.title as "
                   "title_incharge, uic.nickname as nickname_incharge "
                   ",uic2.firstname as firstname_incharge2, uic2.lastname as lastname_incharge2,uic2.title as "
                   "title_incharge2, uic2.nickname as nickname_incharge2 ");
const QString kContactFields =
    QStringLiteral(",ct.firstname as firstname_contact, ct.name as lastname_contact,ct.title as title_contact, "
                   "ct.salutation as salutation_contact "
                   ",c.maincontact_nr as client_maincontact_nr,ctc.firstname as client_firstname_contact, ctc.name "
                   "as client_lastname_contact,ctc.title as client_title_contact, ctc.salutation as "
                   "client_salutation_contact ");
// Has no comma at either end, unlike the other field lists: the assignment form puts one in front,
// the project form one behind, because its field list ends in a comma at that point.
const QString kCancelledFields =
    QStringLiteral("ust.firstname as firstname_storniertvon,ust.lastname as lastname_storniertvon,ust.nickname as "
                   "nickname_storniertvon");
const QString kPriceFields = QStringLiteral(
    ",c.pricetable_id_nr as client_pricetable_id_nr,p.pricetable_id_nr as project_pricetable_id_nr,"
    "pp.pricetable_id_nr as parentproject_pricetable_id_nr ");

// The tables every row is read from. The contacts are joined from the client
// and the project, so a project without main contact (or whose client has
// none) is read all the same.
QString projectsFrom(const TFlags &flags)
{
    // Both variants name the same four base tables, so the callers can append further tables with
    // a leading comma whichever is returned.
    if (!flags.contacts)
        return QStringLiteral(" FROM clients c,projects p, projects pp, projecttypes pt ");
    // An explicit join binds tighter than the comma between tables, so its ON condition can only
    // use tables of its own comma section. Each contact join therefore has to stand directly
    // behind the table it refers to.
    return QStringLiteral(" FROM clients c left join contacts ctc on ctc.contact_nr = c.maincontact_nr, "
                          "projects p left join contacts ct on ct.contact_nr = p.maincontact_nr, "
                          "projects pp, projecttypes pt ");
}

// The users' assignments: one row per project and assigned user.
void assignmentSelect(TKLListSqlBuild &b, const TKLProjectsFilter &f, const TKLProjectsSession &s,
                      const TFlags &flags, const QString &limit)
{
    QString &q = b.sql;
    // p.* comes first and the joined columns get names of their own. Columns of the assignment end
    // in "user" where the project has one of the same name, so minutesneeded is the project's time
    // and minutesneededuser the time of this one user.
    q = QStringLiteral("SELECT ") + limit +
        QStringLiteral(" p.*,pp.projectname as mainprojectname, pp.projectnumber as mainprojectnumber, "
                       " up.shortcut as quickaccessshortcut, pt.icon, pt.typename, "
                       " up.user_nr as assigneduser_nr,"
                       " c.clientname, c.info as clientcomment, p.user_nr as incharge_nr, "
                       " c.color as clientcolor, c.clientid, c.active, c.securitylevel as clientsecuritylevel,"
                       " c.currency_lcid");
    if (flags.namesJoined)
        q += QStringLiteral(", uas.firstname as firstname_assigned, uas.lastname as lastname_assigned,uas.title as "
                            "title_assigned, uas.nickname as nickname_assigned, uas.PricePerBillingUnit as "
                            "PricePerBillingUnitUser, uas.BillingUnit as BillingUnitUser, uas.active as UserActive ");
    if (flags.cancelledNames)
        q += u',' + kCancelledFields;
    q += QStringLiteral(",up.progress as userprojects_progress, up.userproject_nr, up.minutesneeded as "
                        "minutesneededuser, up.minutesestimated as minutesestimateduser, up.storniert as "
                        "storniertuser, up.menuitem as userprojects_menuitem, "
                        " pp.PricePerBillingUnit as PricePerBillingUnitMP, pp.BillingUnit as BillingUnitMP, "
                        " pp.GetPriceFrom as GetPriceFromMP,pp.flatrateprice as FlatratepriceMP ");
    if (flags.prices)
        q += QStringLiteral(",up.pricegroup_nr") + kPriceFields;
    if (flags.inChargeNames)
        q += kInChargeFields;
    if (flags.contacts)
        q += kContactFields;
    if (flags.clientWorkgroup)
        q += QStringLiteral(",c.created_workgroup_nr as client_mainworkgroup_nr ");
    q += projectsFrom(flags) + QStringLiteral(", userprojects up ");
    if (flags.namesJoined)
        q += QStringLiteral(", users uas ");
    if (flags.inChargeNames)
        q += QStringLiteral(", users uic , users uic2 ");
    if (flags.cancelledNames)
        q += QStringLiteral(", users ust");
    // A main project is its own parent, so pp is the project itself on its row and mainprojectname
    // equals its projectname. This is why the join can be an inner one without losing the main
    // projects.
    q += QStringLiteral(" WHERE p.parent_project_nr = pp.project_nr   and c.client_nr = p.client_nr ");
    if (flags.namesJoined)
        q += QStringLiteral("  and up.user_nr = uas.user_nr and uas.storniert is null");
    // Both joins are inner, so a project is read only when both of its keys match a row in users.
    if (flags.inChargeNames)
        q += QStringLiteral(" and p.user_nr = uic.user_nr  and p.secondincharge_nr = uic2.user_nr ");
    if (flags.cancelledNames)
        q += QStringLiteral(" and ust.user_nr = p.storniertvon_nr");
    // A cancelled assignment is still read when time was spent on it: one with 30 minutes stays in
    // the list, one with 0 disappears. The column storniertuser tells the two kinds of row apart
    // later.
    q += QStringLiteral("  and up.project_nr = p.project_nr   and p.projecttype_nr = pt.projecttype_nr "
                        "  and (up.storniert is null or up.minutesneeded > 0)  and up.user_nr <> :emptyguid ");
    // The assignments of other users are read when an option asks for them, or when the visibility
    // mode reaches beyond the user and he holds the right that goes with it. The mode alone is not
    // enough: klvmAll without allProjects still ends in the restriction below.
    const bool allUsers = f.has(klpoShowUsers) || f.has(klpoShowProjectsOfAllusers)
                          || (s.workgroupModeActive && f.Visibilitymode == klvmWorkgroup && s.workgroupProjects)
                          || (s.workgroupModeActive && f.Visibilitymode == klvmAll && s.allProjects);
    if (!allUsers) {
        // The raw first part of the master user is taken here, not the checked key of
        // masterUserKey. When no placeholder comes back the condition becomes 1 = 0, so a master
        // that is not a key gives an empty list and not the assignments of everyone.
        const QString user = f.MasterUser_Nr.trimmed().isEmpty() ? s.userNr : f.MasterUser_Nr.section(u';', 0, 0);
        const QString placeholder = b.bindKey(QStringLiteral("pr_upuser"), user);
        q += placeholder.isEmpty() ? QStringLiteral(" and (1 = 0)") : QStringLiteral(" and up.user_nr = ") + placeholder;
    }
}


// One row per project.
void projectSelect(TKLListSqlBuild &b, const TFlags &flags, bool masterUser, const QString &limit)
{
    QString &q = b.sql;
    // The project's own minutes are also selected as minutesneededuser, so a reader finds that
    // column in both forms. Here it holds the time of the whole project and not that of one user.
    q = QStringLiteral("SELECT ") + limit +
        QStringLiteral("p.*,p.minutesneeded as minutesneededuser, pp.projectname as mainprojectname, "
                       "pp.projectnumber as mainprojectnumber, pt.icon, pt.typename, "
                       "c.color as clientcolor, c.clientname, c.info as clientcomment, c.clientid, c.active, "
                       "c.securitylevel as clientsecuritylevel, c.currency_lcid,");
    if (flags.cancelledNames)
        q += kCancelledFields + u',';
    if (masterUser)
        q += QStringLiteral("up.progress as userprojects_progress, up.shortcut as quickaccessshortcut, up.menuitem "
                            "as userprojects_menuitem,");
    q += QStringLiteral(" pp.PricePerBillingUnit as PricePerBillingUnitMP, pp.BillingUnit as BillingUnitMP, "
                        " pp.GetPriceFrom as GetPriceFromMP,pp.flatrateprice as FlatratepriceMP, "
                        " p.user_nr as incharge_nr ");
    if (masterUser && flags.prices)
        q += QStringLiteral(",up.pricegroup_nr");
    if (flags.prices)
        q += kPriceFields;
    if (flags.inChargeNames)
        q += kInChargeFields;
    if (flags.contacts)
        q += kContactFields;
    if (flags.clientWorkgroup)
        q += QStringLiteral(",c.created_workgroup_nr as client_mainworkgroup_nr");
    q += projectsFrom(flags);
    if (flags.inChargeNames)
        q += QStringLiteral(", users uic , users uic2 ");
    // userprojects is added here without a join condition; step 6 of KLBuildProjectsSQL ties it to
    // the project and the master user. Both places depend on the same masterUser value, and
    // without the condition every project would be paired with every assignment.
    if (masterUser)
        q += QStringLiteral(",userprojects up");
    if (flags.cancelledNames)
        q += QStringLiteral(", users ust");
    q += QStringLiteral(" WHERE p.parent_project_nr = pp.project_nr   and c.client_nr = p.client_nr "
                        "  and p.projecttype_nr = pt.projecttype_nr ");
    if (flags.inChargeNames)
        q += QStringLiteral(" and p.user_nr = uic.user_nr  and p.secondincharge_nr = uic2.user_nr ");
    if (flags.cancelledNames)
        q += QStringLiteral(" and ust.user_nr = p.storniertvon_nr");
}

// The day as a bound value (its time of day dropped).
QString bindDay(TKLListSqlBuild &b, const QString &name, TDateTime day)
{
    return b.bind(name, TDateTime(DateOf(day)).toQDateTime());
}

// The time entries since a day (and before another), of the master user when there is one.
QString entriesSince(TKLListSqlBuild &b, const QString &prefix, const QString &comparison, TDateTime day,
                     TDateTime before, const QString &userKey)
{
    // Gives the inner select for an exists or a not exists. The unqualified project_nr is that of
    // times, since the inner table is looked up first, while p.project_nr reaches out to the
    // project. One statement can hold this select up to three times, so each call needs its own
    // prefix: pr_since gives pr_since_from, pr_since_till and pr_since_user.
    QString condition = QStringLiteral("select times_nr from times where project_nr = p.project_nr and fromtime %1 %2")
                            .arg(comparison, bindDay(b, prefix + QStringLiteral("_from"), day));
    // The upper bound is exclusive, and 0 leaves the period open at its end.
    if (before > 0)
        condition += QStringLiteral(" and fromtime < %1").arg(bindDay(b, prefix + QStringLiteral("_till"), before));
    condition += QStringLiteral(" and storniert is null");
    if (!userKey.isEmpty())
        condition += QStringLiteral(" and user_nr = %1").arg(b.bind(prefix + QStringLiteral("_user"), userKey));
    return condition;
}

void searchText(TKLListSqlBuild &b, const TKLProjectsFilter &f, const TKLProjectsSession &s)
{
    TKLWordCondition condition;
    // each word is bound in the order its conditions stand
    const auto name = [](const auto &bindWord) {
        // The two words are bound in separate statements on purpose: C++ leaves the evaluation
        // order of function arguments open, so binding inside the arg call could swap them.
        // Because the main project's name is searched too, a subproject "Tests" below "Website" is
        // found by "Website".
        const QString main = KLLikeContains(QStringLiteral("p.projectname"), bindWord(true));
        const QString parent = KLLikeContains(QStringLiteral("pp.projectname"), bindWord(true));
        return QStringLiteral("(%1 or %2)").arg(main, parent);
    };
    switch (f.FilterSearchField) {
    case klsfprProjectname: condition = name; break;
    case klsfprProjectnameAndNumber:
        condition = [name](const auto &bindWord) {
            // The names bind first and the two numbers after them, which matches the order of the
            // finished condition.
            const QString names = name(bindWord);
            const QString number = KLLikeExact(QStringLiteral("p.projectnumber"), bindWord(false));
            const QString parent = KLLikeExact(QStringLiteral("pp.projectnumber"), bindWord(false));
            return QStringLiteral("(%1 or (%2) or (%3))").arg(names, number, parent);
        };
        break;
    default: condition = KLProjectFieldWordCondition(f.FilterSearchField, f.FilterUserField, s.databaseType); break;
    }
    // When the chosen field yields no condition, the search text is left out and the list stays
    // unfiltered by it.
    if (condition)
        KLListSearchCondition(b, f.FilterText, QStringLiteral("pr_text"), condition);
}

void stateConditions(TKLListSqlBuild &b, const TKLProjectsFilter &f, const TKLProjectsSession &s)
{
    if (!f.FilterStatus.empty() && !(f.FilterStatus == TFilterProjectStates{klpsFilterAll})) {
        QStringList parts;
        // A selected state counts only while the session reports it as active; without a
        // stateActive function each selected state counts. The states 100 to 109 below are taken
        // without that question.
        for (int state = klpsActive; state <= klpsReleased; ++state)
            if (f.FilterStatus.contains(quint8(state)) && (!s.stateActive || s.stateActive(state)))
                parts << QStringLiteral(" (p.state = %1) ").arg(state);
        for (int state = 100; state <= 109; ++state)
            if (f.FilterStatus.contains(quint8(state)))
                parts << QStringLiteral(" (p.state = %1) ").arg(state);
        // With no part left, for example when all the selected states are inactive, no state
        // condition is added, because empty brackets would not be valid SQL. States 100 and 103
        // give (p.state = 100) OR (p.state = 103), bracketed as a whole so that the OR stays
        // within this condition.
        if (!parts.isEmpty())
            b.where(u'(' + parts.join(QStringLiteral(" OR ")) + u')');
    }
    if (!f.FilterPriority.empty()) {
        QStringList parts;
        // The set is not empty here, so at least one part exists and the brackets cannot stay
        // empty.
        for (TKLPriority p : f.FilterPriority.members())
            parts << QStringLiteral(" (p.priority = %1) ").arg(int(p));
        b.where(u'(' + parts.join(QStringLiteral(" OR ")) + u')');
    }
}

// Narrows the list by workgroup, depending on the workgroup mode, the visibility and the master
// workgroup. assignmentForm matters only for the alias that the leader condition is written for.
void workgroupConditions(TKLListSqlBuild &b, const TKLProjectsFilter &f, const TKLProjectsSession &s,
                         bool assignmentForm)
{
    const bool masterWorkgroup = masterSet(f.MasterWorkgroup_Nr);
    const QString workgroupKey = masterWorkgroup ? f.MasterWorkgroup_Nr.trimmed() : QString();
    const auto workgroupProjectsOf = [&](const QString &name) {
        // A live row in workgroupprojects ties the project to the master workgroup. The caller
        // passes the parameter name because this condition can be added twice to one statement.
        b.oneKey(QStringLiteral("exists (select project_nr from workgroupprojects where project_nr = p.project_nr and "
                                "workgroup_nr = %1 and storniert is null) "),
                 workgroupKey, name);
    };
    if (s.workgroupModeActive) {
        if (s.workgroupMode == klwmMultiWorkgroup) {
            // The leader condition is tied to the assignment where the rows are assignments and to
            // the project otherwise, since the project form has the table up only with a master
            // user.
            const QString alias = assignmentForm ? QStringLiteral("up") : QStringLiteral("p");
            const QString column = assignmentForm ? QStringLiteral("userproject_nr") : QStringLiteral("project_nr");
            const QString leader = s.leaderCondition ? s.leaderCondition(alias, column, s.userNr, workgroupKey)
                                                     : QString();
            if (f.Visibilitymode == klvmWorkgroup && s.workgroupProjects) {
                if (!s.builtInUser) {
                    // The project has to belong to a workgroup that the user is a member of, with
                    // both links live. A master workgroup narrows this to that one group. Built-in
                    // users skip the whole test.
                    QString member = QStringLiteral(
                        "exists (select project_nr from workgroupprojects wgp, workgroupusers wgu where "
                        "wgp.project_nr = p.project_nr and wgp.workgroup_nr = wgu.workgroup_nr and  wgu.storniert is "
                        "null and wgp.storniert is null and ");
                    const QString user = b.bindKey(QStringLiteral("pr_wguser"), s.userNr);
                    member += user.isEmpty() ? QStringLiteral(" 1 = 0 ") : QStringLiteral(" wgu.user_nr = %1 ").arg(user);
                    if (masterWorkgroup) {
                        const QString wg = b.bindKey(QStringLiteral("pr_wgpgroup"), workgroupKey);
                        member += wg.isEmpty() ? QStringLiteral(" and 1 = 0") : QStringLiteral(" and wgp.workgroup_nr = %1").arg(wg);
                    }
                    member += u')';
                    // Membership or leadership is enough. Each side keeps its own brackets,
                    // because the member condition and the leader condition may contain AND and OR
                    // themselves.
                    b.where(leader.trimmed().isEmpty() ? member : QStringLiteral("(%1) OR (%2)").arg(member, leader));
                }
            } else if (f.Visibilitymode == klvmInChargeOfWorkgroup && s.workgroupLeader) {
                if (!s.builtInUser && !leader.trimmed().isEmpty())
                    b.where(leader);
            } else if (f.Visibilitymode != klvmWorkgroup && masterWorkgroup) {
                workgroupProjectsOf(QStringLiteral("pr_wgmaster"));
            }
            if (f.Visibilitymode == klvmOwn && s.useProjectAssignments)
                b.where(QStringLiteral("p.project_nr in (select project_nr from userprojects where user_nr = :kluser_nr "
                                       "and storniert is null) "));
        } else if (s.workgroupMode == klwmSingleworkgroup && f.Visibilitymode != klvmAll) {
            // In this mode a project belongs to the workgroup that created it. The master
            // workgroup goes before the user's main workgroup, and when neither is set no
            // condition is added.
            const QString wg = masterWorkgroup ? workgroupKey : s.userWorkgroup_Nr.trimmed();
            if (masterSet(wg))
                b.oneKey(QStringLiteral(" p.created_workgroup_nr = %1 "), wg, QStringLiteral("pr_wgsingle"));
        }
    }
    // Covers the master workgroup when workgroups are off, where nothing above applied. In
    // multi-workgroup mode with klvmOwn the same condition was already added as pr_wgmaster; the
    // other parameter name keeps the two apart.
    if (masterWorkgroup && (s.workgroupMode == klwmOff || f.Visibilitymode == klvmOwn))
        workgroupProjectsOf(QStringLiteral("pr_wgown"));
}

} // namespace

// Collects everything the builder needs to know about the signed-in user, so that tests can fill
// the struct by hand instead.
TKLProjectsSession KLCurrentProjectsSession()
{
    TKLProjectsSession s;
    s.userNr = KLCurrentUserNr();
    s.builtInUser = KLIsAdminUser();
    s.securityLevel = KLCurrentUserSecuritylevel();
    s.singleUser = KLIsSingleUser();
    const TSysConfiguration *sys = KLSysConfiguration();
    // Without a system configuration there are no project assignments and the workgroup mode is
    // off, which leads to the project form.
    s.useProjectAssignments = sys && sys->UseProjectAssignments;
    s.workgroupMode = sys ? sys->WorkgroupMode : klwmOff;
    s.workgroupModeActive = IsWorkgroupModeActive();
    s.userWorkgroup_Nr = KLCurrentUser().mainWorkgroupNr;
    s.pricetablesActive = IsPricetablesActive();
    const auto has = [](const char16_t *right) { return KLHasRight(QString::fromUtf16(right)); };
    s.allProjects = has(KLRightAllProjects);
    s.workgroupProjects = has(KLRightWorkgroupProjects);
    s.inChargeProjects = has(KLRightInChargeProjects);
    // Either of the two leader rights is enough.
    s.workgroupLeader = has(KLRightLeaderProjectsOfUsers) || has(KLRightLeaderUsersOfProjects);
    s.viewContacts = has(KLRightContactsView);
    s.viewWorkgroups = has(KLRightWorkgroupsView);
    // Unlike the rights above, which are copied now, both functions are asked when a statement is
    // built and answer with the state of that moment.
    s.stateActive = [](int state) { return KLProjectstateIsActive(state); };
    s.leaderCondition = [](const QString &alias, const QString &column, const QString &userNr,
                           const QString &workgroupNr) {
        return GetWorkgroupFilterLeaderByRights(alias, column, userNr, workgroupNr);
    };
    s.today = Today();
    const TKLADConnection *main = KLDBMainConnection();
    // Without a main connection the last known database type decides on the dialect.
    s.databaseType = main ? main->GetDatabasetype() : KLDBMainDatabasetype.load();
    return s;
}

// Works on the filter in place, so KLBuildProjectsSQL hands it a copy. It has to run before the
// form, the flags and the master user are worked out.
void KLPrepareProjectsFilter(TKLProjectsFilter &filter)
{
    // The master user's condition asks for a live assignment, which would narrow the list of
    // cancelled projects further.
    if (filter.has(klpoShowStornierteProjectsOnly))
        filter.MasterUser_Nr.clear();
    // In SQL Server a "[" opens a character class in LIKE. The text "[ABC" is searched as "ABC",
    // and a lone "[" leaves an empty text and therefore no search.
    filter.FilterText.remove(u'[');
}

// Decides whether a project can appear in several rows, one per assigned user. Without
// assignments, or while projects are being assigned, the answer is no, even if klpoShowUsers is
// set. For a single user, a visibility other than klvmAll leads to assignments only when a project
// is being selected.
bool KLProjectsAssignmentForm(const TKLProjectsFilter &f, const TKLProjectsSession &s)
{
    if (!s.useProjectAssignments || f.Displaymode == kldmprAssignProjects)
        return false;
    return (f.Displaymode == kldmprSelectProject && f.Visibilitymode != klvmAll) || f.has(klpoShowUsers)
           || f.GroupBy == klgbprUser || (!s.singleUser && f.Visibilitymode != klvmAll);
}

// Joins group order and sort order, with the group in front. Where one contains the other, only
// one of them is kept.
QString KLProjectsSQLSortOrder(const TKLProjectsFilter &f, const TKLProjectsSession &s)
{
    QString group = groupPart(f, s);
    QString sort = sortPart(f, s);
    if (f.has(klpoShowUsers) && f.GroupBy != klgbprUserInCharge && f.GroupBy != klgbprUser) {
        if (!sort.isEmpty())
            sort += u',';
        // The rows of one project have to stay together for its user nodes. Sorted by p.state
        // alone, two projects in the same state could alternate, while p.state,p.project_nr gives
        // A, A, B, B. The user names then order the users within a project.
        sort += QStringLiteral("p.project_nr");
        if (!s.useUsernameCache)
            sort += QStringLiteral(",uas.lastname,uas.firstname,uas.user_nr");
        // Here the group gives way, because the sort order carries the project key that must not
        // be lost. Grouped and sorted by state, p.state,p.project_nr and the names remain, and
        // they still begin with the group's column.
        if (eitherHolds(group, sort))
            group.clear();
    } else if (eitherHolds(group, sort)) {
        // Without users the group stays and the sort goes. Grouping by project type and sorting by
        // the type name leaves pt.typename,p.projecttype_nr, ascending, since the direction below
        // is only added to a sort part.
        sort.clear();
    }
    // of two parts one of which holds the other only the holding one stays
    if (eitherHolds(group, sort)) {
        if (group.contains(sort))
            sort.clear();
        else
            group.clear();
    }
    // In SQL a direction belongs to the one column in front of it. With the default order, "desc"
    // turns only p.projectname, while clients and main projects stay ascending and the main
    // project's row still leads.
    if (!sort.isEmpty())
        sort += f.SortDescending ? QStringLiteral(" desc ") : QStringLiteral(" asc ");
    if (group.isEmpty())
        return sort;
    return sort.isEmpty() ? group : group + u',' + sort;
}

// Gives the first day of the chosen period. The builder uses it as a lower bound with an open end,
// so "last week" also covers the current week.
TDateTime KLProjectsLastTimestampDay(TqvKLFilterLastTimestampAfter filter, TDateTime today)
{
    const QDate d = TDateTime(DateOf(today)).toQDate();
    QDate day;
    switch (filter) {
    case klftsToday: day = d; break;
    case klftsYesterday: day = d.addDays(-1); break;
    // Qt counts Monday as 1 and Sunday as 7, so a Wednesday goes back 1 - 3 = -2 days and a Sunday
    // -6, both to the Monday of their week.
    case klftsThisWeek: day = d.addDays(1 - d.dayOfWeek()); break;
    case klftsLastWeek: {
        const QDate week = d.addDays(-7);
        day = week.addDays(1 - week.dayOfWeek());
        break;
    }
    case klftsThisMonth: day = QDate(d.year(), d.month(), 1); break;
    // This is the same day one month earlier and not the first of that month: 15 May gives 15
    // April, and 31 May gives 30 April.
    case klftsLastMonth: day = d.addMonths(-1); break;  // clamped to that month's length
    case klftsThisYear: day = QDate(d.year(), 1, 1); break;
    case klftsLastYear: day = QDate(d.year() - 1, 1, 1); break;
    // Reached for klftsAll and klftsUserdefined, which the builder handles before it calls this
    // function.
    default: return 0;
    }
    return TDateTime::fromQDate(day);
}

// Conditions are only ever added, so each step narrows the list further. With a project key the
// same filter applies to that one project: if it no longer fits, no row comes back, and the node
// builder removes its node.
TKLProjectsStatement KLBuildProjectsSQL(const TKLProjectsFilter &filter, const TKLProjectsSession &s,
                                        const QString &project_nr)
{
    TKLProjectsFilter f = filter;
    KLPrepareProjectsFilter(f);
    const TFlags flags = flagsOf(f, s);
    const bool assignmentForm = KLProjectsAssignmentForm(f, s);
    const QString userKey = masterUserKey(f);
    const bool masterUser = masterSet(userKey) && s.useProjectAssignments;
    // The limit counts rows, not projects. In the assignment form a project with three users takes
    // three of 50 rows. Values below 1 mean no limit.
    const QString limit = f.LimitRecordCount >= 1 ? QStringLiteral(" {limit(%1)} ").arg(f.LimitRecordCount) : QString();

    TKLListSqlBuild b;
    if (assignmentForm)
        assignmentSelect(b, f, s, flags, limit);
    else
        projectSelect(b, flags, masterUser, limit);
    // The order is set while the statement holds only its join conditions. Everything after this
    // goes through the methods of b and must not be appended to the text, which may now end in the
    // ORDER BY.
    b.sql = KLDBSetOrderBy(b.sql, KLProjectsSQLSortOrder(f, s));

    // 1 never the empty project, 2 only projects with an estimate where the time used orders
    b.where(QStringLiteral("p.project_nr <> :emptyguid "));
    if (f.GroupBy == klgbprProgress_target)
        b.where(QStringLiteral("p.minutesestimated > 0"));
    if (f.SortColumn == vtcProgress_target)
        b.where(QStringLiteral("p.minutesestimated > 0"));
    // 3 .. 5 main projects, the masters
    if (f.has(klpoMainprojectsOnly))
        b.where(QStringLiteral("p.project_nr = p.parent_project_nr "));
    if (masterSet(f.MasterClient_Nr)) {
        // A project also counts for the client when its main project belongs to him. Both
        // placeholders carry the same key, so testing the first one is enough.
        const QString k1 = b.bindKey(QStringLiteral("pr_client1"), f.MasterClient_Nr);
        const QString k2 = b.bindKey(QStringLiteral("pr_client2"), f.MasterClient_Nr);
        b.where(k1.isEmpty() ? QStringLiteral("(1 = 0)")
                             : QStringLiteral("p.client_nr = %1 or pp.client_nr = %2 ").arg(k1, k2));
    }
    // Since a main project is its own parent, its own row is found together with its subprojects.
    if (masterSet(f.MasterParentProject_Nr))
        b.oneKey(QStringLiteral("p.parent_project_nr = %1 "), f.MasterParentProject_Nr, QStringLiteral("pr_parent"));
    // 6 the master user's projects, else the user's own without a right to see more
    if (masterUser) {
        // In the project form this is also the join condition for the table up, which
        // projectSelect adds for the same masterUser value.
        b.where(QStringLiteral("p.project_nr  = up.project_nr and up.user_nr = %1 and up.storniert is null ")
                    .arg(b.bind(QStringLiteral("pr_muser"), userKey)));
    } else if (!s.singleUser && !s.allProjects && !s.workgroupProjects && !s.userNr.isEmpty()
               && s.useProjectAssignments) {
        // Applies to a user who holds neither of the two wider project rights: only projects with
        // a live assignment of his own remain.
        b.oneKey(QStringLiteral("p.project_nr in (select project_nr from userprojects where user_nr = %1 and storniert "
                                "is null) "),
                 s.userNr, QStringLiteral("pr_ownuser"));
    }
    // 7 active clients
    if (f.has(klpoShowActiveClientsOnly))
        b.where(QStringLiteral("(c.active = 1 or p.client_nr = :emptyguid)"));
    // 8 time entries since a day, 9 none since a day
    const QString entryUser = masterSet(userKey) ? userKey : QString();
    if (f.FilterLastTimestampAfter == klftsUserdefined) {
        // Both days have to be set, otherwise the period is ignored. The end is moved to the next
        // day because the bound is exclusive: with 31 May as the last day, entries before 1 June
        // 00:00 count, so all of 31 May is included.
        if (DayNumberOf(f.FilterLastTimestampAfterDateFrom) != 0 && DayNumberOf(f.FilterLastTimestampAfterDateTill) != 0)
            b.where(QStringLiteral("exists (%1) ")
                        .arg(entriesSince(b, QStringLiteral("pr_since"), QStringLiteral(">="),
                                          f.FilterLastTimestampAfterDateFrom,
                                          DateOf(f.FilterLastTimestampAfterDateTill) + 1, entryUser)));
    } else if (f.FilterLastTimestampAfter != klftsAll) {
        b.where(QStringLiteral("exists (%1) ")
                    .arg(entriesSince(b, QStringLiteral("pr_since"), QStringLiteral(">="),
                                      KLProjectsLastTimestampDay(f.FilterLastTimestampAfter, s.today), 0, entryUser)));
    }
    // Finds projects that have gone quiet. For 10 May there must be no entry from 10 May 00:00
    // onwards, but at least one before it, so a project without any time entry is not listed. With
    // a master user only his entries count in both tests.
    if (f.FilterDateNoTimestampAfter > 0) {
        b.where(QStringLiteral("p.timeaccount <> 0 "));
        b.where(QStringLiteral("not exists (%1) ")
                    .arg(entriesSince(b, QStringLiteral("pr_none"), QStringLiteral(">="), f.FilterDateNoTimestampAfter,
                                      0, entryUser)));
        b.where(QStringLiteral("exists (%1) ")
                    .arg(entriesSince(b, QStringLiteral("pr_before"), QStringLiteral("<="),
                                      f.FilterDateNoTimestampAfter, 0, entryUser)));
    }
    // 10 billing mode
    b.accountModes(f.FilterAccountMode);
    // 11 search, 12 states, 13 priorities
    if (!f.FilterText.isEmpty())
        searchText(b, f, s);
    stateConditions(b, f, s);
    // 14 project types; the former none type also stands for projects without a type
    if (!f.FilterProjectType_Nr.isEmpty()) {
        const QString extra = KLListHoldsKey(f.FilterProjectType_Nr, QStringView(KLFormerProjecttypeNoneNr))
                                  ? QStringLiteral(" OR (p.projecttype_nr = :emptyguid) ")
                                  : QString();
        b.keyList(QStringLiteral("p.projecttype_nr"), f.FilterProjectType_Nr, QStringLiteral("pr_ptype"), extra);
    }
    // 15 archive, 16 cancelled projects
    if (f.has(klpoShowArchivedProjectsOnly) || f.FilterStatus.contains(klpsFilterArchived))
        b.where(QStringLiteral("p.archived is not null "));
    else if (!f.has(klpoShowArchivedProjects))
        b.where(QStringLiteral("p.archived is null and pp.archived is null "));
    // In the normal list the main project has to be live as well, so a live subproject of a
    // cancelled main project stays hidden. The list of cancelled projects looks only at the
    // project itself.
    if (f.has(klpoShowStornierteProjectsOnly))
        b.where(QStringLiteral("p.storniert is not null  "));
    else
        b.where(QStringLiteral("p.storniert is null and pp.storniert is null "));
    // 17 security levels (not for the built-in users)
    if (!s.builtInUser)
        b.securityLevels(s.securityLevel, QStringLiteral("pr_level"));
    // 18, 19 workgroups
    workgroupConditions(b, f, s, assignmentForm);
    // 20 the projects the user is in charge of
    if (f.Visibilitymode == klvmInChargeOfProject && s.inChargeProjects)
        b.where(QStringLiteral("p.user_nr = :kluser_nr or pp.user_nr = :kluser_nr or p.secondincharge_nr = :kluser_nr "
                               "or pp.secondincharge_nr = :kluser_nr"));
    // 21 the program's own condition, 22 one project
    if (!f.FilterSQL.isEmpty()) {
        // The condition brings its own bound values, and both have to be taken over together. Its
        // parameter names have to differ from the pr_ names used in this builder.
        b.where(f.FilterSQL);
        b.params += f.FilterSQLParams;
    }
    if (!project_nr.isEmpty())
        b.oneKey(QStringLiteral("p.project_nr = %1 "), project_nr, QStringLiteral("pr_key"));

    TKLProjectsStatement out;
    out.sql = b.sql;
    out.params = b.params;
    // Returned with the statement so that the reader knows whether several rows can belong to one
    // project.
    out.assignmentForm = assignmentForm;
    return out;
}

} // namespace kl
