// The view "projects" of kl-viewhost.
#include "viewhost_projects.h"

#include "viewhost_printpdf.h"
#include "viewhost_treeform.h"

#include "projectstreeext.h"

#include "clientdialog.h"
#include "invoiceedit.h"
#include "notedialog.h"
#include "projecteditdialog.h"
#include "projectitemeditdialog.h"
#include "quotedialog.h"
#include "taskeditdialog.h"
#include "timeadddialog.h"
#include "usereditentry.h"
#include "userpicker.h"

#include <QMenu>
#include <QPointer>

namespace kl::viewhost {

TViewhostView CreateProjectsView(const TViewhostContext &context)
{
    auto tree = std::make_unique<TqvKLTreeProjectsExt>();
    // the list of all projects, as the main window shows it
    tree->SetDisplayDataWithoutMaster(true);
    QPointer<TqvKLTreeProjects> shown(tree.get());
    TViewhostView view = TreeView(std::move(tree), context);
    // with the assigned employees, everything expanded for the picture
    view.start = [start = view.start, shown](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (shown)
            shown->SetOptionsExt(shown->OptionsExt() + TqvKLTreeProjectsOptionsExt{klpoShowUsers, klpoShowFooter});
        start(
            [shown, ready] {
                if (shown)
                    shown->FullExpand();
                ready();
            },
            fail);
    };
    // --print-pdf: the printed project list of the shown tree (users shown, every project)
    view.printPdf = ListPrintPdf(shown);
    // the context menu over the first column, as a right click there opens it
    view.openMenu = [shown]() -> QWidget * {
        QMenu *menu = shown ? shown->PopupMenu() : nullptr;
        if (!menu)
            return nullptr;
        shown->PopupmenuColumn = vtcProjectname;
        shown->PopupmenuPopup(menu);
        menu->popup(shown->viewport()->mapToGlobal(QPoint(40, 20)));
        return menu;
    };
    return view;
}

void InstallViewhostProjectTreeExtDialogs()
{
    TKLProjectTreeExtDialogs d = KLProjectTreeExtDialogsHook().get();
    if (!d.ShowProjectEdit)
        d.ShowProjectEdit = [](QWidget *owner, QString &project_nr, const TKLProjectTreeNewProject &p) {
            return ShowProjectEdit(owner, project_nr, p.client_nr, p.parent_project_nr, p.workgroup_nr, false, -1,
                                   false);
        };
    if (!d.OpenProjectEdit)
        d.OpenProjectEdit = [](QWidget *owner, QString &project_nr) { return OpenProjectEdit(owner, project_nr); };
    if (!d.ShowProjectItemEdit)
        d.ShowProjectItemEdit = [](QWidget *owner, QString &item_nr, const QString &project_nr,
                                   const QString &client_nr, const QString &user_nr) {
            return ShowProjectItemEdit(owner, item_nr, project_nr, user_nr, client_nr, TDateTime(0.0), TDateTime(0.0),
                                       TDateTime(0.0), false);
        };
    if (!d.ShowClientEdit)
        d.ShowClientEdit = [](QWidget *owner, QString &client_nr) { return ShowClientEdit(owner, client_nr); };
    if (!d.ShowNoteEdit)
        d.ShowNoteEdit = [](QWidget *owner, TqvKLTreeNotesObject kind, QString &note_nr, const QString &project_nr,
                            const QString &client_nr) {
            TKLNotePresets presets;
            presets.project_nr = project_nr;
            presets.client_nr = client_nr;
            return ShowNoteEdit(owner, kind, note_nr, presets);
        };
    if (!d.ShowTodoEdit)
        d.ShowTodoEdit = [](QWidget *owner, QString &todo_nr, const QString &project_nr, const QString &client_nr,
                            const QString &user_nr, int priority) {
            return ShowTodoEdit(owner, todo_nr, project_nr, user_nr, client_nr, QString(), priority, false, QString(),
                                false, false, TDateTime(0.0));
        };
    if (!d.ShowUserEdit)
        d.ShowUserEdit = [](QWidget *owner, const QString &user_nr) { return ShowUserEdit(owner, user_nr); };
    if (!d.ShowUserPickerEx)
        d.ShowUserPickerEx = [](QWidget *owner, QString &users, const TKLProjectTreeUserPick &pick) {
            TKLUserPickerOptions options;
            options.Title = pick.title;
            options.HeaderText = pick.text;
            options.NotInProject_nr = pick.notInProject_nr;
            return ShowUserPickerEx(owner, users, options);
        };
    if (!d.ShowInvoiceEdit)
        d.ShowInvoiceEdit = [](QWidget *owner, QString &invoice_nr, const QString &client_nr,
                               const QString &project_nr) {
            return ShowInvoiceEdit(owner, invoice_nr, client_nr, project_nr);
        };
    if (!d.ShowQuoteEdit)
        d.ShowQuoteEdit = [](QWidget *owner, QString &quote_nr, const QString &client_nr, const QString &project_nr) {
            return ShowQuoteEdit(owner, quote_nr, client_nr, false, false, project_nr);
        };
    KLProjectTreeExtDialogsHook().set(d);
}

} // namespace kl::viewhost
