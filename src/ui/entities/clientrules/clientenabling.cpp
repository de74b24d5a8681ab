/*
 * Decides which commands of the client tree are shown, which can be used, and which buttons its
 * toolbar starts with. The rules work on a TKLClientTreeLook, a snapshot of rights, modules,
 * options, counts and the focused row. KLFillClientTreeLookFromSession fills in the session's part
 * of it, so it has to run before the rules are asked; the tree's own state comes from the caller.
 * Visibility and enabling are separate answers, and several enabling rules leave rights to the
 * visibility rule, so a caller needs both.
 */
#include "clientenabling.h"

#include "clientsnodes.h"
#include "configuration.h"
#include "rights.h"
#include "sysconfiguration.h"

namespace kl {

namespace cr = clienttreerights;

QString TKLClientTreeLook::selectedClient_nr() const
{
    if (!focused)
        return QString();
    // The all-clients row yields a key of its own that is not empty. Rules that need a real client
    // therefore can't rely on an empty-key test alone.
    if (focused->Nodetype == ntclAllClients)
        return QString::fromUtf16(KLClientAllClientsKey);
    // Other kinds of node, such as a group row, name no client and give an empty key.
    return focused->Nodetype == ntclClient ? focused->client_nr : QString();
}

void KLFillClientTreeLookFromSession(TKLClientTreeLook &look)
{
    // The set is rebuilt from nothing, so a right withdrawn since the last call disappears from
    // the look.
    look.rights.clear();
    // Only the rights in this list get into the set. A rule that tests a further right needs it
    // added here, or that right will be missing even for users who hold it.
    for (const char16_t *right :
         {cr::New, cr::Edit, cr::Delete, cr::View, cr::SeeWithoutProjects, cr::SelectionView, cr::SelectionCreate,
          cr::SelectionDelete, cr::NoteNew, cr::StatusReportMail, cr::PricesVisible, cr::InvoiceNew, cr::QuoteNew,
          cr::Export, cr::Import, cr::ReminderNew, cr::ProjectNew, cr::ProjectNewMain, cr::ProjectStart})
        if (KLHasRight(QString::fromUtf16(right)))
            look.rights.insert(QString::fromUtf16(right));
    // Without a configuration object the module flags, and below them the quick start and Excel
    // flags, keep the values they had before the call.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        look.moduleNotes = sys->ModuleActiveNotes;
        look.moduleInvoices = sys->ModuleActiveInvoice;
        look.moduleReminders = sys->ModuleActiveReminders;
    }
    if (const TConfiguration *config = KLConfiguration()) {
        look.quickStartActive = config->QuickStartActive;
        look.useExcel = config->UseExcel;
    }
}

namespace {

// The key a rule looks at: the given one, else the focused client's.
QString ruleKey(const QString &client_nr, const TKLClientTreeLook &look)
{
    // An empty key means the focused row, so callers can ask about the current selection without
    // working out its key.
    return client_nr.isEmpty() ? look.selectedClient_nr() : client_nr;
}

// A key and a focused row that is not the all-clients row.
bool onClient(const QString &key, const TKLClientTreeLook &look)
{
    // The focused row is tested as well as the key: with the all-clients row focused the key is
    // filled, yet the answer has to be no. A key passed in without a focused row is also refused.
    return !key.isEmpty() && look.focused && look.focused->Nodetype != ntclAllClients;
}

bool exportOffered(const TKLClientTreeLook &look)
{
    // Either right is enough, because import and export share one menu. The option that disables
    // the export hides the whole menu, imports included.
    return (look.holds(cr::Export) || look.holds(cr::Import)) && !look.has(klopActionDisabledExport);
}

bool quickStartShown(const TKLClientTreeLook &look)
{
    return (look.holds(cr::ProjectNew) || look.holds(cr::ProjectNewMain)) && look.quickStartActive
           && look.holds(cr::ProjectStart) && !look.readOnly;
}

bool baseAllows(int tag, const TKLClientTreeLook &look)
{
    // The callback is optional; without one the base raises no objection.
    return !look.baseAllows || look.baseAllows(tag);
}

} // namespace

