/*
 * Shows vacation requests in a tree, with optional group rows above them, and lets the user sort,
 * group, decide, delete, print and export them. A read gathers dates, filter and grouping into one
 * struct, builds the statement from it and turns the query's rows into records kept in the nodes,
 * from which texts, icons and hints are made. Column, name and date lookups are cached during a
 * read, so the cache is reset before a query opens. Menus and toolbar judge commands by one
 * snapshot of rights and focused row, and a dispatcher runs them and rereads where needed.
 */
#include "wtvacationrequestlist.h"

#include "wtabsencelistrules.h"
#include "wtvacationaccountedit.h"
#include "wtvacationaccountrules.h"
#include "wtvacationrequestedit.h"

#include "wtlistreport.h"
#include "wtlistshared.h"
#include "wtpairrecords.h"
#include "wtstampsui.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_colors.h"
#include "kl_desktop.h"
#include "kl_exportdataset.h"
#include "kl_exportoptions.h"
#include "kl_formexportoptions.h"
#include "kl_funcsexport.h"
#include "kl_frmprint.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kl_notifier.h"
#include "kl_reminderdialog.h"
#include "kl_reminderrules.h"
#include "kl_reportoptionsdialog.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "kl_treevisibility.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_misc.h"
#include "klrtftext.h"
#include "kluserparams.h"
#include "lookups.h"
#include "printoptions.h"
#include "reportoptions.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "timetexts.h"
#include "usernames.h"
#include "wtemploymentcheck.h"
#include "wtrights.h"
#include "wtvacationaccounts.h"
#include "wtvacationrequests.h"
#include "wtworkflowrights.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolBar>
#include <QUrl>

namespace kl {

namespace {

inline const QString kRequestsTreeGuid = QStringLiteral("{C2630236-EF53-4D3C-9585-ADDB6A74BAF0}");

// The entries are positional: the shared code of the base list finds its new, edit, delete, print,
// refresh and expand commands by their place here, so the order must follow the members of
// TWTCommonCommands. The toolbar, the popup menu and the command dispatcher use this same table.
const TqvWTCommandList::TWTCommonCommands kVacationrequestListCommands{
    pmcvrNew,         pmcvrEdit, pmcvrDelete, pmcvrPrint, pmcvrRefresh, pmcvrExpandAll,
    pmcvrCollapseAll, {},        {pmcvrOptionsOpenPopupMenu, pmcvrFilterDateOpenPopupmenu, pmcvrGroupByOpenPopupmenu}};

// A row's record and the position it was read at (rows the sort finds equal keep it).
struct TRequestNode {
    TVacationrequestRec rec;
    // Taken from a counter that group rows and request rows share. SortRows falls back on it when
    // two records compare equal.
    int readorder = 0;
};

TRequestNode *nodeOf(const TVirtualNode *node)
{
    return WTNodeRecord<TRequestNode>(node);
}

// Accepts null, so callers can pass the result of Rec() straight in and dereference the record
// once this returned true. Group rows fail on the node type, and a request record without a key
// counts as no request either.
bool isRequestRow(const TVacationrequestRec *rec)
{
    return rec && rec->Nodetype == ntvrVacationRequest && !rec->vacationrequest_nr.isEmpty();
}

bool isRequestNode(const TVirtualNode *node)
{
    return isRequestRow(TqvWTTreeVacationRequests::Rec(node));
}

// The columns of a read's query, in the order FillRow takes them.
enum TReadField : int {
    // The values index both kReadFields and the cached field pointers, and rfCount at the end
    // gives the size of both. A new column needs its entry at the same place in the enum and in
    // the name table: rfDaystotal is 4, and "daystotal" is the fifth name.
    rfKey, rfUser, rfState, rfComment, rfDaystotal, rfDaysneeded, rfType, rfDepartment, rfSupervisor,
    rfSupervisor2, rfSubstitute, rfApprovedby, rfApproved, rfRejectedby, rfRejected, rfRejectedcomment, rfCreated,
    rfCreator, rfUsername, rfBegin, rfEnd, rfCheckedby, rfChecked, rfApprover, rfSitename,
    rfDepartmentname, rfSite, rfMainworkgroup, rfCount
};
// An initializer with too few names would still compile and leave null pointers at the end, which
// FillRow would then pass on as column names.
constexpr const char *kReadFields[rfCount] = {
    "vacationrequest_nr", "user_nr", "approvementstate", "comment", "daystotal", "daysneeded", "absencetype_nr",
    "department_nr", "supervisor_nr", "supervisor2_nr", "substitute_nr", "approvedby_nr", "date_approved",
    "rejectedby_nr", "date_rejected", "rejectedcomment", "date_created", "creator_nr", "username", "date_begin",
    "date_end", "checkedby_nr", "date_checked", "approver_nr", "sitename", "departmentname",
    "companysite_nr", "mainworkgroup_nr"};

// A column the query does not deliver has a null field and reads as empty text; key() and date()
// treat null in the same way, so FillRow need not test before calling them.
QString text(const TKLField *f)
{
    return f ? f->AsString() : QString();
}

QString key(const TKLField *f)
{
    if (!f)
        return QString();
    // fixed-width key columns come padded on some servers
    QString text = f->AsString();
    // Testing the last character first saves the trimming for keys that came without padding. "K1
    // " becomes "K1", so that it compares equal to the same key read from a server that does not
    // pad.
    return text.endsWith(u' ') ? text.trimmed() : text;
}

// A date column: texts (SQLite keeps dates as text) are read once per read
// and value, the many rows share few days.
TDateTime date(const TKLField *f, QHash<QString, TDateTime> &texts)
{
    // Missing columns and database nulls both become 0.0, the value that stands for no date in the
    // records.
    if (!f)
        return TDateTime(0.0);
    const QVariant v = f->Value();
    if (!v.isValid() || v.isNull())
        return TDateTime(0.0);
    // A value that is no text is converted directly; the cache is there for the costlier parsing
    // of texts.
    if (v.metaType().id() != QMetaType::QString)
        return f->AsDateTime();
    // The text itself is the cache key, so the date columns of a read can share one cache. If 300
    // rows hold 20 different texts, 20 conversions are made instead of 300.
    const QString text = v.toString();
    auto it = texts.constFind(text);
    if (it == texts.constEnd())
        it = texts.insert(text, f->AsDateTime());
    return *it;
}

// Group rows bold navy with their number of rows in grey after the caption; a
// checked row on its lavender gradient; a comment the hidden comment column
// would show marked in the name's corner; the state's icon in its column.
class TWTVacationRequestDelegate : public TKLTreeDelegate {
public:
    explicit TWTVacationRequestDelegate(TqvWTTreeVacationRequests *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    // Request rows, and rows without a record, get the empty look and so keep the defaults;
    // WTGroupRowLook is asked for group rows alone.
    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        Q_UNUSED(selected);
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const PVacationrequestRec rec = TqvWTTreeVacationRequests::Rec(node);
        if (!rec || rec->Nodetype == ntvrVacationRequest)
            return {};
        return WTGroupRowLook(*m_tree, index, node);
    }

    // The order makes the layers: the background of a checked row goes first, the base class draws
    // the cell's content over it, and the corner mark comes last so that nothing covers it.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const PVacationrequestRec rec = TqvWTTreeVacationRequests::Rec(node);
        if (rec)
            WTPaintCheckedRow(*painter, option.rect, node);
        TKLTreeDelegate::paint(painter, option, index);
        // The mark stands in for the comment column, so it is left out while that column is
        // visible and also when the comment is nothing but white space.
        if (rec && rec->Nodetype == ntvrVacationRequest && index.column() == wvrhUsername
            && !rec->comment.trimmed().isEmpty() && !m_tree->ColumnVisible(wvrhComment)) {
            TWTPainterMarkCanvas canvas(*painter);
            KLDrawCornerMark(&canvas, option.rect, KLColorToStored(QColor(221, 172, 172)));
        }
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const PVacationrequestRec rec = TqvWTTreeVacationRequests::Rec(node);
        // Help events other than tooltips, and cells without a record, stay with the base class.
        // For the rest, returning true tells Qt that the event has been handled.
        if (!rec || event->type() != QEvent::ToolTip)
            return TKLTreeDelegate::helpEvent(event, view, option, index);
        WTShowHint(event, view, WTVacationRequestHint(m_tree->NodeText(node, index.column()), rec->comment));
        return true;
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TKLTreeDelegate::initStyleOption(option, index);
        const PVacationrequestRec rec = TqvWTTreeVacationRequests::Rec(m_tree->NodeOfIndex(index));
        // Group rows carry no state icon, even when the list is grouped by state. A negative image
        // index below likewise means that the state has none.
        if (!isRequestRow(rec) || index.column() != wvrhState)
            return;
        const int image = GetVacationRequestStateImageIndex(rec->approvementstate);
        if (image < 0)
            return;
        // The subscript creates an empty icon on first use, which is then filled from the image
        // list. If the list is not available the entry stays null and the next painting tries
        // again. The cache is mutable because Qt calls this method as const.
        QIcon &icon = m_icons[image];
        if (icon.isNull())
            if (const TKLImageList *images = GetGuiIconList(false))
                icon = images->icon(image);
        option->icon = icon;
        // Qt's styles draw the icon of an item only when this feature flag is set; assigning the
        // icon alone would show nothing.
        option->features |= QStyleOptionViewItem::HasDecoration;
    }

private:
    TqvWTTreeVacationRequests *m_tree;
    mutable QHash<int, QIcon> m_icons;
};

} // namespace

