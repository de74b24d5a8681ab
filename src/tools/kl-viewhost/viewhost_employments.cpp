// The view "employments" and the dialog "employment-edit" of kl-viewhost.
#include "viewhost_employments.h"

#include "viewhost_treeform.h"
#include "viewhost_wtdialogs.h"

#include "kladquery.h"
#include "klcurrentuser.h"
#include "wtemploymentedit.h"
#include "wtemploymentlist.h"

namespace kl::viewhost {

TViewhostView CreateEmploymentsView(const TViewhostContext &context)
{
    // the work-time module (its rights), the week models, calendars and sites the rows name
    LoadWorktimeLists();
    auto list = std::make_unique<TqvWTTreeEmployments>();
    // as an administrator's overview shows them: everyone's, by department, every group open
    list->SetDisplayDataWithoutMaster(true);
    list->SetOption(klopShowButtonRefresh, true);
    list->OptionsExt |= wtoeemShowDateFilter;
    TqvWTTreeEmployments *tree = list.get();
    QObject::connect(tree, &TqvKLCustomTree::OnAfterRead, tree, [tree] { tree->FullExpand(); });
    return WorktimeListView(std::move(list), context);
}

QWidget *OpenEmploymentDialog(const TViewhostContext &context, QWidget *owner)
{
    LoadWorktimeLists();
    QString key = context.key;
    if (key.isEmpty()) {
        const auto q = KLDBOpenSQL(QStringLiteral("select employment_nr from employments where storniert is null "
                                                  "order by date_start"),
                                   false);
        q->First();
        key = q->Eof() ? QString() : q->Fields(0).AsString().trimmed();
    }
    if (key.isEmpty()) {
        // an empty database: a new employment of the signed-in user
        ShowEmploymentNew(owner, key, KLCurrentUserNr(), 0, 0);
        return nullptr;
    }
    ShowEmploymentEdit(owner, key);
    return nullptr;
}

} // namespace kl::viewhost
