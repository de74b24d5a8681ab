// The overtime views and dialogs of kl-viewhost.
#include "viewhost_overtime.h"

#include "viewhost_treeform.h"
#include "viewhost_wtdialogs.h"

#include "wtovertimeaccountdialog.h"
#include "wtovertimeaccountlist.h"
#include "wtovertimebookingdialog.h"
#include "wtovertimebookinglist.h"

#include <QPointer>
#include <QWidget>

namespace kl::viewhost {

namespace {

// Reads the tree once its settings are in (they would set the grouping back),
// every group open, so that a picture shows the rows.
template <class Tree>
void ReadGrouped(TViewhostView &view, QPointer<Tree> tree, std::function<void(Tree &)> shape)
{
    auto read = std::move(view.start);
    view.start = [tree, shape, read](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (!tree)
            return fail(QStringLiteral("the tree is gone"));
        if (!tree->IsInitialized())
            tree->Initialize();
        shape(*tree);
        read(
            [tree, ready] {
                if (tree)
                    tree->FullExpand();
                ready();
            },
            fail);
    };
}

} // namespace

TViewhostView CreateOvertimeAccountsView(const TViewhostContext &context)
{
    LoadWorktimeLists();
    auto list = std::make_unique<TqvWTTreeOvertimeaccounts>();
    // as an administrator's window shows it: every account the user may see
    list->SetDisplayDataWithoutMaster(true);
    list->SetOption(klopShowButtonRefresh, true);
    QPointer<TqvWTTreeOvertimeaccounts> tree(list.get());
    TViewhostView view = WorktimeListView(std::move(list), context);
    ReadGrouped<TqvWTTreeOvertimeaccounts>(view, tree, [](TqvWTTreeOvertimeaccounts &t) { t.GroupBy = wtgbotaUser; });
    return view;
}

TViewhostView CreateOvertimesView(const TViewhostContext &context)
{
    LoadWorktimeLists();
    auto list = std::make_unique<TqvWTTreeOvertimes>();
    list->OptionsExt = {wtoeotShowGroupBy, wtoeotShowDateFilter};
    list->SetColumnsAvailable({wtotcDateRange, wtotcTotalhours, wtotcManualentry, wtotcAccountname, wtotcUsername,
                               wtotcDatecreated, wtotcComment});
    // --key names the account whose bookings show, else every booking
    const QString account = context.key;
    if (account.isEmpty())
        list->SetDisplayDataWithoutMaster(true);
    else
        list->SetMasterOvertimeaccount_Nr(account);
    QPointer<TqvWTTreeOvertimes> tree(list.get());
    TViewhostContext treecontext = context;
    treecontext.key.clear();
    TViewhostView view = WorktimeListView(std::move(list), treecontext);
    ReadGrouped<TqvWTTreeOvertimes>(view, tree, [](TqvWTTreeOvertimes &t) { t.GroupBy = wtgbotYear; });
    return view;
}

QWidget *OpenOvertimeaccountEdit(const TViewhostContext &context, QWidget *owner)
{
    LoadWorktimeLists();
    const QString key = GivenOrFirstKey(context.key, QStringLiteral("select overtimeaccount_nr from overtimeaccounts "
                                                                     "where storniert is null order by date_created"));
    if (!key.isEmpty()) {
        ShowOvertimeaccountEdit(owner, key);
        return nullptr;
    }
    // no account in the database: a new one as the account list opens it
    QString created;
    ShowOvertimeaccountNew(owner, created, QString(), 0);
    return nullptr;
}

QWidget *OpenOvertimeEdit(const TViewhostContext &context, QWidget *owner)
{
    LoadWorktimeLists();
    const QString key = GivenOrFirstKey(context.key, QStringLiteral("select overtime_nr from overtimes where storniert "
                                                                     "is null order by date_created desc"));
    if (!key.isEmpty()) {
        ShowOvertimeEdit(owner, key);
        return nullptr;
    }
    // no booking in the database: the empty dialog (a new booking needs an account)
    auto *form = new TfrmOvertimeEditWT(owner);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->InitNewOvertime(QString(), QString());
    form->show();
    return form;
}

} // namespace kl::viewhost
