// The contact list: construction, filters, header, view settings, reading
// through the headless statement and node builder, the refresh of one
// contact, the broadcast, the expansion state and the face of the rows.
#include "contactlisttree.h"

#include "contactlistcolumns.h"
#include "contactlistnodes.h"

#include "guidkeys.h"
#include "kl_colors.h"
#include "kl_graphics.h"
#include "kl_treeitemchanged.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "textformat.h"
#include "userfieldcaptions.h"

#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>

namespace kl {

// Shows contacts as a tree, flat or under group rows, and keeps it in step with the database. A
// full read turns the filter in View plus the live header sort into one statement, loads the rows
// into records, builds blocks of group and contacts, and hangs each record on its node; the
// delegate and model hooks later draw, label and compare from those records. A change to one
// contact runs the same statement narrowed by its key and patches that node alone. NoEvents is
// shared by the code that moves the focus, so that handlers are not told of intermediate steps.
Q_LOGGING_CATEGORY(klContactListLog, "kl.contacts.list")

namespace {

const QString kContactListTreeGuid = QStringLiteral("{0B7E3C51-94D2-4A8F-B6E1-5C2D9A7F3E48}");

// Keys are compared without regard to case, so "{ab}" and "{AB}" name the same contact.
bool sameKey(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The key a node records in the expansion state: its client, else its contact, else its group.
QString expansionKey(const TContactListRec &rec)
{
    // Contacts of one client record the same key here, so a saved key can stand for more than one
    // node.
    if (!rec.client_Nr.isEmpty())
        return rec.client_Nr;
    if (!rec.contact_nr.isEmpty())
        return rec.contact_nr;
    return rec.groupby;
}

// In this byte order 0x800000 is blue 128, green 0, red 0.
constexpr quint32 kGroupTextColor = 0x800000;  // navy, stored blue-green-red
constexpr int kBlendAlpha = 145;
// Besides zero, this value also means that a record has no colour; paint blends nothing for it.
constexpr TKLNodeColor kColorNone = 0x1FFFFFFF;

} // namespace

void KLRegisterContactListPickerTree()
{
    // The creator is stored as a lambda, so no tree exists until a picker calls it; the given
    // parent becomes the Qt parent of the new tree.
    KLPickerTreeFactories().ContactList = [](QWidget *parent) -> TKLContactListTreeIntf * {
        return new TqvKLTreeContactList(parent);
    };
}

// ---- the face of the rows

class TContactListDelegate : public TKLTreeDelegate {
public:
    explicit TContactListDelegate(TqvKLTreeContactList *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    // Group rows get bold navy text that spans the columns, with the number of children after it;
    // contact rows keep the default look.
    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TContactListRec *rec = TqvKLTreeContactList::Rec(node);
        TKLCellLook look;
        // While a read is under way the nodes are being rebuilt, so the default look is returned
        // without consulting the record further.
        if (!rec || m_tree->IsReading)
            return look;
        if (rec->Nodetype != ntctContact) {
            look.bold = true;
            look.color = KLColorFromStored(kGroupTextColor);
            look.spans = true;
            // The count is appended in the first visible column only, otherwise each cell of the
            // group row would repeat it.
            if (index.column() == m_tree->FirstVisibleColumn())
                look.suffix = u' ' + KLContactListGroupCountText(m_tree->ChildCount(node));
        }
        if (selected && look.color == QColor(192, 192, 192))
            look.color = QColor(128, 128, 128);
        return look;
    }

    // The colour is blended into the cell first and the base class paints afterwards, so the text
    // lies on top of the tint.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TContactListRec *rec = TqvKLTreeContactList::Rec(m_tree->NodeOfIndex(index));
        if (rec && !m_tree->IsReading) {
            const bool group = rec->Nodetype != ntctContact;
            // A group is tinted with nodecolor in its first visible column; a contact is tinted
            // with Color in the client name column, unless its client is the "none" key.
            if (group && index.column() == m_tree->FirstVisibleColumn() && rec->nodecolor > 0
                && rec->nodecolor != kColorNone)
                BlendColorRect(*painter, option.rect, TColor(quint32(rec->nodecolor)), kBlendAlpha);
            if (!group && index.column() == int(vtcctClientname) && rec->Color > 0 && rec->Color != kColorNone
                && !sameKey(rec->client_Nr, QString::fromUtf16(KLClientNoneKey)))
                BlendColorRect(*painter, option.rect, TColor(quint32(rec->Color)), kBlendAlpha);
        }
        TKLTreeDelegate::paint(painter, option, index);
    }

    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const TContactListRec *rec = TqvKLTreeContactList::Rec(m_tree->NodeOfIndex(index));
        if (!rec)
            return std::nullopt;
        // The hint uses the same text function as the cell, cut at 1000, so a cell too narrow for
        // its text can still be read in full up to that limit.
        return ShortenText(KLContactListCellText(*rec, index.column(), m_tree->FirstVisibleColumn()), 1000);
    }

private:
    TqvKLTreeContactList *m_tree;
};

