/*
 * Forwards each picker opener to the std::function of the same name in KLPickerDialogs(). All
 * openers run through callSlot, and the arguments travel by reference so that the dialog's choice
 * reaches the caller.
 */
#include "kl_pickerregistry.h"
#include "kl_hook.h"

#include "klfuncs_log.h"

namespace kl {

KL_DEFINE_SLOT(KLPickerDialogs)

namespace {

template <typename Args>
bool callSlot(const std::function<bool(Args &)> &slot, Args &args, const char *name)
{
    // Calling an empty std::function would throw std::bad_function_call, so this case is answered
    // here.
    if (!slot) {
        WriteLog(QStringLiteral("%1: kein Auswahldialog eingerichtet").arg(QLatin1String(name)));
        return false;
    }
    return slot(args);
}

} // namespace

// Name is the opener, the slot member and the logged text at once, so opener and member must be
// spelt alike.
#define KL_PICKER_OPENER(Name, Args)                                                                                 \
    bool Name(Args &args) { return callSlot(KLPickerDialogs().Name, args, #Name); }

KL_PICKER_OPENER(ShowUserPicker, TKLUserPickerArgs)
KL_PICKER_OPENER(ShowClientPicker, TKLClientPickerArgs)
KL_PICKER_OPENER(ShowProjectPicker, TKLProjectPickerArgs)
KL_PICKER_OPENER(ShowTodoTemplatePicker, TKLTodoTemplatePickerArgs)
KL_PICKER_OPENER(ShowCatalogItemsSelect, TKLCatalogItemsSelectArgs)
KL_PICKER_OPENER(ShowWorkgroupPicker, TKLWorkgroupPickerArgs)
KL_PICKER_OPENER(ShowContactPicker, TKLContactPickerArgs)
KL_PICKER_OPENER(ShowTodoPicker, TKLTodoPickerArgs)
KL_PICKER_OPENER(ShowInvoicePicker, TKLInvoicePickerArgs)

#undef KL_PICKER_OPENER

} // namespace kl
