#pragma once
// What the work-time master-data lists do alike around their own commands:
// a clicked menu entry or toolbar button runs the list's dispatcher with its
// Tag (and the entry's data text), Ctrl+P runs the print command, and the
// item-changed broadcast of the list's own item type re-reads, selects or
// removes the row of the key.

#include "klcustomtree.h"
#include "wtconfigshared.h"
#include "klitemchanged.h"
#include "wtemploymentcheck.h"
#include "wtlistshared.h"
#include "wtlistoutput.h"

#include "kl_treelistreportof.h"

#include "dateranges.h"
#include "guidkeys.h"
#include "kladquery.h"
#include "uservisibility.h"
#include "kl_toolbuttons.h"

#include <functional>
#include <limits>
#include <set>
#include <utility>
#include <vector>

class QAbstractItemView;
class QHelpEvent;
class QToolBar;

namespace kl {

// A list whose menu entries and toolbar buttons carry its commands as Tags.
class TqvWTCommandList : public TqvKLCustomTree, public TWTListOutputDialogs {
    Q_OBJECT
public:
    explicit TqvWTCommandList(QWidget *parent = nullptr);

    // ---- what each list supplies
    // Runs one command of the list (its Tag); an empty key means the focused row's.
    virtual void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result,
                                         const QString &data) = 0;
    virtual bool CheckEnabled(int command, const QString &guid_nr = QString()) const = 0;
    virtual bool CheckVisible(int command, const QString &guid_nr = QString()) const = 0;
    // The key of the focused row; empty when none.
    virtual QString FocusedKey() const = 0;
    // The command Ctrl+P runs; -1 for none.
    virtual int PrintCommand() const { return -1; }
    // The highest Tag of the list's commands: toolbar buttons above it are the
    // base tree's own (help) and go to its handler.
    virtual int LastCommand() const { return std::numeric_limits<int>::max(); }

    // ---- done here
    void PopupmenuClick(QObject *Sender) override;
    void ToolbuttonClick(QObject *Sender) override;

    // The commands every list runs alike, by their tags in the list (-1: the
    // list has none).
    struct TWTCommonCommands {
        int newCmd = -1, editCmd = -1, deleteCmd = -1, printCmd = -1, refreshCmd = -1, expandCmd = -1,
            collapseCmd = -1;
        // Commands that open their button's drop-down: on the main toolbar, and
        // on the filter toolbar (the main one when there is none).
        std::set<int> dropdowns{};
        std::set<int> filterDropdowns{};
    };
    // What the context menu of a list shows of them.
    struct TWTCommonPopupItems {
        TWTCommonCommands tags;
        QString newCaption;   // "&Neue Abteilung"
        bool rightView = false, rightEdit = false, rightCreate = false, rightDelete = false;
        bool readOnly = false, disabledPrint = false, rootsHaveChildren = false;
        std::function<bool(int command)> enabled;
        // Without a toolbar: the list's sub-menus (grouping, filters) in the menu.
        std::function<void(QMenu *menu)> withoutToolbar;
        // The list's own entries after new and delete, and before printing.
        std::function<void(QMenu *menu)> afterEntries;
        std::function<void(QMenu *menu)> beforePrint;
        // When set, it decides which of the common entries show (else the
        // rights and the tree do).
        std::function<bool(int command)> visible;
        // The list's own entries right after delete, before its separator.
        std::function<void(QMenu *menu)> afterDelete;
    };

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    // The common part of the command state: the rights (the edit right also
    // counts as the view right), the export right, "UseExcel", the tree's
    // action options, the key (given, else the focused row's), whether a read
    // has run, and the commands 0 .. LastCommand() the user's toolbar hides.
    void ReadMasterCommandState(TWTMasterCommandState &s, const TWTMasterRights &rights,
                                const QString &guid_nr) const;
    // Asks the host's OnBeforeExecuteCommand first (it may change the key);
    // true when the host handled the command, the result then emptied.
    bool HandledBeforeExecute(int command, QString &key, QString &result);
    // The end of every command: the user's list settings written (for
    // `configid`), the list re-read at `key` when the command asks for it,
    // then OnAfterExecuteCommand.
    void FinishCommand(int command, const QString &key, bool reread, int configid);
    // Runs `command` when it is one of `tags`: the actions new, edit, delete
    // and print for `key`, a refresh marked in `reread`, all groups opened or
    // closed, a drop-down opened; false for any other command.
    bool RunCommonCommand(const TWTCommonCommands &tags, int command, QString &key, const QString &data,
                          bool &reread);
    // The context menu's common part: "&Bearbeiten" (or "&Öffnen" without
    // the edit right), the new and delete entries, collapse and expand while
    // groups have rows, the list's sub-menus without a toolbar, then "Liste
    // &drucken" with Ctrl+P; stray separators removed at the end.
    void AddCommonPopupItems(QMenu *menu, const TWTCommonPopupItems &items);
    // The items' rights and options as the command state has them.
    static TWTCommonPopupItems CommonPopupItems(const TWTMasterCommandState &s, bool rootsHaveChildren);
    // The menu a popup fills: the sender's, else the tree's own; null for none.
    QMenu *PopupTarget(QObject *Sender) const;
    // What a drop-down button of the toolbar opens: the print views for the
    // print button, else the list's own menu (ClearMenu).
    TKLNotifyEvent ToolbarMenuHandler(int printCommand);
    // With the host's OnActionNewClicked, the host makes the record (its key
    // into `guid_nr`, its answer into `result`); false without one.
    bool NewThroughHost(QString &guid_nr, bool &result);
    // The key a command acts on: the given one, else the focused row's.
    QString KeyOrFocused(const QString &guid_nr) const { return guid_nr.isEmpty() ? FocusedKey() : guid_nr; }

