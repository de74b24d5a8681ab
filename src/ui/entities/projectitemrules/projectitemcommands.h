#pragma once
// The commands of the project items list without widgets: one look at the
// list and the signed-in user that the command rules, the menus and the
// dispatcher decide on, the list as the dispatcher sees it (a host the tree
// implements and the tests fake), and the hooks of the parts that do the
// work of a command elsewhere: the printed list, the merge and the export,
// marking items accounted, the item dialog, the catalog and project pickers,
// the invoice, project, client and employee dialogs, the reminder dialog and
// the time-entry list of a billing period. An unset hook does nothing and
// answers false ("nothing done"); nothing is written then.

#include "projectitemtypes.h"

#include "kl_datetime.h"
#include "kl_hook.h"
#include "klincludes.h"
#include "treerecords_clients.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace kl {

class TqvKLTreeProjectItems;

// ---- the look the rules decide on

// Everything the command rules and the menus decide on, taken in one look at
// the list when a menu opens, a button is updated or a command runs.
struct TKLProjectItemsCommandContext {
    // The list's settings (filter), read-only, reading, the chart pane, the
    // counts of nodes, items and selected items, the base options.
    TKLProjectItemsTreeState tree;
    // The installation, the modules and the rights of the list.
    TKLProjectItemsEnv env;

    // ---- the user beyond the list's rights
    QString currentUser_nr;
    bool administrator = false;        // the signed-in user is an administrator
    bool todosView = false;            // "Aufgaben ansehen"
    bool activitiesView = false;       // "Tätigkeit ansehen"
    bool pricetablesView = false;      // "Preisliste/Preisgruppe ansehen"
    bool timesOfOthers = false;        // any right to see other users' time entries
    bool pricetablesActive = false;

    // ---- the tree
    bool controlChainEnabled = true;   // the tree and all its parents are enabled
    QSet<int> buttonsNotAllowed;       // commands whose buttons the tree base does not allow
    bool sqlRead = false;              // the tree has read an SQL text
    bool nodesExpanded = false;        // some node is expanded
    bool timestampTotalExists = false; // an open-time row of kind ntpiTimestampTotal exists
    bool openTimesButtonDown = false;  // button 19 exists, is visible and is pressed
    bool hasToolbar = false;
    bool toolbarShowsCaptions = true;  // the main toolbar shows captions
    bool collapseButtonsShown = false; // button 9 or 10 is shown
    bool showFilterVisibility = false; // the base option klopShowFilterVisibility

    // ---- the selection
    std::optional<TProjectItemRec> selected; // the focused node's record; none without one
    QString selectedProjectItem_Nr;          // SelectedProjectItem_Nr (empty: no item focused)

    int selectedProjectItemCount() const { return tree.selectedItemCount; }
    bool readOnly() const { return tree.readOnly; }
    bool has(TqvKLTreeProjectItemsOptionExt option) const { return tree.has(option); }
    bool has(TqvKLTreeOption option) const { return tree.has(option); }
    const TKLProjectItemsFilter &filter() const { return tree.filter; }
    // The focused node is of that kind.
    bool selectedIs(TKLProjectItemNodeType kind) const { return selected && selected->Nodetype == kind; }
    bool selectedIsOpenTimeRow() const
    {
        return selectedIs(ntpiTimestampTotal) || selectedIs(ntpiTimestampGrandTotal);
    }
    // The key a command works on: the key handed in, else the selected item's.
    QString keyOf(const QString &guid_nr) const { return guid_nr.isEmpty() ? selectedProjectItem_Nr : guid_nr; }
};

// ---- the list as the dispatcher sees it

// A command's event handler of the tree: unassigned (none) the dispatcher
// does the default; assigned, its result (and the key it leaves) decide.
using TKLProjectItemsActionAnswer = std::optional<bool>;

class TKLProjectItemsCommandHost {
public:
    virtual ~TKLProjectItemsCommandHost() = default;

