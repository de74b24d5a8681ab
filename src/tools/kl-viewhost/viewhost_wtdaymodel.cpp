// The dialog "workmodelday" of kl-viewhost.
#include "viewhost_wtdaymodel.h"
#include "viewhost_wtdialogs.h"

#include "wtdaymodeldialog.h"

#include "kladquery.h"

#include <QWidget>

namespace kl::viewhost {

namespace {

// --key names the day model, else the first live one by name.
QString findDayModel(const QString &key)
{
    if (!key.isEmpty())
        return key;
    const auto q = KLDBOpenSQLParams(QStringLiteral("select workmodelday_nr from workmodeldays where storniert is "
                                                    "null and workmodelday_nr <> :emptyguid order by daymodelname"),
                                     {}, false);
    if (!q)
        return QString();
    q->First();
    return q->Eof() ? QString() : q->Fields(0).AsString();
}

} // namespace

QWidget *OpenWorkmodelDayEdit(const TViewhostContext &context, QWidget *owner)
{
    LoadWorktimeLists();
    const QString key = findDayModel(context.key);
    if (!key.isEmpty()) {
        ShowWorkmodelDayEdit(owner, key);
        return nullptr;
    }
    QString newkey;
    ShowWorkmodelDayNew(owner, newkey);
    return nullptr;
}

} // namespace kl::viewhost
