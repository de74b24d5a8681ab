/*
 * Shows absence types as a tree list, flat or under category rows, and lets signed-in users edit
 * them in the cells. A read builds SQL from filter, grouping and sort direction, turns query rows
 * into nodes that carry a record and a read number, and then sorts by name or by that number.
 * Edits, colour choices and deletions ask the rights again, write through the WTAbsencetype
 * functions and reload the absence type cache once a write has succeeded. Commands from toolbar
 * and menus meet in ExecutePopupmenuCommand, while the shared rules judge them on a state taken by
 * CommandState. The node owns its record, so record pointers last only as long as the node's data.
 */
#include "wtabsencetypelist.h"

#include "wtlistshared.h"
#include "wtstampsui.h"

#include "configuration.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_celleditors.h"
#include "kl_colors.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kl_toolbuttons.h"
#include "kl_treechecks.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_misc.h"
#include "kluserparams.h"
#include "wtabsences.h"
#include "wtrights.h"

#include <QColorDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace kl {

namespace {

struct TColumnDef {
    const char16_t *caption;
    int width, minwidth, maxwidth;
};
// Entry c describes column c: CreateHeader walks this table by index and compares the same index
// with the wtabtc column numbers, so a new column must be put in at the matching place.
const TColumnDef kColumns[kWTAbsencetypeColumnCount] = {
    {u"Bezeichnung", 150, 50, 300}, {u"Kürzel", 50, 40, -1},     {u"Aktiv", 40, 40, -1},
    {u"Farbe", 50, 40, 50},         {u"Halber Tag", 80, 40, -1}, {u"Kategorie", 100, 40, -1},
    {u"Kommentar", 200, 40, -1},
};

constexpr TColor kCommentMarkColor = 0x00ACACDD;

// Paints a cell: group rows bold in navy with their "(n)" beside the caption,
// inactive types silver, protected types grey, a checked row on its lavender
// gradient, the colour square in the colour column and the comment's corner
// mark on the name while the comment column is hidden.
class TWTAbsencetypeDelegate : public TKLTreeDelegate {
public:
    explicit TWTAbsencetypeDelegate(TqvWTTreeAbsencetypes *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    // The order of the tests decides: a type that is both protected and inactive gets the
    // protected grey, as the active flag is asked last. A node without a record gets the default
    // look.
    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TWTAbsencetypeRec *rec = TqvWTTreeAbsencetypes::Rec(node);
        if (!rec)
            return {};
        TKLCellLook look;
        if (rec->Nodetype != ntabtAbsencetype) {
            look = WTCellLook(WTGroupRowFont());
            // The number counts the direct children, which for a category row are its types. A
            // group with three types passes 3.
            look.suffix = WTFirstColumnSuffix(*m_tree, index, WTAbsencetypeGroupSuffix(node->childCount()));
            look.spans = true;
        } else if (WTAbsencetypeIsProtected(*rec)) {
            look.color = QColor(128, 128, 128);
        } else if (!rec->active) {
            // Unselected, an inactive type is lighter (192) than a protected one (128); once
            // selected, both have the same grey.
            look.color = selected ? QColor(128, 128, 128) : QColor(192, 192, 192);
        }
        return look;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TWTAbsencetypeRec *rec = TqvWTTreeAbsencetypes::Rec(node);
        if (!rec) {
            TKLTreeDelegate::paint(painter, option, index);
            return;
        }
        // The row background has to come before the base paints, or it would cover the text. The
        // colour square and the corner mark follow after the base for the same reason, so that
        // they lie on top.
        WTPaintCheckedRow(*painter, option.rect, node);
        TKLTreeDelegate::paint(painter, option, index);
        if (rec->Nodetype != ntabtAbsencetype)
            return;
        const int column = index.column();
        if (column == wtabtcColor && WTAbsencetypeHasColorSquare(*rec)) {
            QRect cell = option.rect;
            KLDrawCheckbox(*painter, cell, rec->color, false);
        }
        if (column == wtabtcAbsencetypename && !rec->nodecomment.isEmpty() && !m_tree->ColumnVisible(wtabtcComment)) {
            TWTPainterMarkCanvas canvas(*painter);
            KLDrawCornerMark(&canvas, option.rect, kCommentMarkColor);
        }
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        // Only tooltips on rows with a record are handled here; other help events and rows without
        // a record go to the base.
        if (event->type() != QEvent::ToolTip || !TqvWTTreeAbsencetypes::Rec(m_tree->NodeOfIndex(index)))
            return TKLTreeDelegate::helpEvent(event, view, option, index);
        const QString text = index.data(Qt::DisplayRole).toString().trimmed();
        WTShowHint(event, view, WTShortenedHint(text));
        return true;
    }

private:
    TqvWTTreeAbsencetypes *m_tree;
};

} // namespace

// Sets what must stand before the first read or header: identity, columns on offer, delegate and
// colour dialog. The header itself is built later by CreateHeader.
TqvWTTreeAbsencetypes::TqvWTTreeAbsencetypes(QWidget *parent) : TqvWTMasterList(parent)
{
    SetTreeGUID(QStringLiteral("{5B2E7C41-9A3D-4F86-B1E0-3C8D6A4F2E17}"));
    SetObjectname(QStringLiteral("Abwesenheitsarten"));
    SetDisplayDataWithoutMaster(true);
    SetRereadOnMasterChanged(false);
    // At the start each column is on offer; SetColumnsAvailable replaces the set.
    for (int c = 0; c < kWTAbsencetypeColumnCount; ++c)
        m_columnsAvailable.insert(c);
    setItemDelegate(new TWTAbsencetypeDelegate(this));
    // Kept as a replaceable function so that SelectColor does not depend on the dialog. The
    // contract is: write the choice into color and return true, or return false and leave color as
    // it was. A cancelled QColorDialog returns an invalid colour, which takes the second way.
    ColorOpener = [](QWidget *owner, QColor &color) {
        const QColor chosen = QColorDialog::getColor(color, owner, QString());
        if (!chosen.isValid())
            return false;
        color = chosen;
        return true;
    };
}

TqvKLCustomTree *TqvWTTreeAbsencetypes::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvWTTreeAbsencetypes(parentcontrol);
}

// The pointer form of any_cast gives null instead of throwing when the node holds no data or data
// of another type, so callers need only a null check. The result is a plain pointer into data
// owned by the node and can be written through even though the node is const.
TqvWTTreeAbsencetypes::TNodeData *TqvWTTreeAbsencetypes::Data(const TVirtualNode *node)
{
    if (!node)
        return nullptr;
    const auto *p = std::any_cast<std::shared_ptr<TNodeData>>(&node->data);
    return p ? p->get() : nullptr;
}

