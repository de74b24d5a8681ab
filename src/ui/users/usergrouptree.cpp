/*
 * Shows the rights groups as a tree in which a group can carry its members, the rights of the
 * catalogue or, for one employee, a membership tick. A read turns the filter fields into SQL,
 * loads the catalogue and the assigned rows once, builds the nodes group by group, sorts them and
 * then restores focus, expansion and counts. The nodes hold a TUsergroupRec, from which the
 * delegate, the commands and the tick handler learn what a node stands for. Commands and ticks
 * write through the free Usergroup functions, after which the tree is read again or the touched
 * node alone is changed. A read deletes the nodes with their records, so a record pointer taken
 * before it must not be used after it.
 */
#include "usergrouptree.h"

#include "usereditentry.h"
#include "userrights.h"

#include "wtlistshared.h"

#include "businessterms.h"
#include "guidkeys.h"
#include "kl_iconlists.h"
#include "kl_notifier.h"
#include "kl_toolbuttons.h"
#include "kl_treemenubuilder.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "rights.h"
#include "rightscatalog.h"
#include "sysconfiguration.h"
#include "kl_reminderdialog.h"
#include "kladconnection.h"
#include "modelsql.h"
#include "rightsgroups.h"
#include "usernames.h"

#include <QCollator>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>

#include <numeric>

namespace kl {

namespace {

const QString kUsergroupTreeGuid = QStringLiteral("{C8D14F5A-2B6E-4F31-9A7C-5E0D3B8A1F64}");
// The format of a drag started here; startDrag puts the group key under it as UTF-8 text.
const QString kDragMime = QStringLiteral("application/x-kl-usergroups");

// The pressed form counts as ticked too: the boxes of the fixed group stay in csCheckedPressed and
// have to enter the counts and the right filter like normal ticks. A mixed box is not ticked.
bool ticked(TCheckState state)
{
    return state == csCheckedNormal || state == csCheckedPressed;
}

// In this tree a pressed state is no passing mouse-down look but the lasting sign of a box that
// can't be changed, as addRightNodes sets it for the fixed group. csCheckedPressed is therefore
// both ticked and locked.
bool locked(TCheckState state)
{
    return state == csUncheckedPressed || state == csCheckedPressed || state == csMixedPressed;
}

// Letter case is ignored because the text of a GUID may come in upper or lower case.
bool isAnonymizeRight(const QString &right)
{
    return QStringView(right).compare(kRightAnonymizeUsers, Qt::CaseInsensitive) == 0;
}

// Orders the children of the node by their caption (stable); only groups
// and categories are sorted: members and rights keep the order of their
// query, as they compare equal under the group's name.
// The sort keys are kept per caption: the categories repeat under every group.
void sortChildren(TVirtualNode *node, const QCollator &collator, Qt::SortOrder order,
                  const std::function<QString(const TVirtualNode *)> &caption,
                  QHash<QString, QCollatorSortKey> &keyOf)
{
    // Works in three steps: a sort key per child, a sorted list of indexes, then one move of the
    // nodes into that order. A list of one child needs no sort but still gets its position below.
    auto &children = node->children;
    if (children.size() > 1) {
        std::vector<QCollatorSortKey> keys;
        keys.reserve(children.size());
        for (const auto &c : children) {
            const QString text = caption(c.get());
            auto kept = keyOf.constFind(text);
            if (kept == keyOf.constEnd())
                kept = keyOf.insert(text, collator.sortKey(text));
            keys.push_back(*kept);
        }
        // Indexes are sorted instead of the nodes, so keys and children stay in step while the
        // comparison runs. Captions "B", "a", "C" in ascending order give the index list 1, 0, 2.
        std::vector<size_t> orderOf(children.size());
        std::iota(orderOf.begin(), orderOf.end(), size_t(0));
        std::stable_sort(orderOf.begin(), orderOf.end(), [&](size_t a, size_t b) {
            const int r = keys[a].compare(keys[b]);
            // Descending order swaps the comparison instead of reversing the result, so captions
            // that compare equal keep their former order in both directions.
            return order == Qt::AscendingOrder ? r < 0 : r > 0;
        });
        std::vector<std::unique_ptr<TVirtualNode>> sorted;
        sorted.reserve(children.size());
        // Moving leaves null pointers behind in children, so the vector must be replaced before
        // anything walks the nodes again.
        for (size_t i : orderOf)
            sorted.push_back(std::move(children[i]));
        children = std::move(sorted);
    }
    // The position stored in a node has to match its index in the vector; it is stale after a sort
    // until this loop has run.
    int position = 0;
    for (auto &c : children)
        c->position = position++;
}

} // namespace

// Groups navy (bold as the options say), the anonymisation right's marks in
// maroon, the counts in grey after the caption, the corner mark of a right
// with a description; the hint is the description, cut to 1000 characters.
class TUsergroupDelegate : public TKLTreeDelegate {
public:
    explicit TUsergroupDelegate(TqvKLTreeUsergroups *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    // Combines the colour and weight from UsergroupTextStyle with the count text. The counts are
    // painted behind the caption and are not part of the node's text, so a changed count needs a
    // repaint and no model change.
    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const PUsergroupRec rec = TqvKLTreeUsergroups::Rec(node);
        // The invisible root and an invalid index have no record and get the default look.
        if (!rec)
            return {};
        const bool members = m_tree->OptionsExt.contains(kloeugShowUsers);
        const bool rights = m_tree->OptionsExt.contains(kloeugShowRights);
        // For a group node anonymizeTicked walks the nodes below the group in rights mode, and
        // this happens for each cell drawn, so keep that search cheap.
        const TUsergroupTextStyle style = UsergroupTextStyle(rec->nodetype, rec->IsDefault, members, rights,
                                                             rec->rightsgroup, m_tree->anonymizeTicked(node));
        TKLCellLook look;
        look.bold = style.bold;
        look.color = style.color;
        // The comparison is with the exact light grey, so another grey returned by
        // UsergroupTextStyle would not be darkened on a selected row.
        if (selected && look.color == QColor(192, 192, 192))
            look.color = QColor(128, 128, 128);
        // The count goes to the first visible column, so it stays readable when the name column is
        // hidden. A negative column number is taken as column 0.
        if (index.column() == std::max(0, m_tree->FirstVisibleColumn()))
            look.suffix = UsergroupCountText(rec->nodetype, members, rights, m_tree->FilterState, rec->totalcount,
                                             rec->TotalCheckCount);
        // a group's or category's caption runs over the empty cells beside it
        look.spans = rec->nodetype != ntugUser && rec->nodetype != ntugUserright;
        return look;
    }

    // The base paints the cell first, as the corner mark has to lie on top of its background and
    // text.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        TKLTreeDelegate::paint(painter, option, index);
        const PUsergroupRec rec = TqvKLTreeUsergroups::Rec(m_tree->NodeOfIndex(index));
        if (rec && index.column() == ugcolName && rec->nodetype == ntugUserright
            && !rec->description.trimmed().isEmpty()) {
            // Wraps the painter in the canvas type that the shared mark function draws on.
            TWTPainterMarkCanvas canvas(*painter);
            KLDrawCornerMark(&canvas, option.rect, KLColorToStored(QColor(221, 172, 172)));
        }
    }

    // Gives two kinds of "no hint": nullopt where there is no record, and an empty string for
    // members and categories, which have a record but no description of their own.
    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const PUsergroupRec rec = TqvKLTreeUsergroups::Rec(m_tree->NodeOfIndex(index));
        if (!rec)
            return std::nullopt;
        const bool described = rec->nodetype == ntugUsergroup || rec->nodetype == ntugUserright;
        return described ? rec->description.trimmed().left(1000) : QString();
    }

private:
    // Borrowed, not owned: the tree creates the delegate with itself as parent and installs it in
    // its constructor.
    TqvKLTreeUsergroups *m_tree;
};

