// The view "vacation-accounts" and the dialog "vacationaccount-edit" of kl-viewhost.
#include "viewhost_vacationaccounts.h"

#include "kl_clock.h"

#include "klcurrentuser.h"

#include "viewhost_treeform.h"
#include "viewhost_wtdialogs.h"

#include "wtvacationaccountedit.h"
#include "wtvacationaccountlist.h"

namespace kl::viewhost {

TViewhostView CreateVacationAccountsView(const TViewhostContext &context)
{
    // the work-time module (its rights) and the employments, before the list asks them
    LoadWorktimeLists();
    auto list = std::make_unique<TqvWTTreeVacationaccounts>();
    // as an administrator's overview shows them: everyone's, by employee, every group open
    list->SetDisplayDataWithoutMaster(true);
    list->SetOption(klopShowButtonRefresh, true);
    TqvWTTreeVacationaccounts *tree = list.get();
    QObject::connect(tree, &TqvKLCustomTree::OnAfterReadUserparams, tree, [tree] { tree->GroupBy = wtgbvaUser; });
    QObject::connect(tree, &TqvKLCustomTree::OnAfterRead, tree, [tree] { tree->FullExpand(); });
    return WorktimeListView(std::move(list), context);
}

QWidget *OpenVacationAccountDialog(const TViewhostContext &context, QWidget *owner)
{
    LoadWorktimeLists();
    QString key = GivenOrFirstKey(context.key, QStringLiteral("select vacationaccount_nr from vacationaccounts where "
                                                              "storniert is null order by date_created desc"))
                      .trimmed();
    if (key.isEmpty()) {
        // an empty database: a new account of the signed-in user for this year
        ShowVacationaccountNew(owner, key, KLCurrentUserNr(), Now().toQDate().year(), 0, 0, 0, 0);
        return nullptr;
    }
    ShowVacationaccountEdit(owner, key);
    return nullptr;
}

} // namespace kl::viewhost
