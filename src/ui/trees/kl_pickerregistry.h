#pragma once
// The picker dialogs the entity pickers open when a typed search does not give
// exactly one row. Every opener is a slot: the dialogs of this folder (work
// group, contact, task, invoice) fill theirs in KLRegisterTreePickerDialogs();
// the views of users, clients, projects, task templates and the catalog fill
// theirs in their own desktop start-up call. Nothing is filled by a static
// initialiser. An empty slot answers false, as a cancelled dialog, and says so
// through the notifier's log.
//
// Every opener takes its arguments as one struct; the keys marked "in and out"
// hold the preset on the call and, when the opener returns true, the choice.

#include "enumset.h"
#include "projectpickeroptions.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace kl {

// ---- display options the pickers hand to their dialogs

enum TKLPickerClientDisplayOption : quint8 { docShowOnlyClientsHavingProjects, docHideButtonNew };
KL_DECLARE_ENUM_COUNT(TKLPickerClientDisplayOption, docHideButtonNew)
using TKLPickerClientDisplayOptions = TEnumSet<TKLPickerClientDisplayOption>;

enum TKLPickerContactDisplayOption : quint8 { doctFilterByClient, doctShowClientname };
KL_DECLARE_ENUM_COUNT(TKLPickerContactDisplayOption, doctShowClientname)
using TKLPickerContactDisplayOptions = TEnumSet<TKLPickerContactDisplayOption>;

// the project picker's: projectpickeroptions.h

enum TKLPickerInvoiceDisplayOption : quint8 { doivShowOnlyOpenInvoices, doivShowOnlyTemplates };
KL_DECLARE_ENUM_COUNT(TKLPickerInvoiceDisplayOption, doivShowOnlyTemplates)
using TKLPickerInvoiceDisplayOptions = TEnumSet<TKLPickerInvoiceDisplayOption>;

// ---- the openers' arguments

struct TKLUserPickerArgs {
    QWidget *owner = nullptr;
    QString user_nr;               // in and out
    QString filterSQL;
    QString filter2;               // two further filters
    QString filter3;
    bool allowNew = true;
    bool multiSelect = false;
    QString filterWorkgroup_Nr;
    QString text;                  // explanatory text of the dialog
    QString title;
    QString project_nr;            // project filter
    QString searchText;
};

struct TKLClientPickerArgs {
    QWidget *owner = nullptr;
    QString client_nr;             // in and out
    QString filterSQL;
    TKLPickerClientDisplayOptions displayOptions;
    QString text;
    QString title;
    QString searchText;
};

struct TKLProjectPickerArgs {
    QWidget *owner = nullptr;
    QString project_nr;            // in and out
    QString user_nr;               // in and out
    QString text;
    QString title;
    QString filterSQL;
    TKLPickerProjectDisplayOptions displayOptions;
    QString searchText;
    QString client_nr;             // in and out
};

struct TKLTodoTemplatePickerArgs {
    QWidget *owner = nullptr;
    QString todo_nr;               // in and out
    QString searchText;
    int option = 0;
    QString todocategory_nr;       // category filter
    QString filter2;               // two further filters
    QString filter3;
    QString user_nr;               // user filter
    QString project_nr;            // project filter
    QString title;                 // header title (empty: the dialog's own)
    QString text;                  // header text (empty: the dialog's own)
    bool canSelectTodoGroups = false; // a task package may be chosen instead of a template
};

struct TKLCatalogItemsSelectArgs {
    QWidget *owner = nullptr;
    QString catalogitem_nr;        // in and out; several keys joined by ";"
    QString searchText;
    bool multiSelect = false;
};

struct TKLWorkgroupPickerArgs {
    QWidget *owner = nullptr;
    QString workgroup_nr;          // in and out
    QString searchText;
    QString text;                  // header text
    QString title;
};

struct TKLContactPickerArgs {
    QWidget *owner = nullptr;
    QString contact_nr;            // in and out
    QString client_nr;             // in; see the contact dialog for what comes back
    QString text;
    QString title;
    QString filterSQL;
    TKLPickerContactDisplayOptions displayOptions;
    QString searchText;
};

struct TKLTodoPickerArgs {
    QWidget *owner = nullptr;
    QString todo_nr;               // in and out
    QString searchText;
    QString todocategory_nr;
    QString text;
    QString title;
    QString user_nr;
    QString project_nr;
};

struct TKLInvoicePickerArgs {
    QWidget *owner = nullptr;
    QString invoice_nr;            // in and out
    int options = 0;               // bit value 2: templates only
    QString text;
    QString title;
    QString searchText;
};

// ---- the slots

struct TKLPickerDialogs {
    std::function<bool(TKLUserPickerArgs &)> ShowUserPicker;
    std::function<bool(TKLClientPickerArgs &)> ShowClientPicker;
    std::function<bool(TKLProjectPickerArgs &)> ShowProjectPicker;
    std::function<bool(TKLTodoTemplatePickerArgs &)> ShowTodoTemplatePicker;
    std::function<bool(TKLCatalogItemsSelectArgs &)> ShowCatalogItemsSelect;
    std::function<bool(TKLWorkgroupPickerArgs &)> ShowWorkgroupPicker;
    std::function<bool(TKLContactPickerArgs &)> ShowContactPicker;
    std::function<bool(TKLTodoPickerArgs &)> ShowTodoPicker;
    std::function<bool(TKLInvoicePickerArgs &)> ShowInvoicePicker;
};

// The process's slots (user-interface thread only). Assign a member to fill a
// slot; assign an empty function to clear it.
TKLPickerDialogs &KLPickerDialogs();

// The openers the pickers call: the slot's answer, or false (logged) when the
// slot is empty.
bool ShowUserPicker(TKLUserPickerArgs &args);
bool ShowClientPicker(TKLClientPickerArgs &args);
bool ShowProjectPicker(TKLProjectPickerArgs &args);
bool ShowTodoTemplatePicker(TKLTodoTemplatePickerArgs &args);
bool ShowCatalogItemsSelect(TKLCatalogItemsSelectArgs &args);
bool ShowWorkgroupPicker(TKLWorkgroupPickerArgs &args);
bool ShowContactPicker(TKLContactPickerArgs &args);
bool ShowTodoPicker(TKLTodoPickerArgs &args);
bool ShowInvoicePicker(TKLInvoicePickerArgs &args);

} // namespace kl
