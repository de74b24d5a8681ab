// The contact details: construction, filters, reading through the headless
// statement and card builder, the refresh of one contact, the selection, the
// broadcast and the face of the cards.
#include "contactdetailstree.h"

#include "guidkeys.h"
#include "kl_iconlists.h"
#include "kl_treeitemchanged.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "textformat.h"

#include <QFontMetrics>
#include <QLoggingCategory>

namespace kl {

// Defined outside the anonymous namespace, because contactdetailstreecommands.cpp declares the
// same category and logs its print errors through it. Moving it into that namespace would give it
// internal linkage and break the link.
Q_LOGGING_CATEGORY(klContactDetailsLog, "kl.contacts.details")

namespace {

const QString kContactDetailsTreeGuid = QStringLiteral("{3C7F2E15-8B4D-4F0A-9E61-2D5A7C9B1E48}");

// The looser comparison SetSelectedContact_Nr falls back on when no row has exactly the given key;
// the other lookups by key compare case-sensitively.
bool sameContactKey(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The kinds whose second text may hold line breaks. sizeHint makes their rows as high as the text
// needs, while other kinds keep the one-line minimum.
bool cdMultiLine(TKLContactNodeType kind)
{
    return kind == ntcAddress || kind == ntcPhone || kind == ntcEmail || kind == ntcInfo;
}

} // namespace

// ---- the face of the cards

class TContactDetailsDelegate : public TKLTreeDelegate {
public:
    // Paints from the records in the tree's nodes and keeps no state besides the tree pointer, so
    // a changed record shows at the next repaint. As a friend of the tree it may use its
    // non-public members.
    explicit TContactDetailsDelegate(TqvKLTreeContactDetails *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        Q_UNUSED(selected);
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TContactRec *rec = TqvKLTreeContactDetails::Rec(node);
        // A node without a record keeps the default look.
        TKLCellLook look;
        if (!rec)
            return look;
        if (rec->Nodetype == ntcMasterGroup) {
            look.bold = true;
            look.color = QColor(0, 128, 0);
            // The suffix goes to one column only, so a group with three contacts shows "/ 3" once,
            // counted from the children present at painting time.
            if (index.column() == m_tree->FirstVisibleColumn())
                look.suffix = QStringLiteral("/ %1").arg(m_tree->ChildCount(node));
            look.spans = true;
            return look;
        }
        if (rec->Nodetype == ntcContactType) {
            look.bold = true;
            look.color = QColor(0, 0, 128);
            look.spans = true;
        } else if (rec->Nodetype != ntcItem && index.column() == 0) {
            look.underline = true;
        }
        // Comes after the colours by kind so that grey wins: an inactive contact row loses its
        // blue but stays bold and spanned. Group rows have returned above and never turn grey.
        if (!rec->Active)
            look.color = QColor(128, 128, 128);
        return look;
    }

    // The remark is cut to 1000 by ShortenText. Without a remark nullopt is returned, not an empty
    // string, so that the caller can tell "no hint of its own" from a text.
    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const TContactRec *rec = TqvKLTreeContactDetails::Rec(m_tree->NodeOfIndex(index));
        if (!rec || rec->info.isEmpty())
            return std::nullopt;
        return ShortenText(rec->info, 1000);
    }

    // Needs the non-uniform row heights set in the tree's constructor, since rows differ by their
    // number of lines.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = TKLTreeDelegate::sizeHint(option, index);
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TContactRec *rec = TqvKLTreeContactDetails::Rec(node);
        if (rec && cdMultiLine(rec->Nodetype)) {
            QFont font = option.font;
            font.setBold(m_tree->ChildCount(node) > 0);
            // Lines are line breaks plus one, so an empty text still counts as one line. Two
            // breaks at a line spacing of 16 give 3 * 16 + 8 = 56 pixels, taken if the base height
            // is smaller.
            const int lines = int(rec->nodetext2.count(u'\n')) + 1;
            size.setHeight(qMax(size.height(), QFontMetrics(font).lineSpacing() * lines + 8));
        } else {
            size.setHeight(qMax(size.height(), 22));
        }
        return size;
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TKLTreeDelegate::initStyleOption(option, index);
        const TContactRec *rec = TqvKLTreeContactDetails::Rec(m_tree->NodeOfIndex(index));
        // Pictures belong to contact rows, in the first column. The other cells pass a null list
        // and -1 explicitly, which overrides what the base call may have put into the option.
        const bool picture = rec && rec->Nodetype == ntcContactType && index.column() == 0;
        SetCellImage(option, picture ? GetContactTypesIconList() : nullptr, picture ? int(rec->contacttype) : -1);
    }

private:
    TqvKLTreeContactDetails *m_tree;
};