// Points into the node's data, not to a copy: NewCellText and SelectColor change the row's record
// through it. It must not be kept across DeleteNode or a repeated read of the same row.
PWTAbsencetypeRec TqvWTTreeAbsencetypes::Rec(const TVirtualNode *node)
{
    TNodeData *d = Data(node);
    return d ? &d->rec : nullptr;
}

// ---- properties

QString TqvWTTreeAbsencetypes::GroupByText() const
{
    return GroupBy == wtgbabtCategory ? QStringLiteral("Kategorie") : QString();
}

// Before initialization the set is only stored, and CreateHeader picks it up later. Afterwards a
// changed set rebuilds the header at once, while an equal set costs nothing.
void TqvWTTreeAbsencetypes::SetColumnsAvailable(const QSet<int> &columns)
{
    if (columns == m_columnsAvailable)
        return;
    m_columnsAvailable = columns;
    if (IsInitialized())
        CreateHeader();
}

// Counts types and skips category rows, so two groups with five types between them give 5.
// DeleteByNr relies on this to see that only empty ground is left.
int TqvWTTreeAbsencetypes::Count() const
{
    int n = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TWTAbsencetypeRec *r = Rec(node); r && r->Nodetype == ntabtAbsencetype)
            ++n;
    return n;
}

// Empty when nothing or a category row is focused; callers use the empty key as "no type".
QString TqvWTTreeAbsencetypes::SelectedAbsencetype_Nr() const
{
    const TWTAbsencetypeRec *r = Rec(FocusedNode());
    return r && r->Nodetype == ntabtAbsencetype ? r->absencetype_nr : QString();
}

