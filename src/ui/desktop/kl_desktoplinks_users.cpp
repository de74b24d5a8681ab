// Employees and workgroups: the lists and dialogs of other parts their views open.

#include "kl_desktoplinks.h"

#include "ctidialogs.h"
#include "kl_clientpagetrees.h"
#include "klitemchanged.h"
#include "projectsassigntree.h"
#include "taskeditdialog.h"
#include "timestampstreeext.h"
#include "useredit_pages.h"
#include "usermodulerules.h"
#include "userprojectstree.h"

#include <QApplication>
#include <QPointer>

namespace kl {

namespace {

// "Erfasste Zeiten" of the employee dialog: the employee's time entries with
// the list's tool bars.
TKLUserTimesList userTimesList(QWidget *parent)
{
    const TKLListPaneFrame frame = KLCreateListPaneFrame(parent, QStringLiteral("UserTimesPane"));
    auto *tree = new TqvKLTreeTimestampsExt(frame.pane);
    tree->setObjectName(QStringLiteral("vtvTimes"));
    // the employee is the list's filter, not a master
    tree->SetDisplayDataWithoutMaster(true);
    frame.layout->addWidget(tree, 1);
    tree->SetToolbar(frame.main);
    tree->SetToolbarFilter(frame.filter);
    QPointer<TqvKLTreeTimestampsExt> list(tree);
    return {frame.pane, [list](const QString &user_nr) {
                if (!list)
                    return;
                if (!list->IsInitialized())
                    list->Initialize(0);
                list->Filter().FilterUser_Nr = user_nr;
                list->Read();
            }};
}

} // namespace

void KLInstallDesktopUserLinks()
{
    // the projects of a workgroup on the workgroup dialog's "Projekte"
    KLInstallWorkgroupProjectsList();
    KLUserTimesListHook().set(&userTimesList);
    // telephony switched on for the signed-in employee: his line starts now,
    // with the progress notes over the window in front
    KLStartCTILine().set([] { KLRestartCTIShowingProgress(QApplication::activeWindow()); });
    // "Neue Aufgabe" of a project's employees: a task of the project for each chosen employee
    KLUserProjectsNewTodoHook().set([](QWidget *owner, const QString &project_nr, const QStringList &user_nrs) {
        bool saved = false;
        for (const QString &user_nr : user_nrs) {
            QString todo_nr;
            if (ShowTodoEdit(owner, todo_nr, project_nr, user_nr, QString(), QString(), 3, false, QString(), true,
                             false, TDateTime(0.0))) {
                saved = true;
                KLItemChanged(klitTodo, klicsNew, todo_nr);
            }
        }
        return saved;
    });
}

} // namespace kl