void TqvKLTreeContactList::InstallDisplay()
{
    setItemDelegate(new TContactListDelegate(this));
    // Nodes are added without texts, so the model asks this hook for each cell. Changing the
    // record of a node therefore changes what its row shows, once the model is told to repaint.
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) {
        const TContactListRec *rec = Rec(node);
        return rec ? KLContactListCellText(*rec, column, std::max(0, FirstVisibleColumn())) : QString();
    };
    // Sorting compares the records, not the displayed texts. The sort order argument is ignored
    // here, and a node without a record counts as equal to its neighbour.
    Model()->compareHook = [](const TVirtualNode *a, const TVirtualNode *b, int column, Qt::SortOrder) {
        const TContactListRec *ra = Rec(a);
        const TContactListRec *rb = Rec(b);
        return ra && rb ? KLCompareContactListRecs(*ra, *rb, column) : 0;
    };
}

// ---- construction

TqvKLTreeContactList::TqvKLTreeContactList(QWidget *parent) : TqvKLCustomTree(parent)
{
    SetTreeGUID(kContactListTreeGuid);
    SetObjectname(QStringLiteral("Kontakt"));
    FOptions = TqvKLTreeOptions{klopCreateHeaderPopupmenu, klopCreatePopupmenu};
    // The set must be filled before CreateHeader runs at the end, because the header columns are
    // built from it.
    m_columnsAvailable = KLContactDefaultColumns();
    VisibilityCheckRightAll = QString::fromUtf16(clienttreerights::VisibleAll);
    VisibilityCheckRightWorkgroup = QString::fromUtf16(clienttreerights::VisibleWorkgroup);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // contact rows can be dragged onto a client group (startDrag, dragMoveEvent)
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // The static initialiser runs once per process, so the class is registered for item changes by
    // the first tree built and not again by later ones.
    static const bool registered = [] {
        KLRegisterItemChangedTree<TqvKLTreeContactList>(TKLTreeClass::ContactList);
        return true;
    }();
    Q_UNUSED(registered);
    InstallDisplay();
    CreateHeader();
}

TqvKLTreeContactList::~TqvKLTreeContactList() = default;

TqvKLCustomTree *TqvKLTreeContactList::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeContactList(parentcontrol);
}

const TContactListRec *TqvKLTreeContactList::Rec(const TVirtualNode *node)
{
    // The pointer form of any_cast yields null when the node holds no contact record, so callers
    // need one null check for both cases. The pointer refers into the node and is valid only until
    // the node is deleted or its data is replaced.
    return node ? std::any_cast<TContactListRec>(&node->data) : nullptr;
}

TKLClientsSession TqvKLTreeContactList::Session() const
{
    // A SessionProvider, when set, takes precedence over the session of the current user, which
    // lets a caller decide under whose rights the statement is built.
    return SessionProvider ? SessionProvider() : KLCurrentClientsSession();
}

// ---- filters

void TqvKLTreeContactList::SetMasterClient_Nr(const QString &client_nr)
{
    // The comparison is exact, and an unchanged key causes no read. A new key is stored even when
    // no reread follows, so the next read uses it.
    if (client_nr == View.MasterClient_Nr)
        return;
    View.MasterClient_Nr = client_nr;
    if (RereadOnMasterChanged())
        Read(SelectedContact_Nr());
}

QString TqvKLTreeContactList::GroupByText() const
{
    return KLContactListGroupByText(View.GroupBy, m_userfieldCaptions);
}

QString TqvKLTreeContactList::DuplicatesCriteriasText() const
{
    return KLContactListDuplicatesText(View.DuplicatesCriterias);
}