// Does nothing for an empty or unknown key, a category row or the node that already has the focus.
// In those cases no selection signal goes out either.
void TqvWTTreeAbsencetypes::SetSelectedAbsencetype_Nr(const QString &guid_nr)
{
    PVirtualNode node = guid_nr.isEmpty() ? nullptr : FindNode(guid_nr);
    const TWTAbsencetypeRec *r = Rec(node);
    if (!r || r->Nodetype != ntabtAbsencetype || node == FocusedNode())
        return;
    // A type may sit in a collapsed group, so its parents are opened before it takes the focus.
    ExpandParents(node);
    SetFocusedNode(node);
    SetSelected(node, true);
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

// Joins the keys of the selected types with semicolons, for example "A;B". Category rows in the
// selection are left out, so the result may be empty although rows are selected.
QString TqvWTTreeAbsencetypes::SelectedListAbsencetype_Nr() const
{
    QStringList keys;
    for (PVirtualNode node : SelectedNodes())
        if (const TWTAbsencetypeRec *r = Rec(node); r && r->Nodetype == ntabtAbsencetype)
            keys << r->absencetype_nr;
    return keys.join(u';');
}

int TqvWTTreeAbsencetypes::SelectedAbsencetypeCount() const
{
    int n = 0;
    for (PVirtualNode node : SelectedNodes())
        if (const TWTAbsencetypeRec *r = Rec(node); r && r->Nodetype == ntabtAbsencetype)
            ++n;
    return n;
}

// ---- reading

bool TqvWTTreeAbsencetypes::Read(const QString &Guid_Nr)
{
    // Without a signed-in user the list keeps what it shows. A user who lacks the view right, by
    // contrast, gets it emptied below.
    if (KLCurrentUserNr().isEmpty())
        return false;
    // the list itself needs the view right (the edit right implies it)
    if (!CommandState().rightView) {
        Clear();
        SQL_data.clear();
        DisplayStatus();
        return false;
    }
    // The counter and the remembered group belong to one read. They are reset before the cycle,
    // since m_lastGroup would otherwise still point to a node of the previous read and could be
    // handed out as a parent.
    m_readorder = 0;
    m_lastGroupKey.clear();
    m_lastGroup = nullptr;
    const bool ok = RunReadCycle(Guid_Nr);
    // Sorting waits until the rows are in, because the comparison needs the read numbers of all of
    // them.
    SortRows();
    // With no more than one root row, or with a filter set, the branches are opened so that the
    // types in them are seen without a click.
    if (RootNodeCount() < 2 || HasFilter())
        FullExpand();
    // A single type gets the focus if the cycle left none. GetNext also steps into the groups, so
    // the type is found when its category row comes first.
    if (!FocusedNode() && Count() == 1) {
        for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
            if (Rec(node)->Nodetype == ntabtAbsencetype) {
                SetFocusedNode(node);
                break;
            }
    }
    if (PVirtualNode f = FocusedNode()) {
        SetSelected(f, true);
        ScrollFocusedNodeIntoView(true);
    }
    DisplayStatus();
    return ok;
}

QString TqvWTTreeAbsencetypes::GetSQLSortOrder() const
{
    return WTAbsencetypeSortOrder(GroupBy, SortDirection());
}

// Returns the statement and, as a side effect, puts its parameters into SQL_params; the two must
// come from the same call. The empty second argument stands where AddAbsencetypeEntry passes the
// key of a single type.
QString TqvWTTreeAbsencetypes::BuildSQL()
{
    const TWTAbsencetypeListSQL sql = WTAbsencetypeListSQL(FilterAbsencetypename, QString(), GroupBy, SortDirection());
    SQL_params = sql.params;
    return sql.sql;
}

// Gives the root row for a category and makes it on first use. During a full read, consecutive
// rows of the same category reuse the remembered group: categories 1, 1, 2 search and create for
// the first, reuse for the second, and search and create again for the third.
PVirtualNode TqvWTTreeAbsencetypes::GroupNode(int category)
{
    const QString key = WTAbsencetypeGroupKey(category);
    // When single rows are read into an existing tree, the remembered group is not relied on,
    // because deletions may have removed that node in the meantime. The search runs each time
    // instead.
    if (FindOnAdd() || key != m_lastGroupKey) {
        PVirtualNode found = nullptr;
        // Category rows stand at root level, so walking the siblings of the first node is enough.
        for (PVirtualNode n = GetFirst(); n && !found; n = GetNextSibling(n))
            if (const TWTAbsencetypeRec *r = Rec(n); r && r->Nodetype == ntabtCategory && r->groupby == key)
                found = n;
        if (!found) {
            auto data = std::make_shared<TNodeData>();
            data->rec.Nodetype = ntabtCategory;
            data->rec.category = TWTAbsencetypeCategory(category);
            data->rec.groupby = key;
            data->rec.groupbytext = WTAbsencetypeGroupCaption(category);
            data->rec.nodeimageindex = -1;
            // Groups and types share one counter, and the group is made before its type gets a
            // number. The first row of a read gives group 0 and type 1, a second type of that
            // category gets 2, and a new category then starts with 3. Sorting by this number keeps
            // the groups in order of first appearance.
            data->readorder = m_readorder++;
            found = AddNode(nullptr, key, int(ntabtCategory), QStringList());
            // The order matters here: the record needs its node before data is moved away, and
            // ApplyNodeTexts finds the record only once the node holds it.
            data->rec.node = found;
            found->data = std::move(data);
            ApplyNodeTexts(found);
        }
        m_lastGroupKey = key;
        m_lastGroup = found;
    }
    return m_lastGroup;
}

// Turns one query row into a node. In a full read it adds a node; with FindOnAdd set it first
// looks for the type's existing node and renews that one in place, unless its category has
// changed.
PVirtualNode TqvWTTreeAbsencetypes::AddNodeFromQuery(TKLADQuery &query)
{
    const auto field = [&](const char *name) { return query.FieldByName(QLatin1String(name)); };
    TWTAbsencetypeRec rec;
    rec.Nodetype = ntabtAbsencetype;
    rec.absencetype_nr = field("absencetype_nr").AsString();
    rec.guid_nr = rec.absencetype_nr;
    rec.absencetypename = field("absencetypename").AsString();
    rec.nodetext = rec.absencetypename;
    // Read as 64 bits and then cut to the low 32, so a value above the signed 32-bit range and a
    // negative one both keep their bit pattern; -1 becomes 0xFFFFFFFF.
    rec.color = quint32(field("color").Value().toLongLong());
    rec.shortcut = field("shortcut").AsString();
    rec.active = field("active").Value().toInt() == 1;
    rec.comment = field("comment").AsString();
    rec.halfday = field("halfday").Value().toInt() == 1;
    const int category = field("category").Value().toInt();
    // A number outside the known range falls back to wtatcNone, so the cast cannot yield an
    // unknown category, and such a type is grouped under none.
    rec.category = category >= wtatcNone && category <= wtatcShortwork ? TWTAbsencetypeCategory(category) : wtatcNone;
    rec.nodeimageindex = -1;

    // Without grouping the parent is null, which puts the type at root level. This call may create
    // the new group before the old node is removed below.
    PVirtualNode parent = GroupBy == wtgbabtCategory ? GroupNode(int(rec.category)) : nullptr;
    PVirtualNode node = FindOnAdd() ? FindNode(rec.absencetype_nr) : nullptr;
    if (node && NodeParent(node) != parent) {
        // the type moved to another category: its node is made again under the new group
        PVirtualNode oldParent = NodeParent(node);
        DeleteNode(node);
        node = nullptr;
        if (oldParent && !oldParent->hasChildren())
            DeleteNode(oldParent);
    }
    auto data = std::make_shared<TNodeData>();
    // A fresh number is drawn in any case, but a node that is renewed in place takes its old
    // number back, so an edited type keeps its position in the read order.
    data->readorder = m_readorder++;
    if (!node)
        node = AddNode(parent, rec.absencetype_nr, int(ntabtAbsencetype), QStringList());
    else if (const TNodeData *old = Data(node))
        data->readorder = old->readorder;
    rec.node = node;
    data->rec = rec;
    // Replaces the node's whole data. Record pointers taken from this node earlier must not be
    // used after this line.
    node->data = std::move(data);
    ApplyNodeTexts(node);
    return node;
}

// Writes the cell texts from the record; it has to run whenever the record or the column layout
// changes, as the texts are copies held by the node.
void TqvWTTreeAbsencetypes::ApplyNodeTexts(PVirtualNode node)
{
    const TWTAbsencetypeRec *rec = Rec(node);
    if (!rec)
        return;
    // A category row has its caption in the first visible column. If no column is visible, the
    // maximum with 0 turns a negative answer into column 0.
    const int first = std::max(0, FirstVisibleColumn());
    // The loop covers the full set of columns even while the header has fewer. For category rows
    // it also empties the other cells, which removes a caption left in a column that used to be
    // the first.
    for (int c = 0; c < std::max(ColumnCount(), kWTAbsencetypeColumnCount); ++c) {
        if (rec->Nodetype == ntabtAbsencetype)
            SetNodeText(node, c, WTAbsencetypeCellText(*rec, c));
        else
            SetNodeText(node, c, c == first ? rec->groupbytext : QString());
    }
}

// Reads a single type into the list without a full read. An empty key or an invalid statement
// returns null before OnBeforeRead is emitted, so listeners hear only of reads that take place.
PVirtualNode TqvWTTreeAbsencetypes::AddAbsencetypeEntry(const QString &guid_nr, bool ReSort, bool ClearSel,
                                                        bool SelectItem)
{
    // The name filter is passed empty, so the row is fetched by its key alone.
    const TWTAbsencetypeListSQL sql = WTAbsencetypeListSQL(QString(), guid_nr, GroupBy, SortDirection());
    if (!sql.valid || guid_nr.isEmpty())
        return nullptr;
    Q_EMIT OnBeforeRead();
    return RereadRow(guid_nr, sql.sql, sql.params, ReSort, ClearSel, SelectItem);
}

// Compares through KLSameKey and skips category rows. The pointer belongs to the node and is null
// when the type is not in the list.
PWTAbsencetypeRec TqvWTTreeAbsencetypes::FindByNr(const QString &guid_nr) const
{
    if (guid_nr.isEmpty())
        return nullptr;
    return FindRecord(Rec, [&](const TWTAbsencetypeRec &r) {
        return r.Nodetype == ntabtAbsencetype && KLSameKey(r.absencetype_nr, guid_nr);
    });
}

// Takes the row, and a group left empty by it, out of the tree only; the database is not touched.
// For that see DeleteByNr.
bool TqvWTTreeAbsencetypes::DeleteNodeByNr(const QString &guid_nr)
{
    PWTAbsencetypeRec r = FindByNr(guid_nr);
    if (!r)
        return false;
    DeleteRowAndEmptyParent(r->node);
    return true;
}

// Orders each level by name or by read number. Numbers 3 and 7 give -4, so the row read first
// stands first. Category rows are compared by number even when sorting by name, and the descending
// flag turns only the name comparison round.
void TqvWTTreeAbsencetypes::SortRows()
{
    const bool byName = SortColumn() == wtabtcAbsencetypename;
    const bool descending = SortDirection() == Qt::DescendingOrder;
    WTSortTreeLevels(*this, true, [byName, descending](const TVirtualNode *a, const TVirtualNode *b) {
        const TNodeData *da = Data(a), *db = Data(b);
        // Rows without data count as equal, so the comparison does not touch a missing record.
        if (!da || !db)
            return 0;
        const bool groups = da->rec.Nodetype != ntabtAbsencetype || db->rec.Nodetype != ntabtAbsencetype;
        if (!byName || groups)
            return da->readorder - db->readorder;
        const int c = CompareTextLocale(da->rec.absencetypename, db->rec.absencetypename);
        return descending ? -c : c;
    });
}

void TqvWTTreeAbsencetypes::HeaderClick(int column)
{
    // the base sorts every column by its text; the types keep the query's order
    // for every column but the name
    TqvWTMasterList::HeaderClick(column);
    SortRows();
}

void TqvWTTreeAbsencetypes::SelectKeyAfterRead(const QString &guid_nr)
{
    // SetSelectedAbsencetype_Nr returns early for a node that already has the focus. Clearing the
    // focus first makes sure that selection, signal and status follow after a read, even if the
    // same type was focused before.
    SetFocusedNode(nullptr);
    SetSelectedAbsencetype_Nr(guid_nr);
}

// Collects the keys of the open groups and the key of the focused type. With group G open and type
// T in it focused, the list receives both G and T.
void TqvWTTreeAbsencetypes::SaveExpansionState(QStringList &list)
{
    // Collapsed category rows have an empty absencetype_nr. The later test for a non-empty focused
    // key keeps them from matching when no type is focused.
    const QString focused = SelectedAbsencetype_Nr();
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
        const TWTAbsencetypeRec *r = Rec(node);
        if (!r)
            continue;
        if (Expanded(node) && !r->groupby.isEmpty())
            list << r->groupby;
        else if (!focused.isEmpty() && r->absencetype_nr == focused)
            list << (r->groupby.isEmpty() ? r->absencetype_nr : r->groupby);
    }
}

