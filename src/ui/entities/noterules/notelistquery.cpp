// The SELECT of the notes list with its bound values.
#include "notelistquery.h"

#include "datefunc.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "listsqlbuild.h"
#include "projectfilter.h"
#include "rights.h"
#include "rightsfilters.h"
#include "sortorder.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"
#include "uservisibility.h"
#include "workgroupmode.h"

namespace kl {

namespace {


// Must keep the rows of a group next to each other, because KLNoteListAddRow compares each row
// only with the one before. Where the order goes by a name that need not be unique, the key
// follows it, so that two clients or tasks of the same name do not mix.
QString groupOrder(TqvKLTreeNotesGroupBy g)
{
    switch (g) {
    case klgbnNone: return QString();
    case klgbnCreator: return QStringLiteral("n.creator_nr");
    case klgbnContactname: return QStringLiteral("n.contactname");
    // the calendar day, so that a day's categories follow one another
    case klgbnDate:
        return QStringLiteral("{fn YEAR(n.date_created)}, {fn MONTH(n.date_created)}, {fn DAYOFMONTH(n.date_created)}");
    case klgbnClient: return QStringLiteral("c.clientname, p.client_nr");
    case klgbnProject:
        // The main project's name and key come before subprojectorder, which keeps a main project
        // and its subprojects together. KLNoteListAddRow needs this to hang subprojects below the
        // main project's node.
        return QStringLiteral("c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, p.subprojectorder, "
                              "p.projectname, p.project_nr");
    case klgbnTodo: return QStringLiteral("td.text, td.todo_nr");
    case klgbnMonth: return QStringLiteral("{fn YEAR(n.date_created)}, {fn MONTH(n.date_created)}");
    }
    return QString();
}

// The numbers are those of the list's columns. Column 0 and unknown values fall to the date, so
// there is always something to sort by.
QString columnOrder(int column, int databaseType)
{
    switch (column) {
    case 1: return QStringLiteral("u.lastname,u.firstname, n.creator_nr");
    case 2: return QStringLiteral("n.contactname");
    case 3: return QStringLiteral("n.subject");
    case 4:
        // The text column is sorted directly in Access and through a conversion to CHAR in the
        // other databases.
        return databaseType == kldbtMSAccess ? QStringLiteral("n.text") : QStringLiteral("{fn CONVERT(n.text,CHAR)}");
    case 5: return QStringLiteral("n.notecategory_nr");
    case 6: return QStringLiteral("c.clientname, pp.projectname, p.projectname, td.text");
    default: return QStringLiteral("n.date_created");
    }
}

// Cuts the time off, so that a bound date limit means midnight at the start of the day.
QDateTime dayStart(TDateTime day) { return TDateTime(DateOf(day)).toQDateTime(); }

// The subject is searched without case, the text as stored; both literally.
void search(TKLListSqlBuild &b, const TKLNoteListFilter &f, int type)
{
    // Subject and text are alternatives: a note matches when either contains its search text. They
    // are therefore joined with "or" first and added as one condition, while an empty search adds
    // none.
    QStringList parts;
    if (!f.FilterSubject.isEmpty()) {
        // The pattern is bound as a value and not written into the statement. The parameter name
        // has to be the one used in the condition below.
        b.params.append({QStringLiteral("nl_subject"), KLDBLikeContainsPattern(f.FilterSubject, type)});
        parts << QStringLiteral("(%1)").arg(KLDBLikeCondition(QStringLiteral("n.subject"), QStringLiteral("nl_subject"), type));
    }
    if (!f.FilterText.isEmpty()) {
        b.params.append({QStringLiteral("nl_text"), KLDBLikeContainsPattern(f.FilterText, type)});
        const QString column = KLMemoColumn(QStringLiteral("n.text"), type);
        parts << QStringLiteral("(%1)").arg(type == kldbtMSAccess ? QStringLiteral("%1 like :nl_text").arg(column)
                                                                   : KLLikeExact(column, QStringLiteral(":nl_text")));
    }
    if (!parts.isEmpty())
        b.where(parts.join(QStringLiteral(" or ")));
}

// Decides whose notes the list shows, from the chosen mode together with the user's rights. The
// conditions name :kluser_nr, for which no value is added to b.params here.
void visibility(TKLListSqlBuild &b, const TKLNoteListFilter &f, const TKLNoteListSession &s)
{
    const QString own = QStringLiteral("n.creator_nr = :kluser_nr");
    const auto fallback = [&] {
        const bool anyRight = s.visibleAll || s.visibleWorkgroup || s.visibleInChargeOfProject || s.visibleLeaderUsers;
        if (!(f.Visibilitymode != klvmOwn && anyRight))
            b.where(own);
    };
    if (s.workgroupModeActive) {
        if (f.Visibilitymode == klvmWorkgroup && s.visibleWorkgroup) {
            const QString c = s.usersExistsCondition ? s.usersExistsCondition(QStringLiteral("u"), s.userNr, QString())
                                                     : QString();
            if (!c.trimmed().isEmpty())
                b.where(c);
        } else if (s.workgroupMode == klwmMultiWorkgroup && f.Visibilitymode == klvmInChargeOfWorkgroup
                   && s.visibleLeaderUsers) {
            const QString c = s.userProjectsCondition ? s.userProjectsCondition(QStringLiteral("u"), QStringLiteral("p"),
                                                                                 s.userNr, QString())
                                                      : QString();
            if (!c.trimmed().isEmpty())
                b.where(c);
        } else {
            fallback();
        }
    } else {
        fallback();
    }
    // Comes on top of the branch taken above. The user may be the first or second person in
    // charge, of the project itself or of its main project, hence four comparisons.
    if (f.Visibilitymode == klvmInChargeOfProject && s.visibleInChargeOfProject)
        b.where(QStringLiteral("p.user_nr = :kluser_nr or pp.user_nr = :kluser_nr or p.secondincharge_nr = :kluser_nr "
                               "or pp.secondincharge_nr = :kluser_nr"));
}

// Applies one restriction at most: the list of chosen projects or, failing that, the closest
// master in the order task, parent project, project, client.
void masters(TKLListSqlBuild &b, const TKLNoteListFilter &f, const TKLNoteListSession &s)
{
    const bool ignoreProject = f.IgnoreMaster.contains(klimProject);
    // With FilterProjectsSQL set, the key list is passed over; KLBuildNoteListSQL adds that filter
    // itself.
    if (f.FilterProjectsSQL.isEmpty()) {
        // A master project or client takes precedence over the chosen projects, unless the project
        // master is to be ignored.
        const bool mayFilter =
            (!KLNoteKeySet(f.MasterProject_Nr) && !KLNoteKeySet(f.MasterClient_Nr)) || ignoreProject;
        QStringList keys;
        // Entries that are not GUID text are dropped. If none remain, the list counts as empty and
        // the masters below apply.
        for (const QString &k : f.FilterProjectGUIDS)
            if (KLIsGuidKeyText(k.trimmed()))
                keys << k.trimmed();
        if (mayFilter && !keys.isEmpty()
            && KLProjectFilterAllowed(int(keys.size()), s.databaseType, s.maxFilterProjects)) {
            b.where(KLKeyListCondition(QStringLiteral("p.project_nr"), keys, QStringLiteral("nl_proj")));
            // The chosen projects replace the masters, so none of the conditions below may be
            // added as well.
            return;
        }
    }
    // The project and client masters show only notes without a task, unless the list groups by
    // task or asks for task notes. The suffix starts with "and" and is empty when task notes are
    // wanted.
    const bool taskNotes = f.GroupBy == klgbnTodo || f.OptionsExt.contains(kloenShowTaskNotes);
    const QString noTask = taskNotes ? QString() : QStringLiteral(" and n.todo_nr = :emptyguid");
    if (KLNoteKeySet(f.MasterTodo_Nr) && !ignoreProject)
        b.oneKey(QStringLiteral("n.todo_nr = %1"), f.MasterTodo_Nr, QStringLiteral("nl_mtodo"));
    else if (KLNoteKeySet(f.MasterParentProject_Nr) && !ignoreProject) {
        const QString key = b.bindKey(QStringLiteral("nl_mparent"), f.MasterParentProject_Nr);
        // An empty result means the key could not be bound. "1 = 0" then returns no rows, where
        // leaving the condition out would return the notes of every project.
        b.where(key.isEmpty() ? QStringLiteral("1 = 0")
                              : QStringLiteral("(p.project_nr = %1 or pp.project_nr = %1)%2").arg(key, noTask));
    } else if (KLNoteKeySet(f.MasterProject_Nr) && !ignoreProject) {
        const QString key = b.bindKey(QStringLiteral("nl_mproject"), f.MasterProject_Nr);
        b.where(key.isEmpty() ? QStringLiteral("1 = 0")
                              : QStringLiteral("(n.project_nr = %1 or pp.project_nr = %1)%2").arg(key, noTask));
    } else if (KLNoteKeySet(f.MasterClient_Nr) && !f.IgnoreMaster.contains(klimClient)) {
        const QString key = b.bindKey(QStringLiteral("nl_mclient"), f.MasterClient_Nr);
        b.where(key.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("n.client_nr = %1%2").arg(key, noTask));
    }
}

} // namespace

// Takes user, rights, workgroup mode, day and database type as they are at the moment of the call.
// A session kept for longer does not follow later changes, such as the next day.
TKLNoteListSession KLCurrentNoteListSession()
{
    TKLNoteListSession s;
    s.userNr = KLCurrentUserNr();
    s.singleUser = KLIsSingleUser();
    const TSysConfiguration *sys = KLSysConfiguration();
    // Without a system configuration the workgroup mode counts as off.
    s.workgroupMode = sys ? sys->WorkgroupMode : klwmOff;
    s.workgroupModeActive = IsWorkgroupModeActive();
    s.userWorkgroup_Nr = KLCurrentUser().mainWorkgroupNr;
    s.visibleAll = KLHasRight(QString::fromUtf16(noterights::VisibleAll));
    s.visibleWorkgroup = KLHasRight(QString::fromUtf16(noterights::VisibleWorkgroup));
    s.visibleInChargeOfProject = KLHasRight(QString::fromUtf16(noterights::VisibleInChargeOfProject));
    s.visibleLeaderUsers = KLHasRight(QString::fromUtf16(noterights::VisibleLeaderUsers));
    s.visibleLeaderProjects = KLHasRight(QString::fromUtf16(noterights::VisibleLeaderProjects));
    // Wrapped as callbacks so that the workgroup conditions are worked out only when visibility()
    // needs them.
    s.usersExistsCondition = [](const QString &userAlias, const QString &userNr, const QString &workgroupNr) {
        return GetWorkgroupFilterUsersExists(userAlias, userNr, workgroupNr);
    };
    s.userProjectsCondition = [](const QString &userAlias, const QString &projectAlias, const QString &userNr,
                                 const QString &workgroupNr) {
        return GetWorkgroupFilterUserProjects(userAlias, projectAlias, userNr, workgroupNr);
    };
    s.today = Today();
    const TKLADConnection *main = KLDBMainConnection();
    // Without a main connection the separately kept database type is used.
    s.databaseType = main ? main->GetDatabasetype() : KLDBMainDatabasetype.load();
    s.maxFilterProjects = KLMaxFilterProjects();
    return s;
}

QString KLNoteListSQLSortOrder(const TKLNoteListFilter &f, int databaseType)
{
    // The group comes first, then the category, then the chosen column, since the nodes are built
    // in that nesting. Grouped by month and category with the date descending, the order is year,
    // month, nc.categoryname, n.date_created desc.
    QString group = groupOrder(f.GroupBy);
    if (f.GroupByCategory) {
        QString category = QStringLiteral("nc.categoryname");
        // The category follows the chosen direction only when the list is sorted by it. Otherwise
        // it carries no direction and so sorts ascending, whatever the sorted column does.
        if (f.SortColumn == klncCategory)
            category += f.SortDescending ? QStringLiteral(" desc") : QStringLiteral(" asc");
        group = group.isEmpty() ? category : group + QStringLiteral(", ") + category;
    }
    const Qt::SortOrder direction = f.SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder;
    // the calendar groups name the date column inside their functions: the
    // time within a group still orders by the date column
    if ((f.GroupBy == klgbnDate || f.GroupBy == klgbnMonth) && columnOrder(f.SortColumn, databaseType) == u"n.date_created")
        return group + (f.SortDescending ? QStringLiteral(", n.date_created desc") : QStringLiteral(", n.date_created asc"));
    return KLJoinSortOrder(group, columnOrder(f.SortColumn, databaseType), direction);
}

// Changes the filter in place and has to run before KLBuildNoteListSQL, which reads only the from
// and till dates and never FilterDate itself.
void KLNoteListDateRange(TKLNoteListFilter &f, TDateTime today)
{
    // A user-defined range keeps the dates entered; any other choice overwrites them with a range
    // reckoned from today.
    if (f.FilterDate != klfdDateUserdefined)
        GetDateRangeFromFilterDate(f.FilterDate, f.FilterDateFrom, f.FilterDateTill, today);
    f.FilterDateFrom = TDateTime(DateOf(f.FilterDateFrom));
    f.FilterDateTill = TDateTime(DateOf(f.FilterDateTill));
}

TKLNoteListStatement KLBuildNoteListSQL(const TKLNoteListFilter &f, const TKLNoteListSession &s, const QString &note_nr)
{
    // An unknown type in the session is resolved first, because the name expression, the search
    // and the sort order are written differently for each database.
    const int type = s.databaseType == kldbtUnknown ? KLDBGetDatabasetype() : s.databaseType;
    TKLListSqlBuild b;
    QString select = QStringLiteral(
        "select n.note_nr, n.creator_nr, c.clientid, c.clientname, c.color as client_color, p.projectname, "
        "p.parent_project_nr, p.state, pp.projectname as mainprojectname, p.color as project_color, "
        "pp.projectnumber as mainprojectnumber, p.projectnumber, pt.icon, ");
    select += KLDBSQLPersonName(QStringLiteral("u.firstname"), QStringLiteral("u.lastname"), QStringLiteral("u.title"),
                                QStringLiteral("u.nickname"), false, type);
    select += QStringLiteral(
        " as creatorname, n.notecategory_nr, nc.categoryname, nc.color as categorycolor, n.client_nr, n.project_nr, "
        "n.todo_nr, td.text as todosubject");
    if (f.ColumnsAvailable.contains(klncDate))
        select += QStringLiteral(", n.date_created");
    // The contact is also needed when it is the group key: without the column KLNoteListGroupKey
    // would see empty names and put all notes into one group.
    if (f.ColumnsAvailable.contains(klncContactname) || f.GroupBy == klgbnContactname)
        select += QStringLiteral(", n.contactname");
    if (f.ColumnsAvailable.contains(klncSubject))
        select += QStringLiteral(", n.subject");
    if (f.ColumnsAvailable.contains(klncText))
        select += QStringLiteral(", n.text");
    // Assigned and not appended, so it has to stand before the first condition is added. The joins
    // are inner ones: a note appears only if its user, client, project, category and task keys
    // each find a row. pp is the project's parent, which supplies the main project's name.
    b.sql = select
            + QStringLiteral(
                " from notes n, users u, clients c, notecategory nc, todo td, projects p, projects pp, projecttypes pt "
                "where n.storniert is null and u.user_nr = n.creator_nr and n.client_nr = c.client_nr and "
                "p.project_nr = n.project_nr and p.parent_project_nr = pp.project_nr and "
                "p.projecttype_nr = pt.projecttype_nr and nc.notecategory_nr = n.notecategory_nr and "
                "td.todo_nr = n.todo_nr");
    masters(b, f, s);
    // Notes of tasks are left out unless the option asks for them or the list belongs to a task.
    if (!f.OptionsExt.contains(kloenShowTaskNotes) && !KLNoteKeySet(f.MasterTodo_Nr))
        b.where(QStringLiteral("n.todo_nr = :emptyguid"));
    // The option switches between the two sets; archived and current projects never appear
    // together.
    b.where(f.OptionsExt.contains(kloenShowArchivedProjectsOnly) ? QStringLiteral("p.archived is not null")
                                                                   : QStringLiteral("p.archived is null"));
    search(b, f, type);
    if (f.FilterDateFrom > 0)
        b.where(QStringLiteral("n.date_created >= %1").arg(b.bind(QStringLiteral("nl_from"), dayStart(f.FilterDateFrom))));
    // The upper limit is the start of the following day and is itself excluded. With the 10th as
    // the last day the condition is "before the 11th, 00:00", so a note of the 10th at 23:59 is
    // still found.
    if (f.FilterDateTill > 0)
        b.where(QStringLiteral("n.date_created < %1")
                    .arg(b.bind(QStringLiteral("nl_till"), dayStart(TDateTime(DateOf(f.FilterDateTill) + 1)))));
    // an unknown category matches no row; a list without any key adds nothing
    b.keyList(QStringLiteral("n.notecategory_nr"), f.FilterNoteCategory_Nr, QStringLiteral("nl_cat"));
    visibility(b, f, s);
    // With a single user a filter by creator is left aside.
    if (!f.FilterUser_Nr.trimmed().isEmpty() && !s.singleUser)
        b.keyList(QStringLiteral("n.creator_nr"), f.FilterUser_Nr, QStringLiteral("nl_user"));
    // Narrows the list to one note on top of all other conditions, so the result is empty when
    // that note does not match the filter.
    if (!note_nr.isEmpty()) {
        const QString key = b.bindKey(QStringLiteral("nl_key"), note_nr);
        b.where(key.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("n.note_nr = %1").arg(key));
    }
    // The project statement becomes a subselect: its order is removed and its fields are cut down
    // to the key, as "in" takes a single column. With a master client it is not applied.
    if (!f.FilterProjectsSQL.isEmpty() && !KLNoteKeySet(f.MasterClient_Nr)) {
        const QString projects =
            KLDBSetSelectFields(KLDBSetOrderBy(f.FilterProjectsSQL, QString()), QStringLiteral("p.project_nr"));
        b.where(QStringLiteral("p.project_nr in (%1)").arg(projects));
    }
    // Set last, when all conditions are in the statement.
    b.sql = KLDBSetOrderBy(b.sql, KLNoteListSQLSortOrder(f, type));
    return {b.sql, b.params};
}

TKLNoteListStatement KLNoteListRestrictToNotes(const TKLNoteListStatement &statement, const QStringList &note_nrs)
{
    // Works on copies of the text and the values, so the statement passed in can be used again.
    // The keys are joined with semicolons, the form in which keyList takes them.
    TKLListSqlBuild b{statement.sql, statement.params};
    b.keyList(QStringLiteral("n.note_nr"), note_nrs.join(u';'), QStringLiteral("nl_sel"));
    return {b.sql, b.params};
}

bool KLNoteListHasFilter(const TKLNoteListFilter &f)
{
    // FilterDate is tested as well as the dates, so a chosen period counts even before
    // KLNoteListDateRange has worked out its limits. Category, user and project filters do not
    // count here.
    return !f.FilterSubject.isEmpty() || !f.FilterText.isEmpty() || f.FilterDateFrom > 0 || f.FilterDateTill > 0
           || f.FilterDate != klfdDateAll;
}

bool KLNoteListMasterKeySet(const TKLNoteListFilter &f)
{
    // Looks only at the form of the keys and not at IgnoreMaster, so a master that the query
    // passes over still counts as set.
    return KLIsGuidKeyText(f.MasterClient_Nr) || KLIsGuidKeyText(f.MasterParentProject_Nr)
           || KLIsGuidKeyText(f.MasterProject_Nr) || KLIsGuidKeyText(f.MasterTodo_Nr);
}

} // namespace kl