    // The tree widget (none in the tests) and the owner of dialogs.
    virtual TqvKLTreeProjectItems *Tree() { return nullptr; }
    virtual QWidget *Owner() { return nullptr; }
    // The look the rules decide on, as the tree is now.
    virtual TKLProjectItemsCommandContext Context() const = 0;
    // The settings the view commands change.
    virtual TKLProjectItemsFilter &View() = 0;
    // The writers of settings with side effects (stored range, chart pane).
    virtual void SetOptionsExt(const TqvKLTreeProjectItemsOptionsExt &value) { View().OptionsExt = value; }
    virtual void SetFilterDate(TqvKLTreeFilterDate value) { View().FilterDate = value; }
    virtual void SetChartMode(TKLChartMode value) { View().ChartMode = value; }

    // OnBeforeExecuteCommand: true when it handled the command (nothing more
    // happens); it may change the key.
    virtual bool BeforeCommand(TqvKLTreeProjectItemsPopupmenuCommand, QString &) { return false; }
    virtual void AfterCommand(TqvKLTreeProjectItemsPopupmenuCommand, const QString &) {}
    virtual void BeforeRead() {}
    virtual void FilterDateChanged() {}
    virtual void FilterStatusChanged() {}

    virtual void WriteViewSettings() = 0;
    virtual void Read(const QString &guid_nr) = 0;
    virtual void ReadOpenTimes() {}
    virtual void SetModified() {}
    virtual void DisplayStatus() {}
    virtual void CalcChart() {}
    virtual void CollapseAll() {}
    virtual void ExpandAll() {}
    virtual void RecalcGroupSum() {}
    // A click on the toolbar button with the command as its tag (filter bar
    // or main bar), when it exists.
    virtual void ClickToolbarButton(TqvKLTreeProjectItemsPopupmenuCommand, bool /*filterBar*/) {}
    // PostOpenTimesAsItems with the selected open-time row (or without a row).
    virtual bool PostOpenTimesAsItems(const QString & /*leadText*/, bool /*withSelectedRow*/) { return false; }
    // DeleteSelected, asking first.
    virtual bool DeleteSelected() { return false; }

    // The tree's action events (OnActionNewClicked, ...); none: not assigned.
    virtual TKLProjectItemsActionAnswer ActionNewClicked(QString &) { return std::nullopt; }
    virtual TKLProjectItemsActionAnswer ActionEditClicked(QString &) { return std::nullopt; }
    virtual TKLProjectItemsActionAnswer ActionDeleteClicked(QString &) { return std::nullopt; }
    virtual TKLProjectItemsActionAnswer ActionPrintClicked(QString &) { return std::nullopt; }
};

// ---- the hooks of the other parts (unset: nothing done, false)

// The printed list (Print with or without preview) of the item with the key
// or of the selected items.
using TKLProjectItemsPrintHook =
    std::function<bool(TKLProjectItemsCommandHost &host, const QString &guid_nr, bool preview)>;
THookSlot<TKLProjectItemsPrintHook> &KLProjectItemsPrintHook();

// Merges the selected items (MergeSelectedItems).
using TKLProjectItemsMergeHook = std::function<bool(TKLProjectItemsCommandHost &host)>;
THookSlot<TKLProjectItemsMergeHook> &KLProjectItemsMergeHook();

// Writes the list (only the keys, when some are given) to a file of the mode
// (ExportToFile); fileName in: proposed (empty: asked), out: written. True
// when the file was written.
using TKLProjectItemsExportHook = std::function<bool(TKLProjectItemsCommandHost &host, TKLExportmode mode,
                                                     QString &fileName, const QStringList &keys)>;
THookSlot<TKLProjectItemsExportHook> &KLProjectItemsExportHook();

// Marks the selected items accounted (or not accounted), asking first when ask is set.
using TKLProjectItemsMarkAccountedHook =
    std::function<bool(TKLProjectItemsCommandHost &host, bool accounted, bool ask)>;
THookSlot<TKLProjectItemsMarkAccountedHook> &KLProjectItemsMarkAccountedHook();