// ---- construction

TqvKLTreeContactDetails::TqvKLTreeContactDetails(QWidget *parent) : TqvKLCustomTree(parent)
{
    SetTreeGUID(kContactDetailsTreeGuid);
    SetObjectname(QStringLiteral("Kontakte / Adressen"));
    FOptions = TqvKLTreeOptions{klopCreatePopupmenu};
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(false);
    // A function-local static is initialised once, so the tree class is registered when the first
    // tree is built and not again for further ones.
    static const bool registered = [] {
        KLRegisterItemChangedTree<TqvKLTreeContactDetails>(TKLTreeClass::ContactDetails);
        return true;
    }();
    Q_UNUSED(registered);
    // Rows are added with their texts on demand, so this hook supplies them from the record in the
    // node. A group fills the first column alone; contact rows and detail lines use two.
    Model()->cellTextHook = [](const TVirtualNode *node, int column) -> QString {
        const TContactRec *rec = Rec(node);
        if (!rec)
            return QString();
        if (rec->Nodetype == ntcMasterGroup)
            return column == 0 ? rec->groupbytext : QString();
        return column == 0 ? rec->nodetext : column == 1 ? rec->nodetext2 : QString();
    };
    setItemDelegate(new TContactDetailsDelegate(this));
    // During construction a virtual call resolves to this class, so a further derived class cannot
    // have its own CreateHeader run from here.
    CreateHeader();
}

TqvKLTreeContactDetails::~TqvKLTreeContactDetails() = default;

TqvKLCustomTree *TqvKLTreeContactDetails::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeContactDetails(parentcontrol);
}

// The pointer form of any_cast yields null instead of throwing when the node holds no record, so
// callers test the result. The pointer leads into the node's own data and dies when the node is
// deleted or its data replaced; copy what must outlast a read.
const TContactRec *TqvKLTreeContactDetails::Rec(const TVirtualNode *node)
{
    return node ? std::any_cast<TContactRec>(&node->data) : nullptr;
}

void TqvKLTreeContactDetails::SetMasterClient_Nr(const QString &client_nr)
{
    // Setting the same key again costs no read. The comparison is exact, so a key differing in
    // case or blanks counts as changed.
    if (client_nr == View.MasterClient_Nr)
        return;
    View.MasterClient_Nr = client_nr;
    // The selected key is fetched before Read empties the tree and is then used to find the
    // contact again.
    if (RereadOnMasterChanged())
        Read(SelectedContact_Nr());
}

bool TqvKLTreeContactDetails::MasterKeySet() const
{
    return KLIsGuidKeyText(View.MasterClient_Nr.trimmed());
}

TKLContactDetailsFilter TqvKLTreeContactDetails::StatementFilter() const
{
    // Works on a copy: DisplayDataWithoutMaster is asked from the tree at each call, and the field
    // in View is not updated. Statements should therefore be built from this result and not from
    // View.
    TKLContactDetailsFilter f = View;
    f.DisplayDataWithoutMaster = DisplayDataWithoutMaster();
    return f;
}

// ---- what the tree hands out

int TqvKLTreeContactDetails::Count() const
{
    // Group rows have no contact key and are skipped. One contact with three detail lines gives 4,
    // not 1, which matters where Read compares the count with 1.
    int n = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TContactRec *rec = Rec(node); rec && !rec->contact_nr.isEmpty())
            ++n;
    return n;
}

// A detail line answers with its parent's record, a group with its own. Since a group is possible,
// code that needs a contact must still check Nodetype, as Look and CopyContact do.
const TContactRec *TqvKLTreeContactDetails::SelectedData() const
{
    PVirtualNode node = FocusedNode();
    const TContactRec *rec = Rec(node);
    if (!rec)
        return nullptr;
    if (rec->Nodetype == ntcContactType || rec->Nodetype == ntcMasterGroup)
        return rec;
    return Rec(NodeParent(node));
}

QString TqvKLTreeContactDetails::SelectedContact_Nr() const
{
    const TContactRec *rec = SelectedData();
    return rec ? rec->contact_nr : QString();
}

QString TqvKLTreeContactDetails::SelectedClient_Nr() const
{
    const TContactRec *rec = SelectedData();
    return rec ? rec->client_Nr : QString();
}