// Sets what has to hold before Initialize runs: the text hook, the tree's identity, the available
// columns, the delegate, drag and drop, and the two replaceable functions for the employee dialog
// and the module switches.
TqvKLTreeUsergroups::TqvKLTreeUsergroups(QWidget *parent) : TqvWTCommandList(parent)
{
    // Right nodes are added without stored texts, so their cells ask this hook when they are
    // shown. Without it the rights rows would stay blank.
    Model()->cellTextHook = [](const TVirtualNode *node, int column) {
        const PUsergroupRec rec = Rec(node);
        return rec ? UsergroupRightCellText(*rec, column) : QString();
    };
    SetTreeGUID(kUsergroupTreeGuid);
    SetObjectname(QStringLiteral("Rechtegruppen"));
    SetRereadOnMasterChanged(false);
    // The group list makes sense without an employee; a master employee is needed just for the
    // membership ticks. With this set, Read does not stop when MasterUser_Nr is no GUID.
    SetDisplayDataWithoutMaster(true);
    fColumnsAvailable = {klcugName, klugType, klcugDescription, klcugMobile, klcugWeb};
    // A Qt view does not take ownership of its delegate, so the tree is handed over as the parent
    // as well.
    setItemDelegate(new TUsergroupDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAutoScroll(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    UserEditOpener = [](QWidget *owner, const QString &user_nr) { return ShowUserEdit(owner, user_nr); };
    // Asked anew at each read and each opening of the filter menu, so changed module switches take
    // effect without a new tree. An empty function is allowed; the callers then use the defaults
    // of TUsergroupModuleEnv.
    ModuleEnv = [] { return UsergroupModuleEnv(KLSysConfiguration()); };
    // Opening or closing a node by hand runs DisplayStatus, which works out the toolbar state
    // again from a fresh command state.
    connect(this, &QTreeView::expanded, this, [this] { DisplayStatus(); });
    connect(this, &QTreeView::collapsed, this, [this] { DisplayStatus(); });
}

TqvKLCustomTree *TqvKLTreeUsergroups::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeUsergroups(parentcontrol);
}

// The pointer form of any_cast gives null when the node holds no TUsergroupRec, so one null test
// covers a missing node, the root and an unfilled node. The result points into the node: it can be
// written through, and it dies with the node or when data is assigned again.
PUsergroupRec TqvKLTreeUsergroups::Rec(const TVirtualNode *node)
{
    if (!node)
        return nullptr;
    return const_cast<TUsergroupRec *>(std::any_cast<TUsergroupRec>(&node->data));
}

// An unchanged set returns at once, and before initialisation the set is just stored. The
// description column also steers the SQL through Filter(), so that part takes effect with the next
// read.
void TqvKLTreeUsergroups::SetColumnsAvailable(const TqvKLTreeUsergroupsColumns &value)
{
    if (value == fColumnsAvailable)
        return;
    fColumnsAvailable = value;
    if (IsInitialized())
        CreateHeader();
}

// ---- properties

QString TqvKLTreeUsergroups::SelectedUsergroup_Nr() const
{
    // Members, rights and categories carry the key of their group, so this gives the group
    // whichever kind of node is selected.
    const PUsergroupRec rec = SelectedData();
    return rec ? rec->usergroup_nr : QString();
}

// An unknown or empty key leaves focus and selection as they are, and so does the key of a group
// that already has the focus.
void TqvKLTreeUsergroups::SetSelectedUsergroup_Nr(const QString &key)
{
    const PUsergroupRec rec = FindByNr(key);
    if (rec && rec->node && rec->node != FocusedNode()) {
        ClearSelection();
        SetFocusedNode(rec->node);
        SetSelected(rec->node, true);
    }
}

// Selected members, rights and categories are skipped, although their records also hold a group
// key; otherwise a group could appear for a node beneath it.
QString TqvKLTreeUsergroups::SelectedListUsergroup_Nr() const
{
    QStringList keys;
    for (PVirtualNode node : SelectedNodes())
        if (const PUsergroupRec rec = Rec(node); rec && rec->nodetype == ntugUsergroup)
            keys << rec->usergroup_nr;
    return keys.join(u';');
}

// Groups are the top level, so stepping from sibling to sibling is enough and the many rights rows
// beneath are not visited. An empty key finds nothing, even if a record had an empty key.
PUsergroupRec TqvKLTreeUsergroups::FindByNr(const QString &Usergroup_Nr) const
{
    if (Usergroup_Nr.isEmpty())
        return nullptr;
    for (PVirtualNode node = GetFirst(); node; node = GetNextSibling(node))
        if (const PUsergroupRec rec = Rec(node);
            rec && rec->nodetype == ntugUsergroup && KLSameKey(rec->usergroup_nr, Usergroup_Nr))
            return rec;
    return nullptr;
}

// Searches the whole subtree of the group, so a right is found directly under the group as well as
// under a category.
PUsergroupRec TqvKLTreeUsergroups::FindByRight_Nr(const QString &usergroup_nr, const QString &right_nr) const
{
    const PUsergroupRec group = FindByNr(usergroup_nr);
    if (!group)
        return nullptr;
    // GetNext runs through the tree in display order, so the next sibling is the first node
    // outside the group. For the last group it is null and the walk ends with the tree.
    const TVirtualNode *stop = GetNextSibling(group->node);
    for (PVirtualNode node = GetNext(group->node); node && node != stop; node = GetNext(node))
        if (const PUsergroupRec rec = Rec(node);
            rec && rec->nodetype == ntugUserright && KLSameKey(rec->right_nr, right_nr))
            return rec;
    return nullptr;
}

// ---- reading

TUsergroupFilter TqvKLTreeUsergroups::Filter() const
{
    TUsergroupFilter f;
    f.usergroupNr = FilterUsergroup_Nr;
    f.groupname = FilterGroupname;
    f.rightname = FilterRightname;
    f.rightCategory = FilterRightCategoryId;
    // Without the description column the group query may leave that field out, which is why Read
    // looks it up with FindField.
    f.withDescription = fColumnsAvailable.contains(klcugDescription);
    return f;
}

// Returns the text and, as a side effect, stores the matching parameters in SQL_params. Text and
// parameters belong together, so don't keep one from an earlier call.
QString TqvKLTreeUsergroups::BuildSQL()
{
    const TUsergroupSQL sql = UsergroupGroupSQL(Filter());
    SQL_params = sql.params;
    return sql.sql;
}

bool TqvKLTreeUsergroups::HasFilter()
{
    return UsergroupHasFilter(Filter());
}

// Fills one group from the lists that Read loaded: first the nodes, then the ticks from the
// assigned rows, then the state of the categories, last the right filter. The order matters
// because the filter asks whether a right is ticked, which is not known before the second step.
void TqvKLTreeUsergroups::addRightNodes(PVirtualNode group, const TUsergroupRec &grec, bool checks, bool fixed)
{
    const int columns = ColumnCount();
    PVirtualNode category = nullptr;
    // A category node starts wherever the category number changes, which relies on m_rights being
    // ordered by category. Numbers 1, 1, 3 give two nodes; in the order 1, 3, 1 the category 1
    // would appear twice. The -1 makes the first right open a category.
    int lastCategory = -1;
    // Leads from a right's upper-case key to its node, so an assigned row finds its right without
    // a walk through the group.
    QHash<QString, PVirtualNode> byRight;
    byRight.reserve(qsizetype(m_rights.size()));
    for (const TListedRight &right : m_rights) {
        PVirtualNode parent = group;
        if (GroupBy == klgbugRightsgroup) {
            if (right.rightsgroup != lastCategory) {
                TUsergroupRec crec;
                crec.nodetype = ntugRightsgroup;
                crec.rightsgroup = right.rightsgroup;
                crec.groupby = QString::number(right.rightsgroup);
                crec.rightsgroupname = right.rightsgroupname;
                crec.nodeImageIndex = right.categoryImage;
                crec.usergroup_nr = grec.usergroup_nr;
                crec.Groupname = grec.Groupname;
                QStringList texts(columns);
                texts[ugcolName] = crec.rightsgroupname;
                // The node key joins group and category, as the same category number comes back
                // under other groups. Category 3 of group G gets "G#3".
                category = AddNode(group, grec.usergroup_nr + u'#' + crec.groupby, ntugRightsgroup, texts);
                crec.node = category;
                SetNodeImageIndex(category, ugcolName, crec.nodeImageIndex);
                // The record is moved into the node as the last use of crec; its node pointer and
                // icon number have to be set and read before this.
                category->data = std::move(crec);
                if (checks) {
                    SetCheckType(category, ctCheckBox);
                    // For a normal group this is a starting value; the real state is derived from
                    // the rights once their ticks are known.
                    Model()->setCheckState(category, fixed ? csCheckedPressed : csUncheckedNormal);
                }
                lastCategory = right.rightsgroup;
            }
            parent = category;
        }
        // the texts come from the record when they are shown (cellTextHook)
        PVirtualNode node = AddNodeTextsOnDemand(parent, right.right_nr, ntugUserright);
        // the record is made in the node: the rights rows are many
        TUsergroupRec &rrec = node->data.emplace<TUsergroupRec>();
        rrec.nodetype = ntugUserright;
        rrec.Groupname = grec.Groupname;
        rrec.usergroup_nr = grec.usergroup_nr;
        rrec.right_nr = right.right_nr;
        rrec.rightname = right.rightname;
        rrec.description = right.description;
        rrec.rightsgroup = right.rightsgroup;
        rrec.rightsgroupname = right.rightsgroupname;
        rrec.nodeImageIndex = -1;
        rrec.node = node;
        // Uses the key that Read has already turned to upper case, which saves converting it again
        // for each group.
        byRight.insert(right.upperKey, node);
        // The module columns are the last ones, so their images are set when the header has all
        // six columns, that is a count above 5.
        if (columns > ugcolWorktime) {
            if (right.android)
                SetNodeImageIndex(node, ugcolAndroid, 4);
            if (right.web)
                SetNodeImageIndex(node, ugcolWeb, 4);
            if (right.worktime)
                SetNodeImageIndex(node, ugcolWorktime, 4);
        }
        if (checks) {
            SetCheckType(node, ctCheckBox);
            const bool anonymize = isAnonymizeRight(right.right_nr);
            // The fixed group's boxes follow from its nature and not from its rows: its rights are
            // ticked and locked, except the anonymisation right, which is locked unticked.
            // DoChecked puts back the same states after a click.
            Model()->setCheckState(node, fixed ? (anonymize ? csUncheckedPressed : csCheckedPressed) : csUncheckedNormal);
        }
    }
    // Without boxes Read has loaded no assigned rows and there is no tick state to judge, so the
    // ticks, the category states and the right filter are left out.
    if (!checks)
        return;
    const auto assigned = m_assigned.constFind(KLGuidKeyUpper(grec.usergroup_nr));
    if (assigned != m_assigned.cend()) {
        for (const auto &[usergroupright_nr, right_nr] : *assigned) {
            // A row may name a right that isn't listed, for instance because its module is off.
            // value() then gives null, Rec passes the null on, and the row is skipped.
            const PUsergroupRec rec = Rec(byRight.value(KLGuidKeyUpper(right_nr)));
            if (!rec)
                continue;
            // The row key is kept in the record because removing the right later needs it. For the
            // fixed group it is stored too, but the locked box stays as it is.
            rec->usergroupright_nr = usergroupright_nr;
            if (!fixed)
                Model()->setCheckState(rec->node, csCheckedNormal);
        }
    }
    // The category's state is derived before the filter drops rights, so it speaks for the rights
    // listed in the category and not just for those that remain visible.
    if (GroupBy == klgbugRightsgroup)
        for (PVirtualNode c = GetFirstChild(group); c; c = GetNextSibling(c))
            Model()->setCheckState(c, fixed ? csCheckedPressed : CheckChildCheckMarksForCheckstate(c));
    // the right filter, then the categories it left empty
    if (FilterState != klfsugAll) {
        // Nodes to drop are collected first and deleted afterwards, as deleting during the walk
        // would take away the node from which GetNext continues.
        std::vector<PVirtualNode> drop;
        const TVirtualNode *stop = GetNextSibling(group);
        for (PVirtualNode n = GetNext(group); n && n != stop; n = GetNext(n))
            if (const PUsergroupRec rec = Rec(n); rec && rec->nodetype == ntugUserright &&
                                                  !UsergroupRightPassesFilter(FilterState, rec->right_nr,
                                                                              ticked(n->checkState),
                                                                              locked(n->checkState), m_env))
                drop.push_back(n);
        // A category or group that loses its last right here stays for now; Read removes empty
        // ones after the last group.
        for (PVirtualNode n : drop)
            DeleteNode(n);
    }
}

// Rebuilds the whole tree and then puts focus and expansion back. An empty key means "stay with
// the selected group". Gives false when nothing could be read or an error stopped the read; a read
// that the user broke off counts as done, with the rows it got so far.
bool TqvKLTreeUsergroups::Read(const QString &Usergroup_Nr)
{
    if (!IsInitialized())
        Initialize();
    Q_EMIT OnBeforeRead();
    // Taken as a copy before Clear: callers such as the add commands pass the key straight from a
    // node's record, and that record is gone after Clear.
    const QString key = Usergroup_Nr.isEmpty() ? SelectedUsergroup_Nr() : Usergroup_Nr;
    if (!KLIsGuidKeyText(MasterUser_Nr) && !DisplayDataWithoutMaster()) {
        Clear();
        return false;
    }
    // Without a connection the method leaves before Clear, so the list shown so far stays.
    TKLADConnection *adc = KLDBMainConnection();
    if (!adc)
        return false;
    StartLoadingProgress();
    QStringList expansion;
    // The expansion lives in the nodes, so it has to be noted before they are deleted.
    SaveExpansionState(expansion);
    // Building the nodes sets check states. The flag keeps DoChecked from taking these for clicks
    // and writing them to the database. The old value is restored later, so a caller that had set
    // it keeps its setting.
    const bool savedNoCheck = NoCheckEvent;
    NoCheckEvent = true;
    BeginBulkLoad();
    Clear();
    m_env = ModuleEnv ? ModuleEnv() : TUsergroupModuleEnv{};
    const TUsergroupFilter filter = Filter();
    SQL_data = BuildSQL();
    const bool rightsMode = OptionsExt.contains(kloeugShowRights);
    // Rights win over members: with both options set the groups carry rights. Members are also
    // left out when the list is grouped by user.
    const bool membersMode = OptionsExt.contains(kloeugShowUsers) && GroupBy != klgbugUser && !rightsMode;
    const bool checks = HasOption(klopCheckboxSupport);
    bool ok = true;
    try {
        // Both lists belong to one read. Above all m_assigned is appended to, so leftovers would
        // bring back rows from the previous read.
        m_rights.clear();
        m_assigned.clear();
        if (rightsMode) {
            // Caption and icon of a category are looked up once per category number instead of
            // once per right.
            QHash<int, QPair<QString, int>> captions;
            const TUsergroupSQL rsql = UsergroupRightsSQL(filter);
            auto rq = KLDBOpenSQLForward(rsql.sql, rsql.params, true, adc);
            for (rq->First(); !rq->Eof(); rq->Next()) {
                TListedRight r;
                r.right_nr = rq->Fields(0).AsString().trimmed();
                r.upperKey = KLGuidKeyUpper(r.right_nr);
                // A right whose module is off is dropped here, so it shows up under no group and a
                // row assigned to it finds no node in addRightNodes.
                if (!UsergroupIsRightAvailableForModules(r.right_nr, m_env))
                    continue;
                r.rightname = KLTranslateBusinessTerms(rq->Fields(1).AsString());
                r.rightsgroup = rq->Fields(2).AsInteger();
                if (!captions.contains(r.rightsgroup))
                    captions.insert(r.rightsgroup, {KLGetRightsGroupText(r.rightsgroup),
                                                    KLGetRightsGroupImageIndex(r.rightsgroup)});
                r.rightsgroupname = captions.value(r.rightsgroup).first;
                r.categoryImage = captions.value(r.rightsgroup).second;
                r.description = KLTranslateBusinessTerms(rq->Fields(3).AsString());
                r.android = IsRightForAndroid(r.right_nr);
                r.web = IsRightForWeb(r.right_nr);
                // The second test counts just when project time is off: then rights that belong to
                // work time alone get the mark as well.
                r.worktime = KLCatalogIsWorktimeRight(r.right_nr) ||
                             (!m_env.projecttime && KLCatalogIsRightAvailableWorktimesOnly(r.right_nr));
                m_rights.push_back(r);
            }
            // One query fetches the rows of the groups together instead of one query per group.
            // They are sorted into lists by group key; each entry is the row key followed by the
            // right key, the order in which addRightNodes unpacks them.
            if (checks) {
                const TUsergroupSQL asql = UsergroupAllAssignedRightsSQL(filter);
                auto aq = KLDBOpenSQLForward(asql.sql, asql.params, true, adc);
                for (aq->First(); !aq->Eof(); aq->Next())
                    m_assigned[KLGuidKeyUpper(aq->Fields(0).AsString().trimmed())].emplace_back(
                        aq->Fields(1).AsString().trimmed(), aq->Fields(2).AsString().trimmed());
            }
        }
        // Filled just for the plain group list with boxes and a master employee. In other cases it
        // stays empty and the boxes of a plain list start unticked.
        QSet<QString> memberships;
        if (!rightsMode && !membersMode && checks && KLIsGuidKeyText(MasterUser_Nr)) {
            const TUsergroupSQL msql = UsergroupMembershipsOfUserSQL(MasterUser_Nr);
            auto mq = KLDBOpenSQLForward(msql.sql, msql.params, true, adc);
            for (mq->First(); !mq->Eof(); mq->Next())
                memberships.insert(KLGuidKeyUpper(mq->Fields(0).AsString().trimmed()));
        }
        // SQL_data and SQL_params are handed to the query after this call, so a change made to
        // them in the hook still takes effect.
        DoBeforeOpenSQL();
        auto q = KLDBOpenSQLForward(SQL_data, SQL_params, true, adc);
        int row = 0;
        const int columns = ColumnCount();
        for (q->First(); !q->Eof(); q->Next()) {
            ++row;
            // The check for a break by the user runs once in EscapeCheckRows rows and just for a
            // tree with a parent. Leaving the loop keeps the groups read so far, and the steps
            // below still finish the tree.
            if (row % EscapeCheckRows == 0 && parent() && EscapeCheckpoint())
                break;
            bool abort = false;
            // The forward query knows its row count only when the rows have all been fetched;
            // until then the total is reported as 0.
            if (OnReadProgress)
                OnReadProgress(this, row, q->AllRowsRead() ? q->RecordCount() : 0, abort, rpProgress);
            if (abort)
                break;
            TUsergroupRec g;
            g.nodetype = ntugUsergroup;
            g.usergroup_nr = q->FieldByName(QStringLiteral("usergroup_nr")).AsString().trimmed();
            g.Groupname = q->FieldByName(QStringLiteral("groupname")).AsString();
            // FindField gives null for a missing field, which is expected when the query was built
            // without the description.
            if (TKLField *d = q->FindField(QStringLiteral("description")))
                g.description = d->AsString();
            g.IsDefault = q->FieldByName(QStringLiteral("isdefault")).AsInteger() != 0;
            g.nodeImageIndex = UsergroupImageIndex(g.usergroup_nr, g.IsDefault);
            const bool fixed = UsergroupIsFixed(g.usergroup_nr);
            QStringList texts(columns);
            texts[ugcolName] = g.Groupname;
            // The columns behind the name are filled just when the header has them, since the text
            // list is exactly as long as the header.
            if (columns > ugcolType)
                texts[ugcolType] = UsergroupTypeText(g.usergroup_nr, g.IsDefault);
            if (columns > ugcolDescription)
                texts[ugcolDescription] = g.description;
            PVirtualNode node = AddNode(nullptr, g.usergroup_nr, ntugUsergroup, texts);
            g.node = node;
            SetNodeImageIndex(node, ugcolName, g.nodeImageIndex);
            // Copied and not moved, because g is still needed below for the members and the
            // rights. Its node pointer has to be set before the copy.
            node->data = g;
            if (membersMode) {
                // Members are read with one query per group, unlike the assigned rights, so a long
                // group list costs as many queries.
                const TUsergroupSQL msql = UsergroupMembersSQL(g.usergroup_nr);
                auto mq = KLDBOpenSQLForward(msql.sql, msql.params, true, adc);
                for (mq->First(); !mq->Eof(); mq->Next()) {
                    TUsergroupRec m;
                    m.nodetype = ntugUser;
                    m.Groupname = g.Groupname;
                    m.usergroup_nr = g.usergroup_nr;
                    m.userusergroup_nr = mq->FieldByName(QStringLiteral("userusergroup_nr")).AsString().trimmed();
                    m.user_nr = mq->FieldByName(QStringLiteral("user_nr")).AsString().trimmed();
                    m.username = KLBuildUsernameFromDataset(*mq, true, false);
                    m.nodeImageIndex = kUsergroupIconMember;
                    QStringList mtexts(columns);
                    mtexts[ugcolName] = m.username;
                    // The node key is the membership row and not the employee, since one employee
                    // can belong to several groups.
                    PVirtualNode mnode = AddNode(node, m.userusergroup_nr, ntugUser, mtexts);
                    m.node = mnode;
                    SetNodeImageIndex(mnode, ugcolName, m.nodeImageIndex);
                    mnode->data = m;
                }
            } else if (rightsMode) {
                addRightNodes(node, g, checks, fixed);
            } else if (checks) {
                SetCheckType(node, ctCheckBox);
                // The tick means that the master employee is a member of the group. Both sides are
                // compared in upper case so that letter case can't hide a membership.
                Model()->setCheckState(node, memberships.contains(KLGuidKeyUpper(g.usergroup_nr)) ? csCheckedNormal
                                                                                             : csUncheckedNormal);
            }
        }
        // Reported after a break as well, with the number of rows read as count and total. The
        // abort flag is required by the signature and isn't looked at any more.
        if (OnReadProgress) {
            bool abort = false;
            OnReadProgress(this, row, row, abort, rpFinished);
        }
        // Runs after the last group because modules, name filter and right filter can each empty a
        // branch. Categories go first, as a group counts as empty once its last category is gone.
        if (rightsMode) {
            // categories and groups the filters left without rights go
            for (PVirtualNode g = GetFirst(); g;) {
                // The next sibling is fetched before the deletion, as a deleted node can't lead on
                // to it.
                PVirtualNode nextGroup = GetNextSibling(g);
                for (PVirtualNode c = GetFirstChild(g); c;) {
                    PVirtualNode next = GetNextSibling(c);
                    if (NodeKind(c) == ntugRightsgroup && !c->hasChildren())
                        DeleteNode(c);
                    c = next;
                }
                if (!g->hasChildren())
                    DeleteNode(g);
                g = nextGroup;
            }
        }
    } catch (const std::exception &) {
        // The error ends the reading but not the method: the nodes built so far stay, and the bulk
        // load, the check flag and the progress display are still closed below.
        ok = false;
    }
    {
        // German order without regard to letter case. The numeric mode compares digits as numbers,
        // so "Gruppe 2" comes before "Gruppe 10".
        QCollator collator(QLocale(QLocale::German, QLocale::Germany));
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(true);
        const Qt::SortOrder order = SortDirection();
        // Sort keys can be compared just with keys of a collator set up the same way, so this
        // store lives no longer than the collator beside it.
        QHash<QString, QCollatorSortKey> keys;
        sortChildren(Model()->root(), collator, order, [](const TVirtualNode *n) {
            const PUsergroupRec rec = Rec(n);
            return rec ? rec->Groupname : QString();
        }, keys);
        // Categories arrive ordered by number and are put in order of their captions here. Without
        // categories this step is left out and the rights keep the order of their query.
        if (rightsMode && GroupBy == klgbugRightsgroup)
            for (auto &group : Model()->root()->children)
                sortChildren(group.get(), collator, order, [](const TVirtualNode *n) {
                    const PUsergroupRec rec = Rec(n);
                    return rec ? rec->rightsgroupname : QString();
                }, keys);
    }
    EndBulkLoad();
    NoCheckEvent = savedNoCheck;
    // Uses the key noted before Clear. If the group is gone or filtered out this does nothing, and
    // the fallback to the first node below applies.
    SetSelectedUsergroup_Nr(key);
    RestoreExpansionState(expansion);
    // A list with a single group is opened at once. An empty list also passes the count test, so
    // the first node is tested for null.
    if (RootNodeCount() < 2)
        if (PVirtualNode first = GetFirst())
            SetExpanded(first, true);
    if (!HasOption(klopDontSelectNodeAfterRead)) {
        // On an empty list GetFirst gives null and there is still no focus afterwards, which is
        // why the focused node is asked for again before it is selected.
        if (!FocusedNode())
            SetFocusedNode(GetFirst());
        if (PVirtualNode f = FocusedNode()) {
            SetSelected(f, true);
            scrollTo(IndexOfNode(f));
        }
    }
    // Comes after filtering and removing, so the counts cover just the nodes that are left.
    RecalcItemCount();
    StopLoadingProgress();
    DisplayStatus();
    Q_EMIT OnAfterRead();
    return ok;
}

// Counts in one walk: each leaf adds itself to the group and, if there is one, the category above
// it. A group with category A (3 rights, 2 ticked) and category B (1 right, none ticked) gets 4
// and 2, A gets 3 and 2, B gets 1 and 0.
void TqvKLTreeUsergroups::RecalcItemCount()
{
    // groups hold members, rights or categories; categories hold rights
    const std::function<void(TVirtualNode *, const std::vector<PUsergroupRec> &)> count =
        [&](TVirtualNode *node, const std::vector<PUsergroupRec> &above) {
            for (auto &child : node->children) {
                TVirtualNode *c = child.get();
                if (c->kind == ntugUsergroup || c->kind == ntugRightsgroup) {
                    const PUsergroupRec rec = Rec(c);
                    if (!rec)
                        continue;
                    // Set to zero before the children are visited, since the leaves add to the old
                    // value.
                    rec->totalcount = 0;
                    rec->TotalCheckCount = 0;
                    // The chain is copied for each branch, so a category doesn't pass itself on to
                    // its siblings.
                    std::vector<PUsergroupRec> chain = above;
                    chain.push_back(rec);
                    count(c, chain);
                    continue;
                }
                const int checked = ticked(c->checkState) ? 1 : 0;
                for (const PUsergroupRec rec : above) {
                    rec->totalcount += 1;
                    rec->TotalCheckCount += checked;
                }
            }
        };
    count(Model()->root(), {});
    // The numbers are drawn by the delegate and don't change the model, so the view has to be told
    // to repaint.
    viewport()->update();
}

// Answers differently by kind: a right node speaks just for itself, a group looks for the
// anonymisation right beneath it, and so does the one category that holds this right. Outside
// rights mode the answer is false.
bool TqvKLTreeUsergroups::anonymizeTicked(const TVirtualNode *node) const
{
    const PUsergroupRec rec = Rec(node);
    if (!rec || !OptionsExt.contains(kloeugShowRights))
        return false;
    if (rec->nodetype == ntugUserright)
        return isAnonymizeRight(rec->right_nr) && ticked(node->checkState);
    // Other categories return before the search, which spares them the walk through the group.
    if (rec->nodetype == ntugRightsgroup && rec->rightsgroup != kUsergroupAnonymizeCategory)
        return false;
    // The right can be missing from the list when a filter removed it; the answer is then false,
    // whatever is stored for the group.
    const PUsergroupRec right = FindByRight_Nr(rec->usergroup_nr, QString(kRightAnonymizeUsers));
    return right && right->node && ticked(right->node->checkState);
}

// ---- deleting

bool TqvKLTreeUsergroups::DeleteByNrInDB(const QString &guid_nr)
{
    // Deletes without a question and leaves the tree alone; a caller that shows the group has to
    // remove its node or read again.
    return UsergroupDeleteInDB(guid_nr);
}

// Works just for a group shown in the tree, as its node has to be removed afterwards, and refuses
// the fixed group before any question is asked. The node goes only when the delete was carried
// out.
bool TqvKLTreeUsergroups::DeleteByNr(const QString &Usergroup_Nr, bool ask)
{
    const PUsergroupRec rec = FindByNr(Usergroup_Nr);
    if (!rec || UsergroupIsFixed(Usergroup_Nr))
        return false;
    const bool ok = UsergroupDelete(window(), Usergroup_Nr, ask);
    if (ok)
        DeleteNodeFocusSibling(rec->node);
    DisplayStatus();
    return ok;
}

bool TqvKLTreeUsergroups::DeleteSelected(bool ask)
{
    // The key is that of the selected node's group, so a selected member or right would also lead
    // to its group. ExecuteActionDelete therefore looks at the kind of node first.
    return DeleteByNr(SelectedUsergroup_Nr(), ask);
}

// ---- commands

TUsergroupCommandState TqvKLTreeUsergroups::CommandState(const QString &guid_nr) const
{
    // Takes a snapshot of rights, options and focus, which the rule functions judge without
    // knowing the tree. It has to be taken anew after a change of focus or options.
    TUsergroupCommandState s;
    const PUsergroupRec focused = SelectedData();
    s.focusedGroupNr = focused ? focused->usergroup_nr : QString();
    // Gets the focused group's key as the default for an empty guid_nr, so that key must be set
    // before this call.
    FillCommandFacts(s, guid_nr, s.focusedGroupNr);
    s.rightNew = KLHasRight(kUsergroupRightNew);
    s.rightEdit = KLHasRight(kUsergroupRightEdit);
    s.rightDelete = KLHasRight(kUsergroupRightDelete);
    s.rightView = KLHasRight(kUsergroupRightView);
    s.membersMode = OptionsExt.contains(kloeugShowUsers);
    s.rightsMode = OptionsExt.contains(kloeugShowRights);
    // -1 stands for no selected node, as 0 and above are kinds of nodes.
    s.focusedKind = focused ? int(focused->nodetype) : -1;
    // True just for the group node itself: a member or right beneath the default group gives
    // false.
    s.isDefaultGroup = focused && focused->nodetype == ntugUsergroup && focused->IsDefault;
    return s;
}

// Builds a full snapshot for one command. To judge many commands at once, take one CommandState
// and ask UsergroupCheckEnabled directly, as DisplayStatus does.
bool TqvKLTreeUsergroups::CheckEnabled(int command, const QString &guid_nr) const
{
    return UsergroupCheckEnabled(CommandState(guid_nr), command);
}

bool TqvKLTreeUsergroups::CheckVisible(int command, const QString &guid_nr) const
{
    return UsergroupToolbuttonVisible(CommandState(guid_nr), command);
}

QString TqvKLTreeUsergroups::RunCommand(int command, const QString &guid_nr, const QString &data)
{
    QString result;
    ExecutePopupmenuCommand(command, guid_nr, result, data);
    return result;
}

// Central place for menu and toolbar commands: settles the key, runs the command, stores the
// filter settings and reads again where needed. The rights are checked in the action methods and
// services called from here, apart from the reminder, whose rights are checked in its branch.
void TqvKLTreeUsergroups::ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result,
                                                  const QString &data)
{
    // A copy, because the action for a new group writes the new key into it and the event at the
    // end reports it.
    QString key = guid_nr.isEmpty() ? SelectedUsergroup_Nr() : guid_nr;
    // A command handled there ends here: no settings are written, nothing is read again and
    // OnAfterExecuteCommand is not raised.
    if (HandledBeforeExecute(command, key, result))
        return;
    result = key;
    bool reread = false;
    // Points into a node, so it is invalid once the tree has been read. That is why the branches
    // read as their last step or set reread and leave the reading to the end.
    const PUsergroupRec focused = SelectedData();
    switch (command) {
    case pmcugNew: ExecuteActionNew(key); break;
    case pmcugEdit: ExecuteActionEdit(key); break;
    case pmcugDelete: ExecuteActionDelete(key); break;
    case pmcugPrint: ExecuteActionPrint(key, QString()); break;
    case pmcugExpandAll:
        FullExpand();
        DisplayStatus();
        break;
    case pmcugCollapseAll:
        FullCollapse();
        DisplayStatus();
        break;
    case pmcugReminderAdd:
        if (focused && KLHasAnyRight({QString(kUserRightReminderNew), QString(kUserRightReminderEdit)})) {
            QString reminder;
            ShowReminderEdit(window(), reminder, focused->Groupname, QString(), TDateTime(), KLCurrentUserNr(),
                             focused->usergroup_nr, QStringLiteral("usergroups"));
        }
        break;
    // The button is found by its tag, which equals the command number. Its menu is filled when it
    // opens, in ClearMenu.
    case pmcugFilterOpenPopupmenu:
    case pmcugFilterCategoryOpenPopupmenu:
    case pmcugFilterUsergroupOpenPopupmenu:
        if (TToolbuttonExtended *b = GetToolbuttonByTag(Toolbar(), command))
            b->showMenu();
        break;
    case pmcugFilterShowAll:
    case pmcugFilterAssignedRightsOnly:
    case pmcugFilterUnassignedRightsOnly:
    case pmcugFilterAndroidOnly:
    case pmcugFilterVisibilityRightsOnly:
    case pmcugFilterWebOnly:
    case pmcugFilterWorktimeOnly:
    case pmcugFilterProjecttimeOnly:
        // The cast is sound because the labels above are exactly the commands that stand for a
        // filter; the -1 for other commands can't occur here.
        FilterState = TqvKLTreeUsergroupsFilterState(UsergroupFilterOfCommand(command));
        reread = true;
        break;
    case pmcugFilterCategoryAll:
        FilterRightCategoryId = 0;
        reread = true;
        break;
    // The category number comes as text in data, and text that is no number counts as 0. With a
    // category set, the tree is read and opened fully so that the filtered rights are in view at
    // once.
    case pmcugFilterCategorySet: {
        bool number = false;
        const int category = data.toInt(&number);
        FilterRightCategoryId = number ? category : 0;
        if (FilterRightCategoryId > 0) {
            Read(QString());
            FullExpand();
        }
        break;
    }
    case pmcugFilterUsergroupAll:
        FilterUsergroup_Nr.clear();
        reread = true;
        break;
    // The group key comes in data, not in guid_nr. The read happens here because the filtered
    // group is to be opened after it.
    case pmcugFilterUsergroupSet:
        FilterUsergroup_Nr = data;
        if (!data.isEmpty()) {
            Read(QString());
            ExpandFirstNode();
            DisplayStatus();
        }
        break;
    case pmcugSelectAllRights:
    case pmcugUnselectAllRights: break;
    // guid_nr carries the ";" list of rights for this command, so the group to change is taken
    // from the selection.
    case pmcugAddRight:
        if (focused && UsergroupAddRights(focused->usergroup_nr, guid_nr))
            Read(focused->usergroup_nr);
        break;
    case pmcugRemoveRight:
        if (focused && focused->nodetype == ntugUserright &&
            UsergroupRemoveRight(focused->usergroup_nr, focused->usergroupright_nr)) {
            // With boxes the catalogue stays listed, so the right just loses its tick. Without
            // boxes the node stood for the assigned row and goes with it.
            if (HasOption(klopCheckboxSupport)) {
                SetCheckStateQuietly(focused->node, csUncheckedNormal);
                RecalcItemCount();
            } else {
                DeleteNodeFocusSibling(focused->node);
            }
        }
        break;
    // The new member has to be read with its membership row, so the tree is read again instead of
    // adding a node here.
    case pmcugAddUser:
        if (UsergroupAddMemberByPicker(window(), key))
            Read(focused ? focused->usergroup_nr : key);
        break;
    // The focused node holds the membership row to cancel. Just this node goes, so no read is
    // needed, but the group's count has to be worked out again.
    case pmcugRemoveUser:
        if (focused && focused->nodetype == ntugUser &&
            UsergroupRemoveMember(window(), focused->userusergroup_nr, focused->username)) {
            DeleteNodeFocusSibling(focused->node);
            RecalcItemCount();
        }
        break;
    case pmcugDuplicate: {
        QString copy;
        // The read at the end returns to the group that was copied or, with an empty key, to the
        // selected one.
        reread = UsergroupDuplicate(focused ? focused->usergroup_nr : key, copy);
        break;
    }
    case pmcugSetDefault:
        UsergroupSetDefault(window(), key);
        // Another group may lose the flag in the same step, and its icon and type text depend on
        // it, so the list as a whole is read again.
        reread = true;
        break;
    case pmcugChangeDescription: {
        const PUsergroupRec group = FindByNr(key);
        // The dialog starts with the present description. If it is cancelled, the && stops before
        // anything is written.
        QString text = group ? group->description : QString();
        reread = InputTextDialog(window(), QStringLiteral("Beschreibung ändern"), QStringLiteral("Beschreibung"), text) &&
                 UsergroupChangeDescription(key, text);
        break;
    }
    case pmcugRecreateRights: reread = UsergroupRecreateRights(window()); break;
    default: break;
    }
    // Stores the filters that the command may have changed, so they are there for ReadUserparams.
    // This runs for commands that change no filter as well.
    WriteUserparams(QString(), activeconfigid);
    if (reread)
        Read(key);
    Q_EMIT OnAfterExecuteCommand(command, key);
}