void TqvWTTreeAbsencetypes::RestoreExpansionState(const QStringList &list)
{
    // An empty list means the stored state is used. The loop below only opens nodes and closes
    // none, so groups already open stay open.
    const QStringList keys = list.isEmpty() ? StoredExpansionState() : list;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
        const TWTAbsencetypeRec *r = Rec(node);
        if (r && (keys.contains(node->key) || (!r->groupby.isEmpty() && keys.contains(r->groupby))))
            SetExpanded(node, true);
    }
}

// ---- editing

void TqvWTTreeAbsencetypes::SetupCellEditing()
{
    // These columns are edited as text. The colour has no editor of its own and is changed through
    // SelectColor. The columns must exist by now, so CreateHeader calls this after adding them.
    for (int c : {int(wtabtcAbsencetypename), int(wtabtcSHortcut), int(wtabtcCategory), int(wtabtcComment)})
        if (TKLTreeColumn *column = Model()->column(c)) {
            column->editable = true;
            Model()->columnChanged(c);
        }
    KLSetCellEditLink(this, wtabtcActive, new TqvKLBooleanPropertyEditLink(this));
    KLSetCellEditLink(this, wtabtcHalfday, new TqvKLBooleanPropertyEditLink(this));
    // Both ways into a cell are covered: the model asks CanEditCell through this hook, and the
    // view asks it in edit.
    Model()->canEditHook = [this](const TVirtualNode *node, int column) { return CanEditCell(node, column); };
    // Returns true for refused texts as well. How the text fared is seen in the row or in
    // InputMessage, not in this value.
    Model()->newTextHook = [this](TVirtualNode *node, int column, const QString &text) {
        NewCellText(node, column, text);
        return true;
    };
}

// The editing environment is built anew on each call, so a change of rights or of the read-only
// state takes effect with the next question.
bool TqvWTTreeAbsencetypes::CanEditCell(const TVirtualNode *node, int column) const
{
    return WTAbsencetypeCellEditable(Rec(node), column, WTAbsencetypeEditEnvOfSignedInUser(ReadOnly()));
}

bool TqvWTTreeAbsencetypes::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // the rights are asked when the editor opens, not only when the list was read
    if (index.isValid() && !CanEditCell(NodeOfIndex(index), index.column()))
        return false;
    return TqvWTMasterList::edit(index, trigger, event);
}

// Receives the text of a closed editor. WTAbsencetypeEditText judges it without storing anything;
// only its Write answer changes the record, the row and the database.
void TqvWTTreeAbsencetypes::NewCellText(PVirtualNode node, int column, const QString &text)
{
    // An earlier message is dropped first, because a non-empty message at the end of this method
    // means that this very text was refused.
    SetInputMessage(QString());
    PWTAbsencetypeRec rec = Rec(node);
    // the edit right is asked again before anything is stored or written
    if (!CanEditCell(node, column))
        return;
    const TWTAbsencetypeEditStep step = WTAbsencetypeEditText(*rec, column, text);
    switch (step.action) {
    case TWTAbsencetypeEditAction::Unchanged:
        break;
    case TWTAbsencetypeEditAction::Refused:
        SetInputMessage(step.message);
        break;
    case TWTAbsencetypeEditAction::Write: {
        // The record comes first, then the texts made from it, then the notice to the model, so
        // that the view draws the new content.
        WTAbsencetypeApplyStep(*rec, column, step);
        ApplyNodeTexts(node);
        Model()->nodeChanged(node);
        if (WTAbsencetypeWriteStep(rec->absencetype_nr, column, step)) {
            SetIsModified(true);
            ReloadAbsencetypeCache();
        }
        break;
    }
    }
    // a refused text opens the editor of the cell again once this one has closed
    if (!InputMessage().isEmpty()) {
        // Queued, so the call runs from the event loop after the present editor has finished
        // closing. It takes the node focused at that time instead of holding on to this one, which
        // may be gone by then. With the tree as context object, Qt drops the call if the tree is
        // destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this, column] {
                if (PVirtualNode focused = FocusedNode())
                    edit(Model()->indexOf(focused, column));
            },
            Qt::QueuedConnection);
    }
    DisplayStatus();
}

// Lets the user choose the colour of the focused type. Returns true only if a different colour was
// written; a missing right, a cancelled dialog, an unchanged colour or a failed write all give
// false and leave the record as it was.
bool TqvWTTreeAbsencetypes::SelectColor()
{
    PVirtualNode node = FocusedNode();
    PWTAbsencetypeRec rec = Rec(node);
    if (!WTAbsencetypeColorEditable(rec, WTAbsencetypeEditEnvOfSignedInUser(ReadOnly())) || !ColorOpener)
        return false;
    QColor color = WTAbsencetypeQColor(quint32(rec->color));
    if (!ColorOpener(window(), color) || !color.isValid())
        return false;
    // The comparison is made in the stored form, so choosing the same colour again causes no write
    // and does not mark the list as modified.
    const quint32 value = WTAbsencetypeColorValue(color);
    if (value == quint32(rec->color))
        return false;
    // the rights may have changed while the dialog was open
    if (!WTAbsencetypeColorEditable(rec, WTAbsencetypeEditEnvOfSignedInUser(ReadOnly())) ||
        !WTAbsencetypeWriteColor(rec->absencetype_nr, value))
        return false;
    // Reached only after a successful write, so the record does not run ahead of the database.
    rec->color = TKLNodeColor(value);
    SetSelected(node, false);
    Model()->nodeChanged(node);
    SetIsModified(true);
    ReloadAbsencetypeCache();
    DisplayStatus();
    return true;
}