// The kind is part of the search because detail lines carry the key of their contact; by key alone
// the answer would not be certain to be the contact row.
PVirtualNode TqvKLTreeContactDetails::FindNodeByNr(const QString &contact_nr, TKLContactNodeType nt) const
{
    if (contact_nr.isEmpty())
        return nullptr;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TContactRec *rec = Rec(node); rec && rec->Nodetype == nt && rec->contact_nr == contact_nr)
            return node;
    return nullptr;
}

const TContactRec *TqvKLTreeContactDetails::FindByNr(const QString &contact_nr, TKLContactNodeType nt) const
{
    return Rec(FindNodeByNr(contact_nr, nt));
}

void TqvKLTreeContactDetails::SetSelectedContact_Nr(const QString &contact_nr)
{
    // Tries the exact key first and then ignores case, so an exact match wins wherever it stands
    // in the tree.
    PVirtualNode node = FindNodeByNr(contact_nr, ntcContactType);
    if (!node)
        for (PVirtualNode n = GetFirst(); n && !node; n = GetNext(n))
            if (const TContactRec *rec = Rec(n); rec && rec->Nodetype == ntcContactType
                                                  && sameContactKey(rec->contact_nr, contact_nr))
                node = n;
    if (node && FocusedNode() != node) {
        // NoEvents keeps currentChanged from reacting to this change of focus. The former value is
        // put back instead of false, because Read calls this method with NoEvents already set.
        const bool saved = NoEvents;
        NoEvents = true;
        ClearSelection();
        SetFocusedNode(node);
        NoEvents = saved;
    }
    // Also runs when the key was not found: the row that has the focus is then selected and
    // scrolled to, so the call does not leave it unselected.
    if (PVirtualNode focused = FocusedNode()) {
        SetSelected(focused, true);
        scrollTo(IndexOfNode(focused));
    }
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

bool TqvKLTreeContactDetails::DeleteNodeByNr(const QString &contact_nr)
{
    PVirtualNode node = FindNodeByNr(contact_nr, ntcContactType);
    if (!node)
        return false;
    DeleteNodeAndFocusNext(node, true);
    return true;
}

void TqvKLTreeContactDetails::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
    // The base class has handled the change by now; what is held back during reading and
    // programmed focus changes is the jump from a detail line to its contact.
    if (NoEvents || IsReading)
        return;
    const TContactRec *rec = Rec(NodeOfIndex(current));
    if (rec && !rec->contact_nr.isEmpty() && rec->Nodetype != ntcContactType) {
        // a detail line moves the focus to its contact
        const QString key = rec->contact_nr;
        // Queued, so that the focus moves after the view has finished the current change. The
        // lambda holds a copy of the key, as a read in between would destroy the record, and with
        // the tree as context object the call is dropped if the tree is gone. The target is a
        // contact row, so no second jump follows.
        QMetaObject::invokeMethod(this, [this, key] { SetSelectedContact_Nr(key); }, Qt::QueuedConnection);
    }
}

// ---- texts

QString TqvKLTreeContactDetails::BuildAddressText(const TContactRec *data, bool AddClientname, bool AddContactname,
                                                  const QString &Seperator) const
{
    return KLContactDetailsAddressText(data, AddClientname, AddContactname, Seperator);
}

QString TqvKLTreeContactDetails::BuildContactText(const QString &contact_nr) const
{
    const TContactRec *rec = contact_nr.isEmpty() ? SelectedData() : FindByNr(contact_nr, ntcContactType);
    return KLContactDetailsContactText(rec);
}

// ---- reading

PVirtualNode TqvKLTreeContactDetails::AddRecordNode(PVirtualNode parent, TContactRec rec)
{
    PVirtualNode node = AddNodeTextsOnDemand(parent, rec.contact_nr, int(rec.Nodetype));
    rec.node = node;
    node->data = std::move(rec);
    return node;
}

PVirtualNode TqvKLTreeContactDetails::AddCard(PVirtualNode parent, const TKLContactDetailsCard &card)
{
    PVirtualNode node = AddRecordNode(parent, card.contact);
    for (const TContactRec &line : card.details)
        AddRecordNode(node, line);
    return node;
}

// Groups stand at the top level, so walking the siblings is enough. The match is on groupby, the
// value the group was built from, and not on the displayed groupbytext.
PVirtualNode TqvKLTreeContactDetails::FindGroupNode(const QString &caption) const
{
    for (PVirtualNode node = GetFirst(); node; node = GetNextSibling(node))
        if (const TContactRec *rec = Rec(node); rec && rec->Nodetype == ntcMasterGroup && rec->groupby == caption)
            return node;
    return nullptr;
}

