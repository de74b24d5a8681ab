// Which commands of the project items list are enabled and shown, as tables
// over one look at the list that each case changes a little.

#include "kl_qstringprint.h"
#include "projectitemcommands.h"
#include "projectitemcommands_testlook.h"

#include <gtest/gtest.h>

#include <functional>

namespace kl::test::projectitemenabling {
namespace {

using Change = std::function<void(TKLProjectItemsCommandContext &)>;

// One row of a table: the command, what to change in the starting context, and the answer
// expected. A null change tests the starting context itself.
struct Case {
    const char *what;
    TqvKLTreeProjectItemsPopupmenuCommand command;
    Change change;
    bool expected;
};

// Asks the enabled rule once per row, each time on a new context, so rows can be added or moved
// freely. The empty QString means no key is handed in, and the rule then goes by the key in the
// context.
void runEnabled(const std::vector<Case> &cases)
{
    for (const Case &k : cases) {
        TKLProjectItemsCommandContext c = lookOneSelected();
        // Calling an empty std::function throws std::bad_function_call, so rows with nullptr have
        // to skip the call.
        if (k.change)
            k.change(c);
        EXPECT_EQ(KLProjectItemsCheckEnabled(k.command, QString(), c), k.expected) << k.what;
    }
}

// The same walk for the visible rule. The two are kept apart because a command can be shown yet
// disabled, as with collapse on a list where nothing is expanded.
void runVisible(const std::vector<Case> &cases)
{
    for (const Case &k : cases) {
        TKLProjectItemsCommandContext c = lookOneSelected();
        if (k.change)
            k.change(c);
        EXPECT_EQ(KLProjectItemsCheckVisible(k.command, QString(), c), k.expected) << k.what;
    }
}

// Raises just the count; the focused record and its key stay as they were. A false answer for edit
// or duplicate therefore comes from the number of items, not from a missing key.
const Change twoSelected = [](TKLProjectItemsCommandContext &c) { c.tree.selectedItemCount = 2; };

// Merge is the mirror image of the single-item commands: it needs more than one item, they need
// exactly one of the two counts tried here. Marking as accounted takes several items but not none.
TEST(ProjectItemsEnabling, TwoSelectedItemsCanBeMergedButNotEditedRemindedOrDuplicated)
{
    runEnabled({
        {"merge, two", pmcpiMerge, twoSelected, true},
        {"edit, two", pmcpiEdit, twoSelected, false},
        {"reminder, two", pmcpiReminderAdd, twoSelected, false},
        {"duplicate, two", pmcpiDuplicate, twoSelected, false},
        {"merge, one", pmcpiMerge, nullptr, false},
        {"edit, one", pmcpiEdit, nullptr, true},
        {"reminder, one", pmcpiReminderAdd, nullptr, true},
        {"duplicate, one", pmcpiDuplicate, nullptr, true},
        {"mark accounted, two", pmcpiMarkAsAccounted, twoSelected, true},
        {"mark accounted, none", pmcpiMarkAsAccounted, [](auto &c) { c.tree.selectedItemCount = 0; }, false},
    });
}

TEST(ProjectItemsEnabling, EachCommandFollowsItsRightsKeyListStateAndSelection)
{
    // Most rows come in pairs, one where the command is enabled and one where a single condition
    // is taken away, so a failure points at that condition. Rows that change more do so because
    // several conditions can each satisfy the rule.
    runEnabled({
        {"new", pmcpiNew, nullptr, true},
        {"new without the right", pmcpiNew, [](auto &c) { c.env.itemNew = false; }, false},
        {"new read-only", pmcpiNew, [](auto &c) { c.tree.readOnly = true; }, false},
        {"new disabled by the base", pmcpiNew, [](auto &c) { c.tree.treeOptions.include(klopActionDisabledNew); }, false},
        {"new without a target",
         pmcpiNewFromCatalog,
         [](auto &c) {
             // Both sources of a project have to go. With the master project alone cleared, the
             // project of the focused node still serves as the target, as a later row shows.
             c.tree.filter.MasterProject_Nr.clear();
             c.selected->project_nr.clear();
         },
         false},
        {"new to the master client",
         pmcpiNewOpenPopupmenu,
         [](auto &c) {
             // Neither a master project nor a focused node is left here, so the master client by
             // itself has to be enough for a new item.
             c.tree.filter.MasterProject_Nr.clear();
             c.selected.reset();
             c.tree.filter.MasterClient_Nr = kLookClient;
         },
         true},
        {"new from the focused node's project", pmcpiNew, [](auto &c) { c.tree.filter.MasterProject_Nr.clear(); }, true},
        {"new without master shown",
         pmcpiNew,
         [](auto &c) {
             // The last way to a target: no master and no focused node, but a list that also
             // displays data without a master accepts new items.
             c.tree.filter.MasterProject_Nr.clear();
             c.selected.reset();
             c.tree.filter.DisplayDataWithoutMaster = true;
         },
         true},
        {"open times on an item row", pmcpiNewFromOpenTimes, nullptr, false},
        {"open times on an open-time row",
         pmcpiNewFromOpenTimes,
         [](auto &c) { c.selected->Nodetype = ntpiTimestampTotal; },
         true},
        {"date range on the grand total without a master, by client",
         pmcpiNewFromDateRange,
         [](auto &c) {
             // This row and the next differ in the sum-up mode alone. With no master project set,
             // a grand total summed by client gives the command nothing to work on, while one
             // summed by main project does.
             c.selected->Nodetype = ntpiTimestampGrandTotal;
             c.tree.filter.MasterProject_Nr.clear();
             c.tree.filter.OpenTimesSumUpMode = klsurpClient;
         },
         false},
        {"date range on the grand total by main project",
         pmcpiNewFromDateRange,
         [](auto &c) {
             c.selected->Nodetype = ntpiTimestampGrandTotal;
             c.tree.filter.MasterProject_Nr.clear();
             c.tree.filter.OpenTimesSumUpMode = klsurpMainProject;
         },
         true},
        {"edit without a key", pmcpiEdit, [](auto &c) { c.selectedProjectItem_Nr.clear(); }, false},
        {"edit without the view right", pmcpiEdit, [](auto &c) { c.env.itemsView = false; }, false},
        {"edit disabled by the base", pmcpiEdit, [](auto &c) { c.tree.treeOptions.include(klopActionDisabledEdit); }, false},
        {"delete", pmcpiDelete, nullptr, true},
        {"delete without the right", pmcpiDelete, [](auto &c) { c.env.itemDelete = false; }, false},
        {"delete read-only", pmcpiDelete, [](auto &c) { c.tree.readOnly = true; }, false},
        {"print", pmcpiPrint, nullptr, true},
        {"print before a read", pmcpiPrint, [](auto &c) { c.sqlRead = false; }, false},
        {"print without items", pmcpiPrint, [](auto &c) { c.tree.itemCount = 0; }, false},
        {"collapse, nothing expanded", pmcpiCollapseAll, nullptr, false},
        {"collapse, expanded", pmcpiCollapseAll, [](auto &c) { c.nodesExpanded = true; }, true},
        {"expand", pmcpiExpandAll, nullptr, true},
        {"expand, one node", pmcpiExpandAll, [](auto &c) { c.tree.nodeCount = 1; }, false},
        {"reminder without the right", pmcpiReminderAdd, [](auto &c) { c.env.reminderNew = false; }, false},
        {"invoice", pmcpiInvoice, nullptr, true},
        {"invoice without prices", pmcpiInvoice, [](auto &c) { c.env.pricesVisible = false; }, false},
        {"duplicate read-only", pmcpiDuplicate, [](auto &c) { c.tree.readOnly = true; }, false},
        {"merge without the edit right", pmcpiMerge,
         [](auto &c) {
             // Two items are selected first because merge is disabled for one item anyway; without
             // this line the row would pass whether or not the edit right is looked at.
             c.tree.selectedItemCount = 2;
             c.env.itemEdit = false;
         },
         false},
        {"export", pmcpiExportToExcel, nullptr, true},
        {"export with open-time rows", pmcpiExportToExcel, [](auto &c) { c.timestampTotalExists = true; }, false},
        {"open times without prices", pmcpiShowTimesToggle, [](auto &c) { c.env.pricesVisible = false; }, false},
        {"sum-up menu, open times off", pmcpiOpenTimesSumUpModePopupmenu, nullptr, false},
        {"sum-up menu, open times on", pmcpiOpenTimesSumUpModePopupmenu,
         [](auto &c) { c.tree.filter.OptionsExt.include(kloepiShowTimestamps); }, true},
        {"open the client", pmcpiOpenCLient, nullptr, true},
        {"open the client, none", pmcpiOpenCLient, [](auto &c) { c.selected->client_nr.clear(); }, false},
        {"open the employee, none focused", pmcpiOpenUser, [](auto &c) { c.selected.reset(); }, false},
        {"chart menu without a pane", pmcpiShowChartOpenPopupmenu, nullptr, false},
        {"chart menu with a pane", pmcpiShowChartOpenPopupmenu, [](auto &c) { c.tree.chartAttached = true; }, true},
        {"group by, always", pmcpiGroupByOpenPopupmenu, nullptr, true},
        {"a disabled parent disables all", pmcpiGroupByOpenPopupmenu, [](auto &c) { c.controlChainEnabled = false; }, false},
    });
}

// The key passed as an argument goes before the one in the context, which lets a caller ask about
// an item other than the selected one.
TEST(ProjectItemsEnabling, AKeyHandedInIsTheOneTheRuleLooksAt)
{
    TKLProjectItemsCommandContext c = lookOneSelected();
    // With the context's key gone, the two calls below differ in the argument alone: an empty key
    // leaves delete disabled, a given key enables it.
    c.selectedProjectItem_Nr.clear();
    EXPECT_FALSE(KLProjectItemsCheckEnabled(pmcpiDelete, QString(), c));
    EXPECT_TRUE(KLProjectItemsCheckEnabled(pmcpiDelete, kLookItem, c));
}

TEST(ProjectItemsEnabling, EachCommandIsShownAsItsRuleAndTheTreeBaseAllow)
{
    // Shown and enabled rest on different conditions in places. Edit is hidden without the edit
    // right but disabled without the view right. The sum-up menu is shown by openTimesButtonDown,
    // yet enabled by kloepiShowTimestamps in the filter's options, so a change to one rule does
    // not carry over to the other.
    runVisible({
        {"new", pmcpiNew, nullptr, true},
        {"new read-only", pmcpiNewFromCatalog, [](auto &c) { c.tree.readOnly = true; }, false},
        {"edit", pmcpiEdit, nullptr, true},
        {"edit without the edit right", pmcpiEdit, [](auto &c) { c.env.itemEdit = false; }, false},
        {"delete of an own item", pmcpiDelete,
         [](auto &c) {
             // The starting record counts as the user's own, so losing the right to delete others'
             // items changes nothing here. The next two rows build on this one.
             c.env.othersDelete = false;
         },
         true},
        {"delete of another's item without the right", pmcpiDelete,
         [](auto &c) {
             // Ownership goes by creator_nr in this rule, whereas the cell editor's rule goes by
             // user_nr. Both lines are needed: the right is taken away and the item is made
             // somebody else's.
             c.env.othersDelete = false;
             c.selected->creator_nr = kLookOther;
         },
         false},
        {"delete of another's item as administrator", pmcpiDelete,
         [](auto &c) {
             // Same state as the row before plus the administrator flag, which by itself brings
             // the command back.
             c.env.othersDelete = false;
             c.selected->creator_nr = kLookOther;
             c.administrator = true;
         },
         true},
        {"delete disabled by the base", pmcpiDelete, [](auto &c) { c.tree.treeOptions.include(klopActionDisabledDelete); }, false},
        {"print", pmcpiPrint, nullptr, true},
        {"print disabled by the base", pmcpiPrint, [](auto &c) { c.tree.treeOptions.include(klopActionDisabledPrint); }, false},
        {"refresh without its button option", pmcpiRefresh, nullptr, false},
        {"refresh", pmcpiRefresh, [](auto &c) { c.tree.treeOptions.include(klopShowButtonRefresh); }, true},
        {"collapse on a flat list", pmcpiCollapseAll, [](auto &c) { c.tree.rootHasChildren = false; }, false},
        {"invoice", pmcpiInvoice, nullptr, true},
        {"invoice without the module", pmcpiInvoice, [](auto &c) { c.env.invoiceModule = false; }, false},
        {"export", pmcpiExportToExcel, nullptr, true},
        {"export without Excel", pmcpiExportToExcel, [](auto &c) { c.env.useExcel = false; }, false},
        {"open times without its button option", pmcpiShowTimesToggle,
         [](auto &c) { c.tree.filter.OptionsExt.exclude(kloepiShowButtonTimestamps); }, false},
        {"open times without others' entries", pmcpiShowTimesToggle, [](auto &c) { c.timesOfOthers = false; }, false},
        {"open times", pmcpiShowTimesToggle, nullptr, true},
        {"sum-up menu while its button is up", pmcpiOpenTimesSumUpModePopupmenu, nullptr, false},
        {"sum-up menu while its button is down", pmcpiOpenTimesSumUpModePopupmenu,
         [](auto &c) { c.openTimesButtonDown = true; }, true},
        {"date filter", pmcpiFilterDateOpenPopupmenu, nullptr, true},
        {"date filter on an archive", pmcpiFilterDateOpenPopupmenu,
         [](auto &c) { c.tree.filter.FilterBookingArchive_Nr = kLookItem; }, false},
        {"archive filter without the right", pmcpiFilterBookingArchiveOpenPopupMenu,
         [](auto &c) { c.env.bookingArchiveView = false; }, false},
        {"archive filter", pmcpiFilterBookingArchiveOpenPopupMenu, nullptr, true},
        {"currency filter without its option", pmcpiFilterCurrencyOpenPopupmenu, nullptr, false},
        {"status filter", pmcpiFilterStatusOpenPopupmenu, nullptr, true},
        {"group by, always", pmcpiGroupByOpenPopupmenu, nullptr, true},
        {"a button the base does not allow", pmcpiGroupByOpenPopupmenu,
         [](auto &c) { c.buttonsNotAllowed.insert(int(pmcpiGroupByOpenPopupmenu)); }, false},
    });
}

} // namespace
} // namespace kl::test::projectitemenabling
