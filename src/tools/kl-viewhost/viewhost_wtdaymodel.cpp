// The dialog "workmodelday" of kl-viewhost.
#include "viewhost_wtdaymodel.h"
#include "viewhost_wtdialogs.h"

#include "wtdaymodeldialog.h"

#include <QWidget>

namespace kl::viewhost {

QWidget *OpenWorkmodelDayEdit(const TViewhostContext &context, QWidget *owner)
{
    LoadWorktimeLists();
    // --key names the day model, else the first live one by name
    const QString key = GivenOrFirstKey(context.key, QStringLiteral("select workmodelday_nr from workmodeldays where "
                                                                     "storniert is null and workmodelday_nr <> "
                                                                     ":emptyguid order by daymodelname"));
    if (!key.isEmpty()) {
        ShowWorkmodelDayEdit(owner, key);
        return nullptr;
    }
    QString newkey;
    ShowWorkmodelDayNew(owner, newkey);
    return nullptr;
}

} // namespace kl::viewhost
