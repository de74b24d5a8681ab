// The window of a tree view in kl-viewhost.
#include "viewhost_treeform.h"

#include "kl_exceptions.h"
#include "kladquery.h"
#include "klcustomtree.h"

#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

namespace kl::viewhost {

namespace {

// A tree window opens at the size an entity form has at first: the tree's own
// size hint (256 x 192) would make a thumbnail of it.
constexpr QSize kTreeWindowSize(1000, 600);


} // namespace

// The node becomes the focused and only selected one before PopupmenuPopup prepares the menu, so
// that whatever the menu takes from focus or selection belongs to this row. A null tree gives a
// null menu, so one test covers both.
QWidget *PopupTreeMenuAt(TqvKLCustomTree *tree, PVirtualNode node, int column)
{
    QMenu *menu = tree ? tree->PopupMenu() : nullptr;
    if (!menu || !node)
        return nullptr;
    tree->ClearSelection();
    tree->SetFocusedNode(node);
    tree->SetSelected(node, true);
    tree->PopupmenuPopup(menu);
    menu->popup(tree->viewport()->mapToGlobal(tree->visualRect(tree->IndexOfNode(node, column)).center()));
    return menu;
}

// Each call appends to the layout, so the order of the calls is the order from top to bottom. The
// window owns the toolbar, and the object name tells the bars of one window apart.
QToolBar *TreeWindowToolbar(QVBoxLayout *layout, QWidget *window, const char *name)
{
    auto *toolbar = new QToolBar(window);
    toolbar->setObjectName(QLatin1String(name));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(toolbar);
    return toolbar;
}

TViewhostView TreeView(std::unique_ptr<TqvKLCustomTree> tree, const TViewhostContext &context)
{
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // From here the window owns the tree as its Qt parent. The unique_ptr has to let go first, or
    // the tree would be deleted twice.
    TqvKLCustomTree *t = tree.release();
    t->setParent(window.get());
    t->SetToolbar(TreeWindowToolbar(layout, window.get(), "tbMain"));
    t->SetToolbarFilter(TreeWindowToolbar(layout, window.get(), "tbFilter"));
    t->SetToolbarViews(TreeWindowToolbar(layout, window.get(), "tbViews"));
    layout->addWidget(t, 1);
    // Called once the three toolbars are set and the tree has its place in the window.
    t->Loaded();
    window->resize(kTreeWindowSize);

    TViewhostView view;
    view.window = std::move(window);
    const QString key = context.key;
    // The start function is kept in the view and may run after the window is gone; the pointer is
    // null then and fail is called.
    QPointer<TqvKLCustomTree> reading(t);
    // Reading is left to this function so that callers can wrap it: CreateTasksView sets filter
    // and grouping before calling it and expands the tree in the ready it passes in.
    view.start = [reading, key](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (!reading)
            return fail(QStringLiteral("the tree is gone"));
        try {
            // A false result and an exception both end in fail, so ready means that the read went
            // through.
            if (!reading->Read(key))
                return fail(QStringLiteral("the tree read nothing (no user signed in?)"));
        } catch (const Exception &e) {
            return fail(e.message());
        } catch (const std::exception &e) {
            return fail(QString::fromLocal8Bit(e.what()));
        }
        ready();
    };
    return view;
}

// SQL parameters cannot stand for table or column names, so these two go into the text as they are
// and must be fixed names from the code. The key is bound as a parameter and may be any text.
bool KeyInTable(const char *table, const char *column, const QString &key)
{
    const auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) from %1 where %2 = :key")
                                         .arg(QLatin1String(table), QLatin1String(column)),
                                     {{QStringLiteral("key"), key}}, false);
    // A query that could not be opened counts as not found, so callers such as OpenTaskEditDialog
    // then treat the key as unknown.
    if (!q || !q->Active())
        return false;
    q->First();
    // count(*) gives one row even when nothing matches, so it is the number in it that decides: 0
    // means the key is not there.
    return !q->Eof() && q->Fields(0).AsInteger() > 0;
}

} // namespace kl::viewhost
