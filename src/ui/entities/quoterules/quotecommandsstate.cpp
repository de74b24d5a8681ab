/*
 * Decides from one TKLQuoteTreeLook which quote commands are shown and which can run, and turns
 * the grouping and filter commands into the values they stand for. The session part of the look
 * has to be filled first, because a right that is absent from its set counts as not held. The
 * enabled check condenses the look into a few terms and passes them to one switch, while the
 * visible check reads the look directly. The two switches are separate, so a change to a command's
 * conditions may be needed in both. The default toolbar set is built with conditions of its own.
 */
#include "quotecommandsstate.h"

#include "configuration.h"
#include "invoicelisttypes.h"
#include "rights.h"
#include "sysconfiguration.h"

namespace kl {

namespace qr = quotetreerights;
using QOpt = TqvKLTreeQuotesOptionExt;

// Writes just the session part of the look; the filter, node counts, selection and focused record
// stay as the caller set them. The rights are cleared first, so filling the same look again drops
// rights that are no longer held.
void KLFillQuoteTreeLookFromSession(TKLQuoteTreeLook &look)
{
    look.rights.clear();
    // Each right that the rules ask for through holds() must be in this list. A right used in a
    // rule but not listed here would read as not held for everyone.
    for (const char16_t *right : {qr::Create, qr::Edit, qr::Delete, qr::View, qr::Print, qr::PricesVisible, qr::Export,
                                  qr::Templates, qr::CreateInvoice, qr::Project, qr::Client, qr::CreateProject,
                                  qr::Reminder})
        if (KLHasRight(QString::fromUtf16(right)))
            look.rights.insert(QString::fromUtf16(right));
    // Without a system configuration these fields keep their previous values; on a fresh look that
    // means no template, clients on and reminders off.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        look.quoteTemplateSet = !sys->quote_template.trimmed().isEmpty();
        look.moduleClients = sys->ModuleActiveClients;
        look.moduleReminders = sys->ModuleActiveReminders;
    }
    if (const TConfiguration *config = KLConfiguration())
        look.useExcel = config->UseExcel;
}

