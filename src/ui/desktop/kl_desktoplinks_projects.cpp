// Projects: the dialogs the project list opens, the project items list's
// links, and the lists of other parts on the project dialog's pages.

#include "kl_desktoplinks.h"

#include "catalogmanager.h"
#include "dateranges.h"
#include "invoicelisttree.h"
#include "kl_reminderdialog.h"
#include "pricetabledialog.h"
#include "projecteditbilling.h"
#include "projecttreeselection.h"
#include "quotelisttree.h"
#include "reportingtree.h"
#include "reportingview.h"
#include "tasktreeactionstree.h"
#include "timestampslist.h"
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

#include <algorithm>

namespace kl {

namespace {

// The dialogs behind the project list's actions and commands.
void installProjectTreeDialogs()
{
    // The table is filled in this local variable and handed to the hook in one step at the end, so
    // the project list never meets a half-filled one.
    TKLProjectTreeExtDialogs d;
    // project_nr is the caller's own variable and goes on to the dialog as it is, so a number the
    // dialog writes into it reaches the project list. The presets in p cover only client, parent
    // project and workgroup.
    d.ShowProjectEdit = [](QWidget *owner, QString &project_nr, const TKLProjectTreeNewProject &p) {
        return ShowProjectEdit(owner, project_nr, p.client_nr, p.parent_project_nr, p.workgroup_nr, false, -1, false);
    };
    d.OpenProjectEdit = [](QWidget *owner, QString &project_nr) { return OpenProjectEdit(owner, project_nr); };
    // The list passes client before employee, the dialog takes employee before client. Both are
    // strings, so a mix-up would compile and only show as wrong presets; keep the crossing when
    // arguments change.
    d.ShowProjectItemEdit = [](QWidget *owner, QString &item_nr, const QString &project_nr, const QString &client_nr,
                               const QString &user_nr) {
        return ShowProjectItemEdit(owner, item_nr, project_nr, user_nr, client_nr, TDateTime(0.0), TDateTime(0.0),
                                   TDateTime(0.0), false);
    };
    d.ShowClientEdit = [](QWidget *owner, QString &client_nr) { return ShowClientEdit(owner, client_nr); };
    // Project and client travel in the presets structure, its other fields keep their defaults.
    // The kind of object chosen by the list goes through unchanged.
    d.ShowNoteEdit = [](QWidget *owner, TqvKLTreeNotesObject kind, QString &note_nr, const QString &project_nr,
                        const QString &client_nr) {
        TKLNotePresets presets;
        presets.project_nr = project_nr;
        presets.client_nr = client_nr;
        return ShowNoteEdit(owner, kind, note_nr, presets);
    };
    // As with the project item, employee and client change places between the list's order and the
    // dialog's.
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
    // The answer comes from the list of written entries, not from the return value of ShowTimeAdd:
    // two entries written give true, an empty list gives false.
    d.ShowTimeAdd = [](QWidget *owner, const TKLTimeAddPreset &preset) {
        QStringList written;
        ShowTimeAdd(owner, preset, &written);
        return !written.isEmpty();
    };
    d.ShowInvoiceEdit = [](QWidget *owner, QString &invoice_nr, const QString &client_nr, const QString &project_nr) {
        return ShowInvoiceEdit(owner, invoice_nr, client_nr, project_nr);
    };
    // Unlike the invoice dialog, the quote dialog takes the project last, behind two flags.
    d.ShowQuoteEdit = [](QWidget *owner, QString &quote_nr, const QString &client_nr, const QString &project_nr) {
        return ShowQuoteEdit(owner, quote_nr, client_nr, false, false, project_nr);
    };
    // The move empties d, so further entries have to be assigned above this line.
    KLProjectTreeExtDialogsHook().set(std::move(d));
}

// The employees of the project ("Mitarbeiter") with the list's own tool
// bar, whose "Mitarbeiter zuordnen" assigns further ones.
void registerUsersPage()
{
    // The page is described by four callbacks. Create builds the widgets, the others receive only
    // the pane and look up the tree in it. No tree is captured, so the one registration can serve
    // several dialogs, one after the other or at the same time.
    TKLProjectEditPageList list;
    list.Create = [](QWidget *parent) -> QWidget * {
        const TKLListPaneFrame frame = KLCreateListPaneFrame(parent, QStringLiteral("UserProjectsPane"));
        // The pane is the tree's Qt parent and deletes it; nothing here has to free it.
        auto *tree = new TqvKLTreeUserProjects(frame.pane);
        tree->setObjectName(QStringLiteral("vtvUserprojects"));
        tree->SetTreeGUID(QStringLiteral("{A00B8E23-1D46-4C08-9265-50BFE9995F5D}"));
        frame.layout->addWidget(tree, 1);
        tree->SetToolbar(frame.main);
        tree->SetToolbarFilter(frame.filter);
        // The pane is returned, not the tree: findChild searches the descendants of a widget and
        // not the widget itself. With the tree as the result, the callbacks below would find
        // nothing and silently do nothing.
        return frame.pane;
    };
    // Bind only stores the project number, the data comes with Read. A Read that runs before Bind
    // would therefore still use the number stored before.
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
    // This page has no pane with tool bars of its own: the tree itself is the page's widget, and
    // the template needs only its creation and the binding of the project.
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

// A list with its tool bars in a pane (the page's toolbar row above it).
template <typename Tree>
Tree *paneList(QWidget *parent, const char *paneName, const char *treeName, const QString &treeGuid, Tree *tree)
{
    // The tree arrives without a parent, so until setParent nothing owns it; from then on the pane
    // deletes it. The names are read as Latin-1 and should stay plain ASCII literals.
    const TKLListPaneFrame frame = KLCreateListPaneFrame(parent, QLatin1String(paneName));
    tree->setParent(frame.pane);
    tree->setObjectName(QLatin1String(treeName));
    tree->SetTreeGUID(treeGuid);
    // addWidget gives the tree the widget that carries the layout as its parent. That has to be
    // the pane itself, because the callers get the pane back through the tree's parentWidget().
    frame.layout->addWidget(tree, 1);
    tree->SetToolbar(frame.main);
    tree->SetToolbarFilter(frame.filter);
    return tree;
}

// How a page's list reads and follows the page: the documents of others
// (invoices, quotes) stay read-only and open their groups after a read.
enum class TPaneListKind { Editable, ReadOnlyExpanded };

// Tree cannot be deduced from the lambdas passed for the std::function parameters, so each call
// names it. It is also the type the callbacks search for in the pane, which means the created pane
// must contain a tree of that type.
template <typename Tree>
void registerPanePage(TKLProjectEditPage page, std::function<QWidget *(QWidget *parent)> create,
                      std::function<void(Tree &, const TKLProjectEditPageBinding &)> bind,
                      TPaneListKind kind = TPaneListKind::Editable)
{
    TKLProjectEditPageList list;
    list.Create = std::move(create);
    list.Bind = [bind](QWidget *pane, const TKLProjectEditPageBinding &binding) {
        if (Tree *tree = pane->findChild<Tree *>())
            bind(*tree, binding);
    };
    list.Read = [kind](QWidget *pane) {
        // The groups open only after a successful read: if Read() returns false, the condition
        // ends before the kind is looked at. An editable list such as "Aufgaben" is read as well
        // but its groups are left as they are.
        if (Tree *tree = pane->findChild<Tree *>(); tree && tree->Read() && kind == TPaneListKind::ReadOnlyExpanded)
            tree->FullExpand();
    };
    list.SetReadOnly = [kind](QWidget *pane, bool readonly) {
        // The kind outweighs the page's wish. When the page calls with readonly = false,
        // "Rechnungen" gets false || true = true and stays locked, while "Aufgaben" gets false and
        // can be edited.
        if (Tree *tree = pane->findChild<Tree *>())
            tree->SetReadOnly(readonly || kind == TPaneListKind::ReadOnlyExpanded);
    };
    KLProjectEditPageRegistry().RegisterList(page, std::move(list));
}

// "Aufgaben", "Rechnungen" and "Angebote" of the project dialog.
void registerCommercePages()
{
    // Without a kind argument the list is Editable, so it follows the read-only state of the page.
    registerPanePage<TqvKLTreeTodoExt>(
        TKLProjectEditPage::Aufgaben,
        [](QWidget *parent) -> QWidget * {
            auto *tree = paneList(parent, "TodoPane", "vtvTodos", QStringLiteral("{2E355929-1024-45C5-895B-448420CDFA6F}"),
                                  new TqvKLTreeTodoExt());
            return tree->parentWidget();
        },
        [](TqvKLTreeTodoExt &tree, const TKLProjectEditPageBinding &b) {
            tree.SetMasterProject_Nr(b.MasterProject_Nr);
            tree.View.FilterText = b.SearchText;
            tree.View.FilterDateDueFrom = b.DateFrom;
            tree.View.FilterDateDueTill = b.DateTill;
            tree.View.FilterUser_Nr = b.FilterUser_Nr;
        });
    registerPanePage<TqvKLTreeInvoices>(
        TKLProjectEditPage::Rechnungen,
        [](QWidget *parent) -> QWidget * {
            auto *tree = paneList(parent, "InvoicesPane", "vtvInvoices",
                                  QStringLiteral("{942951C4-1891-46E3-8B53-D1507C7B865D}"), new TqvKLTreeInvoices());
            // Locked from its creation, so the list does not depend on the page calling
            // SetReadOnly first.
            tree->SetReadOnly(true);
            // Project and client are masters of this list, not mere filters; without one it is not
            // meant to show invoices.
            tree->SetDisplayDataWithoutMaster(false);
            return tree->parentWidget();
        },
        [](TqvKLTreeInvoices &tree, const TKLProjectEditPageBinding &b) {
            // f must stay a reference: the filter values have to land in the tree's own View, a
            // copy would be lost at the end of the lambda.
            TKLInvoicesFilter &f = tree.View;
            f.MasterParentProject_Nr = b.MasterParentProject_Nr;
            f.MasterProject_Nr = b.MasterProject_Nr;
            f.MasterClient_Nr = b.MasterClient_Nr;
            // The page's status is a plain number and is brought into the range 0 to klisPrinted
            // before the cast. A value of -1 becomes 0, a value above klisPrinted becomes
            // klisPrinted.
            f.FilterInvoiceState = TqvKLTreeInvoiceFilterState(std::clamp(b.StatusFilter, 0, int(klisPrinted)));
            f.FilterText = b.SearchText;
            f.FilterDateFrom = b.DateFrom;
            f.FilterDateTill = b.DateTill;
            // The date choice is worked out from the page's range and the choice set so far, so
            // that it is in step with the two dates written above.
            f.FilterDate = GetFilterDateFromRange(f.FilterDate, true, b.DateFrom, b.DateTill);
        },
        TPaneListKind::ReadOnlyExpanded);
    registerPanePage<TqvKLTreeQuotes>(
        TKLProjectEditPage::Angebote,
        [](QWidget *parent) -> QWidget * {
            auto *tree = paneList(parent, "QuotesPane", "vtvQuotes",
                                  QStringLiteral("{85DA1CC6-0826-4EF8-89E6-999265B750F8}"), new TqvKLTreeQuotes());
            tree->SetReadOnly(true);
            tree->SetDisplayDataWithoutMaster(false);
            return tree->parentWidget();
        },
        [](TqvKLTreeQuotes &tree, const TKLProjectEditPageBinding &b) {
            // Only the three master numbers are bound here; the page's search text, dates and
            // status do not narrow the quotes.
            tree.SetMasterParentProject_Nr(b.MasterParentProject_Nr);
            tree.SetMasterProject_Nr(b.MasterProject_Nr);
            tree.SetMasterClient_Nr(b.MasterClient_Nr);
        },
        TPaneListKind::ReadOnlyExpanded);
}

// The profit and loss of the project in "Gewinn / Verlust" of "Abrechnung".
void registerBillingPage()
{
    TKLProjectEditPageList list;
    list.Create = [](QWidget *parent) -> QWidget * {
        QWidget *pane = KLCreateReportingAnalyticsPane(parent);
        // The reporting code builds this pane and also knows where its tree is, so the callbacks
        // ask KLReportingAnalyticsTreeOf instead of searching by type. Each of them accepts that
        // there is no tree.
        if (TqvKLTreeReportingAnalytics *tree = KLReportingAnalyticsTreeOf(pane))
            tree->SetTreeGUID(QStringLiteral("{4B6280DC-783E-4BEB-9E34-280D775EC958}"));
        return pane;
    };
    list.Bind = [](QWidget *pane, const TKLProjectEditPageBinding &b) {
        if (TqvKLTreeReportingAnalytics *tree = KLReportingAnalyticsTreeOf(pane))
            tree->View.MasterProject_Nr = b.MasterProject_Nr;
    };
    list.Read = [](QWidget *pane) {
        if (TqvKLTreeReportingAnalytics *tree = KLReportingAnalyticsTreeOf(pane)) {
            // The tree is initialized by its first read, not when the page is created. Later reads
            // skip this step and only fetch the data for the project bound last.
            if (!tree->IsInitialized())
                tree->Initialize(0);
            tree->Read();
        }
    };
    list.SetReadOnly = [](QWidget *pane, bool readonly) {
        if (TqvKLTreeReportingAnalytics *tree = KLReportingAnalyticsTreeOf(pane))
            tree->SetReadOnly(readonly);
    };
    KLProjectEditPageRegistry().RegisterList(TKLProjectEditPage::Abrechnung, std::move(list));
}

// The links of the project items list: its "Abrechnen", "Kunde öffnen" and
// the time entries of a billing period.
void installProjectItemsLinks()
{
    KLProjectItemsInvoiceHook().set([](QWidget *owner, const QString &client_nr, const QString &project_nr) {
        // The number starts empty and ends with this call; the caller learns only the dialog's
        // result.
        QString invoice_nr;
        return ShowInvoiceEdit(owner, invoice_nr, client_nr, project_nr);
    });
    KLProjectItemsOpenClientHook().set([](QWidget *owner, const QString &client_nr) {
        // The dialog takes a variable it may change, the hook passes a constant, hence the copy.
        // The caller's number stays as it was.
        QString key = client_nr;
        return ShowClientEdit(owner, key);
    });
    KLProjectItemsTimestampsListHook().set([](QWidget *owner, const QString &client_nr, const QString &project_nr,
                                              TDateTime dateFrom, TDateTime dateTill) {
        return ShowTimestampsList(owner, QString(), client_nr, project_nr, QString(), false, dateFrom, dateTill,
                                  klfstsAll, klfbaAll);
    });
}

// The pickers and the reminder dialog the project list's commands open.
void installProjectTreeSelectionDialogs()
{
    // The present table is fetched, changed in two entries and stored again, so entries set
    // elsewhere before this call survive. A fresh table would wipe them.
    TKLProjectTreeSelectionDialogs dialogs = KLProjectTreeSelectionDialogsHook().get();
    // The owner comes as void *. The cast back is valid only if the caller converted a QWidget *
    // to it, not a pointer to some other base of the window.
    dialogs.PickUser = [](void *owner, const QString &project_nr, QString &user_nr) {
        TKLUserPickerOptions options;
        options.Title = QStringLiteral("Mitarbeiter zuordnen");
        options.NotInProject_nr = project_nr;
        options.FilterSQL = QStringLiteral("u.active = 1");
        // The choice goes into a local variable first, so user_nr stays untouched when the picker
        // is cancelled or returns nothing.
        QString picked;
        if (!ShowUserPickerEx(static_cast<QWidget *>(owner), picked, options) || picked.isEmpty())
            return false;
        // The picker returns the numbers separated by semicolons, and only the first counts here:
        // "A;B" gives "A", a single "A" stays "A".
        user_nr = picked.section(u';', 0, 0);
        return true;
    };
    // The hook names the table before the object, the dialog takes the object before the table.
    // The reminder is made for the signed-in employee.
    dialogs.AddReminder = [](void *owner, const QString &objecttext, const QString &tablename,
                             const QString &object_nr) {
        QString reminder_nr;
        return ShowReminderEdit(static_cast<QWidget *>(owner), reminder_nr, objecttext, QString(), 0,
                                KLCurrentUserNr(), object_nr, tablename);
    };
    KLProjectTreeSelectionDialogsHook().set(dialogs);
}

} // namespace

void KLInstallDesktopProjectLinks()
{
    // These calls only store callbacks; widgets and dialogs come into being later, when a callback
    // runs.
    installProjectTreeDialogs();
    // the project dialog's client buttons
    KLProjectEditClientDialogHook().set([](QWidget *owner, QString &client_nr) { return ShowClientEdit(owner, client_nr); });
    // "Verwaltung" of the project item dialog
    KLProjectItemCatalogManagerHook().set([](QWidget *owner) { ShowCatalogItemManager(owner); });
    registerUsersPage();
    registerWorkgroupsPage();
    registerCommercePages();
    registerBillingPage();
    installProjectItemsLinks();
    installProjectTreeSelectionDialogs();
    // "Preisliste bearbeiten" of the project dialog's "Abrechnung"
    KLShowPricetableEditHook().set([](QWidget *owner, const QString &pricetable_nr) {
        // The number is used as it comes, without the search for the version valid today that the
        // client dialog's hook makes. The copy gives the dialog a variable it may change.
        QString key = pricetable_nr;
        return ShowPricetableEdit(owner, key);
    });
}

} // namespace kl
