// Projects: the dialogs the project list opens, the project items list's
// links, and the lists of other parts on the project dialog's pages.

#include "kl_desktoplinks.h"

#include "catalogmanager.h"
#include "clientdialog.h"
#include "invoiceedit.h"
#include "kl_clientpagetrees.h"
#include "klcurrentuser.h"
#include "notedialog.h"
#include "projecteditdialog.h"
#include "projecteditpages.h"
#include "projectitemcommands.h"
#include "projectitemeditdialog.h"
#include "projectitemstree.h"
#include "projectstreeext.h"
#include "quotedialog.h"
#include "taskeditdialog.h"
#include "timeadddialog.h"
#include "usereditentry.h"
#include "userpicker.h"
#include "userprojectstree.h"
#include "workgrouptree.h"

#include <QVBoxLayout>

namespace kl {

namespace {

// The dialogs behind the project list's actions and commands.
void installProjectTreeDialogs()
{
    TKLProjectTreeExtDialogs d;
    d.ShowProjectEdit = [](QWidget *owner, QString &project_nr, const TKLProjectTreeNewProject &p) {
        return ShowProjectEdit(owner, project_nr, p.client_nr, p.parent_project_nr, p.workgroup_nr, false, -1, false);
    };
    d.OpenProjectEdit = [](QWidget *owner, QString &project_nr) { return OpenProjectEdit(owner, project_nr); };
    d.ShowProjectItemEdit = [](QWidget *owner, QString &item_nr, const QString &project_nr, const QString &client_nr,
                               const QString &user_nr) {
        return ShowProjectItemEdit(owner, item_nr, project_nr, user_nr, client_nr, TDateTime(0.0), TDateTime(0.0),
                                   TDateTime(0.0), false);
    };
    d.ShowClientEdit = [](QWidget *owner, QString &client_nr) { return ShowClientEdit(owner, client_nr); };
    d.ShowNoteEdit = [](QWidget *owner, TqvKLTreeNotesObject kind, QString &note_nr, const QString &project_nr,
                        const QString &client_nr) {
        TKLNotePresets presets;
        presets.project_nr = project_nr;
        presets.client_nr = client_nr;
        return ShowNoteEdit(owner, kind, note_nr, presets);
    };
    d.ShowTodoEdit = [](QWidget *owner, QString &todo_nr, const QString &project_nr, const QString &client_nr,
                        const QString &user_nr, int priority) {
        return ShowTodoEdit(owner, todo_nr, project_nr, user_nr, client_nr, QString(), priority, false, QString(),
                            false, false, TDateTime(0.0));
    };
    d.ShowUserEdit = [](QWidget *owner, const QString &user_nr) { return ShowUserEdit(owner, user_nr); };
    d.ShowUserPickerEx = [](QWidget *owner, QString &users, const TKLProjectTreeUserPick &pick) {
        TKLUserPickerOptions options;
        options.Title = pick.title;
        options.HeaderText = pick.text;
        options.NotInProject_nr = pick.notInProject_nr;
        return ShowUserPickerEx(owner, users, options);
    };
    d.ShowTimeAdd = [](QWidget *owner, const TKLTimeAddPreset &preset) {
        QStringList written;
        ShowTimeAdd(owner, preset, &written);
        return !written.isEmpty();
    };
    d.ShowInvoiceEdit = [](QWidget *owner, QString &invoice_nr, const QString &client_nr, const QString &project_nr) {
        return ShowInvoiceEdit(owner, invoice_nr, client_nr, project_nr);
    };
    d.ShowQuoteEdit = [](QWidget *owner, QString &quote_nr, const QString &client_nr, const QString &project_nr) {
        return ShowQuoteEdit(owner, quote_nr, client_nr, false, false, project_nr);
    };
    KLProjectTreeExtDialogsHook().set(std::move(d));
}

// The employees of the project ("Mitarbeiter") with the list's own tool
// bar, whose "Mitarbeiter zuordnen" assigns further ones.
void registerUsersPage()
{
    TKLProjectEditPageList list;
    list.Create = [](QWidget *parent) -> QWidget * {
        const TKLListPaneFrame frame = KLCreateListPaneFrame(parent, QStringLiteral("UserProjectsPane"));
        auto *tree = new TqvKLTreeUserProjects(frame.pane);
        tree->setObjectName(QStringLiteral("vtvUserprojects"));
        tree->SetTreeGUID(QStringLiteral("{A00B8E23-1D46-4C08-9265-50BFE9995F5D}"));
        frame.layout->addWidget(tree, 1);
        tree->SetToolbar(frame.main);
        tree->SetToolbarFilter(frame.filter);
        return frame.pane;
    };
    list.Bind = [](QWidget *pane, const TKLProjectEditPageBinding &binding) {
        if (auto *tree = pane->findChild<TqvKLTreeUserProjects *>())
            tree->FilterProject_Nr = binding.MasterProject_Nr;
    };
    list.Read = [](QWidget *pane) {
        if (auto *tree = pane->findChild<TqvKLTreeUserProjects *>())
            tree->Read();
    };
    list.SetReadOnly = [](QWidget *pane, bool readonly) {
        if (auto *tree = pane->findChild<TqvKLTreeUserProjects *>())
            tree->SetReadOnly(readonly);
    };
    KLProjectEditPageRegistry().RegisterList(TKLProjectEditPage::Mitarbeiter, std::move(list));
}

// The workgroups with a box each for the links of the project ("Arbeitsgruppen").
void registerWorkgroupsPage()
{
    KLRegisterProjectEditTreePage<TqvKLTreeWorkgroups>(
        TKLProjectEditPage::Arbeitsgruppen,
        [](QWidget *parent) {
            auto *tree = new TqvKLTreeWorkgroups(parent);
            tree->setObjectName(QStringLiteral("vtvWorkgroups"));
            tree->SetOption(klopCheckboxSupport, true);
            tree->SetTreeGUID(QStringLiteral("{C523735E-EC54-4CD3-918E-1F6342E29341}"));
            return tree;
        },
        [](TqvKLTreeWorkgroups &tree, const TKLProjectEditPageBinding &binding) {
            tree.MasterProject_Nr = binding.MasterProject_Nr;
        });
}

} // namespace

void KLInstallDesktopProjectLinks()
{
    installProjectTreeDialogs();
    // the project dialog's client buttons
    KLProjectEditClientDialogHook().set([](QWidget *owner, QString &client_nr) { return ShowClientEdit(owner, client_nr); });
    // "Verwaltung" of the project item dialog
    KLProjectItemCatalogManagerHook().set([](QWidget *owner) { ShowCatalogItemManager(owner); });
    registerUsersPage();
    registerWorkgroupsPage();
}

} // namespace kl