bool TqvKLTreeContactList::HasFilter()
{
    // Only the filter text and the status count as a filter; a master client, the grouping and the
    // duplicate criteria do not.
    return !View.FilterText.isEmpty() || View.FilterStatus != klfsctlAll;
}

void TqvKLTreeContactList::SetColumnsAvailable(const TqvKLTreeContactListColumns &value)
{
    // Only the header is rebuilt for a new column set; the rows are not read again.
    if (value == m_columnsAvailable)
        return;
    m_columnsAvailable = value;
    CreateHeader();
}

// ---- what the list hands out

int TqvKLTreeContactList::Count() const
{
    // A row is counted when it carries a contact key, whatever its node type, unlike
    // CountByNodeType.
    int n = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TContactListRec *rec = Rec(node); rec && !rec->contact_nr.isEmpty())
            ++n;
    return n;
}

PVirtualNode TqvKLTreeContactList::FindNodeByNr(const QString &contact_nr) const
{
    // An empty key means "no contact" and must not match a record whose own key is empty.
    if (contact_nr.isEmpty())
        return nullptr;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TContactListRec *rec = Rec(node);
            rec && rec->Nodetype == ntctContact && sameKey(rec->contact_nr, contact_nr))
            return node;
    return nullptr;
}

const TContactListRec *TqvKLTreeContactList::FindByNr(const QString &contact_nr) const
{
    return Rec(FindNodeByNr(contact_nr));
}

PVirtualNode TqvKLTreeContactList::FindByNodeType(TKLContactListNodeType type) const
{
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TContactListRec *rec = Rec(node); rec && rec->Nodetype == type)
            return node;
    return nullptr;
}

int TqvKLTreeContactList::CountByNodeType(TKLContactListNodeType type) const
{
    int n = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TContactListRec *rec = Rec(node); rec && rec->Nodetype == type)
            ++n;
    return n;
}

QString TqvKLTreeContactList::SelectedContact_Nr() const
{
    const TContactListRec *rec = SelectedData();
    return rec ? rec->contact_nr : QString();
}

