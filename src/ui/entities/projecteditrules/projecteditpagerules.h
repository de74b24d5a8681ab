#pragma once
// Which pages of the project dialog are shown, usable and read-only, their
// captions and help topics, whether the page may change, how each list is
// bound to the project before it reads. Pure functions over plain inputs: the
// dialog gathers rights, modules and settings once and passes them in.

#include <QString>
#include <QStringList>

#include "hostedlistbinding.h"
#include "klincludes.h"

#include <array>
#include <cstdint>

namespace kl {

struct TKLProjectItemsFilter;
struct TKLProjectsFilter;
struct TKLTimestampsFilter;

// The pages of the dialog's page control in index order (the page index of
// ShowProjectEdit, of the stored setting "pc" and of kl-viewhost --page).
enum class TKLProjectEditPage : int {
    Allgemein = 0,
    Arbeitsgruppen = 1,
    Mitarbeiter = 2,
    Abrechnung = 3,
    Notizen = 4,
    Dokumente = 5,
    Unterprojekte = 6,
    Aufgaben = 7,
    Zeiten = 8,
    Historie = 9,
    Leistungen = 10,
    Rechnungen = 11,
    Angebote = 12,
    Weiteres = 13,
    Charts = 14,
    Uebersicht = 15,
};
inline constexpr int KLProjectEditPageCount = 16;

// A set of pages (bit i for page i).
class TKLProjectEditPageSet {
public:
    constexpr TKLProjectEditPageSet() = default;
    constexpr bool contains(TKLProjectEditPage page) const { return (m_bits >> int(page)) & 1u; }
    constexpr void insert(TKLProjectEditPage page) { m_bits |= (1u << int(page)); }
    constexpr void remove(TKLProjectEditPage page) { m_bits &= ~(1u << int(page)); }
    constexpr bool operator==(const TKLProjectEditPageSet &) const = default;

private:
    std::uint32_t m_bits = 0;
};

// The caption of the page's tab ("Allgemein", ..., "Übersicht"); empty for an
// index outside 0..15.
QString KLProjectEditPageCaption(int page);
// The object name of the page ("tsAllgemein", "tsWorkgroups", ...).
QString KLProjectEditPageObjectName(int page);
// The help topic of the page ("project_edit_general.htm", ...).
QString KLProjectEditPageHelpTopic(int page);

// What decides the pages' visibility, enabling and read-only lists.
struct TKLProjectEditPageInput {
    // ---- the project
    bool IsMainproject = false;
    bool IsTeamProject = false;
    bool IsArchived = false;
    bool IsReadOnly = false;
    int State = 0;
    // ---- installation and settings
    bool SingleUser = false;
    bool WorkgroupModeActive = false; // workgroup mode in use
    int WorkgroupModeSetting = 0;     // system setting WorkgroupMode (1 = several workgroups)
    bool ModuleNotes = false;
    bool ModuleDocuments = false;
    bool ModuleTasks = false;
    bool ModuleHistory = false;
    bool ModuleProjectItems = false;
    bool ModuleInvoices = false;
    bool ModuleTelephony = false;
    // ---- rights (by their catalogue names)
    bool RightProjektBearbeiten = false;           // "Projekt bearbeiten"
    bool RightProjektAnlegenAllgemein = false;     // "Projekt anlegen (Allgemein)"
    bool RightProjektAnlegenHauptprojekt = false;  // "Projekt anlegen (Hauptprojekt)"
    bool RightProjektAnlegenUnterprojekt = false;  // "Projekt anlegen (Unterprojekt)"
    bool RightProjektverantwortlichen = false;     // "Projektverantwortlichen zuweisen"
    bool RightProjekteZuArbeitsgruppen = false;    // "Projekte zu Arbeitsgruppen zuordnen"
    bool RightPreiseSichtbar = false;              // "Preise sichtbar"
    bool RightNotizenAnzeigen = false;             // "Notizen anzeigen"
    bool RightDokumenteAnzeigen = false;           // "Dokumente anzeigen"
    bool RightDokumenteBearbeiten = false;         // "Dokumente bearbeiten"
    bool RightAufgabenAnsehen = false;             // "Aufgaben ansehen"
    bool RightZeitstempelAnzeigen = false;         // "Zeitstempel anzeigen"
    bool RightZeitstempelBearbeiten = false;       // "Zeitstempel bearbeiten"
    bool RightZeitstempelNachtragen = false;       // "Zeitstempel nachtragen"
    bool RightHistorieAnlegen = false;             // "Historie anlegen"
    bool RightHistorieBearbeiten = false;          // "Historie bearbeiten"
    bool RightHistorieAnzeigen = false;            // "Historie anzeigen"
    bool RightProjektleistungenAnzeigen = false;   // "Projektleistungen anzeigen"
    bool RightRechnungenAnzeigen = false;          // "Rechnungen anzeigen"
    bool RightAngeboteAnzeigen = false;            // "Angebote anzeigen"
    bool RightProjektreportsPerEmail = false;      // "Projektreports per E-Mail senden"
    // ---- which pages have a list of a later view registered (a page whose
    // ---- list is not built yet stays hidden); the dialog's own pages and
    // ---- the pages this system fills itself need no entry
    TKLProjectEditPageSet Registered;
};

// The rights, modules and settings of the signed-in user and the system
// (KLHasRight, the system configuration); the project's facts and Registered
// stay for the caller.
TKLProjectEditPageInput KLCurrentProjectEditPageInput();

// The computed state of every page and of the inner pages of "Weiteres".
struct TKLProjectEditPageStates {
    std::array<bool, KLProjectEditPageCount> Visible{};
    std::array<bool, KLProjectEditPageCount> Enabled{};
    // The page's list is read-only.
    std::array<bool, KLProjectEditPageCount> ListReadOnly{};
    bool NotifyVisible = false;  // inner "Benachrichtigungen"
    bool NotifyEnabled = false;
    bool UserDefVisible = true;  // inner "Benutzerdefinierte Felder"
    bool UserDefEnabled = false;
    bool TelephonyVisible = false; // inner "Telefonie"
    bool visible(TKLProjectEditPage p) const { return Visible[std::size_t(p)]; }
    bool enabled(TKLProjectEditPage p) const { return Enabled[std::size_t(p)]; }
    bool readOnly(TKLProjectEditPage p) const { return ListReadOnly[std::size_t(p)]; }
};

// The pages whose lists come from later views (hidden without a registered list).
TKLProjectEditPageSet KLProjectEditRegistryPages();

// Visibility, enabling and the lists' read-only state at showing: a list is
// read-only when its page is disabled (the subproject list when the dialog is
// read-only), then the rules by project state apply as at every refresh.
TKLProjectEditPageStates KLProjectEditPageStatesAtShow(const TKLProjectEditPageInput &in);
// What every refresh sets: the visibility of the pages that follow the
// project's fields and the read-only state by project state (Unterprojekte
// and Leistungen in state 5, Aufgaben in 3 and 5, Zeiten in 3, 4 and 5),
// over the states of the showing (enabling stays).
TKLProjectEditPageStates KLProjectEditPageStatesAtRefresh(const TKLProjectEditPageInput &in,
                                                          const TKLProjectEditPageStates &shown);

// The page to open for a stored or requested index: that page when it is
// visible and enabled, else the first visible and enabled page (0 at last).
int KLProjectEditUsablePage(const TKLProjectEditPageStates &states, int requested);

// The page-change query.
struct TKLProjectEditPageChangeInput {
    bool NeverSaved = false;     // no last-change time
    bool OkEnabled = false;      // btnOk enabled
    bool ProjectNameEmpty = false;
};
enum class TKLProjectEditPageChangeStep {
    Allow,        // a saved project: the page changes
    AskSave,      // ask the save question; on Yes save, then decide again
    RequestName,  // "Bitte geben Sie erst einen gültigen Projektnamen ein." and focus the name
    Refuse,       // refused without a message
};
// The first step for a page change (before any question was asked).
TKLProjectEditPageChangeStep KLProjectEditPageChangeStep(const TKLProjectEditPageChangeInput &in);
// After the save question: answered Yes and saved (saved), or No (!answeredYes).
// Allow when the project now has a last-change time, else the name request
// when the name is empty, else refused.
TKLProjectEditPageChangeStep KLProjectEditPageChangeAfterQuestion(const TKLProjectEditPageChangeInput &now,
                                                                  bool answeredYes);
// The information shown when a never-saved project has no name yet.
QString KLProjectEditNameRequestText();

// The binding of a list to the project before it reads.
using TKLProjectEditPageBinding = TKLHostedListBinding;

// The command of the workgroups list on "Arbeitsgruppen" that makes the
// workgroup of its key the project's main workgroup; after it the dialog's
// main-workgroup field shows that workgroup.
inline constexpr int KLProjectEditMainWorkgroupCommand = 15;
// The values the bindings are computed from.
struct TKLProjectEditBindingInput {
    QString Project_Nr;
    QString Client_Nr;       // of the project
    bool IsMainProjectWithSubprojects = false;
    QString CurrentUser_Nr;
    QString PickedUser_Nr;   // the user picker of the page's search panel
    QString PickedProject_Nr; // the project picker of the invoices' search panel
    bool MaySeeOthers = false; // KLHasRightTimesOfOthers (times), "Historie anderer ..." (history)
    QString SearchText;
    double DateFrom = 0;
    double DateTill = 0;
    int StatusIndex = 0;
};
// The time-entry list: masters cleared, then master parent project := own key
// for a main project with subprojects, else master project := project; master
// client := the project's client; user filter := the picker when the user may
// see others' entries, else the current user.
TKLProjectEditPageBinding KLProjectEditTimesBinding(const TKLProjectEditBindingInput &in);
// The project items list: user filter := picker; status := the index of
// "Status"; search text and range; master client and project.
TKLProjectEditPageBinding KLProjectEditItemsBinding(const TKLProjectEditBindingInput &in);
// The subproject list: master client := the project's client; master parent
// project := the project.
TKLProjectEditPageBinding KLProjectEditSubprojectsBinding(const TKLProjectEditBindingInput &in);
// The lists of later views: notes, documents, tasks, history, invoices, quotes,
// workgroups, users, call log, profit and loss (as their pages bind them).
TKLProjectEditPageBinding KLProjectEditRegisteredBinding(TKLProjectEditPage page,
                                                         const TKLProjectEditBindingInput &in);

// The bindings applied to the lists' filters before they read. The period
// kind becomes the one of the range (no dates: "Alles").
// Times: all three masters replaced, comment filter, period and user filter.
void KLProjectEditBindTimesFilter(TKLTimestampsFilter &filter, const TKLProjectEditPageBinding &binding);
// Items: user, status, text, period, master client and project.
void KLProjectEditBindItemsFilter(TKLProjectItemsFilter &filter, const TKLProjectEditPageBinding &binding);
// Subprojects: master client and parent project; the assigned users shown
// (klpoShowUsers) when showUsers.
void KLProjectEditBindSubprojectsFilter(TKLProjectsFilter &filter, const TKLProjectEditPageBinding &binding,
                                        bool showUsers);
// Whether the subproject list shows the assigned users: not in the mode of
// the own projects, and only with one of the rights to see others' projects
// (all of the company, of the workgroups, as person in charge, as workgroup
// leader for projects or users).
bool KLProjectEditSubprojectsShowUsers(TqvKLVisibilityMode mode, bool anyRightToSeeOthersProjects);
// That right, of the signed-in user.
bool KLProjectEditMaySeeOthersProjects();

// The status list of the project items' search panel: "< Alle >", "Offene",
// "Abgerechnete", "Nicht verrechenbare".
QStringList KLProjectEditItemStatusItems();

// A name shown in an HTML label, escaped (<, >, &, ").
QString KLProjectEditHtmlName(const QString &name);

// What the filter label above the profit-and-loss list of "Abrechnung" shows.
struct TKLProjectEditAnalyticsLabelInput {
    bool SingleUser = false;
    TqvKLVisibilityMode Visibilitymode = klvmAll;
    QString FilterUserName;            // the name of the list's user filter; empty: none
    QString CurrentUserName;
    QString FilterWorkgroupName;       // the name of the list's workgroup filter; empty: none
    QString CurrentUserWorkgroupsText; // the signed-in user's workgroups
    QString StatusText;                // the list's texts of its filters, empty: none
    QString AccountModeText;
    QString EntryStateText;
    QString CurrencyText;
    QString SumUpText;
    QString GroupingText;
};
// The label as HTML: the employees part (unless single-user: "[user]" of the
// user filter, shortened to 80 characters in the middle, else "[own name]"
// in the mode of the own entries, "[workgroup]" of the workgroup filter, the
// user's workgroups in the workgroup mode, " [Projektmitarbeiter]" in small
// print in the mode of the project's people, else "[Alle Mitarbeiter]"; the
// business terms replaced), then the status, account-mode, entry-state and
// currency texts each in small print of its colour, and "[S: ...]" and
// "[G: ...]" in green. Every name and text is HTML-escaped; the parts are
// joined by blanks.
QString KLProjectEditAnalyticsFilterLabel(const TKLProjectEditAnalyticsLabelInput &in);

} // namespace kl
