// TqvWTTreeWorktimestampPairs: the list report.
#include "wtpairlist.h"

namespace kl {

bool TqvWTTreeWorktimestampPairs::Print(const QString &guid_nr, bool Preview)
{
    // PLACEHOLDER (listprint): report options, the report on the print data set, the print dialog.
    Q_UNUSED(guid_nr);
    Q_UNUSED(Preview);
    return false;
}

} // namespace kl
