#pragma once
// Recording fakes for the picker-dialog slots: every call's arguments are kept,
// the answer and the key handed back are scripted per slot. The slots are
// restored when the fake goes.

#include "kl_pickerregistry.h"

#include <QList>

#include <functional>

namespace kl::test {

template <typename Args>
struct FakePickerSlot {
    QList<Args> calls;           // the arguments of each call, as passed in
    bool answer = false;         // what the opener returns
    // Runs before the answer on the arguments (to write the chosen keys back).
    std::function<void(Args &)> choose;

    std::function<bool(Args &)> slot()
    {
        return [this](Args &args) {
            calls << args;
            if (answer && choose)
                choose(args);
            return answer;
        };
    }
};

class FakePickerDialogs {
public:
    FakePickerDialogs() : m_saved(KLPickerDialogs())
    {
        TKLPickerDialogs &d = KLPickerDialogs();
        d.ShowUserPicker = user.slot();
        d.ShowClientPicker = client.slot();
        d.ShowProjectPicker = project.slot();
        d.ShowTodoTemplatePicker = todoTemplate.slot();
        d.ShowCatalogItemsSelect = catalogItems.slot();
        d.ShowWorkgroupPicker = workgroup.slot();
        d.ShowContactPicker = contact.slot();
        d.ShowTodoPicker = todo.slot();
        d.ShowInvoicePicker = invoice.slot();
    }
    ~FakePickerDialogs() { KLPickerDialogs() = m_saved; }
    FakePickerDialogs(const FakePickerDialogs &) = delete;
    FakePickerDialogs &operator=(const FakePickerDialogs &) = delete;

    FakePickerSlot<TKLUserPickerArgs> user;
    FakePickerSlot<TKLClientPickerArgs> client;
    FakePickerSlot<TKLProjectPickerArgs> project;
    FakePickerSlot<TKLTodoTemplatePickerArgs> todoTemplate;
    FakePickerSlot<TKLCatalogItemsSelectArgs> catalogItems;
    FakePickerSlot<TKLWorkgroupPickerArgs> workgroup;
    FakePickerSlot<TKLContactPickerArgs> contact;
    FakePickerSlot<TKLTodoPickerArgs> todo;
    FakePickerSlot<TKLInvoicePickerArgs> invoice;

private:
    TKLPickerDialogs m_saved;
};

} // namespace kl::test