    // ---- what the lists of employees' records (absences, requests) share
    // The record visibility of the list's reader: the list's mode (the default
    // mode of its rights while none is set), the visibility rights the
    // signed-in user holds, the workgroup mode, his main workgroup, the
    // workgroup filter given and today.
    TKLUserVisibilityInput UserVisibilityInput(const QString &filterWorkgroup_nr = QString()) const;
    // The date-filter commands run in the order all, today, yesterday, this
    // week, last week, this month, last month, this year, last year,
    // user-defined from `allCommand` on: the filter of a command (false for
    // another command).
    static bool DateFilterOfCommand(int command, int allCommand, TqvKLTreeFilterDate &filter);
    // The date-filter menu: "Alle anzeigen", this and last month, this and
    // last year (radio group 3, the current filter checked).
    void FillDateFilterItems(QMenu *menu, QAction *parent, int allCommand, TqvKLTreeFilterDate current);
    // The grouping button ("G:" and the grouping while grouped, else
    // "Gruppierung", with its image) and the date-filter button's image.
    void ShowGroupAndDateButtons(QToolBar *filter, int groupCommand, const QString &groupText, int dateCommand,
                                 TqvKLTreeFilterDate current);
    // Printing: nothing while `command` is disabled for `guid_nr`; else the
    // host's OnActionPrintClicked answers for `key`, without one the list
    // prints `key` itself.
    bool PrintThroughHost(int command, const QString &guid_nr, QString key);
    using TqvKLCustomTree::PrintThroughHost;
    // The printed list of what the list shows (its shown columns in header
    // order, the rows `print` takes, grouped when it gives captions), titled
    // `title`, under the report options of `reportname`, in `orientation`.
    bool PrintShownColumns(const QString &title, const QString &reportname, const TKLShownColumnsPrint &print,
                           TKLPrinterOrientation orientation = poPortrait);
    // A row's group caption: what its parent shows in the first visible
    // column; empty for a row at the top level.
    QString ParentCaption(const TVirtualNode *node) const;
    // The context menu's "Export nach Excel" (picture 70) after a separator.
    void AddExportEntry(QMenu *menu, int command, bool visible, bool enabled);
    // Deleting through the host: with an OnActionDeleteClicked the host
    // deletes `key` (the list re-reads it when the host says so) and `result`
    // holds the host's answer; false without a host handler, the list then
    // deletes on its own.
    bool DeleteThroughHost(QString key, bool &result);
    // Editing: the host's OnActionEditClicked answers for `key`, else
    // `opener` (when set) opens a non-empty key; a saved edit re-reads the key.
    bool EditThroughHostOr(QString key, const std::function<bool(QWidget *owner, const QString &key)> &opener);
    // Making a record: `guid_nr` emptied, the host's OnActionNewClicked, else
    // `opener` (when set) fills in the new key; a saved record is re-read.
    bool NewThroughHostOr(QString &guid_nr, const std::function<bool(QWidget *owner, QString &key)> &opener);