void TqvWTTreeAbsencetypes::mouseDoubleClickEvent(QMouseEvent *event)
{
    // the base's double-click runs Edit, which this list leaves to its host
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The column comes from the place of the click, the row from the focus. A click on empty
    // ground gives an invalid index and ends below, as does a click while an editor is open.
    const QModelIndex index = indexAt(event->position().toPoint());
    const TWTAbsencetypeRec *rec = Rec(FocusedNode());
    if (!index.isValid() || !rec || rec->Nodetype != ntabtAbsencetype || state() == EditingState)
        return;
    // The colour column opens the dialog; for the others edit decides through CanEditCell whether
    // an editor appears.
    if (index.column() == wtabtcColor)
        SelectColor();
    else
        edit(Model()->indexOf(FocusedNode(), index.column()));
}

void TqvWTTreeAbsencetypes::keyReleaseEvent(QKeyEvent *event)
{
    // F2, Return and Enter open the colour dialog when the colour column has the focus, as that
    // column has no cell editor to open. Elsewhere, or in a read-only list, the key goes on to the
    // base.
    const bool openKey = event->key() == Qt::Key_F2 || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (openKey && event->modifiers() == Qt::NoModifier && FocusedColumn() == wtabtcColor && FocusedNode() &&
        !ReadOnly()) {
        SelectColor();
        event->accept();
        return;
    }
    TqvWTMasterList::keyReleaseEvent(event);
}

void TqvWTTreeAbsencetypes::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // the focus does not rest on a group row
    if (current.isValid()) {
        const TWTAbsencetypeRec *r = Rec(NodeOfIndex(current));
        // Only an open group with children passes the focus on, to its first child and in the same
        // column. A collapsed or empty group keeps it.
        if (r && r->Nodetype != ntabtAbsencetype && r->node && r->node->hasChildren() && Expanded(r->node)) {
            const QModelIndex child = Model()->indexOf(GetFirstChild(r->node), current.column());
            if (child.isValid()) {
                // setCurrentIndex enters this method again for the child. That inner call informs
                // the base, emits the signal and updates the status, so the outer one returns to
                // avoid doing it twice.
                setCurrentIndex(child);
                return;
            }
        }
    }
    TqvWTMasterList::currentChanged(current, previous);
    // A message about a refused text belongs to its cell and goes away when another cell gets the
    // focus.
    if (current.row() != previous.row() || current.parent() != previous.parent() ||
        current.column() != previous.column())
        SetInputMessage(QString());
    // While NoEvents is set the base still learns of the change, but neither signal nor status
    // update follows.
    if (NoEvents)
        return;
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

// ---- deleting

bool TqvWTTreeAbsencetypes::DeleteByNrInDB(const QString &guid_nr)
{
    // Only the database step; the node, the cache and the notice to others are left to DeleteByNr.
    return WTAbsencetypeCancel(guid_nr);
}

// The key has to be in the list, but the selection decides what is deleted: all selected types are
// taken, and the type of the key only if no type is selected. Protected types are passed over, and
// false comes back when the question is declined.
bool TqvWTTreeAbsencetypes::DeleteByNr(const QString &guid_nr, bool ask)
{
    PWTAbsencetypeRec found = FindByNr(guid_nr);
    if (!found)
        return false;
    // Collected before anything is deleted, because removing nodes changes the selection that is
    // being walked.
    std::vector<PVirtualNode> nodes;
    for (PVirtualNode node : SelectedNodes())
        if (const TWTAbsencetypeRec *r = Rec(node); r && r->Nodetype == ntabtAbsencetype)
            nodes.push_back(node);
    if (nodes.empty())
        nodes.push_back(found->node);
    const QString question = WTAbsencetypeDeleteQuestion(int(nodes.size()), Rec(nodes.front())->absencetypename);
    if (ask && !WTStampsUi().askYesNo(window(), question, kWTAbsencetypeDeleteCaption, QStringLiteral("icoDelete"),
                                      QString()))
        return false;
    bool result = false;
    PVirtualNode next = nullptr;
    for (PVirtualNode node : nodes) {
        const TWTAbsencetypeRec *r = Rec(node);
        // a protected type is never cancelled from the list
        if (WTAbsencetypeIsProtected(*r))
            continue;
        // A copy is needed: r points into the node, which is gone by the time WTItemChanged
        // reports the key.
        const QString key = r->absencetype_nr;
        result = DeleteByNrInDB(key);
        if (!result)
            continue;
        // Looks for the row to focus afterwards and skips those that are to be deleted too. Among
        // siblings A, B, C, D with B and C selected, deleting B passes over C and settles on D.
        next = GetNextSibling(node);
        while (next && std::find(nodes.begin(), nodes.end(), next) != nodes.end())
            next = GetNextSibling(next);
        // Asked before the node is deleted. If the group is then empty it goes as well, and when
        // no sibling was left, the row after the group becomes the candidate.
        PVirtualNode parent = NodeParent(node);
        DeleteNode(node);
        if (parent && !parent->hasChildren()) {
            if (!next)
                next = GetNextSibling(parent);
            DeleteNode(parent);
        }
        WTItemChanged(klitAbsencetype, klicsDelete, key, this);
    }
    if (result)
        ReloadAbsencetypeCache();
    // a group emptied later in the loop may have been the next node
    bool nextAlive = false;
    // next may point to a node that has been freed, so it is only compared with the nodes still in
    // the tree and not dereferenced until it has been found among them.
    for (PVirtualNode n = GetFirst(); n && next && !nextAlive; n = GetNext(n))
        nextAlive = n == next;
    if (!nextAlive)
        next = nullptr;
    ClearSelection();
    // Without types the rest is cleared. Otherwise the focus moves to the row found above or,
    // failing that, to the last one.
    if (Count() == 0) {
        Clear();
    } else {
        if (!next)
            next = GetLast();
        if (next) {
            SetFocusedNode(next);
            SetSelected(next, true);
        }
    }
    DisplayStatus();
    return result;
}

bool TqvWTTreeAbsencetypes::DeleteSelected(bool ask)
{
    // On a category row the key is empty, FindByNr then finds nothing, and the result is false
    // with no question asked.
    return DeleteByNr(SelectedAbsencetype_Nr(), ask);
}

// ---- commands