// The key is ignored: visibility follows from the look alone, so a menu entry does not come and go
// with the client it is asked for.
bool KLClientTreeCheckVisible(TqvKLTreeClientsPopupmenuCommand command, const QString & /*client_nr*/,
                              const TKLClientTreeLook &look)
{
    const bool editable = !look.readOnly;
    switch (command) {
    case pmcclNew: return look.holds(cr::New) && !look.has(klopActionDisabledNew) && editable;
    // The menu entry asks for the right to view, while the toolbar button for the same command
    // asks for the right to edit. KLClientTreeCanRename depends on this difference.
    case pmcclEdit: return !look.has(klopActionDisabledEdit) && editable && look.holds(cr::View);
    case pmcclDelete: return !look.has(klopActionDisabledDelete) && editable && look.holds(cr::Delete);
    case pmcclPrint: return look.holds(cr::View);
    case pmcclRefresh: return look.has(klopShowButtonRefresh);
    case pmcclCollapseAll:
    // Nothing can be folded while the root has no children, so both entries go together.
    case pmcclExpandAll: return look.rootHasChildren;
    case pmcclClientSelectionLoadOpenPopupMenu:
    case pmcclClientSelectionLoad:
    case pmcclClientSelectionClear: return look.holds(cr::SelectionView);
    case pmcclClientSelectionSave:
    case pmcclClientSelectionAdd:
    case pmcclClientSelectionRemove: return look.holds(cr::SelectionCreate);
    case pmcclClientSelectionDelete: return look.holds(cr::SelectionDelete);
    case pmcclWriteNote: return look.moduleNotes && look.holds(cr::NoteNew);
    case pmcclToggleView: return look.has(kloeclShowButtonLayout);
    case pmcclPhoneCall: return look.has(kloeclShowItemPhoneCall);
    case pmcclWriteEmail: return look.has(kloeclShowItemWriteEmail);
    case pmcclSendStatusReportByEmail:
        return look.holds(cr::StatusReportMail) && editable && look.has(kloeclShowItemSendStatusReport);
    case pmcclFilterCurrencyOpenPopupMenu: return look.has(kloeclShowFilterCurrency);
    case pmcclFilterStatusOpenPopupmenu: return look.has(kloeclShowFilterStatus);
    case pmcclFilterDateOpenPopupmenu: return look.has(kloeclShowDateFilter);
    case pmcclWriteInvoice:
    case pmcclWriteInvoiceOpenProjectItems:
    case pmcclWriteInvoiceDateRange:
    case pmcclWriteInvoiceFromTemplate:
        // All invoice variants need visible prices, the invoice module, the right to create
        // invoices and a list that is not read-only. Quotes below follow the same pattern with
        // their own right.
        return look.holds(cr::PricesVisible) && look.moduleInvoices && look.holds(cr::InvoiceNew) && editable;
    case pmcclWriteQuote:
    case pmcclWriteQuoteFromTemplate:
        return look.holds(cr::PricesVisible) && look.moduleInvoices && look.holds(cr::QuoteNew) && editable;
    case pmcclImportExportOpenPopupmenu:
    case pmcclExportToCSV:
    case pmcclExportToXML:
    case pmcclExportToExcel: return exportOffered(look);
    case pmcclImportOutlook: return editable;
    case pmcclReminderAdd: return look.holds(cr::ReminderNew) && look.moduleReminders && editable;
    case pmcclQuickstartProject: return quickStartShown(look);
    case pmcclShowOnMap: return look.has(kloeclShowItemShowInMap);
    case pmcclEmailVerteiler: return look.has(kloeclShowItemEmaillist);
    // Only commands without a case above reach the base, for example pmcclCheckAll or
    // pmcclSetMaincontact. The toolbar rule differs: there the base is asked for every tag.
    default: return baseAllows(int(command), look);
    }
}

