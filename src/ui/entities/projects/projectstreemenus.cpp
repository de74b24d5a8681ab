// The context menu and the toolbar drop-down menus of the project tree: the
// facts of the moment go into the menu data, the items become menu items
// whose clicks go to the dispatcher.
#include "projectstree.h"

#include "kl_clock.h"
#include "kl_popupmenu.h"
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

THookSlot<TKLProjectsMenuRowsHook> &KLProjectsMenuRowsHook()
{
    static THookSlot<TKLProjectsMenuRowsHook> slot;
    return slot;
}

namespace {

std::vector<TKLProjectTreeMenuRow> projecttypeRows()
{
    std::vector<TKLProjectTreeMenuRow> rows;
    for (const TKLMenuProjecttype &t : KLReadMenuProjecttypes())
        rows.push_back({t.key, t.name, -1});
    return rows;
}

} // namespace

TKLProjectTreeMenuContext TqvKLTreeProjects::MenuContext() const
{
    TKLProjectTreeMenuContext c;
    c.look = Look();
    if (!IsReading)
        if (const TProjectRec *focused = Rec(FocusedNode()))
            c.node = *focused;
    c.popupColumn = PopupmenuColumn;
    QToolBar *main = Toolbar();
    QToolBar *filter = ToolbarFilter();
    c.hasToolbar = main != nullptr;
    c.toolbarShowsCaptions = main && KLToolbarShowsCaptions(main);
    c.collapseButtonsShown =
        KLTreeButtonShown(main, filter, pmcprCollapseAll) || KLTreeButtonShown(main, filter, pmcprExpandAll);
    c.showFilterVisibility = HasOption(klopShowFilterVisibility);
    for (int s = 0; s <= 6; ++s)
        if (KLProjectstateIsActive(s))
            c.activeStates << s;
    for (int s : KLProjectStatusFilterStates())
        if (s >= 100 && s <= 109) {
            c.customStates = true;
            c.activeStates << s;
        }
    c.recordLimit = LimitRecordCount;
    c.today = Today();
    const TKLProjectsEnv env = Env();
    for (int n = 1; n <= 10; ++n) {
        const TKLProjectsUserfield field = KLProjectsUserfield(env.userfieldCaptions, n);
        c.userfields.push_back({field.caption, field.active});
    }
    c.projecttypes = projecttypeRows;
    c.filterProjecttypes = projecttypeRows;
    const QString pricetable = c.node ? c.node->pricetable_id_nr : QString();
    const QString user = c.node ? c.node->user_nr : QString();
    c.pricegroups = [pricetable, user] {
        std::vector<TKLProjectTreeMenuRow> rows;
        for (const TKLMenuPricegroup &g : KLReadMenuPricegroups(pricetable, user))
            rows.push_back({g.key, g.name, -1});
        return rows;
    };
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
    handlers.fill = [this, base = handlers.fill, group = KLProjectTreeReportGroup(context)](
                        TKLTreeMenuFiller filler, QMenu *owner, QAction *parent) {
        if (filler != TKLProjectTreeMenuFiller::Reports) {
            if (base)
                base(filler, owner, parent);
            return;
        }
        QMenu *reports = parent->menu();
        if (!reports) {
            reports = new QMenu(owner);
            parent->setMenu(reports);
        }
        report::FillReportGroupMenu(reports, group, [this](QObject *item) { ReportMenuItemClick(item); });
        // the submenu shows only with reports to offer
        parent->setVisible(!reports->actions().isEmpty());
    };
    KLAddTreeMenuItems(menu, nullptr, KLProjectTreePopupMenu(context), handlers);
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvKLTreeProjects::ReportMenuItemClick(QObject *sender)
{
    const auto *item = dynamic_cast<const TMenuItemExtended *>(sender);
    if (!item)
        return;
    const TKLProjectReportPrinter print = KLProjectReportPrintHook().get();
    if (!print)
        return;
    const TKLProjectTreeReportKeys keys = KLProjectTreeReportKeys(
        SelectedUser_Nr(), View.MasterClient_Nr, SelectedClient_Nr(), View.MasterParentProject_Nr, SelectedProject_Nr());
    // the report of today, without an end, done state or project state
    print(window(), QDir(GetReportPath()).filePath(item->String1), true, keys.user_nr, keys.client_nr,
          keys.project_nr, keys.project_nr, 1.0, 0, 0, 0);
}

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
