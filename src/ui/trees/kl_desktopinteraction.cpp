#include "kl_desktopinteraction.h"

#include "cmdline.h"
#include "kl_checkprojectprogress.h"
#include "kl_dateinputdialogs.h"
#include "kl_desktopalert.h"
#include "kl_pickerregistry.h"

#include <QWidget>

namespace kl {

namespace {

// The owners the model passes on are the calling forms.
QWidget *ownerWidget(void *owner) { return static_cast<QWidget *>(owner); }

} // namespace

bool TKLDesktopInteraction::pickProject(TKLProjectPick &) { return false; }

bool TKLDesktopInteraction::pickClient(TKLClientPick &) { return false; }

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
    pick.todoNr = args.todo_nr;
    return true;
}

bool TKLDesktopInteraction::editTimeEntry(void *, const QString &, const QString &) { return false; }

bool TKLDesktopInteraction::splitTimeEntry(void *, const QString &, QString &newTimesNr)
{
    newTimesNr.clear();
    return false;
}

bool TKLDesktopInteraction::editHistoryEntry(void *, const QString &, const QString &, const QString &)
{
    return false;
}

bool TKLDesktopInteraction::checkProjectProgress(void *owner, const QString &projectNr)
{
    return ShowCheckProjectProgress(ownerWidget(owner), projectNr);
}

void TKLDesktopInteraction::alert(const TKLDesktopAlert &alert) { KLShowDesktopAlertWindow(alert); }

bool TKLDesktopInteraction::lockWorkstation() { return LockWorkstation(); }

void KLInstallDesktopInteraction()
{
    KLInstallDateInputDialogs();
    SetInteraction(std::make_shared<TKLDesktopInteraction>());
}

} // namespace kl