// Sets up what does not depend on user settings. Columns and toolbar follow in CreateHeader and
// CreateToolbar, so the calls here must not rely on either of them.
TqvWTTreeVacationRequests::TqvWTTreeVacationRequests(QWidget *parent) : TqvWTEmployeeRecordList(parent)
{
    SetTreeGUID(kRequestsTreeGuid);
    SetObjectname(QString::fromUtf16(kWTVacationRequestObjectname));
    SetDisplayDataWithoutMaster(false);
    SetRereadOnMasterChanged(false);
    WTSetVisibilityRights(*this, KLVisibilityRightsOf(klotVacationRequests));
    setItemDelegate(new TWTVacationRequestDelegate(this));
    // the cells of a request row are made from its record when they are shown
    Model()->cellTextHook = [](const TVirtualNode *node, int column) {
        const PVacationrequestRec rec = Rec(node);
        return rec ? WTVacationRequestCellText(*rec, column) : QString();
    };
    // Opening or closing a group can change which expand and collapse commands are possible,
    // because CommandState asks whether nodes are expanded. The status is therefore refreshed on
    // both signals.
    connect(this, &QTreeView::expanded, this, [this] { DisplayStatus(); });
    connect(this, &QTreeView::collapsed, this, [this] { DisplayStatus(); });
    NewOpener = [](QWidget *owner, QString &key, const QString &user_nr) {
        return ShowVacationRequestNew(owner, key, user_nr, 0, 0, QString());
    };
    // The dialogs are called through members rather than directly, so they can be exchanged
    // without touching the actions. Each returns true when the list has to take up a change.
    EditOpener = [](QWidget *owner, const QString &key) { return ShowVacationRequestEdit(owner, key); };
    VacationAccountOpener = [](QWidget *owner, const QString &key) { return ShowVacationaccountEdit(owner, key); };
}

TqvKLCustomTree *TqvWTTreeVacationRequests::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvWTTreeVacationRequests(parentcontrol);
}

// Returns a pointer into the node's own data, or null when the node holds no record. The pointer
// is good only while the node lives and its data is not replaced, which FillRow does when it reads
// a row anew.
PVacationrequestRec TqvWTTreeVacationRequests::Rec(const TVirtualNode *node)
{
    TRequestNode *n = nodeOf(node);
    return n ? &n->rec : nullptr;
}

// ---- properties

void TqvWTTreeVacationRequests::SetColumnsAvailable(const TqvWTTreeVacationRequestsColumns &value)
{
    if (value == fColumnsAvailable)
        return;
    fColumnsAvailable = value;
    if (IsInitialized())
        CreateHeader();
}

// ---- rows

int TqvWTTreeVacationRequests::Count() const
{
    return WTCountRows(*this, ntvrVacationRequest);
}

// Gives the focused row's record, which may be that of a group. Code that needs a request has to
// check it with isRequestRow.
PVacationrequestRec TqvWTTreeVacationRequests::SelectedData() const
{
    return Rec(FocusedNode());
}

QString TqvWTTreeVacationRequests::SelectedVacationRequest_Nr() const
{
    const PVirtualNode node = WTFocusedRow(*this, ntvrVacationRequest);
    return node ? node->key : QString();
}

void TqvWTTreeVacationRequests::SetSelectedVacationRequest_Nr(const QString &key)
{
    WTFocusRow(*this, ntvrVacationRequest, key);
}

QString TqvWTTreeVacationRequests::SelectedListVacationRequest_Nr() const
{
    return WTSelectedRowKeys(*this, ntvrVacationRequest);
}

// Also answers for a focused employee group, because GroupRowFor stores the employee's key in such
// a group's record. Other group rows have no employee and give an empty text.
QString TqvWTTreeVacationRequests::SelectedUser_Nr() const
{
    const PVacationrequestRec rec = SelectedData();
    return rec ? rec->user_nr : QString();
}

QString TqvWTTreeVacationRequests::SelectedObjecttext() const
{
    const PVacationrequestRec rec = SelectedData();
    if (!isRequestRow(rec))
        return QString();
    return WTVacationRequestObjectText(KLGetUsername(rec->user_nr), rec->date_begin, rec->date_end);
}

int TqvWTTreeVacationRequests::SelectedVacationrequestsCount() const
{
    return WTSelectedRowCount(*this, ntvrVacationRequest);
}

PVacationrequestRec TqvWTTreeVacationRequests::FindByNr(const QString &vacationrequest_nr) const
{
    return Rec(FindRequestNode(vacationrequest_nr));
}

PVirtualNode TqvWTTreeVacationRequests::FindRequestNode(const QString &vacationrequest_nr) const
{
    return WTFindRow(*this, ntvrVacationRequest, vacationrequest_nr);
}

// ---- reading

TWTVacationRequestListFilter TqvWTTreeVacationRequests::Filter() const
{
    TWTVacationRequestListFilter f;
    f.masterUser_nr = fMasterUser_nr;
    f.masterWorkgroup_nr = MasterWorkgroup_Nr;
    f.dateFrom = FilterDateFrom;
    f.dateTill = FilterDateTill;
    f.username = FilterUsername;
    f.emptyWhenNoUserFilter = fOptionsExt.contains(wtoevrEmptyWhenNoUserFilter);
    f.singleUser = KLIsSingleUser();
    f.groupBy = fGroupBy;
    f.sortColumn = SortColumn();
    f.sortOrder = SortDirection();
    return f;
}

// With a key the statement is built for that single request, as AddVacationRequestEntry needs it;
// BuildSQL leaves the key at its default to read the whole list. Employee visibility enters in
// both cases.
TWTVacationRequestListSQL TqvWTTreeVacationRequests::BuildListSQL(const QString &vacationrequest_nr) const
{
    return WTVacationRequestListSQL(Filter(), UserVisibilityInput(), vacationrequest_nr);
}

QString TqvWTTreeVacationRequests::GetSQLSortOrder() const
{
    const TWTVacationRequestListFilter f = Filter();
    return WTVacationRequestSortOrder(f.groupBy, f.sortColumn, f.sortOrder);
}

// Besides returning the text it stores the matching parameters in SQL_params, so the two belong
// together and must be taken from the same call. The preset range is refreshed first because
// Filter() copies the dates as they stand. DateOf then drops the time of day: 45000.6 becomes
// 45000.0.
QString TqvWTTreeVacationRequests::BuildSQL()
{
    // whole days
    RefreshPresetRange();
    FilterDateFrom = DateOf(FilterDateFrom);
    FilterDateTill = DateOf(FilterDateTill);
    const TWTVacationRequestListSQL sql = BuildListSQL();
    SQL_params = sql.params;
    return sql.sql;
}

// Runs before the query opens, so that FillRow meets an empty cache with the first row.
void TqvWTTreeVacationRequests::DoBeforeOpenSQL()
{
    TqvWTEmployeeRecordList::DoBeforeOpenSQL();
    ResetReadCache();
}

