// TqvWTTreeWorktimestampPairs: the print data set and the Excel export.
#include "wtpairlist.h"

#include "wtpairprint.h"

#include "guidkeys.h"
#include "kl_exportdataset.h"
#include "kl_exportoptions.h"
#include "usernames.h"

#include <QGuiApplication>

namespace kl {

// The vector holds pointers into the tree's nodes, not copies, so the nodes must stay alive until
// WTPairsPrintRows has built its rows. Group and footer nodes are filtered out by their node type.
std::unique_ptr<TKLExportRows> TqvWTTreeWorktimestampPairs::CreatePrintDataSet() const
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<const TWorktimestampPairRec *> pairs;
    for (PVirtualNode n : PrintNodesOf([](const TVirtualNode *node) {
             const TWorktimestampPairRec *r = Rec(node);
             return r && r->Nodetype == ntwtspWorktimestamp;
         }))
        pairs.push_back(Rec(n));
    const TqvWTTreeWorktimestampPairsGroupBy groupby = GroupBy();
    // With "A;B" just "A" is looked up, and an empty list gives an empty name. WTPairsPrintRows
    // puts this name into rows whose pair has no username of its own.
    const QString firstmaster = MasterUser_Nr.section(u';', 0, 0).trimmed();
    const QString mastername = IsGUIDSet(firstmaster) ? KLGetUsernameCached(firstmaster) : QString();
    // Under the other groupings no index is set, and the rows keep the order in which the nodes
    // were collected.
    auto set = WTPairsPrintRows(pairs, groupby == wtgbwtspNone || groupby == wtgbwtspWorkplace, mastername);
    QGuiApplication::restoreOverrideCursor();
    return set;
}

bool TqvWTTreeWorktimestampPairs::ExportToFile(TKLExportmode mode, QString &filename, bool ExportGUIDS)
{
    Q_UNUSED(ExportGUIDS);   // the Excel columns carry no keys
    if (mode != exExcel)
        return false;
    return ExportPrintRowsToExcel(mode, filename, CreatePrintDataSet(), [this](TKLExportOptions &options) {
        WTPairsExportOptions(options, TreeGUID(), WTExportWithUsername());
    });
}

} // namespace kl
