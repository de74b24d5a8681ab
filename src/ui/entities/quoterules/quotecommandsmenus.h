#pragma once
// The context menu and the toolbar drop-down menus of the quote list as data
// (kltreemenuitems.h): every entry enabled by the command rules, the radio
// groups of grouping, state, date and template filter checked at the
// current value; a template offers no state submenu, no order confirmation,
// no reminder and no conversion (those entries are left out, not greyed).

#include "kltreemenuitems.h"
#include "quotecommandsstate.h"

#include <QStringList>

namespace kl {

struct TKLQuoteMenuContext {
    TKLQuoteTreeLook look;
    bool hasToolbar = true;
    bool toolbarShowsCaptions = true;
    QStringList userfieldCaptions;   // user fields 1..10 ("" for an inactive one)
    QString insertKeyName = QStringLiteral("Einfg");
    QString deleteKeyName = QStringLiteral("Entf");
};

TKLTreeMenu KLQuoteGroupByMenu(const TKLQuoteMenuContext &context);
TKLTreeMenu KLQuoteStatusMenu(const TKLQuoteMenuContext &context);
TKLTreeMenu KLQuoteDateFilterMenu(const TKLQuoteMenuContext &context);
TKLTreeMenu KLQuoteTemplateFilterMenu(const TKLQuoteMenuContext &context);
TKLTreeMenu KLQuoteExportMenu(const TKLQuoteMenuContext &context);
TKLTreeMenu KLQuoteNewMenu(const TKLQuoteMenuContext &context);
// The drop-down of the toolbar button with the tag (17, 28, 47, 48, 52, 57),
// with its title on top when the toolbar shows no captions; empty for others.
TKLTreeMenu KLQuoteDropdownMenu(int tag, const TKLQuoteMenuContext &context);
// The context menu of the focused node.
TKLTreeMenu KLQuotePopupMenu(const TKLQuoteMenuContext &context);

} // namespace kl
