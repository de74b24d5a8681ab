#pragma once
// The HTML overview of a client or project as one page: the client's
// contacts and relation state or the project's data and contact, the
// user-defined fields and the latest calls, notes, projects, tasks, quotes and
// invoices, each section shown when it is chosen, the signed-in user holds
// the rights that guard it and its module is on. Rows link to their records
// ("table;key", overviewlinks.h).
//
// Keys are tested (GUID keys only) before any query and reach the server as
// bound values; every value read is escaped for HTML where it enters the page.
// Queries run on the main connection; a failing one shows "Datenbankfehler"
// and raises out of the build (the pre-count of the calls stays silent).

#include "klincludes.h"
#include "overviewvisibility.h"

#include <QString>

#include <optional>

namespace kl {

// The switches and keys of one build; the dialogs fill it from their menu
// "Anzeige" and their visibility toolbar each time the page is built.
struct TKLConfigClientOverview {
    TqvKLVisibilityMode Visibilitymode = klvmOwn;
    bool ShowProjectInfo = false;
    bool ShowAddress = false;
    bool ShowRelationstate = false;
    bool ShowUserFields = false;
    bool ShowCalls = false;
    bool ShowNotes = false;
    bool ShowProjects = false;
    bool ShowTodos = false;
    bool ShowQuotes = false;
    bool ShowInvoices = false;
    // The project of a project page; empty for a client page.
    QString project_nr;
    // Set by the client dialog; the builder takes the client from its argument.
    QString client_nr;
};

// Every section switched on.
TKLConfigClientOverview KLOverviewAllSections(TqvKLVisibilityMode mode = klvmOwn);

// The rights of the overview (keys of the rights catalogue).
namespace overviewright {
inline constexpr char16_t ProjectsView[] = u"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}";   // Projekte anzeigen
inline constexpr char16_t ContactsView[] = u"{57D6299B-A147-4192-ACDC-4BDCA7DA8BD7}";   // Kontakte anzeigen
inline constexpr char16_t ClientsView[] = u"{8E8B55ED-2E21-4C03-923D-ADF737765737}";    // Kunden anzeigen
inline constexpr char16_t CallsView[] = u"{78D8F55F-B38A-4BEC-877F-7D59E4143910}";      // Anrufe ansehen
inline constexpr char16_t NotesView[] = u"{16B24BD3-6ED8-4CD0-9506-3814899C834E}";      // Notizen anzeigen
inline constexpr char16_t TodosView[] = u"{E5573A42-083E-4E4E-9ACA-2C1F97982384}";      // Aufgaben ansehen
inline constexpr char16_t DurationsVisible[] = u"{C4745CB9-2539-4847-BDB0-518F444C3A2E}"; // Zeitsummen sichtbar
inline constexpr char16_t PricesVisible[] = u"{084168FD-9BE3-4138-B8CF-E8C984B9F658}";  // Preise sichtbar
inline constexpr char16_t QuotesView[] = u"{551398E9-F16B-4A9F-931B-F55CC4970941}";     // Angebote anzeigen
inline constexpr char16_t InvoicesView[] = u"{E0D7D63F-7E23-4493-BA22-742B7A39F839}";   // Rechnungen anzeigen
} // namespace overviewright

// The five visibility rights of the areas the sections filter by.
TKLOverviewAreaRights KLOverviewCallRights();
TKLOverviewAreaRights KLOverviewClientRights();
TKLOverviewAreaRights KLOverviewNoteRights();
TKLOverviewAreaRights KLOverviewTodoRights();
TKLOverviewAreaRights KLOverviewProjectRights();

// The body of the page (the sections one after the other, or the heading
// "Keine Einträge für den Kunden gefunden." / "... für das Projekt ...").
// nullopt when neither a client nor a project key is given (a key that is no
// GUID counts as none): then nothing is built. Raises on a failed query.
std::optional<QString> HtmlOverviewBody(const QString &clientNr, const TKLConfigClientOverview &config);
// The whole page: HtmlOverviewPage around HtmlOverviewBody.
std::optional<QString> HtmlOverviewBuildPage(const QString &clientNr, const TKLConfigClientOverview &config);

} // namespace kl