void TqvWTTreeVacationRequests::ResetReadCache()
{
    // Dropping the whole cache also forgets the query pointer and the field pointers taken from
    // it. Without that, a later query at the same address would pass FillRow's comparison and be
    // read through stale fields.
    m_readCache = TReadCache{};
    const TSysConfiguration *config = KLSysConfiguration();
    // Configuration values are read here once rather than for each row. Without a configuration no
    // final approver is filled in.
    m_readCache.checkApprove = config && config->WTVacationRequestApprovementtype == wtvratCheckApprove;
    m_readCache.finalApprover = config ? config->WTVacationRequestFinalApprover_nr : QString();
}

// Returns false without touching the rows when nobody is logged in. The key to select is
// determined before the read cycle, since the focused row is gone once the tree is rebuilt; group
// state is reset so that the first row starts a new group.
bool TqvWTTreeVacationRequests::Read(const QString &Guid_Nr)
{
    if (KLCurrentUserNr().isEmpty())
        return false;
    const QString key = KeyOrFocused(Guid_Nr);
    ResetReadGroup();
    // Expand arrows at the top level make sense only with group rows there; without grouping the
    // requests themselves are the top level.
    setRootIsDecorated(fGroupBy != wtgbvrNone);
    if (!RunMasterReadCycle(key))
        return false;
    // One or two top rows are opened right away. With three or more groups the user sees the
    // groups first and opens what is wanted.
    if (RootNodeCount() <= 2)
        FullExpand();
    SelectKeyAfterRead(key);
    FocusAfterRead(isRequestNode);
    DisplayStatus();
    return true;
}

// Is given the sort column after the rows have been read and sorts in memory where the statement's
// own order does not cover that column.
bool TqvWTTreeVacationRequests::SortReadRows(int column, Qt::SortOrder order)
{
    // the statement sorts by the name or the begin already
    if (column != wvrhUsername && column != wvrhDate)
        SortRows(column, order);
    return true;
}

// FindOnAdd() tells whether a single row is being reread, in which case FillRow has to look for an
// existing node, or a whole list, where that search would be wasted on every row.
PVirtualNode TqvWTTreeVacationRequests::AddNodeFromQuery(TKLADQuery &query)
{
    return FillRow(query, FindOnAdd());
}

// Returns a reference into the cache, or to a static empty text for a key that is not set. A later
// call may insert and move the entries, so callers copy the result or use it up before they call
// again. Names that were not found are cached too and not asked for twice.
const QString &TqvWTTreeVacationRequests::NameOf(const QString &user_nr)
{
    static const QString none;
    if (!IsGUIDSet(user_nr))
        return none;
    auto it = m_readCache.names.constFind(user_nr);
    if (it == m_readCache.names.constEnd())
        it = m_readCache.names.insert(user_nr, KLGetUsernameCached(user_nr));
    return *it;
}

// Finds or creates the parent for a request; null means no grouping, and the request goes to the
// top level. Since only the previous group is remembered during a full read, the statement must
// deliver the rows ordered by group. Keys coming as A, A, B, A would otherwise produce two groups
// for A.
PVirtualNode TqvWTTreeVacationRequests::GroupRowFor(const TVacationrequestRec &rec, const QString &workgroup_nr,
                                                    bool reAdd)
{
    if (fGroupBy == wtgbvrNone)
        return nullptr;
    QString workgroupname;
    // The workgroup's name is needed for this one grouping alone, so the others do not pay for the
    // lookup.
    if (fGroupBy == wtgbvrMainWorkgroup && IsGUIDSet(workgroup_nr)) {
        auto it = m_readCache.workgroups.constFind(workgroup_nr);
        if (it == m_readCache.workgroups.constEnd())
            it = m_readCache.workgroups.insert(workgroup_nr, KLGetWorkgroupnameCached(workgroup_nr));
        workgroupname = *it;
    }
    const TWTVacationRequestGroup g =
        WTVacationRequestGroupOf(fGroupBy, rec, workgroup_nr, workgroupname, KLAnonymizeEmployees());
    if (reAdd) {
        // a single row looks for its group among all rows
        m_groupNode = nullptr;
        for (const auto &top : Model()->root()->children)
            if (const PVacationrequestRec r = Rec(top.get()); r && r->Nodetype == g.kind && r->groupby == g.key) {
                m_groupNode = top.get();
                m_groupKey = g.key;
                break;
            }
    }
    // the rows come by group: the previous row's group goes on
    if (m_groupNode && m_groupKey == g.key)
        return m_groupNode;
    // A group's record gets only the fields that its requests have in common. The rest keep their
    // defaults, so that a group is not mistaken for a request: its vacationrequest_nr stays empty.
    TRequestNode group;
    TVacationrequestRec &r = group.rec;
    r.Nodetype = g.kind;
    r.nodeimageindex = -1;
    r.groupby = g.key;
    r.groupbytext = g.caption;
    switch (fGroupBy) {
    case wtgbvrUser:
        r.user_nr = rec.user_nr;
        r.username = rec.username;
        break;
    case wtgbvrDepartment:
        r.companysitename = rec.companysitename;
        r.departmentname = rec.departmentname;
        r.department_nr = rec.department_nr;
        break;
    case wtgbvrCompanysite:
        r.companysitename = rec.companysitename;
        r.companysite_nr = rec.companysite_nr;
        break;
    case wtgbvrApprovementstate:
        r.approvementstate = rec.approvementstate;
        r.approvementstatename = rec.approvementstatename;
        break;
    default: break;
    }
    QStringList texts;
    // The caption goes into the first visible column, as it would be lost in a hidden one. If
    // column 0 is hidden and 1 is shown, the texts are empty, caption, empty and so on.
    // FirstVisibleColumn can be negative, and max turns that into 0.
    const int column = std::max(0, FirstVisibleColumn());
    for (int c = 0; c < kWTVacationRequestColumnCount; ++c)
        texts << (c == column ? g.caption : QString());
    m_groupNode = AddNode(nullptr, g.key, g.kind, texts);
    // The reference still points to the local record here, so the node has to be entered before
    // the record is moved into the node's data.
    r.node = m_groupNode;
    // The group takes its number before its first request does. Starting from 0, a group with two
    // requests uses 0, 1 and 2, and the next group gets 3, so groups with equal sort values stay
    // in reading order.
    group.readorder = m_readorder++;
    m_groupNode->data = std::move(group);
    m_groupKey = g.key;
    return m_groupNode;
}