// Needs the right, no blocking option and a tree that isn't read-only. The key of the new group
// goes back through guid_nr; it is cleared first, so after a cancelled dialog it is empty.
bool TqvKLTreeUsergroups::ExecuteActionNew(QString &guid_nr)
{
    if (!KLHasRight(kUsergroupRightNew) || HasOption(klopActionDisabledNew) || ReadOnly())
        return false;
    guid_nr.clear();
    bool result = false;
    // A handler set by the host replaces the built-in dialog and reports through result whether a
    // read is needed.
    if (OnActionNewClicked) {
        OnActionNewClicked(this, guid_nr, result);
    } else {
        QString name;
        result = InputTextDialog(window(), QStringLiteral("Neue Rechtegruppe"), QStringLiteral("Gruppenname"), name) &&
                 UsergroupCreate(name, guid_nr);
    }
    if (result)
        Read(guid_nr);
    return result;
}

// What "edit" means depends on the selection: a member opens the employee dialog, a group is
// renamed, other nodes and the fixed group give false. A host handler comes before all of this.
bool TqvKLTreeUsergroups::ExecuteActionEdit(const QString &guid_nr)
{
    if (!KLHasRight(kUsergroupRightEdit) || HasOption(klopActionDisabledEdit) || ReadOnly())
        return false;
    QString key = guid_nr.isEmpty() ? SelectedUsergroup_Nr() : guid_nr;
    bool result = false;
    const PUsergroupRec focused = SelectedData();
    if (OnActionEditClicked) {
        OnActionEditClicked(this, key, result);
    } else if (focused && focused->nodetype == ntugUser) {
        // The opener is replaceable and may be empty; the edit then counts as not done.
        result = UserEditOpener && UserEditOpener(window(), focused->user_nr);
    } else if (focused && focused->nodetype == ntugUsergroup && !UsergroupIsFixed(focused->usergroup_nr)) {
        QString name = focused->Groupname;
        result = InputTextDialog(window(), QStringLiteral("Rechtegruppe umbenennen"), QStringLiteral("Gruppenname"),
                                 name) &&
                 UsergroupRename(focused->usergroup_nr, name);
    }
    if (result)
        Read(key);
    return result;
}

