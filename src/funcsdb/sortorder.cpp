/*
 * Joins a grouping's columns and the clicked column by substring tests: base "a,b" with sort
 * column "b" stays "a,b", and the direction then has no effect.
 */
#include "sortorder.h"

namespace kl {

QString KLJoinSortOrder(const QString &base, const QString &sortColumn, Qt::SortOrder direction)
{
    QString keptBase = base;
    QString keptSort = sortColumn;
    if (!keptSort.isEmpty() && keptBase.contains(keptSort))
        keptSort.clear();
    else if (!keptBase.isEmpty() && keptSort.contains(keptBase))
        keptBase.clear();
    // A dropped sort column gets no direction, so no lone " asc " remains.
    if (!keptSort.isEmpty())
        keptSort += direction == Qt::DescendingOrder ? QStringLiteral(" desc ") : QStringLiteral(" asc ");
    if (!keptBase.isEmpty() && !keptSort.isEmpty())
        return keptBase + QLatin1Char(',') + keptSort;
    return keptBase + keptSort;
}

} // namespace kl
