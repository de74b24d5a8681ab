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

namespace {

// --key names the day total, else the newest live one of the database.
QString findDayTotal(const QString &key)
{
    if (!key.isEmpty())
        return key;
    const auto q = KLDBOpenSQLParams(QStringLiteral("select worktimetotal_nr from worktimetotals where storniert is "
                                                    "null order by fromtime desc"),
                                     {}, false);
    if (!q)
        return QString();
    q->First();
    return q->Eof() ? QString() : q->Fields(0).AsString();
}

} // namespace

QWidget *OpenWorktimetotalEdit(const TViewhostContext &context, QWidget *owner)
{
    LoadWorktimeLists();
    const QString key = findDayTotal(context.key);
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
