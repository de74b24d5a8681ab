// The time-entry evaluation's report data set, its Excel export and the test
// for rows of booking archives.
#include "reportingtree.h"

#include "reportingexport.h"

#include "guidkeys.h"
#include "kl_exportoptions.h"
#include "kl_formexportoptions.h"
#include "klcurrentuser.h"
#include "reportingcells.h"
#include "rights.h"

namespace kl {

std::unique_ptr<TKLExportRows> TqvKLTreeReporting::CreateReportDataset()
{
    TKLReportingDatasetSource source;
    source.root = Model()->root();
    source.groupBy = View.GroupBy;
    source.sumUpMode = View.SumUpMode;
    source.sortColumn = SortColumn();
    source.descending = SortDirection() == Qt::DescendingOrder;
    source.treeTotalMinutes = CellContext().treeTotalMinutes;
    source.filterUser_Nr = View.FilterUser_Nr;
    return KLCreateReportingDataset(source);
}

bool TqvKLTreeReporting::IsBookingArchiveItem(const TReportItemRec *rec)
{
    return rec && IsGUIDSet(rec->bookingarchive_nr);
}

bool TqvKLTreeReporting::HasBookingArchiveItems() const
{
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (IsBookingArchiveItem(Rec(n)))
            return true;
    return false;
}

bool TqvKLTreeReporting::ExportToFile(TKLExportmode exportmode, QString &filename, bool)
{
    const TKLReportingLook look = Look();
    TKLReportingExportEnv env;
    env.pricesVisible = look.holds(reportingrights::PricesVisible);
    env.singleUser = look.singleUser;
    env.anonymousNames = KLAnonymizeEmployees();
    env.clientsModule = look.moduleClients;
    env.todoModule = look.moduleTodo;
    env.todosVisible = look.holds(reportingrights::TodosView);
    QWidget *owner = window();
    const TKLReportingExportOptionsOpener opener = ExportOptionsOpener
                                                       ? ExportOptionsOpener
                                                       : TKLReportingExportOptionsOpener([owner](TKLExportOptions &o) {
                                                             return ShowExportOptions(owner, o, o.SettingsGUID);
                                                         });
    return KLReportingExportToFile(owner, exportmode, CreateReportDataset(), filename, TreeGUID(), env, opener);
}

} // namespace kl
