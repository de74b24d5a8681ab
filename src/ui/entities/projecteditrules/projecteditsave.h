#pragma once
// The save of the project dialog without widgets, after its checks passed
// and its controls went into the project object: the booked minutes re-read,
// the question whether the main project's team joins a new team sub-project
// (asked before any transaction), the write (only when the project changed;
// it never writes the booked minutes, which bookings on other connections
// keep up to date meanwhile), the main workgroup, the sub-projects' state,
// the notifications, the move under another client or main project, the
// snapshot renewed, the reminders (the dialog's buttons, through a
// callback), the user's last choices, the note of a missing workgroup and
// the broadcasts. Questions and messages go through the notifier.

#include <QString>

#include <functional>

namespace kl {

class TKLItemChangedReceiver;
class TKLObjectProjectDB;

// What the dialog knows of the project beyond the object.
struct TKLProjectEditSaveRequest {
    void *owner = nullptr;                      // the dialog (none in headless code)
    bool isNew = false;                         // not saved before
    bool isMainProjectWithSubprojects = false;
    // The page "Arbeitsgruppen" is shown: a saved team project without
    // workgroup then gets the note "Bitte ordnen Sie dem Projekt mindestens
    // eine Arbeitsgruppe zu." after the save (the save stands).
    bool workgroupsPageVisible = false;
    // Brings the workgroups page to front and focuses its list before that note.
    std::function<void()> showWorkgroupsPage;
    // With the reminders module: writes the dialog's start and end reminders
    // with the text (the project's full name); the dialog owns the buttons.
    std::function<void(const QString &reminderText)> writeReminders;
    // Runs after the steps that follow the write, just before the broadcasts
    // (the dialog re-reads its profit-and-loss list there when a save note showed).
    std::function<void()> beforeBroadcasts;
    // The list left out of the broadcasts (the dialog's sub-project list).
    const TKLItemChangedReceiver *sender = nullptr;
    // Tests only: runs after the minutes were re-read, just before the write.
    std::function<void()> beforeWrite;
};

// What the save did.
struct TKLProjectEditSaveResult {
    bool ok = false;                 // the save succeeded (also with nothing to write)
    bool refused = false;            // no right, or the record is beyond the user's security level
    bool changed = false;            // the project differed from its snapshot
    bool written = false;            // its row was written
    int writeResult = 0;             // the write's result (0: success)
    bool teamQuestionAsked = false;  // "Projektzuordnung" was asked
    bool mainProjectUsersAdded = false; // the main project's users went along (answer Yes, or not asked)
    bool workgroupAssigned = false;  // AssignProjectToWorkgroup ran and succeeded
    bool stateChanged = false;       // against the state as loaded
    bool progressChanged = false;
    bool subprojectsStateSet = false;
    bool clientOrParentChanged = false;
    bool moved = false;              // MoveProjectToParent wrote the new parent
    bool remindersWritten = false;   // the reminders callback ran
    bool workgroupMissing = false;   // the note after the save was shown
    bool broadcastList = false;      // (project, reread list, main project)
    bool broadcastProject = false;   // (project, update and keep selection, project)
    bool broadcastStatus = false;    // the running entry's project: (status, reread item), (status, none)
};

// The reminders' text of the project: client, main project, name and number
// as the project tree writes them (KLBuildProjectname).
QString KLProjectEditReminderText(const QString &project_nr);

// Saves the project of the dialog (ControlsToProject ran; the checks passed
// and the state change was confirmed). Needs "Projekt bearbeiten" for a saved
// project (not archived, within the user's security level), one of the
// creation rights for a new one; else refused with nothing written. The
// state, progress, client and main project "as loaded" are the object's
// fields_unmodified; a new project counts as moved under its main project
// when it is a sub-project (then also the list broadcast). The user's last
// choices are written, UnmodifiedData is renewed and the broadcasts are sent
// on success, also when nothing had changed. A failed write (a result other
// than 0) ends the save with ok false and nothing after it runs.
TKLProjectEditSaveResult KLProjectEditSaveProject(TKLObjectProjectDB &project, const TKLProjectEditSaveRequest &request);

} // namespace kl
