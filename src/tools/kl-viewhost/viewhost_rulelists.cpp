// The views "overtimerules" and "breaktimerules" of kl-viewhost.
#include "viewhost_rulelists.h"

#include "viewhost_treeform.h"
#include "viewhost_wtdialogs.h"

#include "wtrulelist.h"

namespace kl::viewhost {

namespace {

template <class List>
TViewhostView RuleListView(const TViewhostContext &context)
{
    // the work-time module (its rights) and the rule lists, before the list asks them
    LoadWorktimeLists();
    auto list = std::make_unique<List>();
    list->SetOption(klopShowButtonRefresh, true);
    return WorktimeListView(std::move(list), context);
}

} // namespace

TViewhostView CreateOvertimeRulesView(const TViewhostContext &context)
{
    return RuleListView<TqvWTTreeOvertimeRules>(context);
}

TViewhostView CreateBreaktimeRulesView(const TViewhostContext &context)
{
    return RuleListView<TqvWTTreeBreaktimeRules>(context);
}

} // namespace kl::viewhost