void TqvKLTreeContactList::SetSelectedContact_Nr(const QString &contact_nr)
{
    PVirtualNode node = FindNodeByNr(contact_nr);
    // Focus and selection move with NoEvents set, so currentChanged stays quiet and the signal
    // below goes out once instead of twice. The former value is put back rather than false,
    // because the caller may have muted events itself.
    if (node && node != FocusedNode()) {
        const bool saved = NoEvents;
        NoEvents = true;
        SetFocusedNode(node);
        SetSelected(node, true);
        NoEvents = saved;
    }
    // The signal is sent even if the key was not found or its row already had the focus.
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

QString TqvKLTreeContactList::SelectedListContact_Nr() const
{
    QStringList keys;
    // Selected group rows are skipped: a group and its contacts A and B selected together give
    // "A;B".
    for (const TVirtualNode *node : SelectedNodes())
        if (const TContactListRec *rec = Rec(node); rec && rec->Nodetype == ntctContact)
            keys << rec->contact_nr;
    return keys.join(u';');
}

QString TqvKLTreeContactList::SelectedClient_Nr() const
{
    const TContactListRec *rec = SelectedData();
    return rec ? rec->client_Nr : QString();
}

QString TqvKLTreeContactList::SelectedObjecttext() const
{
    const TContactListRec *rec = SelectedData();
    return rec ? rec->contactname : QString();
}

int TqvKLTreeContactList::SelectedContactCount() const
{
    int n = 0;
    for (const TVirtualNode *node : SelectedNodes())
        if (const TContactListRec *rec = Rec(node); rec && rec->Nodetype == ntctContact)
            ++n;
    return n;
}

QString TqvKLTreeContactList::BuildContactText(const QString &contact_nr) const
{
    // An empty key stands for the selected contact.
    const TContactListRec *rec = FindByNr(contact_nr.isEmpty() ? SelectedContact_Nr() : contact_nr);
    return rec ? KLContactListContactText(*rec) : QString();
}

// ---- the statement

TKLContactListFilter TqvKLTreeContactList::StatementFilter() const
{
    // Works on a copy, so View keeps the stored settings while the statement gets the sort column
    // and direction the header shows now. A visibility mode not yet initialised is treated as
    // "all".
    TKLContactListFilter f = View;
    f.Visibilitymode = Visibilitymode() == klvmNotInitialized ? klvmAll : Visibilitymode();
    f.SortColumn = SortColumn();
    f.SortDescending = SortDirection() == Qt::DescendingOrder;
    return f;
}

TKLContactListStatement TqvKLTreeContactList::Statement(const QString &contact_nr) const
{
    // An empty key gives the statement for the whole list, a filled one that for a single contact;
    // both share filter and session, so a refreshed row obeys the same conditions as a full read.
    return KLBuildContactListSQL(StatementFilter(), Session(), contact_nr);
}

QString TqvKLTreeContactList::BuildSQL()
{
    return Statement().sql;
}

QString TqvKLTreeContactList::GetSQLSortOrder() const
{
    return KLContactListSQLSortOrder(StatementFilter());
}

// ---- reading

PVirtualNode TqvKLTreeContactList::AddRecordNode(PVirtualNode parent, TContactListRec rec)
{
    const QString key = rec.Nodetype == ntctContact ? rec.contact_nr : rec.groupby;
    PVirtualNode node = AddNodeTextsOnDemand(parent, key, int(rec.Nodetype));
    // The node pointer must be set before the record is moved into the node, so that the stored
    // record can lead back to its own node.
    rec.node = node;
    node->data = std::move(rec);
    return node;
}

// Replaces the whole content. An empty key keeps the present selection; the result is false when
// nobody is logged on or when a master client is required but not set.
bool TqvKLTreeContactList::Read(const QString &contact_nr)
{
    if (KLCurrentUserNr().isEmpty())
        return false;
    if (!IsInitialized())
        Initialize(0);
    // Captions are refreshed before the rows are read, because the group blocks are built with
    // them.
    UpdateColumnHeaderUserdefs();
    DoBeforeRead();
    // Without a valid master key the list is emptied rather than left showing the contacts of the
    // previous master.
    if (!KLIsGuidKeyText(View.MasterClient_Nr.trimmed()) && !DisplayDataWithoutMaster()) {
        Clear();
        DisplayStatus();
        DoAfterRead();
        return false;
    }
    // The selection and the expansion state are taken from the old nodes, so both must be saved
    // before Clear removes them.
    const QString select = contact_nr.isEmpty() ? SelectedContact_Nr() : contact_nr;
    StartLoadingProgress();
    QStringList expanded;
    SaveExpansionState(expanded);
    Clear();
    m_lastStatement = Statement();
    SQL_data = m_lastStatement.sql;
    SQL_params = m_lastStatement.params;
    bool abortreading = false;
    DoReadProgress(0, 0, abortreading, rpStart);
    DoBeforeOpenSQL();
    std::vector<TContactListRec> rows;
    try {
        std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(m_lastStatement.sql, m_lastStatement.params, true);
        query->First();
        // The record count is used only if all rows have been fetched; otherwise the total is
        // passed as 0.
        const int total = query->AllRowsRead() ? query->RecordCount() : 0;
        rows = KLReadContactListRows(*query, [&](int n) {
            // Escape is looked at on every hundredth row, and only when the tree sits inside
            // another window.
            if (n % 100 == 0 && window() != this && EscapeCheckpoint())
                abortreading = true;
            // Progress is reported every 100 rows, and every 10 when the total is below 1000,
            // which includes the unknown total 0. With a total of 500, row 130 reports progress
            // but does not check Escape; with 5000, row 130 does neither.
            if (!abortreading && (n % 100 == 0 || (total < 1000 && n % 10 == 0)))
                DoReadProgress(n, total, abortreading, rpProgress);
            return !abortreading;
        });
    } catch (const std::exception &e) {
        // the database layer has shown its error box
        qCInfo(klContactListLog) << "contact rows not read:" << e.what();
        StopLoadingProgress();
        // The exception goes on to the caller, with the list already cleared.
        throw;
    }
    // The count has to be taken now, since rows is moved away when the blocks are built.
    const int read = int(rows.size());
    BeginBulkLoad();
    // Expand buttons at the root make sense only if there are group rows.
    setRootIsDecorated(View.GroupBy != klgbctNone);
    for (TKLContactListBlock &block : KLContactListBlocks(std::move(rows), View, m_userfieldCaptions)) {
        // The group node must exist before its contacts, which are added beneath it; a block
        // without a group puts its contacts at the root.
        PVirtualNode group = block.group ? AddRecordNode(nullptr, std::move(*block.group)) : nullptr;
        for (TContactListRec &contact : block.contacts)
            AddRecordNode(group, std::move(contact));
    }
    EndBulkLoad();
    DoReadProgress(read, read, abortreading, rpFinished);
    Sort();
    RestoreExpansionState(expanded);
    // With at most two root rows, or with a filter text, the root rows are opened so that hits are
    // not hidden in closed groups. Two groups open by themselves; three stay as restored.
    if (RootNodeCount() <= 2 || !View.FilterText.isEmpty())
        for (PVirtualNode node = GetFirst(); node; node = GetNextSibling(node))
            SetExpanded(node, true);
    {
        // Restoring the focus after a read is not a choice by the user, so currentChanged must not
        // announce it.
        const bool saved = NoEvents;
        NoEvents = true;
        PVirtualNode node = FindNodeByNr(select);
        if (node) {
            SetFocusedNode(node);
        } else if (Count() == 1) {
            node = GetFirst();
            SetFocusedNode(node);
        }
        if (PVirtualNode focused = FocusedNode()) {
            SetSelected(focused, true);
            scrollTo(IndexOfNode(focused), QAbstractItemView::PositionAtCenter);
        }
        NoEvents = saved;
    }
    StopLoadingProgress();
    DisplayStatus();
    DoAfterRead();
    return true;
}

PVirtualNode TqvKLTreeContactList::FindGroupNode(const QString &key) const
{
    // Groups stand at the root, so walking the siblings is enough. Unlike contact keys, group keys
    // are compared exactly.
    for (PVirtualNode node = GetFirst(); node; node = GetNextSibling(node))
        if (const TContactListRec *rec = Rec(node); rec && rec->Nodetype != ntctContact && rec->groupby == key)
            return node;
    return nullptr;
}

void TqvKLTreeContactList::RemoveWithEmptyParents(PVirtualNode node)
{
    // The parent is fetched before the node is deleted, as it can't be asked afterwards. The loop
    // then climbs and removes each ancestor left without children.
    PVirtualNode parent = NodeParent(node);
    DeleteNode(node);
    while (parent && ChildCount(parent) == 0) {
        PVirtualNode up = NodeParent(parent);
        DeleteNode(parent);
        parent = up;
    }
}

// Brings one contact up to date without a full read: it is read again and then updated, moved,
// added or removed. Returns its node, or null if it is not in the list afterwards or could not be
// read.
PVirtualNode TqvKLTreeContactList::AddContactEntry(const QString &contact_nr, bool ReSort, bool ClearSel,
                                                   bool SelectItem)
{
    if (!KLIsGuidKeyText(contact_nr.trimmed()))
        return nullptr;
    DoBeforeRead();
    std::vector<TContactListRec> rows;
    try {
        const TKLContactListStatement st = Statement(contact_nr);
        std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(st.sql, st.params, true);
        query->First();
        rows = KLReadContactListRows(*query);
    } catch (const std::exception &e) {
        // A failed read is logged and swallowed, unlike in Read, and the existing row stays as it
        // was.
        qCInfo(klContactListLog) << "contact not read again:" << e.what();
        DoAfterRead();
        return nullptr;
    }
    PVirtualNode existing = FindNodeByNr(contact_nr);
    // No row means that the contact is gone or no longer passes the filter, so its node has to
    // leave the list too.
    if (rows.empty()) {
        if (existing)
            DeleteNodeAndFocusNext(existing, true);
        DisplayStatus();
        DoAfterRead();
        return nullptr;
    }
    TContactListRec rec = std::move(rows.front());
    PVirtualNode group = nullptr;
    // The group is worked out with the same View and captions as in a full read and created if it
    // is not there yet. In an ungrouped list it stays null, which stands for the root.
    if (const std::optional<TKLContactListGroup> g = KLContactListGroupOf(rec, View, m_userfieldCaptions)) {
        group = FindGroupNode(g->key);
        if (!group)
            group = AddRecordNode(nullptr, KLContactListGroupRec(*g, rec, View.GroupBy));
    }
    PVirtualNode node = existing;
    if (node) {
        // A change of the grouped field moves the contact. The old parent is remembered before the
        // move, because only then can it be removed if it has become empty: moving the last
        // contact from group A to B deletes A.
        if (NodeParent(node) != group) {
            PVirtualNode old = NodeParent(node);
            MoveNode(node, group);
            while (old && ChildCount(old) == 0) {
                PVirtualNode up = NodeParent(old);
                DeleteNode(old);
                old = up;
            }
        }
        // The record comes fresh from the query and knows no node, so the link is set again before
        // it replaces the old data.
        rec.node = node;
        node->data = std::move(rec);
        Model()->nodeChanged(node);
    } else {
        node = AddRecordNode(group, std::move(rec));
    }
    if (ReSort)
        Sort();
    if (ClearSel)
        ClearSelection();
    if (SelectItem)
        SetSelectedContact_Nr(contact_nr);
    DisplayStatus();
    DoAfterRead();
    return node;
}

// ---- the broadcast and the expansion state

void TqvKLTreeContactList::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                       const QString &, const TKLItemChangedReceiver *)
{
    // A hidden or uninitialised list ignores the message, as does any list when the change is
    // already marked as handled. The state is never altered here.
    if (!IsInitialized() || !isVisible() || !window()->isVisible() || itemstate == klicsHandled)
        return;
    // Deleting a client also concerns this list, because contact rows carry the key of their
    // client; other client changes are ignored.
    if (itemtype == klitClient && itemstate == klicsDelete) {
        DeleteNodeByClientNr(guid_nr);
        return;
    }
    if (itemtype != klitContact)
        return;
    switch (itemstate) {
    case klicsRereadList: Read(); break;
    case klicsGoto:
        // The old selection is cleared first, since the tree allows several selected rows and the
        // new one would otherwise be added to them.
        ClearSelection();
        SetSelectedContact_Nr(guid_nr);
        break;
    case klicsDelete: DeleteNodeByNr(guid_nr); break;
    case klicsDisplayStatus: DisplayStatus(); break;
    case klicsUpdateColumnHeaderUserdefs: UpdateColumnHeaderUserdefs(); break;
    default:
        // States not named above refresh the contact and sort again. The selection is cleared
        // except for klicsUpdateAndKeepSelection, and the contact is selected only for
        // klicsUpdateAndSelect.
        AddContactEntry(guid_nr, true, itemstate != klicsUpdateAndKeepSelection, itemstate == klicsUpdateAndSelect);
        break;
    }
}

