#pragma once
// What the link tests read of the lists and windows: a list in its window,
// the texts a tree shows, the tool bar button of a command, the entry of a
// menu by its caption.

#include "kl_inputevents.h"
#include "kl_toolbuttons.h"
#include "klcustomtree.h"

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace kl::test {

// A list in a window with its tool bar, as a list window places it.
template <typename Tree>
struct ListWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QToolBar *toolbar = nullptr;
    Tree *tree = nullptr;
    ListWindow()
    {
        auto *layout = new QVBoxLayout(window.get());
        toolbar = new QToolBar(window.get());
        tree = new Tree(window.get());
        layout->addWidget(toolbar);
        layout->addWidget(tree, 1);
        tree->SetToolbar(toolbar);
        window->resize(1200, 600);
    }
};

// Every cell text the tree shows, row by row.
inline QStringList treeTexts(const TqvKLCustomTree &tree)
{
    QStringList texts;
    const int columns = tree.model() ? tree.model()->columnCount() : 0;
    for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node))
        for (int c = 0; c < columns; ++c)
            if (const QString text = tree.IndexOfNode(node, c).data(Qt::DisplayRole).toString(); !text.isEmpty())
                texts << text;
    return texts;
}

// The button of the command on the tool bar (nullptr when it has none).
inline TToolbuttonExtended *toolButton(QToolBar *toolbar, int tag)
{
    if (!toolbar)
        return nullptr;
    for (TToolbuttonExtended *b : KLToolbarButtons(toolbar))
        if (b->Tag == tag)
            return b;
    return nullptr;
}

// The entry of the menu (or of its sub-menus) whose caption up to a tab is the text.
inline QAction *menuEntry(QMenu *menu, const QString &caption)
{
    if (!menu)
        return nullptr;
    for (QAction *a : menu->actions()) {
        if (a->text().section(u'\t', 0, 0).remove(u'&') == caption)
            return a;
        if (QAction *inner = menuEntry(a->menu(), caption))
            return inner;
    }
    return nullptr;
}

// The tab of the page control with the caption (or the caption and a count
// in brackets), clicked as a user clicks it; true when its page became the
// current one.
inline bool clickTab(QTabWidget *tabs, const QString &caption)
{
    if (!tabs)
        return false;
    QTabBar *bar = tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        if (const QString text = bar->tabText(i).remove(u'&').trimmed();
            (text == caption || text.startsWith(caption + QStringLiteral(" ("))) && bar->isTabVisible(i)) {
            mouseClick(bar, bar->tabRect(i).center());
            return tabs->currentIndex() == i;
        }
    return false;
}

} // namespace kl::test
