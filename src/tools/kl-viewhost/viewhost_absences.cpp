// The view "absences" and the dialog "absence-edit" of kl-viewhost.
#include "viewhost_absences.h"

#include "viewhost_treeform.h"
#include "viewhost_wtdialogs.h"

#include "wtabsenceedit.h"
#include "wtabsencelist.h"

#include "klcurrentuser.h"

namespace kl::viewhost {

TViewhostView CreateAbsencesView(const TViewhostContext &context)
{
    // the work-time module (its rights) and the caches, before the list asks them
    LoadWorktimeLists();
    auto list = std::make_unique<TqvWTTreeAbsencesList>();
    list->SetDisplayDataWithoutMaster(true);
    list->SetColumnsAvailable({klalcDate, klalcAbsencename, klalcUsername, klalcHalfDay});
    list->SetOptionsExt({kloealShowGroupBy, kloealShowDateFilter});
    list->SetOption(klopShowButtonRefresh, true);
    TqvWTTreeAbsencesList *tree = list.get();
    // everyone's days by employee (or the one employee of --key), every group open
    const QString master = context.key;
    QObject::connect(tree, &TqvKLCustomTree::OnAfterReadUserparams, tree, [tree, master] {
        tree->SetGroupBy(klgbalUser);
        tree->SetFilterDate(klfdDateAll);
        tree->SetMasterUser_nr(master);
    });
    QObject::connect(tree, &TqvKLCustomTree::OnAfterRead, tree, [tree] { tree->FullExpand(); });
    TViewhostContext treecontext = context;
    treecontext.key.clear();
    return TreeView(std::move(list), treecontext);
}

QWidget *OpenAbsenceEditDialog(const TViewhostContext &context, QWidget *owner)
{
    LoadWorktimeLists();
    const QString block = GivenOrFirstKey(
        context.key, QStringLiteral("select absenceblock_nr from absenceblocks order by date_from, absenceblock_nr"));
    auto *form = new TfrmAbsenceEditWT(owner);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (block.isEmpty() || !form->LoadObject(block))
        form->InitNewObject(QString(), KLCurrentUser().userNr, 0, 0, QString());
    form->show();
    return form;
}

} // namespace kl::viewhost
