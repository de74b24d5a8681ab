#pragma once
// Which commands of the time-entry list can be used and which toolbar buttons
// are shown: pure functions of a small context (the command's row, the
// selection, the rights, the options, the running entry, the reading flag).
// The menus, the toolbar, the keys and the executor all ask these two, and the
// executor asks again when a command runs, so a key never reaches a command
// the menu would have disabled.

#include "timestampscommands.h"
#include "timestampsfilter.h"
#include "treerecords_projects.h"

#include "klincludes.h"

#include <QString>

#include <vector>

namespace kl {

// The rights the rules look at, as held by the signed-in user.
struct TKLTimestampsRights {
    bool addTimestamp = false;       // "Zeitstempel nachtragen"
    bool viewTimestamp = false;      // "Zeitstempel anzeigen"
    bool editTimestamp = false;      // "Zeitstempel bearbeiten"
    bool editCommentOnly = false;    // "Zeitstempel bearbeiten (nur Kommentar)"
    bool editOthers = false;         // "Zeitstempel anderer Mitarbeiter ändern"
    bool deleteTimestamp = false;    // "Zeitstempel löschen"
    bool deleteOthers = false;       // "Zeitstempel anderer Mitarbeiter löschen"
    bool changeState = false;        // "Änderung des Abrechnungsstatus erlauben"
    bool bookClosedProjects = false; // "Zeiten nachtragen wenn Projekt abgeschlossen"
    bool startProject = false;       // "Projekt starten"
    bool startTask = false;          // "Aufgaben starten"
    bool viewProject = false;        // "Projekt anzeigen"
    bool viewTasks = false;          // "Aufgaben ansehen"
    bool addProjectItem = false;     // "Projektleistung anlegen"
    bool editProjectItem = false;    // "Projektleistung bearbeiten"
    bool addInvoice = false;         // "Rechnung anlegen"
    bool editInvoice = false;        // "Rechnung bearbeiten"
    bool pricesVisible = false;      // "Preise sichtbar"
    bool exportData = false;         // "Daten exportieren"
};

// The rights of the signed-in user (KLHasRight of each).
TKLTimestampsRights KLCurrentTimestampsRights();

// The facts of one row of the list that the rules need.
struct TKLTimestampsRowFacts {
    bool exists = false;             // a row is there (focused or named by the key)
    TKLTimestampNodeType nodetype = nttsTimestamp;
    QString times_nr;                // time-entry rows
    QString user_nr;
    QString project_nr;
    QString todo_nr;
    QString client_nr;
    int projectState = 0;
    bool cancelled = false;          // storniert set
    bool running = false;            // a time entry without end
    bool hasDate = false;            // the row carries a date (FromTime or itemdate)
    bool archived = false;           // in a booking archive
};
TKLTimestampsRowFacts KLTimestampsRowFactsOf(const TTimestampRec &rec);

// Everything CheckEnabled and CheckVisible decide on.
struct TKLTimestampsCommandContext {
    // the list
    bool reading = false;            // the tree reads (every command disabled)
    bool readOnly = false;
    bool controlChainEnabled = true; // the tree and all its parents are enabled
    bool extensionClass = true;      // the list has the dialogs behind new and edit
    bool hasSql = false;             // the list has read a statement
    bool hasRows = false;
    bool someExpanded = false;
    bool rootHasChildren = false;
    bool chartAssigned = false;
    bool displayDataWithoutMaster = true;
    bool startStopColumnHidden = true;
    TqvKLTreeOptions treeOptions;
    // the filter: masters, options, grouping
    QString MasterClient_Nr;
    QString MasterProject_Nr;
    QString MasterParent_Project_Nr;
    QString MasterTodo_Nr;
    int masterProjectState = 0;
    int masterParentProjectState = 0;
    QString FilterBookingArchive_Nr;
    TqvKLTreeTimestampsOptionsExt OptionsExt;
    TqvKLTreeTimestampsGroupBy GroupBy = klgbtsNone;
    bool GroupByUser = false;
    bool GroupByTicketnumber = false;
    // the selection: its size, the focused row, whether a running entry is in it
    int selectedCount = 0;
    TKLTimestampsRowFacts focused;
    bool anyRunningSelected = false;
    // the session
    QString currentUser_nr;
    bool admin = false;              // the signed-in user is an administrator
    bool builtInUser = false;        // one of the built-in system users
    bool rightsInForce = true;       // the rights cache is loaded
    TKLTimestampsRights rights;
    QString runningProject_nr;       // the project of the running entry (empty: none runs)
    bool useExcel = false;           // user setting
    bool useExternalTicketsystem = false;
    bool projectItemsModule = false;

    bool has(TqvKLTreeTimestampsOptionExt option) const { return OptionsExt.contains(option); }
    // The key SelectedTimes_Nr stands for: the focused time entry's.
    QString selectedTimes_nr() const
    {
        return focused.exists && focused.nodetype == nttsTimestamp ? focused.times_nr : QString();
    }
};

// The selection part of the context from the list's nodes: the count, the
// focused row and whether any selected time entry runs, in one pass.
void KLTimestampsSelectionFacts(TKLTimestampsCommandContext &context, const std::vector<const TTimestampRec *> &selected,
                                const TTimestampRec *focused);

// Whether the command can run for the key (empty: the selected entry).
bool KLTimestampsCheckEnabled(TqvKLTreeTimestampsPopupmenuCommand command, const QString &guid_nr,
                              const TKLTimestampsCommandContext &context);
// Whether the command's toolbar button is shown.
bool KLTimestampsCheckVisible(TqvKLTreeTimestampsPopupmenuCommand command, const QString &guid_nr,
                              const TKLTimestampsCommandContext &context);

// Whether time may be booked on a project in the state (without message):
// states 0 and 1 and the user-defined states 100 to 109, any state with the
// right to book on closed projects.
bool KLTimestampsCanBookInState(int state, bool bookClosedProjects);

} // namespace kl
