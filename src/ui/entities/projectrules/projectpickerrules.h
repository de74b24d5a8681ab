#pragma once
// The rules of the project picker dialog without widgets: its header by the
// display options, how its project list is set up (plain, main projects only,
// deleted projects to restore one), which filters show and may be changed,
// the filters handed to the list before each read, when "&Ok" may choose,
// the count line and the filters the dialog keeps per user. The dialog
// (projectpicker.h) only copies these into and out of its controls.

#include "projectpickeroptions.h"
#include "projecttreetypes.h"

#include <QString>
#include <QStringList>

namespace kl {

// The settings keys of the dialog's lists and its visibility bar.
inline constexpr char16_t KLProjectPickerTreeGuid[] = u"{D5109095-7057-4F6A-B66F-47835F0D5BEC}";
inline constexpr char16_t KLProjectPickerRestoreTreeGuid[] = u"{B1047F5A-FC7B-433F-9C67-D14679E2251A}";
inline constexpr char16_t KLProjectPickerVisibilitySettings[] = u"{6C3774EA-7277-459A-84DF-6338648500A9}";

// The form's name; its stored values live in "dialog_" + the name.
QString KLProjectPickerFormName();
QString KLProjectPickerSection();

// ---- header

struct TKLProjectPickerHeader {
    QString title;
    QString text;
    bool operator==(const TKLProjectPickerHeader &) const = default;
};
// The given title and text; what is not given follows from the options
// (main projects only, restoring a deleted project), else the defaults.
TKLProjectPickerHeader KLProjectPickerHeader(TKLPickerProjectDisplayOptions options, const QString &title,
                                             const QString &text);

// The help topic: restoring has its own.
QString KLProjectPickerHelpPage(TKLPickerProjectDisplayOptions options);

// ---- the list

struct TKLProjectPickerList {
    QString treeGuid;                  // the list's view settings
    TqvKLTreeProjectsColumns columns;  // the columns offered
    TqvKLTreeProjectsOptionsExt options;
    TqvKLDisplayMode displaymode = kldmprSelectProject;
    int sortColumn = -1;               // header position; -1: as the stored view has it
    bool sortDescending = false;
};
// The plain picker offers name, number and state; restoring offers the
// deleted ones with deletion date and by whom, newest deletion first, under a
// key of its own. Main projects only, projects of all users and deleted
// projects only come from the options of the same name.
TKLProjectPickerList KLProjectPickerList(TKLPickerProjectDisplayOptions options);

// ---- the filters shown

// What the dialog is shown for and what the installation and the user allow.
struct TKLProjectPickerFacts {
    TKLPickerProjectDisplayOptions options;
    QString user_nr;                   // the preset user filter
    QString currentUser_nr;            // the signed-in user
    QString client_nr;                 // the preset client
    bool multiUser = false;            // not a single-user installation
    bool clientsModule = false;
    bool mayShowClients = false;       // "Kunden anzeigen"
    bool useProjectAssignments = false;
    bool mayCreateProjects = false;    // one of the three rights to create a project
};

struct TKLProjectPickerControls {
    bool userFilterShown = false;
    bool userFilterEnabled = false;
    bool clientFilterShown = false;
    bool clientFilterEnabled = false;
    bool teamShown = false;
    bool visibilityOwnButton = false;  // the visibility bar's "own" button
    bool newAllowed = false;           // "Neu", before the check of the running program
    bool operator==(const TKLProjectPickerControls &) const = default;
};
// The user filter shows with dopFilterByUser, or for a preset user other than
// the signed-in one, in a multi-user installation, and may be changed only
// with dopFilterByUser. The client filter shows with dopFilterByClient or a
// preset client while the clients module is on, and may be changed only with
// dopFilterByClient and the right to see clients: a preset client without the
// option keeps the list to that client.
TKLProjectPickerControls KLProjectPickerControls(const TKLProjectPickerFacts &facts);

// The project-type filter's drop-down, as the lines of its statement: the
// live active types by name.
inline QStringList KLProjectPickerTypeComboSQL()
{
    return {QStringLiteral("select * from projecttypes where storniert is null and active <> 0"),
            QStringLiteral("order by typename")};
}

// ---- before each read

struct TKLProjectPickerFilters {
    TqvKLVisibilityMode visibility = klvmAll;
    QString user_nr;                   // the user filter's user
    QString client_nr;                 // the client filter's client
    QString searchText;                // already made safe for a search
    QString projecttype_nr;
    int state = 0;                     // the state filter's value
    bool teamOnly = false;
    QString filterSQL;                 // the opener's condition on alias p
};
// The filter of the list: search in name and number (also the main
// project's), project type, state, team projects, the client and user as
// masters and the opener's condition.
void KLApplyProjectPickerFilters(TKLProjectsFilter &filter, const TKLProjectPickerFilters &input);

// The state set of a state-filter value: that one state; 10 (all) for a
// value the set cannot hold.
TFilterProjectStates KLProjectPickerStateFilter(int state);

// ---- choosing

// The project the focused node stands for (its own, or the assignment's);
// empty for a client or group node.
QString KLProjectPickerFocusedProject(const TKLProjectsNodeFacts &focused);
// "&Ok" chooses when a project is selected, the focused node names one and,
// with dopAllowTimeAccountsOnly, that project is a time account.
bool KLProjectPickerOkEnabled(TKLPickerProjectDisplayOptions options, int selectedProjectCount,
                              const TKLProjectsNodeFacts &focused);

// "Gefundene Projekte: 3", in the installation's business terms.
QString KLProjectPickerCountText(int projectCount);

// ---- kept per user

struct TKLProjectPickerSettings {
    QString projecttype_nr;            // "Filter_ProjectType"
    int state = 0;                     // "Filter_ProjectStatus"
    bool team = false;                 // "Filter_Team"
    bool operator==(const TKLProjectPickerSettings &) const = default;
};
TKLProjectPickerSettings KLReadProjectPickerSettings();
void KLWriteProjectPickerSettings(const TKLProjectPickerSettings &settings);
// The filters a picker starts with: the stored ones; the picker that
// restores a deleted project lists every deleted project (every type and
// state, not only the team's) and keeps the stored filters of the picker as
// they are (false from KLProjectPickerStoresFilters).
TKLProjectPickerSettings KLProjectPickerStartFilters(TKLPickerProjectDisplayOptions options,
                                                     const TKLProjectPickerSettings &stored);
bool KLProjectPickerStoresFilters(TKLPickerProjectDisplayOptions options);

} // namespace kl
