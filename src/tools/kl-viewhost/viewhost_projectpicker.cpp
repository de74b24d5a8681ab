// The project picker dialogs of kl-viewhost.
#include "viewhost_projectpicker.h"

#include "kl_pickerregistry.h"

namespace kl::viewhost {

namespace {

// Passes the key and the display options to the registered project picker and drops its result,
// since the dialog is only to be seen. The two openers differ just in the option they give, and
// both return nullptr.
QWidget *openProjectPicker(const TViewhostContext &context, QWidget *owner, TKLPickerProjectDisplayOptions options)
{
    TKLProjectPickerArgs args;
    args.owner = owner;
    args.project_nr = context.key;
    args.displayOptions = options;
    ShowProjectPicker(args);
    return nullptr;
}

} // namespace

QWidget *OpenProjectPickerDialog(const TViewhostContext &context, QWidget *owner)
{
    return openProjectPicker(context, owner, {dopFilterByClient});
}

QWidget *OpenProjectRestorePickerDialog(const TViewhostContext &context, QWidget *owner)
{
    return openProjectPicker(context, owner, {dopShowStornierteProjectsOnly});
}

} // namespace kl::viewhost
