#pragma once
// What the overtime-account list, the booking list and their dialogs do
// alike with their widgets: the record visibility a list reads with, the
// cancelling of the selected rows, the expansion state kept by a node's
// keys, the cell painter, and the hours and date pickers of the two dialogs.
// The rows, toolbars and menus they build as every list does come from
// wtmasterlist.h.

#include "wtovertimeshared.h"

#include "wtmasterlist.h"

#include "treenodetypes.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace kl {

class TqvKLEditDuration;
class TqvKLCustomTree;

// What a list's read restricts to now: the tree's mode and the rights it was
// given, the signed-in user and the system settings.
TWTOvertimeVisibility WTOvertimeVisibilityOf(const TqvKLCustomTree &tree, const QString &filterWorkgroup_nr);
// The four visibility rights given to both lists.
void WTSetOvertimeVisibilityRights(TqvKLCustomTree &tree);

// The tree's part of the command state.
void WTReadTreeState(const TqvKLCustomTree &tree, int rowKind, TWTOvertimeTreeState &s);
// The rows a delete covers: the selected rows `isRow` accepts when the key's
// row is among them, else the key's row alone; none without a key row.
std::vector<PVirtualNode> WTRowsToCancel(const TqvKLCustomTree &tree, PVirtualNode keyRow,
                                         const std::function<bool(const TVirtualNode *)> &isRow);
// Cancels the rows one by one through `cancel` (the question is answered
// already); a row it cancelled leaves the tree, with a group it empties, and
// `cancelled` hears of it. Then the row that followed the last one takes the
// focus. The answer of the last cancellation.
bool WTCancelRows(TqvKLCustomTree &tree, const std::vector<PVirtualNode> &rows,
                  const std::function<bool(PVirtualNode)> &cancel,
                  const std::function<void(const QString &key)> &cancelled);

// Saving the expansion: `key` of every expanded node and of the selected row.
void WTSaveExpansionKeys(const TqvKLCustomTree &tree, QStringList &list, const TVirtualNode *selected,
                         const std::function<QString(const TVirtualNode *)> &key);
// Restoring it: every node with children one of whose `keys` is listed
// (the stored state of the list when the list is empty) is expanded.
void WTRestoreExpansionKeys(TqvKLCustomTree &tree, const QStringList &list,
                            const std::function<QStringList(const TVirtualNode *)> &keys);
// Every node with children expanded (without storing the view).
void WTExpandAllGroups(TqvKLCustomTree &tree);

// What a cell of a list looks like, as its rules answer it.
struct TWTOvertimeCellFace {
    bool bold = false;
    bool underline = false;
    QColor color;         // invalid: the tree's
    QString suffix;       // the grey text after the cell's text
    int suffixLarger = 0; // points above the tree's small size
    bool cornerMark = false;
};
// The cell painter of both lists: a checked row on its lavender gradient,
// the text in the cell's font, the grey suffix and the rose corner mark; the
// hint from `hint` (nothing for an empty one).
void WTInstallOvertimeDelegate(TqvKLCustomTree &tree,
                               std::function<bool(const TVirtualNode *node, int column, TWTOvertimeCellFace &face)> look,
                               std::function<QString(const TVirtualNode *node)> hint);

// The hours of a duration edit: its text follows the user's decimal places
// and may be coarser than the hours (1,5 hours show as "2 h" without
// decimals), so the hours set are kept until the user changes the text.
class TWTHoursEditValue {
public:
    explicit TWTHoursEditValue(TqvKLEditDuration *edit) : m_edit(edit) {}
    void Set(double hours);
    double Get() const;

private:
    TqvKLEditDuration *m_edit;
    double m_hours = 0;
    QString m_shown;
};

} // namespace kl
