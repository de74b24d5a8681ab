/*
 * Passes the model's requests for picks, edits, alerts and the lock on to the matching desktop
 * windows. The pick methods share one pattern: copy the pick into the picker's arguments, show the
 * picker, and copy the choice back only when it returns true. The two time-entry dialogs are
 * reached through hook slots, where an empty slot counts as a cancel. KLInstallDesktopInteraction
 * puts the object in force for the whole process.
 */
#include "kl_desktopinteraction.h"

#include "cmdline.h"
#include "historyentrydialog.h"
#include "kl_checkprojectprogress.h"
#include "kl_dateinputdialogs.h"
#include "kl_desktopalert.h"
#include "kl_pickerregistry.h"
#include "klcurrentuser.h"

#include <QWidget>

namespace kl {

namespace {

// The owners the model passes on are the calling forms.
QWidget *ownerWidget(void *owner) { return static_cast<QWidget *>(owner); }

} // namespace

bool TKLDesktopInteraction::pickProject(TKLProjectPick &pick)
{
    TKLProjectPickerArgs args;
    args.owner = ownerWidget(pick.owner);
    args.project_nr = pick.projectNr;
    args.user_nr = pick.userNr;
    args.client_nr = pick.clientNr;
    args.title = pick.caption;
    args.text = pick.prompt;
    args.displayOptions = KLProjectPickerOptionsOfMode(pick.mode);
    if (!ShowProjectPicker(args))
        return false;
    // Reached only after a confirmed choice, so a cancelled dialog leaves the caller's three keys
    // as they were.
    pick.projectNr = args.project_nr;
    pick.userNr = args.user_nr;
    pick.clientNr = args.client_nr;
    return true;
}

bool TKLDesktopInteraction::pickClient(TKLClientPick &pick)
{
    TKLClientPickerArgs args;
    args.owner = ownerWidget(pick.owner);
    args.client_nr = pick.clientNr;
    args.title = pick.caption;
    args.text = pick.prompt;
    if (!ShowClientPicker(args))
        return false;
    pick.clientNr = args.client_nr;
    return true;
}

bool TKLDesktopInteraction::pickUser(TKLUserPick &pick)
{
    TKLUserPickerArgs args;
    args.owner = ownerWidget(pick.owner);
    args.user_nr = pick.userNr;
    args.filterSQL = pick.filter;
    args.title = pick.caption;
    args.text = pick.prompt;
    args.allowNew = false;
    if (!ShowUserPicker(args))
        return false;
    pick.userNr = args.user_nr;
    return true;
}

bool TKLDesktopInteraction::pickTask(TKLTaskPick &pick)
{
    TKLTodoPickerArgs args;
    args.owner = ownerWidget(pick.owner);
    args.todo_nr = pick.todoNr;
    args.title = pick.caption;
    args.text = pick.prompt;
    args.user_nr = pick.userNr;
    args.project_nr = pick.projectNr;
    if (!ShowTodoPicker(args))
        return false;
    // Only the task key goes back; the user and project are input here and keep their values in
    // the pick.
    pick.todoNr = args.todo_nr;
    return true;
}

KL_DEFINE_SLOT(KLEditTimeEntryDialogHook)

bool TKLDesktopInteraction::editTimeEntry(void *owner, const QString &timesNr, const QString &presetText)
{
    const TKLEditTimeEntryDialog dialog = KLEditTimeEntryDialogHook().get();
    // An empty std::function tests false, so && skips the call, which would throw
    // std::bad_function_call.
    return dialog && dialog(ownerWidget(owner), timesNr, presetText);
}

KL_DEFINE_SLOT(KLSplitTimeEntryDialogHook)

bool TKLDesktopInteraction::splitTimeEntry(void *owner, const QString &timesNr, QString &newTimesNr)
{
    // Cleared before the slot is read, so without a dialog the caller gets an empty key and not
    // one left from an earlier split.
    newTimesNr.clear();
    const TKLSplitTimeEntryDialog dialog = KLSplitTimeEntryDialogHook().get();
    return dialog && dialog(ownerWidget(owner), timesNr, newTimesNr);
}

bool TKLDesktopInteraction::editHistoryEntry(void *owner, const QString &projectNr, const QString &timesNr,
                                             const QString &presetText, TKLAutoCommentPos pos)
{
    // The key starts empty because the entry is new, and the text is a copy because presetText is
    // const. Both locals end with this call, so the caller learns only whether the dialog was
    // confirmed.
    QString history_nr;
    QString text = presetText;
    return ShowHistoryEdit(ownerWidget(owner), history_nr, projectNr, KLCurrentUserNr(), TDateTime(0), text, timesNr,
                           false, pos, QString());
}

bool TKLDesktopInteraction::checkProjectProgress(void *owner, const QString &projectNr)
{
    return ShowCheckProjectProgress(ownerWidget(owner), projectNr);
}

void TKLDesktopInteraction::alert(const TKLDesktopAlert &alert) { KLShowDesktopAlertWindow(alert); }

// The names differ only in the case of the first letter: this calls the free function, not the
// method itself.
bool TKLDesktopInteraction::lockWorkstation() { return LockWorkstation(); }

void KLInstallDesktopInteraction()
{
    KLInstallDateInputDialogs();
    SetInteraction(std::make_shared<TKLDesktopInteraction>());
}

} // namespace kl
