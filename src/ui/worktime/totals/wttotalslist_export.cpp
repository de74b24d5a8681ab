// TqvWTTreeWorktimeTotals: the Excel export.
#include "wttotalslist.h"

#include "wtpairprint.h"
#include "wttotalsexport.h"

#include "kl_exportdataset.h"
#include "kl_exportoptions.h"

namespace kl {

bool TqvWTTreeWorktimeTotals::ExportToFile(TKLExportmode mode, QString &filename, bool ExportGUIDS)
{
    Q_UNUSED(ExportGUIDS);   // the Excel columns carry no keys
    // A list never read has nothing to export.
    if (mode != exExcel || SQL_data.isEmpty())
        return false;
    return ExportPrintRowsToExcel(mode, filename, CreatePrintDataSet(), [this](TKLExportOptions &options) {
        WTTotalsExportOptions(options, TreeGUID(), WTExportWithUsername());
    });
}

} // namespace kl
