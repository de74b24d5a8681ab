#include "wtvacationrequestlistrules.h"

#include "wtlistcommandrules.h"

#include "wtabsencelistrules.h"
#include "wtlistreport.h"
#include "wtliststatement.h"
#include "wtmasterlist.h"

#include "guidkeys.h"
#include "kl_exportdataset.h"
#include "kl_exportoptions.h"
#include "kl_formatsettings.h"
#include "kl_listreport.h"
#include "kl_reportengine.h"
#include "kl_sysutils.h"
#include "kl_treemenus.h"
#include "kl_treevisibility.h"
#include "objectnames.h"
#include "rightsfilters.h"
#include "sqlbuilders.h"
#include "usernames.h"
#include "wtvacationrequests.h"

#include <cmath>

namespace kl {

TqvWTTreeVacationRequestsColumns WTVacationRequestDefaultColumns()
{
    TqvWTTreeVacationRequestsColumns columns = TqvWTTreeVacationRequestsColumns::all();
    columns.exclude(wtvrcChecked);
    return columns;
}

TqvWTTreeVacationRequestsColumn WTVacationRequestColumnBit(int headerColumn)
{
    static constexpr TqvWTTreeVacationRequestsColumn bits[kWTVacationRequestColumnCount] = {
        wtvrcUsername,   wtvrcApprovementstate, wtvrcDateCreated, wtvrcDateBeginEnd, wtvrcDays,
        wtvrcDepartment, wtvrcSupervisor,       wtvrcSubstitute,  wtvrcApprover,     wtvrcChecked,
        wtvrcApproved,   wtvrcRejected,         wtvrcComment};
    return headerColumn >= 0 && headerColumn < kWTVacationRequestColumnCount ? bits[headerColumn] : wtvrcUsername;
}

// ---- SQL

bool WTVacationRequestMasterSet(const QString &masterUser_nr)
{
    return WTAbsenceMasterSet(masterUser_nr);
}

namespace {

bool joinsSites(TqvWTTreeVacationRequestsGroupBy groupBy)
{
    return groupBy == wtgbvrDepartment || groupBy == wtgbvrCompanysite;
}

} // namespace

QString WTVacationRequestSortOrder(TqvWTTreeVacationRequestsGroupBy groupBy, int sortColumn, Qt::SortOrder order)
{
    QString group;
    switch (groupBy) {
    case wtgbvrUser: group = QStringLiteral("vr.user_nr"); break;
    // a missing site or department sorts with an empty name on every server
    case wtgbvrDepartment:
        group = KLDBIfNullSQL(QStringLiteral("cs.sitename"), QString()) + QStringLiteral(", ") +
                KLDBIfNullSQL(QStringLiteral("dep.departmentname"), QString());
        break;
    case wtgbvrCompanysite: group = KLDBIfNullSQL(QStringLiteral("cs.sitename"), QString()); break;
    case wtgbvrMainWorkgroup: group = QStringLiteral("u.mainworkgroup_nr,lastname,firstname"); break;
    case wtgbvrApprovementstate: group = QStringLiteral("vr.approvementstate"); break;
    case wtgbvrNone: break;
    }
    const QString column =
        sortColumn == wvrhUsername ? QStringLiteral("u.lastname,u.firstname, vr.user_nr") : QStringLiteral("vr.date_begin");
    return KLJoinSortOrder(group, column, order);
}

TWTVacationRequestListSQL WTVacationRequestListSQL(const TWTVacationRequestListFilter &f,
                                                   const TKLUserVisibilityInput &visibility,
                                                   const QString &vacationrequest_nr)
{
    TWTVacationRequestListSQL out;
    const bool sites = joinsSites(f.groupBy);
    QString sql =
        QStringLiteral("select vr.vacationrequest_nr, vr.user_nr, vr.approvementstate, vr.comment, vr.daystotal, "
                       "vr.daysneeded, vr.absencetype_nr, vr.department_nr, vr.supervisor_nr, vr.supervisor2_nr, "
                       "vr.substitute_nr, vr.approvedby_nr, vr.date_approved, vr.rejectedby_nr, vr.date_rejected, "
                       "vr.rejectedcomment, vr.date_created, vr.creator_nr, ") +
        KLDBSQLPersonName(QStringLiteral("u.firstname"), QStringLiteral("u.lastname"), QStringLiteral("u.title"),
                          QStringLiteral("u.nickname"), false) +
        QStringLiteral(" as username, u.firstname, u.lastname, vr.date_begin, vr.date_end, vr.halfday_begin");
    if (sites)
        sql += QStringLiteral(", cs.sitename, dep.departmentname, dep.companysite_nr");
    if (f.groupBy == wtgbvrMainWorkgroup)
        sql += QStringLiteral(", u.mainworkgroup_nr");
    sql += QStringLiteral(", vr.checkedby_nr, vr.date_checked, vr.approver_nr"
                          " from vacationrequests vr inner join users u on u.user_nr = vr.user_nr"
                          " left join departments dep on dep.department_nr = vr.department_nr");
    // A request whose department (or its site) has no row is listed all the same.
    if (sites)
        sql += QStringLiteral(" left join companysites cs on cs.companysite_nr = dep.companysite_nr");
    sql += QStringLiteral(" where u.storniert is null and vr.storniert is null and u.active = 1");
    TWTListStatement st{sql, {}};
    st.nameContains(f.username, QStringLiteral("vrname"));
    // only the begin is filtered
    st.dayRange(QStringLiteral("vr.date_begin"), f.dateFrom, f.dateTill, QStringLiteral("vrdate"));
    TKLUserVisibilityInput vis = visibility;
    vis.userAlias = QStringLiteral("u");
    vis.worktimeUse = true;
    vis.withInChargeOfProjectClause = false;
    vis.rightInChargeOfProject = false;
    vis.vacationrequestAlias = QStringLiteral("vr");
    vis.filterWorkgroup_nr = f.masterWorkgroup_nr;
    st.where(KLUserVisibilityCondition(vis));
    if (vis.workgroupModeActive && KLIsGuidKeyText(f.masterWorkgroup_nr) && IsGUIDSet(f.masterWorkgroup_nr))
        st.where(GetWorkgroupFilterWorkgroupUsers(QStringLiteral("u"), f.masterWorkgroup_nr));
    out.runs = st.masterUsers(QStringLiteral("vr.user_nr"), f.masterUser_nr, f.emptyWhenNoUserFilter, f.singleUser,
                              QStringLiteral("vrmaster"));
    st.oneKey(QStringLiteral("vr.vacationrequest_nr"), vacationrequest_nr, QStringLiteral("vrkey"));
    out.params = st.params;
    sql = st.sql;
    out.sql = KLDBSetOrderBy(sql, WTVacationRequestSortOrder(f.groupBy, f.sortColumn, f.sortOrder));
    return out;
}

// ---- rows

TWTVacationRequestGroup WTVacationRequestGroupOf(TqvWTTreeVacationRequestsGroupBy groupBy,
                                                 const TVacationrequestRec &rec, const QString &workgroup_nr,
                                                 const QString &workgroupname, bool anonymize)
{
    TWTVacationRequestGroup g;
    switch (groupBy) {
    case wtgbvrUser:
        g.kind = ntvrUser;
        g.key = WTAbsenceUserGroupKey(rec.username);
        g.caption = WTAbsenceUserGroupCaption(rec.user_nr, rec.username, anonymize);
        break;
    case wtgbvrDepartment: {
        g.kind = ntvrDepartment;
        QString caption;
        KLAppendCaptionPart(rec.companysitename, rec.departmentname, caption);
        g.key = rec.departmentname.trimmed().isEmpty() || IsGUIDEmpty(rec.department_nr)
                    ? QStringLiteral("< ohne Abteilung >")
                    : caption;
        g.caption = g.key;
        break;
    }
    case wtgbvrCompanysite:
        g.kind = ntvrCompanysite;
        g.key = rec.companysitename.trimmed().isEmpty() ? QStringLiteral("< ohne Standort >") : rec.companysitename;
        g.caption = g.key;
        break;
    case wtgbvrMainWorkgroup:
        g.kind = ntvrMainworkgroup;
        g.key = IsGUIDSet(workgroup_nr) && !workgroupname.isEmpty() ? workgroupname
                                                                    : QStringLiteral("< ohne Arbeitsgruppe >");
        g.caption = g.key;
        break;
    case wtgbvrApprovementstate: {
        g.kind = ntvrApprovementstate;
        const QString text = GetVacationRequestStateText(rec.approvementstate);
        g.key = text.isEmpty() ? QStringLiteral("< ohne >") : text;
        g.caption = g.key;
        break;
    }
    case wtgbvrNone:
        break;
    }
    return g;
}

QString WTVacationRequestGroupByText(TqvWTTreeVacationRequestsGroupBy groupBy)
{
    switch (groupBy) {
    case wtgbvrUser: return QStringLiteral("Mitarbeiter");
    case wtgbvrDepartment: return QStringLiteral("Abteilung");
    case wtgbvrCompanysite: return QStringLiteral("Standort");
    case wtgbvrMainWorkgroup: return QStringLiteral("Hauptarbeitsgruppe");
    case wtgbvrApprovementstate: return QStringLiteral("Status");
    case wtgbvrNone: break;
    }
    return QString();
}

namespace {

QString shortDate(TDateTime value)
{
    return DayNumberOf(value) > 0 ? DateToStr(value) : QStringLiteral(" ");
}

QString orBlank(const QString &text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

int sign(double difference)
{
    // the difference cut to whole units
    const double whole = std::trunc(difference);
    return whole < 0 ? -1 : whole > 0 ? 1 : 0;
}

} // namespace

QString WTVacationRequestDateText(TDateTime begin, TDateTime end)
{
    if (DayNumberOf(begin) <= 0)
        return QStringLiteral(" ");
    QString text = DateToStr(begin);
    if (DayNumberOf(end) > 0)
        text += QStringLiteral(" - ") + DateToStr(end);
    return text;
}

QString WTVacationRequestCellText(const TVacationrequestRec &rec, int column)
{
    switch (column) {
    case wvrhUsername: return rec.username;
    case wvrhState: return rec.approvementstatename;
    case wvrhCreated: return shortDate(rec.date_created);
    case wvrhDate: return WTVacationRequestDateText(rec.date_begin, rec.date_end);
    case wvrhDays: return FormatFixed(rec.daysneeded, 2);
    case wvrhDepartment: return orBlank(rec.departmentname);
    case wvrhSupervisor: return orBlank(rec.supervisorname);
    case wvrhSubstitute: return orBlank(rec.substitutename);
    case wvrhApprover: return orBlank(rec.approvername);
    case wvrhChecked: return shortDate(rec.date_checked);
    case wvrhApproved: return shortDate(rec.date_approved);
    case wvrhRejected: return shortDate(rec.date_rejected);
    case wvrhComment: return orBlank(rec.comment);
    default: return QString();
    }
}

int WTVacationRequestCompare(const TVacationrequestRec &a, const TVacationrequestRec &b, int column)
{
    switch (column) {
    case wvrhUsername: return CompareTextLocale(a.username, b.username);
    case wvrhState: return int(a.approvementstate) - int(b.approvementstate);
    case wvrhCreated: return sign(a.date_created - b.date_created);
    case wvrhDate: return sign(a.date_begin - b.date_begin);
    case wvrhDays: return sign(double(a.daysneeded) - double(b.daysneeded));
    case wvrhSupervisor: return CompareTextLocale(a.supervisorname, b.supervisorname);
    case wvrhSubstitute: return CompareTextLocale(a.substitutename, b.substitutename);
    case wvrhApprover: return CompareTextLocale(a.approvername, b.approvername);
    case wvrhChecked: return sign(a.date_checked - b.date_checked);
    case wvrhApproved: return sign(a.date_approved - b.date_approved);
    case wvrhRejected: return sign(a.date_rejected - b.date_rejected);
    default: return 0;
    }
}

QString WTVacationRequestObjectText(const QString &username, TDateTime begin, TDateTime end)
{
    QString text = username + QStringLiteral(" vom ") + DateToStr(begin);
    if (DayNumberOf(end) > 0)
        text += u'-' + DateToStr(end);
    return text;
}

QString WTVacationRequestDeleteQuestion(int count, const QString &objecttext)
{
    if (count > 1)
        return QStringLiteral("Wollen Sie die %1 Urlaubsanträge wirklich löschen?").arg(count);
    return QStringLiteral("Wollen Sie den Urlaubsantrag\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(objecttext);
}

QString WTVacationRequestHint(const QString &cellText, const QString &comment)
{
    QString hint = cellText.trimmed();
    if (!comment.trimmed().isEmpty())
        hint += (hint.isEmpty() ? QString() : QStringLiteral("\n")) + comment;
    return WTShortenedHint(hint);
}

// ---- command rules

bool WTVacationRequestWorkflowCommand(int command, TWTVacationRequestCommand &step)
{
    switch (command) {
    case pmcvrApprove: step = TWTVacationRequestCommand::Approve; return true;
    case pmcvrReject: step = TWTVacationRequestCommand::Reject; return true;
    case pmcvrFeedbackrequired: step = TWTVacationRequestCommand::Feedback; return true;
    case pmcvrRetract: step = TWTVacationRequestCommand::Retract; return true;
    case pmcvrCheck: step = TWTVacationRequestCommand::Check; return true;
    default: return false;
    }
}

bool WTVacationRequestListCheckEnabled(const TWTVacationRequestListCommandState &s, int command)
{
    if (!s.treeEnabled)
        return false;
    TWTVacationRequestCommand step{};
    if (WTVacationRequestWorkflowCommand(command, step))
        return s.requestFocused && s.offer.IsEnabled(step);
    switch (command) {
    case pmcvrNew:
        return WTListNewEnabled(s, s.masterOrWithoutMaster && s.masterIsCurrentOrOthers);
    case pmcvrEdit:
        return WTListEditEnabled(s, s.hasKey, s.rightEdit);
    case pmcvrDelete:
        return !s.disabledDelete && s.hasKey && !s.readOnly && s.requestFocused &&
               s.offer.IsEnabled(TWTVacationRequestCommand::Delete);
    case pmcvrPrint:
        return WTListPrintEnabled(s, s.hasNodes);
    case pmcvrExportToExcel:
        return s.rightView && s.entries > 0 && s.rightExport;
    case pmcvrExpandAll:
        return WTListExpandAllEnabled(s);
    case pmcvrCollapseAll:
        return WTListCollapseAllEnabled(s);
    case pmcvrReminderAdd:
        return s.requestFocused;
    case pmcvrOpenUser:
        return s.requestFocused && s.focusedUserSet;
    default:
        return true;
    }
}

bool WTVacationRequestListCheckVisible(const TWTVacationRequestListCommandState &s, int command, bool toolbar)
{
    if (s.hiddenButtons.count(command))
        return false;
    TWTVacationRequestCommand step{};
    if (WTVacationRequestWorkflowCommand(command, step))
        return s.requestFocused && s.offer.IsVisible(step);
    switch (command) {
    case pmcvrNew:
        return s.rightCreate && !s.readOnly && (!toolbar || (!s.disabledNew && s.masterIsCurrentOrOthers));
    case pmcvrEdit:
        if (toolbar)
            return WTListEditVisible(s, s.rightEdit) && s.masterIsCurrentOrOthers;
        return s.rightView && !s.readOnly;
    case pmcvrDelete:
        return s.rightDelete && !s.readOnly && (!toolbar || (!s.disabledDelete && s.masterIsCurrentOrOthers));
    case pmcvrPrint:
        return WTListPrintVisible(s);
    case pmcvrRefresh:
        return s.showButtonRefresh;
    case pmcvrExportToExcel:
        return s.rightView && s.rightExport && s.useExcel && !s.disabledExport;
    case pmcvrExpandAll:
    case pmcvrCollapseAll:
        return s.rootsHaveChildren;
    case pmcvrReminderAdd:
        return s.rightReminder && !s.readOnly && s.remindersActive;
    case pmcvrOpenUser:
        return s.rightUserView && !s.singleUser;
    case pmcvrOpenVacationAccount:
        return s.rightVacationaccountView;
    case pmcvrFilterDateOpenPopupmenu:
        return s.showDateFilter;
    case pmcvrGroupByOpenPopupmenu:
        return s.showGroupBy;
    default:
        return true;
    }
}

std::vector<std::pair<int, bool>> WTVacationRequestListOfferedCommands(const TWTVacationRequestListCommandState &s,
                                                                       bool rightApprove, bool rightCheck)
{
    std::vector<std::pair<int, bool>> offered{{pmcvrRefresh, true}, {pmcvrOptionsOpenPopupMenu, true}};
    if (!s.readOnly) {
        if (s.rightCreate && !s.disabledNew)
            offered.push_back({pmcvrNew, true});
        if (s.rightEdit && !s.disabledEdit)
            offered.push_back({pmcvrEdit, false});
        if (s.rightDelete && !s.disabledDelete)
            offered.push_back({pmcvrDelete, true});
        std::set<int> workflow;
        if (rightApprove)
            workflow.insert({pmcvrApprove, pmcvrReject, pmcvrFeedbackrequired, pmcvrRetract});
        if (rightCheck)
            workflow.insert({pmcvrReject, pmcvrFeedbackrequired, pmcvrRetract, pmcvrCheck});
        for (int c : workflow)
            offered.push_back({c, true});
    }
    if (s.rightView && !s.disabledPrint)
        offered.push_back({pmcvrPrint, true});
    if (s.rightExport && s.rightView && !s.disabledExport && s.useExcel)
        offered.push_back({pmcvrExportToExcel, true});
    if (s.showGroupBy)
        for (int c : {int(pmcvrExpandAll), int(pmcvrCollapseAll), int(pmcvrGroupByOpenPopupmenu)})
            offered.push_back({c, true});
    if (s.showDateFilter)
        offered.push_back({pmcvrFilterDateOpenPopupmenu, true});
    return offered;
}

// ---- print

namespace {

struct TPrintField {
    const char16_t *name;
    QMetaType::Type type;
};
const TPrintField kPrintFields[] = {
    {u"vacationrequest_nr", QMetaType::QString}, {u"user_nr", QMetaType::QString},
    {u"username", QMetaType::QString},           {u"date_begin", QMetaType::QDateTime},
    {u"date_end", QMetaType::QDateTime},         {u"approvementstate", QMetaType::Int},
    {u"approvementstatename", QMetaType::QString}, {u"daystotal", QMetaType::Double},
    {u"daysneeded", QMetaType::Double},          {u"date_approved", QMetaType::QDateTime},
    {u"approvedby", QMetaType::QString},         {u"date_rejected", QMetaType::QDateTime},
    {u"rejectedby", QMetaType::QString},         {u"rejectedcomment", QMetaType::QString},
    {u"approvername", QMetaType::QString},       {u"supervisorname", QMetaType::QString},
    {u"substitutename", QMetaType::QString},     {u"departmentname", QMetaType::QString},
    {u"date_created", QMetaType::QDateTime},     {u"creatorname", QMetaType::QString},
    {u"comment", QMetaType::QString},            {u"groupname", QMetaType::QString},
};

// A date as the data set holds it: null for none.
QVariant dateValue(TDateTime value)
{
    return DayNumberOf(value) > 0 ? QVariant(value.toQDateTime()) : QVariant();
}

QString nameOf(const QString &user_nr)
{
    return IsGUIDSet(user_nr) ? KLGetUsernameCached(user_nr) : QString();
}

} // namespace

QStringList WTVacationRequestPrintFieldNames()
{
    QStringList names;
    for (const TPrintField &f : kPrintFields)
        names << QString::fromUtf16(f.name);
    return names;
}

std::unique_ptr<TKLExportRows> WTVacationRequestPrintRows(const std::vector<TVacationrequestRec> &rows)
{
    auto set = std::make_unique<TKLExportRows>();
    for (const TPrintField &f : kPrintFields)
        set->AddField(QString::fromUtf16(f.name), int(f.type));
    for (const TVacationrequestRec &r : rows)
        set->AddRow({r.vacationrequest_nr, r.user_nr, r.username, dateValue(r.date_begin), dateValue(r.date_end),
                     int(r.approvementstate), r.approvementstatename, double(r.daystotal), double(r.daysneeded),
                     dateValue(r.date_approved), nameOf(r.approvedby_nr), dateValue(r.date_rejected),
                     nameOf(r.rejectedby_nr), r.rejectedcomment, r.approvername, r.supervisorname, r.substitutename,
                     r.departmentname, dateValue(r.date_created), r.creatorname, r.comment, r.groupbytext});
    return set;
}

namespace {

QString field(const char *name)
{
    return QStringLiteral("[sqlquery.\"%1\"]").arg(QLatin1String(name));
}

// How a header column prints: width, field (or two: begin and end), the
// word of an anonymised person, the kind of value.
enum class TPrintKind { Text, Date, Days, Person, Username };
struct TPrintColumn {
    int column;
    double widthCm;
    const char *fieldname;
    const char *name;
    TPrintKind kind;
    const char *word = nullptr;
};
// Department and check date are not printed.
constexpr TPrintColumn kPrintColumns[] = {
    {wvrhUsername, 3.0, "username", "memUsername", TPrintKind::Username},
    {wvrhState, 2.0, "approvementstatename", "memState", TPrintKind::Text},
    {wvrhDays, 2.8, "daysneeded", "memDays", TPrintKind::Days},
    {wvrhCreated, 2.4, "date_created", "memCreated", TPrintKind::Date},
    {wvrhDate, 3.6, "date_begin", "memDate", TPrintKind::Date},
    {wvrhApproved, 2.4, "date_approved", "memApproved", TPrintKind::Date},
    {wvrhRejected, 2.4, "date_rejected", "memRejected", TPrintKind::Date},
    {wvrhSupervisor, 3.0, "supervisorname", "memSupervisor", TPrintKind::Person, "Prüfer"},
    {wvrhApprover, 3.0, "approvername", "memApprover", TPrintKind::Person, "Genehmiger"},
    {wvrhSubstitute, 3.0, "substitutename", "memSubstitute", TPrintKind::Person, "Vertretung"},
    {wvrhComment, 2.0, "comment", "memComment", TPrintKind::Text},
};

const TPrintColumn *printColumn(int column)
{
    for (const TPrintColumn &c : kPrintColumns)
        if (c.column == column)
            return &c;
    return nullptr;
}

TKLTreeReportColumn reportColumn(const TPrintColumn &p, const QString &caption, bool anonymize)
{
    TKLTreeReportColumn column;
    column.caption = caption;
    column.widthCm = p.widthCm;
    column.name = QLatin1String(p.name);
    column.expression = field(p.fieldname);
    switch (p.kind) {
    case TPrintKind::Text: break;
    case TPrintKind::Date:
        if (p.column == wvrhDate)
            column.expression += QStringLiteral(" - ") + field("date_end");
        column.displayFormat = FormatSettings().ShortDateFormat;
        break;
    case TPrintKind::Days:
        column.hAlign = report::TKLHAlign::Right;
        column.expression += QStringLiteral(" Tage");
        column.displayFormat = QStringLiteral("%.2f");
        break;
    case TPrintKind::Person:
        if (anonymize)
            column.expression = QStringLiteral("[KLGetAnonymousUsername('%1',-1)]").arg(QString::fromUtf8(p.word));
        break;
    case TPrintKind::Username: column.expression = WTReportUsernameExpression(anonymize); break;
    }
    return column;
}

} // namespace

TKLTreeListReport WTVacationRequestListReport(const TWTListPrintChoice &choice,
                                              std::shared_ptr<const TKLExportRows> rows,
                                              const TWTVacationRequestReportParams &params)
{
    TKLTreeListReport list = WTListReportBase(choice, std::move(rows));
    const auto groupBy = [&list](const char *fieldname) {
        list.groupCondition = QStringLiteral("<sqlquery.\"%1\">").arg(QLatin1String(fieldname));
        list.groupCaption = QStringLiteral("[<sqlquery.\"%1\">]").arg(QLatin1String(fieldname));
    };
    switch (params.groupBy) {
    case wtgbvrUser: {
        const TWTReportGroup group = WTReportGroup(TWTReportGrouping::User, params.anonymize);
        list.groupCondition = group.condition;
        list.groupCaption = group.caption;
        break;
    }
    case wtgbvrDepartment: groupBy("departmentname"); break;
    case wtgbvrApprovementstate: groupBy("approvementstatename"); break;
    // the group captions of the list (sites and main workgroups)
    case wtgbvrCompanysite:
    case wtgbvrMainWorkgroup: groupBy("groupname"); break;
    case wtgbvrNone: break;
    }
    for (const TWTVacationRequestReportColumn &c : params.columns)
        if (const TPrintColumn *p = printColumn(c.column))
            list.columns.append(reportColumn(*p, c.caption, params.anonymize));
    return list;
}

void WTVacationRequestExportOptions(TKLExportOptions &options, const QString &treeGuid)
{
    options.SettingsGUID = treeGuid;
    options.exporttitle = QString::fromUtf16(kWTVacationRequestObjectname);
    options.exportfilename = options.exporttitle;
    options.exportobject = kleoVacationrequests;
    options.exporttype = kletExcel;
    const struct {
        const char *field, *caption;
        TKLEXFieldtype type;
        int width;
        bool sum, visible;
    } columns[] = {
        {"username", "Mitarbeiter", klftString, 30, false, true},
        {"date_begin", "Anfang", klftDate, 10, false, false},
        {"date_end", "Ende", klftDate, 10, false, false},
        {"approvementstatename", "Status", klftString, 20, false, true},
        {"daysneeded", "Tage", klftHoursDecimal, 10, true, true},
        {"approvername", "Genehmiger", klftString, 30, false, true},
        {"supervisorname", "Prüfer", klftString, 30, false, true},
        {"substitutename", "Vertretung", klftString, 30, false, true},
        {"departmentname", "Abteilung", klftString, 30, false, true},
        {"date_approved", "Genehmigt", klftDate, 10, false, false},
        {"date_rejected", "Abgelehnt", klftDate, 10, false, false},
        {"rejectedcomment", "Grund", klftString, 30, false, true},
        {"comment", "Kommentar", klftString, 30, false, true},
    };
    for (const auto &c : columns)
        options.AddColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.caption), c.visible, c.sum, c.width,
                          c.type);
}

bool WTVacationRequestBuildReport(report::TKLReportEngine &engine, const TWTListPrintChoice &choice,
                                  std::shared_ptr<const TKLExportRows> rows,
                                  const TWTVacationRequestReportParams &params, QString *error)
{
    return KLBuildTreeListReport(engine, WTVacationRequestListReport(choice, std::move(rows), params), error);
}

} // namespace kl
