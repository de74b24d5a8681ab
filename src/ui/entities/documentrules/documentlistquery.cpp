// The SELECT of the document list with its bound values.
#include "documentlistquery.h"

#include "datefunc.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "listsqlbuild.h"
#include "rights.h"
#include "rightsfilters.h"
#include "sortorder.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"
#include "workgroupmode.h"

namespace kl {

namespace {

const QString kDocumentColumns = QStringLiteral(
    "d.document_nr, d.title, d.filename, d.filesize, d.filedate, d.creator_nr, d.state, d.type, d.documentnumber, "
    "d.date_created, d.securitylevel, d.documentfolder_nr, d.checkedoutby_nr, d.comment, d.checkedoutdate, "
    "d.lastchange, d.lastchangeby_nr, df.foldername, df.comment as documentfoldercomment, u.lastname, "
    "u.firstname, u.title as user_title, u.nickname, u.persnr");

QString groupOrder(TqvKLTreeDocumentsGroupBy g)
{
    switch (g) {
    case klgbdNone: return QString();
    case klgbdClient: return QStringLiteral("c.clientname");
    case klgbdSecuritylevel: return QStringLiteral("d.securitylevel");
    case klgbdProject: return QStringLiteral("c.clientname,pp.projectname,p.projectname,pp.project_nr,p.project_nr");
    case klgbdTodo:
        return QStringLiteral("c.clientname,pp.projectname,p.projectname,pp.project_nr,p.project_nr,t.todo_nr");
    case klgbdCreator: return QStringLiteral("d.creator_nr");
    }
    return QString();
}

QString columnOrder(int column, TqvKLTreeDocumentsGroupBy g, bool objectLinks)
{
    const bool groupedByLink = g == klgbdClient || g == klgbdProject || g == klgbdTodo;
    switch (column) {
    case documentcolumns::vtcDocumentNumber: return QStringLiteral("d.documentnumber");
    case documentcolumns::vtcDocumenttype: return QStringLiteral("d.type");
    case documentcolumns::vtcDocumentstate: return QStringLiteral("d.state");
    case documentcolumns::vtcSecuritylevel: return QStringLiteral("d.securitylevel");
    case documentcolumns::vtcFiledate: return QStringLiteral("d.lastchange");
    case documentcolumns::vtcFilesize: return QStringLiteral("d.filesize");
    case documentcolumns::vtcClientname:
        return groupedByLink || objectLinks ? QString() : QStringLiteral("c.clientname");
    case documentcolumns::vtcProjectname:
        return groupedByLink || objectLinks ? QString() : QStringLiteral("c.clientname, pp.projectname, p.projectname");
    case documentcolumns::vtcCreator: return QStringLiteral("u.lastname, u.firstname");
    case documentcolumns::vtcTodo: return objectLinks ? QStringLiteral("d.title") : QStringLiteral("t.text");
    case documentcolumns::vtcDateCreated: return QStringLiteral("d.date_created");
    default: return QStringLiteral("d.title");
    }
}

QDateTime dayStart(TDateTime day) { return TDateTime(DateOf(day)).toQDateTime(); }

// The title, the keywords, the comment and the file name, each searched for
// the text without case, literally.
void search(TKLListSqlBuild &b, const QString &text, int type)
{
    if (text.isEmpty())
        return;
    const QString pattern = KLDBLikeContainsPattern(text, type);
    QStringList parts;
    const QString columns[] = {QStringLiteral("d.title"), QStringLiteral("d.keywords"),
                               KLMemoColumn(QStringLiteral("d.comment"), type), QStringLiteral("d.filename")};
    int n = 0;
    for (const QString &column : columns) {
        const QString name = QStringLiteral("dl_search%1").arg(++n);
        b.params.append({name, pattern});
        parts << QStringLiteral("(%1)").arg(KLDBLikeCondition(column, name, type));
    }
    b.where(parts.join(QStringLiteral(" or ")));
}

void dateRange(TKLListSqlBuild &b, const TKLDocumentListFilter &f)
{
    QString column;
    QString notNull;
    switch (f.FilterDatefield) {
    case documentdatefield::klfdfCreated: column = QStringLiteral("d.date_created"); break;
    case documentdatefield::klfdfModified:
        column = QStringLiteral("d.lastchange");
        notNull = QStringLiteral(" and d.lastchange is not null");
        break;
    case documentdatefield::klfdfFileDate:
        if (KLDocumentListFileDateFilteredPerNode(f))
            return;
        column = QStringLiteral("d.filedate");
        notNull = QStringLiteral(" and d.filedate is not null");
        break;
    }
    if (f.FilterDateFrom > 0)
        b.where(QStringLiteral("%1 >= %2").arg(column, b.bind(QStringLiteral("dl_from"), dayStart(f.FilterDateFrom))));
    if (f.FilterDateTill > 0)
        b.where(QStringLiteral("%1 < %2%3")
                    .arg(column, b.bind(QStringLiteral("dl_till"), dayStart(TDateTime(DateOf(f.FilterDateTill) + 1))),
                         notNull));
}

int storageTypeOf(TqvKLTreeDocumentsFilterFileType t)
{
    switch (t) {
    case kldsDatabase: return dtDatabase;
    case kldsDatabaseReadOnly: return dtDatabaseReadOnly;
    case kldsLink: return dtLink;
    case kldsLinkServer: return dtLinkServer;
    case kldsLinkServerHierarchic: return dtLinkServerHierarchic;
    case kldsAll:
    case kldsTemplate: return -1;
    }
    return -1;
}

// The masters of the link list; a master that is no GUID narrows to nothing.
void linkMasters(TKLListSqlBuild &b, const TKLDocumentListFilter &f)
{
    if (!f.OptionsExt.contains(kloedShowTaskDocuments) && !IsGUIDSet(f.MasterTodo_Nr))
        b.where(QStringLiteral("dp.todo_nr = :emptyguid"));
    if (IsGUIDSet(f.MasterTodo_Nr)) {
        b.oneKey(QStringLiteral("dp.todo_nr = %1"), f.MasterTodo_Nr, QStringLiteral("dl_mtodo"));
    } else if (IsGUIDSet(f.MasterProject_Nr)) {
        const QString k1 = b.bindKey(QStringLiteral("dl_mproject1"), f.MasterProject_Nr);
        const QString k2 = b.bindKey(QStringLiteral("dl_mproject2"), f.MasterProject_Nr);
        b.where(k1.isEmpty() ? QStringLiteral("1 = 0")
                             : QStringLiteral("dp.project_nr = %1 or p.parent_project_nr = %2").arg(k1, k2));
    } else if (IsGUIDSet(f.MasterClient_Nr)) {
        b.oneKey(QStringLiteral("dp.client_nr = %1"), f.MasterClient_Nr, QStringLiteral("dl_mclient"));
    } else if (IsGUIDSet(f.MasterObject_Nr)) {
        // the link list joins no object link: the row's link is looked up
        b.oneKey(QStringLiteral("exists (select ol.documentlink_nr from documentlinks ol where ol.document_nr = "
                                "d.document_nr and ol.object_nr = %1 and ol.storniert is null)"),
                 f.MasterObject_Nr, QStringLiteral("dl_mobject"));
    }
}

void visibility(TKLListSqlBuild &b, const TKLDocumentListFilter &f, const TKLDocumentListSession &s)
{
    const QString own = QStringLiteral(
        "d.creator_nr = :kluser_nr or d.creator_nr = :emptyguid or dp.project_nr in (SELECT DISTINCT up.project_nr "
        "FROM userprojects up WHERE up.project_nr <> :emptyguid AND up.storniert IS null AND up.user_nr = "
        ":kluser_nr)");
    const TqvKLVisibilityMode mode = f.Visibilitymode;
    if (s.workgroupModeActive) {
        if (mode == klvmWorkgroup && s.visibleWorkgroup) {
            if (s.workgroupMode == klwmMultiWorkgroup) {
                const QString c = s.usersProjectsCondition
                                      ? s.usersProjectsCondition(QStringLiteral("p"), s.userNr, f.FilterWorkgroup_Nr)
                                      : QString();
                if (!c.trimmed().isEmpty())
                    b.where(c);
            } else if (KLIsGuidKeyText(s.userWorkgroup_Nr)) {
                b.oneKey(QStringLiteral("p.created_workgroup_nr = %1"), s.userWorkgroup_Nr, QStringLiteral("dl_uwg"));
            }
        } else if (s.workgroupMode == klwmMultiWorkgroup && mode == klvmInChargeOfWorkgroup
                   && s.visibleLeaderProjects) {
            const QString c = s.userProjectsCondition
                                  ? s.userProjectsCondition(QString(), QStringLiteral("p"), s.userNr,
                                                            f.FilterWorkgroup_Nr)
                                  : QString();
            if (!c.trimmed().isEmpty())
                b.where(c);
        } else if (!((mode == klvmInChargeOfProject && s.visibleInChargeOfProject)
                     || (mode == klvmAll && s.visibleAll))) {
            b.where(own);
        }
    } else {
        const bool anyRight = s.visibleAll || s.visibleWorkgroup || s.visibleInChargeOfProject;
        if (!(mode != klvmOwn && anyRight))
            b.where(own);
    }
    if (mode == klvmInChargeOfProject && s.visibleInChargeOfProject)
        b.where(QStringLiteral("p.user_nr = :kluser_nr or pp.user_nr = :kluser_nr or p.secondincharge_nr = "
                               ":kluser_nr or pp.secondincharge_nr = :kluser_nr"));
}

} // namespace

TKLDocumentListSession KLCurrentDocumentListSession()
{
    TKLDocumentListSession s;
    s.userNr = KLCurrentUserNr();
    s.securityLevel = KLCurrentUser().securityLevel;
    s.adminUser = KLIsAdminUser();
    s.singleUser = KLIsSingleUser();
    const TSysConfiguration *sys = KLSysConfiguration();
    s.workgroupMode = sys ? sys->WorkgroupMode : klwmOff;
    s.workgroupModeActive = IsWorkgroupModeActive();
    s.userWorkgroup_Nr = KLCurrentUser().mainWorkgroupNr;
    namespace r = documentrights;
    s.visibleAll = KLHasRight(QString::fromUtf16(r::VisibleAll));
    s.visibleWorkgroup = KLHasRight(QString::fromUtf16(r::VisibleWorkgroup));
    s.visibleInChargeOfProject = KLHasRight(QString::fromUtf16(r::VisibleInChargeOfProject));
    s.visibleLeaderProjects = KLHasRight(QString::fromUtf16(r::VisibleLeaderProjects));
    s.usersProjectsCondition = [](const QString &projectAlias, const QString &userNr, const QString &workgroupNr) {
        return GetWorkgroupFilterUsersProjects(QString(), projectAlias, userNr, workgroupNr, QString(),
                                               QString::fromUtf16(documentrights::VisibleLeaderProjects));
    };
    s.userProjectsCondition = [](const QString &userAlias, const QString &projectAlias, const QString &userNr,
                                 const QString &workgroupNr) {
        return GetWorkgroupFilterUserProjects(userAlias, projectAlias, userNr, workgroupNr);
    };
    s.today = Today();
    const TKLADConnection *main = KLDBMainConnection();
    s.databaseType = main ? main->GetDatabasetype() : KLDBMainDatabasetype.load();
    return s;
}

bool KLDocumentListIsObjectLinkList(const TKLDocumentListFilter &f) { return !f.MasterTablename.trimmed().isEmpty(); }

TqvKLTreeDocumentsGroupBy KLDocumentListGrouping(const TKLDocumentListFilter &f)
{
    if (KLDocumentListIsObjectLinkList(f)
        && (f.GroupBy == klgbdClient || f.GroupBy == klgbdProject || f.GroupBy == klgbdTodo))
        return klgbdNone;
    return f.GroupBy;
}

QString KLDocumentListSQLSortOrder(const TKLDocumentListFilter &f)
{
    const TqvKLTreeDocumentsGroupBy g = KLDocumentListGrouping(f);
    QString group = groupOrder(g);
    if (f.GroupByFolder) {
        QString folder = QStringLiteral("df.foldername, d.documentfolder_nr");
        if (f.SortColumn == documentcolumns::vtcFolder)
            folder += f.SortDescending ? QStringLiteral(" desc") : QStringLiteral(" asc");
        group = group.isEmpty() ? folder : group + QStringLiteral(", ") + folder;
    }
    const Qt::SortOrder direction = f.SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder;
    return KLJoinSortOrder(group, columnOrder(f.SortColumn, g, KLDocumentListIsObjectLinkList(f)), direction);
}

void KLDocumentListDateRange(TKLDocumentListFilter &f, TDateTime today)
{
    if (f.FilterDate != klfdDateUserdefined)
        GetDateRangeFromFilterDate(f.FilterDate, f.FilterDateFrom, f.FilterDateTill, today);
    f.FilterDateFrom = TDateTime(DateOf(f.FilterDateFrom));
    f.FilterDateTill = TDateTime(DateOf(f.FilterDateTill));
}

bool KLDocumentListFileDateFilteredPerNode(const TKLDocumentListFilter &f)
{
    if (f.FilterDatefield != documentdatefield::klfdfFileDate)
        return false;
    return f.FilterFiletype == kldsAll || f.FilterFiletype == kldsLink || f.FilterFiletype == kldsLinkServer
           || f.FilterFiletype == kldsLinkServerHierarchic;
}

TKLDocumentListStatement KLBuildDocumentListSQL(const TKLDocumentListFilter &filter,
                                                const TKLDocumentListSession &s, const QString &document_nr)
{
    TKLDocumentListFilter f = filter;
    KLDocumentListApplyMasterTable(f);
    const int type = s.databaseType == kldbtUnknown ? KLDBGetDatabasetype() : s.databaseType;
    const bool objectLinks = KLDocumentListIsObjectLinkList(f);
    TKLListSqlBuild b;
    if (objectLinks) {
        b.sql = QStringLiteral("select ") + kDocumentColumns
                + QStringLiteral(", dl.documentlink_nr from documents d, documentfolders df, users u, documentlinks dl "
                                 "where d.storniert is null and dl.storniert is null and d.documentfolder_nr = "
                                 "df.documentfolder_nr and d.document_nr = dl.document_nr and d.creator_nr = u.user_nr");
        b.where(QStringLiteral("dl.tablename = %1").arg(b.bind(QStringLiteral("dl_table"), f.MasterTablename.trimmed())));
        b.oneKey(QStringLiteral("dl.object_nr = %1"), f.MasterObject_Nr, QStringLiteral("dl_object"));
    } else {
        b.sql = QStringLiteral("select ") + kDocumentColumns
                + QStringLiteral(
                    ", c.clientid, c.clientname, p.projectname, pp.projectname as mainprojectname, c.color as "
                    "client_color, p.color as project_color, dp.todo_nr, t.text as todosubject, t.todonumber, "
                    "dp.client_nr, dp.project_nr, dp.documentproject_nr from documents d, documentfolders df, "
                    "documentprojects dp, todo t, users u, clients c, projects p, projects pp where d.storniert is "
                    "null and dp.storniert is null and d.documentfolder_nr = df.documentfolder_nr and "
                    "d.document_nr = dp.document_nr and dp.todo_nr = t.todo_nr and d.creator_nr = u.user_nr and "
                    "dp.client_nr = c.client_nr and dp.project_nr = p.project_nr and pp.project_nr = "
                    "p.parent_project_nr");
        linkMasters(b, f);
    }
    if (IsGUIDSet(f.FilterCreator_Nr) && !s.singleUser) {
        const QString key = b.bindKey(QStringLiteral("dl_creator"), f.FilterCreator_Nr);
        b.where(key.isEmpty() ? QStringLiteral("1 = 0")
                              : QStringLiteral("d.creator_nr = %1 or d.creator_nr = :emptyguid").arg(key));
    }
    search(b, f.FilterText, type);
    if (!f.FilterDocumentnumber.trimmed().isEmpty()) {
        bool ok = false;
        const int number = f.FilterDocumentnumber.trimmed().toInt(&ok);
        b.where(QStringLiteral("d.documentnumber = %1").arg(b.bind(QStringLiteral("dl_number"), ok ? number : 0)));
    }
    dateRange(b, f);
    if (!objectLinks)
        b.where(f.OptionsExt.contains(kloedShowArchivedProjectsOnly) ? QStringLiteral("p.archived is not null")
                                                                       : QStringLiteral("p.archived is null"));
    if (const int storage = storageTypeOf(f.FilterFiletype); storage >= 0)
        b.where(QStringLiteral("d.type = %1").arg(b.bind(QStringLiteral("dl_type"), storage)));
    if (!s.adminUser) {
        b.where(QStringLiteral("(d.securitylevel <= %1 or d.securitylevel is null)")
                    .arg(b.bind(QStringLiteral("dl_level"), s.securityLevel)));
        if (!objectLinks)
            b.securityLevels(s.securityLevel, QStringLiteral("dl_level"));
    }
    if (!objectLinks) {
        visibility(b, f, s);
        if (KLIsGuidKeyText(f.FilterWorkgroup_Nr))
            b.oneKey(QStringLiteral("exists (select project_nr from workgroupprojects where project_nr = "
                                    "p.project_nr and workgroup_nr = %1 and storniert is null)"),
                     f.FilterWorkgroup_Nr, QStringLiteral("dl_wg"));
    }
    if (!document_nr.isEmpty()) {
        const QString key = b.bindKey(QStringLiteral("dl_key"), document_nr);
        b.where(key.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("d.document_nr = %1").arg(key));
    }
    if (!objectLinks && !f.FilterProjectsSQL.trimmed().isEmpty()) {
        const QString base = KLDBSetOrderBy(f.FilterProjectsSQL, QString());
        const QString projects = KLDBSetSelectFields(base, QStringLiteral("p.project_nr"));
        if (IsGUIDSet(f.MasterClient_Nr))
            b.where(QStringLiteral("(dp.project_nr = :emptyguid) or (p.project_nr in (%1))").arg(projects));
        else
            b.where(QStringLiteral("(p.project_nr in (%1) or p.client_nr in (%2))")
                        .arg(projects, KLDBSetSelectFields(base, QStringLiteral("p.client_nr"))));
    }
    b.sql = KLDBSetOrderBy(b.sql, KLDocumentListSQLSortOrder(f));
    return {b.sql, b.params};
}

} // namespace kl