PVirtualNode TqvWTTreeVacationRequests::FillRow(TKLADQuery &q, bool reAdd)
{
    // Each column is looked up once per read, each user's name once.
    TReadCache &c = m_readCache;
    // A changed query address marks the first row of a read. The columns are then looked up by
    // name, and the following rows reach them by index.
    if (c.query != &q) {
        c.query = &q;
        c.fields.assign(rfCount, nullptr);
        for (int i = 0; i < rfCount; ++i)
            c.fields[size_t(i)] = q.FindField(QString::fromLatin1(kReadFields[i]));
    }
    const auto f = [&c](TReadField field) { return c.fields[size_t(field)]; };
    TRequestNode fresh;
    TVacationrequestRec &rec = fresh.rec;
    rec.Nodetype = ntvrVacationRequest;
    rec.vacationrequest_nr = key(f(rfKey));
    rec.user_nr = key(f(rfUser));
    // A query without the state column reads as state 0.
    const int state = f(rfState) ? f(rfState)->AsInteger() : 0;
    // A number outside the enum is stored as requested, so that later comparisons, such as the one
    // with wtasApproved in DeleteByNr, work on a valid value.
    rec.approvementstate = TWTVacationRequestApprovementstate(EnumInRange<TWTVacationRequestApprovementstate>(state)
                                                                  ? state
                                                                  : int(wtasRequested));
    if (!c.stateTexts.contains(state))
        c.stateTexts.insert(state, GetVacationRequestStateText(state));
    rec.approvementstatename = c.stateTexts.value(state);
    rec.nodeimageindex = GetVacationRequestStateImageIndex(state);
    // The comment is stored as RTF. Converting it here gives cell, hint and corner mark plain
    // text, and lets a comment made of formatting alone count as empty.
    rec.comment = KLRtfToPlainText(text(f(rfComment)));
    rec.nodecomment = rec.comment;
    rec.daystotal = float(f(rfDaystotal) ? f(rfDaystotal)->AsFloat() : 0);
    rec.daysneeded = float(f(rfDaysneeded) ? f(rfDaysneeded)->AsFloat() : 0);
    rec.absencetype_nr = key(f(rfType));
    rec.department_nr = key(f(rfDepartment));
    rec.supervisor_nr = key(f(rfSupervisor));
    rec.supervisor2_nr = key(f(rfSupervisor2));
    rec.substitute_nr = key(f(rfSubstitute));
    rec.approvedby_nr = key(f(rfApprovedby));
    rec.date_approved = date(f(rfApproved), c.dates);
    rec.rejectedby_nr = key(f(rfRejectedby));
    rec.date_rejected = date(f(rfRejected), c.dates);
    rec.rejectedcomment = text(f(rfRejectedcomment));
    rec.date_created = date(f(rfCreated), c.dates);
    rec.creator_nr = key(f(rfCreator));
    rec.date_begin = date(f(rfBegin), c.dates);
    rec.date_end = date(f(rfEnd), c.dates);
    rec.checkedby_nr = key(f(rfCheckedby));
    rec.date_checked = date(f(rfChecked), c.dates);
    rec.approver_nr = key(f(rfApprover));
    // Under the approval type with a checking step, a request that names no approver is shown with
    // the configured final approver.
    if (!IsGUIDSet(rec.approver_nr) && c.checkApprove)
        rec.approver_nr = c.finalApprover;
    rec.companysitename = text(f(rfSitename));
    rec.companysite_nr = key(f(rfSite));
    rec.username = NameOf(rec.user_nr);
    // When the cache knows no name for the employee, the name the query delivered is used instead,
    // so the row does not stay without one.
    if (rec.username.isEmpty())
        rec.username = WTAbsenceUserGroupKey(text(f(rfUsername)));
    rec.supervisorname = NameOf(rec.supervisor_nr);
    // Two supervisors are joined with a comma, and a single one stands alone: "A" and "B" give "A,
    // B", while a missing first one gives just "B". The first name was copied by the line before,
    // so the second call of NameOf cannot disturb it.
    if (const QString &second = NameOf(rec.supervisor2_nr); !second.isEmpty())
        rec.supervisorname += (rec.supervisorname.isEmpty() ? QString() : QStringLiteral(", ")) + second;
    rec.substitutename = NameOf(rec.substitute_nr);
    rec.creatorname = NameOf(rec.creator_nr);
    rec.approvername = NameOf(rec.approver_nr);
    if (IsGUIDSet(rec.department_nr)) {
        auto it = c.departments.constFind(rec.department_nr);
        if (it == c.departments.constEnd())
            it = c.departments.insert(rec.department_nr, GetDepartmentName(rec.department_nr));
        rec.departmentname = *it;
    }
    // the query's name where the cache knows none (a department without its row)
    if (rec.departmentname.isEmpty())
        rec.departmentname = text(f(rfDepartmentname));

    // Searching for the request makes sense for a single row only; in a full read the tree is
    // filled from the start and no row can be there yet.
    PVirtualNode existing = reAdd ? FindRequestNode(rec.vacationrequest_nr) : nullptr;
    PVirtualNode parent = GroupRowFor(rec, key(f(rfMainworkgroup)), reAdd);
    // The row's group may have changed since it was read, for example after an approval while
    // grouping by state. KeepRowUnder returns the node if it can be used on under this parent; on
    // null a new one is added below.
    existing = KeepRowUnder(existing, parent);
    PVirtualNode node = existing;
    if (node) {
        // A reread row keeps its old position number, so it does not jump behind rows with equal
        // sort values.
        fresh.readorder = nodeOf(node)->readorder;
    } else {
        // Request rows are added without texts. The cellTextHook set in the constructor makes each
        // text from the record when the cell is shown, which keeps reading long lists cheap.
        node = AddNodeTextsOnDemand(parent, rec.vacationrequest_nr, ntvrVacationRequest);
        fresh.readorder = m_readorder++;
    }
    rec.node = node;
    // The record has to be complete at this point: rec refers to the moved object and must not be
    // used afterwards.
    node->data = std::move(fresh);
    // A node that was just added is known to the view through the adding. One whose record was
    // exchanged has to be reported, or the old texts would stay on screen.
    if (existing)
        Model()->nodeChanged(node);
    return node;
}

// Reads one request again, or adds it, without rereading the list; null comes back for an empty or
// malformed key. OnBeforeRead is emitted even then, as it comes before the check.
PVirtualNode TqvWTTreeVacationRequests::AddVacationRequestEntry(const QString &vacationrequest_nr, bool ReSort,
                                                                bool SelectItem, bool ClearSel)
{
    Q_EMIT OnBeforeRead();
    if (vacationrequest_nr.isEmpty() || !KLIsGuidKeyText(vacationrequest_nr))
        return nullptr;
    // The cached names, fields and configuration belong to the previous read and may be out of
    // date by now.
    ResetReadCache();
    const TWTVacationRequestListSQL sql = BuildListSQL(vacationrequest_nr);
    return RereadRow(vacationrequest_nr, sql.sql, sql.params, ReSort, ClearSel, SelectItem);
}

bool TqvWTTreeVacationRequests::HasFilter()
{
    return DateFilterSet();
}

void TqvWTTreeVacationRequests::SortRows()
{
    SortRows(SortColumn(), SortDirection());
}

// Sorts the rows within their parents, so requests stay in their group. Descending order flips the
// comparison but not the tie-break: rows 4 and 7 with equal values give 4 - 7 = -3 either way, and
// row 4 stays first. Nodes without a record count as equal.
void TqvWTTreeVacationRequests::SortRows(int column, Qt::SortOrder order)
{
    const bool ascending = order == Qt::AscendingOrder;
    WTSortTreeLevels(*this, true, [column, ascending](const TVirtualNode *a, const TVirtualNode *b) {
        const TRequestNode *na = nodeOf(a), *nb = nodeOf(b);
        if (!na || !nb)
            return 0;
        const int c = WTVacationRequestCompare(na->rec, nb->rec, column);
        if (c != 0)
            return ascending ? c : -c;
        return na->readorder - nb->readorder;
    });
}

// The base class handles the click first, because SortRows asks the header for column and
// direction. The rows are then sorted in memory and not read again.
void TqvWTTreeVacationRequests::HeaderClick(int column)
{
    TqvWTEmployeeRecordList::HeaderClick(column);
    SortRows();
}

void TqvWTTreeVacationRequests::SelectKeyAfterRead(const QString &guid_nr)
{
    WTFocusRowAfterRead(*this, ntvrVacationRequest, guid_nr);
}

namespace {

// The key a row keeps its expansion under: the employee of an employee
// group, the request, else the group's key text.
QString expansionKey(const TVacationrequestRec &rec)
{
    if (rec.Nodetype == ntvrUser && !rec.user_nr.isEmpty())
        return rec.user_nr;
    if (!rec.vacationrequest_nr.isEmpty())
        return rec.vacationrequest_nr;
    return rec.groupby;
}

} // namespace

// Notes the open rows by key, since nodes do not survive a reread. The focused request's key is
// added as well, even though it has no children and RestoreExpansionState passes over it.
void TqvWTTreeVacationRequests::SaveExpansionState(QStringList &list)
{
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const PVacationrequestRec rec = Rec(node); rec && node->hasChildren() && Expanded(node)) {
            const QString key = expansionKey(*rec);
            if (!key.isEmpty() && !list.contains(key, Qt::CaseInsensitive))
                list << key;
        }
    if (const PVacationrequestRec rec = SelectedData(); isRequestRow(rec) && !list.contains(rec->vacationrequest_nr))
        list << rec->vacationrequest_nr;
}

void TqvWTTreeVacationRequests::RestoreExpansionState(const QStringList &given)
{
    // An empty list from the caller means that the stored state is to be used. Rows are only
    // opened here; one that is already open but not in the list is left open.
    const QStringList list = given.isEmpty() ? StoredExpansionState() : given;
    if (list.isEmpty())
        return;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const PVacationrequestRec rec = Rec(node);
            rec && node->hasChildren() && list.contains(expansionKey(*rec), Qt::CaseInsensitive))
            SetExpanded(node, true);
}

// ---- deleting

bool TqvWTTreeVacationRequests::DeleteByNrInDB(const QString &guid_nr)
{
    // The request is cancelled through the workflow function, and the row in the list is left to
    // the caller.
    return CancelVacationRequest(this, guid_nr);
}

