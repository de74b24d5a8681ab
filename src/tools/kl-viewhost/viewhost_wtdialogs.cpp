// The dialogs "worktimestamp-edit-pair" and "worktimestamp-add-full" of kl-viewhost.
#include "viewhost_wtdialogs.h"
#include "viewhost_printpdf.h"

#include "wtaddfull.h"
#include "wtpairdialog.h"

#include "kl_printrules.h"
#include "kl_reportengine.h"
#include "printoptions.h"
#include "reportoptions.h"
#include "wtcustomlist.h"
#include "wtmasterlist.h"
#include "viewhost_treeform.h"

#include "kl_clock.h"
#include "kl_notifier.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "wtabsences.h"
#include "wtemploymentcheck.h"
#include "wtrulelists.h"

#include <QTextStream>
#include <QWidget>

namespace kl::viewhost {

// A given key is returned as it is, without a look into the database, so it may name no record.
// Otherwise the first row counts, which makes the ORDER BY of the SELECT decide what opens. A
// query that yields no object and one without rows both give an empty text; callers cannot tell
// them apart.
QString GivenOrFirstKey(const QString &key, const QString &sql)
{
    if (!key.isEmpty())
        return key;
    const auto q = KLDBOpenSQLParams(sql, {}, false);
    if (!q)
        return QString();
    q->First();
    return q->Eof() ? QString() : q->Fields(0).AsString();
}

void LoadWorktimeLists()
{
    // The host's database is an installation with both modules for the work-time views.
    KLSetWorktimeAvailableFlag(true);
    KLSetProjecttimeAvailable(true);
    WTRuleListsCreate();
    ReloadWTRuleCaches(true, true);
    // The cache is created only while the pointer is null, but reloaded on every call, so this
    // function can run before each dialog.
    if (!gAbsencetypeCache)
        WTAbsencetypeCacheCreate();
    ReloadAbsencetypeCache();
    ReloadWorkplaceCache();
}

std::function<bool(const QString &file, QString *error)> WorktimeListPrintPdf(QPointer<TqvWTCustomList> list)
{
    return ListPrintPdf(list);
}

std::function<bool(const QString &file, QString *error)> WorktimeListPrintPdf(QPointer<TqvWTCommandList> list)
{
    return ListPrintPdf(list);
}

TViewhostView WorktimeListView(std::unique_ptr<TqvWTCommandList> list, const TViewhostContext &context)
{
    // Taken before the move below, after which list.get() would be null. The QPointer owns nothing
    // and turns null once the list is destroyed.
    const QPointer<TqvWTCommandList> printed(list.get());
    TViewhostView view = TreeView(std::move(list), context);
    view.printPdf = WorktimeListPrintPdf(printed);
    return view;
}

namespace {

// The come and go of the pair: --key names the come stamp, else the newest
// live come stamp of the database.
void findPair(const QString &key, QString &user_nr, QString &come_nr, QString &go_nr, TDateTime &date)
{
    // The conditions on g stand in the join, not in the WHERE: a come stamp whose go is missing or
    // cancelled still gives a row, with go_nr empty.
    const QString select = QStringLiteral(
        "select c.worktimestamp_nr, c.user_nr, c.stamptime, g.worktimestamp_nr from worktimestamps c left join "
        "worktimestamps g on g.worktimestamp_pair_nr = c.worktimestamp_pair_nr and g.stamptype = 1 and g.storniert "
        "is null where c.stamptype = 0 and c.storniert is null");
    const auto q = key.isEmpty()
                       ? KLDBOpenSQLParams(select + QStringLiteral(" order by c.stamptime desc"), {}, false)
                       : KLDBOpenSQLParams(select + QStringLiteral(" and c.worktimestamp_nr = :come"),
                                           {{QStringLiteral("come"), key}}, false);
    // Both early returns leave the output arguments untouched, so the caller's defaults stay in
    // force.
    if (!q)
        return;
    q->First();
    if (q->Eof())
        return;
    come_nr = q->Fields(0).AsString();
    user_nr = q->Fields(1).AsString();
    // The day is that of the come stamp: come at 22:00 on the 3rd and go at 06:00 on the 4th gives
    // the 3rd.
    date = DateOf(q->Fields(2).AsDateTime());
    go_nr = q->Fields(3).AsString();
}

} // namespace

QWidget *OpenWorktimestampEditPair(const TViewhostContext &context, QWidget *owner)
{
    LoadWorktimeLists();
    QString user = KLCurrentUser().userNr, come, go;
    TDateTime date = DateOf(Now());
    findPair(context.key, user, come, go, date);
    // A --key that matches no live come stamp also leaves come empty and leads to the new pair
    // below, not to the newest stamp.
    if (!come.isEmpty()) {
        ShowWorktimestampEditPair(owner, user, come, go, date);
        return nullptr;
    }
    // No stamp in the database: the dialog as a new pair of today would show it.
    auto *form = new TfrmWorktimestampEditPair(owner);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->LoadPair(user, QString(), QString(), date);
    form->show();
    return form;
}

QWidget *OpenWorktimestampAddFull(const TViewhostContext &context, QWidget *owner)
{
    LoadWorktimeLists();
    QString total;
    // Here --key is a user number, not a stamp as in the pair dialog.
    ShowWorktimestampAddFull(owner, total, context.key.isEmpty() ? KLCurrentUser().userNr : context.key,
                             DateOf(Now()));
    return nullptr;
}

} // namespace kl::viewhost
