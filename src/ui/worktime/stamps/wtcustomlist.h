#pragma once
// TqvWTCustomList: what the work-time lists (stamp pairs, day totals) do
// alike: menu items and toolbar buttons end in the list's one dispatcher,
// printing asks the owner first, a read runs its rows under progress events,
// the Escape key and one bulk load, the expansion after a read, the
// selection of a row by key and the reaction to the change broadcasts of
// the list's item type. Each list is a work-time tree: the work-time
// broadcast (WTItemChanged) reaches it under its class.

#include "klcustomtree.h"
#include "klincludes.h"
#include "wtemploymentcheck.h"
#include "wtlistoptions.h"
#include "wtlistoutput.h"

#include <functional>
#include <memory>

namespace kl::report {
class TKLReportEngine;
}

namespace kl {

struct TKLReportOptions;
struct TKLPrintOptions;
class TKLExportOptions;
class TKLExportRows;

// Counts the rows of a read: every 100th row asks the Escape key (when the
// list may be escaped); progress is reported every 100 rows, or every 10
// when fewer than 1000 are expected.
class TWTReadCounter {
public:
    // Before each row; false when the read is aborted.
    bool Next(int total);
    // The abort of an earlier batch does not hold for the next one.
    void Resume() { abort = false; }

    int count = 0;
    bool abort = false;

private:
    friend class TqvWTCustomList;
    std::function<bool()> m_escape;   // empty: the list may not be escaped
    std::function<void(int position, int total, bool &abort)> m_progress;
};

class TqvWTCustomList : public TqvKLCustomTree, public TWTItemChangedTree, public TWTListOutputDialogs {
    Q_OBJECT
public:
    explicit TqvWTCustomList(QWidget *parent = nullptr) : TqvKLCustomTree(parent) {}

    QString FilterText;

    virtual bool CheckEnabled(int command, const QString &guid_nr) const = 0;
    // The one dispatcher every click, key and double click ends in.
    virtual void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result,
                                         const QString &data) = 0;
    // Re-reads one row; the node, nullptr when the row is gone.
    virtual PVirtualNode AddWorktimestampEntry(const QString &guid_nr, bool ReSort, bool ClearSel,
                                               bool SelectItem) = 0;
    virtual void RecalcGroupSum() = 0;
    virtual bool DeleteNodeByNr(const QString &guid_nr) = 0;
    // The export of the list (the selected rows when two or more are
    // selected, else all rows); true with the written file's name. Only the
    // Excel mode writes a file; the others answer false.
    virtual bool ExportToFile(TKLExportmode mode, QString &filename, bool ExportGUIDS) = 0;

    // The commands every work-time list has: all groups open or closed, and
    // the export of the whole list opened in the desktop's program.
    void SetAllGroupsExpanded(bool expanded);
    void ExportAndOpen();

    void PopupmenuClick(QObject *Sender) override;
    void ToolbuttonClick(QObject *Sender) override;
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    QAction *AddPopupItem(QMenu *menu, QAction *parent, const QString &caption, int command, int icon,
                          bool visible, bool isDefault = false, int group = 0, bool checked = false,
                          const QString &string1 = QString());

Q_SIGNALS:
    void OnOnAfterRecalcGroupSum();
    void OnFilterDateChanged();
    void OnFilterStatusChanged();

protected:
    // The Excel export both lists share: false for any other mode, for a print
    // data set without rows (no message) and when the export options are
    // cancelled; else the rows written with the options `fill` sets and the
    // answer of the export (its errors shown, the file name set).
    bool ExportPrintRowsToExcel(TKLExportmode mode, QString &filename, std::unique_ptr<TKLExportRows> rows,
                                const std::function<void(TKLExportOptions &options)> &fill);

    // The key of the focused row; focusing the row of a key.
    virtual QString SelectedKey() const = 0;
    virtual void SetSelectedKey(const QString &guid_nr) = 0;
    // The totals row after the rows; the sort by the header's sort column.
    virtual void AddFooterNode() = 0;
    virtual void SortRows() = 0;

    // The owner's handling of the actions new (the key cleared and the
    // before-read event first) and delete (a true answer re-reads); true
    // when the owner handles it, its answer in `result`.
    bool OwnerActionNew(QString &guid_nr, bool &result);
    bool OwnerActionDelete(QString &key, bool &result);
    // The base's context menu reaction; the menu to fill (the sender's or
    // the tree's), nullptr for none.
    QMenu *OpenContextMenu(QObject *Sender);
    // Opens the drop-down menu of the button of the command: on the main
    // toolbar for the options, else on the filter toolbar when there is one.
    void ShowDropdownMenu(int command, bool options);
    // The filter toolbar, the main one when the list has none.
    QToolBar *FilterToolbarOr(QToolBar *main) const;
    // The tree options and state of the command rules.
    void ReadActionOptions(TWTListActionOptions &s) const;
    // A toolbar button whose clicks end in the dispatcher; a drop-down one
    // fills its menu through ClearMenu.
    TToolbuttonExtended *AddListButton(QToolBar *tb, const QString &caption, int tag, int icon, const QString &hint,
                                       bool shown, int style);
    // Enables the buttons of both toolbars with a tag from 0 to `lasttag`
    // by the command rules.
    void EnableListButtons(QToolBar *main, QToolBar *filter, int lasttag, const std::function<bool(int tag)> &enabled);
    // The separators tidied on both toolbars, then the user's button choice applied.
    void TidyListToolbars(QToolBar *main, QToolBar *filter);

    // The body of a read after the tree was emptied: progress start (then,
    // when asked, the event before the SQL opens), the rows from `rows` in one
    // bulk load under the Escape key, the totals row when there are rows,
    // progress end, the sort and the expansion: all open when `expandall`,
    // with fewer than three root nodes or a text filter, else `expansion`.
    // On an error the loading ends, the status shows and the error passes on.
    void ReadRowsInBulk(const QStringList &expansion, bool expandall, bool beforeopensql,
                        const std::function<void(TWTReadCounter &counter)> &rows);
    // The end of a read: the focused row selected and in view, the sums,
    // progress stopped, the status shown, the after-read event.
    void FinishRead();
    // Focuses the node (parents expanded) unless it has the focus already;
    // then the selection event and the status.
    void FocusKeyNode(PVirtualNode node);
    // The first node in tree order that passes the test; how many do.
    PVirtualNode FirstNodeOf(const std::function<bool(const TVirtualNode *)> &test) const;
    int CountNodesOf(const std::function<bool(const TVirtualNode *)> &test) const;
    // What a print or an export covers: the nodes that pass the test, in
    // tree order; only the selected ones when two or more of them are selected.
    std::vector<PVirtualNode> PrintNodesOf(const std::function<bool(const TVirtualNode *)> &isRow) const;
    void SetAllExpanded(bool expanded);
    // After the base's reaction to a new current index: the row of a key
    // (`key` set) becomes the selected one when the row changed; else the
    // status shows.
    void FollowCurrentRow(const QModelIndex &current, const QModelIndex &previous, const QString *key);
    // The reaction to a broadcast of the list's item type; `keyed`: rows
    // are re-read only for a set key.
    void HandleItemChanged(TKLItemType mine, TKLItemType itemtype, TKLItemChangedState &itemstate,
                           const QString &guid_nr, bool keyed);
};

} // namespace kl
