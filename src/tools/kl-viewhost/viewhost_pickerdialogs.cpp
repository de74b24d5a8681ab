// The picker dialogs of kl-viewhost.
#include "viewhost_pickerdialogs.h"

#include "invoicelisttree.h"
#include "kl_pickerdialogs.h"
#include "sysconfiguration.h"

namespace kl::viewhost {

// Passes the key to the picker as its preset row. The arguments are local, so whatever the picker
// leaves in them ends with this call, and the caller gets no window.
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
    // The client filter is the one display option set here; the other pickers in these functions
    // keep the defaults of their arguments.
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

// The module switch is set before the picker opens and is not set back afterwards. Without a
// system configuration the picker opens all the same.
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