    // The first record in tree order (only the top level with `topOnly`) that
    // `rec` yields for a node and `matches` accepts; null for none.
    template <class RecOf, class Matches>
    auto FindRecord(RecOf rec, Matches matches, bool topOnly = false) const -> decltype(rec(nullptr))
    {
        for (PVirtualNode node = GetFirst(); node; node = topOnly ? GetNextSibling(node) : GetNext(node))
            if (auto r = rec(node); r && matches(*r))
                return r;
        return nullptr;
    }

public:
    // The hints of the common buttons (they name the list's records), and
    // the refresh button's caption and hint.
    struct TWTCommonButtons {
        QString hintNew, hintDelete, hintEdit, hintPrint;
        QString refresh = QStringLiteral("Aktualisieren");
        // The captions of new, delete, edit and print (some lists give them accelerators).
        QString captionNew = QStringLiteral("Neu"), captionDelete = QStringLiteral("Löschen"),
                captionEdit = QStringLiteral("Bearbeiten"), captionPrint = QStringLiteral("Liste drucken");
        // The list's own buttons right after print, and before the collapse separator.
        std::function<void(QToolBar *tb)> afterPrint{}, beforeCollapse{};
    };

protected:
    // ---- the toolbar and its status as every list builds them
    // A button of the list on `bar`: its clicks go to ToolbuttonClick (the
    // visibility button, Tag 300, to ConfigToolbuttonClick); a drop-down one
    // fills its menu with the print views (PrintCommand()), the visibility
    // menu (300) or the list's ClearMenu.
    TToolbuttonExtended *AddListButton(QToolBar *bar, const QString &caption, int tag, int image, const QString &hint,
                                       bool visible, bool enabled, bool dropdown = false);
    // The main toolbar's common part from the left: "Neu", "Löschen",
    // "Bearbeiten", "Liste drucken" with its views, the refresh button after
    // "sepRefresh" (with klopShowButtonRefresh), then after "sepCollapse"
    // "Auf" and "Zu"; shown and enabled as `visible` and `enabled` say
    // (unset: CheckVisible and CheckEnabled).
    void AddCommonButtons(QToolBar *tb, const TWTCommonCommands &tags, const TWTCommonButtons &texts,
                          const std::function<bool(int command)> &visible = {},
                          const std::function<bool(int command)> &enabled = {});
    // The grouping button: "G:" and the grouping while grouped (image 106),
    // else "Gruppierung" (65).
    void ShowGroupByButton(QToolBar *bar, int command, const QString &groupText);
    // The filter toolbar's drop-downs: after "sepFilter" "&Gruppierung" and
    // "Datumsfilter", then after "sepOptions" "Optionen" (`optionsCommand` -1:
    // none); shown and enabled as `visible` and `enabled` say.
    void AddFilterButtons(QToolBar *filter, int groupCommand, int dateCommand, int optionsCommand,
                          const std::function<bool(int command)> &visible,
                          const std::function<bool(int command)> &enabled);
    // Their status: each shown as `visible` says, "sepOptions" with the
    // options, "sepFilter" with the grouping or the date filter.
    void ShowFilterButtons(QToolBar *filter, int groupCommand, int dateCommand, int optionsCommand,
                           const std::function<bool(int command)> &visible);
    // The context menu without a toolbar: the sub-menus "&Gruppierung" (filled
    // by `fillGroups`) and "Datumsfilter" (FillDateFilterItems).
    void AddGroupAndDateSubmenus(QMenu *menu, const std::function<void(QMenu *menu, QAction *parent)> &fillGroups,
                                 int dateAllCommand, TqvKLTreeFilterDate current);
    // The status of the common buttons: each shown as `visible` says (the
    // list's own buttons are set before), their separators with them, the
    // separators of both toolbars tidied, and last the user's choice of
    // buttons applied.
    void ShowCommonButtons(QToolBar *tb, QToolBar *filter, const TWTCommonCommands &tags,
                           const std::function<bool(int command)> &visible);
    // The first Initialize: every command of `commands` gets its toolbar
    // entry unless the user's settings hold one, shown but for `hidden` (-1:
    // none); then the tree's Initialize and the GUI's node images.
    void InitializeOffering(int settingsid, const std::set<int> &commands, int hidden);
    // The same with the commands the list offers and whether each shows.
    void InitializeOffering(int settingsid, const std::vector<std::pair<int, bool>> &offered);

