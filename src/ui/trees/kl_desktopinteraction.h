#pragma once
// The interaction of the desktop programs: messages and inputs go to the
// notifier in force (the desktop notifier with its dialogs), the task picker
// is the task dialog of the picker registry, the progress question is the
// progress window, alerts are the desktop alert window and the lock is the
// session lock. The user picker is the employee picker of the picker registry
// (cancelled while its slot is empty). The split editor is the split dialog
// of the time entries, which fills its slot at start (cancelled while empty);
// so is the edit dialog of a time entry. The project picker is the project
// dialog of the picker registry (cancelled while its slot is empty), and so
// is the client picker. The history editor is the history entry dialog
// (ShowHistoryEdit; cancelled while its slot is empty).

#include "kl_hook.h"
#include "klinteraction.h"

#include <functional>

class QWidget;

namespace kl {

// The split dialog of a time entry: owner, key, the key of part 2 (out); true
// when split. The time-entry dialogs fill it (KLRegisterTimeEntryDialogs).
using TKLSplitTimeEntryDialog = std::function<bool(QWidget *owner, const QString &timesNr, QString &newTimesNr)>;
THookSlot<TKLSplitTimeEntryDialog> &KLSplitTimeEntryDialogHook();
// The edit dialog of a time entry: owner, key, the text appended to its
// comment; true when saved. The time-entry dialogs fill it.
using TKLEditTimeEntryDialog = std::function<bool(QWidget *owner, const QString &timesNr, const QString &presetText)>;
THookSlot<TKLEditTimeEntryDialog> &KLEditTimeEntryDialogHook();

class TKLDesktopInteraction : public Interaction {
public:
    // The project dialog (ShowProjectPicker) with the pick's caption, prompt,
    // project, user and client; the mode is its display options.
    bool pickProject(TKLProjectPick &pick) override;
    // The client dialog (ShowClientPicker) with the pick's caption, prompt
    // and client.
    bool pickClient(TKLClientPick &pick) override;
    // The employee picker (ShowUserPicker) preset with the key, the filter
    // and the texts; no "Neu".
    bool pickUser(TKLUserPick &pick) override;
    // The task dialog (ShowTodoPicker) preset with the task, user and project.
    bool pickTask(TKLTaskPick &pick) override;
    // The edit dialog of the slot above; cancelled while it is empty.
    bool editTimeEntry(void *owner, const QString &timesNr, const QString &presetText) override;
    // The split dialog of the slot above; cancelled while it is empty.
    bool splitTimeEntry(void *owner, const QString &timesNr, QString &newTimesNr) override;
    // The history dialog (ShowHistoryEdit) for a new entry of the signed-in
    // user, now, with the project fixed.
    bool editHistoryEntry(void *owner, const QString &projectNr, const QString &timesNr, const QString &presetText,
                          TKLAutoCommentPos pos) override;
    // The progress window; true when it was confirmed with OK.
    bool checkProjectProgress(void *owner, const QString &projectNr) override;
    // The desktop alert window at the edge of the screen.
    void alert(const TKLDesktopAlert &alert) override;
    // The session lock; false (with its message) without a graphical session.
    bool lockWorkstation() override;
};

// Makes the desktop interaction the process-wide one and lets the date-time
// inputs use the desktop's date-time dialog (desktop programs at start).
void KLInstallDesktopInteraction();

} // namespace kl
