// The context menu and the toolbar drop-down menus of the project tree: the
// facts of the moment go into the menu data, the items become menu items
// whose clicks go to the dispatcher.
#include "projectstree.h"

#include "clientmenus.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "klfuncs_log.h"
#include "kl_clock.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "objectnames.h"
#include "pricetables.h"
#include "sysconfiguration.h"
#include "usernames.h"
#include "kl_popupmenu.h"
#include "kl_reportgrouptools.h"
#include "reporttemplates.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "states.h"
#include "timestampsmenureader.h"
#include "kl_treemenubuilder.h"
#include "cachereload.h"
#include "kl_reportgrouptools.h"
#include "reporttemplates.h"

#include <QDir>
#include <QMenu>
#include <QToolBar>

namespace kl {

// Builds the menus of the project tree at the moment they open. MenuContext() gathers the tree's
// state and attaches functions that read the rows of submenus; rules elsewhere turn this context
// into items, and PopupmenuPopup() and ClearMenu() put those into the context menu and the toolbar
// drop-downs. The row functions come partly from this slot, which starts out with
// KLProjectsDefaultMenuRows and can be given another source. Clicks on reports return to
// ReportMenuItemClick(), which prints for the keys selected at that time.
KL_DEFINE_SLOT(KLProjectsMenuRowsHook, &KLProjectsDefaultMenuRows)

namespace {

// Serves both project type lists of the context, the one for setting a type and the one for
// filtering.
std::vector<TKLProjectTreeMenuRow> projecttypeRows()
{
    std::vector<TKLProjectTreeMenuRow> rows;
    for (const TKLMenuProjecttype &t : KLReadMenuProjecttypes())
        rows.push_back({t.key, t.name, -1});
    return rows;
}

std::vector<TKLProjectTreeMenuRow> fromClientRows(const std::vector<TKLClientMenuRow> &rows)
{
    std::vector<TKLProjectTreeMenuRow> out;
    for (const TKLClientMenuRow &r : rows)
        out.push_back({r.key, r.caption, r.image});
    return out;
}

// The projects the signed-in user reaches by a quick-access number, open or
// in a custom state, each with its display name.
std::vector<TKLProjectTreeQuickAccessRow> quickAccessRows()
{
    std::vector<TKLProjectTreeQuickAccessRow> rows;
    const QString user = KLCurrentUserNr();
    // Without a well-formed user key there is nothing to look up, so the query is not run and the
    // menu stays empty.
    if (!KLIsGuidKeyText(user))
        return rows;
    // Parent and client are inner joins: a project shows up when its parent row exists and is
    // neither cancelled nor archived. States 0 and 100 to 109 pass, and so does the quick-access
    // number 0, while a null or negative number is left out.
    KLReadMenuRows(
        QStringLiteral("select p.projectname, pp.projectname as mainprojectname, c.clientname, c.clientid, "
                       "p.projectnumber, pp.projectnumber as mainprojectnumber, up.shortcut from clients c, projects "
                       "p, projects pp, userprojects up where p.storniert is null and pp.storniert is null and "
                       "p.archived is null and pp.archived is null and p.parent_project_nr = pp.project_nr and "
                       "c.client_nr = p.client_nr and ((p.state = 0) or ((p.state >= 100) and (p.state <= 109))) "
                       "and p.project_nr = up.project_nr and up.storniert is null and up.user_nr = :qa_user and "
                       "up.shortcut is not null and up.shortcut >= 0 order by up.shortcut"),
        {{QStringLiteral("qa_user"), user}}, [&](TKLADQuery &q) {
            // Fields are read by position, so a change to the select list must be repeated here: 6
            // is the shortcut, 2 the client name, 1 and 0 the parent's and the project's own name.
            rows.push_back({q.Fields(6).AsInteger(),
                            KLBuildProjectname(q.Fields(2).AsString(), q.Fields(1).AsString(), q.Fields(0).AsString(),
                                               q.Fields(4).AsString(), q.Fields(3).AsInteger(),
                                               q.Fields(5).AsString())});
        });
    return rows;
}

// The live active employees but the built-in administrator; with project
// assignments only those assigned to the project.
std::vector<TKLProjectTreeMenuRow> inChargeRows(const QString &project_nr)
{
    std::vector<TKLProjectTreeMenuRow> rows;
    const TSysConfiguration *sys = KLSysConfiguration();
    const bool assigned = sys && sys->UseProjectAssignments;
    // With assignments switched on but no valid project, the list is empty rather than showing
    // every employee. Without a configuration, assignments count as off.
    if (assigned && !KLIsGuidKeyText(project_nr))
        return rows;
    // The null test is needed because in SQL a comparison with null is not true: users without a
    // shortcut would otherwise drop out along with the administrator.
    QString sql = QStringLiteral("select user_nr,firstname,lastname,persnr,nickname,title from users where active = 1 "
                                 "and storniert is null and (shortcut <> 'KLADMIN' or shortcut is null)");
    TKLBoundValues values;
    if (assigned) {
        // This condition has to be added before the sort clause. The project key is bound as a
        // value and appears in the text as a placeholder.
        sql += QStringLiteral(" and user_nr in (select user_nr from userprojects where project_nr = :ic_project and "
                              "storniert is null)");
        values.append({QStringLiteral("ic_project"), project_nr});
    }
    sql += QStringLiteral(" order by lastname, firstname");
    KLReadMenuRows(sql, values, [&](TKLADQuery &q) {
        rows.push_back({q.Fields(0).AsString(),
                        KLBuildUsername(q.Fields(1).AsString(), q.Fields(2).AsString(), q.Fields(5).AsString(),
                                        q.Fields(4).AsString(), q.Fields(3).AsInteger(), q.Fields(0).AsString(), false,
                                        false)});
    });
    return rows;
}

// The price tables valid today, active, by name (each table once).
std::vector<TKLProjectTreeMenuRow> pricetableRows()
{
    std::vector<TKLProjectTreeMenuRow> rows;
    // The tables come from the cache and not from a query; if the cache does not exist yet, the
    // menu has no price tables.
    const TKLCaches *caches = KLCachesIfExist();
    if (!caches || !caches->Pricetables)
        return rows;
    const TDateTime today = Today();
    for (const auto &t : caches->Pricetables->Pricetables) {
        if (!t->active || !t->IsValidOn(today))
            continue;
        // Several cached entries can share one pricetable_id_nr. The first one valid today
        // supplies the caption, and later ones with the same key are skipped.
        const bool known = std::any_of(rows.begin(), rows.end(), [&](const TKLProjectTreeMenuRow &r) {
            return r.key == t->pricetable_id_nr;
        });
        if (!known)
            rows.push_back({t->pricetable_id_nr, t->pricetablename, -1});
    }
    // Sorting comes last, so which duplicate was kept depends on the cache's order and not on the
    // names.
    std::sort(rows.begin(), rows.end(), [](const TKLProjectTreeMenuRow &a, const TKLProjectTreeMenuRow &b) {
        return a.caption.localeAwareCompare(b.caption) < 0;
    });
    return rows;
}

} // namespace

// Stores functions, not rows, so the queries run when a submenu asks for its rows. The project and
// client keys are captured as copies and remain valid after the context is gone. Without a focused
// row both are empty.
void KLProjectsDefaultMenuRows(const TqvKLTreeProjects &tree, TKLProjectTreeMenuContext &c)
{
    Q_UNUSED(tree);
    const QString project = c.node ? c.node->project_nr : QString();
    const QString client = c.node ? c.node->client_nr : QString();
    c.quickAccess = [] { return quickAccessRows(); };
    c.inChargeUsers = [project] { return inChargeRows(project); };
    c.contacts = [client] { return fromClientRows(KLReadClientMainContactRows(client)); };
    c.workgroups = [] { return fromClientRows(KLReadClientWorkgroupRows()); };
    c.pricetables = [] { return pricetableRows(); };
}

TKLProjectTreeMenuContext TqvKLTreeProjects::MenuContext() const
{
    TKLProjectTreeMenuContext c;
    c.look = Look();
    // While the list is being read the node stays unset, and the menu is then built as if no row
    // had the focus.
    if (!IsReading)
        if (const TProjectRec *focused = Rec(FocusedNode()))
            c.node = *focused;
    c.popupColumn = PopupmenuColumn;
    QToolBar *main = Toolbar();
    QToolBar *filter = ToolbarFilter();
    c.hasToolbar = main != nullptr;
    // A tree may have no main toolbar; the test for null comes first so that the caption check is
    // reached with a real one.
    c.toolbarShowsCaptions = main && KLToolbarShowsCaptions(main);
    c.collapseButtonsShown =
        KLTreeButtonShown(main, filter, pmcprCollapseAll) || KLTreeButtonShown(main, filter, pmcprExpandAll);
    c.showFilterVisibility = HasOption(klopShowFilterVisibility);
    // States 0 to 6 are asked one by one. The custom states are added afterwards from the filter's
    // own list, so activeStates holds the fixed ones first.
    for (int s = 0; s <= 6; ++s)
        if (KLProjectstateIsActive(s))
            c.activeStates << s;
    for (int s : KLProjectStatusFilterStates())
        if (s >= 100 && s <= 109) {
            // A single state from 100 to 109 is enough: 103 in the filter list sets customStates
            // and is added as active, while 6 was dealt with by the loop above.
            c.customStates = true;
            c.activeStates << s;
        }
    c.recordLimit = LimitRecordCount;
    c.today = Today();
    const TKLProjectsEnv env = Env();
    // Fields are numbered from 1 but stored from index 0, so field 3 is userfields[2]. Inactive
    // fields are stored too, which keeps that relation intact.
    for (int n = 1; n <= 10; ++n) {
        const TKLProjectsUserfield field = KLProjectsUserfield(env.userfieldCaptions, n);
        c.userfields.push_back({field.caption, field.active});
    }
    c.projecttypes = projecttypeRows;
    c.filterProjecttypes = projecttypeRows;
    const QString pricetable = c.node ? c.node->pricetable_id_nr : QString();
    const QString user = c.node ? c.node->user_nr : QString();
    // The keys are captured by value: the function may be called after this method has returned,
    // when c is no longer there to refer to.
    c.pricegroups = [pricetable, user] {
        std::vector<TKLProjectTreeMenuRow> rows;
        for (const TKLMenuPricegroup &g : KLReadMenuPricegroups(pricetable, user))
            rows.push_back({g.key, g.name, -1});
        return rows;
    };
    // The hook runs last, so it sees the finished context and may replace any row function set
    // above. If the slot is empty, the sources it would add stay unset.
    if (const TKLProjectsMenuRowsHook rows = KLProjectsMenuRowsHook().get())
        rows(*this, c);
    return c;
}

void TqvKLTreeProjects::AddMenuItems(QMenu *menu, const TKLProjectTreeMenu &items)
{
    KLAddTreeMenuItems(*this, menu, nullptr, items);
}

void TqvKLTreeProjects::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
    QMenu *menu = PopupMenuOf(Sender);
    if (!menu)
        return;
    const TKLProjectTreeMenuContext context = MenuContext();
    TKLTreeMenuHandlers handlers = KLTreeMenuHandlers(*this);
    // The tree's usual filler is captured as base before it is replaced, so the new one can pass
    // on whatever does not concern reports. The report group is worked out now, from the same
    // context as the menu items.
    handlers.fill = [this, base = handlers.fill, group = KLProjectTreeReportGroup(context)](
                        TKLTreeMenuFiller filler, QMenu *owner, QAction *parent) {
        if (filler != TKLProjectTreeMenuFiller::Reports) {
            if (base)
                base(filler, owner, parent);
            return;
        }
        QMenu *reports = parent->menu();
        // A submenu already attached to the item is reused; a new one is owned by the surrounding
        // menu and goes away with it.
        if (!reports) {
            reports = new QMenu(owner);
            parent->setMenu(reports);
        }
        report::FillReportGroupMenu(reports, group, [this](QObject *item) { ReportMenuItemClick(item); });
        // the submenu shows only with reports to offer
        parent->setVisible(!reports->actions().isEmpty());
    };
    KLAddTreeMenuItems(menu, nullptr, KLProjectTreePopupMenu(context), handlers);
    // Separators are tidied up after the items and their submenus have been added, since a group
    // without entries can leave two of them side by side.
    PopupmenuStripDuplicateSeperators(menu);
}