// Rebuilds the whole tree and tries to bring back the open rows and the wanted contact. False
// means that the filter did not permit reading or that the database call threw; in both cases the
// old rows are gone.
bool TqvKLTreeContactDetails::Read(const QString &contact_nr)
{
    if (!IsInitialized())
        Initialize(0);
    DoBeforeRead();
    StartLoadingProgress();
    bool result = false;
    const TKLContactDetailsFilter filter = StatementFilter();
    // Clearing the statement along with the rows matters: Look and Print take an empty SQL_data as
    // the sign that there is nothing to print.
    if (!KLContactDetailsCanRead(filter)) {
        Clear();
        m_lastStatement = {};
        SQL_data.clear();
        SQL_params.clear();
    } else {
        // Remembers open rows by key, since the nodes do not survive Clear. Groups have no contact
        // key and are remembered by their groupby value.
        QStringList expanded;
        for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
            if (Expanded(node))
                if (const TContactRec *rec = Rec(node))
                    expanded << (rec->contact_nr.isEmpty() ? rec->groupby : rec->contact_nr);
        Clear();
        m_lastStatement = KLBuildContactDetailsSQL(filter, KLCurrentClientsSession());
        SQL_data = m_lastStatement.sql;
        SQL_params = m_lastStatement.params;
        bool abortreading = false;
        DoReadProgress(0, 0, abortreading, rpStart);
        DoBeforeOpenSQL();
        std::vector<TKLContactDetailsRow> rows;
        // While this is set, currentChanged does not redirect the focus and DisplayStatus does not
        // work on the toolbar.
        IsReading = true;
        try {
            std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(m_lastStatement.sql, m_lastStatement.params, true);
            query->First();
            rows = KLReadContactDetailsRows(*query, [&](int n) {
                // Escape is polled at intervals and not per row: if EscapeCheckRows were 100, at n
                // = 1, 101, 201. A tree that is its own window skips the poll. Once abortreading
                // is set, the callback answers false.
                if (n % EscapeCheckRows == 1 && window() != this && EscapeCheckpoint())
                    abortreading = true;
                if (!abortreading)
                    DoReadProgress(n, 0, abortreading, rpProgress);
                return !abortreading;
            });
            result = true;
        } catch (const std::exception &e) {
            // rows is assigned only when the reader returns, so after an exception it is still
            // empty and the steps below build an empty list.
            qCInfo(klContactDetailsLog) << "contacts not read:" << e.what();
        }
        BeginBulkLoad();
        PVirtualNode group = nullptr;
        for (const TKLContactDetailsStep &step : KLContactDetailsSteps(rows, filter.GroupBy)) {
            // A step that brings a group opens it for its own card and the following ones, until
            // another step brings the next. In a flat list group stays null and the cards become
            // top-level rows.
            if (step.group)
                group = AddRecordNode(nullptr, *step.group);
            AddCard(group, step.card);
        }
        EndBulkLoad();
        // Must be reset before the selection below, because SetSelectedContact_Nr calls
        // DisplayStatus, which does nothing during reading.
        IsReading = false;
        setRootIsDecorated(true);
        DoReadProgress(int(rows.size()), int(rows.size()), abortreading, rpFinished);
        // Open rows are restored if more than one was open or a contact was asked for. Otherwise,
        // as on a first read without a key, the first top-level row is opened together with its
        // children: the first card, or the first group with its contacts.
        if ((expanded.size() > 1 || !contact_nr.isEmpty()) && Count() != 1) {
            for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
                if (const TContactRec *rec = Rec(node); rec && ChildCount(node) > 0
                                                        && expanded.contains(rec->contact_nr.isEmpty() ? rec->groupby
                                                                                                       : rec->contact_nr))
                    SetExpanded(node, true);
            if (!contact_nr.isEmpty())
                ExpandParents(FindNodeByNr(contact_nr, ntcContactType));
        } else if (PVirtualNode first = GetFirst()) {
            SetExpanded(first, true);
            for (PVirtualNode n = GetFirstChild(first); n; n = GetNextSibling(n))
                SetExpanded(n, true);
        }
        const bool saved = NoEvents;
        NoEvents = true;
        // If the wanted contact is no longer listed, for instance because the filter now excludes
        // it, the first row gets the focus.
        if (!contact_nr.isEmpty() && FindNodeByNr(contact_nr, ntcContactType)) {
            SetSelectedContact_Nr(contact_nr);
        } else if (PVirtualNode first = GetFirst()) {
            SetFocusedNode(first);
            SetSelected(first, true);
        }
        NoEvents = saved;
        if (PVirtualNode focused = FocusedNode())
            scrollTo(IndexOfNode(focused), QAbstractItemView::PositionAtCenter);
    }
    IsReading = false;
    StopLoadingProgress();
    DoAfterRead();
    DisplayStatus();
    viewport()->update();
    return result;
}