    // ---- commands and reading as every list runs them
    // An action may run: one of `rights` is held, its option does not
    // disable it, and the list is not read-only.
    bool ActionAllowed(std::initializer_list<const char16_t *> rights, TqvKLTreeOption disabled) const;
    // Deleting `key`: through the host (DeleteThroughHost), else the list's own `remove`.
    bool DeleteThroughHostOr(const QString &key, const std::function<bool(const QString &key)> &remove);
    // A master key's setter: a different value is stored and, with
    // RereadOnMasterChanged, the list re-read at its focused row.
    void SetMasterValue(QString &stored, const QString &value);
    // The end of a read: without a focused row, the only row `isRow` accepts
    // (when the list has just one) is focused through `focus` (unset:
    // SetFocusedNode); the focused row is selected and scrolled into view.
    void FocusAfterRead(const std::function<bool(const TVirtualNode *)> &isRow,
                        const std::function<void(PVirtualNode)> &focus = {});
    // The visible columns in the order the header shows them.
    QList<int> VisibleColumnsInOrder() const;
    // The tree's read cycle at `key`; true when it ran and the list shows
    // rows: a master key is set (the host may set it just before the read,
    // OnBeforeRead) or the list shows its data without one.
    bool RunMasterReadCycle(const QString &key);
};

// The date-filter button's icon: 16 for all, 109 for today and the current
// week, month and year, 123 for the others.
int WTDateFilterImageIndex(TqvKLTreeFilterDate filter);

// Enables each command button of `toolbar` (Tags 0 .. lastCommand) as
// `enabled` says; buttons with a negative Tag are not the list's commands.
void WTEnableCommandButtons(const QToolBar *toolbar, const std::function<bool(int command)> &enabled,
                            int lastCommand = std::numeric_limits<int>::max());

// A cell's hint: none for an empty text, else the text at the event's place.
void WTShowHint(const QHelpEvent *event, QAbstractItemView *view, const QString &hint);
// A long hint cut to 1000 characters, the cut marked with "...".
QString WTShortenedHint(const QString &hint);

// The record of type T a row carries; null for no row or another type.
template <class T>
T *WTNodeRecord(const TVirtualNode *node)
{
    return node ? const_cast<T *>(std::any_cast<T>(&node->data)) : nullptr;
}

