// The dialog "worktimetotal-edit" of kl-viewhost.
#include "viewhost_wttotaldialog.h"
#include "viewhost_wtdialogs.h"

#include "wttotaldialog.h"

#include "kladquery.h"
#include "klcurrentuser.h"
#include "wtabsences.h"
#include "wtemploymentcheck.h"
#include "wtrulelists.h"

#include <QWidget>

namespace kl::viewhost {

QWidget *OpenWorktimetotalEdit(const TViewhostContext &context, QWidget *owner)
{
    LoadWorktimeLists();
    // --key names the day total, else the newest live one of the database
    const QString key = GivenOrFirstKey(context.key, QStringLiteral("select worktimetotal_nr from worktimetotals "
                                                                     "where storniert is null order by fromtime desc"));
    if (!key.isEmpty()) {
        ShowWorktimetotalEdit(owner, key);
        return nullptr;
    }
    // No day total in the database: the empty dialog (the list opens none
    // without a day total).
    auto *form = new TfrmWorktimetotalEditWT(owner);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return form;
}

} // namespace kl::viewhost
