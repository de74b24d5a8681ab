// The view "absencetypes" of kl-viewhost.
#include "viewhost_absencetypes.h"

#include "viewhost_treeform.h"
#include "viewhost_wtdialogs.h"

#include "wtabsencetypelist.h"

#include <QPointer>

namespace kl::viewhost {

TViewhostView CreateAbsencetypesView(const TViewhostContext &context)
{
    // the work-time module (its rights) and the caches, before the list asks them
    LoadWorktimeLists();
    auto list = std::make_unique<TqvWTTreeAbsencetypes>();
    list->SetOption(klopShowButtonRefresh, true);
    list->ShowGroupBy = true;
    QPointer<TqvWTTreeAbsencetypes> tree(list.get());
    TViewhostView view = WorktimeListView(std::move(list), context);
    // grouped by category whatever the user's setting says, every group open
    if (tree)
        tree->GroupBy = wtgbabtCategory;
    auto start = view.start;
    view.start = [tree, start](const TViewhostReady &ready, const TViewhostFail &fail) {
        start(
            [tree, ready] {
                if (tree) {
                    tree->FullExpand();
                    tree->DisplayStatus();
                }
                ready();
            },
            fail);
    };
    return view;
}

} // namespace kl::viewhost