namespace {

// The terms of the rules, taken once from the look.
struct TTerms {
    bool ro, key, one, istemplate, master;
    int state = -1;   // the focused quote's state; -1 on other nodes
    // The state -1 is in none of the sets, so a command bound to a set of states is refused while
    // a group node is focused.
    bool in(std::initializer_list<int> states) const
    {
        for (int s : states)
            if (s == state)
                return true;
        return false;
    }
};

// A passed key only satisfies the key term. State and template flag come from the focused node
// even when quote_nr names another quote.
TTerms termsOf(const QString &quote_nr, const TKLQuoteTreeLook &l)
{
    TTerms t{};
    const bool quote = l.focusedIsQuote();
    t.ro = l.readOnly;
    t.key = !quote_nr.isEmpty() || (quote && !l.focused->quote_nr.isEmpty());
    t.one = l.selectedQuoteCount == 1;
    t.istemplate = quote && l.focused->istemplate;
    t.state = quote ? l.focused->state : -1;
    // New quotes need a client to belong to, either from the master filter or by the list being
    // allowed to show data without one.
    t.master = !l.filter.MasterClient_Nr.isEmpty() || l.displayDataWithoutMaster;
    return t;
}

// Meant for ntqProject and ntqClient; any other kind would be tested on client_nr. A group node
// whose key is empty gives false, as there is no record to edit.
bool focusedGroupWithKey(const TKLQuoteTreeLook &l, TKLQuoteNodeType kind)
{
    if (!l.focused || l.focused->Nodetype != kind)
        return false;
    return !(kind == ntqProject ? l.focused->project_nr : l.focused->client_nr).isEmpty();
}

bool enabledRule(TqvKLTreeQuotePopupmenuCommand c, const TTerms &t, const TKLQuoteTreeLook &l)
{
    // The right to see prices is required on top of viewing or printing, because this term guards
    // the output of a single quote document.
    const bool output = l.holds(qr::PricesVisible) && (l.holds(qr::View) || l.holds(qr::Print)) && t.key;
    const bool stateCommand = l.holds(qr::Edit) && t.key && !t.ro && t.one && !t.istemplate;
    const bool newQuote = l.holds(qr::Create) && !l.has(klopActionDisabledNew) && !t.ro && t.master;
    switch (c) {
    case pmcqNew:
    case pmcqNewOpenPopupmenu: return newQuote;
    case pmcqEdit:
        return (l.holds(qr::Create) || l.holds(qr::Edit) || l.holds(qr::View)) && !l.has(klopActionDisabledEdit)
               && t.key && !t.ro && t.one;
    // There is no single-selection term here, so deleting stays possible with several quotes
    // selected; editing requires exactly one.
    case pmcqDelete: return l.holds(qr::Delete) && !l.has(klopActionDisabledDelete) && t.key && !t.ro;
    case pmcqPreview: return output && t.one;
    case pmcqPrintQuote: return output && l.selectedQuoteCount >= 1;
    // Prints the list and not a quote, so it needs a read statement and at least one node but no
    // key and no price right.
    case pmcqPrint:
        return (l.holds(qr::View) || l.holds(qr::Create) || l.holds(qr::Edit)) && l.hasStatement && l.nodeCount > 0;
    // Example: a quote in state 2 can go to processing, sent or accepted, but not to declined or
    // finished; one in state 3 can go only to processing or sent.
    case pmcqMarkProcessing: return stateCommand && t.state != 4;
    case pmcqMarkSent: return stateCommand && t.state != 0;
    case pmcqMarkAccepted: return stateCommand && t.in({0, 2, 4});
    case pmcqMarkDeclined:
    case pmcqMarkFinished: return stateCommand && t.in({0, 1});
    case pmcqEditProject:
        // Counts selected nodes of any kind, because a group node does not show up in
        // selectedQuoteCount.
        return l.holds(qr::Project) && !l.has(klopActionDisabledEdit) && !t.ro && l.selectedNodeCount == 1
               && focusedGroupWithKey(l, ntqProject);
    case pmcqEditClient:
        return l.holds(qr::Client) && !l.has(klopActionDisabledEdit) && !t.ro && l.selectedNodeCount == 1
               && focusedGroupWithKey(l, ntqClient);
    case pmcqExportToExcel: return l.holds(qr::View) && l.quoteCount > 0 && l.holds(qr::Export);
    case pmcqEditTemplate:
        return l.holds(qr::Templates) && l.has(QOpt::kloeivShowEditTemplate) && l.quoteTemplateSet;
    case pmcqDuplicate: return l.holds(qr::Create) && t.key && !t.ro && t.one;
    case pmcqConvertToInvoice:
        return l.holds(qr::CreateInvoice) && t.key && !t.ro && t.one && t.in({0, 1, 3}) && !t.istemplate;
    case pmcqConvertToProject: return l.holds(qr::CreateProject) && t.key && !t.ro && t.one && !t.istemplate;
    case pmcqPrintOrderConfirmation: return t.key && !t.ro && t.one && t.in({0, 1}) && !t.istemplate;
    case pmcqCollapseAll: return l.someExpanded;
    case pmcqExpandAll: return l.nodeCount >= 2 && l.rootHasChildren;
    case pmcqReminderAdd: return l.holds(qr::Reminder) && t.key && !t.ro && t.one && !t.istemplate;
    case pmcqNewFromProject:
        return l.holds(qr::Create) && l.holds(qr::Project) && !l.has(klopActionDisabledNew) && !t.ro && t.master;
    // the selection is required here too, though the new quote does not come from it
    case pmcqNewFromTemplate: return l.holds(qr::PricesVisible) && newQuote && t.one;
    // Commands without a case, such as the grouping and filter entries, are enabled for everyone.
    // A new command that needs a right must get its own case.
    default: return true;
    }
}

// Looks at rights, options and the read-only flag but not at the key, selection or state, so a
// button stays in place and is only disabled when the focus moves.
bool visibleRule(TqvKLTreeQuotePopupmenuCommand c, const TKLQuoteTreeLook &l)
{
    const bool ro = l.readOnly;
    switch (c) {
    case pmcqFilterStatusOpenPopupmenu: return l.has(QOpt::kloeivShowFilterStatus);
    case pmcqCollapseAll:
    case pmcqExpandAll: return l.rootHasChildren;
    case pmcqExportOpenPopupmenu: return l.holds(qr::Export) && l.has(QOpt::kloeivShowExport);
    case pmcqEditTemplate:
        return l.holds(qr::Templates) && l.has(QOpt::kloeivShowEditTemplate) && l.quoteTemplateSet;
    case pmcqPreview:
    case pmcqPrintQuote: return l.holds(qr::View);
    case pmcqMarkAccepted:
    case pmcqMarkDeclined: return l.holds(qr::Edit) && !l.has(klopActionDisabledEdit) && !ro;
    case pmcqConvertToInvoice: return l.holds(qr::CreateInvoice) && !l.has(klopActionDisabledNew) && !ro;
    case pmcqRefresh: return l.has(klopShowButtonRefresh);
    case pmcqNew:
    case pmcqNewOpenPopupmenu: return l.holds(qr::Create) && !l.has(klopActionDisabledNew) && !ro;
    case pmcqEdit:
        return (l.holds(qr::Edit) || l.holds(qr::View)) && !l.has(klopActionDisabledEdit) && !ro;
    case pmcqDelete: return l.holds(qr::Delete) && !l.has(klopActionDisabledDelete) && !ro;
    case pmcqPrint: return l.holds(qr::View) && !l.has(klopActionDisabledPrint);
    default: return true;
    }
}

} // namespace