TWTAbsencetypeCommandState TqvWTTreeAbsencetypes::CommandState(const QString &guid_nr) const
{
    // Gathers in one go what the enable and visibility rules need, so those rules can work on
    // plain values without asking the tree.
    TWTAbsencetypeCommandState s;
    ReadMasterCommandState(s, {kWTRightCreateAbsencetype, kWTRightEditAbsencetype, kWTRightDeleteAbsencetype,
                               kWTRightViewAbsencetype},
                           guid_nr);
    s.admin = KLCurrentUserIsAdmin();
    s.showGroupBy = ShowGroupBy;
    // With an empty key the focused row is judged, otherwise the type named by the key. If neither
    // exists, focusedProtected is false.
    const TWTAbsencetypeRec *focused = guid_nr.isEmpty() ? SelectedData() : FindByNr(guid_nr);
    s.focusedProtected = focused && WTAbsencetypeIsProtected(*focused);
    // nodeCount counts types only, whereas hasNodes is also true for category rows.
    s.nodeCount = Count();
    s.hasNodes = GetFirst() != nullptr;
    s.rootsHaveChildren = RootNodesHaveChildren();
    s.someExpanded = AreNodesExpanded();
    return s;
}

bool TqvWTTreeAbsencetypes::CheckEnabled(int command, const QString &guid_nr) const
{
    // Takes a new state for each question. Code that asks about many commands, such as
    // CreateToolbar and DisplayStatus, takes one state and calls the rule function directly.
    return WTAbsencetypeCheckEnabled(CommandState(guid_nr), command);
}

bool TqvWTTreeAbsencetypes::CheckVisible(int command, const QString &guid_nr) const
{
    return WTAbsencetypeCheckVisible(CommandState(guid_nr), command);
}

// Common entry for toolbar and menu commands. The cases do their work or merely set reread, and
// FinishCommand closes them all in the same way.
void TqvWTTreeAbsencetypes::ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result,
                                                    const QString &data)
{
    // A local copy that may change: ExecuteActionNew puts the key of the new type into it, and
    // FinishCommand is given that key.
    QString key = KeyOrFocused(guid_nr);
    if (HandledBeforeExecute(command, key, result))
        return;
    bool reread = false;
    switch (command) {
    case pmcabtNew: ExecuteActionNew(key); break;
    case pmcabtEdit: ExecuteActionEdit(key); break;
    case pmcabtDelete: ExecuteActionDelete(key); break;
    case pmcabtPrint: ExecuteActionPrint(key, data); break;
    case pmcabtRefresh: reread = true; break;
    case pmcabtExpandAll:
        FullExpand();
        DisplayStatus();
        break;
    case pmcabtCollapseAll:
        FullCollapse();
        DisplayStatus();
        break;
    case pmcabtUpdateDatabase:
        // Rows are read again only if the update reports more than 0.
        if (WTAbsencetypeUpdateDatabase() > 0)
            reread = true;
        break;
    case pmcabtOptionsOpenPopupMenu:
        if (TToolbuttonExtended *b = GetToolbuttonByTag(Toolbar(), pmcabtOptionsOpenPopupMenu))
            b->showMenu();
        break;
    case pmcabtGroupByOpenPopupmenu:
        if (TToolbuttonExtended *b = GetToolbuttonByTag(GetToolbarFilter(true), pmcabtGroupByOpenPopupmenu))
            b->showMenu();
        break;
    case pmcabtGroupByNone:
        // Category rows arise while query rows are added, so a change of grouping shows only after
        // a new read.
        GroupBy = wtgbabtNone;
        reread = true;
        break;
    case pmcabtGroupByCategory:
        GroupBy = wtgbabtCategory;
        reread = true;
        break;
    default: break;
    }
    FinishCommand(command, key, reread, activeconfigid);
}

// Creates the type in the database first and then opens its name for editing, so the row exists
// even if the user leaves the editor without typing. guid_nr carries the new key back to the
// caller.
bool TqvWTTreeAbsencetypes::ExecuteActionNew(QString &guid_nr)
{
    if (!WTHasRight(kWTRightCreateAbsencetype) || HasOption(klopActionDisabledNew) || ReadOnly())
        return false;
    // The caller's key names the previously focused type; clearing it keeps that key from passing
    // as the new one if the insert fails.
    guid_nr.clear();
    // If the host takes over, its result counts and the list inserts nothing itself.
    if (bool result = false; NewThroughHost(guid_nr, result))
        return result;
    const QString key = NewGuidString();
    if (!WTAbsencetypeInsertNew(key, WTAbsencetypeRandomColor()))
        return false;
    guid_nr = key;
    ReloadAbsencetypeCache();
    Read(key);
    // A name filter can keep the new type out of the list. The editor is therefore opened only if
    // the focus really rests on the new key, and not on some other row.
    if (PVirtualNode node = FocusedNode(); node && Rec(node) && Rec(node)->absencetype_nr == key) {
        const QModelIndex index = Model()->indexOf(node, wtabtcAbsencetypename);
        setCurrentIndex(index);
        edit(index);
    }
    return true;
}

bool TqvWTTreeAbsencetypes::ExecuteActionEdit(const QString &guid_nr)
{
    if (!WTHasRight(kWTRightEditAbsencetype) || HasOption(klopActionDisabledEdit) || ReadOnly())
        return false;
    // the types are edited in their cells; only a host may do more
    return EditThroughHostOr(KeyOrFocused(guid_nr), nullptr);
}

bool TqvWTTreeAbsencetypes::ExecuteActionDelete(const QString &guid_nr)
{
    // Asked without a key, so the rule judges the focused row.
    if (!CheckEnabled(pmcabtDelete))
        return false;
    bool result = false;
    if (DeleteThroughHost(KeyOrFocused(guid_nr), result))
        return result;
    return DeleteSelected(true);
}

bool TqvWTTreeAbsencetypes::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    return PrintThroughHost(pmcabtPrint, guid_nr, guid_nr);
}

bool TqvWTTreeAbsencetypes::Print(const QString &, bool)
{
    // the colour column is a swatch without text, the category while grouped
    // stands in the group's caption: neither is printed
    TKLShownColumnsPrint print;
    print.mainColumn = wtabtcComment;
    print.leftOut = {wtabtcColor};
    if (GroupBy != wtgbabtNone)
        print.leftOut.insert(wtabtcCategory);
    // Only types become printed rows; while grouped, their category reaches the print through
    // groupCaption.
    print.rowTaken = [](const TVirtualNode *node) {
        const PWTAbsencetypeRec rec = Rec(node);
        return rec && rec->Nodetype == ntabtAbsencetype;
    };
    if (GroupBy != wtgbabtNone)
        print.groupCaption = [this](const TVirtualNode *node) { return ParentCaption(node); };
    return PrintShownColumns(QStringLiteral("Abwesenheitsarten"), QStringLiteral("Absencetypes"), print);
}

// ---- header, toolbar, menus, status

