// Which commands of the project items list can run and which are shown: two
// pure functions of the look at the list (projectitemcommands.h). The
// toolbar, the menus, the keys and the dispatcher all ask them.

#include "projectitemcommands.h"

#include "guidkeys.h"

namespace kl {

namespace {

bool isSet(const QString &key)
{
    return IsGUIDSet(key);
}

// New items need a project to go to: the focused node's, a master, or a list
// that shows data without a master.
bool newTargetKnown(const TKLProjectItemsCommandContext &c)
{
    // One of the four is enough, so a list without a focused node can still offer New through its
    // master or DisplayDataWithoutMaster. The pointer is tested first because nothing may be
    // focused.
    const TKLProjectItemsFilter &f = c.filter();
    return (c.selected && isSet(c.selected->project_nr)) || isSet(f.MasterProject_Nr) || isSet(f.MasterClient_Nr)
           || f.DisplayDataWithoutMaster;
}

// Shared by enabledRule and visibleRule. With the right but no known project, pmcpiNew therefore
// stays visible and is only disabled; without the right it disappears.
bool mayCreate(const TKLProjectItemsCommandContext &c)
{
    return c.env.itemNew && !c.has(klopActionDisabledNew) && !c.readOnly();
}

// The key is only tested for being empty, while the count comes from the selection in the context.
// A command without a case of its own is enabled.
bool enabledRule(TqvKLTreeProjectItemsPopupmenuCommand command, const QString &key,
                 const TKLProjectItemsCommandContext &c)
{
    const TKLProjectItemsEnv &e = c.env;
    const int count = c.selectedProjectItemCount();
    const bool hasKey = !key.isEmpty();
    switch (command) {
    case pmcpiNewOpenPopupmenu:
    case pmcpiNew:
    case pmcpiNewFromCatalog:
        return mayCreate(c) && newTargetKnown(c);
    // Stricter than newTargetKnown: a master client does not suffice here. The row must be an open
    // time row, and the project must come from the master project or from one of the two project
    // groupings.
    case pmcpiNewFromDateRange:
    case pmcpiNewFromOpenTimes:
        return mayCreate(c) && c.selectedIsOpenTimeRow()
               && (isSet(c.filter().MasterProject_Nr) || c.filter().OpenTimesSumUpMode == klsurpMainProject
                   || c.filter().OpenTimesSumUpMode == klsurpProject);
    case pmcpiEdit:
        return e.itemsView && !c.has(klopActionDisabledEdit) && hasKey && !c.readOnly() && count == 1;
    // The count is not asked, so unlike Edit this stays enabled with several items selected.
    case pmcpiDelete:
        return e.itemDelete && !c.has(klopActionDisabledDelete) && hasKey && !c.readOnly();
    case pmcpiPrint:
        return e.itemsView && c.sqlRead && c.tree.itemCount > 0;
    case pmcpiCollapseAll:
        return c.nodesExpanded;
    case pmcpiExpandAll:
        return c.tree.nodeCount >= 2 && c.tree.rootHasChildren;
    case pmcpiReminderAdd:
        return e.reminderNew && hasKey && !c.readOnly() && count == 1;
    case pmcpiInvoice:
        return e.pricesVisible && e.invoiceNew && c.sqlRead && c.tree.nodeCount > 0;
    case pmcpiDuplicate:
        return e.itemNew && hasKey && !c.readOnly() && count == 1;
    // Merging needs at least two items: with count 1 this is false, with count 2 it turns on just
    // as Edit and Duplicate turn off.
    case pmcpiMerge:
        return count > 1 && e.itemEdit;
    case pmcpiMarkAsAccounted:
    case pmcpiMarkAsNotAccounted:
        return count > 0 && e.itemEdit;
    case pmcpiExportToExcel:
        return !c.timestampTotalExists && c.tree.itemCount > 0;
    case pmcpiShowTimesToggle:
        return e.pricesVisible;
    // Asks the toggle's own rule, so a change to that condition also applies here. The recursion
    // ends after one step.
    case pmcpiOpenTimesSumUpModePopupmenu:
        return c.has(kloepiShowTimestamps) && enabledRule(pmcpiShowTimesToggle, key, c);
    case pmcpiOpenCLient:
        return c.selected && isSet(c.selected->client_nr);
    case pmcpiOpenProject:
        return c.selected && isSet(c.selected->project_nr);
    case pmcpiOpenUser:
        return c.selected && isSet(c.selected->user_nr);
    case pmcpiShowChartOpenPopupmenu:
        return c.tree.chartAttached;
    default:
        return true;
    }
}

// Takes no key and no selection count. Delete is the one case that looks at the focused item, so
// its visibility can change as the focus moves.
bool visibleRule(TqvKLTreeProjectItemsPopupmenuCommand command, const TKLProjectItemsCommandContext &c)
{
    const TKLProjectItemsEnv &e = c.env;
    switch (command) {
    case pmcpiNewOpenPopupmenu:
    case pmcpiNew:
    case pmcpiNewFromCatalog:
        return mayCreate(c);
    case pmcpiEdit:
        return e.itemEdit && !c.has(klopActionDisabledEdit) && !c.readOnly();
    case pmcpiDelete: {
        if (c.has(klopActionDisabledDelete) || c.readOnly())
            return false;
        // The check for an empty user key keeps a missing user from matching an item without a
        // creator, whatever KLSameKey makes of two empty keys.
        const bool ownCreation = c.selected && !c.currentUser_nr.isEmpty()
                                 && KLSameKey(c.selected->creator_nr, c.currentUser_nr);
        // itemDelete counts only for an item the user created; administrators and holders of
        // othersDelete need neither. Example: with itemDelete alone and another user's item
        // focused, the command is hidden.
        return (e.itemDelete && ownCreation) || c.administrator || e.othersDelete;
    }
    case pmcpiPrint:
        return e.itemsView && !c.has(klopActionDisabledPrint);
    case pmcpiRefresh:
        return c.has(klopShowButtonRefresh);
    case pmcpiCollapseAll:
    case pmcpiExpandAll:
        return c.tree.rootHasChildren;
    case pmcpiInvoice:
        return e.invoiceNew && !c.readOnly() && e.invoiceModule && e.pricesVisible;
    case pmcpiExportToExcel:
        return e.dataExport && e.useExcel && !c.has(klopActionDisabledExport);
    case pmcpiShowTimesToggle:
        return c.has(kloepiShowButtonTimestamps) && e.pricesVisible && c.timesOfOthers;
    case pmcpiOpenTimesSumUpModePopupmenu:
        return c.openTimesButtonDown;
    case pmcpiShowChartOpenPopupmenu:
        return c.tree.chartAttached;
    // A chosen booking archive hides the date filter, even when the list is set to show it.
    case pmcpiFilterDateOpenPopupmenu:
        return c.has(kloepiShowDateFilter) && c.filter().FilterBookingArchive_Nr.isEmpty();
    case pmcpiFilterBookingArchiveOpenPopupMenu:
        return c.has(kloepiShowFilterBookingArchive) && e.bookingArchiveView;
    case pmcpiFilterCurrencyOpenPopupmenu:
        return c.has(kloepiUseFilterCurrency);
    case pmcpiFilterStatusOpenPopupmenu:
        return c.has(kloepiShowFilterStatus);
    default:
        return true;
    }
}

} // namespace

// The key is resolved through the context before the rule sees it. controlChainEnabled applies on
// top, so it also switches off commands that the rule enables by default.
bool KLProjectItemsCheckEnabled(TqvKLTreeProjectItemsPopupmenuCommand command, const QString &guid_nr,
                                const TKLProjectItemsCommandContext &context)
{
    return enabledRule(command, context.keyOf(guid_nr), context) && context.controlChainEnabled;
}

// The key parameter is unnamed because visibility does not depend on it. buttonsNotAllowed holds
// command numbers as int, hence the cast; it can hide a command but never bring back one the rule
// hides.
bool KLProjectItemsCheckVisible(TqvKLTreeProjectItemsPopupmenuCommand command, const QString &,
                                const TKLProjectItemsCommandContext &context)
{
    return visibleRule(command, context) && !context.buttonsNotAllowed.contains(int(command));
}

} // namespace kl
