// The reporting trees' report data sets and their Excel export, and the
// time-entry evaluation's test for rows of booking archives.
#include "reportingtree.h"

#include "reportingexport.h"

#include "guidkeys.h"
#include "kl_exportoptions.h"
#include "kl_formexportoptions.h"
#include "klcurrentuser.h"
#include "reportingcells.h"
#include "rights.h"
#include "sysconfiguration.h"

namespace kl {

namespace {

// The tree's own options dialog, else the export kit's for the tree's form.
TKLReportingExportOptionsOpener optionsOpener(QWidget *owner, const TKLReportingExportOptionsOpener &own)
{
    // A hook set on the tree wins; the fallback copies the owner pointer into its lambda, so it
    // can be called after this function has returned.
    if (own)
        return own;
    return [owner](TKLExportOptions &o) { return ShowExportOptions(owner, o, o.SettingsGUID); };
}

} // namespace

// Takes grouping, sorting and totals from the tree as it stands at the call. Export and print both
// get their rows here, so a change to the source affects both.
std::unique_ptr<TKLExportRows> TqvKLTreeReporting::CreateReportDataset()
{
    TKLReportingDatasetSource source;
    source.root = Model()->root();
    source.groupBy = View.GroupBy;
    source.sumUpMode = View.SumUpMode;
    source.sortColumn = SortColumn();
    // Any direction other than Qt::DescendingOrder counts as ascending.
    source.descending = SortDirection() == Qt::DescendingOrder;
    source.treeTotalMinutes = CellContext().treeTotalMinutes;
    source.filterUser_Nr = View.FilterUser_Nr;
    return KLCreateReportingDataset(source);
}

bool TqvKLTreeReporting::IsBookingArchiveItem(const TReportItemRec *rec)
{
    // A null record is no archive row, so callers may pass the result of Rec unchecked.
    return rec && IsGUIDSet(rec->bookingarchive_nr);
}

bool TqvKLTreeReporting::HasBookingArchiveItems() const
{
    // Stops at the first archive row; an empty tree gives false.
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (IsBookingArchiveItem(Rec(n)))
            return true;
    return false;
}

bool TqvKLTreeReporting::ExportToFile(TKLExportmode exportmode, QString &filename, bool)
{
    // Rights and modules are read at the moment of export and travel in `env` beside the rows. The
    // data set itself is built without them, so a new right that should restrict the export has to
    // be passed on here.
    const TKLReportingLook look = Look();
    TKLReportingExportEnv env;
    env.pricesVisible = look.holds(reportingrights::PricesVisible);
    env.singleUser = look.singleUser;
    env.anonymousNames = KLAnonymizeEmployees();
    env.clientsModule = look.moduleClients;
    env.todoModule = look.moduleTodo;
    env.todosVisible = look.holds(reportingrights::TodosView);
    QWidget *owner = window();
    const TKLReportingExportOptionsOpener opener = optionsOpener(owner, ExportOptionsOpener);
    return KLReportingExportToFile(owner, exportmode, CreateReportDataset(), filename, TreeGUID(), env, opener);
}

std::unique_ptr<TKLExportRows> TqvKLTreeReportingAnalytics::CreateReportDataset()
{
    TKLReportingAnalyticsDatasetSource source;
    source.root = Model()->root();
    source.groupBy = View.GroupBy;
    source.sortColumn = SortColumn();
    source.descending = SortDirection() == Qt::DescendingOrder;
    source.useEstimateOfTasks = UseEstimateOfTasks();
    // Without a system configuration the source keeps its own initial currency.
    if (const TSysConfiguration *sys = KLSysConfiguration())
        source.defaultCurrency = sys->currency_lcid;
    return KLCreateReportingAnalyticsDataset(source);
}

bool TqvKLTreeReportingAnalytics::ExportToFile(TKLExportmode exportmode, QString &filename, bool)
{
    // Same course as the time-entry export, with its own rights: estimates and project items have
    // a flag each, and useEstimateOfTasks goes into both the data set and `env`, so the two agree.
    const TKLReportingLook look = Look();
    TKLReportingAnalyticsExportEnv env;
    env.pricesVisible = look.holds(reportingrights::PricesVisible);
    env.projectItemsVisible = look.holds(reportingrights::ProjectItemsView);
    env.estimatesVisible = look.holds(reportingrights::EstimatesVisible);
    env.clientsModule = look.moduleClients;
    env.useEstimateOfTasks = UseEstimateOfTasks();
    QWidget *owner = window();
    const TKLReportingExportOptionsOpener opener = optionsOpener(owner, ExportOptionsOpener);
    return KLReportingAnalyticsExportToFile(owner, exportmode, CreateReportDataset(), filename, TreeGUID(), env,
                                            opener);
}

} // namespace kl