// Branches by the kind of the selected node: a group is deleted with its questions, while a member
// or a right is taken out of its group through the matching command, so the handling around
// commands applies to them too.
bool TqvKLTreeUsergroups::ExecuteActionDelete(const QString &guid_nr)
{
    if (!KLHasRight(kUsergroupRightDelete) || HasOption(klopActionDisabledDelete) || ReadOnly())
        return false;
    QString key = guid_nr.isEmpty() ? SelectedUsergroup_Nr() : guid_nr;
    if (OnActionDeleteClicked) {
        bool result = false;
        OnActionDeleteClicked(this, key, result);
        if (result)
            Read(key);
        return result;
    }
    const PUsergroupRec focused = SelectedData();
    bool result = false;
    // Members and rights carry their group's key, so this test also keeps the nodes beneath the
    // fixed group from being removed this way.
    if (focused && !UsergroupIsFixed(focused->usergroup_nr)) {
        switch (focused->nodetype) {
        case ntugUsergroup: result = DeleteSelected(true); break;
        case ntugUser: RunCommand(pmcugRemoveUser, key); break;
        case ntugUserright: RunCommand(pmcugRemoveRight, key); break;
        default: break;
        }
    }
    RecalcItemCount();
    return result;
}

bool TqvKLTreeUsergroups::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    return PrintThroughHost(pmcugPrint, guid_nr, guid_nr.isEmpty() ? SelectedUsergroup_Nr() : guid_nr);
}

