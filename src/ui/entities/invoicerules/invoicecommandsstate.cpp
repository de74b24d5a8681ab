/*
 * Answers three questions from one TKLInvoiceTreeLook: is a command shown, can it run, and which
 * commands does the toolbar offer by default. KLFillInvoiceTreeLookFromSession puts rights, system
 * settings and user settings into the look; the list state in it comes from the caller. The two
 * check functions first test controlChainEnabled, then have termsOf condense the look into TTerms
 * and pass that to visibleRule or enabledRule. Both rules end in a default of true, so a command
 * without a case of its own is shown and enabled while the tree is enabled.
 */
#include "invoicecommandsstate.h"

#include "configuration.h"
#include "invoicelistnodes.h"
#include "rights.h"
#include "sysconfiguration.h"

namespace kl {

namespace ir = invoicetreerights;

// Rebuilds the rights from scratch, so a look that is filled again loses rights the user no longer
// holds. The focused record, the selection and the filter are left alone.
void KLFillInvoiceTreeLookFromSession(TKLInvoiceTreeLook &look)
{
    look.rights.clear();
    // A right missing from this list never reaches look.rights here, and holds() then answers
    // false for it. A rule that asks for a new right needs that right added here too.
    for (const char16_t *right : {ir::Create, ir::Delete, ir::Edit, ir::View, ir::Print, ir::Pdf, ir::PricesVisible,
                                  ir::Export, ir::Templates, ir::Project, ir::Client, ir::Reminder})
        if (KLHasRight(QString::fromUtf16(right)))
            look.rights.insert(QString::fromUtf16(right));
    // Without a system configuration the settings and module flags keep the values the look
    // already had. Trimming makes an address or template name of nothing but spaces count as not
    // set.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        look.datevEmailSet = !sys->company_datev_email.trimmed().isEmpty();
        look.invoiceTemplateSet = !sys->invoice_template.trimmed().isEmpty();
        look.moduleClients = sys->ModuleActiveClients;
        look.moduleProjectItems = sys->ModuleActiveProjectItems;
        look.moduleReminders = sys->ModuleActiveReminders;
    }
    if (const TConfiguration *config = KLConfiguration())
        look.useExcel = config->UseExcel;
}

