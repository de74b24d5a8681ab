/*
 * Holds the shared behaviour of the worktime lists: menu and toolbar commands, owner callbacks,
 * bulk reading, tree walks and reactions to changed items. Menu items and toolbar buttons both end
 * in ExecutePopupmenuCommand with their tag and the selected key. A read runs through
 * ReadRowsInBulk, which lets a callback add the rows between the start and end of a bulk load,
 * while FinishRead handles focus, sums and the closing notifications. NoEvents keeps a selection
 * set by code from being taken for one made by the user.
 */
#include "wtcustomlist.h"
#include "wtlistshared.h"

#include "guidkeys.h"
#include "kl_controlstate.h"
#include "kl_formexportoptions.h"
#include "kl_funcsexport.h"
#include "kl_frmprint.h"
#include "kl_reportoptionsdialog.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"

#include <QDesktopServices>
#include <QMenu>
#include <QUrl>
#include <QToolBar>

namespace kl {

// To be called once per row; false tells the row loop to stop. Escape is polled every 100 rows.
// Progress is reported every 100 rows too, or every 10 when the total is known and below 1000: 500
// rows give 50 reports, 5000 rows also give 50. A negative total means unknown and uses the step
// of 100.
bool TWTReadCounter::Next(int total)
{
    ++count;
    if (count % 100 == 0 && m_escape && m_escape())
        abort = true;
    // abort is handed over by reference, so the progress receiver can stop the read as well as
    // Escape.
    if (count % 100 == 0 || (total >= 0 && total < 1000 && count % 10 == 0))
        m_progress(count, total, abort);
    return !abort;
}

void TqvWTCustomList::SetAllGroupsExpanded(bool expanded)
{
    if (expanded)
        FullExpand();
    else
        FullCollapse();
    DisplayStatus();
}

void TqvWTCustomList::ExportAndOpen()
{
    QString filename;
    // The file is opened only after a successful export that also delivered a name.
    if (ExportToFile(exExcel, filename, false) && !filename.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(filename));
}

bool TqvWTCustomList::ExportPrintRowsToExcel(TKLExportmode mode, QString &filename, std::unique_ptr<TKLExportRows> rows,
                                             const std::function<void(TKLExportOptions &options)> &fill)
{
    // Only the Excel mode is handled, and an empty row set counts as not exported, so no file
    // without data is produced. fill lets the calling list set its own options before the export.
    if (mode != exExcel || !rows || rows->RecordCount() == 0)
        return false;
    TKLExportOptions options;
    fill(options);
    return ExportRowsToExcel(window(), QStringLiteral("worktimestamps"), options, *rows, filename);
}

void TqvWTCustomList::PopupmenuClick(QObject *Sender)
{
    auto *item = dynamic_cast<TMenuItemExtended *>(Sender);
    // Negative tags mark entries without a command, so a click on them does nothing.
    if (!item || item->Tag < 0)
        return;
    QString result;
    ExecutePopupmenuCommand(item->Tag, SelectedKey(), result, item->String1);
}

void TqvWTCustomList::ToolbuttonClick(QObject *Sender)
{
    auto *button = dynamic_cast<TToolbuttonExtended *>(Sender);
    if (!button || button->Tag < 0)
        return;
    QString result;
    ExecutePopupmenuCommand(button->Tag, SelectedKey(), result, QString());
}

void TqvWTCustomList::pmAddHeaderPopupItem(QObject *, int, TAddPopupItemType &) {}

QAction *TqvWTCustomList::AddPopupItem(QMenu *menu, QAction *parent, const QString &caption, int command, int icon,
                                       bool visible, bool isDefault, int group, bool checked, const QString &string1)
{
    // A negative command has no right or state to ask for and stays enabled; the others are
    // decided by CheckEnabled when the entry is added to the menu.
    const bool enabled = command < 0 || CheckEnabled(command, QString());
    return AddPopupMenuItem(menu, parent, caption, [this](QObject *sender) { PopupmenuClick(sender); }, command, icon,
                            enabled, visible, isDefault, group, checked, string1);
}

bool TqvWTCustomList::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    // An explicit key wins; without one the selected row is printed.
    QString key = guid_nr.isEmpty() ? SelectedKey() : guid_nr;
    return PrintThroughHost(key);
}

// The return value says whether an owner callback took over, and result says how it ended. The
// caller should do its own insert only on false. The key is emptied and OnBeforeRead emitted even
// when no callback is set.
bool TqvWTCustomList::OwnerActionNew(QString &guid_nr, bool &result)
{
    guid_nr.clear();
    Q_EMIT OnBeforeRead();
    if (!OnActionNewClicked)
        return false;
    result = false;
    OnActionNewClicked(this, guid_nr, result);
    return true;
}

