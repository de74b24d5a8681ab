// In-place correction of the stamp-pair list: the come time, the go time and
// the comment of a pair are edited in their cells. The rules and the writes
// are headless (wtpairedit.h); this file wires them into the tree's edit
// cycle: which cell opens, the editors, and what follows a new text.
#include "wtpairlist.h"

#include "wtpairedit.h"

#include "kl_celleditors.h"

#include <QMetaObject>

namespace kl {

bool TqvWTTreeWorktimestampPairs::CanEditCell(const TVirtualNode *node, int column) const
{
    return WTPairCellEditable(Rec(node), column, WTPairEditEnvOfSignedInUser(GetReadOnly()));
}

bool TqvWTTreeWorktimestampPairs::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (index.isValid() && Model()->canEditHook && !CanEditCell(Model()->nodeOf(index), index.column()))
        return false;
    return TqvKLCustomTree::edit(index, trigger, event);
}

void TqvWTTreeWorktimestampPairs::SetupCellEditing()
{
    KLSetCellEditLink(this, wtwtspFromTime, new TqvKLTimePropertyEditLink(TDateTime(), this));
    KLSetCellEditLink(this, wtwtspTillTime, new TqvKLTimePropertyEditLink(TDateTime(), this));
    // The comment keeps the row's plain text editor.
    if (TKLTreeColumn *comment = Model()->column(wtwtspComment)) {
        comment->editable = true;
        Model()->columnChanged(wtwtspComment);
    }
    Model()->canEditHook = [this](const TVirtualNode *node, int column) {
        TWTPairEditEnv env = WTPairEditEnvOfSignedInUser(GetReadOnly());
        env.dayclosed = nullptr;
        return WTPairCellEditable(Rec(node), column, env);
    };
    Model()->newTextHook = [this](TVirtualNode *node, int column, const QString &text) {
        NewCellText(node, column, text);
        return true;
    };
}

void TqvWTTreeWorktimestampPairs::NewCellText(PVirtualNode node, int column, const QString &text)
{
    TWorktimestampPairRec *rec = Rec(node);
    SetInputMessage(QString());
    if (!rec)
        return;
    const TWTPairEditStep step = WTPairEditText(*rec, column, text);
    switch (step.action) {
    case TWTPairEditAction::Unchanged:
        return;
    case TWTPairEditAction::Refused:
        // The editor closes, the old value stays; the list is not read again.
        SetInputMessage(step.message);
        return;
    case TWTPairEditAction::Invalid:
        SetInputMessage(step.message);
        break;
    case TWTPairEditAction::WriteTime:
    case TWTPairEditAction::WriteComment:
        // A failed write still reads the list again.
        WTPairEditWrite(*rec, column, step);
        SetIsModified(true);
        break;
    }
    // The editor ends after its text was taken: reading the list again and
    // reopening the editor wait until it has closed. A read replaces the
    // nodes, so the editor reopens on the focused node after it.
    const bool reopen = !InputMessage().isEmpty();
    QMetaObject::invokeMethod(
        this,
        [this, reopen, column] {
            if (IsModified()) {
                Read();
                Sort();
                RecalcGroupSum();
            }
            DisplayStatus();
            if (reopen)
                if (PVirtualNode focused = FocusedNode())
                    edit(Model()->indexOf(focused, column));
        },
        Qt::QueuedConnection);
}

} // namespace kl
