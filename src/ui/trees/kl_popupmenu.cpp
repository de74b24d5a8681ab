#include "kl_popupmenu.h"

#include "businessterms.h"

namespace kl {

TqvKLPopupMenu::TqvKLPopupMenu(QWidget *parent) : TqvPopupMenu(parent)
{
    // Runs while the menu is about to show, before it lays out its items, so
    // the translated captions get their room.
    connect(this, &QMenu::aboutToShow, this, [this] { DoPopup(); });
}

void TqvKLPopupMenu::DoPopup()
{
    if (OnAfterPopup)
        OnAfterPopup(this);
    Translate();
}

void TqvKLPopupMenu::Translate()
{
    if (!KLBusinessTranslationsActive())
        return;
    for (QAction *action : actions())
        if (!action->isSeparator())
            action->setText(KLTranslateBusinessTerms(action->text()));
}

} // namespace kl
