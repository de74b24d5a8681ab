// Record visibility of the data-bound tree, the sort-order join, the
// project-key filter and the filter text above lists.

#include "klcustomtree.h"

namespace kl {

void TqvKLCustomTree::SetVisibilitymode(TqvKLVisibilityMode value)
{
    FVisibilitymode = value;
}

TqvKLVisibilityMode TqvKLCustomTree::GetDefaultVisibilitymode()
{
    return klvmAll;
}

bool TqvKLCustomTree::IsVisibilityFilterButtonVisible()
{
    return false;
}

QString TqvKLCustomTree::JoinSortOrder(const QString &base, const QString &, Qt::SortOrder)
{
    return base;
}

bool TqvKLCustomTree::AddProjectFilterToSQL(QString &, const QStringList &, bool)
{
    return false;
}

QString TqvKLCustomTree::BuildFilterStringForHeader(bool, const QString &, const QString &, const QString &,
                                                    const QString &, const QString &, bool)
{
    return QString();
}

} // namespace kl