// Takes the row out of the list without writing to the database, for a request that was deleted
// elsewhere. A group left without rows goes with it.
bool TqvWTTreeVacationRequests::DeleteNodeByNr(const QString &guid_nr)
{
    PVirtualNode node = FindRequestNode(guid_nr);
    if (!node)
        return false;
    DeleteRowAndEmptyParent(node);
    return true;
}

// Deletes the selected requests and takes the given key only when none is selected; even so, the
// key must belong to a row in the list, or nothing happens. Returns false when the user declines
// or when there was nothing but approved requests.
bool TqvWTTreeVacationRequests::DeleteByNr(const QString &vacationrequest_nr, bool ask)
{
    PVirtualNode found = FindRequestNode(vacationrequest_nr);
    if (!found)
        return false;
    // the selected requests in tree order (the key's when none is selected)
    std::vector<QString> keys;
    // The keys are copied before the first deletion, because removing rows changes the tree this
    // loop walks through. The nodes are looked up again by key later.
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const PVacationrequestRec rec = Rec(node); isRequestRow(rec) && Selected(node))
            keys.push_back(rec->vacationrequest_nr);
    if (keys.empty())
        keys.push_back(Rec(found)->vacationrequest_nr);
    // With no selection the one row found through the key is deleted, hence at least 1 in the
    // question.
    const int selected = std::max(1, SelectedVacationrequestsCount());
    // Asked before anything is written.
    if (ask) {
        const PVacationrequestRec first = Rec(found);
        const QString text = WTVacationRequestObjectText(KLGetUsername(first->user_nr), first->date_begin,
                                                         first->date_end);
        if (!WTStampsUi().askYesNo(window(), WTVacationRequestDeleteQuestion(selected, text),
                                   QString::fromUtf16(kWTVacationRequestDeleteCaption), QStringLiteral("icoDelete"),
                                   QString()))
            return false;
    }
    bool result = false;
    QString nextKey;
    for (const QString &key : keys) {
        // Looked up afresh each time, as earlier passes have removed rows and perhaps their group.
        PVirtualNode node = FindRequestNode(key);
        const PVacationrequestRec rec = Rec(node);
        // an approved request stays
        if (!rec || rec->approvementstate == wtasApproved)
            continue;
        // The database comes first: if it refuses, the row stays visible and the next key is
        // tried.
        result = DeleteByNrInDB(key);
        if (!result)
            continue;
        // The neighbour must be taken before the row is removed. If A and B are deleted and C
        // follows, nextKey is B after the first pass and C after the second, so C gets the focus.
        // Without a following request in the same group it stays empty.
        nextKey.clear();
        if (PVirtualNode next = GetNextSibling(node); isRequestRow(Rec(next)))
            nextKey = Rec(next)->vacationrequest_nr;
        DeleteRowAndEmptyParent(node);
        // Tells other views about the deletion; this list is passed as the sender.
        WTItemChanged(klitVacationRequest, klicsDelete, key, this);
    }
    ClearSelection();
    if (PVirtualNode next = FindRequestNode(nextKey)) {
        SetFocusedNode(next);
        SetSelected(next, true);
    }
    if (Count() == 0)
        Clear();
    DisplayStatus();
    return result;
}

bool TqvWTTreeVacationRequests::DeleteSelected(bool ask)
{
    return DeleteByNr(SelectedVacationRequest_Nr(), ask);
}

// ---- the workflow commands

bool TqvWTTreeVacationRequests::ExecuteWorkflowCommand(int command, const QString &vacationrequest_nr)
{
    TWTVacationRequestCommand step{};
    if (!WTVacationRequestWorkflowCommand(command, step) || !CheckEnabled(command, vacationrequest_nr))
        return false;
    const QString key = KeyOrFocused(vacationrequest_nr);
    const PVacationrequestRec rec = SelectedData();
    if (!isRequestRow(rec))
        return false;
    const QString name = KLGetUsername(rec->user_nr);
    QWidget *owner = window();
    QString reason;
    bool done = false;
    switch (step) {
    case TWTVacationRequestCommand::Approve:
        if (AskYesNo(owner, QStringLiteral("Wollen Sie den Urlaubsantrag von \"%1\" genehmigen?").arg(name),
                     QStringLiteral("Urlaubsantrag genehmigen"), QStringLiteral("{A7E7A7C3-0EE9-47B1-B4DD-3DFC189300BB}")))
            done = ApproveVacationRequest(this, key, Now());
        break;
    case TWTVacationRequestCommand::Reject:
        if (InputTextDialog(owner, QStringLiteral("Urlaubsantrag ablehnen"), QStringLiteral("Bemerkung:"), reason))
            done = RejectVacationRequest(this, key, reason, Now());
        break;
    case TWTVacationRequestCommand::Feedback:
        if (InputTextDialog(owner, QStringLiteral("Rücksprache zu Antrag"), QStringLiteral("Bemerkung:"), reason))
            done = SetVacationRequestFeedbackRequired(this, key, reason);
        break;
    // The braces are needed because a variable is declared in this case. Question and title name
    // the state that is to be taken back, as the record holds it now.
    case TWTVacationRequestCommand::Retract: {
        const QString state = rec->approvementstatename;
        if (AskYesNo(owner, QStringLiteral("Wollen Sie den Antragsstatus \"%1\" zurücknehmen?").arg(state),
                     QStringLiteral("'%1' Zurücknehmen").arg(state),
                     QStringLiteral("{E254DD83-723F-400B-91EA-8A211C6410D9}")))
            done = ResetVacationRequest(this, key);
        break;
    }
    case TWTVacationRequestCommand::Check:
        if (AskYesNo(owner, QStringLiteral("Wollen Sie den Urlaubsantrag von \"%1\" prüfen?").arg(name),
                     QStringLiteral("Urlaubsantrag prüfen"), QStringLiteral("{70B07F03-68D2-4C8C-91EF-1BD10021C062}")))
            done = MarkVacationRequestChecked(key, Now());
        break;
    // Nothing is written for this step here; deleting requests runs through ExecuteActionDelete
    // and DeleteByNr.
    case TWTVacationRequestCommand::Delete: break;
    }
    return done;
}

// ---- printing

std::vector<TVacationrequestRec> TqvWTTreeVacationRequests::PrintRecords() const
{
    std::vector<TVacationrequestRec> rows;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
        const PVacationrequestRec rec = Rec(node);
        if (!isRequestRow(rec))
            continue;
        // A copy is changed, not the tree's own record: the group's caption belongs to the parent
        // row and is needed in the request only for the report.
        TVacationrequestRec row = *rec;
        const PVacationrequestRec group = Rec(NodeParent(node));
        row.groupbytext = group ? group->groupbytext : QString();
        rows.push_back(std::move(row));
    }
    return rows;
}

bool TqvWTTreeVacationRequests::Print(const QString &, bool)
{
    // The rows are shared because the report building gets them through a shared pointer and may
    // hold on to them.
    const std::shared_ptr<const TKLExportRows> rows(WTVacationRequestPrintRows(PrintRecords()));
    TWTListPrintSetup setup;
    setup.reportname = QStringLiteral("vacationrequests");
    setup.title = QString::fromUtf16(kWTVacationRequestObjectname);
    setup.grouped = fGroupBy != wtgbvrNone;
    setup.masterUser_Nr = IgnoreMaster.contains(klimUser) ? QString() : fMasterUser_nr;
    setup.filterFrom = FilterDateFrom;
    setup.filterTill = FilterDateTill;

    TWTVacationRequestReportParams params;
    params.groupBy = fGroupBy;
    // The report takes the visible columns in the order on screen, with their present captions, so
    // moved or hidden columns show in print too.
    for (int c : VisibleColumnsInOrder())
        params.columns.append({c, ColumnCaption(c)});
    params.anonymize = KLAnonymizeEmployees();

    // The callbacks refer to setup, rows and params by reference and are therefore valid only
    // while this call runs. They ask for the options, build the report and show the print dialog.
    return WTRunListPrint(
        setup, rows,
        [this, &setup](TKLReportOptions &options) { return AskReportOptions(window(), setup.reportname, options); },
        [&rows, &params](report::TKLReportEngine &engine, const TWTListPrintChoice &choice, QString *error) {
            return WTVacationRequestBuildReport(engine, choice, rows, params, error);
        },
        [this](report::TKLReportEngine &engine, const TKLPrintOptions &options) {
            return RunPrintDialog(window(), engine, options);
        });
}

