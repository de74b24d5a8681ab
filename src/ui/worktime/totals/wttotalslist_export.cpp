// TqvWTTreeWorktimeTotals: the Excel export.
#include "wttotalslist.h"

namespace kl {

bool TqvWTTreeWorktimeTotals::ExportToFile(TKLExportmode mode, QString &filename, bool ExportGUIDS)
{
    // PLACEHOLDER (listexport): the Excel export of the print data set.
    Q_UNUSED(mode);
    Q_UNUSED(filename);
    Q_UNUSED(ExportGUIDS);
    return false;
}

} // namespace kl
