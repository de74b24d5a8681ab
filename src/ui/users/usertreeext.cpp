#include "usertreeext.h"

#include "usereditentry.h"

#include "kl_treelistreportof.h"

namespace kl {

using namespace report;

TqvKLTreeUsersExt::TqvKLTreeUsersExt(QWidget *parent) : TqvKLTreeUsers(parent)
{
    UserEditOpener = [](QWidget *owner, const QString &user_nr, const QString &workgroup_nr) {
        return ShowUserEdit(owner, user_nr, QString(), workgroup_nr);
    };
    ReportOpener = [](QWidget *owner, const TKLTreeListReport &list) { return BuildTreeListReport(owner, list); };
    OnActionNewClicked = [this](QObject *, QString &key, bool &reread) {
        key.clear();
        reread = UserEditOpener && UserEditOpener(window(), QString(), ExternalSelectedWorkgroup_Nr());
    };
    OnActionEditClicked = [this](QObject *, QString &key, bool &reread) {
        const QString first = key.section(u';', 0, 0);
        reread = !first.isEmpty() && UserEditOpener && UserEditOpener(window(), first, QString());
    };
}

TqvKLCustomTree *TqvKLTreeUsersExt::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeUsersExt(parentcontrol);
}

bool TqvKLTreeUsersExt::ExecuteActionEdit(const QString &guid_nr)
{
    if (ReadOnly())
        return false;
    return TqvKLTreeUsers::ExecuteActionEdit(guid_nr);
}

TKLTreeListReport TqvKLTreeUsersExt::PrintList() const
{
    // the selected employees when several are selected, else every listed one
    const bool onlySelected = SelectedUsersCount() > 1;
    return KLTreeShownColumnsListReport(*this, QStringLiteral("Mitarbeiter"), uhcLastname,
                                        [this, onlySelected](const TVirtualNode *n) {
                                            const PUserRec r = Rec(n);
                                            return r && r->nodetype == ntuUser && (!onlySelected || Selected(n));
                                        });
}

bool TqvKLTreeUsersExt::Print(const QString &, bool)
{
    return ReportOpener && ReportOpener(window(), PrintList());
}

} // namespace kl
