// The view "workplaces" and the dialog "workplace" of kl-viewhost.
#include "viewhost_workplaces.h"

#include "viewhost_treeform.h"
#include "viewhost_wtdialogs.h"

#include "kladquery.h"
#include "kluserparams.h"
#include "wtworkplacedialog.h"
#include "wtworkplacelist.h"

namespace kl::viewhost {

TViewhostView CreateWorkplacesView(const TViewhostContext &context)
{
    // the work-time module (its rights) and the caches, before the list asks them
    LoadWorktimeLists();
    auto list = std::make_unique<TqvWTTreeWorkplaces>();
    list->SetDisplayDataWithoutMaster(true);
    list->SetOption(klopShowButtonRefresh, true);
    // grouped by department unless the user chose otherwise (the list reads its grouping from the settings)
    const QString section = list->UserparamsSection(0);
    if (KLReadUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(-1)).toInt() < 0)
        KLWriteUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(int(wtgbwpDepartment)));
    // every group open, so that the picture shows the workplaces
    TqvWTTreeWorkplaces *tree = list.get();
    QObject::connect(tree, &TqvKLCustomTree::OnAfterRead, tree, [tree] { tree->FullExpand(); });
    return WorktimeListView(std::move(list), context);
}

QWidget *OpenWorkplaceDialog(const TViewhostContext &context, QWidget *owner)
{
    LoadWorktimeLists();
    QString key = context.key;
    if (key.isEmpty()) {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select workplace_nr from workplaces where storniert is null "
                                                        "and workplace_nr <> :none order by workplacename"),
                                         {{QStringLiteral("none"), QStringLiteral("{11111111-1111-1111-1111-111111111111}")}},
                                         false);
        if (q) {
            q->First();
            if (!q->Eof())
                key = q->Fields(0).AsString().trimmed();
        }
    }
    if (key.isEmpty())
        ShowWorkplaceNew(owner, key, QString(), QString());
    else
        ShowWorkplaceEdit(owner, key);
    return nullptr;
}

} // namespace kl::viewhost
