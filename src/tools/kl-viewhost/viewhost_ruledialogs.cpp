// The dialogs "overtimerule" and "breaktimerule" of kl-viewhost.
#include "viewhost_ruledialogs.h"
#include "viewhost_wtdialogs.h"

#include "kladquery.h"
#include "wtbreaktimeruledialog.h"
#include "wtovertimeruledialog.h"

namespace kl::viewhost {

namespace {

// --key names the rule, else the first live rule by name (not the placeholder row);
// without any rule the dialog opens on a new one.
QString findRule(const QString &key, const QString &table, const QString &keycolumn, const QString &namecolumn)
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
    return q->Eof() ? QString() : q->Fields(0).AsString();
}

} // namespace

QWidget *OpenOvertimeruleDialog(const TViewhostContext &context, QWidget *owner)
{
    LoadWorktimeLists();
    QString key = findRule(context.key, QStringLiteral("overtimerules"), QStringLiteral("overtimerule_nr"),
                           QStringLiteral("rulename"));
    if (key.isEmpty())
        ShowOvertimeruleNew(owner, key);
    else
        ShowOvertimeruleEdit(owner, key);
    return nullptr;
}

QWidget *OpenBreaktimeruleDialog(const TViewhostContext &context, QWidget *owner)
{
    LoadWorktimeLists();
    QString key = findRule(context.key, QStringLiteral("breaktimerules"), QStringLiteral("breaktimerule_nr"),
                           QStringLiteral("breakrulename"));
    if (key.isEmpty())
        ShowBreaktimeruleNew(owner, key);
    else
        ShowBreaktimeruleEdit(owner, key);
    return nullptr;
}

} // namespace kl::viewhost