// The item dialog (ShowProjectItemEdit): an empty key opens a new item and
// receives its key; project, employee, client, item date (0: today) and the
// range preset a new item, fromTimes makes it a billing-period item. True
// when the dialog saved.
using TKLProjectItemEditHook =
    std::function<bool(QWidget *owner, QString &projectitem_nr, const QString &project_nr, const QString &user_nr,
                       const QString &client_nr, TDateTime itemDate, TDateTime dateFrom, TDateTime dateTill,
                       bool fromTimes)>;
THookSlot<TKLProjectItemEditHook> &KLProjectItemEditHook();

// The catalog picker (ShowCatalogItemsSelect) in multiple-selection mode:
// on OK the chosen catalog item keys joined by ";".
using TKLProjectItemsCatalogSelectHook = std::function<bool(QWidget *owner, QString &catalogitem_nrs)>;
THookSlot<TKLProjectItemsCatalogSelectHook> &KLProjectItemsCatalogSelectHook();

// The project picker (ShowProjectPicker) with caption, text, the client
// preset and the picker options; on OK the project and maybe an employee.
struct TKLProjectItemsProjectPick {
    QString title, text;
    QString client_nr;
    int options = 0;
    QString project_nr;   // out
    QString user_nr;      // out: an employee chosen with it, else empty
};
using TKLProjectItemsProjectPickerHook = std::function<bool(QWidget *owner, TKLProjectItemsProjectPick &pick)>;
THookSlot<TKLProjectItemsProjectPickerHook> &KLProjectItemsProjectPickerHook();

// A new invoice for the client and project (ShowInvoiceEdit); true when it saved.
using TKLProjectItemsInvoiceHook =
    std::function<bool(QWidget *owner, const QString &client_nr, const QString &project_nr)>;
THookSlot<TKLProjectItemsInvoiceHook> &KLProjectItemsInvoiceHook();

// The dialogs of the client, the project and the employee with the key.
using TKLProjectItemsOpenDialogHook = std::function<bool(QWidget *owner, const QString &guid_nr)>;
THookSlot<TKLProjectItemsOpenDialogHook> &KLProjectItemsOpenClientHook();
THookSlot<TKLProjectItemsOpenDialogHook> &KLProjectItemsOpenProjectHook();
THookSlot<TKLProjectItemsOpenDialogHook> &KLProjectItemsOpenUserHook();

// A new reminder on an object (ShowReminderEdit): the object's text, table and key.
using TKLProjectItemsReminderHook = std::function<bool(QWidget *owner, const QString &objecttext,
                                                       const QString &tablename, const QString &object_nr)>;
THookSlot<TKLProjectItemsReminderHook> &KLProjectItemsReminderHook();

// The time-entry list of a client, a project and a date range (ShowTimestampsList).
using TKLProjectItemsTimestampsListHook = std::function<bool(
    QWidget *owner, const QString &client_nr, const QString &project_nr, TDateTime dateFrom, TDateTime dateTill)>;
THookSlot<TKLProjectItemsTimestampsListHook> &KLProjectItemsTimestampsListHook();

// ---- the rules and the dispatcher (projectitemenabling.h, projectitemcommandsrun.h)

// Whether the command can run on the key (empty: the selected item's).
bool KLProjectItemsCheckEnabled(TqvKLTreeProjectItemsPopupmenuCommand command, const QString &guid_nr,
                                const TKLProjectItemsCommandContext &context);
// Whether the command's button and menu item are shown.
bool KLProjectItemsCheckVisible(TqvKLTreeProjectItemsPopupmenuCommand command, const QString &guid_nr,
                                const TKLProjectItemsCommandContext &context);

// Runs one command on the list (ExecutePopupmenuCommand): the key handed in
// gives way to the selected item's; a command its rule does not allow now
// does nothing. True when the command ran.
bool KLExecuteProjectItemsCommand(TKLProjectItemsCommandHost &host, TqvKLTreeProjectItemsPopupmenuCommand command,
                                  const QString &guid_nr, const QString &data);

} // namespace kl
