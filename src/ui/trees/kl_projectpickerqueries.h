#pragma once
// What the project, task, task-template, invoice and catalog-item pickers ask
// the database, without any widget: the search behind Enter and F3 (a SELECT of
// keys with its bound values) and the display text of a chosen key.
//
// Every typed text reaches the server as a bound value: the "contains" search
// goes through the escaped LIKE condition, so quotes, "%", "_", braces and
// every other character match only themselves. Filter keys and looked-up keys
// pass the GUID test first; a text that is no key sends no query. On MariaDB
// and MySQL, whose tables hold no character beyond the BMP, a text with such a
// character finds nothing without a query (comparing with it is an error there).

#include "kl_pickerregistry.h"
#include "kl_pickersearch.h"

#include <QString>

namespace kl {

// ---- project picker

// The filters of the project picker that narrow its search.
struct TKLProjectSearchFilter {
    QString filterSQL;    // SQL text supplied by code, added as a condition
    QString user_nr;      // with project assignments on: only the user's projects
    QString client_nr;    // with dopFilterByClient: only the client's projects
    TKLPickerProjectDisplayOptions displayOptions;
};

// Live, unarchived projects in state 0 or 100 to 109 whose name contains the
// text or whose number is the text's number; "#n" looks for the number n only.
// Then the filters, the main projects with dopMainprojectsOnly, and the
// current user's security level.
TKLPickerSearch KLProjectPickerSearch(const QString &searchText, const TKLProjectSearchFilter &filter);

// The names a project picker keeps of the project it shows.
struct TKLProjectPickerNames {
    QString client_nr;            // empty when the project has the none client
    QString parent_project_nr;
    QString clientname;
    QString projectname;
    QString parent_projectname;
    QString projectnumber;
};

enum class TKLPickerLookup {
    NoKey,     // the key is empty or the none key: nothing to show
    Missing,   // the key names no live row (or is no key at all)
    Found,
};

// Reads the project's names (a live project with its parent and client row).
// `names` is filled only when found.
TKLPickerLookup KLReadProjectPickerNames(const QString &project_nr, TKLProjectPickerNames &names);
// "Muster GmbH » Umbau » [P-10.2] Planung": client, parent project and number
// as the options ask, then the name. The parent is shown for a sub-project only.
QString KLProjectPickerCaption(const QString &project_nr, const TKLProjectPickerNames &names,
                               TKLPickerProjectDisplayOptions options);
// "Umbau » [P-10.2] Planung": the caption without the client; the parent when
// its name differs from the project's.
QString KLProjectPickerNameOnly(const TKLProjectPickerNames &names, TKLPickerProjectDisplayOptions options);
// The text the picker shows: empty without key, "< ungültiges Projekt >" for a
// key naming no live project, else the caption; `names` as read.
QString KLProjectPickerDisplayText(const QString &project_nr, TKLPickerProjectDisplayOptions options,
                                   TKLProjectPickerNames *names = nullptr);

// ---- task and task-template pickers

// Open tasks (no done date) that are no templates, by text or number; "#n" by number.
TKLPickerSearch KLTodoPickerSearch(const QString &searchText, const QString &filterSQL);
// Templates without done date whose text contains the search text.
TKLPickerSearch KLTodoTemplatePickerSearch(const QString &searchText, const QString &filterSQL);
// "[12] Angebot schreiben"; empty without key; "< ungültige Aufgabe >" for a
// key naming no task with a text.
QString KLTodoPickerDisplayText(const QString &todo_nr);
// The template's text without number; empty when none.
QString KLTodoTemplatePickerDisplayText(const QString &todo_nr);

// ---- invoice picker

// Live invoices whose name contains the text or whose number is the text
// (both case-blind); "#n" by the number n.
TKLPickerSearch KLInvoicePickerSearch(const QString &searchText, const QString &filterSQL);
// "12.03.2025 2025017 Wartung März": date, number and name; empty for no row
// and, while the picker filters a list, for an unpaid invoice.
QString KLInvoicePickerDisplayText(const QString &invoice_nr, bool titleUseAsFilter);

// ---- catalog-item picker

// Active live items whose name contains the text or whose number is the
// text's number; "#n" by the number n.
TKLPickerSearch KLCatalogItemPickerSearch(const QString &searchText, const QString &filterSQL);
// "[7] Support-Pauschale" (the number when above 0); empty for no row and,
// while the picker filters a list, for an inactive item.
QString KLCatalogItemPickerDisplayText(const QString &catalogitem_nr, bool titleUseAsFilter);

} // namespace kl