// ---- check boxes

void TqvKLTreeUsergroups::DoChecked(PVirtualNode node)
{
    // Read sets NoCheckEvent while it builds the nodes; without this test loading the list would
    // write its own ticks back.
    if (NoCheckEvent || NoEvents || !node)
        return;
    const PUsergroupRec rec = Rec(node);
    if (!rec)
        return;
    // With members shown and no master employee there is nobody the tick could apply to, so it is
    // ignored.
    if (OptionsExt.contains(kloeugShowUsers) && MasterUser_Nr.isEmpty())
        return;
    // This is the state after the click, so the opposite of it is what a failed write has to
    // restore. A mixed box counts as off.
    const bool on = ticked(node->checkState);
    switch (rec->nodetype) {
    case ntugUsergroup:
        if (MasterUser_Nr.isEmpty())
            return;
        // False also means that nothing had to be written or the right was missing; the box goes
        // back in those cases too.
        if (!UsergroupSetMembership(MasterUser_Nr, rec->usergroup_nr, on))
            SetCheckStateQuietly(node, on ? csUncheckedNormal : csCheckedNormal);
        break;
    case ntugUserright:
        // The view has already changed the box, so the locked state is put back first and then the
        // message is shown. The early return leaves out counting and OnAfterChecked, as nothing
        // has changed.
        if (UsergroupIsFixed(rec->usergroup_nr)) {
            SetCheckStateQuietly(node, isAnonymizeRight(rec->right_nr) ? csUncheckedPressed : csCheckedPressed);
            QString unused;
            UsergroupSetRight(rec->usergroup_nr, rec->right_nr, on, unused);   // shows the message, writes nothing
            viewport()->update();
            return;
        }
        // The row key is passed by reference: a ticked right gets the key of its revived or
        // inserted row in the record, and the command for removing a right needs that key later.
        // Refused and Failed both put the box back.
        if (UsergroupSetRight(rec->usergroup_nr, rec->right_nr, on, rec->usergroupright_nr) !=
            TUsergroupRightTick::Written)
            SetCheckStateQuietly(node, on ? csUncheckedNormal : csCheckedNormal);
        break;
    case ntugRightsgroup:
        // Stops before the loop, which would otherwise show the message once for each right of the
        // category.
        if (UsergroupIsFixed(rec->usergroup_nr)) {
            SetCheckStateQuietly(node, csCheckedPressed);
            ShowMessageOwner(nullptr, kUsergroupFixedRightsMessage, QString(), TMsgDlgType::mtInformation);
            return;
        }
        // Each right goes through this method itself and is written on its own. A category with 5
        // rights makes five writes and raises OnAfterChecked six times, five for the rights and
        // one for the category.
        for (PVirtualNode child = GetFirstChild(node); child; child = GetNextSibling(child)) {
            SetCheckStateQuietly(child, node->checkState);
            DoChecked(child);
        }
        // A right that was refused has had its box put back, so the category's state is derived
        // from its children instead of keeping the clicked one.
        SetCheckStateQuietly(node, CheckChildCheckMarksForCheckstate(node));
        break;
    case ntugUser: break;
    }
    RecalcItemCount();
    DisplayStatus();
    viewport()->update();
    Q_EMIT OnAfterChecked();
}

