// Toolbars, menus, configuration commands, keys and the own window of the
// data-bound tree.

#include "klcustomtree.h"

#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>

namespace kl {

void TqvKLCustomTree::ClearMenu(QMenu *menu)
{
    if (menu)
        menu->clear();
}

void TqvKLCustomTree::PopupmenuPopup(QObject *Sender)
{
    ClearMenu(qobject_cast<QMenu *>(Sender));
}

void TqvKLCustomTree::PopupmenuClick(QObject *) {}

void TqvKLCustomTree::ToolbuttonClick(QObject *) {}

void TqvKLCustomTree::CreatePopupmenu() {}

void TqvKLCustomTree::CreateToolbar() {}

void TqvKLCustomTree::CreateToolbarPopupmenu() {}

void TqvKLCustomTree::OpenInWindow(QWidget *, const QString &, const QString &, const QString &, QWidget *) {}

QString TqvKLCustomTree::ExecuteConfigCommand(int, const QString &, const QString &)
{
    return QString();
}

TqvKLCustomTree *TqvKLCustomTree::CreateNewTreeView(QWidget *)
{
    return nullptr;
}

void TqvKLCustomTree::ToolbarPopupmenuPopup(QObject *) {}

void TqvKLCustomTree::PopupmenuStripDuplicateSeperators(QMenu *) {}

void TqvKLCustomTree::OpenToolbarpopupmenu(QWidget *) {}

void TqvKLCustomTree::FillViewSettingsMenu(QMenu *, QAction *) {}

void TqvKLCustomTree::FillVisibilityMenu(QMenu *, QAction *) {}

void TqvKLCustomTree::FillPrintViewMenu(QMenu *, QAction *) {}

void TqvKLCustomTree::FillToolbarMenu(QMenu *, QAction *) {}

void TqvKLCustomTree::ViewSettingsMenuPopup(QMenu *) {}

void TqvKLCustomTree::VisibilityMenuPopup(QMenu *) {}

void TqvKLCustomTree::PrintViewMenuPopup(QMenu *) {}

void TqvKLCustomTree::ConfigMenuItemClick(QObject *) {}

void TqvKLCustomTree::ConfigToolbuttonClick(QObject *) {}

void TqvKLCustomTree::ApplyToolbarFonts() {}

void TqvKLCustomTree::AutoSizeToolbar(QToolBar *) {}

void TqvKLCustomTree::AutoSizeToolbars() {}

void TqvKLCustomTree::ApplyVisibleButtons() {}

TToolbuttonExtended *TqvKLCustomTree::SetToolbuttonCaption(QToolBar *, int, const QString &, const QString &)
{
    return nullptr;
}

void TqvKLCustomTree::SetToolbuttonHint(QToolBar *, int, const QString &) {}

void TqvKLCustomTree::SetToolbuttonVisibleByTag(QToolBar *, int, bool) {}

void TqvKLCustomTree::SetSeparatorVisible(QToolBar *, const QString &, bool) {}

void TqvKLCustomTree::SetNamedControlVisible(QToolBar *, const QString &, int) {}

bool TqvKLCustomTree::SetSeparatorVisibleForTags(QToolBar *, const QString &, const QList<int> &)
{
    return false;
}

void TqvKLCustomTree::OnCloseForm(QWidget *) {}

void TqvKLCustomTree::keyPressEvent(QKeyEvent *event)
{
    QTreeView::keyPressEvent(event);
}

void TqvKLCustomTree::keyReleaseEvent(QKeyEvent *event)
{
    QTreeView::keyReleaseEvent(event);
}

void TqvKLCustomTree::mousePressEvent(QMouseEvent *event)
{
    QTreeView::mousePressEvent(event);
}

void TqvKLCustomTree::contextMenuEvent(QContextMenuEvent *event)
{
    QTreeView::contextMenuEvent(event);
}

} // namespace kl