// The key is unnamed because visibility does not depend on a particular quote.
bool KLQuoteTreeCheckVisible(TqvKLTreeQuotePopupmenuCommand command, const QString &, const TKLQuoteTreeLook &look)
{
    return look.controlChainEnabled && visibleRule(command, look);
}

bool KLQuoteTreeCheckEnabled(TqvKLTreeQuotePopupmenuCommand command, const QString &quote_nr,
                             const TKLQuoteTreeLook &look)
{
    return look.controlChainEnabled && enabledRule(command, termsOf(quote_nr, look), look);
}

// Ignores controlChainEnabled, so the offer does not shrink while the tree is disabled. The first
// six commands are offered without any condition, even where visibleRule would hide their button.
TqvKLTreeQuotePopupmenuCommands KLQuoteTreeDefaultToolbarCommands(const TKLQuoteTreeLook &l)
{
    TqvKLTreeQuotePopupmenuCommands set{pmcqRefresh,          pmcqCollapseAll,
                                        pmcqExpandAll,        pmcqGroupByOpenPopupmenu,
                                        pmcqFilterTemplatesOpenPopupmenu, pmcqFilterStatusOpenPopupmenu};
    if (!l.readOnly) {
        if (l.holds(qr::Create) && !l.has(klopActionDisabledNew))
            set.include(pmcqNewOpenPopupmenu);
        if ((l.holds(qr::Edit) || l.holds(qr::View)) && !l.has(klopActionDisabledEdit))
            set.include(pmcqEdit);
        if (l.holds(qr::Delete) && !l.has(klopActionDisabledDelete))
            set.include(pmcqDelete);
        if (l.holds(qr::Edit)) {
            set.include(pmcqMarkAccepted);
            set.include(pmcqMarkDeclined);
        }
    }
    if (l.holds(qr::View) && !l.has(klopActionDisabledPrint))
        for (TqvKLTreeQuotePopupmenuCommand c : {pmcqPrintQuote, pmcqPrint, pmcqPrintOrderConfirmation})
            set.include(c);
    if (l.holds(qr::View))
        set.include(pmcqPreview);
    if (l.holds(qr::Export) && l.has(QOpt::kloeivShowExport))
        set.include(pmcqExportOpenPopupmenu);
    if (l.holds(qr::Templates) && l.has(QOpt::kloeivShowEditTemplate))
        set.include(pmcqEditTemplate);
    if (l.holds(qr::CreateInvoice))
        set.include(pmcqConvertToInvoice);
    if (l.has(QOpt::kloeivShowDateFilter))
        set.include(pmcqFilterDateOpenPopupmenu);
    return set;
}