// Sorts every level of the tree by the column and direction (the header's
// unless given), with
// `compare(recA, recB, column)` over the records of the rows' node data N
// (members `rec` and `readorder`); rows it finds equal keep the order they
// were read in (the base's text sort of a read has run before).
template <class N, class Compare>
void WTSortRowsKeepingReadOrder(TqvKLCustomTree &tree, Compare compare, int column, Qt::SortOrder order)
{
    const bool ascending = order == Qt::AscendingOrder;
    WTSortTreeLevels(tree, true, [&](const TVirtualNode *a, const TVirtualNode *b) {
        const N *na = WTNodeRecord<N>(a), *nb = WTNodeRecord<N>(b);
        if (!na || !nb)
            return 0;
        const int c = compare(na->rec, nb->rec, column);
        if (c != 0)
            return ascending ? c : -c;
        return na->readorder - nb->readorder;
    });
}
// The same by the header's sort column and direction.
template <class N, class Compare>
void WTSortRowsKeepingReadOrder(TqvKLCustomTree &tree, Compare compare)
{
    WTSortRowsKeepingReadOrder<N>(tree, compare, tree.SortColumn(), tree.SortDirection());
}


// A master-data list that also follows the item-changed broadcast of its kind.
class TqvWTMasterList : public TqvWTCommandList, public TWTItemChangedTree {
    Q_OBJECT
public:
    explicit TqvWTMasterList(QWidget *parent = nullptr);

    // Focuses and selects the key's row (the list's Selected..._Nr setter).
    virtual void SelectKey(const QString &guid_nr) = 0;
    // Removes the key's row from the view only (the focus to the next row).
    virtual bool DeleteNodeByNr(const QString &guid_nr);
    // Focuses the key's row after a read, telling OnSelectionChanged.
    void SelectKeyAfterRead(const QString &guid_nr) override;
    // Re-reads the key's row (the list's Add...Entry).
    virtual PVirtualNode AddEntryOfKey(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem) = 0;
    // The item type the list reacts to.
    virtual TKLItemType ListItemType() const = 0;
    // Orders the rows by the list's sort column (or grouping) and direction.
    virtual void SortRows() = 0;

    // The list's own item type, while it and its form are visible and it is
    // initialized: re-read the list, go to, remove, refresh the status, or
    // re-read the key's row (selecting it for klicsUpdateAndSelect, clearing
    // the selection unless klicsUpdateAndKeepSelection).
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                     const QString &Data, const TKLItemChangedReceiver *SelfControl) override;

protected:
    // Re-reads the one row of `guid_nr` from the read `sql` narrowed to that
    // key: the query's row goes through AddNodeFromQuery with FindOnAdd() set
    // (the list fills the key's existing row instead of adding one); a key
    // the read no longer returns loses its row. Then FinishRowReread.
    PVirtualNode RereadRow(const QString &guid_nr, const QString &sql, const TKLBoundValues &params, bool ReSort,
                           bool ClearSel, bool SelectItem);
    // The end of every single-row re-read: the sort, the selection cleared,
    // the key's row selected (when it still shows), the status, OnAfterRead.
    PVirtualNode FinishRowReread(const QString &guid_nr, PVirtualNode node, bool ReSort, bool ClearSel,
                                 bool SelectItem);
    // While true, AddNodeFromQuery refreshes the key's row rather than adding one.
    bool FindOnAdd() const { return m_findOnAdd; }
    // Removes a row and, when it was the last of its group, the group row.
    void DeleteRowAndEmptyParent(PVirtualNode node);
    // A re-read row that is to stand under `parent`: the row itself while it
    // does; a row under another group is removed (its group with it when that
    // is emptied) and null returned, the caller adds it anew.
    PVirtualNode KeepRowUnder(PVirtualNode existing, PVirtualNode parent);
    // Runs AddNodeFromQuery for the query's current row in refresh mode.
    PVirtualNode AddNodeFindingKey(TKLADQuery &query);

private:
    bool m_findOnAdd = false;

