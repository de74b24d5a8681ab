// The context menu and the toolbar drop-down menus of the time-entry tree:
// the facts of the moment go into the menu data, the builder makes the items.
#include "timestampstree.h"

#include "kl_treemenubuilder.h"
#include "timestampsmenureader.h"

#include "configuration.h"
#include "kl_popupmenu.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "rights.h"
#include "rightsfilters.h"
#include "runningentry.h"
#include "sysconfiguration.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QToolBar>

namespace kl {

Q_LOGGING_CATEGORY(klTimesMenusLog, "kl.times.menus")

TKLTimestampsMenuContext TqvKLTreeTimestamps::MenuContext() const
{
    // The values here are a snapshot; only the functions set further down look things up later,
    // when they are called.
    TKLTimestampsMenuContext c;
    // While the tree is reading, neither focus nor selection is looked at, so c.selected is not
    // filled and the counts keep their starting values.
    if (!IsReading) {
        if (const TTimestampRec *focused = Rec(FocusedNode()))
            c.selected = *focused;
        for (PVirtualNode node : SelectedNodes()) {
            const TTimestampRec *rec = Rec(node);
            if (!rec)
                continue;
            // Rows without a record were skipped above. With two timestamps and one row of another
            // type selected, selectedCount becomes 3, selectedTimestampsCount 2, and
            // selectedComments gets two entries, blank comments included.
            ++c.selectedCount;
            if (rec->nodetype == nttsTimestamp) {
                ++c.selectedTimestampsCount;
                c.selectedComments << rec->nodecomment;
            }
        }
    }
    c.popupColumn = PopupmenuColumn;
    c.readOnly = ReadOnly();
    c.actionDisabledNew = HasOption(klopActionDisabledNew);
    c.actionDisabledEdit = HasOption(klopActionDisabledEdit);
    c.actionDisabledDelete = HasOption(klopActionDisabledDelete);
    c.actionDisabledPrint = HasOption(klopActionDisabledPrint);
    c.actionDisabledExport = HasOption(klopActionDisabledExport);
    c.showFilterVisibility = HasOption(klopShowFilterVisibility);
    c.rootHasChildren = RootNodesHaveChildren();
    c.actionsColumnVisible = ColumnShown(kltciActions);
    c.view = View;
    // Has to follow the assignment of the whole view, which would otherwise overwrite the limit
    // again.
    c.view.filter.LimitRecordCount = LimitRecordCount;

    QToolBar *main = Toolbar();
    QToolBar *filter = ToolbarFilter();
    c.hasToolbar = main != nullptr;
    // The null test comes first, so the captions are asked for only when there is a main toolbar.
    c.toolbarShowsCaptions = main && KLToolbarShowsCaptions(main);
    const std::vector<int> dropdownTags = {
        pmctsGroupByOpenPopupmenu, pmctsFilterStatusOpenPopupmenu, pmctsFilterBookingArchiveOpenPopupMenu,
        pmctsFilterAccountmodeOpenPopupMenu, pmctsFilterDateOpenPopupmenu, pmctsCollapseAll, pmctsExpandAll,
        kTimestampsVisibilityButtonTag};
    for (int tag : dropdownTags)
        if (KLTreeButtonShown(main, filter, tag))
            c.visibleButtons.insert(tag);

    c.currentUserNr = KLCurrentUserNr();
    c.builtInUser = KLIsAdminUser();
    c.administrator = KLCurrentUserIsAdmin();
    c.hasRight = [](const QString &right) { return KLHasRight(right); };
    c.singleUser = KLIsSingleUser();
    // Without a system configuration the module flags keep the defaults of the context; the same
    // goes for the two settings from KLConfiguration below.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        c.clientsModule = sys->ModuleActiveClients;
        c.tasksModule = sys->ModuleActiveTodo;
        c.invoiceModule = sys->ModuleActiveInvoice;
        c.projectItemsModule = sys->ModuleActiveProjectItems;
        c.workareasModule = sys->ModuleActiveWorkareas;
        c.bookingArchiveModule = sys->ModuleActiveBookingArchive;
        c.externalTicketsystem = sys->UseExternalTicketsystem;
    }
    c.pricetablesActive = IsPricetablesActive();
    if (const TConfiguration *config = KLConfiguration()) {
        c.useLocations = config->UseLocations;
        c.useExcel = config->UseExcel;
    }
    // Both running-entry lookups use c.currentUserNr, so they must stay below the line that sets
    // it.
    c.runningTimes_nr = GetRunningTimes_nr(c.currentUserNr);
    c.runningProject_nr = GetRunningProject_nr(c.currentUserNr);

    if (const TqvMemIniFile *params = KLUserParams())
        params->ReadSectionValuesListUserParam(QStringLiteral("MRULocations"), c.mruLocations, true, 100);
    if (const QClipboard *clipboard = QGuiApplication::clipboard())
        c.clipboardText = clipboard->text();
    // The lists are handed over as functions: nothing is read here, and a list is read when the
    // receiver of the context calls its function.
    c.projecttypes = [] { return KLReadMenuProjecttypes(); };
    c.bookingArchives = [] {
        // The configuration is fetched when the function runs, not when the context is made. Only
        // in single-workgroup mode does the user's main workgroup go into the call; a missing
        // configuration counts as not being in that mode.
        const TSysConfiguration *sys = KLSysConfiguration();
        const bool single = sys && sys->WorkgroupMode == klwmSingleworkgroup;
        return KLReadMenuBookingArchives(single ? KLCurrentUser().mainWorkgroupNr : QString());
    };
    // These strings are captured by value because the functions leave this method inside the
    // returned context; a reference to a local would dangle by then.
    const QString pricetable = c.selected ? c.selected->Pricetable_id_nr : QString();
    const QString user = c.selected ? c.selected->user_nr : QString();
    const QString activity = c.selected ? c.selected->Activity_nr : QString();
    c.pricegroups = [pricetable, user] { return KLReadMenuPricegroups(pricetable, user); };
    c.activities = [activity] { return KLReadMenuActivities(activity); };
    c.textphrases = [user = c.currentUserNr] { return KLReadMenuTextphrases(user); };
    // A check placed in MenuSeams takes precedence; EnablingNow() is used only when there is none.
    c.checkEnabled = MenuSeams.checkEnabled ? MenuSeams.checkEnabled : EnablingNow();
    return c;
}

