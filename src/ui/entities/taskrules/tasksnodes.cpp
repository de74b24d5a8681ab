#include "tasksnodes.h"

#include "dateranges.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klrtftext.h"
#include "klrunningentry.h"
#include "listrows.h"
#include "objectnames.h"
#include "states.h"
#include "timetexts.h"
#include "userfieldcaptions.h"
#include "usernames.h"

#include <QDateTime>
#include <QTimeZone>

namespace kl {

namespace {

const QString kTodoNoneKey = kNoneGuid.toString();
constexpr int kTodoGroupCommentLength = 80;

// Leading blanks and full stops off a person's name (names sorted first by a ".").
QString todoTrimLeading(const QString &name)
{
    qsizetype i = 0;
    while (i < name.size() && (name.at(i) == u'.' || name.at(i) == u' '))
        ++i;
    return name.mid(i);
}

QString todoTrimTrailing(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

TDateTime todoUtcToLocal(TDateTime utc)
{
    if (utc == 0)
        return utc;
    const QDateTime local = utc.toQDateTime();
    QDateTime asUtc(local.date(), local.time(), QTimeZone::utc());
    const QDateTime back = asUtc.toLocalTime();
    return TDateTime::fromQDateTime(QDateTime(back.date(), back.time()));
}

QString todoOrNone(const QString &key)
{
    return key.trimmed().isEmpty() ? kTodoNoneKey : key;
}

bool todoIsNone(const QString &key)
{
    return IsGUIDEmpty(key.trimmed()) || KLSameKey(key.trimmed(), kTodoNoneKey);
}

bool todoMaster(const QString &key)
{
    return !key.trimmed().isEmpty() && !IsGUIDEmpty(key.trimmed());
}

// The display name of a person of the row: the name column the statement
// had, else the user cache.
QString todoPerson(const TKLTodoRow &row, const QString &key, const QString TKLTodoRow::*name, bool has,
                   const TKLTodoNodeEnv &env)
{
    if (has)
        return row.*name;
    if (key.isEmpty() || todoIsNone(key))
        return QString();
    return env.userName ? env.userName(key) : QString();
}

QString todoCreatorName(const TKLTodoRow &row, const TKLTodoNodeEnv &env)
{
    return todoTrimLeading(todoPerson(row, row.creator_nr, &TKLTodoRow::creatorname, row.has_creatorname, env));
}

QString todoInchargeName(const TKLTodoRow &row, const TKLTodoNodeEnv &env)
{
    return todoTrimLeading(todoPerson(row, row.incharge_nr, &TKLTodoRow::inchargename, row.has_inchargename, env));
}

QString todoNoIncharge()
{
    return QStringLiteral("< ohne Verantwortlichen >");
}

QString todoNoContent()
{
    return QStringLiteral("< ohne Inhalt >");
}

TDateTime todoDateOf(const TKLTodoRow &row, TqvKLTreeTodoGroupBy groupBy)
{
    switch (groupBy) {
    case klgbtdDateCreated: return row.date_created;
    case klgbtdDateStart: return row.ToBeDoneFrom;
    case klgbtdDateDue: return row.ToBeDoneTill;
    case klgbtdDateDone: return row.donedate;
    default: return 0;
    }
}

// An open task due today (at midnight) or earlier.
bool todoIsDue(const TTodoRec &r, TDateTime now)
{
    return r.duedate != 0 && r.donedate == 0 && r.duedate <= DateOf(now);
}

// Adds delta to the due counts of the task's category and group nodes.
void todoCountDue(const TVirtualNode *root, PVirtualNode task, int delta)
{
    PVirtualNode parent = task ? task->parent : nullptr;
    if (!parent || parent == root)
        return;
    TTodoRec *p = KLTodoRec(parent);
    if (p)
        p->duecount += delta;
    if (p && p->Nodetype == nttdCategory && parent->parent && parent->parent != root)
        if (TTodoRec *g = KLTodoRec(parent->parent))
            g->duecount += delta;
}

bool todoMakesGroupNode(TqvKLTreeTodoGroupBy groupBy, bool templateTree)
{
    switch (groupBy) {
    case klgbtdNone:
    case klgbtdCategory:
    case klgbtdTodotype: return false;
    case klgbtdTodoGroup: return templateTree;
    default: return true;
    }
}

} // namespace

// ---- rows

struct TKLTodoRowReader::Columns {
    explicit Columns(TKLADQuery &query) : bound(query) {}
    TKLListRowColumns<TKLTodoRow> bound;
    std::array<int, 5> userdefined{-1, -1, -1, -1, -1};
    bool comment = false, todogroup = false, creatorname = false, username = false, inchargename = false;
};

TKLTodoRowReader::TKLTodoRowReader(TKLADQuery &query) : m_query(query), m_columns(new Columns(query))
{
    Columns &c = *m_columns;
    auto &b = c.bound;
    using R = TKLTodoRow;
    b.text("todo_nr", &R::todo_nr, true);
    b.moment("date_created", &R::date_created);
    b.text("text", &R::text);
    b.text("creator_nr", &R::creator_nr);
    b.text("user_nr", &R::user_nr);
    b.text("incharge_nr", &R::incharge_nr);
    b.number("priority", &R::priority);
    b.moment("ToBeDoneFrom", &R::ToBeDoneFrom);
    b.moment("ToBeDoneTill", &R::ToBeDoneTill);
    b.text("project_nr", &R::project_nr);
    b.moment("lastchange", &R::lastchange);
    c.comment = b.text("comment", &R::comment);
    c.todogroup = b.text("todogroup_nr", &R::todogroup_nr);
    b.text("todogroupname", &R::todogroupname);
    b.number("textformat", &R::textformat);
    b.number("notecount", &R::notecount);
    b.number("attachmentcount", &R::attachmentcount);
    b.moment("donedate", &R::donedate);
    b.moment("readdate", &R::readdate);
    b.number("minutesneeded", &R::minutesneeded);
    b.number("minutesestimated", &R::minutesestimated);
    b.number("todonumber", &R::todonumber);
    b.number("progress", &R::progress);
    b.number("taskstate", &R::taskstate);
    b.text("taskstatecomment", &R::taskstatecomment);
    b.text("dependsontodo_nr", &R::dependsontodo_nr);
    b.text("todocategory_nr", &R::todocategory_nr);
    b.big("client_color", &R::client_color);
    b.big("project_color", &R::project_color);
    b.text("client_nr", &R::client_nr);
    b.number("clientid", &R::clientid);
    b.text("clientname", &R::clientname);
    b.text("projectname", &R::projectname);
    b.text("projectnumber", &R::projectnumber);
    b.text("mainprojectname", &R::mainprojectname);
    b.text("mainprojectnumber", &R::mainprojectnumber);
    b.number("icon", &R::icon);
    b.text("myparent_project_nr", &R::myparent_project_nr);
    b.text("categoryname", &R::categoryname);
    b.big("categorycolor", &R::categorycolor);
    c.creatorname = b.text("creatorname", &R::creatorname);
    c.username = b.text("username", &R::username);
    c.inchargename = b.text("inchargename", &R::inchargename);
    for (int n = 0; n < 5; ++n)
        c.userdefined[size_t(n)] = b.indexOf(QStringLiteral("userdefined%1").arg(n + 1).toLatin1().constData());
}

TKLTodoRowReader::~TKLTodoRowReader() = default;

void TKLTodoRowReader::read(TKLTodoRow &row) const
{
    const Columns &c = *m_columns;
    c.bound.read(row);
    for (int n = 0; n < 5; ++n)
        if (c.userdefined[size_t(n)] >= 0)
            row.userdefined[size_t(n)] = m_query.Fields(c.userdefined[size_t(n)]).AsString();
    row.has_comment = c.comment;
    row.has_todogroup_nr = c.todogroup;
    row.has_creatorname = c.creatorname;
    row.has_username = c.username;
    row.has_inchargename = c.inchargename;
}

std::vector<TKLTodoRow> KLReadTodoRows(TKLADQuery &query, const std::function<bool(int rowsRead)> &progress)
{
    return KLReadListRows<TKLTodoRow, TKLTodoRowReader>(query, progress);
}

// ---- the plain store

PVirtualNode TKLTodoNodeTree::add(PVirtualNode parent, TTodoRec rec)
{
    auto node = std::make_unique<TVirtualNode>();
    node->key = rec.todo_nr;
    node->kind = int(rec.Nodetype);
    PVirtualNode raw = KLAppendVirtualNode(parent ? parent : &m_root, std::move(node));
    rec.node = raw;
    raw->data = std::move(rec);
    return raw;
}

void TKLTodoNodeTree::move(PVirtualNode node, PVirtualNode newParent)
{
    KLMoveVirtualNode(node, newParent ? newParent : &m_root);
}

void TKLTodoNodeTree::remove(PVirtualNode node)
{
    KLDetachVirtualNode(node);
}

void TKLTodoNodeTree::setCheck(PVirtualNode node, bool checkBox, bool checked)
{
    node->checkType = checkBox ? ctCheckBox : ctNone;
    node->checkState = checked ? csCheckedNormal : csUncheckedNormal;
}

TTodoRec *KLTodoRec(PVirtualNode node)
{
    return node ? std::any_cast<TTodoRec>(&node->data) : nullptr;
}

const TTodoRec *KLTodoRec(const TVirtualNode *node)
{
    return node ? std::any_cast<TTodoRec>(&node->data) : nullptr;
}

PVirtualNode KLTodoNodeParent(const TVirtualNode *root, const TVirtualNode *node)
{
    if (!node || !node->parent || node->parent == root)
        return nullptr;
    return node->parent;
}

PVirtualNode KLTodoFindByNodeType(TVirtualNode *root, TKLTodoNodeType type)
{
    for (PVirtualNode n = root->hasChildren() ? root->children.front().get() : nullptr; n;
         n = KLNextVirtualNode(root, n))
        if (const TTodoRec *r = KLTodoRec(n); r && r->Nodetype == type)
            return n;
    return nullptr;
}

PVirtualNode KLTodoFindByNr(TVirtualNode *root, const QString &todo_nr)
{
    if (todo_nr.isEmpty())
        return nullptr;
    for (PVirtualNode n = root->hasChildren() ? root->children.front().get() : nullptr; n;
         n = KLNextVirtualNode(root, n))
        if (const TTodoRec *r = KLTodoRec(n); r && r->Nodetype == nttdTodo && KLSameKey(r->todo_nr, todo_nr))
            return n;
    return nullptr;
}

int KLTodoCount(const TVirtualNode *root)
{
    int n = 0;
    for (const TVirtualNode *node = root->hasChildren() ? root->children.front().get() : nullptr; node;
         node = KLNextVirtualNode(root, node))
        if (const TTodoRec *r = KLTodoRec(node); r && !r->todo_nr.isEmpty())
            ++n;
    return n;
}

void KLTodoDeleteEmptyParents(TKLTodoNodeStore &store, PVirtualNode parent)
{
    TVirtualNode *root = store.root();
    while (parent && parent != root && !parent->hasChildren()) {
        PVirtualNode up = parent->parent;
        store.remove(parent);
        parent = up;
    }
}

// ---- the environment

TKLTodoNodeEnv KLCurrentTodoNodeEnv()
{
    TKLTodoNodeEnv env;
    env.userNr = KLCurrentUserNr();
    env.userName = [](const QString &userNr) { return KLGetUsernameCached(userNr); };
    env.userfieldCaptions = KLUserfieldCaptionList(TKLUserfieldKind::Todos);
    env.now = Now();
    const TKLRunningEntry &running = KLRunningEntry();
    env.runningTodo_nr = running.ActiveTodo_nr;
    if (KLIsGuidKeyText(running.ActiveTimes_nr.trimmed()) && KLIsGuidKeyText(running.ActiveTodo_nr.trimmed())) {
        try {
            const auto q = KLDBOpenSQLParams(
                QStringLiteral("select fromtime, minutespause from times where times_nr = :td_times"),
                {{QStringLiteral("td_times"), running.ActiveTimes_nr.trimmed()}}, false);
            if (!q->Eof()) {
                env.runningStart = q->Fields(0).AsDateTime();
                env.runningPauseMinutes = q->Fields(1).AsInteger();
            }
        } catch (const std::exception &) {
            // the database layer has shown its box; the minutes are those stored
        }
    }
    return env;
}

// ---- groups

QString KLTodoPoolUsername()
{
    return QStringLiteral("< Aufgabenpool >");
}

QString KLTodoPoolGroupCaption()
{
    return QStringLiteral("Allgemeiner Aufgabenpool");
}

QString KLTodoGroupKey(const TKLTodoRow &row, const TKLTodoFilter &filter, const TKLTodoNodeEnv &env)
{
    const TqvKLTreeTodoGroupBy groupBy = filter.GroupBy;
    switch (groupBy) {
    case klgbtdUser: return todoOrNone(row.user_nr);
    case klgbtdProject: return todoOrNone(row.project_nr);
    case klgbtdClient: return todoOrNone(row.client_nr);
    case klgbtdDateCreated:
    case klgbtdDateStart:
    case klgbtdDateDue:
    case klgbtdDateDone: return QString::number(DayNumberOf(todoDateOf(row, groupBy)));
    case klgbtdPriority: return QString::number(row.priority);
    case klgbtdCreator: return todoOrNone(todoCreatorName(row, env));
    case klgbtdIncharge: {
        const QString name = todoInchargeName(row, env);
        return name.trimmed().isEmpty() ? todoNoIncharge() : name;
    }
    case klgbtdTaskstate: return QString::number(row.taskstate);
    case klgbtdTodoGroup: return filter.templateList() && row.has_todogroup_nr ? todoOrNone(row.todogroup_nr) : QString();
    case klgbtdTaskstateComment: return row.taskstatecomment.trimmed().left(kTodoGroupCommentLength);
    case klgbtdUserdef1:
    case klgbtdUserdef2:
    case klgbtdUserdef3:
    case klgbtdUserdef4:
    case klgbtdUserdef5: {
        const QString v = row.userdefined[size_t(int(groupBy) - int(klgbtdUserdef1))].trimmed();
        return v.isEmpty() ? todoNoContent() : v;
    }
    default: return QString();
    }
}

TTodoRec KLTodoGroupRec(const TKLTodoRow &row, const QString &key, const TKLTodoFilter &filter,
                        const TKLTodoNodeEnv &env)
{
    const TqvKLTreeTodoGroupBy groupBy = filter.GroupBy;
    TTodoRec g;
    g.groupby = key;
    g.duecount = 0;
    g.nodeimageindex = -1;
    g.Nodetype = nttdTodo;
    switch (groupBy) {
    case klgbtdUser: {
        g.user_nr = key;
        const bool pool = todoIsNone(key);
        g.username = pool ? KLTodoPoolGroupCaption()
                          : todoPerson(row, row.user_nr, &TKLTodoRow::username, row.has_username, env);
        g.groupbytext = g.username;
        g.nodeimageindex = pool ? 100 : 28;
        g.Nodetype = nttdUser;
        break;
    }
    case klgbtdClient:
        g.clientname = row.clientname;
        g.client_nr = row.client_nr;
        g.groupbytext = row.clientname;
        g.nodeimageindex = 105;
        g.nodecolor = TKLNodeColor(row.client_color);
        g.Nodetype = nttdClient;
        break;
    case klgbtdProject: {
        const bool masterProject = todoMaster(filter.MasterProject_Nr);
        if (!todoMaster(filter.MasterClient_Nr) && !masterProject)
            g.clientname = row.clientname;
        if (!masterProject && !KLSameKey(row.project_nr, row.myparent_project_nr))
            g.mainprojectname = row.mainprojectname;
        g.projectname = row.projectname;
        g.projectnumber = row.projectnumber;
        g.mainprojectnumber = row.mainprojectnumber;
        g.fullprojectname = KLBuildProjectname(QString(), g.mainprojectname, row.projectname, row.projectnumber, 0,
                                               row.mainprojectnumber);
        g.client_nr = row.client_nr;
        g.project_nr = row.project_nr;
        g.parent_project_nr = row.myparent_project_nr;
        g.nodeimageindex = row.icon;
        g.nodecolor = TKLNodeColor(row.project_color);
        g.groupbytext = row.projectname;
        g.Nodetype = nttdProject;
        break;
    }
    case klgbtdDateCreated:
    case klgbtdDateStart:
    case klgbtdDateDue:
    case klgbtdDateDone: {
        const TDateTime date = todoDateOf(row, groupBy);
        if (DayNumberOf(date) == 0) {
            static const QString none[] = {QStringLiteral("- kein Erstellungsdatum -"),
                                           QStringLiteral("- kein Starttermin -"), QStringLiteral("- kein Endtermin -"),
                                           QStringLiteral("- Offen -")};
            g.groupbytext = none[int(groupBy) - int(klgbtdDateCreated)];
        } else if (groupBy == klgbtdDateDue) {
            g.groupbytext = KLGetDuedateText(false, false, false, date);
        } else {
            g.groupbytext = KLGetStartdateText(false, false, false, date);
        }
        if (groupBy == klgbtdDateCreated)
            g.date_created = date;
        else if (groupBy == klgbtdDateStart)
            g.startdate = date;
        else if (groupBy == klgbtdDateDue)
            g.duedate = date;
        else
            g.donedate = date;
        g.Nodetype = nttdDate;
        break;
    }
    case klgbtdPriority:
        g.priority = TKLPriority(qBound(0, row.priority, int(klpriLowest)));
        g.groupbytext = KLGetPrioritytext(row.priority);
        g.nodeimageindex = 93 - row.priority;
        g.Nodetype = nttdPriority;
        break;
    case klgbtdCreator:
        g.creator_nr = row.creator_nr;
        g.creatorname = todoCreatorName(row, env);
        g.groupbytext = g.creatorname;
        g.nodeimageindex = 28;
        g.Nodetype = nttdCreator;
        break;
    case klgbtdIncharge:
        g.incharge_nr = row.incharge_nr;
        g.inchargename = key;
        g.groupbytext = key;
        g.nodeimageindex = 28;
        g.Nodetype = nttdIncharge;
        break;
    case klgbtdTaskstate:
        g.TaskState = quint8(row.taskstate);
        g.groupbytext = KLGetTaskstateText(row.taskstate, true);
        g.nodeimageindex = KLGetTaskstateImageIndex(row.taskstate);
        g.Nodetype = nttdTaskstate;
        break;
    case klgbtdTodoGroup:
        if (!filter.templateList() || !row.has_todogroup_nr)
            break;
        g.todogroup_nr = row.todogroup_nr;
        g.todogroupname = row.todogroupname;
        g.groupbytext = todoIsNone(row.todogroup_nr) ? QStringLiteral("< Ohne Aufgabenpaket >") : row.todogroupname;
        g.nodeimageindex = 153;
        g.Nodetype = nttdTodogroup;
        break;
    case klgbtdTaskstateComment:
        if (key.isEmpty())
            break;
        g.TaskStateComment = row.taskstatecomment;
        g.groupbytext = key;
        g.nodeimageindex = 36;
        g.Nodetype = nttdTaskstateComment;
        break;
    case klgbtdUserdef1:
    case klgbtdUserdef2:
    case klgbtdUserdef3:
    case klgbtdUserdef4:
    case klgbtdUserdef5:
        g.groupbytext = KLGetUserfieldCaption(env.userfieldCaptions, int(groupBy) - int(klgbtdUserdef1) + 1)
                        + QStringLiteral(": ") + key;
        g.Nodetype = nttdMastergroup;
        break;
    default: break;
    }
    return g;
}

TTodoRec KLTodoTaskRec(const TKLTodoRow &row, const TKLTodoFilter &filter, const TKLTodoNodeEnv &env)
{
    TTodoRec r;
    r.Nodetype = nttdTodo;
    r.nodeimageindex = -1;
    r.todo_nr = row.todo_nr;
    r.subject = row.text;
    if (row.has_comment && !row.comment.isEmpty())
        r.text = todoTrimTrailing(KLRtfToPlainText(row.comment));
    r.date_created = row.date_created;
    r.startdate = row.ToBeDoneFrom;
    r.duedate = row.ToBeDoneTill;
    r.donedate = row.donedate;
    r.Readdate = row.readdate;
    r.lastchange = todoUtcToLocal(row.lastchange);
    r.priority = TKLPriority(qBound(0, row.priority, int(klpriLowest)));
    r.project_nr = row.project_nr;
    r.parent_project_nr = row.myparent_project_nr;
    r.client_nr = row.client_nr;
    r.creator_nr = row.creator_nr;
    r.creatorname = todoCreatorName(row, env);
    r.user_nr = row.user_nr;
    r.incharge_nr = row.incharge_nr;
    r.inchargename = todoInchargeName(row, env);
    if (r.inchargename.isEmpty())
        r.inchargename = QStringLiteral(" ");
    if (todoIsNone(row.user_nr) && !row.user_nr.trimmed().isEmpty()) {
        r.username = KLTodoPoolUsername();
        r.nodeimageindex = 100;
    } else {
        r.username = todoTrimLeading(todoPerson(row, row.user_nr, &TKLTodoRow::username, row.has_username, env));
    }
    if (!IsGUIDEmpty(row.todocategory_nr)) {
        r.categorycolor = TKLNodeColor(row.categorycolor);
        r.categoryname = row.categoryname;
    }
    r.todocategory_nr = row.todocategory_nr;
    r.TaskState = quint8(row.taskstate);
    r.TaskStateComment = row.taskstatecomment;
    r.Progress = row.progress;
    r.Notecount = row.notecount;
    r.attachmentcount = row.attachmentcount;
    r.todonumber = row.todonumber;
    if (row.has_todogroup_nr) {
        r.todogroup_nr = row.todogroup_nr;
        if (!row.todogroup_nr.isEmpty())
            r.todogroupname = row.todogroupname;
    }
    r.textformat = TqvKLTreeTodoTextFormat(qBound(0, row.textformat, int(kltdtfHtml)));
    r.todotype = kltdtyTask;
    r.minutesestimated = row.minutesestimated;
    r.minutesneeded = row.minutesneeded;
    r.dependsontodo_nr = row.dependsontodo_nr;
    // the names the masters and the grouping do not already show
    const bool masterClient = todoMaster(filter.MasterClient_Nr) && !filter.IgnoreMaster.contains(klimClient);
    const bool masterProject = todoMaster(filter.MasterProject_Nr);
    const bool masterParent = todoMaster(filter.MasterParentProject_Nr);
    if (!masterClient && !masterProject && !masterParent && filter.GroupBy != klgbtdClient)
        r.clientname = row.clientname;
    if (!masterProject && !masterParent && filter.GroupBy != klgbtdProject)
        r.mainprojectname = row.mainprojectname;
    if (!(masterProject && KLSameKey(row.project_nr, filter.MasterProject_Nr.trimmed())))
        r.projectname = row.projectname;
    r.projectnumber = row.projectnumber;
    r.mainprojectnumber = row.mainprojectnumber;
    r.fullprojectname = KLBuildProjectname(r.clientname, r.mainprojectname, r.projectname, row.projectnumber,
                                           row.clientid, row.mainprojectnumber);
    if (r.fullprojectname.isEmpty())
        r.fullprojectname = KLBuildProjectname(row.clientname, row.mainprojectname, row.projectname,
                                               row.projectnumber, row.clientid, row.mainprojectnumber);
    r.clientnamePrint = row.clientname;
    r.projectnamePrint = row.projectname;
    r.mainprojectnamePrint = row.mainprojectname;
    r.userdef1 = row.userdefined[0];
    r.userdef2 = row.userdefined[1];
    r.userdef3 = row.userdefined[2];
    r.userdef4 = row.userdefined[3];
    r.userdef5 = row.userdefined[4];
    // the running task counts the minutes of its running entry
    if (!env.runningTodo_nr.isEmpty() && KLSameKey(env.runningTodo_nr, row.todo_nr) && env.runningStart > 0)
        r.minutesneeded += GetDurationMinutes(env.runningPauseMinutes, env.runningStart, env.now);
    return r;
}

// ---- building

TKLTodoNodeBuilder::TKLTodoNodeBuilder(TKLTodoNodeStore &store, const TKLTodoFilter &filter,
                                       const TKLTodoNodeEnv &env)
    : m_store(store), m_filter(filter), m_env(env)
{
}

void TKLTodoNodeBuilder::findGroupOf(const TKLTodoRow &row)
{
    TVirtualNode *root = m_store.root();
    const QString key = KLTodoGroupKey(row, m_filter, m_env);
    m_groupNode = nullptr;
    m_groupKey.clear();
    m_categoryNode = nullptr;
    m_categoryName.clear();
    m_parentRoot = nullptr;
    if (!key.isEmpty() && todoMakesGroupNode(m_filter.GroupBy, m_filter.templateList())) {
        for (PVirtualNode n = root->hasChildren() ? root->children.front().get() : nullptr; n;
             n = KLNextVirtualNode(root, n)) {
            const TTodoRec *r = KLTodoRec(n);
            if (!r || r->Nodetype != nttdTodo || r->groupby != key || n->parent == root)
                continue;
            PVirtualNode group = n->parent;
            if (const TTodoRec *p = KLTodoRec(group); p && p->Nodetype == nttdCategory && group->parent != root)
                group = group->parent;
            m_groupNode = group;
            m_groupKey = key;
            break;
        }
    }
    // a sub-project's new group goes below the group of its main project
    if (!m_groupNode && m_filter.GroupBy == klgbtdProject && !KLSameKey(row.project_nr, row.myparent_project_nr)) {
        for (const auto &top : root->children)
            if (const TTodoRec *r = KLTodoRec(top.get());
                r && r->Nodetype == nttdProject && KLSameKey(r->project_nr, row.myparent_project_nr)) {
                m_parentRoot = top.get();
                break;
            }
    }
    if (m_filter.GroupByCategory) {
        const QString name = row.categoryname;
        for (PVirtualNode n = root->hasChildren() ? root->children.front().get() : nullptr; n;
             n = KLNextVirtualNode(root, n)) {
            const TTodoRec *r = KLTodoRec(n);
            if (!r || r->Nodetype != nttdCategory || r->groupbycategory != name)
                continue;
            if (m_groupNode ? n->parent == m_groupNode : n->parent == root) {
                m_categoryNode = n;
                m_categoryName = name;
                break;
            }
        }
    }
}

PVirtualNode TKLTodoNodeBuilder::openGroup(const TKLTodoRow &row, const QString &key)
{
    const TqvKLTreeTodoGroupBy groupBy = m_filter.GroupBy;
    TTodoRec rec = KLTodoGroupRec(row, key, m_filter, m_env);
    if (rec.Nodetype == nttdTodo)
        return nullptr;
    PVirtualNode place = nullptr;
    if (groupBy == klgbtdProject) {
        // sub-projects nest below the group of their main project read just before them
        const bool mainProject = KLSameKey(row.project_nr, row.myparent_project_nr);
        if (mainProject || todoMaster(m_filter.MasterProject_Nr)) {
            m_parentRoot = nullptr;
        } else if (m_parentRoot) {
            const TTodoRec *parent = KLTodoRec(m_parentRoot);
            if (!parent || !KLSameKey(parent->project_nr, row.myparent_project_nr))
                m_parentRoot = nullptr;
        }
        if (m_parentRoot)
            rec.mainprojectname.clear();
        place = m_parentRoot;
        PVirtualNode node = m_store.add(place, std::move(rec));
        if (mainProject && !todoMaster(m_filter.MasterProject_Nr))
            m_parentRoot = node;
        return node;
    }
    m_parentRoot = nullptr;
    return m_store.add(nullptr, std::move(rec));
}

PVirtualNode TKLTodoNodeBuilder::AddItem(const TKLTodoRow &row, bool singleItem)
{
    TVirtualNode *root = m_store.root();
    PVirtualNode existing = nullptr;
    if (singleItem) {
        existing = KLTodoFindByNr(root, row.todo_nr);
        findGroupOf(row);
    }
    // 2 .. 10 the group
    const QString key = KLTodoGroupKey(row, m_filter, m_env);
    const bool groupNodes = todoMakesGroupNode(m_filter.GroupBy, m_filter.templateList());
    if (!groupNodes) {
        m_groupNode = nullptr;
        m_groupKey.clear();
    } else if (key.isEmpty()) {
        // a row without a state comment joins the current group
    } else if (key != m_groupKey || !m_groupNode) {
        m_categoryNode = nullptr;
        m_groupNode = openGroup(row, key);
        m_groupKey = key;
    }
    // 11 the category level
    if (m_filter.GroupByCategory && !IsGUIDEmpty(row.todocategory_nr)) {
        if (row.categoryname != m_categoryName || !m_categoryNode) {
            TTodoRec c;
            c.Nodetype = nttdCategory;
            c.todocategory_nr = row.todocategory_nr;
            c.categoryname = row.categoryname;
            c.categorycolor = TKLNodeColor(row.categorycolor);
            c.groupbycategory = row.categoryname;
            c.groupbytext = row.categoryname;
            c.groupby = m_groupKey;
            c.duecount = 0;
            m_categoryNode = m_store.add(m_groupNode, std::move(c));
            m_categoryName = row.categoryname;
        }
    } else {
        m_categoryNode = nullptr;
    }
    // 12 the task node
    PVirtualNode place = m_categoryNode ? m_categoryNode : m_groupNode;
    TTodoRec rec = KLTodoTaskRec(row, m_filter, m_env);
    rec.groupby = m_groupKey;
    PVirtualNode node = existing;
    if (node) {
        // an existing task's due count leaves its old group
        if (const TTodoRec *old = KLTodoRec(node); old && todoIsDue(*old, m_env.now))
            todoCountDue(root, node, -1);
        PVirtualNode target = place ? place : root;
        if (node->parent != target) {
            PVirtualNode former = node->parent;
            m_store.move(node, place);
            KLTodoDeleteEmptyParents(m_store, former);
        }
        rec.node = node;
        if (TTodoRec *stored = KLTodoRec(node))
            *stored = std::move(rec);
        else
            node->data = std::move(rec);
    } else {
        node = m_store.add(place, std::move(rec));
    }
    const TTodoRec *done = KLTodoRec(node);
    m_store.setCheck(node, !m_env.readOnly, m_env.checkboxSupport && done && done->donedate > 0);
    if (m_env.multiLine)
        m_store.setMultiLine(node);
    // 15 due today or earlier and still open: counted in its category and group
    if (done && todoIsDue(*done, m_env.now))
        todoCountDue(root, node, +1);
    return node;
}

PVirtualNode TKLTodoNodeBuilder::AddTodoRow(const QString &todo_nr, const TKLTodoRow *row)
{
    if (row)
        return AddItem(*row, true);
    if (PVirtualNode node = KLTodoFindByNr(m_store.root(), todo_nr)) {
        PVirtualNode former = node->parent;
        if (const TTodoRec *old = KLTodoRec(node); old && todoIsDue(*old, m_env.now))
            todoCountDue(m_store.root(), node, -1);
        m_store.remove(node);
        KLTodoDeleteEmptyParents(m_store, former);
    }
    return nullptr;
}

// ---- sums

TKLTodoTotals KLRecalcTodoGroupSums(TKLTodoNodeStore &store, const TKLTodoSums &columns)
{
    TKLTodoTotals totals;
    if (!columns.neededColumn || !columns.estimatedColumn)
        return totals;
    TVirtualNode *root = store.root();
    PVirtualNode footer = KLTodoFindByNodeType(root, nttdFooter);
    const bool anyVisible = columns.neededVisible || columns.estimatedVisible;
    const int tasks = KLTodoCount(root);
    if (footer && (!anyVisible || tasks == 0)) {
        store.remove(footer);
        footer = nullptr;
    } else if (!footer && anyVisible && tasks > 0) {
        TTodoRec f;
        f.Nodetype = nttdFooter;
        f.nodeimageindex = -1;
        footer = store.add(nullptr, std::move(f));
    }
    TTodoRec *sum = KLTodoRec(footer);
    if (sum) {
        sum->minutesneeded = 0;
        sum->minutesestimated = 0;
    }
    for (PVirtualNode n = root->hasChildren() ? root->children.front().get() : nullptr; n;
         n = KLNextVirtualNode(root, n)) {
        TTodoRec *r = KLTodoRec(n);
        if (!r || r->Nodetype == nttdFooter)
            continue;
        if (r->Nodetype != nttdTodo) {
            r->minutesneeded = 0;
            r->minutesestimated = 0;
            r->totalcount = 0;
            continue;
        }
        if (sum) {
            sum->minutesneeded += r->minutesneeded;
            sum->minutesestimated += r->minutesestimated;
        }
        PVirtualNode parent = KLTodoNodeParent(root, n);
        for (int level = 0; level < 2 && parent; ++level) {
            if (TTodoRec *g = KLTodoRec(parent)) {
                g->minutesneeded += r->minutesneeded;
                g->minutesestimated += r->minutesestimated;
                ++g->totalcount;
            }
            parent = KLTodoNodeParent(root, parent);
        }
    }
    if (sum) {
        totals.minutesNeeded = sum->minutesneeded;
        totals.minutesEstimated = sum->minutesestimated;
        totals.footer = true;
    }
    return totals;
}

// ---- a new task

TKLTodoNewTask KLTodoDefaultsBeforeAdd(const TKLTodoFilter &filter, const TTodoRec *focused,
                                       const TTodoRec *focusedParent, const TKLTodoAddEnv &env)
{
    TKLTodoNewTask t;
    t.client_nr = filter.MasterClient_Nr;
    t.project_nr = filter.MasterProject_Nr;
    t.user_nr = filter.FilterUser_Nr;
    t.todocategory_nr = filter.FilterCategory_Nr;
    t.priority = klpriNormal;
    t.todogroup_nr = filter.FilterTodoGroup_Nr;
    const bool managerProject = env.useSelectedProject && KLIsGuidKeyText(env.selectedProject_nr.trimmed());
    if (focused) {
        if (filter.GroupBy == klgbtdUser)
            t.user_nr = focused->user_nr;
        if (filter.GroupByCategory)
            t.todocategory_nr = focused->todocategory_nr;
        if (filter.GroupBy == klgbtdPriority)
            t.priority = focused->priority;
        if (filter.GroupBy == klgbtdTodoGroup)
            t.todogroup_nr = focused->todogroup_nr;
    }
    const auto fromGroup = [&t](const TTodoRec &g, bool clientClearsProject) {
        switch (g.Nodetype) {
        case nttdUser: t.user_nr = g.user_nr; break;
        case nttdCreator: t.user_nr = g.creator_nr; break;
        case nttdIncharge: t.user_nr = g.incharge_nr; break;
        case nttdProject:
            t.project_nr = g.project_nr;
            t.client_nr = g.client_nr;
            break;
        case nttdClient:
            t.client_nr = g.client_nr;
            if (clientClearsProject)
                t.project_nr.clear();
            break;
        case nttdPriority: t.priority = g.priority; break;
        case nttdTodogroup: t.todogroup_nr = g.todogroup_nr; break;
        default: break;
        }
    };
    if (focused && focused->Nodetype != nttdTodo) {
        const TKLTodoNodeType kind = focused->Nodetype;
        const bool ownGroup = kind == nttdProject || kind == nttdClient;
        if (!ownGroup && managerProject) {
            t.project_nr = env.selectedProject_nr;
            t.client_nr = env.selectedProjectClient_nr;
        }
        const bool workerGroup = kind == nttdUser || kind == nttdCreator || kind == nttdIncharge;
        if (!workerGroup && !ownGroup && managerProject)
            t.user_nr = filter.FilterUser_Nr;
        if (kind == nttdCategory) {
            t.todocategory_nr = focused->todocategory_nr;
            if (focusedParent)
                fromGroup(*focusedParent, true);
        } else {
            fromGroup(*focused, false);
        }
    } else if (managerProject) {
        t.project_nr = env.selectedProject_nr;
        t.user_nr = filter.FilterUser_Nr;
    }
    if (t.todocategory_nr.trimmed().isEmpty() || todoIsNone(t.todocategory_nr))
        t.todocategory_nr = env.defaultCategory_nr;
    return t;
}

// ---- the selection

QString KLTodoObjecttext(const TTodoRec &rec)
{
    const auto project = [&rec] {
        return KLBuildProjectname(rec.clientname, rec.mainprojectname, rec.projectname, rec.projectnumber, 0,
                                  rec.mainprojectnumber);
    };
    switch (rec.Nodetype) {
    case nttdTodo:
        return rec.todo_nr.isEmpty() ? QString()
                                     : QStringLiteral("[%1] %2 (%3)").arg(rec.todonumber).arg(rec.subject, project());
    case nttdUser: return rec.username;
    case nttdCreator: return rec.creatorname;
    case nttdProject: return project();
    case nttdClient: return KLBuildClientname(rec.clientname, rec.clientid);
    case nttdIncharge: return rec.inchargename;
    default: return QString();
    }
}

// ---- the item-changed broadcast

TKLTodoChangeReaction KLTodoItemChangedReaction(TKLItemType itemtype, TKLItemChangedState itemstate,
                                                const QString &guid_nr, bool initialized, bool visible)
{
    using A = TKLTodoChangeAction;
    TKLTodoChangeReaction r;
    if (!initialized || !visible || itemstate == klicsHandled || KLSameKey(guid_nr.trimmed(), kTodoNoneKey))
        return r;
    switch (itemtype) {
    case klitProject:
        if (itemstate == klicsDelete)
            r.action = A::DeleteProjectTasks;
        break;
    case klitProjectStarted:
    case klitProjectStopped:
    case klitProjectPaused: r.action = A::DisplayStatus; break;
    case klitTodo:
        switch (itemstate) {
        case klicsRereadList: r.action = A::Reread; break;
        case klicsGoto: r.action = A::Goto; break;
        case klicsDelete: r.action = A::DeleteTask; break;
        case klicsDisplayStatus: r.action = A::DisplayStatus; break;
        case klicsUpdateColumnHeaderUserdefs: r.action = A::UpdateUserdefs; break;
        default:
            r.action = A::RefreshTask;
            r.reSort = true;
            r.selectItem = itemstate == klicsUpdateAndSelect;
            r.clearSelection = itemstate != klicsUpdateAndKeepSelection;
            break;
        }
        break;
    default: break;
    }
    return r;
}

// ---- the notice after a slow read

QString KLTodoSlowReadNoticeTitle()
{
    return QStringLiteral("Leistungsprüfung");
}

QString KLTodoSlowReadNoticeKey()
{
    return QStringLiteral("{A35C2930-D1C5-4281-BE94-B82F32B643B4}");
}

QString KLTodoSlowReadNotice(const TKLTodoSlowRead &r)
{
    if (r.seconds <= 5 || !r.treeVisible)
        return QString();
    if (!(!r.dateFilterSet || r.state == klfstdAll || r.state == klfstdDone || r.visibility == klvmAll
          || r.recordLimit == 0))
        return QString();
    const QString gap = QStringLiteral("\r\n\r\n");
    QString text = QStringLiteral("Eine Zeitmessung hat ergeben, dass das Einlesen der %1 %2 vergleichsweise langsam "
                                  "war. (%3 Sek.)")
                       .arg(r.taskCount)
                       .arg(QStringLiteral("Aufgaben"))
                       .arg(r.seconds);
    text += gap + QStringLiteral("Um die Anzeigegeschwindigkeit zu erhöhen können Sie z.B. ") + QStringLiteral("\r\r")
            + QStringLiteral("- Den Datumsbereich einschränken. ");
    if (r.doneCount > 0)
        text += gap + QStringLiteral("- Die erledigten %1 Aufgaben über den Filter \"Status\" ausblenden").arg(r.doneCount);
    if (r.searching)
        text += gap
                + QStringLiteral("- Die Suche nach einem Suchbegriff im Aufgabentext kann ebenfalls die Dauer der Suche "
                                 "erheblich verzögern.");
    if (r.recordLimit == 0)
        text += gap
                + QStringLiteral("- Die Datensätze über die Filterfunktion \"Anzahl einzulesende Datensätze\" "
                                 "reduzieren.");
    if (r.visibility != klvmOwn && !r.singleUser)
        text += gap
                + QStringLiteral("Einen großen Geschwindigkeitsvorteil bringt es auch wenn Sie über den Filter "
                                 "\"Sichtbarkeit\" nur die Ihnen zugeordneten %1 anzeigen lassen.")
                      .arg(QStringLiteral("Aufgaben"));
    return text;
}

} // namespace kl