protected:
    // The running group of a read (the rows come by group: the previous row's
    // group goes on) and the place of the next row in the read.
    QString m_groupKey;
    PVirtualNode m_groupNode = nullptr;
    int m_readorder = 0;
    // Before a read: no running group, the places from 0.
    void ResetReadGroup()
    {
        m_groupKey.clear();
        m_groupNode = nullptr;
        m_readorder = 0;
    }

    // The row of a single-row re-read: the statement's row refreshed (or
    // added) through AddNodeFindingKey; when the read no longer returns it,
    // the key's old row (`oldRow` finds it) removed with the groups it
    // empties, and null.
    PVirtualNode RefreshRowFromSQL(const QString &sql, const TKLBoundValues &params,
                                   const std::function<PVirtualNode()> &oldRow);
};

// A list of employees' records (absences, requests, employments): its master
// is an employee's key (or several joined by ";"), and it filters by a name
// and a date range.
class TqvWTEmployeeRecordList : public TqvWTMasterList {
    Q_OBJECT
public:
    explicit TqvWTEmployeeRecordList(QWidget *parent = nullptr);

    QString MasterUser_nr() const { return fMasterUser_nr; }
    // A different value is stored and, with RereadOnMasterChanged, re-read
    // keeping the focused row.
    void SetMasterUser_nr(const QString &value) { SetMasterValue(fMasterUser_nr, value); }
    TqvKLTreeFilterDate FilterDate() const { return fFilterDate; }
    // Stores the filter; a preset sets the range (a user-defined filter keeps it).
    virtual void SetFilterDate(TqvKLTreeFilterDate value);
    TDateTime FilterDateFrom = 0;   // 0: open
    TDateTime FilterDateTill = 0;
    QString FilterDateText() const;
    QString FilterUsername;

Q_SIGNALS:
    void OnFilterDateChanged();

protected:
    // The range of a preset follows the day of the read (BuildSQL).
    void RefreshPresetRange();
    // A start or end of the range, or a filter other than all.
    bool DateFilterSet() const;
    // A date-filter command (see DateFilterOfCommand) sets its filter; false for another command.
    bool SetDateFilterOfCommand(int command, int allCommand);
    // The filter in the user's list settings ("FilterDate"; one out of range is passed over).
    void ReadFilterDateParam();
    void WriteFilterDateParam();

    QString fMasterUser_nr;
    TqvKLTreeFilterDate fFilterDate = klfdDateAll;
};

// ---- rows: a row node carries its record's key and kind (TVirtualNode key
// ---- and kind), a group node its group key

int WTCountRows(const TqvKLCustomTree &tree, int rowKind);
// The row of the key (case ignored); nullptr for none or an empty key.
PVirtualNode WTFindRow(const TqvKLCustomTree &tree, int rowKind, const QString &key);
// After a read: the row of the key (if listed) focused with its group opened,
// and the selection change announced.
void WTFocusRowAfterRead(TqvKLCustomTree &tree, int rowKind, const QString &key);
// The top-level group node of the group key; rows and `otherKind` (a totals row) are no groups.
PVirtualNode WTFindGroupRow(const TqvKLCustomTree &tree, int rowKind, int otherKind, const QString &groupKey);
// The keys of the selected rows in tree order, joined with ";", and their number.
QStringList WTSelectedRowKeyList(const TqvKLCustomTree &tree, int rowKind);
QString WTSelectedRowKeys(const TqvKLCustomTree &tree, int rowKind);
int WTSelectedRowCount(const TqvKLCustomTree &tree, int rowKind);
// The key's row focused and selected (its groups opened) unless it has the
// focus already; then the selection event and the status.
void WTFocusRow(TqvKLCustomTree &tree, int rowKind, const QString &key);
// The focused node when it is a row, else nullptr.
PVirtualNode WTFocusedRow(const TqvKLCustomTree &tree, int rowKind);

// The title of a toolbar drop-down's menu ("&Gruppierung") while `toolbar` shows no captions.
void WTAddDropdownTitle(QMenu *menu, const QString &title, const QToolBar *toolbar);

} // namespace kl