namespace {

// The tree's handlers, the comment items to the comment handler.
TKLTreeMenuHandlers menuHandlers(TqvKLTreeTimestamps &tree)
{
    // Starts from the general tree handlers and replaces just onOtherClick. The tree is captured
    // by reference, so the handlers must not be called after it is gone.
    TKLTreeMenuHandlers h = KLTreeMenuHandlers(tree);
    h.onOtherClick = [&tree](QObject *sender) {
        auto *item = dynamic_cast<TMenuItemExtended *>(sender);
        if (!item)
            return;
        // The first handler found gets the click: the one in MenuSeams, then the executor hook.
        // With neither, the click is only logged.
        if (tree.MenuSeams.commentItemClicked)
            tree.MenuSeams.commentItemClicked(tree, *item);
        else if (const auto &click = KLTimestampsExecutorHook().CommentMenuClick)
            click(tree, *item);
        else
            qCInfo(klTimesMenusLog) << "comment item" << item->text() << "not run: no handler";
    };
    return h;
}

} // namespace

// Strips the separators last, over the finished menu, so that it sees what the base call left as
// well as the items added here.
void TqvKLTreeTimestamps::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
    QMenu *menu = PopupMenuOf(Sender);
    if (!menu)
        return;
    KLAddTreeMenuItems(menu, nullptr, KLTimestampsPopupMenu(MenuContext()), menuHandlers(*this));
    PopupmenuStripDuplicateSeperators(menu);
}

// Clears and, for a toolbar drop-down, fills again: the menu's Tag selects the items. Any other
// menu is done after the base call.
void TqvKLTreeTimestamps::ClearMenu(QMenu *menu)
{
    TqvKLCustomTree::ClearMenu(menu);
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    const TKLTreeMenu items = KLTimestampsDropdownMenu(dropdown->Tag, MenuContext());
    KLAddTreeMenuItems(menu, nullptr, items, menuHandlers(*this));
}

void TqvKLTreeTimestamps::PopupmenuClick(QObject *Sender)
{
    auto *item = dynamic_cast<TMenuItemExtended *>(Sender);
    // Only tags from 0 up to one below the enum count are commands of this tree; -1 or the count
    // itself goes to the base class. The check also keeps the cast below within the enum.
    if (!item || item->Tag < 0 || item->Tag >= EnumCount<TqvKLTreeTimestampsPopupmenuCommand>) {
        TqvKLCustomTree::PopupmenuClick(Sender);
        return;
    }
    const auto command = TqvKLTreeTimestampsPopupmenuCommand(item->Tag);
    // A runCommand in MenuSeams takes the place of the execution; ExecutePopupmenuCommand is then
    // not reached.
    if (MenuSeams.runCommand) {
        MenuSeams.runCommand(*this, command, item->String1);
        return;
    }
    ExecutePopupmenuCommand(command, QString(), item->String1);
}

void TqvKLTreeTimestamps::FillStartMenu(QMenu *menu)
{
    // Goes through this class's ClearMenu, so a TKLToolbuttonMenu would first get the items for
    // its Tag and the start items after them.
    ClearMenu(menu);
    KLAddTreeMenuItems(menu, nullptr, KLTimestampsStartMenu(MenuContext()), menuHandlers(*this));
}

void TqvKLTreeTimestamps::FillStopMenu(QMenu *menu)
{
    ClearMenu(menu);
    KLAddTreeMenuItems(menu, nullptr, KLTimestampsStopMenu(MenuContext()), menuHandlers(*this));
}

QMenu *TqvKLTreeTimestamps::OpenPopupmenuAtFocusedRow(int column)
{
    QMenu *menu = PopupMenu();
    if (!menu)
        return nullptr;
    PVirtualNode node = FocusedNode();
    // Without a focused row the first one is selected. In an empty tree the node stays null and
    // the menu opens at the centre of the viewport.
    if (!node) {
        SelectFirstNode();
        node = FocusedNode();
    }
    // MenuContext copies this column into the menu data, so it is set before the menu opens.
    PopupmenuColumn = column;
    QPoint at = viewport()->rect().center();
    if (node) {
        const QModelIndex index = IndexOfNode(node, column);
        // Scrolls first, because visualRect gives the cell's place in the viewport as it is
        // scrolled at that moment.
        scrollTo(index);
        const QRect cell = visualRect(index);
        // Half the cell's width, but at most 80 pixels from its left edge: a cell of 100 pixels
        // gives 50, one of 400 gives 80.
        at = QPoint(cell.left() + std::min(cell.width() / 2, 80), cell.center().y());
    }
    // popup() returns at once, so the caller gets the menu while it is still open.
    menu->popup(viewport()->mapToGlobal(at));
    return menu;
}

} // namespace kl