void TqvKLTreeContactList::SaveExpansionState(QStringList &list)
{
    const PVirtualNode selected = FindNodeByNr(SelectedContact_Nr());
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
        const TContactListRec *rec = Rec(node);
        if (!rec)
            continue;
        const QString key = expansionKey(*rec);
        // Besides open nodes with children, the selected contact is recorded. With a contact
        // selected the list is therefore not empty, and RestoreExpansionState does not fall back
        // to the stored state.
        if (!key.isEmpty() && ((Expanded(node) && ChildCount(node) > 0) || node == selected))
            list << key;
    }
}

void TqvKLTreeContactList::RestoreExpansionState(const QStringList &list)
{
    // An empty list, as on the first read, means that the stored state is used.
    const QStringList keys = list.isEmpty() ? StoredExpansionState() : list;
    if (keys.isEmpty())
        return;
    // Nodes are only opened, never closed, and only those with children.
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TContactListRec *rec = Rec(node); rec && ChildCount(node) > 0 && keys.contains(expansionKey(*rec)))
            SetExpanded(node, true);
}

// ---- header and view settings

void TqvKLTreeContactList::UpdateColumnHeaderUserdefs()
{
    QString text;
    if (KLReadUserfieldsContacts(text))
        m_userfieldCaptions = KLUserfieldCaptionList(TKLUserfieldKind::Contacts);
    for (int n = 1; n <= 10; ++n) {
        // Field 1 lies at vtcctUserdefined1 and field 10 nine columns further; the columns must
        // therefore be consecutive. Those the header does not have are skipped.
        const int column = int(vtcctUserdefined1) + n - 1;
        if (column < ColumnCount())
            SetColumnCaption(column, KLContactListUserfieldCaption(m_userfieldCaptions, n));
    }
}

