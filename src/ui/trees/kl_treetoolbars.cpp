/*
 * Keeps the caption mode, list style and height of a toolbar and its buttons in step. Whether
 * captions show is read back from the toolbar's own Qt button style, while the list style lives in
 * a dynamic property, because an icon-only toolbar could not express it. Both setters end in
 * KLSetToolbarShowCaptions, which passes the style on to the buttons. Neither setter changes a
 * height, so KLAutoSizeToolbar has to run after them.
 */
#include "kl_treetoolbars.h"

#include "kl_panels.h"
#include "kl_toolbarflow.h"
#include "kl_toolbuttons.h"

#include <QLayout>
#include <QToolBar>

#include <algorithm>

namespace kl {

namespace {

const char *const ListStyleProperty = "klListStyle";

Qt::ToolButtonStyle buttonStyle(bool showCaptions, bool listStyle)
{
    if (!showCaptions)
        return Qt::ToolButtonIconOnly;
    return listStyle ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextUnderIcon;
}

} // namespace

int KLToolbarButtonHeight(bool showCaptions, bool listStyle)
{
    if (!showCaptions)
        return 23;
    return listStyle ? 30 : 33;
}

bool KLToolbarListStyle(const QToolBar *toolbar)
{
    return toolbar && toolbar->property(ListStyleProperty).toBool();
}

void KLSetToolbarListStyle(QToolBar *toolbar, bool list)
{
    if (!toolbar)
        return;
    toolbar->setProperty(ListStyleProperty, list);
    // Applies the caption state again, as the property alone changes no button; without captions
    // the toolbar stays icon-only and the list style shows once they are switched on.
    KLSetToolbarShowCaptions(toolbar, KLToolbarShowsCaptions(toolbar));
}

bool KLToolbarShowsCaptions(const QToolBar *toolbar)
{
    return toolbar && toolbar->toolButtonStyle() != Qt::ToolButtonIconOnly;
}

void KLSetToolbarShowCaptions(QToolBar *toolbar, bool show)
{
    if (!toolbar)
        return;
    const Qt::ToolButtonStyle style = buttonStyle(show, KLToolbarListStyle(toolbar));
    toolbar->setToolButtonStyle(style);
    // buttons placed as widgets do not follow the toolbar's style by themselves
    for (TToolbuttonExtended *button : KLToolbarButtons(toolbar))
        if (button->Style() != tbsSeparator)
            button->setToolButtonStyle(style);
}

void KLAutoSizeToolbar(QToolBar *toolbar)
{
    // isHidden() is true for an explicitly hidden toolbar, so one whose window is merely not shown
    // yet is still sized.
    if (!toolbar || toolbar->isHidden())
        return;
    const bool captions = KLToolbarShowsCaptions(toolbar);
    const int height = KLToolbarButtonHeight(captions, KLToolbarListStyle(toolbar));
    if (QLayout *layout = toolbar->layout()) {
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    for (TToolbuttonExtended *button : KLToolbarButtons(toolbar))
        button->setFixedHeight(height);
    // as high as one row of buttons, or as the rows they wrap into where the toolbar is too narrow
    const TKLToolbarStrip *strip = KLFindToolbarStrip(toolbar);
    if (QLayout *layout = toolbar->layout(); strip && layout)
        layout->activate();   // buttons placed since the last layout pass are measured at the toolbar's width
    const int toolbarHeight = std::max(height, strip ? strip->RowsHeight() : 0);
    toolbar->setFixedHeight(toolbarHeight);
    QWidget *parent = toolbar->parentWidget();
    if (!parent)
        return;
    if (!qobject_cast<TqvGroupboxPanel *>(parent) && qobject_cast<QFrame *>(parent) && !parent->isWindow()) {
        // One row of 30 pixels with captions gives a 40 pixel frame; rows of 60 pixels in total
        // raise it to 60.
        const int panelHeight = std::max(toolbarHeight, captions ? 40 : 25);
        parent->setMinimumHeight(panelHeight);
        parent->resize(parent->width(), panelHeight);
    }
    parent->updateGeometry();
    if (QLayout *layout = parent->layout())
        layout->activate();
}

bool KLTreeButtonShown(const QToolBar *main, const QToolBar *filter, int tag)
{
    for (const QToolBar *bar : {main, filter}) {
        if (!bar)
            continue;
        // The first toolbar holding the tag decides, even when its button is hidden and the other
        // toolbar has one too.
        if (const TToolbuttonExtended *button = GetToolbuttonByTag(bar, tag))
            return button->ButtonVisible() && !bar->isHidden();
    }
    return false;
}

} // namespace kl