namespace {

bool ruleEnabled(TqvKLTreeClientsPopupmenuCommand command, const QString &key, const TKLClientTreeLook &look)
{
    const bool editable = !look.readOnly;
    switch (command) {
    // creating asks the right to create as well as the one to edit (the new client opens in its form)
    case pmcclNew: return look.holds(cr::New) && look.holds(cr::Edit) && !look.has(klopActionDisabledNew) && editable;
    // Reuses the visibility rule, so rights, options and read-only state need no second test here,
    // and a change to that rule changes enabling too.
    case pmcclEdit: return KLClientTreeCheckVisible(command, key, look) && onClient(key, look);
    // a client's key: the all-clients row's zero key names nothing to delete
    case pmcclDelete: return KLClientTreeCheckVisible(command, key, look) && KLClientKeySet(key);
    // Printing needs an open statement and at least one row, besides the right to view.
    case pmcclPrint: return look.holds(cr::View) && look.hasStatement && look.rowCount > 0;
    case pmcclRefresh: return true;
    case pmcclCollapseAll: return look.someExpanded;
    // A single node has nothing to expand, so at least 2 are required.
    case pmcclExpandAll: return look.nodeCount >= 2 && look.rootHasChildren;
    case pmcclClientSelectionLoadOpenPopupMenu:
    case pmcclClientSelectionLoad: return look.holds(cr::SelectionView);
    // Clearing makes sense only while a saved selection is filtering the list.
    case pmcclClientSelectionClear: return look.holds(cr::SelectionView) && !look.filter.ClientSelection_Nr.isEmpty();
    // Saving needs checked rows; adding and removing below ask for the right alone.
    case pmcclClientSelectionSave: return look.holds(cr::SelectionCreate) && look.checkedCount > 0;
    case pmcclClientSelectionAdd:
    case pmcclClientSelectionRemove: return look.holds(cr::SelectionCreate);
    case pmcclClientSelectionDelete: return look.holds(cr::SelectionDelete);
    // With 3 of 5 rows checked, both checking all and unchecking all are enabled; with 5 of 5 only
    // unchecking is. In an empty list 0 < 0 is false, so neither is.
    case pmcclCheckAll: return look.checkedCount < look.rowCount;
    case pmcclUnCheckAll: return look.checkedCount > 0;
    case pmcclWriteNote:
    case pmcclWriteInvoice:
    case pmcclWriteInvoiceOpenProjectItems:
    case pmcclWriteInvoiceDateRange:
    case pmcclWriteInvoiceFromTemplate:
    case pmcclWriteQuote:
    case pmcclWriteQuoteFromTemplate:
    // Only the target is tested for this group. Rights, modules and read-only state are covered by
    // KLClientTreeCheckVisible, so enabled does not by itself mean permitted.
    case pmcclReminderAdd: return onClient(key, look);
    // Checked rows are enough without a focused client, and a key is enough without checked rows.
    case pmcclSendStatusReportByEmail: return look.checkedCount > 0 || !key.isEmpty();
    case pmcclExportToCSV:
    case pmcclExportToXML:
    // Exports need at least one row; whether the user may export is decided by the visibility
    // rule.
    case pmcclExportToExcel: return look.rowCount > 0;
    // the imports and the value choices check their rights when they run
    case pmcclImportCSV:
    case pmcclImportVCF: return look.holds(cr::Import);
    case pmcclImportOutlook: return look.holds(cr::Import) && editable;
    case pmcclSetMaincontact:
    case pmcclSetMainWorkgroup:
        return look.holds(cr::Edit) && editable && !look.has(klopActionDisabledEdit) && KLClientKeySet(key);
    case pmcclQuickstartProject:
        return !key.isEmpty() && (look.holds(cr::ProjectNew) || look.holds(cr::ProjectNewMain))
               && look.quickStartActive && look.holds(cr::ProjectStart);
    // Commands without a rule of their own are enabled, so a new command that needs a condition
    // must get a case here.
    default: return true;
    }
}

} // namespace

bool KLClientTreeCheckEnabled(TqvKLTreeClientsPopupmenuCommand command, const QString &client_nr,
                              const TKLClientTreeLook &look)
{
    // The key is resolved once here, so ruleEnabled and its helpers receive the final one. A
    // disabled control chain overrides all rules, even refresh, which is otherwise enabled
    // unconditionally.
    return look.controlChainEnabled && ruleEnabled(command, ruleKey(client_nr, look), look);
}