void TqvWTTreeAbsencetypes::Initialize(int settingsid)
{
    // every command gets its entry (edit hidden by default), also those the
    // rights do not offer yet: a host may sign in after the list was made,
    // and the command rules still ask the rights
    for (int c = pmcabtNew; c <= pmcabtGroupByOpenPopupmenu; ++c)
        if (!VisibleButtons.count(c))
            VisibleButtons[c] = c != pmcabtEdit;
    // The loop above skips entries that exist already, so a choice of buttons made by a host
    // before this call is kept.
    TqvWTMasterList::Initialize(settingsid);
    SetNodeImages(GetGuiIconList(false));
}

void TqvWTTreeAbsencetypes::CreateHeader()
{
    // Raised while the columns are being rebuilt and lowered before the texts are written again.
    CreatingHeader = true;
    TqvWTMasterList::CreateHeader();
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAllColumnsShowFocus(false);
    setRootIsDecorated(false);
    // Double-click is left out of the triggers because mouseDoubleClickEvent opens the editor or
    // the colour dialog itself.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    for (int c = 0; c < kWTAbsencetypeColumnCount; ++c) {
        const TColumnDef &d = kColumns[c];
        int options = (KLDefaultColumnOptions | coAllowFocus);
        // The colour heading cannot be clicked, so it offers no sorting.
        if (c == wtabtcColor)
            options &= ~coAllowClick;
        // The name column is shown even if m_columnsAvailable does not contain it;
        // pmAddHeaderPopupItem likewise keeps it from being hidden.
        AddColumn(QString::fromUtf16(d.caption), d.width, d.minwidth, d.maxwidth,
                  c == wtabtcAbsencetypename || m_columnsAvailable.contains(c), Qt::AlignLeft | Qt::AlignVCenter,
                  options);
    }
    SetAutoSizeIndex(wtabtcAbsencetypename);
    SetSortColumn(wtabtcAbsencetypename);
    SetupCellEditing();
    CreatingHeader = false;
    // On a rebuild, nodes are already there, and the first visible column may have changed; their
    // texts and group captions are therefore placed anew.
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        ApplyNodeTexts(n);
    DisplayStatus();
}

void TqvWTTreeAbsencetypes::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    // the name cannot be hidden
    if (column == wtabtcAbsencetypename)
        cmd = apDisabled;
}

void TqvWTTreeAbsencetypes::CreateToolbar()
{
    TqvWTMasterList::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    // One state serves all buttons, so they are judged alike and the rights are read once.
    const TWTAbsencetypeCommandState s = CommandState();
    const auto click = [this](QObject *sender) { ToolbuttonClick(sender); };
    // Dropdowns are filled when they open. The print button has its own filler; the others go to
    // ClearMenu, which empties the menu and then fills it according to its Tag.
    const auto popup = [this](QObject *sender) {
        auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender);
        if (menu && menu->Tag == pmcabtPrint)
            PrintViewMenuPopup(menu);
        else if (menu)
            ClearMenu(menu);
    };
    const auto add = [&](QToolBar *bar, const QString &caption, int tag, int image, const QString &hint) {
        return KLAddToolbutton(bar, caption, tag, image, hint, WTAbsencetypeCheckVisible(s, tag), click,
                               WTAbsencetypeCheckEnabled(s, tag));
    };
    // left to right: new, delete, edit, print, refresh, expand, collapse
    add(tb, QStringLiteral("Neu"), pmcabtNew, 0, QStringLiteral("Neue Abwesenheitsart anlegen"));
    add(tb, QStringLiteral("Löschen"), pmcabtDelete, 1, QStringLiteral("Abwesenheitsart löschen"));
    add(tb, QStringLiteral("Bearbeiten"), pmcabtEdit, 2, QStringLiteral("Abwesenheitsart bearbeiten"));
    KLCreateToolbutton(tb, QStringLiteral("Liste drucken"), pmcabtPrint, 3, QStringLiteral("Abwesenheitsarten drucken"),
                       WTAbsencetypeCheckVisible(s, pmcabtPrint), click, tbsDropDown, popup, nullptr, true,
                       WTAbsencetypeCheckEnabled(s, pmcabtPrint));
    if (HasOption(klopShowButtonRefresh)) {
        KLAddToolbarSeparator(tb, QStringLiteral("sepRefresh"), true);
        add(tb, QStringLiteral("Aktualisieren"), pmcabtRefresh, 186, QStringLiteral("Aktualisieren"));
    }
    // The initial flag is of little weight, as DisplayStatus at the end sets this separator by the
    // commands beside it.
    KLAddToolbarSeparator(tb, QStringLiteral("sepCollapse"), false);
    add(tb, QStringLiteral("Auf"), pmcabtExpandAll, 67, QStringLiteral("Alles aufklappen"));
    add(tb, QStringLiteral("Zu"), pmcabtCollapseAll, 66, QStringLiteral("Alles zuklappen"));
    // the grouping sits on the filter toolbar (the main one when there is none)
    QToolBar *filter = GetToolbarFilter(true);
    KLAddToolbarSeparator(filter, QStringLiteral("sepFilter"), s.showGroupBy);
    KLCreateToolbutton(filter, QStringLiteral("Gruppierung"), pmcabtGroupByOpenPopupmenu, 65,
                       QStringLiteral("Gruppierung ändern"), WTAbsencetypeCheckVisible(s, pmcabtGroupByOpenPopupmenu),
                       click, tbsDropDown, popup, nullptr, true, true);
    DisplayStatus();
}

void TqvWTTreeAbsencetypes::FillGroupByMenu(QMenu *menu, QAction *parent)
{
    // Serves two places: with a null parent the entries go into the dropdown menu itself, with an
    // action they go below that entry of the context menu. The flags of the two entries are
    // opposite, so one of them is marked as the current grouping.
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    const bool grouped = GroupBy == wtgbabtCategory;
    AddPopupMenuItem(menu, parent, QStringLiteral("&Keine"), click, pmcabtGroupByNone, -1, true, true, !grouped, 2,
                     !grouped);
    AddMenuSeparator(menu, parent);
    AddPopupMenuItem(menu, parent, QStringLiteral("Kategorie"), click, pmcabtGroupByCategory, -1, true, true, grouped,
                     2, grouped);
}

