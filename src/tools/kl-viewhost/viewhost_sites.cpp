// The view "companysites" and the dialogs "companysite" and "department" of kl-viewhost.
#include "viewhost_sites.h"

#include "viewhost_treeform.h"
#include "viewhost_wtdialogs.h"

#include "kladquery.h"
#include "wtcompanysitelist.h"
#include "wtorgdialogs.h"

namespace kl::viewhost {

namespace {

// --key names the object, else the first live one by name (not the placeholder
// row); without any the dialog opens on a new one.
QString findFirst(const QString &key, const QString &table, const QString &keycolumn, const QString &namecolumn)
{
    if (!key.isEmpty())
        return key;
    const auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from %2 where storniert is null and %1 <> :none "
                                                    "order by %3")
                                         .arg(keycolumn, table, namecolumn),
                                     {{QStringLiteral("none"), QStringLiteral("{11111111-1111-1111-1111-111111111111}")}},
                                     false);
    if (!q)
        return QString();
    q->First();
    return q->Eof() ? QString() : q->Fields(0).AsString().trimmed();
}

} // namespace

TViewhostView CreateCompanysitesView(const TViewhostContext &context)
{
    // the work-time module (its rights) and the calendar list, before the list asks them
    LoadWorktimeLists();
    auto list = std::make_unique<TqvWTTreeCompanysites>();
    list->SetOption(klopShowButtonRefresh, true);
    return WorktimeListView(std::move(list), context);
}

QWidget *OpenCompanysiteDialog(const TViewhostContext &context, QWidget *owner)
{
    LoadWorktimeLists();
    QString key = findFirst(context.key, QStringLiteral("companysites"), QStringLiteral("companysite_nr"),
                            QStringLiteral("sitename"));
    if (key.isEmpty())
        ShowCompanysiteNew(owner, key);
    else
        ShowCompanysiteEdit(owner, key);
    return nullptr;
}

QWidget *OpenDepartmentDialog(const TViewhostContext &context, QWidget *owner)
{
    LoadWorktimeLists();
    QString key = findFirst(context.key, QStringLiteral("departments"), QStringLiteral("department_nr"),
                            QStringLiteral("departmentname"));
    if (key.isEmpty())
        ShowDepartmentNew(owner, key, QString());
    else
        ShowDepartmentEdit(owner, key);
    return nullptr;
}

} // namespace kl::viewhost