// Returns false without opening anything when the list holds no requests.
bool TqvWTTreeVacationRequests::ExportToExcel()
{
    const std::unique_ptr<TKLExportRows> rows = WTVacationRequestPrintRows(PrintRecords());
    if (rows->RecordCount() == 0)
        return false;
    TKLExportOptions options;
    WTVacationRequestExportOptions(options, TreeGUID());
    return ExportRowsAndOpen(window(), options.exportfilename, options, *rows);
}

// ---- commands

TWTVacationRequestListCommandState TqvWTTreeVacationRequests::CommandState(const QString &guid_nr) const
{
    TWTVacationRequestListCommandState s;
    ReadMasterCommandState(s, {kWTRightCreateVacationrequest, kWTRightEditVacationrequest,
                               kWTRightDeleteVacationrequest, kWTRightViewVacationrequest},
                           guid_nr);
    // editing needs the edit right itself, not the view right
    s.rightView = WTHasRight(kWTRightViewVacationrequest) || s.rightEdit;
    const QString me = KLCurrentUserNr();
    // fMasterUser_nr can hold several keys separated by semicolons. "A;B" is judged by A, the
    // first one; without the right to see the accounts of others, that key must be the current
    // user's.
    s.masterOrWithoutMaster = MasterKeySet() || DisplayDataWithoutMaster();
    s.masterIsCurrentOrOthers =
        KLSameKey(fMasterUser_nr.section(u';', 0, 0).trimmed(), me) || KLHasRightVacationaccountsOfOthers();
    const PVacationrequestRec focused = SelectedData();
    s.requestFocused = isRequestRow(focused);
    // The test for a request comes first in the expression, so focused is not dereferenced when no
    // row or a group has the focus.
    s.focusedUserSet = s.requestFocused && IsGUIDSet(focused->user_nr);
    // Without a focused request the offer keeps its defaults. Otherwise it depends on the
    // request's state and on who its employee, supervisors and approver are.
    if (s.requestFocused)
        s.offer = WTVacationRequestOffer(WTVacationRequestFactsFor(focused->approvementstate, focused->user_nr,
                                                                   focused->supervisor_nr, focused->supervisor2_nr,
                                                                   focused->approver_nr));
    s.entries = Count();
    s.hasNodes = TotalCount() > 0;
    s.rootsHaveChildren = RootNodesHaveChildren();
    s.someExpanded = AreNodesExpanded();
    s.showGroupBy = fOptionsExt.contains(wtoevrShowGroupBy);
    s.showDateFilter = fOptionsExt.contains(wtoevrShowDateFilter);
    s.rightReminder = WTHasRight(KLRightAddReminder);
    const TSysConfiguration *config = KLSysConfiguration();
    s.remindersActive = config && config->ModuleActiveReminders;
    s.rightUserView = WTHasRight(kWTRightOpenUser);
    s.rightVacationaccountView = WTHasRight(kWTRightViewVacationaccount);
    s.singleUser = KLIsSingleUser();
    return s;
}

bool TqvWTTreeVacationRequests::CheckEnabled(int command, const QString &guid_nr) const
{
    return WTVacationRequestListCheckEnabled(CommandState(guid_nr), command);
}

bool TqvWTTreeVacationRequests::CheckVisible(int command, const QString &guid_nr) const
{
    // The false stands for a menu; the toolbar code passes true to the same rule.
    return WTVacationRequestListCheckVisible(CommandState(guid_nr), command, false);
}

// Tries the handlers in a fixed order: the host, the workflow steps, the commands shared with
// other lists, and last the ones of this list. Each handler reports through reread whether
// FinishCommand has to read the list again.
void TqvWTTreeVacationRequests::ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result,
                                                        const QString &data)
{
    QString key = KeyOrFocused(guid_nr);
    if (HandledBeforeExecute(command, key, result))
        return;
    bool reread = false;
    TWTVacationRequestCommand step{};
    if (WTVacationRequestWorkflowCommand(command, step)) {
        reread = ExecuteWorkflowCommand(command, key);
    } else if (!RunCommonCommand(kVacationrequestListCommands, command, key, data, reread)) {
        switch (command) {
        case pmcvrReminderAdd: AddReminder(); break;
        case pmcvrExportToExcel:
            if (CheckEnabled(command, key))
                ExportToExcel();
            break;
        case pmcvrOpenUser:
            if (const PVacationrequestRec rec = SelectedData(); isRequestRow(rec) && IsGUIDSet(rec->user_nr))
                WTStampsUi().showUserEdit(window(), rec->user_nr);
            break;
        case pmcvrOpenVacationAccount: OpenVacationAccount(); break;
        // Changing the grouping needs a reread rather than a regrouping in memory, since the
        // statement's order depends on it and GroupRowFor relies on that order.
        case pmcvrGroupByNone: fGroupBy = wtgbvrNone; reread = true; break;
        case pmcvrGroupByUser: fGroupBy = wtgbvrUser; reread = true; break;
        case pmcvrGroupByCompanysite: fGroupBy = wtgbvrCompanysite; reread = true; break;
        case pmcvrGroupByDepartment: fGroupBy = wtgbvrDepartment; reread = true; break;
        case pmcvrGroupByMainWorkgroup: fGroupBy = wtgbvrMainWorkgroup; reread = true; break;
        case pmcvrGroupByApprovementstate: fGroupBy = wtgbvrApprovementstate; reread = true; break;
        default:
            // The date presets are recognized by SetDateFilterOfCommand. Listeners hear of the new
            // filter after FinishCommand, when the list has taken it up.
            if (SetDateFilterOfCommand(command, pmcvrFilterDateAll)) {
                reread = true;
                FinishCommand(command, key, reread, activeconfigid);
                Q_EMIT OnFilterDateChanged();
                return;
            }
            break;
        }
    }
    FinishCommand(command, key, reread, activeconfigid);
}

// Takes the employee of the focused row, which may also be an employee group, else the first
// master key. The account is looked up for today, so a request for another year still opens the
// current one.
void TqvWTTreeVacationRequests::OpenVacationAccount()
{
    const PVacationrequestRec rec = SelectedData();
    const QString user = rec && IsGUIDSet(rec->user_nr) ? rec->user_nr : fMasterUser_nr.section(u';', 0, 0).trimmed();
    const QString account = GetVacationAccountNr(user, Today());
    if (account.isEmpty()) {
        ShowMessageOwner(window(),
                         QStringLiteral("Es konnte kein Urlaubskonto für das Jahr %1 gefunden werden.")
                             .arg(YearOf(Today())),
                         QStringLiteral("Fehler"), TMsgDlgType::mtError);
        return;
    }
    // The list is reread only when the dialog reports a change, with the focused request kept
    // selected.
    if (VacationAccountOpener && VacationAccountOpener(window(), account))
        Read(SelectedVacationRequest_Nr());
}

void TqvWTTreeVacationRequests::AddReminder()
{
    const PVacationrequestRec rec = SelectedData();
    if (!isRequestRow(rec))
        return;
    QString reminder;
    // The reminder is linked to the request by its key and table name, and its text names the
    // employee and the dates.
    ShowReminderEdit(window(), reminder, SelectedObjecttext(), QString(), 0, KLCurrentUserNr(),
                     rec->vacationrequest_nr, QString::fromUtf16(kWTVacationRequestTable));
}

bool TqvWTTreeVacationRequests::ExecuteActionNew(QString &guid_nr)
{
    if (!ActionAllowed({kWTRightCreateVacationrequest}, klopActionDisabledNew))
        return false;
    // The employee for the new request is chosen in three steps: the focused row's, the first
    // master key, then the current user. With nothing focused and "A;B" as master, A is taken if
    // it has the form of a key.
    return NewThroughHostOr(guid_nr, [this](QWidget *owner, QString &key) -> bool {
        QString user = SelectedUser_Nr();
        if (!IsGUIDSet(user))
            user = fMasterUser_nr.section(u';', 0, 0).trimmed();
        if (!KLIsGuidKeyText(user) || !IsGUIDSet(user))
            user = KLCurrentUserNr();
        return NewOpener && NewOpener(owner, key, user);
    });
}

