#pragma once
// The rules of the picker dialogs of work groups, contacts, tasks and
// invoices that need no widget: their fixed texts, the count line, what an
// invoice search filters by, which extra controls show, and whether the "Neu"
// buttons may appear. The dialogs (kl_pickerdialogs.h) apply them. The project
// dialog takes its fixed texts from here; its other rules are the project
// list's (projectpickerrules.h).

#include "dateranges.h"
#include "kl_pickerregistry.h"

#include <QString>

namespace kl {

enum TKLPickerDialogKind : quint8 {
    klpdWorkgroup,
    klpdContact,
    klpdTodo,
    klpdInvoice,
    klpdProject,
    klpdTodoTemplate,
    klpdTextphrase,
    klpdClient,
    klpdQuoteTemplate,
    klpdInvoiceTemplate
};

// The fixed texts of a kind.
struct TKLPickerDialogTexts {
    QString formName;      // the form's component name (its settings section follows from it)
    QString title;         // header title
    QString text;          // header text
    QString searchLabel;
    QString searchEmptyText;
    QString countFormat;   // "%1" takes the number of rows
    QString helpPage;
    QString newCaption;    // empty: no "Neu" button
    QString newHint;
};
TKLPickerDialogTexts KLPickerDialogTexts(TKLPickerDialogKind kind);

// The settings section of a dialog's stored values: "dialog_" and its form name.
QString KLPickerDialogSection(TKLPickerDialogKind kind);

// The count line for that many rows, and whether it shows (above 0 only).
QString KLPickerDialogCountText(TKLPickerDialogKind kind, int count);
inline bool KLPickerDialogCountVisible(int count) { return count > 0; }

// True when the text reads as a whole or a decimal number (German regional
// settings; blanks around it allowed).
bool KLIsNumericText(const QString &text);

// What an invoice search filters by: a number text the invoice number, any
// other the invoice's name; an empty text neither.
struct TKLInvoiceSearchFilters {
    QString invoiceNumber;
    QString text;
    bool operator==(const TKLInvoiceSearchFilters &) const = default;
};
TKLInvoiceSearchFilters KLInvoiceSearchFilters(const QString &searchText);

// The template filter of the invoice dialog from the opener's options (bit
// value 2: templates only).
TqvKLTreeFilterTemplate KLInvoicePickerTemplateFilter(int options);

// The client filter of the contact dialog: shown when the picker filters by
// client or a client was passed in, and the clients module is on; enabled only
// for a user who may see clients and with the filter-by-client option.
bool KLContactPickerClientFilterVisible(TKLPickerContactDisplayOptions options, const QString &client_nr,
                                        bool clientsModuleActive);
bool KLContactPickerClientFilterEnabled(TKLPickerContactDisplayOptions options, bool mayShowClients);

// The rights the dialogs ask.
inline constexpr char16_t KLRightCreateTasks[] = u"{60A5D410-F7BA-45B9-92F8-344FCA6B6F11}";
inline constexpr char16_t KLRightCreateContact[] = u"{6D541D32-938C-448D-BB48-2DD2D7C67B47}";
inline constexpr char16_t KLRightShowClients[] = u"{8E8B55ED-2E21-4C03-923D-ADF737765737}";

// The file name of the desktop program whose picker dialogs offer "Neu" (a
// build setting).
QString KLDesktopProgramName();
// "Neu" shows with the right and in the desktop program only; the running
// program's file name is compared in lower case.
bool KLPickerNewButtonVisible(bool hasRight, const QString &runningProgram);

// The task dialog opened from the narrow time panel is owned by no form.
bool KLTodoPickerTakesOwner(const QString &ownerClassName);

// The client the contact picker takes after a dialog choice: the chosen
// contact's own client; the client passed in when the contact has none.
QString KLContactPickerChosenClient(const QString &contactClient_nr, const QString &passedClient_nr);

} // namespace kl