// ---- drag and drop

bool TqvKLTreeUsergroups::AcceptsEmployeeDrop(const QObject *source, const TVirtualNode *target) const
{
    // A drop is welcome from an employee list, not from this tree or another widget. The class is
    // asked by its name, so its header isn't needed here, but the text has to match the class name
    // with its namespace.
    const auto *tree = qobject_cast<const TqvKLCustomTree *>(source);
    if (!tree || tree == this || !tree->inherits("kl::TqvKLTreeUsers"))
        return false;
    // Just a group node can take employees; its members and rights don't pass the drop on to it. A
    // missing target has no record and is refused.
    const PUsergroupRec rec = Rec(target);
    return rec && rec->nodetype == ntugUsergroup && KLHasRight(kUsergroupRightEdit);
}

// Takes one key or several separated by ";" and gives true when at least one employee became a
// member. Empty parts are skipped, so "A;;B" is two employees.
bool TqvKLTreeUsergroups::DropEmployees(const QString &userList, const QString &usergroup_nr)
{
    bool any = false;
    // The call stands before "|| any" on purpose: the other way round, the first success would
    // keep the remaining employees from being added.
    for (const QString &user : userList.split(u';', Qt::SkipEmptyParts))
        any = UsergroupAddMember(usergroup_nr, user.trimmed()) || any;
    // One read after the last employee instead of one for each. It also runs when nobody was
    // added.
    Read(usergroup_nr);
    return any;
}

// Just groups can be dragged out; with another kind of node selected the gesture does nothing.
void TqvKLTreeUsergroups::startDrag(Qt::DropActions supportedActions)
{
    const PUsergroupRec rec = SelectedData();
    if (!rec || rec->nodetype != ntugUsergroup)
        return;
    auto *mime = new QMimeData;
    mime->setData(kDragMime, rec->usergroup_nr.toUtf8());
    auto *drag = new QDrag(this);
    // The drag takes over the mime data here, so neither object is deleted in this method.
    drag->setMimeData(mime);
    // Copying is preferred, as a drag doesn't take the group out of this list. If the view offers
    // no copy, its own actions are passed on.
    drag->exec(supportedActions & Qt::CopyAction ? Qt::CopyAction : supportedActions);
}