bool KLClientTreeButtonVisible(int tag, const TKLClientTreeLook &look)
{
    // Starts as true so that a tag without a case is decided by the base alone.
    bool shown = true;
    const bool editable = !look.readOnly;
    switch (tag) {
    case pmcclNew: shown = look.holds(cr::New) && !look.has(klopActionDisabledNew) && editable; break;
    case pmcclEdit: shown = look.holds(cr::Edit) && !look.has(klopActionDisabledEdit) && editable; break;
    case pmcclDelete: shown = look.holds(cr::Delete) && !look.has(klopActionDisabledDelete) && editable; break;
    // Print has an option of its own that hides the button; the menu entry does not look at it.
    case pmcclPrint: shown = look.holds(cr::View) && !look.has(klopActionDisabledPrint); break;
    case pmcclRefresh: shown = look.has(klopShowButtonRefresh); break;
    case pmcclCollapseAll:
    case pmcclExpandAll: shown = look.rootHasChildren; break;
    case pmcclWriteNote: shown = look.moduleNotes && look.holds(cr::NoteNew); break;
    case pmcclToggleView: shown = look.has(kloeclShowButtonLayout); break;
    case pmcclFilterCurrencyOpenPopupMenu: shown = look.has(kloeclShowFilterCurrency); break;
    case pmcclFilterStatusOpenPopupmenu: shown = look.has(kloeclShowFilterStatus); break;
    case pmcclFilterDateOpenPopupmenu: shown = look.has(kloeclShowDateFilter); break;
    case pmcclWriteInvoiceOpenPopupMenu:
    // The buttons that open the invoice and quote menus depend only on visible prices; module and
    // creation rights are tested for the entries inside.
    case pmcclWriteQuoteOpenPopupMenu: shown = look.holds(cr::PricesVisible); break;
    case pmcclImportExportOpenPopupmenu: shown = exportOffered(look); break;
    case pmcclQuickstartProject: shown = quickStartShown(look); break;
    default: break;
    }
    // The base can hide a button that the rules above would show, but can't bring back one they
    // hid.
    return shown && baseAllows(tag, look);
}

TqvKLTreeClientsPopupmenuCommands KLClientTreeDefaultToolbarCommands(const TKLClientTreeLook &look)
{
    // These commands are in the set whatever the rights and options are. Some still have
    // conditions in KLClientTreeButtonVisible: pmcclToggleView, for example, is hidden there
    // without kloeclShowButtonLayout.
    TqvKLTreeClientsPopupmenuCommands shown{pmcclRefresh,
                                            pmcclCollapseAll,
                                            pmcclExpandAll,
                                            pmcclToggleView,
                                            pmcclOptionsOpenPopupMenu,
                                            pmcclGroupByOpenPopupmenu,
                                            pmcclFilterStatusOpenPopupmenu,
                                            pmcclEmailVerteiler,
                                            pmcclFilterCurrencyOpenPopupMenu};
    // Only ever adds, so a false condition does not take out a command that is already in the set.
    const auto add = [&](TqvKLTreeClientsPopupmenuCommand command, bool when) {
        if (when)
            shown.include(command);
    };
    // A read-only list gets none of these five commands, whatever rights the user holds.
    if (!look.readOnly) {
        add(pmcclNew, look.holds(cr::New) && !look.has(klopActionDisabledNew));
        add(pmcclEdit, look.holds(cr::Edit) && !look.has(klopActionDisabledEdit));
        add(pmcclDelete, look.holds(cr::Delete) && !look.has(klopActionDisabledDelete));
        add(pmcclQuickstartProject, look.holds(cr::ProjectNew));
        add(pmcclWriteNote, look.moduleNotes && look.holds(cr::NoteNew));
    }
    add(pmcclReminderAdd, look.holds(cr::ReminderNew));
    add(pmcclPrint, look.holds(cr::View) && !look.has(klopActionDisabledPrint));
    add(pmcclWriteInvoiceOpenPopupMenu, look.moduleInvoices && look.holds(cr::InvoiceNew));
    add(pmcclWriteQuoteOpenPopupMenu, look.moduleInvoices && look.holds(cr::QuoteNew));
    add(pmcclImportExportOpenPopupmenu, exportOffered(look));
    add(pmcclFilterDateOpenPopupmenu, look.has(kloeclShowDateFilter));
    return shown;
}

bool KLClientTreeCanRename(int column, const TKLClientTreeLook &look)
{
    // The empty key makes the enabling rule fall back to the focused client. The right to edit is
    // tested separately because that rule asks only for the right to view; without the last
    // condition a user who may only view could rename.
    return column == klclClientname && look.focusedIsClient() && !look.readOnly
           && KLClientTreeCheckEnabled(pmcclEdit, QString(), look) && look.holds(cr::Edit);
}

QString KLClientNameFromTypedText(const QString &text)
{
    // Starts at the full length and moves back to the earliest line break, so text without one is
    // returned whole. For "Muster\r\nOrt" the \r at 6 sets the end to 6, the \n at 7 lies behind
    // it and changes nothing, and "Muster" remains. Text that begins with a line break gives an
    // empty name, and spaces are not trimmed.
    qsizetype end = text.size();
    for (const QChar stop : {QChar(u'\r'), QChar(u'\n')}) {
        const qsizetype at = text.indexOf(stop);
        if (at >= 0 && at < end)
            end = at;
    }
    return text.left(end);
}

} // namespace kl
