// Placeholders of the nodes, keys and selection until they land in
// projectitemstreedisplay.cpp; this file goes when that one comes.
#include "projectitemstree.h"

#include <QKeyEvent>

namespace kl {

// Passes expansion state, filter test, change notices and key releases straight on to the base
// tree, and answers the four key getters from the record of the focused node. Only GetReadOnly
// adds a condition of its own, taken from the view options, while GroupByText hands back a null
// string.
void TqvKLTreeProjectItems::SaveExpansionState(QStringList &list)
{
    TqvKLCustomTree::SaveExpansionState(list);
}

void TqvKLTreeProjectItems::RestoreExpansionState(const QStringList &list)
{
    TqvKLCustomTree::RestoreExpansionState(list);
}

bool TqvKLTreeProjectItems::HasFilter()
{
    return TqvKLCustomTree::HasFilter();
}

void TqvKLTreeProjectItems::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                        const QString &Data, const TKLItemChangedReceiver *SelfControl)
{
    TqvKLCustomTree::ItemChanged(itemtype, itemstate, guid_nr, Data, SelfControl);
}

bool TqvKLTreeProjectItems::GetReadOnly() const
{
    // Showing only archived projects locks the tree even where the base tree would allow editing;
    // one of the two conditions is enough.
    return TqvKLCustomTree::GetReadOnly() || View.has(kloepiShowArchivedProjectsOnly);
}

QString TqvKLTreeProjectItems::GroupByText() const
{
    return QString();
}

QString TqvKLTreeProjectItems::SelectedProjectItem_Nr() const
{
    // Focus decides here, not the selection: with three items selected, only the focused one's key
    // comes back. Where Rec finds no record the result is a null string.
    const TProjectItemRec *rec = Rec(FocusedNode());
    return rec ? rec->ProjectItem_Nr : QString();
}

QString TqvKLTreeProjectItems::SelectedClient_Nr() const
{
    const TProjectItemRec *rec = Rec(FocusedNode());
    return rec ? rec->client_nr : QString();
}

QString TqvKLTreeProjectItems::SelectedProject_Nr() const
{
    const TProjectItemRec *rec = Rec(FocusedNode());
    return rec ? rec->project_nr : QString();
}

QString TqvKLTreeProjectItems::SelectedUser_Nr() const
{
    const TProjectItemRec *rec = Rec(FocusedNode());
    return rec ? rec->user_nr : QString();
}

void TqvKLTreeProjectItems::keyReleaseEvent(QKeyEvent *event)
{
    TqvKLCustomTree::keyReleaseEvent(event);
}

} // namespace kl