// A coarse test, as no target is known yet when the pointer enters. Whether the list and the node
// under the pointer fit is decided by dragMoveEvent.
void TqvKLTreeUsergroups::dragEnterEvent(QDragEnterEvent *event)
{
    if (qobject_cast<const TqvKLCustomTree *>(event->source()) && event->source() != this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TqvKLTreeUsergroups::dragMoveEvent(QDragMoveEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool onItem = index.isValid() && dropIndicatorPosition() == QAbstractItemView::OnItem;
    const QRect rect = visualRect(index);
    const int y = event->position().toPoint().y();
    // The inner part of the row counts as a hit even when Qt's drop indicator doesn't say so; a
    // margin at the top and bottom is left out. For a row from 40 to 59, y from 43 to 56 is
    // inside.
    const bool inside = index.isValid() && y > rect.top() + 2 && y < rect.bottom() - 2;
    if ((onItem || inside) && AcceptsEmployeeDrop(event->source(), NodeOfIndex(index)))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Tests source and target again, because the drop must not depend on what an earlier move event
// allowed.
void TqvKLTreeUsergroups::dropEvent(QDropEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    PVirtualNode target = NodeOfIndex(index);
    if (!AcceptsEmployeeDrop(event->source(), target)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Opened before the read in DropEmployees: a group that already has children is then noted as
    // expanded and is open again afterwards.
    SetExpanded(target, true);
    // The cast can't fail here, since AcceptsEmployeeDrop has refused any source that isn't such a
    // tree.
    const auto *source = qobject_cast<const TqvKLCustomTree *>(event->source());
    DropEmployees(source->SelectedUser_Nr(), Rec(target)->usergroup_nr);
}

// ---- header, toolbar, menus, status

void TqvKLTreeUsergroups::Initialize(int settingsid)
{
    // Adds the default buttons just where the host has said nothing; an entry that is already
    // there, also a false one, is kept.
    for (int tag : UsergroupDefaultToolbarTags(CommandState()))
        if (!VisibleButtons.count(tag))
            VisibleButtons[tag] = true;
    TqvWTCommandList::Initialize(settingsid);
    SetNodeImages(GetGuiIconList(false));
}

// The columns have to be added in the order of TUsergroupTreeColumnIndex, as the code addresses
// them by these numbers. A column that isn't wanted is therefore added hidden and not left out, so
// that those behind it keep their index.
void TqvKLTreeUsergroups::CreateHeader()
{
    TqvWTCommandList::CreateHeader();
    setSelectionMode(QAbstractItemView::SingleSelection);
    const bool rights = OptionsExt.contains(kloeugShowRights);
    const TSysConfiguration *config = KLSysConfiguration();
    // Without settings the Android column stays hidden.
    const bool sync = config && config->ModuleActiveSync;
    AddColumn(QStringLiteral("Rechtegruppe"), 200, 80, -1, fColumnsAvailable.contains(klcugName));
    AddColumn(QStringLiteral("Typ"), 80, 80, -1, fColumnsAvailable.contains(klugType));
    AddColumn(QStringLiteral("Beschreibung"), 300, 80, -1, fColumnsAvailable.contains(klcugDescription));
    AddColumn(QStringLiteral("Vorhanden für Android"), 120, 80, -1, rights && sync, Qt::AlignCenter);
    AddColumn(QStringLiteral("Vorhanden für Web"), 120, 80, -1, rights, Qt::AlignCenter);
    AddColumn(QStringLiteral("Vorhanden für Arbeitszeiterf."), 160, 80, -1, rights, Qt::AlignCenter);
    SetSortColumn(0);
}

// Builds the buttons from one snapshot of the command state. The names of the separators and the
// tags are used again in DisplayStatus, so a change here needs the same change there.
void TqvKLTreeUsergroups::CreateToolbar()
{
    TqvWTCommandList::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    const TUsergroupCommandState s = CommandState();
    // With none of the four rights the three edit buttons are still put on the bar as visible;
    // whether they can be clicked is decided by UsergroupCheckEnabled in add.
    const bool noRights = !s.rightNew && !s.rightEdit && !s.rightDelete && !s.rightView;
    const auto click = [this](QObject *sender) { ToolbuttonClick(sender); };
    // Runs when a drop-down menu opens. The menus are created empty and filled by ClearMenu at
    // that moment, so they show the current filter and the current groups.
    const auto popup = [this](QObject *sender) {
        if (auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender))
            ClearMenu(menu);
    };
    const auto add = [&](const QString &caption, int tag, int image, const QString &hint, bool visible) {
        KLAddToolbutton(tb, caption, tag, image, hint, visible, click, UsergroupCheckEnabled(s, tag));
    };
    const auto dropdown = [&](const QString &caption, int tag, int image, const QString &hint, bool visible) {
        KLCreateToolbutton(tb, caption, tag, image, hint, visible, click, tbsDropDown, popup, nullptr, true, true);
    };
    add(QStringLiteral("Neue Gruppe"), pmcugNew, 0, QStringLiteral("Neue Rechtegruppe"),
        noRights || UsergroupToolbuttonVisible(s, pmcugNew));
    add(QStringLiteral("Löschen"), pmcugDelete, 1, QStringLiteral("Löschen"),
        noRights || UsergroupToolbuttonVisible(s, pmcugDelete));
    add(QStringLiteral("Umbenennen"), pmcugEdit, 2, QStringLiteral("Umbenennen"),
        noRights || UsergroupToolbuttonVisible(s, pmcugEdit));
    KLAddToolbarSeparator(tb, QStringLiteral("sepCollapse"), s.rootHasChildren);
    add(QStringLiteral("Auf"), pmcugExpandAll, 67, QStringLiteral("Alles aufklappen"), s.rootHasChildren);
    add(QStringLiteral("Zu"), pmcugCollapseAll, 66, QStringLiteral("Alles zuklappen"), s.rootHasChildren);
    KLAddToolbarSeparator(tb, QStringLiteral("sepUser"), UsergroupToolbuttonVisible(s, pmcugAddUser));
    add(QStringLiteral("Mitarb. zu Gruppe hinzuf."), pmcugAddUser, 53, QStringLiteral("Mitarb. zu Gruppe hinzuf."),
        UsergroupToolbuttonVisible(s, pmcugAddUser));
    add(QStringLiteral("Mitarb. aus Gruppe entf."), pmcugRemoveUser, 54, QStringLiteral("Mitarb. aus Gruppe entf."),
        UsergroupToolbuttonVisible(s, pmcugRemoveUser));
    KLAddToolbarSeparator(tb, QStringLiteral("sepFilter"), true);
    dropdown(QStringLiteral("Anzeigefilter"), pmcugFilterOpenPopupmenu, 35, QStringLiteral("Rechte filtern"),
             s.rightsMode);
    dropdown(QStringLiteral("Rechtegruppe"), pmcugFilterUsergroupOpenPopupmenu, 169,
             QStringLiteral("Filter auf Rechtegruppe"), true);
    dropdown(QStringLiteral("Kategorie"), pmcugFilterCategoryOpenPopupmenu, 99, QStringLiteral("Filter auf Kategorie"),
             s.rightsMode);
    if (s.showHelp) {
        KLAddToolbarSeparator(tb, QStringLiteral("sepHelp"), true);
        // The help button has the number 304, which lies outside the command enumeration;
        // DisplayStatus names the same number to switch its visibility.
        add(QStringLiteral("Hilfe"), 304, 94, QStringLiteral("Hilfe aufrufen"), true);
    }
}

// Empties a menu through the base class and fills it again if it belongs to one of the three
// filter buttons. Other menus are left to the base class.
void TqvKLTreeUsergroups::ClearMenu(QMenu *menu)
{
    TqvWTCommandList::ClearMenu(menu);
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    const int tag = dropdown->Tag;
    if (tag != pmcugFilterOpenPopupmenu && tag != pmcugFilterCategoryOpenPopupmenu &&
        tag != pmcugFilterUsergroupOpenPopupmenu)
        return;
    const QString title = tag == pmcugFilterOpenPopupmenu           ? QStringLiteral("Anzeigefilter")
                          : tag == pmcugFilterCategoryOpenPopupmenu ? QStringLiteral("Filter auf Kategorie")
                                                                    : QStringLiteral("Filter auf Rechtegruppe");
    // the current filter's entry checked, under the title when the toolbar shows no captions
    const auto entries = [&](TKLTreeMenu list, const std::function<bool(const TKLTreeMenuItem &)> &current) {
        // The list is the lambda's own copy, so the check marks can be set in it. Each filter menu
        // brings its own test for the current entry.
        for (TKLTreeMenuItem &e : list)
            if (!e.isSeparator())
                e.checked = current(e);
        KLAddTreeMenuItems(*this, menu, nullptr,
                           KLTreeMenuWithHeader(KLToolbarShowsCaptions(Toolbar()), title, std::move(list)));
    };
    if (tag == pmcugFilterOpenPopupmenu) {
        entries(UsergroupFilterMenu(ModuleEnv ? ModuleEnv() : TUsergroupModuleEnv{}),
                [&](const TKLTreeMenuItem &e) { return UsergroupFilterOfCommand(e.command) == int(FilterState); });
    } else if (tag == pmcugFilterCategoryOpenPopupmenu) {
        entries(UsergroupCategoryMenu(), [&](const TKLTreeMenuItem &e) {
            return e.command == pmcugFilterCategoryAll ? FilterRightCategoryId == 0
                                                       : e.data.toInt() == FilterRightCategoryId;
        });
    } else {
        // This menu lists the live groups without regard to the present group filter, so that one
        // can change straight from one group to another.
        TKLTreeMenu list{UsergroupMenuEntry(QStringLiteral("Alle Anzeigen"), pmcugFilterUsergroupAll, -1, QString()),
                         KLTreeMenuSeparator()};
        // If the query fails, the menu still opens with "Alle Anzeigen" and the groups read up to
        // then, so the filter can be taken off.
        try {
            auto q = KLDBOpenSQL(QStringLiteral("select usergroup_nr, groupname, isdefault from usergroups where "
                                                "storniert is null order by groupname"),
                                 true, KLDBMainConnection());
            for (q->First(); !q->Eof(); q->Next()) {
                const QString key = q->Fields(0).AsString().trimmed();
                list.push_back(UsergroupMenuEntry(q->Fields(1).AsString(), pmcugFilterUsergroupSet,
                                                  UsergroupImageIndex(key, q->Fields(2).AsInteger() == 1), key));
            }
        } catch (const std::exception &) {
        }
        entries(std::move(list), [&](const TKLTreeMenuItem &e) {
            return e.command == pmcugFilterUsergroupAll ? FilterUsergroup_Nr.isEmpty()
                                                        : KLSameKey(e.data, FilterUsergroup_Nr);
        });
    }
}

void TqvKLTreeUsergroups::PopupmenuPopup(QObject *Sender)
{
    TqvWTCommandList::PopupmenuPopup(Sender);
    AppendPlainMenu(PopupMenuOf(Sender), UsergroupPopupMenu(CommandState()));
}

// Brings the toolbar in line with focus, filters and rights: what can be clicked, icon and caption
// of the filter buttons, then what is visible. It runs after each change of focus and each opening
// or closing of a node, so it should stay quick.
void TqvKLTreeUsergroups::DisplayStatus()
{
    TqvWTCommandList::DisplayStatus();
    if (!IsInitialized())
        return;
    QToolBar *tb = Toolbar();
    if (!tb || KLToolbarButtons(tb).empty())
        return;
    // One snapshot serves the whole method, so the buttons are judged by the same state.
    const TUsergroupCommandState s = CommandState();
    EnableToolbarButtons(tb, pmcugRecreateRights, [&s](int tag) { return UsergroupCheckEnabled(s, tag); });
    // The filter buttons show their state themselves: the caption names the current choice, and
    // category and display filter also change their icon while a filter is on.
    if (TToolbuttonExtended *b = GetToolbuttonByTag(tb, pmcugFilterCategoryOpenPopupmenu)) {
        b->ImageIndex = FilterRightCategoryId != 0 ? 121 : 99;
        b->setText(UsergroupCategoryCaption(FilterRightCategoryId));
    }
    if (TToolbuttonExtended *b = GetToolbuttonByTag(tb, pmcugFilterOpenPopupmenu)) {
        b->ImageIndex = FilterState != klfsugAll ? 124 : 35;
        b->setText(UsergroupFilterCaption(FilterState));
    }
    if (TToolbuttonExtended *b = GetToolbuttonByTag(tb, pmcugFilterUsergroupOpenPopupmenu)) {
        QString caption = QStringLiteral("< Alle Rechtegruppen>");
        // Text that is no GUID doesn't filter the groups in the SQL either, so the caption for all
        // groups fits it. For a real key the name is read from the database at each call.
        if (KLIsGuidKeyText(FilterUsergroup_Nr))
            caption = KLModelFirstValue(nullptr,
                                        QStringLiteral("select groupname from usergroups where usergroup_nr = :ugkey"),
                                        {{QStringLiteral("ugkey"), FilterUsergroup_Nr}});
        b->setText(caption);
    }
    for (int tag : {int(pmcugNew), int(pmcugDelete), int(pmcugEdit), int(pmcugExpandAll), int(pmcugCollapseAll),
                    int(pmcugAddUser), int(pmcugRemoveUser), int(pmcugFilterOpenPopupmenu),
                    int(pmcugFilterUsergroupOpenPopupmenu), int(pmcugFilterCategoryOpenPopupmenu), 304})
        SetToolbuttonVisibleByTag(tb, tag, UsergroupToolbuttonVisible(s, tag));
    SetSeparatorVisibleForTags(tb, QStringLiteral("sepCollapse"), {pmcugExpandAll, pmcugCollapseAll});
    SetSeparatorVisibleForTags(tb, QStringLiteral("sepUser"), {pmcugAddUser, pmcugRemoveUser});
    SetSeparatorVisible(tb, QStringLiteral("sepHelp"), s.showHelp);
    // Has to follow the visibility of buttons and separators, as it depends on what is left
    // between them.
    TidyToolbarSeparators(tb);
    // Comes last, so the host's choice in VisibleButtons is applied on top of the rules above.
    ApplyVisibleButtons();
}

// Restores the three filters of the list. If the base class can't read its part, the filters keep
// their values.
bool TqvKLTreeUsergroups::ReadUserparams(int configid)
{
    if (!TqvWTCommandList::ReadUserparams(configid))
        return false;
    // The filter is stored as its number, so the order of TqvKLTreeUsergroupsFilterState must stay
    // as it is. Numbers from 0 to 7 are taken over; a stored 9 gives klfsugAll instead of an
    // invalid state.
    const int state = KLReadUserParam(section, QStringLiteral("FilterState"), TVariant::fromInteger(0)).toInt();
    FilterState = state >= klfsugAll && state <= klfsugProjecttimeOnly ? TqvKLTreeUsergroupsFilterState(state)
                                                                       : klfsugAll;
    FilterRightCategoryId =
        KLReadUserParam(section, QStringLiteral("FilterRightCategoryId"), TVariant::fromInteger(0)).toInt();
    FilterUsergroup_Nr = KLReadUserParam(section, QStringLiteral("FilterUsergroup_Nr"), TVariant(QString())).toString();
    return true;
}

// Counterpart of ReadUserparams; both have to use the same names and value types.
bool TqvKLTreeUsergroups::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvWTCommandList::WriteUserparams(settingsname, configid))
        return false;
    KLWriteUserParam(section, QStringLiteral("FilterState"), TVariant::fromInteger(int(FilterState)));
    KLWriteUserParam(section, QStringLiteral("FilterRightCategoryId"), TVariant::fromInteger(FilterRightCategoryId));
    KLWriteUserParam(section, QStringLiteral("FilterUsergroup_Nr"), TVariant(FilterUsergroup_Nr));
    return true;
}

// Notes the open nodes by keys that are still right after a new read, when the nodes themselves
// are gone. Nodes without children are left out.
void TqvKLTreeUsergroups::SaveExpansionState(QStringList &list)
{
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        if (!n->hasChildren() || !Expanded(n))
            continue;
        const PUsergroupRec rec = Rec(n);
        if (!rec)
            continue;
        // Categories are tested first, as they also carry their group's key. Category 3 of group G
        // is noted as "G3", the group itself as "G"; RestoreExpansionState builds the same text,
        // without the "#" of the node key.
        if (rec->rightsgroup > 0 && !rec->usergroup_nr.isEmpty())
            list << rec->usergroup_nr + QString::number(rec->rightsgroup);
        else if (!rec->usergroup_nr.isEmpty())
            list << rec->usergroup_nr;
        else if (!rec->userusergroup_nr.isEmpty())
            list << rec->userusergroup_nr;
    }
}

// An empty list means that nothing was open before, as on the first read; the stored state is used
// then. Nodes are just opened here, none is closed.
void TqvKLTreeUsergroups::RestoreExpansionState(const QStringList &list)
{
    const QStringList keys = list.isEmpty() ? StoredExpansionState() : list;
    if (keys.isEmpty())
        return;
    const QSet<QString> set(keys.begin(), keys.end());
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const PUsergroupRec rec = Rec(n);
        if (!rec || !n->hasChildren())
            continue;
        // The group's plain key counts just for nodes without a category number. Without that
        // condition an open group would open its categories too, because they hold the same group
        // key.
        const bool expand = (rec->rightsgroup == 0 && set.contains(rec->usergroup_nr)) ||
                            (!rec->userusergroup_nr.isEmpty() && set.contains(rec->userusergroup_nr)) ||
                            (rec->rightsgroup > 0 && set.contains(rec->usergroup_nr + QString::number(rec->rightsgroup)));
        if (expand)
            SetExpanded(n, true);
    }
}

// The base class goes first so that the focus is settled. The toolbar follows after the event, as
// the command state depends on the focused node.
void TqvKLTreeUsergroups::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvWTCommandList::currentChanged(current, previous);
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

} // namespace kl
