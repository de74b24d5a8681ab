#pragma once
// The ORDER BY list of an entity list: its grouping's columns joined with the
// column the header sorts by. Headless, so the statement builders of the
// lists use the one rule their trees use.

#include <QString>
#include <Qt>

namespace kl {

// The sort column joined to a base order: a sort column contained in the base
// is dropped, else a base contained in the sort column is dropped; a remaining
// sort column gets " asc " or " desc "; "," between both when both remain.
QString KLJoinSortOrder(const QString &base, const QString &sortColumn, Qt::SortOrder direction);

} // namespace kl
