// The picker dialogs of kl-viewhost.
#include "viewhost_pickerdialogs.h"

#include "clientstree.h"
#include "invoicelisttree.h"
#include "kl_fixturepickertrees.h"
#include "kl_pickerdialogs.h"
#include "projectpicker.h"
#include "sysconfiguration.h"
#include "tasktree.h"
#include "textphrasepicker.h"
#include "userregistry.h"
#include "wtaccountsregistry.h"

namespace kl::viewhost {

void InstallViewhostPickerDialogs()
{
    KLRegisterTreePickerDialogs();
    fixtures::KLInstallFixturePickerTrees();
    // The task picker over the task tree.
    KLRegisterTodoPickerTree();
    // The client list for the client picker, the invoice list for the invoice picker.
    KLRegisterClientPickerTree();
    KLRegisterInvoicePickerTree();
    // The project picker over the project list.
    KLRegisterProjectPicker();
    // The employee picker and the employee dialog of the real views, and the
    // absence dialog and list the vacation accounts open and host.
    KLRegisterUserDialogs();
    KLRegisterWTAccountDialogs();
    // The text phrase picker of the rich-text fields, memos and time entries.
    KLRegisterTextphraseDialogs();
}

QWidget *OpenWorkgroupPickerDialog(const TViewhostContext &context, QWidget *owner)
{
    TKLWorkgroupPickerArgs args;
    args.owner = owner;
    args.workgroup_nr = context.key;
    ShowWorkgroupPicker(args);
    return nullptr;
}

QWidget *OpenContactPickerDialog(const TViewhostContext &context, QWidget *owner)
{
    TKLContactPickerArgs args;
    args.owner = owner;
    args.contact_nr = context.key;
    args.displayOptions = {doctFilterByClient};
    ShowContactPicker(args);
    return nullptr;
}

QWidget *OpenTodoPickerDialog(const TViewhostContext &context, QWidget *owner)
{
    TKLTodoPickerArgs args;
    args.owner = owner;
    args.todo_nr = context.key;
    ShowTodoPicker(args);
    return nullptr;
}

QWidget *OpenInvoicePickerDialog(const TViewhostContext &context, QWidget *owner)
{
    // The dialog is what this entry shows: the invoice module counts as on for the run.
    if (TSysConfiguration *sys = KLSysConfiguration())
        sys->ModuleActiveInvoice = true;
    TKLInvoicePickerArgs args;
    args.owner = owner;
    args.invoice_nr = context.key;
    ShowInvoicePicker(args);
    return nullptr;
}

} // namespace kl::viewhost
