#include "timestampsmenuadapter.h"

#include "kl_treemenus.h"

#include <QMenu>

namespace kl {

void KLAddTimestampsMenuItems(QMenu *menu, QAction *parent, const TKLTimestampsMenu &items,
                              const TKLTimestampsMenuHandlers &handlers)
{
    if (!menu)
        return;
    for (const TKLTimestampsMenuItem &i : items) {
        if (i.isSeparator()) {
            if (TMenuItemExtended *separator = AddMenuSeparator(menu, parent))
                separator->setVisible(i.visible);
            continue;
        }
        const bool plain = i.kind == TKLTimestampsMenuItemKind::Item;
        TKLNotifyEvent click;
        if (plain)
            click = i.commentItem ? handlers.onCommentClick : handlers.onClick;
        TMenuItemExtended *item = AddPopupMenuItem(menu, parent, KLMenuShownCaption(i.caption), click, i.command, i.image,
                                                   i.enabled, i.visible, i.bold, i.radioGroup, i.checked, i.string1);
        if (!item)
            continue;
        item->String2 = i.string2;
        item->String3 = i.string3;
        item->Guid_Nr = i.guid_nr;
        if (i.autoCheck)
            item->setCheckable(true);
        if (i.separatorBefore)
            InsertSeparatorBefore(item);
        if (i.kind == TKLTimestampsMenuItemKind::Submenu) {
            if (i.filler != TKLTimestampsMenuFiller::None && handlers.fill)
                handlers.fill(i.filler, menu, item);
            KLAddTimestampsMenuItems(menu, item, i.children, handlers);
            // a sub-menu with nothing to offer still opens, empty
            if (!item->menu())
                item->setMenu(new QMenu(menu));
            KLStripDuplicateSeparators(item->menu());
        }
    }
}

} // namespace kl