namespace {

// The terms of the rules, taken once from the look.
struct TTerms {
    // For the focused record, paid and cancelled mean that the date is set, while open below also
    // weighs the amount received. An invoice with a payment date can therefore be paid here and
    // still open.
    bool ro, key, one, focused, paid, cancelled, istemplate, master, N;
    bool prices, viewOrPrint, pdf, edit;
    bool dueReached;
    bool open;   // neither cancelled nor paid by the amount due received
    TKLInvoiceOutputType output = kliotPrint;
    TKLInvoicetype type = klivtStandard;
};

// A passed invoice_nr can satisfy key and nothing else: paid, cancelled, istemplate, output and
// type still describe the focused record. A caller passing a key should have that invoice focused
// if those terms matter.
TTerms termsOf(const QString &invoice_nr, const TKLInvoiceTreeLook &l)
{
    TTerms t{};
    const TInvoiceRec *r = l.focused ? &*l.focused : nullptr;
    t.ro = l.readOnly;
    // focusedIsInvoice() implies a focused record, so r is not null when its number is read; the
    // order of the && must stay.
    t.key = !invoice_nr.isEmpty() || (l.focusedIsInvoice() && !r->invoice_nr.isEmpty());
    t.one = l.selectedInvoiceCount == 1;
    t.focused = r != nullptr;
    const bool invoice = l.focusedIsInvoice();
    t.paid = invoice && double(r->date_payed) != 0;
    t.cancelled = invoice && double(r->date_canceled) != 0;
    t.istemplate = invoice && r->istemplate;
    t.master = !l.filter.MasterClient_Nr.isEmpty() || l.displayDataWithoutMaster;
    t.prices = l.holds(ir::PricesVisible);
    t.viewOrPrint = l.holds(ir::View) || l.holds(ir::Print);
    t.pdf = l.holds(ir::Pdf);
    t.edit = l.holds(ir::Edit);
    t.N = t.prices && l.holds(ir::Create) && !l.has(klopActionDisabledNew) && !t.ro;
    // The due day itself counts as reached: due on 10 March is false on 9 March and true from 10
    // March on. A zero due date or an invalid today gives false.
    t.dueReached = invoice && double(r->date_due) != 0 && l.today.isValid() && r->date_due.toQDate() <= l.today;
    t.open = invoice && l.today.isValid() && KLInvoiceRecState(*r, l.today).open;
    // On a group node or without focus the defaults kliotPrint and klivtStandard stay, so the
    // rules for XRechnung, ZUGFeRD and partial invoices answer false there.
    if (invoice) {
        t.output = r->invoiceoutputtype;
        t.type = r->invoicetype;
    }
    return t;
}

// Also tests that a record is focused, which lets enabledRule read l.focused after this call in
// the same && chain.
bool isFocusedGroup(const TKLInvoiceTreeLook &l, TKLInvoiceNodeType kind)
{
    return l.focused && l.focused->Nodetype == kind;
}

bool visibleRule(TqvKLTreeInvoicePopupmenuCommand c, const TTerms &t, const TKLInvoiceTreeLook &l)
{
    // Conditions shared by several cases below. Selection count and key are mostly left to
    // enabledRule, so a command can be shown greyed out.
    const bool editShown = t.edit && !l.has(klopActionDisabledEdit) && !t.ro;
    const bool outputShown = t.prices && t.viewOrPrint && t.focused;
    switch (c) {
    case pmciNew:
    case pmciNewOpenPopupmenu:
    case pmciNewFromDateRange:
    case pmciNewFromProjectItems:
    case pmciNewPartialInvoice: return t.N;
    // The right to view is enough, and a read-only list does not hide the command, unlike deleting
    // or marking as paid.
    case pmciEdit: return (t.edit || l.holds(ir::View)) && !l.has(klopActionDisabledEdit);
    case pmciDelete: return l.holds(ir::Delete) && !l.has(klopActionDisabledDelete) && !t.ro;
    case pmciPreview: return t.prices && t.viewOrPrint && t.pdf;
    case pmciMarkPayed: return editShown && t.focused && !t.paid && t.one && !t.istemplate;
    case pmciMarkNotPayed: return editShown && t.focused && t.paid && t.one && !t.istemplate;
    case pmciSendByEmail: return outputShown && t.pdf && !t.istemplate;
    case pmciSendToDATEV:
        return l.holds(ir::Print) && l.datevEmailSet && !t.ro && t.focused && !t.istemplate;
    case pmciXMLExport: return outputShown && t.output == kliotXRechnung;
    // The output type picks the export: an XRechnung invoice shows the XML export and no printing,
    // a ZUGFeRD invoice its own export and printing, and other types the PDF export, given that
    // right, and printing.
    case pmciPDFExport:
        return outputShown && t.pdf && t.output != kliotXRechnung && t.output != kliotZugferd;
    case pmciZugferdExport: return outputShown && t.output == kliotZugferd;
    case pmciPrintInvoice: return outputShown && t.output != kliotXRechnung;
    case pmciPrint: return l.holds(ir::View);
    case pmciRefresh: return l.has(klopShowButtonRefresh);
    case pmciExportOpenPopupmenu: return l.holds(ir::Export) && l.has(kloeivShowExport);
    case pmciEditTemplate:
        return l.holds(ir::Templates) && l.has(kloeivShowEditTemplate) && l.invoiceTemplateSet;
    case pmciCancelInvoice:
    case pmciUncancelInvoice: return false;   // the enabled rule decides (see below)
    case pmciCollapseAll:
    case pmciExpandAll: return l.rootHasChildren;
    case pmciReminderAdd: return l.holds(ir::Reminder) && t.key && !t.ro && t.focused && !t.istemplate;
    case pmciFilterDateOpenPopupmenu: return l.has(kloeivShowDateFilter);
    case pmciNewFromPredecessor:
        return t.N && t.master && t.one && (t.type == klivtFirstPartial || t.type == klivtPartial);
    case pmciNewFromTemplate: return t.N && t.master && t.one && !t.istemplate;
    case pmciFilterStatusOpenPopupmenu: return l.has(kloeivShowFilterStatus);
    default: return true;
    }
}

bool enabledRule(TqvKLTreeInvoicePopupmenuCommand c, const TTerms &t, const TKLInvoiceTreeLook &l)
{
    // Asks for exactly one selected invoice that is not a template.
    const bool outputEnabled = t.prices && t.viewOrPrint && t.pdf && t.key && t.one && !t.istemplate;
    switch (c) {
    case pmciNew:
    case pmciNewOpenPopupmenu:
    case pmciNewFromDateRange:
    case pmciNewFromProjectItems:
    case pmciNewPartialInvoice: return t.N && t.master;
    case pmciEdit: return (t.edit || l.holds(ir::View)) && !l.has(klopActionDisabledEdit) && t.key && t.one;
    case pmciDelete: return l.holds(ir::Delete) && !l.has(klopActionDisabledDelete) && t.key && !t.ro;
    case pmciPreview: return t.prices && t.viewOrPrint && t.pdf && t.key && t.one;
    case pmciMarkPayed: return t.edit && t.key && !t.ro && !t.paid && t.one && !t.istemplate;
    case pmciMarkNotPayed: return t.edit && t.key && !t.ro && t.paid && t.one && !t.istemplate;
    case pmciSendInvoiceReminder:
        // A part payment does not block the reminder, because open goes by the amount received. An
        // overdue invoice that is cancelled or fully paid is refused.
        return t.prices && t.key && !t.ro && t.one && t.open && t.dueReached && !t.istemplate;
    case pmciSendByEmail:
    case pmciSendToDATEV:
    case pmciPDFExport: return outputEnabled;
    // Accepts several selected invoices and also templates, which outputEnabled refuses.
    case pmciPrintInvoice: return t.prices && t.viewOrPrint && t.key && l.selectedInvoiceCount >= 1;
    case pmciPrint: return l.holds(ir::View) && l.hasStatement && l.nodeCount > 0;
    case pmciEditProject:
        // The node count covers nodes of any kind, so a project group selected together with one
        // invoice gives 2 and disables the command.
        return l.holds(ir::Project) && !l.has(klopActionDisabledEdit) && !t.ro && l.selectedNodeCount == 1
               && isFocusedGroup(l, ntivProject) && !l.focused->project_nr.isEmpty();
    case pmciEditClient:
        return l.holds(ir::Client) && !l.has(klopActionDisabledEdit) && !t.ro && l.selectedNodeCount == 1
               && isFocusedGroup(l, ntivClient) && !l.focused->client_nr.isEmpty();
    case pmciExportToExcel: return l.holds(ir::View) && l.invoiceCount > 0 && l.holds(ir::Export);
    case pmciEditTemplate:
        return l.holds(ir::Templates) && l.has(kloeivShowEditTemplate) && l.invoiceTemplateSet;
    case pmciDuplicate: return l.holds(ir::Create) && t.key && !t.ro && t.one;
    case pmciCancelInvoice:
        // This case and the next exclude each other through cancelled, so at most one of the two
        // is shown. An invoice that has a payment date and is not cancelled offers neither.
        return t.edit && t.key && !t.ro && !t.paid && t.one && !t.cancelled && !t.istemplate;
    case pmciUncancelInvoice: return t.edit && t.key && !t.ro && t.one && t.cancelled && !t.istemplate;
    case pmciCollapseAll: return l.someExpanded;
    case pmciExpandAll: return l.nodeCount >= 2 && l.rootHasChildren;
    case pmciReminderAdd: return l.holds(ir::Reminder) && t.key && !t.ro && t.one && !t.istemplate;
    case pmciGroupByTemplateOn:
    case pmciGroupByTemplateOff: return l.filter.FilterTemplate != klftAllEntries;
    case pmciNewFromPredecessor:
        return t.N && t.master && t.one && (t.type == klivtFirstPartial || t.type == klivtPartial);
    case pmciNewFromTemplate: return t.N && t.master && t.one;
    default: return true;
    }
}

} // namespace

