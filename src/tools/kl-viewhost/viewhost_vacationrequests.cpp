// The view "vacation-requests" and the dialog "vacationrequest-edit" of kl-viewhost.
#include "viewhost_vacationrequests.h"

#include "viewhost_treeform.h"
#include "viewhost_wtdialogs.h"

#include "wtvacationrequestedit.h"
#include "wtvacationrequestlist.h"

#include "klcurrentuser.h"

namespace kl::viewhost {

TViewhostView CreateVacationRequestsView(const TViewhostContext &context)
{
    // the work-time module (its rights) and the caches, before the list asks them
    LoadWorktimeLists();
    auto list = std::make_unique<TqvWTTreeVacationRequests>();
    list->SetDisplayDataWithoutMaster(true);
    list->SetOptionsExt({wtoevrShowGroupBy, wtoevrShowDateFilter});
    list->SetOption(klopShowButtonRefresh, true);
    TqvWTTreeVacationRequests *tree = list.get();
    // everyone's requests by name (or the one employee of --key)
    const QString master = context.key;
    QObject::connect(tree, &TqvKLCustomTree::OnAfterReadUserparams, tree, [tree, master] {
        tree->SetGroupBy(wtgbvrNone);
        tree->SetFilterDate(klfdDateAll);
        tree->SetMasterUser_nr(master);
        tree->SetSortDirection(Qt::AscendingOrder);
    });
    // the first request chosen, so that its workflow commands show
    QObject::connect(tree, &TqvKLCustomTree::OnAfterRead, tree, [tree] {
        if (!tree->SelectedData())
            for (PVirtualNode node = tree->GetFirst(); node; node = tree->GetNext(node))
                if (const PVacationrequestRec rec = TqvWTTreeVacationRequests::Rec(node);
                    rec && rec->Nodetype == ntvrVacationRequest) {
                    tree->SetSelectedVacationRequest_Nr(rec->vacationrequest_nr);
                    break;
                }
    });
    TViewhostContext treecontext = context;
    treecontext.key.clear();
    return TreeView(std::move(list), treecontext);
}

QWidget *OpenVacationRequestEditDialog(const TViewhostContext &context, QWidget *owner)
{
    LoadWorktimeLists();
    const QString request = GivenOrFirstKey(
        context.key, QStringLiteral("select vacationrequest_nr from vacationrequests where storniert is null order by "
                                    "date_begin, vacationrequest_nr"));
    auto *form = new TfrmVacationrequestEditWT(owner);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (request.isEmpty() || !form->LoadObject(request))
        form->InitNewObject(QString(), KLCurrentUser().userNr, 0, 0, QString());
    form->show();
    return form;
}

} // namespace kl::viewhost