void TqvKLTreeContactList::Initialize(int settingsid)
{
    const TKLContactListLook look = Look();
    m_availableToolbarCommands = KLContactListAvailableToolbarCommands(look);
    for (TqvKLTreeContactListPopupmenuCommand c : m_availableToolbarCommands.members())
        VisibleButtons.try_emplace(int(c), KLContactListButtonShownAtFirst(c));
    TqvKLCustomTree::Initialize(settingsid);
}

void TqvKLTreeContactList::CreateHeader()
{
    // The flag marks the time during which the columns are incomplete; it is taken back before the
    // status is displayed.
    CreatingHeader = true;
    TqvKLCustomTree::CreateHeader();
    QString text;
    if (KLReadUserfieldsContacts(text))
        m_userfieldCaptions = KLUserfieldCaptionList(TKLUserfieldKind::Contacts);
    for (const TKLContactListHeaderColumnDef &c : KLContactListHeaderColumns(m_columnsAvailable, m_userfieldCaptions))
        AddColumn(c.caption, c.width, c.minWidth, c.maxWidth, c.visible);
    SetSortDirection(Qt::AscendingOrder);
    // The sort column can be chosen only after the columns exist. If the first visible column is
    // reported as negative, column 0 is taken.
    SetSortColumn(std::max(0, FirstVisibleColumn()));
    CreatingHeader = false;
    DisplayStatus();
}

