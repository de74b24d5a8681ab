// TqvWTTreeWorktimeTotals: the list report.
#include "wttotalslist.h"

namespace kl {

bool TqvWTTreeWorktimeTotals::Print(const QString &guid_nr, bool Preview)
{
    // PLACEHOLDER (listprint): report options, the report on the print data set, the print dialog.
    Q_UNUSED(guid_nr);
    Q_UNUSED(Preview);
    return false;
}

} // namespace kl