void TqvWTTreeAbsencetypes::ClearMenu(QMenu *menu)
{
    // The base clears first, and the entries are added after it; in the other order they would be
    // lost. Menus that are not toolbar dropdowns are left as the base leaves them.
    TqvWTMasterList::ClearMenu(menu);
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    const bool captions = KLToolbarShowsCaptions(Toolbar());
    if (dropdown->Tag == pmcabtGroupByOpenPopupmenu) {
        // When the toolbar shows no captions, a disabled heading tells what the menu is about.
        if (!captions) {
            QAction *head = AddPopupMenuItem(menu, nullptr, QStringLiteral("&Gruppierung"), {}, -1, -1, false, true,
                                             true, 0, false);
            head->setEnabled(false);
            AddMenuSeparator(menu, nullptr);
        }
        FillGroupByMenu(menu, nullptr);
    } else if (dropdown->Tag == pmcabtOptionsOpenPopupMenu) {
        AddPopupMenuItem(menu, nullptr, QStringLiteral("Optionen"), {}, -1, -1, false, true, false, 0, false);
        AddMenuSeparator(menu, nullptr);
    }
}

void TqvWTTreeAbsencetypes::PopupmenuPopup(QObject *Sender)
{
    TqvWTMasterList::PopupmenuPopup(Sender);
    // If the sender is not a menu, the list's own popup menu is filled.
    auto *menu = qobject_cast<QMenu *>(Sender);
    if (!menu)
        menu = PopupMenu();
    if (!menu)
        return;
    const TWTAbsencetypeCommandState s = CommandState();
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    // Whether an entry is visible is decided by the caller, whether it is enabled by the shared
    // rule, so an entry can be shown but greyed out.
    const auto item = [&](const QString &caption, int command, int image, bool visible) {
        return AddPopupMenuItem(menu, nullptr, caption, click, command, image, WTAbsencetypeCheckEnabled(s, command),
                                visible, false, 0, false);
    };
    item(QStringLiteral("&Neue Abwesenheitsart"), pmcabtNew, 0, s.rightCreate && !s.readOnly);
    item(QStringLiteral("&Löschen"), pmcabtDelete, 1, s.rightDelete && !s.readOnly);
    AddMenuSeparator(menu, nullptr);
    // Expanding and collapsing is offered only if some root row has children, which a flat list
    // does not have.
    if (s.rootsHaveChildren) {
        item(QStringLiteral("Alles zuklappen"), pmcabtCollapseAll, 66, true);
        item(QStringLiteral("Alles aufklappen"), pmcabtExpandAll, 67, true);
        AddMenuSeparator(menu, nullptr);
    }
    // Without a toolbar there is no grouping button, so the choice moves into this menu.
    if (!Toolbar()) {
        AddMenuSeparator(menu, nullptr);
        QAction *sub = AddPopupMenuItem(menu, nullptr, QStringLiteral("&Gruppierung"), {}, -1, 65, true, true, false,
                                        0, false);
        FillGroupByMenu(menu, sub);
    }
    if (WTAbsencetypeUpdateDatabaseOffered(s)) {
        AddMenuSeparator(menu, nullptr);
        item(QStringLiteral("Datenbank aktualisieren"), pmcabtUpdateDatabase, 44, true);
    }
    const bool print = s.rightView && !s.disabledPrint;
    if (print)
        AddMenuSeparator(menu, nullptr);
    item(QStringLiteral("Liste &drucken\t\tStrg+P"), pmcabtPrint, 3, print);
    // The sections are optional but bring their own separators, so several can meet: with no
    // toolbar and no expandable rows, the ones after Delete and before the grouping stand side by
    // side. This clean-up must stay last.
    PopupmenuStripDuplicateSeperators(menu);
}

// Brings root decoration, buttons and separators in line with the current state. It is called
// after reads, edits, focus changes and rebuilds, and must therefore bear being called often and
// early.
void TqvWTTreeAbsencetypes::DisplayStatus()
{
    TqvWTMasterList::DisplayStatus();
    if (!IsInitialized())
        return;
    const bool grouped = GroupBy == wtgbabtCategory;
    setRootIsDecorated(grouped);
    QToolBar *main = Toolbar();
    if (!main || KLToolbarButtons(main).empty())
        return;
    const TWTAbsencetypeCommandState s = CommandState();
    QToolBar *filter = GetToolbarFilter(true);
    // The filter bar may be the main bar itself; it is added only if it differs, so no bar is
    // handled twice.
    std::vector<QToolBar *> bars = {main};
    if (filter && filter != main)
        bars.push_back(filter);
    for (QToolBar *tb : bars) {
        WTEnableCommandButtons(tb, [&](int c) { return WTAbsencetypeCheckEnabled(s, c); });
    }
    if (TToolbuttonExtended *g = GetToolbuttonByTag(filter, pmcabtGroupByOpenPopupmenu)) {
        // While grouped, the button names the grouping, as in "G:Kategorie".
        g->setText(grouped ? QStringLiteral("G:") + GroupByText() : QStringLiteral("Gruppierung"));
        g->ImageIndex = grouped ? 106 : 65;
    }
    SetToolbuttonVisibleByTag(filter, pmcabtGroupByOpenPopupmenu, WTAbsencetypeCheckVisible(s, pmcabtGroupByOpenPopupmenu));
    for (int tag : {int(pmcabtCollapseAll), int(pmcabtExpandAll), int(pmcabtRefresh), int(pmcabtNew),
                    int(pmcabtEdit), int(pmcabtDelete), int(pmcabtPrint)})
        SetToolbuttonVisibleByTag(main, tag, WTAbsencetypeCheckVisible(s, tag));
    SetSeparatorVisible(filter, QStringLiteral("sepFilter"), WTAbsencetypeCheckVisible(s, pmcabtGroupByOpenPopupmenu));
    // A separator stays as long as at least one of its buttons is visible.
    SetSeparatorVisible(main, QStringLiteral("sepCollapse"),
                        WTAbsencetypeCheckVisible(s, pmcabtCollapseAll) || WTAbsencetypeCheckVisible(s, pmcabtExpandAll));
    SetSeparatorVisible(main, QStringLiteral("sepRefresh"), WTAbsencetypeCheckVisible(s, pmcabtRefresh));
    TidyToolbarSeparators(main);
    if (filter && filter != main)
        TidyToolbarSeparators(filter);
    // Comes after the rules have set the visibility, so that VisibleButtons is applied on top of
    // them.
    ApplyVisibleButtons();
}

// ---- settings

bool TqvWTTreeAbsencetypes::ReadUserparams(int configid)
{
    if (!TqvWTMasterList::ReadUserparams(configid))
        return false;
    const int groupby = KLReadUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(0)).toInt();
    // A stored number other than that of the category grouping, such as one from a damaged
    // setting, means no grouping.
    GroupBy = groupby == wtgbabtCategory ? wtgbabtCategory : wtgbabtNone;
    return true;
}

bool TqvWTTreeAbsencetypes::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvWTMasterList::WriteUserparams(settingsname, configid))
        return false;
    // Written as a number under the same name that ReadUserparams reads. If the base fails, the
    // grouping is not stored.
    KLWriteUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(int(GroupBy)));
    return true;
}

} // namespace kl