bool TqvWTTreeVacationRequests::ExecuteActionEdit(const QString &guid_nr)
{
    if (!ActionAllowed({kWTRightEditVacationrequest}, klopActionDisabledEdit))
        return false;
    return EditThroughHostOr(KeyOrFocused(guid_nr), EditOpener);
}

// The key serves the host's handling. Without a host the selected requests are deleted, after a
// question, and the callback therefore ignores its argument.
bool TqvWTTreeVacationRequests::ExecuteActionDelete(const QString &guid_nr)
{
    if (!ActionAllowed({kWTRightDeleteVacationrequest}, klopActionDisabledDelete))
        return false;
    return DeleteThroughHostOr(KeyOrFocused(guid_nr), [this](const QString &) { return DeleteSelected(true); });
}

bool TqvWTTreeVacationRequests::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    return PrintThroughHost(pmcvrPrint, guid_nr, KeyOrFocused(guid_nr));
}

// ---- header, toolbar, menus, status

void TqvWTTreeVacationRequests::Initialize(int settingsid)
{
    InitializeOffering(settingsid, WTVacationRequestListOfferedCommands(CommandState(),
                                                                        WTHasRight(kWTRightVacationRequestApprove),
                                                                        WTHasRight(kWTRightVacationRequestCheck)));
}

void TqvWTTreeVacationRequests::CreateHeader()
{
    TqvWTEmployeeRecordList::CreateHeader();
    setDragDropMode(QAbstractItemView::NoDragDrop);
    const TSysConfiguration *config = KLSysConfiguration();
    const bool checkApprove = config && config->WTVacationRequestApprovementtype == wtvratCheckApprove;
    // The entries are in the order of the column numbers, which the cell texts, the sorting and
    // the visibility bits use as well. Inserting a caption here without changing those numbers
    // would shift the columns.
    const struct {
        const char *caption;
        int width, minwidth, maxwidth;
    } columns[kWTVacationRequestColumnCount] = {
        // state and dates as wide as their longest texts with the state's icon
        {"Mitarbeiter", 150, 50, 300}, {"Status", 195, 40, -1},    {"Erstellt", 90, 80, 400},
        {"Datum", 170, 80, 400},       {"Tage", 60, 40, -1},       {"Abteilung", 120, 40, -1},
        {"Prüfer", 120, 40, -1},       {"Vertretung", 120, 40, -1}, {"Genehmiger", 120, 40, -1},
        {"Geprüft", 100, 80, 400},     {"Genehmigt", 100, 80, 400}, {"Abgelehnt", 100, 80, 400},
        {"Kommentar", 200, 40, -1}};
    for (int c = 0; c < kWTVacationRequestColumnCount; ++c) {
        // Three conditions decide together: the host must offer the column, the employee column is
        // pointless with a single user, and the date of checking exists only under the approval
        // type with a checking step.
        bool visible = fColumnsAvailable.contains(WTVacationRequestColumnBit(c));
        if (c == wvrhUsername)
            visible = visible && !KLIsSingleUser();
        if (c == wvrhChecked)
            visible = visible && checkApprove;
        const auto &col = columns[c];
        AddColumn(QString::fromUtf8(col.caption), col.width, col.minwidth, col.maxwidth, visible);
    }
    // Column 0 may be hidden, as with a single user, so sorting starts at the first visible one.
    // The max keeps a valid index when no column is visible.
    SetSortColumn(std::max(0, FirstVisibleColumn()));
    DisplayStatus();
}

void TqvWTTreeVacationRequests::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    // only the columns the host makes available are offered
    if (column >= 0 && column < kWTVacationRequestColumnCount &&
        !fColumnsAvailable.contains(WTVacationRequestColumnBit(column)))
        cmd = apHidden;
}

void TqvWTTreeVacationRequests::CreateToolbar()
{
    TqvWTEmployeeRecordList::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    const TWTVacationRequestListCommandState s = CommandState();
    const auto visible = [&s](int tag) { return WTVacationRequestListCheckVisible(s, tag, true); };
    const auto enabled = [&s](int tag) { return WTVacationRequestListCheckEnabled(s, tag); };
    const auto add = [&](QToolBar *bar, const char *caption, int tag, int image, const char *hint) {
        AddListButton(bar, QString::fromUtf8(caption), tag, image, QString::fromUtf8(hint), visible(tag),
                      enabled(tag));
    };
    TWTCommonButtons texts{QStringLiteral("Neuen Urlaubsantrag anlegen"), QStringLiteral("Urlaubsantrag löschen"),
                           QStringLiteral("Urlaubsantrag bearbeiten"), QStringLiteral("Urlaubsantrag drucken")};
    texts.captionNew = QStringLiteral("&Neu");
    texts.captionDelete = QStringLiteral("&Löschen");
    texts.captionEdit = QStringLiteral("&Bearbeiten");
    texts.captionPrint = QStringLiteral("Liste &drucken");
    // This callback refers to locals of the method and may be called only while the method runs;
    // AddCommonButtons places the export button in front of the collapse buttons through it.
    texts.beforeCollapse = [&](QToolBar *bar) {
        KLAddToolbarSeparator(bar, QStringLiteral("sepExport"), visible(pmcvrExportToExcel));
        add(bar, "Export", pmcvrExportToExcel, 70, "Export nach Excel");
    };
    // from the left, as they show
    AddCommonButtons(tb, kVacationrequestListCommands, texts, visible, enabled);
    KLAddToolbarSeparator(tb, QStringLiteral("sepApprove"), true);
    add(tb, "Prüfen", pmcvrCheck, 11, "Antrag prüfen");
    add(tb, "Genehmigen", pmcvrApprove, 11, "Antrag genehmigen");
    add(tb, "Ablehnen", pmcvrReject, 12, "Antrag ablehnen");
    add(tb, "Rücksprache", pmcvrFeedbackrequired, 28, "Rücksprache erforderlich");
    add(tb, "Zurücknehmen", pmcvrRetract, 1, "Genehmigungsstatus zu Antrag zurücknehmen");
    AddFilterButtons(GetToolbarFilter(true), pmcvrGroupByOpenPopupmenu, pmcvrFilterDateOpenPopupmenu,
                     pmcvrOptionsOpenPopupMenu, visible, enabled);
    DisplayStatus();
}

// Serves the toolbar's dropdown and the submenu of the popup menu; parent is null for the
// dropdown. The entry of the present grouping is checked.
void TqvWTTreeVacationRequests::FillGroupByMenu(QMenu *menu, QAction *parent)
{
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    const auto item = [&](const char *caption, int command, TqvWTTreeVacationRequestsGroupBy value) {
        AddPopupMenuItem(menu, parent, QString::fromUtf8(caption), click, command, -1, true, true, fGroupBy == value, 2,
                         fGroupBy == value);
    };
    item("&Keine", pmcvrGroupByNone, wtgbvrNone);
    AddMenuSeparator(menu, parent);
    // With a single user there would be one employee group, and the main workgroup is offered only
    // in the modes that work with workgroups.
    if (!KLIsSingleUser())
        item("Mitarbeiter", pmcvrGroupByUser, wtgbvrUser);
    const TSysConfiguration *config = KLSysConfiguration();
    if (config && (config->WorkgroupMode == klwmMultiWorkgroup || config->WorkgroupMode == klwmSingleworkgroup))
        item("Hauptarbeitsgruppe", pmcvrGroupByMainWorkgroup, wtgbvrMainWorkgroup);
    item("Status", pmcvrGroupByApprovementstate, wtgbvrApprovementstate);
    AddMenuSeparator(menu, parent);
    item("Standort", pmcvrGroupByCompanysite, wtgbvrCompanysite);
    item("Abteilung", pmcvrGroupByDepartment, wtgbvrDepartment);
}

