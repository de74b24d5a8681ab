// Editing the item cells in place and marking items accounted: the rules,
// the editors' settings and the writes are headless (projectitemedit.h,
// projectitemaccounted.h); this file wires them into the tree's edit cycle
// (which cell opens, which editor, what follows a new text) and into the
// dispatcher's hook of the marking commands.
#include "projectitemstree.h"

#include "projectitemaccounted.h"
#include "projectitemcommands.h"
#include "projectitemedit.h"

#include "kl_celleditors.h"

#include <QMetaObject>

namespace kl {

namespace {

// The selected item nodes and the sums of the tree for the marking.
class TKLProjectItemsTreeAccountedHost : public TKLProjectItemsAccountedHost {
public:
    explicit TKLProjectItemsTreeAccountedHost(TqvKLTreeProjectItems &tree) : m_tree(tree) {}
    std::vector<PVirtualNode> SelectedNodes() override
    {
        std::vector<PVirtualNode> nodes;
        for (PVirtualNode node = m_tree.GetFirst(); node; node = m_tree.GetNext(node))
            if (m_tree.Selected(node))
                nodes.push_back(node);
        return nodes;
    }
    void RecalcGroupSum() override { m_tree.RecalcGroupSum(); }
    void *Owner() override { return &m_tree; }

private:
    TqvKLTreeProjectItems &m_tree;
};

} // namespace

void KLInstallProjectItemsAccountedHook()
{
    if (KLProjectItemsMarkAccountedHook().get())
        return;
    KLProjectItemsMarkAccountedHook().set([](TKLProjectItemsCommandHost &host, bool accounted, bool ask) {
        TqvKLTreeProjectItems *tree = host.Tree();
        if (!tree)
            return false;
        return accounted ? tree->SetItemsAccounted(ask) : tree->SetItemsNotAccounted(ask);
    });
}

bool TqvKLTreeProjectItems::SetItemsAccounted(bool ask)
{
    TKLProjectItemsTreeAccountedHost host(*this);
    return KLProjectItemsSetAccounted(host, true, ask);
}

bool TqvKLTreeProjectItems::SetItemsNotAccounted(bool ask)
{
    TKLProjectItemsTreeAccountedHost host(*this);
    return KLProjectItemsSetAccounted(host, false, ask);
}

// ---- editing in place

TKLProjectItemsEditFacts TqvKLTreeProjectItems::EditFacts() const
{
    return EditFactsProvider ? EditFactsProvider() : KLCurrentProjectItemsEditFacts(ReadOnly());
}

bool TqvKLTreeProjectItems::CanEditCell(const TVirtualNode *node, int column) const
{
    return !IsReading && KLProjectItemsCanEditCell(Rec(node), column, EditFacts());
}

void TqvKLTreeProjectItems::SetupCellEditing(bool editable)
{
    if (!m_numberLink) {
        m_categoryLink = new TqvKLSQLComboboxPropertyEditLink(QString(), QString(), QString(), QString(), this);
        m_dateLink = new TqvKLDatePropertyEditLink(this);
        m_numberLink = new TqvKLNumberPropertyEditLink(2, vtFloat, 0, this);
        m_durationLink = new TqvKLDurationPropertyEditLink(0, this);
        // the view hears only the delegates set on it: the links of the cells
        // are chosen per cell, so their ends of an edit are joined here
        for (QAbstractItemDelegate *link : std::initializer_list<QAbstractItemDelegate *>{
                 m_categoryLink, m_dateLink, m_numberLink, m_durationLink}) {
            connect(link, &QAbstractItemDelegate::commitData, this, &TqvKLTreeProjectItems::commitData);
            connect(link, &QAbstractItemDelegate::closeEditor, this, &TqvKLTreeProjectItems::closeEditor);
        }
    }
    // the columns the rules may open; which cell of them opens is asked per node
    for (int c = 0; c < ColumnCount(); ++c)
        if (TKLTreeColumn *column = Model()->column(c)) {
            column->editable = editable;
            Model()->columnChanged(c);
        }
    Model()->canEditHook = [this](const TVirtualNode *node, int column) { return CanEditCell(node, column); };
    Model()->newTextHook = [this](TVirtualNode *node, int column, const QString &text) {
        NewCellText(node, column, text);
        // the cell shows the record, never the typed text
        return true;
    };
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
}

bool TqvKLTreeProjectItems::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!index.isValid() || trigger == QAbstractItemView::NoEditTriggers)
        return TqvKLCustomTree::edit(index, trigger, event);
    PVirtualNode node = NodeOfIndex(index);
    // the rights and the record as they are now, not when the list was read
    if (!CanEditCell(node, index.column()))
        return false;
    if (state() != QAbstractItemView::EditingState) {
        // the editor of the cell, started at the record's value
        const TKLProjectItemEditor editor = KLProjectItemsCellEditor(*Rec(node), index.column(), EditFacts());
        m_editLink = nullptr;
        switch (editor.kind) {
        case TKLProjectItemEditorKind::Category:
            m_categoryLink->sql = editor.sql;
            m_categoryLink->Keyfieldname = editor.keyField;
            m_categoryLink->Displayfieldname = editor.displayField;
            m_categoryLink->Guid_Nr.clear();
            m_editLink = m_categoryLink;
            break;
        case TKLProjectItemEditorKind::Date: m_editLink = m_dateLink; break;
        case TKLProjectItemEditorKind::Number:
            m_numberLink->Decimals = editor.decimals;
            m_numberLink->ValueType = vtFloat;
            m_numberLink->Value = float(editor.value);
            m_editLink = m_numberLink;
            break;
        case TKLProjectItemEditorKind::Duration:
            m_durationLink->MyMinutes = editor.minutes;
            m_editLink = m_durationLink;
            break;
        case TKLProjectItemEditorKind::Text: break;
        }
        m_editIndex = index;
    }
    return TqvKLCustomTree::edit(index, trigger, event);
}

QAbstractItemDelegate *TqvKLTreeProjectItems::itemDelegateForIndex(const QModelIndex &index) const
{
    // the link of the cell being edited; every other cell is the row delegate's
    if (m_editLink && index.isValid() && m_editIndex == index)
        return m_editLink;
    return TqvKLCustomTree::itemDelegateForIndex(index);
}

void TqvKLTreeProjectItems::NewCellText(TVirtualNode *node, int column, const QString &text)
{
    SetInputMessage(QString());
    TProjectItemRec *rec = MutableRec(node);
    if (!rec)
        return;
    const TKLProjectItemEditOutcome outcome = KLProjectItemsStoreCellText(*rec, column, text, EditFacts());
    if (outcome.result == TKLProjectItemEditResult::Invalid)
        SetInputMessage(outcome.message);
    else if (outcome.result == TKLProjectItemEditResult::Stored) {
        SetIsModified(true);
        Model()->nodeChanged(node);
    }
    // the editor ends after its text was taken: the sums and the editor opened
    // again for the correction wait until it has closed
    const bool reopen = !InputMessage().isEmpty();
    QMetaObject::invokeMethod(
        this,
        [this, reopen] {
            RecalcGroupSum();
            DisplayStatus();
            if (reopen)
                if (PVirtualNode focused = FocusedNode())
                    edit(IndexOfNode(focused, FocusedColumn()));
        },
        Qt::QueuedConnection);
}

void TqvKLTreeProjectItems::FocusChanging(const QModelIndex &current, const QModelIndex &previous)
{
    if (current.column() != previous.column())
        SetInputMessage(QString());
    DisplayStatus();
}

} // namespace kl