bool TqvWTCustomList::OwnerActionDelete(QString &key, bool &result)
{
    if (!OnActionDeleteClicked)
        return false;
    result = false;
    OnActionDeleteClicked(this, key, result);
    // The list is read again only if the owner reports success. key is read after the callback, so
    // a callback that takes it by reference can name the row to go to.
    if (result)
        Read(key);
    return true;
}

QMenu *TqvWTCustomList::OpenContextMenu(QObject *Sender)
{
    // The inherited popup handling runs before the menu is returned, so the caller adds its
    // entries afterwards. If the sender is not a menu, the list's own popup menu is used.
    TqvKLCustomTree::PopupmenuPopup(Sender);
    auto *menu = qobject_cast<QMenu *>(Sender);
    if (!menu)
        menu = PopupMenu();
    return menu;
}

void TqvWTCustomList::ShowDropdownMenu(int command, bool options)
{
    // Falls back to the main toolbar when there is no filter toolbar; if no button carries the
    // command, nothing opens.
    QToolBar *tb = options ? Toolbar() : GetToolbarFilter(false);
    if (!tb)
        tb = Toolbar();
    if (TToolbuttonExtended *b = GetToolbuttonByTag(tb, command))
        b->showMenu();
}

QToolBar *TqvWTCustomList::FilterToolbarOr(QToolBar *main) const
{
    QToolBar *filter = GetToolbarFilter(true);
    // The result can be the main toolbar itself, so callers holding both pointers must expect them
    // to be equal.
    return filter ? filter : main;
}

void TqvWTCustomList::ReadActionOptions(TWTListActionOptions &s) const
{
    s.disabledNew = HasOption(klopActionDisabledNew);
    s.disabledEdit = HasOption(klopActionDisabledEdit);
    s.disabledDelete = HasOption(klopActionDisabledDelete);
    s.disabledPrint = HasOption(klopActionDisabledPrint);
    s.disabledExport = HasOption(klopActionDisabledExport);
    s.showButtonRefresh = HasOption(klopShowButtonRefresh);
    s.readOnly = ReadOnly();
    // The list's own flag is not enough here; the chain of controls around it has to be enabled
    // too.
    s.treeEnabled = isEnabled() && IsControlChainEnabled(this);
}

TToolbuttonExtended *TqvWTCustomList::AddListButton(QToolBar *tb, const QString &caption, int tag, int icon,
                                                    const QString &hint, bool shown, int style)
{
    const auto click = [this](QObject *sender) { ToolbuttonClick(sender); };
    // Only drop-down buttons get this handler. It empties the menu that sends the event, so
    // entries from an earlier opening do not pile up.
    const auto popup = [this](QObject *sender) {
        if (auto *menu = qobject_cast<QMenu *>(sender))
            ClearMenu(menu);
    };
    return KLCreateToolbutton(tb, KLStripHotkey(caption), tag, icon, hint, shown, click, style,
                              style == tbsDropDown ? TKLNotifyEvent(popup) : TKLNotifyEvent(), nullptr, true, true);
}

void TqvWTCustomList::EnableListButtons(QToolBar *main, QToolBar *filter, int lasttag,
                                        const std::function<bool(int tag)> &enabled)
{
    for (QToolBar *tb : {main, filter})
        for (TToolbuttonExtended *b : KLToolbarButtons(tb))
            if (b->Tag >= 0 && b->Tag <= lasttag)
                b->setEnabled(enabled(b->Tag));
}

void TqvWTCustomList::TidyListToolbars(QToolBar *main, QToolBar *filter)
{
    // When the filter buttons share the main toolbar, one pass is enough, hence the comparison
    // below.
    TidyToolbarSeparators(main);
    if (filter != main)
        TidyToolbarSeparators(filter);
    ApplyVisibleButtons();
}

