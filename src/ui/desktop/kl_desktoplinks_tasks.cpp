// Tasks: the dialogs the task list opens.

#include "kl_desktoplinks.h"

#include "clientdialog.h"
#include "mailimportdialog.h"
#include "projecteditdialog.h"
#include "tasktreeactionstree.h"

namespace kl {

void KLInstallDesktopTaskLinks()
{
    TKLTaskTreeExtDialogs d;
    d.editClient = [](QWidget *owner, QString &client_nr) { return ShowClientEdit(owner, client_nr); };
    d.editProject = [](QWidget *owner, QString &project_nr) { return OpenProjectEdit(owner, project_nr); };
    KLTaskTreeExtDialogsHook().set(std::move(d));
}

} // namespace kl