// Refills the list's three dropdowns after the base class has emptied them, so check marks and
// entries match the present state. Other menus are left as the base class made them.
void TqvWTTreeVacationRequests::ClearMenu(QMenu *menu)
{
    TqvWTEmployeeRecordList::ClearMenu(menu);
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    const int tag = dropdown->Tag;
    if (tag != pmcvrOptionsOpenPopupMenu && tag != pmcvrFilterDateOpenPopupmenu && tag != pmcvrGroupByOpenPopupmenu)
        return;
    // A heading names the menu when the buttons show no captions; the options menu gets it in both
    // cases.
    if (!KLToolbarShowsCaptions(GetToolbarFilter(true)) || tag == pmcvrOptionsOpenPopupMenu) {
        const QString caption = tag == pmcvrOptionsOpenPopupMenu      ? QStringLiteral("Optionen")
                                : tag == pmcvrFilterDateOpenPopupmenu ? QStringLiteral("Datumsfilter")
                                                                      : QStringLiteral("&Gruppierung");
        AddPopupMenuItem(menu, nullptr, caption, {}, -1, -1, false, true, true, 0, false);
        if (tag != pmcvrOptionsOpenPopupMenu)
            AddMenuSeparator(menu, nullptr);
    }
    if (tag == pmcvrFilterDateOpenPopupmenu)
        FillDateFilterItems(menu, nullptr, pmcvrFilterDateAll, fFilterDate);
    else if (tag == pmcvrGroupByOpenPopupmenu)
        FillGroupByMenu(menu, nullptr);
}

void TqvWTTreeVacationRequests::PopupmenuPopup(QObject *Sender)
{
    TqvWTEmployeeRecordList::PopupmenuPopup(Sender);
    QMenu *menu = PopupTarget(Sender);
    if (!menu)
        return;
    const TWTVacationRequestListCommandState s = CommandState();
    TWTCommonPopupItems items = CommonPopupItems(s, s.rootsHaveChildren);
    items.tags = kVacationrequestListCommands;
    items.newCaption = QStringLiteral("&Neuer Antrag");
    items.enabled = [&s](int command) { return WTVacationRequestListCheckEnabled(s, command); };
    // Holds nothing but this, so it can still be called when the entry is clicked and the method's
    // locals are gone.
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    const auto item = [this, &s, menu, click](const QString &caption, int command, int image) {
        return AddPopupMenuItem(menu, nullptr, caption, click, command, image,
                                WTVacationRequestListCheckEnabled(s, command),
                                WTVacationRequestListCheckVisible(s, command, false), false, 0, false);
    };
    items.afterEntries = [&](QMenu *m) {
        if (!s.requestFocused)
            return;
        item(QStringLiteral("Prüfen"), pmcvrCheck, 11);
        item(QStringLiteral("Genehmigen"), pmcvrApprove, 11);
        item(QStringLiteral("Ablehnen"), pmcvrReject, 12);
        item(QStringLiteral("Rücksprache"), pmcvrFeedbackrequired, 28);
        item(QStringLiteral("Zurücknehmen"), pmcvrRetract, 1);
        AddMenuSeparator(m, nullptr);
        InsertSeparatorBefore(item(QStringLiteral("Mitarbeiter öffnen"), pmcvrOpenUser, 28));
        item(QStringLiteral("Urlaubskonto öffnen"), pmcvrOpenVacationAccount, 344);
        AddMenuSeparator(m, nullptr);
    };
    items.withoutToolbar = [this](QMenu *m) {
        AddGroupAndDateSubmenus(
            m, [this](QMenu *sub, QAction *parent) { FillGroupByMenu(sub, parent); }, pmcvrFilterDateAll,
            fFilterDate);
    };
    items.beforePrint = [&](QMenu *) {
        if (s.requestFocused)
            InsertSeparatorBefore(item(QStringLiteral("Erinnerung hinzufügen\t\tStrg+R"), pmcvrReminderAdd, 149));
        InsertSeparatorBefore(item(QStringLiteral("Export nach Excel"), pmcvrExportToExcel, 70));
    };
    AddCommonPopupItems(menu, items);
}

// Called after reads, focus changes and expanding. Until the list is initialized it stops after
// the base class, because header and toolbar may not exist yet.
void TqvWTTreeVacationRequests::DisplayStatus()
{
    TqvWTEmployeeRecordList::DisplayStatus();
    if (!IsInitialized())
        return;
    const bool grouped = fGroupBy != wtgbvrNone;
    setRootIsDecorated(grouped);
    QToolBar *tb = Toolbar();
    if (!tb || KLToolbarButtons(tb).empty())
        return;
    const TWTVacationRequestListCommandState s = CommandState();
    QToolBar *filter = GetToolbarFilter(true);
    for (QToolBar *bar : {tb, filter})
        WTEnableCommandButtons(bar, [&](int c) { return WTVacationRequestListCheckEnabled(s, c); }, LastCommand());
    ShowGroupAndDateButtons(filter, pmcvrGroupByOpenPopupmenu, GroupByText(), pmcvrFilterDateOpenPopupmenu,
                            fFilterDate);
    // The button's hint names the state it would take back. With a group or nothing in focus the
    // previous hint stays.
    if (const PVacationrequestRec rec = SelectedData(); isRequestRow(rec))
        SetToolbuttonHint(tb, pmcvrRetract, QStringLiteral("'%1' Zurücknehmen").arg(rec->approvementstatename));
    const auto shown = [&s](int tag) { return WTVacationRequestListCheckVisible(s, tag, true); };
    ShowFilterButtons(filter, pmcvrGroupByOpenPopupmenu, pmcvrFilterDateOpenPopupmenu, pmcvrOptionsOpenPopupMenu,
                      shown);
    const QList<int> workflow{pmcvrCheck, pmcvrApprove, pmcvrReject, pmcvrRetract, pmcvrFeedbackrequired};
    for (int tag : workflow)
        SetToolbuttonVisibleByTag(tb, tag, shown(tag));
    SetToolbuttonVisibleByTag(tb, pmcvrExportToExcel, shown(pmcvrExportToExcel));
    // The separators come after the buttons, since one with no visible button beside it should not
    // show.
    SetSeparatorVisibleForTags(tb, QStringLiteral("sepApprove"), workflow);
    SetSeparatorVisible(tb, QStringLiteral("sepExport"), shown(pmcvrExportToExcel));
    ShowCommonButtons(tb, filter, kVacationrequestListCommands, shown);
}

bool TqvWTTreeVacationRequests::ReadUserparams(int configid)
{
    if (!TqvWTEmployeeRecordList::ReadUserparams(configid))
        return false;
    // A stored number that is no grouping, for instance from other settings, falls back to none
    // rather than reaching the switch in GroupRowFor.
    const int group = KLReadUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(0)).toInt();
    fGroupBy = EnumInRange<TqvWTTreeVacationRequestsGroupBy>(group) ? TqvWTTreeVacationRequestsGroupBy(group)
                                                                     : wtgbvrNone;
    ReadFilterDateParam();
    // the department shows as the group, never as a column
    fColumnsAvailable.exclude(wtvrcDepartment);
    // The settings can be read before the header exists, when there is no column to hide yet. The
    // set is changed directly, without SetColumnsAvailable, so the header is not rebuilt.
    if (wvrhDepartment < ColumnCount())
        SetColumnVisible(wvrhDepartment, false);
    Q_EMIT OnAfterReadUserparams();
    return true;
}

bool TqvWTTreeVacationRequests::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvWTEmployeeRecordList::WriteUserparams(settingsname, configid))
        return false;
    // The grouping is stored as its enum number. Reordering the enum would give saved settings
    // another meaning.
    KLWriteUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(int(fGroupBy)));
    WriteFilterDateParam();
    return true;
}

void TqvWTTreeVacationRequests::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvWTEmployeeRecordList::currentChanged(current, previous);
    // Moving onto a group row is not reported to listeners; the signal stands for a newly focused
    // request.
    if (isRequestRow(Rec(NodeOfIndex(current)))) {
        Q_EMIT OnSelectionChanged();
        DisplayStatus();
    }
}

void TqvWTTreeVacationRequests::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+R adds a reminder (Ctrl+P prints: the master list's)
    if (event->key() == Qt::Key_R && event->modifiers() == Qt::ControlModifier) {
        // The modifiers must be exactly Ctrl, so Ctrl+Shift+R goes on to the base class. Ctrl+R
        // itself is accepted even when no reminder is possible, which keeps the key from acting
        // elsewhere.
        if (!ReadOnly() && CheckEnabled(pmcvrReminderAdd) && CheckVisible(pmcvrReminderAdd)) {
            QString result;
            ExecutePopupmenuCommand(pmcvrReminderAdd, QString(), result, QString());
        }
        event->accept();
        return;
    }
    TqvWTEmployeeRecordList::keyPressEvent(event);
}

} // namespace kl
