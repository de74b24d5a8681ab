// The context menu, the toolbar drop-down menus and the cell menu of the task
// tree: the facts of the moment go into the menu data, the items become menu
// items (the lists' one builder) whose clicks go to the dispatcher.
#include "tasktree.h"

#include "enumcaptions.h"
#include "kl_iconlists.h"
#include "kl_mrucombobox.h"
#include "kl_popupmenu.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "kluserparams.h"
#include "states.h"
#include "kl_treemenubuilder.h"

#include <QMenu>
#include <QToolBar>

namespace kl {

namespace {

// The buttons whose being shown changes what the context menu offers.
constexpr int kTaskMenuButtonTags[] = {
    pmctGroupByOpenPopupmenu,       pmctFilterOpenPopupmenu,        pmctFilterTaskstateOpenPopupMenu,
    pmctFilterPriorityOpenPopupMenu, pmctFilterCategoryOpenPopupMenu, pmctSendTasksToOutlook,
    pmctImportTasksFromOutlook,     pmctCollapseAll,                pmctExpandAll,
    300};

// The category colours are drawn anew before a menu that shows them.
void refillTaskCategoryImages(bool needed)
{
    if (!needed)
        return;
    if (TKLImageList *list = GetTodoCategoryIconList())
        KLFillTodoCategoryImages(*list);
}

bool taskMenuHasCategories(const TKLTreeMenu &items)
{
    for (const TKLTreeMenuItem &i : items)
        if (i.childImages == TKLTreeMenuImages::TodoCategories || taskMenuHasCategories(i.children))
            return true;
    return false;
}

} // namespace

TKLTaskTreeMenuContext TqvKLTreeTodo::MenuContext() const
{
    TKLTaskTreeMenuContext c;
    c.look = Look();
    c.popupColumn = PopupmenuColumn;
    QToolBar *main = Toolbar();
    QToolBar *filter = ToolbarFilter();
    c.hasToolbar = main != nullptr;
    c.toolbarShowsCaptions = !main || KLToolbarShowsCaptions(main);
    for (int tag : kTaskMenuButtonTags)
        if (KLTreeButtonShown(main, filter, tag))
            c.buttonsShown.insert(tag);
    for (int s = 0; s <= 11; ++s)
        if (KLTaskstateIsActive(s))
            c.activeStates << s;
    for (int s = 100; s <= 104; ++s)
        if (KLTaskstateIsActive(s))
            c.activeStates << s;
    for (int position = 0; position <= 30; ++position) {
        const int state = KLGetTaskstateByOrderpos(position);
        if (state < 0)
            continue;
        c.cacheHoldsStates = true;
        c.statesByOrder << state;
    }
    for (int n = 1; n <= 5; ++n) {
        const TKLTodoUserfield field = KLTodoUserfield(slUserdef, n);
        c.userfields.push_back({field.caption, field.shown});
    }
    if (c.look.focused)
        c.recentComments = KLMRUReadList(KLUserParams(),
                                         QStringLiteral("MRUTaskStateComment_%1").arg(c.look.focused->TaskState), 20,
                                         {});
    if (MenuReadersProvider)
        MenuReadersProvider(c);
    else
        KLSetTaskTreeMenuReaders(c);
    return c;
}

void TqvKLTreeTodo::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
    QMenu *menu = PopupMenuOf(Sender);
    if (!menu)
        return;
    const TKLTaskTreeMenuContext context = MenuContext();
    const TKLTreeMenu items = KLTaskTreePopupMenu(context);
    const TKLTreeMenuImages images = KLTaskTreePopupMenuImages(context);
    refillTaskCategoryImages(taskMenuHasCategories(items) || images == TKLTreeMenuImages::TodoCategories);
    KLAddTreeMenuItems(*this, menu, nullptr, items, images);
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvKLTreeTodo::ClearMenu(QMenu *menu)
{
    TqvKLCustomTree::ClearMenu(menu);
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    // the new button's menu is that of its drop-down command
    const int tag = dropdown->Tag == int(pmctNew) ? int(pmctNewOpenPopupmenu) : dropdown->Tag;
    const TKLTreeMenu items = KLTaskTreeDropdownMenu(tag, MenuContext());
    const TKLTreeMenuImages images = KLTaskTreeDropdownImages(tag);
    refillTaskCategoryImages(images == TKLTreeMenuImages::TodoCategories);
    KLAddTreeMenuItems(*this, menu, nullptr, items, images);
}

void TqvKLTreeTodo::FillNewButtonMenu(QMenu *menu)
{
    if (!menu)
        return;
    menu->clear();
    KLAddTreeMenuItems(*this, menu, nullptr, KLTaskTreeNewMenu(MenuContext()));
}

bool TqvKLTreeTodo::FillPopupMenuStartStop(int column, const TTodoRec &rec)
{
    if (!PopupMenuStartStop)
        return false;
    auto *menu = static_cast<QMenu *>(PopupMenuStartStop);
    menu->clear();
    KLAddTreeMenuItems(*this, menu, nullptr, KLTaskTreeCellMenu(column, rec, MenuContext()));
    return !menu->actions().isEmpty();
}

void TqvKLTreeTodo::FillCellMenu(QMenu *menu, TKLTodoClickMenu kind, const TTodoRec &rec)
{
    if (!menu)
        return;
    const int column = kind == TKLTodoClickMenu::StartStop  ? int(todocol::vtcActions)
                       : kind == TKLTodoClickMenu::Taskstate ? int(todocol::vtcTaskstate)
                       : kind == TKLTodoClickMenu::Priority  ? int(todocol::vtcPriority)
                                                             : -1;
    if (column >= 0)
        KLAddTreeMenuItems(*this, menu, nullptr, KLTaskTreeCellMenu(column, rec, MenuContext()));
}

} // namespace kl