void TqvKLTreeContactDetails::ReadSingleContact(const QString &contact_nr, bool ReSort, bool selectitem,
                                                bool clearSelection)
{
    // An empty or malformed key ends here, before OnBeforeRead, so the two signals stay paired.
    if (!KLIsGuidKeyText(contact_nr))
        return;
    Q_EMIT OnBeforeRead();
    const TKLContactDetailsFilter filter = StatementFilter();
    std::vector<TKLContactDetailsRow> rows;
    if (KLContactDetailsCanRead(filter)) {
        // Uses the filter of the full read narrowed to one key, so a contact that no longer passes
        // it yields no row. The statement stays local: m_lastStatement and SQL_data go on
        // describing the whole list.
        const TKLClientsStatement statement = KLBuildContactDetailsSQL(filter, KLCurrentClientsSession(), contact_nr);
        try {
            std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(statement.sql, statement.params, true);
            query->First();
            rows = KLReadContactDetailsRows(*query);
        } catch (const std::exception &e) {
            qCInfo(klContactDetailsLog) << "contact not read again:" << e.what();
        }
    }
    std::optional<TKLContactDetailsCard> card;
    if (!rows.empty())
        card = KLContactDetailsCardOf(rows.front(), filter.GroupBy);
    PVirtualNode old = FindNodeByNr(contact_nr, ntcContactType);
    if (!card) {
        if (old)
            DeleteNodeAndFocusNext(old, true);
    } else {
        PVirtualNode group = nullptr;
        if (filter.GroupBy != TqvKLTreeContactsGroupBy::klgbctNone) {
            const QString caption = KLContactDetailsGroupCaption(rows.front(), filter.GroupBy);
            group = FindGroupNode(caption);
            if (!group)
                group = AddRecordNode(nullptr, KLContactDetailsGroupRec(caption, filter.GroupBy));
        }
        // Must be taken before the old card is deleted. A card at position 2 that stays in its
        // group is inserted at 2 again; one that is new or changes its group gets -1.
        const int row = old && NodeParent(old) == group ? old->index() : -1;
        if (old) {
            // The parent is noted first, as it cannot be asked from a deleted node. A group left
            // empty by the move is removed, but not the one about to receive the new card, even if
            // the old card was its sole entry.
            PVirtualNode parent = NodeParent(old);
            DeleteNode(old);
            if (parent && parent != group && ChildCount(parent) == 0)
                DeleteNode(parent);
        }
        PVirtualNode node = InsertNodeTextsOnDemand(group, row, card->contact.contact_nr, int(ntcContactType));
        TContactRec rec = card->contact;
        rec.node = node;
        node->data = std::move(rec);
        for (const TContactRec &line : card->details)
            AddRecordNode(node, line);
        if (group)
            SetExpanded(group, true);
        SetExpanded(node, true);
    }
    // CreateHeader sets the sort column to -1, and with that value no sort takes place.
    if (ReSort && SortColumn() >= 0)
        Sort();
    if (clearSelection)
        ClearSelection();
    if (selectitem)
        SetSelectedContact_Nr(contact_nr);
    DisplayStatus();
    Q_EMIT OnAfterRead();
}

void TqvKLTreeContactDetails::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                          const QString &, const TKLItemChangedReceiver *)
{
    // Reacts to contacts only, and only while the tree is initialised and on screen. Data and the
    // receiver are not used.
    if (itemtype != klitContact || itemstate == klicsHandled || !IsInitialized() || !isVisible()
        || !window()->isVisible())
        return;
    switch (itemstate) {
    case klicsRereadList: Read(); break;
    case klicsGoto:
        ClearSelection();
        SetSelectedContact_Nr(guid_nr);
        break;
    case klicsDelete: DeleteNodeByNr(guid_nr); break;
    case klicsDisplayStatus: DisplayStatus(); break;
    default:
        // klicsUpdateAndSelect clears the selection and selects the contact,
        // klicsUpdateAndKeepSelection does neither, and the remaining states clear without
        // selecting.
        ReadSingleContact(guid_nr, true, itemstate == klicsUpdateAndSelect, itemstate != klicsUpdateAndKeepSelection);
        break;
    }
}

} // namespace kl
