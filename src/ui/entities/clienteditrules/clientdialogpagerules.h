#pragma once
// The pages of the client dialog without widgets: which page is shown (its
// module, its right and, for a list page, a registered list), the page the
// dialog opens on, the page remembered per user, the masters and filters each
// page's list gets before it reads, and the choices of the pages' state
// lists. The dialog in ../clientedit gathers rights, modules and the
// registered lists once and passes them in.

#include "clientdialogpages.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>

namespace kl {

class TKLADConnection;

namespace clientpagerights {
inline constexpr char16_t ContactsView[] = u"{57D6299B-A147-4192-ACDC-4BDCA7DA8BD7}";     // Kontakte anzeigen
inline constexpr char16_t NotesView[] = u"{16B24BD3-6ED8-4CD0-9506-3814899C834E}";        // Notizen anzeigen
inline constexpr char16_t ProjectListPrint[] = u"{8C950C8C-45A5-4147-8BCE-88F3D30EC01F}"; // Projektliste drucken
inline constexpr char16_t ProjectView[] = u"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}";      // Projekt anzeigen
inline constexpr char16_t TodosView[] = u"{E5573A42-083E-4E4E-9ACA-2C1F97982384}";        // Aufgaben ansehen
inline constexpr char16_t TimesView[] = u"{D05DD8A7-E73B-45F4-AE0D-598EB8E72A5E}";        // Zeitstempel anzeigen
inline constexpr char16_t HistoryNew[] = u"{6FB29001-9BFA-49FD-ADF8-83964DCA798F}";       // Historie anlegen
inline constexpr char16_t HistoryEdit[] = u"{0D4AAD32-8D8A-44E6-8573-A77F61AF54DF}";      // Historie bearbeiten
inline constexpr char16_t HistoryView[] = u"{97454784-78A0-45E1-9337-8AB95575CBEE}";      // Historie anzeigen
inline constexpr char16_t HistoryOfOthers[] = u"{43AAED9C-AAC5-4468-868A-4B2A6059D1B7}";  // Historie anderer Mitarbeiter sehen
inline constexpr char16_t DocumentsView[] = u"{A9629BF8-3AEA-477A-A5A3-9D155CEA5080}";    // Dokumente anzeigen
inline constexpr char16_t ProjectItemsView[] = u"{6F4CDD8E-3620-445A-8F89-E5582A75B693}"; // Projektleistungen anzeigen
inline constexpr char16_t InvoicesView[] = u"{E0D7D63F-7E23-4493-BA22-742B7A39F839}";     // Rechnungen anzeigen
inline constexpr char16_t QuotesView[] = u"{551398E9-F16B-4A9F-931B-F55CC4970941}";       // Angebote anzeigen
inline constexpr char16_t CallsView[] = u"{78D8F55F-B38A-4BEC-877F-7D59E4143910}";        // Anrufe ansehen
inline constexpr char16_t ContingentsView[] = u"{9D440C3F-E72F-48F1-A680-6678AD1B60CB}";  // Kontingente ansehen
} // namespace clientpagerights

// The settings keys of the pages' lists, by page (empty for the base pages
// and the overview). The contingents list shares the notes' key.
QString KLClientPageTreeGUID(TKLClientDialogPage page);
// The object name of the page's list ("Kontakte/Adressen", "Rechnungen", ...).
QString KLClientPageObjectName(TKLClientDialogPage page);

// What decides which pages are shown.
struct TKLClientPageInput {
    bool ModuleNotes = false;
    bool ModuleTodo = false;
    bool ModuleHistory = false;
    bool ModuleDocuments = false;
    bool ModuleProjectItems = false;
    bool ModuleInvoice = false;
    bool ModuleTelephony = false;
    bool ModuleContingents = false;
    bool PatchlevelAbove94 = false;
    QSet<QString> Rights;  // the rights the user holds, of those in clientpagerights
    unsigned Registered = 0; // bit i: page i has a registered list
};

// The modules, the patch level and the rights of the signed-in user; the
// registered lists stay for the caller.
TKLClientPageInput KLCurrentClientPageInput();

// Visible per page. The base pages "Allgemein" and "Zusatz" are always shown;
// "Kontakte" and "Telefonie" hold fields of the client besides their lists and
// need only their module and right; every other page needs its module, its
// right and a registered list.
std::array<bool, klcpPageCount> KLClientPagesVisible(const TKLClientPageInput &in);

// The page itself when it is shown, else the first page shown ("Allgemein"
// at last).
int KLClientUsablePage(const std::array<bool, klcpPageCount> &visible, int requested);

// The page the dialog opens on: a requested page (>= 0), else "Kontakte" for
// a new client, else the stored page; each through KLClientUsablePage.
int KLClientOpeningPage(const std::array<bool, klcpPageCount> &visible, bool isNew, int requested, int stored);

// The page remembered for the signed-in user ("ActivePageIndex" of the
// dialog's section; before it was written, the form's "pcMainActivePage";
// "Allgemein" when neither is set) and its writing (both keys).
int KLClientDialogStoredPage();
void KLClientDialogStorePage(int page);
// The item indexes of the two state lists ("cbFilterInvoiceState",
// "cbFilterProjectItemsState"; 0 when unset or out of range).
int KLClientDialogStoredStateIndex(TKLClientDialogPage page);
void KLClientDialogStoreStateIndex(TKLClientDialogPage page, int index);

// The choices of a page's "&Status" (invoices, project items) or "Dateityp"
// (documents); empty for the other pages.
QStringList KLClientPageStateItems(TKLClientDialogPage page);
// Whether the page's search group has a search text, and the range "Von"/"Bis".
bool KLClientPageHasSearch(TKLClientDialogPage page);
bool KLClientPageHasDateRange(TKLClientDialogPage page);
// Whether the page's search group has the project filter (times, project
// items, invoices) and the user filter (times, history, project items; not
// offered in a single-user installation).
bool KLClientPageHasProjectFilter(TKLClientDialogPage page);
bool KLClientPageHasUserFilter(TKLClientDialogPage page);
// Whether entering the page puts the focus into its search field.
bool KLClientPageFocusesSearch(TKLClientDialogPage page);

// A project of the pages' project filter.
struct TKLClientPageProject {
    QString project_nr;
    QString projectname;
    QString parent_project_nr; // empty for a main project
    bool operator==(const TKLClientPageProject &) const = default;
};
// The client's live projects for the project filter: the main projects by
// name, each followed by its live sub-projects by name (a sub-project whose
// main project is not live stands as a main project). Keys in upper case;
// empty for a key that is no GUID or when the read fails.
QList<TKLClientPageProject> KLClientPageProjects(const QString &client_nr, TKLADConnection *adc = nullptr);

// How the page's "Von"/"Bis" follow a list's own period: "Alles" clears
// both, a user-defined period puts the focus into "Von" (the fields stay),
// any other period shows its first and last day (counted from today when the
// list has not counted them yet).
struct TKLClientPageDates {
    bool clear = false;
    bool focusFrom = false;
    bool show = false;
    TDateTime from = 0;
    TDateTime till = 0;
    bool operator==(const TKLClientPageDates &) const = default;
};
TKLClientPageDates KLClientPageDatesOfListFilter(const TKLClientPageListFilter &filter);

// The values of the page's search group and of the client.
struct TKLClientPageFilterInput {
    QString Client_Nr;
    QString SearchText;
    TDateTime DateFrom = 0;
    TDateTime DateTill = 0;
    int StateIndex = 0;
    QString Project_Nr;          // the project filter (empty: all of the client's)
    QString ProjectParent_Nr;    // that project's main project (empty for a main project)
    QString PickedUser_Nr;       // the user filter (empty: none chosen)
    QString CurrentUser_Nr;
    bool MaySeeOthers = false;   // others' times (times), others' history (history)
};

// What the page's list gets before it reads: the client as master of every
// list; notes, contingents, tasks, history, documents, project items and
// invoices also the range; times the chosen project as master project when it
// is a sub-project, else as master parent project, and the chosen user only
// for who may see others' entries (else the signed-in user), as history; the
// project items and invoices the project filter as master project and the
// state; documents the file type as state. Quotes, calls and the overview get
// the client alone.
TKLClientPageBinding KLClientPageBinding(TKLClientDialogPage page, const TKLClientPageFilterInput &in);

} // namespace kl
