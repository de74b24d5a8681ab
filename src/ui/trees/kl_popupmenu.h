#pragma once
// The popup menu of the tree toolbars and menus: each time it pops up it calls
// OnAfterPopup and then translates the business terms of its top-level items.

#include "kl_qvmenu.h"

#include <functional>

namespace kl {

class TqvKLPopupMenu : public TqvPopupMenu {
public:
    explicit TqvKLPopupMenu(QWidget *parent = nullptr);

    // Called each popup with the menu, before the translation (handlers of
    // aboutToShow connected after construction run after both).
    std::function<void(QObject *sender)> OnAfterPopup;

    // While the business-term translation is active, every top-level item's
    // caption becomes its translation; sub-items keep their captions.
    void Translate();

protected:
    // The popup handling: OnAfterPopup, then Translate.
    virtual void DoPopup();
};

} // namespace kl