bool KLInvoiceTreeCheckVisible(TqvKLTreeInvoicePopupmenuCommand command, const QString &invoice_nr,
                               const TKLInvoiceTreeLook &look)
{
    if (!look.controlChainEnabled)
        return false;
    // The terms are taken once and serve whichever of the two rules is asked.
    const TTerms t = termsOf(invoice_nr, look);
    // cancelling and restoring are shown exactly when they can run
    if (command == pmciCancelInvoice || command == pmciUncancelInvoice)
        return enabledRule(command, t, look);
    return visibleRule(command, t, look);
}

bool KLInvoiceTreeCheckEnabled(TqvKLTreeInvoicePopupmenuCommand command, const QString &invoice_nr,
                               const TKLInvoiceTreeLook &look)
{
    return look.controlChainEnabled && enabledRule(command, termsOf(invoice_nr, look), look);
}

// Depends on rights, tree options and settings, never on the focused record or the selection, so
// the offer stays the same while the user moves through the list.
TqvKLTreeInvoicePopupmenuCommands KLInvoiceTreeDefaultToolbarCommands(const TKLInvoiceTreeLook &l)
{
    TqvKLTreeInvoicePopupmenuCommands set{pmciRefresh, pmciCollapseAll, pmciExpandAll, pmciGroupByOpenPopupmenu,
                                          pmciFilterTemplatesOpenPopupmenu, pmciFilterStatusOpenPopupmenu};
    if (!l.readOnly) {
        if (l.holds(ir::Create) && !l.has(klopActionDisabledNew))
            set.include(pmciNewOpenPopupmenu);
        if (l.holds(ir::Delete) && !l.has(klopActionDisabledDelete))
            set.include(pmciDelete);
        if (l.holds(ir::Edit)) {
            set.include(pmciMarkPayed);
            set.include(pmciMarkNotPayed);
        }
        set.include(pmciChangeComment);
    }
    // Stands outside the read-only block because visibleRule also shows this command in a
    // read-only list.
    if ((l.holds(ir::Edit) || l.holds(ir::View)) && !l.has(klopActionDisabledEdit))
        set.include(pmciEdit);
    // The export kinds are offered together; visibleRule later shows those that fit the focused
    // invoice's output type.
    if (l.holds(ir::View) && l.holds(ir::Print) && !l.has(klopActionDisabledPrint))
        for (TqvKLTreeInvoicePopupmenuCommand c :
             {pmciSendByEmail, pmciXMLExport, pmciPDFExport, pmciZugferdExport, pmciPrintInvoice, pmciPrint})
            set.include(c);
    if (l.holds(ir::Print) && !l.has(klopActionDisabledPrint) && l.datevEmailSet)
        set.include(pmciSendToDATEV);
    if ((l.holds(ir::View) || l.holds(ir::Print)) && l.holds(ir::Pdf))
        set.include(pmciPreview);
    if (l.holds(ir::Export) && l.has(kloeivShowExport) && !l.has(klopActionDisabledExport))
        set.include(pmciExportOpenPopupmenu);
    // Offered even while no invoice template is set; visibleRule hides the button until
    // invoiceTemplateSet is true.
    if (l.holds(ir::Templates) && l.has(kloeivShowEditTemplate))
        set.include(pmciEditTemplate);
    if (l.has(kloeivShowDateFilter))
        set.include(pmciFilterDateOpenPopupmenu);
    return set;
}

} // namespace kl
