// The dialog "worktimetotal-edit" of kl-viewhost.
#include "viewhost_wttotaldialog.h"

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
    // The host's database is an installation with both modules for this dialog.
    KLSetWorktimeAvailableFlag(true);
    KLSetProjecttimeAvailable(true);
    WTRuleListsCreate();
    ReloadWTRuleCaches(true, true);
    ReloadAbsencetypeCache();
    ReloadWorkplaceCache();
    ShowWorktimetotalEdit(owner, findDayTotal(context.key));
    return nullptr;
}

} // namespace kl::viewhost
