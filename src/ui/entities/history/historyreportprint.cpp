// The printed activity history of the hosted list.
#include "historylisttree.h"

namespace kl {

bool TqvKLTreeHistoryExt::BuildPrintReport(report::TKLReportEngine &, const TKLReportOptions &, QString *error)
{
    if (error)
        *error = QStringLiteral("Tätigkeitshistorie: nicht verfügbar");
    return false;
}

bool TqvKLTreeHistoryExt::Print(const QString &, bool) { return false; }

} // namespace kl
