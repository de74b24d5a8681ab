#pragma once
// What the invoice list's and the quote list's trees share in running their
// commands: the tree's part of the look the command rules decide on, the
// command of a clicked menu entry or tool button, the command of the Ctrl
// keys and the picture of the date filter button.

#include "dateranges.h"
#include "kl_controlstate.h"
#include "klcustomtree.h"

#include <QString>

class QKeyEvent;
class QObject;

namespace kl {

// The tree's options, read-only state, enabled chain, expansion and master
// setting into a look of the command rules (any look with those members).
template <class Look>
void KLFillDocumentTreeLook(Look &look, const TqvKLCustomTree &tree)
{
    for (int o = 0; o < EnumCount<TqvKLTreeOption>; ++o)
        if (tree.HasOption(TqvKLTreeOption(o)))
            look.treeOptions.include(TqvKLTreeOption(o));
    look.readOnly = tree.ReadOnly();
    look.controlChainEnabled = IsControlChainEnabled(&tree);
    look.someExpanded = tree.AreNodesExpanded();
    look.rootHasChildren = tree.RootNodesHaveChildren();
    look.displayDataWithoutMaster = tree.DisplayDataWithoutMaster();
}

// The tag and data of the clicked menu entry or tool button when the tag is
// one of the list's commands (0 to commandCount - 1); false otherwise.
bool KLDocumentTreeCommandOf(QObject *sender, int commandCount, int &command, QString &data);

// Ctrl+D, Ctrl+P and Ctrl+R: the command given for the key; -1 for any other key.
int KLDocumentTreeCtrlCommand(const QKeyEvent &event, int duplicate, int print, int reminder);

// The picture of the date filter button: none, a current period, another one.
int KLDocumentDateFilterImage(TqvKLTreeFilterDate filterDate);

} // namespace kl