// Prints the report behind the clicked item. Senders of another type, and clicks while no printer
// is hooked in, do nothing.
void TqvKLTreeProjects::ReportMenuItemClick(QObject *sender)
{
    const auto *item = dynamic_cast<const TMenuItemExtended *>(sender);
    if (!item)
        return;
    const TKLProjectReportPrinter print = KLProjectReportPrintHook().get();
    if (!print)
        return;
    // The keys are read at the click and not when the menu was built. The master filter's keys go
    // in beside the selected ones, and the rule settles which of them the report uses.
    const TKLProjectTreeReportKeys keys = KLProjectTreeReportKeys(
        SelectedUser_Nr(), View.MasterClient_Nr, SelectedClient_Nr(), View.MasterParentProject_Nr, SelectedProject_Nr());
    // the report of today, without an end, done state or project state
    print(window(), QDir(GetReportPath()).filePath(item->String1), true, keys.user_nr, keys.client_nr,
          keys.project_nr, keys.project_nr, 1.0, 0, 0, 0);
}

// Empties the menu through the base class and, if it belongs to a toolbar button, fills it again
// at once from a fresh context. Other menus stay empty here; the context menu is filled in
// PopupmenuPopup().
void TqvKLTreeProjects::ClearMenu(QMenu *menu)
{
    TqvKLCustomTree::ClearMenu(menu);
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    // the new button's menu is that of its drop-down command
    const int tag = dropdown->Tag == int(pmcprNew) ? int(pmcprNewOpenPopupMenu) : dropdown->Tag;
    KLAddTreeMenuItems(*this, menu, nullptr, KLProjectTreeDropdownMenu(tag, MenuContext()));
}

} // namespace kl
