#pragma once
// What the overtime-account list, the booking list and their dialogs do
// alike with their widgets: the record visibility a list reads with, the
// cancelling of the selected rows, the expansion state kept by a node's
// keys, and the labels and date pickers of the two dialogs.

#include "wtovertimeshared.h"

#include "treenodetypes.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QLabel;
class QMenu;
class QToolBar;
class QWidget;

namespace kl {

class TKLPickDate;
class TqvKLEditDuration;
class TToolbuttonExtended;
class TqvKLCustomTree;

// The commands of a list that the helpers below place, and their texts.
struct TWTOvertimeListFace {
    int cmdNew = 0, cmdEdit = 1, cmdDelete = 2, cmdPrint = 3, cmdRefresh = 4, cmdExpand = 6, cmdCollapse = 7;
    int cmdGroupBy = -1;
    QString hintNew, hintDelete, hintEdit, hintPrint;
    QString menuNew;   // the context menu's new entry ("&Neues Überstundenkonto")
};
using TWTCommandTest = std::function<bool(int command)>;

// What a list's read restricts to now: the tree's mode and the rights it was
// given, the signed-in user and the system settings.
TWTOvertimeVisibility WTOvertimeVisibilityOf(const TqvKLCustomTree &tree, const QString &filterWorkgroup_nr);
// The four visibility rights given to both lists.
void WTSetOvertimeVisibilityRights(TqvKLCustomTree &tree);

// ---- rows: a row node carries its record's key and kind (TVirtualNode key
// ---- and kind), a group node its group key

int WTCountRows(const TqvKLCustomTree &tree, int rowKind);
// The row of the key (case ignored); nullptr for none or an empty key.
PVirtualNode WTFindRow(const TqvKLCustomTree &tree, int rowKind, const QString &key);
// The top-level group node of the group key; rows and `otherKind` (a totals row) are no groups.
PVirtualNode WTFindGroupRow(const TqvKLCustomTree &tree, int rowKind, int otherKind, const QString &groupKey);
// The keys of the selected rows joined with ";", and their number.
QString WTSelectedRowKeys(const TqvKLCustomTree &tree, int rowKind);
int WTSelectedRowCount(const TqvKLCustomTree &tree, int rowKind);
// The key's row focused and selected (its groups opened) unless it has the
// focus already; then the selection event and the status.
void WTFocusRow(TqvKLCustomTree &tree, int rowKind, const QString &key);
// The focused node when it is a row, else nullptr.
PVirtualNode WTFocusedRow(const TqvKLCustomTree &tree, int rowKind);

// The tree's part of the command state.
void WTReadTreeState(const TqvKLCustomTree &tree, int rowKind, TWTOvertimeTreeState &s);
// Runs the commands every list has (new, edit, delete, print, refresh,
// expand and collapse all) for the key; false for any other command.
// `reread` says whether the list is to be read again.
bool WTRunStandardCommand(TqvKLCustomTree &tree, const TWTOvertimeListFace &face, int command, QString &key,
                          const QString &data, bool &reread);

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

// ---- the toolbar, menus and status both lists build alike


// A button whose clicks go to the list's dispatcher; a drop-down one fills
// its menu with the print menu (the print command), the visibility menu
// (300) or the list's ClearMenu.
TToolbuttonExtended *WTAddListButton(TqvKLCustomTree &tree, QToolBar *bar, const QString &caption, int tag, int image,
                                     const QString &hint, bool visible, bool enabled, bool dropdown = false,
                                     int printCommand = -1);
// The main toolbar from "&Neu" to "Zu": new, delete, edit, the print menu,
// the refresh button (with klopShowButtonRefresh) and expand and collapse.
void WTAddStandardButtons(TqvKLCustomTree &tree, QToolBar *tb, const TWTOvertimeListFace &face,
                          const TWTCommandTest &visible, const TWTCommandTest &enabled);
// The context menu's first entries: "&Bearbeiten" (with the edit right, else
// "&Öffnen") and its separator, new, delete, a separator, and collapse and
// expand while a root node has children.
void WTAddStandardMenuItems(TqvKLCustomTree &tree, QMenu *menu, const TWTOvertimeListFace &face, bool rightEdit,
                            const TWTCommandTest &visible, const TWTCommandTest &enabled, bool rootHasChildren);
// Its last one: "Liste &drucken" with Ctrl+P after a separator; then the menu tidied.
void WTFinishListMenu(TqvKLCustomTree &tree, QMenu *menu, const TWTOvertimeListFace &face, bool printVisible,
                      const TWTCommandTest &enabled);
// The title of a toolbar drop-down ("&Gruppierung") while the toolbar shows no captions.
void WTAddDropdownTitle(const TqvKLCustomTree &tree, QMenu *menu, const QString &title);
// The status of the buttons: the commands up to `lastCommand` enabled on
// both toolbars, the grouping button "G:" plus the grouping (image 106) or
// "Gruppierung" (65), the standard buttons and `mainTags` shown as allowed,
// the separators tidied and the user's choice of buttons applied.
void WTShowListButtons(TqvKLCustomTree &tree, QToolBar *tb, QToolBar *filter, const TWTOvertimeListFace &face,
                       int lastCommand, const TWTCommandTest &visible, const TWTCommandTest &enabled,
                       const QString &groupByText, const QList<int> &mainTags);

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

// The dialogs' controls: a label for a control, a date picker from 1900 to 2999.
QLabel *WTOvertimeLabel(QWidget *parent, const QString &text, QWidget *buddy, int width = 0);
TKLPickDate *WTOvertimeDatePicker(QWidget *parent, const char *name);

} // namespace kl