void TqvKLTreeContactList::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    if (column < 0 || column >= ColumnCount())
        return;
    // At the name column the user field captions are refreshed, before the switch below reads the
    // column's caption.
    if (column == int(vtcctName))
        UpdateColumnHeaderUserdefs();
    switch (KLContactListChooserItem(column, ColumnCaption(column))) {
    case klctciDisabled: cmd = apDisabled; break;
    case klctciHidden: cmd = apHidden; break;
    // Any other answer leaves cmd as the caller set it.
    default: break;
    }
}

bool TqvKLTreeContactList::ReadUserparams(int configid)
{
    if (!TqvKLCustomTree::ReadUserparams(configid))
        return false;
    KLApplyContactListViewSettings(KLReadContactListViewSettings(UserparamsSection(configid)), View);
    // With a single user the creator says nothing, so the column is taken out of the available
    // set, which a later CreateHeader follows, and hidden at once in the header that already
    // exists.
    if (KLIsSingleUser()) {
        m_columnsAvailable.exclude(klctCreatedBy);
        if (int(vtcctCreatedBy) < ColumnCount())
            HideColumn(int(vtcctCreatedBy));
    }
    // Sent last, so receivers find View and the columns with the new settings applied.
    Q_EMIT OnAfterReadUserparams();
    return true;
}

bool TqvKLTreeContactList::WriteUserparams(const QString &settingsname, int configid)
{
    // If the base class does not write its part, the view settings are not written either.
    if (!TqvKLCustomTree::WriteUserparams(settingsname, configid))
        return false;
    KLWriteContactListViewSettings(UserparamsSection(configid), KLContactListViewSettingsOf(View));
    return true;
}

// ---- mouse and keys

void TqvKLTreeContactList::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The row is determined before the base class handles the click. Editing starts only if that
    // row is a contact and has the focus afterwards.
    const QModelIndex index = indexAt(event->pos());
    TqvKLCustomTree::mouseDoubleClickEvent(event);
    // on the row itself, not on its expand button
    if (!index.isValid() || event->pos().x() < visualRect(index).left())
        return;
    if (const TContactListRec *rec = Rec(NodeOfIndex(index)); rec && rec->Nodetype == ntctContact
                                                               && FocusedNode() == NodeOfIndex(index))
        ExecutePopupmenuCommand(pmcctEdit);
}

void TqvKLTreeContactList::keyReleaseEvent(QKeyEvent *event)
{
    TqvKLCustomTree::keyReleaseEvent(event);
    // Acts on release of the letter key, so Ctrl must still be held at that moment. A read-only
    // list runs no command.
    if (!(event->modifiers() & Qt::ControlModifier) || GetReadOnly())
        return;
    const auto run = [&](TqvKLTreeContactListPopupmenuCommand command) {
        if (CheckEnabled(command))
            ExecutePopupmenuCommand(command);
        // The key is accepted even if the command is not enabled.
        event->accept();
    };
    if (event->key() == Qt::Key_P)
        run(pmcctPrint);
    else if (event->key() == Qt::Key_R)
        run(pmcctReminderAdd);
}

void TqvKLTreeContactList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
    if (NoEvents || IsReading)
        return;
    // Guards against re-entry: a receiver that moves the focus triggers currentChanged again,
    // which then returns at the check above. Since NoEvents was false at that check, plain false
    // restores it.
    NoEvents = true;
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
    NoEvents = false;
}

} // namespace kl