// Loads the rows inside one bulk load. The rows callback adds the nodes and calls counter.Next for
// each row. On success the progress display and DoAfterRead are left to FinishRead; on an
// exception they are completed here and the exception goes on to the caller.
void TqvWTCustomList::ReadRowsInBulk(const QStringList &expansion, bool expandall, bool beforeopensql,
                                     const std::function<void(TWTReadCounter &counter)> &rows)
{
    TWTReadCounter counter;
    counter.m_progress = [this](int position, int total, bool &abort) {
        DoReadProgress(position, total, abort, rpProgress);
    };
    DoReadProgress(0, 0, counter.abort, rpStart);
    if (beforeopensql)
        DoBeforeOpenSQL();
    // Escape can interrupt the read only when the list sits in a parent widget. Without one,
    // m_escape stays empty and Next skips the poll.
    const bool canEscape = parentWidget() != nullptr;
    if (canEscape) {
        InstallEscapeFilter();
        counter.m_escape = [this] { return EscapeCheckpoint(); };
    }
    // Shared by both ways out. It ends the bulk load only if one is still open, so it can follow
    // the regular EndBulkLoad as well as an exception thrown halfway.
    auto finish = [&] {
        if (canEscape)
            RemoveEscapeFilter();
        if (Model()->inBulk())
            EndBulkLoad();
    };
    try {
        BeginBulkLoad();
        rows(counter);
        // An empty list gets no footer.
        if (RootNodeCount() > 0)
            AddFooterNode();
        DoReadProgress(counter.count, counter.count, counter.abort, rpFinished);
        SortRows();
        // expansion, while the nodes are still loading: the view takes it at the end
        if (expandall || RootNodeCount() < 3 || !FilterText.isEmpty())
            SetAllExpanded(true);
        else
            RestoreExpansionState(expansion);
        EndBulkLoad();
    } catch (...) {
        // Clean-up comes first: the filter is removed and the bulk load closed before the status
        // is shown and DoAfterRead runs.
        finish();
        StopLoadingProgress();
        DisplayStatus();
        DoAfterRead();
        throw;
    }
    finish();
}

void TqvWTCustomList::FinishRead()
{
    // Scrolling comes after the selection, and both are skipped when no row has the focus, for
    // example in an empty list.
    if (PVirtualNode focused = FocusedNode()) {
        SetSelected(focused, true);
        ScrollFocusedNodeIntoView(true);
    }
    RecalcGroupSum();
    StopLoadingProgress();
    DisplayStatus();
    DoAfterRead();
}

void TqvWTCustomList::FocusKeyNode(PVirtualNode node)
{
    WTFocusNode(*this, node);
}

PVirtualNode TqvWTCustomList::FirstNodeOf(const std::function<bool(const TVirtualNode *)> &test) const
{
    // Walks in tree order and stops at the first match; without a match the result is null.
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (test(n))
            return n;
    return nullptr;
}

std::vector<PVirtualNode> TqvWTCustomList::PrintNodesOf(const std::function<bool(const TVirtualNode *)> &isRow) const
{
    return WTPrintedRows(*this, isRow);
}

int TqvWTCustomList::CountNodesOf(const std::function<bool(const TVirtualNode *)> &test) const
{
    int count = 0;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (test(n))
            ++count;
    return count;
}

void TqvWTCustomList::SetAllExpanded(bool expanded)
{
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (n->hasChildren())
            SetExpanded(n, expanded);
}

void TqvWTCustomList::FollowCurrentRow(const QModelIndex &current, const QModelIndex &previous, const QString *key)
{
    // The internal pointers identify the rows, so moving to another column of the same row only
    // refreshes the status. A real row change with a known key selects that key.
    if (current.isValid() && !NoEvents && current.internalPointer() != previous.internalPointer() && key) {
        // SetSelectedKey can change the current row again; the flag makes that nested call skip
        // this branch instead of selecting once more.
        NoEvents = true;
        SetSelectedKey(*key);
        NoEvents = false;
        return;
    }
    DisplayStatus();
}

void TqvWTCustomList::HandleItemChanged(TKLItemType mine, TKLItemType itemtype, TKLItemChangedState &itemstate,
                                        const QString &guid_nr, bool keyed)
{
    // Changes to other item types, changes already handled, and calls before the list is
    // initialized are ignored.
    if (itemtype != mine || itemstate == klicsHandled || !IsInitialized())
        return;
    // A hidden list, or one in a hidden window, does no work here.
    if (!isVisible() || !window() || !window()->isVisible())
        return;
    switch (itemstate) {
    case klicsRereadList:
        Read(SelectedKey());
        break;
    case klicsGoto:
        ClearSelection();
        SetSelectedKey(guid_nr);
        break;
    case klicsDelete:
        DeleteNodeByNr(guid_nr);
        break;
    case klicsDisplayStatus:
        DisplayStatus();
        break;
    default:
        // Keyed lists ignore a change without a key. Of the two flags passed last,
        // klicsUpdateAndKeepSelection gives false and false, klicsUpdateAndSelect gives true and
        // true, and the remaining states give true and false.
        if (!keyed || IsGUIDSet(guid_nr))
            AddWorktimestampEntry(guid_nr, true, itemstate != klicsUpdateAndKeepSelection,
                                  itemstate == klicsUpdateAndSelect);
        break;
    }
}

} // namespace kl