// groupBy is written only when the result is true, so the caller's current grouping survives a
// foreign command or a bad field number.
bool KLQuoteGroupByOfCommand(TqvKLTreeQuotePopupmenuCommand command, const QString &data,
                             TqvKLTreeQuoteGroupBy &groupBy)
{
    switch (command) {
    case pmcqGroupByNone: groupBy = klgbqNone; return true;
    case pmcqGroupByMonthQuote: groupBy = klgbqMonthQuote; return true;
    case pmcqGroupByClient: groupBy = klgbqClient; return true;
    case pmcqGroupByState: groupBy = klgbqState; return true;
    case pmcqGroupByUserdef: {
        bool ok = false;
        const int n = data.trimmed().toInt(&ok);
        // Example: " 3 " is trimmed and gives user field 3, while "0", "11", "x" and an empty text
        // are refused.
        if (!ok || n < 1 || n > 10)
            return false;
        groupBy = KLQuoteGroupByUserdef(n);
        return true;
    }
    default: return false;   // pmcqGroupByMonthDue: no menu offers it
    }
}

bool KLQuoteFilterDateOfCommand(TqvKLTreeQuotePopupmenuCommand command, TqvKLTreeFilterDate &filterDate)
{
    // The range test and the offset below rely on the date commands being consecutive. With
    // pmcqFilterDateAll at 35, command 37 has offset 2 and becomes pmciFilterDateAll + 2.
    if (command < pmcqFilterDateAll || command > pmcqFilterDateUserdefined)
        return false;
    // the twelve date commands stand in the same order in both lists
    return KLInvoiceFilterDateOfCommand(
        static_cast<TqvKLTreeInvoicePopupmenuCommand>(int(pmciFilterDateAll) + int(command - pmcqFilterDateAll)),
        filterDate);
}

bool KLQuoteFilterStateOfCommand(TqvKLTreeQuotePopupmenuCommand command, TqvKLTreeQuoteFilterState &state)
{
    switch (command) {
    case pmcqFilterStatusShowAll: state = klqfsAll; return true;
    case pmcqFilterStatusDeclined: state = klqfsDeclined; return true;
    case pmcqFilterStatusAccepted: state = klqfsAccepted; return true;
    case pmcqFilterStatusUnprinted: state = klqfsUnprinted; return true;
    case pmcqFilterStatusPrinted: state = klqfsPrinted; return true;
    case pmcqFilterStatusSent: state = klqfsSent; return true;
    case pmcqFilterStatusFinished: state = klqfsFinished; return true;
    case pmcqFilterStatusProcessing: state = klqfsProcessing; return true;
    default: return false;
    }
}

bool KLQuoteFilterTemplateOfCommand(TqvKLTreeQuotePopupmenuCommand command, TqvKLTreeFilterTemplate current,
                                    TqvKLTreeFilterTemplate &filterTemplate)
{
    switch (command) {
    case pmcqFilterByTemplateToggle:
        // Toggling has two positions: from only templates it goes to no templates, and from either
        // other setting, including all entries, to only templates.
        filterTemplate = current == klftOnlytemplates ? klftNoTemplates : klftOnlytemplates;
        return true;
    case pmcqFilterTemplateAll: filterTemplate = klftAllEntries; return true;
    case pmcqFilterTemplateNoTemplates: filterTemplate = klftNoTemplates; return true;
    case pmcqFilterTemplateOnlyTemplates: filterTemplate = klftOnlytemplates; return true;
    default: return false;
    }
}

} // namespace kl
